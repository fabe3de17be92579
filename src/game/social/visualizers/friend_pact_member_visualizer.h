#pragma once

#include "engine/core/guid.h"
#include "game/backend/models/friend_models.h"
#include "game/social/visualizers/friend_main_visualizer.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/ui/popups/base_popup_visualizer.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
class SplashArtSimpleLoader;
struct CharacterStatInfo;

/// One borrowing of the player's pact member, as the reward popup lists it.
struct PactMemberRecordModel {
    std::string Code;
    std::string Name;
    int Xp = 0;
    std::string AvatarId;
    std::string PrefixTitleId;
    std::string SuffixTitleId;
    std::optional<DateTime> RentDate;
    bool IsClaimable = false;
    Shared<RentRecordCharacterModel> RentCharacterModel;
};

using CharacterStatInfoList = std::vector<Shared<CharacterStatInfo>>;

/// The pact member tab's view: the lent cadet's card and art, the sorted list to choose another from, and the
/// button to the rewards of the borrowings.
class FriendPactMemberVisualizer : public Object {
public:
    Event<> EventPactMemberSelectionButtonClicked;
    Event<CharacterSortTypeEnum> EventSortingDropdownValueChanged;
    Event<bool> EventSortButtonClicked;
    Event<std::string> EventPactMemberSelectionConfirmed;
    Event<std::string> EventPactMemberSelected;
    Event<> EventPactRewardButtonClicked;

    FriendPactMemberVisualizer();
    ~FriendPactMemberVisualizer() override;

    void Init(FriendMainVisualizer& friendMainVisualizer);
    void Dispose();
    Guid PreloadAtlas(const CharacterStatInfoList& characters, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    void SpawnPactMemberCharacterSplashArt(const std::string& characterId, Callback<> callback);
    void Populate(const CharacterStatInfoList& characters, const std::string& selectedCharacterId,
                  CharacterSortTypeEnum sortType, bool isSortByAscending);
    void PopulateCharacterSelectionPanel(const CharacterStatInfoList& characters,
                                         const std::string& selectedCharacterId, CharacterSortTypeEnum sortType,
                                         bool isSortByAscending);
    void PopulatePactCharacterInfo(const CharacterStatInfo& character);
    void PopulatePactRewardButton();
    void ShowPactMemberSelection();
    void HidePactMemberSelection();
    void ShowPactMemberPanel();
    void HidePactMemberPanel();
    void Depopulate();
    void DespawnSplashArt();

    /// In the order of the sort; a character that the sort does not know comes first.
    static CharacterStatInfoList GetSortedCharacters(const CharacterStatInfoList& characters,
                                                     CharacterSortTypeEnum sortType, bool isSortByAscending);
    const Ref<UIFriendPactMemberPanel>& Panel() const { return friendPactMemberPanel; }
    /// The character that the selection's confirm would lend; empty before the panel is filled.
    std::string ChosenCharacterId() const;
    bool IsSplashArtLoading() const;

private:
    std::vector<UISquadCharacterSlotModel> GetSlotModels(const CharacterStatInfoList& sorted,
                                                         const std::string& selectedCharacterId) const;
    static UIGenericSecondaryButtonModel GetPactRewardButtonModel();

    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    std::optional<FriendUIModelConverter> uiModelConverter;
    Owned<SplashArtSimpleLoader> splashArtLoader;
    Ref<UIFriendBGCanvas> friendBGCanvas;
    Ref<UIFriendPactMemberPanel> friendPactMemberPanel;
};

/// The popup of who borrowed the player's pact member, with the one claim button.
class FriendPactMemberRewardPopupVisualizer : public BasePopupVisualizer<UIFriendPactMemberRewardPopup> {
public:
    static constexpr std::string_view DATE_FORMAT = "dd/MM/yyyy";
    static constexpr int ITEM_TEXT_ICON_INDEX = 1;

    Event<> EventClaimButtonClicked;

    void Init() override;
    void Dispose() override;
    /// Nothing while a popup is loading or shown.
    void ShowPopup(const std::vector<PactMemberRecordModel>& records);
    /// Refills the popup that is shown.
    void Populate(const std::vector<PactMemberRecordModel>& records);

    std::optional<UIFriendPactMemberRewardPopupModel>
    ConvertToUIFriendPactMemberRewardPopupModel(const std::vector<PactMemberRecordModel>& records) const;

private:
    void SubscribePopupEvents(UIFriendPactMemberRewardPopup& popup) override;
    void UnsubscribePopupEvents(UIFriendPactMemberRewardPopup& popup) override;
    UIFriendPactRewardNodeModel
    ConvertToUIFriendPactRewardNodeModel(const PactMemberRecordModel& record,
                                         const std::optional<UIRewardItemModel>& reward) const;

    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    RoutineSlot hidePopupCoroutine;
};

} // namespace pellinor
