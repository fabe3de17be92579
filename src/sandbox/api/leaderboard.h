#pragma once

#include "sandbox/api/call.h"

namespace sandbox {

/// One row as the wire has it: the player's code, name and experience, `figures`, the titles, the avatar,
/// `characters` and the end-of-board flag, joined by ":".
Json LeaderboardRow(const Player& player, const std::vector<std::int64_t>& figures,
                    const std::vector<std::string>& characters, bool isLast);

/// How a player is shown to others: experience, titles and avatar as the player document holds them.
struct Face {
    Json XP;
    /// With its "TitleByType".
    Json Title;
    /// With its "Id".
    Json Avatar;
};
Face FaceOf(const Player& player);
/// The same row with the player shown by `face`.
Json LeaderboardRow(const Player& player, const Face& face, const std::vector<std::int64_t>& figures,
                    const std::vector<std::string>& characters, bool isLast);

/// The rows at the positions from the field "start" to the field "end", both counted from 0, of a board of `size`
/// rows whose type is `board` in the game data's leaderboards. The client asks for its default board, or for a window
/// as long moved by a scroll, so one range holds at most the default, the forward and the backward range together: a
/// range to the end of the integers no longer reads every player.
Json LeaderboardRange(const Call& call, std::string_view board, std::size_t size,
                      const std::function<Json(std::size_t position)>& rowAt);

/// Pays the rows of a milestone table that are reached and not yet in `claimed`: the one in the field "RewardId",
/// or all when `isAll`. Refuses the call when there is none.
void ClaimMilestones(Call& call, std::string_view table, Node claimed, bool isAll,
                     const std::function<bool(View)>& isReached);

} // namespace sandbox
