/*
 * Turns a path such as "color.a" into an adapter that reads and writes one part of the scene as up
 * to four floats. FindAnimatedObject picks the object; BindField first tries the whole path
 * through BindWhole and BindOn, and failing that takes a last letter as one number of the field
 * before it. Wrap chooses the adapter by the field's type. The adapters hold raw pointers into
 * their component, so a caller must check that the owner is live before each use. Values that are
 * not numbers pass through Intern, whose answer is what Write later takes.
 */
#include "engine/animation/private/animated_field.h"

#include "engine/core/text.h"
#include "engine/scene/asset.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace engine {
namespace {

/// A float, a vector or a colour.
class FloatsField : public AnimatedField {
public:
    // The address must hold that many floats in a row; FloatCountOf vouches for 1 to 4.
    FloatsField(Component* owner, void* address, int count)
        : AnimatedField(owner, address), numbers(static_cast<float*>(address), count) {}

    // Parts beyond the field's width read as 0, and Write ignores them.
    Vector4 Read() override {
        Vector4 value(0);
        std::ranges::copy(numbers, &value.x);
        return value;
    }
    void Write(Vector4 value) override { std::copy_n(&value.x, numbers.size(), numbers.begin()); }
    int Width() const override { return int(numbers.size()); }

private:
    std::span<float> numbers;
};

class DoubleField : public AnimatedField {
public:
    DoubleField(Component* owner, double* number) : AnimatedField(owner, number), number(number) {}

    // The number travels as a float, so a double of 16777217 reads as 16777216.
    Vector4 Read() override { return {float(*number), 0, 0, 0}; }
    void Write(Vector4 value) override { *number = value.x; }

private:
    double* number;
};

/// A bool or an integer.
class WholeField : public AnimatedField {
public:
    WholeField(Component* owner, const Field& field)
        : AnimatedField(owner, field.address), address(field.address), type(field.type->As<ValueType>()) {}

    Vector4 Read() override { return {float(type.getInteger(address)), 0, 0, 0}; }
    // Blending integers gives fractions, which have to be rounded before they can be stored.
    void Write(Vector4 value) override { type.setInteger(address, RoundToInt(value.x)); }
    bool IsDiscrete() const override { return type.kind == FieldKind::Bool; }

private:
    void* address;
    const ValueType& type;
};

/// A field whose values are numbered as they are met.
template <class Value>
class ChoiceField : public AnimatedField {
public:
    ChoiceField(Component* owner, const Field& field) : AnimatedField(owner, field.address), field(field) {}

    // Reading also registers a value not met before, so the number returned can be given to Write
    // later.
    Vector4 Read() override { return {NumberOf(Get()), 0, 0, 0}; }
    // Only numbers handed out by NumberOf are valid here; at() throws std::out_of_range for one
    // past the list.
    void Write(Vector4 value) override { Set(choices.at(size_t(value.x))); }
    bool IsDiscrete() const override { return true; }
    bool NeedsTexts() const override { return true; }
    // Lets the field itself interpret the text: parses into it, reads back what it now holds, then
    // restores what it held. Texts that parse to the same value thus share one number, but the
    // field does change for a moment.
    float Intern(const std::string& text) override {
        const Value before = Get();
        Parse(text);
        const float number = NumberOf(Get());
        Set(before);
        return number;
    }

protected:
    virtual Value Get() const = 0;
    virtual void Set(const Value& value) = 0;
    virtual void Parse(const std::string& text) = 0;

    Field field;

private:
    // A value's number is its position in the list: the first one met is 0, the next different one
    // 1, and a repeat gets its old number. Entries are not removed or reordered, since that would
    // change the meaning of numbers already handed out.
    float NumberOf(const Value& value) {
        const size_t position = std::ranges::find(choices, value) - choices.begin();
        if (position == choices.size()) {
            choices.push_back(value);
        }
        return float(position);
    }

