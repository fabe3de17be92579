#pragma once

#include "game/foundation/prelude.h"

namespace pellinor {

struct ShaderCollectionData {
    void Describe(Fields& fields) {
        fields("CutsceneAssetPath", CutsceneAssetPath);
        fields.Optional("ShaderCollectionAssetPath", ShaderCollectionAssetPath);
    }

    std::string CutsceneAssetPath;
    std::string ShaderCollectionAssetPath;
};

/// Pairs each cut-scene asset with the shader collection that belongs to it.
class ShaderCollectionConfigs : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("shaderCollectionDataArray", shaderCollectionDataArray); }
    /// The first entry of the path decides; an entry with an empty shader path answers false with it.
    bool TryGetShaderCollectionPathByCutscenePath(std::string_view cutscenePath,
                                                  std::string& shaderCollectionPath) const;

private:
    std::vector<ShaderCollectionData> shaderCollectionDataArray;
};

} // namespace pellinor
