/*
 * Declares the result page and the small model for its header. Describe binds the references, Init
 * then records the title's offsets and hides the panels, and after that SetStageHeader and one
 * show method present a result. The public show methods differ by mode but share the private
 * ShowVictory and ShowDefeat. The state kept between calls, beside the bound parts, is the title's
 * original offsets and the number of lit stars.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/combat/results/models/result_summary_models.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

// Names are enough for the Ref members and reference parameters below. Code that uses one of these
// types through an accessor has to include that widget's own header.
class UIStageSummaryPanel;
class UIStageRewardPanel;
class UIRetryPanel;
class UILevelUpPopup;
class UIBlitzSummaryPanel;
class UIArenaSummaryPanel;
class UITowerSummaryPanel;
class UIObjectiveInfo;
struct UIObjectiveInfoModel;

/// The stage's name and the stars its goals are worth, over the stage summary.
struct UIStageHeaderModel {
    std::string StageNameText;
    // Values out of range are tolerated: SetStageHeader limits MaxStars to 0 through MAX_STARS and
    // EarnedStars to the resulting maximum. With the defaults the star row is hidden.
    int EarnedStars = 0;
    int MaxStars = 0;
};

/// The page shown when a battle ends: one panel for each outcome, chosen by the show operation of the mode.
class UIResultPanel : public BaseUIPageWithAnimation {
public:
    // Sizes both star arrays, but Describe binds their elements one by one. A larger value needs
    // matching entries there, or SetStageHeader would reach unbound references.
    static constexpr int MAX_STARS = 3;
    // A localization key, not the text itself; ShowVictory looks it up when there are no rewards.
    static constexpr std::string_view NO_REWARD_TEXT = "gameplay/result/no-reward";
    // Used for the defeats of ShowResult and ShowResultStory. The three keys below are chosen by
    // mode in ShowResultOtherMode.
    static constexpr std::string_view CONTINUE_KEY = LocalizationKeys::Gameplay::Result::CONTINUE_BUTTON;
    static constexpr std::string_view BLITZ_CONTINUE_KEY =
        LocalizationKeys::Gameplay::Result::Defeat::BACK_TO_BLITZ_BUTTON;
    static constexpr std::string_view ARENA_CONTINUE_KEY =
        LocalizationKeys::Gameplay::Result::Defeat::BACK_TO_ARENA_BUTTON;
    static constexpr std::string_view TOWER_CONTINUE_KEY = LocalizationKeys::Gameplay::Result::Defeat::RETURN_TO_TOWER;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();

    /// Mission, anima harvest, tactical drill and gauntlet.
    void ShowResult(StageResultEnum stageResult, const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                    const std::optional<UISquadSummaryModel>& squadSummaryModel,
                    const UIGenericActRewardSlotModels& stageRewardSlotModels,
                    const std::optional<UIObjectiveInfoModel>& objectiveModels,
                    const std::optional<UIUpgradeListModel>& upgradeListModel, bool isSkipProgressionResult,
                    float gameTime, bool hasNextStage, bool isNextStagePlayable);
    // Takes no upgrade list because a story defeat shows no upgrade card.
    void ShowResultStory(StageResultEnum stageResult, const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                         const std::optional<UISquadSummaryModel>& squadSummaryModel,
                         const UIGenericActRewardSlotModels& stageRewardSlotModels,
                         const std::optional<UIObjectiveInfoModel>& objectiveModels, bool isSkipProgressionResult,
                         float gameTime, bool hasNextStage, bool isNextStagePlayable);
    void ShowResultBlitz(StageResultEnum stageResult,
                         const std::optional<UIBlitzScoreSummaryModel>& blitzScoreSummaryModel,
                         const UIGenericActRewardSlotModels& rewardSlotModels,
                         const std::optional<UIUpgradeListModel>& upgradeListModel, bool isSkipProgressionResult);
    void ShowResultArena(StageResultEnum stageResult,
                         const std::optional<UIArenaRankSummaryModel>& arenaRankSummaryModel,
                         const UIGenericActRewardSlotModels& rewardSlotModels, bool isSkipProgressionResult,
                         float gameTime);
    /// A won floor shows the tower's summary; a lost one the retry panel.
    void ShowResultTower(StageResultEnum stageResult, const UIGenericActRewardSlotModels& rewardSlotModels,
                         float gameTime, const std::optional<UIUpgradeListModel>& upgradeListModel,
                         bool isSkipProgressionResult);
    /// The defeats of the blitz, the arena and the tower.
    void ShowResultOtherMode(GameModeEnum mode, StageResultEnum stageResult,
                             const UIGenericActRewardSlotModels& rewardSlotModels,
                             const std::optional<UIUpgradeListModel>& upgradeListModel, bool isSkipProgressionResult,
                             float gameTime);
    // Call this before the show method: a victory keeps the star row as set here, and the other
    // screens hide it afterwards.
    void SetStageHeader(const UIStageHeaderModel& model);
    void ShowLevelUpPopup(const UILevelUpPopupModel& popupModel);
    void HideLevelUpPopup();
    void OnLevelUpPopupAnimationCompleted();

    // The accessors return references to the members themselves, so a caller that needs a panel
    // beyond the page's lifetime has to copy the Ref.
    const Ref<UIStageSummaryPanel>& StageSummaryPanel() const { return stageSummaryPanel; }
    const Ref<UIRetryPanel>& RetryPanel() const { return retryPanel; }
    const Ref<UILevelUpPopup>& LevelUpPopup() const { return levelUpPopup; }
    const Ref<UIBlitzSummaryPanel>& BlitzSummaryPanel() const { return blitzSummaryPanel; }
    const Ref<UIArenaSummaryPanel>& ArenaSummaryPanel() const { return arenaSummaryPanel; }
    const Ref<UITowerSummaryPanel>& TowerSummaryPanel() const { return towerSummaryPanel; }
    // The clamped count from the last header, not what is visible: hiding the star row for a
    // defeat leaves it unchanged.
    int ShownStars() const { return shownStars; }

private:
    void ShowVictory(const std::optional<UIPlayerSummaryModel>& playerSummeryModel,
                     const std::optional<UISquadSummaryModel>& squadSummaryModel,
                     const UIGenericActRewardSlotModels& rewardSlotModels,
                     const std::optional<UIObjectiveInfoModel>& objectiveModels, bool isSkipProgressionResult,
                     float gameTime, bool hasNextStage, bool isNextStagePlayable);
    // isRetryOffered is a permission that takes effect for LOSE alone. The model is a copy, so
    // clearing its upgrade card on a forfeit does not reach the caller.
    void ShowDefeat(StageResultEnum stageResult, UIRetryPanelModel model, bool isRetryOffered);
    void HideStageGoals();
    /// The title over the summary's column: `column` where the summary stands beside art, else the whole width.
    void SetTitle(bool isVictory, const Ref<RectTransform>& column = {});
    static void LogError(std::string_view message);

    Ref<UIStageSummaryPanel> stageSummaryPanel;
    Ref<UIRetryPanel> retryPanel;
    Ref<UIObjectiveInfo> objectiveClearInfo;
    Ref<UILevelUpPopup> levelUpPopup;
    Ref<UIBlitzSummaryPanel> blitzSummaryPanel;
    Ref<UIArenaSummaryPanel> arenaSummaryPanel;
    Ref<UITowerSummaryPanel> towerSummaryPanel;
    Ref<RectTransform> titleBlock;
    // The title's offsets as they were at Init. SetTitle reads them and does not write them, so
    // they remain the baseline for every placement.
    Vector2 titleOffsetMin;
    Vector2 titleOffsetMax;
    Ref<SceneObject> victoryTitle;
    Ref<SceneObject> defeatTitle;
    Ref<Text> stageNameText;
    Ref<SceneObject> victoryGlow;
    Ref<SceneObject> defeatGlow;
    Ref<SceneObject> starRow;
    // The two arrays run in step: at each index the star is lit below the earned count and the
    // slot is shown below the maximum, so a lit star has its slot.
    std::array<Ref<SceneObject>, MAX_STARS> stars;
    std::array<Ref<SceneObject>, MAX_STARS> starSlots;
    // Stays between 0 and MAX_STARS, since SetStageHeader clamps it before storing.
    int shownStars = 0;
};

} // namespace pellinor
