/*
 * Exercises the small shared tools of the game: the object registry, logging, text and JSON
 * conversion, collections, routines, safe calls, folders, panels, object pools, cameras and the
 * restart. Each test builds what it needs on the engine fixture, which supplies frames, scene
 * objects and the check of logged errors. Much of the state is static, such as the logger
 * instance, the accepted channel, the error handler, the time scale and the persistent path, so a
 * test sets what it depends on before it asks. Where time matters, the test advances frames or
 * seconds itself and reads the result afterwards.
 */
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/os/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/collections/bi_dictionary.h"
#include "game/foundation/collections/list_utils.h"
#include "game/foundation/collections/ref_membership.h"
#include "game/foundation/collections/ring_buffers.h"
#include "game/foundation/coroutine_helper.h"
#include "game/foundation/future.h"
#include "game/foundation/safe_invoke.h"
#include "game/foundation/scene/behaviour_singleton.h"
#include "game/foundation/scene/camera_helper.h"
#include "game/foundation/scene/extensions.h"
#include "game/foundation/scene/performance_stats_collector.h"
#include "game/foundation/scene/pool.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/string_enums.h"
#include "game/foundation/text/encryption.h"
#include "game/foundation/text/json_helper.h"
#include "game/foundation/text/numeric_value_helper.h"
#include "game/foundation/text/uri_helper.h"
#include "game/foundation/vn_logger.h"
#include "game/foundation/waits.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

using Utilities = EngineTest;

struct Row : PoolObject<Row> {};
struct Lonely : BehaviourSingleton<Lonely> {};

// Counts once when started and once more in each later frame it is resumed. The counter is shared,
// so it can still be read after the routine has been stopped or its owner destroyed.
Routine CountFrames(std::shared_ptr<int> frames) {
    while (true) {
        ++*frames;
        co_await NextFrame();
    }
}

// The condition never holds, so the flag can be set by nothing but the half-second limit.
Routine WaitInVain(std::shared_ptr<bool> isTimedOut) {
    co_await WaitUntilWithTimeout([] { return false; }, 0.5f);
    *isTimedOut = true;
}

template <class Items>
std::vector<int> Listed(const Items& items) {
    std::vector<int> listed;
    for (const int item : items)
        listed.push_back(item);
    return listed;
}

TEST_F(Utilities, TheRegistryKeepsTheFirstAndRemovesByKey) {
    const auto history = MakeShared<VNLoggerInstance>(1);
    VNLogger::SetInstance(history);
    // An empty callable is not an error: the given default comes back.
    EXPECT_EQ(SafeInvoke::InvokeWithResult<int>({}, 7), 7);
    Object first, second;
    SharedContext::Add(&first);
    // Both objects have the same key, so the second is refused with a log entry and the first
    // stays registered.
    SharedContext::Add(&second);
    EXPECT_EQ(&Require<Object>(), &first);
    EXPECT_EQ((*history->begin()).Message, "Object of same key detected: Object");
    // Removal looks at the key and not at the object: passing the second, which was never
    // registered, still removes the first.
    SharedContext::Remove(&second);
    EXPECT_THROW(Require<Object>(), std::logic_error);
}

TEST_F(Utilities, AKeptAnswerOfTheRegistryIsWhatAskingAgainAnswers) {
    SharedContext::Kept<Object> kept;
    // Compares the remembered answer with a fresh lookup, both by address and by whether it counts
    // as set. It runs after each change to the registry, because a remembered answer that misses
    // one would go on naming the old object.
    const auto expectSame = [&](const char* when) {
        EXPECT_EQ(SharedContext::Get(kept).Get(), SharedContext::Get<Object>().Get()) << when;
        EXPECT_EQ(bool(SharedContext::Get(kept)), bool(SharedContext::Get<Object>())) << when;
    };
    expectSame("before anything is added");
    auto first = MakeOwned<Object>();
    SharedContext::Add(first.Get());
    expectSame("once added");
    // Asked a second time with no change between, so the remembered answer itself is what gets
    // compared.
    expectSame("asked again");
    SharedContext::Remove<Object>();
    expectSame("removed while it lives");
    SharedContext::Add(first.Get());
    expectSame("added again");
    // The object dies without being removed first, so the remembered answer has to notice the
    // death and not just changes to the registry.
    first = {};
    expectSame("gone");
    Object second;
    SharedContext::Add(&second);
    expectSame("another in its place");
    SharedContext::Clear();
    expectSame("the registry dropped");
    SharedContext::Add(&second);
    expectSame("a new registry");
    SingletonBase::ClearAllSingleton();
    expectSame("every singleton dropped");
}

