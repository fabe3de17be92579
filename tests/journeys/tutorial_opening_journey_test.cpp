#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "engine/input/input.h"
#include "engine/media/clip_player.h"
#include "engine/os/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stat_modification_helper.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/stats/intake_info.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/widgets/ui_combat_action_value.h"
#include "game/combat/states/gameplay_state_events.h"
#include "game/combat/states/gameplaying_state.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_helper.h"
#include "game/story/timeline_player.h"
#include "game/tutorial/runner/tutorial_sequence_handler.h"
#include "game/tutorial/sequence/base_tutorial_sequence.h"
#include "game/tutorial/sequences/tutorial_gameplay_sequence.h"
#include "game/tutorial/sequences/tutorial_opening_sequence.h"
#include "game/tutorial/state/tutorial_state_controller.h"
#include "game/tutorial/ui/opening_cutscene_controller.h"
#include "game/tutorial/ui/tutorial_combat_machina_skill_visualizer.h"
#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "journeys/card_copy_check.h"
#include "journeys/road_journey.h"
#include "sandbox/sandbox.h"
#include "support/engine/framing.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace pellinor {
namespace {

/// Every tutorial done but the opening clip and the first battle.
constexpr std::string_view OPENING_DUE = R"({
  "tutorials": ["tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// The opening clip seen, the first battle not yet played.
constexpr std::string_view OPENING_SEEN = R"({
  "tutorials": ["tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01", "tut-squad-02",
    "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// Every tutorial done but the machina skill's.
constexpr std::string_view MACHINA_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-recruit-01", "tut-levelup-01", "tut-reroll-unlock-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// Every tutorial done but the reroll unlock.
constexpr std::string_view REROLL_UNLOCK_DUE = R"({
  "tutorials": ["tut-umbra-01", "tut-opening-01", "tut-prologue-story-01", "tut-prologue-story-02", "tut-squad-01",
    "tut-squad-02", "tut-cb-03", "tut-recruit-01", "tut-levelup-01", "tut-reroll-01", "tut-beginner-task-01",
    "tut-task-01", "tut-hunt-01", "tut-tactical-01", "tut-blitz-01", "tut-blitz-intensity-01", "tut-side-story-01",
    "tut-hangout-01", "tut-alchemy-01", "tut-pact-member-01", "tut-enhance-01", "tut-skill-01", "tut-bond-01", "tut-cs-01"]
})";

/// The first four expedition acts cleared.
constexpr std::string_view FOUR_ACTS_CLEARED = R"({"GameProgressions": {"Missions": {"ActProgression": {
  "exped_01_n_01": {"CompletedObjectives": []}, "exped_01_n_02": {"CompletedObjectives": []},
  "exped_01_n_03": {"CompletedObjectives": []}, "exped_01_n_04": {"CompletedObjectives": []}}}}})";

