/*
 * Builds and refreshes the store's rows of product cells. The base Init picks products through the
 * virtual GetSortProducts and then builds cells through the virtual InitProductViews, so a row
 * type can replace either step and keep the flow. Timed rows call StartTimer after that; when the
 * time is up, a flag is set and UpdateContent runs again, which decides whether the row is
 * visible. Rows that depend on a sale or discount keep a copy of the catalogue and call Init again
 * from UpdateContent once that state has changed. Whatever an override reads must be set before
 * the base Init is called.
 */
#include "menu/economy/store/GroupView.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/events/HolidayEvent.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/views/ProductView.h"
#include "menu/economy/store/ProductViews.h"
#include "ui/views/TimeView.h"

namespace Ornavel::Menu::Store {
namespace {

// The end date counts too, so a discount of the same type with a new end is treated as another one
// and restarts the countdown.
bool SameDiscount(const HardCurrencyDiscount& a, const HardCurrencyDiscount& b) {
    return a.Type == b.Type && a.IsImportant == b.IsImportant && a.IsPersonal == b.IsPersonal &&
           a.EndDate == b.EndDate && a.IsThemed == b.IsThemed;
}

void SortProducts(std::vector<std::shared_ptr<Product>>& products) {
    // A stable sort keeps catalogue order between products equal in both keys. With Sort values 2,
    // 1, 2 in one group, the second product moves to the front and the other two stay in their
    // order.
    std::stable_sort(products.begin(), products.end(),
                     [](const std::shared_ptr<Product>& a, const std::shared_ptr<Product>& b) {
                         if (a->Sort != b->Sort) {
                             return a->Sort < b->Sort;
                         }
                         return static_cast<int>(a->Group) < static_cast<int>(b->Group);
                     });
}

bool InGroups(const std::vector<E_ProductGroup>& groups, E_ProductGroup group) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

// The title comes from the first group only, and with no groups it keeps its text.
void GroupView::Init(const ProductMap& allProducts) {
    if (Engine::Text* title = titleText_.Get(); title != nullptr && !productGroups_.empty()) {
        title->SetText(ProductResources::GetGroupName(productGroups_.front()));
    }
    // Products are stored before the cells are built, because InitProductViews walks products_.
    products_ = GetSortProducts(productGroups_, allProducts);
    InitProductViews();
}

std::vector<std::shared_ptr<Product>> GroupView::GetSortProducts(
    const std::vector<E_ProductGroup>& productGroups, const ProductMap& allProducts) {
    std::vector<std::shared_ptr<Product>> result;
    for (const auto& [id, product] : allProducts) {
        // Null catalogue entries are dropped here, so the sort and the cell building can
        // dereference every product.
        if (product != nullptr && InGroups(productGroups, product->Group)) {
            result.push_back(product);
        }
    }
    SortProducts(result);
    return result;
}

void GroupView::InitProductViews() {
    // Init can run more than once on the same row, so the old cells go first; otherwise each
    // rebuild would add a second set.
    DestroyProductViews();
    for (const std::shared_ptr<Product>& product : products_) {
        UI::ProductView* view = ProductResources::LoadProductView(product, content_.Get());
        if (view != nullptr) {
            view->onBuyButtonClicked.Subscribe(this, &GroupView::ProductView_OnBuyButtonClicked);
        }
        // A product without a cell keeps its place, so the cells stay at their products' indices.
        productViews_.emplace_back(view);
    }
}

void GroupView::DestroyProductViews() {
    for (const Engine::Ref<UI::ProductView>& view : productViews_) {
        // Products without a cell left an empty entry, which has no game object to destroy.
        if (view) {
            Engine::Destroy(view->GetGameObject());
        }
    }
    productViews_.clear();
}

// A row with no cells, or with only inactive ones, ends up hidden. Each cell is updated before its
// active state is read, so the row follows the state the cell has just settled on. The loop runs
// to the end even after a visible cell is found, because the later cells need their update as
// well.
void GroupView::UpdateContent() {
    bool anyShown = false;
    for (const Engine::Ref<UI::ProductView>& view : productViews_) {
        if (view) {
            view->UpdateContent();
            anyShown = anyShown || view->GetGameObject()->IsActiveSelf();
        }
    }
    SetIsActive(anyShown);
}

bool GroupView::IsActive() const {
    return GetGameObject()->IsActiveSelf();
}

void GroupView::SetIsActive(bool value) {
    GetGameObject()->SetActive(value);
}

void GroupView::ProductView_OnBuyButtonClicked(int productId) {
    if (onBuyProductClicked.HasListeners()) {
        onBuyProductClicked.Raise(productId);
    }
}

WithTimerGroupView::~WithTimerGroupView() = default;

void WithTimerGroupView::Init(const ProductMap& allProducts) {
    // The countdown stays hidden until StartTimer shows it, so a row that never starts a timer
    // shows none.
    if (UI::TimeView* view = timeView_.Get()) {
        view->GetGameObject()->SetActive(false);
    }
    GroupView::Init(allProducts);
}

void WithTimerGroupView::UpdateContent() {
    // The base sets the row's visibility from its cells, so hiding an expired row has to come
    // afterwards or it would be undone.
    GroupView::UpdateContent();
    if (isHideWhenTimeUp_ && isTimeUp_) {
        SetIsActive(false);
    }
}

// Starts or restarts the countdown. The previous timer is cancelled first, so a row has one
// countdown at a time, and the time-up flag is lowered so that the row can show again.
void WithTimerGroupView::StartTimer(Base::DateTime endDateTime) {
    if (UI::TimeView* view = timeView_.Get()) {
        view->GetGameObject()->SetActive(true);
    }
    isTimeUp_ = false;
    CancelTimer();
    // The length is measured from network time rather than the device clock. An end at 12:00:00
    // with network time 11:58:30 gives 90 seconds.
    const float total =
        static_cast<float>((endDateTime - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The timer's callbacks hold this reference and test it before each use, instead of capturing
    // a bare pointer to the view.
    const Engine::Ref<WithTimerGroupView> self(this);
    timer_ = std::make_unique<Core::Timer>(
        total,
        [self] {
            if (self) {
                self->Timer_OnComplete();
            }
        },
        nullptr,
        [self](float time, float totalTime) {
            if (self) {
                self->Timer_OnEverySecondUpdate(time, totalTime);
            }
        },
        false, true);
    timer_->Start();
}

void WithTimerGroupView::Timer_OnEverySecondUpdate(float time, float totalTime) {
    if (UI::TimeView* view = timeView_.Get()) {
        // The text shows what is left: with a total of 90 seconds and a time of 30, it is
        // formatted from 60.
        view->SetTime(Core::Localization::Instance()->Get(
            "store_time_left", Core::SystemExtensions::ToLeftDateTimeFormat(totalTime - time)));
    }
}

void WithTimerGroupView::Timer_OnComplete() {
    // The flag is raised before UpdateContent, which reads it to decide on hiding. As
    // UpdateContent is virtual, a row type can also rebuild itself at this point.
    isTimeUp_ = true;
    UpdateContent();
}

// Does nothing without a timer, so callers need not check first.
void WithTimerGroupView::CancelTimer() {
    if (timer_ != nullptr) {
        timer_->Cancel();
        timer_.reset();
    }
}

void WithTimerGroupView::OnDestroy() {
    CancelTimer();
}

void TimeOfProductGroupView::Init(const ProductMap& allProducts) {
    // The base Init has to run first, since it fills products_; the countdown then follows the
    // product that sorts to the front.
    WithTimerGroupView::Init(allProducts);
    // A first product without an end date (the server sent none) has nothing to count down to:
    // a countdown to the minimum date would end at once and leave its last text up for good.
    if (!products_.empty() && products_.front()->EndDate != Base::DateTime::MinValue()) {
        StartTimer(products_.front()->EndDate);
    }
}

void SpecialGroupView::Init(const ProductMap& allProducts) {
    WithTimerGroupView::Init(allProducts);
    if (!products_.empty()) {
        // When an offer is running, GetSortProducts has left it as the only product, so the
        // countdown runs to that offer's end.
        StartTimer(products_.front()->EndDate);
    }
}

std::vector<std::shared_ptr<Product>> SpecialGroupView::GetSortProducts(
    const std::vector<E_ProductGroup>& productGroups, const ProductMap& allProducts) {
    std::vector<std::shared_ptr<Product>> sorted = GroupView::GetSortProducts(productGroups, allProducts);
    const Base::DateTime now = Core::TimeManager::Instance()->NetworkDateTime();
    for (const std::shared_ptr<Product>& product : sorted) {
        // Products are tried in sort order, and one ending exactly now counts as ended. If the
        // ends are 10:00, 14:00 and 18:00 and it is 12:00, the row holds just the 14:00 offer.
        if (product->EndDate > now) {
            return {product};
        }
    }
    return sorted;
}

void DailyOfferGroupView::Init(const ProductMap& allProducts) {
    WithTimerGroupView::Init(allProducts);
    // The end date is the shared one of the daily offers, not a product's, so the countdown starts
    // even if the row has no products.
    StartTimer(DataManager::Instance()->DailyOfferEndDate());
}

// Narrows the catalogue to the holiday's products and hands that map to the base. The base still
// filters by productGroups_ and sorts, so the holiday's order decides only between products equal
// in Sort and Group. Without a holiday the map is empty and no cells are built.
void SpecialHolidayEventGroupView::Init(const ProductMap& allProducts) {
    ProductMap holidayProducts;
    if (const std::shared_ptr<HolidayEvent>& holiday = DataManager::Instance()->HolidayEvent()) {
        for (int id : holiday->SpecialProductIds) {
            const std::shared_ptr<Product>* product = allProducts.Get(id);
            // An unknown id is logged and skipped, so one missing product does not cost the row
            // its others.
            if (product == nullptr || *product == nullptr) {
                Base::Log::Warning(
                    "SpecialHolidayEventGroupView",
                    "The holiday's special product " + std::to_string(id) + " is not in the catalogue");
                continue;
            }
            holidayProducts.Set(id, *product);
        }
    }
    WithTimerGroupView::Init(holidayProducts);
}

void BattleSeasonPassGroupView::Init(const ProductMap& allProducts) {
    WithTimerGroupView::Init(allProducts);
    // Kept so that UpdateContent can rebuild the row without being given the catalogue again.
    allProducts_ = allProducts;
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<BattleSeasonInfo>& info = data.BattleSeasonInfo();
    // Without a season there is no end to count to; UpdateContent hides the row in that case.
    if (info == nullptr) {
        return;
    }
    // Remembers whether the sale was on when the row was built; UpdateContent compares this with
    // the current state to notice that it has ended.
    isBattleSeasonPassSaleAvailable_ = data.IsBattleSeasonPassSaleAvailable();
    const std::shared_ptr<Product>& sale = data.BattleSeasonPassSaleProduct();
    // A sale without a product has no end date to offer, so the countdown falls back to the
    // season's end.
    if (isBattleSeasonPassSaleAvailable_ && sale != nullptr) {
        StartTimer(sale->EndDate);
    } else {
        StartTimer(info->EndDate);
    }
}

void BattleSeasonPassGroupView::UpdateContent() {
    const DataManager& data = *DataManager::Instance();
    // Once the sale the row was built with is over, the row is built again and its countdown moves
    // on to the season's end.
    if (isBattleSeasonPassSaleAvailable_ && !data.IsBattleSeasonPassSaleAvailable()) {
        CancelTimer();
        // Init assigns its argument to allProducts_, so it is given a separate copy rather than
        // the member itself.
        const ProductMap products = allProducts_;
        Init(products);
    }
    WithTimerGroupView::UpdateContent();
    // Checked after the base call, which would otherwise show the row again because its cells are
    // active.
    if (data.BattleSeasonInfo() == nullptr || data.PremiumAvailable()) {
        SetIsActive(false);
    }
}

int HardCurrencyGroupView::SwapProductId(const Product& product, E_HardCurrencyDiscountType type) {
    const ProductExtraData& extra = product.ExtraData;
    switch (type) {
        // A first purchase uses the same twin as doubled value; the two differ in the title and in
        // the first-purchase decoration.
        case E_HardCurrencyDiscountType::FirstPurchase:
        case E_HardCurrencyDiscountType::ValueX2:
            return extra.X2SwapProductId;
        case E_HardCurrencyDiscountType::Discount30:
            return extra.Discount30SwapProductId;
        case E_HardCurrencyDiscountType::Discount50:
            return extra.Discount50SwapProductId;
        case E_HardCurrencyDiscountType::Discount50ValueX2:
            return extra.Discount50X2SwapProductId;
        case E_HardCurrencyDiscountType::Discount30ValueX2:
            return extra.Discount30X2SwapProductId;
        case E_HardCurrencyDiscountType::Discount80ValueX2:
            return extra.Discount80X2SwapProductId;
        default:
            return 0;
    }
}

void HardCurrencyGroupView::Init(const ProductMap& allProducts) {
    allProducts_ = allProducts;
    // Stored before the base Init, because the GetSortProducts and InitProductViews overrides it
    // calls both read the discount.
    hardCurrencyDiscount_ = DataManager::Instance()->HardCurrencyDiscount();
    WithTimerGroupView::Init(allProducts);
    const E_HardCurrencyDiscountType type = hardCurrencyDiscount_.Type;
    // The base Init has already written the group's name, so the discount's name must be set after
    // it to stay.
    if (Engine::Text* title = titleText_.Get()) {
        if (type != E_HardCurrencyDiscountType::NoDiscount) {
            title->SetText(ProductResources::GetHardCurrencyDiscountName(type));
        } else if (!productGroups_.empty()) {
            title->SetText(ProductResources::GetGroupName(productGroups_.front()));
        }
    }
    if (Engine::GameObject* decoration = firstPurchaseViewGO_.Get()) {
        // Set both ways, so a rebuild under another discount also removes the decoration.
        decoration->SetActive(type == E_HardCurrencyDiscountType::FirstPurchase);
    }
    // Discounts without a time limit get no countdown.
    if (hardCurrencyDiscount_.IsTimeLimit()) {
        StartTimer(hardCurrencyDiscount_.EndDate);
    }
}

std::vector<std::shared_ptr<Product>> HardCurrencyGroupView::GetSortProducts(
    const std::vector<E_ProductGroup>& productGroups, const ProductMap& allProducts) {
    std::vector<std::shared_ptr<Product>> result;
    for (const auto& [id, product] : allProducts) {
        if (product == nullptr || !InGroups(productGroups, product->Group)) {
            continue;
        }
        // The group test is made on the original product, but the twin is what gets sorted, by its
        // own Sort and Group. Under Discount50, a pack whose Discount50SwapProductId is 812 is
        // replaced by product 812; if the id is 0 or the catalogue lacks that product, the
        // original pack stays in the row.
        const int swapId = SwapProductId(*product, hardCurrencyDiscount_.Type);
        const std::shared_ptr<Product>* swap = swapId != 0 ? allProducts.Get(swapId) : nullptr;
        result.push_back(swap != nullptr && *swap != nullptr ? *swap : product);
    }
    SortProducts(result);
    return result;
}

void HardCurrencyGroupView::InitProductViews() {
    WithTimerGroupView::InitProductViews();
    const bool firstPurchase = hardCurrencyDiscount_.Type == E_HardCurrencyDiscountType::FirstPurchase;
    for (const Engine::Ref<UI::ProductView>& view : productViews_) {
        // The cast gives null for empty entries and for cells of other kinds, so both are passed
        // over.
        if (auto* cell = dynamic_cast<UI::AntiDiscountProductView*>(view.Get())) {
            cell->ActiveFirstPurchaseBonus(firstPurchase);
        }
    }
}

void HardCurrencyGroupView::UpdateContent() {
    // The store recomputes the discount on every refresh; the cells are rebuilt only when the
    // discount in force is another one.
    if (!SameDiscount(DataManager::Instance()->HardCurrencyDiscount(), hardCurrencyDiscount_)) {
        CancelTimer();
        // A copy again, as Init overwrites allProducts_ from its argument.
        const ProductMap products = allProducts_;
        Init(products);
    }
    WithTimerGroupView::UpdateContent();
}

void HardCurrencyGroupView::Timer_OnComplete() {
    // The discount is recomputed before the base call, whose UpdateContent compares it with the
    // one shown. In the other order the comparison would still see the old discount and keep its
    // cells.
    DataManager::Instance()->UpdateHardCurrencyDiscount();
    WithTimerGroupView::Timer_OnComplete();
}

namespace ComboGroup {

void SwitchView::SetParts(Engine::Text* text, Engine::Button* prevButton, Engine::Button* nextButton) {
    text_ = text;
    prevButton_ = prevButton;
    nextButton_ = nextButton;
    // Either button may be missing; the other parts still work.
    if (prevButton != nullptr) {
        prevButton->onClick.Subscribe(this, &SwitchView::PrevButton_OnClick);
    }
    if (nextButton != nullptr) {
        nextButton->onClick.Subscribe(this, &SwitchView::NextButton_OnClick);
    }
}

// An index outside the names changes nothing. At the ends the arrow that leads outside is
// disabled: with three names, index 0 turns off the previous button and index 2 the next one.
void SwitchView::SetActive(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size())) {
        return;
    }
    currIndex_ = index;
    if (Engine::Text* text = text_.Get()) {
        text->SetText(names_[static_cast<std::size_t>(index)]);
    }
    if (Engine::Button* button = prevButton_.Get()) {
        button->SetInteractable(currIndex_ > 0);
    }
    if (Engine::Button* button = nextButton_.Get()) {
        button->SetInteractable(currIndex_ < static_cast<int>(names_.size()) - 1);
    }
}

void SwitchView::PrevButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onChenged.HasListeners()) {
        // currIndex_ is not touched here; the listener has to answer with SetActive. A request for
        // -1 from index 0 would be turned down by ComboGroupView::SetActiveGroup.
        onChenged.Raise(currIndex_ - 1);
    }
}

void SwitchView::NextButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onChenged.HasListeners()) {
        onChenged.Raise(currIndex_ + 1);
    }
}

