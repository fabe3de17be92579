/*
 * Plays a real battle from the lobby and checks what its stage looks like: grass, edge smoothing,
 * picture detail and the gate that fades. The fixture walks into the fight through EnterFight and
 * keeps the game running by advancing the state machine after the base journey's frame. The tests
 * then read the engine's shared Quality and RenderWorld services, or compare screenshots pixel by
 * pixel. One test takes the other road, from the game's first start, and breaks the battle's mode
 * on the way to see the error and the return to the lobby.
 */
#include "engine/core/service.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/handlers/base_gameplay_handler.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/substage_container.h"
#include "game/combat/battle/stage/transparent_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/navigation/state_navigation.h"
#include "game/operation/gameplay_progression_manager.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/rendering/grass_compute_script.h"
#include "game/settings/rendering/render_terrain_map.h"
#include "journeys/lobby_journey.h"
#include "journeys/road_journey.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// The ground of a battle: its grass and the scenery that fades out of the camera's way.
class BattleStageJourney : public LobbyJourney {
protected:
    void Frame(double seconds = FRAME) override {
        LobbyJourney::Frame(seconds);
        // Frames can also run while there is no state machine; then only the base journey's part
        // of the frame happens.
        if (machine)
            machine->UpdateLogic(static_cast<float>(seconds));
    }
    // Walks from the lobby into a mission's combat and returns once the fight is on. The optional
    // callback runs in the lobby, before a stage is set up, so settings changed there already hold
    // while the stage loads. It is void because gtest's ASSERT macros need a function without a
    // return value.
    void EnterFight(const std::function<void()>& beforeTheBattle = {}) {
        EnterLobby();
        if (beforeTheBattle)
            beforeTheBattle();
        Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
        Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(GameModeEnum::Mission);
        // Fetched after SelectMode, so that it belongs to the mode just chosen. The check below
        // tests it for null before it is used.
        const Ref<BaseGameModeHandler> handler = modes.GameModeHandler();
        ASSERT_TRUE(handler && handler->TrySetupSelectStageInfo("exped_01_n_01"));
        handler->StartSelectedStage(Game().GetSquadManager()->TryGetActiveSquadInfo(SquadTypeEnum::Main));
        AwaitBackend();
        Game().InvokeTransitionToGameplaying();
        WaitUntil(
            [] {
                // The controller is looked up afresh at each poll, since it may not be registered
                // until the battle has loaded.
                return SharedContext::Get<GameplayController>() &&
                       SharedContext::Get<GameplayController>()->IsCombatState();
            },
            "the fight", 60);
    }
    // Substages that have finished creating their grass. The filter asks whether creation is done,
    // not whether any grass came of it, so a stage that finished with none stays in the list; the
    // low-settings test relies on that.
    static std::vector<Ref<SubstageContainer>> PlacedSubstages() {
        std::vector<Ref<SubstageContainer>> placed = FindComponents<SubstageContainer>();
        std::erase_if(placed,
                      [](const Ref<SubstageContainer>& substage) { return !substage->IsGrassesCreationDone(); });
        return placed;
    }
};

TEST_F(BattleStageJourney, TheStagesGrowGrassColouredFromTheirGroundAndDrawItEveryFrame) {
    EnterFight();
    const std::vector<Ref<SubstageContainer>> placed = PlacedSubstages();
    // Without this check an empty list would skip the loop and its expectations would pass unseen.
    ASSERT_FALSE(placed.empty());
    for (const Ref<SubstageContainer>& substage : placed) {
        ASSERT_EQ(substage->Grasses().size(), 1u);
        const Ref<GrassComputeScript>& grass = substage->Grasses().front();
        ASSERT_TRUE(grass && grass->IsInitialized());
        EXPECT_TRUE(grass->InstantiatedMaterial()->GetTexture("_TerrainDiffuse"));
        EXPECT_EQ(grass->InstantiatedMaterial()->GetFloat("_OrthographicCamSizeTerrain"), 18);
    }
    Frame();
    // At least one dispatch is required first, because the equality below would also hold for zero
    // dispatches and zero draws.
    EXPECT_GE(Service<RenderWorld>().QueuedDispatches().size(), 1u);
    EXPECT_EQ(Service<RenderWorld>().QueuedDispatches().size(), Service<RenderWorld>().QueuedProceduralDraws().size());
    Picture("battle-stage-grass");
}

TEST_F(BattleStageJourney, BelowMediumScenerySettingsTheStagesGrowNoGrass) {
    // The level is lowered in the lobby, so the stage is already built under Low.
    EnterFight([this] { Game().GetGraphicSettingManager()->SelectMainGraphicQuality(GraphicQualityEnum::Low); });
    const std::vector<Ref<SubstageContainer>> placed = PlacedSubstages();
    ASSERT_FALSE(placed.empty());
    for (const Ref<SubstageContainer>& substage : placed)
        EXPECT_TRUE(substage->Grasses().empty());
    Frame();
    EXPECT_TRUE(Service<RenderWorld>().QueuedDispatches().empty());
}

