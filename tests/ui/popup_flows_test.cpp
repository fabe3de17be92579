/*
 * Runs the game's popups as a player meets them: questions, toasts, missing currency, collected
 * rewards, a web page and the bare Popup component. A visualizer is asked to show something, the
 * test waits for its text, presses a button, and calls Settle before it counts the events raised.
 * That wait matters because a press is answered only after the popup has hidden, and a later press
 * can still replace it. Many tests end by checking that Pages().LoadCount() is back at zero, so
 * that no loaded popup page is left held.
 */
#include "engine/animation/animator.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/config_data.h"
#include "game/services/sound/game_data_sound_manager.h"
#include "game/ui/popups/accumulate_reward_popup_visualizer.h"
#include "game/ui/popups/confirm_popup_visualizer.h"
#include "game/ui/popups/currency_insufficient_popup_visualizer.h"
#include "game/ui/popups/toast_popup_visualizer.h"
#include "game/ui/popups/ui_toast_popup.h"
#include "game/ui/popups/web_view_popup_visualizer.h"
#include "game/ui/widgets/game_button.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// Counts the answers that one visualizer gives.
struct Answers {
    // The counts only grow during a test, so later checks include the answers from earlier steps.
    int confirmed = 0, cancelled = 0, closed = 0, failed = 0;

    // The callbacks keep a pointer to this object, so it must stay where it is for as long as the
    // popup can raise events.
    void Listen(ConfirmPopupVisualizer& popup, Object& owner) {
        popup.EventConfirmButtonClicked.Add(&owner, [this] { ++confirmed; });
        popup.EventCancelButtonClicked.Add(&owner, [this] { ++cancelled; });
        popup.EventCloseButtonClicked.Add(&owner, [this] { ++closed; });
        popup.EventShowConfirmPopupFailed.Add(&owner, [this] { ++failed; });
    }
    // Checked beside a single counter, it shows that no answer of another kind came along with the
    // expected one.
    int Total() const { return confirmed + cancelled + closed + failed; }
};

class PopupFlows : public UIKitTest {
protected:
    void Ask(ConfirmPopupVisualizer& popup, const std::string& description) {
        popup.ShowConfirmPopup(PopupTypeEnum::Warning, ConfirmPopupTexts{.description = description});
    }

    // Two askers are needed because replacing one's own question and losing the popup to someone
    // else give different answers.
    ConfirmPopupVisualizer shop, inbox;
    Answers shopAnswers, inboxAnswers;
};

TEST_F(PopupFlows, OnePressAnswersTheLatestQuestionOnce) {
    shopAnswers.Listen(shop, listener);
    inboxAnswers.Listen(inbox, listener);
    // Taken before any popup is up, so that the last check can tell whether the popups left a
    // sound loaded.
    const int soundsBefore = Require<GameDataSoundManager>().LoadedSoundCount();

    Ask(shop, "Buy the lantern?");
    // A second question from the same visualizer replaces the first without an answer: the total
    // after the press is 1, with no close counted for the lantern.
    Ask(shop, "Buy the compass?");
    WaitFor("ConfirmPopup/text=Buy the compass?");
    PressButton("ConfirmPopup/confirmButton");
    Settle();
    EXPECT_EQ(shopAnswers.confirmed, 1);
    EXPECT_EQ(shopAnswers.Total(), 1);
    EXPECT_FALSE(shop.HasQuestion());

    // Another screen's question takes the popup, and the one it replaced is closed for its asker.
    Ask(shop, "Sell the sword?");
    WaitFor("ConfirmPopup/text=Sell the sword?");
    Ask(inbox, "Delete the letter?");
    WaitFor("ConfirmPopup/text=Delete the letter?");
    EXPECT_EQ(shopAnswers.closed, 1);
    PressButton("ConfirmPopup/cancelButton");
    Settle();
    EXPECT_EQ(inboxAnswers.cancelled, 1);
    EXPECT_EQ(inboxAnswers.Total(), 1);
    // One confirm for the compass and one close for the sword; the inbox's cancel did not reach
    // the shop.
    EXPECT_EQ(shopAnswers.Total(), 2);
    EXPECT_EQ(Pages().LoadCount(), 0);
    EXPECT_EQ(Require<GameDataSoundManager>().LoadedSoundCount(), soundsBefore);
}

