/*
 * Runs a leaderboard popup with two panels, one for ranked rows and tier badges and one for
 * rewards. Models go down from the popup to a panel and on to its nodes. Clicks and drags come
 * back up as events, to which the panels add the campaignId taken from the last Populate. List
 * nodes are made when a model needs more than there are and are then reused, so a panel attaches
 * its handler to a node once, at creation. Init has to precede Populate, and Dispose detaches
 * handlers before it releases nodes.
 */
#include "game/modes/blitz/leaderboard/ui_blitz_leaderboard_popup.h"

#include "game/services/localization/localization_keys.h"
#include "game/social/widgets/ui_player_title.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"
#include "game/ui/widgets/ui_scroll_rect_helper.h"

namespace pellinor {

REGISTER_COMPONENT(UIBlitzLeaderboardRankBadgeButton);
REGISTER_COMPONENT(UIBlitzLeaderboardPlayerScoreNode);
REGISTER_COMPONENT(UIBlitzLeaderboardRankingInfoPanel);
REGISTER_COMPONENT(UIBlitzLeaderboardRankingRewardNode);
REGISTER_COMPONENT(UIBlitzLeaderboardTotalScoreRewardNode);
REGISTER_COMPONENT(UIBlitzLeaderboardRewardInfoPanel);
REGISTER_COMPONENT(UIBlitzLeaderboardPopup);

namespace {

// Does nothing unless the loader and image exist and both names are filled, so callers can pass
// names straight from a model. An image whose request is skipped keeps its present sprite. The
// calls below all leave startingAlpha at 0.
void LoadSprite(UISimpleAtlasSpriteLoader* loader, Image* image, const std::string& atlas, const std::string& sprite,
                float startingAlpha = 0) {
    if (loader && image && !atlas.empty() && !sprite.empty())
        loader->LoadSprite(image, atlas, sprite, 1, startingAlpha, {}, true);
}

// Shared by the instant jumps and the smooth scroll, so both use the same mode.
constexpr auto SCROLL_TO_FIRST = UIAutoSmoothScroll::UIAutoScrollingModeEnum::ScrollToFirst;

} // namespace

// ---- Badge

void UIBlitzLeaderboardRankBadgeButton::Describe(Fields& fields) {
    fields("rankBadgeImage", rankBadgeImage);
    fields("selectedBG", selectedBG);
    fields("gameButton", gameButton);
}

void UIBlitzLeaderboardRankBadgeButton::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    gameButton->ButtonClicked.Add(this, &UIBlitzLeaderboardRankBadgeButton::OnClicked);
}

void UIBlitzLeaderboardRankBadgeButton::Populate(const UIBlitzLeaderboardRankBadgeButtonModel& buttonModel) {
    // The model is not kept, so the click handler needs its own copy of the id.
    tierId = buttonModel.TierId;
    LoadSprite(spriteLoader.Get(), rankBadgeImage.Get(), buttonModel.IconAtlasName, buttonModel.IconName);
    selectedBG->SetActive(buttonModel.IsSelected);
}

void UIBlitzLeaderboardRankBadgeButton::Depopulate() {
    if (spriteLoader)
        spriteLoader->UnloadSprite(rankBadgeImage.Get());
    selectedBG->SetActive(false);
}

void UIBlitzLeaderboardRankBadgeButton::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    // OnClicked ignores a blank id, so the badge stays silent until Populate gives it a new one.
    tierId.clear();
}

void UIBlitzLeaderboardRankBadgeButton::OnClicked() {
    if (!tierId.empty())
        EventRankBadgeButtonClicked(tierId);
}

// ---- Row

void UIBlitzLeaderboardPlayerScoreNode::MVPSlot::Describe(Fields& fields) {
    fields("characterImage", characterImage);
    fields("bgImage", bgImage);
    fields("frameImage", frameImage);
    fields("pactTag", pactTag);
    fields("bgVFXObject", bgVFXObject);
    fields("bgVFXImage", bgVFXImage);
    fields("emptyMark", emptyMark);
}

