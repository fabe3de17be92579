#include "game/squad/states/squad_menu_state.h"

#include "game/foundation/navigation/save_navigation_data.h"
#include "game/lobby/states/lobby_state.h"
#include "game/squad/squad_menu_handler.h"

namespace pellinor {

void SquadMenuState::Initialize() {
    BaseMenuState::Initialize();
    AddTransitionTo(MenuStateTypeEnum::MainMenu);
}

void SquadMenuState::Dispose() {
    Unsubscribe();
    squadMenuHandler = nullptr;
    BaseMenuState::Dispose();
}

void SquadMenuState::OnEnterState() {
    BaseMenuState::OnEnterState();
    if (!squadMenuHandler)
        if (const Ref<LobbyState> lobby = ParentState())
            squadMenuHandler = lobby->GetSquadMenuHandler().Get();

    // Back data under another name, or of another kind, is not this state's.
    SquadMenuSubstateTypeEnum subMenu;
    int slotIndex = 0;
    std::string characterId;
    if (const NavigationData data = GetNavigationAdditionalData())
        if (const auto cached = data->TryGetAdditionalDataValue<CachedSquadMenuStateModel>(Name())) {
            subMenu = cached->SquadMenuType;
            slotIndex = cached->SquadCharacterSlotIndex;
            characterId = cached->CadetsMenuSelectedCharacterId;
        }
    if (!squadMenuHandler)
        return;
    if (!isSubscribed) {
        isSubscribed = true;
        squadMenuHandler->EventHideSquadMenu.Add(this, &SquadMenuState::OnHideSquadMenu);
    }
    squadMenuHandler->Show(SquadMenuHandler::SquadMenuHandlerParams(SquadTypeEnum::Main, {}, {}, {}, {}, {}, nullptr,
                                                                    {}, {}, true, subMenu, slotIndex, characterId));
}

void SquadMenuState::OnExitState() {
    Unsubscribe();
    if (squadMenuHandler)
        squadMenuHandler->Hide();
    BaseMenuState::OnExitState();
}

void SquadMenuState::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (squadMenuHandler)
        squadMenuHandler->EventHideSquadMenu.Remove(this);
}

void SquadMenuState::OnHideSquadMenu(bool isGoToMainMenu) {
    if (!IsStateActive())
        return;
    if (menuStateController)
        menuStateController->SetForceCloseRightSidePanelStatus(isGoToMainMenu);
    SetState(MenuStateTypeEnum::MainMenu);
}

NavigationData SquadMenuState::CreateNavigateBackAdditionalDataContainer() const {
    CachedSquadMenuStateModel cached;
    if (squadMenuHandler)
        cached = CachedSquadMenuStateModel(squadMenuHandler->ActiveSquadMenu(),
                                           squadMenuHandler->CurrentCharacterSlotIndex(),
                                           squadMenuHandler->CurrentCadetMenuSelectedCharacterId());
    return MakeNavigationData({{Name(), cached}});
}

REGISTER_MENU_STATE(SquadMenuState);

} // namespace pellinor
