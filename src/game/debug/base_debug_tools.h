#pragma once

#include "game/foundation/prelude.h"
#include "game/foundation/string_enums.h"

#include <stdexcept>

namespace pellinor {

class GameController;

struct DebugToolsTypeColumns {
    std::string_view DisplayText;
};

/// The developer tools, one for each feature, and the panel of each.
// clang-format off
STRING_ENUM_WITH(DebugToolsType, DebugToolsTypeColumns,
    (General, "general", "General"),
    (Exploration, "exploration", "Exploration"),
    (LoadStage, "load_stage", "Load Stage"),
    (Gameplay, "gameplay", "Gameplay"),
    (Squad, "squad", "Squad"),
    (Inventory, "inventory", "Inventory"),
    (Player, "player", "Player"),
    (Character, "character", "Character"),
    (Tutorial, "tutorial", "Tutorial"),
    (SkillTest, "skill_test", "Skill Test"),
    (SplashArt, "splash_art", "Splash Art"),
    (Sound, "sound", "Sound"),
    (Analytics, "analytics", "Analytics"),
    (GameplayCondition, "gameplay_condition", "Gameplay Condition"),
    (Options, "options", "Options"),
    (LootBox, "lootbox", "LootBox"),
    (LocalNotification, "local_notification", "Local Notification"),
    (SignIn, "sign_in", "Sign in"),
    (Arena, "arena", "Arena"));
// clang-format on

/// The device preferences that the tools would keep. Nothing reads or writes them.
namespace DebugToolsPlayerPrefKey {
inline constexpr char DEBUG_PREFS_PREFIX[] = "DebugTools_";
inline constexpr char SKIP_SPLASH_SCREEN_KEY[] = "DebugTools_SkipSplashScreen";
inline constexpr char IS_FLASH_SKILL_MAX_KEY[] = "DebugTools_IsFlashSkillMax";
inline constexpr char IS_CROSS_SKILL_100_KEY[] = "DebugTools_IsCrossSkill100";
inline constexpr char IS_CROSS_SKILL_0_KEY[] = "DebugTools_IsCrossSkill0";
inline constexpr char TURN_ON_OVERRIDE_KEY[] = "DebugTools_TurnOnOverride";
inline constexpr char SHOW_SPLASH_ART_ANIM_KEY[] = "DebugTools_ShowSplashArtAnim";
inline constexpr char PLAY_SOUND_FROM_INPUT_KEY[] = "DebugTools_PlaySoundFromInput";
} // namespace DebugToolsPlayerPrefKey

/// What a developer operation raises in this build, where the tools are switched off. Nothing catches it.
class DebugToolsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The two wordings of the error: "This is a debug tools method Tool : Operation, it should not ..." and, for the
/// battle tools, the same without the article.
[[noreturn]] void RaiseDebugToolsError(std::string_view tool, std::string_view operation, bool withArticle = true);

/// A developer tool of one feature. In this build the tools are inert: an operation does nothing, answers a fixed
/// value or raises the debug-tools error.
class BaseDebugTools : public Object {
public:
    virtual DebugToolsType Type() const { return DebugToolsType::General; }
    virtual void Init() { isInitialized = true; }
    virtual void Dispose() {}
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    bool IsInitialized() const { return isInitialized; }

private:
    bool isInitialized = false;
};

/// Holds the tools by type; in this build it holds none.
class DebugToolsController : public Component {
public:
    void Describe(Fields& fields) override;
    bool IsInitialized() const { return isInitialized; }

private:
    bool forceInitialize = false;
    Ref<GameController> gameController;
    Map<DebugToolsType, Ref<BaseDebugTools>> debugToolsByType;
    bool isInitialized = false;
    RoutineSlot setup;
};

} // namespace pellinor
