/*
 * Checks how the manager turns a JSON document into its tables: that the sample game is read
 * whole, that two quicker ways of reading agree with a plain one, and that the ids in the sample
 * lead to rows. The readers here walk the loader's own field descriptions, so they follow new
 * fields without change. Later tests load small documents to pin down what happens to broken
 * tables, derived tables and mock-up assets. A mock-up test mounts its assets first, then builds a
 * manager that names them, calls Init and loads a document.
 */
#include "game_data_test.h"

#include "engine/core/json.h"
#include "engine/core/json_document.h"
#include "engine/core/text.h"
#include "game/backend/enums/character_enums.h"
#include "game/data/game_data_mockups.h"
#include "game/data/game_data_tables.h"
#include "game/data/records/act_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/item_data.h"
#include "game/data/records/mockup_data.h"
#include "game/data/records/progression_data.h"
#include "game/data/records/skill_data.h"
#include "game/data/records/sound_data.h"
#include "game/data/records/stage_data.h"
#include "sandbox/assets.h"
#include "support/engine/assets_dir.h"

namespace pellinor {

namespace {

using GameDataLoad = GameDataTest;

/// Reads `json` as `type` would, noting every member that no field takes and every text that names no member of its
/// enumeration. `scratch` is a value of that type.
void FindUnread(const JsonValue& json, const FieldType& type, void* scratch, const std::string& path,
                std::vector<std::string>& unread) {
    // A null gives nothing to compare, and returning here keeps the cases below from asking it for
    // elements, members or text.
    if (json.IsNull())
        return;
    switch (type.kind) {
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        // The scratch optional has to hold a value before its inside can be described, so emplace
        // makes one and passes on its address.
        return FindUnread(json, nullable.element(), nullable.emplace(scratch), path, unread);
    }
    case FieldKind::List:
        // The list makes each scratch element itself and lends its address to the callback, so the
        // element is walked while it is being appended.
        for (const JsonValue& item : json.Elements())
            type.As<ListType>().append(scratch, [&](void* element) {
                FindUnread(item, type.As<ListType>().element(), element, path, unread);
            });
        return;
    case FieldKind::Map:
        // A map's keys are data, not field names, so none of them can be unread; each gets a
        // scratch entry and joins the path, as in "rewards.a".
        for (const auto& [key, value] : json.Members())
            FindUnread(value, type.As<MapType>().element(), type.As<MapType>().insert(scratch, key), path + "." + key,
                       unread);
        return;
    case FieldKind::Record: {
        // The fields are described against this very scratch value, so each field's address points
        // into it and can be handed to the next call down.
        const auto fields = ListFields([&](Fields& list) { type.As<RecordType>().describe(scratch, list); });
        for (const auto& [key, value] : json.Members()) {
            // An unknown member is noted by its path and not entered: nothing describes what lies
            // below it, so one line stands for the whole subtree.
            if (const auto field = std::ranges::find(fields, key, &Field::name); field != fields.end())
                FindUnread(value, *field->type, field->address, path + "." + key, unread);
            else
                unread.push_back(path + "." + key);
        }
        return;
    }
    case FieldKind::StringEnum:
        // The parse writes into scratch and its result tells whether the text names a member. A
        // misspelt value is noted with its path, as in "table.row.field = text".
        if (!type.As<ValueType>().parse(scratch, json.Text()))
            unread.push_back(path + " = " + json.Text());
        return;
    // Numbers, plain texts and the other kinds have no names to miss, so they end the walk.
    default: return;
    }
}

TEST_F(GameDataLoad, EveryKeyOfTheSampleGameIsRead) {
    const std::string text = sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes;
    Load(text);

    // The bindings hold addresses inside this object, so it has to live as long as they are used.
    // It is apart from the tables that Load filled.
    GameDataTables scratch;
    const auto bindings = scratch.Bindings();
    // One binding and one log line stand for each table, so a table added to the game data moves
    // both numbers. The log count proves that the load set all of them, not merely that they are
    // declared.
    EXPECT_EQ(bindings.size(), 152u);
    EXPECT_EQ(CountLogged("Set data["), 152);
    std::vector<std::string> unread;
    // The walk starts from the document's keys and not from the bindings, since a table that no
    // binding claims would otherwise go unnoticed.
    for (const auto& [key, table] : JsonValue::Parse(text).Members()) {
        if (const auto binding = std::ranges::find(bindings, key, &GameDataTables::Binding::key);
            binding != bindings.end())
            FindUnread(table, binding->type, binding->address, key, unread);
        else
            unread.push_back(key);
    }
    // Joined into one text, a failure prints all the unread paths at once.
    EXPECT_EQ(Join(unread, "\n"), "");
}

/// Reads as the loader does, each field looked up by its name, with no memory of the rows before.
void PlainRead(const JsonValue& json, const FieldType& type, void* address) {
    switch (type.kind) {
    case FieldKind::Nullable: {
        const auto& nullable = type.As<NullableType>();
        // Null empties the optional; any other value first makes an element to read into. Both
        // branches are void, which lets the function return the expression.
        return json.IsNull() ? nullable.clear(address) : PlainRead(json, nullable.element(), nullable.emplace(address));
    }
    case FieldKind::List: {
        const auto& list = type.As<ListType>();
        // Clearing first makes the reading replace the old elements; without it a second read into
        // the same address would append to them.
        list.clear(address);
        for (const JsonValue& item : json.Elements())
            list.append(address, [&](void* element) { PlainRead(item, list.element(), element); });
        return;
    }
    case FieldKind::Map: {
        const auto& map = type.As<MapType>();
        // As with lists, entries from an earlier read have to go, or keys that the new text lacks
        // would stay.
        map.clear(address);
        for (const auto& [key, value] : json.Members())
            PlainRead(value, map.element(), map.insert(address, key));
        return;
    }
    case FieldKind::Record: {
        const auto& record = type.As<RecordType>();
        // A null record is cleared and left at once, so the step after reading does not run for
        // it.
        if (json.IsNull())
            return record.clear(address);
        // A field whose member is absent keeps the value it had, which is how defaults survive; a
        // member that is present but null is still read.
        for (const Field& field : ListFields([&](Fields& fields) { record.describe(address, fields); }))
            if (json.Has(field.name))
                PlainRead(json[field.name], *field.type, field.address);
        // Runs once all the fields are in place, since a record may work out further values from
        // them; any earlier and it would see half a row.
        record.afterRead(address);
        return;
    }
    // Single values hold no rows or fields to remember, so the ordinary reader serves as its own
    // yardstick for them.
    default: json.Read(address, type);
    }
}

// The loader reads a row by the way that rows of the same members went before it; each table must come out as a plain
// reading, field by field, makes it.
TEST_F(GameDataLoad, EveryTableOfTheSampleGameReadsAsAPlainReadingOfItsFields) {
    const JsonValue document = JsonValue::Parse(sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes);
    GameDataTables quick;
    GameDataTables plain;
    const auto read = quick.Bindings();
    const auto expected = plain.Bindings();
    // Both lists come from the same type, so index i names the same table in each. The trace adds
    // the table's key to a failure.
    for (size_t i = 0; i < read.size(); i++) {
        SCOPED_TRACE(read[i].key);
        const JsonValue table = document[read[i].key];
        table.Read(read[i].address, read[i].type);
        PlainRead(table, expected[i].type, expected[i].address);
        // The tables are known here only as an address and a type, so they are written back to
        // JSON and compared as text, which also covers nested rows.
        EXPECT_EQ(detail::WriteJson(read[i].address, read[i].type),
                  detail::WriteJson(expected[i].address, expected[i].type));
    }
}

// The loader parses the document for reading alone; each table must come out as it reads from a `JsonValue`.
TEST_F(GameDataLoad, EveryTableOfTheSampleGameReadsFromTheLoadersDocumentAsFromAValue) {
    const std::string text = sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes;
    const JsonDocument document(text);
    const JsonValue value = JsonValue::Parse(text);
    GameDataTables loaded;
    GameDataTables expected;
    const auto read = loaded.Bindings();
    const auto plain = expected.Bindings();
    for (size_t i = 0; i < read.size(); i++) {
        SCOPED_TRACE(read[i].key);
        // Asserted before reading, since a table absent from both sides would leave two equal
        // defaults and pass without comparing anything.
        ASSERT_TRUE(document.Has(read[i].key));
        // Both sides go through apply, so whatever a binding does around the reading happens to
        // both, and the source of the values is the one difference between them.
        read[i].apply([&](void* address, const FieldType& type) { document.ReadMember(read[i].key, address, type); });
        plain[i].apply([&](void* address, const FieldType& type) { value[read[i].key].Read(address, type); });
        EXPECT_EQ(detail::WriteJson(read[i].address, read[i].type), detail::WriteJson(plain[i].address, plain[i].type));
    }
}

// Follows the ids from act to stage, substage, wave and enemy, the way a battle would be set up,
// and then from each cutscene skill to its actions. The loops start from the acts, so a stage that
// no act names is not visited.
TEST_F(GameDataLoad, TheSampleGamesStagesAndSkillsLeadSomewhere) {
    Load(sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes);
    for (const auto& [mode, acts] : data->GetAllRewardsActData()) {
        for (const auto& act : acts) {
            SCOPED_TRACE(act->ID);
            for (const auto& [star, objective] : act->Objectives)
                EXPECT_TRUE(data->TryGetGameConditionByID(objective->ID));
            for (const std::string& substage : data->TryGetStageData(mode, act->StageID)->GetAllSubstages()) {
                for (const std::string& wave : data->TryGetSubstageData(mode, substage)->EnemyWaveIDs) {
                    for (const std::string& enemy : data->TryGetEnemyWaveData(mode, wave)->EnemyIDs)
                        EXPECT_TRUE(data->TryGetCharacterData(enemy) || data->TryGetCustomPlayableCharacterData(enemy))
                            << enemy;
                }
            }
        }
    }
    for (const auto& skill : data->GetAllCutsceneSkillData()) {
        for (const std::string& action : skill->ActionIds)
            EXPECT_TRUE(data->TryGetSkillActionDataById(action)) << action;
    }
}

// The battle's row of portraits shows whose skill charges where; an emblem of the skill would leave that to guess.
TEST_F(GameDataLoad, EveryCadetsSkillPortraitInBattleIsItsOwnPicture) {
    Load(sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes);
    int portraits = 0;
    for (const auto& [id, asset] : data->GetAllPlayableCharacterAssetData())
        for (const CharacterSkillQualityEnum quality :
             {CharacterSkillQualityEnum::Basic, CharacterSkillQualityEnum::Ex})
            if (const Shared<FlashSkillData> flash = data->TryGetFlashSkillDataByCharacterId(asset->ID, quality)) {
                portraits++;
                EXPECT_EQ(flash->CombatAtlasName + "/" + flash->CombatIconName,
                          asset->CharacterIconAtlas + "/" + asset->CharacterIconName)
                    << flash->Id;
            }
    // Guards against an empty pass: if the lookups found nothing, the comparisons above would not
    // run and the test would say nothing about portraits.
    EXPECT_GT(portraits, 40);
}

TEST_F(GameDataLoad, ABadOrMissingTableKeepsItsValueWhileTheRestLoad) {
    int loads = 0;
    // Adds one when the config counts as obtained at the moment of the event, and nothing
    // otherwise, so the sum also proves that the flag is set before listeners are called.
    data->EventLoadGameDataCompleted.Add(&listener, [&] { loads += data->HasObtainedRemoteConfig(); });
    // Gives four tables a known value, so that what the second load keeps can be told from what it
    // replaces.
    Load(R"({"game_info": {"max_level": 7}, "rewards": {"a": {}}, "player_xp_data": {"1": {}}, "inbox": {"old": {}}})");
    ExpectError("At $");
    ExpectError("Error parsing data: gameConfig, 5");
    ExpectError("Error parsing data: playerXPData");
    // Two tables are bad: game_info is a number, and "x" is no level. "Rewards" with a capital
    // names no table, so rewards counts as absent. The null entry in inbox does not make that
    // table fail.
    Load(
        R"({"game_info": 5, "player_xp_data": {"2": {}, "x": {}}, "Rewards": {}, "inbox": {"new": {}, "void": null}})");

    // The second load completes as well, although two of its tables were refused.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(data->GetGameConfig()->MaxLevel, 7);
    // The refused table is kept whole: the good row "2" that came before "x" is dropped with it,
    // and the old key 1 remains.
    EXPECT_EQ(data->GetPlayerXPData().Keys(), std::vector{1});
    EXPECT_TRUE(data->TryGetRewardDataByRewardID("a"));
    EXPECT_TRUE(data->TryGetInboxData("new"));
    // A table that reads well replaces its predecessor, so the old mail is gone; rows are not
    // merged across loads.
    EXPECT_FALSE(data->TryGetInboxData("old"));
}

TEST_F(GameDataLoad, TextThatIsNoObjectAndAMissingPackagedDocumentAreFailures) {
    // The two texts fail at different points: "<html>" does not parse, while "[]" is proper JSON
    // but holds no tables. Hence two different messages.
    ExpectError("Not JSON");
    ExpectError("not a JSON object");
    EXPECT_FALSE(data->LoadDocument("<html>"));
    EXPECT_FALSE(data->LoadDocument("[]"));
    EXPECT_FALSE(data->HasObtainedRemoteConfig());

    // With the local config forced, the load goes to a packaged document that this test does not
    // provide, so it ends without a config even though no download is involved.
    ExpectError("is missing");
    ExpectError("Failed to load GameData JSON");
    const auto local =
        Build(R"(<object><GameDataManager isForceUsingLocalConfig="true"/></object>)")->GetComponent<GameDataManager>();
    local->LoadRemoteGameConfig();
    EXPECT_FALSE(local->HasObtainedRemoteConfig());
}

TEST_F(GameDataLoad, DerivesTheMergedTables) {
    // Sets up ids that clash across tables. "twin" is both a shard and a stone material, and "hit"
    // is both a skill action and a basic attack.
    Load(R"({"game_info": {"direct_damage_types": ["damage_echo"]},
        "character_shards_data": {"k": {"id": "shard", "active": true}, "twin": {"id": "twin"}},
        "stone_materials_data": {"twin": {"id": "twin", "sub_type": "Helix", "tier": "2"}},
        "character_skill_action_data": {"hit": {"action_value": 1}},
        "character_basic_attack_action_data": {"hit": {"action_value": 2}}})");
    // Only "shard" is marked active, so the active list leaves out "twin" while the plain lookup
    // still finds it.
    EXPECT_EQ(data->ActiveItemData().Keys(), std::vector<std::string>{"shard"});
    // For an id in both tables the material wins over the shard, so "twin" comes out as an upgrade
    // material.
    EXPECT_EQ(data->TryGetItemData("twin")->Category(), ItemCategory::UpgradeMaterial);
    EXPECT_FALSE(data->TryGetUpgradeMaterialData("shard"));
    EXPECT_TRUE(data->TryGetUpgradeStoneMaterialData(StoneUpgradeMaterialSubtype::Helix, 2));
    // The basic attack's row goes over the skill action of the same id: 2 replaces 1.
    EXPECT_EQ(data->TryGetSkillActionDataById("hit")->ActionValue, 2);
    EXPECT_TRUE(data->IsDirectDamageType(ActionClassEnum::DamageEcho));
    // A list given by the document replaces the default one and does not extend it, so the normal
    // attack no longer counts as direct.
    EXPECT_FALSE(data->IsDirectDamageType(ActionClassEnum::NormalAttack));
}

