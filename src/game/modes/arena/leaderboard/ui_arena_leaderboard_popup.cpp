/*
 * Draws the arena leaderboard popup from its models and turns clicks and drags into events. The
 * popup passes each model down to a ranking panel and a reward panel, which grow their lists of
 * rows on demand and reuse them on later fills. Each panel remembers the campaign id from its last
 * Populate and puts it in the events it raises; while that id is empty, clicks on its rank and
 * claim buttons raise nothing. Init has to run before Populate, because it creates the ranking
 * panel's sprite loader and connects the handlers that Dispose later removes.
 */
#include "game/modes/arena/leaderboard/ui_arena_leaderboard_popup.h"

#include "game/social/widgets/ui_player_title.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"
#include "game/ui/widgets/ui_scroll_rect_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIArenaLeaderboardPlayerNode);
REGISTER_COMPONENT(UIArenaLeaderboardRankingInfoPanel);
REGISTER_COMPONENT(UIArenaLeaderboardRankingRewardNode);
REGISTER_COMPONENT(UIArenaLeaderboardHighestRankRewardNode);
REGISTER_COMPONENT(UIArenaLeaderboardRewardInfoPanel);
REGISTER_COMPONENT(UIArenaLeaderboardPopup);

namespace {

// Does nothing if the loader, the image or either name is missing, so callers can pass model names
// straight through without checking them. In that case the image is left as it was.
void LoadSprite(UISimpleAtlasSpriteLoader* loader, Image* image, const std::string& atlas, const std::string& sprite,
                float startingAlpha = 0) {
    if (loader && image && !atlas.empty() && !sprite.empty())
        loader->LoadSprite(image, atlas, sprite, 1, startingAlpha, {}, true);
}

} // namespace

// ---- Player row

void UIArenaLeaderboardPlayerNode::CharacterImageGroup::Describe(Fields& fields) {
    fields("characterImage", characterImage);
    fields("characterBGImage", characterBGImage);
    fields("characterFrameImage", characterFrameImage);
    fields("characterBGVFXObject", characterBGVFXObject);
    fields("characterBGVFXImage", characterBGVFXImage);
    fields("hiddenMark", hiddenMark);
    fields("emptyMark", emptyMark);
}

void UIArenaLeaderboardPlayerNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("selectedGroup", selectedGroup);
    fields("playerAvatarImage", playerAvatarImage);
    fields("playerLevelText", playerLevelText);
    fields("playerNameText", playerNameText);
    fields("playerRankText", playerRankText);
    fields("playerTitle", playerTitle);
    fields("characterImageGroups", characterImageGroups);
    fields("firstBondImage", firstBondImage);
    fields("secondBondImage", secondBondImage);
    fields.Optional("bondFriendColor", bondFriendColor);
    fields.Optional("bondRivalColor", bondRivalColor);
    fields.Optional("emptyBGColor", emptyBGColor);
    fields.Optional("normalBGColor", normalBGColor);
}

// The sprite loader lives from rent to return. Populate uses it without a null check when it
// blanks a character place, so a row must be rented before it is filled.
void UIArenaLeaderboardPlayerNode::OnRented() {
    PoolObject::OnRented();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
}

// Disposes the loader while the row's images are still its own, then forgets the player, so that a
// row waiting in the pool carries no code or rank from its last use. The base call comes last.
void UIArenaLeaderboardPlayerNode::OnReturned() {
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    playerCode.clear();
    playerRank = 0;
    PoolObject::OnReturned();
}

