#pragma once

#include "engine/core/guid.h"
#include "game/combat/characters/skill_user.h"

namespace pellinor {

class AssetHandleBase;
class AssetManager;
class BaseSummonSkillHandler;
class GameDataManager;
struct SummonObjectData;

using SummonList = std::vector<Ref<ISummonAble>>;

/// Loads, places, updates, expires and releases the summons of a battle, and keeps the skill handlers that they share.
class SummonManager : public Object {
public:
    /// After the summon has been placed and deployed.
    Event<ISummonAble*> EventSummonNewObject;
    /// Just before an expired or replaced summon is cleared.
    Event<ISummonAble*> EventSummonObjectExpired;

    void Init();
    /// Clears the summons; the skill handlers stay.
    void Restart();
    void Dispose();
    bool IsDisposed() const { return isDisposed; }
    void UpdateLogic(float gameDeltaTime);

    void Summon(const std::string& summonObjectId, std::optional<float> duration, Vector3 targetPosition,
                ISkillUser* summoner, bool isWaitForCutsceneEnded);
    /// Ends the owner's summons of an id of which it may keep only one.
    void ClearSimilarSummon(const std::string& summonObjectId, Guid ownerGuid);
    void ForceExpireSummonObject(ISummonAble* expiredSummon);
    void ClearSummonedObject(ISummonAble* objectToClear);
    /// Raises no events.
    void ClearAllSummonedObjects();

    /// Oldest first.
    const SummonList& SummonedObjectList() const { return summonedObjectList; }
    SummonList GetSummonedObjects(Guid ownerUId) const { return summonedObjectLookupDict.GetOr(ownerUId); }
    void OnGameSpeedUpdated(float speed);
    void SetSummonObjectsActiveStatus(bool isActive);
    void UndeployAllSummons();

    /// While set, summons that asked to wait are held until `TriggerPostCutsceneActions`.
    bool IsWaitForSkillCutsceneEnded() const { return isWaitForSkillCutsceneEnded; }
    void SetIsWaitForSkillCutscene(bool isWait) { isWaitForSkillCutsceneEnded = isWait; }
    void TriggerPostCutsceneActions();
    void ClearActionCaches() { postCutsceneActions.clear(); }

    Ref<BaseSummonSkillHandler> AddReferenceSkillHandler(const std::string& skillHandlerId);
    void RemoveReferenceSkillHandler(const std::string& skillHandlerId);

private:
    struct Request {
        std::string summonObjectId;
        std::optional<float> duration;
        Vector3 targetPosition;
        Ref<ISkillUser> summoner;
        Guid summonerUId;
    };
    struct CountedHandler {
        Shared<BaseSummonSkillHandler> handler;
        int referenceCount = 0;
    };

    void StartSummon(const Request& request);
    void OnInstantiateCompleted(SceneObject* object, Guid summonGuid, const Request& request,
                                const Shared<SummonObjectData>& data);
    void ReleaseHandle(Guid summonGuid);
    static Shared<BaseSummonSkillHandler> CreateSkillHandler(const std::string& summonType);

    Ref<AssetManager> assetManager;
    Ref<GameDataManager> gameDataManager;
    Map<Guid, Shared<AssetHandleBase>> assetObjectHandleDict;
    Map<Guid, SummonList> summonedObjectLookupDict;
    Map<std::string, CountedHandler> summonSkillHandlers;
    SummonList summonedObjectList;
    std::vector<Request> postCutsceneActions;
    bool isWaitForSkillCutsceneEnded = false;
    bool isDisposed = false;
};

} // namespace pellinor
