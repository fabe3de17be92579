/*
 * Fills the banner list and the detail block from models and checks what they show. Both keep
 * their widgets and switch them on or off to match the latest model, so the tests count active
 * widgets and not existing ones. The list also turns a banner's click into its index, animates the
 * size of the highlighted banner and holds back clicks on banners whose content has just changed.
 */
#include "engine/scene/scene_object.h"
#include "game/recruitment/widgets/ui_recruitment_main_panel.h"
#include "game/ui/widgets/game_button.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

/// The banner list and the detail block on pages of their own.
class RecruitmentBannerWidgetsTest : public EngineTest {
protected:
    RecruitmentBannerWidgetsTest() {
        // The page's buttons have no sound service here.
        AllowError("soundPlayingManager is null");
        // The banner and node templates are mounted before the page that uses them. The banner's
        // 180 by 80 size is the resting size that the highlight grows from and returns to.
        Mount(R"(
          <panel address="Banner" size="180 80">
            <UIRecruitmentBanner eventTagBar="tag" nameText="name" highlightImage="glow" iconImage="icon"
                                 button="button" dimImage="dim"/>
            <button id="button" anchor="fill"/><panel id="tag"><text text="Event"/></panel><text id="name" key=""/>
            <panel id="glow"/>
            <image id="icon"/><panel id="dim"/>
          </panel>
          <panel address="Node" size="40 40">
            <UIRecruitmentDetailNode elementIcon="e" roleIcon="r" characterIcon="c" characterBGIcon="b"
                                     characterFrameIcon="f" nodeButton="button"/>
            <button id="button" anchor="fill"/><image id="e"/><image id="r"/><image id="c"/><image id="b"/>
            <image id="f"/>
          </panel>)");
        page = Build(R"(
          <canvas>
            <panel id="list"><UIRecruitmentBannerList contentParent="content" templateBanner="template"/>
              <panel id="content" layout="column"><use id="template" template="Banner"/></panel></panel>
            <panel id="block">
              <UIRecruitmentDetailBlock bannerNameText="bannerName" remainingTimeText="time" detailButton="details"
                                        detailButtonNoti="dot" detailNodes="n1 n2 n3"/>
              <text id="bannerName" key=""/><text id="time" key=""/><button id="details"/><panel id="dot"/>
              <use id="n1" template="Node"/><use id="n2" template="Node"/><use id="n3" template="Node"/>
            </panel>
          </canvas>)");
        list = page->FindById("list")->GetComponent<UIRecruitmentBannerList>();
        block = page->FindById("block")->GetComponent<UIRecruitmentDetailBlock>();
    }

    // The models are all alike, so filling the list again with them counts as no change for a
    // banner that already shows one.
    static UIRecruitmentBannerListModel Models(int count) {
        UIRecruitmentBannerListModel model;
        model.BannerModels.resize(size_t(count), {.NameLocalizedKey = "recruitment/main/campaigns"});
        return model;
    }
    // The list's banners include hidden spares, so only active ones are counted.
    int ShownBanners() const {
        return int(std::ranges::count_if(list->Banners(), [](const auto& banner) { return banner->IsActiveSelf(); }));
    }
    int ShownNodes() const {
        return int(std::ranges::count_if(block->DetailNodes(), [](const auto& node) { return node->IsActiveSelf(); }));
    }

    Ref<SceneObject> page;
    Ref<UIRecruitmentBannerList> list;
    Ref<UIRecruitmentDetailBlock> block;
};

