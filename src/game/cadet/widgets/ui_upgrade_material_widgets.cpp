/*
 * Runs the material tiles, stat rows and tooltip lines of upgrade screens, and a group that fills
 * its tiles from models. Tiles need Init first, because it supplies the sprite loader and button
 * that later calls use. Clicks on a tile, or on the material finder assigned to it, climb as
 * events from the tile to the group. Flags and a list of subscribed buttons keep each handler
 * registered once and let teardown undo exactly what was added. Rows and lines are pooled, so they
 * reset part of their look when they are returned.
 */
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"

#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

namespace {

/// The stat rows' number: cut, not rounded, after the places that the kind of value takes.
std::string NumberText(float value, bool isPercent, bool isScalePercentValue, int defaultDecimalPlace) {
    return NumericValueHelper::GetTruncatedNumberText(value, isPercent, std::nullopt, true, isScalePercentValue,
                                                      defaultDecimalPlace);
}

/// Eight upper-case digits: red, green, blue, alpha.
std::string HexRGBA(const Color& color) {
    // Drops the first character of the HTML form, so "#1f2e3dff" becomes "1F2E3DFF". An empty
    // string would make substr throw.
    std::string hex = color.ToHtml().substr(1);
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char may hold.
    std::ranges::transform(hex, hex.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return hex;
}

} // namespace

// ---- item tile

void BaseUIItemButton::Describe(Fields& fields) {
    fields("selectedButtonBG", selectedButtonBG);
    fields("disableBG", disableBG);
    fields("itemImage", itemImage);
    fields("itemBGImage", itemBGImage);
    fields("inventoryCountText", inventoryCountText);
    fields("usingCountText", usingCountText);
    fields.Optional("inSufficientCountTextColor", inSufficientCountTextColor);
}

void BaseUIItemButton::Init(UISimpleAtlasSpriteLoader* loader) {
    simpleAtlasSpriteLoader = loader;
    gameButton = GetComponent<GameButton>();
    // Remembered so that a sufficient count can be written in the text's own colour later. The
    // tiles put a count's colour into the formatted string and do not recolour the text object, so
    // a second Init still reads the original colour.
    if (usingCountText)
        defaultTextColor = usingCountText->GetColor();
    SetInteractable(false);
}

void BaseUIItemButton::Dispose() {
    // Clear has to come first: SetInteractable reaches the button through gameButton, and once
    // that pointer is null the button would keep its last state.
    Clear();
    simpleAtlasSpriteLoader = nullptr;
    gameButton = nullptr;
}

// Resets counts and interactability only. The icon and the background sprite stay until something
// else is set or loaded.
void BaseUIItemButton::Clear() {
    SetInventoryCount(0);
    SetUsingCount(0);
    SetInteractable(false);
}

void BaseUIItemButton::SetInventoryCount(int inventoryCount) {
    inventoryCountText->SetText(std::string(INVENTORY_COUNT_PREFIX) + std::to_string(inventoryCount));
}

void BaseUIItemButton::SetUsingCount(int usingCount) {
    usingCountText->SetText(std::to_string(usingCount));
}

void BaseUIItemButton::SetInteractable(bool isInteractable) {
    // gameButton is null before Init, after Dispose, or when the object has no GameButton. The
    // disabled background is still updated then, so the look follows the request even without a
    // button.
    if (gameButton)
        gameButton->SetInteractable(isInteractable);
    disableBG->SetActive(!isInteractable);
}

void BaseUIItemButton::SetSelectedBGStatus(bool isActive) {
    selectedButtonBG->SetActive(isActive);
}

void BaseUIItemButton::SetItemIcon(Shared<Sprite> materialIcon) {
    // The loader forgets what it showed here, so that loading the same icon again brings it back.
    if (simpleAtlasSpriteLoader)
        simpleAtlasSpriteLoader->UnloadSprite(itemImage.Get());
    itemImage->SetSprite(std::move(materialIcon));
}

void BaseUIItemButton::SetItemBackground(std::string_view atlasName, std::string_view spriteName) {
    // Without a loader, that is before Init or after Dispose, the background keeps what it showed.
    if (simpleAtlasSpriteLoader)
        simpleAtlasSpriteLoader->LoadSprite(itemBGImage.Get(), atlasName, spriteName, 1, 1);
}

void BaseUIItemButton::LoadItemIcon(std::string_view atlasName, std::string_view spriteName) {
    // An empty atlas or sprite name means that there is no icon to load, and the image stays as it
    // is. After SetItemIcon with a null sprite that is an image without a sprite, not the icon of
    // the previous material.
    if (simpleAtlasSpriteLoader && !atlasName.empty() && !spriteName.empty())
        simpleAtlasSpriteLoader->LoadSprite(itemImage.Get(), atlasName, spriteName, 1, 1, {}, true);
}

REGISTER_COMPONENT(BaseUIItemButton);
REGISTER_COMPONENT(UIDecreaseMaterialButton);

// ---- material tile

void UIUpgradeMaterialButton::Describe(Fields& fields) {
    BaseUIItemButton::Describe(fields);
    fields("decreaseButton", decreaseButton);
    fields("infoButton", infoButton);
    fields.Optional("toolTipPosition", toolTipPosition);
}

void UIUpgradeMaterialButton::LogError(std::string_view message) const {
    Logger("{0}| ", "UIUpgradeMaterialButton").On(LogChannel::All).Error("{}", message);
}

void UIUpgradeMaterialButton::Init(UISimpleAtlasSpriteLoader* loader) {
    BaseUIItemButton::Init(loader);
    // The tile's own version also switches off the selected background, which the base version
    // leaves alone.
    SetInteractable(false);
    decreaseButton->Init();
    Subscribe();
}

void UIUpgradeMaterialButton::Dispose() {
    if (decreaseButton)
        decreaseButton->Dispose();
    // Handlers go before the base class clears the tile. Unsubscribe returns at once if nothing is
    // subscribed, so disposing a tile that never got its handlers, or disposing it twice, is
    // harmless in this respect.
    Unsubscribe();
    BaseUIItemButton::Dispose();
}

void UIUpgradeMaterialButton::SetUsingCount(int usingCount) {
    BaseUIItemButton::SetUsingCount(usingCount);
    // The selected background means "some of this material is in use": a count of 1 lights it and
    // a count of 0 puts it out.
    SetSelectedBGStatus(usingCount > 0);
}

void UIUpgradeMaterialButton::SetInteractable(bool isInteractable) {
    BaseUIItemButton::SetInteractable(isInteractable);
    // Also sets the selected background, on for interactable and off otherwise. A caller that
    // wants the background to follow the count must therefore call SetUsingCount afterwards.
    SetSelectedBGStatus(isInteractable);
}

void UIUpgradeMaterialButton::OnPointerDown(PointerEventData& /*eventData*/) {
    // A tile that takes no clicks swallows the press, while the release is always reported.
    // Listeners must accept an EventPointerUp that had no EventPointerDown before it.
    if (gameButton && gameButton->Interactable())
        EventPointerDown(this);
}

// Also when the tile stopped taking clicks while the pointer was down.
void UIUpgradeMaterialButton::OnPointerUp(PointerEventData& /*eventData*/) {
    EventPointerUp(this);
}

// The form for materials the player adds one by one: the count in use starts at 0 and the tile can
// be clicked.
void UIUpgradeMaterialButton::SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName,
                                                std::string_view bgSpriteName, int inventoryCount,
                                                bool isReachMaxLevel) {
    // The overload with a required count hides this text, so a tile that changes from that use to
    // this one has to show it again.
    inventoryCountText->SetActive(true);
    SetItemIcon(std::move(materialIcon));
    SetItemBackground(bgAtlasName, bgSpriteName);
    SetInventoryCount(inventoryCount);
    // Clickable only with something to spend and a level left to gain: 5 owned below the maximum
    // level is clickable, 0 owned or the maximum level is not.
    SetInteractable(inventoryCount > 0 && !isReachMaxLevel);
    // Has to follow SetInteractable, which lights the selected background of a clickable tile.
    // With 5 owned, the line above turns it on and the zero here turns it off; in the other order
    // the tile would look selected with nothing in use.
    SetUsingCount(0);
}

