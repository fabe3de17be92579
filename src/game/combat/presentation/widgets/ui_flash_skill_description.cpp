#include "game/combat/presentation/widgets/ui_flash_skill_description.h"

namespace pellinor {

REGISTER_COMPONENT(UIFlashSkillDescription);

void UIFlashSkillDescription::Describe(Fields& fields) {
    fields("skillIcon", skillIcon);
    fields("skillBG", skillBG);
    fields("descriptionText", descriptionText);
}

void UIFlashSkillDescription::Init() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIFlashSkillDescription::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

// The icon before stays until the new one has loaded.
void UIFlashSkillDescription::ShowDescription(const UIFlashSkillDescriptionModel& model) {
    descriptionText->SetText(model.SkillDescription);
    skillBG->SetColor(model.SkillBGColor);
    if (spriteLoader)
        spriteLoader->LoadSprite(skillIcon.Get(), model.SkillIconAtlasName, model.SkillIconName, 1, 1, {}, true);
    SetActive(true);
}

} // namespace pellinor
