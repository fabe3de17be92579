/*
 * Drives the JSON reader and writer, the read-only document, the enums and the containers through
 * small records and compares the results with written-out ones. A record's Describe names its
 * fields once, and both FromJson and ToJson go through it, so the order of its calls is the order
 * of the written members. The document tests take their answers from parsing the whole text into a
 * JsonValue and expect the same of the document or the outline, error text included. Random texts
 * come from a fixed seed, so a failing one comes back on the next run.
 */
#include "engine/core/json.h"
#include "engine/core/json_document.h"
#include "engine/core/log.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <random>
#include <set>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct MetalColumns {
    int Weight = 0;
};
// None is listed without a text, so its own name serves as one: FromString finds "None" but not
// "none". The last item of the other entries fills MetalColumns, which makes Gold's Weight 19.
STRING_ENUM_WITH(Metal, MetalColumns, (None), (Gold, "au", 19), (Iron, "fe", 8));
// Two members that data knows by one text.
STRING_ENUM(Alloy, (Brass, "cu-zn"), (Bronze, "cu-sn"), (Tombac, "cu-zn"));

// The gaps and the negative value keep a member's number apart from its position. As a field's
// value a Grade is written as its number, 1024 for Best, but as a table's key by its name, Fine
// for 3.
enum class Grade { Poor = -1, Fine = 3, Best = 1024 };

// The defaults tell a missing member from a null one: without marks in the text the list keeps its
// 9, with a null it ends empty. twin makes the type recursive, which gives the tests nested paths
// and rows.
struct Coin {
    void Describe(Fields& fields) {
        fields("id", id);
        fields("metal", metal);
        fields("grade", grade);
        fields("marks", marks);
        fields("stock", stock);
        fields("twin", twin);
        fields("span", span);
        fields("extra", extra);
    }
    // Runs once the fields are in, for a nested twin too. What it throws comes out as a JsonError
    // that names the record's place, as in "$.twin: negative id".
    void AfterRead() const {
        if (id < 0)
            throw std::runtime_error("negative id");
    }

    int64_t id = 5;
    // Starts empty, which is not Metal::None and is written as null. A text that matches no
    // member, such as "AU" beside "au", reads as empty too.
    Metal metal;
    Grade grade = Grade::Poor;
    std::vector<int> marks{9};
    // Keys are converted at both depths: {"fe":{"3":2}} becomes Iron, Fine and 2.0f. A key that
    // names no Metal fails the read, unlike such a text in the field above.
    Map<Metal, Map<Grade, float>> stock;
    Shared<Coin> twin;
    std::optional<std::pair<int, std::string>> span;
    JsonValue extra;
};

TEST(Json, ReadsLenientlyAndWritesInDeclaredOrder) {
    // The id is 2^53 + 1, which a double cannot hold, so it comes back whole only if it never
    // passes through one. The quoted "2" in marks becomes a number, while extra keeps "7" as a
    // string.
    const Coin coin =
        FromJson<Coin>(R"({"extra":"7","unknown":[1],"MARKS":[1,"2"],"ID":9007199254740993,"grade":"best","metal":"au",
        "stock":{"fe":{"3":2}},"span":{"Item1":1,"Item2":"\n"},"twin":{"metal":"AU","marks":null}})");
    EXPECT_EQ(coin.metal->Weight, 19);
    EXPECT_TRUE(coin.extra.IsString());
    EXPECT_EQ(ToJson(coin),
              R"({"id":9007199254740993,"metal":"au","grade":1024,"marks":[1,2],"stock":{"fe":{"Fine":2.0}},)"
              R"("twin":{"id":5,"metal":null,"grade":-1,"marks":[],"stock":{},"twin":null,"span":null,"extra":null},)"
              R"("span":{"Item1":1,"Item2":"\n"},"extra":"7"})");
}

// Rows of one type are read from what the rows before them found, so each must still find its own members.
TEST(Json, EachRowFindsItsOwnMembersWhateverTheRowsBeforeIt) {
    // The rows vary what a reader could carry over from the row before: the order of members,
    // their case, members left out and the depth of twins. In the fourth, "ID":4 stands before
    // "id":40, and the expected 4 says that the earlier one is taken, not the exact spelling.
    const auto coins = FromJson<std::vector<Coin>>(R"([{"id":1,"marks":[1]},{"id":2,"marks":[2]},{"marks":[3],"id":3},
        {"ID":4,"id":40,"marks":[4]},{"ID":5,"id":50,"marks":[5]},{"id":6,"twin":{"id":7,"twin":{"id":8}}},
        {"id":9,"twin":{"id":10,"twin":{"id":11}}},{"id":12,"twin":{"marks":[6],"id":13}},{"id":14,"marks":[7]}])");
    const auto describe = [](const Coin& coin) {
        std::string text;
        for (const Coin* each = &coin; each; each = each->twin.Get())
            text += fmt::format("{}{} ", each->id, each->marks);
        return text;
    };
    EXPECT_THAT(Select(coins, describe), ElementsAre("1[1] ", "2[2] ", "3[3] ", "4[4] ", "5[5] ", "6[9] 7[9] 8[9] ",
                                                     "9[9] 10[9] 11[9] ", "12[9] 13[6] ", "14[7] "));
}