void UIBlitzLeaderboardPlayerScoreNode::Describe(Fields& fields) {
    PoolObject::Describe(fields);
    fields("playerSquadInfoButton", playerSquadInfoButton);
    fields("selectedGroup", selectedGroup);
    fields("playerAvatarImage", playerAvatarImage);
    fields("playerLevelText", playerLevelText);
    fields("playerNameText", playerNameText);
    fields("playerTotalScoreText", playerTotalScoreText);
    fields("playerRankText", playerRankText);
    fields("playerTitle", playerTitle);
    fields("firstSlot", firstSlot);
    fields("secondSlot", secondSlot);
    fields("bondBG", bondBG);
    fields.Optional("bondFriendColor", bondFriendColor);
    fields.Optional("bondRivalColor", bondRivalColor);
    fields.Optional("emptyBGColor", emptyBGColor);
    fields.Optional("normalBGColor", normalBGColor);
}

// Does for a pooled row what Init does for the other widgets. The loader and click handler made
// here are undone in OnReturned, so each rent starts with a new loader and one handler.
void UIBlitzLeaderboardPlayerScoreNode::OnRented() {
    PoolObject::OnRented();
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    playerSquadInfoButton->ButtonClicked.Add(this, &UIBlitzLeaderboardPlayerScoreNode::OnSquadInfoClicked);
}

void UIBlitzLeaderboardPlayerScoreNode::OnReturned() {
    // Has to come before the loader is disposed, because Depopulate uses it to unload the row's
    // sprites.
    Depopulate();
    if (playerSquadInfoButton)
        playerSquadInfoButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    scoreNodeInfoModel.reset();
    // Depopulate leaves the rank in place, so it is reset here before the row goes back to the
    // pool.
    playerRank = 0;
    PoolObject::OnReturned();
}

void UIBlitzLeaderboardPlayerScoreNode::Populate(const UIBlitzLeaderboardPlayerScoreNodeModel& model) {
    // Holds what OnSquadInfoClicked sends: code, name, title and total score. The values are given
    // by position, so their order must match the declaration of the struct.
    scoreNodeInfoModel = UIBlitzLeaderboardPlayerScoreNodeInfoModel{
        model.PlayerCode, model.PlayerName, model.PlayerTitle.TitleString, model.TotalScoreString};
    // Kept apart from the click data, because the panel searches its rows by this number.
    playerRank = model.PlayerRank;
    LoadSprite(spriteLoader.Get(), playerAvatarImage.Get(), model.AvatarAtlasName, model.AvatarIconName);
    // A pair with a vacant place shows no bond. The colour is still set, so it never carries over
    // from the row's earlier player.
    bondBG->SetActive(!model.IsContainEmpty);
    bondBG->SetColor(model.IsFriendBondType ? bondFriendColor : bondRivalColor);
    PopulateSlot(firstSlot, model.FirstMVPCharacterModel);
    PopulateSlot(secondSlot, model.SecondMVPCharacterModel);
    playerNameText->SetText(model.PlayerName);
    playerLevelText->SetText(model.PlayerLevelString);
    playerTotalScoreText->SetText(model.TotalScoreString);
    playerRankText->SetText(std::to_string(model.PlayerRank));
    playerTitle->Populate(model.PlayerTitle);
    selectedGroup->SetActive(model.IsSelected);
}

void UIBlitzLeaderboardPlayerScoreNode::PopulateSlot(const MVPSlot& slot,
                                                     const UIPlayerScoreCharacterIconModel& model) {
    // Portrait and frame are switched against emptyMark, so a slot shows either a character or the
    // mark. The background stays in both cases and only changes colour.
    slot.characterImage->SetActive(!model.IsEmpty);
    slot.frameImage->SetActive(!model.IsEmpty);
    slot.emptyMark->SetActive(model.IsEmpty);
    LoadSprite(spriteLoader.Get(), slot.characterImage.Get(), model.AtlasName, model.IconName);
    LoadSprite(spriteLoader.Get(), slot.bgImage.Get(), model.BGAtlasName, model.BGIconName);
    slot.bgImage->SetColor(model.IsEmpty ? emptyBGColor : normalBGColor);
    // Both flags are needed: an empty slot shows no effect even if IsShowBGVFX is true.
    slot.bgVFXObject->SetActive(!model.IsEmpty && model.IsShowBGVFX);
    slot.bgVFXImage->SetColor(model.BGVFXColor);
    // The frame is inactive in an empty slot, so its sprite is not requested. The portrait and
    // background requests above have no such test and are skipped only when their names are blank.
    if (!model.IsEmpty)
        LoadSprite(spriteLoader.Get(), slot.frameImage.Get(), model.FrameAtlasName, model.FrameIconName);
    // Follows IsRentedCharacter alone, so the model of an empty slot has to leave that flag false
    // to show no tag.
    slot.pactTag->SetActive(model.IsRentedCharacter);
}

