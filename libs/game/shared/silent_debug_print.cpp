/*
 * Opens the guest frame first, since the variadic register save works on it.
 */
#include "game/shared/silent_debug_print.h"

#include "rt/frame.h"

namespace korv::game {

void silent_debug_print(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  rt::va_save_registers(frame);
}

}  // namespace korv::game
