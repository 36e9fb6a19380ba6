// The snapshot encoder's out-of-line byte writers: one byte or a run of bytes
// appended to the output buffer, or the encoding abandoned when they do not fit.
#include "game/port.h"
#include "game/shared/snapshot_output.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3B33 {
namespace {

namespace at {
constexpr u32 tul_803B3344 = 0x803B3344;
constexpr u32 tul_803B3398 = 0x803B3398;
}  // namespace at

void append_one(Cpu& cpu, u8 byte) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  snapshot_output::append_byte<false>(cpu, byte);
}

void append_run(Cpu& cpu, u32 source, u32 count) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  snapshot_output::append_bytes<false>(cpu, source, count);
}

// r3 low byte = the byte.
void tul_803B3344(Cpu& cpu) { append_one(cpu, u8(cpu.regs.gpr[3])); }

// r3 = source, r4 = count.
void tul_803B3398(Cpu& cpu) { append_run(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

constexpr Port kPorts[] = {
    {at::tul_803B3344, tul_803B3344, rt::return_kind::none},
    {at::tul_803B3398, tul_803B3398, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3B33
