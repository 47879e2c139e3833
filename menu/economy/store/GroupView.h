#pragma once
// A row of store cells showing the products of one or more product groups: it picks them out of
// the catalogue, orders them, builds one cell each, forwards the cells' buy clicks, and hides
// itself when none of its cells is visible. Timed groups count down to an end; the family differs
// in how products are picked and what the countdown runs to.
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "core/time/Timer.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/HardCurrencyDiscount.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/views/TimeView.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::Core {
class Timer;
}  // namespace Ornavel::Core

namespace Ornavel::UI {
class ProductView;
class TimeView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Store {

using ProductMap = Base::OrderedMap<int, std::shared_ptr<Product>>;

class GroupView : public Engine::Behaviour {
public:
    Engine::Event<int> onBuyProductClicked;

    virtual void Init(const ProductMap& allProducts);
    virtual void UpdateContent();
    // The products of the catalogue in these groups, by Sort, then Group, then catalogue order.
    virtual std::vector<std::shared_ptr<Product>> GetSortProducts(
        const std::vector<E_ProductGroup>& productGroups, const ProductMap& allProducts);
    virtual void InitProductViews();
    virtual void DestroyProductViews();

    bool IsActive() const;
    void SetIsActive(bool value);

    const std::vector<E_ProductGroup>& ProductGroups() const { return productGroups_; }
    void SetProductGroups(std::vector<E_ProductGroup> groups) { productGroups_ = std::move(groups); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    void SetTitleText(Engine::Text* text) { titleText_ = text; }
    Engine::Transform* Content() const { return content_.Get(); }
    void SetContent(Engine::Transform* content) { content_ = content; }
    const std::vector<std::shared_ptr<Product>>& Products() const { return products_; }
    const std::vector<Engine::Ref<UI::ProductView>>& ProductViews() const { return productViews_; }

protected:
    void ProductView_OnBuyButtonClicked(int productId);

    std::vector<E_ProductGroup> productGroups_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Transform> content_;
    std::vector<std::shared_ptr<Product>> products_;
    std::vector<Engine::Ref<UI::ProductView>> productViews_;
};

class WithTimerGroupView : public GroupView {
public:
    ~WithTimerGroupView() override;

    void Init(const ProductMap& allProducts) override;
    void UpdateContent() override;
    void StartTimer(Base::DateTime endDateTime);

    UI::TimeView* GetTimeView() const { return timeView_.Get(); }
    void SetTimeView(UI::TimeView* view) { timeView_ = view; }
    bool IsHideWhenTimeUp() const { return isHideWhenTimeUp_; }
    void SetIsHideWhenTimeUp(bool value) { isHideWhenTimeUp_ = value; }
    Core::Timer* GetTimer() const { return timer_.get(); }
    bool IsTimeUp() const { return isTimeUp_; }

protected:
    void OnDestroy() override;
    virtual void Timer_OnComplete();
    virtual void Timer_OnEverySecondUpdate(float time, float totalTime);
    void CancelTimer();

    Engine::Ref<UI::TimeView> timeView_;
    bool isHideWhenTimeUp_ = false;
    std::unique_ptr<Core::Timer> timer_;
    bool isTimeUp_ = false;
};

// Counts down to the end of its first product.
class TimeOfProductGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
};

// Keeps the first running special offer; with all ended, all of them.
class SpecialGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
    std::vector<std::shared_ptr<Product>> GetSortProducts(const std::vector<E_ProductGroup>& productGroups,
                                                          const ProductMap& allProducts) override;
};

// Counts down to the end of the day's offers.
class DailyOfferGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
};

// The holiday event's special products in the holiday's order; no countdown.
class SpecialHolidayEventGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
};

// The pass, counting down to the end of its sale and then to the season's end; hidden once the
// pass is owned.
class BattleSeasonPassGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
    void UpdateContent() override;

private:
    bool isBattleSeasonPassSaleAvailable_ = false;
    ProductMap allProducts_;
};

// The hard-currency packs, each swapped for its twin of the discount in force.
class HardCurrencyGroupView : public WithTimerGroupView {
public:
    void Init(const ProductMap& allProducts) override;
    void UpdateContent() override;
    std::vector<std::shared_ptr<Product>> GetSortProducts(const std::vector<E_ProductGroup>& productGroups,
                                                          const ProductMap& allProducts) override;
    void InitProductViews() override;

    Engine::GameObject* FirstPurchaseViewGO() const { return firstPurchaseViewGO_.Get(); }
    void SetFirstPurchaseViewGO(Engine::GameObject* object) { firstPurchaseViewGO_ = object; }

    // The swap id of a product under a discount type; 0 for none.
    static int SwapProductId(const Product& product, E_HardCurrencyDiscountType type);

protected:
    void Timer_OnComplete() override;

private:
    Engine::Ref<Engine::GameObject> firstPurchaseViewGO_;
    HardCurrencyDiscount hardCurrencyDiscount_;
    ProductMap allProducts_;
};

namespace ComboGroup {

// The name of the shown group between a previous and a next arrow.
class SwitchView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    // The index asked for; the shown index changes only through SetActive.
    Engine::Event<int> onChenged;

    void Init(std::vector<std::string> names) { names_ = std::move(names); }
    void SetActive(int index);
    void SetParts(Engine::Text* text, Engine::Button* prevButton, Engine::Button* nextButton);

    int CurrIndex() const { return currIndex_; }
    Engine::Text* GetText() const { return text_.Get(); }
    Engine::Button* PrevButton() const { return prevButton_.Get(); }
    Engine::Button* NextButton() const { return nextButton_.Get(); }

private:
    void PrevButton_OnClick();
    void NextButton_OnClick();

    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::Button> prevButton_;
    Engine::Ref<Engine::Button> nextButton_;
    int currIndex_ = 0;
    std::vector<std::string> names_;
};

class Dot : public Engine::Behaviour {
public:
    static constexpr Engine::Color kActiveColor = Engine::Color::White();
    static constexpr Engine::Color kInactiveColor = Engine::Color::FromBytes(34, 41, 53, 255);

    void SetActive(bool value);
    Engine::Image* GetImage() const { return image_.Get(); }
    void SetImage(Engine::Image* image) { image_ = image; }

private:
    Engine::Ref<Engine::Image> image_;
};

class DotsView : public Engine::Behaviour {
public:
    // `count` copies of the dot template under this view.
    void Init(int count);
    void SetActive(int index);
    void SetDotPrefab(std::string templatePath) { dotPrefab_ = std::move(templatePath); }
    const std::vector<Engine::Ref<Dot>>& Dots() const { return dots_; }

private:
    std::string dotPrefab_;
    std::vector<Engine::Ref<Dot>> dots_;
};

}  // namespace ComboGroup

// Several groups in one row, paged through with arrows and dots.
class ComboGroupView : public TimeOfProductGroupView {
public:
    void Init(const ProductMap& allProducts) override;
    void SetActiveGroup(int index);
    void SetParts(ComboGroup::SwitchView* switchView, ComboGroup::DotsView* dotsView);
    ComboGroup::SwitchView* GetSwitchView() const { return switchView_.Get(); }
    ComboGroup::DotsView* GetDotsView() const { return dotsView_.Get(); }

private:
    void SwitchView_OnChenged(int index);

    Engine::Ref<ComboGroup::SwitchView> switchView_;
    Engine::Ref<ComboGroup::DotsView> dotsView_;
};

}  // namespace Ornavel::Menu::Store
