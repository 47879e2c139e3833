#pragma once
// A reward item of the battle event: its icon and "x" + count; the event's views show no names.
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Menu::BattleEvents {

class ReceivedItemView : public UI::ReceivedItemView {
public:
    void Set(const ReceivedItem& receivedItem) override;
    void SetName(const std::string& value) override;
    void SetCount(int value) override;
};

}  // namespace Ornavel::Menu::BattleEvents
