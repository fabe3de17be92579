/*
 * Binds the avatar, the titles and the saved layouts of a profile to their keys; ProfileModel
 * holds the layouts, and each of those carries its own content.
 */
#include "game/backend/models/profile_models.h"

namespace pellinor {

void AvatarModel::Describe(Fields& fields) {
    fields("Id", Id);
}

void PlayerTitleModel::Describe(Fields& fields) {
    fields("TitleByType", TitleByType);
}

void PlayerProfileLayoutModel::Describe(Fields& fields) {
    fields("Layout", Layout);
    fields("ShowcaseIds", ShowcaseIds);
    fields("BackgroundId", BackgroundId);
    fields("MemoryId", MemoryId);
    fields("IsShowData", IsShowData);
}

void ProfileModel::Describe(Fields& fields) {
    fields("CurrentLayout", CurrentLayout);
    fields("Layouts", Layouts);
}

} // namespace pellinor
