/*
 * Carries a graphics level from its name to the engine and on to the preferences. Both ways of
 * selecting end in the one by name, which checks the level, records it, runs its action, saves it
 * and then reports it. Loading sends the stored or default level along the same path, so the
 * actions must be added before anything is loaded or selected. The setters at the end are what
 * those actions can call to reach the engine's quality values.
 */
#include "game/settings/base_graphics_settings.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/quality.h"
#include "game/foundation/logging.h"
#include "game/settings/graphics_scene_components.h"

#include <algorithm>

namespace pellinor {

namespace {
constexpr Logger LOG("BaseGraphicsSettings| ");
}

void BaseGraphicsSettings::Init() {
    // AddAction replaces only the levels it is given, so without this a repeated Init could leave
    // actions for levels that are no longer added.
    SettingToActionLookup.clear();
}

void BaseGraphicsSettings::Dispose() {
    // The actions and listeners go, but the current level and the lock stay as they were.
    SettingToActionLookup.clear();
    EventSettingChanged.Clear();
}

int BaseGraphicsSettings::IndexOf(std::string_view value) const {
    const auto& levels = AvailableSettings();
    const auto found = std::ranges::find(levels, value);
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

bool BaseGraphicsSettings::IsSettingValueAvailable(std::string_view value) const {
    return IndexOf(value) >= 0;
}

std::optional<BaseGraphicsSettings::CurrentSetting<std::string>> BaseGraphicsSettings::TryGetCurrentSetting() const {
    if (currentSettingValue.empty())
        return std::nullopt;
    // The index can be -1 here, because a selection asks for an action and not for a place in the
    // list. A level with an action that AvailableSettings leaves out is selected normally and
    // reported with -1.
    return CurrentSetting<std::string>{IndexOf(currentSettingValue), currentSettingValue};
}

bool BaseGraphicsSettings::RunAction(const std::string& value) {
    const auto* action = SettingToActionLookup.TryGet(value);
    if (!action) {
        LOG.Error("SettingName: {}, Setting value: {} not found. Fail to select setting.", SettingsName(), value);
        return false;
    }
    (*action)();
    return true;
}

bool BaseGraphicsSettings::SelectSetting(const std::string& settingValue, bool reportEventSettingChanged) {
    // The lookup comes before the lock, so an unknown level is logged as an error even while the
    // setting is locked.
    if (!SettingToActionLookup.TryGet(settingValue)) {
        LOG.Error("SettingName: {}, Setting value: {} not found. Fail to select setting.", SettingsName(),
                  settingValue);
        return false;
    }
    if (isLocked) {
        LOG.Warning("Setting value: {} is locked for: {}. Fail to select setting.", settingValue, SettingsName());
        return false;
    }
    // Selecting the level already in force returns false and does not run its action again;
    // ApplyCurrentSettingAction is the way to do that.
    if (settingValue.empty() || settingValue == currentSettingValue)
        return false;

    // The level is recorded before its action runs, so an action that asks for the current value
    // sees the new one. SaveSetting also writes this member and not an argument, so it has to come
    // later.
    currentSettingValue = settingValue;
    RunAction(settingValue);
    SaveSetting();
    // The flag silences only the event; the action and the save have already happened.
    if (reportEventSettingChanged)
        EventSettingChanged(SettingsName(), IndexOf(settingValue), settingValue);
    return true;
}

bool BaseGraphicsSettings::SelectSetting(int settingIndex, bool reportEventSettingChanged) {
    const auto& levels = AvailableSettings();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three levels 0 to 2 pass; an empty list refuses every index.
    if (settingIndex < 0 || settingIndex >= static_cast<int>(levels.size())) {
        LOG.Error("AvailableSettings is null or settingIndex: {} is out of range.", settingIndex);
        return false;
    }
    return SelectSetting(levels[static_cast<size_t>(settingIndex)], reportEventSettingChanged);
}

void BaseGraphicsSettings::ApplyCurrentSettingAction() {
    if (!currentSettingValue.empty())
        RunAction(currentSettingValue);
}

std::string BaseGraphicsSettings::GetSaveSetting() const {
    const std::string stored = Service<Preferences>().GetString(PlayerPrefSaveKey());
    if (stored.empty()) {
        LOG.Info("Settings Name: {}, no setting to load. Apply default setting.", SettingsName());
        return DefaultSavedSetting();
    }
    // A stored name is checked against the available levels, so one that has since left the list
    // falls back to the default. The stored text itself is not touched here; it changes when a
    // selection succeeds.
    if (IsSettingValueAvailable(stored))
        return stored;
    LOG.Error("Settings Name: {}, setting {} is not available. Apply default setting.", SettingsName(), stored);
    return DefaultSavedSetting();
}

void BaseGraphicsSettings::SaveSetting() const {
    // Returning here keeps an earlier stored level from being overwritten with an empty text.
    if (currentSettingValue.empty())
        return LOG.Info("Settings Name: {}, no setting that can be saved.", SettingsName());
    Service<Preferences>().SetString(PlayerPrefSaveKey(), currentSettingValue);
}

void BaseGraphicsSettings::SetRenderScale(float renderScale) {
    // There may be no active pipeline asset; the quality service receives the scale in either
    // case.
    if (const auto& asset = RenderPipelineAsset::Active())
        asset->renderScale = renderScale;
    Service<Quality>().renderScale = renderScale;
}

void BaseGraphicsSettings::SetTextureMipmapLimitBias(std::string_view group, int bias) {
    Service<Quality>().textureLevelBias[std::string(group)] = bias;
}

void BaseGraphicsSettings::SetGlobalTextureMipmapLimitBias(int bias) {
    Service<Quality>().storedValues["GlobalTextureMipmapLimitBias"] = static_cast<float>(bias);
}

void BaseGraphicsSettings::SetAnisotropicFiltering(int level) {
    Service<Quality>().storedValues["AnisotropicFiltering"] = static_cast<float>(level);
}

void BaseGraphicsSettings::SetSkinWeights(int bones) {
    Service<Quality>().storedValues["SkinWeights"] = static_cast<float>(bones);
}

void BaseGraphicsSettings::SetShadowMaskMode(int mode) {
    Service<Quality>().storedValues["ShadowMaskMode"] = static_cast<float>(mode);
}

void BaseGraphicsSettings::SetParticleRaycastBudget(int budget) {
    Service<Quality>().storedValues["ParticleRaycastBudget"] = static_cast<float>(budget);
}

} // namespace pellinor
