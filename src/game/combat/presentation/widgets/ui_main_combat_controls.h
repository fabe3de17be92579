#pragma once

#include "game/combat/battle/time_controller.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class GameplayController;

/// One of the auto, speed and pause buttons: its lock mask, its on and off grounds and its outline. A locked button
/// still raises its click, so that the battle can say why it is locked.
class UISettingGroupButton : public Component {
public:
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(bool isButtonLocked, bool isButtonEnabled, bool isOutlineEnabled);
    void SetButtonLockedStatus(bool isLocked) { lockMask->SetActive(isLocked); }
    void SetButtonEnableStatus(bool isEnabled);
    void SetOutlineEffectStatus(bool isEnabled) { outlineEffect->SetActive(isEnabled); }
    void Dispose();

    bool IsEnabledShown() const { return enableBG->IsActiveSelf(); }
    bool IsLockShown() const { return lockMask->IsActiveSelf(); }
    bool IsOutlineShown() const { return outlineEffect->IsActiveSelf(); }

private:
    void OnClicked() { EventButtonClicked(); }

    Ref<GameButton> gameButton;
    Ref<SceneObject> lockMask;
    Ref<SceneObject> enableBG;
    Ref<SceneObject> disableBG;
    Ref<SceneObject> outlineEffect;
};

/// What the setting group starts with.
struct UISettingGroupValueContainer {
    bool IsAutoButtonLocked = false;
    bool IsAutoEnabled = false;
    bool IsPauseButtonLocked = false;
    bool IsSpeedButtonLocked = false;
    CombatSpeedLevel CurrentCombatSpeed = CombatSpeedLevel::Normal;
};

/// The auto, speed and pause buttons. The speed button reports the level it shows; choosing the next is the battle's.
class UISettingsGroup : public Component {
public:
    Event<> EventPauseButtonClicked;
    Event<> EventAutoButtonClicked;
    Event<CombatSpeedLevel> EventCombatSpeedLevelUpdated;

    void Describe(Fields& fields) override;
    void Initialize(const UISettingGroupValueContainer& values);
    void UpdateGameSpeed(CombatSpeedLevel level);
    void Dispose();

    const Ref<UISettingGroupButton>& PauseButton() const { return pauseButton; }
    const Ref<UISettingGroupButton>& AutoButton() const { return autoButton; }
    const Ref<UISettingGroupButton>& SpeedButton() const { return speedButton; }

private:
    void OnSpeedClicked() { EventCombatSpeedLevelUpdated(speedUpLevel); }

    Ref<UISettingGroupButton> pauseButton;
    Ref<UISettingGroupButton> autoButton;
    Ref<UISettingGroupButton> speedButton;
    Ref<engine::Text> speedButtonIcon;
    std::string normalSpeedIcon = "play";
    std::string speedUpLevel1Icon = "fast-forward";
    std::string speedUpLevel2Icon = "skip-next";
    CombatSpeedLevel speedUpLevel = CombatSpeedLevel::Normal;
};

/// Turns the skill cut-scenes on and off; a locked one shows only its lock and raises nothing.
class UISkipCutsceneButton : public Component {
public:
    Event<> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(bool isLocked, bool isActive);
    void SetButtonActiveStatus(bool isActive);
    void SetButtonLockedStatus(bool isLocked);
    void Dispose();

private:
    void ShowState();
    void OnClicked() { EventButtonClicked(); }

    Ref<GameButton> gameButton;
    Ref<SceneObject> active;
    Ref<SceneObject> inactive;
    Ref<SceneObject> locked;
    bool isActive = false;
    bool isLocked = false;
};

enum class TimerTypeEnum { Minutes = 0, Seconds = 1 };

/// The time left in a battle, red once it has run out.
class UIGameplayTimer : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(float timeLimit);
    void SetTimerText(float currentTime);
    void Dispose();

private:
    TimerTypeEnum timerType = TimerTypeEnum::Minutes;
    Ref<engine::Text> timerText;
    Ref<GameplayController> gameplayController;
    Color colorGameplayTimerEnded = Color::FromHex(0xF2606B);
};

struct UIGameplaySongModel {
    std::string SongNameKey;
    std::string ComposerNameKey;
};

/// The credit of the battle's music.
class UIGameplaySong : public Component {
public:
    void Describe(Fields& fields) override;
    void Set(const UIGameplaySongModel& model);

private:
    Ref<engine::Text> songNameText;
    Ref<engine::Text> composerNameText;
    Ref<engine::Text> songByText;
};

} // namespace pellinor
