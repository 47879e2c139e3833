/*
 * Keeps the player's item counts, the catalogue of item kinds and the active potions in three maps
 * keyed by kind. Buying and selling look the kind up in the catalogue, move the price lines and
 * the item count through ChangeStuff, and raise their own event last, so its listeners see the
 * finished counts. UseStuff puts a potion among the active ones, and SpentUsedStuffs counts it
 * down until its entry is removed. The Can and Enough queries change nothing, and the mutators do
 * not repeat them, so a caller has to ask first.
 */
#include "data/topics/StuffTopic.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"

namespace Ornavel {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Clamps instead of casting: 2147483647 + 1 stays 2147483647, where a plain cast would give
// -2147483648.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), kIntMax));
}

void WarnMissingType(E_StuffTypeId stuffTypeId) {
    Base::Log::Warning("DataManager",
                       "Does not exist StuffType id: " + std::to_string(static_cast<int>(stuffTypeId)));
}

}  // namespace

void StuffTopic::SetStuffs(StuffMap values) {
    stuffs_ = std::move(values);
    stuffsSetAt_ = Base::DateTime::UtcNow();
    // Walks the catalogue as it stands now; kinds brought by a later SetStuffTypes get no entry
    // until the next SetStuffs or a ChangeStuff of that kind.
    for (const auto& [kind, type] : stuffTypes_) {
        if (!stuffs_.Contains(kind)) {
            stuffs_.Set(kind, std::make_shared<Stuff>(kind, 0));
        }
    }
    // Raised last, so listeners find the gaps filled and the time already set.
    onStuffsInited.Raise();
}

void StuffTopic::SetUsedStuffs(UsedStuffMap values) {
    usedStuffs_ = std::move(values);
}

void StuffTopic::SetStuffTypes(StuffTypeMap values) {
    stuffTypes_ = std::move(values);
}

void StuffTopic::ChangeStuff(E_StuffTypeId stuffTypeId, int count) {
    std::shared_ptr<Stuff>* entry = stuffs_.Get(stuffTypeId);
    if (entry == nullptr || *entry == nullptr) {
        stuffs_.Set(stuffTypeId, std::make_shared<Stuff>(stuffTypeId, 0));
        entry = stuffs_.Get(stuffTypeId);
    }
    Stuff& stuff = **entry;
    // The mark looks at the count before the change and not at its sign; resources never get it
    // and an active potion does not get it when more of it arrives.
    if (stuff.Count == 0 && !usedStuffs_.Contains(stuffTypeId)) {
        const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
        // A kind missing from the catalogue is marked as new too, since its group cannot be known.
        if (type == nullptr || type->Group != E_StuffGroup::Resources) {
            stuff.SetIsNew(true);
        }
    }
    stuff.Count = Saturate(static_cast<std::int64_t>(stuff.Count) + count);
    // Reports the requested change, not the effective one: 2147483640 plus 10 is stored as
    // 2147483647, yet listeners receive 10.
    onStuffChanged.Raise(stuffTypeId, count);
}

// With multiplier 100000 and a line count of 30000 the cost is 3000000000; in 32 bits it would
// wrap to a negative number and any owned count would pass.
bool StuffTopic::EnoughStuff(const Stuff& price, int multiplier) const {
    return static_cast<std::int64_t>(OwnedCount(price.StuffTypeId)) >=
           static_cast<std::int64_t>(multiplier) * price.Count;
}

// An empty price passes, because all_of over no lines is true.
bool StuffTopic::EnoughStuffs(const Price& price, int multiplier) const {
    return std::all_of(price.begin(), price.end(),
                       [&](const std::shared_ptr<Stuff>& line) { return EnoughStuff(*line, multiplier); });
}

void StuffTopic::AddStuff(const Stuff& price, int multiplier) {
    ChangeStuff(price.StuffTypeId, Saturate(static_cast<std::int64_t>(multiplier) * price.Count));
}

void StuffTopic::AddStuffs(const Price& price, int multiplier) {
    for (const std::shared_ptr<Stuff>& line : price) {
        AddStuff(*line, multiplier);
    }
}

void StuffTopic::SubtractStuff(const Stuff& price, int multiplier) {
    // The product is negated while still 64 bits wide, then clamped, so the sign flip itself
    // cannot overflow.
    ChangeStuff(price.StuffTypeId, Saturate(-(static_cast<std::int64_t>(multiplier) * price.Count)));
}

void StuffTopic::SubtractStuffs(const Price& price, int multiplier) {
    for (const std::shared_ptr<Stuff>& line : price) {
        SubtractStuff(*line, multiplier);
    }
}

// For a kind without price lines the price test passes, so CanBuy() alone decides.
bool StuffTopic::CanBuyStuff(E_StuffTypeId stuffTypeId, int count) const {
    const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
    return type != nullptr && type->CanBuy() && EnoughStuffs(type->PriceBuy, count);
}

// The scarcest line sets the limit: owning 250 and 9 against line counts of 100 and 3 gives min(2,
// 3) = 2, as integer division drops the remainder.
int StuffTopic::HowCountBuyStuff(E_StuffTypeId stuffTypeId) const {
    int result = kIntMax;
    const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
    if (type == nullptr) {
        WarnMissingType(stuffTypeId);
        return 0;
    }
    for (const std::shared_ptr<Stuff>& line : type->PriceBuy) {
        // Skipping these lines also keeps a zero count out of the division below.
        if (line->Count <= 0) {
            continue;
        }
        result = std::min(result, OwnedCount(line->StuffTypeId) / line->Count);
    }
    return result;
}

// Does not test whether the price is affordable. Buying 3 at a line count of 20 raises
// onStuffChanged with -60, then with 3 for the bought kind, and onStuffBuy after both.
void StuffTopic::BuyStuff(E_StuffTypeId stuffTypeId, int count) {
    const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
    if (type == nullptr) {
        WarnMissingType(stuffTypeId);
        return;
    }
    SubtractStuffs(type->PriceBuy, count);
    ChangeStuff(stuffTypeId, count);
    onStuffBuy.Raise(stuffTypeId, count);
}

// Unlike HowCountSellStuff, which returns the owned count alone, this also asks the catalogue
// whether the kind can be sold.
bool StuffTopic::CanSellStuff(E_StuffTypeId stuffTypeId, int count) const {
    const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
    return type != nullptr && OwnedCount(stuffTypeId) >= count && type->CanSell();
}

int StuffTopic::HowCountSellStuff(E_StuffTypeId stuffTypeId) const {
    return OwnedCount(stuffTypeId);
}

// Mirrors BuyStuff: the sale price is credited first, then the sold units leave. An unknown kind
// returns before any count moves, so nothing is paid for it.
void StuffTopic::SellStuff(E_StuffTypeId stuffTypeId, int count) {
    const std::shared_ptr<StuffType> type = FindStuffType(stuffTypeId);
    if (type == nullptr) {
        WarnMissingType(stuffTypeId);
        return;
    }
    AddStuffs(type->PriceSell, count);
    ChangeStuff(stuffTypeId, -count);
    onStuffSales.Raise(stuffTypeId, count);
}

// For a kind that is not a potion the cast yields null, so no count changes and only onStuffUsed
// is raised.
void StuffTopic::UseStuff(E_StuffTypeId stuffTypeId) {
    const auto potion = std::dynamic_pointer_cast<PotionStuffType>(FindStuffType(stuffTypeId));
    if (potion != nullptr) {
        // A substituting potion first ends every active potion of the same PotionType, its own
        // kind included; potions of other types keep running.
        if (potion->IsSubstitution()) {
            for (const E_StuffTypeId kind : usedStuffs_.Keys()) {
                const auto other = std::dynamic_pointer_cast<PotionStuffType>(FindStuffType(kind));
                if (other != nullptr && other->PotionType() == potion->PotionType()) {
                    usedStuffs_.Remove(kind);
                }
            }
        }
        // Taken before the potion becomes active, so onStuffChanged listeners do not yet see the
        // new entry.
        ChangeStuff(stuffTypeId, -1);
        // A second entry under one kind cannot exist; the running one starts again instead.
        usedStuffs_.Set(stuffTypeId, std::make_shared<UsedStuff>(stuffTypeId, potion->LeftCountMax));
    }
    onStuffUsed.Raise(stuffTypeId);
}

// The used units are taken before the rewards are applied, and onStuffUsed comes last, so its
// listeners run after both steps.
void StuffTopic::UseChoiceStuff(E_StuffTypeId usedStuffTypeId, int count,
                                const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    ChangeStuff(usedStuffTypeId, -count);
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    onStuffUsed.Raise(usedStuffTypeId);
}

void StuffTopic::SpentUsedStuffs() {
    for (const E_StuffTypeId kind : usedStuffs_.Keys()) {
        SpentUsedStuff(kind);
    }
}