void Dot::SetActive(bool value) {
    if (Engine::Image* image = image_.Get()) {
        image->SetColor(value ? kActiveColor : kInactiveColor);
    }
}

// Replaces any earlier dots, so it can be called again with another count. If the template does
// not load, the view stays without dots.
void DotsView::Init(int count) {
    for (const Engine::Ref<Dot>& dot : dots_) {
        if (dot) {
            Engine::Destroy(dot->GetGameObject());
        }
    }
    dots_.clear();
    const std::shared_ptr<const Engine::Template> prefab =
        Engine::Resources::Load<Engine::Template>(dotPrefab_);
    if (!prefab) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = prefab->Instantiate(GetGameObject());
        // A copy that yields no dot still takes a slot, so dot i keeps matching group i.
        dots_.emplace_back(copy != nullptr ? copy->GetComponent<Dot>() : nullptr);
    }
}

// Lights one dot and dims the rest; an index with no dot dims them all.
void DotsView::SetActive(int index) {
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        if (dots_[i]) {
            dots_[i]->SetActive(static_cast<int>(i) == index);
        }
    }
}

}  // namespace ComboGroup

void ComboGroupView::SetParts(ComboGroup::SwitchView* switchView, ComboGroup::DotsView* dotsView) {
    switchView_ = switchView;
    dotsView_ = dotsView;
}

