#include "game/social/visualizers/player_profile_visualizer.h"

#include "game/data/character/character_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/records/campaign_data.h"
#include "game/data/records/character_data.h"
#include "game/data/records/profile_data.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/foundation/time/date_time_helper.h"
#include "game/modes/blitz/blitz_manager.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/ui/pages/ui_page_loader.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileVisualizer");
constexpr Logger POPUP_LOG("{0}| ", "PlayerProfileAdjustmentPopupVisualizer");
constexpr std::string_view FIRST_DATE_FORMAT = "dd MMM yy";
constexpr std::string_view AVATAR_POPUP_TITLE_KEY = "player-profile/popup/adjust-image/header";
constexpr std::string_view AVATAR_POPUP_CONFIRM_KEY = "player-profile/popup/adjust-image/confirm-button";
constexpr std::string_view EMPTY_SIGNATURE_KEY = "player-profile/popup/adjust-signature/validate-desc/empty-signature";
constexpr std::string_view RESTRICTED_SIGNATURE_KEY =
    "player-profile/popup/adjust-signature/validate-desc/restricted-word";

std::string TitleIdOf(const TitleInfoModel& titles, TitleType type) {
    const std::string* id = titles.TitleIdByType.TryGet(type);
    return id ? *id : std::string();
}

/// The avatars in the player's inventory, in its order.
std::vector<std::string> OwnedAvatarIds(const GameDataManager& gameData) {
    std::vector<std::string> ids;
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (!users)
        return ids;
    for (const auto& [id, item] : users->UserData().GetPlayerInventory().InventoryItems())
        if (gameData.TryGetAvatarData(id) && users->UserData().GetPlayerInventory().GetOwnedAmount(id) > 0)
            ids.push_back(id);
    return ids;
}

} // namespace

// ---- Page

PlayerProfileVisualizer::PlayerProfileVisualizer() = default;
PlayerProfileVisualizer::~PlayerProfileVisualizer() = default;

void PlayerProfileVisualizer::Init() {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    gameDataManager = SharedContext::Get<GameDataManager>();
    characterManager = SharedContext::Get<CharacterManager>();
    currentState = State::None;
}

void PlayerProfileVisualizer::Load() {
    if (currentState != State::None) {
        LOG.Error("{0}: Can't perform loading process in {1} state.", "Load", int(currentState));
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
    currentState = State::Loaded;
}

void PlayerProfileVisualizer::OnPageLoaded(Ref<BaseUIPage> page) {
    mainCanvas = dynamic_cast<UIMainPlayerProfileCanvas*>(page.Get());
    mainPanel = mainCanvas ? mainCanvas->MainPanel() : nullptr;
    if (!mainPanel) {
        LOG.Error("LoadCanvasProcess: main player profile panel can not be null.");
        return;
    }
    mainPanel->Init();
    splashLoader = MakeOwned<SplashArtSimpleLoader>();
    splashLoader->Init(mainPanel->ShowcaseArt() ? mainPanel->ShowcaseArt()->GetTransform() : nullptr);
    mainPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    mainPanel->EventEditNameButtonClicked.Relay(this, EventEditNameButtonClicked);
    mainPanel->EventEditSignatureButtonClicked.Relay(this, EventEditSignatureButtonClicked);
    mainPanel->EventEditProfileImageButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    mainPanel->EventEditTitleButtonClicked.Relay(this, EventEditTitleButtonClicked);
    mainPanel->EventCopyUIDButtonClicked.Relay(this, EventCopyUIDButtonClicked);
}

void PlayerProfileVisualizer::Show() {
    if (mainCanvas)
        mainCanvas->Show();
}

void PlayerProfileVisualizer::Hide() {
    if (mainCanvas)
        mainCanvas->Hide();
}

void PlayerProfileVisualizer::Dispose() {
    loadRoutine.Stop();
    if (splashLoader) {
        splashLoader->DeSpawnSplashArt();
        splashLoader->Dispose();
    }
    shownCharacterId.clear();
    splashLoader = nullptr;
    if (mainPanel) {
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &mainPanel->EventCloseButtonClicked, &mainPanel->EventEditNameButtonClicked,
                 &mainPanel->EventEditSignatureButtonClicked, &mainPanel->EventEditProfileImageButtonClicked,
                 &mainPanel->EventEditTitleButtonClicked, &mainPanel->EventCopyUIDButtonClicked})
            event->Remove(this);
        mainPanel->Depopulate();
        mainPanel->Dispose();
    }
    if (!playerProfilePageLoadedId.IsEmpty() && uiPageLoader)
        uiPageLoader->UnloadUIPage(playerProfilePageLoadedId);
    playerProfilePageLoadedId = {};
    mainCanvas = nullptr;
    mainPanel = nullptr;
    currentState = State::None;
    gameDataManager = nullptr;
    characterManager = nullptr;
}

