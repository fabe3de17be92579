/*
 * Loads the profile page and fills it with one character's texts and images. Load starts a routine
 * that waits for the page, while PopulateProfilePanel looks up the character's records, converts
 * them to a model and hands that to the panel if there is one. The atlases can be preloaded
 * separately, through an id that the caller keeps and gives back. Init must come before Load, and
 * Unload makes another Load possible.
 */
#include "game/cadet/visualizers/character_profile_info_visualizer.h"

#include "engine/core/enum_names.h"

#include "game/data/game_data_manager.h"
#include "game/data/records/character_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/services/localization/localization_keys.h"
#include "game/ui/pages/ui_page_loader.h"

namespace pellinor {

void CharacterProfileInfoVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    currentState = State::None;
}

void CharacterProfileInfoVisualizer::Load() {
    if (currentState != State::None) {
        LogError(fmt::format("Load: Can't perform loading process in {} state.", EnumName(currentState)));
        return;
    }
    // The state alone is not enough: Unload sets it to None without stopping the routine, so an
    // earlier load may still be waiting.
    if (loadPageRoutine.IsRunning()) {
        LogError("Load: Can't perform loading process due to loadPageRoutine is not null.");
        return;
    }
    loadPageRoutine.Restart(LoadPlayerCharacterProfilePanel());
}

Routine CharacterProfileInfoVisualizer::LoadPlayerCharacterProfilePanel() {
    if (isLoadPageCalled) {
        LogError(
            "LoadPlayerCharacterProfilePanel: Load process should not be called multiple times without unloading.");
        co_return;
    }
    // Records that Unload has something to undo, and blocks a second request until then.
    isLoadPageCalled = true;
    currentState = State::Loading;
    if (!uiPageLoader)
        co_return;
    // Reset before the request, so that an arrival reported from inside LoadUIPage is not lost.
    isPageArrived = false;
    playerCharacterProfileLoadedId =
        uiPageLoader->LoadUIPage(UIPageEnum::PlayerCharacterProfile, Bind(this, [this](Ref<BaseUIPage> page) {
                                     isPageArrived = true;
                                     mainPanel = dynamic_cast<UIPlayerCharacterProfilePanel*>(page.Get());
                                     if (!mainPanel) {
                                         LogError("LoadPlayerCharacterProfilePanel: panel can not be null.");
                                         return;
                                     }
                                     mainPanel->Initialize();
                                     // Behind the character page, whose list and tabs stay on top.
                                     mainPanel->GetTransform()->SetAsFirstSibling();
                                 }));
    // Waiting for the callback alone would hang if the loader finished without a page, so the
    // loader's own done state ends the wait as well.
    co_await WaitUntil([this] { return isPageArrived || uiPageLoader->IsLoadDone(playerCharacterProfileLoadedId); });
    // Gives a callback that comes just after the loader is done one more frame to deliver the
    // page.
    if (!isPageArrived)
        co_await NextFrame();
    // Reached without a page too, so code that uses mainPanel has to test it even in this state.
    currentState = State::Loaded;
}

Set<std::string> CharacterProfileInfoVisualizer::GetAtlasesToPreload(const std::string& characterId) const {
    const Shared<PlayableCharacterProfileData> profile =
        gameDataManager ? gameDataManager->TryGetPlayableCharacterProfileData(characterId) : nullptr;
    if (!profile) {
        LogError(fmt::format("GetAtlasesToPreload: Can't get atlases to preload because {} character profile data is "
                             "missing.",
                             characterId));
        return {};
    }
    // A set, because several images can share an atlas. If both backgrounds are in A, the
    // character is in B and the signature has no atlas, the result is A and B.
    Set<std::string> atlases;
    // Loops over pointers so that the names are not copied; empty names are skipped because they
    // stand for no atlas.
    for (const std::string* name : {&profile->BackgroundIconAtlas, &profile->ProfileBackgroundIconAtlas,
                                    &profile->CharacterIconAtlas, &profile->SignatureIconAtlas})
        if (!name->empty())
            atlases.insert(*name);
    return atlases;
}

