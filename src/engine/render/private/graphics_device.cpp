#include "engine/render/private/graphics_device.h"

#include "engine/render/private/grass_shaders.h"
#include "engine/render/private/shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <limits>

namespace engine {
namespace {

const Vector2 NO_TEXTURE(-1, -1);
/// An outline is at least a pixel wide in a picture of this height, and grows with it.
constexpr float OUTLINE_REFERENCE_HEIGHT = 620;
constexpr int BLUR_HEIGHT = 90;
/// A pass of solids that sends at least this many triangles is handed to the rasterisers as soon as it is set up.
constexpr size_t FLUSHED_PASS_TRIANGLES = 4096;
/// The viewport of the solids spans this many times the target's width and height, a power of two, for targets of up
/// to `MAX_GUARDED_SIDE` pixels a side; a larger target keeps the plain viewport.
constexpr int GUARD_FACTOR = 4;
constexpr int MAX_GUARDED_SIDE = 4096;

void SetAttribute(int location, int count, size_t stride, size_t offset, GLenum type = GL_FLOAT) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, GLsizei(stride), reinterpret_cast<void*>(offset));
}

const Vector3 FLASH(1.0f, 0.93f, 0.88f);
const Vector3 SELECTION(0.36f, 0.84f, 0.95f);

/// The axes of the matrix from the unit cube to the world.
std::array<Vector3, 3> AxesOf(const MeshInstance& instance) {
    const Vector4* rows = instance.rows;
    return {Vector3(rows[0].x, rows[1].x, rows[2].x), Vector3(rows[0].y, rows[1].y, rows[2].y),
            Vector3(rows[0].z, rows[1].z, rows[2].z)};
}

/// What the outline pass needs of an instance, worked out once for all of its vertices: the ink, how far the outline
/// reaches, and the inverse length of each axis.
MeshInstance ForOutline(const MeshInstance& instance) {
    const Vector3 color(instance.color);
    const Vector4 &surface = instance.surface, &marks = instance.marks, &outline = instance.outline;
    const auto [x, y, z] = AxesOf(instance);
    MeshInstance result = instance;
    result.pattern = Vector4(1.0f / glm::length(x), 1.0f / glm::length(y), 1.0f / glm::length(z), 0);
    if (outline.w > 0) {
        // A highlight is as many pixels wide wherever it stands.
        result.color = Vector4(Vector3(outline), 1);
        result.surface = Vector4(0, outline.w, outline.w, 1);
    } else {
        const Vector3 ink = (color * color * 0.26f + Vector3(0.03f, 0.03f, 0.08f)) * surface.w;
        result.color = Vector4(glm::mix(ink, SELECTION, marks.y), 1);
        result.surface = Vector4(surface.x, 1, 2.6f, 1 + marks.y);
    }
    return result;
}

/// What the toon shading needs of an instance, worked out once for all of its vertices: its lit and shaded colours
/// under `lighting`, the rim, the pattern's tint, and the inverse square length of each axis.
MeshInstance ForToon(const MeshInstance& instance, const Lighting& lighting) {
    const Vector3 color(instance.color);
    const Vector4 &surface = instance.surface, &marks = instance.marks;
    const Vector3 lit =
        color * glm::mix(glm::min(lighting.ambient + lighting.light * 0.42f, Vector3(1.12f)), Vector3(1), surface.z) *
        surface.w;
    // The shade deepens a colour's own hue instead of turning it grey.
    const Vector3 hue = color / std::max(std::max(color.r, color.g), std::max(color.b, 0.01f));
    const Vector3 shade = color * glm::mix(lighting.ambient * (0.42f + hue * 0.74f), Vector3(1), surface.z) * surface.w;
    const auto [x, y, z] = AxesOf(instance);
    MeshInstance result = instance;
    result.color = Vector4(glm::mix(lit, FLASH, marks.x * 0.75f), instance.color.a);
    result.surface = Vector4(glm::mix(shade, FLASH, marks.x * 0.75f), marks.z);
    result.marks = Vector4(glm::mix(lighting.rim * surface.y * surface.w, SELECTION * 0.8f, marks.y), 0);
    result.pattern = Vector4(Vector3(instance.pattern) / glm::max(color, Vector3(0.02f)) - 1.0f, instance.pattern.w);
    result.outline = Vector4(1.0f / glm::dot(x, x), 1.0f / glm::dot(y, y), 1.0f / glm::dot(z, z), 0);
    return result;
}

template <class T>
void Fill(GLenum binding, GLuint buffer, std::span<const T> items, GLenum usage) {
    glBindBuffer(binding, buffer);
    glBufferData(binding, GLsizeiptr(items.size() * sizeof(T)), items.data(), usage);
}

template <class T>
void Fill(GLenum binding, GLuint buffer, const std::vector<T>& items, GLenum usage) {
    Fill(binding, buffer, std::span<const T>(items), usage);
}

bool IsOpaqueCover(const DrawList& list, const DrawList::Run& run, const Matrix4& transform, uint32_t first,
                   glm::ivec2 size) {
    const std::span<const uint32_t> pair = std::span(list.Indices()).subspan(first, 6);
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    std::array<uint32_t, 4> corners{};
    size_t cornerCount = 0;
    bool isTextured = false;
    for (const uint32_t index : pair) {
        if (std::ranges::find(corners.begin(), corners.begin() + cornerCount, index) != corners.begin() + cornerCount)
            continue;
        if (cornerCount == corners.size())
            return false;
        corners[cornerCount++] = index;
        const DrawList::Vertex& vertex = list.Vertices()[index];
        if (vertex.color[3] != 0xFF)
            return false;
        isTextured |= vertex.uv.x > -0.5f;
        const Vector2 point(transform * Vector4(vertex.position, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    if (cornerCount != 4 || low.x > 0 || low.y > 0 || high.x < float(size.x) || high.y < float(size.y))
        return false;
    // The four corners must be those of the box, so that the two triangles fill it.
    for (const uint32_t index : corners) {
        const Vector2 point(transform * Vector4(list.Vertices()[index].position, 1));
        if ((point.x != low.x && point.x != high.x) || (point.y != low.y && point.y != high.y))
            return false;
    }
    return !isTextured || (run.texture && run.texture->IsOpaque());
}

/// Whether the opaque corners of the overlay reach every edge of the picture, as those of a cover must. The corners
/// are placed as `IsOpaqueCover` places them, so an overlay found short holds no cover.
bool MayHoldCover(const CanvasDraw& overlay, glm::ivec2 size) {
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const DrawList::Vertex& vertex : overlay.list->Vertices()) {
        if (vertex.color[3] != 0xFF)
            continue;
        const Vector2 point(overlay.transform * Vector4(vertex.position, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return low.x <= 0 && low.y <= 0 && high.x >= float(size.x) && high.y >= float(size.y);
}

Covered FindCover(const std::vector<CanvasDraw>& overlays, glm::ivec2 size) {
    for (size_t overlay = overlays.size(); overlay-- > 0;) {
        // Most overlays hold no cover, and are passed over without a look at each pair of their triangles.
        if (!MayHoldCover(overlays[overlay], size))
            continue;
        const DrawList& list = *overlays[overlay].list;
        const std::vector<DrawList::Run>& runs = list.Runs();
        for (size_t r = runs.size(); r-- > 0;) {
            const uint32_t start = r == 0 ? 0 : runs[r - 1].indexEnd;
            if (runs[r].isBlur)
                continue;
            for (uint32_t first = runs[r].indexEnd >= 6 ? runs[r].indexEnd - 6 : 0;
                 first >= start && first + 6 <= runs[r].indexEnd; first -= 3) {
                if (IsOpaqueCover(list, runs[r], overlays[overlay].transform, first, size))
                    return {overlay, first, true};
                if (first < start + 3)
                    break;
            }
        }
    }
    return {};
}

} // namespace

GraphicsDevice::GraphicsDevice(std::function<bool(bool)> useComputeContext) {
    if (useComputeContext)
        computeThread.emplace(std::move(useComputeContext));
    GLint largest[2] = {0, 0};
    GLfloat bounds[2] = {0, 0};
    while (glGetError() != GL_NO_ERROR) {
    }
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    glGetFloatv(GL_VIEWPORT_BOUNDS_RANGE, bounds);
    // A driver that cannot tell the bounds keeps the plain viewport.
    guardFactor = glGetError() == GL_NO_ERROR ? GUARD_FACTOR : 1;
    while (guardFactor > 1 &&
           (guardFactor * MAX_GUARDED_SIDE > std::min(largest[0], largest[1]) ||
            -float(guardFactor) * MAX_GUARDED_SIDE < bounds[0] || float(guardFactor) * MAX_GUARDED_SIDE > bounds[1]))
        guardFactor /= 2;
    using Vertex = DrawList::Vertex;
    glBindVertexArray(flat.layout);
    glBindBuffer(GL_ARRAY_BUFFER, flat.vertices);
    SetAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    SetAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color), GL_UNSIGNED_BYTE);
    SetAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, greyscale));
    glBindVertexArray(kept.buffers.layout);
    glBindBuffer(GL_ARRAY_BUFFER, kept.buffers.vertices);
    SetAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    SetAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color), GL_UNSIGNED_BYTE);
    SetAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, greyscale));
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

