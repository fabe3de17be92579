/*
 * Runs the draft page: it loads the page and atlases, relays the panel's events, and builds the
 * list of characters the player can pick. That list is held twice, as slot models for display and
 * as sorting data, and the two are tied together by entry id. SetCharacterSlotData fills both but
 * does not touch the panel; SortCharacter orders them and sends the slots to it, so it has to
 * follow each refill. Rented characters get an id suffix, which the click handler strips again
 * before it raises its event. Without a panel, the calls to it are skipped.
 */
#include "game/squad/visualizers/squad_draft_visualizer.h"

#include "game/app/game_controller.h"
#include "game/data/character/character_manager.h"
#include "game/data/character/character_stat_info.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/player_character.h"
#include "game/data/player/player_character_model.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/user_data_model.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/squad/squad_pair_model_builder.h"
#include "game/squad/widgets/ui_squad_draft_panel.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

const Logger LOG = Logger("{0}| ", "SquadDraftVisualizer").On(LogChannel::All);

// A set, so an atlas name used twice is kept once and character atlases can be merged in later.
Set<std::string> GenericAtlasNames() {
    Set<std::string> names;
    for (const UISpriteAtlasEnum atlas : {UISpriteAtlasEnum::RoleIconAtlas, UISpriteAtlasEnum::ElementAtlas})
        names.insert(std::string(atlas->AtlasName));
    return names;
}

} // namespace

SquadDraftVisualizer::SquadDraftVisualizer() : GENERIC_ATLAS_NAMES_TO_LOAD(GenericAtlasNames()) {}
SquadDraftVisualizer::~SquadDraftVisualizer() = default;

void SquadDraftVisualizer::Initialize() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    userDataManager = SharedContext::Get<UserDataManager>();
    const Ref<GameController> gameController = SharedContext::Get<GameController>();
    // The character manager is reached through the game controller; without it no owned character
    // gets a slot later.
    characterManager = gameController ? gameController->GetCharacterManager().Get() : nullptr;
}

// Collects the generic atlases plus the icon atlas of each owned character. Several characters may
// share an atlas, and the set keeps it once: three characters on two atlases, with two other
// generic ones, give four names.
std::vector<std::string> SquadDraftVisualizer::GetCharacterAtlasesToLoad() const {
    Set<std::string> names = GENERIC_ATLAS_NAMES_TO_LOAD;
    if (userDataManager && gameDataManager)
        for (const auto& [id, character] : userDataManager->UserData().GetPlayerCharacter().OwnedCharacters()) {
            const Shared<BaseCharacterAssetData> asset = gameDataManager->TryGetCharacterAssetData(id);
            if (!asset) {
                LOG.Error("GetCharacterAtlasesToLoad: Cannot get playable character asset data from character id <{}>",
                          id);
                continue;
            }
            names.insert(asset->CombineCharacterIconAtlas);
        }
    return {names.begin(), names.end()};
}

Routine SquadDraftVisualizer::LoadUISquadDraft(Callback<> onLoadCompleted) {
    // The atlas list is taken only when none is requested yet, so a character gained afterwards
    // brings its atlas in only after an unload.
    if (atlasesLoadId.IsEmpty())
        atlasesLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(GetCharacterAtlasesToLoad());
    if (squadDraftPageLoadedId.IsEmpty() && uiPageLoader) {
        isPageLoadDone = false;
        squadDraftPageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::SquadDraft, Bind(this, &SquadDraftVisualizer::OnPageLoaded));
    }
    // The loader hands the page over after it reports the load done; a failed load hands over nothing.
    co_await WaitUntil(
        [this] { return isPageLoadDone || !uiPageLoader || uiPageLoader->IsLoadDone(squadDraftPageLoadedId); });
    // After a failed load, or without a loader, this costs one idle frame and nothing else.
    if (!isPageLoadDone)
        co_await NextFrame();
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(atlasesLoadId); });
    // Runs even when no panel came, so a caller cannot take it as proof that the page exists.
    if (onLoadCompleted)
        onLoadCompleted();
}

// The done flag comes first, so that a page of the wrong type ends the wait in LoadUISquadDraft
// too.
void SquadDraftVisualizer::OnPageLoaded(Ref<BaseUIPage> page) {
    isPageLoadDone = true;
    draftPanel = dynamic_cast<UISquadDraftPanel*>(page.Get());
    if (!draftPanel) {
        LOG.Error("LoadUISquadDraft - Loading process is completed but the result is null");
        return;
    }
    draftPanel->Hide();
    draftPanel->Initialize();
    SubscribeEvent();
}

void SquadDraftVisualizer::SubscribeEvent() {
    if (isSubscribed || !draftPanel)
        return;
    isSubscribed = true;
    UISquadDraftPanel& panel = *draftPanel;
    panel.EventNextCharacterButtonClicked.Relay(this, EventNextCharacterButtonClicked);
    panel.EventPreviousCharacterButtonClicked.Relay(this, EventPreviousCharacterButtonClicked);
    panel.EventDropdownValueChanged.Relay(this, EventDropdownValueChanged);
    panel.EventSortTypeButtonClicked.Relay(this, EventSortTypeButtonClicked);
    panel.EventBeginDragCharacter.Relay(this, EventBeginDragCharacter);
    panel.EventEndDragCharacter.Relay(this, EventEndDragCharacter);
    // The one event not relayed: its entry id has to be split into character id and rented flag
    // first.
    panel.EventCharacterSlotButtonClicked.Add(this, &SquadDraftVisualizer::OnCharacterSlotButtonClicked);
    panel.EventDeployCardButtonClicked.Relay(this, EventDeployCardButtonClicked);
    panel.EventSwapCharacterCard.Relay(this, EventSwapCharacterCard);
    panel.EventCharacterAddByDrag.Relay(this, EventCharacterAddByDrag);
    panel.EventBonusElementButtonClicked.Relay(this, EventBonusElementButtonClicked);
    panel.EventDetailButtonClicked.Relay(this, EventDetailButtonClicked);
    panel.EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    panel.EventConfirmChangeButtonClicked.Relay(this, EventConfirmChangeButtonClicked);
    panel.EventDiscardChangeButtonClicked.Relay(this, EventDiscardChangeButtonClicked);
}

void SquadDraftVisualizer::UnsubscribeEvent() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (!draftPanel)
        return;
    UISquadDraftPanel& panel = *draftPanel;
    // Must name each event that SubscribeEvent connects, the slot click included; Remove(this)
    // works for relays and callbacks alike.
    for (EventBase* event : std::initializer_list<EventBase*>{
             &panel.EventNextCharacterButtonClicked, &panel.EventPreviousCharacterButtonClicked,
             &panel.EventDropdownValueChanged, &panel.EventSortTypeButtonClicked, &panel.EventBeginDragCharacter,
             &panel.EventEndDragCharacter, &panel.EventCharacterSlotButtonClicked, &panel.EventDeployCardButtonClicked,
             &panel.EventSwapCharacterCard, &panel.EventCharacterAddByDrag, &panel.EventBonusElementButtonClicked,
             &panel.EventDetailButtonClicked, &panel.EventConfirmButtonClicked, &panel.EventConfirmChangeButtonClicked,
             &panel.EventDiscardChangeButtonClicked})
        event->Remove(this);
}

void SquadDraftVisualizer::UnloadUISquadDraft() {
    // The ids are emptied as they are passed on, so a second unload does nothing and a new load
    // starts from scratch.
    if (!atlasesLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(atlasesLoadId, {}));
    if (!squadDraftPageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(std::exchange(squadDraftPageLoadedId, {}));
}

void SquadDraftVisualizer::Dispose() {
    UnsubscribeEvent();
    // The member is cleared before the panel is disposed, so anything that calls back in meanwhile
    // finds no panel.
    const Ref<UISquadDraftPanel> panel = std::exchange(draftPanel, nullptr);
    if (panel)
        panel->Dispose();
    UnloadUISquadDraft();
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    userDataManager = nullptr;
    characterManager = nullptr;
    characterSlotModelList.clear();
    characterDataForSortingList.clear();
}

void SquadDraftVisualizer::OnCharacterSlotButtonClicked(const std::string& entryId) {
    // Undoes what AddRentedEntry appended: "c7" plus the suffix becomes "c7" and true, while a
    // plain "c7" is passed on with false. An owned id must therefore not end in the suffix itself.
    if (entryId.ends_with(CHARACTER_SLOT_RENTED_ID_SUFFIX)) {
        EventCharacterSlotButtonClicked(entryId.substr(0, entryId.size() - CHARACTER_SLOT_RENTED_ID_SUFFIX.size()),
                                        true);
        return;
    }
    EventCharacterSlotButtonClicked(entryId, false);
}

void SquadDraftVisualizer::ShowDraftPanel() {
    if (draftPanel)
        draftPanel->Show();
}

void SquadDraftVisualizer::HideDraftPanel() {
    if (draftPanel)
        draftPanel->Hide();
}

void SquadDraftVisualizer::ToggleCharacterNumber(int characterIndex) {
    if (draftPanel)
        draftPanel->ToggleCharacterNumber(characterIndex);
}

void SquadDraftVisualizer::ToggleConfirmPopup(bool isShow) {
    if (draftPanel)
        draftPanel->ToggleConfirmPopup(isShow);
}

void SquadDraftVisualizer::AddDropdownOptions(const std::vector<std::string>& options) {
    if (!draftPanel)
        return;
    draftPanel->AddDropdownOptions(options);
}

void SquadDraftVisualizer::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    if (draftPanel)
        draftPanel->SetCharacterCardShowAuraOnPointerEnter(isShow);
}

void SquadDraftVisualizer::SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                                         std::string_view bonusText) {
    if (draftPanel)
        draftPanel->SetAndOpenBonusElementTooltip(localizationKey, param, bonusText);
}

void SquadDraftVisualizer::CloseBonusElementTooltip() {
    if (draftPanel)
        draftPanel->CloseBonusElementTooltip();
}

// Turns zero-based positions into the label on a slot. Squad index 1 and character index 2 give
// "2-3" where the type does not allow the same character in several squads, and "3" otherwise,
// also when the type is empty.
std::string SquadDraftVisualizer::HighlightText(const SquadTypeEnum& squadType, int squadIndex,
                                                int characterIndex) const {
    // Where a character stands in one preset only, the preset is part of where it stands.
    if (squadType && !squadType->IsAllowSameCharacterAmongSquads)
        return fmt::format("{}-{}", squadIndex + 1, characterIndex + 1);
    return std::to_string(characterIndex + 1);
}

// Rebuilds both lists from scratch, owned characters first and then rented ones. They are cleared
// before the checks, so a rejected call leaves them empty and not stale; the panel shows the new
// content only after SortCharacter.
void SquadDraftVisualizer::SetCharacterSlotData(
    const std::vector<std::string>* ownedCharacterIds, const std::vector<Shared<SquadInfo>>* squadInfos,
    const Map<std::string, Shared<SquadRentedCharacterInfo>>* outsideSquadRentedCharacters) {
    characterSlotModelList.clear();
    characterDataForSortingList.clear();
    SquadTypeEnum squadType;
    // Requires at least one squad, no null among them and a single type. The two methods called
    // below rely on this when they dereference squads without checking.
    const bool isOneType =
        squadInfos && !squadInfos->empty() && squadInfos->front() &&
        std::ranges::all_of(*squadInfos, [type = squadInfos->front()->SquadType](const Shared<SquadInfo>& squad) {
            return squad && squad->SquadType == type;
        });
    if (!isOneType) {
        LOG.Error("SetCharacterSlotData: Fail to get squad type from the given squad infos.");
        return;
    }
    squadType = squadInfos->front()->SquadType;
    SetCharacterSlotDataOfOwnedCharacters(ownedCharacterIds, squadInfos, squadType);
    SetCharacterSlotDataOfRentedCharacters(squadInfos, outsideSquadRentedCharacters, squadType);
}

