#pragma once

namespace pellinor {

/// The animation set of a basic attack. It chooses the effects and projectiles, never the actions.
enum class BasicAttackTypeEnum { Normal, Low };

} // namespace pellinor
