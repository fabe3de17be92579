/*
 * Checks a pair of header tabs built from the shared template: the selected look, the notification
 * mark, the click event and the colours taken from the style sheet. The fixture initialises both
 * tabs and gathers the ids they report in one list; the tests then populate, select, press and
 * dispose them.
 */
#include "engine/scene/asset.h"
#include "game/ui/widgets/ui_generic_header_tab_button.h"
#include "ui/ui_kit_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

class HeaderTabs : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas><panel layout="row" anchor="top" size="auto 88" gap="16">
                            <use id="ranking" template="HeaderTabButton"/><use id="rewards" template="HeaderTabButton"/>
                          </panel></canvas>)");
        for (const char* id : {"ranking", "rewards"}) {
            const Ref<UIGenericHeaderTabButton> tab = screen->FindById(id)->GetComponent<UIGenericHeaderTabButton>();
            tab->Init();
            tab->EventHeaderTabButtonClicked.Add(&listener,
                                                 [this](const std::string& tabId) { clicked.push_back(tabId); });
            tabs.push_back(tab);
        }
    }
    void TearDown() override {
        // Runs before the base class tears down. The first test has already disposed the second
        // tab, so Dispose has to bear a second call.
        for (const Ref<UIGenericHeaderTabButton>& tab : tabs)
            tab->Dispose();
        UIKitTest::TearDown();
    }
    // Index 0 is ranking and 1 is rewards, the order in which SetUp fills tabs.
    Color NameColor(int tab) const {
        return Find<Text>(tab == 0 ? "ranking/tabNameText" : "rewards/tabNameText")->GetColor();
    }

    Ref<SceneObject> screen;
    std::vector<Ref<UIGenericHeaderTabButton>> tabs;
    std::vector<std::string> clicked;
};

TEST_F(HeaderTabs, TheSelectedTabTakesItsColourAndRuleAndAClickNamesTheTab) {
    PressButton("ranking/gameButton");
    EXPECT_TRUE(clicked.empty()) << "a tab that shows nothing yet reports nothing";

    tabs[0]->Populate({.HeaderTabId = "ranking", .TabNameString = "Ranking", .IsSelected = true});
    tabs[1]->Populate({.HeaderTabId = "rewards", .TabNameString = "Rewards", .IsShowNotification = true});
    EXPECT_TRUE(IsVisible("ranking/selectedRule"));
    EXPECT_FALSE(IsVisible("rewards/selectedRule"));
    EXPECT_TRUE(IsVisible("rewards/notification"));
    EXPECT_NE(NameColor(0), NameColor(1));
    // A picture is taken when the variable names a folder; no check depends on it.
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "header-tabs.png");

    PressButton("rewards/gameButton");
    EXPECT_EQ(clicked, std::vector<std::string>{"rewards"});
    // The test tells each tab its state in turn: the old one is cleared by its own call, not by
    // selecting the other.
    tabs[0]->SetStatus(false);
    tabs[1]->SetStatus(true);
    EXPECT_TRUE(IsVisible("rewards/selectedRule"));
    EXPECT_FALSE(IsVisible("ranking/selectedRule"));

    tabs[1]->Dispose();
    PressButton("rewards/gameButton");
    EXPECT_EQ(clicked.size(), 1u) << "a disposed tab reports nothing";
    // Depopulate still works on a disposed tab and hides the mark that Populate had shown.
    tabs[1]->Depopulate();
    EXPECT_FALSE(IsVisible("rewards/notification"));
}

// A colour style that the sheet lacks is named in the log, and the tab keeps the colour it had.
TEST_F(HeaderTabs, AColourStyleTheSheetLacksIsLoggedByName) {
    const std::vector<AssetFile> files = AssetLibrary::Files("");
    // The iterator points into files, which therefore has to live until the sheet is mounted again
    // at the end.
    const auto sheet =
        std::ranges::find_if(files, [](const AssetFile& file) { return file.path.ends_with("text_styles.xml"); });
    ASSERT_NE(sheet, files.end());
    std::string lacking = sheet->read();
    const size_t line = lacking.find("<style name=\"ColorDeselectedHeaderTab\"");
    ASSERT_NE(line, std::string::npos);
    // Cuts from the start of the style to the end of its line, so the style has to stand on one
    // line of the sheet.
    lacking.erase(line, lacking.find('\n', line) - line);
    AssetLibrary::MountFile(sheet->path, lacking);

    ExpectError("UIGenericHeaderTabButton| SetupColors: can't get color ColorDeselectedHeaderTab");
    // Populated before the colour is noted, so there is a shown name whose colour can be kept.
    tabs[1]->Populate({.HeaderTabId = "rewards", .TabNameString = "Rewards"});
    const Color before = NameColor(1);
    tabs[1]->Init();
    tabs[1]->Depopulate();
    EXPECT_EQ(NameColor(1), before);
    // Puts the full sheet back for later tests. The checks after the altered sheet was mounted are
    // EXPECTs, which do not leave the test, so a failed one still reaches this line.
    AssetLibrary::MountFile(*sheet);
}

} // namespace
} // namespace pellinor
