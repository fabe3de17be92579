/*
 * Picks a starting graphics level, a minimum-spec verdict and a cutscene verdict from the device's
 * memory and platform. The constructor fills three tables of functions keyed by platform, and each
 * public question looks up the current platform and runs the function it finds. All of them rest
 * on GetTotalRAM, whose rounding therefore moves every threshold alike.
 */
#include "game/settings/default_graphics_quality_selector.h"

#include "engine/core/service.h"
#include "engine/os/device.h"
#include "game/foundation/logging.h"
#include "game/settings/base_graphics_settings.h"

#include <algorithm>
#include <cmath>

namespace pellinor {

namespace {

using namespace GraphicSettingsValues;
using Row = DefaultGraphicsQualitySelector::MemoryToQualitySetting;

constexpr Logger LOG("DefaultGraphicsQualitySelector| ");

// Rows must rise in memory, because GetQualitySetting searches from the back and takes the first
// bound that fits. The lowest row matters even where the next has the same level, since memory
// below it is logged as an error.
const std::vector<Row> IPHONE_MEMORY_TO_QUALITY = {{3, VeryLow}, {4, Medium}, {6, High}, {8, VeryHigh}};
const std::vector<Row> IPAD_MEMORY_TO_QUALITY = {{3, VeryLow}, {4, Low}, {6, Medium}, {8, High}, {16, VeryHigh}};
const std::vector<Row> ANDROID_MEMORY_TO_QUALITY = {
    {4, VeryLow}, {6, VeryLow}, {7, Medium}, {11, High}, {15, VeryHigh}};
const std::vector<Row> WINDOWS_MEMORY_TO_QUALITY = {{8, VeryLow}, {16, Medium}, {24, High}, {32, VeryHigh}};

RuntimePlatform Platform() {
    return Service<Device>().Platform();
}

int PlatformKey(RuntimePlatform platform) {
    return static_cast<int>(platform);
}

} // namespace

DefaultGraphicsQualitySelector::DefaultGraphicsQualitySelector() {
    const int iPhone = PlatformKey(RuntimePlatform::IPhone), android = PlatformKey(RuntimePlatform::Android);
    const int windows = PlatformKey(RuntimePlatform::Windows);

    // The stored functions capture this, so the selector must stay at the same address while they
    // are in use. The iPhone entries also serve iPads, which IsIPad tells apart by model name.
    belowMinimumRequirementFuncs[iPhone] = [this] {
        return GetTotalRAM() < (IsIPad() ? IPAD_MINIMUM_RAM_REQUIREMENT : IPHONE_MINIMUM_RAM_REQUIREMENT);
    };
    belowMinimumRequirementFuncs[android] = [this] { return GetTotalRAM() < ANDROID_MINIMUM_RAM_REQUIREMENT; };
    belowMinimumRequirementFuncs[windows] = [this] { return GetTotalRAM() < WINDOWS_MINIMUM_RAM_REQUIREMENT; };

    getDefaultQualitySettingsFuncs[iPhone] = [this] {
        return GetQualitySetting(IsIPad() ? IPAD_MEMORY_TO_QUALITY : IPHONE_MEMORY_TO_QUALITY);
    };
    getDefaultQualitySettingsFuncs[android] = [this] { return GetQualitySetting(ANDROID_MEMORY_TO_QUALITY); };
    getDefaultQualitySettingsFuncs[windows] = [this] { return GetQualitySetting(WINDOWS_MEMORY_TO_QUALITY); };

    shouldEnableCutsceneFuncs[iPhone] = [this] {
        // An iPad with 3 GB meets the minimum but gets no cutscenes, while an iPhone with 3 GB
        // gets them.
        return !IsBelowMinimumSpecRequirement() && (!IsIPad() || GetTotalRAM() >= IPAD_MINIMUM_RAM_FOR_CUTSCENE);
    };
    shouldEnableCutsceneFuncs[android] = [this] { return GetTotalRAM() >= ANDROID_MINIMUM_RAM_REQUIREMENT; };
    shouldEnableCutsceneFuncs[windows] = [this] { return GetTotalRAM() >= WINDOWS_MINIMUM_RAM_REQUIREMENT; };
}

float DefaultGraphicsQualitySelector::GetTotalRAM() const {
    const float memory = static_cast<float>(Service<Device>().SystemMemoryMegabytes()) * MB_TO_GB_MUlTIPLIER;
    const float whole = std::floor(memory);
    // Devices often report a little less than their nominal memory. 7800 MB is about 7.62 GB and
    // becomes 8, while 7600 MB is about 7.42 GB and stays so. The fraction is kept in that case,
    // so comparisons with whole bounds still see 7.42 as less than 8.
    return memory - whole > ROUND_UP_IF_MOD_VALUE_GREATER_THAN ? whole + 1 : memory;
}

int DefaultGraphicsQualitySelector::GetRoundedTotalRAM() const {
    // The cast drops what fraction is left: 7.42 gives 7, while 7.62 has already become 8.
    return static_cast<int>(GetTotalRAM());
}

bool DefaultGraphicsQualitySelector::IsIPad() const {
    if (Platform() != RuntimePlatform::IPhone)
        return false;
    std::string model = Service<Device>().Model();
    // Lowering the case lets the search match any spelling of the name. The parameter is an
    // unsigned char because tolower is undefined for negative values other than EOF.
    std::ranges::transform(model, model.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return model.find("ipad") != std::string::npos;
}

bool DefaultGraphicsQualitySelector::IsBelowMinimumSpecRequirement() const {
    if (const auto* check = belowMinimumRequirementFuncs.TryGet(PlatformKey(Platform())))
        return (*check)();
    LOG.Error("Platform not supported for minimum spec requirement check. Platform: {}", EnumName(Platform()));
    // An unlisted platform is not held to be below the minimum; likewise the methods below allow
    // it cutscenes and give it Medium.
    return false;
}

bool DefaultGraphicsQualitySelector::ShouldEnableCutscene() const {
    if (const auto* check = shouldEnableCutsceneFuncs.TryGet(PlatformKey(Platform())))
        return (*check)();
    LOG.Error("Platform not supported for cutscene check. Platform: {}", EnumName(Platform()));
    return true;
}

std::string DefaultGraphicsQualitySelector::GetDefaultQualitySetting() const {
    if (const auto* pick = getDefaultQualitySettingsFuncs.TryGet(PlatformKey(Platform())))
        return (*pick)();
    LOG.Error("Platform not supported for default quality setting. Platform: {}", EnumName(Platform()));
    return Medium;
}

std::string DefaultGraphicsQualitySelector::GetQualitySetting(const std::vector<MemoryToQualitySetting>& table) const {
    const float memory = GetTotalRAM();
    // Going from the highest bound down finds the best level the memory reaches. An iPhone with
    // 7.42 GB fails the row for 8 and takes the row for 6, which is High.
    for (auto row = table.rbegin(); row != table.rend(); ++row) {
        if (row->MemoryGB <= memory) {
            LOG.Info("Your memory is in the range of {}GB, default graphic quality is {}", row->MemoryGB,
                     row->QualitySetting);
            return std::string(row->QualitySetting);
        }
    }
    // Reached when the memory is below the table's lowest bound, such as 6 GB on Windows, where
    // the rows start at 8.
    LOG.Error("No quality setting found for total RAM: {}GB, return {}", memory, VeryLow);
    return VeryLow;
}

} // namespace pellinor
