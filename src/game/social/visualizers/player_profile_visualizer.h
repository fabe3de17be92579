#pragma once

#include "engine/core/guid.h"
#include "game/backend/enums/character_enums.h"
#include "game/social/player_profile_info.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_profile_panels.h"
#include "game/ui/pages/background_visualizer.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
class SingleSceneObjectLoader;
class UIPageLoader;
struct ProfileData;
struct UISignatureAdjustmentPopupModel;
enum class RewardTypeEnum;

/// Loads the profile page, turns a player's profile into what it shows, puts the showcase cadet's art in place and
/// re-raises the page's presses. The memory layout's picture is a background of its own, swapped under the page's
/// memory holder.
class PlayerProfileVisualizer : public BaseUIBackgroundVisualizer<UIPlayerProfileMemoryBackground> {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    Event<> EventCloseButtonClicked;
    Event<> EventEditNameButtonClicked;
    Event<> EventEditSignatureButtonClicked;
    Event<> EventEditProfileImageButtonClicked;
    Event<> EventEditTitleButtonClicked;
    Event<> EventEditProfileLayoutButtonClicked;
    Event<> EventCopyUIDButtonClicked;

    PlayerProfileVisualizer();
    ~PlayerProfileVisualizer() override;

    void Init() override;
    void Load();
    void Dispose() override;
    void Show();
    void Hide();
    /// The atlases of the avatar, the showcases and the background; a part without an id (a list of showcases that is
    /// absent) takes every one of its kind that the player owns. The memory's picture needs none.
    std::vector<std::string> GetAtlasesToPreload(const std::vector<std::string>* showcaseIds,
                                                 const std::string& backgroundId, const std::string& avatarId) const;
    /// The layout's atlases and the avatar's, as above.
    Guid PreloadAtlas(const ProfileLayoutInfoModel& layout, const std::string& avatarId, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    /// Puts the showcase's splash art under the page's splash holder and calls back once it stands there, or at once
    /// when it already does or cannot be shown. The left one is also the solo layout's cadet.
    void ShowCharacterSplash(const std::string& showcaseId, Callback<> callback, bool isRight = false);
    /// The asset path of the splash on a side, empty when none is shown.
    const std::string& CurrentCharacterSplash(bool isRight = false) const {
        return (isRight ? rightSplash : leftSplash).CurrentCharacter;
    }
    const Owned<SingleSceneObjectLoader>& SplashLoader(bool isRight = false) const {
        return (isRight ? rightSplash : leftSplash).Loader;
    }
    /// Calls back once the memory's picture is shown, or at once when it cannot be.
    void ShowMemoryBackground(const std::string& memoryBackgroundId, Callback<> callback);
    void Populate(const PlayerProfileInfoModel* playerProfileInfoModel, bool isPreview);
    void ShowLayout(ProfileLayoutType currentLayout, bool isImmediate);
    /// The page's placement of a cadet's showcase art in a layout; none, logged, when the page has none.
    const UIPlayerProfileSplashArtDetailConfig*
    GetPlayerProfileSplashArtDetailConfig(const std::string& characterId, DisplayTypeEnum displayType) const;

    std::optional<UIPlayerProfileDetailModel> GetPlayerProfileDetailModel(const PlayerProfileInfoModel& profile) const;
    /// None when the current layout's cadets or background cannot be shown.
    Shared<BaseUIProfileCharacterGroupModel>
    GetPlayerProfileCharacterGroupModel(const PlayerProfileInfoModel& profile) const;
    static std::string RankText(int rank) { return rank == 0 ? std::string("-") : std::to_string(rank); }

    State CurrentState() const { return currentState; }
    bool IsLoaded() const { return currentState == State::Loaded; }
    const Ref<UIMainPlayerProfilePanel>& MainPanel() const { return mainPanel; }
    const Ref<UIMainPlayerProfileCanvas>& MainCanvas() const { return mainCanvas; }

private:
    /// The checked inputs of a solo showcase.
    struct SoloLayoutModel {
        Shared<ProfileData> ProfileShowcaseData;
        ProfileLayoutInfoModel ProfileLayoutData;
        Shared<ProfileData> BackgroundData;
        std::string CharacterId;
        std::string CharacterLocalizedNameKey;
        int Level = 0;
        int Quality = 0;
        CharacterRarityEnum Rarity;
    };
    /// The checked inputs of a duo showcase, with the pair's bond.
    struct DuoLayoutModel {
        Shared<ProfileData> LeftProfileShowcaseData;
        Shared<ProfileData> RightProfileShowcaseData;
        Shared<ProfileData> BackgroundData;
        std::string LeftCharacterId;
        std::string RightCharacterId;
        std::string LeftCharacterLocalizationNameKey;
        std::string RightCharacterLocalizationNameKey;
        int LeftCharacterQuality = 0;
        int RightCharacterQuality = 0;
        CharacterRarityEnum LeftCharacterRarity;
        CharacterRarityEnum RightCharacterRarity;
        bool IsFriendly = false;
        int BondLevel = 0;
        bool IsReachMaxLevel = false;
    };
    struct CharacterDetail {
        std::string Id;
        std::string NameKey;
        int Level = 0;
        int Quality = 0;
        CharacterRarityEnum Rarity;
    };

    bool TryGetCharacterDetail(const std::string& showcaseId,
                               const Map<std::string, CharacterInfoModel>& characterInfos,
                               CharacterDetail& detail) const;
    /// False when this account has no bond progression for the pair; the outputs are then level 0.
    bool TryGetCharacterBondDetail(const std::string& characterId, const std::string& anotherCharacterId,
                                   bool& isFriendly, int& bondLevel, bool& isReachMaxLevel) const;
    std::optional<SoloLayoutModel> VerifySoloLayoutData(const PlayerProfileInfoModel& profile) const;
    std::optional<DuoLayoutModel> VerifyDuoLayoutData(const PlayerProfileInfoModel& profile) const;
    static UISoloCharacterDetailGroupModel ToDetailGroupModel(const std::string& nameKey, int quality,
                                                              CharacterRarityEnum rarity);
    /// The splash art of one side of the showcase: one at a time, the one replaced released at once.
    struct SplashSide {
        Owned<SingleSceneObjectLoader> Loader;
        std::string CurrentCharacter;
        std::string PrevCharacter;
        Map<std::string, Guid> LoadedIdLookUpByName;
    };

    Routine LoadRoutine();
    void OnPageLoaded(Ref<BaseUIPage> page);
    void OnCharacterSplashLoaded(bool isRight, const std::string& assetPath, const Callback<>& callback);
    static void ReleaseSplashArt(SplashSide& side);

    State currentState = State::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Ref<UIMainPlayerProfileCanvas> mainCanvas;
    Ref<UIMainPlayerProfilePanel> mainPanel;
    RoutineSlot loadRoutine;
    Guid playerProfilePageLoadedId;
    SplashSide leftSplash;
    SplashSide rightSplash;
    std::string characterSplashAssetPath;
};

enum class AdjustmentPopupTypeEnum {
    None = 0,
    Name = 1,
    Signature = 2,
    Title = 3,
    CharacterIcon = 4,
    Background = 5,
    Memory = 6
};
enum class CharacterIconPopupModeEnum { None = 0, Avatar = 1, Solo = 2, Duo = 3 };

/// The page's edit popups, one shown at a time: the name and the signature, the title's two words, the avatar or the
/// showcase cadets of a layout, and a layout's background or memory picture. It fills each from what the player owns,
/// moves the marks as the player picks, and reports every pick and button; the profile's states decide and send.
class PlayerProfileAdjustmentPopupVisualizer : public Object {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2 };
    static constexpr int NON_SELECTED_INDEX = -1;
    static constexpr int LEFT_SHOW_CASE_CHARACTER_INDEX = 0;
    static constexpr int RIGHT_SHOW_CASE_CHARACTER_INDEX = 1;
    static constexpr size_t SOLO_SHOW_CASE_CHARACTER_AMOUNT = 1;
    static constexpr size_t DUO_SHOW_CASE_CHARACTER_AMOUNT = 2;

