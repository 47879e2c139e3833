#pragma once
// The kinds of store cells. Each is the root component of a built-in cell template; the content
// bundles name the template of each product (see ProductResources::GetViewSource).
#include <memory>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/text/Text.h"
#include "ui/views/ProductView.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Core {
class Timer;
}  // namespace Ornavel::Core

namespace Ornavel::UI {

class DiscountProductView : public ProductView {
public:
    void Set(std::shared_ptr<Ornavel::Product> product) override;
    Engine::Text* OldPriceText() const { return oldPriceText_.Get(); }
    void SetOldPriceText(Engine::Text* text) { oldPriceText_ = text; }

private:
    Engine::Ref<Engine::Text> oldPriceText_;
};

// A special offer: its items in a row (each drawn by the reward item view of its kind, with its
// count), the old price over the new one; hidden once its limit is reached.
class SpecialProductView : public ProductView {
public:
    void Set(std::shared_ptr<Ornavel::Product> product) override;
    void UpdateContent() override;
    Engine::Text* OldPriceText() const { return oldPriceText_.Get(); }
    void SetOldPriceText(Engine::Text* text) { oldPriceText_ = text; }
    Engine::RectTransform* ItemsContainer() const { return itemsContainer_.Get(); }
    void SetItemsContainer(Engine::RectTransform* container) { itemsContainer_ = container; }

private:
    void ShowItems();

    Engine::Ref<Engine::Text> oldPriceText_;
    Engine::Ref<Engine::RectTransform> itemsContainer_;
};

// The full-price pass: shown while the discounted pass is not on sale.
class BattleSeasonPassProductView : public ProductView {
public:
    void Set(std::shared_ptr<Ornavel::Product> product) override;
    void UpdateContent() override;
    void SetParts(Engine::Image* bgImage, Engine::Text* seasonNameText);
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* SeasonNameText() const { return seasonNameText_.Get(); }

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> seasonNameText_;
};

// The discounted pass: shown only while its sale runs.
class BattleSeasonPassSaleProductView : public DiscountProductView {
public:
    void Set(std::shared_ptr<Ornavel::Product> product) override;
    void UpdateContent() override;
    void SetParts(Engine::Image* bgImage, Engine::Text* discountText);
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* DiscountText() const { return discountText_.Get(); }

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> discountText_;
};

class SkinProductView : public ProductView {
public:
    void Set(std::shared_ptr<Ornavel::Product> product) override;
    void SetParts(Engine::Text* nameText, Engine::Image* bgImage, Engine::Image* iconImage);
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Image> iconImage_;
};

// A cell that shows a received look once its limit is reached.
class ReceivedProductView : public ProductView {
public:
    static constexpr Engine::Color kAvailableIconColor = Engine::Color::White();
    static constexpr Engine::Color kReceivedIconColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.6f);

    void UpdateContent() override;
    void SetReceivedParts(Engine::Image* iconImage, Engine::GameObject* receivedGO);
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::GameObject* ReceivedGO() const { return receivedGO_.Get(); }

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::GameObject> receivedGO_;
};

class LimitedProductView : public ReceivedProductView {
public:
    void UpdateContent() override;
    Engine::Text* LimitText() const { return limitText_.Get(); }
    void SetLimitText(Engine::Text* text) { limitText_ = text; }

private:
    Engine::Ref<Engine::Text> limitText_;
};

class CustomizationProductView : public ReceivedProductView {
public:
    static constexpr float kFrameIconOffset = -80.0f;
    static constexpr float kShellIconOffset = -107.0f;

    void Set(std::shared_ptr<Ornavel::Product> product) override;
    void SetParts(Engine::Text* nameText, Engine::Image* bgImage);
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Image* BgImage() const { return bgImage_.Get(); }

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> bgImage_;
};

// Hidden once the player owns one of its frames, emotions, shells or locations.
class UniqueProductView : public ProductView {
public:
    void UpdateContent() override;
};

class AntiDiscountProductView : public ProductView {
public:
    void ActiveFirstPurchaseBonus(bool value);
    void SetParts(Engine::Image* iconImage, Engine::GameObject* firstPurchaseGO,
                  Engine::Vector3 normalIconPosition, Engine::Vector3 firstPurchaseIconPosition);
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::GameObject* FirstPurchaseGO() const { return firstPurchaseGO_.Get(); }

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::GameObject> firstPurchaseGO_;
    Engine::Vector3 normalIconPosition_;
    Engine::Vector3 firstPurchaseIconPosition_;
};

// One of the day's advert offers. Several sit in one group and exactly one is shown: the current
// offer (waiting for its start or available), or the first one counting down to the end of the
// day's offers once all are taken.
class DailyAdsProductView : public ProductView {
public:
    ~DailyAdsProductView() override;

    void UpdateContent() override;
    void ApplyNoAvailableState();
    void ApplyWaitingState();
    void ApplyAvailableState();
    void StartTimer(Base::DateTime endDateTime);

    void SetParts(Engine::GameObject* receivedFadeGO, Engine::Text* timeText);
    Engine::GameObject* ReceivedFadeGO() const { return receivedFadeGO_.Get(); }
    Engine::Text* TimeText() const { return timeText_.Get(); }
    Core::Timer* GetTimer() const { return timer_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AdsManager_OnRewardedVideoLoaded(bool loaded);
    void CancelTimer();

    Engine::Ref<Engine::GameObject> receivedFadeGO_;
    Engine::Ref<Engine::Text> timeText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI
