#include "game/debug/skill_event_test.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/characters/base_character_controller_with_passive.h"
#include "game/combat/characters/player_character_controller.h"
#include "game/combat/presentation/cutscenes/character_skill_cutscene_manager.h"
#include "game/combat/presentation/widgets/ui_target_indicator.h"
#include "game/combat/skills/cross_skill_controller.h"
#include "game/combat/skills/flash_skill_controller.h"
#include "game/combat/skills/machina_skill_controller.h"
#include "game/combat/skills/passives/base_passive_skill_controller.h"
#include "game/combat/skills/targeting/targeting_behavior.h"
#include "game/data/records/character_data.h"
#include "game/data/records/skill_data.h"
#include "game/foundation/logging.h"

#include <algorithm>

namespace pellinor {

REGISTER_COMPONENT(UITestSkillEventTargetButton);
REGISTER_COMPONENT(UITestSkillEventTargetSelectionPanel);
REGISTER_COMPONENT(UITestSkillEventController);
REGISTER_COMPONENT(TestSkillEventManager);

namespace {

/// Its lines go to staging and development, its errors to every channel.
constexpr Logger LOG;

} // namespace

void UITestSkillEventTargetButton::Describe(Fields& fields) {
    fields("button", button);
    fields("checkMark", checkMark);
    fields("targetName", targetName);
    fields("backgroundImage", backgroundImage);
}

void UITestSkillEventTargetButton::Setup(BaseCharacterController* character) {
    targetController = character;
    if (checkMark)
        checkMark->SetActive(false);
    if (backgroundImage)
        defaultBackgroundColor = backgroundImage->GetColor();
    if (button)
        button->EventClicked.Add(this, &UITestSkillEventTargetButton::OnClicked);
}

void UITestSkillEventTargetButton::OnClicked() {
    SetButtonStatus(!isSelected);
    TargetButtonClicked(this, isSelected);
}

void UITestSkillEventTargetButton::SetButtonStatus(bool selected) {
    isSelected = selected;
    if (checkMark)
        checkMark->SetActive(selected);
    if (backgroundImage)
        backgroundImage->SetColor(selected ? SELECTED_BACKGROUND_COLOR : defaultBackgroundColor);
}

void UITestSkillEventTargetButton::SetTargetName(const std::string& name) {
    if (targetName)
        targetName->SetText(name);
}

void UITestSkillEventTargetButton::Dispose() {
    SetButtonStatus(false);
    if (button)
        button->EventClicked.Clear();
}

void UITestSkillEventTargetSelectionPanel::Describe(Fields& fields) {
    fields("targetButtonTemplate", targetButtonTemplate);
    fields("targetButtonContainer", targetButtonContainer);
}

void UITestSkillEventTargetSelectionPanel::Setup(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || !targetButtonTemplate)
            continue;
        const Ref<UITestSkillEventTargetButton> button = Instantiate(targetButtonTemplate, targetButtonContainer.Get());
        button->GetSceneObject()->SetActive(true);
        button->Setup(character.Get());
        button->SetTargetName(character->CharacterData() ? character->CharacterData()->ID : character->GetName());
        button->TargetButtonClicked.Add(this, &UITestSkillEventTargetSelectionPanel::OnTargetButtonClicked);
        targetButtonList.push_back(button);
    }
}

void UITestSkillEventTargetSelectionPanel::CleanUpButtonList() {
    for (const Ref<UITestSkillEventTargetButton>& button : targetButtonList) {
        if (!button)
            continue;
        button->TargetButtonClicked.Remove(this);
        button->Dispose();
        Destroy(button->GetSceneObject());
    }
    targetButtonList.clear();
    selectedTargetButtonList.clear();
}

void UITestSkillEventTargetSelectionPanel::SetMaxTargetAmount(int amount) {
    maxTargetAmount = amount;
    SetAllTargetButtonStatus(false);
    selectedTargetButtonList.clear();
}

void UITestSkillEventTargetSelectionPanel::SetAllTargetButtonStatus(bool isSelected) {
    for (const Ref<UITestSkillEventTargetButton>& button : targetButtonList) {
        if (button)
            button->SetButtonStatus(isSelected);
    }
}