/// The battle tutorials, taken by a new player from the first start.
class OpeningTutorialJourney : public RoadJourney {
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
    bool IsBattleIn(GameplayStateType state) {
        const GameplayStateController* battle = TutorialBattle();
        return battle && battle->CurrentState() && battle->CurrentStateType() == state->TypeIndex;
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
    void StartNewAccount(std::string_view starter) {
        Server().EditStarter(starter);
        StartGame();
        ChooseLanguageAndAcceptTerms();
        Download();
        WaitFor("loginPanel/guestBtn");
        Tap("guestBtn");
        WaitForState(GameStateType::PressStart);
        WaitFor("welcomePanel/startButton");
        Tap("startButton");
        PlayTheBattleTutorials();
    }
    /// The line on show, or empty; the last line shown is kept.
    std::string ShownLine() {
        for (const char* node : {"leftDialogNode/dialogText", "rightDialogNode/dialogText"})
            if (IsVisible(node))
                return lastLine = TextOf(node);
        return {};
    }
    std::string lastLine;
    /// Taps through the lines shown, each once it is typed out, until the condition holds.
    void ReadLinesUntil(const std::function<bool()>& condition, std::string_view what, double limit = 90) {
        std::string previous;
        WaitUntil(
            [&] {
                if (condition())
                    return true;
                const std::string line = ShownLine();
                if (!line.empty() && line == previous)
                    Offer("tabToContinue");
                previous = line;
                return false;
            },
            what, limit);
    }
    /// Where the first enemy, the Umbra, stands on the screen.
    Vector2 UmbraOnScreen() {
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        EXPECT_TRUE(battle && !battle->EnemyCharacters().empty());
        const Ref<BaseCharacterController> umbra = battle->EnemyCharacters().front();
        const Vector3 world = umbra->AimingPoint() ? umbra->AimingPoint()->Position() : umbra->GetWorldPosition();
        return Vector2(battle->GetCameraGameplayController()->MainCamera()->WorldToScreenPoint(world));
    }
    bool HasTutorial(std::string_view id) {
        return Server().ReadPlayer("/Tutorials").find(fmt::format("\"{}\"", id)) != std::string::npos;
    }
    /// Every fighter fights without evasion, the squad and the Umbra placed with the stage included; the squad hits
    /// critically, defends and assists, and the cadet whose skill is taught gains energy fastest.
    void ExpectTheLessonsStats(const std::string& taught, float taughtRecharge, float othersRecharge) {
        using S = CharacterStatTypeEnum;
        const auto statOf = [](const Ref<BaseCharacterController>& character, S stat) {
            const CharacterStatsModel* model =
                character && character->StatsController() ? character->StatsController()->StatsModel().Get() : nullptr;
            return CharacterStatModificationHelper::TryGetStat(model, stat).value_or(-1);
        };
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        ASSERT_FALSE(battle->EnemyCharacters().empty());
        for (const Ref<BaseCharacterController>& enemy : battle->EnemyCharacters())
            EXPECT_EQ(statOf(enemy, S::Evasion), 0) << enemy->GetGameDataID();
        for (const Ref<BaseCharacterController>& player : battle->PlayerCharacters()) {
            const float recharge = player->GetGameDataID() == taught ? taughtRecharge : othersRecharge;
            for (const auto& [stat, value] : std::vector<std::pair<S, float>>{{S::Evasion, 0},
                                                                              {S::CritRate, 1},
                                                                              {S::Defense, 200},
                                                                              {S::AssistRate, 1},
                                                                              {S::AnimaRechargeRate, recharge}})
                EXPECT_FLOAT_EQ(statOf(player, stat), value)
                    << player->GetGameDataID() << " " << fmt::format("{}", stat);
        }
    }
    /// The boxes, in pixels, of the blow's numbers on the cadets that show now.
    std::vector<Rect> ShownBlowNumbers() {
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        std::vector<Rect> numbers;
        for (const Ref<UICombatActionValueText>& text : host.CombatActionValueVisualizer()->Panel()->ActionValueTexts())
            if (text->GetSceneObject()->IsActiveInHierarchy() && text->Text() == "138")
                numbers.push_back(RectTransform::Of(text->GetSceneObject()->FindById("actionValueText"))->ScreenRect());
        return numbers;
    }
    /// Where, in pixels across the screen, a number of the blow would stand for the widest draws of its placement.
    struct NumberReach {
        float target = 0; ///< where its cadet stands
        float left = 0;   ///< the left edge of its box drawn furthest left
        float right = 0;  ///< the right edge of its box drawn furthest right
        float low = 0;    ///< the least height on the screen of its box, drawn furthest one way
        float high = 0;   ///< the greatest height of its box, drawn furthest the other way
        /// The widest place that the number can take.
        Rect Widest() const { return Rect::FromMinMax({left, low}, {right, high}); }
    };
    /// From left to right, how far each of the blow's numbers that show now could stand from its cadet: the whole
    /// range of its offset to either side and of its height over the cadet, and the whole range of its drift.
    std::vector<NumberReach> BlowNumberReaches() {
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        const Ref<Camera> camera = CameraHelper::TryGetPriorityCamera();
        const float width = float(Service<Screen>().Width());
        std::vector<NumberReach> reaches;
        for (const Ref<UICombatActionValueText>& text :
             host.CombatActionValueVisualizer()->Panel()->ActionValueTexts()) {
            if (!text->GetSceneObject()->IsActiveInHierarchy() || text->Text() != "138" || !text->TargetTransform())
                continue;
            const Rect box = RectTransform::Of(text->GetSceneObject()->FindById("actionValueText"))->ScreenRect();
            const Vector3 at = text->TargetTransform()->Position(), offset = text->OffsetVector();
            const auto across = [&](float x) { return camera->WorldToScreenPoint(at + Vector3{x, offset.y, 0}).x; };
            const float drawn = across(offset.x), drift = text->HorizontalDriftRange() * width;
            const float furthestLeft = std::min(across(-text->HorizontalOffset()), across(text->HorizontalOffset()));
            const float furthestRight = std::max(across(-text->HorizontalOffset()), across(text->HorizontalOffset()));
            // Up and down, by the whole range of its height over the cadet and of its drift, either way.
            const auto up = [&](float y) { return camera->WorldToScreenPoint(at + Vector3{offset.x, y, 0}).y; };
            const float rise = std::abs(up(text->MaxVerticalOffset()) - up(text->MinVerticalOffset())) +
                               text->VerticalDriftReach() * float(Service<Screen>().Height());
            reaches.push_back({camera->WorldToScreenPoint(at).x, box.x + furthestLeft - drawn - drift,
                               box.XMax() + furthestRight - drawn + drift, box.y - rise, box.YMax() + rise});
        }
        std::ranges::sort(reaches, {}, &NumberReach::target);
        return reaches;
    }
    /// The box, in pixels, of the total's number as it reads now, out to its right edge.
    Rect TotalNumberBox() {
        RectTransform* node = RectTransform::Of(Find("totalDamageActionValuePanel/totalDamageText").Get());
        const Rect box = node->ScreenRect();
        const float width = std::min(box.width, node->GetSceneObject()->GetComponent<Text>()->PreferredWidth() *
                                                    box.width / node->Size().x);
        return {box.XMax() - width, box.y, width, box.height};
    }
    /// From left to right in pixels, where each cadet's figure spans the boss's cut-scene's picture.
    std::vector<std::pair<float, float>> BlowFiguresAcross(CharacterCutsceneController& cutscene) {
        std::vector<std::pair<float, float>> spans;
        const Ref<Camera> camera = Camera::Shown();
        const float width = float(Service<Screen>().Width());
        for (const Ref<BaseCharacterController>& cadet : SharedContext::Get<GameplayController>()->PlayerCharacters())
            if (const Ref<CutsceneCharacter> model = cutscene.TryGetVisibleCutsceneCharacter(cadet->CharacterUId())) {
                const Framed framed = FrameOf(*camera, *model->GetSceneObject());
                spans.emplace_back(framed.Min.x * width, framed.Max.x * width);
            }
        return spans;
    }
    /// The mean light of the screen, from 0 (black) to 1.
    float MeanLight() {
        const TexturePtr picture = Shot();
        double sum = 0;
        int pixels = 0;
        for (int y = 0; y < picture->Height(); y += 8)
            for (int x = 0; x < picture->Width(); x += 8) {
                const Color pixel = picture->GetPixel(x, y);
                sum += (pixel.r + pixel.g + pixel.b) / 3;
                pixels++;
            }
        return pixels ? float(sum / pixels) : 0;
    }
};

TEST_F(OpeningTutorialJourney,
       ANewPlayerSeesTheClipOnItsOwnThenWinsTheFirstBattleByAshfordsDragAndIsNotOfferedThemAgain) {
    // The clip on its own and the battle without it, which the game builds but does not offer, ahead of the rest.
    OfferAlso<TutorialOpeningSequence>(true);
    OfferAlso<TutorialGameplaySequence>(true);
    std::filesystem::remove(Service<Device>().PersistentDataPath() / "MockOpening.clip");
    StartNewAccount(OPENING_DUE);

    // The clip plays in the opening's own scene, before any battle, and the first-time player waits for the skip.
    WaitUntil([this] { return IsIn(GameStateType::Opening) && IsRunning("tut-opening-01"); }, "the opening clip");
    WaitUntil(
        [] {
            const Ref<OpeningCutsceneController> opening = SharedContext::Get<OpeningCutsceneController>();
            return opening && opening->VideoPlayer() && opening->VideoPlayer()->Frame() >= 30;
        },
        "the opening clip", 60);
    EXPECT_EQ(TutorialBattle(), nullptr);
    EXPECT_FALSE(IsVisible("OpeningCanvas/skipOpeningButton"));
    Pictures("tutorial-opening-alone-clip");
    WaitFor("OpeningCanvas/skipOpeningButton", 40);
    Seconds(0.5);
    Pictures("tutorial-opening-alone-skip");
    Tap("OpeningCanvas/skipOpeningButton");
    WaitUntil([this] { return HasTutorial("tut-opening-01"); }, "the opening's checkpoint");
    EXPECT_FALSE(HasTutorial("tut-umbra-01"));

    // The first battle follows in the tutorial state without a line: the slot and the drag guide teach the skill.
    WaitUntil([this] { return IsRunning("tut-umbra-01"); }, "the first battle", 60);
    WaitFor("CombatTutorialPanel/ashfordDragGuide", 240);
    EXPECT_FALSE(IsVisible("leftDialogNode/dialogText"));
    Seconds(1);
    Pictures("tutorial-first-battle-drag");
    ExpectTheLessonsStats("ashford_story", 2, 0.7f);
    ExpectLitCardCopy(*this, "CombatTutorialPanel/ashfordCharacterSlot", "flashSkillPanel/slot1", "ashford_story");
    // A quick drag from the card onto the Umbra leaves the card across its energy gauge and still aims.
    const Vector2 card = Reach("flashSkillPanel/slot1");
    DragAt(card, UmbraOnScreen());
    Pictures("tutorial-first-battle-dropped");
    WaitUntil([this] { return !IsVisible("CombatTutorialPanel/ashfordDragGuide"); }, "the flash skill");

    // The boss's skill comes after the lesson, the battle is won, and the tutorial is recorded with its act.
    WaitUntil([this] { return HasTutorial("tut-umbra-01"); }, "the battle's checkpoint", 400);
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Story/ActProgression/opening_story_01"), "null");
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 0u);
    WaitForLobby();

    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

// The first battle's start is forced by the lesson, so its pregame page never shows: not one frame of the page's
// dimmed ground comes between the stage and the fight.
TEST_F(OpeningTutorialJourney, TheFirstBattlesForcedStartShowsNoFrameOfThePregamePage) {
    OfferAlso<TutorialOpeningSequence>(true);
    OfferAlso<TutorialGameplaySequence>(true);
    std::filesystem::remove(Service<Device>().PersistentDataPath() / "MockOpening.clip");
    StartNewAccount(OPENING_DUE);
    WaitFor("OpeningCanvas/skipOpeningButton", 120);
    Seconds(0.5);
    Tap("OpeningCanvas/skipOpeningButton");
    WaitUntil([this] { return IsRunning("tut-umbra-01"); }, "the first battle", 60);
    WaitUntil([this] { return IsBattleIn(GameplayStateType::PreCombat); }, "the pregame", 240);
    int frame = 0;
    for (; !IsBattleIn(GameplayStateType::Combat) && frame < 60; ++frame) {
        EXPECT_FALSE(IsVisible("PrecombatPanel/objectiveBg")) << "the dimmed ground at frame " << frame;
        Frames(1);
    }
    EXPECT_TRUE(IsBattleIn(GameplayStateType::Combat)) << "the forced start leads to the fight";
    EXPECT_FALSE(IsVisible("PrecombatPanel"));
}

// When the clip could not be played on its own, the first battle holds it and plays it over its stage.
TEST_F(OpeningTutorialJourney, WithoutTheClipOnItsOwnTheFirstBattlePlaysItSkipsItAndIsNotOfferedItAgain) {
    AllowError("tut-opening-01");
    Server().PublishGameData(
        R"({"tutorial_data": {"tut-opening-01": {"tutorial_dialog_ids": ["tut-opening-01-99"]}}})");
    std::filesystem::remove(Service<Device>().PersistentDataPath() / "MockOpening.clip");
    StartNewAccount(OPENING_DUE);
    WaitUntil([this] { return IsRunning("tut-umbra-01"); }, "the opening tutorial", 60);
    EXPECT_TRUE(IsIn(GameStateType::Tutorial));

    // The clip is copied into the data folder and plays over the stage, which is hidden behind it.
    WaitUntil(
        [] {
            const Ref<OpeningCutsceneController> opening = SharedContext::Get<OpeningCutsceneController>();
            return opening && opening->VideoPlayer() && opening->VideoPlayer()->Frame() >= 30;
        },
        "the opening clip", 60);
    const Ref<OpeningCutsceneController> opening = SharedContext::Get<OpeningCutsceneController>();
    EXPECT_TRUE(std::filesystem::exists(Service<Device>().PersistentDataPath() / "MockOpening.clip"));
    EXPECT_EQ(opening->CanvasAlpha(), 1);
    EXPECT_FALSE(IsVisible("OpeningCanvas/skipOpeningButton")) << "a first-time player waits for the skip";
    Pictures("tutorial-opening-clip");

    // The skip comes after the configured seconds, and jumps the clip to its end.
    WaitFor("OpeningCanvas/skipOpeningButton", 20);
    Seconds(0.5);
    Pictures("tutorial-opening-skip");
    Tap("OpeningCanvas/skipOpeningButton");
    WaitUntil([&] { return opening->CanvasAlpha() == 0; }, "the clip's fade");
    EXPECT_EQ(opening->VideoPlayer()->Frame(), opening->VideoPlayer()->FrameCount() - 1);
    WaitUntil([this] { return HasTutorial("tut-opening-01"); }, "the opening's checkpoint");
    EXPECT_FALSE(HasTutorial("tut-umbra-01"));

    // The fight starts by itself, with no objective card to start it from, and stops for the first lines.
    bool objectiveShown = false;
    WaitUntil(
        [&] {
            objectiveShown = objectiveShown || IsVisible("defaultObjectivePanel/startButton");
            return IsVisible("leftDialogNode/dialogText");
        },
        "the first line", 90);
    EXPECT_FALSE(objectiveShown) << "the lesson's fight offered its start button";
    Seconds(1);
    EXPECT_EQ(TextOf("leftDialogNode/dialogText"), "Captain, the Umbra has broken through the courtyard gate!");
    Pictures("tutorial-opening-first-line", "tutorial/tut-umbra-01/00");
    // The Umbra has come through the gate and stands in sight, near the squad: no banner announces it as drawing
    // near, over it, while the lines speak of it.
    EXPECT_FALSE(IsVisible("alertPanel/alertObject")) << "the approach alert over the Umbra under the first lines";
    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel/rosettaDragGuide"); }, "the flash skill drag", 120);

    // Only a drag of Rosetta's card starts her flash skill.
    Seconds(1);
    Pictures("tutorial-opening-drag", "tutorial/tut-umbra-01/05");
    ExpectTheLessonsStats("rosetta", 1.7f, 0.5f);
    ExpectLitCardCopy(*this, "CombatTutorialPanel/rosettaCharacterSlot", "flashSkillPanel/slot3", "rosetta");
    ExpectCardCopyCoincides(*this, "CombatTutorialPanel/rosettaCharacterSlot", "flashSkillPanel/slot3",
                            "flashSkillPanel/bond2");
    ExpectGuideKeepsToItsCard(*this, "CombatTutorialPanel/rosettaDragGuide", "flashSkillPanel/slot3",
                              "CombatTutorialPanel/rosettaAimTarget");
    // The guide marks the Umbra, where the drag must end, and the drag that ends on the mark starts the skill.
    ASSERT_TRUE(IsVisible("CombatTutorialPanel/rosettaAimTarget"));
    // The line lies clear of the whole way from the card to the mark, at each shape.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        const Rect slot = RectOf("flashSkillPanel/slot3"), mark = RectOf("CombatTutorialPanel/rosettaAimTarget");
        const Rect way = Rect::FromMinMax(glm::min(slot.Min(), mark.Min()), glm::max(slot.Max(), mark.Max()));
        EXPECT_FALSE(RectOf("leftDialogNode").Overlaps(way)) << "at " << width << "x" << height;
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    // While the card is aimed the line is put away, and the skill's description shows; a drag let go short of the
    // mark brings the line back. The description is aimed in Thai at 4:3, whose three lines stay inside the card.
    LocalizationHelper::SetLanguage("TH");
    Service<Screen>().SetSize(1024, 768);
    Seconds(0.3);
    Vector2 card = Reach("flashSkillPanel/slot3");
    Vector2 mark = RectOf("CombatTutorialPanel/rosettaAimTarget").Center();
    Input& input = Service<Input>();
    input.FeedMouseMove(card);
    input.FeedMouseButton(true);
    for (int i = 1; i <= 8; ++i) {
        input.FeedMouseMove(Lerp(card, mark, float(i) / 16));
        Frames(1);
    }
    Frames(10);
    EXPECT_TRUE(IsVisible("flashSkillDescription"));
    const std::string thaiDescription = TextOf("flashSkillDescription/descriptionText");
    {
        const Rect cardRect = RectOf("flashSkillDescription"), text = RectOf("flashSkillDescription/descriptionText");
        EXPECT_FALSE(thaiDescription.empty());
        EXPECT_TRUE(text.y >= cardRect.y - 1 && text.YMax() <= cardRect.YMax() + 1)
            << "the Thai description [" << text.y << ", " << text.YMax() << "] runs out of its card [" << cardRect.y
            << ", " << cardRect.YMax() << "]";
        for (const std::string& cut : CutTexts("flashSkillDescription"))
            ADD_FAILURE() << cut;
    }
    // Let go over the cancel area, the card is aimed again in English at 16:9, its description in English.
    input.FeedMouseMove(RectOf("cancelArea").Center());
    Frames(5);
    input.FeedMouseButton(false);
    Frames(10);
    EXPECT_FALSE(IsVisible("flashSkillDescription")) << "the description goes with the aim let go";
    LocalizationHelper::SetLanguage("EN");
    Service<Screen>().SetSize(1280, 720);
    Frames(10);
    card = Reach("flashSkillPanel/slot3");
    mark = RectOf("CombatTutorialPanel/rosettaAimTarget").Center();
    input.FeedMouseMove(card);
    input.FeedMouseButton(true);
    for (int i = 1; i <= 8; ++i) {
        input.FeedMouseMove(Lerp(card, mark, float(i) / 16));
        Frames(1);
    }
    Frames(10);
    ASSERT_TRUE(IsVisible("flashSkillDescription"));
    EXPECT_NE(TextOf("flashSkillDescription/descriptionText"), thaiDescription);
    for (const std::string& cut : CutTexts("flashSkillDescription"))
        ADD_FAILURE() << cut;
    EXPECT_FALSE(IsVisible("leftDialogNode")) << "the line stays over the aimed skill's description";
    EXPECT_FALSE(IsVisible("CombatTutorialPanel/rosettaDragGuide")) << "the guide stays over the description";
    Pictures("tutorial-opening-aiming");
    for (int i = 8; i <= 16; ++i) {
        input.FeedMouseMove(Lerp(card, mark, float(i) / 16));
        Frames(1);
    }
    Frames(5);
    input.FeedMouseButton(false);
    WaitUntil([this] { return !IsVisible("CombatTutorialPanel/rosettaDragGuide"); }, "the flash skill");
    // The lines on the flash skill are read over its cut-scene, held before its end.
    ReadLinesUntil([this] { return ShownLine() == "A flash skill hits harder the more foes stand in its line."; },
                   "the line on the flash skill");
    {
        const Ref<CharacterSkillCutsceneManager> cutscenes =
            SharedContext::Get<GameplayController>()->GetCharacterSkillCutsceneManager();
        const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
        ASSERT_TRUE(cutscene) << "the cut-scene has ended under the line";
        const Ref<TimelinePlayer> player = cutscene->GetTimelinePlayer();
        const float heldAt = player->GetCurrentTime();
        EXPECT_LT(heldAt, player->GetDuration());
        Seconds(2);
        EXPECT_EQ(player->GetCurrentTime(), heldAt) << "the cut-scene plays on under the line";
    }
    Pictures("tutorial-opening-flash-line", "tutorial/tut-umbra-01/06");
    // The held cut-scene shows the skill's damage so far: the lines leave it in sight from either side.
    for (const char* line :
         {"A flash skill hits harder the more foes stand in its line.",
          "While it plays, the rest of the battle holds its breath.", "A partner beside me can join in with an assist.",
          "Use them well, and no enemy stands for long."}) {
        ReadLinesUntil([&] { return ShownLine() == line; }, line);
        Seconds(0.5);
        const char* node = IsVisible("leftDialogNode/dialogText") ? "leftDialogNode" : "rightDialogNode";
        EXPECT_TRUE(IsVisible("totalDamageActionValuePanel/totalDamageText")) << line;
        EXPECT_FALSE(RectOf(node).Overlaps(RectOf("totalDamageActionValuePanel/totalDamageText"))) << line;
    }
    // After the lesson the boss's gauge fills at once, and the boss speaks before its skill: the fight after the
    // lesson does not fire its skill, and it uses it once, after its last line.
    std::vector<std::string> bossSkillsAfter;
    const Object listener;
    SharedContext::Get<GameplayCombatStateEvents>()->EnemySkillUsed.Add(
        &listener, [&](Guid) { bossSkillsAfter.push_back(lastLine); });
    ReadLinesUntil(
        [this] {
            return IsVisible("rightDialogNode/dialogText") &&
                   TextOf("rightDialogNode/dialogText").starts_with("Insects");
        },
        "the boss's line", 240);
    Seconds(2);
    Pictures("tutorial-opening-boss-line", "tutorial/tut-umbra-01/14");
    // The lines speak of the gauge under the boss's health filling: it is full, and stays so, while they are read.
    EXPECT_EQ(TextOf("bossHyperGaugeText"), "100") << "the boss's gauge under its lines";
    // The lines leave that bar in sight, and the boss and the squad that it threatens, at each shape.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        const Camera& camera = *SharedContext::Get<GameplayController>()->GetCameraGameplayController()->MainCamera();
        for (const char* part : {"rightDialogNode/bubble", "rightDialogNode/characterImage"}) {
            const Rect box = RectOf(part);
            const std::string where = fmt::format("{} at {}x{}", part, width, height);
            EXPECT_FALSE(box.Overlaps(RectOf("bossHyperGaugeText"))) << "the boss's line over its gauge, " << where;
            EXPECT_FALSE(box.Overlaps(RectOf("flashSkillPanel"))) << "the boss's line over the cards, " << where;
            for (const CharacterList* side : {&SharedContext::Get<GameplayController>()->PlayerCharacters(),
                                              &SharedContext::Get<GameplayController>()->EnemyCharacters()})
                for (const Ref<BaseCharacterController>& fighter : *side) {
                    if (fighter->IsDead())
                        continue;
                    const Framed framed = FrameOf(camera, *fighter->GetSceneObject());
                    EXPECT_FALSE(box.Overlaps(
                        Rect::FromMinMax(framed.Min * Vector2(width, height), framed.Max * Vector2(width, height))))
                        << "the boss's line over " << fighter->GetGameDataID() << ", " << where;
                }
        }
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    EXPECT_TRUE(bossSkillsAfter.empty()) << "the paused battle held the boss's full gauge";
    // The squad's normal hits on the Umbra come one after another: each number stands clear of the one before it,
    // to read, however the two were drawn.
    {
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        CombatActionValueVisualizer& values = *host.CombatActionValueVisualizer();
        const Ref<BaseCharacterController> umbra = SharedContext::Get<GameplayController>()->EnemyCharacters().front();
        DamageTakenInfo hit;
        hit.DefenderTransform = umbra->GetTransform();
        hit.ActionClass = ActionClassEnum::NormalAttack;
        hit.DamageValue = 888;
        hit.IsHit = true;
        const auto numberOf = [](const Ref<UICombatActionValueText>& text) {
            return RectTransform::Of(text->GetSceneObject()->FindById("actionValueText"))->ScreenRect();
        };
        int overlaps = 0;
        for (int pair = 0; pair < 12; ++pair) {
            values.PopulateDamageValue(hit);
            Seconds(0.12);
            values.PopulateDamageValue(hit);
            // Both have popped and stand at their size by now.
            Seconds(0.35);
            const auto& texts = values.Panel()->ActionValueTexts();
            ASSERT_GE(texts.size(), 2u);
            if (numberOf(texts[texts.size() - 2]).Overlaps(numberOf(texts.back())))
                ++overlaps;
            Seconds(0.5);
        }
        EXPECT_EQ(overlaps, 0) << "of 12 pairs of quick normal hits on the Umbra, numbers over each other";
    }
    // A skill that the squad used just before the boss speaks leaves its damage total up through the lines, which
    // leave it in sight.
    {
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        TotalDamageActionValueVisualizer& total = *host.TotalDamageActionValueVisualizer();
        total.DisplayTotalDamageValueText(1327);
        total.ShowTotalDamageValuePanel();
        Seconds(1);
        ASSERT_TRUE(IsVisible("totalDamageActionValuePanel/totalDamageText"));
        EXPECT_FALSE(RectOf("rightDialogNode").Overlaps(RectOf("totalDamageActionValuePanel/totalDamageText")))
            << "the boss's line covers a skill's damage total";
    }

    // The boss's blow on the squad counts up in sight: when the black ground starts to fall over its cut-scene, the
    // total already reads what the blow dealt.
    {
        std::string previous;
        bool isBlowPictured = false;
        std::vector<Rect> blowNumbers;
        std::vector<std::pair<std::string, std::vector<NumberReach>>> blowReaches;
        std::vector<std::pair<float, float>> blowFigures;
        WaitUntil(
            [&] {
                const std::string line = ShownLine();
                if (!line.empty() && line == previous)
                    Offer("tabToContinue");
                previous = line;
                if (!isBlowPictured && IsBattleIn(GameplayStateType::Cutscene)) {
                    const Ref<CharacterCutsceneController> cutscene = SharedContext::Get<GameplayController>()
                                                                          ->GetCharacterSkillCutsceneManager()
                                                                          ->CurrentCutsceneCharacterController();
                    if (cutscene && cutscene->GetTimelinePlayer()->GetCurrentTime() >= 0.7f) {
                        Picture("tutorial-opening-boss-blow");
                        isBlowPictured = true;
                        blowNumbers = ShownBlowNumbers();
                        blowFigures = BlowFiguresAcross(*cutscene);
                        // At each shape, a few frames after the screen is resized.
                        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
                            Service<Screen>().SetSize(width, height);
                            Frames(3);
                            blowReaches.emplace_back(fmt::format("{}x{}", width, height), BlowNumberReaches());
                            Picture(fmt::format("tutorial-opening-boss-blow-{}x{}", width, height));
                        }
                        Service<Screen>().SetSize(1280, 720);
                    }
                }
                return IsBattleIn(GameplayStateType::Cutscene) && IsVisible("CombatTutorialPanel/fadeBlackBG");
            },
            "the black ground over the boss's cut-scene", 120);
        ASSERT_TRUE(IsVisible("totalDamageActionValuePanel/totalDamageText"));
        const std::string atDusk = TextOf("totalDamageActionValuePanel/totalDamageText");
        Picture("tutorial-opening-boss-total");
        // Where the whole total stands at each shape, as it reads at last.
        std::vector<Rect> totalBoxes;
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<Screen>().SetSize(width, height);
            Frames(1);
            totalBoxes.push_back(TotalNumberBox());
        }
        Service<Screen>().SetSize(1280, 720);
        // The blow strikes the whole squad: every cadet stands in the cut-scene's picture, under its own number.
        {
            const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
            const Ref<CharacterCutsceneController> cutscene =
                battle->GetCharacterSkillCutsceneManager()->CurrentCutsceneCharacterController();
            const Ref<Camera> camera = Camera::Shown();
            ASSERT_TRUE(cutscene && camera);
            EXPECT_EQ(battle->PlayerCharacters().size(), 4u);
            for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters()) {
                const Ref<CutsceneCharacter> model = cutscene->TryGetVisibleCutsceneCharacter(cadet->CharacterUId());
                ASSERT_TRUE(model) << cadet->GetGameDataID() << " has no figure in the boss's cut-scene";
                EXPECT_TRUE(FrameOf(*camera, *model->GetSceneObject()).IsCentreOnScreen())
                    << cadet->GetGameDataID() << " stands out of the boss's cut-scene's picture";
            }
        }
        // While the blow's numbers show, no two of them run together, and each cadet's figure stands under one.
        ASSERT_EQ(blowNumbers.size(), 4u) << "the blow's numbers, one on each cadet";
        for (std::size_t one = 0; one < blowNumbers.size(); ++one)
            for (std::size_t other = one + 1; other < blowNumbers.size(); ++other)
                EXPECT_FALSE(blowNumbers[one].Overlaps(blowNumbers[other]))
                    << "two of the blow's numbers over each other, as one";
        // Nor would they for any other draws of their places: the furthest right that one can stand leaves it clear
        // of the furthest left of the next.
        for (const auto& [shape, reaches] : blowReaches) {
            ASSERT_EQ(reaches.size(), 4u) << shape;
            for (std::size_t one = 0; one + 1 < reaches.size(); ++one) {
                EXPECT_LT(reaches[one].right, reaches[one + 1].left)
                    << "at " << shape << ", the blow's numbers on the cadets at " << reaches[one].target << " and "
                    << reaches[one + 1].target << " px can be drawn over each other";
            }
        }
        // Nor does any of them, wherever it is drawn, meet the total that counts up to the right.
        ASSERT_EQ(totalBoxes.size(), blowReaches.size());
        for (std::size_t at = 0; at < blowReaches.size(); ++at) {
            const auto& [shape, reaches] = blowReaches[at];
            const Rect& total = totalBoxes[at];
            for (const NumberReach& reach : reaches)
                EXPECT_FALSE(reach.Widest().Overlaps(total))
                    << "at " << shape << ", the blow's number on the cadet at " << reach.target << " px can reach "
                    << reach.left << " to " << reach.right << " px across and " << reach.low << " to " << reach.high
                    << " px high, over the total at " << total.x << " to " << total.XMax() << " px across and "
                    << total.y << " to " << total.YMax() << " px high";
        }
        ASSERT_EQ(blowFigures.size(), 4u);
        for (const auto& [left, right] : blowFigures)
            EXPECT_EQ(std::ranges::count_if(
                          blowNumbers,
                          [&](const Rect& number) { return number.Center().x > left && number.Center().x < right; }),
                      1)
                << "a cadet between " << left << " and " << right << " px under as many numbers";
        WaitUntil([this] { return !IsBattleIn(GameplayStateType::Cutscene); }, "the boss's cut-scene's end", 30);
        EXPECT_EQ(atDusk, "552") << "the blow of 138 on each of the four cadets";
        EXPECT_EQ(atDusk, TextOf("totalDamageActionValuePanel/totalDamageText")) << "the blow's whole total";
    }
    EXPECT_EQ(bossSkillsAfter, std::vector<std::string>{"Kneel before Regius!"})
        << "the boss's skill cut-scenes, each after the line shown last";

    // From the boss's skill to the story that follows, the screen is dark without words for at most a few seconds:
    // what is left of the fight behind the black ground is hurried.
    double darkSince = -1, longestDark = 0, lookedAt = 0;
    std::string previous;
    WaitUntil(
        [&] {
            const std::string line = ShownLine();
            if (!line.empty() && line == previous)
                Offer("tabToContinue");
            previous = line;
            if (Clock::RealTime() - lookedAt < 0.1)
                return false;
            lookedAt = Clock::RealTime();
            const bool isDark = MeanLight() < 0.15f && line.empty();
            if (isDark && darkSince < 0)
                darkSince = Clock::RealTime();
            if (!isDark && darkSince >= 0) {
                longestDark = std::max(longestDark, Clock::RealTime() - darkSince);
                darkSince = -1;
            }
            return !isDark && HasTutorial("tut-umbra-01");
        },
        "the story after the battle", 300);
    EXPECT_LT(longestDark, 3.0) << "seconds of a dark screen without words";
    EXPECT_FLOAT_EQ(Clock::DeltaTime(), Clock::UnscaledDeltaTime()) << "the clock keeps its own pace after the battle";

    // The boss's skill ends the fight in a defeat that the act's story goes on from, and the tutorial is recorded
    // with the act that it played.
    ReadLinesUntil([this] { return HasTutorial("tut-umbra-01"); }, "the battle's checkpoint", 300);
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Story/ActProgression/opening_story_01"), "null");
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 0u) << "the opening plays without the story's requests";
    WaitForLobby();

    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

