#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/row_list.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/base_ui_sidebar_banner.h"

namespace pellinor {

/// One tile of the lobby's offer grid. A product tile carries the product id; the tile of the special-offers popup has
/// an empty id.
struct UISpecialOfferGridNodeModel {
    std::string Id;
    std::string LocalizedText;
    std::string AtlasName;
    std::string SpriteName;
};

struct UISpecialOfferGridModel {
    std::vector<UISpecialOfferGridNodeModel> OfferModels;
    /// None hides the tile of the special-offers popup.
    std::optional<UISpecialOfferGridNodeModel> PopupPackageModel;
};

/// A tile of the offer grid: its art and its text; a touch names its id.
class UISpecialOfferGridNode : public Component {
public:
    Event<const std::string&> EventButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    /// Keeps the previous image unless the model names both atlas and sprite.
    void Populate(const UISpecialOfferGridNodeModel& model);
    void DePopulate();
    void SetText(const std::string& value) { text->SetText(value); }
    const std::string& Id() const { return id; }

private:
    void OnClicked() { EventButtonClicked(id); }

    Ref<Text> text;
    Ref<Image> image;
    Ref<GameButton> gameButton;
    UISimpleAtlasSpriteLoader spriteLoader;
    std::string id;
    bool isInitialized = false;
};

/// The featured offers of the lobby's sidebar, a tile each, and last the tile that opens the special-offers popup.
/// Tiles stay for later fillings; those not needed are hidden.
class UISpecialOfferGrid : public Component {
public:
    /// With the product id.
    Event<const std::string&> EventOfferButtonClicked;
    Event<> EventOfferPopupButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Populate(const UISpecialOfferGridModel* model);
    void Depopulate();
    /// The special-offers tile's text, for its countdown.
    void SetPopupPackageText(const std::string& text);
    int ShownOfferCount() const { return static_cast<int>(nodeList.size()); }
    bool IsPopupPackageShown() const;

private:
    Ref<UISpecialOfferGridNode> popupPackage;
    RowList<UISpecialOfferGridNode> nodeList;
    bool isInitialized = false;
};

/// A special-offer banner of the sidebar; it is a sidebar banner as it stands.
class UISpecialOfferPopupSidebarBanner : public BaseUISidebarBanner {};

/// The sidebar's "more offers" button, which eases in and out with the popup's own animations.
class UISpecialOfferPopupSidebarMoreOffer : public Component {
public:
    static constexpr std::string_view SHOW_TRIGGER = "popup-show";
    static constexpr std::string_view HIDE_TRIGGER = "popup-hide";

    Event<> EventMoreOfferButtonClicked;

    void Describe(Fields& fields) override;
    void Init();
    void Dispose();
    void Show();
    void Hide();

private:
    void OnClicked() { EventMoreOfferButtonClicked(); }

    Ref<Animator> animator;
    Ref<GameButton> gameButton;
};

} // namespace pellinor
