/*
 * Shows either the title object or the no-title object, never both, and writes the words only
 * where a text is bound.
 */
#include "game/social/widgets/ui_player_title.h"

namespace pellinor {

REGISTER_COMPONENT(UIPlayerTitle);

void UIPlayerTitle::Describe(Fields& fields) {
    fields("noTitle", noTitle);
    fields("title", title);
    fields("titleText", titleText);
}

void UIPlayerTitle::Populate(const PlayerProfileLocalizationHelper::PlayerTitleModel& data) {
    title->SetActive(!data.IsNoTitle);
    noTitle->SetActive(data.IsNoTitle);
    if (titleText)
        titleText->SetText(data.TitleString);
}

// Clears the words only; whichever object was showing stays active.
void UIPlayerTitle::Depopulate() {
    if (titleText)
        titleText->SetText("");
}

} // namespace pellinor
