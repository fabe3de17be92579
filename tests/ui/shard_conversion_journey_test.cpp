/*
 * Plays the conversion of character shards through the lobby's popups, from selecting a character
 * to the reward, against the test server's player record. OpenForAshford selects first and opens
 * second, since the handler refuses to open without a selection. The tests then work the popup's
 * buttons and compare the handler's count, the labels and the record on the server. Tests that
 * need another number of shards edit that record and refresh the player before they open the
 * popup.
 */
#include "engine/core/text.h"
#include "game/app/game_controller.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/purchase/character_shard_convert_handler.h"
#include "game/ui/widgets/ui_holdable_button.h"
#include "journeys/lobby_journey.h"

namespace pellinor {
namespace {

/// The starter owns Ashford, an epic cadet below the highest quality, and 30 of his shards.
class ShardConversionJourney : public LobbyJourney {
protected:
    void SetUp() override {
        EnterLobby();
        handler = MakeOwned<ShardConversionHandler>();
        handler->Initialize();
    }
    void TearDown() override {
        // The handler is disposed of before the lobby it was initialised in is torn down.
        handler->Dispose();
        handler = nullptr;
        LobbyJourney::TearDown();
    }
    // Reads the server's record and not the client's copy; a missing or unreadable amount counts
    // as 0.
    int Recurring() { return TryParseInt(Server().ReadPlayer("/Wallet/RecurringShard")).value_or(0); }
    void OpenForAshford() {
        ASSERT_TRUE(handler->TrySetSelectedCharacterData("ashford", "shard_ashford"));
        handler->ShowPurchasePopup();
        WaitFor("DefaultPurchasePopup/confirmButton");
        // Buttons that have just appeared hold back clicks for a while, so a tap sent at once
        // could be lost. The same wait comes before taps on the reminder.
        Seconds(0.6);
    }

    using ShardConversionHandler = CharacterShardConvertHandler;
    Owned<CharacterShardConvertHandler> handler;
};

TEST_F(ShardConversionJourney, ASelectionIsCheckedInOrderAndNothingOpensWithoutOne) {
    // Each case has one wrong argument, so the logged line shows which check refused it.
    for (const auto& [character, shard, line] :
         {std::tuple{"", "shard_ashford", "characterId is null or empty"},
          {"momiji", "shard_momiji", "cannot find unlock character data for character id momiji"},
          {"ashford", "", "shardId is null or empty"}}) {
        ExpectError(line);
        EXPECT_FALSE(handler->TrySetSelectedCharacterData(character, shard)) << line;
    }
    ExpectError("ShowPurchasePopup: please call TrySetSelectedCharacterData first.");
    // The refused selections above must leave nothing selected, or this call would open the popup.
    handler->ShowPurchasePopup();
    // A few frames give a popup that was opened by mistake the time to show.
    Frames(3);
    EXPECT_FALSE(IsVisible("DefaultPurchasePopup"));
}

TEST_F(ShardConversionJourney, TheCountRunsUpToTheShardsOwnedAndAReminderPrecedesTheConversion) {
    const int before = Recurring();
    OpenForAshford();
    EXPECT_EQ(handler->MaxPurchaseAmount(), 30);
    Picture("shard-conversion");
    // The confirm shows the shards to give beside their cadet's face, and no other label, at any count.
    const auto expectOneLabel = [this](const char* when) {
        EXPECT_TRUE(IsVisible("DefaultPurchasePopup/confirmButton/textWithSpriteGroup")) << when;
        EXPECT_FALSE(IsVisible("DefaultPurchasePopup/confirmButton/buttonText")) << when;
        EXPECT_FALSE(IsVisible("DefaultPurchasePopup/confirmButton/disabledButtonText")) << when;
    };
    expectOneLabel("on opening");
    // The count opens at 1, so two steps make 3.
    Tap("DefaultPurchasePopup/increaseButton");
    Tap("DefaultPurchasePopup/increaseButton");
    EXPECT_EQ(handler->CurrentPurchaseCount(), 3);
    expectOneLabel("after two steps up");
    Tap("DefaultPurchasePopup/maxButton");
    EXPECT_EQ(handler->CurrentPurchaseCount(), 30);
    expectOneLabel("at the most");
    // Down to 1 and one step up gives 2, the number converted below.
    Tap("DefaultPurchasePopup/minButton");
    Tap("DefaultPurchasePopup/increaseButton");
    ASSERT_EQ(handler->CurrentPurchaseCount(), 2);

    // Ashford can still rise a quality: the confirm asks first, and cancelling keeps the counter open.
    Tap("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup/cancelButton");
    Seconds(0.6);
    Picture("shard-conversion-reminder");
    Tap("ConfirmPopup/cancelButton");
    WaitUntilGone("ConfirmPopup/cancelButton");
    EXPECT_TRUE(IsVisible("DefaultPurchasePopup/confirmButton"));
    EXPECT_FALSE(handler->IsConverting());

    Seconds(0.6);
    Tap("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup/confirmButton");
    Seconds(0.6);
    Tap("ConfirmPopup/confirmButton");
    // Waiting for the start first matters: the flag is also false before the request is sent, so
    // the second wait alone could pass at once.
    WaitUntil([this] { return handler->IsConverting(); }, "the conversion to be sent");
    WaitUntil([this] { return !handler->IsConverting(); }, "the conversion");
    // 30 owned less the 2 converted.
    EXPECT_EQ(Server().ReadPlayer("/InventoryItems/shard_ashford/Amount"), "28");
    EXPECT_GT(Recurring(), before);
    WaitFor("GenericRewardPopup");
    WaitUntilGone("DefaultPurchasePopup/confirmButton"); // the counter closes with the answer
    Seconds(0.6);
    Picture("shard-conversion-reward");
}

// A held step button steps at once, once more after a second, and then every fifth of a second, up to the shards
// owned; letting go stops it, and the count closes at one for the next popup.
TEST_F(ShardConversionJourney, AHeldStepButtonRepeatsAfterASecondAndStopsAtTheShardsOwned) {
    // Six shards put the upper limit within reach of a short hold.
    Server().EditPlayer(R"({"InventoryItems": {"shard_ashford": {"ItemId": "shard_ashford", "Amount": 6}}})");
    RefreshPlayer();
    OpenForAshford();
    // The hold lengths end between two steps, not on one: 0.9 stops before the repeat at 1 second.
    Hold("DefaultPurchasePopup/increaseButton", 0.9);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 2) << "one step at once, and none more within the second";
    Seconds(1);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 2) << "a released button steps no more";
    // Steps fall at 0, 1, 1.2 and 1.4 seconds, which takes the count from 2 to 6.
    Hold("DefaultPurchasePopup/increaseButton", 1.5);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 6) << "3 at once, 4 after a second, then 5 and 6";
    Hold("DefaultPurchasePopup/increaseButton", 2);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 6) << "held at the shards owned";
    // Steps fall at 0 and 1 second, from 6 to 4; the next would come at 1.2.
    Hold("DefaultPurchasePopup/decreaseButton", 1.1);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 4) << "down from the most, at once and after a second";
    Tap("DefaultPurchasePopup/closeButton");
    WaitUntilGone("DefaultPurchasePopup/confirmButton");
    EXPECT_EQ(handler->CurrentPurchaseCount(), 1);
}

