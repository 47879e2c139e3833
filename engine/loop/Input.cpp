/*
 * Turns injected key and pointer events into state that can be polled for one frame. The inject
 * calls only queue; BeginFrame applies the queues to one process-wide InputState, the getters read
 * it, and EndFrame clears what lasts a single frame. An event injected after BeginFrame therefore
 * waits for the next frame. Mouse button 0 and Mouse0 have no state of their own: they are read
 * from the oldest touch.
 */
#include "engine/loop/Input.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = false;
};

// The flags stand beside the phase because a frame can hold both a press and a release, while the
// phase then shows only Ended.
struct TouchState {
    Touch touch;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

struct InputState {
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> up{};
    std::vector<KeyEvent> queuedKeys;
    std::vector<PointerEvent> queuedPointers;

    // One entry per pointer id, oldest first; Primary relies on this order.
    std::vector<TouchState> touches;
    std::vector<PointerEvent> frameEvents;
    Vector2 mousePosition;
    bool multiTouch = true;
};

ENGINE_EVERY_FRAME InputState& State() {
    static InputState state;
    return state;
}

std::size_t IndexOf(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// Keeps None and Mouse0 out of the key arrays, and Count too, which would index one past their
// end.
bool ValidKey(KeyCode key) {
    return key != KeyCode::None && key != KeyCode::Count && key != KeyCode::Mouse0;
}

TouchState* FindTouch(int pointerId) {
    for (TouchState& state : State().touches) {
        if (state.touch.fingerId == pointerId) {
            return &state;
        }
    }
    return nullptr;
}

// The primary pointer is the oldest touch of this frame.
const TouchState* Primary() {
    const auto& touches = State().touches;
    return touches.empty() ? nullptr : &touches.front();
}

bool HasOtherLiveTouch(int pointerId) {
    for (const TouchState& state : State().touches) {
        if (state.touch.fingerId != pointerId && state.touch.phase != TouchPhase::Ended) {
            return true;
        }
    }
    return false;
}

void ApplyPointer(const PointerEvent& event) {
    InputState& state = State();
    TouchState* existing = FindTouch(event.pointerId);
    // Only a pointer not yet listed is dropped, so switching to single touch does not cut off
    // fingers already down. A touch that has ended this frame does not block a new one.
    if (!state.multiTouch && HasOtherLiveTouch(event.pointerId) && existing == nullptr) {
        return;
    }
    switch (event.kind) {
        case PointerEventKind::Down:
            if (existing != nullptr && existing->touch.phase != TouchPhase::Ended) {
                return;
            }
            // A pointer that lifts and lands again within one frame reuses its entry, which keeps
            // the ids in the list unique.
            if (existing == nullptr) {
                state.touches.push_back(TouchState{});
                existing = &state.touches.back();
            }
            existing->touch = Touch{event.pointerId, event.position, TouchPhase::Began};
            existing->pressedThisFrame = true;
            existing->releasedThisFrame = false;
            break;
        case PointerEventKind::Move:
            if (existing == nullptr || existing->touch.phase == TouchPhase::Ended) {
                return;
            }
            existing->touch.position = event.position;
            // A press stays visible for its whole frame: Down at (10, 10) then Move to (20, 20)
            // leaves phase Began at (20, 20), and the event list holds both.
            if (existing->touch.phase != TouchPhase::Began) {
                existing->touch.phase = TouchPhase::Moved;
            }
            break;
        case PointerEventKind::Up:
            if (existing == nullptr || existing->touch.phase == TouchPhase::Ended) {
                return;
            }
            existing->touch.position = event.position;
            existing->touch.phase = TouchPhase::Ended;
            existing->releasedThisFrame = true;
            break;
    }
    // Ignored events have returned above, so a move with no touch down changes neither the mouse
    // position nor the event list.
    if (existing == Primary()) {
        state.mousePosition = event.position;
    }
    state.frameEvents.push_back(event);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    if (key == KeyCode::Mouse0) {
        return GetMouseButton(0);
    }
    return ValidKey(key) && State().held[IndexOf(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    if (key == KeyCode::Mouse0) {
        return GetMouseButtonDown(0);
    }
    return ValidKey(key) && State().down[IndexOf(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    if (key == KeyCode::Mouse0) {
        return GetMouseButtonUp(0);
    }
    return ValidKey(key) && State().up[IndexOf(key)];
}

// After a press and release within one frame this is false, while the Down and Up queries are both
// true.
bool Input::GetMouseButton(int button) {
    const TouchState* primary = Primary();
    return button == 0 && primary != nullptr && primary->touch.phase != TouchPhase::Ended;
}

bool Input::GetMouseButtonDown(int button) {
    const TouchState* primary = Primary();
    return button == 0 && primary != nullptr && primary->pressedThisFrame;
}

bool Input::GetMouseButtonUp(int button) {
    const TouchState* primary = Primary();
    return button == 0 && primary != nullptr && primary->releasedThisFrame;
}

Vector2 Input::MousePosition() {
    return State().mousePosition;
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        // The default value reads as finger 0 in phase Began, so callers must check the index
        // against TouchCount. The index is a place in the list, not a finger id.
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)].touch;
}

bool Input::IsMultiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}

// Refers to the live list, which EndFrame empties; copy it to keep events past the frame.
const std::vector<PointerEvent>& Input::PointerEvents() {
    return State().frameEvents;
}

void Input::InjectKeyDown(KeyCode key) {
    if (ValidKey(key)) {
        State().queuedKeys.push_back(KeyEvent{key, true});
    }
}

void Input::InjectKeyUp(KeyCode key) {
    if (ValidKey(key)) {
        State().queuedKeys.push_back(KeyEvent{key, false});
    }
}

// The order matters: BeginFrame then sets down and up for the frame and leaves the key not held.
// The other way round it would stay held.
void Input::InjectKeyTap(KeyCode key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

void Input::InjectPointerDown(Vector2 position, int pointerId) {
    State().queuedPointers.push_back(PointerEvent{pointerId, PointerEventKind::Down, position});
}

void Input::InjectPointerMove(Vector2 position, int pointerId) {
    State().queuedPointers.push_back(PointerEvent{pointerId, PointerEventKind::Move, position});
}

void Input::InjectPointerUp(Vector2 position, int pointerId) {
    State().queuedPointers.push_back(PointerEvent{pointerId, PointerEventKind::Up, position});
}

ENGINE_EVERY_FRAME void Input::BeginFrame() {
    InputState& state = State();
    for (const KeyEvent& event : state.queuedKeys) {
        const std::size_t index = IndexOf(event.key);
        if (event.down) {
            // A repeated press of a key already held is not a new one, so down stays false until a
            // release comes between.
            if (!state.held[index]) {
                state.down[index] = true;
            }
            state.held[index] = true;
        } else {
            // A release always counts, even of a press the engine never saw (a key held since
            // before start-up): the back key must never be swallowed.
            state.up[index] = true;
            state.held[index] = false;
        }
    }
    state.queuedKeys.clear();
    // Events may be injected while these are applied (a hook never runs here, but stay safe).
    std::vector<PointerEvent> pointers;
    pointers.swap(state.queuedPointers);
    for (const PointerEvent& event : pointers) {
        ApplyPointer(event);
    }
}

ENGINE_EVERY_FRAME void Input::EndFrame() {
    InputState& state = State();
    state.down.fill(false);
    state.up.fill(false);
    state.frameEvents.clear();
    // Ended touches must go before the loop below, which would turn them into Stationary ones that
    // stay on. The order of the rest is kept, so the next oldest becomes primary.
    std::erase_if(state.touches, [](const TouchState& t) { return t.touch.phase == TouchPhase::Ended; });
    for (TouchState& touch : state.touches) {
        touch.pressedThisFrame = false;
        touch.releasedThisFrame = false;
        touch.touch.phase = TouchPhase::Stationary;
    }
}

void Input::Reset() {
    // Also drops events still queued and turns multi-touch back on.
    State() = InputState{};
}

}  // namespace Engine