    Event<> EventCloseButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<std::string> EventEditNameInputTextChanged;
    Event<> EventEditNameConfirmButtonClicked;
    Event<std::string> EventEditSignatureInputTextChanged;
    Event<> EventEditSignatureConfirmButtonClicked;
    Event<std::string> EventPrefixTitleSelected;
    Event<std::string> EventSuffixTitleSelected;
    Event<> EventEditTitleConfirmButtonClicked;
    Event<std::string> EventCharacterNodeSelected;
    /// A duo side filled with an id, or emptied with none.
    Event<std::string> EventLeftCharacterNodeSelected;
    Event<std::string> EventRightCharacterNodeSelected;
    Event<> EventEditCharacterIconConfirmButtonClicked;
    Event<std::string> EventBackgroundNodeSelected;
    Event<> EventEditBackgroundConfirmButtonClicked;

    void Init();
    /// Loads the profile page, which holds the popups; once per instance.
    void Load();
    void Dispose();
    void ShowNameAdjustmentPopup(const std::string& name);
    void UpdateNameAdjustmentPopup(bool isNameEmpty, bool isPass, NameVerificationErrorTypeEnum errorType);
    void ShowSignatureAdjustmentPopup(const std::string& signature);
    void UpdateSignatureAdjustmentPopup(const std::string& signature, bool isEmpty, bool isPass);
    /// The titles that the player owns, the chosen two marked, and the title they make.
    void ShowTitleAdjustmentPopup(const std::string& prefixId, const std::string& suffixId);
    /// The avatars that the player owns for `Avatar`; the showcase cadets of the layout being edited for `Solo` and
    /// `Duo`.
    void ShowCharacterIconAdjustmentPopup(const ProfileLayoutInfoModel& layoutInfoModel,
                                          CharacterIconPopupModeEnum mode);
    void ShowBackgroundAdjustmentPopup(const ProfileLayoutInfoModel& layoutInfoModel);
    void ShowMemoryAdjustmentPopup(const ProfileLayoutInfoModel& layoutInfoModel);
    void HideCurrentOpenPopup();
    /// The atlases of one popup kind's icons; the callback runs at once when there are none, and the id is empty.
    Guid PreloadAtlas(AdjustmentPopupTypeEnum adjustmentPopupType, Callback<> callback) const;
    void UnPreloadAtlas(Guid id) const;
    std::vector<std::string> GetAtlasesToPreload(AdjustmentPopupTypeEnum adjustmentPopupType) const;