// The form for a fixed requirement: the tile shows owned against required and cannot be clicked to
// add more.
void UIUpgradeMaterialButton::SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName,
                                                std::string_view bgSpriteName, int inventoryCount, int requiredCount,
                                                bool decreaseButtonActive) {
    SetItemIcon(std::move(materialIcon));
    SetItemBackground(bgAtlasName, bgSpriteName);
    // Goes to the button directly, because SetInteractable would also show the disabled
    // background. Here that background stands for a shortage, so a tile with enough material is
    // not clickable and yet looks enabled.
    if (gameButton)
        gameButton->SetInteractable(false);
    // Owning exactly the required number is enough: 5 of 5 is not short, 4 of 5 is.
    const bool isShort = inventoryCount < requiredCount;
    disableBG->SetActive(isShort);
    SetSelectedBGStatus(false);
    inventoryCountText->SetActive(false);
    decreaseButton->SetActive(decreaseButtonActive);
    const std::string colour = HexRGBA(isShort ? inSufficientCountTextColor : defaultTextColor);
    // Written directly and not through SetUsingCount, which would show a bare number. The format's
    // arguments are colour, owned, required, in that order. fmt::runtime skips the check at
    // compile time, so a wrong placeholder appears only as an exception when a tile is filled.
    usingCountText->SetText(
        fmt::format(fmt::runtime(REQUIRED_AND_OWNED_COUNT_STRING_FORMAT), colour, inventoryCount, requiredCount));
}

