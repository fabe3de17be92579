#pragma once

#include "game/recruitment/widgets/ui_recruitment_models.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class UIGenericSecondaryButton;

/// One roll button of a large banner. It tells which price position it buys.
class UIRecruitmentRollButton : public Component {
public:
    Event<int> EventRollButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentRollButtonModel& model);
    void DePopulate();
    int ButtonPos() const { return buttonPos; }
    const Ref<UIGenericSecondaryButton>& Button() const { return button; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnButtonClicked() { EventRollButtonClicked(buttonPos); }

    Ref<UIGenericSecondaryButton> button;
    Ref<Text> buttonText;
    int buttonPos = 0;
};

/// A featured cadet of a banner; a press asks for the cadet's preview.
class UIRecruitmentDetailNode : public Component {
public:
    Event<int> EventNodeButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentDetailNodeModel& model);
    void DePopulate();
    void SetNodeIndex(int index) { nodeIndex = index; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnNodeClicked() { EventNodeButtonClicked(nodeIndex); }
    void EnsureLoaders();

    Ref<Image> elementIcon;
    Ref<Image> roleIcon;
    Ref<Image> characterIcon;
    Ref<Image> characterBGIcon;
    Ref<Image> characterFrameIcon;
    Ref<ButtonWithEvent> nodeButton;
    /// One for each image, each with the page's sprite as its fall-back.
    std::vector<Owned<UISimpleAtlasSpriteLoader>> loaders;
    int nodeIndex = 0;
};

/// A banner's campaign name, time left and featured cadets, with the button that opens its information.
class UIRecruitmentDetailBlock : public Component {
public:
    /// Fewer node models than this hide every node.
    static constexpr int FORCE_HIDE_ALL_NODES_IF_COUNT_LESS_THAN = 1;

    Event<> EventDetailButtonClicked;
    Event<int> EventCharacterInfoButtonClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIRecruitmentDetailBlockModel& model);
    void DePopulate();
    bool IsPopulated() const { return isPopulated; }
    const std::vector<Ref<UIRecruitmentDetailNode>>& DetailNodes() const { return detailNodes; }

protected:
    void OnCreated() override;

private:
    void SetNodes(const std::vector<UIRecruitmentDetailNodeModel>& models);
    void UnsetNodes();
    void OnDetailClicked() { EventDetailButtonClicked(); }
    void OnNodeClicked(int index) { EventCharacterInfoButtonClicked(index); }

    Ref<Text> bannerNameText;
    Ref<Text> remainingTimeText;
    Ref<ButtonWithEvent> detailButton;
    Ref<SceneObject> detailButtonNoti;
    std::vector<Ref<UIRecruitmentDetailNode>> detailNodes;
    bool isPopulated = false;
    std::optional<int> setDetailNodeCount;
};

} // namespace pellinor