    State CurrentState() const { return currentState; }
    AdjustmentPopupTypeEnum CurrentAdjustmentPopup() const { return currentAdjustmentPopup; }
    /// The popup shown for a kind, from its first show on.
    Ref<Component> RegisteredPopup(AdjustmentPopupTypeEnum type) const { return popupMapper.GetOr(type); }
    const std::vector<std::string>& CachedCharacterIconIds() const { return cachedCharacterIconIds; }
    const std::vector<std::string>& CachedBackgroundIds() const { return cachedBackgroundIds; }

private:
    Routine LoadCanvasProcess();
    /// The popup of that kind, taken from the page, set up and registered the first time; logs as `operation`.
    Component* TryRegisterPopup(AdjustmentPopupTypeEnum type, std::string_view operation, std::string_view popupName);
    void SubscribePopup(AdjustmentPopupTypeEnum type, Component& popup);
    void UnsubscribePopup(Component& popup);
    Routine HidePopupRoutine(Ref<Component> popup);
    void DepopulatePopup();
    UISignatureAdjustmentPopupModel GetSignatureModel(const std::string& signature, bool isEmpty, bool isPass) const;
    Shared<ProfileData> TryGetRecord(RewardTypeEnum type, const std::string& id) const;
    void OnCharacterIconNodeClicked(int index);
    void OnBackgroundNodeClicked(int index);
    void ShowBackgroundOrMemory(const ProfileLayoutInfoModel& layoutInfoModel, bool isMemory);
    void OnTitleNodeClicked(bool isPrefix, int index);
    void UpdateTitlePreview();