void UIUpgradeMaterialButton::SetMaterialButton(Shared<Sprite> materialIcon, std::string_view bgAtlasName,
                                                std::string_view bgSpriteName, int inventoryCount, int requiredCount,
                                                bool decreaseButtonActive,
                                                const MaterialFinderDropAreaModel* materialFinderModel) {
    // The look is set before the finder is checked, so a tile without a finder still shows its
    // material and only the finder's content is missing, with an error in the log.
    SetMaterialButton(std::move(materialIcon), bgAtlasName, bgSpriteName, inventoryCount, requiredCount,
                      decreaseButtonActive);
    if (!materialFinder)
        return LogError("SetMaterialButton: missing material finder");
    materialFinder->Populate(materialFinderModel, true);
}

void UIUpgradeMaterialButton::Subscribe() {
    // Init may run again without a Dispose between; the flag keeps the handlers from being added
    // twice, which would raise each event twice per click.
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    infoButton->ButtonClicked.Add(this, &UIUpgradeMaterialButton::OnInfoButtonClicked);
    decreaseButton->EventPointerDown.Add(this, &UIUpgradeMaterialButton::OnDecreaseButtonPointerDown);
    decreaseButton->EventPointerUp.Add(this, &UIUpgradeMaterialButton::OnDecreaseButtonPointerUp);
}

void UIUpgradeMaterialButton::Unsubscribe() {
    if (!hasSubscribed)
        return;
    if (infoButton)
        infoButton->ButtonClicked.Remove(this);
    if (decreaseButton) {
        decreaseButton->EventPointerDown.Remove(this);
        decreaseButton->EventPointerUp.Remove(this);
    }
    // A tile that was never given a finder has none to leave.
    if (materialFinder)
        UnsubscribeFromMaterialFinder();
    hasSubscribed = false;
}

void UIUpgradeMaterialButton::SetMaterialFinder(UIMaterialFinder* element) {
    // Null is ignored and does not detach: the tile keeps the finder it had.
    if (!element)
        return;
    // Leave the old finder while the pointer still refers to it. This also clears
    // hasSubscribedToMaterialFinder; if it stayed set, SubscribeToMaterialFinder would return
    // early and the new finder's clicks would never arrive. Passing the same finder again ends
    // with one set of handlers.
    if (materialFinder)
        UnsubscribeFromMaterialFinder();
    materialFinder = element;
    SubscribeToMaterialFinder();
}

void UIUpgradeMaterialButton::SubscribeToMaterialFinder() {
    if (!materialFinder)
        return LogError("SubscribeToMaterialFinder: missing material finder");
    // Tracked apart from hasSubscribed, since a finder can be assigned or exchanged while the
    // tile's own button handlers stay in place.
    if (hasSubscribedToMaterialFinder)
        return;
    hasSubscribedToMaterialFinder = true;
    materialFinder->EventBackgroundButtonClicked.Add(this, &UIUpgradeMaterialButton::OnMaterialFinderBgClicked);
    materialFinder->EventDropAreaButtonClicked.Add(this, &UIUpgradeMaterialButton::OnMaterialFinderDropAreaClicked);
}

void UIUpgradeMaterialButton::UnsubscribeFromMaterialFinder() {
    if (!materialFinder)
        return LogError("UnsubscribeFromMaterialFinder: missing material finder");
    if (!hasSubscribedToMaterialFinder)
        return;
    materialFinder->EventBackgroundButtonClicked.Remove(this);
    materialFinder->EventDropAreaButtonClicked.Remove(this);
    hasSubscribedToMaterialFinder = false;
}

// The tile never opens the finder itself: the panel answers the event.
void UIUpgradeMaterialButton::OnInfoButtonClicked() {
    // Without a finder the click ends here with a log entry, and EventInfoClicked is not raised.
    if (!materialFinder)
        return LogError("OnInfoButtonClicked: missing material finder");
    // Placed before the event is raised, because a listener may show the finder right away and the
    // box should already be at this tile. Without toolTipPosition the box stays where it was.
    if (toolTipPosition)
        materialFinder->SetBoxPosition(*toolTipPosition);
    EventInfoClicked(this);
}

void UIUpgradeMaterialButton::ShowMaterialFinder() {
    if (materialFinder)
        materialFinder->Show();
}

void UIUpgradeMaterialButton::HideMaterialFinder() {
    if (materialFinder)
        materialFinder->Hide();
}

bool UIUpgradeMaterialButton::IsDisabledShown() const {
    return disableBG && disableBG->IsActiveSelf();
}

bool UIUpgradeMaterialButton::IsSelectedShown() const {
    return selectedButtonBG && selectedButtonBG->IsActiveSelf();
}

std::string UIUpgradeMaterialButton::UsingCountText() const {
    return usingCountText ? usingCountText->GetText() : std::string();
}

REGISTER_COMPONENT(UIUpgradeMaterialButton);

// ---- stat row

void UIStatInfoNode::Describe(Fields& fields) {
    PoolObjectBase::Describe(fields);
    fields("icon", icon);
    fields("statNameText", statNameText);
    fields("currentStat", currentStat);
    fields("statValue", statValue);
    fields("nextStat", nextStat);
    fields("nextStatValue", nextStatValue);
    fields("nextStatIcon", nextStatIcon);
    fields.Optional("nextStatCanvasGroups", nextStatCanvasGroups);
    fields.Optional("bgImage", bgImage);
    fields.Optional("animator", animator);
    fields.Optional("defaultTextColor", defaultTextColor);
    fields.Optional("defaultIconColor", defaultIconColor);
    fields.Optional("highlightTextColor", highlightTextColor);
    fields.Optional("highlightIconColor", highlightIconColor);
    fields.Optional("maxStat", maxStat);
    fields.Optional("maxStatValue", maxStatValue);
    fields.Optional("highlightObject", highlightObject);
}

void UIStatInfoNode::Init() {
    // Stores the background's alpha as the row was built, for OnReturned to restore. Init must
    // therefore run before FormatInfoListStyle or SetBackgroundAlpha touches the row; otherwise a
    // changed value, such as 0, would be taken for the default.
    if (bgImage)
        defaultBGAlpha = bgImage->GetColor().a;
}

void UIStatInfoNode::SetBackgroundAlpha(float alpha) {
    if (!bgImage)
        return;
    Color color = bgImage->GetColor();
    // Values outside 0 to 1 are clamped, so 1.5 is stored as 1. The other colour channels are
    // kept.
    color.a = std::clamp(alpha, 0.f, 1.f);
    bgImage->SetColor(color);
}

float UIStatInfoNode::BackgroundAlpha() const {
    return bgImage ? bgImage->GetColor().a : 0;
}

void UIStatInfoNode::SetStatInfo(const std::string& statName, Shared<Sprite> statIcon, float value, bool isPercent,
                                 bool isHighlight, float nextValue, bool isScalePercentValue, int defaultDecimalPlace) {
    SetIcon(std::move(statIcon));
    SetStatValue(value, isPercent, isScalePercentValue, defaultDecimalPlace);
    SetNextStatValue(nextValue, isPercent, isScalePercentValue, defaultDecimalPlace);
    SetStatName(statName);
    SetHighlightState(isHighlight);
    // A pooled row may have served SetMaxStatValue before; its maximum display has to go when
    // current and next values are shown.
    if (maxStat)
        maxStat->SetActive(false);
}