void UIBlitzLeaderboardPlayerScoreNode::Depopulate() {
    playerNameText->SetText("");
    playerLevelText->SetText("");
    playerTotalScoreText->SetText("");
    playerRankText->SetText("");
    playerTitle->Depopulate();
    // The panel may clear a row it keeps, and OnReturned clears one on its way out; the test
    // covers a row that has no loader.
    if (spriteLoader) {
        spriteLoader->UnloadSprite(playerAvatarImage.Get());
        for (const MVPSlot* slot : {&firstSlot, &secondSlot})
            for (Image* image : {slot->characterImage.Get(), slot->bgImage.Get(), slot->frameImage.Get()})
                spriteLoader->UnloadSprite(image);
    }
    selectedGroup->SetActive(false);
    // Without this data OnSquadInfoClicked raises nothing, so a cleared row cannot report its
    // former player.
    scoreNodeInfoModel.reset();
}

void UIBlitzLeaderboardPlayerScoreNode::OnSquadInfoClicked() {
    if (scoreNodeInfoModel)
        EventPlayerSquadInfoButtonClicked(*scoreNodeInfoModel);
}

// ---- Ranking panel

void UIBlitzLeaderboardRankingInfoPanel::Describe(Fields& fields) {
    fields("playerAvatarImage", playerAvatarImage);
    fields("rankImage", rankImage);
    fields("playerLevelText", playerLevelText);
    fields("playerNameText", playerNameText);
    fields("playerDailyScoreText", playerDailyScoreText);
    fields("playerTotalScoreText", playerTotalScoreText);
    fields("playerRankText", playerRankText);
    fields("playerTitle", playerTitle);
    fields("playerInfoGroup", playerInfoGroup);
    fields("myRankButton", myRankButton);
    fields("badgeButtonTemplate", badgeButtonTemplate);
    fields("badgeContainer", badgeContainer);
    fields("playerScoreNodeTemplate", playerScoreNodeTemplate);
    fields("playerScoreNodeContainer", playerScoreNodeContainer);
    fields("emptyObject", emptyObject);
    fields("smoothScroll", smoothScroll);
    fields("dragEventTrigger", dragEventTrigger);
}

