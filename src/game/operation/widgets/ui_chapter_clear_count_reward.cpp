/*
 * Shows one milestone reward and turns a tap into either a claim or a tooltip request. Populate
 * loads the two sprites and stores the claimed and claimable flags with the item info; OnClicked
 * later decides from those stored values. The sprite loader may be made by OnCreated or by
 * Populate, whichever runs first, and is owned until OnDestroyed disposes it.
 */
#include "game/operation/widgets/ui_chapter_clear_count_reward.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"

namespace pellinor {

UIChapterClearCountReward::UIChapterClearCountReward() = default;

UIChapterClearCountReward::~UIChapterClearCountReward() = default;

void UIChapterClearCountReward::Describe(Fields& fields) {
    fields("icon", icon);
    fields("rewardBg", rewardBg);
    fields("rewardNumber", rewardNumber);
    fields("claimParent", claimParent);
    fields("unclaimableBG", unclaimableBG);
    fields("button", button);
    fields("tooltipHolder", tooltipHolder);
}

void UIChapterClearCountReward::OnCreated() {
    // Keeps a loader that Populate has already made, since that one holds the sprites now on show.
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    if (button)
        button->ButtonClicked.Add(this, &UIChapterClearCountReward::OnClicked);
}

void UIChapterClearCountReward::OnDestroyed() {
    if (button)
        button->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    // With the pointer cleared, a later Populate makes a new loader and does not use the disposed
    // one.
    spriteLoader = nullptr;
    isClaimed = false;
    canClaim = false;
}

// A hidden widget may be filled before it has first been shown, so the loader is made on demand.
void UIChapterClearCountReward::Populate(const UIChapterClearCountRewardModel& model) {
    if (!spriteLoader)
        spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    spriteLoader->LoadSprite(icon.Get(), model.AtlasIconName, model.SpriteIconName, 1, 0, {}, true);
    spriteLoader->LoadSprite(rewardBg.Get(), model.BgAtlasIconName, model.BgSpriteIconName, 1, 0, {}, true);
    isClaimed = model.IsShowClaimed;
    canClaim = model.CanClaim;
    rewardItemInfo = model.RewardItemInfo;
    rewardNumber->SetText("x" + std::to_string(model.RewardNumber));
    claimParent->SetActive(isClaimed);
    unclaimableBG->SetActive(!canClaim);
}

// Unloads the sprites but keeps the loader, so the widget can be populated again at once.
void UIChapterClearCountReward::DePopulate() {
    if (spriteLoader)
        spriteLoader->UnloadAll();
    isClaimed = false;
}

void UIChapterClearCountReward::Show() {
    GetSceneObject()->SetActive(true);
}

void UIChapterClearCountReward::Hide() {
    GetSceneObject()->SetActive(false);
}

void UIChapterClearCountReward::OnClicked() {
    // Unclaimed and claimable raises the claim; an already claimed reward, or one not yet reached,
    // falls through to the tooltip request.
    if (!isClaimed && canClaim) {
        EventClaimChapterReward();
        return;
    }
    EventRewardButtonClicked({rewardItemInfo, GetTransform(), tooltipHolder});
}

REGISTER_COMPONENT(UIChapterClearCountReward);

} // namespace pellinor
