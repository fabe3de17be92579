/*
 * Follows a pooled reward cell through renting, use, return and reuse. Each test builds an
 * original from markup, switches it off and rents a slot from it under a holder object. The first
 * test checks visibility, text, parenting and the sprite loader, while the second needs a shared
 * AssetManager and mounted files because it loads real sprites over several frames.
 */
#include "engine/ui/image.h"
#include "game/combat/results/widgets/ui_reward_slot.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using RewardSlots = EngineTest;

TEST_F(RewardSlots, ARentedSlotShowsItsRewardAndAReturnedOneLetsGoOfItsLoader) {
    const Ref<SceneObject> holder = Build(R"(<object name="List"/>)");
    const Ref<UIRewardSlot> original = Build(R"(<object id="slot">
        <UIRewardSlot rewardIcon="icon" rewardBg="bg" amountText="amount" firstTimeText="firstTime"/>
        <image id="icon"/><image id="bg"/><text id="amount"/><object id="firstTime"/></object>)")
                                           ->GetComponent<UIRewardSlot>();
    // With the original off, the active check after Rent shows that renting itself switches the
    // slot on.
    original->SetActive(false);
    const Ref<UIRewardSlot> slot = original->Rent(holder->GetTransform());
    // Looks the label up on every call, so each check reads the text as it stands then.
    const auto text = [&] { return slot->GetSceneObject()->FindById("amount")->GetComponent<Text>()->GetText(); };
    const Ref<SceneObject> firstTime = slot->GetSceneObject()->FindById("firstTime");
    EXPECT_TRUE(slot->IsActiveInHierarchy());
    EXPECT_TRUE(slot->HasSpriteLoader());
    EXPECT_EQ(slot->GetTransform()->Parent(), holder->GetTransform());

    slot->SetAmountText(1250);
    EXPECT_EQ(text(), "x1250");
    // Trying both values catches a setter that ignores its argument.
    for (const bool isActive : {false, true}) {
        slot->SetFirstTimeText(isActive);
        EXPECT_EQ(firstTime->IsActiveSelf(), isActive);
    }
    slot->Hide();
    EXPECT_FALSE(slot->IsActiveInHierarchy());
    slot->Show();
    EXPECT_TRUE(slot->IsActiveInHierarchy());

    slot->Return();
    EXPECT_FALSE(slot->IsActiveInHierarchy());
    EXPECT_FALSE(slot->HasSpriteLoader());
    EXPECT_FALSE(slot->GetTransform()->Parent());
    // Equal references mean the same object came back, so the loader dropped by Return has to be
    // there again after this second Rent.
    EXPECT_EQ(original->Rent(holder->GetTransform()), slot) << "the pool hands the same cell out again";
    EXPECT_TRUE(slot->HasSpriteLoader());
}

TEST_F(RewardSlots, ARentedSlotLoadsItsIconAndBackgroundFromTheirAtlases) {
    AssetManager assets;
    // The context is given the address of a local, so the Remove at the end must run before the
    // manager goes out of scope.
    SharedContext::Add(&assets);
    for (const char* path : {"Rewards.atlas/gem.svg", "Rewards.atlas/coin.svg", "Frames.atlas/gold.svg"})
        AssetLibrary::MountFile(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    const Ref<SceneObject> holder = Build(R"(<object name="List"/>)");
    const Ref<UIRewardSlot> original = Build(R"(<object id="slot">
        <UIRewardSlot rewardIcon="icon" rewardBg="bg" amountText="amount" firstTimeText="firstTime"/>
        <image id="icon"/><image id="bg"/><text id="amount"/><object id="firstTime"/></object>)")
                                           ->GetComponent<UIRewardSlot>();
    original->SetActive(false);
    const Ref<UIRewardSlot> slot = original->Rent(holder->GetTransform());
    const Ref<Image> icon = slot->GetSceneObject()->FindById("icon")->GetComponent<Image>();
    const Ref<Image> bg = slot->GetSceneObject()->FindById("bg")->GetComponent<Image>();
    // The null check comes first so that an empty image cannot match an address that failed to
    // load.
    const auto shows = [](const Ref<Image>& image, const char* address) {
        return image->GetSprite() && image->GetSprite() == AssetLibrary::Load<Sprite>(address);
    };

    slot->SetRewardIcon("Rewards", "gem");
    slot->SetRewardBg("Frames", "gold");
    Frames(2);
    EXPECT_TRUE(shows(icon, "Rewards/gem"));
    EXPECT_TRUE(shows(bg, "Frames/gold"));
    EXPECT_EQ(icon->Alpha(), 1);
    EXPECT_EQ(bg->Alpha(), 1);

    // The next icon replaces the first, and the background is left as it was.
    slot->SetRewardIcon("Rewards", "coin");
    // No frame has run since the request, so the gem must still be showing.
    EXPECT_TRUE(shows(icon, "Rewards/gem")) << "the old icon stays until the new one is ready";
    Frames(2);
    EXPECT_TRUE(shows(icon, "Rewards/coin"));
    EXPECT_TRUE(shows(bg, "Frames/gold"));

    // A returned slot has no loader and ignores further requests.
    slot->Return();
    slot->SetRewardIcon("Rewards", "gem");
    // Waits as long as the successful loads did, giving a late sprite the chance to show up.
    Frames(2);
    EXPECT_FALSE(shows(icon, "Rewards/gem"));
    SharedContext::Remove(&assets);
}

} // namespace
} // namespace pellinor