// The first lines speak over the held fight: at each shape the line leaves the Umbra, every cadet and the squad's
// cards in sight, from either side of the screen, and the Umbra's head stands under its bar, the squad above the cards.
TEST_F(OpeningTutorialJourney, TheFirstLinesLeaveTheUmbraTheSquadAndTheirCardsInSightAtEachShape) {
    StartNewAccount(OPENING_SEEN);
    const auto expectClearOfTheFight = [this](const char* node, const std::string& line) {
        const Ref<GameplayController> battle = SharedContext::Get<GameplayController>();
        const Camera& camera = *battle->GetCameraGameplayController()->MainCamera();
        auto& host = static_cast<BaseGameplayingState&>(*Machine().TryGetStateByIndex(GameStateType::Tutorial));
        for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1680, 720}}) {
            Service<Screen>().SetSize(width, height);
            Seconds(0.3);
            const std::string shape = fmt::format("{} at {}x{}", line, width, height);
            // The top of the Umbra's head: the highest point of the parts of its figure.
            const Ref<BaseCharacterController> umbra = battle->EnemyCharacters().front();
            SceneObject* figure = umbra->GetSceneObject()->FindById("figure");
            ASSERT_TRUE(figure);
            float headTop = 0;
            for (const Ref<Renderer>& part : figure->GetComponentsInChildren<Renderer>())
                if (part->GetSceneObject() != figure && part->GetSceneObject()->IsActiveInHierarchy())
                    headTop = std::max(headTop, FrameOf(camera, *part->GetSceneObject()).Max.y * height);
            const Rect bossBar =
                RectTransform::Of(host.CharacterBarVisualizer()->BossCharacterBar()->GetSceneObject())->ScreenRect();
            EXPECT_LT(headTop, bossBar.y) << "the boss's bar over the Umbra's head, " << shape;
            for (const Ref<BaseCharacterController>& cadet : battle->PlayerCharacters())
                EXPECT_GT(camera.WorldToScreenPoint(cadet->GetWorldPosition()).y, RectOf("flashSkillPanel").YMax())
                    << cadet->GetGameDataID() << " stands behind the cards, " << shape;
            const Rect bubble = RectOf(fmt::format("{}/bubble", node));
            const Rect portrait = RectOf(fmt::format("{}/characterImage", node));
            for (const Rect& box : {bubble, portrait}) {
                EXPECT_FALSE(box.Overlaps(RectOf("flashSkillPanel"))) << "the line over the cards, " << shape;
                for (const CharacterList* side : {&battle->PlayerCharacters(), &battle->EnemyCharacters()})
                    for (const Ref<BaseCharacterController>& fighter : *side) {
                        const Framed framed = FrameOf(camera, *fighter->GetSceneObject());
                        const Rect figure =
                            Rect::FromMinMax(framed.Min * Vector2(width, height), framed.Max * Vector2(width, height));
                        EXPECT_FALSE(box.Overlaps(figure))
                            << "the line over " << fighter->GetGameDataID() << ", " << shape;
                    }
            }
            Picture(fmt::format("tutorial-opening-{}-{}x{}", node, width, height));
        }
        Service<Screen>().SetSize(1280, 720);
        Seconds(0.3);
    };
    ReadLinesUntil([this] { return IsVisible("leftDialogNode/dialogText"); }, "the first line", 120);
    Seconds(1);
    expectClearOfTheFight("leftDialogNode", "Rosetta's first line");
    ReadLinesUntil([this] { return IsVisible("rightDialogNode/dialogText"); }, "Ashford's line");
    Seconds(1);
    expectClearOfTheFight("rightDialogNode", "Ashford's line");
}

