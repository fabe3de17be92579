/*
 * Fills the panels that show a finished recruitment: a cadet's info, the shards of a duplicate,
 * the cards of a multiple draw and the result buttons. The multiple summary keeps a copy of the
 * model, loads the card asset if it is not loaded yet, and then fills a pool of cards from the
 * cadets. A card passes its parts of the model on to an info and a shard panel, and may turn over.
 * Icons go through sprite loaders, with the sprite found in Init as the fallback, so those panels
 * need Init before Display. The button panel chooses between two sets of buttons.
 */
#include "game/recruitment/widgets/ui_recruitment_result_panels.h"

#include "engine/animation/animator.h"
#include "game/foundation/animation/animator_helpers.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {
namespace {

constexpr Logger LOG("");

} // namespace

REGISTER_COMPONENT(UIRecruitmentResultCharacterInfo);
REGISTER_COMPONENT(UIRecruitmentResultFullCharacterInfo);
REGISTER_COMPONENT(UIRecruitmentResultShardInfo);
REGISTER_COMPONENT(UIRecruitmentResultFullShardInfo);
REGISTER_COMPONENT(UIRecruitmentResultCharacterOverviewDisplay);
REGISTER_COMPONENT(UIRecruitmentResultMultipleSummary);
REGISTER_COMPONENT(UIRecruitmentResultButtonPanel);

// ---- UIRecruitmentResultCharacterInfo

void UIRecruitmentResultCharacterInfo::Describe(Fields& fields) {
    fields.Optional("elementImage", elementImage);
    fields.Optional("roleImage", roleImage);
    fields.Optional("characterStars", characterStars);
    fields.Optional("newTag", newTag);
}

void UIRecruitmentResultCharacterInfo::Init() {
    // The sprites the images start with are kept as fallbacks, so this has to run before the first
    // load replaces them.
    if (elementImage)
        defaultElementIcon = elementImage->GetSprite();
    if (roleImage)
        defaultRoleIcon = roleImage->GetSprite();
    if (characterStars)
        characterStars->Init();
}

void UIRecruitmentResultCharacterInfo::Dispose() {
    spriteLoader.Dispose();
    if (characterStars)
        characterStars->Dispose();
}

void UIRecruitmentResultCharacterInfo::SetIcon(const Ref<Image>& image, const Shared<Sprite>& fallback,
                                               const std::string& atlas, const std::string& sprite) {
    if (!image)
        return;
    // Either name missing means no icon. The loader gives up the image before the fallback is set,
    // so that the icon of an earlier cadet is not left in its place.
    if (atlas.empty() || sprite.empty()) {
        spriteLoader.UnloadSprite(image);
        image->SetSprite(fallback);
        return;
    }
    spriteLoader.LoadSprite(image, atlas, sprite);
}

void UIRecruitmentResultCharacterInfo::SetCharacterQuality(const UIRecruitmentResultCharacterInfoModel& model) {
    if (!characterStars) {
        LOG.Error("[UIRecruitmentResultCharacterInfo].SetCharacterQuality : characterStars is null");
        return;
    }
    characterStars->SetRarity(model.CharacterQuality, model.CharacterRaritySprite);
}

void UIRecruitmentResultCharacterInfo::Display(const UIRecruitmentResultCharacterInfoModel& model) {
    SetActive(true);
    SetIcon(elementImage, defaultElementIcon, model.CharacterElementAtlas, model.CharacterElementSprite);
    SetIcon(roleImage, defaultRoleIcon, model.CharacterRoleAtlas, model.CharacterRoleSprite);
    SetCharacterQuality(model);
    // Set both ways on each call, because a panel used again may still show the tag of its last
    // cadet.
    if (newTag)
        newTag->SetActive(model.IsNew);
}

void UIRecruitmentResultFullCharacterInfo::Describe(Fields& fields) {
    UIRecruitmentResultCharacterInfo::Describe(fields);
    fields("nameText", nameText);
}

void UIRecruitmentResultFullCharacterInfo::Display(const UIRecruitmentResultCharacterInfoModel& model) {
    UIRecruitmentResultCharacterInfo::Display(model);
    // The name goes through localization, as the keys of the other texts do, not straight to the
    // text.
    LocalizationHelper::SetLocalizedText(nameText, model.CharacterName);
}

// ---- UIRecruitmentResultShardInfo

void UIRecruitmentResultShardInfo::Describe(Fields& fields) {
    fields("shardPanel", shardPanel);
    fields("shardIconImage", shardIconImage);
    fields("shardAmountText", shardAmountText);
}

void UIRecruitmentResultShardInfo::Init() {
    defaultShardSprite = shardIconImage->GetSprite();
}