// A finger that goes down on − while the other still holds + ends the rise at once and counts down from there.
TEST_F(ShardConversionJourney, PressingMinusWhilePlusIsHeldTurnsTheHoldAround) {
    // Twenty shards keep the limit out of the way, so a rise that went on would show in the count.
    Server().EditPlayer(R"({"InventoryItems": {"shard_ashford": {"ItemId": "shard_ashford", "Amount": 20}}})");
    RefreshPlayer();
    OpenForAshford();
    PointerEventData finger;
    const Ref<UIHoldableButton> plus = Find<UIHoldableButton>("DefaultPurchasePopup/increaseButton");
    const Ref<UIHoldableButton> minus = Find<UIHoldableButton>("DefaultPurchasePopup/decreaseButton");
    // Two buttons have to be down at once, so the pointer events go straight to them.
    plus->OnPointerEnter(finger);
    plus->OnPointerDown(finger);
    Seconds(1.5);
    ASSERT_EQ(handler->CurrentPurchaseCount(), 5) << "2 at once, 3 after a second, then 4 and 5";
    minus->OnPointerEnter(finger);
    minus->OnPointerDown(finger);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 4) << "one step down at once";
    // Had the rise gone on, it would have stepped several times in this span, while the fall's
    // first repeat is still to come.
    Seconds(0.9);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 4) << "the rise ended with the other press";
    // This makes 2.4 seconds since the press: steps at 1, 1.2 and 1.4 lead from 4 to 1, and the
    // later ones are held there.
    Seconds(1.5);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 1) << "down after a second, then every fifth, to one";
    minus->OnPointerUp(finger);
    plus->OnPointerUp(finger);
    // Neither button may step after its release, and the earlier hold on plus must not come back
    // to life.
    Seconds(1);
    EXPECT_EQ(handler->CurrentPurchaseCount(), 1);
}

// The count on the confirm and on the reminder is written in plain digits.
TEST_F(ShardConversionJourney, AThousandShardsAreCountedInPlainDigits) {
    // The amount has four digits, the shortest that would show a thousands separator.
    Server().EditPlayer(R"({"InventoryItems": {"shard_ashford": {"ItemId": "shard_ashford", "Amount": 1200}}})");
    RefreshPlayer();
    OpenForAshford();
    Tap("DefaultPurchasePopup/maxButton");
    ASSERT_EQ(handler->CurrentPurchaseCount(), 1200);
    EXPECT_EQ(TextOf("DefaultPurchasePopup/confirmButton/textWithSpriteGroup/rightText"), "1200");
    Tap("DefaultPurchasePopup/confirmButton");
    WaitFor("ConfirmPopup/cancelButton");
    EXPECT_EQ(TextOf("ConfirmPopup/textWithSpriteGroup/rightText"), "1200") << "the reminder's count";
    // Cancelling leaves the reminder without a conversion being sent.
    Tap("ConfirmPopup/cancelButton");
    WaitUntilGone("ConfirmPopup/cancelButton");
}

} // namespace
} // namespace pellinor
