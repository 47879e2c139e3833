/*
 * Moves a single reward icon as a chain of coroutines. Show stores the flight's values and starts
 * StartAnimation, which lets the pop-up phase end before the flight phase begins; the flight phase
 * then ends in FinishRoute. The phases take no arguments and read the positions and the share from
 * members, so those must be set before the routine starts. The static methods build and register
 * icon templates under the paths from which FlyingItemAnimator loads them.
 */
#include "menu/flyingitems/FlyingItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/ObjectPool.h"
#include "data/DataManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/seasons/RankResources.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Random.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::Menu::FlyingItemsSystem {

void FlyingItem::SetIcon(Engine::Image* icon) {
    icon_ = Engine::Ref<Engine::Image>(icon);
}

Engine::Image* FlyingItem::Icon() const {
    return icon_.Get();
}

void FlyingItem::Awake() {
    selfTransform_ = Engine::Ref<Engine::Transform>(GetGameObject()->GetTransform());
}

void FlyingItem::Show(Engine::Vector3 startPosition, Engine::Vector3 targetPosition, int value,
                      const std::shared_ptr<Ornavel::ReceivedItem>& receivedItem) {
    startPosition_ = startPosition;
    targetPosition_ = targetPosition;
    value_ = value;
    if (receivedItem != nullptr && receivedItem->Type() == E_ReceivedItemType::RankPoints) {
        const DataManager& data = *DataManager::Instance();
        Engine::Image* icon = icon_.Get();
        const std::shared_ptr<Season>& season = data.Season();
        const std::shared_ptr<Rank> rank = season != nullptr ? data.GetRank(season->RankPoints) : nullptr;
        // Without the cup's picture the icon keeps the template's own.
        std::shared_ptr<const Engine::Sprite> cup =
            rank != nullptr ? RankResources::GetCupIcon(rank->Number) : nullptr;
        if (icon != nullptr && cup != nullptr) {
            icon->SetSprite(std::move(cup));
            // The size has to follow the swapped picture, since a cup need not share the template
            // icon's dimensions.
            icon->SetNativeSize();
        }
    }
    StartRoutine(StartAnimation());
}

void FlyingItem::FinishRoute() {
    // Raised while the icon still exists. Recycling comes last because the object is given up
    // there, so nothing may use the icon afterwards.
    onRouteFinished.Raise(value_);
    Core::ObjectPool::Recycle(GetGameObject());
}

// Turns progress into a share of the way. Progress can step past 1 on the last frame and a curve
// may overshoot, so the clamp keeps the icon from passing its end point.
float FlyingItem::Fraction(float progress) const {
    return std::clamp(flyAnimationCurve_.Evaluate(progress), 0.0f, 1.0f);
}

Engine::Routine FlyingItem::StartAnimation() {
    co_await SpawnAnimation();
    co_await FlyAnimation();
}

Engine::Routine FlyingItem::SpawnAnimation() {
    float progress = 0.0f;
    const float speed = Engine::Random::Range(minSpawnSpeed_, maxSpawnSpeed_);
    if (Engine::Image* icon = icon_.Get()) {
        Engine::Color color = icon->GetColor();
        color.a = 0.0f;
        icon->SetColor(color);
    }
    // The alpha is already 0 here, so the icon stays unseen during its random wait of up to half a
    // second.
    co_await Engine::WaitSeconds(Engine::Random::Range(0.0f, kMaxSpawnDelay));
    while (progress < spawnLength_) {
        progress += Engine::Time::FixedDeltaTime() * speed;
        if (Engine::Transform* self = selfTransform_.Get()) {
            // Interpolates from the current position, so each frame closes a part of the distance
            // still left. The icon may therefore stop short of startPosition_.
            self->SetPosition(Engine::Vector3::Lerp(self->Position(), startPosition_, Fraction(progress)));
        }
        if (Engine::Image* icon = icon_.Get()) {
            Engine::Color color = icon->GetColor();
            // The growing progress is added to the alpha every frame, so the fade speeds up. With
            // a fixed step of 0.02 and speed 2, progress passes 0.3 after 8 frames at 0.32 and the
            // alpha has reached about 0.58; the white set after the loop supplies the rest.
            color.a += progress / kFadeInDivisor;
            icon->SetColor(color);
        }
        co_await Engine::NextFrame();
    }
    if (Engine::Image* icon = icon_.Get()) {
        icon->SetColor(Engine::Color::White());
    }
}

Engine::Routine FlyingItem::FlyAnimation() {
    Engine::Transform* self = selfTransform_.Get();
    // Taken once, from wherever the pop-up really ended, so the flight starts without a jump. Each
    // later position is computed from this fixed point: from x 100 to 300, a fraction of 0.25
    // gives 150.
    const Engine::Vector3 from = self != nullptr ? self->Position() : Engine::Vector3();
    float progress = 0.0f;
    const float speed = Engine::Random::Range(minFlySpeed_, maxFlySpeed_);
    while (progress < 1.0f) {
        progress += Engine::Time::FixedDeltaTime() * speed;
        if (Engine::Transform* moving = selfTransform_.Get()) {
            moving->SetPosition(from + (targetPosition_ - from) * Fraction(progress));
        }
        co_await Engine::NextFrame();
    }
    FinishRoute();
}

Engine::GameObject* FlyingItem::CreateTemplate(const char* name, float width, float height) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({width, height});
    auto* icon = root->AddComponent<Engine::Image>();
    // Icons cross the page above other widgets and must not catch the taps meant for them.
    icon->SetRaycastTarget(false);
    std::string sprite = "FlyingItems/Icons/";
    sprite += name;
    icon->SetSprite(Engine::Resources::Load<Engine::Sprite>(sprite));
    auto* item = root->AddComponent<FlyingItem>();
    item->SetIcon(icon);
    item->SetFlyAnimationCurve(Engine::AnimationCurve::EaseInOut());
    return root;
}

void FlyingItem::RegisterTemplates() {
    struct Icon {
        E_ReceivedItemType type;
        const char* name;
    };
    // The number in each name has to equal the numeric value of its kind, because
    // FlyingItemAnimator::IconTemplatePath builds the path from that value.
    static constexpr Icon kIcons[] = {{E_ReceivedItemType::Exp, "ReceivedItem_5"},
                                      {E_ReceivedItemType::RankPoints, "ReceivedItem_6"},
                                      {E_ReceivedItemType::PiggyBank, "ReceivedItem_14"},
                                      {E_ReceivedItemType::BattleEventPoints, "ReceivedItem_15"}};
    for (const Icon& icon : kIcons) {
        std::string sprite = "FlyingItems/Icons/";
        sprite += icon.name;
        Engine::Resources::RegisterSprite(sprite, 80, 80);
        std::string path = "FlyingItems/ReceivedItems/";
        path += icon.name;
        // The factory may run after this loop, so it captures the pointer to a string literal,
        // which lives as long as the program, and not the loop variable.
        const char* name = icon.name;
        Engine::Resources::RegisterTemplate(path, [name] { return CreateTemplate(name, 80.0f, 80.0f); });
    }
}

}  // namespace Ornavel::Menu::FlyingItemsSystem
