#pragma once

#include "game/ui/popups/popup.h"

namespace engine {
class ScrollView;
class Toggle;
class ToggleGroup;
class WebView;
} // namespace engine

namespace pellinor {

class GameToggle;

struct UIAnnouncementNodeModel {
    bool IsShowNotification = false;
    std::string LocalizedTitleText;
};

struct UIAnnouncementListModel {
    std::vector<UIAnnouncementNodeModel> Nodes;
};

/// One title of the announcement list, with its unread dot. Turning it on reports its index.
class UIAnnouncementNode : public Component {
public:
    static constexpr Color ON_COLOR{0.67f, 0.478f, 0.259f, 1};
    static constexpr Color OFF_COLOR{1, 1, 1, 1};

    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UIAnnouncementNodeModel& model) { Set(model); }
    void Set(const UIAnnouncementNodeModel& model);
    void SetIndex(int value) { index = value; }
    std::optional<int> Index() const { return index; }
    void SetTextTitle(const std::string& text);
    void SetDotNotification(bool isEnabled);
    bool IsDotShown() const;
    /// A node that is already on stays on, and so reports nothing.
    void SelectNode();
    bool IsOn() const;
    void JoinGroup(ToggleGroup* group);

private:
    void OnToggleValueChanged(bool isOn);
    void ColorTitle(bool isOn);

    Ref<Text> textTitle;
    Ref<SceneObject> notification;
    Ref<Toggle> toggle;
    std::optional<int> index;
};

/// The scrolling list of titles. Its nodes are made as they are needed and reused.
class UIAnnouncementList : public Component {
public:
    Event<int> EventNodeClicked;

    void Describe(Fields& fields) override;
    void Populate(const UIAnnouncementListModel& model);
    void Depopulate();
    void SetEmpty(bool isEmpty);
    void SetNodeNotification(int index, bool isEnabled);
    void SelectNode(int index);
    const RowList<UIAnnouncementNode>& Nodes() const { return nodes; }

protected:
    void OnDestroyed() override;

private:
    Ref<UIAnnouncementNode> NodeAt(int index) const;

    Ref<ScrollView> scrollRect;
    Ref<SceneObject> noListText;
    RowList<UIAnnouncementNode> nodes;
    int createdCount = 0;
};

/// The selected announcement's page, or the picture shown when there is none.
class UIAnnouncementDetail : public Component {
public:
    void Describe(Fields& fields) override;
    void SetEmpty(bool isEmpty);
    void ShowWebView(const std::string& webUrl);
    const std::string& ShownUrl() const { return shownUrl; }

private:
    Ref<SceneObject> noDetailToDisplay;
    Ref<WebView> webView;
    std::string shownUrl;
};

class UIAnnouncementBody : public Component {
public:
    void Describe(Fields& fields) override;
    void SetEmpty(bool isEmpty);
    const Ref<UIAnnouncementList>& List() const { return list; }
    const Ref<UIAnnouncementDetail>& Detail() const { return detail; }

private:
    Ref<UIAnnouncementList> list;
    Ref<UIAnnouncementDetail> detail;
};

/// A section tab of the popup's header, with its unread dot.
class UIAnnouncementToggle : public Component {
public:
    void Describe(Fields& fields) override;
    void SetDotNotification(bool isEnabled);
    const Ref<SceneObject>& Notification() const { return notification; }
    const Ref<engine::Text>& GetText() const { return text; }

private:
    Ref<GameToggle> toggle;
    Ref<SceneObject> notification;
    Ref<engine::Text> text;
};

/// The news popup: header tabs, the list of titles on one side and the selected page on the other.
class UIAnnouncementPopup : public Popup {
public:
    Event<> EventCloseButtonClicked;

    void Describe(Fields& fields) override;
    void SetHeaderDotNotification(int index, bool isEnabled);
    void SetEmpty();
    const Ref<UIAnnouncementBody>& Body() const { return body; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnCloseButtonClicked() { EventCloseButtonClicked(); }

    std::vector<Ref<UIAnnouncementToggle>> toggleHeaders;
    Ref<UIAnnouncementBody> body;
    Ref<GameButton> bgButton;
    Ref<GameButton> closeButton;
};

} // namespace pellinor
