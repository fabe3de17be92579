// One side's machina points, its machina skills and their automatic use.

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/character_model_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/input/machina_skill_input_handler.h"
#include "game/combat/presentation/input/skill_input_controller.h"
#include "game/combat/presentation/input/ui_machina_skill_panel.h"
#include "game/combat/skills/handlers/machina_auto_handler.h"
#include "game/combat/skills/handlers/machina_point_handler.h"
#include "game/combat/skills/handlers/machina_skill_handler.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/states/enemy_encounter_handler.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "MachinaSkillHandler");
constexpr Logger AUTO_LOG("{0}| ", "MachinaAutoHandler");
// Lines that name their class and method themselves, as "[MachinaSkillHandler.Method] ...".
constexpr Logger QUALIFIED_LOG;

/// The machina skill that the game data has for this character at its quality.
Shared<MachinaSkillData> MachinaDataOf(const PlayerCharacterController& character) {
    // A character without an id, or a missing data manager, gives null just like an id with no
    // record, so callers need one null test and treat all of these as "no machina skill".
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const std::string id = character.GetGameDataID();
    if (!gameData || id.empty())
        return nullptr;
    // A character whose stats are not set up passes an empty quality, not a made-up number, and
    // leaves the choice to the helper.
    const std::optional<int> quality = character.StatsController() && character.StatsController()->StatsModel()
                                           ? std::optional<int>(character.StatsController()->Quality())
                                           : std::nullopt;
    return gameData->TryGetMachinaSkillDataByCharacterId(
        id, CharacterHelper::GetSkillQuality(id, CharacterSkillTypeEnum::Machina, quality));
}

/// Free to use a machina skill now.
bool CanUseMachinaSkill(const BaseCharacterController& character) {
    // Asks about the character alone. Points and the skill's own readiness are left to the caller,
    // as `OnMachinaSkillUsed` does with `HasEnoughMachinaPoint`.
    return !character.IsDead() && character.IsActionable() && character.IsSkillable(CharacterSkillTypeEnum::Machina);
}

} // namespace

// ---- points

void MachinaPointHandler::Init(BaseSkillHandler* flashSkillHandler, BaseSkillHandler* crossSkillHandler,
                               GameplayFactionEnum side) {
    // Dropped first, because a second `Init` would otherwise leave two subscriptions to the same
    // handler and give the points twice for one skill.
    subscriptions.Clear();
    faction = side;
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<GameConfig> config = gameData ? gameData->GetGameConfig() : nullptr;
    // Without a config every amount is 0. Current and maximum are then equal, so `AddMachinaPoint`
    // returns at once and no points ever build up.
    maxMachinaPoint = config ? config->MaxMachinaPoint : 0;
    // The starting amount is held within the maximum: with a maximum of 10, an initial 12 becomes
    // 10 and an initial -1 becomes 0.
    currentMachinaPoint = config ? std::clamp(config->InitialMachinaPoint, 0, maxMachinaPoint) : 0;
    machinaPointFromFlashSkill = config ? config->MachinaPointFromFlashSkill : 0;
    machinaPointFromCrossSkill = config ? config->MachinaPointFromCrossSkill : 0;
    // Tells existing listeners the starting amount. One that subscribes later, as
    // `MachinaAutoHandler` does in its own `Init`, hears nothing until the next change.
    EventMachinaPointUpdated(currentMachinaPoint);
    if (flashSkillHandler)
        subscriptions.Add(flashSkillHandler->EventSkillPrestart, this, &MachinaPointHandler::OnFlashSkillPrestart);
    if (crossSkillHandler)
        subscriptions.Add(crossSkillHandler->EventSkillPrestart, this, &MachinaPointHandler::OnCrossSkillPrestart);
}

// Unlike `Init`, this resets the amounts without raising the event, so a display is not told of
// the drop to 0.
void MachinaPointHandler::Dispose() {
    subscriptions.Clear();
    maxMachinaPoint = 0;
    currentMachinaPoint = 0;
    machinaPointFromFlashSkill = 0;
    machinaPointFromCrossSkill = 0;
}

void MachinaPointHandler::AddMachinaPoint(int addAmount) {
    // At the maximum nothing is announced either. This matters because each announcement makes the
    // automatic use start its search again.
    if (currentMachinaPoint == maxMachinaPoint)
        return;
    // What goes beyond the maximum is lost: 8 points plus 5 with a maximum of 10 gives 10, and the
    // remaining 3 are not kept for later.
    currentMachinaPoint = std::clamp(currentMachinaPoint + addAmount, 0, maxMachinaPoint);
    EventMachinaPointUpdated(currentMachinaPoint);
}

