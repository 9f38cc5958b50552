/*
 * Runs a script against the engine, line by line. Run reads and numbers the lines, RunLine finds
 * the method for the first word in a table, and that method reads its own arguments from the
 * ScriptLine before it acts. Commands report trouble by throwing: Run turns a ScriptError into
 * status 2 and an ExpectationFailure into status 1, and lets other exceptions through. The pointer
 * and typing commands queue input and then step frames until it is taken, so the next line meets
 * its effects.
 */
#include "HeadlessDriver.h"

#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutRebuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioManager.h"
#include "platform/views/Views.h"
#include "shell/popups/MessagePopupManager.h"

namespace vellora {

namespace {
// An expect-text that did not hold.
class ExpectationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The latest moment a tick stamp can name (the last tick of the year 9999).
constexpr std::int64_t LastTick = 3'155'378'975'999'999'999LL;

// Texts the game shows may come from other players; bytes that are not UTF-8 are shown replaced.
std::string Json(const nlohmann::ordered_json& value) {
    // The indent of -1 keeps the whole value on one line, which the output of `tree` and `sounds`
    // relies on. The `false` leaves characters beyond ASCII unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Quoting as JSON escapes quotes and line breaks, so a message stays on one line whatever the text
// holds.
std::string Quoted(const std::string& text) { return Json(text); }

// The texts of a line's rest, split at '|', with "\n" standing for a line break.
std::vector<std::string> Texts(const std::string& rest) {
    // Starting with one empty text means the result is never empty: "" gives one empty text, "a|b"
    // gives "a" and "b", and "a|" gives "a" and "". A '|' cannot be escaped.
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '|') {
            texts.emplace_back();
        } else if (rest.compare(i, 2, "\\n") == 0) {
            // The pair matched is a backslash and the letter n; the extra step below skips the
            // letter.
            texts.back() += '\n';
            ++i;
        } else {
            texts.back() += rest[i];
        }
    }
    return texts;
}

void AddActive(const engine::Node& node, nlohmann::ordered_json& nodes) {
    // Returning here leaves out the whole subtree, not just this node. Otherwise a node is added
    // before its children, so the list runs depth first.
    if (!node.ActiveInHierarchy()) return;
    nlohmann::ordered_json described = {{"path", node.Path()}, {"tap", engine::Input::TakesTap(node)}};
    if (auto* text = node.GetComponent<engine::Text>()) described["text"] = text->GetText();
    nodes.push_back(std::move(described));
    for (auto& child : node.Children()) AddActive(*child, nodes);
}
}  // namespace

HeadlessDriver::HeadlessDriver(engine::Engine& engine, engine::Renderer& renderer, engine::ManualClock& clock,
                               std::ostream& out, std::ostream& err)
    : engine_(engine), renderer_(renderer), clock_(clock), out_(out), err_(err) {}

int HeadlessDriver::Run(std::istream& script) {
    std::string text;
    // The count goes up for skipped lines too, so the number in a message is the line's place in
    // the script.
    for (int number = 1; std::getline(script, text); ++number) {
        // The ScriptLine only views `text`, so it must not be used once the next getline has
        // overwritten it.
        ScriptLine line(text);
        if (line.Skipped()) continue;
        try {
            if (!RunLine(line)) return 0;
        } catch (const ExpectationFailure& failure) {
            // Flushing first puts what earlier commands printed ahead of the message when both
            // streams go to the same place.
            out_.flush();
            err_ << "script line " << number << ": " << failure.what() << std::endl;
            return 1;
        } catch (const ScriptError& error) {
            out_.flush();
            err_ << "script line " << number << ": " << error.what() << std::endl;
            return 2;
        }
    }
    // A read error ends the loop just as the end of the script does; bad() tells them apart, so a
    // script cut short does not count as done.
    if (script.bad()) {
        err_ << "cannot read the script to its end" << std::endl;
        return 2;
    }
    return 0;
}

bool HeadlessDriver::RunLine(ScriptLine& line) {
    using Command = void (HeadlessDriver::*)(ScriptLine&);
    // Built once, on the first line run. The methods share one signature, so a new command needs a
    // method and an entry here; `quit` stays outside because it alone has to return false.
    static const std::map<std::string, Command> commands = {
        {"tap", &HeadlessDriver::Tap},
        {"drag", &HeadlessDriver::Drag},
        {"type", &HeadlessDriver::Type},
        {"frames", &HeadlessDriver::Frames},
        {"wait", &HeadlessDriver::Wait},
        {"clock", &HeadlessDriver::MoveClock},
        {"expect-text", &HeadlessDriver::ExpectText},
        {"screenshot", &HeadlessDriver::Screenshot},
        {"tree", &HeadlessDriver::Tree},
        {"sounds", &HeadlessDriver::Sounds},
        {"toast", &HeadlessDriver::Toast},
        {"popup", &HeadlessDriver::Popup},
    };
    std::string name = line.Word("command");
    if (name == "quit") {
        line.End();
        return false;
    }
    auto command = commands.find(name);
    if (command == commands.end()) throw ScriptError("unknown command \"" + name + "\"");
    (this->*command->second)(line);
    return true;
}

