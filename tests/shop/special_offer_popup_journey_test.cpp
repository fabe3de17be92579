/*
 * Drives the special offer popup through a running lobby. The first two tests build a visualizer
 * of their own and call it directly, reading the result back through its state and the widgets'
 * texts. The last two leave that visualizer null and let the lobby open the popup by itself, so
 * they work through taps, the sandbox server and the popup manager's seen record. Fixed waits
 * after a widget appears give the popup time to settle before it is read or tapped.
 */
#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/special_offer_seen_data.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/shop/shop_manager.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

class SpecialOfferPopupJourney : public LobbyJourney {
protected:
    void EnterWithVisualizer() {
        EnterLobby();
        AwaitBackend();
        // Created after the lobby is up and the backend has answered, because the campaigns handed
        // to it are read from the shop data.
        visualizer = MakeOwned<SpecialOfferSinglePopupVisualizer>();
        visualizer->Init();
    }
    void TearDown() override {
        // The lobby-driven tests never create a visualizer, so null is normal here. It is disposed
        // before the base class tears the lobby down.
        if (visualizer)
            visualizer->Dispose();
        visualizer = nullptr;
        LobbyJourney::TearDown();
    }
    // Searches the categories in turn and returns the first campaign with this id, or null when
    // none has it. The callers pass the result on without a check, so an id must exist in the
    // sandbox's shop.
    Shared<PlayerShopCampaign> Campaign(const std::string& id) const {
        for (const auto& [category, campaigns] : Game().GetShopManager()->ShopData()->PlayerShopCampaignList)
            for (const Shared<PlayerShopCampaign>& campaign : campaigns)
                if (campaign->ShopCampaignId == id)
                    return campaign;
        return nullptr;
    }
    void ShowFreshmanKit() {
        visualizer->ShowPopup("offer-freshman-kit", Campaign("offer-freshman"), TimeSpan::FromHours(30));
    }

    Owned<SpecialOfferSinglePopupVisualizer> visualizer;
};

TEST_F(SpecialOfferPopupJourney, AnOfferShowsItsPackWithItsTimeLeftAndReportsTheChoice) {
    EnterWithVisualizer();
    std::vector<std::string> bought;
    int cancelled = 0;
    visualizer->EventPurchaseButtonClicked.Add(&listener,
                                               [&](const std::string& id, TimeSpan) { bought.push_back(id); });
    visualizer->EventCancelButtonClicked.Add(&listener, [&] { ++cancelled; });
    ShowFreshmanKit();
    // Asked before a frame has run, so showing counts from the call and not from the moment the
    // page is there.
    EXPECT_TRUE(visualizer->IsShowingPopup()) << "while it loads";
    WaitFor("SingleSpecialOfferPopup/nameText");
    Seconds(0.5);
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/nameText"), "Freshman Kit");
    // A search backwards from position 0 can match only at the very start, so 0 means that the
    // text begins with "Ends in". The rest depends on the time left and is not compared.
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/expirationDateText").rfind("Ends in", 0), 0u);
    EXPECT_FALSE(visualizer->CurrentPopup()->CurrentPack()->RewardInfoNodes().empty());
    Picture("special-offer-popup");

    Tap("SingleSpecialOfferPopup/purchaseButton");
    EXPECT_EQ(bought, std::vector<std::string>{"offer-freshman-kit"});
    // The purchase tap above only reported the choice: the popup is still there to be cancelled.
    Tap("SingleSpecialOfferPopup/cancelButton");
    EXPECT_EQ(cancelled, 1);

    // A second offer while the popup is up repopulates the one page.
    visualizer->ShowPopup("offer-maple-box", Campaign("offer-maple"), TimeSpan::FromHours(2));
    Seconds(0.5);
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/nameText"), "Maple Gift Box");
    EXPECT_EQ(FindAll("SingleSpecialOfferPopup").size(), 1u);
    Picture("special-offer-popup-maple");
}

