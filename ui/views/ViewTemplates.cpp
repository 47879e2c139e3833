/*
 * Builds views in code and registers their factories under resource paths, so that a view can be
 * asked for by path like a loaded resource. `RegisterViewTemplates` is the way in: its loops cover
 * the numbered families, and the single views follow. A typical factory makes a root, adds
 * pictures and labels through the shared helpers, and then adds the view component and hands it
 * those parts. Paths end in the same number the factory captures, so the two must stay in step.
 */
#include "ui/views/ViewTemplates.h"

#include <optional>
#include <string>

#include "core/CommonResources.h"
#include "core/localization/LocalizedText.h"
#include "data/seasons/RankResources.h"
#include "data/ships/E_SkinPropertyType.h"
#include "data/ships/SkinPropertyResources.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/SkeletonRegionFollower.h"
#include "engine/assets/Resources.h"
#include "engine/render/Legibility.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "ui/look/Look.h"
#include "ui/views/EmotionView.h"
#include "ui/views/RankView.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/widgets/PopUpView.h"

namespace Ornavel::UI {
namespace {

constexpr Engine::Vector2 kItemSize{200.0f, 200.0f};
constexpr const char* kItemBgSprite = "ReceivedItemViews/Bg";
constexpr const char* kRankPointsNegativeBgSprite = "ReceivedItemViews/BgNegative";
constexpr const char* kRankBgSprite = "RankViews/Bg";
constexpr const char* kRankProgressSprite = "RankViews/Progress";
constexpr const char* kSkinPropertyBulletSprite = "SkinProperties/Bullet";
constexpr Engine::Vector2 kFrameViewSize{220.0f, 220.0f};
constexpr Engine::Vector2 kLocationViewSize{1080.0f, 1920.0f};
constexpr Engine::Vector2 kEmotionViewSize{160.0f, 160.0f};
// The face inside the bubble's round part, which stands a little above the view's centre.
constexpr Engine::Vector2 kEmotionFaceSize{116.0f, 116.0f};
constexpr float kEmotionFaceLift = 4.0f;
constexpr const char* kEmotionBubbleRegion = "bubble";
// Skin property numbers are below this bound; the enumeration names the ones that exist.
constexpr int kSkinPropertyBound = 100;

// A label starts empty and lets pointer hits through. Centring is only the default: a caller that
// wants another alignment sets it afterwards, as the skin property row does.
Engine::Text* Label(Engine::GameObject* parent, const char* name, Engine::Vector2 size, int fontSize,
                    Engine::Vector2 position) {
    Engine::Text* text = Engine::UiBuilder::CreateText(parent, name, "", size, fontSize);
    text->GetRectTransform()->SetAnchoredPosition(position);
    text->SetRaycastTarget(false);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    return text;
}

Engine::Image* Picture(Engine::GameObject* parent, const char* name, Engine::Vector2 size,
                       Engine::Vector2 position, const std::string& sprite) {
    Engine::Image* image = Engine::UiBuilder::CreatePanel(parent, name, size, Engine::Color::White(), position);
    image->SetRaycastTarget(false);
    // A sprite that fails to load leaves the panel as created. The image is returned either way,
    // so callers can wire it without a null check.
    if (auto found = Engine::Resources::Load<Engine::Sprite>(sprite)) {
        image->SetSprite(std::move(found));
    }
    return image;
}

// The class that draws each kind; the kinds without a class of their own use the base view,
// which keeps the icon given here from "ReceivedItemIcons/ReceivedItemIcon_<kind>".
ReceivedItemView* AddView(Engine::GameObject* root, E_ReceivedItemType kind) {
    switch (kind) {
        case E_ReceivedItemType::Stuff:
            return root->AddComponent<StuffReceivedItemView>();
        case E_ReceivedItemType::Chest:
            return root->AddComponent<ChestReceivedItemView>();
        case E_ReceivedItemType::Skin:
            return root->AddComponent<SkinReceivedItemView>();
        case E_ReceivedItemType::Frame:
            return root->AddComponent<FrameReceivedItemView>();
        case E_ReceivedItemType::Emotion:
            return root->AddComponent<EmotionReceivedItemView>();
        case E_ReceivedItemType::Shell:
            return root->AddComponent<ShellReceivedItemView>();
        case E_ReceivedItemType::Location:
            return root->AddComponent<LocationReceivedItemView>();
        // This kind needs two backings, while the caller's `Picture` places only the normal one,
        // so both sprites are handed to the view here.
        case E_ReceivedItemType::RankPoints: {
            auto* view = root->AddComponent<RankPointsReceivedItemView>();
            view->SetNormalBgSprite(Engine::Resources::Load<Engine::Sprite>(kItemBgSprite));
            view->SetNegativeBgSprite(Engine::Resources::Load<Engine::Sprite>(kRankPointsNegativeBgSprite));
            return view;
        }
        // Both ship kinds share one class; the caller recognises it by type and adds the level
        // label.
        case E_ReceivedItemType::ShipToLevel:
        case E_ReceivedItemType::ShipAddLevel:
            return root->AddComponent<ShipReceivedItemView>();
        case E_ReceivedItemType::BattleSeasonAddLevel:
            return root->AddComponent<BattlePassAddLevelItemView>();
        // Also catches numbers that match no enumerator, so the function returns a view for every
        // value it is given.
        default:
            return root->AddComponent<ReceivedItemView>();
    }
}

// The rank number picks the backing colour, the cup picture and the text colour; everything else
// is the same for all ranks.
Engine::GameObject* CreateRankViewTemplate(int number) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("RankView");
    Engine::RectTransform::Ensure(root)->SetSizeDelta({260.0f, 300.0f});
    Engine::Image* bg = Picture(root, "Bg", {260.0f, 300.0f}, {}, kRankBgSprite);
    bg->SetColor(RankResources::GetBgColor(number));
    Engine::Image* progress = Picture(root, "Progress", {220.0f, 24.0f}, {0.0f, -130.0f}, kRankProgressSprite);
    progress->SetFillAmount(0.0f);
    Engine::Image* icon = Picture(root, "Icon", {180.0f, 180.0f}, {0.0f, 20.0f},
                                  RankResources::kCupIconPathPrefix + std::to_string(number));
    Engine::GameObject* pointsGroup = Engine::UiBuilder::CreateRect(root, "RankPoints", {220.0f, 60.0f},
                                                                    {0.0f, -90.0f})->GetGameObject();
    auto* group = pointsGroup->AddComponent<Engine::CanvasGroup>();
    // Starts invisible through the group's alpha rather than by deactivating the object, so the
    // points can be written before they are faded in.
    group->SetAlpha(0.0f);
    Engine::Text* points = Label(pointsGroup, "Text", {220.0f, 60.0f}, 40, {});
    // The points show over a rank not reached yet, whose backing is a see-through grey over
    // whatever lies behind the pager: they read on a plate of their own.
    Look::AddPlate(points, 2.0f);
    // The rank's text colour where it reads on the plate, else white.
    const Engine::Color rankColour = RankResources::GetTextColor(number);
    // An unknown plate fill gives an empty optional, which is tested before `*plate` is read. In
    // that case, as with too little contrast, the label's colour is left untouched.
    if (const std::optional<Engine::Color> plate = Look::FillOf(Look::kPanelDarkSprite);
        plate && Engine::ContrastRatio(rankColour, *plate) >= Engine::kMinimumTextContrast) {
        points->SetColor(rankColour);
    }
    Engine::Animator* animator = root->AddComponent<Engine::Animator>();
    if (auto controller = Engine::AnimatorController::Load(kRankViewAnimatorPath)) {
        animator->SetController(std::move(controller));
    }
    // Off from the start, so the controller plays nothing until something enables the animator.
    animator->SetEnabled(false);
    // No particle effect: the points change shows without one.
    root->AddComponent<RankView>()->SetParts(nullptr, animator, bg, icon, progress, group, points);
    return root;
}

Engine::GameObject* CreateSkinPropertyTemplate(E_SkinPropertyType type) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("SkinProperty");
    Engine::RectTransform::Ensure(root)->SetSizeDelta({600.0f, 50.0f});
    // Measured from the middle of the 600 wide row, the bullet covers x -290 to -270 and the text
    // -250 to 290, which leaves a gap of 20 between them.
    Picture(root, "Bullet", {20.0f, 20.0f}, {-280.0f, 0.0f}, kSkinPropertyBulletSprite);
    Engine::Text* text = Label(root, "Text", {540.0f, 50.0f}, 30, {20.0f, 0.0f});
    text->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The words come from a key built with the enumerator's number, so type 7 uses
    // "skin_property_type_7". Renumbering the enumeration would therefore change which text a
    // badge shows.
    text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
        "skin_property_type_" + std::to_string(static_cast<int>(type)));
    return root;
}

Engine::GameObject* CreatePopUpViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("PopUpView");
    Engine::RectTransform::Ensure(root)->SetSizeDelta({200.0f, 80.0f});
    Engine::Image* icon = Picture(root, "Icon", {60.0f, 60.0f}, {-60.0f, 0.0f}, "PopUpView/Icon");
    Engine::Text* text = Label(root, "Text", {140.0f, 80.0f}, 44, {30.0f, 0.0f});
    root->AddComponent<PopUpView>()->SetParts(text, icon);
    // The show animation's end event removes the view.
    if (auto controller = Engine::AnimatorController::Load(kPopUpViewAnimatorPath)) {
        // The animator exists only when its controller loads; without it the view has no end event
        // to remove it.
        root->AddComponent<Engine::Animator>()->SetController(std::move(controller));
    }
    return root;
}

}  // namespace

Engine::GameObject* CreateReceivedItemViewTemplate(int kind) {
    // The cast accepts any int; a number without an enumerator ends up with the base view through
    // `AddView`.
    const auto type = static_cast<E_ReceivedItemType>(kind);
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("ReceivedItemView");
    Engine::RectTransform::Ensure(root)->SetSizeDelta(kItemSize);
    Engine::Image* bg = Picture(root, "Bg", kItemSize, {}, kItemBgSprite);
    Engine::Image* icon = Picture(root, "Icon", {140.0f, 140.0f}, {0.0f, 10.0f},
                                  ReceivedItemResources::kIconPathPrefix + std::to_string(kind));
    // The name sits above the backing, on whatever the view is shown over: it reads on a plate.
    Engine::Text* name = Label(root, "Name", {200.0f, 44.0f}, 28, {0.0f, 120.0f});
    Look::AddPlate(name, 2.0f);
    // The count is a badge along the backing's lower edge, inside its rim (a rarity backing's rim
    // is gold) and on a plate, whatever the backing or a chosen mark shows there.
    Engine::Text* count = Label(root, "Count", {140.0f, 50.0f}, 40, {0.0f, -56.0f});
    Look::AddPlate(count, 2.0f);
    // The concrete class is chosen here, but the four common parts are wired through the base
    // type, so every kind goes through the same `SetParts`.
    ReceivedItemView* view = AddView(root, type);
    view->SetParts(bg, name, icon, count);
    // Tests the class that `AddView` created rather than the kind, so a single branch serves both
    // ship kinds. The level setter belongs to the derived classes, which is why the label is not
    // one of the common parts.
    if (auto* ship = dynamic_cast<ShipReceivedItemView*>(view)) {
        ship->SetLevelText(Label(root, "Level", {190.0f, 44.0f}, 30, {0.0f, -72.0f}));
    } else if (auto* pass = dynamic_cast<BattlePassAddLevelItemView*>(view)) {
        pass->SetLevelText(Label(root, "Level", {190.0f, 44.0f}, 30, {0.0f, 72.0f}));
    }
    return root;
}

