/*
 * Drives the layout popup that sits inside the player profile page. Init fetches the shared
 * services, Load requests the page and waits for it, and OnPageLoaded then takes the popup from
 * the canvas and forwards its button events to the visualizer's own. Populate fills the popup from
 * a layout model and records which layout each dropdown row stands for, so a later row change can
 * be reported as a layout type. Dispose undoes the subscriptions and the page request, after which
 * Init must run again before another Load.
 */
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/localization/localization_keys.h"
#include "game/social/visualizers/player_profile_visualizer.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/pages/ui_page_loader.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileLayoutPopupVisualizer");

// Gives the localization key of a dropdown row, not its translated text. A value outside the three
// layouts yields an empty view.
std::string_view LayoutOptionKey(ProfileLayoutType type) {
    switch (type) {
    case ProfileLayoutType::Solo: return LocalizationKeys::MainMenu::PlayerProfile::PROFILE_TYPE_SOLO;
    case ProfileLayoutType::Duo: return LocalizationKeys::MainMenu::PlayerProfile::PROFILE_TYPE_DUO;
    case ProfileLayoutType::Memory: return LocalizationKeys::MainMenu::PlayerProfile::PROFILE_TYPE_MEMORY;
    }
    return {};
}

} // namespace

void PlayerProfileLayoutPopupVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    currentState = State::None;
}

// The state stays None while the page is loading, so the state check alone would let a second call
// through. The started flag closes that gap, and Dispose clears it again.
void PlayerProfileLayoutPopupVisualizer::Load() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load", EnumName(currentState));
        return;
    }
    if (hasLoadCanvasStarted) {
        LOG.Error("{0}: Can't perform loading process due to {1} is not null.", "Load", "loadCanvasCoroutine");
        return;
    }
    hasLoadCanvasStarted = true;
    loadCanvasCoroutine.Restart(LoadCanvasProcess());
}

Routine PlayerProfileLayoutPopupVisualizer::LoadCanvasProcess() {
    if (!uiPageLoader)
        co_return;
    // A page id that is already held is kept, so a page is requested just once until Dispose
    // clears the id.
    if (playerProfilePageLoadedId.IsEmpty())
        playerProfilePageLoadedId = uiPageLoader->LoadUIPage(
            UIPageEnum::PlayerProfile, Bind(this, &PlayerProfileLayoutPopupVisualizer::OnPageLoaded));
    co_await WaitUntil([this] { return uiPageLoader->IsLoadDone(playerProfilePageLoadedId); });
    // The load can count as done a frame before its callback has run.
    if (!mainCanvas)
        if (const Ref<BaseUIPage> page = uiPageLoader->TryGetUIPage(UIPageEnum::PlayerProfile))
            OnPageLoaded(page);
    if (!mainCanvas) {
        LOG.Error("LoadCanvasProcess: Loading process is completed but the result is null");
        co_return;
    }
    // Loaded means that the canvas was found. The popup may still be null at this point, which is
    // why the methods that use it check mainPopup themselves instead of the state.
    currentState = State::Loaded;
}

// Can run twice for one load, from the loader's callback and from LoadCanvasProcess. The second
// run finds mainPopup set and leaves early, otherwise one button press would be forwarded twice. A
// page of another type makes the cast give null, which the load process then reports.
void PlayerProfileLayoutPopupVisualizer::OnPageLoaded(Ref<BaseUIPage> page) {
    mainCanvas = dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get());
    // The popup is the profile panel's, which sets it up with the rest of the page.
    if (!mainCanvas || mainPopup)
        return;
    mainPopup = mainCanvas->GetCustomizeLayoutPopup();
    if (!mainPopup)
        return;
    mainPopup->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    mainPopup->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
    mainPopup->EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    mainPopup->EventCharacterDataCheckBoxClicked.Relay(this, EventShowCharacterDataCheckBoxClicked);
    mainPopup->EventEditCharacterButtonClicked.Relay(this, EventEditRepresentativeButtonClicked);
    mainPopup->EventEditBgButtonClicked.Relay(this, EventEditBackgroundButtonClicked);
    // The popup reports a row index, whose meaning depends on which layouts Populate offered. The
    // lookup turns it back into a layout type, and an index without an entry is logged and not
    // passed on.
    mainPopup->EventDropdownValueChanged.Add(this, [this](int index) {
        const ProfileLayoutType* type = layoutTypeByOptionIndexLookup.TryGet(index);
        if (!type) {
            LOG.Error("{0}: layout type options lookup doesn't contain layout type from option index {1}",
                      "OnDropdownValueChanged", index);
            return;
        }
        EventProfileLayoutTypeChanged(*type);
    });
}

