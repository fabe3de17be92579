#pragma once

#include "game/backend/models/player_model.h"
#include "game/backend/models/profile_models.h"
#include "game/backend/models/response_model.h"
#include "game/backend/request_group.h"
#include "game/backend/request_slot.h"

namespace pellinor {

class ErrorMessageController;
class GameDataManager;
class UserDataManager;

/// Changes the signed-in player's public profile on the backend (name, avatar, signature, title, layout) and fetches
/// any player's profile for display. Each update's reply refreshes the player data; each outcome is announced.
class PlayerProfileManager : public Object {
public:
    /// After every name request that was sent.
    Event<bool> EventPlayerNameUpdated;
    // These four only on success.
    Event<> EventPlayerAvatarUpdated;
    Event<> EventPlayerSignatureUpdated;
    Event<> EventPlayerTitleUpdated;
    Event<> EventPlayerProfileUpdated;
    /// After every fetch, whoever asked; the reply is empty on failure.
    Event<bool, Shared<GetPlayerProfilesResponseModel>> EventGetPlayerProfilesResponded;

    PlayerProfileManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                         ErrorMessageController& errorMessageController);
    void Dispose();

    // An update that would change nothing, or names what the game data lacks, sends nothing and raises nothing.
    void UpdatePlayerName(const std::string& updatedPlayerName);
    void UpdatePlayerAvatar(const std::string& avatarId);
    void UpdatePlayerSignature(const std::string& signatureString);
    void UpdatePlayerTitle(const std::string& prefixTitleId, const std::string& suffixTitleId);
    void UpdatePlayerProfileLayout(ProfileLayoutType layout, const std::vector<std::string>& showcaseIds,
                                   const std::string& backgroundId, const std::string& memoryId, bool isShowData);
    void GetPlayerProfiles(const std::string& playerCode);

private:
    enum class UpdateKind { Name, Avatar, Signature, Title, Layout };

    bool VerifyUpdatePlayerProfile(ProfileLayoutType layout, const std::vector<std::string>& showcaseIds,
                                   const std::string& backgroundId, const std::string& memoryId) const;
    Callback<const EventResponseModel<PlayerModel>&> ReplyTo(UpdateKind kind);
    void OnUpdateResponded(UpdateKind kind, const EventResponseModel<PlayerModel>& response);
    void OnGetPlayerProfilesResponded(const EventResponseModel<GetPlayerProfilesResponseModel>& response);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<ErrorMessageController> errorMessageController;
    // A second request of a kind is still sent; the latest is kept, to be cancelled on disposal.
    RequestGroup updatePlayerNameBackendRequest;
    RequestGroup updatePlayerAvatarBackendRequest;
    RequestGroup updatePlayerProfileLayoutBackendRequest;
    RequestGroup updatePlayerSignatureBackendRequest;
    RequestGroup updatePlayerTitleBackendRequest;
    RequestGroup getPlayerProfilesBackendRequest;
    bool isDisposed = false;
};

} // namespace pellinor
