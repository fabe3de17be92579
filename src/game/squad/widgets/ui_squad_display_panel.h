/*
 * Declares the page that shows a squad and reports the player's input outward. Data and visibility
 * come in through the setup and setter methods, while clicks, drags and swaps leave as public
 * events, so an owner attaches to those events and decides what a press means. Story mode, the
 * blitz presets and the arena share this one page, and setters switch their groups of objects on
 * or off. A nested helper remembers which objects were shown, so that hiding and showing the
 * interface does not disturb that arrangement.
 */
#pragma once

#include "game/modes/arena/widgets/ui_arena_models.h"
#include "game/squad/squad_ui_models.h"
#include "game/ui/pages/base_ui_page.h"

namespace engine {
// These two live in the engine namespace and have to be declared there; declared inside pellinor
// they would name new, unrelated types.
class Sprite;
class Text;
} // namespace engine

namespace pellinor {

// Forward declarations are enough for the references below, so including this header does not pull
// in the widgets' headers. Code that calls into a widget has to include that widget's header
// itself.
class ButtonWithEvent;
class UIArenaPairCharacterGroup;
class UIArenaStageBonus;
class UIBlitzSquadButton;
class UIGenericSecondaryButton;
class UISquadBondLevel;
class UISquadBonusElement;
class UISquadCharacterArea;
class UISquadCharacterCard;
class UISquadNumber;
class UISquadStageRecommendation;

/// The squad display's page: the preset tabs, four cards over their areas in two pairs with their bonds, the element
/// bonus, the stage, and the formation, automatic formation, pact member and deploy buttons. It holds no game logic.
class UISquadDisplayPanel : public BaseUIPageWithAnimation {
public:
    /// Saves which of the page's objects are shown, so that hiding the interface can bring back exactly those.
    class SceneObjectActiveStatusHandler {
    public:
        void Init(const std::vector<SceneObject*>& objects);
        // Drops the remembered objects together with their flags. It does not show or hide
        // anything, so objects stay as they were at that moment.
        void Dispose() { objectActiveStatuses.clear(); }
        // Has to run while the objects are still in their normal state. Saved after the page was
        // hidden, the flags would all read hidden and restoring would bring nothing back.
        void SaveActiveStatus();
        void RestoreActiveStatus();
        void SetActiveAllObjects(bool isActive);

    private:
        // Keyed by the object itself, so each object has one remembered flag. An object that was
        // already hidden is stored as false and stays hidden on restore, for example the arena
        // layout outside the arena.
        Map<Ref<SceneObject>, bool> objectActiveStatuses;
    };

    Event<int> EventSquadNumberSelected;
    Event<> EventNextSquadButtonClicked;
    Event<> EventPreviousSquadButtonClicked;
    // The begin and end of a drag carry no arguments. Only the swap event carries two numbers, so
    // a listener cannot learn from these two which card is moving.
    Event<> EventBeginDragCharacterCard;
    Event<> EventEndDragCharacterCard;
    Event<int, int> EventSwapCharacterCard;
    Event<> EventFormationButtonClicked;
    Event<> EventAutoFormationButtonClicked;
    Event<int> EventCharacterAreaButtonClicked;
    Event<> EventBonusElementButtonClicked;
    Event<> EventDeployButtonClicked;
    Event<> EventPactMemberButtonClicked;
    Event<> EventHideUIButtonClicked;
    Event<> EventShowUIButtonClicked;
    Event<> EventArenaMachinaButtonClicked;

    UISquadDisplayPanel();
    ~UISquadDisplayPanel() override;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();

