#pragma once

#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/states/base_squad_menu_substate.h"

namespace pellinor {

class LobbyLightManager;
class SquadDraftVisualizer;

/// The squad screen's editing step. One of the four places of the active preset is chosen; a tap on a character of
/// the list puts it there, moves it there, swaps it or takes it out, and the fourth place alone takes a pact member.
/// Every edit changes the squad manager's own preset at once: saving sends it, leaving without saving puts back the
/// copies taken when the page had loaded.
class SquadMenuDraftSubstate : public BaseSquadMenuSubstate {
public:
    static constexpr int FIRST_CHARACTER_INDEX = 0;
    static constexpr int LAST_CHARACTER_INDEX = 3;

    explicit SquadMenuDraftSubstate(const SquadSubstateParam& param);
    ~SquadMenuDraftSubstate() override;

    int Type() const override { return SquadMenuSubstateTypeEnum::Draft->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    std::string AnalyticScreenName() const override { return "squad"; }
    void SetSquadData() override;
    /// Shows a character in the character screen over the draft; without an id, the chosen place's character.
    void NavigateToCadetMenu(std::optional<std::string> characterId = std::nullopt);

    const Owned<SquadDraftVisualizer>& Visualizer() const { return draftVisualizer; }
    bool IsPanelShown() const { return isPanelShown; }
    int CurrentCharacterIndex() const { return currentCharacterIndex; }
    const Shared<SquadInfo>& CurrentSquadInfo() const { return currentSquadInfo; }
    const Map<std::string, Shared<SquadRentedCharacterInfo>>& OutsideSquadRentedCharacters() const {
        return outsideSquadRentedCharacters;
    }

protected:
    void OnEnterState() override;
    void OnExitState() override;
    void OnBackButtonClicked() override;
    void OnMainMenuButtonClicked() override;
    void OnConfirmPopupConfirmButtonClicked() override;

private:
    void FillHeaderBar();
    void Subscribe();
    void Unsubscribe();
    void OnHideCadetMenu();
    void OnGoFromCadetToMainMenu();
    void UnsubscribeCadetMenu();
    void OnLoadUISquadDraftCompleted();

    void OnSelectCharacterNumber(int characterIndex);
    void OnNextCharacterButtonClicked();
    void OnPreviousCharacterButtonClicked();
    void OnDeployCardButtonClicked(int characterIndex) { OnSelectCharacterNumber(characterIndex); }
    void OnCharacterIsLoaded();
    void OnDropdownValueChanged(int index);
    void OnSortTypeButtonClicked();
    void OnBeginDragCharacter();
    void OnEndDragCharacter();
    void OnSwapCharacterCard(int firstIndex, int secondIndex);
    void OnCharacterAddByDrag(int characterIndex, std::string characterId);
    void OnCharacterSlotButtonClicked(std::string characterId, bool isRentedCharacter);
    void OnModuleCharacterSlotSelected(const std::any& param);
    void OnModuleConfirmButtonClicked(const std::any& param);

    bool ShowPopupPactMemberInvalidSlot(const std::string& characterId, bool isRentedCharacter);
    bool ShowPopupCharacterAlreadyExist(const std::string& characterId, bool isRentedCharacter);
    void DefaultCharacterSlotButtonClicked(const std::string& clickedCharacterId, bool isClickedRentedCharacter);
    bool TryRemoveCharacterFromSquadType(const std::string& characterId);
    bool TryAddCharacterToCurrentSquad(const std::string& characterId, Shared<SquadRentedCharacterInfo> rented);
    bool TryRemoveCharacterFromCurrentSquad(const std::string& characterId);
    /// Only an arena defence preset is refused, when it is empty.
    std::optional<std::string> IsValidSquad(const SquadInfo& squadInfo) const;

    void OnBonusElementButtonClicked();
    void OnDetailButtonClicked() { NavigateToCadetMenu(); }
    void OnConfirmButtonClicked();
    void OnConfirmChangeButtonClicked();
    void OnDiscardChangeButtonClicked();
    /// Sends the edited preset. The answer owns the copies that it restores on failure, since it may come after
    /// this step has gone; it changes the step only while the step is current.
    void SaveSquad(bool isChangeStateAtOnce);
    void ChangeToDisplay();
    std::vector<std::string> GetOwnedCharacterIds() const;
    bool IsPactMemberOf(const SquadInfo& squad, const std::string& characterId) const;

    Owned<SquadDraftVisualizer> draftVisualizer;
    Ref<LobbyLightManager> lobbyLightManager;
    Map<std::string, Shared<SquadRentedCharacterInfo>> outsideSquadRentedCharacters;
    Shared<SquadInfo> currentSquadInfo;
    std::vector<Shared<SquadInfo>> originalSquadInfos;
    int currentSquadIndex = 0;
    int currentCharacterIndex = 0;
    std::string latestCharacterSlotClicked;
    bool isLatestCharacterSlotRentedCharacter = false;
    RoutineSlot loadRoutine;
    bool isOrderDown = true;
    bool isSubscribed = false;
    bool isCadetMenuSubscribed = false;
    bool isPanelShown = false;
    CharacterSortTypeEnum currentDropdown = CharacterSortTypeEnum::Level;
};

} // namespace pellinor
