/*
 * Draws one character slot and, in UIArenaPairCharacterGroup, two slots with the bond between
 * them. Populate first picks one of three looks: unknown, empty, or a character with its icon,
 * rarity frame, level, stars, role and background effect. SetBlank draws a slot without a
 * character: it returns the loaded sprites and puts fixed pictures in their place. The atlas
 * sprites of a slot are loaded by its own spriteLoader, so Dispose has to release that loader.
 */
#include "game/modes/arena/widgets/ui_arena_character_slot.h"

#include "game/foundation/logging.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| {1}: ", "UIArenaCharacterSlot");

} // namespace

REGISTER_COMPONENT(UIArenaCharacterSlot);
REGISTER_COMPONENT(UIArenaPairCharacterGroup);

void UIArenaCharacterSlot::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterLevelComponent", characterLevelComponent);
    fields("characterLevelText", characterLevelText);
    fields.Optional("emptyCharacterIcon", emptyCharacterIcon);
    fields.Optional("unknownCharacterIcon", unknownCharacterIcon);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields("characterBGVFXImage", characterBGVFXImage);
    fields("characterRoleContainer", characterRoleContainer);
    fields("characterRoleIcon", characterRoleIcon);
    fields("characterRoleBackground", characterRoleBackground);
    fields("rarityStarGroup", rarityStarGroup);
    fields("rarityFrameIcon", rarityFrameIcon);
    fields("rarityBGIcon", rarityBGIcon);
    fields.Optional("emptyRarityFrameSprite", emptyRarityFrameSprite);
    fields.Optional("emptyBGColor", emptyBGColor);
    fields.Optional("normalBGColor", normalBGColor);
    fields.Optional("unknownMark", unknownMark);
}

void UIArenaCharacterSlot::Init() {
    if (rarityStarGroup)
        rarityStarGroup->Init();
}

void UIArenaCharacterSlot::Dispose() {
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    spriteLoader.Dispose();
}

void UIArenaCharacterSlot::Populate(const UIArenaCharacterSlotModel& model) {
    // Unknown is tested before empty, so a model with both flags set is drawn as unknown.
    if (model.IsUnknown)
        return SetUnknown();
    if (model.IsEmpty)
        return SetEmpty();
    // Undoes what SetBlank may have left from an earlier unknown look.
    isShowingUnknown = false;
    if (unknownMark)
        unknownMark->SetActive(false);
    SetIcon(characterIcon, model.CharacterAtlasName, model.CharacterAssetName);
    // Without a rarity model the frame and background keep their sprites; the background color is
    // set in either case, since SetBlank may have changed it.
    if (model.CharacterRarityIconModel) {
        SetIcon(rarityFrameIcon, model.CharacterRarityIconModel->AtlasName, model.CharacterRarityIconModel->SpriteName);
        SetIcon(rarityBGIcon, model.CharacterRarityIconModel->BGAtlasName,
                model.CharacterRarityIconModel->BGSpriteName);
    }
    rarityBGIcon->SetColor(normalBGColor);
    SetLevelText(model.IsShowLevel, model.LevelString);
    SetQuality(model.IsShowQuality, model.Quality, model.RarityIconSpriteName, model.QualityVFXToShowAmount,
               model.QualityVFXColor);
    SetCharacterRole(model.CharacterRoleModel);
    characterBGVFXObject->SetActive(model.IsShowBGVFX);
    characterBGVFXImage->SetColor(model.BGVFXColor);
}

// The background effect keeps its state: only a populated slot decides it.
void UIArenaCharacterSlot::SetBlank(const Shared<Sprite>& icon) {
    // When both blank pictures are the same sprite, or both are unset, the two looks cannot be
    // told apart by the icon; the slot then counts as empty and the unknown mark stays hidden.
    isShowingUnknown = icon == unknownCharacterIcon && icon != emptyCharacterIcon;
    // The atlas sprites are given back first, then the blank pictures are set directly on the
    // images, outside the loader.
    spriteLoader.UnloadSprite(characterIcon);
    spriteLoader.UnloadSprite(rarityFrameIcon);
    spriteLoader.UnloadSprite(rarityBGIcon);
    characterIcon->SetSprite(icon);
    rarityBGIcon->SetColor(emptyBGColor);
    rarityFrameIcon->SetSprite(emptyRarityFrameSprite);
    if (unknownMark)
        unknownMark->SetActive(isShowingUnknown);
    // Level, stars and role belong to a known character, so they are switched off; Populate turns
    // them on again as the model asks.
    characterLevelComponent->SetActive(false);
    rarityStarGroup->SetActiveStatus(false);
    SetCharacterRole(std::nullopt);
}

