#pragma once

#include "engine/os/process_settings.h"
#include "game/foundation/prelude.h"

#include <functional>

namespace pellinor {

/// What the device's installed memory and platform say about the graphics it can carry.
class IDefaultGraphicsQualitySelector {
public:
    virtual ~IDefaultGraphicsQualitySelector() = default;
    virtual bool IsBelowMinimumSpecRequirement() const = 0;
    /// A level name.
    virtual std::string GetDefaultQualitySetting() const = 0;
    virtual bool ShouldEnableCutscene() const = 0;
    virtual int GetRoundedTotalRAM() const = 0;
};

/// Judges the device by its memory, read afresh at each question.
class DefaultGraphicsQualitySelector : public Object, public IDefaultGraphicsQualitySelector {
public:
    struct MemoryToQualitySetting {
        /// The lower bound of the row.
        float MemoryGB;
        std::string_view QualitySetting;
    };

    static constexpr float MB_TO_GB_MUlTIPLIER = 1.0f / 1024;
    static constexpr float ROUND_UP_IF_MOD_VALUE_GREATER_THAN = 0.51f;
    static constexpr float IPHONE_MINIMUM_RAM_REQUIREMENT = 3;
    static constexpr float IPAD_MINIMUM_RAM_REQUIREMENT = 3;
    static constexpr float ANDROID_MINIMUM_RAM_REQUIREMENT = 4;
    static constexpr float WINDOWS_MINIMUM_RAM_REQUIREMENT = 8;
    static constexpr float IPAD_MINIMUM_RAM_FOR_CUTSCENE = 4;

    DefaultGraphicsQualitySelector();

    bool IsBelowMinimumSpecRequirement() const override;
    std::string GetDefaultQualitySetting() const override;
    bool ShouldEnableCutscene() const override;
    int GetRoundedTotalRAM() const override;
    /// In gigabytes; a fraction above 0.51 rounds up, any other is kept.
    float GetTotalRAM() const;
    bool IsIPad() const;

private:
    std::string GetQualitySetting(const std::vector<MemoryToQualitySetting>& table) const;

    // By platform; one without an entry is logged and given a neutral answer.
    Map<int, std::function<bool()>> belowMinimumRequirementFuncs;
    Map<int, std::function<std::string()>> getDefaultQualitySettingsFuncs;
    Map<int, std::function<bool()>> shouldEnableCutsceneFuncs;
};

} // namespace pellinor
