#pragma once

#include "engine/scene/component.h"
#include "game/foundation/prelude.h"

namespace pellinor {

/// Runs routines that must outlast scene loads and the deactivation of their owner. An object that keeps one routine
/// of its own needs only a RoutineSlot.
class CoroutineHelper : public Component {
public:
    static Ref<CoroutineHelper> Get();

    /// Starts the routine on the source, or on the helper when that is missing. Once disposed, it starts nothing.
    RoutineHandle Play(Routine coroutine, Component* source = nullptr);
    void Stop(const RoutineHandle& coroutine) { coroutine.Stop(); }
    [[nodiscard]] RoutineHandle Restart(const RoutineHandle& stopCoroutine, Routine playCoroutine,
                                        Component* source = nullptr);
    void StopAll(Component* source);
    /// These two complain, and then play or stop.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void Dispose();

private:
    void OnCreated() override;
    void OnDestroyed() override { Dispose(); }
    void OnApplicationQuit() override { Dispose(); }

    bool isDestroying = false;
};

} // namespace pellinor
