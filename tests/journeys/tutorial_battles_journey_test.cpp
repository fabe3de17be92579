#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/states/gameplay_state_controller.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_cross_skill_sequence.h"
#include "game/tutorial/sequences/tutorial_flash_skill_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/card_copy_check.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace pellinor {
namespace {

/// Every tutorial of a new account done, which leaves the flash and cross skill battles due.
constexpr std::string_view BATTLES_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01", "tut-cs-01"]
})";

/// The opening battle was played, which opens the first act of the main story.
constexpr std::string_view OPENING_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}}}}})";

/// The flash skill battle is done as well, which leaves the cross skill battle due; the naming act that follows it is
/// done too, and the story mode lesson after it, so that the lobby comes after them.
constexpr std::string_view CROSS_SKILL_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01",
    "tut-beginner-task-01", "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01",
    "tut-side-story-01", "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01",
    "tut-bond-01", "tut-cs-01", "tut-cb-01", "tut-story-act-03", "tut-story-01"]
})";

/// The first act of the main story was played as well, which opens the second.
constexpr std::string_view FIRST_ACT_PLAYED = R"({"GameProgressions": {"Story": {"ActProgression": {
  "opening_story_01": {"CompletedObjectives": []}, "main-story_00_01": {"CompletedObjectives": []}}}}})";

