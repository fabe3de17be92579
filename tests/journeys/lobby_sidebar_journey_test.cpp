#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/task_data.h"
#include "game/lobby/visualizers/main_menu_sidebar_visualizer.h"
#include "game/services/localization/localization_helper.h"
#include "game/shop/shop_manager.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "game/shop/widgets/ui_special_offers_popup.h"
#include "game/tasks/widgets/ui_special_event_sidebar_slide_show.h"
#include "journeys/lobby_journey.h"
#include "sandbox/sandbox.h"

namespace pellinor {
namespace {

/// The lobby's sidebar with the sample shop: the maple box is featured, and the freshman kit is a campaign's offer
/// that the server puts before the player.
class LobbySidebarJourney : public LobbyJourney {
protected:
    MainMenuSidebarVisualizer& Sidebar() const { return *MainMenu().GetSidebarVisualizer(); }
    Ref<UISpecialOffersPopup> OffersPopup() const { return Sidebar().CurrentPopup(); }
    void EnterLobbyWithAnOffer() {
        EnterLobby();
        Server().SendSpecialOffer("offer-freshman");
        AwaitBackend();
        // The new campaign's pack is offered at once, on its own; the player says no to it here.
        Press("SingleSpecialOfferPopup/cancelButton");
        WaitUntil([this] { return !MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup(); }, "the offer gone");
        WaitFor("offerGrid/popupPackage");
        Seconds(0.5);
    }
    /// The pack in `popup` lists its rewards and "and more" inside its contents, with its description under them, and
    /// stands its price beside them, at each shape.
    void ExpectThePackToHoldItsRewardLines(const std::string& popup, const std::string& picture) {
        const auto at = [&popup](std::string_view part) { return popup + "/" + std::string(part); };
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<Screen>().SetSize(width, height);
            Seconds(0.4);
            const std::string shape = fmt::format("{}x{}", width, height);
            SCOPED_TRACE(popup + " " + shape);
            EXPECT_TRUE(IsVisible(at("text=and more"))) << "the rewards run past the lines";
            EXPECT_TRUE(IsVisible(at("infoButton")));
            ExpectInside(at("rewardInfoContainer"), at("contentsPanel"));
            ExpectInside(at("descriptionText"), at("contentsPanel"));
            EXPECT_GE(RectOf(at("rewardInfoContainer")).y + 1, RectOf(at("descriptionText")).YMax())
                << "the description stands under the lines";
            ExpectInside(at("contentsPanel"), at("bannerContent"));
            ExpectInside(at("purchaseButton"), at("bannerContent"));
            EXPECT_LE(RectOf(at("purchaseButton")).XMax(), RectOf(at("contentsPanel")).x);
            EXPECT_THAT(OverlappingTexts(popup), testing::IsEmpty());
            Picture(picture + "-" + shape);
        }
        Service<Screen>().SetSize(1280, 720);
        Seconds(0.4);
    }
    /// Offers the freshman kit with seven rewards, more than any layout lists, in `configuration`'s layout, on its own
    /// and then in the popup of the running offers.
    void ExpectTheOfferToHoldItsRewardLines(UIConfigurationEnum configuration) {
        std::string items;
        for (const auto& [item, type] : {std::pair{"RegularGachaTicket", "Currency"},
                                         {"card_cadet_2", "Material"},
                                         {"SoftCurrency", "Currency"},
                                         {"card_cadet_1", "Material"},
                                         {"card_gear_1", "Material"},
                                         {"HardCurrency", "Currency"},
                                         {"card_cadet_3", "Material"}})
            items += fmt::format(R"({}{{"reward_id": "rw-offer-freshman-kit", "item_id": "{}", "type": "{}", )"
                                 R"("amount": 5}})",
                                 items.empty() ? "" : ", ", item, type);
        Server().PublishGameData(
            fmt::format(R"({{"rewards": {{"rw-offer-freshman-kit": {{"Items": [{}]}}}}}})", items));
        pages->SetUIConfiguration(configuration);
        EnterLobby();
        Server().SendSpecialOffer("offer-freshman");
        AwaitBackend();
        WaitFor("SingleSpecialOfferPopup/cancelButton");
        Seconds(0.6);
        const std::string name = fmt::format("lobby-offer-rewards-{}", EnumName(configuration));
        ExpectThePackToHoldItsRewardLines("SingleSpecialOfferPopup", name + "-single");
        Press("SingleSpecialOfferPopup/cancelButton");
        WaitUntil([this] { return !MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup(); }, "the offer gone");
        WaitFor("offerGrid/popupPackage");
        OpenOffersPopup();
        ExpectThePackToHoldItsRewardLines("SpecialOffersPopup", name + "-pages");
    }
    void OpenOffersPopup() {
        Press("offerGrid/popupPackage");
        WaitUntil([this] { return OffersPopup() && OffersPopup()->IsShow() && !OffersPopup()->IsLoading(); },
                  "the special offers");
        Seconds(0.5);
    }
};

TEST_F(LobbySidebarJourney, TheSidebarShowsTheFeaturedPackAndLastTheTileOfTheRunningOffers) {
    EnterLobby();
    WaitFor("offerGrid/OfferGridTile");
    EXPECT_EQ(TextOf("offerGrid/OfferGridTile/text"), "Maple Gift Box");
    EXPECT_FALSE(IsVisible("offerGrid/popupPackage")) << "no campaign has been offered to the player yet";

    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    Press("SingleSpecialOfferPopup/cancelButton");
    WaitFor("offerGrid/popupPackage");
    EXPECT_EQ(TextOf("popupPackage/text"), "Ends in 2d 0h");
    Seconds(61);
    EXPECT_EQ(TextOf("popupPackage/text"), "Ends in 1d 23h") << "the tile counts down";
    Picture("lobby-offers");
    Service<Screen>().SetSize(1440, 1080);
    Frames(2);
    Picture("lobby-offers-4x3");
}

// The campaign's pack offered on its own keeps its price beside the pack's contents, its rewards inside them and both
// inside the popup's frame at every shape, in English and in Thai.
TEST_F(LobbySidebarJourney, TheSingleOfferKeepsItsPriceAndContentsInsideItsFrameAtEveryShape) {
    EnterLobby();
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.6);
    for (const char* language : {"EN", "TH"}) {
        SwitchLanguage(language);
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<Screen>().SetSize(width, height);
            Seconds(0.4);
            const std::string shape = fmt::format("{}x{}-{}", width, height, language);
            SCOPED_TRACE(shape);
            ExpectInside("SingleSpecialOfferPopup/purchaseButton", "SingleSpecialOfferPopup/packHolder");
            EXPECT_LE(RectOf("SingleSpecialOfferPopup/purchaseButton").XMax(),
                      RectOf("SingleSpecialOfferPopup/contentsPanel").x);
            ExpectInside("SingleSpecialOfferPopup/rewardInfoContainer", "SingleSpecialOfferPopup/contentsPanel");
            ExpectInside("SingleSpecialOfferPopup/contentsPanel", "SingleSpecialOfferPopup/packHolder");
            ExpectInside("SingleSpecialOfferPopup/packHolder", "SingleSpecialOfferPopup/frame");
            Picture("lobby-single-offer-" + shape);
        }
    }
    SwitchLanguage("EN");
}