TEST_F(BattleStageJourney, TheBattleCameraFollowsTheEdgeSmoothingOfThePresetAndOfACustomTemporalPass) {
    EnterFight();
    GraphicSettingsManager& graphics = *Game().GetGraphicSettingManager();
    // Reads the service anew at each call, so every expectation sees the value left by the latest
    // selection.
    const auto edges = [] { return Service<engine::Quality>().antialiasing; };
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::Medium);
    EXPECT_EQ(edges(), engine::Antialiasing::Fast);
    Frame();
    Picture("battle-stage-medium");
    graphics.SelectMainGraphicQuality(GraphicQualityEnum::High);
    EXPECT_EQ(edges(), engine::Antialiasing::Multisample);
    Frame();
    Picture("battle-stage-high");
    // The battle's main camera is registered, so the temporal pass of Custom reaches it.
    graphics.SelectMainGraphicQuality(GraphicQualityEnum::Low);
    // Passing through None proves that the Fast expected next comes from the sub-setting and is
    // not left over from Medium.
    EXPECT_EQ(edges(), engine::Antialiasing::None);
    graphics.SelectSubGraphicQuality("Antialiasing", 1);
    EXPECT_EQ(edges(), engine::Antialiasing::Fast);
}

/// The whole game from its first start, so that the battle's errors reach the player and the way back is taken.
using BattleStageRoadJourney = RoadJourney;

// A battle whose mode has no stage selected by the time it loads cannot be fought: the player is told with the
// sub-stage error and comes back to the lobby, instead of waiting under the loading screen.
// The effects' and the scenery's pictures of a battle are drawn coarser at the low levels of their settings and at
// full resolution at the highest; the character level changes nothing here, since no figure carries a picture.
TEST_F(BattleStageJourney, TheEffectsAndSceneryLevelsChooseHowFineTheBattlesPicturesAre) {
    EnterFight();
    // A blow's sparks are in the picture.
    WaitUntil(
        [] {
            // Looping systems are passed over, and a one-shot system needs at least four live
            // particles, so that the shots below have an effect to compare.
            return std::ranges::any_of(FindComponents<ParticleSystem>(), [](const Ref<ParticleSystem>& system) {
                return !system->IsLooping() && system->ParticleCount() > 3;
            });
        },
        "a blow's sparks", 30);
    GraphicSettingsManager& graphics = *Game().GetGraphicSettingManager();
    // Sets all three sub-settings at each call, so no level carries over from the shot before, and
    // returns a picture taken under them.
    const auto levels = [&](GraphicQualityEnum character, GraphicQualityEnum environment, GraphicQualityEnum effects) {
        graphics.SelectSubGraphicQuality("Character", character);
        graphics.SelectSubGraphicQuality("Environment", environment);
        graphics.SelectSubGraphicQuality("SpecialEffects", effects);
        return Shot();
    };
    // Counts the pixels whose red, green and blue differences add up to more than 0.02; alpha is
    // ignored. Differences of 0.01, 0.005 and 0.01 make 0.025 and count, while three of 0.005 make
    // 0.015 and do not. The loops run over the first picture's size, so the second must be at
    // least as large.
    const auto changed = [](const TexturePtr& a, const TexturePtr& b) {
        int count = 0;
        for (int y = 0; y < a->Height(); y++)
            for (int x = 0; x < a->Width(); x++) {
                const Color p = a->GetPixel(x, y), q = b->GetPixel(x, y);
                count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.02f;
            }
        return count;
    };
    using enum GraphicQualityEnum;
    // The baseline for the comparisons. Each of the next three shots lowers one setting from it,
    // so a difference can be laid to that setting alone. The bias is read right after each shot,
    // before the next call changes it.
    const TexturePtr highest = levels(High, VeryHigh, VeryHigh);
    EXPECT_EQ(Service<engine::Quality>().TextureLevelBias("Effect"), 0);
    const TexturePtr coarseEffects = levels(High, VeryHigh, Low);
    EXPECT_EQ(Service<engine::Quality>().TextureLevelBias("Effect"), 3);
    const TexturePtr coarseScenery = levels(High, Low, VeryHigh);
    EXPECT_EQ(Service<engine::Quality>().TextureLevelBias("Env"), 3);
    const TexturePtr coarseCharacters = levels(Low, VeryHigh, VeryHigh);
    EXPECT_EQ(Service<engine::Quality>().TextureLevelBias("Character"), 2);
    EXPECT_GT(changed(highest, coarseEffects), 100) << "the effects' glows and particles";
    EXPECT_GT(changed(highest, coarseScenery), 100) << "the stage's lights";
    EXPECT_EQ(changed(highest, coarseCharacters), 0);
    // Zero changed pixels can be asked for only while the scene stands still: a Frame or Seconds
    // call between these shots would let the fight move on and spoil the comparison.
    EXPECT_EQ(changed(highest, levels(High, VeryHigh, VeryHigh)), 0) << "the highest levels give every picture back";
    if (std::getenv("PELLINOR_PICTURES")) {
        levels(High, VeryHigh, VeryHigh);
        Picture("battle-pictures-high");
        levels(Low, Low, Low);
        Picture("battle-pictures-low");
        graphics.SelectMainGraphicQuality(GraphicQualityEnum::VeryHigh);
        Picture("battle-preset-veryhigh");
        graphics.SelectMainGraphicQuality(GraphicQualityEnum::Low);
        Picture("battle-preset-low");
    }
}

