/*
 * Keeps loaded skill indicators idle between uses, with one stack and one parent container for
 * each indicator id. PreloadSkillIndicators fills the stacks ahead of time; Rent takes from the
 * top of a stack, or loads a new indicator when none is idle, and Return puts it back. Loads go
 * through LoadSkillIndicator, which collects their handles so that ClearLoadedAssets can release
 * them. Initialize comes first; after Dispose, Return takes nothing back until the next
 * Initialize.
 */
#include "game/combat/skills/targeting/skill_indicator_pool.h"

#include "game/combat/skills/targeting/base_skill_indicator.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

namespace {

constexpr Logger LOG("SkillIndicatorPool: ");
constexpr Logger WARNING_LOG = Logger("SkillIndicatorPool: ").On(LogChannel::StagingAndDevelopment);

} // namespace

void SkillIndicatorPool::Initialize() {
    isDisposed = false;
    gameDataManager = SharedContext::Get<GameDataManager>();
    assetManager = SharedContext::Get<AssetManager>();
}

void SkillIndicatorPool::Dispose() {
    ClearLoadedAssets();
    skillIndicatorPools.clear();
    isDisposed = true;
    gameDataManager = nullptr;
    assetManager = nullptr;
}

void SkillIndicatorPool::ClearLoadedAssets() {
    // The list is moved out before the loop, so a release that leads back into this class cannot
    // change the vector being walked.
    const std::vector<Shared<AssetHandleBase>> handles = std::move(activeAssetObjects);
    activeAssetObjects.clear();
    for (const Shared<AssetHandleBase>& handle : handles) {
        if (handle)
            handle->Release();
    }
}

void SkillIndicatorPool::TryCreateContainer(const std::string& indicatorId) {
    if (skillIndicatorContainerLookup.GetOr(indicatorId))
        return;
    const Ref<SceneObject> container = SceneObject::Create(indicatorId);
    container->GetTransform()->SetParent(GetTransform(), false);
    skillIndicatorContainerLookup[indicatorId] = container->GetTransform();
}

Shared<SkillIndicatorData> SkillIndicatorPool::TryGetSkillIndicatorData(const std::string& indicatorId) const {
    // The member is null before Initialize and after Dispose; the shared context then serves as
    // the source.
    const Ref<GameDataManager> gameData = gameDataManager ? gameDataManager : SharedContext::Get<GameDataManager>();
    Shared<SkillIndicatorData> data = gameData ? gameData->TryGetSkillIndicatorData(indicatorId) : nullptr;
    if (!data)
        LOG.Error("TryGetSkillIndicatorData: Fail to find asset data of skill indicator with id <{}>.", indicatorId);
    return data;
}

Shared<AssetHandleBase> SkillIndicatorPool::LoadSkillIndicator(const SkillIndicatorData& data, OnLoaded onLoaded) {
    const Ref<AssetManager> assets = assetManager ? assetManager : SharedContext::Get<AssetManager>();
    if (data.AssetPath.empty() || !assets)
        return nullptr;
    // The callback can run after the caller's record is gone, so it holds copies of both strings.
    // The parent is looked up by this Id, while containers are created under the requested id, so
    // the two must be equal.
    const std::string id = data.Id;
    const std::string path = data.AssetPath;
    auto handle = assets->InstantiateAsync<BaseSkillIndicator>(
        path, skillIndicatorContainerLookup.GetOr(id),
        Bind(this, [id, path, onLoaded](Ref<BaseSkillIndicator> indicator) {
            if (!indicator)
                return;
            indicator->GetSceneObject()->SetName(path);
            indicator->SetActive(false);
            indicator->SetIndicatorId(id);
            onLoaded(indicator);
        }));
    activeAssetObjects.push_back(handle);
    return handle;
}

void SkillIndicatorPool::OnLoadSkillIndicatorCompleted(const Ref<BaseSkillIndicator>& indicator) {
    if (!indicator)
        return;
    // Indexing creates the stack when the first indicator of an id arrives, and Return accepts
    // only ids that have one.
    std::vector<Ref<BaseSkillIndicator>>& stack = skillIndicatorPools[indicator->IndicatorId()];
    stack.push_back(indicator);
}

