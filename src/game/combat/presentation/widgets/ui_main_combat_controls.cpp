/*
 * Runs the small controls of the battle screen: the auto, speed and pause buttons, the cut-scene
 * switch, the timer and the music credit. A click on a settings button climbs from the game button
 * to UISettingGroupButton and then to UISettingsGroup, which raises an event of its own. The
 * widgets do not decide what a click leads to; new states come back through their setters. The
 * timer is fed by the gameplay controller's event, which it follows from Initialize to Dispose.
 */
#include "game/combat/presentation/widgets/ui_main_combat_controls.h"

#include "game/combat/battle/gameplay_controller.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/ui/text_style_utilities.h"

#include <cmath>

namespace pellinor {

REGISTER_COMPONENT(UISettingGroupButton);
REGISTER_COMPONENT(UISettingsGroup);
REGISTER_COMPONENT(UISkipCutsceneButton);
REGISTER_COMPONENT(UIGameplayTimer);
REGISTER_COMPONENT(UIGameplaySong);

void UISettingGroupButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("lockMask", lockMask);
    fields("enableBG", enableBG);
    fields("disableBG", disableBG);
    fields("outlineEffect", outlineEffect);
}

// The lock wins over the other two flags: with all three true, the button shows its mask, its off
// ground and no outline. The click is subscribed in either case, so a locked button still reports
// it.
void UISettingGroupButton::Initialize(bool isButtonLocked, bool isButtonEnabled, bool isOutlineEnabled) {
    SetButtonLockedStatus(isButtonLocked);
    SetButtonEnableStatus(isButtonEnabled && !isButtonLocked);
    SetOutlineEffectStatus(!isButtonLocked && isOutlineEnabled);
    gameButton->ButtonClicked.Add(this, &UISettingGroupButton::OnClicked);
}

// Sets both grounds together, so exactly one of them is active.
void UISettingGroupButton::SetButtonEnableStatus(bool isEnabled) {
    enableBG->SetActive(isEnabled);
    disableBG->SetActive(!isEnabled);
}

void UISettingGroupButton::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
}

void UISettingsGroup::Describe(Fields& fields) {
    fields("pauseButton", pauseButton);
    fields("autoButton", autoButton);
    fields("speedButton", speedButton);
    fields("speedButtonIcon", speedButtonIcon);
    fields("normalSpeedIcon", normalSpeedIcon);
    fields("speedUpLevel1Icon", speedUpLevel1Icon);
    fields("speedUpLevel2Icon", speedUpLevel2Icon);
}

void UISettingsGroup::Initialize(const UISettingGroupValueContainer& values) {
    // One value drives both the ground and the outline of the auto button, so they start out in
    // agreement.
    autoButton->Initialize(values.IsAutoButtonLocked, values.IsAutoEnabled, values.IsAutoEnabled);
    speedButton->Initialize(values.IsSpeedButtonLocked, !values.IsSpeedButtonLocked, false);
    pauseButton->Initialize(values.IsPauseButtonLocked, false, false);
    // Must follow the speed button's Initialize, which switches the outline off; the other way
    // round, a battle starting at Level1 would lose its outline.
    UpdateGameSpeed(values.CurrentCombatSpeed);
    pauseButton->EventButtonClicked.Relay(this, EventPauseButtonClicked);
    autoButton->EventButtonClicked.Relay(this, EventAutoButtonClicked);
    speedButton->EventButtonClicked.Add(this, &UISettingsGroup::OnSpeedClicked);
}

void UISettingsGroup::UpdateGameSpeed(CombatSpeedLevel level) {
    // Kept for OnSpeedClicked, which sends it along: while Level1 is shown, a click reports
    // Level1.
    speedUpLevel = level;
    switch (level) {
    case CombatSpeedLevel::Level2:
        speedButtonIcon->SetGlyph(speedUpLevel2Icon);
        speedButton->SetOutlineEffectStatus(true);
        break;
    case CombatSpeedLevel::Level1:
        speedButtonIcon->SetGlyph(speedUpLevel1Icon);
        speedButton->SetOutlineEffectStatus(true);
        break;
    case CombatSpeedLevel::Normal:
        speedButtonIcon->SetGlyph(normalSpeedIcon);
        speedButton->SetOutlineEffectStatus(false);
        break;
    default: break;
    }
}