// Showing an offer while the last one hides used to let the old hiding dispose of the new popup.
TEST_F(SpecialOfferPopupJourney, AnOfferShownWhileThePopupHidesStaysUp) {
    EnterWithVisualizer();
    ShowFreshmanKit();
    WaitFor("SingleSpecialOfferPopup/nameText");
    Seconds(0.5);
    visualizer->HidePopup();
    ASSERT_TRUE(visualizer->IsHiding());
    ShowFreshmanKit();
    EXPECT_FALSE(visualizer->IsHiding()) << "the hiding was finished first";
    // Long enough for a hiding left over from the first popup to run out, so that a late disposal
    // would show in the checks below.
    Seconds(2);
    EXPECT_TRUE(visualizer->IsShowingPopup());
    ASSERT_TRUE(visualizer->CurrentPopup());
    EXPECT_TRUE(IsVisible("SingleSpecialOfferPopup/nameText"));
    EXPECT_EQ(TextOf("SingleSpecialOfferPopup/nameText"), "Freshman Kit");

    visualizer->HidePopup();
    Seconds(2);
    EXPECT_FALSE(visualizer->HasPopup());
    EXPECT_FALSE(IsVisible("SingleSpecialOfferPopup"));
}

// The lobby shows each offer that the player has not seen, one at a time: the campaign's pack once ever, the featured
// pack once a day.
TEST_F(SpecialOfferPopupJourney, TheLobbyShowsEachUnseenOfferOnceAndTheNextAfterANo) {
    // Set before the lobby is entered, since this test needs the offers that open by themselves to
    // stay up until it taps them.
    isDismissingSpecialOffers = false;
    EnterLobby();
    AwaitBackend();
    Server().SendSpecialOffer("offer-freshman");
    AwaitBackend();
    WaitFor("SingleSpecialOfferPopup/nameText");
    Seconds(0.5);
    std::vector<std::string> shown{TextOf("SingleSpecialOfferPopup/nameText")};
    Tap("SingleSpecialOfferPopup/cancelButton");
    Seconds(0.5);
    // The second offer follows the first one's cancel. If it does not come, the list keeps one
    // name and the comparison below fails.
    if (IsVisible("SingleSpecialOfferPopup/nameText")) {
        shown.push_back(TextOf("SingleSpecialOfferPopup/nameText"));
        Tap("SingleSpecialOfferPopup/cancelButton");
    }
    Seconds(2);
    EXPECT_FALSE(IsVisible("SingleSpecialOfferPopup"));
    // Sorted because the test does not depend on which offer comes first: the featured pack needs
    // no push, while the campaign's pack arrives with one.
    std::ranges::sort(shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"Freshman Kit", "Maple Gift Box"}));

    // The two kinds of offer are recorded apart: the campaign's pack among the offers seen for
    // good, the featured pack among those of the day.
    const PlayerPrefsSpecialOfferSeenData seen = Game().GetSpecialOfferPopupManager()->GetPlayerPrefsSeenData();
    EXPECT_TRUE(Contains(seen.SeenOffers, "offer-freshman-kit"));
    EXPECT_TRUE(Contains(seen.SeenDailyOffers, "offer-maple-box"));

    // Back in the lobby on the same day, neither comes again.
    Press("rightSideMenuButton");
    Press("rightSideMenuButton");
    Seconds(1);
    EXPECT_FALSE(IsVisible("SingleSpecialOfferPopup"));
}

// Its purchase button sells the pack through the pack's own purchase popup.
TEST_F(SpecialOfferPopupJourney, AnOfferInTheLobbyCanBeBoughtFromItsPopup) {
    isDismissingSpecialOffers = false;
    EnterLobby();
    WaitFor("SingleSpecialOfferPopup/nameText");
    Seconds(0.6);
    // No campaign was pushed in this test, which leaves the featured pack as the offer to show.
    ASSERT_EQ(TextOf("SingleSpecialOfferPopup/nameText"), "Maple Gift Box") << "the day's featured pack";
    Tap("SingleSpecialOfferPopup/purchaseButton");
    WaitFor("PackPurchasePopup/confirmButton");
    Seconds(0.6);
    Picture("special-offer-purchase");
    Tap("PackPurchasePopup/confirmButton");
    AwaitBackend();
    // Polls the wallet that the server stores, as JSON text, so the test ends on a sale booked
    // there and not on a number drawn by the client.
    WaitUntil([this] { return Server().ReadPlayer("/Wallet/HardCurrency") == "3300"; }, "the purchase");
}

} // namespace
} // namespace pellinor
