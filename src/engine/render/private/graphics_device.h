#pragma once

#include "engine/render/private/compute_thread.h"
#include "engine/render/private/frame.h"
#include "engine/render/private/gl_objects.h"
#include "engine/render/private/overlay_pictures.h"
#include "engine/render/private/texture_cache.h"

#include <limits>
#include <map>
#include <set>

namespace engine {

/// Where the overlays start to be seen: at the last quad that covers the whole frame with opaque paint, which hides
/// every overlay and triangle drawn before it.
struct Covered {
    size_t overlay = 0;
    uint32_t firstIndex = 0;
    /// Whether the two triangles from `firstIndex` are that quad, which replaces what lies under it.
    bool isOpaque = false;
};

/// A stretch of a draw list's corners and triangles, from the first of each to the one past the last.
struct ListStretch {
    uint32_t vertexBegin = 0, indexBegin = 0;
    uint32_t vertexEnd = std::numeric_limits<uint32_t>::max(), indexEnd = std::numeric_limits<uint32_t>::max();
};

/// Draws frames with OpenGL ES 3.1. It needs a current context for its whole life.
class GraphicsDevice {
public:
    /// With `useComputeContext`, the kernels are dispatched on a thread of their own (see `ComputeThread`); without
    /// it, or when that context cannot be used, on the calling thread.
    explicit GraphicsDevice(std::function<bool(bool)> useComputeContext = {});
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// Starts the frame's kernels ahead of its `Draw`, which then leaves them be: on a thread of their own, they run
    /// while the last picture is still painted.
    void StartDispatches(const Frame& frame);

    /// Draws into the device's own picture, which `Show` and `Read` pass on.
    void Draw(const Frame& frame);
    void Show() const { output.CopyTo(0, output.Size()); }
    TexturePtr Read() const;

    /// Of the last frame.
    int DrawCallCount() const { return drawCalls; }
    int UploadCount() const { return textures.UploadCount(); }
    /// The pictures laid in the last frame in place of still parts of the overlays, and those drawn so far.
    int PictureCount() const { return laidPictureCount; }
    int DrawnPictureCount() const { return pictures.DrawnCount(); }

private:
    struct Buffers {
        gl::Name layout{gl::Kind::VertexArray}, vertices{gl::Kind::Buffer}, indices{gl::Kind::Buffer};
    };

    struct DeviceBuffer {
        std::weak_ptr<GraphicsBuffer> source;
        gl::Name name{gl::Kind::Buffer};
        uint64_t revision = 0;
        /// For a buffer that the grass kernel fills with blades: the segments of each blade, as last made.
        int bladeSegments = 0;
    };

    /// Indices over a buffer of blades, each `segments` long, that name every corner that a blade's triangles share by
    /// its first place, so that it is shaded once.
    struct BladeIndices {
        gl::Name name{gl::Kind::Buffer};
        size_t count = 0;
    };

    /// Sends what changed, and the counters of append and argument buffers once in each frame.
    GLuint Send(const GraphicsBufferPtr& buffer);
    void RunDispatches(const Frame& frame);
    /// Until the kernels of the frame have filled their buffers.
    void FinishDispatches();
    void DrawProcedurals(const View& view);
    void MarkBladesDrawn();
    /// Draws the blades that `arguments` count for an indirect draw of arrays, with their shared corners indexed;
    /// false when the kernel that made them is not known.
    bool DrawBlades(const DeviceBuffer& triangles, const GraphicsBuffer& triangleSource, GLuint arguments,
                    int argumentsOffset);

    void DrawView(const View& view, const gl::Target& destination);
    void DrawSolids(const View& view);
    /// Widens the viewport round the target (or sets it back), so that the driver draws a solid or a blade that
    /// reaches a little past the picture's edge without clipping it first, which costs it several times a triangle's
    /// usual set-up. The picture is the same: the clip space shrinks by a power of two as the viewport grows by it,
    /// which leaves every corner's place on the target the same to the bit.
    void WidenViewport(bool isWide);
    void DrawBlended(const View& view);
    void DrawScaled(const View& view, const Frame& frame, const gl::Target& destination);
    void DrawEffects(const ScreenEffects& effects, const gl::Target& destination);
    /// Over the whole of `destination`; the depth test stays as it was set when `isDepthTested`, else it is off.
    void DrawScreenPass(const std::string& defines, const gl::Target& source, const gl::Target& destination,
                        Vector2 texel, bool isDepthTested = false);

