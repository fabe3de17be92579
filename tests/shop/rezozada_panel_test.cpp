#include "game/shop/widgets/ui_shop_rezozada_panel.h"
#include "ui/ui_kit_test.h"

#include <gmock/gmock.h>

namespace pellinor {
namespace {

class RezozadaPanel : public UIKitTest {
protected:
    static UIShopRezozadaPanelModel Packs(std::initializer_list<const char*> ids) {
        UIShopRezozadaPanelModel model;
        for (const char* id : ids)
            model.ProductNodeModels.push_back(UIShopRezozadaProductNodeModel{
                .ProductInfoModel = {.ProductId = id, .ProductPrice = std::string(id) + " price"}});
        return model;
    }
};

// Cards are kept for later: a shorter list takes the surplus out of view, since a card without its pack can neither
// be bought nor say what it was, and a longer list shows them again with their new packs.
TEST_F(RezozadaPanel, ACardBeyondAShorterListLeavesTheRowAndComesBackForALongerOne) {
    const Ref<SceneObject> screen = Build(R"(<canvas><panel id="rezozada" anchor="fill" layout="column">
        <UIShopRezozadaPanel productNodePrototype="rezozadaTemplate" productContainer="rezozadaList"/>
        <panel id="rezozadaList" layout="grid" cell="320 460" gap="24" height="auto" align="top-left">
          <use id="rezozadaTemplate" template="ShopRezozadaProductNode"/>
        </panel></panel></canvas>)");
    UIShopRezozadaPanel& panel = *screen->FindById("rezozada")->GetComponent<UIShopRezozadaPanel>();
    panel.Init();
    std::vector<std::string> bought;
    panel.EventPurchaseButtonClicked.Add(&listener, [&](const std::string& id) { bought.push_back(id); });

    panel.Show(Packs({"small", "medium", "large"}));
    Frames(2);
    EXPECT_TRUE(IsVisible("rezozadaTemplate[2]/text=large price"));

    panel.Show(Packs({"medium", "large"}));
    Frames(2);
    EXPECT_EQ(Count(panel.ProductNodes()), 3);
    EXPECT_FALSE(panel.ProductNodes()[2]->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Count(FindAll("text=large price")), 1) << "the last pack is not shown twice";
    PressButton("rezozadaTemplate[1]/purchaseButton");
    EXPECT_THAT(bought, testing::ElementsAre("large"));

    panel.Show(Packs({"small", "medium", "large"}));
    Frames(2);
    EXPECT_TRUE(panel.ProductNodes()[2]->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(IsVisible("rezozadaTemplate[2]/text=large price"));
    EXPECT_EQ(Count(panel.ProductNodes()), 3) << "no card is rented twice";
    panel.Dispose();
}

} // namespace
} // namespace pellinor
