#include "sandbox/api/call.h"
#include "sandbox/rules/battles.h"
#include "sandbox/rules/progress.h"
#include "sandbox/rules/roster.h"
#include "sandbox/rules/seasons.h"
#include "sandbox/util/encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace sandbox {

namespace {

/// Measured as the client's checks measure it, in UTF-16 units.
bool HasLength(const std::string& text, std::int64_t least, std::int64_t most) {
    const std::optional<std::size_t> length = Utf16Length(text);
    return length && std::int64_t(*length) >= least && std::int64_t(*length) <= most;
}

/// Whether a name is made of Latin letters, digits and the Thai block (U+0E00 to U+0E7F) alone, as the client's name
/// check asks; leaderboard rows, joined by ":", rely on it too.
bool IsNameText(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x80) {
            if (!std::isalnum(byte)) {
                return false;
            }
            ++at;
        } else if (at + 2 < name.size() && byte == 0xe0 && (static_cast<unsigned char>(name[at + 1]) & 0xfe) == 0xb8 &&
                   (static_cast<unsigned char>(name[at + 2]) & 0xc0) == 0x80) {
            at += 3;
        } else {
            return false;
        }
    }
    return true;
}

/// The game data's word lists, as the client applies them before it sends a name or a signature: a text equal to a
/// white-listed word passes, and otherwise one that holds a bad word anywhere does not.
bool IsDecent(const World& world, std::string_view text) {
    const std::string lower = ToLower(text);
    const auto holds = [&](const std::string& word) { return lower.find(ToLower(word)) != std::string::npos; };
    return std::ranges::any_of(world.Table("white_list").Texts(),
                               [&](const std::string& word) { return ToLower(word) == lower; }) ||
           std::ranges::none_of(world.Table("bad_words").Texts(), holds);
}

Json UpdateName(Call& call) {
    const std::string name = call.Optional("Name");
    Require(
        HasLength(name, call.world.Config("min_player_name").Int(1), call.world.Config("max_player_name").Int(32)) &&
            IsNameText(name) && IsDecent(call.world, name),
        "That name cannot be used.", "3000002");
    call.Me()["Name"].Set(name);
    return call.Me().Record();
}

/// Line breaks and symbols are the player's to write, as on the client: the length, the lines and the word lists
/// apply. The client's field takes no control character but the line break, and no more lines than the game data's;
/// it also wraps a long line, so a signature that it sends holds fewer line breaks than that.
Json UpdateSignature(Call& call) {
    const std::string signature = call.Optional("Signature");
    Require(HasLength(signature, 0, call.world.Config("max_signature_length").Int(200)), "The signature is too long.");
    Require(
        std::ranges::none_of(
            signature, [](char character) { return static_cast<unsigned char>(character) < ' ' && character != '\n'; }),
        "The signature holds a control character.");
    Require(std::ranges::count(signature, '\n') < call.world.Config("max_signature_line").Int(1),
            "The signature has too many lines.");
    Require(IsDecent(call.world, signature), "The signature holds a word that cannot be used.");
    call.Me()["SignatureText"].Set(signature);
    return call.Me().Record();
}

/// An empty id stands for wearing nothing.
std::string Worn(Call& call, const std::string& id, RewardType type) {
    Require(id.empty() || (TypeOf(call.world, id) == type && call.Me().Count(id) > 0),
            fmt::format("The player cannot wear \"{}\".", id));
    return id;
}

Json UpdateAvatar(Call& call) {
    call.Me()["Avatar"]["Id"].Set(Worn(call, call.Text("Avatar"), RewardType::ProfileAvatar));
    return call.Me().Record();
}

/// A member of an update's body, which the client always writes whole and with its own type.
const Json& Member(View body, std::string_view key, bool (Json::*isOfType)() const noexcept) {
    const Json& member = *body[key];
    Require((member.*isOfType)(), fmt::format("The member {} is missing or of another type.", key));
    return member;
}

std::string TextMember(View body, std::string_view key) {
    return std::string(Member(body, key, &Json::is_string).get_string());
}

/// The client sends both titles, an empty id for none, and each of its own kind, as its own check asks: a prefix from
/// the game data's prefixes, a suffix from its suffixes, whose group goes by its name or by its number.
Json UpdateTitle(Call& call) {
    constexpr std::array<std::string_view, 2> SLOTS = {"Prefix", "Suffix"};
    const View titles = call.Body("Title")["TitleByType"];
    for (std::size_t number = 0; number < SLOTS.size(); ++number) {
        const std::string id = TextMember(titles, SLOTS[number]);
        const View group = call.world.Table("title_data")[SLOTS[number]]
                               ? call.world.Table("title_data")[SLOTS[number]]
                               : call.world.Table("title_data")[std::to_string(number)];
        Require(id.empty() || group[id], fmt::format("\"{}\" is not a title of the kind {}.", id, SLOTS[number]));
        call.Me()["Title"]["TitleByType"][SLOTS[number]].Set(Worn(call, id, RewardType::Title));
    }
    return call.Me().Record();
}

/// The client sends all five members, each of its type, and only a layout that passes its own check: a solo or duo
/// layout with a background, a memory layout with a memory.
Json UpdateLayout(Call& call) {
    constexpr std::array<std::string_view, 3> LAYOUTS = {"Solo", "Duo", "Memory"};
    const View body = call.Body("Profile");
    const std::int64_t layout = Member(body, "Layout", &Json::is_int64).get_int64();
    Require(layout >= 0 && layout < std::ssize(LAYOUTS), "There is no such layout.");
    for (const Json& id : Member(body, "ShowcaseIds", &Json::is_array).get_array()) {
        Require(id.is_string(), "A showcase id is not a text.");
    }
    const std::string background = TextMember(body, "BackgroundId"), memory = TextMember(body, "MemoryId");
    Member(body, "IsShowData", &Json::is_bool);
    Require(!(layout == 2 ? memory : background).empty(), "The layout has nothing to show behind it.");
    // A solo layout shows one cadet, a duo two different ones, a memory none.
    constexpr std::array<std::size_t, 3> FIGURES = {1, 2, 0};
    const std::vector<std::string> ids = body["ShowcaseIds"].Texts();
    const std::set<std::string> distinct(ids.begin(), ids.end());
    Require(layout == 2 || (ids.size() == FIGURES[layout] && distinct.size() == ids.size()),
            fmt::format("A {} layout shows {} different cadets.", LAYOUTS[layout], FIGURES[layout]));
    Array showcases;
    for (const std::string& id : ids) {
        showcases.emplace_back(Worn(call, id, RewardType::ProfileShowcase));
    }
    const Node profile = call.Me()["Profile"];
    profile["CurrentLayout"].Set(layout);
    profile["Layouts"][LAYOUTS[layout]].Update({{"ShowcaseIds", showcases},
                                                {"BackgroundId", Worn(call, background, RewardType::ProfileBackground)},
                                                {"MemoryId", Worn(call, memory, RewardType::ProfileMemory)},
                                                {"IsShowData", body["IsShowData"].Flag()}});
    return call.Me().Record();
}

Json PublicProfile(Call& call) {
    Player player = PlayerByCode(call.world, call.Text("Code"));
    Object achievements;
    for (const View& event : player["TasksEvents"].Where("Type", "Achievement")) {
        achievements[event["Id"].Text()] = *event;
    }
    const std::string season = call.world.RunningCampaign("blitz_mode_campaign")["campaign_id"].Text();
    const Object card = player.Card();
    return player.Report(
        {"Code", "XP", "Name", "CreatedAt", "Characters", "Title", "SignatureText", "Avatar", "Profile",
         "ActiveBossRaid"},
        {{"LastLogin", card.at("LastLogin")},
         {"RentalCharacter", card.at("RentalCharacter")},
         {"FriendCount", player["Friends"].Where("Status", std::to_string(int(FriendStatus::Accepted))).size()},
         {"AchievementTasks", achievements},
         {"ActiveBossRaidRanking", BlitzRank(player, season)},
         {"PreviousBossRaidRanking", player["PreviousBossRaidSeason"]["Rank"].Int()},
         {"ActiveArenaRanking", ArenaRank(player)},
         {"PreviousArenaRanking", player["PreviousArenaSeason"]["Rank"].Int()}});
}

/// A device's push token is a few hundred characters at most, and a player keeps the newest tokens of the devices that
/// it plays on: without a bound, each call could add a megabyte to the player's record, which every later call reads.
constexpr std::size_t MAX_PUSH_TOKEN_SIZE = 4 << 10;
constexpr std::size_t PUSH_TOKENS_KEPT = 16;

Json UpdateNotificationDevice(Call& call) {
    const std::string device = call.Text("DeviceId");
    Require(device.size() <= MAX_PUSH_TOKEN_SIZE, "The device's push token is too long.");
    const Node devices = call.Me()["NotificationDevices"];
    call.Flag("IsAdd") ? devices.AddOnce(device) : devices.RemoveIf([&](View known) { return known.Text() == device; });
    devices.KeepLast(PUSH_TOKENS_KEPT);
    return call.Me().Record();
}

Json UpdateExplorationCharacter(Call& call) {
    const std::string id = call.Me().Character(call.Text("CharacterId"))["Id"].Text();
    call.Me()["ExplorationCharacterId"].Set(id);
    return Object{{"newCharacterId", id}};
}