/// A record whose fields depend on what it read before them.
struct Gauge {
    // wide must hold its new value as soon as its call returns, because the branch below tests it
    // in the same pass. Listed after the branch, it would leave the choice to the default false.
    void Describe(Fields& fields) {
        fields("wide", wide);
        if (wide)
            fields("span", span);
        else
            fields("width", width);
    }

    bool wide = false;
    int width = -1;
    int span = -1;
};

// A row whose fields go another way than those of the row before it unlearns the rows' members, and an empty row
// after it then finds none of them.
TEST(Json, ARowAfterOneWhoseFieldsWentAnotherWayFindsOnlyItsOwnMembers) {
    // In the second row wide is true, so span is asked for and not found, while the given width of
    // 2 is not asked for: both stay -1. The empty row keeps wide false and asks for width in vain.
    const auto gauges = FromJson<std::vector<Gauge>>(
        R"([{"wide":false,"width":1},{"wide":true,"width":2},{},{"wide":true,"span":3},{"wide":false,"width":4}])");
    EXPECT_THAT(
        Select(gauges, [](const Gauge& gauge) { return fmt::format("{} {} {}", gauge.wide, gauge.width, gauge.span); }),
        ElementsAre("false 1 -1", "true -1 -1", "false -1 -1", "true -1 3", "false 4 -1"));
}

TEST(Json, AFailureSaysWhere) {
    // Each text is paired with a part of the message it must give. A text that breaks off is
    // placed by byte, {"id":1, being eight bytes long, and a value that does not fit by its path
    // from $. 3000000000 is past the largest int. The 100,000 brackets must end in an error and
    // not in an exhausted stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"id":1,)", "byte 8"},
        {"", "byte 0"},
        {std::string(100'000, '['), "too deep"},
        {R"({"twin":{"marks":[1,{}]}})", "$.twin.marks[1]"},
        {R"({"marks":[3000000000]})", "$.marks[0]"},
        {R"({"stock":{"tin":{}}})", "$.stock.tin"},
        {R"({"twin":{"id":-1}})", "$.twin: negative id"},
    };
    for (const auto& [text, place] : cases)
        EXPECT_THAT([&] { FromJson<Coin>(text); }, ThrowsMessage<JsonError>(HasSubstr(place)));
}

struct Purse {
    void Describe(Fields& fields) {
        fields("coins", coins);
        fields("row", row);
        fields("stacks", stacks);
        fields("loose", loose);
    }

    Map<std::string, Shared<Coin>> coins;
    std::vector<Shared<Coin>> row;
    Map<std::string, std::vector<Shared<Coin>>> stacks;
    std::vector<Coin> loose;
};

// A null where a table holds a shared record would be a hole in it: the entry is left out with a warning, and the rest
// of the table is read. A null table is an empty one, a record held by value is reset, and a field of its own is none.
TEST(Json, ANullWhereATableHoldsASharedRecordIsLeftOut) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogKind kind, std::string_view message) {
        if (kind == LogKind::Warning)
            warnings.emplace_back(message);
    });
    const auto describe = [](const Purse& purse) {
        std::string text;
        // A null pointer kept in a table would print as "hole", so a wrong read shows in the
        // compared text and not as a crash on coin->id.
        for (const auto& [key, coin] : purse.coins)
            text += fmt::format("{}={} ", key, coin ? std::to_string(coin->id) : "hole");
        for (const auto& coin : purse.row)
            text += fmt::format("[{}] ", coin ? std::to_string(coin->id) : "hole");
        for (const auto& [key, stack] : purse.stacks)
            text += fmt::format("{}:{} ", key, stack.size());
        for (const auto& coin : purse.loose)
            text += fmt::format("({}) ", coin.id);
        return text;
    };
    // Each case holds the text, what describe makes of the purse and a part of each warning, in
    // order. A place in a list is counted in the text, not in the result: the null between ids 1
    // and 3 is "at 1". The last case gives no warnings, and its null in loose becomes a Coin with
    // the default id 5.
    const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
        {R"({"coins":{"a":null}})", "", {"A null Coin was left out of its table, at a"}},
        {R"({"coins":{"a":{"id":1},"b":null,"c":{"id":3}}})", "a=1 c=3 ", {"at b"}},
        {R"({"row":[{"id":1},null,{"id":3,"twin":null}]})", "[1] [3] ", {"at 1"}},
        {R"({"stacks":{"s":[null,null],"t":[{}]}})", "s:0 t:1 ", {"at 0", "at 1"}},
        {R"({"coins":null,"row":null,"stacks":{"s":null},"loose":[null,{"id":2}]})", "s:0 (5) (2) ", {}},
    };
    for (const auto& [text, read, said] : cases) {
        warnings.clear();
        EXPECT_EQ(describe(FromJson<Purse>(text)), read) << text;
        ASSERT_EQ(warnings.size(), said.size()) << text;
        for (size_t each = 0; each < said.size(); ++each)
            EXPECT_THAT(warnings[each], HasSubstr(said[each])) << text;
    }
    Log::SetSink({});
    // A value of another type in its place still fails the whole text.
    EXPECT_THAT([] { FromJson<Purse>(R"({"coins":{"a":5}})"); }, ThrowsMessage<JsonError>(HasSubstr("$.coins.a")));
}

