#include "game/social/widgets/ui_player_profile_panels.h"

#include "engine/animation/animator.h"
#include "engine/ui/input_field.h"
#include "game/foundation/logging.h"
#include "game/foundation/scene/extensions.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/social/widgets/ui_background_selection_popup.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/widgets/game_toggle.h"
#include "game/ui/widgets/ui_small_widgets.h"

namespace pellinor {
namespace {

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
    nodeIndex = -1;
    if (button)
        button->ButtonClicked.Remove(this);
}

void UITitleSelectionNode::Populate(const UITitleSelectionNodeModel* model) {
    if (!model) {
        Logger("{0}| ", "UITitleSelectionNode").Error("Populate: Model can't be null.");
        return;
    }
    titleNameText->SetActive(!model->NameLocalizationKey.empty());
    if (!model->NameLocalizationKey.empty())
        titleNameText->SetText(LocalizationHelper::GetLocalizedString(model->NameLocalizationKey));
    SetShowSelectedBackground(model->IsShowSelectedBackground);
}

void UITitleSelectionNode::SetShowSelectedBackground(bool isShowSelectedBackground) {
    selectedBackgroundObject->SetActive(isShowSelectedBackground);
}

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
    prefixNodes.SetSource(uiSelectionNodeTemplate, prefixNodeContainer.Get());
    suffixNodes.SetSource(uiSelectionNodeTemplate, suffixNodeContainer.Get());
    prefixNodes.OnCreated(
        Bind(this, [this](UITitleSelectionNode& node) { node.EventNodeClicked.Relay(this, EventPrefixNodeClicked); }));
    suffixNodes.OnCreated(
        Bind(this, [this](UITitleSelectionNode& node) { node.EventNodeClicked.Relay(this, EventSuffixNodeClicked); }));
}

void UITitleSelectionPopup::Dispose() {
    for (Nodes* nodes : {&prefixNodes, &suffixNodes}) {
        for (const Ref<UITitleSelectionNode>& node : *nodes)
            node->EventNodeClicked.Remove(this);
        nodes->Clear();
    }
    BaseSelectorUIPopup::Dispose();
}

void UITitleSelectionPopup::PopulateNodes(Nodes& nodes, const std::vector<UITitleSelectionNodeModel>& models) {
    int index = 0;
    nodes.Populate(models, [&index](UITitleSelectionNode& node, const UITitleSelectionNodeModel& model) {
        node.SetIndex(index++);
        node.Populate(&model);
    });
}

void UITitleSelectionPopup::Populate(const UITitleSelectionPopupModel* model) {
    if (!model) {
        TITLE_LOG.Error("Populate: Model can't be null.");
        return;
    }
    PopulateNodes(prefixNodes, model->PrefixNodeModels);
    PopulateNodes(suffixNodes, model->SuffixNodeModels);
}

void UITitleSelectionPopup::Depopulate() {
    for (Nodes* nodes : {&prefixNodes, &suffixNodes})
        for (const Ref<UITitleSelectionNode>& node : *nodes)
            node->Depopulate();
}

void UITitleSelectionPopup::SetShowSelectedBackgroundAtIndex(Nodes& nodes, int index, bool isShow) {
    if (index < 0 || index >= int(nodes.size())) {
        TITLE_LOG.Error("{0}: Index {1} is invalid.", "SetShowSelectedBackgroundAtIndex", index);
        return;
    }
    nodes[index]->SetShowSelectedBackground(isShow);
}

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

void UIProfileLayout::Describe(Fields& fields) {
    fields.Optional("editCharacterButton", editCharacterButton);
    fields.Optional("leftCharacterImage", leftCharacterImage);
    fields.Optional("rightCharacterImage", rightCharacterImage);
    fields.Optional("editBgButton", editBgButton);
    fields.Optional("selectedBgImage", selectedBgImage);
    fields.Optional("checkBoxShowCharacterData", checkBoxShowCharacterData);
}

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
    spriteLoader = nullptr;
}

void UIProfileLayout::LoadImage(const Ref<Image>& image, const std::string& atlasName, const std::string& spriteName) {
    if (!image)
        return;
    if (atlasName.empty() || spriteName.empty()) {
        image->SetActive(false);
        return;
    }
    image->SetActive(true);
    if (spriteLoader)
        spriteLoader->LoadSprite(image.Get(), atlasName, spriteName);
}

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

void UICustomizeProfilePopup::Init() {
    Subscribe();
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        (*layout)->Init();
}

void UICustomizeProfilePopup::Dispose() {
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        if (*layout)
            (*layout)->Dispose();
    Unsubscribe();
}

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
    for (const Ref<UIProfileLayout>* layout : {&soloProfileLayout, &duoProfileLayout, &memoryProfileLayout})
        if (*layout)
            for (EventBase* event : std::initializer_list<EventBase*>{&(*layout)->EventEditCharacterButtonClicked,
                                                                      &(*layout)->EventEditBgButtonClicked,
                                                                      &(*layout)->EventCheckBoxClicked})
                event->Remove(this);
    BaseSelectorUIPopup::Unsubscribe();
}

void UICustomizeProfilePopup::PopulateMain(const CustomizeProfileModel* model) {
    if (!model) {
        CUSTOMIZE_LOG.Error("PopulateMain: Popup model can't be null.");
        return;
    }
    LocalizationHelper::SetLocalizedText(titleText.Get(), "player-profile/popup/layout-selection/header");
    LocalizationHelper::SetLocalizedText(profileTypeText.Get(), "player-profile/popup/layout-selection/profile-type");
    confirmButton->Populate(model->SecondaryButtonModel);
    if (model->DropdownOptions.empty())
        return;
    std::vector<std::string> options;
    for (const std::string& key : model->DropdownOptions)
        options.push_back(LocalizationHelper::GetLocalizedString(key));
    profileTypeDropdown->ClearOptions();
    profileTypeDropdown->AddOptions(options);
    profileTypeDropdown->SetValueWithoutNotify(model->ActiveIndex);
}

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

void UICustomizeProfilePopup::SetCheckBoxState(bool isOn) {
    soloProfileLayout->SetCheckBoxState(isOn);
}

void UICustomizeProfilePopup::UpdateSoloSelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    soloProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

void UICustomizeProfilePopup::UpdateDuoSelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    duoProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

void UICustomizeProfilePopup::UpdateMemorySelectedBackgroundImage(const std::string& atlas, const std::string& name) {
    memoryProfileLayout->UpdateSelectedBackgroundImage(atlas, name);
}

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
    fields("closeButton", closeButton);
    fields("profileImage", profileImage);
    fields("levelText", levelText);
    fields("nameText", nameText);
    fields("playerTitle", playerTitle);
    fields("uidText", uidText);
    fields("copyUIDButton", copyUIDButton);
    fields("signatureText", signatureText);
    fields("blitzRankIconImage", blitzRankIconImage);
    fields("arenaRankIconImage", arenaRankIconImage);
    fields("blitzRankText", blitzRankText);
    fields("blitzPreviousRankText", blitzPreviousRankText);
    fields("arenaRankText", arenaRankText);
    fields("arenaPreviousRankText", arenaPreviousRankText);
    fields("ownedCharacterText", ownedCharacterText);
    fields("firstDateText", firstDateText);
    fields("achievementText", achievementText);
    fields("goldText", goldText);
    fields("silverText", silverText);
    fields("bronzeText", bronzeText);
    fields("friendText", friendText);
    fields("pactMemberSlot", pactMemberSlot);
    fields("noPactMemberObject", noPactMemberObject);
    fields("characterGroupPanel", characterGroupPanel);
    fields("editObjects", editObjects);
    fields("editNameButton", editNameButton);
    fields("editSignatureButton", editSignatureButton);
    fields("editProfileImageButton", editProfileImageButton);
    fields("editTitleButton", editTitleButton);
    fields("editLayoutButton", editLayoutButton);
    fields("titleSelectionPopup", titleSelectionPopup);
    fields("customizeProfilePopup", customizeProfilePopup);
    fields("backgroundSelectionPopup", backgroundSelectionPopup);
    fields("nameAdjustmentPopup", nameAdjustmentPopup);
    fields("signatureAdjustmentPopup", signatureAdjustmentPopup);
    fields("avatarSelectionPopup", avatarSelectionPopup);
}

void UIMainPlayerProfilePanel::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    pactMemberSlot->Initialize();
    nameAdjustmentPopup->Init();
    signatureAdjustmentPopup->Init();
    avatarSelectionPopup->Init();
    titleSelectionPopup->Init();
    customizeProfilePopup->Init();
    backgroundSelectionPopup->Init();
    editTitleButton->ButtonClicked.Relay(this, EventEditTitleButtonClicked);
    editLayoutButton->ButtonClicked.Relay(this, EventEditLayoutButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    editNameButton->ButtonClicked.Relay(this, EventEditNameButtonClicked);
    editSignatureButton->ButtonClicked.Relay(this, EventEditSignatureButtonClicked);
    editProfileImageButton->ButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    copyUIDButton->ButtonClicked.Add(this, &UIMainPlayerProfilePanel::OnCopyUIDClicked);
}

void UIMainPlayerProfilePanel::OnCopyUIDClicked() {
    StringExtension::CopyToClipboard(playerCode);
    EventCopyUIDButtonClicked();
}

void UIMainPlayerProfilePanel::Dispose() {
    for (const Ref<GameButton>* button : {&closeButton, &editNameButton, &editSignatureButton, &editProfileImageButton,
                                          &editTitleButton, &editLayoutButton, &copyUIDButton})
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
    if (pactMemberSlot)
        pactMemberSlot->Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIMainPlayerProfilePanel::Populate(const UIMainPlayerProfileModel& model, bool isPreview) {
    const UIPlayerProfileDetailModel& detail = model.Detail;
    playerCode = model.PlayerCode;
    if (detail.ProfileImageAtlasName.empty())
        profileImage->SetActive(false);
    else {
        profileImage->SetActive(true);
        spriteLoader->LoadSprite(profileImage.Get(), detail.ProfileImageAtlasName, detail.ProfileImageSpriteName);
    }
    SetTextIfPresent(levelText, detail.LevelText);
    SetTextIfPresent(nameText, detail.NameText);
    playerTitle->Populate(detail.Title);
    LocalizationHelper::SetLocalizedText(uidText.Get(), "player-profile/player-data-panel/uid", {model.PlayerCode});
    SetTextIfPresent(signatureText, detail.SignatureText);
    SetTextIfPresent(blitzRankText, detail.BlizRank.ActiveRankText);
    SetTextIfPresent(blitzPreviousRankText, detail.BlizRank.PreviousRankText);
    // The rank icons are the player's own, lent cadet or not.
    for (const auto& [image, rank] :
         {std::pair{&blitzRankIconImage, &detail.BlizRank}, {&arenaRankIconImage, &detail.ArenaRank}})
        if (*image && !rank->RankIconAtlas.empty() && !rank->RankIconName.empty())
            spriteLoader->LoadSprite(image->Get(), rank->RankIconAtlas, rank->RankIconName);
    SetTextIfPresent(arenaRankText, detail.ArenaRank.ActiveRankText);
    SetTextIfPresent(arenaPreviousRankText, detail.ArenaRank.PreviousRankText);
    SetTextIfPresent(ownedCharacterText, detail.OwnedCharacterAmountText);
    SetTextIfPresent(firstDateText, detail.FirstDateText);
    SetTextIfPresent(achievementText, detail.TotalAchievementAmountText);
    SetTextIfPresent(goldText, detail.GoldTrophyAmountText);
    SetTextIfPresent(silverText, detail.SilverTrophyAmountText);
    SetTextIfPresent(bronzeText, detail.BronzeTrophyAmountText);
    SetTextIfPresent(friendText, detail.FriendAmountText);
    pactMemberSlot->SetActive(detail.PactMemberInfoModel.has_value());
    noPactMemberObject->SetActive(!detail.PactMemberInfoModel);
    if (detail.PactMemberInfoModel)
        pactMemberSlot->SetData(&*detail.PactMemberInfoModel);
    if (model.ProfileCharacterGroupModel)
        characterGroupPanel->Populate(*model.ProfileCharacterGroupModel);
    for (const Ref<SceneObject>& object : editObjects)
        if (object)
            object->SetActive(!isPreview);
}

void UIMainPlayerProfilePanel::Depopulate() {
    for (const Ref<Text>* text : {&levelText, &nameText, &signatureText, &uidText, &friendText})
        SetTextIfPresent(*text, "");
    if (playerTitle)
        playerTitle->Depopulate();
    if (spriteLoader && profileImage)
        spriteLoader->UnloadSprite(profileImage.Get());
    if (pactMemberSlot)
        pactMemberSlot->ResetData();
}

REGISTER_COMPONENT(UIMainPlayerProfilePanel);

void UIMainPlayerProfileCanvas::Describe(Fields& fields) {
    BaseUICanvas::Describe(fields);
    fields("mainPanel", mainPanel);
    fields.Optional("uiPlayerProfileSplashArtConfig", uiPlayerProfileSplashArtConfig);
}

REGISTER_COMPONENT(UIMainPlayerProfileCanvas);

} // namespace pellinor
