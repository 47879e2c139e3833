#pragma once
// Key codes the game reads. The platform's back key is reported as Escape. Mouse0 stands for
// the primary pointer, so `GetKeyDown(KeyCode::Mouse0)` matches a press of the first touch or the
// left mouse button.
namespace Engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Mouse0,
    Count
};

}  // namespace Engine
