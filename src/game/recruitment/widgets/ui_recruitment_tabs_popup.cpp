/*
 * Fills and wires an information popup with three tabs, one shown at a time, holding drop chances,
 * written details and a paged draw history. Models go down: a tab passes its model to row lists,
 * and each row sets its own texts, images and colours. Clicks come up through events: a chance
 * node's click is relayed by its group and then by the chance tab, while page, close and toggle
 * events leave through the history tab and the popup. The popup raises an event when a toggle
 * changes but does not change tabs itself, so a listener has to call SwitchToTab. Init has to run
 * before clicks are heard, and Dispose clears the guard that lets Init run again.
 */
#include "game/recruitment/widgets/ui_recruitment_tabs_popup.h"

#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

REGISTER_COMPONENT(UIRecruitmentChanceNode);
REGISTER_COMPONENT(UIRecruitmentChanceGroup);
REGISTER_COMPONENT(UIRecruitmentTabsChance);
REGISTER_COMPONENT(UIRecruitmentDetailLine);
REGISTER_COMPONENT(UIRecruitmentTabsDetails);
REGISTER_COMPONENT(UIRecruitmentHistoryRow);
REGISTER_COMPONENT(UIRecruitmentTabsHistory);
REGISTER_COMPONENT(UIRecruitmentTabsPopup);

namespace {

// Sets the active state both ways, so an image hidden by one model comes back when the next one
// names a sprite. Both names are needed: an atlas with an empty sprite hides the image and
// requests no load.
void LoadOrHide(UISimpleAtlasSpriteLoader& loader, const Ref<Image>& image, const std::string& atlas,
                const std::string& sprite) {
    const bool isShown = !atlas.empty() && !sprite.empty();
    image->SetActive(isShown);
    if (isShown)
        loader.LoadSprite(image, atlas, sprite);
}

} // namespace

// ---- Chance

void UIRecruitmentChanceNode::Describe(Fields& fields) {
    fields("iconButton", iconButton);
    fields("backgroundImage", backgroundImage);
    fields("frameImage", frameImage);
    fields("iconImage", iconImage);
    fields("elementBackgroundImage", elementBackgroundImage);
    fields("elementImage", elementImage);
    fields("roleImage", roleImage);
    fields("nameText", nameText);
    fields("percentText", percentText);
}

void UIRecruitmentChanceNode::Init() {
    iconButton->ButtonClicked.Add(this, &UIRecruitmentChanceNode::OnClicked);
}

void UIRecruitmentChanceNode::Populate(const UIRecruitmentChanceNodeModel& model) {
    // Kept because a later click sends this id, not the model, to the listeners.
    characterId = model.CharacterID;
    LoadOrHide(spriteLoader, backgroundImage, model.CharacterBGAtlas, model.CharacterBGSprite);
    LoadOrHide(spriteLoader, frameImage, model.CharacterFrameAtlas, model.CharacterFrameSprite);
    LoadOrHide(spriteLoader, iconImage, model.CharacterIconAtlas, model.CharacterIconSprite);
    LoadOrHide(spriteLoader, elementBackgroundImage, model.CharacterElementBGAtlas, model.CharacterElementBGSprite);
    LoadOrHide(spriteLoader, elementImage, model.CharacterElementAtlas, model.CharacterElementSprite);
    LoadOrHide(spriteLoader, roleImage, model.CharacterRoleIconAtlas, model.CharacterRoleIconSprite);
    LocalizationHelper::SetLocalizedTextOrClear(nameText, model.NameKey);
    LocalizationHelper::SetLocalizedTextOrClear(percentText, model.PercentKey, {model.PercentParam});
    // A node without an id can't be pressed, so a tap doesn't raise the event with an empty id.
    iconButton->SetInteractable(!characterId.empty());
}

std::string UIRecruitmentChanceNode::PercentText() const {
    return percentText->GetText();
}

void UIRecruitmentChanceGroup::Describe(Fields& fields) {
    fields("starsGroup", starsGroup);
    fields("percentText", percentText);
    // A row list takes two names, one for the template its rows are made from and one for the
    // parent they stand under.
    nodes.Describe(fields, "nodeTemplate", "nodeParent");
}

