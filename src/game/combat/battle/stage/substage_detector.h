#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

class SubstageContainer;

/// Knows which sub-stage its character stands in.
class SubstageDetector : public Component {
public:
    /// On a seam, the first of the two counts.
    void UpdateCurrentSubstage(const Map<int, Ref<SubstageContainer>>& substages);
    /// Empty off the stage.
    const Ref<SubstageContainer>& CurrentSubstage() const { return currentSubstage; }

private:
    Ref<SubstageContainer> currentSubstage;
};

} // namespace pellinor
