#pragma once
#include <memory>
#include <string>

#include "base/DateTime.h"

namespace Ornavel {

// A catalogue type of piggy bank.
class PiggyBankType {
public:
    PiggyBankType(int id, int minTaskValue, int maxTaskValue, int stepTaskValue, int productId)
        : Id(id),
          MinTaskValue(minTaskValue),
          MaxTaskValue(maxTaskValue),
          StepTaskValue(stepTaskValue),
          ProductId(productId) {}

    // Also the bank's level shown in its window.
    int Id;
    // The value from which the bank can be bought.
    int MinTaskValue;
    // The value at which it is full; progress stops there.
    int MaxTaskValue;
    // Added per won match.
    int StepTaskValue;
    // The store product that buys the bank.
    int ProductId;

    std::string ToString() const;
};

// The player's current piggy bank. Every held bank has its type: the mapping builds a bank only
// for a type the catalogue holds.
class PiggyBank {
public:
    PiggyBank(int id, Base::DateTime dateStart, Base::DateTime dateEnd, int currentValue, bool isBuy,
              std::shared_ptr<PiggyBankType> type);

    // The key of the two marks below.
    int Id;
    // UTC; the unset date when the server sent none.
    Base::DateTime DateStart;
    Base::DateTime DateEnd;
    int CurrentValue;
    bool IsBuy;
    std::shared_ptr<PiggyBankType> Type;
    // Shows of the full-bank window for this object; never stored.
    int FullShownInCurrentSessionCount = 0;

    bool CanBuy() const { return CurrentValue >= Type->MinTaskValue; }
    bool IsFull() const { return CurrentValue == Type->MaxTaskValue; }
    // The bank has expired (from its end instant on) and only the last-chance offer remains.
    bool IsLastChance() const;

    // Per-bank marks in the preference store, true when not 0.
    bool IsLastChanceShown() const;
    void SetIsLastChanceShown(bool value);
    bool IsCanBuyShown() const;
    void SetIsCanBuyShown(bool value);

    void AddProgress();
    // These three save the preference store.
    void SetLastChanceShown();
    void SetCanBuyShown();
    void ShowedPiggyBankFull();

    std::string ToString() const;
};

}  // namespace Ornavel
