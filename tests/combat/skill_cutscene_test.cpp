/*
 * Plays skill cut-scenes inside a test battle and checks when they start, what they show and what
 * is left once they end, are stopped or are skipped. Triggering a skill stores its results in a
 * record for its skill type; SetupSkillCutscene and its wait routine then prepare the actors,
 * PlayCutscene runs the timeline, and ClearSkillCutscene drops the records and returns the actors.
 * The fixture takes these steps in that order and counts the events they raise. Further tests
 * cover the skip timelines, visual reactions held back until later, shared loading, whose
 * cut-scenes play, and the effect each target shows afterwards.
 */
#include "battle_run.h"

#include "game/app/game_controller.h"
#include "game/combat/battle/gameplay_setting_manager.h"
#include "game/combat/characters/enemy_character_controller.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/characters/status/status_effect_params.h"
#include "game/combat/presentation/cutscenes/character_cutscene_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/cutscenes/cutscene_character.h"
#include "game/combat/presentation/cutscenes/cutscene_loader.h"
#include "game/combat/presentation/cutscenes/cutscene_transition_visualizer.h"
#include "game/combat/presentation/cutscenes/post_cutscene_visuals.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/enemy_cutscene_skill_controllers.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/skill_action_result_model.h"
#include "game/combat/skills/summons/summon_manager.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {
namespace {

/// A battle in which the test plays the part of the cut-scene states around one flash skill.
class SkillCutscene : public BattleRun {
protected:
    // Starts the mission, sets the play mode and steps the battle until a cadet's flash skill has
    // a target, so that a test can call TriggerSkill straight away. It returns void because
    // GoogleTest's ASSERT macros return from the function they stand in.
    void Enter(CutscenePlayModeEnum mode) {
        EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
        Game().GetGameplaySettingManager()->SetCutscenePlayMode(mode);
        cutscenes = battle->GetCharacterSkillCutsceneManager();
        ASSERT_TRUE(cutscenes);
        // Collects the results that the manager passes on at each action signal of a cut-scene.
        // The list is never cleared, so it covers the whole test.
        cutscenes->EventSkillActionTrigger.Add(&listener, [this](const ActionResultList& results) {
            shown.insert(shown.end(), results.begin(), results.end());
        });
        // Close enough for the first flash skill to reach someone.
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        // Aiming is tried before each step, so no time passes once someone is in reach. The time
        // controller turns the fixed frame time into the step that the battle gets. After 600
        // frames without a target the check below fails.
        for (int frame = 0; frame < 600 && !AimFlashSkill(); ++frame) {
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
        ASSERT_TRUE(caster) << "no flash skill found anyone to hit";
        // The listener can be added only here, since the caster is not known before the loop has
        // found one.
        caster->GetFlashSkillController()->EventCutsceneSkillFinished.Add(
            &listener, [this](BaseCharacterController*, const CharacterList&) { ++finished; });
    }

    // Gives the targeting behaviour stored under the id of the player's flash skill. Null stands
    // for every way of having none: no player, no flash skill, no container or no entry for that
    // id, so the caller needs a single check.
    static Ref<TargetingBehavior> FlashAim(const Ref<PlayerCharacterController>& player) {
        if (!player || !player->GetFlashSkillController() || !player->GetTargetingBehaviorContainer())
            return nullptr;
        const std::string& id = player->GetFlashSkillController()->GetSkillData()->Id;
        const Owned<TargetingBehaviorContainer>& container = player->GetTargetingBehaviorContainer();
        return container->HasTargetingBehavior(id) ? container->TryGetTargetingBehavior(id) : nullptr;
    }

    // Points each cadet's flash skill at the first enemy and takes the first cadet whose target
    // list is then not empty. The tests trigger the skill without aiming again, so they rely on
    // the indicator position set here.
    bool AimFlashSkill() {
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters()) {
            // The cast gives null for a character of another class, which FlashAim accepts and
            // answers with null.
            const Ref<PlayerCharacterController> player = character.As<PlayerCharacterController>();
            const Ref<TargetingBehavior> aim = FlashAim(player);
            if (!aim || battle->EnemyCharacters().empty())
                continue;
            aim->SetAimingIndicatorPosition(battle->EnemyCharacters().front()->GetWorldPosition());
            if (!aim->ActiveSkillTargetList().empty()) {
                caster = player;
                return true;
            }
        }
        return false;
    }

    Ref<CharacterSkillCutsceneManager> cutscenes;
    // Set by AimFlashSkill, and null until a flash skill has someone in reach.
    Ref<PlayerCharacterController> caster;
    ActionResultList shown;
    // How often the caster's flash skill has reported its end. The tests expect exactly 1, whether
    // the cut-scene plays out, is stopped or is skipped.
    int finished = 0;
};

TEST_F(SkillCutscene, AFlashSkillPlaysItsCutsceneWhereItsHitsLandAndEndsTheSkill) {
    Enter(CutscenePlayModeEnum::FullCutscene);
    ASSERT_TRUE(caster->GetFlashSkillController()->TriggerSkill());
    ASSERT_TRUE(cutscenes->HasSkillActionResult(CharacterSkillTypeEnum::Flash));
    EXPECT_TRUE(cutscenes->ShouldPlayCutscene(CharacterSkillTypeEnum::Flash));
    EXPECT_EQ(finished, 0) << "the skill waits for its cut-scene";
    const Shared<CutsceneSkillActionResultModel> record =
        cutscenes->GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum::Flash);
    const std::string mainAction = record->SkillData->CutsceneActionID;
    // Taken before the cut-scene plays, to be compared with the number of results that the signal
    // has shown by its end.
    const ActionResultList landed = record->GetActionResults(mainAction, true);
    ASSERT_FALSE(landed.empty());

    cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
    // The set-up takes several frames, so its routine has to run out before PlayCutscene is
    // called; the actors are in place only then.
    RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
    ASSERT_TRUE(RunUntil([&] { return !setup.IsRunning(); }));
    const Ref<TimelinePlayer> timeline = cutscenes->PlayCutscene(CharacterSkillTypeEnum::Flash);
    ASSERT_TRUE(timeline);
    const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
    EXPECT_TRUE(cutscene->IsActiveSelf());
    ASSERT_TRUE(cutscene->OwnerCutsceneCharacter());
    // The caster's actor hangs under the cut-scene's own object named mark, so it stands where the
    // cut-scene puts it and not where the cadet stands in the battle.
    EXPECT_EQ(cutscene->OwnerCutsceneCharacter()->GetTransform()->Parent()->GetSceneObject()->Name(), "mark");
    EXPECT_TRUE(caster->GetFlashSkillController()->IsCutscenePlaying());

    ASSERT_TRUE(RunUntil([&] { return finished > 0; }));
    // The signal showed every hit of the main action, each where the cut-scene shows its target.
    EXPECT_EQ(shown.size(), landed.size());
    // A result needs one of the two: an actor of the cut-scene that stands for the target, or a
    // bare transform that marks its place.
    for (const Shared<SkillActionResultModel>& result : shown)
        EXPECT_TRUE(result->CutsceneCharacterTarget || result->CutsceneTargetTransform);
    EXPECT_EQ(finished, 1);
    // The end of the timeline hides the cut-scene and undoes its set-up, yet the handle taken
    // earlier still refers to the same instance, which is why its state can be read here.
    EXPECT_FALSE(cutscene->IsActiveSelf());
    EXPECT_FALSE(cutscene->IsInitialized());
    EXPECT_FALSE(cutscene->OwnerCutsceneCharacter()) << "the models went back to their pool";
    EXPECT_EQ(cutscene->VisibleCharacterCount(), 0);

    // The battle states replay the records, then clear them for the next skill.
    EXPECT_FALSE(cutscenes->GetAllSkillActionResultsByOwner(true).empty());
    // The end of the cut-scene leaves the records in place. They go only with this call, after
    // which the manager reports no flash result.
    cutscenes->ClearSkillCutscene();
    EXPECT_FALSE(cutscenes->HasSkillActionResult(CharacterSkillTypeEnum::Flash));
    LeaveBattle();
}

TEST_F(SkillCutscene, AStoppedCutsceneEndsTheSkillAndGivesItsModelsBack) {
    Enter(CutscenePlayModeEnum::FullCutscene);
    ASSERT_TRUE(caster->GetFlashSkillController()->TriggerSkill());
    cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
    RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
    ASSERT_TRUE(RunUntil([&] { return !setup.IsRunning(); }));
    const Ref<TimelinePlayer> timeline = cutscenes->PlayCutscene(CharacterSkillTypeEnum::Flash);
    ASSERT_TRUE(timeline);
    const Ref<CharacterCutsceneController> cutscene = cutscenes->CurrentCutsceneCharacterController();
    // Three frames are enough for the timeline to be under way but not to reach the action signal,
    // as the empty list below confirms.
    Frames(3);
    cutscene->StopCutscene();
    // StopCutscene does its work within the call: the skill is reported finished and the actors
    // are let go before another frame runs.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(shown.empty()) << "stopped before its hit";
    EXPECT_FALSE(cutscene->OwnerCutsceneCharacter());
    LeaveBattle();
}

