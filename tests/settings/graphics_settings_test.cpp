/*
 * Checks how a graphics preset, its sub-settings and the stored preferences act on each other, and
 * what then reaches the engine's quality values, the pipeline asset, the shader keywords, cameras
 * and scene objects. A test of the manager starts the services, picks a preset or a single
 * sub-setting, and reads the outcome back. A named preset sets the sub-settings, while changing
 * one sub-setting by hand turns the preset into Custom. Preferences have to be in place before
 * StartServices, because the preset is restored there. The memory test uses the selector alone,
 * with platform, memory and model written straight into the process settings.
 */
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/os/preferences.h"
#include "engine/render/quality.h"
#include "engine/render/render_world.h"
#include "game/settings/base_graphics_settings.h"
#include "game/settings/default_graphics_quality_selector.h"
#include "game/settings/graphic_settings_manager.h"
#include "game/settings/graphics_quality_settings.h"
#include "game/settings/graphics_scene_components.h"
#include "game/settings/graphics_sub_settings.h"
#include "support/backend_test.h"

#include <functional>

namespace pellinor {
namespace {

using Quality = GraphicQualityEnum;

class GraphicsSettingsTest : public BackendTest {
protected:
    GraphicSettingsManager& Graphics() { return *Game().GetGraphicSettingManager(); }
    GraphicsQualitySettings& Main() { return Graphics().MainGraphicsQualitySettings(); }
    // Takes the name the manager knows, such as Rendering, and not the key under which the level
    // is stored, which is RenderingSetting. The result of the lookup is used at once, so the name
    // has to exist.
    std::string Level(std::string_view subSetting) {
        return Graphics().TryGetSubGraphicSetting(subSetting)->CurrentSettingValue();
    }
    static std::string Stored(const std::string& key) { return Service<Preferences>().GetString(key); }
    static float RenderScale() { return Service<engine::Quality>().renderScale; }
    /// Records every preset change.
    std::vector<Quality>& WatchPresets() {
        // The callback appends to the same member that is returned, so a reference kept by a test
        // goes on growing. Changes made before this call are not in it, which lets a test reach
        // its starting preset first.
        Graphics().EventMainGraphicSettingChanged.Add(&listener, [this](Quality preset) { presets.push_back(preset); });
        return presets;
    }

