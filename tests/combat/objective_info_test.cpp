#include "game/combat/presentation/widgets/ui_objective_info.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class ObjectiveList : public UIKitTest {
protected:
    /// As many goals as asked, the first of them met.
    static UIObjectiveInfoModel Goals(int count) {
        UIObjectiveInfoModel model;
        for (int index = 0; index < count; ++index)
            model.ObjectiveModels.push_back(
                {.IsFailed = index > 0,
                 .IsShowIcon = true,
                 .ObjectiveModel = UIGenericActObjectiveModel{.LocalizationDesc = "Goal " + std::to_string(index + 1),
                                                              .IsCompleted = index == 0}});
        return model;
    }
};

// The list shows one line a goal and hides the rest; a line that a shorter list hid comes back for a longer one.
TEST_F(ObjectiveList, EachGoalHasItsLineAndALineHiddenBeforeComesBack) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="list" anchor="top" size="fill 56" layout="row">
        <UIObjectiveInfo container="list" objectivePairSlots="line1 line2 line3"/>
        <use id="line1" template="ResultObjectiveLine"/><use id="line2" template="ResultObjectiveLine"/>
        <use id="line3" template="ResultObjectiveLine"/></panel></canvas>)");
    UIObjectiveInfo& list = *screen->FindById("list")->GetComponent<UIObjectiveInfo>();
    list.SetObjectiveInfo(Goals(1));
    Frames(1);
    EXPECT_TRUE(IsVisible("line1/clearIcon"));
    EXPECT_FALSE(IsVisible("line1/unclearIcon"));
    EXPECT_FALSE(IsVisible("line2"));
    EXPECT_FALSE(IsVisible("line3"));

    list.SetObjectiveInfo(std::nullopt);
    Frames(1);
    EXPECT_EQ(TextOf("line1/normalText"), "Goal 1") << "no model leaves the lines as they are";

    list.SetObjectiveInfo(Goals(3));
    Frames(1);
    for (const char* line : {"line2", "line3"}) {
        EXPECT_TRUE(IsVisible(std::string(line) + "/unclearIcon")) << line;
        EXPECT_FALSE(IsVisible(std::string(line) + "/clearIcon")) << line;
    }
    EXPECT_EQ(TextOf("line3/normalText"), "Goal 3");

    // One line is filled on its own: without icons both marks hide, and no objective leaves it as it was.
    UIObjectivePairSlot& line = *screen->FindById("line1")->GetComponentInChildren<UIObjectivePairSlot>();
    line.SetObjectiveInfos(UIGenericActObjectiveModel{.LocalizationDesc = "Goal 9", .IsCompleted = false}, true, false);
    Frames(1);
    EXPECT_EQ(TextOf("line1/normalText"), "Goal 9");
    EXPECT_FALSE(line.IsClearIconShown());
    EXPECT_FALSE(line.IsUnclearIconShown());
    line.SetObjectiveInfos(UIGenericActObjectiveModel{.LocalizationDesc = "Goal 9", .IsCompleted = true}, false, true);
    EXPECT_TRUE(line.IsClearIconShown());
    EXPECT_FALSE(line.IsUnclearIconShown());
    line.SetObjectiveInfos(std::nullopt, true, true);
    Frames(1);
    EXPECT_EQ(TextOf("line1/normalText"), "Goal 9");
    EXPECT_TRUE(line.IsClearIconShown());
}

} // namespace
} // namespace pellinor
