/*
 * Loads the page and its icon atlases, then drives the page from two cached lists, one of display
 * nodes and one of sorting entries, paired by the lender's player code. Init has to come first
 * because it fetches the page loader. Populate fills and sorts both lists and rebuilds the map
 * between node index and player code. Selection and sorting updates look lenders up in that map,
 * so they need an earlier Populate. Clicks arrive from the page as node indices and leave as
 * player codes through the same map. While there is no panel, the lists are still built and only
 * the page calls are skipped.
 */
#include "game/squad/visualizers/squad_pact_member_visualizer.h"

#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

const Logger LOG = Logger("{0}| ", "SquadPactMemberVisualizer").On(LogChannel::All);

Set<std::string> GenericAtlasNames() {
    Set<std::string> names;
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas,
                                          UISpriteAtlasEnum::CharacterRarityStarAtlas})
        names.insert(std::string(atlas->AtlasName));
    return names;
}

} // namespace

// The set is a const member, so it can only be filled here in the initializer list.
SquadPactMemberVisualizer::SquadPactMemberVisualizer() : GENERIC_CHARACTER_ATLAS_NAMES(GenericAtlasNames()) {}

// Both load ids are reset without releasing what they stand for, so call this before a load or
// after an unload, not in between.
void SquadPactMemberVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
    uiPactMemberLoadId = {};
    characterAltasesLoadGuid = {};
    cachePactMemberNodeModelList.clear();
    cacheCharacterDataForSortingList.clear();
    uiNodeIndexToPlayerCodeMapper.Clear();
}

// The list is taken by value, so the coroutine owns its copy and the caller's list may go away
// while this waits. A second call while the ids are still set starts no new load; it only waits
// for the running one, and the atlases stay those of the first list.
Routine SquadPactMemberVisualizer::LoadUISquadPactMember(std::vector<Shared<BaseFriendModel>> friendModels) {
    if (uiPactMemberLoadId.IsEmpty() && uiPageLoader)
        uiPactMemberLoadId = uiPageLoader->LoadUIPage(UIPageEnum::SquadPactMember,
                                                      Bind(this, &SquadPactMemberVisualizer::OnPanelLoaded));
    // Requested before the first wait, so that page and atlases load side by side.
    if (characterAltasesLoadGuid.IsEmpty())
        characterAltasesLoadGuid =
            UISimpleAtlasSpriteHelper::PreloadAtlases(GetCharacterAtlasNamesToPreload(friendModels));
    // The loader hands the page over after it reports the load done; a failed load hands over nothing.
    co_await WaitUntil(
        [this] { return uiPactMemberPanel || !uiPageLoader || uiPageLoader->IsLoadDone(uiPactMemberLoadId); });
    // One more frame gives OnPanelLoaded its chance to run. If the panel is still null after that,
    // the load has failed and the routine goes on without it.
    if (!uiPactMemberPanel)
        co_await NextFrame();
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(characterAltasesLoadGuid); });
}

// Callback of the page loader. A null page and a page of another type both end as a null panel,
// because dynamic_cast yields null for either.
void SquadPactMemberVisualizer::OnPanelLoaded(Ref<BaseUIPage> page) {
    uiPactMemberPanel = dynamic_cast<UISquadPactMemberPanel*>(page.Get());
    if (!uiPactMemberPanel) {
        LOG.Error("LoadUISquadPactMember: The loaded page is no pact member panel.");
        return;
    }
    UISquadPactMemberPanel& panel = *uiPactMemberPanel;
    panel.Hide();
    panel.Init();
    // Events whose payload means the same outside are relayed unchanged. The two node events go
    // through handlers instead, because their index has to be turned into a player code first.
    panel.EventSortTypeDropdownValueChanged.Relay(this, EventSortTypeDropdownValueChanged);
    panel.EventSortAscendingButtonClicked.Relay(this, EventSortAscendingButtonClicked);
    panel.EventNodeButtonClicked.Add(this, &SquadPactMemberVisualizer::OnNodeButtonClicked);
    panel.EventNodeInfoButtonClicked.Add(this, &SquadPactMemberVisualizer::OnNodeInfoButtonClicked);
    panel.EventCharacterDetailClicked.Relay(this, EventCharacterDetailClicked);
    panel.EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    panel.EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
}

// Dereferences the panel without a check, so the caller must have tested it. The list has to match
// the subscriptions in OnPanelLoaded: an event added there belongs here too.
void SquadPactMemberVisualizer::UnsubscribePanel() {
    UISquadPactMemberPanel& panel = *uiPactMemberPanel;
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventSortTypeDropdownValueChanged, &panel.EventSortAscendingButtonClicked,
             &panel.EventNodeButtonClicked, &panel.EventNodeInfoButtonClicked, &panel.EventCharacterDetailClicked,
             &panel.EventConfirmButtonClicked, &panel.EventCloseButtonClicked})
        event->Remove(this);
}

// Can be called repeatedly: std::exchange empties each id as it is handed over, so a second call
// finds nothing to release and a later load starts afresh.
void SquadPactMemberVisualizer::UnloadUISquadPactMember() {
    if (!uiPactMemberLoadId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(std::exchange(uiPactMemberLoadId, {}));
    if (uiPactMemberPanel) {
        // The handlers come off while the panel still exists; after the reference is cleared there
        // would be nothing to remove them from.
        UnsubscribePanel();
        uiPactMemberPanel->Dispose();
        uiPactMemberPanel = nullptr;
    }
    if (!characterAltasesLoadGuid.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(characterAltasesLoadGuid, {}));
}

void SquadPactMemberVisualizer::Dispose() {
    // Has to precede clearing uiPageLoader, as the page is only unloaded while the loader is held.
    UnloadUISquadPactMember();
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    characterManager = nullptr;
    cachePactMemberNodeModelList.clear();
    cacheCharacterDataForSortingList.clear();
    uiNodeIndexToPlayerCodeMapper.Clear();
}

void SquadPactMemberVisualizer::ShowPanel() {
    if (uiPactMemberPanel)
        uiPactMemberPanel->Show();
}

void SquadPactMemberVisualizer::HidePanel() {
    if (uiPactMemberPanel)
        uiPactMemberPanel->Hide();
}

// Collects the icon atlas of each distinct lent character plus the generic ones. Friends without a
// lent character, or with an empty character id, add nothing.
std::vector<std::string> SquadPactMemberVisualizer::GetCharacterAtlasNamesToPreload(
    const std::vector<Shared<BaseFriendModel>>& friendModels) const {
    Set<std::string> names;
    Set<std::string> seenIds;
    for (const Shared<BaseFriendModel>& model : friendModels) {
        if (!model || !model->RentalCharacter || model->RentalCharacter->Id.empty())
            continue;
        const std::string& id = model->RentalCharacter->Id;
        // Skips characters already handled, so lookup and error message happen once per character.
        // With friends lending "a", "b" and "a", only two lookups are made.
        if (!seenIds.insert(id))
            continue;
        const Shared<BaseCharacterAssetData> asset =
            gameDataManager ? gameDataManager->TryGetCharacterAssetData(id) : nullptr;
        if (!asset) {
            LOG.Error("GetCharacterAtlasNamesToPreload: Fail to find asset data of character <{}>.", id);
            continue;
        }
        // Characters may share an atlas; the set keeps its name once.
        names.insert(asset->CombineCharacterIconAtlas);
    }
    for (const std::string& name : GENERIC_CHARACTER_ATLAS_NAMES)
        names.insert(name);
    return {names.begin(), names.end()};
}

// Rebuilds both lists from scratch in the order of the friends. They are unsorted afterwards and
// the index map is still the old one, so SortCacheDataList has to follow.
void SquadPactMemberVisualizer::GenerateCacheDataList(const std::vector<Shared<BaseFriendModel>>& friendModels) {
    cachePactMemberNodeModelList.clear();
    cacheCharacterDataForSortingList.clear();
    for (const Shared<BaseFriendModel>& model : friendModels) {
        if (!model)
            continue;
        const Shared<CharacterStatInfo> stats =
            CharacterHelper::TryGetRentalCharacterStatInfo(model->RentalCharacter.Get());
        if (!stats) {
            LOG.Error("GenerateCacheDataList: Fail to get rental character stat info of friend with player code <{}>.",
                      model->Code);
            continue;
        }
        // A lender enters both lists or neither, so that node and sorting entry stay paired.
        std::optional<UISquadCharacterSlotModel> slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
            stats->CharacterID, stats->Quality, stats->Level, false, std::nullopt, false);
        // The entry is keyed by player code rather than character id, since two friends may lend
        // the same character and still need separate places in the order.
        std::optional<CharacterDataForSorting> sorting =
            SquadVisualizerHelper::ConvertToCharacterDataForSorting(model->Code, stats.Get());
        if (!slot || !sorting) {
            LOG.Error("GenerateCacheDataList: Fail to build the node of friend with player code <{}>.", model->Code);
            continue;
        }
        cachePactMemberNodeModelList.push_back({std::move(*slot), model->Name, model->Code});
        cacheCharacterDataForSortingList.push_back(std::move(*sorting));
    }
}

