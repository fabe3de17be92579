/*
 * Runs the player profile page: it loads the canvas, turns a profile model into what the panel
 * shows, and puts character art or a memory background behind it. Init must precede Load, because
 * it fetches the services and creates the two splash loaders that OnPageLoaded later ties to their
 * holders. Populate builds and checks the detail model and the character group model before
 * touching the panel, so a profile that fails a check leaves the page as it was. The art is
 * requested separately through ShowCharacterSplash and ShowMemoryBackground, which report
 * completion by callback. Left and right art have their own loader and bookkeeping, which Dispose
 * releases.
 */
#include "game/social/visualizers/player_profile_visualizer.h"

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "game/data/character/character_manager.h"
#include "game/data/character_helper.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/config_data.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/services/assets/single_scene_object_loader.h"
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"
#include "game/ui/ui_sprite_atlas_enum.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileVisualizer");
constexpr std::string_view FIRST_DATE_FORMAT = "dd MMM yy";
constexpr std::string_view PLAYER_PROFILE_ATLAS = "PlayerProfile_Atlas";
// Starting icon for the blitz rank. It stays in place when the player has no rank or when no tier
// record is found for it.
constexpr std::string_view BLITZ_RANK_DEFAULT_ICON = "PlayerProfile_BlitzRank-Bronze";
constexpr std::string_view ARENA_RANK_ICON = "PlayerProfile_ArenaRankIcon_T5";

/// The lent cadet's own pictures, from the look that a squad slot would give it.
std::optional<UIPlayerProfileDetailPactMemberInfoModel> ToPactMemberInfoModel(const std::string& characterId,
                                                                              int quality, int level) {
    // The slot conversion already works out quality effects, rarity frames and role icons, so this
    // function copies its results and the card matches a squad slot. Without a slot there is no
    // card at all.
    const std::optional<UISquadCharacterSlotModel> slot = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
        characterId, quality, level, false, std::nullopt, false);
    if (!slot)
        return std::nullopt;
    // A free function has no access to the visualizer's cached manager, so it asks the shared
    // context and allows for null.
    const Ref<GameDataManager> gameData = SharedContext::Get<GameDataManager>();
    const Shared<BaseCharacterAssetData> asset = gameData ? gameData->TryGetCharacterAssetData(characterId) : nullptr;
    if (!asset)
        return std::nullopt;
    UIPlayerProfileDetailPactMemberInfoModel model;
    model.Name = LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey);
    model.Quality = slot->Quality;
    model.QualityVFXToShowAmount = slot->QualityVFXToShowAmount;
    model.QualityVFXColor = slot->QualityVFXColor;
    model.Level = std::to_string(slot->Level);
    model.ElementIconAtlasName = slot->ElementIconAtlasName;
    model.ElementIconSpriteName = slot->ElementIconSpriteName;
    model.CharacterIconAtlasName = slot->CharacterIconAtlasName;
    model.CharacterIconSpriteName = slot->CharacterIconSpriteName;
    model.CharacterIconBgAtlasName = slot->RarityBackgroundAtlasName;
    model.CharacterIconBgSpriteName = slot->RarityBackgroundSpriteName;
    model.CharacterIconFrameAtlasName = slot->RarityFrameAtlasName;
    model.CharacterIconFrameSpriteName = slot->RarityFrameSpriteName;
    model.RoleIconAtlasName = slot->CharacterRoleAtlasName;
    model.RoleIconSpriteName = slot->CharacterRoleSpriteName;
    model.RarityIconSpriteName = slot->RarityIconSpriteName;
    model.IsShowBGVFX = slot->IsShowBGVFX;
    model.BGVFXColor = slot->BGVFXColor;
    return model;
}

// A player need not have a title of each type. A missing one becomes an empty id, which is then
// passed on to the title lookup like any other.
std::string TitleIdOf(const TitleInfoModel& titles, TitleType type) {
    const std::string* id = titles.TitleIdByType.TryGet(type);
    return id ? *id : std::string();
}

} // namespace

// ---- Page

PlayerProfileVisualizer::PlayerProfileVisualizer() = default;
// Defined where the header of SingleSceneObjectLoader is included, so the members that own one are
// destroyed with the full type in view.
PlayerProfileVisualizer::~PlayerProfileVisualizer() = default;

// Gives both sides a new loader and empty bookkeeping. The loaders have no place in the scene yet;
// OnPageLoaded hands them their holders once the page exists.
void PlayerProfileVisualizer::Init() {
    BaseUIBackgroundVisualizer::Init();
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
    currentState = State::None;
    for (SplashSide* side : {&leftSplash, &rightSplash}) {
        side->Loader = MakeOwned<SingleSceneObjectLoader>();
        side->LoadedIdLookUpByName.clear();
        side->CurrentCharacter.clear();
        side->PrevCharacter.clear();
    }
    characterSplashAssetPath.clear();
}

// Moves to Loading before the routine starts, so a repeated call is already refused by the state
// check. The check on the routine covers one that is still running while the state says None.
void PlayerProfileVisualizer::Load() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load", EnumName(currentState));
        return;
    }
    if (loadRoutine.IsRunning()) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "Load", "loadRoutine");
        return;
    }
    currentState = State::Loading;
    loadRoutine.Restart(LoadRoutine());
}

Routine PlayerProfileVisualizer::LoadRoutine() {
    if (!uiPageLoader)
        co_return;
    // An id from an earlier request is reused rather than asking for the page again; Dispose
    // clears it.
    if (playerProfilePageLoadedId.IsEmpty())
        playerProfilePageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PlayerProfile, Bind(this, &PlayerProfileVisualizer::OnPageLoaded));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(playerProfilePageLoadedId); });
    // The load can count as done a frame before its callback has run.
    if (!mainCanvas)
        if (const Ref<BaseUIPage> page = uiPageLoader->TryGetUIPage(UIPageEnum::PlayerProfile))
            OnPageLoaded(page);
    if (!mainCanvas) {
        LOG.Error("LoadCanvasProcess: Loading process is completed but the result is null");
        co_return;
    }
    // Loaded tells that the canvas exists. The panel can still be missing, so Populate and
    // ShowLayout test mainPanel instead of relying on the state.
    currentState = State::Loaded;
}

void PlayerProfileVisualizer::OnPageLoaded(Ref<BaseUIPage> page) {
    // The load routine takes the page itself when the load counts as done first; the callback that follows brings
    // the same page, set up already, and setting it up again would double what its widgets answer to a press.
    if (mainCanvas && dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get()) == mainCanvas.Get())
        return;
    mainCanvas = dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get());
    mainPanel = mainCanvas ? mainCanvas->MainPlayerProfilePanel() : nullptr;
    // Without a panel there is nothing to bind, so setup ends here with the canvas kept.
    if (!mainPanel) {
        LOG.Error("LoadCanvasProcess: main player profile panel can not be null.");
        return;
    }
    mainPanel->Initialize();
    // The art has to be parented under holders that belong to the page, so the loaders can be tied
    // to them no earlier than this. The memory background and each splash side are handled
    // independently, and one that is missing does not hold back the others.
    if (const Ref<UIPlayerProfileCharacterGroup>& group = mainPanel->CharacterGroupPanel(); group) {
        if (group->MemoryBGHolder() && loader)
            loader->SetParentTransform(group->MemoryBGHolder()->GetTransform());
        if (leftSplash.Loader)
            leftSplash.Loader->Init(group->CharacterSplashHolder());
        if (rightSplash.Loader)
            rightSplash.Loader->Init(group->RightCharacterSplashHolder());
    }
    // The panel's presses are passed on as this visualizer's own events, so listeners need not
    // know the panel or wait for it to load. The owner given here is what Dispose uses to detach
    // them.
    mainPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    mainPanel->EventEditNameButtonClicked.Relay(this, EventEditNameButtonClicked);
    mainPanel->EventEditSignatureButtonClicked.Relay(this, EventEditSignatureButtonClicked);
    mainPanel->EventEditProfileImageButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    mainPanel->EventEditTitleButtonClicked.Relay(this, EventEditTitleButtonClicked);
    mainPanel->EventEditLayoutButtonClicked.Relay(this, EventEditProfileLayoutButtonClicked);
    mainPanel->EventCopyUIDButtonClicked.Relay(this, EventCopyUIDButtonClicked);
}

// Does nothing until the canvas has loaded, and the request is not remembered. A caller has to
// call it again once loading is done.
void PlayerProfileVisualizer::Show() {
    if (mainCanvas)
        mainCanvas->Show();
}

void PlayerProfileVisualizer::Hide() {
    if (mainCanvas)
        mainCanvas->Hide();
}

// Works from the outside in: stop the routine, detach from the panel, unload the page, then drop
// the pointers. The routine goes first because its wait condition uses uiPageLoader, and the panel
// is cleaned up while its page is still held. Calling it with nothing loaded is allowed, as the
// page, panel and loader steps are guarded.
void PlayerProfileVisualizer::Dispose() {
    loadRoutine.Stop();
    if (mainPanel) {
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &mainPanel->EventCloseButtonClicked, &mainPanel->EventEditNameButtonClicked,
                 &mainPanel->EventEditSignatureButtonClicked, &mainPanel->EventEditProfileImageButtonClicked,
                 &mainPanel->EventEditTitleButtonClicked, &mainPanel->EventEditLayoutButtonClicked,
                 &mainPanel->EventCopyUIDButtonClicked})
            event->Remove(this);
        mainPanel->Depopulate();
        mainPanel->Dispose();
    }
    if (!playerProfilePageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(playerProfilePageLoadedId);
    playerProfilePageLoadedId = {};
    BaseUIBackgroundVisualizer::Dispose();
    mainCanvas = nullptr;
    mainPanel = nullptr;
    currentState = State::None;
    gameDataManager = nullptr;
    characterManager = nullptr;
    for (SplashSide* side : {&leftSplash, &rightSplash}) {
        // Art instances are given back through the loader that made them, so this must come before
        // that loader is disposed and cleared.
        ReleaseSplashArt(*side);
        if (side->Loader)
            side->Loader->Dispose();
        side->Loader = nullptr;
        side->CurrentCharacter.clear();
        side->PrevCharacter.clear();
    }
    characterSplashAssetPath.clear();
}

