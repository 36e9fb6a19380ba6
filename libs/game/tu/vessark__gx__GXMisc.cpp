// GX synchronisation with the pixel engine: miscellaneous options, the
// draw-done token and its wait and callback, the token and finish interrupts,
// and the direct writes of pixel-engine control registers.
#include "game/port.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/guest_calls.h"
#include "game/shared/scratch_context.h"

namespace korv::game::tu::u_vessark_gx_GXMisc {
namespace {

namespace at {
constexpr u32 GXSetMisc = 0x8033CBC0;
constexpr u32 GXSetDrawDone = 0x8033CC38;
constexpr u32 GXWaitDrawDone = 0x8033CCD0;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXPokeAlphaMode = 0x8033CD40;
constexpr u32 GXPokeAlphaRead = 0x8033CD54;
constexpr u32 GXPokeAlphaUpdate = 0x8033CD68;
constexpr u32 GXPokeBlendMode = 0x8033CD84;
constexpr u32 GXPokeColorUpdate = 0x8033CE0C;
constexpr u32 GXPokeDstAlpha = 0x8033CE28;
constexpr u32 GXPokeDither = 0x8033CE3C;
constexpr u32 GXPokeZMode = 0x8033CE58;
constexpr u32 GXTokenInterruptHandler = 0x8033CE80;
constexpr u32 GXSetDrawDoneCallback = 0x8033CF08;
constexpr u32 GXFinishInterruptHandler = 0x8033CF4C;
constexpr u32 __GXPEInit = 0x8033CFD0;
constexpr u32 __GXSetDirtyState = 0x8033D050;
constexpr u32 PPCSync = 0x80335E8C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
constexpr u32 __peReg = 0x804D72F8;
constexpr u32 TokenCB = 0x804D7320;
constexpr u32 DrawDoneCB = 0x804D7324;
constexpr u32 DrawDone = 0x804D7328;
constexpr u32 FinishQueue = 0x804D732C;
}  // namespace at

u32 global(Cpu& cpu, u32 addr) { return sda_address(cpu, addr); }
u32 pe_reg(Cpu& cpu, u32 offset) { return rt::read32(cpu, global(cpu, at::__peReg)) + offset; }

// r3 option, r4 value: 1 the flush primitive's vertex count, 2 the display
// list option; any other option changes nothing.
void GXSetMisc(Cpu& cpu) {
  const u32 option = cpu.regs.gpr[3];
  const u32 value = cpu.regs.gpr[4];
  const u32 gx = gx_record(cpu);
  if (option == 1) {
    rt::write16(cpu, gx + gx_shadow::flushVtxCount, u16(value));
    rt::write16(cpu, gx + gx_shadow::noFlushVerts, rt::read16(cpu, gx + gx_shadow::flushVtxCount) == 0 ? 1 : 0);
    rt::write16(cpu, gx + gx_shadow::noBpSinceFlush, 1);
    if (rt::read16(cpu, gx + gx_shadow::flushVtxCount) != 0) gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x08);
  } else if (option == 2) {
    rt::write8(cpu, gx + gx_shadow::dlKeepState, value != 0 ? 1 : 0);
  }
}

// Posts the draw-done token behind any dirty state and a 32-byte pad; r30
// keeps the interrupt level, r31 the shadow record.
void GXSetDrawDone(Cpu& cpu) {
  constexpr u32 F = at::GXSetDrawDone;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  r.gpr[30] = disable_interrupts_from<F>(cpu);
  gx_bp(cpu, 0x45000002);
  r.gpr[31] = gx_record(cpu);
  if (rt::read32(cpu, r.gpr[31] + gx_shadow::dirtyFlags) != 0) call_guest_at_bl<F, at::__GXSetDirtyState>(cpu);
  for (u32 i = 0; i < 8; ++i) gx_fifo_u32(cpu, 0);
  call_guest_at_bl<F, at::PPCSync>(cpu);
  rt::write8(cpu, global(cpu, at::DrawDone), 0);
  restore_interrupts_from<F>(cpu, r.gpr[30]);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// Sleeps on FinishQueue until the finish interrupt has set DrawDone.
void GXWaitDrawDone(Cpu& cpu) {
  constexpr u32 F = at::GXWaitDrawDone;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<F>(cpu);
  while (rt::read8(cpu, global(cpu, at::DrawDone)) == 0) {
    r.gpr[3] = global(cpu, at::FinishQueue);
    call_guest_at_bl<F, at::OSSleepThread>(cpu);
  }
  restore_interrupts_from<F>(cpu, level);
}

void GXPixModeSync(Cpu& cpu) {
  gx_send_bp_shadow(cpu, gx_shadow::pePixelCtrl);
  gx_bp_sent(cpu);
}

void poke(Cpu& cpu, u32 offset, u32 value) { rt::write16(cpu, pe_reg(cpu, offset), u16(value)); }
u32 peek(Cpu& cpu, u32 offset) { return rt::read16(cpu, pe_reg(cpu, offset)); }

// r3 function, r4 threshold.
void GXPokeAlphaMode(Cpu& cpu) { poke(cpu, 0x6, cpu.regs.gpr[3] << 8 | (cpu.regs.gpr[4] & 0xFF)); }
void GXPokeAlphaRead(Cpu& cpu) { poke(cpu, 0x8, cpu.regs.gpr[3] | 4); }

// One flag (low byte of r3, shifted whole) of the blend register.
void poke_blend_flag(Cpu& cpu, u32 shift) {
  poke(cpu, 0x2, (peek(cpu, 0x2) & ~(1u << shift)) | (cpu.regs.gpr[3] & 0xFF) << shift);
}

void GXPokeAlphaUpdate(Cpu& cpu) { poke_blend_flag(cpu, 4); }

// r3 type, r4 source and r5 destination factor, r6 logic operation; bits 2-4
// (dither and updates) stay.
void GXPokeBlendMode(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 type = r.gpr[3];
  const u32 value = (peek(cpu, 0x2) & 0x1C) | u32(type == 1 || type == 3) | u32(type == 2) << 1 | r.gpr[5] << 5 |
                    r.gpr[4] << 8 | u32(type == 3) << 11 | r.gpr[6] << 12;
  poke(cpu, 0x2, value);
}

void GXPokeColorUpdate(Cpu& cpu) { poke_blend_flag(cpu, 3); }

// r3 enable, r4 alpha.
void GXPokeDstAlpha(Cpu& cpu) { poke(cpu, 0x4, cpu.regs.gpr[3] << 8 | (cpu.regs.gpr[4] & 0xFF)); }

void GXPokeDither(Cpu& cpu) { poke_blend_flag(cpu, 2); }

// r3 compare enable, r4 function, r5 update enable (low byte).
void GXPokeZMode(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  poke(cpu, 0x0, (r.gpr[3] & 0xE1) | ((r.gpr[4] << 1) & 0xFFEE) | (r.gpr[5] & 0xFF) << 4);
}

// r4 the interrupted context: the token to TokenCB, then acknowledged.
void GXTokenInterruptHandler(Cpu& cpu) {
  const u32 context = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 736);
  const u32 token = peek(cpu, 0xE);
  const u32 callback = rt::read32(cpu, global(cpu, at::TokenCB));
  if (callback != 0)
    call_in_scratch_context<at::GXTokenInterruptHandler>(cpu, callback, cpu.regs.gpr[1] + 16, context, token);
  poke(cpu, 0xA, peek(cpu, 0xA) | 4);
}

// r3 callback; r3 = the previous one.
void GXSetDrawDoneCallback(Cpu& cpu) {
  constexpr u32 F = at::GXSetDrawDoneCallback;
  rt::Regs& r = cpu.regs;
  const u32 callback = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 old = rt::read32(cpu, global(cpu, at::DrawDoneCB));
  const u32 level = disable_interrupts_from<F>(cpu);
  rt::write32(cpu, global(cpu, at::DrawDoneCB), callback);
  restore_interrupts_from<F>(cpu, level);
  r.gpr[3] = old;
}

// r4 the interrupted context: acknowledged, DrawDone set, DrawDoneCB run
// (with no argument of its own), the waiters woken.
void GXFinishInterruptHandler(Cpu& cpu) {
  const u32 context = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 736);
  poke(cpu, 0xA, peek(cpu, 0xA) | 8);
  rt::write8(cpu, global(cpu, at::DrawDone), 1);
  const u32 callback = rt::read32(cpu, global(cpu, at::DrawDoneCB));
  if (callback != 0)
    call_in_scratch_context<at::GXFinishInterruptHandler>(cpu, callback, cpu.regs.gpr[1] + 16, context, std::nullopt);
  cpu.regs.gpr[3] = global(cpu, at::FinishQueue);
  call_guest_at_bl<at::GXFinishInterruptHandler, at::OSWakeupThread>(cpu);
}