// All or nothing: a refusal leaves the points as they were and raises no event, so the caller has
// to look at the answer before it treats the skill as paid for.
bool MachinaPointHandler::TryDeductMachinaPoint(int deductAmount) {
    if (!CanDeduct(deductAmount))
        return false;
    currentMachinaPoint -= deductAmount;
    EventMachinaPointUpdated(currentMachinaPoint);
    return true;
}

// Points come just before the skill is triggered, whether or not it then succeeds.
void MachinaPointHandler::OnFlashSkillPrestart(ISkillUser* skillUser) {
    // The event may come from a user of either side, and this handler counts for one side, so the
    // other side's skills must not add to it.
    if (skillUser && skillUser->GetGameplayFaction() == faction)
        AddMachinaPoint(machinaPointFromFlashSkill);
}

void MachinaPointHandler::OnCrossSkillPrestart(ISkillUser* skillUser) {
    if (skillUser && skillUser->GetGameplayFaction() == faction)
        AddMachinaPoint(machinaPointFromCrossSkill);
}

// ---- skills

void MachinaSkillHandler::Init(const CharacterList& characters, GameplayController* battle,
                               MachinaPointHandler* pointHandler, const AutoMachinaSettings& autoMachinaSettings) {
    // Must be cleared before the lookup is built below, since `PrepareSkillIdLookup` would
    // otherwise add an entry for the extra skill user of the previous battle.
    extraMachinaSkillModel.reset();
    triggeredSkillActionResult.reset();
    machinaPointHandler = pointHandler;
    InitAutoMachinaSettingsBySkillId(characters, autoMachinaSettings);
    PrepareSkillIdLookup(characters);
    // From here on `SetExtraMachinaSkill` is accepted. An extra skill therefore has to be set
    // after `Init`, and set again after each further `Init`.
    isSkillIdLookupReady = true;
    BaseSkillHandler::Init(characters, battle);
}

void MachinaSkillHandler::Dispose() {
    BaseSkillHandler::Dispose();
    skillIdLookup.clear();
    isSkillIdLookupReady = false;
    triggeredSkillActionResult.reset();
    extraMachinaSkillModel.reset();
    machinaPointHandler = nullptr;
    autoMachinaSettingsBySkillId.clear();
}

void MachinaSkillHandler::PrepareSkillIdLookup(const CharacterList& characters) {
    skillIdLookup.clear();
    for (const Ref<BaseCharacterController>& character : characters) {
        const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
        // A locked machina skill has no controller, and so no entry.
        if (!player || !player->GetMachinaSkillController() || !player->GetMachinaSkillController()->GetSkillData())
            continue;
        // Keyed by the user and not by the skill, so two characters with the same machina skill
        // both keep an entry.
        skillIdLookup[player->GetUId()] = player->GetMachinaSkillController()->GetSkillData()->Id;
    }
    // A rebuild starts from an empty lookup, so the extra skill's entry has to be put back here;
    // its user need not be in `characters`.
    if (extraMachinaSkillModel && extraMachinaSkillModel->SkillUser)
        skillIdLookup[extraMachinaSkillModel->SkillUser->GetUId()] = extraMachinaSkillModel->MachinaSkillId;
}

void MachinaSkillHandler::InitAutoMachinaSettingsBySkillId(const CharacterList& characters,
                                                           const AutoMachinaSettings& settingsByCharacterId) {
    // One slot for each setting, in the same order, because the order is the priority. Slots that
    // can't be resolved stay blank and are passed over later: settings for A, an empty id and B
    // become A's skill, a blank and B's skill.
    autoMachinaSettingsBySkillId.assign(settingsByCharacterId.size(), {std::string(), false});
    for (size_t i = 0; i < settingsByCharacterId.size(); ++i) {
        const auto& [characterId, isAuto] = settingsByCharacterId[i];
        if (characterId.empty())
            continue;
        // Settings name characters by their game data id, while the battle knows them by UId. If
        // two characters share the id, the first in the list is taken.
        const Ref<BaseCharacterController> found =
            FirstOrDefault(characters, [&characterId](const Ref<BaseCharacterController>& character) {
                return character && character->GetGameDataID() == characterId;
            });
        if (!found) {
            QUALIFIED_LOG.Error("[MachinaSkillHandler.Init] Character with id:<{}> not found in characters list",
                                characterId);
            continue;
        }
        // An enemy that is no playable character has no machina skill.
        const Ref<PlayerCharacterController> player = found.As<PlayerCharacterController>();
        if (!player)
            continue;
        // Read from the game data and not from the skill controller, so a locked skill, which has
        // no controller, still gets its id here.
        if (const Shared<MachinaSkillData> data = MachinaDataOf(*player))
            autoMachinaSettingsBySkillId[i] = {data->Id, isAuto};
    }
}

void MachinaSkillHandler::Subscribe() {
    BaseSkillHandler::Subscribe();
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>())
        subscriptions.Add(events->MachinaSkillUsed, this, &MachinaSkillHandler::OnMachinaSkillUsed);
    if (const Ref<GameplayMachinaStateEvents> events = SharedContext::Get<GameplayMachinaStateEvents>())
        subscriptions.Add(events->MachinaSkillCompleted, this, &MachinaSkillHandler::OnMachinaSkillCompleted);
    const SkillInputController* input =
        gameplayController ? gameplayController->GetSkillInputController().Get() : nullptr;
    // Input and its machina part may both be absent; the handler then works without the target
    // preview, and skills still arrive through `MachinaSkillUsed`.
    if (input && input->MachinaSkillInputHandler())
        subscriptions.Add(input->MachinaSkillInputHandler()->EventMachinaSkillSelected, this,
                          [this](IUIMachinaSkill* skill) {
                              if (skill)
                                  OnMachinaSkillSelected(skill->GetSkillId(), skill->GetSkillUserUId());
                          });
}

void MachinaSkillHandler::SubscribeSkillUser(ISkillUser* skillUser) {
    // Users of other kinds and characters with a locked skill are passed over, as they have no
    // machina controller whose event could be heard.
    auto* const player = dynamic_cast<PlayerCharacterController*>(skillUser);
    if (player && player->GetMachinaSkillController())
        subscriptions.Add(player->GetMachinaSkillController()->EventDoSkillActionsFinished, this,
                          &MachinaSkillHandler::OnDoMachinaSkillActionFinished);
}

// A miss is logged as an error, so this is for callers that expect an entry. `OnMachinaSkillUsed`
// and `OnMachinaSkillSelected` look in `skillIdLookup` themselves, because a miss is ordinary
// there.
bool MachinaSkillHandler::CheckSkillExists(Guid skillUserUId) const {
    if (skillIdLookup.contains(skillUserUId))
        return true;
    LOG.Error("Skill id for skill user:{} could not be found", skillUserUId.ToString());
    return false;
}

Ref<PlayerCharacterController> MachinaSkillHandler::TryGetCharacter(Guid skillUserUId) const {
    return TryGetSkillUser(skillUserUId).As<PlayerCharacterController>();
}

Ref<MachinaSkillController> MachinaSkillHandler::TryGetSkill(Guid skillUserUId) const {
    const Ref<PlayerCharacterController> player = TryGetCharacter(skillUserUId);
    // Null both for an unknown user and for a character with a locked skill; `IsSkillLocked` tells
    // the two apart.
    return player ? Ref<MachinaSkillController>(player->GetMachinaSkillController()) : nullptr;
}

bool MachinaSkillHandler::IsSkillAvailable(Guid skillUserUId) const {
    if (!CheckSkillExists(skillUserUId))
        return false;
    // The extra skill is judged by its cost alone: its user's state is not asked. With a cost of
    // 5, 4 points answer false and 5 answer true.
    if (IsExtraSkillUser(skillUserUId))
        return machinaPointHandler && machinaPointHandler->CanDeduct(extraMachinaSkillModel->MachinaPointRequire);
    const Ref<PlayerCharacterController> player = TryGetCharacter(skillUserUId);
    const Ref<MachinaSkillController> skill = TryGetSkill(skillUserUId);
    // Everything `IsSkillReady` asks, plus enough points and a user who can act now. The automatic
    // use relies on the difference between the two answers.
    return player && skill && !player->IsDead() && skill->IsReady() && skill->HasEnoughMachinaPoint() &&
           CanUseMachinaSkill(*player);
}

bool MachinaSkillHandler::IsSkillReady(Guid skillUserUId) const {
    if (!CheckSkillExists(skillUserUId))
        return false;
    // For the extra skill, ready and available mean the same. When it can't be paid for it counts
    // as not ready, so the automatic use passes over it and does not save points for it.
    if (IsExtraSkillUser(skillUserUId))
        return machinaPointHandler && machinaPointHandler->CanDeduct(extraMachinaSkillModel->MachinaPointRequire);
    const Ref<PlayerCharacterController> player = TryGetCharacter(skillUserUId);
    const Ref<MachinaSkillController> skill = TryGetSkill(skillUserUId);
    // Points are left out on purpose of this answer: a skill that is ready but too dear is the one
    // that the automatic use saves up for.
    return player && skill && !player->IsDead() && skill->IsReady();
}