void UIBlitzLeaderboardRankingInfoPanel::Init() {
    badgeButtons.clear();
    playerScoreNodes.clear();
    shownCount = 0;
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    smoothScroll->Init();
    dragEventTrigger->Init();
    // campaignId is read at the time of the click and not copied into the handler. One
    // subscription therefore serves each later Populate, and it stays silent while no campaign is
    // set.
    myRankButton->ButtonClicked.Add(this, [this] {
        if (!campaignId.empty())
            EventMyRankButtonClicked(campaignId);
    });
    dragEventTrigger->EventExceedingVerticalDragTriggered.Add(this,
                                                              &UIBlitzLeaderboardRankingInfoPanel::OnExceedingDrag);
    // The three drag handlers differ only in the event they raise. Each passes the index on, with
    // the current campaign, only if IsNamingARow accepts it.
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

void UIBlitzLeaderboardRankingInfoPanel::Dispose() {
    if (myRankButton)
        myRankButton->ButtonClicked.Remove(this);
    // std::exchange empties the member before the loop begins, so a second Dispose, or code
    // reached from inside the loop, finds no badge to release again. The old vector lives until
    // the loop ends.
    for (const Ref<UIBlitzLeaderboardRankBadgeButton>& badge : std::exchange(badgeButtons, {}))
        if (badge) {
            badge->EventRankBadgeButtonClicked.Remove(this);
            badge->Dispose();
        }
    for (const Ref<UIBlitzLeaderboardPlayerScoreNode>& node : std::exchange(playerScoreNodes, {}))
        if (node) {
            // Detached before the return, so a row that is later rented elsewhere no longer calls
            // this panel.
            node->EventPlayerSquadInfoButtonClicked.Remove(this);
            node->Return();
        }
    shownCount = 0;
    if (smoothScroll)
        smoothScroll->Dispose();
    if (dragEventTrigger) {
        dragEventTrigger->EventExceedingVerticalDragTriggered.Remove(this);
        dragEventTrigger->EventBeginDragTriggered.Remove(this);
        dragEventTrigger->EventDragTriggered.Remove(this);
        dragEventTrigger->EventEndDragTriggered.Remove(this);
        dragEventTrigger->Dispose();
    }
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
    // The handlers that test for a blank id raise nothing from here on.
    campaignId.clear();
}

// Hides the image when either name is blank. LoadSprite alone would skip the request and leave an
// earlier player's picture in view.
void UIBlitzLeaderboardRankingInfoPanel::SetPicture(Image* image, const std::string& atlas, const std::string& sprite) {
    const bool isShown = !atlas.empty() && !sprite.empty();
    image->SetActive(isShown);
    if (isShown)
        LoadSprite(spriteLoader.Get(), image, atlas, sprite);
}

void UIBlitzLeaderboardRankingInfoPanel::Populate(const UIBlitzLeaderboardRankingInfoPanelModel& model,
                                                  std::optional<int> targetDisplayRank) {
    // Handlers attached earlier read this member, so later clicks on reused badges and rows report
    // the new campaign.
    campaignId = model.CampaignId;
    // Without player info the group is switched off and its widgets are not refilled.
    playerInfoGroup->SetActive(model.PlayerInfoModel.has_value());
    if (const auto& info = model.PlayerInfoModel) {
        playerTitle->Populate(info->PlayerTitle);
        playerNameText->SetText(info->PlayerName);
        playerLevelText->SetText(info->PlayerLevelString);
        playerTotalScoreText->SetText(info->TotalScoreString);
        playerRankText->SetText(info->CurrentRankString);
        playerDailyScoreText->SetText(info->DailyScoreString);
        SetPicture(playerAvatarImage.Get(), info->AvatarAtlasName, info->AvatarIconName);
        SetPicture(rankImage.Get(), info->RankAtlasName, info->RankIconName);
    }
    // No badge list means that the badges stay as they are, so a refresh of the rows alone need
    // not send them again.
    if (const auto& badges = model.RankBadgeButtonModels) {
        while (Count(badgeButtons) < Count(*badges)) {
            const Ref<UIBlitzLeaderboardRankBadgeButton> badge =
                Instantiate(badgeButtonTemplate.Get(), badgeContainer.Get());
            // Inactive until the loop below gives it a model, so a blank badge is not seen.
            badge->SetActive(false);
            badge->Init();
            // Attached only when the badge is made. Doing this in the fill loop would add a
            // further handler with each Populate.
            badge->EventRankBadgeButtonClicked.Add(this, [this](const std::string& tierId) {
                if (!campaignId.empty() && !tierId.empty())
                    EventRankBadgeButtonClicked(campaignId, tierId);
            });
            badgeButtons.push_back(badge);
        }
        for (int i = 0; i < Count(*badges); ++i) {
            badgeButtons[i]->SetActive(true);
            badgeButtons[i]->Populate((*badges)[i]);
        }
    }
    // Rows are reused by index, and the list does not shrink here. With five rows made and three
    // models, rows 0 to 2 are refilled, rows 3 and 4 are cleared and hidden, and shownCount
    // becomes 3. With seven models, two more rows are rented.
    const int count = Count(model.PlayerScoreNodeModels);
    for (int i = 0; i < count; ++i) {
        if (i >= Count(playerScoreNodes)) {
            const Ref<UIBlitzLeaderboardPlayerScoreNode> node =
                playerScoreNodeTemplate->Rent({0, 0, 0}, Quaternion(), playerScoreNodeContainer.Get());
            // A pooled row may still carry the transform of an earlier use, so scale and position
            // are set afresh under the container.
            node->GetTransform()->SetLocalScale({1, 1, 1});
            node->GetTransform()->SetLocalPosition({0, 0, 0});
            node->EventPlayerSquadInfoButtonClicked.Add(this,
                                                        [this](const UIBlitzLeaderboardPlayerScoreNodeInfoModel& info) {
                                                            if (!campaignId.empty())
                                                                EventShowPlayerInfoButtonClicked(info, campaignId);
                                                        });
            playerScoreNodes.push_back(node);
        }
        playerScoreNodes[i]->Populate(model.PlayerScoreNodeModels[i]);
        playerScoreNodes[i]->SetActive(true);
    }
    // Surplus rows are kept for the next longer list; they go back to the pool only in Dispose.
    for (int i = count; i < Count(playerScoreNodes); ++i) {
        playerScoreNodes[i]->Depopulate();
        playerScoreNodes[i]->SetActive(false);
    }
    // Has to be set before the scrolling below, because the search by rank looks at the first
    // shownCount rows only. An old, smaller count would miss new rows, and a larger one would take
    // in hidden rows.
    shownCount = count;
    emptyObject->SetActive(count == 0);
    // Without a target the list jumps to its first row, if it has one. With a target it jumps to
    // the row of that rank. DEFAULT_DISPLAY_RANK, or a rank that no shown row has, leaves the
    // position as it is.
    if (targetDisplayRank)
        SetPositionToPlayerScoreNode(*targetDisplayRank);
    else if (count > 0)
        smoothScroll->SetPositionTo(0, SCROLL_TO_FIRST);
}

// Moves the selection without refilling the badges. Each badge is compared with the id, so the
// former one is switched off in the same pass, and an id that no badge has deselects them all.
void UIBlitzLeaderboardRankingInfoPanel::SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId) {
    for (const Ref<UIBlitzLeaderboardRankBadgeButton>& badge : badgeButtons)
        badge->SetSelectedStatus(badge->TierId() == selectedRankingTierId);
}

