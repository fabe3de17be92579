/*
 * Declares the panels of the debug tools and of the battle tool's parts, mostly as thin overrides
 * of `UIBaseDebugTools`. `Type` returns a panel's key in a `std::any`: the tools use
 * `DebugToolsType` and the battle parts `GameplayDebugToolsTypeEnum`, so whoever reads it has to
 * know which to ask for. An empty override replaces the base version with nothing, while a panel
 * that lacks the override still runs the base's. The squad panel alone adds serialized data.
 */
#pragma once

#include "game/backend/enums/game_mode_enums.h"
#include "game/debug/ui_debug_tools.h"

namespace engine {
// The squad slot only holds `Ref`s to these two, so declaring them is enough here; the source file
// includes their full headers.
class Button;
class Dropdown;
} // namespace engine

namespace pellinor {

// The panel of each tool and of each part of the battle tool. In this build they open nowhere: each answers its type,
// and what they do beyond their base is switched off with their tools.

class UIGeneralDebugTools : public UIBaseDebugTools {
public:
    // `std::any` does no conversion, so a `std::any_cast` must name exactly the stored type.
    std::any Type() const override { return DebugToolsType::General; }
    // Replaces the base `Init` without calling it: the argument is dropped, and whatever the base
    // would set up there does not happen for this panel.
    void Init(std::any) override {}
};

// Has no `Init` of its own, so unlike the general panel it still runs the base's when initialised.
class UIExplorationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Exploration; }
};

class UILoadStageDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::LoadStage; }
    void Init(std::any) override {}
};

/// One member slot of the squad panel.
class SquadMemberData {
public:
    // The one way to fill a slot: there are no setters, and the accessors below are read-only.
    void Describe(Fields& fields);

    const Ref<SceneObject>& MemberObject() const { return memberObject; }
    int Index() const { return index; }
    // The name, dropdown and button are described as optional, so each `Ref` may be unset; check
    // it before use.
    const Ref<engine::Text>& Name() const { return name; }
    const Ref<engine::Dropdown>& AddCharacterDropdown() const { return addCharacterDropdown; }
    const Ref<engine::Button>& RemoveCharacterButton() const { return removeCharacterButton; }

private:
    Ref<SceneObject> memberObject;
    // Comes from the described data. Nothing here ties it to the slot's position in the panel's
    // list, so don't take the two as equal.
    int index = 0;
    Ref<engine::Text> name;
    Ref<engine::Dropdown> addCharacterDropdown;
    Ref<engine::Button> removeCharacterButton;
};

class UISquadDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Squad; }
    void Describe(Fields& fields) override;
    void Init(std::any) override {}

    // Refers to the panel's own list, so the reference must not outlive the panel.
    const std::vector<SquadMemberData>& SquadMembers() const { return squadMemberDataList; }

private:
    std::vector<SquadMemberData> squadMemberDataList;
    // Neither this nor the index is described, so a new panel starts at the main squad, index 0.
    SquadTypeEnum currentSquadType = SquadTypeEnum::Main;
    int currentSquadIndex = 0;
};

class UIInventoryDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Inventory; }
    void Init(std::any) override {}
    // With `Init` empty too, neither the base's set-up nor its clean-up runs; if one is given a
    // body, look at the other.
    void Dispose() override {}
};

class UIPlayerDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Player; }
    void Init(std::any) override {}
};

class UICharacterDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Character; }
};

class UITutorialDebugTools : public UIBaseDebugTools {
public:
    // Both result texts contain a line break, so the label that shows them needs room for two
    // lines.
    static constexpr std::string_view SKIP_TUTORIAL_RESULT_SUCCESS_TEXT =
        "Skip tutorial success.\nPlease restart the game.";
    static constexpr std::string_view SKIP_TUTORIAL_RESULT_FAIL_TEXT =
        "Skip tutorial fail.\nPlease contact development team.";

    std::any Type() const override { return DebugToolsType::Tutorial; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UISkillTestDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SkillTest; }
    void Init(std::any) override {}
};

class UISplashArtDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SplashArt; }
};

class UISoundDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Sound; }
};

class UIAnalyticsDebugTool : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Analytics; }
};

class UIGameplayConditionDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::GameplayCondition; }
    void Init(std::any) override {}
};

