/*
 * Turns clicks on the character pages' tabs, list entries and preview buttons into events for the
 * owner of the page, and draws the state that the owner hands back. Tab buttons live in two lazily
 * built tables, one from button to callback and one from substate index to button; the player page
 * extends both with its bond tab. List entries are pooled nodes: Populate rents them, and a node's
 * toggle reports through the node's event to the panel's EventCharacterSelected. Init comes before
 * use and Dispose after it, with flags that keep a repeated Subscribe from listening twice.
 */
#include "game/cadet/widgets/ui_cadet_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/toggle.h"
#include "game/cadet/cadet_navigation.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {
namespace {

constexpr Logger PLAYER_PANEL_LOG("{0}| ", "UIPlayerCadetPanel");

} // namespace

// Fields declared Optional may stay unbound in a template, so the methods below test them before
// each use.
void UICharacterInfoTypeButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields.Optional("notificationObject", notificationObject);
    fields.Optional("buttonIcon", buttonIcon);
    fields.Optional("buttonText", buttonText);
    fields.Optional("defaultColor", defaultColor);
    fields.Optional("selectedColor", selectedColor);
}

void UICharacterInfoTypeButton::AddListener(const Callback<>& callback) {
    if (gameButton)
        gameButton->AddListener(callback);
}

// Takes away only what this owner added, whereas ClearListener empties the button's listeners
// whoever added them.
void UICharacterInfoTypeButton::RemoveListener(const Object* owner) {
    if (gameButton)
        gameButton->RemoveListener(owner);
}

void UICharacterInfoTypeButton::ClearListener() {
    if (gameButton)
        gameButton->ClearListener();
}

// Both colours start as white, so a template that binds neither draws the same tint in both
// states.
void UICharacterInfoTypeButton::SetIsSelected(bool selected) {
    isSelected = selected;
    const Color color = selected ? selectedColor : defaultColor;
    if (buttonIcon)
        buttonIcon->SetColor(color);
    if (buttonText)
        buttonText->SetColor(color);
}

void UICharacterInfoTypeButton::SetActiveNotification(bool isActive) {
    if (notificationObject)
        notificationObject->SetActive(isActive);
}

REGISTER_COMPONENT(UICharacterInfoTypeButton);

void UICharacterSelectNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("icon", icon);
    fields("characterToggleButton", characterToggleButton);
    fields.Optional("dotNotificationObject", dotNotificationObject);
    fields("selectedGroup", selectedGroup);
    fields.Optional("characterBG", characterBG);
    fields.Optional("characterSelectedBG", characterSelectedBG);
    fields.Optional("characterFrame", characterFrame);
    fields.Optional("characterFrameGlow", characterFrameGlow);
    fields.Optional("characterBGVFXObject", characterBGVFXObject);
    fields.Optional("characterBGVFXImage", characterBGVFXImage);
}

// Runs for each rented node. It leaves the toggle, the sprites and the id alone: Clear has reset
// those when the node was last returned, and SetCharacterNode fills them.
void UICharacterSelectNode::Init() {
    SetActiveSelectedFrame(false);
    SetActiveDotNotification(false);
    Subscribe();
}

void UICharacterSelectNode::Subscribe() {
    if (hasSubscribed)
        return;
    // The flag pairs each Add with one Remove, so Init may run again on a node that is still
    // subscribed.
    hasSubscribed = true;
    characterToggleButton->EventToggleValueChanged.Add(this, &UICharacterSelectNode::OnCharacterSelected);
}

void UICharacterSelectNode::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    if (characterToggleButton)
        characterToggleButton->EventToggleValueChanged.Remove(this);
}

// Null sprites are passed on to the images as they are, which is how Clear wipes a node through
// this same method.
void UICharacterSelectNode::SetCharacterNode(const std::string& id, Shared<Sprite> characterIcon, Shared<Sprite> bgIcon,
                                             Shared<Sprite> frameIcon, bool isShowBGVFX, Color bgVFXColor) {
    SetIcon(icon.Get(), std::move(characterIcon));
    // The background goes to two images: the first call takes a copy and the second moves the
    // sprite away. Swapping them would hand a moved-from, empty sprite to the other image. The
    // frame and its glow follow the same order.
    SetIcon(characterBG.Get(), bgIcon);
    SetIcon(characterSelectedBG.Get(), std::move(bgIcon));
    SetIcon(characterFrame.Get(), frameIcon);
    SetIcon(characterFrameGlow.Get(), std::move(frameIcon));
    SetCharacterId(id);
    if (characterBGVFXObject)
        characterBGVFXObject->SetActive(isShowBGVFX);
    // A colour that the rarity leaves transparent black tints nothing.
    const float squared = bgVFXColor.r * bgVFXColor.r + bgVFXColor.g * bgVFXColor.g + bgVFXColor.b * bgVFXColor.b +
                          bgVFXColor.a * bgVFXColor.a;
    // The sum includes alpha, so only a colour with all four parts near zero turns white. The
    // default {0, 0, 0, 0} gives 0 and becomes white; opaque black {0, 0, 0, 1} gives 1 and stays
    // black.
    if (characterBGVFXImage)
        characterBGVFXImage->SetColor(squared < 1e-10f ? Color{1, 1, 1, 1} : bgVFXColor);
}

// The plain and the selected background replace each other, so where both are bound just one of
// them is active. The toggle is not touched; a caller that wants it to agree with the frame must
// set it too.
void UICharacterSelectNode::SetActiveSelectedFrame(bool isSelected) {
    selectedGroup->SetActive(isSelected);
    if (characterSelectedBG)
        characterSelectedBG->SetActive(isSelected);
    if (characterBG)
        characterBG->SetActive(!isSelected);
}

void UICharacterSelectNode::SetActiveDotNotification(bool isActive) {
    if (dotNotificationObject)
        dotNotificationObject->SetActive(isActive);
}

void UICharacterSelectNode::SetDefaultNode() {
    characterToggleButton->SetDefaultToggle(true);
}

// Runs for switching off as well as on. When the choice moves from one node to another, the first
// only loses its frame and the second alone raises the event, so listeners get one id for the
// change. The frame is set before the event, so they find it already shown.
void UICharacterSelectNode::OnCharacterSelected(bool isOn) {
    SetActiveSelectedFrame(isOn);
    if (isOn)
        EventCharacterSelect(characterId);
}

void UICharacterSelectNode::Clear() {
    // Switched off silently, so OnCharacterSelected does not run; that is why the frame has to be
    // hidden by hand below.
    if (characterToggleButton)
        characterToggleButton->SetIsOnWithoutNotify(false);
    SetCharacterNode({}, nullptr, nullptr, nullptr, false, Color{1, 1, 1, 1});
    SetActiveSelectedFrame(false);
    SetActiveDotNotification(false);
}

// Listeners of EventCharacterSelect stay attached here; OnReturned is what drops them.
void UICharacterSelectNode::Dispose() {
    Unsubscribe();
    Clear();
}

void UICharacterSelectNode::SetIcon(Image* targetImage, Shared<Sprite> sprite) {
    if (targetImage)
        targetImage->SetSprite(std::move(sprite));
}

void UICharacterSelectNode::SetToggleGroup(ToggleGroup* toggleGroup) {
    characterToggleButton->SetGroup(toggleGroup);
}

bool UICharacterSelectNode::IsSelectedFrameShown() const {
    return selectedGroup && selectedGroup->IsActiveSelf();
}

bool UICharacterSelectNode::IsDotShown() const {
    return dotNotificationObject && dotNotificationObject->IsActiveSelf();
}

void UICharacterSelectNode::OnReturned() {
    Unsubscribe();
    Clear();
    // The next renter adds its own listener. Without this, a reused node would still report to the
    // panel that held it before.
    EventCharacterSelect.Clear();
    PoolObject::OnReturned();
}

REGISTER_COMPONENT(UICharacterSelectNode);

void BaseUICadetPanel::Describe(Fields& fields) {
    fields.Optional("defaultCharacterArtSprite", defaultCharacterArtSprite);
    fields("backgroundImage", backgroundImage);
    fields.Optional("blockInputBGButton", blockInputBGButton);
    fields("characterArtParent", characterArtParent);
    fields("fullBodyArtButton", fullBodyArtButton);
    fields("characterArt", characterArt);
    fields.Optional("animatedArtParent", animatedArtParent);
    fields("statusInfoButton", statusInfoButton);
    fields("gearInfoButton", gearInfoButton);
    fields("enhancementButton", enhancementButton);
    fields("skillInfoButton", skillInfoButton);
    fields("profileInfoButton", profileInfoButton);
}

// Both builder calls are virtual, so on the player page they reach the overrides and the bond tab
// is in the tables before Subscribe walks them.
void BaseUICadetPanel::Init() {
    InitInfoButtonToActionMapper();
    InitInfoButtonToStateIndexMapper();
    Subscribe();
}

// Builds the table on the first call and returns the same one until Dispose resets it. Each
// callback raises its event at the moment of the press, so listeners added to that event later are
// reached too.
BaseUICadetPanel::ButtonActionMap& BaseUICadetPanel::InitInfoButtonToActionMapper() {
    if (infoButtonToActionMapper)
        return *infoButtonToActionMapper;
    infoButtonToActionMapper.emplace();
    // Bound to this panel as owner, the same key that Unsubscribe passes to RemoveListener.
    infoButtonToActionMapper->emplace_back(statusInfoButton, Bind(this, [this] { EventStatusInfoButtonPressed(); }));
    infoButtonToActionMapper->emplace_back(gearInfoButton, Bind(this, [this] { EventGearInfoButtonPressed(); }));
    infoButtonToActionMapper->emplace_back(enhancementButton, Bind(this, [this] { EventEnhancementButtonPressed(); }));
    infoButtonToActionMapper->emplace_back(skillInfoButton, Bind(this, [this] { EventSkillInfoButtonPressed(); }));
    infoButtonToActionMapper->emplace_back(profileInfoButton, Bind(this, [this] { EventProfileInfoButtonPressed(); }));
    return *infoButtonToActionMapper;
}

// Keyed by the substate's TypeIndex, the number that SetSelectedStateType and
// UpdateInfoTypeButtonDotNotification work with.
Map<int, Ref<UICharacterInfoTypeButton>>& BaseUICadetPanel::InitInfoButtonToStateIndexMapper() {
    if (stateIndexToInfoButtonMapper)
        return *stateIndexToInfoButtonMapper;
    stateIndexToInfoButtonMapper.emplace();
    stateIndexToInfoButtonMapper->TryAdd(CadetMenuSubstateTypeEnum::Stats->TypeIndex, statusInfoButton);
    stateIndexToInfoButtonMapper->TryAdd(CadetMenuSubstateTypeEnum::AnimaGear->TypeIndex, gearInfoButton);
    stateIndexToInfoButtonMapper->TryAdd(CadetMenuSubstateTypeEnum::Enhancement->TypeIndex, enhancementButton);
    stateIndexToInfoButtonMapper->TryAdd(CadetMenuSubstateTypeEnum::Skills->TypeIndex, skillInfoButton);
    stateIndexToInfoButtonMapper->TryAdd(CadetMenuSubstateTypeEnum::Profile->TypeIndex, profileInfoButton);
    return *stateIndexToInfoButtonMapper;
}

void BaseUICadetPanel::Subscribe() {
    if (hasSubscribed)
        return;
    hasSubscribed = true;
    fullBodyArtButton->ButtonClicked.Add(this, &BaseUICadetPanel::OnFullBodyArtButtonClicked);
    if (blockInputBGButton)
        blockInputBGButton->ButtonClicked.Add(this, &BaseUICadetPanel::OnBlockInputBGButtonClicked);
    for (const auto& [button, callback] : InitInfoButtonToActionMapper())
        if (button && callback)
            button->AddListener(callback);
}

void BaseUICadetPanel::Unsubscribe() {
    if (!hasSubscribed)
        return;
    hasSubscribed = false;
    if (fullBodyArtButton)
        fullBodyArtButton->ButtonClicked.Remove(this);
    if (blockInputBGButton)
        blockInputBGButton->ButtonClicked.Remove(this);
    // Reads the member and not the builder: a table that was never built has no listeners to
    // remove, and tearing down must not create one.
    if (infoButtonToActionMapper)
        for (const auto& [button, callback] : *infoButtonToActionMapper)
            if (button)
                button->RemoveListener(this);
}

void BaseUICadetPanel::Dispose() {
    // Must come before the resets, because Unsubscribe finds the tabs through the action table.
    // With the table gone first, their listeners would stay attached.
    Unsubscribe();
    infoButtonToActionMapper.reset();
    stateIndexToInfoButtonMapper.reset();
}

// Visits each tab, so the earlier selection is cleared in the same pass. An index that belongs to
// no tab leaves them all unselected.
void BaseUICadetPanel::SetSelectedStateType(int selectedTypeIndex) {
    for (const auto& [index, button] : InitInfoButtonToStateIndexMapper())
        if (button)
            button->SetIsSelected(index == selectedTypeIndex);
}

void BaseUICadetPanel::SetCharacterArt(Shared<Sprite> characterSprite) {
    // A null sprite falls back to the default art, which is itself optional and may be null.
    characterArt->SetSprite(characterSprite ? std::move(characterSprite) : defaultCharacterArtSprite);
}

void BaseUICadetPanel::SetActiveBackgroundImage(bool isActive) {
    backgroundImage->SetActive(isActive);
}

void BaseUICadetPanel::SetActiveCharacterArt(bool isActive) {
    characterArtParent->SetActive(isActive);
}

void BaseUICadetPanel::SetBlockInputBGButtonActiveStatus(bool isActive) {
    if (blockInputBGButton)
        blockInputBGButton->SetActive(isActive);
}

void UIPlayerCadetPanel::Describe(Fields& fields) {
    BaseUICadetPanel::Describe(fields);
    fields("bondInfoButton", bondInfoButton);
    fields.Optional("animator", animator);
    fields("characterSelectToggleGroup", characterSelectToggleGroup);
}

BaseUICadetPanel::ButtonActionMap& UIPlayerCadetPanel::InitInfoButtonToActionMapper() {
    // This test has to stand before the base call: the base returns an existing table unchanged,
    // so without it each call would append the bond tab again and one press would be handled more
    // than once after the next Subscribe.
    if (infoButtonToActionMapper)
        return *infoButtonToActionMapper;
    ButtonActionMap& map = BaseUICadetPanel::InitInfoButtonToActionMapper();
    map.emplace_back(bondInfoButton, Bind(this, [this] { EventBondInfoButtonPressed(); }));
    return map;
}

Map<int, Ref<UICharacterInfoTypeButton>>& UIPlayerCadetPanel::InitInfoButtonToStateIndexMapper() {
    if (stateIndexToInfoButtonMapper)
        return *stateIndexToInfoButtonMapper;
    // The base call creates the table; calling the base version directly beforehand would make the
    // test above return a table without the bond tab.
    Map<int, Ref<UICharacterInfoTypeButton>>& map = BaseUICadetPanel::InitInfoButtonToStateIndexMapper();
    map.TryAdd(CadetMenuSubstateTypeEnum::Bond->TypeIndex, bondInfoButton);
    return map;
}

void UIPlayerCadetPanel::Dispose() {
    ClearCharacterNode();
    BaseUICadetPanel::Dispose();
}

// Replaces the whole list. No node is selected afterwards, so the caller follows with
// TriggerCharacterNode to choose one and notify, or SetSelectedCharacter to mark one silently.
void UIPlayerCadetPanel::Populate(const UICharacterSelectModel& model) {
    uiCharacterSelectNodeTemplate = model.UICharacterSelectNodeTemplate;
    // Old nodes go back even when the new model has no template, which leaves the list empty.
    ClearCharacterNode();
    if (!uiCharacterSelectNodeTemplate)
        return;
    for (const CharacterSelectIconDataWithAtlas& entry : model.CharacterIconAtlasNamepair) {
        // The order here fixes the positions in sprites: 0 is the icon, 1 the rarity frame, 2 the
        // rarity background.
        const std::pair<const Shared<SpriteAtlas>*, const std::string*> wanted[] = {
            {&entry.CharacterIconAtlas, &entry.CharacterIconName},
            {&entry.CharacterRarityAtlas, &entry.CharacterRarityFrameIconName},
            {&entry.CharacterRarityBGAtlas, &entry.CharacterRarityBGIconName}};
        std::vector<Shared<Sprite>> sprites;
        for (const auto& [atlas, name] : wanted) {
            Shared<Sprite> sprite = UISimpleAtlasSpriteHelper::TryGetSpriteFromAtlas(*atlas, *name);
            if (!sprite) {
                PLAYER_PANEL_LOG.On(LogChannel::All)
                    .Error("Populate: Can't get character sprite {} from atlas {}", *name,
                           *atlas ? (*atlas)->Address() : std::string());
                break;
            }
            sprites.push_back(std::move(sprite));
        }
        // A missing sprite ended the loop early, so fewer than three means that the entry is
        // skipped whole and no node is rented for it. If the frame is missing, for example,
        // sprites holds just the icon.
        if (sprites.size() != 3)
            continue;
        const Ref<UICharacterSelectNode> node =
            uiCharacterSelectNodeTemplate->Rent(characterSelectToggleGroup->GetTransform());
        node->Init();
        // A pooled node may carry another scale from its earlier place, so it is set back to its
        // own size under the new parent.
        node->GetTransform()->SetLocalScale({1, 1, 1});
        node->EventCharacterSelect.Add(this, &UIPlayerCadetPanel::OnCharacterSelect);
        characterSelectNodes.push_back(node);
        // The background is passed before the frame, hence index 2 ahead of index 1.
        node->SetCharacterNode(entry.CharacterID, sprites[0], sprites[2], sprites[1], entry.IsShowBGVFX,
                               entry.BGVFXColor);
        node->SetToggleGroup(characterSelectToggleGroup.Get());
    }
}

// Selects through the toggle, so a node that was off reports its id as if the player had chosen
// it; one already on raises nothing. An empty id goes straight to the first node, an unknown one
// does so after a warning.
void UIPlayerCadetPanel::TriggerCharacterNode(const std::string& characterID) {
    if (characterSelectNodes.empty()) {
        PLAYER_PANEL_LOG.On(LogChannel::All).Error("TriggerCharacterNode: CharacterSelectNodes cannot be empty");
        return;
    }
    if (!characterID.empty()) {
        for (const Ref<UICharacterSelectNode>& node : characterSelectNodes)
            if (node && node->CharacterID() == characterID) {
                node->SetDefaultNode();
                return;
            }
        PLAYER_PANEL_LOG.On(LogChannel::StagingAndDevelopment)
            .Warning("TriggerCharacterNode: Can't find the character node with ID {}", characterID);
    }
    characterSelectNodes.front()->SetDefaultNode();
}

// A list filled again has every toggle off: the selected cadet's is switched on without a selection, so that the
// next cadet chosen switches it off and takes its frame away.
void UIPlayerCadetPanel::SetSelectedCharacter(const std::string& characterId) {
    for (const Ref<UICharacterSelectNode>& node : characterSelectNodes)
        if (node && node->CharacterID() == characterId && node->Toggle())
            node->Toggle()->SetIsOnWithoutNotify(true);
    // The silent switch above does not reach OnCharacterSelected, so the frames are set here for
    // the whole list. An id that matches no node hides them all.
    for (const Ref<UICharacterSelectNode>& node : characterSelectNodes)
        if (node)
            node->SetActiveSelectedFrame(node->CharacterID() == characterId);
}

void UIPlayerCadetPanel::ClearCharacterNode() {
    // The member is emptied before the nodes are returned, so code that runs during a return sees
    // an empty list and not nodes that are half given back.
    const std::vector<Ref<UICharacterSelectNode>> nodes = std::exchange(characterSelectNodes, {});
    for (const Ref<UICharacterSelectNode>& node : nodes)
        if (node) {
            // OnReturned unsubscribes as well; the node's flag turns the second call into nothing.
            node->Unsubscribe();
            node->Return();
        }
}

// The animator is optional in the template: without one, the transition is skipped and an error is
// logged.
void UIPlayerCadetPanel::ResetAnimatorTrigger(std::string_view trigger) {
    if (!animator) {
        Logger("UIPlayerCadetPanel| ").Error("ResetAnimatorTrigger : Animator is missing");
        return;
    }
    ResetAndSetTrigger(animator.Get(), trigger);
}

void UIPlayerCadetPanel::UpdateCharacterSelectionDotNotification(
    const Map<std::string, DotNotificationStatus>& characterNotifications) {
    for (const Ref<UICharacterSelectNode>& node : characterSelectNodes) {
        if (!node)
            continue;
        const DotNotificationStatus* status = characterNotifications.TryGet(node->CharacterID());
        // Each listed character is expected in the map. When one is absent, its dot keeps its last
        // state.
        if (!status) {
            PLAYER_PANEL_LOG.On(LogChannel::All)
                .Error("UpdateCharacterSelectionDotNotification: Can't get notification status for existing selection "
                       "node of character <{}>.",
                       node->CharacterID());
            continue;
        }
        node->SetActiveDotNotification(status->HasNotification());
    }
}

void UIPlayerCadetPanel::UpdateInfoTypeButtonDotNotification(const Map<int, DotNotificationStatus>& infoNotifications) {
    for (const auto& [index, button] : InitInfoButtonToStateIndexMapper()) {
        if (!button)
            continue;
        const DotNotificationStatus* status = infoNotifications.TryGet(index);
        // Unlike the character list, a tab without an entry is normal and has its dot switched
        // off.
        button->SetActiveNotification(status && status->HasNotification());
    }
}

REGISTER_COMPONENT(UIPlayerCadetPanel);
REGISTER_COMPONENT(UIPreviewCadetPanel);

void UIPreviewPanelHelper::Describe(Fields& fields) {
    fields("minLevelButton", minLevelButton);
    fields("maxLevelButton", maxLevelButton);
    fields("backButton", backButton);
}

void UIPreviewPanelHelper::Init() {
    // No flag guards this class, so a repeated Init first removes the handlers of the one before.
    ClearListener();
    AddListener();
}

void UIPreviewPanelHelper::AddListener() {
    minLevelButton->ButtonClicked.Add(this, [this] { EventMinLevelButtonClicked(); });
    maxLevelButton->ButtonClicked.Add(this, [this] { EventMaxLevelButtonClicked(); });
    backButton->ButtonClicked.Add(this, [this] { EventBackButtonClicked(); });
}

void UIPreviewPanelHelper::ClearListener() {
    // Lambdas cannot be compared with each other, so removal goes by the owner given to Add.
    // Unbound buttons are skipped.
    for (const Ref<ButtonWithEvent>& button : {minLevelButton, maxLevelButton, backButton})
        if (button)
            button->ButtonClicked.Remove(this);
}

// The three conditions exclude each other, so exactly one button is active after each call: true
// with true leaves the minimum button, true with false the maximum button, and with a false first
// argument the second no longer counts.
void UIPreviewPanelHelper::SetButtonsEnable(bool isPreviewButtonEnable, bool isPreviewMaxLevel) {
    minLevelButton->SetActive(isPreviewButtonEnable && isPreviewMaxLevel);
    maxLevelButton->SetActive(isPreviewButtonEnable && !isPreviewMaxLevel);
    backButton->SetActive(!isPreviewButtonEnable);
}

REGISTER_COMPONENT(UIPreviewPanelHelper);

} // namespace pellinor
