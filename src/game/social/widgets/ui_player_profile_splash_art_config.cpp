/*
 * Loads the designers' placements as a list and answers queries by cadet id and layout from a
 * nested map. Layout names stay strings in the loaded data and become enum values through one
 * exact, case-sensitive match, whose failure the map and the single entry's accessor handle
 * differently.
 */
#include "game/social/widgets/ui_player_profile_splash_art_config.h"

#include "game/foundation/logging.h"

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "UIPlayerProfileSplashArtConfig");

std::optional<DisplayTypeEnum> DisplayTypeOf(std::string_view name) {
    if (name == "Solo")
        return DisplayTypeEnum::Solo;
    if (name == "Duo")
        return DisplayTypeEnum::Duo;
    if (name == "Memory")
        return DisplayTypeEnum::Memory;
    return std::nullopt;
}

} // namespace

DisplayTypeEnum UIPlayerProfileSplashArtDetailConfig::DisplayType() const {
    return DisplayTypeOf(displayType).value_or(DisplayTypeEnum::Solo);
}

void UIPlayerProfileSplashArtDetailConfig::Describe(Fields& fields) {
    fields.Optional("displayType", displayType);
    fields.Optional("position", position);
    fields.Optional("scale", scale);
}

void UIPlayerProfileSplashArtLayoutConfig::Describe(Fields& fields) {
    fields("id", id);
    fields.Optional("configs", configs);
}

void UIPlayerProfileSplashArtConfig::Describe(Fields& fields) {
    fields.Optional("idToConfigList", idToConfigList);
}

bool UIPlayerProfileSplashArtConfig::TryGetSplashArtConfigByIdAndLayoutType(
    const std::string& id, DisplayTypeEnum displayType, const UIPlayerProfileSplashArtDetailConfig*& config) const {
    config = nullptr;
    // Built once and then kept, so changes to the list after the first query are not seen.
    if (!idToConfigByLayoutTypeLookup) {
        auto& lookup = idToConfigByLayoutTypeLookup.emplace();
        for (const UIPlayerProfileSplashArtLayoutConfig& entry : idToConfigList) {
            auto& byType = lookup[entry.id];
            for (const UIPlayerProfileSplashArtDetailConfig& detail : entry.configs) {
                // An unknown name is logged and left out here, whereas DisplayType() reports the
                // same entry as Solo.
                if (const std::optional<DisplayTypeEnum> type = DisplayTypeOf(detail.displayType))
                    byType[*type] = detail;
                else
                    LOG.Error("Invalid Display Type: {0}", detail.displayType);
            }
        }
    }
    const auto* byType = idToConfigByLayoutTypeLookup->TryGet(id);
    if (!byType)
        return false;
    // The result points into this asset's own map, so it must not outlive the asset.
    config = byType->TryGet(displayType);
    return config != nullptr;
}

REGISTER_ASSET(UIPlayerProfileSplashArtConfig);

} // namespace pellinor
