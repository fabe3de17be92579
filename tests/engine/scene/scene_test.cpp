/*
 * Exercises the scene layer: component hooks, loading, destruction, transforms, XML templates,
 * mounted assets and searches by component kind. Tracer components append to one shared Trace
 * service, and a test empties it with TakeHooks to compare the order of hooks since the last call.
 * Template tests mount or build XML and then inspect the objects and references it produced. The
 * randomised tests change a tree step by step and compare the engine's answers with a plain
 * recomputation made on the spot, then check that enough interesting cases came up. Those
 * comparisons are exact, down to the bits of floats or the order of results.
 */
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/xml.h"
#include "support/engine/engine_test.h"

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Trace {
    std::vector<std::string> hooks;
};

// Entries carry the object's name and not the component's, so several tracers on one object leave
// equal entries that can only be counted, not told apart.
class Tracer : public Component {
    void Note(const std::string& hook) { Service<Trace>().hooks.push_back(GetSceneObject()->Name() + " " + hook); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
};
REGISTER_COMPONENT(Tracer);

struct Linker : Component {
    struct Slot {
        void Describe(Fields& fields) {
            fields("tint", tint);
            fields("at", at);
        }
        Color tint;
        Ref<Transform> at;
    };

    // A plain single reference such as target must find something or the build fails, while
    // Optional lets spare stay empty. The list, the map and the label may be left out of the XML.
    // The label comes after slots so that a field following nested elements is read too.
    void Describe(Fields& fields) override {
        fields("target", target);
        fields.Optional("spare", spare);
        fields("others", others);
        fields("slots", slots);
        fields("label", label);
    }

