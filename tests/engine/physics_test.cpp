#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

#include <bit>
#include <functional>
#include <set>

namespace engine {
namespace {

using testing::ElementsAre;
using PhysicsTest = EngineTest;

class ContactProbe : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider* other) override {
        heard.push_back("+" + other->GetSceneObject()->Name());
        if (destroysVisitors) {
            DestroyImmediate(other->GetSceneObject());
        }
    }
    void OnTriggerExit(Collider* other) override { heard.push_back("-" + other->GetSceneObject()->Name()); }

    std::vector<std::string> heard;
    bool destroysVisitors = false;
};
REGISTER_COMPONENT(ContactProbe);

/// Told first of its object's contacts: on the first, takes the listener after it away and adds another.
class ReshufflingProbe : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider* other) override {
        heard.push_back("+" + other->GetSceneObject()->Name());
        if (heard.size() == 1) {
            DestroyImmediate(GetSceneObject()->GetComponent<ContactProbe>().Get());
            GetSceneObject()->AddComponent<ContactProbe>();
        }
    }

    std::vector<std::string> heard;
};
REGISTER_COMPONENT(ReshufflingProbe);

std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.collider->GetSceneObject()->Name());
    }
    return names;
}

TEST_F(PhysicsTest, TriggersReportEntriesExitsAndOverlapsOnReactivation) {
    const auto zone =
        Build(R"(<object name="zone" scale="6"><SphereCollider isTrigger="true"/><ContactProbe/></object>)");
    const auto body =
        Build(R"(<object name="body" position="3.4 0 0"><CapsuleCollider height="2"/><ContactProbe/></object>)");
    const Ref<ContactProbe> probe = zone->GetComponent<ContactProbe>();
    Frames(5);
    EXPECT_THAT(probe->heard, ElementsAre("+body"));
    EXPECT_THAT(body->GetComponent<ContactProbe>()->heard, ElementsAre("+zone"));

    for (const Ref<SceneObject>& switched : {zone, body}) {
        switched->SetActive(false);
        switched->SetActive(true);
        Frames(5);
    }
    body->GetTransform()->SetPosition({3.6f, 0, 0});
    EXPECT_EQ(body->GetComponent<Collider>()->GetBounds().Min(), Vector3(3.1f, -1, -0.5f));
    Frames(5);
    EXPECT_THAT(probe->heard, ElementsAre("+body", "+body", "+body", "-body"));

    probe->destroysVisitors = true;
    body->GetTransform()->SetPosition(VECTOR_ZERO);
    Frames(5);
    EXPECT_FALSE(body);
    EXPECT_EQ(probe->heard.size(), 5u);
}

// A contact is told to the listeners that its collider's object holds when the telling begins, in their order: one
// taken away meanwhile hears nothing, one added hears only of later contacts. Between two contacts each collider's
// listeners are its own.
TEST_F(PhysicsTest, AContactIsToldToTheListenersThatStandWhenItIsTold) {
    const auto zone = Build(R"(<object name="zone" scale="6"><SphereCollider isTrigger="true"/><ReshufflingProbe/>
                                   <ContactProbe/></object>)");
    const auto near = Build(R"(<object name="near" position="2 0 0"><CapsuleCollider/><ContactProbe/></object>)");
    const auto far = Build(R"(<object name="far" position="30 0 0"><CapsuleCollider/><ContactProbe/></object>)");
    const Ref<ContactProbe> taken = zone->GetComponent<ContactProbe>();
    Frames(3);
    EXPECT_FALSE(taken);
    EXPECT_THAT(zone->GetComponent<ReshufflingProbe>()->heard, ElementsAre("+near"));
    const Ref<ContactProbe> added = zone->GetComponent<ContactProbe>();
    ASSERT_TRUE(added);
    EXPECT_THAT(added->heard, ElementsAre());
    EXPECT_THAT(near->GetComponent<ContactProbe>()->heard, ElementsAre("+zone"));

    far->GetTransform()->SetPosition({-2, 0, 0});
    near->GetTransform()->SetPosition({40, 0, 0});
    Frames(3);
    EXPECT_THAT(zone->GetComponent<ReshufflingProbe>()->heard, ElementsAre("+near", "+far"));
    EXPECT_THAT(added->heard, ElementsAre("-near", "+far"));
    EXPECT_THAT(near->GetComponent<ContactProbe>()->heard, ElementsAre("+zone", "-zone"));
    EXPECT_THAT(far->GetComponent<ContactProbe>()->heard, ElementsAre("+zone"));
}

// A collider that only turns, or only grows along one axis, where it stands is measured again: its contacts are those
// of its new shape, whichever part of the shape changed.
TEST_F(PhysicsTest, AColliderThatOnlyTurnsOrGrowsInPlaceMeetsWhatItsNewShapeMeets) {
    const auto beam = Build(R"(<object name="beam"><BoxCollider size="6 0.4 0.4"/></object>)");
    const auto zone = Build(
        R"(<object name="zone" position="2.5 0 0"><SphereCollider isTrigger="true" radius="0.3"/><ContactProbe/></object>)");
    const Ref<ContactProbe> probe = zone->GetComponent<ContactProbe>();
    Frames(3);
    beam->GetTransform()->SetRotation(FromEuler(0, 90, 0));
    Frames(3);
    beam->GetTransform()->SetRotation(QUATERNION_IDENTITY);
    Frames(3);
    zone->GetTransform()->SetPosition({0, 0, 2.5f});
    Frames(3);
    beam->GetTransform()->SetLocalScale({1, 1, 20});
    Frames(3);
    EXPECT_THAT(probe->heard, ElementsAre("+beam", "-beam", "+beam", "-beam", "+beam"));
}

/// Writes what it hears into a log that every collider of a crowd shares.
class SharedLogProbe : public Component, public ITriggerListener {
public:
    void OnTriggerEnter(Collider* other) override {
        log->push_back(GetSceneObject()->Name() + "+" + other->GetSceneObject()->Name());
    }
    void OnTriggerExit(Collider* other) override {
        log->push_back(GetSceneObject()->Name() + "-" + other->GetSceneObject()->Name());
    }

