/*
 * Fills an enemy-info popup from models and clears it again. Data goes downwards: the stage popup
 * passes a panel model to its panel, the panel fills one group for each group model, and a group
 * rents one card from its template for each enemy. Tooltip clicks go upwards, from card to group,
 * carrying the transform of the clicked button. In each type, Init comes before use, Depopulate
 * empties what is shown, and Dispose takes off listeners or lets go of loaders and lists. Groups
 * are kept and reused by index, while cards go back to their pool whenever their group is cleared
 * or refilled.
 */
#include "game/operation/widgets/ui_operation_character_info_card.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

void UIGenericRecommendElements::Describe(Fields& fields) {
    fields("icon", icon);
}

// Makes the loader only when there is none, so the call can be repeated. The card calls it ahead
// of time from its own Init, and SetData calls it again, so an icon also works without that first
// call or after Dispose.
void UIGenericRecommendElements::Initialize() {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIGenericRecommendElements::SetData(const UIRecommendElementsWithIconModel& model) {
    Initialize();
    spriteLoader->LoadSprite(icon.Get(), model.IconAtlasName, model.IconSpriteName, 1, 1, {}, true);
}

void UIGenericRecommendElements::Dispose() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

REGISTER_COMPONENT(UIGenericRecommendElements);

void UIOperationCharacterInfoCard::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("characterImage", characterImage);
    fields("characterRarityFrame", characterRarityFrame);
    fields("characterName", characterName);
    fields("weaknessElementIcons", weaknessElementIcons);
    fields("weaknessElementEmptyObject", weaknessElementEmptyObject);
    fields("weaknessTooltipButton", weaknessTooltipButton);
    fields("resistanceElementIcons", resistanceElementIcons);
    fields("resistanceElementEmptyObject", resistanceElementEmptyObject);
    fields("resistanceTooltipButton", resistanceTooltipButton);
    fields.Optional("characterTagObject", characterTagObject);
    fields.Optional("characterTagImage", characterTagImage);
    fields("characterTagName", characterTagName);
}

// Runs each time a group rents the card, not once in the card's life. It makes a fresh loader and
// adds the click listeners, so it has to be paired with Dispose, which undoes both before the card
// goes back to the pool.
void UIOperationCharacterInfoCard::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    for (auto* row : {&weaknessElementIcons, &resistanceElementIcons})
        for (const Ref<UIGenericRecommendElements>& slot : *row)
            if (slot)
                slot->Initialize();
    weaknessTooltipButton->ButtonClicked.Add(this, &UIOperationCharacterInfoCard::OnWeaknessTooltipClicked);
    resistanceTooltipButton->ButtonClicked.Add(this, &UIOperationCharacterInfoCard::OnResistanceTooltipClicked);
}

// Needs Init first: without the loader, SetImage passes over its images silently. A null model
// leaves the card showing what it showed before.
void UIOperationCharacterInfoCard::Populate(const UIOperationCharacterInfoCardModel* model) {
    if (!model)
        return;
    SetImage(characterImage.Get(), model->CharacterImageAtlasName, model->CharacterImageSpriteName);
    SetImage(characterRarityFrame.Get(), model->CharacterRarityFrameAtlasName, model->CharacterRarityFrameSpriteName);
    if (characterName)
        characterName->SetText(model->LocalizedCharacterName);
    SetElementIcons(weaknessElementIcons, weaknessElementEmptyObject.Get(), &model->WeaknessElementIconModels);
    SetElementIcons(resistanceElementIcons, resistanceElementEmptyObject.Get(), &model->ResistanceElementIconModels);
    SetCharacterTag(model->CharacterTagModel);
}

void UIOperationCharacterInfoCard::SetImage(Image* image, const std::string& atlasName, const std::string& spriteName) {
    if (!image)
        return;
    // Both names are needed to find a sprite. If either is empty, the error is logged and the
    // image is left as it was, neither unloaded nor hidden.
    if (atlasName.empty() || spriteName.empty()) {
        LogError(fmt::format("SetImage: Invalid atlas and sprite names [atlasName = {}][spriteName = {}]", atlasName,
                             spriteName));
        return;
    }
    if (spriteLoader)
        spriteLoader->LoadSprite(image, atlasName, spriteName, 1, 0, {}, true);
}

