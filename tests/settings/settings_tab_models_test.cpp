/*
 * Checks how the settings popup turns stored values into what its tabs show: enum values and
 * language codes into dropdown indices, tabs into states, and a player's id and connection into a
 * redeem address. The model tests call the visualizers that the fixture sets up and read the
 * returned models. The tab and address checks call static functions, and the address one needs no
 * fixture at all.
 */
#include "game/app/game_controller.h"
#include "game/settings/states/settings_tab_states.h"
#include "game/settings/visualizers/settings_tab_visualizers.h"
#include "game/settings/visualizers/settings_visualizer.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class SettingsTabModels : public UIKitTest {
protected:
    // Models carry localization keys, so the tests resolve them to compare the words a player
    // reads.
    static std::vector<std::string> Texts(const UISettingsDropdownModel& model) {
        std::vector<std::string> texts;
        for (const std::string& key : model.DropdownKeys)
            texts.push_back(LocalizationHelper::GetLocalizedString(key));
        return texts;
    }
    // The popup's visualizer is initialised first because both tabs are handed a reference to it;
    // TearDown disposes the tabs before the popup for the same reason.
    void SetUp() override {
        UIKitTest::SetUp();
        popup->Init(nullptr);
        gameplay->Init(*popup);
        graphics->Init(*popup, Game().GetGraphicSettingManager().Get());
    }
    void TearDown() override {
        gameplay->Dispose();
        graphics->Dispose();
        popup->Dispose();
        UIKitTest::TearDown();
    }

    Owned<SettingsVisualizer> popup = MakeOwned<SettingsVisualizer>();
    Owned<SettingsGameplayVisualizer> gameplay = MakeOwned<SettingsGameplayVisualizer>();
    Owned<SettingsGraphicsVisualizer> graphics = MakeOwned<SettingsGraphicsVisualizer>();
};

TEST_F(SettingsTabModels, TheGameplayTabShowsOnceADayAsTheFullCutsceneWithItsBoxAndFindsTheSavedLanguage) {
    struct Row {
        CutscenePlayModeEnum mode;
        std::string language;
        bool isShaking, isOnceADay;
        int cutsceneIndex, languageIndex, shakingIndex;
    };
    // OnceADayCutscene has no entry of its own in the two-item dropdown, so it shows index 0, the
    // same as FullCutscene, and the box tells them apart. The second row ticks the box while the
    // mode is SkipCutscene, so the box follows its own flag and not the mode. JP isn't among the
    // two mapped languages and gives -1. Shaking is index 0 when on and 1 when off.
    const Row rows[] = {
        {CutscenePlayModeEnum::OnceADayCutscene, "EN", true, true, 0, 0, 0},
        {CutscenePlayModeEnum::SkipCutscene, "TH", false, true, 1, 1, 1},
        {CutscenePlayModeEnum::FullCutscene, "JP", true, false, 0, -1, 0},
    };
    for (const Row& row : rows) {
        const UISettingsPopupGameplayPanelModel model = gameplay->ConvertDataToUISettingsPopupGameplayPanelModel(
            row.mode, ExplorationControllerTypeEnum::ScreenTap, row.language, row.isShaking, row.isOnceADay);
        const std::string what = row.language;
        EXPECT_EQ(Texts(model.CutsceneOptionDropdownModel), (std::vector<std::string>{"Always", "Skip"}));
        EXPECT_EQ(model.CutsceneOptionDropdownModel.DropdownActiveIndex, row.cutsceneIndex) << what;
        EXPECT_EQ(model.OnceADayCheckboxModel.IsChecked, row.isOnceADay) << what;
        EXPECT_EQ(model.LanguageOptionDropdownModel.DropdownActiveIndex, row.languageIndex) << what;
        EXPECT_EQ(model.CameraShakingOptionDropdownModel.DropdownActiveIndex, row.shakingIndex) << what;
        EXPECT_EQ(model.ExplorationControlDropdownModel.DropdownActiveIndex, 1) << what;
        EXPECT_FALSE(model.LanguageOptionDropdownModel.HasTooltip);
    }
    EXPECT_EQ(gameplay->LanguageLocalizationKeyMapper().size(), 2u);
}