Guid PlayerProfileVisualizer::PreloadAtlas(const ProfileLayoutInfoModel& layout, const std::string& avatarId,
                                           Callback<> callback) {
    std::vector<std::string> atlases;
    const auto add = [&atlases](const std::string& atlas) {
        if (!atlas.empty() && std::ranges::find(atlases, atlas) == atlases.end())
            atlases.push_back(atlas);
    };
    std::vector<std::string> avatars = OwnedAvatarIds(*gameDataManager);
    if (!avatarId.empty())
        avatars.insert(avatars.begin(), avatarId);
    for (const std::string& id : avatars) {
        if (const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(id))
            add(avatar->IconAtlas);
        else
            LOG.Error("GetProfileAvatarAtlasToPreload : avatar id {0} doesn't exist in gamedata", id);
    }
    for (const std::string& id : layout.ShowcaseIds) {
        if (const Shared<ProfileData> showcase = gameDataManager->TryGetProfileShowcaseData(id))
            add(showcase->AssetAtlas);
        else
            LOG.Error("GetProfileShowcaseAtlasesToPreLoad: profileShowcaseId {0} doesn't exist", id);
    }
    return UISimpleAtlasSpriteHelper::PreloadAtlases(atlases, std::move(callback));
}

void PlayerProfileVisualizer::UnPreloadAtlas(Guid id) {
    if (!id.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(id);
}

void PlayerProfileVisualizer::ShowCharacterSplash(const std::string& showcaseId) {
    if (!splashLoader || !mainPanel)
        return;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager->TryGetCharacterAssetDataFromProfileShowcaseId(showcaseId);
    if (!asset) {
        LOG.Error("ShowCharacterSplash: GameDataManager doesn't contain profile showcase data for showcase id {0}",
                  showcaseId);
        splashLoader->DeSpawnSplashArt();
        shownCharacterId.clear();
        return;
    }
    // The same showcase is not loaded again.
    if (shownCharacterId == asset->ID)
        return;
    shownCharacterId = asset->ID;
    splashLoader->SpawnSplashArt(asset->ID, mainPanel->ShowcaseArt().Get(), nullptr);
}

std::optional<UIPlayerProfileDetailModel>
PlayerProfileVisualizer::GetPlayerProfileDetailModel(const PlayerProfileInfoModel& profile) const {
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
    detail.Name = profile.Name;
    detail.Title = *title;
    detail.Signature = profile.SignatureText;
    detail.BlitzRank = {RankText(profile.RankInfo.BlitzRank), RankText(profile.PreviousRankInfo.BlitzRank)};
    detail.ArenaRank = {RankText(profile.RankInfo.ArenaRank), RankText(profile.PreviousRankInfo.ArenaRank)};
    detail.OwnedCharacters = std::to_string(
        std::ranges::count_if(profile.CharacterInfos, [](const auto& entry) { return !entry.second.IsLocked; }));
    detail.FirstDate = DateTimeHelper::GetDateTimeString(*profile.CreatedAt, FIRST_DATE_FORMAT);
    const TaskInfoModel& tasks = profile.TaskInfo;
    detail.TotalAchievements = std::to_string(tasks.GoldCount + tasks.SilverCount + tasks.BronzeCount);
    detail.Gold = std::to_string(tasks.GoldCount);
    detail.Silver = std::to_string(tasks.SilverCount);
    detail.Bronze = std::to_string(tasks.BronzeCount);
    detail.Friends = std::to_string(profile.FriendCount);
    const CharacterInfoModel& lent = profile.RentalCharacter;
    if (lent.CharacterId.empty()) {
        LOG.Error("GetPactMemberInfoModel : character info for pact member is null");
    } else if (!gameDataManager->TryGetCharacterData(lent.CharacterId)) {
        LOG.Error("GetPactMemberInfoModel : gamedata can't get character data from character Id {0}", lent.CharacterId);
    } else {
        const auto level =
            characterManager ? characterManager->GetPlayerCharacterLevelInfo(lent.XP, lent.LimitBreak) : std::nullopt;
        detail.PactMember = SquadVisualizerHelper::ConvertToUISquadCharacterSlotModel(
            lent.CharacterId, lent.Quality, level ? level->Level : 1, false, std::nullopt, false);
    }
    return detail;
}

std::optional<UIPlayerProfileShowcaseModel>
PlayerProfileVisualizer::GetShowcaseModel(const PlayerProfileInfoModel& profile) const {
    const ProfileLayoutInfoModel* layout = profile.ProfileInfo.Layouts.TryGet(profile.ProfileInfo.CurrentLayout);
    if (!layout || layout->ShowcaseIds.empty())
        return std::nullopt;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager->TryGetCharacterAssetDataFromProfileShowcaseId(layout->ShowcaseIds.front());
    if (!asset)
        return std::nullopt;
    UIPlayerProfileShowcaseModel model;
    model.CharacterId = asset->ID;
    model.CharacterName = LocalizationHelper::GetLocalizedString(asset->LocalizedNameKey);
    model.IsDetailShown = layout->IsShowData;
    if (const CharacterInfoModel* character = profile.CharacterInfos.TryGet(asset->ID); character && characterManager)
        if (const auto level = characterManager->GetPlayerCharacterLevelInfo(character->XP, character->LimitBreak))
            model.LevelText = std::to_string(level->Level);
    return model;
}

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
    mainPanel->Populate({playerProfileInfoModel->Code, std::move(*detail), GetShowcaseModel(*playerProfileInfoModel)},
                        isPreview);
}

