#include "game/ui/widgets/character_slot.h"

#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

} // namespace

REGISTER_COMPONENT(UICharacterSlot);
REGISTER_COMPONENT(UICrossSkillCharacterDialog);

void UICharacterSlot::Describe(Fields& fields) {
    fields("characterIcon", characterIcon.image);
    fields("characterIconBg", characterIconBg.image);
    fields.Optional("characterNameText", characterNameText);
    fields.Optional("deadIconObject", deadIconObject);
    fields.Optional("defaultCharacterIcon", characterIcon.defaultSprite);
    fields.Optional("defaultCharacterIconBg", characterIconBg.defaultSprite);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields("characterBGVFXImage", characterBGVFXImage);
    fields.Optional("emptyCharacterBgColor", emptyCharacterBgColor);
    fields.Optional("hpBarContainer", hpBarContainer);
    fields.Optional("hpBarSlider", hpBarSlider);
    fields("characterLevelText", characterLevelText);
    fields.Optional("rarityStarGroup", rarityStarGroup);
    fields("characterRarityFrameIcon", characterRarityFrameIcon.image);
    fields.Optional("defaultCharacterRarityFrameIcon", characterRarityFrameIcon.defaultSprite);
    fields.Optional("characterRoleContainer", characterRoleContainer);
    fields("characterRoleIcon", characterRoleIcon.image);
    fields("characterRoleBgIcon", characterRoleBgIcon.image);
    fields.Optional("defaultCharacterRoleIcon", characterRoleIcon.defaultSprite);
    fields.Optional("defaultCharacterRoleBgIcon", characterRoleBgIcon.defaultSprite);
}

void UICharacterSlot::Init() {
    for (Layer* layer :
         {&characterIcon, &characterIconBg, &characterRoleIcon, &characterRoleBgIcon, &characterRarityFrameIcon})
        layer->loader = MakeOwned<UISimpleAtlasSpriteLoader>(layer->defaultSprite);
    if (rarityStarGroup)
        rarityStarGroup->Init();
}

void UICharacterSlot::Dispose() {
    for (Layer* layer :
         {&characterIcon, &characterIconBg, &characterRoleIcon, &characterRoleBgIcon, &characterRarityFrameIcon}) {
        if (!layer->loader)
            continue;
        layer->loader->UnloadSprite(layer->image);
        std::exchange(layer->loader, nullptr)->Dispose();
    }
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
}

void UICharacterSlot::Load(Layer& layer, const std::string& atlasName, const std::string& spriteName,
                           float startingAlpha) {
    if (atlasName.empty() || spriteName.empty())
        return layer.loader->UnloadSprite(layer.image);
    layer.loader->LoadSprite(layer.image, atlasName, spriteName, 1, startingAlpha);
}

void UICharacterSlot::SetCharacterSlot(const std::optional<UICharacterSlotModel>& characterSlotModel,
                                       const std::optional<UICharacterSlotRoleTypeModel>& roleTypeModel,
                                       const std::optional<UICharacterSlotHPBarModel>& hpBarModel) {
    if (!characterSlotModel)
        return LOG.Error("Missing character slot model");
    const UICharacterSlotModel& model = *characterSlotModel;
    characterIcon.loader->LoadSprite(characterIcon.image, model.CharacterAtlasIconName, model.CharacterIconName, 1, 0);
    if (!model.IconBgSpriteAtlasName.empty() && !model.IconBgSpriteName.empty())
        characterIconBg.image->SetColor(ENABLED_BACKGROUND_COLOR);
    Load(characterIconBg, model.IconBgSpriteAtlasName, model.IconBgSpriteName, 0);
    Load(characterRarityFrameIcon, model.RarityFrameAtlasName, model.RarityFrameIconName, 0);
    SetIsDead(model.IsDead);
    SetQuality(model);
    SetCharacterName(model);
    characterBGVFXObject->SetActive(model.IsShowBGVFX);
    characterBGVFXImage->SetColor(model.BGVFXColor);
    SetCharacterRole(roleTypeModel);
    SetCharacterHPBar(hpBarModel);
}