engine::Node& HeadlessDriver::NodeAt(const std::string& path) const {
    // Where a node is depends on the layouts: a script may ask before the first frame has laid them out.
    engine::LayoutRebuilder::RebuildMarked();
    engine::Node* node = engine_.Scenes().Find(path);
    if (!node) throw ScriptError("no node at " + Quoted(path));
    return *node;
}

void HeadlessDriver::Step() { engine_.Step(FrameSeconds); }

std::string HeadlessDriver::Unreachable(const engine::Node& node) {
    if (!node.ActiveInHierarchy()) return " (it is not active)";
    // Taps and drags are judged at the node's centre. A hit on the node or on one of its
    // descendants counts as reaching it. When nothing at all is hit the answer is also "", so a
    // caller that needs a hit must test for that itself, as Drag does.
    engine::Node* top = engine::Input::RaycastTopmost(node.WorldRect().Center());
    if (top && top != &node && !node.IsAncestorOf(*top)) return " (" + Quoted(top->Path()) + " covers it)";
    return "";
}

void HeadlessDriver::StepUntilInputTaken() {
    // The frame comes before the test, so at least one runs even when nothing is queued.
    do {
        Step();
    } while (engine::Input::HasPendingEvents());
}

void HeadlessDriver::Tap(ScriptLine& line) {
    std::string path = line.Word("node path");
    // The line is checked to its end before the node is looked up, so one with extra words fails
    // without touching the game.
    line.End();
    engine::Node& node = NodeAt(path);
    // Unreachable only explains the refusal; it may find no reason, and the message then ends at
    // "takes no tap".
    if (!engine::Input::TakesTap(node)) throw ScriptError("node " + Quoted(path) + " takes no tap" + Unreachable(node));
    // The press and the release land in frames of their own, as a finger's do.
    engine::Input::TapNode(node);
    StepUntilInputTaken();
}

void HeadlessDriver::Drag(ScriptLine& line) {
    std::string path = line.Word("node path");
    const float dx = line.Distance("drag DX");
    const float dy = line.Distance("drag DY");
    line.End();
    engine::Node& node = NodeAt(path);
    std::string reason = Unreachable(node);
    // Covers the case Unreachable leaves open, where the node is active but the press would land
    // on nothing.
    if (reason.empty() && !engine::Input::RaycastTopmost(node.WorldRect().Center())) {
        reason = " (nothing there takes the pointer)";
    }
    if (!reason.empty()) throw ScriptError("node " + Quoted(path) + " takes no drag" + reason);
    // A finger's drag: pressed in one frame, moving a little in each of the next, lifted at the end.
    constexpr int Moves = 10;
    // Taken once, before the press: the node may move while it is dragged, as a list's content
    // does, and the pointer's path must not follow it.
    const engine::Vector2 from = node.WorldRect().Center();
    engine::Input::PointerDown(from);
    StepUntilInputTaken();
    for (int move = 1; move <= Moves; ++move) {
        // Each point is worked out from the start, not from the previous one, so rounding does not
        // build up. A DY of -300 gives about -30, then -60, and exactly -300 at move 10, where
        // `done` is 1.
        const float done = static_cast<float>(move) / Moves;
        engine::Input::PointerMove({from.x + dx * done, from.y + dy * done});
        StepUntilInputTaken();
    }
    // The release is at the last move's point, so it adds no movement of its own.
    engine::Input::PointerUp({from.x + dx, from.y + dy});
    StepUntilInputTaken();
}

void HeadlessDriver::Type(ScriptLine& line) {
    std::string path = line.Word("node path");
    // Rest takes everything to the end of the line, so blanks at the end are typed too and no call
    // to End is needed.
    std::string text = line.Rest();
    engine::Node& node = NodeAt(path);
    if (!node.GetComponent<engine::InputField>()) throw ScriptError("node " + Quoted(path) + " takes no text");
    if (!engine::Input::TakesTap(node)) throw ScriptError("node " + Quoted(path) + " takes no text (it takes no tap)");
    // A tap focuses the field, as a finger's would; the text is typed into it after, at the end of its text.
    engine::Input::TapNode(node);
    engine::Input::TypeText(std::move(text));
    StepUntilInputTaken();
}

void HeadlessDriver::Frames(ScriptLine& line) {
    std::int64_t count = line.Count("frame count");
    line.End();
    // A count of 0 is valid and runs nothing; 60 runs one second of game time.
    for (std::int64_t i = 0; i < count; ++i) Step();
}

void HeadlessDriver::Wait(ScriptLine& line) {
    double seconds = line.Seconds("wait");
    line.End();
    engine_.Run(seconds, FrameSeconds);
}

