#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/game_data_types.h"
#include "game/operation/widgets/ui_generic_act_reward_slot.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"
#include "game/operation/widgets/ui_operation_character_info_models.h"

namespace pellinor {

class PlayerGameProgression;
struct AssetDataModel;
struct EnemyWaveData;
struct RewardItemData;

/// One enemy to show on a card: its id and the elements it is weak to and resists. The elements are kept without
/// "None" and in the elements' sort order, so that two records of the same enemy compare equal.
class CharacterCardModelParam {
public:
    CharacterCardModelParam(std::string characterId, const std::vector<ElementTypeEnum>* weaknessElements,
                            const std::vector<ElementTypeEnum>* resistanceElements);

    bool Equals(const CharacterCardModelParam* other) const;

    const std::string& CharacterId() const { return characterId; }
    const std::vector<ElementTypeEnum>& WeaknessElements() const { return weaknessElements; }
    const std::vector<ElementTypeEnum>& ResistanceElements() const { return resistanceElements; }

private:
    static std::vector<ElementTypeEnum> FormatElementTypes(const std::vector<ElementTypeEnum>* elements);
    static void LogError(std::string_view message);

    std::string characterId;
    std::vector<ElementTypeEnum> weaknessElements;
    std::vector<ElementTypeEnum> resistanceElements;
};

/// Turns game data and the player's progression into the models of the operation screens: act nodes, act reward
/// slots, element icons, reward infos, and the cards of the enemies that wait in a stage.
class ConvertToUIOperationHelper {
public:
    static constexpr int FIRST_CLEAR_OBJECTIVE_COUNT = 1;

    template <class Act>
    static std::vector<UIGenericActNodeModel>
    ConvertToGenericActNodeModelList(GameProgressionEnum gameMode, const Rows<Act>& actDataList,
                                     const GameplayModeActData& currentActData,
                                     const PlayerGameProgression& playerProgression, bool isForceUnlock) {
        return ConvertToGenericActNodeModelList(
            gameMode, std::vector<Shared<GameplayModeActData>>(actDataList.begin(), actDataList.end()), currentActData,
            playerProgression, isForceUnlock);
    }
    static std::vector<UIGenericActNodeModel> ConvertToGenericActNodeModelList(
        GameProgressionEnum gameMode, const std::vector<Shared<GameplayModeActData>>& actDataList,
        const GameplayModeActData& currentActData, const PlayerGameProgression& playerProgression, bool isForceUnlock);
    /// Whether the act's game condition group (keyed by the act's id) is there and not passed, such as a team level
    /// not yet reached. The mode handlers refuse such an act, so its node is shown locked too.
    static bool IsActWaitingForConditions(const GameplayModeActData& act);
    static UIGenericActRewardSlotModel ConvertToActRewardSlotModel(const RewardItemData& data,
                                                                   const Shared<AssetDataModel>& assetData,
                                                                   bool isShowFirstTime, bool isShowThreeStars);
    static std::vector<UIRecommendElementsWithIconModel>
    ConvertToRecommendElementsWithIconModel(const std::vector<ElementTypeEnum>* recommendElementData);
    static UIRewardItemInfoModel ConvertToUIRewardItemInfoModel(const RewardItemData& data);
    /// Nothing when the mode or the stage list is missing.
    static std::optional<UIOperationCharacterInfoCardPanelModel>
    ConvertToUIOperationCharacterInfoCardPanelModel(GameModeEnum gameModeEnum,
                                                    const std::vector<std::string>* stageIds);
    static UIOperationCharacterInfoCardGroupModel
    ConvertToUIOperationCharacterInfoCardGroupModel(GameModeEnum gameModeEnum, const std::string& stageId,
                                                    bool ignoreGroupName);
    static std::vector<CharacterCardModelParam> ConvertToCharacterCardModelParams(const EnemyWaveData* waveData);
    static std::vector<UIOperationCharacterInfoCardModel>
    ConvertToUIOperationCharacterInfoCardModels(const std::vector<CharacterCardModelParam>* characterCardParams);
    /// Nothing when the list has no entry there or the entry names no pairing.
    static std::optional<std::vector<ElementTypeEnum>>
    GetElementTypes(int index, const std::vector<std::string>* elementPairingInfoArray);
    static bool IsContain(const std::vector<CharacterCardModelParam>& characterCardParams,
                          const CharacterCardModelParam& characterCardParam);
    static std::optional<UICharacterInfoCardTagModel> ConvertToUICharacterInfoCardTagModel(CharacterTypeEnum type);
    /// An atlas and sprite pair per enemy; nothing for an empty list.
    static std::optional<std::vector<std::pair<std::string, std::string>>>
    GetEnemyPortraitInfos(const std::vector<std::string>* enemyIds);
    /// The first-clear slots, then the three-star slots, then the main slots.
    static std::vector<UIGenericActRewardSlotModel>
    CreateRewardModelList(ResourceModeActData& currentActData, GameProgressionEnum progression,
                          const PlayerGameProgression& playerProgression);

private:
    static void LogError(std::string_view message);
};

} // namespace pellinor