    std::vector<std::string>* log = nullptr;
};
REGISTER_COMPONENT(SharedLogProbe);

/// The contacts of a plain test of every pair, in the order given, which is that of enabling: each pair by its earlier
/// collider, measured when either is a trigger, the two are of different objects and their bounds meet, and asking the
/// trigger (or the earlier of two).
std::vector<std::pair<int, int>> PlainContacts(const std::vector<Ref<Collider>>& colliders,
                                               const std::vector<int>& enabled) {
    std::vector<std::pair<int, int>> inOrder;
    for (size_t a = 0; a < enabled.size(); ++a) {
        for (size_t b = a + 1; b < enabled.size(); ++b) {
            const Collider& first = *colliders[enabled[a]];
            const Collider& second = *colliders[enabled[b]];
            const bool isAsked = first.IsTrigger() || second.IsTrigger();
            const Bounds& one = first.GetBounds();
            const Bounds& two = second.GetBounds();
            const bool isNear = glm::all(glm::lessThanEqual(one.Min(), two.Max())) &&
                                glm::all(glm::lessThanEqual(two.Min(), one.Max()));
            if (isAsked && isNear && first.GetSceneObject() != second.GetSceneObject() &&
                (first.IsTrigger() ? first.Shape().Overlaps(second.Shape()) : second.Shape().Overlaps(first.Shape()))) {
                inOrder.push_back({enabled[a], enabled[b]});
            }
        }
    }
    return inOrder;
}

/// What a step between two sets of contacts reports, each pair's listener named as `name` names it: the exits in the
/// order of enabling, then the entries, each pair by its earlier collider and then the later.
std::vector<std::string> PlainEvents(const std::set<std::pair<int, int>>& touchedBefore,
                                     const std::vector<std::pair<int, int>>& inOrder, const std::vector<int>& enabled,
                                     const std::function<std::string(int, int)>& name) {
    const std::set<std::pair<int, int>> touching(inOrder.begin(), inOrder.end());
    std::vector<std::pair<int, int>> before(touchedBefore.begin(), touchedBefore.end());
    const auto position = [&](int index) { return std::ranges::find(enabled, index) - enabled.begin(); };
    std::ranges::sort(before, [&](const auto& x, const auto& y) {
        return std::pair(position(x.first), position(x.second)) < std::pair(position(y.first), position(y.second));
    });
    std::vector<std::string> expected;
    for (const auto& [earlier, later] : before) {
        if (!touching.contains({earlier, later})) {
            expected.push_back(name(earlier, later) + "-" + name(later, earlier));
            expected.push_back(name(later, earlier) + "-" + name(earlier, later));
        }
    }
    for (const auto& [earlier, later] : inOrder) {
        if (!touchedBefore.contains({earlier, later})) {
            expected.push_back(name(earlier, later) + "+" + name(later, earlier));
            expected.push_back(name(later, earlier) + "+" + name(earlier, later));
        }
    }
    return expected;
}

// A seeded crowd of solids and triggers of every kind, most of them standing still while a few move, some switched
// off and on: each step's entries and exits are those of a plain test of every pair in the order of enabling (exits
// first, each pair by its earlier collider, then the later), to the letter.
TEST_F(PhysicsTest, ACrowdsContactsAreThoseOfEveryPairTestedInTheOrderOfEnabling) {
    constexpr const char* SHAPES[] = {R"(<SphereCollider radius="1.2"/>)", R"(<BoxCollider size="3 1 1.5"/>)",
                                      R"(<CapsuleCollider radius="0.6" height="2.5"/>)",
                                      R"(<CylinderCollider radius="0.8" height="1"/>)",
                                      R"(<BoxCollider size="14 2 0.5"/>)"};
    RandomStream random(29);
    std::vector<std::string> log;
    struct Member {
        Ref<SceneObject> object;
        bool isTrigger;
    };
    std::vector<Member> crowd;
    const auto place = [&](const Ref<SceneObject>& object) {
        object->GetTransform()->SetPosition(
            {random.Range(-8.0f, 8.0f), random.Range(-1.0f, 1.0f), random.Range(-8.0f, 8.0f)});
        object->GetTransform()->SetRotation(FromEuler(0, random.Range(0.0f, 360.0f), random.Range(0.0f, 30.0f)));
    };
    for (int index = 0; index < 70; ++index) {
        const bool isTrigger = random.Value() < 0.4f;
        std::string shape = SHAPES[random.Range(0, 5)];
        if (isTrigger) {
            shape.insert(shape.find(' '), R"( isTrigger="true")");
        }
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", index, shape));
        object->GetComponent<SharedLogProbe>()->log = &log;
        place(object);
        crowd.push_back({object, isTrigger});
    }
    // In the order of enabling.
    std::vector<int> enabled;
    for (int index = 0; index < 70; ++index) {
        enabled.push_back(index);
    }
    std::set<std::pair<int, int>> touchedBefore;
    int switches = 0, heard = 0;
    for (int step = 0; step < 150; ++step) {
        if (step > 0) {
            for (int moves = random.Range(0, 6); moves > 0; --moves) {
                const int index = random.Range(0, 70);
                if (crowd[index].object->IsActiveSelf()) {
                    const Vector3 at = crowd[index].object->GetTransform()->Position();
                    crowd[index].object->GetTransform()->SetPosition(
                        at + Vector3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)));
                }
            }
            if (random.Value() < 0.15f) {
                const int index = random.Range(0, 70);
                const bool isActive = crowd[index].object->IsActiveSelf();
                crowd[index].object->SetActive(!isActive);
                std::erase(enabled, index);
                if (!isActive) {
                    enabled.push_back(index);
                }
                // One that leaves hears of no exit, nor do those it touched.
                std::erase_if(touchedBefore,
                              [&](const auto& pair) { return pair.first == index || pair.second == index; });
                ++switches;
            }
        }
        std::vector<Ref<Collider>> colliders;
        for (const Member& member : crowd) {
            colliders.push_back(member.object->GetComponent<Collider>());
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::set<std::pair<int, int>> touching(inOrder.begin(), inOrder.end());
        const std::vector<std::string> expected =
            PlainEvents(touchedBefore, inOrder, enabled, [](int index, int) { return std::to_string(index); });
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        heard += static_cast<int>(log.size());
        touchedBefore = touching;
    }
    // The crowd is busy enough to mean something.
    EXPECT_GT(switches, 10);
    EXPECT_GT(heard, 300);
}

