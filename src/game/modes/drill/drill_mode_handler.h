#pragma once

#include "game/backend/request_slot.h"
#include "game/modes/act_mode_handler.h"

namespace pellinor {

class DrillsTicketManager;
struct TacticalDrillActData;
struct TacticalDrillEndResponseModel;
struct TacticalDrillStartResponseModel;

/// The handler of the two ticket modes, the tactical drill and the gauntlet: it turns an act into the selected stage,
/// checks the act's drill tickets, and starts and ends the battle with the backend. The tactical drill also asks
/// that the act before has been cleared.
class DrillModeHandler : public ActModeHandler {
public:
    explicit DrillModeHandler(GameModeEnum gameMode);

    GameModeEnum GameMode() const override { return gameMode; }
    GameProgressionEnum GameProgression() const override { return GameProgressionEnum::Training; }
    SquadTypeEnum SquadType() const override { return SquadTypeEnum::Main; }
    CurrencyId EntryCurrency() const override { return entryCurrency; }
    int EntryRequiredAmount() const override { return entryTicketRequiredAmount; }
    void Init() override;
    void Dispose() override;

    /// The entry cost follows the act only once its stage is set up.
    bool TrySetupSelectStageInfo(const std::string& actID) override;
    [[nodiscard]] std::optional<NextAct> TryGetNextActData() const override;
    bool IsCurrencyEnough() const override;
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    /// A forfeit is not reported to the backend.
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> tacticalDrillReport, BattleReportList battleReport) override;

private:
    Shared<GameplayStageInfo> BuildStageInfo(TacticalDrillActData& act) const;
    void OnTacticalDrillStartRespond(const EventResponseModel<TacticalDrillStartResponseModel>& response);
    void OnTacticalDrillEndResponed(const EventResponseModel<TacticalDrillEndResponseModel>& response);

    GameModeEnum gameMode;
    Ref<DrillsTicketManager> drillsTicketManager;
    DrillsTicketTypeEnum entryTicketType;
    CurrencyId entryCurrency;
    int entryTicketRequiredAmount = 0;
    RequestSlot tacticalDrillStartBackendRequest;
    RequestSlot tacticalDrillEndBackendRequest;
};

} // namespace pellinor
