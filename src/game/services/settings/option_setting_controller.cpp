/*
 * Keeps the player's options in the device preferences and applies frame rate, render scale and
 * language to the running game. The getters read the preferences and fall back to defaults, while
 * the setters for those three compare with the value in force, apply the new one and store it. At
 * start-up the built-in frame rate is applied at once. A routine then waits for the remote config,
 * takes its defaults and applies the saved frame rate, and later waits for the player data to
 * decide on the hangout confirmation. The resolution is not part of that start-up and changes only
 * through SetResolution.
 */
#include "game/services/settings/option_setting_controller.h"

#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/render/quality.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/notifications/push_messaging_manager.h"

namespace pellinor {
namespace {

constexpr Logger LOG;

// These keys name values already stored on players' devices. Under a renamed key the old choice is
// no longer found and the default applies.
constexpr auto LANGUAGE_KEY = "language";
constexpr auto RESOLUTION_KEY = "resolution";
constexpr auto FPS_KEY = "fps";
constexpr auto EXPLORATION_CONTROLLER_KEY = "explorationController";

/// An on-off preference.
struct Switch {
    // Only a stored 1 counts as on, so a stray 2 reads as off. The default passes through the same
    // test, as true converts to 1.
    bool IsOn() const {
        return OptionSettingController::IsSettingEnable(Service<Preferences>().GetInt(key, isOnByDefault));
    }
    void Set(bool isOn) const { Service<Preferences>().SetInt(key, isOn); }

