#include "game/tasks/widgets/ui_special_event_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr std::string_view DAY_KEY = "event/login/day";

// An empty key clears the text.
void SetText(const Ref<Text>& text, const std::string& key, const std::vector<std::string>& parameters = {}) {
    if (!text)
        return;
    if (key.empty())
        LocalizationHelper::ClearLocalizedTextValues(text.Get());
    else
        LocalizationHelper::SetLocalizedText(text.Get(), key, parameters);
}

void ShowObject(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

REGISTER_COMPONENT(UISpecialEventBannerButton);
REGISTER_COMPONENT(UISpecialEventSideBarPanel);
REGISTER_COMPONENT(UISpecialEventTab);
REGISTER_COMPONENT(UISpecialEventLoginDay);
REGISTER_COMPONENT(UISpecialEventContentPanel);
REGISTER_COMPONENT(UISpecialEventPanel);
REGISTER_COMPONENT(UISpecialEventCanvas);

// ---- Side bar

void UISpecialEventBannerButton::Describe(Fields& fields) {
    fields("button", button);
    fields("bannerBg", bannerBg);
    fields("label", label);
    fields("nameContainer", nameContainer);
    fields("timerText", timerText);
    fields("timerContainer", timerContainer);
    fields("icon", icon);
    fields("selectedFrame", selectedFrame);
    fields("notification", notification);
    fields("animator", animator);
}

void UISpecialEventBannerButton::Init() {
    spriteLoader.emplace();
    if (isSubscribed)
        return;
    isSubscribed = true;
    button->ButtonClicked.Add(this, &UISpecialEventBannerButton::OnClicked);
}

void UISpecialEventBannerButton::Dispose() {
    specialEventId.clear();
    if (spriteLoader) {
        spriteLoader->Dispose();
        spriteLoader.reset();
    }
    if (isSubscribed && button)
        button->ButtonClicked.Remove(this);
    isSubscribed = false;
}

void UISpecialEventBannerButton::SetBackground(const std::string& atlasName, const std::string& iconName) {
    if (spriteLoader && bannerBg && !atlasName.empty() && !iconName.empty())
        spriteLoader->LoadSprite(bannerBg.Get(), atlasName, iconName, 1, 1, {}, true);
}

void UISpecialEventBannerButton::SetData(const UISpecialEventBannerButtonModel& model) {
    specialEventId = model.EventId;
    SetName(model.LocalizedNameKey);
    SetTimer(model.TimeRemain);
    SetBackground(model.AtlasName, model.IconName);
    if (icon && !model.Glyph.empty())
        icon->SetGlyph(model.Glyph);
    SetActiveNotification(model.IsNotified);
    SetSelectedBannerButton(false);
}

void UISpecialEventBannerButton::SetName(const std::string& localizedKey) {
    SetText(label, localizedKey);
    ShowObject(nameContainer, !localizedKey.empty());
}

void UISpecialEventBannerButton::SetTimer(const std::string& timeRemain) {
    ShowObject(timerContainer, !timeRemain.empty());
    if (timeRemain.empty())
        SetText(timerText, {});
    else
        SetText(timerText, std::string(LocalizationKeys::MainMenu::SpecialEvent::TIME_REMAIN), {timeRemain});
}

void UISpecialEventBannerButton::SetSelectedBannerButton(bool isSelected) {
    this->isSelected = isSelected;
    ResetAndSetTrigger(animator.Get(), isSelected ? HASH_TRIGGER_SELECTE : HASH_TRIGGER_DESELECTE);
}

void UISpecialEventBannerButton::SetActiveNotification(bool isActive) {
    ShowObject(notification, isActive);
}

bool UISpecialEventBannerButton::IsSelected() const {
    return isSelected;
}

bool UISpecialEventBannerButton::IsNotificationShown() const {
    return notification && notification->IsActiveSelf();
}

void UISpecialEventSideBarPanel::Describe(Fields& fields) {
    buttons.Describe(fields, "buttonTemplate", "buttonParent");
    buttons.OnCreated(Bind(this, [this](UISpecialEventBannerButton& button) {
        button.EventBannerButtonClicked.Relay(this, EventBannerButtonClicked);
    }));
}

void UISpecialEventSideBarPanel::Populate(const std::vector<UISpecialEventBannerButtonModel>& models) {
    buttons.Populate(models, [](UISpecialEventBannerButton& button, const UISpecialEventBannerButtonModel& model) {
        button.SetData(model);
    });
}

void UISpecialEventSideBarPanel::SetSelectedBannerButton(const std::string& specialEventId) {
    for (const Ref<UISpecialEventBannerButton>& button : buttons) {
        const bool isSelected = button->SpecialEventId() == specialEventId;
        button->SetSelectedBannerButton(isSelected);
        if (!isSelected)
            continue;
        const auto* place = dynamic_cast<const RectTransform*>(button->GetTransform());
        if (const Ref<ScrollView> scroll = button->GetComponentInParent<ScrollView>(); scroll && place)
            scroll->ScrollIntoView(*place);
    }
}

void UISpecialEventSideBarPanel::Refresh(const Map<std::string, bool>& notificationStatusLookup) {
    for (const Ref<UISpecialEventBannerButton>& button : buttons)
        if (const bool* isShown = notificationStatusLookup.TryGet(button->SpecialEventId()))
            button->SetActiveNotification(*isShown);
}

Ref<UISpecialEventBannerButton> UISpecialEventSideBarPanel::TryGetButton(const std::string& specialEventId) const {
    for (const Ref<UISpecialEventBannerButton>& button : buttons)
        if (button->SpecialEventId() == specialEventId)
            return button;
    return nullptr;
}

// ---- Phases

void UISpecialEventTab::Describe(Fields& fields) {
    fields("button", button);
    fields("label", label);
    fields("selectedFrame", selectedFrame);
    fields("lockIcon", lockIcon);
    fields("notification", notification);
}

void UISpecialEventTab::Init() {
    button->ButtonClicked.Add(this, &UISpecialEventTab::OnClicked);
}

// A phase that has not opened yet cannot be shown.
void UISpecialEventTab::OnClicked() {
    if (!isLocked)
        EventClicked(eventId);
}

void UISpecialEventTab::Populate(const UISpecialEventTabModel& model) {
    eventId = model.EventId;
    isLocked = model.IsLocked;
    SetText(label, model.LabelKey);
    ShowObject(selectedFrame, model.IsSelected);
    ShowObject(lockIcon, model.IsLocked);
    ShowObject(notification, model.IsShowNotification);
}

// ---- Login calendar

void UISpecialEventLoginDay::Describe(Fields& fields) {
    fields("dayText", dayText);
    fields("reward", reward);
    fields("claimedMark", claimedMark);
    fields("todayFrame", todayFrame);
}

void UISpecialEventLoginDay::Init() {
    reward->Initialize();
}

void UISpecialEventLoginDay::Populate(const UISpecialEventLoginDayModel& model) {
    SetText(dayText, std::string(DAY_KEY), {std::to_string(model.Day)});
    reward->SetData(model.Reward);
    ShowObject(claimedMark, model.IsClaimed);
    ShowObject(todayFrame, model.IsToday);
}

void UISpecialEventLoginDay::Depopulate() {
    if (reward.IsLive())
        reward->Depopulate();
}

void UISpecialEventLoginDay::Dispose() {
    if (reward.IsLive())
        reward->Dispose();
}

bool UISpecialEventLoginDay::IsClaimedShown() const {
    return claimedMark && claimedMark->IsActiveSelf();
}

// ---- Content

void UISpecialEventContentPanel::Describe(Fields& fields) {
    BasePanel::Describe(fields);
    fields("titleText", titleText);
    fields("descriptionText", descriptionText);
    fields("statusText", statusText);
    fields("taskParent", taskParent);
    fields("taskList", taskList);
    fields("loginParent", loginParent);
    loginDays.Describe(fields, "dayTemplate", "dayParent");
    tabs.Describe(fields, "tabTemplate", "tabParent");
    tabs.OnCreated(Bind(this, [this](UISpecialEventTab& tab) { tab.EventClicked.Relay(this, EventTabClicked); }));
    fields("mainButton", mainButton);
    fields("emptyState", emptyState);
    fields("background", background);
    fields("decorCharacter", decorCharacter);
}

void UISpecialEventContentPanel::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    taskList->EventClaimedButtonClicked.Relay(this, EventTaskClaimClicked);
    taskList->EventShortcutButtonClicked.Relay(this, EventTaskShortcutClicked);
    mainButton->EventButtonClicked.Relay(this, EventMainButtonClicked);
}