// Skips empty ids, because ShowCharacterSplash blanks the id of art it has already released but
// leaves the path in the map. Without that test such art would be released twice.
void PlayerProfileVisualizer::ReleaseSplashArt(SplashSide& side) {
    if (side.Loader)
        for (const auto& [path, id] : side.LoadedIdLookUpByName)
            if (!id.IsEmpty())
                side.Loader->ReleaseAssetInstance(id);
    side.LoadedIdLookUpByName.clear();
}

// Lists the atlases for the avatar, the showcases and the background, each name once and in that
// order. An id without a record is logged and skipped, so one bad entry does not cost the others
// their preload.
std::vector<std::string> PlayerProfileVisualizer::GetAtlasesToPreload(const std::vector<std::string>* showcaseIds,
                                                                      const std::string& backgroundId,
                                                                      const std::string& avatarId) const {
    std::vector<std::string> atlases;
    const auto add = [&atlases](const std::string& atlas) {
        if (!atlas.empty() && std::ranges::find(atlases, atlas) == atlases.end())
            atlases.push_back(atlas);
    };
    // A part without an id of its own takes every one the player owns; a failed inventory read adds none.
    const auto idsOf = [](const std::string* given, RewardTypeEnum type) {
        // An explicit id narrows the result to that one. Null and empty both mean that no choice
        // was given, and the player's whole inventory of that type is used.
        if (given && !given->empty())
            return std::vector<std::string>{*given};
        std::optional<std::vector<std::string>> owned = PlayerProfileHelper::TryGetOwnedIds(type);
        if (!owned)
            LOG.Error("{0}: can't get all item in inventory with type {1}", "GetAtlasesToPreload", int(type));
        return owned.value_or(std::vector<std::string>());
    };
    for (const std::string& id : idsOf(&avatarId, RewardTypeEnum::ProfileAvatar)) {
        if (const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(id))
            add(avatar->IconAtlas);
        else
            LOG.Error("GetProfileAvatarAtlasToPreload : avatar id {0} doesn't exist in gamedata", id);
    }
    // Null and an empty list differ here: null selects all owned showcases, while an empty list
    // selects none. A layout with two showcase ids therefore preloads for those two alone, however
    // many the player owns.
    const std::vector<std::string> showcases =
        showcaseIds ? *showcaseIds : idsOf(nullptr, RewardTypeEnum::ProfileShowcase);
    for (const std::string& id : showcases) {
        if (id.empty())
            continue;
        if (const Shared<ProfileData> showcase = gameDataManager->TryGetProfileShowcaseData(id))
            add(showcase->AssetAtlas);
        else
            LOG.Error("GetProfileShowcaseAtlasesToPreLoad: profileShowcaseId {0} doesn't exist", id);
    }
    for (const std::string& id : idsOf(&backgroundId, RewardTypeEnum::ProfileBackground)) {
        if (const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(id))
            add(background->IconAtlas);
        else
            LOG.Error("GetProfileBackgroundAtlasToPreload : background id {0} doesn't exist in gamedata", id);
    }
    return atlases;
}

// Passes the layout's showcase list even when it is empty, so the showcases never widen to the
// inventory. An empty background or avatar id still does. The returned id is the one to give to
// UnPreloadAtlas.
Guid PlayerProfileVisualizer::PreloadAtlas(const ProfileLayoutInfoModel& layout, const std::string& avatarId,
                                           Callback<> callback) {
    return UISimpleAtlasSpriteHelper::PreloadAtlases(
        GetAtlasesToPreload(&layout.ShowcaseIds, layout.BackgroundId, avatarId), std::move(callback));
}

// An empty id stands for no preload and is ignored, so callers can pass theirs without testing it
// first.
void PlayerProfileVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

// Replaces the art on one side. The early exits also run the callback when there is one, so a
// caller that waits for the art goes on even if nothing was loaded; the callback therefore signals
// completion, not success.
void PlayerProfileVisualizer::ShowCharacterSplash(const std::string& showcaseId, Callback<> callback, bool isRight) {
    const Shared<ProfileData> showcase =
        gameDataManager ? gameDataManager->TryGetProfileShowcaseData(showcaseId) : nullptr;
    if (!showcase) {
        LOG.Error("ShowCharacterSplash: GameDataManager doesn't contain profile showcase data for showcase id {0}",
                  showcaseId);
        if (callback)
            callback();
        return;
    }
    SplashSide& side = isRight ? rightSplash : leftSplash;
    characterSplashAssetPath = showcase->AssetPath;
    // The same showcase is not loaded again.
    if (characterSplashAssetPath == side.CurrentCharacter || !side.Loader) {
        if (callback)
            callback();
        return;
    }
    // The side is marked with the new path before loading begins, so a finishing load can tell
    // whether it is still wanted. Going from art "a" to "b" sets PrevCharacter to "a" and
    // CurrentCharacter to "b", releases the instance of "a" and blanks its id. Returning to "a"
    // later loads it anew and overwrites the blank.
    side.PrevCharacter = side.CurrentCharacter;
    side.CurrentCharacter = characterSplashAssetPath;
    if (!side.PrevCharacter.empty()) {
        if (Guid* previous = side.LoadedIdLookUpByName.TryGet(side.PrevCharacter)) {
            if (!previous->IsEmpty())
                side.Loader->ReleaseAssetInstance(*previous);
            *previous = {};
        }
    }
    // The member path is shared by both sides and changes with the next call, so the callback
    // captures its own copy. It would otherwise compare against whichever character was asked for
    // last.
    const std::string path = characterSplashAssetPath;
    side.LoadedIdLookUpByName[path] =
        side.Loader->LoadAssetInstance(path, Bind(this, [this, isRight, path, callback = std::move(callback)] {
                                           OnCharacterSplashLoaded(isRight, path, callback);
                                       }));
}

void PlayerProfileVisualizer::OnCharacterSplashLoaded(bool isRight, const std::string& assetPath,
                                                      const Callback<>& callback) {
    SplashSide& side = isRight ? rightSplash : leftSplash;
    // The art stands on the page's own ground: only the cadet shows, placed for its holder.
    if (side.Loader && side.CurrentCharacter == assetPath)
        if (const Ref<UISplashArtControllerBase> controller =
                side.Loader->TryGetComponentByName<UISplashArtControllerBase>(assetPath)) {
            controller->ApplyLocationSetting();
            controller->PlayAnimation();
        }
    if (callback)
        callback();
}

// Joins three sources: the showcase leads to the character asset, the asset id finds the player's
// own progress in characterInfos, and the game data supplies the rarity. The detail argument is
// written on success alone, so callers must not use it after false.
bool PlayerProfileVisualizer::TryGetCharacterDetail(const std::string& showcaseId,
                                                    const Map<std::string, CharacterInfoModel>& characterInfos,
                                                    CharacterDetail& detail) const {
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager->TryGetCharacterAssetDataFromProfileShowcaseId(showcaseId);
    if (!asset) {
        LOG.Error("TryGetCharacterDetail : gamedata can't get character asset from showcase id {0}", showcaseId);
        return false;
    }
    // The progress comes from the profile being shown, which may belong to another player, and not
    // from the local account.
    const CharacterInfoModel* character = characterInfos.TryGet(asset->ID);
    if (!character) {
        LOG.Error("TryGetCharacterDetail : player profile doesn't have character {0}", asset->ID);
        return false;
    }
    const Shared<PlayableCharacterData> record = gameDataManager->TryGetPlayableCharacterData(asset->ID);
    if (!record) {
        LOG.Error("TryGetCharacterDetail : gamedata can't get character data from character Id {0}", asset->ID);
        return false;
    }
    const std::optional<LevelInfo> level =
        characterManager ? characterManager->GetPlayerCharacterLevelInfo(character->XP, character->LimitBreak)
                         : std::nullopt;
    // Level 1 stands in when the manager is absent or gives no level information, so this gap does
    // not fail the lookup.
    detail = {asset->ID, asset->LocalizedNameKey, level ? level->Level : 1, character->Quality,
              record->CharacterRarity};
    return true;
}

// The return value tells whether bond progress was found. The outputs are filled either way:
// without progress the level is 0 and the maximum flag is false, while isFriendly still reflects
// the bond type from the game data.
bool PlayerProfileVisualizer::TryGetCharacterBondDetail(const std::string& characterId,
                                                        const std::string& anotherCharacterId, bool& isFriendly,
                                                        int& bondLevel, bool& isReachMaxLevel) const {
    isFriendly = gameDataManager->TryGetCharacterBond(characterId, anotherCharacterId) == BondTypeEnum::Friend;
    const std::optional<LevelInfo> bond =
        characterManager ? characterManager->TryGetBondLevelInfo(characterId, anotherCharacterId) : std::nullopt;
    bondLevel = bond ? bond->Level : 0;
    isReachMaxLevel = bond && bond->IsReachMaxLevel;
    return bond.has_value();
}

// Succeeds when the layout, its single showcase, the background and the character's detail are all
// present. The caller can then read the records in the result without further null checks.
std::optional<PlayerProfileVisualizer::SoloLayoutModel>
PlayerProfileVisualizer::VerifySoloLayoutData(const PlayerProfileInfoModel& profile) const {
    const ProfileLayoutInfoModel* layout = profile.ProfileInfo.Layouts.TryGet(ProfileLayoutType::Solo);
    if (!layout) {
        LOG.Error("VerifySoloLayoutData : verification not pass cause player profile data is missing");
        return std::nullopt;
    }
    // The first id is read by position below, so an empty list has to be turned away here. More
    // than one id is refused too, as it does not describe a solo layout.
    if (layout->ShowcaseIds.size() != 1) {
        LOG.Error("VerifySoloLayoutData : verification not pass cause showcase ids amount is {0}, not 1",
                  layout->ShowcaseIds.size());
        return std::nullopt;
    }
    const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(layout->BackgroundId);
    if (!background) {
        LOG.Error("VerifySoloLayoutData : verification not pass cause background id {0} doesn't exist",
                  layout->BackgroundId);
        return std::nullopt;
    }
    const Shared<ProfileData> showcase = gameDataManager->TryGetProfileShowcaseData(layout->ShowcaseIds[0]);
    if (!showcase) {
        LOG.Error("VerifySoloLayoutData : verification not pass cause showcase id {0} doesn't exist",
                  layout->ShowcaseIds[0]);
        return std::nullopt;
    }
    CharacterDetail character;
    if (!TryGetCharacterDetail(layout->ShowcaseIds[0], profile.CharacterInfos, character)) {
        LOG.Error("VerifySoloLayoutData : verification not pass cause character detail of showcase {0} is missing",
                  layout->ShowcaseIds[0]);
        return std::nullopt;
    }
    return SoloLayoutModel{showcase,          *layout,         background,        character.Id,
                           character.NameKey, character.Level, character.Quality, character.Rarity};
}

// The two-character counterpart of VerifySoloLayoutData. Both sides must resolve, since one
// missing record or character rejects the layout as a whole.
std::optional<PlayerProfileVisualizer::DuoLayoutModel>
PlayerProfileVisualizer::VerifyDuoLayoutData(const PlayerProfileInfoModel& profile) const {
    const ProfileLayoutInfoModel* layout = profile.ProfileInfo.Layouts.TryGet(ProfileLayoutType::Duo);
    if (!layout) {
        LOG.Error("VerifyDuoLayoutData : verification not pass cause player profile data is missing");
        return std::nullopt;
    }
    if (layout->ShowcaseIds.size() != 2) {
        LOG.Error("VerifyDuoLayoutData : verification not pass cause showcase ids amount is {0}, not 2",
                  layout->ShowcaseIds.size());
        return std::nullopt;
    }
    const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(layout->BackgroundId);
    if (!background) {
        LOG.Error("VerifyDuoLayoutData : verification not pass cause background id {0} doesn't exist",
                  layout->BackgroundId);
        return std::nullopt;
    }
    Shared<ProfileData> showcases[2];
    CharacterDetail characters[2];
    // Index 0 is the left character and 1 the right, following the order of the saved ids. The
    // model below depends on the same order.
    for (int side = 0; side < 2; ++side) {
        const std::string& id = layout->ShowcaseIds[side];
        showcases[side] = gameDataManager->TryGetProfileShowcaseData(id);
        if (!showcases[side]) {
            LOG.Error("VerifyDuoLayoutData : verification not pass cause showcase id {0} doesn't exist", id);
            return std::nullopt;
        }
        if (!TryGetCharacterDetail(id, profile.CharacterInfos, characters[side])) {
            LOG.Error("VerifyDuoLayoutData : verification not pass cause character detail of showcase {0} is missing",
                      id);
            return std::nullopt;
        }
    }
    DuoLayoutModel model{showcases[0],          showcases[1],          background,
                         characters[0].Id,      characters[1].Id,      characters[0].NameKey,
                         characters[1].NameKey, characters[0].Quality, characters[1].Quality,
                         characters[0].Rarity,  characters[1].Rarity};
    // The bond is read from this account's own progression. A pair that has none on it still shows, with a bond of
    // level 0, rather than leaving the whole page empty.
    TryGetCharacterBondDetail(model.LeftCharacterId, model.RightCharacterId, model.IsFriendly, model.BondLevel,
                              model.IsReachMaxLevel);
    return model;
}