/// The battle tutorials that the framework leaves out of its list, taken by a player for whom they are due.
class BattleTutorialsJourney : public RoadJourney {
protected:
    TutorialStateController& Tutorials() { return *Require<GameController>().GetTutorialStateController(); }
    bool IsRunning(std::string_view id) {
        return Tutorials().ActiveTutorialSequence() && Tutorials().ActiveTutorialSequence()->TutorialId() == id;
    }
    GameplayStateController* TutorialBattle() {
        if (!IsIn(GameStateType::Tutorial))
            return nullptr;
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        return host.GetGameplayStateController().Get();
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
    std::string ShownLine() {
        for (const char* node : {"leftDialogNode/dialogText", "rightDialogNode/dialogText"})
            if (IsVisible(node))
                return TextOf(node);
        return {};
    }
    /// Taps through the tutorial's lines and the act's conversations until the condition holds.
    void ReadLinesUntil(const std::function<bool()>& condition, std::string_view what, double limit = 120) {
        std::string previous;
        WaitUntil(
            [&] {
                if (condition())
                    return true;
                Offer("skipButton");
                Offer("StorySummaryPopup/confirmButton");
                Offer("GenericRewardPopup/closeButton");
                const std::string line = ShownLine();
                if (!line.empty() && line == previous)
                    Offer("tabToContinue");
                previous = line;
                return false;
            },
            what, limit);
    }
    /// A new account for which the sequence is due, signed in, with the story's progress patched in.
    template <class TSequence>
    TSequence& TakeTutorial(std::string_view starter, std::string_view progress) {
        Server().EditStarter(starter);
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        Owned<TSequence> sequence = MakeOwned<TSequence>(Require<GameController>());
        const std::string id = sequence->TutorialId();
        Tutorials().RegisterTutorialSequence(std::move(sequence));
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        WaitUntil([this] { return !Server().PlayerIds().empty(); }, "the new account");
        Server().EditPlayer(progress);
        WaitUntil([this, &id] { return IsRunning(id); }, "the tutorial", 60);
        return static_cast<TSequence&>(*Tutorials().ActiveTutorialSequence());
    }
    /// Once the battle has its result, presses on through the act's end until the tutorial is stored.
    void FinishTheAct(std::string_view id) {
        ReadLinesUntil(
            [this] {
                const GameplayStateController* battle = TutorialBattle();
                return !battle || battle->CurrentStateType() == GameplayStateType::Result->TypeIndex ||
                       battle->CurrentStateType() == GameplayStateType::End->TypeIndex;
            },
            "the result", BATTLE_LIMIT);
        Seconds(1);
        Offer("continueButton");
        // The tutorial keeps the battle's host while its closing lines run: the bars are gone already.
        WaitUntil(
            [this] {
                const GameplayStateController* battle = TutorialBattle();
                return !battle || battle->CurrentStateType() == GameplayStateType::End->TypeIndex;
            },
            "the end of the battle", 30);
        if (TutorialBattle()) {
            auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
            EXPECT_TRUE(!host.CharacterBarVisualizer() || host.CharacterBarVisualizer()->IsDisposed());
            endsSeenInTheTutorial++;
        }
        ReadLinesUntil([this, id] { return HasTutorial(id); }, "the checkpoint", 240);
        WaitForLobby();
    }
    int endsSeenInTheTutorial = 0;
    static float StatOf(const Ref<BaseCharacterController>& character, CharacterStatTypeEnum stat) {
        const CharacterStatsModel* model =
            character && character->StatsController() ? character->StatsController()->StatsModel().Get() : nullptr;
        return CharacterStatModificationHelper::TryGetStat(model, stat).value_or(-1);
    }
    /// The guide's words say what to do beside it, whole and on the screen, clear of the card, in both languages and
    /// at each shape.
    void ExpectGuideWordsFit(const std::string& guide, std::string_view card) {
        const std::string caption = guide + "/dragCaptionText";
        Screen& screen = Service<Screen>();
        for (const char* language : {"EN", "TH"}) {
            LocalizationHelper::SetLanguage(language);
            for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
                SCOPED_TRACE(fmt::format("{} at {}x{}", language, width, height));
                screen.SetSize(width, height);
                Seconds(0.3);
                ASSERT_TRUE(IsVisible(caption));
                EXPECT_EQ(TextOf(caption), LocalizationHelper::GetLocalizedString("tutorial/combat/drag-flash-skill"));
                EXPECT_THAT(CutTexts(guide), testing::IsEmpty());
                const Rect words = RectOf(guide + "/dragCaption");
                EXPECT_TRUE(words.x >= 0 && words.y >= 0 && words.XMax() <= width && words.YMax() <= height);
                EXPECT_FALSE(words.Overlaps(RectOf(card)));
                for (const char* line : {"leftDialogNode", "rightDialogNode"})
                    if (IsVisible(line))
                        EXPECT_FALSE(words.Overlaps(RectOf(line))) << "the lesson's line lies over the guide's words";
            }
        }
        LocalizationHelper::SetLanguage("EN");
        screen.SetSize(1280, 720);
        Seconds(0.3);
    }
    /// Presses at `from` and moves to `to` without letting go, as a player aiming a card does.
    void AimFrom(Vector2 from, Vector2 to) {
        Input& input = Service<Input>();
        input.FeedMouseMove(from);
        input.FeedMouseButton(true);
        for (int i = 1; i <= 12; i++) {
            Frame();
            input.FeedMouseMove(Lerp(from, to, float(i) / 12));
        }
        Seconds(0.3);
    }
    /// Moves the held pointer on to `to`.
    void AimOn(Vector2 to) {
        Service<Input>().FeedMouseMove(to);
        Seconds(0.3);
    }
    /// While a card is aimed, the lesson's guide is away and the card that says what the skill does lies whole on
    /// the screen with nothing of the lesson over it, at each shape.
    void ExpectGuideClearOfTheSkillsCard(const std::string& guide) {
        Screen& screen = Service<Screen>();
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
            SCOPED_TRACE(fmt::format("aiming at {}x{}", width, height));
            screen.SetSize(width, height);
            Seconds(0.3);
            ASSERT_TRUE(IsVisible("flashSkillDescription"));
            EXPECT_FALSE(IsVisible(guide)) << "the guide lies over what the skill does";
            EXPECT_THAT(CutTexts("flashSkillDescription"), testing::IsEmpty());
        }
        screen.SetSize(1280, 720);
        Seconds(0.3);
    }
    bool HasTutorial(std::string_view id) {
        return Server().ReadPlayer("/Tutorials").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }
    /// The sequence is registered again after the restart, so that a tutorial left unrecorded would be offered.
    template <class TSequence>
    void ExpectNothingOfferedAfterARestart() {
        RestartGame();
        WaitForState(GameStateType::PressStart);
        Tutorials().RegisterTutorialSequence(MakeOwned<TSequence>(Require<GameController>()));
        WaitFor("welcomePanel/startButton");
        PressStart();
        WaitForLobby();
        EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    }
};