// Subscriptions were registered with this object as their owner, so removing by owner detaches
// them all. That has to happen while mainPopup is still set.
void PlayerProfileLayoutPopupVisualizer::Dispose() {
    if (mainPopup)
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &mainPopup->EventCloseButtonClicked, &mainPopup->EventCancelButtonClicked,
                 &mainPopup->EventConfirmButtonClicked, &mainPopup->EventCharacterDataCheckBoxClicked,
                 &mainPopup->EventEditCharacterButtonClicked, &mainPopup->EventEditBgButtonClicked,
                 &mainPopup->EventDropdownValueChanged})
            event->Remove(this);
    // The wait condition of the coroutine dereferences uiPageLoader, so the coroutine is stopped
    // before that pointer is cleared below.
    loadCanvasCoroutine.Stop();
    hasLoadCanvasStarted = false;
    currentState = State::None;
    // A load still under way or left without a page holds its id as well.
    if (!playerProfilePageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(playerProfilePageLoadedId);
    playerProfilePageLoadedId = {};
    mainCanvas = nullptr;
    mainPopup = nullptr;
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
    layoutTypeByOptionIndexLookup.clear();
}

// Rebuilds the dropdown and the lookup together, then fills the section of the current layout.
// Problems with individual records do not stop it: the popup still appears, with the affected
// picture names left unset.
void PlayerProfileLayoutPopupVisualizer::Populate(const ProfileLayoutInfoModel& layoutInfoModel) {
    if (!mainPopup) {
        LOG.Error("Populate: Can't start populating popup is missing");
        return;
    }
    CustomizeProfileModel model{.SecondaryButtonModel = UIGenericSecondaryButtonModel::FromKey(
                                    LocalizationKeys::MainMenu::PlayerProfile::LAYOUT_CONFIRM_BUTTON)};
    layoutTypeByOptionIndexLookup.clear();
    for (const ProfileLayoutType type : {ProfileLayoutType::Solo, ProfileLayoutType::Duo, ProfileLayoutType::Memory}) {
        if (std::ranges::find(DISABLE_LAYOUTS, type) != std::end(DISABLE_LAYOUTS))
            continue;
        // The option count before the row is added is the index the row will get, so ActiveIndex,
        // the lookup and the option list agree. If DISABLE_LAYOUTS held just Duo, Solo would be
        // row 0 and Memory row 1, and a current Memory layout would set ActiveIndex to 1. A
        // current layout that is disabled leaves ActiveIndex at its default.
        if (type == layoutInfoModel.Layout)
            model.ActiveIndex = Count(model.DropdownOptions);
        layoutTypeByOptionIndexLookup[Count(model.DropdownOptions)] = type;
        model.DropdownOptions.emplace_back(LayoutOptionKey(type));
    }
    mainPopup->PopulateMain(&model);
    const ProfileLayoutModel layout = GetLayoutModel(layoutInfoModel);
    switch (layoutInfoModel.Layout) {
    case ProfileLayoutType::Solo: mainPopup->PopulateAndShowSoloLayout(layout); break;
    case ProfileLayoutType::Duo: mainPopup->PopulateAndShowDuoLayout(layout); break;
    case ProfileLayoutType::Memory: mainPopup->PopulateAndShowMemoryLayout(layout); break;
    }
    // Populate may also refresh a popup that is already open, in which case it is not shown a
    // second time.
    if (!mainPopup->IsShown())
        mainPopup->Show();
}

// Collects the texts, the background icon and the character icons for one layout. A missing record
// leaves its names at their defaults, and Memory skips the characters because that layout shows
// none.
ProfileLayoutModel PlayerProfileLayoutPopupVisualizer::GetLayoutModel(const ProfileLayoutInfoModel& layout) const {
    ProfileLayoutModel model{.RepresentativeTextKey = LocalizationKeys::MainMenu::PlayerProfile::REPRESENTATIVE,
                             .BgTextKey = LocalizationKeys::MainMenu::PlayerProfile::BACKGROUND,
                             .IsShowCharacterData = layout.IsShowData};
    if (const Shared<ProfileData> background = GetBackgroundDataFromProfileLayoutType(layout)) {
        model.BgAtlasName = background->IconAtlas;
        model.BgSpriteName = background->IconName;
    }
    if (layout.Layout != ProfileLayoutType::Memory)
        if (const std::optional<ShowcaseCharacterInfoModel> showcase =
                ConvertDataToShowcaseCharacterInfoModel(layout)) {
            model.LeftCharacterAtlasName = showcase->LeftCharacterIconAtlas;
            model.LeftCharacterSpriteName = showcase->LeftCharacterIconName;
            model.RightCharacterAtlasName = showcase->RightCharacterIconAtlas;
            model.RightCharacterSpriteName = showcase->RightCharacterIconName;
        }
    return model;
}