class UIOptionsDebugToolsPanel : public UIBaseDebugTools {
public:
    static constexpr std::string_view CURRENT_GRAPHIC_SETTING_FORMAT = "Current setting : {0}";
    // `{0}` takes the amount in megabytes and `{1}` the same amount in gigabytes.
    static constexpr std::string_view DEVICE_MEMORY_FORMAT = "Device Memory : {0} MB / {1} GB";
    // The `1.0f` matters: `1 / 1024` in integers would be 0. For example, 6144 MB times this gives
    // 6 GB.
    static constexpr float MB_TO_GB_MUlTIPLIER = 1.0f / 1024;

    std::any Type() const override { return DebugToolsType::Options; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UILootBoxDebugTools : public UIBaseDebugTools {
public:
    // The first value goes before the colon and the second after it, so "A" and 3 give "A: 3".
    static constexpr std::string_view DISPLAY_STACK_AMOUNT_FORMAT = "{0}: {1}";
    static constexpr std::string_view DISPLAY_STACK_ID_FORMAT = "<size=36><b>Stack ID: {0}</b></size>";
    static constexpr std::string_view DISPLAY_LATEST_REWARD_ID_FORMAT =
        "<size=32><b>Latest Rate Up Reward: {0}</b></size>";
    static constexpr std::string_view DISPLAY_OPEN_AMOUNT_FORMAT = "Open Amount: {0}";
    static constexpr std::string_view DISPLAY_CAMPAIGN_ID_FORMAT = "<size=36><b>Campaign ID: {0}</b></size>";
    static constexpr std::string_view DISPLAY_SELECTED_REWARD_ID_FORMAT = "<size=32><b>Selected Reward: {0}</b></size>";
    static constexpr std::string_view DEFAULT_EMPTY = "None";

    std::any Type() const override { return DebugToolsType::LootBox; }
};

class UILocalNotificationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::LocalNotification; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UISignInDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::SignIn; }
    void Init(std::any) override {}
};

class UIArenaDebugTools : public UIBaseDebugTools {
public:
    static constexpr int DEFAULT_SQUAD_INDEX = 0;
    static constexpr SquadTypeEnum DEFAULT_SQUAD_TYPE = SquadTypeEnum::Main;

    std::any Type() const override { return DebugToolsType::Arena; }

private:
    // Both fields start from the constants above, so changing a default there also changes the
    // panel's first choice.
    SquadTypeEnum squadType = DEFAULT_SQUAD_TYPE;
    int squadIndex = DEFAULT_SQUAD_INDEX;
};

/// The battle tool's panel hosts the parts' panels.
class UIGameplayDebugTools : public UIGameplayDebugToolsHost {};

class UICharacterStatsDebugTools : public UIBaseDebugTools {
public:
    // From here on the keys are `GameplayDebugToolsTypeEnum` values, so a cast to `DebugToolsType`
    // fails for these panels.
    std::any Type() const override { return GameplayDebugToolsTypeEnum::CharacterStats; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UIStatusEffectDebugTools : public UIBaseDebugTools {
public:
    // Comparing against this entry is case-sensitive: "All" would not match.
    static constexpr std::string_view DROPDOWN_CHARACTER_ALL = "all";

    std::any Type() const override { return GameplayDebugToolsTypeEnum::StatusEffect; }
    void Init(std::any) override {}
};

// Goes further than the other panels: opening, subscriptions and listeners are emptied as well, so
// none of those base versions run.
class UIMachinaDebugToolPanel : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Machina; }
    void Init(std::any) override {}
    void Dispose() override {}
    void Open() override {}
    // This and the three below form two pairs. Giving a body to only one side of a pair would
    // leave handlers attached, or try to detach some that were never added.
    void Subscribe() override {}
    void Unsubscribe() override {}
    void AddListener() override {}
    void RemoveListener() override {}
};

class UIHealingDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Healing; }
    void Init(std::any) override {}
};

class UIPlayerSightingRangeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::PlayerSightingRange; }
    void Init(std::any) override {}
};

class UIEnemySightingRangeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::EnemySightingRange; }
    void Init(std::any) override {}
};

class UICutsceneDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::Cutscene; }
    void Init(std::any) override {}
    void Dispose() override {}
};

class UIGameplayTimeDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::GameplayTime; }
    void Init(std::any) override {}
    void Dispose() override {}
    // Opening this panel skips the base's work too; among the battle parts only the Machina panel
    // does the same.
    void Open() override {}
};

// Keeps the base `Open`, unlike the game-time panel above, so that code has to cope with a base
// `Init` that has not run.
class UIStageRecommendationDebugTools : public UIBaseDebugTools {
public:
    std::any Type() const override { return GameplayDebugToolsTypeEnum::StageRecommendation; }
    void Init(std::any) override {}
    void Dispose() override {}
};

} // namespace pellinor
