/*
 * Picks the screen layout for a device and maps a layout to a page's asset name. The physical
 * diagonal decides between the tablet and mobile candidates, then the nearest aspect ratio decides
 * within that list. Both mobile layouts share one asset column, so choosing between them does not
 * change which page asset is loaded.
 */
#include "game/ui/pages/ui_configuration.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/render/screen.h"
#include "game/foundation/logging.h"
#include "game/ui/pages/ui_page_enum.h"

namespace pellinor {
namespace {

using enum UIConfigurationEnum;

constexpr Logger LOG;
constexpr UIConfigurationEnum MOBILE_CONFIGURATIONS[] = {Mobile16By9, Mobile19Point5By9};
// The desktop layout stands in for wide tablets: at an aspect of 1.6 it is 0.18 away and 4:3 is
// 0.27 away, so Desktop16By9 wins.
constexpr UIConfigurationEnum TABLET_CONFIGURATIONS[] = {Tablet4By3, Desktop16By9};

} // namespace

UIConfigurationEnum UIConfigurationHelper::GetClosestConfiguration() {
    return IsTablet() ? GetClosestConfiguration(TABLET_CONFIGURATIONS, Tablet4By3)
                      : GetClosestConfiguration(MOBILE_CONFIGURATIONS, Mobile16By9);
}

UIConfigurationEnum
UIConfigurationHelper::GetClosestConfiguration(std::span<const UIConfigurationEnum> configurationEnums,
                                               UIConfigurationEnum defaultConfig) {
    // std::ranges::min needs at least one element, so an empty list has to leave here.
    if (configurationEnums.empty()) {
        LOG.Error("GetClostestConfiguration: No closest configuration found.");
        return defaultConfig;
    }
    // With an aspect of 2.0, 16:9 (1.78) is 0.22 away and 19.5:9 (2.17) is 0.17 away, so
    // Mobile19Point5By9 is chosen.
    return std::ranges::min(configurationEnums, {}, [](UIConfigurationEnum candidate) {
        return GetAbsDiff(Service<Screen>().Aspect(), GetAspectRatio(candidate));
    });
}

bool UIConfigurationHelper::IsTablet() {
    // Pixels over dots per inch give inches: 2048 by 1536 at 264 dpi has a diagonal of 2560 / 264,
    // about 9.7, which counts as a tablet.
    return Magnitude(Service<Screen>().Size() / GetScreenDPI()) >= TABLET_DIAGONAL_SCREEN_SIZE;
}

float UIConfigurationHelper::GetScreenDPI() {
    return Service<Device>().ScreenDpi();
}

float UIConfigurationHelper::GetAspectRatio(UIConfigurationEnum uiConfigurationEnum) {
    switch (uiConfigurationEnum) {
    case Mobile16By9:
    case Desktop16By9: return 16.0f / 9;
    case Mobile19Point5By9: return 19.5f / 9;
    case Tablet4By3: return 4.0f / 3;
    }
    // Reached by a number outside the enum, which stored data could hold.
    LOG.Error("GetAspectRatio: Unknown UIConfigurationEnum {}", int(uiConfigurationEnum));
    return 16.0f / 9;
}

std::optional<std::string> UIPageColumns::TryGetAssetName(UIConfigurationEnum config) const {
    // Stays unset for an unknown layout, which is a different error from a known layout whose
    // column is empty.
    std::optional<std::string_view> assetName;
    switch (config) {
    case Mobile16By9:
    case Mobile19Point5By9: assetName = MobileAssetName; break;
    case Desktop16By9: assetName = DesktopAssetName; break;
    case Tablet4By3: assetName = TabletAssetName; break;
    }
    if (!assetName) {
        LOG.Error("Unsupport UIConfiguraation:{}", int(config));
        return std::nullopt;
    }
    // A page without an asset for this layout has nothing to load.
    if (assetName->empty()) {
        LOG.Error("Asset name is null or empty : {}", *assetName);
        return std::nullopt;
    }
    return std::string(*assetName);
}

} // namespace pellinor
