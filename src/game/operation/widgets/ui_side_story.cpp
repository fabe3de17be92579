/*
 * Drives the side story page, from single portraits through chapter nodes and their groups to the
 * chapter strip and the act list. Models arrive with their character nodes already rented; a
 * chapter node places those it takes over and returns them to the pool in Dispose. Clicks travel
 * upwards: a chapter node raises its chapter id, while the strip's arrows and the title bar's
 * buttons are relayed through the page. Asset names and parents are published by each area's Init
 * and withdrawn by its Dispose, so the page's getters give useful answers between those two calls.
 */
#include "game/operation/widgets/ui_side_story.h"

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

namespace pellinor {
namespace {

constexpr Logger LOG("UISideStory| ");

// A label given a key follows a change of language while the page is open.
void SetKeyText(Text* label, const std::string& key) {
    // An empty key clears the label's localized values, so a node used again does not go on
    // showing the name of the chapter it held before.
    if (key.empty())
        return LocalizationHelper::ClearLocalizedTextValues(label);
    LocalizationHelper::SetLocalizedText(label, key);
}

// Pooled nodes keep the scale of whatever layout they last sat in; a node handed over is placed afresh.
void Place(UISideStoryCharacterNode& node, Transform* parent, bool keepWorldPosition) {
    // The parent is set first, because the position, rotation and scale that follow are relative
    // to it. The quaternion has its real part in front, so 1, 0, 0, 0 means no rotation.
    node.GetTransform()->SetParent(parent, keepWorldPosition);
    node.GetTransform()->SetLocalPosition({0, 0, 0});
    node.GetTransform()->SetLocalRotation(Quaternion{1, 0, 0, 0});
    node.SetLocalScale(1, 1, 1);
}

} // namespace

void UISideStoryCharacterNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("characterImage", characterImage);
    fields("characterFrameImage", characterFrameImage);
    fields("characterBG", characterBG);
    fields("lockPanel", lockPanel);
}

// A model without a ground sprite leaves the present ground untouched, while an empty character
// sprite does replace the portrait. Dispose clears both images, so a node that went through it
// does not start with the ground of an earlier character.
void UISideStoryCharacterNode::Init(const UISideStoryCharacterNodeModel& model) {
    characterImage->SetSprite(model.CharacterSprite);
    lockPanel->SetActive(model.IsLocked);
    SetLocalScale(1, 1, 1);
    if (model.BGSprite)
        characterBG->SetSprite(model.BGSprite);
}

void UISideStoryCharacterNode::SetLocalScale(float x, float y, float z) {
    GetTransform()->SetLocalScale({x, y, z});
}

// The lock is not stored separately but read back from the panel that Init switched. A node
// without a lock panel counts as unlocked.
bool UISideStoryCharacterNode::IsLocked() const {
    return lockPanel && lockPanel->IsActiveSelf();
}

// Emptying the images keeps a node waiting in the pool from showing or holding on to the sprites
// of its last character.
void UISideStoryCharacterNode::Dispose() {
    if (characterImage)
        characterImage->SetSprite(nullptr);
    if (characterBG)
        characterBG->SetSprite(nullptr);
}

REGISTER_COMPONENT(UISideStoryCharacterNode);

void UISideStoryChapterNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("relatedCharacterParent", relatedCharacterParent);
    fields("chapterNameText", chapterNameText);
    fields("chapterButton", chapterButton);
    fields("notificationIcon", notificationIcon);
    fields("clearedIcon", clearedIcon);
    fields("lockPanel", lockPanel);
    fields("requireHangoutObject", requireHangoutObject);
    fields("relationImage", relationImage);
    fields("requiredCharacterParent", requiredCharacterParent);
}

// Expects a node that is fresh or has been through Dispose: the character references are
// overwritten here, and nodes left from an earlier Init would never be returned to the pool.
void UISideStoryChapterNode::Init(const UISideStoryChapterNodeModel& model) {
    chapterId = model.ChapterId;
    SetChapterName(model.ChapterNameLocalizedKey);
    SetupRelatedCharacters(model.UIRelatedCharacters);
    SetNotificationStatus(model.HasNotification);
    SetClearedStatus(model.IsCleared);
    SetLockStatus(model);
    isLocked = model.IsLocked;
    // Removing the handler before adding it keeps one subscription when Init runs again; with two,
    // a single click would raise the chapter event twice.
    chapterButton->ButtonClicked.Remove(this);
    chapterButton->ButtonClicked.Add(this, &UISideStoryChapterNode::OnChapterButtonClicked);
}

void UISideStoryChapterNode::SetChapterName(const std::string& localizationKey) {
    SetKeyText(chapterNameText.Get(), localizationKey);
}

// Takes over the rented nodes, which Dispose later returns. Empty entries stay in the list but are
// passed over, both here and on return.
void UISideStoryChapterNode::SetupRelatedCharacters(const std::vector<Ref<UISideStoryCharacterNode>>& characters) {
    uiRelatedCharacters = characters;
    for (const Ref<UISideStoryCharacterNode>& character : uiRelatedCharacters)
        if (character)
            Place(*character, relatedCharacterParent.Get(), false);
}

void UISideStoryChapterNode::SetNotificationStatus(bool isOn) {
    notificationIcon->SetActive(isOn);
}

void UISideStoryChapterNode::SetClearedStatus(bool isOn) {
    clearedIcon->SetActive(isOn);
}

void UISideStoryChapterNode::SetLockStatus(const UISideStoryChapterNodeModel& model) {
    lockPanel->SetActive(model.IsLocked);
    // The lock shows the two cadets that it needs; the chapter's own portraits would peek out above it.
    relatedCharacterParent->GetSceneObject()->SetActive(!model.IsLocked);
    // The hangout hint needs both flags: a chapter with IsRequireHangout set shows it while locked
    // and loses it once IsLocked is false.
    requireHangoutObject->SetActive(model.IsLocked && model.IsRequireHangout);
    // An open chapter stops here, so required characters in its model are neither placed nor taken
    // over. Whoever rented them for an unlocked chapter still has to return them.
    if (!model.IsLocked)
        return;
    SetupRequiredCharacters(model.UIFirstRequiredCharacter, model.UISecondRequiredCharacter);
    relationImage->SetColor(model.RequiredCharactersRelationColor);
}

// Both references are stored before placing, so that Dispose can find them. Either may be empty,
// which leaves one portrait or none beside the relation image.
void UISideStoryChapterNode::SetupRequiredCharacters(const Ref<UISideStoryCharacterNode>& first,
                                                     const Ref<UISideStoryCharacterNode>& second) {
    uiFirstRequiredCharacter = first;
    uiSecondRequiredCharacter = second;
    for (const Ref<UISideStoryCharacterNode>& character : {first, second})
        if (character)
            Place(*character, requiredCharacterParent.Get(), false);
}

// The lock is kept here as well as shown: a chapter that is not open never opens, whatever the template holds.
void UISideStoryChapterNode::OnChapterButtonClicked() {
    if (!isLocked)
        EventChapterButtonClicked(chapterId);
}

void UISideStoryChapterNode::Dispose() {
    if (chapterButton)
        chapterButton->ButtonClicked.Remove(this);
    // The list is moved out of the member before the loop, so the node no longer refers to
    // characters that are on their way back to the pool, and a second Dispose finds nothing to
    // return.
    for (const Ref<UISideStoryCharacterNode>& character : std::exchange(uiRelatedCharacters, {}))
        if (character) {
            // The portrait is cleared before Return, because from then on the pool may give the
            // node to another user, whose sprites a later clear would wipe.
            character->Dispose();
            character->Return();
        }
    // The loop runs over pointers to the two members rather than over copies, so that setting null
    // at the end empties the members themselves.
    for (Ref<UISideStoryCharacterNode>* character : {&uiFirstRequiredCharacter, &uiSecondRequiredCharacter}) {
        if (*character) {
            (*character)->Dispose();
            (*character)->Return();
        }
        *character = nullptr;
    }
    isLocked = false;
    chapterId.clear();
}

REGISTER_COMPONENT(UISideStoryChapterNode);

void UISideStoryChapterNodeGroup::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("nodeParent", nodeParent);
    fields("rectTransform", rectTransform);
}

void UISideStoryChapterNodeGroup::Init() {
    SetLocalScale(1, 1, 1);
}

void UISideStoryChapterNodeGroup::SetLocalScale(float x, float y, float z) {
    GetTransform()->SetLocalScale({x, y, z});
}

// Reads the width from the current rect on each call, so a later change of layout is seen. Without
// a rect the answer is 0, which a caller must not divide by.
float UISideStoryChapterNodeGroup::GetWidth() const {
    return rectTransform ? rectTransform->GetRect().width : 0;
}

void UISideStoryChapterNodeGroup::Dispose() {}

REGISTER_COMPONENT(UISideStoryChapterNodeGroup);

void UISideStoryChapterSelectionArea::Describe(Fields& fields) {
    fields("chapterNodeGroupAssetName", chapterNodeGroupAssetName);
    fields("chapterNodeAssetName", chapterNodeAssetName);
    fields("nodeParent", nodeParent);
    fields("prevButton", prevButton);
    fields("nextButton", nextButton);
}

// Copies the configured names and the strip's parent into the values that the public getters read.
// The configured fields stay as they are, so the area can be initialized again after Dispose.
void UISideStoryChapterSelectionArea::Init() {
    chapterNodeAssetNameProperty = chapterNodeAssetName;
    chapterNodeGroupAssetNameProperty = chapterNodeGroupAssetName;
    nodeParentProperty = nodeParent.Get();
    // Unlike the chapter node, the area adds its handlers without removing them first, so each
    // Init must be paired with a Dispose before the next one.
    prevButton->ButtonClicked.Add(this, &UISideStoryChapterSelectionArea::OnPrevButtonClicked);
    nextButton->ButtonClicked.Add(this, &UISideStoryChapterSelectionArea::OnNextButtonClicked);
}

void UISideStoryChapterSelectionArea::Dispose() {
    for (ButtonWithEvent* button : {prevButton.Get(), nextButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    // Puts the strip back at its anchor, so that a later opening starts from page 0 rather than
    // from the page last shown.
    if (nodeParent)
        nodeParent->SetAnchoredPosition({0, 0});
    chapterNodeAssetNameProperty.clear();
    chapterNodeGroupAssetNameProperty.clear();
    nodeParentProperty = nullptr;
}

// The strip is placed from its anchor, so that page 0 sits at the window's left edge whatever the screen's shape.
void UISideStoryChapterSelectionArea::SetNodeParentLocalPosition(float x, float y, float z) {
    if (nodeParent)
        nodeParent->SetAnchoredPosition({x, y});
}

void UISideStoryChapterSelectionArea::SetChapterSelectionPrevButtonActive(bool isActive) {
    prevButton->GetSceneObject()->SetActive(isActive);
}

void UISideStoryChapterSelectionArea::SetChapterSelectionNextButtonActive(bool isActive) {
    nextButton->GetSceneObject()->SetActive(isActive);
}

REGISTER_COMPONENT(UISideStoryChapterSelectionArea);

void UISideStoryActSelectionArea::Describe(Fields& fields) {
    fields("actNodeAssetName", actNodeAssetName);
    fields("nodeParent", nodeParent);
    fields("relatedCharacterParent", relatedCharacterParent);
    fields("chapterNameText", chapterNameText);
    // The scroller is declared optional, and so Init, Dispose and MoveToLatestAct each check for
    // it before use.
    fields.Optional("autoSmoothScroll", autoSmoothScroll);
}

// Publishes the act node's asset name and the two parents in the same way as the chapter area, for
// whoever creates the act nodes and portraits.
void UISideStoryActSelectionArea::Init() {
    actNodeAssetNameProperty = actNodeAssetName;
    actNodeParentProperty = nodeParent.Get();
    relatedCharacterParentProperty = relatedCharacterParent.Get();
    if (autoSmoothScroll)
        autoSmoothScroll->Init();
}

void UISideStoryActSelectionArea::Dispose() {
    actNodeAssetNameProperty.clear();
    actNodeParentProperty = nullptr;
    relatedCharacterParentProperty = nullptr;
    if (autoSmoothScroll)
        autoSmoothScroll->Dispose();
}

void UISideStoryActSelectionArea::SetChapterLocalizedName(const std::string& localizationKey) {
    SetKeyText(chapterNameText.Get(), localizationKey);
}

void UISideStoryActSelectionArea::MoveToLatestAct(int index) {
    // A page without a scroller still shows its acts; the jump to the latest one is dropped and an
    // error is logged.
    if (!autoSmoothScroll) {
        LOG.Error("{0}:{1} - No autoSmoothScroll ref!! cannot snap", "UISideStoryActSelectionArea", "MoveToLatestAct");
        return;
    }
    autoSmoothScroll->SmoothScrollTo(index, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToCenterTarget);
}

REGISTER_COMPONENT(UISideStoryActSelectionArea);

void UISideStory::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    fields("chapterSelectionArea", chapterSelectionArea);
    fields("actSelectionArea", actSelectionArea);
    fields("background", background);
    fields("characterNodeAssetName", characterNodeAssetName);
    fields("titleText", titleText);
    fields("backButton", backButton);
    fields("mainMenuButton", mainMenuButton);
}

// Both areas are initialized before any relay is set, so their names and parents are ready by the
// time a click can reach the page's listeners.
void UISideStory::Init() {
    chapterSelectionArea->Init();
    actSelectionArea->Init();
    ShowBackground();
    // The relays pass the arrows on without moving the strip. The new position comes back through
    // SetChapterSelectionNodeParentPosition, and the arrows' visibility through the two button
    // setters.
    chapterSelectionArea->EventSideStoryChapterPrevButtonClicked.Relay(this, EventSideStoryChapterPrevButtonClicked);
    chapterSelectionArea->EventSideStoryChapterNextButtonClicked.Relay(this, EventSideStoryChapterNextButtonClicked);
    backButton->ButtonClicked.Relay(this, EventBackButtonClicked);
    mainMenuButton->ButtonClicked.Relay(this, EventMainMenuButtonClicked);
}

void UISideStory::Dispose() {
    for (ButtonWithEvent* button : {backButton.Get(), mainMenuButton.Get()})
        if (button)
            button->ButtonClicked.Remove(this);
    // The page's relays are removed before the area disposes itself. The check lets Dispose finish
    // even if the area's reference is already empty.
    if (chapterSelectionArea) {
        chapterSelectionArea->EventSideStoryChapterPrevButtonClicked.Remove(this);
        chapterSelectionArea->EventSideStoryChapterNextButtonClicked.Remove(this);
        chapterSelectionArea->Dispose();
    }
    if (actSelectionArea)
        actSelectionArea->Dispose();
}

// Guards the page methods that pass through to the chapter area. A missing reference is logged on
// each call, and the caller falls back to an empty name, a null parent or no action.
bool UISideStory::HasChapterArea() const {
    if (chapterSelectionArea)
        return true;
    LOG.Error("Missing UISideStoryChapterSelectionArea reference on UISideStory");
    return false;
}

bool UISideStory::HasActArea() const {
    if (actSelectionArea)
        return true;
    LOG.Error("Missing UISideStoryActSelectionArea reference on UISideStory");
    return false;
}

// Returned by value because the fallback is a temporary empty string, to which a reference could
// not outlive the call.
std::string UISideStory::GetChapterNodeGroupAssetName() const {
    return HasChapterArea() ? chapterSelectionArea->ChapterNodeGroupAssetName() : std::string();
}

std::string UISideStory::GetChapterNodeAssetName() const {
    return HasChapterArea() ? chapterSelectionArea->ChapterNodeAssetName() : std::string();
}

// Null means that the area is missing, or that it has not been initialized or is already disposed,
// since its published parent is empty then too. The last two cases log nothing.
Transform* UISideStory::GetChapterNodeGroupParent() const {
    return HasChapterArea() ? chapterSelectionArea->NodeParent() : nullptr;
}

std::string UISideStory::GetActNodeAssetName() const {
    return HasActArea() ? actSelectionArea->ActNodeAssetName() : std::string();
}

Transform* UISideStory::GetActNodeParent() const {
    return HasActArea() ? actSelectionArea->ActNodeParent() : nullptr;
}

Transform* UISideStory::GetActSelectionCharacterNodeParent() const {
    return HasActArea() ? actSelectionArea->RelatedCharacterParent() : nullptr;
}

void UISideStory::SetActSelectionAreaChapterLocalizedText(const std::string& localizationKey) {
    if (HasActArea())
        actSelectionArea->SetChapterLocalizedName(localizationKey);
}

void UISideStory::SetChapterSelectionNodeParentPosition(float x, float y, float z) {
    if (HasChapterArea())
        chapterSelectionArea->SetNodeParentLocalPosition(x, y, z);
}

void UISideStory::SetChapterSelectionPrevButtonActive(bool isActive) {
    if (HasChapterArea())
        chapterSelectionArea->SetChapterSelectionPrevButtonActive(isActive);
}

void UISideStory::SetChapterSelectionNextButtonActive(bool isActive) {
    if (HasChapterArea())
        chapterSelectionArea->SetChapterSelectionNextButtonActive(isActive);
}

void UISideStory::MoveToLatestAct(int index) {
    if (HasActArea())
        actSelectionArea->MoveToLatestAct(index);
}

REGISTER_COMPONENT(UISideStory);

} // namespace pellinor
