#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "engine/scene/asset.h"
#include "game/app/game_controller.h"
#include "game/app/game_state_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/foundation/shared_context.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/setting_benchmark_manager.h"
#include "support/engine/assets_dir.h"
#include "support/journey.h"

#include <cstdlib>
#include <fstream>

namespace pellinor {
namespace {

/// The first start up to the benchmark, which runs between the prewarm and the sign-in.
class BenchmarkJourney : public Journey {
protected:
    GameController& Game() { return Require<GameController>(); }
    bool IsIn(GameStateType::Id state) {
        return SharedContext::Get<GameController>() && Game().GetStateController()->IsCurrentState(state);
    }
    void WaitForState(GameStateType::Id state) {
        WaitUntil([&] { return IsIn(state); }, "the state");
    }
    void StartToThePrewarm() {
        StartGame();
        WaitFor("languageSettingPanel/text=English");
        Tap("languageSettingPanel/text=English");
        WaitFor("termOfServicePanel/checkBox");
        Tap("checkBox");
        Tap("acceptButton");
        WaitFor("downloadAssetPanel/confirmButton");
        Tap("downloadAssetPanel/confirmButton");
        WaitForState(GameStateType::PrewarmShaderGame);
        frameRateBefore = Clock::TargetFrameRate();
    }
    void StartToTheBenchmark() {
        StartToThePrewarm();
        WaitForState(GameStateType::SettingBenchmark);
    }
    static Preferences& Stored() { return Service<Preferences>(); }

    int frameRateBefore = 0;
};

TEST_F(BenchmarkJourney, TheFirstStartMeasuresTheFrameRateAndKeepsThePresetItEarns) {
    StartToTheBenchmark();
    EXPECT_EQ(Clock::TargetFrameRate(), 60);
    WaitUntil(
        [&] { return Game().GetGraphicSettingManager()->CurrentGraphicSetting() == GraphicQualityEnum::VeryHigh; },
        "the highest preset");
    WaitFor("loadingProgressPanel/sliderBar");
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "benchmark.png");

    WaitForState(GameStateType::Authentication);
    // The stepped clock runs at 60 frames a second, above every threshold.
    EXPECT_EQ(Stored().GetString("default_graphic_quality"), "VeryHigh");
    EXPECT_EQ(Stored().GetInt(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY, 1), 0);
    EXPECT_EQ(Game().GetGraphicSettingManager()->CurrentGraphicSetting(), GraphicQualityEnum::VeryHigh);
    EXPECT_EQ(Clock::TargetFrameRate(), frameRateBefore);
    EXPECT_FALSE(SettingBenchmarkManager::IsBenchmarkNeeded());
}

// An average below the top threshold earns the band it reaches, which is both applied and kept as the default.
TEST_F(BenchmarkJourney, AnAverageBelowTheTopThresholdKeepsTheBandItReaches) {
    StartToTheBenchmark();
    const Shared<GameConfig>& config = Game().GetGameDataManager()->GetGameConfig();
    ASSERT_TRUE(config);
    // The stepped clock's 60 frames a second reach the medium band and no higher.
    config->VeryHighSettingFPSStartThreshold = 90;
    config->HighSettingFPSStartThreshold = 70;
    config->MediumSettingFPSStartThreshold = 59.5f;
    config->LowSettingFPSStartThreshold = 30;
    WaitForState(GameStateType::Authentication);
    EXPECT_EQ(Stored().GetString("default_graphic_quality"), "Medium");
    EXPECT_EQ(Game().GetGraphicSettingManager()->CurrentGraphicSetting(), GraphicQualityEnum::Medium);
}

// Graphics that the game data holds at medium are measured there; the preset the device earns is still kept as its
// default, for the day the hold is lifted, but not applied.
TEST_F(BenchmarkJourney, LockedGraphicsStayAtMediumWhileThePresetEarnedIsKeptAsTheDefault) {
    Server().PublishGameData(
        R"({"force_disable_configs": {"disable_option_settings": ["graphics/graphic-settings"]}})");
    StartToTheBenchmark();
    GraphicSettingsManager& graphics = *Game().GetGraphicSettingManager();
    WaitUntil([&] { return Game().GetSettingBenchmarkManager()->IsBenchmarkRunning(); }, "the run");
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::Medium) << "measured at the held preset";
    WaitForState(GameStateType::Authentication);
    EXPECT_EQ(Stored().GetString("default_graphic_quality"), "VeryHigh");
    EXPECT_EQ(graphics.CurrentGraphicSetting(), GraphicQualityEnum::Medium);
    EXPECT_EQ(Stored().GetInt(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY, 1), 0);
}

TEST_F(BenchmarkJourney, ARestartDuringTheBenchmarkLeavesItToDo) {
    StartToTheBenchmark();
    WaitUntil([&] { return Game().GetSettingBenchmarkManager()->IsBenchmarkRunning(); }, "the run");
    Game().RestartGame(true, false, false);
    EXPECT_FALSE(Game().GetSettingBenchmarkManager()->IsBenchmarkRunning());
    EXPECT_FALSE(IsIn(GameStateType::SettingBenchmark));
    Frames(3);
    EXPECT_FALSE(Stored().HasKey(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY));
    EXPECT_FALSE(Stored().HasKey("default_graphic_quality"));

    // The start-up comes round to the benchmark again, and this time it finishes.
    WaitForState(GameStateType::SettingBenchmark);
    WaitForState(GameStateType::Authentication);
    EXPECT_EQ(Stored().GetInt(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY, 1), 0);
}

// A benchmark scene that does not load leaves the device at the medium preset and the benchmark still to do, and gives
// the frame rate back.
TEST_F(BenchmarkJourney, ABenchmarkSceneThatDoesNotLoadAppliesMediumAndStaysToDo) {
    const std::string scene = "settings/benchmark.xml";
    std::ifstream file(AssetsDir() / "content" / scene, std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(file), {}};
    ASSERT_THAT(original, testing::HasSubstr("SettingBenchmark"));
    ExpectError("The scene SettingBenchmark cannot be loaded");
    ExpectError("Failed to load asset SettingBenchmark");
    Stored().SetString("GraphicsSetting", "High");
    StartToThePrewarm();
    AssetLibrary::MountFile(scene, "<assets/>");
    WaitForState(GameStateType::Authentication);
    AssetLibrary::MountFile(scene, original);

    EXPECT_EQ(Game().GetGraphicSettingManager()->CurrentGraphicSetting(), GraphicQualityEnum::Medium);
    EXPECT_EQ(Clock::TargetFrameRate(), frameRateBefore);
    EXPECT_FALSE(Stored().HasKey(SettingBenchmarkManager::IS_BENCHMARK_COMPLETED_KEY));
    EXPECT_FALSE(Stored().HasKey("default_graphic_quality"));
    EXPECT_TRUE(SettingBenchmarkManager::IsBenchmarkNeeded());
    EXPECT_FALSE(Game().GetSettingBenchmarkManager()->IsBenchmarkRunning());
}

} // namespace
} // namespace pellinor
