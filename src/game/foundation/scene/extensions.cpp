/*
 * Small helpers for layers, rectangles, vectors, text and files. The directory methods share one
 * root path, which GetAbsolutePath puts in front of relative paths. Changing the root redirects
 * later calls, so it belongs before the first file access.
 */
#include "game/foundation/scene/extensions.h"

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/os/device.h"
#include "engine/render/screen.h"
#include "engine/scene/asset.h"
#include "engine/scene/layer.h"
#include "engine/ui/rect_transform.h"

#include <filesystem>

namespace pellinor {
namespace {

namespace fs = std::filesystem;

struct DirectoryRoot {
    std::string path = Service<Device>().PersistentDataPath();
};

} // namespace

void TransformExtension::SetLayer(Transform* transform, int layer, bool includeChildren) {
    if (!transform)
        return;
    if (includeChildren)
        transform->GetSceneObject()->SetLayerRecursively(layer);
    else
        transform->GetSceneObject()->SetLayer(layer);
}

void TransformExtension::SetLayer(Transform* transform, std::string_view layerName, bool includeChildren) {
    SetLayer(transform, LayerByName(layerName), includeChildren);
}

std::string SceneObjectExtension::GetPrettyString(const SceneObject& sceneObject) {
    const auto classNames =
        Select(sceneObject.Components(), [](const auto& component) { return component->ClassName(); });
    return fmt::format("SceneObject - {} [{}]", sceneObject.Name(), Join(classNames, ","));
}

void RectTransformExtension::FillParent(RectTransform& transform) {
    // With the anchors on opposite corners of the parent, the size delta is the difference from
    // the parent's size, so zero makes the two equal.
    transform.SetAnchors({0, 0}, {1, 1});
    transform.SetSizeDelta({0, 0});
}

void RectTransformExtension::AlignToMinCorner(RectTransform& transform) {
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0, 0});
}

std::vector<std::string> TextAssetExtensions::ReadLines(const TextAsset& asset) {
    return SplitNonEmpty(asset.Text(), "\r\n");
}

Vector2 VectorExtension::Clamp(Vector2 vector, Vector2 min, Vector2 max) {
    // The engine:: prefix is needed because the members named Clamp hide the engine's scalar
    // function.
    return {engine::Clamp(vector.x, min.x, max.x), engine::Clamp(vector.y, min.y, max.y)};
}

Vector3 VectorExtension::Clamp(Vector3 vector, Vector3 min, Vector3 max) {
    return {Clamp(Vector2(vector), Vector2(min), Vector2(max)), engine::Clamp(vector.z, min.z, max.z)};
}

// Expects 0 to 1 on each axis: (0.5, 0.25) on a canvas of 1920 by 1080 gives (960, 270).
Vector2 VectorExtension::ViewportToCanvasPoint(Vector2 viewPoint, const RectTransform& canvasTransform) {
    return viewPoint * canvasTransform.SizeDelta();
}

// Goes through the viewport point: (320, 180) on a 1280 by 720 screen becomes (0.25, 0.25), which
// is (480, 270) on a 1920 by 1080 canvas.
Vector2 VectorExtension::ScreenToCanvasPoint(Vector2 screenPoint, const RectTransform& canvasTransform) {
    return ViewportToCanvasPoint(screenPoint / Service<Screen>().Size(), canvasTransform);
}

std::string StringExtension::PathCombine(std::string_view value, const std::vector<std::string>& paths) {
    if (value.empty())
        return {};
    fs::path combined;
    for (const std::string& path : paths)
        combined /= path;
    return combined;
}

void StringExtension::CopyToClipboard(std::string text) {
    Service<Device>().SetClipboardText(std::move(text));
}

std::string DirectoryWrapper::PersistentPath() {
    return Service<DirectoryRoot>().path;
}
void DirectoryWrapper::SetPersistentPath(std::string path) {
    Service<DirectoryRoot>().path = std::move(path);
}

// Names the data folder by the hash of the assets directory, so that copies of the game in
// different places keep separate data. It starts from the device's path and not from the current
// root, so a second call does not nest folders. Files under the former root are not moved.
void DirectoryWrapper::UseHashPath() {
    const size_t hash = fs::hash_value(Service<ProcessSettings>().assetsDir);
    SetPersistentPath(Service<Device>().PersistentDataPath() / std::to_string(hash));
}

std::string DirectoryWrapper::GetAbsolutePath(const std::string& path) {
    // An absolute argument replaces the root, as operator/ of fs::path does.
    return fs::path(PersistentPath()) / path;
}
void DirectoryWrapper::CreateDirectory(const std::string& path) {
    fs::create_directories(GetAbsolutePath(path));
}
void DirectoryWrapper::CreateFileDirectory(const std::string& path) {
    // For saves/slot1/data.bin this makes saves/slot1 under the root and leaves the file itself to
    // the caller.
    fs::create_directories(fs::path(GetAbsolutePath(path)).parent_path());
}
bool DirectoryWrapper::IsExist(const std::string& path) {
    return fs::is_directory(fs::path(GetAbsolutePath(path)).parent_path());
}

void DirectoryWrapper::DeleteDirectory(const std::string& path, bool recursive) {
    if (!IsExist(path))
        return;
    const fs::path folder = GetAbsolutePath(path);
    // fs::remove would delete a plain file too, so this check limits the method to folders.
    if (!fs::is_directory(folder))
        throw fs::filesystem_error("No such folder", folder,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    // Without the recursive flag, fs::remove throws when the folder still has contents.
    if (recursive)
        fs::remove_all(folder);
    else
        fs::remove(folder);
}

} // namespace pellinor
