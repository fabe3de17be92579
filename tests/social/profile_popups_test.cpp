/*
 * Runs the profile page's popups and main panel on a loaded page, using taps and typed letters,
 * and checks what they show and which events they raise. The fixture loads the page, waits for its
 * canvas and initializes the panel that gives out the popups. A test then populates a popup from a
 * model, shows it, lets some time pass and looks at the scene. The last test, and the one on
 * preloading, work a layer higher, with the visualizer that loads the page, registers popups and
 * tracks which one is open.
 */
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/social/visualizers/player_profile_visualizer.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/social/widgets/ui_background_selection_popup.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_profile_panels.h"
#include "game/ui/widgets/game_toggle.h"
#include "ui/ui_kit_test.h"

namespace pellinor {
namespace {

/// The profile page's own popups, as the page holds them.
class ProfilePopups : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // The page is delivered through a callback, so canvas stays null until it arrives. A page
        // of another type would also leave it null, because the dynamic_cast fails, and the wait
        // below would then end the setup.
        pageId = Pages().LoadUIPage(UIPageEnum::PlayerProfile, Bind(&listener, [this](const Ref<BaseUIPage>& page) {
                                        canvas = dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get());
                                    }));
        ASSERT_TRUE(RunUntil([this] { return bool(canvas); }));
        canvas->Show();
        panel = canvas->MainPlayerProfilePanel();
        panel->Initialize();
    }
    void TearDown() override {
        // The panel is disposed while its page is still loaded; unloading comes next, and the base
        // class is torn down last because Pages() is still needed until then.
        panel->Dispose();
        Pages().UnloadUIPage(pageId);
        UIKitTest::TearDown();
    }
    /// How often each of a popup's four buttons was reported.
    std::vector<int> CountButtons(BaseSelectorUIPopup& popup) {
        // The counters live in a shared vector that each listener holds a reference to, so they
        // outlast this call. Their order is confirm, cancel, close, background. The return value
        // is a copy made while all four are still zero; later clicks are read through
        // buttonCounts.
        auto counts = std::make_shared<std::vector<int>>(4, 0);
        popup.EventConfirmButtonClicked.Add(&listener, [counts] { ++(*counts)[0]; });
        popup.EventCancelButtonClicked.Add(&listener, [counts] { ++(*counts)[1]; });
        popup.EventCloseButtonClicked.Add(&listener, [counts] { ++(*counts)[2]; });
        popup.EventBackgroundButtonClicked.Add(&listener, [counts] { ++(*counts)[3]; });
        buttonCounts = counts;
        return *counts;
    }

    Guid pageId;
    Ref<UIMainPlayerProfileCanvas> canvas;
    Ref<UIMainPlayerProfilePanel> panel;
    // Points to the live counters of the latest CountButtons call.
    std::shared_ptr<std::vector<int>> buttonCounts;
};

