/*
 * Puts squad data onto the widgets of a squad page and sends their clicks and drags back up as the
 * panel's own events. Data flows down through the setters, mainly SetupSquad, and a tap or drop
 * changes nothing here by itself: a listener has to react and call the setters again. Initialize
 * comes first, since it numbers the widgets, relays their events and fills the list of objects
 * that HideUI and ShowUI work on. Dispose takes the relays off again and disposes many of the
 * child widgets. Normal, blitz, story and arena looks share the one panel and differ only in which
 * groups are switched on.
 */
#include "game/squad/widgets/ui_squad_display_panel.h"

#include "engine/ui/text.h"
#include "game/modes/arena/widgets/ui_arena_main_panel.h"
#include "game/squad/widgets/ui_squad_character_card.h"
#include "game/squad/widgets/ui_squad_widgets.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace pellinor {

// Null entries are dropped, so a caller may list optional objects without checking them. Each flag
// starts as false, which means that RestoreActiveStatus before the first SaveActiveStatus would
// switch every listed object off.
void UISquadDisplayPanel::SceneObjectActiveStatusHandler::Init(const std::vector<SceneObject*>& objects) {
    objectActiveStatuses.clear();
    for (SceneObject* object : objects)
        if (object)
            objectActiveStatuses.TryAdd(Ref<SceneObject>(object), false);
}

// Takes a snapshot of the current state and overwrites the one before. An object that is gone by
// now is recorded as inactive and skipped again on restore.
void UISquadDisplayPanel::SceneObjectActiveStatusHandler::SaveActiveStatus() {
    for (auto& [object, isActive] : objectActiveStatuses)
        isActive = object && object->IsActiveSelf();
}

// Objects that were already off when saved stay off. With the deploy button saved as on and the
// blitz group as off, only the deploy button comes back.
void UISquadDisplayPanel::SceneObjectActiveStatusHandler::RestoreActiveStatus() {
    for (const auto& [object, isActive] : objectActiveStatuses)
        if (object)
            object->SetActive(isActive);
}

// Leaves the saved flags alone, so the snapshot taken beforehand is still there for
// RestoreActiveStatus.
void UISquadDisplayPanel::SceneObjectActiveStatusHandler::SetActiveAllObjects(bool isActive) {
    for (const auto& [object, wasActive] : objectActiveStatuses)
        if (object)
            object->SetActive(isActive);
}

UISquadDisplayPanel::UISquadDisplayPanel() = default;
UISquadDisplayPanel::~UISquadDisplayPanel() = default;

// Initialize follows most of these references without a null check, so they have to be filled
// before it runs. The base class describes its own fields first.
void UISquadDisplayPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("defaultSquadGroup", defaultSquadGroup);
    fields("squadNumbers", squadNumbers);
    fields("blitzSquadGroup", blitzSquadGroup);
    fields("blitzSquadButtons", blitzSquadButtons);
    fields("firstPairBond", firstPairBond);
    fields("secondPairBond", secondPairBond);
    fields("characterCards", characterCards);
    fields("characterAreas", characterAreas);
    fields("nextSquadButton", nextSquadButton);
    fields("previousSquadButton", previousSquadButton);
    fields("formationButton", formationButton);
    fields("autoFormationButton", autoFormationButton);
    fields("bonusElement", bonusElement);
    fields("arenaBonusElement", arenaBonusElement);
    fields("stageRecommendation", stageRecommendation);
    fields("stageNameText", stageNameText);
    fields("stageNameComponent", stageNameComponent);
    fields("deployButton", deployButton);
    fields("stageGroupObject", stageGroupObject);
    fields("pactMemberButton", pactMemberButton);
    fields("hideUIButton", hideUIButton);
    fields("showUIButton", showUIButton);
    fields("arenaButtonLayout", arenaButtonLayout);
    fields("arenaModifierPanel", arenaModifierPanel);
    fields("arenaDeployButton", arenaDeployButton);
    fields("arenaMachinaButton", arenaMachinaButton);
    fields("arenaMachinaActiveIcons", arenaMachinaActiveIcons);
    fields("arenaMachinaInactiveIcons", arenaMachinaInactiveIcons);
    fields("arenaOpponentSquad", arenaOpponentSquad);
    fields("arenaOpponentCharacterGroups", arenaOpponentCharacterGroups);
}

