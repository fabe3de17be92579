#include "game/recruitment/widgets/ui_recruitment_main_panel.h"

#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr Color SHORT_COLOUR = Color::FromHex(0xF2606B);
constexpr Color PRICE_COLOUR = Color::FromHex(0xF2F4FA);

} // namespace

REGISTER_COMPONENT(UIRecruitmentBannerButton);
REGISTER_COMPONENT(UIRecruitmentRollButton);
REGISTER_COMPONENT(UIRecruitmentMainPanel);
REGISTER_COMPONENT(UIRecruitmentDetailNode);

// ---- UIRecruitmentBannerButton

void UIRecruitmentBannerButton::Describe(Fields& fields) {
    fields("button", button);
    fields("iconImage", iconImage);
    fields("nameText", nameText);
    fields("selectedFrame", selectedFrame);
    fields("newBadge", newBadge);
    fields("eventBadge", eventBadge);
}

void UIRecruitmentBannerButton::Init() {
    button->ButtonClicked.Add(this, &UIRecruitmentBannerButton::OnClicked);
}

void UIRecruitmentBannerButton::Populate(int bannerIndex, const UIRecruitmentBannerButtonModel& model) {
    index = bannerIndex;
    campaignId = model.CampaignId;
    LocalizationHelper::SetLocalizedText(nameText, model.NameKey);
    spriteLoader.LoadSprite(iconImage, model.IconAtlas, model.IconSprite);
    newBadge->SetActive(model.IsNew);
    eventBadge->SetActive(model.IsEvent);
    SetSelected(false);
}

void UIRecruitmentBannerButton::SetSelected(bool isSelected) {
    selectedFrame->SetActive(isSelected);
}

// ---- UIRecruitmentRollButton

void UIRecruitmentRollButton::Describe(Fields& fields) {
    fields("button", button);
    fields("amountText", amountText);
    fields("priceText", priceText);
}

void UIRecruitmentRollButton::Init() {
    button->ButtonClicked.Add(this, &UIRecruitmentRollButton::OnClicked);
}

void UIRecruitmentRollButton::Populate(const UIRecruitmentRollButtonModel& model) {
    buttonPos = model.ButtonPos;
    LocalizationHelper::SetLocalizedText(amountText, "recruitment/main/roll-button",
                                         std::vector<std::string>{std::to_string(model.Amount)});
    const std::string icon = model.Currency && model.Currency->SpriteIconIndex >= 0
                                 ? fmt::format("<sprite={0}> ", model.Currency->SpriteIconIndex)
                                 : std::string();
    priceText->SetText(icon + LocalizationHelper::GetStringWithCommaFromIntNumber(model.Price));
    priceText->SetColor(model.IsAffordable ? PRICE_COLOUR : SHORT_COLOUR);
    button->SetInteractable(model.IsEnabled);
}

// ---- UIRecruitmentDetailNode

void UIRecruitmentDetailNode::Describe(Fields& fields) {
    fields("button", button);
    fields("characterBG", characterBG);
    fields("characterFrame", characterFrame);
    fields("characterIcon", characterIcon);
}

void UIRecruitmentDetailNode::Init() {
    button->ButtonClicked.Add(this, &UIRecruitmentDetailNode::OnClicked);
}

void UIRecruitmentDetailNode::Populate(int nodeIndex, const UIRecruitmentDetailNodeModel& model) {
    index = nodeIndex;
    spriteLoader.LoadSprite(characterBG, model.AtlasBGIcon, model.SpriteBGIcon);
    spriteLoader.LoadSprite(characterFrame, model.AtlasFrameIcon, model.SpriteFrameIcon);
    spriteLoader.LoadSprite(characterIcon, model.AtlasCharacterIcon, model.SpriteCharacterIcon);
}

// ---- UIRecruitmentMainPanel

void UIRecruitmentMainPanel::Describe(Fields& fields) {
    BaseUIPageWithAnimation::Describe(fields);
    banners.Describe(fields, "bannerTemplate", "bannerParent");
    rollButtons.Describe(fields, "rollButtonTemplate", "rollButtonParent");
    detailNodes.Describe(fields, "detailNodeTemplate", "detailNodeParent");
    fields("detailNodeGroup", detailNodeGroup);
    fields("backgroundImage", backgroundImage);
    fields("characterImage", characterImage);
    fields("nameText", nameText);
    fields("descriptionText", descriptionText);
    fields("remainingTimeGroup", remainingTimeGroup);
    fields("remainingTimeText", remainingTimeText);
    fields("guaranteeGroup", guaranteeGroup);
    fields("guaranteeCountText", guaranteeCountText);
    fields("featureGroup", featureGroup);
    fields("featureNameText", featureNameText);
    fields("detailButton", detailButton);
    fields("changeCadetButton", changeCadetButton);
    fields("emptyGroup", emptyGroup);
    fields("bannerGroup", bannerGroup);
    fields("unlockConditionGroup", unlockConditionGroup);
    fields("unlockConditionText", unlockConditionText);
}

