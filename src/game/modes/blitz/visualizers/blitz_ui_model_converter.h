#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/enums/stage_enums.h"
#include "game/data/game_data_types.h"
#include "game/modes/blitz/widgets/ui_blitz_main_panel.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class GameDataManager;
class GameTestingController;
struct BlitzCampaignData;
struct BlitzStageData;
struct GameplayModifierData;
struct SquadInfo;

/// One fill of the blitz page's main face, as the blitz state sees the player and the season at that moment.
struct BlitzInfoModel {
    Shared<BlitzCampaignData> CampaignData;
    DifficultyEnum SelectedDifficulty;
    int Rank = 0;
    int DailyScore = 0;
    int TotalScore = 0;
    bool IsIntensityLevelLocked = false;
    std::optional<std::vector<std::string>> SelectedIntensityModifiers;
    bool IsSquadValid = false;
    std::array<Shared<SquadInfo>, 2> SquadInfos;
    int RecommendedLevel = 0;
    std::array<std::vector<ElementTypeEnum>, 2> RecommendedElements;
};

/// Every rule of what the blitz page shows: the difficulty buttons with their locks, the score panel, the season's
/// modifiers by group, the rooms with their enemies and squads, and the intensity options with their share.
class BlitzUIModelConverter {
public:
    static constexpr int FIRST_PAIR_BOND_INDEX = 0;
    static constexpr int SECOND_PAIR_BOND_INDEX = 2;
    static constexpr int MAX_BOND_IN_SQUAD = 2;
    static constexpr int FIRST_INDEX = 0;
    static constexpr int SECOND_INDEX = 1;
    static constexpr int MAX_ROOM_AMOUNT = 2;
    static constexpr int MAX_MODIFIER_PER_GROUP = 2;
    static constexpr float PERCENT_MULTIPLIER = 100.0f;
    static constexpr std::string_view NONE_TEXT = "-";
    static constexpr std::string_view INTENSITY_OPTION_TEXT_FORMAT = "<B>{0}:</B> {1}";
    static constexpr std::string_view INTENSITY_PERCENT_FORMAT = "{0}%";
    static constexpr std::string_view ELEMENT_ATLAS_NAME = UISpriteAtlasEnum::ElementAtlas->AtlasName;

    BlitzUIModelConverter(Ref<GameDataManager> gameDataManager, Ref<GameTestingController> gameTestingController);

    UIBlitzMainPanelModel ConvertDataToUIBlitzMainPanelModel(const BlitzInfoModel& infoModel) const;
    UIBlitzScoreInfoPanelModel ConvertDataToUIBlitzScoreInfoPanelModel(const std::string& campaignId, int rank,
                                                                       int dailyScore, int totalScore) const;
    std::vector<std::optional<UIBlitzRoomInfoPanelModel>> ConvertDataToUIBlitzRoomInfoPanelModels(
        const std::string& campaignId, DifficultyEnum selectedDifficulty,
        const std::array<Shared<SquadInfo>, 2>& squadInfos,
        const std::array<std::vector<ElementTypeEnum>, 2>& recommendedElements) const;
    std::optional<UIBlitzRoomInfoPanelModel>
    ConvertDataToUIBlitzRoomInfoPanelModel(const BlitzStageData* stageData, int enemyLevel, const SquadInfo* squadInfo,
                                           const std::vector<ElementTypeEnum>& recommendedElements) const;
    UIBlitzIntensityLevelPanelModel
    ConvertDataToUIBlitzIntensityLevelPanelModel(const std::vector<std::string>* campaignIntensityModifierIds,
                                                 const std::vector<std::string>* selectedIntensityModifierIds) const;
    std::vector<UIBlitzSeasonModifierSlotModel>
    ConvertDataToUIBlitzSeasonModifierSlotModels(const std::vector<std::string>& modifierIds) const;
    std::optional<UIActDifficultyButtonModel> ConvertDataToUIBlitzDifficultyButtonModel(DifficultyEnum difficulty,
                                                                                        bool isSelected) const;
    /// Halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38.
    static float RoundHalfToEven(float value);
    void Dispose();

private:
    std::vector<std::pair<ModifierGroupEnum, Rows<GameplayModifierData>>>
    GetSortedModifierDataByGroup(const std::vector<std::string>& modifierIds) const;
    /// The key of the element, role or character that the group names; empty when the data lacks it.
    std::string GetSeasonModifierParam(ModifierGroupEnum modifierGroup, const std::string* modifierActionId) const;
    std::optional<std::vector<std::optional<UICharacterSlotModel>>>
    GetCharacterSlotModels(const std::vector<std::string>* characterIds) const;
    std::vector<Shared<Sprite>>
    GetRecommendedElementSprites(const std::vector<ElementTypeEnum>& recommendedElements) const;
    std::optional<UIBlitzIntensityLevelOptionModel>
    ConvertDataToUIBlitzIntensityLevelOptionModel(const std::string& modifierId, bool isSelected) const;

    Ref<GameDataManager> gameDataManager;
    Ref<GameTestingController> gameTestingController;
};

} // namespace pellinor
