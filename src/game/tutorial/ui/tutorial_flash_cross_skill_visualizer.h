#pragma once

#include "game/tutorial/ui/tutorial_dialog_visualizer.h"
#include "game/ui/pages/page_handle.h"

#include <functional>

namespace engine {
class RectTransform;
} // namespace engine

namespace pellinor {

class GameDataManager;
class UICharacterFlashSkill;
class UICharacterFlashSkillPanel;
class UIGameplayBond;
class UIPostCombatPanel;
class UISkillGaugeIcon;
class UISimpleAtlasSpriteLoader;

/// The lit copy of a character's flash skill card inside a lesson's frame, drawn as the battle screen draws the card:
/// its battle portrait, its skill icon in the gauge of its element, and the bond badge that lies on the card. Once it
/// follows the real card, it lies where the card lies, frame after frame, and looks as the card's gauge and badge look.
/// Touches pass through it to the real card.
class UITutorialFlashSkillSlot : public Component {
public:
    void Describe(Fields& fields) override;
    /// Shows the character's card from the game data; an unknown character leaves the copy empty.
    void Fill(const GameDataManager& gameData, std::string_view characterId);
    /// The battle screen's card to lie over, and the badge of its pair (either may be null).
    void Follow(Ref<UICharacterFlashSkill> card, Ref<UIGameplayBond> bond);
    void OnLateUpdate() override;
    void Dispose();
    /// Lies over the card that it follows as the card lies now; nothing before it follows one.
    void KeepToCard();

    const std::string& CharacterID() const { return characterID; }
    const Ref<Image>& Portrait() const { return portrait; }
    /// The copy's gauge of the character's element; null until filled.
    const Ref<UISkillGaugeIcon>& Gauge() const { return gauge; }
    Ref<Image> SkillIcon() const;
    const Ref<UIGameplayBond>& BondBadge() const { return bondBadge; }

private:
    /// Lies over the real card, gauge and badge, as they look now.
    void Mirror();

    Ref<Image> portrait;
    Ref<SceneObject> gaugeHolder;
    Ref<UIGameplayBond> bondBadge;
    Ref<UISkillGaugeIcon> gauge;
    Ref<UICharacterFlashSkill> card;
    Ref<UIGameplayBond> bond;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string characterID;
};

/// Over the battle screen: for Ashford, Vistamaria and Rosetta a highlight of their flash-skill slot and a guide of
/// the drag to make from it, and a black ground that fades in over everything. It has no controls of its own.
class UITutorialCombatFlashCrossSkill : public BaseUIPage {
public:
    static constexpr char ASHFORD_CHARACTER_ID[] = "ashford_story";
    static constexpr char VISTAMARIA_CHARACTER_ID[] = "vistamaria_story";
    static constexpr char ROSETTA_CHARACTER_ID[] = "rosetta";

    void Describe(Fields& fields) override;
    /// Each shown guide stands over its slot's copy, which lies on the battle's card, wherever the row has put that
    /// card; Rosetta's leans towards the mark while there is one.
    void OnLateUpdate() override;
    /// Fills each slot's copy with its character's card; without game data the frames stay empty.
    void Init(const GameDataManager* gameData);
    /// Each copy follows its character's card in the battle screen's row, and the badge of the card's pair.
    void FollowBattleCards(const UICharacterFlashSkillPanel& cards);
    void Dispose();

    void SetActiveAshfordCharacterSlot(bool isActive) { ashfordCharacterSlot->SetActive(isActive); }
    void SetActiveAshfordDragGuide(bool isActive);
    void SetActiveVistamariaCharacterSlot(bool isActive) { vistamariaCharacterSlot->SetActive(isActive); }
    void SetActiveVistamariaDragGuide(bool isActive);
    /// While a card is aimed, Ashford's and Vistamaria's guides step back, as the black ground does: the battle then
    /// shows what the skill does where the guide's arrow stands. They come back when the aim is let go.
    void SetCardAimed(bool isAimed);
    void SetActiveRosettaCharacterSlot(bool isActive) { rosettaCharacterSlot->SetActive(isActive); }
    /// The copy of the card in Ashford's, Vistamaria's or Rosetta's slot.
    Ref<UITutorialFlashSkillSlot> AshfordSlotCopy() const { return CopyIn(ashfordCharacterSlot); }
    Ref<UITutorialFlashSkillSlot> VistamariaSlotCopy() const { return CopyIn(vistamariaCharacterSlot); }
    Ref<UITutorialFlashSkillSlot> RosettaSlotCopy() const { return CopyIn(rosettaCharacterSlot); }
    void SetActiveRosettaDragGuide(bool isActive) { rosettaDragGuide->SetActive(isActive); }
    /// Marks the enemy at this screen point and turns Rosetta's guide towards it; empty hides the mark. The drag's
    /// path, from her slot to the mark, is spanned by an area of its own that the lines keep clear of.
    void AimRosettaDragGuideAt(std::optional<Vector2> screenPoint);
    const Ref<SceneObject>& RosettaAimTarget() const { return rosettaAimTarget; }
    const Ref<SceneObject>& RosettaDragPath() const { return rosettaDragPath; }
    /// The words beside Ashford's drag guide; null when the guide has none.
    Ref<SceneObject> AshfordDragCaption() const { return ashfordDragGuide->FindById("dragCaption"); }
    void FadeInBlackBG();
    void SetFadeBlackBGActive(bool isActive);
    /// The black ground is up and wholly opaque.
    bool IsBlackBGShown() const;
    bool IsAnyCharacterSlotShown() const {
        return ashfordCharacterSlot->IsActiveSelf() || vistamariaCharacterSlot->IsActiveSelf() ||
               rosettaCharacterSlot->IsActiveSelf();
    }

private:
    /// The Rosetta pieces and the black ground keep what the page or the last call gave them.
    void HideAll();
    static Ref<UITutorialFlashSkillSlot> CopyIn(const Ref<SceneObject>& slot);
    void SpanRosettaDragPath(const RectTransform& area);
    /// Puts the guide over its slot, its foot `guideLift` above the slot's top.
    void StandGuideOver(const Ref<SceneObject>& guide, const Ref<SceneObject>& slot) const;
    void LeanRosettaDragGuideToTheMark();

