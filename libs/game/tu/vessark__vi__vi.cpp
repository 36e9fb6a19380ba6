// The video-interface driver: the shadow of the VI registers with its change
// masks, the display geometry of a display mode and the timing of its video
// standard, start-up and hardware reset, the retrace interrupt that writes
// flushed registers and runs the retrace callbacks, frame buffers, blanking,
// and the field and line queries.
#include <bit>

#include "game/port.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_vi_vi {
namespace {

namespace at {
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __shr2u = 0x80322D54;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSLockSram = 0x80348D3C;
constexpr u32 __OSUnlockSram = 0x803490FC;
constexpr u32 OSInitThreadQueue = 0x8034AD2C;
constexpr u32 OSSleepThread = 0x8034BA14;
constexpr u32 OSWakeupThread = 0x8034BB00;
constexpr u32 SIRefreshSamplingRate = 0x8034DE98;
constexpr u32 __VIRetraceHandler = 0x8034E964;
constexpr u32 VISetPreRetraceCallback = 0x8034EB8C;
constexpr u32 VISetPostRetraceCallback = 0x8034EBD0;
constexpr u32 getTiming = 0x8034EC14;
constexpr u32 __VIInit = 0x8034ECA4;
constexpr u32 VIInit = 0x8034EE9C;
constexpr u32 VIWaitForRetrace = 0x8034F314;
constexpr u32 setFbbRegs = 0x8034F368;
constexpr u32 setVerticalRegs = 0x8034F63C;
constexpr u32 VIConfigure = 0x8034F7DC;
constexpr u32 VIFlush = 0x8034FF78;
constexpr u32 VISetNextFrameBuffer = 0x80350094;
constexpr u32 VISetBlack = 0x80350100;
constexpr u32 VIGetRetraceCount = 0x8035017C;
constexpr u32 getCurrentFieldEvenOdd = 0x80350184;
constexpr u32 VIGetNextField = 0x803501EC;
constexpr u32 VIGetCurrentLine = 0x80350294;
constexpr u32 VIGetTvFormat = 0x8035032C;
constexpr u32 VIGetDTVStatus = 0x803503A8;
constexpr u32 timing = 0x80402D28;
constexpr u32 taps = 0x80402E58;
constexpr u32 regs = 0x804A89F0;
constexpr u32 shdwRegs = 0x804A8A68;
constexpr u32 HorVer = 0x804A8AE0;
constexpr u32 retraceCount = 0x804D7420;
constexpr u32 flushFlag = 0x804D7424;
constexpr u32 retraceQueue = 0x804D7428;
constexpr u32 PreCB = 0x804D7430;
constexpr u32 PostCB = 0x804D7434;
constexpr u32 encoderType = 0x804D7438;
constexpr u32 displayOffsetH = 0x804D743C;
constexpr u32 displayOffsetV = 0x804D743E;
constexpr u32 shdwChangeMode = 0x804D7440;
constexpr u32 changed = 0x804D7448;
constexpr u32 changeMode = 0x804D7450;
constexpr u32 shdwChanged = 0x804D7458;
constexpr u32 CurrTiming = 0x804D7460;
constexpr u32 CurrTvMode = 0x804D7464;
constexpr u32 FBSet = 0x804D7468;
constexpr u32 message_330 = 0x804D746C;
}  // namespace at

// The TV format, a low-memory word that __VIInit writes.
constexpr u32 kTvFormat = 0x800000CC;
constexpr u32 kViRegs = 0xCC002000;
constexpr u32 kTimingBytes = 38;
// The format-4 warning: six 41-byte texts, laid out 44 bytes apart, the first repeated last.
constexpr u32 kFormat4Warning[7] = {0x80402EE4, 0x80402F10, 0x80402F3C, 0x80402F68,
                                    0x80402F94, 0x80402FC0, 0x80402EE4};

// HorVer, the display state.
namespace hv {
constexpr u32 dispPosX = 0x00;
constexpr u32 dispPosY = 0x02;
constexpr u32 dispSizeX = 0x04;
constexpr u32 dispSizeY = 0x06;
constexpr u32 adjDispPosX = 0x08;
constexpr u32 adjDispPosY = 0x0A;
constexpr u32 adjDispSizeY = 0x0C;
constexpr u32 adjPanPosY = 0x0E;
constexpr u32 adjPanSizeY = 0x10;
constexpr u32 fbSizeX = 0x12;
constexpr u32 fbSizeY = 0x14;
constexpr u32 panPosX = 0x16;
constexpr u32 panPosY = 0x18;
constexpr u32 panSizeX = 0x1A;
constexpr u32 panSizeY = 0x1C;
constexpr u32 fbMode = 0x20;
constexpr u32 nonInter = 0x24;  // scan mode
constexpr u32 tv = 0x28;
constexpr u32 wordPerLine = 0x2C;  // u8
constexpr u32 std = 0x2D;          // u8
constexpr u32 wpl = 0x2E;          // u8
constexpr u32 bufAddr = 0x30;
constexpr u32 tfbb = 0x34;
constexpr u32 bfbb = 0x38;
constexpr u32 xof = 0x3C;  // u8
constexpr u32 black = 0x40;
constexpr u32 threeD = 0x44;
constexpr u32 rbufAddr = 0x48;
constexpr u32 rtfbb = 0x4C;
constexpr u32 rbfbb = 0x50;
constexpr u32 timing = 0x54;
}  // namespace hv

// A timing entry.
namespace entry {
constexpr u32 equ = 0x00;       // u8
constexpr u32 acv = 0x02;       // lines per field
constexpr u32 prbOdd = 0x04;
constexpr u32 prbEven = 0x06;
constexpr u32 psbOdd = 0x08;
constexpr u32 psbEven = 0x0A;
constexpr u32 bs1 = 0x0C;  // u8 x 4: 0x0C, 0x0D, 0x0E, 0x0F
constexpr u32 be1 = 0x10;  // u16 x 4: 0x10, 0x12, 0x14, 0x16
constexpr u32 nhlines = 0x18;
constexpr u32 hlw = 0x1A;
constexpr u32 hsy = 0x1C;     // u8
constexpr u32 hcs = 0x1D;     // u8
constexpr u32 hce = 0x1E;     // u8
constexpr u32 hbe640 = 0x1F;  // u8
constexpr u32 hbs640 = 0x20;
}  // namespace entry

u32 sda(Cpu& cpu, u32 global) { return sda_address(cpu, global); }
u32 load(Cpu& cpu, u32 global) { return rt::read32(cpu, sda(cpu, global)); }
void store(Cpu& cpu, u32 global, u32 value) { rt::write32(cpu, sda(cpu, global), value); }

u32 h16(Cpu& cpu, u32 off) { return rt::read16(cpu, at::HorVer + off); }
i32 h16s(Cpu& cpu, u32 off) { return i16(rt::read16(cpu, at::HorVer + off)); }
void set_h16(Cpu& cpu, u32 off, u32 v) { rt::write16(cpu, at::HorVer + off, u16(v)); }
u32 h32(Cpu& cpu, u32 off) { return rt::read32(cpu, at::HorVer + off); }
void set_h32(Cpu& cpu, u32 off, u32 v) { rt::write32(cpu, at::HorVer + off, v); }

u32 e8(Cpu& cpu, u32 t, u32 off) { return rt::read8(cpu, t + off); }
u32 e16(Cpu& cpu, u32 t, u32 off) { return rt::read16(cpu, t + off); }

u32 vi_read(Cpu& cpu, u32 reg) { return rt::read16(cpu, kViRegs + reg); }
void vi_write(Cpu& cpu, u32 reg, u32 v) { rt::write16(cpu, kViRegs + reg, u16(v)); }

// Shadow register `reg` (halfword reg / 2 of regs) and its bit of the
// change mask, bit 63 - reg / 2.
void set_reg(Cpu& cpu, u32 reg, u32 v) {
  rt::write16(cpu, at::regs + reg, u16(v));
  const u32 mask = sda(cpu, at::changed);
  rt::write64(cpu, mask, rt::read64(cpu, mask) | (u64(1) << (63 - reg / 2)));
}
u32 reg_value(Cpu& cpu, u32 reg) { return rt::read16(cpu, at::regs + reg); }

// The number of leading zero bits of a non-zero change mask as the guest
// finds it: the high word through __shr2u (r3:r4 the mask, r5 32; the high
// word comes back in r4), else 32 plus the low word's.
template <u32 Function>
u32 leading_zeros(Cpu& cpu, u64 mask) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = u32(mask >> 32);
  r.gpr[4] = u32(mask);
  r.gpr[5] = 32;
  call_guest_at_bl<Function, at::__shr2u>(cpu);
  const u32 hi = r.gpr[4];
  return hi != 0 ? u32(std::countl_zero(hi)) : 32 + u32(std::countl_zero(u32(mask)));
}
// ~(1 << (63 - i)) as the guest forms it through __shl2i (r3:r4 = 0:1,
// r5 the count).
template <u32 Function>
u64 cleared_bit(Cpu& cpu, u32 i) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = 0;
  r.gpr[4] = 1;
  r.gpr[5] = 63 - i;
  call_guest_at_bl<Function, at::__shl2i>(cpu);
  return ~((u64(r.gpr[3]) << 32) | r.gpr[4]);
}

