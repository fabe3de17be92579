#pragma once

#include "game/foundation/scene/pool.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

class UISimpleAtlasSpriteLoader;

/// A pooled reward cell: icon on its ground, an amount and a first-time tag. Its sprite loader lives while it is
/// rented.
class UIRewardSlot : public PoolObject<UIRewardSlot> {
public:
    void Describe(Fields& fields) override;
    void SetRewardIcon(std::string_view atlasName, std::string_view iconName);
    void SetRewardBg(std::string_view bgAtlasName, std::string_view bgIconName);
    void SetAmountText(int amount);
    void SetFirstTimeText(bool isActive);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    bool HasSpriteLoader() const { return bool(spriteAtlasLoader); }

protected:
    void OnRented() override;
    void OnReturned() override;

private:
    Ref<Image> rewardIcon;
    Ref<Image> rewardBg;
    Ref<Text> amountText;
    Ref<SceneObject> firstTimeText;
    Owned<UISimpleAtlasSpriteLoader> spriteAtlasLoader;
};

} // namespace pellinor
