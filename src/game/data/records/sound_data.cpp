/*
 * Ties the members of the sound records to their key names in the data. A key is matched by its
 * text, so renaming one here means renaming it in the data too.
 */
#include "game/data/records/sound_data.h"

namespace pellinor {

void SoundConfig::Describe(Fields& fields) {
    fields("id", Id);
    fields("sound_id", SoundId);
}

void SoundData::Describe(Fields& fields) {
    fields("id", Id);
    fields("playlist_controller_name", PlaylistControllerName);
    fields("playlist_name", PlaylistName);
    fields("clip_or_group_name", ClipOrGroupName);
    fields("group_creator_name", GroupCreatorName);
    fields("is_load_playlist_controller", IsLoadPlaylistController);
    fields("localization_sound", LocalizationSoundKey);
    fields("localization_composer", LocalizationComposerKey);
}

} // namespace pellinor
