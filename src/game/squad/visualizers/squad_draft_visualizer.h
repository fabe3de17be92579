#pragma once

#include "engine/core/guid.h"
#include "game/squad/squad_visualizer_helper.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
class UIPageLoader;
class UISquadDraftPanel;
class UserDataManager;
class BaseUIPage;
struct PlayableCharacterData;
struct PlayerCharacterModel;

/// The draft step's view: it loads the page "SquadDraft" with the icon atlases of every owned character, builds the
/// squad and the character list from the player's data, and raises the page's events to the draft step.
///
///     routine.Restart(draftVisualizer->LoadUISquadDraft(Bind(this, &SquadMenuDraftSubstate::OnLoaded)));
///     draftVisualizer->SetCharacterSlotData(ownedIds, presets, outsideSquadPactMembers);
///     draftVisualizer->SortCharacter(CharacterSortTypeEnum::Level);
class SquadDraftVisualizer : public Object {
public:
    static constexpr int REQUIRED_CHARACTER_DATA_LENGTH = 4;
    static constexpr int FIRST_PAIR_BOND_INDEX = 0;
    static constexpr int SECOND_PAIR_BOND_INDEX = 2;
    static constexpr std::string_view CHARACTER_SLOT_HIGHLIGHT_WITH_SQUAD_INDEX_FORMAT = "{0}-{1}";
    /// Marks a pact member's list entry, so that an owned character and the same character lent are two entries.
    static constexpr std::string_view CHARACTER_SLOT_RENTED_ID_SUFFIX = "_rented";
    const Set<std::string> GENERIC_ATLAS_NAMES_TO_LOAD;

    Event<> EventNextCharacterButtonClicked;
    Event<> EventPreviousCharacterButtonClicked;
    Event<int> EventDropdownValueChanged;
    Event<> EventSortTypeButtonClicked;
    Event<> EventBeginDragCharacter;
    Event<> EventEndDragCharacter;
    /// The character id, and whether the entry is a pact member.
    Event<std::string, bool> EventCharacterSlotButtonClicked;
    Event<int> EventDeployCardButtonClicked;
    Event<int, int> EventSwapCharacterCard;
    Event<int, std::string> EventCharacterAddByDrag;
    Event<> EventBonusElementButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventConfirmButtonClicked;
    Event<> EventConfirmChangeButtonClicked;
    Event<> EventDiscardChangeButtonClicked;

    SquadDraftVisualizer();
    ~SquadDraftVisualizer() override;

    void Initialize();
    void Dispose();
    /// Calls back once the page and the atlases are there, also when the page could not be had.
    Routine LoadUISquadDraft(Callback<> onLoadCompleted);
    void ShowDraftPanel();
    void HideDraftPanel();
    void ToggleCharacterNumber(int characterIndex);
    void ToggleConfirmPopup(bool isShow);
    /// Option keys; the page shows their texts.
    void AddDropdownOptions(const std::vector<std::string>& options);
    void SetCharacterSlotData(const std::vector<std::string>* ownedCharacterIds,
                              const std::vector<Shared<SquadInfo>>* squadInfos,
                              const Map<std::string, Shared<SquadRentedCharacterInfo>>* outsideSquadRentedCharacters);
    void SetIsOrderDown(bool isOrderDown);
    void SortCharacter(CharacterSortTypeEnum sortType);
    void SetupSquad(const SquadInfo* squadInfo, const std::vector<Shared<PlayerCharacterModel>>* playerCharacterDatas,
                    const std::vector<Shared<PlayableCharacterData>>* characterDatas, int selectedCharacterIndex);
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    void SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                       std::string_view bonusText);
    void CloseBonusElementTooltip();

    const Ref<UISquadDraftPanel>& Panel() const { return draftPanel; }
    const std::vector<UISquadCharacterSlotModel>& CharacterSlotModels() const { return characterSlotModelList; }

private:
    std::vector<std::string> GetCharacterAtlasesToLoad() const;
    void OnPageLoaded(Ref<BaseUIPage> page);
    void SubscribeEvent();
    void UnsubscribeEvent();
    void UnloadUISquadDraft();
    void OnCharacterSlotButtonClicked(const std::string& entryId);
    std::string HighlightText(const SquadTypeEnum& squadType, int squadIndex, int characterIndex) const;
    void SetCharacterSlotDataOfOwnedCharacters(const std::vector<std::string>* ownedCharacterIds,
                                               const std::vector<Shared<SquadInfo>>* squadInfos,
                                               const SquadTypeEnum& squadType);
    void SetCharacterSlotDataOfRentedCharacters(
        const std::vector<Shared<SquadInfo>>* squadInfos,
        const Map<std::string, Shared<SquadRentedCharacterInfo>>* outsideSquadRentedCharacters,
        const SquadTypeEnum& squadType);
    void AddRentedEntry(const SquadRentedCharacterInfo& rented, bool isHighlight, std::optional<std::string> text);

    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<CharacterManager> characterManager;
    std::vector<UISquadCharacterSlotModel> characterSlotModelList;
    std::vector<CharacterDataForSorting> characterDataForSortingList;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UISquadDraftPanel> draftPanel;
    bool isSubscribed = false;
    bool isOrderDown = false;
    bool isPageLoadDone = false;
    Guid squadDraftPageLoadedId;
    Guid atlasesLoadId;
};

} // namespace pellinor
