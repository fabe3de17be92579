#pragma once

#include "engine/render/private/gl_objects.h"
#include "engine/render/texture.h"

#include <deque>
#include <unordered_map>

namespace engine {

/// The textures on the graphics card. Small ones share pages, which are emptied together once they are all full.
class TextureCache {
public:
    /// Where a texture lies: its own coordinates times `scale` plus `offset` are those of the GL texture.
    struct Slot {
        GLuint name = 0;
        Vector2 offset{0, 0}, scale{1, 1};
    };

    /// Uploads the texture if it is new or has changed. With `isUploadHeld` that waits for `UploadHeld` or the next
    /// upload, so that nothing drawn before has to be finished first for the page it changes.
    Slot Find(const TexturePtr& texture, bool isUploadHeld = false);
    void UploadHeld();
    bool HasHeld() const { return !held.empty(); }
    /// Runs the painters of the textures whose upload is held, which needs nothing of the graphics card.
    void PaintHeld();
    /// Drops what is no longer used. Slots found earlier are void.
    void BeginFrame();

    int UploadCount() const { return uploadCount; }

private:
    struct Shelf {
        int y, height, usedWidth;
    };

    struct Page {
        gl::Name name{gl::Kind::Texture};
        std::vector<Shelf> shelves;
    };

    struct Entry {
        std::weak_ptr<Texture> source;
        uint32_t revision = 0;
        int lastFrame = 0;
        Slot slot;
        /// The corner in its page, padding included.
        glm::ivec2 corner{0, 0};
        /// Set for a texture that is not in a page.
        std::unique_ptr<gl::Name> own;
    };

    void Place(Entry& entry, glm::ivec2 size);
    bool TryPack(Entry& entry, glm::ivec2 size);
    void Upload(Entry& entry, Texture& texture);

    std::deque<Page> pages;
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<std::pair<Entry*, TexturePtr>> held;
    int frame = 0;
    int uploadCount = 0;
    bool isFull = false;
};

} // namespace engine
