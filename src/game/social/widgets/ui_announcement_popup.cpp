/*
 * Shows announcements as a list of titles beside a web page with the chosen one's text, under
 * headers that can carry notification dots. A title is a toggle: when it turns on, its node
 * reports its index, and the list relays that as its own EventNodeClicked. Choosing the page is
 * left to the listener, who passes an address to ShowWebView. Empty states are set from the popup
 * down through the body to the list and the detail.
 */
#include "game/social/widgets/ui_announcement_popup.h"

#include "engine/sdk/web_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "game/foundation/logging.h"
#include "game/ui/widgets/game_toggle.h"

namespace pellinor {

namespace {

constexpr Logger LOG("{0}| ", "UIAnnouncementPopup");

} // namespace

REGISTER_COMPONENT(UIAnnouncementNode);
REGISTER_COMPONENT(UIAnnouncementList);
REGISTER_COMPONENT(UIAnnouncementDetail);
REGISTER_COMPONENT(UIAnnouncementBody);
REGISTER_COMPONENT(UIAnnouncementToggle);
REGISTER_COMPONENT(UIAnnouncementPopup);

// ---- Node

void UIAnnouncementNode::Describe(Fields& fields) {
    fields("textTitle", textTitle);
    fields("notification", notification);
    fields("toggle", toggle);
}

void UIAnnouncementNode::Init() {
    toggle->EventValueChanged.Add(this, &UIAnnouncementNode::OnToggleValueChanged);
    // The handler runs on changes alone, so the title's first color has to be set here from the
    // toggle's current state.
    ColorTitle(toggle->IsOn());
}

void UIAnnouncementNode::Dispose() {
    if (toggle)
        toggle->EventValueChanged.Remove(this);
}

void UIAnnouncementNode::Set(const UIAnnouncementNodeModel& model) {
    SetTextTitle(model.LocalizedTitleText);
    SetDotNotification(model.IsShowNotification);
}

void UIAnnouncementNode::SetTextTitle(const std::string& text) {
    textTitle->SetText(text);
}

void UIAnnouncementNode::SetDotNotification(bool isEnabled) {
    notification->SetActive(isEnabled);
}

bool UIAnnouncementNode::IsDotShown() const {
    return notification->IsActiveSelf();
}

bool UIAnnouncementNode::IsOn() const {
    return toggle->IsOn();
}

void UIAnnouncementNode::JoinGroup(ToggleGroup* group) {
    toggle->SetGroup(group);
}

void UIAnnouncementNode::SelectNode() {
    // A title that is already on is left alone, so selecting it again does not report a second
    // click.
    if (!toggle->IsOn())
        toggle->SetIsOn(true);
}

void UIAnnouncementNode::OnToggleValueChanged(bool isOn) {
    ColorTitle(isOn);
    // Turning off recolors the title but reports nothing. When the choice moves from title 0 to
    // title 2, both change color and one event goes out, with 2. A node that has no index yet
    // stays silent.
    if (index && isOn)
        EventNodeClicked(*index);
}

void UIAnnouncementNode::ColorTitle(bool isOn) {
    textTitle->SetColor(isOn ? ON_COLOR : OFF_COLOR);
}

// ---- List

void UIAnnouncementList::Describe(Fields& fields) {
    nodes.Describe(fields, "nodeTemplate", "nodeParent");
    fields("scrollRect", scrollRect);
    fields("noListText", noListText);
    // This runs for a copy when it is created, so the index, the group and the relay are set up
    // once and not on each fill. The first copy gets index 0, the second 1.
    nodes.OnCreated(Bind(this, [this](UIAnnouncementNode& node) {
        node.SetIndex(createdCount++);
        // A copy of the template joins the group that its container holds, so that one title is on at a time.
        if (const Ref<ToggleGroup> group = nodes.Container()->GetSceneObject()->GetComponent<ToggleGroup>())
            node.JoinGroup(group.Get());
        node.EventNodeClicked.Relay(this, EventNodeClicked);
    }));
}

void UIAnnouncementList::Populate(const UIAnnouncementListModel& model) {
    // The old nodes are cleared and the scroll position is reset first, so a new list does not
    // open where the last one was left.
    Depopulate();
    if (model.Nodes.empty()) {
        SetEmpty(true);
        return;
    }
    SetEmpty(false);
    nodes.Populate(model.Nodes);
}

void UIAnnouncementList::Depopulate() {
    scrollRect->SetVerticalNormalizedPosition(1);
    nodes.Clear();
}

// True also removes the nodes, so the notice never stands over old titles; false just hides the
// notice and leaves the filling to Populate.
void UIAnnouncementList::SetEmpty(bool isEmpty) {
    noListText->SetActive(isEmpty);
    if (isEmpty)
        nodes.Clear();
}

Ref<UIAnnouncementNode> UIAnnouncementList::NodeAt(int index) const {
    // With 3 nodes, 0 to 2 are valid. Anything else is logged and gives null, which the callers
    // below check, so a wrong index changes nothing.
    if (index < 0 || index >= Count(nodes)) {
        LOG.Error("Index {0} is out of range.", index);
        return nullptr;
    }
    return nodes[index];
}

void UIAnnouncementList::SetNodeNotification(int index, bool isEnabled) {
    if (const Ref<UIAnnouncementNode> node = NodeAt(index))
        node->SetDotNotification(isEnabled);
}

void UIAnnouncementList::SelectNode(int index) {
    if (const Ref<UIAnnouncementNode> node = NodeAt(index))
        node->SelectNode();
}

void UIAnnouncementList::OnDestroyed() {
    // The relays are removed while the nodes can still be reached, before the pool is disposed.
    for (const Ref<UIAnnouncementNode>& node : nodes)
        node->EventNodeClicked.Remove(this);
    nodes.Dispose();
    Component::OnDestroyed();
}

// ---- Detail and body

void UIAnnouncementDetail::Describe(Fields& fields) {
    fields("noDetailToDisplay", noDetailToDisplay);
    fields("webView", webView);
}

void UIAnnouncementDetail::SetEmpty(bool isEmpty) {
    webView->GetSceneObject()->SetActive(!isEmpty);
    noDetailToDisplay->SetActive(isEmpty);
}

void UIAnnouncementDetail::ShowWebView(const std::string& webUrl) {
    // An empty address is refused before anything changes, so the page or the empty notice already
    // on display stays.
    if (webUrl.empty()) {
        LOG.Error("Web URL is null or empty.");
        return;
    }
    // The view may have been hidden by SetEmpty, so it is switched back on before it loads.
    webView->GetSceneObject()->SetActive(true);
    noDetailToDisplay->SetActive(false);
    // The address is recorded when the load is requested, so it does not show that the page has
    // arrived.
    shownUrl = webUrl;
    webView->Load(webUrl, LocalizationHelper::GetLocalizedString("generic/web-view/failed"));
}

void UIAnnouncementBody::Describe(Fields& fields) {
    fields("list", list);
    fields("detail", detail);
}

void UIAnnouncementBody::SetEmpty(bool isEmpty) {
    list->SetEmpty(isEmpty);
    detail->SetEmpty(isEmpty);
}

// ---- Header and popup

void UIAnnouncementToggle::Describe(Fields& fields) {
    fields("toggle", toggle);
    fields("notification", notification);
    fields("text", text);
}

void UIAnnouncementToggle::SetDotNotification(bool isEnabled) {
    notification->SetActive(isEnabled);
}

void UIAnnouncementPopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("toggleHeaders", toggleHeaders);
    fields("body", body);
    fields("bgButton", bgButton);
    fields("closeButton", closeButton);
}

