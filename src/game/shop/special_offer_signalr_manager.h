#pragma once

#include "game/backend/hub/signalr_listener.h"
#include "game/backend/models/shop_models.h"

namespace pellinor {

class GameController;
class NetworkBackendManager;
class UserDataManager;
struct PlayerModel;

/// Writes the special offers that the backend pushes for the signed-in player into the player data. It listens only
/// between a sign-in and the clearing of the player data.
class SpecialOfferSignalRManager : public Object {
public:
    Event<const SpecialOfferPopupPackageModel&> EventSpecialOfferUpdated;

    explicit SpecialOfferSignalRManager(GameController& gameController);
    void Init();
    void Dispose();

    bool IsListening() const { return listener && listener->IsListening(); }

private:
    void OnUserSignedIn(Shared<PlayerModel> player);
    void OnUserCleared(bool isAccountChanged);
    void OnSpecialOfferReceived(Shared<SpecialOfferPopupPackageModel> push);

    Ref<UserDataManager> userDataManager;
    Ref<NetworkBackendManager> networkBackendManager;
    Owned<SignalRModelListener<SpecialOfferPopupPackageModel>> listener;
    Subscriptions subscriptions;
};

} // namespace pellinor