// Sorts the sorting entries first, then brings the nodes into the same order and renews the index
// map. If the helper returns nothing, the entries keep their previous order.
void SquadPactMemberVisualizer::SortCacheDataList(CharacterSortTypeEnum sortType, bool isSortAscending) {
    // The helper's flag runs opposite to isSortAscending, hence the negation.
    if (std::optional<std::vector<CharacterDataForSorting>> sorted =
            SquadVisualizerHelper::SortCharacterData(sortType, !isSortAscending, cacheCharacterDataForSortingList))
        cacheCharacterDataForSortingList = std::move(*sorted);
    // A node's key is the position of its player code among the sorted entries. With entries
    // sorted to B, C, A, the nodes A, B, C get the keys 2, 0, 1 and end up as B, C, A. A code that
    // is not found gets -1 and would sort to the front.
    const auto keyOf = [this](const UISquadPactMemberNodeModel& node) {
        const auto found = std::ranges::find(cacheCharacterDataForSortingList, node.PlayerUIDNumberString,
                                             &CharacterDataForSorting::ID);
        return found == cacheCharacterDataForSortingList.end()
                   ? -1
                   : static_cast<int>(found - cacheCharacterDataForSortingList.begin());
    };
    std::ranges::stable_sort(cachePactMemberNodeModelList, std::less<>(), keyOf);
    UpdateNodeIndexToPlayerCodeMapper();
}

// Must run after each change of the node order, because the indices are positions in that list. It
// stops at the first pair the map refuses, leaving that index and the later ones unmapped.
void SquadPactMemberVisualizer::UpdateNodeIndexToPlayerCodeMapper() {
    uiNodeIndexToPlayerCodeMapper.Clear();
    for (int i = 0; i < Count(cachePactMemberNodeModelList); ++i) {
        const std::string& code = cachePactMemberNodeModelList[i].PlayerUIDNumberString;
        if (!uiNodeIndexToPlayerCodeMapper.TryAdd(i, code)) {
            LOG.Error("UpdateNodeIndexToPlayerCodeMapper: Fail to add index to player code mapper for index <{}> and "
                      "player code <{}>.",
                      i, code);
            return;
        }
    }
}

std::optional<UISquadCharacterCardModel>
SquadPactMemberVisualizer::ConvertToUISquadCharacterCardModel(int selectedPactMemberNodeIndex) const {
    // Valid indices run from 0 to the list size minus one, so an empty list rejects index 0 as
    // well.
    if (selectedPactMemberNodeIndex < 0 || selectedPactMemberNodeIndex >= Count(cachePactMemberNodeModelList)) {
        LOG.Error("ConvertToUISquadCharacterCardModel: Node index <{}> is invalid.", selectedPactMemberNodeIndex);
        return std::nullopt;
    }
    const UISquadCharacterSlotModel& slot =
        cachePactMemberNodeModelList[selectedPactMemberNodeIndex].CharacterSlotModel;
    return SquadVisualizerHelper::ConvertToUISquadCharacterCardModel(slot.Id, slot.Quality, slot.Level, false);
}

