/*
 * Fills the icon and count of one received item: Set takes both from the item and hands the number
 * to SetCount, which writes 5 as "x5".
 */
#include "menu/battleevents/ReceivedItemView.h"

#include "base/Format.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Menu::BattleEvents {

void ReceivedItemView::Set(const ReceivedItem& receivedItem) {
    SetIcon(ReceivedItemResources::GetIconSprite(receivedItem));
    SetCount(receivedItem.Count());
}

void ReceivedItemView::SetName(const std::string& /*value*/) {}

void ReceivedItemView::SetCount(int value) {
    if (Engine::Text* text = CountText()) {
        text->SetText(Base::Format("x{0}", value));
    }
}

}  // namespace Ornavel::Menu::BattleEvents
