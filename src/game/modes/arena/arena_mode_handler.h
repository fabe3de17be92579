#pragma once

#include "game/backend/request_slot.h"
#include "game/combat/battle/handlers/arena_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"

namespace pellinor {

struct ArenaEndResponseModel;
struct ArenaStartResponseModel;
template <class T>
struct EventResponseModel;

/// The handler of a fight against another player's defence: it sets up the arena's stage, holds the chosen
/// opponent, and reports the start and the end of the fight.
class ArenaModeHandler : public BaseGameModeHandler, public IArenaOpponentSource {
public:
    GameModeEnum GameMode() const override { return GameModeEnum::Arena; }
    CurrencyId EntryCurrency() const override { return entryCurrency; }
    int EntryRequiredAmount() const override { return entryRequiredAmount; }
    /// The arena reports both sides.
    std::vector<GameplayFactionEnum> IgnoreBattleReportFactions() const override { return {}; }
    void Dispose() override;

    /// The act id is not used: every fight takes the arena's one stage.
    bool TrySetupSelectStageInfo(const std::string& actID) override;
    bool IsCurrencyEnough() const override;
    /// The opponent's characters fight with the progression that their defence carries.
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                          GameplayFactionEnum faction) const override;
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> arenaReport, BattleReportList battleReport) override;

    /// The opponent that the player picked, with its defence.
    void SetSelectedEnemySquadInfo(std::string code, std::string name, Shared<ArenaSquadModel> squad);
    Shared<ArenaSquadModel> SelectedEnemyArenaSquad() const override { return opponentSquad; }
    std::string OpponentCode() const override { return opponentCode; }
    [[nodiscard]] std::optional<std::string> TryGetOpponentName() const override;

private:
    void OnStartResponded(const EventResponseModel<ArenaStartResponseModel>& response);
    void OnEndResponded(const EventResponseModel<ArenaEndResponseModel>& response);

    CurrencyId entryCurrency = CurrencyId::StandardArenaTicket;
    int entryRequiredAmount = 0;
    std::string opponentCode;
    std::string opponentName;
    Shared<ArenaSquadModel> opponentSquad;
    Shared<SquadInfo> offenseSquad;
    RequestSlot arenaStartBackendRequest;
    RequestSlot arenaEndBackendRequest;
};

} // namespace pellinor
