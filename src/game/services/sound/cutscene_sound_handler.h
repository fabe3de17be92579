#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"

namespace pellinor {

class GameDataSoundManager;

/// The sounds of the battle's skill cut-scenes: loaded together before the battle, and the one of the cut-scene
/// about to play.
class CutsceneSoundHandler : public Component {
public:
    void Init();
    void Dispose();
    /// Loads the set under one usage, releasing the one before.
    void PreloadCutsceneSound(const Set<std::string>& soundIds);
    /// True when nothing waits to load.
    bool IsLoaded() const;
    void SetCutsceneSoundId(std::string soundId) { cutsceneSoundId = std::move(soundId); }
    const std::string& CutsceneSoundId() const { return cutsceneSoundId; }
    void PlayCutsceneSFX() const { PlaySound(cutsceneSoundId); }
    void PlaySound(const std::string& soundId) const;

private:
    Ref<GameDataSoundManager> soundManager;
    Guid preloadUsageId;
    std::string cutsceneSoundId;
};

} // namespace pellinor