void UISpecialEventContentPanel::Populate(const UISpecialEventContentModel& model) {
    Init();
    specialEventId = model.SpecialEventId;
    SetText(titleText, model.TitleKey);
    SetText(descriptionText, model.DescriptionKey);
    SetText(statusText, model.StatusKey, model.StatusParams);
    background->GetSceneObject()->SetActive(model.IsShowBackground && !model.BackgroundIconName.empty());
    if (model.IsShowBackground && !model.BackgroundIconName.empty())
        backgroundLoader.LoadSprite(background.Get(), model.BackgroundAtlasName, model.BackgroundIconName);
    decorCharacter->GetSceneObject()->SetActive(!model.DecorCharacterIconName.empty());
    if (!model.DecorCharacterIconName.empty())
        decorCharacterLoader.LoadSprite(decorCharacter.Get(), model.DecorCharacterAtlasName,
                                        model.DecorCharacterIconName);
    ShowObject(taskParent, model.Tasks.has_value());
    UITaskListModel tasks;
    tasks.Nodes = model.Tasks.value_or(std::vector<UITaskNodeModel>{});
    taskList->Populate(tasks, 1);
    ShowObject(loginParent, model.LoginDays.has_value());
    loginDays.Populate(model.LoginDays.value_or(std::vector<UISpecialEventLoginDayModel>{}));
    ShowObject(emptyState, !model.Tasks && !model.LoginDays);
    tabs.Populate(model.Tabs);
    mainButton->GetSceneObject()->SetActive(model.IsShowMainButton);
    if (model.IsShowMainButton)
        mainButton->Populate(model.MainButton);
}

void UISpecialEventContentPanel::Depopulate() {
    if (taskList.IsLive())
        taskList->DePopulate();
    loginDays.Resize(0);
    specialEventId.clear();
}

void UISpecialEventContentPanel::Dispose() {
    Depopulate();
    backgroundLoader.Dispose();
    decorCharacterLoader.Dispose();
    if (!isInitialized)
        return;
    isInitialized = false;
    if (taskList.IsLive()) {
        taskList->EventClaimedButtonClicked.Remove(this);
        taskList->EventShortcutButtonClicked.Remove(this);
    }
    if (mainButton.IsLive())
        mainButton->EventButtonClicked.Remove(this);
}

// ---- Frame and canvas

void UISpecialEventPanel::Describe(Fields& fields) {
    BasePanel::Describe(fields);
    fields("specialEventSideBarPanel", specialEventSideBarPanel);
    fields("contentPanel", contentPanel);
    fields("closeButton", closeButton);
}

void UISpecialEventPanel::Init() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    contentPanel->Init();
}

void UISpecialEventCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("specialEventPanel", specialEventPanel);
}

} // namespace pellinor
