/*
 * Keeps a table of lights by menu mode and a stack of the modes opened, and switches lights as
 * that stack changes. Modes are registered first and then stacked by ChangeLight;
 * ChangeToPreviousLight pops one and sends the mode beneath back through ChangeLight. The table
 * exists only between Init and Dispose, and outside that span registrations and changes are
 * refused with a logged error.
 */
#include "game/lobby/lobby_light_manager.h"

#include "engine/render/lighting.h"
#include "game/foundation/logging.h"

#include <array>

namespace pellinor {
namespace {

// Indexed by the enum's value, so the order has to match LobbyLightModeEnum: Cadet is 4 and reads
// the fifth name.
constexpr std::array LIGHT_MODE_NAMES = {"None",  "SquadDisplay", "SquadDraft", "SquadPactMember",
                                         "Cadet", "Task",         "Friend"};

} // namespace

std::string_view ToString(LobbyLightModeEnum lightMode) {
    return LIGHT_MODE_NAMES.at(static_cast<size_t>(lightMode));
}

void LobbyLightManager::Dispose() {
    UnregisterAllLights();
    lobbyLights.reset();
}

void LobbyLightManager::RegisterLight(LobbyLightModeEnum lightMode, Light* light) {
    if (!lobbyLights || lobbyLights->contains(lightMode)) {
        LogError(fmt::format("RegisterLight: Fail to register light with mode {}.", ToString(lightMode)));
        return;
    }
    // A null light is stored too: the mode then counts as registered, but ChangeLight refuses it.
    lobbyLights->TryAdd(lightMode, light);
    if (light)
        light->SetEnabled(false);
}

void LobbyLightManager::UnregisterLight(LobbyLightModeEnum lightMode) {
    if (TryGetCurrentLightMode() == lightMode) {
        LogError(fmt::format("UnregisterLight: Can't unregister active light with mode {}.", ToString(lightMode)));
        return;
    }
    if (!lobbyLights || !lobbyLights->erase(lightMode))
        LogError(fmt::format("UnregisterLight: Fail to unregister light with mode {}.", ToString(lightMode)));
}

std::optional<LobbyLightModeEnum> LobbyLightManager::TryGetCurrentLightMode() const {
    if (lightModeStack.empty())
        return std::nullopt;
    return lightModeStack.back();
}

bool LobbyLightManager::HasRegisteredLight(LobbyLightModeEnum lightMode) const {
    return lobbyLights && lobbyLights->contains(lightMode);
}

void LobbyLightManager::ChangeLight(LobbyLightModeEnum newLightMode) {
    if (!HasRegisteredLight(newLightMode)) {
        LogError(fmt::format("ChangeLight: Fail to find new light registered to the mode {}.", ToString(newLightMode)));
        return;
    }
    const Ref<Light> newLight = lobbyLights->at(newLightMode);
    if (!newLight) {
        LogError(fmt::format("ChangeLight: New light registered to the mode {} is null.", ToString(newLightMode)));
        return;
    }
    if (const std::optional<LobbyLightModeEnum> currentMode = TryGetCurrentLightMode()) {
        // This last check still comes before any switching, so a refused call changes neither the
        // lights nor the stack.
        if (!HasRegisteredLight(*currentMode)) {
            LogError(fmt::format("ChangeLight: Fail to find current light registered to the mode {}.",
                                 ToString(*currentMode)));
            return;
        }
        if (const Ref<Light>& currentLight = lobbyLights->at(*currentMode))
            currentLight->SetEnabled(false);
    }
    // Comes after the current light goes off because both can be the same one. With SquadDisplay
    // and Cadet stacked, ChangeToPreviousLight pops Cadet and passes SquadDisplay, already on top:
    // it goes off, comes on and is not pushed again.
    newLight->SetEnabled(true);
    if (TryGetCurrentLightMode() != newLightMode)
        lightModeStack.push_back(newLightMode);
}

void LobbyLightManager::ChangeToPreviousLight() {
    if (lightModeStack.empty())
        return;
    lightModeStack.pop_back();
    if (const std::optional<LobbyLightModeEnum> previousMode = TryGetCurrentLightMode())
        ChangeLight(*previousMode);
}

void LobbyLightManager::UnregisterAllLights() {
    // Emptied together with the table, since a mode left on top without an entry would make
    // ChangeLight refuse the next mode.
    lightModeStack.clear();
    if (lobbyLights)
        lobbyLights->clear();
}

void LobbyLightManager::LogError(std::string_view message) const {
    DebugLogHelper::LogError(fmt::format("{}| {}", ClassName(), message));
}

} // namespace pellinor
