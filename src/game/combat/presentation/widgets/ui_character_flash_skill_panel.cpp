/*
 * Drives the row of squad portraits in combat, with a skill gauge on a portrait and bond badges
 * between places. The panel's Initialize fills the places and builds a lookup from character id to
 * portrait; later updates of energy, death and input find their portrait through it, so they reach
 * nothing until Initialize has run. A portrait passes energy and death on to its gauge, which is
 * handed in with the parameters and may be absent. Teardown follows the same path down: the panel
 * disposes its portraits, and a portrait disposes its gauge before its own sprite loader.
 */
#include "game/combat/presentation/widgets/ui_character_flash_skill_panel.h"

#include "engine/ui/slider.h"
#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG{"{0}| ", "UICharacterFlashSkillPanel"};

} // namespace

REGISTER_COMPONENT(UISkillGaugeIcon);
REGISTER_COMPONENT(BaseUIGameplayCharacterIcon);
REGISTER_COMPONENT(UIGameplayCharacterWithSkillIcon);
REGISTER_COMPONENT(UICharacterFlashSkill);
REGISTER_COMPONENT(UIGameplayBond);
REGISTER_COMPONENT(UICharacterFlashSkillPanel);

void UISkillGaugeIcon::Describe(Fields& fields) {
    fields("skillIndicatorIcon", skillIndicatorIcon);
    fields("energySlider", energySlider);
    fields("lineEffectGroup", lineEffectGroup);
    fields("arrowVFX", arrowVFX);
    fields("glowImage", glowImage);
    fields("skillIndicatorFrame", skillIndicatorFrame);
}

// The loader has to exist first: LoadSprite and UnloadSprite do nothing while there is none, so
// calling them before Init or after Dispose has no effect.
void UISkillGaugeIcon::Init(const BaseUIGameplayCharacterIconParams& params) {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    LoadSprite(params);
}

void UISkillGaugeIcon::LoadSprite(const BaseUIGameplayCharacterIconParams& params) {
    if (spriteLoader)
        spriteLoader->LoadSprite(skillIndicatorIcon.Get(), params.FlashSkillAtlasName, params.FlashSKillSpriteName);
}

void UISkillGaugeIcon::UnloadSprite() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(skillIndicatorIcon.Get());
}

// The slider holds the share of energy still missing, not the share gained: 30 of a cost of 40
// gives 1 - 0.75 = 0.25, and a full gauge gives 0. A cost of zero or less counts as nothing
// missing, which also keeps the division off zero.
void UISkillGaugeIcon::UpdateEnergy(float currentEnergy, float cost) {
    SetEnergySliderValue(cost > 0 ? 1 - currentEnergy / cost : 0);
    const float v = energySlider->NormalizedValue();
    const float span = LINE_EFFECT_SCALE_MAX_VALUE - LINE_EFFECT_SCALE_MIN_VALUE;
    // The line is narrow at both ends and widest halfway, like a chord moving across a circle. At
    // 0.25 the width is 0.2 + 0.9 * 2 * 0.25 = 0.65, at 0.5 it is 1.1, and at 1 it is back to 0.2.
    const float width = v < LINE_EFFECT_MID_POINT
                            ? LINE_EFFECT_SCALE_MIN_VALUE + span * 2 * v
                            : LINE_EFFECT_SCALE_MAX_VALUE - span * 2 * (v - LINE_EFFECT_MID_POINT);
    lineEffectGroup->GetTransform()->SetLocalScale({width, 1, 1});
    // Compares the raw figures rather than the slider, so energy above the cost still counts as
    // ready. The line and the ready effects exclude each other.
    const bool isReady = currentEnergy >= cost;
    SetActiveLineEffectGroup(!isReady);
    SetActiveBorderEffectGroup(isReady);
    SetActiveSkillIndicatorFrame(isReady);
}

// Unloads the picture, then reuses the dead look: slider at 1 and the effects off. The loader is
// kept, so LoadSprite can fill the gauge again.
void UISkillGaugeIcon::SetEmpty() {
    UnloadSprite();
    SetCharacterDead();
}

void UISkillGaugeIcon::SetCharacterDead() {
    SetEnergySliderValue(1);
    SetActiveLineEffectGroup(false);
    SetActiveBorderEffectGroup(false);
    SetActiveSkillIndicatorFrame(false);
}

// Looks charged but still: nothing missing and the frame shown, without arrow, glow or line.
// IsReady reads only the frame, so it returns true for a gauge set up this way, whatever the
// energy.
void UISkillGaugeIcon::SetUpAsPauseSkillIcon() {
    SetEnergySliderValue(0);
    SetActiveSkillIndicatorFrame(true);
    SetActiveBorderEffectGroup(false);
    SetActiveLineEffectGroup(false);
}

// Leaves the slider's change event silent, so listeners do not take a gauge update for input.
void UISkillGaugeIcon::SetEnergySliderValue(float value) {
    energySlider->SetValueWithoutNotify(value);
}

