#include "engine/core/service.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/cadet/cadet_menu_handler.h"
#include "game/cadet/states/character_anima_gear_info_state.h"
#include "game/cadet/widgets/gi_anima_gear_effect.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/cadet/widgets/ui_upgrade_material_widgets.h"
#include "game/data/player/user_data_manager.h"
#include "game/foundation/shared_context.h"
#include "game/inventory/material_finder_helper.h"
#include "game/inventory/widgets/ui_material_finder.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"
#include "journeys/lobby_journey.h"

#include <gmock/gmock.h>

#include <regex>

namespace pellinor {
namespace {

/// The gear tab of a new player's first cadet.
class GearTabJourney : public LobbyJourney {
protected:
    CadetMenuHandler& Cadets() const { return *Lobby().GetCadetMenuHandler(); }
    CharacterAnimaGearInfoState* Gear() const {
        return dynamic_cast<CharacterAnimaGearInfoState*>(Cadets().GetSubstateController()->CurrentTab().Get());
    }
    void OpenGearTab(bool withStones = false, std::string_view playerPatch = {}) {
        if (withStones) {
            SignIn();
            for (const char* stone : {"stone_helix_1", "stone_triquetra_1", "stone_quatrefoil_1", "stone_rhombus_1"})
                Server().Give(stone, 8);
        }
        EnterLobby(playerPatch);
        Press("cadetButton");
        WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
                  "the character screen");
        Seconds(0.5);
        Press("gearTab");
        WaitUntil(
            [this] {
                return Gear() && Gear()->Visualizer() && Gear()->Visualizer()->PlayerPanel() &&
                       Gear()->Visualizer()->PlayerPanel()->IsActiveSelf();
            },
            "the gear tab");
        Seconds(0.4);
    }
    /// At 16:9, at 4:3 and in Thai; only when pictures are asked for.
    void Pictures(const std::string& name) {
        if (!std::getenv("PELLINOR_PICTURES"))
            return;
        Picture(name);
        Screen& screen = Service<Screen>();
        const int width = screen.Width(), height = screen.Height();
        screen.SetSize(1440, 1080);
        Seconds(0.3);
        Picture(name + "-4x3");
        screen.SetSize(width, height);
        Seconds(0.3);
    }
    Shared<PlayerCharacterModel> ClientCadet() const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(
            Cadets().SelectedCharacterId());
    }
    int ServerInt(const std::string& pointer) {
        const std::string value = Server().ReadPlayer(pointer);
        return value.empty() || value == "null" ? 0 : std::stoi(value);
    }
    int OwnedOnClient(std::string_view itemId) const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerInventory().GetOwnedAmount(itemId);
    }
    std::string SpriteOf(const std::string& path) {
        const Shared<Sprite>& sprite = Find<Image>(path)->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    int SoftOnClient() const {
        return SharedContext::Get<UserDataManager>()->UserData().GetPlayerWallet().GetPlayerCurrency(
            CurrencyId::SoftCurrency);
    }
};

// A lent cadet comes without its gear: its preview shows each gear at its start instead of logging it missing.
TEST_F(GearTabJourney, ALentCadetsPreviewShowsEachGearAtItsStart) {
    EnterLobby();
    auto lent = MakeShared<RentalCharacterModel>();
    lent->Id = "zenith";
    lent->Quality = 1;
    Cadets().ShowPreviewCadet(PreviewCharacterModel::FromRentalCharacter(lent));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Press("gearTab");
    WaitUntil([this] { return Gear() && Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::AnimaGear; },
              "the gear tab");
    WaitFor("PreviewCharacterAnimaGearPanel/previewGearColumn");
    Seconds(0.5);
    const AnimaGearInfos& gears = Gear()->CachedAnimaGearInfos();
    ASSERT_EQ(gears.size(), 3u);
    for (const auto& [path, gear] : gears) {
        EXPECT_EQ(gear.Tier, 1) << int(path);
        EXPECT_EQ(gear.XP, 0) << int(path);
    }
    EXPECT_EQ(TextOf("PreviewCharacterAnimaGearPanel/previewOffensiveGear/gearLevel"), "1");
}