// The rank is looked up and not used as an index, since the rows need not start at rank 1. With
// rows ranked 41, 42 and 43, rank 42 is found at i = 1 and the list moves to index 1.
void UIBlitzLeaderboardRankingInfoPanel::SetPositionToPlayerScoreNode(int rank) {
    if (rank == DEFAULT_DISPLAY_RANK)
        return;
    // Only the rows on show count: a hidden surplus row still remembers the rank it last had.
    for (int i = 0; i < shownCount; ++i)
        if (playerScoreNodes[i]->PlayerRank() == rank) {
            smoothScroll->SetPositionTo(i, SCROLL_TO_FIRST);
            return;
        }
}

// Like the search by rank, but by player code and with a smooth scroll in place of a jump. A blank
// code, or one that no shown row has, does nothing.
void UIBlitzLeaderboardRankingInfoPanel::AutoScrollToPlayerScoreNode(const std::string& playerCode) {
    if (playerCode.empty())
        return;
    for (int i = 0; i < shownCount; ++i)
        if (playerScoreNodes[i]->PlayerCode() == playerCode) {
            smoothScroll->SmoothScrollTo(i, SCROLL_TO_FIRST);
            return;
        }
}

// This only asks for more rows; the list itself changes when Populate is called with the result.
void UIBlitzLeaderboardRankingInfoPanel::OnExceedingDrag(bool isDraggingUp) {
    if (campaignId.empty())
        return;
    // Pulled up past the bottom wants the rows below; pulled down past the top wants those above.
    if (isDraggingUp)
        EventLeaderboardFetchDown(campaignId);
    else
        EventLeaderboardFetchUp(campaignId);
}

// Clears what is shown but keeps the badges, rows and loader for the next Populate; Dispose is
// what releases them.
void UIBlitzLeaderboardRankingInfoPanel::Depopulate() {
    if (spriteLoader) {
        spriteLoader->UnloadSprite(rankImage.Get());
        spriteLoader->UnloadSprite(playerAvatarImage.Get());
    }
    playerTitle->Depopulate();
    for (Text* text : {playerNameText.Get(), playerLevelText.Get(), playerTotalScoreText.Get(), playerRankText.Get(),
                       playerDailyScoreText.Get()})
        text->SetText("");
    for (const Ref<UIBlitzLeaderboardRankBadgeButton>& badge : badgeButtons)
        badge->Depopulate();
    for (const Ref<UIBlitzLeaderboardPlayerScoreNode>& node : playerScoreNodes)
        node->Depopulate();
}

// ---- Reward rows

void UIBlitzLeaderboardRankingRewardNode::Populate(const UIBlitzLeaderboardRankingRewardNodeModel& model,
                                                   bool isShowBackground) {
    PopulateRewards(model.RewardItemNodeModels, model.TitleTextNodeModels, model.SpecialItemNodeModels);
    SetImage(rankImage.Get(), model.RankAtlasName, model.RankIconName);
    SetText(rankRangeNumberText.Get(), model.RankingRangeString);
    selectedGroup->SetActive(model.IsSelected);
    // Passed in by the panel and not part of the model, because it depends on the row's place in
    // the list.
    background->SetActive(isShowBackground);
}

void UIBlitzLeaderboardTotalScoreRewardNode::Describe(Fields& fields) {
    fields("totalScoreText", totalScoreText);
    BaseUILeaderboardClaimRewardNode::Describe(fields);
}

// Clears the one text this class adds, then leaves the shared parts to the base class.
void UIBlitzLeaderboardTotalScoreRewardNode::Depopulate() {
    totalScoreText->SetText("");
    BaseUILeaderboardClaimRewardNode::Depopulate();
}

