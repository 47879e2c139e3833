#pragma once
// The board's background image, darkened while the Octopus debuff holds. A fade blends from the
// other colour to the target in about a third of a second of real time, so it runs during a
// pause too; at most one fade runs, and a new call stops it. Lives with the board.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Ornavel::Game {

class GridBg : public Engine::Behaviour {
public:
    // Dark (value true) or normal colour, at once or with a fade. On an inactive board the
    // colour is set at once, since no fade can run there.
    void Darken(bool value, bool animation);
    bool IsAnimating() const { return !animationCoroutine_.IsDone(); }

    // The image of the object itself unless the template wires another.
    Engine::Image* GetImage() const { return image_.Get(); }
    void SetImage(Engine::Image* image);
    Engine::Color NormalColor() const { return normalColor_; }
    void SetNormalColor(Engine::Color color) { normalColor_ = color; }
    Engine::Color DarkColor() const { return darkColor_; }
    void SetDarkColor(Engine::Color color) { darkColor_ = color; }

protected:
    void Awake() override;

private:
    Engine::Routine AnimationCoroutine(Engine::Color fromColor, Engine::Color toColor);
    void SetColor(Engine::Color color);

    Engine::Ref<Engine::Image> image_;
    Engine::Color normalColor_ = Engine::Color::White();
    Engine::Color darkColor_{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::RoutineHandle animationCoroutine_;
};

}  // namespace Ornavel::Game
