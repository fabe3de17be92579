#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// What the card shows of the flash skill being aimed.
struct UIFlashSkillDescriptionModel {
    std::string SkillIconAtlasName;
    std::string SkillIconName;
    Color SkillBGColor = Color::WHITE;
    std::string SkillDescription;
};

/// The card shown while a flash skill is aimed: the skill's icon on a ground in the aiming cadet's element colour,
/// and what the skill does at its level.
class UIFlashSkillDescription : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void ShowDescription(const UIFlashSkillDescriptionModel& model);
    void HideDescription() { SetActive(false); }

    bool IsShown() const { return IsActiveSelf(); }
    std::string DescriptionText() const { return descriptionText->GetText(); }

private:
    Ref<Image> skillIcon;
    Ref<Image> skillBG;
    Ref<Text> descriptionText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
