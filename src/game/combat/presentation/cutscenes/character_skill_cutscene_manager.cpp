/*
 * Keeps one result record per skill type and drives the cut-scene that shows it. Skill code opens
 * a record and fills it, SetupSkillCutscene uses it to prepare a controller filed under the same
 * type, and PlayCutscene makes both current. Timeline callbacks then read that current pair to
 * decide what to announce. Init has to run before anything is set up or loaded, because it creates
 * the loader those calls use directly. ClearSkillCutscene empties both lookups and the current
 * pair together. The search from a cut-scene path to its shader collection path is defined here as
 * well.
 */
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/time_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/cutscenes/shader_collection_configs.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/cutscene_sound_handler.h"

namespace pellinor {
namespace {

constexpr Logger LOG("CharacterSkillCutsceneManager| ");

// The types whose controller is fetched by the asset path in their own skill data. Cross is left
// out because its controller comes from a separate loader call; SetupSkillCutscene refuses a type
// that is neither.
bool IsPreloadedCutsceneType(CharacterSkillTypeEnum type) {
    return type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::Ultimate ||
           type == CharacterSkillTypeEnum::CombatWithCutscene;
}

} // namespace

REGISTER_COMPONENT(CharacterSkillCutsceneManager);

// Linear search by exact path in which the first match decides. The output must not be the string
// that cutscenePath views, since it is cleared before the comparison starts.
bool ShaderCollectionConfigs::TryGetShaderCollectionPathByCutscenePath(std::string_view cutscenePath,
                                                                       std::string& shaderCollectionPath) const {
    shaderCollectionPath.clear();
    for (const ShaderCollectionData& data : shaderCollectionDataArray) {
        if (data.CutsceneAssetPath != cutscenePath)
            continue;
        shaderCollectionPath = data.ShaderCollectionAssetPath;
        // An entry with no collection path counts as a miss, and the search still ends here: a
        // later entry with the same cut-scene path is not tried.
        return !shaderCollectionPath.empty();
    }
    return false;
}

REGISTER_COMPONENT(ShaderCollectionConfigs);

// Constructor and destructor are defined here because the header only forward-declares the classes
// behind the Owned members, and destroying those needs the full types.
CharacterSkillCutsceneManager::CharacterSkillCutsceneManager() = default;
CharacterSkillCutsceneManager::~CharacterSkillCutsceneManager() = default;

// The references may be left unset: Init then uses this component's own transform as the location
// and skips the sound handler's Init.
void CharacterSkillCutsceneManager::Describe(Fields& fields) {
    fields.Optional("cutsceneSoundHandler", cutsceneSoundHandler);
    fields.Optional("cutsceneLocation", cutsceneLocation);
    fields.Optional("initialCutsceneCharacterPosition", initialCutsceneCharacterPosition);
    fields.Optional("shaderCollectionConfigs", shaderCollectionConfigs);
}

void CharacterSkillCutsceneManager::OnCreated() {
    // Skills look for it as soon as the battle's characters are made.
    SharedContext::Add<ISkillCutsceneManager>(this);
}

void CharacterSkillCutsceneManager::OnDestroyed() {
    // Another manager may have registered itself since this one was created. Removing only our own
    // entry keeps that newer registration in place.
    if (SharedContext::Get<ISkillCutsceneManager>().Get() == this)
        SharedContext::Remove<ISkillCutsceneManager>();
    Component::OnDestroyed();
}

// Call Dispose before a second Init. The lookups are emptied here without disposing the
// controllers in them, and replacing timeController while subscribed would make Unsubscribe
// address the new one instead of the old.
void CharacterSkillCutsceneManager::Init(TimeController* controller) {
    timeController = controller;
    Transform* location = cutsceneLocation ? cutsceneLocation.Get() : GetTransform();
    cutsceneLoader = MakeOwned<CutsceneLoader>();
    cutsceneLoader->Init(this, shaderCollectionConfigs.Get(), location);
    cutsceneSoundManager = MakeOwned<CutsceneSoundManager>();
    cutsceneSoundManager->Init(cutsceneSoundHandler.Get());
    cutsceneCharacterPool = MakeOwned<CutsceneCharacterPool>();
    cutsceneCharacterPool->Initialize();
    // Both are looked up once, so they should be registered by now. With no data manager,
    // CreateTargetsParams drops each target; with no gameplay controller, once-a-day cut-scenes
    // count as not yet played.
    gameDataManager = SharedContext::Get<GameDataManager>();
    gameplayController = SharedContext::Get<GameplayController>();
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->Init();
    skillActionResultLookup.clear();
    cutsceneCharacterLookup.clear();
    currentSkillActionResult = nullptr;
    currentCutsceneCharacterController = nullptr;
}

// Needs Init first. Without a time controller the flag stays false, so a later call can still
// succeed; once subscribed, further calls do nothing.
void CharacterSkillCutsceneManager::Subscribe() {
    if (hasSubscribe || !timeController)
        return;
    hasSubscribe = true;
    timeController->EventGameCombatSpeedChanged.Add(this, &CharacterSkillCutsceneManager::OnCombatSpeedChanged);
}

void CharacterSkillCutsceneManager::Unsubscribe() {
    if (!hasSubscribe)
        return;
    // Reset even when the time controller is already gone, so that Subscribe works again after the
    // next Init.
    hasSubscribe = false;
    if (timeController)
        timeController->EventGameCombatSpeedChanged.Remove(this);
}

void CharacterSkillCutsceneManager::Dispose() {
    Unsubscribe();
    if (cutsceneCharacterPool)
        cutsceneCharacterPool->ClearLoadedAssets();
    // Has to come before the sound manager is released below, because clearing the cut-scene also
    // clears its sound effects through it.
    ClearSkillCutscene();
    skillActionResultLookup.clear();
    cutsceneCharacterLookup.clear();
    gameDataManager = nullptr;
    gameplayController = nullptr;
    if (cutsceneLoader)
        cutsceneLoader->Dispose();
    if (cutsceneSoundManager)
        cutsceneSoundManager->Dispose();
    // The other methods test this pointer before each use, so from here on they skip their sound
    // steps until Init makes a new manager.
    cutsceneSoundManager = nullptr;
    if (cutsceneSoundHandler)
        cutsceneSoundHandler->Dispose();
}

// ---- recording

void CharacterSkillCutsceneManager::InitSkillActionResult(CharacterSkillTypeEnum type) {
    if (!type) {
        LOG.Error("InitSkillActionResult: Skill type can't be null.");
        return;
    }
    // A fresh record replaces the type's earlier one, so results of a previous use can't leak into
    // this one. The lookup and currentSkillActionResult share the same object, so what
    // TrySetSkillActionResult fills in through the lookup is also seen through the current
    // pointer.
    currentSkillActionResult = MakeShared<CutsceneSkillActionResultModel>();
    skillActionResultLookup[type] = currentSkillActionResult;
}

// The return value says whether a decision could be made; the decision itself is in
// shouldPlayCutscene. Skipping is therefore a success: SkipCutscene returns true and leaves the
// output false.
bool CharacterSkillCutsceneManager::TryGetShouldPlayCutsceneStatus(CharacterSkillTypeEnum type,
                                                                   BaseCharacterController* characterController,
                                                                   CutscenePlayModeEnum cutsceneMode,
                                                                   bool& shouldPlayCutscene) const {
    shouldPlayCutscene = false;
    // A cross skill follows the decision stored for Flash and ignores its own mode, so Flash must
    // be filled first. If Flash was recorded with SkipCutscene, a Cross recorded with FullCutscene
    // still gets false.
    if (type == CharacterSkillTypeEnum::Cross) {
        const Shared<CutsceneSkillActionResultModel>* flash =
            skillActionResultLookup.TryGet(CharacterSkillTypeEnum::Flash);
        if (!flash || !*flash) {
            LOG.Error("TryGetShouldPlayCutsceneStatus: Fail to find flash skill result.");
            return false;
        }
        shouldPlayCutscene = (*flash)->ShouldPlayCutscene;
        return true;
    }
    switch (cutsceneMode) {
    case CutscenePlayModeEnum::SkipCutscene: return true;
    case CutscenePlayModeEnum::OnceADayCutscene: {
        const std::string id = characterController && characterController->CharacterData()
                                   ? characterController->CharacterData()->ID
                                   : std::string();
        // This only asks whether the character's cut-scene was played; marking it as played is not
        // done here. With no gameplay controller the answer is to play.
        shouldPlayCutscene = !(gameplayController && gameplayController->HasCharacterCutscenePlayed(id));
        return true;
    }
    case CutscenePlayModeEnum::FullCutscene: shouldPlayCutscene = true; return true;
    default:
        LOG.Error("{0}: Cutscene play mode <{1}> is invalid.", "TryGetShouldPlayCutsceneStatus",
                  static_cast<int>(cutsceneMode));
        return false;
    }
}

// Fills the record that InitSkillActionResult opened and never creates one, so calling it for a
// type that was not opened fails with an error.
bool CharacterSkillCutsceneManager::TrySetSkillActionResult(CharacterSkillTypeEnum type,
                                                            BaseCharacterController* characterController,
                                                            Shared<CutsceneSkillData> cutsceneSkillData,
                                                            const CharacterList& mainSkillTargets,
                                                            const ActionResultMap& actionResults,
                                                            CutscenePlayModeEnum cutscenePlayMode) {
    const Shared<CutsceneSkillActionResultModel>* stored = type ? skillActionResultLookup.TryGet(type) : nullptr;
    if (!stored || !*stored) {
        LOG.Error("{0}: Skill result lookup of type <{1}> is not initialized.", "TrySetSkillActionResult", type);
        return false;
    }
    bool shouldPlayCutscene = false;
    // Decided before SetData, so that a failure leaves the record as it was instead of half
    // filled.
    if (!TryGetShouldPlayCutsceneStatus(type, characterController, cutscenePlayMode, shouldPlayCutscene))
        return false;
    (*stored)->SetData(characterController, std::move(cutsceneSkillData), mainSkillTargets, actionResults,
                       shouldPlayCutscene);
    return true;
}

void CharacterSkillCutsceneManager::UpdateCurrentExtraActionResults(const std::string& sourceActionId,
                                                                    const ActionResultList& extraActionResults) {
    // The current record is the one opened last, or the one PlayCutscene chose since. After
    // opening Flash and then Cross, extras go to Cross until PlayCutscene(Flash) switches back.
    // With no current record or an empty action id they are dropped without a log.
    if (currentSkillActionResult && !sourceActionId.empty())
        currentSkillActionResult->UpdateExtraActionResult(sourceActionId, extraActionResults);
}

// ---- queries

bool CharacterSkillCutsceneManager::ShouldPlayCutscene(CharacterSkillTypeEnum skillType) const {
    const Shared<CutsceneSkillActionResultModel>* stored =
        skillType ? skillActionResultLookup.TryGet(skillType) : nullptr;
    if (!stored || !*stored) {
        LOG.Error("{0}: Fail to find skill result of skill type <{1}>.", "ShouldPlayCutscene", skillType);
        return false;
    }
    return (*stored)->ShouldPlayCutscene;
}

// Finds the user's record by game data id, not by the unique id of the character in battle. If one
// character has records for both Flash and Ultimate, the one met first in the lookup decides.
bool CharacterSkillCutsceneManager::ShouldPlayCutscene(ISkillUser* skillUser) const {
    if (!skillUser) {
        LOG.Error("ShouldPlayCutscene: Skill user can't be null.");
        return false;
    }
    const std::string id = skillUser->GetGameDataID();
    for (const auto& [type, result] : skillActionResultLookup) {
        // A record that was opened but not filled has no character to compare yet.
        if (!result || !result->CharacterController)
            continue;
        if (result->CharacterController->GetGameDataID() == id)
            return result->ShouldPlayCutscene;
    }
    LOG.Error("ShouldPlayCutscene: There is no skil action result of character with id <{}>.", id);
    return false;
}

bool CharacterSkillCutsceneManager::HasSkillActionResult(CharacterSkillTypeEnum skillType) const {
    // Logs nothing on a miss, unlike ShouldPlayCutscene, so it suits callers that merely want to
    // probe.
    if (!skillType)
        return false;
    const Shared<CutsceneSkillActionResultModel>* stored = skillActionResultLookup.TryGet(skillType);
    // A cross skill whose partner found no target is recorded empty; it has nothing to load or show.
    return stored && *stored && (*stored)->IsFilled();
}

CharacterSkillTypeEnum CharacterSkillCutsceneManager::GetFirstSkillTypeWithAvailableResult(
    const std::function<bool(CharacterSkillTypeEnum)>& predicate) const {
    // Only presence in the lookup is tested, so a type that was opened but never filled can be
    // returned. Callers that need something to show can pass HasSkillActionResult as the
    // predicate.
    for (const auto& [type, result] : skillActionResultLookup) {
        if (!predicate || predicate(type))
            return type;
    }
    return {};
}

// Returns null for an empty or unrecorded type without logging, and may return a record that is
// not filled yet. The shared pointer keeps the record usable after ClearSkillCutscene empties the
// lookup.
Shared<CutsceneSkillActionResultModel>
CharacterSkillCutsceneManager::GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum skillType) const {
    const Shared<CutsceneSkillActionResultModel>* stored =
        skillType ? skillActionResultLookup.TryGet(skillType) : nullptr;
    return stored ? *stored : nullptr;
}

