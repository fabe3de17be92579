/*
 * Fills and shows the level-up popup, then hides it once its animation has played through.
 * Populate sets the content, and Show starts a routine that watches the animator and ends in Hide.
 * The close button just raises an event, so closing early needs a listener that calls Hide.
 */
#include "game/combat/results/widgets/ui_level_up_popup.h"

#include "engine/animation/animator.h"

namespace pellinor {

void UILevelUpPopup::Describe(Fields& fields) {
    fields("levelText", levelText);
    fields("closeButton", closeButton);
    fields("animator", animator);
    rewardSlots.Describe(fields, "rewardSlotTemplate", "slotContainer");
    notiTexts.Describe(fields, "notiTextTemplate", "notiTextContainer");
}

void UILevelUpPopup::Init() {
    closeButton->ButtonClicked.Add(this, &UILevelUpPopup::OnCloseButtonClicked);
    rewardSlots.OnCreated(Bind(this, [](UIRewardItem& item) { item.Initialize(); }));
}

void UILevelUpPopup::Dispose() {
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    rewardSlots.Dispose();
    notiTexts.Dispose();
    lifetimeRoutine.Stop();
}

void UILevelUpPopup::Populate(const UILevelUpPopupModel& popupModel) {
    levelText->SetText(std::to_string(popupModel.level));
    // Without rewards the list is cleared, so rows from an earlier level do not remain.
    if (popupModel.RewardItemModels)
        rewardSlots.Populate(*popupModel.RewardItemModels,
                             [](UIRewardItem& item, const std::optional<UIRewardItemModel>& reward) {
                                 if (reward)
                                     item.SetData(reward);
                             });
    else
        rewardSlots.Clear();
    PopulateNotificationTexts(popupModel.NotificationStringList);
}

void UILevelUpPopup::PopulateNotificationTexts(const std::vector<std::string>& lines) {
    notiTexts.Populate(lines, [](Text& text, const std::string& line) { text.SetText(line); });
}

void UILevelUpPopup::Show() {
    isHidden = false;
    SetActive(true);
    lifetimeRoutine.Restart(LifetimeRoutine());
}

// The lifetime routine is left to run: its own later call finds the popup hidden and does nothing.
void UILevelUpPopup::Hide() {
    if (isHidden)
        return;
    // Set before the event is raised, so a listener that calls Hide again returns at once instead
    // of raising it twice.
    isHidden = true;
    SetActive(false);
    EventAnimationFinished();
}

bool UILevelUpPopup::IsAnimationFinished(std::string_view state) const {
    // Without an animator the popup counts as played, so the routine does not wait forever.
    if (!animator)
        return true;
    const AnimatorStateInfo current = animator->CurrentState();
    // The state name is checked too, because another state may already have passed its end.
    return current.IsName(state) && current.normalizedTime >= 1;
}

Routine UILevelUpPopup::LifetimeRoutine() {
    co_await WaitUntil([this] { return IsAnimationFinished(LEVEL_PANEL_ANIM_ID); });
    Hide();
}

REGISTER_COMPONENT(UILevelUpPopup);

} // namespace pellinor