// Overwrites a row that may still show another player, which is why the marks, images and bond
// colours are set both on and off here and not just switched on.
void UIArenaLeaderboardPlayerNode::Populate(const UIArenaLeaderboardPlayerNodeModel& model) {
    playerCode = model.PlayerCode;
    playerRank = model.PlayerRank;
    LoadSprite(spriteLoader.Get(), playerAvatarImage.Get(), model.AvatarAtlasName, model.AvatarIconName);
    // Stops at the shorter of the two lists. With 4 image groups and 3 models, groups 0 to 2 are
    // visited and group 3 is not; a fifth model would have no group and would be ignored.
    for (int i = 0; i < Count(characterImageGroups) && i < Count(model.CharacterModelList); ++i) {
        const std::optional<UIArenaLeaderboardCharacterIconModel>& icon = model.CharacterModelList[i];
        if (!icon)
            continue;
        const CharacterImageGroup& group = characterImageGroups[i];
        // An empty place wins over a hidden one: there is nothing to conceal.
        group.emptyMark->SetActive(icon->IsEmpty);
        group.hiddenMark->SetActive(icon->IsHide && !icon->IsEmpty);
        // Hidden and empty places look alike apart from their mark: no character, no frame, and a
        // background that stays in place but takes the empty colour.
        const bool isBlank = icon->IsHide || icon->IsEmpty;
        group.characterImage->SetActive(!isBlank);
        group.characterFrameImage->SetActive(!isBlank);
        if (isBlank) {
            // Unloading drops the portrait and background left by the row's previous player before
            // the plain colour goes on.
            spriteLoader->UnloadSprite(group.characterImage.Get());
            spriteLoader->UnloadSprite(group.characterBGImage.Get());
            group.characterBGImage->SetColor(emptyBGColor);
            continue;
        }
        group.characterBGImage->SetColor(normalBGColor);
        // Character sprites pass a starting alpha of 1, whereas the avatar above uses the helper's
        // default of 0.
        LoadSprite(spriteLoader.Get(), group.characterImage.Get(), icon->AtlasName, icon->IconName, 1);
        LoadSprite(spriteLoader.Get(), group.characterBGImage.Get(), icon->BGAtlasName, icon->BGIconName, 1);
        LoadSprite(spriteLoader.Get(), group.characterFrameImage.Get(), icon->FrameAtlasName, icon->FrameIconName, 1);
        group.characterBGVFXObject->SetActive(icon->IsShowBGVFX);
        group.characterBGVFXImage->SetColor(icon->BGVFXColor);
    }
    PopulateBond(firstBondImage.Get(), model.FirstPairBond);
    PopulateBond(secondBondImage.Get(), model.SecondPairBond);
    playerNameText->SetText(model.PlayerName);
    playerLevelText->SetText(model.PlayerLevelString);
    playerRankText->SetText(std::to_string(model.PlayerRank));
    playerTitle->Populate(model.PlayerTitle);
    selectedGroup->SetActive(model.IsSelected);
}

// Hides the image when the pair has no bond. The colour is only set when there is a value, because
// dereferencing an empty optional is undefined.
void UIArenaLeaderboardPlayerNode::PopulateBond(Image* bondImage, const std::optional<BondTypeEnum>& bond) {
    bondImage->SetActive(bond.has_value());
    if (bond)
        bondImage->SetColor(*bond == BondTypeEnum::Friend ? bondFriendColor : bondRivalColor);
}

// Clears what the row displays but not playerCode or playerRank, which stay until the row is
// refilled or returned. Searches must therefore not look at rows that are off show. The loader
// check covers a row that has none because it is not currently rented.
void UIArenaLeaderboardPlayerNode::Depopulate() {
    playerNameText->SetText("");
    playerLevelText->SetText("");
    playerRankText->SetText("");
    playerTitle->Depopulate();
    if (spriteLoader) {
        spriteLoader->UnloadSprite(playerAvatarImage.Get());
        for (const CharacterImageGroup& group : characterImageGroups) {
            spriteLoader->UnloadSprite(group.characterImage.Get());
            spriteLoader->UnloadSprite(group.characterBGImage.Get());
            spriteLoader->UnloadSprite(group.characterFrameImage.Get());
        }
    }
    selectedGroup->SetActive(false);
}

// ---- Ranking panel

