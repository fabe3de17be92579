/*
 * Drives the cadet screen's skills tab by button presses and checks what it shows against the
 * localized texts, the client's user data and the sandbox server's record. OpenSkillTab leads from
 * the lobby to an owned cadet's tab, and the accessors then reach its live objects; the two
 * preview tests enter the lobby themselves and stay off the owned page. Tests that need a
 * different player change the server's data before entering the lobby. One button has two roles:
 * its first press opens the upgrade view and its second confirms, while cancel steps back one view
 * at a time. Language and screen size outlast a single check, so code that changes them puts them
 * back.
 */
#include "engine/animation/animator.h"
#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_skill_info_state.h"
#include "game/cadet/visualizers/character_skill_info_visualizer.h"
#include "game/cadet/widgets/ui_character_skill_info_panels.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/skill_asset_data.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

/// The skills tab of a new player's first cadet, Ashford, reached by taps from the lobby.
class SkillTabJourney : public LobbyJourney {
protected:
    // The handler is dereferenced without a check, so this is for use once EnterLobby has brought
    // the lobby up.
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    // The cast is to a reference, so it throws std::bad_cast if another tab is current. Call it
    // only after the substate has become Skills.
    CharacterSkillInfoState& Skills() const {
        return dynamic_cast<CharacterSkillInfoState&>(*Cadets().GetSubstateController()->CurrentTab());
    }
    // The player panel exists for an owned cadet only. In a preview it is null, and the preview
    // tests must go through PreviewPanel instead.
    UIPlayerCharacterSkillInfoPanel& Page() const { return *Skills().Visualizer()->PlayerPanel(); }
    Animator& CameraAnimator() const { return *Find<Animator>("CadetCameraCanvas/cameraAnimator"); }
    // The patch is JSON handed to EnterLobby, such as {"Characters": [...]}, so it has to be
    // complete before the call. The default, an empty patch, asks for no change to the player.
    void OpenSkillTab(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("cadetButton");
        // Both halves matter: the menu state tells which screen is current, and IsShown tells that
        // it is up, so the next press has a tab button to hit.
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Press("skillTab");
        WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Skills; }, "the skills tab");
        // The substate alone does not prove that the page's objects are there, so the column is
        // awaited as well, and half a second lets the page settle before a test reads it.
        WaitFor("PlayerCharacterSkillPanel/skillColumn");
        Seconds(0.5);
    }
    // Returns a copy, so a result kept in a variable does not follow later upgrades; waits must
    // call this again each time. It reads Ashford alone, who must be unlocked, and at() throws for
    // a skill type without an entry.
    SkillModel ClientSkill(CharacterSkillTypeEnum type) const {
        return SharedContext::Get<UserDataManager>()
            ->UserData()
            .GetPlayerCharacter()
            .TryGetUnlockedCharacter("ashford")
            ->CharacterSkillsProgression.at(type);
    }
    // Reads a number from the server's player by JSON pointer. A missing or null value counts as
    // 0, so an item used up to the last one still compares equal to 0, where std::stoi would throw
    // on an empty string. A value of "120" gives 120.
    int ServerInt(const std::string& pointer) {
        const std::string value = Server().ReadPlayer(pointer);
        return value.empty() || value == "null" ? 0 : std::stoi(value);
    }
    /// At 16:9, at 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        // The variable only has to exist; its value is not looked at.
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        // Read before the resize, because these are the numbers that bring the screen back to the
        // shape the rest of the test runs in.
        const int width = screen.Width(), height = screen.Height();
        // 1440 / 1080 is 4:3. Each resize is followed by a short wait so that the layout has
        // caught up before a picture or a check.
        screen.SetSize(1440, 1080);
        Seconds(0.2);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.2);
    }
};

