#pragma once

#include "engine/ui/toggle.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/operation/widgets/base_ui_operation_act_info_panel.h"
#include "game/operation/widgets/ui_chapter_clear_count_reward.h"
#include "game/operation/widgets/ui_generic_act_info.h"
#include "game/operation/widgets/ui_generic_act_selection.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class CoroutineHelper;
class TabTextColors;
class UIGenericSecondaryButton;
class UIStageEnemyInfoPopup;

/// What the chapter header shows.
struct UIExpeditionHeaderModel {
    int ChapterNumber = 0;
    std::string ChapterNameLocalizationKey;
    /// The chapter's own name, the line's one parameter, given by its key so that the line follows a change of
    /// language.
    std::string ChapterNameParam;
    std::string AtlasBGName;
    std::string SpriteBGName;
    bool IsChapterCompleted = false;
};

/// What the act row of a chapter shows around its nodes: the difficulty tabs and their locks, the chapter's objective
/// progress and its three milestone rewards.
struct UIExpeditionActSelectionModel : UIGenericActSelectionModel {
    DifficultyEnum SelectedDifficulty;
    bool IsHardModeUnlocked = false;
    bool IsNightmareModeUnlocked = false;
    std::string CompletionLocalizationKey;
    std::vector<std::string> CompletionParams;
    int OverallCompletedObjectives = 0;
    int TotalObjectives = 0;
    bool HasClaimableChapterReward = false;
    /// None when the chapter has no such reward.
    std::optional<UIChapterClearCountRewardModel> FirstChapterReward;
    std::optional<UIChapterClearCountRewardModel> SecondChapterReward;
    std::optional<UIChapterClearCountRewardModel> ThirdChapterReward;
};

/// Everything that the expedition page shows at one moment.
struct UIExpeditionModel {
    UIExpeditionHeaderModel HeaderModel;
    UIExpeditionActSelectionModel ActSelectionModel;
    UIGenericActInfoModel ActInfoModel;
};

/// The chapter's number, name and picture, its completed tag, and the button that opens the chapter list.
class UIExpeditionHeader : public Component {
public:
    Event<> EventChapterSelectionButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIExpeditionHeaderModel& model);
    void Dispose();

private:
    Ref<ButtonWithEvent> chapterSelectButton;
    Ref<Text> chapterNumber;
    Ref<Text> chapterName;
    Ref<Image> chapterBG;
    Ref<SceneObject> completedTag;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The expedition's act row with its three difficulty tabs, the chapter's objective progress and its milestone
/// rewards. It does not check a tab's lock: its owner answers the tab's event.
class UIExpeditionActSelection : public UIGenericActSelection {
public:
    /// One tab of the page: its toggle, its on and off looks, and its label.
    struct DifficultyModeComponent {
        void Describe(Fields& fields);

        Ref<engine::Toggle> Toggle;
        Ref<SceneObject> ToggleOnObject;
        Ref<SceneObject> ToggleOffObject;
        Ref<engine::Text> Text;
    };

    Event<> EventNormalModeSelected;
    Event<> EventHardModeSelected;
    Event<> EventNightmareModeSelected;
    Event<> EventClaimAllButtonClicked;
    Event<> EventClaimChapterReward;
    Event<const UIRewardItemButtonInfoModel&> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void SetData(const UIExpeditionActSelectionModel& model);
    void SelectNormalMode();
    void SelectHardMode();
    void SelectNightmareMode();
    void ToggleNormalMode() { ToggleMode(DifficultyEnum::Normal); }
    void ToggleHardMode() { ToggleMode(DifficultyEnum::Hard); }
    void ToggleNightmareMode() { ToggleMode(DifficultyEnum::Nightmare); }

private:
    void ClearListeners();
    void ToggleMode(DifficultyEnum mode);
    void OnTabChanged(DifficultyEnum mode, bool isOn);
    void OnClaimAllClicked() { EventClaimAllButtonClicked(); }
    void OnClaimChapterReward() { EventClaimChapterReward(); }
    void OnRewardButtonClicked(const UIRewardItemButtonInfoModel& model) { EventRewardButtonClicked(model); }

    DifficultyModeComponent normalMode;
    DifficultyModeComponent hardMode;
    DifficultyModeComponent nightmareMode;
    Ref<SceneObject> hardModeLockObject;
    Ref<SceneObject> nightmareModeLockObject;
    Shared<TabTextColors> tabTextColors;
    Ref<Image> rewardSlider;
    Ref<Text> chapterProgression;
    Ref<UIChapterClearCountReward> firstChapterReward;
    Ref<UIChapterClearCountReward> secondChapterReward;
    Ref<UIChapterClearCountReward> lastChapterReward;
    Ref<UIGenericSecondaryButton> claimAllButton;
    Ref<SceneObject> notificationObject;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::optional<UIExpeditionActSelectionModel> shownModel;
};

/// The expedition's screen: the chapter header with its previous and next buttons, the act row with its difficulty
/// tabs and milestones, and the act-info area of the chosen act.
class UIExpedition : public BaseUIOperationActInfoPanel {
public:
    Event<> EventNextChapterButtonClicked;
    Event<> EventPreviousChapterButtonClicked;
    Event<> EventChapterSelectionButtonClicked;
    Event<> EventNormalModeSelected;
    Event<> EventHardModeSelected;
    Event<> EventNightmareModeSelected;
    Event<> EventClaimAllButtonClicked;
    Event<std::string> EventActSelected;
    Event<> EventClaimChapterReward;
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;
    Event<> EventEnemyInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize() override;
    void Dispose() override;
    void SetData(const UIExpeditionModel& model);
    void SetNextAndPreviousButtonStatus(bool isNextInteractable, bool isPreviousInteractable);
    /// The chosen act's name over its info, from its key; none without one.
    void SetActTitle(const std::string& key, const std::vector<std::string>& parameters);
    void ToggleNormalMode() { actSelection->ToggleNormalMode(); }
    void ToggleHardMode() { actSelection->ToggleHardMode(); }
    void ToggleNightmareMode() { actSelection->ToggleNightmareMode(); }
    const Ref<UIStageEnemyInfoPopup>& EnemyInfoPopup() const { return enemyInfoPopup; }
    const Ref<UIExpeditionActSelection>& ActSelection() const { return actSelection; }

protected:
    void SubscribeEvent() override;
    void UnSubscribeEvent() override;

private:
    Ref<ButtonWithEvent> previousButton;
    Ref<ButtonWithEvent> nextButton;
    Ref<UIExpeditionHeader> expeditionHeader;
    Ref<UIExpeditionActSelection> actSelection;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> mainMenuButton;
    Ref<ButtonWithEvent> enemyInfoButton;
    Ref<UIStageEnemyInfoPopup> enemyInfoPopup;
    Ref<Text> actTitleText;
};

} // namespace pellinor
