#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "game/app/game_controller.h"
#include "game/services/localization/localization_helper.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_character_selection_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"
#include "support/engine/assets_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pellinor {
namespace {

/// Every tutorial done but the choice of the first cadet, with the prologue's acts before its last one played.
constexpr std::string_view CHOICE_DUE = R"({
  "Tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01"],
  "GameProgressions": {"Story": {"ActProgression": {
    "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []},
    "main-story_00_02": {"CompletedObjectives": []}, "main-story_00_03": {"CompletedObjectives": []},
    "main-story_00_04": {"CompletedObjectives": []}}}}
})";

/// Every tutorial done but the battle lessons, which the player skips, and the choice of the first cadet.
constexpr std::string_view SKIP_AND_CHOICE_DUE = R"({
  "tutorials": ["tut-squad-01", "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01",
    "tut-reroll-01", "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01",
    "tut-blitz-intensity-01", "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01",
    "tut-enhance-01", "tut-skill-01", "tut-bond-01"]
})";

class CharacterSelectionJourney : public RoadJourney {
protected:
    CharacterSelectionJourney() { OfferAlso<TutorialCharacterSelectionSequence>(); }
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    bool HasTutorial(std::string_view id) {
        return Server().ReadPlayer("/Tutorials").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }
    bool OwnsCharacter(std::string_view id) {
        return Server().ReadPlayer("/Characters").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }
    std::string Field(const sandbox::FieldList& fields, std::string_view name) {
        for (const auto& [key, value] : fields)
            if (key == name)
                return value;
        return {};
    }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }
    /// At 16:9 and 4:3, and in Thai at 4:3, 16:9 and 19.5:9; only when pictures are asked for.
    void Pictures(const std::string& name, const std::string& dialogKey = {}) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.1);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.1);
        ThaiPictures(std::getenv("PELLINOR_PICTURES"), name, dialogKey, [this](const std::string& key) {
            Tutorials().GetTutorialSequenceHandler().DialogVisualizer().SetDialogText(key);
        });
    }
    /// The act's first-clear rewards come up alone, and the cards only once they are closed.
    void CloseTheActsRewards() {
        WaitFor("GenericRewardPopup/closeButton", 60);
        Seconds(1);
        EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel/card1"));
        Pictures("tutorial-character-selection-act-rewards");
        Tap("GenericRewardPopup/closeButton");
        WaitUntilGone("GenericRewardPopup");
    }
    /// The mean light of the screen's band above the cards, from 0 (black) to 1.
    float LightAboveTheCards() {
        const TexturePtr picture = Shot();
        const Rect cards = RectOf("TutorialCharacterSelectionPanel/cardRow");
        // Pictures count from the bottom, as the rectangles of the screen driver do.
        double sum = 0;
        int pixels = 0;
        for (int y = int(cards.YMax()) + 1; y < picture->Height(); y += 2)
            for (int x = 0; x < picture->Width(); x += 4) {
                const Color pixel = picture->GetPixel(x, y);
                sum += (pixel.r + pixel.g + pixel.b) / 3;
                pixels++;
            }
        return pixels ? float(sum / pixels) : 0;
    }
    void StartAgain() {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        PressStart();
        WaitForLobby();
    }
};

