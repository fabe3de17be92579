/*
 * Drives the squad draft's tile list and one numbered place as real widgets on a screen built from
 * markup. Slot and card models come from the same conversion helper for both widgets, go in
 * through SetData, and the results are read back from the scene objects by id. Taps on tiles
 * arrive through the group's click event and are collected for the tests. Both widgets are
 * initialized before they get data and disposed before the base fixture is torn down.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/squad/widgets/ui_squad_character_slot.h"
#include "game/ui/widgets/rarity_stars.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

/// The draft's list of cadet tiles and one of its numbered places, on a screen of their own.
class SquadCharacterSlots : public UIKitTest {
protected:
    // The place is initialized with number 1, which is the number the border test later compares
    // with. The click listener is added once here, so tapped gathers the ids of a whole test in
    // order.
    void SetUp() override {
        UIKitTest::SetUp();
        screen = Build(R"(<canvas>
            <scroll id="list" anchor="left" size="900 1000">
              <UISquadCharacterSlotGroup slotTemplate="@SquadCharacterSlot" container="box" scrollRect="list"/>
              <panel id="box" layout="grid" cell="156 196" gap="12" height="auto"/>
            </scroll>
            <use id="place" template="SquadDraftIcon" number="2" anchor="right"/></canvas>)");
        group = screen->FindById("list")->GetComponent<UISquadCharacterSlotGroup>();
        icon = screen->FindById("place")->GetComponent<UISquadCharacterIcon>();
        group->Initialize();
        icon->Initialize(1);
        group->EventCharacterSlotButtonClicked.Add(&listener, [this](std::string id) { tapped.push_back(id); });
    }
    void TearDown() override {
        group->Dispose();
        icon->Dispose();
        UIKitTest::TearDown();
    }
    // Builds a tile model of quality 3 and level 7. For "lily_rented" the data is looked up as
    // "lily", and the full entry id is put back afterwards; an id without an underscore is used
    // whole, since substr then runs to the end. An id that cannot be converted makes value()
    // throw.
    static UISquadCharacterSlotModel Model(const std::string& id, bool isHighlight = false,
                                           std::optional<std::string> text = std::nullopt, bool isTagged = false) {
        // An entry id may carry the pact member mark after the character id.
        const std::string characterId = id.substr(0, id.find('_'));
        UISquadCharacterSlotModel model =
            SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(characterId, 3, 7, isHighlight, text, isTagged)
                .value();
        model.Id = id;
        return model;
    }
    // Spells the star row as one character per star: '-' switched off, '+' lit, 'o' shown but
    // unlit. Quality 3 thus reads "+++--".
    static std::string Stars(const UISquadCharacterSlot& slot) {
        std::string shown;
        for (const Ref<UIRarityStarNode>& star :
             slot.GetSceneObject()->GetComponentInChildren<UIRarityStarGroup>()->Stars())
            shown += !star->IsActiveSelf() ? '-' : star->IsLit() ? '+' : 'o';
        return shown;
    }
    // Tests the state in the hierarchy, so an object under a switched-off parent counts as hidden.
    // An id that is not found also counts as hidden, so a false result alone does not prove that
    // the object exists.
    static bool Shows(const UISquadCharacterSlot& slot, std::string_view id) {
        const Ref<SceneObject> found = slot.GetSceneObject()->FindById(id);
        return found && found->IsActiveInHierarchy();
    }
    // The id must exist in the tile and carry a Text component, as neither result is checked
    // before use.
    static std::string TextIn(const UISquadCharacterSlot& slot, std::string_view id) {
        return std::string(slot.GetSceneObject()->FindById(id)->GetComponent<Text>()->GetText());
    }

    Ref<SceneObject> screen;
    Ref<UISquadCharacterSlotGroup> group;
    Ref<UISquadCharacterIcon> icon;
    std::vector<std::string> tapped;
};

// The list only grows: a shorter list switches the surplus tiles off with what they showed, and a tap names the
// entry that its tile shows.
TEST_F(SquadCharacterSlots, AShorterListSwitchesTheSurplusOffAndATapNamesItsEntry) {
    // Three entries make three tiles. The single entry that follows reuses the first, which is why
    // the size below is still 3.
    group->SetData({Model("ashford"), Model("lily_rented"), Model("max")});
    group->SetData({Model("anne")});
    const std::vector<Ref<UISquadCharacterSlot>>& slots = group->CharacterSlotList();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->IsActiveSelf());
    EXPECT_FALSE(slots[1]->IsActiveSelf());
    EXPECT_EQ(slots[1]->Id(), "lily_rented") << "a switched-off tile keeps its last content";

    group->SetData({Model("anne"), Model("lily_rented")});
    // The index counts from zero, so this presses the second tile, which has just been switched on
    // again by the longer list.
    PressButton("box/slotButton[1]");
    EXPECT_THAT(tapped, testing::ElementsAre("lily_rented"));
}

TEST_F(SquadCharacterSlots, AnEmptiedTileLosesHighlightTagAndStarsButKeepsItsFrame) {
    group->SetData({Model("ashford", true, std::nullopt, true)});
    UISquadCharacterSlot& slot = *group->CharacterSlotList().front();
    Frame();
    EXPECT_TRUE(Shows(slot, "highlight"));
    EXPECT_TRUE(Shows(slot, "aura"));
    EXPECT_EQ(TextIn(slot, "highlightText"), "") << "a highlight without text shows none";
    EXPECT_TRUE(Shows(slot, "pactTag"));
    EXPECT_EQ(TextIn(slot, "levelText"), "7");
    EXPECT_EQ(Stars(slot), "+++--");

    // After the reset all five stars are shown unlit, whereas quality 3 had switched two of them
    // off. The level text becomes "0" rather than blank.
    slot.ResetData();
    EXPECT_EQ(slot.Id(), "");
    EXPECT_FALSE(Shows(slot, "highlight"));
    EXPECT_FALSE(Shows(slot, "aura"));
    EXPECT_FALSE(Shows(slot, "pactTag"));
    EXPECT_EQ(TextIn(slot, "levelText"), "0");
    EXPECT_EQ(Stars(slot), "ooooo");
    EXPECT_TRUE(slot.GetSceneObject()->FindById("frame")->GetComponent<Image>()->GetSprite())
        << "the frame still shows the last rarity";
    EXPECT_FALSE(slot.GetSceneObject()->FindById("characterPortrait")->GetComponent<Image>()->GetSprite());
}

// One greyed copy at a time, outside the list, whose taps go nowhere.
TEST_F(SquadCharacterSlots, OnlyOnePlaceholderCopyExistsAndItIsGreyed) {
    // Removing a copy when there is none must do nothing, so callers need not ask IsCloningSlot
    // first.
    group->RemoveClonedSlot();
    EXPECT_FALSE(group->IsCloningSlot());
    group->SetData({Model("ashford"), Model("lily")});
    group->CloneSlot(1, Model("max"));
    const Ref<UISquadCharacterSlot> copy = group->ClonedSlot();
    // The first copy is still held here, so this call must change neither the object nor its
    // content. Only RemoveClonedSlot makes room for another.
    group->CloneSlot(0, Model("anne"));
    ASSERT_TRUE(group->IsCloningSlot());
    EXPECT_EQ(group->ClonedSlot(), copy) << "the second copy is refused";
    EXPECT_EQ(copy->Id(), "max");
    // The copy stands at the index given to CloneSlot, yet the tile list still counts two, so code
    // that walks the list never meets it.
    EXPECT_EQ(copy->GetTransform()->SiblingIndex(), 1);
    EXPECT_TRUE(copy->GetSceneObject()->FindById("characterPortrait")->GetComponent<Image>()->IsGreyscale());
    EXPECT_EQ(group->CharacterSlotList().size(), 2u);

    group->RemoveClonedSlot();
    EXPECT_FALSE(group->IsCloningSlot());
    EXPECT_FALSE(group->ClonedSlot());
}

// The chosen place shows the border of its look: the empty card's while empty, the filled card's once filled.
TEST_F(SquadCharacterSlots, AChosenPlaceShowsTheBorderOfItsLook) {
    // Reads each border's own switch and not its state in the hierarchy, so a border is judged by
    // itself even if the card around it is off.
    const auto border = [this](std::string_view id) { return icon->GetSceneObject()->FindById(id)->IsActiveSelf(); };
    // A null card empties the place. Toggling with 1 then chooses it, because that is the number
    // it was initialized with.
    icon->SetData(nullptr);
    icon->ToggleCharacterNumber(1);
    EXPECT_TRUE(border("emptySelectedBorder"));
    EXPECT_FALSE(border("deploySelectedBorder"));

    const UISquadCharacterCardModel card =
        SquadVisualizerHelper::ConvertToUISquadCharacterCardModel("lily", 1, 3, false).value();
    icon->SetData(&card);
    // The number is toggled again after the card is set, so the border is checked for the filled
    // look; the number 2 below belongs to another place and must clear it.
    icon->ToggleCharacterNumber(1);
    EXPECT_FALSE(border("emptySelectedBorder"));
    EXPECT_TRUE(border("deploySelectedBorder"));
    icon->ToggleCharacterNumber(2);
    EXPECT_FALSE(border("deploySelectedBorder")) << "another place is chosen";
}

} // namespace
} // namespace pellinor