    std::vector<Quality> presets;
};

TEST_F(GraphicsSettingsTest, AFirstStartAppliesAndStoresMediumEverywhere) {
    StartServices();
    EXPECT_EQ(Graphics().CurrentGraphicSetting(), Quality::Medium);
    EXPECT_EQ(Stored("GraphicsSetting"), "Medium");
    // Antialiasing has level names of its own, so at the Medium preset its entry reads
    // AntialiasingNone where the others read Medium. The keys are not formed alike either: the one
    // for light and shadow ends in QualitySetting.
    const std::pair<const char*, const char*> stored[] = {{"RenderingSetting", "Medium"},
                                                          {"CharacterSetting", "Medium"},
                                                          {"EnvironmentSetting", "Medium"},
                                                          {"AntialiasingSetting", "AntialiasingNone"},
                                                          {"LightAndShadowQualitySetting", "Medium"},
                                                          {"SpecialEffectsSetting", "Medium"},
                                                          {"ShaderSetting", "Medium"}};
    for (const auto& [key, level] : stored)
        EXPECT_EQ(Stored(key), level) << key;

    // The checks above cover only what is stored. These read the engine's quality values, the
    // render world and the active pipeline asset, so a preset that was stored but not applied
    // fails here.
    EXPECT_FLOAT_EQ(RenderScale(), 1.0f);
    EXPECT_TRUE(Service<RenderWorld>().IsKeywordEnabled("_SHADERQUALITY_MEDIUM"));
    EXPECT_EQ(Service<engine::Quality>().TextureLevelBias("Env"), 2);
    EXPECT_EQ(RenderPipelineAsset::Active()->shadowDistance, 40);
}

TEST_F(GraphicsSettingsTest, TheStoredPresetIsRestoredOrFallsBackToTheDefault) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> stored;
        Quality preset;
        std::string rendering, environment;
    };
    // Stored sub-settings count only under Custom: the first row keeps its VeryHigh rendering and
    // fills the missing environment with Medium, while the last row ignores the stored Low and
    // takes VeryHigh from the preset. Ultra names no preset and falls back to Medium. With no
    // preset stored, default_graphic_quality supplies it, which gives Low in the third row.
    const Case cases[] = {
        {{{"GraphicsSetting", "Custom"}, {"RenderingSetting", "VeryHigh"}}, Quality::Custom, "VeryHigh", "Medium"},
        {{{"GraphicsSetting", "Ultra"}}, Quality::Medium, "Medium", "Medium"},
        {{{"default_graphic_quality", "Low"}}, Quality::Low, "Low", "Low"},
        {{{"GraphicsSetting", "VeryHigh"}, {"RenderingSetting", "Low"}}, Quality::VeryHigh, "VeryHigh", "VeryHigh"},
    };
    for (const Case& test : cases) {
        // Only the Ultra row ends at Medium, so the expected preset doubles as the sign that an
        // error is due. A new row that reaches Medium without a bad name would need another way to
        // tell the two apart.
        if (test.preset == Quality::Medium)
            ExpectError("setting Ultra is not available");
        for (const auto& [key, value] : test.stored)
            Service<Preferences>().SetString(key, value);
        StartServices();
        EXPECT_EQ(Graphics().CurrentGraphicSetting(), test.preset);
        EXPECT_EQ(Level("Rendering"), test.rendering);
        EXPECT_EQ(Level("Environment"), test.environment);
        // The preset in force is written back as well, so after Ultra the store holds Medium.
        EXPECT_EQ(Stored("GraphicsSetting"), EnumName(test.preset));
        Relaunch();
        // Emptying the store keeps the keys of one row out of the next. A GraphicsSetting left
        // over from the second row, for instance, would take the place of the default that the
        // third row relies on.
        Service<Preferences>().DeleteAll();
    }
}

TEST_F(GraphicsSettingsTest, AChangeByHandMakesThePresetCustomOnce) {
    StartServices();
    Graphics().SelectMainGraphicQuality(Quality::High);
    const std::vector<Quality>& changes = WatchPresets();
    // High is already in force, so choosing it again raises no event.
    Graphics().SelectMainGraphicQuality(Quality::High);
    EXPECT_TRUE(changes.empty());

    // The first change takes the preset from High to Custom and raises one event. The second finds
    // Custom in force and raises none, so two changes leave one entry. Character was not touched
    // and keeps the High it got from the preset.
    Graphics().SelectSubGraphicQuality("Rendering", 0);
    Graphics().SelectSubGraphicQuality("Shader", 0);
    EXPECT_EQ(changes, std::vector{Quality::Custom});
    EXPECT_EQ(Level("Rendering"), "VeryLow");
    EXPECT_EQ(Level("Character"), "High");

    // Choosing Custom itself leaves every sub-setting as it is.
    Graphics().SelectMainGraphicQuality(Quality::VeryHigh);
    Graphics().SelectMainGraphicQuality(Quality::Custom);
    EXPECT_EQ(Level("Rendering"), "VeryHigh");
    EXPECT_EQ(changes, (std::vector{Quality::Custom, Quality::VeryHigh, Quality::Custom}));

    // A bad index and an unknown name are both reported as errors. Each expectation is registered
    // ahead of the call that logs it.
    ExpectError("settingIndex: 5 is out of range");
    Graphics().SelectSubGraphicQuality("Rendering", 5);
    ExpectError("Fail to get sub graphic settings with setting name: Bloom.");
    Graphics().SelectSubGraphicQuality("Bloom", 0);
}

