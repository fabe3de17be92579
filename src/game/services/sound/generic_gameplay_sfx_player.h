#pragma once

#include "engine/core/guid.h"
#include "game/foundation/prelude.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

class GameDataSoundManager;
class GameplayHitSFXPlayer;
class GameplayStateController;
struct DamageTakenInfo;

/// Loads the battle's generic sounds, the miss and the break, and plays them.
class GenericGameplaySFXPlayer : public Object {
public:
    static constexpr const char* GENERIC_GAMEPLAY_SFX_ARRAY[] = {
        SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_MISS_SFX_SOUND_ID,
        SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_BREAK_SFX_SOUND_ID};

    GenericGameplaySFXPlayer();
    ~GenericGameplaySFXPlayer() override;

    /// A battle run without a state machine hears no misses.
    void Init(GameplayStateController* gameplayStateController);
    /// Loads once; later calls do nothing.
    void Load();
    /// Logs when `Load` has not been called.
    bool IsLoadedDone() const;
    void PlayMissSFX();
    /// The miss sound, for a miss in combat.
    void PlaySFXByHitInfo(const DamageTakenInfo& damageTakenInfo) const;
    void Unload();
    void Dispose();
    /// The sound service's usages of the sounds loaded, until they are unloaded.
    const std::vector<Guid>& Usages() const { return usages; }

private:
    Owned<GameplayHitSFXPlayer> gameplayHitSFXPlayer;
    Ref<GameDataSoundManager> soundManager;
    std::vector<Guid> usages;
    int requestedCount = 0;
    int loadedCount = 0;
    bool isLoadCalled = false;
};

} // namespace pellinor
