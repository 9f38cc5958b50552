#include "engine/input/Input.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameCode.h"
#include "engine/Node.h"
#include "engine/ServiceSlot.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollHandler.h"

namespace engine {

namespace {

struct QueuedEvent {
    enum class Kind { Down, Move, Up, Key, Text, Scroll } kind;
    Vector2 position{};  // of the pointer; the wheel's turn for a scroll
    std::string text{};
};

// The input of the running engine: what is queued, this frame's state, the press under way and the focus.
struct InputState : ServiceSlot<InputState> {
    std::deque<QueuedEvent> queue;
    Vector2 position;
    bool held = false;
    bool pressed = false;   // this frame
    bool released = false;  // this frame
    bool moved = false;     // this frame, while held
    bool key = false;       // this frame
    // The handler the current press went to.
    Ref<Component> pressedHandler;
    // Where the press began, and the dragging handler above a control pressed inside it (a list of buttons),
    // which takes the press over once the pointer wanders past DragSlop.
    Vector2 pressPosition;
    Ref<Component> dragOwner;
    Ref<InputField> focused;
};

void Queue(QueuedEvent event) { InputState::Current().queue.push_back(std::move(event)); }

// The nearest component at or above `node` that is a T and `usable`.
template <class T, class Usable>
T* NearestAbove(const Node* node, Usable usable) {
    for (; node; node = node->Parent()) {
        for (auto& component : node->Components()) {
            auto* found = dynamic_cast<T*>(component.get());
            if (found && usable(*component)) return found;
        }
    }
    return nullptr;
}

PointerHandler* HandlerOf(const Node* node) {
    return NearestAbove<PointerHandler>(node, [](const Component& component) { return component.Enabled(); });
}

ScrollHandler* ScrollHandlerOf(const Node* node) {
    return NearestAbove<ScrollHandler>(node, [](const Component& component) { return component.IsLive(); });
}

// How far, in screen units, a press on a control may wander and still be the control's tap.
constexpr float DragSlop = 10.0f;

// The nearest enabled handler above `pressed`'s node that follows drags.
Component* DragOwnerAbove(const Component& pressed) {
    auto* owner = NearestAbove<DragHandler>(pressed.GetNode().Parent(), [](const Component& component) {
        return component.Enabled() && dynamic_cast<const PointerHandler*>(&component);
    });
    return dynamic_cast<Component*>(owner);
}

// The handler of the current press, when it follows drags and takes the pointer now.
DragHandler* Dragged() {
    InputState& state = InputState::Current();
    auto* drag = dynamic_cast<DragHandler*>(state.pressedHandler.Get());
    auto* handler = dynamic_cast<PointerHandler*>(state.pressedHandler.Get());
    return drag && handler && handler->TakesPointer() ? drag : nullptr;
}

// The pressed pointer is at `position`: a press on a control that wandered past the slop is no longer its tap but
// a drag of the handler around it; the handler that follows the press is told.
void PressMoved(Vector2 position) {
    InputState& state = InputState::Current();
    if (Component* owner = state.dragOwner.Get()) {
        const Vector2 away{position.x - state.pressPosition.x, position.y - state.pressPosition.y};
        if (away.x * away.x + away.y * away.y > DragSlop * DragSlop) {
            state.dragOwner.Reset();
            state.pressedHandler = owner;
            if (DragHandler* drag = Dragged()) drag->OnPointerDown(state.pressPosition);
        }
    }
    if (DragHandler* drag = Dragged()) drag->OnDrag(position);
}

}  // namespace

class Input::Stage : public FrameStage {
public:
    // A control's handler (a click, a drag, a turn of the wheel, typed text) is the game's code: what it throws
    // is logged, and the events still queued wait for the next frame.
    void Run() override { GameCode::Run("an input handler", nullptr, [] { Input::RunFrame(); }); }
};

void Input::Install(Engine& engine) {
    InputState::Install(std::make_shared<InputState>());
    engine.SetInputStage(std::make_unique<Stage>());
}

void Input::PointerDown(Vector2 position) { Queue({QueuedEvent::Kind::Down, position}); }

void Input::PointerMove(Vector2 position) { Queue({QueuedEvent::Kind::Move, position}); }

void Input::PointerUp(Vector2 position) { Queue({QueuedEvent::Kind::Up, position}); }

void Input::KeyDown() { Queue({QueuedEvent::Kind::Key, {}}); }

void Input::Scroll(Vector2 delta) { Queue({QueuedEvent::Kind::Scroll, delta}); }

void Input::TypeText(std::string text) { Queue({QueuedEvent::Kind::Text, {}, std::move(text)}); }

InputField* Input::FocusedField() { return InputState::Current().focused.Get(); }

void Input::Focus(InputField* field) { InputState::Current().focused = field; }

void Input::TapNode(const Node& node) {
    Vector2 centre = node.WorldRect().Center();
    PointerDown(centre);
    PointerUp(centre);
}

bool Input::HasPendingEvents() { return !InputState::Current().queue.empty(); }

Node* Input::RaycastTopmost(Vector2 point) {
    if (!Engine::Exists()) return nullptr;
    auto entries = DrawList::Collect(Engine::Current().Scenes());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->RaycastTarget()) continue;
        if (it->clip && !it->clip->Contains(point)) continue;  // masked away
        Node& node = it->graphic->GetNode();
        if (node.WorldRect().Contains(point)) return &node;
    }
    return nullptr;
}