Map<Guid, ActionResultList>
CharacterSkillCutsceneManager::GetAllSkillActionResultsByOwner(bool isIncludeExtraResults) const {
    Map<Guid, ActionResultList> byOwner;
    for (const auto& [type, result] : skillActionResultLookup) {
        if (!result)
            continue;
        const ActionResultList results = result->GetAllActionResults(isIncludeExtraResults);
        // Types of the same owner are joined: two results from Flash and three from Ultimate
        // become one list of five. The entry is created even when there is nothing to add, so an
        // owner can map to an empty list.
        ActionResultList& list = byOwner[result->SkillOwnerUId];
        list.insert(list.end(), results.begin(), results.end());
    }
    return byOwner;
}

// ---- preparing and playing

Map<Guid, CharacterCutsceneSetupParam>
CharacterSkillCutsceneManager::CreateTargetsParams(const CutsceneSkillActionResultModel& result) const {
    // Targets are judged one by one: an unusable one is logged and left out, and the cut-scene is
    // prepared with the rest.
    Map<Guid, CharacterCutsceneSetupParam> params;
    for (const Ref<BaseCharacterController>& target : result.MainSkillTargets) {
        if (!target) {
            LOG.Error("CreateTargetsParams: Cutscene skill target list contains a null target.");
            continue;
        }
        if (!target->CharacterData()) {
            LOG.Error("CreateTargetsParams: Target of <{}> is not initialized or already disposed.",
                      result.CharacterController ? result.CharacterController->GetSceneObject()->Name() : "");
            continue;
        }
        const std::string& id = target->CharacterData()->ID;
        const Shared<BaseCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetCharacterAssetData(id) : nullptr;
        if (!asset) {
            LOG.Error("CreateTargetsParams: Can't find asset data for character {}", id);
            continue;
        }
        // Keyed by the character's unique id, so a target listed twice yields one entry, while two
        // enemies sharing the same data id keep one each.
        params.TryAdd(target->CharacterUId(),
                      CharacterCutsceneSetupParam{target->CharacterUId(), asset->CutsceneCharacterModelPath,
                                                  target->CharacterData()->CharacterType,
                                                  target->CharacterData()->Size});
    }
    return params;
}

