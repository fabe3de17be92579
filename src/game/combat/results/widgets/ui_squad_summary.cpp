/*
 * Shows the squad after a battle: a portrait with level and experience for each member, and a
 * level and bar for each bond. The squad widget looks up each slot's model by index and passes it
 * to the widget in that slot, or clears the slot when there is none. Filling a member also stores
 * which animation trigger fits the result, and a later call to play the show animation fires it.
 * Members must be initialised before they are filled, because their images load through a loader
 * made there.
 */
#include "game/combat/results/widgets/ui_squad_summary.h"

#include "engine/animation/animator.h"
#include "engine/core/format.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_keys.h"

namespace pellinor {

void UICharacterSummary::Describe(Fields& fields) {
    fields("characterIcon", characterIcon);
    fields("characterIconBG", characterIconBG);
    fields("characterIconFrame", characterIconFrame);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields("characterBGVFXImage", characterBGVFXImage);
    fields("emptyBGColor", emptyBGColor);
    fields("normalBGColor", normalBGColor);
    fields("rarityStarGroup", rarityStarGroup);
    fields("characterLevelText", characterLevelText);
    fields("xpBar", xpBar);
    fields("xpBarFill", xpBarFill);
    fields("gainedXPText", gainedXPText);
    fields("levelUpText", levelUpText);
    fields("maxLevelText", maxLevelText);
    fields("animator", animator);
}

void UICharacterSummary::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    rarityStarGroup->Init();
    // The animator stays off until PlayShowAnimation, so filling the slot doesn't start any
    // motion.
    animator->SetEnabled(false);
}

void UICharacterSummary::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    // With the loader gone, LoadIcon does nothing, so a late fill can't reach a disposed loader.
    spriteLoader = nullptr;
    if (rarityStarGroup)
        rarityStarGroup->Dispose();
    animationHash.reset();
}

// Skips the load when the loader, the image or either name is missing. The image then keeps the
// sprite it had.
void UICharacterSummary::LoadIcon(const Ref<Image>& image, const std::string& atlasName,
                                  const std::string& spriteName) {
    if (spriteLoader && image && !atlasName.empty() && !spriteName.empty())
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName);
}

void UICharacterSummary::SetCharacterSummary(const UICharacterSummaryModel& model) {
    // SetEmptySlot hides the portrait, frame, level and bar, so a slot that was empty before has
    // to turn each of them on again here.
    characterIcon->SetActive(true);
    LoadIcon(characterIcon, model.AtlasName, model.IconName);
    // A dead member's portrait and its background both turn grey. The frame, stars and texts keep
    // their colours.
    characterIcon->SetGreyscale(model.IsDead);
    LoadIcon(characterIconBG, model.BGAtlasName, model.BGIconName);
    characterIconBG->SetColor(normalBGColor);
    characterIconBG->SetGreyscale(model.IsDead);
    characterIconFrame->SetActive(true);
    LoadIcon(characterIconFrame, model.FrameAtlasName, model.FrameIconName);
    rarityStarGroup->SetActive(!model.RarityIconSpriteName.empty());
    // The stars are only set when the model names a sprite for them; otherwise the whole group is
    // hidden.
    if (!model.RarityIconSpriteName.empty())
        rarityStarGroup->SetRarity(model.Quality, model.RarityIconSpriteName, false, model.QualityVFXToShowAmount,
                                   model.QualityVFXColor);
    characterLevelText->SetActive(true);
    LocalizationHelper::SetLocalizedText(characterLevelText.Get(), LEVEL_TEXT_KEY, {model.CurrentLevel});
    xpBar->SetActive(true);
    xpBarFill->SetFillAmount(model.CurrentXPRaio);
    // A gain of 0 hides the text instead of showing "+0"; a gain of 45 reads "+45".
    gainedXPText->SetActive(model.GainedXP > 0);
    if (model.GainedXP > 0)
        gainedXPText->SetText(Format("+{0}", model.GainedXP));
    levelUpText->SetActive(model.IsLevelUp);
    maxLevelText->SetActive(model.IsMaxLevel);
    characterBGVFXObject->SetActive(model.IsShowBGVFX);
    characterBGVFXImage->SetColor(model.BGVFXColor);
    // A level-up takes precedence over a plain gain. A member who gained 120 and rose a level
    // stores TRIGGER_LEVEL_UP, and one who gained 120 within the same level stores
    // TRIGGER_GAIN_XP. Nothing plays yet.
    if (model.IsLevelUp)
        animationHash = TRIGGER_LEVEL_UP;
    else if (model.GainedXP >= 1)
        animationHash = TRIGGER_GAIN_XP;
}