PointerHandler* Input::HandlerAt(Vector2 point) { return HandlerOf(RaycastTopmost(point)); }

bool Input::TakesTap(const Node& node) {
    PointerHandler* handler = nullptr;
    for (auto& component : node.Components()) {
        handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && component->Enabled()) break;
        handler = nullptr;
    }
    if (!handler || !handler->TakesPointer()) return false;
    return HandlerAt(node.WorldRect().Center()) == handler;
}

void Input::RunFrame() {
    InputState& state = InputState::Current();
    state.pressed = state.released = state.moved = state.key = false;
    while (!state.queue.empty()) {
        QueuedEvent event = state.queue.front();
        state.queue.pop_front();
        switch (event.kind) {
        case QueuedEvent::Kind::Key:
            state.key = true;
            continue;
        case QueuedEvent::Kind::Text:
            if (InputField* field = state.focused.Get()) field->Type(event.text);
            continue;
        case QueuedEvent::Kind::Scroll:
            if (ScrollHandler* handler = ScrollHandlerOf(RaycastTopmost(state.position))) {
                handler->OnScroll(event.position);
            }
            continue;
        case QueuedEvent::Kind::Move: {
            bool dragged = state.held && !(event.position == state.position);
            state.position = event.position;
            if (dragged) {
                state.moved = true;
                PressMoved(event.position);
            }
            continue;
        }
        case QueuedEvent::Kind::Down:
            state.position = event.position;
            // A second press without a release is only a move.
            if (state.held) {
                state.moved = true;
                PressMoved(event.position);
                continue;
            }
            state.held = true;
            state.pressed = true;
            state.pressPosition = event.position;
            state.pressedHandler = dynamic_cast<Component*>(HandlerAt(event.position));
            state.dragOwner.Reset();
            if (Component* pressed = state.pressedHandler.Get(); pressed && !dynamic_cast<DragHandler*>(pressed)) {
                state.dragOwner = DragOwnerAbove(*pressed);
            }
            if (state.focused.Get() && state.pressedHandler.Get() != state.focused.Get()) state.focused.Reset();
            if (DragHandler* drag = Dragged()) drag->OnPointerDown(event.position);
            break;
        case QueuedEvent::Kind::Up: {
            if (!state.held) {
                state.position = event.position;
                continue;
            }
            if (!(event.position == state.position)) {
                state.position = event.position;
                PressMoved(event.position);
            }
            state.held = false;
            state.dragOwner.Reset();
            state.released = true;
            auto* pressed = dynamic_cast<PointerHandler*>(state.pressedHandler.Get());
            state.pressedHandler.Reset();
            if (pressed && HandlerAt(event.position) == pressed && pressed->TakesPointer()) {
                pressed->OnPointerClick(event.position);
            }
            break;
        }
        }
        break;  // one press or release a frame
    }
}

bool Input::PointerPressedThisFrame() { return InputState::Current().pressed; }

bool Input::PointerReleasedThisFrame() { return InputState::Current().released; }

bool Input::PointerHeld() { return InputState::Current().held; }

Vector2 Input::PointerPosition() { return InputState::Current().position; }

int Input::TouchCount() {
    const InputState& state = InputState::Current();
    return state.held || state.released ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    InputState& state = InputState::Current();
    if (index < 0 || index >= TouchCount()) throw std::out_of_range("No touch " + std::to_string(index));
    Touch touch;
    touch.position = state.position;
    if (state.pressed) {
        touch.phase = TouchPhase::Began;
    } else if (state.released) {
        touch.phase = TouchPhase::Ended;
    } else {
        touch.phase = state.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    return touch;
}

bool Input::AnyKeyDown() {
    const InputState& state = InputState::Current();
    return state.key || state.pressed;
}

}  // namespace engine
