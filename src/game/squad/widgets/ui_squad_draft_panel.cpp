/*
 * Runs the squad draft page by passing squad data down to its widgets and relaying their events
 * up. Each pair group gathers the events of its two character icons, the page gathers those of
 * both groups, and listeners attach only to the page. Places are numbered 0 to 3 across the squad:
 * the first pair holds 0 and 1, the second 2 and 3. Both classes guard their subscriptions with a
 * flag, so setting up again does not attach them twice, and disposal clears the flag so that a
 * later setup attaches them again.
 */
#include "game/squad/widgets/ui_squad_draft_panel.h"

#include "game/foundation/logging.h"
#include "game/squad/widgets/ui_squad_character_card.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/squad/widgets/ui_squad_widgets.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {
void UISquadPairGroup::Describe(Fields& fields) {
    fields("characterIcons", characterIcons);
    fields("noBondEffect", noBondEffect);
    fields("friendBondEffect", friendBondEffect);
    fields("rivalBondEffect", rivalBondEffect);
}

// Numbers the icons by their place in the whole squad, not within the pair. With a start index of
// 2 the icons become 2 and 3, the same numbers that SetupSquad uses to pick the large card.
void UISquadPairGroup::Initialize(int startIndex) {
    for (int i = 0; i < Count(characterIcons); ++i)
        characterIcons[i]->Initialize(startIndex + i);
    SubscribeEvent();
}

// The flag makes a second call do nothing, so a repeated Initialize renumbers the icons without
// attaching their handlers twice.
void UISquadPairGroup::SubscribeEvent() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons) {
        icon->EventBeginDragCharacterCard.Relay(this, EventBeginDragCharacterCard);
        icon->EventEndDragCharacterCard.Relay(this, EventEndDragCharacterCard);
        // This one goes through a method instead of a relay, with the same result: the method
        // raises the group's event with the index unchanged.
        icon->EventDeployCardButtonClicked.Add(this, &UISquadPairGroup::OnDeloyCardButtonClicked);
        icon->EventSwapCharacterCard.Relay(this, EventSwapCharacterCard);
        icon->EventCharacterAddByDrag.Relay(this, EventCharacterAddByDrag);
    }
}

void UISquadPairGroup::UnsubsbribeEvent() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons) {
        // Teardown accepts an icon whose reference is empty, while subscribing expects every entry
        // to be set.
        if (!icon)
            continue;
        // The events have different argument types, so the loop handles them through their common
        // base, which is all that removing a listener needs. An event added to SubscribeEvent has
        // to be added to this list too.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &icon->EventBeginDragCharacterCard, &icon->EventEndDragCharacterCard,
                 &icon->EventDeployCardButtonClicked, &icon->EventSwapCharacterCard, &icon->EventCharacterAddByDrag})
            event->Remove(this);
    }
}

// Detaches before the icons are disposed, so nothing an icon raises while closing down is passed
// on by the group.
void UISquadPairGroup::Dispose() {
    UnsubsbribeEvent();
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons)
        if (icon)
            icon->Dispose();
}

void UISquadPairGroup::SetData(const UISquadPairModel* model) {
    // Turns an empty place into a null pointer. For a filled place the pointer leads into the
    // caller's model, not to a copy, so the model has to live at least as long as this call.
    const auto card = [](const std::optional<UISquadCharacterCardModel>& data) { return data ? &*data : nullptr; };
    // The size checks let a group with fewer than two icons be filled without reading past the
    // list. Icons beyond the second would get no data.
    if (!characterIcons.empty())
        characterIcons[0]->SetData(model ? card(model->FirstCharacter) : nullptr);
    if (characterIcons.size() > 1)
        characterIcons[1]->SetData(model ? card(model->SecondCharacter) : nullptr);
    // Without a model the pair counts as having no bond, so the no-bond effect is shown instead of
    // the effect left by the previous squad. With Friend, the three calls below switch off, on and
    // off.
    const SquadPairTypeEnum type = model ? model->BondType : SquadPairTypeEnum::None;
    noBondEffect->SetActive(type == SquadPairTypeEnum::None);
    friendBondEffect->SetActive(type == SquadPairTypeEnum::Friend);
    rivalBondEffect->SetActive(type == SquadPairTypeEnum::Rival);
}

void UISquadPairGroup::ToggleCharacterNumber(int characterIndex) {
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons)
        icon->ToggleCharacterNumber(characterIndex);
}

void UISquadPairGroup::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons)
        icon->SetCharacterCardShowAuraOnPointerEnter(isShow);
}

void UISquadPairGroup::SetDragLayer(const Ref<Transform>& layer) {
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons)
        icon->SetDragLayer(layer);
}

// Applies to both places of the pair at once; dragging cannot be set for a single icon here.
void UISquadPairGroup::EnableDragEvent(bool canDrag) {
    for (const Ref<UISquadCharacterIcon>& icon : characterIcons)
        icon->EnableDragEvent(canDrag);
}

