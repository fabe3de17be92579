#include "game/social/visualizers/player_profile_visualizer.h"

#include "engine/core/text.h"
#include "game/data/character/character_manager.h"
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
#include "game/social/widgets/base_ui_text_adjustment_popup.h"
#include "game/squad/squad_visualizer_helper.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/text_style_utilities.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG("{0}| ", "PlayerProfileVisualizer");
constexpr Logger POPUP_LOG("{0}| ", "PlayerProfileAdjustmentPopupVisualizer");
constexpr std::string_view FIRST_DATE_FORMAT = "dd MMM yy";
constexpr std::string_view PLAYER_PROFILE_ATLAS = "PlayerProfile_Atlas";
constexpr std::string_view BLITZ_RANK_DEFAULT_ICON = "PlayerProfile_BlitzRank-Bronze";
constexpr std::string_view ARENA_RANK_ICON = "PlayerProfile_ArenaRankIcon_T5";
constexpr std::string_view AVATAR_POPUP_TITLE_KEY = "player-profile/popup/adjust-image/header";
constexpr std::string_view AVATAR_POPUP_CONFIRM_KEY = "player-profile/popup/adjust-image/confirm-button";
constexpr std::string_view EMPTY_SIGNATURE_KEY = "player-profile/popup/adjust-signature/validate-desc/empty-signature";
constexpr std::string_view CHARACTER_COUNT_KEY = "player-profile/popup/adjust-signature/character-count";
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
    mainPanel->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    mainPanel->EventEditNameButtonClicked.Relay(this, EventEditNameButtonClicked);
    mainPanel->EventEditSignatureButtonClicked.Relay(this, EventEditSignatureButtonClicked);
    mainPanel->EventEditProfileImageButtonClicked.Relay(this, EventEditProfileImageButtonClicked);
    mainPanel->EventEditTitleButtonClicked.Relay(this, EventEditTitleButtonClicked);
    mainPanel->EventEditLayoutButtonClicked.Relay(this, EventEditProfileLayoutButtonClicked);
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
    artLoader.UnloadAll();
    shownCharacterId.clear();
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
    if (!mainPanel || !mainPanel->ShowcaseArt())
        return;
    const Shared<PlayableCharacterAssetData> asset =
        gameDataManager->TryGetCharacterAssetDataFromProfileShowcaseId(showcaseId);
    if (!asset) {
        LOG.Error("ShowCharacterSplash: GameDataManager doesn't contain profile showcase data for showcase id {0}",
                  showcaseId);
        artLoader.UnloadSprite(mainPanel->ShowcaseArt().Get());
        shownCharacterId.clear();
        return;
    }
    // The same showcase is not loaded again. The page shows the still full-body art, without a ground of its own.
    if (shownCharacterId == asset->ID)
        return;
    shownCharacterId = asset->ID;
    artLoader.LoadSprite(mainPanel->ShowcaseArt().Get(), asset->FullBodyCharacterAtlas,
                         asset->FullBodyCharacterImageName);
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
    detail.BlizRank = {RankText(profile.RankInfo.BlitzRank), RankText(profile.PreviousRankInfo.BlitzRank),
                       std::string(PLAYER_PROFILE_ATLAS), std::string(BLITZ_RANK_DEFAULT_ICON)};
    if (profile.RankInfo.BlitzRank != 0) {
        const Ref<BlitzManager> blitz = SharedContext::Get<BlitzManager>();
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
    UIMainPlayerProfileModel model{playerProfileInfoModel->Code, std::move(*detail),
                                   GetShowcaseModel(*playerProfileInfoModel)};
    const ProfileInfoModel& info = playerProfileInfoModel->ProfileInfo;
    const ProfileLayoutInfoModel* current = info.Layouts.TryGet(info.CurrentLayout);
    if (current && info.CurrentLayout != ProfileLayoutType::Memory) {
        if (const Shared<ProfileData> background = gameDataManager->TryGetBackgroundData(current->BackgroundId)) {
            model.BackgroundAtlasName = background->AssetAtlas;
            model.BackgroundSpriteName = background->AssetName;
        } else {
            LOG.Error("GetPlayerSoloCharacterGroupModel : background id {0} doesn't exist", current->BackgroundId);
        }
    }
    if (const ProfileLayoutInfoModel* layout = current; layout && info.CurrentLayout == ProfileLayoutType::Memory) {
        if (const Shared<ProfileData> memory = gameDataManager->TryGetMemoryData(layout->MemoryId)) {
            model.MemoryAtlasName = memory->AssetAtlas;
            model.MemorySpriteName = memory->AssetName;
        } else {
            LOG.Error("ShowMemoryBackground: GameDataManager doesn't contain profile data for memory background id {0}",
                      layout->MemoryId);
        }
    }
    mainPanel->Populate(model, isPreview);
}