TEST_F(ProfilePopups, TheNamePopupShowsTheChecksIconOnlyWithOneAndAClosedConfirmReportsNothing) {
    UINameAdjustmentPopup& popup = *panel->NamePopup();
    CountButtons(popup);
    // The closing false makes the confirm button non-interactable, which is why the tap on it
    // below isn't counted while the one on cancel is.
    const UINameAdjustmentPopupModel warned{"Character_Profile_Atlas", "InputFieldBox_Warning", "Too long.",
                                            "Character_Profile_Atlas", "ValidateWarning",       false};
    popup.Populate(&warned);
    popup.SetDefaultInputFieldText("Ysolde");
    popup.Show();
    Seconds(0.6);
    EXPECT_TRUE(IsVisible("nameAdjustmentPopup/nameValidationIcon"));
    EXPECT_TRUE(IsVisible("nameAdjustmentPopup/nameDescription"));
    EXPECT_EQ(popup.InputText(), "Ysolde");
    Tap("nameConfirm");
    Tap("nameCancel");
    EXPECT_EQ(*buttonCounts, (std::vector<int>{0, 1, 0, 0})) << "the confirm waits for a name that passes";

    const UINameAdjustmentPopupModel passed{"Character_Profile_Atlas", "InputFieldBox_Default", "", "", "", true};
    // The popup is populated again while it is open. Empty sprite and text fields must hide the
    // icon and description left by the earlier model, and true opens the confirm button.
    popup.Populate(&passed);
    Frame();
    EXPECT_FALSE(IsVisible("nameAdjustmentPopup/nameValidationIcon"));
    EXPECT_FALSE(IsVisible("nameAdjustmentPopup/nameDescription"));
    Tap("nameConfirm");
    EXPECT_EQ((*buttonCounts)[0], 1);

    ExpectError("UINameAdjustmentPopup| Populate: Model can't be null.");
    // A null model is reported as an error and doesn't end the test, so the popup can still be
    // disposed of afterwards.
    popup.Populate(nullptr);
    popup.Dispose();
    Tap("nameConfirm");
    Tap("nameClose");
    // Confirm and cancel keep the one click each had before Dispose; the two taps after it add
    // nothing, not even to the close count, which is still 0.
    EXPECT_EQ(*buttonCounts, (std::vector<int>{1, 1, 0, 0})) << "a disposed popup reports nothing";
}

TEST_F(ProfilePopups, TheSignaturePopupHoldsTheFieldToItsLimitsUntilItIsEmptied) {
    UISignatureAdjustmentPopup& popup = *panel->SignaturePopup();
    std::vector<std::string> typed;
    popup.EventInputTextChanged.Add(&listener, [&typed](const std::string& text) { typed.push_back(text); });
    // The 2 and the 5 are the field's line limit and character limit; "0/5" is the ready-made text
    // of the counter.
    const UISignatureAdjustmentPopupModel model{"Character_Profile_Atlas", "InputFieldBox_Default", "", 2, 5, "0/5"};
    popup.Populate(&model);
    popup.Show();
    Seconds(0.6);
    Tap("signatureInput");
    // Letters are typed one at a time so that each accepted one raises its own event: N, Ni, Nig,
    // Nigh, Night. The remaining o, w and l meet the limit of five and raise none.
    for (const char letter : std::string("Nightowl"))
        Type(std::string(1, letter));
    EXPECT_EQ(popup.InputText(), "Night") << "the field takes five characters";
    EXPECT_EQ(typed.back(), "Night");
    EXPECT_EQ(Count(typed), 5) << "one report for each change, none for what the field refused";
    // The counter still shows the model's text after five letters: the popup doesn't count by
    // itself, so the text changes only when a new model supplies it.
    EXPECT_EQ(TextOf("signatureCount"), "0/5");
    popup.Depopulate();
    // Depopulating sets both limits back to 0, so the 5 and the 2 of this model don't stay behind
    // on the field.
    EXPECT_EQ(popup.InputField()->CharacterLimit(), 0);
    EXPECT_EQ(popup.InputField()->LineLimit(), 0);
    Frame();
    EXPECT_FALSE(IsVisible("signatureAdjustmentPopup/signatureCount"));
}

TEST_F(ProfilePopups, TheCountsStayAtTheRightEdgeOfTheirFieldWhetherOrNotAWarningStandsBesideThem) {
    UISignatureAdjustmentPopup& popup = *panel->SignaturePopup();
    // The first round has no warning and the second has one, so the counter's place is compared
    // with and without a neighbour in its row.
    for (const std::string warning : {"", "Please enter a signature."}) {
        const UISignatureAdjustmentPopupModel model{
            "Character_Profile_Atlas", "InputFieldBox_Default", warning, 2, 60, "11/60"};
        popup.Populate(&model);
        popup.Show();
        Seconds(0.6);
        const Rect field = RectTransform::Of(Find("signatureAdjustmentPopup/signatureInput"))->ScreenRect();
        const Rect count = RectTransform::Of(Find("signatureAdjustmentPopup/signatureCount"))->ScreenRect();
        // The right edges may differ by up to 2 units of the screen rectangle, which leaves room
        // for rounding in the layout.
        EXPECT_NEAR(count.XMax(), field.XMax(), 2) << "with the warning \"" << warning << "\"";
        // Emptying and hiding the popup makes the second round start from a closed popup, as the
        // first one did.
        popup.Depopulate();
        popup.Hide();
        Seconds(0.6);
    }
}

TEST_F(ProfilePopups, AGridKeepsItsNodesHidesTheSurplusAndRefusesAMarkOutsideThem) {
    UIBackgroundSelectionPopup& popup = *panel->BackgroundPopup();
    // Builds a model with the given number of nodes, with both flags set on the first one only.
    // The model is local, so it exists only for the length of the Populate call.
    const auto populate = [&popup](int count) {
        UIBackgroundSelectionPopupModel model{.TitleLocalizationKey = "player-profile/popup/layout-selection/"
                                                                      "select-background/header"};
        for (int index = 0; index < count; ++index)
            model.NodeModels.push_back({"Ground_Atlas", "hall", index == 0, index == 0});
        popup.Populate(&model);
    };
    populate(12);
    popup.Show();
    Seconds(0.6);
    EXPECT_EQ(Count(FindAll("backgroundContainer/ProfileBackgroundNode")), 12);
    // Going from 12 nodes to 8 must leave no trace of the four surplus ones: neither the search in
    // the scene nor NodeCount may still include them.
    populate(8);
    Frame();
    EXPECT_EQ(Count(FindAll("backgroundContainer/ProfileBackgroundNode")), 8);
    EXPECT_EQ(popup.NodeCount(), 8);
    std::vector<int> clicked;
    popup.EventBackgroundNodeClicked.Add(&listener, [&clicked](int index) { clicked.push_back(index); });
    Tap("backgroundContainer/ProfileBackgroundNode[7]");
    EXPECT_EQ(clicked, std::vector<int>{7});
    // With eight nodes the valid indices are 0 to 7, so -1 and 8 lie just outside. Index 8 was
    // valid while there were twelve nodes, which shows that the check goes by the current count
    // and not by the largest so far.
    for (const int index : {-1, 8}) {
        ExpectError(fmt::format("SetIsSelectedAtIndex: Index {} is invalid.", index));
        popup.SetIsSelectedAtIndex(index, true, true);
    }
    popup.SetIsSelectedAtIndex(7, true, true);
    Frame();
    EXPECT_TRUE(IsVisible("backgroundContainer/ProfileBackgroundNode[7]/bgSelectedFrame"));
}

TEST_F(ProfilePopups, TheLayoutEditorsDropdownReportsThePlayersChoiceOnlyAndKeepsItsEntriesWithoutNewOnes) {
    UICustomizeProfilePopup& popup = *panel->CustomizePopup();
    std::vector<int> chosen;
    popup.EventDropdownValueChanged.Add(&listener, [&chosen](int index) { chosen.push_back(index); });
    // The leading 1 is the index of the entry to select, here the memory layout.
    const CustomizeProfileModel model{1,
                                      {"player-profile/popup/layout-selection/profile-type-solo",
                                       "player-profile/popup/layout-selection/profile-type-memory"},
                                      UIGenericSecondaryButtonModel::FromKey("player-profile/popup/save-button")};
    popup.PopulateMain(&model);
    const Ref<GameDropdown> dropdown =
        canvas->GetSceneObject()->FindById("layoutDropdown")->GetComponent<GameDropdown>();
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_TRUE(chosen.empty()) << "the populate raises nothing";
    // This model asks for index 0 but brings no entries. The dropdown then ignores the index too
    // and stays at 1 with its two old options.
    const CustomizeProfileModel empty{
        0, {}, UIGenericSecondaryButtonModel::FromKey("player-profile/popup/save-button")};
    popup.PopulateMain(&empty);
    EXPECT_EQ(dropdown->Value(), 1) << "no entries keep the old ones";
    EXPECT_EQ(dropdown->Options().size(), 2u);
    popup.Show();
    Seconds(0.6);
    Tap("layoutDropdown");
    Seconds(0.3);
    // Solo is entry 0 and the dropdown stands at 1, so the tap is a real change and must be
    // reported once.
    Tap("text=Solo");
    EXPECT_EQ(chosen, std::vector<int>{0}) << "once, for the player's choice";

    // A layout without a right cadet hides the right picture.
    popup.PopulateAndShowDuoLayout({.LeftCharacterAtlasName = "Character_Icon_Atlas",
                                    .LeftCharacterSpriteName = "anne",
                                    .BgAtlasName = "Ground_Atlas",
                                    .BgSpriteName = "hall"});
    // The model leaves the names for the right character empty, which turns that picture off.
    // Showing the duo layout also switches the solo layout off, so the two don't overlap.
    EXPECT_FALSE(canvas->GetSceneObject()->FindById("duoRightCharacterImage")->IsActiveSelf());
    EXPECT_FALSE(canvas->GetSceneObject()->FindById("soloProfileLayout")->IsActiveSelf());
}