u32 timing_of(u32 mode) {
  constexpr i32 kEntry[] = {0, 1, 6, 7, 2, 3, -1, -1, 4, 5, -1, -1, -1, -1, -1, -1, 2, 3, -1, -1, 0, 1};
  if (mode > 21 || kEntry[mode] < 0) return 0;
  return at::timing + kTimingBytes * u32(kEntry[mode]);
}

// r3 video mode: r3 = its timing entry, or 0.
void getTiming(Cpu& cpu) { cpu.regs.gpr[3] = timing_of(cpu.regs.gpr[3]); }

// The horizontal clamp and the vertical adjustment of the display by the
// display offsets: HorVer +0x08, +0x0A, +0x0C, +0x0E, +0x10 from the
// requested position and size, the frame-buffer window and the entry.
void adjust_display(Cpu& cpu, u32 t) {
  const i32 v = h16s(cpu, hv::dispPosX) + i16(rt::read16(cpu, sda(cpu, at::displayOffsetH)));
  const i32 limit = 720 - i32(h16(cpu, hv::dispSizeX));
  set_h16(cpu, hv::adjDispPosX, u32(limit < v ? limit : v >= 0 ? v : 0));
  const i32 p = h16s(cpu, hv::dispPosY) & 1;
  const i32 offset_v = i16(rt::read16(cpu, sda(cpu, at::displayOffsetV)));
  const i32 y = h16s(cpu, hv::dispPosY) + offset_v;
  const i32 div = h32(cpu, hv::fbMode) == 0 ? 2 : 1;
  const i32 top = y < p ? y - p : 0;
  const i32 max = 2 * i32(e16(cpu, t, entry::acv)) - p;
  const i32 s = h16s(cpu, hv::dispSizeY) + h16s(cpu, hv::dispPosY) + offset_v;
  const i32 bottom = max < s ? s - max : 0;
  set_h16(cpu, hv::adjDispPosY, u32(p < y ? y : p));
  set_h16(cpu, hv::adjDispSizeY, u32(top + h16s(cpu, hv::dispSizeY) - bottom));
  set_h16(cpu, hv::adjPanPosY, u32(h16s(cpu, hv::panPosY) - top / div));
  set_h16(cpu, hv::adjPanSizeY, u32(h16s(cpu, hv::panSizeY) + top / div - bottom / div));
}