// Expects the widget references and list entries it uses to be set. Dispose, in contrast, checks
// for null, so it can also run on a panel that is only partly filled.
void UISquadDisplayPanel::Initialize() {
    const std::pair<ButtonWithEvent*, Event<>*> buttons[] = {
        {nextSquadButton.Get(), &EventNextSquadButtonClicked},
        {previousSquadButton.Get(), &EventPreviousSquadButtonClicked},
        {formationButton.Get(), &EventFormationButtonClicked},
        {autoFormationButton.Get(), &EventAutoFormationButtonClicked},
        {deployButton.Get(), &EventDeployButtonClicked},
        {pactMemberButton.Get(), &EventPactMemberButtonClicked},
        {hideUIButton.Get(), &EventHideUIButtonClicked},
        {showUIButton.Get(), &EventShowUIButtonClicked}};
    // These eight buttons are outside the isSubscribed guard. Removing this panel's listener
    // before relaying keeps a repeated Initialize from raising the same event twice for one click.
    for (const auto& [button, event] : buttons) {
        button->ButtonClicked.Remove(this);
        button->ButtonClicked.Relay(this, *event);
    }
    Subscribe();
    // The position in the list becomes the widget's index. SetupSquadNumbers and ToggleSquadNumber
    // address the numbers by that same position, so the list order matters.
    for (int i = 0; i < Count(squadNumbers); ++i)
        squadNumbers[i]->Initialize(i);
    for (int i = 0; i < Count(blitzSquadButtons); ++i)
        blitzSquadButtons[i]->Init(i);
    // Everything that HideUI should clear from the screen, apart from the hide and show buttons,
    // which it switches by hand. A new widget that should vanish with the rest has to be added
    // here, unless it sits under an object already listed.
    std::vector<SceneObject*> objects = {defaultSquadGroup.Get(),
                                         blitzSquadGroup.Get(),
                                         firstPairBond->GetSceneObject(),
                                         secondPairBond->GetSceneObject(),
                                         bonusElement->GetSceneObject(),
                                         stageRecommendation->GetSceneObject(),
                                         stageNameComponent.Get(),
                                         nextSquadButton->GetSceneObject(),
                                         previousSquadButton->GetSceneObject(),
                                         formationButton->GetSceneObject(),
                                         autoFormationButton->GetSceneObject(),
                                         deployButton->GetSceneObject(),
                                         pactMemberButton->GetSceneObject(),
                                         stageGroupObject.Get(),
                                         arenaButtonLayout.Get(),
                                         arenaDeployButton->GetSceneObject(),
                                         arenaOpponentSquad.Get()};
    for (const Ref<UISquadCharacterArea>& area : characterAreas)
        objects.push_back(area->GetSceneObject());
    for (const Ref<UISquadCharacterCard>& card : characterCards)
        objects.push_back(card->GetSceneObject());
    uiActiveStatusHandler.Init(objects);
    bonusElement->Initialize();
    arenaBonusElement->Initialize();
    arenaModifierPanel->Init();
    for (const Ref<UIArenaPairCharacterGroup>& group : arenaOpponentCharacterGroups)
        group->Init();
    // Cards and places are numbered alike: 0 and 1 are the first pair, 2 and 3 the second,
    // matching the order in which SetupSquad fills them.
    for (int i = 0; i < Count(characterCards); ++i)
        characterCards[i]->Initialize(i);
    for (int i = 0; i < Count(characterAreas); ++i)
        characterAreas[i]->Initialize(i);
    // The page opens with its interface visible, so only the hide button is needed. HideUI and
    // ShowUI swap the two.
    showUIButton->GetSceneObject()->SetActive(false);
}

// The flag makes a second call do nothing, so relays are not doubled. Several widgets feed one
// event: a listener to EventSquadNumberSelected hears both the normal and the blitz row and needs
// no knowledge of which one is shown.
void UISquadDisplayPanel::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    for (const Ref<UISquadNumber>& number : squadNumbers)
        number->EventSquadSelected.Relay(this, EventSquadNumberSelected);
    for (const Ref<UIBlitzSquadButton>& button : blitzSquadButtons)
        button->EventSelectButtonClicked.Relay(this, EventSquadNumberSelected);
    bonusElement->EventBonusElementButtonClicked.Relay(this, EventBonusElementButtonClicked);
    arenaBonusElement->EventBonusElementButtonClicked.Relay(this, EventBonusElementButtonClicked);
    // Raises the same event as the normal deploy button, so both layouts start the deployment
    // through one listener.
    arenaDeployButton->EventButtonClicked.Relay(this, EventDeployButtonClicked);
    arenaMachinaButton->EventButtonClicked.Relay(this, EventArenaMachinaButtonClicked);
    for (const Ref<UISquadCharacterCard>& card : characterCards) {
        card->EventBeginDragCharacterCard.Relay(this, EventBeginDragCharacterCard);
        card->EventEndDragCharacterCard.Relay(this, EventEndDragCharacterCard);
        card->EventSwapCharacterCard.Relay(this, EventSwapCharacterCard);
        // A tap on a filled card is a tap on its place, as on the empty place under it.
        card->EventDeployCardButtonClicked.Relay(this, EventCharacterAreaButtonClicked);
    }
    for (const Ref<UISquadCharacterArea>& area : characterAreas)
        area->EventCharacterAreaButtonClicked.Relay(this, EventCharacterAreaButtonClicked);
}

