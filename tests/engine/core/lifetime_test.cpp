/*
 * Checks when engine objects, the references to them, their events and their routines come to an
 * end. Emptying an Owned or the last Shared drops the object: it is silenced at once, and its
 * memory goes at the end of the frame, which the tests bring about with Frame, Frames or Seconds.
 * In between, a Ref still reaches the object but is no longer live. Several tests build on that
 * gap, where a callback drops its own owner and goes on running.
 */
#include "engine/core/containers.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/scene/main_loop.h"
#include "support/engine/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Lifetime = EngineTest;
using Routines = EngineTest;

// Does not derive from Object, so a Ref or Shared of this type has to follow the life of the Actor
// behind it.
struct IGreeter {
    virtual ~IGreeter() = default;
};

// Sits in an Actor as a plain member without a holder of its own, so references to it must end
// with that Actor.
struct Part : Object {};

struct Actor : Object, IGreeter {
    void Hear(int number) { heard.push_back(number); }

    // The first step runs before any wait, and with last at 0 there is no wait at all. Tests pass
    // {} for onStep, so calling an empty callback has to do nothing.
    Routine CountTo(int last, Callback<int> onStep) {
        for (int step = 1; step <= last; ++step) {
            onStep(step);
            // onStep may have dropped this Actor; the write still lands in it, since its memory
            // stays until the end of the frame. If onStep throws, the step is not recorded.
            heard.push_back(step);
            co_await NextFrame();
        }
    }

    Event<int> EventSpoke;
    std::vector<int> heard;
    RoutineSlot slot;
    Part part;
};

// Takes first by value, so this coroutine owns it across the wait. next runs when first finishes
// or loses its owner, but not when first throws.
Routine Then(Routine first, Callback<> next) {
    co_await std::move(first);
    next();
}

// The wait is taken by value because the coroutine outlives the call: a reference to a temporary
// such as WaitSeconds(0.5) would dangle.
template <class W>
Routine After(W wait, Callback<> next) {
    co_await wait;
    next();
}

TEST_F(Lifetime, DroppingSilencesAtOnceAndFreesAtTheEndOfTheFrame) {
    Owned<Actor> actor = MakeOwned<Actor>();
    const Ref<IGreeter> greeter = actor;
    const Ref<Part> part = &actor->part;
    actor = nullptr;
    EXPECT_TRUE(greeter && !greeter.IsLive() && part->IsSilenced());
    Frame();
    EXPECT_FALSE(greeter || part);
    EXPECT_THROW(*greeter, std::logic_error);
    EXPECT_THROW(*actor, std::logic_error);
}

TEST_F(Lifetime, TheLastHolderOfASharedObjectDropsIt) {
    Shared<Actor> first = MakeShared<Actor>();
    const Ref<Actor> watcher = first;
    // Makes a second holder from the bare pointer, under another type. It must join the count of
    // first; with a count of its own, the next line would drop the object.
    Shared<IGreeter> second = ShareThis(first.Get());
    first = nullptr;
    EXPECT_TRUE(watcher.IsLive());
    second = nullptr;
    EXPECT_FALSE(watcher.IsLive());
}

