/*
 * Declares the converter from stage or story data to objective models. Callers use the panel
 * method for the whole panel or the info method for the lines alone, and must do so before Dispose
 * drops the data manager.
 */
#pragma once

#include "game/combat/presentation/widgets/ui_objective_info.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

// Forward declarations are enough here, as these types are only named through references and a
// Ref.
class GameDataManager;
struct GameplayReportModel;
struct GameplayStageInfo;

/// Turns a stage's objectives, or a story act's goal, into the lines that the pre-combat and result screens show.
class GameplayObjectiveModelConverter : public Object {
public:
    static constexpr std::string_view STORY_TITLE_KEY = LocalizationKeys::Gameplay::Objective::STORY_TITLE;
    static constexpr std::string_view MISSION_TITLE_KEY = LocalizationKeys::Gameplay::Objective::MISSION_TITLE;

    GameplayObjectiveModelConverter();

    // The report and the completion flag count only for the stage modes; a story act's line does
    // not depend on them.
    UIObjectivePanelModel CreateUIObjectivePanelModel(GameModeEnum currentGameMode,
                                                      const GameplayStageInfo& selectedStageInfo,
                                                      const GameplayReportModel& report, bool isStageCompleted) const;
    /// None for the modes that show no objectives (blitz, arena, tower).
    std::optional<UIObjectiveInfoModel> CreateUIObjectiveInfoModel(GameModeEnum currentGameMode,
                                                                   const GameplayStageInfo& selectedStageInfo,
                                                                   const GameplayReportModel& report,
                                                                   bool isStageCompleted) const;
    // Later calls still return, but without objective info, since both private builders test the
    // manager first.
    void Dispose() { gameDataManager = nullptr; }

private:
    std::optional<UIObjectiveInfoModel> CreateUIObjectiveInfoModelFromStageInfo(const GameplayStageInfo& stageInfo,
                                                                                const GameplayReportModel& report,
                                                                                bool isStageCompleted) const;
    std::optional<UIObjectiveInfoModel> CreateUIObjectiveInfoModelFromStory(const GameplayStageInfo& stageInfo) const;

    Ref<GameDataManager> gameDataManager;
};

} // namespace pellinor
