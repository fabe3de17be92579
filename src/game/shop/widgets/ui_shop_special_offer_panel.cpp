#include "game/shop/widgets/ui_shop_special_offer_panel.h"

#include "engine/ui/rect_transform.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/ui/widgets/game_button.h"
#include "game/ui/widgets/ui_auto_smooth_scroll.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("UIShopSpecialOfferPanel| ").On(LogChannel::All);
using ScrollMode = UIAutoSmoothScroll::UIAutoScrollingModeEnum;

} // namespace

REGISTER_COMPONENT(UIShopSpecialOfferPackButton);
REGISTER_COMPONENT(UIShopSpecialOfferPanel);

// ---- Pack button

void UIShopSpecialOfferPackButton::Describe(Fields& fields) {
    fields("gameButton", gameButton);
    fields("packImage", packImage);
    fields("nameText", nameText);
    fields("expirationDateText", expirationDateText);
    fields("expirationTagGroup", expirationTagGroup);
    fields("selectedBackground", selectedBackground);
}

void UIShopSpecialOfferPackButton::Init() {
    spriteLoader = MakeOwned<UISimpleAtlasSpriteLoader>();
    gameButton->ButtonClicked.Add(this, &UIShopSpecialOfferPackButton::OnClicked);
}

void UIShopSpecialOfferPackButton::Populate(const UISpecialOfferPackButtonModel& model) {
    productId = model.PackProductId;
    nameText->SetText(model.PackNameString);
    expirationDateText->SetText(model.ExpirationDateString);
    expirationTagGroup->SetActive(!model.IsDisableExpirationTag);
    if (spriteLoader && !model.PackIconAtlas.empty() && !model.PackIconName.empty())
        spriteLoader->LoadSprite(packImage.Get(), model.PackIconAtlas, model.PackIconName, 1, 0);
    selectedBackground->SetActive(model.IsSelected);
}

void UIShopSpecialOfferPackButton::SetStatus(bool isSelected) {
    selectedBackground->SetActive(isSelected);
}

void UIShopSpecialOfferPackButton::Depopulate() {
    nameText->SetText("");
    expirationDateText->SetText("");
    selectedBackground->SetActive(false);
    if (spriteLoader)
        spriteLoader->UnloadSprite(packImage.Get());
}

void UIShopSpecialOfferPackButton::Dispose() {
    if (gameButton.IsLive())
        gameButton->ButtonClicked.Remove(this);
    if (spriteLoader)
        spriteLoader->Dispose();
    spriteLoader = nullptr;
}

void UIShopSpecialOfferPackButton::OnClicked() {
    if (!productId.empty())
        EventPackButtonClicked(productId);
}

// ---- Panel

void UIShopSpecialOfferPanel::Describe(Fields& fields) {
    fields("originalPackButton", originalPackButton);
    fields("packContainer", packContainer);
    fields("packInfoContainer", packInfoContainer);
    fields("smoothScroll", smoothScroll);
}

void UIShopSpecialOfferPanel::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    assetManager = SharedContext::Get<AssetManager>();
    if (originalPackButton && originalPackButton->GetSceneObject()->GetTransform()->Parent())
        originalPackButton->GetSceneObject()->SetActive(false);
    packButtons.clear();
    smoothScroll->Init();
    loadHandles.clear();
    instantiatedPacks.clear();
}

void UIShopSpecialOfferPanel::Populate(const std::optional<UISpecialOfferPanelModel>& model) {
    if (!model) {
        LOG.Error("Populate: can't populate special offer panel when UISpecialOfferPanelModel is null");
        return;
    }
    PopulatePackButtons(model->PackButtonModels);
    PopulateInfoPanel(model->PackInfoModel);
}

void UIShopSpecialOfferPanel::PopulatePackButtons(
    const std::optional<std::vector<UISpecialOfferPackButtonModel>>& models) {
    if (!models) {
        LOG.Error("PopulatePackButtons: can't populate special offer pack buttons when List of "
                  "UISpecialOfferPackButtonModel is null");
        return;
    }
    while (Count(packButtons) < Count(*models)) {
        const Ref<UIShopSpecialOfferPackButton> button = Instantiate(originalPackButton.Get(), packContainer.Get());
        button->GetSceneObject()->SetActive(false);
        button->Init();
        button->EventPackButtonClicked.Add(this, &UIShopSpecialOfferPanel::OnPackButtonClicked);
        packButtons.push_back(button);
    }
    for (int index = 0; index < Count(packButtons); ++index) {
        const Ref<UIShopSpecialOfferPackButton>& button = packButtons[index];
        const bool isUsed = index < Count(*models);
        button->GetSceneObject()->SetActive(isUsed);
        if (isUsed)
            button->Populate((*models)[index]);
    }
    smoothScroll->SetPositionTo(0, ScrollMode::ScrollToFirst);
}