// A battle's crowd: fighters that nearly all move at every step, each with a wide sighting range that follows it and
// holds most of the others, some carrying a small trigger of their own, half the ranges switched off for a while and a
// few taken far off while the rest stand, and probes set down at a hair either side of where a range's quick tests stop
// deciding. Each step's entries and exits are those of the plain test of every pair, to the letter and in order.
TEST_F(PhysicsTest, AMovingCrowdInWideRangesMeetsWhatThePlainTestOfEveryPairMeets) {
    RandomStream random(61);
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<SceneObject>> fighters, ranges, probes;
    const auto add = [&](const std::string& name, const std::string& body) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", name, body));
        object->GetComponent<SharedLogProbe>()->log = &log;
        for (const Ref<Collider>& collider : object->GetComponents<Collider>()) {
            colliders.push_back(collider);
        }
        return object;
    };
    const auto anywhere = [&] {
        return Vector3(random.Range(-12.0f, 12.0f), random.Range(-0.5f, 0.5f), random.Range(-12.0f, 12.0f));
    };
    constexpr const char* BODIES[] = {
        R"(<CapsuleCollider radius="0.4" height="1.8"/>)",
        R"(<CapsuleCollider radius="0.5" height="2"/><SphereCollider isTrigger="true" radius="0.7"/>)",
        R"(<CylinderCollider radius="0.6" height="1.5"/>)", R"(<BoxCollider size="1 2 1"/>)",
        R"(<CapsuleCollider radius="0.4" height="1.8" isTrigger="true"/>)"};
    for (int index = 0; index < 36; ++index) {
        fighters.push_back(add(fmt::format("f{}", index), BODIES[random.Range(0, 5)]));
        fighters.back()->GetTransform()->SetPosition(anywhere());
        fighters.back()->GetTransform()->SetRotation(FromEuler(0, random.Range(0.0f, 360.0f), 0));
        if (random.Value() < 0.7f) {
            ranges.push_back(
                add(fmt::format("r{}", index),
                    fmt::format(R"(<SphereCollider isTrigger="true" radius="{}"/>)", random.Range(4.0f, 14.0f))));
        }
    }
    // Still ranges, with probes set down where their tests of the centre and of the ball round a probe stop deciding.
    constexpr float RANGE = 6;
    constexpr float PROBE = 0.9f; // the bounding radius of the capsules below
    for (const Vector3& at : {Vector3(-6, 0, -6), Vector3(6, 0.2f, 5)}) {
        add("still", fmt::format(R"(<SphereCollider isTrigger="true" radius="{}"/>)", RANGE))
            ->GetTransform()
            ->SetPosition(at);
    }
    for (int index = 0; index < 16; ++index) {
        probes.push_back(add(fmt::format("p{}", index), index % 2 == 0
                                                            ? R"(<CapsuleCollider radius="0.4" height="1.8"/>)"
                                                            : R"(<SphereCollider radius="0"/>)"));
    }
    std::vector<int> enabled;
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        enabled.push_back(index);
    }
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    std::set<std::pair<int, int>> touchedBefore;
    int heard = 0;
    for (int step = 0; step < 120; ++step) {
        // Fewer ranges for a while, and then the same again, as newcomers.
        if (step == 40 || step == 80) {
            for (size_t index = 0; index < ranges.size(); index += 2) {
                ranges[index]->SetActive(step == 80);
                const int at = static_cast<int>(std::ranges::find(colliders, ranges[index]->GetComponent<Collider>()) -
                                                colliders.begin());
                std::erase(enabled, at);
                if (step == 80) {
                    enabled.push_back(at);
                }
                std::erase_if(touchedBefore, [&](const auto& pair) { return pair.first == at || pair.second == at; });
            }
        }
        for (size_t index = 0; index < fighters.size(); ++index) {
            if (random.Value() < 0.85f && (step < 100 || step >= 110)) {
                Transform& transform = *fighters[index]->GetTransform();
                transform.SetPosition(transform.Position() +
                                      Vector3(random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)));
            }
        }
        for (size_t index = 0; index < ranges.size(); ++index) {
            const std::string& of = ranges[index]->Name();
            const auto fighter = std::ranges::find_if(
                fighters, [&](const Ref<SceneObject>& each) { return each->Name().substr(1) == of.substr(1); });
            // While the crowd stands still, a few keep stirring and go far off for a while, where the rounding of
            // their bounds grows.
            const bool isStirring = step >= 100 && step < 110 && index < 16;
            const Vector3 far = !isStirring                 ? VECTOR_ZERO
                                : step >= 103 && step < 106 ? Vector3(5000, 0, 0)
                                                            : Vector3(0.01f * static_cast<float>(step % 2), 0, 0);
            ranges[index]->GetTransform()->SetPosition((*fighter)->GetTransform()->Position() + far);
        }
        for (size_t index = 0; index < probes.size(); ++index) {
            const Ref<SceneObject>& probe = probes[index];
            const Vector3 centre = random.Value() < 0.5f ? Vector3(-6, 0, -6) : Vector3(6, 0.2f, 5);
            // A point touches where the range ends.
            const float reach = index % 2 == 0 ? PROBE : 0;
            const float edges[] = {RANGE - CollisionShape::SURE_MARGIN, RANGE + reach,
                                   RANGE + reach + CollisionShape::TOUCH_DISTANCE + CollisionShape::SURE_MARGIN};
            const float edge = edges[random.Range(0, 3)];
            const float angle = random.Range(0.0f, 2 * PI);
            probe->GetTransform()->SetPosition(centre + Vector3(std::cos(angle), 0, std::sin(angle)) *
                                                            (edge + random.Range(-0.003f, 0.003f)));
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        heard += static_cast<int>(log.size());
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    // Busy enough to mean something: the crowd comes and goes across the ranges.
    EXPECT_GT(heard, 2000);
}