struct Leaf {
    void Describe(Fields& fields) {
        fields("name", name);
        fields("tags", tags);
        fields("counts", counts);
        fields("weight", weight);
        fields("extra", extra);
        fields("leaves", leaves);
        fields("coin", coin);
    }

    std::string name = "?";
    std::vector<std::string> tags;
    Map<std::string, int> counts;
    double weight = 0;
    JsonValue extra;
    std::vector<Leaf> leaves;
    std::optional<Coin> coin;
};

// The yardstick for the document: parses all of the text, fills target from the named member and
// returns that member's JSON. On a mismatch ReadInto throws and nothing is returned, so the caller
// then compares the error text.
std::string ReadAsAValueWould(std::string_view text, std::string_view name, auto& target) {
    const JsonValue member = JsonValue::Parse(text).Members().GetOr(std::string(name));
    member.ReadInto(target);
    return member.ToJson();
}

// The game's data is read from a document parsed for reading alone; a member must read as the same member of a
// `JsonValue` reads, whatever its texts, numbers, repeated keys and mismatches.
/// What the outline says, or the error, against what parsing the whole value says.
std::string OutlineOf(std::string_view text) {
    try {
        const JsonOutline outline = ReadJsonOutline(text);
        // The set sorts the names and drops repeats, so neither their order nor a "dup" given
        // twice counts in the comparison. PlainOutlineOf must build its string in the same shape.
        std::set<std::string> names(outline.names.begin(), outline.names.end());
        return fmt::format("{} {}", outline.isObject, fmt::join(names, "|"));
    } catch (const JsonError& error) {
        return std::string("error ") + error.what();
    }
}

std::string PlainOutlineOf(std::string_view text) {
    try {
        const JsonValue value = JsonValue::Parse(text);
        std::set<std::string> names;
        for (const auto& [name, member] : value.Members())
            names.insert(name);
        return fmt::format("{} {}", value.IsObject(), fmt::join(names, "|"));
    } catch (const JsonError& error) {
        return std::string("error ") + error.what();
    }
}