void UIRecruitmentChanceGroup::Init() {
    starsGroup->Init();
    // The handler runs for a node as the list creates it, not at each Populate, so a reused node
    // does not gain a second click handler. The relay passes the node's id on through the group's
    // own event.
    nodes.OnCreated(Bind(this, [this](UIRecruitmentChanceNode& node) {
        node.Init();
        node.EventIconButtonClicked.Relay(this, EventIconButtonClicked);
    }));
}

void UIRecruitmentChanceGroup::Dispose() {
    // The nodes are disposed before their list, while it can still be walked, so that each one's
    // sprite loader is released.
    for (const Ref<UIRecruitmentChanceNode>& node : nodes)
        node->Dispose();
    nodes.Dispose();
    starsGroup->Dispose();
}

void UIRecruitmentChanceGroup::Populate(const UIRecruitmentChanceGroupModel& model) {
    // The tier is told by its own star sprite and glow; every tier starts at the same quality.
    starsGroup->SetRarity(model.StarsCount, model.RarityIconSpriteName, false, model.QualityVFXToShowAmount,
                          model.QualityVFXColor);
    LocalizationHelper::SetLocalizedText(percentText, model.PercentKey, model.PercentParams);
    nodes.Populate(model.Nodes);
}

std::string UIRecruitmentChanceGroup::PercentText() const {
    return percentText->GetText();
}

void UIRecruitmentTabsChance::Describe(Fields& fields) {
    // The string is the name given to fields and differs from the member's name here, so renaming
    // the member does not call for changing it.
    fields("chanceScroll", scrollRect);
    groups.Describe(fields, "groupTemplate", "groupParent");
}

void UIRecruitmentTabsChance::Init() {
    // The second link of the click's path: each new group wires its own nodes in Init, then its
    // event is passed on through the tab's.
    groups.OnCreated(Bind(this, [this](UIRecruitmentChanceGroup& group) {
        group.Init();
        group.EventIconButtonClicked.Relay(this, EventIconButtonClicked);
    }));
}

// A tab filled again, on a return to it or on another campaign's popup, opens at its top rather than where the
// last one was left.
void UIRecruitmentTabsChance::Populate(const UIRecruitmentTabsChanceModel& model) {
    groups.Populate(model.Groups);
    scrollRect->SetVerticalNormalizedPosition(1);
}

// ---- Details

void UIRecruitmentDetailLine::Describe(Fields& fields) {
    fields("text", text);
}

void UIRecruitmentDetailLine::Populate(const std::string& key) {
    LocalizationHelper::SetLocalizedTextOrClear(text, key);
}

void UIRecruitmentTabsDetails::Describe(Fields& fields) {
    fields("detailsScroll", scrollRect);
    fields("headerText", headerText);
    lines.Describe(fields, "lineTemplate", "lineParent");
}

void UIRecruitmentTabsDetails::Populate(const UIRecruitmentTabsDetailsModel& model) {
    // The header's object is switched off for an empty key, and on again when a later model has
    // one.
    headerText->SetActive(!model.HeaderTextKey.empty());
    LocalizationHelper::SetLocalizedTextOrClear(headerText, model.HeaderTextKey);
    lines.Populate(model.DetailTextKeyList);
    // The normalized position runs from 0 at the bottom to 1 at the top. It is set after the lines
    // are filled, so it applies to the new content.
    scrollRect->SetVerticalNormalizedPosition(1);
}

// ---- History

void UIRecruitmentHistoryRow::Describe(Fields& fields) {
    fields("nameText", nameText);
    fields("typeText", typeText);
    fields("timeText", timeText);
    fields("backgroundImage", backgroundImage);
}

void UIRecruitmentHistoryRow::Populate(const UIRecruitmentHistoryRowModel& model) {
    // A draw whose cadet or campaign has gone from the game data keeps its row, with that text empty.
    LocalizationHelper::SetLocalizedTextOrClear(nameText, model.NameKey);
    LocalizationHelper::SetLocalizedTextOrClear(typeText, model.TypeKey);
    LocalizationHelper::SetLocalizedTextOrClear(timeText, model.TimeKey, model.TimeParams);
    // The colours are read once, before the first SetColor below, and kept. Read at each Populate,
    // they would be the previous draw's tint on a reused row.
    if (!defaultNameColor)
        defaultNameColor = nameText->GetColor();
    if (!defaultBackgroundColor)
        defaultBackgroundColor = backgroundImage->GetColor();
    // Two cases end in the default colour: a model without a rarity, and a rarity that gives no
    // history colour. Name and background are decided apart, so a rarity with only a name colour
    // still gets the default background.
    const std::optional<Color> nameColor =
        model.CharacterRarity ? model.CharacterRarity->TryGetHistoryNameColor() : std::nullopt;
    const std::optional<Color> backgroundColor =
        model.CharacterRarity ? model.CharacterRarity->TryGetHistoryBGColor() : std::nullopt;
    // Both colours are written at every fill, defaults included. A row tinted for one draw and
    // reused for a draw without a rarity thus returns to its first colours.
    nameText->SetColor(nameColor.value_or(*defaultNameColor));
    backgroundImage->SetColor(backgroundColor.value_or(*defaultBackgroundColor));
}