// The tutorial's skip confirms with the other button, labelled as the first; of two presses before the fade, the last
// one answers.
TEST_F(PopupFlows, TheSecondConfirmButtonAnswersAsTheFirstAndTheLastPressWins) {
    shopAnswers.Listen(shop, listener);
    // This type moves the confirm to the secondary button, which takes its label from
    // confirmButtonText, and shows no background. The plain question asked afterwards must bring
    // the usual button back, so nothing of this layout may stick to the next popup.
    shop.ShowConfirmPopup(
        PopupTypeEnum::SkipTutorial,
        ConfirmPopupTexts{.description = "Skip the lesson?", .confirmButtonText = "Skip", .isHideCancelButton = true});
    WaitFor("ConfirmPopup/text=Skip the lesson?");
    EXPECT_FALSE(IsVisible("ConfirmPopup/confirmButton"));
    EXPECT_FALSE(IsVisible("ConfirmPopup/cancelButton"));
    EXPECT_TRUE(IsVisible("ConfirmPopup/closeButton"));
    EXPECT_TRUE(IsVisible("ConfirmPopup/secondaryConfirmButton/text=Skip"));
    EXPECT_FALSE(IsVisible("ConfirmPopup/background"));
    PressButton("ConfirmPopup/secondaryConfirmButton");
    Settle();
    EXPECT_EQ(shopAnswers.confirmed, 1);
    EXPECT_EQ(shopAnswers.Total(), 1);

    Ask(shop, "Sell the sword?");
    WaitFor("ConfirmPopup/text=Sell the sword?");
    EXPECT_TRUE(IsVisible("ConfirmPopup/confirmButton"));
    EXPECT_FALSE(IsVisible("ConfirmPopup/secondaryConfirmButton"));
    // The position is read while the popup is up, so that the second tap can follow the first
    // directly, without another search for the button.
    const Vector2 cancel = RectOf("ConfirmPopup/cancelButton").Center();
    PressButton("ConfirmPopup/confirmButton");
    TapAt(cancel);
    Settle();
    // Still the 1 from the skipped lesson: the confirm pressed just now was replaced by the
    // cancel, which brings the total to 2.
    EXPECT_EQ(shopAnswers.confirmed, 1);
    EXPECT_EQ(shopAnswers.cancelled, 1);
    EXPECT_EQ(shopAnswers.Total(), 2);
}

TEST_F(PopupFlows, ClosingAQuestionAtOnceAnswersItAsClosed) {
    shopAnswers.Listen(shop, listener);
    shop.CloseConfirmPopupImmediately();
    EXPECT_EQ(shopAnswers.Total(), 0) << "nothing to close";

    Ask(shop, "Buy the lantern?");
    WaitFor("ConfirmPopup/text=Buy the lantern?");
    shop.CloseConfirmPopupImmediately();
    // Checked before any frame has run, so the close is reported inside the call itself and not
    // after a fade. The total after Settle shows that it is not reported a second time.
    EXPECT_EQ(shopAnswers.closed, 1);
    EXPECT_FALSE(shop.HasQuestion());
    Settle();
    EXPECT_FALSE(IsVisible("ConfirmPopup"));
    EXPECT_EQ(shopAnswers.Total(), 1);
}

