#include "engine/core/service.h"
#include "engine/render/screen.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/states/character_bond_info_state.h"
#include "game/cadet/states/character_enhancement_state.h"
#include "game/cadet/states/character_skill_info_state.h"
#include "game/cadet/states/character_stat_info_state.h"
#include "game/cadet/visualizers/enhancement_popup_visualizers.h"
#include "game/cadet/widgets/ui_enhancement_popups.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>
#include <sstream>

namespace pellinor {
namespace {

/// The character screen with one of its panels or popups open while the player changes the language.
class CharacterScreenLanguageJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    void OpenCharacterScreen(std::string_view playerPatch = {}) {
        EnterLobby(playerPatch);
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Seconds(0.5);
    }
    void OpenTab(std::string_view button, CadetMenuSubstateTypeEnum tab) {
        Press(button);
        WaitUntil([this, tab] { return Cadets().CurrentSubstate() == tab; }, "the tab");
        Seconds(0.6);
    }
    /// Ashford, the starter's first cadet, at the cap of his first level range.
    std::string AshfordAtTheCap() {
        SignIn();
        const std::string characters =
            std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 15590)");
        return R"({"Characters": )" + characters + "}";
    }
    /// The shown labels below `path` that hold a Thai letter, one a line.
    std::string ThaiShown(std::string_view path = {}) const {
        static const std::regex LABEL(R"re("(.*)" \[)re"), THAI("\xE0[\xB8\xB9][\x80-\xBF]");
        std::istringstream lines(Tree(path));
        std::string found;
        std::smatch label;
        for (std::string line; std::getline(lines, line);) {
            const std::string text = std::regex_search(line, label, LABEL) ? label[1].str() : std::string();
            if (std::regex_search(text, THAI))
                found += line + "\n";
        }
        return found;
    }
    /// The Latin words shown, less a toast's: a toast that arrived before the switch is not the screen's to fill.
    std::string LeftInEnglish() const {
        const auto trimmed = [](std::string line) { return line.erase(0, line.find_first_not_of(' ')); };
        std::set<std::string> toasts;
        if (IsVisible("ToastPopup_Panel")) {
            std::istringstream lines(LatinWordsShown("ToastPopup_Panel"));
            for (std::string line; std::getline(lines, line);)
                toasts.insert(trimmed(line));
        }
        std::istringstream lines(LatinWordsShown());
        std::string left;
        for (std::string line; std::getline(lines, line);)
            if (!toasts.contains(trimmed(line)))
                left += line + "\n";
        return left;
    }
    /// A switch to Thai leaves only names and numbers in Latin letters, and the switch back leaves no Thai. Pictures
    /// in Thai at 16:9 and 4:3, when asked for.
    void ExpectFollowsASwitch(const std::string& name) {
        SCOPED_TRACE(name);
        SwitchLanguage("TH");
        Seconds(0.3);
        EXPECT_EQ(LeftInEnglish(), "") << "left in English in " << name;
        EXPECT_THAT(CutTexts(), testing::IsEmpty()) << "cut short in Thai in " << name;
        if (std::getenv("PELLINOR_PICTURES")) {
            Picture("cadet-language-" + name + "-th");
            Screen& screen = Service<Screen>();
            const int width = screen.Width(), height = screen.Height();
            screen.SetSize(1440, 1080);
            Seconds(0.3);
            Picture("cadet-language-" + name + "-th-4x3");
            screen.SetSize(width, height);
            Seconds(0.3);
        }
        SwitchLanguage("EN");
        Seconds(0.3);
        EXPECT_EQ(ThaiShown(), "") << "left in Thai in " << name;
    }
};

