/*
 * Plays named states that ease a node's scale and alpha and fire timed events. Update enters the
 * default state when there is none, otherwise looks for a transition; if no state was entered, it
 * moves the time on, applies the eased values and fires the events just passed. Callbacks may
 * switch states midway, so entries_ goes up at each entry and enable, and code compares it with an
 * earlier copy to know when to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Animator::AddState(const std::string& name, AnimatorState state) {
    if (states_.empty()) defaultState_ = name;
    // A stable sort keeps events of equal time in the order they were given.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    states_[name] = std::move(state);
}

bool Animator::HasState(const std::string& name, const char* what) const {
    if (states_.contains(name)) return true;
    Log::Warning(std::string(what) + ": the animator of " + GetNode().Path() + " has no state \"" + name + "\"");
    return false;
}

void Animator::AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from) {
    // The target must have been added already, or the transition is dropped; from is not checked.
    if (!HasState(to, "Transition")) return;
    transitions_.push_back({from, to, trigger, {}, 0});
    // Keeps the present value when the trigger is already known, so a further transition on it
    // does not clear it.
    triggers_.try_emplace(trigger, false);
}

void Animator::AddIntegerTransition(const std::string& parameter, int value, const std::string& to,
                                    const std::string& from) {
    if (!HasState(to, "Transition")) return;
    transitions_.push_back({from, to, {}, parameter, value});
    integers_.try_emplace(parameter, 0);
}

void Animator::SetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        Log::Warning("The animator of " + GetNode().Path() + " has no trigger \"" + name + "\"");
        return;
    }
    // Stays set until a transition takes it, so a trigger with no fitting transition yet can act
    // in a later state.
    it->second = true;
}

void Animator::SetInteger(const std::string& name, int value) {
    auto it = integers_.find(name);
    if (it == integers_.end()) {
        Log::Warning("The animator of " + GetNode().Path() + " has no integer \"" + name + "\"");
        return;
    }
    it->second = value;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& name) {
    if (HasState(name, "Play")) Enter(name);
}

void Animator::SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

void Animator::OnEnable() {
    // With no current state, the next Update enters the default one again; triggers and integers
    // keep their values.
    current_.clear();
    time_ = 0.0f;
    changing_ = false;
    ++entries_;
}

void Animator::Update() {
    const std::uint64_t entry = entries_;
    if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
    if (!current_.empty() && entries_ == entry) TakeTransition();
    // A state entered in this update starts moving at the next.
    if (current_.empty() || entries_ != entry) return;
    const float delta = Time::DeltaTime() * speed_;
    // Written as a negation so that a NaN delta stops here too.
    if (!(delta > 0.0f)) return;
    const float from = time_;
    time_ += delta;
    ApplyChanges();
    FireEvents(from, time_);
}

// The first fitting transition in order of adding wins. A trigger is used up only when the from
// state fits, and it may re-enter the current state. An integer transition to the current state is
// skipped, or it would restart that state at every update while the value holds.
void Animator::TakeTransition() {
    for (const Transition& transition : transitions_) {
        if (!transition.from.empty() && transition.from != current_) continue;
        if (!transition.trigger.empty()) {
            bool& set = triggers_[transition.trigger];
            if (!set) continue;
            set = false;
        } else if (current_ == transition.to || integers_[transition.parameter] != transition.value) {
            continue;
        }
        Enter(transition.to);
        return;
    }
}

void Animator::Enter(const std::string& name) {
    const AnimatorState& state = states_.at(name);
    current_ = name;
    time_ = 0.0f;
    const std::uint64_t entry = ++entries_;
    // Easing starts from what the node shows now, so a state that interrupts another does not
    // jump.
    fromScale_ = std::as_const(GetNode()).Rect().localScale;
    const CanvasGroup* group = GetNode().GetComponent<CanvasGroup>();
    fromAlpha_ = group ? group->Alpha() : 1.0f;
    changing_ = state.scale || state.alpha;
    ApplyChanges();  // a state of no length takes its values at once
    if (state.onEnter) {
        auto onEnter = state.onEnter;  // the callback may replace the state
        onEnter(GetNode());
        if (entries_ != entry) return;
    }
    // The open lower bound lets events at time 0 or earlier fire on entry.
    FireEvents(-std::numeric_limits<float>::infinity(), 0.0f);
}

void Animator::FireEvents(float from, float to) {
    const std::uint64_t entry = entries_;
    // Looked up afresh after each callback, which may change the states.
    for (std::size_t index = 0; index < states_.at(current_).events.size(); ++index) {
        const AnimationEvent& event = states_.at(current_).events[index];
        if (event.time <= from || event.time > to || !event.callback) continue;
        auto callback = event.callback;
        callback(GetNode());
        if (entries_ != entry) return;
    }
}

void Animator::ApplyChanges() {
    if (!changing_) return;
    const AnimatorState& state = states_.at(current_);
    // At time 0.25 of a length of 0.5 the share is 0.5. Past the end it stays at 1.
    const float share = state.length > 0.0f ? std::min(time_ / state.length, 1.0f) : 1.0f;
    const float eased = Eased(state.ease, share);
    if (state.scale) {
        GetNode().Rect().localScale = {std::lerp(fromScale_.x, state.scale->x, eased),
                                       std::lerp(fromScale_.y, state.scale->y, eased)};
    }
    if (state.alpha) {
        if (auto* group = GetNode().GetComponent<CanvasGroup>()) {
            group->SetAlpha(std::lerp(fromAlpha_, *state.alpha, eased));
        }
    }
    // Once the end values are written the node is left alone, so other code may change them; time
    // still runs on, and events beyond the length still fire.
    if (share >= 1.0f) changing_ = false;
}

}  // namespace engine