Guid CharacterProfileInfoVisualizer::PreloadAtlas(const std::string& characterId, Callback<> callback) {
    const Set<std::string> atlases = GetAtlasesToPreload(characterId);
    // With nothing to load, which includes a missing profile, the callback runs at once so that a
    // caller waiting for it can go on. The empty id returned then is one that UnPreloadAtlas
    // ignores.
    if (atlases.empty()) {
        if (callback)
            callback();
        return {};
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(std::vector<std::string>(atlases.begin(), atlases.end()),
                                                     std::move(callback));
}

// The caller passes back the id it got from PreloadAtlas, since this object does not store it.
void CharacterProfileInfoVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

void CharacterProfileInfoVisualizer::PopulateProfilePanel(const std::string& characterId) {
    const std::optional<UICharacterProfilePanelModel> model = ConvertDataToUIProfileModel(characterId);
    // If the conversion fails, the panel is not touched and keeps what it showed before; the
    // reason has already been logged.
    if (model && mainPanel)
        mainPanel->Populate(*model);
}

std::optional<UICharacterProfilePanelModel>
CharacterProfileInfoVisualizer::ConvertDataToUIProfileModel(const std::string& characterId) const {
    // Logs the reason and returns nullopt, so each check below can leave in one statement. All
    // checks come before the model is built, so a half-filled one is never returned.
    const auto fail = [this, &characterId](std::string_view reason) {
        LogError(fmt::format(
            "ConvertDataToUIProfileModel: Can't get convet data to UICharacterProfilePanelModel because {}{}",
            characterId, reason));
        return std::nullopt;
    };
    if (!gameDataManager)
        return fail(" character profile data is missing.");
    const Shared<PlayableCharacterProfileData> profile =
        gameDataManager->TryGetPlayableCharacterProfileData(characterId);
    if (!profile)
        return fail(" character profile data is missing.");
    const Shared<PlayableCharacterData> character = gameDataManager->TryGetPlayableCharacterData(characterId);
    if (!character)
        return fail(" character data is missing.");
    // The empty test has to come first, since front() on an empty vector is undefined. The entry
    // itself can also be null.
    if (character->ElementTypes.empty() || !character->ElementTypes.front())
        return fail(" element is missing.");
    const auto localized = [](const std::string& key) { return LocalizationHelper::GetLocalizedString(key); };
    UICharacterProfilePanelModel model;
    model.BackgroundModel = {profile->BackgroundIconAtlas, profile->BackgroundIconName,
                             profile->ProfileBackgroundIconAtlas, profile->ProfileBackgroundIconName};
    model.CharacterImageModel = {profile->CharacterIconAtlas, profile->CharacterIconName,
                                 profile->CharacterBackgroundIconAtlas, profile->CharacterBackgroundIconName};
    UICharacterProfileDetailModel& detail = model.CharacterDetailModel;
    detail.SignatureImageAtlasName = profile->SignatureIconAtlas;
    detail.SignatureImageSpriteName = profile->SignatureIconName;
    detail.GroupText = localized(profile->LocalizaitonGroupName);
    detail.NameText = localized(profile->LocalizaitonFullName);
    detail.NumberText = profile->StudentNumber;
    detail.BirthdayText = GetBirthDateText(profile->BirthDate, profile->LocalizationBirthMonth);
    // The height goes in as an argument of a localized format, so each language can place the
    // number and its unit as it needs.
    detail.HeightText =
        LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Profile::HEIGHT_FORMAT, {profile->Height});
    detail.OriginText = localized(profile->LocalizaitonOriginName);
    // A character can have several elements, but the profile shows the first one only.
    detail.ElementText = localized(std::string(character->ElementTypes.front()->LocalizationNameKey));
    detail.AnimaGearText = localized(profile->LocalizaitonAnimaGearName);
    detail.HobbyText = localized(profile->LocalizaitonHobbyName);
    detail.DescriptionText = localized(profile->LocalizaitonCharacterDetail);
    return model;
}

// Passes two arguments in a fixed order, the day with its suffix and then the month's name. For
// day 21 the first is "21" followed by what GetDaySuffix(21) returns. The localized format decides
// how they are arranged.
std::string CharacterProfileInfoVisualizer::GetBirthDateText(int day, const std::string& localizationMonthKey) {
    return LocalizationHelper::GetLocalizedString(LocalizationKeys::Cadet::Profile::BIRTHDAY_FORMAT,
                                                  {std::to_string(day) + DateTimeHelper::GetDaySuffix(day),
                                                   LocalizationHelper::GetLocalizedString(localizationMonthKey)});
}

void CharacterProfileInfoVisualizer::Show() {
    if (!mainPanel)
        return LogError("Show: profile panel is missing.");
    mainPanel->Show();
}

void CharacterProfileInfoVisualizer::Hide() {
    if (!mainPanel)
        return LogError("Hide: profile panel is missing.");
    mainPanel->Hide();
}

void CharacterProfileInfoVisualizer::Depopulate() {
    // The reference and the load id stay set, because giving the page back is left to Unload.
    if (mainPanel)
        mainPanel->Dispose();
}

void CharacterProfileInfoVisualizer::Unload() {
    if (isLoadPageCalled) {
        isLoadPageCalled = false;
        // The id is checked too, as a load that found no page loader never received one.
        if (uiPageLoader && !playerCharacterProfileLoadedId.IsEmpty())
            uiPageLoader->UnloadUIPage(playerCharacterProfileLoadedId);
        playerCharacterProfileLoadedId = {};
        mainPanel = nullptr;
    }
    currentState = State::None;
}

void CharacterProfileInfoVisualizer::Dispose() {
    Unsubscribe();
    // Has to come before Unload, which clears mainPanel and would leave nothing to dispose.
    Depopulate();
    if (currentState != State::None)
        Unload();
    // Stopped before uiPageLoader is cleared, because the routine's wait condition calls it.
    loadPageRoutine.Stop();
    playerCharacterProfileLoadedId = {};
    uiPageLoader = nullptr;
    gameDataManager = nullptr;
}

void CharacterProfileInfoVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CharacterProfileInfoVisualizer").On(LogChannel::All).Error("{}", message);
}

} // namespace pellinor
