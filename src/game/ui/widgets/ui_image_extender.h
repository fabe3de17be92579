#pragma once

#include "game/ui/ui_kit.h"

namespace pellinor {

/// A nine-sliced sprite that its fill amount also cuts from the left, through the slices, so that a framed gauge
/// keeps its rounded ends at every length. A sprite without a border, or with `isSliceAndFill` off, draws as any
/// image does.
class UIImageExtender : public Image {
public:
    void Describe(Fields& fields) override;

    bool IsSliceAndFill() const { return isSliceAndFill; }
    void SetSliceAndFill(bool value);

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    bool isSliceAndFill = true;
};

} // namespace pellinor
