#pragma once

#include "engine/ui/button.h"
#include "engine/ui/click_throttle.h"
#include "game/services/sound/sound_config_keys.h"
#include "game/services/sound/sound_event.h"

namespace engine {
class Sprite;
}

namespace pellinor {

/// A button whose click a subclass may filter. Screens listen to `ButtonClicked`, never to the engine's `EventClicked`.
class ButtonWithEvent : public Button {
public:
    Event<> ButtonClicked;

    void AddListener(const Callback<>& callback) { ButtonClicked.Add(callback); }
    void RemoveListener(const Object* owner) { ButtonClicked.Remove(owner); }
    void ClearListener() { ButtonClicked.Clear(); }
    virtual void RaiseOnClicked() { ButtonClicked(); }
    /// Clicks from code, past any filter.
    void RaiseButtonClicked() { ButtonClicked(); }

protected:
    void OnCreated() override;
};

/// What the game's widgets share as sound events: a click sound, a mute flag and their registration.
class WidgetSoundEvent : public ISoundEvent {
public:
    /// The type of the player that plays the sounds of buttons, toggles and dropdowns.
    static constexpr auto SOUND_EVENT_TYPE = "ISoundEvent";

    std::string SoundEventType() const override;
    std::optional<std::string> TryGetSoundIdToPlay() const override { return SoundIdUnlessMuted(clickedSoundSFXType); }
    std::optional<CustomSoundOutput> TryGetCustomSoundToPlay(const CustomSoundInput& input) const override {
        return std::nullopt;
    }
    std::vector<std::string> TryGetAllCustomSound() const override { return {}; }
    void Register() override;
    void Unregister() override;

    void SetSFXType(GameButtonSFXTypeEnum sfxType) { clickedSoundSFXType = sfxType; }
    void SetMute(bool isMuted) { mute = isMuted; }

protected:
    void DescribeSound(Fields& fields);
    std::optional<std::string> SoundIdUnlessMuted(GameButtonSFXTypeEnum type) const;
    static std::vector<std::string> SoundIdsOf(std::initializer_list<GameButtonSFXTypeEnum> types);

    bool mute = false;
    GameButtonSFXTypeEnum clickedSoundSFXType = GameButtonSFXTypeEnum::GenericButtonClick;

private:
    Ref<BaseSoundEventManager> soundPlayingManager;
};

/// The component of every `<button>`: it has a click sound, and ignores clicks that come too soon after the last one,
/// or after its creation.
class GameButton : public ButtonWithEvent, public WidgetSoundEvent, public IClickThrottle {
public:
    /// Seconds of real time.
    static constexpr double CLICK_DELAY_TIME = 0.5;

    void Describe(Fields& fields) override;
    void RaiseOnClicked() override;
    bool CanInteract() const override;
    void UpdatePreviousClickTime() { previousClickTime = Clock::RealTime(); }
    void SetSprite(Shared<Sprite> sprite);

protected:
    void OnCreated() override;
    void OnStart() override { Register(); }
    void OnDestroyed() override { Unregister(); }
    void DoStateTransition(SelectionState state) override;
    virtual void ButtonAwake() { UpdatePreviousClickTime(); }

private:
    bool disablePlayButtonAnim = false;
    bool canSpam = false;
    std::optional<Vector3> restingScale;
    double previousClickTime = 0;
};

} // namespace pellinor