void ComboGroupView::Init(const ProductMap& allProducts) {
    // The cells must exist before SetActiveGroup below, which shows and hides them.
    TimeOfProductGroupView::Init(allProducts);
    std::vector<std::string> names;
    for (E_ProductGroup group : productGroups_) {
        names.push_back(ProductResources::GetGroupName(group));
    }
    // Counted now because the names are moved into the switch view below.
    const int count = static_cast<int>(names.size());
    if (ComboGroup::SwitchView* view = switchView_.Get()) {
        // Unsubscribing first leaves a single subscription after repeated Init calls; otherwise
        // one arrow click would be handled several times.
        view->onChenged.Unsubscribe(this, &ComboGroupView::SwitchView_OnChenged);
        view->onChenged.Subscribe(this, &ComboGroupView::SwitchView_OnChenged);
        view->Init(std::move(names));
    }
    if (ComboGroup::DotsView* view = dotsView_.Get()) {
        view->Init(count);
    }
    SetActiveGroup(0);
}

// The index is a position in productGroups_, and the names and dots were built in the same order,
// so one number drives the title, the dots and the cells. An index out of range leaves the current
// page as it is.
void ComboGroupView::SetActiveGroup(int index) {
    if (index < 0 || index >= static_cast<int>(productGroups_.size())) {
        return;
    }
    if (ComboGroup::SwitchView* view = switchView_.Get()) {
        view->SetActive(index);
    }
    if (ComboGroup::DotsView* view = dotsView_.Get()) {
        view->SetActive(index);
    }
    const E_ProductGroup shown = productGroups_[static_cast<std::size_t>(index)];
    for (const Engine::Ref<UI::ProductView>& view : productViews_) {
        // Empty entries and cells without a product belong to no page and are left alone.
        if (view && view->Product() != nullptr) {
            view->GetGameObject()->SetActive(view->Product()->Group == shown);
        }
    }
}

void ComboGroupView::SwitchView_OnChenged(int index) {
    SetActiveGroup(index);
}

}  // namespace Ornavel::Menu::Store
