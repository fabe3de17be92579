/*
 * Checks how the lobby's light manager follows menus that open over one another. The fixture
 * registers real light components under their modes and keeps a list of its own, so a test can
 * read back the whole lit set beside the manager's current mode. One test climbs and unwinds the
 * stack of modes; the other makes calls that are refused and checks that the lights and the
 * current mode stay as they were. A mode needs a registered light before it can be changed to.
 */
#include "engine/render/lighting.h"
#include "game/lobby/lobby_light_manager.h"
#include "support/engine/engine_test.h"

#include <gtest/gtest.h>

namespace pellinor {
namespace {

class LobbyLights : public EngineTest {
protected:
    LobbyLights() { lights.Init(); }
    ~LobbyLights() override { lights.Dispose(); }

    Ref<Light> NewLight() { return Build("<object><light/></object>")->GetComponentInChildren<Light>(); }
    /// The modes whose lights are on, of those given.
    std::vector<std::string> Lit() const {
        // Follows the order of registration and not of lighting, so an expected list has to name
        // the modes in the order they were registered.
        std::vector<std::string> lit;
        for (const auto& [mode, light] : registered)
            if (light->IsEnabled())
                lit.emplace_back(ToString(mode));
        return lit;
    }
    void Register(LobbyLightModeEnum mode) {
        registered.emplace_back(mode, NewLight());
        lights.RegisterLight(mode, registered.back().second);
    }

    LobbyLightManager lights;
    std::vector<std::pair<LobbyLightModeEnum, Ref<Light>>> registered;
};

TEST_F(LobbyLights, OnlyTheMenuOnTopIsLitAndLeavingItLightsTheOneBelow) {
    Register(LobbyLightModeEnum::SquadDisplay);
    Register(LobbyLightModeEnum::Cadet);
    EXPECT_TRUE(Lit().empty()) << "registering puts a light out";
    EXPECT_EQ(lights.TryGetCurrentLightMode(), std::nullopt);

    lights.ChangeLight(LobbyLightModeEnum::SquadDisplay);
    lights.ChangeLight(LobbyLightModeEnum::Cadet);
    // A second entry for Cadet would make the next step back land on Cadet again instead of
    // SquadDisplay.
    lights.ChangeLight(LobbyLightModeEnum::Cadet); // not stacked twice
    EXPECT_EQ(Lit(), std::vector<std::string>{"Cadet"});

    lights.ChangeToPreviousLight();
    EXPECT_EQ(lights.TryGetCurrentLightMode(), LobbyLightModeEnum::SquadDisplay);
    // The light that is left is not put out; the menus put out their own.
    EXPECT_EQ(Lit(), (std::vector<std::string>{"SquadDisplay", "Cadet"}));

    lights.ChangeToPreviousLight();
    EXPECT_EQ(lights.TryGetCurrentLightMode(), std::nullopt);
    lights.ChangeToPreviousLight(); // nothing to leave
    EXPECT_EQ(lights.TryGetCurrentLightMode(), std::nullopt);
}

TEST_F(LobbyLights, RefusalsAreLoggedAndChangeNothing) {
    Register(LobbyLightModeEnum::Task);
    const Ref<Light> second = NewLight();
    ExpectError("RegisterLight: Fail to register light with mode Task.");
    lights.RegisterLight(LobbyLightModeEnum::Task, second);
    EXPECT_TRUE(second->IsEnabled()) << "the light that was refused is left alone";

    lights.ChangeLight(LobbyLightModeEnum::Task);
    ExpectError("UnregisterLight: Can't unregister active light with mode Task.");
    lights.UnregisterLight(LobbyLightModeEnum::Task);
    EXPECT_TRUE(lights.HasRegisteredLight(LobbyLightModeEnum::Task));

    ExpectError("ChangeLight: Fail to find new light registered to the mode Friend.");
    lights.ChangeLight(LobbyLightModeEnum::Friend);
    EXPECT_EQ(lights.TryGetCurrentLightMode(), LobbyLightModeEnum::Task);
    EXPECT_EQ(Lit(), std::vector<std::string>{"Task"});

    ExpectError("UnregisterLight: Fail to unregister light with mode Friend.");
    lights.UnregisterLight(LobbyLightModeEnum::Friend);

    // Task is the one mode on the stack, since the change to Friend was refused. One step back
    // leaves no current mode, and the light that could not be unregistered above can now go.
    lights.ChangeToPreviousLight();
    lights.UnregisterLight(LobbyLightModeEnum::Task);
    EXPECT_FALSE(lights.HasRegisteredLight(LobbyLightModeEnum::Task));
}

} // namespace
} // namespace pellinor
