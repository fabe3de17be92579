#pragma once

#include "game/ui/row_list.h"
#include "game/ui/widgets/ui_generic_secondary_button.h"

namespace engine {
class Animator;
class ScrollView;
} // namespace engine

namespace pellinor {

class RegionManager;
struct SupportedRegionServerInfo;

struct UIRegionButtonModel {
    std::string ButtonTextKey;
    std::vector<std::string> ButtonTextParam;
    bool IsDefaultObjectActive = false;
    bool IsSelectObjectActive = false;
    bool IsDisabledObjectActive = false;
};

struct UIRegionServerListModel {
    std::vector<UIRegionButtonModel> RegionButtonModels;
};

/// One region of the list, with a default, a selected and a disabled look.
class UIRegionButton : public UIGenericSecondaryButton {
public:
    void Describe(Fields& fields) override;
    void Populate(const UIRegionButtonModel& model);

private:
    Ref<SceneObject> defaultObject;
    Ref<SceneObject> selectObject;
    Ref<SceneObject> disabledObject;
};

/// A scrolling list of region buttons.
class UIRegionServerList : public Component {
public:
    /// With the button's index.
    Event<int> EventOnButtonClicked;

    void Describe(Fields& fields) override;
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// The position is 1 at the top.
    void Populate(const UIRegionServerListModel& model, std::optional<float> scrollPosition = {});
    void DePopulate() { buttons.Clear(); }

private:
    void OnButtonCreated(UIRegionButton& button);

    Ref<ScrollView> scrollView;
    RowList<UIRegionButton> buttons;
};

/// The login screen's panel for choosing a region. Template: "ServerListPanel".
class UIServerListPanel : public Component {
public:
    Event<> EventClosePanelClicked;

    void Describe(Fields& fields) override;
    void Show();
    void Hide();
    void SetHeaderText(std::string_view localizationKey);
    UIRegionServerList& RegionList() const { return *regionList; }
    UIRegionServerList& ServerList() const { return *serverList; }

private:
    void OnCreated() override;

    Ref<Animator> animator;
    Ref<GameButton> closeButton;
    Ref<GameButton> backgroundButton;
    Ref<Text> headerText;
    Ref<UIRegionServerList> regionList;
    Ref<UIRegionServerList> serverList;
};

/// Lets the player pick a region, and with it the region's first server. Closing the panel reports the choice.
class RegionServerListVisualizer : public Object {
public:
    /// With the region id and the server id.
    Event<const std::string&, const std::string&> EventRegionAndServerSelected;

    void Init(UIServerListPanel& serverListPanel);
    void Dispose();
    void Show();
    void Hide();

private:
    void ShowRegion(const std::string& regionId);
    void OnRegionClicked(int index);
    void OnCloseClicked();

    Ref<RegionManager> regionManager;
    Ref<UIServerListPanel> panel;
    /// As it was when the panel opened.
    Shared<const SupportedRegionServerInfo> supported;
    std::string cachedSelectedRegionId;
    std::string cachedSelectedServerId;
    Subscriptions subscriptions;
};

} // namespace pellinor
