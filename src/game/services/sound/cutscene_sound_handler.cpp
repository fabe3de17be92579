#include "game/services/sound/cutscene_sound_handler.h"

namespace pellinor {

REGISTER_COMPONENT(CutsceneSoundHandler);

Guid CutsceneSoundHandler::PreloadCutsceneSound(const Set<std::string>& soundIds) {
    if (soundIds.empty() || !gameDataSoundManager)
        return Guid();
    // A second preload replaces the first usage rather than leaving it loaded for good.
    const Guid previous = SoundLoadedId();
    SetSoundLoadedId(gameDataSoundManager->LoadSoundId(soundIds));
    if (!previous.IsEmpty())
        gameDataSoundManager->UnloadSoundId(previous);
    return SoundLoadedId();
}

bool CutsceneSoundHandler::IsLoaded() const {
    return SoundLoadedId().IsEmpty() || !gameDataSoundManager || gameDataSoundManager->IsSoundLoaded(SoundLoadedId());
}

} // namespace pellinor
