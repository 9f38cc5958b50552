#pragma once
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "ScriptLine.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"

namespace vellora {

// Plays the game from a script, one command a line, on a manual device clock, in frames of 1/60 s:
//   tap PATH, drag PATH DX DY, type PATH TEXT, frames N, wait SECONDS, clock +SECONDS, expect-text PATH TEXT,
//   screenshot FILE, tree, sounds, toast KIND SECONDS HEAD|BODY, popup TEMPLATE [TEXT|TEXT…], quit.
// `sounds` prints the plays asked of the audio manager since the last `sounds` as one JSON array.
// A toast (success, warning or error) and a popup (its label slots filled in order, each button hiding it) show
// what the game shows, for scripted looks at them; "\n" in their texts breaks a line.
// Blank lines and lines starting with # are skipped. A line that cannot be run stops the run with its number
// and the reason on the error stream (status 2); an expect-text that does not hold stops it with the expected
// and the actual text (status 1).
class HeadlessDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    HeadlessDriver(engine::Engine& engine, engine::Renderer& renderer, engine::ManualClock& clock, std::ostream& out,
                   std::ostream& err);

    // Runs the lines of `script` until its end or `quit`; returns the exit status.
    int Run(std::istream& script);

private:
    // False at quit.
    bool RunLine(ScriptLine& line);
    void Tap(ScriptLine& line);
    void Drag(ScriptLine& line);
    void Type(ScriptLine& line);
    void Frames(ScriptLine& line);
    void Wait(ScriptLine& line);
    void MoveClock(ScriptLine& line);
    void ExpectText(ScriptLine& line);
    void Screenshot(ScriptLine& line);
    void Tree(ScriptLine& line);
    void Sounds(ScriptLine& line);
    void Toast(ScriptLine& line);
    void Popup(ScriptLine& line);

    engine::Node& NodeAt(const std::string& path) const;
    // Why a press at the node's centre would not reach it: not active, or another node covers it; "" when none.
    static std::string Unreachable(const engine::Node& node);
    // Runs frames until the queued input is taken.
    void StepUntilInputTaken();
    void Step();

    engine::Engine& engine_;
    engine::Renderer& renderer_;
    engine::ManualClock& clock_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t soundsShown_ = 0;  // audio records printed by `sounds` so far
};

}  // namespace vellora