void UIArenaCharacterSlot::SetIcon(Image* image, const std::string& atlasName, const std::string& assetName) {
    if (!image) {
        LOG.Error("Icon ref is null");
        return;
    }
    // An empty name is no error: nothing is loaded and the image keeps its sprite.
    if (atlasName.empty() || assetName.empty())
        return;
    spriteLoader.LoadSprite(image, atlasName, assetName);
}

void UIArenaCharacterSlot::SetLevelText(bool isActive, const std::string& levelString) {
    characterLevelComponent->SetActive(isActive);
    // The text is refreshed only when visible, so a hidden label can hold an old level.
    if (isActive)
        characterLevelText->SetText(levelString);
}

void UIArenaCharacterSlot::SetQuality(bool isActive, int quality, const std::string& rarityIconSpriteName,
                                      int vfxToShowAmount, Color vfxColor) {
    rarityStarGroup->SetActiveStatus(isActive);
    if (isActive)
        rarityStarGroup->SetRarity(quality, rarityIconSpriteName, false, vfxToShowAmount, vfxColor);
}

void UIArenaCharacterSlot::SetCharacterRole(const std::optional<UIArenaCharacterSlotRoleIconModel>& roleModel) {
    characterRoleIcon->SetColor(SPRITE_COLOR);
    characterRoleBackground->SetColor(SPRITE_COLOR);
    if (!roleModel) {
        // Hiding the container alone would keep the two sprites loaded, so they are also released.
        characterRoleContainer->SetActive(false);
        spriteLoader.UnloadSprite(characterRoleIcon);
        spriteLoader.UnloadSprite(characterRoleBackground);
        return;
    }
    characterRoleContainer->SetActive(true);
    // Icon and background are loaded independently; one with a missing name is skipped and the
    // other is still loaded.
    if (!roleModel->AtlasName.empty() && !roleModel->SpriteName.empty())
        spriteLoader.LoadSprite(characterRoleIcon, roleModel->AtlasName, roleModel->SpriteName, 1,
                                SPRITE_STARTING_ALPHA);
    if (!roleModel->BGAtlasName.empty() && !roleModel->BGSpriteName.empty())
        spriteLoader.LoadSprite(characterRoleBackground, roleModel->BGAtlasName, roleModel->BGSpriteName, 1,
                                SPRITE_STARTING_ALPHA);
}

void UIArenaPairCharacterGroup::Describe(Fields& fields) {
    fields("bondIcon", bondIcon);
    fields("friendImage", friendImage);
    fields("rivalImage", rivalImage);
    fields("characterSlot1", characterSlot1);
    fields("characterSlot2", characterSlot2);
}

void UIArenaPairCharacterGroup::Init() {
    characterSlot1->Init();
    characterSlot2->Init();
}

void UIArenaPairCharacterGroup::Dispose() {
    if (characterSlot1)
        characterSlot1->Dispose();
    if (characterSlot2)
        characterSlot2->Dispose();
}

void UIArenaPairCharacterGroup::Populate(const std::optional<UIArenaPairCharacterGroupModel>& model) {
    // The bond icon needs a model with at least one of the two flags. Without a model it is hidden
    // and the early return leaves the slots as they were.
    bondIcon->SetActive(model && (model->IsFriendImageActive || model->IsRivalImageActive));
    if (!model)
        return;
    friendImage->SetActive(model->IsFriendImageActive);
    rivalImage->SetActive(model->IsRivalImageActive);
    characterSlot1->Populate(model->CharacterSlot1);
    characterSlot2->Populate(model->CharacterSlot2);
}

void UIArenaPairCharacterGroup::SetEmpty() {
    friendImage->SetActive(false);
    rivalImage->SetActive(false);
    characterSlot1->SetEmpty();
    characterSlot2->SetEmpty();
}

void UIArenaPairCharacterGroup::Depopulate() {
    characterSlot1->Depopulate();
    characterSlot2->Depopulate();
}

} // namespace pellinor