void UISettingsGroup::Dispose() {
    for (const Ref<UISettingGroupButton>& button : {pauseButton, autoButton, speedButton})
        if (button) {
            button->Dispose();
            button->EventButtonClicked.Remove(this);
        }
}

void UISkipCutsceneButton::Describe(Fields& fields) {
    fields.Optional("gameButton", gameButton);
    fields("active", active);
    fields("inactive", inactive);
    fields("locked", locked);
}

// The trailing underscores keep the parameters apart from the members of the same name.
void UISkipCutsceneButton::Initialize(bool locked_, bool active_) {
    isLocked = locked_;
    isActive = active_;
    ShowState();
    if (gameButton && !isLocked)
        gameButton->ButtonClicked.Add(this, &UISkipCutsceneButton::OnClicked);
}

// Exactly one of the three objects is active: the lock if locked, otherwise the one that matches
// isActive.
void UISkipCutsceneButton::ShowState() {
    locked->SetActive(isLocked);
    active->SetActive(!isLocked && isActive);
    inactive->SetActive(!isLocked && !isActive);
}

void UISkipCutsceneButton::SetButtonActiveStatus(bool value) {
    if (isLocked)
        return;
    isActive = value;
    ShowState();
}

// isActive is left alone, so unlocking shows the state from before the lock.
void UISkipCutsceneButton::SetButtonLockedStatus(bool value) {
    isLocked = value;
    ShowState();
}

void UISkipCutsceneButton::Dispose() {
    if (gameButton && !isLocked)
        gameButton->ButtonClicked.Remove(this);
}

void UIGameplayTimer::Describe(Fields& fields) {
    fields("timerType", timerType);
    fields("timerText", timerText);
}

void UIGameplayTimer::Initialize(float timeLimit) {
    SetTimerText(timeLimit);
    gameplayController = SharedContext::Get<GameplayController>();
    // If the style is not found, the colour set in the class stays in use.
    if (const std::optional<StyleColor> style =
            TextStyleUtilities::TryGetColorStyle(ColorStyleEnum::ColorGameplayTimerEnded))
        colorGameplayTimerEnded = style->Value;
    // Without a controller the text keeps the time limit until someone calls SetTimerText.
    if (gameplayController)
        gameplayController->EventTimerElapseUpdated.Add(this, &UIGameplayTimer::SetTimerText);
}

void UIGameplayTimer::SetTimerText(float currentTime) {
    timerText->SetColor(currentTime > 0 ? Color::WHITE : colorGameplayTimerEnded);
    switch (timerType) {
    case TimerTypeEnum::Seconds:
        // Rounds up, so 0.2 seconds left still reads "1" and "0" appears only once the time is up,
        // together with the colour change. A negative time is raised to 0 first: -0.5 also gives
        // "0".
        timerText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(currentTime, 0.0f)))));
        break;
    case TimerTypeEnum::Minutes: timerText->SetText(NumericValueHelper::GetTimeText(currentTime, true)); break;
    }
}

void UIGameplayTimer::Dispose() {
    if (gameplayController)
        gameplayController->EventTimerElapseUpdated.Remove(this);
    // Letting go of the controller makes a second Dispose do nothing.
    gameplayController = nullptr;
}

void UIGameplaySong::Describe(Fields& fields) {
    fields("songNameText", songNameText);
    fields("composerNameText", composerNameText);
    fields("songByText", songByText);
}

void UIGameplaySong::Set(const UIGameplaySongModel& model) {
    // No song means no credit at all, even if a composer is given. The texts keep their old
    // content, but the whole widget is inactive.
    if (model.SongNameKey.empty()) {
        SetActive(false);
        return;
    }
    // Brings the widget back after an earlier call without a song had hidden it.
    SetActive(true);
    LocalizationHelper::SetLocalizedText(songNameText.Get(), model.SongNameKey);
    songByText->GetSceneObject()->SetActive(!model.ComposerNameKey.empty());
    // The composer's name sits beside the credit line here, so it goes with it.
    composerNameText->GetSceneObject()->SetActive(!model.ComposerNameKey.empty());
    if (!model.ComposerNameKey.empty())
        LocalizationHelper::SetLocalizedText(composerNameText.Get(), model.ComposerNameKey);
}

} // namespace pellinor
