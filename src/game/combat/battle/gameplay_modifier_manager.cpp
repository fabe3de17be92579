/*
 * Applies the selected stage's gameplay modifiers to the characters of a battle. Init turns the
 * stage's modifier ids into records whose action values are worked out in advance, and
 * DoAllGameplayModifierActions then starts one routine per modifier, which waits for its time if
 * it has one and runs its actions on both sides. The modifier map, the summed enemy level increase
 * and the list of routines are shared between these steps. Init has to come first; Dispose empties
 * it all.
 */
#include "game/combat/battle/gameplay_modifier_manager.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/game_formula.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/skill_action_value.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/stage_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

// The class name fills the {0}, so each line logged through this opens with
// "GameplayModifierManager| ".
constexpr Logger LOG("{0}| ", "GameplayModifierManager");

// Works the values out once at registration, so a routine only has to look them up. An id that
// fails is logged and gets no entry, and the routine will skip it. For the ids A, empty, A, B,
// with B unknown, the result holds A alone and two errors are logged here.
Map<std::string, Shared<SkillActionValue>> CreateSkillActionValueLookup(const std::vector<std::string>& actionIds) {
    Map<std::string, Shared<SkillActionValue>> lookup;
    for (const std::string& actionId : actionIds) {
        if (actionId.empty()) {
            LOG.Error("CreateSkillActionValueLookup: Action Id can't be null or empty.");
            continue;
        }
        if (lookup.contains(actionId))
            continue;
        if (Shared<SkillActionValue> value =
                SkillActionHelper::TryGetSkillActionValue(actionId, GameplayModifierManager::SKILL_ACTION_LEVEL, {},
                                                          GameplayModifierManager::SKILL_ACTION_EXTRA_VALUE))
            lookup[actionId] = std::move(value);
        else
            LOG.Error("CreateSkillActionValueLookup: Fail to get action value from action with Id {}", actionId);
    }
    return lookup;
}

/// The characters of `source` that are also in `characters`, in the order of `source`, each once.
CharacterList Intersect(const CharacterList& source, const CharacterList& characters) {
    CharacterList result;
    for (const Ref<BaseCharacterController>& character : source) {
        // The first search keeps characters found in both lists, the second drops repeats: a
        // source of A, B, A against C, A gives just A. Both searches are linear, which suits lists
        // of battle size.
        if (character && std::ranges::find(characters, character) != characters.end() &&
            std::ranges::find(result, character) == result.end())
            result.push_back(character);
    }
    return result;
}

} // namespace

void GameplayModifierManager::Init() {
    uid = Guid::NewGuid();
    gameplayController = SharedContext::Get<GameplayController>();
    // Emptying everything first lets Init run again. If the total were kept while the map was
    // cleared, a stage worth 5 levels would count as 10 after the second call.
    gameplayModifiers.clear();
    totalEnemyLevelIncremental = 0;
    doGameplayModifierActionsRoutines.clear();
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const Ref<BaseGameModeHandler> handler =
        game && game->GetGameModeManager() ? game->GetGameModeManager()->GameModeHandler() : nullptr;
    // Without a game, a mode handler or a selected stage, no modifier is registered and nothing is
    // logged; later calls to apply modifiers then start no routine.
    if (handler && handler->SelectedStageInfo())
        RegisterGameplayModifiers(handler->SelectedStageInfo()->GameplayModifierIds);
}

// The modifiers, their total and the uid stay, so a retry needs no new Init, only another call to
// DoAllGameplayModifierActions.
void GameplayModifierManager::Restart() {
    // Actions still waiting for their time would apply twice after the retry.
    doGameplayModifierActionsRoutines.clear();
}

void GameplayModifierManager::Dispose() {
    UnregisterAllGameplayModifiers();
    // A waiting routine's condition captures this manager, so none may be left running once it is
    // gone.
    doGameplayModifierActionsRoutines.clear();
    gameplayController = nullptr;
    uid = Guid::Empty();
}

void GameplayModifierManager::RegisterGameplayModifiers(const std::vector<std::string>& gameplayModifierIds) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    for (const std::string& id : gameplayModifierIds) {
        // Without a GameDataManager every id ends up here as not found and is logged.
        const Shared<GameplayModifierData> data = gameData ? gameData->TryGetGameplayModifierData(id) : nullptr;
        if (!data) {
            LOG.Error("RegisterGameplayModifiers: Fail to find gameplay modifier data with Id {}", id);
            continue;
        }
        auto modifier = MakeShared<GameplayModifier>();
        modifier->GameplayModifierId = data->Id;
        modifier->EnemyLevelIncremental = data->EnemyLevelIncremental;
        modifier->ScoreMultiplier = data->ScoreMultiplier;
        modifier->ActionIds = data->ActionIds;
        modifier->SkillActionValueLookup = CreateSkillActionValueLookup(data->ActionIds);
        modifier->ActivationTime = data->ActivationTime;
        // The total grows only when the map takes the modifier, so a repeated id is logged and
        // counted once: increases of 3 and 5, with the second id listed twice, give 8.
        if (gameplayModifiers.TryAdd(modifier->GameplayModifierId, modifier))
            totalEnemyLevelIncremental += modifier->EnemyLevelIncremental;
        else
            LOG.Error("RegisterGameplayModifiers: Fail to register gameplay modifier with Id {}", id);
    }
}

