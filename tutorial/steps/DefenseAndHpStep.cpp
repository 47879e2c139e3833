/*
 * Writes the given hit points into the hint's single label after ShowView has activated the view;
 * with no label set, the view still appears, just without the number.
 */
#include "tutorial/steps/DefenseAndHpStep.h"

#include <string>

#include "base/Log.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Tutorial::Steps {

void DefenseAndHpStep::SetHpText(Engine::Text* hpText) {
    hpText_ = hpText;
}

void DefenseAndHpStep::Show(bool /*withAnimation*/) {
    Base::Log::Warning("DefenseAndHpStep", "Use another Show");
}

void DefenseAndHpStep::Show(int hp, bool withAnimation) {
    ShowView(withAnimation);
    if (Engine::Text* text = hpText_.Get()) {
        text->SetText(std::to_string(hp));
    }
}

}  // namespace Ornavel::Tutorial::Steps