// Each kind of skill has its button; pressing it opens the panel with the skill's description and level, and
// closing the panel deselects the buttons.
TEST_F(SkillTabJourney, EachSkillShowsItsDescriptionAndLevel) {
    OpenSkillTab();
    EXPECT_FALSE(Skills().IsSkillUpgradePanelOpen());
    // Each button stands on the ground of Ashford's element; a dot marks the skills that can be upgraded now.
    for (const CharacterSkillTypeEnum type : PlayerCharacterLevelUpgradableSkillTypes) {
        // Names the skill type in a failure message, as the checks below are the same for each
        // pass of the loop.
        SCOPED_TRACE(type.Value());
        const Ref<UICharacterSkillButton> button = Page().SkillButton(type);
        const Shared<Sprite>& ground = button->ElementImage()->GetSprite();
        // Fatal on purpose: the next line dereferences the sprite.
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->Name(), ElementTypeEnum(ElementTypeEnum::Blood)->BgName);
        // For the passive skill the expected value is false whatever the helper would say, since
        // the && stops before calling it. For the others the dot has to agree with the helper.
        EXPECT_EQ(
            button->IsNotified(),
            type != CharacterSkillTypeEnum::Passive &&
                CharacterDotNotificationHelper::GetCharacterSkillUpgradeStatus("ashford", type).HasNotification());
    }
    // The loop above would also pass if the buttons and the helper all said no, so one dot is
    // pinned to true here.
    EXPECT_TRUE(Page().SkillButton(CharacterSkillTypeEnum::Flash)->IsNotified()) << "the starter can afford it";
    Pictures("skill-tab");
    struct Case {
        CharacterSkillTypeEnum type;
        const char* button;
    };
    // The four cases run in one session without closing the panel in between, so they also cover
    // moving from one skill straight to another. The passive comes last and leaves the level and
    // statistics parts hidden.
    for (const Case& c :
         {Case{CharacterSkillTypeEnum::Flash, "flashSkill"}, Case{CharacterSkillTypeEnum::Cross, "crossSkill"},
          Case{CharacterSkillTypeEnum::Machina, "machinaSkill"},
          Case{CharacterSkillTypeEnum::Passive, "passiveSkill"}}) {
        SCOPED_TRACE(c.type.Value());
        // The case's button name completes the path, as in
        // PlayerCharacterSkillPanel/flashSkill/button.
        Press(std::string("PlayerCharacterSkillPanel/") + c.button + "/button");
        // The press takes effect over the following frames; the panel, its animator and the
        // camera's animator are all read right after this.
        Frames(2);
        EXPECT_TRUE(Skills().IsSkillUpgradePanelOpen());
        EXPECT_TRUE(Page().GetComponent<Animator>()->IsInState("Open"));
        EXPECT_TRUE(CameraAnimator().IsInState("SkillUpgrade")) << "the 3D view moves aside for the panel";
        EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/noSkillHint"));
        EXPECT_EQ(Page().SelectedSkillType(), c.type);
        EXPECT_FALSE(TextOf("skillName").empty());
        EXPECT_FALSE(TextOf("skillDescription").empty());
        EXPECT_EQ(TextOf("skillDescription").find('{'), std::string::npos) << "placeholders are filled";
        // The header's icon stands on the ground of Ashford's element too.
        const Shared<Sprite>& headerGround = Find<Image>("PlayerCharacterSkillPanel/skillIconBg")->GetSprite();
        ASSERT_TRUE(headerGround);
        EXPECT_EQ(headerGround->Name(), ElementTypeEnum(ElementTypeEnum::Blood)->BgName);
        // The asset depends on the quality as well as the type, so the expected icon is looked up
        // at the cadet's current quality rather than at a fixed one.
        const Shared<ISkillAssetData> asset = SharedContext::Get<GameDataManager>()->TryGetSkillAssetData(
            "ashford", c.type, CharacterHelper::GetSkillQuality("ashford", c.type));
        ASSERT_TRUE(asset);
        const Shared<Sprite>& headerIcon = Find<Image>("PlayerCharacterSkillPanel/skillIcon")->GetSprite();
        ASSERT_TRUE(headerIcon);
        EXPECT_EQ(headerIcon->Name(), asset->GetSkillIconName());
        // Taken on each pass, so the expected level comes from the client's data and not from a
        // number written here.
        const SkillModel skill = ClientSkill(c.type);
        if (c.type == CharacterSkillTypeEnum::Passive) {
            EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/skillLevelUpButton")) << "not upgraded here";
            EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/statGroup")) << "the passive skill has no rows";
            EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/exDone")) << "a new cadet's passive is not EX yet";
            EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/exName"));
        } else {
            // A locked skill shows the locked text in place of a number. An unlocked one at level
            // 1 shows the level prefix followed by 1.
            EXPECT_EQ(TextOf("skillLevel"),
                      skill.IsLocked
                          ? LocalizationHelper::GetLocalizedString("cadet/skill-locked-text")
                          : LocalizationHelper::GetLocalizedString("cadet/level-prefix") + std::to_string(skill.Level));
            EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/skillLevelUpButton"));
            EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/statGroup"));
        }
        Pictures(std::string("skill-tab-") + c.type.Value());
    }
    // Every damage or healing action of the flash description becomes a row with its statistic's name.
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Frames(2);
    // An empty list stops the test here, before the next check looks for a row to read.
    ASSERT_FALSE(Page().StatInfoNodes().empty());
    // Compared without regard to case, so the row may set the same word in capitals.
    EXPECT_THAT(TextOf("statList/StatTextNode-rented/statName"),
                testing::StrCaseEq(LocalizationHelper::GetLocalizedString("cadet/status/atk")));
    // The language is switched for the Thai picture alone, so an ordinary run skips the two
    // language changes and their waits.
    if (std::getenv("PELLINOR_PICTURES")) {
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
        // The skill is pressed again after the switch, so the picture shows a panel opened under
        // the new language.
        Press("PlayerCharacterSkillPanel/flashSkill/button");
        Seconds(0.3);
        Pictures("skill-tab-flash-th");
        // English has to be back, and fully loaded, before the test goes on with the rest of its
        // steps.
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    }
    // Pressed in the description view, so it closes the whole panel. In the upgrade view the same
    // button only returns to the description.
    Press("PlayerCharacterSkillPanel/skillCancelButton");
    Frames(2);
    EXPECT_FALSE(Skills().IsSkillUpgradePanelOpen());
    // With the panel closed no type is selected at all, which is different from falling back to a
    // first skill.
    EXPECT_FALSE(Page().SelectedSkillType());
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/noSkillHint"));
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/skillPanel"));
    EXPECT_TRUE(Page().GetComponent<Animator>()->IsInState("Closed")) << "the page's animator closes the panel";
    // Either state is right: the exit state may still be playing or may already have given way to
    // Idle by the time this is read.
    EXPECT_TRUE(CameraAnimator().IsInState("SkillUpgradeExit") || CameraAnimator().IsInState("Idle"))
        << "the 3D view comes back";

    // Back first closes an open panel, then leaves the screen.
    Press("PlayerCharacterSkillPanel/crossSkill/button");
    // The menu state must still be Cadet after this press; only the second press may leave the
    // screen.
    Press("backButton");
    Frames(2);
    EXPECT_FALSE(Skills().IsSkillUpgradePanelOpen());
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
    Press("backButton");
    // Leaving is awaited rather than checked after a fixed number of frames, as it may take longer
    // than the panel's closing.
    WaitUntil([this] { return !Menus().IsCurrentState(MenuStateTypeEnum::Cadet); }, "the screen to close");
}

