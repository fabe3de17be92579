#pragma once

#include "game/foundation/scene/pool.h"
#include "game/operation/widgets/ui_main_story.h"

namespace pellinor {

class ButtonWithEvent;

/// What one character portrait of the side story shows.
struct UISideStoryCharacterNodeModel {
    Shared<Sprite> CharacterSprite;
    Shared<Sprite> BGSprite;
    Shared<Sprite> FrameSprite;
    bool IsLocked = false;
};

/// One character of a side-story chapter: a portrait on its element's ground, with a lock while the player has not
/// recruited the character.
class UISideStoryCharacterNode : public PoolObject<UISideStoryCharacterNode> {
public:
    void Describe(Fields& fields) override;
    void Init(const UISideStoryCharacterNodeModel& model);
    void SetLocalScale(float x, float y, float z);
    void Dispose();
    bool IsLocked() const;

private:
    Ref<Image> characterImage;
    Ref<Image> characterFrameImage;
    Ref<Image> characterBG;
    Ref<SceneObject> lockPanel;
};

/// What one chapter node of the side story shows. The character nodes are rented by the visualizer and handed over.
struct UISideStoryChapterNodeModel {
    std::string ChapterId;
    std::string ChapterNameLocalizedKey;
    std::vector<Ref<UISideStoryCharacterNode>> UIRelatedCharacters;
    Ref<UISideStoryCharacterNode> UIFirstRequiredCharacter;
    Ref<UISideStoryCharacterNode> UISecondRequiredCharacter;
    Color RequiredCharactersRelationColor = Color(1, 1, 1, 1);
    bool HasNotification = false;
    bool IsCleared = false;
    bool IsLocked = false;
    bool IsRequireHangout = false;
};

/// One side-story chapter: its name and the characters it is about; while locked, the two characters it needs, the
/// colour of their bond and whether they must have met in a hangout. A locked node ignores its button.
class UISideStoryChapterNode : public PoolObject<UISideStoryChapterNode> {
public:
    Event<std::string> EventChapterButtonClicked;

    void Describe(Fields& fields) override;
    void Init(const UISideStoryChapterNodeModel& model);
    void SetChapterName(const std::string& localizationKey);
    void SetupRelatedCharacters(const std::vector<Ref<UISideStoryCharacterNode>>& characters);
    void SetNotificationStatus(bool isOn);
    void SetClearedStatus(bool isOn);
    void SetLockStatus(const UISideStoryChapterNodeModel& model);
    void SetupRequiredCharacters(const Ref<UISideStoryCharacterNode>& first,
                                 const Ref<UISideStoryCharacterNode>& second);
    void Dispose();
    const std::string& ChapterId() const { return chapterId; }
    bool IsLocked() const { return isLocked; }
    Transform* RelatedCharacterParent() const { return relatedCharacterParent.Get(); }
    Transform* RequiredCharacterParent() const { return requiredCharacterParent.Get(); }

private:
    void OnChapterButtonClicked();

