/*
 * Registers the debug panels as components and describes the serialized fields of the squad panel
 * and its member slots. A new panel class needs its own registration line here.
 */
#include "game/debug/ui_debug_tool_panels.h"

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"

namespace pellinor {

REGISTER_COMPONENT(UIGeneralDebugTools);
REGISTER_COMPONENT(UIExplorationDebugTools);
REGISTER_COMPONENT(UILoadStageDebugTools);
REGISTER_COMPONENT(UISquadDebugTools);
REGISTER_COMPONENT(UIInventoryDebugTools);
REGISTER_COMPONENT(UIPlayerDebugTools);
REGISTER_COMPONENT(UICharacterDebugTools);
REGISTER_COMPONENT(UITutorialDebugTools);
REGISTER_COMPONENT(UISkillTestDebugTool);
REGISTER_COMPONENT(UISplashArtDebugTool);
REGISTER_COMPONENT(UISoundDebugTools);
REGISTER_COMPONENT(UIAnalyticsDebugTool);
REGISTER_COMPONENT(UIGameplayConditionDebugTools);
REGISTER_COMPONENT(UIOptionsDebugToolsPanel);
REGISTER_COMPONENT(UILootBoxDebugTools);
REGISTER_COMPONENT(UILocalNotificationDebugTools);
REGISTER_COMPONENT(UISignInDebugTools);
REGISTER_COMPONENT(UIArenaDebugTools);
REGISTER_COMPONENT(UIGameplayDebugTools);
REGISTER_COMPONENT(UICharacterStatsDebugTools);
REGISTER_COMPONENT(UIStatusEffectDebugTools);
REGISTER_COMPONENT(UIMachinaDebugToolPanel);
REGISTER_COMPONENT(UIHealingDebugTools);
REGISTER_COMPONENT(UIPlayerSightingRangeDebugTools);
REGISTER_COMPONENT(UIEnemySightingRangeDebugTools);
REGISTER_COMPONENT(UICutsceneDebugTools);
REGISTER_COMPONENT(UIGameplayTimeDebugTools);
REGISTER_COMPONENT(UIStageRecommendationDebugTools);

void SquadMemberData::Describe(Fields& fields) {
    // The keys are capitalised while the members are not. Data is matched by key, so a member can
    // be renamed freely, but changing a key means changing the data that uses it.
    fields("MemberObject", memberObject);
    fields("Index", index);
    fields.Optional("Name", name);
    fields.Optional("AddCharacterDropdown", addCharacterDropdown);
    fields.Optional("RemoveCharacterButton", removeCharacterButton);
}

void UISquadDebugTools::Describe(Fields& fields) {
    // Keeps the base panel's own fields in the description; without this call the override would
    // hide them.
    UIBaseDebugTools::Describe(fields);
    // Optional, so a panel with no member slots is accepted and its list stays empty.
    fields.Optional("squadMemberDataList", squadMemberDataList);
}

} // namespace pellinor