TEST_F(Utilities, TheLogIsFilteredByChannel) {
    DebugLogHelper::SetAcceptableChannel(" production");
    Logger::Bracketed("Shop").Info("hidden");
    // A message on the channel All passes whatever channel is accepted, while the plain one above
    // is held back.
    Logger::Bracketed("Shop").On(LogChannel::All).Info("shown {}", 1);
    EXPECT_EQ(CountLogged("hidden"), 0);
    EXPECT_EQ(CountLogged("[Shop.(TestBody)] shown 1"), 1);
    ExpectError("input[ , ,] invalid");
    // Nothing but blanks and commas names no channel. It is logged as invalid and gives the same
    // value, 14, as the unsupported text further down.
    DebugLogHelper::SetAcceptableChannel(" , ,");
    EXPECT_EQ(DebugLogHelper::AcceptableChannel(), 14);
    // Names are parted by commas alone: a blank between two names leaves one piece that names no channel.
    DebugLogHelper::SetAcceptableChannel("production, staging ,");
    EXPECT_EQ(DebugLogHelper::AcceptableChannel(), 7);
    ExpectError("input[production staging] format not support");
    DebugLogHelper::SetAcceptableChannel("production staging");
    EXPECT_EQ(DebugLogHelper::AcceptableChannel(), 14);

    // The base utilities' log reaches every sink, and the engine's sink passes only its level and up.
    const auto console = MakeShared<EngineLoggerService>();
    console->SetAcceptableLogLevel(VNLogLevel::Warning);
    // The logger keeps its own history of up to four entries, apart from its sinks, so the Info
    // message the console drops is still found in it below.
    VNLoggerInstance logger(4);
    logger.AddServiceProvider(console);
    logger.Log("pool refilled", VNLogLevel::Info, GenericLogChannel::Every);
    logger.Log("pool exhausted", VNLogLevel::Warning, GenericLogChannel::Every);
    EXPECT_EQ(CountLogged("pool refilled"), 0);
    EXPECT_EQ(CountLogged("pool exhausted"), 1);
    std::vector<std::string> kept;
    for (const LogData& entry : logger)
        kept.push_back(entry.Message);
    EXPECT_EQ(kept, (std::vector<std::string>{"pool refilled", "pool exhausted"})) << "whatever its sinks pass";
}

TEST_F(Utilities, NumbersAreWrittenAndRun) {
    EXPECT_EQ(NumericValueHelper::GetTruncatedNumberText(1.26f, 1), "1.2");
    EXPECT_EQ(NumericValueHelper::GetTruncatedNumberText(1.999f), "2");
    EXPECT_EQ(NumericValueHelper::GetTruncatedNumberText(0.125f, true), "12.5%");
    // 59.5 s is brought up to 60 before it is split, so it reads 01:00 and not 00:60.
    EXPECT_EQ(NumericValueHelper::GetTimeText(59.5f), "01:00");

    std::vector<float> values;
    const auto helper = SceneObject::Create("Helper")->AddComponent<CoroutineHelper>();
    const auto running = helper->Play(NumericValueHelper::RunningValueProcess(
        0, 100, 1, Bind(&listener, [&](float value) { values.push_back(value); })));
    ExpectError("Update operation timed out");
    // The limit of 0.4 s runs out before the one-second run is done, but it only reports: the
    // value still goes on to 100. Steps of 0.25 s give 25, 50, 75 and 100, and the fifth frame
    // adds nothing.
    helper->Play(TaskExt::TaskWithTimeout(running, TimeSpan::FromSeconds(0.4)));
    for (int i = 0; i < 5; ++i)
        Frame(0.25);
    EXPECT_EQ(values, (std::vector<float>{25, 50, 75, 100}));
}

