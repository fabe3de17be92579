#include "game/backend/requests/gameplay_requests.h"

#include "game/backend/api_path.h"

namespace pellinor {

using namespace BackendParameters;

namespace {

constexpr ApiPath STORY = ApiPath::Gameplay("/api/Story/");
constexpr ApiPath MISSION = ApiPath::Gameplay("/api/mission/");
constexpr ApiPath HARVEST = ApiPath::Gameplay("/api/harvest/");
constexpr ApiPath TRAINING = ApiPath::Gameplay("/api/training/");
constexpr ApiPath SWEEP = ApiPath::Main("/api/gameplaysweep/");
constexpr ApiPath PROGRESSION = ApiPath::Main("/api/GameplayProgression/");

} // namespace

StoryStageStartBackendRequest::StoryStageStartBackendRequest(const std::string& playerId, const std::string& actId,
                                                             ResponseCallback responseCallback)
    : BackendRequest(STORY.Post("Start", {{PLAYER_ID, playerId}, {STORY_ACT_ID, actId}}), std::move(responseCallback)) {
}

StoryStageEndBackendRequest::StoryStageEndBackendRequest(const std::string& playerId, StoryResultModel result,
                                                         ResponseCallback responseCallback)
    : BackendRequest(STORY.Post("End", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(result))}),
                     std::move(responseCallback)) {}

MissionStageStartBackendRequest::MissionStageStartBackendRequest(const std::string& playerId, const std::string& actId,
                                                                 Shared<SquadInfo> squad,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(
          MISSION.Post("start",
                       {{PLAYER_ID, playerId}, {MISSION_ACT_ID, actId}, RequestField::Json(DATA, std::move(squad))}),
          std::move(responseCallback)) {}

MissionStageEndBackendRequest::MissionStageEndBackendRequest(const std::string& playerId, MissionResultModel result,
                                                             ResponseCallback responseCallback)
    : BackendRequest(MISSION.Post("end", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(result))}),
                     std::move(responseCallback)) {}

AnimaHarvestStartBackendRequest::AnimaHarvestStartBackendRequest(const std::string& playerId, const std::string& actId,
                                                                 Shared<SquadInfo> squad,
                                                                 ResponseCallback responseCallback)
    : BackendRequest(HARVEST.Post("start", {{PLAYER_ID, playerId},
                                            {ANIMA_HARVEST_ACT_ID, actId},
                                            RequestField::Json(DATA, std::move(squad))}),
                     std::move(responseCallback)) {}

AnimaHarvestEndBackendRequest::AnimaHarvestEndBackendRequest(const std::string& playerId,
                                                             AnimaHarvestResultModel result,
                                                             ResponseCallback responseCallback)
    : BackendRequest(HARVEST.Post("end", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(result))}),
                     std::move(responseCallback)) {}

TacticalDrillStartBackendRequest::TacticalDrillStartBackendRequest(const std::string& playerId,
                                                                   const std::string& actId, Shared<SquadInfo> squad,
                                                                   ResponseCallback responseCallback)
    : BackendRequest(TRAINING.Post("start", {{PLAYER_ID, playerId},
                                             {TACTICAL_DRILL_ACT_ID, actId},
                                             RequestField::Json(DATA, std::move(squad))}),
                     std::move(responseCallback)) {}

TacticalDrillEndBackendRequest::TacticalDrillEndBackendRequest(const std::string& playerId,
                                                               TacticalDrillResultModel result,
                                                               ResponseCallback responseCallback)
    : BackendRequest(TRAINING.Post("end", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(result))}),
                     std::move(responseCallback)) {}

SweepBackendRequest::SweepBackendRequest(const std::string& playerId, SweepModel sweep,
                                         ResponseCallback responseCallback)
    : BackendRequest(SWEEP.Post("sweep", {{PLAYER_ID, playerId}, RequestField::Json(DATA, std::move(sweep))}),
                     std::move(responseCallback)) {}

ClaimProgressionRewardBackendRequest::ClaimProgressionRewardBackendRequest(const std::string& playerId,
                                                                           GameProgressionEnum progressionType,
                                                                           const std::string& chapterId,
                                                                           ResponseCallback responseCallback)
    : BackendRequest(
          PROGRESSION.Post(
              "claim_all_progression_rewards",
              {{PLAYER_ID, playerId}, {PROGRESSION_TYPE, static_cast<int>(progressionType)}, {CHAPTER_ID, chapterId}}),
          std::move(responseCallback)) {}

} // namespace pellinor
