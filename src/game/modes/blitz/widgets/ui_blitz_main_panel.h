/*
 * Declares the blitz page and the panels nested in it, along with the plain models they are filled
 * from. Data travels downward: a caller builds a model, the page takes it by const reference, and
 * the nested parts have models of their own inside it. Clicks travel upward as events, so no
 * listener needs to reach the buttons themselves. Visibility is a separate matter from content:
 * the Show and Hide methods only switch scene objects on or off and never touch what was filled
 * in.
 */
#pragma once

#include "game/foundation/time/date_time_helper.h"
#include "game/modes/blitz/widgets/blitz_main_page_events.h"
#include "game/modes/blitz/widgets/ui_blitz_room_panels.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

// A forward declaration is enough because this header only holds the button through Ref; code that
// calls into the button needs its full definition.
class UIActDifficultyButton;

// Scores and rank arrive as text rather than numbers, so number formatting has to be settled
// before the model reaches the panel.
struct UIBlitzScoreInfoPanelModel {
    std::string RankIconAtlasName;
    std::string RankIconSpriteName;
    std::string RankText;
    std::string DailyScoreText;
    std::string TotalScoreText;
    UIGenericSecondaryButtonModel RewardButtonModel;
};

/// The player's season rank with its tier icon, the best score of the day and the season's total, with the buttons to
/// the leaderboard and to the rewards.
class UIBlitzScoreInfoPanel : public Component {
public:
    Event<> EventLeaderBoardButtonClicked;
    Event<> EventRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIBlitzScoreInfoPanelModel& model);
    void Depopulate();
    // Switches the whole object without filling or clearing it, so content set earlier is still
    // there when the panel is shown again.
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Dispose();

private:
    // The two handlers pass a button's click on to the public event, which keeps the button
    // references private to the panel.
    void OnLeaderBoardButtonClicked() { EventLeaderBoardButtonClicked(); }
    void OnRewardButtonClicked() { EventRewardButtonClicked(); }

    Ref<Image> rankIcon;
    Ref<Text> currentSeasonRankText;
    Ref<Text> dailyScoreText;
    Ref<Text> totalSeasonScoreText;
    Ref<GameButton> leaderBoardButton;
    Ref<UIGenericSecondaryButton> rewardButton;
    UISimpleAtlasSpriteLoader spriteLoader;
};

struct UIBlitzSeasonModifierSlotModel {
    std::vector<std::pair<std::string, std::string>> ModifierIconInfos;
    // The key and its parameters are kept instead of a finished string, which lets the wording be
    // resolved again when the language changes.
    std::string ModifierTextKey;
    std::vector<ParameterDetails> ModifierTextParameters;

    /// The text in the current language; the slot itself follows later changes.
    std::string Text() const;
};

/// One group of the season's modifiers: up to two icons and its text.
class UIBlitzSeasonModifierSlot : public Component {
public:
    void Describe(Fields& fields) override;
    // Empty because the slot has no buttons or events of its own to subscribe to.
    void Init() {}
    void Populate(const UIBlitzSeasonModifierSlotModel& model);
    void Dispose() { spriteLoader.Dispose(); }

private:
    Ref<SceneObject> defaultModifierIcon;
    std::vector<Ref<Image>> modifierIcons;
    Ref<Text> modifierText;
    UISimpleAtlasSpriteLoader spriteLoader;
};

/// The season's modifiers, one slot per group; slots beyond the groups are hidden.
class UIBlitzSeasonModifierInfoPanel : public Component {
public:
    void Describe(Fields& fields) override { fields("modifierSlots", modifierSlots); }
    void Init();
    void Populate(const std::vector<UIBlitzSeasonModifierSlotModel>& models);
    void Dispose();

private:
    std::vector<Ref<UIBlitzSeasonModifierSlot>> modifierSlots;
};

struct UIBlitzMainPanelModel {
    DateTimeHelper::CountdownText LocalizedCountdownText;
    std::string LocalizedBaseScoreText;
    std::string LocalizedEnemyLevelText;
    // Each difficulty is optional by itself, so one can be left out without shifting the others,
    // as they are told apart by field and not by position.
    std::optional<UIActDifficultyButtonModel> EasyDifficultyButtonModel;
    std::optional<UIActDifficultyButtonModel> NormalDifficultyButtonModel;
    std::optional<UIActDifficultyButtonModel> HardDifficultyButtonModel;
    std::optional<UIActDifficultyButtonModel> NightmareDifficultyButtonModel;
    std::optional<UIActDifficultyButtonModel> ApocalypseDifficultyButtonModel;
    UIBlitzScoreInfoPanelModel ScoreInfoPanelModel;
    std::vector<UIBlitzSeasonModifierSlotModel> SeasonModifierInfoPanelModels;
    // An empty entry keeps its place in the list: if only the second room has data, that data
    // still sits at index 1.
    std::vector<std::optional<UIBlitzRoomInfoPanelModel>> RoomInfoPanelModels;
};