void UISkillGaugeIcon::SetActiveBorderEffectGroup(bool active) {
    arrowVFX->SetActive(active);
    glowImage->SetActive(active);
}

// Writes a part only where the two gauges differ, so a mirror can be refreshed often at little
// cost. The picture is not copied: it stays the one this gauge loaded itself.
void UISkillGaugeIcon::ShowAs(const UISkillGaugeIcon& other) {
    if (energySlider->Value() != other.energySlider->Value())
        SetEnergySliderValue(other.energySlider->Value());
    if (LineEffectWidth() != other.LineEffectWidth())
        lineEffectGroup->GetTransform()->SetLocalScale(other.lineEffectGroup->GetTransform()->LocalScale());
    // Compares each object's own active flag, not its state in the hierarchy, so a hidden parent
    // on either side does not change what is copied.
    for (const auto& [mine, theirs] : {std::pair{lineEffectGroup, other.lineEffectGroup},
                                       {arrowVFX, other.arrowVFX},
                                       {glowImage, other.glowImage},
                                       {skillIndicatorFrame, other.skillIndicatorFrame}})
        if (mine->IsActiveSelf() != theirs->IsActiveSelf())
            mine->SetActive(theirs->IsActiveSelf());
}

float UISkillGaugeIcon::EnergySliderValue() const {
    return energySlider->Value();
}

float UISkillGaugeIcon::LineEffectWidth() const {
    return lineEffectGroup->GetTransform()->LocalScale().x;
}

// The sprite is given back through the loader before the loader itself goes. Clearing the pointer
// makes a second call return at once.
void UISkillGaugeIcon::Dispose() {
    if (!spriteLoader)
        return;
    UnloadSprite();
    spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void BaseUIGameplayCharacterIcon::Describe(Fields& fields) {
    fields("normalCharacterPortrait", normalCharacterPortrait);
    fields("deadMask", deadMask);
    fields("disableInputObject", disableInputObject);
    fields.Optional("flashSkillParentTransform", flashSkillParentTransform);
}

// Also undoes SetCharacterDead, so a portrait set up again does not keep the grey picture and
// mask. The input cover is not touched here; it changes only through SetInputStatus.
void BaseUIGameplayCharacterIcon::Init(const BaseUIGameplayCharacterIconParams& params) {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(normalCharacterPortrait.Get(), params.IconAtlasName, params.IconSpriteName);
    normalCharacterPortrait->SetGreyscale(false);
    deadMask->GetSceneObject()->SetActive(false);
}

void BaseUIGameplayCharacterIcon::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void BaseUIGameplayCharacterIcon::SetCharacterDead() {
    normalCharacterPortrait->SetGreyscale(true);
    deadMask->GetSceneObject()->SetActive(true);
}

// The object is a cover, hence the inversion: allowed input hides it.
void BaseUIGameplayCharacterIcon::SetInputStatus(bool isActive) {
    disableInputObject->SetActive(!isActive);
}

void BaseUIGameplayCharacterIcon::UnloadSprite() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(normalCharacterPortrait.Get());
}

void UIGameplayCharacterWithSkillIcon::Init(const UIGameplayCharacterWithSkillIconParams& params) {
    BaseUIGameplayCharacterIcon::Init(params);
    gaugeIndicator = params.GaugeIndicator;
    if (gaugeIndicator)
        gaugeIndicator->Init(params);
    // Comes after the gauge is assigned and initialised, because it works on the member and not on
    // the parameters.
    SetupPauseSkillIcon(params.IsShowEffect);
}

// Dropping the gauge makes later energy and death calls skip it. The base then frees the
// portrait's own loader, which is separate from the gauge's.
void UIGameplayCharacterWithSkillIcon::Dispose() {
    if (gaugeIndicator)
        gaugeIndicator->Dispose();
    gaugeIndicator = nullptr;
    BaseUIGameplayCharacterIcon::Dispose();
}

void UIGameplayCharacterWithSkillIcon::SetCharacterDead() {
    BaseUIGameplayCharacterIcon::SetCharacterDead();
    if (gaugeIndicator)
        gaugeIndicator->SetCharacterDead();
}

// Acts only on false. With true the gauge keeps its present look until UpdateEnergy sets it.
void UIGameplayCharacterWithSkillIcon::SetupPauseSkillIcon(bool isShowEffect) {
    if (!isShowEffect && gaugeIndicator)
        gaugeIndicator->SetUpAsPauseSkillIcon();
}

void UICharacterFlashSkill::Describe(Fields& fields) {
    UIGameplayCharacterWithSkillIcon::Describe(fields);
    fields("emptyGaugeIndicator", emptyGaugeIndicator);
}

void UICharacterFlashSkill::Init(const UICharacterFlashSkillParams& params) {
    UIGameplayCharacterWithSkillIcon::Init(static_cast<const UIGameplayCharacterWithSkillIconParams&>(params));
    characterID = params.CharacterID;
    skillID = params.SkillID;
    // Stands in for the gauge: shown when the parameters bring none, hidden when they do.
    emptyGaugeIndicator->SetActive(!params.GaugeIndicator);
}

