/*
 * Puts the two given numbers into the hint's labels as decimal text once ShowView has activated
 * the view. A label that SetParts left null is skipped without affecting the other.
 */
#include "tutorial/steps/AttackAndDefenseStep.h"

#include <string>

#include "base/Log.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Tutorial::Steps {

void AttackAndDefenseStep::SetParts(Engine::Text* attackText, Engine::Text* defenseText) {
    attackText_ = attackText;
    defenseText_ = defenseText;
}

void AttackAndDefenseStep::Show(bool /*withAnimation*/) {
    Base::Log::Warning("AttackAndDefenseStep", "Use another Show");
}

void AttackAndDefenseStep::Show(int attack, int defense, bool withAnimation) {
    // Activating first lets Awake run before the labels are written on the first show.
    ShowView(withAnimation);
    if (Engine::Text* text = attackText_.Get()) {
        text->SetText(std::to_string(attack));
    }
    if (Engine::Text* text = defenseText_.Get()) {
        text->SetText(std::to_string(defense));
    }
}

}  // namespace Ornavel::Tutorial::Steps