TEST_F(PopupFlows, AWithdrawnQuestionFadesOutUnansweredAndTheNextGetsAPopupOfItsOwn) {
    shopAnswers.Listen(shop, listener);
    Ask(shop, "Buy the lantern?");
    WaitFor("ConfirmPopup/text=Buy the lantern?");
    // Unlike CloseConfirmPopupImmediately, this drops the question without raising any event.
    // HasQuestion turns false at once, although the popup stays visible for some frames.
    shop.HideConfirmPopup();
    EXPECT_FALSE(shop.HasQuestion());
    Frames(2);
    EXPECT_TRUE(IsVisible("ConfirmPopup/text=Buy the lantern?")) << "it fades out";

    // A question asked while it fades waits for it to go.
    Ask(shop, "Sell the sword?");
    WaitFor("ConfirmPopup/text=Sell the sword?");
    EXPECT_FALSE(IsVisible("ConfirmPopup/text=Buy the lantern?"));
    EXPECT_EQ(shopAnswers.Total(), 0);
    PressButton("ConfirmPopup/confirmButton");
    Settle();
    EXPECT_EQ(shopAnswers.confirmed, 1);
    EXPECT_EQ(shopAnswers.Total(), 1);
    EXPECT_EQ(Pages().LoadCount(), 0);

    // Going away meanwhile takes the fading popup with it.
    Ask(shop, "Buy the compass?");
    WaitFor("ConfirmPopup/text=Buy the compass?");
    shop.HideConfirmPopup();
    // The popup is still fading here. One frame later it must be gone and its page released, and
    // the total stays at the 1 from the sword.
    shop.Dispose();
    Frame();
    EXPECT_FALSE(IsVisible("ConfirmPopup"));
    EXPECT_EQ(Pages().LoadCount(), 0);
    EXPECT_EQ(shopAnswers.Total(), 1);
}

TEST_F(PopupFlows, AQuestionThatCannotBeShownFailsOnceAndHoldsNothing) {
    shopAnswers.Listen(shop, listener);
    // With the pages disposed of beforehand, the popup cannot load. Both errors are announced
    // before the question is asked, since asking is what sets them off.
    Pages().Dispose();
    ExpectError("Failed to load PopupCanvas");
    ExpectError("Failed to load UIGenericConfirmPopup");
    Ask(shop, "Buy the lantern?");
    Frames(3);
    EXPECT_EQ(shopAnswers.failed, 1);
    EXPECT_EQ(shopAnswers.Total(), 1);
    EXPECT_FALSE(shop.HasQuestion());
}

TEST_F(PopupFlows, ToastsComeInTurnAndGoByThemselves) {
    ToastPopupVisualizer toasts;
    toasts.Init();
    int delivered = 0;
    // The callback belongs to the whole batch: three messages give one call, not three.
    toasts.ShowLocalizedToastMessages({"Saved", "Sent", "Claimed"}, ToastPopupVisualizer::DEFAULT_DELAY,
                                      Bind(&listener, [&] { ++delivered; }));
    WaitFor("ToastPopup_Panel/text=Saved");
    WaitFor("ToastPopup_Panel/text=Claimed");
    WaitUntilGone("ToastPopup_Panel/text=Claimed");
    EXPECT_EQ(delivered, 1);
    toasts.Dispose();
    EXPECT_EQ(Pages().LoadCount(), 0);
}