void SquadDraftVisualizer::SetCharacterSlotDataOfOwnedCharacters(const std::vector<std::string>* ownedCharacterIds,
                                                                 const std::vector<Shared<SquadInfo>>* squadInfos,
                                                                 const SquadTypeEnum& squadType) {
    if (!ownedCharacterIds || !squadInfos) {
        LOG.Error("SetCharacterSlotDataOfOwnedCharacters: ownedCharacterIds and squadInfos can't be null.");
        return;
    }
    // Where each owned character stands; a later preset overwrites an earlier one.
    Map<std::string, std::pair<int, int>> placed;
    for (const Shared<SquadInfo>& squad : *squadInfos)
        for (int i = 0; i < Count(squad->Characters); ++i) {
            const std::string& id = squad->Characters[i];
            // The pact member gets an entry of its own later. Without this test, an owned
            // character with the same id would be marked as placed although the rented one stands
            // there.
            const bool isPactMember = squad->RentedCharacter && squad->RentedCharacter->Id == id;
            if (!id.empty() && !isPactMember)
                placed[id] = {squad->SquadIndex, i};
        }
    // Ends only the owned part; the rented entries are still added by the caller.
    if (!characterManager)
        return;
    for (const std::string& id : *ownedCharacterIds) {
        if (id.empty())
            continue;
        OverrideStatConfig config;
        config.IsBondStatCalculationDisable = true;
        config.IsSquadElementStatCalculationDisable = true;
        const Shared<CharacterStatInfo> stats = characterManager->TryGetPlayerCharacterStatInfo(id, nullptr, config);
        if (!stats)
            continue;
        // Null when the character stands in no squad; the slot then has no highlight and no text.
        const std::pair<int, int>* place = placed.TryGet(id);
        std::optional<UISquadCharacterSlotModel> slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
            id, stats->Quality, stats->Level, place != nullptr,
            place ? std::optional(HighlightText(squadType, place->first, place->second)) : std::nullopt, false);
        std::optional<CharacterDataForSorting> sorting =
            SquadVisualizerHelper::ConvertToCharacterDataForSorting(id, stats.Get());
        // Both or neither: an entry in just one list would break the match by id in SortCharacter.
        if (!slot || !sorting)
            continue;
        characterSlotModelList.push_back(std::move(*slot));
        characterDataForSortingList.push_back(std::move(*sorting));
    }
}

// Adds one rented character to both lists under its id plus the suffix, which keeps it apart from
// an owned character with the same id. Without rental stats no entry is added.
void SquadDraftVisualizer::AddRentedEntry(const SquadRentedCharacterInfo& rented, bool isHighlight,
                                          std::optional<std::string> text) {
    const Shared<CharacterStatInfo> stats = CharacterHelper::TryGetRentalCharacterStatInfo(&rented);
    if (!stats)
        return;
    const std::string entryId = rented.Id + std::string(CHARACTER_SLOT_RENTED_ID_SUFFIX);
    std::optional<UISquadCharacterSlotModel> slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
        rented.Id, stats->Quality, stats->Level, isHighlight, std::move(text), true);
    std::optional<CharacterDataForSorting> sorting =
        SquadVisualizerHelper::ConvertToCharacterDataForSorting(entryId, stats.Get());
    if (!slot || !sorting)
        return;
    // The slot was converted with the plain id and only now takes the suffixed one; SortCharacter
    // compares it with the sorting entry, which was given the suffixed id from the start.
    slot->Id = entryId;
    characterSlotModelList.push_back(std::move(*slot));
    characterDataForSortingList.push_back(std::move(*sorting));
}