void UIArenaLeaderboardRankingInfoPanel::Describe(Fields& fields) {
    fields("playerAvatarImage", playerAvatarImage);
    fields("playerLevelText", playerLevelText);
    fields("playerNameText", playerNameText);
    fields("playerRankText", playerRankText);
    fields("playerTitle", playerTitle);
    fields("playerInfoGroup", playerInfoGroup);
    fields("myRankButton", myRankButton);
    fields("playerNodeTemplate", playerNodeTemplate);
    fields("playerNodeContainer", playerNodeContainer);
    fields("smoothScroll", smoothScroll);
    fields("dragEventTrigger", dragEventTrigger);
    fields("emptyObject", emptyObject);
}

// Drops the row list without returning the rows to their pool, so a panel that has already been
// filled must go through Dispose before a second Init. Each handler is added with this object as
// its owner, which is the key Dispose uses to remove it.
void UIArenaLeaderboardRankingInfoPanel::Init() {
    playerNodes.clear();
    shownCount = 0;
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    smoothScroll->Init();
    dragEventTrigger->Init();
    myRankButton->ButtonClicked.Add(this, &UIArenaLeaderboardRankingInfoPanel::OnMyRankClicked);
    dragEventTrigger->EventExceedingVerticalDragTriggered.Add(this,
                                                              &UIArenaLeaderboardRankingInfoPanel::OnExceedingDrag);
    // The index comes from the drag trigger, so each of the three drag handlers passes it through
    // IsNamingARow and drops the event if that fails. Accepted events go out with the current
    // campaign id.
    dragEventTrigger->EventBeginDragTriggered.Add(this, [this](int index) {
        if (IsNamingARow(index))
            EventBeginDraggingLeaderboardTriggered(campaignId, index);
    });
    dragEventTrigger->EventDragTriggered.Add(this, [this](int index) {
        if (IsNamingARow(index))
            EventDraggingLeaderboardTriggered(campaignId, index);
    });
    dragEventTrigger->EventEndDragTriggered.Add(this, [this](int index) {
        if (IsNamingARow(index))
            EventEndDraggingLeaderboardTriggered(campaignId, index);
    });
}

// Undoes Init and gives the rented rows back. Handlers are removed before the trigger is disposed,
// and the members are null-checked because the widgets may be gone by the time the panel is torn
// down.
void UIArenaLeaderboardRankingInfoPanel::Dispose() {
    if (myRankButton)
        myRankButton->ButtonClicked.Remove(this);
    if (dragEventTrigger) {
        dragEventTrigger->EventExceedingVerticalDragTriggered.Remove(this);
        dragEventTrigger->EventBeginDragTriggered.Remove(this);
        dragEventTrigger->EventDragTriggered.Remove(this);
        dragEventTrigger->EventEndDragTriggered.Remove(this);
        dragEventTrigger->Dispose();
    }
    if (smoothScroll)
        smoothScroll->Dispose();
    // The exchange empties the member before the loop starts, so code reached through Return finds
    // no rows in the panel and a second Dispose has none to return twice.
    for (const Ref<UIArenaLeaderboardPlayerNode>& node : std::exchange(playerNodes, {}))
        if (node)
            node->Return();
    shownCount = 0;
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    campaignId.clear();
}