bool MachinaSkillHandler::IsAutoUseAllow(Guid skillUserUId) const {
    if (!CheckSkillExists(skillUserUId))
        return false;
    if (IsExtraSkillUser(skillUserUId)) {
        // The extra skill's user is judged by the squad: it is enough that one squad member's
        // machina skill reports being in combat. With nobody in combat, or no skills at all, the
        // answer is false.
        for (const auto& [uid, user] : skillUserLookup) {
            const Ref<MachinaSkillController> skill = TryGetSkill(uid);
            if (skill && skill->IsInCombat())
                return true;
        }
        return false;
    }
    const Ref<MachinaSkillController> skill = TryGetSkill(skillUserUId);
    return skill && skill->IsInCombat();
}

bool MachinaSkillHandler::IsSkillLocked(Guid characterUId) const {
    const Ref<PlayerCharacterController> player = TryGetCharacter(characterUId);
    // An unknown user or one that is no player character answers false, so false does not prove
    // that there is a usable skill.
    return player && !player->GetMachinaSkillController();
}

bool MachinaSkillHandler::IsExtraMachinaSkill(const std::string& skillId) const {
    // An empty id never matches, even when the extra model itself has an empty id; entries without
    // a skill are thus not taken for the extra one.
    return extraMachinaSkillModel && !skillId.empty() && extraMachinaSkillModel->MachinaSkillId == skillId;
}

void MachinaSkillHandler::SetExtraMachinaSkill(ExtraMachinaSkillModel model) {
    if (!model.SkillUser) {
        QUALIFIED_LOG.Error(
            "[MachinaSkillHandler.SetExtraMachinaSkill] Set null value to extra machina skill should not "
            "happen");
        return;
    }
    // `Init` clears the extra model and rebuilds the lookup, so a model accepted before it would
    // be lost without notice.
    if (!isSkillIdLookupReady) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.SetExtraMachinaSkill] skillIdLookup doesn't setup properly before "
                            "call this function");
        return;
    }
    extraMachinaSkillModel = std::move(model);
    // Reads from the member because `model` has just been moved from. The entry lets the checks by
    // user UId find a user that the squad does not contain.
    skillIdLookup[extraMachinaSkillModel->SkillUser->GetUId()] = extraMachinaSkillModel->MachinaSkillId;
}

std::vector<MachinaSkillStatusModel> MachinaSkillHandler::GetExtraSkillStatusModels() const {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    // The record itself is not used; it is looked up so that an id unknown to the game data is not
    // listed. The result holds either no model or one.
    if (!extraMachinaSkillModel || !gameData ||
        !gameData->TryGetMachinaSkillDataById(extraMachinaSkillModel->MachinaSkillId))
        return {};
    const Ref<ISkillUser>& user = extraMachinaSkillModel->SkillUser;
    MachinaSkillStatusModel model;
    model.MachinaSkillId = extraMachinaSkillModel->MachinaSkillId;
    model.ElementType = ElementTypeEnum::NONE;
    model.IsAvailable = user && IsSkillAvailable(user->GetUId());
    model.SkillLevel = extraMachinaSkillModel->SkillLevel;
    model.SkillUser = user;
    return {model};
}

void MachinaSkillHandler::AppendStatusModel(std::vector<MachinaSkillStatusModel>& models,
                                            PlayerCharacterController& character, bool isAutoUsed) const {
    const Shared<MachinaSkillData> data = MachinaDataOf(character);
    // Nothing is appended for a character without machina data, so the list can be shorter than
    // the squad and its indices are not squad positions.
    if (!data)
        return;
    MachinaSkillStatusModel model;
    model.MachinaSkillId = data->Id;
    model.ElementType = character.GetElement(0);
    model.SkillUser = &character;
    model.IsAutoUsed = isAutoUsed;
    const Ref<MachinaSkillController> skill = character.GetMachinaSkillController();
    if (skill) {
        // A snapshot from when the list is made. The automatic use asks `IsSkillAvailable` again
        // and does not rely on this value. It is asked only with a controller present, since a
        // locked skill has no lookup entry and would log an error.
        model.IsAvailable = IsSkillAvailable(character.GetUId());
        model.SkillLevel = skill->SkillLevel();
    } else {
        // A locked skill has no controller to ask: it is listed as locked, unavailable, at level 1.
        model.IsAvailable = false;
        model.IsLocked = true;
        model.SkillLevel = 1;
    }
    models.push_back(std::move(model));
}

