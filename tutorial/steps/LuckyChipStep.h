#pragma once
// The hint on the round's lucky chip: the round's number (or "final") and the chip's icon. Its
// plain show only logs "Use another Show" and leaves the view hidden.
#include "engine/scene/Ref.h"
#include "data/match/E_ChipType.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::Tutorial::Steps {

class LuckyChipStep : public WithNextButtonStep {
public:
    void Show(bool withAnimation) override;
    // Shows the view, then writes "game_round_final" when isFinal, else "game_round_number" with
    // the number, and sets the chip's icon at its native size.
    void Show(int roundNumber, bool isFinal, Game::E_ChipType luckyChipType, bool withAnimation);

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    void SetParts(Engine::Text* numberText, Engine::Image* iconImage);

private:
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Image> iconImage_;
};

}  // namespace Ornavel::Tutorial::Steps