// Fills the player's own line, then matches the rows to the models, and scrolls last, once the
// rows and their count are in place.
void UIArenaLeaderboardRankingInfoPanel::Populate(const UIArenaLeaderboardRankingInfoPanelModel& model,
                                                  std::optional<int> targetDisplayRank) {
    // Set first, so that events raised from here on name the new campaign.
    campaignId = model.CampaignId;
    playerInfoGroup->SetActive(model.PlayerInfoModel.has_value());
    if (const auto& info = model.PlayerInfoModel) {
        playerNameText->SetText(info->PlayerName);
        playerLevelText->SetText(info->PlayerLevelString);
        playerRankText->SetText(info->CurrentRankString);
        playerTitle->Populate(info->PlayerTitle);
        // The avatar image is switched off when either name is missing, since LoadSprite would
        // then skip the load and leave the old picture showing.
        const bool hasAvatar = !info->AvatarAtlasName.empty() && !info->AvatarIconName.empty();
        playerAvatarImage->SetActive(hasAvatar);
        LoadSprite(spriteLoader.Get(), playerAvatarImage.Get(), info->AvatarAtlasName, info->AvatarIconName);
    }
    const int count = Count(model.PlayerNodeModels);
    for (int i = 0; i < count; ++i) {
        // Rows are rented only when the list is too short and are kept afterwards. With 3 rows
        // held and 5 models, rows 0 to 2 are reused and rows 3 and 4 are rented; a later fill with
        // 2 models rents nothing.
        if (i >= Count(playerNodes)) {
            const Ref<UIArenaLeaderboardPlayerNode> node =
                playerNodeTemplate->Rent({0, 0, 0}, Quaternion(), playerNodeContainer.Get());
            // Sets the local scale to 1 and the local position to 0 under the container, whatever
            // the row had when it came out of the pool.
            node->GetTransform()->SetLocalScale({1, 1, 1});
            node->GetTransform()->SetLocalPosition({0, 0, 0});
            playerNodes.push_back(node);
        }
        playerNodes[i]->Populate(model.PlayerNodeModels[i]);
        playerNodes[i]->SetActive(true);
    }
    // Surplus rows are blanked and hidden but stay rented for the next longer list. With 5 rows
    // and 2 models, this covers rows 2 to 4.
    for (int i = count; i < Count(playerNodes); ++i) {
        playerNodes[i]->Depopulate();
        playerNodes[i]->SetActive(false);
    }
    // Must be updated before the scroll below, because SetPositionToRank searches only this many
    // rows.
    shownCount = count;
    emptyObject->SetActive(count == 0);
    // A target that is the default rank, or that no row has, leaves the scroll position alone; it
    // does not fall back to the first row. The count check keeps the scroll from being sent to row
    // 0 of an empty list.
    if (targetDisplayRank)
        SetPositionToRank(*targetDisplayRank);
    else if (count > 0)
        smoothScroll->SetPositionTo(0, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToFirst);
}

// Jumps without animation to the first shown row with this rank. If the rows hold ranks 11, 12 and
// 13, rank 12 gives index 1. When players share a rank, the topmost of them wins.
void UIArenaLeaderboardRankingInfoPanel::SetPositionToRank(int rank) {
    if (rank == DEFAULT_DISPLAY_RANK)
        return;
    // Only the rows on show count: a hidden surplus row still remembers the rank it last had.
    for (int i = 0; i < shownCount; ++i)
        if (playerNodes[i]->PlayerRank() == rank) {
            smoothScroll->SetPositionTo(i, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToFirst);
            return;
        }
}

// Animated counterpart of SetPositionToRank, searching by player code. The scroll stays where it
// is when the player is not among the rows now on show, so the right part of the board has to be
// populated first.
void UIArenaLeaderboardRankingInfoPanel::AutoScrollToPlayerNode(const std::string& playerCode) {
    if (playerCode.empty())
        return;
    for (int i = 0; i < shownCount; ++i)
        if (playerNodes[i]->PlayerCode() == playerCode) {
            smoothScroll->SmoothScrollTo(i, UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToFirst);
            return;
        }
}

// Blanks the content but keeps the rented rows, the shown count and the campaign id; Dispose is
// what releases them. The loop covers hidden rows too, which is harmless since they are already
// blank.
void UIArenaLeaderboardRankingInfoPanel::Depopulate() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(playerAvatarImage.Get());
    playerNameText->SetText("");
    playerLevelText->SetText("");
    playerRankText->SetText("");
    playerTitle->Depopulate();
    for (const Ref<UIArenaLeaderboardPlayerNode>& node : playerNodes)
        node->Depopulate();
}

// Silent until a Populate has supplied a campaign id, as listeners would otherwise get an empty
// one.
void UIArenaLeaderboardRankingInfoPanel::OnMyRankClicked() {
    if (!campaignId.empty())
        EventMyRankButtonClicked(campaignId);
}

// Splits one drag signal into two fetch events by direction. The rows themselves do not change
// here; new ones appear when a listener answers with another Populate.
void UIArenaLeaderboardRankingInfoPanel::OnExceedingDrag(bool isDraggingUp) {
    if (campaignId.empty())
        return;
    // Pulled up past the bottom wants the rows below; pulled down past the top wants those above.
    if (isDraggingUp)
        EventLeaderboardFetchDown(campaignId);
    else
        EventLeaderboardFetchUp(campaignId);
}

// ---- Ranking reward row

void UIArenaLeaderboardRankingRewardNode::Populate(const UIArenaLeaderboardRankingRewardNodeModel& model,
                                                   bool isShowBackground) {
    PopulateRewards(model.RewardItemNodeModels, model.TitleTextNodeModels, model.SpecialItemNodeModels);
    SetImage(rankImage.Get(), model.RankAtlasName, model.RankIconName);
    SetText(rankRangeNumberText.Get(), model.RankingRangeString);
    selectedGroup->SetActive(model.IsSelected);
    // The caller chooses the background from the row's index, so the row need not know its place
    // in the list.
    background->SetActive(isShowBackground);
}

// ---- Highest-rank reward row

void UIArenaLeaderboardHighestRankRewardNode::Describe(Fields& fields) {
    fields("rankIcon", rankIcon);
    fields("rankText", rankText);
    BaseUILeaderboardClaimRewardNode::Describe(fields);
}

// Creates the loader ahead of the base Init, and Dispose releases the two in the opposite order,
// so the loader exists for as long as the base part is active.
void UIArenaLeaderboardHighestRankRewardNode::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    BaseUILeaderboardClaimRewardNode::Init();
}

void UIArenaLeaderboardHighestRankRewardNode::Dispose() {
    BaseUILeaderboardClaimRewardNode::Dispose();
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

// Can run after Dispose has cleared the loader, hence the check. UnloadAll drops every sprite this
// row's loader holds, and the loader itself remains usable for the next Populate.
void UIArenaLeaderboardHighestRankRewardNode::Depopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
    rankText->SetText("");
    BaseUILeaderboardClaimRewardNode::Depopulate();
}

void UIArenaLeaderboardHighestRankRewardNode::Populate(const UIArenaLeaderboardHighestRankRewardNodeModel& model,
                                                       bool isShowBackground) {
    // The reward list, claim state and button belong to the base class; only the rank icon and its
    // text are handled in this row.
    PopulateClaimReward(model.RewardId, model.RewardItemNodeModels, model.HasClaimed, model.IsClaimable,
                        model.ClaimButtonModel, isShowBackground);
    LoadSprite(spriteLoader.Get(), rankIcon.Get(), model.RankAtlasName, model.RankIconName);
    rankText->SetText(model.RankString);
}

// ---- Reward panel

void UIArenaLeaderboardRewardInfoPanel::Describe(Fields& fields) {
    fields("rankingRewardsTabButton", rankingRewardsTabButton);
    fields("highestRankRewardsTabButton", highestRankRewardsTabButton);
    fields("seasonEndText", seasonEndText);
    fields("claimAllButton", claimAllButton);
    fields("claimAllObject", claimAllObject);
    fields("claimButtonGlowEffect", claimButtonGlowEffect);
    fields("rankingRewardNodeTemplate", rankingRewardNodeTemplate);
    fields("highestRankRewardNodeTemplate", highestRankRewardNodeTemplate);
    fields("rewardNodeContainer", rewardNodeContainer);
}

