/*
 * Builds leaderboard replies and pays milestone rewards for the handlers of the separate boards. A
 * board supplies its size and a callback that makes the row at a position; the range function
 * decides which positions are asked for, and the callback can use LeaderboardRow to write each
 * one.
 */
#include "sandbox/api/leaderboard.h"

namespace sandbox {

Face FaceOf(const Player& player) {
    return {*player["XP"], *player["Title"], *player["Avatar"]};
}

Json LeaderboardRow(const Player& player, const std::vector<std::int64_t>& figures,
                    const std::vector<std::string>& characters, bool isLast) {
    // Shows the player as they look now; the overload below also takes a look kept from earlier.
    return LeaderboardRow(player, FaceOf(player), figures, characters, isLast);
}

Json LeaderboardRow(const Player& player, const Face& face, const std::vector<std::int64_t>& figures,
                    const std::vector<std::string>& characters, bool isLast) {
    const View titles = View(face.Title)["TitleByType"];
    // Figures and characters are joined by the same ":" as the fields, so figures 5 and 7 fill two
    // places and a reader must know how many to expect.
    return Object{
        {"Data", fmt::format("{}:{}:{}:{}:{}:{}:{}:{}:{}", player.Code(), player["Name"].Text(), View(face.XP).Int(),
                             fmt::join(figures, ":"), titles["Prefix"].Text(), titles["Suffix"].Text(),
                             View(face.Avatar)["Id"].Text(), fmt::join(characters, ":"), isLast ? "True" : "False")}};
}

Json LeaderboardRange(const Call& call, std::string_view board, std::size_t size,
                      const std::function<Json(std::size_t position)>& rowAt) {
    const View ranges = call.world.Config("leaderboard")[board];
    // With the defaults this is 20 + 10 + 10 = 40 rows, so a start of 100 reaches position 139 at
    // most. The floor of 1 keeps the window from being empty.
    const std::int64_t most = std::max<std::int64_t>(ranges["default_fetching_range"].Int(20), 1) +
                              std::max<std::int64_t>(ranges["forward_fetching_range"].Int(10), 0) +
                              std::max<std::int64_t>(ranges["backward_fetching_range"].Int(10), 0);
    const std::int64_t first = call.Int("start", 0, INT32_MAX);
    const std::int64_t last = std::min(call.Int("end", INT32_MIN, INT32_MAX), first + most - 1);
    Array rows;
    // An end before the start, or a start past the board, gives an empty list.
    for (std::int64_t position = first; position <= last && position < std::int64_t(size); ++position) {
        rows.push_back(rowAt(position));
    }
    return rows;
}

void ClaimMilestones(Call& call, std::string_view table, Node claimed, bool isAll,
                     const std::function<bool(View)>& isReached) {
    // The growth of this list is the only sign that something was paid, so an unknown, unreached
    // or already claimed id ends in the same refusal.
    const std::size_t claimedBefore = claimed.Size();
    for (const auto& [id, row] : call.world.Table(table).Members()) {
        // RewardId is read only when not all are claimed, so a claim of everything need not send
        // it.
        if ((isAll || id == call.Text("RewardId")) && isReached(row) && !claimed.Contains(id)) {
            claimed.AddOnce(id);
            call.Me().Grant(row["reward_group_id"].Text());
        }
    }
    Require(claimed.Size() > claimedBefore, "There is nothing to claim.");
}

} // namespace sandbox