// A pack of more rewards than its panel lists keeps its reward lines, the "and more" line and its price inside the pack
// at every shape, on its own and among the running offers, with each layout's height for the lines: that of a window
// and that of a large screen.
TEST_F(LobbySidebarJourney, AnOfferHoldsTheRewardLinesThatAWindowsLayoutLists) {
    ExpectTheOfferToHoldItsRewardLines(UIConfigurationEnum::Mobile16By9);
}

TEST_F(LobbySidebarJourney, AnOfferHoldsTheRewardLinesThatALargeScreensLayoutLists) {
    ExpectTheOfferToHoldItsRewardLines(UIConfigurationEnum::Desktop16By9);
}

// The offers tile's time keeps to one line, as long as the Thai words for it are, and stays whole.
TEST_F(LobbySidebarJourney, TheOffersTileKeepsItsTimeOnOneLineInThai) {
    EnterLobbyWithAnOffer();
    SwitchLanguage("TH");
    Seconds(0.5);
    EXPECT_THAT(TextOf("popupPackage/text"), testing::HasSubstr("ชม."));
    EXPECT_NEAR(RectOf("popupPackage/text").height, RectOf("popupPackage/tileLabel").height, 2.0f)
        << "the time stands on one line, as the tile's label does";
    EXPECT_THAT(CutTexts(), testing::IsEmpty());
    Picture("lobby-offers-thai");
}