TEST_F(BattleTutorialsJourney, TheFirstActTeachesAshfordsFlashSkillByADragAndRecordsIt) {
    TakeTutorial<TutorialFlashSkillSequence>(BATTLES_DUE, OPENING_PLAYED);

    // The act's conversation leads into the battle, which stops on the first line before the start.
    ReadLinesUntil([this] { return ShownLine() == "Scouts ahead, Captain. Tap Start when the squad is ready."; },
                   "the first line");
    Seconds(1);
    Pictures("tutorial-flash-first-line", "tutorial/tut-cb-01/00");
    ReadLinesUntil(
        [this] {
            Offer("startButton");
            return ShownLine() == "My energy is full. That means my flash skill is ready.";
        },
        "the flash skill's lines", 240);
    auto& sequence = static_cast<TutorialFlashSkillSequence&>(*Tutorials().ActiveTutorialSequence());
    EXPECT_TRUE(sequence.IsFirstFlashSkillReady());
    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel/ashfordDragGuide"); }, "the drag guide");

    // A tap on the card is refused; a drag of it onto the field starts the skill.
    Seconds(1);
    ExpectGuideWordsFit("CombatTutorialPanel/ashfordDragGuide", "flashSkillPanel/slot1");
    Pictures("tutorial-flash-drag", "tutorial/tut-cb-01/02");
    ExpectLitCardCopy(*this, "CombatTutorialPanel/ashfordCharacterSlot", "flashSkillPanel/slot1", "ashford_story");
    ExpectCardCopyCoincides(*this, "CombatTutorialPanel/ashfordCharacterSlot", "flashSkillPanel/slot1",
                            "flashSkillPanel/bond1");
    ExpectGuideKeepsToItsCard(*this, "CombatTutorialPanel/ashfordDragGuide", "flashSkillPanel/slot1");
    const Vector2 card = Reach("flashSkillPanel/slot1");
    Tap("flashSkillPanel/slot1");
    Seconds(1);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordDragGuide")) << "a tap does not start the skill";
    // While the card is aimed the guide steps back from the card that says what the skill does, at each shape; an
    // aim let go over the place to call it off brings the guide back, and the skill has not started.
    AimFrom(card, card + Vector2(0, -420));
    ExpectGuideClearOfTheSkillsCard("CombatTutorialPanel/ashfordDragGuide");
    AimOn(RectOf("cancelArea").Center());
    Service<Input>().FeedMouseButton(false);
    Seconds(0.5);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordDragGuide"));
    EXPECT_FALSE(sequence.IsFlashSkillStarted());
    DragAt(card, card + Vector2(0, -420));
    WaitUntil([this] { return !IsVisible("CombatTutorialPanel/ashfordDragGuide"); }, "the flash skill", 30);

    // The battle runs on to its result, the act to its end, and the tutorial is recorded.
    FinishTheAct("tut-cb-01");
    EXPECT_EQ(endsSeenInTheTutorial, 1);
    ExpectNothingOfferedAfterARestart<TutorialFlashSkillSequence>();
}

