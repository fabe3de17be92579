/*
 * Keeps one loaded template per splash area asset and rents areas out of it, each of which records
 * the characters standing in it. The pool's Init puts it in the shared context and starts the
 * loading routine; TryRent then looks a template up by asset name. A rented area takes its filter
 * and user from its own Init, fills its list through trigger callbacks and turns the two into
 * targets in GetTargets. Returning it to the pool drops the list and the death subscriptions, so
 * the next renter starts with neither.
 */
#include "game/combat/skills/targeting/aoe_area_pool.h"

#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/combat/skills/actions/skill_action_helper.h"
#include "game/combat/skills/targeting/skill_target_group_helper.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

Ref<BaseCharacterController> CharacterOnCollider(const Collider* other) {
    return other ? other->GetComponentInParent<BaseCharacterController>() : nullptr;
}

} // namespace

// ---- area

void BaseAOEArea::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("collider", collider);
}

void BaseAOEArea::Init(const SkillActionData& action, ISkillUser* user, BaseCharacterController* baseTarget) {
    targetGroupFilter = action.TargetGroupFilter;
    skillUser = user;
    // Without a base target the parent stays as it is, and SetPosition places the area.
    if (baseTarget)
        GetTransform()->SetParent(baseTarget->GetTransform());
}

CharacterList BaseAOEArea::GetTargets() const {
    ISkillUser* const user = skillUser.Get();
    // Outside a battle the skill test scene's lists stand in, as they do for the dispatcher.
    const CharacterList allies = SkillActionHelper::GetAllies(user ? user->GetAllies() : CharacterList());
    const CharacterList opponents = SkillActionHelper::GetOpponents(user ? user->GetOpponents() : CharacterList());
    // The group `all` takes everyone, so the characters inside the area do not narrow it.
    return SkillTargetGroupHelper::GetTargetGroup(TargetGroupEnum::All, targetGroupFilter, user, allies, opponents,
                                                  nullptr, characterList);
}

void BaseAOEArea::OnTriggerEnter(Collider* other) {
    const Ref<BaseCharacterController> character = CharacterOnCollider(other);
    // A character with several colliders can enter more than once. The Contains test keeps it to
    // one entry and one death subscription, which is what Remove takes away again.
    if (!character || !character->StatsController() || !character->StatsController()->StatsModel() ||
        character->StatsController()->IsDead() || Contains(characterList, character))
        return;
    characterList.push_back(character);
    character->EventCharacterDied.Add(this, &BaseAOEArea::Remove);
}

void BaseAOEArea::OnTriggerExit(Collider* other) {
    Remove(CharacterOnCollider(other));
}

void BaseAOEArea::Remove(BaseCharacterController* character) {
    // Serves both the exit callback and the death event, so the character may be null or gone from
    // the list already. The subscription is dropped only together with an entry.
    if (!character || !RemoveFirst(characterList, character))
        return;
    character->EventCharacterDied.Remove(this);
}

void BaseAOEArea::OnRented() {
    if (collider)
        collider->SetEnabled(true);
    PoolObject::OnRented();
}

void BaseAOEArea::OnReturned() {
    if (collider)
        collider->SetEnabled(false);
    // Unsubscribes directly instead of calling Remove, which would erase from the list while this
    // loop walks it.
    for (const Ref<BaseCharacterController>& character : characterList) {
        if (character)
            character->EventCharacterDied.Remove(this);
    }
    characterList.clear();
    skillUser = nullptr;
    PoolObject::OnReturned();
}

void CircularAOEArea::SetSize(std::optional<float> range) {
    if (!range)
        return;
    // Scaled by the radius itself, as the template's unit cylinder expects.
    const float r = InGameCoordinateHelper::FromGameDistance(*range);
    const Vector3 scale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(Vector3(r, scale.y, r));
}

REGISTER_COMPONENT(CircularAOEArea);

// ---- pool

void AOEAreaPool::Init() {
    SharedContext::Add(this);
    loadAOEAreasRoutine.Restart(LoadAOEAreasRoutine());
}

void AOEAreaPool::Dispose() {
    // Stopped first, so that the routine can't resume and set isAOELoaded after the lookup has
    // been cleared.
    loadAOEAreasRoutine.Stop();
    for (const auto& [name, handle] : cacheAOEAreaLookup) {
        if (handle)
            handle->Release();
    }
    cacheAOEAreaLookup.clear();
    isAOELoaded = false;
    // Another pool may hold the shared entry by now, and that one must stay.
    if (SharedContext::HasInstance() && SharedContext::Get<AOEAreaPool>() == this)
        SharedContext::Remove(this);
}

Routine AOEAreaPool::LoadAOEAreasRoutine() {
    const Ref<AssetManager> assets = SharedContext::Get<AssetManager>();
    // Starts each load without waiting, so that they overlap. Types that share an asset path share
    // one handle.
    for (const ActionAOETypeEnum type : ActionAOETypeEnum::Members()) {
        const std::string name(type->AOEAreaAssetPath);
        if (name.empty() || cacheAOEAreaLookup.contains(name))
            continue;
        Shared<AssetComponentHandle<BaseAOEArea>> handle =
            assets ? assets->LoadComponentAsync<BaseAOEArea>(name) : nullptr;
        if (!handle) {
            DebugLogHelper::LogError("AOEAreaPool|LoadAOEArea: fail to load asset with name: " + name);
            continue;
        }
        cacheAOEAreaLookup[name] = handle;
    }
    // Copied out, so that the loop, which suspends between steps, holds no iterator into the map.
    const std::vector<Shared<AssetComponentHandle<BaseAOEArea>>> handles = cacheAOEAreaLookup.Values();
    for (const auto& handle : handles)
        co_await WaitUntil([handle] { return handle->IsDone(); });
    // Says that the waiting is over, not that each template exists: names that gave no handle were
    // skipped above. TryRent therefore checks again.
    isAOELoaded = true;
}

Ref<BaseAOEArea> AOEAreaPool::TryRent(std::string_view assetName) const {
    const Shared<AssetComponentHandle<BaseAOEArea>> handle = cacheAOEAreaLookup.GetOr(assetName);
    const Ref<BaseAOEArea> original = handle ? handle->Component() : nullptr;
    if (!original) {
        DebugLogHelper::LogError("AOEAreaPool|TryRent: unable to find asset with name: " + std::string(assetName));
        return nullptr;
    }
    return original->Rent();
}

} // namespace pellinor