// Clears both row lists without disposing the rows, so Dispose must come before any second Init.
void UIArenaLeaderboardRewardInfoPanel::Init() {
    rankingRewardNodes.clear();
    highestRankRewardNodes.clear();
    rankingRewardsTabButton->Init();
    highestRankRewardsTabButton->Init();
    // Switching between the two reward tabs happens entirely inside the panel: the clicked
    // button's string is ignored and no event goes out, because both sets of rows are already
    // filled.
    rankingRewardsTabButton->EventHeaderTabButtonClicked.Add(
        this, [this](const std::string&) { ShowTab(UIArenaLeaderboardRewardTabEnum::RankingReward); });
    highestRankRewardsTabButton->EventHeaderTabButtonClicked.Add(
        this, [this](const std::string&) { ShowTab(UIArenaLeaderboardRewardTabEnum::HighestRankReward); });
    claimAllButton->EventButtonClicked.Add(this, &UIArenaLeaderboardRewardInfoPanel::OnClaimAllClicked);
}

// Handlers come off before their buttons are disposed. Only the highest-rank rows need one
// removed, as the ranking reward rows were never subscribed to. Both lists are emptied before
// their rows are disposed, so a repeated call finds none.
void UIArenaLeaderboardRewardInfoPanel::Dispose() {
    if (rankingRewardsTabButton) {
        rankingRewardsTabButton->EventHeaderTabButtonClicked.Remove(this);
        rankingRewardsTabButton->Dispose();
    }
    if (highestRankRewardsTabButton) {
        highestRankRewardsTabButton->EventHeaderTabButtonClicked.Remove(this);
        highestRankRewardsTabButton->Dispose();
    }
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Remove(this);
    for (const Ref<UIArenaLeaderboardRankingRewardNode>& node : std::exchange(rankingRewardNodes, {}))
        if (node)
            node->Dispose();
    for (const Ref<UIArenaLeaderboardHighestRankRewardNode>& node : std::exchange(highestRankRewardNodes, {}))
        if (node) {
            node->EventClaimRewardButtonClicked.Remove(this);
            node->Dispose();
        }
    campaignId.clear();
}

// Blanks the panel but keeps the instantiated rows for reuse. Clearing the campaign id also mutes
// both claim events until the next Populate.
void UIArenaLeaderboardRewardInfoPanel::Depopulate() {
    rankingRewardsTabButton->Depopulate();
    highestRankRewardsTabButton->Depopulate();
    claimAllButton->Depopulate();
    for (const Ref<UIArenaLeaderboardRankingRewardNode>& node : rankingRewardNodes)
        node->Depopulate();
    for (const Ref<UIArenaLeaderboardHighestRankRewardNode>& node : highestRankRewardNodes)
        node->Depopulate();
    seasonEndText->SetText("");
    campaignId.clear();
}

