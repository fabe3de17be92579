#pragma once

#include "game/combat/results/models/result_summary_models.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/reward_item.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// Announces the player's new level with its rewards and the modes it opens; it hides itself once it has played,
/// or earlier when the result state answers its close button.
class UILevelUpPopup : public Component {
public:
    static constexpr std::string_view LEVEL_PANEL_ANIM_ID = "Level_Panel_PopUp";

    Event<> EventCloseButtonClicked;
    Event<> EventAnimationFinished;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UILevelUpPopupModel& popupModel);
    void Show();
    /// Raises `EventAnimationFinished` once for each `Show`.
    void Hide();

    const RowList<UIRewardItem>& RewardSlots() const { return rewardSlots; }

private:
    bool IsAnimationFinished(std::string_view state) const;
    void PopulateNotificationTexts(const std::vector<std::string>& notificationStringList);
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }
    Routine LifetimeRoutine();

    Ref<Text> levelText;
    Ref<GameButton> closeButton;
    RowList<UIRewardItem> rewardSlots;
    RowList<Text> notiTexts;
    Ref<Animator> animator;
    RoutineSlot lifetimeRoutine;
    bool isHidden = true;
};

} // namespace pellinor