// No more lines than the game data allows are on the screen at once: the next waits until one has faded out. A call
// while a delivery runs joins its queue at its pace, and only the delivery's own callback is called, once, at its end.
TEST_F(PopupFlows, ToastsBeyondTheLimitWaitForALineToGoAndJoinTheRunningDelivery) {
    const Shared<GameConfig>& config = Require<GameDataManager>().GetGameConfig();
    // The timings and texts below hold only for a limit of 3, so the test stops here if the game
    // data says otherwise.
    ASSERT_EQ(config->MaxToastMessage, 3);
    ToastPopupVisualizer toasts;
    toasts.Init();
    int first = 0, second = 0;
    // Lines are due at 0, 0.75, 1.5 and 2.25 s, and the checks fall at 0.5, 1, 1.75 and 2.75 s. At
    // the last of these the fourth is overdue but held back, because three lines are still on the
    // screen.
    toasts.ShowLocalizedToastMessages({"One", "Two", "Three", "Four"}, 0.75f, Bind(&listener, [&] { ++first; }));
    Seconds(0.5);
    // The delay of 0 does not hurry this line: at 1 s only the first two are visible, as the
    // running delivery keeps its own pace and order.
    toasts.ShowLocalizedToastMessages({"Five"}, 0, Bind(&listener, [&] { ++second; }));
    // Lists the visible lines in the order of this array, parted by single spaces, so one
    // comparison covers both those that must be there and those that must not.
    const auto shown = [this] {
        std::string texts;
        for (const char* text : {"One", "Two", "Three", "Four", "Five"})
            if (IsVisible(std::string("ToastPopup_Panel/text=") + text))
                texts += std::string(texts.empty() ? "" : " ") + text;
        return texts;
    };
    EXPECT_EQ(shown(), "One");
    Seconds(0.5);
    EXPECT_EQ(shown(), "One Two") << "a line every 0.75 s";
    Seconds(0.75);
    EXPECT_EQ(shown(), "One Two Three");
    // The picture is taken only when the environment variable is set; without it std::getenv
    // returns null and the step is skipped.
    if (const char* folder = std::getenv("PELLINOR_PICTURES"))
        Shot(std::filesystem::path(folder) / "toasts-at-the-limit.png");
    Seconds(1);
    EXPECT_EQ(shown(), "One Two Three") << "three is the most at once";
    WaitFor("ToastPopup_Panel/text=Four");
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/text=One")) << "the fourth comes once the first has gone";
    // The first line's going made room for just one more: the second, third and fourth fill the
    // limit again.
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/text=Five"));
    WaitFor("ToastPopup_Panel/text=Five");
    Seconds(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the second call's callback is not the delivery's";

    // With no room at all, the messages wait in the queue.
    config->MaxToastMessage = 0;
    ToastPopupVisualizer held;
    held.Init();
    held.ShowLocalizedToastMessages({"Held"}, 0.25f, {});
    // Eight times the delay of 0.25 s, so it is the limit and not the pace that keeps the line
    // away.
    Seconds(2);
    EXPECT_FALSE(IsVisible("ToastPopup_Panel/text=Held"));
    // The zero was written into the game config itself, not into a copy, so the limit is put back
    // before the test ends.
    config->MaxToastMessage = 3;
    held.Dispose();
    toasts.Dispose();
}

TEST_F(PopupFlows, AToastLineForgetsItsWaitingTriggers) {
    ToastPopupVisualizer toasts;
    toasts.Init();
    toasts.ShowLocalizedToastMessage("Waiting");
    WaitFor("ToastPopup_Panel/text=Waiting");
    // The search finds the text, and the component that drives the line's animation sits on one of
    // its parents.
    const Ref<UIToastMessageNode> line =
        Find<Text>("ToastPopup_Panel/text=Waiting")->GetComponentInParent<UIToastMessageNode>();
    ASSERT_TRUE(line);
    const Ref<Animator> animator = line->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // Set by hand to leave a trigger waiting. No frame runs from here to the last check, so a
    // cleared trigger was cleared by the line's own methods and not used up by the animator.
    animator->SetTrigger("Show");
    line->TriggerHideAnimation();
    EXPECT_TRUE(animator->GetBool("Hide"));
    EXPECT_FALSE(animator->GetBool("Show")) << "a new trigger clears the one before";
    line->ResetAnimationTrigger();
    EXPECT_FALSE(animator->GetBool("Hide"));
    EXPECT_FALSE(animator->GetBool("Show"));
    toasts.Dispose();
}

TEST_F(PopupFlows, DisposingDropsTheQueuedToasts) {
    ToastPopupVisualizer toasts;
    toasts.Init(true);
    int delivered = 0;
    // Twenty lines a second apart take at least 19 s, so the queue is nearly full when the
    // visualizer is disposed of. The 30 s that follow give a delivery that had survived time to
    // show itself.
    std::vector<std::string> many(20, "Queued");
    toasts.ShowLocalizedToastMessages(many, 1, Bind(&listener, [&] { ++delivered; }));
    WaitFor("text=Queued");
    toasts.Dispose();
    Seconds(30);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(Pages().LoadCount(), 0);
    // A disposed visualizer ignores new messages and does not load its popup again.
    toasts.ShowLocalizedToastMessage("After");
    Frames(2);
    EXPECT_FALSE(IsVisible("text=After"));
}

TEST_F(PopupFlows, AShortCurrencySaysWhatIsNeededAndTheLastPressAnswers) {
    CurrencyInsufficientPopupVisualizer insufficient;
    int confirmed = 0, closed = 0, succeeded = 0;
    insufficient.EventConfirmButtonClicked.Add(&listener, [&] { ++confirmed; });
    insufficient.EventCloseButtonClicked.Add(&listener, [&] { ++closed; });
    insufficient.EventShowPopupSuccessed.Add(&listener, [&] { ++succeeded; });

    insufficient.ShowPopup(CurrencyId::HardCurrency, 30, 50, true);
    // Asked while the first popup is up, this call is dropped: the texts below are those of the
    // first, and only one success is counted.
    insufficient.ShowPopup(CurrencyId::SoftCurrency, 1, 2, true);
    const std::string gems = LocalizationHelper::GetLocalizedString(CurrencyId::HardCurrency->LocalizationNameKey);
    // The item's name stands on its own in both lines, so a name of one item reads right however many are short.
    WaitFor("CurrencyInsufficientPopup/text=Not enough: " + gems);
    // U+FFFC is the object replacement character, which marks the place of an inline object in a
    // text, and U+00A0 is a no-break space that keeps it on one line with the amount. The 50 is
    // the third argument of ShowPopup; the 30 appears as a text of its own.
    EXPECT_EQ(TextOf("CurrencyInsufficientPopup/descriptionText"),
              gems + ": you do not have enough. This costs \uFFFC\u00A050.");
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(IsVisible("CurrencyInsufficientPopup/cancelButton"));
    EXPECT_TRUE(IsVisible("CurrencyInsufficientPopup/confirmButton/text=" + gems));
    EXPECT_TRUE(IsVisible("CurrencyInsufficientPopup/text=30"));

    // Confirm, then the area outside before the popup has faded: only the close is answered.
    PressButton("CurrencyInsufficientPopup/confirmButton");
    TapAt(Vector2(20, 20));
    Settle();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(insufficient.HasPopup());

    // The exchange form has a cancel button and an OK label, where the popup before hid the cancel
    // button and put the currency's name on the confirm button.
    insufficient.ShowExchangePopup(true, CurrencyId::HardCurrency, CurrencyId::StaminaCurrency, 50, 60, 10);
    WaitFor("CurrencyInsufficientPopup/cancelButton");
    EXPECT_TRUE(IsVisible("CurrencyInsufficientPopup/confirmButton/text=OK"));
    PressButton("CurrencyInsufficientPopup/confirmButton");
    Settle();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Pages().LoadCount(), 0);
}

