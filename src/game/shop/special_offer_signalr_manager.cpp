/*
 * Keeps the player data up to date with the special offers pushed by the backend. Init creates the
 * listener without starting it; a sign-in starts it, and clearing the player data stops it. An
 * accepted push is written to the player data and then announced through the event.
 */
#include "game/shop/special_offer_signalr_manager.h"

#include "game/app/game_controller.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

SpecialOfferSignalRManager::SpecialOfferSignalRManager(GameController& gameController)
    : userDataManager(gameController.GetUserDataManager()),
      networkBackendManager(gameController.GetNetworkBackendManager()) {}

void SpecialOfferSignalRManager::Init() {
    SharedContext::Add(this);
    listener = MakeOwned<SignalRModelListener<SpecialOfferPopupPackageModel>>(
        SignalREventNames::SEND_SPECIAL_OFFER, Bind(this, &SpecialOfferSignalRManager::OnSpecialOfferReceived));
    // The user data outlives every sign-in, so these two subscriptions serve them all.
    subscriptions.Add(userDataManager->EventUserSignedIn, this, &SpecialOfferSignalRManager::OnUserSignedIn);
    subscriptions.Add(userDataManager->EventUserCleared, this, &SpecialOfferSignalRManager::OnUserCleared);
}

void SpecialOfferSignalRManager::Dispose() {
    SharedContext::Remove(this);
    subscriptions.Clear();
    if (IsListening())
        listener->StopListening();
    listener = nullptr;
}

// The check keeps a repeated sign-in from starting a listener that already runs.
void SpecialOfferSignalRManager::OnUserSignedIn(Shared<PlayerModel>) {
    if (listener && !listener->IsListening())
        listener->StartListening();
}

void SpecialOfferSignalRManager::OnUserCleared(bool) {
    if (IsListening())
        listener->StopListening();
}

void SpecialOfferSignalRManager::OnSpecialOfferReceived(Shared<SpecialOfferPopupPackageModel> push) {
    if (!push || !userDataManager->VerifyPlayerData())
        return;
    // Only a push that names the signed-in player may be written into this player's data.
    if (push->PlayerId != userDataManager->UserData().GetPlayerData().ID())
        return;
    // The data is written first, so handlers of the event already find the new offer in it.
    userDataManager->UserData().UpdatePlayerSpecialOffer(*push);
    EventSpecialOfferUpdated(*push);
}

} // namespace pellinor