TEST(JsonDocument, AnOutlineIsWhatParsingTheWholeValueFinds) {
    // Closed below, this text nests 127 levels with its object, and the variant with one more
    // bracket 128: one level apart, and both readers must give the same answer to each.
    std::string deep = "{\"a\":";
    for (int i = 0; i < 126; ++i)
        deep += "[";
    std::string longKey(5000, 'k');
    longKey += "\\u00e9\\n";
    const std::vector<std::string> bases = {
        R"({"isSuccess":false,"data":{"inner":[1,2,{"deep":"x"}]},"n":-1.5e3,"t":true,"z":null})",
        R"({"tables":{"a":[{"id":1},{"id":2}]},"b\u0041":"esc\"aped","":0,"dup":1,"dup":[2]})",
        "\xEF\xBB\xBF{\"bom\":1}",
        R"([{"inArray":1},2])",
        R"("text")",
        "12",
        "  {\n\t\"spaced\" : { } , \"more\":[ ]\n}  ",
        "{\"" + longKey + "\":{\"" + longKey + "\":1},\"after\":2}",
        deep + std::string(126, ']') + "}",
        deep + "[" + std::string(127, ']') + "}",
        "{}",
        "",
    };
    std::mt19937 random(23);
    int compared = 0, refused = 0;
    for (const std::string& base : bases) {
        ASSERT_EQ(OutlineOf(base), PlainOutlineOf(base)) << base.substr(0, 80);
        for (int round = 0; round < 300; ++round) {
            std::string text = base;
            // May equal the size, which suits the inserts and the cut; the cases that overwrite or
            // erase a byte test for it. An empty text has no other place than 0.
            const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            // Half the texts stay whole: a member in any case of the envelope's name, or blanks around the value.
            switch (round % 2 == 0 ? 6 + random() % 2 : random() % 6) {
            case 6:
                // The member goes before the last closing brace. The test on end leaves {} alone,
                // where end is 1 and the opening brace's place plus one is 1 too: a leading comma
                // there would break a text meant to stay whole.
                if (const size_t end = text.rfind('}'); end != text.npos && end > text.find('{') + 1)
                    text.insert(end, R"(,"IsSuccess":1)");
                break;
            case 7: text = "\n " + text + " \t"; break;
            case 0: text.resize(at); break;
            case 1: text.insert(at, 1, "{}[],:\"\\ 0-e.xtn/*"[random() % 18]); break;
            case 2:
                if (at < text.size())
                    text[at] = char(random());
                break;
            case 3: text.insert(at, "//c\n"); break;
            case 4: text.insert(at, R"(,"isSUCCESS":1)"); break;
            default:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            }
            const std::string expected = PlainOutlineOf(text);
            ASSERT_EQ(OutlineOf(text), expected) << text.substr(0, 120);
            ++compared;
            refused += expected.starts_with("error");
        }
    }
    // Twelve bases with 300 rounds each make 3,600 changed texts. More than 720 and fewer than
    // 2,880 must be refused, so that neither good texts nor errors crowd the other out of the
    // comparison.
    EXPECT_GT(refused, compared / 5);
    EXPECT_LT(refused, compared * 4 / 5);
}

TEST(JsonDocument, AMemberReadsAsTheSameMemberOfAValue) {
    const std::string wide = [] {
        std::string members;
        for (int i = 0; i < 40; i++)
            members += fmt::format(R"("k{}":{},)", i % 30, i);
        return "{" + members + R"("k3":"last"})";
    }();
    // The leaves collect hard values: a surrogate pair, repeated keys, names that differ in case,
    // numbers where text is wanted, the ends of the 64-bit ranges and 1e400, which no double
    // holds.
    const std::string text = "\xEF\xBB\xBF" + fmt::format(R"({{
        "leaves": [{{"name":"caf\u00e9 \"\ud83d\ude00\"\n","tags":["a","b\tc",7,true,null,1.5],"counts":{{"x":1,"x":2,"X":3}},
                    "weight":3,"extra":{{"k":1,"k":[2,{{}}],"K":"\u0041"}}}},
                   {{"NAME":"upper","name":"lower","weight":1e400,"leaves":[{{"name":18446744073709551615}}]}},
                   {{"name":-9223372036854775808,"tags":[],"coin":{{"id":9007199254740993,"marks":[1,"2",-3]}}}},
                   {{"name":42,"tags":[2.5e-3,"\\u00ff"],"extra":{{}},"counts":{{}}}}, {{}}, null],
        "twice": [{{"name":"first"}}], "Twice": [{{"name":"other case"}}], "twice": [{{"name":"second"}}],
        "wrong": [{{"coin":{{"marks":[3000000000]}}}}], "worse": [{{"name":{{"a":[1]}}}}], "nothing": null, "wide": {}}})",
                                                          wide);
    const JsonDocument document(text);
    ASSERT_TRUE(document.IsObject());
    for (const std::string_view name : {"leaves", "twice", "Twice", "nothing"}) {
        SCOPED_TRACE(name);
        std::vector<Leaf> expected, read;
        // Fills expected besides giving the JSON, so it has to run before expected is used below.
        EXPECT_EQ(document.MemberJson(name), ReadAsAValueWould(text, name, expected));
        EXPECT_TRUE(document.Has(name));
        document.ReadMember(name, &read, FieldTypeOf<decltype(read)>());
        EXPECT_EQ(ToJson(read), ToJson(expected));
        for (size_t i = 0; i < read.size() && i < expected.size(); i++)
            EXPECT_TRUE(read[i].extra == expected[i].extra);
    }
    Map<std::string, JsonValue> expectedWide, readWide;
    EXPECT_EQ(document.MemberJson("wide"), ReadAsAValueWould(text, "wide", expectedWide));
    document.ReadMember("wide", &readWide, FieldTypeOf<decltype(readWide)>());
    EXPECT_EQ(ToJson(readWide), ToJson(expectedWide));
    EXPECT_EQ(readWide.size(), 30u);
    EXPECT_FALSE(document.Has("TWICE"));
    // A missing member gives the same "null" as the null member "nothing"; Has tells the two
    // apart. It matches names exactly, unlike a record's fields.
    EXPECT_EQ(document.MemberJson("TWICE"), "null");
    for (const std::string_view name : {"wrong", "worse"}) {
        std::vector<Leaf> leaves;
        // Takes the message of the yardstick read. If that read did not fail, this stays empty and
        // the check for "At $[" reports it. The path starts at the member, which is a list, and
        // not at the document.
        std::string expected;
        try {
            ReadAsAValueWould(text, name, leaves);
        } catch (const JsonError& error) {
            expected = error.what();
        }
        EXPECT_THAT(expected, HasSubstr("At $["));
        EXPECT_THAT([&] { document.ReadMember(name, &leaves, FieldTypeOf<decltype(leaves)>()); },
                    ThrowsMessage<JsonError>(expected));
    }
    for (const std::string& bad : std::vector<std::string>{"", R"({"a":1,})", R"({"a":1} x)", "[\"\xFF\"]",
                                                           std::string(200, '['), "{\"a\":\"\\x\"}"}) {
        std::string expected;
        try {
            JsonValue::Parse(bad);
        } catch (const JsonError& error) {
            expected = error.what();
        }
        // The braces matter: JsonDocument(bad); would declare a new variable called bad instead of
        // parsing the text.
        EXPECT_THAT([&] { JsonDocument{bad}; }, ThrowsMessage<JsonError>(expected)) << bad;
    }
    EXPECT_FALSE(JsonDocument("[1]").IsObject());
    EXPECT_FALSE(JsonDocument("[1]").Has("1"));
}

