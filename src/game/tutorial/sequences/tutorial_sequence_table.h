#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class BaseSkipTutorialSequence;
class BaseTutorialSequence;
class GameController;

/// Every tutorial sequence, in the order in which they are offered: when two can start at the same moment, the
/// earlier one runs.
std::vector<Owned<BaseTutorialSequence>> CreateTutorialSequences(GameController& gameController);
std::vector<Owned<BaseSkipTutorialSequence>> CreateSkipTutorialSequences(GameController& gameController);

} // namespace pellinor