    Ref<Transform> target;
    Ref<SceneObject> spare;
    std::vector<Ref<SceneObject>> others;
    Map<std::string, Slot> slots;
    std::string label;
};
REGISTER_COMPONENT(Linker);

/// Wakes another object and adds a part to its own while its object's parts are being walked.
struct Waker : Component {
    void Describe(Fields& fields) override { fields("other", other); }
    // Both calls run while the parts of this object are still being enabled: the first sends hooks
    // into another object, the second makes this object's own list of parts grow. Each further
    // enabling would add one more Tracer.
    void OnEnabled() override {
        Service<Trace>().hooks.push_back(GetSceneObject()->Name() + " waker enabled");
        other->SetActive(true);
        GetSceneObject()->AddComponent<Tracer>();
    }
    Ref<SceneObject> other;
};
REGISTER_COMPONENT(Waker);

class Scene : public EngineTest {
protected:
    // Reading also empties the record, so each expectation covers just the hooks since the
    // previous call.
    static std::vector<std::string> TakeHooks() { return std::exchange(Service<Trace>().hooks, {}); }
};

TEST_F(Scene, HooksRunInOrderThroughLoadsAndKeptObjectsSurvive) {
    Mount(R"(<scene address="One"><object id="a"><Tracer/><object id="off" active="false"><Tracer/></object></object>
             <object id="b"><Tracer/></object></scene><scene address="Two"/>)");
    Scenes::Load("One");
    Frame();
    // Creation and enabling go together object by object, but both starts come after the last
    // enabling and before the first update. The inactive object "off" leaves no entry at all.
    EXPECT_THAT(TakeHooks(), ElementsAre("a created", "a enabled", "b created", "b enabled", "a start", "b start",
                                         "a update", "b update"));

    // The expected error is announced before the load that reports it.
    ExpectError("The scene Nowhere cannot be loaded");
    // Roots come in document order, so index 1 is b. It has to be marked before the next load that
    // succeeds, or it would go the way of a.
    KeepAcrossLoads(Scenes::Roots("One").at(1));
    const auto failed = Scenes::Load("Nowhere");
    Scenes::Load("Two");
    Frame();
    EXPECT_TRUE(failed->IsDone && !failed->Succeeded);
    // The kept b gets only its update for the one frame: it is neither created, enabled nor
    // started a second time.
    EXPECT_THAT(TakeHooks(), ElementsAre("a disabled", "a destroyed", "b update"));
}

TEST_F(Scene, DeactivationStopsRoutinesAndDestroyingTwiceIsHarmless) {
    const Ref<SceneObject> object = Build("<object><object id='child'><Tracer/></object></object>");
    const Ref<Tracer> tracer = object->GetComponentInChildren<Tracer>();
    // The lambda captures nothing, which matters: the lambda object is gone at the end of this
    // statement while the suspended routine lives on, and captures would dangle. Nine seconds is
    // far longer than the test runs, so only the deactivation can end the routine.
    const RoutineHandle routine = tracer->StartRoutine([]() -> Routine { co_await WaitSeconds(9); }());
    object->SetActive(false);
    EXPECT_FALSE(routine.IsRunning());

    // Three requests overlap here: a deferred one for the root, an immediate one for the same
    // root, and one for a component that went with it.
    Destroy(object);
    DestroyImmediate(object);
    Destroy(tracer);
    // Between destruction and the end of the frame a reference still tests true although IsLive is
    // already false. After the frame it tests false as well.
    EXPECT_TRUE(tracer && !tracer.IsLive());
    Frame();
    EXPECT_FALSE(tracer || object);
    // One "disabled" comes from the deactivation and none from the destruction, since the child
    // was already disabled by then. "destroyed" appears once despite the repeated requests.
    EXPECT_THAT(TakeHooks(), ElementsAre("child created", "child enabled", "child disabled", "child destroyed"));
}

TEST_F(Scene, AHookThatWakesAnotherObjectLeavesTheWalkOfItsOwnPartsWhole) {
    const Ref<SceneObject> root = Build(R"(<object active="false"><object id="a"><Waker other="b"/><Tracer/><Tracer/>
        </object><object id="b" active="false"><Tracer/><Tracer/><Tracer/></object></object>)");
    root->SetActive(true);
    // The waker's entry comes first, then the three tracers of b in full, nested inside a's walk.
    // After that a shows three pairs: its two tracers from the XML and the one the waker added,
    // none skipped or run twice.
    EXPECT_THAT(TakeHooks(),
                ElementsAre("a waker enabled", "b created", "b enabled", "b created", "b enabled", "b created",
                            "b enabled", "a created", "a enabled", "a created", "a enabled", "a created", "a enabled"));
    Frame();
    // Throws away the starts and updates of that frame, leaving only the teardown for the next
    // expectation.
    TakeHooks();
    DestroyImmediate(root);
    // The whole tree is disabled before anything in it is destroyed. The waker has no hooks for
    // either step, so a shows three entries for its four parts.
    EXPECT_THAT(TakeHooks(),
                ElementsAre("a disabled", "a disabled", "a disabled", "b disabled", "b disabled", "b disabled",
                            "a destroyed", "a destroyed", "a destroyed", "b destroyed", "b destroyed", "b destroyed"));
}

TEST_F(Scene, ReparentingKeepsTheWorldPoseOnRequest) {
    const Ref<SceneObject> parent =
        Build("<object position='1 0 0' rotation='0 90 0' scale='2'><object id='child' position='0 0 1'/></object>");
    Transform* const child = parent->GetTransform()->Find("child");
    // The local 0 0 1 is doubled to 0 0 2, turned by 90 degrees about y to 2 0 0, and moved by the
    // parent's 1 0 0 to give 3 0 0.
    EXPECT_TRUE(Approximately(child->Position(), {3, 0, 0}));
    // Without a second argument the world pose is kept, so the former world position becomes the
    // local one.
    child->SetParent(nullptr);
    EXPECT_TRUE(Approximately(child->LocalPosition(), {3, 0, 0}));
    EXPECT_TRUE(Approximately(child->Forward(), VECTOR_RIGHT));
    child->SetParent(parent->GetTransform(), false);
    // With false the local 3 0 0 is kept instead: doubled to 6 0 0, the same turn takes it to 0 0
    // -6.
    EXPECT_NEAR(child->Position().z, -6, 1e-4);
    // A parent placed under its own child would close a loop, so the call is refused by throwing.
    EXPECT_THROW(parent->GetTransform()->SetParent(child), std::logic_error);
}

// Scales set, objects moved under others with and without their world pose, and copies made, with only some of the
// transforms asked between changes: each world scale is the plain product of the local scales up to the root, to the
// bit.
TEST_F(Scene, AWorldScaleIsTheProductOfTheScalesUpToTheRootToTheBit) {
    RandomStream random(29);
    std::vector<Ref<SceneObject>> objects;
    for (int index = 0; index < 12; ++index) {
        objects.push_back(Build("<object/>"));
    }
    // Multiplies from the root downwards. Float products depend on their grouping, so another
    // order could differ in the last bit and fail the comparison.
    const std::function<Vector3(const Transform&)> plain = [&](const Transform& transform) {
        return transform.Parent() ? plain(*transform.Parent()) * transform.LocalScale() : transform.LocalScale();
    };
    // Comparing bits tells 0 from -0, which compare equal as floats, and lets identical NaNs
    // match, which as floats never do.
    const auto bits = [](Vector3 vector) {
        return std::array{std::bit_cast<uint32_t>(vector.x), std::bit_cast<uint32_t>(vector.y),
                          std::bit_cast<uint32_t>(vector.z)};
    };
    const auto anyScale = [&] {
        // Zero and -1 bring in lost axes and signed zeros, while 1/3 and 7.1 have no exact float
        // form and so make rounding visible. Only x and y draw from this list; z stays between 0.1
        // and 4.
        const float choices[] = {1, 0, -1, 1 / 3.0f, 7.1f, random.Range(-3.0f, 3.0f)};
        return Vector3(choices[random.Range(0, 6)], choices[random.Range(0, 6)], random.Range(0.1f, 4.0f));
    };
    int nested = 0;
    for (int change = 0; change < 600; ++change) {
        Transform& transform = *objects[random.Range(0, static_cast<int>(objects.size()))]->GetTransform();
        const int kind = random.Range(0, 5);
        if (kind == 0) {
            transform.SetLocalScale(anyScale());
        } else if (kind == 1) {
            transform.SetPosition(Vector3(random.Range(-5.0f, 5.0f), 0, random.Range(-5.0f, 5.0f)));
        } else if (kind == 2 || kind == 3) {
            Transform* const parent = objects[random.Range(0, static_cast<int>(objects.size()))]->GetTransform();
            // Skips a parent inside the moved object's own subtree, which SetParent would refuse.
            // Kind 2 keeps the world pose and kind 3 the local one.
            if (!parent->IsChildOf(&transform)) {
                transform.SetParent(random.Value() < 0.2f ? nullptr : parent, kind == 2);
            }
        } else if (objects.size() < 30) {
            // Copies the chosen object with whatever hangs below it, but lists only the copy's
            // root. The limit of 30 therefore bounds the listed objects, not the whole tree.
            objects.push_back(Instantiate(objects[random.Range(0, static_cast<int>(objects.size()))],
                                          objects[random.Range(0, static_cast<int>(objects.size()))]->GetTransform()));
        }
        // Some asked at once, children before their parents as often as not; the rest left for a later change.
        for (const Ref<SceneObject>& object : objects) {
            const Transform& each = *object->GetTransform();
            // Leaving about three in five unread lets several changes pile up on a transform
            // before its scale is next asked for.
            if (random.Value() < 0.4f) {
                ASSERT_EQ(bits(each.WorldScale()), bits(plain(each))) << "after change " << change;
            }
            // Counts sightings of objects at least two levels below a root, summed over all
            // changes, so one object can count many times.
            nested += each.Parent() && each.Parent()->Parent() ? 1 : 0;
        }
    }
    for (const Ref<SceneObject>& object : objects) {
        EXPECT_EQ(bits(object->GetTransform()->WorldScale()), bits(plain(*object->GetTransform())));
    }
    // Deep enough to mean something.
    EXPECT_GT(nested, 1000);
}

// Moves, reparenting and reads in a random order, with only some poses read between moves: each pose read is its
// chain of local poses multiplied out afresh, and its version moves on whenever that pose changed since last read.
TEST_F(Scene, EachPoseReadIsItsChainOfLocalPosesHoweverTheTreeWasMovedAndRead) {
    RandomStream random(29);
    std::vector<Ref<SceneObject>> objects{SceneObject::Create("root")};
    for (int index = 1; index < 60; ++index) {
        // Deep chains as well as wide fans.
        const int parent = random.Value() < 0.5f ? index - 1 : random.Range(0, index);
        objects.push_back(SceneObject::Create(fmt::format("{}", index), objects[parent]->GetTransform()));
    }
    // From the root down, as a pose is worked out from its parent's.
    const auto plain = [](const Transform& transform) {
        std::vector<const Transform*> chain;
        for (const Transform* each = &transform; each; each = each->Parent())
            chain.push_back(each);
        Matrix4 pose{1};
        for (auto each = chain.rbegin(); each != chain.rend(); ++each) {
            const Matrix4 local = Compose((*each)->LocalPosition(), (*each)->LocalRotation(), (*each)->LocalScale());
            // The root's local matrix is taken as it is and not multiplied by the identity,
            // because even that product can turn -0 into 0, and the byte comparison would notice.
            pose = each == chain.rbegin() ? local : pose * local;
        }
        return pose;
    };
    struct Seen {
        // An all-zero matrix equals no real pose, so the first read of an object counts as changed
        // and its version must already differ from 0.
        Matrix4 pose{0};
        uint32_t version = 0;
    };
    std::vector<Seen> seen(objects.size());
    const auto vary = [&] {
        return Vector3(random.Range(-3.f, 3.f), random.Range(-3.f, 3.f), random.Range(-3.f, 3.f));
    };
    int reads = 0, changedReads = 0;
    for (int action = 0; action < 6000; ++action) {
        const int index = random.Range(0, Count(objects));
        Transform& transform = *objects[index]->GetTransform();
        // Draws 0 to 4 change the tree and 5 to 7 read it, so about 2250 of the 6000 actions are
        // reads.
        switch (random.Range(0, 8)) {
        case 0: transform.SetLocalPosition(vary()); break;
        case 1: transform.SetLocalRotation(FromEuler(vary() * 60.f)); break;
        // The scale stays away from zero, so a parent's pose can be inverted when a world position
        // or world pose has to be turned into a local one.
        case 2: transform.SetLocalScale(Vector3(random.Range(0.5f, 2.f))); break;
        case 3: transform.SetPosition(vary()); break;
        case 4: {
            Transform* const parent = objects[random.Range(0, Count(objects))]->GetTransform();
            if (!parent->IsChildOf(&transform))
                transform.SetParent(random.Value() < 0.1f ? nullptr : parent, random.Value() < 0.5f);
            break;
        }
        default: {
            const Matrix4 expected = plain(transform);
            // The version is asked for before the matrix, so it has to reflect pending moves by
            // itself, without a pose read to bring it up to date.
            const uint32_t version = transform.PoseVersion();
            ASSERT_EQ(0, std::memcmp(&expected, &transform.LocalToWorld(), sizeof(Matrix4)))
                << "object " << index << " at action " << action;
            // Only one direction is checked: a changed pose needs a new version, but a version may
            // also move on while the pose stays the same.
            if (std::memcmp(&expected, &seen[index].pose, sizeof(Matrix4)) != 0) {
                EXPECT_NE(version, seen[index].version) << "object " << index << " at action " << action;
                ++changedReads;
            }
            seen[index] = {expected, version};
            ++reads;
        }
        }
    }
    EXPECT_GT(changedReads, reads / 4);
}

TEST_F(Scene, ACopysReferencesPointIntoTheCopy) {
    Mount("<constants accent='#FF0000'/><object address='Other'><Tracer/></object>");
    const Ref<Linker> original =
        Build(
            R"(<object><Linker spare="@Other" others="x target" label="after the slots"><slots key="k" tint="accent 0.5" at="x"/></Linker>
        <object id="target"/><object id="x"/></object>)")
            ->GetComponent<Linker>();
    // Given a component, Instantiate copies its whole object and returns the matching component of
    // the copy.
    const Ref<Linker> copy = Instantiate(original);
    for (const Ref<Linker>& linker : {original, copy}) {
        // The XML gives the Linker no target attribute; the field is filled by the id equal to its
        // own name. In the copy it must lead to the copy's child.
        EXPECT_EQ(linker->target->Parent(), linker->GetTransform());
        // The list keeps the order of "x target", so index 1 is the target.
        EXPECT_EQ(linker->others.at(1), linker->target->GetSceneObject());
        EXPECT_EQ(linker->slots.at("k").at, linker->GetTransform()->Find("x"));
        // The constant accent supplies red 1, green 0 and blue 0, and the number after it becomes
        // the alpha of 0.5.
        EXPECT_EQ(linker->slots.at("k").tint, Color(1, 0, 0, 0.5f));
        EXPECT_EQ(linker->label, "after the slots");
        // A reference written with @ leads to the mounted template itself, which lies outside the
        // copied tree, so the original and the copy share it.
        EXPECT_TRUE(linker->spare->IsTemplate());
    }
    // The template Other holds a Tracer, so an empty record shows that being referred to does not
    // wake a template.
    EXPECT_TRUE(TakeHooks().empty());
}

TEST_F(Scene, UsesAndLooksTakeParametersChildrenAndKeepTheirIdsApart) {
    Mount(R"xml(<look address="object.framed" scale="2"><param name="word" default="plain"/><Linker label="$(word)"/>
               <object id="target" slot="true"/><object id="badge" if="$(word)=loud"/></look>
             <object address="Card" look="framed" position="1 2 3"/>)xml");
    const Ref<SceneObject> page =
        Build(R"(<object><use id="one" template="Card" word="loud" scale="3"><object id="target"/></use>
        <use id="two" template="Card"><Linker spare="one"/></use></object>)");
    const Ref<Linker> one = page->FindById("one")->GetComponent<Linker>();
    const Ref<Linker> two = page->FindById("two")->GetComponent<Linker>();
    // The first use passes word="loud" and the second falls back on the parameter's default,
    // plain.
    EXPECT_EQ(one->label + two->label, "loudplain");
    // A scale on the use wins over the look's 2, which remains where the use gives none.
    EXPECT_EQ(one->GetTransform()->LocalScale().x, 3);
    EXPECT_EQ(two->GetTransform()->LocalScale().x, 2);
    // The first has target and badge; the badge's condition fails for "plain", so the second has
    // only target.
    EXPECT_EQ(one->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(two->GetTransform()->ChildCount(), 1);
    // The object written inside the use lands in the look's slot. Both have the id target, and the
    // Linker still finds the one from its own template.
    EXPECT_TRUE(one->GetTransform()->Find("target/target"));
    EXPECT_EQ(one->target->Parent(), one->GetTransform());
    EXPECT_EQ(two->target->Parent(), two->GetTransform());
    // The Linker element inside the use fills in the template's existing Linker, as the same
    // component also holds the label "plain". Its "one" is looked up among the page's ids, not the
    // template's.
    EXPECT_EQ(two->spare, one->GetSceneObject());
}

TEST_F(Scene, AWrongTemplateNamesItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<thing/>", "unknown element"},
        {"<Thing/>", "unknown component"},
        {"<object colour='red'/>", "has no attribute colour"},
        {"<object scale='1 2'/>", "is not a valid"},
        {"<Linker/>", "Linker.target needs a Transform"},
        {"<Linker target='nobody'/>", "there is no id"},
        {"<Linker target='@Nowhere'/>", "there is no Template"},
        {"<use template='Nowhere'/>", "there is no template"},
        {"<object name='$(what)'/>", "unknown parameter"},
    };
    for (const auto& [xml, message] : cases) {
        EXPECT_THAT([&] { Build("<object>\n" + xml + "</object>"); },
                    ThrowsMessage<AssetError>(testing::AllOf(HasSubstr(".xml:2: "), HasSubstr(message))));
    }
}

TEST_F(Scene, MalformedXmlIsAnErrorThatSaysWhere) {
    std::string deep;
    for (const char* tag : {"<a>", "</a>"}) {
        // Makes 100,000 nested elements, correctly closed, so that depth alone is the fault. The
        // parser must answer with an error before the nesting exhausts the stack.
        for (int i = 0; i < 100'000; ++i)
            deep += tag;
    }
    for (const std::string& xml : {"\n" + deep, std::string("<a>\n</b>"), std::string("\n<a x='1' x='2'/>")})
        EXPECT_THAT([&] { XmlNode::Parse(xml, "bad.xml"); }, ThrowsMessage<AssetError>(HasSubstr("bad.xml:2: ")));
}

// A file's elements are found by address and alias with their labels, the library's attributes hidden from them,
// however many a file holds; what is wrong inside an element is told, with its file and line, when it is asked for.
TEST_F(Scene, TheElementsOfMountedFilesAreFoundWholeByTheirAddresses) {
    AssetLibrary::MountFile("several.xml", R"xml(<assets>
  <constants address="c" shade="0.5"/>
  <object address="First" alias="Premier Erster" labels="Menu Card"><object id="inner" name="deep">
    <object name="deeper"/></object></object>
  <look address="object.shaded" scale="2"/>
  <object address="Last" name="last"/>
</assets>)xml");
    AssetLibrary::MountFile("single.xml", "<object address='Alone' labels='Menu' name='alone'><object/></object>");
    AssetLibrary::MountFile("broken.xml", "<assets><object address='Fine'/><object address='Broken'>\n"
                                          "<object x='1' x='2'/></object></assets>");

    // These lookups by constant and label come after broken.xml was mounted and still work, so its
    // fault does not get in their way.
    ASSERT_TRUE(AssetLibrary::FindConstant("shade"));
    EXPECT_EQ(*AssetLibrary::FindConstant("shade"), "0.5");
    EXPECT_TRUE(Contains(AssetLibrary::WithLabel("Menu"), "First") &&
                Contains(AssetLibrary::WithLabel("Card"), "First"));
    EXPECT_TRUE(Contains(AssetLibrary::WithLabel("Menu"), "Alone"));
    for (const char* address : {"Erster", "First", "Premier"}) {
        const XmlNode* const first = AssetLibrary::FindTemplateSource(address);
        ASSERT_TRUE(first) << address;
        // Address, alias and labels were the only attributes written on this element, and all
        // three are hidden. The two words of the alias each lead to the same element as the
        // address.
        EXPECT_TRUE(first->attributes.empty()) << address;
        ASSERT_EQ(first->children.size(), 1u) << address;
        EXPECT_EQ(first->children[0].Get("name"), "deep");
        ASSERT_EQ(first->children[0].children.size(), 1u);
        // Lines are counted from the start of the mounted file: assets is on 1, the constants on
        // 2, First on 3 and the deeper object on 4.
        EXPECT_EQ(first->children[0].children[0].place.line, 4);
    }
    ASSERT_TRUE(AssetLibrary::FindTemplateSource("Last"));
    EXPECT_EQ(AssetLibrary::FindTemplateSource("Last")->Get("name"), "last");
    EXPECT_EQ(AssetLibrary::FindTemplateSource("object.shaded")->Get("scale"), "2");
    const XmlNode* const alone = AssetLibrary::FindTemplateSource("Alone");
    ASSERT_TRUE(alone);
    // Only the name is left of the three attributes. The element is the root of its file here,
    // without an assets element around it.
    EXPECT_EQ(alone->attributes.size(), 1u);
    EXPECT_EQ(alone->children.size(), 1u);
    EXPECT_EQ(Build("<object><use template='Last'/></object>")->GetTransform()->GetChild(0)->GetSceneObject()->Name(),
              "last");
    // Fine is well formed, yet asking for it fails too, because it shares a file with the faulty
    // element.
    for (const char* address : {"Broken", "Fine"}) {
        EXPECT_THAT([&] { (void)AssetLibrary::FindTemplateSource(address); },
                    ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("broken.xml:2: "), HasSubstr("given twice"))))
            << address;
    }
}

