/*
 * Builds character slots, rarity star rows and a skill dialog from markup templates and checks
 * what they show. The fixture holds one slot and one star row, initialized after the screen is
 * built and disposed before the base teardown. Tests feed them models or ratings, let frames or
 * seconds pass where animation or layout needs it, and then read visibility, colours, slider
 * values and animator states.
 */
#include "engine/animation/animator.h"
#include "engine/ui/slider.h"
#include "game/ui/widgets/character_slot.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

class CharacterSlots : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas><use id="slot" template="CharacterSlot"/>
                          <use id="row" template="RarityStarRow" anchor="top"/></canvas>)");
        slot = screen->FindById("slot")->GetComponent<UICharacterSlot>();
        row = screen->FindById("row")->GetComponent<UIRarityStarGroup>();
        slot->Init();
        row->Init();
    }
    void TearDown() override {
        slot->Dispose();
        row->Dispose();
        UIKitTest::TearDown();
    }
    /// Each star as lit, empty, hidden or glowing.
    std::string Stars() const {
        // Hidden is tested first and glowing before lit, so a star that is both lit and glowing is
        // written as '*'.
        std::string shown;
        for (const Ref<UIRarityStarNode>& star : row->Stars())
            shown += !star->IsActiveSelf() ? '-' : star->IsGlowing() ? '*' : star->IsLit() ? '+' : 'o';
        return shown;
    }

    Ref<SceneObject> screen;
    Ref<UICharacterSlot> slot;
    Ref<UIRarityStarGroup> row;
};

TEST_F(CharacterSlots, StarsAreLitGlowingEmptyOrHidden) {
    // The row has five stars, and larger numbers are capped to it: quality 7 with 9 glowing gives
    // "*****". Glow takes the leading stars, so quality 3 with 2 glowing is "**+" followed by the
    // two empty ones. The isShowEmpty flag decides whether stars beyond the quality are drawn
    // empty or hidden.
    for (const auto& [quality, isShowEmpty, glowing, stars] : {std::tuple{3, true, 0, "+++oo"},
                                                               {3, false, 0, "+++--"},
                                                               {3, true, 2, "**+oo"},
                                                               {7, false, 9, "*****"},
                                                               {0, false, 0, "-----"}}) {
        row->SetRarity(quality, "RarityStar-Tier_4", isShowEmpty, glowing);
        EXPECT_EQ(Stars(), stars) << quality;
    }
}

// The first argument is the rarity tier, used to look up the delay, and the second is the star's
// index from zero. A new request replaces one that is still waiting: star 1 never plays because
// star 3 is asked for before its delay runs out.
TEST_F(CharacterSlots, OnlyTheLastDelayedStarAnimatesAndABadIndexIsRefused) {
    row->SetRarity(5, "RarityStar-Tier_5");
    row->PlayShowAnimAtIndex(5, 1);
    row->PlayShowAnimAtIndex(5, 3);
    // Still within the delay, so neither star has started; the further 0.2 seconds below carry
    // star 3 past it.
    Seconds(0.1);
    const auto isShowing = [&](int index) {
        return row->Stars()[index]->GetSceneObject()->GetComponent<Animator>()->IsInState("Show");
    };
    EXPECT_FALSE(isShowing(1));
    EXPECT_FALSE(isShowing(3));
    Seconds(0.2);
    EXPECT_FALSE(isShowing(1));
    EXPECT_TRUE(isShowing(3));

    ExpectError("PlayShowAnimAtIndex: RarityStars has length of <5>, zero-based index <5> is invalid.");
    ExpectError("PlayShowAnimAtIndex: Unable to find animation delay time for rarity tier 9.");
    // Five stars have indexes 0 to 4, so 5 is refused.
    row->PlayShowAnimAtIndex(5, 5);
    // Tier 9 has no delay entry. That is logged, but the star is not refused: it plays without
    // delay, which the check after one frame confirms.
    row->PlayShowAnimAtIndex(9, 0);
    Frame();
    EXPECT_TRUE(isShowing(0));
}