// A picture the bundle's view fills in; blank until it does.
void BundlePicture(Engine::GameObject* parent, Engine::Vector2 size) {
    // The name "Icon" is relied on: `CreateEmotionViewTemplate` looks the child up by it, and
    // bundles reach their pictures by object path.
    Engine::UiBuilder::CreatePanel(parent, "Icon", size, Engine::Color::White())->SetRaycastTarget(false);
}

// The cosmetic views a content bundle dresses with its own pictures (by object path): the frame
// around a player's picture, the backdrop of a location and an emotion's bubble.
Engine::GameObject* CreateFrameViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("FrameView");
    // The static cast is valid only because `CreateWith` made the root with a `RectTransform`. The
    // location and emotion templates depend on the same thing.
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta(kFrameViewSize);
    BundlePicture(root, kFrameViewSize);
    return root;
}

Engine::GameObject* CreateLocationViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("LocationView");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta(kLocationViewSize);
    BundlePicture(root, kLocationViewSize);
    return root;
}

// The bubble is the skeleton's; the emotion's face, the bundle's picture, sits in it and moves
// with it.
Engine::GameObject* CreateEmotionViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("EmotionView");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta(kEmotionViewSize);
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(kEmotionSkeletonPath));
    skeleton->SetRaycastTarget(false);
    BundlePicture(root, kEmotionFaceSize);
    // Used without a null check, because `BundlePicture` has just created this child; the two must
    // agree on its name.
    Engine::GameObject* face = root->GetTransform()->Find("Icon")->GetGameObject();
    // With a lift of 4, the 116 high face reaches from -54 to 62 around the view's centre, within
    // the view's 80 either way.
    face->GetTransform()->SetLocalPosition({0.0f, kEmotionFaceLift, 0.0f});
    auto* follower = face->AddComponent<Engine::SkeletonRegionFollower>();
    follower->SetSkeleton(skeleton);
    follower->SetRegion(kEmotionBubbleRegion);
    EmotionView* view = root->AddComponent<EmotionView>();
    view->SetSkeletonGraphic(skeleton);
    // Both names have to match animations in the skeleton loaded above.
    view->SetShowAnimation("show");
    view->SetIdleAnimation("idle");
    return root;
}

