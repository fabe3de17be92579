/*
 * Lists a stage's sub-stages in playing order, leaving out missing ones: a start, one null midway
 * and an end give two entries.
 */
#include "game/combat/battle/modes/gameplay_stage_info.h"

namespace pellinor {

std::vector<Shared<SubstageData>> GameplayStageInfo::SubstageChain() const {
    std::vector<Shared<SubstageData>> chain;
    if (StartSubStageData)
        chain.push_back(StartSubStageData);
    for (const Shared<SubstageData>& midway : MidwaySubstageDatas) {
        if (midway)
            chain.push_back(midway);
    }
    if (EndSubStageData)
        chain.push_back(EndSubStageData);
    return chain;
}

} // namespace pellinor