// The flash skill's upgrade view lists its materials and price; the confirm goes to the sandbox, and the level and
// the materials agree on both sides afterwards.
TEST_F(SkillTabJourney, AFlashUpgradeAgreesWithTheSandbox) {
    OpenSkillTab();
    // The expected levels further down are counted from this one, so it must be read before the
    // confirm.
    const int levelBefore = ClientSkill(CharacterSkillTypeEnum::Flash).Level;
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    // Looked up before the upgrade and kept to the end: the last checks subtract from the
    // OwnedAmount held here, which must be the amount from before the payment.
    const std::optional<UpgradeRequirements> requirements =
        SharedContext::Get<CharacterManager>()->TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::Flash,
                                                                          levelBefore);
    ASSERT_TRUE(requirements);
    ASSERT_TRUE(requirements->IsReachRequirement) << "the starter can pay the first flash level";
    // Needed because the first material is later taken with begin(), which must not be
    // dereferenced on an empty container.
    ASSERT_FALSE(requirements->UpgradeMaterials.empty());
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    EXPECT_EQ(TextOf("skillLevelUpButton/buttonText"), LocalizationHelper::GetLocalizedString("cadet/level-up-button"));
    // This first press only opens the upgrade view; nothing is sent or paid until the same button
    // is pressed again.
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    EXPECT_FALSE(Skills().IsShowSkillInfo());
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/upgradeGroup"));
    // The same button now confirms, and can, since everything is owned.
    EXPECT_EQ(TextOf("skillLevelUpButton/buttonText"),
              LocalizationHelper::GetLocalizedString("generic/button/confirm"));
    // The button can be pressed only while the requirements are met, which was asserted above.
    EXPECT_TRUE(Page().LevelUpButton()->IsInteractable());
    Pictures("skill-tab-upgrade");
    // The title stays, and each statistics row stands whole in its scroll area, at each shape of screen.
    AtEachShape([this] {
        // Checked inside the shape loop because a change of shape lays the column out anew and
        // could push the title away.
        EXPECT_TRUE(IsVisible("skillColumn/skillTitle"));
        // Counted afresh at each shape, so the row indexes below stay within what is on the page.
        const size_t rows = FindAll("statList/StatTextNode-rented").size();
        EXPECT_EQ(rows, 2u) << "the attack and the duration";
        for (size_t row = 0; row < rows; row++)
            ExpectInside(fmt::format("statList/StatTextNode-rented[{}]", row), "PlayerCharacterSkillPanel/skillScroll");
    });
    ExpectNoOverlappingTexts();
    // Each material is a tile with what is owned of what is needed; a tap opens where it is had, a tap beside closes.
    const auto& tiles = Page().UpgradeItemGroup()->UpgradeMaterialButtons();
    // The page may hold more tiles than this upgrade has materials, so the count is a lower bound.
    // It also keeps the indexes below in range.
    ASSERT_GE(tiles.size(), requirements->UpgradeMaterials.size());
    // The first tile is compared with the first entry in the container's order, so the page has to
    // fill its tiles in that same order.
    const auto& [firstItemId, firstMaterial] = *requirements->UpgradeMaterials.begin();
    // Only the end of the text is compared, which leaves the colour of the opening tag free. With
    // 5 owned and 2 needed, the text ends in >5</color>/2.
    EXPECT_TRUE(tiles[0]->UsingCountText().ends_with(
        fmt::format(">{}</color>/{}", firstMaterial.OwnedAmount, firstMaterial.RequiredAmount)));
    EXPECT_FALSE(tiles[0]->IsDisabledShown()) << "enough of it is owned";
    // The last used tile is at size - 1. With one material, tile 0 is shown and tile 1, if there
    // is one, is hidden.
    EXPECT_TRUE(tiles[requirements->UpgradeMaterials.size() - 1]->IsActiveSelf());
    if (tiles.size() > requirements->UpgradeMaterials.size())
        EXPECT_FALSE(tiles[requirements->UpgradeMaterials.size()]->IsActiveSelf()) << "one tile per material";
    // Tiles are numbered from 0, so this is the tile of the first material, the one whose name is
    // compared below.
    Press("skillMaterial0/infoButton");
    EXPECT_TRUE(tiles[0]->MaterialFinder()->IsActiveSelf());
    EXPECT_FALSE(tiles[0]->MaterialFinder()->DropAreas().empty());
    EXPECT_EQ(TextOf("skillFinder0/itemName"),
              LocalizationHelper::GetLocalizedString(firstMaterial.UpgradeMaterialData->LocalizationNameKey));
    Seconds(0.4);
    Pictures("skill-tab-upgrade-finder");
    Seconds(0.6);
    TapAt({20, 540});
    EXPECT_FALSE(tiles[0]->MaterialFinder()->IsActiveSelf());
    // The flash skill's damage row runs from this level's value to the next one's.
    ASSERT_FALSE(Page().StatInfoNodes().empty());
    // The next value has its own part in the row, and it is shown as long as there is a level to
    // go to.
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/statList/StatTextNode-rented/statNext"));
    // Both values are kept as shown text. After the upgrade the row's current value must equal
    // nextBefore, and the result card must run from nowBefore to nextBefore.
    const std::string nowBefore = TextOf("statList/StatTextNode-rented/statNowValue");
    const std::string nextBefore = TextOf("statList/StatTextNode-rented/statNextValue");
    EXPECT_NE(nowBefore, nextBefore);
    // The upgrade view switches between the statistics and the description, and the choice holds.
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/descriptionGroup"));
    // The two groups take turns in the upgrade view: showing the description hides the statistics.
    // The description view shows both together.
    Press("PlayerCharacterSkillPanel/showDescriptionButton");
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/descriptionGroup"));
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/skillStatGroup"));
    // Written for the next level, the upgrade view's description says so; the description view's does not.
    EXPECT_EQ(TextOf("PlayerCharacterSkillPanel/descriptionHeader"),
              LocalizationHelper::GetLocalizedString("cadet/skill/description-header"));
    Pictures("skill-tab-upgrade-description");
    // From the upgrade view, cancel goes back one step to the description and leaves the panel
    // open.
    Press("PlayerCharacterSkillPanel/skillCancelButton");
    Frames(2);
    EXPECT_TRUE(Skills().IsShowSkillInfo());
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/skillStatGroup")) << "the description view shows both";
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/descriptionHeader"));
    // Opens the upgrade view a second time, to see that the choice made before the cancel was
    // kept.
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/descriptionGroup")) << "the upgrade view kept the description";
    Press("PlayerCharacterSkillPanel/showStatButton");
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/skillStatGroup"));
    // These names refer into requirements, so it must outlive them. The key is used only to label
    // a failure at the end.
    const auto& [coinText, coins] = *requirements->Currencies.begin();
    // std::to_string writes no thousands separator, while a price such as 48,600 is shown with
    // one, so this comparison fits a price below 1,000.
    EXPECT_EQ(TextOf("price"), std::to_string(coins.RequiredAmount));
    // The price stands behind the icon of the currency it is paid in.
    ASSERT_EQ(coins.CurrencyId, CurrencyId::SoftCurrency);
    const Ref<Image>& priceIcon = Page().UpgradePanel()->PriceIcon();
    // Checks the image first and its sprite second, in that order, since the sprite is read
    // through the image.
    ASSERT_TRUE(priceIcon && priceIcon->GetSprite());
    EXPECT_EQ(priceIcon->GetSprite()->Name(), CurrencyId(CurrencyId::SoftCurrency)->SpriteIconName);
    EXPECT_TRUE(IsVisible("upgradeGroup/priceIcon"));
    // The upgrade view is open, so this press is the confirm. What follows has an order: the
    // popup's burst appears, it goes away, and then the client's level is awaited.
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    WaitFor("CharacterLevelUpPopup/burst");
    Seconds(0.3);
    // The popup is read while it is still up; after the wait below there is nothing left to read.
    EXPECT_EQ(TextOf("CharacterLevelUpPopup/burstBefore"), std::to_string(levelBefore));
    EXPECT_EQ(TextOf("CharacterLevelUpPopup/burstAfter"), std::to_string(levelBefore + 1));
    Pictures("skill-tab-level-up-popup");
    WaitUntilGone("CharacterLevelUpPopup/burst");
    // Waits for any higher level rather than an exact one, so a jump of two levels ends the wait
    // and fails clearly at the equality check below instead of timing out.
    WaitUntil([this, levelBefore] { return ClientSkill(CharacterSkillTypeEnum::Flash).Level > levelBefore; },
              "the upgraded flash skill");
    Frames(3);
    EXPECT_EQ(ClientSkill(CharacterSkillTypeEnum::Flash).Level, levelBefore + 1);
    // Read from the server's own record, so the client cannot pass by raising its number alone.
    // The path's 0 is the first character of the list, which is Ashford for this player.
    EXPECT_EQ(Server().ReadPlayer("/Characters/0/Skills/flash/Level"), std::to_string(levelBefore + 1));
    EXPECT_EQ(TextOf("skillLevel"),
              LocalizationHelper::GetLocalizedString("cadet/level-prefix") + std::to_string(levelBefore + 1));
    EXPECT_EQ(TextOf("statList/StatTextNode-rented/statNowValue"), nextBefore) << "the rows follow the new level";

    // The result card names the two levels and the statistics that the level changed.
    WaitFor("AdvanceRarityNotificationPanel/noteLevel");
    // The card is a separate panel held by the visualizer, so its rows are compared with the
    // page's rows by count and by text.
    const Ref<UIAdvanceQualityNotificationPanel> note = Skills().Visualizer()->LevelUpStatNotificationPopup();
    ASSERT_TRUE(note);
    // The arrow has two spaces on either side: an upgrade from level 1 reads 1  ›  2.
    EXPECT_EQ(TextOf("AdvanceRarityNotificationPanel/noteLevel"),
              fmt::format("{}  ›  {}", levelBefore, levelBefore + 1));
    // A skill level changes no quality, so that row has nothing to say here.
    EXPECT_FALSE(IsVisible("AdvanceRarityNotificationPanel/noteQualityRow"));
    ASSERT_EQ(note->SkillStatRows().size(), Page().StatInfoNodes().size());
    EXPECT_EQ(TextOf("noteStats/StatTextNode-rented/statNowValue"), nowBefore);
    EXPECT_EQ(TextOf("noteStats/StatTextNode-rented/statNextValue"), nextBefore);
    Seconds(0.5);
    Pictures("skill-tab-result-card");
    Press("AdvanceRarityNotificationPanel/noteClose");
    WaitUntilGone("AdvanceRarityNotificationPanel/noteLevel");
    // The wallet must fall by exactly the listed price. A charge made twice or not at all would
    // fail here.
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - coins.RequiredAmount) << coinText;
    for (const auto& [itemId, material] : requirements->UpgradeMaterials) {
        // With 5 owned and 2 needed, 3 are left. The server and the client's inventory are both
        // held to that number.
        const int left = material.OwnedAmount - material.RequiredAmount;
        EXPECT_EQ(ServerInt("/InventoryItems/" + itemId + "/Amount"), left) << itemId;
        EXPECT_EQ(SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().GetOwnedAmount(itemId), left)
            << itemId;
    }
    Pictures("skill-tab-upgraded");
}