TEST_F(Scene, AMountedFolderHandsOnEachFileWholeAsItIsWhenRead) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mounted-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "inner");
    std::string large;
    // As 37 is odd, any 256 steps in a row run through all 256 byte values, so the file holds
    // zeros and line ends as well.
    for (int i = 0; i < 300'000; ++i)
        large += char(i * 37 % 256);
    // The explicit length 5 keeps the zero byte, at which a plain literal would end.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty.txt", ""}, {"one.txt", "x"}, {"inner/nul.bin", std::string("a\0b\r\n", 5)}, {"large.bin", large}};
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // folder is mounted. Binary mode keeps line ends unchanged.
    for (const auto& [name, bytes] : files)
        std::ofstream(folder / name, std::ios::binary) << bytes;
    AssetLibrary::MountFolder(folder.string());
    // The library reads a file when it is first asked for, so a file that grew or shrank since is read as it is then.
    std::ofstream(folder / "one.txt", std::ios::binary | std::ios::app) << "yz";
    // Shrinks the file from 300,000 bytes to 1000 after mounting; a size remembered from the mount
    // would be wrong now.
    std::filesystem::resize_file(folder / "large.bin", 1000);
    const std::map<std::string, std::string> expected = {{"empty.txt", ""},
                                                         {"inner/nul.bin", std::string("a\0b\r\n", 5)},
                                                         {"large.bin", large.substr(0, 1000)},
                                                         {"one.txt", "xyz"}};
    std::map<std::string, std::string> read;
    for (const std::string name : {"empty.txt", "inner/nul.bin", "large.bin", "one.txt"}) {
        const std::vector<AssetFile> found = AssetLibrary::Files(name);
        ASSERT_EQ(found.size(), 1u) << name;
        read[name] = found[0].read();
    }
    EXPECT_TRUE(read == expected);
    std::filesystem::remove_all(folder);
}