void UIStatInfoNode::SetIcon(Shared<Sprite> statIcon) {
    icon->SetSprite(std::move(statIcon));
}

void UIStatInfoNode::SetStatValue(float value, bool isPercent, bool isScalePercentValue, int defaultDecimalPlace) {
    // Undoes SetMaxStatValue, which hides this part of the row.
    currentStat->SetActive(true);
    statValue->SetText(NumberText(value, isPercent, isScalePercentValue, defaultDecimalPlace));
}

void UIStatInfoNode::SetNextStatValue(float value, bool isPercent, bool isScalePercentValue, int defaultDecimalPlace) {
    // A next value of 0 or less means that there is no next value: going from 10 to 12 shows the
    // part and its icon, while 0 hides both. The text is written in either case but cannot be seen
    // while its parent part is off.
    nextStat->SetActive(value > 0);
    nextStatIcon->SetActive(value > 0);
    nextStatValue->SetText(NumberText(value, isPercent, isScalePercentValue, defaultDecimalPlace));
}

void UIStatInfoNode::SetStatName(const std::string& statName) {
    LocalizationHelper::SetLocalizedText(statNameText.Get(), statName, std::vector<std::string>{});
}

void UIStatInfoNode::SetHighlightState(bool isHighlight) {
    // The flag is stored even when no highlight object is bound; the icon and text colours change
    // either way. The maximum value's text is not among those recoloured.
    isHighlighted = isHighlight;
    if (highlightObject)
        highlightObject->SetActive(isHighlight);
    icon->SetColor(isHighlight ? highlightIconColor : defaultIconColor);
    for (const Ref<Text>& text : {statValue, nextStatValue, statNameText})
        if (text)
            text->SetColor(isHighlight ? highlightTextColor : defaultTextColor);
}

// Turns the row into a single maximum value by hiding the current and next parts. SetStatInfo
// turns it back. The highlight is left as it was, so set it separately if the row may have been
// highlighted before.
void UIStatInfoNode::SetMaxStatValue(const std::string& statName, Shared<Sprite> statIcon, float value, bool isPercent,
                                     int defaultDecimalPlace) {
    SetIcon(std::move(statIcon));
    SetStatName(statName);
    currentStat->SetActive(false);
    nextStat->SetActive(false);
    nextStatIcon->SetActive(false);
    if (maxStat)
        maxStat->SetActive(true);
    if (maxStatValue)
        maxStatValue->SetText(NumberText(value, isPercent, false, defaultDecimalPlace));
}

// Wraps whatever the texts hold now, so call it after the values are set and once for each time
// they are set. With a format that appends "s", 12 becomes "12s", and a second call would make it
// "12ss". An empty key leaves the numbers bare.
void UIStatInfoNode::SetValueUnit(std::string_view formatKey) {
    if (formatKey.empty())
        return;
    for (const Ref<Text>& text : {statValue, nextStatValue, maxStatValue})
        if (text && !text->GetText().empty())
            text->SetText(LocalizationHelper::GetLocalizedString(formatKey, std::vector{text->GetText()}));
}

void UIStatInfoNode::FormatInfoListStyle(const std::vector<Ref<UIStatInfoNode>>& infoList) {
    // Starts at 1 and steps by 2, so in a list of five, rows 1 and 3 become transparent and rows
    // 0, 2 and 4 keep their background, which gives stripes. A null entry is skipped but still
    // counts as a position.
    for (size_t index = 1; index < infoList.size(); index += 2)
        if (infoList[index])
            infoList[index]->SetBackgroundAlpha(0);
}

void UIStatInfoNode::PlayUpgradeEffect() {
    if (!animator)
        return;
    // Clears triggers that are still pending, so that the animator does not play an earlier
    // request along with this one.
    AnimatorExtension::ResetAllTriggers(animator.Get());
    animator->SetTrigger(ANIM_HASH_TRIGGER_SHOW);
}

