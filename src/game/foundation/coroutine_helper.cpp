/*
 * Starts and stops routines on a given component or on the helper itself, which OnCreated keeps
 * across scene loads and puts into the SharedContext for Get to find. Restart and the two
 * complaining methods go through Play and Stop. After Dispose, Play returns an empty handle until
 * OnCreated runs again.
 */
#include "game/foundation/coroutine_helper.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("[{0}] {1}: ", "CoroutineHelper").On(LogChannel::Development);

} // namespace

REGISTER_COMPONENT(CoroutineHelper);

Ref<CoroutineHelper> CoroutineHelper::Get() {
    return SharedContext::Get<CoroutineHelper>();
}

RoutineHandle CoroutineHelper::Play(Routine coroutine, Component* source) {
    if (isDestroying || !coroutine)
        return {};
    // A silenced source counts as missing: its routine runs on the helper, where StopAll on that
    // source does not reach it.
    Component* host = source && !source->IsSilenced() ? source : this;
    return host->StartRoutine(std::move(coroutine));
}

RoutineHandle CoroutineHelper::Restart(const RoutineHandle& stopCoroutine, Routine playCoroutine, Component* source) {
    Stop(stopCoroutine);
    return Play(std::move(playCoroutine), source);
}

void CoroutineHelper::StopAll(Component* source) {
    if (source && !source->IsSilenced())
        source->StopAllRoutines();
    else
        LOG.Error("Source should not be null");
}

RoutineHandle CoroutineHelper::StartCoroutine(Routine routine) {
    LOG.Error("Change to use Play method");
    return Play(std::move(routine));
}

void CoroutineHelper::StopCoroutine(const RoutineHandle& routine) {
    LOG.Error("Change to use Stop method");
    Stop(routine);
}

void CoroutineHelper::Dispose() {
    // Set before the routines are stopped, so that Play already refuses a new one meanwhile.
    isDestroying = true;
    StopAllRoutines();
}

void CoroutineHelper::OnCreated() {
    isDestroying = false;
    KeepAcrossLoads(this);
    SharedContext::Add(this);
}

} // namespace pellinor