TEST_F(PopupFlows, AccumulatedRewardsAreSummedPerItemAndClaimedOnce) {
    AccumulateRewardPopupVisualizer accumulated;
    int claimed = 0;
    accumulated.EventConfirmButtonClicked.Add(&listener, [&] { ++claimed; });
    accumulated.ShowPopup("Tower Rewards", "Every floor you cleared",
                          {{"HardCurrency", 300}, {"SoftCurrency", 12000}, {"vial_meal", 2}});
    // Dropped while the first popup is up; its title never appears and its reward adds no fourth
    // amount.
    accumulated.ShowPopup("Ignored", "", {{"SoftCurrency", 1}});
    WaitFor("AccumulatedRewardPopup/text=Tower Rewards");
    EXPECT_FALSE(IsVisible("text=Ignored"));
    const std::vector<Ref<SceneObject>> amounts = FindAll("AccumulatedRewardPopup/amountText");
    ASSERT_EQ(amounts.size(), 3);
    // The 12000 of SoftCurrency, with a multiplication sign in front and its thousands grouped.
    EXPECT_EQ(TextOf("AccumulatedRewardPopup/amountText[1]"), "×12,000");
    PressButton("AccumulatedRewardPopup/confirmButton");
    EXPECT_EQ(claimed, 0) << "the claim comes once the popup has hidden";
    Settle();
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(accumulated.HasPopup());
    EXPECT_EQ(Pages().LoadCount(), 0);
}