TEST_F(ProfilePopups, APopupKindWithoutIconsIsPreloadedAtOnceAndOneWithIconsOnceItsAtlasArrives) {
    const Owned<PlayerProfileAdjustmentPopupVisualizer> popups = MakeOwned<PlayerProfileAdjustmentPopupVisualizer>();
    int called = 0;
    // The Title popup has no atlas to wait for, so the callback runs inside the call and the
    // returned id is empty.
    EXPECT_TRUE(
        popups->PreloadAtlas(AdjustmentPopupTypeEnum::Title, Bind(&listener, [&called] { ++called; })).IsEmpty());
    EXPECT_EQ(called, 1);
    // The empty id is a valid argument here, so a caller can hand back whatever PreloadAtlas
    // returned without checking the popup kind first.
    popups->UnPreloadAtlas({});
    EXPECT_EQ(popups->GetAtlasesToPreload(AdjustmentPopupTypeEnum::Name),
              std::vector<std::string>{"Character_Profile_Atlas"});
    // The Signature popup needs an atlas, so the call returns a real id and the callback comes
    // later, raising called from 1 to 2. That id is what ends the preload afterwards.
    const Guid id = popups->PreloadAtlas(AdjustmentPopupTypeEnum::Signature, Bind(&listener, [&called] { ++called; }));
    EXPECT_FALSE(id.IsEmpty());
    ASSERT_TRUE(RunUntil([&called] { return called == 2; }));
    popups->UnPreloadAtlas(id);
}

TEST_F(ProfilePopups, APreviewHidesEveryEditButtonAndAProfileWithoutALentCadetSaysSo) {
    int layoutClicks = 0, copies = 0;
    panel->Initialize(); // a second time: the buttons keep one listener each
    panel->EventEditLayoutButtonClicked.Add(&listener, [&] { ++layoutClicks; });
    panel->EventCopyUIDButtonClicked.Add(&listener, [&] { ++copies; });
    // PlayerCode is left empty on purpose, so that the copy button has nothing to copy and its tap
    // must raise no event.
    UIMainPlayerProfileModel model;
    model.ProfileModel.DetailModel.NameText = "Ysolde";
    model.ProfileModel.DetailModel.PactMemberInfoModel =
        UIPlayerProfileDetailPactMemberInfoModel{.Name = "Lily", .Level = "12"};
    // The second argument marks a preview, the view in which the edit buttons are hidden; the
    // later Populate with false brings them back.
    panel->Populate(model, true);
    Seconds(0.3);
    for (const char* button :
         {"editLayoutButton", "editNameButton", "editTitleButton", "editSignatureButton", "editProfileImageButton"})
        EXPECT_FALSE(IsVisible(std::string("mainPanel/") + button)) << button;
    EXPECT_EQ(TextOf("mainPanel/pactMemberName"), "Lily");
    EXPECT_FALSE(IsVisible("mainPanel/noPactMemberObject"));
    Tap("mainPanel/copyUIDButton");
    EXPECT_EQ(copies, 0) << "there is no code to copy";

    model.PlayerCode = "AB12CD";
    // Without a member model the panel swaps the card for the object that says there is none, so
    // exactly one of the two is visible in either state.
    model.ProfileModel.DetailModel.PactMemberInfoModel.reset();
    panel->Populate(model, false);
    Seconds(0.3);
    EXPECT_TRUE(IsVisible("mainPanel/editNameButton"));
    EXPECT_TRUE(IsVisible("mainPanel/noPactMemberObject"));
    EXPECT_FALSE(IsVisible("mainPanel/pactMemberCard"));
    Tap("mainPanel/editLayoutButton");
    Tap("mainPanel/copyUIDButton");
    // SetUp and this test both called Initialize, so a listener added twice would give 2 here. The
    // copy count is also 1, because the tap made without a code added nothing.
    EXPECT_EQ(layoutClicks, 1);
    EXPECT_EQ(copies, 1);
}