// A crowd larger than the runs it is tried in, moved and unchanged alike: fighters with ranges, most walking at every
// step and the rest standing, meet what the plain test of every pair meets.
TEST_F(PhysicsTest, ACrowdOfMoreThanARunsMembersMeetsWhatThePlainTestOfEveryPairMeets) {
    RandomStream random(67);
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<SceneObject>> fighters;
    for (int index = 0; index < 80; ++index) {
        const Ref<SceneObject> object = Build(fmt::format(
            R"(<object name="f{}"><CapsuleCollider radius="0.4" height="1.8"/><SharedLogProbe/></object>)", index));
        object->GetComponent<SharedLogProbe>()->log = &log;
        object->GetTransform()->SetPosition({random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f)});
        colliders.push_back(object->GetComponent<Collider>());
        fighters.push_back(object);
        const Ref<SceneObject> range = Build(fmt::format(
            R"(<object name="r{}"><SphereCollider isTrigger="true" radius="{}"/><SharedLogProbe/></object>)", index,
            random.Range(2.0f, 9.0f)));
        range->GetComponent<SharedLogProbe>()->log = &log;
        range->GetTransform()->SetParent(object->GetTransform(), false);
        colliders.push_back(range->GetComponent<Collider>());
    }
    std::vector<int> enabled;
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        enabled.push_back(index);
    }
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    std::set<std::pair<int, int>> touchedBefore;
    int heard = 0;
    for (int step = 0; step < 16; ++step) {
        for (const Ref<SceneObject>& fighter : fighters) {
            if (random.Value() < (step % 8 < 4 ? 0.95f : 0.3f)) {
                Transform& transform = *fighter->GetTransform();
                transform.SetPosition(transform.Position() +
                                      Vector3(random.Range(-0.8f, 0.8f), 0, random.Range(-0.8f, 0.8f)));
            }
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        heard += static_cast<int>(log.size());
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    EXPECT_GT(heard, 1000);
}

// A crowd of wide ranges, and a cluster of points that share one place stepped across where a range ends, a hair at a
// time: the points come in a run of their own, whose corners are all that one place, so a range holds the run whole
// exactly where it would find each point inside, and meets what the plain test of every pair meets.
TEST_F(PhysicsTest, ARunOfPointsAtOnePlaceIsHeldByARangeExactlyWhereEachPointIs) {
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    const auto add = [&](const std::string& name, const std::string& body, Vector3 at) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", name, body));
        object->GetComponent<SharedLogProbe>()->log = &log;
        object->GetTransform()->SetPosition(at);
        colliders.push_back(object->GetComponent<Collider>());
        return object;
    };
    constexpr float RANGE = 6;
    RandomStream random(83);
    add("range", fmt::format(R"(<SphereCollider isTrigger="true" radius="{}"/>)", RANGE), {1.5f, 0.25f, -2});
    for (int index = 0; index < 30; ++index) {
        add(fmt::format("r{}", index), R"(<SphereCollider isTrigger="true" radius="5"/>)",
            {random.Range(20.0f, 40.0f), 0, random.Range(20.0f, 40.0f)});
    }
    std::vector<Ref<SceneObject>> points;
    for (int index = 0; index < 40; ++index) {
        points.push_back(add(fmt::format("p{}", index), R"(<SphereCollider radius="0"/>)", VECTOR_ZERO));
    }
    std::vector<int> enabled;
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        enabled.push_back(index);
    }
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    std::set<std::pair<int, int>> touchedBefore;
    int entries = 0, exits = 0;
    const Vector3 way = Normalize(Vector3(0.6f, 0.1f, -0.8f));
    for (int step = 0; step < 80; ++step) {
        // From well inside the range's quick test to beyond its touching distance, and back.
        const float reach = RANGE - 2 * CollisionShape::SURE_MARGIN +
                            static_cast<float>(step < 40 ? step : 79 - step) * CollisionShape::SURE_MARGIN / 10;
        for (const Ref<SceneObject>& point : points) {
            point->GetTransform()->SetPosition(Vector3(1.5f, 0.25f, -2) + way * reach);
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        entries += static_cast<int>(
            std::ranges::count_if(log, [](const std::string& each) { return each.starts_with("range+p"); }));
        exits += static_cast<int>(
            std::ranges::count_if(log, [](const std::string& each) { return each.starts_with("range-p"); }));
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    // Each point is in at first, goes out and comes in again.
    EXPECT_EQ(entries, 2 * 40);
    EXPECT_EQ(exits, 40);
}

// Wide ranges over a stage's floor and walls, boxes along the world's axes, one turned a little and one far off, each
// range set down at a hair either side of where its gap to a box leaves the range well inside or well outside, and of
// where it touches: off a face, along an edge or past a corner. Each step's entries and exits are those of the plain
// test of every pair, to the letter and in order.
TEST_F(PhysicsTest, RangesAtTheEdgesOfAStagesFloorAndWallsMeetWhatThePlainTestOfEveryPairMeets) {
    RandomStream random(89);
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    const auto add = [&](const std::string& name, const std::string& body) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", name, body));
        object->GetComponent<SharedLogProbe>()->log = &log;
        colliders.push_back(object->GetComponent<Collider>());
        return object;
    };
    struct Slab {
        Vector3 center, extents;
        float turn;
    };
    const Slab slabs[] = {{{0, -0.5f, 12}, {5, 0.5f, 12}, 0},
                          {{0, 0.2f, 6}, {6.7f, 1.2f, 0.6f}, 0},
                          {{0, 0.2f, 30}, {6.7f, 1.2f, 0.6f}, 0},
                          {{-9, 0, 20}, {0.5f, 2, 8}, 3},
                          // Far off, where a gap's rounding reaches across the margins: its faces lie off whole
                          // numbers, so that a point found on one of them is rounded there.
                          {{60000.3f, 0, -60000.7f}, {5.3f, 0.5f, 12.1f}, 0}};
    for (size_t index = 0; index < std::size(slabs); ++index) {
        const Slab& slab = slabs[index];
        const Ref<SceneObject> box =
            add(fmt::format("b{}", index), fmt::format(R"(<BoxCollider size="{} {} {}"/>)", 2 * slab.extents.x,
                                                       2 * slab.extents.y, 2 * slab.extents.z));
        box->GetTransform()->SetPosition(slab.center);
        box->GetTransform()->SetRotation(FromEuler(0, slab.turn, 0));
    }
    // Enough ranges to be tried as a crowd.
    constexpr float RANGE = 12;
    std::vector<Ref<SceneObject>> ranges;
    for (int index = 0; index < 30; ++index) {
        ranges.push_back(
            add(fmt::format("r{}", index), fmt::format(R"(<SphereCollider isTrigger="true" radius="{}"/>)", RANGE)));
    }
    std::vector<int> enabled;
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        enabled.push_back(index);
    }
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    std::set<std::pair<int, int>> touchedBefore;
    int entries = 0, exits = 0;
    for (int step = 0; step < 60; ++step) {
        for (const Ref<SceneObject>& range : ranges) {
            const Slab& slab = slabs[random.Range(0, static_cast<int>(std::size(slabs)))];
            // Off a face, along an edge or past a corner: the axes on which the point lies beyond the box.
            Vector3 beyond{0, 0, 0}, onBox{0, 0, 0};
            while (beyond == VECTOR_ZERO) {
                for (int axis = 0; axis < 3; ++axis) {
                    beyond[axis] = static_cast<float>(random.Range(-1, 2));
                }
            }
            for (int axis = 0; axis < 3; ++axis) {
                onBox[axis] = beyond[axis] != 0 ? beyond[axis] * slab.extents[axis]
                                                : random.Range(-slab.extents[axis], slab.extents[axis]);
            }
            const float edges[] = {RANGE - CollisionShape::SURE_MARGIN, RANGE,
                                   RANGE + CollisionShape::TOUCH_DISTANCE + CollisionShape::SURE_MARGIN};
            const float gap = edges[random.Range(0, 3)] + random.Range(-0.003f, 0.003f);
            range->GetTransform()->SetPosition(slab.center + onBox + Normalize(beyond) * gap);
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        entries += static_cast<int>(std::ranges::count_if(log, [](const std::string& each) {
            return each.starts_with("r") && each.find("+b") != std::string::npos;
        }));
        exits += static_cast<int>(std::ranges::count_if(log, [](const std::string& each) {
            return each.starts_with("r") && each.find("-b") != std::string::npos;
        }));
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    // The ranges come and go across the boxes' edges.
    EXPECT_GT(entries, 200);
    EXPECT_GT(exits, 150);
}

// A crowd of wide ranges, each set down at a hair either side of where it reaches another range's edge, and fighters'
// bodies, capsules and balls, each at a hair either side of where a range reaches the ball that it holds round its
// centre, and of where it touches. Each step's entries and exits are those of the plain test of every pair, to the
// letter and in order.
TEST_F(PhysicsTest, RangesAtAHairFromOneAnotherAndFromFightersMeetWhatThePlainTestOfEveryPairMeets) {
    RandomStream random(97);
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    const auto add = [&](const std::string& name, const std::string& body) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", name, body));
        object->GetComponent<SharedLogProbe>()->log = &log;
        colliders.push_back(object->GetComponent<Collider>());
        return object;
    };
    constexpr float RANGE = 12;
    std::vector<Ref<SceneObject>> ranges, bodies;
    for (int index = 0; index < 30; ++index) {
        ranges.push_back(
            add(fmt::format("r{}", index), fmt::format(R"(<SphereCollider isTrigger="true" radius="{}"/>)", RANGE)));
    }
    // The radius of the ball that each body holds round its centre.
    std::vector<float> held;
    for (int index = 0; index < 12; ++index) {
        const bool isCapsule = index % 2 == 0;
        bodies.push_back(add(fmt::format("b{}", index), isCapsule ? R"(<CapsuleCollider radius="0.35" height="1.8"/>)"
                                                                  : R"(<SphereCollider radius="0.6"/>)"));
        held.push_back(isCapsule ? 0.35f : 0.6f);
    }
    std::vector<int> enabled;
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        enabled.push_back(index);
    }
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    const auto anyWay = [&] {
        return Normalize(Vector3(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f), random.Range(-1.0f, 1.0f)));
    };
    const auto nearAnEdge = [&](float reach) {
        const float edges[] = {reach - CollisionShape::SURE_MARGIN, reach,
                               reach + CollisionShape::TOUCH_DISTANCE + CollisionShape::SURE_MARGIN};
        return edges[random.Range(0, 3)] + random.Range(-0.003f, 0.003f);
    };
    std::set<std::pair<int, int>> touchedBefore;
    int rangesMet = 0, bodiesMet = 0;
    for (int step = 0; step < 60; ++step) {
        ranges[0]->GetTransform()->SetPosition({random.Range(-5.0f, 5.0f), 0, random.Range(0.0f, 30.0f)});
        for (size_t index = 1; index < ranges.size(); ++index) {
            const Vector3 other = ranges[random.Range(0, static_cast<int>(index))]->GetTransform()->Position();
            ranges[index]->GetTransform()->SetPosition(other + anyWay() * nearAnEdge(2 * RANGE));
        }
        for (size_t index = 0; index < bodies.size(); ++index) {
            const Vector3 range = ranges[random.Range(0, static_cast<int>(ranges.size()))]->GetTransform()->Position();
            bodies[index]->GetTransform()->SetPosition(range + anyWay() * nearAnEdge(RANGE + held[index]));
            bodies[index]->GetTransform()->SetRotation(FromEuler(random.Range(0.0f, 20.0f), 0, 0));
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        rangesMet += static_cast<int>(std::ranges::count_if(log, [](const std::string& each) {
            return each.starts_with("r") && each.find("+r") != std::string::npos;
        }));
        bodiesMet += static_cast<int>(std::ranges::count_if(log, [](const std::string& each) {
            return each.starts_with("r") && each.find("+b") != std::string::npos;
        }));
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    // The ranges and bodies come and go across those edges.
    EXPECT_GT(rangesMet, 200);
    EXPECT_GT(bodiesMet, 200);
}

// A crowd in wide ranges whose colliders change hands: now and then a fighter's body is switched off as the spare body
// of a ranger, an object that holds a range of its own, is switched on, and back again, so that the count of colliders
// stays the same while the objects of their places change; once while the ranges stand too far off to be tried as a
// crowd, which they are again when they come back with the colliders as they were while away. A range never meets a
// collider of its own object, and each step's entries and exits are those of the plain test of every pair, to the
// letter and in order.
TEST_F(PhysicsTest, ACrowdWhoseCollidersChangeHandsAtTheSameCountMeetsWhatThePlainTestOfEveryPairMeets) {
    RandomStream random(71);
    std::vector<std::string> log;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Collider>> bodies, spares;
    std::vector<Ref<SceneObject>> ranges;
    const auto add = [&](const std::string& name, const std::string& body, const Vector3& at) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}">{}<SharedLogProbe/></object>)", name, body));
        object->GetComponent<SharedLogProbe>()->log = &log;
        object->GetTransform()->SetPosition(at);
        for (const Ref<Collider>& collider : object->GetComponents<Collider>()) {
            colliders.push_back(collider);
        }
        return object;
    };
    const auto near = [&] { return Vector3(random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f)); };
    for (int index = 0; index < 30; ++index) {
        const Vector3 at = near();
        bodies.push_back(add(fmt::format("f{}", index), R"(<CapsuleCollider radius="0.4" height="1.8"/>)", at)
                             ->GetComponent<Collider>());
        ranges.push_back(add(fmt::format("r{}", index), R"(<SphereCollider isTrigger="true" radius="9"/>)", at));
    }
    // Each ranger's range comes first among its colliders, and its spare body stands at its centre, well inside it.
    for (int index = 0; index < 6; ++index) {
        const Ref<SceneObject> ranger =
            add(fmt::format("g{}", index),
                R"(<SphereCollider isTrigger="true" radius="9"/><CapsuleCollider radius="0.4" height="1.8"/>)", near());
        spares.push_back(ranger->GetComponents<Collider>()[1]);
        spares.back()->SetEnabled(false);
        ranges.push_back(ranger);
    }
    std::vector<int> enabled;
    const auto at = [&](const Ref<Collider>& collider) {
        return static_cast<int>(std::ranges::find(colliders, collider) - colliders.begin());
    };
    for (int index = 0; index < static_cast<int>(colliders.size()); ++index) {
        if (colliders[index]->IsEnabled()) {
            enabled.push_back(index);
        }
    }
    std::set<std::pair<int, int>> touchedBefore;
    const auto switchTo = [&](const Ref<Collider>& off, const Ref<Collider>& on) {
        off->SetEnabled(false);
        on->SetEnabled(true);
        std::erase(enabled, at(off));
        enabled.push_back(at(on));
        std::erase_if(touchedBefore, [&](const auto& pair) { return pair.first == at(off) || pair.second == at(off); });
    };
    const auto name = [&](int index, int) { return colliders[index]->GetSceneObject()->Name(); };
    constexpr Vector3 FAR_OFF(5000, 0, 0);
    std::optional<size_t> swapped;
    int heard = 0;
    int swaps = 0;
    for (int step = 0; step < 40; ++step) {
        // Far off from step 20 to 22, the last ranger's body switched on at 21 and kept until 25.
        if (step == 20 || step == 23) {
            for (const Ref<SceneObject>& range : ranges) {
                Transform& transform = *range->GetTransform();
                transform.SetPosition(transform.Position() + (step == 20 ? FAR_OFF : -FAR_OFF));
            }
        }
        const std::optional<size_t> wanted = step >= 21 && step < 25 ? std::optional<size_t>(spares.size() - 1)
                                             : step % 4 == 1 || step % 4 == 2
                                                 ? std::optional(static_cast<size_t>(step / 4) % spares.size())
                                                 : std::nullopt;
        if (wanted != swapped) {
            if (swapped) {
                switchTo(spares[*swapped], bodies[*swapped]);
            }
            if (wanted) {
                switchTo(bodies[*wanted], spares[*wanted]);
            }
            swapped = wanted;
            ++swaps;
        }
        for (const Ref<Collider>& body : bodies) {
            if (random.Value() < 0.5f) {
                Transform& transform = *body->GetTransform();
                transform.SetPosition(transform.Position() + Vector3(random.Range(-0.2f, 0.2f), 0, 0));
            }
        }
        const std::vector<std::pair<int, int>> inOrder = PlainContacts(colliders, enabled);
        const std::vector<std::string> expected = PlainEvents(touchedBefore, inOrder, enabled, name);
        log.clear();
        Frame(Clock::FixedDeltaTime());
        ASSERT_EQ(log, expected) << "at step " << step;
        heard += static_cast<int>(log.size());
        touchedBefore = std::set(inOrder.begin(), inOrder.end());
    }
    EXPECT_GE(swaps, 18);
    EXPECT_GT(heard, 1000);
}

