#pragma once
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Engine;
class InputField;
class Node;
class PointerHandler;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// A finger on the screen (the primary pointer), as read in this frame.
struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

// Pointer and key input. Front-ends and tests inject events at any time; they are queued and taken at the
// engine's input stage, where presses and releases are routed to controls and the per-frame state below is set.
// Positions are in canvas units (origin bottom-left, y up); a window maps its pixels to them (WindowInput).
//
// There is one primary pointer, which reads as the mouse and as touch 0. A frame takes at most one press or
// release (with the moves queued before it), so a press and its release are seen in two frames, as on a device.
//
// A press goes to the nearest pointer handler at or above the topmost graphic under the point; a release over
// the same handler, while it takes the pointer, clicks it. A handler that also follows drags hears of the press
// and of every move of the held pointer until its release, wherever the pointer goes.
//
// A turn of the wheel goes to the nearest scroll handler at or above the topmost graphic under the pointer.
//
// Typed text goes to the focused input field: a tap on a field focuses it, a press anywhere else takes the focus
// away.
class Input {
public:
    // Sets the engine's input stage and forgets all earlier input.
    static void Install(Engine& engine);

    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    static void KeyDown();
    // Queues a turn of the mouse wheel by `delta` notches (y > 0: away from the player), for the scroll handler
    // under the pointer when it is taken.
    static void Scroll(Vector2 delta);
    // Queues typed text (UTF-8) for the input field focused when it is taken; dropped when none is.
    static void TypeText(std::string text);
    // Queues a press and a release at the centre of the node's rect.
    static void TapNode(const Node& node);
    // Events queued that no frame has taken yet.
    static bool HasPendingEvents();

    // The node of the topmost graphic under the point that the pointer can hit; nullptr when none.
    static Node* RaycastTopmost(Vector2 point);
    // The node has a pointer handler that takes the pointer and that a tap at the node's centre would reach.
    static bool TakesTap(const Node& node);

    // The input field typed text goes to; nullptr when none.
    static InputField* FocusedField();
    // Focuses `field` (nullptr: none).
    static void Focus(InputField* field);

    // --- this frame's state
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();
    static bool PointerHeld();
    // The primary pointer's last position.
    static Vector2 PointerPosition();
    // 1 while the pointer is held and in the frame of its release; 0 otherwise.
    static int TouchCount();
    // `index` below TouchCount(); others throw std::out_of_range.
    static Touch GetTouch(int index);
    // A key went down or the pointer was pressed in this frame.
    static bool AnyKeyDown();

private:
    class Stage;
    static void RunFrame();
    static PointerHandler* HandlerAt(Vector2 point);
};

}  // namespace engine