TEST_F(SettingsTabModels, TheGraphicsPresetListsCustomOnlyWhileItIsTheCurrentPreset) {
    SelectedGraphicsSettingsModel selected{
        .SelectedGraphicsSettings = GraphicQualityEnum::High,
        .SelectedFrameRateSetting = FrameRateSettingEnum::High,
        .SelectedRenderSettings = GraphicQualityEnum::High,
        .SelectedCharacterSettings = GraphicQualityEnum::High,
        .SelectedEnvironmentSettings = GraphicQualityEnum::High,
        .SelectedAntialiasingSettings = GraphicQualityEnum::AntialiasingTAA,
        .SelectedLightAndShadowSettings = GraphicQualityEnum::High,
        .SelectedSpecialEffectsSettings = GraphicQualityEnum::High,
        .SelectedShaderSettings = GraphicQualityEnum::High,
    };
    UISettingsPopupGraphicsPanelModel model = graphics->ConvertDataToUISettingsPopupGraphicsPanelModel(selected);
    EXPECT_EQ(model.GraphicSettingDropdownModel.DropdownKeys.size(), 5u);
    // High is the fourth of the five presets, hence 3. Custom is appended as the sixth and last,
    // hence 5 further down.
    EXPECT_EQ(model.GraphicSettingDropdownModel.DropdownActiveIndex, 3);
    EXPECT_TRUE(model.GraphicSettingDropdownModel.HasTooltip) << "only the preset has a tooltip";
    EXPECT_FALSE(model.FrameRateDropdownModel.HasTooltip);
    EXPECT_EQ(Texts(model.FrameRateDropdownModel), (std::vector<std::string>{"30 FPS", "60 FPS"}));
    EXPECT_EQ(model.FrameRateDropdownModel.DropdownActiveIndex, 1);

    // Only the preset changes and the other fields keep their values, so Custom is taken from the
    // stored preset and isn't worked out from the rest.
    selected.SelectedGraphicsSettings = GraphicQualityEnum::Custom;
    model = graphics->ConvertDataToUISettingsPopupGraphicsPanelModel(selected);
    EXPECT_EQ(model.GraphicSettingDropdownModel.DropdownKeys.size(), 6u);
    EXPECT_EQ(Texts(model.GraphicSettingDropdownModel).back(), "Custom");
    EXPECT_EQ(model.GraphicSettingDropdownModel.DropdownActiveIndex, 5);

    // The error has to be expected before the conversion that logs it. A rate with no entry falls
    // back to index 0, unlike an unmapped language, which gives -1.
    ExpectError("ConvertDataToUISettingsPopupGraphicsPanelModel: Unable to get index for 45.");
    selected.SelectedFrameRateSetting = static_cast<FrameRateSettingEnum>(45);
    EXPECT_EQ(
        graphics->ConvertDataToUISettingsPopupGraphicsPanelModel(selected).FrameRateDropdownModel.DropdownActiveIndex,
        0)
        << "a stored rate other than 30 or 60 shows the first option";
}

TEST_F(SettingsTabModels, EachTabOfThePopupNamesItsStateAndAnUnknownOneFallsBackToGameplay) {
    using Tab = UISettingsPopup::TabTypeEnum;
    const std::pair<Tab, SettingsStateTypeEnum> tabs[] = {{Tab::Gameplay, SettingsStateTypeEnum::Gameplay},
                                                          {Tab::Graphics, SettingsStateTypeEnum::Graphics},
                                                          {Tab::Audio, SettingsStateTypeEnum::Audio},
                                                          {Tab::Account, SettingsStateTypeEnum::Account},
                                                          {Tab::Others, SettingsStateTypeEnum::Others}};
    for (const auto& [tab, state] : tabs) {
        EXPECT_EQ(SettingsVisualizer::ToStateType(tab), state);
        // The state's number has to equal the tab's, so renumbering one enum alone breaks this.
        EXPECT_EQ(state->TypeIndex, static_cast<int>(tab));
    }
    ExpectError("SettingsVisualizer| OnTabButtonClicked: Invalid tab 7");
    EXPECT_EQ(SettingsVisualizer::ToStateType(static_cast<Tab>(7)), SettingsStateTypeEnum::Gameplay);
}

// The hub's connection id is base64 and may hold "+", "/" and "="; unescaped, the page read a "+" as a blank and a
// "&" as the start of another parameter.
TEST(SettingsRedeemCode, ThePlayersCodeAndConnectionReachThePageAsTheyAre) {
    const std::string base = "https://pellinor.example/redeem";
    struct Case {
        std::string uid, connectionId, url;
    };
    // The first id holds only characters that a URL keeps as they are, including - _ . and ~. The
    // third row has special characters in both values: 1&admin=1 stays a single UID as
    // 1%26admin%3D1, a blank becomes %20, and # becomes %23, as it would otherwise begin the
    // fragment. With an empty id the parameter is still written, with nothing after its equals
    // sign.
    const Case cases[] = {
        {"142364878", "connection-1-a_b.c~d", base + "?UID=142364878&ConnectionId=connection-1-a_b.c~d"},
        {"142364878", "Ab+c/d==", base + "?UID=142364878&ConnectionId=Ab%2Bc%2Fd%3D%3D"},
        {"1&admin=1", "x y#z", base + "?UID=1%26admin%3D1&ConnectionId=x%20y%23z"},
        {"142364878", "", base + "?UID=142364878&ConnectionId="},
    };
    for (const Case& test : cases)
        EXPECT_EQ(SettingsOthersState::GetRedeemCodeUrl(base, test.uid, test.connectionId), test.url)
            << test.connectionId;
}

} // namespace
} // namespace pellinor
