#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;

// A callback at a moment of a state. Callbacks get the animator's node, so that a copied animator calls the
// components of its own copy.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the state, at speed 1
    std::function<void(Node&)> callback;
};

// A named state: what entering it does and what it changes over its length. A state holds its end once its
// length has passed.
struct AnimatorState {
    float length = 0.0f;              // seconds at speed 1
    std::optional<Vector2> scale;     // the node's local scale goes here over the length
    std::optional<float> alpha;       // the alpha of the node's canvas group goes here over the length
    Ease ease = Ease::Linear;
    std::function<void(Node&)> onEnter;
    std::vector<AnimationEvent> events;  // each called once, when the state's time reaches it
};

// Plays named states on its node in game time, times its speed. The first state added is the default: it is
// entered at the animator's first update and at the first update after each enable. Transitions, set by the
// scene builder, lead from a state (or from any) to another on a trigger or on an integer parameter's value;
// the first that holds is taken at the next update.
class Animator : public Component {
public:
    // A state of a name already added replaces it.
    void AddState(const std::string& name, AnimatorState state);
    // States come first: a transition to a state not added yet is logged and left out.
    // On trigger `trigger`, from state `from` (empty: any state) to `to`. Taking it uses the trigger up.
    void AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from = {});
    // While integer `parameter` equals `value`, from `from` (empty: any state) to `to`, unless in `to` already.
    void AddIntegerTransition(const std::string& parameter, int value, const std::string& to,
                              const std::string& from = {});

    // A trigger stays set until a transition uses it. Names no transition uses are logged and ignored.
    void SetTrigger(const std::string& name);
    // Names no transition uses are logged and ignored.
    void SetInteger(const std::string& name, int value);
    // 0 until set.
    int GetInteger(const std::string& name) const;

    // Enters state `name` from its start now, the same one included; an unknown name is logged and ignored.
    void Play(const std::string& name);
    // Negative and NaN read as 0 (standing still).
    void SetSpeed(float speed);
    float Speed() const { return speed_; }

    // The state played now; empty before the first.
    const std::string& CurrentState() const { return current_; }
    // Seconds into the current state, at speed 1.
    float StateTime() const { return time_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;        // empty for an integer transition
        std::string parameter;
        int value = 0;
    };

    bool HasState(const std::string& name, const char* what) const;
    void Enter(const std::string& name);
    // Calls the events of the current state due after `from` up to `to`, until a callback leaves the state.
    void FireEvents(float from, float to);
    void ApplyChanges();
    void TakeTransition();

    std::map<std::string, AnimatorState> states_;
    std::string defaultState_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> integers_;
    float speed_ = 1.0f;

    std::string current_;
    float time_ = 0.0f;
    std::uint64_t entries_ = 0;  // counts entries, so callbacks that play another state end the old one's work
    bool changing_ = false;      // the state's scale or alpha is still on its way
    Vector2 fromScale_;
    float fromAlpha_ = 1.0f;
};

}  // namespace engine