void UIRecruitmentResultShardInfo::Display(const UIRecruitmentResultShardInfoModel& model) {
    shardPanel->SetActive(model.HaveShard);
    // Without shards the text and icon keep their earlier values; only the panel is switched off.
    if (!model.HaveShard)
        return;
    LocalizationHelper::SetLocalizedText(shardAmountText, model.CharacterShardAmountLocalizationKey,
                                         model.CharacterShardAmountLocalizationParams);
    if (model.CharacterShardAtlas.empty() || model.CharacterShardSprite.empty()) {
        spriteLoader.UnloadSprite(shardIconImage);
        shardIconImage->SetSprite(defaultShardSprite);
    } else {
        spriteLoader.LoadSprite(shardIconImage, model.CharacterShardAtlas, model.CharacterShardSprite);
    }
}

void UIRecruitmentResultFullShardInfo::Describe(Fields& fields) {
    UIRecruitmentResultShardInfo::Describe(fields);
    fields("forsakenShardAmountText", forsakenShardAmountText);
}

void UIRecruitmentResultFullShardInfo::Display(const UIRecruitmentResultShardInfoModel& model) {
    UIRecruitmentResultShardInfo::Display(model);
    // The base returns early without shards but cannot stop this override, so the check is made
    // again.
    if (model.HaveShard)
        LocalizationHelper::SetLocalizedText(forsakenShardAmountText, model.ForsakenShardAmountLocalizationKey,
                                             model.ForsakenShardAmountLocalizationParams);
}

// ---- UIRecruitmentResultCharacterOverviewDisplay

void UIRecruitmentResultCharacterOverviewDisplay::Describe(Fields& fields) {
    PoolObjectBase::Describe(fields);
    fields("fullBodyImage", fullBodyImage);
    fields.Optional("borderCharacterRarity", borderCharacterRarity);
    fields.Optional("backgroundCharacterRarityOverlay", backgroundCharacterRarityOverlay);
    fields("characterInfo", characterInfo);
    fields("shardInfo", shardInfo);
    fields("animator", animator);
}

void UIRecruitmentResultCharacterOverviewDisplay::Init() {
    // A pooled card is used for one cadet after another, so the picture it starts with is kept for
    // those without one.
    defaultFullBodyCharacterSprite = fullBodyImage->GetSprite();
    characterInfo->Init();
    shardInfo->Init();
}

// The card goes back to its pool: its animation lets go of what it drove, so that the shard side a duplicate turned
// to does not come back over the next cadet shown on it.
void UIRecruitmentResultCharacterOverviewDisplay::Dispose() {
    isFlip = false;
    // A flip still waiting for the end of the frame is dropped before the animator is rebound;
    // otherwise it could turn the card after it went back.
    flipRoutine.Stop();
    if (animator)
        animator->Rebind();
    spriteLoader.Dispose();
    if (characterInfo)
        characterInfo->Dispose();
    if (shardInfo)
        shardInfo->Dispose();
}

namespace {

/// The node of the tier is on and every other off; tier 0 switches all off.
void SetRarityNodes(const std::vector<Ref<SceneObject>>& nodes, int tier) {
    // Tiers count from 1: tier 2 of three nodes switches on index 1, and tier 4 matches none and
    // leaves all off. Empty entries are skipped, so a prefab may leave a tier without a node.
    for (int index = 0; index < Count(nodes); ++index)
        if (nodes[static_cast<size_t>(index)])
            nodes[static_cast<size_t>(index)]->SetActive(index == tier - 1);
}

} // namespace

void UIRecruitmentResultCharacterOverviewDisplay::Display(const RecruitedCharacterModel& model) {
    characterId = model.CharacterId;
    SetFlip(model.ShardInfo);
    SetShardInfo(model.ShardInfo);
    SetCharacterInfo(model.CharacterInfo);
    SetCharacterImage(model.CharacterAtlas, model.CharacterSprite);
    SetBorderRarityImage(model.CharacterInfo.CharacterRarity);
    SetBackgroundRarityImage(model.CharacterInfo.CharacterRarity);
    Flip();
}

void UIRecruitmentResultCharacterOverviewDisplay::SetCharacterInfo(const UIRecruitmentResultCharacterInfoModel& model) {
    // Only a new cadet shows its info on the card. Hide is needed for the others, since the pooled
    // card may still show the info of a new cadet it carried before.
    if (model.IsNew)
        characterInfo->Display(model);
    else
        characterInfo->Hide();
}

void UIRecruitmentResultCharacterOverviewDisplay::SetShardInfo(const UIRecruitmentResultShardInfoModel& model) {
    shardInfo->Display(model);
}

