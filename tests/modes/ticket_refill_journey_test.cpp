/*
 * Plays the purchase of drill and arena tickets by pressing the lobby's own buttons, from the
 * header bar's plus button through the purchase popup and the confirm popup to the reward popup.
 * The tests then compare the client's ticket count with the player stored on the server. The
 * wallet is set before the lobby is entered; an edit made later needs a refresh before the client
 * shows it. Other cases cover counts or refills that are used up, and a popup asked for without a
 * ticket kind.
 */
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/lobby/visualizers/main_menu_visualizer.h"
#include "game/modes/arena/arena_ticket_manager.h"
#include "game/modes/drill/drills_ticket_manager.h"
#include "game/ui/header/header_bar_handler.h"
#include "game/ui/header/header_bar_visualizer.h"
#include "game/ui/purchase/arena_ticket_currency_purchase_handler.h"
#include "game/ui/purchase/drills_ticket_currency_purchase_handler.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The lobby's header bar showing the mode tickets, as the drill and arena menus show it.
class TicketRefillJourney : public LobbyJourney {
protected:
    // The order of the list names the slots: the first currency becomes currency1 and the second
    // currency2, and the tests find their plus buttons and amounts by these names.
    void ShowHeaderBar(std::vector<std::string> currencies) {
        HeaderBarVisualizer& header = *Lobby().GetHeaderBarVisualizer();
        header.Populate("operations/title", true, true, true, std::move(currencies), false);
        header.EnableHeaderBar();
        for (const char* path : {"playerInfoPanel", "MainmenuCanvas/currencyPanel"})
            Find(path)->SetActive(false);
        WaitFor("headerBarPanel/currency1");
    }
    DrillsTicketCurrencyPurchaseHandler& Drills() const {
        return *Lobby().GetHeaderBarHandler()->DrillsTicketCurrencyPurchaseHandler();
    }
    // The client's half of the comparison; the server's half is read straight from its stored
    // player.
    int ClientTickets(DrillsTicketTypeEnum kind) const {
        return SharedContext::Get<DrillsTicketManager>()->GetCurrentDrillTicket(kind);
    }
};

TEST_F(TicketRefillJourney, ADrillTicketIsBoughtThroughTheConfirmPopupAndBothSidesCountIt) {
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby();
    ShowHeaderBar({"TacticalDrillsTicket", "GauntletDrillsTicket", "HardCurrency"});
    const int before = ClientTickets(DrillsTicketTypeEnum::TacticalDrillTicket);
    EXPECT_EQ(TextOf("headerBarPanel/currency1/amountText"), fmt::format("{}/6", before));

    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Buy Drill Tickets");
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("confirmButton")->IsInteractable())
        << "a full count of drill tickets can still be topped up";
    Picture("drills-ticket-purchase-popup");

    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup");
    Seconds(0.4);
    Picture("drills-ticket-confirm-popup");
    EXPECT_EQ(Server().RequestCount("/api/DrillsTicket/refill"), 0u) << "only the confirm popup sends";
    // Both popups have a button of this name, so the path starts with the popup's own name. This
    // second confirmation sends the refill.
    Press("ConfirmPopup/confirmButton");
    WaitFor("GenericRewardPopup");
    // Lets the pending request finish, so that the client and the server are compared after the
    // same purchase.
    AwaitBackend();
    EXPECT_EQ(ClientTickets(DrillsTicketTypeEnum::TacticalDrillTicket), before + 1);
    EXPECT_EQ(Server().ReadPlayer("/DrillsTickets/TacticalDrillsTicket/Current"), std::to_string(before + 1));
    // One ticket costs 30 here, which leaves 4770.
    EXPECT_EQ(Server().ReadPlayer("/Wallet/HardCurrency"), std::to_string(4800 - 30));
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");

    // The gauntlet's popup carries its own title.
    Press("headerBarPanel/currency2/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Buy Gauntlet Tickets");
}

