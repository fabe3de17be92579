#pragma once

#include "game/ui/ui_kit.h"
#include "game/ui/widgets/character_slot.h"

namespace pellinor {

/// What the card shows of the flash skill being aimed.
struct UIFlashSkillDescriptionModel {
    std::string SkillIconAtlasName;
    std::string SkillIconName;
    Color SkillBGColor = Color::WHITE;
    std::string SkillDescription;
};

/// The aiming cadet's partner as the card's slot would show it: its portrait, and its chance to join.
struct UIFlashSkillDescriptionCharacterSlotModel {
    /// None when there is no partner.
    std::optional<UICharacterSlotModel> CharacterSlotModel;
    /// 1 is 100 %.
    float AssistRate = 0;
};

/// The partner's portrait with its chance to join with a cross skill, highlighted at full chance.
class UIFlashSkillDescriptionCharacterSlot : public UICharacterSlot {
public:
    static constexpr const char* DEAD_ASSIST_RATE_STR = "0%";
    static constexpr const char* BLINKING_ANIM_HASH = "Blinking";

    void Describe(Fields& fields) override;
    void SetCharacterSlot(const UIFlashSkillDescriptionCharacterSlotModel& model);
    void SetAssistRate(float assistRate);
    void SetDefault() override;
    void PlayBlinkingAnim();
    void StopBlinkingAnim();

    std::string AssistRateText() const { return assistRateText->GetText(); }
    Color AssistRateColor() const { return assistRateText->GetColor(); }

private:
    void SetAnimatorOffAndOpaque();

    Ref<Animator> animator;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> assistRateText;
    std::string maxAssistRatePrefix;
    Color normalAssistRateColor = Color::WHITE;
    Color maxAssistRateColor = Color::WHITE;
};

/// The card shown while a flash skill is aimed: the skill's icon on a ground in the aiming cadet's element colour,
/// and what the skill does at its level.
class UIFlashSkillDescription : public Component {
public:
    /// The card keeps its partner slot hidden; the chance shows on the partner's bar instead.
    static constexpr bool IS_SHOW_CHARACTER_SLOT = false;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The slot model is not shown.
    void ShowDescription(const UIFlashSkillDescriptionCharacterSlotModel& characterSlotModel,
                         const UIFlashSkillDescriptionModel& model);
    void HideDescription() { SetActive(false); }

    bool IsShown() const { return IsActiveSelf(); }
    std::string DescriptionText() const { return descriptionText->GetText(); }
    const Ref<UIFlashSkillDescriptionCharacterSlot>& CharacterSlot() const { return characterSlot; }

private:
    Ref<UIFlashSkillDescriptionCharacterSlot> characterSlot;
    Ref<Image> skillIcon;
    Ref<Image> skillBG;
    Ref<Text> descriptionText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

} // namespace pellinor
