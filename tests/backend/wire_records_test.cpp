/*
 * Reads short JSON texts into the backend's records with FromJson and checks what the records then
 * hold. Table keys arrive as text and are matched to enum members: an unknown key throws
 * JsonError, while a null entry in a table is dropped and the rest is kept. The later tests cover
 * writing a character back out, the colon-separated leaderboard entry, copies, the battle report's
 * running best, rarity colours and a squad slot's partner.
 */
#include "game/backend/enums/character_enums.h"
#include "game/backend/models/item_models.h"
#include "game/backend/models/player_model.h"
#include "game/backend/models/squad_models.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using WireRecords = EngineTest;

// Case counts in a key: softcurrency is refused here, while SoftCurrency converts further down. A
// key that belongs to another table is refused too, as PrimeArenaTicket is among the drills
// tickets. One such key deep inside a character is enough to lose the whole PlayerModel.
TEST_F(WireRecords, AKeyThatNamesNothingFailsTheWholeDocument) {
    for (const char* json : {R"({"Wallet": {"softcurrency": 1}})", R"({"Wallet": {"": 1}})",
                             R"({"DrillsTickets": {"PrimeArenaTicket": {}}})", R"({"ArenaTickets": {"": {}}})",
                             R"({"Squad": {"Blitz": {}}})", R"({"Characters": [{"Skills": {"Flash": {}}}]})",
                             R"({"Characters": [{"EnhancementPresets": {"0": {}}}]})"})
        EXPECT_THROW(FromJson<PlayerModel>(json), JsonError) << json;
    EXPECT_THROW(FromJson<LootBoxResultModel>(R"({"wallet": null})"), JsonError);
    EXPECT_THROW(ModelConverter::ConvertWallet({{"Gold", 1}}), JsonError);

    // A null table reads as an empty one. A field that is absent altogether depends on the record:
    // Wallets of the crafting response stays unset, while BlitzModel exists even when the text is
    // empty.
    EXPECT_TRUE(FromJson<PlayerModel>(R"({"Wallet": null})").Wallets.empty());
    EXPECT_FALSE(FromJson<CraftingResponseModel>("{}").Wallets);
    EXPECT_TRUE(FromJson<BlitzClaimRewardResponseModel>("{}").BlitzModel);
}

// A null where a record of a table is due would leave a hole that every later use of the table trips over.
TEST_F(WireRecords, ANullRecordInATableIsLeftOutAndTheRestIsRead) {
    const PlayerModel player = FromJson<PlayerModel>(
        R"({"InventoryItems": {"x": null, "y": {"ItemId": "y", "Amount": 2}}, "Characters": [null, {"Id": "max"}],
            "Squad": {"Main": null, "Tower": {"Squads": [null]}}, "DrillsTickets": {"GauntletDrillsTicket": null},
            "Subscriptions": {"gold": [null, {"IsActive": true}]}, "Stamina": null})");
    EXPECT_EQ(player.InventoryItems.Keys(), std::vector<std::string>{"y"});
    EXPECT_EQ(player.InventoryItems.at("y")->Amount, 2);
    ASSERT_EQ(player.Characters.size(), 1u);
    EXPECT_EQ(player.Characters[0]->CharacterID, "max");
    // Main was null and is gone, so Tower is the one squad left. Its own list held a single null
    // and ends up empty by the same rule.
    EXPECT_EQ(player.Squads.size(), 1u);
    EXPECT_TRUE(player.Squads.at(SquadTypeEnum::Tower)->Squads.empty());
    EXPECT_TRUE(player.DrillsTicketsDict.empty());
    ASSERT_EQ(player.Subscriptions.at("gold").size(), 1u);
    EXPECT_TRUE(player.Subscriptions.at("gold")[0]->IsActive);
    EXPECT_FALSE(player.Stamina) << "a record of its own may be null";
}

