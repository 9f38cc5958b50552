#pragma once
#include <exception>
#include <string>
#include <string>

namespace engine {

class Component;

// Runs one piece of the game's code inside a frame: a component hook, a control's handler, posted work, a
// scene's builder. What it throws is logged as an error and the frame goes on with the next piece, so a fault in
// one handler never ends the game. Failures the engine itself cannot go on from (a renderer that fails) are
// not game code and still end the run.
class GameCode {
public:
    // Runs `code`. `what` names the piece ("Update", "an input handler"), `who` its component (may be null).
    template <class F>
    static void Run(const char* what, const Component* who, F&& code) {
        try {
            code();
        } catch (...) {
            Escaped(what, who, std::current_exception());
        }
    }

    // What a caught error says, whatever was thrown.
    static std::string Describe(const std::exception_ptr& error);

private:
    static void Escaped(const char* what, const Component* who, std::exception_ptr error);
};

}  // namespace engine