// Fills the part that solo and duo details have in common. Level and IsDetailShown are left at
// their defaults; the solo branch sets both afterwards, and the duo branch sets neither.
UISoloCharacterDetailGroupModel PlayerProfileVisualizer::ToDetailGroupModel(const std::string& nameKey, int quality,
                                                                            CharacterRarityEnum rarity) {
    UISoloCharacterDetailGroupModel detail;
    // The number and colour of the quality effects depend on rarity and quality together, so both
    // go into one lookup.
    const auto [vfxAmount, vfxColor] = CharacterHelper::GetDisplayQualityVFXInfo(rarity, quality);
    detail.CharacterNameKey = nameKey;
    detail.Stars = quality;
    detail.QualityVFXToShowAmount = vfxAmount;
    detail.QualityVFXColor = vfxColor;
    detail.RarityIconAtlasName = std::string(UISpriteAtlasEnum::CharacterRarityStarAtlas->AtlasName);
    detail.RarityIconSpriteName = std::string(rarity->StarIconName);
    return detail;
}

// Chooses the model type by the current layout and returns null when its data does not hold up,
// which makes Populate give up. The models name the splash assets but do not load them; that is
// the work of ShowCharacterSplash.
Shared<BaseUIProfileCharacterGroupModel>
PlayerProfileVisualizer::GetPlayerProfileCharacterGroupModel(const PlayerProfileInfoModel& profile) const {
    switch (profile.ProfileInfo.CurrentLayout) {
    case ProfileLayoutType::Solo: {
        const std::optional<SoloLayoutModel> solo = VerifySoloLayoutData(profile);
        if (!solo) {
            LOG.Error("GetPlayerSoloCharacterGroupModel : can't create solo character group model cause verification "
                      "not pass");
            return nullptr;
        }
        const Shared<UISoloCharacterGroupModel> model = MakeShared<UISoloCharacterGroupModel>();
        model->BGAtlasName = solo->BackgroundData->AssetAtlas;
        model->BGSpriteName = solo->BackgroundData->AssetName;
        model->Character.CharacterSplashAssetName = solo->ProfileShowcaseData->AssetPath;
        model->Detail = ToDetailGroupModel(solo->CharacterLocalizedNameKey, solo->Quality, solo->Rarity);
        model->Detail.Level = solo->Level;
        // The solo layout carries the player's choice whether the character data is visible, so
        // the detail is filled regardless and merely flagged.
        model->Detail.IsDetailShown = solo->ProfileLayoutData.IsShowData;
        return model;
    }
    case ProfileLayoutType::Duo: {
        const std::optional<DuoLayoutModel> duo = VerifyDuoLayoutData(profile);
        if (!duo) {
            LOG.Error("GetPlayerDuoCharacterGroupModel : can't create duo character group model cause verification "
                      "not pass");
            return nullptr;
        }
        const Shared<UIDuoCharacterGroupModel> model = MakeShared<UIDuoCharacterGroupModel>();
        model->BGAtlasName = duo->BackgroundData->AssetAtlas;
        model->BGSpriteName = duo->BackgroundData->AssetName;
        model->LeftCharacter.CharacterSplashAssetName = duo->LeftProfileShowcaseData->AssetPath;
        model->RightCharacter.CharacterSplashAssetName = duo->RightProfileShowcaseData->AssetPath;
        model->Detail.LeftCharacter = ToDetailGroupModel(duo->LeftCharacterLocalizationNameKey,
                                                         duo->LeftCharacterQuality, duo->LeftCharacterRarity);
        model->Detail.RightCharacter = ToDetailGroupModel(duo->RightCharacterLocalizationNameKey,
                                                          duo->RightCharacterQuality, duo->RightCharacterRarity);
        model->Detail.Bond = {duo->IsFriendly, duo->BondLevel, duo->IsReachMaxLevel};
        return model;
    }
    case ProfileLayoutType::Memory: {
        const ProfileLayoutInfoModel* layout = profile.ProfileInfo.Layouts.TryGet(ProfileLayoutType::Memory);
        if (!layout) {
            LOG.Error("GetPlayerMemoryCharacterGroupModel : can't create memory character group model cause player "
                      "profile data is missing");
            return nullptr;
        }
        // The memory record is looked up just to prove that the id exists. The model itself
        // carries nothing, because the picture is put up by ShowMemoryBackground.
        if (!gameDataManager->TryGetMemoryData(layout->MemoryId)) {
            LOG.Error("GetPlayerMemoryCharacterGroupModel : memory id {0} doesn't exist", layout->MemoryId);
            return nullptr;
        }
        return MakeShared<UIMemoryCharacterGroupModel>();
    }
    }
    // The three cases all return, so this point is reached just by a value outside them, for
    // instance a number cast from stored data.
    LOG.Error("{0}: Invalid ProfileLayoutType: {1}", "GetPlayerProfileCharacterGroupModel",
              int(profile.ProfileInfo.CurrentLayout));
    return nullptr;
}

