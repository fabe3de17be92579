#pragma once

#include "game/operation/widgets/ui_operation_character_info_models.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class UIOperationCharacterInfoCard;

struct UIGauntletBossSelectionNodeModel {
    std::string BossHeaderName;
    /// The chapter's gameplay mode id.
    std::string GauntletChapterId;
    UIOperationCharacterInfoCardModel CharacterInfoCardModel;
};

struct UIGauntletBossSelectionDetailPanelModel {
    std::string BossSkillDetailString;
};

struct UIGauntletBossGroupModel {
    UIGauntletBossSelectionNodeModel BossNodeModel;
    UIGauntletBossSelectionDetailPanelModel DetailPanelModel;
};

struct UIGauntletBossSelectionPanelModel {
    std::optional<UIGauntletBossGroupModel> LeftBossGroupModel;
    std::optional<UIGauntletBossGroupModel> RightBossGroupModel;
};

/// One gauntlet boss to choose: its name over its card, and the button that opens its chapter.
class UIGauntletBossSelectionNode : public Component {
public:
    Event<std::string> EventBossNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const UIGauntletBossSelectionNodeModel& model);
    void Depopulate();
    void Dispose();
    const std::string& GauntletChapterId() const { return gauntletChapterId; }

private:
    void OnChapterButtonClicked();

    Ref<Text> bossHeaderNameText;
    Ref<UIOperationCharacterInfoCard> characterCard;
    Ref<ButtonWithEvent> chapterButton;
    std::string gauntletChapterId;
};

/// The names of a gauntlet boss's skills.
class UIGauntletBossSelectionDetailPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void Init() {}
    void Populate(const UIGauntletBossSelectionDetailPanelModel& model);
    void Depopulate();
    void Dispose() {}

private:
    Ref<Text> bossSkillDetailText;
};

/// A boss with its skills: one side of the boss selection.
class UIGauntletBossGroup : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UIGauntletBossGroupModel>& model);
    void Depopulate();
    void Dispose();
    const Ref<UIGauntletBossSelectionNode>& BossNode() const { return bossNode; }

private:
    Ref<UIGauntletBossSelectionNode> bossNode;
    Ref<UIGauntletBossSelectionDetailPanel> detailPanel;
};

/// The gauntlet's first step inside the operations canvas: its two bosses side by side.
class UIGauntletBossSelectionPanel : public BaseUIPageWithAnimation {
public:
    Event<std::string> EventBossNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Populate(const std::optional<UIGauntletBossSelectionPanelModel>& model);
    void Depopulate();
    void Dispose();

private:
    void OnBossNodeClicked(std::string chapterId);

    Ref<UIGauntletBossGroup> leftBossGroup;
    Ref<UIGauntletBossGroup> rightBossGroup;
};

} // namespace pellinor
