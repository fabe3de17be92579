/*
 * Plays game-data sounds in answer to the events of buttons, toggles and dropdowns. SubscribeEvent
 * finds out which kind of element it was given, binds handlers to its events and keeps the
 * subscriptions in listeners until UnSubscribeEvent erases them. The handlers play the element's
 * own sound, ask it for a custom sound ID, or do both. String IDs end in PlaySound, which stays
 * silent while the GameDataSoundManager is absent or has no records.
 */
#include "game/services/sound/game_ui_sound_event_player.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/game_data_sound_manager.h"

namespace pellinor {
namespace {

void LogUnsupported(const ISoundEvent* soundEvent) {
    DebugLogHelper::LogError(fmt::format("{} is not supported.", ObjectOf(soundEvent)->ClassName()));
}

} // namespace

REGISTER_COMPONENT(PellinorSoundEventManager);

void PellinorSoundEventManager::CreateEventPlayers() {
    RegisterEventPlayer(MakeShared<GameUISoundEventPlayer>());
}

// The sound manager is looked up at each use: the first scene makes this player before the game's services exist.

void BasePellinorSoundEventPlayer::PlaySound(const std::string& soundId) {
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    if (sounds && sounds->HasSoundRecords())
        sounds->StartPlay(soundId, false);
}

Guid BasePellinorSoundEventPlayer::LoadSoundId(Set<std::string> soundIds) {
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    // Without a manager or its records the caller gets a default Guid, which stands for no loaded
    // usage.
    return sounds && sounds->HasSoundRecords() ? sounds->LoadSoundId(std::move(soundIds)) : Guid();
}

void BasePellinorSoundEventPlayer::UnloadSoundId(Guid loadId) {
    // A restart unloads every usage, also those of elements that live on.
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    if (sounds && sounds->HasUsage(loadId))
        sounds->UnloadSoundId(loadId);
}

void GameUISoundEventPlayer::SubscribeEvent(ISoundEvent* soundEvent) {
    // The events are the element's own, so it exists whenever they are raised.
    const auto added = MakeShared<Subscriptions>();
    if (auto* button = dynamic_cast<Button*>(soundEvent)) {
        added->Add(button->EventClicked, this, [this, soundEvent] { OnGameButtonClicked(soundEvent); });
    } else if (auto* toggle = dynamic_cast<Toggle*>(soundEvent)) {
        added->Add(toggle->EventValueChanged, this,
                   [this, soundEvent](bool isOn) { OnGameToggleValueChanged(soundEvent, isOn); });
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(soundEvent)) {
        added->Add(dropdown->EventValueChanged, this,
                   [this, soundEvent](int value) { OnGameDropdownValueChanged(soundEvent, value); });
        // Such a dropdown gets two handlers: pressing it plays the custom sound, and a changed
        // value plays the plain one.
        if (auto* source = dynamic_cast<IOptionSelectSource*>(soundEvent))
            added->Add(source->EventOptionSelected, this, [this, soundEvent] { OnGameDropdownSelect(soundEvent); });
    } else {
        LogUnsupported(soundEvent);
        // Leaving here keeps unsupported elements out of listeners.
        return;
    }
    // There is one entry per element, so subscribing it again replaces its earlier Subscriptions.
    listeners[soundEvent] = added;
}

void GameUISoundEventPlayer::UnSubscribeEvent(ISoundEvent* soundEvent) {
    // The erase has to come before the type test, as it does the actual work. A Selectable that
    // was not subscribed is passed over in silence; the error is logged only for an element of
    // another kind.
    if (soundEvent && !listeners.erase(soundEvent) && !dynamic_cast<Selectable*>(soundEvent))
        LogUnsupported(soundEvent);
}

void GameUISoundEventPlayer::OnGameButtonClicked(ISoundEvent* soundEvent) {
    PlaySound(soundEvent);
}

void GameUISoundEventPlayer::OnGameToggleValueChanged(ISoundEvent* gameToggle, bool isOn) {
    // Only switching on plays the plain sound, while the custom lookup below runs for both states.
    // Switching off passes isOn = false and is heard only if the element answers with a sound.
    if (isOn)
        PlaySound(gameToggle);
    CustomSoundInput input;
    input.Inputs[TOGGLE_STATUS_KEY] = isOn;
    PlayCustomSound(*gameToggle, input, TOGGLE_SOUND_KEY);
}

void GameUISoundEventPlayer::OnGameDropdownValueChanged(ISoundEvent* gameDropdown, int value) {
    PlaySound(gameDropdown);
}

void GameUISoundEventPlayer::OnGameDropdownSelect(ISoundEvent* gameDropdown) {
    CustomSoundInput input;
    input.Inputs[DROPDOWN_CLICK_KEY] = std::any();
    PlayCustomSound(*gameDropdown, input, DROPDOWN_CLICK_KEY);
}

void GameUISoundEventPlayer::PlayCustomSound(const ISoundEvent& soundEvent, const CustomSoundInput& input,
                                             const std::string& outputKey) {
    const std::optional<CustomSoundOutput> output = soundEvent.TryGetCustomSoundToPlay(input);
    // The pointer form of any_cast gives null for a missing entry or a value of another type
    // instead of throwing. The output must therefore hold a std::string; a const char* would count
    // as no sound.
    const std::string* const soundId = output ? std::any_cast<std::string>(output->Outputs.TryGet(outputKey)) : nullptr;
    if (soundId && !soundId->empty())
        PlaySound(*soundId);
}

} // namespace pellinor
