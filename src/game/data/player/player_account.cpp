/*
 * Fills the account parts from the player model and answers which mission stage or story act the
 * player can go to next. Each `SetData` replaces what was held and marks the part filled, apart
 * from the progression overload that takes a bare table; profile and progression then raise their
 * events. The stage queries share `MissionSearch`, which walks the chapter groups in game data
 * order and asks `HasPlayed` about each act. They differ just in the rule that says when a group
 * is open.
 */
#include "game/data/player/player_account.h"

#include "game/backend/models/player_model.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/act_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger PROFILE_LOG("{0}| {1}: ", "PlayerProfileData");

/// Walks the mission chapters of one difficulty, for as long as they are open.
class MissionSearch {
public:
    using ChapterGroup = MissionModeChapterGroupData;

    // Keeps references to both arguments, so a search must not outlive them. The queries below use
    // it as a local.
    MissionSearch(const PlayerGameProgression& progression, const GameDataManager& gameData)
        : progression(progression), gameData(gameData) {}

    /// `isOpen` takes a group and the one after it, which for the last group is itself.
    template <class IsOpen>
    std::optional<PlayerGameProgression::PlayableStage> Find(std::string ChapterGroup::* difficulty,
                                                             IsOpen isOpen) const {
        // With no groups the loop ends on `i < groups.size()`, before `groups.size() - 1` could
        // wrap around. With three groups, the last step has i = 2 and min(3, 2) = 2, so the group
        // is passed as its own successor.
        const auto groups = gameData.GetAllMissionChapterGroupData();
        std::optional<PlayerGameProgression::PlayableStage> latest;
        // The walk stops at the first closed group, even if a later one would count as open. Say
        // groups 1 and 2 are open with acts a1, a2 and b1, b2: if a1, a2 and b1 are played, b2 is
        // returned; if b2 is played too, it is still returned, as the last one seen. When the
        // first group is closed, the result is empty.
        for (size_t i = 0; i < groups.size() && isOpen(*groups[i], *groups[std::min(i + 1, groups.size() - 1)]); ++i) {
            const std::string& chapterId = *groups[i].*difficulty;
            for (const std::string& actId : ActsOf(chapterId)) {
                latest = {chapterId, actId};
                if (!progression.HasPlayed(GameProgressionEnum::Missions, actId))
                    return latest;
            }
        }
        return latest;
    }

    // Looks at the last act alone, so gaps earlier in the chapter don't matter. A chapter with an
    // empty or unknown id, or without acts, counts as cleared and holds nothing back.
    bool IsCleared(const std::string& chapterId) const {
        const std::vector<std::string> acts = ActsOf(chapterId);
        return acts.empty() || progression.HasPlayed(GameProgressionEnum::Missions, acts.back());
    }

private:
    // Gives an empty list for a group that lacks a chapter of the difficulty, so `Find` passes
    // over that group and goes on.
    std::vector<std::string> ActsOf(const std::string& chapterId) const {
        const auto chapter = chapterId.empty() ? nullptr : gameData.GetMissionChapterDataByID(chapterId);
        return chapter ? chapter->ActIds : std::vector<std::string>();
    }

    const PlayerGameProgression& progression;
    const GameDataManager& gameData;
};

} // namespace

// Builds a whole new `Basics`, so nothing of the previous player is left. A field added there must
// be listed here too, or it falls back to its default with each fill.
void PlayerData::SetData(const PlayerModel& player) {
    MarkFilled();
    basics = {
        .id = player.Id,
        .code = player.Code,
        .name = player.Name,
        .masterLevel = player.MasterLevel,
        .xp = player.XP,
        .explorationCharacterId = player.ExplorationCharacterId,
        .tutorials = player.CompletedTutorials,
        .isReadGuidebook = player.IsReadGuidebook,
        .lastLogin = player.LastLogin,
        .createdAt = player.CreatedAt,
    };
}

void PlayerData::Reset() {
    basics = {};
}

void PlayerProfileData::SetData(const PlayerModel& player) {
    MarkFilled();
    // Avatar, profile and title are copied only if the model has them. Without the reset, those of
    // the previous player would stay when the new one lacks them.
    Reset();
    signature = player.SignatureText;
    if (player.Avatar)
        avatarId = player.Avatar->Id;
    if (player.Profile) {
        currentLayout = player.Profile->CurrentLayout;
        layouts = player.Profile->Layouts;
    }
    if (player.Title)
        titles = player.Title->TitleByType;
    EventPlayerProfileUpdated();
}

// Separates two cases: without any layouts an error is logged, while a layout type that the table
// lacks gives null quietly.
Shared<PlayerProfileLayoutModel> PlayerProfileData::TryGetProfileByLayoutType(ProfileLayoutType layoutType) const {
    if (!layouts) {
        PROFILE_LOG.Error("can't get player profile layout due to PlayerProfileLayouts is missing");
        return nullptr;
    }
    return layouts->GetOr(layoutType);
}

