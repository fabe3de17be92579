#include "game/shop/widgets/ui_special_offer_single_popup.h"

#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {
namespace {

constexpr Logger LOG = Logger("UISpecialOfferSinglePopup| ").On(LogChannel::All);

} // namespace

REGISTER_COMPONENT(UISpecialOfferSinglePopup);

void UISpecialOfferSinglePopup::Describe(Fields& fields) {
    Popup::Describe(fields);
    fields("packHolder", packHolder);
    fields("cancelButton", cancelButton);
}

void UISpecialOfferSinglePopup::Init() {
    if (isInitialized)
        return;
    isInitialized = true;
    assetManager = SharedContext::Get<AssetManager>();
    cancelButton->ButtonClicked.Add(this, &UISpecialOfferSinglePopup::OnCancelButtonClicked);
}

void UISpecialOfferSinglePopup::Populate(const UISpecialOfferSinglePopupModel& model) {
    loadRoutine.Restart(LoadAndShowPack(model));
}

// A layout named by several packs is loaded once; a failed one is logged and shows nothing.
Routine UISpecialOfferSinglePopup::LoadAndShowPack(UISpecialOfferSinglePopupModel model) {
    const std::string name = model.TemplateAssetName;
    if (!handles.contains(name) && assetManager)
        handles[name] = assetManager->LoadComponentAsync<UIShopSpecialOfferPackInfoPanel>(name);
    const Shared<AssetComponentHandle<UIShopSpecialOfferPackInfoPanel>> handle = handles.GetOr(name);
    if (handle)
        co_await WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); });
    const Ref<UIShopSpecialOfferPackInfoPanel> panelTemplate = handle ? handle->Component() : nullptr;
    if (!panelTemplate) {
        LOG.Error("LoadAndShowPack: Fail to load {} of {}", name, TypeName<UIShopSpecialOfferPackInfoPanel>());
        co_return;
    }
    if (currentPack)
        currentPack->Hide();
    Ref<UIShopSpecialOfferPackInfoPanel> pack = packs.GetOr(name);
    if (!pack) {
        pack = panelTemplate->Rent(packHolder.Get());
        pack->GetTransform()->SetLocalPosition({0, 0, 0});
        pack->GetTransform()->SetLocalScale({1, 1, 1});
        pack->GetTransform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
        packs[name] = pack;
    }
    if (!pack->IsInitialized()) {
        pack->Init();
        pack->EventPurchaseButtonClicked.Add(this, &UISpecialOfferSinglePopup::OnPurchaseButtonClicked);
    }
    currentPack = pack;
    pack->Show();
    pack->Populate(&model.PackInfo);
}

void UISpecialOfferSinglePopup::OnPurchaseButtonClicked(const std::string& productId) {
    EventPurchaseButtonClicked(productId, currentPack ? currentPack->RemainingTimeSpan() : TimeSpan());
}

// Every panel made is cleared, the hidden ones of earlier packs too, which would otherwise keep their art loaded.
void UISpecialOfferSinglePopup::Depopulate() {
    loadRoutine.Stop();
    for (const auto& [name, pack] : packs)
        if (pack)
            pack->Depopulate();
}

void UISpecialOfferSinglePopup::Dispose() {
    if (!isInitialized)
        return;
    isInitialized = false;
    loadRoutine.Stop();
    if (cancelButton)
        cancelButton->ButtonClicked.Remove(this);
    for (const auto& [name, pack] : packs) {
        if (!pack)
            continue;
        pack->EventPurchaseButtonClicked.Remove(this);
        pack->Dispose();
        pack->Return();
    }
    packs.clear();
    for (const auto& [name, handle] : handles)
        if (handle)
            handle->Release();
    handles.clear();
    currentPack = nullptr;
    assetManager = nullptr;
}

} // namespace pellinor