// Fades the next value through alpha and leaves nextStat active, so HasNextStat still tells
// whether there is one while it is hidden. ShowNextStat brings it back.
void UIStatInfoNode::HideNextStat() {
    for (const Ref<CanvasGroup>& group : nextStatCanvasGroups)
        if (group)
            group->SetAlpha(0);
}

void UIStatInfoNode::ShowNextStat() {
    for (const Ref<CanvasGroup>& group : nextStatCanvasGroups)
        if (group)
            group->SetAlpha(1);
}

bool UIStatInfoNode::IsNextStatShown() const {
    // Two conditions: the part is active, and no bound canvas group is at alpha 0. A row without
    // canvas groups passes the second, because all_of is true for an empty list.
    return nextStat->IsActiveSelf() && std::ranges::all_of(nextStatCanvasGroups, [](const Ref<CanvasGroup>& group) {
               return !group || group->Alpha() > 0;
           });
}

bool UIStatInfoNode::HasNextStat() const {
    return nextStat->IsActiveSelf();
}

Shared<Sprite> UIStatInfoNode::Icon() const {
    return icon->GetSprite();
}

void UIStatInfoNode::OnReturned() {
    // FormatInfoListStyle may have made this row transparent. Without the reset, its next user
    // could get it at an even position, which that method does not touch, and the stripe would be
    // missing.
    SetBackgroundAlpha(defaultBGAlpha);
    PoolObjectBase::OnReturned();
}

REGISTER_COMPONENT(UIStatInfoNode);

// ---- tooltip line

void UIToolTipStatTextNode::Describe(Fields& fields) {
    PoolObjectBase::Describe(fields);
    fields("statText", statText);
}

void UIToolTipStatTextNode::Dispose() {
    if (statText)
        statText->SetText("");
}

void UIToolTipStatTextNode::SetStatValue(const std::string& statName, float value, bool isPercent) {
    // The percent scaling flag is fixed to true and the decimal places to 0 here, whereas a stat
    // row gets both from its caller.
    statText->SetText(fmt::format(fmt::runtime(STAT_STRING_FORMAT), statName, NumberText(value, isPercent, true, 0)));
}

void UIToolTipStatTextNode::OnReturned() {
    // Empties the text before the line goes back to the pool, so the next user does not briefly
    // show the old statistic.
    Dispose();
    PoolObjectBase::OnReturned();
}

REGISTER_COMPONENT(UIToolTipStatTextNode);

// ---- fixed-requirement materials

namespace {
constexpr Logger ITEM_GROUP_LOG = Logger("{0}| ", "UICharacterUpgradeItemGroup").On(LogChannel::All);
} // namespace

void UICharacterUpgradeItemGroup::Describe(Fields& fields) {
    fields("upgradeMaterialButtons", upgradeMaterialButtons);
}

void UICharacterUpgradeItemGroup::Init(UISimpleAtlasSpriteLoader* simpleLoader,
                                       UIMaterialFinderGroup* materialFinderGroup) {
    spriteLoader = simpleLoader;
    // A null group counts as having no finders, so each button is reported below and nothing is
    // dereferenced.
    const size_t finders = materialFinderGroup ? materialFinderGroup->MaterialFinders().size() : 0;
    for (size_t i = 0; i < upgradeMaterialButtons.size(); i++) {
        // Buttons and finders are paired by index. With 4 buttons and 3 finders, button 3 is
        // logged and passed over: it gets neither Init nor handlers, while the others are set up
        // as usual.
        if (i >= finders || !materialFinderGroup->MaterialFinders()[i]) {
            ITEM_GROUP_LOG.Error("{0}: MaterialFinderGroup is missing material finder for index: {1}", "Init", i);
            continue;
        }
        UIUpgradeMaterialButton* button = upgradeMaterialButtons[i].Get();
        button->Init(simpleLoader);
        button->SetMaterialFinder(materialFinderGroup->MaterialFinders()[i].Get());
        // Only works once the finder is assigned, so it follows SetMaterialFinder. Every finder
        // starts hidden until an info click asks for it.
        button->HideMaterialFinder();
        SubscribeToMaterialButton(button);
    }
}

