#include "engine/render/private/overlay_pictures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

namespace engine {
namespace {

/// A picture takes the place of this many triangles or more; fewer cost the driver less than the quad's pixels.
constexpr uint32_t MIN_TRIANGLES = 8;
/// Nor is a picture drawn of triangles that each cover more than this many pixels on average, such as a backdrop's.
constexpr int64_t MOST_PIXELS_A_TRIANGLE = 4096;
/// Two neighbouring parts share a picture where it is not much larger than theirs would be.
constexpr int64_t JOINED_SLACK_PIXELS = 1024;
/// Pictures stand this far apart in the texture, so that smooth sampling never reaches a neighbour.
constexpr int GAP = 1;
constexpr int SHELF_STEP = 8;
constexpr int MOST_TEXTURE_SIDE = 4096;
/// A picture not laid for this many frames is dropped: a popup may hide a part for a moment.
constexpr int UNUSED_FRAMES_KEPT = 30;

int64_t AreaOf(glm::ivec2 min, glm::ivec2 max) {
    return int64_t(std::max(max.x - min.x, 0)) * std::max(max.y - min.y, 0);
}

int PowerOfTwoAtLeast(int value) {
    int power = 256;
    while (power < value && power < MOST_TEXTURE_SIDE)
        power *= 2;
    return power;
}

uint32_t Triangles(const OverlayPictures::Group& group) {
    return (group.indexEnd - group.indexBegin) / 3;
}

} // namespace

void OverlayPictures::BeginFrame(glm::ivec2 newScreenSize) {
    frame++;
    if (newScreenSize == screenSize && !isFull)
        return;
    pictures.clear();
    shelves.clear();
    isCleared = false;
    isFull = false;
    screenSize = newScreenSize;
    const glm::ivec2 newSize(PowerOfTwoAtLeast(screenSize.x + GAP), PowerOfTwoAtLeast(screenSize.y + GAP));
    if (newSize == size)
        return;
    size = newSize;
    glBindTexture(GL_TEXTURE_2D, texture);
    gl::AllocateTexture(size);
    // What is being drawn into stays bound.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(bound));
}

std::vector<OverlayPictures::Group> OverlayPictures::GroupsOf(const DrawList& list, const Matrix4& transform,
                                                              uint32_t firstIndex) const {
    std::vector<Group> groups;
    const std::vector<DrawList::Run>& runs = list.Runs();
    size_t run = 0;
    for (const DrawList::StillPart& part : list.StillParts()) {
        if (part.indexBegin < firstIndex)
            continue;
        // What lies behind a blur is read when it is drawn, so the blur cannot be drawn ahead.
        while (run < runs.size() && runs[run].indexEnd <= part.indexBegin)
            run++;
        bool isBlurred = false;
        for (size_t each = run; each < runs.size() && (each == 0 || runs[each - 1].indexEnd < part.indexEnd); each++)
            isBlurred |= runs[each].isBlur;
        if (isBlurred)
            continue;

        Vector3 low(FLOAT_INFINITY), high(-FLOAT_INFINITY);
        for (uint32_t vertex = part.vertexBegin; vertex < part.vertexEnd; vertex++) {
            low = glm::min(low, list.Vertices()[vertex].position);
            high = glm::max(high, list.Vertices()[vertex].position);
        }
        Vector2 screenLow(FLOAT_INFINITY), screenHigh(-FLOAT_INFINITY);
        for (int corner = 0; corner < 8; corner++) {
            const Vector3 point(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
            const Vector2 placed(transform * Vector4(point, 1));
            screenLow = glm::min(screenLow, placed);
            screenHigh = glm::max(screenHigh, placed);
        }
        if (!std::isfinite(screenLow.x) || !std::isfinite(screenLow.y) || !std::isfinite(screenHigh.x) ||
            !std::isfinite(screenHigh.y))
            continue;
        // A pixel is covered where its centre is; a pixel more on each side leaves room for the driver's rounding.
        const Vector2 limit(screenSize);
        Group group{part.vertexBegin,
                    part.vertexEnd,
                    part.indexBegin,
                    part.indexEnd,
                    part.key,
                    glm::ivec2(glm::clamp(glm::floor(screenLow) - 1.0f, Vector2(0), limit)),
                    glm::ivec2(glm::clamp(glm::ceil(screenHigh) + 1.0f, Vector2(0), limit))};
        if (!groups.empty()) {
            Group& last = groups.back();
            const glm::ivec2 min = glm::min(last.min, group.min), max = glm::max(last.max, group.max);
            const bool isNext = last.indexEnd == group.indexBegin && last.vertexEnd == group.vertexBegin;
            if (isNext &&
                AreaOf(min, max) <= AreaOf(last.min, last.max) + AreaOf(group.min, group.max) + JOINED_SLACK_PIXELS) {
                last.vertexEnd = group.vertexEnd;
                last.indexEnd = group.indexEnd;
                last.key = last.key * 0x100000001B3 ^ group.key;
                last.min = min;
                last.max = max;
                continue;
            }
        }
        groups.push_back(group);
    }
    std::erase_if(groups, [](const Group& group) {
        return !group.IsOffScreen() && (Triangles(group) < MIN_TRIANGLES ||
                                        AreaOf(group.min, group.max) > Triangles(group) * MOST_PIXELS_A_TRIANGLE);
    });
    return groups;
}

std::vector<OverlayPictures::Picture::Run> OverlayPictures::RunsOf(const DrawList& list, uint32_t indexBegin,
                                                                   uint32_t indexEnd) {
    std::vector<Picture::Run> found;
    uint32_t runBegin = 0;
    for (const DrawList::Run& run : list.Runs()) {
        if (run.indexEnd > indexBegin && runBegin < indexEnd) {
            found.push_back({std::min(run.indexEnd, indexEnd) - indexBegin, run.texture ? run.texture->Id() : 0,
                             run.texture ? run.texture->Revision() : 0});
        }
        runBegin = run.indexEnd;
    }
    return found;
}

bool OverlayPictures::IsDrawnFrom(const Picture& picture, const DrawList& list, const Matrix4& transform,
                                  const Group& group) {
    const uint32_t vertexCount = group.vertexEnd - group.vertexBegin;
    if (picture.transform != transform || picture.min != group.min || picture.size != group.max - group.min ||
        picture.vertices.size() != vertexCount || picture.indices.size() != group.indexEnd - group.indexBegin)
        return false;
    if (std::memcmp(picture.vertices.data(), list.Vertices().data() + group.vertexBegin,
                    vertexCount * sizeof(DrawList::Vertex)) != 0)
        return false;
    const uint32_t* indices = list.Indices().data() + group.indexBegin;
    for (size_t i = 0; i < picture.indices.size(); i++) {
        if (indices[i] - group.vertexBegin != picture.indices[i])
            return false;
    }
    return RunsOf(list, group.indexBegin, group.indexEnd) == picture.runs;
}

const OverlayPictures::Picture* OverlayPictures::Find(const DrawList& list, const Matrix4& transform,
                                                      const Group& group) {
    const auto found = pictures.find(group.key);
    if (found == pictures.end() || !IsDrawnFrom(found->second, list, transform, group))
        return nullptr;
    found->second.lastFrame = frame;
    return &found->second;
}

const OverlayPictures::Picture* OverlayPictures::Add(const DrawList& list, const Matrix4& transform,
                                                     const Group& group) {
    if (isFull)
        return nullptr;
    const glm::ivec2 pictureSize = group.max - group.min;
    const glm::ivec2 room = pictureSize + GAP;
    const int height = (room.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    // One that could never fit is drawn directly, and leaves the others where they are.
    if (room.x > size.x || height > size.y)
        return nullptr;
    Shelf* shelf = nullptr;
    for (Shelf& each : shelves) {
        if (each.height >= height && each.height <= height * 3 / 2 && each.usedWidth + room.x <= size.x) {
            shelf = &each;
            break;
        }
    }
    if (!shelf) {
        const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (y + height > size.y) {
            // Made room for again once the frame is over, when every picture is drawn anew as it is needed.
            isFull = true;
            return nullptr;
        }
        shelf = &shelves.emplace_back(Shelf{y, height, 0});
    }
    Picture& picture = pictures[group.key];
    // Two groups of one frame that a key cannot tell apart are not both drawn.
    if (picture.lastFrame == frame)
        return nullptr;
    picture.corner = {std::exchange(shelf->usedWidth, shelf->usedWidth + room.x), shelf->y};
    picture.min = group.min;
    picture.size = pictureSize;
    picture.transform = transform;
    picture.vertices.assign(list.Vertices().begin() + group.vertexBegin, list.Vertices().begin() + group.vertexEnd);
    picture.indices.clear();
    for (uint32_t i = group.indexBegin; i < group.indexEnd; i++)
        picture.indices.push_back(list.Indices()[i] - group.vertexBegin);
    // A texture painted when first needed changes its revision as it is painted, which happens here.
    uint32_t runBegin = 0;
    for (const DrawList::Run& run : list.Runs()) {
        if (run.texture && run.indexEnd > group.indexBegin && runBegin < group.indexEnd)
            run.texture->Pixels();
        runBegin = run.indexEnd;
    }
    picture.runs = RunsOf(list, group.indexBegin, group.indexEnd);
    picture.lastFrame = frame;
    drawnCount++;
    return &picture;
}

void OverlayPictures::EndFrame() {
    std::erase_if(pictures, [&](const auto& entry) { return frame - entry.second.lastFrame > UNUSED_FRAMES_KEPT; });
    if (pictures.empty() && !shelves.empty()) {
        shelves.clear();
        isCleared = false;
    }
}

Matrix4 OverlayPictures::ToClip(const Picture& picture) const {
    return glm::translate(glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1e6f, 1e6f),
                          Vector3(Vector2(picture.corner - picture.min), 0));
}

void OverlayPictures::BeginDrawing(const Picture& picture) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // A picture is drawn where none has been drawn since the texture was last cleared whole, which costs the driver
    // far less than clearing a part of it.
    if (std::exchange(isCleared, true) == false) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(picture.corner.x, picture.corner.y, picture.size.x, picture.size.y);
}

void OverlayPictures::EndDrawing() const {
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