TEST_F(Utilities, TextsSurviveTheirEncodings) {
    const std::string key = "0123456789abcdef";
    EXPECT_EQ(EncryptionHelper::DecryptAesString(key, EncryptionHelper::EncryptAesString(key, "สวัสดี")), "สวัสดี");
    EXPECT_EQ(JsonHelper::DecompressToJson(Compression::GZipCompressAsBase64("{}")), "{}");
    EXPECT_EQ(JsonHelper::FromJson<Vector3>(JsonHelper::ToJson(Vector3(1, 2.5f, 3))), Vector3(1, 2.5f, 3));
    // An object is read as the set of its names and written with each name as its own value, so
    // the 1 is not kept.
    EXPECT_EQ(CustomHashSetConverter::WriteJson(CustomHashSetConverter::ReadJson(JsonValue::Parse(R"({"a":1})"))),
              R"({"a":"a"})");
    EXPECT_TRUE(BoolJsonConverter::ReadJson(JsonValue::Parse(R"("Y")")));
    // A comma inside quotes belongs to the field and a doubled quote stands for one. A field of
    // just two quotes therefore reads as one quote character, and the comma at the end opens no
    // further field.
    EXPECT_EQ(Join(CSVParser::SplitLine(R"(a,,"b,c","say ""hi""","",)"), "|"), R"(a||b,c|say "hi"|")");
    // The first line gives the names, the blank line is skipped, values stay text, and the surplus
    // x has no column and is dropped.
    EXPECT_EQ(CSVParser::ParseCSV(Split("name,age\n\nBob,42,x", '\n')).ToJson(), R"([{"name":"Bob","age":"42"}])");
    // Doubled slashes are reduced to one where the parts meet, and the query is attached without
    // another.
    EXPECT_EQ(UriHelper::GetUri("http://host//", "a/", "?b=1"), "http://host/a/?b=1");
    EXPECT_EQ(VNStringEnumExtension::GetMember<URLEnum>([](URLEnum url) { return url.Value().ends_with("_th"); }),
              URLEnum::TermsURLTh);
    const auto named = [](URLEnum url, std::string_view text) { return url.Value() == text; };
    EXPECT_TRUE(VNStringEnumExtension::IsMember<URLEnum>(URLEnum::TermsURLTh.Value(), named));
    EXPECT_FALSE(VNStringEnumExtension::IsMember<URLEnum>("terms_url_moon", named));

    const std::string aesKey = "0123456789abcdef", vector = "fedcba9876543210";
    // The text holds key, vector and encrypted bytes in a row, and the two lengths of 16 tell
    // where to cut. The order of the parts must match, or the wrong bytes would be used as the
    // key.
    const EncryptedString secret(16, 16, aesKey + vector + Encryption::EncryptStringToBytes("ไข่มุก", aesKey, vector));
    EXPECT_EQ(std::string(secret), "ไข่มุก");
}

// A boolean is read leniently from texts and whole numbers, and a fraction is refused; a quote inside a bare field
// opens a quoted section that runs over the separator.
TEST_F(Utilities, ALenientBooleanAndAQuoteInsideABareField) {
    // Of the texts, true in the cases shown, y and 1 count as true, and yes does not. Of the whole
    // numbers, 1 does and 2 does not.
    const std::vector<std::pair<const char*, bool>> booleans = {
        {"null", false},  {R"("TRUE")", true}, {R"("True")", true}, {R"("y")", true},
        {R"("1")", true}, {R"("yes")", false}, {R"("0")", false},   {"1", true},
        {"2", false},     {"0", false},        {"true", true},      {"false", false}};
    for (const auto& [json, expected] : booleans)
        EXPECT_EQ(BoolJsonConverter::ReadJson(JsonValue::Parse(json)), expected) << json;
    // A fraction, an array or an object throws instead of reading as false, so malformed data is
    // not mistaken for a set value.
    for (const char* json : {"1.5", "[true]", R"({"a":1})"})
        EXPECT_THROW(BoolJsonConverter::ReadJson(JsonValue::Parse(json)), JsonError) << json;

    EXPECT_EQ(CSVParser::SplitLine(R"(a"b,c)"), std::vector<std::string>{R"(a"b,c)"});
    EXPECT_EQ(Join(CSVParser::SplitLine(R"(x,"",a""b)"), "|"), R"(x|"|a"b)");
    // An empty line has no fields at all, rather than one empty field.
    EXPECT_TRUE(CSVParser::SplitLine("").empty());
    // A repeated column name is refused, since both columns would claim the same name in a row.
    EXPECT_THROW(CSVParser::ParseCSV(std::vector<std::string>{"a,a", "1,2"}), std::invalid_argument);
}

// A saved position is an object; anything else, null included, is no position rather than the origin.
TEST_F(Utilities, OnlyAnObjectReadsAsAPosition) {
    ExpectError("FromJson has exception");
    // Members left out read as zero, so one coordinate is enough to make a position.
    EXPECT_EQ(JsonHelper::FromJson<Vector3>(R"({"x":2})"), Vector3(2, 0, 0));
    for (const char* text : {"null", "5", "[1,2,3]", R"("x")", "{"})
        EXPECT_EQ(JsonHelper::FromJson<Vector3>(text), std::nullopt) << text;
}

TEST_F(Utilities, CollectionsKeepTheirOrder) {
    RingBuffer<int> ring(3);
    for (int i = 1; i <= 5; ++i)
        ring.Add(i);
    // The ring holds 3, 4, 5 by now. Inserting 9 at index 1 of a full ring pushes out the last
    // item, leaving 3, 9, 4, and removing the front leaves 9, 4.
    ring.Insert(1, 9);
    ring.RemoveAt(0);
    std::vector<int> items;
    AppendAll(items, ring);
    EXPECT_EQ(items, (std::vector{9, 4}));
    // Negative indexes wrap from the end: -3 over two items lands on index 1.
    EXPECT_EQ(ListUtils::GetCyclic(items, -3), 4);
    EXPECT_EQ(ListUtils::GetRandomExcluding(items, {9}), 4);

    BiDictionary<int, std::string> names{{1, "a"}};
    // Refused because the value is already taken, even though the key is new.
    EXPECT_FALSE(names.TryAdd(2, "a"));
    // Changing the value also drops the old way back, so the search for a finds nothing.
    names.SetValue(1, "b");
    EXPECT_FALSE(names.TryGetKey("a"));
    EXPECT_EQ(names.TryGetKey("b"), 1);

    EXPECT_EQ(InvokeIfNotNull(std::function<int(int)>([](int value) { return value + 1; }), 2), 3);
    EXPECT_EQ(InvokeIfNotNull(std::function<int(int)>(), 2), 0) << "the default of a callable that is not set";
    EXPECT_EQ(VectorExtension::ToXZ({1, 2, 3}), Vector3(1, 0, 3));
    EXPECT_EQ(StringExtension::PathCombine("x", {"saves", "slot.json"}), "saves/slot.json");
    EXPECT_EQ(StringExtension::PathCombine("", {"saves", "slot.json"}), "");
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_TRUE(Contains(EnumValues<VNLogLevel>(), Randomization::RandomEnumValue<VNLogLevel>()));

    // The buffer is far smaller than the twenty items, so the producer has to wait for room and
    // the consumer for items. An overwrite or a lost item would show up as a wrong number.
    ConcurrentRingBuffer<int> queue(1);
    const Future<bool> isInOrder([&] {
        bool result = true;
        for (int i = 0; i < 20; ++i)
            result &= queue.Dequeue() == i;
        return result;
    });
    for (int i = 0; i < 20; ++i)
        queue.Enqueue(i);
    EXPECT_TRUE(isInOrder.Value());
}

// A plain add overwrites each direction on its own; a removal takes both or nothing; a cleared map lists anew in order.
TEST_F(Utilities, ATwoWayMapRemovesBothDirectionsAndListsInTheOrderAdded) {
    BiDictionary<int, std::string> names;
    names.Add(1, "a");
    // The way back from a now leads to 2, while key 1 keeps its own entry: the two directions
    // disagree until one is changed.
    names.Add(2, "a");
    EXPECT_EQ(names.TryGetKey("a"), 2);
    EXPECT_EQ(names.TryGetValue(1), "a");

    names.Clear();
    names.Add(1, "a");
    // The key exists but with another value, so neither direction is touched, as the lookup below
    // confirms.
    EXPECT_FALSE(names.Remove(1, "x"));
    EXPECT_FALSE(names.Remove(3));
    EXPECT_EQ(names.TryGetKey("a"), 1);
    EXPECT_TRUE(names.Remove(1, "a"));
    EXPECT_FALSE(names.TryGetValue(1));
    EXPECT_FALSE(names.TryGetKey("a"));
    EXPECT_ANY_THROW(names[1]);

    for (const int key : {5, 6, 7})
        names.Add(key, std::to_string(key * 10));
    // A changed value keeps its key's place in the order, so 6 is still listed between 5 and 7.
    names.SetValue(6, "sixty");
    std::vector<int> keys;
    for (const auto& [key, value] : names)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector{5, 6, 7}));
    EXPECT_EQ(names.TryGetKey("sixty"), 6);
    EXPECT_FALSE(names.TryGetKey("60"));
}

// The log helpers' text forms, the copy of a table into another, and the edges of the list picks.
TEST_F(Utilities, ListsAndTablesPickCopyAndPrintAsAsked) {
    Map<int, std::string> kept{{1, "x"}, {3, "z"}};
    // With false the target keeps its other entries. Key 1 is overwritten in place, 3 stays, and
    // the new key 2 goes to the end.
    DictionaryExtension::Copy(kept, {{1, "y"}, {2, "w"}}, false);
    EXPECT_EQ(DictionaryExtension::GetPrettyString(kept), "[1,y][3,z][2,w]");
    // With true the target is emptied first, so 3 and 2 are gone afterwards.
    DictionaryExtension::Copy(kept, {{1, "y"}}, true);
    EXPECT_EQ(DictionaryExtension::GetPrettyString(kept), "[1,y]");
    EXPECT_EQ(DictionaryExtension::GetPrettyString(Map<int, int>()), "");
    EXPECT_EQ(ListExtension::GetPrettyString(std::vector<int>{4, 5}), "4\n5\n");

    const std::vector<std::string> three{"a", "b", "c"};
    // Over three items, 4 wraps to index 1, -4 to index 2, and 0 stays, which spells bca.
    EXPECT_EQ(ListUtils::GetCyclic(three, 4) + ListUtils::GetCyclic(three, -4) + ListUtils::GetCyclic(three, 0), "bca");
    EXPECT_EQ(ListUtils::GetRandomExcluding(three, {"a", "c"}), "b");
    // With every item excluded the answer is an empty default, whereas a plain random pick from an
    // empty list throws.
    EXPECT_EQ(ListUtils::GetRandomExcluding(std::vector<std::string>{"a"}, {"a"}), "");
    EXPECT_EQ(ListUtils::GetRandom(std::vector<std::string>{"a"}), "a");
    EXPECT_THROW(ListUtils::GetRandom(std::vector<int>()), std::invalid_argument);

    ExpectError("ListUtils.GetCyclic: The list is null or empty.");
    EXPECT_EQ(ListUtils::GetCyclic(std::vector<int>(), 2), 0);
    EXPECT_EQ(ListUtils::GetCyclic(std::vector<int>(), 2), 0);
    // The complaint is logged at each call, not once per run.
    EXPECT_EQ(CountLogged("ListUtils.GetCyclic: The list is null or empty."), 2);
}

// Lists with repeats, empty references and references to an object that has gone (which stay equal to one another):
// each question is answered as the search in order answers it.
TEST_F(Utilities, AListsMembershipIsWhatSearchingItInOrderFinds) {
    struct Thing : Object {};
    std::vector<Owned<Thing>> things;
    for (int i = 0; i < 40; ++i)
        things.push_back(MakeOwned<Thing>());
    std::vector<Ref<Thing>> all(things.begin(), things.end());
    // The owner is a temporary and dies at the end of this statement, leaving a reference to an
    // object that has gone.
    const Ref<Thing> gone = MakeOwned<Thing>().Get();
    all.push_back(gone);
    all.push_back(nullptr);
    // A fixed seed repeats the same lists and questions on each run, so a failing round can be
    // looked into again.
    RandomStream random(7);
    int held = 0, asked = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<Ref<Thing>> list;
        const int length = random.Range(0, 30);
        for (int i = 0; i < length; ++i)
            list.push_back(all[random.Range(0, Count(all))]);
        RefMembership<Thing> membership(list);
        // Walked in its order first, as a group of the two sides is asked about each side, then anything.
        for (const Ref<Thing>& entry : list)
            ASSERT_TRUE(membership.Holds(entry)) << "round " << round;
        for (int question = 0; question < 30; ++question) {
            const Ref<Thing> thing = all[random.Range(0, Count(all))];
            // The plain search is the yardstick. The membership is asked twice against it, once
            // with the exact type and once through the base type, which must make no difference.
            const bool isThere = Contains(list, thing);
            ASSERT_EQ(membership.Holds(thing), isThere) << "round " << round;
            ASSERT_EQ(membership.Holds(Ref<Object>(thing)), isThere) << "round " << round;
            held += isThere;
            ++asked;
        }
    }
    // Guards the test itself: of 12000 questions, more than 2400 and fewer than 9600 must be hits,
    // so that a membership answering the same to everything could not pass.
    EXPECT_GT(held, asked / 5);
    EXPECT_LT(held, asked * 4 / 5);
}

TEST_F(Utilities, ARingBufferInsertsWithinItsCapacityAndRefusesAChangeWhileWalked) {
    EXPECT_THROW(RingBuffer<int>(0), std::invalid_argument);
    const auto filled = [](std::vector<int> items) {
        RingBuffer<int> ring(3);
        for (const int item : items)
            ring.Add(item);
        return ring;
    };
    const struct {
        std::vector<int> items;
        int index, item;
        // Inserting into a full ring drops the last item, but at index 3, just past the end, it
        // acts like an add and drops the oldest. The last case starts after the ring has wrapped
        // and holds 3, 4, 5, so the insert gives 8, 3, 4.
        std::vector<int> expected;
    } inserts[] = {{{1, 2, 3}, 1, 9, {1, 9, 2}},
                   {{1, 9, 2}, 0, 7, {7, 1, 9}},
                   {{1, 2}, 2, 5, {1, 2, 5}},
                   {{1, 2, 5}, 3, 6, {2, 5, 6}},
                   {{1, 2, 3, 4, 5}, 0, 8, {8, 3, 4}}};
    for (const auto& c : inserts) {
        RingBuffer<int> ring = filled(c.items);
        ring.Insert(c.index, c.item);
        EXPECT_EQ(Listed(ring), c.expected) << c.index << " " << c.item;
    }

    RingBuffer<int> ring = filled({1, 2, 3});
    EXPECT_THROW(ring[3], std::out_of_range);
    // An index equal to the count is allowed for an insert; 4 lies beyond the three items held.
    EXPECT_THROW(ring.Insert(4, 0), std::out_of_range);
    EXPECT_FALSE(ring.Remove(7));
    ring.RemoveAt(0);
    ring.Add(4);
    EXPECT_EQ(Listed(ring), (std::vector{2, 3, 4}));
    EXPECT_EQ(ring.IndexOf(4), 2);
    // Applies the change after each item is taken, so the ring is altered while the loop is still
    // under way.
    const auto walk = [&](const std::function<void()>& change) {
        std::vector<int> walked;
        for (const int item : ring) {
            walked.push_back(item);
            change();
        }
        return walked;
    };
    EXPECT_THROW(walk([&] { ring.Add(5); }), std::logic_error);
    // The add itself took effect before the walk threw, so 2 has been pushed out and 5 is in.
    EXPECT_EQ(Listed(ring), (std::vector{3, 4, 5}));
    // Taking items off the end during the walk does not throw: 5 and 4 are gone once 3 has been
    // visited, so the walk ends there.
    EXPECT_EQ(walk([&] {
                  while (ring.Count() > 1)
                      ring.RemoveAt(ring.Count() - 1);
              }),
              (std::vector{3}));

    OverwritableCircularArray<int> queue(3);
    for (const int item : {1, 2, 3, 4})
        queue.Enqueue(item);
    EXPECT_EQ(Listed(queue), (std::vector{2, 3, 4}));
    OverwritableCircularArray<int> smaller(2);
    // Walking the queue does not consume it, which is why 2, 3 and 4 can still be taken out
    // afterwards.
    for (const int item : queue)
        smaller.Enqueue(item);
    EXPECT_EQ(Listed(smaller), (std::vector{3, 4}));
    for (const int expected : {2, 3, 4})
        EXPECT_EQ(queue.TryDequeue(), expected);
    EXPECT_FALSE(queue.TryDequeue());

    // The capacity is the size asked for, rounded up to a power of two and at least 2: 3 becomes 4
    // and 1000 becomes 1024.
    for (const auto& [asked, capacity] : {std::pair(0, 2), {1, 2}, {2, 2}, {3, 4}, {1000, 1024}})
        EXPECT_EQ(ConcurrentRingBuffer<int>(asked).Capacity(), capacity) << asked;
    EXPECT_FALSE(ConcurrentRingBuffer<int>(4).TryDequeue());
}

TEST_F(Utilities, TheRoutineHelperOutlivesASourceAndStartsNothingOnceDisposed) {
    const auto helper = SceneObject::Create("Helper")->AddComponent<CoroutineHelper>();
    Row* source = SceneObject::Create("Source")->AddComponent<Row>().Get();
    const auto onSource = std::make_shared<int>(0);
    const auto onHelper = std::make_shared<int>(0);
    // Tied to the source, this routine takes its first step at once and ends with the source, so
    // its count stays at 1.
    helper->Play(CountFrames(onSource), source);
    DestroyImmediate(source->GetSceneObject());
    // The source has been destroyed, so the routine runs on the helper instead: one step at the
    // start and three frames make 4.
    const RoutineHandle adopted = helper->Play(CountFrames(onHelper), source);
    Frames(3);
    EXPECT_EQ(*onSource, 1);
    EXPECT_EQ(*onHelper, 4);

    const RoutineHandle replaced = helper->Restart(adopted, CountFrames(onHelper));
    EXPECT_FALSE(adopted.IsRunning());
    EXPECT_TRUE(replaced.IsRunning());
    // Restarting with an empty routine still stops the old one and hands back a handle that is not
    // running.
    EXPECT_FALSE(helper->Restart(replaced, Routine()).IsRunning());
    EXPECT_FALSE(replaced.IsRunning());

    // A paused game does not hold up a wait that counts real time.
    Clock::SetTimeScale(0);
    const auto isTimedOut = std::make_shared<bool>(false);
    helper->Play(WaitInVain(isTimedOut));
    // The game's time stands still here, yet the wait goes on: 0.4 s is short of its 0.5 s limit
    // and 0.6 s is past it.
    Seconds(0.4);
    EXPECT_FALSE(*isTimedOut);
    Seconds(0.2);
    EXPECT_TRUE(*isTimedOut);
    Clock::SetTimeScale(1);

    ExpectError("[CoroutineHelper] StopAll: Source should not be null");
    helper->StopAll(nullptr);
    ExpectError("[CoroutineHelper] StartCoroutine: Change to use Play method");
    const RoutineHandle complained = helper->StartCoroutine(CountFrames(onHelper));
    ASSERT_TRUE(complained.IsRunning());
    ExpectError("[CoroutineHelper] StopCoroutine: Change to use Stop method");
    helper->StopCoroutine(complained);
    EXPECT_FALSE(complained.IsRunning()) << "it complains and then stops";
    const RoutineHandle another = helper->Play(CountFrames(onHelper));
    helper->Dispose();
    EXPECT_FALSE(another.IsRunning());
    // Seconds become whole milliseconds by cutting, so 0.9 ms becomes 0.
    EXPECT_EQ(TaskUtility::GetDelayDuration(1.2345f), 1234);
    EXPECT_EQ(TaskUtility::GetDelayDuration(0.0009f), 0);
    EXPECT_EQ(TaskUtility::GetDelayDuration(2), 2000);
    // After Dispose a new routine is refused with a handle that is not running, rather than an
    // exception.
    EXPECT_FALSE(helper->Play(CountFrames(onHelper)).IsRunning());
}

TEST_F(Utilities, AFailureInsideASafeCallReachesTheHandlerAndTheDefaultIsAnswered) {
    std::vector<std::string> heard;
    SafeInvoke::SetErrorHandler(Bind(&listener, [&](std::string_view message, std::string_view kind, LogKind) {
        heard.push_back(fmt::format("{} {}", kind, message));
    }));
    AllowError("boom");
    SafeInvoke::Invoke([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(SafeInvoke::InvokeWithResult<int>([]() -> int { throw std::out_of_range("boom again"); }, 3), 3);
    EXPECT_EQ(SafeInvoke::InvokeWithResult<int>([] { return 5; }, 3), 5);
    // The call that returned 5 reports nothing, so the two failures alone are heard.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].find("runtime_error boom"), std::string::npos) << heard[0];
    EXPECT_NE(heard[1].find("out_of_range boom again"), std::string::npos) << heard[1];

    // The handler writes into the local list by reference, so it must not stay set once the test
    // is over. Failures are still caught without a handler.
    SafeInvoke::SetErrorHandler({});
    SafeInvoke::Invoke([] { throw std::runtime_error("boom unheard"); });
    EXPECT_EQ(heard.size(), 2u) << "the handler was replaced";
}

TEST_F(Utilities, FoldersLieBelowThePersistentPath) {
    // The random name keeps runs from meeting in the same temporary folder.
    const std::string root = testing::TempDir() + Randomization::RandomString(16);
    DirectoryWrapper::SetPersistentPath(root);
    DirectoryWrapper::CreateFileDirectory("saves/slot.json");
    // The question is about the folder that would hold the path: other.json was never created, yet
    // the answer is true because saves exists. An absolute path below the root works like a
    // relative one.
    EXPECT_TRUE(DirectoryWrapper::IsExist(root + "/saves/other.json"));
    DirectoryWrapper::CreateDirectory("logs");
    EXPECT_TRUE(DirectoryWrapper::IsExist("logs/today.txt"));
    EXPECT_THROW(DirectoryWrapper::DeleteDirectory("missing"), std::runtime_error);
    DirectoryWrapper::DeleteDirectory(root);
    EXPECT_FALSE(DirectoryWrapper::IsExist("saves/slot.json"));

    DirectoryWrapper::UseHashPath();
    const std::filesystem::path hashed = DirectoryWrapper::PersistentPath();
    EXPECT_EQ(hashed.parent_path(), Service<Device>().PersistentDataPath()) << "a sub-folder of the data folder";
    // The path is worked out afresh from the data folder, not added to the current one, so a
    // second call does not nest deeper.
    DirectoryWrapper::UseHashPath();
    EXPECT_EQ(DirectoryWrapper::PersistentPath(), hashed) << "the same one each time";
}

TEST_F(Utilities, APanelFillsOrPinsItsParentAndAScreenPointScalesToTheCanvas) {
    const Ref<RectTransform> canvas = SceneObject::Create<RectTransform>("Canvas")->GetComponent<RectTransform>();
    canvas->SetSizeDelta({960, 540});
    const Ref<RectTransform> panel = SceneObject::Create<RectTransform>("Panel")->GetComponent<RectTransform>();
    panel->SetSizeDelta({100, 50});
    // Stretching the anchors over the whole parent is not enough: the size is an offset added to
    // that area, so the earlier 100 by 50 has to be cleared too.
    RectTransformExtension::FillParent(*panel);
    EXPECT_EQ(std::tuple(panel->AnchorMin(), panel->AnchorMax(), panel->SizeDelta()),
              std::tuple(Vector2(0, 0), Vector2(1, 1), Vector2(0, 0)));
    RectTransformExtension::AlignToMinCorner(*panel);
    EXPECT_EQ(std::tuple(panel->AnchorMin(), panel->AnchorMax(), panel->Pivot()),
              std::tuple(Vector2(0, 0), Vector2(0, 0), Vector2(0, 0)));
    const Vector2 screen = Service<Screen>().Size();
    // The point is scaled by canvas size over screen size, so the middle of a screen of any size
    // lands on half of 960 by 540.
    EXPECT_EQ(VectorExtension::ScreenToCanvasPoint(screen / 2.0f, *canvas), Vector2(480, 270));

    // Mixed line ends and an empty line are put in on purpose: the lines come back without
    // carriage returns and without blanks.
    AssetLibrary::MountFile("notes.txt", "first\r\n\r\nsecond\n");
    EXPECT_EQ(TextAssetExtensions::ReadLines(*AssetLibrary::Load<TextAsset>("notes")),
              (std::vector<std::string>{"first", "second"}));
}

TEST_F(Utilities, APoolReusesTheLatestAndExpiresTheRest) {
    const auto original = SceneObject::Create("Row")->AddComponent<Row>();
    const auto first = original->Rent();
    const auto second = original->Rent();
    // A rented copy cannot be rented from; the pool belongs to the original.
    EXPECT_THROW(first->Rent(), std::logic_error);
    const Ref<Pool> pool = Require<PoolManager>().TryGetPool(original);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->RentedCount(), 2);
    first->Return();
    second->Return();
    EXPECT_EQ(pool->RentedCount(), 0);
    EXPECT_EQ(pool->FreeCount(), 2);
    // The object returned last is handed out first, which leaves the other one idle long enough to
    // expire.
    EXPECT_EQ(original->Rent(), second);
    EXPECT_EQ(pool->RentedCount(), 1);
    // The idle object is still there after 9 seconds and gone after 12, so its lifetime in the
    // pool ends between the two.
    Seconds(9);
    EXPECT_TRUE(first.IsLive());
    Seconds(3);
    EXPECT_FALSE(first.IsLive());
    Destroy(second->GetSceneObject());
    // With its last object destroyed and none free, the pool itself goes within two seconds.
    Seconds(2);
    EXPECT_FALSE(Require<PoolManager>().TryGetPool(original));
}

// What leaves without being returned is counted off, and what comes back after its manager has gone is not kept.
TEST_F(Utilities, APooledObjectDestroyedWhileRentedOrReturnedTooLateIsNotKept) {
    const auto history = MakeShared<VNLoggerInstance>(8);
    VNLogger::SetInstance(history);
    const auto original = SceneObject::Create("Row")->AddComponent<Row>();
    const auto lost = original->Rent();
    const auto late = original->Rent();
    const Ref<Pool> pool = Require<PoolManager>().TryGetPool(original);
    // Destroyed while rented: the count falls from 2 to 1, and the object must not turn up among
    // the free ones.
    Destroy(lost->GetSceneObject());
    Frame();
    EXPECT_EQ(pool->RentedCount(), 1);
    EXPECT_EQ(pool->FreeCount(), 0);

    Destroy(Require<PoolManager>().GetSceneObject());
    Frame();
    // The pool went with its manager, so the returned object has nowhere to go and is destroyed
    // instead of lingering in the scene.
    late->Return();
    Frame();
    EXPECT_FALSE(late.IsLive());
    EXPECT_NE(original->Rent(), late) << "a new manager and pool";
    std::vector<std::string> logged;
    for (const LogData& entry : *history)
        logged.push_back(entry.Message);
    EXPECT_EQ(logged, (std::vector<std::string>{"Row destroyed before return",
                                                "Row returned to a destroyed pool, the object will be destroyed"}));
}

TEST_F(Utilities, ADisabledOrOverlayCameraNeverBeatsAnEligibleOne) {
    const auto overlay = SceneObject::Create("Overlay")->AddComponent<Camera>();
    overlay->SetOverlay(true);
    overlay->SetDepth(9);
    // An overlay camera is answered while there is no other; once the base camera exists it wins,
    // whatever depth the overlay was given.
    EXPECT_EQ(CameraHelper::TryGetPriorityCamera(), overlay);
    const auto base = SceneObject::Create("Base")->AddComponent<Camera>();
    EXPECT_EQ(CameraHelper::TryGetPriorityCamera(), base);
    EXPECT_EQ(SceneObjectExtension::GetPrettyString(*base->GetSceneObject()), "SceneObject - Base [Transform,Camera]");
}

TEST_F(Utilities, ARestartDropsSingletonsAndStrayObjects) {
    Mount(R"(<scene address="Fresh"/>)");
    const auto singleton = Lonely::Instance();
    EXPECT_EQ(Lonely::Instance(), singleton);
    const auto collector = FPSCollector::Create();
    collector->StartCounter(0.1f);
    Seconds(0.5);
    // A sample is taken every 0.1 s, and the figures rely on the simulated time running at 60
    // frames a second.
    EXPECT_NEAR(collector->Average(), 60, 0.1);
    EXPECT_NEAR(collector->CurrentValue(), 60, 0.5);
    collector->StopCounter();
    const double sampled = collector->LastSampleTime();
    Seconds(0.5);
    EXPECT_EQ(collector->LastSampleTime(), sampled) << "no more samples once stopped";

    GameRestart::RestartGame("Fresh");
    // The restart takes several steps over later frames, so frames are run until it reports that
    // it is over before anything is checked.
    EXPECT_TRUE(RunUntil([] { return !GameRestart::IsRestarting(); }));
    EXPECT_FALSE(singleton.IsLive());
    EXPECT_FALSE(collector.IsLive());
}

} // namespace
} // namespace pellinor
