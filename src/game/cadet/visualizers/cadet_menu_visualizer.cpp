/*
 * Drives the character menu's two pages, one for owned characters and one for previews, together
 * with the character list, the tab layers and the splash art. After Init the page loads store
 * their panels, relay the panels' events to this class's own and create the splash art loaders.
 * The list takes its own path: its atlases are preloaded, models become entries, and
 * SortAndPopulateCharacterSelectPanel orders them and hands them to the player page.
 * SetSelectedStateType then switches layers on the page and on the 3D canvas by tab index. Dispose
 * undoes all this, and Init is needed before another load.
 */
#include "game/cadet/visualizers/cadet_menu_visualizer.h"

#include "engine/core/enum_names.h"
#include "engine/core/text_order.h"
#include "engine/render/sprite.h"
#include "game/cadet/cadet_navigation.h"
#include "game/cadet/visualizers/cadet_canvas_visualizer.h"
#include "game/data/character_helper.h"
#include "game/foundation/logging.h"
#include "game/foundation/shared_context.h"
#include "game/services/assets/splash_art_loader.h"
#include "game/story/widgets/ui_splash_art.h"
#include "game/ui/badges/dot_notification_verifiers.h"
#include "game/ui/pages/ui_page_loader.h"
#include "game/ui/ui_sprite_atlas_enum.h"