REGISTER_COMPONENT(UISquadPairGroup);

// Defaulted here rather than in the header, so the code that creates and destroys the widget
// references is generated where the widgets' headers are included.
UISquadDraftPanel::UISquadDraftPanel() = default;
UISquadDraftPanel::~UISquadDraftPanel() = default;

void UISquadDraftPanel::Describe(Fields& fields) {
    fields("firstPair", firstPair);
    fields("secondPair", secondPair);
    fields("firstPairBond", firstPairBond);
    fields("secondPairBond", secondPairBond);
    fields("characterCard", characterCard);
    fields("nextSquadButton", nextSquadButton);
    fields("previousSquadButton", previousSquadButton);
    fields("detailButton", detailButton);
    fields("sortTypeButton", sortTypeButton);
    fields("confirmButton", confirmButton);
    fields("dropdown", dropdown);
    fields("sortArrowUp", sortArrowUp);
    fields("sortArrowDown", sortArrowDown);
    fields("slotGroup", slotGroup);
    fields("bonusElement", bonusElement);
    fields("confirmPopup", confirmPopup);
    // The only field that may be absent, which is why Initialize tests it before handing it to the
    // pairs.
    fields.Optional("dragLayer", dragLayer);
}

void UISquadDraftPanel::Initialize() {
    // On a first call the dropdown's relay is not attached yet, so a change raised by clearing
    // would not reach the page's listeners.
    dropdown->ClearOptions();
    // The two arrow fields are named after squads, but on this page they raise the next and
    // previous character events.
    const std::pair<ButtonWithEvent*, Event<>*> buttons[] = {
        {nextSquadButton.Get(), &EventNextCharacterButtonClicked},
        {previousSquadButton.Get(), &EventPreviousCharacterButtonClicked},
        {sortTypeButton.Get(), &EventSortTypeButtonClicked},
        {detailButton.Get(), &EventDetailButtonClicked},
        {confirmButton.Get(), &EventConfirmButtonClicked}};
    for (const auto& [button, event] : buttons) {
        // These buttons are not covered by the subscription flag. Removing first keeps a repeated
        // Initialize from leaving two relays, which would report one press twice.
        button->ButtonClicked.Remove(this);
        button->ButtonClicked.Relay(this, *event);
    }
    dropdown->EventValueChanged.Remove(this);
    dropdown->EventValueChanged.Relay(this, EventDropdownValueChanged);
    Subscribe();
    // The large card only shows the chosen place; nothing listens to it.
    characterCard->Initialize(-1);
    firstPair->Initialize(0);
    // Starts at 2 because the first pair takes places 0 and 1. A changed start index would no
    // longer match the cases in SetupSquad.
    secondPair->Initialize(2);
    if (dragLayer) {
        firstPair->SetDragLayer(dragLayer);
        secondPair->SetDragLayer(dragLayer);
    }
    slotGroup->Initialize();
    bonusElement->Initialize();
    confirmPopup->Initialize();
}

void UISquadDraftPanel::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    slotGroup->EventCharacterSlotButtonClicked.Relay(this, EventCharacterSlotButtonClicked);
    // Walks over the addresses of the two references, which avoids copying them. Both pairs feed
    // the same page events, so a listener tells the pairs apart only by the place numbers that an
    // event carries.
    for (const Ref<UISquadPairGroup>* pair : {&firstPair, &secondPair}) {
        UISquadPairGroup& group = **pair;
        group.EventBeginDragCharacterCard.Relay(this, EventBeginDragCharacter);
        group.EventEndDragCharacterCard.Relay(this, EventEndDragCharacter);
        group.EventDeployCardButtonClicked.Relay(this, EventDeployCardButtonClicked);
        group.EventSwapCharacterCard.Relay(this, EventSwapCharacterCard);
        group.EventCharacterAddByDrag.Relay(this, EventCharacterAddByDrag);
    }
    bonusElement->EventBonusElementButtonClicked.Relay(this, EventBonusElementButtonClicked);
    confirmPopup->EventConfirmChangeButtonClicked.Relay(this, EventConfirmChangeButtonClicked);
    confirmPopup->EventDiscardChangeButtonClicked.Relay(this, EventDiscardChangeButtonClicked);
}

// Tolerates missing widgets, since it also runs during teardown. Clearing the flag lets a later
// Initialize attach everything again.
void UISquadDraftPanel::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    if (slotGroup)
        slotGroup->EventCharacterSlotButtonClicked.Remove(this);
    for (const Ref<UISquadPairGroup>* pair : {&firstPair, &secondPair})
        if (const Ref<UISquadPairGroup>& group = *pair)
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &group->EventBeginDragCharacterCard, &group->EventEndDragCharacterCard,
                     &group->EventDeployCardButtonClicked, &group->EventSwapCharacterCard,
                     &group->EventCharacterAddByDrag})
                event->Remove(this);
    if (bonusElement)
        bonusElement->EventBonusElementButtonClicked.Remove(this);
    if (confirmPopup) {
        confirmPopup->EventConfirmChangeButtonClicked.Remove(this);
        confirmPopup->EventDiscardChangeButtonClicked.Remove(this);
    }
}

