/*
 * Drives the profile page, its title and layout popups, and the card with the player's data.
 * Clicks travel outwards: a button feeds its widget's event, and each parent relays that into an
 * event of its own. Data travels inwards, from Populate on the outer panel through the nested
 * panels to texts, images and sprite loaders. Init or Initialize has to come first, since it hooks
 * up the events and makes the loaders, and Dispose undoes it. Listeners are taken off by owner
 * with Remove(this), so an object can drop its own without touching those of others.
 */
#include "game/social/widgets/ui_player_profile_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/input_field.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/extensions.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/social/widgets/ui_background_selection_popup.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/rarity_stars.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {
namespace {

// Skips a text that isn't set, so one missing widget doesn't stop the rest of the card from being
// filled or cleared.
void SetTextIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

// ---- Text popup

// ---- Title popup

namespace {

constexpr Logger TITLE_LOG("{0}| ", "UITitleSelectionPopup");

} // namespace

void UITitleSelectionNode::Describe(Fields& fields) {
    fields("button", button);
    fields("titleNameText", titleNameText);
    fields("selectedBackgroundObject", selectedBackgroundObject);
}

void UITitleSelectionNode::Init() {
    button->ButtonClicked.Add(this, &UITitleSelectionNode::OnClicked);
}

void UITitleSelectionNode::Dispose() {
    // No list entry has the index -1, so a disposed node can't be taken for a live one;
    // SetShowSelectedBackgroundAtIndex rejects negative indices too.
    nodeIndex = -1;
    if (button)
        button->ButtonClicked.Remove(this);
}

// A null model is logged and leaves the node unchanged. An empty name key hides the text instead
// of looking up an empty key.
void UITitleSelectionNode::Populate(const UITitleSelectionNodeModel* model) {
    if (!model) {
        Logger("{0}| ", "UITitleSelectionNode").Error("Populate: Model can't be null.");
        return;
    }
    // Set on both paths, so a node that was hidden for an empty name, or by Depopulate, shows its
    // text again when it gets a real one.
    titleNameText->SetActive(!model->NameLocalizationKey.empty());
    if (!model->NameLocalizationKey.empty())
        titleNameText->SetText(LocalizationHelper::GetLocalizedString(model->NameLocalizationKey));
    SetShowSelectedBackground(model->IsShowSelectedBackground);
}

void UITitleSelectionNode::SetShowSelectedBackground(bool isShowSelectedBackground) {
    selectedBackgroundObject->SetActive(isShowSelectedBackground);
}

// Hides the text and the highlight but keeps the index and the click handler, so Populate alone
// brings the node back.
void UITitleSelectionNode::Depopulate() {
    titleNameText->SetActive(false);
    selectedBackgroundObject->SetActive(false);
}

REGISTER_COMPONENT(UITitleSelectionNode);

void UITitleSelectionPopup::Describe(Fields& fields) {
    BaseSelectorUIPopup::Describe(fields);
    fields("uiSelectionNodeTemplate", uiSelectionNodeTemplate);
    fields("prefixNodeContainer", prefixNodeContainer);
    fields("suffixNodeContainer", suffixNodeContainer);
    fields("previewTitle", previewTitle);
}

void UITitleSelectionPopup::Init() {
    BaseSelectorUIPopup::Init();
    // Both lists build their nodes from one template. The container and the hook below are what
    // make a node a prefix or a suffix.
    prefixNodes.SetSource(uiSelectionNodeTemplate, prefixNodeContainer.Get());
    suffixNodes.SetSource(uiSelectionNodeTemplate, suffixNodeContainer.Get());
    // Ties a node's click to the event of its own list. The index alone wouldn't tell the two
    // apart, since both lists count from 0.
    prefixNodes.OnCreated(
        Bind(this, [this](UITitleSelectionNode& node) { node.EventNodeClicked.Relay(this, EventPrefixNodeClicked); }));
    suffixNodes.OnCreated(
        Bind(this, [this](UITitleSelectionNode& node) { node.EventNodeClicked.Relay(this, EventSuffixNodeClicked); }));
}

void UITitleSelectionPopup::Dispose() {
    // The listeners come off while the lists still hold their nodes, because after Clear there is
    // nothing left to walk. The base goes last, the reverse of Init.
    for (Nodes* nodes : {&prefixNodes, &suffixNodes}) {
        for (const Ref<UITitleSelectionNode>& node : *nodes)
            node->EventNodeClicked.Remove(this);
        nodes->Clear();
    }
    BaseSelectorUIPopup::Dispose();
}

// Numbers the nodes from 0 as they are filled, so three models give 0, 1 and 2. These are the
// positions that the highlight methods below expect. The counter is captured by reference so that
// it carries on from one node to the next, and it starts afresh for each list.
void UITitleSelectionPopup::PopulateNodes(Nodes& nodes, const std::vector<UITitleSelectionNodeModel>& models) {
    int index = 0;
    nodes.Populate(models, [&index](UITitleSelectionNode& node, const UITitleSelectionNodeModel& model) {
        node.SetIndex(index++);
        node.Populate(&model);
    });
}

// Refills both lists from one model. A null model is logged and leaves the nodes as they are; the
// preview title isn't touched here and comes through SetPreviewTitle.
void UITitleSelectionPopup::Populate(const UITitleSelectionPopupModel* model) {
    if (!model) {
        TITLE_LOG.Error("Populate: Model can't be null.");
        return;
    }
    PopulateNodes(prefixNodes, model->PrefixNodeModels);
    PopulateNodes(suffixNodes, model->SuffixNodeModels);
}

// Blanks the nodes but keeps them and their listeners; dropping those is left to Dispose.
void UITitleSelectionPopup::Depopulate() {
    for (Nodes* nodes : {&prefixNodes, &suffixNodes})
        for (const Ref<UITitleSelectionNode>& node : *nodes)
            node->Depopulate();
}

void UITitleSelectionPopup::SetShowSelectedBackgroundAtIndex(Nodes& nodes, int index, bool isShow) {
    // With four nodes, 0 to 3 pass, while -1 and 4 are logged and change nothing. In an empty list
    // every index fails, so the lists must be populated before a highlight is set. The size is
    // cast to int to compare signed with signed.
    if (index < 0 || index >= int(nodes.size())) {
        TITLE_LOG.Error("{0}: Index {1} is invalid.", "SetShowSelectedBackgroundAtIndex", index);
        return;
    }
    nodes[index]->SetShowSelectedBackground(isShow);
}

// Changes this one node only. To move the highlight, the caller has to turn off the old index and
// turn on the new one.
void UITitleSelectionPopup::SetPrefixShowSelectedBackgroundAtIndex(int index, bool isShowSelectedBackground) {
    SetShowSelectedBackgroundAtIndex(prefixNodes, index, isShowSelectedBackground);
}

void UITitleSelectionPopup::SetSuffixShowSelectedBackgroundAtIndex(int index, bool isShowSelectedBackground) {
    SetShowSelectedBackgroundAtIndex(suffixNodes, index, isShowSelectedBackground);
}

void UITitleSelectionPopup::SetPreviewTitle(const PlayerProfileLocalizationHelper::PlayerTitleModel& title) {
    previewTitle->Populate(title);
}

REGISTER_COMPONENT(UITitleSelectionPopup);

// ---- Layout editor

namespace {

constexpr Logger LAYOUT_LOG("{0} | ", "UIProfileLayout");
constexpr Logger CUSTOMIZE_LOG("{0} | ", "UICustomizeProfilePopup");

} // namespace

// The solo, duo and memory layouts all use this class, so each field is optional and the methods
// below check a widget before they touch it.
void UIProfileLayout::Describe(Fields& fields) {
    fields.Optional("editCharacterButton", editCharacterButton);
    fields.Optional("leftCharacterImage", leftCharacterImage);
    fields.Optional("rightCharacterImage", rightCharacterImage);
    fields.Optional("editBgButton", editBgButton);
    fields.Optional("selectedBgImage", selectedBgImage);
    fields.Optional("checkBoxShowCharacterData", checkBoxShowCharacterData);
}

// Adds listeners without taking off earlier ones, so a second Init needs a Dispose in between. The
// loader is made here, which is why Populate must come later if it is to load sprites.
void UIProfileLayout::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (editCharacterButton)
        editCharacterButton->ButtonClicked.Relay(this, EventEditCharacterButtonClicked);
    if (editBgButton)
        editBgButton->ButtonClicked.Relay(this, EventEditBgButtonClicked);
    if (checkBoxShowCharacterData)
        checkBoxShowCharacterData->AddListener(Bind(this, [this] { EventCheckBoxClicked(); }));
}

void UIProfileLayout::Dispose() {
    for (const Ref<GameButton>* button : {&editCharacterButton, &editBgButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (checkBoxShowCharacterData)
        checkBoxShowCharacterData->RemoveListener(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    // A null loader makes LoadImage skip the load from here on, until Init makes a new one.
    spriteLoader = nullptr;
}

// Treats an empty atlas or sprite name as nothing to show and hides the image; a later call with
// both names makes it active again. The names "a" and "" therefore hide it just as two empty ones
// do. A layout without this image ignores the call.
void UIProfileLayout::LoadImage(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName) {
    if (!image)
        return;
    if (atlasName.empty() || spriteName.empty()) {
        image->SetActive(false);
        return;
    }
    image->SetActive(true);
    // Before Init or after Dispose there is no loader, so the image becomes active but keeps the
    // sprite it had.
    if (spriteLoader)
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName);
}

// Sets each image and the checkbox anew, so nothing of an earlier model stays in view: an image
// whose names are now empty is hidden.
void UIProfileLayout::Populate(const ProfileLayoutModel* model) {
    if (!model) {
        LAYOUT_LOG.Error("Populate: Model can't be null.");
        return;
    }
    LoadImage(leftCharacterImage, model->LeftCharacterAtlasName, model->LeftCharacterSpriteName);
    LoadImage(rightCharacterImage, model->RightCharacterAtlasName, model->RightCharacterSpriteName);
    LoadImage(selectedBgImage, model->BgAtlasName, model->BgSpriteName);
    SetCheckBoxState(model->IsShowCharacterData);
}

void UIProfileLayout::SetCheckBoxState(bool isOn) {
    if (checkBoxShowCharacterData)
        checkBoxShowCharacterData->SetIsOn(isOn);
}

void UIProfileLayout::UpdateSelectedBackgroundImage(const std::string& bgAtlasName, const std::string& bgIconName) {
    LoadImage(selectedBgImage, bgAtlasName, bgIconName);
}

// The sides are handled apart, so empty right-hand names hide the right cadet and leave the left
// one showing.
void UIProfileLayout::UpdateSelectedShowcaseCharacterImage(const std::string& leftAtlas, const std::string& leftSprite,
                                                           const std::string& rightAtlas,
                                                           const std::string& rightSprite) {
    LoadImage(leftCharacterImage, leftAtlas, leftSprite);
    LoadImage(rightCharacterImage, rightAtlas, rightSprite);
}

REGISTER_COMPONENT(UIProfileLayout);

void UICustomizeProfilePopup::Describe(Fields& fields) {
    BaseSelectorUIPopup::Describe(fields);
    fields("titleText", titleText);
    fields("profileTypeText", profileTypeText);
    fields("profileTypeDropdown", profileTypeDropdown);
    fields("soloProfileLayout", soloProfileLayout);
    fields("duoProfileLayout", duoProfileLayout);
    fields("memoryProfileLayout", memoryProfileLayout);
}

// A click needs two links to leave the popup: the layout's Init ties the button to the layout's
// event, and Subscribe ties that event to the popup's own. All three layouts are set up, whichever
// is shown later.
void UICustomizeProfilePopup::Init() {
    Subscribe();
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        (*layout)->Init();
}

// Works through the references with null checks, unlike Init, so it copes with a layout that isn't
// set.
void UICustomizeProfilePopup::Dispose() {
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        if (*layout)
            (*layout)->Dispose();
    Unsubscribe();
}

// The three layouts relay into the same two edit events, so the event a listener gets doesn't say
// which layout was clicked. PopulateAndShow leaves one layout active at a time.
void UICustomizeProfilePopup::Subscribe() {
    BaseSelectorUIPopup::Subscribe();
    profileTypeDropdown->EventValueChanged.Relay(this, EventDropdownValueChanged);
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout}) {
        (*layout)->EventEditCharacterButtonClicked.Relay(this, EventEditCharacterButtonClicked);
        (*layout)->EventEditBgButtonClicked.Relay(this, EventEditBgButtonClicked);
    }
    // Only the solo layout shows the cadet's data.
    soloProfileLayout->EventCheckBoxClicked.Relay(this, EventCharacterDataCheckBoxClicked);
}

void UICustomizeProfilePopup::Unsubscribe() {
    if (profileTypeDropdown)
        profileTypeDropdown->EventValueChanged.Remove(this);
    // One list serves all three layouts, though Subscribe hooks the checkbox event of the solo
    // layout only. The element type is spelled out because the loop handles the events through
    // their base, EventBase, which is enough for Remove. An event newly relayed in Subscribe has
    // to be added here as well.
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        if (*layout)
            for (EventBase* event : std::initializer_list<EventBase*>{&(*layout)->EventEditCharacterButtonClicked,
                                                                      &(*layout)->EventEditBgButtonClicked,
                                                                      &(*layout)->EventCheckBoxClicked})
                event->Remove(this);
    // The base was subscribed first and is unsubscribed last.
    BaseSelectorUIPopup::Unsubscribe();
}

// Fills what the layouts have in common: header, type label, confirm button and dropdown. The
// layouts themselves are filled through the PopulateAndShow methods.
void UICustomizeProfilePopup::PopulateMain(const CustomizeProfileModel* model) {
    if (!model) {
        CUSTOMIZE_LOG.Error("PopulateMain: Popup model can't be null.");
        return;
    }
    LocalizationHelper::SetLocalizedText(titleText.Get(), LocalizationKeys::MainMenu::PlayerProfile::LAYOUT_HEADER);
    LocalizationHelper::SetLocalizedText(profileTypeText.Get(),
                                         LocalizationKeys::MainMenu::PlayerProfile::PROFILE_TYPE);
    confirmButton->Populate(model->SecondaryButtonModel);
    // Without options there is nothing for ActiveIndex to point to, so the dropdown keeps its
    // earlier options and value.
    if (model->DropdownOptions.empty())
        return;
    // The options go in before the value, because ActiveIndex counts into this list. The value is
    // set without notifying, so that filling the popup isn't taken for a choice by the player.
    profileTypeDropdown->SetLocalizedOptions(model->DropdownOptions);
    profileTypeDropdown->SetValueWithoutNotify(model->ActiveIndex);
}

// Fills the layout before showing it, then turns the other two off in the same pass. The argument
// must be one of the popup's three layouts: the loop compares references, and one from elsewhere
// would match none and leave all three hidden.
void UICustomizeProfilePopup::PopulateAndShow(const Ref<UIProfileLayout>& shown, const ProfileLayoutModel& model) {
    shown->Populate(&model);
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        (*layout)->SetLayoutActive(*layout == shown);
}

void UICustomizeProfilePopup::PopulateAndShowSoloLayout(const ProfileLayoutModel& model) {
    PopulateAndShow(soloProfileLayout, model);
}

void UICustomizeProfilePopup::PopulateAndShowDuoLayout(const ProfileLayoutModel& model) {
    PopulateAndShow(duoProfileLayout, model);
}

void UICustomizeProfilePopup::PopulateAndShowMemoryLayout(const ProfileLayoutModel& model) {
    PopulateAndShow(memoryProfileLayout, model);
}

// Goes to the solo layout alone, the one whose checkbox clicks Subscribe relays.
void UICustomizeProfilePopup::SetCheckBoxState(bool isOn) {
    soloProfileLayout->SetCheckBoxState(isOn);
}

// Changes a single image without a full Populate, so the cadet images and the checkbox keep their
// state. It works on the solo layout whether or not that is the one shown, and an empty name hides
// the image. The duo and memory versions do the same for theirs.
void UICustomizeProfilePopup::UpdateSoloSelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    soloProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

void UICustomizeProfilePopup::UpdateDuoSelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    duoProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

void UICustomizeProfilePopup::UpdateMemorySelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    memoryProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

// An empty pair of names hides the image of that side. It neither shows the solo layout nor hides
// the others, which is the work of PopulateAndShow.
void UICustomizeProfilePopup::UpdateSoloSelectedShowcaseCharacterImage(const std::string& leftAtlas,
                                                                       const std::string& leftSprite,
                                                                       const std::string& rightAtlas,
                                                                       const std::string& rightSprite) {
    soloProfileLayout->UpdateSelectedShowcaseCharacterImage(leftAtlas, leftSprite, rightAtlas, rightSprite);
}

void UICustomizeProfilePopup::UpdateDuoSelectedShowcaseCharacterImage(const std::string& leftAtlas,
                                                                      const std::string& leftSprite,
                                                                      const std::string& rightAtlas,
                                                                      const std::string& rightSprite) {
    duoProfileLayout->UpdateSelectedShowcaseCharacterImage(leftAtlas, leftSprite, rightAtlas, rightSprite);
}

REGISTER_COMPONENT(UICustomizeProfilePopup);

// ---- Page

UIMainPlayerProfilePanel::UIMainPlayerProfilePanel() = default;
UIMainPlayerProfilePanel::~UIMainPlayerProfilePanel() = default;

Ref<Animator> UIMainPlayerProfilePanel::LayoutAnimator() const {
    return GetComponent<Animator>();
}

// The animator is looked up anew on each call, and without one the request is dropped. An
// immediate change uses a cross-fade of length 0, so nothing is blended from the state before.
void UIMainPlayerProfilePanel::ShowLayoutState(std::string_view state, bool isImmediate) {
    const Ref<Animator> animator = LayoutAnimator();
    if (!animator)
        return;
    if (isImmediate)
        animator->CrossFade(state, 0);
    else
        animator->Play(state);
}

void UIMainPlayerProfilePanel::Describe(Fields& fields) {
    fields("profilePanel", profilePanel);
    fields("uidText", uidText);
    fields("EditLayoutButton", editLayoutButton);
    fields("CopyPlayerCodeButton", copyPlayerCodeButton);
    fields("titleSelectionPopup", titleSelectionPopup);
    fields("customizeProfilePopup", customizeProfilePopup);
    fields("backgroundSelectionPopup", backgroundSelectionPopup);
    fields("nameAdjustmentPopup", nameAdjustmentPopup);
    fields("signatureAdjustmentPopup", signatureAdjustmentPopup);
    fields("avatarSelectionPopup", avatarSelectionPopup);
}

void UIMainPlayerProfilePanel::Initialize() {
    nameAdjustmentPopup->Init();
    signatureAdjustmentPopup->Init();
    avatarSelectionPopup->Init();
    titleSelectionPopup->Init();
    customizeProfilePopup->Init();
    backgroundSelectionPopup->Init();
    // Taking the handlers off first means that a repeated Initialize leaves one handler on each
    // button. Without it, a click after a second call would be reported twice.
    editLayoutButton->ButtonClicked.Remove(this);
    copyPlayerCodeButton->ButtonClicked.Remove(this);
    editLayoutButton->ButtonClicked.Relay(this, EventEditLayoutButtonClicked);
    copyPlayerCodeButton->ButtonClicked.Add(this, &UIMainPlayerProfilePanel::OnCopyUIDClicked);
    profilePanel->Initialize();
    // exchange sets the flag and returns its old value: the first call gets false and goes on to
    // hook the relays, later ones get true and stop here. Unsubscribe resets it. Whatever has to
    // run on each Initialize belongs above this line.
    if (std::exchange(isSubscribed, true))
        return;
    profilePanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    profilePanel->EventEditProfileImageButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    profilePanel->EventEditNameButtonClicked.Relay(this, EventEditNameButtonClicked);
    profilePanel->EventEditTitleButtonClicked.Relay(this, EventEditTitleButtonClicked);
    profilePanel->EventEditSignatureButtonClicked.Relay(this, EventEditSignatureButtonClicked);
}

// The code is empty before Populate and after Depopulate, and then neither the clipboard nor the
// event is touched. The event follows the copy, so a listener can tell the player that it was
// done.
void UIMainPlayerProfilePanel::OnCopyUIDClicked() {
    if (playerCode.empty())
        return;
    StringExtension::CopyToClipboard(playerCode);
    EventCopyUIDButtonClicked();
}

void UIMainPlayerProfilePanel::Unsubscribe() {
    // The flag is cleared before the panel is tested, as || works from left to right. So the flag
    // is reset even when the panel is gone, and a later Initialize can hook the relays again. If
    // nothing was subscribed, the method ends here.
    if (!std::exchange(isSubscribed, false) || !profilePanel)
        return;
    profilePanel->EventCloseButtonClicked.Remove(this);
    profilePanel->EventEditProfileImageButtonClicked.Remove(this);
    profilePanel->EventEditNameButtonClicked.Remove(this);
    profilePanel->EventEditTitleButtonClicked.Remove(this);
    profilePanel->EventEditSignatureButtonClicked.Remove(this);
}

// Each reference is checked, so the clean-up goes on past a widget that isn't set.
void UIMainPlayerProfilePanel::Dispose() {
    for (const Ref<GameButton>* button : {&editLayoutButton, &copyPlayerCodeButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (nameAdjustmentPopup)
        nameAdjustmentPopup->Dispose();
    if (signatureAdjustmentPopup)
        signatureAdjustmentPopup->Dispose();
    if (avatarSelectionPopup)
        avatarSelectionPopup->Dispose();
    if (titleSelectionPopup)
        titleSelectionPopup->Dispose();
    if (customizeProfilePopup)
        customizeProfilePopup->Dispose();
    if (backgroundSelectionPopup)
        backgroundSelectionPopup->Dispose();
    // The relays come off while the profile panel is still whole, before its own Dispose.
    Unsubscribe();
    if (profilePanel)
        profilePanel->Dispose();
    playerCode.clear();
}

// Fills the nested panel, the player code and the preview state. In a preview the layout button is
// hidden, while the copy button is left as it is. SetActive gets a value both ways, so the panel
// can go from preview back to editing.
void UIMainPlayerProfilePanel::Populate(const UIMainPlayerProfileModel& data, bool isPreview) {
    profilePanel->Populate(data.ProfileModel, isPreview);
    // Kept apart from the label, which shows a localized line with the code put into it; the
    // clipboard needs the bare code.
    playerCode = data.PlayerCode;
    LocalizationHelper::SetLocalizedText(uidText.Get(), LocalizationKeys::MainMenu::PlayerProfile::UID,
                                         {data.PlayerCode});
    editLayoutButton->SetActive(!isPreview);
}

void UIMainPlayerProfilePanel::Depopulate() {
    if (profilePanel)
        profilePanel->Depopulate();
    SetTextIfPresent(uidText, "");
    // Without this the copy button would still copy the code of the player shown before.
    playerCode.clear();
}

REGISTER_COMPONENT(UIMainPlayerProfilePanel);

void UIPlayerProfilePanel::Describe(Fields& fields) {
    fields("closeButton", closeButton);
    fields("detailPanel", detailPanel);
    fields("characterGroupPanel", characterGroupPanel);
}

// The middle link of the edit clicks: the detail panel's events are relayed into this panel's,
// which the main panel relays in turn. The close button starts here. Its relay is removed and
// added on each call, while the detail relays are added once, under the flag.
void UIPlayerProfilePanel::Initialize() {
    closeButton->ButtonClicked.Remove(this);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    detailPanel->Initialize();
    if (std::exchange(isSubscribed, true))
        return;
    detailPanel->EventEditProfileImageButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    detailPanel->EventEditNameButtonClicked.Relay(this, EventEditNameButtonClicked);
    detailPanel->EventEditTitleButtonClicked.Relay(this, EventEditTitleButtonClicked);
    detailPanel->EventEditSignatureButtonClicked.Relay(this, EventEditSignatureButtonClicked);
}

void UIPlayerProfilePanel::Unsubscribe() {
    // Clears the flag even when the detail panel is gone, so that the next Initialize subscribes
    // anew.
    if (!std::exchange(isSubscribed, false) || !detailPanel)
        return;
    detailPanel->EventEditProfileImageButtonClicked.Remove(this);
    detailPanel->EventEditNameButtonClicked.Remove(this);
    detailPanel->EventEditTitleButtonClicked.Remove(this);
    detailPanel->EventEditSignatureButtonClicked.Remove(this);
}

void UIPlayerProfilePanel::Dispose() {
    if (closeButton)
        closeButton->ButtonClicked.Remove(this);
    Unsubscribe();
    if (detailPanel)
        detailPanel->Dispose();
}

// The details are refilled on each call, but the showcase model may be absent, and then the
// showcase keeps what it showed. The model is passed as its base type; the character group picks
// the layout from its DisplayType.
void UIPlayerProfilePanel::Populate(const UIPlayerProfileModel& profileModel, bool isPreview) {
    detailPanel->Populate(profileModel.DetailModel, isPreview);
    if (profileModel.ProfileCharacterGroupModel)
        characterGroupPanel->Populate(*profileModel.ProfileCharacterGroupModel);
}

void UIPlayerProfilePanel::Depopulate() {
    if (detailPanel)
        detailPanel->Depopulate();
    if (characterGroupPanel)
        characterGroupPanel->Depopulate();
}

REGISTER_COMPONENT(UIPlayerProfilePanel);

UIPlayerProfileDetailPanel::UIPlayerProfileDetailPanel() = default;
UIPlayerProfileDetailPanel::~UIPlayerProfileDetailPanel() = default;

void UIPlayerProfileDetailPanel::Describe(Fields& fields) {
    fields("pactMemberRarityStarGroup", pactMemberRarityStarGroup);
    fields("profileImage", profileImage);
    fields("pactMemberCharacterIconImage", pactMemberCharacterIconImage);
    fields("pactMemberCharacterIconBg", pactMemberCharacterIconBg);
    fields("pactMemberCharacterIconFrameImage", pactMemberCharacterIconFrameImage);
    fields("pactMemberElementIconImage", pactMemberElementIconImage);
    fields("pactMemberRoleIconImage", pactMemberRoleIconImage);
    fields("pactMemberBGVFXObject", pactMemberBGVFXObject);
    fields("pactMemberBGVFXImage", pactMemberBGVFXImage);
    fields("blitzRankIconImage", blitzRankIconImage);
    fields("arenaRankIconImage", arenaRankIconImage);
    fields("levelText", levelText);
    fields("nameText", nameText);
    fields("title", title);
    fields("signatureText", signatureText);
    // The one optional field of this panel, so Populate tests it before use.
    fields.Optional("signatureEmpty", signatureEmpty);
    fields("blitzRankText", blitzRankText);
    fields("blitzPreviousRankText", blitzPreviousRankText);
    fields("pvpRankText", pvpRankText);
    fields("pvpPreviousRankText", pvpPreviousRankText);
    fields("ownedCharacterAmountText", ownedCharacterAmountText);
    fields("firstDateText", firstDateText);
    fields("totalAchievementAmountText", totalAchievementAmountText);
    fields("goldTrophyAmountText", goldTrophyAmountText);
    fields("silverTrophyAmountText", silverTrophyAmountText);
    fields("bronzeTrophyAmountText", bronzeTrophyAmountText);
    fields("pactMemberCharacterNameText", pactMemberCharacterNameText);
    fields("friendAmountText", friendAmountText);
    fields("pactMemberLevelText", pactMemberLevelText);
    fields("pactMemberObject", pactMemberObject);
    fields("noPactMemberObject", noPactMemberObject);
    fields("editProfileImageButton", editProfileImageButton);
    fields("editNameButton", editNameButton);
    fields("editTitleButton", editTitleButton);
    fields("editSignatureButton", editSignatureButton);
}

void UIPlayerProfileDetailPanel::Initialize() {
    pactMemberRarityStarGroup->Init();
    // Pairs each edit button with the event it feeds, so one loop serves them all. A new edit
    // button also has to go into the button lists in Dispose and Populate, or it would keep its
    // listener and stay visible in a preview.
    const std::pair<Ref<GameButton>*, Event<>*> buttons[] = {
        {&editProfileImageButton, &EventEditProfileImageButtonClicked},
        {&editNameButton, &EventEditNameButtonClicked},
        {&editTitleButton, &EventEditTitleButtonClicked},
        {&editSignatureButton, &EventEditSignatureButtonClicked},
    };
    for (const auto& [button, event] : buttons) {
        (*button)->ButtonClicked.Remove(this);
        (*button)->ButtonClicked.Relay(this, *event);
    }
    // A repeated Initialize keeps the loader, since Depopulate has to unload the sprites through
    // the one that loaded them. After Dispose it is null and a new one is made.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

void UIPlayerProfileDetailPanel::Dispose() {
    for (const Ref<GameButton>* button :
         {&editProfileImageButton, &editNameButton, &editTitleButton, &editSignatureButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    if (pactMemberRarityStarGroup)
        pactMemberRarityStarGroup->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    // With no loader, LoadImage and the unloading in Depopulate are skipped, and the next
    // Initialize knows to make a new one.
    spriteLoader = nullptr;
    // The image lets go of its sprite once the loader that supplied it has been disposed of.
    if (profileImage)
        profileImage->SetSprite(nullptr);
}

// Unlike the LoadImage of UIProfileLayout, this one doesn't hide the image when a name is empty:
// the image keeps its sprite and its visibility. It also does nothing until Initialize has made
// the loader.
void UIPlayerProfileDetailPanel::LoadImage(const Ref<Image>& image, const std::string& atlasName,
                                           const std::string& spriteName) {
    if (image && spriteLoader && !atlasName.empty() && !spriteName.empty())
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName);
}

// Copies ready-made texts from the model into the widgets, with no formatting of its own, then
// sets the title, the edit buttons and the lent cadet's part of the card. Initialize must have
// run, or the images are skipped.
void UIPlayerProfileDetailPanel::Populate(const UIPlayerProfileDetailModel& data, bool isPreview) {
    LoadImage(profileImage, data.ProfileImageAtlasName, data.ProfileImageSpriteName);
    SetTextIfPresent(levelText, data.LevelText);
    SetTextIfPresent(nameText, data.NameText);
    SetTextIfPresent(signatureText, data.SignatureText);
    // Stands in for a missing signature: it is on when the text set above is empty and off
    // otherwise.
    if (signatureEmpty)
        signatureEmpty->SetActive(data.SignatureText.empty());
    SetTextIfPresent(blitzRankText, data.BlizRank.ActiveRankText);
    SetTextIfPresent(blitzPreviousRankText, data.BlizRank.PreviousRankText);
    SetTextIfPresent(pvpRankText, data.ArenaRank.ActiveRankText);
    SetTextIfPresent(pvpPreviousRankText, data.ArenaRank.PreviousRankText);
    SetTextIfPresent(ownedCharacterAmountText, data.OwnedCharacterAmountText);
    SetTextIfPresent(firstDateText, data.FirstDateText);
    SetTextIfPresent(totalAchievementAmountText, data.TotalAchievementAmountText);
    SetTextIfPresent(goldTrophyAmountText, data.GoldTrophyAmountText);
    SetTextIfPresent(silverTrophyAmountText, data.SilverTrophyAmountText);
    SetTextIfPresent(bronzeTrophyAmountText, data.BronzeTrophyAmountText);
    SetTextIfPresent(friendAmountText, data.FriendAmountText);
    // The rank icons are the player's own, lent cadet or not.
    LoadImage(blitzRankIconImage, data.BlizRank.RankIconAtlas, data.BlizRank.RankIconName);
    LoadImage(arenaRankIconImage, data.ArenaRank.RankIconAtlas, data.ArenaRank.RankIconName);
    title->Populate(data.Title);
    // A preview hides all four edit buttons, and a later call without preview shows them again.
    for (const Ref<GameButton>* button :
         {&editProfileImageButton, &editNameButton, &editTitleButton, &editSignatureButton})
        (*button)->SetActive(!isPreview);
    // The card says so when nothing is lent; the lent cadet's own widgets keep what they showed.
    if (pactMemberObject)
        pactMemberObject->SetActive(data.PactMemberInfoModel.has_value());
    // Takes the opposite state of pactMemberObject, so the card shows either the lent cadet or the
    // notice.
    if (noPactMemberObject)
        noPactMemberObject->SetActive(!data.PactMemberInfoModel);
    // The guard is needed because PopulatePactMember reads the optional without testing it.
    if (data.PactMemberInfoModel)
        PopulatePactMember(data);
}

// Must be called only when PactMemberInfoModel holds a value, as reading an empty optional is
// undefined behaviour. Fills the lent cadet's name, level, icons, stars and background effect.
void UIPlayerProfileDetailPanel::PopulatePactMember(const UIPlayerProfileDetailModel& data) {
    const UIPlayerProfileDetailPactMemberInfoModel& pact = *data.PactMemberInfoModel;
    SetTextIfPresent(pactMemberCharacterNameText, pact.Name);
    SetTextIfPresent(pactMemberLevelText, pact.Level);
    LoadImage(pactMemberElementIconImage, pact.ElementIconAtlasName, pact.ElementIconSpriteName);
    LoadImage(pactMemberCharacterIconImage, pact.CharacterIconAtlasName, pact.CharacterIconSpriteName);
    LoadImage(pactMemberCharacterIconBg, pact.CharacterIconBgAtlasName, pact.CharacterIconBgSpriteName);
    LoadImage(pactMemberCharacterIconFrameImage, pact.CharacterIconFrameAtlasName, pact.CharacterIconFrameSpriteName);
    LoadImage(pactMemberRoleIconImage, pact.RoleIconAtlasName, pact.RoleIconSpriteName);
    if (pactMemberRarityStarGroup)
        pactMemberRarityStarGroup->SetRarity(pact.Quality, pact.RarityIconSpriteName, false,
                                             pact.QualityVFXToShowAmount, pact.QualityVFXColor);
    if (pactMemberBGVFXObject)
        pactMemberBGVFXObject->SetActive(pact.IsShowBGVFX);
    // The colour is set even when the effect object is off.
    if (pactMemberBGVFXImage)
        pactMemberBGVFXImage->SetColor(pact.BGVFXColor);
}

// Unloads the sprites and blanks the texts but leaves visibility alone, so the lent cadet's part
// and the notice stay as the last Populate set them. After Dispose the loader is null, and only
// the texts and the title are cleared.
void UIPlayerProfileDetailPanel::Depopulate() {
    if (spriteLoader) {
        // Names each image that this class fills through LoadImage. An image added to Populate or
        // PopulatePactMember has to be added here too, or its sprite would stay loaded for the
        // next player.
        for (const Ref<Image>* image : {&profileImage, &pactMemberCharacterIconImage, &pactMemberCharacterIconBg,
                                        &pactMemberCharacterIconFrameImage, &pactMemberElementIconImage,
                                        &pactMemberRoleIconImage, &blitzRankIconImage, &arenaRankIconImage})
            if (*image)
                spriteLoader->UnloadSprite(image->Get());
    }
    // Matches the texts written by Populate and PopulatePactMember, so nothing of one player's
    // card is left when another's is shown.
    for (const Ref<Text>* text :
         {&levelText, &nameText, &signatureText, &blitzRankText, &blitzPreviousRankText, &pvpRankText,
          &pvpPreviousRankText, &ownedCharacterAmountText, &firstDateText, &totalAchievementAmountText,
          &goldTrophyAmountText, &silverTrophyAmountText, &bronzeTrophyAmountText, &friendAmountText,
          &pactMemberCharacterNameText, &pactMemberLevelText})
        SetTextIfPresent(*text, "");
    if (title)
        title->Depopulate();
}

REGISTER_COMPONENT(UIPlayerProfileDetailPanel);

// The base's fields are described first, then the panel. The splash art config is optional, so
// code that uses it has to allow for its absence.
void UIMainPlayerProfileCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("mainPanel", mainPanel);
    fields.Optional("uiPlayerProfileSplashArtConfig", uiPlayerProfileSplashArtConfig);
}

REGISTER_COMPONENT(UIMainPlayerProfileCanvas);

} // namespace pellinor