void StuffTopic::SpentUsedStuff(E_StuffTypeId stuffTypeId) {
    std::shared_ptr<UsedStuff>* entry = usedStuffs_.Get(stuffTypeId);
    if (entry == nullptr || *entry == nullptr) {
        return;
    }
    (*entry)->Spent();
    // Removal is what ends a potion for ContainUsedStuffWithPotionType and
    // NeedShowNewbieBonusWindow: they look for an entry and do not read LeftCount.
    if ((*entry)->LeftCount <= 0) {
        usedStuffs_.Remove(stuffTypeId);
    }
}

bool StuffTopic::ContainUsedStuffWithPotionType(E_PotionType potionType) const {
    for (const auto& [kind, used] : usedStuffs_) {
        // Kinds missing from the catalogue or not potions cast to null and are passed over.
        const auto potion = std::dynamic_pointer_cast<PotionStuffType>(FindStuffType(kind));
        if (potion != nullptr && potion->PotionType() == potionType) {
            return true;
        }
    }
    return false;
}

bool StuffTopic::NeedShowNewbieBonusWindow() const {
    return usedStuffs_.Contains(E_StuffTypeId::PotionNewbie);
}

void StuffTopic::SelectNewStuff(E_StuffTypeId stuffTypeId) {
    Stuff(stuffTypeId, 0).SetIsNew(false);
    onNewStuffSelcted.Raise(stuffTypeId);
}

std::shared_ptr<Stuff> StuffTopic::CatchBoost() const {
    return GetBoost(Game::E_BoostType::Catch);
}

std::shared_ptr<Stuff> StuffTopic::CleanBoost() const {
    return GetBoost(Game::E_BoostType::Clean);
}

std::shared_ptr<Stuff> StuffTopic::ShuffleBoost() const {
    return GetBoost(Game::E_BoostType::Shuffle);
}

std::shared_ptr<Stuff> StuffTopic::HintBoost() const {
    return GetBoost(Game::E_BoostType::Hint);
}

// Booster values 1 to 4 map to item kinds 5 to 8 by adding 4, so value 2 reads kind 6. Renumbering
// either enum breaks this, GetBoostType and UseBoost together.
std::shared_ptr<Stuff> StuffTopic::GetBoost(Game::E_BoostType boostType) const {
    const int value = static_cast<int>(boostType);
    if (value < 1 || value > 4) {
        Base::Log::Warning("DataManager", "GetBoost value out of range");
        return nullptr;
    }
    const std::shared_ptr<Stuff>* entry = stuffs_.Get(static_cast<E_StuffTypeId>(value + 4));
    return entry != nullptr ? *entry : nullptr;
}

Game::E_BoostType StuffTopic::GetBoostType(E_StuffTypeId stuffTypeId) {
    const int value = static_cast<int>(stuffTypeId);
    if (value < 5 || value > 8) {
        Base::Log::Warning("DataManager", "GetBoost value out of range");
        return Game::E_BoostType::Catch;
    }
    return static_cast<Game::E_BoostType>(value - 4);
}

// A value out of range gives null from GetBoost, so the answer is false, with its warning logged.
bool StuffTopic::CanUseBoost(Game::E_BoostType boostType) const {
    const std::shared_ptr<Stuff> boost = GetBoost(boostType);
    return boost != nullptr && boost->Count > 0;
}

// Checks the range but not the count; CanUseBoost is the test for that.
void StuffTopic::UseBoost(Game::E_BoostType boostType) {
    const int value = static_cast<int>(boostType);
    if (value < 1 || value > 4) {
        Base::Log::Warning("DataManager", "GetBoost value out of range");
        return;
    }
    ChangeStuff(static_cast<E_StuffTypeId>(value + 4), -1);
    onBoostUsed.Raise(boostType);
}

// A missing or null entry counts as 0, so price checks need no entry for every kind.
int StuffTopic::OwnedCount(E_StuffTypeId stuffTypeId) const {
    const std::shared_ptr<Stuff>* entry = stuffs_.Get(stuffTypeId);
    return entry != nullptr && *entry != nullptr ? (*entry)->Count : 0;
}

std::shared_ptr<StuffType> StuffTopic::FindStuffType(E_StuffTypeId stuffTypeId) const {
    const std::shared_ptr<StuffType>* entry = stuffTypes_.Get(stuffTypeId);
    return entry != nullptr ? *entry : nullptr;
}

}  // namespace Ornavel