TEST_F(PhysicsTest, RaysAndSweepsListTheirHitsNearestFirst) {
    Build(R"(<object>
        <object name="far" position="0 0 9" layer="Stage" scale="1 1 4" rotation="0 90 0"><BoxCollider/></object>
        <object name="aside" position="1.2 0 6"><CylinderCollider/></object>
        <object name="near" position="0 0 3"><SphereCollider isTrigger="true"/></object>
        <object name="around"><SphereCollider radius="1"/></object>
        <object name="off" position="0 0 5" active="false"><BoxCollider/></object></object>)");
    const Ray ray{VECTOR_ZERO, VECTOR_FORWARD};
    EXPECT_THAT(NamesOf(Physics::RaycastAll(ray)), ElementsAre("near", "far"));
    EXPECT_NEAR(Physics::TryRaycast(ray, 20, LayerMask::Of({"Stage"})).value().point.z, 8.5f, 1e-3f);
    EXPECT_FALSE(Physics::TryRaycast(ray, 2));
    EXPECT_EQ(Physics::TryRaycast({{0, 0.5f, 9}, VECTOR_DOWN}).value().distance, 0) << "from the very surface";
    EXPECT_THAT(NamesOf(Physics::SphereCastAll(VECTOR_ZERO, 1, VECTOR_FORWARD)),
                ElementsAre("around", "near", "aside", "far"));
    EXPECT_THAT(NamesOf(Physics::BoxCastAll(VECTOR_ZERO, {0.5f, 0.5f, 3}, {0, 0, 7})),
                ElementsAre("near", "around", "far"));
}

