#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/backend/models/battle_report_models.h"
#include "game/backend/models/inbox_models.h"
#include "game/backend/models/squad_models.h"

namespace pellinor {

// Every recorded battle lies between a start request, which opens a session, and an end request with the outcome.

struct BaseGameplaySessionModel {
    void Describe(Fields& fields);

    std::string SessionId;
};

struct GameplayStartSessionModel : BaseGameplaySessionModel {
    void Describe(Fields& fields);

    DateTime StartedAt;
};

struct GameplayEndSessionModel : BaseGameplaySessionModel {
    void Describe(Fields& fields);

    DateTime EndedAt;
};

struct BaseGameplayStartResponseModel {
    void Describe(Fields& fields);

    /// The act, floor or room.
    std::string ActId;
    Shared<GameplayStartSessionModel> StartSession;
};

struct StartStoryResponseModel : BaseGameplayStartResponseModel {};

struct MissionStartResponseModel : BaseGameplayStartResponseModel {};

struct AnimaHarvestStartResponseModel : BaseGameplayStartResponseModel {};

struct TacticalDrillStartResponseModel : BaseGameplayStartResponseModel {};

/// The base of the end bodies of the modes that are played act by act.
struct StageResultModel {
    void Describe(Fields& fields);

    std::string ActID;
    std::string SessionId;
    StageResultEnum Result = StageResultEnum::WIN;
    Shared<SquadInfo> Squad;
    BattleReportList BattleReport;
};

/// An end body that also carries the player's stamina and the battle's summary, under a key of the mode's own.
struct ActResultModel : StageResultModel {
    ActResultModel(std::string actId, std::string sessionId, StageResultEnum result, Shared<StaminaModel> stamina,
                   Shared<SquadInfo> squad, Shared<GameplayReportModel> report, BattleReportList battleReport);

    Shared<StaminaModel> Stamina;
    Shared<GameplayReportModel> Report;

protected:
    void DescribeWithReport(Fields& fields, std::string_view reportKey);
};

struct MissionResultModel : ActResultModel {
    using ActResultModel::ActResultModel;
    void Describe(Fields& fields) { DescribeWithReport(fields, "MissionReport"); }
};

struct AnimaHarvestResultModel : ActResultModel {
    using ActResultModel::ActResultModel;
    void Describe(Fields& fields) { DescribeWithReport(fields, "HarvestReport"); }
};

struct TacticalDrillResultModel : ActResultModel {
    using ActResultModel::ActResultModel;
    void Describe(Fields& fields) { DescribeWithReport(fields, "TrainingReport"); }
};

struct StoryResultModel {
    void Describe(Fields& fields);

    std::string ActId;
    std::string SessionId;
    /// Empty for an act without a battle.
    Shared<GameplayReportModel> StoryReport;
    StageResultEnum StageResult = StageResultEnum::WIN;
};

/// The base of every end reply but the story's.
struct EndGameplayResponseModel {
    virtual ~EndGameplayResponseModel() = default;
    void Describe(Fields& fields);

    std::string ActID;
    StageResultEnum Result = StageResultEnum::WIN;
    GameProgressionTable GameProgressions;
    RewardList Rewards;
    InventoryTable InventoryItems;
    CurrencyAmounts Wallets;
    Shared<GameplayEndSessionModel> EndSession;
};

/// The end reply of a mode that costs stamina and grants experience.
struct StaminaActEndResponseModel : EndGameplayResponseModel {
    void Describe(Fields& fields);

    int XP = 0;
    Shared<StaminaModel> Stamina;
    CharacterModelList Characters;
    std::optional<BondTable> BondProgressions;
    Shared<PlayerLevelUpModel> PlayerLevelUpResult;
};

struct MissionEndResponseModel : StaminaActEndResponseModel {
    void Describe(Fields& fields);

    std::string ID;
};

struct AnimaHarvestEndResponseModel : StaminaActEndResponseModel {};

struct TacticalDrillEndResponseModel : EndGameplayResponseModel {
    void Describe(Fields& fields);

    DrillsTicketTable DrillsTicketsDict;
};

struct EndStoryResponseModel {
    void Describe(Fields& fields);

    GameProgressionTable GameProgression;
    InventoryTable InventoryItems;
    Shared<ClaimRewardModel> Reward;
    CurrencyAmounts Wallets;
};

/// Repeat clears of an act, without a battle.
struct SweepModel {
    void Describe(Fields& fields);

    std::string ActId;
    GameProgressionEnum GameProgression = GameProgressionEnum::Missions;
    Shared<SquadInfo> Squad;
    int SweepCount = 0;
};

struct SweepResponseModel {
    void Describe(Fields& fields);

    int XP = 0;
    Shared<StaminaModel> Stamina;
    GameProgressionTable GameProgressions;
    RewardList Rewards;
    InventoryTable InventoryItems;
    CharacterModelList Characters;
    Shared<PlayerLevelUpModel> PlayerLevelUpResult;
    CurrencyAmounts Wallets;
    DrillsTicketTable DrillsTicketsDict;
};

} // namespace pellinor