TEST(Enums, ANameMatchesWhateverItsCaseDashesAndSpacesAndFlagsJoin) {
    // Case, dashes and spaces are passed over, but the whole name must match: neither Fin nor
    // Finer is Fine. "-1" is still read as a number. Joined names are or-ed, and 3 | -1 is -1,
    // since -1 has all its bits set.
    const std::pair<std::string_view, std::optional<Grade>> cases[] = {
        {"Fine", Grade::Fine},
        {"fINE", Grade::Fine},
        {"f-i ne", Grade::Fine},
        {" Best-", Grade::Best},
        {"-1", Grade::Poor},
        {"Fin", {}},
        {"Finer", {}},
        {"", {}},
        {"-", {}},
        {"Fine,Poor", Grade(3 | -1)},
        {"Best|", {}},
    };
    for (const auto& [text, grade] : cases)
        EXPECT_EQ(TryParseEnum<Grade>(text), grade) << text;
}

TEST(StringEnum, AnEmptyValueIsNotTheMemberNone) {
    EXPECT_EQ(Metal::FromString("None"), Metal::None);
    EXPECT_FALSE(Metal::FromString("none"));
    EXPECT_NE(Metal(), Metal::None);
    EXPECT_THROW((void)Metal()->Weight, std::logic_error);
    EXPECT_EQ(Metal::Iron.ToString(), "Metal.fe");
    EXPECT_EQ(Alloy::FromString("cu-zn"), Alloy::Tombac) << "the later of two members with one text";
    EXPECT_EQ(Alloy::Brass.Value(), "cu-zn");
    EXPECT_EQ(Alloy::Members().size(), 3u);
}

TEST(Containers, AMapKeepsInsertionOrderThroughGrowthAndErasure) {
    Map<std::string, int> map;
    for (int i = 100; i > 0; --i)
        map[std::to_string(i)] = i;
    // Of 100 down to 1, this leaves 100, 75, 50 and 25. The entry "1" goes too and is made anew
    // below, so it belongs at the end. The lookup of "50" shows that keys still lead to the right
    // entries after the move.
    map.EraseIf([](const std::string&, int value) { return value % 25 != 0; });
    map["1"] = 1;
    EXPECT_THAT(map.Values(), ElementsAre(100, 75, 50, 25, 1));
    EXPECT_EQ(map.at("50"), 50);
    EXPECT_THROW(map.at("51"), std::out_of_range);
}

TEST(Containers, SortingIsStable) {
    std::vector<int> numbers{31, 12, 35, 11, 20, 33, 10};
    // Compares the tens alone: 31, 35 and 33 tie at 3 and keep the order they came in, as do 12,
    // 11 and 10 at 1.
    SortByDescending(numbers, [](int number) { return number / 10; });
    EXPECT_THAT(numbers, ElementsAre(31, 35, 33, 20, 12, 11, 10));
}

} // namespace
} // namespace engine