std::vector<MachinaSkillStatusModel> MachinaSkillHandler::GetAllMachinaSkillStatusModels() const {
    // The extra skill comes first, ahead of the squad, whose order here is that of
    // `skillUserLookup` and not a priority.
    std::vector<MachinaSkillStatusModel> models = GetExtraSkillStatusModels();
    for (const auto& [uid, user] : skillUserLookup) {
        auto* const player = dynamic_cast<PlayerCharacterController*>(user.Get());
        if (!player) {
            QUALIFIED_LOG.Error("[MachinaSkillHandler.GetAllMachinaSkillStatusModels] Character in skill user is not "
                                "Player character");
            continue;
        }
        AppendStatusModel(models, *player, true);
    }
    return models;
}

std::vector<MachinaSkillStatusModel> MachinaSkillHandler::GetAllMachinaSkillStatusModelsFromSquadPreset() const {
    // The extra skill leads the list, and `MachinaAutoHandler` takes the list's order as its
    // priority, so it is tried first until the player swaps it.
    std::vector<MachinaSkillStatusModel> models = GetExtraSkillStatusModels();
    for (const auto& [skillId, isAuto] : autoMachinaSettingsBySkillId) {
        if (skillId.empty())
            continue;
        // Searches the lookup backwards, from skill id to user. A miss gives a default pair, which
        // the empty id below reveals. A locked skill has no entry of its own, so it is normally
        // left out here, while `GetAllMachinaSkillStatusModels` lists it.
        const auto entry =
            FirstOrDefault(skillIdLookup, [&skillId](const auto& pair) { return pair.second == skillId; });
        if (entry.second.empty())
            continue;
        const Ref<ISkillUser> user = skillUserLookup.GetOr(entry.first);
        if (!user) {
            QUALIFIED_LOG.Error("[MachinaSkillHandler.GetAllMachinaSkillStatusModelsFromSquadPreset] Skill Id: {} not "
                                "found in skill user",
                                skillId);
            continue;
        }
        auto* const player = dynamic_cast<PlayerCharacterController*>(user.Get());
        if (!player) {
            QUALIFIED_LOG.Error(
                "[MachinaSkillHandler.GetAllMachinaSkillStatusModelsFromSquadPreset] Character in skill "
                "user is not Player character");
            continue;
        }
        AppendStatusModel(models, *player, isAuto);
    }
    return models;
}

void MachinaSkillHandler::OnMachinaSkillUsed(Guid skillUserUId, const std::string& machinaSkillId) {
    // Only the handler of the user's side has an entry for it.
    if (!skillIdLookup.contains(skillUserUId))
        return;
    // In the lookup but not among the squad's users: that can only be the extra skill's user,
    // whose checks and cost come from the extra model.
    if (!skillUserLookup.contains(skillUserUId)) {
        SetExtraMachinaSkillAsPendingSkill(machinaSkillId);
        return;
    }
    const Ref<PlayerCharacterController> player = TryGetCharacter(skillUserUId);
    const Ref<MachinaSkillController> skill = TryGetSkill(skillUserUId);
    // Asked again because the request comes as an event and the character may have changed since
    // the choice was made. A refused request is dropped silently and leaves an earlier pending
    // skill in place.
    if (!player || !skill || !CanUseMachinaSkill(*player) || !skill->HasEnoughMachinaPoint())
        return;
    pendingSkillModel =
        MakeShared<PendingSkillModel>(Ref<ISkillUser>(player), machinaSkillId, CharacterSkillTypeEnum::Machina);
}

// Each refusal below logs its reason and leaves the pending skill as it was; only a request that
// passes all the tests replaces it.
void MachinaSkillHandler::SetExtraMachinaSkillAsPendingSkill(const std::string& machinaSkillId) {
    if (!extraMachinaSkillModel) {
        QUALIFIED_LOG.Error(
            "[MachinaSkillHandler.SetExtraMachinaSkillAsPendingSkill] Extra Machina Skill doesn't setup properly");
        return;
    }
    if (extraMachinaSkillModel->MachinaSkillId.empty()) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.SetExtraMachinaSkillAsPendingSkill] Extra Machina Skill id doesn't "
                            "setup properly");
        return;
    }
    if (extraMachinaSkillModel->MachinaSkillId != machinaSkillId) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.SetExtraMachinaSkillAsPendingSkill] Target machina skill doesn't "
                            "match machina skill in player character and extra machina skill");
        return;
    }
    // The cost is only checked here, not taken: the points remain until the skill has been carried
    // out.
    if (!machinaPointHandler || !machinaPointHandler->CanDeduct(extraMachinaSkillModel->MachinaPointRequire)) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.SetExtraMachinaSkillAsPendingSkill] Not enough Machina Point to use "
                            "extra machina skill:{}",
                            machinaSkillId);
        return;
    }
    pendingSkillModel = MakeShared<PendingSkillModel>(extraMachinaSkillModel->SkillUser, machinaSkillId,
                                                      CharacterSkillTypeEnum::Machina);
}