GraphicsDevice::~GraphicsDevice() {
    FinishDispatches();
    if (bladesDrawn)
        glDeleteSync(bladesDrawn);
}

void GraphicsDevice::Draw(const Frame& frame) {
    drawCalls = 0;
    textures.BeginFrame();
    output.Prepare(frame.size);
    if (!std::exchange(areDispatchesStarted, false))
        RunDispatches(frame);
    isOverlayWorkDone = false;

    // Canvases stay at full resolution, so only a view without them is scaled or smoothed afterwards.
    const auto isScaled = [&](const View& view) {
        const bool needsPass = frame.renderScale != 1 || frame.antialiasing == Antialiasing::Fast;
        return needsPass && view.isBase && !view.hasCameraCanvas && !view.solids.empty() && view.background.a == 1;
    };
    const bool isMultisampled =
        frame.antialiasing == Antialiasing::Multisample &&
        std::ranges::any_of(frame.views, [&](const View& view) { return !isScaled(view) && !view.solids.empty(); });
    if (isMultisampled)
        multisampled.Prepare(frame.size, true);
    const gl::Target& stack = isMultisampled ? multisampled : output;

    if (frame.views.empty() || !frame.views.front().isBase) {
        stack.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const View& view : frame.views) {
        // A camera over others that has nothing to draw would only clear the depth.
        if (!view.isBase && view.solids.empty() && view.procedurals.empty() && view.blended.empty() &&
            view.sky.Runs().empty())
            continue;
        if (isScaled(view)) {
            DrawScaled(view, frame, stack);
        } else {
            DrawView(view, stack);
        }
    }
    if (isMultisampled) {
        PrepareOverlaysWhileDrawn(frame);
        multisampled.CopyTo(output);
    }
    if (frame.effects.IsActive() && !frame.views.empty())
        DrawEffects(frame.effects, output);

    target = &output;
    output.Bind();
    glDisable(GL_DEPTH_TEST);
    flatToClip = glm::ortho(0.0f, float(frame.size.x), 0.0f, float(frame.size.y), -1e6f, 1e6f);
    // Readied only now, they are drawn as they are readied.
    if (!isOverlayWorkDone)
        PrepareOverlays(frame, false);
    DrawPreparedOverlays();
    MarkBladesDrawn();
    FinishDispatches();
}

void GraphicsDevice::PrepareOverlaysWhileDrawn(const Frame& frame) {
    if (isOverlayWorkDone)
        return;
    glFlush();
    MarkBladesDrawn();
    PrepareOverlays(frame, true);
}

void GraphicsDevice::UploadHeldOncePainted() {
    // A software driver changes a texture only once nothing that it was handed, or that it painted and still keeps,
    // reads the texture's page: held until the overlays are drawn, an upload waited for the smoothing of the picture
    // as well. The passes that follow read the picture, and so wait for its paint in any case; the textures' own
    // painters run before that wait.
    if (!textures.HasHeld())
        return;
    textures.PaintHeld();
    const GLsync painted = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glClientWaitSync(painted, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(painted);
    textures.UploadHeld();
}

void GraphicsDevice::PrepareOverlays(const Frame& frame, bool isHeld) {
    isOverlayWorkDone = true;
    isPaintHeld = isHeld;
    areOverlaysKept = AreOverlaysKept(frame);
    if (areOverlaysKept) {
        isPaintHeld = false;
        return;
    }
    isOverlayQueue = true;
    PrepareTexturedCells(frame.size);
    const Covered cover = FindCover(frame.overlays, frame.size);
    kept.cover = cover;
    QueueOverlays(frame, cover);
    Flush();
    isPaintHeld = false;
    isOverlayQueue = false;
}

void GraphicsDevice::QueueOverlays(const Frame& frame, const Covered& cover) {
    // The pictures that stand in for still parts are found, or made, before any paint is queued, so that nothing
    // drawn this frame reads their texture while it is drawn into.
    struct Laid {
        size_t overlay = 0;
        OverlayPictures::Group group;
        const OverlayPictures::Picture* picture = nullptr;
    };
    std::vector<Laid> laid;
    pictures.BeginFrame(frame.size);
    for (size_t i = cover.overlay; i < frame.overlays.size(); i++) {
        const CanvasDraw& overlay = frame.overlays[i];
        const uint32_t firstIndex = i == cover.overlay ? cover.firstIndex + (cover.isOpaque ? 6 : 0) : 0;
        for (const OverlayPictures::Group& group : pictures.GroupsOf(*overlay.list, overlay.transform, firstIndex)) {
            // A group that lies wholly outside the screen is left out.
            const OverlayPictures::Picture* picture = nullptr;
            if (!group.IsOffScreen()) {
                picture = pictures.Find(*overlay.list, overlay.transform, group);
                if (!picture && (picture = pictures.Add(*overlay.list, overlay.transform, group)))
                    PrepareNewPicture(*overlay.list, overlay.transform, group, *picture);
                if (!picture)
                    continue;
            }
            laid.push_back({i, group, picture});
        }
    }
    pictures.EndFrame();
    laidPictureCount = int(std::ranges::count_if(laid, [](const Laid& each) { return each.picture != nullptr; }));
    if (!isPaintHeld)
        DrawNewPictures();

    auto next = laid.begin();
    for (size_t i = cover.overlay; i < frame.overlays.size(); i++) {
        const CanvasDraw& overlay = frame.overlays[i];
        const bool isCover = i == cover.overlay;
        const uint32_t firstIndex = isCover ? cover.firstIndex : 0;
        const uint32_t opaqueEnd = isCover && cover.isOpaque ? cover.firstIndex + 6 : 0;
        ListStretch stretch;
        for (; next != laid.end() && next->overlay == i; ++next) {
            stretch.vertexEnd = next->group.vertexBegin;
            stretch.indexEnd = next->group.indexBegin;
            Queue(*overlay.list, overlay.transform, firstIndex, opaqueEnd, stretch);
            if (next->picture)
                QueuePicture(*next->picture);
            stretch = {next->group.vertexEnd, next->group.indexEnd};
        }
        Queue(*overlay.list, overlay.transform, firstIndex, opaqueEnd, stretch);
    }
}

void GraphicsDevice::QueuePicture(const OverlayPictures::Picture& picture) {
    const GLuint name = pictures.Texture();
    if (flatTexture != 0 && flatTexture != name)
        Flush();
    flatTexture = name;
    const Vector2 low(picture.min), high(picture.min + picture.size);
    const Vector2 texel = 1.0f / Vector2(pictures.Size());
    const Vector2 uvLow = Vector2(picture.corner) * texel, uvHigh = Vector2(picture.corner + picture.size) * texel;
    const auto first = uint32_t(flatVertices.size());
    for (const auto& [position, uv] : {std::pair{low, uvLow},
                                       {Vector2(low.x, high.y), Vector2(uvLow.x, uvHigh.y)},
                                       {high, uvHigh},
                                       {Vector2(high.x, low.y), Vector2(uvHigh.x, uvLow.y)}})
        flatVertices.push_back({Vector3(position, 0), uv, {0xFF, 0xFF, 0xFF, 0xFF}, 0});
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3})
        flatIndices.push_back(first + corner);
    if (isOverlayQueue)
        MarkTextured(Rect::FromMinMax(low, high));
}

void GraphicsDevice::PrepareNewPicture(const DrawList& list, const Matrix4& transform,
                                       const OverlayPictures::Group& group, const OverlayPictures::Picture& picture) {
    const auto base = uint32_t(newPictureVertices.size());
    const size_t firstBatch = newPictureBatches.size();
    uint32_t vertexStart = 0, indexStart = 0;
    for (const DrawList::Run& run : list.Runs()) {
        const uint32_t runVertexBegin = std::exchange(vertexStart, run.vertexEnd);
        const uint32_t runIndexBegin = std::exchange(indexStart, run.indexEnd);
        if (run.indexEnd <= group.indexBegin)
            continue;
        if (runIndexBegin >= group.indexEnd)
            break;
        TextureCache::Slot slot{0, NO_TEXTURE, {0, 0}};
        if (run.texture)
            slot = textures.Find(run.texture, isPaintHeld);
        // Plain paint goes with any texture, so a batch changes only where a texture does.
        const bool isJoined =
            newPictureBatches.size() > firstBatch &&
            (!run.texture || newPictureBatches.back().texture == 0 || newPictureBatches.back().texture == slot.name);
        if (!isJoined)
            newPictureBatches.push_back({slot.name});
        else if (run.texture)
            newPictureBatches.back().texture = slot.name;
        for (uint32_t vertex = std::max(runVertexBegin, group.vertexBegin);
             vertex < std::min(run.vertexEnd, group.vertexEnd); vertex++) {
            DrawList::Vertex& placed = newPictureVertices.emplace_back(list.Vertices()[vertex]);
            placed.position = transform * Vector4(placed.position, 1);
            placed.uv = placed.uv * slot.scale + slot.offset;
        }
        for (uint32_t index = std::max(runIndexBegin, group.indexBegin); index < std::min(run.indexEnd, group.indexEnd);
             index++)
            newPictureIndices.push_back(base + list.Indices()[index] - group.vertexBegin);
        newPictureBatches.back().indexEnd = newPictureIndices.size();
    }
    newPictures.push_back({&picture, newPictureBatches.size()});
}

void GraphicsDevice::DrawNewPictures() {
    if (newPictures.empty())
        return;
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(flat.layout);
    Fill(GL_ARRAY_BUFFER, flat.vertices, newPictureVertices, GL_STREAM_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, flat.indices, newPictureIndices, GL_STREAM_DRAW);
    size_t batch = 0, indexStart = 0;
    for (const NewPicture& each : newPictures) {
        pictures.BeginDrawing(*each.picture);
        const Matrix4 toClip = pictures.ToClip(*each.picture);
        for (; batch < each.batchEnd; batch++) {
            const PictureBatch& paint = newPictureBatches[batch];
            UseProgram(shaders::FLAT_VERTEX, shaders::FLAT_FRAGMENT, paint.texture == 0 ? "#define PLAIN" : "")
                .Set("toClip", toClip);
            glBindTexture(GL_TEXTURE_2D, paint.texture);
            glDrawElements(GL_TRIANGLES, GLsizei(paint.indexEnd - indexStart), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(indexStart * sizeof(uint32_t)));
            indexStart = paint.indexEnd;
            drawCalls++;
        }
    }
    pictures.EndDrawing();
    target->Bind();
    newPictures.clear();
    newPictureVertices.clear();
    newPictureIndices.clear();
    newPictureBatches.clear();
}

void GraphicsDevice::DrawPreparedOverlays() {
    textures.UploadHeld();
    if (areOverlaysKept)
        return DrawKeptOverlays();
    DrawNewPictures();
    size_t vertexStart = 0, plainStart = 0, flatStart = 0;
    for (const HeldPaint& paint : heldPaint) {
        if (paint.isBlur)
            BlurTarget();
        DrawPaint(std::span(heldVertices).subspan(vertexStart, paint.vertexEnd - vertexStart),
                  std::span(heldPlain).subspan(plainStart, paint.plainEnd - plainStart),
                  std::span(heldFlat).subspan(flatStart, paint.flatEnd - flatStart), paint.texture, paint.isBlur,
                  paint.isOpaque, kept.isRecording);
        vertexStart = paint.vertexEnd;
        plainStart = paint.plainEnd;
        flatStart = paint.flatEnd;
    }
    heldPaint.clear();
    heldVertices.clear();
    heldPlain.clear();
    heldFlat.clear();
    KeepOverlays();
}

bool GraphicsDevice::AreOverlaysKept(const Frame& frame) {
    std::vector<std::pair<uint64_t, Matrix4>> sources;
    for (const CanvasDraw& overlay : frame.overlays)
        sources.emplace_back(overlay.list->Revision(), overlay.transform);
    const bool isAsBefore = sources == kept.sources && frame.size == kept.size;
    // Overlays are kept once they have been drawn alike twice, so that those that change every frame cost nothing.
    kept.isRecording = isAsBefore && !kept.isOnCard;
    if (!isAsBefore || !kept.isOnCard) {
        kept.sources = std::move(sources);
        kept.size = frame.size;
        kept.isOnCard = false;
        kept.textures.clear();
        kept.slots.clear();
        kept.batches.clear();
        return false;
    }

    // The texture cache may have moved a texture, and has to hear that each is still in use. Those drawn only into
    // pictures are not needed again while the pictures stay.
    for (size_t slot = 0; slot < kept.textures.size(); slot++) {
        const TextureCache::Slot found = textures.Find(kept.textures[slot], isPaintHeld);
        const bool isSame = found.name == kept.slots[slot].name && found.offset == kept.slots[slot].offset &&
                            found.scale == kept.slots[slot].scale;
        if (!isSame) {
            kept.isOnCard = false;
            kept.sources.clear();
            return false;
        }
    }
    return true;
}

void GraphicsDevice::DrawKeptOverlays() {
    // The rasterisers paint what lies under the interface while this thread sets up the interface's many triangles.
    const auto largest = std::ranges::max_element(kept.batches, {}, &KeptOverlays::Batch::count);
    for (const KeptOverlays::Batch& batch : kept.batches) {
        if (&batch == &*largest && &batch != &kept.batches.front())
            glFlush();
        if (batch.isBlur)
            BlurTarget();
        const char* variant = batch.isBlur ? "#define BLUR" : batch.texture == 0 ? "#define PLAIN" : "";
        UseProgram(shaders::FLAT_VERTEX, shaders::FLAT_FRAGMENT, variant).Set("toClip", flatToClip);
        (batch.isOpaque ? glDisable : glEnable)(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, batch.isBlur ? blurSteps[2].Texture() : batch.texture);
        glBindVertexArray(kept.buffers.layout);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(batch.first) * sizeof(uint32_t)));
        drawCalls++;
    }
}

