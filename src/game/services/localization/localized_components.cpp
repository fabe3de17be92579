/*
 * Keeps labels and images in step with the chosen language. Components find the manager through
 * one shared service, wait frame by frame until it is set, then subscribe Refresh to its
 * DataUpdated event. Labels build their text from a key and cached parameters, sprites are picked
 * from parallel lists, and URL images show a default picture until a download arrives and fades
 * in.
 */
#include "game/services/localization/localized_components.h"

#include "engine/content/image_cache.h"
#include "engine/core/service.h"
#include "engine/scene/element.h"
#include "game/foundation/logging.h"
#include "game/services/localization/localization_manager.h"

#include <algorithm>

namespace pellinor {
namespace {

constexpr Logger LOG = Logger().On(LogChannel::StagingAndDevelopment);

struct ComponentsManager {
    Ref<LocalizationManager> manager;
};

/// `key="a/b"` makes a label show that key's text. An empty key leaves it to the code to give one.
void AttachLocalizedText(ElementBuilder& element) {
    if (const std::optional<std::string> key = element.Take("key"))
        element.SetField(element.Add<LocalizedText>(), "localizationKey", *key);
}

} // namespace

REGISTER_COMPONENT(LocalizedText);
REGISTER_COMPONENT(LocalizedSprite);
REGISTER_COMPONENT(LocalizedUrlToImage);
EXTEND_ELEMENT(text, AttachLocalizedText);

void LocalizedComponent::SetManager(LocalizationManager* manager) {
    Service<ComponentsManager>().manager = manager;
}

Ref<LocalizationManager> LocalizedComponent::Manager() {
    // FindService rather than Service, so that asking before SetManager has run gives null.
    const ComponentsManager* const holder = FindService<ComponentsManager>();
    return holder ? holder->manager : nullptr;
}

void LocalizedComponent::OnCreated() {
    waiting.Restart(WaitForManager());
}

Routine LocalizedComponent::WaitForManager() {
    // A component can be created before LocalizedController::Init sets the manager, so there may
    // be no event to subscribe to yet.
    while (!Manager())
        co_await NextFrame();
    Manager()->DataUpdated.Add(this, &LocalizedComponent::Refresh);
}

void LocalizedComponent::OnDestroyed() {
    if (const Ref<LocalizationManager> manager = Manager())
        manager->DataUpdated.Remove(this);
}

void LocalizedText::Describe(Fields& fields) {
    fields("localizationKey", localizationKey);
    fields("defaultText", defaultText);
    fields.Optional("uiText", uiText);
}

void LocalizedText::OnCreated() {
    LocalizedComponent::OnCreated();
    // Now rather than at the start, so that a new page is never drawn or laid out with its keys showing.
    UpdateLocalizedText();
}

void LocalizedText::SetLocalizedText(std::string_view key, const std::vector<std::string>& paramArray) {
    std::vector<ParameterDetails> paramDetails;
    for (const std::string& value : paramArray)
        paramDetails.push_back(ParameterDetails::Plain(value));
    SetLocalizedText(key, std::move(paramDetails));
}

void LocalizedText::SetLocalizedText(std::string_view key, std::vector<ParameterDetails> paramDetails,
                                     ParameterDetails::PostProcess finish) {
    // The parameters and finishing step are kept, not just used once, so that UpdateLocalizedText
    // can rebuild the whole text after a table changes.
    cachedParamDetails = std::move(paramDetails);
    finishText = std::move(finish);
    localizationKey = key;
    UpdateLocalizedText();
}

void LocalizedText::SetDefaultText(std::string text) {
    defaultText = std::move(text);
    UpdateLocalizedText();
}

void LocalizedText::UpdateLocalizedText() {
    const Ref<LocalizationManager> manager = Manager();
    if (!manager)
        return;
    // Without a key the default text is shown as it is, with no parameters or finishing step. If
    // that is empty too, the label keeps whatever it already shows.
    if (localizationKey.empty()) {
        if (!defaultText.empty())
            Show(defaultText);
        return;
    }
    // With neither table loaded, a lookup could only give the default text or "[!]" and the key,
    // so the label is left alone.
    if (!manager->IsLanguageDataExist())
        return;
    const std::string text =
        cachedParamDetails.empty()
            ? manager->GetLocalizedString(localizationKey, defaultText)
            : manager->GetLocalizedFormattedString(localizationKey, FinishParameters(cachedParamDetails), defaultText);
    Show(finishText ? finishText(text) : text);
}

std::vector<std::string> LocalizedText::FinishParameters(const std::vector<ParameterDetails>& paramDetails) {
    std::vector<std::string> parameters;
    for (const ParameterDetails& detail : paramDetails) {
        // A parameter can itself be a key. It is looked up first and then passed to its own
        // callback, so a key whose text is "Gem" with an uppercasing callback puts "GEM" into the
        // sentence. finishText later works on the whole sentence.
        const std::string value =
            detail.IsLocalizationKey ? LocalizationHelper::GetLocalizedString(detail.ParamValue) : detail.ParamValue;
        parameters.push_back(detail.PostProcessCallback ? detail.PostProcessCallback(value) : value);
    }
    return parameters;
}

void LocalizedText::Show(const std::string& text) {
    if (const Ref<Text> label = UIText())
        label->SetText(text);
    else
        LOG.Error("uiText is null for game object: {}", GetSceneObject()->Path());
}

void LocalizedSprite::Describe(Fields& fields) {
    fields("image", image);
    fields("languagesList", languagesList);
    fields("spritesList", spritesList);
}

void LocalizedSprite::OnCreated() {
    // Taken before the base class starts listening for updates. Later the image may already show
    // one language's sprite, which would then become the default for the others.
    if (image)
        defaultSprite = image->GetSprite();
    LocalizedComponent::OnCreated();
}

void LocalizedSprite::Refresh() {
    const Ref<LocalizationManager> manager = Manager();
    if (!manager || !image)
        return;
    // The two lists are matched by position. An unlisted language gives languagesList.size() and
    // so the default; with languages EN and JP but one sprite, JP is at position 1, past the end
    // of spritesList, and also gets the default.
    const size_t position = std::ranges::find(languagesList, manager->LatestSetLanguage()) - languagesList.begin();
    const bool hasOwnSprite = position < languagesList.size() && position < spritesList.size();
    image->SetSprite(hasOwnSprite ? spritesList[position] : defaultSprite);
}

void LocalizedUrlToImage::Describe(Fields& fields) {
    fields("image", image);
    fields("defaultSprite", defaultSprite);
    fields("defaultColor", defaultColor);
    fields("fadeTimeImageNotLoaded", fadeTimeImageNotLoaded);
}

void LocalizedUrlToImage::OnDestroyed() {
    // Stopped here directly, because ClearUrlToImage skips UnloadImage when the image is already
    // gone, and a download or fade could otherwise go on.
    StopLoader();
    ClearUrlToImage(image != nullptr);
    LocalizedComponent::OnDestroyed();
}

void LocalizedUrlToImage::SetUrlToImage(const std::string& lang, std::string urlImage) {
    if (IsLoadCalled() || lang.empty()) {
        LOG.Error("Fail to SetUrlToImage() becuase currently using image.");
        return;
    }
    languageToUrlImages[lang] = std::move(urlImage);
}

void LocalizedUrlToImage::LoadImage() {
    if (!image) {
        LOG.Error("Image cannot be null.");
        return;
    }
    StopLoader();
    loadImageForLanguage = Manager()->LatestSetLanguage();
    // Shown before the URL is looked up, so a language without a picture, or a failed download,
    // does not leave the previous language's picture on screen.
    ShowDefault();

    const std::string url = languageToUrlImages.GetOr(loadImageForLanguage);
    if (url.empty())
        return;
    ImageCache& cache = Service<ImageCache>();
    // A cached picture gets a fade time of 0, which makes ShowPicture skip its loop and set the
    // final alpha at once.
    const float fadeTime = cache.IsCached(url) ? 0 : fadeTimeImageNotLoaded;
    download = cache.Load(url, Bind(this, [this, fadeTime](const Shared<Sprite>& picture) {
                              if (picture && image)
                                  fade.Restart(ShowPicture(picture, fadeTime));
                          }));
}

Routine LocalizedUrlToImage::ShowPicture(Shared<Sprite> picture, float fadeTime) {
    image->SetSprite(std::move(picture));
    // Alpha rises linearly to the default color's own alpha: with 0.8 and a fade of 0.5 seconds,
    // 0.25 seconds in gives 0.4. The line after the loop sets the exact end value, which the frame
    // steps rarely hit.
    for (float elapsed = 0; elapsed < fadeTime; elapsed += Clock::UnscaledDeltaTime()) {
        image->SetAlpha(defaultColor.a * elapsed / fadeTime);
        co_await NextFrame();
    }
    image->SetAlpha(defaultColor.a);
}

void LocalizedUrlToImage::UnloadImage() {
    if (!image) {
        LOG.Error("Image cannot be null.");
        return;
    }
    if (!IsLoadCalled())
        return;
    loadImageForLanguage.clear();
    StopLoader();
    ShowDefault();
}

void LocalizedUrlToImage::ClearUrlToImage(bool autoUnloadImage) {
    if (autoUnloadImage && IsLoadCalled())
        UnloadImage();
    languageToUrlImages.clear();
}

void LocalizedUrlToImage::Refresh() {
    const Ref<LocalizationManager> manager = Manager();
    // DataUpdated is also raised when a table changes but the language does not, so the picture is
    // reloaded only for a different language.
    if (manager && image && IsLoadCalled() && manager->LatestSetLanguage() != loadImageForLanguage)
        LoadImage();
}

void LocalizedUrlToImage::ShowDefault() {
    image->SetSprite(defaultSprite);
    // Also restores the alpha that an interrupted fade left partway.
    image->SetColor(defaultColor);
}

void LocalizedUrlToImage::StopLoader() {
    fade.Stop();
    // The member is emptied as the handle is taken, so a second call does not release the same
    // download again.
    if (download)
        std::exchange(download, nullptr)->Release();
}

} // namespace pellinor
