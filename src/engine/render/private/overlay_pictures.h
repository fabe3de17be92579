#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/private/gl_objects.h"

#include <unordered_map>

namespace engine {

/// Pictures of the parts of the overlays that stay the same from frame to frame. Each is drawn once and then laid
/// back as one quad where its triangles would be drawn, in their place in the order, which spares the driver the
/// set-up of their many small triangles in every frame. The pictures share one texture; like the screen's, their
/// colours are premultiplied, so a picture laid over what lies under it gives what its triangles drawn one after
/// another would give, within the rounding of a channel to 8 bits.
class OverlayPictures {
public:
    /// Still parts of a list that follow one another, and the square of the screen's pixels that holds every pixel
    /// that their triangles cover.
    struct Group {
        uint32_t vertexBegin = 0, vertexEnd = 0, indexBegin = 0, indexEnd = 0;
        uint64_t key = 0;
        /// The first pixel and the one past the last; none when the group lies outside the screen.
        glm::ivec2 min{0, 0}, max{0, 0};

        bool IsOffScreen() const { return max.x <= min.x || max.y <= min.y; }
    };

    struct Picture {
        /// Where it lies in the texture, and where on the screen.
        glm::ivec2 corner{0, 0}, min{0, 0}, size{0, 0};
        /// What it was drawn from: the list's transform, the group's corners and triangles (counted from its first
        /// corner), and each of its runs' end, texture and revision of the texture.
        Matrix4 transform{1};
        std::vector<DrawList::Vertex> vertices;
        std::vector<uint32_t> indices;
        struct Run {
            uint32_t indexEnd = 0;
            uint64_t texture = 0;
            uint32_t revision = 0;
            bool operator==(const Run&) const = default;
        };
        std::vector<Run> runs;
        int lastFrame = 0;
    };

    /// Forgets every picture when the screen has another size, or when the texture was found full.
    void BeginFrame(glm::ivec2 screenSize);
    /// The still parts of the list from `firstIndex` on that are worth a picture, joined where they lie together.
    std::vector<Group> GroupsOf(const DrawList& list, const Matrix4& transform, uint32_t firstIndex) const;
    /// The picture drawn of the group, if it was drawn of the same triangles with the same textures in the same place.
    const Picture* Find(const DrawList& list, const Matrix4& transform, const Group& group);
    /// Makes room for a new picture of the group, which the caller then draws; none when the texture is full.
    const Picture* Add(const DrawList& list, const Matrix4& transform, const Group& group);
    /// Drops the pictures that have not been laid for a while.
    void EndFrame();

    /// From screen pixels to the clip space of the texture's framebuffer, for drawing the picture.
    Matrix4 ToClip(const Picture& picture) const;
    /// Binds the texture's framebuffer, with drawing cut to the picture's square.
    void BeginDrawing(const Picture& picture);
    void EndDrawing() const;
    GLuint Texture() const { return texture; }
    glm::ivec2 Size() const { return size; }

    /// How many pictures have been drawn so far.
    int DrawnCount() const { return drawnCount; }

private:
    struct Shelf {
        int y = 0, height = 0, usedWidth = 0;
    };

    static std::vector<Picture::Run> RunsOf(const DrawList& list, uint32_t indexBegin, uint32_t indexEnd);
    static bool IsDrawnFrom(const Picture& picture, const DrawList& list, const Matrix4& transform, const Group& group);

    gl::Name framebuffer{gl::Kind::Framebuffer}, texture{gl::Kind::Texture};
    glm::ivec2 screenSize{0, 0}, size{0, 0};
    std::vector<Shelf> shelves;
    bool isFull = false;
    /// Whether the texture has been cleared whole since its room was last given back, so that every part of it that
    /// no picture has been drawn into is transparent.
    bool isCleared = false;
    std::unordered_map<uint64_t, Picture> pictures;
    int frame = 0;
    int drawnCount = 0;
};

} // namespace engine