// Separates required data from optional data. A missing current layout, creation date, title or
// avatar ends with no model, while a missing blitz tier or lent character is logged and the rest
// is still shown.
std::optional<UIPlayerProfileDetailModel>
PlayerProfileVisualizer::GetPlayerProfileDetailModel(const PlayerProfileInfoModel& profile) const {
    if (!profile.ProfileInfo.Layouts.TryGet(profile.ProfileInfo.CurrentLayout)) {
        LOG.Error("{0} : can't get {1} data from player profile", "GetPlayerProfileDetailModel",
                  int(profile.ProfileInfo.CurrentLayout));
        return std::nullopt;
    }
    if (!profile.CreatedAt) {
        LOG.Error("GetPlayerProfileDetailModel : player data doesn't have created date");
        return std::nullopt;
    }
    const auto title = PlayerProfileLocalizationHelper::TryGetLocalizedTitle(
        TitleIdOf(profile.TitleInfo, TitleType::Prefix), TitleIdOf(profile.TitleInfo, TitleType::Suffix));
    if (!title)
        return std::nullopt;
    const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(profile.AvatarInfo.AvatarId);
    if (!avatar) {
        LOG.Error("GetPlayerProfileDetailModel : avatar id {0} doesn't exist in gamedata", profile.AvatarInfo.AvatarId);
        return std::nullopt;
    }
    UIPlayerProfileDetailModel detail;
    detail.ProfileImageAtlasName = avatar->IconAtlas;
    detail.ProfileImageSpriteName = avatar->IconName;
    detail.LevelText = std::to_string(gameDataManager->GetPlayerLevel(profile.XP).Level);
    detail.NameText = profile.Name;
    detail.Title = *title;
    detail.SignatureText = profile.SignatureText;
    // Current and previous rank are both given as text, with the default icon in place. The icon
    // is replaced below once a tier is known.
    detail.BlizRank = {RankText(profile.RankInfo.BlitzRank), RankText(profile.PreviousRankInfo.BlitzRank),
                       std::string(PLAYER_PROFILE_ATLAS), std::string(BLITZ_RANK_DEFAULT_ICON)};
    // Rank 0 means unranked, so no tier is looked up and no error is logged for it.
    if (profile.RankInfo.BlitzRank != 0) {
        const Ref<BlitzManager> blitz = SharedContext::Get<BlitzManager>();
        // Tiers belong to a campaign, so a rank can be matched to an icon just while a current
        // campaign is available. If the manager, the campaign or the tier is missing, the chain
        // ends in null and the default icon remains.
        const Shared<BlitzCampaignData> campaign = blitz ? blitz->GetCurrentBlitzCampaign() : nullptr;
        const Shared<BlitzRankingTierData> tier =
            campaign ? gameDataManager->TryGetBlitzRankingTierByRank(campaign->Id, profile.RankInfo.BlitzRank)
                     : nullptr;
        if (tier) {
            detail.BlizRank.RankIconAtlas = tier->IconAtlasName;
            detail.BlizRank.RankIconName = tier->IconSpriteName;
        } else {
            LOG.Error("{0} : gamedata can't get blitz tier data from rank {1}", "GetPlayerProfileDetailModel",
                      profile.RankInfo.BlitzRank);
        }
    }
    detail.ArenaRank = {RankText(profile.RankInfo.ArenaRank), RankText(profile.PreviousRankInfo.ArenaRank),
                        std::string(PLAYER_PROFILE_ATLAS), std::string(ARENA_RANK_ICON)};
    // The profile's character map also contains locked characters, so its size would be too high.
    // With 12 entries of which 4 are locked, the text is "8".
    detail.OwnedCharacterAmountText = std::to_string(
        std::ranges::count_if(profile.CharacterInfos, [](const auto& entry) { return !entry.second.IsLocked; }));
    detail.FirstDateText = DateTimeHelper::GetDateTimeString(*profile.CreatedAt, FIRST_DATE_FORMAT);
    const TaskInfoModel& tasks = profile.TaskInfo;
    // The total is derived from the three trophy counts, so it cannot disagree with them: 2 gold,
    // 3 silver and 5 bronze show as 10.
    detail.TotalAchievementAmountText = std::to_string(tasks.GoldCount + tasks.SilverCount + tasks.BronzeCount);
    detail.GoldTrophyAmountText = std::to_string(tasks.GoldCount);
    detail.SilverTrophyAmountText = std::to_string(tasks.SilverCount);
    detail.BronzeTrophyAmountText = std::to_string(tasks.BronzeCount);
    detail.FriendAmountText = std::to_string(profile.FriendCount);
    const CharacterInfoModel& lent = profile.RentalCharacter;
    // The checks run from the cheapest to the most specific so that the log names what is missing.
    // In each failing branch PactMemberInfoModel keeps its default and the page is still built.
    if (lent.CharacterId.empty()) {
        LOG.Error("GetPactMemberInfoModel : character info for pact member is null");
    } else if (!gameDataManager->TryGetCharacterAssetData(lent.CharacterId)) {
        LOG.Error("GetPactMemberInfoModel : gamedata can't get asset data from character Id {0}", lent.CharacterId);
    } else if (!gameDataManager->TryGetCharacterData(lent.CharacterId)) {
        LOG.Error("GetPactMemberInfoModel : gamedata can't get character data from character Id {0}", lent.CharacterId);
    } else {
        const auto level =
            characterManager ? characterManager->GetPlayerCharacterLevelInfo(lent.XP, lent.LimitBreak) : std::nullopt;
        // The level falls back to 1 when none can be worked out. The conversion may itself come
        // back empty, which leaves the card unset in the same way.
        detail.PactMemberInfoModel = ToPactMemberInfoModel(lent.CharacterId, lent.Quality, level ? level->Level : 1);
    }
    return detail;
}