    void SetupSquadNumbers(int count);
    void ToggleSquadNumber(int squadIndex);
    void SetupBlitzSquadButtons();
    void ToggleBlitzSquadButtons(int squadIndex);
    void HideSquadSelection();
    void SetUIForStoryMode();
    void SetupSquad(const UISquadModel* model, bool isInteractable);
    void SetCharacterCardShowAuraOnPointerEnter(bool isShow);
    void SetBonusElement(int value);
    // The key and the bonus text are views that do not own their characters, so the caller has to
    // keep both strings alive for the whole call.
    void SetAndOpenBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                       std::string_view bonusStatText);
    void CloseBonusElementTooltip();
    /// The arena's own element bonus, beside its deploy button.
    void SetArenaBonusElement(int value);
    void SetAndOpenArenaBonusElementTooltip(std::string_view localizationKey, const std::string& param,
                                            std::string_view bonusStatText);
    void CloseArenaBonusElementTooltip();
    /// Written again in the new language when the language changes.
    void SetStageName(std::string_view key, const std::vector<std::string>& parameters);
    // Takes sprites rather than sprite names, so the caller has to have them at hand before it
    // calls.
    void SetStageRecommendation(int level, const std::vector<Shared<Sprite>>& recommendElementSprites);
    void SetActiveStageRecommendation(bool isActive);
    void SetActiveStageName(bool isActive);
    void SetActiveStageGroupObject(bool isActive);
    void SetActiveDeployButton(bool isActive);
    void SetActivePactMember(bool isActive);
    void SetActiveArenaButtonLayout(bool isActive);
    void SetDeployButtonStatus(bool canDeploy);
    /// The arena's: the season's modifiers, the chosen opponent's squad and the deploy button of an attack.
    void SetArenaModifiers(const UIArenaStageBonusModel& model);
    void SetActiveArenaDeployButton(bool isActive);
    void SetArenaMachinaButtonStatus(bool isInteractable, bool isAutoMachinaActive);
    void SetActiveArenaOpponentSquad(bool isActive);
    void SetupArenaOpponentSquad(const std::vector<UIArenaPairCharacterGroupModel>& models);
    void ShowUI();
    void HideUI();

private:
    void Subscribe();
    void Unsubscribe();

    Ref<SceneObject> defaultSquadGroup;
    std::vector<Ref<UISquadNumber>> squadNumbers;
    Ref<SceneObject> blitzSquadGroup;
    std::vector<Ref<UIBlitzSquadButton>> blitzSquadButtons;
    Ref<UISquadBondLevel> firstPairBond;
    Ref<UISquadBondLevel> secondPairBond;
    std::vector<Ref<UISquadCharacterCard>> characterCards;
    std::vector<Ref<UISquadCharacterArea>> characterAreas;
    Ref<ButtonWithEvent> nextSquadButton;
    Ref<ButtonWithEvent> previousSquadButton;
    Ref<ButtonWithEvent> formationButton;
    Ref<ButtonWithEvent> autoFormationButton;
    Ref<UISquadBonusElement> bonusElement;
    Ref<UISquadBonusElement> arenaBonusElement;
    Ref<UISquadStageRecommendation> stageRecommendation;
    Ref<engine::Text> stageNameText;
    Ref<SceneObject> stageNameComponent;
    Ref<ButtonWithEvent> deployButton;
    Ref<SceneObject> stageGroupObject;
    Ref<ButtonWithEvent> pactMemberButton;
    Ref<ButtonWithEvent> hideUIButton;
    Ref<ButtonWithEvent> showUIButton;
    Ref<SceneObject> arenaButtonLayout;
    Ref<UIArenaStageBonus> arenaModifierPanel;
    Ref<UIGenericSecondaryButton> arenaDeployButton;
    Ref<UIGenericSecondaryButton> arenaMachinaButton;
    std::vector<Ref<SceneObject>> arenaMachinaActiveIcons;
    std::vector<Ref<SceneObject>> arenaMachinaInactiveIcons;
    Ref<SceneObject> arenaOpponentSquad;
    std::vector<Ref<UIArenaPairCharacterGroup>> arenaOpponentCharacterGroups;
    // Holds references to the page's objects between hiding and showing, until its Dispose clears
    // them.
    SceneObjectActiveStatusHandler uiActiveStatusHandler;
    bool isSubscribed = false;
};

} // namespace pellinor
