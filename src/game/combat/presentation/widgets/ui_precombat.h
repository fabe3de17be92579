/*
 * Declares the data and the widgets of the page before a battle. The models form two small
 * hierarchies, one for the page and one for modifier slots, and the widgets find out the concrete
 * kind with dynamic_cast. The page holds several panels but talks to the chosen one through a
 * common interface for show, hide and the hidden query. Panels report the start through their own
 * event, which the page passes on. The order of use is Initialize, Show, Hide, polling until
 * hidden, and then Dispose.
 */
#pragma once

#include "game/combat/presentation/widgets/ui_objective_info.h"
#include "game/services/assets/atlas_sprite_loader.h"

namespace pellinor {

// The virtual destructor makes the type polymorphic, which the page's dynamic_cast and its typeid
// error message depend on.
struct UIBasePrecombatModel {
    virtual ~UIBasePrecombatModel() = default;
    // The page reads this for the objective panel; the modifier panels are initialized without it.
    bool IsUsingDesktopConfig = false;
};

struct UIPrecombatModel : UIBasePrecombatModel {
    UIObjectivePanelModel ObjectivePanelModel;
};

/// One line of a modifier panel; its text is localized already.
struct UIBaseModifierSlotModel {
    // Makes the type polymorphic, so that a slot can recognize its own kind of model and fall back
    // to the text alone for others.
    virtual ~UIBaseModifierSlotModel() = default;
    std::string LocalizedText;
};

// Both names must be filled for an icon to be shown.
struct UIArenaModifierSlotModel : UIBaseModifierSlotModel {
    std::string ModifierSpriteName;
    std::string ModifierAtlasName;
};

struct UIBlitzModifierSlotModel : UIBaseModifierSlotModel {
    // When false, the two icon names below are ignored and the slot shows the intensity icon.
    bool IsSeasonModifier = false;
    std::string SeasonModifierIconAtlasName;
    std::string SeasonModifierIconAssetName;
};

// One slot is made for each entry that is not null, in the order of the list.
struct UIBaseGameplayModifierPanelModel {
    std::vector<Shared<UIBaseModifierSlotModel>> ModifierSlotModels;
};

// The panel model may be null; the panel is then shown without slots.
struct UIBlitzPrecombatModel : UIBasePrecombatModel {
    Shared<UIBaseGameplayModifierPanelModel> BlitzObjectivePanelModel;
};

struct UIArenaPrecombatModel : UIBasePrecombatModel {
    Shared<UIBaseGameplayModifierPanelModel> ArenaObjectivePanelModel;
};

struct UITowerPrecombatModel : UIBasePrecombatModel {
    Shared<UIBaseGameplayModifierPanelModel> TowerObjectivePanelModel;
};

/// A panel that the pre-combat page can show.
class IPrecombatPanel {
public:
    virtual ~IPrecombatPanel() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // True once the hide animation has run to its end, not as soon as Hide is called, so callers
    // poll it after Hide.
    virtual bool IsHideAnimationFinished() const = 0;
};

/// The stage's objectives with the start button. A special act first swaps in its override objectives, and starts
/// a moment later.
class UIObjectivePanel : public Component, public IPrecombatPanel {
public:
    // Seconds between the click on a special act and the start event.
    static constexpr float WAIT_SPECIAL_ACT_EFFECT_DURATION = 2.5f;
    // Must match the state's name in the animator controller, because both the jump in Hide and
    // the finished check look the state up by it.
    static constexpr std::string_view STATE_HIDE = "Anim_ObjectivePopup_Hide";
    // Despite the prefix, the constants here hold trigger names and not hash values.
    static constexpr std::string_view HASH_TRIGGER_SHOW = "show";
    static constexpr std::string_view HASH_TRIGGER_HIDE = "hide";
    static constexpr std::string_view HASH_TRIGGER_SHOW_NORMAL = "show-normal";
    static constexpr std::string_view HASH_TRIGGER_SHOW_DESKTOP_NORMAL = "show-desktop";
    static constexpr std::string_view HASH_TRIGGER_SHOW_STORY = "show-story";
    static constexpr std::string_view HASH_TRIGGER_SHOW_SPECIAL = "show-special";

    // Raised at once on a click for an ordinary stage, and after the replace wait for a special
    // act.
    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(const UIObjectivePanelModel& model, bool isUsingDesktopConfig);
    void Show() override;
    void Hide() override;
    bool IsHideAnimationFinished() const override;
    // Not part of IPrecombatPanel, so the page disposes its panels through their own types and not
    // through the current panel pointer.
    void Dispose();

    bool IsDefaultMode() const { return isDefaultMode; }
    const Ref<UIObjectiveInfo>& MissionObjective() const { return uiMissionObjective; }

private:
    void SetObjective(const UIObjectivePanelModel& model);
    void OnStartClicked();
    Routine ReplaceObjectiveRoutine();
    void SetTrigger(std::string_view trigger);