TEST_F(LobbySidebarJourney, TheOffersTileOpensTheRunningPacksAPageEach) {
    EnterLobbyWithAnOffer();
    OpenOffersPopup();
    ASSERT_EQ(OffersPopup()->InstantiatedPacks().size(), 1u);
    EXPECT_EQ(TextOf("SpecialOffersPopup/nameText"), "Freshman Kit");
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/previousButton"));
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/nextButton")) << "one page has no way on";
    EXPECT_FALSE(OffersPopup()->IsMoreOfferShown());
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/moreOffer"));
    EXPECT_TRUE(IsVisible("SpecialOffersPopup/text=Crowns ×30,000")) << "amounts are grouped as the header's are";
    EXPECT_THAT(BadgesOffScreen(*this), testing::IsEmpty());
    Picture("lobby-offers-popup");

    // Asked for again while it is open, the popup is filled in place: two campaigns, the one ending first first. The
    // pack in front is reported as the popup shows and after each turn by previous or next, not by a dot.
    std::vector<std::string> focused;
    OffersPopup()->EventFocusPackChanged.Add(&listener,
                                             [&](const std::string& id, TimeSpan) { focused.push_back(id); });
    Sidebar().ShowPopup({{"offer-maple", TimeSpan::FromHours(30)}, {"offer-freshman", TimeSpan::FromHours(3)}}, 0);
    WaitUntil([this] { return !OffersPopup()->IsLoading(); }, "the pages");
    Seconds(0.5);
    ASSERT_EQ(OffersPopup()->InstantiatedPacks().size(), 2u);
    EXPECT_EQ(OffersPopup()->InstantiatedPacks()[0]->ProductId(), "offer-freshman-kit");
    const std::string maple = OffersPopup()->InstantiatedPacks()[1]->ProductId();
    EXPECT_EQ(focused, std::vector<std::string>{"offer-freshman-kit"});
    EXPECT_TRUE(IsVisible("SpecialOffersPopup/nextButton"));
    // The corner names the pack of the next page with its time left, and a touch on it turns there.
    EXPECT_TRUE(OffersPopup()->IsMoreOfferShown());
    EXPECT_EQ(TextOf("SpecialOffersPopup/moreOffer/titleText"), "Maple Gift Box");
    EXPECT_EQ(TextOf("SpecialOffersPopup/moreOffer/tagText"), "Ends in 1d 6h");
    Picture("lobby-offers-popup-more");
    Press("SpecialOffersPopup/moreOffer");
    Seconds(0.5);
    EXPECT_EQ(OffersPopup()->CurrentIndex(), 1);
    EXPECT_FALSE(OffersPopup()->IsMoreOfferShown()) << "the last page has no more";
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/moreOffer"));
    Press("SpecialOffersPopup/previousButton");
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("SpecialOffersPopup/moreOffer")) << "back on the first page, the corner returns";
    Press("SpecialOffersPopup/nextButton");
    Seconds(0.5);
    EXPECT_EQ(OffersPopup()->CurrentIndex(), 1);
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/nextButton")) << "the last page has no way on";
    EXPECT_TRUE(IsVisible("SpecialOffersPopup/previousButton"));
    Picture("lobby-offers-popup-page2");
    EXPECT_EQ(focused, (std::vector<std::string>{"offer-freshman-kit", maple, "offer-freshman-kit", maple}));
    Press("pageDots/SpecialOffersPageDot[0]");
    Seconds(0.5);
    EXPECT_EQ(OffersPopup()->CurrentIndex(), 0);
    EXPECT_FALSE(IsVisible("SpecialOffersPopup/previousButton")) << "the first page has no way back";
    EXPECT_EQ(focused.size(), 4u) << "a dot turns the page without a report";

    Press("SpecialOffersPopup/closeButton");
    WaitUntilGone("SpecialOffersPopup");
    EXPECT_FALSE(Sidebar().IsShowingPopup());
}