TEST_F(OpeningTutorialJourney, TheFirstBattleFromTheMenusTeachesTheMachinaWheelAndEndsInTheMainMenu) {
    Server().EditStarter(MACHINA_DUE);
    FirstStart();
    WaitForLobby();
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return IsRunning("tut-cb-03"); }, "the machina tutorial", 60);

    // After the first hits the battle stops and the copy of the wheel is explained.
    WaitFor("leftDialogNode/dialogText", 120);
    // While the wheel is explained, the hint that a tap goes on keeps off the wheel, at each shape.
    ReadLinesUntil(
        [this] {
            return ShownLine() ==
                   "Each flash skill and cross skill we use gives our machina points. They are shown on the wheel.";
        },
        "the wheel's first line");
    Seconds(1);
    ASSERT_TRUE(IsVisible("continueHint"));
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        EXPECT_FALSE(RectOf("continueHint").Overlaps(RectOf("CombatTutorialPanel3/wheel")))
            << "the hint lies on the wheel at " << width << "x" << height;
    }
    // The page's copies of the stage's details and of the first two flash cards, which this lesson leaves hidden,
    // lie on the paused battle's own at each shape, and the details read as the battle's.
    {
        UITutorialCombatMachinaSkillPanel& page =
            *Find("CombatTutorialPanel3")->GetComponent<UITutorialCombatMachinaSkillPanel>();
        const GameplayController& battle = *SharedContext::Get<GameplayController>();
        page.PopulateStageDetails(battle.GetStageManager()->GetStageData()->TimeLimit - battle.GetGameTime(),
                                  battle.TotalRemainingEnemy());
        page.SetActiveAshfordFlashSKillCard(true);
        page.SetActiveVistamariaFlashSKillCard(true);
        page.SetActiveDragFlashSkillCardToEnemyGuiding(true);
        const auto expectOver = [this](std::string_view copy, std::string_view real, int width) {
            const Rect a = RectOf(copy), b = RectOf(real);
            EXPECT_LE(Distance(a.Min(), b.Min()), 1) << copy << " lies off " << real << " at " << width;
            EXPECT_LE(Distance(a.Max(), b.Max()), 1) << copy << " lies off " << real << " at " << width;
        };
        for (const auto& [width, height] : {std::pair{1280, 720}, {1440, 1080}, {1560, 720}}) {
            Service<Screen>().SetSize(width, height);
            Seconds(0.3);
            expectOver("CombatTutorialPanel3/stageDataContainer", "topBar/stageDataGroupObject", width);
            expectOver("CombatTutorialPanel3/stageTimer", "topBar/timer", width);
            expectOver("CombatTutorialPanel3/ashfordCharacterFlashSkillCard", "flashSkillPanel/slot1", width);
            expectOver("CombatTutorialPanel3/vistamariaCharacterFlashSkillCard", "flashSkillPanel/slot2", width);
            EXPECT_EQ(TextOf("CombatTutorialPanel3/stageTimer/timerText"), TextOf("topBar/timer/timerText"));
            EXPECT_EQ(TextOf("CombatTutorialPanel3/enemyRemainText"), TextOf("topBar/remainingEnemy"));
        }
        Service<Screen>().SetSize(1280, 720);
        Seconds(0.3);
        Picture("tutorial-machina-page-copies");
        page.SetActiveStageDetails(false);
        EXPECT_FALSE(IsVisible("CombatTutorialPanel3/stageDataContainer"));
        EXPECT_FALSE(IsVisible("CombatTutorialPanel3/stageTimer"));
        page.SetActiveAshfordFlashSKillCard(false);
        page.SetActiveVistamariaFlashSKillCard(false);
        page.SetActiveDragFlashSkillCardToEnemyGuiding(false);
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    Pictures("tutorial-machina-points", "tutorial/tut-cb-03/01");
    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel3/machinaWheelHandGuiding"); }, "the wheel's prompt");
    Seconds(1);
    // The marks round the wheel, glow and all, end inside the screen: the edges beside the wheel look the same with
    // them and without them.
    const auto edgesBesideTheWheel = [this] {
        const TexturePtr picture = Shot();
        const Rect wheel = RectOf("CombatTutorialPanel3/wheel");
        std::vector<Color> edge;
        for (int y = 0; y < int(wheel.y + wheel.height); y += 2)
            edge.push_back(picture->GetPixel(picture->Width() - 1, y));
        for (int x = int(wheel.x); x < picture->Width(); x += 2)
            edge.push_back(picture->GetPixel(x, 0));
        return edge;
    };
    const std::vector<Ref<SceneObject>> marks = {Find("CombatTutorialPanel3/focusRing"),
                                                 Find("CombatTutorialPanel3/focusGlow")};
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}}) {
        Service<Screen>().SetSize(width, height);
        Seconds(0.3);
        const std::vector<Color> marked = edgesBesideTheWheel();
        for (const Ref<SceneObject>& mark : marks)
            mark->SetActive(false);
        const std::vector<Color> bare = edgesBesideTheWheel();
        for (const Ref<SceneObject>& mark : marks)
            mark->SetActive(true);
        ASSERT_EQ(marked.size(), bare.size());
        float widest = 0;
        for (std::size_t i = 0; i < marked.size(); ++i)
            widest = std::max({widest, std::abs(marked[i].r - bare[i].r), std::abs(marked[i].g - bare[i].g),
                               std::abs(marked[i].b - bare[i].b)});
        EXPECT_LT(widest, 0.02f) << "the marks round the wheel run off the screen at " << width << "x" << height;
    }
    Service<Screen>().SetSize(1280, 720);
    Seconds(0.3);
    Pictures("tutorial-machina-wheel", "tutorial/tut-cb-03/03");
    const Rect bubble = RectOf("leftDialogNode/bubble");
    const auto lightOfTheLine = [&] {
        const TexturePtr picture = Shot();
        double sum = 0;
        int pixels = 0;
        for (int y = int(bubble.y); y < int(bubble.y + bubble.height); y += 4)
            for (int x = int(bubble.x); x < int(bubble.x + bubble.width); x += 4) {
                const Color pixel = picture->GetPixel(x, y);
                sum += (pixel.r + pixel.g + pixel.b) / 3;
                pixels++;
            }
        return pixels ? float(sum / pixels) : 0;
    };
    const float lineLight = lightOfTheLine();

    // A press let go anywhere but on the skill asks again.
    const Vector2 wheel = Reach("CombatTutorialPanel3/wheel");
    DragAt(wheel, wheel + Vector2(-60, 260));
    WaitFor("CombatTutorialPanel3/machinaWheelHandGuiding");
    EXPECT_FALSE(HasTutorial("tut-cb-03"));

    // Held and slid onto the skill, the press fires Ashford's machina skill, and the battle is the player's again.
    // The skill opens round the wheel only while it is held.
    Input& input = Service<Input>();
    input.FeedMouseMove(wheel);
    input.FeedMouseButton(true);
    Frames(10);
    const Vector2 skill = Reach("CombatTutorialPanel3/tutorialSkill");
    for (int i = 1; i <= 12; ++i) {
        input.FeedMouseMove(Lerp(wheel, skill, float(i) / 12));
        Frames(1);
    }
    Frames(10);
    // The line names the skill by the name that the wheel shows.
    const std::string skillName = TextOf("CombatTutorialPanel3/tutorialSkill/skillNameText");
    EXPECT_NE(ShownLine().find(skillName), std::string::npos) << ShownLine() << " names no " << skillName;
    Pictures("tutorial-machina-open", "tutorial/tut-cb-03/04");
    // The line is read while the wheel is held: nothing dims it.
    EXPECT_GT(lightOfTheLine(), lineLight * 0.9f) << "the line goes dark while the wheel is held";
    input.FeedMouseButton(false);
    WaitUntil([this] { return HasTutorial("tut-cb-03"); }, "the machina checkpoint", 60);
    EXPECT_TRUE(HasTutorial("tut-squad-01"));
    WaitUntil([this] { return Result() && Result()->IsResultPanelShown(); }, "the result", BATTLE_LIMIT);
    Press("continueButton");
    WaitForLobby();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

