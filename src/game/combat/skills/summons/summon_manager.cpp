/*
 * Turns summon requests into deployed scene objects and drives them until they expire, are
 * replaced or are cleared. A request is started at once or held for a cutscene, then loads its
 * asset asynchronously; the finished object is placed, initialised, deployed and listed both
 * overall and by owner. Each update clears the summons found expired, updates the others and then
 * runs the shared skill handlers, which are counted by id and disposed with their last reference.
 * Summon objects merely mark themselves expired, on time, owner death or wave end, and leave the
 * clearing to the manager.
 */
#include "game/combat/skills/summons/summon_manager.h"

#include "engine/navigation/navigation.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/skills/summons/base_summon_object_controller.h"
#include "game/combat/skills/summons/chris_summon_skill_handler.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/status_effect_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("SummonManager - ");
/// In world units.
constexpr float DISTANCE_FOR_NAVMESH_SAMPLE = 5.0f;

/// The summon's own component: a character or a summon object.
ISummonAble* SummonAbleOn(SceneObject& object) {
    // A character component wins if the object carries both kinds.
    if (const Ref<BaseCharacterController> character = object.GetComponent<BaseCharacterController>())
        return character.Get();
    if (const Ref<BaseSummonObjectController> summon = object.GetComponent<BaseSummonObjectController>())
        return summon.Get();
    return nullptr;
}

} // namespace

void SummonManager::Init() {
    assetManager = SharedContext::Get<AssetManager>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    isWaitForSkillCutsceneEnded = false;
    isDisposed = false;
}

void SummonManager::Restart() {
    ClearAllSummonedObjects();
    isWaitForSkillCutsceneEnded = false;
}

// Summons are cleared before the handlers because a cloud's own Dispose calls back to give up its
// handler reference, which must still be in the map. Handlers left after that are disposed
// whatever their count.
void SummonManager::Dispose() {
    assetManager = nullptr;
    isWaitForSkillCutsceneEnded = false;
    postCutsceneActions.clear();
    ClearAllSummonedObjects();
    for (const auto& [id, counted] : Map<std::string, CountedHandler>(summonSkillHandlers)) {
        if (counted.handler)
            counted.handler->Dispose();
    }
    summonSkillHandlers.clear();
    gameDataManager = nullptr;
    isDisposed = true;
}

void SummonManager::UpdateLogic(float gameDeltaTime) {
    // A summon expires in its own update and is cleared here in the next one.
    SummonList expired;
    // Works on a copy, since a summon's update may add or clear summons. Expired ones are
    // collected and cleared after the loop.
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (!summon)
            continue;
        if (summon->IsExpired())
            expired.push_back(summon);
        else
            summon->UpdateLogic(gameDeltaTime);
    }
    for (const Ref<ISummonAble>& summon : expired) {
        if (!summon)
            continue;
        // Raised before clearing so that listeners can still read the summon's ids, which
        // disposing empties.
        EventSummonObjectExpired(summon);
        ClearSummonedObject(summon);
    }
    // The copy shares ownership of the handlers, so one that is removed during this loop stays
    // alive until the loop ends.
    for (const auto& [id, counted] : Map<std::string, CountedHandler>(summonSkillHandlers)) {
        if (counted.handler)
            counted.handler->UpdateLogic(gameDeltaTime);
    }
}

// An earlier single summon of the same owner ends right away, even if the new one is then held
// back. Holding takes both flags: the caller's wish to wait and the manager's own waiting state.
void SummonManager::Summon(const std::string& summonObjectId, std::optional<float> duration, Vector3 targetPosition,
                           ISkillUser* summoner, bool isWaitForCutsceneEnded) {
    // The id is stored next to the reference so that OnInstantiateCompleted can tell whether the
    // summoner is still the same one.
    const Guid summonerId = summoner ? summoner->GetUId() : Guid();
    ClearSimilarSummon(summonObjectId, summonerId);
    Request request{summonObjectId, duration, targetPosition, summoner, summonerId};
    if (isWaitForCutsceneEnded && isWaitForSkillCutsceneEnded) {
        postCutsceneActions.push_back(std::move(request));
        return;
    }
    StartSummon(request);
}