// A sweep asked after one collider finds what the sweep of them all lists for it, to the bit, and nothing for one that
// is switched off or on another layer.
TEST_F(PhysicsTest, ASweepAtOneColliderFindsWhatTheSweepOfAllListsForIt) {
    constexpr const char* SHAPES[] = {R"(<SphereCollider radius="1.2"/>)", R"(<BoxCollider size="3 1 1.5"/>)",
                                      R"(<CapsuleCollider radius="0.6" height="2.5"/>)",
                                      R"(<CylinderCollider radius="0.8" height="1" isTrigger="true"/>)"};
    RandomStream random(31);
    std::vector<Ref<Collider>> colliders;
    for (int index = 0; index < 40; ++index) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}" layer="{}" active="{}">{}</object>)", index,
                              random.Value() < 0.3f ? "Stage" : "Default", random.Value() < 0.15f ? "false" : "true",
                              SHAPES[random.Range(0, 4)]));
        object->GetTransform()->SetPosition(
            {random.Range(-8.0f, 8.0f), random.Range(-1.0f, 1.0f), random.Range(-8.0f, 8.0f)});
        object->GetTransform()->SetRotation(FromEuler(0, random.Range(0.0f, 360.0f), random.Range(0.0f, 30.0f)));
        colliders.push_back(object->GetComponent<Collider>());
    }
    const auto bits = [](const ShapeContact& contact) {
        return fmt::format("{} {} {} {} {} {} {}", std::bit_cast<uint32_t>(contact.distance), contact.point.x,
                           contact.point.y, contact.point.z, contact.normal.x, contact.normal.y, contact.normal.z);
    };
    int hits = 0, misses = 0;
    for (int sweep = 0; sweep < 300; ++sweep) {
        const Vector3 start(random.Range(-10.0f, 10.0f), random.Range(-1.0f, 1.0f), random.Range(-10.0f, 10.0f));
        const CollisionShape shape =
            random.Value() < 0.5f
                ? CollisionShape::Sphere(start, random.Value() < 0.3f ? 0 : random.Range(0.1f, 1.0f))
                : CollisionShape::Box(start, {random.Range(0.1f, 1.0f), 0.5f, random.Range(0.5f, 4.0f)},
                                      FromEuler(0, random.Range(0.0f, 360.0f), 0));
        const Vector3 direction =
            random.Value() < 0.05f ? VECTOR_ZERO : Vector3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f));
        const float way = random.Value() < 0.4f ? FLOAT_INFINITY : random.Range(0.0f, 12.0f);
        const LayerMask layers = random.Value() < 0.3f ? LayerMask::Of({"Stage"}) : LayerMask::Everything();
        const std::vector<RaycastHit> all = Physics::SweepAll(shape, direction, way, layers);
        for (const Ref<Collider>& collider : colliders) {
            const auto listed = std::ranges::find(all, collider, &RaycastHit::collider);
            const std::optional<RaycastHit> one = Physics::TrySweepOne(shape, direction, *collider, way, layers);
            ASSERT_EQ(one.has_value(), listed != all.end())
                << "sweep " << sweep << " at " << collider->GetSceneObject()->Name();
            if (one) {
                EXPECT_EQ(one->collider, collider);
                EXPECT_EQ(bits(*one), bits(*listed)) << "sweep " << sweep;
                ++hits;
            } else {
                ++misses;
            }
        }
    }
    // Enough of both to mean something.
    EXPECT_GT(hits, 500);
    EXPECT_GT(misses, 500);
}

