/*
 * Shows a rarity as a row of stars, with optional glow, a show animation and an effect for each
 * tier. The group passes each star its state through `SetRarity`, and the star swaps between its
 * full and empty icons by colour. `Init` must run before animations and effects are asked for,
 * since it builds the tier lookups they use; `Dispose` empties these, releases the stars and stops
 * a pending animation.
 */
#include "game/ui/widgets/rarity_stars.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIRarityStarGroup");
const NameOrHash ANIM_HASH_TRIGGER_SHOW("Show");

/// The engine's colour equality.
bool IsSameColor(Color first, Color second) {
    const Vector4 difference =
        Vector4(first.r, first.g, first.b, first.a) - Vector4(second.r, second.g, second.b, second.a);
    // Compares the squared distance, so colours count as equal when they lie less than about
    // 0.00001 apart over all four channels.
    return glm::dot(difference, difference) < 9.9999994e-11f;
}

} // namespace

REGISTER_COMPONENT(UIRarityStarNode);
REGISTER_COMPONENT(UIRarityStarGroup);
REGISTER_COMPONENT(UILevelAndRarityGroup);

void UIRarityStarNode::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields("rarityStarIcon", rarityStarIcon);
    fields("emptyStarIcon", emptyStarIcon);
    fields("starVFXObject", starVFXObject);
    fields("starVFXImage", starVFXImage);
}

