/*
 * Passes the sign-in events on to the rest of the game after storing what they carry: the account
 * record in gameUser and the player's record in the UserDataModel. The path at sign-in is
 * OnPlayerSignedIn, then the model's fill, then the optional mock data, then EventUserSignedIn, so
 * listeners of that event find the final state. Clearing empties the model but keeps it for the
 * next sign-in, while Dispose destroys it.
 */
#include "game/data/player/user_data_manager.h"

#include "game/data/player/mockup_player_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

REGISTER_COMPONENT(UserDataManager);

// The two mock assets are described as optional, so they may be unset; ForceUsingMockupData tests
// each pointer before using it.
void UserDataManager::Describe(Fields& fields) {
    fields("isForceUsingMockupData", isForceUsingMockupData);
    fields.Optional("mockupPlayerCharacter", mockupPlayerCharacter);
    fields.Optional("mockupPlayerSquad", mockupPlayerSquad);
    fields("mockupStamina", mockupStamina);
    fields("isForceUsingMockPlayerXP", isForceUsingMockPlayerXP);
    fields("mockPlayerXP", mockPlayerXP);
}

void UserDataManager::Init(UserSignInEvents* userSignInManager) {
    SharedContext::Add(this);
    isInitialized = true;
    // Clearing first keeps a second Init from handling each sign-in event twice. It also means
    // that Init with a null manager drops the earlier subscriptions.
    signInSubscriptions.Clear();
    if (!userSignInManager)
        return;
    signInSubscriptions.Add(userSignInManager->EventGameUserSignedIn, this, &UserDataManager::OnGameUserSignedIn);
    signInSubscriptions.Add(userSignInManager->EventGameUserUpdated, this, &UserDataManager::OnGameUserUpdated);
    signInSubscriptions.Add(userSignInManager->EventPlayerSignedIn, this, &UserDataManager::OnPlayerSignedIn);
}

// After this, userData is null. The getters below test for that, but UserData() dereferences the
// pointer and must not be called any more.
void UserDataManager::Dispose() {
    SharedContext::Remove(this);
    signInSubscriptions.Clear();
    if (userData)
        userData->Dispose();
    userData = nullptr;
}

std::string UserDataManager::GetUserID() const {
    // The model exists from construction, so this test matters only after Dispose. Before sign-in
    // the value comes from the model's own account part.
    return userData ? userData->GetPlayerData().ID() : "";
}

std::string UserDataManager::GetUserCode() const {
    return userData ? userData->GetPlayerData().Code() : "";
}

std::string UserDataManager::GetUserName() const {
    return userData ? userData->GetPlayerData().Name() : "";
}

std::string UserDataManager::GetSignature() const {
    return userData ? userData->GetPlayerProfile().Signature() : "";
}

std::string UserDataManager::GetAvatarId() const {
    return userData ? userData->GetPlayerProfile().AvatarId() : "";
}

std::string UserDataManager::GetArenaChannelId() const {
    return userData ? userData->GetPlayerArena().ChannelId() : "";
}

int UserDataManager::GetUserXP() const {
    // The mock value wins even when a player is signed in, and also after Dispose.
    if (isForceUsingMockPlayerXP)
        return mockPlayerXP;
    return userData ? userData->GetPlayerData().XP() : 0;
}

// The record is stored first, then the caller's callback runs, and only then are listeners told.
// Work done in the callback is thus finished before they react.
void UserDataManager::UpdateGameUserData(Shared<GameUserModel> model, const Callback<>& callback) {
    gameUser = model;
    callback();
    EventGameUserUpdated(model);
}

void UserDataManager::UpdatePlayerData(const PlayerModel& player, const Callback<>& callback) {
    userData->UpdatePlayerData(player, callback);
}

// The event comes last, so that its listeners find both the parts and the account record already
// cleared.
void UserDataManager::ClearUserData(bool isAccountChanged) {
    if (userData)
        userData->ClearPlayerData(isAccountChanged);
    gameUser = nullptr;
    EventUserCleared(isAccountChanged);
}

// Ignored while the mock switch is off, so SetIsForceUsingMockupPlayerXPEnable(true) must come
// first.
void UserDataManager::SetUsingMockupPlayerXP(int xp) {
    if (isForceUsingMockPlayerXP)
        mockPlayerXP = xp;
}

void UserDataManager::OnGameUserSignedIn(Shared<GameUserModel> model, bool) {
    gameUser = model;
    EventGameUserSignedIn(model);
}

// Replaces the record without raising EventGameUserUpdated, unlike UpdateGameUserData.
void UserDataManager::OnGameUserUpdated(Shared<GameUserModel> model) {
    gameUser = std::move(model);
}

void UserDataManager::OnPlayerSignedIn(Shared<PlayerModel> player) {
    // The mock data goes in through the callback, which the model runs once its parts are filled
    // and before it reports the master level. Set earlier, it would be overwritten by the fill. A
    // later UpdatePlayerData puts the player's own data back in the same way.
    userData->SetPlayerData(*player, Bind(this, [this] {
        if (isForceUsingMockupData)
            ForceUsingMockupData();
    }));
    EventUserSignedIn(player);
}

// The switch needs both assets; one left unset is reported, and the player's own data of that kind stays.
void UserDataManager::ForceUsingMockupData() {
    constexpr Logger LOG("{0}| {1}: ", "UserDataManager");
    if (mockupPlayerCharacter)
        userData->SetUpMockupPlayerCharacter(mockupPlayerCharacter->Data());
    else
        LOG.Error("mockupPlayerCharacter is missing");
    if (mockupPlayerSquad)
        userData->SetUpMockupPlayerSquad(mockupPlayerSquad->Data());
    else
        LOG.Error("mockupPlayerSquad is missing");
    // Needs no asset, so it applies even when both are missing, and a mockupStamina of 0 really
    // sets the stamina to 0.
    userData->SetupMockupStamina(mockupStamina);
}

} // namespace pellinor
