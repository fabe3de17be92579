/*
 * Drives a load from start to release behind one interface, whatever kind of thing is loaded. A
 * LoadSource supplies the functions, and LoadHandle::Load wraps them in a Request and starts it.
 * The request's status decides everything after that: it leaves Loading once, for Loaded, Failed
 * or Released, and a completion that arrives later is ignored. Failing and releasing both pass
 * through End, which gives the load id back to the source.
 */
#include "game/services/assets/load_handle.h"

#include "engine/core/text.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/asset_manager.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/services/sound/game_data_sound_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger::Named("LoadHandle");

} // namespace

LoadSource LoadSource::Instance(SingleSceneObjectLoader& loader, std::string address) {
    const Ref<SingleSceneObjectLoader> owner = &loader;
    return {
        .name = address,
        .load = [owner, address](Callback<> onDone) { return owner->LoadAssetInstance(address, std::move(onDone)); },
        .release =
            [owner](Guid id) {
                // Skips an id the loader no longer knows, and a loader that is gone.
                if (owner && owner->IsAssetInstanceReferenceExist(id))
                    owner->ReleaseAssetInstance(id);
            },
        .findInstance = [owner, address] { return owner->TryGetInstanceByName(address); }};
}

LoadSource LoadSource::Instance(std::string address, Transform* parent) {
    // A shared cell, since the three functions are separate objects: `load` fills it,
    // `findInstance` reads it and `release` empties it.
    const auto handle = MakeShared<Shared<AssetObjectHandle>>();
    return {.name = address,
            .load =
                [handle, address, parent = Ref(parent)](Callback<> onDone) {
                    *handle =
                        Require<AssetManager>().InstantiateAsync(address, parent, Unguarded([onDone] { onDone(); }));
                    // The handle in the cell identifies the load; this id only has to be
                    // non-empty, as Start takes an empty one for a refusal.
                    return Guid::NewGuid();
                },
            .release = [handle](Guid) { std::exchange(*handle, nullptr)->Release(); },
            .findInstance = [handle] { return (*handle)->Asset(); }};
}

LoadSource LoadSource::Atlases(std::vector<std::string> atlasNames) {
    return {.name = Join(atlasNames, ", "),
            .load =
                [atlasNames](Callback<> onDone) {
                    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlasNames, std::move(onDone));
                },
            .release =
                [](Guid id) {
                    // Asked first because UnPreloadAtlases logs an error for an unknown id.
                    if (UISimpleAtlasSpriteHelper::IsPreloadRegistered(id))
                        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
                },
            .isSuccess =
                [atlasNames] {
                    // A finished group may still contain failed atlases, so each is looked up.
                    // Empty names pass because PreloadAtlases skips them: {"", "A"} succeeds once
                    // A is there.
                    return std::ranges::all_of(atlasNames, [](const std::string& name) {
                        return name.empty() || UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(name);
                    });
                }};
}

LoadSource LoadSource::Sounds(Set<std::string> soundIds) {
    const Ref<GameDataSoundManager> sounds = SharedContext::Get<GameDataSoundManager>();
    return {.name = Join(soundIds, ", "),
            .load =
                [sounds, soundIds](Callback<> onDone) {
                    // Without a sound manager the empty id makes the request fail.
                    return sounds ? sounds->LoadSoundId(soundIds, std::move(onDone)) : Guid();
                },
            .release =
                [sounds](Guid id) {
                    if (sounds && sounds->HasUsage(id))
                        sounds->UnloadSoundId(id);
                }};
}

/// One load. The loader's callback is bound to it, so dropping it also drops that callback.
struct LoadHandle::Request : Object {
    enum class Status { Loading, Loaded, Failed, Released };

    void Start() {
        loadId = source.load(Bind(this, &Request::OnDone));
        // An empty id is a refusal only while the status is still Loading; if OnDone has already
        // run inside the call, its outcome stands.
        if (status == Status::Loading && loadId.IsEmpty())
            Fail();
        else if (status == Status::Failed || status == Status::Released)
            ReleaseId(); // it ended inside the call, before its id was known
    }

    void OnDone() {
        // Ignores a second completion, and one that comes after the release.
        if (status != Status::Loading)
            return;
        if (source.findInstance)
            instance = source.findInstance();
        // A source with neither function cannot fail here: being done is enough.
        if ((source.findInstance && !instance) || (source.isSuccess && !source.isSuccess())) {
            Fail();
            return;
        }
        status = Status::Loaded;
        onLoaded();
    }

    void Fail() {
        LOG.Error("Failed to load {}", source.name);
        // Ends the load before reporting it, so that the callback sees HasFailed() and may start a
        // new load on the same handle.
        End(Status::Failed);
        onFailed();
    }

    void End(Status outcome) {
        // Set before the release below, so a completion that the release might set off is ignored.
        status = outcome;
        instance = nullptr;
        ReleaseId();
    }

    void ReleaseId() {
        // The id is emptied before the source runs, so it is given back at most once.
        if (!loadId.IsEmpty())
            source.release(std::exchange(loadId, {}));
    }

    LoadSource source;
    Callback<> onLoaded;
    Callback<> onFailed;
    Status status = Status::Loading;
    // Empty until `load` has returned, even if OnDone runs inside it.
    Guid loadId;
    Ref<SceneObject> instance;
};

LoadHandle& LoadHandle::operator=(LoadHandle&& other) noexcept {
    if (this != &other) {
        // The load held so far ends without a callback. The self-check above matters here:
        // releasing first would drop the very request to be moved.
        Release();
        request = std::move(other.request);
    }
    return *this;
}

void LoadHandle::Load(LoadSource source, Callback<> onLoaded, Callback<> onFailed) {
    // Ends the previous load, whose callbacks then no longer come.
    Release();
    const auto started = MakeShared<Request>();
    started->source = std::move(source);
    started->onLoaded = std::move(onLoaded);
    started->onFailed = std::move(onFailed);
    // Set before Start, so a callback inside it can already use the handle. The local `started`
    // keeps the request alive if that callback releases or reloads the handle.
    request = started;
    started->Start();
}

void LoadHandle::Release() {
    // The handle is emptied first, so it already reads as holding nothing while the source
    // releases; `held` keeps the request alive until End returns.
    if (const Shared<Request> held = std::exchange(request, nullptr))
        held->End(Request::Status::Released);
}

bool LoadHandle::IsLoading() const {
    return request && request->status == Request::Status::Loading;
}

bool LoadHandle::IsLoaded() const {
    return request && request->status == Request::Status::Loaded;
}

bool LoadHandle::HasFailed() const {
    return request && request->status == Request::Status::Failed;
}

Ref<SceneObject> LoadHandle::Instance() const {
    return request ? request->instance : nullptr;
}

} // namespace pellinor
