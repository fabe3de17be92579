#pragma once

#include "game/backend/enums/character_enums.h"
#include "game/backend/models/squad_models.h"
#include "game/combat/characters/skill_user.h"
#include "game/debug/skill_event_test_data.h"
#include "game/foundation/prelude.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace pellinor {

class AssetManager;
class BaseCharacterController;
class BasePassiveSkillContainer;
class BaseSkillController;
class CharacterManager;
class CharacterPool;
class CharacterSkillCutsceneManager;
class FetchConfigManager;
class GameEventServiceManager;
class GameDataManager;
class PlayerCharacterController;
class RemoteConfigController;
class SkillIndicatorPool;
class SquadManager;
class TestSkillEventCrossSkillHandler;
class TestSkillEventEnemy;
class TestSkillEventFlashSkillHandler;
class TestSkillEventManager;
class TestSkillEventPlayer;
class TimeController;
class UITargetIndicator;
class UITestSkillEventController;
class UserDataManager;
struct CharacterPairingInfo;
struct CharacterStatInfo;
struct SquadInfo;

/// A character that a skill of the skill-event test may aim at.
class UITestSkillEventTargetButton : public Component {
public:
    static constexpr Color SELECTED_BACKGROUND_COLOR{1, 0, 0, 1};

    Event<UITestSkillEventTargetButton*, bool> TargetButtonClicked;

    void Describe(Fields& fields) override;
    void Setup(BaseCharacterController* character);
    void SetButtonStatus(bool isSelected);
    void SetTargetName(const std::string& name);
    void Dispose();

    bool IsSelected() const { return isSelected; }
    const Ref<BaseCharacterController>& Target() const { return targetController; }

private:
    void OnClicked();

    Ref<engine::Button> button;
    Ref<SceneObject> checkMark;
    Ref<engine::Text> targetName;
    Ref<engine::Image> backgroundImage;
    Ref<BaseCharacterController> targetController;
    bool isSelected = false;
    Color defaultBackgroundColor = Color::WHITE;
};

/// The list of target buttons, and which of them are selected, oldest first.
class UITestSkillEventTargetSelectionPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(UITestSkillEventController* owner) { controller = owner; }
    void Setup(const CharacterList& characters);
    void CleanUpButtonList();
    void Dispose() { CleanUpButtonList(); }
    /// Deselects every button; a negative amount allows any number, 0 none.
    void SetMaxTargetAmount(int amount);
    void SetAllTargetButtonStatus(bool isSelected);
    /// Lets go of the character's button when it is selected.
    void Deselect(const BaseCharacterController* character);

    const std::vector<Ref<UITestSkillEventTargetButton>>& TargetButtons() const { return targetButtonList; }
    const std::vector<Ref<UITestSkillEventTargetButton>>& SelectedTargetButtonList() const {
        return selectedTargetButtonList;
    }

private:
    void OnTargetButtonClicked(UITestSkillEventTargetButton* button, bool isSelected);

    Ref<UITestSkillEventTargetButton> targetButtonTemplate;
    Ref<Transform> targetButtonContainer;
    std::vector<Ref<UITestSkillEventTargetButton>> targetButtonList;
    std::vector<Ref<UITestSkillEventTargetButton>> selectedTargetButtonList;
    Ref<UITestSkillEventController> controller;
    int maxTargetAmount = 0;
};

/// The skill-event test's panel: the four skill types, the use button, the targets the chosen skill may take and a
/// marker over each selected one.
class UITestSkillEventController : public Component {
public:
    Event<CharacterSkillTypeEnum> SkillTypeButtonClicked;
    Event<> TriggerSkillEventButtonClicked;

    void Describe(Fields& fields) override;
    void Init(TestSkillEventManager* manager, CharacterSkillCutsceneManager* cutsceneManager);
    void Setup(const CharacterList& characters);
    void Subscribe();
    void Unsubscribe();
    void Dispose();
    void SetActive(bool isActive);
    void UpdateTargetList(const CharacterList& characters);
    CharacterList GetSelectedTargetList() const;
    void SetTargetIndicatorStatus(BaseCharacterController* character, bool isShown);

