#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class Light;
}

namespace pellinor {

/// The menus that bring a light of their own into the lobby.
enum class LobbyLightModeEnum { None, SquadDisplay, SquadDraft, SquadPactMember, Cadet, Task, Friend };

/// Keeps one light for each menu that brings one, and lights only the menu on top of a stack of those opened.
///
///     lights.RegisterLight(LobbyLightModeEnum::Cadet, cadetLight);
///     lights.ChangeLight(LobbyLightModeEnum::Cadet);     // the light below goes off
///     lights.ChangeToPreviousLight();                      // and comes back on
///     lights.UnregisterLight(LobbyLightModeEnum::Cadet);
class LobbyLightManager : public Object {
public:
    void Init() { lobbyLights.emplace(); }
    void Dispose();

    /// Switches the light off. A mode keeps the first light that it is given.
    void RegisterLight(LobbyLightModeEnum lightMode, Light* light);
    /// Refused for the mode on top; the light is left as it is.
    void UnregisterLight(LobbyLightModeEnum lightMode);
    /// `None` when no mode is on.
    [[nodiscard]] std::optional<LobbyLightModeEnum> TryGetCurrentLightMode() const;
    bool HasRegisteredLight(LobbyLightModeEnum lightMode) const;
    /// Lights the mode and puts out the one below it; the same mode again is not stacked twice.
    void ChangeLight(LobbyLightModeEnum newLightMode);
    /// Leaves the mode on top without putting its light out, and lights the one below again.
    void ChangeToPreviousLight();
    /// Forgets every mode and light without touching the lights.
    void UnregisterAllLights();

private:
    void LogError(std::string_view message) const;

    std::vector<LobbyLightModeEnum> lightModeStack;
    std::optional<Map<LobbyLightModeEnum, Ref<Light>>> lobbyLights;
};

std::string_view ToString(LobbyLightModeEnum lightMode);

} // namespace pellinor
