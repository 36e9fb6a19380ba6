/*
 * Installs the interpreter on the Cpu and shares its ownership with a thread-local slot, so
 * another thread finds its own slot, not this one.
 */
#include "run/game_interpreter.h"

#include "ppc/interp.h"

namespace korv::run {
namespace {

thread_local std::shared_ptr<const ppc::Interpreter> t_interpreter;

}  // namespace

std::shared_ptr<ppc::Interpreter> install_game_interpreter(rt::Cpu& cpu) {
  std::shared_ptr<ppc::Interpreter> interp = ppc::install_interpreter(cpu);
  t_interpreter = interp;
  return interp;
}

std::shared_ptr<const ppc::Interpreter> thread_interpreter() { return t_interpreter; }

}  // namespace korv::run
