#include "game/combat/results/widgets/ui_reward_slot.h"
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
    original->SetActive(false);
    const Ref<UIRewardSlot> slot = original->Rent(holder->GetTransform());
    const auto text = [&] { return slot->GetSceneObject()->FindById("amount")->GetComponent<Text>()->GetText(); };
    const Ref<SceneObject> firstTime = slot->GetSceneObject()->FindById("firstTime");
    EXPECT_TRUE(slot->IsActiveInHierarchy());
    EXPECT_TRUE(slot->HasSpriteLoader());
    EXPECT_EQ(slot->GetTransform()->Parent(), holder->GetTransform());

    slot->SetAmountText(1250);
    EXPECT_EQ(text(), "x1250");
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
    EXPECT_EQ(original->Rent(holder->GetTransform()), slot) << "the pool hands the same cell out again";
    EXPECT_TRUE(slot->HasSpriteLoader());
}

} // namespace
} // namespace pellinor
