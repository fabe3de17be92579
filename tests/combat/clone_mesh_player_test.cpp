/*
 * Runs a CloneMeshPlayer through frames and reads its fade back from the material of the
 * MeshRenderer on the same object. The fixture builds a fresh object for each test; the tests then
 * follow the value, the object's active state and IsPlaying together.
 */
#include "game/combat/presentation/effects/clone_mesh_player.h"
#include "support/engine/engine_test.h"

namespace pellinor {
namespace {

class CloneMesh : public EngineTest {
protected:
    void SetUp() override {
        root = Build(R"(<object active="false"><MeshRenderer/><CloneMeshPlayer shaderValueName="_Alpha"/></object>)");
        root->SetActive(true);
        clone = root->GetComponent<CloneMeshPlayer>();
        renderer = root->GetComponent<engine::MeshRenderer>();
    }
    float Value() const { return renderer->GetMaterial().GetFloat("_Alpha"); }

    Ref<SceneObject> root;
    Ref<CloneMeshPlayer> clone;
    Ref<engine::MeshRenderer> renderer;
};

// At 60 frames a second a half-second copy fades by 1/30 a frame, and hides on the frame after the last step.
TEST_F(CloneMesh, ACopyFadesOverItsLifetimeAndThenHides) {
    // Hidden first, so that the active state checked below can come from Play alone.
    root->SetActive(false);
    Frames(1);
    clone->Play(0.5f);
    EXPECT_TRUE(root->IsActiveSelf()) << "playing shows the copy";
    EXPECT_TRUE(clone->IsPlaying());
    // Play has already taken the first of the 30 steps, so this reads about 29/30 = 0.967, and the
    // 29 passes of the loop bring it to 0.
    float before = Value();
    EXPECT_LT(before, 1);
    EXPECT_GT(before, 0.9f);
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        EXPECT_NEAR(before - Value(), 1.0f / 30, 1e-3f) << frame;
        before = Value();
        EXPECT_TRUE(clone->IsPlaying()) << frame;
    }
    EXPECT_NEAR(Value(), 0, 1e-4f);
    Frames(1);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FALSE(clone->IsPlaying());
}

TEST_F(CloneMesh, StopKeepsTheCopyAsItIsAndNoLifetimeHidesAtOnce) {
    clone->Play(1);
    Frames(10);
    const float stopped = Value();
    clone->Stop();
    Frames(10);
    EXPECT_FLOAT_EQ(Value(), stopped);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_TRUE(clone->IsPlaying()) << "a stopped copy still counts as playing";

    // This replaces the stopped one-second copy, so it also shows that Stop does not block a later
    // Play.
    clone->Play(0);
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FALSE(clone->IsPlaying());

    // A writer of its own takes the value instead of the named one.
    std::vector<float> written;
    clone->SetOnControlShaderWithValue([&](engine::Material&, float value) { written.push_back(value); });
    clone->SetShaderValue(0.25f);
    EXPECT_EQ(written, std::vector<float>{0.25f});
}

} // namespace
} // namespace pellinor
