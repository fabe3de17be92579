#pragma once

#include "engine/core/guid.h"
#include "game/cadet/widgets/ui_character_skill_info_panels.h"
#include "game/cadet/widgets/ui_character_stat_info_panels.h"
#include "game/data/character/upgrade_item_info.h"
#include "game/ui/pages/ui_page_set.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {

class UIPageLoader;

/// One skill button as the skill tab's state describes it: the icon, the element ground and the level.
struct CharacterSkillInfoModel {
    std::string SkillSpriteName;
    /// The ground of the character's first element; empty without one.
    std::string ElementSpriteName;
    bool IsLocked = false;
    int UnlockAtQuality = 1;
    bool IsMaxLevel = false;
    int Level = 0;
};

/// A skill button of a previewed character, with the name and description of the skill at the preview's quality.
struct PreviewCharacterSkillInfoModel : CharacterSkillInfoModel {
    CharacterSkillTypeEnum SkillType;
    std::string LocalizeSkillNameKey;
    std::string LocalizeSkillDescriptionKey;
};

/// A skill as the skill tab's state describes it: asset names, localization keys and levels.
struct CharacterSkillInfoPanelModel {
    std::string SkillAtlasName;
    std::string SkillSpriteName;
    /// The ground of the character's first element; empty without one.
    std::string ElementSpriteName;
    CharacterSkillTypeEnum SkillType;
    std::string LocalizeSkillNameKey;
    std::string LocalizeSkillDescriptionKey;
    bool IsSkillLocked = false;
    int SkillLevel = 0;
    int MaxSkillLevel = 0;
    int NextSkillLevel = 0;
};

/// A material of a skill upgrade: its name key and its amounts.
struct CharacterSkillUpgradeMaterial {
    std::string LocalizeNameKey;
    int OwnedAmount = 0;
    int RequiredAmount = 0;
    std::string ItemId;
    std::string IconAtlasName;
    std::string IconSpriteName;
    std::string TierBgSpriteName;
    Shared<MaterialFinderDropAreaModel> MaterialFinderModel;
    /// The sort orders of the material's type and of its tier.
    int MaterialTypeSortOrder = 0;
    int TierSortOrder = 0;
};

struct CharacterSkillUpgradeInfoModel : CharacterSkillInfoPanelModel {
    bool IsUpgradable = false;
    std::vector<CharacterSkillUpgradeMaterial> UpgradeMaterialInfos;
    /// The soft currency that the upgrade costs, when it costs any.
    std::optional<pellinor::UpgradeCurrencyInfo> UpgradeCurrencyInfo;
};

/// The skill tab's view: it loads the page, turns the state's models into localized display models and re-raises
/// the page's buttons.
class CharacterSkillInfoVisualizer : public Object {
public:
    static constexpr std::string_view STATS_ICON_ATLAS_NAME = UISpriteAtlasEnum::StatsIconAtlas->AtlasName;
    static constexpr std::string_view ELEMENT_ATLAS_NAME =
        UISpriteAtlasEnum(UISpriteAtlasEnum::ElementAtlas)->AtlasName;
    static constexpr std::string_view TIME_STAT_ICON_ASSET_NAME = "Gameplay_Time_Icon";

    Event<CharacterSkillTypeEnum> EventSkillButtonPressed;
    Event<CharacterSkillTypeEnum> EventLevelUpButtonPressed;
    Event<> EventCancelButtonPressed;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaButtonClicked;
    Event<> EventLevelUpgradePopupShowFinished;
    Event<> EventPreviewMinLevelButtonClicked;
    Event<> EventPreviewMaxLevelButtonClicked;
    Event<> EventPreviewBackButtonClicked;

    void Init();
    void Dispose();
    Routine LoadPlayerCharacterPanel(Callback<> onLoadCompleted);
    Routine LoadPreviewCharacterPanel(Callback<> onLoadCompleted);
    /// Replaces the loaded skill icon atlas by this one.
    Routine LoadSkillIconAtlas(std::string skillIconAtlasName, Callback<> onLoadCompleted);

