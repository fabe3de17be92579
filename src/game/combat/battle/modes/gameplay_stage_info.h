#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/reward_models.h"
#include "game/data/records/act_data.h"
#include "game/data/records/reward_data.h"
#include "game/data/records/stage_data.h"

namespace pellinor {

struct PlayerLevelUpModel;

/// The goals of a stage, in display order.
struct BaseObjectiveData {
    BaseObjectiveData(std::string stageID, std::vector<Shared<ObjectiveInfo>> objectives)
        : StageID(std::move(stageID)), Objectives(std::move(objectives)) {}
    virtual ~BaseObjectiveData() = default;

    std::string StageID;
    std::vector<Shared<ObjectiveInfo>> Objectives;
};

/// Goals that are worth one star each.
struct BaseStarObjectiveData : BaseObjectiveData {
    using BaseObjectiveData::BaseObjectiveData;
};
struct MissionStageObjectiveData : BaseStarObjectiveData {
    using BaseStarObjectiveData::BaseStarObjectiveData;
};
struct AnimaHarvestObjectiveData : BaseStarObjectiveData {
    using BaseStarObjectiveData::BaseStarObjectiveData;
};
struct TacticalDrillObjectiveData : BaseStarObjectiveData {
    using BaseStarObjectiveData::BaseStarObjectiveData;
};

/// Everything that a battle needs to know of the stage that the player picked.
struct GameplayStageInfo {
    /// Start, midway and end, without those that are missing.
    std::vector<Shared<SubstageData>> SubstageChain() const;

    std::string ActID;
    std::string StageID;
    Shared<pellinor::StageData> StageData;
    Shared<SubstageData> StartSubStageData;
    std::vector<Shared<SubstageData>> MidwaySubstageDatas;
    Shared<SubstageData> EndSubStageData;
    Shared<BaseObjectiveData> ObjectiveData;
    Shared<pellinor::RewardData> RewardData;
    std::vector<std::string> GameplayModifierIds;
};

struct CharacterXPInfo {
    /// The slot in the squad.
    int Index = 0;
    std::string CharacterID;
    int CumulativeXP = 0;
};

struct BondXPInfo {
    /// The number of the pair.
    int Index = 0;
    float CumulativeXP = 0;
};

/// The experience before a battle, which the result screens count up from.
struct PregameInfo {
    int PlayerXP = 0;
    /// By the ids of the pair, in slot order.
    Map<std::pair<std::string, std::string>, BondXPInfo> BondXPInfos;
    std::vector<CharacterXPInfo> CharacterXPInfos;
    /// An empty id marks an empty slot.
    std::vector<std::string> SquadCharacterIds;
};

/// How the report of a stage's end went.
struct EndGameplayResultInfoModel {
    /// Whether the backend accepted the report.
    bool IsSuccess = false;
    StageResultEnum StageResult = StageResultEnum::Error;
    Shared<pellinor::PregameInfo> PregameInfo;
    RewardList StageRewards;
    Shared<PlayerLevelUpModel> PlayerLevelUpResult;
};

} // namespace pellinor