    Ref<engine::Animator> animator;
    Ref<GameButton> startButton;
    Ref<GameButton> bgButton;
    Ref<UIObjectiveInfo> uiMissionObjective;
    Ref<Text> missionTitleText;
    Ref<UIObjectiveInfo> uiStoryObjective;
    Ref<Text> storyTitleText;
    UIObjectivePanelModel objectivePanelModel;
    // Keeps hold of the special act's routine so that Hide and Dispose can stop it during its
    // wait.
    RoutineSlot replaceRoutine;
    bool hasStartedReplace = false;
    bool isUsingDesktopConfig = false;
    // False until Initialize has run and again after Dispose. It is never true together with
    // isMinimalMode, and both are false for modes that show no objective.
    bool isDefaultMode = false;
    bool isMinimalMode = false;
};

/// One modifier of a battle: its text, and in the kinds below its icon.
class UIBaseModifierSlot : public Component {
public:
    void Describe(Fields& fields) override;
    // Comes before Populate; the kinds with icons create their loader here, while the base needs
    // nothing.
    virtual void Init() {}
    virtual void Dispose() {}
    virtual void Populate(const UIBaseModifierSlotModel& model);
    // Switches the object off and keeps its text; a later Populate switches it on again.
    virtual void Depopulate() { GetSceneObject()->SetActive(false); }

protected:
    // Optional in the page, as is the container, so the derived slots test both before use.
    Ref<Image> ModifierIcon;
    Ref<SceneObject> IconContainer;
    Ref<Text> ModifierText;
};

/// An arena modifier, with the icon its data names; without one the icon's place is hidden.
class UIArenaModifierSlot : public UIBaseModifierSlot {
public:
    void Init() override { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Dispose() override;
    void Populate(const UIBaseModifierSlotModel& model) override;

private:
    // Null before Init and after Dispose, and Populate then leaves the sprite alone.
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// A blitz modifier: a season modifier with its own icon, or the default season icon when it names none, or the
/// intensity line.
class UIBlitzModifierSlot : public UIBaseModifierSlot {
public:
    static constexpr std::string_view DEFAULT_ICON_ATLAS_NAME = "BlitzUI_IntensityIcon_Atlas";
    static constexpr std::string_view INTENSITY_LEVEL_ICON_SPRITE_NAME = "ApocalypseModifierIcon-On";
    static constexpr std::string_view SEASON_MODIFIER_ICON_SPRITE_NAME = "SeasonModifierIcon";
    // Applied to a season modifier's own icon and not to the default ones.
    static constexpr Color NON_DEFAULT_ICON_COLOR{1, 1, 1, 1};

    void Init() override { spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>(); }
    void Dispose() override;
    void Populate(const UIBaseModifierSlotModel& model) override;

private:
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
};

/// The modifiers of a blitz, arena or tower fight, one slot each, with the start button.
class UIGameplayModiferPanel : public Component, public IPrecombatPanel {
public:
    static constexpr std::string_view STATE_HIDE = "Anim_ObjectivePopup_Hide";
    static constexpr std::string_view HASH_TRIGGER_SHOW = "show";
    static constexpr std::string_view HASH_TRIGGER_SHOW_BLITZ = "show-blitz";
    static constexpr std::string_view HASH_TRIGGER_HIDE = "hide";

    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    // Takes a pointer because the page's model may carry no panel model.
    void Initialize(const UIBaseGameplayModifierPanelModel* model);
    void Show() override;
    void Hide() override;
    bool IsHideAnimationFinished() const override;
    void Dispose();

    const std::vector<Ref<UIBaseModifierSlot>>& ModifierSlots() const { return modifierSlots; }

private:
    void OnStartClicked() { EventStartButtonClicked(); }

    Ref<engine::Animator> animator;
    Ref<GameButton> startButton;
    Ref<GameButton> bgButton;
    Ref<Transform> modifierHolder;
    // Copied for each modifier; its class sets the kind of all slots in the panel. Without it no
    // slots are made.
    Ref<UIBaseModifierSlot> modifierSlotTemplate;
    std::vector<Ref<UIBaseModifierSlot>> modifierSlots;
};

/// The page before a battle: what the player is about to face, and the start.
class UIPrecombat : public BaseUIPage {
public:
    Event<> EventStartButtonClicked;

    void Describe(Fields& fields) override;
    void Initialize(const UIBasePrecombatModel& model);
    void ShowUIObjectivePanel();
    void HideUIObjectivePanel();
    bool IsObjectivePanelHidden() const;
    void ShowUIStartStageCountdown() { countdownText->SetActive(true); }
    void HideUIStartStageCountdown() { countdownText->SetActive(false); }
    void SetCountdownText(const std::string& text) { countdownText->SetText(text); }
    void Dispose();

    const Ref<UIObjectivePanel>& DefaultObjectivePanel() const { return defaultObjectivePanel; }
    const Ref<UIGameplayModiferPanel>& ArenaModifierPanel() const { return arenaModifierPanel; }
    // False before Initialize, after Dispose, for an unsupported model, and when the page lacks
    // the panel that the model asks for.
    bool HasCurrentPanel() const { return currentPrecombatPanel != nullptr; }

private:
    Ref<UIObjectivePanel> defaultObjectivePanel;
    Ref<UIGameplayModiferPanel> blitzModifierPanel;
    Ref<UIGameplayModiferPanel> arenaModifierPanel;
    Ref<UIGameplayModiferPanel> towerModifierPanel;
    Ref<Text> countdownText;
    Ref<SceneObject> objectiveBg;
    // Points at one of the panels above without owning it, and is null while none is chosen.
    IPrecombatPanel* currentPrecombatPanel = nullptr;
};

} // namespace pellinor
