#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace engine
