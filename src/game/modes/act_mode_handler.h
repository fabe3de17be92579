#pragma once

#include "game/backend/models/response_model.h"
#include "game/combat/battle/modes/base_game_mode_handler.h"

namespace pellinor {

class UserDataModel;
struct GameplayModeActData;
struct ObjectiveInfo;

/// What the handlers of the tactical drill and the anima harvest share: an act's stage built from the game data, and
/// the battle started and ended with the backend. Each mode names its requests, its errors and the update of the
/// player data that its end brings.
class ActModeHandler : public BaseGameModeHandler {
protected:
    /// How a mode's requests are spoken of in the log and which errors they show.
    struct Requests {
        /// The lines that a refused start and a refused end begin with, before the backend's error.
        std::string_view StartFailure;
        std::string_view EndFailure;
        std::string_view StartErrorCode;
        std::string_view EndErrorCode;
    };
    /// An act's stage with its sub-stages, objectives and rewards.
    struct ActStage {
        Shared<GameplayStageInfo> Info;
        std::vector<Shared<ObjectiveInfo>> Objectives;
    };

    explicit ActModeHandler(Requests requests) : requests(requests) {}

    bool IsForceUnlocked() const;
    /// Whether the act's condition group is there and passes; each refusal is logged under `method`.
    bool IsPassActConditions(const std::string& actID, std::string_view method) const;
    /// Whether the act before has been played once in the mode's progression, or there is none, or the game is
    /// force-unlocked; a refusal is logged under `method`.
    bool IsPreviousActPlayed(const GameplayModeActData& act, std::string_view method) const;
    /// None, logged, when the game data lacks the act's stage or its first sub-stage, or the act's objectives are
    /// incomplete. The mode wraps the objectives in its own objective data.
    std::optional<ActStage> BuildActStage(GameplayModeActData& act, std::string_view method) const;
    /// Logs and answers the start with false without a selected stage; otherwise fills the pre-game info from the
    /// squad.
    bool PrepareStart(const SquadInfo* activeSquad, std::string_view method);

    template <class Response>
    void OnStartRespond(const EventResponseModel<Response>& response, std::string_view method) {
        if (IsDisposed())
            return;
        if (!response.IsSuccess || !response.Data || !response.Data->StartSession)
            return RefuseStart(response.Error, response.IsNetworkSuccess, method);
        UpdateSessionId(response.Data->StartSession->SessionId);
        EventStartStageCallback(true);
    }
    /// The player data is patched by `update`; a won act opens the next one.
    template <class Response>
    void OnEndRespond(const EventResponseModel<Response>& response, void (UserDataModel::*update)(const Response&),
                      std::string_view method) {
        if (IsDisposed())
            return;
        if (!response.IsSuccess || !response.Data)
            return RefuseEnd(response.Error, response.IsNetworkSuccess, method);
        const Response& reply = *response.Data;
        UnlockNextAct(reply.Result);
        UpdatePlayer([&](UserDataModel& player) { (player.*update)(reply); });
        EndGameplayResultInfoModel end;
        end.IsSuccess = true;
        end.StageResult = reply.Result;
        end.PregameInfo = pregameInfo;
        end.StageRewards = reply.Rewards;
        if constexpr (requires { reply.PlayerLevelUpResult; })
            end.PlayerLevelUpResult = reply.PlayerLevelUpResult;
        Finish(std::move(end));
    }

private:
    /// The handler's own prefix with `method`, the mode's method on whose behalf the line is written.
    Logger Answering(std::string_view method, std::string& prefix) const;
    void RefuseStart(const std::string& error, bool isNetworkSuccess, std::string_view method);
    void RefuseEnd(const std::string& error, bool isNetworkSuccess, std::string_view method);
    void UnlockNextAct(StageResultEnum result);
    void UpdatePlayer(const std::function<void(UserDataModel&)>& update);
    /// The session ends, the objectives are marked from the new progression and the end is raised.
    void Finish(EndGameplayResultInfoModel end);

    Requests requests;
};

} // namespace pellinor
