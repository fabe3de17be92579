/*
 * Exercises the debug interface's panels and widgets, mostly on small scenes built from markup
 * whose attributes name other objects by id. Panels are taken through initialization, subscription
 * and disposal, and widgets are read back through the texts, colours and toggles they drive. Other
 * tests pin the type each panel reports and the exact messages of calls that raise
 * DebugToolsError. The fixture DebugPanelsTest is shared by the later namespace blocks, so it must
 * stay declared ahead of them.
 */
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/app/game_controller.h"
#include "game/backend/models/holding_models.h"
#include "game/data/player/user_data_manager.h"
#include "game/debug/ui_debug_tool_panels.h"
#include "game/debug/ui_debug_tools.h"
#include "game/debug/ui_debug_widgets.h"
#include "game/ui/widgets/game_button.h"
#include "support/backend_test.h"

namespace pellinor {
namespace {

// A minimal panel that counts how often it is opened and closed, leaving the rest to the base
// class under test.
class DebugPanel : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Options; }
    void Open() override { opened++; }
    void Close() override { closed++; }
    int opened = 0, closed = 0;
};

class DebugPanelsTest : public BackendTest {};

TEST_F(DebugPanelsTest, TheOverlayRemovesItselfWhenItsSceneStarts) {
    const Ref<SceneObject> overlay = Build("<object><UIDebugToolsController/><object id='debugMain'/></object>");
    Frame();
    // A Ref turns false once its object is destroyed, so this shows that the root itself went, not
    // only the controller on it.
    EXPECT_FALSE(overlay);
}

TEST_F(DebugPanelsTest, APanelFollowsTheSignInOnlyWhileSubscribed) {
    StartServices();
    const Ref<DebugPanel> panel = SceneObject::Create("Options Panel")->AddComponent<DebugPanel>();
    Event<Shared<PlayerModel>>& signedIn = Game().GetUserDataManager()->EventUserSignedIn;
    // The count is read before Init. Comparing with it at the end also shows that nothing Init may
    // have registered is left behind.
    const size_t before = signedIn.ListenerCount();
    panel->Init(42);
    // Init keeps its argument as a std::any, and the cast must name the exact stored type: the
    // literal 42 is an int.
    EXPECT_EQ(std::any_cast<int>(panel->Tools()), 42);
    EXPECT_EQ(panel->Name(), "Options Panel");
    // Starts the next step from a known unsubscribed state whatever Init did, so that Subscribe
    // accounts for exactly one listener.
    panel->Unsubscribe();
    EXPECT_FALSE(panel->IsSubscribed());
    panel->Subscribe();
    EXPECT_EQ(signedIn.ListenerCount(), before + 1);
    panel->Unsubscribe();
    EXPECT_FALSE(panel->IsSubscribed());
    EXPECT_EQ(signedIn.ListenerCount(), before);
    // This pair keeps its own state, apart from the sign-in subscription that has just been
    // removed.
    panel->AddListener();
    EXPECT_TRUE(panel->IsAddedListener());
    panel->RemoveListener();
    EXPECT_FALSE(panel->IsAddedListener());
    panel->Dispose();
    // Disposal empties the stored tools value, so a later reader has to check has_value before
    // casting.
    EXPECT_FALSE(panel->Tools().has_value());
}

TEST_F(DebugPanelsTest, TheBattleHostOpensAndClosesOnlyTheSubPanelsItHolds) {
    const Ref<UIGameplayDebugToolsHost> host = SceneObject::Create("Host")->AddComponent<UIGameplayDebugToolsHost>();
    const Ref<DebugPanel> machina = SceneObject::Create("Machina")->AddComponent<DebugPanel>();
    host->AddPanel(GameplayDebugToolsTypeEnum::Machina, *machina);
    // No panel was added for Healing, so this request must pass without effect. The counter stays
    // at 1 after the next call because of it.
    host->OpenPanel(GameplayDebugToolsTypeEnum::Healing);
    host->OpenPanel(GameplayDebugToolsTypeEnum::Machina);
    // Closes what the host holds; the single registered panel receives one Close.
    host->HideAllSubPanel();
    EXPECT_EQ(machina->opened, 1);
    EXPECT_EQ(machina->closed, 1);
}

