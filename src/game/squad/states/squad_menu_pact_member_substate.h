#pragma once

#include "game/backend/models/friend_models.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/states/base_squad_menu_substate.h"

namespace pellinor {

class FriendManager;
class LobbyLightManager;
class LoadingVisualizer;
class SquadPactMemberVisualizer;

/// The squad screen's step for borrowing a friend's or a suggested player's lent character into the fourth slot of
/// the active preset. It edits a copy of the preset, and writes and sends it only once the player confirms.
class SquadMenuPactMemberSubstate : public BaseSquadMenuSubstate {
public:
    static constexpr CharacterSortTypeEnum DEFAULT_CHARACTER_SORT_TYPE = CharacterSortTypeEnum::Level;
    static constexpr bool DEFAULT_CHARACTER_IS_SORT_ASCENDING = false;

    explicit SquadMenuPactMemberSubstate(const SquadSubstateParam& param);
    ~SquadMenuPactMemberSubstate() override;

    int Type() const override { return SquadMenuSubstateTypeEnum::PactMember->TypeIndex; }
    void Initialize() override;
    std::string AnalyticScreenName() const override { return "squad"; }

    /// The candidate lenders of this visit, by player code; none outside a visit.
    const std::optional<Map<std::string, Shared<BaseFriendModel>>>& FriendModelLookup() const {
        return friendModelLookup;
    }
    const Owned<SquadPactMemberVisualizer>& Visualizer() const { return pactMemberVisualizer; }
    const std::string& CurrentRentalPlayerCode() const { return currentRentalPlayerCode; }
    bool IsPanelShown() const { return isPanelShown; }
    bool IsPlayerProfileShown() const { return isPlayerProfileShown; }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnConfirmPopupConfirmButtonClicked() override;

private:
    Routine EnterStateProcess();
    void GenerateFriendModelLookup();
    bool TryAddRentalCharacterToSquad(const std::string& playerCode, SquadInfo& squadInfo,
                                      bool isIgnoreAmongSquadValidation);
    void Subscribe();
    void Unsubscribe();
    void ChangeToDisplay();

    void OnGetPactMemberSuggestionCompleted(bool isSuccess, const std::vector<Shared<FriendSuggestionModel>>& list);
    void OnCharacterIsLoaded();
    void OnSortTypeDropdownValueChanged(int dropdownIndex);
    void OnSortAscendingButtonClicked();
    void OnNodeButtonClicked(std::string playerCode);
    void OnNodeInfoButtonClicked(std::string playerCode);
    void OnHidePlayerProfileMenu();
    /// Closes the lender's profile when one is open.
    void HidePlayerProfileMenu();
    void OnCharacterDetailClicked();
    void OnHideCadetMenu();
    /// Closes the lent cadet's preview when one is open.
    void HideCadetMenu();
    void OnConfirmButtonClicked();
    void OnCloseButtonClicked();

    bool ShowPopupPactMemberAlreadyExist(int squadIndex);
    bool ShowPopupCharacterAlreadyExist();
    void SaveSquadAndChangeToDisplayState();
    void Rollback(const std::vector<Shared<SquadInfo>>& saved);

    Ref<FriendManager> friendManager;
    Ref<LobbyLightManager> lobbyLightManager;
    Owned<SquadPactMemberVisualizer> pactMemberVisualizer;
    Owned<LoadingVisualizer> loadingVisualizer;
    std::optional<Map<std::string, Shared<BaseFriendModel>>> friendModelLookup;
    Shared<SquadInfo> originalSquadInfo;
    Shared<SquadInfo> currentSquadInfo;
    CharacterSortTypeEnum currentSortType = DEFAULT_CHARACTER_SORT_TYPE;
    bool currentIsSortAscending = DEFAULT_CHARACTER_IS_SORT_ASCENDING;
    std::string currentRentalPlayerCode;
    std::optional<std::vector<Shared<FriendSuggestionModel>>> friendSuggestionModels;
    bool isGetSuggestionCompleted = false;
    bool isSquadCharacterLoaded = false;
    bool isPanelShown = false;
    bool isCadetMenuShown = false;
    bool isPlayerProfileShown = false;
    RoutineSlot enterStateRoutine;
};

} // namespace pellinor