Shared<ProfileData>
PlayerProfileLayoutPopupVisualizer::GetBackgroundDataFromProfileLayoutType(const ProfileLayoutInfoModel& layout) const {
    // A Memory layout takes its picture from the memory record. When that id is unknown, the error
    // is logged and the layout's ordinary background id is tried instead, so the result is null
    // just when both lookups fail.
    if (layout.Layout == ProfileLayoutType::Memory) {
        if (const Shared<ProfileData> memory = gameDataManager->TryGetMemoryData(layout.MemoryId))
            return memory;
        LOG.Error("GetBackgroundDataFromProfileLayoutType: memoryId {0} doesn't exist", layout.MemoryId);
    }
    const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(layout.BackgroundId);
    if (!background)
        LOG.Error("GetBackgroundDataFromProfileLayoutType: backgroundId {0} doesn't exist", layout.BackgroundId);
    return background;
}

std::optional<PlayerProfileLayoutPopupVisualizer::ShowcaseCharacterInfoModel>
PlayerProfileLayoutPopupVisualizer::ConvertDataToShowcaseCharacterInfoModel(
    const ProfileLayoutInfoModel& layout) const {
    const bool isSolo = layout.Layout == ProfileLayoutType::Solo;
    // The count must match exactly, since records are read by fixed position further down. A Solo
    // layout with two ids is refused as much as a Duo layout with one.
    if (layout.ShowcaseIds.size() != (isSolo ? SOLO_SHOW_CASE_CHARACTER_AMOUNT : DUO_SHOW_CASE_CHARACTER_AMOUNT)) {
        LOG.Error("{}",
                  isSolo ? "ConvertDataToShowcaseCharacterInfoModel : showcase ids amount not met requirement for solo "
                           "layout"
                         : "ConvertDataToShowcaseCharacterInfoModel : showcase ids amount not met requirement for duo "
                           "layout");
        return std::nullopt;
    }
    std::vector<Shared<ProfileData>> records;
    for (const std::string& id : layout.ShowcaseIds) {
        records.push_back(gameDataManager->TryGetProfileShowcaseData(id));
        // One unknown id rejects the whole set, so a Duo layout never comes back with just half of
        // its pair.
        if (!records.back()) {
            LOG.Error("ConvertDataToShowcaseCharacterInfoModel: profileShowcaseId {0} doesn't exist", id);
            return std::nullopt;
        }
    }
    // The first id is the left character and the second the right. For Solo the right-hand names
    // keep their defaults.
    ShowcaseCharacterInfoModel info{records[0]->IconAtlas, records[0]->IconName};
    if (!isSolo) {
        info.RightCharacterIconAtlas = records[1]->IconAtlas;
        info.RightCharacterIconName = records[1]->IconName;
    }
    return info;
}

// Previews a newly picked background without a full Populate. The picture comes from backgroundId
// and the ids stored in the layout are not read; the layout merely tells which section to update.
// For Memory the same argument is looked up as a memory id.
void PlayerProfileLayoutPopupVisualizer::UpdateSelectedBackgroundImage(const ProfileLayoutInfoModel& layout,
                                                                       const std::string& backgroundId) {
    if (!mainPopup)
        return;
    const bool isMemory = layout.Layout == ProfileLayoutType::Memory;
    const Shared<ProfileData> record = isMemory ? gameDataManager->TryGetMemoryData(backgroundId)
                                                : gameDataManager->TryGetBackgroundData(backgroundId);
    if (!record) {
        LOG.Error("UpdateSelectedBackgroundImage: backgroundId {0} doesn't exist", backgroundId);
        return;
    }
    switch (layout.Layout) {
    case ProfileLayoutType::Solo:
        mainPopup->UpdateSoloSelectedBackgroundImage(record->IconAtlas, record->IconName);
        break;
    case ProfileLayoutType::Duo:
        mainPopup->UpdateDuoSelectedBackgroundImage(record->IconAtlas, record->IconName);
        break;
    case ProfileLayoutType::Memory:
        mainPopup->UpdateMemorySelectedBackgroundImage(record->IconAtlas, record->IconName);
        break;
    }
}

