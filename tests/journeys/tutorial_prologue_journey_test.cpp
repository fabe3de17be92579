#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/backend/errors/error_message_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/data/records/config_data.h"
#include "game/services/localization/localization_helper.h"
#include "game/story/conversation_manager.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_cross_skill_story_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial done but the second act of the prologue.
constexpr std::string_view STARTER = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-squad-01", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// Every tutorial done but the first act of the prologue.
constexpr std::string_view FIRST_ACT_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-02", "tut-squad-01", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// Every tutorial done up to the cross skill battle, but not the naming act after it.
constexpr std::string_view NAMING_ACT_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-cb-02",
    "tut-squad-01", "tut-story-01", "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01",
    "tut-reroll-01", "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01",
    "tut-blitz-intensity-01", "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01",
    "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// The first two acts were played, with their progress recorded.
constexpr std::string_view PROLOGUE_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []},
  "main-story_00_02": {"CompletedObjectives": []}}}}})";

/// The opening battle was played, with its progress recorded.
constexpr std::string_view OPENING_PLAYED =
    R"({"GameProgressions": {"Story": {"ActProgression": {"opening_story_01": {"CompletedObjectives": []}}}}})";

/// The first act was played in the tutorial before, with its progress recorded.
constexpr std::string_view FIRST_ACT_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []}}}}})";

class PrologueTutorialJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    /// The battle that the tutorial state hosts.
    GameplayStateController* TutorialBattle() {
        if (!IsIn(GameStateType::Tutorial))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        return host.GetGameplayStateController().Get();
    }
    void SkipConversation() {
        Press("skipButton");
        Press("StorySummaryPopup/confirmButton");
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    /// Replaces what the field holds.
    void Retype(std::string_view field, const std::string& text) {
        Tap(field);
        for (int i = 0; i < 40; ++i)
            ScreenTest::Press(Key::Backspace);
        Type(text);
    }
    /// At 16:9, 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        LocalizationHelper::SetLanguage("TH");
        Seconds(0.3);
        Picture(name + "-th");
        LocalizationHelper::SetLanguage("EN");
        Seconds(0.3);
    }
    /// A new account whose story has come as far as the patch says, signed in and past the start button.
    void StartNewAccount(std::string_view starter, std::string_view progress) {
        Server().EditStarter(starter);
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        // The account is made by the sign-in that the start button sends.
        WaitUntil([this] { return !Server().PlayerIds().empty(); }, "the new account");
        Server().EditPlayer(progress);
        PlayTheBattleTutorials();
    }
    /// Through the act's battle, its closing lines and its reward, to the end of the tutorial and the lobby.
    void PlayTheActToItsEnd() {
        // The act's battle runs in the tutorial state, on the battle scene that it loads once the conversation is over.
        WaitUntil([this] { return TutorialBattle() != nullptr; }, "the act's battle", 60);
        WaitUntil(
            [this] {
                const GameplayStateController* battle = TutorialBattle();
                return !battle || battle->CurrentStateType() == GameplayStateType::Result->TypeIndex;
            },
            "the result", BATTLE_LIMIT);
        Seconds(1);
        Offer("continueButton");
        WaitUntil(
            [this] {
                Offer("skipButton");
                Offer("StorySummaryPopup/confirmButton");
                Offer("GenericRewardPopup/closeButton");
                return !Tutorials().HasActiveTutorialSequence();
            },
            "the act's end", 120);
        WaitForLobby();
    }
    /// The next start, from nothing but the server's record, goes straight to the lobby.
    void ExpectStraightToTheLobbyAfterARestart() {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        PressStart();
        WaitForLobby();
        EXPECT_EQ(Battle(), nullptr);
        EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    }
};