// The gear's upgrade panel follows a switch with tickets picked: its title, cancel caption and stat names change,
// and the picks, the price and the next level stay, so the level up goes through as picked.
TEST_F(CharacterScreenLanguageJourney, AnOpenGearUpgradeFollowsASwitchAndKeepsItsPicks) {
    OpenCharacterScreen();
    OpenTab("gearTab", CadetMenuSubstateTypeEnum::AnimaGear);
    const auto gear = [this] {
        return dynamic_cast<CharacterAnimaGearInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    Press("offensiveGear");
    WaitUntil([&] { return gear() && gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    Press("gearAutoSelectButton");
    Frames(2);
    ASSERT_EQ(gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 17);
    const std::string price = TextOf("upgradePrice"), next = TextOf("upgradeNext");
    ExpectFollowsASwitch("gear-upgrade");
    EXPECT_TRUE(gear()->IsAnimaGearUpgradePanelOpen);
    EXPECT_EQ(gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 17) << "the picks stay";
    EXPECT_EQ(TextOf("gearMaterial0/usingCountText"), "17");
    EXPECT_EQ(TextOf("upgradePrice"), price);
    EXPECT_EQ(TextOf("upgradeNext"), next);
    EXPECT_TRUE(Find<UIGenericSecondaryButton>("gearLevelUpButton")->IsInteractable());
    Press("gearLevelUpButton");
    WaitUntil(
        [this] { return Server().ReadPlayer("/Characters/0/characterEquipmentProgression/Offensive/XP") == "1665"; },
        "the levelled gear");
    Seconds(0.5);
    ExpectFollowsASwitch("gear-limit-break");
}

// The bond pair's names, level, bonuses and next level follow a switch, for the same pair.
TEST_F(CharacterScreenLanguageJourney, AnOpenBondPairFollowsASwitch) {
    OpenCharacterScreen();
    OpenTab("bondTab", CadetMenuSubstateTypeEnum::Bond);
    const auto bond = [this] {
        return dynamic_cast<CharacterBondInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    WaitUntil([&] { return bond() && bond()->BondStateController(); }, "the bond tab");
    Press("partnerList/nodeButton");
    WaitUntil([&] { return bond()->IsInPartnerInfoState(); }, "the pair");
    Seconds(0.5);
    const std::optional<std::string> partner = bond()->SelectedPartnerCharacterID();
    ExpectFollowsASwitch("bond-pair");
    EXPECT_TRUE(bond()->IsInPartnerInfoState());
    EXPECT_EQ(bond()->SelectedPartnerCharacterID(), partner);
}

// The stats tab's role list, its level up with a card picked, its advance and an EX skill's tooltip there each follow a
// switch where they stand, and the level up keeps its pick.
// The profile card follows a switch: its group, origin, element, gear, hobby, biography and birthday, the day
// without its English suffix in Thai.
TEST_F(CharacterScreenLanguageJourney, TheProfileCardFollowsASwitch) {
    OpenCharacterScreen();
    OpenTab("profileTab", CadetMenuSubstateTypeEnum::Profile);
    WaitFor("PlayerCharacterProfilePanel/nameText");
    ExpectFollowsASwitch("profile");
}

TEST_F(CharacterScreenLanguageJourney, TheStatPanelsFollowASwitch) {
    OpenCharacterScreen();
    WaitFor("PlayerCharacterStatPanel/defaultPanel");
    const auto stats = [this] {
        return dynamic_cast<CharacterStatInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    Press("defaultRoleButton");
    Seconds(0.4);
    ExpectFollowsASwitch("role-tooltip");
    EXPECT_TRUE(IsVisible("roleEnforcerName")) << "the tooltip stays open over the page filled again";
    Press("backButton");
    Seconds(0.4);

    Press("levelUpButton");
    WaitFor("PlayerCharacterStatPanel/levelUpPanel");
    Tap("matPlus");
    Seconds(0.4);
    const int price = stats()->LevelUpPrice();
    ASSERT_GT(price, 0);
    ExpectFollowsASwitch("level-up");
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/levelUpPanel"));
    EXPECT_EQ(stats()->LevelUpPrice(), price) << "the pick stays";
    Press("cancelLevelUpButton");

    Press("advanceButton");
    WaitFor("PlayerCharacterStatPanel/advancePanel");
    Seconds(0.4);
    ExpectFollowsASwitch("advance");
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/advancePanel"));
    Tap("exSkill3TooltipButton");
    Seconds(0.3);
    ExpectFollowsASwitch("advance-skill-tooltip");
    Tap("closeAdvanceTooltips");
    Seconds(0.3);

    // The starter holds the shards of the first advance; its result card names the skill it brings.
    Press("confirmAdvanceButton");
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    Seconds(1.5);
    ExpectFollowsASwitch("advance-result");
}

// At the cap the limit break panel, the burst of the break and the result card after it each follow a switch.
TEST_F(CharacterScreenLanguageJourney, TheLimitBreakAndItsResultFollowASwitch) {
    OpenCharacterScreen(AshfordAtTheCap());
    Press("limitBreakButton");
    WaitFor("PlayerCharacterStatPanel/limitBreakPanel");
    Seconds(0.4);
    ExpectFollowsASwitch("limit-break");
    EXPECT_TRUE(IsVisible("PlayerCharacterStatPanel/limitBreakPanel"));
    Press("confirmLimitBreakButton");
    WaitFor("CharacterLevelUpPopup/burstMaxLevelTitle");
    ExpectFollowsASwitch("limit-break-burst");
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    Seconds(1.5);
    ExpectFollowsASwitch("upgrade-result");
}

// A skill's upgrade, in its statistics and its description view, follows a switch; closed details stay closed.
TEST_F(CharacterScreenLanguageJourney, TheSkillUpgradeFollowsASwitch) {
    OpenCharacterScreen();
    OpenTab("skillTab", CadetMenuSubstateTypeEnum::Skills);
    const auto skills = [this] {
        return dynamic_cast<CharacterSkillInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Press("PlayerCharacterSkillPanel/skillCancelButton");
    Seconds(0.3);
    ASSERT_FALSE(skills()->IsSkillUpgradePanelOpen());
    ExpectFollowsASwitch("skills");
    EXPECT_FALSE(skills()->IsSkillUpgradePanelOpen()) << "the switch opens no skill";

    Press("PlayerCharacterSkillPanel/flashSkill/button");
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    Seconds(0.4);
    ExpectFollowsASwitch("skill-upgrade");
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/upgradeGroup")) << "still the upgrade view";
    Press("PlayerCharacterSkillPanel/showDescriptionButton");
    Seconds(0.4);
    ExpectFollowsASwitch("skill-upgrade-description");
    EXPECT_TRUE(IsVisible("PlayerCharacterSkillPanel/descriptionGroup"));

    // The upgrade's result card, with the rows that the level changed.
    Press("PlayerCharacterSkillPanel/skillLevelUpButton");
    WaitFor("AdvanceRarityNotificationPanel/noteClose");
    Seconds(1.5);
    ExpectFollowsASwitch("skill-result");
}

// The enhancement tab's info and enhance views, its chances and its stat selection with a slot chosen each follow a
// switch.
TEST_F(CharacterScreenLanguageJourney, TheEnhancementViewsAndPopupsFollowASwitch) {
    SignIn();
    // Past the level that enhancement needs, with two slots filled.
    const std::string characters = std::regex_replace(
        std::regex_replace(Server().ReadPlayer("/Characters"), std::regex(R"("XP": ?[0-9]+)"), R"("XP": 100000)"),
        std::regex(R"("0": ?\{ ?"Enhancements": ?\{ ?\})"),
        R"("0": {"Enhancements": {"0": {"StatType": "attack_p", "Value": 5, "Tier": "C"}, )"
        R"("1": {"StatType": "max_hp_p", "Value": 3, "Tier": "D"}})",
        std::regex_constants::format_first_only);
    Server().Give("misc_tag", 20);
    OpenCharacterScreen(R"({"Characters": )" + characters + "}");
    OpenTab("enhancementTab", CadetMenuSubstateTypeEnum::Enhancement);
    const auto tab = [this] {
        return dynamic_cast<CharacterEnhancementState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    };
    WaitFor("infoView");
    ExpectFollowsASwitch("enhancement-info");
    Press("detailsButton");
    WaitUntil([&] { return tab()->IsEnhancePanelOpen(); }, "the enhance view");
    Seconds(0.4);
    Press("slotList/lockButton[0]");
    Frames(2);
    ASSERT_THAT(tab()->LockSlots(), testing::ElementsAre(0));
    ExpectFollowsASwitch("enhancement-enhance");
    EXPECT_TRUE(tab()->IsEnhancePanelOpen()) << "the enhance view stays";
    EXPECT_THAT(tab()->LockSlots(), testing::ElementsAre(0)) << "and so does the lock";
    Press("chanceButton");
    WaitUntil(
        [&] { return tab()->ChanceInfoVisualizer()->Popup() && tab()->ChanceInfoVisualizer()->Popup()->IsShow(); },
        "the chances");
    Seconds(0.4);
    ExpectFollowsASwitch("enhancement-chances");
    EXPECT_TRUE(tab()->ChanceInfoVisualizer()->Popup() && tab()->ChanceInfoVisualizer()->Popup()->IsShow());
    Press("closeButton");
    WaitUntil([&] { return !tab()->ChanceInfoVisualizer()->Popup(); }, "the chances to close");
    Press("chooseBonusButton");
    WaitUntil([&] { return tab()->SelectionVisualizer()->Popup() && tab()->SelectionVisualizer()->Popup()->IsShow(); },
              "the stat selection");
    Seconds(0.4);
    Press("selectSlots/selectButton[1]");
    Press("selectStats/selectStatTemplate[2]");
    Frames(2);
    ExpectFollowsASwitch("enhancement-selection");
    EXPECT_TRUE(tab()->SelectionVisualizer()->Popup() && tab()->SelectionVisualizer()->Popup()->IsShow());
    EXPECT_EQ(tab()->SelectionSlot(), 1) << "the chosen slot stays";
    EXPECT_EQ(tab()->SelectionStat(), BonusStatTypeEnum::FromString("defense_p")) << "and so does the bonus";
}

} // namespace
} // namespace pellinor