void GraphicsDevice::KeepOverlays() {
    if (!std::exchange(kept.isRecording, false))
        return;
    glBindVertexArray(kept.buffers.layout);
    Fill(GL_ARRAY_BUFFER, kept.buffers.vertices, kept.vertices, GL_STATIC_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, kept.buffers.indices, kept.indices, GL_STATIC_DRAW);
    kept.vertices.clear();
    kept.indices.clear();
    kept.isOnCard = true;
}

TexturePtr GraphicsDevice::Read() const {
    const glm::ivec2 size = output.Size();
    std::vector<uint32_t> rows(size_t(size.x) * size.y);
    output.BindForReading();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());

    auto texture = std::make_shared<Texture>(size.x, size.y);
    auto pixel = texture->Edit().begin();
    for (int y = size.y - 1; y >= 0; y--) {
        for (const uint32_t redFirst : std::span(rows).subspan(size_t(y) * size.x, size.x)) {
            *pixel++ = (redFirst & 0xFF00FF00) | (redFirst & 0xFF) << 16 | (redFirst >> 16 & 0xFF);
        }
    }
    return texture;
}

void GraphicsDevice::DrawScaled(const View& view, const Frame& frame, const gl::Target& destination) {
    scaled.Prepare(glm::round(Vector2(frame.size) * frame.renderScale),
                   frame.antialiasing == Antialiasing::Multisample);
    DrawView(view, scaled);
    PrepareOverlaysWhileDrawn(frame);
    UploadHeldOncePainted();
    scaled.Resolve();
    const Vector2 texel = 1.0f / Vector2(scaled.Size());
    if (frame.antialiasing != Antialiasing::Fast)
        return DrawScreenPass("", scaled, destination, texel);
    // Most pixels are left as they are: a first pass copies them all and marks the others, which the smoothing then
    // draws alone, behind a depth test that skips the rest before any of its work.
    const std::string sameSize = scaled.Size() == destination.Size() ? "#define SAME_SIZE\n" : "";
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    DrawScreenPass(sameSize + "#define SMOOTH\n#define FIND_EDGES", scaled, destination, texel, true);
    // The quad lies at the middle depth, in front of the marks alone.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    DrawScreenPass(sameSize + "#define SMOOTH", scaled, destination, texel, true);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

void GraphicsDevice::DrawEffects(const ScreenEffects& effects, const gl::Target& destination) {
    beforeEffects.Prepare(destination.Size());
    destination.CopyTo(beforeEffects);
    destination.Bind();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    const gl::Program& program = UseProgram(shaders::SCREEN_VERTEX, shaders::EFFECTS_FRAGMENT, "");
    program.Set("impact", effects.impact);
    program.Set("channels", effects.impactChannels);
    program.Set("color1", effects.impactColor1);
    program.Set("color2", effects.impactColor2);
    program.Set("invert", effects.invert);
    glBindTexture(GL_TEXTURE_2D, beforeEffects.Texture());
    glBindVertexArray(emptyLayout);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    drawCalls++;
}

void GraphicsDevice::DrawScreenPass(const std::string& defines, const gl::Target& source, const gl::Target& destination,
                                    Vector2 texel, bool isDepthTested) {
    destination.Bind();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!isDepthTested)
        glDisable(GL_DEPTH_TEST);
    UseProgram(shaders::SCREEN_VERTEX, shaders::SCREEN_FRAGMENT, defines).Set("texel", texel);
    glBindTexture(GL_TEXTURE_2D, source.Texture());
    glBindVertexArray(emptyLayout);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    drawCalls++;
}

void GraphicsDevice::DrawView(const View& view, const gl::Target& destination) {
    target = &destination;
    destination.Bind();
    meshProgram = nullptr;
    const Color clear = view.background * view.background.a;
    glClearColor(clear.r, clear.g, clear.b, view.background.a);
    glDepthMask(GL_TRUE);
    // A sky that covers the picture leaves no colour to clear, which a software rasteriser would still write.
    glClear(GL_DEPTH_BUFFER_BIT | (view.isBase && !view.isSkyOpaque ? GL_COLOR_BUFFER_BIT : 0));
    (view.solids.empty() ? glDisable : glEnable)(GL_DEPTH_TEST);

    WidenViewport(true);
    DrawSolids(view);
    DrawProcedurals(view);
    WidenViewport(false);
    glDepthMask(GL_FALSE);
    // The sky comes after the solids so that none of it is shaded in vain.
    flatToClip = Matrix4(1);
    Queue(view.sky, Matrix4(1));
    Flush();
    DrawBlended(view);
}

void GraphicsDevice::WidenViewport(bool isWide) {
    const glm::ivec2 size = target->Size();
    const int factor = isWide && std::max(size.x, size.y) <= MAX_GUARDED_SIDE ? guardFactor : 1;
    // The target's pixels keep their place in the middle of the wider viewport, half a pixel off the grid where a
    // side is odd.
    const Vector2 side(size);
    if (factor == 1)
        glViewport(0, 0, size.x, size.y);
    else
        glViewportIndexedf(0, -side.x * float(factor - 1) / 2, -side.y * float(factor - 1) / 2, side.x * float(factor),
                           side.y * float(factor));
    clipScale = glm::scale(Matrix4(1), Vector3(1.0f / float(factor), 1.0f / float(factor), 1));
    meshProgram = nullptr;
}

void GraphicsDevice::DrawSolids(const View& view) {
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (const bool isOutline : {false, true}) {
        glCullFace(isOutline ? GL_FRONT : GL_BACK);
        size_t triangles = 0;
        for (size_t i = 0; i < view.solids.size(); i++) {
            const MeshDraw& draw = view.solids[i];
            if (!isOutline && draw.key.isOutlineOnly)
                continue;
            if (!isOutline || draw.instance.surface.x > 0 || draw.instance.outline.w > 0)
                instances.push_back(draw.instance);
            if (instances.empty() || (i + 1 < view.solids.size() && view.solids[i + 1].key == draw.key))
                continue;
            if (isOutline) {
                UseMeshProgram(view, shaders::OUTLINE_FRAGMENT, "#define OUTLINE");
                for (MeshInstance& instance : instances)
                    instance = ForOutline(instance);
            } else {
                UseSurfaceProgram(view, draw.key);
                ReadyForSurface(view, draw.key);
            }
            triangles += instances.size() * draw.key.geometry->indices.size() / 3;
            DrawInstances(draw.key);
        }
        // A software driver rasterises only what it has been handed, most often when the picture is read: handed
        // each large pass at once, it paints that pass while this thread sets up the next, and the reader waits
        // only for the last.
        if (triangles >= FLUSHED_PASS_TRIANGLES)
            glFlush();
    }
    glCullFace(GL_BACK);
}

void GraphicsDevice::DrawBlended(const View& view) {
    flatToClip = view.worldToClip;
    for (size_t i = 0; i < view.blended.size(); i++) {
        const BlendedDraw& draw = view.blended[i];
        if (draw.list) {
            Queue(*draw.list, draw.transform);
            continue;
        }
        instances.push_back(draw.mesh.instance);
        if (i + 1 < view.blended.size() && view.blended[i + 1].mesh.key == draw.mesh.key)
            continue;
        Flush();
        glEnable(GL_BLEND);
        (draw.mesh.key.isAdditive ? glDisable : glEnable)(GL_CULL_FACE);
        UseSurfaceProgram(view, draw.mesh.key);
        ReadyForSurface(view, draw.mesh.key);
        DrawInstances(draw.mesh.key);
    }
    Flush();
}

