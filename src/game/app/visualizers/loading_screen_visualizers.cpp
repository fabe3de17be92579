/*
 * Loads the loading canvas, puts one of the numbered illustrations on it and runs the slide show
 * in shuffled cycles. The canvas has to be in SharedContext before LoadingImageVisualizer::Init,
 * since without it no image is picked. That visualizer then registers itself there as
 * ILoadingImage, so other code can show and change the picture through the interface. The slide
 * show stands apart: its constructor starts all slide loads, their callbacks count down
 * loadingCount, and ShowNextSlide takes names from a queue that BuildCycle refills.
 */
#include "game/app/visualizers/loading_screen_visualizers.h"

#include "engine/core/random.h"
#include "game/app/widgets/ui_loading_canvas.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"

namespace pellinor {

void LoadingScreenLoader::LoadLoadingScreen() {
    loadingCanvas.Load(UIPageEnum::LoadingScreenCanvas);
}

bool LoadingScreenLoader::HasLoadingCanvas() const {
    // IsLoadDone is also true after a failed load, so this is the call that tells whether the
    // canvas really arrived.
    return static_cast<bool>(loadingCanvas);
}

void LoadingImageVisualizer::Init() {
    SharedContext::Add<ILoadingImage>(this);
    loadingCanvas = SharedContext::Get<UILoadingCanvas>();
    SetupLoadingImage();
}

void LoadingImageVisualizer::Dispose() {
    UnloadLoadingImage();
    loadingCanvas = nullptr;
    // Zero lies outside the image numbers, so after a new Init any of them may be picked.
    cachedLoadingImageNumber = 0;
    // Removed only while the entry is still this object, so a visualizer registered later keeps
    // its place.
    if (SharedContext::Get<ILoadingImage>() == static_cast<ILoadingImage*>(this))
        SharedContext::Remove<ILoadingImage>();
}

// Never the one shown last, so two loading screens in a row differ.
void LoadingImageVisualizer::SetupLoadingImage() {
    if (!loadingCanvas)
        return;
    // With 3 shown last the candidates are 1, 2 and 4; with 0, as at the start, all four stand.
    // The list is therefore never empty when the index is drawn.
    std::vector<int> candidates;
    for (int number = FIRST_LOADING_IMAGE_NUMBER; number <= LAST_LOADING_IMAGE_NUMBER; ++number) {
        if (number != cachedLoadingImageNumber)
            candidates.push_back(number);
    }
    cachedLoadingImageNumber = candidates[Random::Index(candidates.size())];
    // The number is padded to two digits, so 3 gives "LoadingImage-03".
    const std::string address = fmt::format("{}{:02}", LOADING_IMAGE_PREFIX, cachedLoadingImageNumber);
    // The callback hides the new picture when it arrives, so ShowLoadingImage has to come after
    // the load to make it visible.
    loadingImage.Load(LoadSource::Instance(address, loadingCanvas->GetImageSequenceHolder()),
                      Bind(this, &LoadingImageVisualizer::HideLoadingImage));
}

void LoadingImageVisualizer::ShowLoadingImage() {
    if (const Ref<SceneObject> instance = loadingImage.Instance())
        instance->SetActive(true);
}

void LoadingImageVisualizer::HideLoadingImage() {
    if (const Ref<SceneObject> instance = loadingImage.Instance())
        instance->SetActive(false);
}

void LoadingImageVisualizer::ChangeLoadingImage() {
    // Unloading leaves cachedLoadingImageNumber alone, which is how the next pick can avoid the
    // picture just removed.
    UnloadLoadingImage();
    SetupLoadingImage();
}

SlideShowVisualizer::SlideShowVisualizer(Transform* parentTransform) {
    // Set in full before the loop, so a callback that ran during Load would already count down
    // from the total.
    loadingCount = LAST_SLIDE_NUMBER;
    for (int number = 1; number <= LAST_SLIDE_NUMBER; ++number) {
        const std::string name = fmt::format("{}{:02}", LOADING_PREFIX, number);
        const Shared<Container> container = MakeShared<Container>(Container{name, {}});
        slides[name] = container;
        // Handed to Load as both of its callbacks, so whichever runs hides the slide and lowers
        // the count. The name is captured by value because the loop's string does not outlive its
        // iteration.
        const auto onDone = Bind(this, [this, name] {
            SetSlideActive(name, false);
            --loadingCount;
        });
        container->Instance.Load(LoadSource::Instance(name, parentTransform), onDone, onDone);
    }
}

void SlideShowVisualizer::SetSlideActive(const std::string& name, bool isActive) {
    const Shared<Container>* container = slides.TryGet(name);
    if (!container)
        return;
    if (const Ref<SceneObject> instance = (*container)->Instance.Instance())
        instance->SetActive(isActive);
}

void SlideShowVisualizer::ShowNextSlide() {
    // There is no early return: the cycle moves on even so, and SetSlideActive passes over a slide
    // that has no instance yet.
    if (loadingCount != 0)
        DebugLogHelper::LogError("SlideShowLoader is not fully loaded yet. The object will not be shown properly.");
    if (queue.empty())
        BuildCycle();
    if (!lastShownName.empty())
        SetSlideActive(lastShownName, false);
    lastShownName = queue.front();
    queue.erase(queue.begin());
    SetSlideActive(lastShownName, true);
}

void SlideShowVisualizer::Shuffle(std::vector<std::string>& names, int startIndex) {
    const int count = Count(names);
    if (startIndex >= count) {
        DebugLogHelper::Log(fmt::format("Start index {} is out of range for the list of count {}.", startIndex, count));
        return;
    }
    // A Fisher-Yates pass, in which each position swaps with itself or a later one. With four
    // names and start index 1, i takes 1 and 2, drawing first from 1 to 3 and then from 2 to 3.
    // Range must leave out its upper bound, as names[count] does not exist.
    for (int i = startIndex; i < count - 1; ++i)
        std::swap(names[i], names[Random::Range(i, count)]);
}

void SlideShowVisualizer::BuildCycle() {
    std::vector<std::string> names;
    for (const auto& [name, container] : slides)
        names.push_back(name);
    Shuffle(names, START_SHUFFLE_INDEX);
    // Keeps a slide from following itself across two cycles. If 01 is on screen and the new order
    // is 01, 03, 02, 04, it becomes 03, 02, 04, 01.
    if (!lastShownName.empty() && names.front() == lastShownName)
        std::rotate(names.begin(), names.begin() + 1, names.end());
    queue = std::move(names);
}

void SlideShowVisualizer::Dispose() {
    for (const auto& [name, container] : slides)
        container->Instance.Release();
    slides.clear();
    queue.clear();
    loadingCount = 0;
    lastShownName.clear();
}

} // namespace pellinor