// Kinds of components for the searches below: an interface beside the base, a class below another, a final one, and
// many classes of the first kinds.
class ISearchedFor {
public:
    // Being polymorphic is what allows the cast from this interface back to Component when results
    // are compared.
    virtual ~ISearchedFor() = default;
};
struct PlainPart : Component {};
struct SearchedPart : Component, ISearchedFor {};
struct LowerSearchedPart : SearchedPart {};
struct SealedPart final : Component {};
// Many classes, more than a kind's answers keep, half of them of the searched kinds.
template <int N>
struct NumberedPart : std::conditional_t<N % 2 == 0, SearchedPart, PlainPart> {};
template <int... N>
auto AddersOfNumberedParts(std::integer_sequence<int, N...>) {
    // Turns a class number known only at run time into a call: entry N is a function that adds
    // NumberedPart<N>. The lambdas capture nothing, so they convert to plain function pointers.
    return std::array<void (*)(SceneObject&), sizeof...(N)>{
        [](SceneObject& object) { object.AddComponent<NumberedPart<N>>(); }...};
}

// A search by kind lists what asking each component after that kind lists, whatever kinds were asked after before and
// on whatever mix of classes.
TEST_F(Scene, ASearchByKindFindsWhatAskingEachComponentFinds) {
    RandomStream random(17);
    const auto addNumbered = AddersOfNumberedParts(std::make_integer_sequence<int, 48>());
    const Ref<SceneObject> root = SceneObject::Create("root");
    std::vector<Ref<SceneObject>> objects{root};
    for (int index = 0; index < 100; ++index) {
        const Ref<SceneObject> object =
            SceneObject::Create(fmt::format("{}", index), objects[random.Range(0, Count(objects))]->GetTransform());
        for (int parts = random.Range(0, 5); parts > 0; --parts) {
            switch (random.Range(0, 6)) {
            case 0: object->AddComponent<PlainPart>(); break;
            case 1: object->AddComponent<SearchedPart>(); break;
            case 2: object->AddComponent<LowerSearchedPart>(); break;
            case 3: object->AddComponent<SealedPart>(); break;
            // Draws 4 and 5 both end here, so about a third of the parts come from the 48 numbered
            // classes.
            default: addNumbered[random.Range(0, Count(addNumbered))](*object); break;
            }
        }
        objects.push_back(object);
    }
    // Asked of each component of the object and, for the children's search, of its whole subtree in walk order.
    const auto plain = [](auto kind, const SceneObject& object, bool isChildren) {
        using T = typename decltype(kind)::type;
        std::vector<Component*> found;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& each) {
            for (const Owned<Component>& component : each.Components()) {
                if (dynamic_cast<T*>(component.Get()))
                    found.push_back(component.Get());
            }
            if (isChildren) {
                for (const Transform* child : each.GetTransform()->Children())
                    walk(*child->GetSceneObject());
            }
        };
        walk(object);
        return found;
    };
    const auto listed = [](const auto& refs) {
        std::vector<Component*> found;
        for (const auto& ref : refs)
            found.push_back(dynamic_cast<Component*>(ref.Get()));
        return found;
    };
    int seen = 0;
    for (int ask = 0; ask < 400; ++ask) {
        const SceneObject& object = *objects[random.Range(0, Count(objects))];
        const bool isChildren = random.Value() < 0.3f;
        std::vector<Component*> expected, found;
        switch (random.Range(0, 5)) {
        case 0:
            expected = plain(std::type_identity<ISearchedFor>(), object, isChildren);
            found = listed(isChildren ? object.GetComponentsInChildren<ISearchedFor>()
                                      : object.GetComponents<ISearchedFor>());
            break;
        case 1:
            expected = plain(std::type_identity<SearchedPart>(), object, isChildren);
            found = listed(isChildren ? object.GetComponentsInChildren<SearchedPart>()
                                      : object.GetComponents<SearchedPart>());
            break;
        case 2:
            expected = plain(std::type_identity<LowerSearchedPart>(), object, isChildren);
            found = listed(isChildren ? object.GetComponentsInChildren<LowerSearchedPart>()
                                      : object.GetComponents<LowerSearchedPart>());
            break;
        case 3:
            expected = plain(std::type_identity<SealedPart>(), object, isChildren);
            found =
                listed(isChildren ? object.GetComponentsInChildren<SealedPart>() : object.GetComponents<SealedPart>());
            break;
        default: {
            expected = plain(std::type_identity<PlainPart>(), object, false);
            // A single lookup gives the first match or nothing. Resizing straight to 1 would add a
            // null entry where no part was found.
            expected.resize(std::min<size_t>(expected.size(), 1));
            const Ref<PlainPart> first = object.GetComponent<PlainPart>();
            if (first)
                found.push_back(first.Get());
            break;
        }
        }
        // Vectors compare in order, so a search must also list its finds in walk order, parts of
        // an object before those of its children.
        ASSERT_EQ(found, expected) << "ask " << ask << " of " << object.Name();
        seen += Count(found);
    }
    EXPECT_GT(seen, 400) << "the searches find enough to mean something";
}

} // namespace
} // namespace engine