// Expects a filled record, and for Cross also an earlier LoadCrossSkillCutscene. It only starts
// the preparation; WaitForSetupRoutine waits for it to finish.
void CharacterSkillCutsceneManager::SetupSkillCutscene(CharacterSkillTypeEnum type) {
    const Shared<CutsceneSkillActionResultModel> result = GetCutsceneSkillActionResultModel(type);
    if (!type || !result || !result->IsFilled()) {
        LOG.Error("{0}: No setup data of skill type <{1}> available.", "SetupSkillCutscene", type);
        return;
    }
    Ref<CharacterCutsceneController> controller;
    if (IsPreloadedCutsceneType(type)) {
        controller = cutsceneLoader->GetCutsceneControllerFromPath(result->SkillData->CutsceneAssetPath);
    } else if (type == CharacterSkillTypeEnum::Cross) {
        // Asked for without a path, since the loader was given the path in LoadCrossSkillCutscene.
        controller = cutsceneLoader->GetCrossSkillCutsceneController();
    } else {
        LOG.Error("{0}: Type:{1} is not cutscene skill", "SetupSkillCutscene", type);
        return;
    }
    // Stored even when null, so a controller left from an earlier setup can't be played for this
    // type. WaitForSetupRoutine then returns at once and PlayCutscene reports the missing
    // controller.
    cutsceneCharacterLookup[type] = controller;
    if (cutsceneSoundManager)
        cutsceneSoundManager->SetupCutsceneSFX(result->SkillData->CutsceneSFXId);
    if (!controller)
        return;
    // Two types can lead to the same controller, for example through equal asset paths, and
    // setting it up again would disturb the scene it is showing. A controller stays current after
    // its scene ends, until another PlayCutscene or ClearSkillCutscene replaces it.
    if (controller == currentCutsceneCharacterController) {
        LOG.Error("SetupSkillCutscene: The cutscene of skill type <{}> is the one playing, and can't follow itself.",
                  type);
        return;
    }
    // A controller can be set up more than once, but it gets the shared character pool only the
    // first time.
    if (!controller->IsInitialized())
        controller->Initialize(cutsceneCharacterPool.Get());
    controller->SetupCutscene(result->CharacterController.Get(), CreateTargetsParams(*result),
                              initialCutsceneCharacterPosition);
}

