/*
 * Fills the profile's showcase area from a layout model. UIPlayerProfileCharacterGroup::Populate
 * reads the model's display type, lets ShowGroups switch and place the scene groups, then hands
 * the detail part to the solo or duo group, which passes names, stars, level and bond on to its
 * own widgets. The memory layout stops after the switch, so it fills no details and loads no
 * background here. OnCreated makes the sprite loader and must run before Populate.
 */
#include "game/social/widgets/ui_player_profile_character_group.h"

#include "engine/ui/rect_transform.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/rarity_stars.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIPlayerProfileCharacterGroup");

// Lets ShowGroups run in a scene without a memory holder; the groups it calls directly must be
// set.
void SetActiveIfPresent(const Ref<SceneObject>& object, bool isActive) {
    if (object)
        object->SetActive(isActive);
}

} // namespace

REGISTER_COMPONENT(UICharacterGroup);

void UICharacterDetailGroup::Describe(Fields& fields) {
    fields("characterNameText", characterNameText);
    fields("rarityStarGroup", rarityStarGroup);
}

void UICharacterDetailGroup::OnCreated() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    rarityStarGroup->Init();
}

void UICharacterDetailGroup::OnDestroyed() {
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
}

// A null model leaves the name and stars as they were.
void UICharacterDetailGroup::Populate(const UICharacterDetailGroupModel* model) {
    if (!model)
        return;
    LocalizationHelper::SetLocalizedText(characterNameText.Get(), model->CharacterNameKey);
    rarityStarGroup->SetRarity(model->Stars, model->RarityIconSpriteName, false, model->QualityVFXToShowAmount,
                               model->QualityVFXColor);
}

REGISTER_COMPONENT(UICharacterDetailGroup);

void UISoloCharacterDetailGroup::Describe(Fields& fields) {
    UICharacterDetailGroup::Describe(fields);
    fields("levelText", levelText);
    fields("content", content);
}

// The level and content change only when the model really is the solo type. The cast gives null
// for a null pointer and for a plain detail model, so both leave these two widgets alone.
void UISoloCharacterDetailGroup::Populate(const UICharacterDetailGroupModel* model) {
    UICharacterDetailGroup::Populate(model);
    if (const auto* solo = dynamic_cast<const UISoloCharacterDetailGroupModel*>(model)) {
        levelText->SetText(std::to_string(solo->Level));
        content->SetActive(solo->IsDetailShown);
    }
}

REGISTER_COMPONENT(UISoloCharacterDetailGroup);

void UIBondGroup::Describe(Fields& fields) {
    fields("friendGroup", friendGroup);
    fields("rivalGroup", rivalGroup);
    fields("friendNormal", friendNormal);
    fields("friendGlow", friendGlow);
    fields("rivalNormal", rivalNormal);
    fields("rivalGlow", rivalGlow);
    fields("friendLevelText", friendLevelText);
    fields("rivalLevelText", rivalLevelText);
}

// Both sides get the same level and glow state; only the group switch tells friend from rival. For
// a rival bond of level 3 that isn't maxed, rivalGroup is on, friendGroup off, both glows off,
// both normals on, and both texts read 3.
void UIBondGroup::Populate(const UIBondGroupModel& model) {
    friendGroup->SetActive(model.IsFriend);
    rivalGroup->SetActive(!model.IsFriend);
    for (const Ref<SceneObject>* glow : {&friendGlow, &rivalGlow})
        (*glow)->SetActive(model.IsMaxedBond);
    for (const Ref<SceneObject>* normal : {&friendNormal, &rivalNormal})
        (*normal)->SetActive(!model.IsMaxedBond);
    for (const Ref<Text>* text : {&friendLevelText, &rivalLevelText})
        (*text)->SetText(std::to_string(model.Level));
}

REGISTER_COMPONENT(UIBondGroup);

void UIDuoCharacterDetailGroup::Describe(Fields& fields) {
    fields("leftCharacterGroup", leftCharacterGroup);
    fields("rightCharacterGroup", rightCharacterGroup);
    fields("bondGroup", bondGroup);
}

void UIDuoCharacterDetailGroup::Populate(const UIDuoCharacterDetailGroupModel& model) {
    leftCharacterGroup->Populate(&model.LeftCharacter);
    rightCharacterGroup->Populate(&model.RightCharacter);
    bondGroup->Populate(model.Bond);
}

void UIDuoCharacterDetailGroup::Depopulate() {
    leftCharacterGroup->Depopulate();
    rightCharacterGroup->Depopulate();
}

REGISTER_COMPONENT(UIDuoCharacterDetailGroup);