// Each part of the slot comes from its own model. Without a role model the role container stays
// hidden, and passing one in the second call brings it out. SetDefault in between must remove the
// name, dead icon and stars, so that a reused slot carries nothing over from its last character.
TEST_F(CharacterSlots, ASlotShowsWhatItsModelsGiveAndEmptiesAgain) {
    const UICharacterSlotModel anne{.CharacterName = "Anne",
                                    .CharacterAtlasIconName = "Character_Icon_Diamond_Atlas",
                                    .CharacterIconName = "CharacterSlotBG-Tier_3",
                                    .IconBgSpriteAtlasName = "Character_Icon_Diamond_Atlas",
                                    .IconBgSpriteName = "CharacterSlotBG-Tier_3",
                                    .IsShowCharacterName = true,
                                    .IsDead = true,
                                    .IsShowQuality = true,
                                    .Quality = 4,
                                    .RarityIconSpriteName = "RarityStar-Tier_4"};
    slot->SetCharacterSlot(anne, std::nullopt,
                           UICharacterSlotHPBarModel{.LevelText = "Lv. 12", .HPNormalizeValue = 0.25f});
    Frames(3);
    EXPECT_TRUE(IsVisible("slot/text=Anne"));
    EXPECT_TRUE(IsVisible("slot/deadIconObject"));
    EXPECT_FALSE(IsVisible("slot/characterRoleContainer"));
    // The bar takes the values but stays as hidden as it was.
    EXPECT_FALSE(IsVisible("slot/hpBarContainer"));
    // Read from the slider component directly, since the container is hidden and the value could
    // not be seen on screen.
    EXPECT_FLOAT_EQ(slot->GetSceneObject()->FindById("hpBarSlider")->GetComponent<Slider>()->Value(), 0.25f);
    // One icon for each point of quality, here 4.
    EXPECT_EQ(Count(FindAll("slot/rarityStarGroup/rarityStarIcon")), 4);

    slot->SetDefault();
    Frame();
    EXPECT_FALSE(IsVisible("slot/text=Anne"));
    EXPECT_FALSE(IsVisible("slot/deadIconObject"));
    EXPECT_FALSE(IsVisible("slot/rarityStarGroup"));
    slot->SetCharacterSlot(anne, UICharacterSlotRoleTypeModel{"Character_Role_Atlas", "Role_Ranger_Icon", "", ""});
    Frame();
    EXPECT_TRUE(IsVisible("slot/characterRoleContainer"));
    EXPECT_EQ(Find<Image>("slot/characterIconBg")->GetColor(), UICharacterSlot::ENABLED_BACKGROUND_COLOR);
}

// The dialog's markup attributes name the ids of its parts: characterSlot points at the portrait,
// dialogText at the line and animator at the panel itself. The dialog model gives the portrait
// just an icon and a background, so its dead icon and stars must stay hidden.
TEST_F(CharacterSlots, ADialogShowsThePortraitWithItsLineAndPlaysItsShowTrigger) {
    const Ref<SceneObject> dialogScreen = Build(R"(<canvas><panel id="dialog" size="600 160" animator="Page">
            <UICrossSkillCharacterDialog characterSlot="portrait" dialogText="line" animator="dialog"/>
            <use id="portrait" template="CharacterSlot" anchor="left"/><text id="line" anchor="right" size="400 80"/></panel></canvas>)");
    const Ref<UICrossSkillCharacterDialog> dialog =
        dialogScreen->FindById("dialog")->GetComponent<UICrossSkillCharacterDialog>();
    const Ref<Animator> animator = dialogScreen->FindById("dialog")->GetComponent<Animator>();
    dialog->Initialize();
    // Leaves a Hide trigger pending, as an earlier transition could. If ShowDialogTransition did
    // not reset it, Show and Hide would both be set and the animator could close the dialog it had
    // just opened.
    animator->SetTrigger("Hide");
    dialog->ShowDialogTransition({.CharacterIconAtlasName = "Character_Icon_Diamond_Atlas",
                                  .CharacterIconName = "CharacterSlotBG-Tier_3",
                                  .CharacterIconBGAtlasName = "Character_Icon_Diamond_Atlas",
                                  .CharacterIconBGName = "CharacterSlotBG-Tier_3",
                                  .LocalizedDialog = "Together, now!"});
    // Both triggers are read before a frame runs, while the animator has not yet had a chance to
    // act on them.
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_FALSE(animator->GetBool("Hide")) << "the triggers are reset first";
    Frames(3);
    EXPECT_TRUE(IsVisible("dialog/text=Together, now!"));
    EXPECT_FALSE(IsVisible("dialog/portrait/deadIconObject"));
    EXPECT_FALSE(IsVisible("dialog/portrait/rarityStarGroup"));
    EXPECT_EQ(Find<Image>("dialog/portrait/characterIconBg")->GetColor(), UICharacterSlot::ENABLED_BACKGROUND_COLOR);
}

} // namespace
} // namespace pellinor