TEST_F(GameDataLoad, MockupsReplaceTablesAndPreconfiguredSoundsServeUntilThen) {
    Mount(R"(
        <PreconfigSoundData address="Early"><rawData id="early"/></PreconfigSoundData>
        <MockupSoundData address="Sounds"><rawData id="a" playlist_name="first"/><rawData id="a" playlist_name="second"/></MockupSoundData>
        <MockupGameConfig address="Config"><rawData max_level="3"/></MockupGameConfig>)");
    const auto mocked = Build(R"(<object><GameDataManager isForceUsingMockupData="true" preconfigSoundData="Early"
        mockupSoundData="Sounds" mockupGameConfig="Config"/></object>)")
                            ->GetComponent<GameDataManager>();
    mocked->Init(nullptr);
    // No document has been loaded yet, so this sound can only come from the preconfigured asset
    // that Init took in.
    EXPECT_TRUE(mocked->TryGetSoundData("early"));

    mocked->LoadDocument(R"({"sound_data": {"b": {}}, "inbox": {"mail": {}}})");
    // The document's "b" is gone: with mock-ups forced, the asset takes the place of the whole
    // table.
    EXPECT_EQ(mocked->GetAllSoundData().Keys(), std::vector<std::string>{"a"});
    // Two records share the id "a", and the later one is kept.
    EXPECT_EQ(mocked->TryGetSoundData("a")->PlaylistName, "second");
    EXPECT_EQ(mocked->GetGameConfig()->MaxLevel, 3);
    // The mock-up sets nothing but the level, so these two answers come from the config's own
    // defaults.
    EXPECT_TRUE(mocked->IsEliteCharacterType(CharacterTypeEnum::Boss));
    EXPECT_TRUE(mocked->IsDirectDamageType(ActionClassEnum::NormalAttack));
    // No asset is assigned for the inbox, so that table still comes from the document.
    EXPECT_TRUE(mocked->TryGetInboxData("mail"));
}

