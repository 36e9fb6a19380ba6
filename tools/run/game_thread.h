#pragma once
// The thread that runs the whole game: all guest code, the console services
// and their event queue live on it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace korv::run {

inline constexpr char kGameThreadName[] = "game";
// Deeply nested guest calls nest host frames of ports and the interpreter.
inline constexpr std::size_t kGameThreadStackSize = 0x40000000;

// Runs `body` on a new thread named "game" with a 1 GiB stack and waits for
// it. Gives the body's result, or nothing when the body ended by unwinding
// (a fatal error, already reported by the fatal-error hook). A thread that
// cannot be created is fatal: "start the game thread: " and the system error.
std::optional<std::uint32_t> run_game_thread(std::function<std::uint32_t()> body);

// The same thread, left to run on its own: nobody waits for it (window
// mode, where the game thread ends the process itself).
void start_detached_game_thread(std::function<void()> body);

}  // namespace korv::run
