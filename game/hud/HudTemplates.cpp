/*
 * Builds the match HUD in code, in two stages. RegisterHudTemplates stores builder functions under
 * the GameHud paths. BuildGameInterface later loads templates by those same paths, creates two
 * canvases with their panels, and gathers pointers to the pieces in one Parts struct that goes to
 * the GameInterface near the end. Registration has to come first, because a template that can't be
 * loaded becomes a null pointer in Parts and raises no error here. Clip and event names are plain
 * strings that tie the animators to the view classes, so both sides must spell them alike.
 */
#include "game/hud/HudTemplates.h"

#include <memory>
#include <string>

#include "core/behaviours/ParticleSystemHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/TrailRenderer.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/board/CollectionEffect.h"
#include "game/match/GameInterface.h"
#include "game/board/GridBg.h"
#include "game/board/TextFly.h"
#include "game/hud/AnimationReceivedItemView.h"
#include "game/hud/Clips.h"
#include "game/hud/EndGamePanel.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/Panels.h"
#include "game/hud/PlayerView.h"
#include "services/ads/AdsHandlers.h"
#include "ui/views/UsedStuffView.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/look/Look.h"

namespace Ornavel::Game::UI {

namespace {

// Length of the panels' show and hide clips and of the reward cell's show clip. The end panel's
// win and loss clips don't use it; they last 1.0.
constexpr float kPanelSeconds = 0.3f;
constexpr float kSparkleSeconds = 0.5f;

// Returns the T component of the template under the path, or null when nothing loads. The pointer
// refers to the template itself, not to a new instance, and owns nothing: the shared_ptr used for
// loading is released on return, so something else has to keep the template alive for as long as
// the pointer is used.
template <class T>
T* TemplateOf(const char* path) {
    const std::shared_ptr<const Engine::Template> found = Engine::Resources::Load<Engine::Template>(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// The clip pair shared by the play panel, the battle panel and the fly panels. The third value
// names the event for the clip's end; it must match the name the panel handles, and the compiler
// can't check that.
std::vector<Clip> PanelClips() {
    return {{BasePanel::kShowAnimation, kPanelSeconds, "OnEndShowAnimation"},
            {BasePanel::kHideAnimation, kPanelSeconds, "OnEndHideAnimation"}};
}

// Builds a reward cell, plain or with an ads icon. Both kinds share the size, the container, the
// show clip and the sparkle; they differ in the component on the root, which is also the type
// BuildGameInterface asks for when it loads the template.
Engine::GameObject* BuildReceivedItemCell(bool withAds) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(
        withAds ? "AnimationAdsReceivedItemView" : "AnimationReceivedItemView");
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({200.0f, 240.0f});
    Engine::Transform* container = Engine::UiBuilder::CreateRect(root, "Container", {200.0f, 240.0f});
    Engine::Animator* animator = AddClips(root, {{"ShowAnimation", kPanelSeconds, "OnEndShowAnimation"}});
    // Stays null when the sparkle template isn't registered; the cell is still built and simply
    // receives no sparkle.
    Engine::GameObject* sparkle = nullptr;
    if (const std::shared_ptr<const Engine::Template> found =
            Engine::Resources::Load<Engine::Template>(kSparklePath)) {
        sparkle = found->GetRoot();
    }
    if (!withAds) {
        root->AddComponent<AnimationReceivedItemView>()->SetParts(animator, container, sparkle);
        return root;
    }
    auto* cell = root->AddComponent<AnimationAdsReceivedItemView>();
    cell->SetParts(animator, container, sparkle);
    // With the cell reaching 100 to the side and 120 up from its middle, an offset of 70 and 90
    // puts the icon near the upper right corner. It hangs on the root rather than in the
    // container, so whatever is done to the container's children leaves it alone.
    Engine::RectTransform* adsIcon =
        Engine::UiBuilder::CreateRect(root, "AdsIcon", {64.0f, 64.0f}, {70.0f, 90.0f});
    adsIcon->GetGameObject()->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    cell->SetAdsParts(adsIcon->GetGameObject(), nullptr);
    return root;
}

// Makes one of the banners that appear over the play field, with the shared panel clips. T needs
// SetRect and SetAnimator. Parts specific to a panel type, such as the round number's texts, are
// added by the caller afterwards.
template <class T>
T* CreateFlyPanel(Engine::GameObject* parent, const char* name) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, name, {800.0f, 200.0f});
    auto* panel = rect->GetGameObject()->template AddComponent<T>();
    panel->SetRect(rect);
    panel->SetAnimator(AddClips(rect->GetGameObject(), PanelClips()));
    // Hidden from the start, so the panel isn't seen before it is first shown. Callers may go on
    // adding children while it is inactive.
    rect->GetGameObject()->SetActive(false);
    return panel;
}

}  // namespace

