#pragma once

#include "game/debug/base_debug_tools.h"
#include "game/debug/gameplay_debug_tools.h"
#include "game/services/settings/graphic_quality_enum.h"

#include <any>

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace pellinor {

class ButtonWithEvent;
struct InventoryModel;
struct PlayerModel;

/// The base of every debug panel: it drives one tool, follows the player's sign-in while subscribed, and answers its
/// type, a `DebugToolsType` for a top-level panel or a battle sub-panel's key.
class UIBaseDebugTools : public Component {
public:
    static constexpr char DEFAULT_BACK_BUTTON_TEXT[] = "<< BACK >>";

    void Describe(Fields& fields) override;
    virtual std::any Type() const = 0;
    virtual std::string Name() const;
    /// Takes the game from the shared context and keeps the tool.
    virtual void Init(std::any tools);
    virtual void Dispose();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void AddListener() { isAddedListener = true; }
    virtual void RemoveListener() { isAddedListener = false; }
    virtual void OnUserSignedIn(const Shared<PlayerModel>&) {}
    virtual void Open() {}
    virtual void Close() {}
    std::vector<std::string> GetSupportedScenes() const;

    bool IsSubscribed() const { return isSubscribed; }
    bool IsAddedListener() const { return isAddedListener; }
    const std::any& Tools() const { return tools; }
    const Ref<pellinor::GameController>& GameController() const { return gameController; }

private:
    void OnSignedIn(Shared<PlayerModel> player) { OnUserSignedIn(player); }

    Ref<Transform> ButtonContainer;
    std::vector<std::string> SupportedScenes;
    std::any tools;
    bool isSubscribed = false;
    bool isAddedListener = false;
    Ref<pellinor::GameController> gameController;
};

/// A panel that hosts sub-panels keyed by `GameplayDebugToolsTypeEnum`.
class UIGameplayDebugToolsHost : public UIBaseDebugTools {
public:
    std::any Type() const override { return DebugToolsType::Gameplay; }
    void Init(std::any) override {}
    void Dispose() override {}
    void Close() override {}
    /// Collecting the sub-panels is switched off in this build.
    virtual void SetupPanel();
    void HideAllSubPanel();
    void OpenPanel(GameplayDebugToolsTypeEnum type);
    void AddPanel(GameplayDebugToolsTypeEnum type, UIBaseDebugTools& panel) { panelByType[type] = &panel; }

private:
    Map<GameplayDebugToolsTypeEnum, Ref<UIBaseDebugTools>> panelByType;
};

/// The debug overlay. It removes itself when its scene starts, so that no panel opens in this build.
class UIDebugToolsController : public Component {
public:
    void Describe(Fields& fields) override;
    void Close();

private:
    void OnStart() override { Close(); }

    Ref<CanvasGroup> debugIcon;
    Ref<ButtonWithEvent> debugButton, minimizeButton, backButton, closeButton, playerIDButton;
    Ref<SceneObject> debugMain;
    Ref<Transform> buttonContainer;
    Ref<Text> playerIDText;
    std::vector<std::string> SupportedScenes;
};

/// One graphics preset among the options tool's buttons.
class UIOptionsDebugGraphicQualityButton : public Component {
public:
    Event<GraphicQualityEnum> EventGraphicOptionButtonClicked;

    void Describe(Fields& fields) override;
    void Init(GraphicQualityEnum setting, bool isSelected);
    void SetButtonStatus(bool isSelected);
    void SetButtonText(const std::string& text);
    void Dispose();
    GraphicQualityEnum GraphicSetting() const { return graphicSetting; }

private:
    void OnClicked() { EventGraphicOptionButtonClicked(graphicSetting); }

    Ref<ButtonWithEvent> button;
    Ref<Image> image;
    Ref<Text> text;
    Color deselectedColor{0.5f, 0.5f, 0.5f, 1};
    Color defaultColor = Color::WHITE;
    GraphicQualityEnum graphicSetting = GraphicQualityEnum::VeryLow;
};

/// One inventory entry in the inventory tool.
class UIInventorySlotDebugTools : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() { isPopulated = false; }
    void Show() { GetSceneObject()->SetActive(true); }
    void Hide() { GetSceneObject()->SetActive(false); }
    void Populate(Shared<InventoryModel> model);
    void Depopulate();
    void UpdateTextColor(Color color);
    void Dispose() {}
    bool IsPopulated() const { return isPopulated; }

private:
    Ref<Text> itemIdText, amountText;
    Shared<InventoryModel> inventoryModel;
    bool isPopulated = false;
};

struct UIDebugCharacterLevelInfoModel {
    std::string CharacterName, LevelText, SkillLevelText, EnhancementValueText;
};

/// One character's levels in the stage recommendation tool.
class UIDebugCharacterLevelInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIDebugCharacterLevelInfoModel& model);
    void Destroy();

private:
    Ref<Text> characterNameText, levelText, skillLevelText, enhancementValueText;
};

struct UIDebugRecommendSummaryInfoModel {
    std::string StageText, RecMemberLevelText, RecSkillLevelText, RecEnhancementValueText, RecElementsText;
    std::string TotalMemberLevelText, TotalSkillLevelText, TotalEnhancementValueText;
};

/// A stage's recommendation against the squad's totals.
class UIDebugRecommendSummaryInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIDebugRecommendSummaryInfoModel& model);
    void Destroy();

private:
    Ref<Text> StageText, RecMemberLevelText, RecSkillLevelText, RecEnhancementValueText, RecElementsText;
    Ref<Text> TotalMemberLevelText, TotalSkillLevelText, TotalEnhancementValueText;
};

/// Helpers of the panels; building buttons and reading properties by name are switched off in this build.
namespace UIDebugToolsHelper {
inline constexpr Color DefaultTextColor{0, 0, 0, 1};
inline constexpr int DEFAULT_BUTTON_WIDTH = 300;
inline constexpr int DEFAULT_BUTTON_HEIGHT = 50;
struct UIGameButtonProperty {
    Color TextColor = DefaultTextColor;
};
inline void AddGameButtonEvent(ButtonWithEvent&, const std::function<void()>&) {}
[[noreturn]] void CreateGameButtonWithText(const std::string& text, Transform& parent,
                                           const UIGameButtonProperty& property);
[[noreturn]] void GetValueOfComponentProperty(const std::any& component, const std::string& propertyName);
/// The typed form, raising as the untyped one does.
template <class T>
[[noreturn]] T GetValueOfComponentProperty(const std::any& component, const std::string& propertyName) {
    GetValueOfComponentProperty(component, propertyName);
}
} // namespace UIDebugToolsHelper

} // namespace pellinor