TEST_F(DebugPanelsTest, AGraphicQualityButtonShowsItsPresetAndItsSelection) {
    const Ref<SceneObject> root =
        Build(R"(<panel size="200 60"><UIOptionsDebugGraphicQualityButton deselectedColor="#333333"/>
        <image id="image" color="#5BD6F2"/><text id="text"/><button id="button"/></panel>)");
    const Ref<UIOptionsDebugGraphicQualityButton> quality = root->GetComponent<UIOptionsDebugGraphicQualityButton>();
    const Ref<Image> image = root->GetComponentInChildren<Image>();
    // Taken before Init, because an unselected button is recoloured at once. This is the colour
    // that selection has to bring back.
    const Color original = image->GetColor();
    quality->Init(GraphicQualityEnum::High, false);
    EXPECT_EQ(root->GetComponentInChildren<Text>()->GetText(), "High");
    // The grey comes from the deselectedColor attribute, while the selected colour is the image's
    // own starting colour, #5BD6F2.
    EXPECT_EQ(image->GetColor(), Color::FromHex(0x333333));
    quality->SetButtonStatus(true);
    EXPECT_EQ(image->GetColor(), original);
    std::vector<GraphicQualityEnum> clicked;
    quality->EventGraphicOptionButtonClicked.Add(&listener,
                                                 [&](GraphicQualityEnum level) { clicked.push_back(level); });
    // Raises the click directly, so the check covers the path from the inner button to the event
    // that carries the preset, not the pointer input.
    root->GetComponentInChildren<ButtonWithEvent>()->RaiseButtonClicked();
    EXPECT_EQ(clicked, std::vector<GraphicQualityEnum>{GraphicQualityEnum::High});
    quality->Dispose();
    // A disposed button falls back to VeryLow and loses its label, so its preset no longer tells
    // what it was initialized with.
    EXPECT_EQ(quality->GraphicSetting(), GraphicQualityEnum::VeryLow);
    EXPECT_EQ(root->GetComponentInChildren<Text>()->GetText(), "");
}

