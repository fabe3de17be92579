#include "game/shop/widgets/ui_special_offer_grid.h"

#include "engine/animation/animator.h"
#include "engine/ui/layout_group.h"
#include "game/foundation/animation/animator_helpers.h"

namespace pellinor {

void UISpecialOfferGridNode::Describe(Fields& fields) {
    fields("text", text);
    fields("image", image);
    fields("gameButton", gameButton);
}

void UISpecialOfferGridNode::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    gameButton->ButtonClicked.Add(this, &UISpecialOfferGridNode::OnClicked);
}

void UISpecialOfferGridNode::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
    spriteLoader.Dispose();
}

void UISpecialOfferGridNode::Populate(const UISpecialOfferGridNodeModel& model) {
    id = model.Id;
    SetText(model.LocalizedText);
    if (!model.AtlasName.empty() && !model.SpriteName.empty())
        spriteLoader.LoadSprite(image, model.AtlasName, model.SpriteName, 1, 1, {}, true);
}

void UISpecialOfferGridNode::DePopulate() {
    spriteLoader.UnloadSprite(image);
}

void UISpecialOfferGrid::Describe(Fields& fields) {
    nodeList.Describe(fields, "nodeTemplate", "content");
    fields("popupPackage", popupPackage);
}

void UISpecialOfferGrid::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    popupPackage->Init();
    popupPackage->EventButtonClicked.Add(this, [this](const std::string&) { EventOfferPopupButtonClicked(); });
    nodeList.OnCreated(Bind(this, [this](UISpecialOfferGridNode& node) {
        node.GetTransform()->SetLocalPosition({0, 0, 0});
        node.EventButtonClicked.Relay(this, EventOfferButtonClicked);
    }));
}

void UISpecialOfferGrid::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    if (popupPackage) {
        popupPackage->EventButtonClicked.Remove(this);
        popupPackage->Dispose();
    }
    nodeList.Dispose();
}

void UISpecialOfferGrid::Populate(const UISpecialOfferGridModel* model) {
    if (!model)
        return;
    nodeList.Populate(model->OfferModels);
    popupPackage->SetActive(model->PopupPackageModel.has_value());
    if (model->PopupPackageModel) {
        popupPackage->Populate(*model->PopupPackageModel);
        popupPackage->GetTransform()->SetAsLastSibling();
    }
    if (auto* rect = dynamic_cast<RectTransform*>(nodeList.Container().Get()))
        RebuildLayout(*rect);
}

// The tiles keep their places; only their art is let go.
void UISpecialOfferGrid::Depopulate() {
    for (const Ref<UISpecialOfferGridNode>& node : nodeList)
        node->DePopulate();
}

void UISpecialOfferGrid::SetPopupPackageText(const std::string& text) {
    popupPackage->SetText(text);
}

bool UISpecialOfferGrid::IsPopupPackageShown() const {
    return popupPackage && popupPackage->GetSceneObject()->IsActiveSelf();
}

void UISpecialOfferPopupSidebarMoreOffer::Describe(Fields& fields) {
    fields("animator", animator);
    fields("gameButton", gameButton);
}

void UISpecialOfferPopupSidebarMoreOffer::Init() {
    gameButton->ButtonClicked.Remove(this);
    gameButton->ButtonClicked.Add(this, &UISpecialOfferPopupSidebarMoreOffer::OnClicked);
}

void UISpecialOfferPopupSidebarMoreOffer::Dispose() {
    if (gameButton)
        gameButton->ButtonClicked.Remove(this);
}

void UISpecialOfferPopupSidebarMoreOffer::Show() {
    ResetAndSetTrigger(animator, SHOW_TRIGGER);
}

void UISpecialOfferPopupSidebarMoreOffer::Hide() {
    ResetAndSetTrigger(animator, HIDE_TRIGGER);
}

REGISTER_COMPONENT(UISpecialOfferGridNode);
REGISTER_COMPONENT(UISpecialOfferGrid);
REGISTER_COMPONENT(UISpecialOfferPopupSidebarBanner);
REGISTER_COMPONENT(UISpecialOfferPopupSidebarMoreOffer);

} // namespace pellinor
