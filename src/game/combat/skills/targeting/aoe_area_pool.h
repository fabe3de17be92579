#pragma once

#include "engine/physics/collider.h"
#include "game/combat/characters/skill_user.h"
#include "game/data/enums/skill_enums.h"
#include "game/foundation/scene/pool.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

struct SkillActionData;

/// The area of a splash, rented for the length of one action.
class BaseAOEArea : public PoolObject<BaseAOEArea>, public ITriggerListener {
public:
    void Describe(Fields& fields) override;
    virtual void Init(const SkillActionData& action, ISkillUser* user, BaseCharacterController* baseTarget);
    /// The range is an in-game distance.
    virtual void SetSize(std::optional<float> range) = 0;
    virtual void SetPosition(Vector3 position) { GetTransform()->SetPosition(position); }
    virtual void SetRotation(Quaternion rotation) { GetTransform()->SetRotation(rotation); }
    /// Everyone targetable whom the action's filter admits, wherever they stand.
    CharacterList GetTargets() const;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    void Remove(BaseCharacterController* character);

    Ref<Collider> collider;
    TargetGroupFilterEnum targetGroupFilter;
    Ref<ISkillUser> skillUser;
    CharacterList characterList;
};

class CircularAOEArea : public BaseAOEArea {
public:
    void SetSize(std::optional<float> range) override;
};

/// Loads the templates of the splash areas once for a battle. It is in `SharedContext` from `Init` to `Dispose`.
class AOEAreaPool : public Object {
public:
    void Init();
    void Dispose();
    bool IsAOELoaded() const { return isAOELoaded; }
    [[nodiscard]] Ref<BaseAOEArea> TryRent(std::string_view assetName) const;

private:
    Routine LoadAOEAreasRoutine();

    bool isAOELoaded = false;
    Map<std::string, Shared<AssetComponentHandle<BaseAOEArea>>> cacheAOEAreaLookup;
    RoutineSlot loadAOEAreasRoutine;
};

} // namespace pellinor