void UITestSkillEventTargetSelectionPanel::OnTargetButtonClicked(UITestSkillEventTargetButton* button,
                                                                 bool isSelected) {
    if (maxTargetAmount == 0)
        return;
    const auto found =
        std::ranges::find_if(selectedTargetButtonList,
                             [button](const Ref<UITestSkillEventTargetButton>& each) { return each.Get() == button; });
    if (!isSelected && found != selectedTargetButtonList.end()) {
        if (controller)
            controller->SetTargetIndicatorStatus(button->Target().Get(), false);
        selectedTargetButtonList.erase(found);
        return;
    }
    selectedTargetButtonList.push_back(button);
    if (controller)
        controller->SetTargetIndicatorStatus(button->Target().Get(), true);
    if (maxTargetAmount >= 0 && Count(selectedTargetButtonList) > maxTargetAmount) {
        const Ref<UITestSkillEventTargetButton> oldest = selectedTargetButtonList.front();
        selectedTargetButtonList.erase(selectedTargetButtonList.begin());
        if (oldest) {
            oldest->SetButtonStatus(false);
            if (controller)
                controller->SetTargetIndicatorStatus(oldest->Target().Get(), false);
        }
    }
}

void UITestSkillEventController::Describe(Fields& fields) {
    fields("content", content);
    fields("targetSelectionPanel", targetSelectionPanel);
    fields("targetIndicatorTemplate", targetIndicatorTemplate);
    fields("targetIndicatorContainer", targetIndicatorContainer);
    fields.Optional("flashSkillButton", flashSkillButton);
    fields.Optional("crossSkillButton", crossSkillButton);
    fields.Optional("passiveSkillButton", passiveSkillButton);
    fields.Optional("machinaSkillButton", machinaSkillButton);
    fields.Optional("useSkillButton", useSkillButton);
    fields.Optional("defaultColor", defaultColor);
    fields.Optional("flashSkillSelectedColor", flashSkillSelectedColor);
    fields.Optional("crossSkillSelectedColor", crossSkillSelectedColor);
    fields.Optional("passiveSkillSelectedColor", passiveSkillSelectedColor);
    fields.Optional("machinaSkillSelectedColor", machinaSkillSelectedColor);
}

void UITestSkillEventController::Init(TestSkillEventManager* owner, CharacterSkillCutsceneManager* cutscenes) {
    manager = owner;
    cutsceneManager = cutscenes;
    targetSelectionPanel->Init(this);
}

void UITestSkillEventController::Setup(const CharacterList& characters) {
    targetSelectionPanel->Setup(characters);
    SetupIndicatorPairs(characters);
    Subscribe();
}

void UITestSkillEventController::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    const std::pair<Ref<engine::Button>&, CharacterSkillTypeEnum> skills[] = {
        {flashSkillButton, CharacterSkillTypeEnum::Flash},
        {crossSkillButton, CharacterSkillTypeEnum::Cross},
        {passiveSkillButton, CharacterSkillTypeEnum::Passive},
        {machinaSkillButton, CharacterSkillTypeEnum::Machina},
    };
    for (const auto& [button, type] : skills) {
        if (button)
            button->EventClicked.Add(this, [this, type] { ChooseSkillType(type); });
    }
    if (useSkillButton)
        useSkillButton->EventClicked.Add(this, [this] { TriggerSkillEventButtonClicked(); });
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Add(
            this, [this](Guid, const std::string&, CharacterSkillTypeEnum) { OnCutsceneStarted(); });
        cutsceneManager->EventCutsceneEnded.Add(
            this, [this](Guid, const std::string&, CharacterSkillTypeEnum) { OnCutsceneEnded(); });
    }
}

void UITestSkillEventController::Unsubscribe() {
    isSubscribed = false;
    for (const Ref<engine::Button>& button :
         {flashSkillButton, crossSkillButton, passiveSkillButton, machinaSkillButton, useSkillButton}) {
        if (button)
            button->EventClicked.Clear();
    }
    if (cutsceneManager) {
        cutsceneManager->EventCutsceneStarted.Remove(this);
        cutsceneManager->EventCutsceneEnded.Remove(this);
    }
}

void UITestSkillEventController::Dispose() {
    Unsubscribe();
    RemoveIndicators();
    targetSelectionPanel->Dispose();
}

void UITestSkillEventController::SetActive(bool isActive) {
    if (content)
        content->SetActive(isActive);
}

void UITestSkillEventController::ChooseSkillType(CharacterSkillTypeEnum type) {
    const std::tuple<Ref<engine::Button>&, CharacterSkillTypeEnum, Color> skills[] = {
        {flashSkillButton, CharacterSkillTypeEnum::Flash, flashSkillSelectedColor},
        {crossSkillButton, CharacterSkillTypeEnum::Cross, crossSkillSelectedColor},
        {passiveSkillButton, CharacterSkillTypeEnum::Passive, passiveSkillSelectedColor},
        {machinaSkillButton, CharacterSkillTypeEnum::Machina, machinaSkillSelectedColor},
    };
    for (const auto& [button, buttonType, selectedColor] : skills) {
        if (button && button->GetImage())
            button->GetImage()->SetColor(buttonType == type ? selectedColor : defaultColor);
    }
    if (manager) {
        targetSelectionPanel->SetMaxTargetAmount(manager->GetSkillTargetAmount(type));
        UpdateTargetList(manager->GetSkillTargetGroup(type));
    }
    for (const auto& [character, indicator] : characterIndicatorPair) {
        if (indicator)
            indicator->GetSceneObject()->SetActive(false);
    }
    SkillTypeButtonClicked(type);
}

