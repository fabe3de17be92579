/*
 * Declares the object through which a character screen is driven: data and state go in through its
 * methods, and button presses come out through its public events. The player page, the preview
 * page and the character list are loaded by three separate coroutines, each with its own
 * completion callback. Because these can finish at different times, the class keeps a load id and
 * an arrival flag for each page, and reaches the page in use through currentPanel, which is typed
 * by the common panel class.
 */
#pragma once

#include "engine/core/guid.h"
#include "game/cadet/cadet_menu_types.h"
#include "game/cadet/widgets/ui_cadet_panels.h"
#include "game/services/assets/asset_manager.h"

namespace pellinor {

class BaseUICadetPanel;
class CadetCanvasVisualizer;
class SplashArtSimpleLoader;
class UIPageLoader;
class UIPlayerCadetPanel;
class UIPreviewCadetPanel;

/// The character screen's view: the two character pages, the sorted character list, the selected character's splash
/// art, the selected tab with the background elements that it uses, and the red dots of the list and the tabs.
class CadetMenuVisualizer : public Object {
public:
    static constexpr std::string_view CHARACTER_SELECT_NODE_PATH = "CharacterSelectNode";

    // These sets have no initializer here and are const, so their contents must come from the
    // constructor and stay fixed for the object's life. They also rule out assigning one
    // visualizer to another.
    const Set<int> CADET_BACKGROUND_ACTIVE_STATE_INDEXS;
    const Set<int> CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS;
    const Set<int> CADET_BACKGROUND_MEMBER_ACTIVE_STATE_INDEXS;
    const Set<int> CADET_WEAPON_ACTIVE_STATE_INDEXS;
    const Set<int> CADET_FLOOR_ACTIVE_STATE_INDEXS;
    const Set<int> CADET_CHARACTER_ACTIVE_STATE_INDEXS;

    Event<std::string> EventCharacterSelected;
    Event<> EventFullBodyArtButtonPressed;
    Event<> EventStatusInfoButtonPressed;
    Event<> EventGearInfoButtonPressed;
    Event<> EventEnhancementButtonPressed;
    Event<> EventSkillInfoButtonPressed;
    Event<> EventBondInfoButtonPressed;
    Event<> EventProfileInfoButtonPressed;
    Event<> EventBlockInputBGButtonPressed;
    Event<> EventPreviewBlockInputBGButtonPressed;

    CadetMenuVisualizer();
    // SplashArtSimpleLoader is only forward declared in this header, so the destructor's body
    // belongs in a source file that sees the whole type, as the Owned loaders are destroyed there.
    ~CadetMenuVisualizer() override;

    void Init(Ref<CadetCanvasVisualizer> cadetCanvasVisualizer);
    Routine LoadUIPlayerCadetPanelComponents(Callback<> onLoadCompleted);
    Routine LoadUIPreviewCadetPanelComponents(Callback<> onLoadCompleted);
    // The models are taken by value because a coroutine copies its parameters into its frame: a
    // reference could dangle once the routine has suspended and the caller has moved on.
    Routine LoadCharacterSelectPanelComponent(Callback<> onLoadCompleted,
                                              std::vector<CharacterSelectIconDataWithAtlasName> models);
    void UpdateCharacterSelectIconData(const std::vector<CharacterSelectIconDataWithAtlasName>& models);
    void SortAndPopulateCharacterSelectPanel();
    void TriggerDefaultPlayerCharacterButton(const std::string& defaultCharacterID);
    void SetSelectedCharacter(const std::string& characterId);
    void UpdateCadetCharacterSelectionDotNotification();
    void UpdateCadetInfoTypeButtonDotNotification(const std::string& characterId);
    void ShowPlayerCadet();
    void ShowPreviewCadet();
    void HideCadetMenu();
    void SetSelectedStateType(CadetMode cadetMode, int selectedTypeIndex);
    void SetSplashArt(const std::string& characterId);
    void UnsetSplashArt();
    bool IsShowingSplashArt(const std::string& characterId) const;
    void ToSkillUpgrade();
    void ExitSkillUpgrade();
    void ToAnimaGearUpgrade();
    void ExitAnimaGearUpgrade();
    void ToBondDetail();
    void ExitBondDetail();
    void SetBlockInputBGActiveStatus(bool isActive);
    void SetPreviewBlockInputBGActiveStatus(bool isActive);
    void Dispose();

    // The three getters return references to the members themselves, so a caller that keeps the
    // reference sees later changes of the panel. Copy the Ref to hold on to one particular panel.
    const Ref<UIPlayerCadetPanel>& PlayerPanel() const { return uiPlayerCadetPanel; }
    const Ref<UIPreviewCadetPanel>& PreviewPanel() const { return uiPreviewCadetPanel; }
    const Ref<BaseUICadetPanel>& CurrentPanel() const { return currentPanel; }

    /// The list's order: experience, rarity and quality highest first, then the first and the last element, the role,
    /// and the name. Stable.
    static void SortEntries(std::vector<CharacterSelectIconDataWithAtlas>& entries);

private:
    void SubscribePlayerPanel();
    void SubscribePreviewPanel();
    void UnsubscribePanels();
    // SortEntries takes the WithAtlas type and not these incoming models, which carry an atlas
    // name, so entries must exist before the list can be sorted.
    void BuildEntries(const std::vector<CharacterSelectIconDataWithAtlasName>& models);
    void LogError(std::string_view message) const;

    Ref<UIPageLoader> uiPageLoader;
    Ref<AssetManager> assetManager;
    Ref<UIPlayerCadetPanel> uiPlayerCadetPanel;
    Ref<UIPreviewCadetPanel> uiPreviewCadetPanel;
    Ref<BaseUICadetPanel> currentPanel;
    Ref<CadetCanvasVisualizer> cadetCanvasVisualizer;
    Shared<AssetComponentHandle<UICharacterSelectNode>> uiCharacterSelectNodeAsset;
    Guid previewCadetPageLoadedId;
    Guid playerCadetPageLoadedId;
    Guid characterIconAtlasLoadId;
    std::vector<CharacterSelectIconDataWithAtlas> characterSelectIconData;
    Owned<SplashArtSimpleLoader> playerSplashArtLoader;
    Owned<SplashArtSimpleLoader> previewSplashArtLoader;
    std::string showingSplashArtCharacterId;
    bool isPlayerPageArrived = false;
    bool isPreviewPageArrived = false;
};

} // namespace pellinor
