/*
 * Drives the parts of the inventory screen: the tabs, the item grid with its sort control, the
 * information on the selected item, and the panel and canvas that hold them. A press on a tab goes
 * from its button to the tab's event and on to the event of the tab group, carrying the group
 * type. Item data goes down through the Populate methods, which also choose between the filled and
 * the empty views. The information group loads pictures through a loader that exists from
 * OnCreated to OnDestroyed. Its material finder may be absent, so every use of it is checked.
 */
#include "game/inventory/widgets/ui_inventory_panels.h"

#include "game/backend/config/game_environment.h"
#include "game/backend/config/remote_config_controller.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {
constexpr Logger INFO_LOG("{0}| ", "UIItemInformationGroup");

// Without a config controller, or without a config from it, the answer is false, and the
// how-to-get button isn't held back.
bool IsFocusGroupRelease() {
    const Ref<RemoteConfigController> remoteConfig = SharedContext::Get<RemoteConfigController>();
    const Shared<GameEnvironmentConfig> config = remoteConfig ? remoteConfig->GetGameEnvironmentConfig() : nullptr;
    return config && config->ReleasePhase == RemoteConfigController::ALPHA_2_VERSION;
}
} // namespace

REGISTER_COMPONENT(UIInventoryItemTypeTab);
REGISTER_COMPONENT(UIItemTypeGroup);
REGISTER_COMPONENT(UIInventoryShardCount);
REGISTER_COMPONENT(UIInventoryGroup);
REGISTER_COMPONENT(UIItemInformationGroup);
REGISTER_COMPONENT(UIInventoryPanel);
REGISTER_COMPONENT(UIInventoryOverlayCanvas);
REGISTER_COMPONENT(UIInventoryCameraCanvas);

// ---- Tabs

void UIInventoryItemTypeTab::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("button", button);
    fields("tabNameText", tabNameText);
    fields("icon", icon);
    fields("notification", notification);
    fields("expireTag", expireTag);
    fields("expireText", expireText);
    fields("selectedMark", selectedMark);
    // Kept as text and turned into a group by Type() on each call, so it must be a name that
    // FromString accepts.
    fields("type", type);
}

void UIInventoryItemTypeTab::OnCreated() {
    // Type() runs at the press, not when the handler is added, so the event carries the type the
    // tab has at that time.
    button->ButtonClicked.Add(this, [this] { EventButtonPressed(Type()); });
}

void UIInventoryItemTypeTab::SetTabColor(const Color& color) {
    tabNameText->SetColor(color);
    icon->SetColor(color);
}

void UIInventoryItemTypeTab::SetActiveNotification(bool isActive) {
    notification->SetActive(isActive);
}

void UIInventoryItemTypeTab::SetActiveExpireTag(bool isActive) {
    expireTag->SetActive(isActive);
}

void UIInventoryItemTypeTab::SetExpireText(const std::string& text) {
    expireText->SetText(text);
}

void UIInventoryItemTypeTab::SetSelectedMark(bool isSelected) {
    selectedMark->SetActive(isSelected);
}

void UIItemTypeGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("defaultColor", defaultColor);
    fields("selectedColor", selectedColor);
    fields("itemTypeTabs", itemTypeTabs);
}

// Empty slots in the tab list are skipped here and in OnDestroyed, which removes the same
// handlers.
void UIItemTypeGroup::OnCreated() {
    for (const Ref<UIInventoryItemTypeTab>& tab : itemTypeTabs)
        if (tab)
            tab->EventButtonPressed.Add(this, &UIItemTypeGroup::OnTabPressed);
}

void UIItemTypeGroup::OnDestroyed() {
    for (const Ref<UIInventoryItemTypeTab>& tab : itemTypeTabs)
        if (tab)
            tab->EventButtonPressed.Remove(this);
}

// Goes over all tabs, so the one selected before gets its default colour and loses its mark
// without being remembered. If no tab has this type, none is left selected.
void UIItemTypeGroup::SetSelectedType(InventoryGroupEnum group) {
    for (const Ref<UIInventoryItemTypeTab>& tab : itemTypeTabs) {
        const bool isSelected = tab->Type() == group;
        tab->SetTabColor(isSelected ? selectedColor : defaultColor);
        tab->SetSelectedMark(isSelected);
    }
}