// Rays among the colliders of a layer, listed once, find what a ray at that layer finds, to the bit and in order, also
// from the very surface of a collider, and pass over those switched off or destroyed since the list was made.
TEST_F(PhysicsTest, RaysAmongTheCollidersOfALayerFindWhatARayAtThatLayerFinds) {
    constexpr const char* SHAPES[] = {R"(<SphereCollider radius="1.2"/>)", R"(<BoxCollider size="3 1 1.5"/>)",
                                      R"(<CapsuleCollider radius="0.6" height="2.5"/>)",
                                      R"(<CylinderCollider radius="0.8" height="1" isTrigger="true"/>)"};
    RandomStream random(37);
    std::vector<Ref<SceneObject>> objects;
    for (int index = 0; index < 40; ++index) {
        objects.push_back(Build(fmt::format(R"(<object name="{}" layer="{}">{}</object>)", index,
                                            random.Value() < 0.4f ? "Stage" : "Default", SHAPES[random.Range(0, 4)])));
        objects.back()->GetTransform()->SetPosition(
            {random.Range(-8.0f, 8.0f), random.Range(-1.0f, 1.0f), random.Range(-8.0f, 8.0f)});
        objects.back()->GetTransform()->SetRotation(
            FromEuler(0, random.Range(0.0f, 360.0f), random.Range(0.0f, 30.0f)));
    }
    const LayerMask stage = LayerMask::Of({"Stage"});
    const std::vector<Ref<Collider>> listed = Physics::Colliders(stage);
    const auto bits = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> written;
        for (const RaycastHit& hit : hits) {
            written.push_back(fmt::format("{} {} {} {} {} {} {} {}", hit.collider->GetSceneObject()->Name(),
                                          std::bit_cast<uint32_t>(hit.distance), hit.point.x, hit.point.y, hit.point.z,
                                          hit.normal.x, hit.normal.y, hit.normal.z));
        }
        return written;
    };
    int hits = 0, fromSurfaces = 0;
    for (int ray = 0; ray < 400; ++ray) {
        if (ray == 200) {
            listed[5]->GetSceneObject()->SetActive(false);
        }
        if (ray == 300) {
            DestroyImmediate(listed[3]->GetSceneObject());
        }
        Vector3 origin(random.Range(-10.0f, 10.0f), random.Range(-1.0f, 1.0f), random.Range(-10.0f, 10.0f));
        if (ray % 5 == 0) {
            // Onto the surface of one of the layer's colliders.
            const Ref<Collider>& on = listed[random.Range(0, static_cast<int>(listed.size()))];
            if (on.IsLive()) {
                origin = on->ClosestPoint(origin);
                ++fromSurfaces;
            }
        }
        const Vector3 direction(random.Range(-1.0f, 1.0f), random.Range(-0.2f, 0.2f), random.Range(-1.0f, 1.0f));
        const float way = random.Value() < 0.3f ? FLOAT_INFINITY : random.Range(0.0f, 14.0f);
        const std::vector<RaycastHit> all = Physics::RaycastAll({origin, direction}, way, stage);
        ASSERT_EQ(bits(Physics::RaycastAmong({origin, direction}, way, listed)), bits(all)) << "ray " << ray;
        hits += static_cast<int>(all.size());
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(fromSurfaces, 60);
}