TEST_F(OpeningTutorialJourney, WinningTheActThatUnlocksTheRerollRecordsItOnTheResultAndReturnsToTheMainMenu) {
    Server().EditStarter(REROLL_UNLOCK_DUE);
    FirstStart();
    WaitForLobby();
    Server().EditPlayer(FOUR_ACTS_CLEARED);
    // The squad has grown to the fifth act's recommended level (700 experience), as a player who cleared the four.
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 700)");
    Server().EditPlayer(R"({"Characters": )" + characters + "}");
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();

    // An ordinary win of the act arms the tutorial, which is recorded before its lines.
    Press("operationButton");
    Press("expeditionButton/operationButton");
    WaitFor("actTitleText");
    Press("GenericActNode-rented[4]/button");
    WaitUntil([this] { return TextOf("actTitleText").starts_with("1-5"); }, "the fifth act");
    Press("enterButton");
    Press("SquadDisplayPanel/deployButton");
    WaitUntil([this] { return IsRunning("tut-reroll-unlock-01"); }, "the reroll unlock tutorial", BATTLE_LIMIT);
    WaitUntil([this] { return HasTutorial("tut-reroll-unlock-01"); }, "its checkpoint", 30);
    ReadLinesUntil([this] { return IsVisible("CombatTutorialPanel3/returnButton"); }, "the return button", 60);
    Seconds(0.6);
    Pictures("tutorial-reroll-unlock-return");

    // The return leaves the result for the main menu, and nothing is offered again.
    Tap("CombatTutorialPanel3/returnButton");
    WaitForLobby();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
    RestartGame();
    WaitForState(GameStateType::PressStart);
    WaitFor("welcomePanel/startButton");
    PressStart();
    WaitForLobby();
    EXPECT_FALSE(Tutorials().HasActiveTutorialSequence());
}

