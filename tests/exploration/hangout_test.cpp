/*
 * Runs hangouts between characters against the sandbox backend and checks what the manager stores
 * and announces. Signing in and a first fetch fill the spawn zones, the set of characters already
 * met and the history before each test begins. Requests are answered later, so a test calls the
 * manager, waits for the backend, and only then reads the stored state or the completions its
 * listener gathered. Clearing the data leaves all three unset, which differs from fetched but
 * empty.
 */
#include "engine/core/service.h"
#include "engine/os/preferences.h"
#include "game/data/conditions/game_condition_helper.h"
#include "game/data/player/player_character.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/condition_data.h"
#include "game/exploration/hangout_manager.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {

namespace {

/// A player whose exploration character meets the others of the scene.
class Hangout : public BackendTest {
protected:
    void SetUp() override {
        SignIn();
        // Added before any hangout starts, so the size of the list counts every completion of the
        // test.
        Hangouts().EventHangoutCompleted.Add(
            &listener, [this](const std::optional<Set<std::string>>& met) { completions.push_back(met); });
        Hangouts().GetHangoutCharacterFromBackend();
        AwaitBackend();
    }

    HangoutManager& Hangouts() const { return *Game().GetHangoutManager(); }
    // A pair with no bond value on record reads as 0, so growth can be compared from a first
    // meeting on.
    float BondXP(const std::string& characterId, const std::string& partnerId) const {
        return Game()
            .GetUserDataManager()
            ->UserData()
            .GetPlayerCharacter()
            .TryGetBondXPByCharacterId(characterId, partnerId)
            .value_or(0);
    }

    // One entry for each hangout that ended: the met characters on success, an empty optional on a
    // refusal.
    std::vector<std::optional<Set<std::string>>> completions;
};

} // namespace

TEST_F(Hangout, TheDaysCharactersStandInTheirZonesAndNobodyHasBeenMetYet) {
    ASSERT_TRUE(Hangouts().CharacterIdToSpawnZone());
    EXPECT_TRUE(Hangouts().CharacterIdToSpawnZone()->contains("lily"));
    // The optional must hold a value before the set is read: an empty set means fetched with
    // nobody met, no value means not fetched.
    ASSERT_TRUE(Hangouts().AlreadyHangoutCharacterIds());
    EXPECT_TRUE(Hangouts().AlreadyHangoutCharacterIds()->empty());
    EXPECT_TRUE(Hangouts().HangoutHistory());
}

TEST_F(Hangout, AHangoutGrowsTheBondAndIsCountedOnBothSidesButNotTwiceADay) {
    const float bondBefore = BondXP("ashford", "lily");
    Hangouts().StartCharacterHangout("ashford", "lily");
    AwaitBackend();
    const sandbox::FieldList fields = Server().LastRequest("/api/hangout/hangout");
    // Both ids travel in one field, joined by a comma, with the player's own character first.
    EXPECT_TRUE(std::ranges::count(fields, std::pair<std::string, std::string>("CharacterIds", "ashford,lily")));
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_TRUE(completions[0]);
    EXPECT_TRUE(completions[0]->contains("lily"));
    EXPECT_TRUE(Hangouts().AlreadyHangoutCharacterIds()->contains("lily"));
    // The history is keyed by the player's character and then by the partner, and holds the number
    // of hangouts, here 1.
    EXPECT_EQ(Hangouts().HangoutHistory()->at("ashford").at("lily"), 1);
    EXPECT_GT(BondXP("ashford", "lily"), bondBefore) << "the reply's bond progress reaches the player data";

    // One refusal logs two errors, so both are expected before the request is sent.
    ExpectError("start character hangout request has failed due to They have met today.");
    ExpectError("error message: They have met today.");
    Hangouts().StartCharacterHangout("ashford", "lily");
    AwaitBackend();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_FALSE(completions[1]) << "a refused hangout still ends the wait";
    // Still 1 after two attempts, because a refused hangout isn't counted.
    EXPECT_EQ(Hangouts().HangoutHistory()->at("ashford").at("lily"), 1);
    EXPECT_EQ(ShownErrors(), std::vector<std::string>{"5140003"});
}

// A reset rebuilds the zones and announces the reply's met set without storing it; one in flight blocks the next.
TEST_F(Hangout, AResetAnnouncesTheMetSetWithoutKeepingItAndSendsOneAtATime) {
    // A meeting comes first so that the met set in the reply isn't empty and the announcement can
    // be recognised. The listener is added after it and hears only what the reset announces.
    Hangouts().StartCharacterHangout("ashford", "lily");
    AwaitBackend();
    std::vector<Set<std::string>> announced;
    Hangouts().EventAlreadyHangoutCharactersUpdated.Add(&listener,
                                                        [&](const Set<std::string>& met) { announced.push_back(met); });

    ExpectError("SendResetCharacterRequestToBackend: There is ongoing request, do nothing.");
    Hangouts().ResetHangoutCharacter();
    // Called before the backend is awaited, so the first reset is still in flight; this one logs
    // the error and sends nothing, which leaves the request count at 1.
    Hangouts().ResetHangoutCharacter();
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/hangout/reset_characters"), 1u);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].contains("lily")) << "the sandbox resets only on a new day";
    EXPECT_TRUE(Hangouts().CharacterIdToSpawnZone()->contains("lily"));
    EXPECT_EQ(Hangouts().HangoutHistory()->at("ashford").at("lily"), 1) << "the history keeps its value";
}

// The game condition reads the pairs' history from the service: false, quietly, for a pair that has never met.
TEST_F(Hangout, AHangoutHistoryConditionPassesOnceThePairHasMet) {
    // The parameters follow the order of the history's keys, the player's character and then the
    // partner.
    GameConditionData metLily{.UnlockCondition = GameConditionEnum::HasHangoutHistory,
                              .UnlockConditionParams = {"ashford", "lily"}};
    // No error is expected here: with a fetched history, a pair missing from it is an ordinary
    // false.
    EXPECT_FALSE(GameConditionHelper::IsPassGameCondition(metLily));
    Hangouts().StartCharacterHangout("ashford", "lily");
    AwaitBackend();
    EXPECT_TRUE(GameConditionHelper::IsPassGameCondition(metLily));

    // Drops the history altogether, so the condition fails with a logged error even though this
    // pair passed it a moment ago.
    Hangouts().ClearHangoutData();
    ExpectError("HasHangoutHistoryCondition| ValidateCondition: Hangout history can't be null.");
    EXPECT_FALSE(GameConditionHelper::IsPassGameCondition(metLily)) << "before a fetch there is no history";
}

TEST_F(Hangout, AFirstTalkOfTheDayIsRememberedPerCharacterAndARestartForgetsTheDay) {
    EXPECT_TRUE(Hangouts().IsFirstTimeTalkWithHangoutCharacter("lily"));
    Hangouts().FinishTalkWithHangoutCharacter("lily");
    EXPECT_FALSE(Hangouts().IsFirstTimeTalkWithHangoutCharacter("lily"));
    // Finishing the talk with lily marks her alone; max still counts as a first talk.
    EXPECT_TRUE(Hangouts().IsFirstTimeTalkWithHangoutCharacter("max"));

    Hangouts().ClearHangoutData();
    EXPECT_FALSE(Hangouts().CharacterIdToSpawnZone());
    EXPECT_FALSE(Hangouts().AlreadyHangoutCharacterIds());
    EXPECT_FALSE(Hangouts().HangoutHistory());
}

} // namespace pellinor