// A group with no tab is ignored, so callers needn't ask ContainsTabType first.
void UIItemTypeGroup::SetActiveNotification(InventoryGroupEnum group, bool isActive) {
    if (const Ref<UIInventoryItemTypeTab> tab = GetTabOfType(group))
        tab->SetActiveNotification(isActive);
}

bool UIItemTypeGroup::ContainsTabType(InventoryGroupEnum group) const {
    return bool(GetTabOfType(group));
}

// The first tab of the type wins. The result is null when there is none, so callers must test it.
Ref<UIInventoryItemTypeTab> UIItemTypeGroup::GetTabOfType(InventoryGroupEnum group) const {
    for (const Ref<UIInventoryItemTypeTab>& tab : itemTypeTabs)
        if (tab && tab->Type() == group)
            return tab;
    return nullptr;
}

// ---- Item list

void UIInventoryGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("itemList", itemList);
    fields("emptyInventoryGroup", emptyInventoryGroup);
    fields("itemSortGroup", itemSortGroup);
}

// The grid and the sort control are shown together, and the empty view only when they are hidden.
void UIInventoryGroup::SetEmptyInventory(bool isEmpty) {
    itemList->GetSceneObject()->SetActive(!isEmpty);
    itemSortGroup->GetSceneObject()->SetActive(!isEmpty);
    emptyInventoryGroup->SetActive(isEmpty);
}

void UIInventoryGroup::Populate(const std::vector<std::optional<UIInventoryItemNodeModel>>* nodeModels) {
    // Only a null or zero-length list counts as empty. A list of 4 empty slots still shows the
    // grid and the sort control, with no node visible. A null list goes on to PopulateNodes too,
    // which logs an error and leaves the old nodes in the hidden grid.
    SetEmptyInventory(!nodeModels || nodeModels->empty());
    itemList->PopulateNodes(nodeModels);
}

void UIInventoryGroup::PopulateDropDown(const std::vector<std::string>& dropDownTexts, int currentIndex,
                                        bool isSortAscending) {
    // The entries go in before the value, because currentIndex is a position among these new
    // texts.
    itemSortGroup->PopulateDropDown(dropDownTexts);
    itemSortGroup->SetDropDownValue(currentIndex);
    SetSortDirection(isSortAscending);
}

void UIInventoryGroup::SetSortDirection(bool isAscending) {
    itemSortGroup->SetSortDirection(isAscending);
}

// Clears the grid and the sort control but doesn't switch views; SetEmptyInventory does that.
void UIInventoryGroup::DePopulate() {
    itemList->DePopulate();
    itemSortGroup->DePopulate();
}

// ---- Information

void UIInventoryShardCount::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("bar", bar);
    fields("shardCountText", shardCountText);
}

// Takes a share of the whole, not a number of shards: half full is 0.5.
void UIInventoryShardCount::SetBarValue(float value) {
    bar->SetFillAmount(value);
}

void UIInventoryShardCount::SetShardCountText(const std::string& key, const std::vector<std::string>& values) {
    LocalizationHelper::SetLocalizedText(shardCountText.Get(), key, values);
}

float UIInventoryShardCount::FillAmount() const {
    return bar->FillAmount();
}

void UIItemInformationGroup::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("noSelectedItemGroup", noSelectedItemGroup);
    fields("informationViewPort", informationViewPort);
    fields("informationFooter", informationFooter);
    fields("headerText", headerText);
    fields("itemImageBg", itemImageBg);
    fields("itemImage", itemImage);
    fields("itemAmountText", itemAmountText);
    fields("howToGetButton", howToGetButton);
    // Optional because the finder can also come later through SetMaterialFinder.
    fields.Optional("materialFinder", materialFinder);
    fields.Optional("shardCountBar", shardCountBar);
    fields("itemDescriptionText", itemDescriptionText);
    fields.Optional("itemStoryTextFirstHalf", itemStoryTextFirstHalf);
    fields.Optional("itemStoryTextSecondHalf", itemStoryTextSecondHalf);
    fields("footerButton", footerButton);
    fields("extraFooterButton", extraFooterButton);
}

void UIItemInformationGroup::OnCreated() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    // Read once at creation, so a config that arrives or changes later has no effect on this
    // object.
    isFocusGroupVersion = IsFocusGroupRelease();
}

void UIItemInformationGroup::OnDestroyed() {
    // The member is set to null before Dispose runs, so a later Populate or DePopulate finds no
    // loader and skips its sprite work.
    if (spriteLoader)
        std::exchange(spriteLoader, nullptr)->Dispose();
}

