/*
 * Sends the signed-in player's profile changes to the backend and announces how they ended. An
 * update first compares its input with the stored player data or checks it against the game data,
 * then sends a request whose callback carries an UpdateKind. All update replies meet in one
 * handler, which stores the returned player data and then raises the event of that kind. Profile
 * fetches take their own path and pass the reply to listeners without storing it. Dispose clears
 * the manager pointers that the updates rely on, so no update may be started after it.
 */
#include "game/social/player_profile_manager.h"

#include "game/backend/errors/error_codes.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/backend/request_group.h"
#include "game/backend/requests/profile_requests.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_account.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

namespace {

constexpr Logger LOG("PlayerProfileManager| ");

// Name goes into the log line of a failed update, ErrorCode to the error shown to the player.
struct UpdateText {
    std::string_view Name;
    std::string_view ErrorCode;
};

// By update kind.
constexpr UpdateText UPDATE_TEXTS[] = {
    {"UpdatePlayerName", ErrorCodes::Player::UPDATE_NAME_EXCEPTION},
    {"UpdatePlayerAvatar", ErrorCodes::PlayerProfile::UPDATE_AVATAR_EXCEPTION},
    {"UpdatePlayerSignature", ErrorCodes::PlayerProfile::UPDATE_SIGNATURE_EXCEPTION},
    {"UpdatePlayerTitle", ErrorCodes::PlayerProfile::UPDATE_TITLE_EXCEPTION},
    {"UpdatePlayerProfileLayout", ErrorCodes::PlayerProfile::UPDATE_PROFILE_LAYOUT_EXCEPTION},
};
constexpr std::string_view GET_PROFILES_ERROR_CODE = ErrorCodes::PlayerProfile::GET_PROFILES_EXCEPTION;

} // namespace

PlayerProfileManager::PlayerProfileManager(GameDataManager& gameDataManager, UserDataManager& userDataManager,
                                           ErrorMessageController& errorMessageController)
    : gameDataManager(&gameDataManager), userDataManager(&userDataManager),
      errorMessageController(&errorMessageController) {
    // Registered last, when the manager pointers are already set, so whoever finds this object in
    // the context can use it.
    SharedContext::Add(this);
}

// Leaves the shared context first, then cancels requests, and only then clears the pointers.
void PlayerProfileManager::Dispose() {
    SharedContext::Remove(this);
    for (RequestGroup* group :
         {&updatePlayerNameBackendRequest, &updatePlayerAvatarBackendRequest, &updatePlayerProfileLayoutBackendRequest,
          &updatePlayerSignatureBackendRequest, &updatePlayerTitleBackendRequest, &getPlayerProfilesBackendRequest})
        group->Cancel();
    gameDataManager = nullptr;
    userDataManager = nullptr;
    errorMessageController = nullptr;
    // Makes both reply handlers return at once if a reply still gets through.
    isDisposed = true;
}

// The kind is captured by value, so it outlives this call and is still right when the reply
// arrives.
Callback<const EventResponseModel<PlayerModel>&> PlayerProfileManager::ReplyTo(UpdateKind kind) {
    return Bind(this,
                [this, kind](const EventResponseModel<PlayerModel>& response) { OnUpdateResponded(kind, response); });
}

// The name is compared only with the current one; its length and content are not checked here.
void PlayerProfileManager::UpdatePlayerName(const std::string& updatedPlayerName) {
    if (updatedPlayerName == userDataManager->GetUserName())
        return;
    updatePlayerNameBackendRequest.Send(MakeShared<UpdatePlayerNameBackendRequest>(
        userDataManager->GetUserID(), updatedPlayerName, ReplyTo(UpdateKind::Name)));
}

