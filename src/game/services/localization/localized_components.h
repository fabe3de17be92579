#pragma once

#include "engine/content/operation.h"
#include "engine/ui/image.h"
#include "game/services/localization/localization_helper.h"

namespace pellinor {

class LocalizationManager;

/// The base of the components that refresh whenever a localization table is replaced.
class LocalizedComponent : public Component {
public:
    /// Hands the manager to every kind of localized component.
    static void SetManager(LocalizationManager* manager);

protected:
    static Ref<LocalizationManager> Manager();

    void OnCreated() override;
    void OnDestroyed() override;
    virtual void Refresh() = 0;

private:
    Routine WaitForManager();

    RoutineSlot waiting;
};

/// Shows the text of a key on a label. `<text key="shop/header"/>` attaches one.
class LocalizedText : public LocalizedComponent {
public:
    void Describe(Fields& fields) override;

    void SetLocalizedText(std::string_view key, const std::vector<std::string>& paramArray = {});
    /// `finish` runs on the whole text in each language, as a style does.
    void SetLocalizedText(std::string_view key, std::vector<ParameterDetails> paramDetails,
                          ParameterDetails::PostProcess finish = {});
    void SetDefaultText(std::string text);
    /// The parameters as the current language writes them.
    static std::vector<std::string> FinishParameters(const std::vector<ParameterDetails>& paramDetails);
    const std::string& LocalizationKey() const { return localizationKey; }
    /// Shows what `other` shows, in each language as it does.
    void CopyFrom(const LocalizedText& other) {
        SetLocalizedText(other.localizationKey, other.cachedParamDetails, other.finishText);
    }
    /// The label that it was given, or else the one beside it.
    Ref<Text> UIText() const { return uiText ? uiText : GetComponent<Text>(); }
    void SetUItext(Text* toSetText) { uiText = toSetText; }

private:
    void OnCreated() override;
    void OnStart() override { Refresh(); }
    void Refresh() override { UpdateLocalizedText(); }
    void UpdateLocalizedText();
    void Show(const std::string& text);

    std::string localizationKey;
    std::string defaultText;
    Ref<Text> uiText;
    std::vector<ParameterDetails> cachedParamDetails;
    ParameterDetails::PostProcess finishText;
};

/// Gives an image the sprite of the language most recently asked for.
class LocalizedSprite : public LocalizedComponent {
public:
    void Describe(Fields& fields) override;
    const Ref<Image>& GetImage() const { return image; }

private:
    void OnCreated() override;
    void OnStart() override { Refresh(); }
    void Refresh() override;

    Ref<Image> image;
    std::vector<std::string> languagesList{"EN", "TH", "KR", "CN", "JP", "ID"};
    std::vector<Shared<Sprite>> spritesList;
    Shared<Sprite> defaultSprite;
};

/// Downloads a picture whose address depends on the language.
class LocalizedUrlToImage : public LocalizedComponent {
public:
    void Describe(Fields& fields) override;

    /// Refused while a picture is loaded or loading.
    void SetUrlToImage(const std::string& lang, std::string urlImage);
    void LoadImage();
    void UnloadImage();
    void ClearUrlToImage(bool autoUnloadImage = true);
    const Ref<Image>& GetImage() const { return image; }
    bool IsLoadCalled() const { return !loadImageForLanguage.empty(); }

private:
    void OnDestroyed() override;
    void Refresh() override;
    void ShowDefault();
    void StopLoader();
    Routine ShowPicture(Shared<Sprite> picture, float fadeTime);

    Ref<Image> image;
    Shared<Sprite> defaultSprite;
    Color defaultColor = Color::WHITE;
    float fadeTimeImageNotLoaded = 0.5f;
    Map<std::string, std::string> languageToUrlImages;
    Shared<ContentOperation> download;
    RoutineSlot fade;
    std::string loadImageForLanguage;
};

} // namespace pellinor
