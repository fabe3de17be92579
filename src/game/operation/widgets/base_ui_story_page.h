#pragma once

#include "game/services/localization/localization_helper.h"
#include "game/ui/pages/base_ui_page.h"
#include "game/ui/ui_kit.h"

namespace pellinor {

/// What the main and the side story's pages share: a chapter area and an act area of which one shows at a time, the
/// ground behind both, and a title bar with the back and home buttons. A page binds these fields in its `Describe`
/// and relays the two buttons in its `Init`.
template <typename TChapterArea, typename TActArea>
class BaseUIStoryPage : public BaseUIPageWithAnimation {
public:
    Event<> EventBackButtonClicked;
    Event<> EventMainMenuButtonClicked;

    void ShowChapterSelectionArea() {
        actSelectionArea->SetActive(false);
        chapterSelectionArea->SetActive(true);
        Show();
    }
    void ShowActSelectionArea() {
        chapterSelectionArea->SetActive(false);
        actSelectionArea->SetActive(true);
        Show();
    }
    void HideChapterSelectionArea() { chapterSelectionArea->SetActive(false); }
    void HideActSelectionArea() { actSelectionArea->SetActive(false); }
    void ShowBackground() { background->SetActive(true); }
    void HideBackground() { background->SetActive(false); }
    /// The title follows a change of language while the page is open.
    void SetTitle(const std::string& localizationKey, const std::vector<std::string>& params = {}) {
        if (localizationKey.empty())
            return LocalizationHelper::ClearLocalizedTextValues(titleText.Get());
        LocalizationHelper::SetLocalizedText(titleText.Get(), localizationKey, params);
    }

protected:
    Ref<TChapterArea> chapterSelectionArea;
    Ref<TActArea> actSelectionArea;
    Ref<SceneObject> background;
    Ref<Text> titleText;
    Ref<ButtonWithEvent> backButton;
    Ref<ButtonWithEvent> mainMenuButton;
};

} // namespace pellinor
