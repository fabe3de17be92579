#pragma once

#include "game/ui/ui_kit.h"

namespace engine {
class ParticleSystem;
}

namespace pellinor {

/// One quality star: lit, empty or hidden, with an optional glow and a show animation.
class UIRarityStarNode : public Component {
public:
    static constexpr Color DEFAULT_SHOW_COLOR{1, 1, 1, 1};
    static constexpr Color DEFAULT_HIDE_COLOR{0, 0, 0, 0};

    void Describe(Fields& fields) override;
    void Init() { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Dispose();
    /// A transparent glow colour gives a white glow.
    void SetActive(const std::string& rarityIconName, bool isShowVFX, Color vfxColor);
    void SetInactive(bool isShowEmpty);
    void PlayShowAnimation();

    bool IsLit() const { return IsActiveSelf() && rarityStarIcon->GetColor() == DEFAULT_SHOW_COLOR; }
    bool IsGlowing() const { return starVFXObject->IsActiveSelf(); }

private:
    Ref<Animator> animator;
    Ref<Image> rarityStarIcon;
    Ref<Image> emptyStarIcon;
    Ref<SceneObject> starVFXObject;
    Ref<Image> starVFXImage;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// A row of quality stars, left to right. It can play a tier's particle effect on one star and a delayed show
/// animation on another.
class UIRarityStarGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// The first `quality` stars are lit and the first `vfxToShowAmount` of those glow; the rest are empty or hidden.
    void SetRarity(int quality, const std::string& rarityIconSpriteName, bool isShowEmpty = false,
                   int vfxToShowAmount = 0, Color vfxColor = UIRarityStarNode::DEFAULT_HIDE_COLOR);
    void SetActiveStatus(bool isActive) { SetActive(isActive); }
    /// After the tier's delay; a later call takes the place of one still waiting.
    void PlayShowAnimAtIndex(int rarityTier, int index);
    void SetRarityEffect(int rarityTier, int index);

    const std::vector<Ref<UIRarityStarNode>>& Stars() const { return rarityStars; }

private:
    bool IsValidIndex(std::string_view operation, int index) const;
    Routine PlayDelayedAnimationAtIndexRoutine(int index, float delayTime);

    std::vector<Ref<UIRarityStarNode>> rarityStars;
    std::vector<int> rarityTiers;
    std::vector<Ref<ParticleSystem>> rarityEffects;
    std::vector<float> animationDelayTimes;
    RoutineSlot delayedShowAnimation;
    Map<int, Ref<ParticleSystem>> rarityEffectDictionary;
    Map<int, float> animationDelayTimeDictionary;
};

/// A level number beside a row of stars.
class UILevelAndRarityGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { rarityStarGroup->Init(); }
    void Dispose();
    void SetLevelNumberText(int level) { levelNumberText->SetText(std::to_string(level)); }
    void SetRarity(int quality, const std::string& rarityIconSpriteName, int vfxToShowAmount = 0,
                   Color vfxColor = UIRarityStarNode::DEFAULT_HIDE_COLOR) {
        rarityStarGroup->SetRarity(quality, rarityIconSpriteName, false, vfxToShowAmount, vfxColor);
    }

private:
    Ref<Text> levelNumberText;
    Ref<UIRarityStarGroup> rarityStarGroup;
};

} // namespace pellinor