void UITestSkillEventController::UpdateTargetList(const CharacterList& characters) {
    targetSelectionPanel->CleanUpButtonList();
    targetSelectionPanel->Setup(characters);
    RemoveIndicators();
    SetupIndicatorPairs(characters);
}

CharacterList UITestSkillEventController::GetSelectedTargetList() const {
    CharacterList targets;
    for (const Ref<UITestSkillEventTargetButton>& button : targetSelectionPanel->SelectedTargetButtonList()) {
        if (button && button->Target())
            targets.push_back(button->Target());
    }
    return targets;
}

Ref<UITargetIndicator> UITestSkillEventController::IndicatorOf(const BaseCharacterController* character) const {
    for (const auto& [owner, indicator] : characterIndicatorPair) {
        if (owner.Get() == character)
            return indicator;
    }
    return nullptr;
}

void UITestSkillEventController::SetTargetIndicatorStatus(BaseCharacterController* character, bool isShown) {
    const Ref<UITargetIndicator> indicator = IndicatorOf(character);
    if (!indicator) {
        LOG.Error("targetDict doesn't contain indicator for target : {}",
                  character ? character->GetSceneObject()->Name() : std::string("null"));
        return;
    }
    indicator->GetSceneObject()->SetActive(isShown);
    if (isShown)
        indicator->FollowTarget();
}

void UITestSkillEventController::SetupIndicatorPairs(const CharacterList& characters) {
    for (const Ref<BaseCharacterController>& character : characters) {
        if (!character || !targetIndicatorTemplate || IndicatorOf(character.Get()))
            continue;
        const Ref<UITargetIndicator> indicator = Instantiate(targetIndicatorTemplate, targetIndicatorContainer.Get());
        characterIndicatorPair[character] = indicator;
        indicator->SetTarget(character.Get());
        indicator->GetSceneObject()->SetActive(false);
    }
}

void UITestSkillEventController::RemoveIndicators() {
    for (const auto& [character, indicator] : characterIndicatorPair) {
        if (indicator)
            Destroy(indicator->GetSceneObject());
    }
    characterIndicatorPair.clear();
}

void UITestSkillEventController::SetUseButtonInteractable(bool isInteractable) {
    if (useSkillButton)
        useSkillButton->SetInteractable(isInteractable);
}

void TestSkillEventManager::Describe(Fields& fields) {
    fields("skillPanel", skillPanel);
    fields.Optional("cutsceneManager", cutsceneManager);
    fields.Optional("targetCharacterIndex", targetCharacterIndex);
}

void TestSkillEventManager::SetupCharacters(std::vector<Ref<PlayerCharacterController>> players,
                                            CharacterList enemies) {
    playerControllers = std::move(players);
    enemyControllers = std::move(enemies);
    mainPlayerController = playerControllers.empty() ? nullptr : playerControllers.front();
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player && cutsceneManager)
            player->SetCutsceneManager(cutsceneManager.Get());
    }
    skillPanel->Init(this, cutsceneManager.Get());
    skillPanel->Setup(enemyControllers);
    if (!playerControllers.empty() && !enemyControllers.empty()) {
        for (const Ref<PlayerCharacterController>& player : playerControllers) {
            player->SetTarget(enemyControllers.front().Get());
        }
        targetCharacterIndex = std::clamp(targetCharacterIndex, 0, Count(playerControllers) - 1);
        for (const Ref<BaseCharacterController>& enemy : enemyControllers)
            enemy->SetTarget(playerControllers[targetCharacterIndex].Get());
    }
    Subscribe();
    isSetupCompleted = true;
}

BaseSkillController* TestSkillEventManager::SkillOf(CharacterSkillTypeEnum type) const {
    if (!mainPlayerController)
        return nullptr;
    if (type == CharacterSkillTypeEnum::Flash)
        return mainPlayerController->GetFlashSkillController().Get();
    if (type == CharacterSkillTypeEnum::Cross)
        return mainPlayerController->GetCrossSkillController().Get();
    if (type == CharacterSkillTypeEnum::Machina)
        return mainPlayerController->GetMachinaSkillController().Get();
    if (type == CharacterSkillTypeEnum::Passive)
        return mainPlayerController->PassiveSkillController().Get();
    return nullptr;
}

int TestSkillEventManager::GetSkillTargetAmount(CharacterSkillTypeEnum type) const {
    const bool isSkill = type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::Cross ||
                         type == CharacterSkillTypeEnum::Machina || type == CharacterSkillTypeEnum::Passive;
    if (!isSkill)
        return 1;
    const BaseSkillController* skill = SkillOf(type);
    return skill ? skill->GetMaxTargetAmount() : 0;
}