// Looks up the data and starts the load. A request with unknown data or no asset name is logged
// and dropped; without an asset manager, as after Dispose, it is dropped silently.
void SummonManager::StartSummon(const Request& request) {
    const Shared<SummonObjectData> data =
        gameDataManager ? gameDataManager->TryGetSummonObjectData(request.summonObjectId) : nullptr;
    if (!data) {
        LOG.Error("Summon: Cannot find data of summon object id {}", request.summonObjectId);
        return;
    }
    if (data->ObjectAssetName.empty()) {
        LOG.Error("Summon: asset name of summon object id {} is empty", request.summonObjectId);
        return;
    }
    if (!assetManager)
        return;
    // Made before the load starts, so that the asset handle and the later summon share one key and
    // ClearSummonedObject can find the handle.
    const Guid summonGuid = Guid::NewGuid();
    // The callback holds its own copies of the request and data, because the caller's request may
    // be gone by the time the load ends.
    auto handle = assetManager->InstantiateAsync(data->ObjectAssetName, nullptr,
                                                 Bind(this, [this, summonGuid, request, data](Ref<SceneObject> object) {
                                                     if (object)
                                                         OnInstantiateCompleted(object, summonGuid, request, data);
                                                 }));
    assetObjectHandleDict[summonGuid] = handle;
}

void SummonManager::OnInstantiateCompleted(SceneObject* object, Guid summonGuid, const Request& request,
                                           const Shared<SummonObjectData>& data) {
    object->SetName(request.summonObjectId);
    // Snaps the summon to the navigation mesh if a point lies within 5 units; otherwise the
    // requested position is used unchanged.
    const std::optional<Vector3> sampled =
        Navigation::TrySamplePosition(request.targetPosition, DISTANCE_FOR_NAVMESH_SAMPLE);
    object->GetTransform()->SetPosition(sampled.value_or(request.targetPosition));
    ISummonAble* const summon = SummonAbleOn(*object);
    if (!summon) {
        LOG.Error("OnInstantiateCompleted: The summoned object id {} doesn't implement interface ISummonAble",
                  request.summonObjectId);
        return;
    }
    // The summoner may have gone, or come back from its pool as someone else, while the asset loaded.
    ISkillUser* const summoner =
        request.summoner && request.summoner->GetUId() == request.summonerUId ? request.summoner.Get() : nullptr;
    // Initialising must come before deploying: a cloud fetches its shared handler in the first
    // step and enables that handler's combat logic in the second.
    summon->InitSummon(summonGuid, request.summonObjectId, request.duration, data, summoner);
    summon->DeploySummon();
    const Ref<ISummonAble> summonRef = summon;
    // Appending keeps the list oldest first. Both lists are filled before the event, so listeners
    // already find the new summon in them.
    summonedObjectList.push_back(summonRef);
    summonedObjectLookupDict[request.summonerUId].push_back(summonRef);
    EventSummonNewObject(summon);
}

// Does nothing unless the data marks the id as single. Both id and owner must match, so another
// owner's summon of the same id stays.
void SummonManager::ClearSimilarSummon(const std::string& summonObjectId, Guid ownerGuid) {
    const Shared<SummonObjectData> data =
        gameDataManager ? gameDataManager->TryGetSummonObjectData(summonObjectId) : nullptr;
    if (!data) {
        LOG.Error("ClearSimilarSummon: Cannot find data of summon object id {}", summonObjectId);
        return;
    }
    if (!data->IsSingleSummon)
        return;
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (summon && summon->GetSummonId() == summonObjectId && summon->GetOwnerGuid() == ownerGuid)
            ForceExpireSummonObject(summon);
    }
}

// Ends a summon at once instead of waiting for the next update. A summoned character is also made
// to die, between the event and the clearing.
void SummonManager::ForceExpireSummonObject(ISummonAble* expiredSummon) {
    if (!expiredSummon)
        return;
    EventSummonObjectExpired(expiredSummon);
    if (auto* const character = dynamic_cast<BaseCharacterController*>(expiredSummon))
        character->ForceSummonDied();
    ClearSummonedObject(expiredSummon);
}

