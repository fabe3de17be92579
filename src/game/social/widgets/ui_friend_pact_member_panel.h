#pragma once

#include "game/services/localization/progress_localization.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/popups/popup.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/reward_item.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

class GameDropdown;
class UIPlayerTitle;
class UISquadCharacterCardDisplay;
class UISquadCharacterSlot;
class UISquadCharacterSlotGroup;
class UIToggleableButton;

struct UIFriendPactMemberPanelModel {
    std::string SelectedCharacterId;
    std::string DescriptionString;
    /// Below 0 keeps the dropdown's value.
    int DefaultDropdownItemIndex = 0;
    bool IsSortByAscending = false;
    std::vector<std::string> LocalizedDropdownValues;
    /// The values' keys, which the dropdown follows through changes of language.
    std::vector<std::string> DropdownValueKeys;
    UISquadCharacterCardModel CharacterCardModel;
    std::vector<UISquadCharacterSlotModel> SquadCharacterSlotModels;
    UIGenericSecondaryButtonModel PactRewardButtonModel;
};

struct UIFriendPactRewardNodeModel {
    std::string Name;
    std::string ProfileIconAtlasName;
    std::string ProfileIconSpriteName;
    std::string Code;
    std::string LevelString;
    std::string UsageDateString;
    PlayerProfileLocalizationHelper::PlayerTitleModel Title;
    std::optional<UISquadCharacterSlotModel> PactMemberInfoModel;
    std::optional<UIRewardItemModel> RewardModel;
};

struct UIFriendPactMemberRewardPopupModel {
    std::string HeaderString;
    std::string DescriptionString;
    std::string EmptyRewardString;
    UIGenericSecondaryButtonModel ClaimButtonModel;
    std::optional<std::vector<UIFriendPactRewardNodeModel>> PactRewardNodeModels;
};

/// The pact member tab: the cadet that friends may borrow on its card, the way to choose another from a sortable
/// list of the player's cadets, and the button to the rewards of the borrowings.
class UIFriendPactMemberPanel : public Component {
public:
    Event<> EventPactMemberSelectionButtonClicked;
    Event<int> EventSortingDropdownValueChanged;
    /// The order asked for: the opposite of the one shown.
    Event<bool> EventSortButtonClicked;
    Event<std::string> EventPactMemberSelectionConfirmed;
    Event<std::string> EventPactMemberSelected;
    Event<> EventPactRewardButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIFriendPactMemberPanelModel* model);
    void PopulatePactRewardButton(const UIGenericSecondaryButtonModel& model);
    void PopulatePactCharacterInfo(const UISquadCharacterCardModel* model);
    void PopulateCharacterSlotGroup(const std::vector<UISquadCharacterSlotModel>& models);
    void SetSortAscending(bool isAscending);
    void ShowPactMemberSelection();
    void HidePactMemberSelection();
    void Depopulate();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const std::string& SelectedCharacterId() const { return selectedCharacterId; }

private:
    void OnSlotClicked(const std::string& characterId);
    void OnConfirmClicked();

    Ref<Text> descriptionText;
    Ref<SceneObject> changePactGroup;
    Ref<UISquadCharacterCardDisplay> pactCharacterInfo;
    Ref<UIGenericSecondaryButton> pactRewardButton;
    Ref<GameButton> pactMemberSelectionButton;
    Ref<GameButton> confirmButton;
    Ref<UISquadCharacterSlotGroup> pactCharacterSlotGroup;
    Ref<GameDropdown> dropdown;
    Ref<UIToggleableButton> sortButton;
    bool isSortByAscending = false;
    std::string selectedCharacterId;
};

/// One borrowing in the pact reward popup: who borrowed which cadet and when, and the reward it gives.
class UIFriendPactRewardNode : public Component {
public:
    UIFriendPactRewardNode();
    ~UIFriendPactRewardNode() override;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIFriendPactRewardNodeModel* model, bool isAlternative);
    void Depopulate();
    void Dispose();

private:
    Ref<Image> backgroundImage;
    Color normalColor = Color::WHITE;
    Color alternativeColor = Color::WHITE;
    Ref<Image> profileIcon;
    Ref<Text> levelText;
    Ref<Text> nameText;
    Ref<Text> uidText;
    Ref<UIPlayerTitle> playerTitle;
    Ref<Text> usageDateText;
    Ref<UISquadCharacterSlot> pactMemberInfo;
    Ref<UIRewardItem> reward;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The record of who borrowed the player's pact member, with one button that claims every reward still due.
class UIFriendPactMemberRewardPopup : public Popup {
public:
    Event<> EventClaimButtonClicked;
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIFriendPactMemberRewardPopupModel* model);
    void Depopulate();

private:
    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<UIGenericSecondaryButton> claimButton;
    Ref<SceneObject> claimableEffect;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    Ref<Text> emptyRewardText;
    Ref<UIFriendPactRewardNode> pactRewardNodeTemplate;
    Ref<Transform> rewardContainer;
    std::vector<Ref<UIFriendPactRewardNode>> pactRewardNodes;
};

} // namespace pellinor