void PlayerProfileManager::UpdatePlayerAvatar(const std::string& avatarId) {
    // VerifyPlayerData guards the read of the profile. When it fails, the comparison is skipped
    // and the avatar can still be sent if the game data knows it.
    if (userDataManager->VerifyPlayerData() && avatarId == userDataManager->UserData().GetPlayerProfile().AvatarId())
        return;
    if (!gameDataManager->TryGetAvatarData(avatarId)) {
        LOG.Error("UpdatePlayerAvatar: can't start update player avatar cause {} doesn't exist", avatarId);
        return;
    }
    updatePlayerAvatarBackendRequest.Send(MakeShared<UpdatePlayerAvatarBackendRequest>(
        userDataManager->GetUserID(), avatarId, ReplyTo(UpdateKind::Avatar)));
}

void PlayerProfileManager::UpdatePlayerSignature(const std::string& signatureString) {
    if (signatureString == userDataManager->GetSignature())
        return;
    updatePlayerSignatureBackendRequest.Send(MakeShared<UpdatePlayerSignatureBackendRequest>(
        userDataManager->GetUserID(), signatureString, ReplyTo(UpdateKind::Signature)));
}

void PlayerProfileManager::UpdatePlayerTitle(const std::string& prefixTitleId, const std::string& suffixTitleId) {
    if (!userDataManager->VerifyPlayerData())
        return;
    const PlayerProfileData& profile = userDataManager->UserData().GetPlayerProfile();
    // A stored profile must hold an entry for both title types. The optional tells a missing
    // entry, which stops the update, from an entry with an empty id, which does not.
    const std::optional<std::string> prefix = profile.TryGetTitleByType(TitleType::Prefix);
    if (!prefix) {
        LOG.Error("UpdatePlayerTitle: can't start update player title prefix is missing");
        return;
    }
    const std::optional<std::string> suffix = profile.TryGetTitleByType(TitleType::Suffix);
    if (!suffix) {
        LOG.Error("UpdatePlayerTitle: can't start update player title suffix is missing");
        return;
    }
    if (*prefix == prefixTitleId && *suffix == suffixTitleId)
        return;
    // An empty id skips the lookup and is sent as it is, so a player can go without a prefix, a
    // suffix or both.
    if (!prefixTitleId.empty() && !gameDataManager->TryGetPrefixTitleData(prefixTitleId)) {
        LOG.Error("UpdatePlayerTitle: can't start update player title cause prefix title {} doesn't exist",
                  prefixTitleId);
        return;
    }
    if (!suffixTitleId.empty() && !gameDataManager->TryGetSuffixTitleData(suffixTitleId)) {
        LOG.Error("UpdatePlayerTitle: can't start update player title cause suffix title{} doesn't exist",
                  suffixTitleId);
        return;
    }
    // Both titles travel together even when one is unchanged: with A and B stored, asking for A
    // and C sends A and C.
    const Shared<PlayerTitleModel> title = MakeShared<PlayerTitleModel>();
    title->TitleByType[TitleType::Prefix] = prefixTitleId;
    title->TitleByType[TitleType::Suffix] = suffixTitleId;
    updatePlayerTitleBackendRequest.Send(
        MakeShared<UpdatePlayerTitleBackendRequest>(userDataManager->GetUserID(), title, ReplyTo(UpdateKind::Title)));
}

// Checks only the ids that the layout uses and stops at the first unknown one, logging which it
// was.
bool PlayerProfileManager::VerifyUpdatePlayerProfile(ProfileLayoutType layout,
                                                     const std::vector<std::string>& showcaseIds,
                                                     const std::string& backgroundId,
                                                     const std::string& memoryId) const {
    // Both outcomes return here, so a memory layout is accepted whatever its showcase and
    // background ids are.
    if (layout == ProfileLayoutType::Memory) {
        if (gameDataManager->TryGetMemoryData(memoryId))
            return true;
        LOG.Error("VerifyUpdatePlayerProfile: memoryId {} doesn't exist", memoryId);
        return false;
    }
    // An empty list passes this loop, leaving the background to decide.
    for (const std::string& showcaseId : showcaseIds)
        if (!gameDataManager->TryGetProfileShowcaseData(showcaseId)) {
            LOG.Error("VerifyUpdatePlayerProfile: showcaseId {} doesn't exist", showcaseId);
            return false;
        }
    if (!gameDataManager->TryGetBackgroundData(backgroundId)) {
        LOG.Error("VerifyUpdatePlayerProfile: backgroundId {} doesn't exist", backgroundId);
        return false;
    }
    return true;
}