void UIRecruitmentMainPanel::Init() {
    banners.OnCreated(
        Bind(this, [this](UIRecruitmentBannerButton& row) { row.EventClicked.Relay(this, EventBannerButtonClicked); }));
    rollButtons.OnCreated(
        Bind(this, [this](UIRecruitmentRollButton& row) { row.EventClicked.Relay(this, EventRollButtonClicked); }));
    detailNodes.OnCreated(Bind(this, [this](UIRecruitmentDetailNode& row) {
        row.EventClicked.Relay(this, EventDetailCharacterButtonClicked);
    }));
    detailButton->ButtonClicked.Add(this, &UIRecruitmentMainPanel::OnDetailClicked);
    changeCadetButton->ButtonClicked.Add(this, &UIRecruitmentMainPanel::OnChangeCadetClicked);
    emptyGroup->SetActive(true);
    bannerGroup->SetActive(false);
}

void UIRecruitmentMainPanel::Dispose() {
    for (GameButton* each : {detailButton.Get(), changeCadetButton.Get()})
        if (each)
            each->ButtonClicked.Remove(this);
    banners.Dispose();
    rollButtons.Dispose();
    detailNodes.Dispose();
    spriteLoader.Dispose();
}

void UIRecruitmentMainPanel::PopulateBanners(const std::vector<UIRecruitmentBannerButtonModel>& models) {
    int index = 0;
    banners.Populate(models, [&index](UIRecruitmentBannerButton& row, const UIRecruitmentBannerButtonModel& model) {
        row.Populate(index++, model);
    });
    emptyGroup->SetActive(models.empty());
    bannerGroup->SetActive(!models.empty());
}

void UIRecruitmentMainPanel::SelectBanner(int bannerIndex, const UIRecruitmentMainBannerModel& model) {
    int index = 0;
    for (const Ref<UIRecruitmentBannerButton>& banner : banners) {
        banner->SetSelected(index == bannerIndex);
        if (index == bannerIndex)
            banner->SetNew(false);
        ++index;
    }
    LocalizationHelper::SetLocalizedText(nameText, model.NameKey);
    LocalizationHelper::SetLocalizedText(descriptionText, model.DescriptionKey);
    spriteLoader.LoadSprite(backgroundImage, model.BackgroundAtlas, model.BackgroundSprite);
    spriteLoader.LoadSprite(characterImage, model.CharacterAtlas, model.CharacterSprite);
    if (!model.RemainingTimeKey.empty())
        LocalizationHelper::SetLocalizedText(remainingTimeText, model.RemainingTimeKey, model.RemainingTimeParams);
    remainingTimeGroup->SetActive(!model.RemainingTimeKey.empty());
    guaranteeGroup->SetActive(model.GuaranteeRemaining.has_value());
    if (model.GuaranteeRemaining)
        guaranteeCountText->SetText(std::to_string(*model.GuaranteeRemaining));
    featureGroup->SetActive(model.IsChangeCadetShown);
    if (model.ChosenFeatureNameKey.empty())
        LocalizationHelper::SetLocalizedText(featureNameText, "recruitment/main/no-feature-chosen");
    else
        LocalizationHelper::SetLocalizedText(featureNameText, model.ChosenFeatureNameKey);
    detailButton->SetActive(model.IsDetailShown);
    unlockConditionGroup->SetActive(model.IsUnlockConditionActive);
    if (!model.LocalizedUnlockConditionTextKey.empty())
        LocalizationHelper::SetLocalizedText(unlockConditionText, model.LocalizedUnlockConditionTextKey);
    int nodeIndex = 0;
    detailNodes.Populate(model.DetailNodes,
                         [&nodeIndex](UIRecruitmentDetailNode& row, const UIRecruitmentDetailNodeModel& node) {
                             row.Populate(nodeIndex++, node);
                         });
    detailNodeGroup->SetActive(!model.DetailNodes.empty());
    rollButtons.Populate(model.RollButtons);
}

void UIRecruitmentMainPanel::Depopulate() {
    banners.Clear();
    rollButtons.Clear();
    detailNodes.Clear();
    spriteLoader.UnloadAll();
}

} // namespace pellinor