// ---- Edit popups

void PlayerProfileAdjustmentPopupVisualizer::Init(PlayerProfileVisualizer& profileVisualizer) {
    gameDataManager = SharedContext::Get<GameDataManager>();
    panel = profileVisualizer.MainPanel();
    if (!panel)
        return;
    const Ref<BaseUITextAdjustmentPopup>& name = panel->NamePopup();
    const Ref<BaseUITextAdjustmentPopup>& signature = panel->SignaturePopup();
    name->EventInputTextChanged.Relay(this, EventEditNameInputTextChanged);
    name->EventConfirmButtonClicked.Relay(this, EventEditNameConfirmButtonClicked);
    signature->EventInputTextChanged.Relay(this, EventEditSignatureInputTextChanged);
    signature->EventConfirmButtonClicked.Relay(this, EventEditSignatureConfirmButtonClicked);
    for (const Ref<BaseUITextAdjustmentPopup>* popup : {&name, &signature}) {
        (*popup)->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
        (*popup)->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    }
    const Ref<UICharacterIconSelectionPopup>& avatar = panel->AvatarPopup();
    avatar->EventNodeClicked.Add(this, &PlayerProfileAdjustmentPopupVisualizer::OnAvatarNodeClicked);
    avatar->EventConfirmButtonClicked.Relay(this, EventEditCharacterIconConfirmButtonClicked);
    avatar->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
    avatar->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    avatar->EventBackgroundButtonClicked.Relay(this, EventCloseButtonClicked);
    const Ref<UIPlayerTitleSelectionPopup>& title = panel->TitlePopup();
    title->EventPrefixTitleSelected.Add(this, [this](const std::string& id) {
        selectedPrefixId = id;
        PopulateTitlePopup();
        EventPrefixTitleSelected(id);
    });
    title->EventSuffixTitleSelected.Add(this, [this](const std::string& id) {
        selectedSuffixId = id;
        PopulateTitlePopup();
        EventSuffixTitleSelected(id);
    });
    title->EventConfirmButtonClicked.Relay(this, EventEditTitleConfirmButtonClicked);
    title->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
    title->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowTitlePopup(const std::string& prefixId, const std::string& suffixId) {
    if (!panel)
        return;
    HideCurrentOpenPopup();
    selectedPrefixId = prefixId;
    selectedSuffixId = suffixId;
    PopulateTitlePopup();
    panel->TitlePopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::PopulateTitlePopup() {
    UIPlayerTitleSelectionModel model;
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (users && gameDataManager)
        for (const auto& [id, item] : users->UserData().GetPlayerInventory().InventoryItems()) {
            const Shared<TitleData> title = gameDataManager->TryGetTitleData(id);
            if (!title || users->UserData().GetPlayerInventory().GetOwnedAmount(id) <= 0)
                continue;
            const bool isPrefix = title->Type == TitleType::Prefix;
            (isPrefix ? model.PrefixNodes : model.SuffixNodes)
                .push_back({.TitleId = id,
                            .TitleText = LocalizationHelper::GetLocalizedString(title->LocalizationDescription),
                            .IsSelected = id == (isPrefix ? selectedPrefixId : selectedSuffixId)});
        }
    if (auto preview = PlayerProfileLocalizationHelper::TryGetLocalizedTitle(selectedPrefixId, selectedSuffixId))
        model.Preview = *preview;
    panel->TitlePopup()->Populate(model);
}

void PlayerProfileAdjustmentPopupVisualizer::Dispose() {
    if (panel) {
        for (const Ref<BaseUITextAdjustmentPopup>* popup : {&panel->NamePopup(), &panel->SignaturePopup()})
            if (*popup)
                for (EventBase* event : std::initializer_list<EventBase*>{
                         &(*popup)->EventInputTextChanged, &(*popup)->EventConfirmButtonClicked,
                         &(*popup)->EventCancelButtonClicked, &(*popup)->EventCloseButtonClicked})
                    event->Remove(this);
        if (const Ref<UIPlayerTitleSelectionPopup>& title = panel->TitlePopup())
            for (EventBase* event :
                 std::initializer_list<EventBase*>{&title->EventPrefixTitleSelected, &title->EventSuffixTitleSelected,
                                                   &title->EventConfirmButtonClicked, &title->EventCancelButtonClicked,
                                                   &title->EventCloseButtonClicked})
                event->Remove(this);
        if (const Ref<UIPlayerTitleSelectionPopup>& title = panel->TitlePopup())
            for (EventBase* event :
                 std::initializer_list<EventBase*>{&title->EventPrefixTitleSelected, &title->EventSuffixTitleSelected,
                                                   &title->EventConfirmButtonClicked, &title->EventCancelButtonClicked,
                                                   &title->EventCloseButtonClicked})
                event->Remove(this);
        if (const Ref<UICharacterIconSelectionPopup>& avatar = panel->AvatarPopup())
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &avatar->EventNodeClicked, &avatar->EventConfirmButtonClicked, &avatar->EventCancelButtonClicked,
                     &avatar->EventCloseButtonClicked, &avatar->EventBackgroundButtonClicked})
                event->Remove(this);
    }
    panel = nullptr;
    gameDataManager = nullptr;
}