// Objects made, dropped and freed while references to them come and go, so that what is known of freed objects is
// forgotten and its room taken again: each reference still answers for its own object alone.
TEST_F(Lifetime, EachReferenceAnswersForItsOwnObjectWhileObjectsComeAndGo) {
    RandomStream random(41);
    // What the test itself knows of an object, held against what the references say. isDropped is
    // set when the holder is emptied, isFreed at the next frame.
    struct Made {
        Owned<Actor> owned;
        Shared<Actor> shared;
        bool isDropped = false;
        bool isFreed = false;
    };
    std::vector<Made> made;
    // References carry an index into made, not a pointer: made moves its entries as it grows but
    // never loses one, so an index stays right.
    std::vector<std::pair<Ref<Actor>, size_t>> refs;
    std::vector<std::pair<Ref<Part>, size_t>> partRefs;
    for (int action = 0; action < 5000; ++action) {
        // The upper bound is left out, as the indexes drawn up to Count(made) need, so the draws
        // are 0 to 6.
        switch (random.Range(0, 7)) {
        case 0:
        case 1: {
            Made& each = made.emplace_back();
            if (random.Value() < 0.5f)
                each.owned = MakeOwned<Actor>();
            else
                each.shared = MakeShared<Actor>();
            break;
        }
        case 2: {
            if (made.empty())
                break;
            const size_t index = random.Range(0, Count(made));
            Actor* const actor = made[index].owned ? made[index].owned.Get() : made[index].shared.Get();
            if (!actor)
                break;
            if (random.Value() < 0.7f)
                refs.emplace_back(actor, index);
            else
                partRefs.emplace_back(&actor->part, index);
            break;
        }
        case 3:
            if (!made.empty()) {
                Made& each = made[random.Range(0, Count(made))];
                each.owned = nullptr;
                each.shared = nullptr;
                each.isDropped = true;
            }
            break;
        case 4:
            Frame();
            for (Made& each : made)
                each.isFreed = each.isDropped;
            break;
        default:
            if (!refs.empty())
                refs.erase(refs.begin() + random.Range(0, Count(refs)));
            if (!partRefs.empty() && random.Value() < 0.5f)
                partRefs.erase(partRefs.begin() + random.Range(0, Count(partRefs)));
            break;
        }
        // Between the drop and the end of the frame a reference is true but not live, so the two
        // answers are checked apart.
        for (const auto& [ref, index] : refs) {
            ASSERT_EQ(static_cast<bool>(ref), !made[index].isFreed) << "action " << action;
            ASSERT_EQ(ref.IsLive(), !made[index].isDropped) << "action " << action;
        }
        for (const auto& [ref, index] : partRefs) {
            ASSERT_EQ(static_cast<bool>(ref), !made[index].isFreed) << "action " << action;
            ASSERT_EQ(ref.IsLive(), !made[index].isDropped) << "action " << action;
        }
        // Comparing all pairs costs the square of their number, hence the rare turn. References to
        // different objects must differ even after both were freed.
        if (action % 250 == 0) {
            for (const auto& [first, firstIndex] : refs)
                for (const auto& [second, secondIndex] : refs)
                    ASSERT_EQ(first == second, firstIndex == secondIndex) << "action " << action;
        }
    }
}

TEST_F(Lifetime, ARaiseSurvivesItsSenderAndSkipsListenersDroppedMeanwhile) {
    auto sender = std::make_unique<Actor>();
    Owned<Actor> dropped = MakeOwned<Actor>();
    const Ref<Actor> watcher = dropped;
    Actor last;
    // Destroys the sender, and its event with it, in the middle of the raise: a unique_ptr frees
    // at once and does not wait for the frame.
    sender->EventSpoke.Add(&listener, [&] {
        sender.reset();
        dropped = nullptr;
    });
    sender->EventSpoke.Add(dropped.Get(), &Actor::Hear);
    sender->EventSpoke.Add(&last, &Actor::Hear);
    sender->EventSpoke(7);
    EXPECT_TRUE(watcher->heard.empty());
    EXPECT_THAT(last.heard, ElementsAre(7));
}

// A raise reaches those that listened when it began, short list or long: one removed meanwhile still hears it, one
// added meanwhile hears only the next.
TEST_F(Lifetime, ARaiseReachesTheListenersOfItsStartWhileOneOfThemChangesTheList) {
    for (const int count : {3, 12}) {
        Actor sender, added;
        std::vector<Owned<Actor>> hearers;
        for (int i = 0; i < count; ++i)
            hearers.push_back(MakeOwned<Actor>());
        // Joins before the hearers, so it changes the list while they are still to be called.
        sender.EventSpoke.Add(&listener, [&] {
            sender.EventSpoke.Remove(hearers.front().Get());
            sender.EventSpoke.Add(&added, &Actor::Hear);
        });
        for (const Owned<Actor>& hearer : hearers)
            sender.EventSpoke.Add(hearer.Get(), &Actor::Hear);
        sender.EventSpoke(5);
        for (const Owned<Actor>& hearer : hearers)
            EXPECT_THAT(hearer->heard, ElementsAre(5)) << count;
        EXPECT_TRUE(added.heard.empty()) << count;
        sender.EventSpoke.Remove(&listener);
        sender.EventSpoke(6);
        EXPECT_THAT(hearers.front()->heard, ElementsAre(5)) << count;
        EXPECT_THAT(hearers.back()->heard, ElementsAre(5, 6)) << count;
        EXPECT_THAT(added.heard, ElementsAre(6)) << count;
    }
}

