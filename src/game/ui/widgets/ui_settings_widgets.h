#pragma once

#include "engine/ui/slider.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/game_toggle.h"

#include <utility>

namespace pellinor {

struct UISettingCheckboxModel {
    bool IsChecked = false;
    /// The label follows later changes of language.
    std::string TextLocalizationKey;
};

/// A box that ticks itself at a tap and then tells its owner. Templates: "SettingsCheckbox".
class UISettingCheckbox : public Component {
public:
    Event<bool> EventCheckboxToggled;

    void Describe(Fields& fields) override;
    void Init(bool isChecked);
    /// Raises nothing.
    void Populate(const UISettingCheckboxModel& model);
    /// Drops every listener of the button, its own included, until the next `Init`.
    void Depopulate();
    void Dispose();
    bool IsChecked() const { return isChecked; }

private:
    void OnClicked();
    void UpdateLook();

    Ref<ButtonWithEvent> checkboxButton;
    Ref<Image> checkboxImage;
    Shared<Sprite> checkedSprite;
    Shared<Sprite> uncheckedSprite;
    /// A mark shown while ticked, for a box drawn without sprites.
    Ref<SceneObject> checkedMark;
    Ref<Text> text;
    bool isChecked = false;
};

struct UISettingsDropdownModel {
    /// Localized, in the order shown; used only without keys.
    std::vector<std::string> DropdownTexts;
    /// The options' keys, which follow later changes of language.
    std::vector<std::string> DropdownKeys;
    int DropdownActiveIndex = 0;
    bool HasTooltip = false;
    /// Reported by the tooltip button as it stands.
    std::string TooltipLocalizationKey;
};

/// A dropdown of one setting, with a tooltip button that the model may show. Templates: "SettingsDropdownRow".
class UISettingsDropdown : public Component {
public:
    Event<int> EventDropdownValueChanged;
    /// The tooltip's key and the world position of its button.
    Event<std::string, Vector3> EventTooltipButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    /// Selects without raising the value event.
    void Populate(const UISettingsDropdownModel& model);
    void Depopulate();
    void SetInteractable(bool isInteractable);
    void Dispose();

    const Ref<GameDropdown>& Dropdown() const { return dropdown; }

private:
    void OnValueChanged(int index) { EventDropdownValueChanged(index); }
    void OnTooltipButtonClicked();

    Ref<GameDropdown> dropdown;
    Ref<GameButton> tooltipButton;
    std::string tooltipLocalizationKey;
};

/// One volume of an audio settings panel: its slider, its mute switch and the mark shown while muted. A muted volume's
/// fill is drawn grey. The parts are fields of the panel that holds the row.
struct UISettingsVolumeRow {
    Ref<engine::Slider> slider;
    Ref<ToggleWithEvent> muteToggle;
    Ref<SceneObject> mutedMarker;

    void Describe(Fields& fields, std::string_view sliderName, std::string_view muteToggleName,
                  std::string_view mutedMarkerName);
    /// Passes on the slider's moves and the switch's taps, the muted look drawn before the tap is passed on.
    void Subscribe(Object* owner, Event<float>& volumeChanged, Event<bool>& muteChanged);
    void Unsubscribe(const Object* owner);
    /// The volume and whether it is muted; raises nothing.
    void Populate(const std::pair<float, bool>& value);
    void ApplyMuteLook(bool isMuted) const;
};

} // namespace pellinor
