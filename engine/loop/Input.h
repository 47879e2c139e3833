#pragma once
// Keys and pointers as seen by this frame. Process-wide, main thread only. Tests and the desktop
// window inject events at any time; the input phase of the next frame turns them into that
// frame's state, in the order they came, and the free phase ends it: a press is "down" for
// exactly one frame and a release "up" for exactly one frame, whatever the frame rate.
//
// Pointers are touches with ids from 0 (the desktop mouse is pointer 0). The first touch down is
// the primary pointer, which is also reported as mouse button 0. In single-touch mode (the
// default is multi-touch) events of any other pointer are dropped while one is down. An event
// system reads `PointerEvents()` for the presses, moves and releases of this frame in order.
#include <vector>

#include "engine/loop/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind { Down, Move, Up };

struct PointerEvent {
    int pointerId = 0;
    PointerEventKind kind = PointerEventKind::Down;
    Vector2 position;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Only button 0 (the primary pointer) exists.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's last position; it stays after the release.
    static Vector2 MousePosition();

    // The touches of this frame, those that ended in it included.
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static const std::vector<PointerEvent>& PointerEvents();

    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // A press and a release delivered in the same frame (a back-key tap).
    static void InjectKeyTap(KeyCode key);
    static void InjectPointerDown(Vector2 position, int pointerId = 0);
    static void InjectPointerMove(Vector2 position, int pointerId = 0);
    static void InjectPointerUp(Vector2 position, int pointerId = 0);

private:
    friend class Loop;

    static void BeginFrame();
    static void EndFrame();
    static void Reset();
};

}  // namespace Engine