// Installs both pixel-engine interrupts and enables them.
void __GXPEInit(Cpu& cpu) {
  constexpr u32 F = at::__GXPEInit;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r.gpr[3] = 0x12;
  r.gpr[4] = at::GXTokenInterruptHandler;
  call_guest_at_bl_or_last<F, at::__OSSetInterruptHandler, 0>(cpu);
  r.gpr[3] = 0x13;
  r.gpr[4] = at::GXFinishInterruptHandler;
  call_guest_at_bl_or_last<F, at::__OSSetInterruptHandler, 1>(cpu);
  r.gpr[3] = global(cpu, at::FinishQueue);
  call_guest_at_bl<F, at::OSInitThreadQueue>(cpu);
  r.gpr[3] = 0x2000;
  call_guest_at_bl_or_last<F, at::__OSUnmaskInterrupts, 0>(cpu);
  r.gpr[3] = 0x1000;
  call_guest_at_bl_or_last<F, at::__OSUnmaskInterrupts, 1>(cpu);
  poke(cpu, 0xA, peek(cpu, 0xA) | 0xF);
}

constexpr Port kPorts[] = {
    {at::GXSetMisc, GXSetMisc, rt::return_kind::none},
    {at::GXSetDrawDone, GXSetDrawDone, rt::return_kind::none},
    {at::GXWaitDrawDone, GXWaitDrawDone, rt::return_kind::none},
    {at::GXPixModeSync, GXPixModeSync, rt::return_kind::none},
    {at::GXPokeAlphaMode, GXPokeAlphaMode, rt::return_kind::none},
    {at::GXPokeAlphaRead, GXPokeAlphaRead, rt::return_kind::none},
    {at::GXPokeAlphaUpdate, GXPokeAlphaUpdate, rt::return_kind::none},
    {at::GXPokeBlendMode, GXPokeBlendMode, rt::return_kind::none},
    {at::GXPokeColorUpdate, GXPokeColorUpdate, rt::return_kind::none},
    {at::GXPokeDstAlpha, GXPokeDstAlpha, rt::return_kind::none},
    {at::GXPokeDither, GXPokeDither, rt::return_kind::none},
    {at::GXPokeZMode, GXPokeZMode, rt::return_kind::none},
    {at::GXTokenInterruptHandler, GXTokenInterruptHandler, rt::return_kind::none},
    {at::GXSetDrawDoneCallback, GXSetDrawDoneCallback, rt::return_kind::r3},
    {at::GXFinishInterruptHandler, GXFinishInterruptHandler, rt::return_kind::none},
    {at::__GXPEInit, __GXPEInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXMisc
