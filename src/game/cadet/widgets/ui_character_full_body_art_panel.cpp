/*
 * Drives a page that shows one character sprite over a background and lets the player move and
 * scale it through a drag helper and a zoom helper, both bound to the same container. Init wires
 * the controls and leaves the page hidden, Populate supplies the sprites, and Show opens the page
 * with the view reset. The reset button and a double tap share one reset path. Dispose drops the
 * subscriptions before it disposes the helpers.
 */
#include "game/cadet/widgets/ui_character_full_body_art_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_event_triggers.h"
#include "game/ui/widgets/ui_smooth_drag.h"

namespace pellinor {

void UICharacterFullBodyArtPanel::Describe(Fields& fields) {
    fields("resetLocationButton", resetLocationButton);
    fields("backButtonGroup", backButtonGroup);
    fields("backButton", backButton);
    fields("hideUIButton", hideUIButton);
    fields("showUIButton", showUIButton);
    fields("fullBodyArtCharacterContainer", fullBodyArtCharacterContainer);
    fields("fullBodyArtCharacter", fullBodyArtCharacter);
    fields("fullBodyArtBG", fullBodyArtBG);
    fields.Optional("animatedArtParent", animatedArtParent);
    // With no default assigned here, a model that lacks a sprite ends up passing null to the
    // image.
    fields.Optional("defaultFullBodyArtCharacter", defaultFullBodyArtCharacter);
    fields.Optional("defaultFullBodyArtBG", defaultFullBodyArtBG);
    fields("smoothDrag", smoothDrag);
    fields("smoothZoom", smoothZoom);
    fields("tapTrigger", tapTrigger);
}

void UICharacterFullBodyArtPanel::Init() {
    tapTrigger->Initialize();
    smoothZoom->Init(fullBodyArtCharacterContainer.Get());
    smoothDrag->Init(fullBodyArtCharacterContainer.Get(), RectTransform::Of(this));
    Subscribe();
    Hide();
}

void UICharacterFullBodyArtPanel::Subscribe() {
    // The flag lets a repeated Init pass without adding a second set of handlers.
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    resetLocationButton->ButtonClicked.Add(this, &UICharacterFullBodyArtPanel::ResetFullBodyArt);
    hideUIButton->ButtonClicked.Add(this, &UICharacterFullBodyArtPanel::OnHideUIButtonClicked);
    showUIButton->ButtonClicked.Add(this, &UICharacterFullBodyArtPanel::OnShowUIButtonClicked);
    backButton->ButtonClicked.Add(this, [this] { EventBackButtonClicked(); });
    tapTrigger->EventDoubleTap.Add(this, &UICharacterFullBodyArtPanel::ResetFullBodyArt);
}

void UICharacterFullBodyArtPanel::Unsubscribe() {
    // Clearing the flag lets a later Init subscribe again. The null checks below let Dispose run
    // on a panel whose references were not all filled in.
    hasSubscribed = false;
    for (const Ref<ButtonWithEvent>& button : {resetLocationButton, hideUIButton, showUIButton, backButton})
        if (button)
            button->ButtonClicked.Remove(this);
    if (tapTrigger)
        tapTrigger->EventDoubleTap.Remove(this);
}

void UICharacterFullBodyArtPanel::Dispose() {
    Unsubscribe();
    if (tapTrigger)
        tapTrigger->Dispose();
    if (smoothZoom)
        smoothZoom->Dispose();
    if (smoothDrag)
        smoothDrag->Dispose();
}

// The art always opens at its starting place and size.
void UICharacterFullBodyArtPanel::Show() {
    BaseUIPage::Show();
    ResetFullBodyArt();
}

void UICharacterFullBodyArtPanel::ResetFullBodyArt() {
    smoothDrag->ReturnToDefault();
    smoothZoom->ReturnToDefault();
}

void UICharacterFullBodyArtPanel::Populate(const UICharacterFullBodyArtModel& model) {
    SetFullBodyArtCharacter(model.FullBodyCharacterSprite);
    SetFullBodyArtBG(model.FullBodyBGSprite);
}

void UICharacterFullBodyArtPanel::SetFullBodyArtCharacter(Shared<Sprite> characterSprite) {
    // A null sprite selects the default instead of keeping the current picture, so the art of the
    // character shown before does not linger.
    fullBodyArtCharacter->SetSprite(characterSprite ? std::move(characterSprite) : defaultFullBodyArtCharacter);
}

void UICharacterFullBodyArtPanel::SetFullBodyArtBG(Shared<Sprite> bgSprite) {
    fullBodyArtBG->SetSprite(bgSprite ? std::move(bgSprite) : defaultFullBodyArtBG);
}

void UICharacterFullBodyArtPanel::SetRenderCamera(Camera* camera) {
    smoothDrag->SetReferenceCamera(camera);
    smoothZoom->SetReferenceCamera(camera);
}

// Keeps showUIButton the exact opposite of the other three: after SetButtonsShown(false) it is the
// one left active, which gives the player a way back.
void UICharacterFullBodyArtPanel::SetButtonsShown(bool isShown) {
    hideUIButton->SetActive(isShown);
    resetLocationButton->SetActive(isShown);
    backButtonGroup->SetActive(isShown);
    showUIButton->SetActive(!isShown);
}

bool UICharacterFullBodyArtPanel::IsUIHidden() const {
    // No separate flag is kept: the answer is the active state of showUIButton, so until
    // SetButtonsShown first runs it depends on how that button was set up.
    return showUIButton->IsActiveSelf();
}

REGISTER_COMPONENT(UICharacterFullBodyArtPanel);

} // namespace pellinor