void UIShopSpecialOfferPanel::PopulateInfoPanel(const std::optional<UISpecialOfferPackInfoModel>& infoModel) {
    if (!infoModel) {
        loadRoutine.Stop();
        return;
    }
    loadRoutine.Restart(LoadAsset(*infoModel));
}

Routine UIShopSpecialOfferPanel::LoadAsset(UISpecialOfferPackInfoModel infoModel) {
    Ref<UIShopSpecialOfferPackInfoPanel> pack = instantiatedPacks.GetOr(infoModel.TemplateAssetName);
    if (!pack) {
        if (!assetManager)
            co_return;
        Shared<Handle> handle =
            assetManager->LoadComponentAsync<UIShopSpecialOfferPackInfoPanel>(infoModel.TemplateAssetName);
        co_await WaitUntil([handle] { return !handle || !handle->IsValid() || handle->IsDone(); });
        if (!handle || !handle->Component()) {
            LOG.Error("LoadAsset: Fail to load {} as {}", infoModel.TemplateAssetName,
                      TypeName<UIShopSpecialOfferPackInfoPanel>());
            if (handle)
                handle->Release();
            co_return;
        }
        loadHandles[infoModel.TemplateAssetName] = handle;
        pack = handle->Component()->Rent(packInfoContainer.Get());
        instantiatedPacks[infoModel.TemplateAssetName] = pack;
        if (!pack->IsInitialized())
            pack->Init();
        pack->EventPurchaseButtonClicked.Add(this, &UIShopSpecialOfferPanel::OnPurchaseButtonClicked);
        pack->GetTransform()->SetLocalScale({1, 1, 1});
        pack->GetTransform()->SetLocalPosition({});
        pack->GetTransform()->SetLocalRotation(QUATERNION_IDENTITY);
        if (RectTransform* rect = RectTransform::Of(pack->GetSceneObject())) {
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
    }
    for (const auto& [name, shown] : instantiatedPacks)
        if (shown)
            shown->Hide();
    pack->Populate(&infoModel);
    pack->Show();
    Show();
}

Ref<UIShopSpecialOfferPackInfoPanel> UIShopSpecialOfferPanel::ShownPack() const {
    for (const auto& [name, pack] : instantiatedPacks)
        if (pack && pack->GetSceneObject()->IsActiveSelf())
            return pack;
    return nullptr;
}

int UIShopSpecialOfferPanel::IndexOfPack(const std::string& productId) const {
    for (int index = 0; index < Count(packButtons); ++index)
        if (packButtons[index] && packButtons[index]->ProductId() == productId)
            return index;
    return -1;
}

void UIShopSpecialOfferPanel::OnPackButtonClicked(const std::string& productId) {
    AutoScrollToPack(productId);
    EventPackButtonClicked(productId);
}

void UIShopSpecialOfferPanel::AutoScrollToPack(const std::string& productId) {
    if (productId.empty())
        return;
    smoothScroll->SmoothScrollTo(IndexOfPack(productId), ScrollMode::ScrollToFullyRevealTarget);
}

void UIShopSpecialOfferPanel::SetPackButtonStatus(const std::string& productId, bool isSelected) {
    for (const Ref<UIShopSpecialOfferPackButton>& button : packButtons)
        if (button)
            button->SetStatus(isSelected && button->ProductId() == productId);
}

void UIShopSpecialOfferPanel::Show() {
    GetSceneObject()->SetActive(true);
}

// A pack still loading would show the panel again once it arrives.
void UIShopSpecialOfferPanel::Hide() {
    loadRoutine.Stop();
    GetSceneObject()->SetActive(false);
}

bool UIShopSpecialOfferPanel::IsShown() const {
    return GetSceneObject()->IsActiveSelf();
}

void UIShopSpecialOfferPanel::Depopulate() {
    for (const Ref<UIShopSpecialOfferPackButton>& button : packButtons)
        if (button)
            button->Depopulate();
    for (const auto& [name, pack] : instantiatedPacks)
        if (pack)
            pack->Depopulate();
}

void UIShopSpecialOfferPanel::Dispose() {
    loadRoutine.Stop();
    for (const auto& [name, pack] : instantiatedPacks)
        if (pack.IsLive()) {
            pack->EventPurchaseButtonClicked.Remove(this);
            pack->Dispose();
            pack->Return();
        }
    instantiatedPacks.clear();
    for (const auto& [name, handle] : loadHandles)
        if (handle)
            handle->Release();
    loadHandles.clear();
    for (const Ref<UIShopSpecialOfferPackButton>& button : packButtons)
        if (button.IsLive()) {
            button->EventPackButtonClicked.Remove(this);
            button->Dispose();
        }
    packButtons.clear();
    if (smoothScroll.IsLive())
        smoothScroll->Dispose();
    assetManager = nullptr;
    isInitialized = false;
}

} // namespace pellinor