TEST_F(BattleStageRoadJourney, ABattleWithoutItsStageShowsTheSubstageErrorAndGoesBackToTheLobby) {
    FinishTutorials();
    // Announced before the game starts, so that it is in place when the battle logs the error.
    ExpectError("DoPreloadStageProcess: GameModeHandler is null");
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    // The battle's scene is on its way; its mode is left before it arrives.
    WaitForState(GameStateType::GamePlaying);
    // Only the mode changes here; no stage is set up for Tower.
    Require<GameController>().GetGameModeManager()->SelectMode(GameModeEnum::Tower);
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5270002");
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "battle-stage-substage-error.png");
    Press("errorPopup/okButton");
    WaitForLobby();
    // Leaves time for a late second error to appear before its absence is checked.
    Seconds(1);
    EXPECT_FALSE(IsVisible("errorPopup/okButton")) << "a second error followed: " << TextOf("errorPopup/errorCodeText");
    EXPECT_FALSE(IsVisible("loadingProgressPanel"));
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "battle-stage-substage-error-lobby.png");
}

// The gate over the courtyard's path stands between the camera and the fight beyond it.
TEST_F(BattleStageJourney, AGateBetweenTheCameraAndTheFightFadesWhileItHidesSomeone) {
    EnterFight();
    // Counts gates, not parts: a gate with three faded parts adds one. A part counts when its fade
    // value is below 0.5 and its alpha is not disabled, so 0.49 counts and 0.5 does not.
    const auto fadedGates = [] {
        int faded = 0;
        for (const Ref<TransparentObjectController>& gate : FindComponents<TransparentObjectController>()) {
            const std::vector<Ref<Renderer>> parts = gate->GetComponentsInChildren<Renderer>();
            faded += std::ranges::any_of(parts, [](const Ref<Renderer>& part) {
                return part->GetMaterial().GetFloat("_TransParentFX") < 0.5f &&
                       part->GetMaterial().GetFloat("_DisableAlpha") == 0;
            });
        }
        return faded;
    };
    WaitUntil([&] { return fadedGates() > 0; }, "a faded gate", 30);
    // The wait above ends as soon as a part drops below one half, so the fade gets a little longer
    // before the picture and the count.
    Seconds(0.3);
    Picture("battle-stage-gate-faded");
    EXPECT_EQ(fadedGates(), 1) << "only the gate in the way fades";

    // Faded, the gate is a trace over the fight, not pale bands across the screen: drawing its body changes few
    // pixels beside what its shadow does.
    constexpr float CHANGE = 0.15f;
    const TexturePtr faded = Shot();
    const std::vector<Ref<TransparentObjectController>> gates = FindComponents<TransparentObjectController>();
    // Every gate switches, not just the faded one, so the body of any gate in view adds to the
    // changed pixels. Shadows stay in both shots and cancel out.
    for (const Ref<TransparentObjectController>& gate : gates)
        gate->SetCastShadow(ShadowCasting::ShadowsOnly);
    const TexturePtr shadowOnly = Shot();
    for (const Ref<TransparentObjectController>& gate : gates)
        gate->SetCastShadow(ShadowCasting::On);
    int changed = 0;
    for (int y = 0; y < faded->Height(); y++)
        for (int x = 0; x < faded->Width(); x++) {
            const Color a = faded->GetPixel(x, y), b = shadowOnly->GetPixel(x, y);
            // The comparison yields 0 or 1 for each pixel. Three differences of 0.06 make 0.18 and
            // count; three of 0.04 make 0.12 and do not.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > CHANGE;
        }
    // Fewer than one pixel in fifty may change: at 1920 by 1080 the limit is 2073600 / 50 = 41472.
    EXPECT_LT(changed, faded->Width() * faded->Height() / 50) << "pixels that the faded gate changes";
}

} // namespace
} // namespace pellinor