void UIRecruitmentResultCharacterOverviewDisplay::SetCharacterImage(const std::string& atlas,
                                                                    const std::string& sprite) {
    if (atlas.empty() || sprite.empty()) {
        spriteLoader.UnloadSprite(fullBodyImage);
        fullBodyImage->SetSprite(defaultFullBodyCharacterSprite);
    } else {
        spriteLoader.LoadSprite(fullBodyImage, atlas, sprite);
    }
}

void UIRecruitmentResultCharacterOverviewDisplay::SetBorderRarityImage(int tier) {
    SetRarityNodes(borderCharacterRarity, tier);
}

void UIRecruitmentResultCharacterOverviewDisplay::SetBackgroundRarityImage(int tier) {
    SetRarityNodes(backgroundCharacterRarityOverlay, tier);
}

void UIRecruitmentResultCharacterOverviewDisplay::Flip() {
    // Cards that are not to turn ignore the call, so TriggerFlip can go over all of them. Restart
    // replaces a flip that is still pending, so two calls in one frame turn the card once.
    if (isFlip)
        flipRoutine.Restart(PlayFlip());
}

Routine UIRecruitmentResultCharacterOverviewDisplay::PlayFlip() {
    // The trigger is set only at the end of the frame, after the rest of the work that filled the
    // card; the animator is checked then, as it may be gone after the wait.
    co_await EndOfFrame();
    if (animator)
        ResetAndSetTrigger(animator, HASH_TRIGGER_FLIP);
}

// ---- UIRecruitmentResultMultipleSummary

void UIRecruitmentResultMultipleSummary::Describe(Fields& fields) {
    fields.Optional("cardAssetName", cardAssetName);
    fields("cardContainer", cardContainer);
    fields("forsakenShardAmountText", forsakenShardAmountText);
    fields("rerollGuideTitleText", rerollGuideTitleText);
    fields("shardNodeGroup", shardNodeGroup);
}

void UIRecruitmentResultMultipleSummary::Init(Ref<SceneObject> backgroundObject) {
    background = std::move(backgroundObject);
}

void UIRecruitmentResultMultipleSummary::Dispose() {
    // With no model ShowCards does nothing, and with the routine stopped no late load can bring
    // the view back. The cards go before the asset, because they are made from its instance.
    currentModel.reset();
    loadRoutine.Stop();
    cards.Dispose();
    cardAsset.Release();
    background = nullptr;
}

void UIRecruitmentResultMultipleSummary::Display(const UIRecruitmentResultSummaryModel& model) {
    if (model.RecruitedCharacters.empty()) {
        LOG.Error("[UIRecruitmentResultMultipleSummary].Display : character model is empty");
        return;
    }
    // Copied because the cards may be shown only after the asset has loaded, when the caller's
    // model may be gone.
    currentModel = model;
    forsakenShardAmountText->SetText(fmt::format("{0}", model.TotalForsakenShardAmount));
    shardNodeGroup->SetActive(model.IsShardNodeGroupActive && model.TotalForsakenShardAmount > 0);
    rerollGuideTitleText->SetActive(model.IsRewardPending);
    // The view itself is switched on in ShowCards, so it appears with its cards, and a failed load
    // does not bring it up empty.
    if (cardAsset.IsLoaded())
        ShowCards();
    else
        loadRoutine.Restart(LoadAsset());
}

Routine UIRecruitmentResultMultipleSummary::LoadAsset() {
    if (cardAssetName.empty()) {
        LOG.Error("[UIRecruitmentResultMultipleSummary].LoadAsset : asset name is null");
        co_return;
    }
    // A load under way is joined, not started again. If Display is called twice while the card
    // loads, the restarted routine finds the asset held, waits for the same load and shows the
    // second model.
    if (!cardAsset.IsHeld())
        cardAsset.Load(LoadSource::Instance(cardAssetName, cardContainer.Get()));
    // Waits for the load to end, well or badly, and only then asks which it was; waiting for
    // success alone would never return after a failure.
    co_await WaitUntil([this] { return !cardAsset.IsLoading(); });
    if (!cardAsset.IsLoaded()) {
        LOG.Error("[UIRecruitmentResultMultipleSummary].LoadAsset : load asset failed");
        co_return;
    }
    const Ref<SceneObject> prototype = cardAsset.Instance();
    // The loaded instance lies in the card container itself and serves only as the pattern for the
    // cards; left active it would show as an extra card.
    prototype->SetActive(false);
    cards.SetSource(prototype->GetComponent<UIRecruitmentResultCharacterOverviewDisplay>(), cardContainer.Get());
    ShowCards();
}