void UIBlitzLeaderboardTotalScoreRewardNode::Populate(const UIBlitzLeaderboardTotalScoreRewardNodeModel& model,
                                                      bool isShowBackground) {
    PopulateClaimReward(model.RewardId, model.RewardItemNodeModels, model.HasClaimed, model.IsClaimable,
                        model.ClaimButtonModel, isShowBackground);
    totalScoreText->SetText(model.TotalScoreString);
}

// ---- Reward panel

void UIBlitzLeaderboardRewardInfoPanel::Describe(Fields& fields) {
    fields("rankingRewardsTabButton", rankingRewardsTabButton);
    fields("totalScoreRewardsTabButton", totalScoreRewardsTabButton);
    fields("seasonEndText", seasonEndText);
    fields("claimAllButton", claimAllButton);
    fields("claimAllGroup", claimAllGroup);
    fields("claimButtonGlowEffect", claimButtonGlowEffect);
    fields("rankingRewardNodeTemplate", rankingRewardNodeTemplate);
    fields("totalScoreRewardNodeTemplate", totalScoreRewardNodeTemplate);
    fields("rewardNodeContainer", rewardNodeContainer);
}

void UIBlitzLeaderboardRewardInfoPanel::Init() {
    rankingRewardNodes.clear();
    totalScoreRewardNodes.clear();
    rankingRewardsTabButton->Init();
    totalScoreRewardsTabButton->Init();
    // Switching tabs stays inside the panel and raises no event of its own. The string argument is
    // ignored, because each handler already knows its tab.
    rankingRewardsTabButton->EventHeaderTabButtonClicked.Add(
        this, [this](const std::string&) { ShowTab(UIBlitzLeaderboardRewardTabEnum::RankingReward); });
    totalScoreRewardsTabButton->EventHeaderTabButtonClicked.Add(
        this, [this](const std::string&) { ShowTab(UIBlitzLeaderboardRewardTabEnum::TotalScoreReward); });
    // Like the ranking panel's handlers, this reads campaignId at click time, so it follows the
    // latest Populate and is silent while the id is blank.
    claimAllButton->EventButtonClicked.Add(this, [this] {
        if (!campaignId.empty())
            EventClaimAllButtonClicked(campaignId);
    });
}

void UIBlitzLeaderboardRewardInfoPanel::Dispose() {
    for (const Ref<UIGenericHeaderTabButton>& tab : {rankingRewardsTabButton, totalScoreRewardsTabButton})
        if (tab) {
            tab->EventHeaderTabButtonClicked.Remove(this);
            tab->Dispose();
        }
    if (claimAllButton)
        claimAllButton->EventButtonClicked.Remove(this);
    // The panel attaches no handler to ranking nodes, so they are simply disposed. The total score
    // nodes below do have one, which is removed first.
    for (const Ref<UIBlitzLeaderboardRankingRewardNode>& node : std::exchange(rankingRewardNodes, {}))
        if (node)
            node->Dispose();
    for (const Ref<UIBlitzLeaderboardTotalScoreRewardNode>& node : std::exchange(totalScoreRewardNodes, {}))
        if (node) {
            node->EventClaimRewardButtonClicked.Remove(this);
            node->Dispose();
        }
    campaignId.clear();
}

void UIBlitzLeaderboardRewardInfoPanel::Depopulate() {
    rankingRewardsTabButton->Depopulate();
    totalScoreRewardsTabButton->Depopulate();
    claimAllButton->Depopulate();
    for (const Ref<UIBlitzLeaderboardRankingRewardNode>& node : rankingRewardNodes)
        node->Depopulate();
    for (const Ref<UIBlitzLeaderboardTotalScoreRewardNode>& node : totalScoreRewardNodes)
        node->Depopulate();
    seasonEndText->SetText("");
    // Clearing the id also mutes both claim handlers until the next Populate.
    campaignId.clear();
}

