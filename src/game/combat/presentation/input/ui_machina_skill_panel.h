#pragma once

#include "engine/core/guid.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The wheel as the machina skill input sees it.
class IUIMachinaSkillPanel {
public:
    virtual ~IUIMachinaSkillPanel() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void SetWarningMachinaPoint(int depletedAmount) = 0;
};

/// A machina skill button as the machina skill input sees it.
class IUIMachinaSkill {
public:
    virtual ~IUIMachinaSkill() = default;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual void SetUnavailable() = 0;
    virtual void SetLocked() = 0;
    virtual void SetDead() = 0;
    virtual std::string GetSkillId() const = 0;
    virtual Guid GetSkillUserUId() const = 0;
    virtual int GetSkillCost() const = 0;
};

struct UIMachinaWheelModel {
    bool IsEnable = false;
    int CurrentMachinaPoint = 0;
    int MaxMachinaPoint = 0;
};

struct UIMachinaSkillButtonModel {
    std::string SkillId;
    Guid SkillUserUId;
    std::string SkillIconAtlasName;
    std::string SkillIconName;
    std::string LocalizedSkillName;
    Color SkillBGColor = Color::WHITE;
    int MachinaPointRequire = 0;
    bool IsActive = false;
};

struct UIMachinaSkillPanelModel {
    UIMachinaWheelModel MachinaWheelModel;
    std::vector<UIMachinaSkillButtonModel> MachinaSkillButtonModels;
};

struct UIMachinaSkillPanelUpdateModel {
    int CurrentMachinaPoint = 0;
    /// Skill id to whether it can be used now.
    Map<std::string, bool> MachinaSkillButtonsStatus;
};

/// The machina points on the combat screen: how many the squad has, how many a chosen skill would spend and how
/// many it lacks. Pressing it opens the skill buttons round it.
class UIMachinaWheel : public Component, public IUIMachinaSkillPanel {
public:
    static constexpr std::string_view MAX_POWER_FORMAT = "/{0}";

    Event<> EventSkillPanelOpened;
    Event<> EventSkillPanelClosed;

    void Describe(Fields& fields) override;
    void Init() { currentMachinaPoint = 0; }
    void Populate(const UIMachinaWheelModel& model);
    void SetCurrentMachinaPoint(int point);
    void SetMaxMachinaPoint(int point);
    /// Marks the top `depleted` of the owned points as about to be spent.
    void SetDepletedMachinaPoint(int depleted);
    void SetWarningMachinaPoint(int depletedAmount) override;
    void ResetDefaultPowerObjectsStatus();
    void ResetDepletedPowerObjectsStatus();
    void ResetWarningPowerObjectsStatus();
    void Reset();
    void Open() override { EventSkillPanelOpened(); }
    void Close() override { EventSkillPanelClosed(); }
    void Dispose();

    int CurrentMachinaPoint() const { return currentMachinaPoint; }
    int ShownDepletedCount() const;
    int ShownWarningCount() const;

private:
    std::vector<Ref<SceneObject>> powerDefaultObjects;
    std::vector<Ref<SceneObject>> powerDepleteObjects;
    std::vector<Ref<SceneObject>> powerWarningObjects;
    Ref<engine::Text> currentPowerText;
    Ref<engine::Text> maxPowerText;
    int currentMachinaPoint = 0;
};

/// One machina skill round the wheel: its icon, cost, name and cool-down, greyed while it cannot be used.
class UIMachinaSkillButton : public Component, public IUIMachinaSkill {
public:
    static constexpr float SELECTED_SKILL_BUTTON_SCALE_MULTIPLIER = 1.25f;
    static constexpr std::string_view READY_TRIGGER = "ready";

    Event<int> EventSkillButtonSelected;
    Event<> EventSkillButtonDeselected;