// Takes the ids from the layout passed in, so the caller must have put the new selection there
// first. Solo passes empty names for the right side, and Memory is refused because it has no
// characters.
void PlayerProfileLayoutPopupVisualizer::UpdateSelectedShowcaseCharacterImage(const ProfileLayoutInfoModel& layout) {
    if (!mainPopup)
        return;
    if (layout.Layout == ProfileLayoutType::Memory) {
        LOG.Error("{0}: Invalid ProfileLayoutType: {1}", "UpdateSelectedShowcaseCharacterImage", int(layout.Layout));
        return;
    }
    const std::optional<ShowcaseCharacterInfoModel> info = ConvertDataToShowcaseCharacterInfoModel(layout);
    if (!info)
        return;
    if (layout.Layout == ProfileLayoutType::Duo)
        mainPopup->UpdateDuoSelectedShowcaseCharacterImage(info->LeftCharacterIconAtlas, info->LeftCharacterIconName,
                                                           info->RightCharacterIconAtlas, info->RightCharacterIconName);
    else
        mainPopup->UpdateSoloSelectedShowcaseCharacterImage(info->LeftCharacterIconAtlas, info->LeftCharacterIconName,
                                                            "", "");
}

void PlayerProfileLayoutPopupVisualizer::SetCheckBoxState(bool isShowData) {
    if (!mainPopup) {
        LOG.Error("Populate: Can't start set check box state because popup is missing");
        return;
    }
    mainPopup->SetCheckBoxState(isShowData);
}

// Hides the popup but keeps the page and the subscriptions, so Populate can bring it back without
// another load.
void PlayerProfileLayoutPopupVisualizer::HidePopup() {
    if (!mainPopup) {
        LOG.Error("HidePopup: Can't popup beccause layout customize popup is missing");
        return;
    }
    mainPopup->Hide();
}

// Gathers icon atlases from all of the player's saved layouts, not just the current one, so
// switching layout in the popup finds its pictures ready. The returned id must go to
// UnPreloadAtlas when they are no longer needed.
Guid PlayerProfileLayoutPopupVisualizer::PreloadAtlas(Callback<> callback) const {
    std::vector<std::string> atlases;
    // Accepts null, so the callers below can log a missing record and still pass it on. Names are
    // kept once: a background and a showcase that share an atlas add one entry.
    const auto add = [&atlases](const Shared<ProfileData>& record) {
        if (record && !record->IconAtlas.empty() && std::ranges::find(atlases, record->IconAtlas) == atlases.end())
            atlases.push_back(record->IconAtlas);
    };
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    const auto* layouts = users ? &users->UserData().GetPlayerProfile().PlayerProfileLayouts() : nullptr;
    if (!layouts || !*layouts)
        LOG.Error("GetAtlasesToPreload : player profile data is missing");
    else
        for (const auto& [type, layout] : **layouts) {
            if (!layout)
                continue;
            if (type == ProfileLayoutType::Memory) {
                if (layout->MemoryId.empty())
                    continue;
                const Shared<ProfileData> memory = gameDataManager->TryGetMemoryData(layout->MemoryId);
                if (!memory)
                    LOG.Error("AddProfileMemoryIconAtlasToPreload: memoryId {0} doesn't exist", layout->MemoryId);
                add(memory);
                continue;
            }
            if (!layout->BackgroundId.empty()) {
                const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(layout->BackgroundId);
                if (!background)
                    LOG.Error("AddProfileBackgroundIconAtlasToPreload: backgroundId {0} doesn't exist",
                              layout->BackgroundId);
                add(background);
            }
            for (const std::string& id : layout->ShowcaseIds) {
                if (id.empty())
                    continue;
                const Shared<ProfileData> showcase = gameDataManager->TryGetProfileShowcaseData(id);
                if (!showcase)
                    LOG.Error("AddProfileShowcaseIconAtlasesToPreLoad: profileShowcaseId {0} doesn't exist", id);
                add(showcase);
            }
        }
    // With nothing to load the callback runs at once, so the caller is not left waiting. The empty
    // id returned here is one that UnPreloadAtlas ignores.
    if (atlases.empty()) {
        callback();
        return {};
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

void PlayerProfileLayoutPopupVisualizer::UnPreloadAtlas(Guid id) const {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

bool PlayerProfileLayoutPopupVisualizer::IsShown() const {
    return mainPopup && mainPopup->IsShown();
}

} // namespace pellinor
