/*
 * Holds the values and buffers for compute kernels on the CPU and queues runs of them; nothing
 * here executes a kernel. Setters write through `Own`, which splits off state still shared with a
 * copy, and `Dispatch` hands the render world such a copy. Kernel numbers are positions among one
 * program's rows of the table, and the calls that take one check it first.
 */
#include "engine/render/compute.h"

#include "engine/core/fields.h"
#include "engine/core/service.h"
#include "engine/render/render_world.h"

#include <algorithm>

namespace engine {
namespace {

/// The kernels of each program, and their thread groups. The shaders themselves are in the graphics device.
struct KernelInfo {
    std::string_view program, kernel;
    glm::uvec3 threadGroup;
};
constexpr KernelInfo KERNELS[] = {{"grass", "Main", {64, 1, 1}}};

template <class T>
std::optional<T> Find(const Map<std::string, T>& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? std::nullopt : std::optional<T>(found->second);
}

} // namespace

REGISTER_ASSET(ComputeShaderAsset);

// A negative count or stride becomes 0, since cast to size_t it would give a huge size and defeat
// the bounds check in `SetData`.
GraphicsBuffer::GraphicsBuffer(Target target, int count, int stride)
    : target(target), count(std::max(count, 0)), stride(std::max(stride, 0)) {}

void GraphicsBuffer::SetData(std::span<const std::byte> bytes) {
    if (bytes.size() > SizeInBytes())
        throw std::out_of_range(fmt::format("{} bytes do not fit a buffer of {}", bytes.size(), SizeInBytes()));
    // Storage grows only as far as the longest write: 16 bytes and then 8 leave 16 held, the last
    // 8 from the first write.
    if (data.size() < bytes.size())
        data.resize(bytes.size());
    std::ranges::copy(bytes, data.begin());
    revision++;
}

void GraphicsBuffer::SetCounterValue(uint32_t value) {
    counter = value;
    revision++;
}

void ComputeShader::Describe(Fields& fields) {
    fields("program", program);
}

int ComputeShader::FindKernel(std::string_view name) const {
    int index = 0;
    for (const KernelInfo& info : KERNELS) {
        if (info.program != program)
            continue;
        if (info.kernel == name)
            return index;
        index++;
    }
    return -1;
}

glm::uvec3 ComputeShader::GetKernelThreadGroupSizes(int kernel) const {
    int index = 0;
    for (const KernelInfo& info : KERNELS) {
        // `index` advances only on this program's rows. A -1 from `FindKernel` matches none, so it
        // ends in the exception.
        if (info.program == program && index++ == kernel)
            return info.threadGroup;
    }
    throw std::out_of_range(fmt::format("The program {} has no kernel {}", program, kernel));
}

void ComputeShader::SetBuffer(int kernel, const std::string& name, GraphicsBufferPtr buffer) {
    GetKernelThreadGroupSizes(kernel);
    // The kernel number is only checked; the key is the name alone, so a program's kernels share
    // the buffer.
    Own().buffers[name] = std::move(buffer);
}

std::optional<float> ComputeShader::TryGetFloat(const std::string& name) const {
    return Find(state->floats, name);
}

std::optional<int> ComputeShader::TryGetInt(const std::string& name) const {
    return Find(state->ints, name);
}

std::optional<Vector4> ComputeShader::TryGetVector(const std::string& name) const {
    return Find(state->vectors, name);
}

std::vector<Vector4> ComputeShader::GetVectorArray(const std::string& name) const {
    return Find(state->vectorArrays, name).value_or(std::vector<Vector4>{});
}

GraphicsBufferPtr ComputeShader::GetBuffer(int kernel, const std::string& name) const {
    GetKernelThreadGroupSizes(kernel);
    return Find(state->buffers, name).value_or(nullptr);
}

ComputeShader::Values& ComputeShader::Own() {
    if (state.use_count() > 1) {
        // The dispatches of earlier frames are done with: once they are let go, they need no copy.
        Service<RenderWorld>().QueuedDispatches();
        // Copies the maps, but buffers are held by pointer and stay shared with the other holders.
        if (state.use_count() > 1)
            state = std::make_shared<Values>(*state);
    }
    return *state;
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    GetKernelThreadGroupSizes(kernel);
    // The queued copy shares `state`, so later setters leave its values as they are now.
    Service<RenderWorld>().QueueDispatch({*this, kernel, {groupsX, groupsY, groupsZ}});
}

} // namespace engine