// An upgrade that the server refuses shows its code and leaves the skill, the coins and the tomes as they were; past
// the popup the screen is the player's again, still in the upgrade view, and a second confirm goes through.
TEST_F(SkillTabJourney, ARefusedUpgradeShowsItsCodeAndTheNextConfirmGoesThrough) {
    OpenSkillTab();
    // The error popup's canvas is added for this test, before the refusal that has to show in it.
    Instantiate("ErrorPopupCanvas");
    // Coins and tomes are read before the refusal, so that the checks after it can show that
    // nothing was taken.
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    const int tomesBefore = ServerInt("/InventoryItems/tome_enforcer_1/Amount");
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    ASSERT_TRUE(Page().LevelUpButton()->IsInteractable());
    // The refusal is logged while it is handled, so these errors are allowed before the confirm is
    // pressed.
    AllowError("5030003");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    // Nothing removes this fault later, yet the second confirm is expected to succeed, so the test
    // counts on it refusing a single request.
    Server().InjectFault({.path = "/api/character/upgrade_skill", .kind = sandbox::FaultKind::Refuse});
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030003");
    Press("errorPopup/okButton");
    // The popup has to be gone before the loading circle and the view are judged, as the checks
    // below are about the state after it.
    WaitUntilGone("errorPopup/okButton");
    Seconds(0.5);
    EXPECT_FALSE(IsVisible("loadingCirclePanel")) << "the screen is the player's again";
    EXPECT_FALSE(Skills().IsShowSkillInfo()) << "still the upgrade view";
    // The flash skill starts at level 1 here, and both the client and the server must still say
    // so.
    EXPECT_EQ(ClientSkill(CharacterSkillTypeEnum::Flash).Level, 1);
    EXPECT_EQ(Server().ReadPlayer("/Characters/0/Skills/flash/Level"), "1");
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore);
    EXPECT_EQ(ServerInt("/InventoryItems/tome_enforcer_1/Amount"), tomesBefore);

    // The upgrade view is still open, so a single press is already the confirm.
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    WaitUntil([this] { return ClientSkill(CharacterSkillTypeEnum::Flash).Level == 2; }, "the upgraded flash skill");
    EXPECT_EQ(Server().ReadPlayer("/Characters/0/Skills/flash/Level"), "2");
    // It is enough that some tomes were spent; the exact amounts are covered by the successful
    // upgrade's own test.
    EXPECT_LT(ServerInt("/InventoryItems/tome_enforcer_1/Amount"), tomesBefore);
}