void PlayerProfileAdjustmentPopupVisualizer::ShowNamePopup(const std::string& name) {
    if (!panel)
        return;
    HideCurrentOpenPopup();
    panel->NamePopup()->Populate(name);
    UpdateNamePopup(name.empty(), !name.empty(), NameVerificationErrorTypeEnum::None);
    panel->NamePopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::UpdateNamePopup(bool isNameEmpty, bool isPass,
                                                             NameVerificationErrorTypeEnum errorType) {
    if (!panel)
        return;
    const UINameAdjustmentPopupModel model =
        PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(isNameEmpty, isPass, errorType, false);
    panel->NamePopup()->SetValidation(model.DescriptionText, !isPass, model.IsConfirmButtonInteractable);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowSignaturePopup(const std::string& signature) {
    if (!panel)
        return;
    HideCurrentOpenPopup();
    panel->SignaturePopup()->Populate(signature);
    UpdateSignaturePopup(signature, signature.empty(), true);
    panel->SignaturePopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::UpdateSignaturePopup(const std::string& signature, bool isEmpty,
                                                                  bool isPass) {
    if (!panel)
        return;
    std::string description;
    if (isEmpty)
        description = LocalizationHelper::GetLocalizedString(EMPTY_SIGNATURE_KEY);
    else if (!isPass)
        description = LocalizationHelper::GetLocalizedString(RESTRICTED_SIGNATURE_KEY);
    panel->SignaturePopup()->SetValidation(description, isEmpty || !isPass, !isEmpty && isPass);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowAvatarPopup(const std::string& avatarId) {
    if (!panel || !gameDataManager)
        return;
    HideCurrentOpenPopup();
    avatarIds = OwnedAvatarIds(*gameDataManager);
    selectedAvatarId = avatarId;
    PopulateAvatarPopup();
    panel->AvatarPopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::PopulateAvatarPopup() {
    UICharacterIconSelectionPopupModel model;
    model.TitleKey = std::string(AVATAR_POPUP_TITLE_KEY);
    for (const std::string& id : avatarIds) {
        const Shared<ProfileData> avatar = gameDataManager->TryGetAvatarData(id);
        const bool isSelected = id == selectedAvatarId;
        if (isSelected && avatar) {
            model.PopupIconAtlas = avatar->IconAtlas;
            model.PopupIconName = avatar->IconName;
        }
        model.Nodes.push_back({.CharacterIconAtlas = avatar ? avatar->IconAtlas : std::string(),
                               .CharacterIconName = avatar ? avatar->IconName : std::string(),
                               .IsShowGlow = isSelected,
                               .IsShowSelectedFrame = isSelected});
    }
    model.ConfirmButton = UIGenericSecondaryButtonModel::FromKey(std::string(AVATAR_POPUP_CONFIRM_KEY));
    panel->AvatarPopup()->Populate(model);
}

void PlayerProfileAdjustmentPopupVisualizer::OnAvatarNodeClicked(int index) {
    if (index < 0 || index >= Count(avatarIds)) {
        POPUP_LOG.Error("OnAvatarNodeClicked: avatar index {0} is invalid", index);
        return;
    }
    selectedAvatarId = avatarIds[index];
    PopulateAvatarPopup();
    EventCharacterNodeSelected(selectedAvatarId);
}

void PlayerProfileAdjustmentPopupVisualizer::HideCurrentOpenPopup() {
    if (!panel)
        return;
    panel->NamePopup()->Hide();
    panel->SignaturePopup()->Hide();
    panel->AvatarPopup()->Hide();
    panel->TitlePopup()->Hide();
}

bool PlayerProfileAdjustmentPopupVisualizer::IsAnyPopupShown() const {
    return panel && (panel->NamePopup()->IsShown() || panel->SignaturePopup()->IsShown() ||
                     panel->AvatarPopup()->IsShown() || panel->TitlePopup()->IsShown());
}

} // namespace pellinor