    const char* key;
    bool isOnByDefault;
};

// The default counts only until the switch is first written, so changing one here does not alter
// devices that already hold a value.
constexpr Switch HANGOUT_CONFIRM_POPUP{"hangoutConfirmPopupEnable", true};
constexpr Switch FULL_RESOURCE_NOTIFICATION{"fullResourceNotiEnable", false};
constexpr Switch UPDATE_NOTIFICATION{"updateNotiEnable", false};
constexpr Switch DAILY_TASK_NOTIFICATION{"dailyTaskNotiEnable", true};
constexpr Switch ITEM_ACQUIRED_NOTIFICATION{"itemAcquiredNotiEnable", true};

// The factor applies to width and height alike, so Medium at 0.8 draws 0.64 of the pixels and Low
// at 0.67 about 0.45. None has no entry, and SetResolution therefore refuses it.
const Map<ResolutionSettingEnum, float> RES_MULTIPLIERS_DICT = {
    {ResolutionSettingEnum::Low, 0.67f}, {ResolutionSettingEnum::Medium, 0.8f}, {ResolutionSettingEnum::High, 1.0f}};
// Doubles as the list of accepted caps: GetFpsSetting ignores a stored cap that is missing here,
// so a new cap needs an entry. High pairs 60 frames a second with a step of 0.02 s, which is 50
// steps a second.
const Map<FrameRateSettingEnum, float> FPS_TO_FIXED_TIMESTEP_DICT = {{FrameRateSettingEnum::Low, 1.0f / 30},
                                                                     {FrameRateSettingEnum::High, 0.02f}};

template <class Enum>
Enum ReadOption(const char* key, Enum fallback) {
    // The cast takes any stored number, even one that no member has. Callers that need a known
    // member check it themselves, as GetFpsSetting does.
    return static_cast<Enum>(Service<Preferences>().GetInt(key, static_cast<int>(fallback)));
}

template <class Enum>
void WriteOption(const char* key, Enum value) {
    // The enum's number is what gets stored, for example 30 for a low frame rate or 2 for medium
    // resolution. Renumbering a member would change the meaning of options already saved.
    Service<Preferences>().SetInt(key, static_cast<int>(value));
}

/// Takes a name or a number. `None`, and what does not parse, leave the option as it is.
template <class Enum>
void ReplaceDefault(Enum& option, std::string_view text) {
    // Text that does not parse becomes 0, so this works only for enums whose None is 0.
    const auto value = static_cast<Enum>(EnumNames::Of<Enum>().TryParse(text).value_or(0));
    if (value != Enum::None)
        option = value;
}

} // namespace

OptionSettingController::OptionSettingController(GameDataManager* gameDataManager, UserDataManager* userDataManager,
                                                 MixerSoundManager*, IGraphicPresetSource* graphicSettingManager,
                                                 PelPushMessagingManager* messagingManager)
    : graphicSettingManager(graphicSettingManager), messagingManager(messagingManager) {
    if (graphicSettingManager)
        graphicSettingManager->EventMainGraphicSettingChanged.Add(
            this, &OptionSettingController::OnMainGraphicSettingChanged);
    // Goes to the clock directly and not through SetFps. Nothing is stored, and frameRateCap stays
    // None, so the first SetFps with a real cap is not skipped as unchanged.
    Clock::SetTargetFrameRate(static_cast<int>(defaultFrameRateCap));
    Clock::SetFixedDeltaTime(GetFixedTimeStep(defaultFrameRateCap));
    startUp.Restart(ApplyStartUpSettings(gameDataManager, userDataManager));
}

void OptionSettingController::Dispose() {
    if (graphicSettingManager)
        graphicSettingManager->EventMainGraphicSettingChanged.Remove(this);
    graphicSettingManager = nullptr;
    messagingManager = nullptr;
    hasShownGraphicSettingWarning = false;
}

Routine OptionSettingController::ApplyStartUpSettings(Ref<GameDataManager> gameDataManager,
                                                      Ref<UserDataManager> userDataManager) {
    // A missing manager does not end the routine; the condition just stays false and the wait goes
    // on.
    co_await WaitUntil([&] { return gameDataManager && gameDataManager->HasObtainedRemoteConfig(); });
    const auto config = gameDataManager->GetGameConfig();
    // Without a config the routine ends here: the built-in defaults stay, the saved frame rate is
    // not applied and the hangout confirmation is not looked at.
    if (!config)
        co_return;
    // The defaults must be replaced before UpdateSetting, because GetFpsSetting falls back to
    // them. SetFps also stores what it applies, so on a device with no saved cap the default of
    // that moment becomes the stored choice.
    ReplaceDefault(defaultResolutionSetting, config->DefaultResolutionSetting);
    ReplaceDefault(defaultFrameRateCap, config->DefaultFpsCapSetting);
    UpdateSetting();

    co_await WaitUntil([&] { return userDataManager && userDataManager->VerifyPlayerData(); });
    UpdateHangoutCharacterPanelSetting(userDataManager->UserData().GetPlayerData().LastLogin(),
                                       config->DailyResetTimeString);
}

void OptionSettingController::UpdateHangoutCharacterPanelSetting(std::optional<DateTime> lastLogin,
                                                                 const std::string& dailyResetTime) {
    // A reset time is needed only when there is a last login to compare it with. If it cannot be
    // parsed, the confirmation stays as the player left it; with no last login it is switched on
    // whatever the text says.
    if (lastLogin && !DateTimeHelper::TryParseTimeStringToDateTimeWithServerDate(dailyResetTime)) {
        LOG.Error("OptionSettingController| UpdateHangoutCharacterPanelSetting: can't parse {} to DateTime format",
                  dailyResetTime);
        return;
    }
    // The player dismisses the confirmation for the day, so a new day brings it back.
    if (!lastLogin || DateTimeHelper::IsPassedResetTime(*lastLogin, dailyResetTime))
        SetHangoutConfirmPopupEnable(true);
}

namespace {

// The codes are compared exactly, including case. A new language must be added to this list, or
// its stored code counts as not set.
bool IsKnownLanguage(std::string_view code) {
    using namespace LanguageConstance;
    for (const std::string_view known : {EN, TH, CN, ID, JP, KR})
        if (code == known)
            return true;
    return false;
}

/// The stored language, when it is one that the game has texts for. A garbled preference would otherwise leave every
/// label showing its key.
std::optional<std::string> KnownStoredLanguage() {
    Preferences& preferences = Service<Preferences>();
    if (!preferences.HasKey(LANGUAGE_KEY))
        return std::nullopt;
    std::string stored = preferences.GetString(LANGUAGE_KEY, "");
    if (IsKnownLanguage(stored))
        return stored;
    static bool isReported = false;
    // Both GetLanguageSetting and IsLanguageSet come through here, so the warning is limited to
    // once per run. The exchange raises the flag and returns its old value in one step. The bad
    // preference itself is left in place until another language is stored.
    if (!std::exchange(isReported, true))
        LOG.Warning("The stored language \"{}\" is not one the game has; it is asked again", stored);
    return std::nullopt;
}

} // namespace

std::string OptionSettingController::GetLanguageSetting() {
    // Falling back to English stores nothing by itself. UpdateLanguage, however, passes the result
    // to SetLanguage, which does store it, so IsLanguageSet must be asked before that to learn
    // whether a language had been chosen.
    return KnownStoredLanguage().value_or(LanguageConstance::EN);
}

void OptionSettingController::SetLanguage(const std::string& newLanguage) {
    // The field starts without a value, so the first call goes through even for the default
    // language.
    if (language == newLanguage)
        return;
    language = newLanguage;
    Service<Preferences>().SetString(LANGUAGE_KEY, newLanguage);
    LocalizationHelper::SetLanguage(newLanguage);
    // Raised last, when the preference and the localization have already been given the new
    // language, so listeners do not act on the old one.
    EventLanguageChanged(newLanguage);
}

bool OptionSettingController::IsLanguageSet() const {
    return KnownStoredLanguage().has_value();
}

void OptionSettingController::DeletePlayerPrefsData() {
    Service<Preferences>().DeleteKey(LANGUAGE_KEY);
}

FrameRateSettingEnum OptionSettingController::GetFpsSetting() const {
    // Only the caps that the settings offer are read back: another stored number would run the game at a rate that
    // the frame-rate row cannot show, so that choosing the shown rate would change nothing.
    const FrameRateSettingEnum stored = ReadOption(FPS_KEY, defaultFrameRateCap);
    // A stored 60 stands, while a stored 45 has no time step and gives the default cap.
    return FPS_TO_FIXED_TIMESTEP_DICT.TryGet(stored) ? stored : defaultFrameRateCap;
}

void OptionSettingController::SetFps(FrameRateSettingEnum targetFrameRate) {
    if (targetFrameRate == frameRateCap)
        return;
    frameRateCap = targetFrameRate;
    // The enum's value is the rate itself, so High passes 60. The fixed step has to change along
    // with it, which is why both are set here.
    Clock::SetTargetFrameRate(static_cast<int>(targetFrameRate));
    LOG.Info("CurrentFrameRate: {}", Clock::TargetFrameRate());
    Clock::SetFixedDeltaTime(GetFixedTimeStep(targetFrameRate));
    LOG.Info("FixedDeltaTime: {}", Clock::FixedDeltaTime());
    SaveFps(targetFrameRate);
}

float OptionSettingController::GetFixedTimeStep(FrameRateSettingEnum targetFrameRate) const {
    if (const float* step = FPS_TO_FIXED_TIMESTEP_DICT.TryGet(targetFrameRate))
        return *step;
    LOG.Error("Failed to get fixed timestep for frame rate: {}", EnumName(targetFrameRate));
    // For a cap without an entry the clock's present step is returned, so setting it again changes
    // nothing.
    return Clock::FixedDeltaTime();
}

ResolutionSettingEnum OptionSettingController::GetResolutionSetting() const {
    // The stored number is not checked here; SetResolution turns away a value that has no scale.
    return ReadOption(RESOLUTION_KEY, defaultResolutionSetting);
}

void OptionSettingController::SetResolution(ResolutionSettingEnum targetResolution) {
    if (targetResolution == resolutionSetting)
        return;
    // Looked up before anything changes, so a refused value leaves the field, the render scale and
    // the preference as they were.
    const std::optional<float> scale = GetResolutionMultiplier(targetResolution);
    if (!scale) {
        LOG.Error("Failed to get the scale of resolution: {}", EnumName(targetResolution));
        return;
    }
    resolutionSetting = targetResolution;
    // The window keeps its size; the scene is drawn with fewer pixels.
    Service<Quality>().renderScale = *scale;
    // The size is worked out for the log only: a 1920 by 1080 screen at 0.8 gives 1536 by 864.
    LOG.Info("Set resolution to: {}x{}", float(ScreenHelper::GetDeviceScreenWidth()) * *scale,
             float(ScreenHelper::GetDeviceScreenHeight()) * *scale);
    SaveResolution(targetResolution);
}

std::optional<float> OptionSettingController::GetResolutionMultiplier(ResolutionSettingEnum resolution) const {
    const float* const scale = RES_MULTIPLIERS_DICT.TryGet(resolution);
    return scale ? std::optional(*scale) : std::nullopt;
}

void OptionSettingController::SaveFps(FrameRateSettingEnum targetFrameRate) {
    // The cap in force and frameRateCap are not touched, so a following UpdateFps sees a
    // difference and applies the stored cap.
    WriteOption(FPS_KEY, targetFrameRate);
}

void OptionSettingController::SaveResolution(ResolutionSettingEnum targetResolution) {
    WriteOption(RESOLUTION_KEY, targetResolution);
}

void OptionSettingController::SaveSettingByAverageFps(float averageFps) {
    // Below 16 gives the lowest preset, 16 up to and including 28 the low one, and above 28 the
    // standard one. The last comparison is not redundant: a NaN average fails all three tests, and
    // only then is the error branch reached.
    if (averageFps < LOW_AVG_FPS_THRESHOLD)
        SaveLowestSetting();
    else if (averageFps <= HIGH_AVG_FPS_THRESHOLD)
        SaveLowSetting();
    else if (averageFps > HIGH_AVG_FPS_THRESHOLD)
        SaveStandardSetting();
    else
        LOG.Error("Invalid averageFps : {}", averageFps);
}

void OptionSettingController::SavePreset(ResolutionSettingEnum resolution, std::string_view presetName) {
    // Each preset caps the frame rate at 30. Lowest takes the low resolution; low and standard
    // both store the medium one and differ in the logged name. Nothing changes on screen until the
    // stored values are applied.
    SaveResolution(resolution);
    SaveFps(FrameRateSettingEnum::Low);
    LOG.Info("OptionSettingController: Saved {} setting", presetName);
}

ExplorationControllerTypeEnum OptionSettingController::GetExplorationControllerSetting() const {
    return ReadOption(EXPLORATION_CONTROLLER_KEY, ExplorationControllerTypeEnum::Analog);
}

void OptionSettingController::SaveExplorationControllerType(ExplorationControllerTypeEnum explorationControllerType) {
    WriteOption(EXPLORATION_CONTROLLER_KEY, explorationControllerType);
}

void OptionSettingController::SetExplorationControllerType(ExplorationControllerTypeEnum explorationControllerType) {
    // Stored before the event, so a listener that reads the setting back gets the new type. There
    // is no test for an unchanged type, so the event is raised on each call.
    SaveExplorationControllerType(explorationControllerType);
    EventExplorationControllerTypeChanged(explorationControllerType);
}

bool OptionSettingController::IsHangoutConfirmPopupEnable() const {
    // This and the switches below read the preferences on each call, so there is no cached copy to
    // keep up to date.
    return HANGOUT_CONFIRM_POPUP.IsOn();
}

bool OptionSettingController::IsFullResourceNotiEnable() const {
    return FULL_RESOURCE_NOTIFICATION.IsOn();
}

bool OptionSettingController::IsUpdateNotiEnable() const {
    return UPDATE_NOTIFICATION.IsOn();
}

bool OptionSettingController::IsDailyTaskNotiEnable() const {
    return DAILY_TASK_NOTIFICATION.IsOn();
}

bool OptionSettingController::IsItemAcquiredNotiEnable() const {
    return ITEM_ACQUIRED_NOTIFICATION.IsOn();
}

void OptionSettingController::SetHangoutConfirmPopupEnable(bool isEnable) {
    HANGOUT_CONFIRM_POPUP.Set(isEnable);
}

void OptionSettingController::SetFullResourceNotiEnable(bool isEnable) {
    FULL_RESOURCE_NOTIFICATION.Set(isEnable);
}

void OptionSettingController::SetUpdateNotiEnable(bool isEnable) {
    UPDATE_NOTIFICATION.Set(isEnable);
}

void OptionSettingController::SetDailyTaskNotiEnable(bool isEnable) {
    DAILY_TASK_NOTIFICATION.Set(isEnable);
}

void OptionSettingController::SetItemAcquiredNotiEnable(bool isEnable) {
    ITEM_ACQUIRED_NOTIFICATION.Set(isEnable);
}

void OptionSettingController::OnMainGraphicSettingChanged(GraphicQualityEnum quality) {
    if (hasShownGraphicSettingWarning || !graphicSettingManager)
        return;
    const std::string preset = graphicSettingManager->DefaultPresetName();
    // Relies on the order of the enum. For the preset "Low", Medium warns and Low does not; Custom
    // and the antialiasing values lie above VeryHigh, so they warn as well. Devices with any other
    // preset name get no warning.
    if ((preset == "VeryLow" && quality > GraphicQualityEnum::VeryLow) ||
        (preset == "Low" && quality > GraphicQualityEnum::Low))
        InvokeShowGraphicSettingWarning();
}

void OptionSettingController::InvokeShowGraphicSettingWarning() {
    // The flag goes up before the event, so a listener that changes the graphics setting in
    // response does not set off a second warning. A direct call raises the event whatever the flag
    // says.
    hasShownGraphicSettingWarning = true;
    EventShowGraphicSettingWarning();
}

} // namespace pellinor
