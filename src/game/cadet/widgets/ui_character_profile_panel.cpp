/*
 * Copies a profile model onto a card of images and labels. Populate hands each piece of the model
 * to its own setter: the picture setters funnel into SetImage, which asks the atlas loader for the
 * sprite, and the text setters write straight to their labels. Initialize creates the loader and
 * so has to run before Populate, or the pictures are skipped while the texts still appear. Dispose
 * gives up the loader and empties the images.
 */
#include "game/cadet/widgets/ui_character_profile_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {

UIPlayerCharacterProfilePanel::UIPlayerCharacterProfilePanel() = default;
// Defined here rather than in the header because this is where the included loader header makes
// UISimpleAtlasSpriteLoader a complete type for the owning pointer to destroy.
UIPlayerCharacterProfilePanel::~UIPlayerCharacterProfilePanel() = default;

void UIPlayerCharacterProfilePanel::Describe(Fields& fields) {
    fields("backgroundImage", backgroundImage);
    fields("profileBackgroundImage", profileBackgroundImage);
    fields("characterImage", characterImage);
    fields("characterBackgroundImage", characterBackgroundImage);
    fields("signatureImage", signatureImage);
    fields("groupText", groupText);
    fields("nameText", nameText);
    fields("numberText", numberText);
    fields("birthdayText", birthdayText);
    fields("heightText", heightText);
    fields("originText", originText);
    fields("elementText", elementText);
    fields("animaGearText", animaGearText);
    fields("hobbyText", hobbyText);
    fields("descriptionText", descriptionText);
}

void UIPlayerCharacterProfilePanel::Initialize() {
    // From here until Dispose a loader exists and SetImage takes effect; outside that span its
    // calls return without doing anything.
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// Every text is overwritten, even with an empty string, but a picture whose names are empty is not
// touched. A card reused for a second character therefore shows the new texts at once, while such
// a picture stays as the earlier call left it.
void UIPlayerCharacterProfilePanel::Populate(const UICharacterProfilePanelModel& data) {
    const UICharacterProfileBackgroundModel& background = data.BackgroundModel;
    const UICharacterProfileImageModel& image = data.CharacterImageModel;
    const UICharacterProfileDetailModel& detail = data.CharacterDetailModel;
    SetBackgroundImage(background.BackgroundImageAtlasName, background.BackgroundImageSpriteName);
    SetProfileBackgroundImage(background.ProfileBackgroundImageAtlasName, background.ProfileBackgroundImageSpriteName);
    SetCharacterImage(image.CharacterImageAtlasName, image.CharacterImageSpriteName);
    SetCharacterBackgroundImage(image.CharacterBackgroundImageAtlasName, image.CharacterBackgroundImageSpriteName);
    SetSignatureImage(detail.SignatureImageAtlasName, detail.SignatureImageSpriteName);
    SetGroupText(detail.GroupText);
    SetNameText(detail.NameText);
    SetNumberText(detail.NumberText);
    SetBirthdayText(detail.BirthdayText);
    SetHeightText(detail.HeightText);
    SetOriginText(detail.OriginText);
    SetElementText(detail.ElementText);
    SetAnimaGearText(detail.AnimaGearText);
    SetHobbyText(detail.HobbyText);
    SetDescriptionText(detail.DescriptionText);
}

void UIPlayerCharacterProfilePanel::SetImage(const Ref<Image>& image, const std::string& atlasName,
                                             const std::string& spriteName) {
    // Both names are needed to find a sprite: an atlas name of "portraits" with an empty sprite
    // name returns here, and so does any call made before Initialize or after Dispose.
    if (atlasName.empty() || spriteName.empty() || !spriteLoader)
        return;
    // The loader receives the target image itself instead of returning a sprite, so nothing is
    // assigned in this method.
    spriteLoader->LoadSprite(image.Get(), atlasName, spriteName, 1, 1, {}, true);
}

void UIPlayerCharacterProfilePanel::SetBackgroundImage(const std::string& atlasName, const std::string& spriteName) {
    SetImage(backgroundImage, atlasName, spriteName);
}

void UIPlayerCharacterProfilePanel::SetProfileBackgroundImage(const std::string& atlasName,
                                                              const std::string& spriteName) {
    SetImage(profileBackgroundImage, atlasName, spriteName);
}

void UIPlayerCharacterProfilePanel::SetCharacterImage(const std::string& atlasName, const std::string& spriteName) {
    SetImage(characterImage, atlasName, spriteName);
}

void UIPlayerCharacterProfilePanel::SetCharacterBackgroundImage(const std::string& atlasName,
                                                                const std::string& spriteName) {
    SetImage(characterBackgroundImage, atlasName, spriteName);
}

void UIPlayerCharacterProfilePanel::SetSignatureImage(const std::string& atlasName, const std::string& spriteName) {
    SetImage(signatureImage, atlasName, spriteName);
}

void UIPlayerCharacterProfilePanel::SetGroupText(const std::string& value) {
    // The label is used without a null check, here and in the text setters below, so these
    // references must be filled in before Populate runs. Only the images are checked for null, and
    // that in Dispose.
    groupText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetNameText(const std::string& value) {
    nameText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetNumberText(const std::string& value) {
    numberText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetBirthdayText(const std::string& value) {
    birthdayText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetHeightText(const std::string& value) {
    heightText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetOriginText(const std::string& value) {
    originText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetElementText(const std::string& value) {
    elementText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetAnimaGearText(const std::string& value) {
    animaGearText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetHobbyText(const std::string& value) {
    hobbyText->SetText(value);
}

void UIPlayerCharacterProfilePanel::SetDescriptionText(const std::string& value) {
    descriptionText->SetText(value);
}

void UIPlayerCharacterProfilePanel::Dispose() {
    // The member is emptied before the loader's own Dispose runs, so a second Dispose finds null
    // and skips this step, and a SetImage call made meanwhile finds no loader.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
    // Comes after the loader is disposed. Setting null drops the sprites the images hold, so the
    // card does not keep them in use.
    for (const Ref<Image>& image :
         {backgroundImage, profileBackgroundImage, characterImage, characterBackgroundImage, signatureImage})
        if (image)
            image->SetSprite(nullptr);
}

REGISTER_COMPONENT(UIPlayerCharacterProfilePanel);

} // namespace pellinor