// Grows each row list to the length of its model list, fills the rows in order and hides those
// without a model, then applies the chosen tab. Rows are never destroyed here. Starting from 2
// rows, 5 models instantiate 3 more, and a following call with 4 models hides the fifth.
void UIArenaLeaderboardRewardInfoPanel::Populate(const UIArenaLeaderboardRewardInfoPanelModel& model) {
    campaignId = model.CampaignId;
    rankingRewardsTabButton->Populate(model.RankingRewardButtonModel);
    highestRankRewardsTabButton->Populate(model.HighestRankRewardButtonModel);
    claimAllButton->Populate(model.ClaimAllButtonModel);
    // Lit only while the claim-all button is enabled, so the glow and the button agree from the
    // first fill.
    claimButtonGlowEffect->SetActive(!model.ClaimAllButtonModel.IsButtonDisabled);
    seasonEndText->SetText(model.SeasonEndDateString);

    while (Count(rankingRewardNodes) < Count(model.RankingRewardNodeModels)) {
        const Ref<UIArenaLeaderboardRankingRewardNode> node =
            Instantiate(rankingRewardNodeTemplate.Get(), rewardNodeContainer.Get());
        // A new row is hidden until the loop below shows and fills it, so the bare template
        // content is not put on display. Init comes before Populate because the row needs its
        // set-up first.
        node->Hide();
        node->Init();
        rankingRewardNodes.push_back(node);
    }
    for (int i = 0; i < Count(rankingRewardNodes); ++i) {
        if (i < Count(model.RankingRewardNodeModels)) {
            rankingRewardNodes[i]->Show();
            // Even indices get the background, which stripes the list: rows 0, 2 and 4 have it,
            // rows 1 and 3 do not.
            rankingRewardNodes[i]->Populate(model.RankingRewardNodeModels[i], i % 2 == 0);
        } else {
            rankingRewardNodes[i]->Hide();
        }
    }
    while (Count(highestRankRewardNodes) < Count(model.HighestRankRewardNodeModels)) {
        const Ref<UIArenaLeaderboardHighestRankRewardNode> node =
            Instantiate(highestRankRewardNodeTemplate.Get(), rewardNodeContainer.Get());
        node->Hide();
        node->Init();
        // Subscribed once, when the row is created. Doing this in the fill loop would add the
        // handler again on every refresh, and one click could then claim several times.
        node->EventClaimRewardButtonClicked.Add(this, &UIArenaLeaderboardRewardInfoPanel::OnClaimRewardClicked);
        highestRankRewardNodes.push_back(node);
    }
    for (int i = 0; i < Count(highestRankRewardNodes); ++i) {
        if (i < Count(model.HighestRankRewardNodeModels)) {
            highestRankRewardNodes[i]->Show();
            highestRankRewardNodes[i]->Populate(model.HighestRankRewardNodeModels[i], i % 2 == 0);
        } else {
            highestRankRewardNodes[i]->Hide();
        }
    }
    // Has to come last. The loops above show rows of both kinds in the same container, and this
    // hides the kind that does not belong to the chosen tab.
    ShowTab(model.SpecificTab);
}

// Sets the two tab buttons to opposite states and shows one kind of row while hiding the other. It
// relies on the rows having been filled already and does not touch their content.
void UIArenaLeaderboardRewardInfoPanel::ShowTab(UIArenaLeaderboardRewardTabEnum tab) {
    const bool isRanking = tab == UIArenaLeaderboardRewardTabEnum::RankingReward;
    rankingRewardsTabButton->SetStatus(isRanking);
    highestRankRewardsTabButton->SetStatus(!isRanking);
    for (const Ref<UIArenaLeaderboardRankingRewardNode>& node : rankingRewardNodes)
        isRanking ? node->Show() : node->Hide();
    for (const Ref<UIArenaLeaderboardHighestRankRewardNode>& node : highestRankRewardNodes)
        isRanking ? node->Hide() : node->Show();
    // Claiming applies to highest-rank rewards only, so the claim-all group disappears on the
    // ranking reward tab.
    claimAllObject->SetActive(!isRanking);
}

void UIArenaLeaderboardRewardInfoPanel::PopulateSeasonEndDateText(const std::string& text) {
    seasonEndText->SetText(text);
}

// Refreshes claim states without a full Populate. It reuses the rows that Populate made and adds
// none: with 8 rows and 10 models, the first 8 models are drawn. The campaign id and the season
// text are unaffected.
void UIArenaLeaderboardRewardInfoPanel::UpdateHighestRankRewardPanel(
    const std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>& models, bool isClaimable) {
    highestRankRewardsTabButton->SetNotification(isClaimable);
    claimAllButton->SetInteractable(isClaimable);
    // The glow invites a claim, so it goes out with the button once nothing is left to claim.
    claimButtonGlowEffect->SetActive(isClaimable);
    for (int i = 0; i < Count(highestRankRewardNodes); ++i) {
        if (i < Count(models)) {
            highestRankRewardNodes[i]->Show();
            highestRankRewardNodes[i]->Populate(models[i], i % 2 == 0);
        } else {
            highestRankRewardNodes[i]->Hide();
        }
    }
}

