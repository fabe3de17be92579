/*
 * Populates one shop panel, laid out with three campaign groups, from lists of three, one, no and
 * two campaigns in turn. After each list it waits two frames, then compares the groups' active
 * flags with the list's length and, after three of the four, looks for a refresh text. The order
 * counts, since each step starts from the groups the step before left standing.
 */
#include "game/shop/widgets/ui_shop_arena_panel.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class ArenaPanel : public UIKitTest {
protected:
    // One name makes one campaign with a single product: "weekly" gives the product "weekly-card"
    // and the text "Refreshes weekly".
    static UIShopArenaPanelModel Campaigns(std::initializer_list<const char*> names) {
        UIShopArenaPanelModel model;
        for (const char* name : names)
            model.ProductCampaignModels.emplace_back(
                std::vector<UIShopProductNodeModel>{{.ProductID = std::string(name) + "-card"}},
                std::string("Refreshes ") + name);
        return model;
    }
};

// The column holds a group for each campaign the page can show; a shorter list takes every group past it out of
// view, since a group left standing would still sell the cards of a campaign that has ended.
TEST_F(ArenaPanel, EveryGroupPastAShorterListOfCampaignsLeavesTheColumn) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="arena" anchor="fill" layout="column">
        <UIShopArenaPanel productCampaignGroup="arenaGroup0 arenaGroup1 arenaGroup2"/>
        <panel layout="column" gap="20" height="auto">
          <use id="arenaGroup0" template="ShopArenaCampaignGroup" active="false"/>
          <use id="arenaGroup1" template="ShopArenaCampaignGroup" active="false"/>
          <use id="arenaGroup2" template="ShopArenaCampaignGroup" active="false"/>
        </panel></panel></canvas>)");
    UIShopArenaPanel& panel = *screen->FindById("arena")->GetComponent<UIShopArenaPanel>();
    panel.Init();
    // A hidden group still takes its place in the result, so the list stays three long and shows
    // which group is out of view.
    const auto shown = [&panel] {
        std::vector<bool> active;
        for (const Ref<UIShopArenaCampaignGroup>& group : panel.Groups())
            active.push_back(group->GetSceneObject()->IsActiveSelf());
        return active;
    };

    panel.Populate(Campaigns({"weekly", "daily", "season"}));
    Frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(IsVisible("arenaGroup2/text=Refreshes season"));

    panel.Populate(Campaigns({"weekly"}));
    Frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "the ended campaigns are not shown";
    EXPECT_FALSE(IsVisible("text=Refreshes season"));

    panel.Populate(Campaigns({}));
    Frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    // Growing again from nothing shows that a hidden group can return with the new list's text.
    panel.Populate(Campaigns({"weekly", "daily"}));
    Frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(IsVisible("arenaGroup1/text=Refreshes daily"));
    panel.Dispose();
}

} // namespace
} // namespace pellinor