TEST_F(GraphicsSettingsTest, TheRenderScaleFollowsTheLevelAndTheKindOfScene) {
    StartServices();
    struct Case {
        Quality preset;
        bool is3D;
        float scale;
    };
    // The second row keeps VeryLow and changes only the kind of scene, so the step from 0.5 to 0.7
    // is due to that alone. Low reaches the same 0.7 in a 3D scene.
    for (const Case test :
         {Case{Quality::VeryLow, true, 0.5f}, Case{Quality::VeryLow, false, 0.7f}, Case{Quality::Low, true, 0.7f},
          Case{Quality::High, true, 1.0f}, Case{Quality::VeryHigh, false, 1.2f}}) {
        Graphics().UpdateRenderScaleSetting(test.is3D);
        Graphics().SelectMainGraphicQuality(test.preset);
        EXPECT_FLOAT_EQ(RenderScale(), test.scale) << EnumName(test.preset) << test.is3D;
        // The scale lives on the pipeline asset, so swapping the asset writes it again.
        EXPECT_FLOAT_EQ(RenderPipelineAsset::Active()->renderScale, test.scale);
    }
    Graphics().UpdateRenderScaleSetting(true);
    // Level 0 of light and shadow brings in an asset with a shadow distance of 0. The scale of 1.2
    // set under VeryHigh has to be carried over to that asset, although a change by hand has made
    // the preset Custom.
    Graphics().SelectSubGraphicQuality("LightAndShadow", 0);
    EXPECT_EQ(RenderPipelineAsset::Active()->shadowDistance, 0);
    EXPECT_FLOAT_EQ(RenderPipelineAsset::Active()->renderScale, 1.2f);
}

TEST_F(GraphicsSettingsTest, ExactlyOneShaderKeywordIsOn) {
    StartServices();
    const RenderWorld& world = Service<RenderWorld>();
    // Level 0 of Shader is the LOW keyword, whereas level 0 of Rendering is VeryLow: an index has
    // a meaning only within its own sub-setting.
    for (const auto& [level, keyword] : {std::pair(0, "_SHADERQUALITY_LOW"), std::pair(2, "_SHADERQUALITY_HIGH")}) {
        Graphics().SelectSubGraphicQuality("Shader", level);
        // Counting over all three keywords catches one that stays on from the level before. MEDIUM
        // is on after a first start, so the first step already has one to turn off.
        int enabled = 0;
        for (const char* any : {"_SHADERQUALITY_LOW", "_SHADERQUALITY_MEDIUM", "_SHADERQUALITY_HIGH"})
            enabled += world.IsKeywordEnabled(any) ? 1 : 0;
        EXPECT_EQ(enabled, 1);
        EXPECT_TRUE(world.IsKeywordEnabled(keyword));
    }
    // The loop leaves Shader at level 2, and the bloom value belongs to that state.
    EXPECT_FLOAT_EQ(world.GetGlobalFloat(GlobalVolumeAssetManager::BLOOM_PROPERTY), 0.8f);
}

TEST_F(GraphicsSettingsTest, ACameraOfANewSceneTakesTheAntialiasingInForce) {
    StartServices();
    // The level is chosen before the camera is built, so the camera can get its Temporal mode only
    // by picking up the setting in force when it registers.
    Graphics().SelectSubGraphicQuality("Antialiasing", 1);
    EXPECT_EQ(Graphics().CurrentGraphicSetting(), Quality::Custom);

    const Ref<SceneObject> camera =
        Build("<object><Camera/><CameraRenderData/><CameraDataSettingRegistration/></object>");
    const Ref<CameraRenderData> data = camera->GetComponent<CameraRenderData>();
    EXPECT_EQ(data->Antialiasing(), CameraRenderData::AntialiasingMode::Temporal);
    EXPECT_EQ(Service<engine::Quality>().antialiasing, engine::Antialiasing::Fast);

    // A camera that is already registered follows a preset too: Low takes both its own mode and
    // the engine's value back to None.
    Graphics().SelectMainGraphicQuality(Quality::Low);
    EXPECT_EQ(data->Antialiasing(), CameraRenderData::AntialiasingMode::None);
    EXPECT_EQ(Service<engine::Quality>().antialiasing, engine::Antialiasing::None);
    // Destroying the camera has to take it off the list, or later changes would still be addressed
    // to an object that is gone.
    DestroyImmediate(camera.Get());
    EXPECT_EQ(Main().GetAntialiasingQualitySettings()->RegisteredCameraCount(), 0u);
}

