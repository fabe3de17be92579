/*
 * Checks how a player's record is spread over the parts of the user data model, and what listeners
 * see while that happens. Most tests feed whole records or single lists to a bare model and note
 * the order of events in `seen`. The last one goes through the user data manager instead, from the
 * sign-in event to the mock-up assets that replace parts of the record. Clearing, the stamp on
 * mock-up stamina and the list of newly gained characters kept in the preferences are covered in
 * between.
 */
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/backend/models/player_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/foundation/time/time_manager.h"
#include "game_data_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

// Both records belong to the same player but differ in XP, currency, potions and stamina, so a
// test can tell which of them a value came from.
constexpr std::string_view FIRST = R"({"Id": "P1", "XP": 50, "Wallet": {"SoftCurrency": 100},
  "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 5}}, "Stamina": {"Current": 40}})";
constexpr std::string_view SECOND = R"({"Id": "P1", "XP": 60, "Wallet": {"SoftCurrency": 300},
  "InventoryItems": {"potion": {"ItemId": "potion", "Amount": 9}}, "Stamina": {"Current": 12}})";

class UserDataModelTest : public GameDataTest {
protected:
    UserDataModelTest() { Load(R"({"game_info": {"max_level": 10}})"); }

    // A fresh model for each test, so the first fill in a test is also the model's first.
    Owned<UserDataModel> model = MakeOwned<UserDataModel>();
    // What the listeners heard, in the order they heard it.
    std::vector<std::string> seen;
};

// A whole record refills the parts in their order, so a wallet listener still sees the old item stacks; the post step
// comes before the master level. Only signing in marks the model filled.
TEST_F(UserDataModelTest, AWholeRecordFillsThePartsInOrderAndOnlySigningInMarksTheModelFilled) {
    // Noting the potions at the moment the wallet event is raised shows whether the inventory was
    // filled before or after the wallet.
    model->GetPlayerWallet().EventPlayerWalletUpdated.Add(&listener, [this] {
        seen.push_back(fmt::format("wallet, potions {}", model->GetPlayerInventory().GetOwnedAmount("potion")));
    });
    model->PlayerMasterLevelUpdated.Add(&listener, [this](int) { seen.push_back("master level"); });

    // The first refill raises "wallet, potions 0", since no items are held yet, then the post
    // step, then the master level.
    model->UpdatePlayerData(FromJson<PlayerModel>(FIRST), Bind(&listener, [this] { seen.push_back("post step"); }));
    EXPECT_FALSE(model->HaveData()) << "a refill alone does not sign in";
    // The wallet event now sees the 5 potions of the first record, not the 9 of the second,
    // because the inventory is filled after it. No post step is passed here, so none is heard.
    model->SetPlayerData(FromJson<PlayerModel>(SECOND));
    EXPECT_TRUE(model->HaveData());
    EXPECT_THAT(seen, testing::ElementsAre("wallet, potions 0", "post step", "master level", "wallet, potions 5",
                                           "master level"));
    EXPECT_EQ(model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency), 300);
    EXPECT_EQ(model->GetPlayerStamina().LastUpdatedStamina(), 12);
}

// Clearing empties every part without a word, and keeps the parts' listeners for the next player.
TEST_F(UserDataModelTest, ClearingEmptiesThePartsSilentlyAndKeepsTheirListeners) {
    model->SetPlayerData(FromJson<PlayerModel>(FIRST));
    // Added after the first record went in, so that fill is not in `seen` and whatever turns up
    // there comes from clearing or from the next fill.
    model->GetPlayerWallet().EventPlayerWalletUpdated.Add(&listener, [this] { seen.push_back("wallet"); });
    model->ClearPlayerData(true);
    EXPECT_FALSE(model->HaveData());
    EXPECT_FALSE(model->GetPlayerWallet().Verify());
    EXPECT_EQ(model->GetPlayerWallet().GetPlayerCurrency(CurrencyId::SoftCurrency), 0);
    EXPECT_EQ(model->GetPlayerInventory().GetOwnedAmount("potion"), 0);
    EXPECT_EQ(model->GetPlayerData().XP(), 0);
    EXPECT_TRUE(seen.empty()) << "clearing raises nothing";

    // A single "wallet" shows that the listener is still attached and was not doubled by the
    // clearing.
    model->SetPlayerData(FromJson<PlayerModel>(SECOND));
    EXPECT_THAT(seen, testing::ElementsAre("wallet")) << "the listener was kept";
}