// Pairs slots and models by index. With four slots and two models, slots 0 and 1 are filled and
// shown, and slots 2 and 3 are hidden. With five models, the first four are shown and the fifth is
// only reported in the log.
void UIOperationCharacterInfoCard::SetElementIcons(std::vector<Ref<UIGenericRecommendElements>>& slots,
                                                   SceneObject* emptyObject,
                                                   const std::vector<UIRecommendElementsWithIconModel>* models) {
    if (slots.empty() || !emptyObject) {
        LogError("SetElementIcons: Some component is missing.");
        return;
    }
    // A null list counts as having no elements. Populate passes the address of a list in its
    // model, so there an empty row arrives as an empty list and is handled by the loop below.
    if (!models)
        return SetEmptyElementIcons(slots, emptyObject);
    for (int index = 0; index < Count(slots); ++index) {
        // An unset slot still uses up its index, so the models after it keep their own positions.
        if (!slots[index])
            continue;
        if (index < Count(*models)) {
            slots[index]->SetData((*models)[index]);
            slots[index]->Show();
        } else {
            slots[index]->Hide();
        }
    }
    // The placeholder stands in for the icons, so it is on only when the list has no entries at
    // all.
    emptyObject->SetActive(models->empty());
    if (Count(*models) > Count(slots))
        LogError(fmt::format("{0}: model has length of {1} but element icon UI has length of {2}. Add more element "
                             "icon slots to the card's template.",
                             "SetElementIcons", Count(*models), Count(slots)));
}

void UIOperationCharacterInfoCard::SetEmptyElementIcons(std::vector<Ref<UIGenericRecommendElements>>& slots,
                                                        SceneObject* emptyObject) {
    for (const Ref<UIGenericRecommendElements>& slot : slots)
        if (slot)
            slot->Hide();
    if (emptyObject)
        emptyObject->SetActive(true);
}

// Handles both the presence and the absence of a tag, because a pooled card may have carried one
// for its last enemy. With no tag, the holder is switched off, the old sprite is unloaded and the
// name is blanked. The holder and the image are optional in Describe and therefore checked here.
void UIOperationCharacterInfoCard::SetCharacterTag(const std::optional<UICharacterInfoCardTagModel>& model) {
    if (characterTagObject)
        characterTagObject->SetActive(model.has_value());
    if (characterTagImage) {
        if (model)
            SetImage(characterTagImage.Get(), model->CharacterTagAtlasName, model->CharacterTagSpriteName);
        else if (spriteLoader)
            spriteLoader->UnloadSprite(characterTagImage.Get());
    }
    characterTagName->SetText(model ? model->LocalizedCharacterTagName : std::string());
}

// Has to run before Dispose, because unloading the sprites needs the loader that Dispose drops.
// The element icons are only hidden here; their own loaders are let go in Dispose.
void UIOperationCharacterInfoCard::Depopulate() {
    if (spriteLoader) {
        spriteLoader->UnloadSprite(characterImage.Get());
        spriteLoader->UnloadSprite(characterRarityFrame.Get());
    }
    if (characterName)
        characterName->SetText("");
    SetEmptyElementIcons(weaknessElementIcons, weaknessElementEmptyObject.Get());
    SetEmptyElementIcons(resistanceElementIcons, resistanceElementEmptyObject.Get());
    SetCharacterTag(std::nullopt);
}