TEST_F(TicketRefillJourney, APrimeArenaTicketIsSoldUpToItsMaximumAndAFullCountCannotBeTopped) {
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby();
    ShowHeaderBar({"PrimeArenaTicket", "HardCurrency"});
    ArenaTicketManager& tickets = *SharedContext::Get<ArenaTicketManager>();
    const int before = tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket);

    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Buy Arena Tickets");
    Picture("arena-ticket-purchase-popup");
    Press("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup");
    Seconds(0.4);
    Press("ConfirmPopup/confirmButton");
    WaitFor("GenericRewardPopup");
    AwaitBackend();
    EXPECT_EQ(tickets.GetCurrentArenaTicket(ArenaTicketTypeEnum::PrimeArenaTicket), before + 1);
    EXPECT_EQ(Server().ReadPlayer("/ArenaTickets/PrimeArenaTicket/Current"), std::to_string(before + 1));
    Press("GenericRewardPopup/closeButton");
    WaitUntilGone("GenericRewardPopup");
    // The old purchase popup has to be gone as well, or the next wait for that name would be met
    // by it at once.
    WaitUntilGone("DefaultPurchasePopup");

    // At the maximum only the sold-out popup opens, with the last step's price and nothing to press.
    Server().EditPlayer(R"({"ArenaTickets": {"PrimeArenaTicket": {"Current": 99}}})");
    // Without the refresh the client would still hold the count from the purchase, and the popup
    // would offer another ticket.
    RefreshPlayer();
    Press("headerBarPanel/currency1/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("confirmButton")->IsInteractable());
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("increaseButton")->IsInteractable());
    Picture("arena-ticket-sold-out-popup");
}

// With the day's refills spent, the gauntlet's popup shows the last step's price and the drills' own title, and
// nothing in it can be pressed.
TEST_F(TicketRefillJourney, TheGauntletsPopupWithTheDaysRefillsSpentShowsTheLastPriceAndCannotBeConfirmed) {
    // The wallet is well filled, so that the disabled buttons point to the spent refills and not
    // to a lack of currency.
    Server().EditStarter(R"({"wallet": {"HardCurrency": 4800}})");
    EnterLobby();
    // One ticket of three leaves room for more; it is the refill number that closes the sale, not
    // a full count.
    Server().EditPlayer(R"({"DrillsTickets": {"GauntletDrillsTicket": {"Current": 1, "RefillNumber": 3}}})");
    RefreshPlayer();
    ShowHeaderBar({"TacticalDrillsTicket", "GauntletDrillsTicket", "HardCurrency"});
    EXPECT_EQ(TextOf("headerBarPanel/currency2/amountText"), "1/3");

    Press("headerBarPanel/currency2/plusButton");
    WaitFor("DefaultPurchasePopup");
    Seconds(0.6);
    Picture("gauntlet-ticket-sold-out-popup");
    EXPECT_EQ(TextOf("DefaultPurchasePopup/popupHeaderText"), "Buy Drill Tickets");
    EXPECT_EQ(TextOf("currentCurrencyText"), "1/3");
    EXPECT_EQ(TextOf("itemAmountText"), "x1");
    for (const char* button : {"confirmButton", "increaseButton", "decreaseButton", "maxButton", "minButton"})
        EXPECT_FALSE(Find<UIGenericSecondaryButton>(button)->IsInteractable()) << button;
    Press("DefaultPurchasePopup/confirmButton");
    // Gives a confirm popup opened by mistake the time to show before its absence is checked.
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("ConfirmPopup"));
    EXPECT_EQ(Server().RequestCount("/api/DrillsTicket/refill"), 0u);
}

// A popup asked for before a kind is chosen opens nothing and says why.
TEST_F(TicketRefillJourney, ARefusedSetUpLogsItsWholeLineAndOpensNothing) {
    EnterLobby();
    ArenaTicketCurrencyPurchaseHandler& arena = *Lobby().GetHeaderBarHandler()->ArenaTicketCurrencyPurchaseHandler();
    AllowError("Unsupported arena ticket type");
    // The two spaces after "type" are no slip: the kind's name belongs between them, and a
    // default-built kind prints as nothing.
    for (const char* line : {
             "ArenaTicketCurrencyPurchaseHandler| SetArenaTicketTypeToRefill: Arena ticket data for ticket type  does "
             "not exist",
             "ArenaTicketCurrencyPurchaseHandler| ShowPurchasePopup: Arena ticket data could not be found",
             "DrillsTicketCurrencyPurchaseHandler| SetDrillsTicketTypeToRefill: Drills ticket data for ticket type  "
             "does not exist",
             "DrillsTicketCurrencyPurchaseHandler| ShowPurchasePopup: Drills ticket data could not be found",
         })
        ExpectError(line);
    // A default-built kind matches no ticket data, so each handler logs once when the kind is set
    // and once when its popup is asked for, four lines in all.
    arena.SetArenaTicketTypeToRefill(ArenaTicketTypeEnum());
    arena.ShowPurchasePopup();
    Drills().SetDrillsTicketTypeToRefill(DrillsTicketTypeEnum());
    Drills().ShowPurchasePopup();
    Seconds(1);
    EXPECT_FALSE(IsVisible("DefaultPurchasePopup"));
}

} // namespace
} // namespace pellinor