// Registers a builder for each GameHud path. The lambdas capture nothing, so they don't depend on
// a particular HUD and can outlive this call. The root a builder returns has to carry the
// component that TemplateOf looks for under that path.
void RegisterHudTemplates() {
    Engine::Resources::RegisterTemplate(kTextFlyPath, [] {
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("TextFly");
        auto* fly = root->AddComponent<TextFly>();
        fly->SetLabel(Engine::UiBuilder::CreateText(root, "Label", "", {400.0f, 80.0f}, 48));
        return root;
    });
    Engine::Resources::RegisterTemplate(kCollectionEffectPath, [] {
        Engine::GameObject* root = Engine::GameObject::Create("CollectionEffect");
        Engine::GameObject* trail = Engine::GameObject::Create("Trail", root);
        auto* effect = root->AddComponent<CollectionEffect>();
        effect->SetTrail(trail->AddComponent<Engine::TrailRenderer>());
        // Attack trails red, defence trails blue, both fading out along the trail.
        const auto gradient = [](Engine::Color color) {
            // The colour key is the same at both ends, so just the alpha changes: 1 at position 0,
            // 0 at position 1.
            return Engine::Gradient({{color, 0.0f}, {color, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
        };
        // The order matters: attack is the first gradient and defence the second.
        effect->SetGradients({gradient(Engine::Color::FromBytes(255, 80, 60, 255)),
                              gradient(Engine::Color::FromBytes(70, 150, 255, 255))});
        return root;
    });
    Engine::Resources::RegisterTemplate(kBattleTextFlyPath, [] {
        // BattleTextFly::Create needs a parent to build under, while a template root should have
        // none, so a temporary holder stands in as the parent during the build.
        Engine::GameObject* holder = Engine::GameObject::CreateWith<Engine::RectTransform>("Holder");
        BattleTextFly* fly = BattleTextFly::Create(holder);
        Engine::GameObject* root = fly->GetGameObject();
        // The root has to leave the holder before the holder is destroyed; otherwise it would
        // still be a child of an object that is going away.
        root->GetTransform()->SetParent(nullptr);
        Engine::Destroy(holder);
        return root;
    });
    Engine::Resources::RegisterTemplate(kUsedStuffViewPath, [] {
        // The same temporary parent as for the battle text: build under it, detach the root, then
        // destroy the holder.
        Engine::GameObject* holder = Engine::GameObject::CreateWith<Engine::RectTransform>("Holder");
        Engine::GameObject* root = UsedStuffView::Create(holder)->GetGameObject();
        root->GetTransform()->SetParent(nullptr);
        Engine::Destroy(holder);
        return root;
    });
    Engine::Resources::RegisterTemplate(kSparklePath, [] {
        Engine::GameObject* root = Engine::GameObject::Create("Sparkle");
        root->AddComponent<Engine::ParticleSystem>()->SetDuration(kSparkleSeconds);
        root->AddComponent<Core::ParticleSystemHelper>();
        return root;
    });
    // The cell builder loads the sparkle template, so the sparkle is registered above. In this
    // order it is found whether a builder runs at registration or at the first load.
    Engine::Resources::RegisterTemplate(kReceivedItemCellPath, [] { return BuildReceivedItemCell(false); });
    Engine::Resources::RegisterTemplate(kAdsReceivedItemCellPath, [] { return BuildReceivedItemCell(true); });
}

// Creates the whole HUD tree and fills Parts as it goes. "Canvas" holds the play panel, the top
// panel and the fly panels; "BackCanvas" holds the battle and end panels. The battle handler and
// the board are passed on as given, without being copied or moved in the tree here.
void BuildGameInterface(GameInterface& hud, Battle::BattleHandler* battleHandler, Engine::Transform* board,
                        Engine::Camera* camera) {
    GameInterface::Parts parts;
    parts.battleHandler = battleHandler;
    parts.textFlyTemplate = TemplateOf<TextFly>(kTextFlyPath);
    parts.collectionEffectTemplate = TemplateOf<CollectionEffect>(kCollectionEffectPath);

    Engine::Canvas* hudCanvas = Engine::UiBuilder::CreateCanvas("Canvas", 0);
    Engine::GameObject* canvas = hudCanvas->GetGameObject();
    parts.textFlyParent = Engine::UiBuilder::CreateStretched(canvas, "TextFlyParent");

    Engine::RectTransform* panelRect = Engine::UiBuilder::CreateStretched(canvas, "Panel");
    auto* playPanel = panelRect->GetGameObject()->AddComponent<PlayPanel>();
    playPanel->SetAnimator(AddClips(panelRect->GetGameObject(), PanelClips()));
    Engine::GameObject* panel = panelRect->GetGameObject();
    Engine::RectTransform* background = Engine::UiBuilder::CreateStretched(panel, "Background");
    auto* gridImage = background->GetGameObject()->AddComponent<Engine::Image>();
    gridImage->SetRaycastTarget(false);
    // The sea behind the board; the grid's darkening tints it.
    gridImage->SetSprite(Engine::Resources::Load<Engine::Sprite>(std::string(Ornavel::UI::Look::kGameBackground)));
    auto* gridBg = background->GetGameObject()->AddComponent<GridBg>();
    gridBg->SetImage(gridImage);
    parts.gridBg = gridBg;
    // A given board keeps its place in the scene and is only handed to the play panel as its chips
    // part. The "Chips" object is created just when there is no board, so the play panel gets a
    // non-null part either way.
    Engine::Transform* chips =
        board != nullptr ? board : Engine::UiBuilder::CreateStretched(panel, "Chips");
    // The background has the same size and place as the bottom panel but is its sibling, not its
    // child. The play panel therefore receives both and has to treat them as a pair.
    Engine::RectTransform* bottomBackground =
        Engine::UiBuilder::CreateRect(panel, "BottomBackground", {1080.0f, 260.0f}, {0.0f, -800.0f});
    Engine::RectTransform* bottomPanel =
        Engine::UiBuilder::CreateRect(panel, "BottomPanel", {1080.0f, 260.0f}, {0.0f, -800.0f});
    playPanel->SetParts(background, chips, bottomPanel, bottomBackground);
    // The position in this array decides three things at once: the button's name, its place on the
    // panel and the Parts field it is assigned to below. Reordering it means changing those
    // assignments too, and it moves the boosts to other button paths.
    const E_BoostType kinds[] = {E_BoostType::Catch, E_BoostType::Clean, E_BoostType::Shuffle,
                                 E_BoostType::Hint};
    BoostButton* buttons[4] = {};
    for (int i = 0; i < 4; ++i) {
        buttons[i] =
            BoostButton::Create(bottomPanel->GetGameObject(), "BoostButton_" + std::to_string(i), kinds[i]);
        // Side by side across the panel rather than on top of each other.
        auto* place = static_cast<Engine::RectTransform*>(buttons[i]->GetTransform());
        place->SetSizeDelta({250.0f, 110.0f});
        // Centres fall at -405, -135, 135 and 405. With a width of 250 that leaves gaps of 20, and
        // the row runs from -530 to 530, just inside the panel's 1080.
        place->SetAnchoredPosition({-405.0f + 270.0f * static_cast<float>(i), 0.0f});
    }
    parts.catchBoostButton = buttons[0];
    parts.cleanBoostButton = buttons[1];
    parts.shuffleBoostButton = buttons[2];
    parts.hintBoostButton = buttons[3];

    // The banner covers the top of the screen while it shows: the panel under it moves the top
    // of the HUD down by the banner's height and back.
    Engine::RectTransform* adaptive = Engine::UiBuilder::CreateStretched(canvas, "AdaptivePanel");
    adaptive->GetGameObject()->AddComponent<Services::BannerAdapter>();
    Engine::RectTransform* topRect =
        Engine::UiBuilder::CreateRect(adaptive->GetGameObject(), "TopPanel", {1080.0f, 400.0f});
    // Anchors and pivot all sit at the middle of the top edge, so position zero makes the panel
    // hang down from the top of its parent. When the adaptive panel's top edge moves, this panel
    // goes with it and keeps its 400 height.
    topRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    topRect->SetPivot({0.5f, 1.0f});
    topRect->SetAnchoredPosition({0.0f, 0.0f});
    Engine::GameObject* top = topRect->GetGameObject();
    parts.playerView = PlayerView::Create(top, "PlayerView");
    parts.opponentView = PlayerView::Create(top, "OpponentView");
    // Both players' views use the same two templates, so a change to either template shows on both
    // sides.
    for (PlayerView* view : {parts.playerView, parts.opponentView}) {
        view->SetTemplates(TemplateOf<BattleTextFly>(kBattleTextFlyPath),
                           TemplateOf<UsedStuffView>(kUsedStuffViewPath));
    }
    // The two cards left and right, the timer and the round between them.
    static_cast<Engine::RectTransform*>(parts.playerView->GetTransform())->SetAnchoredPosition({-300.0f, 50.0f});
    static_cast<Engine::RectTransform*>(parts.opponentView->GetTransform())->SetAnchoredPosition({300.0f, 50.0f});
    // Taking positions as centres, this box covers heights 10 to 160. The timer text at 110 covers
    // 75 to 145 and the round text at 45 covers 20 to 70, so both lie inside it without
    // overlapping. The lucky chip at -60 reaches up to 0 and stays below the box.
    Engine::Image* clock = Engine::UiBuilder::CreatePanel(top, "TimerBg", {170.0f, 150.0f}, Engine::Color::White(),
                                                          {0.0f, 85.0f});
    clock->SetRaycastTarget(false);
    Ornavel::UI::Look::SetSliced(clock, Ornavel::UI::Look::kPanelDarkSprite);
    parts.timerText = Engine::UiBuilder::CreateText(top, "TimerText", "0", {150.0f, 70.0f}, 48);
    parts.timerText->GetRectTransform()->SetAnchoredPosition({0.0f, 110.0f});
    parts.roundText = Engine::UiBuilder::CreateText(top, "RoundText", "1", {150.0f, 50.0f}, 30);
    parts.roundText->GetRectTransform()->SetAnchoredPosition({0.0f, 45.0f});
    parts.luckyChipView = LuckyChipView::Create(top);
    // Under the timer's panel, not over it.
    static_cast<Engine::RectTransform*>(parts.luckyChipView->GetTransform())->SetAnchoredPosition({0.0f, -60.0f});

    parts.roundNumberFlyPanel = CreateFlyPanel<RoundNumberFlyPanel>(canvas, "RoundNumberFlyPanel");
    {
        // The two boxes have equal size and no offset, so they occupy the same spot: one is for a
        // round with a lucky chip, the other for a round without.
        Engine::GameObject* object = parts.roundNumberFlyPanel->GetGameObject();
        Engine::Text* number = Engine::UiBuilder::CreateText(object, "NumberText", "");
        Engine::RectTransform* lucky =
            Engine::UiBuilder::CreateRect(object, "LuckyChipPanel", {120.0f, 120.0f});
        Engine::RectTransform* iconRect =
            Engine::UiBuilder::CreateRect(lucky->GetGameObject(), "IconImage", {100.0f, 100.0f});
        auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
        Engine::RectTransform* noChip =
            Engine::UiBuilder::CreateRect(object, "NoChipPanel", {120.0f, 120.0f});
        parts.roundNumberFlyPanel->SetParts(number, icon, lucky->GetGameObject(), noChip->GetGameObject());
    }
    parts.startFlyPanel = CreateFlyPanel<FlyPanel>(canvas, "StartFlyPanel");
    parts.noMoreStepsFlyPanel = CreateFlyPanel<NoMoreStepsFlyPanel>(canvas, "NoMoreStepsFlyPanel");
    {
        Engine::GameObject* object = parts.noMoreStepsFlyPanel->GetGameObject();
        // Both texts are created empty; the panel receives them in the order attack, defence.
        parts.noMoreStepsFlyPanel->SetParts(Engine::UiBuilder::CreateText(object, "AttackText", ""),
                                            Engine::UiBuilder::CreateText(object, "DefenseText", ""));
    }
    parts.timeUpFlyPanel = CreateFlyPanel<FlyPanel>(canvas, "TimeUpFlyPanel");
    parts.playPanel = playPanel;

    Engine::Canvas* backCanvasComponent = Engine::UiBuilder::CreateCanvas("BackCanvas", 1);
    Engine::GameObject* backCanvas = backCanvasComponent->GetGameObject();
    // Without a camera both canvases keep the render mode CreateCanvas gave them. With one, both
    // are switched together, so the HUD isn't split between two ways of drawing.
    if (camera != nullptr) {
        for (Engine::Canvas* each : {hudCanvas, backCanvasComponent}) {
            each->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
            each->SetWorldCamera(camera);
        }
    }
    {
        Engine::RectTransform* rect = Engine::UiBuilder::CreateStretched(backCanvas, "BattlePanel");
        Engine::GameObject* object = rect->GetGameObject();
        auto* battlePanel = object->AddComponent<BattlePanel>();
        battlePanel->SetAnimator(AddClips(object, PanelClips()));
        // The panel's own struct, separate from the outer Parts. It is filled completely before
        // SetParts, since the panel is given it just once here.
        BattlePanel::Parts p;
        p.attackText = Engine::UiBuilder::CreateText(object, "AttackText", "0");
        p.defenseText = Engine::UiBuilder::CreateText(object, "DefenseText", "0");
        p.attackRecord =
            Engine::UiBuilder::CreateRect(object, "AttackRecord", {120.0f, 40.0f})->GetGameObject();
        p.defenseRecord =
            Engine::UiBuilder::CreateRect(object, "DefenseRecord", {120.0f, 40.0f})->GetGameObject();
        p.attackShipBonusText = Engine::UiBuilder::CreateText(object, "AttackShipBonusText", "0");
        p.attackShipBonusPercentText =
            Engine::UiBuilder::CreateText(object, "AttackShipBonusPercentText", "");
        p.defenseShipBonusText = Engine::UiBuilder::CreateText(object, "DefenseShipBonusText", "0");
        p.defenseShipBonusPercentText =
            Engine::UiBuilder::CreateText(object, "DefenseShipBonusPercentText", "");
        // The name does more than label the object: StatIcon::Create picks the attack picture for
        // names that start with "Attack" and the defence picture for others.
        p.attackStatIcon = StatIcon::Create(object, "AttackStatIcon");
        p.defenseStatIcon = StatIcon::Create(object, "DefenseStatIcon");
        Engine::RectTransform* preloaderRect =
            Engine::UiBuilder::CreateRect(object, "Preloader", {200.0f, 60.0f});
        p.preloader = preloaderRect->GetGameObject()->AddComponent<Ornavel::UI::PreloaderView>();
        battlePanel->SetParts(p);
        object->SetActive(false);
        parts.battlePanel = battlePanel;
    }
    {
        Engine::RectTransform* rect = Engine::UiBuilder::CreateStretched(backCanvas, "EndPanel");
        Engine::GameObject* object = rect->GetGameObject();
        auto* endPanel = object->AddComponent<EndGamePanel>();
        // The cells start revealing a third of the way in; the buttons follow at two thirds.
        const std::vector<std::pair<float, std::string>> showEvents{{0.3f, "OnStartShowRewardsAnimation"},
                                                                    {0.7f, "OnBeforeShowButtonsdAnimation"}};
        // Win and loss are separate clips but carry the same mid-clip events and the same end
        // event, so the panel's reveal steps run alike for both results. Hiding needs a single
        // clip. With a length of 1.0 the events at 0.3 and 0.7 leave 0.3 for the buttons before
        // the clip ends.
        endPanel->SetAnimator(AddClips(
            object, {{EndGamePanel::kShowWinAnimation, 1.0f, "OnEndShowAnimation", false, showEvents},
                     {EndGamePanel::kShowLossAnimation, 1.0f, "OnEndShowAnimation", false, showEvents},
                     {BasePanel::kHideAnimation, kPanelSeconds, "OnEndHideAnimation"}}));
        EndGamePanel::Parts p;
        p.receivedItemTemplate = TemplateOf<AnimationReceivedItemView>(kReceivedItemCellPath);
        p.adsReceivedItemTemplate = TemplateOf<AnimationAdsReceivedItemView>(kAdsReceivedItemCellPath);
        p.winGroup = Engine::UiBuilder::CreateRect(object, "WinGroup", {800.0f, 200.0f})->GetGameObject();
        Engine::RectTransform* loss = Engine::UiBuilder::CreateRect(object, "LossGroup", {800.0f, 200.0f});
        p.lossGroup = loss->GetGameObject();
        p.lossTitleText = Engine::UiBuilder::CreateText(p.lossGroup, "TitleText", "");
        p.captionText = Engine::UiBuilder::CreateText(object, "CaptionText", "");
        // Reward cells are 200 by 240, so this area has room for five of them side by side with 20
        // to spare in height.
        p.rewardsContainer = Engine::UiBuilder::CreateRect(object, "Rewards", {1000.0f, 260.0f});
        p.hintGroup = Engine::UiBuilder::CreateRect(object, "HintGroup", {800.0f, 120.0f})->GetGameObject();
        // The buttons share this group so they can be handled as one. Its name is part of the menu
        // button's path, so moving the button out of it would change that path.
        Engine::GameObject* group =
            Engine::UiBuilder::CreateRect(object, "ButtonGroup", {1000.0f, 160.0f})->GetGameObject();
        p.menuButton = Engine::UiBuilder::CreateButton(group, "MenuButton", "");
        p.watchAdsButton = Engine::UiBuilder::CreateButton(group, "WatchAdsButton", "");
        // The label is looked up by the child name "Text". If the button has no such child the
        // field becomes null instead of the lookup being dereferenced.
        p.watchAdsButtonText =
            p.watchAdsButton->GetGameObject()->FindChild("Text")
                ? p.watchAdsButton->GetGameObject()->FindChild("Text")->GetComponent<Engine::Text>()
                : nullptr;
        p.opponentInfoButton = Engine::UiBuilder::CreateButton(group, "OpponentInfoButton", "");
        endPanel->SetParts(p);
        object->SetActive(false);
        parts.endGamePanel = endPanel;
    }
    // Comes after the last field is set: parts is a local struct, and a field filled in later
    // would not be handed over by this call.
    hud.SetParts(parts);
    // The HUD's plain panels and buttons in the UI's look, its texts in colours that read on them.
    Ornavel::UI::Look::Dress(canvas);
}

}  // namespace Ornavel::Game::UI
