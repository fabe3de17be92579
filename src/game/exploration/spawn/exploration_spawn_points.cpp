/*
 * Finds where a hangout character stands in a zone and where the player's character may stop to
 * meet it. The manager picks a zone's template by index, the template asks its config for the
 * place index of the character's id, and the holder turns that index into the place. The table and
 * the places are filled separately, so an id can be listed while its index has no place; both
 * steps must succeed. The lookups report failure through their bool result, and their out
 * parameters count only when it is true.
 */
#include "game/exploration/spawn/exploration_spawn_points.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/exploration/characters/exploration_character_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {
constexpr Logger MANAGER_LOG("ExplorationSpawnPointManager| ");
constexpr Logger TEMPLATE_LOG("ExplorationSpawnPointTemplate| ");
constexpr Logger CONFIG_LOG("ExplorationSpawnPointConfig| ");
constexpr Logger HOLDER_LOG("HangoutTransformsHolder| ");
} // namespace

REGISTER_COMPONENT(ExplorationSpawnPointConfig);
REGISTER_COMPONENT(HangoutTransformsHolder);
REGISTER_COMPONENT(ExplorationSpawnPointTemplate);
REGISTER_COMPONENT(ExplorationSpawnPointManager);
REGISTER_COMPONENT(InteractableObject);

void HangoutPositionModel::Describe(Fields& fields) {
    fields("hangoutCharacterTransform", hangoutCharacterTransform);
    fields.Optional("meetUpTransforms", meetUpTransforms);
}

void SerializableKeyValuePair::Describe(Fields& fields) {
    fields("id", id);
    fields("index", index);
}

void ExplorationSpawnPointConfig::Describe(Fields& fields) {
    fields("idToIndexList", idToIndexList);
}

// On an unknown id, index keeps the value the caller gave it.
bool ExplorationSpawnPointConfig::TryGetExplorationSpawnPointIndex(const std::string& id, int& index) {
    // Built from the list on the first call and then kept, so later changes to idToIndexList would
    // not show up here.
    if (!idToIndexLookup) {
        idToIndexLookup.emplace();
        for (const SerializableKeyValuePair& pair : idToIndexList) {
            // TryAdd refuses a second line for the same id. With the lines (A, 0) and (A, 2), A
            // resolves to 0 and the second line is logged.
            if (!idToIndexLookup->TryAdd(pair.Id(), pair.Index()))
                CONFIG_LOG.Error("TryGetExplorationSpawnPointIndex: Fail the add data with key {} into lookup",
                                 pair.Id());
        }
    }
    const int* found = idToIndexLookup->TryGet(id);
    if (!found)
        return false;
    index = *found;
    return true;
}

const Map<int, std::vector<std::string>>& ExplorationSpawnPointConfig::GetIndexToIdsLookup() {
    if (!indexToIdsLookup) {
        indexToIdsLookup.emplace();
        // Unlike the id lookup, this one keeps repeated lines: (A, 0) and (A, 2) put A under both
        // 0 and 2. Ids that share an index stay in the order of the list.
        for (const SerializableKeyValuePair& pair : idToIndexList)
            (*indexToIdsLookup)[pair.Index()].push_back(pair.Id());
    }
    return *indexToIdsLookup;
}

void HangoutTransformsHolder::Describe(Fields& fields) {
    fields("HangoutPositionsModels", HangoutPositionsModels);
}

bool HangoutTransformsHolder::TryGetTransformByIndex(int index, Ref<Transform>& transform) const {
    transform = nullptr;
    if (index < 0 || index >= TransformsAmount()) {
        HOLDER_LOG.Error("Index '{}' out of bound when try to get Transform from {}", index, GetSceneObject()->Name());
        return false;
    }
    transform = HangoutPositionsModels[index].hangoutCharacterTransform;
    // An index in range can still give false, when the place has no transform assigned.
    return bool(transform);
}

bool HangoutTransformsHolder::TryGetHangoutPositionModel(int index, const HangoutPositionModel*& model) const {
    model = nullptr;
    // Valid indexes run from 0 to TransformsAmount() - 1; with no places, every index is refused.
    // Nothing is logged here, in contrast to TryGetTransformByIndex.
    if (index < 0 || index >= TransformsAmount())
        return false;
    // Points into the holder's own vector, so it must not be kept beyond a change to that vector
    // or the life of the holder.
    model = &HangoutPositionsModels[index];
    return true;
}