void UIArenaLeaderboardRewardInfoPanel::OnClaimAllClicked() {
    if (!campaignId.empty())
        EventClaimAllButtonClicked(campaignId);
}

// Both ids are needed to name a reward, so the click is dropped if either is empty. The row
// supplies the reward id and the panel adds the campaign id.
void UIArenaLeaderboardRewardInfoPanel::OnClaimRewardClicked(const std::string& rewardId) {
    if (!campaignId.empty() && !rewardId.empty())
        EventClaimRewardButtonClicked(campaignId, rewardId);
}

// ---- Popup

void UIArenaLeaderboardPopup::Describe(Fields& fields) {
    BaseUILeaderboardPopup::Describe(fields);
    fields("rankingInfoPanel", rankingInfoPanel);
    fields("rewardInfoPanel", rewardInfoPanel);
}

void UIArenaLeaderboardPopup::Init() {
    // Panels are set up before the base popup, and Dispose goes the other way round, so the base
    // part only runs while both panels are initialised.
    rankingInfoPanel->Init();
    rewardInfoPanel->Init();
    BaseUILeaderboardPopup::Init();
}

void UIArenaLeaderboardPopup::Dispose() {
    BaseUILeaderboardPopup::Dispose();
    if (rankingInfoPanel)
        rankingInfoPanel->Dispose();
    if (rewardInfoPanel)
        rewardInfoPanel->Dispose();
}

// Fills every part before choosing the tab. Passing no target rank sends the ranking back to its
// first row, unlike PopulateRankingInfoPanel, where the caller may name a rank to land on.
void UIArenaLeaderboardPopup::Populate(const UIArenaLeaderboardPopupModel& model) {
    PopulateTabButtons(model.RankingTabButtonModel, model.RewardTabButtonModel);
    rankingInfoPanel->Populate(model.RankingPanelModel, std::nullopt);
    // A popup can be filled with the ranking alone; dereferencing the absent model would be
    // undefined.
    if (model.RewardPanelModel)
        rewardInfoPanel->Populate(*model.RewardPanelModel);
    ShowTab(model.SpecificTab);
}

// Keeps one panel visible at a time: true hides the ranking and shows the rewards, false does the
// reverse.
void UIArenaLeaderboardPopup::ShowPanels(bool isReward) {
    rankingInfoPanel->SetActive(!isReward);
    isReward ? rewardInfoPanel->Show() : rewardInfoPanel->Hide();
}

void UIArenaLeaderboardPopup::PopulateRankingInfoPanel(const UIArenaLeaderboardRankingInfoPanelModel& model,
                                                       std::optional<int> targetDisplayRank) {
    rankingInfoPanel->Populate(model, targetDisplayRank);
}

void UIArenaLeaderboardPopup::PopulateSeasonEndDateText(const std::string& text) {
    rewardInfoPanel->PopulateSeasonEndDateText(text);
}

// One flag drives two markers, the popup's outer reward tab and the highest-rank tab inside the
// panel, so a claimable reward can be noticed from either level.
void UIArenaLeaderboardPopup::UpdateHighestRankRewardPanel(
    const std::vector<UIArenaLeaderboardHighestRankRewardNodeModel>& models, bool isClaimable) {
    SetRewardTabNotification(isClaimable);
    rewardInfoPanel->UpdateHighestRankRewardPanel(models, isClaimable);
}

// Empties both panels whichever one is visible, and keeps their rows and handlers, so Populate can
// follow without another Init.
void UIArenaLeaderboardPopup::Depopulate() {
    rankingInfoPanel->Depopulate();
    rewardInfoPanel->Depopulate();
}

} // namespace pellinor