// A view whose skill icon, or one of whose material icons, is not in its preloaded atlas is not shown: the panel
// keeps the skill it showed rather than an empty frame.
TEST_F(SkillTabJourney, AViewWithAnIconMissingLeavesThePanelAsItWas) {
    OpenSkillTab();
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    WaitFor("PlayerCharacterSkillPanel/skillName");
    // Kept as the witness: each rejected view below must leave this very name on the panel.
    const std::string shownName = TextOf("PlayerCharacterSkillPanel/skillName");
    const Ref<GameDataManager> data = SharedContext::Get<GameDataManager>();
    // A complete model whose icon can be found. The two broken ones are copies that differ from it
    // in one field, so each failure has a single cause.
    CharacterSkillUpgradeInfoModel withIcon;
    withIcon.SkillAtlasName = data->TryGetPlayableCharacterAssetData("ashford")->SkillIconAtlas;
    const Shared<ISkillAssetData> flash =
        data->TryGetSkillAssetData("ashford", CharacterSkillTypeEnum::Flash, CharacterSkillQualityEnum::Basic);
    withIcon.SkillSpriteName = flash->GetSkillIconName();
    withIcon.LocalizeSkillDescriptionKey = flash->GetLocalizationDescKey();
    withIcon.SkillType = CharacterSkillTypeEnum::Flash;
    // This text would turn up as the skill's name if a rejected model were shown after all, so
    // even a partly filled panel is noticed.
    withIcon.LocalizeSkillNameKey = "a name that must not be shown";
    withIcon.SkillLevel = 1;
    withIcon.MaxSkillLevel = 10;
    withIcon.NextSkillLevel = 2;
    CharacterSkillUpgradeInfoModel withoutIcon = withIcon;
    withoutIcon.SkillSpriteName = "no-such-skill-icon";
    // Copied from the model with a good icon, not from the broken one, so the check of the skill's
    // icon passes and the material's icon is what fails.
    CharacterSkillUpgradeInfoModel withoutMaterialIcon = withIcon;
    withoutMaterialIcon.UpgradeMaterialInfos.push_back(
        {.ItemId = "book_flash_1", .IconAtlasName = "ItemsIcon_Atlas", .IconSpriteName = "no-such-material-icon"});
    CharacterSkillInfoVisualizer& view = *Skills().Visualizer();
    // The sprite errors are announced once, ahead of the loop, because three of the four cases
    // share the first one.
    ExpectError("Fail to find the sprite <no-such-skill-icon>");
    ExpectError("Fail to find the sprite <no-such-material-icon>");
    struct Case {
        // The message serves three times: as the trace, as the error to expect and as the text to
        // count.
        std::string error;
        std::function<void()> populate;
    };
    // The functions hold references to the view and the models, which live to the end of the test.
    // The first three cases fail on the skill's icon, the fourth on the material's.
    for (const Case& c : {
             Case{"PopulateSkillStatPanel: Populate UI fail due to can't get create ui info data",
                  [&] { view.PopulateSkillStatPanel(withoutIcon); }},
             Case{"PopulatePassiveSkillStatPanel: Populate UI fail due to can't get create ui info data",
                  [&] { view.PopulatePassiveSkillStatPanel(withoutIcon, CharacterSkillQualityEnum::Basic, "", ""); }},
             Case{"PopulateSkillUpgradePanel: Populate UI fail due to can't get create ui info data",
                  [&] { view.PopulateSkillUpgradePanel(withoutIcon); }},
             Case{"PopulateSkillUpgradePanel: Fail to find the icon of material book_flash_1",
                  [&] { view.PopulateSkillUpgradePanel(withoutMaterialIcon); }},
         }) {
        SCOPED_TRACE(c.error);
        ExpectError(c.error);
        c.populate();
        // Gives a wrongly accepted view time to appear before the name is compared.
        Frames(2);
        EXPECT_EQ(TextOf("PlayerCharacterSkillPanel/skillName"), shownName);
        // Each case has its own message, also the two that call the same method, so the count is 1
        // for each although earlier cases have logged too.
        EXPECT_EQ(CountLogged(c.error), 1);
    }
}