void UIPlayerProfileCharacterGroup::Describe(Fields& fields) {
    fields("bg", bg);
    fields("memoryBGHolder", memoryBGHolder);
    fields("rightCharacterGroup", rightCharacterGroup);
    fields("leftCharacterGroup", leftCharacterGroup);
    fields("characterSplashHolder", characterSplashHolder);
    fields("rightCharacterSplashHolder", rightCharacterSplashHolder);
    fields("soloCharacterGroup", soloCharacterGroup);
    fields("duoCharacterGroup", duoCharacterGroup);
}

// Null when the holder isn't set, so callers must check before parenting art to it.
Transform* UIPlayerProfileCharacterGroup::CharacterSplashHolder() const {
    return characterSplashHolder ? characterSplashHolder->GetTransform() : nullptr;
}

Transform* UIPlayerProfileCharacterGroup::RightCharacterSplashHolder() const {
    return rightCharacterSplashHolder ? rightCharacterSplashHolder->GetTransform() : nullptr;
}

void UIPlayerProfileCharacterGroup::OnCreated() {
    loader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIPlayerProfileCharacterGroup::OnDestroyed() {
    if (loader)
        loader->Dispose();
}

// Both flags false means the memory layout: the cadet groups and bg go off and the memory holder
// goes on. Populate never passes both as true.
void UIPlayerProfileCharacterGroup::ShowGroups(bool isSolo, bool isDuo) {
    rightCharacterGroup->SetActive(isDuo);
    leftCharacterGroup->SetActive(isSolo || isDuo);
    soloCharacterGroup->SetActive(isSolo);
    duoCharacterGroup->SetActive(isDuo);
    bg->SetActive(isSolo || isDuo);
    SetActiveIfPresent(memoryBGHolder, !isSolo && !isDuo);
    // A duo stands side by side, smaller, between the columns; a single cadet in the middle. The groups stand on
    // their bottom edge, so a smaller cadet keeps its feet where a single one has them.
    const float scale = isDuo ? DUO_ART_SCALE : 1.0f;
    // In a duo the left cadet stands at x = -20 - 125 = -145 and the right one at -20 + 125 = 105.
    // A solo layout puts x back to 0 and the scale to 1, which undoes an earlier duo. The height
    // set in the scene is kept.
    if (RectTransform* left = RectTransform::Of(leftCharacterGroup->GetSceneObject())) {
        left->SetAnchoredPosition({isDuo ? DUO_ART_CENTRE - DUO_ART_OFFSET : 0.0f, left->AnchoredPosition().y});
        left->SetLocalScale({scale, scale, 1});
    }
    if (RectTransform* right = RectTransform::Of(rightCharacterGroup->GetSceneObject())) {
        right->SetAnchoredPosition({DUO_ART_CENTRE + DUO_ART_OFFSET, right->AnchoredPosition().y});
        right->SetLocalScale({scale, scale, 1});
    }
}

void UIPlayerProfileCharacterGroup::Populate(const BaseUIProfileCharacterGroupModel& model) {
    switch (model.DisplayType()) {
    case DisplayTypeEnum::Solo: {
        ShowGroups(true, false);
        // The cast is unchecked, so a model that reports Solo must derive from
        // UISoloCharacterGroupModel. The same holds for Duo and its model below.
        soloCharacterGroup->Populate(&static_cast<const UISoloCharacterGroupModel&>(model).Detail);
        break;
    }
    case DisplayTypeEnum::Duo:
        ShowGroups(false, true);
        duoCharacterGroup->Populate(static_cast<const UIDuoCharacterGroupModel&>(model).Detail);
        break;
    case DisplayTypeEnum::Memory: ShowGroups(false, false); return;
    // An unknown type is logged and leaves the groups as the last valid layout set them.
    default: LOG.Error("Invalid Display Type: {}", int(model.DisplayType())); return;
    }
    // Needs both names. If either is empty, bg keeps its earlier sprite, though ShowGroups has
    // already made it active.
    if (!model.BGAtlasName.empty() && !model.BGSpriteName.empty())
        loader->LoadSprite(bg.Get(), model.BGAtlasName, model.BGSpriteName);
}

void UIPlayerProfileCharacterGroup::Depopulate() {
    soloCharacterGroup->Depopulate();
    duoCharacterGroup->Depopulate();
}

REGISTER_COMPONENT(UIPlayerProfileCharacterGroup);

void UIPlayerProfileMemoryBackground::Describe(Fields& fields) {
    fields("image", image);
}

void UIPlayerProfileMemoryBackground::InstantShow() {
    if (image)
        image->SetActive(true);
}

void UIPlayerProfileMemoryBackground::InstantHide() {
    if (image)
        image->SetActive(false);
}

REGISTER_COMPONENT(UIPlayerProfileMemoryBackground);

} // namespace pellinor