/// The blitz page: the five difficulties, the score panel and the season's modifiers on its main face, the intensity
/// choice on its other face, the two rooms with their squads, and the enter button.
class UIBlitzMainPanel : public BaseUIPageWithAnimation, public BlitzMainPageEvents {
public:
    // These events carry no argument; a listener learns which difficulty was chosen from which of
    // the five events fired.
    Event<> EventEasyDifficultySelectionButtonClicked;
    Event<> EventNormalDifficultySelectionButtonClicked;
    Event<> EventHardDifficultySelectionButtonClicked;
    Event<> EventNightmareDifficultySelectionButtonClicked;
    Event<> EventApocalypseDifficultySelectionButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void PopulateMainPanel(const UIBlitzMainPanelModel& model);
    // The countdown can be refreshed by itself, without building a whole page model again.
    void PopulateEndCountdownText(const DateTimeHelper::CountdownText& countdown);
    void PopulateScoreInfoPanel(const UIBlitzScoreInfoPanelModel& model);
    // The intensity panel's model is not part of UIBlitzMainPanelModel, so filling the main panel
    // brings no data for it and this call has to supply it.
    void PopulateIntensityLevelPanel(const UIBlitzIntensityLevelPanelModel& model);
    void PopulateIntensityLevelButton(bool isLocked, bool isActive);
    // The key is a view that owns no characters, so the caller's string must stay alive for the
    // length of the call.
    void PopulateEnterButton(std::string_view textKey, bool isDisabled);
    void Depopulate();
    // Each of these switches affects one part only. Showing the intensity panel, for example, does
    // not hide the difficulty selection, so turning from one to the other takes both calls. The
    // references are used unchecked and must be set by then.
    void ShowDifficultySelectionComponent() { difficultySelectionComponent->SetActive(true); }
    void HideDifficultySelectionComponent() { difficultySelectionComponent->SetActive(false); }
    void ShowScoreInfoPanel() { scoreInfoPanel->Show(); }
    void HideScoreInfoPanel() { scoreInfoPanel->Hide(); }
    void ShowIntensityLevelPanel() { intensityLevelPanel->Show(); }
    void HideIntensityLevelPanel() { intensityLevelPanel->Hide(); }
    /// Where the screen shows the standing, and its rooms in order.
    std::vector<Ref<SceneObject>> StandingAndRoomAreas() const {
        // Unset references are skipped rather than added as empty entries, so positions are not
        // fixed: with a score panel and two rooms the first room is at index 1, without the score
        // panel it is at index 0.
        std::vector<Ref<SceneObject>> areas;
        if (scoreInfoPanel)
            areas.emplace_back(scoreInfoPanel->GetSceneObject());
        for (const Ref<UIBlitzRoomInfoPanel>& room : roomInfoPanels)
            if (room)
                areas.emplace_back(room->GetSceneObject());
        return areas;
    }

private:
    // Builds a new list on each call. The events are raw pointers that the list does not own, so a
    // pair must not be kept longer than the event it points to.
    std::vector<std::pair<Ref<UIActDifficultyButton>, Event<>*>> DifficultyButtons();
    void PopulateRoomInfoPanels(const std::vector<std::optional<UIBlitzRoomInfoPanelModel>>& models);

    Ref<Text> endDateCountdownText;
    Ref<SceneObject> difficultySelectionComponent;
    Ref<UIActDifficultyButton> easyDifficultyButton;
    Ref<UIActDifficultyButton> normalDifficultyButton;
    Ref<UIActDifficultyButton> hardDifficultyButton;
    Ref<UIActDifficultyButton> nightmareDifficultyButton;
    Ref<UIActDifficultyButton> apocalypseDifficultyButton;
    Ref<UIBlitzIntensityLevelPanel> intensityLevelPanel;
    Ref<GameButton> intensityLevelButton;
    Ref<SceneObject> intensityLevelLockIndicator;
    Ref<SceneObject> intensityLevelUnlockIndicator;
    Ref<SceneObject> intensityLevelActiveIndicator;
    std::vector<Ref<UIBlitzRoomInfoPanel>> roomInfoPanels;
    Ref<UIBlitzScoreInfoPanel> scoreInfoPanel;
    Ref<UIBlitzSeasonModifierInfoPanel> seasonModifierInfoPanel;
    Ref<Text> baseScoreText;
    Ref<Text> enemyLevelText;
    Ref<GameButton> enterButton;
    Ref<Text> enterButtonText;
    Ref<Text> enterButtonDisableText;
    Ref<SceneObject> enterButtonDisableIndicator;
    Ref<GameButton> backButton;
    Ref<GameButton> mainMenuButton;
};

} // namespace pellinor