// Mock-up stamina counts from the server's clock, as the backend's own stamp does.
TEST_F(UserDataModelTest, MockUpStaminaIsStampedWithTheServersTime) {
    TimeManager time;
    time.Init();
    const DateTime serverTime(2031, 7, 9, 3, 0, 0);
    time.SetTimestamp(serverTime.Ticks());
    // The clock has to be set before this call, because the stamp is taken from it while the model
    // is made.
    model->SetupMockupStamina(25);
    const Shared<StaminaModel> stamina = model->GetPlayerStamina().GetStaminaModel();
    ASSERT_TRUE(stamina && stamina->LastUpdatedAt);
    EXPECT_EQ(*stamina->LastUpdatedAt, ServerNow());
    // A stamp from the machine's own clock would miss 2031-07-09 03:00 by far more than the second
    // allowed here.
    EXPECT_LT(std::abs((*stamina->LastUpdatedAt - serverTime).TotalSeconds()), 1.0);
    EXPECT_EQ(stamina->Current, 25);
    time.Dispose();
}

// A character counts as new only when it arrives beside characters already held: not in the first fill after a start,
// nor in the fill that follows one that held none.
TEST_F(UserDataModelTest, OnlyACharacterGainedBesideHeldOnesIsMarkedNew) {
    PlayerCharacter& characters = model->GetPlayerCharacter();
    // Replaces the whole list of characters; an id missing from the new list is no longer held.
    const auto fill = [&](std::initializer_list<const char*> ids) {
        std::vector<Shared<PlayerCharacterModel>> list;
        for (const char* id : ids)
            list.push_back(MakeShared<PlayerCharacterModel>(PlayerCharacterModel{.CharacterID = id}));
        characters.SetData(list);
    };
    fill({"naru"});
    EXPECT_TRUE(characters.NewOwnedCharacterIds().empty()) << "the first fill";
    // Once nothing is held, "naru" coming back is like a first fill and is not marked, although
    // she was held before.
    fill({});
    fill({"naru"});
    EXPECT_TRUE(characters.NewOwnedCharacterIds().empty()) << "after a fill that held none";
    fill({"naru", "zenith"});
    EXPECT_THAT(characters.NewOwnedCharacterIds(), testing::ElementsAre("zenith"));
    // The list is also written to the preferences, from where the next start can read it.
    EXPECT_EQ(Service<Preferences>().GetString("NewOwnedCharacter"), "zenith");
}

// The first fill after a start reads the stored ids back at every comma, empty pieces included.
TEST_F(UserDataModelTest, TheStoredNewCharactersAreReadBackAtEveryComma) {
    PlayerCharacter& characters = model->GetPlayerCharacter();
    // Plays a new start with the given stored text. Clearing makes the next fill count as the
    // first again, which is when the text is read, and that fill holds no characters, so the ids
    // returned can come from the preferences alone. An absent key is a case of its own, hence the
    // optional.
    const auto loaded = [&](std::optional<std::string> stored) {
        Preferences& preferences = Service<Preferences>();
        if (stored)
            preferences.SetString("NewOwnedCharacter", *stored);
        else
            preferences.DeleteKey("NewOwnedCharacter");
        characters.ClearData(false);
        characters.SetData(std::vector<Shared<PlayerCharacterModel>>());
        return std::vector<std::string>(characters.NewOwnedCharacterIds().begin(),
                                        characters.NewOwnedCharacterIds().end());
    };
    EXPECT_THAT(loaded(std::nullopt), testing::IsEmpty());
    EXPECT_THAT(loaded(""), testing::ElementsAre(""));
    // Two commas make three pieces, the middle one empty. The ids are compared without regard to
    // order.
    EXPECT_THAT(loaded("naru,,zenith"), testing::UnorderedElementsAre("naru", "", "zenith"));
}