void UIAnnouncementPopup::OnCreated() {
    Popup::OnCreated();
    // The dimmed ground and the close button share one handler, so both close the popup in the
    // same way.
    bgButton->ButtonClicked.Add(this, &UIAnnouncementPopup::OnCloseButtonClicked);
    closeButton->ButtonClicked.Add(this, &UIAnnouncementPopup::OnCloseButtonClicked);
}

void UIAnnouncementPopup::OnDestroyed() {
    // Either button may already be gone during destruction, hence the check; the base teardown
    // comes after the handlers are removed.
    for (const Ref<GameButton>& button : {bgButton, closeButton})
        if (button)
            button->ButtonClicked.Remove(this);
    Popup::OnDestroyed();
}

void UIAnnouncementPopup::SetHeaderDotNotification(int index, bool isEnabled) {
    // With 2 headers, 0 and 1 are accepted; another index is logged and no dot changes.
    if (index < 0 || index >= Count(toggleHeaders)) {
        LOG.Error("Index {0} is out of range for toggleHeaders array.", index);
        return;
    }
    toggleHeaders[index]->SetDotNotification(isEnabled);
}

void UIAnnouncementPopup::SetEmpty() {
    // The dots go out with the contents, so no header points to news that is no longer listed.
    // Filling the list and showing a page later each lift their own half of the empty state.
    for (const Ref<UIAnnouncementToggle>& header : toggleHeaders)
        header->SetDotNotification(false);
    body->SetEmpty(true);
}

} // namespace pellinor
