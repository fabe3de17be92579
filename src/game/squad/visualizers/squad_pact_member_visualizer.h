/*
 * Declares the view that stands between the pact member page and the code that drives it. Callers
 * run Init, await the load routine, call Populate and then send selection or sorting updates,
 * naming lenders by player code. Node indices stay between this class and the page. Unloading
 * releases page and atlases but keeps the cached lists, while Dispose also clears those and drops
 * the managers.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/friend_models.h"
#include "game/foundation/collections/bi_dictionary.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/widgets/ui_squad_pact_member_panel.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
class UIPageLoader;

/// The pact member step's view: it loads the page "SquadPactMember" with the lent characters' icon atlases, turns
/// the candidate lenders into a sortable list, and raises the page's node events with the lender's player code.
class SquadPactMemberVisualizer : public Object {
public:
    static constexpr int DEFAULT_SELECTED_PACT_MEMBER_NODE_INDEX = 0;
    // Preloaded along with the character atlases, whoever the lenders are.
    const Set<std::string> GENERIC_CHARACTER_ATLAS_NAMES;

    Event<int> EventSortTypeDropdownValueChanged;
    Event<> EventSortAscendingButtonClicked;
    // Carries the lender's player code, whereas the panel's own event of this name carries a node
    // index.
    Event<std::string> EventNodeButtonClicked;
    Event<std::string> EventNodeInfoButtonClicked;
    Event<> EventCharacterDetailClicked;
    Event<> EventConfirmButtonClicked;
    Event<> EventCloseButtonClicked;

    SquadPactMemberVisualizer();

    void Init();
    Routine LoadUISquadPactMember(std::vector<Shared<BaseFriendModel>> friendModels);
    void UnloadUISquadPactMember();
    void Dispose();
    void ShowPanel();
    void HidePanel();
    /// The player code of the first listed lender; empty when nobody is listed.
    std::string Populate(const std::vector<Shared<BaseFriendModel>>& friendModels,
                         CharacterSortTypeEnum selectedSortOption, bool isSortAscending);
    void Depopulate();
    void PopulateSelectionUpdate(const std::string& playerCode);
    void PopulateSortingUpdate(CharacterSortTypeEnum sortType, bool isSortAscending, const std::string& playerCode);

    std::vector<std::string>
    GetCharacterAtlasNamesToPreload(const std::vector<Shared<BaseFriendModel>>& friendModels) const;
    // Refers to the live list: sorting reorders it and Populate rebuilds it, so copy what has to
    // last.
    const std::vector<UISquadPactMemberNodeModel>& NodeModels() const { return cachePactMemberNodeModelList; }
    // Null until the page has loaded, after a failed load and after unloading.
    const Ref<UISquadPactMemberPanel>& Panel() const { return uiPactMemberPanel; }

private:
    void OnPanelLoaded(Ref<BaseUIPage> page);
    void GenerateCacheDataList(const std::vector<Shared<BaseFriendModel>>& friendModels);
    void SortCacheDataList(CharacterSortTypeEnum sortType, bool isSortAscending);
    void UpdateNodeIndexToPlayerCodeMapper();
    std::optional<UISquadCharacterCardModel> ConvertToUISquadCharacterCardModel(int selectedPactMemberNodeIndex) const;
    void OnNodeButtonClicked(int nodeIndex);
    void OnNodeInfoButtonClicked(int nodeIndex);
    void UnsubscribePanel();

    Ref<UIPageLoader> uiPageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    // Empty means that no page load is held; this is what lets a new one start.
    Guid uiPactMemberLoadId;
    Guid characterAltasesLoadGuid;
    Ref<UISquadPactMemberPanel> uiPactMemberPanel;
    std::vector<UISquadPactMemberNodeModel> cachePactMemberNodeModelList;
    // Holds the same lenders as the node list, matched by player code.
    std::vector<CharacterDataForSorting> cacheCharacterDataForSortingList;
    // Read both ways: index to code for clicks, code to index for updates.
    BiDictionary<int, std::string> uiNodeIndexToPlayerCodeMapper;
};

} // namespace pellinor
