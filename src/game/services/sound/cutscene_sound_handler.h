#pragma once

#include "game/services/sound/battle_sound_handlers.h"

namespace pellinor {

/// The sounds of the battle's skill cut-scenes: loaded together before the battle, then the effect of the cut-scene
/// about to play and the cut-in voices, heard flat.
class CutsceneSoundHandler : public BaseSFXHandler {
public:
    using BaseSFXHandler::Init;
    /// Serves no character.
    void Init() {
        sfxId.clear();
        Init(nullptr);
    }
    /// Answers the usage id, or the empty id for an empty set, which loads nothing.
    Guid PreloadCutsceneSound(const Set<std::string>& soundIds);
    /// True when nothing waits to load.
    bool IsLoaded() const;
    void SetupSFXId(std::string id) { sfxId = std::move(id); }
    void ClearSFXId() { sfxId.clear(); }
    void PlayCutsceneSFX() const { PlaySound(sfxId); }
    void PlayCutinVO(const std::string& voId) const { PlaySound(voId); }

private:
    std::string sfxId;
};

} // namespace pellinor