// Anne's machina skill heals over time for some seconds: its upgrade view shows the healing as a percentage and the
// duration as a time, in seconds.
TEST_F(SkillTabJourney, AnUpgradeViewShowsADurationAsATime) {
    // Done before the lobby is entered, so that the player starts with Anne as the only cadet and
    // the tab opens on her.
    Server().EditStarter(R"({"characters": ["anne"], "squad": ["anne"]})");
    OpenSkillTab();
    // Makes sure of the cadet before the skill is judged. ClientSkill is of no use in this test,
    // as it looks up Ashford.
    ASSERT_EQ(Cadets().SelectedCharacterId(), "anne");
    Press("PlayerCharacterSkillPanel/machinaSkill/button");
    Frames(2);
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    ASSERT_TRUE(IsVisible("PlayerCharacterSkillPanel/upgradeGroup"));
    // Exactly two rows are needed, since rows 0 and 1 are read by index below.
    ASSERT_EQ(Page().StatInfoNodes().size(), 2u);
    EXPECT_THAT(TextOf("statList/StatTextNode-rented[0]/statName"),
                testing::StrCaseEq(LocalizationHelper::GetLocalizedString("cadet/status/hot")));
    EXPECT_THAT(TextOf("statList/StatTextNode-rented[0]/statNowValue"), testing::EndsWith("%"));
    EXPECT_THAT(TextOf("statList/StatTextNode-rented[1]/statName"),
                testing::StrCaseEq(LocalizationHelper::GetLocalizedString("cadet/status/time")));
    EXPECT_THAT(TextOf("statList/StatTextNode-rented[1]/statNowValue"), testing::Not(testing::HasSubstr("%")));
    // The icon is what marks a row as a time, apart from its translated name.
    EXPECT_EQ(Page().StatInfoNodes()[1]->Icon()->Name(), CharacterSkillInfoVisualizer::TIME_STAT_ICON_ASSET_NAME);
    // Both values of the time read in seconds, as the skill's description writes them, in either language.
    const auto expectSeconds = [this] {
        // An empty argument in place of the number leaves the unit alone. It is looked up on each
        // call, so the second call compares with the Thai unit.
        const std::string unit = LocalizationHelper::GetLocalizedString("cadet/status/seconds", {""});
        // An empty unit would let a bare number pass the pattern below. A failure here leaves only
        // this lambda, not the whole test.
        ASSERT_FALSE(unit.empty());
        // The whole text must be digits, a point, one digit and the unit: 12.0 with its unit
        // passes, 12 with its unit does not. The unit becomes part of the pattern as it is, so its
        // characters are read as a regular expression.
        for (const char* value : {"statNowValue", "statNextValue"})
            EXPECT_THAT(TextOf(fmt::format("statList/StatTextNode-rented[1]/{}", value)),
                        testing::MatchesRegex("[0-9]+\\.[0-9]" + unit))
                << value;
    };
    expectSeconds();
    LocalizationHelper::SetLanguage("TH");
    // Leaving the upgrade view and opening it again has the rows written under the new language
    // before they are read.
    Press("PlayerCharacterSkillPanel/skillCancelButton");
    Frames(2);
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    expectSeconds();
    ExpectNoOverlappingTexts();
    LocalizationHelper::SetLanguage("EN");
    Pictures("skill-tab-anne-machina-upgrade");
    // Scrolling comes after the last check, so it cannot change what was tested.
    if (std::getenv("PELLINOR_PICTURES")) {
        Find<ScrollView>("PlayerCharacterSkillPanel/skillScroll")->SetVerticalNormalizedPosition(0);
        Seconds(0.2);
        Pictures("skill-tab-anne-machina-upgrade-scrolled");
    }
}

