#pragma once

#include "engine/ui/toggle.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/operation/widgets/ui_chapter_clear_count_reward.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/row_list.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/reward_item.h"

namespace pellinor {

class ButtonWithEvent;
class UIHoldableButton;
class UIStageEnemyInfoPopup;

/// What one act node of the expedition's act list shows.
struct UIExpeditionActNodeModel {
    std::string ActId;
    std::string NameText;
    int StarCount = 0;
    bool IsLocked = false;
    bool IsSelected = false;
};

/// One act of the chapter: its number and name, its stars, and its lock. A locked node still reports its click, so
/// that the state can say why it is shut.
class UIExpeditionActNode : public Component {
public:
    Event<std::string> EventActClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIExpeditionActNodeModel& model);
    const std::string& ActId() const { return actId; }

private:
    void OnClicked() { EventActClicked(actId); }

    Ref<ButtonWithEvent> button;
    Ref<Text> nameText;
    std::vector<Ref<SceneObject>> stars;
    Ref<SceneObject> lockedObject;
    Ref<SceneObject> selectedObject;
    std::string actId;
};

/// What the act info panel shows of the chosen act.
struct UIExpeditionActInfoModel {
    std::string ActNameText;
    std::string RecommendText;
    std::vector<std::pair<std::string, bool>> Objectives;
    std::optional<UIRewardItemModels> FirstClearRewards;
    std::optional<UIRewardItemModels> Rewards;
    std::string EnterButtonText;
    bool IsAvailable = true;
    bool IsCurrencyEnough = true;
};

/// What the sweep controls of the act info panel show.
struct UIExpeditionSweepModel {
    int SweepCount = 1;
    bool IsEnableDecreaseButton = false;
    bool IsEnableIncreaseButton = false;
    std::string ButtonText;
    /// The sweep button answers.
    bool IsAvailableToPlay = false;
    /// The act is cleared well enough to be swept; otherwise the requirement shows instead of the controls.
    bool CanSweep = false;
    std::string RequirementText;
};

/// What the chapter header shows: its place, its progress and its milestone rewards.
struct UIExpeditionChapterModel {
    std::string LocationText;
    std::string CompletionText;
    float Progress = 0;
    bool HasClaimableReward = false;
    /// One per milestone; an absent one hides its widget.
    std::vector<std::optional<UIChapterClearCountRewardModel>> MilestoneRewards;
    bool IsNextEnabled = false;
    bool IsPreviousEnabled = false;
    DifficultyEnum Difficulty;
};

/// The expedition's screen: the chapter with its difficulty tabs, its act list and the act info panel with the enter
/// button.
class UIExpedition : public BaseUIOperationActInfoPanel {
public:
    Event<std::string> EventActSelected;
    Event<> EventClaimChapterRewardClicked;
    Event<> EventNextChapterClicked;
    Event<> EventPreviousChapterClicked;
    Event<> EventNormalModeSelected;
    Event<> EventHardModeSelected;
    Event<> EventNightmareModeSelected;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
    Event<> EventEnemyInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    const Ref<UIStageEnemyInfoPopup>& EnemyInfoPopup() const { return enemyInfoPopup; }
    void PopulateChapter(const UIExpeditionChapterModel& model);
    void PopulateActs(const std::vector<UIExpeditionActNodeModel>& models);
    void PopulateActInfo(const UIExpeditionActInfoModel& model);
    void SetSweepData(const UIExpeditionSweepModel& model);
    const RowList<UIExpeditionActNode>& ActNodes() const { return actNodes; }

private:
    Ref<Text> locationText;
    Ref<Text> completionText;
    Ref<Image> progressBar;
    Ref<ButtonWithEvent> claimButton;
    Ref<SceneObject> claimNotification;
    std::vector<Ref<UIChapterClearCountReward>> milestoneRewards;
    Ref<ButtonWithEvent> nextButton;
    Ref<ButtonWithEvent> previousButton;
    Ref<Toggle> normalTab;
    Ref<Toggle> hardTab;
    Ref<Toggle> nightmareTab;
    RowList<UIExpeditionActNode> actNodes;
    Ref<Text> actNameText;
    Ref<Text> recommendText;
    std::vector<Ref<SceneObject>> objectiveRows;
    std::vector<Ref<Text>> objectiveTexts;
    std::vector<Ref<SceneObject>> objectiveStars;
    RowList<UIRewardItem> firstClearRewards;
    Ref<SceneObject> firstClearGroup;
    RowList<UIRewardItem> rewards;
    Ref<ButtonWithEvent> enterButton;
    Ref<Text> enterButtonText;
    Ref<SceneObject> sweepControls;
    Ref<SceneObject> sweepLockObject;
    Ref<Text> sweepRequirementText;
    Ref<ButtonWithEvent> decreaseSweepButton;
    Ref<ButtonWithEvent> increaseSweepButton;
    Ref<UIHoldableButton> decreaseSweepHoldableButton;
    Ref<UIHoldableButton> increaseSweepHoldableButton;
    Ref<Text> sweepCount;
    Ref<ButtonWithEvent> sweepButton;
    Ref<Text> sweepButtonText;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> mainMenuButton;
    Ref<ButtonWithEvent> enemyInfoButton;
    Ref<UIStageEnemyInfoPopup> enemyInfoPopup;
    bool isPopulating = false;
};

} // namespace pellinor
