/*
 * Gives the rest of the game one entry point to the graphics settings and translates between their
 * strings and the quality enum. Building it registers it in the shared context, creates the
 * settings and loads the stored preset. Requests go down to GraphicsQualitySettings as names or
 * indices; its string events come back up, are parsed into levels and raised again. When the game
 * data has loaded, its configuration decides whether the settings are locked.
 */
#include "game/settings/graphic_settings_manager.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/graphics_sub_settings.h"

namespace pellinor {

namespace {

constexpr Logger LOG("GraphicSettingsManager| ");
// The entry that the game data lists to take the graphics options away; it is compared as a whole
// string.
constexpr char GRAPHIC_SETTINGS_OPTION[] = "graphics/graphic-settings";

} // namespace

GraphicSettingsManager::GraphicSettingsManager() {
    SharedContext::Add(this);
    // The same object is registered a second time under its interface, so users of device quality
    // need not know this class.
    SharedContext::Add<IDeviceQuality>(this);
    gameDataManager = SharedContext::Get<GameDataManager>();
    graphicsQualitySettings = MakeOwned<GraphicsQualitySettings>();
    // Creates the sub-settings and the preset table, so it has to come before LoadSetting, which
    // selects through them.
    graphicsQualitySettings->Init();
    defaultGraphicsQualitySelector = MakeOwned<DefaultGraphicsQualitySelector>();
    graphicsQualitySettings->SetDefaultGraphicsQualitySelector(defaultGraphicsQualitySelector.Get());

    if (gameDataManager)
        gameDataManager->EventLoadGameDataCompleted.Add(this, &GraphicSettingsManager::OnLoadGameDataCompleted);
    graphicsQualitySettings->EventSettingChanged.Add(this, &GraphicSettingsManager::OnMainSettingChanged);
    graphicsQualitySettings->EventSubQualitySettingChanged.Add(this,
                                                               &GraphicSettingsManager::OnSubQualitySettingChanged);
    // Comes after the subscriptions, so that changes made while loading pass through the handlers
    // below. Nobody can yet listen to this object's own events, so later users have to ask
    // CurrentGraphicSetting for the first value.
    graphicsQualitySettings->LoadSetting();
}

// Defined here because the header only forward-declares the two owned classes, and destroying them
// needs their full definitions.
GraphicSettingsManager::~GraphicSettingsManager() = default;

void GraphicSettingsManager::Dispose() {
    if (gameDataManager)
        gameDataManager->EventLoadGameDataCompleted.Remove(this);
    if (graphicsQualitySettings) {
        graphicsQualitySettings->EventSettingChanged.Remove(this);
        graphicsQualitySettings->EventSubQualitySettingChanged.Remove(this);
        graphicsQualitySettings->Dispose();
    }
    gameDataManager = nullptr;
    // Both registrations go together, and only if this instance still holds the place; a newer
    // manager stays registered.
    if (SharedContext::Get<GraphicSettingsManager>() == this) {
        SharedContext::Remove<GraphicSettingsManager>();
        SharedContext::Remove<IDeviceQuality>();
    }
}

GraphicQualityEnum GraphicSettingsManager::CurrentGraphicSetting() const {
    const auto current = graphicsQualitySettings->TryGetCurrentSetting<GraphicQualityEnum>();
    if (!current) {
        LOG.Error("Fail to get current graphic settings.");
        return GraphicQualityEnum::Medium;
    }
    return current->Value;
}

void GraphicSettingsManager::SelectMainGraphicQuality(GraphicQualityEnum target) {
    // Choosing the current preset again is skipped here; the overload that takes a string always
    // passes the request on.
    if (target != CurrentGraphicSetting())
        graphicsQualitySettings->SelectSetting(EnumName(target), true);
}

void GraphicSettingsManager::SelectMainGraphicQuality(const std::string& level) {
    graphicsQualitySettings->SelectSetting(level, true);
}

Ref<BaseGraphicsSettings> GraphicSettingsManager::TryGetSubGraphicSetting(std::string_view settingName) const {
    return graphicsQualitySettings->TryGetGraphicsSetting(settingName);
}

void GraphicSettingsManager::SelectSubGraphicQuality(const std::string& settingName, int settingIndex) {
    // The index counts within the sub-setting's own list of values, while the overload below
    // selects by the level's name.
    if (const Ref<BaseGraphicsSettings> setting = TryGetSubGraphicSetting(settingName))
        setting->SelectSetting(settingIndex, true);
    else
        LOG.Error("Fail to get sub graphic settings with setting name: {}.", settingName);
}

void GraphicSettingsManager::SelectSubGraphicQuality(const std::string& settingName, GraphicQualityEnum level) {
    if (const Ref<BaseGraphicsSettings> setting = TryGetSubGraphicSetting(settingName))
        setting->SelectSetting(EnumName(level), true);
    else
        LOG.Error("Fail to get sub graphic settings with setting name: {}.", settingName);
}

void GraphicSettingsManager::UpdateRenderScaleSetting(bool is3DScene) {
    // The pointer is null before Init and after Dispose, and the request is then ignored.
    if (const auto& rendering = graphicsQualitySettings->GetRenderingQualitySettings())
        rendering->UpdateRenderScale(is3DScene);
}

std::string GraphicSettingsManager::GetDefaultGraphicSetting() const {
    return graphicsQualitySettings->DefaultSavedSetting();
}

int GraphicSettingsManager::GetRoundedTotalRAM() const {
    return defaultGraphicsQualitySelector->GetRoundedTotalRAM();
}

bool GraphicSettingsManager::IsBelowMinimumSpecRequirement() const {
    return defaultGraphicsQualitySelector->IsBelowMinimumSpecRequirement();
}

void GraphicSettingsManager::OnLoadGameDataCompleted() {
    bool isLock = false;
    const Shared<ForceDisableConfigs>& disabled = gameDataManager->TryGetForceDisableConfig();
    if (disabled && Contains(disabled->DisableOptionSettings, GRAPHIC_SETTINGS_OPTION)) {
        // Before the lock, which would refuse it.
        SelectMainGraphicQuality(GraphicQualityEnum::Medium);
        LOG.Info("Graphic setting is force disabled. Set default Graphic quality level to: {}",
                 EnumName(GraphicQualityEnum::Medium));
        isLock = true;
    }
    // Called with false as well, so that game data loaded again without the entry lifts an earlier
    // lock.
    graphicsQualitySettings->SetIsLockSetting(isLock);
}

void GraphicSettingsManager::OnMainSettingChanged(const std::string&, int, const std::string& value) {
    // A value that names no level is passed on as the enum's zero value, VeryLow, rather than
    // dropped.
    EventMainGraphicSettingChanged(TryParseEnumExactName<GraphicQualityEnum>(value).value_or(GraphicQualityEnum{}));
}

void GraphicSettingsManager::OnSubQualitySettingChanged(const std::string& name, int index, const std::string& value) {
    // The same fallback holds here, but the index is handed on unchanged and still tells which
    // entry was chosen.
    EventSubGraphicSettingChanged(name, index,
                                  TryParseEnumExactName<GraphicQualityEnum>(value).value_or(GraphicQualityEnum{}));
}

} // namespace pellinor
