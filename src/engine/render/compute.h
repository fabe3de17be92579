#pragma once

#include "engine/core/containers.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/scene/asset.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Memory that compute kernels fill and procedural draws read. It keeps a copy of what is written to it, which the
/// renderer sends to the graphics card before the next kernel that uses it; without a window it only keeps the copy.
///
///     auto points = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Target::Structured, count, sizeof(Point));
///     points->SetData(pointList);
///     shader.SetBuffer(kernel, "_Points", points);
class GraphicsBuffer {
public:
    enum class Target {
        Structured,
        /// Kernels add elements at its counter.
        Append,
        /// Vertex count, instance count, first vertex and first instance of a draw.
        IndirectArguments,
    };

    GraphicsBuffer(Target target, int count, int stride);
    GraphicsBuffer(const GraphicsBuffer&) = delete;
    GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;

    Target GetTarget() const { return target; }
    int Count() const { return count; }
    size_t SizeInBytes() const { return size_t(count) * size_t(stride); }

    /// From the first element on; the rest keeps what it held. More than fits is refused.
    void SetData(std::span<const std::byte> bytes);
    template <class T>
    void SetData(const std::vector<T>& items) {
        SetData(std::as_bytes(std::span(items)));
    }
    /// What has been written, as elements of `T`.
    template <class T>
    std::vector<T> GetData() const {
        std::vector<T> items(data.size() / sizeof(T));
        std::memcpy(items.data(), data.data(), items.size() * sizeof(T));
        return items;
    }
    /// Where an append buffer adds its next element.
    void SetCounterValue(uint32_t value);
    uint32_t CounterValue() const { return counter; }

    /// Rises with every write, so that the renderer knows what to send again.
    uint64_t Revision() const { return revision; }
    const std::vector<std::byte>& Bytes() const { return data; }

private:
    Target target;
    int count, stride;
    std::vector<std::byte> data;
    uint32_t counter = 0;
    uint64_t revision = 1;
};

using GraphicsBufferPtr = std::shared_ptr<GraphicsBuffer>;

/// The kernels of one compute program that the renderer knows by name, with the values and buffers given to them.
/// A copy keeps its values apart from the original's. A dispatch is run before the frame that follows it is drawn.
class ComputeShader {
public:
    /// The programs that this renderer has, by `program`: "grass" turns grass points into blades.
    static constexpr const char* PROGRAMS[] = {"grass"};

    void Describe(Fields& fields);

    const std::string& Program() const { return program; }
    /// -1 when the program has no kernel of that name.
    int FindKernel(std::string_view name) const;
    /// The threads of one group along x, y and z.
    glm::uvec3 GetKernelThreadGroupSizes(int kernel) const;

    void SetFloat(const std::string& name, float value) { Own().floats[name] = value; }
    void SetInt(const std::string& name, int value) { Own().ints[name] = value; }
    void SetVector(const std::string& name, Vector4 value) { Own().vectors[name] = value; }
    void SetMatrix(const std::string& name, const Matrix4& value) { Own().matrices[name] = value; }
    void SetVectorArray(const std::string& name, std::vector<Vector4> values) {
        Own().vectorArrays[name] = std::move(values);
    }
    void SetBuffer(int kernel, const std::string& name, GraphicsBufferPtr buffer);

    [[nodiscard]] std::optional<float> TryGetFloat(const std::string& name) const;
    [[nodiscard]] std::optional<int> TryGetInt(const std::string& name) const;
    [[nodiscard]] std::optional<Vector4> TryGetVector(const std::string& name) const;
    std::vector<Vector4> GetVectorArray(const std::string& name) const;
    GraphicsBufferPtr GetBuffer(int kernel, const std::string& name) const;

    /// Queues the kernel with what is set now, for `groups` thread groups.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

    const Map<std::string, float>& Floats() const { return state->floats; }
    const Map<std::string, int>& Ints() const { return state->ints; }
    const Map<std::string, Vector4>& Vectors() const { return state->vectors; }
    const Map<std::string, Matrix4>& Matrices() const { return state->matrices; }
    const Map<std::string, std::vector<Vector4>>& VectorArrays() const { return state->vectorArrays; }

private:
    struct Values {
        Map<std::string, float> floats;
        Map<std::string, int> ints;
        Map<std::string, Vector4> vectors;
        Map<std::string, Matrix4> matrices;
        Map<std::string, std::vector<Vector4>> vectorArrays;
        Map<std::string, GraphicsBufferPtr> buffers;
    };

    /// The values, this shader's alone: a copy shares them until either changes them, so that a dispatch costs no
    /// copy of them.
    Values& Own();

    std::string program = "grass";
    std::shared_ptr<Values> state = std::make_shared<Values>();
};

/// A compute program with an address.
class ComputeShaderAsset : public Asset, public ComputeShader {
public:
    void Describe(Fields& fields) override { ComputeShader::Describe(fields); }
};

/// A queued run of a kernel, with the values it was given.
struct ComputeDispatch {
    ComputeShader shader;
    int kernel = 0;
    glm::ivec3 groups{1, 1, 1};
};

/// Triangles that a kernel wrote, drawn with counts that a kernel left in `arguments`. The material's shader reads
/// them from its buffer "_DrawTriangles". The material is shared with the one who queued the draw, who copies it before
/// changing it while a draw holds it.
struct ProceduralDraw {
    std::shared_ptr<const Material> material;
    Bounds bounds;
    GraphicsBufferPtr arguments;
    int argumentsOffset = 0;
    ShadowCasting shadows = ShadowCasting::Off;
    bool receivesShadows = true;
    int layer = 0;
};

} // namespace engine