// The list of a second pack of six rewards, opened from its page among the running offers, stands whole inside the
// pages, under the frame's title, at every shape: the scroll that turns the pages shows it all.
TEST_F(LobbySidebarJourney, APacksListOfRewardsStandsWholeOnItsPage) {
    std::string items;
    for (const auto& [item, type] : {std::pair{"LimitGachaTicket", "Currency"},
                                     {"shard_momiji", "CharacterShard"},
                                     {"RegularGachaTicket", "Currency"},
                                     {"card_cadet_2", "Material"},
                                     {"SoftCurrency", "Currency"},
                                     {"HardCurrency", "Currency"}})
        items += fmt::format(R"({}{{"reward_id": "rw-offer-maple-box", "item_id": "{}", "type": "{}", "amount": 5}})",
                             items.empty() ? "" : ", ", item, type);
    Server().PublishGameData(fmt::format(R"({{"rewards": {{"rw-offer-maple-box": {{"Items": [{}]}}}}}})", items));
    EnterLobbyWithAnOffer();
    OpenOffersPopup();
    Sidebar().ShowPopup({{"offer-freshman", TimeSpan::FromHours(3)}, {"offer-maple", TimeSpan::FromHours(30)}}, 1);
    WaitUntil([this] { return !OffersPopup()->IsLoading(); }, "the pages");
    Seconds(0.5);
    ASSERT_EQ(OffersPopup()->CurrentIndex(), 1);
    ASSERT_EQ(OffersPopup()->InstantiatedPacks()[1]->ProductId(), "offer-maple-box");
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.4);
        const std::string shape = fmt::format("{}x{}", width, height);
        SCOPED_TRACE(shape);
        Tap("SpecialOffersPopup/infoButton");
        Seconds(0.3);
        ASSERT_TRUE(IsVisible("SpecialOffersPopup/leftCenter")) << "the list opens at the info button's left";
        EXPECT_TRUE(IsVisible("leftCenter/text= • Starglass ×5"));
        ExpectInside("SpecialOffersPopup/leftCenter", "SpecialOffersPopup/packScroll");
        Picture("lobby-offers-popup-rewards-" + shape);
        Tap("SpecialOffersPopup/hideTooltipButton");
        Seconds(0.3);
    }
    Service<Screen>().SetSize(1280, 720);
}

// A pack is bought from its page in the popup; while the shop has no page of offers its purchase popup sells it, and a
// featured tile does the same.
TEST_F(LobbySidebarJourney, APackIsBoughtFromThePopupAndTheFeaturedTileSellsItsOwn) {
    EnterLobbyWithAnOffer();
    OpenOffersPopup();
    Tap("SpecialOffersPopup/purchaseButton");
    WaitFor("PackPurchasePopup/confirmButton");
    EXPECT_EQ(TextOf("PackPurchasePopup/packNameText"), "Freshman Kit");
    Tap("PackPurchasePopup/confirmButton");
    AwaitBackend();
    WaitUntil([this] { return Server().ReadPlayer("/Wallet/HardCurrency") == "4300"; }, "the kit bought for 500");
    WaitUntilGone("PackPurchasePopup");
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    // With its only pack bought the popup has nothing left to sell and goes.
    WaitUntilGone("SpecialOffersPopup");

    Press("offerGrid/OfferGridTile");
    WaitFor("PackPurchasePopup/confirmButton");
    EXPECT_EQ(TextOf("PackPurchasePopup/packNameText"), "Maple Gift Box");
}

