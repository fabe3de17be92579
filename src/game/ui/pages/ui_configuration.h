#pragma once

#include <cmath>
#include <span>

namespace pellinor {

/// The shape of screen that pages are chosen for. Stored data holds the numbers.
enum class UIConfigurationEnum { Mobile16By9, Mobile19Point5By9, Desktop16By9, Tablet4By3 };

/// Chooses the configuration that suits the device.
class UIConfigurationHelper {
public:
    /// In inches.
    static constexpr float TABLET_DIAGONAL_SCREEN_SIZE = 7;

    static UIConfigurationEnum GetClosestConfiguration();
    /// The first of the candidates whose aspect ratio is nearest to the screen's.
    static UIConfigurationEnum GetClosestConfiguration(std::span<const UIConfigurationEnum> configurationEnums,
                                                       UIConfigurationEnum defaultConfig);
    static bool IsTablet();
    static float GetScreenDPI();
    static float GetAspectRatio(UIConfigurationEnum uiConfigurationEnum);
    static float GetAbsDiff(float value1, float value2) { return std::abs(value1 - value2); }
};

} // namespace pellinor
