#pragma once

#include "engine/scene/asset.h"
#include "game/backend/models/squad_models.h"

namespace pellinor {

/// The places of a squad: one layout for each number of members.
class FormationsHolder : public Component {
public:
    static constexpr float FILP_AXIS_EULER_DEGREE = 180;

    void Describe(Fields& fields) override;
    bool IsPostionsCountSupported(int positionsCount) const { return FindLayout(positionsCount) != nullptr; }
    /// Logs an index outside the layout.
    [[nodiscard]] Ref<Transform> TryGetFormationTransform(int index, int positionsCount) const;
    void FlipYAxis();

private:
    Ref<Transform> FindLayout(int positionsCount) const;

    /// The children of each are the places of one layout. Of two with as many, the later counts.
    std::vector<Ref<Transform>> parentTransforms;
};

/// An ordered list of points.
class TransformsHolder : public Component {
public:
    void Describe(Fields& fields) override;
    int TransformsAmount() const { return Count(positions); }
    /// Logs an index outside the list.
    [[nodiscard]] Ref<Transform> TryGetTransformByIndex(int index) const;

private:
    std::vector<Ref<Transform>> positions;
};

/// Where a sub-stage's enemies appear, and where the squad gathers to meet them.
class EnemySpawnPointTemplate : public Component {
public:
    void Describe(Fields& fields) override;
    int GetTotalSpawnPoint() const { return transformsHolder->TransformsAmount(); }
    [[nodiscard]] std::optional<Vector3> TryGetSpawnPointByIndex(int index) const;
    [[nodiscard]] Ref<Transform> TryGetPlayerFormationByIndex(int index, int count) const {
        return playerFormationTransform->TryGetFormationTransform(index, count);
    }

private:
    Ref<TransformsHolder> transformsHolder;
    Ref<FormationsHolder> playerFormationTransform;
};

struct TeamFormationData {
    void Describe(Fields& fields);

    TeamFormationEnum Formation;
    Ref<FormationsHolder> StartStageFormationTemplate;
};

/// The template that a squad starts a stage in, by formation.
class TeamFormationConfigs : public Asset {
public:
    void Describe(Fields& fields) override;
    /// Of two entries for a formation, the later counts.
    [[nodiscard]] Ref<FormationsHolder> TryGetTeamFormationTemplate(TeamFormationEnum formation) const;

private:
    std::vector<TeamFormationData> teamformationData;
};

} // namespace pellinor
