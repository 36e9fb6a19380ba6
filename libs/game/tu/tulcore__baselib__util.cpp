// Small engine utilities: modulation of two RGBA colours, the position/normal
// matrix identifier of a matrix slot, and the count of a word's set bits.
#include <bit>

#include "game/port.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_tulcore_baselib_util {
namespace {

namespace at {
constexpr u32 TUL_MulColor = 0x8037A780;
constexpr u32 TUL_GetNbBits = 0x8037A7EC;
constexpr u32 TUL_Index2PosNrmMtx = 0x8037A8AC;
constexpr u32 util_file = 0x804D5EA0;
constexpr u32 util_slot_expression = 0x804D5EA8;
}  // namespace at

constexpr u32 kMatrixSlots = 10;

// Channel by channel, each written before the next is read (in place works).
void TUL_MulColor(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 dst = cpu.regs.gpr[5];
  for (u32 k = 0; k < 4; ++k) {
    const u32 x = rt::read8(cpu, a + k);
    const u32 y = rt::read8(cpu, b + k);
    rt::write8(cpu, dst + k, u8(x * y / 255));
  }
}

void TUL_GetNbBits(Cpu& cpu) { cpu.regs.gpr[3] = u32(std::popcount(cpu.regs.gpr[3])); }

void TUL_Index2PosNrmMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 slot = cpu.regs.gpr[3];
  if (slot < kMatrixSlots) {
    cpu.regs.gpr[3] = 3 * slot;
    return;
  }
  call___assert(cpu, at::util_file, 132, at::util_slot_expression);
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::TUL_MulColor, TUL_MulColor, rt::return_kind::none},
    {at::TUL_GetNbBits, TUL_GetNbBits, rt::return_kind::r3},
    {at::TUL_Index2PosNrmMtx, TUL_Index2PosNrmMtx, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_util
