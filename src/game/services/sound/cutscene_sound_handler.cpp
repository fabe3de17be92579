#include "game/services/sound/cutscene_sound_handler.h"

#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {

REGISTER_COMPONENT(CutsceneSoundHandler);

void CutsceneSoundHandler::Init() {
    soundManager = SharedContext::TryGet<GameDataSoundManager>();
    cutsceneSoundId.clear();
}

void CutsceneSoundHandler::Dispose() {
    if (soundManager && !preloadUsageId.IsEmpty())
        soundManager->UnloadSoundId(preloadUsageId);
    preloadUsageId = Guid();
    cutsceneSoundId.clear();
    soundManager = nullptr;
}

void CutsceneSoundHandler::PreloadCutsceneSound(const Set<std::string>& soundIds) {
    if (!soundManager || soundIds.empty())
        return;
    const Guid previous = preloadUsageId;
    preloadUsageId = soundManager->LoadSoundId(soundIds);
    if (!previous.IsEmpty())
        soundManager->UnloadSoundId(previous);
}

bool CutsceneSoundHandler::IsLoaded() const {
    return !soundManager || preloadUsageId.IsEmpty() || soundManager->IsSoundLoaded(preloadUsageId);
}

void CutsceneSoundHandler::PlaySound(const std::string& soundId) const {
    if (!soundId.empty() && soundManager)
        static_cast<void>(soundManager->StartPlay(soundId, !preloadUsageId.IsEmpty(), true, false));
}

} // namespace pellinor