// Needs the page to be loaded, and returns without a message when the panel is not there yet. Both
// models are complete before the panel is changed, so a profile with missing data never appears
// half filled.
void PlayerProfileVisualizer::Populate(const PlayerProfileInfoModel* playerProfileInfoModel, bool isPreview) {
    if (!playerProfileInfoModel) {
        LOG.Error("Populate: can't populate profile due to playerProfileInfoModel being missing");
        return;
    }
    if (!mainPanel)
        return;
    std::optional<UIPlayerProfileDetailModel> detail = GetPlayerProfileDetailModel(*playerProfileInfoModel);
    if (!detail)
        return;
    Shared<BaseUIProfileCharacterGroupModel> group = GetPlayerProfileCharacterGroupModel(*playerProfileInfoModel);
    if (!group)
        return;
    UIMainPlayerProfileModel model{playerProfileInfoModel->Code, {std::move(*detail), std::move(group)}};
    const ProfileInfoModel& info = playerProfileInfoModel->ProfileInfo;
    mainPanel->Populate(model, isPreview);
    // Follows the panel's own Populate so that the layout is switched once its contents are in
    // place. True asks for the immediate variant of the switch.
    ShowLayout(info.CurrentLayout, true);
}

// The early exits run the callback as well, so a caller waiting on the background continues even
// when the id is empty, unknown or without an asset. On the normal path the callback is handed to
// ShowBackground instead, so it is not run here too.
void PlayerProfileVisualizer::ShowMemoryBackground(const std::string& memoryBackgroundId, Callback<> callback) {
    if (memoryBackgroundId.empty()) {
        LOG.Error("ShowMemoryBackground: Memory background id cannot be null or empty");
        return callback();
    }
    const Shared<ProfileData> memory =
        gameDataManager ? gameDataManager->TryGetMemoryData(memoryBackgroundId) : nullptr;
    if (!memory) {
        LOG.Error("ShowMemoryBackground: GameDataManager doesn't contain profile data for memory background id {0}",
                  memoryBackgroundId);
        return callback();
    }
    if (!loader || memory->AssetName.empty())
        return callback();
    ShowBackground(memory->AssetName, std::move(callback));
}

// Looks up how a character's art is to be placed for a display type, from a table that comes with
// the canvas. The result is null before the page has loaded and when the table has no matching
// entry, so callers must test it.
const UIPlayerProfileSplashArtDetailConfig*
PlayerProfileVisualizer::GetPlayerProfileSplashArtDetailConfig(const std::string& characterId,
                                                               DisplayTypeEnum displayType) const {
    const Shared<UIPlayerProfileSplashArtConfig> table =
        mainCanvas ? mainCanvas->UIPlayerProfileSplashArtConfig() : nullptr;
    if (!table) {
        LOG.Error("GetPlayerProfileSplashArtDetailConfig: splash art config is missing");
        return nullptr;
    }
    const UIPlayerProfileSplashArtDetailConfig* config = nullptr;
    if (!table->TryGetSplashArtConfigByIdAndLayoutType(characterId, displayType, config))
        LOG.Error(
            "GetPlayerProfileSplashArtDetailConfig: no splash art config for character id {0} in display type {1}",
            characterId, int(displayType));
    return config;
}

// Switches the panel to a layout without filling it, so the contents should have been populated
// first. The valid cases return from inside the switch, which leaves the error below for values
// outside the enumeration.
void PlayerProfileVisualizer::ShowLayout(ProfileLayoutType currentLayout, bool isImmediate) {
    if (!mainPanel)
        return;
    switch (currentLayout) {
    case ProfileLayoutType::Solo: mainPanel->ShowSoloLayout(isImmediate); return;
    case ProfileLayoutType::Duo: mainPanel->ShowDuoLayout(isImmediate); return;
    case ProfileLayoutType::Memory: mainPanel->ShowMemoryLayout(isImmediate); return;
    }
    LOG.Error("{0}: Invalid ProfileLayoutType: {1}", "ShowLayout", int(currentLayout));
}

} // namespace pellinor