bool HangoutTransformsHolder::TryGetMeetUpPointsByIndex(int index, std::vector<Ref<Transform>>& list) const {
    list.clear();
    const HangoutPositionModel* model = nullptr;
    if (!TryGetHangoutPositionModel(index, model))
        return false;
    list = model->meetUpTransforms;
    // A place without meet-up points is valid, since that field is optional, but it counts as a
    // failure here.
    return !list.empty();
}

void ExplorationSpawnPointTemplate::Describe(Fields& fields) {
    fields("config", config);
    fields("transformsHolder", transformsHolder);
}

// Checks the table only. An id whose index lies outside the zone's places still counts as
// existing.
bool ExplorationSpawnPointTemplate::IsSpawnPointExist(const std::string& id) const {
    int index = 0;
    return config->TryGetExplorationSpawnPointIndex(id, index);
}

bool ExplorationSpawnPointTemplate::TryGetHangoutPositionModelById(const std::string& id, int& index,
                                                                   const HangoutPositionModel*& model) const {
    // Cleared first, so that a failed id lookup cannot leave a pointer from an earlier call in the
    // caller's hands.
    model = nullptr;
    if (!config->TryGetExplorationSpawnPointIndex(id, index)) {
        TEMPLATE_LOG.Error("TryGetHangoutPositionModelById: Fail to get spawn point index from Id {}.", id);
        return false;
    }
    return transformsHolder->TryGetHangoutPositionModel(index, model);
}

bool ExplorationSpawnPointTemplate::TryGetSpawnPointById(const std::string& id, int& index,
                                                         Ref<Transform>& transform) const {
    if (!config->TryGetExplorationSpawnPointIndex(id, index)) {
        TEMPLATE_LOG.Error("TryGetSpawnPointById: Fail to get spawn point index from Id {}.", id);
        return false;
    }
    return transformsHolder->TryGetTransformByIndex(index, transform);
}

bool ExplorationSpawnPointTemplate::TryGetSpawnPointByIndex(int index, Ref<Transform>& transform) const {
    return transformsHolder->TryGetTransformByIndex(index, transform);
}

bool ExplorationSpawnPointTemplate::TryGetMeetUpPositionsByIndex(int index, const HangoutPositionModel*& model) const {
    return transformsHolder->TryGetHangoutPositionModel(index, model);
}

void ExplorationSpawnPointManager::Describe(Fields& fields) {
    fields("hangoutCharacterSpawnPointTemplates", hangoutCharacterSpawnPointTemplates);
}

void ExplorationSpawnPointManager::ValidateSpawnPoints() {
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    if (!gameData)
        return;
    for (const auto& [id, character] : gameData->GetAllActivePlayableCharacterData()) {
        if (character->CharacterType != CharacterTypeEnum::PlayableCharacter)
            continue;
        // Each template is checked on its own, so a character missing from two zones is logged
        // twice, with the template's position in the list as its number.
        for (int i = 0; i < Count(hangoutCharacterSpawnPointTemplates); ++i) {
            if (!hangoutCharacterSpawnPointTemplates[i]->IsSpawnPointExist(character->ID))
                MANAGER_LOG.Error("{}: Template number {} doesn't contain spawn point of character {}.",
                                  "ValidateSpawnPoints", i, character->ID);
        }
    }
}

bool ExplorationSpawnPointManager::TryGetCharacterHangoutPositionModel(const std::string& characterId, int zoneIndex,
                                                                       HangoutPositionModel& model) const {
    // With three templates last is 2, so zone 3 is refused. With none it is -1 and every index is
    // refused.
    const int last = Count(hangoutCharacterSpawnPointTemplates) - 1;
    if (zoneIndex < 0 || zoneIndex > last) {
        model = {};
        MANAGER_LOG.Error("{}: Zone index {} is out of range, the index can't be negative of exceed {}.",
                          "TryGetCharacterHangoutPositionModel", zoneIndex, last);
        return false;
    }
    int index = 0;
    const HangoutPositionModel* found = nullptr;
    if (!hangoutCharacterSpawnPointTemplates[zoneIndex]->TryGetHangoutPositionModelById(characterId, index, found) ||
        !found)
        return false;
    // Copied out, so the caller's model does not depend on the holder's vector. The transforms
    // inside it are still references to the same scene objects.
    model = *found;
    return true;
}

// Links both ways: this object keeps the controller, and the controller is told about this object.
// A null controller skips the second half.
void InteractableObject::Init(ExplorationCharacterController* controller, std::vector<Ref<Transform>> suitablePositions,
                              InteractObjectType type) {
    characterController = controller;
    suitableInteractPositions = std::move(suitablePositions);
    interactObjectType = type;
    if (controller)
        controller->SetInteractableObject(this);
}

} // namespace pellinor
