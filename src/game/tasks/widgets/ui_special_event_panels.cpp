/*
 * Fills the special events' side bar and passes its clicks outwards. Populating hands one model to
 * each button, and a click travels back as the id that model carried, through the side bar's own
 * event of the same name. Selecting, refreshing and looking up all find their button by that id.
 * Filling a button also deselects it, so the selection has to be set again after each Populate.
 * The button and the frame each guard their listener with a flag, which keeps a repeated Init from
 * subscribing twice.
 */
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
    // The button may already be gone here. The flag is cleared either way, so a later Init
    // subscribes again.
    if (isSubscribed && button)
        button->ButtonClicked.Remove(this);
    isSubscribed = false;
}

void UISpecialEventBannerButton::SetBackground(const std::string& atlasName, const std::string& iconName) {
    // The loader exists between Init and Dispose, so a background set outside that span is
    // ignored. If either name is empty, the image keeps what it has.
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
    // The time is a parameter of the localized line and not a key itself: with "3d" the container
    // shows and TIME_REMAIN is filled with "3d"; with an empty time the container hides and the
    // old text is cleared.
    ShowObject(timerContainer, !timeRemain.empty());
    if (timeRemain.empty())
        SetText(timerText, {});
    else
        SetText(timerText, std::string(LocalizationKeys::MainMenu::SpecialEvent::TIME_REMAIN), {timeRemain});
}

void UISpecialEventBannerButton::SetSelectedBannerButton(bool isSelected) {
    // The flag changes at once while the look follows through the animator, so IsSelected does not
    // wait for the fade.
    this->isSelected = isSelected;
    ResetAndSetTrigger(animator.Get(), isSelected ? HASH_TRIGGER_SELECTE : HASH_TRIGGER_DESELECTE);
}

void UISpecialEventBannerButton::SetActiveNotification(bool isActive) {
    ShowObject(notification, isActive);
}

bool UISpecialEventBannerButton::IsSelected() const {
    return isSelected;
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
    // The loop has no early exit, because the other buttons must be told to deselect. An id that
    // matches none leaves the whole side bar deselected.
    for (const Ref<UISpecialEventBannerButton>& button : buttons) {
        const bool isSelected = button->SpecialEventId() == specialEventId;
        button->SetSelectedBannerButton(isSelected);
        if (!isSelected)
            continue;
        // Scrolling needs both a RectTransform and a ScrollView found through the parents; without
        // either, the button is still selected and the view stays put.
        const auto* place = dynamic_cast<const RectTransform*>(button->GetTransform());
        if (const Ref<ScrollView> scroll = button->GetComponentInParent<ScrollView>(); scroll && place)
            scroll->ScrollIntoView(*place);
    }
}

void UISpecialEventSideBarPanel::Refresh(const Map<std::string, bool>& notificationStatusLookup) {
    // TryGet gives a pointer so that a missing event can be told from one stored as false: false
    // hides the dot, missing skips the button.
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

// ---- Frame and canvas

void UISpecialEventPanel::Describe(Fields& fields) {
    fields("specialEventSideBarPanel", specialEventSideBarPanel);
    fields("tooltipPanel", tooltipPanel);
    fields("contentContainer", contentContainer);
    fields("closeButton", closeButton);
}

void UISpecialEventPanel::Init() {
    // The tooltip panel is initialized on each call, as this stands before the flag's check; the
    // close button's relay is what the flag protects.
    if (tooltipPanel)
        tooltipPanel->Initialize();
    if (isSubscribed)
        return;
    isSubscribed = true;
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
}

void UISpecialEventPanel::Dispose() {
    if (tooltipPanel)
        tooltipPanel->Dispose();
    if (isSubscribed && closeButton)
        closeButton->ButtonClicked.Remove(this);
    isSubscribed = false;
}

void UISpecialEventCanvas::Describe(Fields& fields) {
    // The base describes its own fields here; without this call they would be left out.
    BaseUICanvas::Describe(fields);
    fields("specialEventPanel", specialEventPanel);
}

} // namespace pellinor
