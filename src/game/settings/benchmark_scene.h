#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace engine {
class Animator;
class NavigationSurface;
} // namespace engine

namespace pellinor {

class CharacterVFXController;
class VFXPool;

/// Keeps the benchmark scene as busy as a battle: its characters play their moves over and over, and hits flash
/// on their targets.
class GISettingBenchmark : public Component {
public:
    static constexpr char SHADER_TIME_MULTIPLIER_NAME[] = "_TimeMultiplier";

    struct CharacterInfo {
        void Describe(Fields& fields);

        Ref<engine::Animator> Character;
        std::vector<std::string> AnimationStates;
        /// Empty for the base layer.
        std::string AnimatorLayer;
        /// Where its hits show.
        std::vector<Ref<Transform>> Targets;
    };

    GISettingBenchmark();
    ~GISettingBenchmark() override;

    void Describe(Fields& fields) override;
    void StartBenchmark();
    void StopBenchmark();
    /// Builds the scene's navigation mesh from its surface, when it has one.
    void BuildNavMesh();
    /// Shows a volley of the hits of the character's effects on its targets.
    void PlayHitVFX(const CharacterInfo& character);
    void CleanupHitVFX();
    /// The effects that the character's figure carries; none when it carries none.
    static Ref<CharacterVFXController> Effects(const CharacterInfo& character);

private:
    void OnCreated() override;
    void OnStart() override { StartBenchmark(); }
    void OnUpdate() override;
    void OnDestroyed() override;
    Routine PlayCharacter(size_t characterIndex);
    const CharacterInfo& Info(size_t characterIndex) const;

    CharacterInfo bossCharacterInfo;
    std::vector<CharacterInfo> playerCharacterInfoCollection;
    float benchmarkSpeed = 1.5f;
    /// How many hits a move may show on each of its targets, one drawn at random per move.
    std::vector<int> possibleSpawnAmounts;
    Ref<engine::NavigationSurface> surface;
    bool isLoopAnimation = false;
    std::vector<RoutineSlot> characterRoutines;
    /// Where the characters' hits are rented from while the scene is there.
    Owned<VFXPool> vfxPool;
    /// The spawns of the hits shown since the last move.
    std::vector<RoutineSlot> hitRoutines;
};

/// Moves its object from where it starts along +z and jumps back, after a pause at each end.
class BenchmarkProjectile : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreated() override;
    void OnStart() override { waitRoutine.Restart(Wait()); }
    void OnUpdate() override;
    Routine Wait();

    float distance = 10;
    /// Units a second.
    float speed = 8;
    float delayTime = 0.5f;
    Vector3 startPosition, targetPosition;
    bool isWaiting = false;
    RoutineSlot waitRoutine;
};

} // namespace pellinor