    Ref<UIPageLoader> uiPageLoader;
    Ref<UIMainPlayerProfileCanvas> mainCanvas;
    Ref<UIMainPlayerProfilePanel> panel;
    Ref<GameDataManager> gameDataManager;
    State currentState = State::None;
    Guid playerProfilePageLoadedId;
    RoutineSlot loadCanvasCoroutine, hidePopupCoroutine;
    bool hasLoadCanvasCoroutine = false;
    /// The character icon popup is shared with the lobby and is no selector popup.
    Map<AdjustmentPopupTypeEnum, Ref<Component>> popupMapper;
    AdjustmentPopupTypeEnum currentAdjustmentPopup = AdjustmentPopupTypeEnum::None;
    CharacterIconPopupModeEnum currentCharacterIconPopupMode = CharacterIconPopupModeEnum::None;
    std::vector<std::string> cachedCharacterIconIds;
    int selectedCharacterIconIndex = NON_SELECTED_INDEX;
    int selectedLeftCharacterIconIndex = NON_SELECTED_INDEX;
    int selectedRightCharacterIconIndex = NON_SELECTED_INDEX;
    std::vector<std::string> cachedBackgroundIds;
    int selectedBackgroundIndex = NON_SELECTED_INDEX;
    std::vector<std::string> cachedPrefixTitleNodeIds;
    std::vector<std::string> cachedSuffixTitleNodeIds;
    int selectedPrefixTitleIndex = NON_SELECTED_INDEX;
    int selectedSuffixTitleIndex = NON_SELECTED_INDEX;
    int maxSignatureLine = 0;
    int maxSignatureLength = 0;
};

/// The layout editor over the profile page: the kind of layout, its showcase cadets, its background or memory
/// picture and whether the cadet's data shows. The duo layout is not offered in the dropdown; a saved duo layout is
/// still edited in its own preview.
class PlayerProfileLayoutPopupVisualizer : public Object {
public:
    /// It is never Loading: the page's load runs from None to Loaded.
    enum class State { None = 0, Loading = 1, Loaded = 2 };

    static constexpr ProfileLayoutType DISABLE_LAYOUTS[] = {ProfileLayoutType::Duo};
    static constexpr size_t SOLO_SHOW_CASE_CHARACTER_AMOUNT = 1;
    static constexpr size_t DUO_SHOW_CASE_CHARACTER_AMOUNT = 2;

    /// The icons of a layout's showcase cadets.
    struct ShowcaseCharacterInfoModel {
        std::string LeftCharacterIconAtlas;
        std::string LeftCharacterIconName;
        std::string RightCharacterIconAtlas;
        std::string RightCharacterIconName;
    };

    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventConfirmButtonClicked;
    Event<ProfileLayoutType> EventProfileLayoutTypeChanged;
    Event<> EventShowCharacterDataCheckBoxClicked;
    Event<> EventEditRepresentativeButtonClicked;
    Event<> EventEditBackgroundButtonClicked;

    void Init();
    /// Loads the profile page, which the profile screen holds already, for its layout editor.
    void Load();
    void Dispose();
    State CurrentState() const { return currentState; }
    bool IsLoaded() const { return currentState == State::Loaded; }
    bool HasLoadStarted() const { return hasLoadCanvasStarted; }
    void Populate(const ProfileLayoutInfoModel& layoutInfoModel);
    void SetCheckBoxState(bool isShowData);
    void HidePopup();
    void UpdateSelectedBackgroundImage(const ProfileLayoutInfoModel& layoutInfoModel, const std::string& backgroundId);
    void UpdateSelectedShowcaseCharacterImage(const ProfileLayoutInfoModel& layoutInfoModel);
    bool IsShown() const;
    /// The atlases of every saved layout's icons; the callback runs at once when there are none.
    Guid PreloadAtlas(Callback<> callback) const;
    void UnPreloadAtlas(Guid id) const;

private:
    ProfileLayoutModel GetLayoutModel(const ProfileLayoutInfoModel& layoutInfoModel) const;
    std::optional<ShowcaseCharacterInfoModel>
    ConvertDataToShowcaseCharacterInfoModel(const ProfileLayoutInfoModel& layoutInfoModel) const;
    Shared<ProfileData> GetBackgroundDataFromProfileLayoutType(const ProfileLayoutInfoModel& layoutInfoModel) const;
    Routine LoadCanvasProcess();
    void OnPageLoaded(Ref<BaseUIPage> page);

    State currentState = State::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<UIMainPlayerProfileCanvas> mainCanvas;
    Ref<UICustomizeProfilePopup> mainPopup;
    Guid playerProfilePageLoadedId;
    RoutineSlot loadCanvasCoroutine;
    /// Set by the first load, until the visualizer is disposed.
    bool hasLoadCanvasStarted = false;
    Ref<GameDataManager> gameDataManager;
    Map<int, ProfileLayoutType> layoutTypeByOptionIndexLookup;
};

} // namespace pellinor
