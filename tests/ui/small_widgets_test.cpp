#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/ui/loading_screen.h"
#include "game/ui/loading_visualizer.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/popups/popup.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_small_widgets.h"
#include "support/engine/ui_test.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class SmallWidgets : public UITest {};

/// Buttons take their sounds from the game's services.
class ToggleableButtons : public UIKitTest {
protected:
    // Looks only inside page, so a test must store the result of Build there before its first
    // call.
    template <class T>
    Ref<T> Get(std::string_view id) const {
        return page->FindById(id)->GetComponent<T>();
    }
    Ref<SceneObject> page;
};

TEST_F(ToggleableButtons, AToggleableButtonShowsItsOnOrOffLook) {
    page = Build(
        R"(<canvas><button id="objects" anchor="top-left" size="200 100"><UIToggleableButton button="objects" transitionType="ObjectSwap"
                toggleOnObject="on" toggleOffObject="off"/><panel id="on"/><panel id="off"/></button>
            <button id="sprites" anchor="bottom-right" size="200 100"><UIToggleableButton button="sprites" buttonImage="sprites"/></button></canvas>)");
    Frame();
    const Ref<UIToggleableButton> objects = Get<UIToggleableButton>("objects");
    // Starting with true and coming back to it makes both objects change in both directions, so a
    // look that is only ever switched on would be caught.
    for (const bool isOn : {true, false, true}) {
        objects->SetIsOn(isOn);
        EXPECT_EQ(page->FindById("on")->IsActiveSelf(), isOn);
        EXPECT_EQ(page->FindById("off")->IsActiveSelf(), !isOn);
    }
    // Without sprites a sprite swap leaves the image empty.
    Get<UIToggleableButton>("sprites")->SetIsOn(true);
    EXPECT_FALSE(Get<Image>("sprites")->GetSprite());

    int clicks = 0;
    // The listener object is the key under which the callback is added, and RemoveListener finds
    // it again by the same address.
    Object listener;
    objects->AddListener(Bind(&listener, [&] { ++clicks; }));
    objects->SetInteractable(true);
    Seconds(0.6);
    Tap("objects");
    objects->RemoveListener(&listener);
    // Without this wait the second tap could be refused for coming too soon, and the count of 1
    // would not prove that the listener was removed.
    Seconds(0.6);
    Tap("objects");
    EXPECT_EQ(clicks, 1);
    objects->SetActive(false);
    EXPECT_FALSE(page->FindById("objects")->IsActiveSelf());
}

// A button takes no click within half a second of real time of its creation or of its last accepted click; a
// refused click does not restart the wait, and a button that may be spammed takes every click. The taps go straight
// to the buttons' places, without waiting until they take clicks.
TEST_F(ToggleableButtons, AButtonTakesAClickOnlyHalfASecondAfterItsLastOne) {
    page = Build(R"(<canvas><button id="slow" anchor="top-left" size="200 100"/>
                     <button id="quick" anchor="bottom-right" size="200 100" canSpam="true"/></canvas>)");
    std::string heard;
    Object listener;
    for (const char* id : {"slow", "quick"})
        Get<GameButton>(id)->AddListener(Bind(&listener, [&heard, id] { heard += std::string(id) + ";"; }));
    // The places below are read after a frame has run on the new page, and the taps then use these
    // fixed points.
    Frame();
    const Vector2 slow = RectOf("slow").Center();
    const Vector2 quick = RectOf("quick").Center();
    for (const Vector2& point : {slow, quick, quick})
        TapAt(point);
    EXPECT_EQ(heard, "quick;quick;") << "the first half second after its creation";
    heard.clear();
    // The tap after 0.6 seconds is taken. The next, 0.3 later, is refused. The third comes 0.6
    // after the accepted one and is taken, although only 0.3 after the refused one. The last, 0.1
    // later, is refused, which leaves two clicks.
    for (const double wait : {0.6, 0.3, 0.3, 0.1}) {
        Seconds(wait);
        TapAt(slow);
    }
    EXPECT_EQ(heard, "slow;slow;");
    // Only about 0.1 seconds have passed since the last accepted tap, so a tap here would be
    // refused.
    Get<GameButton>("slow")->RaiseButtonClicked();
    EXPECT_EQ(heard, "slow;slow;slow;") << "a click from code passes the wait";
}

