#pragma once

namespace pellinor {

/// When a cadet's skill cut-scene is shown. The numbers are stored in the preferences.
enum class CutscenePlayModeEnum { FullCutscene, OnceADayCutscene, SkipCutscene };

} // namespace pellinor