TEST_F(WireRecords, ATableKeyedByTextIsConvertedToItsMembersAndAnUnknownTextFails) {
    const auto drill = MakeShared<PlayerDrillsTicketModel>();
    const auto arena = MakeShared<PlayerArenaTicketModel>();
    const auto squad = MakeShared<SquadTypeInfo>();
    const auto drills = ModelConverter::ConvertDrillsTickets({{"GauntletDrillsTicket", drill}});
    const auto arenas = ModelConverter::ConvertArenaTickets({{"PrimeArenaTicket", arena}});
    const auto squads = ModelConverter::ConvertSquad({{"BossRaid", squad}, {"Main", nullptr}});
    EXPECT_EQ(drills.at(DrillsTicketTypeEnum::GauntletDrillsTicket), drill);
    EXPECT_EQ(arenas.at(ArenaTicketTypeEnum::PrimeArenaTicket), arena);
    // The wire calls this member BossRaid. Its C++ name, Blitz, is no valid key and throws below.
    EXPECT_EQ(squads.at(SquadTypeEnum::Blitz), squad);
    // Main counts although its value is null: the converter keeps null values, so nulls are
    // dropped while the JSON is read and not here.
    EXPECT_EQ(squads.size(), 2u);
    EXPECT_TRUE(ModelConverter::ConvertSquad({}).empty());
    EXPECT_EQ(ModelConverter::ConvertWallet({{"SoftCurrency", 5}}).at(CurrencyId::SoftCurrency), 5);

    EXPECT_THROW(ModelConverter::ConvertDrillsTickets({{"PrimeArenaTicket", drill}}), JsonError);
    EXPECT_THROW(ModelConverter::ConvertArenaTickets({{"", arena}}), JsonError);
    EXPECT_THROW(ModelConverter::ConvertSquad({{"Blitz", squad}}), JsonError);
}

TEST_F(WireRecords, ACharacterIsReadAndLentOnUnderTheWiresKeys) {
    // Number keys are parsed leniently: " 1" with its leading space becomes preset 1, while the
    // keys x and y are no numbers and their entries are left out. The Quality of the Utility gear
    // arrives as its Tier.
    const auto character = FromJson<CharacterModel>(R"({"Id": "max", "Skills": {"flash": {"Level": 2}},
        "characterEquipmentProgression": {"Utility": {"Quality": 2, "XP": 40}},
        "EnhancementPresets": {"x": {"Enhancements": {}}, " 1": {"Enhancements": {"2": {"Tier": "B"}, "y": {}}}}})");
    EXPECT_EQ(character.AnimaGearPathsProgression.at(EquipmentAttributeEnum::Utility).Tier, 2);
    EXPECT_EQ(character.EnhancementPresetsByPresetIndex.at(1)->EnhancementsBySlotIndex.at(2)->TierEnum.Value(), "b");
    // The text is compared whole, so the order of the fields and the defaults written for unset
    // ones both count. Tier was read from the letter B and goes out as the number 2, and the gear
    // progression is not passed on.
    EXPECT_EQ(ToJson(BaseCharacterWithProgressionModel::From(character)),
              R"({"Id":"max","XP":0,"Quality":0,"LimitBreak":0,"Skills":{"flash":{"Level":2,"IsLocked":false}},)"
              R"("EnhancementPresets":{"1":{"Enhancements":{"2":{"StatType":null,"Value":0.0,"icon_atlas_name":"",)"
              R"("icon_asset_name":"","Tier":2}}}},"EnhancementPreset":0})");
}

TEST_F(WireRecords, ALeaderboardEntryIsSplitAtItsColons) {
    // Fields go by position: 900 is the fourth part and 3 the fifth. A thirteenth part is ignored,
    // and the space before true does no harm.
    const auto blitz =
        FromJson<BossRaidLeaderboardItemModel>(R"({"Data": "C:Ann:10:900:3:p:s:av:m1:m2:r: true:extra"})");
    EXPECT_EQ(std::tie(blitz.AccumulatedScore, blitz.Rank, blitz.RentedCharacterId, blitz.IsLast),
              std::tuple(900, 3, "r", true));
    // Empty parts keep their place, so av is still the seventh of twelve.
    const auto arena = FromJson<ArenaLeaderboardItemModel>(R"({"Data": "C:Ann:10:3:::av:a:b:c:d:False"})");
    EXPECT_EQ(std::tie(arena.Rank, arena.AvatarId, arena.FourthCharacterId), std::tuple(3, "av", "d"));

    // An entry with too few parts logs an error and leaves the fields at their defaults; even the
    // C that was present is not taken over. Missing data or a score that is no number throws
    // instead.
    ExpectError("data length 2 is not 12");
    EXPECT_EQ(FromJson<ArenaLeaderboardItemModel>(R"({"Data": "C:Ann"})").PlayerCode, "");
    for (const char* json : {"{}", R"({"Data": "C:Ann:10:many:3:p:s:av:m1:m2:r:True"})"})
        EXPECT_THROW(FromJson<BossRaidLeaderboardItemModel>(json), JsonError) << json;
}