    void UseMeshProgram(const View& view, const char* fragment, const std::string& defines);
    void UseSurfaceProgram(const View& view, const MeshDraw::Key& key);
    /// Turns `instances` into the values that the shading of `key` reads.
    void ReadyForSurface(const View& view, const MeshDraw::Key& key);
    /// Draws and empties `instances`.
    void DrawInstances(const MeshDraw::Key& key);

    /// The meshes share their buffers, a page of them at a time: a software driver sets up its reading of vertices
    /// again whenever the vertex layout changes, which would otherwise be at each of a frame's many mesh calls.
    struct MeshPage {
        static constexpr size_t MOST_VERTICES = 65536;
        Buffers buffers;
        /// What has been given to the buffers, which are sent again in whole when they grow.
        std::vector<Mesh::Vertex> vertices;
        std::vector<uint16_t> indices;
        size_t vertexCapacity = 0, indexCapacity = 0;
    };
    /// Where a mesh lies in the pages: its indices, which count from the page's first vertex, start at `firstIndex`.
    struct MeshPlace {
        size_t page = 0;
        size_t firstIndex = 0;
    };
    /// Adds the mesh to a page when it is first drawn.
    const MeshPlace& PlaceOf(const Mesh::Geometry& geometry);
    MeshPage& AddMeshPage();

    /// Adds to the flat triangles waiting to be drawn; they are drawn whenever the texture has to change.
    /// `firstIndex` skips the triangles before it, which something drawn later hides. The triangles before
    /// `opaqueEnd` are drawn on their own without blending, for their opaque paint replaces what lies under it. Only
    /// the triangles within `stretch` are added.
    void Queue(const DrawList& list, const Matrix4& transform, uint32_t firstIndex = 0, uint32_t opaqueEnd = 0,
               const ListStretch& stretch = {});
    /// Queues the overlays, with pictures laid in place of their still parts.
    void QueueOverlays(const Frame& frame, const Covered& cover);
    /// Adds the quad that lays the picture back where its triangles would be drawn.
    void QueuePicture(const OverlayPictures::Picture& picture);
    /// Works out the triangles of a new picture, to be drawn into it by `DrawNewPictures`.
    void PrepareNewPicture(const DrawList& list, const Matrix4& transform, const OverlayPictures::Group& group,
                           const OverlayPictures::Picture& picture);
    void DrawNewPictures();
    void Flush(bool isBlur = false, bool isOpaque = false);
    void PrepareTexturedCells(glm::ivec2 size);
    /// Visits the cells of the screen that lie near the area until `visit` returns true; returns whether it did.
    template <class Visit>
    bool ForCellsNear(const Rect& area, Visit visit) const;
    /// Notes that paint waiting to be drawn with the texture lies in the area.
    void MarkTextured(const Rect& area);
    bool IsNearTextured(const Rect& area) const;
    /// Of the plain paint waiting from `mark` on, which lies within `placed`, moves what comes near textured paint
    /// waiting to be drawn into the textured call, after it.
    void SetPlainApart(size_t mark, const Rect& placed);
    /// Draws flat triangles: the plain paint first, then that with the texture. `isKept` adds them to those kept.
    void DrawPaint(std::span<const DrawList::Vertex> vertices, std::span<const uint32_t> plain,
                   std::span<const uint32_t> textured, GLuint texture, bool isBlur, bool isOpaque, bool isKept);
    void DrawWaiting(std::span<const uint32_t> indices, GLuint texture, bool isBlur, bool isOpaque, bool isKept);
    void BlurTarget();
    /// Sends the picture drawn so far to the rasterisers and readies the overlays meanwhile, before anything reads
    /// that picture and so waits for it; does nothing once they are ready.
    void PrepareOverlaysWhileDrawn(const Frame& frame);
    /// Uploads the textures that the overlays readied while the picture was drawn hold back, once the picture is
    /// painted and before anything else is handed to the driver, so that the uploads wait for nothing more.
    void UploadHeldOncePainted();
    /// Works out the overlays' triangles, or finds that those kept on the card still serve. Their paint is drawn as
    /// it is worked out unless `isHeld`, when it waits for `DrawPreparedOverlays`.
    void PrepareOverlays(const Frame& frame, bool isHeld);
    void DrawPreparedOverlays();
    /// Whether the overlays can be drawn as they were drawn last, nothing in them or about them having changed since.
    bool AreOverlaysKept(const Frame& frame);
    void DrawKeptOverlays();
    void KeepOverlays();

    const gl::Program& UseProgram(const char* vertex, const char* fragment, const std::string& defines);

