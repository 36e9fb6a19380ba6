#pragma once
// The host call stack at this moment, one text per frame, innermost first
// (empty where the platform offers no way to take it), and the frames of
// game ports among them.
#include <span>
#include <string>
#include <vector>

namespace korv::run {

// Each frame as "{module}+0x{offset}: {function}", the function demangled
// and named from the program's own symbol table, so that ports (which have
// internal linkage) are named too; a port's name reads
// "korv_game::tu::{unit namespace}::{guest name}(...)". A frame without a
// known function is "{module}+0x{offset}", one outside every module its
// address.
std::vector<std::string> host_backtrace();

// The game frames of backtrace lines: the text after ": korv_game::tu::" in
// each line that holds it, in order.
std::vector<std::string> game_frames(std::span<const std::string> lines);

}  // namespace korv::run
