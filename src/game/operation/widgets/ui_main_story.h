#pragma once

#include "game/foundation/scene/pool.h"
#include "game/operation/widgets/base_ui_story_page.h"
#include "game/ui/row_list.h"
#include "game/ui/ui_kit.h"

namespace engine {
class LinearLayoutGroup;
} // namespace engine

namespace pellinor {

class UIAutoSmoothScroll;

class ButtonWithEvent;
class UISimpleAtlasSpriteLoader;

/// What one chapter node of the main story shows.
struct UIChapterNodeModel {
    int Index = 0;
    std::string ChapterId;
    std::string ChapterName;
    std::string ChapterHeader;
    /// The keys of the name and the header, with which the card follows a change of language; the header's
    /// parameter is the chapter's number.
    std::string ChapterNameKey;
    std::string ChapterHeaderKey;
    std::string ChapterNumber;
    /// Empty when no level is due.
    std::string RequiredLevel;
    std::string ChapterAtlasName;
    std::string ChapterAssetName;
    bool IsLocked = false;
    bool IsCleared = false;
    bool HasNotification = false;
};

/// One chapter of the main story: its cover, number and name, its lock with the level that opens it, its cleared mark
/// and its "new" mark.
class UIChapterNode : public PoolObject<UIChapterNode> {
public:
    Event<std::string> EventChapterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void SetData(const UIChapterNodeModel& model);
    void SetLockStatus(bool isLocked, const std::string& requiredLevel);
    void SetSelectedStatus(bool isSelected);
    void Dispose();
    int Index() const { return index; }
    const std::string& ChapterId() const { return chapterId; }
    const Ref<ButtonWithEvent>& ChapterButton() const { return chapterButton; }

private:
    void OnClicked() { EventChapterButtonClicked(chapterId); }

    Ref<Text> chapterHeaderText;
    Ref<Text> chapterNameText;
    Ref<Text> requiredLevelText;
    Ref<Image> chapterImage;
    Ref<SceneObject> lockedIcon;
    Ref<SceneObject> lockedMask;
    Ref<SceneObject> clearedIcon;
    Ref<SceneObject> notificationIcon;
    Ref<SceneObject> selectedFrame;
    Ref<SceneObject> requiredLevelIcon;
    Ref<ButtonWithEvent> chapterButton;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string chapterId;
    int index = 0;
};

/// What one act node of a story chapter shows.
struct UIStoryActNodeModel {
    int Index = 0;
    std::string ActId;
    std::string ActName;
    /// The name's key, with which the label follows a change of language.
    std::string ActNameKey;
    bool HasNotification = false;
    bool IsLocked = false;
    bool IsBattleAct = false;
    bool IsContainReward = false;
    bool IsRewardClaimed = false;
    std::string RewardAmountStr;
};

/// One act of a story chapter: its name, whether it holds a battle, its reward and whether it is taken, its "new"
/// mark and its lock. A locked node ignores its enter button.
class UIStoryActNode : public PoolObject<UIStoryActNode> {
public:
    Event<std::string> EventEnterButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void SetData(const UIStoryActNodeModel& model);
    void SetSelectedStatus(bool isSelected);
    void Show();
    void Hide();
    void Dispose();
    int Index() const { return index; }
    const std::string& ActId() const { return actId; }
    const Ref<ButtonWithEvent>& EnterButton() const { return enterButton; }
    bool IsShown() const;

private:
    void OnClicked();

    Ref<Text> actNameText;
    Ref<SceneObject> battleIcon;
    Ref<ButtonWithEvent> enterButton;
    Ref<SceneObject> rewardGroup;
    Ref<Text> rewardAmountText;
    Ref<SceneObject> rewardClaimedIcon;
    Ref<SceneObject> claimedBg;
    Ref<SceneObject> notification;
    Ref<SceneObject> lockContent;
    Ref<SceneObject> unlockContent;
    Ref<SceneObject> selectedMarker;
    std::string actId;
    int index = 0;
    bool isLocked = false;
};

/// The main story's row of chapters: the nodes, copied from their template under the row, and the gap that the
/// row's layout keeps between them.
class UIMainStoryChapterSelectionArea : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Places the row so that the target stands second and the chapter before it stays in view.
    void MoveToLatestChapter(int targetNode);
    RowList<UIChapterNode>& ChapterNodes() { return chapterNodes; }
    Transform* NodeParent() const { return nodeParentProperty.Get(); }

private:
    Ref<engine::LinearLayoutGroup> layoutGroup;
    RowList<UIChapterNode> chapterNodes;
    Ref<Transform> nodeParentProperty;
    float paddingOffset = 0;
};

/// The main story's list of one chapter's acts, under the chapter's number and name.
class UIMainStoryActSelectionArea : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetChapterNumber(const std::string& localizedKey, const std::string& param);
    void SetChapterName(const std::string& localizedKey);
    /// Glides the act list so that this act sits in its middle.
    void MoveToLatestAct(int targetNode);
    RowList<UIStoryActNode>& ActNodes() { return actNodes; }
    Transform* NodeParent() const { return nodeParentProperty.Get(); }

private:
    RowList<UIStoryActNode> actNodes;
    Ref<Text> chapterNumberText;
    Ref<Text> chapterNameText;
    Ref<UIAutoSmoothScroll> autoSmoothScroll;
    Ref<Transform> nodeParentProperty;
};

/// The main story's page: the row of chapters, the list of one chapter's acts, and the ground behind both.
class UIMainStory : public BaseUIStoryPage<UIMainStoryChapterSelectionArea, UIMainStoryActSelectionArea> {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetActSelectionChapterNumberText(const std::string& localizedKey, const std::string& param);
    void SetActSelectionChapterNameText(const std::string& localizedKey);
    void MoveToLatestChapter(int targetNode);
    void MoveToLatestAct(int targetNode);
    /// Where the nodes of each area go; none, with an error, when the page lacks the area.
    Transform* GetChapterNodeParent() const;
    Transform* GetActNodeParent() const;
    RowList<UIChapterNode>& ChapterNodes() { return chapterSelectionArea->ChapterNodes(); }
    RowList<UIStoryActNode>& ActNodes() { return actSelectionArea->ActNodes(); }
};

} // namespace pellinor