// Leaves only the background visible, grey and in the empty colour. Whatever SetCharacterSummary
// can show must be hidden here too, or a slot that is filled again would keep parts of its former
// member.
void UICharacterSummary::SetEmptySlot() {
    characterIconBG->SetColor(emptyBGColor);
    characterIconBG->SetGreyscale(true);
    characterIcon->SetActive(false);
    characterIconFrame->SetActive(false);
    rarityStarGroup->SetRarity(0, "");
    rarityStarGroup->SetActive(false);
    gainedXPText->SetActive(false);
    levelUpText->SetActive(false);
    maxLevelText->SetActive(false);
    characterLevelText->SetActive(false);
    xpBar->SetActive(false);
    characterBGVFXObject->SetActive(false);
    animator->SetEnabled(false);
    // Without a stored trigger PlayShowAnimation returns early, so an empty slot stays still when
    // the whole squad is told to play.
    animationHash.reset();
}

// Fires the trigger chosen by SetCharacterSummary. The animator is enabled first because Init and
// SetEmptySlot leave it off.
void UICharacterSummary::PlayShowAnimation() {
    if (!animationHash)
        return;
    animator->SetEnabled(true);
    ResetAndSetTrigger(animator.Get(), *animationHash);
}

void UIBondSummary::Describe(Fields& fields) {
    fields("bondTypeIcon", bondTypeIcon);
    fields("bondTypeLevelText", bondTypeLevelText);
    fields("bondXPBar", bondXPBar);
    fields("currentBondXPText", currentBondXPText);
    fields("gainedBondXPText", gainedBondXPText);
    fields("levelUpText", levelUpText);
}

void UIBondSummary::SetBondSummary(const UIBondSummaryModel& model) {
    // Colours come first and depend only on the bond type; the numbers below are written even when
    // no colour could be set.
    SetUIColorByBondType(model.BondType);
    // The highest level has nothing left to gather: its bar is full, not 0 / 0.
    bondXPBar->SetFillAmount(
        model.IsMaxLevel || model.CurrentLevelMaxXP <= 0 ? 1.0f : model.CurrentLevelXP / model.CurrentLevelMaxXP);
    // At the highest level a localised text replaces the "current/needed" pair, so the two numbers
    // are not shown.
    if (model.IsMaxLevel)
        LocalizationHelper::SetLocalizedText(currentBondXPText.Get(),
                                             LocalizationKeys::Gameplay::Result::REACHED_MAXIMUM);
    else
        currentBondXPText->SetText(Format("{0}/{1}", model.CurrentLevelXP, model.CurrentLevelMaxXP));
    gainedBondXPText->SetActive(model.GainedXP > 0);
    if (model.GainedXP > 0)
        gainedBondXPText->SetText(Format("+{0}", model.GainedXP));
    SetLevelText(model.CurrentLevel, model.BondType);
    levelUpText->SetActive(model.IsLevelUp);
}

