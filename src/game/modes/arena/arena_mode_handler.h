#pragma once

#include "game/combat/battle/handlers/arena_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/modes/arena/arena_opponent_pool_manager.h"

namespace pellinor {

class ArenaManager;
class ArenaTicketManager;
class SquadManager;
struct ArenaEndResponseModel;
struct ArenaModel;
struct ArenaProfileModel;

/// The handler of a fight against another player's defence: it sets up the arena's one stage with the season's
/// modifiers, decides which ticket pays, fields the opponent's squad, uploads the offence squad before the start, and
/// reports the end with the squad's progression by the arena's own result rule.
class ArenaModeHandler : public BaseGameModeHandler, public IArenaOpponentSource {
public:
    GameModeEnum GameMode() const override { return GameModeEnum::Arena; }
    GameProgressionEnum GameProgression() const override { return GameProgressionEnum::Arena; }
    SquadTypeEnum SquadType() const override { return SquadTypeEnum::ArenaOffense; }
    CurrencyId EntryCurrency() const override { return entryCurrency; }
    int EntryRequiredAmount() const override { return entryRequiredAmount; }
    /// The arena reports both sides.
    std::vector<GameplayFactionEnum> IgnoreBattleReportFactions() const override { return {}; }
    void Init() override;
    /// The chosen opponent and the cached ranks stay.
    void Dispose() override;

    /// The act id is not used: every fight takes the arena's one stage.
    bool TrySetupSelectStageInfo(const std::string& actID) override;
    /// Standard tickets, or else prime ones.
    bool IsCurrencyEnough() const override;
    /// A forfeit loses, and a time-out wins only with strictly more health left.
    StageResultEnum GetStageResult(const StageResultData& stageResult) const override;
    Set<std::string> GetCharacterIdsInSelectedStage() const override;
    /// The opponent's characters fight with the progression that their defence carries.
    [[nodiscard]] std::optional<OverrideStatConfig>
    TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                          GameplayFactionEnum faction) const override;
    void StartSelectedStage(Shared<SquadInfo> activeSquad) override;
    /// Every fight that reaches its end is reported, a forfeit as a loss.
    void EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                          Shared<GameplayReportModel> arenaReport, BattleReportList battleReport) override;

    /// The opponent that the player picked. A bot's squad is filled from the game data.
    void SetSelectedEnemySquadInfo(SelectedOpponentModel selectedOpponent);
    void CacheCurrentRanks(int playerRank);
    int CurrentPlayerRank() const { return currentPlayerRank; }
    int CurrentOpponentRank() const { return currentOpponentRank; }
    const std::optional<SelectedOpponentModel>& SelectedEnemy() const { return selectedEnemy; }
    Shared<ArenaSquadModel> SelectedEnemyArenaSquad() const override {
        return selectedEnemy ? selectedEnemy->SquadModel : nullptr;
    }
    std::string OpponentCode() const override { return opponentCode; }
    [[nodiscard]] std::optional<std::string> TryGetOpponentName() const override;

private:
    void UpdateArenaBotSquadCharacters(ArenaSquadModel& squad) const;
    Shared<ArenaProfileModel> CreateOpponentProfileModel() const;
    void OnPresetUploaded(bool isSuccess);
    void OnArenaStartResponded(bool isSuccess, Shared<ArenaModel> arena, const std::string& session);
    void OnArenaEndResponded(bool isSuccess, Shared<ArenaEndResponseModel> reply);

    Ref<ArenaManager> arenaManager;
    Ref<ArenaTicketManager> arenaTicketManager;
    Ref<SquadManager> squadManager;
    CurrencyId entryCurrency = CurrencyId::StandardArenaTicket;
    int entryRequiredAmount = 0;
    int currentPlayerRank = 0;
    int currentOpponentRank = 0;
    std::string opponentCode;
    /// Held here, since the pool is cleared before the end is reported.
    std::optional<SelectedOpponentModel> selectedEnemy;
};

} // namespace pellinor
