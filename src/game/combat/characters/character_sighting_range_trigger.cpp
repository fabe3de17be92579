/*
 * Tracks which opponents are within a character's sight and reports when the first appears and the
 * last one goes. Trigger contacts add and remove characters one by one, while a forced check
 * rebuilds the list from a sphere cast. Both go through the same list, which subscribes to each
 * member's death and destruction so that it also drops out without leaving the trigger. The
 * hasDetected flag keeps the first-opponent event to one per spell of having someone in sight.
 */
#include "game/combat/characters/character_sighting_range_trigger.h"

#include "engine/physics/physics.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/character_collision_detector.h"
#include "game/combat/presentation/in_game_coordinate_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(PlayerCharacterSightingRangeTrigger);
REGISTER_COMPONENT(EnemyCharacterSightingRangeTrigger);

void CharacterSightingRangeTrigger::Describe(Fields& fields) {
    fields("character", character);
}

void CharacterSightingRangeTrigger::Init() {
    characterControllers.clear();
    SetGameSightingDistance();
    isInited = true;
    if (character)
        GetTransform()->SetPosition(character->ReferencePositionAsTarget());
}

// The list is emptied before the flag is cleared, because the clean-up returns early when isInited
// is false and would leave the subscriptions in place.
void CharacterSightingRangeTrigger::Dispose() {
    CleanUpCharacterControllerList();
    isInited = false;
}

// The range is a radius, while the scale sets the trigger's full width, hence the conversion to a
// diameter.
void CharacterSightingRangeTrigger::SetSightingRange(float range) {
    sightingRange = range;
    const float diameter = range * DIAMETER_TO_RADIUS_RATIO;
    GetTransform()->SetLocalScale(Vector3{diameter, diameter, diameter});
}

void CharacterSightingRangeTrigger::SetGameSightingDistance() {
    const Ref<GameDataManager> gameData = SharedContext::TryGet<GameDataManager>();
    const Shared<CharacterGlobalConfig> config = gameData ? gameData->GetCharacterGlobalConfig() : nullptr;
    // The configured distance is in game units and is converted before use. Without game data or a
    // config, the distance converted is 0.
    SetSightingRange(InGameCoordinateHelper::FromGameDistance(config ? config->TargetSightingRange : 0));
}

// False when either side is missing, so a false result alone does not prove an opponent; callers
// check for null themselves.
bool CharacterSightingRangeTrigger::IsAlly(const BaseCharacterController* otherCharacter) const {
    return character && otherCharacter && otherCharacter->GetGameplayFaction() == character->GetGameplayFaction();
}

void CharacterSightingRangeTrigger::AddOpponent(BaseCharacterController* other) {
    // A body of two colliders, or a sweep after a contact, would list a character twice and keep it in sight after it
    // left; each is listed once.
    if (!other || IsAlly(other) || Contains(characterControllers, other))
        return;
    characterControllers.push_back(other);
    SubscribeToCharacterDeathEvent(*other);
}

// The flag is set before the event is raised, so a listener that leads back here does not raise it
// twice.
void CharacterSightingRangeTrigger::AnnounceFirstOpponent() {
    const bool wasDetected = hasDetected;
    hasDetected = true;
    if (!wasDetected)
        EventOpponentEnteredSightingRange();
}

// Forgets everyone without raising EventAllOpponentLeftSightingRange. The list is swapped out
// first, so the member is already empty while the subscriptions are undone.
void CharacterSightingRangeTrigger::CleanUpCharacterControllerList() {
    if (!isInited)
        return;
    hasDetected = false;
    for (const Ref<BaseCharacterController>& other : std::exchange(characterControllers, {}))
        UnsubscribeToCharacterDeathEvent(other);
}

void CharacterSightingRangeTrigger::SubscribeToCharacterDeathEvent(BaseCharacterController& other) {
    other.EventCharacterDied.Add(this, &CharacterSightingRangeTrigger::RemoveCharacterFromList);
    other.EventCharacterDestroyed.Add(this, &CharacterSightingRangeTrigger::RemoveCharacterFromList);
}

void CharacterSightingRangeTrigger::UnsubscribeToCharacterDeathEvent(BaseCharacterController* other) {
    if (!other)
        return;
    other->EventCharacterDied.Remove(this, &CharacterSightingRangeTrigger::RemoveCharacterFromList);
    other->EventCharacterDestroyed.Remove(this, &CharacterSightingRangeTrigger::RemoveCharacterFromList);
}

// Serves as the handler for both death events and for trigger exits. The early return ignores
// characters not listed, so one that dies and then leaves the trigger is counted out once. With
// two in sight, the first to go raises nothing and the second raises the event.
void CharacterSightingRangeTrigger::RemoveCharacterFromList(BaseCharacterController* other) {
    if (!RemoveFirst(characterControllers, other))
        return;
    UnsubscribeToCharacterDeathEvent(other);
    if (characterControllers.empty()) {
        hasDetected = false;
        EventAllOpponentLeftSightingRange();
    }
}

// Clearing the list also resets hasDetected, so the first-opponent event is raised again if the
// sweep finds someone, even if opponents were in sight before. It comes after the whole sweep,
// when listeners can see the complete list.
void CharacterSightingRangeGeneric::ForceUpdateSightingCheck() {
    if (!character)
        return;
    // Everyone ahead along the stage, which runs along +z, and whoever overlaps the range now.
    const std::vector<RaycastHit> hits =
        Physics::SphereCastAll(character->ReferencePositionAsTarget(), SightingRange(), VECTOR_FORWARD);
    CleanUpCharacterControllerList();
    // Hits may be allies, repeated bodies or colliders without a character; AddOpponent filters
    // them all out.
    for (const RaycastHit& hit : hits)
        AddOpponent(CharacterCollisionDetector::TryGetCharacter(hit.collider.Get()));
    if (!CharacterControllers().empty())
        AnnounceFirstOpponent();
}

void CharacterSightingRangeGeneric::OnTriggerEnter(Collider* other) {
    const Ref<BaseCharacterController> opponent = CharacterCollisionDetector::TryGetCharacter(other);
    // Checked here as well as in AddOpponent, so that an ally or a second collider of a listed
    // body does not reach the announcement.
    if (!opponent || IsAlly(opponent) || Contains(CharacterControllers(), opponent))
        return;
    AddOpponent(opponent);
    AnnounceFirstOpponent();
}

void CharacterSightingRangeGeneric::OnTriggerExit(Collider* other) {
    if (const Ref<BaseCharacterController> opponent = CharacterCollisionDetector::TryGetCharacter(other))
        RemoveCharacterFromList(opponent);
}

} // namespace pellinor
