#pragma once

#include "engine/core/guid.h"
#include "game/social/player_profile_info.h"
#include "game/social/widgets/ui_character_icon_selection_popup.h"
#include "game/social/widgets/ui_player_profile_panels.h"

namespace pellinor {

class CharacterManager;
class GameDataManager;
class UIPageLoader;
struct ProfileData;
struct UISignatureAdjustmentPopupModel;

/// Loads the profile page, turns a player's profile into what it shows, puts the showcase cadet's art in place and
/// re-raises the page's presses.
class PlayerProfileVisualizer : public Object {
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

    void Init();
    void Load();
    void Dispose();
    void Show();
    void Hide();
    /// The avatar's and the showcase's atlases, with those of every avatar the player owns for the avatar popup.
    Guid PreloadAtlas(const ProfileLayoutInfoModel& layout, const std::string& avatarId, Callback<> callback);
    void UnPreloadAtlas(Guid id);
    void ShowCharacterSplash(const std::string& showcaseId);
    void Populate(const PlayerProfileInfoModel* playerProfileInfoModel, bool isPreview);

    std::optional<UIPlayerProfileDetailModel> GetPlayerProfileDetailModel(const PlayerProfileInfoModel& profile) const;
    std::optional<UIPlayerProfileShowcaseModel> GetShowcaseModel(const PlayerProfileInfoModel& profile) const;
    static std::string RankText(int rank) { return rank == 0 ? std::string("-") : std::to_string(rank); }

    State CurrentState() const { return currentState; }
    bool IsLoaded() const { return currentState == State::Loaded; }
    const Ref<UIMainPlayerProfilePanel>& MainPanel() const { return mainPanel; }

private:
    Routine LoadRoutine();
    void OnPageLoaded(Ref<BaseUIPage> page);

    State currentState = State::None;
    Ref<UIPageLoader> uiPageLoader;
    Ref<GameDataManager> gameDataManager;
    Ref<CharacterManager> characterManager;
    Ref<UIMainPlayerProfileCanvas> mainCanvas;
    Ref<UIMainPlayerProfilePanel> mainPanel;
    RoutineSlot loadRoutine;
    Guid playerProfilePageLoadedId;
    UISimpleAtlasSpriteLoader artLoader;
    std::string shownCharacterId;
};

/// The page's edit popups: the name and the signature, each checked as it is typed and when confirmed, and the avatar
/// chosen among those the player owns.
class PlayerProfileAdjustmentPopupVisualizer : public Object {
public:
    Event<> EventCloseButtonClicked;
    Event<> EventCancelButtonClicked;
    Event<std::string> EventEditNameInputTextChanged;
    Event<> EventEditNameConfirmButtonClicked;
    Event<std::string> EventEditSignatureInputTextChanged;
    Event<> EventEditSignatureConfirmButtonClicked;
    Event<> EventEditCharacterIconConfirmButtonClicked;
    Event<std::string> EventCharacterNodeSelected;
    Event<std::string> EventPrefixTitleSelected;
    Event<std::string> EventSuffixTitleSelected;
    Event<> EventEditTitleConfirmButtonClicked;

    void Init(PlayerProfileVisualizer& profileVisualizer);
    void Dispose();
    void ShowNamePopup(const std::string& name);
    void UpdateNamePopup(bool isNameEmpty, bool isPass, NameVerificationErrorTypeEnum errorType);
    void ShowSignaturePopup(const std::string& signature);
    void UpdateSignaturePopup(const std::string& signature, bool isEmpty, bool isPass);
    /// The avatars that the player owns, the chosen one framed.
    void ShowAvatarPopup(const std::string& selectedAvatarId);
    /// The titles that the player owns, the chosen two marked, and the title they make.
    void ShowTitlePopup(const std::string& prefixId, const std::string& suffixId);
    void HideCurrentOpenPopup();
    bool IsAnyPopupShown() const;

    const std::vector<std::string>& AvatarIds() const { return avatarIds; }

private:
    UISignatureAdjustmentPopupModel GetSignatureModel(const std::string& signature, bool isEmpty, bool isPass) const;
    void OnAvatarNodeClicked(int index);
    void PopulateAvatarPopup();
    void PopulateTitlePopup();

    Ref<UIMainPlayerProfilePanel> panel;
    Ref<GameDataManager> gameDataManager;
    std::vector<std::string> avatarIds;
    std::string selectedAvatarId;
    std::string selectedPrefixId;
    std::string selectedSuffixId;
    int maxSignatureLine = 0;
    int maxSignatureLength = 0;
};

/// The layout editor over the profile page, and the picker of its representative cadet, background or memory among
/// those the player owns. The duo layout is not offered.
class PlayerProfileLayoutPopupVisualizer : public Object {
public:
    enum class PickerKind { Showcase = 0, Background = 1, Memory = 2 };
    static constexpr ProfileLayoutType DISABLE_LAYOUTS[] = {ProfileLayoutType::Duo};
    static constexpr size_t SOLO_SHOW_CASE_CHARACTER_AMOUNT = 1;

    Event<> EventCancelButtonClicked;
    Event<> EventCloseButtonClicked;
    Event<> EventConfirmButtonClicked;
    Event<ProfileLayoutType> EventProfileLayoutTypeChanged;
    Event<> EventShowCharacterDataCheckBoxClicked;
    Event<> EventEditRepresentativeButtonClicked;
    Event<> EventEditBackgroundButtonClicked;
    Event<std::string> EventPickerNodeSelected;
    Event<> EventPickerConfirmButtonClicked;
    Event<> EventPickerClosed;

    void Init(PlayerProfileVisualizer& profileVisualizer);
    void Dispose();
    void Populate(const ProfileLayoutInfoModel& layout);
    void SetCheckBoxState(bool isShowData);
    void HidePopup();
    void ShowPicker(PickerKind kind, const std::string& selectedId);
    void HidePicker();
    bool IsShown() const;
    const std::vector<std::string>& PickerIds() const { return pickerIds; }

private:
    Shared<ProfileData> PickerRecord(const std::string& id) const;
    void PopulatePicker();

    Ref<UIMainPlayerProfilePanel> panel;
    Ref<GameDataManager> gameDataManager;
    Map<int, ProfileLayoutType> layoutTypeByOptionIndexLookup;
    PickerKind pickerKind = PickerKind::Showcase;
    std::vector<std::string> pickerIds;
    std::string pickerSelectedId;
};

} // namespace pellinor
