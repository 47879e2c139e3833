#pragma once
#include <memory>

#include "engine/Event.h"

namespace Ornavel {

class PiggyBank;

// The piggy bank of the data store and the pacing of the special-offer windows.
class PiggyBankTopic {
public:
    // The new bank; may be null.
    static inline Engine::Event<std::shared_ptr<PiggyBank>> onPiggyBankChanged;
    static inline Engine::Event<> onPiggyBankProgressChanged;
    // The bought bank, before it is cleared.
    static inline Engine::Event<std::shared_ptr<PiggyBank>> onPiggyBankPurchased;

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

    // One step of progress for the bank held (a won match); does nothing while no bank is held.
    // The answer is whether the bank moved.
    bool AddPiggyBankProgress();
    // Whether the bank may be offered now; no bank is held yet, so it may not.
    bool IsPiggyBankAvailable() const;
    // The type of the bank held, which the piggy-bank reward of a won match names; 0 while no
    // bank is held.
    int PiggyBankTypeId() const;

protected:
    PiggyBankTopic() = default;
    ~PiggyBankTopic() = default;
};

}  // namespace Ornavel