// Entries are checked for null because widgets may be gone by the time the panel is torn down. The
// flag is cleared so that a later Initialize can relay the events anew.
void UISquadDisplayPanel::Unsubscribe() {
    if (!isSubscribed)
        return;
    isSubscribed = false;
    for (const Ref<UISquadNumber>& number : squadNumbers)
        if (number)
            number->EventSquadSelected.Remove(this);
    for (const Ref<UIBlitzSquadButton>& button : blitzSquadButtons)
        if (button)
            button->EventSelectButtonClicked.Remove(this);
    for (UISquadBonusElement* each : {bonusElement.Get(), arenaBonusElement.Get()})
        if (each)
            each->EventBonusElementButtonClicked.Remove(this);
    for (const Ref<UISquadCharacterCard>& card : characterCards)
        if (card) {
            card->EventBeginDragCharacterCard.Remove(this);
            card->EventEndDragCharacterCard.Remove(this);
            card->EventSwapCharacterCard.Remove(this);
            card->EventDeployCardButtonClicked.Remove(this);
        }
    for (const Ref<UISquadCharacterArea>& area : characterAreas)
        if (area)
            area->EventCharacterAreaButtonClicked.Remove(this);
}

// Events are cut off before the children are disposed, so nothing they raise while shutting down
// through those relays reaches the panel's listeners.
void UISquadDisplayPanel::Dispose() {
    Unsubscribe();
    for (const Ref<ButtonWithEvent>* button :
         {&nextSquadButton, &previousSquadButton, &formationButton, &autoFormationButton, &deployButton,
          &pactMemberButton, &hideUIButton, &showUIButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    for (const Ref<UISquadNumber>& number : squadNumbers)
        if (number)
            number->Dispose();
    for (const Ref<UIBlitzSquadButton>& button : blitzSquadButtons)
        if (button)
            button->Dispose();
    uiActiveStatusHandler.Dispose();
    for (UISquadBonusElement* each : {bonusElement.Get(), arenaBonusElement.Get()})
        if (each)
            each->Dispose();
    if (stageRecommendation)
        stageRecommendation->SetSpriteNull();
    if (stageNameText)
        LocalizationHelper::ClearLocalizedTextValues(stageNameText.Get());
    // Relayed in Subscribe but released here, as Unsubscribe does not cover the two arena buttons.
    if (arenaDeployButton)
        arenaDeployButton->EventButtonClicked.Remove(this);
    if (arenaMachinaButton)
        arenaMachinaButton->EventButtonClicked.Remove(this);
    // The content is taken out first, while the panel is still set up, and only then is the panel
    // itself disposed. The opponent groups below follow the same order.
    if (arenaModifierPanel) {
        arenaModifierPanel->Depopulate();
        arenaModifierPanel->Dispose();
    }
    for (const Ref<UIArenaPairCharacterGroup>& group : arenaOpponentCharacterGroups)
        if (group) {
            group->Depopulate();
            group->Dispose();
        }
    for (const Ref<UISquadCharacterCard>& card : characterCards)
        if (card)
            card->Dispose();
    for (const Ref<UISquadCharacterArea>& area : characterAreas)
        if (area)
            area->Dispose();
}

// With fewer than two squads there is nothing to choose, so the whole selection goes, arrows
// included. Otherwise the first `count` numbers are shown: a count of 3 switches on 0, 1 and 2 and
// turns the rest off. A count above the list size simply shows them all.
void UISquadDisplayPanel::SetupSquadNumbers(int count) {
    if (count < 2)
        return HideSquadSelection();
    defaultSquadGroup->SetActive(true);
    blitzSquadGroup->SetActive(false);
    for (int i = 0; i < Count(squadNumbers); ++i)
        squadNumbers[i]->SetActiveNumber(i < count);
}

// An index outside the list is ignored. Only the chosen number is told to toggle; the others get
// no call from here.
void UISquadDisplayPanel::ToggleSquadNumber(int squadIndex) {
    if (squadIndex >= 0 && squadIndex < Count(squadNumbers))
        squadNumbers[squadIndex]->Toggle(true);
}

// The normal and blitz rows exclude each other; SetupSquadNumbers with two or more squads switches
// back.
void UISquadDisplayPanel::SetupBlitzSquadButtons() {
    defaultSquadGroup->SetActive(false);
    blitzSquadGroup->SetActive(true);
}

// Every button is set on each call, so the earlier choice is cleared too. An index that matches
// none, such as -1, leaves all unselected.
void UISquadDisplayPanel::ToggleBlitzSquadButtons(int squadIndex) {
    for (int i = 0; i < Count(blitzSquadButtons); ++i)
        blitzSquadButtons[i]->SetIsSelected(i == squadIndex);
}

void UISquadDisplayPanel::HideSquadSelection() {
    defaultSquadGroup->SetActive(false);
    blitzSquadGroup->SetActive(false);
    nextSquadButton->GetSceneObject()->SetActive(false);
    previousSquadButton->GetSceneObject()->SetActive(false);
}

// Story stages show a fixed squad view: no squad choice, no formation buttons, no card dragging,
// and the stage name in place of the recommendation. Taps on cards and places are not blocked
// here; for places that is decided by `isInteractable` in SetupSquad.
void UISquadDisplayPanel::SetUIForStoryMode() {
    HideSquadSelection();
    formationButton->GetSceneObject()->SetActive(false);
    autoFormationButton->GetSceneObject()->SetActive(false);
    SetActiveStageRecommendation(false);
    SetActiveStageName(true);
    for (const Ref<UISquadCharacterCard>& card : characterCards)
        card->EnableDragEvent(false);
}

// Null as model empties the page: all four cards and both bonds get null and every place counts as
// empty. Cards receive pointers into the model, so it has to stay alive at least for the duration
// of the call.
void UISquadDisplayPanel::SetupSquad(const UISquadModel* model, bool isInteractable) {
    // Starts as four nulls, so a missing character needs no special case. A model with only the
    // first pair's second character gives null, card, null, null: place 1 is passed false for
    // empty, and places 0, 2 and 3 are passed true.
    const UISquadCharacterCardModel* cards[4] = {};
    if (model) {
        cards[0] = model->FirstPairModel.FirstCharacter ? &*model->FirstPairModel.FirstCharacter : nullptr;
        cards[1] = model->FirstPairModel.SecondCharacter ? &*model->FirstPairModel.SecondCharacter : nullptr;
        cards[2] = model->SecondPairModel.FirstCharacter ? &*model->SecondPairModel.FirstCharacter : nullptr;
        cards[3] = model->SecondPairModel.SecondCharacter ? &*model->SecondPairModel.SecondCharacter : nullptr;
    }
    // Bounded by the array of four as well as by the list, so a layout with fewer widgets works
    // and surplus ones are left untouched.
    for (int i = 0; i < Count(characterCards) && i < 4; ++i)
        characterCards[i]->SetData(cards[i]);
    // Both calls get the same flag for an empty place; only whether the place can be used differs.
    // It is derived from the same array as the cards, which keeps card and place in step.
    for (int i = 0; i < Count(characterAreas) && i < 4; ++i) {
        if (isInteractable)
            characterAreas[i]->EnableInteract(cards[i] == nullptr);
        else
            characterAreas[i]->DisableInteract(cards[i] == nullptr);
    }
    firstPairBond->SetData(model ? &model->FirstPairModel : nullptr);
    secondPairBond->SetData(model ? &model->SecondPairModel : nullptr);
}

// The empty icons get the opposite value: while cards may show their aura, the icons of the places
// are held back, and they return when it is switched off.
void UISquadDisplayPanel::SetCharacterCardShowAuraOnPointerEnter(bool isShow) {
    for (const Ref<UISquadCharacterCard>& card : characterCards)
        card->SetCharacterCardShowAuraOnPointerEnter(isShow);
    for (const Ref<UISquadCharacterArea>& area : characterAreas)
        area->TemporarySetActiveEmptyIcon(!isShow);
}

void UISquadDisplayPanel::SetBonusElement(int value) {
    bonusElement->SetBonusValue(value);
}

void UISquadDisplayPanel::SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                                        std::string_view bonusStatText) {
    bonusElement->SetAndOpenTooltip(localizationKey, param, bonusStatText);
}

void UISquadDisplayPanel::CloseBonusElementTooltip() {
    bonusElement->CloseTooltip();
}

void UISquadDisplayPanel::SetArenaBonusElement(int value) {
    arenaBonusElement->SetBonusValue(value);
}

void UISquadDisplayPanel::SetAndOpenArenaBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                                             std::string_view bonusStatText) {
    arenaBonusElement->SetAndOpenTooltip(localizationKey, param, bonusStatText);
}

