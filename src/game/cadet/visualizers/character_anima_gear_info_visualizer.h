/*
 * Declares the view behind the gear tab, which stands between the tab's logic and two alternative
 * pages, one for the player's own character and one for a preview. Rule data goes in through the
 * populate calls, and page input comes out through the public events. Init hands over the canvas
 * visualizer, a load routine then fetches a page and reports through its callback, and the
 * populate calls belong after that, once there is a page to fill. The upgrade calls share one
 * panel: a full populate first, then narrower updates as materials are picked.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/cadet/widgets/ui_anima_gear_panels.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class BonusStatInfo;
class CadetCanvasVisualizer;
class UIPageLoader;
// Declared but not defined here, as the signatures below use these structs only through references
// and template arguments. Code that builds or reads the maps passed to PopulateUpgradePanel has to
// include the full definitions itself.
struct UpgradeLevelMaterialData;
struct UpgradeLevelMaterialInfoModel;
struct UpgradeMaterialInfo;

/// One gear of the selected character as the gear tab reads it from the rules.
struct AnimaGearInfoModel {
    // The two flags are separate values, so one can be set without the other. The text on the
    // cancel button depends on both.
    bool IsReachMaxLevel = false;
    bool IsReachMaxTier = false;
    int Level = 0;
    int Type = 0;
    int Tier = 0;
    int XP = 0;
    int CurrentLevelXPRequired = 0;
    int NextLevelXPRequired = 0;
};

using AnimaGearInfos = std::vector<std::pair<EquipmentAttributeEnum, AnimaGearInfoModel>>;

/// The gear tab's view: it loads the tab's page and the gear's 3D model, and turns the tab's gear infos into the
/// page's models (tier numerals, path names, notification dots, ordered bonus lines).
class CharacterAnimaGearInfoVisualizer : public Object {
public:
    Event<EquipmentAttributeEnum> EventAnimaGearPathButtonPressed;
    Event<> EventConfirmLimitBreakButtonPressed;
    Event<> EventConfirmLevelUpButtonPressed;
    Event<> EventCancelButtonPressed;
    Event<> EventAutoSelectButtonPressed;
    // The press carries a string but the matching release does not, so a listener that repeats an
    // action while the button is held must remember what was pressed. The argument is a reference,
    // so a handler that keeps it needs its own copy.
    Event<const std::string&> EventMaterialButtonPointerDown;
    Event<> EventMaterialButtonPointerUp;
    Event<const std::string&> EventDecreaseMaterialButtonPointerDown;
    Event<> EventDecreaseMaterialButtonPointerUp;
    Event<> EventPreviewMinLevelButtonClicked;
    Event<> EventPreviewMaxLevelButtonClicked;
    Event<> EventPreviewBackButtonClicked;
    Event<const MaterialFinderNavigationObject&> EventMaterialFinderDropAreaButtonClicked;

    CharacterAnimaGearInfoVisualizer();
    ~CharacterAnimaGearInfoVisualizer() override;

    void Init(Ref<CadetCanvasVisualizer> cadetCanvasVisualizer);
    Routine LoadPlayerCharacterPanel(Callback<> onLoadCompleted);
    /// The read-only page of a previewed character; it needs no material atlases.
    Routine LoadPreviewCharacterPanel(Callback<> onLoadCompleted);
    /// The same asset name keeps the instance and its rotation; another one replaces it.
    Routine LoadAnimaGearModel(std::string animaGearModelPath, Callback<> onLoadCompleted);
    // Takes the character's id, which the preview counterpart lacks, because the notification dots
    // are worked out for one specific character.
    void PopulatePlayerMainPanel(const std::string& characterID, const BonusStatInfo& bonusStatInfo,
                                 const AnimaGearInfos& animaGearInfos, EquipmentAttributeEnum selectedAttribute);
    void PopulateInfoPanel(const BonusStatInfo& currentProgressionBonusStatInfo,
                           const AnimaGearInfoModel& selectedAnimaGearInfoModel,
                           EquipmentAttributeEnum selectedEquipmentAttribute);
    /// The preview page gets no notification dots.
    void PopulatePreviewMainPanel(const BonusStatInfo& bonusStatInfo, const AnimaGearInfos& animaGearInfos,
                                  EquipmentAttributeEnum selectedAttribute);
    void PopulatePreviewInfoPanel(const BonusStatInfo& currentProgressionBonusStatInfo,
                                  const AnimaGearInfoModel& selectedAnimaGearInfoModel,
                                  EquipmentAttributeEnum selectedEquipmentAttribute);
    void SetPreviewButton(bool isPreviewButtonEnable, bool isPreviewMaxLevel);
    void TriggerDefaultAnimaGearButton();
    void ShowUIPreviewPage();
    // Takes the state before and after the upgrade side by side, so the panel can show both. Later
    // changes to the picks go through UpdatePreviewAnimaGearLevelUp and the material button calls
    // instead of another full populate.
    void PopulateUpgradePanel(
        EquipmentAttributeEnum selectedEquipmentAttribute, const BonusStatInfo& currentProgressionBonusStatInfo,
        const BonusStatInfo& nextProgressionBonusStatInfo,
        const Map<Shared<UpgradeLevelMaterialData>, UpgradeLevelMaterialInfoModel>& upgradeLevelMaterialDict,
        const Map<std::string, UpgradeMaterialInfo>& upgradeMaterialDict, int nextProgressionGearTier,
        int nextProgressionGearLevel, const AnimaGearInfoModel& selectedAnimaGearInfoModel, int requiredCurrencyAmount,
        int ownedCurrencyAmount, bool isReachRequirement);
    void UpdatePreviewAnimaGearLevelUp(const BonusStatInfo& previewBonusStatInfo, int tier, int xp, int level,
                                       int currentLevelXPRequired, int nextLevelXPRequired, int levelUpPrice,
                                       bool isReachMaxLevel, bool isReachMaxTier, bool hasEnoughCurrency);
    /// The upgrade panel's own texts in the current language, keeping the picks and the price.
    void RefreshUpgradePanelTexts(EquipmentAttributeEnum selectedEquipmentAttribute,
                                  const AnimaGearInfoModel& selectedAnimaGearInfoModel);
    void SetMaterialButtonUsingCount(int usingCount);
    void UpdateUpgradeMaterialButtonsFromAutoSelect(const Map<std::string, int>& autoLevelUpMaterials);
    void ShowUIPlayerPage();
    void ShowUIUpgradePage();
    void HideUIUpgradePage();
    void HideUIPage();
    void Dispose();

    /// None for a tier without a numeral.
    [[nodiscard]] std::optional<std::string> TryGetTierNumeral(int tier) const;
    // Returns the model instead of filling a panel, and is const, so the conversion does not
    // depend on a page being shown. A caller must handle the empty result before it populates
    // anything.
    [[nodiscard]] std::optional<UICharacterAnimaGearMainPanelInfoModel>
    TryCreateMainPanelInfoModel(const std::string& characterID, const BonusStatInfo& bonusStatInfo,
                                const AnimaGearInfos& animaGearInfos, EquipmentAttributeEnum selectedAttribute) const;
    [[nodiscard]] std::optional<UICharacterAnimaGearInfoPanelModel>
    TryCreateInfoPanelModel(const BonusStatInfo& currentProgressionBonusStatInfo, const AnimaGearInfoModel& gear,
                            EquipmentAttributeEnum selectedEquipmentAttribute) const;
    // Static, so the text can be fetched without a loaded page or even an instance.
    static std::string GetLocailzedTextEquipmentAttribute(EquipmentAttributeEnum attribute);
    static std::string GetLocailzedTextEquipmentAttributeModule(EquipmentAttributeEnum attribute);
    /// "Back" once the gear is at the last level of the last tier, else "Cancel".
    static std::string CancelTextOf(const AnimaGearInfoModel& gear);

    // The reference can be null, for example before the page has been loaded, so check it before
    // use.
    const Ref<UIPlayerCharacterAnimaGearInfoPanel>& PlayerPanel() const { return uiPlayerCharacterAnimaGearInfoPanel; }
    const Ref<UIPreviewCharacterAnimaGearInfoPanel>& PreviewPanel() const {
        return uiPreviewCharacterAnimaGearInfoPanel;
    }

private:
    void LogError(std::string_view message) const;
    void SubscribePlayerPanel();
    void UnsubscribePlayerPanel();
    void SubscribePreviewPanel();
    void UnsubscribePreviewPanel();

    // Lookup table behind TryGetTierNumeral; a tier that has no entry gives no numeral.
    Map<int, std::string> intToRomanNumerals;
    Ref<UIPageLoader> uiPageLoader;
    Ref<AssetManager> assetManager;
    Ref<CadetCanvasVisualizer> cadetCanvasVisualizer;
    Ref<UIPlayerCharacterAnimaGearInfoPanel> uiPlayerCharacterAnimaGearInfoPanel;
    Ref<UIPreviewCharacterAnimaGearInfoPanel> uiPreviewCharacterAnimaGearInfoPanel;
    // The handle and the name below describe the same model and must change together, since the
    // name decides whether a new request keeps the instance.
    Shared<AssetObjectHandle> animaGearModelHandle;
    std::string animaGearModelName;
    // Each page and the atlases have a load id of their own, so one can be released without
    // touching the others.
    Guid characterAnimaGearPageLoadedId;
    Guid previewCharacterAnimaGearPageLoadedId;
    Guid atlasLoadId;
};

} // namespace pellinor