// A pack bought from its page leaves the running offers at once: the popup behind the rewards is filled again with the
// packs still on sale, rather than go on selling the one bought out, and the last pack bought lets the popup go.
TEST_F(LobbySidebarJourney, APackBoughtFromItsPageLeavesThePopup) {
    EnterLobbyWithAnOffer();
    OpenOffersPopup();
    Sidebar().ShowPopup({{"offer-freshman", TimeSpan::FromHours(3)}, {"offer-maple", TimeSpan::FromHours(30)}}, 1);
    WaitUntil([this] { return !OffersPopup()->IsLoading(); }, "the pages");
    Seconds(0.5);
    ASSERT_EQ(OffersPopup()->InstantiatedPacks().size(), 2u);
    ASSERT_EQ(OffersPopup()->CurrentIndex(), 1);
    const auto buy = [this](const std::string& wallet) {
        const auto& pack = OffersPopup()->InstantiatedPacks()[size_t(OffersPopup()->CurrentIndex())];
        Tap("packHolder/" + pack->GetSceneObject()->Name() + "/purchaseButton");
        WaitFor("PackPurchasePopup/confirmButton");
        Tap("PackPurchasePopup/confirmButton");
        AwaitBackend();
        WaitUntil([&] { return Server().ReadPlayer("/Wallet/HardCurrency") == wallet; }, "the pack paid for");
        WaitUntilGone("PackPurchasePopup");
        Press("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
        Seconds(0.5);
    };
    buy("3300");
    ASSERT_TRUE(Sidebar().IsShowingPopup());
    ASSERT_EQ(OffersPopup()->InstantiatedPacks().size(), 1u) << "the maple box bought out is no longer offered";
    EXPECT_EQ(OffersPopup()->InstantiatedPacks()[0]->ProductId(), "offer-freshman-kit");
    EXPECT_EQ(OffersPopup()->CurrentIndex(), 0);
    EXPECT_EQ(TextOf("SpecialOffersPopup/nameText"), "Freshman Kit");
    Picture("lobby-offers-popup-after-purchase");
    buy("2800");
    WaitUntilGone("SpecialOffersPopup");
    EXPECT_FALSE(Sidebar().IsShowingPopup()) << "nothing is left to sell";
}

// A campaign the shop does not know is left out; a pack whose page is unknown leaves the popup without any pack.
TEST_F(LobbySidebarJourney, PacksOfUnknownCampaignsAndPagesAreLeftOut) {
    EnterLobby();
    WaitFor("offerGrid/OfferGridTile");
    ExpectError("CreatePackModels: Cannot find campaign data for id no-such-campaign");
    const std::vector<UISpecialOffersPopupPackModel> packs = Sidebar().CreatePackModels(
        {{"no-such-campaign", TimeSpan::FromHours(1)}, {"offer-maple", TimeSpan::FromHours(2)}});
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].PackInfo.PackProductId, "offer-maple-box");
    EXPECT_EQ(packs[0].TemplateAssetName, "OfferContentLayoutTypeB");

    Game().GetShopManager()->ShopData()->PlayerProductPriceList.GetOr("offer-maple-box")->AssetPageId = "NoSuchPage";
    ExpectError("CreatePackModels: Cannot find UIPageEnum for page id <NoSuchPage>");
    EXPECT_TRUE(
        Sidebar()
            .CreatePackModels({{"offer-freshman", TimeSpan::FromHours(1)}, {"offer-maple", TimeSpan::FromHours(2)}})
            .empty())
        << "the freshman kit's page is fine, but one unknown page empties the popup";
}

// A popup none of whose packs can be shown is not kept as shown: the tile opens it again once a pack can be.
TEST_F(LobbySidebarJourney, APopupWithoutAPackToShowIsLetGoAndTheTileOpensItLater) {
    EnterLobbyWithAnOffer();
    int shown = 0, failed = 0;
    Sidebar().EventShowPopupSuccessed.Add(Unguarded([&shown] { ++shown; }));
    Sidebar().EventShowPopupFailed.Add(Unguarded([&failed] { ++failed; }));
    const Shared<PlayerProductPrice> kit =
        Game().GetShopManager()->ShopData()->PlayerProductPriceList.GetOr("offer-freshman-kit");
    ASSERT_TRUE(kit);
    const std::string page = kit->AssetPageId;
    kit->AssetPageId = "NoSuchPage";
    ExpectError("CreatePackModels: Cannot find UIPageEnum for page id <NoSuchPage>");
    Press("offerGrid/popupPackage");
    Seconds(1);
    EXPECT_FALSE(Sidebar().IsShowingPopup());
    EXPECT_FALSE(Sidebar().HasPopup()) << "the empty popup's page is released";
    EXPECT_FALSE(IsVisible("SpecialOffersPopup"));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(failed, 1);

    kit->AssetPageId = page;
    OpenOffersPopup();
    EXPECT_EQ(OffersPopup()->InstantiatedPacks().size(), 1u);
    EXPECT_EQ(shown, 1);

    // Filled again while open with nothing left to show, it goes rather than go on offering the packs of before.
    kit->AssetPageId = "NoSuchPage";
    Sidebar().ShowPopup({{"offer-freshman", TimeSpan::FromHours(3)}}, 0);
    Seconds(1);
    EXPECT_FALSE(IsVisible("SpecialOffersPopup")) << "the kit no longer shown still stands on the screen";
    EXPECT_FALSE(Sidebar().IsShowingPopup());
    EXPECT_FALSE(Sidebar().HasPopup());
    Picture("lobby-offers-popup-emptied");
    kit->AssetPageId = page;
    OpenOffersPopup();
    EXPECT_EQ(OffersPopup()->InstantiatedPacks().size(), 1u);
}