TEST_F(CharacterSelectionJourney, TheFirstCadetIsChosenAmongTheCardsGrantedAndNotOfferedAfterARestart) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    ASSERT_FALSE(OwnsCharacter("locke"));
    ASSERT_FALSE(OwnsCharacter("momiji"));
    Server().EditPlayer(CHOICE_DUE);
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    WaitUntil([this] { return IsRunning("tut-cs-01"); }, "the choice of the first cadet", 60);

    // The prologue's last act plays its conversation in the lobby first, and its rewards are closed before the cards.
    WaitFor("skipButton", 60);
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");
    CloseTheActsRewards();

    // The cards come with the line; the confirm waits for a first pick.
    WaitFor("TutorialCharacterSelectionPanel/card1", 60);
    Seconds(1.5);
    EXPECT_FALSE(IsVisible("GenericRewardPopup")) << "nothing of the act under the cards";
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel/confirmButton"));
    // The cards stand in the academy's hall, not on a black screen.
    const float light = LightAboveTheCards();
    EXPECT_GT(light, 0.095f) << "a black screen behind the cards";
    Pictures("tutorial-character-selection-cards", "tutorial/tut-cs-01/00");
    // The line keeps clear of the cards and the prompt, on a wide screen as on a square one.
    Screen& screen = Service<Screen>();
    const Vector2 wide = screen.Size();
    for (const Vector2& size : {wide, Vector2(1440, 1080)}) {
        screen.SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Seconds(0.3);
        const Rect line = RectOf("leftDialogNode");
        for (const char* pointed : {"TutorialCharacterSelectionPanel/card0", "TutorialCharacterSelectionPanel/card1",
                                    "TutorialCharacterSelectionPanel/selectCharacterText"})
            EXPECT_FALSE(line.Overlaps(RectOf(pointed))) << pointed << " at " << size.x << "x" << size.y;
    }
    screen.SetSize(static_cast<int>(wide.x), static_cast<int>(wide.y));
    Seconds(0.3);
    Tap("TutorialCharacterSelectionPanel/card1");
    WaitFor("TutorialCharacterSelectionPanel/confirmButton");
    const std::string lockeText = TextOf("characterDescriptionText");
    EXPECT_FALSE(lockeText.empty());
    Seconds(0.6);
    // The picked card shows its cadet at full length in place of the face; the others keep their faces.
    EXPECT_TRUE(IsVisible("TutorialCharacterSelectionPanel/card1/fullArt"));
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel/card1/portrait")) << "the full art is drawn over the face";
    EXPECT_TRUE(IsVisible("TutorialCharacterSelectionPanel/card0/portrait"));
    // Its description follows the language, as the page's other labels do.
    LocalizationHelper::SetLanguage("TH");
    Seconds(0.3);
    EXPECT_EQ(TextOf("characterDescriptionText"), LocalizationHelper::GetLocalizedString("character/locke/biography"));
    LocalizationHelper::SetLanguage("EN");
    Seconds(0.3);
    Pictures("tutorial-character-selection-picked");

    // Another card takes the pick and its description; the confirm stays.
    Tap("TutorialCharacterSelectionPanel/card0");
    Seconds(0.6);
    EXPECT_NE(TextOf("characterDescriptionText"), lockeText);
    EXPECT_TRUE(IsVisible("TutorialCharacterSelectionPanel/confirmButton"));
    Tap("TutorialCharacterSelectionPanel/confirmButton");

    // The checkpoint claims the chosen cadet's reward group, and the cadet granted is unveiled.
    WaitUntil([this] { return HasTutorial("tut-cs-01"); }, "the choice's checkpoint");
    WaitUntilGone("TutorialCharacterSelectionPanel/card0");
    Seconds(1.2);
    // The cadet chosen is the one unveiled.
    WaitFor("newTag");
    EXPECT_EQ(TextOf("nameText"), "Momiji");
    Pictures("tutorial-character-selection-unveiling");
    EXPECT_EQ(Field(Server().LastRequest("/api/Tutorial/Update"), "ClaimRewardIndex"), "0");
    EXPECT_TRUE(OwnsCharacter("momiji"));
    EXPECT_FALSE(OwnsCharacter("locke"));
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the unveiling", 60);
    // The main menu answers again once the lesson is over.
    Press("operationButton");
    WaitFor("expeditionButton/operationButton");

    StartAgain();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_EQ(Server().RequestCount("/api/Tutorial/Update"), 1u);
}

// Cards and reward groups that name different cadets hold the choice back, unrecorded, until the next restart,
// instead of ending it and offering it again without end; the lobby is the player's meanwhile.
TEST_F(CharacterSelectionJourney, CardsThatTheRewardsDoNotMatchHoldTheChoiceBackUntilTheNextRestart) {
    Server().PublishGameData(
        R"({"tutorial_data": {"tut-cs-01": {"reward_group_ids": ["rw-tut-cs-01-momiji", "rw-tut-cs-01-locke"]}}})");
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    Server().EditPlayer(CHOICE_DUE);
    ExpectError("ValidateCharacterIds: characters only in the reward data: []; only on the panel: [conrad]");
    ExpectError("DoTutorialSequenceRoutine: Abort sequence due to invalid character data.");
    ExpectError("Tutorial sequence tut-cs-01 could not start");
    AllowError("tutorial sequence setup tutorial sequence process can't be completed for tutorial id tut-cs-01");
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    WaitForLobby();
    Seconds(10);
    EXPECT_EQ(CountLogged("Abort sequence due to invalid character data"), 1);
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel/card0"));
    EXPECT_EQ(Server().RequestCount("/api/Tutorial/Update"), 0u);
    Press("operationButton");
    WaitFor("expeditionButton/operationButton");

    StartAgain();
    Seconds(5);
    EXPECT_EQ(CountLogged("Abort sequence due to invalid character data"), 2) << "offered once more after the restart";
    EXPECT_FALSE(HasTutorial("tut-cs-01"));
}

