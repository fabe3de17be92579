/*
 * Fills and tears down two blitz popups: the previous season's result with its rewards, and the
 * enemy information. The first owns its icon loader and a pooled list of reward rows, and is meant
 * to be initialized before it is populated so that new rows are set up on creation. The second
 * extends a shared base popup, passing it the common part of the model and keeping its own enemy
 * list panel in step with the base's tabs.
 */
#include "game/modes/blitz/widgets/ui_blitz_popups.h"

namespace pellinor {

void UIBlitzPreviousSeasonRankPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("rankIconImage", rankIconImage);
    fields("scoreText", scoreText);
    fields("rankText", rankText);
    fields("rewardGroupObject", rewardGroupObject);
    rewardItems.Describe(fields, "rewardItemTemplate", "rewardItemContainer");
    fields("claimButton", claimButton);
    fields("doneButton", doneButton);
}

void UIBlitzPreviousSeasonRankPopup::Init() {
    // Registered before the first fill creates rows, so that each new row is initialized before it
    // receives data.
    rewardItems.OnCreated(Bind(this, [](UIRewardItem& item) { item.Initialize(); }));
    claimButton->ButtonClicked.Add(this, &UIBlitzPreviousSeasonRankPopup::OnClaimButtonClicked);
    doneButton->ButtonClicked.Add(this, &UIBlitzPreviousSeasonRankPopup::OnDoneButtonClicked);
}

// A null model leaves the popup exactly as it was, including rows and icon from an earlier fill.
void UIBlitzPreviousSeasonRankPopup::Populate(const UIBlitzPreviousSeasonRankPopupModel* model) {
    if (!model)
        return;
    if (rankIconImage) {
        // An icon needs both names; with either one empty the image object is hidden, so a sprite
        // from an earlier fill does not stay visible.
        const bool hasIcon = !model->RankIconAtlasName.empty() && !model->RankIconSpriteName.empty();
        rankIconImage->GetSceneObject()->SetActive(hasIcon);
        if (hasIcon)
            spriteLoader.LoadSprite(rankIconImage.Get(), model->RankIconAtlasName, model->RankIconSpriteName);
    }
    if (scoreText)
        scoreText->SetText(model->ScoreNumberText);
    if (rankText)
        rankText->SetText(model->RankNumberText);
    // The rows of an earlier fill go back to the pool before the new ones are placed.
    rewardItems.Clear();
    // A missing list and an empty one count the same. With two rewards the group and the claim
    // button are shown; with none, only the done button is, so exactly one of the two buttons is
    // ever offered after a fill.
    const bool hasRewards = model->RewardItemModels && !model->RewardItemModels->empty();
    rewardGroupObject->SetActive(hasRewards);
    claimButton->SetActive(hasRewards);
    doneButton->SetActive(!hasRewards);
    if (hasRewards)
        rewardItems.Populate(*model->RewardItemModels,
                             [](UIRewardItem& item, const std::optional<UIRewardItemModel>& reward) {
                                 // Set on every fill so that a row appears at full size whatever
                                 // scale it had before.
                                 item.GetTransform()->SetLocalScale(Vector3(1, 1, 1));
                                 item.SetData(reward);
                             });
}

void UIBlitzPreviousSeasonRankPopup::Depopulate() {
    spriteLoader.UnloadSprite(rankIconImage.Get());
    if (scoreText)
        scoreText->SetText("");
    if (rankText)
        rankText->SetText("");
    rewardItems.Clear();
}

// Buttons are checked before use, so a popup with unset button references can still be disposed.
// Removing by owner undoes what Init subscribed.
void UIBlitzPreviousSeasonRankPopup::Dispose() {
    if (claimButton)
        claimButton->ButtonClicked.Remove(this);
    if (doneButton)
        doneButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
    rewardItems.Dispose();
}

REGISTER_COMPONENT(UIBlitzPreviousSeasonRankPopup);

void UIBlitzEnemyInfoPopup::Describe(Fields& fields) {
    BaseUIEnemyInfoPopup::Describe(fields);
    fields("enemyListPanel", enemyListPanel);
}

void UIBlitzEnemyInfoPopup::Init() {
    BaseUIEnemyInfoPopup::Init();
    enemyListPanel->Init();
}

void UIBlitzEnemyInfoPopup::Populate(const UIBlitzEnemyInfoPopupModel* model) {
    if (!model)
        return;
    // Turns the optional into a pointer, null when there is no list. The pointer leads into the
    // caller's model and is valid only as long as that model is.
    enemyListPanel->Populate(model->EnemyListPanelModel ? &*model->EnemyListPanelModel : nullptr);
    // The base overload takes the shared part of the same model, which holds the two tab buttons'
    // data.
    BaseUIEnemyInfoPopup::Populate(model);
}

void UIBlitzEnemyInfoPopup::Depopulate() {
    BaseUIEnemyInfoPopup::Depopulate();
    enemyListPanel->Depopulate();
}

void UIBlitzEnemyInfoPopup::Dispose() {
    // The panel belongs to this class and is unknown to the base, so it has to be disposed here as
    // well.
    if (enemyListPanel)
        enemyListPanel->Dispose();
    BaseUIEnemyInfoPopup::Dispose();
}

// The base handles the tab change first; this override then adds the one thing specific to blitz,
// showing the enemy list. The other tab's handler hides it again, and the pair must stay
// symmetrical.
void UIBlitzEnemyInfoPopup::OnEnemyListTabButtonClicked(std::string tabId) {
    BaseUIEnemyInfoPopup::OnEnemyListTabButtonClicked(tabId);
    enemyListPanel->Show();
}

void UIBlitzEnemyInfoPopup::OnElementPropertiesTabButtonClicked(std::string tabId) {
    BaseUIEnemyInfoPopup::OnElementPropertiesTabButtonClicked(tabId);
    enemyListPanel->Hide();
}

REGISTER_COMPONENT(UIBlitzEnemyInfoPopup);

} // namespace pellinor