void UISquadDisplayPanel::CloseArenaBonusElementTooltip() {
    arenaBonusElement->CloseTooltip();
}

void UISquadDisplayPanel::SetStageName(std::string_view key, const std::vector<std::string>& parameters) {
    LocalizationHelper::SetLocalizedText(stageNameText.Get(), key, parameters);
}

void UISquadDisplayPanel::SetStageRecommendation(int level, const std::vector<Shared<Sprite>>& sprites) {
    stageRecommendation->SetData(level, sprites);
}

void UISquadDisplayPanel::SetActiveStageRecommendation(bool isActive) {
    stageRecommendation->GetSceneObject()->SetActive(isActive);
}

void UISquadDisplayPanel::SetActiveStageName(bool isActive) {
    stageNameComponent->SetActive(isActive);
}

void UISquadDisplayPanel::SetActiveStageGroupObject(bool isActive) {
    stageGroupObject->SetActive(isActive);
}

void UISquadDisplayPanel::SetActiveDeployButton(bool isActive) {
    deployButton->GetSceneObject()->SetActive(isActive);
}

void UISquadDisplayPanel::SetActivePactMember(bool isActive) {
    pactMemberButton->GetSceneObject()->SetActive(isActive);
}

// The arena shows the element bonus in its own layout instead of the selection row.
void UISquadDisplayPanel::SetActiveArenaButtonLayout(bool isActive) {
    arenaButtonLayout->SetActive(isActive);
    // Passing false turns the normal element back on, so a caller that wants neither shown has to
    // hide it after this call.
    bonusElement->GetSceneObject()->SetActive(!isActive);
}