// Tints the icon and the experience parts separately: a bond type may supply one colour without
// the other, and a part without a colour keeps the one it has. A null type is logged and changes
// nothing.
void UIBondSummary::SetUIColorByBondType(BondTypeEnum bondType) {
    if (!bondType) {
        DebugLogHelper::LogError("UIBondSummary|SetUIColorByBondType: Can't set UI color due to bondtype being null",
                                 LogChannel::StagingAndDevelopment);
        return;
    }
    // The icon is its heart glyph, which takes the bond's colour with the image it stands in.
    if (const std::optional<Color> icon = bondType->TryGetIconColor()) {
        bondTypeIcon->SetColor(*icon);
        for (const Ref<Text>& heart : bondTypeIcon->GetComponentsInChildren<Text>())
            heart->SetColor(*icon);
    }
    if (const std::optional<Color> xp = bondType->TryGetXPColor()) {
        bondXPBar->SetColor(*xp);
        gainedBondXPText->SetColor(*xp);
    }
}

void UIBondSummary::SetLevelText(int level, BondTypeEnum bondType) {
    std::string_view key;
    // The bond type picks the sentence and the level fills its only argument: a Friend bond at
    // level 3 uses FRIENDSHIP_LEVEL_INFO with 3.
    if (bondType == BondTypeEnum::Friend)
        key = LocalizationKeys::Gameplay::Result::FRIENDSHIP_LEVEL_INFO;
    else if (bondType == BondTypeEnum::Rival)
        key = LocalizationKeys::Gameplay::Result::RIVALRY_LEVEL_INFO;
    else
        DebugLogHelper::LogError(Format("{0}|{1}: Can't set localization key for bondtype {2}", "UIBondSummary",
                                        "SetLevelText", bondType.Value()),
                                 LogChannel::StagingAndDevelopment);
    LocalizationHelper::SetLocalizedText(bondTypeLevelText.Get(), key, {level});
}

void UISquadSummary::Describe(Fields& fields) {
    fields("bondSummaries", bondSummaries);
    fields("characterSummaries", characterSummaries);
}

void UISquadSummary::Init() {
    for (const Ref<UICharacterSummary>& summary : characterSummaries)
        summary->Init();
}

void UISquadSummary::Dispose() {
    // References may already be empty during teardown, so each is checked here, unlike in Init.
    for (const Ref<UICharacterSummary>& summary : characterSummaries)
        if (summary)
            summary->Dispose();
}

// The models are keyed by slot index and may have gaps. The loops run over the widgets, not the
// models: with two bond widgets and models at 0 and 2, widget 0 is filled, widget 1 is hidden and
// the model at 2 is not read. An empty model therefore hides every bond and empties every member
// slot.
void UISquadSummary::SetSquadSummary(const UISquadSummaryModel& model) {
    for (int index = 0; index < static_cast<int>(bondSummaries.size()); ++index) {
        const auto bond = model.BondSummaryModels.find(index);
        // A page filled a second time shows a pair that the first filling hid.
        bondSummaries[index]->SetActive(bond != model.BondSummaryModels.end());
        if (bond != model.BondSummaryModels.end())
            bondSummaries[index]->SetBondSummary(bond->second);
    }
    for (int index = 0; index < static_cast<int>(characterSummaries.size()); ++index) {
        const auto character = model.CharacterSummaryModels.find(index);
        // A missing member keeps its place as an empty slot, whereas a missing bond is hidden
        // entirely.
        if (character == model.CharacterSummaryModels.end())
            characterSummaries[index]->SetEmptySlot();
        else
            characterSummaries[index]->SetCharacterSummary(character->second);
    }
}

// Call this after SetSquadSummary, which decides for each member whether there is a trigger to
// fire.
void UISquadSummary::PlayShowAnimation() {
    for (const Ref<UICharacterSummary>& summary : characterSummaries)
        summary->PlayShowAnimation();
}

REGISTER_COMPONENT(UICharacterSummary);
REGISTER_COMPONENT(UIBondSummary);
REGISTER_COMPONENT(UISquadSummary);

} // namespace pellinor
