#pragma once

#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "game/combat/battle/battle_report_controller.h"
#include "game/combat/battle/gameplay_controller.h"
#include "game/combat/battle/mission_report_controller.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"
#include "game/combat/battle/modes/game_mode_manager.h"
#include "game/combat/battle/stage/stage_manager.h"
#include "game/combat/battle/time_controller.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/stage_data.h"
#include "game/data/squad/squad_manager.h"
#include "game/foundation/text/json_helper.h"
#include "game/operation/gameplay_progression_manager.h"
#include "support/backend_test.h"
#include "support/test_courtyard.h"

namespace pellinor {

/// A whole battle against the sandbox, with nothing drawn: it does what the battle's states do, in their order. The
/// expedition's first act plays the tests' own stage (`TEST_COURTYARD`), unless the fixture is made to play the sample
/// game's acts as they stand.
class BattleRun : public BackendTest {
protected:
    explicit BattleRun(bool isOnTestCourtyard = true) {
        if (isOnTestCourtyard)
            PublishTestCourtyard(Server());
    }

    /// Signs in, selects the act of the mode, starts the stage on the server and loads the battle up to its start.
    /// `beforeLoad` runs once the battle scene is there, before its stage loads.
    Ref<GameplayController> EnterBattle(GameModeEnum mode, const std::string& actId, std::optional<uint64_t> seed = {},
                                        const std::function<void()>& beforeStart = {},
                                        const std::function<void()>& beforeLoad = {}) {
        SignIn();
        MountContent();
        GameModeManager& modes = *Game().GetGameModeManager();
        modes.SelectMode(mode);
        // As the operations menu does before an expedition, the progression knows the mode that is played.
        if (mode == GameModeEnum::Mission)
            Game().GetGameplayProgressionManager()->SetCurrentGameplayMode(GameplayModeEnum::Mission);
        handler = modes.GameModeHandler();
        if (!handler || !handler->TrySetupSelectStageInfo(actId))
            throw std::runtime_error("the act cannot be selected: " + actId);
        if (beforeStart)
            beforeStart();
        const Shared<SquadInfo> squad = Game().GetSquadManager()->TryGetActiveSquadInfo(mode->SquadType);
        std::optional<bool> started;
        handler->EventStartStageCallback.Add(&listener, [&](bool isSuccess) { started = isSuccess; });
        handler->StartSelectedStage(squad);
        AwaitBackend();
        handler->EventStartStageCallback.Remove(&listener);
        if (!started || !*started)
            throw std::runtime_error("the stage did not start");

        if (seed)
            Random::Seed(*seed);
        Scenes::Load("Gameplay", SceneLoadMode::Additive);
        Frame();
        battle = SharedContext::Get<GameplayController>();
        if (!battle)
            throw std::runtime_error("no battle scene");
        battle->Initialize(nullptr);
        bool isLoaded = false;
        hasLoadFailed = hasSubstageLoadFailed = false;
        // As the battle's loading state does, a failed character or sub-stage load ends the wait.
        battle->GetStageManager()->EventCharacterLoadFailed.Add(&listener, [this] { hasLoadFailed = true; });
        battle->GetStageManager()->EventSubstageLoadFailed.Add(&listener, [this] {
            hasLoadFailed = true;
            hasSubstageLoadFailed = true;
        });
        if (beforeLoad)
            beforeLoad();
        battle->LoadStageComponents(Bind(&listener, [&] { isLoaded = true; }), {});
        WaitUntil([&] { return isLoaded || hasLoadFailed; }, "the stage to load");
        if (hasLoadFailed)
            return battle;
        battle->InitRemainingEnemy();
        battle->GetBattleReportController()->StartTracking();
        battle->GetMissionReportController()->StartTracking();
        battle->StartGameplay();
        return battle;
    }

    /// Steps the battle at 60 frames a second until it ends; answers whether it did within the game time.
    bool Fight(double limitSeconds = 600) {
        const Ref<TimeController> clock = SharedContext::Get<TimeController>();
        for (double elapsed = 0; elapsed < limitSeconds && !battle->IsStageCompleted(); elapsed += FRAME) {
            battle->UpdateLogic(clock->UpdateLogic(static_cast<float>(FRAME)));
            Frame();
        }
        return battle->IsStageCompleted();
    }

    /// Hands the result to the mode, and waits for the server's answer.
    EndGameplayResultInfoModel Finish() {
        battle->GetBattleReportController()->StopTracking();
        battle->GetMissionReportController()->StopTracking();
        std::optional<EndGameplayResultInfoModel> ended;
        handler->EventEndStageCallback.Add(&listener,
                                           [&](const EndGameplayResultInfoModel& result) { ended = result; });
        battle->EnterGameplayResult();
        AwaitBackend();
        handler->EventEndStageCallback.Remove(&listener);
        if (!ended)
            throw std::runtime_error("the mode did not answer the end of the stage");
        return *ended;
    }

    /// Changes the game data as the client holds it, for a battle that must end a particular way.
    StageData& Stage(const std::string& stageId) {
        return *Game().GetGameDataManager()->TryGetMissionStageData(stageId);
    }
    EnemyWaveData& Wave(const std::string& waveId) {
        return *Game().GetGameDataManager()->TryGetEnemyWaveData(GameModeEnum::Mission, waveId);
    }
    /// The player side's report as it is sent.
    std::string BattleReportJson() const {
        std::vector<Shared<BattleReportData>> report;
        if (const auto faction =
                battle->GetBattleReportController()->TryGetFactionBattleReportData(GameplayFactionEnum::Player))
            report = faction->Values();
        return JsonHelper::ToJson(report);
    }

    void LeaveBattle() {
        if (!battle)
            return;
        battle->ExitGameplay();
        battle->Dispose();
        Scenes::Unload("Gameplay");
        Frame();
        battle = nullptr;
    }

    Ref<BaseGameModeHandler> handler;
    Ref<GameplayController> battle;
    bool hasLoadFailed = false;
    bool hasSubstageLoadFailed = false;
};

} // namespace pellinor
