// GX display lists: the call of a precompiled list, after the dirty state
// and the flush primitive it may need.
#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXDisplayList {
namespace {

namespace at {
constexpr u32 GXCallDisplayList = 0x803410D8;
constexpr u32 __GXSetDirtyState = 0x8033D050;
constexpr u32 __GXSendFlushPrim = 0x8033D1B8;
}  // namespace at

// r3 list address, r4 its length in bytes, kept in r30 and r31 across the
// calls.
void GXCallDisplayList(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[4];
  if (rt::read32(cpu, gx_record(cpu) + gx_shadow::dirtyFlags) != 0)
    call_guest_at_bl<at::GXCallDisplayList, at::__GXSetDirtyState>(cpu);
  if (gx_flush_primitive_due(cpu)) call_guest_at_bl<at::GXCallDisplayList, at::__GXSendFlushPrim>(cpu);
  gx_fifo_u8(cpu, 0x40);
  gx_fifo_u32(cpu, r.gpr[30]);
  gx_fifo_u32(cpu, r.gpr[31]);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::GXCallDisplayList, GXCallDisplayList, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXDisplayList
