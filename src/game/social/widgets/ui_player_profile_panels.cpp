#include "game/social/widgets/ui_player_profile_panels.h"

#include "engine/ui/input_field.h"
#include "game/foundation/scene/extensions.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/squad/widgets/ui_squad_character_slot.h"

namespace pellinor {
namespace {

void SetTextIfPresent(const Ref<Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

} // namespace

// ---- Text popup

void BaseUITextAdjustmentPopup::Describe(Fields& fields) {
    fields("inputField", inputField);
    fields("descriptionText", descriptionText);
    fields("warningIcon", warningIcon);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
}

void BaseUITextAdjustmentPopup::Init() {
    inputField->EventValueChanged.Relay(this, EventInputTextChanged);
    confirmButton->ButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
}

void BaseUITextAdjustmentPopup::Dispose() {
    if (inputField)
        inputField->EventValueChanged.Remove(this);
    for (const Ref<GameButton>* button : {&confirmButton, &cancelButton, &closeButton, &backgroundButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
}

void BaseUITextAdjustmentPopup::Populate(const std::string& text) {
    inputField->SetTextWithoutNotify(text);
    SetValidation("", false, true);
}

void BaseUITextAdjustmentPopup::SetValidation(const std::string& description, bool isWarning,
                                              bool isConfirmInteractable) {
    SetTextIfPresent(descriptionText, description);
    if (warningIcon)
        warningIcon->SetActive(isWarning);
    confirmButton->SetInteractable(isConfirmInteractable);
}

REGISTER_COMPONENT(BaseUITextAdjustmentPopup);

// ---- Title popup

void UITitleNode::Describe(Fields& fields) {
    fields("button", button);
    fields("titleText", titleText);
    fields("selectedFrame", selectedFrame);
}

void UITitleNode::Init() {
    button->ButtonClicked.Add(this, [this] { EventNodeClicked(titleId); });
}

void UITitleNode::Populate(const UITitleNodeModel& model) {
    titleId = model.TitleId;
    titleText->SetText(model.TitleText);
    selectedFrame->SetActive(model.IsSelected);
}

REGISTER_COMPONENT(UITitleNode);

void UIPlayerTitleSelectionPopup::Describe(Fields& fields) {
    fields("previewTitle", previewTitle);
    fields("confirmButton", confirmButton);
    fields("cancelButton", cancelButton);
    fields("closeButton", closeButton);
    fields("backgroundButton", backgroundButton);
    prefixNodes.Describe(fields, "prefixNodeTemplate", "prefixContainer");
    suffixNodes.Describe(fields, "suffixNodeTemplate", "suffixContainer");
}

void UIPlayerTitleSelectionPopup::Init() {
    confirmButton->ButtonClicked.Relay(this, EventConfirmButtonClicked);
    cancelButton->ButtonClicked.Relay(this, EventCancelButtonClicked);
    closeButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    backgroundButton->ButtonClicked.Relay(this, EventCloseButtonClicked);
    prefixNodes.OnCreated(Bind(this, [this](UITitleNode& node) {
        node.Init();
        node.EventNodeClicked.Relay(this, EventPrefixTitleSelected);
    }));
    suffixNodes.OnCreated(Bind(this, [this](UITitleNode& node) {
        node.Init();
        node.EventNodeClicked.Relay(this, EventSuffixTitleSelected);
    }));
}

void UIPlayerTitleSelectionPopup::Dispose() {
    for (const Ref<GameButton>* button : {&confirmButton, &cancelButton, &closeButton, &backgroundButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    prefixNodes.Clear();
    suffixNodes.Clear();
}

void UIPlayerTitleSelectionPopup::Populate(const UIPlayerTitleSelectionModel& model) {
    prefixNodes.Populate(model.PrefixNodes);
    suffixNodes.Populate(model.SuffixNodes);
    previewTitle->Populate(model.Preview);
}

REGISTER_COMPONENT(UIPlayerTitleSelectionPopup);

// ---- Page

UIMainPlayerProfilePanel::UIMainPlayerProfilePanel() = default;
UIMainPlayerProfilePanel::~UIMainPlayerProfilePanel() = default;

void UIMainPlayerProfilePanel::Describe(Fields& fields) {
    fields("closeButton", closeButton);
    fields("profileImage", profileImage);
    fields("levelText", levelText);
    fields("nameText", nameText);
    fields("playerTitle", playerTitle);
    fields("uidText", uidText);
    fields("copyUIDButton", copyUIDButton);
    fields("signatureText", signatureText);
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
    fields("showcaseArt", showcaseArt);
    fields("showcaseDetail", showcaseDetail);
    fields("showcaseNameText", showcaseNameText);
    fields("showcaseLevelText", showcaseLevelText);
    fields("editObjects", editObjects);
    fields("editNameButton", editNameButton);
    fields("editSignatureButton", editSignatureButton);
    fields("editProfileImageButton", editProfileImageButton);
    fields("editTitleButton", editTitleButton);
    fields("titleSelectionPopup", titleSelectionPopup);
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
    editTitleButton->ButtonClicked.Relay(this, EventEditTitleButtonClicked);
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
                                          &editTitleButton, &copyUIDButton})
        if (*button)
            (*button)->ButtonClicked.Remove(this);
    for (const Ref<BaseUITextAdjustmentPopup>* popup : {&nameAdjustmentPopup, &signatureAdjustmentPopup})
        if (*popup)
            (*popup)->Dispose();
    if (avatarSelectionPopup)
        avatarSelectionPopup->Dispose();
    if (titleSelectionPopup)
        titleSelectionPopup->Dispose();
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
    SetTextIfPresent(nameText, detail.Name);
    playerTitle->Populate(detail.Title);
    LocalizationHelper::SetLocalizedText(uidText.Get(), "player-profile/player-data-panel/uid", {model.PlayerCode});
    SetTextIfPresent(signatureText, detail.Signature);
    SetTextIfPresent(blitzRankText, detail.BlitzRank.ActiveRankText);
    SetTextIfPresent(blitzPreviousRankText, detail.BlitzRank.PreviousRankText);
    SetTextIfPresent(arenaRankText, detail.ArenaRank.ActiveRankText);
    SetTextIfPresent(arenaPreviousRankText, detail.ArenaRank.PreviousRankText);
    SetTextIfPresent(ownedCharacterText, detail.OwnedCharacters);
    SetTextIfPresent(firstDateText, detail.FirstDate);
    SetTextIfPresent(achievementText, detail.TotalAchievements);
    SetTextIfPresent(goldText, detail.Gold);
    SetTextIfPresent(silverText, detail.Silver);
    SetTextIfPresent(bronzeText, detail.Bronze);
    SetTextIfPresent(friendText, detail.Friends);
    pactMemberSlot->SetActive(detail.PactMember.has_value());
    noPactMemberObject->SetActive(!detail.PactMember);
    if (detail.PactMember)
        pactMemberSlot->SetData(&*detail.PactMember);
    const bool hasShowcase = model.Showcase.has_value();
    showcaseDetail->SetActive(hasShowcase && model.Showcase->IsDetailShown);
    if (hasShowcase) {
        SetTextIfPresent(showcaseNameText, model.Showcase->CharacterName);
        SetTextIfPresent(showcaseLevelText, model.Showcase->LevelText);
    }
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
}

REGISTER_COMPONENT(UIMainPlayerProfileCanvas);

} // namespace pellinor