// An event that lacks one of its dates has no banner and the others keep theirs; a ribbon counts in days and hours from
// a day up and in seconds under a minute.
TEST_F(LobbySidebarJourney, AnEventWithoutItsEndHasNoBannerAndARibbonCountsInTheUnitsOfItsTimeLeft) {
    EnterLobby();
    WaitFor("eventSlideShow");
    const Ref<UISpecialEventSidebarSlideShow> slides = Find<UISpecialEventSidebarSlideShow>("eventSlideShow");
    std::vector<Shared<SpecialEventData>> events;
    for (const std::string id : {"maple_festival_01", "beginner_tasks_01"})
        events.push_back(MakeShared<SpecialEventData>(*Game().GetGameDataManager()->GetSpecialEventData().GetOr(id)));
    events[0]->EndDate.reset();
    ExpectError("CreateEventBannerModels: Cannot create model due to missing StartDate or EndDate for event id "
                "maple_festival_01");
    Sidebar().PopulateEventBanner(events);
    Seconds(0.5);
    ASSERT_EQ(slides->BannerCount(), 1);
    EXPECT_EQ(slides->BannerIdAt(0), "beginner_tasks_01");

    for (const auto& [left, text] :
         {std::pair{TimeSpan::FromHours(29), "Ends in 1d 5h"}, std::pair{TimeSpan::FromSeconds(45), "Ends in 45s"}}) {
        Sidebar().SetEventBannerTagBar("beginner_tasks_01", left);
        EXPECT_EQ(TextOf("bannerContainer/LobbyEventBanner[0]/tagText"), text);
    }
}

TEST_F(LobbySidebarJourney, TheOffersReadInThai) {
    EnterLobbyWithAnOffer();
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Seconds(1);
    EXPECT_EQ(TextOf("popupPackage/tileLabel"), "ข้อเสนอ");
    Picture("lobby-offers-thai");
    OpenOffersPopup();
    EXPECT_EQ(TextOf("SpecialOffersPopup/toShopButton"), "ไปที่ร้านค้า");
    Picture("lobby-offers-popup-thai");
}

// A language change while an offer is open rewrites the pack's texts at once, those that the pack composes of its
// product's and rewards' texts as well, on its own and among the running offers, and back again.
TEST_F(LobbySidebarJourney, AnOpenOfferFollowsALanguageChange) {
    EnterLobby();
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.6);
    for (const std::string popup : {"SingleSpecialOfferPopup", "SpecialOffersPopup"}) {
        SCOPED_TRACE(popup);
        if (popup == "SpecialOffersPopup") {
            Press("SingleSpecialOfferPopup/cancelButton");
            WaitUntil([this] { return !MainMenu().GetOfferSinglePopupVisualizer()->IsShowingPopup(); },
                      "the offer gone");
            WaitFor("offerGrid/popupPackage");
            OpenOffersPopup();
        }
        const std::string name = popup + "/nameText", reward = popup + "/rewardInfoContainer/displayText";
        ASSERT_EQ(TextOf(name), "Freshman Kit");
        SwitchLanguage("TH");
        Seconds(0.5);
        EXPECT_EQ(TextOf(name), "ชุดน้องใหม่");
        EXPECT_EQ(TextOf(popup + "/summaryText"), "ตั๋ว การ์ด และเหรียญสำหรับนักเรียนที่เพิ่งเริ่มต้น");
        EXPECT_EQ(LatinWordsShown(popup), "") << "in Thai only names and codes are left";
        Picture("lobby-offer-thai-" + popup);
        const std::string thaiReward = TextOf(reward);
        SwitchLanguage("EN");
        Seconds(0.5);
        EXPECT_EQ(TextOf(name), "Freshman Kit");
        EXPECT_NE(TextOf(reward), thaiReward);
        EXPECT_EQ(TextOf(popup + "/limitText"), "Available: 1/1");
    }
}

} // namespace
} // namespace pellinor