void HeadlessDriver::MoveClock(ScriptLine& line) {
    double seconds = line.SecondsAhead("clock step");
    line.End();
    // The room left is measured before the clock moves, so a step that is too large is refused
    // with the clock unchanged.
    double room = static_cast<double>(LastTick - clock_.UtcTicks()) / engine::Clock::TicksPerSecond;
    if (seconds > room) throw ScriptError("the clock cannot go past the year 9999");
    clock_.AdvanceSeconds(seconds);
}

void HeadlessDriver::ExpectText(ScriptLine& line) {
    std::string path = line.Word("node path");
    std::string expected = line.Rest();
    engine::Node& node = NodeAt(path);
    auto* text = node.GetComponent<engine::Text>();
    // A node that is missing or has no text component is a mistake in the script and ends with
    // status 2. An inactive node or a different text is a failed expectation and ends with status
    // 1. The comparison is exact, so blanks at the end of the line count.
    if (!text) throw ScriptError("node " + Quoted(path) + " has no text");
    if (!node.ActiveInHierarchy()) {
        throw ExpectationFailure("expect-text " + Quoted(path) + ": expected " + Quoted(expected) +
                                 ", but the node is not active");
    }
    if (text->GetText() != expected) {
        throw ExpectationFailure("expect-text " + Quoted(path) + ": expected " + Quoted(expected) + ", actual " +
                                 Quoted(text->GetText()));
    }
}

void HeadlessDriver::Screenshot(ScriptLine& line) {
    std::string file = line.Word("file name");
    line.End();
    // No frame is run here, so a script that wants later changes in the picture has to step frames
    // first.
    if (!renderer_.SaveScreenshot(file)) throw ScriptError("cannot save the screenshot " + Quoted(file));
}

void HeadlessDriver::Toast(ScriptLine& line) {
    static const std::map<std::string, vellora::MessagePopupType> kinds = {
        {"success", MessagePopupType::Success}, {"warning", MessagePopupType::Warning},
        {"error", MessagePopupType::Error}};
    const std::string kind = line.Word("toast kind");
    const double seconds = line.Seconds("toast duration");
    // The rest of the line begins after the duration: "toast error 2.5 Sorry|Try again" gives the
    // kind "error", 2.5 seconds and the texts "Sorry" and "Try again".
    const std::vector<std::string> texts = Texts(line.Rest());
    const auto found = kinds.find(kind);
    if (found == kinds.end()) throw ScriptError("no toast kind " + Quoted(kind) + " (success, warning or error)");
    // Exactly one '|' is needed. Either side of it may be empty, but a second '|' makes three
    // texts and is refused.
    if (texts.size() != 2) throw ScriptError("a toast takes a head line and a body text, split by |");
    auto* toast = engine_.FindObjectOfType<MessagePopupManager>(true);
    if (!toast) throw ScriptError("this scene has no toast");
    toast->ShowPopup(found->second, texts[0], texts[1], static_cast<float>(seconds));
    Step();
}

void HeadlessDriver::Popup(ScriptLine& line) {
    const std::string name = line.Word("popup template");
    const std::string rest = line.Rest();
    engine::Ref<platform::Popup> popup = platform::Views::Current().GetPopup(name);
    if (!popup) throw ScriptError("this scene has no popup template " + Quoted(name));
    // Texts("") returns one empty text, so without this test a line with no texts would still set
    // a label, to nothing.
    if (!rest.empty()) popup->SetLabels(Texts(rest));
    // Every button only hides it.
    engine::Ref<platform::Popup> shown = popup;
    // Each button gets its own copy of the same action. The reference is tested when the button is
    // pressed, which may be many frames after this command.
    std::vector<platform::Popup::Action> hides(popup->ButtonCount(), [shown] {
        if (shown) shown->Hide();
    });
    popup->SetButtonActions(std::move(hides));
    popup->Show();
    Step();
}

void HeadlessDriver::Tree(ScriptLine& line) {
    line.End();
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (engine::Scene* scene : engine_.Scenes().LoadedScenes()) {
        for (auto& root : scene->Roots()) AddActive(*root, nodes);
    }
    out_ << Json(nodes) << std::endl;
}

void HeadlessDriver::Sounds(ScriptLine& line) {
    line.End();
    const auto& records = platform::AudioManager::Current().Records();
    nlohmann::ordered_json plays = nlohmann::ordered_json::array();
    // Starts where the last `sounds` stopped: with 3 shown and 5 records, it looks at indexes 3
    // and 4. This holds only while the audio manager appends to its records and does not remove
    // any.
    for (std::size_t i = soundsShown_; i < records.size(); ++i) {
        const platform::AudioRecord& record = records[i];
        if (record.action != platform::AudioRecord::Action::Play) continue;
        plays.push_back({{"name", record.sound},
                         {"source", record.source},
                         {"bus", record.bus},
                         {"volume", record.volume},
                         {"muted", record.muted},
                         {"found", record.found},
                         {"heard", record.heard}});
    }
    // Set to the full size, not to the number printed, so records of other actions are passed for
    // good as well.
    soundsShown_ = records.size();
    out_ << Json(plays) << std::endl;
}

}  // namespace vellora
