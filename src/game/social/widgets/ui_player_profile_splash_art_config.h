#pragma once

#include "game/social/widgets/ui_player_profile_character_group.h"

namespace pellinor {

/// Where one cadet's showcase art stands in one layout.
struct UIPlayerProfileSplashArtDetailConfig {
    void Describe(Fields& fields);

    /// Solo for a name that is none of the three.
    DisplayTypeEnum DisplayType() const;
    Vector2 Position() const { return position; }
    Vector2 Scale() const { return scale; }

    /// "Solo", "Duo" or "Memory".
    std::string displayType = "Solo";
    Vector2 position{0, 0};
    Vector2 scale{1, 1};
};

/// One cadet's placements, at most one for each layout.
struct UIPlayerProfileSplashArtLayoutConfig {
    void Describe(Fields& fields);

    const std::string& Id() const { return id; }
    const std::vector<UIPlayerProfileSplashArtDetailConfig>& Configs() const { return configs; }

    std::string id;
    std::vector<UIPlayerProfileSplashArtDetailConfig> configs;
};

/// The designers' placements of the showcase art, by cadet and layout. The lookup is built from the list on first use.
class UIPlayerProfileSplashArtConfig : public Asset {
public:
    void Describe(Fields& fields) override;

    /// No fallback to another layout or a default entry: a missing cadet or layout gives false and no config.
    bool TryGetSplashArtConfigByIdAndLayoutType(const std::string& id, DisplayTypeEnum displayType,
                                                const UIPlayerProfileSplashArtDetailConfig*& config) const;

    std::vector<UIPlayerProfileSplashArtLayoutConfig> idToConfigList;

private:
    mutable std::optional<Map<std::string, Map<DisplayTypeEnum, UIPlayerProfileSplashArtDetailConfig>>>
        idToConfigByLayoutTypeLookup;
};

} // namespace pellinor
