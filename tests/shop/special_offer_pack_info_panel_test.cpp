/*
 * Checks how special-offer packs are shown: a single pack panel, the popup for one offer and the
 * paged popup for several. The fixture makes pack models with a chosen number of rewards, and each
 * test feeds them to a widget built from a template. Layout, loading and countdowns take time, so
 * the tests let frames or seconds pass, or wait for a condition, before they read the screen.
 */
#include "game/shop/widgets/ui_shop_special_offer_pack_info_panel.h"
#include "game/shop/widgets/ui_special_offer_single_popup.h"
#include "game/shop/widgets/ui_special_offers_popup.h"
#include "game/ui/widgets/game_toggle.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class SpecialOfferPackInfo : public UIKitTest {
protected:
    // A pack with rewards "Reward 0", "Reward 1" and so on, and the same rewards as tooltip lines.
    // The expiration tag is off, so a test about the countdown has to turn it on.
    static UISpecialOfferPackInfoModel Pack(int rewardCount) {
        UISpecialOfferPackInfoModel model{.PackProductId = "offer-lantern",
                                          .PackNameString = "Lantern Pack",
                                          .MaxLayoutHeight = 160,
                                          .IsDisableExpirationTag = true};
        // Both lists are optional and start out absent, so they must be created before anything is
        // added.
        model.RewardInfoNodeModels.emplace();
        model.TooltipInfoModel.LocalizedStringList.emplace();
        for (int index = 0; index < rewardCount; ++index) {
            model.RewardInfoNodeModels->push_back({.DisplayString = fmt::format("Reward {}", index)});
            model.TooltipInfoModel.LocalizedStringList->push_back(fmt::format(" • Reward {}", index));
        }
        // Set for every pack, but shown only if the rewards don't fit; a pack of two must not show
        // it.
        model.ReachedMaxLayoutHeightLastRewardInfoModel.DisplayString = "And more";
        model.PurchaseButtonModel = UIGenericSecondaryButtonModel::FromText("$4.99");
        return model;
    }
    // Counts only the lines in view, since the panel may hold nodes that are hidden. The "And
    // more" line is one of the nodes and is counted too.
    int ShownLines() const {
        return int(std::ranges::count_if(pack->RewardInfoNodes(), [](const Ref<UIGenericTextWithIconNode>& node) {
            return node->GetSceneObject()->IsActiveInHierarchy();
        }));
    }

    Ref<SceneObject> screen;
    Ref<UIShopSpecialOfferPackInfoPanel> pack;
};

// The lines are measured after a frame: those past the panel's height give way to "And more" and the info button, which
// opens the whole list to the button's left; a later pack that fits hides the button again.
TEST_F(SpecialOfferPackInfo, RewardsPastTheHeightEndInAndMoreWithTheFullListBesideTheInfoButton) {
    screen = Build(R"(<canvas><panel anchor="center" size="1400 760"><use id="pack" template="OfferPackLayout"/></panel>
        </canvas>)");
    pack = screen->FindById("pack")->GetComponent<UIShopSpecialOfferPackInfoPanel>();
    pack->Init();
    const UISpecialOfferPackInfoModel crowded = Pack(8);
    pack->Populate(&crowded);
    Frames(3);
    // Three lines take 132 before the gaps, while a fourth reward would bring them to 176, over
    // the 160 allowed.
    EXPECT_EQ(ShownLines(), 4) << "three lines of 44 and their gaps fit 160; the fourth says there is more";
    EXPECT_TRUE(IsVisible("pack/text=Reward 2"));
    EXPECT_TRUE(IsVisible("pack/text=And more"));
    EXPECT_FALSE(IsVisible("pack/text=Reward 3"));
    ASSERT_TRUE(IsVisible("pack/infoButton"));

    PressButton("pack/infoButton");
    Frames(2);
    const Ref<UIGenericTooltip> box =
        screen->FindById("packTooltip")->GetComponent<UIOperationTooltipPanel>()->CurrentDisplayTooltip();
    ASSERT_TRUE(box);
    // The name of the box tells which side of the button was chosen.
    EXPECT_EQ(box->GetSceneObject()->Name(), "leftCenter");
    // The tooltip lists all eight rewards, including the three already visible in the panel.
    EXPECT_EQ(box->LineCount(), 8);
    Frames(3);
    // A picture is saved only if the variable names a folder; the test's result doesn't depend on
    // it.
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot()->SavePng(std::filesystem::path(folder) / "special-offer-pack-tooltip.png");

    // Fills the same panel again, so the extra lines and the button of the crowded pack have to
    // disappear.
    const UISpecialOfferPackInfoModel small = Pack(2);
    pack->Populate(&small);
    Frames(3);
    EXPECT_EQ(ShownLines(), 2);
    EXPECT_TRUE(IsVisible("pack/text=Reward 1"));
    EXPECT_FALSE(IsVisible("pack/text=And more"));
    EXPECT_FALSE(IsVisible("pack/infoButton"));
    pack->Dispose();
}

// The countdown never reads below zero: a pack whose time ran out, before or while it is shown, says it ends in 0s.
TEST_F(SpecialOfferPackInfo, TheCountdownStopsAtZero) {
    screen = Build(R"(<canvas><panel anchor="center" size="1400 760"><use id="pack" template="OfferPackLayout"/></panel>
        </canvas>)");
    pack = screen->FindById("pack")->GetComponent<UIShopSpecialOfferPackInfoPanel>();
    pack->Init();
    // The first pack ran out five minutes and three seconds ago. The second has 1.5 seconds left
    // and runs out within the three seconds that pass below.
    for (const TimeSpan left : {-TimeSpan::FromSeconds(5 * 60 + 3), TimeSpan::FromSeconds(1.5)}) {
        UISpecialOfferPackInfoModel model = Pack(1);
        model.IsDisableExpirationTag = false;
        model.ExpirationTimeSpan = left;
        pack->Populate(&model);
        Seconds(3);
        EXPECT_EQ(TextOf("pack/expirationDateText"), "Ends in 0s") << left.TotalSeconds();
    }
    pack->Dispose();
}

// The single-offer popup makes one panel per layout and keeps them; letting the popup go clears every one of them, not
// only the pack shown last.
TEST_F(SpecialOfferPackInfo, TheSingleOfferPopupClearsEveryPanelItMade) {
    screen = Build(R"(<canvas><use id="popup" template="SingleSpecialOfferPopup"/></canvas>)");
    UISpecialOfferSinglePopup& popup = *screen->FindById("popup")->GetComponent<UISpecialOfferSinglePopup>();
    popup.Init();
    popup.Show();
    // Two different layouts, so the popup has to make a second panel instead of refilling the
    // first.
    for (const auto& [layout, name] :
         {std::pair{"OfferContentLayoutTypeA", "Lantern Pack"}, std::pair{"OfferContentLayoutTypeB", "Harbour Pack"}}) {
        UISpecialOfferPackInfoModel model = Pack(1);
        model.PackNameString = name;
        popup.Populate({.TemplateAssetName = layout, .PackInfo = model});
        // Waits until this pack's name is on screen, so the first panel is filled before the
        // second layout is asked for.
        WaitFor(std::string("text=") + name);
    }
    // Looks through hidden objects as well, or the first layout's panel would be missed. Empty
    // names are skipped, so a cleared panel no longer counts.
    const auto namesShown = [&] {
        std::vector<std::string> names;
        for (const Ref<Text>& text : screen->GetComponentsInChildren<Text>(true))
            if (text->GetSceneObject()->Id() == "nameText" && !text->GetText().empty())
                names.push_back(text->GetText());
        return names;
    };
    EXPECT_EQ(namesShown().size(), 2u) << "the first layout's panel is kept, hidden";
    popup.Depopulate();
    // An empty list means that the hidden panel was cleared along with the visible one.
    EXPECT_TRUE(namesShown().empty());
    popup.Dispose();
}