// A retrace callback with r3 = retraceCount, through the handler's K-th call
// through LR.
template <u32 K>
void call_retrace_callback(Cpu& cpu, u32 callback) {
  cpu.regs.gpr[3] = load(cpu, at::retraceCount);
  call_pointer_from<at::__VIRetraceHandler, K>(cpu, callback);
}

// r3 interrupt, r4 the interrupted context: acknowledges the display
// interrupts, counts the retrace, runs the callbacks inside a context of its
// own at r1 + 24, writes a pending flush and wakes the waiters. r30 keeps the
// interrupted context, r31 the shadow registers.
void __VIRetraceHandler(Cpu& cpu) {
  constexpr u32 F = at::__VIRetraceHandler;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 760);
  save_gprs(cpu, 27, 740);
  r.gpr[30] = r.gpr[4];
  r.gpr[31] = at::regs;
  const u32 own = r.gpr[1] + 24;
  u32 fired = 0;
  constexpr u32 kDisplayInterrupts[] = {0x30, 0x34, 0x38, 0x3C};
  for (u32 n = 0; n < 4; ++n) {
    const u32 v = vi_read(cpu, kDisplayInterrupts[n]);
    if ((v & 0x8000) == 0) continue;
    vi_write(cpu, kDisplayInterrupts[n], v & ~0x8000u);
    fired |= 1u << n;
  }
  if ((fired & 0xC) != 0) {
    r.gpr[3] = r.gpr[30];
    call_guest_at_bl_or_last<F, at::OSSetCurrentContext, 0>(cpu);
  } else {
    store(cpu, at::retraceCount, load(cpu, at::retraceCount) + 1);
    r.gpr[3] = own;
    call_guest_at_bl_or_last<F, at::OSClearContext, 0>(cpu);
    r.gpr[3] = own;
    call_guest_at_bl_or_last<F, at::OSSetCurrentContext, 1>(cpu);
    if (const u32 pre = load(cpu, at::PreCB); pre != 0) call_retrace_callback<0>(cpu, pre);
    if (load(cpu, at::flushFlag) != 0) {
      bool write = true;
      if (load(cpu, at::changeMode) == 1) {
        call_guest_at_bl<F, at::getCurrentFieldEvenOdd>(cpu);
        write = r.gpr[3] != 0;
      }
      if (write) {
        const u32 mask = sda(cpu, at::shdwChanged);
        for (u64 m = rt::read64(cpu, mask); m != 0; m = rt::read64(cpu, mask)) {
          const u32 i = leading_zeros<F>(cpu, m);
          vi_write(cpu, 2 * i, rt::read16(cpu, at::shdwRegs + 2 * i));
          const u64 keep = cleared_bit<F>(cpu, i);
          const u64 left = rt::read64(cpu, mask) & keep;
          rt::write32(cpu, mask + 4, u32(left));
          rt::write32(cpu, mask, u32(left >> 32));
        }
        store(cpu, at::changeMode, 0);
        store(cpu, at::CurrTiming, h32(cpu, hv::timing));
        store(cpu, at::CurrTvMode, h32(cpu, hv::tv));
        store(cpu, at::flushFlag, 0);
        call_guest_at_bl<F, at::SIRefreshSamplingRate>(cpu);
      }
    }
    if (const u32 post = load(cpu, at::PostCB); post != 0) {
      r.gpr[3] = own;
      call_guest_at_bl_or_last<F, at::OSClearContext, 1>(cpu);
      call_retrace_callback<1>(cpu, post);
    }
    r.gpr[3] = sda(cpu, at::retraceQueue);
    call_guest_at_bl<F, at::OSWakeupThread>(cpu);
    r.gpr[3] = own;
    call_guest_at_bl_or_last<F, at::OSClearContext, 2>(cpu);
    r.gpr[3] = r.gpr[30];
    call_guest_at_bl_or_last<F, at::OSSetCurrentContext, 2>(cpu);
  }
  restore_gprs(cpu, 27, 740);
  leave_frame(cpu, 760);
  leave_block_port(cpu, entry_lr);
}

// r3 the new callback; r3 = the old one, read before interrupts go off.
template <u32 Function>
void set_callback(Cpu& cpu, u32 global) {
  rt::Regs& r = cpu.regs;
  const u32 callback = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 old = load(cpu, global);
  const u32 level = disable_interrupts_from<Function>(cpu);
  store(cpu, global, callback);
  restore_interrupts_from<Function>(cpu, level);
  r.gpr[3] = old;
}

void VISetPreRetraceCallback(Cpu& cpu) { set_callback<at::VISetPreRetraceCallback>(cpu, at::PreCB); }
void VISetPostRetraceCallback(Cpu& cpu) { set_callback<at::VISetPostRetraceCallback>(cpu, at::PostCB); }