CharacterList TestSkillEventManager::GetSkillTargetGroup(CharacterSkillTypeEnum type) {
    const bool isSkill = type == CharacterSkillTypeEnum::Flash || type == CharacterSkillTypeEnum::Cross ||
                         type == CharacterSkillTypeEnum::Machina || type == CharacterSkillTypeEnum::Passive;
    if (!isSkill) {
        LOG.Error("Invalid Skill Target Group");
        targetGroup.clear();
        return targetGroup;
    }
    const BaseSkillController* skill = SkillOf(type);
    if (!skill) {
        targetGroup.clear();
        return targetGroup;
    }
    const CharacterList allies(playerControllers.begin(), playerControllers.end());
    targetGroup = skill->GetTestTargetGroup(allies, enemyControllers);
    return targetGroup;
}

Ref<PlayerCharacterController> TestSkillEventManager::GetPlayableCharacter(const std::string& characterID) const {
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player && player->CharacterData() && player->CharacterData()->ID == characterID)
            return player;
    }
    return nullptr;
}

void TestSkillEventManager::Subscribe() {
    if (isSubscribed)
        return;
    isSubscribed = true;
    skillPanel->SkillTypeButtonClicked.Add(this, &TestSkillEventManager::OnSkillTypeButtonClicked);
    skillPanel->TriggerSkillEventButtonClicked.Add(this, &TestSkillEventManager::OnTriggerSkillEventButtonClicked);
}

void TestSkillEventManager::Unsubscribe() {
    isSubscribed = false;
    if (!skillPanel)
        return;
    skillPanel->SkillTypeButtonClicked.Remove(this);
    skillPanel->TriggerSkillEventButtonClicked.Remove(this);
}

void TestSkillEventManager::OnDestroyed() {
    Unsubscribe();
    if (skillPanel)
        skillPanel->Dispose();
    isSetupCompleted = false;
}

void TestSkillEventManager::OnUpdate() {
    if (!isSetupCompleted)
        return;
    const float deltaTime = Clock::DeltaTime();
    for (const Ref<PlayerCharacterController>& player : playerControllers) {
        if (player)
            player->UpdateLogic(deltaTime);
    }
    for (const Ref<BaseCharacterController>& enemy : enemyControllers) {
        if (enemy)
            enemy->UpdateLogic(deltaTime);
    }
}

void TestSkillEventManager::OnSkillTypeButtonClicked(CharacterSkillTypeEnum type) {
    selectedSkillType = type;
    LOG.Info("Current Selected Skill : {}", type.ToString());
}

void TestSkillEventManager::OnTriggerSkillEventButtonClicked() {
    if (!selectedSkillType || !mainPlayerController)
        return;
    const CharacterSkillTypeEnum type = *selectedSkillType;
    const CharacterList targets = skillPanel->GetSelectedTargetList();
    if (type == CharacterSkillTypeEnum::Cross) {
        if (targets.empty())
            return LOG.Error("Please select target before trigger cross skill");
        CrossSkillController* cross = mainPlayerController->GetCrossSkillController().Get();
        if (!cross)
            return LOG.Error("Main player controller doesn't implement cross skill controller");
        cross->SetMockupTargetList(targets);
        cross->TriggerSkill();
    } else if (type == CharacterSkillTypeEnum::Flash) {
        if (targets.empty())
            return LOG.Error("Please select target before trigger flash skill");
        FlashSkillController* flash = mainPlayerController->GetFlashSkillController().Get();
        if (!flash)
            return LOG.Error("Main player controller doesn't implement flash skill controller");
        const std::string skillId = flash->GetSkillData() ? flash->GetSkillData()->Id : std::string();
        const auto& behaviours = mainPlayerController->GetTargetingBehaviorContainer();
        if (skillId.empty() || !behaviours || !behaviours->HasTargetingBehavior(skillId))
            return;
        flash->SetMockupTargetList(targets);
        flash->TriggerSkill();
    } else if (type == CharacterSkillTypeEnum::Passive) {
        const Ref<BasePassiveSkillController> passive = mainPlayerController->PassiveSkillController();
        if (!passive)
            return LOG.Error("Main player controller doesn't implement passive skill controller");
        passive->SetMockupTargetList(targets);
        passive->TriggerSkill();
    } else if (type == CharacterSkillTypeEnum::Machina) {
        MachinaSkillController* machina = mainPlayerController->GetMachinaSkillController().Get();
        if (!machina)
            return LOG.Error("Main player controller doesn't implement machina skill controller");
        machina->SetMockupTargetList(targets);
        machina->TriggerSkill();
    }
}

} // namespace pellinor
