#pragma once

#include "game/foundation/prelude.h"
#include "game/services/settings/graphic_quality_enum.h"

#include <functional>

namespace pellinor {

/// The stored texts of the graphics levels, which are also the keys of every lookup.
namespace GraphicSettingsValues {
inline constexpr char VeryLow[] = "VeryLow";
inline constexpr char Low[] = "Low";
inline constexpr char Medium[] = "Medium";
inline constexpr char High[] = "High";
inline constexpr char VeryHigh[] = "VeryHigh";
inline constexpr char Custom[] = "Custom";
inline constexpr char AntialiasingNone[] = "AntialiasingNone";
inline constexpr char AntialiasingTAA[] = "AntialiasingTAA";
} // namespace GraphicSettingsValues

/// One aspect of the graphics: its levels in order, what each does to the engine, the level in force and where it is
/// kept in the preferences. A selection that changes nothing is refused, so that only a real change is saved and
/// reported.
class BaseGraphicsSettings : public Object {
public:
    template <class T>
    struct CurrentSetting {
        /// -1 when the level is not one of the available ones.
        int Index = -1;
        T Value{};
    };

    /// Setting name, index in the available levels, level.
    Event<const std::string&, int, const std::string&> EventSettingChanged;

    virtual const std::vector<std::string>& AvailableSettings() const = 0;
    virtual std::string SettingsName() const = 0;
    virtual std::string PlayerPrefSaveKey() const = 0;
    virtual std::string DefaultSavedSetting() const = 0;
    /// A subclass calls this first, then adds one action for each level.
    virtual void Init();
    virtual void Dispose();
    /// Nothing until the first selection.
    [[nodiscard]] virtual std::optional<CurrentSetting<std::string>> TryGetCurrentSetting() const;
    virtual void SetIsLockSetting(bool isLock) { isLocked = isLock; }
    virtual bool SelectSetting(const std::string& settingValue, bool reportEventSettingChanged);
    virtual bool SelectSetting(int settingIndex, bool reportEventSettingChanged);
    /// The stored level, or the default when none or an unknown one is stored.
    virtual std::string GetSaveSetting() const;
    virtual void LoadSetting() { SelectSetting(GetSaveSetting(), true); }
    virtual void SaveSetting() const;

    bool IsSettingValueAvailable(std::string_view value) const;
    /// The level as a member of `E`, by exact name; an unknown name gives E's zero.
    template <class E>
    [[nodiscard]] std::optional<CurrentSetting<E>> TryGetCurrentSetting() const {
        const auto current = TryGetCurrentSetting();
        if (!current)
            return std::nullopt;
        return CurrentSetting<E>{current->Index, TryParseEnumExactName<E>(current->Value).value_or(E{})};
    }
    /// Runs the current level's action again, without saving or reporting.
    void ApplyCurrentSettingAction();
    const std::string& CurrentSettingValue() const { return currentSettingValue; }
    bool IsLockedSetting() const { return isLocked; }

protected:
    void AddAction(const std::string& level, std::function<void()> action) {
        SettingToActionLookup[level] = std::move(action);
    }
    int IndexOf(std::string_view value) const;

    /// The share of the screen that the base camera draws, on the active render-pipeline asset.
    static void SetRenderScale(float renderScale);
    static void SetTextureMipmapLimitBias(std::string_view group, int bias);
    static void SetGlobalTextureMipmapLimitBias(int bias);
    static void SetAnisotropicFiltering(int level);
    static void SetSkinWeights(int bones);
    static void SetShadowMaskMode(int mode);
    static void SetParticleRaycastBudget(int budget);

private:
    bool RunAction(const std::string& value);

    Map<std::string, std::function<void()>> SettingToActionLookup;
    std::string currentSettingValue;
    bool isLocked = false;
};

} // namespace pellinor
