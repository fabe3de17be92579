#pragma once

#include "engine/physics/collider.h"
#include "game/combat/characters/skill_user.h"

namespace pellinor {

/// The volume in which a character sees its opponents. Its collider is a sphere of diameter 1.
class CharacterSightingRangeTrigger : public Component {
public:
    static constexpr float DIAMETER_TO_RADIUS_RATIO = 2;

    /// Only for the first one.
    Event<> EventOpponentEnteredSightingRange;
    Event<> EventAllOpponentLeftSightingRange;

    void Describe(Fields& fields) override;
    virtual void Init();
    virtual void Dispose();
    /// Fills the range now, without waiting for contacts.
    virtual void ForceUpdateSightingCheck() = 0;

    /// The radius, in world units.
    float SightingRange() const { return sightingRange; }
    void SetSightingRange(float range);
    void SetGameSightingDistance();
    bool HasDetected() const { return hasDetected; }
    /// In the order found.
    const CharacterList& CharacterControllers() const { return characterControllers; }
    void RemoveCharacterFromList(BaseCharacterController* other);

protected:
    bool IsAlly(const BaseCharacterController* otherCharacter) const;
    /// Lists the character unless it is missing, an ally or listed already.
    void AddOpponent(BaseCharacterController* other);
    void AnnounceFirstOpponent();
    /// Raises nothing.
    void CleanUpCharacterControllerList();

    Ref<BaseCharacterController> character;

private:
    void SubscribeToCharacterDeathEvent(BaseCharacterController& other);
    void UnsubscribeToCharacterDeathEvent(BaseCharacterController* other);

    CharacterList characterControllers;
    float sightingRange = 0;
    bool hasDetected = false;
    bool isInited = false;
};

/// A sighting range that follows its contacts, and at deployment sees everyone ahead along the stage.
class CharacterSightingRangeGeneric : public CharacterSightingRangeTrigger, public ITriggerListener {
public:
    void ForceUpdateSightingCheck() override;

private:
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

class PlayerCharacterSightingRangeTrigger : public CharacterSightingRangeGeneric {};
class EnemyCharacterSightingRangeTrigger : public CharacterSightingRangeGeneric {};

} // namespace pellinor