std::string UIRecruitmentHistoryRow::NameText() const {
    return nameText->GetText();
}

void UIRecruitmentTabsHistory::Describe(Fields& fields) {
    rows.Describe(fields, "rowTemplate", "rowParent");
    fields("pageText", pageText);
    fields("tableContent", tableContent);
    fields("noRecordGroup", noRecordGroup);
    fields("previousPageButton", previousPageButton);
    fields("nextPageButton", nextPageButton);
}

void UIRecruitmentTabsHistory::Init() {
    previousPageButton->ButtonClicked.Add(this, &UIRecruitmentTabsHistory::OnPreviousClicked);
    nextPageButton->ButtonClicked.Add(this, &UIRecruitmentTabsHistory::OnNextClicked);
}

void UIRecruitmentTabsHistory::Dispose() {
    if (previousPageButton)
        previousPageButton->ButtonClicked.Remove(this);
    if (nextPageButton)
        nextPageButton->ButtonClicked.Remove(this);
    rows.Dispose();
}

// The table and the no-record group are opposites, decided by the rows alone. With the default
// model that Populate() passes, there are no rows, so the table, the page text and both page
// buttons are hidden and the no-record group is shown.
void UIRecruitmentTabsHistory::SetHistoryRecordDisplay(const UIRecruitmentTabsHistoryModel& model) {
    const bool hasRows = !model.HistoryRows.empty();
    rows.Populate(model.HistoryRows);
    tableContent->SetActive(hasRows);
    noRecordGroup->SetActive(!hasRows);
    pageText->SetActive(!model.CurrentPageKey.empty());
    LocalizationHelper::SetLocalizedTextOrClear(pageText, model.CurrentPageKey, model.CurrentPageParams);
    previousPageButton->SetActive(model.IsPreviousPageButtonActive);
    nextPageButton->SetActive(model.IsNextPageButtonActive);
    // Each new page makes both buttons interactable again, so a caller that wants one disabled has
    // to do it after this call.
    SetPreviousButtonInteractable(true);
    SetNextButtonInteractable(true);
}

std::string UIRecruitmentTabsHistory::PageText() const {
    // A hidden page text reads as empty, whatever string it still holds.
    return pageText->IsActiveSelf() ? pageText->GetText() : std::string();
}

// ---- Popup

void UIRecruitmentTabsPopup::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    fields("chanceToggle", chanceToggle);
    fields("detailToggle", detailToggle);
    fields("historyToggle", historyToggle);
    fields("tabsChance", tabsChance);
    fields("tabsDetails", tabsDetails);
    fields("tabsHistory", tabsHistory);
}

void UIRecruitmentTabsPopup::Init() {
    // std::exchange returns the old flag while setting it: the first call gets false and goes on,
    // a second gets true and returns before adding the handlers twice.
    if (std::exchange(isInitialized, true))
        return;
    closeButton->ButtonClicked.Add(this, &UIRecruitmentTabsPopup::OnCloseClicked);
    backgroundButton->ButtonClicked.Add(this, &UIRecruitmentTabsPopup::OnCloseClicked);
    // The colours are set before the relays below, which colour the labels at once. Until then
    // both members are white and a selected tab would look like the others.
    tabOnColor = TextStyleUtilities::GetColor(ColorStyleEnum::ColorRecruitmentTabsSelected);
    tabOffColor = Color::WHITE;
    // The inner handler outlives this function, so it captures the tab by value and finds its
    // toggle again through ToggleOf, rather than holding the reference passed in here.
    const auto relay = [this](const Ref<GameToggle>& toggle, TabNameEnum tab) {
        toggle->EventToggleValueChanged.Add(this, [this, tab](bool isOn) {
            // Runs for a toggle going off as well as on, so listeners have to check the bool
            // before treating the tab as chosen.
            ColorTabLabel(ToggleOf(tab), isOn);
            EventTabToggled(isOn, tab);
        });
        // No change event has come yet, so the label is coloured from the toggle's present state.
        ColorTabLabel(toggle, toggle->IsOn());
    };
    relay(chanceToggle, TabNameEnum::Chance);
    relay(detailToggle, TabNameEnum::Detail);
    relay(historyToggle, TabNameEnum::History);
    tabsChance->Init();
    tabsHistory->Init();
}