TEST_F(WireRecords, CopiesKeepEverythingAndShareNothing) {
    // A mail's copy holds copies of its rewards: the same id, item, kind and amount, without the action.
    const auto mail = FromJson<InboxItemModel>(
        R"({"Attachements": [{"ID": "r1", "ItemID": "vial", "Amount": 3, "Action": "5", "ActionParameters": "vial"}]})");
    // The copied mail is a temporary that dies at the end of this statement; the shared pointer
    // keeps its reward alive for the checks below.
    const Shared<RewardModel> attachment = mail.Copy()->Attachements.at(0);
    EXPECT_NE(attachment, mail.Attachements[0]);
    EXPECT_EQ(std::tie(attachment->ID, attachment->ItemID, attachment->Type, attachment->Amount),
              std::tie(mail.Attachements[0]->ID, mail.Attachements[0]->ItemID, mail.Attachements[0]->Type,
                       mail.Attachements[0]->Amount));
    EXPECT_EQ(attachment->Amount, 3);
    EXPECT_EQ(attachment->Action + attachment->ActionParameters, "");

    const auto squad = FromJson<SquadInfo>(R"({"Characters": ["max", null], "RentedCharacter": {"OwnerCode": "A"}})");
    // If Clone shared the rented character, this write would reach the original and its owner
    // would read B.
    squad.Clone()->RentedCharacter->OwnerCode = "B";
    EXPECT_EQ(squad.RentedCharacter->OwnerCode, "A");
    // The null takes up a slot without counting as a character: two pairings, one character.
    EXPECT_EQ(squad.CharacterCount(), 1);
    EXPECT_EQ(squad.CharacterPairings.size(), 2);
    EXPECT_TRUE(FromJson<ArenaSquadModel>(R"({"Characters": ["max"], "IsBot": true})").CharacterPairings.empty());
}

TEST_F(WireRecords, ATieHasNoMostValuableCharacter) {
    BattleReportData report(BattleReportStatType::DamageDealt, {"max", "", "anne"});
    report.UpdateStat("max", 10.2f);
    report.UpdateStat("max", 0.3f);
    // An id that was not given to the constructor is ignored; otherwise 99 would lead and enter
    // the sum.
    report.UpdateStat("stranger", 99);
    EXPECT_EQ(report.MVPCharacterID, "max");
    // Now max has 10.2 + 0.3 = 10.5 and anne 10, yet they tie at 10, because the highest amount is
    // a whole number while the sum keeps the fractions.
    report.UpdateStat("anne", 10);
    EXPECT_EQ(report.MVPCharacterID, "");
    EXPECT_EQ(report.HighestAmount, 10);
    EXPECT_FLOAT_EQ(report.SumAmount, 20.5f);
}

TEST_F(WireRecords, ARarityGivesItsHistoryColoursWithTheBackgroundsOwnAlpha) {
    EXPECT_EQ(CharacterRarityEnum::Epic->TryGetHistoryNameColor(), Color::FromHex(0xC854FF));
    EXPECT_EQ(CharacterRarityEnum::Epic->TryGetHistoryBGColor(), Color::FromHex(0xC854FF, 0.149f));
    EXPECT_EQ(CharacterRarityEnum::Legend->TryGetHistoryBGColor(), Color::FromHex(0xFDD56C, 0.349f));
    // Black is a colour like any other here and differs from having no colour, which the next
    // checks expect.
    EXPECT_EQ(CharacterRarityEnum::Rare->TryGetHistoryNameColor(), Color::FromHex(0x000000));
    EXPECT_FALSE(CharacterRarityColumns{}.TryGetHistoryNameColor()) << "an empty text parses to nothing";
    EXPECT_FALSE(CharacterRarityColumns{}.TryGetHistoryBGColor());
}

TEST_F(WireRecords, ASlotThatLosesItsPartnerKeepsNoPartnerIndexOrBond) {
    CharacterPairingInfo slot;
    slot.SetPartner("anne", 2, BondTypeEnum::Friend);
    ASSERT_TRUE(slot.HasPartner());
    // Id, index and bond must be cleared together, or the slot would still describe a bond with
    // nobody.
    slot.RemovePartner();
    EXPECT_FALSE(slot.HasPartner());
    EXPECT_EQ(slot.PartnerID, "");
    EXPECT_EQ(slot.PartnerSquadIndex, -1);
    EXPECT_EQ(slot.BondType, BondTypeEnum{});
}

} // namespace
} // namespace pellinor
