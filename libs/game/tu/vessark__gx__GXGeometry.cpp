// GX primitives: the send of the state that setters only marked dirty, the
// flush primitive, the primitive header, and the gen-mode, line and point
// setters.
#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXGeometry {
namespace {

namespace at {
constexpr u32 __GXSetDirtyState = 0x8033D050;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 __GXSendFlushPrim = 0x8033D1B8;
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetPointSize = 0x8033D298;
constexpr u32 GXEnableTexOffsets = 0x8033D2EC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetCoPlanar = 0x8033D3A0;
constexpr u32 __GXSetGenMode = 0x8033D3E4;
constexpr u32 __GXSetVCD = 0x8033C260;
constexpr u32 __GXSetVAT = 0x8033C770;
constexpr u32 __GXSetSUTexRegs = 0x8033F3AC;
constexpr u32 __GXUpdateBPMask = 0x8033FCD4;
}  // namespace at

u32 dirty_flags(Cpu& cpu) { return rt::read32(cpu, gx_record(cpu) + gx_shadow::dirtyFlags); }

// The flush routine of each dirty bit, tested in bit order; the word is read
// again before every test after the first, since a routine may change it.
// Function is the guest function whose bl instructions make the calls.
template <u32 Function>
void send_dirty_state(Cpu& cpu) {
  if (dirty_flags(cpu) & 0x01) call_guest_at_bl<Function, at::__GXSetSUTexRegs>(cpu);
  if (dirty_flags(cpu) & 0x02) call_guest_at_bl<Function, at::__GXUpdateBPMask>(cpu);
  if (dirty_flags(cpu) & 0x04) call_guest_at_bl<Function, at::__GXSetGenMode>(cpu);
  if (dirty_flags(cpu) & 0x08) call_guest_at_bl<Function, at::__GXSetVCD>(cpu);
  if (dirty_flags(cpu) & 0x10) call_guest_at_bl<Function, at::__GXSetVAT>(cpu);
  rt::write32(cpu, gx_record(cpu) + gx_shadow::dirtyFlags, 0);
}

void __GXSetDirtyState(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, 8);
  send_dirty_state<at::__GXSetDirtyState>(cpu);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

// r3 primitive, r4 vertex format, r5 vertex count; the caller writes the
// vertex data that follows. r31, r30 and r29 keep the arguments across the
// calls.
void GXBegin(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gprs(cpu, 29, 28);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  if (dirty_flags(cpu) != 0) send_dirty_state<at::GXBegin>(cpu);
  if (gx_flush_primitive_due(cpu)) call_guest_at_bl<at::GXBegin, at::__GXSendFlushPrim>(cpu);
  gx_fifo_u8(cpu, r.gpr[31] | r.gpr[30]);
  gx_fifo_u16(cpu, r.gpr[29]);
  restore_gprs(cpu, 29, 28);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// 0x98, the vertex count, then one zero word for each started 4 bytes of
// the count's vertices.
void __GXSendFlushPrim(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  const u32 bytes = u32(rt::read16(cpu, gx + gx_shadow::flushVtxCount)) * rt::read16(cpu, gx + gx_shadow::flushVtxSize);
  gx_fifo_u8(cpu, 0x98);
  gx_fifo_u16(cpu, rt::read16(cpu, gx_record(cpu) + gx_shadow::flushVtxCount));
  for (u32 done = 0; done < bytes; done += 4) gx_fifo_u32(cpu, 0);
  gx_set_no_bp(cpu, 1);
}

void send_line_point_size(Cpu& cpu) {
  gx_send_bp_shadow(cpu, gx_shadow::linePtSize);
  gx_bp_sent(cpu);
}

// r3 width (low byte), r4 texture offset (not masked to its field).
void GXSetLineWidth(Cpu& cpu) {
  const u32 word = gx_record(cpu) + gx_shadow::linePtSize;
  gx_update(cpu, word, 0xFF, cpu.regs.gpr[3] & 0xFF);
  gx_update(cpu, word, 0x70000, cpu.regs.gpr[4] << 16);
  send_line_point_size(cpu);
}

// r3 size (low byte), r4 texture offset (not masked).
void GXSetPointSize(Cpu& cpu) {
  const u32 word = gx_record(cpu) + gx_shadow::linePtSize;
  gx_update(cpu, word, 0xFF00, (cpu.regs.gpr[3] & 0xFF) << 8);
  gx_update(cpu, word, 0x380000, cpu.regs.gpr[4] << 19);
  send_line_point_size(cpu);
}

// r3 texture coordinate, r4 line and r5 point enable (low bytes): bits 18
// and 19 of the coordinate's S scale word.
void GXEnableTexOffsets(Cpu& cpu) {
  const u32 field = gx_shadow::texCoordScaleS + 4 * cpu.regs.gpr[3];
  gx_update(cpu, gx_record(cpu) + field, 0x40000, (cpu.regs.gpr[4] & 0xFF) << 18);
  gx_update(cpu, gx_record(cpu) + field, 0x80000, (cpu.regs.gpr[5] & 0xFF) << 19);
  gx_send_bp_shadow(cpu, field);
  gx_bp_sent(cpu);
}

// r3 cull mode: bits 14-15 of the gen-mode word, sent with the next draw.
void GXSetCullMode(Cpu& cpu) {
  const u32 mode = cpu.regs.gpr[3];
  const u32 bits = mode == 1 ? 0x8000 : mode == 2 ? 0x4000 : mode << 14;
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::genModeReg, 0xC000, bits);
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x04);
}

// r3 enable (low byte): bit 19 of the gen-mode word, sent behind a write
// mask that lets only that bit change.
void GXSetCoPlanar(Cpu& cpu) {
  gx_update(cpu, gx_record(cpu) + gx_shadow::genModeReg, 0x80000, (cpu.regs.gpr[3] & 0xFF) << 19);
  gx_bp(cpu, 0xFE080000);
  gx_send_bp_shadow(cpu, gx_shadow::genModeReg);
}

void __GXSetGenMode(Cpu& cpu) {
  gx_send_bp_shadow(cpu, gx_shadow::genModeReg);
  gx_bp_sent(cpu);
}

constexpr Port kPorts[] = {
    {at::__GXSetDirtyState, __GXSetDirtyState, rt::return_kind::none},
    {at::GXBegin, GXBegin, rt::return_kind::none},
    {at::__GXSendFlushPrim, __GXSendFlushPrim, rt::return_kind::none},
    {at::GXSetLineWidth, GXSetLineWidth, rt::return_kind::none},
    {at::GXSetPointSize, GXSetPointSize, rt::return_kind::none},
    {at::GXEnableTexOffsets, GXEnableTexOffsets, rt::return_kind::none},
    {at::GXSetCullMode, GXSetCullMode, rt::return_kind::none},
    {at::GXSetCoPlanar, GXSetCoPlanar, rt::return_kind::none},
    {at::__GXSetGenMode, __GXSetGenMode, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXGeometry
