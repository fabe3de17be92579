#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// Lets a translucent panel blur what the UI camera shows behind it. Without that camera there is nothing to blur.
class TransclusentBlur : public Component {
public:
    void Describe(Fields& fields) override { fields("translucentImage", translucentImage); }

protected:
    void OnStart() override;

private:
    Ref<Image> translucentImage;
};

} // namespace pellinor