void UIRecruitmentTabsPopup::Dispose() {
    for (const Ref<GameToggle>& toggle : {chanceToggle, detailToggle, historyToggle})
        if (toggle)
            toggle->EventToggleValueChanged.Remove(this);
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    if (backgroundButton)
        backgroundButton->ButtonClicked.Remove(this);
    if (tabsChance) {
        // The chance tab's own Dispose only disposes its list, so the groups are disposed here
        // first, which releases their nodes and stars.
        for (const Ref<UIRecruitmentChanceGroup>& group : tabsChance->Groups())
            group->Dispose();
        tabsChance->Dispose();
    }
    if (tabsDetails)
        tabsDetails->Dispose();
    if (tabsHistory)
        tabsHistory->Dispose();
    isInitialized = false;
}

void UIRecruitmentTabsPopup::SwitchToTab(TabNameEnum tab) {
    // An unknown value is refused before anything changes, so the current tab and its content stay
    // as they were.
    if (tab != TabNameEnum::Chance && tab != TabNameEnum::Detail && tab != TabNameEnum::History) {
        DebugLogHelper::LogError(fmt::format("Not supported tab: {}", static_cast<int>(tab)),
                                 LogChannel::StagingAndDevelopment);
        return;
    }
    currentTab = tab;
    // Setting the toggles without notifying keeps EventTabToggled from being raised, so a listener
    // may call this method from that event without starting a loop.
    chanceToggle->SetIsOnWithoutNotify(tab == TabNameEnum::Chance);
    detailToggle->SetIsOnWithoutNotify(tab == TabNameEnum::Detail);
    historyToggle->SetIsOnWithoutNotify(tab == TabNameEnum::History);
    tabsChance->SetActive(tab == TabNameEnum::Chance);
    tabsDetails->SetActive(tab == TabNameEnum::Detail);
    tabsHistory->SetActive(tab == TabNameEnum::History);
    // The silent change above skips the handler that colours labels, so all three are coloured
    // here. For Detail, its label gets the selected colour and Chance and History get white.
    for (const TabNameEnum each : {TabNameEnum::Chance, TabNameEnum::Detail, TabNameEnum::History})
        ColorTabLabel(ToggleOf(each), each == tab);
}

const Ref<GameToggle>& UIRecruitmentTabsPopup::ToggleOf(TabNameEnum tab) const {
    switch (tab) {
    case TabNameEnum::Detail: return detailToggle;
    case TabNameEnum::History: return historyToggle;
    // Chance shares the default branch, so a reference to a member is returned for every value.
    default: return chanceToggle;
    }
}

void UIRecruitmentTabsPopup::ColorTabLabel(const Ref<GameToggle>& toggle, bool isOn) const {
    const Ref<Text> label = toggle ? toggle->GetComponentInChildren<Text>(true) : nullptr;
    if (!label)
        return;
    // The label keeps its own colour, white included, over the tab's ink.
    label->SetUsesInk(false);
    label->SetColor(isOn ? tabOnColor : tabOffColor);
}

void UIRecruitmentTabsPopup::SetActiveDetailToggle(bool isActive) {
    // Only the toggle is hidden or shown. The current tab and its content stay, so a caller hiding
    // the toggle of the open tab also has to switch to another.
    detailToggle->SetActive(isActive);
}

void UIRecruitmentTabsPopup::SetActiveHistoryToggle(bool isActive) {
    historyToggle->SetActive(isActive);
}

// Both buttons raise the same close event, so they are enabled and disabled together; otherwise a
// tap on the background could still close the popup.
void UIRecruitmentTabsPopup::SetCloseButtonInteractable(bool isInteractable) {
    closeButton->SetInteractable(isInteractable);
    backgroundButton->SetInteractable(isInteractable);
}

} // namespace pellinor
