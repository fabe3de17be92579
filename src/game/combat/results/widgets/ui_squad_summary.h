#pragma once

#include "game/combat/results/models/result_summary_models.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/rarity_stars.h"

namespace engine {
class Animator;
}

namespace pellinor {

/// One squad member after a victory: portrait, stars, level, experience bar and what the battle gave.
class UICharacterSummary : public Component {
public:
    static constexpr std::string_view TRIGGER_GAIN_XP = "CharacterGainExp";
    static constexpr std::string_view TRIGGER_LEVEL_UP = "CharacterLevelUp";
    static constexpr std::string_view LEVEL_TEXT_KEY = LocalizationKeys::Squad::MEMBER_LEVEL;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetCharacterSummary(const UICharacterSummaryModel& model);
    void SetEmptySlot();
    void PlayShowAnimation();

private:
    void LoadIcon(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName);

    Ref<Image> characterIcon;
    Ref<Image> characterIconBG;
    Ref<Image> characterIconFrame;
    Ref<SceneObject> characterBGVFXObject;
    Ref<Image> characterBGVFXImage;
    Color emptyBGColor;
    Color normalBGColor;
    Ref<UIRarityStarGroup> rarityStarGroup;
    Ref<Text> characterLevelText;
    Ref<SceneObject> xpBar;
    Ref<Image> xpBarFill;
    Ref<Text> gainedXPText;
    Ref<SceneObject> levelUpText;
    Ref<SceneObject> maxLevelText;
    Ref<Animator> animator;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    /// The trigger that the show animation sets; none when the battle changed nothing.
    std::optional<std::string_view> animationHash;
};

/// One bond of the squad after a victory: its kind, level, experience bar and what the battle gave.
class UIBondSummary : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBondSummary(const UIBondSummaryModel& model);

private:
    void SetUIColorByBondType(BondTypeEnum bondType);
    void SetLevelText(int level, BondTypeEnum bondType);

    Ref<Image> bondTypeIcon;
    Ref<Text> bondTypeLevelText;
    Ref<Image> bondXPBar;
    Ref<Text> currentBondXPText;
    Ref<Text> gainedBondXPText;
    Ref<SceneObject> levelUpText;
};

/// The squad's members and bonds, slot by slot.
class UISquadSummary : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetSquadSummary(const UISquadSummaryModel& model);
    void PlayShowAnimation();

private:
    std::vector<Ref<UIBondSummary>> bondSummaries;
    std::vector<Ref<UICharacterSummary>> characterSummaries;
};

} // namespace pellinor