// ---- Edit popups

void PlayerProfileAdjustmentPopupVisualizer::Init(PlayerProfileVisualizer& profileVisualizer) {
    gameDataManager = SharedContext::Get<GameDataManager>();
    if (const Shared<GameConfig> config = gameDataManager ? gameDataManager->GetGameConfig() : nullptr) {
        maxSignatureLine = config->MaxSignatureLine;
        maxSignatureLength = config->MaxSignatureLength;
    }
    panel = profileVisualizer.MainPanel();
    if (!panel)
        return;
    const Ref<UINameAdjustmentPopup>& name = panel->NamePopup();
    const Ref<UISignatureAdjustmentPopup>& signature = panel->SignaturePopup();
    name->EventInputTextChanged.Relay(this, EventEditNameInputTextChanged);
    name->EventConfirmButtonClicked.Relay(this, EventEditNameConfirmButtonClicked);
    signature->EventInputTextChanged.Relay(this, EventEditSignatureInputTextChanged);
    signature->EventConfirmButtonClicked.Relay(this, EventEditSignatureConfirmButtonClicked);
    for (BaseUITextAdjustmentPopup* popup : {static_cast<BaseUITextAdjustmentPopup*>(name.Get()),
                                             static_cast<BaseUITextAdjustmentPopup*>(signature.Get())}) {
        popup->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
        popup->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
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
        for (BaseUITextAdjustmentPopup* popup :
             {static_cast<BaseUITextAdjustmentPopup*>(panel->NamePopup().Get()),
              static_cast<BaseUITextAdjustmentPopup*>(panel->SignaturePopup().Get())})
            if (popup)
                for (EventBase* event : std::initializer_list<EventBase*>{
                         &popup->EventInputTextChanged, &popup->EventConfirmButtonClicked,
                         &popup->EventCancelButtonClicked, &popup->EventCloseButtonClicked})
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
    const UINameAdjustmentPopupModel model = PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(
        false, true, NameVerificationErrorTypeEnum::None, false);
    panel->NamePopup()->Populate(&model);
    panel->NamePopup()->SetDefaultInputFieldText(name);
    panel->NamePopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::UpdateNamePopup(bool isNameEmpty, bool isPass,
                                                             NameVerificationErrorTypeEnum errorType) {
    if (!panel)
        return;
    const UINameAdjustmentPopupModel model =
        PlayerProfileHelper::ConvertDataToUINameAdjustmentPopupModel(isNameEmpty, isPass, errorType, false);
    panel->NamePopup()->Populate(&model);
}

void PlayerProfileAdjustmentPopupVisualizer::ShowSignaturePopup(const std::string& signature) {
    if (!panel)
        return;
    HideCurrentOpenPopup();
    const UISignatureAdjustmentPopupModel model = GetSignatureModel(signature, signature.empty(), true);
    panel->SignaturePopup()->Populate(&model);
    panel->SignaturePopup()->SetDefaultInputFieldText(signature);
    panel->SignaturePopup()->Show();
}

void PlayerProfileAdjustmentPopupVisualizer::UpdateSignaturePopup(const std::string& signature, bool isEmpty,
                                                                  bool isPass) {
    if (!panel)
        return;
    const UISignatureAdjustmentPopupModel model = GetSignatureModel(signature, isEmpty, isPass);
    panel->SignaturePopup()->Populate(&model);
}

UISignatureAdjustmentPopupModel PlayerProfileAdjustmentPopupVisualizer::GetSignatureModel(const std::string& signature,
                                                                                          bool isEmpty,
                                                                                          bool isPass) const {
    std::string description;
    if (isEmpty) {
        description = LocalizationHelper::GetLocalizedString(EMPTY_SIGNATURE_KEY);
    } else if (!isPass) {
        description = LocalizationHelper::GetLocalizedString(RESTRICTED_SIGNATURE_KEY);
        TextStyleUtilities::ApplyStyleToString(description, "ColorStatusWarningText");
    }
    const bool isFine = isPass && !isEmpty;
    // The count is of 16-bit units, as the field's own limit is.
    const int length = isEmpty ? 0 : Utf16Length(signature);
    return {
        std::string(PlayerProfileHelper::CHARACTER_PROFILE_ATLAS_NAME),
        std::string(isFine ? PlayerProfileHelper::EDIT_NAME_INPUTFIELD_DEFAULT_BG_NAME
                           : PlayerProfileHelper::EDIT_NAME_INPUTFIELD_WARNING_BG_NAME),
        description,
        maxSignatureLine,
        maxSignatureLength,
        LocalizationHelper::GetLocalizedString(
            CHARACTER_COUNT_KEY, std::vector<std::string>{std::to_string(length), std::to_string(maxSignatureLength)})};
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

namespace pellinor {

// ---- Layout editor

namespace {

constexpr Logger LAYOUT_LOG("{0}| ", "PlayerProfileLayoutPopupVisualizer");

std::string_view LayoutOptionKey(ProfileLayoutType type) {
    switch (type) {
    case ProfileLayoutType::Solo: return "player-profile/popup/layout-selection/profile-type-solo";
    case ProfileLayoutType::Duo: return "player-profile/popup/layout-selection/profile-type-duo";
    case ProfileLayoutType::Memory: return "player-profile/popup/layout-selection/profile-type-memory";
    }
    return {};
}

} // namespace

void PlayerProfileLayoutPopupVisualizer::Init(PlayerProfileVisualizer& profileVisualizer) {
    gameDataManager = SharedContext::Get<GameDataManager>();
    panel = profileVisualizer.MainPanel();
    if (!panel)
        return;
    const Ref<UICustomizeProfilePopup>& popup = panel->CustomizePopup();
    popup->EventCloseButtonClicked.Relay(this, EventCloseButtonClicked);
    popup->EventCancelButtonClicked.Relay(this, EventCancelButtonClicked);
    popup->EventConfirmButtonClicked.Relay(this, EventConfirmButtonClicked);
    popup->EventCharacterDataCheckBoxClicked.Relay(this, EventShowCharacterDataCheckBoxClicked);
    popup->EventEditCharacterButtonClicked.Relay(this, EventEditRepresentativeButtonClicked);
    popup->EventEditBgButtonClicked.Relay(this, EventEditBackgroundButtonClicked);
    popup->EventDropdownValueChanged.Add(this, [this](int index) {
        const ProfileLayoutType* type = layoutTypeByOptionIndexLookup.TryGet(index);
        if (!type) {
            LAYOUT_LOG.Error("{0}: layout type options lookup doesn't contain layout type from option index {1}",
                             "OnDropdownValueChanged", index);
            return;
        }
        EventProfileLayoutTypeChanged(*type);
    });
    const Ref<UICharacterIconSelectionPopup>& picker = panel->PickerPopup();
    picker->EventNodeClicked.Add(this, [this](int index) {
        if (index < 0 || index >= Count(pickerIds))
            return;
        pickerSelectedId = pickerIds[index];
        PopulatePicker();
        EventPickerNodeSelected(pickerSelectedId);
    });
    picker->EventConfirmButtonClicked.Relay(this, EventPickerConfirmButtonClicked);
    picker->EventCancelButtonClicked.Relay(this, EventPickerClosed);
    picker->EventCloseButtonClicked.Relay(this, EventPickerClosed);
    picker->EventBackgroundButtonClicked.Relay(this, EventPickerClosed);
}

void PlayerProfileLayoutPopupVisualizer::Dispose() {
    if (panel) {
        if (const Ref<UICustomizeProfilePopup>& popup = panel->CustomizePopup())
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &popup->EventCloseButtonClicked, &popup->EventCancelButtonClicked,
                     &popup->EventConfirmButtonClicked, &popup->EventCharacterDataCheckBoxClicked,
                     &popup->EventEditCharacterButtonClicked, &popup->EventEditBgButtonClicked,
                     &popup->EventDropdownValueChanged})
                event->Remove(this);
        if (const Ref<UICharacterIconSelectionPopup>& picker = panel->PickerPopup())
            for (EventBase* event : std::initializer_list<EventBase*>{
                     &picker->EventNodeClicked, &picker->EventConfirmButtonClicked, &picker->EventCancelButtonClicked,
                     &picker->EventCloseButtonClicked, &picker->EventBackgroundButtonClicked})
                event->Remove(this);
    }
    panel = nullptr;
    gameDataManager = nullptr;
    layoutTypeByOptionIndexLookup.clear();
}

void PlayerProfileLayoutPopupVisualizer::Populate(const ProfileLayoutInfoModel& layout) {
    if (!panel) {
        LAYOUT_LOG.Error("Populate: Can't start populating popup is missing");
        return;
    }
    UICustomizeProfileModel model;
    layoutTypeByOptionIndexLookup.clear();
    for (const ProfileLayoutType type : {ProfileLayoutType::Solo, ProfileLayoutType::Duo, ProfileLayoutType::Memory}) {
        if (std::ranges::find(DISABLE_LAYOUTS, type) != std::end(DISABLE_LAYOUTS))
            continue;
        if (type == layout.Layout)
            model.ActiveIndex = Count(model.LayoutOptions);
        layoutTypeByOptionIndexLookup[Count(model.LayoutOptions)] = type;
        model.LayoutOptions.push_back(LocalizationHelper::GetLocalizedString(LayoutOptionKey(type)));
    }
    model.IsMemory = layout.Layout == ProfileLayoutType::Memory;
    model.IsShowCharacterData = layout.IsShowData;
    const Shared<ProfileData> background = model.IsMemory ? gameDataManager->TryGetMemoryData(layout.MemoryId)
                                                          : gameDataManager->TryGetBackgroundData(layout.BackgroundId);
    if (background) {
        model.BackgroundIconAtlas = background->IconAtlas;
        model.BackgroundIconName = background->IconName;
    }
    if (!model.IsMemory) {
        if (layout.ShowcaseIds.size() != SOLO_SHOW_CASE_CHARACTER_AMOUNT)
            LAYOUT_LOG.Error(
                "ConvertDataToShowcaseCharacterInfoModel : showcase ids amount not met requirement for solo "
                "layout");
        else if (const Shared<ProfileData> showcase =
                     gameDataManager->TryGetProfileShowcaseData(layout.ShowcaseIds.front())) {
            model.RepresentativeIconAtlas = showcase->IconAtlas;
            model.RepresentativeIconName = showcase->IconName;
        }
    }
    panel->CustomizePopup()->Populate(model);
    panel->CustomizePopup()->Show();
}

void PlayerProfileLayoutPopupVisualizer::SetCheckBoxState(bool isShowData) {
    if (panel)
        panel->CustomizePopup()->SetCheckBoxState(isShowData);
}

void PlayerProfileLayoutPopupVisualizer::HidePopup() {
    if (!panel)
        return;
    panel->CustomizePopup()->Hide();
    HidePicker();
}

void PlayerProfileLayoutPopupVisualizer::ShowPicker(PickerKind kind, const std::string& selectedId) {
    if (!panel || !gameDataManager)
        return;
    pickerKind = kind;
    pickerIds.clear();
    const Ref<UserDataManager> users = SharedContext::Get<UserDataManager>();
    if (users)
        for (const auto& [id, item] : users->UserData().GetPlayerInventory().InventoryItems())
            if (users->UserData().GetPlayerInventory().GetOwnedAmount(id) > 0 && PickerRecord(id))
                pickerIds.push_back(id);
    pickerSelectedId = selectedId;
    PopulatePicker();
    panel->PickerPopup()->Show();
}

Shared<ProfileData> PlayerProfileLayoutPopupVisualizer::PickerRecord(const std::string& id) const {
    switch (pickerKind) {
    case PickerKind::Showcase: return gameDataManager->TryGetProfileShowcaseData(id);
    case PickerKind::Background: return gameDataManager->TryGetBackgroundData(id);
    case PickerKind::Memory: return gameDataManager->TryGetMemoryData(id);
    }
    return nullptr;
}

void PlayerProfileLayoutPopupVisualizer::PopulatePicker() {
    static constexpr std::string_view TITLE_KEYS[] = {
        "player-profile/popup/layout-selection/select-representative/header",
        "player-profile/popup/layout-selection/select-background/header",
        "player-profile/popup/layout-selection/select-memory/header"};
    UICharacterIconSelectionPopupModel model;
    model.TitleKey = std::string(TITLE_KEYS[int(pickerKind)]);
    for (const std::string& id : pickerIds) {
        const Shared<ProfileData> record = PickerRecord(id);
        const bool isSelected = id == pickerSelectedId;
        if (isSelected && record) {
            model.PopupIconAtlas = record->IconAtlas;
            model.PopupIconName = record->IconName;
        }
        model.Nodes.push_back({.CharacterIconAtlas = record ? record->IconAtlas : std::string(),
                               .CharacterIconName = record ? record->IconName : std::string(),
                               .IsShowGlow = isSelected,
                               .IsShowSelectedFrame = isSelected});
    }
    model.ConfirmButton =
        UIGenericSecondaryButtonModel::FromKey("player-profile/popup/layout-selection/select-background/change-button");
    panel->PickerPopup()->Populate(model);
}

void PlayerProfileLayoutPopupVisualizer::HidePicker() {
    if (panel)
        panel->PickerPopup()->Hide();
}

bool PlayerProfileLayoutPopupVisualizer::IsShown() const {
    return panel && panel->CustomizePopup()->IsShown();
}

} // namespace pellinor