// The unveiling's pages that cannot load leave the cadet chosen granted and the lesson ended, instead of the lesson
// waiting for ever for an unveiling that cannot come.
TEST_F(CharacterSelectionJourney, WhenTheUnveilingCannotLoadTheChosenCadetIsGrantedAndTheLessonEnds) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    Server().EditPlayer(CHOICE_DUE);
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    const std::string page = "recruitment/result.xml";
    std::ifstream file(AssetsDir() / "content" / page, std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(file), {}};
    ASSERT_THAT(original, testing::HasSubstr("ResultRecruitOverlayCanvas"));
    AssetLibrary::MountFile(page, "<assets/>");
    ExpectError("[RecruitmentVisualizer].LoadUIRecruitmentResult: Load process is completed but result is null.");
    ExpectError("DoShowResultRoutine: Fail to load the recruitment result");
    AllowError("Failed to load");
    AllowError("fully loaded but asset is null");
    AllowError("is loaded but instance could not be found");
    AllowError("ShowUnlockedCharacterProcess: the recruitment result could not be loaded");
    Tap("startButton");
    WaitUntil([this] { return IsRunning("tut-cs-01"); }, "the choice of the first cadet", 60);
    WaitFor("skipButton", 60);
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");
    CloseTheActsRewards();
    WaitFor("TutorialCharacterSelectionPanel/card1", 60);
    Seconds(1.5);
    Tap("TutorialCharacterSelectionPanel/card0");
    WaitFor("TutorialCharacterSelectionPanel/confirmButton");
    Tap("TutorialCharacterSelectionPanel/confirmButton");

    WaitUntil([this] { return HasTutorial("tut-cs-01"); }, "the choice's checkpoint");
    WaitUntil([this] { return !Tutorials().HasActiveTutorialSequence(); }, "the lesson's end", 30);
    AssetLibrary::MountFile(page, original);
    EXPECT_TRUE(OwnsCharacter("momiji"));
    EXPECT_FALSE(IsVisible("TutorialCharacterSelectionPanel/card0")) << "the cards are put away";
    EXPECT_FALSE(IsVisible("leftDialogNode")) << "the lesson's line is put away";
    EXPECT_TRUE(IsVisible("MainmenuCanvas")) << "the lobby's main menu is back";
}

// The prologue's acts that the lessons play or leave out count as cleared once the lessons are skipped, so the act
// before the choice starts on the server.
TEST_F(CharacterSelectionJourney, AfterTheBattleLessonsAreSkippedTheChoicesActStartsAndEndsOnTheServer) {
    Server().EditStarter(SKIP_AND_CHOICE_DUE);
    StartGame();
    ChooseLanguageAndAcceptTerms();
    Download();
    WaitFor("loginPanel/guestBtn");
    Tap("guestBtn");
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    Tap("startButton");
    WaitFor("ConfirmPopup/cancelButton");
    Seconds(0.6);
    Tap("ConfirmPopup/cancelButton");
    WaitFor("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput", 90);
    Seconds(0.6);
    Tap("nameConfirm");
    WaitUntilGone("nameAdjustmentPopup/nameInput");
    for (const char* act :
         {"opening_story_01", "main-story_00_01", "main-story_00_02", "main-story_00_03", "main-story_00_04"})
        EXPECT_NE(Server().ReadPlayer(fmt::format("/GameProgressions/Story/ActProgression/{}", act)), "null") << act;

    WaitUntil([this] { return IsRunning("tut-cs-01"); }, "the choice of the first cadet", 90);
    WaitFor("skipButton", 60);
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 1u);
    EXPECT_FALSE(IsVisible("ConfirmPopup")) << "no refusal of the act";
    Press("skipButton");
    Press("StorySummaryPopup/confirmButton");
    CloseTheActsRewards();
    WaitFor("TutorialCharacterSelectionPanel/card1", 60);
    Seconds(1.5);
    Tap("TutorialCharacterSelectionPanel/card1");
    WaitFor("TutorialCharacterSelectionPanel/confirmButton");
    Tap("TutorialCharacterSelectionPanel/confirmButton");
    WaitUntil([this] { return HasTutorial("tut-cs-01"); }, "the choice's checkpoint");
    EXPECT_TRUE(OwnsCharacter("locke"));
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Story/ActProgression/main-story_00_05"), "null");
}

} // namespace
} // namespace pellinor