void UICharacterSlot::SetQuality(const UICharacterSlotModel& model) {
    if (!rarityStarGroup)
        return;
    rarityStarGroup->SetActiveStatus(model.IsShowQuality);
    // The stars take the glow that the model asks for.
    if (model.IsShowQuality)
        rarityStarGroup->SetRarity(model.Quality, model.RarityIconSpriteName, false, model.QualityVFXToShowAmount,
                                   model.QualityVFXColor);
}

void UICharacterSlot::SetCharacterName(const UICharacterSlotModel& model) {
    if (!characterNameText)
        return;
    characterNameText->SetText(model.CharacterName);
    characterNameText->SetActive(model.IsShowCharacterName);
}

void UICharacterSlot::SetCharacterRole(const std::optional<UICharacterSlotRoleTypeModel>& roleTypeModel) {
    SetCharacterRoleActiveStatus(roleTypeModel.has_value());
    if (!roleTypeModel)
        return;
    Load(characterRoleIcon, roleTypeModel->RoleAtlasName, roleTypeModel->RoleSpriteName, 1);
    Load(characterRoleBgIcon, roleTypeModel->RoleBgAtlasName, roleTypeModel->RoleBgSpriteName, 1);
}

void UICharacterSlot::SetCharacterHPBar(const std::optional<UICharacterSlotHPBarModel>& hpBarModel) {
    if (!hpBarModel)
        return SetHPBarActiveStatus(false);
    characterLevelText->SetText(hpBarModel->LevelText);
    UpdateHP(hpBarModel->HPNormalizeValue);
}

void UICharacterSlot::SetDefault() {
    for (Layer* layer : {&characterIcon, &characterIconBg, &characterRarityFrameIcon})
        layer->loader->UnloadSprite(layer->image);
    if (characterNameText) {
        characterNameText->SetText("");
        characterNameText->SetActive(false);
    }
    if (rarityStarGroup)
        rarityStarGroup->SetActiveStatus(false);
    SetCharacterRoleActiveStatus(false);
    SetHPBarActiveStatus(false);
    SetIsDead(false);
    characterIconBg.image->SetColor(emptyCharacterBgColor);
}

void UICharacterSlot::UpdateHP(float normalizedValue) {
    if (hpBarSlider)
        hpBarSlider->SetValue(normalizedValue);
}

void UICharacterSlot::SetHPBarActiveStatus(bool isActive) {
    if (hpBarContainer)
        hpBarContainer->SetActive(isActive);
}

void UICharacterSlot::SetCharacterRoleActiveStatus(bool isActive) {
    if (characterRoleContainer)
        characterRoleContainer->SetActive(isActive);
}

void UICharacterSlot::SetIsDead(bool isDead) {
    if (deadIconObject)
        deadIconObject->SetActive(isDead);
    if (characterIcon.image && characterIconBg.image) {
        characterIcon.image->SetGreyscale(isDead);
        characterIconBg.image->SetGreyscale(isDead);
    }
}

void UICrossSkillCharacterDialog::Describe(Fields& fields) {
    fields("characterSlot", characterSlot);
    fields("dialogText", dialogText);
    fields("animator", animator);
}

void UICrossSkillCharacterDialog::ShowDialogTransition(const UICrossSkillCharacterDialogModel& model) {
    characterSlot->SetCharacterSlot(UICharacterSlotModel{
        .CharacterAtlasIconName = model.CharacterIconAtlasName,
        .CharacterIconName = model.CharacterIconName,
        .IconBgSpriteAtlasName = model.CharacterIconBGAtlasName,
        .IconBgSpriteName = model.CharacterIconBGName,
    });
    dialogText->SetText(model.LocalizedDialog);
    ResetAndSetTrigger(animator, "Show");
}

} // namespace pellinor