void PlayerProfileManager::UpdatePlayerProfileLayout(ProfileLayoutType layout,
                                                     const std::vector<std::string>& showcaseIds,
                                                     const std::string& backgroundId, const std::string& memoryId,
                                                     bool isShowData) {
    if (!VerifyUpdatePlayerProfile(layout, showcaseIds, backgroundId, memoryId)) {
        LOG.Error("UpdatePlayerProfileLayout: can't start update player profile cause verification not pass");
        return;
    }
    // The values fill the model by position and include ids the layout does not use, such as
    // showcases under a memory layout, which were not verified.
    const Shared<PlayerProfileLayoutModel> model = MakeShared<PlayerProfileLayoutModel>(
        PlayerProfileLayoutModel{layout, showcaseIds, backgroundId, memoryId, isShowData});
    updatePlayerProfileLayoutBackendRequest.Send(MakeShared<UpdatePlayerProfileLayoutBackendRequest>(
        userDataManager->GetUserID(), model, ReplyTo(UpdateKind::Layout)));
}

// The code is sent as given, with no local check, and the player's own code is treated like any
// other.
void PlayerProfileManager::GetPlayerProfiles(const std::string& playerCode) {
    getPlayerProfilesBackendRequest.Send(MakeShared<GetPlayerProfilesBackendRequest>(
        playerCode, Bind(this, &PlayerProfileManager::OnGetPlayerProfilesResponded)));
}

void PlayerProfileManager::OnUpdateResponded(UpdateKind kind, const EventResponseModel<PlayerModel>& response) {
    // Must come before anything else, since Dispose has set the managers used below to null.
    if (isDisposed)
        return;
    // The enum value is the row number: Title is 3 and reads the fourth row. A new kind needs its
    // row at the same position, and a case in the switch below.
    const UpdateText& text = UPDATE_TEXTS[static_cast<int>(kind)];
    // A success without data counts as a failure and takes the path below.
    if (response.IsSuccess && response.Data) {
        // Stored before the event is raised, so listeners that read the user data see the new
        // values.
        userDataManager->UpdatePlayerData(*response.Data);
        switch (kind) {
        case UpdateKind::Name: EventPlayerNameUpdated(true); break;
        case UpdateKind::Avatar: EventPlayerAvatarUpdated(); break;
        case UpdateKind::Signature: EventPlayerSignatureUpdated(); break;
        case UpdateKind::Title: EventPlayerTitleUpdated(); break;
        case UpdateKind::Layout: EventPlayerProfileUpdated(); break;
        }
        return;
    }
    LOG.Error("{}: request has failed due to {}", text.Name, response.Error);
    // The error is shown only when the network call itself went through; a network failure is just
    // logged here.
    if (response.IsNetworkSuccess)
        errorMessageController->ShowError(text.ErrorCode);
    // Name is the one kind that announces failure, so a listener waiting on its result gets an
    // answer either way.
    if (kind == UpdateKind::Name)
        EventPlayerNameUpdated(false);
}

void PlayerProfileManager::OnGetPlayerProfilesResponded(
    const EventResponseModel<GetPlayerProfilesResponseModel>& response) {
    if (isDisposed)
        return;
    if (response.IsSuccess && response.Data) {
        // Listeners receive the shared reply itself, not a copy, so a change made by one is seen
        // by the others.
        EventGetPlayerProfilesResponded(true, response.Data);
        return;
    }
    LOG.Error("GetPlayerProfiles: request has failed due to {}", response.Error);
    if (response.IsNetworkSuccess)
        errorMessageController->ShowError(GET_PROFILES_ERROR_CODE);
    // Raised on failure too, so that a waiting screen can stop waiting; listeners must check the
    // flag before using the null reply.
    EventGetPlayerProfilesResponded(false, nullptr);
}

} // namespace pellinor
