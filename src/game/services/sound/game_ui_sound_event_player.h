#pragma once

#include "game/services/sound/sound_event.h"

namespace pellinor {

class GameDataSoundManager;

/// A sound event player of game-data sounds.
class BasePellinorSoundEventPlayer : public BaseSoundEventPlayer {
protected:
    using BaseSoundEventPlayer::PlaySound;
    void PlaySound(const std::string& soundId) override;
    Guid LoadSoundId(Set<std::string> soundIds) override;
    void UnloadSoundId(Guid loadId) override;
};

/// A dropdown that tells when it has been pressed to choose an option.
class IOptionSelectSource {
public:
    virtual ~IOptionSelectSource() = default;

    Event<> EventOptionSelected;
};

/// Plays the sounds of buttons, toggles and dropdowns.
class GameUISoundEventPlayer : public BasePellinorSoundEventPlayer {
public:
    static constexpr auto SOUND_EVENT_TYPE = "ISoundEvent";
    /// The input that holds a toggle's new state, and the output that holds the sound for it.
    static constexpr auto TOGGLE_STATUS_KEY = "isOn";
    static constexpr auto TOGGLE_SOUND_KEY = "toggleSound";
    /// Both an input without a value, and the output that holds the sound.
    static constexpr auto DROPDOWN_CLICK_KEY = "dropdownSelect";

    std::string SoundEventType() const override { return SOUND_EVENT_TYPE; }

private:
    void SubscribeEvent(ISoundEvent* soundEvent) override;
    void UnSubscribeEvent(ISoundEvent* soundEvent) override;
    void OnGameButtonClicked(ISoundEvent* soundEvent);
    void OnGameToggleValueChanged(ISoundEvent* gameToggle, bool isOn);
    void OnGameDropdownValueChanged(ISoundEvent* gameDropdown, int value);
    void OnGameDropdownSelect(ISoundEvent* gameDropdown);
    void PlayCustomSound(const ISoundEvent& soundEvent, const CustomSoundInput& input, const std::string& outputKey);

    Map<Ref<ISoundEvent>, Shared<Subscriptions>> listeners;
};

/// The game's sound event manager.
class PellinorSoundEventManager : public BaseSoundEventManager {
private:
    void CreateEventPlayers() override;
};

} // namespace pellinor