namespace pellinor {
namespace {

using Tab = CadetMenuSubstateTypeEnum;

// Stores the tabs' TypeIndex values, because SetSelectedStateType receives a plain index and only
// has to look it up.
Set<int> Tabs(std::initializer_list<CadetMenuSubstateTypeEnum> tabs) {
    Set<int> indexes;
    for (const CadetMenuSubstateTypeEnum tab : tabs)
        indexes.insert(tab->TypeIndex);
    return indexes;
}

// A single element is already ranked by FirstElementSortOrder, so it counts as 0 here and not
// twice. Sort orders {3} give 0 and {3, 5} give 5, so of two characters with first element 3, the
// one with a single element comes first.
int LastElementSortOrder(const std::vector<ElementTypeEnum>& elements) {
    return elements.size() >= 2 ? elements.back()->SortOrder : 0;
}

int FirstElementSortOrder(const std::vector<ElementTypeEnum>& elements) {
    // A character without an element goes before every one that has one.
    return elements.empty() ? -1 : elements.front()->SortOrder;
}

} // namespace

// Each set lists the tabs on which one layer is visible. Stats shows the flat background and the
// character art; Skills shows only the background member; AnimaGear and Enhancement add weapon and
// floor to it; Bond adds the character instead. An index found in no set switches all six layers
// off, so a new tab has to be entered here to show any of them.
CadetMenuVisualizer::CadetMenuVisualizer()
    : CADET_BACKGROUND_ACTIVE_STATE_INDEXS(Tabs({Tab::Stats})),
      CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS(Tabs({Tab::Stats})),
      CADET_BACKGROUND_MEMBER_ACTIVE_STATE_INDEXS(Tabs({Tab::AnimaGear, Tab::Enhancement, Tab::Skills, Tab::Bond})),
      CADET_WEAPON_ACTIVE_STATE_INDEXS(Tabs({Tab::AnimaGear, Tab::Enhancement})),
      CADET_FLOOR_ACTIVE_STATE_INDEXS(Tabs({Tab::AnimaGear, Tab::Enhancement})),
      CADET_CHARACTER_ACTIVE_STATE_INDEXS(Tabs({Tab::Bond})) {}

CadetMenuVisualizer::~CadetMenuVisualizer() = default;

// Clears entries left from an earlier use. The canvas visualizer may be null; tab changes then
// affect the page alone.
void CadetMenuVisualizer::Init(Ref<CadetCanvasVisualizer> canvasVisualizer) {
    uiPageLoader = SharedContext::Get<UIPageLoader>();
    assetManager = SharedContext::Get<AssetManager>();
    characterSelectIconData.clear();
    cadetCanvasVisualizer = std::move(canvasVisualizer);
}

// Loads the player page and the list's node asset side by side and calls back when both are there.
// A repeated call starts no second request for what is already held, but still waits, checks and
// calls back.
Routine CadetMenuVisualizer::LoadUIPlayerCadetPanelComponents(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    // Kept across calls, so the asset is requested once until Dispose releases it.
    if (!uiCharacterSelectNodeAsset && assetManager)
        uiCharacterSelectNodeAsset =
            assetManager->LoadComponentAsync<UICharacterSelectNode>(std::string(CHARACTER_SELECT_NODE_PATH));
    // A non-empty ID means the page was already requested, so only the first call registers the
    // handler.
    if (playerCadetPageLoadedId.IsEmpty()) {
        // Cleared before the request, so that a handler running straight away does not have its
        // mark wiped out afterwards.
        isPlayerPageArrived = false;
        playerCadetPageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PlayerCadet, Bind(this, [this](Ref<BaseUIPage> page) {
                                         // Set before the cast, so that a page of the wrong type
                                         // also ends the wait; the null check after the wait then
                                         // reports it.
                                         isPlayerPageArrived = true;
                                         uiPlayerCadetPanel = dynamic_cast<UIPlayerCadetPanel*>(page.Get());
                                         if (!uiPlayerCadetPanel)
                                             return;
                                         // Hidden first, so the page stays out of sight until
                                         // ShowPlayerCadet is called.
                                         uiPlayerCadetPanel->Hide();
                                         uiPlayerCadetPanel->Init();
                                         SubscribePlayerPanel();
                                         // Created only here because it needs the parent that the
                                         // arrived panel provides. Until then SetSplashArt and
                                         // UnsetSplashArt pass over this page.
                                         playerSplashArtLoader = MakeOwned<SplashArtSimpleLoader>();
                                         playerSplashArtLoader->Init(uiPlayerCadetPanel->AnimatedArtParent().Get());
                                     }));
    }
    co_await WaitUntil([this] {
        // Either sign ends the wait: the handler has run, or the loader reports the load done. The
        // second covers a load that ends without ever delivering a page, which would otherwise be
        // waited for without end.
        const bool pageDone = isPlayerPageArrived || uiPageLoader->IsLoadDone(playerCadetPageLoadedId);
        return pageDone && (!uiCharacterSelectNodeAsset || uiCharacterSelectNodeAsset->IsDone());
    });
    // The loader can report the load done one frame before it hands the page over. Without this
    // extra frame the check below could fail on a page that is about to arrive.
    if (!isPlayerPageArrived)
        co_await NextFrame();
    // A null node asset does not hold up the wait above, so it is caught here along with a missing
    // component or panel. The callback is not run in any of these cases.
    if (!uiCharacterSelectNodeAsset || !uiCharacterSelectNodeAsset->Component() || !uiPlayerCadetPanel) {
        LogError("LoadUIPlayerCadetPanelComponents: Loading process is completed but the result is null");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

// Follows the same steps as the player page, without a node asset, since the preview page gets no
// character list from this class.
Routine CadetMenuVisualizer::LoadUIPreviewCadetPanelComponents(Callback<> onLoadCompleted) {
    if (!uiPageLoader)
        co_return;
    if (previewCadetPageLoadedId.IsEmpty()) {
        isPreviewPageArrived = false;
        previewCadetPageLoadedId =
            uiPageLoader->LoadUIPage(UIPageEnum::PreviewCadet, Bind(this, [this](Ref<BaseUIPage> page) {
                                         isPreviewPageArrived = true;
                                         uiPreviewCadetPanel = dynamic_cast<UIPreviewCadetPanel*>(page.Get());
                                         if (!uiPreviewCadetPanel)
                                             return;
                                         uiPreviewCadetPanel->Hide();
                                         uiPreviewCadetPanel->Init();
                                         SubscribePreviewPanel();
                                         previewSplashArtLoader = MakeOwned<SplashArtSimpleLoader>();
                                         previewSplashArtLoader->Init(uiPreviewCadetPanel->AnimatedArtParent().Get());
                                     }));
    }
    // As with the player page, a finished load ends the wait even if no page was handed over.
    co_await WaitUntil([this] { return isPreviewPageArrived || uiPageLoader->IsLoadDone(previewCadetPageLoadedId); });
    if (!isPreviewPageArrived)
        co_await NextFrame();
    if (!uiPreviewCadetPanel) {
        LogError("LoadUIPreviewCadetPanelComponents: Loading process is completed but the result is null");
        co_return;
    }
    if (onLoadCompleted)
        onLoadCompleted();
}

// Preloads the atlases that the list's icons come from, then turns the models into entries. The
// models are taken by value because they are used again after the wait. The entries are left
// unsorted and unshown; SortAndPopulateCharacterSelectPanel does both.
Routine
CadetMenuVisualizer::LoadCharacterSelectPanelComponent(Callback<> onLoadCompleted,
                                                       std::vector<CharacterSelectIconDataWithAtlasName> models) {
    // Lets go of the previous preload before starting a new one. The exchange empties the ID as it
    // passes it on, so the same preload is not released twice.
    if (!characterIconAtlasLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(characterIconAtlasLoadId, {}));
    std::vector<std::string> atlasNames;
    for (const CharacterSelectIconDataWithAtlasName& model : models)
        atlasNames.push_back(model.AtlasName);
    // The rarity frame and background are shared by the whole list, so their atlases are added
    // once: three models give five names. BuildEntries can make no entry without these two.
    atlasNames.emplace_back(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
    atlasNames.emplace_back(UISpriteAtlasEnum::CharacterRarityBGAtlas->AtlasName);
    characterIconAtlasLoadId = UISimpleAtlasSpriteHelper::PreloadAtlases(atlasNames);
    co_await WaitUntil([this] { return UISimpleAtlasSpriteHelper::IsPreloadedDone(characterIconAtlasLoadId); });
    BuildEntries(models);
    if (onLoadCompleted)
        onLoadCompleted();
}

// Rebuilds the entries from atlases already preloaded, for when only the models' values changed.
// An empty ID means no preload was requested, and the call does nothing. The new entries are in
// model order, so the list must be sorted and populated again afterwards.
void CadetMenuVisualizer::UpdateCharacterSelectIconData(
    const std::vector<CharacterSelectIconDataWithAtlasName>& models) {
    if (!characterIconAtlasLoadId.IsEmpty())
        BuildEntries(models);
}

// Turns each model into an entry holding the atlases themselves in place of their names. The old
// entries go first, so a failure leaves an empty list and not a stale one.
void CadetMenuVisualizer::BuildEntries(const std::vector<CharacterSelectIconDataWithAtlasName>& models) {
    characterSelectIconData.clear();
    const std::string rarityAtlasName(UISpriteAtlasEnum::CharacterRarityAtlas->AtlasName);
    const std::string rarityBGAtlasName(UISpriteAtlasEnum::CharacterRarityBGAtlas->AtlasName);
    const Shared<SpriteAtlas> rarityAtlas = UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(rarityAtlasName);
    const Shared<SpriteAtlas> rarityBGAtlas = UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(rarityBGAtlasName);
    // Every entry needs both rarity atlases, so one missing atlas stops the whole build. The log
    // names a single atlas: the background one if only that is missing, otherwise the frame one.
    if (!rarityAtlas || !rarityBGAtlas) {
        LogError(fmt::format("LoadCharacterSelectPanelComponent: Fail to get preload atlas <{}>.",
                             rarityAtlas ? rarityBGAtlasName : rarityAtlasName));
        return;
    }
    for (const CharacterSelectIconDataWithAtlasName& model : models) {
        const Shared<SpriteAtlas> iconAtlas = UISimpleAtlasSpriteHelper::TryGetPreloadedAtlas(model.AtlasName);
        // A missing icon atlas costs only its own character; the rest of the list is still built.
        if (!iconAtlas) {
            LogError(
                fmt::format("LoadCharacterSelectPanelComponent: Fail to get preload atlas <{}>.", model.AtlasName));
            continue;
        }
        CharacterSelectIconDataWithAtlas entry;
        entry.CharacterID = model.CharacterID;
        entry.CharacterIconAtlas = iconAtlas;
        entry.CharacterIconName = model.IconName;
        entry.CharacterName = model.CharacterName;
        entry.XP = model.XP;
        entry.Rarity = model.Rarity;
        entry.CharacterRarityAtlas = rarityAtlas;
        // A model without a rarity gets empty icon names here and below, and keeps the entry's
        // default effect colour.
        entry.CharacterRarityFrameIconName = model.Rarity ? std::string(model.Rarity->CharacterFrameIconName) : "";
        entry.CharacterRarityBGAtlas = rarityBGAtlas;
        entry.CharacterRarityBGIconName = model.Rarity ? std::string(model.Rarity->BackgroundIconName) : "";
        entry.Quality = model.Quality;
        entry.ElementTypes = model.ElementTypes;
        entry.Role = model.Role;
        entry.IsShowBGVFX = CharacterHelper::IsHighQuality(model.Quality);
        // A rarity that gives no effect colour falls back to one with all four parts at 0.
        // IsShowBGVFX is decided by quality alone, independently of this colour.
        if (model.Rarity)
            entry.BGVFXColor = model.Rarity->TryGetHighStarQualityVFXColor().value_or(Color{0, 0, 0, 0});
        characterSelectIconData.push_back(std::move(entry));
    }
}

// Orders by experience, rarity and quality, highest first, then by first element, last element and
// role, lowest first, and finally by name.
void CadetMenuVisualizer::SortEntries(std::vector<CharacterSelectIconDataWithAtlas>& entries) {
    // Negation turns an ascending comparison into "highest first": 900 XP becomes -900 and comes
    // before 400 XP as -400. The tuple is compared from left to right, so rarity matters only
    // between equal XP and quality only between equal rarity as well. A missing rarity or role
    // counts as 0.
    const auto rank = [](const CharacterSelectIconDataWithAtlas& entry) {
        return std::tuple(-entry.XP, entry.Rarity ? -entry.Rarity->SortOrder : 0, -entry.Quality,
                          FirstElementSortOrder(entry.ElementTypes), LastElementSortOrder(entry.ElementTypes),
                          entry.Role ? entry.Role->SortOrder : 0);
    };
    // A stable sort keeps characters that tie on rank and name in the order they were built, so
    // they do not swap places when the same list is sorted again.
    std::ranges::stable_sort(entries, [&rank](const auto& left, const auto& right) {
        const auto leftRank = rank(left);
        const auto rightRank = rank(right);
        // Names are compared only when the whole rank is equal, which also spares the text
        // comparison for most differing pairs.
        if (leftRank != rightRank)
            return leftRank < rightRank;
        return CompareForReading(left.CharacterName, right.CharacterName) < 0;
    });
}

// Sorts the stored entries in place, even when there is no panel yet to show them. The panel is
// filled only if the node asset is there too, as its component goes into the model.
void CadetMenuVisualizer::SortAndPopulateCharacterSelectPanel() {
    SortEntries(characterSelectIconData);
    if (uiPlayerCadetPanel && uiCharacterSelectNodeAsset)
        uiPlayerCadetPanel->Populate(
            UICharacterSelectModel(characterSelectIconData, uiCharacterSelectNodeAsset->Component()));
}

void CadetMenuVisualizer::TriggerDefaultPlayerCharacterButton(const std::string& defaultCharacterID) {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->TriggerCharacterNode(defaultCharacterID);
}

void CadetMenuVisualizer::SetSelectedCharacter(const std::string& characterId) {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->SetSelectedCharacter(characterId);
}

// Works from the entries that BuildEntries stored, so it has to run after the list is built; a
// character left out there gets no status here.
void CadetMenuVisualizer::UpdateCadetCharacterSelectionDotNotification() {
    if (!uiPlayerCadetPanel)
        return;
    Map<std::string, DotNotificationStatus> statuses;
    for (const CharacterSelectIconDataWithAtlas& entry : characterSelectIconData) {
        if (entry.CharacterID.empty()) {
            LogError("UpdateCadetCharacterSelectionDotNotification: characterSelectIconData should not contains an "
                     "empty or null characterID.");
            continue;
        }
        // TryAdd keeps the first status if an ID occurs twice.
        statuses.TryAdd(entry.CharacterID,
                        CharacterDotNotificationHelper::GetCharacterUpgradeStatus(entry.CharacterID));
    }
    uiPlayerCadetPanel->UpdateCharacterSelectionDotNotification(statuses);
}

// Statuses are keyed by tab index, and only Stats and Enhancement have one. Another tab needs its
// own line here to take part.
void CadetMenuVisualizer::UpdateCadetInfoTypeButtonDotNotification(const std::string& characterId) {
    if (!uiPlayerCadetPanel)
        return;
    Map<int, DotNotificationStatus> statuses;
    statuses.TryAdd(Tab::Stats->TypeIndex, CharacterDotNotificationHelper::GetCharacterStatsUpgradeStatus(characterId));
    statuses.TryAdd(Tab::Enhancement->TypeIndex,
                    CharacterDotNotificationHelper::GetCharacterEnhancementUpgradeStatus(characterId));
    uiPlayerCadetPanel->UpdateInfoTypeButtonDotNotification(statuses);
}

void CadetMenuVisualizer::ShowPlayerCadet() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->Show();
}

void CadetMenuVisualizer::ShowPreviewCadet() {
    if (uiPreviewCadetPanel)
        uiPreviewCadetPanel->Show();
}

// Dropping the splash art also forgets which character it showed, so the next SetSplashArt spawns
// it again even for the same character.
void CadetMenuVisualizer::HideCadetMenu() {
    UnsetSplashArt();
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->Hide();
    if (uiPreviewCadetPanel)
        uiPreviewCadetPanel->Hide();
}

// Selects the tab on the panel for the given mode and switches each layer by whether its set
// contains the index. The other mode's panel is left as it was.
void CadetMenuVisualizer::SetSelectedStateType(CadetMode cadetMode, int selectedTypeIndex) {
    // Both branches are converted to the base type because the conditional needs one common type.
    // Every mode other than Player picks the preview panel.
    const Ref<BaseUICadetPanel> panel = cadetMode == CadetMode::Player ? Ref<BaseUICadetPanel>(uiPlayerCadetPanel)
                                                                       : Ref<BaseUICadetPanel>(uiPreviewCadetPanel);
    if (!panel) {
        LogError(fmt::format("SetSelectedStateType: No valid UI panel for Cadet mode {}.", EnumName(cadetMode)));
        return;
    }
    // Set only once a panel is found, so a failed call leaves the previous panel current.
    currentPanel = panel;
    panel->SetSelectedStateType(selectedTypeIndex);
    panel->SetActiveBackgroundImage(CADET_BACKGROUND_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
    panel->SetActiveCharacterArt(CADET_CHARACTER_ART_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
    // The page's own layers are already switched by now; only the 3D ones depend on the canvas.
    if (!cadetCanvasVisualizer)
        return;
    cadetCanvasVisualizer->SetActiveBgMember(CADET_BACKGROUND_MEMBER_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
    cadetCanvasVisualizer->SetActiveBgMemberWeapon(CADET_WEAPON_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
    cadetCanvasVisualizer->SetActiveBgMemberFloor(CADET_FLOOR_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
    cadetCanvasVisualizer->SetActiveBgMemberCharacter(CADET_CHARACTER_ACTIVE_STATE_INDEXS.contains(selectedTypeIndex));
}

// Spawns the art on each page that is loaded, and does nothing if that character is already
// recorded as shown. Load the pages first: the ID is recorded even when neither has a loader yet.
void CadetMenuVisualizer::SetSplashArt(const std::string& characterId) {
    if (IsShowingSplashArt(characterId))
        return;
    // Recorded before the spawns, so a second call for the same character does not start them
    // again while they are still under way.
    showingSplashArtCharacterId = characterId;
    // Animated art shows the cadet alone: the page's ground already takes the art's background.
    const auto playIdle = [](Ref<SceneObject> art) {
        // Art without a controller has no animation to play and is left as it is; a null object is
        // passed over too.
        if (const Ref<UISplashArtControllerBase> controller =
                art ? art->GetComponent<UISplashArtControllerBase>() : nullptr)
            controller->PlayAnimation();
    };
    if (playerSplashArtLoader && uiPlayerCadetPanel)
        playerSplashArtLoader->SpawnSplashArt(characterId, uiPlayerCadetPanel->CharacterArt().Get(),
                                              uiPlayerCadetPanel->CharacterBackground().Get(), Bind(this, playIdle));
    if (previewSplashArtLoader && uiPreviewCadetPanel)
        previewSplashArtLoader->SpawnSplashArt(characterId, uiPreviewCadetPanel->CharacterArt().Get(),
                                               uiPreviewCadetPanel->CharacterBackground().Get(), Bind(this, playIdle));
}

// The ID is cleared along with the art, since IsShowingSplashArt would otherwise block the next
// spawn of the same character.
void CadetMenuVisualizer::UnsetSplashArt() {
    showingSplashArtCharacterId.clear();
    if (playerSplashArtLoader)
        playerSplashArtLoader->DeSpawnSplashArt();
    if (previewSplashArtLoader)
        previewSplashArtLoader->DeSpawnSplashArt();
}

// The empty test matters after UnsetSplashArt: the stored ID is then empty and would match an
// empty argument.
bool CadetMenuVisualizer::IsShowingSplashArt(const std::string& characterId) const {
    return !showingSplashArtCharacterId.empty() && showingSplashArtCharacterId == characterId;
}

// This and the following transitions move only the player page. The camera canvas has methods of
// its own for them in CadetCanvasVisualizer, which are not called from here.
void CadetMenuVisualizer::ToSkillUpgrade() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ToSkillUpgrade();
}

void CadetMenuVisualizer::ExitSkillUpgrade() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ExitSkillUpgrade();
}

void CadetMenuVisualizer::ToAnimaGearUpgrade() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ToGearUpgrade();
}

void CadetMenuVisualizer::ExitAnimaGearUpgrade() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ExitGearUpgrade();
}

void CadetMenuVisualizer::ToBondDetail() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ToBondDetail();
}

void CadetMenuVisualizer::ExitBondDetail() {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ExitBondDetail();
}

// Reaches the player page only; the preview page has a separate method, as its background button
// also raises a separate event.
void CadetMenuVisualizer::SetBlockInputBGActiveStatus(bool isActive) {
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->SetBlockInputBGButtonActiveStatus(isActive);
}

void CadetMenuVisualizer::SetPreviewBlockInputBGActiveStatus(bool isActive) {
    if (uiPreviewCadetPanel)
        uiPreviewCadetPanel->SetBlockInputBGButtonActiveStatus(isActive);
}

// Passes the panel's events on through this class's own, so listeners can subscribe here before
// any page is loaded and need not know the panel. UnsubscribePanels has to remove whatever is
// added here.
void CadetMenuVisualizer::SubscribePlayerPanel() {
    UIPlayerCadetPanel& panel = *uiPlayerCadetPanel;
    panel.EventCharacterSelected.Relay(this, EventCharacterSelected);
    panel.EventFullBodyArtButtonPressed.Relay(this, EventFullBodyArtButtonPressed);
    panel.EventStatusInfoButtonPressed.Relay(this, EventStatusInfoButtonPressed);
    panel.EventGearInfoButtonPressed.Relay(this, EventGearInfoButtonPressed);
    panel.EventEnhancementButtonPressed.Relay(this, EventEnhancementButtonPressed);
    panel.EventSkillInfoButtonPressed.Relay(this, EventSkillInfoButtonPressed);
    panel.EventBondInfoButtonPressed.Relay(this, EventBondInfoButtonPressed);
    panel.EventProfileInfoButtonPressed.Relay(this, EventProfileInfoButtonPressed);
    panel.EventBlockInputBGButtonPressed.Relay(this, EventBlockInputBGButtonPressed);
}

// The preview relays no character selection and no bond button. The other buttons share their
// events with the player page, so a listener cannot tell from the event which page was pressed.
void CadetMenuVisualizer::SubscribePreviewPanel() {
    UIPreviewCadetPanel& panel = *uiPreviewCadetPanel;
    panel.EventFullBodyArtButtonPressed.Relay(this, EventFullBodyArtButtonPressed);
    panel.EventStatusInfoButtonPressed.Relay(this, EventStatusInfoButtonPressed);
    panel.EventGearInfoButtonPressed.Relay(this, EventGearInfoButtonPressed);
    panel.EventEnhancementButtonPressed.Relay(this, EventEnhancementButtonPressed);
    panel.EventSkillInfoButtonPressed.Relay(this, EventSkillInfoButtonPressed);
    panel.EventProfileInfoButtonPressed.Relay(this, EventProfileInfoButtonPressed);
    // Goes to an event of its own, so that a press closes what is open on the preview page and not
    // on the player page.
    panel.EventBlockInputBGButtonPressed.Relay(this, EventPreviewBlockInputBGButtonPressed);
}

// Removes the relays of whichever panels were loaded. The seven events that both panels relay are
// handled in the loop, the two that only the player panel relays after it.
void CadetMenuVisualizer::UnsubscribePanels() {
    for (const Ref<BaseUICadetPanel>& panel :
         {Ref<BaseUICadetPanel>(uiPlayerCadetPanel), Ref<BaseUICadetPanel>(uiPreviewCadetPanel)}) {
        if (!panel)
            continue;
        // The list type is spelled out so that pointers to the different events convert to one
        // base type.
        for (EventBase* event : std::initializer_list<EventBase*>{
                 &panel->EventFullBodyArtButtonPressed, &panel->EventStatusInfoButtonPressed,
                 &panel->EventGearInfoButtonPressed, &panel->EventEnhancementButtonPressed,
                 &panel->EventSkillInfoButtonPressed, &panel->EventProfileInfoButtonPressed,
                 &panel->EventBlockInputBGButtonPressed})
            event->Remove(this);
    }
    if (uiPlayerCadetPanel) {
        uiPlayerCadetPanel->EventCharacterSelected.Remove(this);
        uiPlayerCadetPanel->EventBondInfoButtonPressed.Remove(this);
    }
}

// Tears down from the outside in: hide while the panels and art loaders still exist, cut the
// relays, empty the panels, then release what they were using. Pieces that were never loaded are
// skipped.
void CadetMenuVisualizer::Dispose() {
    HideCadetMenu();
    UnsubscribePanels();
    // The nodes draw icons from the preloaded atlases, so they are cleared before the atlases are
    // released.
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->ClearCharacterNode();
    if (!characterIconAtlasLoadId.IsEmpty())
        UISimpleAtlasSpriteHelper::UnPreloadAtlases(std::exchange(characterIconAtlasLoadId, {}));
    characterSelectIconData.clear();
    // The panels are disposed before their pages are unloaded, while the widgets are still there.
    if (uiPlayerCadetPanel)
        uiPlayerCadetPanel->Dispose();
    if (uiPreviewCadetPanel)
        uiPreviewCadetPanel->Dispose();
    if (uiPageLoader) {
        // Emptying each ID also reopens the way for a later load, which requests a page only when
        // its ID is empty.
        for (Guid* id : {&playerCadetPageLoadedId, &previewCadetPageLoadedId})
            if (!id->IsEmpty())
                uiPageLoader->UnloadUIPage(std::exchange(*id, {}));
    }
    if (uiCharacterSelectNodeAsset)
        std::exchange(uiCharacterSelectNodeAsset, nullptr)->Release();
    if (playerSplashArtLoader)
        std::exchange(playerSplashArtLoader, nullptr)->Dispose();
    if (previewSplashArtLoader)
        std::exchange(previewSplashArtLoader, nullptr)->Dispose();
    showingSplashArtCharacterId.clear();
    // With the panels null, later calls to show, hide or select find nothing to act on; with the
    // loader null, the page loads end at once until Init runs again.
    uiPlayerCadetPanel = nullptr;
    uiPreviewCadetPanel = nullptr;
    currentPanel = nullptr;
    uiPageLoader = nullptr;
    assetManager = nullptr;
    cadetCanvasVisualizer = nullptr;
}

void CadetMenuVisualizer::LogError(std::string_view message) const {
    Logger("{0}| ", "CadetMenuVisualizer").On(LogChannel::StagingAndDevelopment).Error("{}", message);
}

} // namespace pellinor
