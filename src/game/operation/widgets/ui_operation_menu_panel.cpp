/*
 * Runs the operations board, where mode cards sit on side-by-side pages of a snap scroll with
 * pagination buttons that follow it. Models flow down from the menu panel through the assault and
 * story panels to the cards, which turn parts on or off to match. Presses travel back up the same
 * path, each level relaying the card's lock flag and unlock condition to an event of its own.
 * Initialisation has to come before populating or showing, and disposal undoes the subscriptions.
 * The current page index is shared by the scrolling, the pagination animations and the refit after
 * a change of view size.
 */
#include "game/operation/widgets/ui_operation_menu_panel.h"

#include "game/ui/widgets/snap_scroll_rect.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

#include "game/ui/widgets/ui_tilt.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_pagination_button.h"

#include <algorithm>

namespace pellinor {

// Parts named through Optional may be absent from a card, and the code tests them before use. The
// card button and the two containers are named as plain fields, and SetLock uses both containers
// without a test, so a card needs them.
void UIOperationButton::Describe(Fields& fields) {
    fields("operationButton", operationButton);
    fields("unlockedObjectContainer", unlockedObjectContainer);
    fields.Optional("chapterNumberText", chapterNumberText);
    fields.Optional("chapterNameText", chapterNameText);
    fields.Optional("notificationObject", notificationObject);
    fields.Optional("timerObjectContainer", timerObjectContainer);
    fields.Optional("timerText", timerText);
    fields.Optional("currencyObjectContainer", currencyObjectContainer);
    fields.Optional("currencyAmountText", currencyAmountText);
    fields.Optional("currencyIcon", currencyIcon);
    fields.Optional("rewardButton", rewardButton);
    fields.Optional("rewardButtonNotification", rewardButtonNotification);
    fields("lockedObjectContainer", lockedObjectContainer);
    fields.Optional("unlockedLevelObject", unlockedLevelObject);
    fields.Optional("unlockedConditionObject", unlockedConditionObject);
    fields.Optional("unlockedLevelText", unlockedLevelText);
    fields.Optional("unlockConditionText", unlockConditionText);
}

void UIOperationButton::Initialize() {
    // The loader has to exist before Populate: without it SetImage still shows the icon's object
    // but requests no sprite.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (operationButton)
        operationButton->ButtonClicked.Add(this, &UIOperationButton::OnPressed);
    // The reward button shares the card's handler, so listeners receive the same event and
    // arguments from either button and can't tell which was pressed.
    if (rewardButton)
        rewardButton->ButtonClicked.Add(this, &UIOperationButton::OnPressed);
}

// Handlers are removed by receiver, so no subscription handle is kept. Each reference is tested
// first, which lets this run on a card that has lost parts or was never initialised.
void UIOperationButton::Dispose() {
    if (operationButton)
        operationButton->ButtonClicked.Remove(this);
    if (rewardButton)
        rewardButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

// Every part is written from the model on each call, so nothing from an earlier model stays
// visible: an empty text or a false flag hides its part. The lock is applied first, as it decides
// which of the two containers is on.
void UIOperationButton::Populate(const UIOperationButtonModel& infoModel) {
    SetLock(infoModel.IsLocked, infoModel.UnlockCondition, infoModel.IsUnlockByLevel, infoModel.UnlockLevelText);
    SetText(chapterNumberText.Get(), infoModel.ChapterNumberText);
    SetText(chapterNameText.Get(), infoModel.ChapterNameText);
    if (notificationObject)
        notificationObject->SetActive(infoModel.IsNotified);
    SetTimerComponent(infoModel.RemainingTimeText);
    SetCurrencyComponent(infoModel.IsShowCurrency, infoModel.CurrencySpriteName, infoModel.CurrencyAtlasName,
                         infoModel.CurrencyAmountText);
    SetRewardButton(infoModel.IsShowRewardButton, infoModel.IsRewardButtonNotified);
}

// Stores the lock for later presses and shows one of two containers. For example, SetLock(true,
// "Clear 2-4", true, "Lv. 20") shows "Lv. 20", while a press then reports true with "Clear 2-4":
// the stored condition is reported even when the card displays a level.
void UIOperationButton::SetLock(bool locked, const std::string& condition, bool isUnlockByLevel,
                                const std::string& unlockLevel) {
    unlockCondition = condition;
    isLocked = locked;
    unlockedObjectContainer->SetActive(!locked);
    lockedObjectContainer->SetActive(locked);
    // An unlocked card leaves the level and condition parts as they were, since their container is
    // now off. They are set again the next time the card locks.
    if (!locked)
        return;
    if (unlockedLevelObject)
        unlockedLevelObject->SetActive(isUnlockByLevel);
    if (unlockedConditionObject)
        unlockedConditionObject->SetActive(!isUnlockByLevel);
    if (isUnlockByLevel)
        SetText(unlockedLevelText.Get(), unlockLevel);
    else
        SetText(unlockConditionText.Get(), condition);
}

// Locks the card by condition, with the given text both shown and reported on a press. Nothing
// remembers that the lock was forced, so the next Populate or SetLock replaces it.
void UIOperationButton::ForceDisable(const std::string& displayText) {
    SetLock(true, displayText, false, {});
    SetText(unlockConditionText.Get(), displayText);
}

// Empty text switches off the whole text object instead of clearing it, so the old string remains
// in the hidden component. A null text is ignored, which is how optional parts are skipped.
void UIOperationButton::SetText(Text* textUI, const std::string& textString) {
    if (!textUI)
        return;
    if (textString.empty()) {
        textUI->GetSceneObject()->SetActive(false);
        return;
    }
    textUI->GetSceneObject()->SetActive(true);
    textUI->SetText(textString);
}

void UIOperationButton::SetImage(Image* image, const std::string& atlasName, const std::string& iconName) {
    if (!image)
        return;
    // Both names are needed to find a sprite. With either one empty the icon is hidden, so a
    // picture from an earlier model can't remain on view.
    if (atlasName.empty() || iconName.empty()) {
        image->GetSceneObject()->SetActive(false);
        return;
    }
    image->GetSceneObject()->SetActive(true);
    if (spriteLoader)
        spriteLoader->LoadSprite(image, atlasName, iconName, 1, 1, {}, true);
}

// The text itself decides visibility: an empty string hides the container and there is no separate
// flag. The text object is then left alone, because it is already hidden with its parent.
void UIOperationButton::SetTimerComponent(const std::string& remainingTimeText) {
    if (!timerObjectContainer)
        return;
    timerObjectContainer->SetActive(!remainingTimeText.empty());
    if (!remainingTimeText.empty())
        SetText(timerText.Get(), remainingTimeText);
}

// Reads the widgets back instead of keeping the last model, so the result reflects what was really
// switched on. It checks each object's own active flag, so hiding a parent, such as the unlocked
// container or the whole panel, doesn't empty the result.
UIOperationCardLook UIOperationButton::ShownLook() const {
    UIOperationCardLook look;
    if (timerObjectContainer && timerObjectContainer->IsActiveSelf() && timerText)
        look.RemainingTimeText = timerText->PlainText();
    if (currencyObjectContainer && currencyObjectContainer->IsActiveSelf()) {
        if (currencyAmountText)
            look.CurrencyAmountText = currencyAmountText->PlainText();
        // SetImage hides the icon when a name is missing but leaves its sprite in place, so the
        // icon's own flag is tested before the sprite is taken.
        if (currencyIcon && currencyIcon->GetSceneObject()->IsActiveSelf())
            look.CurrencySprite = currencyIcon->GetSprite();
    }
    look.IsShowRewardButton = rewardButton && rewardButton->GetSceneObject()->IsActiveSelf();
    // SetRewardButton leaves the notification mark untouched when it hides the button, so the mark
    // counts here only while the button is on.
    look.IsRewardButtonNotified =
        look.IsShowRewardButton && rewardButtonNotification && rewardButtonNotification->IsActiveSelf();
    return look;
}

// The flag switches the container, while icon and amount are still hidden one by one if their own
// strings are empty. With the flag true, an amount of "50" and no atlas name, the card shows the
// number without an icon.
void UIOperationButton::SetCurrencyComponent(bool isShowCurrency, const std::string& currencySpriteName,
                                             const std::string& currencyAtlasName, const std::string& currencyAmount) {
    if (!currencyObjectContainer)
        return;
    currencyObjectContainer->SetActive(isShowCurrency);
    if (!isShowCurrency)
        return;
    SetImage(currencyIcon.Get(), currencyAtlasName, currencySpriteName);
    SetText(currencyAmountText.Get(), currencyAmount);
}

void UIOperationButton::SetRewardButton(bool isShow, bool isNotified) {
    if (!rewardButton)
        return;
    rewardButton->GetSceneObject()->SetActive(isShow);
    if (isShow && rewardButtonNotification)
        rewardButtonNotification->SetActive(isNotified);
}

REGISTER_COMPONENT(UIOperationButton);

void UIAssaultPanel::Describe(Fields& fields) {
    fields("expeditionButton", expeditionButton);
    fields("tacticalDrillsButton", tacticalDrillsButton);
    fields("animaHarvestButton", animaHarvestButton);
    fields("blitzButton", blitzButton);
    fields("arenaButton", arenaButton);
    fields("towerButton", towerButton);
    fields("gauntletButton", gauntletButton);
}

// Pairs each card with the panel event that forwards its presses, so Initialize and Dispose walk
// the same list. The pointers refer to the panel's own members and the list is rebuilt on each
// call, so it shouldn't outlive the panel. A new card needs an entry here, one in Populate, and a
// relay in the menu panel's Subscribe and Unsubscribe.
std::vector<std::pair<UIOperationButton*, Event<bool, std::string>*>> UIAssaultPanel::Buttons() {
    return {{expeditionButton.Get(), &EventExpeditionButtonPressed},
            {tacticalDrillsButton.Get(), &EventTacticalDrillsButtonPressed},
            {animaHarvestButton.Get(), &EventAnimaHarvestButtonPressed},
            {blitzButton.Get(), &EventBlitzButtonPressed},
            {arenaButton.Get(), &EventArenaButtonPressed},
            {towerButton.Get(), &EventTowerButtonPressed},
            {gauntletButton.Get(), &EventGauntletButtonPressed}};
}

// Every card must be assigned by now, as no reference is tested here. Dispose does test them.
void UIAssaultPanel::Initialize() {
    for (const auto& [button, event] : Buttons()) {
        button->Initialize();
        button->EventButtonPressed.Relay(this, *event);
    }
}

void UIAssaultPanel::Dispose() {
    for (const auto& [button, event] : Buttons()) {
        if (!button)
            continue;
        button->EventButtonPressed.Remove(this);
        button->Dispose();
    }
}

void UIAssaultPanel::Populate(const UIOperationAssaultPanelModel& model) {
    // The table holds pointers to the optionals, so no model is copied. In the loop, the first
    // dereference reaches the optional and the second its model.
    const std::pair<UIOperationButton*, const std::optional<UIOperationButtonModel>*> fills[] = {
        {expeditionButton.Get(), &model.ExpeditionButton},
        {tacticalDrillsButton.Get(), &model.TacticalDrillButton},
        {animaHarvestButton.Get(), &model.AnimaHarvestButton},
        {blitzButton.Get(), &model.BlitzButton},
        {arenaButton.Get(), &model.ArenaButton},
        {towerButton.Get(), &model.TowerButton},
        {gauntletButton.Get(), &model.GauntletButton}};
    for (const auto& [button, buttonModel] : fills)
        if (*buttonModel)
            button->Populate(**buttonModel);
}

REGISTER_COMPONENT(UIAssaultPanel);

void UIStoryPanel::Describe(Fields& fields) {
    fields("mainStoryButton", mainStoryButton);
    fields("sideStoryButton", sideStoryButton);
}

void UIStoryPanel::Initialize() {
    mainStoryButton->Initialize();
    sideStoryButton->Initialize();
    mainStoryButton->EventButtonPressed.Relay(this, EventMainStoryButtonPressed);
    sideStoryButton->EventButtonPressed.Relay(this, EventSideStoryButtonPressed);
}

void UIStoryPanel::Dispose() {
    for (UIOperationButton* button : {mainStoryButton.Get(), sideStoryButton.Get()}) {
        if (!button)
            continue;
        button->EventButtonPressed.Remove(this);
        button->Dispose();
    }
}

// Unlike the assault cards, both story models are mandatory, so each call overwrites both cards,
// including a lock set by ForceDisable.
void UIStoryPanel::Populate(const UIOperationStoryPanelModel& model) {
    mainStoryButton->Populate(model.MainStoryButton);
    sideStoryButton->Populate(model.SideStoryButton);
}

REGISTER_COMPONENT(UIStoryPanel);

void UIOperationMenuPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("assaultPanel", assaultPanel);
    fields("storyPanel", storyPanel);
    fields("scrollRect", scrollRect);
    fields("smoothScroll", smoothScroll);
    fields("paginationButtons", paginationButtons);
    fields.Optional("uiTilt", uiTilt);
    fields.Optional("backButton", backButton);
    fields.Optional("mainMenuButton", mainMenuButton);
    DescribeSubPanels(fields);
}

void UIOperationMenuPanel::AddTiltGyroRotationRate(float gyroX, float gyroY) {
    for (const Ref<UITilt>& tilt : uiTilt)
        if (tilt)
            tilt->AddGyroRotationRate(gyroX, gyroY);
}

void UIOperationMenuPanel::ResetTiltRotation() {
    for (const Ref<UITilt>& tilt : uiTilt)
        if (tilt)
            tilt->ResetRotation();
}

// The order matters: cards are ready before their events are relayed, and pages are fitted before
// any scroll target is computed from them. Handlers are attached before the first index is set, so
// a page update raised by that call reaches the pagination buttons.
void UIOperationMenuPanel::Init() {
    assaultPanel->Initialize();
    storyPanel->Initialize();
    FitPagesToBoard();
    smoothScroll->Init();
    // Each button receives its place in the list, and a click scrolls to the page of that number,
    // so the list must follow the order of the pages.
    for (size_t i = 0; i < paginationButtons.size(); ++i)
        paginationButtons[i]->Init(static_cast<int>(i));
    InitSubPanels();
    Subscribe();
    // The board starts on the first page, which the snap scroll names before anything has moved.
    scrollRect->SetCurrentIndex(0);
    ScrollContentToIndex(0);
}

// Subscriptions go first, so nothing raised while the children are torn down reaches this panel's
// handlers.
void UIOperationMenuPanel::Dispose() {
    Unsubscribe();
    DisposeSubPanels();
    if (assaultPanel)
        assaultPanel->Dispose();
    if (storyPanel)
        storyPanel->Dispose();
    if (scrollRect)
        scrollRect->Dispose();
    if (smoothScroll)
        smoothScroll->Dispose();
    for (const Ref<UIPaginationButton>& button : paginationButtons)
        if (button)
            button->Dispose();
    currentSnapPointIndex = 0;
}

// Called from Init and again on every late update, so it has to be cheap when nothing has changed.
// Pages are counted only when the view size differs from the last one fitted.
void UIOperationMenuPanel::FitPagesToBoard() {
    RectTransform* content = scrollRect ? scrollRect->Content().Get() : nullptr;
    if (!content)
        return;
    const Vector2 view = scrollRect->Viewport().Size();
    // A view without area is skipped and not remembered, so fitting is tried again on a later
    // update once the layout has given it a size.
    if (view == fittedViewSize || view.x <= 0 || view.y <= 0)
        return;
    fittedViewSize = view;
    const int pageCount = content->ChildCount();
    for (int page = 0; page < pageCount; ++page)
        if (RectTransform* rect = RectTransform::Of(content->GetChild(page))) {
            // The pivot stays in the middle: the tilting parts inside keep the places they rest at.
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(view);
            // Positions are measured from the content's top left corner to the page's centre. In a
            // 1000 by 600 view, page 0 is centred at (500, -300) and page 1 at (1500, -300), and
            // three pages make the content 3000 wide.
            rect->SetAnchoredPosition({view.x * (static_cast<float>(page) + 0.5f), -view.y / 2});
        }
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({view.x * static_cast<float>(pageCount), view.y});
    // The layout is rebuilt before the scroll is initialised again, so that it works from the new
    // page sizes. Movement is then stopped and the content placed straight on the current page,
    // since its old offset belonged to the old width. The index is -1 until a page has been
    // reported, hence the clamp to 0.
    RebuildLayout(*content);
    scrollRect->Init();
    scrollRect->StopMovement();
    content->SetAnchoredPosition(scrollRect->GetAnchorPosition(std::max(currentSnapPointIndex, 0)));
}

// Second stage of the relay: the card panels' events become this panel's own, so outside listeners
// need to know only the menu panel. Each connection made here needs its counterpart in
// Unsubscribe.
void UIOperationMenuPanel::Subscribe() {
    UIAssaultPanel& assault = *assaultPanel;
    assault.EventExpeditionButtonPressed.Relay(this, EventExpeditionButtonPressed);
    assault.EventTacticalDrillsButtonPressed.Relay(this, EventTacticalDrillsButtonPressed);
    assault.EventAnimaHarvestButtonPressed.Relay(this, EventAnimaHarvestButtonPressed);
    assault.EventBlitzButtonPressed.Relay(this, EventBlitzButtonPressed);
    assault.EventArenaButtonPressed.Relay(this, EventArenaButtonPressed);
    assault.EventGauntletButtonPressed.Relay(this, EventGauntletButtonPressed);
    assault.EventTowerButtonPressed.Relay(this, EventTowerButtonPressed);
    storyPanel->EventMainStoryButtonPressed.Relay(this, EventMainStoryButtonPressed);
    storyPanel->EventSideStoryButtonPressed.Relay(this, EventSideStoryButtonPressed);
    for (const Ref<UIPaginationButton>& button : paginationButtons)
        button->EventButtonClicked.Add(this, &UIOperationMenuPanel::OnPaginationButtonClicked);
    scrollRect->EventSnapPointUpdated.Add(this, &UIOperationMenuPanel::OnSnapPointUpdated);
    scrollRect->EventEndDrag.Add(this, &UIOperationMenuPanel::OnEndDrag);
    smoothScroll->EventSmoothScrollToPositionFinished.Add(this,
                                                          &UIOperationMenuPanel::OnSmoothScrollToPositionFinished);
    if (backButton)
        backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    if (mainMenuButton)
        mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

// Mirrors Subscribe but tests every reference, so it can run when some children are already gone.
void UIOperationMenuPanel::Unsubscribe() {
    if (assaultPanel)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &assaultPanel->EventExpeditionButtonPressed, &assaultPanel->EventTacticalDrillsButtonPressed,
                 &assaultPanel->EventAnimaHarvestButtonPressed, &assaultPanel->EventBlitzButtonPressed,
                 &assaultPanel->EventArenaButtonPressed, &assaultPanel->EventGauntletButtonPressed,
                 &assaultPanel->EventTowerButtonPressed})
            event->Remove(this);
    if (storyPanel) {
        storyPanel->EventMainStoryButtonPressed.Remove(this);
        storyPanel->EventSideStoryButtonPressed.Remove(this);
    }
    for (const Ref<UIPaginationButton>& button : paginationButtons)
        if (button)
            button->EventButtonClicked.Remove(this);
    if (scrollRect) {
        scrollRect->EventSnapPointUpdated.Remove(this);
        scrollRect->EventEndDrag.Remove(this);
    }
    if (smoothScroll)
        smoothScroll->EventSmoothScrollToPositionFinished.Remove(this);
    if (backButton)
        backButton->ButtonClicked.Remove(this);
    if (mainMenuButton)
        mainMenuButton->ButtonClicked.Remove(this);
}