    /// What choosing a skill type does: colours, the most targets, the target list and the markers.
    void ChooseSkillType(CharacterSkillTypeEnum type);
    const Ref<UITestSkillEventTargetSelectionPanel>& TargetSelectionPanel() const { return targetSelectionPanel; }
    Ref<UITargetIndicator> IndicatorOf(const BaseCharacterController* character) const;
    const Ref<engine::Button>& UseSkillButton() const { return useSkillButton; }

private:
    void SetupIndicatorPairs(const CharacterList& characters);
    void OnTargetDied(BaseCharacterController* character);
    void RemoveIndicators();
    void OnCutsceneStarted() { SetUseButtonInteractable(false); }
    void OnCutsceneEnded() { SetUseButtonInteractable(true); }
    void SetUseButtonInteractable(bool isInteractable);

    Ref<SceneObject> content;
    Ref<UITestSkillEventTargetSelectionPanel> targetSelectionPanel;
    Ref<UITargetIndicator> targetIndicatorTemplate;
    Ref<Transform> targetIndicatorContainer;
    Ref<engine::Button> flashSkillButton, crossSkillButton, passiveSkillButton, machinaSkillButton, useSkillButton;
    Color defaultColor = Color::WHITE;
    Color flashSkillSelectedColor = Color::WHITE, crossSkillSelectedColor = Color::WHITE;
    Color passiveSkillSelectedColor = Color::WHITE, machinaSkillSelectedColor = Color::WHITE;

    Ref<TestSkillEventManager> manager;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    bool isSubscribed = false;
    Map<Ref<BaseCharacterController>, Ref<UITargetIndicator>> characterIndicatorPair;
};

/// The skill-event test scene: builds the least of the game that a squad needs, without a player, spawns its squad and
/// enemies and fires the active skills of its main character at the targets chosen on its panel.
class TestSkillEventManager : public Component {
public:
    static constexpr int ENEMY_BASIC_ATTACK_LEVEL = 1;

    TestSkillEventManager();
    ~TestSkillEventManager() override;
    void Describe(Fields& fields) override;

    /// What the scene has once its characters are loaded: sets up the panel, the skill handlers and the first
    /// targets, and listens to the panel.
    void SetupCharacters(std::vector<Ref<PlayerCharacterController>> players, CharacterList enemies);

    /// The most targets that the main character's skill of that type takes: 0 without that skill, -1 without its data.
    int GetSkillTargetAmount(CharacterSkillTypeEnum type) const;
    CharacterList GetSkillTargetGroup(CharacterSkillTypeEnum type);
    Ref<PlayerCharacterController> GetPlayableCharacter(const std::string& characterID) const;
    /// One pairing a squad member, without partners.
    std::vector<CharacterPairingInfo> GetCharacterPairingInfos() const;
    /// Plays the cut-scene that a triggered skill of that type has recorded, as a battle's states do.
    void PlaySkillCutscene(CharacterSkillTypeEnum type);