Routine CharacterSkillCutsceneManager::WaitForSetupRoutine(CharacterSkillTypeEnum skillType) {
    const Ref<CharacterCutsceneController>* controller = cutsceneCharacterLookup.TryGet(skillType);
    if (!controller || !*controller)
        co_return;
    // The pointer above leads into the lookup, which ClearSkillCutscene may empty while this
    // routine is suspended. The copied reference does not depend on the table.
    const Ref<CharacterCutsceneController> prepared = *controller;
    if (prepared->IsSetupRunning())
        co_await prepared->WaitForSetupRoutine();
}

// Call it after TrySetSkillActionResult for Cross: the path to load comes from the skill data
// passed there, and a record that was merely opened has none.
void CharacterSkillCutsceneManager::LoadCrossSkillCutscene() {
    const Shared<CutsceneSkillActionResultModel>* stored =
        skillActionResultLookup.TryGet(CharacterSkillTypeEnum::Cross);
    if (!stored) {
        LOG.Error("{0}: Can't find skill result of skill type <{1}>.", "LoadCrossSkillCutscene",
                  CharacterSkillTypeEnum(CharacterSkillTypeEnum::Cross));
        return;
    }
    if (!*stored) {
        LOG.Error("{0}: Skill result of skill type <{1}> is null.", "LoadCrossSkillCutscene",
                  CharacterSkillTypeEnum(CharacterSkillTypeEnum::Cross));
        return;
    }
    if (!(*stored)->SkillData) {
        LOG.Error("LoadCrossSkillCutscene: Skill data of the cross skill result is missing.");
        return;
    }
    cutsceneLoader->LoadCrossSkillCutscene((*stored)->SkillData->CutsceneAssetPath);
}