// Starts the view over with a new list of lenders and selects the first one after sorting. The
// returned code lets the caller know which lender that is, even if no panel is there.
std::string SquadPactMemberVisualizer::Populate(const std::vector<Shared<BaseFriendModel>>& friendModels,
                                                CharacterSortTypeEnum selectedSortOption, bool isSortAscending) {
    std::vector<std::string> options = SquadVisualizerHelper::GetCharacterSortTypeDropdownOptions();
    GenerateCacheDataList(friendModels);
    SortCacheDataList(selectedSortOption, isSortAscending);
    // Checked after generating, since friends may have been given but all skipped. It also guards
    // the element access at the default index below.
    if (cachePactMemberNodeModelList.empty()) {
        Depopulate();
        LOG.Error("Populate: No pact member node UI at index <{}> available.", DEFAULT_SELECTED_PACT_MEMBER_NODE_INDEX);
        return {};
    }
    const UISquadPactMemberPanelModel model{
        std::move(options), static_cast<int>(selectedSortOption), isSortAscending,
        UISquadPactMemberNodeGroupModel{cachePactMemberNodeModelList, DEFAULT_SELECTED_PACT_MEMBER_NODE_INDEX},
        ConvertToUISquadCharacterCardModel(DEFAULT_SELECTED_PACT_MEMBER_NODE_INDEX)};
    if (uiPactMemberPanel)
        uiPactMemberPanel->Populate(&model);
    return cachePactMemberNodeModelList[DEFAULT_SELECTED_PACT_MEMBER_NODE_INDEX].PlayerUIDNumberString;
}

void SquadPactMemberVisualizer::Depopulate() {
    if (uiPactMemberPanel)
        uiPactMemberPanel->Depopulate();
}

// Changes the selection only: the order stays as it is, and the card is built anew for the chosen
// lender.
void SquadPactMemberVisualizer::PopulateSelectionUpdate(const std::string& playerCode) {
    const std::optional<int> index = uiNodeIndexToPlayerCodeMapper.TryGetKey(playerCode);
    if (!index) {
        LOG.Error("PopulateSelectionUpdate: Player code <{}> is invalid.", playerCode);
        return;
    }
    const UISquadPactMemberPanelUpdateSelectionModel model{*index, ConvertToUISquadCharacterCardModel(*index)};
    if (uiPactMemberPanel)
        uiPactMemberPanel->PopulateSelectionUpdate(&model);
}

void SquadPactMemberVisualizer::PopulateSortingUpdate(CharacterSortTypeEnum sortType, bool isSortAscending,
                                                      const std::string& playerCode) {
    // Sorting comes before the lookup, because it renumbers the nodes. If the selected lender
    // moves from index 2 to 0, the page must be told 0 for the selection to stay on the same
    // player.
    SortCacheDataList(sortType, isSortAscending);
    const std::optional<int> index = uiNodeIndexToPlayerCodeMapper.TryGetKey(playerCode);
    if (!index) {
        LOG.Error("PopulateSortingUpdate: Player code <{}> is invalid.", playerCode);
        return;
    }
    const UISquadPactMemberPanelUpdateSortingModel model{
        isSortAscending, UISquadPactMemberNodeGroupModel{cachePactMemberNodeModelList, *index}};
    if (uiPactMemberPanel)
        uiPactMemberPanel->PopulateSortingUpdate(&model);
}

// Translates the page's index into the player code, which stays valid for listeners when a later
// sort moves the node. An unmapped index raises no event.
void SquadPactMemberVisualizer::OnNodeButtonClicked(int nodeIndex) {
    if (const std::optional<std::string> code = uiNodeIndexToPlayerCodeMapper.TryGetValue(nodeIndex))
        EventNodeButtonClicked(*code);
    else
        LOG.Error("OnNodeButtonClicked: Node index <{}> is invalid.", nodeIndex);
}

void SquadPactMemberVisualizer::OnNodeInfoButtonClicked(int nodeIndex) {
    if (const std::optional<std::string> code = uiNodeIndexToPlayerCodeMapper.TryGetValue(nodeIndex))
        EventNodeInfoButtonClicked(*code);
    else
        LOG.Error("OnNodeInfoButtonClicked: Node index <{}> is invalid.", nodeIndex);
}

} // namespace pellinor