TEST_F(Lifetime, MethodsAndRelaysJoinOnceAndLeaveByOwnerOrGroup) {
    Actor sender, middle, receiver;
    Subscriptions group;
    // The second round repeats both joins and must change nothing, or receiver would hear 1 more
    // than once.
    for (int i = 0; i < 2; ++i) {
        group.Relay(sender.EventSpoke, &middle, middle.EventSpoke);
        middle.EventSpoke.Add(&receiver, &Actor::Hear);
    }
    sender.EventSpoke(1);
    // Undoes the relay alone: 2 stops at the sender, while receiver, which joined middle outside
    // the group, still hears 3.
    group.Clear();
    sender.EventSpoke(2);
    middle.EventSpoke(3);
    middle.EventSpoke.Remove(&receiver);
    middle.EventSpoke(4);
    EXPECT_THAT(receiver.heard, ElementsAre(1, 3));
}

TEST_F(Lifetime, AnOwnerMayBeDroppedInItsOwnCallbackAndHearsNoLaterCompletion) {
    Owned<Actor> asker = MakeOwned<Actor>();
    int calls = 0;
    // self is a bare copy of the pointer, since asker is null by the time it is used; the object
    // itself lasts until the frame ends. The variable callback is emptied as well, so the posted
    // copy must stay whole while it runs.
    Callback<> callback = Bind(asker.Get(), [&, self = asker.Get()] {
        asker = nullptr;
        callback = nullptr;
        self->Hear(++calls);
    });
    MainLoop::Post(callback);
    MainLoop::Post(callback);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, OneStoppedRestartedOrOrphanedFromInsideRunsToItsNextWaitOnly) {
    const std::function<void(Owned<Actor>&)> interruptions[] = {
        [](Owned<Actor>& actor) { actor->slot.Stop(); },
        [](Owned<Actor>& actor) { actor->slot.Restart(actor->CountTo(0, {})); },
        [](Owned<Actor>& actor) { actor = nullptr; },
    };
    for (const auto& interrupt : interruptions) {
        Owned<Actor> actor = MakeOwned<Actor>();
        int lastStep = 0;
        actor->slot.Restart(actor->CountTo(5, Unguarded([&](int step) {
                                               if ((lastStep = step) == 2)
                                                   interrupt(actor);
                                           })));
        // Step 1 ran inside Restart, before any frame.
        EXPECT_EQ(lastStep, 1);
        Frames(5);
        EXPECT_EQ(lastStep, 2);
    }
}

TEST_F(Routines, ANestedOneCostsNoFrameAndEndsWithItsOwnOwner) {
    Owned<Actor> actor = MakeOwned<Actor>();
    int ends = 0;
    const Callback<> count = Unguarded([&] { ++ends; });
    StartRoutine(Then(actor->CountTo(0, {}), count));
    EXPECT_EQ(ends, 1);

    StartRoutine(Then(actor->CountTo(100, {}), count));
    // Ends the nested routine long before its 100 steps. Then belongs to no Actor, so it goes on
    // and counts.
    actor = nullptr;
    Frame();
    EXPECT_EQ(ends, 2);
}

TEST_F(Routines, WaitsEndWhenTheySay) {
    std::vector<std::string> order;
    const auto note = [&](std::string name) -> Callback<> { return Unguarded([&, name] { order.push_back(name); }); };
    MainLoop::Post(Unguarded([&] {
        const RoutineHandle timer = StartRoutine(After(WaitSeconds(0.5), note("seconds")));
        StartRoutine(After(timer, note("handle")));
        // True from the start, yet first tested in a later frame, which is why "condition" comes
        // after "end".
        StartRoutine(After(WaitUntil([] { return true; }), note("condition")));
        StartRoutine(After(EndOfFrame(), note("end")));
        StartRoutine(After(RoutineHandle(), note("empty")));
    }));
    Frame();
    EXPECT_THAT(order, ElementsAre("empty", "end"));
    Seconds(0.4);
    EXPECT_EQ(order.back(), "condition");
    Seconds(0.2);
    EXPECT_THAT(order, ElementsAre("empty", "end", "condition", "seconds", "handle"));
}

TEST_F(Routines, AFailureIsLoggedAndEndsOnlyThatRoutine) {
    ExpectError("A routine of Actor: broken");
    Actor failing, other;
    // The throw comes at step 1. The second callback would fail the test if it were called.
    StartRoutine(Then(failing.CountTo(3, [](int) { throw std::runtime_error("broken"); }), [] { ADD_FAILURE(); }));
    StartRoutine(other.CountTo(3, {}));
    Frames(4);
    EXPECT_THAT(other.heard, ElementsAre(1, 2, 3));
}

} // namespace
} // namespace engine