// Merged sounds replace those of their id and keep the rest; a replaced action table still takes the basic attacks.
TEST_F(GameDataLoad, MockupSoundsMergeIntoTheDocumentsAndMockupActionsTakeTheBasicAttacks) {
    Mount(R"(
        <MockupSoundData address="Sounds"><rawData id="a" playlist_name="mock"/><rawData id="c" playlist_name="mock"/></MockupSoundData>
        <MockupSkillActionData address="Actions"><rawData action_id="cast"/></MockupSkillActionData>)");
    const std::string document = R"({"sound_data": {"a": {"playlist_name": "doc"}, "b": {"playlist_name": "doc"}},
        "character_skill_action_data": {"doc": {"action_id": "doc"}},
        "character_basic_attack_action_data": {"hit": {"action_id": "hit"}}})";
    const auto merged = Build(R"(<object><GameDataManager isForceProcessMockupSoundData="true" mockupSoundData="Sounds"
        mockupSkillActionData="Actions"/></object>)")
                            ->GetComponent<GameDataManager>();
    merged->Init(nullptr);
    merged->LoadDocument(document);
    // "a" is in both and takes the asset's row, "b" stays from the document and "c" is added from
    // the asset, as the playlists below confirm.
    EXPECT_EQ(merged->GetAllSoundData().Keys(), (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& [id, playlist] : {std::pair("a", "mock"), {"b", "doc"}, {"c", "mock"}})
        EXPECT_EQ(merged->TryGetSoundData(id)->PlaylistName, playlist) << id;
    EXPECT_TRUE(merged->TryGetCharacterSkillActionData("doc")) << "no overlay without the mock-ups forced";

    const auto mocked = Build(R"(<object><GameDataManager isForceUsingMockupData="true"
        mockupSkillActionData="Actions"/></object>)")
                            ->GetComponent<GameDataManager>();
    mocked->Init(nullptr);
    mocked->LoadDocument(document);
    // The asset replaces the skill actions, so "doc" goes and "cast" comes. "hit" comes from the
    // document's basic attacks, which are merged in after the replacement.
    EXPECT_FALSE(mocked->TryGetCharacterSkillActionData("doc"));
    EXPECT_TRUE(mocked->TryGetCharacterSkillActionData("cast"));
    EXPECT_TRUE(mocked->TryGetCharacterSkillActionData("hit"));
    EXPECT_EQ(mocked->GetAllSoundData().Keys(), (std::vector<std::string>{"a", "b"})) << "only the assets assigned";
}

