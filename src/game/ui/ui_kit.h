#pragma once

// What nearly every page and widget is made of.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/prelude.h"
#include "game/services/assets/atlas_sprite_loader.h"
#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/row_list.h"
#include "game/ui/widgets/game_button.h"