GLuint GraphicsDevice::Send(const GraphicsBufferPtr& buffer) {
    const GraphicsBuffer* key = buffer.get();
    std::unique_ptr<DeviceBuffer>& entry = buffers[key];
    if (!entry || entry->source.lock() != buffer) {
        entry = std::make_unique<DeviceBuffer>();
        entry->source = buffer;
        const bool isAppend = buffer->GetTarget() == GraphicsBuffer::Target::Append;
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, entry->name);
        glBufferData(GL_SHADER_STORAGE_BUFFER,
                     GLsizeiptr(buffer->SizeInBytes() + (isAppend ? shaders::GRASS_TRIANGLE_HEADER_BYTES : 0)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    const bool isCounted = buffer->GetTarget() != GraphicsBuffer::Target::Structured;
    if (entry->revision == buffer->Revision() && !(isCounted && !sentThisFrame.contains(key)))
        return entry->name;
    sentThisFrame.insert(key);
    entry->revision = buffer->Revision();
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, entry->name);
    if (buffer->GetTarget() == GraphicsBuffer::Target::Append) {
        const uint32_t counter = buffer->CounterValue();
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, sizeof counter, &counter);
    } else if (!buffer->Bytes().empty()) {
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(buffer->Bytes().size()), buffer->Bytes().data());
    }
    return entry->name;
}

void GraphicsDevice::RunDispatches(const Frame& frame) {
    sentThisFrame.clear();
    std::erase_if(buffers, [](const auto& entry) { return entry.second->source.expired(); });
    if (frame.dispatches.empty())
        return;
    // Blades take the light of the first camera that draws them, as it falls when they are made.
    const auto isDrawing = [](const View& view) { return !view.procedurals.empty(); };
    const auto drawing = std::ranges::find_if(frame.views, isDrawing);
    const Vector3 toLight = drawing == frame.views.end() ? Vector3(0, 1, 0) : drawing->lighting.toLight;
    // When one camera alone draws them, blades outside its view are not made. A point is inside where each of its
    // clip coordinates lies between -w and w.
    const bool isViewBounded = std::ranges::count_if(frame.views, isDrawing) == 1;
    std::array<Vector4, 6> viewPlanes{};
    if (isViewBounded) {
        const glm::mat4 rows = glm::transpose(drawing->worldToClip);
        for (int axis = 0; axis < 3; axis++) {
            viewPlanes[size_t(axis) * 2] = rows[3] + rows[axis];
            viewPlanes[size_t(axis) * 2 + 1] = rows[3] - rows[axis];
        }
    }
    static constexpr std::pair<const char*, int> BINDINGS[] = {
        {"_SourceVertices", shaders::GRASS_SOURCE_BINDING},
        {"_DrawTriangles", shaders::GRASS_TRIANGLES_BINDING},
        {"_IndirectArgsBuffer", shaders::GRASS_ARGUMENTS_BINDING},
        {"_VisibleIDBuffer", shaders::GRASS_VISIBLE_BINDING}};
    // What each kernel is run with. The buffers are sent, and the uniforms set, by the context that makes the
    // dispatch: the uniforms belong to the program that the fields share, and the buffers sent from the kernels' own
    // context are theirs before this context has painted what it was given.
    struct Run {
        const gl::Program* program;
        const ComputeShader* shader;
        std::array<GraphicsBufferPtr, std::size(BINDINGS)> buffers;
        int bladeSegments;
        glm::ivec3 groups;
    };
    std::vector<Run> runs;
    for (const ComputeDispatch& dispatch : frame.dispatches) {
        const ComputeShader& shader = dispatch.shader;
        if (shader.Program() != "grass")
            continue;
        const auto segments = shader.Ints().find("_MaxSegmentsPerBlade");
        // As the kernel clamps it.
        const int bladeSegments = std::clamp(segments == shader.Ints().end() ? 0 : segments->second, 1, 8);
        const gl::Program& program =
            computePrograms.try_emplace(shader.Program(), shaders::GRASS_COMPUTE).first->second;
        Run run{&program, &shader, {}, bladeSegments, glm::max(dispatch.groups, glm::ivec3(0))};
        bool isComplete = true;
        for (size_t i = 0; i < std::size(BINDINGS) && isComplete; i++)
            isComplete = (run.buffers[i] = shader.GetBuffer(dispatch.kernel, BINDINGS[i].first)) != nullptr;
        if (isComplete)
            runs.push_back(std::move(run));
    }
    if (runs.empty())
        return;
    const auto dispatch = [this, runs = std::move(runs), toLight, viewPlanes, isViewBounded] {
        std::vector<GLuint> written;
        for (const Run& run : runs) {
            const gl::Program& program = *run.program;
            const ComputeShader& shader = *run.shader;
            GLuint triangleCapacity = 0;
            std::array<GLuint, std::size(BINDINGS)> names{};
            for (size_t i = 0; i < std::size(BINDINGS); i++) {
                names[i] = Send(run.buffers[i]);
                if (run.buffers[i]->GetTarget() == GraphicsBuffer::Target::Append) {
                    triangleCapacity = GLuint(run.buffers[i]->Count());
                    buffers.at(run.buffers[i].get())->bladeSegments = run.bladeSegments;
                }
            }
            program.Use();
            for (size_t i = 0; i < std::size(BINDINGS); i++)
                glBindBufferBase(GL_SHADER_STORAGE_BUFFER, GLuint(BINDINGS[i].second), names[i]);
            glUniform1ui(program.Location("triangleCapacity"), triangleCapacity);
            glUniform3fv(program.Location("toLight"), 1, &toLight.x);
            glUniform4fv(program.Location("viewPlanes"), 6, &viewPlanes[0].x);
            glUniform1f(program.Location("isViewBounded"), isViewBounded ? 1.0f : 0.0f);
            for (const auto& [name, value] : shader.Floats())
                glUniform1f(program.Location(name.c_str()), value);
            for (const auto& [name, value] : shader.Ints())
                glUniform1i(program.Location(name.c_str()), value);
            for (const auto& [name, value] : shader.Vectors())
                glUniform4fv(program.Location(name.c_str()), 1, &value.x);
            for (const auto& [name, value] : shader.Matrices())
                glUniformMatrix4fv(program.Location(name.c_str()), 1, GL_FALSE, &value[0].x);
            for (const auto& [name, values] : shader.VectorArrays()) {
                const auto count = std::min<GLsizei>(GLsizei(values.size()), shaders::GRASS_MAX_INTERACTORS);
                if (count > 0)
                    glUniform4fv(program.Location(name.c_str()), count, &values.front().x);
            }
            glDispatchCompute(GLuint(run.groups.x), GLuint(run.groups.y), GLuint(run.groups.z));
            // All but the source vertices are written; an empty buffer has no word to read.
            for (size_t i = 1; i < std::size(BINDINGS); i++) {
                if (run.buffers[i]->GetTarget() == GraphicsBuffer::Target::Append ||
                    run.buffers[i]->SizeInBytes() >= sizeof(uint32_t))
                    written.push_back(names[i]);
            }
        }
        glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT |
                        GL_BUFFER_UPDATE_BARRIER_BIT);
        // A software driver counts a buffer that a kernel may write as in use while it stays bound, and a read of
        // its counts for the draw would then wait for all that the frame has drawn so far.
        for (const auto& [name, binding] : BINDINGS)
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, GLuint(binding), 0);
        return written;
    };
    if (!computeThread || !computeThread->IsReady()) {
        meshProgram = nullptr;
        dispatch();
        return;
    }
    // The kernels write their buffers only once this context has drawn the blades that they made last
    // (`bladesDrawn`), and the draws read what they make only once they are done (`FinishDispatches`). Meanwhile this
    // thread goes on: the last picture may still be painted, and the passes before the blades are set up.
    isDispatching = true;
    computeThread->Start([drawn = std::exchange(bladesDrawn, nullptr), dispatch] {
        if (drawn) {
            glClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
            glDeleteSync(drawn);
        }
        const std::vector<GLuint> written = dispatch();
        // Bound again next frame, the program takes up the uniforms set in between.
        glUseProgram(0);
        // Mapped for reading, each buffer that the kernels wrote is ready once their writes to it are done. A fence
        // would pass only once all that the drawing context had handed over by then was painted as well, for a
        // software driver paints what its contexts are handed in one queue: the blades waited for the solids' paint.
        for (const GLuint name : written) {
            glBindBuffer(GL_COPY_READ_BUFFER, name);
            glMapBufferRange(GL_COPY_READ_BUFFER, 0, sizeof(uint32_t), GL_MAP_READ_BIT);
            glUnmapBuffer(GL_COPY_READ_BUFFER);
        }
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
    });
}

