#pragma once

#include "game/foundation/prelude.h"

namespace engine {
class DecalProjector;
class MaterialAsset;
} // namespace engine

namespace pellinor {

/// The line on the ground between a cadet who aims a flash skill and its partner. Its template is
/// "CrossSkillIndicator".
class CrossSkillIndicator : public Component {
public:
    void Describe(Fields& fields) override;
    void SetBondVisual(bool isFriend);
    void SetPositionVisual(Vector3 from, Vector3 to);

private:
    Ref<DecalProjector> decalProjector;
    Shared<MaterialAsset> friendDecalMaterial;
    Shared<MaterialAsset> enemyDecalMaterial;
};

} // namespace pellinor