TEST_F(GraphicsSettingsTest, EachPresetSmoothsEdgesAndATemporalCameraRaisesTheLevel) {
    using engine::Antialiasing;
    StartServices();
    const auto edges = [] { return Service<engine::Quality>().antialiasing; };
    // No camera is registered yet, so these values come from the preset alone. They are the base
    // for the checks below: None up to Low, Fast at Medium, Multisample from High on.
    const std::pair<Quality, Antialiasing> presets[] = {{Quality::VeryLow, Antialiasing::None},
                                                        {Quality::Low, Antialiasing::None},
                                                        {Quality::Medium, Antialiasing::Fast},
                                                        {Quality::High, Antialiasing::Multisample},
                                                        {Quality::VeryHigh, Antialiasing::Multisample}};
    for (const auto& [preset, expected] : presets) {
        Graphics().SelectMainGraphicQuality(preset);
        EXPECT_EQ(edges(), expected) << EnumName(preset);
    }

    const Ref<SceneObject> camera =
        Build("<object><Camera/><CameraRenderData/><CameraDataSettingRegistration/></object>");
    EXPECT_EQ(Main().GetAntialiasingQualitySettings()->RegisteredCameraCount(), 1u);
    // On Custom the temporal pass needs at least the edge pass, and never lowers multisampling.
    Graphics().SelectMainGraphicQuality(Quality::Low);
    // Low gives None, and the temporal camera lifts it to Fast. Level 3 of light and shadow brings
    // Multisample, which is above Fast and stays; level 0 brings None, which is lifted to Fast
    // again. The outcome is the higher of what the asset asks for and what the camera needs.
    Graphics().SelectSubGraphicQuality("Antialiasing", 1);
    EXPECT_EQ(Graphics().CurrentGraphicSetting(), Quality::Custom);
    EXPECT_EQ(edges(), Antialiasing::Fast);
    Graphics().SelectSubGraphicQuality("LightAndShadow", 3);
    EXPECT_EQ(edges(), Antialiasing::Multisample);
    Graphics().SelectSubGraphicQuality("LightAndShadow", 0);
    EXPECT_EQ(edges(), Antialiasing::Fast);

    // Once the camera is gone its pass no longer holds, and the asset's level is back.
    DestroyImmediate(camera.Get());
    EXPECT_EQ(Main().GetAntialiasingQualitySettings()->RegisteredCameraCount(), 0u);
    EXPECT_EQ(edges(), Antialiasing::None);
    // Going to 0 first makes the return to 1 a real change. With no camera left, the temporal
    // level lifts nothing and the value stays None.
    Graphics().SelectSubGraphicQuality("Antialiasing", 0);
    Graphics().SelectSubGraphicQuality("Antialiasing", 1);
    EXPECT_EQ(edges(), Antialiasing::None);
}

TEST_F(GraphicsSettingsTest, GameDataCanLockTheGraphicsAtMedium) {
    // The data is published before the services start but is loaded later, so VeryHigh can be
    // chosen in between. The lock then has to pull that choice back to Medium, not merely refuse
    // later ones.
    Server().PublishGameData(
        R"({"force_disable_configs": {"disable_option_settings": ["graphics/graphic-settings"]}})");
    StartServices();
    Graphics().SelectMainGraphicQuality(Quality::VeryHigh);
    LoadGameData();
    EXPECT_EQ(Graphics().CurrentGraphicSetting(), Quality::Medium);
    EXPECT_TRUE(Main().IsLockedSetting());
    // Under the lock neither way of choosing has an effect, and the attempt on a sub-setting does
    // not turn the preset into Custom either.
    Graphics().SelectMainGraphicQuality(Quality::High);
    Graphics().SelectSubGraphicQuality("Rendering", 4);
    EXPECT_EQ(Graphics().CurrentGraphicSetting(), Quality::Medium);
    EXPECT_EQ(Level("Rendering"), "Medium");
}

class DefaultGraphicsQualitySelectorTest : public EngineTest {};

