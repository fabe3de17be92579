/*
 * Drives the settings widgets and the credits panel through built markup and simulated presses,
 * and records what they report. Handlers push their arguments into vectors or raise counters, so a
 * test can tell an event that wasn't raised from one raised twice. The widgets show the state they
 * are given and report the player's action, while the credits tests run against the clock and
 * derive the expected position and duration from the heights and speed in the markup.
 */
#include "engine/ui/layout_group.h"
#include "game/settings/visualizers/settings_tab_visualizers.h"
#include "game/settings/widgets/ui_credits_panel.h"
#include "game/settings/widgets/ui_settings_panels.h"
#include "game/ui/pages/base_ui_page.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class SettingsWidgets : public UIKitTest {
protected:
    // The handlers are added after Init, so nothing that Init does is recorded and the vectors are
    // empty when a test starts.
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas>
            <use id="cutscene" template="SettingsDropdownRow" key="settings/tab-games/cutscene-option/title"/>
            <use id="box" template="SettingsCheckbox" offset="0 -200"/>
          </canvas>)");
        dropdown = screen->FindById("cutscene")->GetComponent<UISettingsDropdown>();
        checkbox = screen->FindById("box")->GetComponent<UISettingCheckbox>();
        dropdown->Init();
        checkbox->Init(false);
        dropdown->EventDropdownValueChanged.Add(&listener, [this](int index) { chosen.push_back(index); });
        dropdown->EventTooltipButtonClicked.Add(&listener,
                                                [this](std::string key, Vector3) { tooltips.push_back(key); });
        checkbox->EventCheckboxToggled.Add(&listener, [this](bool isChecked) { toggled.push_back(isChecked); });
    }
    void TearDown() override {
        dropdown->Dispose();
        checkbox->Dispose();
        UIKitTest::TearDown();
    }

    Ref<SceneObject> screen;
    Ref<UISettingsDropdown> dropdown;
    Ref<UISettingCheckbox> checkbox;
    std::vector<int> chosen;
    std::vector<std::string> tooltips;
    std::vector<bool> toggled;
};

TEST_F(SettingsWidgets, ADropdownShowsItsModelSilentlyAndReportsOnlyTheChoice) {
    dropdown->Populate({.DropdownKeys = {"settings/tab-games/cutscene-option/full-cutscene",
                                         "settings/tab-games/cutscene-option/skip-cutscene"},
                        .DropdownActiveIndex = 1,
                        .HasTooltip = true,
                        .TooltipLocalizationKey = "some/tooltip"});
    // The second model moves the index from 1 to 0, which would catch a widget that reports
    // changes made by code. It also makes the later choice of Skip, index 1, a real change.
    dropdown->Populate({.DropdownKeys = {"settings/tab-games/cutscene-option/full-cutscene",
                                         "settings/tab-games/cutscene-option/skip-cutscene"},
                        .DropdownActiveIndex = 0,
                        .HasTooltip = true,
                        .TooltipLocalizationKey = "some/tooltip"});
    EXPECT_TRUE(chosen.empty()) << "populating raises nothing, even with another index";
    EXPECT_EQ(dropdown->Dropdown()->Value(), 0);
    PressButton("cutscene/dropdown");
    PressButton("text=Skip");
    EXPECT_EQ(chosen, std::vector<int>{1});

    PressButton("cutscene/tooltipButton");
    // The tooltip button still reports after Depopulate, but its key is gone, so the second entry
    // is an empty string.
    dropdown->Depopulate();
    PressButton("cutscene/tooltipButton");
    EXPECT_EQ(tooltips, (std::vector<std::string>{"some/tooltip", ""})) << "a depopulated dropdown reports no key";
    dropdown->Populate({.DropdownKeys = {"settings/tab-games/camera-shaking-option/on"},
                        .DropdownActiveIndex = 0,
                        .HasTooltip = false});
    EXPECT_FALSE(IsVisible("cutscene/tooltipButton"));
}