Json UpdateSquadPresets(Call& call) {
    static const std::map<std::string, std::string_view> COUNT_KEYS = {
        {"Main", "main_squad_preset_count"},
        {"Story", "story_squad_preset_count"},
        {"BossRaid", "blitz_squad_preset_count"},
        {"ArenaOffense", "arena_offense_squad_preset_count"},
        {"ArenaDefense", "arena_defense_squad_preset_count"},
        {"Tower", "tower_squad_preset_count"}};
    const std::string type = call.Text("SquadType");
    Require(COUNT_KEYS.contains(type), "There is no such squad type.");
    const View presets = call.Body()["Squads"];
    Require((*presets).is_array(), "The presets are missing.");
    // Other players fight the defence, so the client never saves one that holds nobody.
    Require(type != "ArenaDefense" || presets.Size() > 0, "An arena defence squad holds a character.");
    std::set<std::int64_t> indexes;
    std::set<std::string> fielded;
    std::size_t borrowings = 0;
    // Other players see a squad, so it is kept as the client writes one and a pact member as its lender has it.
    Array kept;
    for (const View& preset : presets.Items()) {
        const std::int64_t index = preset["SquadIndex"].Int(-1);
        Require(index >= 0 && index < call.world.Config(COUNT_KEYS.at(type)).Int(1) && indexes.insert(index).second,
                "There is no such preset.");
        kept.push_back(call.Me().KeptSquad(preset));
        // The squad screen offers a pact member to blitz alone, and keeps at most one among its presets: a preset of
        // another type that held one, or many blitz presets, would keep borrowings that no lender lends any more.
        Require(type == "BossRaid" || !preset["RentedCharacter"], "Only a blitz squad takes a pact member.");
        borrowings += bool(preset["RentedCharacter"]);
        Require(borrowings <= 1, "The blitz squads hold one pact member at most.");
        Require(type != "ArenaDefense" || !std::ranges::all_of(preset["Characters"].Texts(), &std::string::empty),
                "An arena defence squad holds a character.");
        for (const std::string& id : preset["Characters"].Texts()) {
            Require(type != "BossRaid" || id.empty() || fielded.insert(id).second,
                    "A character stands in two blitz squads.");
        }
    }
    call.Me()["Squad"][type].Set(Object{{"Type", type}, {"Squads", std::move(kept)}});
    return Object();
}

/// A tutorial pays one of its rewards, once: a lesson whose rewards are a choice, as of the first cadet, pays the one
/// that its first claim names, and its checkpoint sent again with another index gives nothing more.
void PayTutorialReward(Player& player, const std::string& tutorialId, std::size_t index) {
    const View groupId = player.world.Table("tutorial_data")[tutorialId]["reward_group_ids"].At(index);
    const Node paid = player.Private("TutorialRewards")[tutorialId];
    if (groupId && paid.Size() == 0) {
        paid.Append(index);
        player.Grant(groupId.Text());
    }
}

/// A tutorial that plays a story act without the story's own requests clears that act when it is recorded, so the act
/// after it can be started.
bool RecordTutorialActs(Player& player, const std::string& tutorialId) {
    bool isRecorded = false;
    for (const std::string& actId : player.world.Rule("tutorial_story_acts")[tutorialId].Texts()) {
        if (!player["GameProgressions"]["Story"]["ActProgression"][actId]) {
            RecordClear(player, "Story", actId, 1);
            isRecorded = true;
        }
    }
    return isRecorded;
}

Json UpdateTutorial(Call& call) {
    Player& me = call.Me();
    const std::string id = call.Text("TutorialId");
    Require(call.world.Table("tutorial_data")[id] || call.world.Rule("tutorials").Contains(id),
            "There is no such tutorial.");
    me["Tutorials"].AddOnce(id);
    RecordTutorialActs(me, id);
    if (!call.Flag("IsClaimReward")) {
        return me.Report({"Tutorials"}, {{"RewardResult", nullptr}});
    }
    PayTutorialReward(me, id, call.Int("ClaimRewardIndex", 0, Call::MAX_COUNT));
    return me.Report({"Tutorials", "RewardResult"});
}

Json SkipTutorial(Call& call) {
    Player& me = call.Me();
    for (const std::string& id : call.world.Row("tutorial_skip", call.Text("TutorialSkipId"))["tutorial_ids"].Texts()) {
        me["Tutorials"].AddOnce(id);
        RecordTutorialActs(me, id);
        // A skipped lesson pays what its checkpoint would have, which claims the first reward.
        PayTutorialReward(me, id, 0);
    }
    return me.Report({"Tutorials", "RewardResult", "PlayerGameProgressions"});
}

} // namespace

Routes ProfileRoutes() {
    return {
        {"POST /api/Player/update_name", "3000003", UpdateName},
        {"POST /api/Player/update_avatar", "5160001", UpdateAvatar},
        {"POST /api/Player/update_signature", "5160002", UpdateSignature},
        {"POST /api/Player/update_title", "5160003", UpdateTitle},
        {"POST /api/Player/update_profile", "5160004", UpdateLayout},
        {"GET /api/PlayerProfiles/get_player_profiles", "5160005", PublicProfile},
        {"POST /api/Player/update_notification_device", "9999999", UpdateNotificationDevice},
        {"POST /api/Player/update_exploration_character", "9999999", UpdateExplorationCharacter},
        {"POST /api/squadpreset/update", "5010009", UpdateSquadPresets},
        {"POST /api/Tutorial/Update", "7000002", UpdateTutorial},
        {"POST /api/tutorial/skip", "7000002", SkipTutorial},
    };
}

} // namespace sandbox