TEST_F(PopupFlows, APopupTakesNoPressUntilItHasOpened) {
    const Ref<SceneObject> screen = Build(R"(<canvas>
        <panel id="notice" anchor="fill" animator="Popup"><Popup/>
          <button id="closeArea" look="blocker"/>
        </panel></canvas>)");
    Popup& notice = *screen->FindById("notice")->GetComponent<Popup>();
    int presses = 0;
    Find<GameButton>("closeArea")->ButtonClicked.Add(&listener, [&] { ++presses; });
    const Vector2 corner = RectOf("closeArea").Min() + Vector2(40, 40);
    // Long after the button was made, so that only the opening can hold the press back.
    Seconds(2);
    // The second round shows that the hold on presses starts afresh with each opening. In round 0
    // the count must be 0 and then 1, in round 1 it must be 1 and then 2.
    for (int round = 0; round < 2; ++round) {
        notice.Show();
        Frames(2);
        ASSERT_TRUE(IsVisible("closeArea"));
        TapAt(corner);
        EXPECT_EQ(presses, round) << "a press while it fades in";
        Seconds(0.5);
        TapAt(corner);
        EXPECT_EQ(presses, round + 1) << "a press once it is open";
        notice.Close();
        // Lets the closing finish, so that the next round opens the popup from hidden.
        Seconds(1);
    }
    // Shown without its animation, it is open at once.
    notice.SetActive(true);
    notice.SetShow();
    Frames(1);
    // One frame is enough here, while after Show a tap two frames in was still refused. The two
    // rounds left the count at 2, so this press makes it 3.
    TapAt(corner);
    EXPECT_EQ(presses, 3);
}

TEST_F(PopupFlows, AWebPageReportsItsCloseAfterItHasHidden) {
    WebViewPopupVisualizer web;
    int closed = 0;
    web.EventCloseButtonClicked.Add(&listener, [&] { ++closed; });
    web.ShowPopup("generic/web-view/open-in-browser", Server().ConfigUrl());
    // Ignored while the first page is up: the button keeps the first call's label.
    web.ShowPopup("generic/button/cancel", Server().ConfigUrl());
    WaitFor("WebViewPopup/text=Open in Browser");
    EXPECT_FALSE(IsVisible("WebViewPopup/text=Cancel"));
    PressButton("WebViewPopup/closeButton");
    EXPECT_EQ(closed, 0);
    Settle();
    EXPECT_EQ(closed, 1);

    // A page closed while its visualizer goes reports nothing, and holds nothing.
    web.ShowPopup("generic/web-view/open-in-browser", Server().ConfigUrl());
    WaitFor("WebViewPopup/closeButton");
    PressButton("WebViewPopup/closeButton");
    // Comes right after the press, before the popup has hidden, so the close is still pending and
    // is dropped with the visualizer. The count stays at the 1 from the first page.
    web.Dispose();
    Settle();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Pages().LoadCount(), 0);
}

} // namespace
} // namespace pellinor