TEST_F(DebugPanelsTest, AnInventorySlotShowsItsEntryUntilItIsEmptied) {
    const Ref<SceneObject> root =
        Build(R"(<panel size="200 60"><UIInventorySlotDebugTools itemIdText="id" amountText="amount"/>
        <text id="id"/><text id="amount"/></panel>)");
    const Ref<UIInventorySlotDebugTools> slot = root->GetComponent<UIInventorySlotDebugTools>();
    auto entry = MakeShared<InventoryModel>();
    entry->ItemId = "potion";
    entry->Amount = 12;
    // The slot is initialized before it is given an entry; the texts are looked up only
    // afterwards.
    slot->Init();
    slot->Populate(entry);
    // The indices below rely on the order of the markup: the id text comes first, the amount text
    // second.
    const std::vector<Ref<Text>> texts = root->GetComponentsInChildren<Text>();
    EXPECT_EQ(texts[0]->GetText(), "potion");
    EXPECT_EQ(texts[1]->GetText(), "12");
    EXPECT_TRUE(slot->IsPopulated());
    // One call recolours both texts, so the id and the amount cannot differ in colour.
    slot->UpdateTextColor(Color::FromHex(0xF2606B));
    EXPECT_EQ(texts[0]->GetColor(), Color::FromHex(0xF2606B));
    EXPECT_EQ(texts[1]->GetColor(), Color::FromHex(0xF2606B));
    // Emptying clears the amount to an empty text rather than "0", and IsPopulated follows.
    slot->Depopulate();
    EXPECT_EQ(texts[0]->GetText(), "");
    EXPECT_EQ(texts[1]->GetText(), "");
    EXPECT_FALSE(slot->IsPopulated());
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(DebugPanelsTest, EachPanelAnswersTheTypeOfItsToolOrBattlePart) {
    // Type returns a std::any, and a cast to the wrong enum throws std::bad_any_cast. Each line
    // below therefore checks which enum a panel answers in as well as the value: Machina uses
    // GameplayDebugToolsTypeEnum, the other three DebugToolsType.
    const auto type = [](auto* panel) { return panel->Type(); };
    const Ref<SceneObject> host = SceneObject::Create("Panels");
    EXPECT_EQ(std::any_cast<DebugToolsType>(type(host->AddComponent<UIOptionsDebugToolsPanel>().Get())),
              DebugToolsType::Options);
    EXPECT_EQ(std::any_cast<DebugToolsType>(type(host->AddComponent<UIGameplayDebugTools>().Get())),
              DebugToolsType::Gameplay);
    EXPECT_EQ(std::any_cast<DebugToolsType>(type(host->AddComponent<UIArenaDebugTools>().Get())),
              DebugToolsType::Arena);
    EXPECT_EQ(std::any_cast<GameplayDebugToolsTypeEnum>(type(host->AddComponent<UIMachinaDebugToolPanel>().Get())),
              GameplayDebugToolsTypeEnum::Machina);
    const Ref<UIGeneralDebugTools> general = host->AddComponent<UIGeneralDebugTools>();
    // The value 1 would show up in Tools if this panel kept its argument as DebugPanel does.
    general->Init(1);
    EXPECT_FALSE(general->Tools().has_value()) << "the general panel's Init does nothing";
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(DebugPanelsTest, TheRecordEditorsFieldsCannotBeReadBackWhileFiltersAndFieldsShowTheirState) {
    const Ref<SceneObject> root = Build(R"(<panel size="300 200">
        <UIDebugInputFieldController/><UIDebugObjectSerializerController/>
        <UIInventoryFilterDebugTools toggle="filter"/><UIDebugInputFieldWithDropdown inputField="field"/>
        <toggle id="filter"/><input id="field"/></panel>)");
    // Runs a call and returns the message of the DebugToolsError it raised, or "nothing" if it
    // returned normally. Any other exception type passes through and fails the test.
    const auto raised = [](const auto& call) {
        try {
            call();
        } catch (const DebugToolsError& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    // Messages are compared whole. This one begins "This is a debug tools method", while the
    // others have no "a" there.
    EXPECT_EQ(raised([&] { (void)root->GetComponent<UIDebugInputFieldController>()->GetValue(); }),
              "This is a debug tools method UIDebugInputFieldController : GetValue, it should not be called in "
              "production environment!");
    EXPECT_EQ(raised([&] { (void)root->GetComponent<UIDebugObjectSerializerController>()->GetData(); }),
              "This is debug tools method UIDebugObjectSerializerController : GetData, it should not be called in "
              "production environment!");
    EXPECT_EQ(raised([&] { UIDebugToolsHelper::GetComponetsByEnumType(*root); }),
              "This is debug tools method UIDebugToolsHelper : GetComponetsByEnumType, it should not be called in "
              "production environment!");
    // Reading a component's property by its name raises in both forms, and so does building a button.
    const std::string byName = "This is debug tools method UIDebugToolsHelper : GetValueOfComponentProperty, it should "
                               "not be called in production environment!";
    EXPECT_EQ(raised([&] { UIDebugToolsHelper::GetValueOfComponentProperty(std::any(root), "name"); }), byName);
    // The typed form goes through the same failure text as the untyped one, so the message does
    // not tell which of the two was called.
    EXPECT_EQ(raised([&] { (void)UIDebugToolsHelper::GetValueOfComponentProperty<int>(std::any(root), "name"); }),
              byName);
    EXPECT_EQ(raised([&] {
                  UIDebugToolsHelper::CreateGameButtonWithText("Open", *root->GetTransform(),
                                                               UIDebugToolsHelper::UIGameButtonProperty{});
              }),
              "This is debug tools method UIDebugToolsHelper : CreateGameButtonWithText, it should not be called in "
              "production environment!");
    // The message names the base class UIBaseDebugTools although the call is made on a derived
    // panel.
    EXPECT_EQ(raised([&] { (void)root->AddComponent<UIGeneralDebugTools>()->GetSupportedScenes(); }),
              "This is debug tools method UIBaseDebugTools : GetSupportedScenes, it should not be called in "
              "production environment!");
    // The toggle attribute links the filter component to this object by id. The filter is never
    // set directly, so both answers must come from the toggle's state.
    const Ref<Toggle> filter = root->GetComponentInChildren<Toggle>();
    filter->SetIsOn(true);
    EXPECT_TRUE(root->GetComponent<UIInventoryFilterDebugTools>()->IsOn());
    filter->SetIsOn(false);
    EXPECT_FALSE(root->GetComponent<UIInventoryFilterDebugTools>()->IsOn());
    // The text is set on the input field alone, and the component named in its inputField
    // attribute has to report it.
    root->GetComponentInChildren<InputField>()->SetText("potion");
    EXPECT_EQ(root->GetComponent<UIDebugInputFieldWithDropdown>()->Text(), "potion");
}

} // namespace
} // namespace pellinor

namespace pellinor {
namespace {

TEST_F(DebugPanelsTest, TheSquadPanelReadsItsMemberSlotsFromItsScene) {
    // Each squadMemberDataList element becomes one entry of the list, in order, and its attributes
    // refer by id to objects elsewhere in the panel. The second entry names only its object and
    // index, so its other references have nothing to point to.
    const Ref<SceneObject> panel = Build(R"(<panel size="400 300"><UISquadDebugTools>
            <squadMemberDataList MemberObject="first" Index="0" Name="firstName" RemoveCharacterButton="remove"/>
            <squadMemberDataList MemberObject="second" Index="1"/></UISquadDebugTools>
        <panel id="first"><text id="firstName"/><button id="remove" size="40"/></panel><panel id="second"/></panel>)");
    const std::vector<SquadMemberData>& members = panel->GetComponent<UISquadDebugTools>()->SquadMembers();
    // An ASSERT stops the test here, since indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].MemberObject()->Id(), "first");
    EXPECT_TRUE(members[0].Name());
    EXPECT_TRUE(members[0].RemoveCharacterButton());
    // An attribute left out of the markup gives an empty reference, so code that uses a slot has
    // to check the optional parts first.
    EXPECT_FALSE(members[0].AddCharacterDropdown());
    EXPECT_EQ(members[1].Index(), 1);
    EXPECT_EQ(members[1].MemberObject()->Id(), "second");
}

} // namespace
} // namespace pellinor
