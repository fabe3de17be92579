/*
 * Tests that the sample game's data on disk holds together: the ids, asset addresses, sprites,
 * sounds and texts that rows name must exist, and content rules hold for blitz rooms, boss waves,
 * tower cards and Thai texts. The reference test has ReferenceCheck index row ids from the merged
 * document and keys from the text files, then walks the separate game data files and gathers what
 * is missing by kind. The blitz test compares records read through the loaded manager, while the
 * tests after it parse the JSON files directly and need no fixture. Several tests count what they
 * examined, so that matching nothing is a failure.
 */
#include "game_data_test.h"

#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/asset.h"
#include "game/backend/enums/currency_id.h"
#include "game/backend/enums/game_mode_enums.h"
#include "game/data/enums/combat_character_enums.h"
#include "game/data/records/character_data.h"
#include "game/data/records/stage_data.h"
#include "sandbox/assets.h"
#include "support/engine/assets_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace pellinor {

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened yields an empty string, and no error is raised here.
std::string ReadText(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Directory iteration has no defined order, so the paths are sorted to make failure lists come out
// the same on each run. Subfolders are included, the extension has to match exactly, and a folder
// that does not exist makes the iterator throw.
std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first: with a text shorter than the ending, the subtraction would
    // wrap round and substr would throw. For "hit_sfx_id" and "_sfx_id" the last 7 of 10
    // characters are compared.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// Which tables an id that a field names may be a row of. Every table of a family shares the family's suffix.
const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> ID_FIELDS = {
    {{"action_id", "action_ids", "cutscene_action_id", "barrier_action_ids"},
     {"character_skill_action_data", "enemy_skill_action_data", "character_basic_attack_action_data"}},
    {{"combat_skill_ids", "combat_skill_ex_ids"}, {"player_character_combat_skill_data", "enemy_combat_skill_data"}},
    {{"bond_id", "character_id", "featured_character_id"},
     {"player_character_stats_data", "enemy_common_stats_data", "custom_player_character", "summon_object_data"}},
    {{"enemy_ids", "display_enemy_ids"},
     {"enemy_common_stats_data", "custom_player_character", "player_character_stats_data"}},
    {{"enemy_wave_ids"},
     {"mission_enemy_wave", "story_mode_enemy_wave", "tactical_drill_mode_enemy_wave", "anima_harvest_mode_enemy_wave",
      "blitz_mode_enemy_wave", "tower_mode_enemy_wave"}},
    {{"starting_substage_id", "end_substage_id", "substage_ids"},
     {"mission_substage", "story_mode_substage", "tactical_drill_mode_substage", "anima_harvest_mode_substage",
      "blitz_mode_substage", "tower_mode_substage", "arena_mode_substage"}},
    {{"stage_id"},
     {"mission_stage", "story_mode_stage", "tactical_drill_mode_stage", "anima_harvest_mode_stage", "blitz_mode_stage",
      "tower_mode_stage", "arena_mode_stage"}},
    {{"act_ids", "prev_act_id"},
     {"mission_mode_act", "story_mode_act", "tactical_drill_mode_act", "anima_harvest_mode_act"}},
    {{"chapter_id"},
     {"mission_mode_chapter", "story_mode_chapter", "tactical_drill_mode_chapter", "anima_harvest_mode_chapter"}},
    {{"normal_mode_id", "hard_mode_id", "nightmare_mode_id"}, {"mission_mode_chapter"}},
    {{"reward_id", "reward_ids", "reward_group_id", "reward_group_ids", "first_reward_id", "second_reward_id",
      "third_reward_id", "featured_reward_id", "daily_reward_group_id", "first_clear_reward_group_id",
      "first_all_objective_clear_reward_group_id"},
     {"rewards"}},
    {{"status_effect_id"}, {"character_status_effect_data"}},
    {{"summon_object_id"}, {"summon_object_data"}},
    {{"tutorial_dialog_ids"}, {"tutorial_dialog_data"}},
    {{"tutorial_ids"}, {"tutorial_data"}},
    {{"pre_combat_dialogue_id", "post_combat_dialogue_id"}, {"dialogue_data"}},
    {{"game_condition_ids", "intensity_unlock_condition_id", "unlock_tab_condition_id"}, {"game_condition"}},
    {{"auto_trigger_condition_ids"}, {"character_skill_auto_trigger_contidion"}},
    {{"player_skill_indicator_id", "enemy_skill_indicator_id"}, {"skill_indicator_data"}},
    {{"modifier_ids", "intensity_modifier_ids"}, {"gameplay_mode_modifier"}},
    {{"growth_pass_tier_id", "default_tier_ids"}, {"growth_pass_tier"}},
    {{"growth_pass_id"}, {"growth_pass_data"}},
    {{"details_id"}, {"loot_box_details"}},
    {{"rate_id"}, {"loot_box_rate"}},
    {{"featured_loot_box_id"}, {"loot_box_campaign"}},
    {{"tasks_group_id"}, {"tasks_event"}},
    {{"inbox_id"}, {"inbox"}},
    {{"bot_id"}, {"arena_bot_data"}},
    {{"custom_character_ids"}, {"custom_player_character"}},
    {{"character_shard_id"}, {"character_shards_data"}},
};

/// Fields that name an item: anything the item tables hold, or a character, which is given whole.
const std::set<std::string> ITEM_FIELDS = {"item_id", "header_bar_display_item_ids", "reward_claim_consumable_item_id",
                                           "feature_item_ids"};

/// An atlas field and the field beside it that names a sprite of that atlas.
const std::vector<std::pair<std::string, std::string>> SPRITE_FIELDS = {
    {"icon_atlas", "icon_name"},
    {"combat_atlas_name", "combat_icon_name"},
    {"skill_icon_atlas", "skill_icon_name"},
    {"skill_icon_atlas", "basic_attack_icon_name"},
    {"cut_in_atlas", "cut_in_icon_name"},
    {"asset_atlas", "asset_name"},
    {"atlas_cooldown_portrait_name", "cooldown_portrait_name"},
    {"atlas_ready_portrait_name", "Ready_portrait_name"},
    {"atlas_cross_skill_portrait_name", "cross_skill_portrait_name"},
    {"chapter_image_atlas_name", "chapter_image_asset_name"},
    {"background_icon_atlas", "background_icon_name"},
    {"profile_background_icon_atlas", "profile_background_icon_name"},
    {"character_icon_atlas", "character_icon_name"},
    {"character_background_icon_atlas", "character_background_icon_name"},
    {"signature_icon_atlas", "signature_icon_name"},
    {"dialog_character_icon_atlas", "dialog_character_icon_name"},
    {"combine_character_icon_atlas", "combine_character_icon_name"},
    {"full_body_character_atlas", "full_body_character_image_name"},
    {"full_body_bg_atlas", "full_body_bg_image_name"},
    {"lobby_bg_atlas", "lobby_bg_image_name"},
    {"skill_cut_in_atlas", "skill_cut_in_icon_name"},
    {"icon_atlas_name", "icon_asset_name"},
    {"atlas_name", "icon_name"},
    {"profile_rank_atlas_name", "profile_rank_icon_name"},
    {"character_card_image_atlas_name", "character_card_image_sprite_name"},
    {"banner_button_atlas", "banner_button_icon"},
    {"content_background_atlas_name", "content_background_icon_name"},
    {"content_decor_character_atlas_name", "content_decor_character_icon_name"},
    {"image_atlas_name", "image_sprite_name"},
    {"item_icon_atlas_name", "item_icon_sprite_name"},
};

// Judges a field by its ending alone. The last ending has no leading underscore, so a field named
// just sound_id matches, whereas a bare bgm_id does not.
bool IsSoundField(std::string_view field) {
    return EndsWith(field, "_sfx_id") || EndsWith(field, "_vo_id") || EndsWith(field, "_vo_ids") ||
           EndsWith(field, "_bgm_id") || EndsWith(field, "sound_id");
}

/// Fields whose templates belong to screens and scenes that the sample content does not have yet: the showcase, the
/// exploration scene, splash art, skill cut-ins, boss openings, banner art, the dialogue stage and the tower's floors.
/// A table's name before the field limits it to that table.
const std::set<std::string_view> UNBUILT_ADDRESS_FIELDS = {"showcase_character_model_path",
                                                           "showcase_anima_gear_model_path",
                                                           "exploration_character_model_path",
                                                           "full_body_splash_prefab",
                                                           "skill_cut_in_panel_asset_name",
                                                           "cutscene_opening_path",
                                                           "main_banner_prefab",
                                                           "dialogue_actors_prefab",
                                                           "profile_data.prefab_name",
                                                           "tower_mode_floor.prefab_name"};

bool IsAddressField(const std::string& table, const std::string& field) {
    // The exceptions are tested first because several of them end in _path or _prefab and would
    // otherwise count as addresses. The field prefab_name is exempt in profile_data and
    // tower_mode_floor, where the joined name is found in the set; in another table it is still an
    // address.
    if (UNBUILT_ADDRESS_FIELDS.contains(field) || UNBUILT_ADDRESS_FIELDS.contains(table + "." + field))
        return false;
    return EndsWith(field, "_path") || EndsWith(field, "_prefab") || field == "asset_name" || field == "prefab_name";
}

/// Where a reference was met: the file under the game data, its table and row, and the field.
struct Place {
    // Serves the report alone; the test passes the path relative to the game data folder.
    std::string file;
    // Also steers the checks: it selects the address exceptions limited to a table and turns off
    // the sound lookup inside sound_data.
    std::string table;
    // Key of the top-level row. Values nested deeper keep this same row, so a report leads to the
    // row and not to the inner object.
    std::string row;
};

/// Every dangling reference of the sample game, by kind, each with its file, row, field and value.
class ReferenceCheck {
public:
    // Indexes the merged document, so a reference in one file may point to a row that another file
    // defines. Tables that are not objects have no keyed rows and are left out. The manager is
    // held by reference and must outlive this object.
    ReferenceCheck(const GameDataManager& data, const JsonValue& merged) : data(data) {
        for (const auto& [table, rows] : merged.Members())
            if (rows.IsObject())
                for (const auto& [key, row] : rows.Members())
                    ids[table].insert(key);
        // A text counts as present when one entry has both its English and its Thai filled in. A
        // key with one of the two languages blank is therefore reported just like an unknown key.
        for (const char* source : {"packaged/texts", "texts"})
            for (const fs::path& file : JsonFilesUnder(AssetsDir() / source))
                for (const auto& [key, languages] : JsonValue::Parse(ReadText(file)).Members())
                    if (!languages["EN"].Text().empty() && !languages["TH"].Text().empty())
                        texts.insert(key);
    }

    // Adds one file's findings to dangling, so calls for several files accumulate. The path is
    // what gets read; the name is what the reports show.
    void CheckFile(const fs::path& file, const std::string& name) {
        for (const auto& [table, rows] : JsonValue::Parse(ReadText(file)).Members()) {
            if (!rows.IsObject())
                continue;
            for (const auto& [row, value] : rows.Members())
                Visit(Place{name, table, row}, value);
        }
    }

    // Report lines grouped by kind. The test asks for the kinds by name, so a kind newly passed to
    // Report has to be added to the test's list as well, or its lines would not fail anything.
    std::map<std::string, std::vector<std::string>> dangling;

private:
    // Recurses through nested objects and arrays with the place unchanged. Strings are examined
    // from the object that owns them, because a check may depend on sibling fields such as type or
    // action_class.
    void Visit(const Place& place, const JsonValue& value) {
        if (value.IsArray()) {
            for (const JsonValue& element : value.Elements())
                Visit(place, element);
            return;
        }
        if (!value.IsObject())
            return;
        const auto members = value.Members();
        std::set<std::string> sprites;
        // Sprite pairs come before the single fields, and the sprite field is remembered so that
        // the loop below does not judge it again. With asset_atlas beside it, asset_name is a
        // sprite; without it, asset_name goes on to Check and counts as an address.
        for (const auto& [atlas, sprite] : SPRITE_FIELDS) {
            if (!value.Has(atlas) || !value.Has(sprite))
                continue;
            sprites.insert(sprite);
            CheckSprite(place, sprite, value[atlas].Text(), value[sprite].Text());
        }
        for (const auto& [field, member] : members) {
            // The first element decides how an array is treated: a list that starts with a string
            // is checked value by value under its field name, while a list of objects is visited.
            // The test for emptiness has to precede front(), and an empty array falls through with
            // nothing to check.
            if (member.IsObject() ||
                (member.IsArray() && !member.Elements().empty() && !member.Elements().front().IsString())) {
                Visit(place, member);
                continue;
            }
            if (sprites.contains(field))
                continue;
            // A lone value is wrapped in a list of one, so that action_id and action_ids share the
            // same path. An empty string means that nothing is referred to and is passed over.
            for (const JsonValue& element : member.IsArray() ? member.Elements() : std::vector{member})
                if (element.IsString() && !element.Text().empty())
                    Check(place, value, field, element.Text());
        }
    }

    // Picks the rule by the field's name, and the first match wins: projectile, id family, item,
    // sound, text, then address. A field that fits none of them is accepted unchecked. The owner
    // is the innermost object holding the field, and its other members settle what an item or
    // summon id refers to.
    void Check(const Place& place, const JsonValue& owner, const std::string& field, const std::string& value) {
        // A projectile is a template, not a summoned object.
        if (field == "summon_object_id" && owner["action_class"].Text() == "spawn_projectile") {
            if (!AssetLibrary::Contains(value))
                Report("address", place, field, value);
            // Returning here keeps a projectile from reaching the id families, where
            // summon_object_id has to be a row of summon_object_data.
            return;
        }
        for (const auto& [fields, tables] : ID_FIELDS) {
            if (std::ranges::find(fields, field) == fields.end())
                continue;
            // One table of the family is enough: a bond_id passes as a row of
            // player_character_stats_data or of summon_object_data. A table that the document
            // lacks counts as empty, because operator[] creates an empty set for it.
            if (std::ranges::none_of(tables, [&](const std::string& table) { return ids[table].contains(value); }))
                Report("id", place, field, value);
            // The first family that lists the field settles it, so the rules below are not tried
            // even when the id was found.
            return;
        }
        // The kind may stand in either of two sibling fields, so both are read. A currency has no
        // table row to look for here; its value must convert to a CurrencyId instead.
        if (ITEM_FIELDS.contains(field) &&
            (owner["type"].Text() == "Currency" || owner["item_type"].Text() == "Currency")) {
            if (!CurrencyId::FromString(value))
                Report("id", place, field, value);
        } else if (ITEM_FIELDS.contains(field)) {
            if (!data.TryGetItemData(value) && !data.TryGetCharacterData(value))
                Report("id", place, field, value);
        } else if (IsSoundField(field) && place.table != "sound_data") {
            // Fields of sound_data itself skip this branch and go on to the rules below, so a
            // sound's own row is not required to name another sound.
            if (!ids["sound_data"].contains(value))
                Report("sound", place, field, value);
        } else if (field.find("localization") != std::string::npos) {
            if (!texts.contains(value))
                Report("text", place, field, value);
        } else if (IsAddressField(place.table, field)) {
            if (!AssetLibrary::Contains(value))
                Report("address", place, field, value);
        }
    }

    void CheckSprite(const Place& place, const std::string& field, const std::string& atlas,
                     const std::string& sprite) {
        // With either half of the pair blank there is no sprite to look up, which is not an error.
        if (atlas.empty() || sprite.empty())
            return;
        // An atlas that does not load and a loaded atlas without the sprite give the same kind of
        // report; the test of loaded has to come first, since the second test dereferences it.
        const auto loaded = AssetLibrary::TryLoad<SpriteAtlas>(atlas);
        if (!loaded || !loaded->GetSprite(sprite))
            Report("sprite", place, field, atlas + "/" + sprite);
    }

    // File "modes/a.json", table "rewards", row "r1", field "item_id" and value "x" give the line
    // "modes/a.json: rewards[r1].item_id = x".
    void Report(const std::string& kind, const Place& place, const std::string& field, const std::string& value) {
        dangling[kind].push_back(place.file + ": " + place.table + "[" + place.row + "]." + field + " = " + value);
    }

    const GameDataManager& data;
    // Row keys by table name. Lookups with operator[] may insert empty sets, so the checking
    // methods cannot be const.
    std::map<std::string, std::set<std::string>> ids;
    std::set<std::string> texts;
};

class GameDataReferences : public GameDataTest {
protected:
    // The mounts happen in the constructor, before a test body runs, because the address and
    // sprite checks ask AssetLibrary for content of these folders.
    GameDataReferences() {
        AssetLibrary::MountFolder((AssetsDir() / "packaged").string());
        AssetLibrary::MountFolder((AssetsDir() / "content").string());
    }
};

TEST_F(GameDataReferences, EverythingTheSampleGameNamesIsThere) {
    const std::string text = sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes;
    Load(text);
    // Logged parse errors are a failure of their own; as an EXPECT this does not stop the
    // reference check below.
    EXPECT_EQ(CountLogged("Error parsing data"), 0);

    // The merged text supplies the known ids, while the separate files are the ones walked, so
    // that a report can tell which file holds the row.
    ReferenceCheck check(*data, JsonValue::Parse(text));
    const fs::path folder = AssetsDir() / "gamedata";
    for (const fs::path& file : JsonFilesUnder(folder))
        check.CheckFile(file, fs::relative(file, folder).string());
    // Comparing the joined lines with an empty string prints a kind's whole list in one failure,
    // and the loop still goes on to the next kind.
    for (const char* kind : {"id", "address", "sprite", "sound", "text"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Join(check.dangling[kind], "\n"), "");
    }
}

// A blitz room's page, pause page and squad screen recommend what its enemies are weak to; the defeat page reads the
// room's stored recommendation, so that record holds the same elements in the same order.
TEST_F(GameDataReferences, ABlitzRoomsStoredRecommendationIsWhatItsEnemiesAreWeakTo) {
    const std::string text = sandbox::Assets::Of(AssetsDir()).GameDataAt({})->Document().bytes;
    Load(text);
    int rooms = 0;
    for (const auto& [id, row] : JsonValue::Parse(text)["blitz_mode_stage"].Members()) {
        SCOPED_TRACE(id);
        const Shared<BlitzStageData> stage = data->TryGetBlitzStageDataById(id);
        ASSERT_TRUE(stage);
        // Starts empty for each room and fills across its substages and their waves in the order
        // they are visited.
        std::vector<ElementTypeEnum> weaknesses;
        for (const std::string& substageId : stage->GetAllSubstages()) {
            const Shared<SubstageData> substage = data->TryGetSubstageData(GameModeEnum::Blitz, substageId);
            ASSERT_TRUE(substage) << substageId;
            for (const std::string& waveId : substage->EnemyWaveIDs) {
                const Shared<EnemyWaveData> wave = data->TryGetEnemyWaveData(GameModeEnum::Blitz, waveId);
                ASSERT_TRUE(wave) << waveId;
                // An element is added when first met and skipped when it repeats. Pairings that
                // hold A, B and then B, C give A, B, C, and that order counts in the comparison
                // below.
                for (const std::string& pairingId : wave->Weaknesses)
                    for (const ElementTypeEnum element : data->TryGetElementPairingInfo(pairingId)->Elements)
                        if (std::ranges::find(weaknesses, element) == weaknesses.end())
                            weaknesses.push_back(element);
            }
        }
        Shared<StageRecommendationData> recommendation;
        ASSERT_TRUE(data->TryGetStageRecommendationData(id, recommendation));
        // Two empty lists would compare equal, so a room whose waves yield no weakness has to fail
        // here.
        EXPECT_FALSE(weaknesses.empty());
        EXPECT_EQ(recommendation->RecommendElements, weaknesses);
        ++rooms;
    }
    // With an empty table the loop would check nothing; this count turns that into a failure.
    EXPECT_GE(rooms, 2);
}

// A boss or mini-boss of a mode's room or an expedition act stands in its wave's front place: the camera that
// introduces it comes up from the squad's side, so an enemy in front of it would fill that picture, and from the back
// row it would stand under its own health bar.
TEST(EnemyWaves, PutTheirBossInTheFrontPlaceInTheModesRoomsAndTheExpeditionActs) {
    const fs::path folder = AssetsDir() / "gamedata";
    // Gathered in a first pass, since the waves below are matched against these ids and may name
    // an enemy from whichever file defines it.
    std::set<std::string> elites;
    for (const fs::path& file : JsonFilesUnder(folder / "enemies"))
        for (const auto& [table, rows] : JsonValue::Parse(ReadText(file)).Members())
            for (const auto& [id, row] : rows.Members())
                if (row.Has("character_type") &&
                    (row["character_type"].Text() == "boss" || row["character_type"].Text() == "mini_boss"))
                    elites.insert(id);
    // A known id guards the gathering: if character_type were renamed, the set would be empty and
    // no wave would be tested.
    ASSERT_TRUE(elites.contains("shiyan_enemy"));
    int bossWaves = 0;
    for (const char* kind : {"modes", "expedition"})
        for (const fs::path& file : JsonFilesUnder(folder / kind))
            for (const auto& [table, rows] : JsonValue::Parse(ReadText(file)).Members()) {
                if (!rows.IsObject())
                    continue;
                for (const auto& [id, row] : rows.Members()) {
                    // A row is taken for a wave because it has both fields, whatever its table is
                    // called, so a wave table added under these folders is covered without a
                    // change here.
                    if (!row.IsObject() || !row.Has("enemy_ids") || !row.Has("enemy_spawn_indices"))
                        continue;
                    const std::vector<JsonValue> enemies = row["enemy_ids"].Elements();
                    const std::vector<JsonValue> places = row["enemy_spawn_indices"].Elements();
                    // The lists run in parallel: entry i of enemy_spawn_indices is the place of
                    // entry i of enemy_ids. Enemies "a", "boss" with places 2, 0 pass, since the
                    // boss at i = 1 has place 0. The loop ends with the shorter list.
                    for (std::size_t i = 0; i < enemies.size() && i < places.size(); ++i)
                        if (elites.contains(enemies[i].Text())) {
                            // Counts elites met, so a wave with two of them adds 2 and both need
                            // place 0.
                            ++bossWaves;
                            EXPECT_EQ(places[i].To<int>(), 0) << id << ": " << enemies[i].Text();
                        }
                }
            }
    EXPECT_GT(bossWaves, 10);
}

// Each tower's card on the towers page shows a ground with a tower in it, and not the other's: the ruins, whose middle
// is a dark empty disc, read there as a hole in the card.
TEST(TowerCards, EachShowAGroundWithATowerOfItsOwn) {
    // Written as atlas/sprite, the form that is built from each campaign row below. A new ground
    // has to be added here before a tower may show it.
    const std::set<std::string> grounds = {"Ground_Atlas/spire", "Ground_Atlas/courtyard", "Ground_Atlas/lobby",
                                           "Ground_Atlas/title"};
    // Lives outside the file loop, so that two campaigns in different files are also compared with
    // each other.
    std::set<std::string> shown;
    int campaigns = 0;
    for (const fs::path& file : JsonFilesUnder(AssetsDir() / "gamedata" / "modes")) {
        const JsonValue tables = JsonValue::Parse(ReadText(file));
        if (!tables.Has("tower_mode_campaign"))
            continue;
        for (const auto& [id, row] : tables["tower_mode_campaign"].Members()) {
            const std::string ground = row["image_atlas_name"].Text() + "/" + row["image_sprite_name"].Text();
            EXPECT_TRUE(grounds.contains(ground)) << id << " shows " << ground;
            // insert gives false in second when the ground is already in the set, so the second
            // tower to show "Ground_Atlas/spire" fails and the first does not.
            EXPECT_TRUE(shown.insert(ground).second) << id << " shows the art of another tower, " << ground;
            ++campaigns;
        }
    }
    EXPECT_GE(campaigns, 2);
}

// A name of the game is written one way in Thai wherever an English text uses it: the spelling that the texts use
// most, never a second one beside it.
TEST(ThaiTexts, WriteEachNameOfTheGameOneWay) {
    // Each entry holds the English word in lower case, the wanted Thai spelling and the spellings
    // that are refused. The wanted one appears just in the failure message: a Thai text that uses
    // neither passes.
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> names = {
        {"machina", "มาคินา", {"แมชีนา", "แมคินา"}},
        {"gauntlet", "บททดสอบ", {"ด่านทดสอบ"}},
    };
    for (const char* source : {"packaged/texts", "texts"})
        for (const fs::path& file : JsonFilesUnder(AssetsDir() / source))
            for (const auto& [key, languages] : JsonValue::Parse(ReadText(file)).Members()) {
                // Lower case lets "Machina" match the entry "machina"; an entry with a capital
                // letter would never match.
                const std::string english = ToLower(languages["EN"].Text()), thai = languages["TH"].Text();
                for (const auto& [word, spelling, others] : names) {
                    // The word is sought as a substring, so longer words that contain it count
                    // too. A text with no Thai has nothing to judge.
                    if (english.find(word) == std::string::npos || thai.empty())
                        continue;
                    for (const std::string& other : others)
                        EXPECT_EQ(thai.find(other), std::string::npos)
                            << key << " writes " << word << " as " << other << ", not " << spelling;
                }
            }
}

// A currency that an English text names by its name is named in Thai by its own name too, not by a bare word for
// coins: the harvest lesson's "crowns" read in Thai as any coin beside the Gathering card's crowns.
TEST(ThaiTexts, NameTheCrownsByTheirOwnName) {
    // The currency's name begins with the bare word for coins, so a hit for the bare word is also
    // where the full name must start.
    const std::string coin = "เหรียญ", crowns = "เหรียญคราวน์";
    int named = 0;
    for (const char* source : {"packaged/texts", "texts"})
        for (const fs::path& file : JsonFilesUnder(AssetsDir() / source))
            for (const auto& [key, languages] : JsonValue::Parse(ReadText(file)).Members()) {
                const std::string english = ToLower(languages["EN"].Text()), thai = languages["TH"].Text();
                // The text is judged when the English says "crowns" and the Thai says coin; a Thai
                // text without the coin word is passed over.
                if (english.find("crowns") == std::string::npos || thai.find(coin) == std::string::npos)
                    continue;
                ++named;
                // Tests each occurrence, not just the first. In UTF-8 the coin word takes 18 bytes
                // and the full name 36, so after a hit at 0 the search resumes at 18. Near the end
                // of the text compare takes the bytes that are left, which then differ from the
                // full name.
                for (std::size_t at = thai.find(coin); at != std::string::npos; at = thai.find(coin, at + coin.size()))
                    EXPECT_EQ(thai.compare(at, crowns.size(), crowns), 0) << key << ": " << thai;
            }
    EXPECT_GE(named, 5);
}

// A player's name is set apart from the Thai words beside it by a space: a Latin name run into a Thai title ("กัปตัน"
// and "Cadet0221" as one word) reads as a misprint.
TEST(ThaiTexts, SetThePlayersNameApartFromTheThaiWordsBesideIt) {
    // Tells whether a Thai character starts at this byte. Thai letters and signs take three bytes
    // in UTF-8, E0 and then B8 or B9 first. The casts are needed because a signed char holding E0
    // is negative and would not equal 0xE0. Too close to the end the answer is false.
    const auto isThai = [](const std::string& text, size_t at) {
        return at + 3 <= text.size() && static_cast<unsigned char>(text[at]) == 0xE0 &&
               (static_cast<unsigned char>(text[at + 1]) == 0xB8 || static_cast<unsigned char>(text[at + 1]) == 0xB9);
    };
    const std::string name = "{PlayerName}";
    int names = 0;
    for (const char* source : {"packaged/texts", "texts"})
        for (const fs::path& file : JsonFilesUnder(AssetsDir() / source))
            for (const auto& [key, languages] : JsonValue::Parse(ReadText(file)).Members()) {
                const std::string thai = languages["TH"].Text();
                for (size_t at = thai.find(name); at != std::string::npos; at = thai.find(name, at + 1)) {
                    ++names;
                    // A Thai character just before the name starts three bytes back. After an
                    // 18-byte title the name is at 18, byte 15 starts a Thai character and the
                    // check fails; with a space the name is at 19 and byte 16 lies inside a
                    // character. The test for at least 3 keeps the unsigned subtraction from
                    // wrapping.
                    EXPECT_FALSE(at >= 3 && isThai(thai, at - 3)) << key << ": " << thai;
                    // The name is 12 bytes long, so this looks at the byte right after its closing
                    // brace. A name that ends the text passes.
                    EXPECT_FALSE(isThai(thai, at + name.size())) << key << ": " << thai;
                }
            }
    EXPECT_GT(names, 3);
}

} // namespace

} // namespace pellinor