// Many rays from one eye, cast together, meet what each cast alone meets, and what the plain sweep of every collider
// meets, to the bit and in order: from eyes in the open, on a collider's surface and inside one, with ways of every
// length, among shapes of every kind, turned and not, some switched off before the rays.
TEST_F(PhysicsTest, RaysCastTogetherFromOneEyeMeetWhatEachCastAloneMeets) {
    constexpr const char* SHAPES[] = {R"(<SphereCollider radius="1.2"/>)", R"(<BoxCollider size="3 1 1.5"/>)",
                                      R"(<BoxCollider center="0 2 0" size="13 2.4 1.2"/>)",
                                      R"(<CapsuleCollider radius="0.6" height="2.5"/>)",
                                      R"(<CylinderCollider radius="0.8" height="1" isTrigger="true"/>)"};
    RandomStream random(41);
    for (int index = 0; index < 24; ++index) {
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<object name="{}" layer="Stage">{}</object>)", index, SHAPES[random.Range(0, 5)]));
        object->GetTransform()->SetPosition(
            {random.Range(-8.0f, 8.0f), random.Range(-1.0f, 3.0f), random.Range(-8.0f, 8.0f)});
        if (index % 3 != 0) {
            object->GetTransform()->SetRotation(
                FromEuler(random.Range(0.0f, 20.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 30.0f)));
        }
    }
    const std::vector<Ref<Collider>> listed = Physics::Colliders(LayerMask::Of({"Stage"}));
    listed[4]->GetSceneObject()->SetActive(false);
    const auto bits = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> written;
        for (const RaycastHit& hit : hits) {
            written.push_back(fmt::format("{} {} {} {} {} {} {} {}", hit.collider->GetSceneObject()->Name(),
                                          std::bit_cast<uint32_t>(hit.distance), hit.point.x, hit.point.y, hit.point.z,
                                          hit.normal.x, hit.normal.y, hit.normal.z));
        }
        return written;
    };
    int hits = 0, nearMisses = 0;
    for (int eye = 0; eye < 60; ++eye) {
        Vector3 origin(random.Range(-12.0f, 12.0f), random.Range(-1.0f, 12.0f), random.Range(-12.0f, 12.0f));
        const Ref<Collider>& by = listed[random.Range(0, static_cast<int>(listed.size()))];
        if (eye % 4 == 1) {
            origin = by->ClosestPoint(origin);
        } else if (eye % 4 == 2) {
            origin = by->GetBounds().center;
        }
        const RaycastFan fan(origin, listed);
        for (int ray = 0; ray < 40; ++ray) {
            // Half of them aimed at a collider's surface, where rays hit or only just miss.
            const Ref<Collider>& at = listed[random.Range(0, static_cast<int>(listed.size()))];
            const Vector3 aim =
                ray % 2 ? at->ClosestPoint(origin + Vector3(random.Range(-9.0f, 9.0f), 0, 0)) +
                              Vector3(0, random.Range(-0.05f, 0.05f), 0)
                        : Vector3(random.Range(-12.0f, 12.0f), random.Range(-1.0f, 4.0f), random.Range(-12.0f, 12.0f));
            const Vector3 direction = ray % 7 == 3 ? (aim - origin) * 5.0f : aim - origin;
            const float way = ray % 5 == 0 ? FLOAT_INFINITY : ray % 5 == 1 ? 0.0f : Distance(origin, aim) * 1.01f;
            const std::vector<RaycastHit> alone = Physics::RaycastAmong({origin, direction}, way, listed);
            ASSERT_EQ(bits(fan.Cast(direction, way)), bits(alone)) << "eye " << eye << ", ray " << ray;
            // Both pass over the colliders whose bounds lie off the way; the plain sweep of each collider does not.
            std::vector<RaycastHit> plain;
            for (const Ref<Collider>& collider : listed) {
                if (const auto contact =
                        collider->IsActiveAndEnabled()
                            ? TrySweep(CollisionShape::Sphere(origin, 0), Normalize(direction), way, collider->Shape())
                            : std::nullopt) {
                    plain.push_back({*contact, collider});
                }
            }
            std::ranges::stable_sort(plain, {}, &RaycastHit::distance);
            const Vector3 behind = origin - Normalize(direction) * 0.001f;
            std::erase_if(plain, [&](const RaycastHit& hit) {
                return hit.distance == 0 && hit.collider->ClosestPoint(behind) == behind;
            });
            ASSERT_EQ(bits(alone), bits(plain)) << "eye " << eye << ", ray " << ray;
            hits += static_cast<int>(alone.size());
            nearMisses += alone.empty() && ray % 2;
        }
    }
    // Enough of both to mean something.
    EXPECT_GT(hits, 300);
    EXPECT_GT(nearMisses, 100);
}

} // namespace
} // namespace engine