// Returns the timeline player for the caller to follow, or null when nothing was started. An empty
// type leaves the current pair alone, but any other failed call has already replaced it.
Ref<TimelinePlayer> CharacterSkillCutsceneManager::PlayCutscene(CharacterSkillTypeEnum skillType) {
    if (!skillType) {
        LOG.Error("PlayCutscene: Skill type can't be null.");
        return nullptr;
    }
    const Ref<CharacterCutsceneController>* controller = cutsceneCharacterLookup.TryGet(skillType);
    currentCutsceneCharacterController = controller ? *controller : nullptr;
    if (!controller)
        LOG.Error("{0}: Character cutscene controller of skill type <{1}> is not available.", "PlayCutscene",
                  skillType);
    // Set before the cut-scene is triggered, because the timeline callbacks read the current
    // record and would otherwise report the previous skill or none.
    currentSkillActionResult = GetCutsceneSkillActionResultModel(skillType);
    if (!currentSkillActionResult)
        LOG.Error("{0}: Skill action result of skill type <{1}> is not available.", "PlayCutscene", skillType);
    if (!currentCutsceneCharacterController) {
        LOG.Error("PlayCutscene: currentCutsceneCharacterController is null.");
        return nullptr;
    }
    if (!currentCutsceneCharacterController->IsInitialized()) {
        LOG.Error("PlayCutscene: currentCutsceneCharacterController is not initialized.");
        return nullptr;
    }
    if (!currentSkillActionResult)
        return nullptr;
    currentCutsceneCharacterController->SetActive(true);
    // The speed is read at this moment. A later change updates only the stored level, which the
    // next PlayCutscene passes on.
    currentCutsceneCharacterController->TriggerCharacterCutscene(currentCombatSpeedLevel);
    if (cutsceneSoundManager)
        cutsceneSoundManager->PlayCutsceneSFX();
    return currentCutsceneCharacterController->GetTimelinePlayer();
}

// Acts on the controller PlayCutscene made current. Before the first play and after
// ClearSkillCutscene there is none, and both this and ResumeCurrentCutscene do nothing.
void CharacterSkillCutsceneManager::PauseCurrentCutscene() {
    if (currentCutsceneCharacterController)
        currentCutsceneCharacterController->PauseCutscene();
}

void CharacterSkillCutsceneManager::ResumeCurrentCutscene() {
    if (currentCutsceneCharacterController)
        currentCutsceneCharacterController->ResumeCutscene();
}