// The paged popup loads a layout named by several packs once and leaves out a pack whose layout cannot be loaded: the
// dots count only the pages shown, a starting page past them opens on the last, and only previous and next report a new
// focus, never a tap on a dot.
TEST_F(SpecialOfferPackInfo, TheOffersPopupShowsThePacksItCouldLoadAPageEach) {
    // The one missing layout is reported three times, twice while loading and once when the pages
    // are put together.
    ExpectError("Failed to load asset NoSuchLayout");
    ExpectError("LoadRoutine: Fail to load NoSuchLayout");
    ExpectError("ShowRoutine: No layout NoSuchLayout");
    screen = Build(R"(<canvas><use id="popup" template="SpecialOffersPopup"/></canvas>)");
    UISpecialOffersPopup& popup = *screen->FindById("popup")->GetComponent<UISpecialOffersPopup>();
    std::vector<std::string> focused;
    popup.EventFocusPackChanged.Add(Unguarded([&](const std::string& id, TimeSpan) { focused.push_back(id); }));
    popup.Init();
    // Far past the last page on purpose: with three pages left, the popup has to open on index 2.
    UISpecialOffersPopupModel model{.StartingIndex = 5};
    // The first and third packs share a layout, and the broken one stands between them, so both
    // the reuse and the gap are covered.
    for (const auto& [layout, id] : {std::pair{"OfferContentLayoutTypeA", "lantern"},
                                     {"NoSuchLayout", "broken"},
                                     {"OfferContentLayoutTypeA", "harbour"},
                                     {"OfferContentLayoutTypeB", "maple"}}) {
        UISpecialOfferPackInfoModel pack = Pack(1);
        pack.PackProductId = id;
        model.PackModels.push_back({.TemplateAssetName = layout, .PackInfo = pack});
    }
    popup.Populate(model);
    // Being shown is not enough, as pages may still be loading, so both conditions are awaited.
    WaitUntil([&] { return popup.IsShow() && !popup.IsLoading(); }, "the pages");
    std::vector<std::string> pages;
    for (const Ref<UIShopSpecialOfferPackInfoPanel>& pack : popup.InstantiatedPacks())
        pages.push_back(pack->ProductId());
    // The remaining packs keep their order and close the gap, so from here on an index counts
    // pages and not the packs in the model.
    EXPECT_EQ(pages, (std::vector<std::string>{"lantern", "harbour", "maple"}));
    // Sharing a layout must not mean sharing a panel, or the second pack would overwrite the
    // first.
    EXPECT_NE(popup.InstantiatedPacks()[0], popup.InstantiatedPacks()[1]) << "one panel a page, from one layout";
    const auto dots = [&] {
        std::vector<Ref<GameToggle>> shown;
        for (const Ref<GameToggle>& dot : screen->FindById("pageDots")->GetComponentsInChildren<GameToggle>())
            shown.push_back(dot);
        return shown;
    };
    ASSERT_EQ(dots().size(), 3u);
    EXPECT_EQ(popup.CurrentIndex(), 2);
    EXPECT_TRUE(dots()[2]->IsOn());
    // Opening the popup reports the starting page once, which is why "maple" is already in the
    // list before any button is pressed.
    EXPECT_EQ(focused, (std::vector<std::string>{"maple"}));
    // The last page has nowhere further to go, so only the way back is offered. On the first page
    // it is the other way round.
    EXPECT_FALSE(IsVisible("popup/nextButton"));
    EXPECT_TRUE(IsVisible("popup/previousButton"));

    PressButton("popup/previousButton");
    EXPECT_EQ(popup.CurrentIndex(), 1);
    EXPECT_EQ(focused.back(), "harbour");
    // Switches the dot on directly, which has to turn the page just as a tap would.
    dots()[0]->SetIsOn(true);
    Frames(2);
    EXPECT_EQ(popup.CurrentIndex(), 0);
    EXPECT_FALSE(IsVisible("popup/previousButton"));
    EXPECT_TRUE(IsVisible("popup/nextButton"));
    // Still just "maple" from the opening and "harbour" from the previous button.
    EXPECT_EQ(focused.size(), 2u) << "a dot moves the page without a focus";
    popup.Dispose();
}

} // namespace
} // namespace pellinor
