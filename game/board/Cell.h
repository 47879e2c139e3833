#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/board/Pos2.h"

namespace Ornavel::Game {

// The touch target of one board cell, on the object "Cell_{col}_{row}" under the board. Its
// touch area is a box around the cell's centre that the board loop hit-tests (the engine has no
// physics): only a cell whose object is active in the hierarchy can be touched, so the tutorial
// switches single cells off and on by their objects, which it finds by the tag "Cell".
class Cell : public Engine::Component {
public:
    static constexpr const char* TAG = "Cell";
    static constexpr int LAYER = 8;
    // Layers 1 and 8: the mask of the board's touch ray.
    static constexpr int LAYER_MASK = 258;

    enum class ColliderSizeType { Normal = 0, Small = 1, Big = 2 };

    // Tags the object, stores the position and the three touch sizes ((width, height) grown or
    // shrunk by offset on both axes) and applies Normal.
    void Init(Pos2 pos, float width, float height, float offset);
    void SetColaderSize(ColliderSizeType type);

    Pos2 Pos() const { return pos_; }
    int Layer() const { return layer_; }
    ColliderSizeType SizeType() const { return sizeType_; }
    // The box of the current touch area, in the cell's own space, centred on its position.
    Engine::Vector2 ColliderSize() const { return colliderSize_; }
    // The touch area only reports touches; it never blocks anything.
    bool IsTrigger() const { return true; }

    // Whether a world point lies in the touch area (edges included) of an active cell.
    bool OverlapPoint(Engine::Vector3 worldPoint) const;

    std::string ToString() const;

private:
    Pos2 pos_ = Pos2::nonePos;
    int layer_ = 0;
    ColliderSizeType sizeType_ = ColliderSizeType::Normal;
    Engine::Vector2 normalSize_;
    Engine::Vector2 smallSize_;
    Engine::Vector2 bigSize_;
    Engine::Vector2 colliderSize_;
};

}  // namespace Ornavel::Game