// Starts all the loads before it waits for one, so they overlap. The list is taken by value
// because a reference parameter of a coroutine could dangle once it suspends. The first failed
// handle ends the wait, but later loads can still fill their stacks through the callback.
Routine SkillIndicatorPool::PreloadSkillIndicators(std::vector<std::string> indicatorIds) {
    std::vector<Shared<AssetHandleBase>> handles;
    for (const std::string& indicatorId : indicatorIds) {
        if (indicatorId.empty())
            continue;
        TryCreateContainer(indicatorId);
        const Shared<SkillIndicatorData> data = TryGetSkillIndicatorData(indicatorId);
        if (!data || !data->TargetingType || !data->TargetingType->IsNeedIndicator)
            continue;
        Shared<AssetHandleBase> handle =
            LoadSkillIndicator(*data, Bind(this, &SkillIndicatorPool::OnLoadSkillIndicatorCompleted));
        if (!handle) {
            LOG.Error("PreloadSkillIndicators: Fail to load skill indicator id <{}> addressable object.", indicatorId);
            continue;
        }
        handles.push_back(handle);
    }
    for (const Shared<AssetHandleBase>& handle : handles) {
        // The wait also ends when the handle stops being valid, so a load that will never be done
        // cannot hold the routine.
        co_await WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); });
        if (!handle->IsSuccess()) {
            LOG.Error("PreloadSkillIndicators: Load process of skill indicator <{}> done but failed.",
                      handle->AssetName());
            co_return;
        }
    }
}

Routine SkillIndicatorPool::Rent(std::string indicatorId, OnLoaded onLoaded) {
    if (!skillIndicatorContainerLookup.GetOr(indicatorId)) {
        WARNING_LOG.Warning("Indicator id: {} container doesn't exist, Create new container for skill indicator "
                            "id:{}, consider pre-create this container on preload state",
                            indicatorId, indicatorId);
        TryCreateContainer(indicatorId);
    }
    if (!skillIndicatorPools.contains(indicatorId)) {
        WARNING_LOG.Warning("Indicator id: {} doesn't exist in pools, Create new pool for skill indicator id:{}, "
                            "consider pre-create this skill indicator pool on preload state",
                            indicatorId, indicatorId);
        // Indexing alone creates the empty stack. Without it Return would refuse this indicator
        // later, since it looks the stack up without creating one.
        skillIndicatorPools[indicatorId];
    }
    std::vector<Ref<BaseSkillIndicator>>& stack = skillIndicatorPools[indicatorId];
    // Drops entries whose object is gone, but only from the top. With [A, null, B, null] the last
    // null goes and B is handed out; the other null stays, and is counted by IdleCount, until a
    // later Rent reaches it.
    while (!stack.empty() && !stack.back())
        stack.pop_back();
    if (!stack.empty()) {
        const Ref<BaseSkillIndicator> indicator = stack.back();
        // Taken off before the event and the callback, so a listener that rents the same id in
        // turn cannot receive this one too.
        stack.pop_back();
        EventSkillIndicatorLoadCompleted(indicator);
        onLoaded(indicator);
        co_return;
    }
    const Shared<SkillIndicatorData> data = TryGetSkillIndicatorData(indicatorId);
    if (!data)
        co_return;
    // No callback is passed, so the new indicator goes straight to the renter and enters the stack
    // only through Return. With the preload callback it would be idle and rented at once.
    const Shared<AssetHandleBase> handle = LoadSkillIndicator(*data, {});
    if (!handle) {
        LOG.Error("Rent: Fail to load skill indicator with id <{}>.", indicatorId);
        co_return;
    }
    co_await WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); });
    const auto typed = handle.As<AssetObjectComponentHandle<BaseSkillIndicator>>();
    const Ref<BaseSkillIndicator> loaded = typed && handle->IsSuccess() ? typed->Component() : nullptr;
    if (!loaded) {
        LOG.Error("Rent: Load process of skill indicator with id <{}> done but failed.", indicatorId);
        co_return;
    }
    EventSkillIndicatorLoadCompleted(loaded);
    onLoaded(loaded);
}

void SkillIndicatorPool::Return(BaseSkillIndicator* indicator) {
    if (!indicator) {
        LOG.Error("The return skill indicator is null");
        return;
    }
    // A skill that ends after the stage has released its indicators has nothing left to give back.
    if (isDisposed)
        return;
    std::vector<Ref<BaseSkillIndicator>>* const stack = skillIndicatorPools.TryGet(indicator->IndicatorId());
    if (!stack) {
        LOG.Error("No indicator pool has been create for indicator id: {}", indicator->IndicatorId());
        return;
    }
    // An indicator stacked twice could be handed to two renters at the same time.
    if (Contains(*stack, indicator)) {
        LOG.Error("Indicator Already in the pool");
        return;
    }
    indicator->GetTransform()->SetParent(skillIndicatorContainerLookup.GetOr(indicator->IndicatorId()));
    indicator->SetActive(false);
    stack->push_back(indicator);
    // Resets the indicator for its next use instead of destroying it: the base drops its skill
    // data and sizes, and an area indicator also unsubscribes its collider from the characters it
    // collected.
    indicator->Dispose();
}

REGISTER_COMPONENT(SkillIndicatorPool);

} // namespace pellinor
