/*
 * Fills the store cells and decides which of them show. Set writes what is fixed for a product,
 * such as names, sprites and old prices, while UpdateContent can be repeated and derives
 * visibility and looks from the current data. Each Set override passes its argument to the base
 * first and reads Product() afterwards, because the argument has been moved away. The two season
 * pass cells test the same sale flag in opposite senses. The daily advert cells also run a timer,
 * which is cancelled on every refresh and when the cell is disabled.
 */
#include "menu/economy/store/ProductViews.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "core/SystemExtensions.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/DataManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/FrameType.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/cosmetics/ShellType.h"
#include "data/ships/SkinType.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/ads/AdsManager.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI {
namespace {

void SetActive(Engine::Behaviour& view, bool value) {
    view.GetGameObject()->SetActive(value);
}

// Accepts null, as do the three helpers below, so a cell template may leave out optional parts.
void SetActive(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

void SetSprite(Engine::Image* image, std::shared_ptr<const Engine::Sprite> sprite, bool nativeSize = false) {
    if (image == nullptr) {
        return;
    }
    image->SetSprite(std::move(sprite));
    if (nativeSize) {
        // Has to follow SetSprite, since the size is taken from the sprite now set.
        image->SetNativeSize();
    }
}

void SetText(Engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void SetInteractable(Engine::Button* button, bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

// Null for an empty list, and also when the first entry is itself null. The pointer is borrowed
// from the product and must not outlive it.
const ReceivedItem* FirstItem(const Product& product) {
    return product.ReceivedItems.empty() ? nullptr : product.ReceivedItems.front().get();
}

// Gives -1 when the id is unknown or its entry is null, so callers must test for a negative result
// before using it as a rarity.
template <class Map>
int RarityOf(const Map& types, int typeId) {
    const auto* type = types.Get(typeId);
    return type != nullptr && *type != nullptr ? static_cast<int>((*type)->Rarity) : -1;
}

}  // namespace

void DiscountProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    ProductView::Set(std::move(product));
    if (Product() != nullptr) {
        SetText(oldPriceText_.Get(), Product()->OldDisplayPrice);
    }
}

void SpecialProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    ProductView::Set(std::move(product));
    if (Product() != nullptr) {
        SetText(oldPriceText_.Get(), Product()->OldDisplayPrice);
    }
    // Called for a null product too, so that the previous product's items are cleared.
    ShowItems();
}

void SpecialProductView::ShowItems() {
    Engine::RectTransform* container = itemsContainer_.Get();
    if (container == nullptr) {
        return;
    }
    Engine::GameObject* row = container->GetGameObject();
    // A destroyed child leaves the row at once, so the walk goes backwards.
    for (int i = row->GetChildCount() - 1; i >= 0; --i) {
        Engine::Destroy(row->GetChild(i));
    }
    // Tested only after the clearing above: no product means an empty row, not the old items.
    if (Product() == nullptr) {
        return;
    }
    // Null entries are dropped before the layout, so the shares count only items that will be
    // drawn and leave no gaps.
    std::vector<const ReceivedItem*> items;
    for (const auto& item : Product()->ReceivedItems) {
        if (item != nullptr) {
            items.push_back(item.get());
        }
    }
    // Also keeps the division by the item count below from dividing by zero.
    if (items.empty()) {
        return;
    }
    // The items share the row evenly, each shrunk (never grown) to its share and to the row's height.
    constexpr float kItemExtent = 220.0f;
    const Engine::Vector2 size = container->SizeDelta();
    const float share = size.x / static_cast<float>(items.size());
    // A row 660 wide and 200 high with four items gives each a share of 165. The scale is the
    // smallest of 1, 165/220 = 0.75 and 200/220 = 0.91, so 0.75.
    const float scale = std::min({1.0f, share / kItemExtent, size.y / kItemExtent});
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Centres each item in its share, measured from the row's middle: for that 660 row the
        // four sit at -247.5, -82.5, 82.5 and 247.5.
        const float x = -size.x / 2.0f + share * (static_cast<float>(i) + 0.5f);
        UI::ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(
            *items[i], container->GetTransform(), Engine::Vector3(x, 0.0f, 0.0f),
            Engine::Vector3(scale, scale, 1.0f));
        // The card shows each item by its icon and count; the names do not fit a shared row.
        if (Engine::Text* name = view != nullptr ? view->NameText() : nullptr) {
            name->GetGameObject()->SetActive(false);
        }
    }
}

void SpecialProductView::UpdateContent() {
    ProductView::UpdateContent();
    // Sets the state both ways, so a later refresh brings the cell back once the product is
    // available again.
    SetActive(*this, Available());
}

void BattleSeasonPassProductView::SetParts(Engine::Image* bgImage, Engine::Text* seasonNameText) {
    bgImage_ = bgImage;
    seasonNameText_ = seasonNameText;
}

void BattleSeasonPassProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    ProductView::Set(std::move(product));
    // Without a running season the banner and name keep what they had before.
    if (const std::shared_ptr<BattleSeason>& season = DataManager::Instance()->BattleSeason()) {
        SetSprite(bgImage_.Get(), BattleSeasonResources::GetBannerStoreSprite(season->Id));
        SetText(seasonNameText_.Get(), BattleSeasonResources::GetName(season->Id));
    }
}

void BattleSeasonPassProductView::UpdateContent() {
    // The base refresh is not called here or in the sale cell. Both must be refreshed when the
    // sale flag changes, or the two could show, or hide, together.
    SetActive(*this, !DataManager::Instance()->IsBattleSeasonPassSaleAvailable());
}

void BattleSeasonPassSaleProductView::SetParts(Engine::Image* bgImage, Engine::Text* discountText) {
    bgImage_ = bgImage;
    discountText_ = discountText;
}

void BattleSeasonPassSaleProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    // Goes through the discount cell instead of the plain one, so the old price is filled in as
    // well.
    DiscountProductView::Set(std::move(product));
    if (const std::shared_ptr<BattleSeason>& season = DataManager::Instance()->BattleSeason()) {
        SetSprite(bgImage_.Get(), BattleSeasonResources::GetBannerStoreSprite(season->Id));
    }
    if (Product() != nullptr) {
        // Discount is a fraction: 0.25 becomes 25 and reads "-25%".
        SetText(discountText_.Get(),
                Base::Format("-{0:0}%", static_cast<double>(Product()->Discount) * 100.0));
    }
}

void BattleSeasonPassSaleProductView::UpdateContent() {
    SetActive(*this, DataManager::Instance()->IsBattleSeasonPassSaleAvailable());
}

void SkinProductView::SetParts(Engine::Text* nameText, Engine::Image* bgImage, Engine::Image* iconImage) {
    nameText_ = nameText;
    bgImage_ = bgImage;
    iconImage_ = iconImage;
}

void SkinProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    ProductView::Set(std::move(product));
    // Only the first item decides the look; further items in the product are not drawn.
    const ReceivedItem* item = Product() != nullptr ? FirstItem(*Product()) : nullptr;
    if (item == nullptr) {
        return;
    }
    const std::shared_ptr<SkinType>* skinType = DataManager::Instance()->SkinTypes().Get(item->TypeId());
    // The lookup can fail in two ways, an unknown id or a null entry, and both leave the cell's
    // parts as they were.
    if (skinType == nullptr || *skinType == nullptr) {
        return;
    }
    SetSprite(bgImage_.Get(), ProductResources::GetBgSpriteWithRarity(static_cast<int>((*skinType)->Rarity)));
    SetText(nameText_.Get(), SkinTypeResources::GetName((*skinType)->Id));
    // The icon takes its sprite's native size, while the background above keeps the size it has in
    // the cell.
    SetSprite(iconImage_.Get(), SkinTypeResources::GetSmallSprite((*skinType)->Id), true);
}

void ReceivedProductView::SetReceivedParts(Engine::Image* iconImage, Engine::GameObject* receivedGO) {
    iconImage_ = iconImage;
    receivedGO_ = receivedGO;
}

void ReceivedProductView::UpdateContent() {
    ProductView::UpdateContent();
    // One flag drives all three parts, so the price and the received mark are never both switched
    // on by this refresh. The icon is faded, not hidden.
    const bool available = Available();
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetColor(available ? kAvailableIconColor : kReceivedIconColor);
    }
    if (Engine::Text* price = PriceText()) {
        price->GetGameObject()->SetActive(available);
    }
    SetActive(receivedGO_.Get(), !available);
}

void LimitedProductView::UpdateContent() {
    ReceivedProductView::UpdateContent();
    if (Product() != nullptr) {
        // With Amount 1 and AmountMax 3 this reads "1/3", the "/3" in the tag's colour. It is
        // written after the received look and does not depend on it.
        SetText(limitText_.Get(),
                Base::Format("{0}<color=#7ce1ff>/{1}</color>", Product()->Amount, Product()->AmountMax));
    }
}

void CustomizationProductView::SetParts(Engine::Text* nameText, Engine::Image* bgImage) {
    nameText_ = nameText;
    bgImage_ = bgImage;
}

void CustomizationProductView::Set(std::shared_ptr<Ornavel::Product> product) {
    ProductView::Set(std::move(product));
    const ReceivedItem* item = Product() != nullptr ? FirstItem(*Product()) : nullptr;
    if (item == nullptr) {
        return;
    }
    const DataManager& data = *DataManager::Instance();
    // These defaults mark what is still unknown: -1 for no rarity, and offset 0 for an item that
    // is not a frame, emotion or shell.
    int rarity = -1;
    float offset = 0.0f;
    switch (item->Type()) {
        case E_ReceivedItemType::Frame:
            rarity = RarityOf(data.FrameTypes(), item->TypeId());
            offset = kFrameIconOffset;
            break;
        case E_ReceivedItemType::Emotion:
            rarity = RarityOf(data.EmotionTypes(), item->TypeId());
            // Emotions use the frame offset; there is no separate one for them.
            offset = kFrameIconOffset;
            break;
        case E_ReceivedItemType::Shell:
            rarity = RarityOf(data.ShellTypes(), item->TypeId());
            offset = kShellIconOffset;
            break;
        default:
            break;
    }
    Engine::Image* icon = IconImage();
    // The exact comparison is sound because offset holds either its initial 0 or one of the two
    // constants. A known kind with an unknown rarity still gets its icon moved but keeps its
    // background.
    if (offset != 0.0f) {
        if (rarity >= 0) {
            SetSprite(bgImage_.Get(), ProductResources::GetBgSpriteWithRarity(rarity));
        }
        if (icon != nullptr) {
            // Replaces the whole local position, so x and z return to 0 whatever the template had.
            icon->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, offset, 0.0f));
        }
    }
    // Name and icon are set for every item type, including those the switch does not handle.
    SetText(nameText_.Get(), ReceivedItemResources::GetName(*item));
    SetSprite(icon, ReceivedItemResources::GetIconSprite(*item), true);
}

void UniqueProductView::UpdateContent() {
    ProductView::UpdateContent();
    // A cell without a product stays visible, and the null test also guards the dereference in the
    // ownership check.
    SetActive(*this, Product() == nullptr ||
                         !DataManager::Instance()->ContainsReceivedUniqueReceivedItems(*Product()));
}

void AntiDiscountProductView::SetParts(Engine::Image* iconImage, Engine::GameObject* firstPurchaseGO,
                                       Engine::Vector3 normalIconPosition,
                                       Engine::Vector3 firstPurchaseIconPosition) {
    iconImage_ = iconImage;
    firstPurchaseGO_ = firstPurchaseGO;
    normalIconPosition_ = normalIconPosition;
    firstPurchaseIconPosition_ = firstPurchaseIconPosition;
}

// The bonus mark and the icon position change together, so passing false fully restores the normal
// layout. SetParts must have supplied both positions first.
void AntiDiscountProductView::ActiveFirstPurchaseBonus(bool value) {
    SetActive(firstPurchaseGO_.Get(), value);
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->GetTransform()->SetLocalPosition(value ? firstPurchaseIconPosition_ : normalIconPosition_);
    }
}

DailyAdsProductView::~DailyAdsProductView() = default;

void DailyAdsProductView::SetParts(Engine::GameObject* receivedFadeGO, Engine::Text* timeText) {
    receivedFadeGO_ = receivedFadeGO;
    timeText_ = timeText;
}

void DailyAdsProductView::OnEnable() {
    // The event is static and can outlive the cell, so each subscription is paired with the
    // removal in OnDisable. A cell that hides itself stops listening too, and then needs
    // UpdateContent called from outside to reappear.
    Services::AdsManager::onRewardedVideoLoaded.Subscribe(
        this, &DailyAdsProductView::AdsManager_OnRewardedVideoLoaded);
}

void DailyAdsProductView::OnDisable() {
    Services::AdsManager::onRewardedVideoLoaded.Unsubscribe(
        this, &DailyAdsProductView::AdsManager_OnRewardedVideoLoaded);
    CancelTimer();
}

void DailyAdsProductView::AdsManager_OnRewardedVideoLoaded(bool /*loaded*/) {
    // The loaded flag is ignored; the state is worked out again from the product and the data.
    UpdateContent();
}

void DailyAdsProductView::CancelTimer() {
    if (timer_ != nullptr) {
        timer_->Cancel();
        // Dropped as well as cancelled, so GetTimer() returns null when no countdown is set.
        timer_.reset();
    }
}

void DailyAdsProductView::UpdateContent() {
    ProductView::UpdateContent();
    // Comes before any state is chosen: the available state starts no timer of its own, and an old
    // one would go on writing the time text.
    CancelTimer();
    if (Product() == nullptr) {
        return;
    }
    const DataManager& data = *DataManager::Instance();
    if (const std::shared_ptr<Ornavel::Product> current = data.GetCurrentFirstDailyOffer()) {
        // Matched by id, so the cell may hold a different object for the same offer. With offers
        // 11, 12 and 13 and 12 current, only the cell of 12 shows.
        const bool mine = current->Id == Product()->Id;
        SetActive(*this, mine);
        if (!mine) {
            return;
        }
        // Uses network time, not the device clock. An offer starting at 12:00 waits at 11:59 and
        // is available from 12:00 exactly.
        if (Core::TimeManager::Instance()->NetworkDateTime() < Product()->StartDate) {
            ApplyWaitingState();
        } else {
            ApplyAvailableState();
        }
        return;
    }
    const auto& offers = data.FirstDailyOfferProducts();
    // With no current offer, the first entry's cell stands for the whole group; the others hide,
    // so the countdown appears once.
    const bool first = !offers.Empty() && offers.begin()->first == Product()->Id;
    SetActive(*this, first);
    if (first) {
        ApplyNoAvailableState();
    }
}

void DailyAdsProductView::ApplyAvailableState() {
    SetActive(receivedFadeGO_.Get(), false);
    // The null test is needed here because the helper accepts a null object but cannot look one up
    // from a null text.
    SetActive(PriceText() != nullptr ? PriceText()->GetGameObject() : nullptr, true);
    SetInteractable(GetButton(), true);
}

void DailyAdsProductView::ApplyWaitingState() {
    SetActive(receivedFadeGO_.Get(), true);
    SetActive(PriceText() != nullptr ? PriceText()->GetGameObject() : nullptr, true);
    SetInteractable(GetButton(), false);
    // Reads the product without a test, so a caller must make sure there is one, as UpdateContent
    // does.
    StartTimer(Product()->StartDate);
}

// Looks the same as the waiting state, but counts to the end of the day's offers, not to this
// product's start.
void DailyAdsProductView::ApplyNoAvailableState() {
    SetActive(receivedFadeGO_.Get(), true);
    SetActive(PriceText() != nullptr ? PriceText()->GetGameObject() : nullptr, true);
    SetInteractable(GetButton(), false);
    StartTimer(DataManager::Instance()->DailyOfferEndDate());
}

void DailyAdsProductView::StartTimer(Base::DateTime endDateTime) {
    CancelTimer();
    // The length is measured once, when the timer is made; a changed end date takes effect only
    // through a new StartTimer call.
    const float total =
        static_cast<float>((endDateTime - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The timer's callbacks test this Ref before touching the cell, which may be destroyed while
    // they are still held.
    Engine::Ref<DailyAdsProductView> self(this);
    timer_ = std::make_unique<Core::Timer>(
        total,
        [self] {
            // The end of a wait opens the offer; the end of the day's offers does not reopen the
            // one already taken: that waits for the server's next catalogue.
            if (self && self->Available()) {
                self->ApplyAvailableState();
            }
        },
        nullptr,
        [self](float time, float totalTime) {
            if (self) {
                // The timer reports elapsed time, so the rest is the difference: 600 seconds into
                // 3600 shows 3000 seconds, formatted.
                SetText(self->timeText_.Get(), Core::SystemExtensions::ToTimeFormat(totalTime - time));
            }
        },
        false, true);
    timer_->Start();
}

}  // namespace Ornavel::UI
