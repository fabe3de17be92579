#pragma once

#include "game/data/player/user_data_model.h"

namespace pellinor {

struct GameUserModel;
class MockupPlayerCharacter;
class MockupPlayerSquad;

/// What the player's data hears of signing in. The sign-in manager derives from it.
struct UserSignInEvents {
    Event<Shared<GameUserModel>, bool> EventGameUserSignedIn;
    Event<Shared<GameUserModel>> EventGameUserUpdated;
    Event<Shared<PlayerModel>> EventPlayerSignedIn;
};

/// Owns the account record and the player's state: fills them at sign-in and clears them at a restart.
///
///     Require<UserDataManager>().UserData().GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency);
class UserDataManager : public Component {
public:
    Event<Shared<GameUserModel>> EventGameUserSignedIn;
    Event<Shared<GameUserModel>> EventGameUserUpdated;
    /// Raised once every part is filled.
    Event<Shared<PlayerModel>> EventUserSignedIn;
    /// Carries whether the account changes.
    Event<bool> EventUserCleared;

    void Describe(Fields& fields) override;
    void Init(UserSignInEvents* userSignInManager);
    void Dispose();
    bool IsInitialized() const { return isInitialized; }

    UserDataModel& UserData() const { return *userData; }
    Shared<GameUserModel> GameUser() const { return gameUser; }
    bool VerifyGameUser() const { return isInitialized && gameUser; }
    bool VerifyPlayerData() const { return isInitialized && userData && userData->HaveData(); }

    /// These are empty while no player is signed in.
    std::string GetUserID() const;
    std::string GetUserCode() const;
    std::string GetUserName() const;
    std::string GetSignature() const;
    std::string GetAvatarId() const;
    std::string GetArenaChannelId() const;
    int GetUserXP() const;

    void UpdateGameUserData(Shared<GameUserModel> model, const Callback<>& callback = {});
    void UpdatePlayerData(const PlayerModel& player, const Callback<>& callback = {});
    void ClearUserData(bool isAccountChanged);

    void SetIsForceUsingMockupPlayerXPEnable(bool isEnable) { isForceUsingMockPlayerXP = isEnable; }
    void SetUsingMockupPlayerXP(int xp);

private:
    void OnGameUserSignedIn(Shared<GameUserModel> model, bool);
    void OnGameUserUpdated(Shared<GameUserModel> model);
    void OnPlayerSignedIn(Shared<PlayerModel> player);
    void ForceUsingMockupData();

    bool isInitialized = false;
    Owned<UserDataModel> userData = MakeOwned<UserDataModel>();
    Shared<GameUserModel> gameUser;
    Subscriptions signInSubscriptions;

    bool isForceUsingMockupData = false;
    Shared<MockupPlayerCharacter> mockupPlayerCharacter;
    Shared<MockupPlayerSquad> mockupPlayerSquad;
    int mockupStamina = 0;
    bool isForceUsingMockPlayerXP = false;
    int mockPlayerXP = 0;
};

} // namespace pellinor
