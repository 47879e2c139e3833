#pragma once
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class PiggyBank;
class PiggyBankType;
class Product;
class ReceivedItem;

namespace Services {
class StorePurchase;
}

// The piggy bank of the data store and the pacing of the special-offer windows. The pacing
// counts the matches ended in this run of the application (the statistics mirror's
// CurrentMatchesEnded, 0 without the mirror).
class PiggyBankTopic {
public:
    using PiggyBankTypeMap = Base::OrderedMap<int, std::shared_ptr<PiggyBankType>>;

    // The new bank; may be null.
    static inline Engine::Event<std::shared_ptr<Ornavel::PiggyBank>> onPiggyBankChanged;
    static inline Engine::Event<> onPiggyBankProgressChanged;
    // The bought bank, before it is cleared.
    static inline Engine::Event<std::shared_ptr<Ornavel::PiggyBank>> onPiggyBankPurchased;

    // Show counters of the special-offer windows and the ids of the offers they belong to, in
    // the preference store (absent reads 0). The setters do not force the store to disk.
    int SpecialProductShowCount() const;
    void SetSpecialProductShowCount(int value);
    int LastChanceSpecialProductShownCount() const;
    void SetLastChanceSpecialProductShownCount(int value);
    int LastSpecialProductId() const;
    void SetLastSpecialProductId(int value);
    int LastLastChanceSpecialProductId() const;
    void SetLastLastChanceSpecialProductId(int value);

    // Null when none is held.
    const std::shared_ptr<Ornavel::PiggyBank>& PiggyBank() const { return piggyBank_; }
    const PiggyBankTypeMap& PiggyBankTypes() const { return piggyBankTypes_; }

    void SetPiggyBank(std::shared_ptr<Ornavel::PiggyBank> value);
    void SetPiggyBankTypes(PiggyBankTypeMap values);

    // One step of progress for the bank held (a won match); does nothing while no bank is held.
    // The answer is whether the bank moved.
    bool AddPiggyBankProgress();
    // Buys the held bank through its product, raises onPiggyBankPurchased, then forgets the bank.
    void BuyPiggyBank(const std::shared_ptr<Product>& product,
                      const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                      std::shared_ptr<Services::StorePurchase> record);

    // Held, no important discount running, enough lifetime matches, not bought, and strictly
    // between its start and its end.
    bool IsPiggyBankAvailable() const;
    // The type of the bank held, which the piggy-bank reward of a won match names; 0 while no
    // bank is held.
    int PiggyBankTypeId() const;
    bool IsNeedReceivePiggyBank() const;

    // The window rules the menu's entry sequence asks.
    bool NeedShowSpecialProductWindow() const;
    bool NeedShowLastChanceSpecialProductWindow() const;
    bool NeedShowPiggyBankFull() const;
    bool NeedShowPiggyBankLastChance() const;
    bool NeedShowPiggyBankWindow() const;
    bool NeedShowPiggyBankCanBuy() const;
    void ShowedSpecialProductWindow();
    void ShowedLastChanceSpecialProductWindow();

protected:
    PiggyBankTopic() = default;
    ~PiggyBankTopic() = default;

    std::shared_ptr<Ornavel::PiggyBank> piggyBank_;
    PiggyBankTypeMap piggyBankTypes_;
};

}  // namespace Ornavel