// Accepts a null text, since the story texts are optional fields. An empty key clears the text, so
// that the words of the item shown before don't stay under the new one.
void UIItemInformationGroup::SetText(const Ref<Text>& text, const std::string& key) {
    if (!text)
        return;
    if (key.empty())
        LocalizationHelper::ClearLocalizedTextValues(text.Get());
    else
        LocalizationHelper::SetLocalizedText(text.Get(), key);
}

// Writes the whole panel from one model and shows it as the last step. Parts without a value are
// cleared or hidden where they have a rule for it, so a model must be complete: it isn't merged
// with the one before.
void UIItemInformationGroup::Populate(const UIInformationGroupModel& model) {
    SetText(headerText, model.HeaderText);
    // The loader is missing before OnCreated and after OnDestroyed; the texts and buttons are
    // still filled then.
    if (spriteLoader) {
        spriteLoader->LoadSprite(itemImage.Get(), model.ItemSpriteAtlas, model.ItemSpriteName, 1, 1, {}, true);
        spriteLoader->LoadSprite(itemImageBg.Get(), model.ItemBgSpriteAtlas, model.ItemBgSpriteName, 1, 1, {}, true);
    }
    if (model.ItemAmountTextKey.empty())
        LocalizationHelper::ClearLocalizedTextValues(itemAmountText.Get());
    else
        LocalizationHelper::SetLocalizedText(itemAmountText.Get(), model.ItemAmountTextKey,
                                             {model.ItemAmountTextValue});
    SetShardCountBarValue(model.ShardCountBarKey, model.ShardCountBarMaxedKey, model.ShardCountBarValue,
                          model.ShardCountBarMaxValue);
    SetText(itemDescriptionText, model.ItemDescriptionText);
    SetText(itemStoryTextFirstHalf, model.ItemStoryTextFirstHalf);
    SetText(itemStoryTextSecondHalf, model.ItemStoryTextSecondHalf);
    // A missing button model leaves that button's content as it was. Whether the button can be
    // seen is decided apart from this, by the two flags below.
    if (model.ButtonModel)
        footerButton->Populate(*model.ButtonModel);
    if (model.ExtraButtonModel)
        extraFooterButton->Populate(*model.ExtraButtonModel);
    SetShowFooter(model.IsFooterShown);
    SetShowFooterExtraButton(model.IsFooterExtraButtonShown);
    // This also closes the finder, so filling the panel again while the finder is open shuts it.
    SetItemSelected(true);
}

// The finder is closed for either value, since its sources belong to the item shown until now.
void UIItemInformationGroup::SetItemSelected(bool isSelected) {
    informationViewPort->SetActive(isSelected);
    noSelectedItemGroup->SetActive(!isSelected);
    if (materialFinder)
        materialFinder->SetActive(false);
}

void UIItemInformationGroup::SetUseButtonInteractable(bool isInteractable) {
    footerButton->SetInteractable(isInteractable);
}

void UIItemInformationGroup::SetShowFooter(bool isActive) {
    informationFooter->SetActive(isActive);
}

// Sets only the button's own state. The footer must be on as well for the button to count as
// shown.
void UIItemInformationGroup::SetShowFooterExtraButton(bool isActive) {
    extraFooterButton->GetSceneObject()->SetActive(isActive);
}

void UIItemInformationGroup::SetShardCountBarActive(bool isActive) {
    if (shardCountBar)
        shardCountBar->GetSceneObject()->SetActive(isActive);
}

// The sign of maxValue picks the case. With a value of 15 and a maximum of 20 the fill is 0.75 and
// the text gets "15" and "20". With a maximum of 0 the fill is 1 and the maxed text is used. With
// -1 the bar is hidden and its fill and text aren't touched.
void UIItemInformationGroup::SetShardCountBarValue(const std::string& key, const std::string& maxedKey, float value,
                                                   float maxValue) {
    if (!shardCountBar)
        return;
    // A maximum of 0 still shows the bar; the test below then leaves only 0 and above, which keeps
    // the division away from 0.
    SetShardCountBarActive(maxValue >= 0);
    if (maxValue < 0)
        return;
    // A maximum of 0 means no more shards are needed: the bar shows full.
    shardCountBar->SetBarValue(maxValue > 0 ? value / maxValue : 1.0f);
    // With a maximum above 0 and an empty key, only the fill changes and the text stays as it was.
    if (maxValue == 0)
        shardCountBar->SetShardCountText(maxedKey, {});
    else if (!key.empty())
        shardCountBar->SetShardCountText(key, {fmt::format("{}", value), fmt::format("{}", maxValue)});
}

bool UIItemInformationGroup::IsShardCountBarShown() const {
    return shardCountBar && shardCountBar->GetSceneObject()->IsActiveSelf();
}

void UIItemInformationGroup::SetHowToGetButtonActive(bool isActive) {
    howToGetButton->GetSceneObject()->SetActive(isActive);
}

// Replaces whatever finder was held, and null takes it away. A new finder starts closed, whatever
// state it came in.
void UIItemInformationGroup::SetMaterialFinder(UIMaterialFinder* finder) {
    materialFinder = finder;
    if (materialFinder)
        materialFinder->SetActive(false);
}

void UIItemInformationGroup::PopulateMaterialFinder(const MaterialFinderDropAreaModel& model) {
    // Returning here also leaves the how-to-get button in its present state.
    if (!materialFinder) {
        INFO_LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->Populate(&model, true);
    // The button needs at least one drop area and a release phase other than the one tested at
    // creation. With 3 areas it shows unless that flag is set; with 0 areas it is hidden either
    // way. The finder itself is filled in both cases.
    SetHowToGetButtonActive(!model.DropAreas.empty() && !isFocusGroupVersion);
}

// Empties the finder only; the how-to-get button keeps the state from the last fill.
void UIItemInformationGroup::DePopulateMaterialFinder() {
    if (materialFinder)
        materialFinder->Depopulate();
}

void UIItemInformationGroup::SetMaterialFinderActive(bool isActive) {
    if (!materialFinder) {
        INFO_LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->SetActive(isActive);
}

void UIItemInformationGroup::ToggleMaterialFinderActive() {
    if (!materialFinder) {
        INFO_LOG.Error("SetMaterialFinderActive: MaterialFinder is missing");
        return;
    }
    materialFinder->ToggleActive();
}

// Releases the loaded pictures only. Texts, buttons and the choice of view stay until the next
// Populate or SetItemSelected.
void UIItemInformationGroup::DePopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
}

// Both states are needed: hiding the footer doesn't change the button's own state, so the button
// could be on inside a footer that is off.
bool UIItemInformationGroup::IsFooterButtonShown() const {
    return informationFooter->IsActiveSelf() && footerButton->GetSceneObject()->IsActiveSelf();
}

bool UIItemInformationGroup::IsFooterExtraButtonShown() const {
    return informationFooter->IsActiveSelf() && extraFooterButton->GetSceneObject()->IsActiveSelf();
}

bool UIItemInformationGroup::IsHowToGetButtonShown() const {
    return howToGetButton->GetSceneObject()->IsActiveSelf();
}

// A missing finder counts as not shown, so this can be asked before SetMaterialFinder.
bool UIItemInformationGroup::IsMaterialFinderShown() const {
    return materialFinder && materialFinder->GetSceneObject()->IsActiveSelf();
}

// ---- Panel and canvases

void UIInventoryPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("itemInformationGroup", itemInformationGroup);
    fields("itemTypeGroup", itemTypeGroup);
    fields("inventoryGroup", inventoryGroup);
    fields.Optional("toastPopupPanel", toastPopupPanel);
}

void UIInventoryPanel::SetActive(bool isActive) {
    GetSceneObject()->SetActive(isActive);
}

void UIInventoryPanel::SetItemInformationGroupActive(bool isActive) {
    itemInformationGroup->GetSceneObject()->SetActive(isActive);
}

void UIInventoryPanel::SetItemTypeGroupActive(bool isActive) {
    itemTypeGroup->GetSceneObject()->SetActive(isActive);
}

void UIInventoryPanel::SetInventoryGroupActive(bool isActive) {
    inventoryGroup->GetSceneObject()->SetActive(isActive);
}

// Only ever switches the toast panel on, and does nothing on a page that has none.
void UIInventoryPanel::SetToastPanelActive() {
    if (toastPopupPanel)
        toastPopupPanel->SetActive(true);
}

void UIInventoryOverlayCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("inventoryPanel", inventoryPanel);
    // The finder is a field of the canvas, beside the panel and not inside it. Describing it here
    // doesn't pass it to the information group, which takes it through SetMaterialFinder.
    fields("materialFinder", materialFinder);
}

} // namespace pellinor