TEST_F(SettingsWidgets, ACheckboxTicksItselfThenTellsAndADepopulatedOneIgnoresTaps) {
    checkbox->Populate(
        {.IsChecked = false, .TextLocalizationKey = "settings/tab-games/cutscene-option/once-a-day-cutscene"});
    EXPECT_EQ(TextOf("box/text"), "Once a Day");
    // The box flips by itself, with no Populate in between, and reports the new state: true for
    // the first press, false for the second.
    PressButton("box/checkboxButton");
    EXPECT_TRUE(IsVisible("box/checkedMark"));
    PressButton("box/checkboxButton");
    EXPECT_FALSE(IsVisible("box/checkedMark"));
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));

    // A depopulated box doesn't report a press, so the count stays at 2. Init(true) then sets the
    // tick without a press.
    checkbox->Depopulate();
    PressButton("box/checkboxButton");
    EXPECT_EQ(toggled.size(), 2u);
    EXPECT_FALSE(checkbox->IsChecked());
    checkbox->Init(true);
    EXPECT_TRUE(IsVisible("box/checkedMark"));
}

TEST_F(SettingsWidgets, AGraphicsPanelDisabledByTheGameDataStaysDisabledThroughPopulates) {
    const Ref<UISettingsPopupGraphicsPanel> panel =
        Build(R"(<canvas><use id="graphics" template="SettingsGraphicsPanel"/></canvas>)")
            ->FindById("graphics")
            ->GetComponent<UISettingsPopupGraphicsPanel>();
    panel->Init();
    std::vector<std::string> keys;
    panel->EventTooltipButtonClicked.Add(&listener, [&keys](std::string key, Vector3) { keys.push_back(key); });
    int changes = 0;
    panel->EventShaderQualityDropdownValueChanged.Add(&listener, [&changes](int) { ++changes; });
    // One model fills all nine rows by position, so a further dropdown in the panel model would
    // need another entry below. Only the preset row then gets a tooltip.
    const UISettingsDropdownModel levels{
        .DropdownKeys = {"settings/tab-graphics/graphics-option/low", "settings/tab-graphics/graphics-option/high"},
        .DropdownActiveIndex = 1};
    UISettingsPopupGraphicsPanelModel model{levels, levels, levels, levels, levels, levels, levels, levels, levels};
    model.GraphicSettingDropdownModel.HasTooltip = true;
    model.GraphicSettingDropdownModel.TooltipLocalizationKey = "settings/tab-graphics/graphics-settings/tooltip";
    panel->Populate(model);
    EXPECT_EQ(changes, 0) << "populating raises nothing";
    PressButton("graphicSettingsDropdown/tooltipButton");
    EXPECT_EQ(keys, std::vector<std::string>{"settings/tab-graphics/graphics-settings/tooltip"});

    panel->ForceDisableSettings();
    // Populate runs again because refreshing the rows could make them interactable once more; the
    // lock has to outlast it. Three of the nine rows are sampled.
    panel->Populate(model);
    for (const char* row : {"graphicSettingsDropdown", "frameRateDropdown", "shaderQualityDropdown"})
        EXPECT_FALSE(Find<GameDropdown>(std::string(row) + "/dropdown")->Interactable()) << row;
    panel->Dispose();
}

