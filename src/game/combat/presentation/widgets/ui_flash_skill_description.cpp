#include "game/combat/presentation/widgets/ui_flash_skill_description.h"

#include "engine/animation/animator.h"
#include "game/foundation/text/numeric_value_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIFlashSkillDescriptionCharacterSlot);
REGISTER_COMPONENT(UIFlashSkillDescription);

void UIFlashSkillDescriptionCharacterSlot::Describe(Fields& fields) {
    UICharacterSlot::Describe(fields);
    fields("animator", animator);
    fields("canvasGroup", canvasGroup);
    fields("assistRateText", assistRateText);
    fields.Optional("maxAssistRatePrefix", maxAssistRatePrefix);
    fields.Optional("normalAssistRateColor", normalAssistRateColor);
    fields.Optional("maxAssistRateColor", maxAssistRateColor);
}

void UIFlashSkillDescriptionCharacterSlot::SetCharacterSlot(const UIFlashSkillDescriptionCharacterSlotModel& model) {
    if (!model.CharacterSlotModel) {
        SetDefault();
        return;
    }
    UICharacterSlot::SetCharacterSlot(model.CharacterSlotModel);
    if (!model.CharacterSlotModel->IsDead) {
        SetAssistRate(model.AssistRate);
        return;
    }
    SetAnimatorOffAndOpaque();
    assistRateText->SetText(DEAD_ASSIST_RATE_STR);
    assistRateText->SetColor(normalAssistRateColor);
}

void UIFlashSkillDescriptionCharacterSlot::SetAssistRate(float assistRate) {
    const std::string percent = NumericValueHelper::GetTruncatedNumberText(assistRate, true, 0, true, true);
    const bool isMax = assistRate >= 1;
    assistRateText->SetText(isMax ? maxAssistRatePrefix + percent : percent);
    assistRateText->SetColor(isMax ? maxAssistRateColor : normalAssistRateColor);
}

void UIFlashSkillDescriptionCharacterSlot::SetDefault() {
    UICharacterSlot::SetDefault();
    SetAnimatorOffAndOpaque();
    assistRateText->SetText({});
    assistRateText->SetColor(normalAssistRateColor);
}

void UIFlashSkillDescriptionCharacterSlot::PlayBlinkingAnim() {
    animator->SetEnabled(true);
    animator->SetBool(BLINKING_ANIM_HASH, true);
}

void UIFlashSkillDescriptionCharacterSlot::StopBlinkingAnim() {
    animator->SetBool(BLINKING_ANIM_HASH, false);
}

void UIFlashSkillDescriptionCharacterSlot::SetAnimatorOffAndOpaque() {
    animator->SetEnabled(false);
    canvasGroup->SetAlpha(1);
}

void UIFlashSkillDescription::Describe(Fields& fields) {
    fields("characterSlot", characterSlot);
    fields("skillIcon", skillIcon);
    fields("skillBG", skillBG);
    fields("descriptionText", descriptionText);
}

void UIFlashSkillDescription::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    characterSlot->Init();
    characterSlot->SetActive(IS_SHOW_CHARACTER_SLOT);
}

void UIFlashSkillDescription::Dispose() {
    characterSlot->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

// The icon before stays until the new one has loaded.
void UIFlashSkillDescription::ShowDescription(const UIFlashSkillDescriptionCharacterSlotModel&,
                                              const UIFlashSkillDescriptionModel& model) {
    descriptionText->SetText(model.SkillDescription);
    skillBG->SetColor(model.SkillBGColor);
    if (spriteLoader)
        spriteLoader->LoadSprite(skillIcon.Get(), model.SkillIconAtlasName, model.SkillIconName, 1, 1, {}, true);
    SetActive(true);
}

} // namespace pellinor
