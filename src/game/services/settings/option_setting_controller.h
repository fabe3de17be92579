#pragma once

#include "game/foundation/prelude.h"
#include "game/services/settings/graphic_quality_enum.h"

namespace pellinor {

class GameDataManager;
class UserDataManager;
class MixerSoundManager;
class PelPushMessagingManager;

enum class ResolutionSettingEnum { None, Low, Medium, High };
/// The value is the frame rate.
enum class FrameRateSettingEnum { None = 0, Low = 30, High = 60 };
enum class ExplorationControllerTypeEnum { Analog, ScreenTap };

/// What the options need of the graphics settings.
class IGraphicPresetSource {
public:
    virtual ~IGraphicPresetSource() = default;
    /// The name of the preset that this device was judged able to run, such as "VeryLow".
    virtual std::string DefaultPresetName() const = 0;

    Event<GraphicQualityEnum> EventMainGraphicSettingChanged;
};

/// The player's options on this device: keeps them in the preferences, and applies those that act on the engine.
class OptionSettingController : public Object {
public:
    static constexpr float LOW_AVG_FPS_THRESHOLD = 16;
    static constexpr float HIGH_AVG_FPS_THRESHOLD = 28;

    Event<> EventShowGraphicSettingWarning;
    Event<std::string> EventLanguageChanged;
    Event<ExplorationControllerTypeEnum> EventExplorationControllerTypeChanged;

    /// The saved volumes reach the sound manager through its own start-up, so it is not kept here.
    OptionSettingController(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                            MixerSoundManager* soundManager, IGraphicPresetSource* graphicSettingManager,
                            PelPushMessagingManager* messagingManager);
    void Dispose();

    static std::string GetLanguageSetting();
    void SetLanguage(const std::string& newLanguage);
    bool IsLanguageSet() const;
    /// Forgets the language only.
    void DeletePlayerPrefsData();
    void InitialUpdateSetting() { UpdateLanguage(); }
    void UpdateLanguage() { SetLanguage(GetLanguageSetting()); }

    FrameRateSettingEnum GetFpsSetting() const;
    void SetFps(FrameRateSettingEnum targetFrameRate);
    void UpdateSetting() { UpdateFps(); }
    void UpdateFps() { SetFps(GetFpsSetting()); }
    float GetFixedTimeStep(FrameRateSettingEnum targetFrameRate) const;

    ResolutionSettingEnum GetResolutionSetting() const;
    void SetResolution(ResolutionSettingEnum targetResolution);
    void UpdateResolution() { SetResolution(GetResolutionSetting()); }
    /// Nothing for a value that has no scale.
    std::optional<float> GetResolutionMultiplier(ResolutionSettingEnum resolution) const;

    // These store without applying.
    void SaveFps(FrameRateSettingEnum targetFrameRate);
    void SaveResolution(ResolutionSettingEnum targetResolution);
    void SaveSettingByAverageFps(float averageFps);
    void SaveLowestSetting() { SavePreset(ResolutionSettingEnum::Low, "lowest"); }
    void SaveLowSetting() { SavePreset(ResolutionSettingEnum::Medium, "low"); }
    void SaveStandardSetting() { SavePreset(ResolutionSettingEnum::Medium, "standard"); }
    void SaveExplorationControllerType(ExplorationControllerTypeEnum explorationControllerType);

    ExplorationControllerTypeEnum GetExplorationControllerSetting() const;
    void SetExplorationControllerType(ExplorationControllerTypeEnum explorationControllerType);

    bool IsHangoutConfirmPopupEnable() const;
    bool IsFullResourceNotiEnable() const;
    bool IsUpdateNotiEnable() const;
    bool IsDailyTaskNotiEnable() const;
    bool IsItemAcquiredNotiEnable() const;
    void SetHangoutConfirmPopupEnable(bool isEnable);
    void SetFullResourceNotiEnable(bool isEnable);
    void SetUpdateNotiEnable(bool isEnable);
    void SetDailyTaskNotiEnable(bool isEnable);
    void SetItemAcquiredNotiEnable(bool isEnable);
    static bool IsSettingEnable(int value) { return value == 1; }
    static bool GetDefaultSettingValue(bool isEnable) { return isEnable; }

    /// Warns, once in a run, when a weak device is given a preset above its own.
    void OnMainGraphicSettingChanged(GraphicQualityEnum quality);
    void InvokeShowGraphicSettingWarning();

private:
    Routine ApplyStartUpSettings(Ref<GameDataManager> gameDataManager, Ref<UserDataManager> userDataManager);
    void UpdateHangoutCharacterPanelSetting(std::optional<DateTime> lastLogin, const std::string& dailyResetTime);
    void SavePreset(ResolutionSettingEnum resolution, std::string_view presetName);

    ResolutionSettingEnum resolutionSetting = ResolutionSettingEnum::None;
    FrameRateSettingEnum frameRateCap = FrameRateSettingEnum::None;
    ResolutionSettingEnum defaultResolutionSetting = ResolutionSettingEnum::Medium;
    FrameRateSettingEnum defaultFrameRateCap = FrameRateSettingEnum::Low;
    std::optional<std::string> language;
    Ref<IGraphicPresetSource> graphicSettingManager;
    Ref<PelPushMessagingManager> messagingManager;
    RoutineSlot startUp;
    bool hasShownGraphicSettingWarning = false;
};

} // namespace pellinor
