/*
 * Declares the state behind the squad screen's preset view, together with the data it keeps
 * between entering and leaving. Outside callers can read the shown preset's index, the preset
 * count and whether the panel is up, or start the automatic formation. The private On... handlers
 * do the work for buttons and drags, and the OnModule... variants take the same actions from
 * events that carry a std::any. The machina members form a group of their own, with their own
 * popup, models and subscriptions.
 */
#pragma once

#include "game/squad/states/base_squad_menu_substate.h"

namespace pellinor {

// Forward declarations are enough here because the members hold these types through Owned, Ref or
// std::vector. A source file that creates, destroys or resizes such a member needs the full type,
// so it must include the matching header.
class LobbyLightManager;
class ArenaMachinaSettingPopupVisualizer;
class GameplaySettingManager;
class SquadDisplayVisualizer;
struct MachinaSkillStatusModel;

/// The squad screen's main step: one preset of the screen's squad type as two pairs of cards over the 3D scene, with
/// their bonds and element bonus. The player browses presets, swaps two cards by dragging, lets the game form the
/// squad, opens the draft on a position, and deploys.
class SquadMenuDisplaySubstate : public BaseSquadMenuSubstate {
public:
    // Preset indices are zero-based, so 0 names a real preset and cannot stand for "none".
    static constexpr int MIN_SQUAD_INDEX = 0;

    /// One owned character as the automatic formation scores it.
    struct CharacterDataForAutoFormation {
        // The three stats start at 0. Element and Role have no initialiser here, so whoever fills
        // an entry sets them.
        std::string CharacterId;
        ElementTypeEnum Element;
        CharacterRoleEnum Role;
        float Attack = 0;
        float Defense = 0;
        float Restoration = 0;
    };

    explicit SquadMenuDisplaySubstate(const SquadSubstateParam& param);
    // Declared here and defined in a source file, where the types held by the Owned members can be
    // complete.
    ~SquadMenuDisplaySubstate() override;

    // The draft state passes this same TypeIndex to SetState when it returns to this one, so both
    // sides must keep using the enum entry.
    int Type() const override { return SquadMenuSubstateTypeEnum::Display->TypeIndex; }
    void Initialize() override;
    void Dispose() override;
    void SetSquadData() override;

    /// Fills the preset on show with the player's own characters and sends it; the callback hears the backend.
    void AutoSetSquad(Callback<bool> onAutoSetSquadCompleted);
    std::string GetAutoFormationCharacter(int index, const std::vector<std::string>& selectedCharacterIDs,
                                          bool isAllowSameCharacterAmongSquads);
    bool HasRecommendElement(const std::vector<std::string>& characterIds) const;

    int CurrentSquadIndex() const { return currentSquadIndex; }
    int PresetCount() const { return presetCount; }
    bool IsPanelShown() const { return isPanelShown; }

protected:
    void OnEnterState() override;
    void OnExitState() override;

private:
    void ManagePresetCount();
    void OnLoadUISquadDisplayCompleted();
    void Subscribe();
    void Unsubscribe();
    void ShowPanel();
    void SetArenaDisplay(SquadDisplayVisualizer& view);

    // The machina settings of an arena squad, in a file of their own.
    void SubscribeMachinaSettings();
    bool IsAutoMachinaEnabled() const;
    std::vector<MachinaSkillStatusModel> GetMachinaSkillStatusModels() const;
    BaseSquadInfo::AutoMachinaList CreateSquadAutoMachinaSettings() const;
    void RefreshArenaMachinaButton();
    void OnArenaMachinaButtonClicked();
    void OnArenaMachinaSettingCloseButtonClicked();
    void OnAutoUseButtonClicked();
    void OnSelectedSkillAutoUseButtonClicked();
    void OnMachinaSkillNodeClicked(int index);
    void OnMachinaSkillNodeSwapped(int firstIndex, int secondIndex);
    void CloseSquadMenu(std::string_view reason);

    void OnSquadNumberSelected(int index);
    void OnLanguageChanged();
    void SetCurrentSquadActiveWithDirty();
    void OnNextSquadButtonClicked();
    void OnPreviousSquadButtonClicked();
    void ShowBrowsedSquad();
    void TakeRecommendationOfCurrentSquad();
    void OnBeginDragCharacterCard();
    void OnEndDragCharacterCard();
    void OnSwapCharacterCard(int characterIndex1, int characterIndex2);
    void OnFormationButtonClicked();
    void OnCharacterAreaButtonClicked(int index);
    void OnAutoFormationButtonClicked();
    void OnBonusElementButtonClicked();
    void OnDeployButtonClicked();
    void OnPactMemberButtonClicked();
    void OnShowUIButtonClicked();
    void OnHideUIButtonClicked();

    // Adapters for events whose payload is a std::any. Three of them ignore the payload and
    // forward to the button handler; the character area one takes an index, so it has to read the
    // payload first.
    void OnModuleDeployButtonClicked(const std::any&) { OnDeployButtonClicked(); }
    void OnModuleCharacterAreaButtonClicked(const std::any& param);
    void OnModuleAutoFormationButtonClicked(const std::any&) { OnAutoFormationButtonClicked(); }
    void OnModulePactMemberButtonClicked(const std::any&) { OnPactMemberButtonClicked(); }

    void CreateCharacterDataForAutoFormation();
    // Hands out a copy, so a caller may sort it or strike out used characters while the member
    // list stays as built.
    std::vector<CharacterDataForAutoFormation> CloneCharacterDataForAutoFormation() const {
        return characterDataForAutoFormationList;
    }

    Owned<SquadDisplayVisualizer> displayVisualizer;
    Owned<ArenaMachinaSettingPopupVisualizer> machinaSettingPopupVisualizer;
    Ref<GameplaySettingManager> gameplaySettingManager;
    std::vector<MachinaSkillStatusModel> machinaStatusModels;
    int selectedMachinaSkillIndex = 0;
    bool isMachinaSettingDirty = false;
    Subscriptions machinaSubscriptions;
    Ref<LobbyLightManager> lobbyLightManager;
    Shared<SquadInfo> currentSquad;
    // An unset optional means there is no override, which differs from an override that holds an
    // empty list.
    std::optional<std::vector<Shared<PlayerCharacterModel>>> overrideCharacterDatas;
    std::optional<std::vector<ElementTypeEnum>> recommendElements;
    std::vector<std::vector<ElementTypeEnum>> recommendElementsBySquadIndex;
    std::string stageNameLocalizationKey;
    std::optional<std::vector<std::string>> stageNameLocalizationParams;
    int presetCount = 0;
    int currentSquadIndex = 0;
    int maxSquadIndex = 0;
    int recommendLevel = 0;
    // Optional because 0 is a valid preset index; only an unset value can say that no preset is
    // forced.
    std::optional<int> overrideSquadIndex;
    bool showStageUI = false;
    bool showStageRecommendation = false;
    bool showStageName = false;
    bool showDeployButton = false;
    bool isStoryMode = false;
    bool isBlitzMode = false;
    bool isArenaMode = false;
    bool isSubscribedSquadDisplay = false;
    bool isPanelShown = false;
    RoutineSlot loadRoutine;
    // Kept apart from the list itself, since an empty list cannot tell "not built yet" from
    // "built, but no characters".
    bool isAutoFormationListBuilt = false;
    std::vector<CharacterDataForAutoFormation> characterDataForAutoFormationList;
    std::optional<std::vector<std::string>> autoFormationCharacterIds;
};

} // namespace pellinor