    /// The buttons of an owned character, with a dot on each skill that can be upgraded now.
    void PopulatePlayerCharacterSkillButtons(const std::string& characterId, const std::string& skillAtlasName,
                                             const Map<CharacterSkillTypeEnum, CharacterSkillInfoModel>& models);
    void PopulateSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel);
    void PopulatePassiveSkillStatPanel(const CharacterSkillInfoPanelModel& infoModel,
                                       CharacterSkillQualityEnum skillQuality, const std::string& exSkillNameKey,
                                       const std::string& exSkillDescriptionKey);
    void PopulateSkillUpgradePanel(const CharacterSkillUpgradeInfoModel& infoModel);
    /// By material type, then the highest tier first; materials equal on both keep their order.
    static void SortUpgradeMaterials(std::vector<CharacterSkillUpgradeMaterial>& materials);

    void
    PopulatePreviewCharacterSkillButtons(const std::string& skillAtlasName,
                                         const Map<CharacterSkillTypeEnum, PreviewCharacterSkillInfoModel>& models);
    /// The preview page's description view, without a button.
    void PopulateSkillInfoPanel(const CharacterSkillInfoPanelModel& panelModel);
    void PopulatePassiveSkillInfoPanel(const CharacterSkillInfoPanelModel& panelModel,
                                       CharacterSkillQualityEnum skillQuality, const std::string& exSkillNameKey,
                                       const std::string& exSkillDescriptionKey);
    void TriggerDefaultSkillButton();
    void SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    void ShowUIPreviewPage();

    /// The level-up burst shows the skill's level before and after; the notification also the skill's statistics
    /// between the two levels.
    void PopulateSkillUpgradeResultPopups(const std::string& characterId, CharacterSkillTypeEnum skillType,
                                          int levelBefore, int levelAfter);
    void ShowUILevelUpgradePopup();
    void HideUILevelUpgradePopup();
    void ShowUIUpgradeNotificationPanel();

    void ShowUIPlayerPage();
    void HideUI();
    void OpenSkillUpgradePanel();
    void CloseSkillUpgradePanel();
    void ModuleSetSelectedSkillTypeButton(CharacterSkillTypeEnum skillType);
    CharacterSkillTypeEnum SelectedSkillType() const;

    const Ref<UIPlayerCharacterSkillInfoPanel>& PlayerPanel() const { return uiPlayerCharacterSkillInfoPanel; }
    const Ref<UIPreviewCharacterSkillInfoPanel>& PreviewPanel() const { return uiPreviewCharacterSkillInfoPanel; }
    const Ref<UICharacterLevelUpPopup>& LevelUpPopup() const { return uiLevelUpPopup; }
    const Ref<UIAdvanceQualityNotificationPanel>& LevelUpStatNotificationPopup() const {
        return uiLevelUpStatNotificationPopup;
    }

    /// The texts of the panel: the type, the name, the level (or the lock), the description at `descriptionLevel`
    /// and the next-level title; none when the skill's icon or its element's ground is not in its preloaded atlas.
    static std::optional<UICharacterSkillInfoPanelModel>
    TryCreateUICharacterSkillInfoModel(const CharacterSkillInfoPanelModel& model, int descriptionLevel);
    /// One row for each action placeholder of the description whose statistic has an icon; none when the
    /// placeholders cannot be read at both levels.
    static std::vector<UICharacterSkillStatInfoModel>
    ConvertToUICharacterSkillStatInfoModel(std::string_view descriptionLocalizationKey, int currentLevel, int nextLevel,
                                           bool isMaxLevel);

    /// What a button shows; `characterId` is empty for a preview, which has no dots. None when a skill's icon or
    /// its element's ground is not in its preloaded atlas, so that no button shows an empty frame.
    static std::optional<Map<CharacterSkillTypeEnum, UICharacterSkillImageInfoModel>>
    ConvertToUICharacterSkillImageInfoModels(const std::string& characterId, const std::string& skillAtlasName,
                                             const Map<CharacterSkillTypeEnum, CharacterSkillInfoModel>& models);

private:
    void LogError(std::string_view message) const;
    /// The ground of a skill's icon in its element's colour; none without an element.
    static Shared<Sprite> ElementGroundSprite(const std::string& elementSpriteName);
    static bool HasSkillSprites(const std::string& skillAtlasName, const std::string& skillSpriteName,
                                const std::string& elementSpriteName);
    /// The passive view's texts: the "ex" block until the skill is "ex", and no level.
    static std::optional<UICharacterPassiveSkillInfoPanelModel>
    TryCreatePassiveSkillInfoModel(const CharacterSkillInfoPanelModel& infoModel,
                                   CharacterSkillQualityEnum skillQuality, const std::string& exSkillNameKey,
                                   const std::string& exSkillDescriptionKey);

    Ref<UIPageLoader> uiPageLoader;
    Ref<UIPlayerCharacterSkillInfoPanel> uiPlayerCharacterSkillInfoPanel;
    Ref<UIPreviewCharacterSkillInfoPanel> uiPreviewCharacterSkillInfoPanel;
    Ref<UICharacterLevelUpPopup> uiLevelUpPopup;
    Ref<UIAdvanceQualityNotificationPanel> uiLevelUpStatNotificationPopup;
    UIPageSet playerPages;
    UIPageSet previewPages;
    Guid playerModeAtlasLoadId, previewModeAtlasLoadId, skillIconAtlasLoadId;
};

} // namespace pellinor