// The skill test scene ends a cut-scene on its own command, announcing it as the timeline's end would.
TEST_F(SkillCutscene, ACutsceneEndedDirectlyIsAnnouncedForItsCasterAndSkill) {
    Enter(CutscenePlayModeEnum::FullCutscene);
    std::vector<std::tuple<Guid, std::string, CharacterSkillTypeEnum>> ended;
    cutscenes->EventCutsceneEnded.Add(&listener,
                                      [&](Guid owner, const std::string& skill, CharacterSkillTypeEnum type) {
                                          ended.emplace_back(owner, skill, type);
                                      });
    // With nothing playing there is no record to take the owner and the skill from, so the call
    // logs this error and announces nothing.
    ExpectError("OnCutsceneEnded: Current skill action result or its skill data can't be null.");
    cutscenes->TriggerCutsceneEndedForTestSkillEvent();
    EXPECT_TRUE(ended.empty()) << "nothing plays yet";

    ASSERT_TRUE(caster->GetFlashSkillController()->TriggerSkill());
    cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
    RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
    ASSERT_TRUE(RunUntil([&] { return !setup.IsRunning(); }));
    ASSERT_TRUE(cutscenes->PlayCutscene(CharacterSkillTypeEnum::Flash));
    // The announcement comes within the call, without waiting for the timeline to reach its end.
    cutscenes->TriggerCutsceneEndedForTestSkillEvent();
    ASSERT_EQ(ended.size(), 1u);
    // A tuple takes its element types from its arguments, so the conversion gives the third one
    // the type CharacterSkillTypeEnum, as in the list above.
    EXPECT_EQ(ended[0], std::tuple(caster->CharacterUId(), caster->GetFlashSkillController()->GetSkillData()->Id,
                                   CharacterSkillTypeEnum(CharacterSkillTypeEnum::Flash)));
    LeaveBattle();
}

// An extra action that a utility effect runs during the cut-scene is shown with it, under the action that set it off.
TEST_F(SkillCutscene, ExtraResultsJoinTheCutsceneOnlyWhileTheBattleWaitsForIt) {
    Enter(CutscenePlayModeEnum::FullCutscene);
    ASSERT_TRUE(caster->GetFlashSkillController()->TriggerSkill());
    cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
    RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
    ASSERT_TRUE(RunUntil([&] { return !setup.IsRunning(); }));
    ASSERT_TRUE(cutscenes->PlayCutscene(CharacterSkillTypeEnum::Flash));
    const Shared<CutsceneSkillActionResultModel> record =
        cutscenes->GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum::Flash);
    // One of the record's own results serves as the extra one, which spares building a new result.
    // Only the action id it is filed under matters here.
    const ActionResultList extra = {record->GetAllActionResults(false).front()};

    battle->UpdateExtraSkillActionResults("echo", extra);
    EXPECT_TRUE(record->GetActionResults("echo", false).empty()) << "not waiting for the cut-scene";
    battle->SetIsWaitForSkillCutscene(true);
    // Of the three calls only this one adds anything. The first came while the battle was not
    // waiting, and the next one names no source action, so the record grows by one result.
    battle->UpdateExtraSkillActionResults("echo", extra);
    battle->UpdateExtraSkillActionResults("", extra);
    EXPECT_EQ(record->GetActionResults("echo", false), extra);
    // GetAllActionResults counts the extra results only when it is passed true, so the difference
    // between the two sizes is the number of extras.
    EXPECT_EQ(record->GetAllActionResults(true).size(), record->GetAllActionResults(false).size() + 1)
        << "a result without its source action is left out";
    battle->SetIsWaitForSkillCutscene(false);
    LeaveBattle();
}