void GraphicsDevice::StartDispatches(const Frame& frame) {
    FinishDispatches();
    RunDispatches(frame);
    areDispatchesStarted = true;
}

void GraphicsDevice::FinishDispatches() {
    if (std::exchange(isDispatching, false))
        computeThread->Wait();
}

void GraphicsDevice::DrawProcedurals(const View& view) {
    if (view.procedurals.empty())
        return;
    FinishDispatches();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const ProceduralDraw& draw : view.procedurals) {
        if (!draw.material)
            continue;
        const Material& material = *draw.material;
        const GraphicsBufferPtr triangles = material.GetBuffer("_DrawTriangles");
        if (material.shader != Shader::Grass || !triangles || !draw.arguments)
            continue;
        const gl::Program& program = UseProgram(shaders::GRASS_VERTEX, shaders::GRASS_FRAGMENT, "");
        const Lighting& lighting = view.lighting;
        const Vector3 shade = glm::min(lighting.ambient + lighting.light * 0.42f, Vector3(1.12f));
        program.Set("toClip", clipScale * view.worldToClip);
        program.Set("forward", view.forward);
        program.Set("fogRange", lighting.fogRange);
        program.Set("fogAtEye", (Dot(view.position, view.forward) + lighting.fogRange.x) * lighting.fogRange.y);
        program.Set("fog", lighting.fog);
        program.Set("tipTint", Vector3(material.GetVector("_TopTint")) * shade);
        program.Set("root", Vector3(material.GetVector("_BottomTint")) * shade);
        const TexturePtr terrain = material.GetTexture("_TerrainDiffuse");
        const bool hasTerrain = terrain && terrain->Width() > 0;
        if (hasTerrain) {
            // The map is drawn from above by an orthographic camera whose half height is the size.
            const TextureCache::Slot slot = textures.Find(terrain);
            glBindTexture(GL_TEXTURE_2D, slot.name);
            const Vector2 center(material.GetVector("_OrthographicCamPosTerrain").x,
                                 material.GetVector("_OrthographicCamPosTerrain").z);
            const float across = std::max(material.GetFloat("_OrthographicCamSizeTerrain") * 2, 1e-4f);
            const Vector2 scale = slot.scale / across;
            program.Set("terrainFromWorld", Vector4(scale, (0.5f - center / across) * slot.scale + slot.offset));
        }
        program.Set("hasTerrain", hasTerrain ? 1.0f : 0.0f);
        glBindVertexArray(grassLayout);
        glBindBuffer(GL_ARRAY_BUFFER, Send(triangles));
        constexpr size_t CORNER = shaders::GRASS_CORNER_BYTES, FIRST = shaders::GRASS_TRIANGLE_HEADER_BYTES;
        SetAttribute(0, 3, CORNER, FIRST);
        SetAttribute(1, 4, CORNER, FIRST + 3 * sizeof(float));
        const GLuint arguments = Send(draw.arguments);
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments);
        if (!DrawBlades(*buffers.at(triangles.get()), *triangles, arguments, draw.argumentsOffset))
            glDrawArraysIndirect(GL_TRIANGLES, reinterpret_cast<const void*>(intptr_t(draw.argumentsOffset)));
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
        drawCalls++;
        areBladesDrawn = true;
    }
    glEnable(GL_CULL_FACE);
}

void GraphicsDevice::MarkBladesDrawn() {
    // The kernels' next run writes the buffers that the blades' draws read. Marked where the driver has just been
    // handed what was drawn, the mark splits none of its work.
    if (!std::exchange(areBladesDrawn, false) || !computeThread || !computeThread->IsReady())
        return;
    if (bladesDrawn)
        glDeleteSync(bladesDrawn);
    bladesDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GraphicsDevice::DrawBlades(const DeviceBuffer& triangles, const GraphicsBuffer& triangleSource, GLuint arguments,
                                int argumentsOffset) {
    const int segments = triangles.bladeSegments;
    if (segments < 1 || argumentsOffset < 0)
        return false;
    // The kernel gives each blade its triangles in a row: per segment one from the two corners below to the right
    // one above (the tip, on the last), then, below the tip, one from the lower left to the two above.
    const uint32_t bladeCorners = 3 * (2 * segments - 1);
    const size_t capacity = size_t(std::max(triangleSource.Count(), 0)) * 3;
    BladeIndices& indices = bladeIndices[segments];
    if (indices.count < capacity) {
        // Corners are named 2k and 2k + 1 for the left and right at the k-th step up, and 2 × segments for the tip.
        std::vector<uint32_t> names;
        for (int segment = 1; segment <= segments; segment++) {
            const uint32_t below = 2 * (segment - 1), above = 2 * segment;
            names.insert(names.end(), {below, below + 1, segment == segments ? above : above + 1});
            if (segment < segments)
                names.insert(names.end(), {below, above + 1, above});
        }
        std::vector<uint32_t> firstPlace(names.size());
        for (size_t corner = 0; corner < names.size(); corner++)
            firstPlace[corner] = uint32_t(std::ranges::find(names, names[corner]) - names.begin());
        std::vector<uint32_t> all(capacity);
        for (size_t corner = 0; corner < capacity; corner++)
            all[corner] = uint32_t(corner - corner % bladeCorners + firstPlace[corner % bladeCorners]);
        Fill(GL_ELEMENT_ARRAY_BUFFER, indices.name, all, GL_STATIC_DRAW);
        indices.count = capacity;
    }
    // The kernel counts corners, instances and the first corner as for a draw of arrays; an indexed draw takes the
    // same three, then a base vertex and a reserved zero. Copied where they are, they are never read back.
    if (!std::exchange(isBladeCommandMade, true)) {
        const std::vector<uint32_t> zeros(5, 0);
        Fill(GL_DRAW_INDIRECT_BUFFER, bladeCommand, zeros, GL_DYNAMIC_COPY);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, arguments);
    glBindBuffer(GL_COPY_WRITE_BUFFER, bladeCommand);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, argumentsOffset, 0, 3 * sizeof(uint32_t));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.name);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, bladeCommand);
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, nullptr);
    return true;
}

const gl::Program& GraphicsDevice::UseProgram(const char* vertex, const char* fragment, const std::string& defines) {
    const gl::Program& program = programs.try_emplace({fragment, defines}, vertex, fragment, defines).first->second;
    if (&program != meshProgram) {
        program.Use();
        meshProgram = nullptr;
    }
    return program;
}