// Takes down one summon completely: undeploys and disposes it, removes it from both lists and
// releases its asset handle. It raises no event itself; callers do that first.
void SummonManager::ClearSummonedObject(ISummonAble* objectToClear) {
    if (!objectToClear) {
        LOG.Error("Summon object is null, this may happen because scene changing or app closing");
        return;
    }
    // Disposing empties the ids, so both are read first.
    const Guid ownerGuid = objectToClear->GetOwnerGuid();
    const Guid summonGuid = objectToClear->GetSummonGuid();
    objectToClear->UndeploySummon();
    objectToClear->Dispose();
    // An owner whose last summon goes is erased, so the lookup does not collect empty lists.
    if (SummonList* const owned = summonedObjectLookupDict.TryGet(ownerGuid)) {
        RemoveFirst(*owned, objectToClear);
        if (owned->empty())
            summonedObjectLookupDict.erase(ownerGuid);
    } else {
        LOG.Error("ClearSummonedObject: Can't get summonedObjectLookup for owner Guid <{}>", ownerGuid.ToString());
    }
    RemoveFirst(summonedObjectList, objectToClear);
    ReleaseHandle(summonGuid);
}

// A guid without a handle is passed over without an error.
void SummonManager::ReleaseHandle(Guid summonGuid) {
    if (const Shared<AssetHandleBase> handle = assetObjectHandleDict.GetOr(summonGuid))
        handle->Release();
    assetObjectHandleDict.erase(summonGuid);
}

// Handles are stored when a load starts, so this also releases those of loads that have not
// finished. Unlike ClearSummonedObject, it disposes the summons without undeploying them first.
void SummonManager::ClearAllSummonedObjects() {
    for (const auto& [guid, handle] : Map<Guid, Shared<AssetHandleBase>>(assetObjectHandleDict)) {
        if (handle)
            handle->Release();
    }
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (summon)
            summon->Dispose();
    }
    assetObjectHandleDict.clear();
    summonedObjectLookupDict.clear();
    summonedObjectList.clear();
}

void SummonManager::OnGameSpeedUpdated(float speed) {
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (!summon)
            continue;
        summon->SetVFXSpeed(speed);
        summon->SetAnimatorSpeed(speed);
    }
}

void SummonManager::SetSummonObjectsActiveStatus(bool isActive) {
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (summon)
            summon->SetVisibleComponentActiveStatus(isActive);
    }
}

// The summons stay in the lists and keep their handles until they are cleared.
void SummonManager::UndeployAllSummons() {
    for (const Ref<ISummonAble>& summon : SummonList(summonedObjectList)) {
        if (summon)
            summon->UndeploySummon();
    }
}

// The queue is moved out first, so a request queued meanwhile lands in the emptied member and not
// in the list being walked. StartSummon is called directly, so the waiting flag cannot hold these
// requests a second time.
void SummonManager::TriggerPostCutsceneActions() {
    const std::vector<Request> queued = std::move(postCutsceneActions);
    postCutsceneActions.clear();
    for (const Request& request : queued)
        StartSummon(request);
}

// A new kind of shared handler needs its own branch here; an unknown id is logged and gives null.
Shared<BaseSummonSkillHandler> SummonManager::CreateSkillHandler(const std::string& summonType) {
    if (summonType == ChrisSummonSkillHandler::SKILL_HANDLER_ID)
        return MakeShared<ChrisSummonSkillHandler>();
    LOG.Error("CreateSkillHandler : unknown summon type {}", summonType);
    return nullptr;
}

// Each successful call needs one RemoveReferenceSkillHandler. With two clouds the count is 2;
// disposing one leaves 1, and disposing the other brings 0 and ends the handler.
Ref<BaseSummonSkillHandler> SummonManager::AddReferenceSkillHandler(const std::string& skillHandlerId) {
    if (skillHandlerId.empty()) {
        LOG.Error("AddReferenceSkillHandler : skillHandlerId is null or empty");
        return nullptr;
    }
    if (CountedHandler* const counted = summonSkillHandlers.TryGet(skillHandlerId)) {
        ++counted->referenceCount;
        return counted->handler;
    }
    // A handler that cannot be created is not stored, so the next call tries again. Init runs
    // once, at creation, and not for later references.
    const Shared<BaseSummonSkillHandler> handler = CreateSkillHandler(skillHandlerId);
    if (!handler)
        return nullptr;
    handler->Init();
    summonSkillHandlers[skillHandlerId] = {handler, 1};
    return handler;
}

