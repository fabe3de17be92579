/*
 * Checks the mutator of replies, first alone and then behind a running server. Direct calls of
 * Mutate walk through ranges of seeds on a JSON reply, on packed JSON and on bytes that are no
 * JSON, and sort the results by the description in the mutation's change. The last test reaches
 * the same mutations through injected faults, each with a fixed seed, and reads back the server's
 * list of them.
 */
#include "sandbox/client.h"
#include "sandbox/mutation.h"
#include "sandbox/util/encoding.h"

#include <boost/json/parse.hpp>

namespace sandbox::test {

namespace {

// Config holds JSON as a text, so a seed can also change something inside it, which is then
// described under /data/Config(text).
constexpr std::string_view REPLY =
    R"({"isSuccess": true, "server_time": 638725392000000000, "data": {"Name": "Robin", "Wallet": {"SoftCurrency": 500},
        "Tutorials": [{"Id": "intro", "Done": true}, {"Id": "squad", "Done": false}], "Config": "{\"rate\": 0.25}"}})";

// One parse answers both questions, because Boost.JSON by default refuses strings that are not
// valid UTF-8.
bool IsJsonAndUtf8(std::string_view text) {
    boost::system::error_code error;
    boost::json::parse(text, error);
    return !error;
}

} // namespace

// Each seed makes one change, always the same one, and over many seeds every kind of change turns up, inside the
// JSON that a text holds too.
TEST(SandboxMutation, EachSeedChangesOneThingAndTheSeedsCoverEveryKind) {
    std::set<std::string> kinds;
    int unparsed = 0, embedded = 0;
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        const Mutation mutation = Mutate(REPLY, seed);
        // Parsed values are compared, not texts, so a mutation that only moved blanks would fail
        // here. A text that no longer parses has no value to compare.
        if (IsJsonAndUtf8(mutation.text))
            ASSERT_NE(ParseJson(mutation.text), ParseJson(REPLY)) << mutation.change;
        ASSERT_EQ(Mutate(REPLY, seed).text, mutation.text);
        ASSERT_FALSE(mutation.change.empty());
        unparsed += !IsJsonAndUtf8(mutation.text);
        embedded += mutation.change.find("/data/Config(text)") != std::string::npos;
        kinds.insert(mutation.change);
    }
    // Descriptions go on to name the place, so kinds are told apart by how they start: "cut short
    // at byte 7" does not count for "byte ".
    for (const std::string kind :
         {"a value given the type ", "a value removed at ", "a huge number", "a negative number", "a fractional number",
          "a value emptied at ", "a text of ", "a stray element at ", "a text that is not UTF-8 at ",
          "cut short at byte ", "byte ", "bytes that are not UTF-8 at "})
        EXPECT_TRUE(std::ranges::any_of(kinds, [&](const std::string& change) { return change.starts_with(kind); }))
            << kind;
    EXPECT_GT(unparsed, 100);
    EXPECT_GT(embedded, 50);
}

TEST(SandboxMutation, PackedJsonIsChangedInsideAndPackedAgain) {
    const std::string packed = CompressToText(R"({"Tasks": [1, 2, 3], "Level": 4})");
    ASSERT_EQ(DecompressText(packed), R"({"Tasks": [1, 2, 3], "Level": 4})");
    EXPECT_EQ(DecompressText("bm90IGd6aXA="), std::nullopt);
    int changedInside = 0;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const Mutation mutation = Mutate(ToText(Object{{"payload", packed}}), seed);
        // Seeds that hit something other than the packed content are passed over; the count at the
        // end keeps the test from passing on skips alone.
        if (mutation.change.find("(packed)") == std::string::npos)
            continue;
        const auto unpacked = DecompressText(View(ParseJson(mutation.text))["payload"].Text());
        ASSERT_TRUE(unpacked) << mutation.change;
        // Written without blanks, unlike the text packed above: against that one, JSON merely
        // written out again would count as changed.
        EXPECT_NE(*unpacked, R"({"Tasks":[1,2,3],"Level":4})") << mutation.change;
        changedInside++;
    }
    EXPECT_GT(changedInside, 50);
}

TEST(SandboxMutation, BytesThatAreNotJsonAreCutChangedOrSpoiled) {
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        const Mutation mutation = Mutate("<!doctype html><p>Terms</p>", seed);
        EXPECT_NE(mutation.text, "<!doctype html><p>Terms</p>") << mutation.change;
    }
    // An empty text has no byte to cut or change, yet must still come out different.
    EXPECT_NE(Mutate("", 3).text, "");
}

// A mutation fault changes one reply of the call, and a push fault the next push of its event; both are listed.
TEST_F(SandboxTest, MutationsChangeOneReplyAndOnePushAndAreListed) {
    const std::string before = me.Send("GET /api/Player/get", {}).body;
    // The fault's path is in lower case and still matches the call to /api/Player/get.
    server.InjectFault({.path = "/api/player/get", .kind = FaultKind::Mutate, .seed = 5});
    const std::string mutated = me.Send("GET /api/Player/get", {}).body;
    EXPECT_NE(mutated, before);
    EXPECT_EQ(me.Send("GET /api/Player/get", {}).body.size(), before.size());

    const auto hub = GoOnline(me);
    server.InjectFault({.path = "inbox_notification", .kind = FaultKind::MutatePush, .seed = 2});
    // A push of another event comes first and must not use up the fault.
    server.Push("UPDATE_FRIENDS", R"({"Friends": []})");
    server.Push("INBOX_NOTIFICATION", R"([{"Id": "mail-1", "Title": "Hello"}])");
    server.Push("INBOX_NOTIFICATION", R"([{"Id": "mail-2"}])");
    const auto inbox = hub->Received("INBOX_NOTIFICATION");
    ASSERT_EQ(inbox.size(), 2u);
    EXPECT_NE(inbox[0], R"([{"Id": "mail-1", "Title": "Hello"}])");
    EXPECT_EQ(inbox[1], R"([{"Id": "mail-2"}])");

    const auto mutations = server.Mutations();
    ASSERT_EQ(mutations.size(), 2u);
    // The list keeps the order in which the mutations happened.
    EXPECT_THAT(mutations[0], testing::EndsWith("of /api/player/get"));
    EXPECT_THAT(mutations[1], testing::EndsWith("of the push INBOX_NOTIFICATION"));
}

} // namespace sandbox::test