void UIRarityStarNode::Dispose() {
    // The field is emptied before the loader is disposed, so a second call does nothing and the
    // next `SetActive` calls `Init` again.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

void UIRarityStarNode::SetActive(const std::string& rarityIconName, bool isShowVFX, Color vfxColor) {
    // `Init` has to leave a loader behind, as the next line uses it unchecked.
    if (!spriteLoader)
        Init();
    spriteLoader->LoadSprite(rarityStarIcon, UISpriteAtlasEnum::CharacterRarityStarAtlas->AtlasName, rarityIconName);
    rarityStarIcon->SetColor(DEFAULT_SHOW_COLOR);
    emptyStarIcon->SetColor(DEFAULT_HIDE_COLOR);
    // Qualified because this class has its own `SetActive`, which hides the one that switches the
    // component on.
    Component::SetActive(true);
    starVFXObject->SetActive(isShowVFX);
    // `DEFAULT_HIDE_COLOR` stands for "no tint given" here and gives the default show colour, so
    // the effect is not drawn in the hiding colour.
    starVFXImage->SetColor(IsSameColor(vfxColor, DEFAULT_HIDE_COLOR) ? DEFAULT_SHOW_COLOR : vfxColor);
}

void UIRarityStarNode::SetInactive(bool isShowEmpty) {
    // With `isShowEmpty` the star stays active to show its empty icon. Otherwise it is switched
    // off, and its colours can wait, because `SetActive` sets both again.
    Component::SetActive(isShowEmpty);
    starVFXObject->SetActive(false);
    if (!isShowEmpty)
        return;
    rarityStarIcon->SetColor(DEFAULT_HIDE_COLOR);
    emptyStarIcon->SetColor(DEFAULT_SHOW_COLOR);
}

void UIRarityStarNode::PlayShowAnimation() {
    if (animator)
        ResetAndSetTrigger(animator, ANIM_HASH_TRIGGER_SHOW);
}

void UIRarityStarGroup::Describe(Fields& fields) {
    fields("rarityStars", rarityStars);
    fields.Optional("rarityTiers", rarityTiers);
    fields.Optional("rarityEffects", rarityEffects);
    fields.Optional("animationDelayTimes", animationDelayTimes);
}

void UIRarityStarGroup::Init() {
    for (const Ref<UIRarityStarNode>& star : rarityStars)
        star->Init();
    rarityEffectDictionary.clear();
    animationDelayTimeDictionary.clear();
    // The lists are matched by position. With tiers 3, 4, 5 and only two delays, tier 5 gets no
    // delay; a tier listed twice keeps its last entry.
    for (int index = 0; index < Count(rarityTiers); ++index) {
        if (index < Count(rarityEffects))
            rarityEffectDictionary[rarityTiers[index]] = rarityEffects[index];
        if (index < Count(animationDelayTimes))
            animationDelayTimeDictionary[rarityTiers[index]] = animationDelayTimes[index];
    }
}

void UIRarityStarGroup::Dispose() {
    rarityEffectDictionary.clear();
    animationDelayTimeDictionary.clear();
    for (const Ref<UIRarityStarNode>& star : rarityStars) {
        // A star may have been destroyed before its group, so only live ones are disposed.
        if (star.IsLive())
            star->Dispose();
    }
    delayedShowAnimation.Stop();
}

// With 5 stars, a quality of 3 and 2 effects, stars 0 and 1 are lit and glow, star 2 is lit only,
// and 3 and 4 are inactive. A quality of zero or less lights none, and one above the number of
// stars lights them all.
void UIRarityStarGroup::SetRarity(int quality, const std::string& rarityIconSpriteName, bool isShowEmpty,
                                  int vfxToShowAmount, Color vfxColor) {
    int glowing = vfxToShowAmount;
    for (int index = 0; index < Count(rarityStars); ++index) {
        if (index >= quality) {
            rarityStars[index]->SetInactive(isShowEmpty);
            continue;
        }
        rarityStars[index]->SetActive(rarityIconSpriteName, glowing > 0, vfxColor);
        --glowing;
    }
}

bool UIRarityStarGroup::IsValidIndex(std::string_view operation, int index) const {
    if (index >= 0 && index < Count(rarityStars))
        return true;
    LOG.Error("{0}: RarityStars has length of <{1}>, zero-based index <{2}> is invalid.", operation, Count(rarityStars),
              index);
    return false;
}

void UIRarityStarGroup::PlayShowAnimAtIndex(int rarityTier, int index) {
    if (!IsActiveInHierarchy() || rarityStars.empty() || !IsValidIndex("PlayShowAnimAtIndex", index))
        return;
    // A tier without a delay is logged, but its star still plays, at once.
    if (const float* delay = animationDelayTimeDictionary.TryGet(rarityTier))
        return delayedShowAnimation.Restart(PlayDelayedAnimationAtIndexRoutine(index, *delay));
    LOG.Error("{0}: Unable to find animation delay time for rarity tier {1}.", "PlayShowAnimAtIndex", rarityTier);
    rarityStars[index]->PlayShowAnimation();
}

// The index was checked before the wait; `at` checks it again in case the list has changed since.
Routine UIRarityStarGroup::PlayDelayedAnimationAtIndexRoutine(int index, float delayTime) {
    co_await WaitSeconds(delayTime);
    rarityStars.at(index)->PlayShowAnimation();
}

void UIRarityStarGroup::SetRarityEffect(int rarityTier, int index) {
    if (!IsActiveInHierarchy() || rarityStars.empty() || rarityEffectDictionary.empty() ||
        !IsValidIndex("SetRarityEffect", index))
        return;
    // Effects of other tiers are switched off, so a tier without an effect leaves none showing.
    // Each tier needs an effect object of its own: a shared one could be switched off again by a
    // later entry.
    for (const auto& [tier, effect] : rarityEffectDictionary) {
        effect->SetActive(tier == rarityTier);
        if (tier != rarityTier)
            continue;
        // Moved onto the star before it plays, so that the effect starts in the right place.
        effect->GetTransform()->SetPosition(rarityStars[index]->GetTransform()->Position());
        effect->Play();
    }
}

void UILevelAndRarityGroup::Describe(Fields& fields) {
    fields("levelNumberText", levelNumberText);
    fields("rarityStarGroup", rarityStarGroup);
}

void UILevelAndRarityGroup::Dispose() {
    // The group is optional here; a level shown without stars has nothing to release.
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
}

} // namespace pellinor