// A flash skill's last levels take two materials besides the coins: the price keeps its caption and its number whole
// beside both tiles, at each shape of screen and in Thai.
TEST_F(SkillTabJourney, APriceBesideTwoMaterialsStandsWhole) {
    // Signing in first gives the server a player whose characters can be read and edited; the
    // edited list then goes in with the lobby.
    SignIn();
    // Only the first match changes, from "flash": {"Level": 1 to "flash": {"Level": 9, and the
    // rest of the record is kept. Without a match the text stays as it was, and the check for a
    // second tile would then fail.
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("flash": ?\{ ?"Level": ?1)"),
                           R"("flash": {"Level": 9)", std::regex_constants::format_first_only);
    // The edited list is wrapped as {"Characters": ...}, the form that EnterLobby is given.
    OpenSkillTab(R"({"Characters": )" + characters + "}");
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    ASSERT_TRUE(IsVisible("PlayerCharacterSkillPanel/upgradeGroup"));
    // Tiles are numbered from 0, so finding skillMaterial1 means that there is a second one.
    ASSERT_EQ(FindAll("materialList/skillMaterial1").size(), 1u) << "the ninth level takes a tome and a tag";
    EXPECT_EQ(TextOf("upgradeGroup/price"), "48,600");
    for (const char* language : {"EN", "TH"}) {
        SCOPED_TRACE(language);
        LocalizationHelper::SetLanguage(language);
        // Texts are measured only after the language has loaded, or the check could pass on those
        // of the previous language.
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the texts");
        AtEachShape([this] { EXPECT_THAT(CutTexts("PlayerCharacterSkillPanel/upgradeGroup"), testing::IsEmpty()); });
    }
    LocalizationHelper::SetLanguage("EN");
    WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    Pictures("skill-tab-two-materials");
}

// The upgrade that brings a skill to its last level leaves the upgrade view for the description: there is nothing
// left to pick or pay, the button offers no further level, and the skill's button says that it is at its maximum.
TEST_F(SkillTabJourney, AnUpgradeToTheLastLevelReturnsToTheDescription) {
    SignIn();
    // Asked for rather than written out, so the test follows the data if the number of levels
    // changes.
    const int maxLevel = CharacterHelper::GetMaxSkillLevel(CharacterSkillTypeEnum::Flash);
    // Puts the skill one step below its end: with a maximum of 10 the level becomes 9. The doubled
    // brace in the format string yields a single one in the JSON.
    const std::string characters = std::regex_replace(
        Server().ReadPlayer("/Characters"), std::regex(R"("flash": ?\{ ?"Level": ?1)"),
        fmt::format(R"("flash": {{"Level": {})", maxLevel - 1), std::regex_constants::format_first_only);
    // Whatever the last level takes is owned.
    const std::optional<UpgradeRequirements> requirements =
        SharedContext::Get<CharacterManager>()->TryGetUpgradeRequirements("ashford", CharacterUpgradeTypeEnum::Flash,
                                                                          maxLevel - 1);
    // Only the required amounts are used from this. Its owned amounts date from before the patch,
    // so they say nothing about the player who enters the lobby.
    ASSERT_TRUE(requirements);
    // Grows into a list such as "a": {"Amount": 2}, "b": {"Amount": 1}, with a comma before each
    // entry but the first. The player gets exactly what is required.
    std::string items;
    for (const auto& [itemId, material] : requirements->UpgradeMaterials)
        items += fmt::format(R"({}"{}": {{"Amount": {}}})", items.empty() ? "" : ", ", itemId, material.RequiredAmount);
    OpenSkillTab(R"({"Characters": )" + characters + R"(, "InventoryItems": {)" + items + "}}");
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Frames(2);
    ASSERT_FALSE(Skills().IsShowSkillInfo());
    // The coins are not part of the patch, so this also confirms that the player's own wallet
    // covers the price.
    ASSERT_TRUE(Page().LevelUpButton()->IsInteractable()) << "the starter can pay the last flash level";
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    WaitUntil([&] { return ClientSkill(CharacterSkillTypeEnum::Flash).Level == maxLevel; }, "the last flash level");
    WaitFor("AdvanceRarityNotificationPanel/noteLevel");
    EXPECT_EQ(TextOf("AdvanceRarityNotificationPanel/noteLevel"), fmt::format("{}  ›  {}", maxLevel - 1, maxLevel));
    Press("AdvanceRarityNotificationPanel/noteClose");
    WaitUntilGone("AdvanceRarityNotificationPanel/noteLevel");
    // Checked after the card is closed, when the page itself is in front again.
    EXPECT_TRUE(Skills().IsShowSkillInfo()) << "back to the description";
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/upgradeGroup"));
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/skillLevelUpButton")) << "no level is left to offer";
    EXPECT_EQ(TextOf("PlayerCharacterSkillPanel/nextLevel"),
              LocalizationHelper::GetLocalizedString("cadet/skill/max-level-title"));
    EXPECT_EQ(TextOf("flashSkill/levelText"), LocalizationHelper::GetLocalizedString("cadet/skill-max-level-text"));
    EXPECT_TRUE(IsVisible("flashSkill/maxMark"));
    ASSERT_FALSE(Page().StatInfoNodes().empty());
    // A row at the last level has no next value, and its time reads as the description writes it, to a tenth.
    EXPECT_FALSE(IsVisible("PlayerCharacterSkillPanel/statList/StatTextNode-rented/statNext"));
    const std::string unit = LocalizationHelper::GetLocalizedString("cadet/status/seconds", {""});
    // Without this flag the loop would pass just as well if no row held a time.
    bool isTimeShown = false;
    for (size_t row = 0; row < Page().StatInfoNodes().size(); ++row) {
        const std::string path = fmt::format("PlayerCharacterSkillPanel/statList/StatTextNode-rented[{}]", row);
        // Rows are told apart by their icon, so the time is found wherever it stands in the list.
        if (Page().StatInfoNodes()[row]->Icon()->Name() != CharacterSkillInfoVisualizer::TIME_STAT_ICON_ASSET_NAME)
            continue;
        isTimeShown = true;
        // At the last level the value is read from statMaxValue, not from the statNowValue used at
        // lower levels.
        EXPECT_THAT(TextOf(path + "/statMaxValue"), testing::MatchesRegex("[0-9]+\\.[0-9]" + unit)) << path;
    }
    EXPECT_TRUE(isTimeShown) << "the flash skill's rows hold a time";
    Pictures("skill-tab-last-level");
}