TEST_F(GameDataLoad, MockupsKeepBondsAndObjectivesInTheirEditedFormAndReadThemBack) {
    // An edited asset keeps keys and values as two lists side by side. Here three bond keys meet
    // two values: bren is Rival, cato is Friend, and dara has no partner in the second list.
    Mount(R"(
        <MockupCharacterBondTypeData address="Bonds">
          <rawData bond_from="ayla"><bond_to_key>bren</bond_to_key><bond_to_key>cato</bond_to_key>
            <bond_to_key>dara</bond_to_key><bond_to_value>Rival</bond_to_value><bond_to_value>Friend</bond_to_value>
          </rawData>
        </MockupCharacterBondTypeData>
        <MockupPlayableCharacterData address="Characters">
          <rawData id="c1" bond_id="ayla"/><rawData id="c2" bond_id="bren"/><rawData id="c3" bond_id="cato"/>
          <rawData id="c4" bond_id="dara"/>
        </MockupPlayableCharacterData>
        <MockupMissionStageData address="Missions">
          <rawData id="m1" time_limit="90">
            <objectives_serializable star="1" id="win" type="KillAllEnemies"/>
            <objectives_serializable star="2" id="fast" type="ClearTimeAtMost"><value>60</value></objectives_serializable>
          </rawData>
        </MockupMissionStageData>
        <MockupStageData address="Stages"><rawData id="s1" time_limit="30"/><rawData id="s1" time_limit="45"/></MockupStageData>
        <MockupPlayerCharacterQualityUpgradeRequirementData address="Quality">
          <rawData rarity="Rare"/><rawData rarity="Epic"/>
        </MockupPlayerCharacterQualityUpgradeRequirementData>)");
    const auto mocked = Build(R"(<object><GameDataManager isForceUsingMockupData="true"
        mockupCharacterBondTypeData="Bonds" mockupMissionStageData="Missions" mockupPlayableCharacterData="Characters"/></object>)")
                            ->GetComponent<GameDataManager>();
    mocked->Init(nullptr);
    mocked->LoadDocument("{}");
    // The lookup takes characters and goes through their bond ids: c1 is ayla and c2 is bren, the
    // first pair, so Rival.
    EXPECT_EQ(mocked->TryGetCharacterBond("c1", "c2"), BondTypeEnum::Rival);
    EXPECT_EQ(mocked->TryGetCharacterBond("c1", "c3"), BondTypeEnum::Friend);
    ExpectError("TryGetCharacterBond");
    EXPECT_FALSE(mocked->TryGetCharacterBond("c1", "c4")) << "only whole pairs count";

    // Calls the table builder directly, since the row has to be seen in its edited type and not
    // merely through the manager.
    const auto missions = MockupMissionStageTable(AssetLibrary::Load("Missions"));
    ASSERT_TRUE(missions.contains("m1"));
    EXPECT_EQ(missions.at("m1")->TimeLimit, 90);
    // The cast is to a reference, so a row of another type throws here instead of giving a null to
    // trip over later.
    const auto objectives =
        dynamic_cast<const SerializableMockupMissionStageData&>(*missions.at("m1")).GetObjectivesDictionary();
    // The objectives come from a flat list of elements and are keyed by the star that each one
    // carries.
    EXPECT_EQ(objectives.Keys(), (std::vector<int>{1, 2}));
    EXPECT_EQ(objectives.at(2)->ID, "fast");
    EXPECT_EQ(objectives.at(2)->Type, GameConditionEnum::ClearTimeAtMost);
    EXPECT_EQ(objectives.at(2)->Value, std::vector<std::string>{"60"});

    const auto stages = MockupStageTable(AssetLibrary::Load("Stages"));
    EXPECT_EQ(stages.Keys(), std::vector<std::string>{"s1"});
    EXPECT_EQ(stages.at("s1")->TimeLimit, 45) << "the later record of one id stays";
    EXPECT_TRUE(MockupStageTable(AssetLibrary::Load("Missions")).empty()) << "another kind of asset gives nothing";

    // These records carry a rarity but no id, so two of them must still give two entries, with
    // Epic, the second listed, at 1.
    const auto quality = MockupQualityUpgradeRequirementTable(AssetLibrary::Load("Quality"));
    ASSERT_EQ(quality.size(), 2u);
    EXPECT_EQ(quality.at(1)->Rarity, CharacterRarityEnum::Epic);
}

} // namespace

} // namespace pellinor
