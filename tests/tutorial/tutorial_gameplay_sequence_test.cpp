/*
 * Exercises the shared base of the battle tutorials, and the opening lesson, without playing a
 * battle. A small subclass lets a test pick mode and act and call the base's steps by hand: stage
 * set-up, listening to game events, and the clean-up of a restart. The tests then read the flags
 * that the base keeps, the requests that reached the sandbox server, and the volumes on the audio
 * mixer.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/core/service.h"
#include "game/app/game_controller.h"
#include "game/foundation/events/game_event_service.h"
#include "game/foundation/shared_context.h"
#include "game/services/sound/mixer_sound_manager.h"
#include "game/tutorial/sequence/base_tutorial_gameplay_sequence.h"
#include "game/tutorial/sequences/tutorial_opening_with_gameplay_sequence.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"
#include "sandbox/sandbox.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

/// A battle tutorial whose mode and act a test chooses, and whose stage it sets up by hand.
class ChosenBattle : public BaseTutorialGameplaySequence {
public:
    // In each initializer the name before the brackets is the member and the one inside them the
    // parameter, so the argument is moved into the member.
    ChosenBattle(pellinor::GameController& game, GameModeEnum mode, std::string act)
        : BaseTutorialGameplaySequence(game), mode(mode), act(std::move(act)) {}

    std::string TutorialId() const override { return "tut-prologue-story-02"; }
    std::string RequiredTutorialId() const override { return ""; }
    // The sequence never reports itself ready to start; tests enter the base class through the
    // three methods below instead.
    bool CanStartSequence() const override { return false; }
    GameModeEnum GameMode() const override { return mode; }
    std::string ActId() const override { return act; }
    void SetUpStage() { SetupTutorialStage(); }
    // Does only the listening part of a start, and sets up no stage.
    void Start() {
        SetupEventModules();
        Subscribe();
    }
    // Goes through the restart hook, so stopping a battle here runs the same clean-up as a restart
    // of the game.
    void Stop() { OnPreRestart(); }

protected:
    Map<CharacterStatTypeEnum, float> ModifiedCharacterStats() const override { return {}; }
    // Tells the base that progress need not be recorded, which is why the story test expects no
    // start request at the server.
    bool IsNotRequiredUpdateStoryProgression() const override { return true; }

private:
    GameModeEnum mode;
    std::string act;
};

class TutorialGameplaySequenceTest : public BackendTest {
protected:
    void SetUp() override {
        LoadGameData();
        Instantiate("UIRoot");
        pages->Init();
    }
    void TearDown() override {
        Frames(2);
        // Disposes the loader only while the shared context still has one to give.
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
    }
    // The battle comes back initialized but neither set up nor listening, so the caller chooses
    // between SetUpStage and Start and owns the result.
    Owned<ChosenBattle> Battle(GameModeEnum mode, std::string act) {
        Owned<ChosenBattle> battle = MakeOwned<ChosenBattle>(Game(), mode, std::move(act));
        battle->Initialize();
        return battle;
    }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
};

TEST_F(TutorialGameplaySequenceTest, AStoryActWithoutCombatIsSetUpWithoutARequestAndOtherModesAreRefused) {
    SignIn();
    // The loading canvas comes with the start-up screens, which this test does not show.
    AllowError("LoadingCanvas is null");
    const Owned<ChosenBattle> story = Battle(GameModeEnum::Story, "main-story_00_03");
    story->SetUpStage();
    // Completion of the set-up and having a combat are separate answers: an act without a stage
    // completes its set-up and still has no fight.
    EXPECT_TRUE(story->IsSetupStageCompleted());
    EXPECT_FALSE(story->HasCombat()) << "the act has no stage";
    AwaitBackend();
    EXPECT_EQ(Server().RequestCount("/api/story/start"), 0u) << "played without recording progress";
    story->Stop();

    // One way for the set-up to fail, with the error it must log: a mode it does not handle, or an
    // act that is not in the data.
    struct Refusal {
        GameModeEnum mode;
        std::string act;
        std::string error;
    };
    AllowError("There's no act data with id no-such-act");
    AllowError("doesn't contain ActData of actID : no-such-act");
    for (const Refusal& refusal : std::vector<Refusal>{
             {GameModeEnum::Blitz, "blitz-01",
              "SetupTutorialStage can't setup stage for active tutorial sequence with game mode BossRaid"},
             {GameModeEnum::Mission, "no-such-act",
              "TrySetupMissionStage: can't setup mission stage for act Id no-such-act"},
             {GameModeEnum::Story, "no-such-act", "TrySetupStoryStage: can't get act data for act id no-such-act"}}) {
        // Declared before the battle is built, so the error is already expected when the set-up
        // logs it.
        ExpectError(refusal.error);
        const Owned<ChosenBattle> battle = Battle(refusal.mode, refusal.act);
        battle->SetUpStage();
        EXPECT_FALSE(battle->IsSetupStageCompleted()) << refusal.error;
        EXPECT_FALSE(battle->HasCombat()) << refusal.error;
    }
}

TEST_F(TutorialGameplaySequenceTest, TheBattlesMilestonesBecomeFlagsUntilARestartClearsThem) {
    SignIn();
    const Owned<ChosenBattle> battle = Battle(GameModeEnum::Story, "main-story_00_03");
    battle->Start();
    // The events are raised directly, with no scene or dialogue behind them, so the flags can only
    // come from the subscriptions made in Start.
    GameEvents::Raise(GameEventKeys::Gameplaying::SCENE_LOAD_SUCCESS);
    GameEvents::Raise(GameEventKeys::Storytelling::PreCombat::CONVERSATION_STARTED);
    GameEvents::Raise(GameEventKeys::Storytelling::PreCombat::CONVERSATION_ENDED);
    GameEvents::Raise(GameEventKeys::Storytelling::PostCombat::CONVERSATION_ENDED);
    EXPECT_TRUE(battle->IsTutorialSceneLoadSuccess());
    EXPECT_TRUE(battle->IsPreCombatDialogStarted());
    EXPECT_TRUE(battle->IsPreCombatDialogCompleted());
    // The start of the closing dialogue was never raised, and its flag stays false although the
    // end was. Each flag follows its own event and is not worked out from the others.
    EXPECT_FALSE(battle->IsPostCombatDialogStarted());
    EXPECT_TRUE(battle->IsPostCombatDialogCompleted());

    battle->Stop();
    EXPECT_FALSE(battle->IsPreCombatDialogCompleted());
    // A cleared flag alone would not show that the subscriptions are gone, so an event is raised
    // once more and must leave its flag down.
    GameEvents::Raise(GameEventKeys::Storytelling::PreCombat::CONVERSATION_STARTED);
    EXPECT_FALSE(battle->IsPreCombatDialogStarted()) << "no longer listening";
}

// A restart while the opening lesson still sets itself up stops it before it saved the volumes: its clean-up puts
// back the player's own music and effect volumes, however often it runs, and leaves the settings as they were.
TEST_F(TutorialGameplaySequenceTest, TheOpeningStoppedBeforeItStartedLeavesThePlayersVolumes) {
    SignIn();
    MixerSoundManager& sound = *Game().GetSoundManager();
    // The settings are saved and then applied, so the mixer already plays at the player's volumes
    // before the lesson exists.
    sound.SavePlaylistMasterVolume(0.4f);
    sound.SaveSFXVolume(0.3f);
    sound.ApplyPlaylistVolume();
    sound.ApplySFXVolume();
    // The levels are read back from the mixer because they need not equal the 0.4 and 0.3 of the
    // settings.
    const float music = Service<AudioMixer>().Music().Volume(), effects = Service<AudioMixer>().Bus("SFX").Volume();
    // At full volume a clean-up that wrongly reset the mixer to 1 would go unnoticed, so both
    // levels must start below it.
    ASSERT_LT(music, 1);
    ASSERT_LT(effects, 1);

    Owned<TutorialOpeningWithGameplaySequence> opening = MakeOwned<TutorialOpeningWithGameplaySequence>(Game());
    opening->Initialize();
    // Comes straight after Initialize, before the lesson has saved any volumes that it could put
    // back.
    opening->OnPreRestart();
    EXPECT_FLOAT_EQ(Service<AudioMixer>().Music().Volume(), music);
    EXPECT_FLOAT_EQ(Service<AudioMixer>().Bus("SFX").Volume(), effects);
    // A second clean-up after the one above, which must change the levels no more than the first
    // did.
    opening->Dispose();
    EXPECT_FLOAT_EQ(Service<AudioMixer>().Music().Volume(), music);
    EXPECT_FLOAT_EQ(Service<AudioMixer>().Bus("SFX").Volume(), effects);
    // The saved settings are checked apart from the mixer, since a clean-up could restore the
    // sound and still overwrite what the player chose.
    EXPECT_FLOAT_EQ(sound.GetPlaylistMasterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound.GetSFXVolume(), 0.3f);
}

} // namespace
} // namespace pellinor
