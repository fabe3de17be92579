/*
 * Stages a single template and takes pictures of the screen. Preview destroys what its last call
 * staged, puts a copy of the template under a fresh canvas or before a studio camera where it
 * needs one, fires its entrance triggers and runs frames so that it can settle. Shot then captures
 * what the shared window shows. previewRoots ties one Preview to the next.
 */
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/engine/screen_driver.h"

namespace engine {
namespace {

constexpr double PREVIEW_SETTLE_SECONDS = 0.5;

constexpr char PREVIEW_SETS[] = R"(<assets>
  <object address="PreviewStudio">
    <camera id="camera" depth="1000" fov="28" far="2000"/>
    <volume priority="-1" sky="#1B2547" horizon="#2B3766"/>
  </object>
</assets>)";

// The ground is a raycast target, so that presses which miss the template stop there instead of
// reaching canvases of lower order.
Ref<SceneObject> MakeCanvas() {
    constexpr int ORDER = 30000;
    const Ref<SceneObject> object = SceneObject::Create<RectTransform>("PreviewCanvas");
    object->AddComponent<CanvasScaler>();
    object->AddComponent<GraphicRaycaster>();
    object->AddComponent<Canvas>()->SetSortingOrder(ORDER);
    const Ref<Image> ground = object->AddComponent<Image>();
    ground->SetBackground(Color::FromHex(0x141C38));
    ground->SetRaycastTarget(true);
    return object;
}

/// Looks at the front of the subject, from a little above and to one side.
void FrameWith(Transform& camera, const SceneObject& subject) {
    // Starting from a box of some size gives a subject without renderers a radius to frame as
    // well.
    Bounds bounds{{0, 0.5f, 0}, Vector3(0.5f)};
    for (const auto& renderer : subject.GetComponentsInChildren<Renderer>())
        bounds.Encapsulate(renderer->GetBounds());
    // The cap keeps the camera within 12 * 4.2 = 50.4 units of the centre. A radius of 5 puts it
    // 21 units away and, being over 4, looks down more steeply.
    const float radius = std::min(Magnitude(bounds.extents), 12.0f);
    camera.SetPosition(bounds.center + Normalize(Vector3(0.4f, radius > 4 ? 0.6f : 0.25f, 1)) * radius * 4.2f);
    camera.LookAt(bounds.center);
}

/// Pages and popups stay hidden until something shows them.
void PlayEntrance(const SceneObject& root) {
    for (const Ref<Animator>& animator : root.GetComponentsInChildren<Animator>()) {
        const bool isRoot = animator->GetSceneObject() == &root;
        for (const std::string_view trigger : {"Show", "popup-show"}) {
            // A popup nested below the root gets no popup-show, while Show goes to each animator
            // that has it.
            if ((isRoot || trigger == "Show") && animator->HasParameter(trigger))
                animator->SetTrigger(trigger);
        }
    }
}

} // namespace

Window& ScreenDriver::Display() {
    // Never closed: by the time statics are destroyed, the graphics driver has shut itself down.
    static Window* const window = std::make_unique<Window>(Window::Options{"", 64, 64, true}).release();
    return *window;
}

TexturePtr ScreenDriver::Shot() {
    return Display().Capture();
}

TexturePtr ScreenDriver::Shot(const std::filesystem::path& file) {
    TexturePtr picture = Shot();
    if (!picture->SavePng(file))
        throw DriveError(fmt::format("{} could not be written", file.string()));
    return picture;
}

Ref<SceneObject> ScreenDriver::Preview(const std::string& address) {
    // The list is emptied first, so a load that throws further down leaves no destroyed roots in
    // it.
    for (const auto& root : std::exchange(previewRoots, {}))
        DestroyImmediate(root);
    if (!AssetLibrary::Contains("PreviewStudio"))
        AssetLibrary::MountFile("preview.xml", PREVIEW_SETS);

    const Ref<SceneObject> original = AssetLibrary::Load<Template>(address)->Root();
    const bool needsCanvas = RectTransform::Of(original) && !original->GetComponent<Canvas>();
    const Ref<SceneObject> canvas = needsCanvas ? MakeCanvas() : nullptr;
    const Ref<SceneObject> shown = Instantiate(original, canvas ? canvas->GetTransform() : nullptr);
    shown->SetActive(true);
    previewRoots = {canvas ? canvas : shown};
    PlayEntrance(*shown);
    if (!canvas && !shown->GetComponentInChildren<Camera>()) {
        const Ref<SceneObject> studio = Instantiate("PreviewStudio");
        FrameWith(*studio->FindById("camera")->GetTransform(), *shown);
        previewRoots.push_back(studio);
    }
    // Adds up what StepFrame answers, which must be above zero for this to end. Frames of 0.2
    // seconds make three passes.
    for (double passed = 0; passed < PREVIEW_SETTLE_SECONDS;)
        passed += StepFrame();
    return shown;
}

} // namespace engine
