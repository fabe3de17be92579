#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class ButtonWithEvent;
class UISimpleAtlasSpriteLoader;

/// What one chapter card of the anima harvest's chapter selection shows.
struct UIAnimaHarvestModeDataModel {
    std::string ModeID;
    std::string LocalizationNameKey;
    std::string BgAtlasName;
    std::string BgAssetName;
};

struct UIAnimaHarvestPanelModel {
    std::vector<UIAnimaHarvestModeDataModel> ModeDatas;
};

/// One chapter of the anima harvest: its picture and its name.
class UIAnimaHarvestModeSelectionNode : public PoolObject<UIAnimaHarvestModeSelectionNode> {
public:
    Event<std::string> EventModeSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void SetData(const UIAnimaHarvestModeDataModel& model);
    void Dispose();
    const std::string& ModeID() const { return modeID; }

private:
    void OnClicked() { EventModeSelected(modeID); }

    Ref<ButtonWithEvent> button;
    Ref<Image> background;
    Ref<Text> modeNameText;
    Owned<UISimpleAtlasSpriteLoader> spriteLoader;
    std::string modeID;
};

/// The anima harvest's chapter selection inside the operations canvas: the chapter cards and a back button.
class UIAnimaHarvestModeSelectionPanel : public BaseUIPageWithAnimation {
public:
    Event<> EventAnimaHarvestBackButtonClicked;
    Event<std::string> EventAnimaHarvestModeSelected;

    void Describe(Fields& fields) override;
    void Initialize();
    void Dispose();
    /// Nodes are only ever added; a second fill reuses them in order.
    void Populate(const UIAnimaHarvestPanelModel& model);
    const std::vector<Ref<UIAnimaHarvestModeSelectionNode>>& Nodes() const { return modeNodeList; }

private:
    void OnModeSelected(std::string modeId) { EventAnimaHarvestModeSelected(modeId); }
    void OnBackClicked() { EventAnimaHarvestBackButtonClicked(); }

    Ref<UIAnimaHarvestModeSelectionNode> nodeTemplate;
    Ref<Transform> container;
    Ref<ButtonWithEvent> backButton;
    std::vector<Ref<UIAnimaHarvestModeSelectionNode>> modeNodeList;
};

} // namespace pellinor
