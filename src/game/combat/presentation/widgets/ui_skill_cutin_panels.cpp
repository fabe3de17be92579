/*
 * Shows a character's cut-in when a skill is used, with an optional second character for a cross
 * skill, and plays the transitions around cutscenes and cross skills. The outer panel borrows a
 * character panel from its model, places it in the left or right container, fills it and triggers
 * its animator. Hiding runs as a routine that waits for the animator to leave its states, disables
 * the panel and then reports through a callback. The waits poll state names, so those names must
 * agree with the controllers.
 */
#include "game/combat/presentation/widgets/ui_skill_cutin_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/ui/text_style_utilities.h"

namespace pellinor {

REGISTER_COMPONENT(UICrossSkillCutinCharacterPanel);
REGISTER_COMPONENT(UISkillCutinCharacterPanel);
REGISTER_COMPONENT(UISkillCutinPanel);
REGISTER_COMPONENT(CutsceneTransitionController);
REGISTER_COMPONENT(UICrossSkillTransition);

namespace {

// A missing, disabled or inactive animator counts as not playing. The waits below rely on this: a
// panel that is switched off midway ends them instead of holding them forever.
bool IsPlaying(const engine::Animator* animator, NameOrHash state) {
    return animator && animator->IsActiveAndEnabled() && animator->CurrentState().IsName(state);
}

} // namespace

void BaseUICutinPanel::Describe(Fields& fields) {
    fields("animator", Animator);
}

void BaseUICutinPanel::SetAnimatorSpeed(float speed) {
    if (Animator)
        Animator->SetSpeed(speed);
}

void BaseUICutinPanel::TriggerShowAnimation() {
    ResetAndSetTrigger(Animator.Get(), SHOW_TRIGGER);
}

void BaseUICutinPanel::TriggerHideAnimation() {
    ResetAndSetTrigger(Animator.Get(), HIDE_TRIGGER);
}

void BaseUICutinPanel::ResetAnimationTriggers() {
    AnimatorExtension::ResetAllTriggers(Animator.Get());
}

bool BaseUICutinPanel::IsAnimationPlaying(NameOrHash state) const {
    return IsPlaying(Animator.Get(), state);
}

// A hide set in the same frame as this wait begins can move the panel past "Show" before the first check, so the
// first wait also ends once "Hide" plays, and an inactive panel waits for nothing.
Routine BaseUICutinPanel::WaitCutinFinishRoutine(bool isWaitHideAnim) {
    co_await WaitUntil([this] {
        return !Animator || !Animator->IsActiveAndEnabled() || IsAnimationPlaying(SHOW_STATE_NAME) ||
               IsAnimationPlaying(HIDE_STATE_NAME);
    });
    // Ends at once if the panel is already in its hide state or has become inactive, since neither
    // counts as playing the show state.
    co_await WaitUntil([this] { return !IsAnimationPlaying(SHOW_STATE_NAME); });
    // Without the flag the routine is done when the show state is left, and the hide animation may
    // still be running.
    if (!isWaitHideAnim)
        co_return;
    co_await WaitUntil([this] { return !IsAnimationPlaying(HIDE_STATE_NAME); });
}

void UICrossSkillCutinCharacterPanel::Describe(Fields& fields) {
    fields("characterImage", characterImage);
    fields("backgroundImage", backgroundImage);
}

void UICrossSkillCutinCharacterPanel::Init() {
    // Can be called repeatedly: the owning panel calls it in its own Init and Populate calls it
    // again, and an existing loader is kept.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UICrossSkillCutinCharacterPanel::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UICrossSkillCutinCharacterPanel::Populate(const std::optional<UICrossSkillCutinCharacterPanelModel>& model) {
    // No model means that the skill has no cross-skill partner, so this part of the cut-in is
    // switched off.
    if (!model) {
        SetActive(false);
        return;
    }
    SetActive(true);
    // Makes sure that there is a loader, as the next line uses it without a test.
    Init();
    spriteLoader->LoadSprite(characterImage.Get(), model->CutinAtlasName, model->CutinSpriteName, 1, 1, {}, true);
    SetElementColor(model->ElementType);
}

void UICrossSkillCutinCharacterPanel::SetElementColor(ElementTypeEnum element) {
    // A null element skips the lookup and gives an empty result, so it takes the same error path
    // as an element whose style is unknown.
    const std::optional<StyleColor> style =
        element ? TextStyleUtilities::TryGetColorStyle(element->ColorStyle) : std::nullopt;
    if (!style) {
        DebugLogHelper::LogError(
            fmt::format("{}| {}", ClassName(),
                        fmt::format("{}: Unable to get background material for element {}", "SetElementColor",
                                    element ? element.Value() : std::string())));
        // The background keeps the colour it had, and the rest of the cut-in is still shown.
        return;
    }
    // The element cannot be null here, because a style is found only for one that is set.
    backgroundImage->SetColor(TextStyleUtilities::GetColor(element->ColorStyle));
}

void UICrossSkillCutinCharacterPanel::Depopulate() {
    // Needs the loader that Dispose drops, so Depopulate has to run before Dispose for the sprite
    // to be unloaded.
    if (spriteLoader)
        spriteLoader->UnloadSprite(characterImage.Get());
}

void UISkillCutinCharacterPanel::Describe(Fields& fields) {
    BaseUICutinPanel::Describe(fields);
    fields("contentContainer", contentContainer);
    fields("crossSkillCutin", crossSkillCutin);
    fields("skillNameTextLeft", skillNameTextLeft);
    fields("crossSkillNameContainerLeft", crossSkillNameContainerLeft);
    fields("crossSkillNameTextLeft", crossSkillNameTextLeft);
    fields.Optional("contentScaleLeft", contentScaleLeft);
    fields("skillNameTextRight", skillNameTextRight);
    fields("crossSkillNameContainerRight", crossSkillNameContainerRight);
    fields("crossSkillNameTextRight", crossSkillNameTextRight);
    fields.Optional("contentScaleRight", contentScaleRight);
    fields("casterImage", casterImage);
    fields("casterBackground", casterBackground);
    fields.Optional("skillTypeText", skillTypeText);
}

void UISkillCutinCharacterPanel::Init() {
    // Cached for SetParent, which skips resetting the anchored position without it. This is why
    // Init comes before SetParent when a panel is placed.
    rectTransform = GetSceneObject()->GetComponent<RectTransform>();
    if (crossSkillCutin)
        crossSkillCutin->Init();
    if (!casterSpriteLoader)
        casterSpriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UISkillCutinCharacterPanel::Dispose() {
    if (crossSkillCutin)
        crossSkillCutin->Dispose();
    rectTransform = nullptr;
}

// Position, rotation and scale are set again on every move, so nothing of the placement under the
// former container stays with the panel. A null container detaches it.
void UISkillCutinCharacterPanel::SetParent(Transform* container) {
    Transform* transform = GetTransform();
    transform->SetParent(container, false);
    if (rectTransform)
        rectTransform->SetAnchoredPosition({0, 0});
    transform->SetLocalRotation(Quaternion(1, 0, 0, 0));
    transform->SetLocalScale({1, 1, 1});
}

void UISkillCutinCharacterPanel::Populate(const UISkillCutinCharacterPanelModel& model) {
    if (crossSkillCutin)
        crossSkillCutin->Populate(model.CrossSkillCutinModel);
    // The side decides which set of texts is filled, and the opposite set is emptied, as the same
    // panel may have been used on the other side before. With IsLeftPanel true and the name
    // "Slash", the left text shows "Slash" and the right one is switched off.
    const bool isLeft = model.IsLeftPanel;
    if (contentContainer)
        contentContainer->SetLocalScale(isLeft ? contentScaleLeft : contentScaleRight);
    // Without a cross-skill model the name is empty, which also switches off the name's container
    // below.
    const std::string crossName =
        model.CrossSkillCutinModel ? model.CrossSkillCutinModel->LocalizedSkillNameString : "";
    SetText(isLeft ? skillNameTextLeft.Get() : skillNameTextRight.Get(), model.LocalizedSkillNameString);
    SetText(isLeft ? skillNameTextRight.Get() : skillNameTextLeft.Get(), "");
    SetCrossSkillText(isLeft ? crossSkillNameContainerLeft.Get() : crossSkillNameContainerRight.Get(),
                      isLeft ? crossSkillNameTextLeft.Get() : crossSkillNameTextRight.Get(), crossName);
    SetCrossSkillText(isLeft ? crossSkillNameContainerRight.Get() : crossSkillNameContainerLeft.Get(),
                      isLeft ? crossSkillNameTextRight.Get() : crossSkillNameTextLeft.Get(), "");
    // With an empty atlas name no load is started, and the caster image is left as it is.
    if (casterSpriteLoader && !model.CasterCutinAtlasName.empty())
        casterSpriteLoader->LoadSprite(casterImage.Get(), model.CasterCutinAtlasName, model.CasterCutinSpriteName, 1, 1,
                                       {}, true);
    if (skillTypeText)
        skillTypeText->SetText(model.LocalizedSkillTypeString);
    // Without an element the background keeps its present colour.
    if (model.CasterElementType)
        casterBackground->SetColor(TextStyleUtilities::GetColor(model.CasterElementType->ColorStyle));
}

// Both sides are cleared, because the panel does not remember which one it last filled.
void UISkillCutinCharacterPanel::Depopulate() {
    if (crossSkillCutin)
        crossSkillCutin->Depopulate();
    SetText(skillNameTextLeft.Get(), "");
    SetText(skillNameTextRight.Get(), "");
    SetCrossSkillText(crossSkillNameContainerLeft.Get(), crossSkillNameTextLeft.Get(), "");
    SetCrossSkillText(crossSkillNameContainerRight.Get(), crossSkillNameTextRight.Get(), "");
}

// Gives the name as it is shown: a text that is missing or switched off counts as empty, so asking
// for the unused side returns an empty string.
std::string UISkillCutinCharacterPanel::SkillNameText(bool isLeft) const {
    const Ref<Text>& text = isLeft ? skillNameTextLeft : skillNameTextRight;
    return text && text->IsActiveSelf() ? text->GetText() : "";
}

// Visibility is judged by the container here, which SetCrossSkillText switches together with the
// text.
std::string UISkillCutinCharacterPanel::CrossSkillNameText(bool isLeft) const {
    const Ref<SceneObject>& container = isLeft ? crossSkillNameContainerLeft : crossSkillNameContainerRight;
    const Ref<Text>& text = isLeft ? crossSkillNameTextLeft : crossSkillNameTextRight;
    return container && container->IsActiveSelf() && text ? text->GetText() : "";
}

void UISkillCutinCharacterPanel::SetText(Text* text, const std::string& value) {
    if (!text)
        return;
    text->SetText(value);
    // An empty value switches the text object off, so emptying a text is also how it is hidden.
    text->SetActive(!value.empty());
}

void UISkillCutinCharacterPanel::SetCrossSkillText(SceneObject* container, Text* text, const std::string& value) {
    SetText(text, value);
    if (container)
        container->SetActive(!value.empty());
}

void UISkillCutinPanel::Describe(Fields& fields) {
    fields("leftCharacterCutinContainer", leftCharacterCutinContainer);
    fields("rightCharacterCutinContainer", rightCharacterCutinContainer);
}

void UISkillCutinPanel::Init() {
    // The flag is read by Hide alone; Populate and Show work without it.
    isInitialized = true;
}

void UISkillCutinPanel::Dispose() {
    // Stopped first, so that a hide still in its wait does not go on to disable the panel after
    // the disposal.
    hideRoutine.Stop();
    isInitialized = false;
    uiCharacterPanel = nullptr;
}

void UISkillCutinPanel::Populate(const UISkillCutinPanelModel& model) {
    // A model without a character panel changes nothing, and the panel placed before stays.
    if (!model.CharacterPanel)
        return;
    // The former panel is switched off, cleared and detached before the next one takes its place,
    // so two cut-ins do not share the containers.
    if (uiCharacterPanel) {
        uiCharacterPanel->Disable();
        Depopulate();
    }
    uiCharacterPanel = model.CharacterPanel;
    // The order matters: Init finds the rect transform that SetParent resets and creates the
    // loaders that Populate needs.
    uiCharacterPanel->Init();
    uiCharacterPanel->SetParent(model.CharacterPanelModel.IsLeftPanel ? leftCharacterCutinContainer.Get()
                                                                      : rightCharacterCutinContainer.Get());
    uiCharacterPanel->Populate(model.CharacterPanelModel);
}

void UISkillCutinPanel::Depopulate() {
    if (!uiCharacterPanel)
        return;
    // Clearing comes before Dispose, because unloading the cross-skill sprite needs the loader
    // that Dispose releases.
    uiCharacterPanel->Depopulate();
    uiCharacterPanel->SetParent(nullptr);
    uiCharacterPanel->Dispose();
    uiCharacterPanel = nullptr;
}

void UISkillCutinPanel::Show() {
    if (!uiCharacterPanel)
        return;
    // Enabled before the trigger is set, since the finish wait takes an inactive animator as
    // having nothing to play.
    uiCharacterPanel->Enable();
    uiCharacterPanel->SetAnimatorSpeed(animatorSpeed);
    uiCharacterPanel->Show();
}

void UISkillCutinPanel::Hide(Callback<> callback) {
    // Before Init and after Dispose the call does nothing, and the callback is not run.
    if (!isInitialized)
        return;
    hideRoutine.Restart(HideRoutine(std::move(callback)));
}

// With nothing placed the callback runs at once: a battle state may be waiting on it.
Routine UISkillCutinPanel::HideRoutine(Callback<> callback) {
    // Keeps the panel that was in place when the hide began. Populate may put another one in
    // uiCharacterPanel during the wait, and this routine must not disable that one.
    const Ref<UISkillCutinCharacterPanel> panel = uiCharacterPanel;
    if (panel) {
        panel->Hide();
        co_await panel->WaitCutinFinishRoutine(true);
        // Tested again because the panel object may have gone away while the routine was waiting.
        if (panel)
            panel->Disable();
    }
    if (callback)
        callback();
}

void CutsceneTransitionController::Describe(Fields& fields) {
    fields("defaultTransitionTemplate", defaultTransitionTemplate);
    fields("transitionContainer", transitionContainer);
}

void CutsceneTransitionController::PlayTransition(float animatorSpeed) {
    // The transition is created on first use and kept, so later calls just set the speed and
    // trigger it again.
    if (!defaultTransition) {
        const Ref<SceneObject> instance = Instantiate(defaultTransitionTemplate, transitionContainer.Get());
        instance->SetActive(true);
        defaultTransition = instance->GetComponent<engine::Animator>();
    }
    if (!defaultTransition)
        return;
    defaultTransition->SetSpeed(animatorSpeed);
    ResetAndSetTrigger(defaultTransition.Get(), ANIM_SHOW_TRIGGER);
}

Routine CutsceneTransitionController::WaitTransitionFinishRoutine() {
    // The state is not entered at the moment the trigger is set, so this first waits for it to
    // begin; otherwise the second wait could end before the transition had started. With no
    // transition created yet, both waits end at once.
    co_await WaitUntil([this] { return !defaultTransition || IsAnimationPlaying(TRANSITION_STATE_NAME); });
    co_await WaitUntil([this] { return !IsAnimationPlaying(TRANSITION_STATE_NAME); });
}

bool CutsceneTransitionController::IsAnimationPlaying(NameOrHash state) const {
    return IsPlaying(defaultTransition.Get(), state);
}

void UICrossSkillTransition::Describe(Fields& fields) {
    fields("animator", animator);
}

// The speed is set before the trigger, so the transition runs at it from the start, and it stays
// on the animator until the next call.
void UICrossSkillTransition::ShowCrossSkillTransition(float animatorSpeed) {
    if (!animator)
        return;
    animator->SetSpeed(animatorSpeed);
    animator->ResetTrigger(SHOW_TRIGGER_HASH);
    animator->SetTrigger(SHOW_TRIGGER_HASH);
}

} // namespace pellinor