void RegisterViewTemplates() {
    // Walks every number between the two enumerators, both included, so any gap would still get a
    // template with the base view. A kind numbered after `BattleSeasonAddLevel` is not registered
    // until this bound is moved.
    for (int kind = static_cast<int>(E_ReceivedItemType::Stuff);
         kind <= static_cast<int>(E_ReceivedItemType::BattleSeasonAddLevel); ++kind) {
        // The factory captures `kind` by value because it can run long after the loop has ended; a
        // reference would dangle.
        Engine::Resources::RegisterTemplate(ReceivedItemResources::kViewPathPrefix + std::to_string(kind),
                                            Look::Dressed([kind] { return CreateReceivedItemViewTemplate(kind); }));
    }
    // Ranks count from 1 and the last one is included, unlike the skin property loop below, whose
    // bound is exclusive.
    for (int number = 1; number <= kRankViewCount; ++number) {
        Engine::Resources::RegisterTemplate(RankResources::kViewPathPrefix + std::to_string(number),
                                            [number] { return CreateRankViewTemplate(number); });
    }
    for (int number = 1; number < kSkinPropertyBound; ++number) {
        const auto type = static_cast<E_SkinPropertyType>(number);
        // A value without an enumerator prints as its bare number, and that marks it as a gap. If
        // 57 had no name, `ToString` would give "57" and no template would be registered for it.
        if (ToString(type) == std::to_string(number)) {
            continue;
        }
        Engine::Resources::RegisterTemplate(SkinPropertyResources::kTemplatePathPrefix + std::to_string(number),
                                            [type] { return CreateSkinPropertyTemplate(type); });
    }
    // These views exist once each, so their factories need no captured number and are passed as
    // plain functions.
    Engine::Resources::RegisterTemplate(Core::CommonResources::kPopUpViewPath, Look::Dressed(&CreatePopUpViewTemplate));
    Engine::Resources::RegisterTemplate(kFrameViewPath, &CreateFrameViewTemplate);
    Engine::Resources::RegisterTemplate(kLocationViewPath, &CreateLocationViewTemplate);
    Engine::Resources::RegisterTemplate(kEmotionViewPath, &CreateEmotionViewTemplate);
}

}  // namespace Ornavel::UI