// Detaches the page from its widgets before it disposes them. The buttons and the dropdown are
// handled here because Initialize attached them outside Subscribe. Each widget is tested first, so
// a partly filled page can be disposed as well.
void UISquadDraftPanel::Dispose() {
    Unsubscribe();
    for (const Ref<ButtonWithEvent>* button :
         {&nextSquadButton, &previousSquadButton, &sortTypeButton, &detailButton, &confirmButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (dropdown)
        dropdown->EventValueChanged.Remove(this);
    if (characterCard)
        characterCard->Dispose();
    if (firstPair)
        firstPair->Dispose();
    if (secondPair)
        secondPair->Dispose();
    if (slotGroup)
        slotGroup->Dispose();
    if (bonusElement)
        bonusElement->Dispose();
    if (confirmPopup)
        confirmPopup->Dispose();
}

// Refreshes both pairs, both bonds and the large card from one model. A null model empties them
// all. The index counts across the squad, so 2 puts the second pair's first character on the large
// card.
void UISquadDraftPanel::SetupSquad(const UISquadModel* model, int selectedCharacterIndex) {
    firstPair->SetData(model ? &model->FirstPairModel : nullptr);
    secondPair->SetData(model ? &model->SecondPairModel : nullptr);
    firstPairBond->SetData(model ? &model->FirstPairModel : nullptr);
    secondPairBond->SetData(model ? &model->SecondPairModel : nullptr);
    if (!model) {
        characterCard->SetData(nullptr);
        return;
    }
    // Two levels of emptiness are kept apart: the pointer says which place was chosen, and the
    // optional behind it says whether anyone stands there.
    const std::optional<UISquadCharacterCardModel>* card = nullptr;
    switch (selectedCharacterIndex) {
    case 0: card = &model->FirstPairModel.FirstCharacter; break;
    case 1: card = &model->FirstPairModel.SecondCharacter; break;
    case 2: card = &model->SecondPairModel.FirstCharacter; break;
    case 3: card = &model->SecondPairModel.SecondCharacter; break;
    // An index outside 0 to 3 is logged and leaves the large card with its earlier content,
    // although the pairs and bonds above already show the new model.
    default:
        Logger()
            .On(LogChannel::StagingAndDevelopment)
            .Error("{0}:{1} - There is no handle case for this index : {2}", "UISquadDraftPanel", "SetupSquad",
                   selectedCharacterIndex);
        return;
    }
    // The pointer is set here because the default case has returned. A chosen but empty place
    // clears the large card.
    characterCard->SetData(*card ? &**card : nullptr);
}

// Both pairs get the squad-wide index without any offset, so a 3 arrives as 3 at all four icons.
void UISquadDraftPanel::ToggleCharacterNumber(int characterIndex) {
    firstPair->ToggleCharacterNumber(characterIndex);
    secondPair->ToggleCharacterNumber(characterIndex);
}

void UISquadDraftPanel::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    firstPair->SetCharacterCardShowAuraOnPointerEnter(isShow);
    secondPair->SetCharacterCardShowAuraOnPointerEnter(isShow);
}

void UISquadDraftPanel::AddDropdownOptions(const std::vector<std::string>& keys) {
    // The strings go to the dropdown as they come; nothing is looked up here.
    dropdown->SetLocalizedOptions(keys);
}

void UISquadDraftPanel::SetBonusElement(int value) {
    bonusElement->SetBonusValue(value);
}

void UISquadDraftPanel::SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                                      std::string_view bonusText) {
    bonusElement->SetAndOpenTooltip(localizationKey, param, bonusText);
}

void UISquadDraftPanel::CloseBonusElementTooltip() {
    bonusElement->CloseTooltip();
}

void UISquadDraftPanel::ToggleConfirmPopup(bool isShow) {
    confirmPopup->TogglePopup(isShow);
}

void UISquadDraftPanel::SetCharacterSlotData(const std::vector<UISquadCharacterSlotModel>& models) {
    slotGroup->SetData(models);
}

// The two arrows take opposite values, so exactly one is shown: true shows the down arrow and
// hides the up arrow.
void UISquadDraftPanel::SetIsOrderDown(bool isOrderDown) {
    sortArrowDown->SetActive(isOrderDown);
    sortArrowUp->SetActive(!isOrderDown);
}

REGISTER_COMPONENT(UISquadDraftPanel);

} // namespace pellinor
