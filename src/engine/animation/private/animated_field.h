#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Something that a clip can drive, seen as up to four numbers.
class AnimatedField {
public:
    explicit AnimatedField(SceneElement* owner, const void* identity) : owner(owner), identity(identity) {}
    virtual ~AnimatedField() = default;

    virtual Vector4 Read() = 0;
    virtual void Write(Vector4 value) = 0;
    virtual int Width() const { return 1; }
    /// Whether there is nothing between two of its values.
    virtual bool IsDiscrete() const { return false; }
    /// The number that stands for a key written as text. Throws std::invalid_argument when the field cannot take it.
    virtual float Intern(const std::string& text);
    virtual bool NeedsTexts() const { return false; }

    Ref<SceneElement> owner;
    /// The same for two that stand for one field.
    const void* identity;
    /// Told after a write, when the field was written behind its back.
    Component* listener = nullptr;
};

struct FieldBinding {
    std::unique_ptr<AnimatedField> field;
    /// The one number meant by an ending such as ".x" or ".a"; -1 for all.
    int part = -1;
};

/// Follows ids or names parted by slashes, each at any depth below the one before. Null when one is missing.
SceneObject* FindAnimatedObject(SceneObject& root, std::string_view path);
/// Takes "field", "record.field", "field.x" or "Component.field". The field is empty when there is none.
FieldBinding BindField(SceneObject& object, std::string_view path);

} // namespace engine