// Each cadet's weapon stands upright on the gear stand, facing the player at about the height of Ashford's sword: none
// keeps the slant of the hand that holds it in battle, and none shows end on, as a lone ball or a sliver.
TEST_F(GearTabJourney, EachCadetsWeaponStandsUprightOnTheStandAtAboutTheSwordsHeight) {
    OpenGearTab();
    // The weapon's size along the stand's own axes (x across, y up, z toward the back), in the model's units.
    const auto weaponSize = [this] {
        const Ref<GIAnimaGearEffect> gear = Find("gearModel")->GetComponentInChildren<GIAnimaGearEffect>();
        EXPECT_TRUE(gear);
        if (!gear)
            return Vector3(0);
        Transform& root = *gear->GetTransform();
        const Quaternion turned = root.Rotation();
        root.SetRotation(Quaternion(1, 0, 0, 0));
        const std::vector<Ref<Renderer>> parts = gear->GetComponentsInChildren<Renderer>();
        Bounds all = parts.front()->GetBounds();
        for (const Ref<Renderer>& part : parts)
            all.Encapsulate(part->GetBounds());
        root.SetRotation(turned);
        return all.Size() / root.WorldScale();
    };
    const std::vector<std::string> cadets = {"ashford", "lan", "jeff", "vicky", "naru", "lily", "max", "anne"};
    Vector3 sword(0);
    for (size_t i = 0; i < 8; i++) {
        Press(fmt::format("nodeList/toggle[{}]", i));
        WaitUntil([&] { return Cadets().SelectedCharacterId() == cadets[i]; }, cadets[i]);
        Seconds(0.5);
        const Vector3 size = weaponSize();
        if (i == 0)
            sword = size;
        const float facing = std::max(size.x, size.y);
        EXPECT_GT(facing, 0.6f * sword.y) << cadets[i] << "'s weapon is small beside the sword";
        EXPECT_LT(facing, 1.3f * sword.y) << cadets[i] << "'s weapon is large beside the sword";
        EXPECT_LT(size.z, 0.6f * facing) << cadets[i] << "'s weapon leans toward the back of the stand";
    }
    EXPECT_GT(sword.y, 2 * std::max(sword.x, sword.z)) << "the sword stands upright";
}

// A shield bearer's anima gear is a shield, and the stand shows it before the sword that comes with it; a sword
// bearer's stand shows nothing as wide.
TEST_F(GearTabJourney, AShieldBearersStandShowsTheShield) {
    OpenGearTab();
    // The widest part across the stand, against the whole weapon's height, both along the stand's own axes.
    const auto widestAgainstHeight = [this] {
        const Ref<GIAnimaGearEffect> gear = Find("gearModel")->GetComponentInChildren<GIAnimaGearEffect>();
        EXPECT_TRUE(gear);
        if (!gear)
            return 0.f;
        Transform& root = *gear->GetTransform();
        const Quaternion turned = root.Rotation();
        root.SetRotation(Quaternion(1, 0, 0, 0));
        const std::vector<Ref<Renderer>> parts = gear->GetComponentsInChildren<Renderer>();
        Bounds all = parts.front()->GetBounds();
        float widest = 0;
        for (const Ref<Renderer>& part : parts) {
            all.Encapsulate(part->GetBounds());
            widest = std::max(widest, part->GetBounds().Size().x);
        }
        root.SetRotation(turned);
        return widest / all.Size().y;
    };
    const auto show = [this](size_t node, const std::string& cadet) {
        Press(fmt::format("nodeList/toggle[{}]", node));
        WaitUntil([&] { return Cadets().SelectedCharacterId() == cadet; }, cadet);
        Seconds(0.5);
    };
    show(6, "max");
    EXPECT_GT(widestAgainstHeight(), 0.4f) << "Max's stand shows no shield";
    show(0, "ashford");
    EXPECT_LT(widestAgainstHeight(), 0.2f) << "Ashford's sword comes with something wide";
}

// A drag turns the weapon about an upright line through itself: however far each cadet's weapon is turned, it stays on
// its stand, in sight and clear of the gear column beside it.
TEST_F(GearTabJourney, ADraggedWeaponTurnsOnItsStandInSight) {
    OpenGearTab();
    const Ref<SceneObject> model = Find("gearModel");
    // The first and last columns of the screen where the weapon is drawn: where hiding it changes the picture.
    const auto drawnColumns = [&] {
        const TexturePtr shown = Shot();
        model->SetActive(false);
        const TexturePtr hidden = Shot();
        model->SetActive(true);
        int left = shown->Width(), right = -1;
        for (int y = 0; y < shown->Height(); y += 2) {
            for (int x = 0; x < shown->Width(); x += 2) {
                const Color a = shown->GetPixel(x, y), b = hidden->GetPixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair(left, right);
    };
    const Rect column = RectOf("PlayerCharacterAnimaGearPanel/gearColumn");
    const Vector2 middle = RectOf("gearView").Center();
    const std::vector<std::string> cadets = {"ashford", "lan", "jeff", "vicky", "naru", "lily", "max", "anne"};
    for (size_t i = 0; i < cadets.size(); i++) {
        Press(fmt::format("nodeList/toggle[{}]", i));
        WaitUntil([&] { return Cadets().SelectedCharacterId() == cadets[i]; }, cadets[i]);
        Seconds(0.5);
        const auto [restLeft, restRight] = drawnColumns();
        ASSERT_LT(restLeft, restRight) << cadets[i] << "'s weapon is drawn";
        const float restMiddle = (restLeft + restRight) / 2.0f;
        // Eight drags of an eighth of the screen's width each take it more than once round.
        for (int drag = 1; drag <= 8; ++drag) {
            DragAt(middle, middle - Vector2{float(Service<Screen>().Width()) / 8, 0});
            Seconds(0.1);
            const auto [left, right] = drawnColumns();
            ASSERT_LT(left, right) << cadets[i] << "'s weapon is out of sight after drag " << drag;
            EXPECT_LT(float(right), column.x)
                << cadets[i] << "'s weapon goes behind the gear column after drag " << drag;
            EXPECT_NEAR((left + right) / 2.0f, restMiddle, 0.5f * float(restRight - restLeft))
                << cadets[i] << "'s weapon leaves its stand after drag " << drag;
        }
    }
}

// Each path button shows the player's own gear record: its tier as a numeral and its level from the XP.
TEST_F(GearTabJourney, TheGearTabShowsTheCadetsThreeGearsWithTheirBonusTotal) {
    OpenGearTab();
    const std::string id = Cadets().SelectedCharacterId();
    const Shared<PlayerCharacterModel> cadet =
        SharedContext::Get<UserDataManager>()->UserData().GetPlayerCharacter().TryGetUnlockedCharacter(id);
    ASSERT_TRUE(cadet);
    const AnimaGearInfos& gears = Gear()->CachedAnimaGearInfos();
    ASSERT_EQ(gears.size(), 3u) << "one gear per path";
    const Ref<UIPlayerCharacterAnimaGearInfoPanel> page = Gear()->Visualizer()->PlayerPanel();
    for (const auto& [path, gear] : gears) {
        const EquipmentProgressionModel& record = cadet->AnimaGearPathsProgression.GetOr(path);
        EXPECT_EQ(gear.Tier, record.Tier);
        EXPECT_EQ(gear.XP, record.XP);
        EXPECT_GE(gear.Level, 1);
    }
    EXPECT_EQ(TextOf("offensiveGear/gearName"), "Offensive");
    EXPECT_EQ(TextOf("defensiveGear/gearName"), "Defensive");
    EXPECT_EQ(TextOf("utilityGear/gearName"), "Utility");
    EXPECT_EQ(TextOf("offensiveGear/gearTier"), Gear()->Visualizer()->TryGetTierNumeral(gears[0].second.Tier));
    EXPECT_EQ(TextOf("offensiveGear/gearLevel"), std::to_string(gears[0].second.Level));
    EXPECT_GT(page->BonusLineCount(), 0) << "the gears' bonus total is listed";
    EXPECT_FALSE(IsVisible("gearInfo")) << "no gear is selected yet";
    Pictures("gear-tab");
    ExpectNoOverlappingTexts();
    for (const char* gear : {"offensiveGear", "defensiveGear", "utilityGear"})
        ExpectWithinItsClip(std::string(gear) + "/gearDot");
    // The total opens as a tooltip over the column, and a tap beside it closes it.
    EXPECT_FALSE(page->IsBonusStatsBoxShown());
    Press("showBonusStats");
    EXPECT_TRUE(page->IsBonusStatsBoxShown());
    EXPECT_TRUE(IsVisible("gearTotalLines"));
    Seconds(0.3);
    Pictures("gear-tab-bonus-tooltip");
    Seconds(0.6);
    TapAt({20, 540});
    EXPECT_FALSE(page->IsBonusStatsBoxShown());
    EXPECT_FALSE(IsVisible("gearTotalBlocker"));

    Press("defensiveGear");
    WaitUntil([this] { return Gear()->SelectedEquipmentAttribute() == EquipmentAttributeEnum::Defensive; },
              "the defensive gear");
    Seconds(0.3);
    EXPECT_TRUE(page->ButtonOf(EquipmentAttributeEnum::Defensive)->IsSelected());
    EXPECT_FALSE(page->ButtonOf(EquipmentAttributeEnum::Offensive)->IsSelected());
    EXPECT_TRUE(IsVisible("gearInfo"));
    EXPECT_EQ(TextOf("gearInfoTitle"), "Defensive Module");
    EXPECT_EQ(
        TextOf("gearInfoProgress"),
        fmt::format("{} - {}", *Gear()->Visualizer()->TryGetTierNumeral(gears[1].second.Tier), gears[1].second.Level));
    EXPECT_GT(page->CurrentLineCount(), 0) << "the selected gear's own bonus is listed";
    EXPECT_TRUE(Gear()->IsAnimaGearUpgradePanelOpen) << "a gear of an owned cadet opens its upgrade";
    Pictures("gear-tab-selected");
    Press("upgradeCancel");
    WaitUntil([this] { return !Gear()->IsAnimaGearUpgradePanelOpen; }, "the closed upgrade panel");
    Seconds(0.3);

    LocalizationHelper::SetLanguage("TH");
    Press("utilityGear");
    WaitUntil([this] { return Gear()->SelectedEquipmentAttribute() == EquipmentAttributeEnum::Utility; },
              "the utility gear");
    Seconds(0.3);
    EXPECT_EQ(TextOf("gearInfoTitle"), "โมดูลสนับสนุน");
    Picture("gear-tab-th");
    LocalizationHelper::SetLanguage("EN");
}

// Gear tickets picked by hand and by auto select raise the offensive gear to the cap of its first tier for soft
// currency in proportion to the XP; at the cap the limit break takes the stones and the coins of the second tier.
// Both sides agree on the gear, the tickets, the stones and the coins after each step.
TEST_F(GearTabJourney, AGearLevelledWithTicketsToItsCapIsLimitBroken) {
    OpenGearTab(true);
    const std::string gearPointer = "/Characters/0/characterEquipmentProgression/Offensive/";
    ASSERT_EQ(ServerInt(gearPointer + "XP"),
              ClientCadet()->AnimaGearPathsProgression.GetOr(EquipmentAttributeEnum::Offensive).XP);
    Press("offensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    const Ref<UIPlayerCharacterAnimaGearInfoPanel> page = Gear()->Visualizer()->PlayerPanel();
    EXPECT_TRUE(IsVisible("gearUpgrade"));
    EXPECT_EQ(TextOf("upgradeTitle"), "Offensive Module");
    EXPECT_EQ(TextOf("upgradeCurrent"), "I - 1");
    EXPECT_EQ(TextOf("upgradeNext"), "I - 2") << "below the cap the next level of the same tier";
    EXPECT_EQ(TextOf("upgradePrice"), "0");
    EXPECT_TRUE(IsVisible("gearLevelUpButton"));
    EXPECT_FALSE(IsVisible("gearLimitBreakButton"));
    EXPECT_GT(page->NextLineCount(), 0) << "the bonus at the next level is listed";
    const auto& usages = Gear()->MaterialUsages();
    ASSERT_TRUE(usages.contains("card_gear_1"));
    const int tickets = usages.GetOr("card_gear_1").InventoryCount;
    ASSERT_EQ(tickets, 20);
    EXPECT_EQ(TextOf("gearMaterial0/inventoryCountText"), "x20");

    // One ticket, taken back again.
    Press("gearMaterial0");
    Frames(2);
    EXPECT_EQ(usages.GetOr("card_gear_1").UsingCount, 1);
    const int multiplier = Gear()->LevelUpPrice() / 100;
    EXPECT_GT(multiplier, 0) << "the price follows the ticket's 100 XP";
    EXPECT_EQ(TextOf("gearMaterial0/usingCountText"), "1");
    Press("gearMaterial0/decreaseButton");
    Frames(2);
    EXPECT_EQ(usages.GetOr("card_gear_1").UsingCount, 0);
    EXPECT_EQ(Gear()->LevelUpPrice(), 0);

    // Auto select takes what the cap needs: 1,665 XP in tickets of 100, charged only up to the cap.
    Press("gearAutoSelectButton");
    Frames(2);
    EXPECT_EQ(usages.GetOr("card_gear_1").UsingCount, 17);
    EXPECT_TRUE(Gear()->IsPreviewReachMaxLevel());
    EXPECT_EQ(Gear()->LevelUpPrice(), multiplier * 1665);
    EXPECT_EQ(TextOf("upgradeNext"), "I - 10");
    EXPECT_EQ(TextOf("upgradePrice"), LocalizationHelper::GetStringWithCommaFromIntNumber(multiplier * 1665));
    Press("gearMaterial0");
    Frames(2);
    EXPECT_EQ(usages.GetOr("card_gear_1").UsingCount, 17) << "no ticket beyond the cap";
    Seconds(0.3);
    Pictures("gear-upgrade-levelup");
    ExpectNoOverlappingTexts();
    if (std::getenv("PELLINOR_PICTURES")) {
        LocalizationHelper::SetLanguage("TH");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the Thai texts");
        Seconds(0.3);
        Picture("gear-upgrade-levelup-th");
        LocalizationHelper::SetLanguage("EN");
        WaitUntil([] { return !LocalizationHelper::IsSettingLocalization(); }, "the English texts");
    }

    const int coins = ServerInt("/Wallet/SoftCurrency");
    Press("gearLevelUpButton");
    WaitUntil(
        [&] { return ServerInt(gearPointer + "XP") == 1665 && Gear()->CachedAnimaGearInfos()[0].second.XP == 1665; },
        "the levelled gear");
    Frames(3);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coins - multiplier * 1665);
    EXPECT_EQ(SoftOnClient(), coins - multiplier * 1665);
    EXPECT_EQ(ServerInt("/InventoryItems/card_gear_1/Amount"), tickets - 17);
    EXPECT_EQ(OwnedOnClient("card_gear_1"), tickets - 17);
    EXPECT_EQ(Gear()->CachedAnimaGearInfos()[0].second.Level, 10);

    // At the cap: the limit break with the second tier's stones and coins.
    EXPECT_EQ(TextOf("upgradeCurrent"), "I - 10");
    // The advance keeps the gear's experience: the preview names the level and bonus the gear then has, not the
    // second tier's level 1 (whose "Attack +9" would read as a loss).
    EXPECT_EQ(TextOf("upgradeNext"), "II - 10") << "at the cap the same level in the next tier";
    EXPECT_EQ(TextOf("upgradeNextLines"), "Attack +36 Crit Damage +4.8%");
    EXPECT_TRUE(IsVisible("gearLimitBreakButton"));
    EXPECT_FALSE(IsVisible("gearLevelUpButton"));
    EXPECT_EQ(TextOf("upgradePrice"), "6,000");
    EXPECT_TRUE(IsVisible("gearMaterial0"));
    EXPECT_FALSE(IsVisible("gearMaterial1")) << "one stone for this cadet's element";
    Seconds(0.3);
    Pictures("gear-upgrade-limit-break");
    // The stone's tile tells where stones are had, as the tickets' do.
    const Ref<UIMaterialFinder> stoneFinder = page->UpgradeMaterialButtons()[0]->MaterialFinder();
    Press("gearMaterial0/infoButton");
    WaitUntil([&] { return stoneFinder->IsActiveSelf(); }, "the stone's finder");
    EXPECT_FALSE(TextOf("gearFinder0/itemName").empty());
    EXPECT_EQ(SpriteOf("gearFinder0/itemNode/itemIcon"), SpriteOf("gearMaterial0/itemImage")) << "the tile's stone";
    Seconds(0.6);
    TapAt({20, 540});
    WaitUntil([&] { return !stoneFinder->IsActiveSelf(); }, "the stone's finder to close");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    Press("gearLimitBreakButton");
    WaitUntil(
        [&] { return ServerInt(gearPointer + "Quality") == 2 && Gear()->CachedAnimaGearInfos()[0].second.Tier == 2; },
        "the second tier");
    Frames(3);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore - 6000);
    EXPECT_EQ(SoftOnClient(), coinsBefore - 6000);
    EXPECT_EQ(TextOf("offensiveGear/gearTier"), "II");
    EXPECT_EQ(TextOf("upgradeCurrent"), "II - 10") << "as the preview said";
    EXPECT_THAT(TextOf("upgradeTotalLines"),
                testing::AllOf(testing::HasSubstr("Attack +36"), testing::HasSubstr("Crit Damage +4.8%")))
        << "the bonus that the preview promised";
    EXPECT_TRUE(IsVisible("gearLevelUpButton")) << "the new tier levels on with tickets";
    Seconds(0.3);
    Pictures("gear-upgrade-advanced");

    Press("backButton");
    WaitUntil([this] { return !Gear()->IsAnimaGearUpgradePanelOpen; }, "back closes the upgrade first");
    EXPECT_TRUE(Menus().IsCurrentState(MenuStateTypeEnum::Cadet));
}

// A held ticket adds one at once, nothing more for a second, then one at each short beat until the gear's cap, where
// the repeat ends; letting go stops it, and a held decrease takes them back the same way.
TEST_F(GearTabJourney, AHeldTicketRepeatsAfterASecondUntilTheCap) {
    OpenGearTab();
    Press("offensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    const auto& usages = Gear()->MaterialUsages();
    const auto picked = [&] { return usages.GetOr("card_gear_1").UsingCount; };

    Hold("gearMaterial0", 0.9);
    EXPECT_EQ(picked(), 1) << "no repeat within the first second";
    Seconds(1.5);
    EXPECT_EQ(picked(), 1) << "let go, the count stays";

    Hold("gearMaterial0", 1.7);
    EXPECT_GE(picked(), 5) << "one on the press, then one every 0.2 s after the first second";
    EXPECT_LE(picked(), 6);
    const int held = picked();
    Seconds(1.5);
    EXPECT_EQ(picked(), held);
    EXPECT_EQ(TextOf("gearMaterial0/usingCountText"), std::to_string(held));

    Hold("gearMaterial0", 6);
    EXPECT_EQ(picked(), 17) << "the repeat ends at the tier's cap of 1,665 XP, short of the 20 owned";
    EXPECT_TRUE(Gear()->IsPreviewReachMaxLevel());
    EXPECT_EQ(TextOf("upgradeNext"), "I - 10");

    Hold("gearMaterial0/decreaseButton", 1.5);
    EXPECT_GE(picked(), 12);
    EXPECT_LE(picked(), 14);
    EXPECT_FALSE(Gear()->IsPreviewReachMaxLevel());
    EXPECT_EQ(TextOf("gearMaterial0/usingCountText"), std::to_string(picked()));
}

// A gear at the top level of the top tier shows the max mark alone, with no tickets, no price and a back button; a gear
// at its cap with the stones but not the coins of its advance shows the price as short, and its limit break cannot be
// pressed.
TEST_F(GearTabJourney, AFullyUpgradedGearShowsItsMaxAndAnAdvanceShortOfCoinsCannotBePressed) {
    SignIn();
    const std::string characters =
        std::regex_replace(Server().ReadPlayer("/Characters"),
                           std::regex(R"("characterEquipmentProgression": ?\{[^{}]*(\{[^{}]*\}[^{}]*)*\})"),
                           R"("characterEquipmentProgression": {"Offensive": {"Quality": 6, "XP": 55165}, )"
                           R"("Defensive": {"Quality": 1, "XP": 1665}, "Utility": {"Quality": 1, "XP": 0}})",
                           std::regex_constants::format_first_only);
    OpenGearTab(false, R"({"Wallet": {"SoftCurrency": 100}, "Characters": )" + characters + "}");
    EXPECT_EQ(TextOf("offensiveGear/gearTier"), "VI");
    EXPECT_EQ(TextOf("offensiveGear/gearLevel"), "60");

    Press("offensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    EXPECT_EQ(TextOf("upgradeCurrent"), "VI - 60");
    EXPECT_EQ(TextOf("upgradeNext"), "VI - 60") << "nothing lies beyond";
    EXPECT_EQ(TextOf("upgradeNextLines"), "");
    EXPECT_TRUE(IsVisible("upgradeMaxLevel"));
    for (const char* hidden :
         {"upgradeMaterials", "upgradePriceGroup", "gearLevelUpButton", "gearLimitBreakButton", "gearAutoSelectButton"})
        EXPECT_FALSE(IsVisible(hidden)) << hidden;
    EXPECT_EQ(TextOf("upgradeCancelText"), "Back");
    Pictures("gear-upgrade-max");
    Press("upgradeCancel");
    WaitUntil([this] { return !Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel to close");
    Seconds(0.5);

    Press("defensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    EXPECT_EQ(TextOf("upgradeCurrent"), "I - 10");
    EXPECT_EQ(TextOf("upgradeNext"), "II - 10");
    EXPECT_FALSE(IsVisible("upgradeMaxLevel"));
    EXPECT_EQ(TextOf("upgradeCancelText"), "Cancel");
    EXPECT_FALSE(IsVisible("gearLevelUpButton"));
    EXPECT_FALSE(IsVisible("gearAutoSelectButton"));
    ASSERT_TRUE(IsVisible("gearLimitBreakButton"));
    EXPECT_FALSE(Find<UIGenericSecondaryButton>("gearLimitBreakButton")->IsInteractable());
    EXPECT_EQ(TextOf("upgradePrice"), "6,000");
    EXPECT_EQ(Find<Text>("upgradePrice")->GetColor(), Color::FromHex(0xFF6B6B)) << "100 coins do not cover it";
    EXPECT_TRUE(IsVisible("gearMaterial0"));
    EXPECT_THAT(TextOf("gearMaterial0/usingCountText"), testing::HasSubstr("12/8")) << "the stones suffice";
    Pictures("gear-upgrade-short");
    Press("gearLimitBreakButton");
    Frames(3);
    EXPECT_EQ(Server().RequestCount("/api/characterequipmentprogression/upgrade_quality"), 0u);
}

// The information mark of a ticket's tile shows where more tickets are had, without picking one; a tap beside the
// box closes it, and a row of it leads there and back to the character screen.
TEST_F(GearTabJourney, ATicketsFinderShowsWhereItIsHadWithoutPickingIt) {
    OpenGearTab();
    Game().GetStateNavigationManager()->GenerateNavigationRoute(dynamic_cast<IStateTraversal*>(&Lobby()));
    Press("offensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.4);
    const Ref<UIPlayerCharacterAnimaGearInfoPanel> page = Gear()->Visualizer()->PlayerPanel();
    const Ref<UIMaterialFinder> finder = page->UpgradeMaterialButtons()[0]->MaterialFinder();
    ASSERT_TRUE(finder) << "each tile has a finder";
    EXPECT_FALSE(finder->IsActiveSelf());
    Press("gearMaterial0/infoButton");
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the ticket's finder");
    EXPECT_FALSE(page->UpgradeMaterialButtons()[1]->MaterialFinder()->IsActiveSelf()) << "only the tapped tile's";
    EXPECT_EQ(TextOf("gearFinder0/itemName"), LocalizationHelper::GetLocalizedString("item/card_gear_1/name"));
    EXPECT_EQ(Gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 0) << "a look picks no ticket";
    Seconds(0.4);
    Pictures("gear-upgrade-finder");
    Seconds(0.6);
    TapAt({20, 540});
    WaitUntil([&] { return !finder->IsActiveSelf(); }, "the finder to close");
    EXPECT_TRUE(Gear()->IsAnimaGearUpgradePanelOpen) << "closing the box keeps the upgrade";

    Press("gearMaterial0/infoButton");
    WaitUntil([&] { return finder->IsActiveSelf(); }, "the ticket's finder again");
    const std::vector<Ref<UIMaterialDropArea>>& rows = finder->DropAreas();
    const auto row = std::ranges::find_if(rows, [](const Ref<UIMaterialDropArea>& area) {
        return area->IsActiveSelf() && !std::holds_alternative<std::monostate>(area->NavigationObject());
    });
    ASSERT_NE(row, rows.end()) << "the tickets are had somewhere";
    Find<ScrollView>("gearFinder0/rows")->SetVerticalNormalizedPosition(0);
    Seconds(0.3);
    Press(fmt::format("gearFinder0/rowList/button[{0}]", row - rows.begin()));
    WaitUntil([this] { return !Menus().IsCurrentState(MenuStateTypeEnum::Cadet); }, "where the tickets are had");
    Seconds(1.5);
    Press("backButton");
    WaitUntil([this] { return Menus().IsCurrentState(MenuStateTypeEnum::Cadet) && Cadets().IsShown(); },
              "the character screen again");
}

// A refused level up ends in an error that the player gets past: the gear, the tickets and the coins stay as they
// were on both sides, and the panel keeps the pick for another try.
TEST_F(GearTabJourney, ARefusedLevelUpEndsInAnErrorThatThePlayerGetsPast) {
    OpenGearTab();
    Press("offensiveGear");
    WaitUntil([this] { return Gear()->IsAnimaGearUpgradePanelOpen; }, "the upgrade panel");
    Seconds(0.3);
    Instantiate("ErrorPopupCanvas");
    Server().InjectFault(
        {.path = "/api/characterequipmentprogression/update_xp_from_item", .kind = sandbox::FaultKind::Refuse});
    AllowError("5030004");
    AllowError("NetworkBackendManager");
    AllowError("CharacterManager");
    const std::string gearPointer = "/Characters/0/characterEquipmentProgression/Offensive/";
    const int xpBefore = ServerInt(gearPointer + "XP");
    const int coinsBefore = ServerInt("/Wallet/SoftCurrency");
    Press("gearMaterial0");
    Frames(2);
    Press("gearLevelUpButton");
    WaitFor("errorPopup/okButton");
    EXPECT_EQ(TextOf("errorPopup/errorCodeText"), "5030004");
    Press("errorPopup/okButton");
    WaitUntilGone("errorPopup/okButton");
    EXPECT_EQ(ServerInt(gearPointer + "XP"), xpBefore);
    EXPECT_EQ(Gear()->CachedAnimaGearInfos()[0].second.XP, xpBefore);
    EXPECT_EQ(ServerInt("/Wallet/SoftCurrency"), coinsBefore);
    EXPECT_EQ(SoftOnClient(), coinsBefore);
    EXPECT_EQ(ServerInt("/InventoryItems/card_gear_1/Amount"), OwnedOnClient("card_gear_1"));
    EXPECT_TRUE(Gear()->IsAnimaGearUpgradePanelOpen);
    EXPECT_EQ(Gear()->MaterialUsages().GetOr("card_gear_1").UsingCount, 1) << "the pick stays";
}

// A previewed cadet's gear tab shows the preview's own gears and bonus total, opens on the offensive gear with no
// upgrade, and keeps the chosen gear across the minimum and maximum ends of the preview.
TEST_F(GearTabJourney, APreviewShowsTheGearsOfEachEndWithoutUpgrade) {
    EnterLobby();
    Cadets().ShowPreviewCadet(std::string("zenith"));
    WaitUntil([this] { return Cadets().IsShown(); }, "the preview");
    Press("gearTab");
    WaitUntil([this] { return Gear() && Cadets().CurrentSubstate() == CadetMenuSubstateTypeEnum::AnimaGear; },
              "the gear tab");
    WaitFor("PreviewCharacterAnimaGearPanel/previewGearColumn");
    Seconds(0.5);
    const Ref<UIPreviewCharacterAnimaGearInfoPanel> page = Gear()->Visualizer()->PreviewPanel();
    ASSERT_TRUE(page);
    EXPECT_FALSE(Gear()->Visualizer()->PlayerPanel()) << "the owned character's page is not loaded";
    EXPECT_EQ(Gear()->SelectedEquipmentAttribute(), EquipmentAttributeEnum::Offensive) << "the default gear";
    EXPECT_TRUE(page->ButtonOf(EquipmentAttributeEnum::Offensive)->IsSelected());
    EXPECT_FALSE(Gear()->IsAnimaGearUpgradePanelOpen) << "a preview offers no upgrade";
    EXPECT_TRUE(page->IsInfoBoxShown());
    EXPECT_TRUE(IsVisible("PreviewCharacterAnimaGearPanel/previewGearMinLevel")) << "the preview opens at its maximum";
    EXPECT_FALSE(IsVisible("PreviewCharacterAnimaGearPanel/previewGearMaxLevel"));

    // Each end shows the preview model's records, not an owned cadet's.
    const auto expectGearsOfPreview = [this](const char* end) {
        const std::optional<PreviewCharacterModel> preview = Cadets().CurrentPreviewCharacter();
        ASSERT_TRUE(preview) << end;
        const AnimaGearInfos& gears = Gear()->CachedAnimaGearInfos();
        ASSERT_EQ(gears.size(), 3u) << end;
        for (const auto& [path, gear] : gears) {
            const EquipmentProgressionModel& record = preview->AnimaGearPathsProgression().GetOr(path);
            EXPECT_EQ(gear.Tier, record.Tier) << end;
            EXPECT_EQ(gear.XP, record.XP) << end;
        }
        EXPECT_EQ(TextOf("PreviewCharacterAnimaGearPanel/previewOffensiveGear/gearLevel"),
                  std::to_string(gears[0].second.Level))
            << end;
        EXPECT_TRUE(Gear()->CurrentOverrideStatConfig().IsOverrideProgression) << end;
    };
    expectGearsOfPreview("maximum");
    const int maxLevel = Gear()->CachedAnimaGearInfos()[2].second.Level;
    const int maxTier = Gear()->CachedAnimaGearInfos()[2].second.Tier;
    const int bonusLinesAtMax = page->BonusLineCount();
    EXPECT_GT(bonusLinesAtMax, 0) << "the preview's bonus total is listed";
    Pictures("gear-tab-preview-max");

    Press("PreviewCharacterAnimaGearPanel/previewUtilityGear");
    WaitUntil([this] { return Gear()->SelectedEquipmentAttribute() == EquipmentAttributeEnum::Utility; },
              "the utility gear");
    EXPECT_EQ(TextOf("PreviewCharacterAnimaGearPanel/previewGearInfoTitle"), "Utility Module");
    EXPECT_FALSE(Gear()->IsAnimaGearUpgradePanelOpen);
    const std::string progressAtMax = TextOf("PreviewCharacterAnimaGearPanel/previewGearInfoProgress");
    EXPECT_EQ(progressAtMax, fmt::format("{} - {}", *Gear()->Visualizer()->TryGetTierNumeral(maxTier), maxLevel));

    Press("PreviewCharacterAnimaGearPanel/previewGearMinLevel");
    WaitFor("PreviewCharacterAnimaGearPanel/previewGearMaxLevel");
    Seconds(0.5);
    EXPECT_EQ(Gear()->SelectedEquipmentAttribute(), EquipmentAttributeEnum::Utility) << "the choice holds";
    expectGearsOfPreview("minimum");
    const AnimaGearInfoModel& utilityAtMin = Gear()->CachedAnimaGearInfos()[2].second;
    EXPECT_TRUE(utilityAtMin.Tier < maxTier || utilityAtMin.Level < maxLevel) << "the minimum is below the maximum";
    EXPECT_NE(TextOf("PreviewCharacterAnimaGearPanel/previewGearInfoProgress"), progressAtMax);
    EXPECT_TRUE(page->ButtonOf(EquipmentAttributeEnum::Utility)->IsSelected());
    Pictures("gear-tab-preview-min");

    LocalizationHelper::SetLanguage("TH");
    Press("PreviewCharacterAnimaGearPanel/previewGearMaxLevel");
    WaitFor("PreviewCharacterAnimaGearPanel/previewGearMinLevel");
    Seconds(0.5);
    EXPECT_EQ(TextOf("PreviewCharacterAnimaGearPanel/previewGearInfoTitle"), "โมดูลสนับสนุน");
    EXPECT_EQ(TextOf("PreviewCharacterAnimaGearPanel/previewGearInfoProgress"), progressAtMax) << "back at the maximum";
    Picture("gear-tab-preview-th");
    LocalizationHelper::SetLanguage("EN");
    Cadets().Hide();
}

} // namespace
} // namespace pellinor
