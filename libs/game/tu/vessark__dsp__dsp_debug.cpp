// The DSP library's debug print, which prints nothing.
#include "game/port.h"
#include "game/shared/silent_debug_print.h"

namespace korv::game::tu::u_vessark_dsp_dsp_debug {
namespace {

namespace at {
constexpr u32 __DSP_debug_printf = 0x8033620C;
}  // namespace at

constexpr Port kPorts[] = {
    {at::__DSP_debug_printf, silent_debug_print, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dsp_dsp_debug