std::optional<std::string> PlayerProfileData::TryGetTitleByType(TitleType titleType) const {
    if (!titles) {
        PROFILE_LOG.Error("can't get player title due to PlayerTitles is missing");
        return std::nullopt;
    }
    const std::string* titleId = titles->TryGet(titleType);
    return titleId ? std::optional(*titleId) : std::nullopt;
}

void PlayerProfileData::Reset() {
    avatarId.clear();
    signature.clear();
    currentLayout = {};
    layouts.reset();
    titles.reset();
}

// Marks the part filled before the other overload raises the event, so listeners already find it
// filled.
void PlayerGameProgression::SetData(const PlayerModel& player) {
    MarkFilled();
    SetData(player.GameProgressions);
}

void PlayerGameProgression::SetData(const GameProgressionTable& progressions) {
    gameProgressions = progressions;
    EventPlayerProgressionUpdated(gameProgressions);
}

Shared<GameProgressionModel> PlayerGameProgression::TryGetGameProgression(GameProgressionEnum mode) const {
    return gameProgressions.GetOr(mode);
}

Shared<ActProgressionModel> PlayerGameProgression::TryGetActProgression(GameProgressionEnum mode,
                                                                        std::string_view actId) const {
    const Shared<GameProgressionModel> progression = TryGetGameProgression(mode);
    if (!progression)
        return nullptr;
    // Reached only if the mode has a record; an empty id for a mode without one gives null with no
    // error.
    if (actId.empty()) {
        Logger().Error("[PlayerGameProgression] TryGetActProgression : id of stage should not be null or empty.");
        return nullptr;
    }
    return progression->ActProgression.GetOr(actId);
}

// The empty id is settled before the lookup, which would log it as an error. With the default
// amount of 0 a record is enough; an act with two completed objectives passes for 2 and fails for
// 3.
bool PlayerGameProgression::HasPlayed(GameProgressionEnum mode, std::string_view actId,
                                      int completedObjectivesAmount) const {
    if (actId.empty())
        return true;
    const Shared<ActProgressionModel> act = TryGetActProgression(mode, actId);
    return act && Count(act->CompletedObjectives) >= completedObjectivesAmount;
}

int PlayerGameProgression::GetPlayedCount(std::string_view actId, GameProgressionEnum mode) const {
    const Shared<GameProgressionModel> progression = TryGetGameProgression(mode);
    return progression ? progression->PlayedCounts.GetOr(actId) : 0;
}

// Each group is open here, so the search ends at the first unplayed act or at the last act of all.
std::optional<PlayerGameProgression::PlayableStage>
PlayerGameProgression::TryGetLatestPlayableNormalStage(const GameDataManager& gameData) const {
    return MissionSearch(*this, gameData).Find(&MissionModeChapterGroupData::NormalModeChapterId, [](auto&, auto&) {
        return true;
    });
}

std::optional<PlayerGameProgression::PlayableStage>
PlayerGameProgression::TryGetLatestPlayableHardStage(const GameDataManager& gameData) const {
    const MissionSearch search(*this, gameData);
    return search.Find(&MissionModeChapterGroupData::HardModeChapterId,
                       [&](auto& group, auto&) { return search.IsCleared(group.NormalModeChapterId); });
}

// Needs the hard chapter of the same group and the normal chapter of the next. With three groups,
// nightmare 1 asks for normal 2 and hard 1, while nightmare 3 asks for normal 3 and hard 3.
std::optional<PlayerGameProgression::PlayableStage>
PlayerGameProgression::TryGetLatestPlayableNightmareStage(const GameDataManager& gameData) const {
    const MissionSearch search(*this, gameData);
    return search.Find(&MissionModeChapterGroupData::NightmareModeChapterId, [&](auto& group, auto& next) {
        return search.IsCleared(next.NormalModeChapterId) && search.IsCleared(group.HardModeChapterId);
    });
}

// Relies on the sorted order and stops at the first act whose previous act is unplayed. With A, B
// and C in a chain and only A played, A and B are open and C ends the walk, so the result is B. It
// is empty if the first act is closed or the chapter has none.
std::string PlayerGameProgression::GetLatestUnlockedStoryAct(const GameDataManager& gameData,
                                                             const std::string& chapterId) const {
    std::string latest;
    for (const auto& act : gameData.GetSortedStoryActDataByChapterID(chapterId)) {
        if (!HasPlayed(GameProgressionEnum::Story, act->PreviousActID))
            break;
        latest = act->ID;
    }
    return latest;
}

void PlayerGameProgression::Reset() {
    gameProgressions.clear();
}

void PlayerArena::SetData(Shared<ArenaModel> data) {
    // The channel id is read before `data` is moved away. A null record empties the id, yet still
    // marks the part filled.
    channelId = data ? data->ChannelId : "";
    PlayerModeRecord::SetData(std::move(data));
}

void PlayerArena::Reset() {
    PlayerModeRecord::Reset();
    channelId.clear();
}

} // namespace pellinor