// r3 video mode: resets the interface and programs its timing registers
// directly.
void __VIInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 mode = r.gpr[3];
  enter_frame(cpu, 48);
  save_gpr(cpu, 31, 44);
  save_gpr(cpu, 30, 40);
  save_gpr(cpu, 29, 36);
  rt::write32(cpu, kTvFormat, mode >> 2);
  r.gpr[3] = mode;
  call_guest_at_bl<at::__VIInit, at::getTiming>(cpu);
  const u32 t = r.gpr[3];
  vi_write(cpu, 0x02, 2);
  const u32 delay = r.gpr[1] + 28;
  rt::write32(cpu, delay, 0);
  while (rt::read32(cpu, delay) < 1000) rt::write32(cpu, delay, rt::read32(cpu, delay) + 8);
  vi_write(cpu, 0x02, 0);
  vi_write(cpu, 0x06, e16(cpu, t, entry::hlw));
  vi_write(cpu, 0x04, e8(cpu, t, entry::hcs) << 8 | e8(cpu, t, entry::hce));
  vi_write(cpu, 0x0A, e8(cpu, t, entry::hbe640) << 7 | e8(cpu, t, entry::hsy));
  vi_write(cpu, 0x08, 2 * e16(cpu, t, entry::hbs640));
  vi_write(cpu, 0x00, e8(cpu, t, entry::equ));
  vi_write(cpu, 0x0E, e16(cpu, t, entry::prbOdd) + 2 * e16(cpu, t, entry::acv) - 2);
  vi_write(cpu, 0x0C, e16(cpu, t, entry::psbOdd) + 2);
  vi_write(cpu, 0x12, e16(cpu, t, entry::prbEven) + 2 * e16(cpu, t, entry::acv) - 2);
  vi_write(cpu, 0x10, e16(cpu, t, entry::psbEven) + 2);
  vi_write(cpu, 0x16, e16(cpu, t, entry::be1) << 5 | e8(cpu, t, entry::bs1));
  vi_write(cpu, 0x14, e16(cpu, t, entry::be1 + 4) << 5 | e8(cpu, t, entry::bs1 + 2));
  vi_write(cpu, 0x1A, e16(cpu, t, entry::be1 + 2) << 5 | e8(cpu, t, entry::bs1 + 1));
  vi_write(cpu, 0x18, e16(cpu, t, entry::be1 + 6) << 5 | e8(cpu, t, entry::bs1 + 3));
  vi_write(cpu, 0x48, 0x2828);
  vi_write(cpu, 0x36, 1);
  vi_write(cpu, 0x34, 0x1001);
  vi_write(cpu, 0x32, e16(cpu, t, entry::hlw) + 1);
  vi_write(cpu, 0x30, ((e16(cpu, t, entry::nhlines) >> 1) + 1) | 0x1000);
  if (mode == 2 || mode == 3) {
    vi_write(cpu, 0x02, (mode >> 2) << 8 | 5);
    vi_write(cpu, 0x6C, 1);
  } else {
    vi_write(cpu, 0x02, (mode >> 2) << 8 | (mode & 2) << 2 | 1);
    vi_write(cpu, 0x6C, 0);
  }
  restore_gpr(cpu, 31, 44);
  restore_gpr(cpu, 30, 40);
  restore_gpr(cpu, 29, 36);
  leave_frame(cpu, 48);
  leave_block_port(cpu, entry_lr);
}

