/*
 * Lays the battle's screen over a loaded battle, steps the two together and takes them down again.
 * ShowBattle loads the canvas, builds the visualizers and then ties the battle's events to them.
 * From there FightFor drives everything: updating the battle raises events, the handlers pass them
 * to the bars and floating values, and these are updated before the frame is run. TearDown
 * disposes of the screen first and leaves the battle after it.
 */
#pragma once

#include "battle_run.h"
#include "engine/render/camera.h"
#include "game/combat/characters/base_character_controller.h"
#include "game/combat/characters/stats/character_stats_controller.h"
#include "game/combat/characters/status/character_status_effect_handler.h"
#include "game/combat/presentation/camera/camera_gameplay_controller.h"
#include "game/combat/presentation/visualizers/combat_action_value_visualizer.h"
#include "game/combat/presentation/visualizers/gameplay_character_bar_visualizer.h"
#include "game/combat/presentation/widgets/ui_gameplay_canvas.h"
#include "game/combat/presentation/widgets/ui_total_damage_action_value_panel.h"
#include "game/ui/pages/page_handle.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/pages/ui_parent.h"

#include <cstdlib>
#include <filesystem>

namespace pellinor {

/// A whole battle with its screen drawn over it: the bars, marks and numbers, fed by the battle's events as the
/// battle's states feed them, seen through the battle scene's own camera rig.
class BattleScreen : public BattleRun {
protected:
    // Call it after EnterBattle, which sets `battle`. Events raised before the subscription at the
    // end reach no visualizer, so the bars start from the health and shield state the battle has
    // by then.
    void ShowBattle() {
        Instantiate("UIRoot");
        pages->Init();
        canvas.Load(UIPageEnum::GameplayCanvas);
        // The canvas loads over several frames, and the steps below wait until it is there.
        WaitUntil([this] { return !canvas.IsLoading(); }, "the battle canvas");
        camera = battle->GetCameraGameplayController()->MainCamera()->GetSceneObject();

        bars = MakeOwned<GameplayCharacterBarVisualizer>();
        bars->Init(battle->CharacterBarColor(), battle->BarrierIndicatorTextConfig());
        bars->SetDefaultShowBar(true);
        // Covers the characters present now; enemies set later get their bars from the handler in
        // Subscribe.
        for (const Ref<BaseCharacterController>& character : battle->PlayerCharacters())
            LoadBars(*character);
        for (const Ref<BaseCharacterController>& character : battle->EnemyCharacters())
            LoadBars(*character);
        values = MakeOwned<CombatActionValueVisualizer>();
        values->Init();
        // The callback writes to this local by reference, so the wait below must last until it has
        // run.
        bool isLoaded = false;
        StartRoutine(values->LoadUICombatActionDisplay(
            Bind(&listener, [&](Ref<UICombatActionValueDisplayPanel>) { isLoaded = true; })));
        totals = MakeOwned<TotalDamageActionValueVisualizer>();
        totals->Init();
        // No callback is passed here, so the wait below asks for the panel itself.
        StartRoutine(totals->LoadUITotalDamageValue({}));
        WaitUntil([&] { return isLoaded && totals->Panel(); }, "the floating values");
        // Comes last because the handlers use the bars and values without checking that they
        // exist.
        Subscribe();
        Frames(2);
    }

    // Starts the bar from current health, not from the maximum, so a character that is already
    // wounded shows correctly. The last argument marks the player's side.
    void LoadBars(BaseCharacterController& character) {
        const CharacterStatsController& stats = *character.StatsController();
        bars->LoadCharacterBar(&character, stats.Health(), stats.MaxHealth(), character.CharacterBarPoint().Get(),
                               character.GameplayFaction() == GameplayFactionEnum::Player);
        bars->LoadElementWeaknessIndicator(&character, character.CharacterBarPoint().Get());
    }

    /// Steps the battle and its screen for the game time given, or until it ends.
    void FightFor(double seconds) {
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        // Time is counted in fixed frames, not in the clock's delta, so a slowed or stopped clock
        // cannot keep the loop running. At 60 frames a second, half a second is about 30 steps.
        for (double elapsed = 0; elapsed < seconds && !battle->IsStageCompleted(); elapsed += FRAME) {
            const float delta = clock->UpdateLogic(static_cast<float>(FRAME));
            battle->UpdateLogic(delta);
            // The bars get the plain frame time, while the floating values get the clock's delta
            // and so keep the battle's own pace.
            bars->UpdateLogic(static_cast<float>(FRAME));
            values->UpdateLogic(delta);
            Frame();
        }
    }

    /// Written only when PELLINOR_PICTURES names a folder.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("PELLINOR_PICTURES"))
            Shot(std::filesystem::path(folder) / (name + ".png"));
    }

    // Copes with a test that never called ShowBattle or failed halfway through it: each visualizer
    // is disposed of only if it was made.
    void TearDown() override {
        if (bars)
            bars->Dispose();
        bars = nullptr;
        if (values)
            values->Dispose();
        values = nullptr;
        if (totals)
            totals->Dispose();
        totals = nullptr;
        canvas.Release();
        LeaveBattle();
        // The loader is made with the fixture but initialized only in ShowBattle, so it is
        // disposed of only when one is found in the shared context.
        if (SharedContext::Get<UIPageLoader>())
            pages->Dispose();
        UIParentHelper::Cleanup();
    }

    Owned<UIPageLoader> pages = MakeOwned<UIPageLoader>();
    PageHandle<UIGameplayCanvas> canvas;
    // The three visualizers stay null until ShowBattle makes them, and TearDown relies on that.
    Owned<GameplayCharacterBarVisualizer> bars;
    Owned<CombatActionValueVisualizer> values;
    Owned<TotalDamageActionValueVisualizer> totals;
    Ref<SceneObject> camera;

private:
    void Subscribe() {
        GameplayController& events = *battle;
        // The bar needs health and shield from before and after the blow, while the floating
        // number is made from the whole info.
        events.EventCharacterDamageTaken.Add(&listener, [this](BaseCharacterController* c, const DamageTakenInfo& i) {
            bars->OnDamageTaken(c, i.HPBefore, i.HPAfter, i.ShieldBefore, i.ShieldAfter);
            values->PopulateDamageValue(i);
        });
        // Healing moves the bar only; no floating number is raised for it here.
        events.EventCharacterHealingReceived.Add(&listener,
                                                 [this](BaseCharacterController* c, const HealingReceivedInfo& i) {
                                                     bars->OnHealingReceived(c, i.HPAfter);
                                                 });
        events.EventCharacterShieldReceived.Add(&listener,
                                                [this](BaseCharacterController* c, const ShieldReceiveInfo& i) {
                                                    bars->OnShieldReceived(c, i.TotalShieldAfter);
                                                });
        // Passes the shield total that remains, as a gained shield does; a broken shield below
        // brings no amount at all.
        events.EventCharacterShieldDepleted.Add(&listener,
                                                [this](BaseCharacterController* c, const ShieldDepleteInfo& i) {
                                                    bars->OnShieldDepleted(c, i.TotalShieldAfter);
                                                });
        events.EventCharacterShieldBroken.Add(
            &listener, [this](BaseCharacterController* c, std::string) { bars->OnShieldBroken(c); });
        events.EventCharacterStatusEffectAdded.Add(
            &listener, [this](BaseCharacterController* c, const StatusEffectReceiveInfo& i) {
                // An effect that did not take hold leaves no mark on the bar, but it is still
                // passed on to the floating values.
                if (i.IsAddSuccess)
                    bars->OnStatusEffectAdded(c, i);
                values->PopulateStatusEffectValue(i);
            });
        events.EventCharacterStatusEffectRemoved.Add(&listener,
                                                     [this](BaseCharacterController* c, std::string id, int stacks) {
                                                         bars->OnStatusEffectRemoved(c, id, stacks);
                                                     });
        events.EventCharacterBarrierBroken.Add(
            &listener, [this](BaseCharacterController* c, Shared<ElementalBarrierEffect> barrier) {
                bars->OnBarrierBroken(c, barrier);
            });
        // The two sides report their dead through separate events, and both end in the same call
        // on the bars.
        events.EventPlayerCharacterDied.Add(&listener,
                                            [this](BaseCharacterController* c) { bars->OnCharacterDied(c); });
        events.EventEnemyCharacterDied.Add(&listener, [this](BaseCharacterController* c) { bars->OnCharacterDied(c); });
        // Without this, enemies set after ShowBattle would fight with no bar or weakness
        // indicator, since its loop saw only those present at the time.
        events.EventSetEnemyCharactersCompleted.Add(&listener, [this](const CharacterList& enemies) {
            for (const Ref<BaseCharacterController>& enemy : enemies)
                LoadBars(*enemy);
        });
    }
};

} // namespace pellinor