bool MachinaSkillHandler::TriggerPendingSkill() {
    // Comes first because the code below reads `pendingSkillModel` without a null test of its own.
    if (!BaseSkillHandler::TriggerPendingSkill())
        return false;
    // Decided by skill id, before the cast below: the extra skill's user may be no player
    // character, so its controller is taken from the extra model.
    if (IsExtraMachinaSkill(pendingSkillModel->PendingSkillID)) {
        const Ref<MachinaSkillController> extra = extraMachinaSkillModel->MachinaSkillController;
        return extra && extra->TriggerSkill();
    }
    const Ref<PlayerCharacterController> player = pendingSkillModel->PendingSkillUser.As<PlayerCharacterController>();
    if (!player) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.TriggerPendingSkill] Pending character is not player character");
        return false;
    }
    if (!player->GetMachinaSkillController()) {
        QUALIFIED_LOG.Error("[MachinaSkillHandler.TriggerPendingSkill] Pending character does not have Machina skill "
                            "controller");
        return false;
    }
    // The machina state takes the points once the actions have run.
    return player->GetMachinaSkillController()->TriggerSkill();
}

void MachinaSkillHandler::OnMachinaSkillCompleted(bool isSuccess, Guid characterUId) {
    // The event names a user but no side, so each handler compares it with its own pending user
    // and ignores completions that belong to another.
    if (!pendingSkillModel || !pendingSkillModel->PendingSkillUser ||
        pendingSkillModel->PendingSkillUser->GetUId() != characterUId)
        return;
    // Announced before clearing, since the user is read from the pending model. A failed skill is
    // cleared too, but without the announcement, so that it does not block the next one.
    if (isSuccess)
        InvokeSkillCompleted(pendingSkillModel->PendingSkillUser);
    ClearPendingSkill();
}

// Previews the targets of a skill while it is being chosen; it makes nothing pending and takes no
// points.
void MachinaSkillHandler::OnMachinaSkillSelected(const std::string& skillId, Guid skillUserUId) {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!skillIdLookup.contains(skillUserUId) || !gameData || !gameData->TryGetMachinaSkillDataById(skillId))
        return;
    const Ref<MachinaSkillController> skill = TryGetSkill(skillUserUId);
    if (!skill)
        return;
    const CharacterList targets = skill->GetTargetGroup();
    // Left before any material changes, as otherwise every character would turn black with no
    // target standing out.
    if (targets.empty())
        return;
    // All go black first and the targets are restored afterwards; in the reverse order the targets
    // would be darkened as well.
    if (gameplayController)
        gameplayController->ChangeAllCharacterMaterialToBlack();
    for (const Ref<BaseCharacterController>& target : targets) {
        if (target && target->ModelController())
            target->ModelController()->SetMaterialToNormal();
    }
    EventMachinaSkillTargetsUpdated(targets);
}

// ---- automatic use

void MachinaAutoHandler::Init(GameplayController* battle, GameplaySettingManager* settings,
                              MachinaSkillHandler* skillHandler, MachinaPointHandler* pointHandler, bool isSettingDirty,
                              GameplayFactionEnum side) {
    // A new wave initialises it again: the earlier subscriptions and routine go first.
    subscriptions.Clear();
    // A search left waiting from the previous wave would otherwise carry on with the handlers that
    // are set below.
    useRoutine.Stop();
    gameplayController = battle;
    gameplaySettingManager = settings;
    machinaSkillHandler = skillHandler;
    faction = side;
    // The enemy's list is made afresh for its new characters; the player's order is kept.
    if ((orderedMachinaSkillsStatus.empty() || side == GameplayFactionEnum::Enemy) && skillHandler)
        orderedMachinaSkillsStatus = skillHandler->GetAllMachinaSkillStatusModelsFromSquadPreset();
    // Set directly and not through `Switch`, so no event is raised. Something has to enable it
    // afterwards, for instance the end of an encounter or of skill input.
    isEnable = false;
    isMachinaSettingDirty = isSettingDirty;
    isEnableStatusChangeBlocked = false;
    isEncounteringEnemy = false;
    // A search ends once it has asked for a skill. The change of points, such as the payment for
    // that skill, is what starts the next one.
    if (pointHandler)
        subscriptions.Add(pointHandler->EventMachinaPointUpdated, this,
                          [this](int) { StartUseAvailableMachinaSkill(); });
    // The player's skill input holds back both sides' automatic use.
    if (SkillInputController* input = battle ? battle->GetSkillInputController().Get() : nullptr) {
        subscriptions.Add(input->EventSkillInputStarted, this, &MachinaAutoHandler::OnSkillInputStarted);
        subscriptions.Add(input->EventSkillInputStopped, this, &MachinaAutoHandler::OnSkillInputStopped);
    }
    const GameplayStateController* states = battle ? battle->GetGameplayStateController().Get() : nullptr;
    if (states && states->GetEnemyEncounterHandler()) {
        EnemyEncounterHandler& encounter = *states->GetEnemyEncounterHandler();
        subscriptions.Add(encounter.EventEncounterStarted, this, &MachinaAutoHandler::OnEnemyEncounterStarted);
        subscriptions.Add(encounter.EventEncounterCompleted, this, &MachinaAutoHandler::OnEnemyEncounterCompleted);
    }
    isInitialized = true;
}

