/*
 * Places a bond XP total in a level table by comparing it with the levels' cumulative
 * requirements. The queries share one test, in which a total equal to the requirement already
 * counts as reached.
 */
#include "game/data/character/bond_xp_helper.h"

#include "game/data/records/progression_data.h"
#include "game/foundation/logging.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| {1} : ", "BondXpHelper");

bool Reaches(float xp, const BondXPData& level) {
    return xp >= static_cast<float>(level.CumulativeXPRequired);
}

} // namespace

std::optional<BondXpHelper::Levels> BondXpHelper::TryGetLevelInfo(float currentXp,
                                                                  const Table& bondLevelXpRequirement) {
    // The maximum is checked first, so an empty table is reported by both checks.
    const bool isMaxLevel = CheckMaxLevel(currentXp, bondLevelXpRequirement);
    if (bondLevelXpRequirement.empty()) {
        LOG.Error("bondLevelXpRequirement is null or empty");
        return std::nullopt;
    }
    Levels levels{bondLevelXpRequirement.begin()->second, nullptr, isMaxLevel};
    // NextLevel moves before the test and CurrentLevel after it, so the loop stops with the two on
    // either side of the total. With requirements 0, 100 and 250, a total of 120 gives the second
    // and third levels, while 250 gives the third for both.
    for (const auto& [level, data] : bondLevelXpRequirement) {
        levels.NextLevel = data;
        if (!Reaches(currentXp, *data))
            break;
        levels.CurrentLevel = data;
    }
    return levels;
}

bool BondXpHelper::CheckMaxLevel(float currentXp, const Table& bondLevelXpRequirement) {
    if (bondLevelXpRequirement.empty()) {
        LOG.Error("bondLevelXpRequirement is null or empty");
        return false;
    }
    return Reaches(currentXp, *std::prev(bondLevelXpRequirement.end())->second);
}

std::vector<Shared<BondXPData>> BondXpHelper::GetLevelsAchieved(float initialXp, float finalXp,
                                                                const Table& bondLevelXpRequirement) {
    // A final total no higher than the initial one yields nothing.
    return Filter(bondLevelXpRequirement.Values(),
                  [&](const auto& level) { return !Reaches(initialXp, *level) && Reaches(finalXp, *level); });
}

} // namespace pellinor