// Sets both deploy buttons whichever layout is visible, so switching layouts later cannot show an
// outdated state. Whether each is visible is set separately.
void UISquadDisplayPanel::SetDeployButtonStatus(bool canDeploy) {
    deployButton->SetInteractable(canDeploy);
    arenaDeployButton->SetInteractable(canDeploy);
}

// Emptied before filling, so that modifiers of the previous stage do not remain beside the new
// ones.
void UISquadDisplayPanel::SetArenaModifiers(const UIArenaStageBonusModel& model) {
    arenaModifierPanel->Depopulate();
    arenaModifierPanel->Populate(model);
}

// The two icon sets are always opposites, and they follow the auto state alone: a button that
// cannot be pressed still shows whether auto is on.
void UISquadDisplayPanel::SetArenaMachinaButtonStatus(bool isInteractable, bool isAutoMachinaActive) {
    arenaMachinaButton->SetInteractable(isInteractable);
    for (const Ref<SceneObject>& icon : arenaMachinaActiveIcons)
        icon->SetActive(isAutoMachinaActive);
    for (const Ref<SceneObject>& icon : arenaMachinaInactiveIcons)
        icon->SetActive(!isAutoMachinaActive);
}

void UISquadDisplayPanel::SetActiveArenaDeployButton(bool isActive) {
    arenaDeployButton->SetActive(isActive);
}

void UISquadDisplayPanel::SetActiveArenaOpponentSquad(bool isActive) {
    arenaOpponentSquad->SetActive(isActive);
}

// Stops at the shorter of the two lists. With three groups and two models, groups 0 and 1 are
// filled and group 2 is left as it was.
void UISquadDisplayPanel::SetupArenaOpponentSquad(const std::vector<UIArenaPairCharacterGroupModel>& models) {
    for (size_t i = 0; i < arenaOpponentCharacterGroups.size() && i < models.size(); ++i)
        arenaOpponentCharacterGroups[i]->Populate(models[i]);
}

// The state must be saved before everything is switched off. Calls to HideUI and ShowUI have to
// alternate: a second HideUI in a row would save the hidden state, and ShowUI would then bring
// nothing back.
void UISquadDisplayPanel::HideUI() {
    uiActiveStatusHandler.SaveActiveStatus();
    uiActiveStatusHandler.SetActiveAllObjects(false);
    hideUIButton->GetSceneObject()->SetActive(false);
    showUIButton->GetSceneObject()->SetActive(true);
}

// Restores the snapshot from HideUI, so visibility set on a listed object while the interface was
// hidden is overwritten. For example, a deploy button switched off in between comes back if it was
// on when saved.
void UISquadDisplayPanel::ShowUI() {
    uiActiveStatusHandler.RestoreActiveStatus();
    hideUIButton->GetSceneObject()->SetActive(true);
    showUIButton->GetSceneObject()->SetActive(false);
}

REGISTER_COMPONENT(UISquadDisplayPanel);

} // namespace pellinor
