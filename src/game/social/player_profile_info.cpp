#include "game/social/player_profile_info.h"

#include "game/backend/models/character_models.h"
#include "game/backend/models/player_model.h"
#include "game/tasks/tasks_helper.h"

namespace pellinor::PlayerProfileHelper {

PlayerProfileInfoModel
ConvertGetPlayerProfilesResponseModelToPlayerProfileInfoModel(const GetPlayerProfilesResponseModel& reply) {
    PlayerProfileInfoModel info{.Code = reply.Code,
                                .XP = reply.XP,
                                .Name = reply.Name,
                                .CreatedAt = reply.CreatedAt,
                                .FriendCount = reply.FriendCount,
                                .SignatureText = reply.SignatureText};
    std::vector<Shared<TasksEventModel>> achievements;
    for (const auto& [id, event] : reply.AchievementTasks)
        achievements.push_back(event);
    const TrophyInfo trophies = TasksAchievementHelper::GetTrophyInfo(achievements);
    info.TaskInfo = {trophies.GoldCount, trophies.SilverCount, trophies.BronzeCount};
    if (reply.Avatar)
        info.AvatarInfo.AvatarId = reply.Avatar->Id;
    if (reply.Profile) {
        info.ProfileInfo.CurrentLayout = reply.Profile->CurrentLayout;
        for (const auto& [type, layout] : reply.Profile->Layouts)
            if (layout)
                info.ProfileInfo.Layouts[type] = {layout->Layout, layout->ShowcaseIds, layout->BackgroundId,
                                                  layout->MemoryId, layout->IsShowData};
    }
    if (reply.Title)
        info.TitleInfo.TitleIdByType = reply.Title->TitleByType;
    info.RankInfo = {reply.BlitzRanking, reply.ArenaRanking};
    info.PreviousRankInfo = {reply.PreviousBlizRanking, reply.PreviousArenaRanking};
    if (const Shared<RentalCharacterModel>& lent = reply.RentalCharacter)
        info.RentalCharacter = {lent->Id, lent->XP, lent->Quality, lent->LimitBreak, false};
    for (const Shared<CharacterModel>& character : reply.Characters)
        if (character)
            info.CharacterInfos[character->CharacterID] = {character->CharacterID, character->XP, character->Quality,
                                                           character->LimitBreak, character->IsLocked};
    return info;
}

} // namespace pellinor::PlayerProfileHelper
