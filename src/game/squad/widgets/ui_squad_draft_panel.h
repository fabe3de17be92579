#pragma once

#include "game/squad/squad_ui_models.h"
#include "game/ui/pages/base_ui_page.h"

namespace pellinor {

class ButtonWithEvent;
class GameDropdown;
class UISquadBondLevel;
class UISquadBonusElement;
class UISquadCharacterCard;
class UISquadCharacterIcon;
class UISquadCharacterSlotGroup;
class UISquadConfirmPopup;

/// One pair of the squad on the draft page: the two numbered places and the pair's bond effect.
class UISquadPairGroup : public Component {
public:
    Event<> EventBeginDragCharacterCard;
    Event<> EventEndDragCharacterCard;
    Event<int> EventDeployCardButtonClicked;
    Event<int, int> EventSwapCharacterCard;
    Event<int, std::string> EventCharacterAddByDrag;

    void Describe(Fields& fields) override;
    /// The icons take the places `startIndex` and `startIndex` + 1.
    void Initialize(int startIndex);
    void Dispose();
    void SetData(const UISquadPairModel* model);
    void ToggleCharacterNumber(int characterIndex);
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    void EnableDragEvent(bool canDrag);
    /// Where a card of this pair is drawn while it is dragged, above both pairs.
    void SetDragLayer(const Ref<Transform>& layer);
    void SubscribeEvent();
    void UnsubsbribeEvent();

private:
    void OnDeloyCardButtonClicked(int index) { EventDeployCardButtonClicked(index); }

    std::vector<Ref<UISquadCharacterIcon>> characterIcons;
    Ref<SceneObject> noBondEffect;
    Ref<SceneObject> friendBondEffect;
    Ref<SceneObject> rivalBondEffect;
    bool isSubscribed = false;
};

/// The draft page of the squad screen: the two pairs with their bonds, a large card of the chosen place's character,
/// the squad's element bonus, the sortable character list and the question about unsaved changes. It holds no game
/// logic.
class UISquadDraftPanel : public BaseUIPage {
public:
    Event<> EventNextCharacterButtonClicked;
    Event<> EventPreviousCharacterButtonClicked;
    Event<int> EventDropdownValueChanged;
    Event<> EventSortTypeButtonClicked;
    Event<> EventBeginDragCharacter;
    Event<> EventEndDragCharacter;
    /// The list entry's id.
    Event<std::string> EventCharacterSlotButtonClicked;
    Event<int> EventDeployCardButtonClicked;
    Event<int, int> EventSwapCharacterCard;
    Event<int, std::string> EventCharacterAddByDrag;
    Event<> EventBonusElementButtonClicked;
    Event<> EventDetailButtonClicked;
    Event<> EventConfirmButtonClicked;
    Event<> EventConfirmChangeButtonClicked;
    Event<> EventDiscardChangeButtonClicked;

    UISquadDraftPanel();
    ~UISquadDraftPanel() override;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    void SetupSquad(const UISquadModel* model, int selectedCharacterIndex);
    void ToggleCharacterNumber(int characterIndex);
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    /// The options are shown as given.
    void AddDropdownOptions(const std::vector<std::string>& options);
    void SetBonusElement(int value);
    void SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                       std::string_view bonusText);
    void CloseBonusElementTooltip();
    void ToggleConfirmPopup(bool isShow);
    void SetCharacterSlotData(const std::vector<UISquadCharacterSlotModel>& models);
    void SetIsOrderDown(bool isOrderDown);

    const Ref<UISquadConfirmPopup>& ConfirmPopup() const { return confirmPopup; }
    const Ref<GameDropdown>& Dropdown() const { return dropdown; }

private:
    void Subscribe();
    void Unsubscribe();

    Ref<UISquadPairGroup> firstPair;
    Ref<UISquadPairGroup> secondPair;
    Ref<Transform> dragLayer;
    Ref<UISquadBondLevel> firstPairBond;
    Ref<UISquadBondLevel> secondPairBond;
    Ref<UISquadCharacterCard> characterCard;
    Ref<ButtonWithEvent> nextSquadButton;
    Ref<ButtonWithEvent> previousSquadButton;
    Ref<ButtonWithEvent> detailButton;
    Ref<ButtonWithEvent> sortTypeButton;
    Ref<ButtonWithEvent> confirmButton;
    Ref<GameDropdown> dropdown;
    Ref<SceneObject> sortArrowUp;
    Ref<SceneObject> sortArrowDown;
    Ref<UISquadCharacterSlotGroup> slotGroup;
    Ref<UISquadBonusElement> bonusElement;
    Ref<UISquadConfirmPopup> confirmPopup;
    bool isSubscribed = false;
};

} // namespace pellinor
