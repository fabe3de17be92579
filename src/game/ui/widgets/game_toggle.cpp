/*
 * Adds listener events and sounds to the engine's toggles and dropdowns. A change in the engine's
 * widget fires the engine's event, which `OnCreated` has tied to the virtual
 * `RaiseOnValueChanged`, and that raises the event screens listen to. Sounds work by question and
 * answer: the widget registers itself on start, then is asked which sound id fits and reads its
 * mute flag for the answer. A dropdown can also build its texts from localization keys and rebuild
 * them when the localization data is updated.
 */
#include "game/ui/widgets/game_toggle.h"

#include "engine/scene/element.h"
#include "engine/ui/image.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_manager.h"

namespace pellinor {
namespace {

constexpr Logger TOGGLE_LOG = Logger::Named("GameToggle");
constexpr Logger DROPDOWN_LOG = Logger::Named("GameDropdown");

void UseGameToggle(ElementBuilder& element) {
    const auto namesPlainToggle = [](const XmlNode& child) { return child.name == "ToggleWithEvent"; };
    // A template that names its own `ToggleWithEvent` child gets neither the box nor a second
    // toggle.
    if (std::ranges::none_of(element.Node().children, namesPlainToggle)) {
        // The box comes first, as the shorthand would place it: the toggle draws its on look over the box, which
        // drawn after it would cover that look with the off background.
        element.Add<Image>();
        element.Add<GameToggle>();
    }
}

void UseGameDropdown(ElementBuilder& element) {
    element.Add<GameDropdown>();
}

CustomSoundOutput OutputOf(const char* key, std::string soundId) {
    CustomSoundOutput output;
    output.Outputs[key] = std::move(soundId);
    return output;
}

} // namespace

REGISTER_COMPONENT(ToggleWithEvent);
REGISTER_COMPONENT(GameToggle);
REGISTER_COMPONENT(GameDropdown);
EXTEND_ELEMENT(toggle, UseGameToggle);
EXTEND_ELEMENT(dropdown, UseGameDropdown);

void ToggleWithEvent::OnCreated() {
    Toggle::OnCreated();
    // Goes through the virtual method, so a subclass can filter or extend the notification.
    // `ClearListener` empties only the widget's own event, so this link survives it.
    EventValueChanged.Add(this, &ToggleWithEvent::RaiseOnValueChanged);
}

void GameToggle::Describe(Fields& fields) {
    ToggleWithEvent::Describe(fields);
    DescribeSound(fields);
    fields("toggleOnSoundSFXType", toggleOnSoundSFXType);
    fields("toggleOffSoundSFXType", toggleOffSoundSFXType);
}

// The flag is raised only while `SetIsOn` runs, so a sound asked for during the change gets the
// muted answer. The former value is put back rather than false: an item that its dropdown has
// muted stays muted.
void GameToggle::SetDefaultToggle(bool state) {
    const bool wasMuted = std::exchange(mute, true);
    SetIsOn(state);
    mute = wasMuted;
}

// A muted toggle answers with an empty output, while `nullopt` means that no sound could be given.
std::optional<CustomSoundOutput> GameToggle::TryGetCustomSoundToPlay(const CustomSoundInput& input) const {
    if (mute)
        return CustomSoundOutput();
    const std::any* status = input.Inputs.TryGet(TOGGLE_STATUS_KEY);
    if (!status) {
        TOGGLE_LOG.Error("Failed to get isOn value from input.");
        return std::nullopt;
    }
    // The pointer form of `any_cast` gives null for a value of another type instead of throwing.
    // Such a value counts as off.
    const bool* state = std::any_cast<bool>(status);
    const GameButtonSFXTypeEnum type = state && *state ? toggleOnSoundSFXType : toggleOffSoundSFXType;
    if (const std::optional<std::string> soundId = SoundIdUnlessMuted(type))
        return OutputOf(TOGGLE_SOUND_KEY, *soundId);
    // `None` is the default for both states and means that no sound was chosen, so only a real
    // type without an id is worth an error.
    if (type != GameButtonSFXTypeEnum::None)
        TOGGLE_LOG.Error("Failed to get sound id for {}", EnumName(type));
    return std::nullopt;
}

std::vector<std::string> GameToggle::TryGetAllCustomSound() const {
    return SoundIdsOf({toggleOnSoundSFXType, toggleOffSoundSFXType});
}

void DropdownWithEvent::OnCreated() {
    Dropdown::OnCreated();
    // The qualifier matters: the plain name is this class's own event, and subscribing to that
    // would make `RaiseOnValueChanged` call itself without end.
    Dropdown::EventValueChanged.Add(this, &DropdownWithEvent::RaiseOnValueChanged);
}

void DropdownWithEvent::OnPointerClick(PointerEventData& eventData) {
    Dropdown::OnPointerClick(eventData);
    EventOptionSelected();
}

void GameDropdown::Describe(Fields& fields) {
    DropdownWithEvent::Describe(fields);
    DescribeSound(fields);
    fields("optionSelectSoundSFXType", optionSelectSoundSFXType);
}

// The plain sound comes from `optionSelectSoundSFXType`. `clickedSoundSFXType` is used for the
// keyed question in `TryGetCustomSoundToPlay`, the reverse of what the base class does with it.
std::optional<std::string> GameDropdown::TryGetSoundIdToPlay() const {
    return SoundIdUnlessMuted(optionSelectSoundSFXType);
}

std::optional<CustomSoundOutput> GameDropdown::TryGetCustomSoundToPlay(const CustomSoundInput& input) const {
    if (mute)
        return CustomSoundOutput();
    // Only the presence of the key counts; its value is not read.
    if (!input.Inputs.contains(DROPDOWN_SELECT_KEY)) {
        DROPDOWN_LOG.Error("Not implemented input for custom sound.\n {}", input.ToString());
        return std::nullopt;
    }
    if (const std::optional<std::string> soundId = SoundIdUnlessMuted(clickedSoundSFXType))
        return OutputOf(DROPDOWN_SELECT_KEY, *soundId);
    DROPDOWN_LOG.Error("Failed to get sound id for clickedSoundSFXType.");
    return std::nullopt;
}

std::vector<std::string> GameDropdown::TryGetAllCustomSound() const {
    return SoundIdsOf({optionSelectSoundSFXType, clickedSoundSFXType});
}

void GameDropdown::OnItemCreated(SceneObject& item) {
    if (const Ref<GameToggle> toggle = item.GetComponent<GameToggle>())
        toggle->SetMute(true);
}

void GameDropdown::SetLocalizedOptions(std::vector<std::string> keys) {
    optionKeys = std::move(keys);
    const Ref<LocalizationManager> manager = SharedContext::Get<LocalizationManager>();
    // Subscribes once, however often the options are set. Without a manager the flag stays false,
    // so a later call tries again.
    if (manager && !isFollowingLanguage) {
        manager->DataUpdated.Add(this, &GameDropdown::ShowOptionKeys);
        isFollowingLanguage = true;
    }
    ShowOptionKeys();
}

void GameDropdown::ShowOptions(const std::vector<std::string>& keys, const std::vector<std::string>& texts) {
    SetLocalizedOptions(keys);
    if (keys.empty())
        SetOptions(texts);
}

void GameDropdown::ShowOptionKeys() {
    std::vector<std::string> texts;
    for (const std::string& key : optionKeys)
        texts.push_back(LocalizationHelper::GetLocalizedString(key));
    // An update that leaves every text the same does not touch the option list.
    if (texts != Options())
        SetOptions(std::move(texts));
}

void GameDropdown::OnDestroyed() {
    Unregister();
    if (!isFollowingLanguage)
        return;
    // The manager may already be gone when the dropdown is destroyed. If it is still there, it
    // must not keep a callback bound to this object.
    if (const Ref<LocalizationManager> manager = SharedContext::Get<LocalizationManager>())
        manager->DataUpdated.Remove(this);
}

} // namespace pellinor