    Ref<Transform> relatedCharacterParent;
    Ref<Text> chapterNameText;
    Ref<ButtonWithEvent> chapterButton;
    Ref<SceneObject> notificationIcon;
    Ref<SceneObject> clearedIcon;
    Ref<SceneObject> lockPanel;
    Ref<SceneObject> requireHangoutObject;
    Ref<Image> relationImage;
    Ref<Transform> requiredCharacterParent;
    std::vector<Ref<UISideStoryCharacterNode>> uiRelatedCharacters;
    Ref<UISideStoryCharacterNode> uiFirstRequiredCharacter;
    Ref<UISideStoryCharacterNode> uiSecondRequiredCharacter;
    bool isLocked = false;
    std::string chapterId;
};

/// One page of the chapter list: up to six chapter nodes side by side.
class UISideStoryChapterNodeGroup : public PoolObject<UISideStoryChapterNodeGroup> {
public:
    void Describe(Fields& fields) override;
    void Init();
    void SetLocalScale(float x, float y, float z);
    float GetWidth() const;
    void Dispose();
    Transform* NodeParent() const { return nodeParent.Get(); }

private:
    Ref<Transform> nodeParent;
    Ref<RectTransform> rectTransform;
};

/// The chapter list of the side story: a strip of chapter groups, moved a group's width at a time by its previous
/// and next buttons.
class UISideStoryChapterSelectionArea : public Component {
public:
    Event<> EventSideStoryChapterPrevButtonClicked;
    Event<> EventSideStoryChapterNextButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetNodeParentLocalPosition(float x, float y, float z);
    void SetChapterSelectionPrevButtonActive(bool isActive);
    void SetChapterSelectionNextButtonActive(bool isActive);
    const std::string& ChapterNodeAssetName() const { return chapterNodeAssetNameProperty; }
    const std::string& ChapterNodeGroupAssetName() const { return chapterNodeGroupAssetNameProperty; }
    Transform* NodeParent() const { return nodeParentProperty.Get(); }

private:
    void OnPrevButtonClicked() { EventSideStoryChapterPrevButtonClicked(); }
    void OnNextButtonClicked() { EventSideStoryChapterNextButtonClicked(); }

    std::string chapterNodeGroupAssetName;
    std::string chapterNodeAssetName;
    Ref<RectTransform> nodeParent;
    Ref<ButtonWithEvent> prevButton;
    Ref<ButtonWithEvent> nextButton;
    std::string chapterNodeAssetNameProperty;
    std::string chapterNodeGroupAssetNameProperty;
    Ref<Transform> nodeParentProperty;
};

/// The act list of one side-story chapter, with the chapter's name and the characters it is about.
class UISideStoryActSelectionArea : public Component {
public:
    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void SetChapterLocalizedName(const std::string& localizationKey);
    /// Brings the act node at that child index into the middle of the list.
    void MoveToLatestAct(int index);
    const std::string& ActNodeAssetName() const { return actNodeAssetNameProperty; }
    Transform* ActNodeParent() const { return actNodeParentProperty.Get(); }
    Transform* RelatedCharacterParent() const { return relatedCharacterParentProperty.Get(); }

private:
    std::string actNodeAssetName;
    Ref<RectTransform> nodeParent;
    Ref<RectTransform> relatedCharacterParent;
    Ref<Text> chapterNameText;
    Ref<UIAutoSmoothScroll> autoSmoothScroll;
    std::string actNodeAssetNameProperty;
    Ref<Transform> actNodeParentProperty;
    Ref<Transform> relatedCharacterParentProperty;
};

/// The side story's page: the paged chapter list, one chapter's act list, and the ground behind both, under a title
/// bar with the back and home buttons.
class UISideStory : public BaseUIStoryPage<UISideStoryChapterSelectionArea, UISideStoryActSelectionArea> {
public:
    Event<> EventSideStoryChapterPrevButtonClicked;
    Event<> EventSideStoryChapterNextButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    std::string GetChapterNodeGroupAssetName() const;
    std::string GetChapterNodeAssetName() const;
    Transform* GetChapterNodeGroupParent() const;
    std::string GetActNodeAssetName() const;
    Transform* GetActNodeParent() const;
    Transform* GetActSelectionCharacterNodeParent() const;
    const std::string& GetCharacterNodeAssetName() const { return characterNodeAssetName; }
    void SetActSelectionAreaChapterLocalizedText(const std::string& localizationKey);
    void SetChapterSelectionNodeParentPosition(float x, float y, float z);
    void SetChapterSelectionPrevButtonActive(bool isActive);
    void SetChapterSelectionNextButtonActive(bool isActive);
    void MoveToLatestAct(int index);

private:
    bool HasChapterArea() const;
    bool HasActArea() const;

    std::string characterNodeAssetName;
};

} // namespace pellinor