    std::vector<Value> choices;
};

/// A text or an enumeration.
class TextField : public ChoiceField<std::string> {
public:
    using ChoiceField::ChoiceField;

private:
    std::string Get() const override { return field.type->As<ValueType>().print(field.address); }
    void Set(const std::string& value) override { field.type->As<ValueType>().parse(field.address, value); }
    void Parse(const std::string& text) override {
        // Resolve in the mixer catches this and logs the message as the reason why the track
        // fails.
        if (!field.type->As<ValueType>().parse(field.address, text)) {
            throw std::invalid_argument(fmt::format("it cannot be \"{}\"", text));
        }
    }
};

class AssetField : public ChoiceField<Shared<Asset>> {
public:
    using ChoiceField::ChoiceField;

private:
    Shared<Asset> Get() const override { return field.type->As<AssetType>().get(field.address); }
    void Set(const Shared<Asset>& value) override { field.type->As<AssetType>().set(field.address, value); }
    // The asset is loaded straight into the field, from where Intern fetches it with Get.
    void Parse(const std::string& text) override {
        AssetLibrary::LoadInto(field.address, field.type->As<AssetType>(), text);
    }
};

// No described field stands behind this flag, so the object's own address serves as the identity
// that two tracks on it share.
class ActiveFlag : public AnimatedField {
public:
    explicit ActiveFlag(SceneObject* object) : AnimatedField(object, object) {}

    Vector4 Read() override { return {owner->IsActiveSelf() ? 1 : 0, 0, 0, 0}; }
    void Write(Vector4 value) override { owner->SetActive(value.x != 0); }
    bool IsDiscrete() const override { return true; }
};

class EnabledFlag : public AnimatedField {
public:
    explicit EnabledFlag(Component* component) : AnimatedField(component, component), component(component) {}

    Vector4 Read() override { return {component->IsEnabled() ? 1 : 0, 0, 0, 0}; }
    void Write(Vector4 value) override { component->SetEnabled(value.x != 0); }
    bool IsDiscrete() const override { return true; }

private:
    Component* component;
};

/// Euler angles. Several sets of them mean one rotation, so those last written are remembered.
class RotationField : public AnimatedField {
public:
    RotationField(Transform* transform, const void* identity)
        : AnimatedField(transform, identity), transform(transform) {}