// Clears the gauge alone; the portrait picture and the stored ids stay as they were.
void UICharacterFlashSkill::SetEmpty() {
    if (gaugeIndicator)
        gaugeIndicator->SetEmpty();
}

void UICharacterFlashSkill::UpdateEnergy(float currentEnergy, float cost) {
    if (gaugeIndicator)
        gaugeIndicator->UpdateEnergy(currentEnergy, cost);
}

void UIGameplayBond::Describe(Fields& fields) {
    fields("friendEffect", friendEffect);
    fields("rivalEffect", rivalEffect);
}

void UIGameplayBond::SetBond(bool isFriend) {
    friendEffect->SetActive(isFriend);
    rivalEffect->SetActive(!isFriend);
}

void UICharacterFlashSkillPanel::Describe(Fields& fields) {
    fields("flashSkills", flashSkills);
    fields("bonds", bonds);
    fields.Optional("flashSkillBlocker", flashSkillBlocker);
}

void UICharacterFlashSkillPanel::Initialize(
    const std::vector<std::optional<UICharacterFlashSkillParams>>& flashSkillParameters,
    const std::vector<std::optional<bool>>& bondInfoParameters, bool isLocked) {
    uiFlashSkillLookup.clear();
    // Stops at the shorter list: five entries for four places fill the first four, and with three
    // entries the fourth place keeps whatever it showed.
    for (int i = 0; i < Count(flashSkillParameters) && i < Count(flashSkills); i++) {
        const std::optional<UICharacterFlashSkillParams>& params = flashSkillParameters[i];
        if (!params) {
            flashSkills[i]->SetEmpty();
            continue;
        }
        if (params->CharacterID.empty())
            continue;
        flashSkills[i]->Init(*params);
        // Only places that were initialised enter the lookup. If an id comes twice, the later
        // place replaces the earlier one and receives the updates alone.
        uiFlashSkillLookup[params->CharacterID] = flashSkills[i];
    }
    for (int i = 0; i < Count(bondInfoParameters) && i < Count(bonds); i++) {
        const std::optional<bool>& bond = bondInfoParameters[i];
        // Three cases in one optional: no value hides the badge, true shows friends, false shows
        // rivals. The test below asks whether a value is present, so rivals pass it too.
        bonds[i]->GetSceneObject()->SetActive(bond.has_value());
        if (bond)
            bonds[i]->SetBond(*bond);
    }
    SetFlashSkillBlocker(isLocked);
    Subscribe();
}

void UICharacterFlashSkillPanel::UpdateEnergy(const std::string& characterID, float energy, float cost) {
    if (const Ref<UICharacterFlashSkill> portrait = TryGetFlashSkillUI(characterID))
        portrait->UpdateEnergy(energy, cost);
}

void UICharacterFlashSkillPanel::SetCharacterDead(const std::string& characterID) {
    if (const Ref<UICharacterFlashSkill> portrait = TryGetFlashSkillUI(characterID))
        portrait->SetCharacterDead();
}

void UICharacterFlashSkillPanel::SetCharacterInputStatus(const std::string& characterId, bool isActive) {
    if (const Ref<UICharacterFlashSkill> portrait = TryGetFlashSkillUI(characterId))
        portrait->SetInputStatus(isActive);
}

// On a miss the callers in this class skip their update, so an unknown id costs an error line and
// changes nothing on screen.
Ref<UICharacterFlashSkill> UICharacterFlashSkillPanel::TryGetFlashSkillUI(const std::string& characterID) const {
    const Ref<UICharacterFlashSkill>* found = uiFlashSkillLookup.TryGet(characterID);
    if (!found) {
        LOG.Error("No flash skill UI that match character id:{0}", characterID);
        return nullptr;
    }
    return *found;
}

void UICharacterFlashSkillPanel::SetFlashSkillBlocker(bool isFlashSkillLocked) {
    if (flashSkillBlocker)
        flashSkillBlocker->GetSceneObject()->SetActive(isFlashSkillLocked);
}

void UICharacterFlashSkillPanel::Subscribe() {
    if (flashSkillBlocker)
        flashSkillBlocker->ButtonClicked.Add(this, &UICharacterFlashSkillPanel::OnBlockerClicked);
}

void UICharacterFlashSkillPanel::Unsubscribe() {
    if (flashSkillBlocker)
        flashSkillBlocker->ButtonClicked.Remove(this);
}

// Unhooks the blocker button first, so that its clicks no longer reach a panel being torn down.
// The portraits stay listed in flashSkills; only the lookup is emptied, so later updates by id end
// as logged misses.
void UICharacterFlashSkillPanel::Dispose() {
    Unsubscribe();
    for (const Ref<UICharacterFlashSkill>& portrait : flashSkills)
        if (portrait)
            portrait->Dispose();
    uiFlashSkillLookup.clear();
}

} // namespace pellinor