void GraphicsDevice::UseMeshProgram(const View& view, const char* fragment, const std::string& defines) {
    const gl::Program& program = UseProgram(shaders::MESH_VERTEX, fragment, defines);
    if (std::exchange(meshProgram, &program) == &program)
        return;
    const auto height = float(target->Size().y);
    program.Set("toClip", clipScale * view.worldToClip);
    program.Set("eye", view.position);
    program.Set("forward", view.forward);
    program.Set("orthographic", view.isOrthographic ? 1.0f : 0.0f);
    program.Set("pixel", view.unitHeight / height);
    program.Set("linePixels", std::max(height / OUTLINE_REFERENCE_HEIGHT, 1.0f));
    program.Set("toLight", view.lighting.toLight);
    program.Set("fog", view.lighting.fog);
    program.Set("fogRange", view.lighting.fogRange);
}

void GraphicsDevice::UseSurfaceProgram(const View& view, const MeshDraw::Key& key) {
    if (key.isAdditive)
        return UseMeshProgram(view, shaders::ADDITIVE_FRAGMENT, "#define ADDITIVE");
    UseMeshProgram(view, shaders::TOON_FRAGMENT,
                   key.pattern == Pattern::None ? "" : fmt::format("#define PATTERN {}", int(key.pattern)));
}

void GraphicsDevice::ReadyForSurface(const View& view, const MeshDraw::Key& key) {
    if (key.isAdditive)
        return;
    for (MeshInstance& instance : instances)
        instance = ForToon(instance, view.lighting);
}

void GraphicsDevice::DrawInstances(const MeshDraw::Key& key) {
    const MeshPlace& place = PlaceOf(*key.geometry);
    glBindVertexArray(meshPages[place.page].buffers.layout);
    // The buffer keeps its storage from one call to the next, so that the layouts that read it stay as they were
    // set up; it grows only when a call has more instances than it holds.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (instances.size() > instanceCapacity) {
        instanceCapacity = std::max(instances.size(), 2 * instanceCapacity);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(MeshInstance)), instances.data());
    glFrontFace(key.isMirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(key.geometry->indices.size()), GL_UNSIGNED_SHORT,
                            reinterpret_cast<const void*>(place.firstIndex * sizeof(uint16_t)),
                            GLsizei(instances.size()));
    instances.clear();
    drawCalls++;
}

const GraphicsDevice::MeshPlace& GraphicsDevice::PlaceOf(const Mesh::Geometry& geometry) {
    if (const auto found = meshPlaces.find(&geometry); found != meshPlaces.end())
        return found->second;
    const size_t vertexCount = geometry.vertices.size();
    if (vertexCount > MeshPage::MOST_VERTICES)
        throw std::length_error(fmt::format("A mesh of {} vertices is more than 16-bit indices reach", vertexCount));
    MeshPage& page = meshPages.empty() || meshPages.back().vertices.size() + vertexCount > MeshPage::MOST_VERTICES
                         ? AddMeshPage()
                         : meshPages.back();
    const MeshPlace& place =
        meshPlaces.try_emplace(&geometry, MeshPlace{meshPages.size() - 1, page.indices.size()}).first->second;
    const auto first = uint16_t(page.vertices.size());
    page.vertices.insert(page.vertices.end(), geometry.vertices.begin(), geometry.vertices.end());
    for (const uint16_t index : geometry.indices)
        page.indices.push_back(uint16_t(first + index));

    // Each buffer doubles when it is full, and is then sent whole; else only what was added is sent.
    glBindVertexArray(page.buffers.layout);
    const auto send = [](GLenum binding, GLuint buffer, const auto& items, size_t added, size_t& capacity) {
        using Item = typename std::decay_t<decltype(items)>::value_type;
        glBindBuffer(binding, buffer);
        if (items.size() > capacity) {
            capacity = std::max(items.size(), 2 * capacity);
            glBufferData(binding, GLsizeiptr(capacity * sizeof(Item)), nullptr, GL_STATIC_DRAW);
            added = items.size();
        }
        glBufferSubData(binding, GLintptr((items.size() - added) * sizeof(Item)), GLsizeiptr(added * sizeof(Item)),
                        items.data() + (items.size() - added));
    };
    send(GL_ARRAY_BUFFER, page.buffers.vertices, page.vertices, vertexCount, page.vertexCapacity);
    send(GL_ELEMENT_ARRAY_BUFFER, page.buffers.indices, page.indices, geometry.indices.size(), page.indexCapacity);
    return place;
}

GraphicsDevice::MeshPage& GraphicsDevice::AddMeshPage() {
    constexpr int VERTEX_ATTRIBUTES = sizeof(Mesh::Vertex) / sizeof(Vector3);
    constexpr int INSTANCE_ATTRIBUTES = sizeof(MeshInstance) / sizeof(Vector4);
    MeshPage& page = meshPages.emplace_back();
    glBindVertexArray(page.buffers.layout);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, page.buffers.indices);
    glBindBuffer(GL_ARRAY_BUFFER, page.buffers.vertices);
    for (int i = 0; i < VERTEX_ATTRIBUTES; i++)
        SetAttribute(i, 3, sizeof(Mesh::Vertex), i * sizeof(Vector3));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (int i = 0; i < INSTANCE_ATTRIBUTES; i++) {
        SetAttribute(VERTEX_ATTRIBUTES + i, 4, sizeof(MeshInstance), i * sizeof(Vector4));
        glVertexAttribDivisor(VERTEX_ATTRIBUTES + i, 1);
    }
    return page;
}

void GraphicsDevice::Queue(const DrawList& list, const Matrix4& transform, uint32_t firstIndex, uint32_t opaqueEnd,
                           const ListStretch& stretch) {
    firstIndex = std::max(firstIndex, stretch.indexBegin);
    uint32_t vertexStart = 0, indexStart = 0;
    for (const DrawList::Run& run : list.Runs()) {
        if (indexStart >= stretch.indexEnd)
            break;
        if (run.indexEnd <= firstIndex) {
            vertexStart = run.vertexEnd;
            indexStart = run.indexEnd;
            continue;
        }
        // The part of the run within the stretch.
        const uint32_t vertexEnd = std::min(run.vertexEnd, stretch.vertexEnd);
        const uint32_t indexEnd = std::min(run.indexEnd, stretch.indexEnd);
        vertexStart = std::max(vertexStart, stretch.vertexBegin);
        indexStart = std::max(indexStart, firstIndex);
        if (indexStart >= indexEnd)
            break;
        TextureCache::Slot slot{flatTexture, NO_TEXTURE, {0, 0}};
        if (run.texture) {
            slot = textures.Find(run.texture, isPaintHeld);
            if (kept.isRecording && isOverlayQueue) {
                kept.textures.push_back(run.texture);
                kept.slots.push_back(slot);
            }
        }
        if (run.isBlur || (flatTexture != 0 && slot.name != flatTexture) || indexStart < opaqueEnd)
            Flush();
        flatTexture = slot.name;

        // Plain overlay paint waits apart, to be drawn before the textured paint and without a texture read.
        const bool isPlain = isOverlayQueue && !run.texture && !run.isBlur;
        // The run's vertices, with the indices up to `end`; returns where they lie on the screen.
        const auto add = [&](uint32_t end, std::vector<uint32_t>& waiting) {
            const uint32_t shift = uint32_t(flatVertices.size()) - vertexStart;
            for (; indexStart < end; indexStart++)
                waiting.push_back(list.Indices()[indexStart] + shift);
            Vector2 low(FLOAT_INFINITY), high(-FLOAT_INFINITY);
            for (uint32_t vertex = vertexStart; vertex < vertexEnd; vertex++) {
                DrawList::Vertex& placed = flatVertices.emplace_back(list.Vertices()[vertex]);
                placed.position = transform * Vector4(placed.position, 1);
                placed.uv = placed.uv * slot.scale + slot.offset;
                low = glm::min(low, Vector2(placed.position));
                high = glm::max(high, Vector2(placed.position));
            }
            return Rect::FromMinMax(low, high);
        };
        std::vector<uint32_t>& waiting = isPlain ? plainIndices : flatIndices;
        if (indexStart < opaqueEnd) {
            add(std::min(opaqueEnd, indexEnd), waiting);
            Flush(false, true);
            flatTexture = slot.name;
        }
        if (indexStart < indexEnd) {
            const size_t mark = waiting.size();
            const Rect placed = add(indexEnd, waiting);
            if (isPlain) {
                SetPlainApart(mark, placed);
            } else if (isOverlayQueue) {
                MarkTextured(placed);
            }
        }
        vertexStart = vertexEnd;
        if (run.isBlur) {
            // Held paint blurs what lies under it when it is drawn.
            if (!isPaintHeld)
                BlurTarget();
            Flush(true);
        }
    }
}