void GameplayModifierManager::UnregisterAllGameplayModifiers() {
    gameplayModifiers.clear();
    // The total is the sum over the map's entries, so the two are always reset together.
    totalEnemyLevelIncremental = 0;
}

// Only characters in the given list are affected, each on its own side. With players P1 and P2 and
// enemies E1 and E2, the list E2, P1 gives P1 as ally and E2 as opponent. Each call adds new
// routines and leaves earlier ones running.
void GameplayModifierManager::DoAllGameplayModifierActions(const CharacterList& characters) {
    const auto toRoster = [](const CharacterList& list) {
        Roster roster;
        // Intersect has already dropped empty entries, so each character can be dereferenced.
        // Keying by unique id lets the routine notice later that an object has changed hands.
        for (const Ref<BaseCharacterController>& character : list)
            roster.TryAdd(character->GetUId(), character);
        return roster;
    };
    const Roster allies = toRoster(Intersect(GetAllies(), characters));
    const Roster opponents = toRoster(Intersect(GetOpponents(), characters));
    for (const Shared<GameplayModifier>& modifier : gameplayModifiers.Values()) {
        if (!modifier)
            continue;
        // The routine is started on the element stored in the list, which keeps it alive while it
        // waits. Finished ones stay there until Init, Restart or Dispose clears the list.
        doGameplayModifierActionsRoutines.emplace_back().Restart(
            DoGameplayModifierActionRoutine(modifier, allies, opponents));
    }
}

// For modifiers, allies are the player's characters and opponents the enemies. Both getters return
// copies, empty without a controller.
CharacterList GameplayModifierManager::GetAllies() const {
    return gameplayController ? gameplayController->PlayerCharacters() : CharacterList();
}

CharacterList GameplayModifierManager::GetOpponents() const {
    return gameplayController ? gameplayController->EnemyCharacters() : CharacterList();
}

// The parameters are taken by value because the coroutine can outlive its caller: references to
// the caller's local rosters would dangle after the first wait.
Routine GameplayModifierManager::DoGameplayModifierActionRoutine(Shared<GameplayModifier> modifier, Roster allies,
                                                                 Roster opponents) {
    // A modifier without a time goes straight on. With a time of 30 it waits until the game time
    // is at least 30, and the condition already holds if the clock stands at 42. Without a
    // controller it never holds.
    if (modifier->ActivationTime) {
        const float activationTime = *modifier->ActivationTime;
        co_await WaitUntil([this, activationTime] {
            return gameplayController && gameplayController->GetGameTime() >= activationTime;
        });
    }
    // A character that the pool has since made someone else is no longer the one this modifier was for.
    const auto present = [](const Roster& roster) {
        CharacterList list;
        for (const auto& [characterUId, character] : roster) {
            if (character && character->GetUId() == characterUId)
                list.push_back(character);
        }
        return list;
    };
    // Filtered after the wait, since characters can be replaced during it, and only once, so all
    // actions of this modifier get the same two lists.
    const CharacterList allyList = present(allies);
    const CharacterList opponentList = present(opponents);
    // A modifier has no chosen target and no earlier action to inherit targets from, so both lists
    // are empty and characters come only from the ally and opponent lists.
    const CharacterList baseActionTargets;
    const CharacterList inheritedTargets;
    for (const std::string& actionId : modifier->ActionIds) {
        const Shared<SkillActionValue>* value = modifier->SkillActionValueLookup.TryGet(actionId);
        if (!value) {
            LOG.Error(
                "DoGameplayModifierActionRoutine: Fail to find skill action value of action Id {} of modifier Id {}",
                actionId, modifier->GameplayModifierId);
            continue;
        }
        const std::optional<ActionResultList> results = SkillActionHelper::DoSkillActionByActionId(
            this, modifier->GameplayModifierId, actionId, *value, baseActionTargets, inheritedTargets, allyList,
            opponentList, AdditionalFormulaParams(), 0, std::nullopt, nullptr, true);
        // An action without results is passed over silently, while a failed result is logged with
        // its target. Neither stops the actions that follow.
        if (!results)
            continue;
        for (const Shared<SkillActionResultModel>& result : *results) {
            if (result && !result->IsSuccess())
                LOG.Error("DoAction: Fail to do action with Id {} on target {}", actionId,
                          result->Target ? result->Target->GetName() : std::string("none"));
        }
    }
}

} // namespace pellinor
