#pragma once
// The run's interpreter and the game thread's slot that holds it, for the
// reports that run without a Cpu at hand (the vozaz report). The
// interpreter itself never looks at the slot.
#include <memory>

#include "rt/cpu.h"

namespace korv::ppc {
class Interpreter;
}

namespace korv::run {

// Creates the run's interpreter, gives it to the Cpu as its Backend and
// stores it in this thread's slot, replacing any earlier one.
std::shared_ptr<ppc::Interpreter> install_game_interpreter(rt::Cpu& cpu);

// This thread's interpreter; none before install_game_interpreter.
std::shared_ptr<const ppc::Interpreter> thread_interpreter();

}  // namespace korv::run