void GraphicsDevice::PrepareTexturedCells(glm::ivec2 size) {
    cellCount = (size + TEXTURED_CELL - 1) / TEXTURED_CELL;
    texturedCells.assign(size_t(cellCount.x) * size_t(cellCount.y), false);
}

template <class Visit>
bool GraphicsDevice::ForCellsNear(const Rect& area, Visit visit) const {
    // A pixel further than this from a triangle's bounds is not covered by it, whatever the driver's rounding.
    constexpr float MARGIN = 1;
    const Vector2 last(cellCount - 1);
    // Bounds that are not numbers take in every cell.
    const auto cell = [&](Vector2 point, float fallback) {
        const Vector2 found = glm::floor(point / float(TEXTURED_CELL));
        return glm::ivec2(
            glm::clamp(glm::vec2(std::isnan(found.x) ? fallback : found.x, std::isnan(found.y) ? fallback : found.y),
                       Vector2(0), last));
    };
    const glm::ivec2 low = cell(area.Min() - MARGIN, 0), high = cell(area.Max() + MARGIN, FLOAT_INFINITY);
    for (int y = low.y; y <= high.y; y++) {
        for (int x = low.x; x <= high.x; x++) {
            if (visit(size_t(y) * size_t(cellCount.x) + size_t(x)))
                return true;
        }
    }
    return false;
}

void GraphicsDevice::MarkTextured(const Rect& area) {
    ForCellsNear(area, [&](size_t cell) {
        texturedCells[cell] = true;
        return false;
    });
}

bool GraphicsDevice::IsNearTextured(const Rect& area) const {
    return ForCellsNear(area, [&](size_t cell) { return bool(texturedCells[cell]); });
}

void GraphicsDevice::SetPlainApart(size_t mark, const Rect& placed) {
    if (!IsNearTextured(placed))
        return;
    const auto moveFrom = [&](size_t first) {
        flatIndices.insert(flatIndices.end(), plainIndices.begin() + ptrdiff_t(first),
                           plainIndices.begin() + ptrdiff_t(first + 3));
    };
    // Plain paint near textured paint that waits is drawn with it, in its order. Overlays drawn to be kept are sorted
    // a triangle at a time, which pays for itself over the frames that they are kept; others a run at a time.
    if (!kept.isRecording) {
        for (size_t first = mark; first + 2 < plainIndices.size(); first += 3)
            moveFrom(first);
        plainIndices.resize(mark);
        MarkTextured(placed);
        return;
    }
    size_t end = mark;
    for (size_t first = mark; first + 2 < plainIndices.size(); first += 3) {
        Vector2 low(FLOAT_INFINITY), high(-FLOAT_INFINITY);
        for (size_t corner = first; corner < first + 3; corner++) {
            low = glm::min(low, Vector2(flatVertices[plainIndices[corner]].position));
            high = glm::max(high, Vector2(flatVertices[plainIndices[corner]].position));
        }
        const Rect triangle = Rect::FromMinMax(low, high);
        if (IsNearTextured(triangle)) {
            moveFrom(first);
            MarkTextured(triangle);
        } else {
            std::copy_n(plainIndices.begin() + ptrdiff_t(first), 3, plainIndices.begin() + ptrdiff_t(end));
            end += 3;
        }
    }
    plainIndices.resize(end);
}

void GraphicsDevice::Flush(bool isBlur, bool isOpaque) {
    if (flatIndices.empty() && plainIndices.empty())
        return;
    if (isPaintHeld) {
        heldVertices.insert(heldVertices.end(), flatVertices.begin(), flatVertices.end());
        heldPlain.insert(heldPlain.end(), plainIndices.begin(), plainIndices.end());
        heldFlat.insert(heldFlat.end(), flatIndices.begin(), flatIndices.end());
        heldPaint.push_back({heldVertices.size(), heldPlain.size(), heldFlat.size(), flatTexture, isBlur, isOpaque});
    } else {
        DrawPaint(flatVertices, plainIndices, flatIndices, flatTexture, isBlur, isOpaque,
                  kept.isRecording && isOverlayQueue);
    }
    flatVertices.clear();
    plainIndices.clear();
    flatIndices.clear();
    std::fill(texturedCells.begin(), texturedCells.end(), false);
    flatTexture = 0;
}

void GraphicsDevice::DrawPaint(std::span<const DrawList::Vertex> vertices, std::span<const uint32_t> plain,
                               std::span<const uint32_t> textured, GLuint texture, bool isBlur, bool isOpaque,
                               bool isKept) {
    (isOpaque ? glDisable : glEnable)(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(flat.layout);
    Fill(GL_ARRAY_BUFFER, flat.vertices, vertices, GL_STREAM_DRAW);
    // The plain paint goes first: none of it lies over textured paint that waits with it, so every pixel is painted
    // in the order in which it was queued.
    DrawWaiting(plain, 0, false, isOpaque, isKept);
    DrawWaiting(textured, texture, isBlur, isOpaque, isKept);
    if (isKept)
        kept.vertices.insert(kept.vertices.end(), vertices.begin(), vertices.end());
}

void GraphicsDevice::DrawWaiting(std::span<const uint32_t> indices, GLuint texture, bool isBlur, bool isOpaque,
                                 bool isKept) {
    if (indices.empty())
        return;
    const char* variant = isBlur ? "#define BLUR" : texture == 0 ? "#define PLAIN" : "";
    UseProgram(shaders::FLAT_VERTEX, shaders::FLAT_FRAGMENT, variant).Set("toClip", flatToClip);
    glBindTexture(GL_TEXTURE_2D, isBlur ? blurSteps[2].Texture() : texture);
    Fill(GL_ELEMENT_ARRAY_BUFFER, flat.indices, indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    if (isKept) {
        kept.batches.push_back({texture, isBlur, isOpaque, uint32_t(kept.indices.size()), uint32_t(indices.size())});
        const auto shift = uint32_t(kept.vertices.size());
        for (const uint32_t index : indices)
            kept.indices.push_back(index + shift);
    }
    drawCalls++;
}

// Halves the picture down to a fixed height, then blurs it across and along. The result is in the third step.
void GraphicsDevice::BlurTarget() {
    const bool wasDepthTested = glIsEnabled(GL_DEPTH_TEST);
    const glm::ivec2 small(target->Size().x * BLUR_HEIGHT / target->Size().y, BLUR_HEIGHT);
    const gl::Target* source = target;
    for (int step = 0; step < 3; step++) {
        blurSteps[step].Prepare(small * (4 >> step));
        std::exchange(source, &blurSteps[step])->CopyTo(blurSteps[step]);
    }
    blurSteps[3].Prepare(small);
    DrawScreenPass("#define BLUR", blurSteps[2], blurSteps[3], {1.0f / float(blurSteps[2].Size().x), 0});
    DrawScreenPass("#define BLUR", blurSteps[3], blurSteps[2], {0, 1.0f / BLUR_HEIGHT});
    target->Bind();
    if (wasDepthTested)
        glEnable(GL_DEPTH_TEST);
}

} // namespace engine
