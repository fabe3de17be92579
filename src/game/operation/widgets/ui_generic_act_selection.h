#pragma once

#include "game/foundation/scene/pool.h"
#include "game/operation/widgets/ui_generic_act_selection_models.h"
#include "game/ui/ui_kit.h"

#include <optional>

namespace engine {
class ScrollView;
} // namespace engine

namespace pellinor {

class CoroutineHelper;
class GameButton;

/// One act of an act row: its name, lock, current-act highlight, a mark per completed objective, a daily clear
/// counter and the dot that joins it to the next. A locked node still reports its tap; its owner decides.
class UIGenericActNode : public PoolObject<UIGenericActNode> {
public:
    Event<std::string> EventActSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIGenericActNodeModel& model);
    void Dispose();
    const std::string& ActID() const { return actID; }

private:
    void OnClicked() { EventActSelected(actID); }

    Ref<GameButton> button;
    Ref<Text> actNameText;
    std::vector<Ref<SceneObject>> completedObjectives;
    Ref<SceneObject> highlightObject;
    Ref<SceneObject> clearCountObject;
    Ref<Text> clearCountText;
    Ref<SceneObject> lockObject;
    Ref<SceneObject> dotObject;
    std::string actID;
};

/// The horizontal row of the act nodes of one chapter or mode. It raises the tapped act's id and can centre itself
/// on one node once it is filled.
class UIGenericActSelection : public Component {
public:
    Event<std::string> EventActSelected;

    void Describe(Fields& fields) override;
    virtual void Initialize();
    void SetData(const UIGenericActSelectionModel& model);
    virtual void Dispose();
    int NodeCount() const { return Count(actNodeList); }
    const std::vector<Ref<UIGenericActNode>>& Nodes() const { return actNodeList; }
    RectTransform& Container() const { return *container; }

protected:
    void OnEnabled() override;

private:
    void FocusActIndex(int index);
    Routine ContainerPositionRoutine(int index);
    void OnActSelected(std::string actID) { EventActSelected(actID); }

    Ref<UIGenericActNode> actNodeTemplate;
    Ref<engine::ScrollView> scrollRect;
    Ref<RectTransform> container;
    std::vector<Ref<UIGenericActNode>> actNodeList;
    RoutineHandle containerPositionRoutine;
    /// A row filled while its page is hidden centres itself once the page shows: nothing runs on a hidden row.
    std::optional<int> pendingFocusIndex;
    Ref<CoroutineHelper> coroutineHelper;
};

/// One selectable difficulty (or act) with a lock that shows the level it needs.
class UIActDifficultyButton : public Component {
public:
    Event<std::string> EventSelectButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIActDifficultyButtonModel& model);
    void Depopulate();
    void Dispose();

private:
    void OnClicked() { EventSelectButtonClicked(actId); }
    void ShowDifficultyText(const std::string& key, const std::string& text);

    Ref<Text> difficultyText;
    Ref<GameButton> selectButton;
    Ref<SceneObject> selectedIndicator;
    Ref<SceneObject> unlockedIndicator;
    Ref<SceneObject> lockedIndicator;
    Ref<Text> requiredLevelText;
    Ref<Text> requiredLevelLabel;
    std::string actId;
};

} // namespace pellinor