    Ref<SceneObject> ashfordCharacterSlot;
    Ref<SceneObject> vistamariaCharacterSlot;
    Ref<SceneObject> rosettaCharacterSlot;
    Ref<SceneObject> ashfordDragGuide;
    Ref<SceneObject> vistamariaDragGuide;
    Ref<SceneObject> rosettaDragGuide;
    Ref<SceneObject> rosettaAimTarget;
    Ref<SceneObject> rosettaDragPath;
    Ref<UIPostCombatPanel> fadeBlackBG;
    /// How far above its slot's top a guide's foot stands, in the page's units.
    float guideLift = 46;
    bool isAshfordDragGuideAsked = false;
    bool isVistamariaDragGuideAsked = false;
    bool isCardAimed = false;
};

/// Loads the shared tutorial canvas and the flash and cross skill page side by side; the page is requested once the
/// canvas is there, and starts hidden.
class TutorialFlashCrossSkillVisualizer : public Object {
public:
    enum class State { None, LoadingCanvas, LoadingPanel, Loaded };

    /// The game data fills the slots' copies of the cards, which lie over the cards of the battle screen's row that
    /// `battleCards` gives when a slot is shown.
    void Init(const GameDataManager* data, std::function<Ref<UICharacterFlashSkillPanel>()> battleCards = {}) {
        gameData = data;
        findBattleCards = std::move(battleCards);
        currentState = State::None;
    }
    void Load();
    void Unload();
    void Dispose();
    State CurrentState() const { return currentState; }

    void ShowPanel();
    void HidePanel();
    void SetActiveAshfordCharacterSlot(bool isActive);
    void SetActiveAshfordDragGuide(bool isActive);
    void SetActiveVistamariaCharacterSlot(bool isActive);
    void SetActiveVistamariaDragGuide(bool isActive);
    void SetCardAimed(bool isAimed);
    void SetActiveRosettaCharacterSlot(bool isActive);
    void SetActiveRosettaDragGuide(bool isActive);
    void AimRosettaDragGuideAt(std::optional<Vector2> screenPoint);
    /// The mark on the enemy; null without a page.
    Ref<SceneObject> RosettaAimTarget() const { return mainPanel ? mainPanel->RosettaAimTarget() : nullptr; }
    /// The area from Rosetta's slot to the mark; null without a page.
    Ref<SceneObject> RosettaDragPath() const { return mainPanel ? mainPanel->RosettaDragPath() : nullptr; }
    /// The words beside Ashford's drag guide; null without a page.
    Ref<SceneObject> AshfordDragCaption() const { return mainPanel ? mainPanel->AshfordDragCaption() : nullptr; }
    void FadeInBlackBG();
    void SetFadeBlackBGActive(bool isActive);
    bool IsBlackBGShown() const { return mainPanel && mainPanel->IsBlackBGShown(); }
    /// The page; null until it is loaded.
    Ref<UITutorialCombatFlashCrossSkill> Panel() const { return mainPanel.Get(); }

private:
    Routine LoadCanvasProcess();
    Routine LoadPanelProcess();
    bool HasPanel(std::string_view operation) const;
    void OnPanel(std::string_view operation, void (UITutorialCombatFlashCrossSkill::*action)(bool), bool isActive);
    /// A shown slot opens the dark layer to touches, so that its card can be dragged.
    void UpdateOverlayTouches();
    void FollowBattleCards();
    void LogError(std::string_view message) const;

    const GameDataManager* gameData = nullptr;
    std::function<Ref<UICharacterFlashSkillPanel>()> findBattleCards;
    PageHandle<UITutorialOverlayCanvas> mainCanvas;
    PageHandle<UITutorialCombatFlashCrossSkill> mainPanel;
    RoutineSlot canvasRoutine;
    RoutineSlot panelRoutine;
    bool hasLoadRoutines = false;
    bool isLoadCanvasPageCalled = false;
    bool isLoadPanelPageCalled = false;
    bool isLoadCanvasPageCompleted = false;
    State currentState = State::None;
};

} // namespace pellinor
