/*
 * Gives each texture a place on the graphics card and keeps its pixels there up to date. `Find` is
 * the way in: a new texture is placed in a shared page if it is small and there is room, else in a
 * GL texture of its own, and its pixels are uploaded at once or held until later. Held uploads
 * point into `entries`, so they are finished before anything is erased. `BeginFrame` has to run
 * once a frame, as it ages entries and empties full pages.
 */
#include "engine/render/private/texture_cache.h"

namespace engine {
namespace {

constexpr int PAGE_SIZE = 2048;
constexpr int MAX_PAGES = 3;
constexpr int MAX_PACKED_HEIGHT = 512;
constexpr int MAX_PACKED_AREA = 200'000;
constexpr int UNUSED_FRAMES_KEPT = 600;

// Uploads pass the bytes on unchanged as GL_RGBA, so red and blue are swapped back when sampled.
void Allocate(GLuint name, glm::ivec2 size) {
    glBindTexture(GL_TEXTURE_2D, name);
    gl::AllocateTexture(size);
    // A texture's bytes are blue first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
}

std::optional<glm::ivec2> TryShelve(auto& shelves, glm::ivec2 size) {
    // Heights are rounded up to a multiple of 8 so that similar textures share shelves: 52 becomes
    // 56, and shelves from 56 to 84 high will take it.
    const int height = (size.y + 7) / 8 * 8;
    for (auto& shelf : shelves) {
        if (shelf.height < height || shelf.height > height * 3 / 2 || shelf.usedWidth + size.x > PAGE_SIZE)
            continue;
        return glm::ivec2(std::exchange(shelf.usedWidth, shelf.usedWidth + size.x), shelf.y);
    }
    const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (y + height > PAGE_SIZE)
        return std::nullopt;
    shelves.push_back({y, height, size.x});
    return glm::ivec2(0, y);
}

/// Repeats the edge pixels once all round, so that smooth sampling never reaches a neighbour.
std::vector<uint32_t> Padded(std::span<const uint32_t> pixels, int width, int height) {
    std::vector<uint32_t> padded;
    padded.reserve(size_t(width + 2) * (height + 2));
    for (int y = -1; y <= height; y++) {
        const auto row = pixels.subspan(size_t(Clamp(y, 0, height - 1)) * width, width);
        padded.push_back(row.front());
        padded.insert(padded.end(), row.begin(), row.end());
        padded.push_back(row.back());
    }
    return padded;
}

} // namespace

TextureCache::Slot TextureCache::Find(const TexturePtr& texture, bool isUploadHeld) {
    if (!isUploadHeld)
        UploadHeld();
    const auto [found, isNew] = entries.try_emplace(texture->Id());
    Entry& entry = found->second;
    if (isNew) {
        entry.source = texture;
        Place(entry, {texture->Width(), texture->Height()});
    }
    if (isNew || entry.revision != texture->Revision()) {
        if (isUploadHeld) {
            held.emplace_back(&entry, texture);
        } else {
            Upload(entry, *texture);
        }
        // Marks a held upload as asked for, so that finding the same revision again does not queue
        // it twice.
        entry.revision = texture->Revision();
    }
    entry.lastFrame = frame;
    return entry.slot;
}

void TextureCache::UploadHeld() {
    for (const auto& [entry, texture] : held)
        Upload(*entry, *texture);
    held.clear();
}

void TextureCache::PaintHeld() {
    for (const auto& [entry, texture] : held)
        texture->Pixels();
}

void TextureCache::BeginFrame() {
    UploadHeld();
    frame++;
    std::erase_if(entries, [&](const auto& item) {
        const Entry& entry = item.second;
        // Room in a page is not freed singly: packed entries go all at once after the pages have
        // filled, and come back through `Find`. One with its own texture, last found in frame 100,
        // stays through frame 700.
        return entry.source.expired() || (entry.own ? frame - entry.lastFrame > UNUSED_FRAMES_KEPT : isFull);
    });
    if (!std::exchange(isFull, false))
        return;
    for (Page& page : pages)
        page.shelves.clear();
}

void TextureCache::Place(Entry& entry, glm::ivec2 size) {
    const bool isSmall = size.y <= MAX_PACKED_HEIGHT && size.x + 2 <= PAGE_SIZE && size.x * size.y <= MAX_PACKED_AREA;
    if (isSmall && TryPack(entry, size))
        return;
    entry.own = std::make_unique<gl::Name>(gl::Kind::Texture);
    Allocate(*entry.own, size);
    entry.slot = {*entry.own, {0, 1}, {1, -1}};
}

bool TextureCache::TryPack(Entry& entry, glm::ivec2 size) {
    for (size_t i = 0; i < MAX_PAGES; i++) {
        if (i == pages.size())
            Allocate(pages.emplace_back().name, {PAGE_SIZE, PAGE_SIZE});
        if (const auto corner = TryShelve(pages[i].shelves, size + 2)) {
            entry.corner = *corner;
            // The negative scale flips the picture vertically and the 1 skips the padding: 100 by
            // 50 pixels at corner (0, 0) get offset (1, 51) / 2048 and scale (100, -50) / 2048.
            entry.slot = {pages[i].name, Vector2(corner->x + 1, corner->y + 1 + size.y) / float(PAGE_SIZE),
                          Vector2(size.x, -size.y) / float(PAGE_SIZE)};
            return true;
        }
    }
    // Only noted here: slots handed out this frame still point into the pages, so they are emptied
    // at the next `BeginFrame`.
    isFull = true;
    return false;
}

void TextureCache::Upload(Entry& entry, Texture& texture) {
    const int width = texture.Width(), height = texture.Height();
    const auto pixels = texture.Pixels();
    // A texture's painter runs when its pixels are first asked for, and makes a revision of its own: the pixels sent
    // are those of the revision as it stands now, whatever it was when the upload was asked for.
    entry.revision = texture.Revision();
    uploadCount++;
    glBindTexture(GL_TEXTURE_2D, entry.slot.name);
    if (entry.own)
        return glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.corner.x, entry.corner.y, width + 2, height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                    Padded(pixels, width, height).data());
}

} // namespace engine
