/*
 * Loads the generic combat sounds, tracks when they are ready and plays the miss sound. Init comes
 * first, since it fetches the sound manager that Load and PlayMissSFX use and creates the helper
 * that judges hits. PlaySFXByHitInfo hands the damage to that helper, which calls back into
 * PlayMissSFX when a miss should be heard. Unload gives the usages back and allows a new Load.
 */
#include "game/services/sound/generic_gameplay_sfx_player.h"

#include "game/app/game_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/services/sound/gameplay_hit_sfx_player.h"
#include "game/services/sound/sound_config_keys.h"

namespace pellinor {

namespace {

constexpr Logger LOG("[GenericGameplaySFXPlayer] ");

} // namespace

GenericGameplaySFXPlayer::GenericGameplaySFXPlayer() = default;
// Defined here because the header only declares GameplayHitSFXPlayer, and destroying the owned
// helper needs its full type.
GenericGameplaySFXPlayer::~GenericGameplaySFXPlayer() = default;

void GenericGameplaySFXPlayer::Init(GameplayStateController* gameplayStateController) {
    gameplayHitSFXPlayer = MakeOwned<GameplayHitSFXPlayer>();
    gameplayHitSFXPlayer->Init(gameplayStateController, this);
    const Ref<GameController> game = SharedContext::Get<GameController>();
    soundManager = game ? game->GetGameDataSoundManager().Get() : nullptr;
    loadedCount = 0;
}

void GenericGameplaySFXPlayer::Load() {
    if (isLoadCalled)
        return;
    // Set even when there is no sound manager, so that IsLoadedDone does not report a forgotten
    // Load.
    isLoadCalled = true;
    if (!soundManager)
        return;
    for (const char* soundId : GENERIC_GAMEPLAY_SFX_ARRAY) {
        ++requestedCount;
        usages.push_back(soundManager->LoadSoundId(soundId, Bind(this, [this] { ++loadedCount; })));
    }
}

bool GenericGameplaySFXPlayer::IsLoadedDone() const {
    if (!isLoadCalled) {
        LOG.Error("Generic combat SFX doesn't call Load");
        return false;
    }
    // With two sounds requested, one finished load gives 1 >= 2, still false, and the second makes
    // it true. Without a sound manager both counts are 0, so the result is true and a caller that
    // waits for it is not held up.
    return loadedCount >= requestedCount;
}

void GenericGameplaySFXPlayer::PlayMissSFX() {
    if (soundManager)
        soundManager->StartPlay(SoundConfigKeys::SFX::Combat::GENERIC_GAMEPLAY_MISS_SFX_SOUND_ID);
}

void GenericGameplaySFXPlayer::PlaySFXByHitInfo(const DamageTakenInfo& damageTakenInfo) const {
    if (gameplayHitSFXPlayer)
        gameplayHitSFXPlayer->PlaySFXByHitInfo(damageTakenInfo);
}

void GenericGameplaySFXPlayer::Unload() {
    if (soundManager) {
        for (const Guid usage : usages)
            soundManager->UnloadSoundId(usage);
    }
    usages.clear();
    requestedCount = 0;
    loadedCount = 0;
    isLoadCalled = false;
}

void GenericGameplaySFXPlayer::Dispose() {
    // Must run while soundManager is still set, or the usages would be cleared without being given
    // back.
    Unload();
    soundManager = nullptr;
    if (gameplayHitSFXPlayer)
        gameplayHitSFXPlayer->Dispose();
    gameplayHitSFXPlayer = nullptr;
}

} // namespace pellinor
