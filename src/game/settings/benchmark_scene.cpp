/*
 * Drives a scene that loads the renderer with looping character moves, hit effects and flying
 * objects. Starting it first stops any earlier run, then sets the shader time, builds the
 * navigation mesh and gives each character a routine of its own. Those routines draw random moves
 * and share one list of hit spawns, while the frame update advances the characters' effects.
 * Stopping undoes this and has to come before the effect pool is disposed of. The projectile is
 * independent and alternates between a flight and a pause.
 */
#include "game/settings/benchmark_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/navigation/navigation.h"
#include "engine/render/render_world.h"
#include "engine/scene/transform.h"
#include "game/combat/presentation/effects/character_vfx_controller.h"
#include "game/combat/presentation/effects/vfx_pool.h"
#include "game/foundation/shared_context.h"

#include <algorithm>

namespace pellinor {

namespace {
constexpr float ARRIVAL_DISTANCE = 0.001f;
} // namespace

REGISTER_COMPONENT(GISettingBenchmark);
REGISTER_COMPONENT(BenchmarkProjectile);

void GISettingBenchmark::CharacterInfo::Describe(Fields& fields) {
    fields("character", Character);
    fields("animationStates", AnimationStates);
    fields.Optional("animatorLayer", AnimatorLayer);
    fields.Optional("targets", Targets);
}

void GISettingBenchmark::Describe(Fields& fields) {
    fields("bossCharacterInfo", bossCharacterInfo);
    fields("playerCharacterInfoCollection", playerCharacterInfoCollection);
    fields.Optional("benchmarkSpeed", benchmarkSpeed);
    fields.Optional("possibleSpawnAmounts", possibleSpawnAmounts);
    fields.Optional("surface", surface);
}

GISettingBenchmark::GISettingBenchmark() = default;

GISettingBenchmark::~GISettingBenchmark() = default;

void GISettingBenchmark::OnCreated() {
    SharedContext::Add(this);
    vfxPool = MakeOwned<VFXPool>();
    vfxPool->Init();
}

void GISettingBenchmark::OnDestroyed() {
    // Another instance may have been registered since, and it must not be removed along with this
    // one.
    if (SharedContext::Get<GISettingBenchmark>().Get() == this)
        SharedContext::Remove(this);
    // The hits are rented from the pool, so the routines and effects are ended while it still
    // exists.
    StopBenchmark();
    if (vfxPool)
        vfxPool->Dispose();
    vfxPool = nullptr;
}

// The characters' effects run on the frame's time, as a battle runs them on its own.
void GISettingBenchmark::OnUpdate() {
    // The bound is inclusive because index 0 is the boss and the players start at 1: with three
    // players the loop runs from 0 to 3.
    for (size_t index = 0; index <= playerCharacterInfoCollection.size(); ++index)
        if (const Ref<CharacterVFXController> effects = Effects(Info(index)))
            effects->UpdateLogic(Clock::DeltaTime());
}

Ref<CharacterVFXController> GISettingBenchmark::Effects(const CharacterInfo& character) {
    return character.Character ? character.Character->GetComponentInChildren<CharacterVFXController>() : nullptr;
}

const GISettingBenchmark::CharacterInfo& GISettingBenchmark::Info(size_t characterIndex) const {
    return characterIndex == 0 ? bossCharacterInfo : playerCharacterInfoCollection.at(characterIndex - 1);
}

void GISettingBenchmark::StartBenchmark() {
    StopBenchmark();
    // StopBenchmark has just cleared this flag. PlayCharacter tests it before each move, so it
    // must be set before the routines start.
    isLoopAnimation = true;
    Service<RenderWorld>().SetGlobalFloat(SHADER_TIME_MULTIPLIER_NAME, benchmarkSpeed);
    BuildNavMesh();
    // All slots are made before the first routine starts, so the vector does not grow while
    // routines are running. Three players give four slots.
    characterRoutines.resize(playerCharacterInfoCollection.size() + 1);
    for (size_t index = 0; index < characterRoutines.size(); ++index)
        characterRoutines[index].Restart(PlayCharacter(index));
}

void GISettingBenchmark::BuildNavMesh() {
    if (surface)
        surface->Build();
}

void GISettingBenchmark::StopBenchmark() {
    isLoopAnimation = false;
    characterRoutines.clear();
    CleanupHitVFX();
    for (size_t index = 0; index <= playerCharacterInfoCollection.size(); ++index)
        if (const Ref<CharacterVFXController> effects = Effects(Info(index)))
            effects->ClearVFXList();
    // The render world may already be gone when the scene is torn down, so it is looked up as a
    // pointer and tested, unlike in StartBenchmark.
    if (RenderWorld* world = FindService<RenderWorld>())
        world->SetGlobalFloat(SHADER_TIME_MULTIPLIER_NAME, 1);
}

// Each character plays its moves in a random order for as long as the benchmark runs; every move starts a new
// volley of hits and puts away the volleys still showing.
Routine GISettingBenchmark::PlayCharacter(size_t characterIndex) {
    // This reference and the state name below are held across waits, so the character collection
    // must not be changed while the routines run.
    const CharacterInfo& info = Info(characterIndex);
    const Ref<Animator> animator = info.Character;
    if (!animator || info.AnimationStates.empty())
        co_return;
    animator->SetSpeed(benchmarkSpeed);
    // An empty layer name gives 0, and only an index above 0 has its weight raised and waited for.
    if (const int layer = info.AnimatorLayer.empty() ? 0 : animator->GetLayerIndex(info.AnimatorLayer); layer > 0) {
        animator->SetLayerWeight(layer, 1);
        co_await WaitUntil([animator, layer] { return !animator || animator->GetLayerWeight(layer) >= 1; });
    }
    while (isLoopAnimation && animator) {
        const std::string& state = info.AnimationStates[Random::Cosmetic().Range(0, int(info.AnimationStates.size()))];
        animator->Play(state);
        // The list of hits is shared, so a new move by one character also ends the spawns begun
        // for the others.
        CleanupHitVFX();
        PlayHitVFX(info);
        // Two waits are needed. The state may not be entered at once after Play, and the second
        // wait alone would then end immediately and draw the next move. The second ends when the
        // state is left or a transition begins. Both also end if the animator disappears, which
        // the loop condition then catches.
        co_await WaitUntil([animator, &state] { return !animator || animator->IsInState(state); });
        co_await WaitWhile(
            [animator, &state] { return animator && animator->IsInState(state) && !animator->IsInTransition(); });
    }
}

void GISettingBenchmark::PlayHitVFX(const CharacterInfo& character) {
    const Ref<CharacterVFXController> effects = Effects(character);
    // A character without effects yields an empty list, so the test of the names below also guards
    // the later use of effects.
    const std::vector<std::string> names = effects ? effects->GetAllHitVFXNames() : std::vector<std::string>();
    if (possibleSpawnAmounts.empty() || names.empty())
        return;
    const int count = possibleSpawnAmounts[Random::Cosmetic().Range(0, int(possibleSpawnAmounts.size()))];
    // Each round draws one effect name and shows it on every target: a count of 3 with two targets
    // starts six spawns. A count of 0 shows none.
    for (int spawn = 0; spawn < count; ++spawn) {
        const std::string& name = names[Random::Cosmetic().Range(0, int(names.size()))];
        for (const Ref<Transform>& target : character.Targets)
            if (target)
                hitRoutines.emplace_back().Restart(effects->PlayEffectAtRoutine(name, target, QUATERNION_IDENTITY),
                                                   this);
    }
}

void GISettingBenchmark::CleanupHitVFX() {
    hitRoutines.clear();
}

void BenchmarkProjectile::Describe(Fields& fields) {
    fields.Optional("distance", distance);
    fields.Optional("speed", speed);
    fields.Optional("delayTime", delayTime);
}

void BenchmarkProjectile::OnCreated() {
    startPosition = GetTransform()->Position();
    targetPosition = startPosition + Vector3(0, 0, distance);
}

// The jump back comes after the pause, so the object rests at the far end first. OnStart runs this
// too, which delays the first flight by the same time.
Routine BenchmarkProjectile::Wait() {
    isWaiting = true;
    co_await WaitSeconds(delayTime);
    GetTransform()->SetPosition(startPosition);
    isWaiting = false;
}

void BenchmarkProjectile::OnUpdate() {
    if (isWaiting)
        return;
    const Vector3 position = GetTransform()->Position();
    const Vector3 toTarget = targetPosition - position;
    const float step = speed * Clock::DeltaTime();
    const float remaining = glm::length(toTarget);
    // The last step lands exactly on the target and cannot overshoot. At speed 8 and a frame of
    // 0.02 seconds the step is 0.16, so with 0.1 remaining the target itself is taken. This also
    // avoids dividing by a remaining length of zero.
    GetTransform()->SetPosition(remaining <= step ? targetPosition : position + toTarget / remaining * step);
    if (glm::length(targetPosition - GetTransform()->Position()) < ARRIVAL_DISTANCE)
        waitRoutine.Restart(Wait());
}

} // namespace pellinor
