#pragma once

#include "game/services/localization/progress_localization.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// The title line under a player's name: the title's words, or the look of a player who has chosen none.
class UIPlayerTitle : public Component {
public:
    void Describe(Fields& fields) override;
    void Populate(const PlayerProfileLocalizationHelper::PlayerTitleModel& data);
    void Depopulate();

private:
    Ref<SceneObject> noTitle;
    Ref<SceneObject> title;
    Ref<Text> titleText;
};

} // namespace pellinor
