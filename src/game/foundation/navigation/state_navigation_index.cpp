/*
 * Holds the fixed tree of navigable states and looks up single links in it. StateNavigationManager
 * reads the table from the root downwards to work out its next hops, while TryGetChildIndex
 * answers for one parent and one child. Both go by name, and the walk compares these names with
 * what the states report through Name(), so the two spellings must agree.
 */
#include "game/foundation/navigation/state_navigation.h"
#include "game/foundation/state/state_types.h"
#include "game/foundation/state/tasks_type_enum.h"

namespace pellinor {
namespace {

/// The exploration state's type in the top-level machine.
constexpr int EXPLORATION_INDEX = 9;

} // namespace

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Its longest paths have seven hops: TowerSquadState is reached from
// LobbyState through MainMenuState, OperationMenuState, OperationSelectionState,
// OperationTowerState, TowerMainState and TowerFloorSelectionState.
const Map<std::string, std::vector<StateInfo>>& StateNavigationIndex::TraversalPathIndex() {
    using Menu = MenuStateTypeEnum;
    using Operation = OperationMenuStateTypeEnum;
    using Mode = OperationGameplayStateTypeEnum;
    using Shop = ShopStateTypeEnum;
    using Story = StoryStateTypeEnum;
    using Arena = ArenaMenuStateTypeEnum;

    // Keep each name under a single parent, because BuildRoutes stores one next hop per name and a
    // second place would overwrite the first in their common ancestors. The numbers do repeat, as
    // Mode::GameplayModeSelection does under three parents, so an index means nothing without its
    // parent. Neighbouring levels can also draw on one enum, as OperationSelectionState and its
    // children do. A state without children, such as ExplorationState, needs no key.
    static const Map<std::string, std::vector<StateInfo>> TABLE = {
        {"LobbyState", {{"MainMenuState", Menu::MainMenu}, {"ExplorationState", EXPLORATION_INDEX}}},
        {"MainMenuState",
         {{"OperationMenuState", Menu::Operation},
          {"AlchemyMenuState", Menu::Alchemy},
          {"InventoryMenuState", Menu::Inventory},
          {"CadetMenuState", Menu::Cadet},
          {"SquadMenuState", Menu::Squad},
          {"ShopMenuState", Menu::Shop},
          {"RecruitmentMenuState", Menu::Recruit},
          {"SpecialEventMenuState", Menu::SpecialEvent},
          {"TasksMenuState", Menu::Tasks},
          {"PlayerProfileMenuState", Menu::PlayerProfile}}},
        {"OperationMenuState", {{"OperationSelectionState", Operation::Selection}}},
        {"RecruitmentMenuState", {{"RecruitmentMainState", RecruitmentStateTypeEnum::Main}}},
        {"ShopMenuState",
         {{"ShopSpecialOfferState", Shop::SpecialOffer},
          {"ShopRezozadaState", Shop::Rezozada},
          {"ShopMembershipState", Shop::Membership},
          {"ShopArenaState", Shop::Arena},
          {"ShopTowerState", Shop::Tower},
          {"ShopRecurringShardState", Shop::RecurringShard}}},
        {"TasksMenuState",
         {{"TasksTabsDailyState", TasksTypeEnum::Daily}, {"TasksTabsWeeklyState", TasksTypeEnum::Weekly}}},
        {"OperationSelectionState",
         {{"OperationExpeditionState", Operation::Expedition},
          {"OperationTacticalDrillState", Operation::TacticalDrill},
          {"OperationAnimaHarvestState", Operation::AnimaHarvest},
          {"SideStoryState", Operation::SideStory},
          {"MainStoryState", Operation::MainStory},
          {"OperationBlitzState", Operation::Blitz},
          {"OperationArenaState", Operation::Arena},
          {"OperationTowerState", Operation::Tower},
          {"OperationGauntletState", Operation::Gauntlet}}},
        {"OperationTacticalDrillState", {{"TacticalDrillModeSelectionState", Mode::GameplayModeSelection}}},
        {"OperationGauntletState", {{"GauntletModeSelectionState", Mode::GameplayModeSelection}}},
        {"OperationAnimaHarvestState", {{"AnimaHarvestModeSelectionState", Mode::GameplayModeSelection}}},
        {"MainStoryState", {{"MainStoryChapterSelectionState", Story::ChapterSelection}}},
        {"SideStoryState", {{"SideStoryChapterSelectionState", Story::ChapterSelection}}},
        {"OperationArenaState", {{"ArenaMenuMainState", Arena::Main}}},
        {"OperationTowerState", {{"TowerMainState", TowerStateTypeEnum::Main}}},
        {"TowerMainState", {{"TowerFloorSelectionState", TowerStateTypeEnum::FloorSelection}}},
        {"TowerFloorSelectionState", {{"TowerSquadState", TowerStateTypeEnum::Squad}}},
        {"TacticalDrillModeSelectionState", {{"TacticalDrillActSelectionState", Mode::ActSelection}}},
        {"GauntletModeSelectionState", {{"GauntletActSelectionState", Mode::ActSelection}}},
        {"AnimaHarvestModeSelectionState", {{"AnimaHarvestActSelectionState", Mode::ActSelection}}},
        {"MainStoryChapterSelectionState", {{"MainStoryActSelectionState", Story::ActSelection}}},
        {"SideStoryChapterSelectionState", {{"SideStoryActSelectionState", Story::ActSelection}}},
        {"ArenaMenuMainState", {{"ArenaMenuAttackState", Arena::Attack}, {"ArenaMenuSquadState", Arena::Squad}}},
        {"TacticalDrillActSelectionState", {{"TacticalDrillSquadState", Mode::Squad}}},
        {"GauntletActSelectionState", {{"GauntletSquadState", Mode::Squad}}},
        {"AnimaHarvestActSelectionState", {{"AnimaHarvestSquadState", Mode::Squad}}},
    };
    return TABLE;
}

// Looks only one level down. LobbyState with ExplorationState gives 9, but LobbyState with
// ShopMenuState gives nothing, because ShopMenuState hangs below MainMenuState.
std::optional<int> StateNavigationIndex::TryGetChildIndex(std::string_view parentName, std::string_view childName) {
    for (const StateInfo& child : TraversalPathIndex().GetOr(parentName)) {
        if (child.StateName == childName)
            return child.StateIndex;
    }
    // An unknown parent, a leaf and a child that belongs elsewhere all end here, so the caller can
    // not tell them apart.
    return std::nullopt;
}

} // namespace pellinor
