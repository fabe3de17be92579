/*
 * Runs an arena fight from the choice of opponent to the reported end. SetSelectedEnemySquadInfo
 * and TrySetupSelectStageInfo must both have succeeded before StartSelectedStage, which uploads
 * the offence squad, builds the pregame info and only then asks ArenaManager to start. The start's
 * answer brings the session id that EndSelectedStage sends back with the result. Both answers
 * arrive through ArenaManager's events and are passed on through this handler's own. The opponent
 * code marks the fight as open: the end's answer clears it, while the chosen opponent itself
 * stays.
 */
#include "game/modes/arena/arena_mode_handler.h"

#include "game/app/game_controller.h"
#include "game/backend/models/arena_models.h"
#include "game/combat/battle/gameplay_configs.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/shared_context.h"
#include "game/modes/arena/arena_manager.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/squad_progression_snapshot.h"

namespace pellinor {

// The lookups below read the controller and game data inherited from the base class, so its Init
// runs first.
void ArenaModeHandler::Init() {
    BaseGameModeHandler::Init();
    squadManager = gameController ? gameController->GetSquadManager().Get() : nullptr;
    arenaManager = gameController ? gameController->GetArenaManager().Get() : nullptr;
    arenaTicketManager = SharedContext::Get<ArenaTicketManager>();
    // Read once here, so a later change of the configuration has no effect until the next Init.
    // Without a configuration the amount is 0.
    entryRequiredAmount = gameDataManager && gameDataManager->GetGameConfig()
                              ? gameDataManager->GetGameConfig()->ArenaTicketAmountRequired
                              : 0;
    if (!arenaManager)
        return;
    arenaManager->EventArenaStartCallback.Add(this, &ArenaModeHandler::OnArenaStartResponded);
    arenaManager->EventArenaEndCallback.Add(this, &ArenaModeHandler::OnArenaEndResponded);
}

// The listeners are removed while the manager pointer is still set; clearing it first would leave
// them registered. The base class is disposed last, after this class has let go of its own state.
void ArenaModeHandler::Dispose() {
    if (arenaManager) {
        arenaManager->EventArenaStartCallback.Remove(this);
        arenaManager->EventArenaEndCallback.Remove(this);
    }
    arenaManager = nullptr;
    arenaTicketManager = nullptr;
    squadManager = nullptr;
    entryCurrency = CurrencyId();
    entryRequiredAmount = 0;
    opponentCode.clear();
    BaseGameModeHandler::Dispose();
}

// The finished info is stored only in the last step, so a failed setup leaves the earlier
// selection as it was.
bool ArenaModeHandler::TrySetupSelectStageInfo(const std::string&) {
    if (!gameDataManager)
        return false;
    const std::string stageId = gameDataManager->GetDefaultArenaStageId();
    const Shared<ArenaStageData> stage = gameDataManager->TryGetArenaStageDataById(stageId);
    if (!stage) {
        Log().Error("GameDataManager doesn't contain StageData of stageId : {}", stageId);
        return false;
    }
    Shared<GameplayStageInfo> info = CreateStageInfo(stageId, stage);
    if (!info)
        return false;
    const auto holds = [this](ArenaTicketTypeEnum kind) {
        return arenaTicketManager && arenaTicketManager->HasEnoughTicket(kind, entryRequiredAmount);
    };
    // Prime tickets pay only when the standard ones fall short and the prime ones suffice. For a
    // price of 2, holding 1 standard and 3 prime picks prime; holding 2 and 3 picks standard.
    // Holding 1 and 1 also picks standard, since the kinds are not added together, and
    // IsCurrencyEnough then reports that the fight can't be paid for.
    entryCurrency = !holds(ArenaTicketTypeEnum::StandardArenaTicket) && holds(ArenaTicketTypeEnum::PrimeArenaTicket)
                        ? CurrencyId::PrimeArenaTicket
                        : CurrencyId::StandardArenaTicket;
    // The objective list and the rewards are empty objects, not null. What the fight earns comes
    // with the end's answer.
    info->ObjectiveData = MakeShared<BaseObjectiveData>(stageId, std::vector<Shared<ObjectiveInfo>>());
    info->RewardData = MakeShared<RewardData>();
    if (arenaManager)
        info->GameplayModifierIds = arenaManager->GetArenaModifierIds();
    selectedStageInfo = std::move(info);
    return true;
}

bool ArenaModeHandler::IsCurrencyEnough() const {
    return arenaTicketManager &&
           (arenaTicketManager->HasEnoughTicket(ArenaTicketTypeEnum::StandardArenaTicket, entryRequiredAmount) ||
            arenaTicketManager->HasEnoughTicket(ArenaTicketTypeEnum::PrimeArenaTicket, entryRequiredAmount));
}

// The order matters: a forfeit loses even if the clock has run out too, and a time-out is settled
// by health before the survivors are counted. At 40 percent each, a time-out is a loss; at 41
// against 40 it is a win.
StageResultEnum ArenaModeHandler::GetStageResult(const StageResultData& stageResult) const {
    if (stageResult.IsForfeit)
        return StageResultEnum::LOSE;
    if (stageResult.IsTimeOut)
        return stageResult.PlayerFactionTotalHPModel.RemainingHPPercent >
                       stageResult.EnemyFactionTotalHPModel.RemainingHPPercent
                   ? StageResultEnum::WIN
                   : StageResultEnum::LOSE;
    // Only the playable survivors are counted, so if both sides fall together the result is a
    // loss.
    return stageResult.PlayableCharacterAliveAmount == 0 ? StageResultEnum::LOSE : StageResultEnum::WIN;
}

// Needs the pregame info, which OnPresetUploaded sets up, so ask after the squad upload. The set
// merges a character who stands on both sides: A and B against B and C gives three ids. Empty
// slots are skipped.
Set<std::string> ArenaModeHandler::GetCharacterIdsInSelectedStage() const {
    const Shared<ArenaSquadModel> enemy = SelectedEnemyArenaSquad();
    if (!pregameInfo || !enemy) {
        Log().Error("Pregame info and selected enemy squad can't be null. Please recheck stage selection process.");
        return {};
    }
    Set<std::string> ids;
    for (const std::vector<std::string>* side : {&pregameInfo->SquadCharacterIds, &enemy->Characters})
        for (const std::string& id : *side)
            if (!id.empty())
                ids.insert(id);
    return ids;
}

std::optional<OverrideStatConfig>
ArenaModeHandler::TryGetCharacterOverrideStatByGameMode(const std::string& characterId, const SquadInfo* squadInfo,
                                                        GameplayFactionEnum faction) const {
    // The enemy branch takes its stats from the arena squad and ignores squadInfo. A missing
    // config is logged and returned as empty, without trying the base class, whose stats are for
    // the player's side.
    if (faction == GameplayFactionEnum::Enemy) {
        const Shared<ArenaSquadModel> enemy = SelectedEnemyArenaSquad();
        if (!enemy || !arenaManager) {
            Log().Error("TryGetArenaModeOverrideStatConfig: selectedStageInfo or enemy squad is null");
            return std::nullopt;
        }
        std::optional<OverrideStatConfig> config =
            arenaManager->TryGetArenaCharacterOverrideStat(characterId, enemy.Get());
        if (!config)
            Log().Error("TryGetArenaModeOverrideStatConfig: Missing OverrideStatConfig of character {}", characterId);
        return config;
    }
    // An unexpected faction is logged but still answered, with the stats of the player's side.
    if (faction != GameplayFactionEnum::Player)
        Log().Error("Unsupported faction type: {} return default override stat config", static_cast<int>(faction));
    return BaseGameModeHandler::TryGetCharacterOverrideStatByGameMode(characterId, squadInfo,
                                                                      GameplayFactionEnum::Player);
}

// The code is copied out before the model is moved from, since the parameter can't be relied on
// afterwards.
void ArenaModeHandler::SetSelectedEnemySquadInfo(SelectedOpponentModel selectedOpponent) {
    opponentCode = selectedOpponent.PlayerCode;
    selectedEnemy = std::move(selectedOpponent);
    const Shared<ArenaSquadModel> squad = selectedEnemy->SquadModel;
    if (!squad)
        return;
    // A bot's characters are filled in before the squad manager reads the squad. The fill changes
    // the shared squad object itself, so other holders of the same pointer see the new characters.
    if (squad->IsBot)
        UpdateArenaBotSquadCharacters(*squad);
    if (squadManager)
        squadManager->UpdateEnemySquadInternalDataForArenaMode(*squad);
}

// The bot comes from the current campaign, not from the opponent model. Both lookups finish before
// anything is cleared, so a missing campaign or bot leaves the squad untouched.
void ArenaModeHandler::UpdateArenaBotSquadCharacters(ArenaSquadModel& squad) const {
    const Shared<ArenaCampaignData> campaign = arenaManager ? arenaManager->GetCurrentArenaCampaign() : nullptr;
    if (!campaign || !gameDataManager)
        return;
    const Shared<ArenaBotData> bot = gameDataManager->TryGetArenaBot(campaign->BotId);
    if (!bot) {
        Log().Error("GameData doesn't contain bot data for bot id {}", campaign->BotId);
        return;
    }
    squad.Characters.clear();
    for (const std::string& id : bot->CustomCharacterIds) {
        // An empty or unknown id still takes up its place as an empty string, so the characters
        // after it keep their positions: a known id, an unknown one and a known one fill slots one
        // and three. The resize that follows also cuts a list that is longer than the team.
        const Shared<CustomPlayableCharacterData> custom =
            id.empty() ? nullptr : gameDataManager->TryGetCustomPlayableCharacterData(id);
        squad.Characters.push_back(custom ? custom->CharacterID : std::string());
    }
    // A squad stands in its four slots, as the battle sets it out: a bot of fewer cadets leaves the rest empty.
    squad.Characters.resize(GameplayConfigs::MaxPlayerCharacterInTeam);
    // The old pairings belonged to the characters just replaced. The default settings are
    // generated last, when the characters and pairings are final.
    squad.CharacterPairings.clear();
    squad.GenerateDefaultAutoMachinaSettings();
}

// Call this before the end is answered, because that answer clears the code used for the lookup.
// The pool's entry is preferred, and the stored pick stands in only while its code still matches.
void ArenaModeHandler::CacheCurrentRanks(int playerRank) {
    currentPlayerRank = playerRank;
    std::optional<SelectedOpponentModel> opponent =
        arenaManager && arenaManager->ArenaOpponentPoolManager()
            ? arenaManager->ArenaOpponentPoolManager()->TryGetSelectedOpponentModel(opponentCode)
            : std::nullopt;
    // The offer may have been dropped since the pick, as a season change drops it: the opponent picked is still the
    // one fought, and the rank of an earlier fight's opponent must not stand for theirs.
    if (!opponent && selectedEnemy && !opponentCode.empty() && selectedEnemy->PlayerCode == opponentCode)
        opponent = selectedEnemy;
    if (!opponent) {
        Log().Error("Fail to get opponent model with code <{}>.", opponentCode);
        return;
    }
    currentOpponentRank = opponent->Rank;
}

std::optional<std::string> ArenaModeHandler::TryGetOpponentName() const {
    // The chosen opponent outlives the fight, so the code is tested as well: once the end is
    // answered or the handler disposed, there is no name to give.
    if (!selectedEnemy || opponentCode.empty())
        return std::nullopt;
    return selectedEnemy->PlayerName;
}

// Only begins the start: the upload's result goes on to OnPresetUploaded, which sends the request.
// A refusal is answered at once with false, so the caller is not left waiting.
void ArenaModeHandler::StartSelectedStage(Shared<SquadInfo> activeSquad) {
    if (!selectedStageInfo || !SelectedEnemyArenaSquad() || !activeSquad || !squadManager || !arenaManager) {
        Log().Error("Please select stage and enemy squad before start stage.");
        EventStartStageCallback(false);
        return;
    }
    squadManager->UpdateSquadPreset(SquadTypeEnum::ArenaOffense, activeSquad->SquadIndex,
                                    Bind(this, &ArenaModeHandler::OnPresetUploaded));
}

void ArenaModeHandler::OnPresetUploaded(bool isSuccess) {
    // A disposed handler stays silent, as its pointers are already cleared.
    if (IsDisposed())
        return;
    // The squad service has shown its own error; the caller still waits for an answer.
    const Shared<SquadInfo> squad =
        isSuccess && squadManager ? squadManager->TryGetActiveSquadInfo(SquadTypeEnum::ArenaOffense) : nullptr;
    // The active squad is read again after the upload, and the fight starts with that one, not
    // with the object passed to StartSelectedStage. If there is none, the start fails as if the
    // upload had.
    if (!squad || !arenaManager) {
        EventStartStageCallback(false);
        return;
    }
    // The pregame info is set up before the request goes out, since the end's result and the
    // character id list both read it.
    SetupPregameInfo(*squad);
    ArenaStartModel start;
    start.OpponentCode = opponentCode;
    start.OffenseSquad = squad;
    start.DefenseSquad = SelectedEnemyArenaSquad();
    start.OpponentProfile = CreateOpponentProfileModel();
    // No answer is raised here on success; OnArenaStartResponded raises it when the reply comes.
    arenaManager->Start(std::move(start));
}

Shared<ArenaProfileModel> ArenaModeHandler::CreateOpponentProfileModel() const {
    const Shared<ArenaSquadModel> squad = SelectedEnemyArenaSquad();
    if (!squad) {
        Log().Error(
            "CreateOpponentProfileModel: Unable to create OpponentProfileModel, selected opponent/squad is null.");
        return nullptr;
    }
    // A squad exists only inside a chosen opponent, so the check above also makes it valid to read
    // selectedEnemy below.
    auto profile = MakeShared<ArenaProfileModel>();
    profile->Code = opponentCode;
    profile->Name = selectedEnemy->PlayerName;
    profile->XP = selectedEnemy->PlayerXP;
    profile->PrefixTitleId = selectedEnemy->PrefixTitleId;
    profile->SuffixTitleId = selectedEnemy->SuffixTitleId;
    profile->ProfileAvatarId = selectedEnemy->AvatarId;
    std::string* slots[] = {&profile->FirstCharacter, &profile->SecondCharacter, &profile->ThirdCharacter,
                            &profile->FourthCharacter};
    // Bounded by the four profile fields and by the squad's size: a squad of three fills the first
    // three and leaves the fourth at its default.
    for (int slot = 0; slot < 4 && slot < Count(squad->Characters); ++slot)
        *slots[slot] = squad->Characters[slot];
    return profile;
}

// The session id is stored before the event is raised, so a listener that goes straight on to the
// fight finds it in place. It is replaced on a failed start too.
void ArenaModeHandler::OnArenaStartResponded(bool isSuccess, Shared<ArenaModel>, const std::string& session) {
    UpdateSessionId(session);
    EventStartStageCallback(isSuccess);
}

void ArenaModeHandler::EndSelectedStage(const StageResultData& stageResult, Shared<SquadInfo> activeSquad,
                                        Shared<GameplayReportModel> arenaReport, BattleReportList battleReport) {
    if (!selectedStageInfo || !SelectedEnemyArenaSquad() || !arenaManager) {
        Log().Error("selectedStageInfo or enemy squad is null");
        // The result screen waits for an answer, so a missing selection ends as an error.
        RaiseUnreportedEnd(StageResultEnum::Error);
        return;
    }
    ArenaEndModel end;
    end.SessionId = sessionId;
    end.OpponentCode = opponentCode;
    end.DefenseSquad = SelectedEnemyArenaSquad();
    // The result is worked out here by the arena's own rule and sent along; the one shown to the
    // player is taken from the reply.
    end.Result = GetStageResult(stageResult);
    // The snapshot must come before the squad is moved into the model a few lines down, which
    // leaves activeSquad empty. Without a squad no progression is sent.
    if (activeSquad)
        end.Characters = SnapshotSquadProgressionAs<ArenaCharacterProgressionModel>(
            *activeSquad, userDataManager ? &userDataManager->UserData().GetPlayerCharacter() : nullptr);
    end.OffenseSquad = std::move(activeSquad);
    end.ArenaReport = std::move(arenaReport);
    end.BattleReport = std::move(battleReport);
    arenaManager->End(std::move(end));
}

void ArenaModeHandler::OnArenaEndResponded(bool isSuccess, Shared<ArenaEndResponseModel> reply) {
    // The session and the opponent code are cleared whether or not the end succeeded, and before
    // the event, so listeners already see the fight as closed.
    UpdateSessionId({});
    opponentCode.clear();
    EndGameplayResultInfoModel end;
    // Success needs both the flag and a reply. A true flag with a null reply becomes an Error
    // result without rewards, which also keeps the reads of the reply below from touching null.
    end.IsSuccess = isSuccess && reply;
    end.StageResult = end.IsSuccess ? reply->Result : StageResultEnum::Error;
    end.PregameInfo = pregameInfo;
    if (end.IsSuccess)
        end.StageRewards = reply->Rewards;
    EventEndStageCallback(end);
}

} // namespace pellinor