void UICharacterUpgradeItemGroup::Dispose() {
    // Iterates over a copy, because UnsubscribeToMaterialButton erases from subscribedButtons and
    // that would invalidate the loop's iterators.
    for (UIUpgradeMaterialButton* button : std::vector(subscribedButtons))
        UnsubscribeToMaterialButton(button);
    for (const Ref<UIUpgradeMaterialButton>& button : upgradeMaterialButtons)
        if (button)
            button->Dispose();
    spriteLoader = nullptr;
}

// The number of tiles is fixed by upgradeMaterialButtons. With 4 tiles and 2 models, tiles 2 and 3
// are hidden; with 6 models, the last two are not shown.
void UICharacterUpgradeItemGroup::Populate(const std::vector<UIUpgradeItemGroupModel>& nodeInfos) {
    for (size_t i = 0; i < upgradeMaterialButtons.size(); i++) {
        UIUpgradeMaterialButton* button = upgradeMaterialButtons[i].Get();
        if (i >= nodeInfos.size()) {
            // The finder is hidden separately, so that one left open for this tile does not stay
            // on screen after the tile is gone.
            button->HideMaterialFinder();
            button->Hide();
            continue;
        }
        button->Show();
        SetMaterialButton(button, nodeInfos[i]);
    }
}

void UICharacterUpgradeItemGroup::SetMaterialButton(UIUpgradeMaterialButton* button,
                                                    const UIUpgradeItemGroupModel& info) {
    button->SetMaterialButton(nullptr, info.BgAtlasName, info.BgSpriteName, info.InventoryCount, info.RequiredCount,
                              info.DecreaseButtonActive);
    // Must follow SetMaterialButton, which was given a null sprite and so clears the old icon;
    // loading first would have the new icon wiped out again.
    button->LoadItemIcon(info.MaterialIconAtlasName, info.MaterialIconSpriteName);
    // A tile without a finder keeps its look and has nothing to find.
    if (!button->MaterialFinder())
        return;
    button->SubscribeToAssignedMaterialFinder();
    // A model without finder data empties the finder, so it cannot go on showing the drop areas of
    // the material that this tile held before.
    if (info.MaterialFinderModel)
        button->MaterialFinder()->Populate(info.MaterialFinderModel.Get(), true);
    else
        button->MaterialFinder()->Depopulate();
}

void UICharacterUpgradeItemGroup::SubscribeToMaterialButton(UIUpgradeMaterialButton* button) {
    if (!button)
        return ITEM_GROUP_LOG.Error("SubscribeToMaterialButton: Button input is null");
    // The list is both the guard against adding the handlers twice and the record that Dispose
    // works through.
    if (std::ranges::find(subscribedButtons, button) != subscribedButtons.end())
        return;
    subscribedButtons.push_back(button);
    button->EventInfoClicked.Add(this, &UICharacterUpgradeItemGroup::OnInfoClicked);
    button->EventMaterialFinderDropAreaClicked.Add(this, &UICharacterUpgradeItemGroup::OnMaterialFinderDropAreaClicked);
    button->EventMaterialFinderBgClicked.Add(this, &UICharacterUpgradeItemGroup::OnMaterialFinderBgClicked);
}

void UICharacterUpgradeItemGroup::UnsubscribeToMaterialButton(UIUpgradeMaterialButton* button) {
    if (!button)
        return ITEM_GROUP_LOG.Error("UnsubscribeToMaterialButton: Button input is null");
    const auto found = std::ranges::find(subscribedButtons, button);
    // A button that was never subscribed, or is already removed, is left alone, so repeated calls
    // are harmless.
    if (found == subscribedButtons.end())
        return;
    subscribedButtons.erase(found);
    button->EventInfoClicked.Remove(this);
    button->EventMaterialFinderDropAreaClicked.Remove(this);
    button->EventMaterialFinderBgClicked.Remove(this);
}

// A null button is ignored, and a button without a finder does nothing, so callers need not check
// either case.
void UICharacterUpgradeItemGroup::ShowMaterialFinderForButton(UIUpgradeMaterialButton* button) {
    if (button)
        button->ShowMaterialFinder();
}

void UICharacterUpgradeItemGroup::HideMaterialFinderForButton(UIUpgradeMaterialButton* button) {
    if (button)
        button->HideMaterialFinder();
}

REGISTER_COMPONENT(UICharacterUpgradeItemGroup);

} // namespace pellinor