    // The remembered angles hold only while the transform still has the rotation they produced.
    // When something else has turned it, they are derived anew from the quaternion, each as its
    // difference from 0.
    Vector4 Read() override {
        if (transform->LocalRotation() != rotation) {
            rotation = transform->LocalRotation();
            const Vector3 euler = ToEuler(rotation);
            angles = {DeltaAngle(0, euler.x), DeltaAngle(0, euler.y), DeltaAngle(0, euler.z), 0};
        }
        return angles;
    }
    void Write(Vector4 value) override {
        angles = value;
        transform->SetLocalEulerAngles(Vector3(value));
        // Reads back what the transform stored, so that the next Read finds it equal and returns
        // the angles as written: 370 stays 370 instead of coming back as some other angle for the
        // same rotation.
        rotation = transform->LocalRotation();
    }
    int Width() const override { return 3; }

private:
    Transform* transform;
    // Matches the zero angles below, so a transform that was not turned reads as zeros without a
    // conversion.
    Quaternion rotation = QUATERNION_IDENTITY;
    Vector4 angles{0, 0, 0, 0};
};

// Answers 0 for a field that is not made of floats, which Wrap takes as a sign to try the other
// adapters.
int FloatCountOf(const Field& field) {
    if (field.As<Vector4>() || field.As<Color>()) {
        return 4;
    }
    return field.As<Vector3>() ? 3 : (field.As<Vector2>() ? 2 : (field.As<float>() ? 1 : 0));
}

std::unique_ptr<AnimatedField> Wrap(Component* component, const Field& field) {
    const FieldKind kind = field.type->kind;
    if (const int count = FloatCountOf(field)) {
        return std::make_unique<FloatsField>(component, field.address, count);
    }
    if (double* const number = field.As<double>()) {
        return std::make_unique<DoubleField>(component, number);
    }
    if (kind == FieldKind::Bool || kind == FieldKind::Integer) {
        return std::make_unique<WholeField>(component, field);
    }
    if (kind == FieldKind::Asset) {
        return std::make_unique<AssetField>(component, field);
    }
    // What is left is a text, an enumeration or another value that can be printed and parsed.
    // Records end up as null.
    return field.type->IsValue() ? std::make_unique<TextField>(component, field) : nullptr;
}

// Needs at least one name. For "record.field" it finds "record", lists the fields at that record's
// address and searches them for "field". A matching record settles the search, even when the rest
// of the path is not in it.
std::optional<Field> TryFindField(const std::function<void(Fields&)>& describe, std::span<const std::string> names) {
    for (const Field& field : ListFields(describe)) {
        if (field.name != names.front()) {
            continue;
        }
        if (names.size() == 1) {
            return field;
        }
        if (field.type->kind == FieldKind::Record) {
            return TryFindField([&](Fields& fields) { field.type->As<RecordType>().describe(field.address, fields); },
                                names.subspan(1));
        }
    }
    return std::nullopt;
}

std::unique_ptr<AnimatedField> BindOn(Component* component, std::span<const std::string> names) {
    const std::optional<Field> field = TryFindField([&](Fields& fields) { component->Describe(fields); }, names);
    if (!field) {
        return nullptr;
    }
    // Rotation goes through the transform's setter instead of its raw address, and so gets no
    // listener.
    if (component == component->GetTransform() && field->name == "rotation") {
        return std::make_unique<RotationField>(component->GetTransform(), field->address);
    }
    std::unique_ptr<AnimatedField> wrapped = Wrap(component, *field);
    if (wrapped) {
        // These adapters write to memory directly, so the mixer has to tell the component
        // afterwards.
        wrapped->listener = component;
    }
    return wrapped;
}

std::unique_ptr<AnimatedField> BindWhole(SceneObject& object, std::span<const std::string> names) {
    if (names.size() == 1 && names[0] == "active") {
        return std::make_unique<ActiveFlag>(&object);
    }
    for (const Owned<Component>& component : object.Components()) {
        // A lone name is taken as a field, not as a component. For "Image.color" the class name is
        // dropped on an Image, while other components are searched for a record called "Image".
        // The first component with a match wins.
        const bool isNamed = names.size() > 1 && component->ClassName() == names[0];
        if (isNamed && names[1] == "enabled") {
            return std::make_unique<EnabledFlag>(component.Get());
        }
        if (auto field = BindOn(component.Get(), names.subspan(isNamed ? 1 : 0))) {
            return field;
        }
    }
    return nullptr;
}

// Searches breadth first, so a child is found before a grandchild of the same name. The parent
// itself is not considered.
SceneObject* FindBelow(SceneObject& parent, std::string_view name) {
    std::vector<Transform*> queue = parent.GetTransform()->Children();
    // Goes by index because the insertion below may move the queue's storage.
    for (size_t i = 0; i < queue.size(); ++i) {
        SceneObject* const object = queue[i]->GetSceneObject();
        if (object->Id() == name || object->Name() == name) {
            return object;
        }
        const std::vector<Transform*>& children = queue[i]->Children();
        queue.insert(queue.end(), children.begin(), children.end());
    }
    return nullptr;
}

} // namespace

float AnimatedField::Intern(const std::string& text) {
    throw std::invalid_argument("it takes numbers, not texts");
}

// Each name is searched for below the object found last; once one is missing, the result stays
// null. A path without names gives the root.
SceneObject* FindAnimatedObject(SceneObject& root, std::string_view path) {
    SceneObject* object = &root;
    for (const std::string& name : SplitNonEmpty(path, "/")) {
        object = object ? FindBelow(*object, name) : nullptr;
    }
    return object;
}

FieldBinding BindField(SceneObject& object, std::string_view path) {
    std::vector<std::string> names = Split(path, '.');
    // A rectangle's position follows from its anchors, so it is the offset from them that moves.
    if (names[0] == "position" && names.back() != "z" && RectTransform::Of(&object)) {
        names[0] = "anchoredPosition";
    }
    // The whole path goes first, so a field really named "x" wins over the x of a vector.
    if (auto field = BindWhole(object, names)) {
        return {std::move(field)};
    }
    // Both spellings fold onto the same four parts: "y" is at 1 and "g" at 5, and 5 % 4 is 1. The
    // length is checked below because find would also accept "xy".
    const size_t letter = std::string_view("xyzwrgba").find(names.back());
    if (names.size() < 2 || names.back().size() != 1 || letter == std::string_view::npos) {
        return {};
    }
    names.pop_back();
    FieldBinding binding{BindWhole(object, names), int(letter % 4)};
    // A part outside the field is refused: ".z" is part 2, which a Vector2 of width 2 does not
    // have.
    return binding.field && binding.part < binding.field->Width() ? std::move(binding) : FieldBinding();
}

} // namespace engine