void UIBlitzLeaderboardRewardInfoPanel::Populate(const UIBlitzLeaderboardRewardInfoPanelModel& model) {
    campaignId = model.CampaignId;
    rankingRewardsTabButton->Populate(model.RankingRewardButtonModel);
    totalScoreRewardsTabButton->Populate(model.TotalScoreRewardButtonModel);
    claimAllButton->Populate(model.ClaimAllButtonModel);
    // UpdateTotalScoreRewardPanel sets the glow again further down from the same flag, so a change
    // to the rule has to be made in both places.
    claimButtonGlowEffect->SetActive(!model.ClaimAllButtonModel.IsButtonDisabled);
    PopulateSeasonEndDateText(model.SeasonEndCountdown);
    // Without a tier list the ranking nodes keep their content and only ShowTab below affects
    // them.
    if (const auto& tiers = model.RankingRewardNodeModels) {
        while (Count(rankingRewardNodes) < Count(*tiers)) {
            const Ref<UIBlitzLeaderboardRankingRewardNode> node =
                Instantiate(rankingRewardNodeTemplate.Get(), rewardNodeContainer.Get());
            // Hidden until the fill loop shows it with its model.
            node->Hide();
            node->Init();
            rankingRewardNodes.push_back(node);
        }
        for (int i = 0; i < Count(rankingRewardNodes); ++i) {
            if (i < Count(*tiers)) {
                rankingRewardNodes[i]->Show();
                // The background alternates by position, with the first row having one: rows 0, 2
                // and 4 show it, rows 1 and 3 do not.
                rankingRewardNodes[i]->Populate((*tiers)[i], i % 2 == 0);
            } else {
                rankingRewardNodes[i]->Hide();
            }
        }
    }
    // The nodes have to be made before the update below, which fills existing nodes but creates
    // none. With two nodes and five models this loop adds three.
    while (Count(totalScoreRewardNodes) < Count(model.TotalScoreRewardNodeModels)) {
        const Ref<UIBlitzLeaderboardTotalScoreRewardNode> node =
            Instantiate(totalScoreRewardNodeTemplate.Get(), rewardNodeContainer.Get());
        node->Hide();
        node->Init();
        // Attached once per node. The node sends only its reward id, and OnClaimRewardClicked adds
        // the campaign.
        node->EventClaimRewardButtonClicked.Add(this, &UIBlitzLeaderboardRewardInfoPanel::OnClaimRewardClicked);
        totalScoreRewardNodes.push_back(node);
    }
    UpdateTotalScoreRewardPanel(model.TotalScoreRewardNodeModels, !model.ClaimAllButtonModel.IsButtonDisabled);
    // The update above has just set this mark from the claim-all state. Coming second, the tab
    // model's own flag is the one that stays.
    totalScoreRewardsTabButton->SetNotification(model.TotalScoreRewardButtonModel.IsShowNotification);
    // Comes last because the fill loops show nodes of both lists, and this hides the list that
    // does not belong to the chosen tab.
    ShowTab(model.SpecificTab);
}

// Also serves as a refresh after a claim, without touching the ranking nodes or the chosen
// campaign. One flag drives the tab's mark, the claim-all button and its glow, so they cannot
// disagree here. It makes no nodes: with five nodes and three models, nodes 0 to 2 are filled and
// 3 and 4 are hidden.
void UIBlitzLeaderboardRewardInfoPanel::UpdateTotalScoreRewardPanel(
    const std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>& models, bool isClaimable) {
    totalScoreRewardsTabButton->SetNotification(isClaimable);
    claimAllButton->SetInteractable(isClaimable);
    // The glow follows the button: a claim that took the last reward leaves no glowing button that cannot be pressed.
    claimButtonGlowEffect->SetActive(isClaimable);
    for (int i = 0; i < Count(totalScoreRewardNodes); ++i) {
        if (i < Count(models)) {
            totalScoreRewardNodes[i]->Show();
            totalScoreRewardNodes[i]->Populate(models[i], i % 2 == 0);
        } else {
            totalScoreRewardNodes[i]->Hide();
        }
    }
}

// Both lists sit in the same container, so a tab is changed by showing one list and hiding the
// other. The claim-all group belongs to the total score tab and is off on the ranking tab.
void UIBlitzLeaderboardRewardInfoPanel::ShowTab(UIBlitzLeaderboardRewardTabEnum tab) {
    const bool isRanking = tab == UIBlitzLeaderboardRewardTabEnum::RankingReward;
    rankingRewardsTabButton->SetStatus(isRanking);
    totalScoreRewardsTabButton->SetStatus(!isRanking);
    for (const Ref<UIBlitzLeaderboardRankingRewardNode>& node : rankingRewardNodes)
        isRanking ? node->Show() : node->Hide();
    for (const Ref<UIBlitzLeaderboardTotalScoreRewardNode>& node : totalScoreRewardNodes)
        isRanking ? node->Hide() : node->Show();
    claimAllGroup->SetActive(!isRanking);
}

