/*
 * Captures what a row visibly shows and restarts its buttons' click delay when a later capture
 * differs, so a click meant for the old entry does not land on the new one.
 */
#include "game/ui/row_turnover.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

RowLook RowLook::Of(const Component& row) {
    RowLook look;
    // A hidden row yields an empty look, so it counts as changed once it appears with any text or
    // picture.
    if (!row.GetSceneObject()->IsActiveInHierarchy())
        return look;
    for (const Ref<Text>& text : row.GetComponentsInChildren<Text>())
        look.texts.push_back(text->GetText());
    for (const Ref<Image>& image : row.GetComponentsInChildren<Image>())
        look.pictures.push_back(image->GetSprite().Get());
    return look;
}

void RowLook::HoldBackClicksIfChanged(const Component& row, const RowLook& before) {
    if (Of(row) != before)
        HoldBackClicks(row);
}

void RowLook::HoldBackClicks(const Component& row) {
    for (const Ref<GameButton>& button : row.GetComponentsInChildren<GameButton>(true))
        button->UpdatePreviousClickTime();
}

} // namespace pellinor