// A toggle switched by the player sounds its new state; one set in place by a screen tells its listeners as usual but
// is silent, and is not left muted.
TEST_F(ToggleableButtons, AToggleSoundsItsNewStateExceptWhereAScreenSetsIt) {
    // The ordinary click sound is set to None, so the two sounds checked below come from the
    // toggle's on and off settings.
    page = Build(R"(<canvas><toggle id="option" anchor="center" size="200 100" clickedSoundSFXType="None"
                              toggleOnSoundSFXType="ConfirmButtonClick" toggleOffSoundSFXType="BackButtonClick"/>
                    </canvas>)");
    const Ref<GameToggle> toggle = Get<GameToggle>("option");
    std::vector<bool> heard;
    Object listener;
    toggle->AddListener(Bind(&listener, [&heard](bool isOn) { heard.push_back(isOn); }));
    Frames(3);
    const MixerSoundManager& mixer = Require<MixerSoundManager>();
    // This first change is silent but still reaches the listener, which is why the list at the end
    // starts with true.
    toggle->SetDefaultToggle(true);
    EXPECT_FALSE(mixer.IsSoundGroupPlaying("ui_confirm"));
    // Switching off comes first because the toggle is already on; the confirm sound, silent so
    // far, is then left for the switch back on.
    toggle->SetIsOn(false);
    EXPECT_TRUE(mixer.IsSoundGroupPlaying("ui_back"));
    toggle->SetIsOn(true);
    EXPECT_TRUE(mixer.IsSoundGroupPlaying("ui_confirm")) << "the toggle was left muted";
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(SmallWidgets, APopupHandsOverToTheNextOne) {
    // The second popup starts inactive, so the handover has to activate its object as well as show
    // it.
    Show(R"(<panel id="terms"><Popup/></panel><panel id="age" active="false"><Popup/></panel>)");
    const Ref<Popup> terms = Get<Popup>("terms");
    const Ref<Popup> age = Get<Popup>("age");
    terms->Show();
    terms->SwitchToPopup(age.Get());
    EXPECT_FALSE(terms->IsShow());
    EXPECT_TRUE(age->IsShow());
    EXPECT_TRUE(age->IsActiveSelf());

    age->SwitchToPopup(nullptr);
    EXPECT_FALSE(age->IsShow()) << "with nowhere to go it only closes";
}

// The wait counts real time, so a paused game does not hold a popup on the screen for ever; a popup that goes away
// during the wait ends it and hands its waiter back.
TEST_F(SmallWidgets, APopupThatNeverReachesItsHiddenStateIsPutAwayAfterItsWaitAndOneDestroyedMeanwhileIsLeftAlone) {
    Show(R"(<panel id="stuck"><Popup/></panel><panel id="gone"><Popup/></panel><panel id="owner"/>)");
    const Ref<Popup> stuck = Get<Popup>("stuck");
    const Ref<Popup> gone = Get<Popup>("gone");
    // The popup and the flag are passed by value because a coroutine keeps copies of its
    // parameters while it is suspended. The shared flag can then be written whenever the routine
    // ends, and the test reads it through its own pointer.
    const auto wait = [](Ref<Popup> popup, std::shared_ptr<bool> isDone) -> Routine {
        co_await popup->WaitHideAndSetDisable();
        *isDone = true;
    };
    const auto stuckDone = std::make_shared<bool>(false), goneDone = std::make_shared<bool>(false);
    // Both waiters run on a third object, so the routine that waits for the destroyed popup does
    // not belong to the object that goes away.
    Component* owner = Get<RectTransform>("owner").Get();
    // With scaled time standing still, only a wait that counts real time can end.
    Clock::SetTimeScale(0);
    stuck->Show();
    gone->Show();
    stuck->Close();
    gone->Close();
    owner->StartRoutine(wait(stuck, stuckDone));
    owner->StartRoutine(wait(gone, goneDone));
    Seconds(0.5);
    // Destroyed at about 0.5 seconds, well before the 1.2 second limit, so its waiter can finish
    // in the next frame only because the popup is gone.
    DestroyImmediate(gone->GetSceneObject());
    Frame();
    EXPECT_TRUE(*goneDone) << "the waiter goes on";

    // The stuck popup has now waited about 1.1 seconds, just short of its limit of 1.2. The
    // further 0.2 seconds take it to about 1.3, where it must have been put away and logged once.
    Seconds(0.6);
    EXPECT_TRUE(stuck->IsActiveSelf());
    EXPECT_FALSE(*stuckDone);
    Seconds(0.2);
    // The time scale is shared by everything on the clock, so it is put back before the test ends.
    Clock::SetTimeScale(1);
    EXPECT_FALSE(stuck->IsActiveSelf());
    EXPECT_TRUE(*stuckDone);
    EXPECT_EQ(CountLogged("Popup stuck is not hiding after 1.2 seconds."), 1);
}

TEST_F(SmallWidgets, APanelOrAnAnimatedPageWithoutAnAnimatorSaysSoAndStaysAsItWas) {
    Show(R"(<panel id="panel"><BasePanel/></panel><panel id="page"><BaseUIPageWithAnimation/></panel>)");
    const Ref<BasePanel> panel = Get<BasePanel>("panel");
    // The expected message is announced before the call that logs it, and the same goes for the
    // two cases below.
    ExpectError("Panel Animator is null. Failed to show.");
    panel->Show();
    ExpectError("Panel Animator is null. Failed to hide.");
    panel->Hide();
    EXPECT_TRUE(panel->IsActiveSelf());
    const Ref<BaseUIPageWithAnimation> page = Get<BaseUIPageWithAnimation>("page");
    ExpectError("BaseUIPageWithAnimation| SetAnimatorTrigger: Animator is missing");
    page->Hide();
    EXPECT_TRUE(page->IsActiveSelf()) << "hiding leaves the page to its own animation";
}

/// A loading screen that lets a menu show only once it is told to.
struct HeldLoadingCanvas : Object, ILoadingCanvas {
    void EnableLoadingProgressScreen() override {}
    void DisableLoadingProgressScreen() override {}
    bool IsLoadingProgressScreenEnabled() const override { return false; }
    void UpdateLoadingProgress(float value, bool) override { progress = value; }
    // Joins the key and its parameters with spaces, so the key "low" with the parameter "0" is
    // kept as "low 0" and a test can compare the whole call as one string.
    void SetNowLoadingText(const std::string& key, const std::vector<std::string>& parameters) override {
        text = key;
        for (const std::string& parameter : parameters)
            text += " " + parameter;
    }
    Owned<ILoadingSlideShow> CreateSlideShow() override { return nullptr; }
    void EnableLoadingCircleScreen() override {}
    void DisableLoadingCircleScreen() override {}
    void ShowLoadingCircleBackgroundImage() override {}
    void HideLoadingCircleBackgroundImage() override {}
    void EnableLoadingTransitionScreen() override {}
    void DisableLoadingTransitionScreen() override {}
    bool IsTransitioning() const override { return false; }
    // The gate that the animated page waits for; a test opens and closes it through isReady.
    bool IsMenuPanelShowReadied() const override { return isReady; }
    void SetBlockPanelEnableStatusChange(bool) override {}
    void ShowLoadingSizePopup(const std::string&) override {}

    bool isReady = false;
    float progress = -1;
    std::string text;
};

// An animated page comes on at once and plays its showing only once the loading screen lets menus show; a second
// show waits again, and a hide meanwhile drops the showing. The page has no animator, so each trigger it sets is
// told in the log.
TEST_F(SmallWidgets, AnAnimatedPagePlaysItsShowingOnlyOnceTheLoadingScreenLetsItAndNotAfterAHide) {
    HeldLoadingCanvas loading;
    // The context is given the address of a local object, so the Remove at the end has to run
    // before that object goes out of scope.
    SharedContext::Add<ILoadingCanvas>(&loading);
    Show(R"(<panel id="page" active="false"><BaseUIPageWithAnimation/></panel>)");
    const Ref<BaseUIPageWithAnimation> page = Get<BaseUIPageWithAnimation>("page");
    AllowError("SetAnimatorTrigger: Animator is missing");
    // Counts the log lines of all triggers so far, showing and hiding alike, so the numbers below
    // add up over the whole test.
    const auto triggers = [this] { return CountLogged("SetAnimatorTrigger: Animator is missing"); };
    page->Show();
    EXPECT_TRUE(page->IsActiveSelf()) << "at once";
    // Lets the first show settle into its wait, so that the second one meets a wait already under
    // way.
    Frames(3);
    page->Show();
    Frames(3);
    EXPECT_EQ(triggers(), 0);
    loading.isReady = true;
    Frames(2);
    EXPECT_EQ(triggers(), 1) << "one showing for the two shows";

    // The gate is closed again so that the next show is still waiting when the hide arrives.
    loading.isReady = false;
    page->Show();
    Frame();
    page->Hide();
    // One line from the earlier showing and one from the hide, which sets its trigger at once
    // without waiting for the gate.
    EXPECT_EQ(triggers(), 2) << "the hiding";
    loading.isReady = true;
    Frames(3);
    EXPECT_EQ(triggers(), 2) << "no showing after the hide";
    EXPECT_TRUE(page->IsActiveSelf());
    SharedContext::Remove<ILoadingCanvas>();
}

// The bar fills over the time given and reaches its end, while the percentage in the text stops at the greatest one
// allowed; a new start begins again from nothing, a start without time is refused, and the progress screen's end
// stops the filling.
TEST_F(SmallWidgets, TheAutomaticProgressFillsTheBarOverItsTimeAndItsTextStopsAtTheGreatestPercentage) {
    HeldLoadingCanvas loading;
    SharedContext::Add<ILoadingCanvas>(&loading);
    LoadingVisualizer visualizer;
    visualizer.Init();
    visualizer.StartAutoUpdateLoadingProgress(4, 99, "generic/welcome/player-sign-in-progress");
    Frame();
    Seconds(1);
    // One second of four is a quarter; the tolerance covers the extra frame and the length of a
    // single frame.
    EXPECT_NEAR(loading.progress, 0.25f, 0.02f);
    // The key has 39 characters and the space after it makes 40, so everything is compared except
    // the percentage, which depends on the exact frame.
    EXPECT_EQ(loading.text.substr(0, 40), "generic/welcome/player-sign-in-progress ");
    // About 4.5 seconds have now passed of the 4 given, so the bar is full at 1 while the text is
    // held at 99.
    Seconds(3.5);
    EXPECT_EQ(loading.progress, 1);
    EXPECT_EQ(loading.text, "generic/welcome/player-sign-in-progress 99");

    // Asks for a limit of 150 to show that the text is also capped at 100.
    visualizer.StartAutoUpdateLoadingProgress(2, 150, "key");
    Frame();
    EXPECT_LT(loading.progress, 0.1f) << "a new start begins from nothing";
    ExpectError("totalSeconds is less than or equal to 0. Fail to StartAutoUpdateLoadingProgress");
    // The refused start must leave the two-second filling running. After 2.5 seconds the text
    // therefore still carries "key" and not "other".
    visualizer.StartAutoUpdateLoadingProgress(0, 50, "other");
    Seconds(2.5);
    EXPECT_EQ(loading.text, "key 100") << "the running filling is left alone and a percentage above 100 is 100";

    // A limit below zero counts as 0, so the text stays at 0 even halfway through the filling.
    visualizer.StartAutoUpdateLoadingProgress(2, -5, "low");
    Seconds(1);
    EXPECT_EQ(loading.text, "low 0");
    // The filling is stopped about halfway, one second into two. Had it gone on, the progress
    // would differ after the next two seconds.
    visualizer.DisableLoadingProgressScreen(false);
    const float stopped = loading.progress;
    Seconds(2);
    EXPECT_EQ(loading.progress, stopped) << "the progress screen's end stops the filling";
    // The visualizer is disposed while the canvas is still registered, and the canvas is taken out
    // last.
    visualizer.Dispose();
    SharedContext::Remove<ILoadingCanvas>();
}

TEST_F(SmallWidgets, ARectCopierTakesItsTargetsOffsetsOnceAFrameAfterEachEnabling) {
    Show(R"(<panel id="target" anchor="fill" margin="10 20 30 40"/>
            <panel id="copy" anchor="fill"><UICopyRectTransform targetRectTransform="target"/></panel>)");
    Frame();
    const Ref<RectTransform> target = Get<RectTransform>("target"), copy = Get<RectTransform>("copy");
    EXPECT_EQ(copy->OffsetMin(), target->OffsetMin());
    EXPECT_EQ(copy->OffsetMax(), target->OffsetMax());

    // The new offsets differ from those the margin gave, so a copy made in any of the next frames
    // would show.
    target->SetOffsets({5, 5}, {-5, -5});
    Frames(3);
    EXPECT_NE(copy->OffsetMin(), Vector2(5, 5)) << "not copied continuously";
    // Switching the object off and on counts as a new enabling, which asks for one more copy in
    // the following frame.
    page->FindById("copy")->SetActive(false);
    page->FindById("copy")->SetActive(true);
    EXPECT_NE(copy->OffsetMin(), Vector2(5, 5)) << "a frame later";
    Frame();
    EXPECT_EQ(copy->OffsetMin(), Vector2(5, 5));
    EXPECT_EQ(copy->OffsetMax(), Vector2(-5, -5));
}

TEST_F(SmallWidgets, LinkedTextsShrinkTogetherUntilTheFinalOneFits) {
    Show(R"(<panel id="group"><UILinkedTextExpander firstText="first" finalText="final"/>
              <text id="first" size="600 40" wrap="false" text="Short"/>
              <text id="final" size="200 40" wrap="false" text="Much too long for its place"/></panel>)");
    const Ref<Text> first = Get<Text>("first"), final = Get<Text>("final");
    const float start = final->FontSize();
    // The shrinking stops at 12, so the text must start clearly above that for the test to see it
    // shrink.
    ASSERT_GT(start, 13);
    // Gives as many frames as the starting size has points, so a step of one point a frame is
    // enough to reach the final size.
    Frames(int(start));
    EXPECT_FALSE(final->IsOverflowing());
    EXPECT_LT(final->FontSize(), start);
    EXPECT_EQ(first->FontSize(), final->FontSize()) << "shrunk together";

    // At a width of 20 the text cannot fit even at the smallest size, so the shrinking runs into
    // its lower limit and takes the first text with it.
    Show(R"(<panel id="group"><UILinkedTextExpander firstText="first" finalText="final"/>
              <text id="first" size="600 40" wrap="false" text="Short"/>
              <text id="final" size="20 40" wrap="false" text="Much too long for its place"/></panel>)");
    Frames(int(start));
    EXPECT_EQ(Get<Text>("final")->FontSize(), 12) << "never below 12";
    EXPECT_EQ(Get<Text>("first")->FontSize(), 12);

    // The roles are swapped: the first text overflows and the final one fits, so neither size goes
    // down.
    Show(R"(<panel id="group"><UILinkedTextExpander firstText="first" finalText="final"/>
              <text id="first" size="60 80" wrap="false" text="Much too long for its place"/>
              <text id="final" size="600 80" wrap="false" text="Fits"/></panel>)");
    Frames(5);
    EXPECT_EQ(Get<Text>("first")->FontSize(), Get<Text>("final")->FontSize()) << "only the final text is looked at";
    EXPECT_GE(Get<Text>("first")->FontSize(), start);
}

TEST_F(SmallWidgets, TheVersionLabelShowsOnlyInItsScenes) {
    // The phase text starts as "old" so that an empty text afterwards shows it was overwritten and
    // not merely left blank.
    page = Build(R"(<canvas><panel id="label"><UIVersionNumber versionNumberText="version" releasePhaseText="phase"
                supportedScenes="Lobby"/><text id="version"/><text id="phase" text="old"/></panel></canvas>)");
    const Ref<UIVersionNumber> label = Get<UIVersionNumber>("label");
    const Ref<Text> version = Get<Text>("version"), phase = Get<Text>("phase");
    Frame();
    EXPECT_EQ(version->GetText(), "-") << "no remote configuration";
    EXPECT_EQ(phase->GetText(), "");
    label->RefreshVisibility("Battle");
    EXPECT_FALSE(version->GetSceneObject()->IsActiveSelf());
    // A text planted while the label is hidden shows whether coming back to a supported scene
    // writes the version again or only makes it visible.
    version->SetText("stale");
    label->RefreshVisibility("Lobby");
    EXPECT_TRUE(version->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(version->GetText(), "-") << "refreshed";
}

} // namespace
} // namespace pellinor