TEST_F(SkillCutscene, ASkippedCutsceneFinishesTheSkillAtOnceAndAPreparedOneGivesItsModelsBack) {
    Enter(CutscenePlayModeEnum::SkipCutscene);
    ASSERT_TRUE(caster->GetFlashSkillController()->TriggerSkill());
    EXPECT_FALSE(cutscenes->ShouldPlayCutscene(CharacterSkillTypeEnum::Flash));
    // Nothing has been set up or played and no frame has run, so the skill must have finished
    // inside TriggerSkill.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(cutscenes->GetAllSkillActionResultsByOwner(true).empty()) << "kept for the skip timeline";

    // A cross record whose partner found no one is no result to load or show.
    cutscenes->InitSkillActionResult(CharacterSkillTypeEnum::Cross);
    // The record exists after the call above but holds no results, so HasSkillActionResult looks
    // at what a record contains and not just at whether there is one.
    EXPECT_FALSE(cutscenes->HasSkillActionResult(CharacterSkillTypeEnum::Cross));

    // A target whose model cannot load is left out, and the set-up still ends.
    const Shared<CutsceneSkillActionResultModel> record =
        cutscenes->GetCutsceneSkillActionResultModel(CharacterSkillTypeEnum::Flash);
    ASSERT_FALSE(record->MainSkillTargets.empty());
    const Ref<BaseCharacterController> lost = record->MainSkillTargets.front();
    // The path is changed in the game data itself and before the set-up, which looks up the actor
    // of each target there.
    Game().GetGameDataManager()->TryGetCharacterAssetData(lost->CharacterData()->ID)->CutsceneCharacterModelPath =
        "Actor_nobody";
    // The failed load is expected to log the first message; other messages that name the same
    // asset are allowed beside it.
    ExpectError("Fail to load cutscene character <Actor_nobody>");
    AllowError("Actor_nobody");

    // Set up, then dropped without playing: nothing stays rented for the next set-up.
    cutscenes->SetupSkillCutscene(CharacterSkillTypeEnum::Flash);
    // The set-up works in skip mode too: the mode decides whether a cut-scene should play, not
    // whether it can be prepared.
    RoutineHandle setup = StartRoutine(cutscenes->WaitForSetupRoutine(CharacterSkillTypeEnum::Flash));
    ASSERT_TRUE(RunUntil([&] { return !setup.IsRunning(); }));
    // Nothing is playing, so the cut-scene is looked up in the loader by its asset path and not as
    // the manager's current one.
    const Ref<CharacterCutsceneController> cutscene = cutscenes->GetCutsceneLoader()->GetCutsceneControllerFromPath(
        caster->GetFlashSkillController()->GetCutsceneSkillData()->CutsceneAssetPath);
    ASSERT_TRUE(cutscene);
    // Held separately because the cut-scene drops its own reference when it is cleared, and the
    // actor's rented state is checked after that.
    const Ref<CutsceneCharacter> model = cutscene->OwnerCutsceneCharacter();
    ASSERT_TRUE(model);
    EXPECT_FALSE(cutscene->TryGetVisibleCutsceneCharacter(lost->CharacterUId()));
    cutscenes->ClearSkillCutscene();
    EXPECT_FALSE(model->IsRented());
    EXPECT_FALSE(cutscene->OwnerCutsceneCharacter());
    // Both counts have to be 0: an actor that was set up but kept invisible would still be rented
    // from the pool.
    EXPECT_EQ(cutscene->VisibleCharacterCount() + cutscene->InvisibleCharacterCount(), 0);
    LeaveBattle();
}

// A skill's cut-scene shows the foes it strikes in their own actors; every foe of the game brings one that loads.
TEST_F(SkillCutscene, EveryFoeBringsAnActorForTheCutscenesThatStrikeIt) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const Ref<GameDataManager> data = Game().GetGameDataManager();
    const Ref<AssetManager> assets = SharedContext::Get<AssetManager>();
    ASSERT_TRUE(assets);
    const Table<EnemyCharacterData> foes = data->GetAllActiveEnemyCharacterData();
    ASSERT_FALSE(foes.empty());
    for (const auto& [id, foe] : foes) {
        const Shared<EnemyCharacterAssetData> look = data->TryGetEnemyCharacterAssetData(id);
        ASSERT_TRUE(look) << id;
        // An empty path fails the test but lets the loop go on, so one run names every foe without
        // an actor.
        EXPECT_FALSE(look->CutsceneCharacterModelPath.empty()) << id << " has no cut-scene actor";
        if (look->CutsceneCharacterModelPath.empty())
            continue;
        const auto actor = assets->LoadComponentAsync<CutsceneCharacter>(look->CutsceneCharacterModelPath);
        // A load is over when it is done or when its handle is no longer valid. Waiting for IsDone
        // alone would use up the whole time limit on a handle that turns invalid; the component is
        // checked afterwards in either case.
        ASSERT_TRUE(RunUntil([&] { return actor->IsDone() || !actor->IsValid(); })) << id;
        EXPECT_TRUE(actor->Component()) << id << ": " << look->CutsceneCharacterModelPath << " does not load";
    }
    LeaveBattle();
}