TEST_F(SettingsWidgets, ThePopupSwitchesOnlyWhenToldAndATabTapOnlyReports) {
    Ref<UISettingsPopup> popup;
    // The page arrives through a callback that may come in a later frame and may hand over
    // nothing, hence the null check and the wait.
    Pages().LoadUIPage(UIPageEnum::SettingsPopup, Bind(&listener, [&popup](Ref<BaseUIPage> page) {
                           popup = page ? page->GetComponent<UISettingsPopup>() : nullptr;
                       }));
    WaitUntil([&popup] { return static_cast<bool>(popup); }, "the popup");
    popup->Init();
    popup->Show();
    Seconds(0.6);
    std::vector<UISettingsPopup::TabTypeEnum> tapped;
    popup->EventTabButtonClicked.Add(&listener, [&tapped](UISettingsPopup::TabTypeEnum tab) { tapped.push_back(tab); });
    // Switching by code raises no tab event: the list checked after the press below holds Others
    // alone, with no Account before it.
    popup->SwitchToTab(UISettingsPopup::TabTypeEnum::Account);
    Frame();
    EXPECT_TRUE(IsVisible("SettingPopup/accountPanel"));
    EXPECT_FALSE(IsVisible("SettingPopup/gameplayPanel"));
    EXPECT_TRUE(IsVisible("accountTabButton/selectedBackground"));
    EXPECT_FALSE(IsVisible("gameplayTabButton/selectedBackground"));

    PressButton("othersTabButton");
    EXPECT_EQ(tapped, std::vector<UISettingsPopup::TabTypeEnum>{UISettingsPopup::TabTypeEnum::Others});
    EXPECT_TRUE(IsVisible("SettingPopup/accountPanel")) << "the tab waits for its owner";

    popup->Dispose();
    PressButton("gameplayTabButton");
    EXPECT_EQ(tapped.size(), 1u) << "a disposed popup reports nothing";
}

/// A panel whose name list and closing block have the heights given, scrolling at 100 units a second.
class CreditsScroll : public UIKitTest {
protected:
    // The heights make simple sums: 900 for the names and 100 for the closing block give a path of
    // 1000, which takes 10 seconds at 100 a second. The linear curve lets a test predict the
    // position at any moment in between.
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas>
          <panel id="panel" anchor="fill" animator="CreditsPanel">
            <UICreditsPanel animator="panel" nameListGroup="names" endingGroup="closing" startingPos="0 0 0"
                            pointToUpdatePerSecond="100" curve="linear" skipButtonShowingTime="3"/>
            <panel id="frame" anchor="fill" alpha="1">
              <button id="showSkipButtonButton" look="plain" anchor="fill" canSpam="true"/>
              <panel id="movingRect" anchor="top" size="600 auto">
                <panel id="namelistSizeRef" anchor="top" size="fill auto" layout="column">
                  <panel id="names" size="fill 900"><CanvasGroup alpha="0"/></panel>
                </panel>
                <panel id="ending" anchor="top" size="fill auto">
                  <panel id="endingSizeRef" anchor="top" size="fill 100"><panel id="closing" anchor="fill"><CanvasGroup alpha="0"/></panel></panel>
                </panel>
              </panel>
              <button id="skipButton" look="secondary" text="Skip" anchor="top-right" active="false"/>
            </panel>
          </panel></canvas>)");
        panel = screen->FindById("panel")->GetComponent<UICreditsPanel>();
        panel->Init();
        panel->EventCreditsSequenceEnd.Add(&listener, [this] { ++ends; });
    }
    void TearDown() override {
        panel->Dispose();
        UIKitTest::TearDown();
    }
    float BlockY() const { return screen->FindById("movingRect")->GetComponent<RectTransform>()->AnchoredPosition().y; }

    Ref<SceneObject> screen;
    Ref<UICreditsPanel> panel;
    int ends = 0;
};