TEST_F(BattleTutorialsJourney, TheSecondActTeachesExposedEnemiesAndTheCrossSkillAndRecordsIt) {
    auto& sequence = TakeTutorial<TutorialCrossSkillSequence>(CROSS_SKILL_DUE, FIRST_ACT_PLAYED);

    // Vistamaria speaks before the start; Ashford's lesson comes when his skill is full and reaches the vespers.
    ReadLinesUntil([this] { return ShownLine().starts_with("Two packs of Vespers ahead, Captain."); },
                   "the first line");
    Seconds(1);
    Pictures("tutorial-cross-first-line", "tutorial/tut-cb-02/00");
    ReadLinesUntil(
        [this] {
            Offer("startButton");
            return IsVisible("CombatTutorialPanel/ashfordDragGuide");
        },
        "Ashford's card", 240);
    EXPECT_FALSE(sequence.IsFirstWaveEnded());
    Seconds(1);
    ExpectGuideWordsFit("CombatTutorialPanel/ashfordDragGuide", "flashSkillPanel/slot1");
    Pictures("tutorial-cross-ashford-drag");
    ExpectLitCardCopy(*this, "CombatTutorialPanel/ashfordCharacterSlot", "flashSkillPanel/slot1", "ashford_story");

    // A tap on the card is refused; a drag of it starts the skill.
    const Vector2 ashford = Reach("flashSkillPanel/slot1");
    Tap("flashSkillPanel/slot1");
    Seconds(1);
    EXPECT_TRUE(IsVisible("CombatTutorialPanel/ashfordDragGuide")) << "a tap does not start the skill";
    // While the card is aimed, the line that stays up keeps off the place to drop it to call the skill off and off
    // the card that says what the skill does, at each shape.
    const Vector2 aim = ashford + Vector2(0, -420);
    AimFrom(ashford, aim);
    ExpectGuideClearOfTheSkillsCard("CombatTutorialPanel/ashfordDragGuide");
    // The line's own place misses them at these shapes, so the line is told of both, to keep clear wherever it stands.
    const std::vector<Ref<SceneObject>> keptClear =
        Find("leftDialogNode")->GetComponent<UITutorialDialogNode>()->AreasToKeepClearOf();
    for (const char* control : {"cancelArea", "flashSkillDescription"})
        EXPECT_THAT(keptClear, testing::Contains(Find(control))) << "the line is not kept clear of " << control;
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        SCOPED_TRACE(fmt::format("aiming at {}x{}", width, height));
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        ASSERT_TRUE(IsVisible("cancelArea"));
        ASSERT_TRUE(IsVisible("flashSkillDescription"));
        ASSERT_TRUE(IsVisible("leftDialogNode/dialogText"));
        for (const char* control : {"cancelArea", "flashSkillDescription"})
            EXPECT_FALSE(RectOf("leftDialogNode").Overlaps(RectOf(control))) << "the line lies over " << control;
        EXPECT_THAT(CutTexts("leftDialogNode"), testing::IsEmpty());
        Picture(fmt::format("tutorial-cross-ashford-aim-{}x{}", width, height));
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    AimOn(aim);
    Service<Input>().FeedMouseButton(false);
    Seconds(0.1);

    // The vespers his blade struck are circled while the exposed status is explained.
    ReadLinesUntil([this] { return ShownLine() == "See the circles? Every Vesper in one is exposed now."; },
                   "the exposed enemies", 60);
    EXPECT_GT(sequence.ExposedHighlightCount(), 0);
    Seconds(1);
    // The hint that a tap goes on keeps off the battle's machina wheel, at each shape.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        ASSERT_TRUE(IsVisible("continueHint"));
        EXPECT_FALSE(RectOf("continueHint").Overlaps(RectOf("GameplayPanel/machinaPanel/wheel")))
            << "the hint lies on the wheel at " << width << "x" << height;
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    Pictures("tutorial-cross-exposed", "tutorial/tut-cb-02/04");

    // The cross skill waits for the second wave, where the squad hits harder and always assists.
    ReadLinesUntil([this] { return ShownLine() == "Captain, my flash skill is ready too."; }, "the cross skill lesson",
                   BATTLE_LIMIT);
    EXPECT_TRUE(sequence.IsFirstWaveEnded());
    EXPECT_GE(sequence.VistamariaHitCount(), TutorialCrossSkillSequence::SECOND_WAVE_ENGAGED_HITS);
    const auto& battle = *SharedContext::Get<GameplayController>();
    for (const Ref<BaseCharacterController>& player : battle.PlayerCharacters()) {
        if (player->IsDead())
            continue;
        EXPECT_EQ(StatOf(player, CharacterStatTypeEnum::AssistRate), 1);
        EXPECT_EQ(StatOf(player, CharacterStatTypeEnum::Attack), 90);
    }
    for (const Ref<BaseCharacterController>& enemy : battle.EnemyCharacters())
        if (!enemy->IsDead())
            EXPECT_EQ(StatOf(enemy, CharacterStatTypeEnum::AssistRate), 0) << "the enemies keep their stats";

    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel/vistamariaDragGuide"); }, "Vistamaria's card");
    Seconds(1);
    ExpectGuideWordsFit("CombatTutorialPanel/vistamariaDragGuide", "flashSkillPanel/slot2");
    Pictures("tutorial-cross-vistamaria-drag");
    ExpectLitCardCopy(*this, "CombatTutorialPanel/vistamariaCharacterSlot", "flashSkillPanel/slot2",
                      "vistamaria_story");
    ExpectCardCopyCoincides(*this, "CombatTutorialPanel/vistamariaCharacterSlot", "flashSkillPanel/slot2",
                            "flashSkillPanel/bond1");
    ExpectGuideKeepsToItsCard(*this, "CombatTutorialPanel/vistamariaDragGuide", "flashSkillPanel/slot2");
    const Vector2 vistamaria = Reach("flashSkillPanel/slot2");
    AimFrom(vistamaria, vistamaria + Vector2(0, -420));
    ExpectGuideClearOfTheSkillsCard("CombatTutorialPanel/vistamariaDragGuide");
    Service<Input>().FeedMouseButton(false);
    ReadLinesUntil([this] { return ShownLine() == "That was our cross skill!"; }, "the cross skill", 60);
    Seconds(1);
    Pictures("tutorial-cross-after", "tutorial/tut-cb-02/15");

    FinishTheAct("tut-cb-02");
    ExpectNothingOfferedAfterARestart<TutorialCrossSkillSequence>();
}

} // namespace
} // namespace pellinor
