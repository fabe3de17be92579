#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class RectTransform;
class TextAsset;
} // namespace engine

namespace pellinor {

namespace TransformExtension {
/// Does nothing for a missing transform.
void SetLayer(Transform* transform, int layer, bool includeChildren = true);
void SetLayer(Transform* transform, std::string_view layerName, bool includeChildren = true);
} // namespace TransformExtension

namespace SceneObjectExtension {
/// The name and the components' classes, for logs.
std::string GetPrettyString(const SceneObject& sceneObject);
} // namespace SceneObjectExtension

namespace RectTransformExtension {
void FillParent(RectTransform& transform);
void AlignToMinCorner(RectTransform& transform);
} // namespace RectTransformExtension

namespace TextAssetExtensions {
/// Without the empty ones.
std::vector<std::string> ReadLines(const TextAsset& asset);
} // namespace TextAssetExtensions

namespace VectorExtension {
inline Vector3 ToXZ(Vector3 vector) {
    return WithY(vector, 0);
}
Vector2 Clamp(Vector2 vector, Vector2 min, Vector2 max);
Vector3 Clamp(Vector3 vector, Vector3 min, Vector3 max);
inline Vector2 Clamp01(Vector2 value) {
    return Clamp(value, Vector2(0), Vector2(1));
}
inline Vector3 Clamp01(Vector3 value) {
    return Clamp(value, Vector3(0), Vector3(1));
}
Vector2 ViewportToCanvasPoint(Vector2 viewPoint, const RectTransform& canvasTransform);
Vector2 ScreenToCanvasPoint(Vector2 screenPoint, const RectTransform& canvasTransform);
} // namespace VectorExtension

namespace StringExtension {
/// The paths combined; empty when `value`, which is only a guard, is empty.
std::string PathCombine(std::string_view value, const std::vector<std::string>& paths);
void CopyToClipboard(std::string text);
} // namespace StringExtension

/// Folders below the persistent data path. A rooted path is taken as it is.
class DirectoryWrapper {
public:
    static std::string PersistentPath();
    static void SetPersistentPath(std::string path);
    /// Gives this installation a sub-folder of its own.
    static void UseHashPath();

    static std::string GetAbsolutePath(const std::string& path);
    static void CreateDirectory(const std::string& path);
    static void CreateFileDirectory(const std::string& path);
    /// Whether the folder that contains the path exists.
    static bool IsExist(const std::string& path);
    /// Throws when the containing folder is there and this one is not.
    static void DeleteDirectory(const std::string& path, bool recursive = true);
};

} // namespace pellinor