TEST_F(PrologueTutorialJourney, TheFirstActAsksForANameChecksItSavesItAndIsNotPlayedAgainAfterARestart) {
    StartNewAccount(FIRST_ACT_DUE, OPENING_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-01"); }, "the first prologue act");

    // Skipping the conversation stops at the line before the name, where the popup opens with the saved name.
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    const std::string stored = Server().ReadPlayer("/Name");
    const std::string savedName = stored.substr(1, stored.size() - 2);
    SkipConversation();
    WaitFor("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput");
    Seconds(0.6);
    EXPECT_EQ(TextOf("nameInput"), savedName);
    // Behind the popup stands the question; the line that speaks the name waits for it.
    EXPECT_EQ(TextOf("lineText"), "Ashford, second of the watch. And you are?")
        << "the default name is spoken behind the popup";
    Seconds(3);
    EXPECT_EQ(TextOf("lineText"), "Ashford, second of the watch. And you are?") << "the conversation waits";
    // The line behind the popup follows a change of language.
    LocalizationHelper::SetLanguage("TH");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
    Frames(2);
    EXPECT_EQ(TextOf("lineText"), "แอชฟอร์ด รองหัวหน้าเวรยาม แล้วคุณล่ะ?");
    LocalizationHelper::SetLanguage("EN");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    Frames(2);
    Pictures("tutorial-prologue-name");

    // Each change is checked as it is typed; a name against the rules is refused on confirm and the popup stays.
    Retype("nameInput", "");
    EXPECT_THAT(TextOf("nameDescription"), testing::HasSubstr("ENTER A NAME"));
    Retype("nameInput", "Ysolde!");
    Seconds(0.6);
    Tap("nameConfirm");
    EXPECT_TRUE(IsVisible("nameAdjustmentPopup"));
    EXPECT_NE(TextOf("nameDescription"), "");
    Pictures("tutorial-prologue-name-refused");
    EXPECT_EQ(Server().RequestCount("/api/player/update_name"), 0u);

    // The conversation goes on, skipping again, with the name just given.
    std::vector<std::string> linesAfter;
    ConversationManager& conversation = *Require<GameController>().GetConversationManager();
    const Owned<Object> listener = MakeOwned<Object>();
    conversation.EventConversationLineStart.Add(
        listener.Get(),
        [&linesAfter](const Shared<engine::DialogueSubtitle>& line) { linesAfter.push_back(line->formattedText); });
    Retype("nameInput", "Ysolde");
    Seconds(0.6);
    Tap("nameConfirm");
    // The popup leaves as it stood: its field keeps its frame until it has gone.
    const Ref<SceneObject> frame = Find("nameAdjustmentPopup/nameFieldFrame");
    WaitUntil(
        [&] {
            if (IsVisible("nameAdjustmentPopup/nameFieldFrame"))
                EXPECT_TRUE(frame->GetComponent<Image>()->GetSprite()) << "the name's frame emptied while it shows";
            return !IsVisible("nameAdjustmentPopup/nameInput");
        },
        "the name popup to go");
    EXPECT_EQ(Server().ReadPlayer("/Name"), R"("Ysolde")");
    Seconds(1);
    conversation.EventConversationLineStart.Remove(listener.Get());
    ASSERT_FALSE(linesAfter.empty());
    EXPECT_EQ(linesAfter.front(), "Ysolde. I was told to report to the watch.");

    PlayTheActToItsEnd();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-prologue-story-01"), std::string::npos);
    ExpectStraightToTheLobbyAfterARestart();
}

// The saved name confirmed as it stands sends nothing and lets the conversation go on with it.
TEST_F(PrologueTutorialJourney, TheSavedNameConfirmedUnchangedSendsNothingAndTheActGoesOn) {
    StartNewAccount(FIRST_ACT_DUE, OPENING_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-01"); }, "the first prologue act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    const std::string stored = Server().ReadPlayer("/Name");
    SkipConversation();
    WaitFor("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput");
    Seconds(0.6);
    Tap("nameConfirm");
    WaitUntilGone("nameAdjustmentPopup/nameInput");
    EXPECT_EQ(Server().RequestCount("/api/player/update_name"), 0u);
    EXPECT_EQ(Server().ReadPlayer("/Name"), stored);
    PlayTheActToItsEnd();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-prologue-story-01"), std::string::npos);
}

// The naming act has no battle: the conversation, the name and the act's end come one after another.
// The field stops at the longest name the game takes; the popup says so as it fills, with the count of what is typed
// beside the check, warning once the field is full.
TEST_F(PrologueTutorialJourney, TheNameFieldCountsWhatIsTypedAgainstTheLongestName) {
    StartNewAccount(FIRST_ACT_DUE, OPENING_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-01"); }, "the first prologue act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    SkipConversation();
    WaitFor("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput");
    Seconds(0.6);
    const int limit = Require<GameDataManager>().GetGameConfig()->MaxPlayerName;
    ASSERT_GT(limit, 6);
    const auto count = [&](size_t typed) { return std::to_string(typed) + "/" + std::to_string(limit); };
    ASSERT_TRUE(IsVisible("nameAdjustmentPopup/nameCount")) << "the count shows with the saved name";
    EXPECT_EQ(TextOf("nameCount"), count(TextOf("nameInput").size()));
    const auto isAtTheFieldsRightEdge = [this] {
        return std::abs(RectOf("nameCount").Max().x - RectOf("nameFieldFrame").Max().x) <= 2;
    };
    EXPECT_FALSE(IsVisible("nameAdjustmentPopup/nameValidationIcon"));
    EXPECT_TRUE(isAtTheFieldsRightEdge()) << "the count stands at the field's right edge with nothing beside it";
    Pictures("tutorial-prologue-name");

    Retype("nameInput", "Ysolde");
    Seconds(0.3);
    EXPECT_EQ(TextOf("nameCount"), count(6));
    EXPECT_TRUE(IsVisible("nameAdjustmentPopup/nameValidationIcon")) << "the check's tick stands beside the count";
    const Rect tick = RectOf("nameValidationIcon"), figure = RectOf("nameCount");
    EXPECT_LE(std::abs(tick.Center().y - figure.Center().y), 4.f) << "the count is on the tick's line";
    EXPECT_TRUE(isAtTheFieldsRightEdge()) << "the count ends under the field's right edge";
    const auto isWarned = [this] {
        const Ref<Text> text = Find("nameCount")->GetComponent<Text>();
        return text->GetText() != text->PlainText();
    };
    EXPECT_FALSE(isWarned()) << "a field with room left is told plainly";

    Retype("nameInput", "YsoldeOfTheNorthernWatch");
    Seconds(0.3);
    EXPECT_EQ(TextOf("nameInput"), std::string("YsoldeOfTheNorthernWatch").substr(0, limit));
    EXPECT_EQ(TextOf("nameCount"), count(limit));
    EXPECT_TRUE(isWarned()) << "a full field is told in the warning colour";
    Pictures("tutorial-prologue-name-full");

    ScreenTest::Press(Key::Backspace);
    Seconds(0.3);
    EXPECT_EQ(TextOf("nameCount"), count(limit - 1));
    EXPECT_FALSE(isWarned());

    // A full field against the rules: the warning's line ends well before the count, which does not read on from it.
    Retype("nameInput", std::string(limit - 1, 'Y') + "!");
    Seconds(0.3);
    ASSERT_TRUE(IsVisible("nameAdjustmentPopup/nameDescription"));
    EXPECT_EQ(TextOf("nameCount"), count(limit));
    EXPECT_GE(RectOf("nameCount").Min().x - RectOf("nameDescription").Max().x, 24.f);
}

TEST_F(PrologueTutorialJourney, TheNamingActAfterTheCrossSkillBattleStopsAnAutoPlayingConversationForTheName) {
    OfferAlso<TutorialCrossSkillStorySequence>();
    StartNewAccount(NAMING_ACT_DUE, PROLOGUE_PLAYED);
    WaitUntil([this] { return IsRunning("tut-story-act-03"); }, "the naming act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    Press("autoModeButton");
    WaitUntil([this] { return IsVisible("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput"); },
              "the name popup", 60);
    Seconds(0.6);
    EXPECT_FALSE(Require<GameController>().GetConversationManager()->IsAutoPlay())
        << "the auto-play holds for the name";
    Pictures("tutorial-naming-act-name");
    Retype("nameInput", "Maren");
    Seconds(0.6);
    Tap("nameConfirm");
    WaitUntilGone("nameAdjustmentPopup/nameInput");
    EXPECT_EQ(Server().ReadPlayer("/Name"), R"("Maren")");
    // The line that the popup uncovers already speaks the new name.
    EXPECT_EQ(TextOf("lineText"), "Maren, Captain. Left hand, so the right is free.");
    EXPECT_TRUE(Require<GameController>().GetConversationManager()->IsAutoPlay()) << "and goes on after it";

    // The act ends on its reward, uncovered.
    WaitFor("GenericRewardPopup/closeButton", 60);
    Seconds(0.6);
    Pictures("tutorial-naming-act-reward");
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the act's end", 60);
    WaitForLobby();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-story-act-03"), std::string::npos);
    ExpectStraightToTheLobbyAfterARestart();
}

TEST_F(PrologueTutorialJourney, TheSecondActIsPlayedBeforeTheLobbyAndIsNotPlayedAgainAfterARestart) {
    // The story act's cadets come with the act's own bond levels rather than the player's.
    StartNewAccount(STARTER, FIRST_ACT_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");

    // The act's own conversation comes first, uncovered by the loading screen.
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    Seconds(1);
    Picture("tutorial-prologue-second-conversation");
    SkipConversation();
    PlayTheActToItsEnd();
    EXPECT_NE(Server().ReadPlayer("/Tutorials").find("tut-prologue-story-02"), std::string::npos);
    ExpectStraightToTheLobbyAfterARestart();
}

// A won story battle holds only its victory, with the act's name, and goes on by itself: no team level, no
// continue. The act's end then gives its rewards over the field.
TEST_F(PrologueTutorialJourney, TheSecondActsBattleEndsOnItsVictoryAloneThenTheActsRewards) {
    StartNewAccount(STARTER, FIRST_ACT_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    SkipConversation();
    WaitUntil([this] { return TutorialBattle() != nullptr; }, "the act's battle", 60);
    WaitUntil([this] { return IsVisible("victoryTitle"); }, "the victory", BATTLE_LIMIT);
    Seconds(0.1);
    EXPECT_EQ(TextOf("stageNameText"), "Two by Two");
    EXPECT_EQ(TextOf("victoryTitle"), "Victory");
    EXPECT_TRUE(IsVisible("stageSummaryPanel/l2dHolder/character")) << "the act's best cadet stands beside it";
    for (const char* step : {"teamLevel", "objectiveClearInfo", "continueButton", "nextStageButton"})
        EXPECT_FALSE(IsVisible(step)) << step;
    Picture("tutorial-prologue-second-victory");

    WaitFor("GenericRewardPopup/closeButton", 30);
    Seconds(0.6);
    Pictures("tutorial-prologue-second-reward");
    EXPECT_FALSE(IsVisible("victoryTitle"));
    EXPECT_TRUE(IsVisible("GenericRewardPopup/genericRewardHeader"));
    const std::vector<Ref<SceneObject>> amounts = FindAll("GenericRewardPopup/amountText");
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText[0]"), "×40");
    EXPECT_EQ(TextOf("GenericRewardPopup/amountText[1]"), "×2,000");
    Press("GenericRewardPopup/closeButton");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the act's end", 60);
    WaitForLobby();
}

// The act's objective card comes in only after the loading cover with the game's logo has faded away.
TEST_F(PrologueTutorialJourney, TheSecondActsObjectiveCardWaitsForTheLoadingLogoToGo) {
    StartNewAccount(STARTER, FIRST_ACT_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    SkipConversation();
    WaitUntil([this] { return TutorialBattle() != nullptr; }, "the act's battle", 60);
    bool sawCard = false, sawLogo = false;
    for (int frame = 0; frame < 60 * 40 && !sawCard; ++frame) {
        Frame();
        const bool logo = IsVisible("loadingScreenTransitionPanel");
        sawLogo = sawLogo || logo;
        if (IsVisible("defaultObjectivePanel/storyGroup")) {
            sawCard = true;
            EXPECT_FALSE(logo) << "the objective card shows while the logo is still fading over it";
            Picture("tutorial-prologue-second-objective");
        }
    }
    EXPECT_TRUE(sawLogo) << "the act's battle loads behind the cover";
    EXPECT_TRUE(sawCard) << "the act's objective card";
}

// Outside its battle the tutorial state holds nothing that a restart must wait for: an error that restarts the game,
// raised during the act's conversation, shows at once and its button starts the game again.
TEST_F(PrologueTutorialJourney, AnErrorThatRestartsTheGameDuringAnActsConversationShowsAndRestarts) {
    StartNewAccount(STARTER, FIRST_ACT_PLAYED);
    WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");
    WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
    ASSERT_EQ(TutorialBattle(), nullptr);
    Require<GameController>().GetErrorMessageController()->ShowRestartError("7000002");
    WaitFor("errorPopup/okButton", 5);
    Seconds(0.6);
    Picture("tutorial-restart-error-in-the-conversation");
    Press("errorPopup/okButton");
    WaitForState(GameStateType::PressStart);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

// A lesson's battle that cannot be built, for want of its sub-stage or of a cadet, ends on the error screen rather than
// behind the battle's loading screen.
TEST_F(PrologueTutorialJourney, ALessonsBattleThatCannotBeBuiltEndsOnTheErrorScreen) {
    struct Fault {
        std::string what;
        std::function<void(GameDataManager&)> make;
    };
    for (const Fault& fault :
         std::vector<Fault>{{"sub-stage",
                             [](GameDataManager& data) {
                                 data.TryGetSubstageData(GameModeEnum::Story, "main-story_00_02_s1")->AssetPath =
                                     "Substage_gone";
                             }},
                            {"cadet", [](GameDataManager& data) {
                                 data.TryGetEnemyWaveData(GameModeEnum::Story, "main-story_00_02_w1")->EnemyIDs = {
                                     "no_such_enemy", "no_such_enemy", "no_such_enemy"};
                             }}}) {
        SCOPED_TRACE(fault.what);
        AllowError("");
        StartNewAccount(STARTER, FIRST_ACT_PLAYED);
        WaitUntil([this] { return IsRunning("tut-prologue-story-02"); }, "the second prologue act");
        fault.make(*Require<GameController>().GetGameDataManager());
        WaitUntil([this] { return IsVisible("lineText"); }, "the act's first line", 60);
        SkipConversation();
        WaitUntil([this] { return IsIn(GameStateType::Error) && IsVisible("errorText"); }, "the error screen", 60);
        EXPECT_EQ(TextOf("errorText"), "Something went wrong. Please restart the game.");
        Picture("tutorial-battle-without-its-" + fault.what);
        StartOver();
    }
}

} // namespace
} // namespace pellinor
