#pragma once

#include "game/backend/models/gameplay_models.h"
#include "game/backend/request_slot.h"

namespace pellinor {

struct StoryStageStartBackendRequest : ConnectionIdRequest<StartStoryResponseModel> {
    StoryStageStartBackendRequest(const std::string& playerId, const std::string& actId,
                                  ResponseCallback responseCallback);
};

struct StoryStageEndBackendRequest : ConnectionIdRequest<EndStoryResponseModel> {
    StoryStageEndBackendRequest(const std::string& playerId, StoryResultModel result,
                                ResponseCallback responseCallback);
};

struct MissionStageStartBackendRequest : BackendRequest<MissionStartResponseModel> {
    MissionStageStartBackendRequest(const std::string& playerId, const std::string& actId, Shared<SquadInfo> squad,
                                    ResponseCallback responseCallback);
};

struct MissionStageEndBackendRequest : ConnectionIdRequest<MissionEndResponseModel> {
    MissionStageEndBackendRequest(const std::string& playerId, MissionResultModel result,
                                  ResponseCallback responseCallback);
};

struct AnimaHarvestStartBackendRequest : ConnectionIdRequest<AnimaHarvestStartResponseModel> {
    AnimaHarvestStartBackendRequest(const std::string& playerId, const std::string& actId, Shared<SquadInfo> squad,
                                    ResponseCallback responseCallback);
};

struct AnimaHarvestEndBackendRequest : ConnectionIdRequest<AnimaHarvestEndResponseModel> {
    AnimaHarvestEndBackendRequest(const std::string& playerId, AnimaHarvestResultModel result,
                                  ResponseCallback responseCallback);
};

/// This pair also serves the gauntlet.
struct TacticalDrillStartBackendRequest : ConnectionIdRequest<TacticalDrillStartResponseModel> {
    TacticalDrillStartBackendRequest(const std::string& playerId, const std::string& actId, Shared<SquadInfo> squad,
                                     ResponseCallback responseCallback);
};

struct TacticalDrillEndBackendRequest : ConnectionIdRequest<TacticalDrillEndResponseModel> {
    TacticalDrillEndBackendRequest(const std::string& playerId, TacticalDrillResultModel result,
                                   ResponseCallback responseCallback);
};

struct SweepBackendRequest : ConnectionIdRequest<SweepResponseModel> {
    SweepBackendRequest(const std::string& playerId, SweepModel sweep, ResponseCallback responseCallback);
};

struct ClaimProgressionRewardBackendRequest : BackendRequest<ClaimProgressionRewardModel> {
    ClaimProgressionRewardBackendRequest(const std::string& playerId, GameProgressionEnum progressionType,
                                         const std::string& chapterId, ResponseCallback responseCallback);
};

} // namespace pellinor