void MachinaAutoHandler::Restart() {
    // Has to come before `isInitialized` is cleared, because `Switch` does nothing without it and
    // listeners would not hear that automatic use is off.
    Switch(false);
    subscriptions.Clear();
    useRoutine.Stop();
    ClearAvailableMachinaSkill();
    orderedMachinaSkillsStatus.clear();
    machinaSkillHandler = nullptr;
    gameplayController = nullptr;
    gameplaySettingManager = nullptr;
    isInitialized = false;
}

void MachinaAutoHandler::Dispose() {
    // Cleared first, so that a call to `Switch` or `StartUseAvailableMachinaSkill` during the
    // teardown has no effect.
    isInitialized = false;
    subscriptions.Clear();
    useRoutine.Stop();
    ClearAvailableMachinaSkill();
    isEnable = false;
    orderedMachinaSkillsStatus.clear();
    machinaSkillHandler = nullptr;
    gameplayController = nullptr;
    gameplaySettingManager = nullptr;
}

void MachinaAutoHandler::Switch(bool isOn) {
    if (!isInitialized || isEnableStatusChangeBlocked)
        return;
    // Set before the search is started, which tests it. Switching on what is already on is not
    // ignored: the search restarts and the event is raised again.
    isEnable = isOn;
    if (isOn)
        StartUseAvailableMachinaSkill();
    else
        useRoutine.Stop();
    EventAutoUseMachinaSkillStatusUpdated(isOn);
}

void MachinaAutoHandler::ToggleMachinaAutoBehaviour() {
    Switch(!isEnable);
    // Stores the state that resulted, not the one asked for: if changes are blocked while it is
    // on, it stays on and "on" is stored.
    if (gameplaySettingManager)
        gameplaySettingManager->SetAutoMachinaStatus(isEnable);
}

void MachinaAutoHandler::EnableMachinaAutoBehaviourFromSetting() {
    // The setting can hold back only the player's side. This method never switches anything off:
    // when the setting says no, the present state remains.
    if (!gameplaySettingManager || faction != GameplayFactionEnum::Player ||
        gameplaySettingManager->IsAutoMachinaEnabled())
        EnableMachinaAutoBehaviour();
}

void MachinaAutoHandler::OnEnemyEncounterStarted() {
    // Disabling alone is not enough: the end of skill input may enable the automatic use again
    // during the encounter, and this flag then keeps the search waiting.
    isEncounteringEnemy = true;
    DisableMachinaAutoBehaviour();
}

void MachinaAutoHandler::OnEnemyEncounterCompleted() {
    isEncounteringEnemy = false;
    EnableMachinaAutoBehaviourFromSetting();
}

void MachinaAutoHandler::ToggleMachinaAutoBehaviourAtIndex(int index) {
    if (!IsValidIndex(index) || orderedMachinaSkillsStatus[index].IsLocked)
        return;
    MachinaSkillStatusModel& entry = orderedMachinaSkillsStatus[index];
    // A waiting search reads the list afresh on every pass, so the change takes effect without
    // restarting it.
    entry.EnableAutoUse(!entry.IsAutoUsed);
    isMachinaSettingDirty = true;
    EventAutoUseMachinaSkillStatusAtIndexUpdated(index, entry.IsAutoUsed);
}

void MachinaAutoHandler::SwapMachinaSkillPriority(int firstSkillIndex, int secondSkillIndex) {
    if (!IsValidIndex(firstSkillIndex) || !IsValidIndex(secondSkillIndex)) {
        AUTO_LOG.Error("SwapMachinaSkillPriority: Invalid indices for swapping machina skill.");
        return;
    }
    // Exchanges two places and leaves the others alone: swapping 0 and 2 in A, B, C gives C, B, A.
    // A search under way follows the new order from its next pass.
    std::swap(orderedMachinaSkillsStatus[firstSkillIndex], orderedMachinaSkillsStatus[secondSkillIndex]);
    isMachinaSettingDirty = true;
    EventOrderedMachinaSkillsStatusUpdated();
}