TEST_F(CreditsScroll, TheBlockRisesByBothHeightsAtItsSpeedThenHidesAndEndsOnce) {
    // The closing block is placed lower by the sum of both heights, 900 + 100.
    EXPECT_FLOAT_EQ(screen->FindById("ending")->GetTransform()->LocalPosition().y, -1000);
    EXPECT_FLOAT_EQ(panel->TotalTime(), 10);
    panel->StartCreditsSequence();
    // The scroll begins once the show animation is done, so its 10 seconds are counted from here.
    WaitUntil([this] { return panel->IsPlayShowAnimAnimDone; }, "the show animation");
    EXPECT_NEAR(BlockY(), 0, 1);
    Seconds(5);
    EXPECT_NEAR(BlockY(), 500, 20) << "linear: half the way in half the time";
    EXPECT_EQ(ends, 0);
    // 5 + 5.2 seconds lie just past the end at 10. The tolerance of 20 units used above is worth
    // 0.2 seconds of scrolling.
    Seconds(5.2);
    EXPECT_TRUE(panel->IsMovingAnimDone);
    EXPECT_FLOAT_EQ(BlockY(), 1000);
    WaitUntil([this] { return ends > 0; }, "the end");
    EXPECT_TRUE(panel->IsHideAnimDone);
    // The extra second gives a repeated end event time to show up.
    Seconds(1);
    EXPECT_EQ(ends, 1);

    // A new start has to clear the three flags and put the block back. With the finished move
    // carried over, the second play could end early, which the check after 5 seconds would show.
    panel->StartCreditsSequence();
    EXPECT_FALSE(panel->IsPlayShowAnimAnimDone || panel->IsMovingAnimDone || panel->IsHideAnimDone);
    EXPECT_NEAR(BlockY(), 0, 1) << "a new start begins at the start";
    WaitUntil([this] { return panel->IsPlayShowAnimAnimDone; }, "the second show animation");
    Seconds(5);
    EXPECT_FALSE(panel->IsMovingAnimDone) << "the second play scrolls the whole way again";
    EXPECT_NEAR(BlockY(), 500, 20);
    EXPECT_EQ(ends, 1);
}

// The skip button stays for 3 seconds. Two seconds after the second press it is still shown
// although 4 have passed since the first, so that press restarted the count; two more seconds make
// 4 since the second, and it is gone. The waits up to the skip come to 9 seconds, less than the 10
// the scroll needs, so the skip falls within it.
TEST_F(CreditsScroll, SkippingMidScrollEndsOnceWithoutTheHideAndTheRevealButtonCountsAgain) {
    panel->StartCreditsSequence();
    Seconds(3);
    PressButton("showSkipButtonButton");
    EXPECT_TRUE(panel->IsSkipButtonShown());
    Seconds(2);
    PressButton("showSkipButtonButton");
    Seconds(2);
    EXPECT_TRUE(panel->IsSkipButtonShown()) << "the second reveal starts the count again";
    Seconds(2);
    EXPECT_FALSE(panel->IsSkipButtonShown());
    panel->SkipCreditSequence();
    // Waits on after the skip, so that a second end event from the interrupted sequence would be
    // counted.
    Seconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(panel->IsHideAnimDone) << "skipping plays no hide";
}

TEST_F(CreditsScroll, ASpeedOfZeroIsLoggedAndTheScrollEndsInItsFirstFrame) {
    ExpectError("UICreditsPanel | pointToUpdatePerSecond should not be less or equal to zero");
    // The fixture's panel isn't used here. TearDown disposes it again, so Dispose has to bear a
    // second call.
    panel->Dispose();
    // The heights add up to 400, so only the speed is out of range. Dividing 400 by 0 would give a
    // scroll without end; the total time has to be 0 instead.
    const Ref<UICreditsPanel> still = Build(R"(<canvas><panel id="p" anchor="fill" animator="CreditsPanel">
        <UICreditsPanel animator="p" nameListGroup="n" endingGroup="e" startingPos="0 0 0" pointToUpdatePerSecond="0"/>
        <panel id="frame" anchor="fill" alpha="1"><button id="showSkipButtonButton" look="plain"/>
          <panel id="movingRect"><panel id="namelistSizeRef" size="100 300"><panel id="n"><CanvasGroup/></panel></panel>
            <panel id="ending"><panel id="endingSizeRef" size="100 100"><panel id="e"><CanvasGroup/></panel></panel>
            </panel></panel>
          <button id="skipButton" look="plain"/></panel></panel></canvas>)")
                                          ->FindById("p")
                                          ->GetComponent<UICreditsPanel>();
    still->Init();
    int stillEnds = 0;
    still->EventCreditsSequenceEnd.Add(&listener, [&stillEnds] { ++stillEnds; });
    still->StartCreditsSequence();
    WaitUntil([&] { return stillEnds == 1; }, "the end", 5);
    EXPECT_FLOAT_EQ(still->TotalTime(), 0);
    // TearDown disposes only the fixture's panel, so this one is disposed here.
    still->Dispose();
}

} // namespace
} // namespace pellinor