void UIRecruitmentResultMultipleSummary::ShowCards() {
    if (!currentModel)
        return;
    // Without a template there is nothing to make cards from, so the view is left as it was and
    // not opened.
    if (!cards.RowTemplate()) {
        LOG.Error("[UIRecruitmentResultMultipleSummary].GetCharacterOverviewDisplayObject : invalid prototype");
        return;
    }
    // The cards of the last recruitment go back to their pool before this one's are taken.
    cards.Dispose();
    cards.Populate(currentModel->RecruitedCharacters);
    SetActive(true);
    if (background)
        background->SetActive(true);
}

void UIRecruitmentResultMultipleSummary::TriggerFlip() {
    for (const Ref<UIRecruitmentResultCharacterOverviewDisplay>& card : cards)
        card->Flip();
}

void UIRecruitmentResultMultipleSummary::Hide() {
    SetActive(false);
    // The background is a separate object handed in through Init, so it has to be switched off
    // along with the view.
    if (background)
        background->SetActive(false);
}

// ---- UIRecruitmentResultButtonPanel

void UIRecruitmentResultButtonPanel::Describe(Fields& fields) {
    fields.Optional("recruitButton", recruitButton);
    fields.Optional("okButton", okButton);
    fields.Optional("rerollButton", rerollButton);
    fields.Optional("detailsButton", detailsButton);
    fields.Optional("continueButton", continueButton);
    fields.Optional("recruitButtonText", recruitButtonText);
    fields.Optional("okButtonText", okButtonText);
    fields.Optional("rerollButtonText", rerollButtonText);
    fields.Optional("detailsButtonText", detailsButtonText);
    fields.Optional("continueButtonText", continueButtonText);
}

void UIRecruitmentResultButtonPanel::Init() {
    if (recruitButton)
        recruitButton->ButtonClicked.Add(this, &UIRecruitmentResultButtonPanel::OnRecruitClicked);
    if (okButton)
        okButton->ButtonClicked.Add(this, &UIRecruitmentResultButtonPanel::OnOKClicked);
    if (rerollButton)
        rerollButton->ButtonClicked.Add(this, &UIRecruitmentResultButtonPanel::OnRerollClicked);
    if (detailsButton)
        detailsButton->ButtonClicked.Add(this, &UIRecruitmentResultButtonPanel::OnDetailsClicked);
    if (continueButton)
        continueButton->ButtonClicked.Add(this, &UIRecruitmentResultButtonPanel::OnContinueClicked);
}

void UIRecruitmentResultButtonPanel::Dispose() {
    for (GameButton* each :
         {recruitButton.Get(), okButton.Get(), rerollButton.Get(), detailsButton.Get(), continueButton.Get()})
        if (each)
            each->ButtonClicked.Remove(this);
}

namespace {

void SetButtonText(const Ref<Text>& text, const std::string& key, const std::vector<std::string>& params) {
    // An empty key leaves the text the button already has, instead of blanking it.
    if (text && !key.empty())
        LocalizationHelper::SetLocalizedText(text, key, params);
}

void SetButtonShown(const Ref<GameButton>& button, bool isShown) {
    if (button)
        button->SetActive(isShown);
}

} // namespace

void UIRecruitmentResultButtonPanel::Display(const UIRecruitmentResultButtonPanelModel& model) {
    const bool isReroll = model.IsReroll;
    // A result waiting for a decision offers reroll, details and continue; a settled one offers
    // OK, and recruit if the campaign is still open. With HaveRecruitButton and IsReroll both
    // true, recruit stays hidden.
    SetButtonShown(recruitButton, model.HaveRecruitButton && !isReroll);
    SetButtonShown(okButton, !isReroll);
    SetButtonShown(rerollButton, isReroll);
    SetButtonShown(detailsButton, isReroll);
    SetButtonShown(continueButton, isReroll);
    if (isReroll) {
        SetButtonText(rerollButtonText, model.RerollButtonLocalizationKey, model.RerollButtonLocalizationParams);
        SetButtonText(detailsButtonText, model.DetailsButtonLocalizationKey, model.DetailsButtonLocalizationParams);
        SetButtonText(continueButtonText, model.ContinueButtonLocalizationKey, model.ContinueButtonLocalizationParams);
    } else {
        SetButtonText(okButtonText, model.OKButtonLocalizationKey, model.OKButtonLocalizationParams);
    }
    // Text and sound are set even when a pending reroll hides the button. Too little currency does
    // not hide it either; here only its click sound differs.
    if (model.HaveRecruitButton) {
        SetButtonText(recruitButtonText, model.RecruitButtonLocalizationKey, model.RecruitButtonLocalizationParams);
        if (recruitButton)
            recruitButton->SetSFXType(model.HaveEnoughCurrency ? GameButtonSFXTypeEnum::RecruitmentButtonClick
                                                               : GameButtonSFXTypeEnum::MainButtonClick);
    }
    SetActive(true);
}

} // namespace pellinor
