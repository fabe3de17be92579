/*
 * Pairs the members of the profile, title and mail records with their serialized keys, one
 * Describe for each record.
 */
#include "game/data/records/profile_data.h"

namespace pellinor {

void ProfileData::Describe(Fields& fields) {
    fields("id", Id);
    fields("type", Type);
    fields("icon_name", IconName);
    fields("icon_atlas", IconAtlas);
    fields("asset_name", AssetName);
    fields("asset_atlas", AssetAtlas);
    // The key says prefab_name although the member is a path, so renaming either one must leave
    // this pairing intact.
    fields("prefab_name", AssetPath);
}

void TitleData::Describe(Fields& fields) {
    fields("id", Id);
    fields("localization_desc", LocalizationDescription);
    fields("type", Type);
}

void InboxData::Describe(Fields& fields) {
    fields("id", Id);
    fields("localization_title", LocalizationTitle);
    fields("localization_sender", LocalizationSenderName);
    fields("localization_body", LocalizationBody);
}

} // namespace pellinor
