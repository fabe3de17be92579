#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class ExplorationCharacterController;

/// The kinds of interaction that a walk toward an object of the headquarters ends in.
enum class InteractObjectType { Hangout = 0 };

/// One place of a zone: where a hangout character stands, and where the player's character stops to meet it.
struct HangoutPositionModel {
    void Describe(Fields& fields);
    const Ref<Transform>& HangoutCharacterTransform() const { return hangoutCharacterTransform; }
    const std::vector<Ref<Transform>>& MeetUpTransforms() const { return meetUpTransforms; }

    Ref<Transform> hangoutCharacterTransform;
    std::vector<Ref<Transform>> meetUpTransforms;
};

/// One line of a zone's table: a character and the place it takes.
struct SerializableKeyValuePair {
    void Describe(Fields& fields);
    const std::string& Id() const { return id; }
    int Index() const { return index; }

    std::string id;
    int index = 0;
};

/// A zone's table of which character stands at which of its places. Several characters may share a place.
class ExplorationSpawnPointConfig : public Component {
public:
    void Describe(Fields& fields) override;
    /// The first line of an id wins; a later one is logged once, when the lookup is first built.
    bool TryGetExplorationSpawnPointIndex(const std::string& id, int& index);
    const Map<int, std::vector<std::string>>& GetIndexToIdsLookup();

private:
    std::vector<SerializableKeyValuePair> idToIndexList;
    std::optional<Map<std::string, int>> idToIndexLookup;
    std::optional<Map<int, std::vector<std::string>>> indexToIdsLookup;
};

/// The places of one zone.
class HangoutTransformsHolder : public Component {
public:
    void Describe(Fields& fields) override;
    bool TryGetTransformByIndex(int index, Ref<Transform>& transform) const;
    bool TryGetHangoutPositionModel(int index, const HangoutPositionModel*& model) const;
    /// True only when the place has meet-up points.
    bool TryGetMeetUpPointsByIndex(int index, std::vector<Ref<Transform>>& list) const;
    int TransformsAmount() const { return Count(HangoutPositionsModels); }

    std::vector<HangoutPositionModel> HangoutPositionsModels;
};

/// A zone: its table and its places.
class ExplorationSpawnPointTemplate : public Component {
public:
    void Describe(Fields& fields) override;
    bool IsSpawnPointExist(const std::string& id) const;
    bool TryGetHangoutPositionModelById(const std::string& id, int& index, const HangoutPositionModel*& model) const;
    bool TryGetSpawnPointById(const std::string& id, int& index, Ref<Transform>& transform) const;
    bool TryGetSpawnPointByIndex(int index, Ref<Transform>& transform) const;
    bool TryGetMeetUpPositionsByIndex(int index, const HangoutPositionModel*& model) const;
    int GetTotalSpawnPoint() const { return transformsHolder->TransformsAmount(); }

private:
    Ref<ExplorationSpawnPointConfig> config;
    Ref<HangoutTransformsHolder> transformsHolder;
};

/// The headquarters' zones, by the index that the backend gives each character of the day.
class ExplorationSpawnPointManager : public Component {
public:
    void Describe(Fields& fields) override;
    /// Logs every playable character that some zone cannot place; changes nothing.
    void ValidateSpawnPoints();
    bool TryGetCharacterHangoutPositionModel(const std::string& characterId, int zoneIndex,
                                             HangoutPositionModel& model) const;

private:
    std::vector<Ref<ExplorationSpawnPointTemplate>> hangoutCharacterSpawnPointTemplates;
};

/// Put on the object that holds a hangout character's collider, so that a tap on it can be told from one on the floor.
class InteractableObject : public Component {
public:
    void Init(ExplorationCharacterController* characterController,
              std::vector<Ref<Transform>> suitableInteractPositions, InteractObjectType interactObjectType);
    const Ref<ExplorationCharacterController>& CharacterController() const { return characterController; }
    const std::vector<Ref<Transform>>& SuitableInteractPositions() const { return suitableInteractPositions; }
    InteractObjectType GetInteractObjectType() const { return interactObjectType; }

private:
    Ref<ExplorationCharacterController> characterController;
    std::vector<Ref<Transform>> suitableInteractPositions;
    InteractObjectType interactObjectType = InteractObjectType::Hangout;
};

} // namespace pellinor
