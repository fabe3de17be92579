/*
 * Maps the start replies, end requests, end replies and sweeps of the game modes to their wire
 * keys. Derived models call their base's Describe first and then add their own fields, so a reply
 * is built up in layers. The session id from a start reply's StartSession has its counterpart in
 * the SessionId of the end requests.
 */
#include "game/backend/models/gameplay_models.h"

namespace pellinor {

void BaseGameplaySessionModel::Describe(Fields& fields) {
    fields("SessionId", SessionId);
}

void GameplayStartSessionModel::Describe(Fields& fields) {
    BaseGameplaySessionModel::Describe(fields);
    fields("StartedAt", StartedAt);
}

void GameplayEndSessionModel::Describe(Fields& fields) {
    BaseGameplaySessionModel::Describe(fields);
    fields("EndedAt", EndedAt);
}

void BaseGameplayStartResponseModel::Describe(Fields& fields) {
    fields("ActId", ActId);
    fields("StartSession", StartSession);
}

void StageResultModel::Describe(Fields& fields) {
    // The key is "ActID" here but "ActId" in the story request and in the start and end replies;
    // the member names do not always match the keys.
    fields("ActID", ActID);
    fields("SessionId", SessionId);
    fields("Squad", Squad);
    fields("Result", Result);
    fields("BattleReport", BattleReport);
}

// The parameters put stamina before squad, but the braces must follow the member order of
// StageResultModel: act, session, result, squad, battle report.
ActResultModel::ActResultModel(std::string actId, std::string sessionId, StageResultEnum result,
                               Shared<StaminaModel> stamina, Shared<SquadInfo> squad,
                               Shared<GameplayReportModel> report, BattleReportList battleReport)
    : StageResultModel{std::move(actId), std::move(sessionId), result, std::move(squad), std::move(battleReport)},
      Stamina(std::move(stamina)), Report(std::move(report)) {}

// The derived modes differ only in reportKey: a mission passes "MissionReport", a harvest
// "HarvestReport" and a drill "TrainingReport", and the same Report member goes under that key.
void ActResultModel::DescribeWithReport(Fields& fields, std::string_view reportKey) {
    StageResultModel::Describe(fields);
    fields("Stamina", Stamina);
    fields(reportKey, Report);
}

void StoryResultModel::Describe(Fields& fields) {
    fields("ActId", ActId);
    fields("SessionId", SessionId);
    fields("StoryReport", StoryReport);
    fields("StageResult", StageResult);
}

// The destructor is virtual but Describe is not, so a call through a reference to this base
// handles these fields alone. Call it on the concrete reply type.
void EndGameplayResponseModel::Describe(Fields& fields) {
    fields("ActId", ActID);
    fields("Result", Result);
    fields("GameProgressions", GameProgressions);
    fields("Rewards", Rewards);
    fields("InventoryItems", InventoryItems);
    ModelConverter::Describe(fields, "Wallet", Wallets);
    fields("EndSession", EndSession);
}

void StaminaActEndResponseModel::Describe(Fields& fields) {
    EndGameplayResponseModel::Describe(fields);
    fields("XP", XP);
    fields("Stamina", Stamina);
    fields("Characters", Characters);
    fields("Bonds", BondProgressions);
    fields("PlayerLevelUpResult", PlayerLevelUpResult);
}

void MissionEndResponseModel::Describe(Fields& fields) {
    StaminaActEndResponseModel::Describe(fields);
    fields("Id", ID);
}

void TacticalDrillEndResponseModel::Describe(Fields& fields) {
    // Builds on the general end reply, not the stamina one, so a drill's reply has tickets but no
    // XP, stamina or characters.
    EndGameplayResponseModel::Describe(fields);
    ModelConverter::Describe(fields, "DrillsTickets", DrillsTicketsDict);
}

void EndStoryResponseModel::Describe(Fields& fields) {
    // The key is plural because the value is a table, although the member's name is singular.
    fields("GameProgressions", GameProgression);
    fields("InventoryItems", InventoryItems);
    fields("Reward", Reward);
    ModelConverter::Describe(fields, "Wallet", Wallets);
}

void SweepModel::Describe(Fields& fields) {
    fields("ActId", ActId);
    fields("GameProgression", GameProgression);
    fields("Squad", Squad);
    fields("SweepCount", SweepCount);
}

// Shares no base with the end replies, so a key changed there has to be changed here separately.
void SweepResponseModel::Describe(Fields& fields) {
    fields("XP", XP);
    fields("Stamina", Stamina);
    fields("GameProgressions", GameProgressions);
    fields("Rewards", Rewards);
    fields("InventoryItems", InventoryItems);
    fields("Characters", Characters);
    fields("PlayerLevelUpResult", PlayerLevelUpResult);
    ModelConverter::Describe(fields, "Wallet", Wallets);
    ModelConverter::Describe(fields, "DrillsTickets", DrillsTicketsDict);
}

} // namespace pellinor