TEST_F(ProfilePopups, ThePopupsLoadThePageOnceRegisterEachPopupOnItsFirstShowAndEmptyItOnceHidden) {
    const Owned<PlayerProfileAdjustmentPopupVisualizer> popups = MakeOwned<PlayerProfileAdjustmentPopupVisualizer>();
    using State = PlayerProfileAdjustmentPopupVisualizer::State;
    popups->Init();
    EXPECT_EQ(popups->CurrentState(), State::None);
    // Init alone doesn't load the page. Showing a popup before Load has finished is logged as an
    // error and otherwise has no effect, so the state can still move on to Loading below.
    ExpectError("ShowNameAdjustmentPopup: Can't showing name adjustment popup cause main canvas is missing");
    popups->ShowNameAdjustmentPopup("Ysolde");
    popups->Load();
    EXPECT_EQ(popups->CurrentState(), State::Loading);
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentState() == State::Loaded; }));
    ExpectError("Load: Can't perform loading process in Loaded state.");
    // Load is meant to start from None. Called again once loaded, it logs an error that names the
    // current state.
    popups->Load();

    EXPECT_FALSE(popups->RegisteredPopup(AdjustmentPopupTypeEnum::Name));
    popups->ShowNameAdjustmentPopup("Ysolde");
    // The registered popup is the very object on the fixture's canvas, so the visualizer works on
    // the page already loaded and not on a second copy of it.
    EXPECT_EQ(popups->RegisteredPopup(AdjustmentPopupTypeEnum::Name).Get(), canvas->GetAdjustNamePopup().Get());
    EXPECT_EQ(popups->CurrentAdjustmentPopup(), AdjustmentPopupTypeEnum::Name);
    Seconds(0.6);
    EXPECT_EQ(panel->NamePopup()->InputText(), "Ysolde");
    // Updates are accepted only for the popup that is open. Name is current here, so the signature
    // update is turned down with an error.
    ExpectError("UpdateSignatureAdjustmentPopup: Can't updating signature adjustment popup cause not match with "
                "current popup type");
    popups->UpdateSignatureAdjustmentPopup("Hello", false, true);

    // Hiding takes time: the current popup stays Name until the hide has finished and only then
    // becomes None, so code that waits for a closed popup should watch this value.
    popups->HideCurrentOpenPopup();
    EXPECT_EQ(popups->CurrentAdjustmentPopup(), AdjustmentPopupTypeEnum::Name) << "until the popup has hidden";
    ASSERT_TRUE(RunUntil([&] { return popups->CurrentAdjustmentPopup() == AdjustmentPopupTypeEnum::None; }));
    EXPECT_FALSE(panel->NamePopup()->IsShown());
    // Dispose returns the visualizer to None and gives up its own hold on the page. The fixture
    // still holds the page through pageId, so the scene object remains until TearDown unloads it.
    popups->Dispose();
    EXPECT_EQ(popups->CurrentState(), State::None);
    EXPECT_TRUE(canvas->GetSceneObject()) << "the page stays for the profile that holds it too";
}

} // namespace
} // namespace pellinor