void UIOperationCharacterInfoCard::Dispose() {
    for (ButtonWithEvent* button : {weaknessTooltipButton.Get(), resistanceTooltipButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    // Each icon slot owns a loader apart from the card's, so the slots are disposed one by one.
    for (auto* row : {&weaknessElementIcons, &resistanceElementIcons})
        for (const Ref<UIGenericRecommendElements>& slot : *row)
            if (slot)
                slot->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIOperationCharacterInfoCard::OnWeaknessTooltipClicked() {
    EventWeaknessTooltipButtonClicked(weaknessTooltipButton->GetTransform());
}

void UIOperationCharacterInfoCard::OnResistanceTooltipClicked() {
    EventResistanceTooltipButtonClicked(resistanceTooltipButton->GetTransform());
}

void UIOperationCharacterInfoCard::LogError(std::string_view message) const {
    // The message goes in as an argument, not as the format string, so braces inside it are
    // printed as they are.
    Logger("UIOperationCharacterInfoCard| ").Error("{}", message);
}

REGISTER_COMPONENT(UIOperationCharacterInfoCard);

void UIOperationCharacterInfoCardGroup::Describe(Fields& fields) {
    fields("cardContainer", cardContainer);
    fields("originalCharacterCard", originalCharacterCard);
    fields.Optional("groupName", groupName);
}

void UIOperationCharacterInfoCardGroup::Init() {
    characterCards.emplace();
}

void UIOperationCharacterInfoCardGroup::Populate(const UIOperationCharacterInfoCardGroupModel* model) {
    if (!model)
        return;
    if (groupName)
        groupName->SetText(model->LocalizedGroupName);
    if (!characterCards)
        characterCards.emplace();
    // Cards of the previous model are returned first, so filling a group twice replaces its
    // enemies and does not add to them.
    if (!characterCards->empty())
        ClearCharacterCards();
    for (const UIOperationCharacterInfoCardModel& cardModel : model->CharacterCardModels) {
        const Ref<UIOperationCharacterInfoCard> card =
            originalCharacterCard->Rent({0, 0, 0}, Quaternion{1, 0, 0, 0}, cardContainer.Get());
        // Puts the card at its container's origin with unit scale, whatever placement it had after
        // Rent.
        card->GetTransform()->SetLocalPosition({0, 0, 0});
        card->GetTransform()->SetLocalScale({1, 1, 1});
        // Init must come before Populate, which loads its sprites through the loader made here.
        card->Init();
        card->Populate(&cardModel);
        card->EventWeaknessTooltipButtonClicked.Add(this, &UIOperationCharacterInfoCardGroup::OnWeakness);
        card->EventResistanceTooltipButtonClicked.Add(this, &UIOperationCharacterInfoCardGroup::OnResistance);
        characterCards->push_back(card);
    }
}

void UIOperationCharacterInfoCardGroup::Depopulate() {
    if (groupName)
        groupName->SetText("");
    ClearCharacterCards();
}

// Returns each rented card and leaves the list present but empty. Populate, Depopulate and Dispose
// share it, and it does nothing when the list was never made or is already gone.
void UIOperationCharacterInfoCardGroup::ClearCharacterCards() {
    if (!characterCards)
        return;
    // The list is emptied before the loop starts, so CardCount is already 0 while the cards are
    // being taken down.
    for (const Ref<UIOperationCharacterInfoCard>& card : std::exchange(*characterCards, {}))
        if (card) {
            card->EventWeaknessTooltipButtonClicked.Remove(this);
            card->EventResistanceTooltipButtonClicked.Remove(this);
            // The order matters: Depopulate uses the loader, Dispose lets it go and removes the
            // button listeners, and only then does the card return to the pool, ready for the next
            // Init.
            card->Depopulate();
            card->Dispose();
            card->Return();
        }
}

void UIOperationCharacterInfoCardGroup::Dispose() {
    ClearCharacterCards();
    characterCards.reset();
}

REGISTER_COMPONENT(UIOperationCharacterInfoCardGroup);

void UIOperationCharacterInfoCardPanel::Describe(Fields& fields) {
    fields("originalCardGroup", originalCardGroup);
}

void UIOperationCharacterInfoCardPanel::Init() {
    // Groups() dereferences this list, so it may be called only after Init or Populate has made
    // the list and before Dispose resets it.
    cardGroups.emplace();
}

void UIOperationCharacterInfoCardPanel::Populate(const UIOperationCharacterInfoCardPanelModel* model) {
    if (!model)
        return;
    const std::vector<UIOperationCharacterInfoCardGroupModel>& groups = model->CharacterCardGroupModels;
    PrepareCardGroups(Count(groups));
    // Goes over the groups held, not the models, so that leftovers get hidden. If three groups
    // exist and the model has two, groups 0 and 1 are filled and group 2 is hidden. A hidden group
    // keeps its cards until it is next populated or depopulated.
    for (int index = 0; index < Count(*cardGroups); ++index) {
        const Ref<UIOperationCharacterInfoCardGroup>& group = (*cardGroups)[index];
        if (index < Count(groups)) {
            group->Populate(&groups[index]);
            group->Show();
        } else {
            group->Hide();
        }
    }
}

// The template waits, switched off, beside its copies.
void UIOperationCharacterInfoCardPanel::PrepareCardGroups(int count) {
    // Only ever grows the list: with two groups held and a count of five, three are made; with a
    // count of one, nothing changes. Each new group gets its Init once, here, before Populate can
    // reach it.
    if (!cardGroups)
        cardGroups.emplace();
    while (Count(*cardGroups) < count) {
        const Ref<UIOperationCharacterInfoCardGroup> group =
            Instantiate(originalCardGroup.Get(), originalCardGroup->GetTransform()->Parent());
        group->Init();
        cardGroups->push_back(group);
    }
}

// Empties and hides the groups but keeps them in the list, so the next Populate can reuse them
// without new copies.
void UIOperationCharacterInfoCardPanel::Depopulate() {
    if (!cardGroups)
        return;
    for (const Ref<UIOperationCharacterInfoCardGroup>& group : *cardGroups)
        if (group) {
            group->Depopulate();
            group->Hide();
        }
}

void UIOperationCharacterInfoCardPanel::Dispose() {
    if (cardGroups)
        for (const Ref<UIOperationCharacterInfoCardGroup>& group : *cardGroups)
            if (group)
                group->Dispose();
    cardGroups.reset();
}

REGISTER_COMPONENT(UIOperationCharacterInfoCardPanel);

void BaseUIEnemyInfoPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("elementPropertiesPanel", elementPropertiesPanel);
    fields("enemyListTabButton", enemyListTabButton);
    fields("elementPropertiesTabButton", elementPropertiesTabButton);
    fields.Optional("closeButton", closeButton);
    fields.Optional("outerAreaButton", outerAreaButton);
}

// The tab buttons are set up before Subscribe adds listeners to them. Subscribe is virtual, so a
// derived popup's version runs from here.
void BaseUIEnemyInfoPopup::Init() {
    enemyListTabButton->Init();
    elementPropertiesTabButton->Init();
    Subscribe();
}

// The listeners go through the virtual handlers, so that a derived popup's overrides receive them.
void BaseUIEnemyInfoPopup::Subscribe() {
    // The listeners are lambdas, but they are added under this popup as owner, which is what lets
    // Unsubscribe remove them with just the pointer.
    enemyListTabButton->EventHeaderTabButtonClicked.Add(this,
                                                        [this](std::string id) { OnEnemyListTabButtonClicked(id); });
    elementPropertiesTabButton->EventHeaderTabButtonClicked.Add(
        this, [this](std::string id) { OnElementPropertiesTabButtonClicked(id); });
    // Both buttons are optional and lead to the same close handler.
    for (ButtonWithEvent* button : {closeButton.Get(), outerAreaButton.Get()})
        if (button)
            button->ButtonClicked.Add(this, [this] { OnCloseButtonClicked(); });
}

void BaseUIEnemyInfoPopup::Unsubscribe() {
    if (enemyListTabButton)
        enemyListTabButton->EventHeaderTabButtonClicked.Remove(this);
    if (elementPropertiesTabButton)
        elementPropertiesTabButton->EventHeaderTabButtonClicked.Remove(this);
    for (ButtonWithEvent* button : {closeButton.Get(), outerAreaButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
}

// Switches the tabs and the panel before raising the event, so listeners find the new state in
// place. The enemy content itself belongs to derived popups, which show it in their overrides.
void BaseUIEnemyInfoPopup::OnEnemyListTabButtonClicked(std::string) {
    enemyListTabButton->SetStatus(true);
    elementPropertiesTabButton->SetStatus(false);
    elementPropertiesPanel->SetActive(false);
    EventEnemyListTabButtonClicked();
}

void BaseUIEnemyInfoPopup::OnElementPropertiesTabButtonClicked(std::string) {
    enemyListTabButton->SetStatus(false);
    elementPropertiesTabButton->SetStatus(true);
    elementPropertiesPanel->SetActive(true);
    EventElementPropertiesTabButtonClicked();
}

void BaseUIEnemyInfoPopup::OnCloseButtonClicked() {
    EventCloseButtonClicked();
}

// Sets up the tabs and which content is visible, without raising the tab events. A tab whose model
// is absent is left as it was.
void BaseUIEnemyInfoPopup::Populate(const UIEnemyInfoPopupModel* model) {
    if (!model)
        return;
    if (model->EnemyListTabButtonModel)
        enemyListTabButton->Populate(*model->EnemyListTabButtonModel);
    if (model->ElementPropertiesTabButtonModel)
        elementPropertiesTabButton->Populate(*model->ElementPropertiesTabButtonModel);
    // A popup that is opened again shows the tab that the models choose, not the one it was closed on.
    const auto isChosen = [](const std::optional<UIGenericHeaderTabButtonModel>& tab) {
        return tab && tab->IsSelected;
    };
    // If neither tab is selected, the visible content stays unchanged. If both are, the element
    // properties win: the panel is shown and the enemy content hidden. With only the enemy list
    // selected, it is the other way round.
    if (isChosen(model->EnemyListTabButtonModel) || isChosen(model->ElementPropertiesTabButtonModel)) {
        const bool isElementsChosen = isChosen(model->ElementPropertiesTabButtonModel);
        elementPropertiesPanel->SetActive(isElementsChosen);
        ShowEnemyContent(!isElementsChosen);
    }
}

// Clears the tabs only; which panel is visible stays as it is until a tab click or a Populate that
// selects a tab.
void BaseUIEnemyInfoPopup::Depopulate() {
    enemyListTabButton->Depopulate();
    elementPropertiesTabButton->Depopulate();
}

void BaseUIEnemyInfoPopup::Dispose() {
    // Listeners come off while the buttons are still set up, before they are disposed.
    Unsubscribe();
    if (enemyListTabButton)
        enemyListTabButton->Dispose();
    if (elementPropertiesTabButton)
        elementPropertiesTabButton->Dispose();
}

REGISTER_COMPONENT(BaseUIEnemyInfoPopup);

void UIStageEnemyInfoPopup::Describe(Fields& fields) {
    BaseUIEnemyInfoPopup::Describe(fields);
    fields("enemyListPanel", enemyListPanel);
}

void UIStageEnemyInfoPopup::Init() {
    BaseUIEnemyInfoPopup::Init();
    enemyListPanel->Init();
}

// Takes things down in the reverse order of Init: the enemy panel first, then the base's listeners
// and tabs.
void UIStageEnemyInfoPopup::Dispose() {
    if (enemyListPanel)
        enemyListPanel->Dispose();
    BaseUIEnemyInfoPopup::Dispose();
}

void UIStageEnemyInfoPopup::Depopulate() {
    BaseUIEnemyInfoPopup::Depopulate();
    enemyListPanel->Depopulate();
}

// Separate from Populate because the popup model carries only the tabs. A caller that wants both
// tabs and enemies filled calls both methods.
void UIStageEnemyInfoPopup::PopulateEnemies(const UIOperationCharacterInfoCardPanelModel* model) {
    enemyListPanel->Populate(model);
}

void UIStageEnemyInfoPopup::OnEnemyListTabButtonClicked(std::string tabId) {
    // The base call raises the tab event, so its listeners run before the enemy list is shown on
    // the next line.
    BaseUIEnemyInfoPopup::OnEnemyListTabButtonClicked(tabId);
    ShowEnemyContent(true);
}

void UIStageEnemyInfoPopup::OnElementPropertiesTabButtonClicked(std::string tabId) {
    BaseUIEnemyInfoPopup::OnElementPropertiesTabButtonClicked(tabId);
    ShowEnemyContent(false);
}

// Changes visibility only. The cards stay filled while the other tab is open, so switching back
// needs no new Populate.
void UIStageEnemyInfoPopup::ShowEnemyContent(bool isShown) {
    if (isShown)
        enemyListPanel->Show();
    else
        enemyListPanel->Hide();
}

REGISTER_COMPONENT(UIStageEnemyInfoPopup);

} // namespace pellinor