// With the mock-up switch on, signing in fills every part from the record and then puts the assets' characters and
// squads and the mock-up stamina in place of the player's own, before anyone hears that the player signed in.
TEST_F(UserDataModelTest, TheMockUpSwitchReplacesTheSignedInCharactersSquadsAndStamina) {
    // The assets share no character or squad type with the record signed in below, so anything
    // left over from the player would show.
    Mount(R"(
        <MockupPlayerCharacter address="Cadets">
          <rawData CharacterId="naru" XP="120" Quality="2">
            <AnimaGearPathsProgression PathType="Defensive" Tier="2" XP="30"/>
            <CharacterSkillsProgression SkillType="flash" Level="3" IsLocked="true"/>
            <CharacterBondsProgression CharacterID="zenith" XP="40"/>
          </rawData>
          <rawData CharacterId="zenith" XP="5" Quality="1"/>
        </MockupPlayerCharacter>
        <MockupPlayerSquad address="Squads">
          <rawData Type="Story"><Squads SquadIndex="0" SquadName="mock"/></rawData>
        </MockupPlayerSquad>)");
    const Ref<UserDataManager> users =
        Build(R"(<object><UserDataManager isForceUsingMockupData="true" mockupPlayerCharacter="Cadets"
            mockupPlayerSquad="Squads" mockupStamina="33"/></object>)")
            ->GetComponent<UserDataManager>();
    TimeManager time;
    time.Init();
    time.SetTimestamp(DateTime(2031, 7, 9, 3, 0, 0).Ticks());
    UserSignInEvents signIn;
    // The manager is given a pointer to the local `signIn`, so it is disposed of at the end of the
    // test while that object still exists.
    users->Init(&signIn);
    UserDataModel& data = users->UserData();
    // The text is made inside the listener, so it holds the state at the moment of the event and
    // not the state after it.
    users->EventUserSignedIn.Add(&listener, [&](const Shared<PlayerModel>&) {
        seen.push_back(fmt::format("signed in with {} characters, stamina {}",
                                   data.GetPlayerCharacter().OwnedCharacters().size(),
                                   data.GetPlayerStamina().LastUpdatedStamina()));
    });

    // The player's own data is one character "own", a "Main" squad and 40 stamina; the mock-up
    // puts two characters, a "Story" squad and 33 in their place.
    signIn.EventPlayerSignedIn(MakeShared<PlayerModel>(FromJson<PlayerModel>(
        R"({"Id": "P1", "Stamina": {"Current": 40}, "Characters": [{"CharacterID": "own"}],
            "Squads": {"Main": {"Type": "Main"}}})")));
    EXPECT_THAT(seen, testing::ElementsAre("signed in with 2 characters, stamina 33"));
    EXPECT_TRUE(users->VerifyPlayerData());
    EXPECT_EQ(users->GetUserID(), "P1") << "the rest of the record stays";

    const auto& owned = data.GetPlayerCharacter().OwnedCharacters();
    // "own" is gone: the mock-up characters replace the list and are not added to it.
    EXPECT_EQ(owned.Keys(), (std::vector<std::string>{"naru", "zenith"}));
    const PlayerCharacterModel& naru = *owned.at("naru");
    EXPECT_EQ(naru.XP, 120);
    EXPECT_EQ(naru.Quality, 2);
    ASSERT_TRUE(naru.AnimaGearPathsProgression.contains(EquipmentAttributeEnum::Defensive));
    EXPECT_EQ(naru.AnimaGearPathsProgression.at(EquipmentAttributeEnum::Defensive).Tier, 2);
    EXPECT_EQ(naru.AnimaGearPathsProgression.at(EquipmentAttributeEnum::Defensive).XP, 30);
    EXPECT_EQ(naru.GetSkillLevel(CharacterSkillTypeEnum::Flash), 3);
    EXPECT_TRUE(naru.CharacterSkillsProgression.at(CharacterSkillTypeEnum::Flash).IsLocked);
    EXPECT_EQ(naru.GetBondXP("zenith"), 40);
    // The asset names no limit break, so it stays at zero.
    EXPECT_EQ(naru.LimitBreak, 0);

    EXPECT_EQ(data.GetPlayerSquad().GetPlayerSquadData().Keys(), std::vector<SquadTypeEnum>{SquadTypeEnum::Story});
    EXPECT_EQ(data.GetPlayerSquad().GetPlayerSquadData().at(SquadTypeEnum::Story)->Squads.at(0)->SquadName, "mock");
    users->Dispose();
    time.Dispose();
}

} // namespace
} // namespace pellinor
