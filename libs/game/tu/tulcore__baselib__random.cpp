// The engine's pseudo-random generator: a 32-bit linear congruential state
// reached through a pointer that the game may move; each draw is the top 16
// bits of the new state.
#include "game/port.h"

namespace korv::game::tu::u_tulcore_baselib_random {
namespace {

namespace at {
constexpr u32 TUL_Rand = 0x803804F8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 _TUL_RandForgetMemory = 0x803805BC;
constexpr u32 seed = 0x804D5F90;
constexpr u32 TUL_RandSeedPtr = 0x804D5F94;
constexpr u32 randf_divisor = 0x804DE790;  // f32
constexpr u32 randf_bias = 0x804DE798;     // f64: the integer-to-float bias
}  // namespace at

constexpr u32 kMultiplier = 214013;
constexpr u32 kIncrement = 2531011;

// One state step; the draw is taken from the state read back.
u32 draw(Cpu& cpu) {
  const u32 state = rt::read32(cpu, at::TUL_RandSeedPtr);
  rt::write32(cpu, state, rt::read32(cpu, state) * kMultiplier + kIncrement);
  return rt::read32(cpu, rt::read32(cpu, at::TUL_RandSeedPtr)) >> 16;
}

void TUL_Rand(Cpu& cpu) { cpu.regs.gpr[3] = draw(cpu); }

// The draw over the divisor of the game's data, as a single.
void TUL_Randf(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 x = draw(cpu);
  const f64 d = magic_double(cpu, frame.locals(), x, WordOrder::low_first);
  const f64 f = ppc::fdivs(ppc::fsubs(d, f64_at(cpu, at::randf_bias)), f32_at(cpu, at::randf_divisor));
  cpu.regs.fpr[1] = {f, f};
}

// (draw * n) / 65536 on signed 32 bits, the quotient toward zero.
void TUL_Randi(Cpu& cpu) {
  const u32 n = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = u32(i32(draw(cpu) * n) / 65536);
}

// Falls back to the default state when the one in use lies in [lo, hi).
void _TUL_RandForgetMemory(Cpu& cpu) {
  const u32 state = rt::read32(cpu, at::TUL_RandSeedPtr);
  if (cpu.regs.gpr[3] <= state && state < cpu.regs.gpr[4]) rt::write32(cpu, at::TUL_RandSeedPtr, at::seed);
}

constexpr Port kPorts[] = {
    {at::TUL_Rand, TUL_Rand, rt::return_kind::r3},
    {at::TUL_Randf, TUL_Randf, rt::return_kind::f1},
    {at::TUL_Randi, TUL_Randi, rt::return_kind::r3},
    {at::_TUL_RandForgetMemory, _TUL_RandForgetMemory, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_random
