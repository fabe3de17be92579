#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "game/services/sound/game_ui_sound_event_player.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

class ToggleWithEvent : public Toggle {
public:
    Event<bool> EventToggleValueChanged;

    void AddListener(const Callback<bool>& callback) { EventToggleValueChanged.Add(callback); }
    void RemoveListener(const Object* owner) { EventToggleValueChanged.Remove(owner); }
    void ClearListener() { EventToggleValueChanged.Clear(); }
    virtual void RaiseOnValueChanged(bool state) { EventToggleValueChanged(state); }
    /// Notifies from code, without changing the toggle.
    void RaiseToggleValueChanged(bool state) { EventToggleValueChanged(state); }

protected:
    void OnCreated() override;
};

/// The component of every `<toggle>`: it has a click sound, and may have one for each of its states.
class GameToggle : public ToggleWithEvent, public WidgetSoundEvent {
public:
    /// The question of the new state, and the answer of the sound for it.
    static constexpr auto TOGGLE_STATUS_KEY = GameUISoundEventPlayer::TOGGLE_STATUS_KEY;
    static constexpr auto TOGGLE_SOUND_KEY = GameUISoundEventPlayer::TOGGLE_SOUND_KEY;

    void Describe(Fields& fields) override;
    /// Notifies as usual, without a sound.
    void SetDefaultToggle(bool state);

    std::optional<CustomSoundOutput> TryGetCustomSoundToPlay(const CustomSoundInput& input) const override;
    std::vector<std::string> TryGetAllCustomSound() const override;

protected:
    void OnStart() override { Register(); }
    void OnDestroyed() override { Unregister(); }

private:
    GameButtonSFXTypeEnum toggleOnSoundSFXType = GameButtonSFXTypeEnum::None;
    GameButtonSFXTypeEnum toggleOffSoundSFXType = GameButtonSFXTypeEnum::None;
};

/// A dropdown that also raises `EventOptionSelected` when a click opens it.
class DropdownWithEvent : public Dropdown, public IOptionSelectSource {
public:
    /// The chosen index. It hides the engine's event of this name, which `RaiseOnValueChanged` forwards to it.
    Event<int> EventValueChanged;

    void AddListener(const Callback<int>& callback) { EventValueChanged.Add(callback); }
    void RemoveListener(const Object* owner) { EventValueChanged.Remove(owner); }
    void ClearListener() { EventValueChanged.Clear(); }
    virtual void RaiseOnValueChanged(int index) { EventValueChanged(index); }
    /// Notifies from code, without changing the dropdown.
    void RaiseToggleValueChanged(int index) { EventValueChanged(index); }
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnCreated() override;
};

/// The component of every `<dropdown>`: it has a sound for opening and one for choosing.
class GameDropdown : public DropdownWithEvent, public WidgetSoundEvent {
public:
    /// The question of the sound of choosing an option, and its answer.
    static constexpr auto DROPDOWN_SELECT_KEY = GameUISoundEventPlayer::DROPDOWN_CLICK_KEY;

    void Describe(Fields& fields) override;

    /// Shows the texts of these keys, and shows them anew whenever the language changes. The chosen index stays.
    void SetLocalizedOptions(std::vector<std::string> keys);
    /// The keys' texts when there are keys; otherwise these texts as they stand, with no key left to bring back.
    void ShowOptions(const std::vector<std::string>& keys, const std::vector<std::string>& texts);

    std::optional<std::string> TryGetSoundIdToPlay() const override;
    std::optional<CustomSoundOutput> TryGetCustomSoundToPlay(const CustomSoundInput& input) const override;
    std::vector<std::string> TryGetAllCustomSound() const override;

protected:
    void OnStart() override { Register(); }
    void OnDestroyed() override;
    /// The dropdown sounds the choice of an option itself, so its items keep quiet.
    void OnItemCreated(SceneObject& item) override;

private:
    void ShowOptionKeys();

    std::vector<std::string> optionKeys;
    bool isFollowingLanguage = false;
    GameButtonSFXTypeEnum optionSelectSoundSFXType = GameButtonSFXTypeEnum::SubButtonClick;
};

} // namespace pellinor
