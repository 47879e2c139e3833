/*
 * Activates the hint, then fills its round label and chip icon from the arguments, skipping
 * whichever part is unset.
 */
#include "tutorial/steps/LuckyChipStep.h"

#include "base/Log.h"
#include "game/rules/GameResources.h"
#include "core/localization/Localization.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Tutorial::Steps {

void LuckyChipStep::SetParts(Engine::Text* numberText, Engine::Image* iconImage) {
    numberText_ = numberText;
    iconImage_ = iconImage;
}

void LuckyChipStep::Show(bool /*withAnimation*/) {
    Base::Log::Warning("LuckyChipStep", "Use another Show");
}

void LuckyChipStep::Show(int roundNumber, bool isFinal, Game::E_ChipType luckyChipType, bool withAnimation) {
    ShowView(withAnimation);
    if (Engine::Text* text = numberText_.Get()) {
        const Core::Localization* localization = Core::Localization::Instance();
        // The final round ignores roundNumber: (5, true) gives the plain final text, while (2,
        // false) passes 2 to the numbered one.
        text->SetText(isFinal ? localization->Get("game_round_final")
                              : localization->Get("game_round_number", roundNumber));
    }
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(Core::GameResources::GetChipIconSprite(luckyChipType));
        // The native size comes from the sprite, so this must follow SetSprite; it replaces the
        // size the icon was built with.
        icon->SetNativeSize();
    }
}

}  // namespace Ornavel::Tutorial::Steps
