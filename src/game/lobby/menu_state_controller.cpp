/*
 * Collects factories for the menu states while the program starts, and later builds the lobby's
 * menu machine from them. The constructor calls each factory with the same param, sorts the
 * results into the fixed order, hands them to the base controller and only then initialises them.
 * Registration therefore has to be over before a controller is constructed.
 */
#include "game/lobby/menu_state_controller.h"

#include "game/lobby/states/base_menu_state.h"

#include <algorithm>

namespace pellinor {
namespace {

// The order in which the menus are created and initialised; each registers its transitions in that order.
const std::vector<MenuStateTypeEnum>& CreationOrder() {
    static const std::vector<MenuStateTypeEnum> ORDER = {
        MenuStateTypeEnum::MainMenu,      MenuStateTypeEnum::Cadet,     MenuStateTypeEnum::Squad,
        MenuStateTypeEnum::Operation,     MenuStateTypeEnum::Recruit,   MenuStateTypeEnum::Alchemy,
        MenuStateTypeEnum::Tasks,         MenuStateTypeEnum::Inventory, MenuStateTypeEnum::Shop,
        MenuStateTypeEnum::PlayerProfile, MenuStateTypeEnum::Friend,    MenuStateTypeEnum::SpecialEvent};
    return ORDER;
}

// A type absent from the order gets the rank one past its last entry, 12 for the twelve menus
// listed, and so sorts to the end.
size_t CreationRank(int type) {
    const auto& order = CreationOrder();
    return std::ranges::find_if(order, [type](MenuStateTypeEnum menu) { return menu->TypeIndex == type; }) -
           order.begin();
}

std::vector<MenuStateFactory>& Factories() {
    // Created on first use, because Add runs during the static initialisation of other .cpp files,
    // whose order is not fixed.
    static std::vector<MenuStateFactory> factories;
    return factories;
}

} // namespace

MenuStateController::MenuStateController(GameController& gameController, BaseState* ownerState)
    : StateController(ownerState), param{this, &gameController, this} {
    std::vector<Owned<BaseMenuState>> created;
    for (const MenuStateFactory factory : MenuStateRegistry::All())
        created.push_back(factory(param));
    // A stable sort, so states of equal rank keep their order of registration.
    std::ranges::stable_sort(created, {},
                             [](const Owned<BaseMenuState>& state) { return CreationRank(state->Type()); });
    for (Owned<BaseMenuState>& state : created)
        AddState(std::move(state));
    InitializeStates();
}

bool MenuStateRegistry::Add(MenuStateFactory factory) {
    Factories().push_back(factory);
    return true;
}

const std::vector<MenuStateFactory>& MenuStateRegistry::All() {
    return Factories();
}

} // namespace pellinor