// A previewed cadet's skill tab opens on the flash skill with its statistics and no upgrade; the minimum and maximum
// switch keeps the chosen skill and shows its level at that end.
TEST_F(SkillTabJourney, APreviewShowsTheSkillsWithoutUpgradeAndKeepsTheChoiceAcrossItsEnds) {
    // A preview is opened by a direct call from the lobby, so OpenSkillTab, which waits for the
    // owned cadet's page, does not fit here.
    EnterLobby();
    // Passed as a std::string, since the method is also called with a whole PreviewCharacterModel.
    Cadets().ShowPreviewCadet(std::string("zenith"));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Press("skillTab");
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Skills; }, "the skills tab");
    WaitFor("PreviewCharacterSkillPanel/previewSkillColumn");
    Seconds(0.5);
    // Kept for the whole test, through both switches between the ends, and used where other tests
    // call Page.
    const Ref<UIPreviewCharacterSkillInfoPanel> page = Skills().Visualizer()->PreviewPanel();
    ASSERT_TRUE(page);
    EXPECT_FALSE(Skills().Visualizer()->PlayerPanel()) << "the owned character's page is not loaded";
    EXPECT_EQ(page->SelectedSkillType(), CharacterSkillTypeEnum::Flash);
    EXPECT_FALSE(TextOf("PreviewCharacterSkillPanel/skillName").empty());
    EXPECT_FALSE(page->DescriptionPanel()->StatInfoNodes().empty());
    // The button shown is the one that leads to the other end, so a visible minimum button means
    // that the maximum is on display.
    EXPECT_TRUE(IsVisible("PreviewCharacterSkillPanel/minLevelButton")) << "the preview opens at its maximum";
    EXPECT_FALSE(IsVisible("PreviewCharacterSkillPanel/maxLevelButton"));
    // Kept to show later that the switch really changed the level.
    const std::string levelAtMax = TextOf("PreviewCharacterSkillPanel/skillLevel");
    Pictures("skill-tab-preview-max");

    Press("PreviewCharacterSkillPanel/crossSkill/button");
    Frames(2);
    EXPECT_EQ(page->SelectedSkillType(), CharacterSkillTypeEnum::Cross);
    Press("PreviewCharacterSkillPanel/minLevelButton");
    // The opposite button's appearance marks the switch as done; the level and the chosen skill
    // are read only after it.
    WaitFor("PreviewCharacterSkillPanel/maxLevelButton");
    Seconds(0.4);
    EXPECT_EQ(page->SelectedSkillType(), CharacterSkillTypeEnum::Cross) << "the choice holds across the switch";
    EXPECT_EQ(TextOf("PreviewCharacterSkillPanel/skillLevel"),
              LocalizationHelper::GetLocalizedString("cadet/level-prefix") + "1");
    // Rules out a preview that showed level 1 at both ends, which the check above alone would
    // accept.
    EXPECT_NE(TextOf("PreviewCharacterSkillPanel/skillLevel"), levelAtMax);
    Pictures("skill-tab-preview-min");

    Press("PreviewCharacterSkillPanel/passiveSkill/button");
    Frames(2);
    EXPECT_FALSE(IsVisible("PreviewCharacterSkillPanel/statGroup"));
    EXPECT_FALSE(TextOf("PreviewCharacterSkillPanel/skillDescription").empty());
    EXPECT_FALSE(page->DescriptionPanel()->IsFullyUpgradedShown()) << "at the least quality the EX is ahead";
    // At its maximum the preview's passive skill is EX: the block says so in place of the EX texts.
    Press("PreviewCharacterSkillPanel/maxLevelButton");
    WaitFor("PreviewCharacterSkillPanel/minLevelButton");
    Seconds(0.4);
    EXPECT_EQ(page->SelectedSkillType(), CharacterSkillTypeEnum::Passive);
    EXPECT_TRUE(page->DescriptionPanel()->IsFullyUpgradedShown());
    EXPECT_TRUE(IsVisible("PreviewCharacterSkillPanel/exDone"));
    EXPECT_FALSE(IsVisible("PreviewCharacterSkillPanel/exName"));
    EXPECT_FALSE(IsVisible("PreviewCharacterSkillPanel/nextLevel")) << "nothing is left to unlock";
    Pictures("skill-tab-preview-passive-ex");
    Cadets().Hide();
}

// A preview whose snapshot lacks one of the skills names the missing skill and shows no skill page.
TEST_F(SkillTabJourney, APreviewWithoutOneOfItsSkillsNamesItAndShowsNoSkills) {
    EnterLobby();
    ExpectError("CharacterSkillInfoState| PopulatePreviewCharacterUI: Can't get skill progression of type <flash> "
                "from character.");
    SkillTable skills;
    // The table is not empty, but it lacks the flash skill, which is the one the expected error
    // names.
    skills[CharacterSkillTypeEnum::BasicAttack] = SkillModel{.Level = 1};
    Cadets().ShowPreviewCadet(PreviewCharacterModel("zenith", 0, 1, 0, {}, {}, skills, {}, 0));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Press("skillTab");
    // The tab still becomes current although its page is not shown, so the substate can be awaited
    // as usual.
    WaitUntil([this] { return Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::Skills; }, "the skills tab");
    // Something that should not appear cannot be awaited, so the page is given a full second in
    // which it could have come up.
    Seconds(1);
    EXPECT_FALSE(IsVisible("PreviewCharacterSkillPanel/previewSkillColumn"));
    Cadets().Hide();
}

} // namespace
} // namespace pellinor