    std::map<std::pair<const char*, std::string>, gl::Program> programs;
    std::map<std::string, gl::Program> computePrograms;
    std::optional<ComputeThread> computeThread;
    bool isDispatching = false, areDispatchesStarted = false;
    /// Passed once this context has drawn the blades that the kernels made last, which their next run overwrites; set
    /// by `MarkBladesDrawn` after blades were drawn (`areBladesDrawn`).
    GLsync bladesDrawn = nullptr;
    bool areBladesDrawn = false;
    std::map<const GraphicsBuffer*, std::unique_ptr<DeviceBuffer>> buffers;
    std::set<const GraphicsBuffer*> sentThisFrame;
    std::map<const Mesh::Geometry*, MeshPlace> meshPlaces;
    std::deque<MeshPage> meshPages;
    std::map<int, BladeIndices> bladeIndices;
    gl::Name bladeCommand{gl::Kind::Buffer};
    bool isBladeCommandMade = false;
    TextureCache textures;
    gl::Target output, multisampled, scaled, beforeEffects;
    std::array<gl::Target, 4> blurSteps;
    const gl::Target* target = nullptr;

    gl::Name instanceBuffer{gl::Kind::Buffer}, emptyLayout{gl::Kind::VertexArray}, grassLayout{gl::Kind::VertexArray};
    std::vector<MeshInstance> instances;
    size_t instanceCapacity = 0;
    /// The program that has this view's uniforms and is in use, if any.
    const gl::Program* meshProgram = nullptr;
    /// How many times the target's width and height the widened viewport spans, where the driver allows it; and the
    /// scale from the view's clip space to the viewport's in use.
    int guardFactor = 1;
    Matrix4 clipScale{1};

    Buffers flat;
    std::vector<DrawList::Vertex> flatVertices;
    std::vector<uint32_t> flatIndices;
    GLuint flatTexture = 0;
    Matrix4 flatToClip{1};
    /// While overlays are queued, plain paint waits in `plainIndices`, to be drawn before what waits in `flatIndices`;
    /// `texturedCells` marks the squares of the screen near which that lies, and plain paint there waits with it.
    bool isOverlayQueue = false;
    std::vector<uint32_t> plainIndices;
    /// While the overlays are readied, what would be drawn at each flush waits here, in order, to be drawn later:
    /// each part ends where its vertices and its plain and textured indices end.
    struct HeldPaint {
        size_t vertexEnd = 0, plainEnd = 0, flatEnd = 0;
        GLuint texture = 0;
        bool isBlur = false, isOpaque = false;
    };
    bool isPaintHeld = false;
    std::vector<HeldPaint> heldPaint;
    std::vector<DrawList::Vertex> heldVertices;
    std::vector<uint32_t> heldPlain, heldFlat;
    /// Whether this frame's overlays are ready, and whether they are those kept on the card.
    bool isOverlayWorkDone = false, areOverlaysKept = false;
    static constexpr int TEXTURED_CELL = 16;
    glm::ivec2 cellCount{0, 0};
    std::vector<bool> texturedCells;

    OverlayPictures pictures;
    int laidPictureCount = 0;
    /// The triangles of the pictures made this frame, in the screen's pixels, and the texture of each batch of them.
    struct NewPicture {
        const OverlayPictures::Picture* picture = nullptr;
        size_t batchEnd = 0;
    };
    struct PictureBatch {
        GLuint texture = 0;
        size_t indexEnd = 0;
    };
    std::vector<NewPicture> newPictures;
    std::vector<DrawList::Vertex> newPictureVertices;
    std::vector<uint32_t> newPictureIndices;
    std::vector<PictureBatch> newPictureBatches;

    /// The overlays of a frame that were drawn just as in the frame before it, kept on the card while they stay so.
    struct KeptOverlays {
        struct Batch {
            GLuint texture = 0;
            bool isBlur = false, isOpaque = false;
            uint32_t first = 0, count = 0;
        };
        /// What they were drawn from: each list's revision, with its transform, and the picture's size.
        std::vector<std::pair<uint64_t, Matrix4>> sources;
        glm::ivec2 size{0, 0};
        Covered cover;
        /// Their textures and where they lay, in the order in which they were drawn.
        std::vector<TexturePtr> textures;
        std::vector<TextureCache::Slot> slots;
        std::vector<Batch> batches;
        /// Filled while they are drawn the second time in a row, then sent to the card.
        std::vector<DrawList::Vertex> vertices;
        std::vector<uint32_t> indices;
        bool isRecording = false;
        bool isOnCard = false;
        Buffers buffers;
    } kept;

    int drawCalls = 0;
};

} // namespace engine