    void Describe(Fields& fields) override;
    void Select() override;
    void Deselect() override;
    void SetUnavailable() override { SetButtonStatus(false); }
    void SetLocked() override { SetButtonStatus(false); }
    void SetDead() override { SetButtonStatus(false); }
    std::string GetSkillId() const override { return skillId; }
    Guid GetSkillUserUId() const override { return skillUserUId; }
    int GetSkillCost() const override { return SkillCost; }
    virtual void Init();

    void Populate(const UIMachinaSkillButtonModel& model);
    void SetButtonStatus(bool isActive);
    void SetCooldownTimer(const std::string& cooldownLeftString, bool isSkillReady);
    void SetInputStatus(bool isActive) { disableInputObject->SetActive(!isActive); }
    void SetSkillIcon(const std::string& atlasName, const std::string& spriteName);
    void SetSkillCost(int cost);
    void SetSkillName(const std::string& name) { skillNameText->SetText(name); }
    void SetSkillBackgroundColor(Color color) { skillBG->SetColor(color); }
    void Dispose();

    bool IsActiveShown() const { return !inactiveButtonObject->IsActiveSelf(); }
    bool IsSelectedShown() const;
    bool IsCooldownShown() const { return cooldownMask->IsActiveSelf(); }
    bool IsInputBlockedShown() const { return disableInputObject->IsActiveSelf(); }

    int SkillCost = 0;

private:
    Ref<Image> skillIcon;
    Ref<Image> skillBG;
    Ref<Image> skillNameBG;
    Ref<engine::Text> skillNameText;
    Ref<engine::Text> skillCostText;
    Ref<engine::Text> skillCooldownText;
    /// The name plate's ground while the skill can and cannot be used.
    Color activeSkillBackgroundColor = Color::FromHex(0x1B2547);
    Color inactiveSkillBackgroundColor = Color::FromHex(0x9AA6C8);
    Ref<SceneObject> disableInputObject;
    Ref<SceneObject> cooldownMask;
    Ref<SceneObject> inactiveButtonObject;
    Ref<Animator> machinaSkillIconAnim;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string skillId;
    Guid skillUserUId;
    Vector3 defaultScale{1, 1, 1};
    Color inactiveNameTextColor = Color::BLACK;
    Color activeNameTextColor = Color::WHITE;
    Color activeCostTextColor = Color::WHITE;
    Color inactiveCostTextColor = Color::FromHex(0x9AA6C8);
};

/// The wheel and the skill buttons that open round it, behind a dimming ground.
class UIMachinaSkillPanel : public Component {
public:
    void Describe(Fields& fields) override;
    virtual void Initialize();
    virtual void Dispose();
    virtual void OnSkillButtonSelected(int skillCost);
    virtual void OnSkillButtonDeselected();

    void Populate(const UIMachinaSkillPanelModel& model);
    /// An id without a button is logged and passed over.
    void UpdateCurrentMachinaSkillButtonStatus(const UIMachinaSkillPanelUpdateModel& model);
    void UpdateCurrentMachinaSkillButtonCooldownTimer(const std::string& skillId, const std::string& cooldownLeft,
                                                      bool isSkillReady);
    void SetCharacterInputStatus(Guid characterUId, bool isActive);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const Ref<UIMachinaWheel>& MachinaWheel() const { return machinaWheel; }
    const std::vector<Ref<UIMachinaSkillButton>>& MachinaSkillButtons() const { return machinaSkillButtons; }
    [[nodiscard]] Ref<UIMachinaSkillButton> TryGetButton(const std::string& skillId) const;

private:
    void OnWheelOpened();
    void OnWheelClosed();

    Ref<UIMachinaWheel> machinaWheel;
    std::vector<Ref<UIMachinaSkillButton>> machinaSkillButtons;
    Ref<SceneObject> machinaSkillContainer;
    Ref<SceneObject> machinaDimBG;
    Map<std::string, Ref<UIMachinaSkillButton>> buttonLookup;
};

} // namespace pellinor