AutoMachinaSettings MachinaAutoHandler::CreateSquadAutoMachinaSettings() const {
    AutoMachinaSettings settings;
    for (const MachinaSkillStatusModel& entry : orderedMachinaSkillsStatus) {
        if (Count(settings) == AUTO_MACHINA_AMOUNT)
            break;
        // The extra skill belongs to no squad place, so it must not use up one of the entries.
        // With the extra skill and three others in the list, three are stored and one blank is
        // added below.
        if (machinaSkillHandler && machinaSkillHandler->IsExtraMachinaSkill(entry.MachinaSkillId))
            continue;
        settings.emplace_back(entry.SkillUser ? entry.SkillUser->GetGameDataID() : std::string(EMPTY_MACHINA_ID),
                              entry.IsAutoUsed);
    }
    // Blanks fill the list to its fixed length. `InitAutoMachinaSettingsBySkillId` skips their
    // empty id, so their flag has no effect there.
    while (Count(settings) < AUTO_MACHINA_AMOUNT)
        settings.emplace_back(EMPTY_MACHINA_ID, true);
    return settings;
}

void MachinaAutoHandler::StartUseAvailableMachinaSkill() {
    if (!isInitialized || !isEnable)
        return;
    // Replaces a search already under way, so frequent point changes do not lead to several
    // searches asking for skills side by side.
    useRoutine.Restart(UseAvailableMachinaSkill());
}

void MachinaAutoHandler::ClearAvailableMachinaSkill() {
    availableMachinaSkillId.clear();
    availableMachinaSkillUser = nullptr;
}

bool MachinaAutoHandler::TrySetupAvailableMachinaSkillId() {
    ClearAvailableMachinaSkill();
    if (!machinaSkillHandler)
        return false;
    for (const MachinaSkillStatusModel& entry : orderedMachinaSkillsStatus) {
        ISkillUser* const user = entry.SkillUser.Get();
        // These entries are passed over and don't hold back the ones below them: locked, switched
        // off by the player, without a living user, or not ready.
        if (entry.IsLocked || !entry.IsAutoUsed || !user || user->IsDead() ||
            !machinaSkillHandler->IsSkillReady(user->GetUId()))
            continue;
        // Points are saved up for the highest ready skill: the lower ones are not tried.
        if (!machinaSkillHandler->IsSkillAvailable(user->GetUId()) ||
            !machinaSkillHandler->IsAutoUseAllow(user->GetUId()))
            return false;
        // Noted before the last test, so each way out that finds nothing has to clear it again.
        availableMachinaSkillUser = entry.SkillUser;
        const auto* const character = dynamic_cast<const BaseCharacterController*>(user);
        // `IsSkillAvailable` has already asked this for a squad member. It matters for an extra
        // skill's user who is a character: one that can't act is passed over and lower entries get
        // their turn.
        if (character && !CanUseMachinaSkill(*character)) {
            availableMachinaSkillUser = nullptr;
            continue;
        }
        availableMachinaSkillId = entry.MachinaSkillId;
        return true;
    }
    return false;
}

Routine MachinaAutoHandler::UseAvailableMachinaSkill() {
    // The search for a skill stands last, so it runs only when the battle allows a skill. While
    // the whole condition fails it is tried again on each frame, which is how cooldowns and a
    // change of state are noticed without an event.
    while (!(gameplayController && gameplayController->IsCombatState() && !gameplayController->IsEncounteringEnemy() &&
             !isEncounteringEnemy && TrySetupAvailableMachinaSkillId()))
        co_await NextFrame();
    // A reference of its own keeps the user at hand even if the member is cleared while the event
    // below is handled.
    const Ref<ISkillUser> user = availableMachinaSkillUser;
    const auto* const character = dynamic_cast<const BaseCharacterController*>(user.Get());
    if (!user || (character && !CanUseMachinaSkill(*character))) {
        ClearAvailableMachinaSkill();
        co_return;
    }
    // Takes the id out of the member, so the same choice is not left standing for a second use.
    const std::string skillId = std::exchange(availableMachinaSkillId, {});
    // This only asks for the skill. `MachinaSkillHandler::OnMachinaSkillUsed` tests the request
    // again before making it pending, and this routine ends without waiting for the outcome.
    if (const Ref<GameplayCombatStateEvents> events = SharedContext::Get<GameplayCombatStateEvents>())
        events->RaiseMachinaSkillUsed(user->GetUId(), skillId);
}

} // namespace pellinor