TEST_F(SkillCutscene, TheSkipTimelinesNameTheirVisualActionsInOrderAndEnd) {
    Enter(CutscenePlayModeEnum::SkipCutscene);
    const Ref<POCSkipCutsceneTimelineHandler> skip = SharedContext::Get<POCSkipCutsceneTimelineHandler>();
    ASSERT_TRUE(skip);
    for (const bool hasCross : {false, true}) {
        std::vector<std::string> actions;
        bool stopped = false;
        // Both listeners hold references to variables of this pass of the loop. They are added
        // before Play so that the first action is heard, and removed before the pass ends, as the
        // next one would otherwise call into variables that are gone.
        skip->EventSkipCutsceneActionTriggered.Add(&listener,
                                                   [&](const std::string& action) { actions.push_back(action); });
        skip->EventTimelineStopped.Add(&listener, [&] { stopped = true; });
        const Ref<TimelinePlayer> player = skip->Play(2, hasCross);
        ASSERT_TRUE(player);
        EXPECT_EQ(player->Director()->Speed(), 2);
        ASSERT_TRUE(RunUntil([&] { return stopped; }));
        // Both timelines begin with the flash cut-in and end by hiding the damage total. The cross
        // cut-in comes once with a cross skill and not at all without one.
        EXPECT_EQ(actions.front(), "ShowFlashCutin") << hasCross;
        EXPECT_EQ(actions.back(), "HideDamageTotal") << hasCross;
        EXPECT_EQ(std::ranges::count(actions, "ShowCrossCutin"), hasCross ? 1 : 0);
        skip->EventSkipCutsceneActionTriggered.Remove(&listener);
        skip->EventTimelineStopped.Remove(&listener);
    }
    LeaveBattle();
}

TEST_F(SkillCutscene, VisualReactionsWaitForTheCutsceneAndComeOutOnceInTheirOrder) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    PostCutsceneCharacterVisualActionHandler held;
    held.Init();
    std::vector<std::string> ran;
    // The name is copied into each action, since the parameter is gone by the time a held action
    // runs; the list is taken by reference so that all actions write to the same one.
    const auto action = [&](std::string name) { return Bind(&listener, [&ran, name] { ran.push_back(name); }); };

    held.HandleAction(CharacterVisualActionTypeEnum::CombatValue, action("now"));
    EXPECT_EQ(ran, std::vector<std::string>{"now"}) << "nothing is awaited";

    ran.clear();
    held.SetIsWaitForSkillCutscene(true);
    // The flag set on the handler reaches the summon manager as well. That manager belongs to the
    // battle, so the check needs the battle entered above.
    EXPECT_TRUE(battle->GetSummonManager()->IsWaitForSkillCutsceneEnded());
    held.HandleAction(CharacterVisualActionTypeEnum::CharacterBar, action("bar 1"));
    held.HandleAction(CharacterVisualActionTypeEnum::CombatValue, action("value"));
    held.HandleAction(CharacterVisualActionTypeEnum::CharacterBar, action("bar 2"));
    EXPECT_TRUE(ran.empty());

    // Only the named type runs, in the order its actions came in. "value" was queued between the
    // two bars and stays behind for the next step.
    held.TriggerActions(CharacterVisualActionTypeEnum::CharacterBar, true);
    EXPECT_EQ(ran, (std::vector<std::string>{"bar 1", "bar 2"}));
    EXPECT_EQ(held.CachedCount(CharacterVisualActionTypeEnum::CharacterBar), 0);

    ran.clear();
    // Passing false runs the held action and keeps it, and passing true runs it again and then
    // drops it. That makes two entries of "value", and a third call finds nothing.
    held.TriggerAllActions(false);
    held.TriggerAllActions(true);
    EXPECT_EQ(ran, (std::vector<std::string>{"value", "value"})) << "kept until asked to clear";
    ran.clear();
    held.TriggerAllActions(true);
    EXPECT_TRUE(ran.empty());

    // The handler is still waiting, so this action is held and not run. Clearing drops it unrun,
    // and neither ending the wait nor triggering everything brings it back.
    held.HandleAction(CharacterVisualActionTypeEnum::CombatValue, action("dropped"));
    held.ClearActionCaches();
    held.SetIsWaitForSkillCutscene(false);
    held.TriggerAllActions(true);
    EXPECT_TRUE(ran.empty());
    held.Dispose();
    LeaveBattle();
}

// Two loads of one cut-scene share its instance, which the manager hears once; the instance and what it hears stay
// until the last of its loads is let go.
TEST_F(BattleRun, ACutsceneLoadedTwiceIsOneInstanceHeardOnceUntilItsLastLoadIsLetGo) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    CutsceneLoader& loader = *battle->GetCharacterSkillCutsceneManager()->GetCutsceneLoader();
    // The front character comes as the base class, and the cast gives null if it is not a player
    // character. The assertion below tests that first, before it reaches for the skill.
    const auto* cadet = dynamic_cast<PlayerCharacterController*>(battle->PlayerCharacters().front().Get());
    ASSERT_TRUE(cadet && cadet->GetCrossSkillController() && cadet->GetCrossSkillController()->GetCutsceneSkillData());
    const std::string path = cadet->GetCrossSkillController()->GetCutsceneSkillData()->CutsceneAssetPath;
    ASSERT_FALSE(path.empty());
    // The counts below hold only if nothing has loaded this cut-scene yet; an earlier load would
    // keep the instance alive after both loads here are let go.
    ASSERT_FALSE(loader.GetCutsceneControllerFromPath(path)) << "a cross skill's cut-scene loads when it is needed";

    const CutsceneLoader::CutsceneLoadResult first = loader.LoadCutsceneController(path, nullptr);
    const CutsceneLoader::CutsceneLoadResult second = loader.LoadCutsceneController(path, nullptr);
    EXPECT_NE(first.LoadId, second.LoadId);
    // Waiting for the second load is enough, because both ids lead to the one instance.
    ASSERT_TRUE(RunUntil([&] { return loader.GetCutsceneControllerFromLoadId(second.LoadId) != nullptr; }, 10));
    const Ref<CharacterCutsceneController> cutscene = loader.GetCutsceneControllerFromPath(path);
    EXPECT_EQ(loader.GetCutsceneControllerFromLoadId(first.LoadId), cutscene);
    EXPECT_EQ(loader.GetCutsceneControllerFromLoadId(second.LoadId), cutscene);
    EXPECT_FALSE(cutscene->GetSceneObject()->IsActiveSelf()) << "it waits hidden until it plays";
    // The manager listens once for each instance and not once for each load. With two listeners
    // every hit would be passed on twice.
    EXPECT_EQ(cutscene->EventCutsceneStarted.ListenerCount(), 1u);
    EXPECT_EQ(cutscene->EventSkillActionTrigger.ListenerCount(), 1u);

    loader.UnloadCutsceneController(first.LoadId);
    // A frame is run so that a removal put off to the end of the frame would show up in the checks
    // that follow.
    Frame();
    EXPECT_EQ(loader.GetCutsceneControllerFromPath(path), cutscene) << "the other load still holds it";
    EXPECT_EQ(cutscene->EventCutsceneEnded.ListenerCount(), 1u);
    loader.UnloadCutsceneController(second.LoadId);
    // The instance is read only if the handle still refers to one after the last unload. The
    // listener count is checked before the next frame, the lookup by path after it.
    if (cutscene)
        EXPECT_EQ(cutscene->EventCutsceneEnded.ListenerCount(), 0u) << "the manager stops listening to it";
    Frame();
    EXPECT_FALSE(loader.GetCutsceneControllerFromPath(path));
    battle->ForfeitStage();
    LeaveBattle();
}

// A cadet fighting for the other side never shows its cut-scene, an enemy's ultimate always does in full, and an
// enemy's combat skill with a cut-scene never does; the player's own skills follow the setting.
TEST_F(BattleRun, WhoseSkillShowsItsCutsceneIsTheSkillsAndItsUsersUntilThePlayersSettingDecides) {
    SignIn();
    // The wave is changed after signing in and before entering the battle, so that the battle
    // brings these three foes. The lists belong together by position and each needs three entries,
    // one for each foe.
    EnemyWaveData& wave = Wave(TEST_COURTYARD_WAVES[0]);
    wave.EnemyIDs = {"lady_hina_2", "shiyan_enemy", "main_story_01_ashford"};
    wave.EnemySpawnIndices = {0, 1, 2};
    wave.EnemyLevel = {1, 1, 1};
    wave.EnemyCombatSkillsLevels = {1, 1, 1};
    wave.Weaknesses = {};
    wave.Resistances = {};
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const auto enemy = [&](const std::string& id) -> Ref<BaseCharacterController> {
        for (const Ref<BaseCharacterController>& character : battle->EnemyCharacters())
            if (character->GetGameDataID() == id)
                return character;
        // The lambda returns a value, so it cannot use an ASSERT macro; GoogleTest reports the
        // exception as a failure of the test.
        throw std::runtime_error("not in the wave: " + id);
    };
    const auto* boss = dynamic_cast<EnemyWithCutsceneCharacterController*>(enemy("lady_hina_2").Get());
    const auto* shiyan = dynamic_cast<EnemyWithCutsceneCharacterController*>(enemy("shiyan_enemy").Get());
    // The wave lists this fighter as main_story_01_ashford, but its game data id is ashford. It is
    // a player character on the enemy side, hence the other class in the cast.
    const auto* opponent = dynamic_cast<PlayerCharacterController*>(enemy("ashford").Get());
    const auto* cadet = dynamic_cast<PlayerCharacterController*>(battle->PlayerCharacters().front().Get());
    ASSERT_TRUE(boss && boss->UltimateSkillController());
    ASSERT_TRUE(shiyan && shiyan->CombatWithCutsceneSkillController());
    ASSERT_TRUE(opponent && opponent->GetFlashSkillController() && opponent->GetCrossSkillController());
    ASSERT_TRUE(cadet && cadet->GetFlashSkillController() && cadet->GetCrossSkillController());
    // The setting goes to skip and back, so a skill that kept the mode it first saw would be
    // caught. Under SkipCutscene the boss still answers full; under FullCutscene the opponent and
    // shiyan still answer skip.
    for (const CutscenePlayModeEnum setting :
         {CutscenePlayModeEnum::FullCutscene, CutscenePlayModeEnum::SkipCutscene, CutscenePlayModeEnum::FullCutscene}) {
        Game().GetGameplaySettingManager()->SetCutscenePlayMode(setting);
        const CutscenePlayModeEnum own = Game().GetGameplaySettingManager()->CurrentCutscenePlayMode();
        EXPECT_EQ(cadet->GetFlashSkillController()->GetCutscenePlayMode(), own);
        EXPECT_EQ(cadet->GetCrossSkillController()->GetCutscenePlayMode(), own);
        EXPECT_EQ(opponent->GetFlashSkillController()->GetCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
        EXPECT_EQ(opponent->GetCrossSkillController()->GetCutscenePlayMode(), CutscenePlayModeEnum::SkipCutscene);
        EXPECT_EQ(boss->UltimateSkillController()->GetCutscenePlayMode(), CutscenePlayModeEnum::FullCutscene);
        EXPECT_EQ(shiyan->CombatWithCutsceneSkillController()->GetCutscenePlayMode(),
                  CutscenePlayModeEnum::SkipCutscene);
    }
    battle->ForfeitStage();
    LeaveBattle();
}

// After a cut-scene each target shows one effect: of the skill owner's own results (extra ones included), the one of
// the greatest kind among the skills of the highest display priority; a result of another character shows none.
TEST_F(BattleRun, EachTargetOfACutsceneShowsOneEffectOfItsOwnersResultsTheGreatestKindOfTheFirstRankingSkillWins) {
    EnterBattle(GameModeEnum::Mission, "exped_01_n_01");
    const CharacterList& players = battle->PlayerCharacters();
    ASSERT_GE(players.size(), 4u);
    ASSERT_FALSE(battle->EnemyCharacters().empty());
    // The names tell the part each character plays as a target. All four come from the player's
    // squad, since only who caused a result and whom it struck counts here, not the side they are
    // on.
    BaseCharacterController& caster = *players[0];
    BaseCharacterController& partner = *players[1];
    BaseCharacterController& debuffed = *players[2];
    BaseCharacterController& buffed = *players[3];
    BaseCharacterController& foe = *battle->EnemyCharacters().front();
    // The return type is spelled out as the shared base, so that damage, effects and heals fit
    // into one result list.
    const auto damage = [](BaseCharacterController& by, BaseCharacterController& on) -> Shared<SkillActionResultModel> {
        return MakeShared<DamageDirectResultModel>(
            AttackResultModel{.AttackUser = &by, .DefenderCharacterController = &on, .IsHit = true}, &by, &on);
    };
    const auto effect = [](BaseCharacterController& by, BaseCharacterController& on,
                           StatusEffectTypeEnum type) -> Shared<SkillActionResultModel> {
        const auto param = MakeShared<BaseStatusEffectParam>();
        param->Type = type;
        return MakeShared<ApplyStatusEffectResultModel>(
            StatusEffectResultModel{.StatusEffectParam = param, .IsHit = true}, &by, &on);
    };
    const auto heal = [](BaseCharacterController& by, BaseCharacterController& on) -> Shared<SkillActionResultModel> {
        return MakeShared<HealDirectActionResultModel>(true, std::nullopt, &by, &on);
    };
    const auto record = [](BaseCharacterController& owner, ActionResultMap results, ActionResultMap extras = {}) {
        const auto model = MakeShared<CutsceneSkillActionResultModel>();
        // The owner's id decides which results count: one caused by another character is passed
        // over even when it is listed in this record.
        model->SkillOwnerUId = owner.GetUId();
        model->ActionResults = std::move(results);
        model->ExtraActionResult = std::move(extras);
        return model;
    };
    using Type = PostCutsceneVFXTypeEnum;
    CharacterSkillCutsceneManager::SkillActionResultLookupMap lookup;
    // The caster owns this record. The foe gets damage and a buff, the debuffed cadet a debuff,
    // and the partner a debuff through the extra results. The hit on the buffed cadet comes from
    // the partner, so it does not count.
    lookup[CharacterSkillTypeEnum::Flash] =
        record(caster,
               {{"strike",
                 {damage(caster, foe), effect(caster, foe, StatusEffectTypeEnum::Positive),
                  effect(caster, debuffed, StatusEffectTypeEnum::Negative), damage(partner, buffed)}}},
               {{"strike", {effect(caster, partner, StatusEffectTypeEnum::Negative)}}});
    // The partner owns this one, so both of its results count. The heal meets a debuff from the
    // higher-ranking flash skill and loses, while the buff is the only effect left for its target.
    lookup[CharacterSkillTypeEnum::Cross] = record(
        partner, {{"follow", {heal(partner, debuffed), effect(partner, buffed, StatusEffectTypeEnum::Positive)}}});

    const std::string negative(StatusEffectTypeEnum(StatusEffectTypeEnum::Negative)->PostCutsceneTargetVFXAssetName);
    const std::string positive(StatusEffectTypeEnum(StatusEffectTypeEnum::Positive)->PostCutsceneTargetVFXAssetName);
    using Paths = Map<Ref<BaseCharacterController>, std::string>;
    const VFXTargetCharactersModel before = CutsceneTransitionVisualizer::GetVFXTargetCharacters(lookup);
    // Whole maps are compared, so a further character under this type would fail the check as
    // well. A cadet's damage effect is named by the caster's first element.
    EXPECT_EQ(before.GetTargetCharacterVFXPathsByType(Type::Damage),
              (Paths{{&foe, std::string(caster.GetElement(0)->PostCutsceneDamageTargetVFXAssetName)}}))
        << "the damage outranks the buff of the same skill";
    EXPECT_EQ(before.GetTargetCharacterVFXPathsByType(Type::Debuff),
              (Paths{{&debuffed, negative}, {&partner, negative}}))
        << "the flash skill outranks the cross skill's heal; the extra result counts";
    EXPECT_EQ(before.GetTargetCharacterVFXPathsByType(Type::Buff), (Paths{{&buffed, positive}}))
        << "the partner's hit listed under the flash skill is not the flash skill's own";
    EXPECT_TRUE(before.GetTargetCharacterVFXPathsByType(Type::Heal).empty());

    // An ultimate of the same priority: its heal takes the place of the damage, its blow lands with the foe's effect.
    lookup[CharacterSkillTypeEnum::Ultimate] = record(foe, {{"wrath", {damage(foe, caster), heal(foe, foe)}}});
    // The foe owns the ultimate and heals itself, and a heal is of a greater kind than damage. It
    // therefore moves from the damage map to the heal map, and the caster is the only one left
    // under damage.
    const VFXTargetCharactersModel after = CutsceneTransitionVisualizer::GetVFXTargetCharacters(lookup);
    EXPECT_EQ(after.GetTargetCharacterVFXPathsByType(Type::Heal), (Paths{{&foe, ""}}));
    // Damage dealt by an enemy uses one fixed effect and not one chosen by the element of the
    // attacker.
    EXPECT_EQ(after.GetTargetCharacterVFXPathsByType(Type::Damage),
              (Paths{{&caster, std::string(CutsceneTransitionVisualizer::ENEMY_POSTCUTSCENE_DAMAGE_VFX_ASSET_PATH)}}));
    LeaveBattle();
}

} // namespace
} // namespace pellinor