void UIBlitzLeaderboardRewardInfoPanel::OnClaimRewardClicked(const std::string& rewardId) {
    // An event without a campaign or a reward id would name nothing to claim, so it is dropped
    // here.
    if (!campaignId.empty() && !rewardId.empty())
        EventClaimRewardButtonClicked(campaignId, rewardId);
}

// ---- Popup

void UIBlitzLeaderboardPopup::Describe(Fields& fields) {
    BaseUILeaderboardPopup::Describe(fields);
    fields("rankingInfoPanel", rankingInfoPanel);
    fields("rewardInfoPanel", rewardInfoPanel);
}

void UIBlitzLeaderboardPopup::Init() {
    // The panels are set up before the base class runs its own Init, and Dispose goes the opposite
    // way, base first.
    rankingInfoPanel->Init();
    rewardInfoPanel->Init();
    BaseUILeaderboardPopup::Init();
}

void UIBlitzLeaderboardPopup::Dispose() {
    BaseUILeaderboardPopup::Dispose();
    // Either panel may be unassigned at this point, unlike in Init, which uses both without a
    // test.
    if (rankingInfoPanel)
        rankingInfoPanel->Dispose();
    if (rewardInfoPanel)
        rewardInfoPanel->Dispose();
}

void UIBlitzLeaderboardPopup::Populate(const UIBlitzLeaderboardPopupModel& popupModel) {
    PopulateTabButtons(popupModel.RankingTabButtonModel, popupModel.RewardTabButtonModel);
    // No target rank is given, so a newly filled popup starts at the first row.
    // PopulateRankingInfoPanel is the way in for a caller that wants a certain rank.
    rankingInfoPanel->Populate(popupModel.RankingPanelModel, std::nullopt);
    // The reward model is optional, and without it the panel is not filled here.
    if (popupModel.RewardPanelModel)
        rewardInfoPanel->Populate(*popupModel.RewardPanelModel);
    // The tab is chosen after the panels have been filled.
    ShowTab(popupModel.SpecificTab);
}

// The panels always get opposite states. The ranking panel is switched by its active flag, the
// reward panel through its own Show and Hide.
void UIBlitzLeaderboardPopup::ShowPanels(bool isReward) {
    rankingInfoPanel->SetActive(!isReward);
    isReward ? rewardInfoPanel->Show() : rewardInfoPanel->Hide();
}

void UIBlitzLeaderboardPopup::PopulateRankingInfoPanel(const UIBlitzLeaderboardRankingInfoPanelModel& model,
                                                       std::optional<int> targetDisplayRank) {
    rankingInfoPanel->Populate(model, targetDisplayRank);
}

void UIBlitzLeaderboardPopup::SetRankBadgeButtonsSelectedStatus(const std::string& selectedRankingTierId) {
    rankingInfoPanel->SetRankBadgeButtonsSelectedStatus(selectedRankingTierId);
}

void UIBlitzLeaderboardPopup::UpdateTotalScoreRewardPanel(
    const std::vector<UIBlitzLeaderboardTotalScoreRewardNodeModel>& models, bool isClaimable) {
    // The mark on the popup's reward tab and the one inside the reward panel are separate, so both
    // are given the same flag.
    SetRewardTabNotification(isClaimable);
    rewardInfoPanel->UpdateTotalScoreRewardPanel(models, isClaimable);
}

// The countdown is itself a text key with parameters and is nested as the single parameter of the
// season-end text, so callers pass no finished string.
void UIBlitzLeaderboardRewardInfoPanel::PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown) {
    LocalizationHelper::SetLocalizedText(seasonEndText.Get(),
                                         LocalizationKeys::MainMenu::Operation::Blitz::SEASON_ENDS_TIME,
                                         {ParameterDetails::Text(countdown.Key, countdown.Parameters)});
}

// Lets the countdown be updated by itself; a full Populate would refill the nodes and choose the
// tab again.
void UIBlitzLeaderboardPopup::PopulateSeasonEndDateText(const DateTimeHelper::CountdownText& countdown) {
    rewardInfoPanel->PopulateSeasonEndDateText(countdown);
}

// Clears both panels, whichever of them is on show.
void UIBlitzLeaderboardPopup::Depopulate() {
    rankingInfoPanel->Depopulate();
    rewardInfoPanel->Depopulate();
}

} // namespace pellinor
