/*
 * Declares the bond tab's view, which joins a loaded page, a converter that builds the page's
 * models, and pooled 3D models kept by slot index. Panel input leaves through the public events,
 * and the owner answers with the populate, selection and model calls. The page and the models load
 * in separate routines, so either can be ready before the other. Most panel calls do nothing, or
 * log, while there is no page.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/cadet/character_bond_info_ui_model_converter.h"

namespace pellinor {

class CadetCanvasVisualizer;
class CharacterManager;
class GameDataManager;
class GIBondCharacterModelContainer;
class ShowcaseCharacter;
class ShowcaseCharacterPool;
class UIPageLoader;
class UIPlayerCharacterBondInfoPanel;

/// The bond tab's view: the bond page, the sort and the chosen partner node, and the pair's two showcase models in the
/// character screen's 3D slots.
class CharacterBondInfoVisualizer : public Object {
public:
    // Load is accepted in None only, and Unload leads back to it.
    enum class State { None = 0, Loading = 1, Loaded = 2 };
    using SortType = CharacterBondSortType;

    Event<int> EventDropdownValueChanged;
    Event<> EventSortButtonClicked;
    Event<int> EventCharacterNodeClicked;
    Event<> EventStatPartnerInfoButtonClicked;
    Event<> EventTooltipBackgroundButtonClicked;

    CharacterBondInfoVisualizer();
    // Defined in the .cpp, where the pool's type is complete. The pool is only forward declared
    // here, and destroying the Owned member needs its full definition.
    ~CharacterBondInfoVisualizer() override;

    void Init(Ref<CadetCanvasVisualizer> cadetCanvasVisualizer);
    void Load();
    void Unload();
    void Dispose();
    void Show();
    void Hide();
    void InitSorting(SortType type, bool isSortAscending);
    // Like SetSortOrder, this changes the stored value only; the list on screen keeps its order
    // until it is populated again.
    void SetSortType(SortType type) { CurrentSortType = type; }
    void SetSortOrder(bool isSortAscending) { IsSortAscending = isSortAscending; }
    void PopulateBondPanel(const std::string& characterID, const std::vector<std::string>& dropdownList,
                           const BondRow& bondsProgression);
    /// Empty, with a log, for an index that is not in the list.
    std::string GetCurrentCharacterIdByIndex(int index) const;
    /// 0, with a log, for a partner that is not in the list.
    int GetCurrentCharacterIndexByID(const std::string& id) const;
    void SetSelectedNodeAtIndex(int nodeIndex, const std::string& characterId, const std::string& partnerCharacterId);
    void PopulateStatPanel(const std::string& characterID, const std::string& partnerCharacterID);
    void OpenStatInfoPanel();
    void CloseStatInfoPanel();
    void SetIsDisableDragging(bool isDisable);
    void ShowStatPartnerTooltip();
    void HideStatPartnerTooltip();
    void DepopulateStatPanel();
    void ResetPartnerSelection();
    void Depopulate();
    bool TryGetCharacterSelectionNodeWorldPositionByIndex(int index, Vector3& worldPos) const;
    /// A slot that shows the character already is left alone; none empties the slot.
    void SetCharacterModel(int index, bool isPartnerCharacter, const std::string& characterId);
    void ResetAllCharacterRotation();
    void SetActiveLeftCharacterDragging(bool isActive);
    void SetActiveRightCharacterDragging(bool isActive);

    State CurrentState() const { return currentState; }
    const Ref<UIPlayerCharacterBondInfoPanel>& BondPanel() const { return bondPanel; }
    /// The character shown in a slot, or empty.
    std::string SlotCharacterId(int index) const;
    bool IsLoadingModel(int index) const;
    // Dereferences the optional, so it must not be called before Init has created the converter.
    const CharacterBondInfoUIModelConverter& Converter() const { return *bondInfoUIModelConverter; }

    // Set by InitSorting and left alone by the two setters above. Neither Init nor Dispose touches
    // this flag or the two sort values below, so the chosen sort outlives both.
    bool IsInitSorting = false;
    bool IsSortAscending = false;
    SortType CurrentSortType = SortType::XP;

private:
    Routine LoadPlayerCharacterBondPanel();
    // Takes the id by value, since the coroutine goes on after SetCharacterModel has returned and
    // the caller's string may be gone.
    Routine LoadCharacterModel(int index, bool isPartnerCharacter, std::string characterId);
    void ClearSlot(int index);
    void Subscribe();
    void Unsubscribe();
    void LogError(std::string_view message) const;

    State currentState = State::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UIPlayerCharacterBondInfoPanel> bondPanel;
    Ref<CadetCanvasVisualizer> cadetCanvasVisualizer;
    Ref<GIBondCharacterModelContainer> bondCharacterModelContainer;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Owned<ShowcaseCharacterPool> showcaseCharacterPool;
    // The id stored beside each model lets a repeated request for the same character be recognised
    // without asking the model.
    Map<int, std::pair<std::string, Ref<ShowcaseCharacter>>> showcaseCharacterDict;
    // Empty means that no partner is selected; 0 is a valid node and cannot stand for that.
    std::optional<int> currentSelectedNodeIndex;
    // Holds a value only while PopulateBondPanel carries the selection over to the new order.
    std::string previousSelectedCharacterId;
    RoutineSlot loadPageRoutine;
    // One routine per slot, so a new request for one side does not interrupt the other side's
    // load.
    std::map<int, RoutineSlot> loadModelRoutines;
    bool isLoadPageCalled = false;
    bool isPageArrived = false;
    Guid bondPageLoadedId;
    std::optional<CharacterBondInfoUIModelConverter> bondInfoUIModelConverter;
};

} // namespace pellinor