// Skipping the battle tutorials still asks for the name, over the third act's conversation, and records the skip.
TEST_F(OpeningTutorialJourney, TheSkipOfTheBattleTutorialsStillAsksForTheNameAndRecordsTheSkip) {
    FinishTutorials();
    FirstStart();
    WaitForLobby();
    Tutorials().SetCurrentActiveSkipTutorialSequence("tut-skip-gameplay-0001");

    // The conversation skips itself up to the name, where the popup holds it.
    WaitFor("TutorialEditName_Default_Canvas/nameAdjustmentPopup/nameInput", 90);
    EXPECT_TRUE(Tutorials().HasActiveSkipTutorialSequence());
    Seconds(0.6);
    Pictures("tutorial-skip-name");
    Tap("nameInput");
    for (int i = 0; i < 40; ++i)
        ScreenTest::Press(Key::Backspace);
    Type("Corvin");
    Seconds(0.6);
    Tap("nameConfirm");
    WaitUntilGone("nameAdjustmentPopup/nameInput");
    EXPECT_EQ(Server().ReadPlayer("/Name"), R"("Corvin")");

    // The rest of the conversation is skipped and the skip is recorded, without the story's own requests.
    WaitUntil([this] { return !Tutorials().HasActiveSkipTutorialSequence(); }, "the skip's end", 90);
    EXPECT_EQ(Server().RequestCount("/api/tutorial/skip"), 1u);
    EXPECT_EQ(Server().RequestCount("/api/Story/Start"), 0u);
    EXPECT_NE(Server().ReadPlayer("/GameProgressions/Story/ActProgression/opening_story_01"), "null");
}

} // namespace
} // namespace pellinor