    int TargetCharacterIndex() const { return targetCharacterIndex; }
    bool IsSetupCompleted() const { return isSetupCompleted; }
    const Ref<PlayerCharacterController>& MainPlayerController() const { return mainPlayerController; }
    const std::vector<Ref<PlayerCharacterController>>& PlayerControllers() const { return playerControllers; }
    const CharacterList& EnemyControllers() const { return enemyControllers; }
    const Shared<SquadInfo>& Squad() const { return squad; }
    const CharacterList& AllyCharacters() const { return allyCharacters; }
    const CharacterList& OpponentCharacters() const { return opponentCharacters; }
    const Owned<TimeController>& GetTimeController() const { return timeController; }
    const Owned<TestSkillEventFlashSkillHandler>& FlashSkillHandler() const { return flashSkillHandler; }
    const Owned<TestSkillEventCrossSkillHandler>& CrossSkillHandler() const { return crossSkillHandler; }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    Routine InitRoutine();
    Routine SetupStageRoutine();
    Routine LoadPlayerCharactersRoutine();
    Routine LoadEnemyCharactersRoutine();
    Routine PlaySkillCutsceneRoutine(CharacterSkillTypeEnum type);
    Routine ClearCutsceneRoutine();
    /// The flash skills' aiming indicators, where their targeting needs one.
    Routine LoadFlashSkillIndicatorsRoutine();
    Shared<CharacterStatInfo> GetPlayerStatInfo(const SkillEventPlayerCharacterData& entry) const;
    void OnPlayerCharacterRented(Ref<BaseCharacterController> character, Shared<CharacterStatInfo> stats,
                                 SkillEventPlayerCharacterData entry, Vector3 position);
    void SetupMainCharacterSkills();
    void Subscribe();
    void Unsubscribe();
    void OnSkillTypeButtonClicked(CharacterSkillTypeEnum type);
    void OnTriggerSkillEventButtonClicked();
    void OnCutsceneStarted(Guid, const std::string&, CharacterSkillTypeEnum);
    void OnCutsceneEnded(Guid, const std::string&, CharacterSkillTypeEnum);
    BaseSkillController* SkillOf(CharacterSkillTypeEnum type) const;

    Ref<UITestSkillEventController> skillPanel;
    Ref<GameDataManager> gameDataManager;
    Ref<UserDataManager> userDataManager;
    Ref<RemoteConfigController> remoteConfigController;
    Ref<Transform> spawnPointTemplate;
    Ref<CharacterPool> characterPool;
    Ref<SkillIndicatorPool> skillIndicatorPool;
    Ref<CharacterSkillCutsceneManager> cutsceneManager;
    Shared<TestSkillEventPlayer> testSkillEventPlayer;
    Shared<TestSkillEventEnemy> testSkillEventEnemy;
    Ref<Transform> playerContainer;
    std::vector<Ref<Transform>> characterSpawnPos;
    Ref<Transform> mockupSkillCharacterSpawnPos;
    Ref<Transform> enemiesContainer;
    Ref<BasePassiveSkillContainer> mockupPassiveSkillContainer;
    int flashSkillLevel = 1, crossSkillLevel = 1, passiveSkillLevel = 1, machinaSkillLevel = 1;
    bool isUseMockupPassiveSkill = false;
    std::string mockupPassiveSkillID;
    int targetCharacterIndex = 0;

    Owned<AssetManager> assetManager;
    Owned<GameEventServiceManager> gameEventServiceManager;
    Owned<FetchConfigManager> fetchConfigManager;
    Owned<CharacterManager> characterManager;
    Owned<SquadManager> squadManager;
    Owned<TimeController> timeController;
    Owned<TestSkillEventFlashSkillHandler> flashSkillHandler;
    Owned<TestSkillEventCrossSkillHandler> crossSkillHandler;
    Ref<PlayerCharacterController> mainPlayerController;
    std::vector<Ref<PlayerCharacterController>> playerControllers;
    std::vector<SkillEventPlayerCharacterData> skillEventPlayerCharacterDataList;
    CharacterList enemyControllers;
    CharacterList targetGroup;
    std::optional<CharacterSkillTypeEnum> selectedSkillType;
    Shared<SquadInfo> squad;
    CharacterList allyCharacters, opponentCharacters;
    RoutineSlot initRoutine, setupStageRoutine, loadPlayerRoutine, loadEnemyRoutine, cutsceneRoutine,
        clearCutsceneRoutine;
    std::vector<RoutineSlot> rentingRoutines;
    bool isSubscribed = false;
    bool isSetupCompleted = false;
};

} // namespace pellinor