// Drops the records along with the controllers, so anyone who still needs results, such as those
// from GetAllSkillActionResultsByOwner, must take them first.
void CharacterSkillCutsceneManager::ClearSkillCutscene() {
    skillActionResultLookup.clear();
    currentSkillActionResult = nullptr;
    // Disposing can raise nothing, but copy the table so that nothing it calls can change it under us.
    const auto prepared = cutsceneCharacterLookup;
    cutsceneCharacterLookup.clear();
    // Disposal goes by table entry, so a controller filed under two types gets one call for each.
    for (const auto& [type, controller] : prepared) {
        if (controller)
            controller->Dispose();
    }
    currentCutsceneCharacterController = nullptr;
    if (cutsceneSoundManager)
        cutsceneSoundManager->ClearCutsceneSFX();
}

// PlayCutscene does not subscribe by itself. A controller that was never passed here still plays,
// but its start, end and action signals don't reach this manager, so no results are announced.
void CharacterSkillCutsceneManager::SubscribeCutsceneController(CharacterCutsceneController* controller) {
    if (!controller)
        return;
    controller->EventCutsceneStarted.Add(this, &CharacterSkillCutsceneManager::OnCutsceneStarted);
    controller->EventCutsceneEnded.Add(this, &CharacterSkillCutsceneManager::OnCutsceneEnded);
    controller->EventSkillActionTrigger.Add(this, &CharacterSkillCutsceneManager::OnSkillActionTrigger);
}

void CharacterSkillCutsceneManager::UnsubscribeCutsceneController(CharacterCutsceneController* controller) {
    if (!controller)
        return;
    controller->EventCutsceneStarted.Remove(this);
    controller->EventCutsceneEnded.Remove(this);
    controller->EventSkillActionTrigger.Remove(this);
}

// ---- timeline events

void CharacterSkillCutsceneManager::OnCutsceneStarted() {
    if (!currentSkillActionResult || !currentSkillActionResult->SkillData) {
        LOG.Error("OnCutsceneStarted: Current skill action result or its skill data can't be null.");
        return;
    }
    // A listener may call ClearSkillCutscene, which resets the current record. The local copy
    // keeps the model alive until the event returns.
    const Shared<CutsceneSkillActionResultModel> result = currentSkillActionResult;
    EventCutsceneStarted(result->SkillOwnerUId, result->SkillData->Id, result->SkillData->SkillType());
}

void CharacterSkillCutsceneManager::OnCutsceneEnded() {
    // Also reached through TriggerCutsceneEndedForTestSkillEvent without any timeline, and there
    // too a filled current record is required.
    if (!currentSkillActionResult || !currentSkillActionResult->SkillData) {
        LOG.Error("OnCutsceneEnded: Current skill action result or its skill data can't be null.");
        return;
    }
    const Shared<CutsceneSkillActionResultModel> result = currentSkillActionResult;
    EventCutsceneEnded(result->SkillOwnerUId, result->SkillData->Id, result->SkillData->SkillType());
}

// Turns one timeline signal into the results to show. A signal with no results for its action id
// raises no event.
void CharacterSkillCutsceneManager::OnSkillActionTrigger(const std::string& skillActionID) {
    if (!currentSkillActionResult)
        return;
    const ActionResultList results = currentSkillActionResult->GetActionResults(skillActionID, true);
    if (results.empty())
        return;
    const Ref<CharacterCutsceneController> controller = currentCutsceneCharacterController;
    for (const Shared<SkillActionResultModel>& result : results) {
        if (!result || !result->Target)
            continue;
        const Guid uid = result->Target->CharacterUId();
        // A character visible in the cut-scene is preferred; otherwise the transform kept for a
        // hidden one marks the place. If neither is found, the result keeps the target it had.
        if (const Ref<CutsceneCharacter> shown = controller ? controller->TryGetVisibleCutsceneCharacter(uid) : nullptr)
            result->SetCutsceneCharacterTarget(static_cast<ICutsceneCharacter*>(shown.Get()));
        else if (const Ref<Transform> place = controller ? controller->TryGetInvisibleCharacterTransform(uid) : nullptr)
            result->SetCutsceneCharacterTarget(place.Get());
        else
            LOG.Error("{0}: Fail to get cutscene character with UID {1}, name : {2}", "OnSkillActionTrigger",
                      uid.ToString(), result->Target->GetSceneObject()->Name());
    }
    // The whole list is sent, including entries skipped above. With one visible, one hidden and
    // one unknown target, listeners still receive three results, so they must cope with null
    // entries and ones without a cut-scene target.
    EventSkillActionTrigger(results);
}

} // namespace pellinor