// Brings the driver into its start-up state: the hardware programmed for
// mode 0 unless it already runs, the filter taps, the display offset from
// the settings, the display state from the hardware's configuration, black,
// and the retrace handler installed.
void VIInit(Cpu& cpu) {
  constexpr u32 F = at::VIInit;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  save_gpr(cpu, 29, 12);
  save_gpr(cpu, 28, 8);
  store(cpu, at::encoderType, 1);
  if ((vi_read(cpu, 0x02) & 1) == 0) {
    r.gpr[3] = 0;
    call_guest_at_bl<F, at::__VIInit>(cpu);
  }
  store(cpu, at::retraceCount, 0);
  for (const u32 mask : {at::changed, at::shdwChanged}) {
    rt::write32(cpu, sda(cpu, mask) + 4, 0);
    rt::write32(cpu, sda(cpu, mask), 0);
  }
  store(cpu, at::shdwChangeMode, 0);
  store(cpu, at::changeMode, 0);
  store(cpu, at::flushFlag, 0);
  const auto tap = [&cpu](u32 n) { return u32(rt::read16(cpu, at::taps + 2 * n)); };
  vi_write(cpu, 0x4E, tap(1) << 10 | tap(0));
  vi_write(cpu, 0x4C, tap(2) << 4 | tap(1) >> 6);
  vi_write(cpu, 0x52, tap(4) << 10 | tap(3));
  vi_write(cpu, 0x50, tap(5) << 4 | tap(4) >> 6);
  vi_write(cpu, 0x56, tap(7) << 10 | tap(6));
  vi_write(cpu, 0x54, tap(8) << 4 | tap(7) >> 6);
  vi_write(cpu, 0x5A, tap(10) << 8 | tap(9));
  vi_write(cpu, 0x58, tap(12) << 8 | tap(11));
  vi_write(cpu, 0x5E, tap(14) << 8 | tap(13));
  vi_write(cpu, 0x5C, tap(16) << 8 | tap(15));
  vi_write(cpu, 0x62, tap(18) << 8 | tap(17));
  vi_write(cpu, 0x60, tap(20) << 8 | tap(19));
  vi_write(cpu, 0x66, tap(22) << 8 | tap(21));
  vi_write(cpu, 0x64, tap(24) << 8 | tap(23));
  vi_write(cpu, 0x70, 640);

  call_guest_at_bl<F, at::__OSLockSram>(cpu);
  const u32 sram = r.gpr[3];
  rt::write16(cpu, sda(cpu, at::displayOffsetV), 0);
  rt::write16(cpu, sda(cpu, at::displayOffsetH), u16(i16(i8(rt::read8(cpu, sram + 0x10)))));
  r.gpr[3] = 0;
  call_guest_at_bl<F, at::__OSUnlockSram>(cpu);

  const u32 dcr = vi_read(cpu, 0x02);
  set_h32(cpu, hv::nonInter, (dcr >> 2) & 1);
  set_h32(cpu, hv::tv, (dcr >> 8) & 3);
  const u32 tv = h32(cpu, hv::tv);
  r.gpr[3] = h32(cpu, hv::nonInter) + (tv == 3 ? 0 : tv) * 4;
  call_guest_at_bl<F, at::getTiming>(cpu);
  const u32 t = r.gpr[3];
  set_h32(cpu, hv::timing, t);
  rt::write16(cpu, at::regs + 0x02, u16(dcr));
  store(cpu, at::CurrTiming, t);
  store(cpu, at::CurrTvMode, h32(cpu, hv::tv));
  set_h16(cpu, hv::dispSizeX, 640);
  set_h16(cpu, hv::dispSizeY, 2 * e16(cpu, t, entry::acv));
  set_h16(cpu, hv::dispPosX, u32((720 - i32(h16(cpu, hv::dispSizeX))) / 2));
  set_h16(cpu, hv::dispPosY, 0);
  adjust_display(cpu, t);
  set_h16(cpu, hv::fbSizeX, 640);
  set_h16(cpu, hv::fbSizeY, 2 * e16(cpu, t, entry::acv));
  set_h16(cpu, hv::panPosX, 0);
  set_h16(cpu, hv::panPosY, 0);
  set_h16(cpu, hv::panSizeX, 640);
  set_h16(cpu, hv::panSizeY, 2 * e16(cpu, t, entry::acv));
  set_h32(cpu, hv::fbMode, 0);
  rt::write8(cpu, at::HorVer + hv::wordPerLine, 40);
  rt::write8(cpu, at::HorVer + hv::std, 40);
  rt::write8(cpu, at::HorVer + hv::wpl, 40);
  rt::write8(cpu, at::HorVer + hv::xof, 0);
  set_h32(cpu, hv::black, 1);
  set_h32(cpu, hv::threeD, 0);

  r.gpr[3] = sda(cpu, at::retraceQueue);
  call_guest_at_bl<F, at::OSInitThreadQueue>(cpu);
  for (const u32 reg : {0x30u, 0x34u}) vi_write(cpu, reg, vi_read(cpu, reg) & ~0x8000u);
  store(cpu, at::PreCB, 0);
  store(cpu, at::PostCB, 0);
  r.gpr[3] = 24;
  r.gpr[4] = at::__VIRetraceHandler;
  call_guest_at_bl<F, at::__OSSetInterruptHandler>(cpu);
  r.gpr[3] = 0x80;
  call_guest_at_bl<F, at::__OSUnmaskInterrupts>(cpu);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  restore_gpr(cpu, 29, 12);
  restore_gpr(cpu, 28, 8);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// Sleeps on retraceQueue until the retrace count moves (at least once).
void VIWaitForRetrace(Cpu& cpu) {
  constexpr u32 F = at::VIWaitForRetrace;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 count = load(cpu, at::retraceCount);
  do {
    cpu.regs.gpr[3] = sda(cpu, at::retraceQueue);
    call_guest_at_bl<F, at::OSSleepThread>(cpu);
  } while (load(cpu, at::retraceCount) == count);
  restore_interrupts_from<F>(cpu, level);
}

// The start addresses of the two fields of a frame buffer at `base` into the
// words at top and bottom (exchanged for an odd position Y; physical).
void field_addresses(Cpu& cpu, u32 hvr, u32 base, u32 top, u32 bottom) {
  const u32 wx = rt::read16(cpu, hvr + hv::panPosX);
  const u32 wy = rt::read16(cpu, hvr + hv::adjPanPosY);
  const u32 units = rt::read8(cpu, hvr + hv::wordPerLine);
  rt::write32(cpu, top, base + (wx >> 4) * 32 + wy * units * 32);
  rt::write32(cpu, bottom, rt::read32(cpu, top) + (rt::read32(cpu, hvr + hv::fbMode) != 0 ? units * 32 : 0));
  if ((rt::read16(cpu, hvr + hv::adjDispPosY) & 1) != 0) {
    const u32 t = rt::read32(cpu, top);
    const u32 b = rt::read32(cpu, bottom);
    rt::write32(cpu, top, b);
    rt::write32(cpu, bottom, t);
  }
  rt::write32(cpu, top, rt::read32(cpu, top) & 0x3FFFFFFF);
  rt::write32(cpu, bottom, rt::read32(cpu, bottom) & 0x3FFFFFFF);
}

// r3 HorVer, r4-r7 the words of the field start addresses (top, bottom, and
// those of the second frame buffer): the frame-buffer address registers,
// in 32-byte units when any address needs more than 24 bits.
void setFbbRegs(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 hvr = r.gpr[3];
  const u32 slots[] = {r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]};
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const bool stereo = rt::read32(cpu, hvr + hv::threeD) != 0;
  field_addresses(cpu, hvr, rt::read32(cpu, hvr + hv::bufAddr), slots[0], slots[1]);
  if (stereo) field_addresses(cpu, hvr, rt::read32(cpu, hvr + hv::rbufAddr), slots[2], slots[3]);
  bool wide = false;
  for (const u32 slot : slots)
    if (!wide && rt::read32(cpu, slot) >= 0x01000000) wide = true;
  if (wide)
    for (const u32 slot : slots) rt::write32(cpu, slot, rt::read32(cpu, slot) >> 5);
  const u32 shift = wide ? 0x1000 : 0;
  const auto lo = [&cpu](u32 slot) { return rt::read32(cpu, slot) & 0xFFFF; };
  const auto hi = [&cpu](u32 slot) { return rt::read32(cpu, slot) >> 16; };
  set_reg(cpu, 0x1E, lo(slots[0]));
  set_reg(cpu, 0x1C, hi(slots[0]) | shift | u32(rt::read8(cpu, hvr + hv::xof)) << 8);
  set_reg(cpu, 0x26, lo(slots[1]));
  set_reg(cpu, 0x24, hi(slots[1]));
  if (stereo) {
    set_reg(cpu, 0x22, lo(slots[2]));
    set_reg(cpu, 0x20, hi(slots[2]));
    set_reg(cpu, 0x2A, lo(slots[3]));
    set_reg(cpu, 0x28, hi(slots[3]));
  }
}

// r3 adjusted position Y, r4 height, r5 the entry's byte 0x00 (below 10:
// the lines are not doubled), r6-r10 the entry's halfwords 0x02-0x0A, and on
// the caller's stack the black flag: the vertical timing registers.
void setVerticalRegs(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 y = r.gpr[3] & 0xFFFF;
  const u32 h = r.gpr[4] & 0xFFFF;
  const u32 c = r.gpr[5] & 0xFF;
  const u32 d = r.gpr[6] & 0xFFFF;
  const u32 e = r.gpr[7] & 0xFFFF;
  const u32 f = r.gpr[8] & 0xFFFF;
  const u32 g = r.gpr[9] & 0xFFFF;
  const u32 k = r.gpr[10] & 0xFFFF;
  const u32 black = rt::read32(cpu, r.gpr[1] + 8);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = c < 10 ? 1 : 0;
  const u32 t = 1 - s;
  const u32 d2 = ((d << s) - y - h) << t;
  u32 e2 = e + (y << t);
  u32 f2 = f + (y << t);
  u32 p;
  u32 q;
  if ((y & 1) != 0) {
    p = k + d2;
    q = g + d2;
    const u32 swap = e2;
    e2 = f2;
    f2 = swap;
  } else {
    p = g + d2;
    q = k + d2;
  }
  u32 m = h >> s;
  if (black != 0) {
    p += 2;
    e2 += 2 * m - 2;
    f2 += 2 * m - 2;
    m = 0;
    q += 2;
  }
  set_reg(cpu, 0x00, c | m << 4);
  set_reg(cpu, 0x0E, e2);
  set_reg(cpu, 0x0C, p);
  set_reg(cpu, 0x12, f2);
  set_reg(cpu, 0x10, q);
}

// setVerticalRegs from Function with the position and height given, the
// entry's values and the black flag as the stack word at r1 + 8.
template <u32 Function>
void call_vertical_regs(Cpu& cpu, u32 y, u32 height, u32 t) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = y;
  r.gpr[4] = height;
  r.gpr[5] = e8(cpu, t, entry::equ);
  r.gpr[6] = e16(cpu, t, entry::acv);
  r.gpr[7] = e16(cpu, t, entry::prbOdd);
  r.gpr[8] = e16(cpu, t, entry::prbEven);
  r.gpr[9] = e16(cpu, t, entry::psbOdd);
  r.gpr[10] = e16(cpu, t, entry::psbEven);
  rt::write32(cpu, r.gpr[1] + 8, h32(cpu, hv::black));
  call_guest_at_bl<Function, at::setVerticalRegs>(cpu);
}

template <u32 Function>
void call_fbb_regs(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = at::HorVer;
  r.gpr[4] = at::HorVer + hv::tfbb;
  r.gpr[5] = at::HorVer + hv::bfbb;
  r.gpr[6] = at::HorVer + hv::rtfbb;
  r.gpr[7] = at::HorVer + hv::rbfbb;
  call_guest_at_bl<Function, at::setFbbRegs>(cpu);
}

// r3 the display mode record: HorVer and the shadow registers recomputed for
// it (written to the hardware by the next flush and retrace).
void VIConfigure(Cpu& cpu) {
  constexpr u32 F = at::VIConfigure;
  rt::Regs& r = cpu.regs;
  const u32 rec = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 scan = rt::read32(cpu, rec) & 3;
  if (h32(cpu, hv::nonInter) != scan) {
    store(cpu, at::shdwChangeMode, 1);
    set_h32(cpu, hv::nonInter, scan);
  }
  const u32 console_tv = rt::read32(cpu, kTvFormat);
  const u32 mode = rt::read32(cpu, rec);
  const u32 format = mode >> 2;
  if (format == 4 && load(cpu, at::message_330) == 0) {
    store(cpu, at::message_330, 1);
    for (u32 i = 0; i < 7; ++i) {
      r.gpr[3] = kFormat4Warning[i];
      r.cr &= ~rt::cr_bit(6);  // no floating-point arguments
      call_guest_at_bl_or_last_at<F, at::OSReport, 7>(cpu, i);
    }
  }
  set_h32(cpu, hv::tv, (mode & 0xFFFFFFF4) == 0 ? console_tv : format);
  set_h16(cpu, hv::dispPosX, rt::read16(cpu, rec + 0x0A));
  const u32 pos_y = rt::read16(cpu, rec + 0x0C);
  set_h16(cpu, hv::dispPosY, h32(cpu, hv::nonInter) == 1 ? 2 * pos_y : pos_y);
  set_h16(cpu, hv::dispSizeX, rt::read16(cpu, rec + 0x0E));
  set_h16(cpu, hv::fbSizeX, rt::read16(cpu, rec + 0x04));
  set_h16(cpu, hv::fbSizeY, rt::read16(cpu, rec + 0x08));
  set_h32(cpu, hv::fbMode, rt::read32(cpu, rec + 0x14));
  set_h16(cpu, hv::panSizeX, h16(cpu, hv::fbSizeX));
  set_h16(cpu, hv::panSizeY, h16(cpu, hv::fbSizeY));
  set_h16(cpu, hv::panPosX, 0);
  set_h16(cpu, hv::panPosY, 0);
  const u32 scan_mode = h32(cpu, hv::nonInter);
  const u32 pan_y = h16(cpu, hv::panSizeY);
  set_h16(cpu, hv::dispSizeY, scan_mode == 2 || scan_mode == 3 ? pan_y : h32(cpu, hv::fbMode) == 0 ? 2 * pan_y : pan_y);
  set_h32(cpu, hv::threeD, scan_mode == 3 ? 1 : 0);
  r.gpr[3] = h32(cpu, hv::tv) * 4 + h32(cpu, hv::nonInter);
  call_guest_at_bl<F, at::getTiming>(cpu);
  const u32 t = r.gpr[3];
  set_h32(cpu, hv::timing, t);
  adjust_display(cpu, t);
  if (load(cpu, at::encoderType) == 0) set_h32(cpu, hv::tv, 3);

  const u32 nhlines = e16(cpu, t, entry::nhlines);
  set_reg(cpu, 0x32, (nhlines & 1) != 0 ? e16(cpu, t, entry::hlw) + 1 : 1);
  set_reg(cpu, 0x30, ((nhlines >> 1) + 1) | 0x1000);
  u32 dcr = reg_value(cpu, 0x02);
  const u32 scan_now = h32(cpu, hv::nonInter);
  dcr = scan_now == 2 || scan_now == 3 ? dcr | 4 : (dcr & ~4u) | (scan_now & 1) << 2;
  dcr = (dcr & ~8u) | (h32(cpu, hv::threeD) & 1) << 3;
  const u32 tv = h32(cpu, hv::tv);
  dcr = tv == 4 || tv == 5 ? dcr & ~0x300u : (dcr & ~0x300u) | tv << 8;
  set_reg(cpu, 0x02, dcr & 0xFFFF);
  const u32 mode_again = rt::read32(cpu, rec);
  set_reg(cpu, 0x6C, (reg_value(cpu, 0x6C) & ~1u) | (mode_again == 2 || mode_again == 3 ? 1 : 0));
  u32 w = h16(cpu, hv::panSizeX);
  if (h32(cpu, hv::threeD) != 0) w = (2 * w) & 0xFFFF;
  const u32 size_x = h16(cpu, hv::dispSizeX);
  if (w < size_x) {
    set_reg(cpu, 0x4A, 0x1000 | ((w * 256 + size_x - 1) / size_x));
    set_reg(cpu, 0x70, w);
  } else {
    set_reg(cpu, 0x4A, 0x0100);
  }
  set_reg(cpu, 0x06, e16(cpu, t, entry::hlw));
  set_reg(cpu, 0x04, e8(cpu, t, entry::hcs) << 8 | e8(cpu, t, entry::hce));
  const u32 x = h16(cpu, hv::adjDispPosX) + e8(cpu, t, entry::hbe640) - 40;
  set_reg(cpu, 0x0A, x << 7 | e8(cpu, t, entry::hsy));
  set_reg(cpu, 0x08, (x >> 9) | ((e16(cpu, t, entry::hbs640) + h16(cpu, hv::adjDispPosX) + size_x - 680) * 2));
  set_reg(cpu, 0x16, e16(cpu, t, entry::be1) << 5 | e8(cpu, t, entry::bs1));
  set_reg(cpu, 0x14, e16(cpu, t, entry::be1 + 4) << 5 | e8(cpu, t, entry::bs1 + 2));
  set_reg(cpu, 0x1A, e16(cpu, t, entry::be1 + 2) << 5 | e8(cpu, t, entry::bs1 + 1));
  set_reg(cpu, 0x18, e16(cpu, t, entry::be1 + 6) << 5 | e8(cpu, t, entry::bs1 + 3));

  const u32 units = (h16(cpu, hv::fbSizeX) + 15) >> 4;
  rt::write8(cpu, at::HorVer + hv::wordPerLine, u8(units));
  rt::write8(cpu, at::HorVer + hv::std, u8(h32(cpu, hv::fbMode) != 0 ? 2 * units : units));
  rt::write8(cpu, at::HorVer + hv::xof, u8(h16(cpu, hv::panPosX) & 15));
  const u32 fetch = (h16(cpu, hv::panSizeX) + rt::read8(cpu, at::HorVer + hv::xof) + 15) >> 4;
  rt::write8(cpu, at::HorVer + hv::wpl, u8(fetch));
  set_reg(cpu, 0x48, u32(rt::read8(cpu, at::HorVer + hv::wpl)) << 8 | rt::read8(cpu, at::HorVer + hv::std));
  if (load(cpu, at::FBSet) != 0) call_fbb_regs<F>(cpu);
  call_vertical_regs<F>(cpu, h16(cpu, hv::adjDispPosY), h16(cpu, hv::adjDispSizeY), t);
  restore_interrupts_from<F>(cpu, level);
}

// Hands the registers changed since the last flush to the retrace handler.
void VIFlush(Cpu& cpu) {
  constexpr u32 F = at::VIFlush;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 level = disable_interrupts_from<F>(cpu);
  store(cpu, at::changeMode, load(cpu, at::changeMode) | load(cpu, at::shdwChangeMode));
  store(cpu, at::shdwChangeMode, 0);
  const u32 changed = sda(cpu, at::changed);
  const u32 flushed = sda(cpu, at::shdwChanged);
  rt::write64(cpu, flushed, rt::read64(cpu, flushed) | rt::read64(cpu, changed));
  for (u64 m = rt::read64(cpu, changed); m != 0; m = rt::read64(cpu, changed)) {
    const u32 i = leading_zeros<F>(cpu, m);
    rt::write16(cpu, at::shdwRegs + 2 * i, rt::read16(cpu, at::regs + 2 * i));
    const u64 keep = cleared_bit<F>(cpu, i);
    rt::write64(cpu, changed, rt::read64(cpu, changed) & keep);
  }
  store(cpu, at::flushFlag, 1);
  restore_interrupts_from<F>(cpu, level);
}

// r3 the next frame buffer.
void VISetNextFrameBuffer(Cpu& cpu) {
  constexpr u32 F = at::VISetNextFrameBuffer;
  const u32 fb = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable_interrupts_from<F>(cpu);
  set_h32(cpu, hv::bufAddr, fb);
  store(cpu, at::FBSet, 1);
  call_fbb_regs<F>(cpu);
  restore_interrupts_from<F>(cpu, level);
}

// r3 black flag; the vertical timing from the display height (+0x06).
void VISetBlack(Cpu& cpu) {
  constexpr u32 F = at::VISetBlack;
  const u32 black = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 level = disable_interrupts_from<F>(cpu);
  set_h32(cpu, hv::black, black);
  call_vertical_regs<F>(cpu, h16(cpu, hv::adjDispPosY), h16(cpu, hv::dispSizeY), h32(cpu, hv::timing));
  restore_interrupts_from<F>(cpu, level);
}

void VIGetRetraceCount(Cpu& cpu) { cpu.regs.gpr[3] = load(cpu, at::retraceCount); }

// The position registers read until two vertical counts agree; the half-line
// index within the frame, with the horizontal count divided by the half-line
// width of the entry that CurrTiming names afterwards.
struct Position {
  u32 half_line;
  u32 timing;
};
Position half_line(Cpu& cpu) {
  u32 v = vi_read(cpu, 0x2C) & 0x7FF;
  u32 prev;
  u32 h;
  do {
    prev = v;
    v = vi_read(cpu, 0x2C) & 0x7FF;
    h = vi_read(cpu, 0x2E) & 0x7FF;
  } while (v != prev);
  const u32 t = load(cpu, at::CurrTiming);
  return {2 * (v - 1) + ppc::divwu(h - 1, e16(cpu, t, entry::hlw)), t};
}

bool first_field(Cpu& cpu, const Position& p) { return p.half_line < e16(cpu, p.timing, entry::nhlines); }

void getCurrentFieldEvenOdd(Cpu& cpu) {
  const Position p = half_line(cpu);
  cpu.regs.gpr[3] = first_field(cpu, p) ? 1 : 0;
}

// r3 = the field of the next retrace (0 or 1), flipped for an odd position Y.
void VIGetNextField(Cpu& cpu) {
  constexpr u32 F = at::VIGetNextField;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  const u32 level = disable_interrupts_from<F>(cpu);
  const Position p = half_line(cpu);
  r.gpr[31] = first_field(cpu, p) ? 1 : 0;
  restore_interrupts_from<F>(cpu, level);
  r.gpr[3] = (h16(cpu, hv::adjDispPosY) & 1) ^ r.gpr[31] ^ 1;
  restore_gpr(cpu, 31, 28);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// r3 = the current line within the field; r31 keeps the timing entry read
// first, r30 the interrupt level.
void VIGetCurrentLine(Cpu& cpu) {
  constexpr u32 F = at::VIGetCurrentLine;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 16);
  save_gpr(cpu, 31, 12);
  save_gpr(cpu, 30, 8);
  r.gpr[31] = load(cpu, at::CurrTiming);
  r.gpr[30] = disable_interrupts_from<F>(cpu);
  u32 hl = half_line(cpu).half_line;
  restore_interrupts_from<F>(cpu, r.gpr[30]);
  const u32 field = e16(cpu, r.gpr[31], entry::nhlines);
  if (hl >= field) hl -= field;
  r.gpr[3] = hl >> 1;
  restore_gpr(cpu, 31, 12);
  restore_gpr(cpu, 30, 8);
  leave_frame(cpu, 16);
  leave_block_port(cpu, entry_lr);
}

// r3 = the TV format in effect on the hardware: formats 3 and 4 report as 0
// and 1; any value above 5 leaves r3 as r31 came in.
void VIGetTvFormat(Cpu& cpu) {
  constexpr u32 F = at::VIGetTvFormat;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 16);
  save_gpr(cpu, 31, 12);
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 tv = load(cpu, at::CurrTvMode);
  if (tv <= 5)
    r.gpr[31] = tv == 3 ? 0 : tv == 4 ? 1 : tv;
  else
    rt::check_unset_register(cpu);
  restore_interrupts_from<F>(cpu, level);
  r.gpr[3] = r.gpr[31];
  restore_gpr(cpu, 31, 12);
  leave_frame(cpu, 16);
  leave_block_port(cpu, entry_lr);
}

// r3 = bit 0 of VI register 0x6E.
void VIGetDTVStatus(Cpu& cpu) {
  constexpr u32 F = at::VIGetDTVStatus;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 level = disable_interrupts_from<F>(cpu);
  const u32 status = vi_read(cpu, 0x6E);
  restore_interrupts_from<F>(cpu, level);
  cpu.regs.gpr[3] = status & 1;
}

constexpr Port kPorts[] = {
    {at::__VIRetraceHandler, __VIRetraceHandler, rt::return_kind::none},
    {at::VISetPreRetraceCallback, VISetPreRetraceCallback, rt::return_kind::r3},
    {at::VISetPostRetraceCallback, VISetPostRetraceCallback, rt::return_kind::r3},
    {at::getTiming, getTiming, rt::return_kind::r3},
    {at::__VIInit, __VIInit, rt::return_kind::none},
    {at::VIInit, VIInit, rt::return_kind::none},
    {at::VIWaitForRetrace, VIWaitForRetrace, rt::return_kind::none},
    {at::setFbbRegs, setFbbRegs, rt::return_kind::none},
    {at::setVerticalRegs, setVerticalRegs, rt::return_kind::none},
    {at::VIConfigure, VIConfigure, rt::return_kind::none},
    {at::VIFlush, VIFlush, rt::return_kind::none},
    {at::VISetNextFrameBuffer, VISetNextFrameBuffer, rt::return_kind::none},
    {at::VISetBlack, VISetBlack, rt::return_kind::none},
    {at::VIGetRetraceCount, VIGetRetraceCount, rt::return_kind::r3},
    {at::getCurrentFieldEvenOdd, getCurrentFieldEvenOdd, rt::return_kind::r3},
    {at::VIGetNextField, VIGetNextField, rt::return_kind::r3},
    {at::VIGetCurrentLine, VIGetCurrentLine, rt::return_kind::r3},
    {at::VIGetTvFormat, VIGetTvFormat, rt::return_kind::r3},
    {at::VIGetDTVStatus, VIGetDTVStatus, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_vi_vi