TEST_F(DefaultGraphicsQualitySelectorTest, MemoryDecidesTheMinimumCutScenesAndPreset) {
    // The process settings are shared by the whole program, so they are copied here and put back
    // at the end. The checks between are EXPECTs, which let the test run on to that last line even
    // when one fails.
    const ProcessSettings saved = Service<ProcessSettings>();
    // Belongs to the first row: 3584 MB are 3.5 GB, for which no preset is found, so VeryLow is
    // returned along with this error.
    ExpectError("No quality setting found for total RAM: 3.5GB, return VeryLow");
    struct Case {
        RuntimePlatform platform;
        int megabytes;
        bool isBelowMinimum, allowsCutscene;
        std::string preset;
        int rounded;
        // Rows that name no model take this phone, even those for Android and Windows, where the
        // platform decides which table applies.
        std::string model = "iPhone15,2";
    };
    // The rounded size goes down at an exact half: 3584 MB are 3.5 GB and give 3, and 14848 MB are
    // 14.5 GB and give 14, while 3605 MB are about 3.52 GB and give 4. The presets change with the
    // size as well: 6553 MB, about 6.4 GB, are still VeryLow, and 6758 MB, about 6.6 GB, are
    // Medium.
    const Case cases[] = {
        {RuntimePlatform::Android, 3584, true, false, "VeryLow", 3},
        {RuntimePlatform::Android, 3605, false, true, "VeryLow", 4},
        {RuntimePlatform::Android, 6553, false, true, "VeryLow", 6},
        {RuntimePlatform::Android, 6758, false, true, "Medium", 7},
        {RuntimePlatform::Android, 14848, false, true, "High", 14},
        {RuntimePlatform::IPhone, 3072, false, true, "VeryLow", 3},
        {RuntimePlatform::IPhone, 12288, false, true, "VeryHigh", 12},
        {RuntimePlatform::Windows, 16384, false, true, "Medium", 16},
        // An iPad has the phones' minimum but needs 4 GB for cut-scenes, and a table of its own.
        {RuntimePlatform::IPhone, 3072, false, false, "VeryLow", 3, "iPad13,4"},
        {RuntimePlatform::IPhone, 12288, false, true, "High", 12, "iPad13,4"},
        {RuntimePlatform::IPhone, 4096, false, true, "Low", 4, "IPAD8,1"},
    };
    // One selector serves all rows, so it has to read the process settings at each call and must
    // not keep what it found for an earlier row.
    DefaultGraphicsQualitySelector selector;
    for (const Case& test : cases) {
        Service<ProcessSettings>().platform = test.platform;
        Service<ProcessSettings>().systemMemoryMegabytes = test.megabytes;
        Service<ProcessSettings>().deviceModel = test.model;
        EXPECT_EQ(selector.IsBelowMinimumSpecRequirement(), test.isBelowMinimum) << test.megabytes;
        EXPECT_EQ(selector.ShouldEnableCutscene(), test.allowsCutscene) << test.megabytes;
        EXPECT_EQ(selector.GetDefaultQualitySetting(), test.preset) << test.megabytes;
        EXPECT_EQ(selector.GetRoundedTotalRAM(), test.rounded) << test.megabytes;
    }

    // A platform without rows says so, lets the device in and plays the cut-scenes.
    Service<ProcessSettings>().platform = RuntimePlatform::Linux;
    ExpectError("Platform not supported for minimum spec requirement check. Platform: Linux");
    ExpectError("Platform not supported for cutscene check. Platform: Linux");
    EXPECT_FALSE(selector.IsBelowMinimumSpecRequirement());
    EXPECT_TRUE(selector.ShouldEnableCutscene());
    // This text is also a part of the two messages above, so it is registered only after the calls
    // that raise those, which keeps the three errors apart.
    ExpectError("Platform: Linux");
    EXPECT_EQ(selector.GetDefaultQualitySetting(), "Medium");
    Service<ProcessSettings>() = saved;
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(GraphicsSettingsTest, SceneObjectsFollowThePresetByMaskAndASubSettingByTemplate) {
    StartServices();
    // VeryLow is shown under each of these masks, even 0, and Custom only under 7. The lists are
    // what (mask & value) == value gives when the presets are numbered from VeryLow = 0 to Custom
    // = 5: mask 4 lets 0 and 4 through but not 5, and mask 3 lets 0 to 3 through. The mask is
    // therefore not one bit for each preset.
    const std::pair<int, std::vector<Quality>> masks[] = {
        {0, {Quality::VeryLow}},
        {3, {Quality::VeryLow, Quality::Low, Quality::Medium, Quality::High}},
        {4, {Quality::VeryLow, Quality::VeryHigh}},
        {7, {Quality::VeryLow, Quality::Low, Quality::Medium, Quality::High, Quality::VeryHigh, Quality::Custom}}};
    std::vector<Ref<SceneObject>> objects;
    for (const auto& [mask, shown] : masks)
        objects.push_back(Build(fmt::format("<object><GIGraphicQualityDependantObject availableGraphicQuality=\"{}\"/>"
                                            "</object>",
                                            mask)));
    for (const Quality preset :
         {Quality::VeryLow, Quality::Low, Quality::Medium, Quality::High, Quality::VeryHigh, Quality::Custom}) {
        Graphics().SelectMainGraphicQuality(preset);
        for (size_t index = 0; index < std::size(masks); ++index)
            EXPECT_EQ(objects[index]->IsActiveSelf(), Contains(masks[index].second, preset))
                << "mask " << masks[index].first << " at " << EnumName(preset);
    }

    // The template ties the level of one sub-setting to what happens to an object. Low in
    // Environment switches it off; a level without an entry falls to the default behavior, which
    // switches it on.
    Mount(R"(
      <GraphicSettingContextTemplate address="Context_LowOff" templateName="DisableSceneObjectOnLow"
                                     graphicSettingName="Environment" defaultSettingBehaviors="EnableSceneObject">
        <graphicsSettingContexts graphicQualityContext="Low" graphicQualityBehavior="DisableSceneObject"/>
      </GraphicSettingContextTemplate>)");
    Build(R"(<object><GraphicSettingContextManager contextTemplates="Context_LowOff"/></object>)");
    // Environment starts at Low, so index 0 meets the template's entry, while 1 and 3 fall to the
    // default. The level is set before the prop is built, so this covers what a new prop picks up,
    // not how it follows a change.
    for (const auto& [level, isShown] : {std::pair(0, false), std::pair(1, true), std::pair(3, true)}) {
        Graphics().SelectSubGraphicQuality("Environment", level);
        const Ref<SceneObject> prop =
            Build(R"(<object><GraphicSettingContextObject templateName="DisableSceneObjectOnLow"/>
                                               </object>)");
        Frame();
        EXPECT_EQ(prop->IsActiveSelf(), isShown) << level;
    }
}

// A prop placed once follows the scenery level as the player changes it, by hand or through a preset.
TEST_F(GraphicsSettingsTest, ATemplatedPropFollowsLaterChangesOfItsSubSetting) {
    StartServices();
    Mount(R"(
      <GraphicSettingContextTemplate address="Context_LowOff" templateName="DisableSceneObjectOnLow"
                                     graphicSettingName="Environment" defaultSettingBehaviors="EnableSceneObject">
        <graphicsSettingContexts graphicQualityContext="Low" graphicQualityBehavior="DisableSceneObject"/>
      </GraphicSettingContextTemplate>)");
    Build(R"(<object><GraphicSettingContextManager contextTemplates="Context_LowOff"/></object>)");
    const Ref<SceneObject> prop =
        Build(R"(<object><GraphicSettingContextObject templateName="DisableSceneObjectOnLow"/></object>)");
    Frame();
    // The prop has to be visible at the start, or the first step, which hides it, would pass
    // without having done anything.
    ASSERT_TRUE(prop->IsActiveSelf()) << "Medium scenery";
    struct Step {
        std::function<void()> change;
        bool isShown;
        const char* what;
    };
    // The steps build on each other, and each is wrapped in a function so that it runs inside the
    // loop and not while the table is filled. Shown and hidden alternate up to the VeryHigh
    // preset; the last step changes only Shader, which the template does not name, and must leave
    // the prop visible.
    const Step steps[] = {
        {[this] { Graphics().SelectSubGraphicQuality("Environment", 0); }, false, "scenery Low by hand"},
        {[this] { Graphics().SelectSubGraphicQuality("Environment", 2); }, true, "scenery High by hand"},
        {[this] { Graphics().SelectMainGraphicQuality(Quality::Low); }, false, "the Low preset"},
        {[this] { Graphics().SelectMainGraphicQuality(Quality::VeryHigh); }, true, "the VeryHigh preset"},
        {[this] { Graphics().SelectSubGraphicQuality("Shader", 0); }, true, "another sub-setting"}};
    for (const Step& step : steps) {
        // No frame runs between the change and the check, so the prop has to follow within the
        // call itself.
        step.change();
        EXPECT_EQ(prop->IsActiveSelf(), step.isShown) << step.what;
    }
}

// Of two templates of one name the first is kept; a prop that names no template stays as it was placed.
TEST_F(GraphicsSettingsTest, AContextManagerKeepsTheFirstOfTwoTemplatesOfOneName) {
    StartServices();
    // The second template has no entries and hides by default, so it would hide the prop at each
    // level. A prop that is visible at Medium can therefore only be following the first one.
    Mount(R"(
      <GraphicSettingContextTemplate address="Context_LowOff" templateName="DisableSceneObjectOnLow"
                                     graphicSettingName="Environment" defaultSettingBehaviors="EnableSceneObject">
        <graphicsSettingContexts graphicQualityContext="Low" graphicQualityBehavior="DisableSceneObject"/>
      </GraphicSettingContextTemplate>
      <GraphicSettingContextTemplate address="Context_AlwaysOff" templateName="DisableSceneObjectOnLow"
                                     graphicSettingName="Environment" defaultSettingBehaviors="DisableSceneObject"/>)");
    ExpectError("Duplicate template name detected: <DisableSceneObjectOnLow>");
    Build(R"(<object><GraphicSettingContextManager contextTemplates="Context_LowOff Context_AlwaysOff"/></object>)");
    const Ref<SceneObject> prop =
        Build(R"(<object><GraphicSettingContextObject templateName="DisableSceneObjectOnLow"/></object>)");
    ExpectError("has no template name");
    const Ref<SceneObject> unnamed = Build(R"(<object><GraphicSettingContextObject/></object>)");
    Frame();
    EXPECT_TRUE(prop->IsActiveSelf()) << "Medium scenery, by the first template";
    // Both templates hide the prop at Low, so this does not tell them apart; the check at Medium
    // does. It shows that the template that was kept still follows changes, while the unnamed prop
    // stays active through the same change.
    Graphics().SelectSubGraphicQuality("Environment", 0);
    EXPECT_FALSE(prop->IsActiveSelf()) << "Low scenery";
    EXPECT_TRUE(unnamed->IsActiveSelf());
}

/// The quality writers of every graphics setting.
struct QualityWriters : BaseGraphicsSettings {
    using BaseGraphicsSettings::SetAnisotropicFiltering;
    using BaseGraphicsSettings::SetGlobalTextureMipmapLimitBias;
    using BaseGraphicsSettings::SetShadowMaskMode;
};

// The engine's quality values that no sub-setting writes are each written under their own name.
TEST_F(GraphicsSettingsTest, TheWritersThatNoSubSettingUsesEachSetTheirOwnEngineValue) {
    // A reference is needed here: a copy would not show what the writers change in the service.
    engine::Quality& quality = Service<engine::Quality>();
    struct Writer {
        // A plain function pointer can hold these members only because they are static; the
        // using-declarations above make them reachable by name from outside the class.
        void (*write)(int);
        const char* key;
        int value;
    };
    // The three values differ, so a writer that put its value under another one's key would leave
    // its own key without the expected number.
    for (const Writer writer :
         {Writer{&QualityWriters::SetGlobalTextureMipmapLimitBias, "GlobalTextureMipmapLimitBias", 2},
          Writer{&QualityWriters::SetAnisotropicFiltering, "AnisotropicFiltering", 4},
          Writer{&QualityWriters::SetShadowMaskMode, "ShadowMaskMode", 1}}) {
        writer.write(writer.value);
        EXPECT_EQ(quality.storedValues[writer.key], float(writer.value)) << writer.key;
    }
}

} // namespace
} // namespace pellinor