TEST_F(RecruitmentBannerWidgetsTest, TheListKeepsItsBannersForAShorterListAndAnimatesTheHighlightToItsSize) {
    list->Populate(Models(4));
    EXPECT_EQ(ShownBanners(), 4);
    list->Populate(Models(2));
    EXPECT_EQ(Count(list->Banners()), 4) << "banners are kept for the next list";
    EXPECT_EQ(ShownBanners(), 2);

    int clicked = -1;
    list->EventBannerClicked.Add(&listener, [&](int index) { clicked = index; });
    list->ShowHighlightBanner(1);
    const Ref<UIRecruitmentBanner> selected = list->Banners()[1];
    EXPECT_TRUE(selected->IsSelected());
    // Long enough for the size animation to finish, so the exact end size can be compared.
    Seconds(0.4);
    // The highlight enlarges a banner by a fifth: 180 x 1.2 = 216 and 80 x 1.2 = 96.
    EXPECT_EQ(RectTransform::Of(selected.Get())->SizeDelta(), Vector2(216, 96));
    list->ShowHighlightBanner(0);
    EXPECT_FALSE(selected->IsSelected());
    Seconds(0.4);
    EXPECT_EQ(RectTransform::Of(selected.Get())->SizeDelta(), Vector2(180, 80));
    // This banner is no longer highlighted, yet its click must report its own place in the list,
    // 1, and not the highlighted index 0.
    selected->GetSceneObject()->FindById("button")->GetComponent<ButtonWithEvent>()->RaiseButtonClicked();
    EXPECT_EQ(clicked, 1);

    // The list keeps four banners, numbered 0 to 3, so 4 is the first index out of range. The call
    // logs an error and leaves the highlight where it was.
    ExpectError("Cannot ShowHighlightBanner() because the index 4 is out of range.");
    list->ShowHighlightBanner(4);
    EXPECT_EQ(list->HighlightIndex(), 0);
}

// A banner that the list hands another campaign, as after a press that fills it anew, ignores clicks a moment, so the
// second click of a double click does not open the campaign that came under it; a banner that shows what it showed
// takes them at once.
TEST_F(RecruitmentBannerWidgetsTest, ABannerHandedAnotherCampaignIgnoresClicksAMoment) {
    // Gives one entry per shown banner in list order. This relies on the shown banners coming
    // before the hidden spares.
    const auto canClick = [this] {
        std::vector<bool> can;
        for (int i = 0; i < ShownBanners(); ++i)
            can.push_back(
                list->Banners()[i]->GetSceneObject()->FindById("button")->GetComponent<GameButton>()->CanInteract());
        return can;
    };
    list->Populate(Models(2));
    // The first fill hands every banner new content too, so its hold on clicks has to run out
    // before the real check begins.
    Seconds(1);
    EXPECT_EQ(canClick(), std::vector<bool>({true, true}));
    UIRecruitmentBannerListModel other = Models(3);
    // One changed flag is enough to make the second model differ from what its banner shows,
    // although the name stays the same.
    other.BannerModels[1].IsTagEventActive = true;
    list->Populate(other);
    EXPECT_EQ(canClick(), std::vector<bool>({true, false, false}))
        << "the second shows another campaign, the third is new";
    // The hold is over within this time, for the changed banner and the new one alike.
    Seconds(0.6);
    EXPECT_EQ(canClick(), std::vector<bool>({true, true, true}));
}

TEST_F(RecruitmentBannerWidgetsTest, ADetailBlockShowsOneNodePerModelAndPopulatesAgainSafely) {
    UIRecruitmentDetailBlockModel model{.LocalizedDetailNameKey = "recruitment/main/campaigns"};
    // Two models for a block with three nodes, so one node must stay hidden.
    model.DetailNodes.resize(2);
    block->Populate(model);
    EXPECT_EQ(ShownNodes(), 2);
    // The block is filled again without being emptied first, and the node hidden before has to
    // come back.
    model.DetailNodes.resize(3);
    block->Populate(model);
    EXPECT_EQ(ShownNodes(), 3);
    model.DetailNodes.clear();
    block->Populate(model);
    EXPECT_EQ(ShownNodes(), 0) << "no featured cadet, no node";
    // Emptying a block that already shows no nodes must work as well.
    block->DePopulate();
    EXPECT_FALSE(block->IsPopulated());
}

} // namespace
} // namespace pellinor
