// The special-offer popup of the lobby: the offers not yet seen, one at a time, the next after each "no".

#include "game/app/game_controller.h"
#include "game/backend/models/shop_models.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/data/special_offer_seen_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/time_manager.h"
#include "game/lobby/lobby_controller.h"
#include "game/lobby/states/main_menu_state.h"

#include "game/shop/shop_manager.h"
#include "game/shop/shop_purchase_handler.h"
#include "game/shop/special_offer_popup_manager.h"
#include "game/shop/special_offer_single_popup_visualizer.h"
#include "game/social/states/inbox_state.h"
#include "game/tutorial/state/tutorial_state_controller.h"

namespace pellinor {

// Feeds the player special offers one after another in a lobby popup. An update of the offer
// manager leads to UpdateSpecialOfferSinglePopup, which checks that the lobby is free, merges the
// unseen offers into a cached queue and opens the first if no popup is up. Showing an offer takes
// it off the queue, so a refusal moves on to the next one. A purchase goes to the shop's page or
// to a purchase handler made on first use. CleanupSpecialOfferPopup ends it all by disposing the
// visualizer and the handler and dropping both caches.
void MainMenuState::SubscribeToSpecialOfferPopup() {
    if (offerSinglePopupVisualizer) {
        managerSubscriptions.Add(offerSinglePopupVisualizer->EventCancelButtonClicked, this,
                                 &MainMenuState::OnSpecialOfferPopupCancelled);
        managerSubscriptions.Add(offerSinglePopupVisualizer->EventPurchaseButtonClicked, this,
                                 &MainMenuState::OnSpecialOfferPurchaseButtonClicked);
    }
    if (const Ref<GameController> game = SharedContext::Get<GameController>();
        game && game->GetSpecialOfferPopupManager())
        managerSubscriptions.Add(game->GetSpecialOfferPopupManager()->EventSpecialOfferUpdated, this, [this] {
            // The sidebar and the popup draw on the same offer manager, so one event refreshes
            // both.
            UpdateSidebarPanel();
            UpdateSpecialOfferSinglePopup();
        });
    if (const Ref<GameController> game = SharedContext::Get<GameController>(); game && game->GetShopManager())
        managerSubscriptions.Add(game->GetShopManager()->EventPurchaseFinished, this,
                                 [this](bool isSuccess, PurchaseStatusEnum, const Shared<PurchaseSuccessInfo>&) {
                                     // A success may use up a campaign, so the sidebar's popup
                                     // rereads what can still be bought; a failed purchase skips
                                     // this.
                                     if (isSuccess)
                                         RefillSpecialOffersPopup();
                                 });
}

// The gates come before the scan, so a call made at a bad moment neither queues an offer nor marks
// one as seen, and a later call can start afresh.
void MainMenuState::UpdateSpecialOfferSinglePopup() {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    if (!game || !offerSinglePopupVisualizer || isRightSideMenuOpen || IsNavigating() || IsAwaitingEventLoginData() ||
        !GameConditionHelper::IsPassGameCondition(CONDITION_READY_TO_SHOW_SPECIAL_OFFER_SINGLE_POPUP_ID))
        return;
    // A missing tutorial controller is no obstacle; an existing one must report that a sequence
    // could start now.
    if (const Owned<TutorialStateController>& tutorial = game->GetTutorialStateController();
        tutorial && !tutorial->CanStartTutorialSequence())
        return;
    if (!game->GetShopManager() || !game->GetShopManager()->ShopData()) {
        // Not yet fetched: the next update tries again.
        DebugLogHelper::Log("UpdateSpecialOfferSinglePopup: Shop data is null, will do nothing");
        return;
    }
    Map<std::string, RemainingProductData> unseen = GetSpecialOfferSortedRemainingProductsByCampaigns();
    if (unseen.empty())
        return;
    // The queue outlives a single update: with A queued and A and B found, A gets its fresh data
    // and B is added.
    if (cachedUnseenSpecialOfferProducts) {
        for (const auto& [productId, offer] : unseen)
            (*cachedUnseenSpecialOfferProducts)[productId] = offer;
    } else {
        cachedUnseenSpecialOfferProducts = std::make_unique<Map<std::string, RemainingProductData>>(std::move(unseen));
    }
    // A popup already on screen is left alone; the newly queued offers wait for its cancel button.
    if (!offerSinglePopupVisualizer->IsShowingPopup())
        TryShowUnseenSpecialOfferSinglePopup();
}

// Campaign offers never seen, soonest-ending first, then featured offers not seen since the last daily reset.
Map<std::string, RemainingProductData> MainMenuState::GetSpecialOfferSortedRemainingProductsByCampaigns() {
    Map<std::string, RemainingProductData> unseen;
    const Ref<GameController> game = SharedContext::Get<GameController>();
    SpecialOfferPopupManager* offers = game ? game->GetSpecialOfferPopupManager().Get() : nullptr;
    if (!offers)
        return unseen;
    // Loaded once and kept until cleanup, since TryShowUnseenSpecialOfferSinglePopup marks offers
    // in this same object before saving it.
    if (!cachedPlayerSpecialOfferSeenData)
        cachedPlayerSpecialOfferSeenData =
            std::make_unique<PlayerPrefsSpecialOfferSeenData>(offers->GetPlayerPrefsSeenData());
    PlayerPrefsSpecialOfferSeenData& seen = *cachedPlayerSpecialOfferSeenData;
    if (const std::optional<Map<std::string, TimeSpan>> campaigns = offers->GetSortedPurchasableRemainingCampaigns())
        for (const auto& [productId, offer] : offers->GetSortedRemainingProductsByCampaigns(*campaigns))
            if (!Contains(seen.SeenOffers, productId))
                unseen[productId] = offer;
    // Outdated entries must leave the daily list before the featured loop reads it, or offers seen
    // before the reset would stay hidden. Without a config the list is used as it stands.
    if (const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr)
        seen.ForgetDailyOffersAfterReset(config->DailyResetTimeString);
    // A product already added from a campaign keeps that entry, so the campaign's remaining time
    // wins over the featured one.
    for (const auto& [productId, offer] : offers->GetSortedRemainingFeaturedProductsByCampaigns())
        if (!Contains(seen.SeenDailyOffers, productId) && !unseen.contains(productId))
            unseen[productId] = offer;
    return unseen;
}

// With A and B queued, the first call shows A and leaves B, the cancel after it shows B, and the
// next cancel finds the queue empty and hides the popup.
void MainMenuState::TryShowUnseenSpecialOfferSinglePopup() {
    // The inbox popup holds the offers back until it closes.
    if (!offerSinglePopupVisualizer || (inboxStateController && inboxStateController->IsOpen()))
        return;
    if (!cachedUnseenSpecialOfferProducts || cachedUnseenSpecialOfferProducts->empty()) {
        offerSinglePopupVisualizer->HidePopup();
        return;
    }
    // A copy, not a reference: the queue's entry is erased at the end, by the id held in this
    // copy.
    const RemainingProductData next = cachedUnseenSpecialOfferProducts->begin()->second;
    offerSinglePopupVisualizer->ShowPopup(next.ProductId, next.Campaign, next.RemainingTime);
    const Ref<GameController> game = SharedContext::Get<GameController>();
    // Marked on showing, not on an answer, so an offer the player leaves unanswered counts as seen
    // too.
    if (cachedPlayerSpecialOfferSeenData && game && game->GetSpecialOfferPopupManager()) {
        const Ref<TimeManager> time = SharedContext::Get<TimeManager>();
        cachedPlayerSpecialOfferSeenData->MarkSeen(next.ProductId,
                                                   time ? time->CurrentServerTime() : DateTime::UtcNow());
        game->GetSpecialOfferPopupManager()->SavePlayerPrefsSeenData(*cachedPlayerSpecialOfferSeenData);
    }
    cachedUnseenSpecialOfferProducts->erase(next.ProductId);
}

void MainMenuState::OnSpecialOfferPopupCancelled() {
    if (lobbyController)
        lobbyController->OnMenuClosed();
    TryShowUnseenSpecialOfferSinglePopup();
}

// The offer is bought on its shop page; while the shop has no such page, the pack's own purchase popup sells it here.
void MainMenuState::OnSpecialOfferPurchaseButtonClicked(const std::string& productId, TimeSpan) {
    if (navigationManager && navigationManager->HasRoute(SHOP_SPECIAL_OFFER_STATE)) {
        if (offerSinglePopupVisualizer)
            offerSinglePopupVisualizer->HidePopup();
        navigationManager->Navigate(SHOP_SPECIAL_OFFER_STATE);
        return;
    }
    PurchaseSpecialOffer(productId);
}

// Serves the offer popup, the sidebar tile and the sidebar's popup. The product and its campaign
// must both be found in the shop data; if either is missing, nothing opens.
void MainMenuState::PurchaseSpecialOffer(const std::string& productId) {
    const Ref<GameController> game = SharedContext::Get<GameController>();
    const ShopModel* shop = game && game->GetShopManager() ? game->GetShopManager()->ShopData().Get() : nullptr;
    const Shared<PlayerProductPrice> product = shop ? shop->PlayerProductPriceList.GetOr(productId) : nullptr;
    if (!product || product->CampaignIds.empty())
        return;
    Shared<PlayerShopCampaign> campaign;
    // Only the product's first campaign id counts: of the ids c1 and c2, c1 alone is searched for.
    // The first match in any category is kept, as the test of campaign stops later ones from
    // replacing it.
    for (const auto& [category, campaigns] : shop->PlayerShopCampaignList)
        for (const Shared<PlayerShopCampaign>& candidate : campaigns)
            if (!campaign && candidate && candidate->ShopCampaignId == product->CampaignIds.front())
                campaign = candidate;
    if (!campaign)
        return;
    // One handler serves later purchases too, so it is initialized once and given the new product
    // and campaign before each showing.
    if (!offerPurchaseHandler) {
        offerPurchaseHandler = MakeOwned<ShopPurchaseHandler>();
        offerPurchaseHandler->Initialize();
    }
    offerPurchaseHandler->SetPurchaseProductData(product, campaign);
    offerPurchaseHandler->ShowPackPurchasePopup();
}

// Each object is disposed while its pointer still holds it, and the null checks let the method run
// twice. Dropping the seen data makes the next scan load it from the offer manager again.
void MainMenuState::CleanupSpecialOfferPopup() {
    if (offerPurchaseHandler)
        offerPurchaseHandler->Dispose();
    offerPurchaseHandler = nullptr;
    if (offerSinglePopupVisualizer)
        offerSinglePopupVisualizer->Dispose();
    offerSinglePopupVisualizer = nullptr;
    cachedUnseenSpecialOfferProducts = nullptr;
    cachedPlayerSpecialOfferSeenData = nullptr;
}

} // namespace pellinor