void SquadDraftVisualizer::SetCharacterSlotDataOfRentedCharacters(
    const std::vector<Shared<SquadInfo>>* squadInfos,
    const Map<std::string, Shared<SquadRentedCharacterInfo>>* outsideSquadRentedCharacters,
    const SquadTypeEnum& squadType) {
    if (!squadInfos || !outsideSquadRentedCharacters) {
        LOG.Error("SetCharacterSlotDataOfRentedCharacters: squadInfos and outsideSquadRentedCharacters can't be null.");
        return;
    }
    for (const Shared<SquadInfo>& squad : *squadInfos) {
        if (!squad->RentedCharacter)
            continue;
        const SquadRentedCharacterInfo& rented = *squad->RentedCharacter;
        // The index is needed for the label: found fourth in squad index 0, the character is
        // marked "1-4" or "4".
        const auto found = std::ranges::find(squad->Characters, rented.Id);
        // A pact member that is not among the squad's characters has no place to show, so it is
        // logged and left out.
        if (found == squad->Characters.end()) {
            LOG.Error("SetCharacterSlotDataOfRentedCharacters: Squad contains RentedCharacter with id <{}> but it not "
                      "exist in Characters.",
                      rented.Id);
            continue;
        }
        AddRentedEntry(rented, true,
                       HighlightText(squadType, squad->SquadIndex, int(found - squad->Characters.begin())));
    }
    // Rentals outside the squads are offered without highlight; their text is an empty string, not
    // a missing one as for unplaced owned characters.
    for (const auto& [id, rented] : *outsideSquadRentedCharacters)
        if (rented)
            AddRentedEntry(*rented, false, std::string());
}

// Only stores the direction and tells the panel; the list keeps its order until SortCharacter
// runs.
void SquadDraftVisualizer::SetIsOrderDown(bool orderDown) {
    isOrderDown = orderDown;
    if (draftPanel)
        draftPanel->SetIsOrderDown(orderDown);
}

void SquadDraftVisualizer::SortCharacter(CharacterSortTypeEnum sortType) {
    // If the helper returns nothing, the sorting list keeps its previous order and the slots
    // follow that.
    if (std::optional<std::vector<CharacterDataForSorting>> sorted =
            SquadVisualizerHelper::SortCharacterData(sortType, isOrderDown, characterDataForSortingList))
        characterDataForSortingList = std::move(*sorted);
    // The sort key is the slot's position in the sorting list. With sorting order C, A, B the
    // slots A, B, C get keys 1, 2, 0 and end as C, A, B. An id that is not found gets -1 and so
    // moves to the front.
    const auto keyOf = [this](const UISquadCharacterSlotModel& slot) {
        const auto found = std::ranges::find(characterDataForSortingList, slot.Id, &CharacterDataForSorting::ID);
        return found == characterDataForSortingList.end() ? -1 : int(found - characterDataForSortingList.begin());
    };
    std::ranges::stable_sort(characterSlotModelList, std::less<>(), keyOf);
    if (draftPanel)
        draftPanel->SetCharacterSlotData(characterSlotModelList);
}

void SquadDraftVisualizer::SetupSquad(const SquadInfo* squadInfo,
                                      const std::vector<Shared<PlayerCharacterModel>>* playerCharacterDatas,
                                      const std::vector<Shared<PlayableCharacterData>>* characterDatas,
                                      int selectedCharacterIndex) {
    if (!draftPanel)
        return;
    // Only null pointers count as missing here; empty lists go on to the model builder.
    if (!squadInfo || !playerCharacterDatas || !characterDatas) {
        draftPanel->SetBonusElement(0);
        draftPanel->SetupSquad(nullptr, selectedCharacterIndex);
        return;
    }
    const std::optional<UISquadModel> model = SquadPairModelBuilder::BuildSquadModel(
        *squadInfo, *playerCharacterDatas, *characterDatas, "SquadDraftVisualizer",
        "SetupSquad: Character data length doesn't match");
    // Keeps the squad and bonus already shown when no model can be built.
    if (!model)
        return;
    draftPanel->SetBonusElement(squadInfo->BonusElement);
    draftPanel->SetupSquad(&*model, selectedCharacterIndex);
}

} // namespace pellinor