void UIOperationMenuPanel::ShowOperationSelectionPanel() {
    SetActiveMainPanel(true);
    SetActiveSubPanel(false);
}

// Showing the board replays the select animation for the current page's button. No button is being
// left at that moment, so none is deselected.
void UIOperationMenuPanel::SetActiveMainPanel(bool isActive) {
    if (!isActive) {
        assaultPanel->Hide();
        storyPanel->Hide();
        return;
    }
    assaultPanel->Show();
    storyPanel->Show();
    TriggerPaginationButtonsAnimation(currentSnapPointIndex, std::nullopt);
}

// The state is checked along with the time, because a normalized time of 1 in another state would
// say nothing about the fade-in. Without an animator the answer stays false, so a caller that
// waits for true would go on waiting.
bool UIOperationMenuPanel::IsShowAnimationFinished() const {
    const Ref<Animator> animator = GetAnimator();
    return animator && animator->IsInState(ANIM_HASH_SHOW_STATE) && animator->CurrentState().normalizedTime >= 1.0f;
}

// The board glides to the page; on its way the snap scroll names each page it passes, so the buttons follow it.
void UIOperationMenuPanel::ScrollContentToIndex(int index) {
    smoothScroll->SmoothScrollToPosition(scrollRect->GetAnchorPosition(index));
}

void UIOperationMenuPanel::OnSnapPointUpdated(int index) {
    // Repeated reports of the same page are dropped, which keeps the button's animation from
    // restarting. On the first report the previous index is -1, which the animation call skips as
    // nothing to deselect.
    if (index == currentSnapPointIndex)
        return;
    const int previous = currentSnapPointIndex;
    TriggerPaginationButtonsAnimation(index, previous);
    currentSnapPointIndex = index;
}

// An invalid selection is logged and changes nothing, so the old button keeps its look. An invalid
// deselection is skipped silently. With three buttons, going from page 0 to page 2 deselects
// button 0 and selects button 2, while selecting 3 only logs.
void UIOperationMenuPanel::TriggerPaginationButtonsAnimation(int selectIndex, std::optional<int> deselectIndex) {
    const int count = Count(paginationButtons);
    if (selectIndex < 0 || selectIndex >= count) {
        LogError(fmt::format("TriggerPaginationButtonsAnimation: Index <{}> is invalid. This might occur if the scroll "
                             "snap point amount doesn't matched with pagination button amount.",
                             selectIndex));
        return;
    }
    if (deselectIndex && *deselectIndex >= 0 && *deselectIndex < count)
        paginationButtons[*deselectIndex]->TriggerDeselectAnimation();
    paginationButtons[selectIndex]->TriggerSelectAnimation();
}

void UIOperationMenuPanel::LogError(std::string_view message) const {
    // The message is passed as an argument and not as the format string, so braces inside it are
    // printed as they are.
    Logger("{0}| ", "UIOperationMenuPanel").Error("{}", message);
}

REGISTER_COMPONENT(UIOperationMenuPanel);

// The base canvas describes its own fields first, and the menu panel is added as a required one.
void UIOperationCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("operationMenuPanel", operationMenuPanel);
}

REGISTER_COMPONENT(UIOperationCanvas);

} // namespace pellinor