void SummonManager::RemoveReferenceSkillHandler(const std::string& skillHandlerId) {
    if (skillHandlerId.empty()) {
        LOG.Error("RemoveReferenceSkillHandler : summonType is null or empty");
        return;
    }
    CountedHandler* const counted = summonSkillHandlers.TryGet(skillHandlerId);
    if (!counted) {
        LOG.Error("RemoveReferenceSkillHandler : fail to get skillHandlerId: {}.", skillHandlerId);
        return;
    }
    if (--counted->referenceCount > 0)
        return;
    // The local reference keeps the handler alive past the erase, which invalidates counted.
    // Erasing before disposing means that a lookup made during Dispose no longer finds it.
    const Shared<BaseSummonSkillHandler> handler = counted->handler;
    summonSkillHandlers.erase(skillHandlerId);
    if (handler)
        handler->Dispose();
}

// ---- summon objects

void BaseSummonObjectController::InitSummon(Guid summonGuid, const std::string& summonId, std::optional<float> duration,
                                            Shared<SummonObjectData> data, ISkillUser* summoner) {
    // Old subscriptions go first, so that initialising the same object again does not make it hear
    // an event twice. The time and both flags are reset for the same reuse.
    subscriptions.Clear();
    summonObjectData = std::move(data);
    summonedGuid = summonGuid;
    ownerId = summoner ? summoner->GetGameDataID() : std::string();
    ownerGuid = summoner ? summoner->GetUId() : Guid();
    summonedTime = 0;
    isSummonExpired = false;
    isDeployed = false;
    if (const Ref<GameplayController> gameplay = SharedContext::Get<GameplayController>()) {
        // The owner may be on either side, so deaths of both are heard and OnCharacterDied picks
        // out the owner by id.
        subscriptions.Add(gameplay->EventPlayerCharacterDied, this, &BaseSummonObjectController::OnCharacterDied);
        subscriptions.Add(gameplay->EventEnemyCharacterDied, this, &BaseSummonObjectController::OnCharacterDied);
        subscriptions.Add(gameplay->EventCurrentEnemyWaveEnded, this,
                          &BaseSummonObjectController::OnCurrentEnemyWaveEnded);
    }
}

// Ends the event subscriptions and empties the ids; GetSummonId returns an empty string from then
// on.
void BaseSummonObjectController::Dispose() {
    subscriptions.Clear();
    summonObjectData = nullptr;
    ownerId.clear();
    ownerGuid = Guid();
    summonedGuid = Guid();
}

// Time counts only while deployed. With a duration of 5 and steps of 0.5, the tenth update marks
// the summon expired and the manager clears it in its next one. Without a duration, time alone
// does not end it.
void BaseSummonObjectController::UpdateLogic(float deltaTime) {
    if (!isDeployed || isSummonExpired)
        return;
    summonedTime += deltaTime;
    if (summonDuration && summonedTime >= *summonDuration)
        MarkSummonExpired();
}

std::string BaseSummonObjectController::GetSummonId() const {
    return summonObjectData ? summonObjectData->Id : std::string();
}

// Compares ids, since the event comes for other characters too, and acts only if the data ties the
// summon to its owner's life.
void BaseSummonObjectController::OnCharacterDied(BaseCharacterController* character) {
    if (summonObjectData && summonObjectData->ExpireWhenOwnerDead && character && character->GetUId() == ownerGuid)
        MarkSummonExpired();
}

// Summons whose data does not ask for this outlast the wave.
void BaseSummonObjectController::OnCurrentEnemyWaveEnded() {
    if (summonObjectData && summonObjectData->ExpireWhenWaveEnded)
        MarkSummonExpired();
}

} // namespace pellinor
