#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataSoundManager;

/// Loads the battle's generic sounds, the miss and the break, and plays them.
class GenericGameplaySFXPlayer : public Object {
public:
    void Init();
    /// Loads once; later calls do nothing.
    void Load();
    /// Logs when `Load` has not been called.
    bool IsLoadedDone() const;
    void PlayMissSFX();
    void PlayBreakSFX();
    void Unload();
    void Dispose();

private:
    Ref<GameDataSoundManager> soundManager;
    std::vector<Guid> usages;
    int requestedCount = 0;
    int loadedCount = 0;
    bool isLoadCalled = false;
};

} // namespace pellinor
