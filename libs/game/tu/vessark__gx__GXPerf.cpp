// GX performance counters: what the two graphics-processor counters count,
// and their reset.
#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXPerf {
namespace {

namespace at {
constexpr u32 GXSetGPMetric = 0x803418FC;
constexpr u32 GXClearGPMetric = 0x80342194;
constexpr u32 __cpReg = 0x804D72F4;
}  // namespace at

u32 cp_reg(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::__cpReg)); }

// cpPerfSelReg bits 4-7 := v, then the word sent as CP register 0x20.
void cp_select(Cpu& cpu, u32 v) {
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::cpPerfSelReg, 0xF0, v);
  gx_cp(cpu, 0x20, rt::read32(cpu, gx_record(cpu) + gx_shadow::cpPerfSelReg));
}

// The selections of counter 0: XF 0x1006 for metrics 0-10 and 34, BP words
// of registers 0x23 and 0x24 for 11-33.
constexpr u32 kMetric0Xf[] = {0x273, 0x14A, 0x16B, 0x084, 0x0C6, 0x210, 0x252, 0x231, 0x1AD, 0x1CE, 0x153};
constexpr u32 kMetric0Bp[] = {
    0x2303AE7F, 0x23038E7F, 0x23039E7F, 0x23031E7F, 0x2303AC3F, 0x2303AC7F, 0x2303ACBF, 0x2303ACFF,
    0x2303AD3F, 0x2303AD7F, 0x2303ADBF, 0x2303ADFF, 0x2303AE3F, 0x2303A27F, 0x2303A67F, 0x2303AA7F,
    0x2402C0C6, 0x2402C16B, 0x2402C0E7, 0x2402C108, 0x2402C129, 0x2402C14A, 0x2402C1AD,
};
// Counter 1: BP words of register 0x67 for 0-8, CP selections for 9-16.
constexpr u32 kMetric1Bp[] = {0x67000042, 0x67000084, 0x67000063, 0x67000129, 0x6700014B,
                              0x6700018D, 0x670001CF, 0x67000211, 0x67000252};
constexpr u32 kMetric1Cp[] = {0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x90, 0x80};

void switch_off_0(Cpu& cpu, u32 old) {
  if (old >= 11 && old <= 26)
    gx_bp(cpu, 0x23000000);
  else if (old >= 27 && old <= 33)
    gx_bp(cpu, 0x24000000);
  else if (old <= 10 || old == 34)
    gx_xf(cpu, 0x1006, 0);
}

void switch_off_1(Cpu& cpu, u32 old) {
  if (old <= 8 || old == 21)
    gx_bp(cpu, 0x67000000);
  else if (old >= 9 && old <= 16)
    cp_select(cpu, 0);
  else if (old >= 17 && old <= 20)
    rt::write16(cpu, cp_reg(cpu) + 6, 0);
}

void select_0(Cpu& cpu, u32 m) {
  if (m <= 10)
    gx_xf(cpu, 0x1006, kMetric0Xf[m]);
  else if (m <= 33)
    gx_bp(cpu, kMetric0Bp[m - 11]);
  else if (m == 34)
    gx_xf(cpu, 0x1006, 0x21);
}

void select_1(Cpu& cpu, u32 m) {
  if (m <= 8)
    gx_bp(cpu, kMetric1Bp[m]);
  else if (m <= 16)
    cp_select(cpu, kMetric1Cp[m - 9]);
  else if (m <= 20)
    rt::write16(cpu, cp_reg(cpu) + 6, u16(m - 15));
  else if (m == 21)
    gx_bp(cpu, 0x67000021);
}

// r3 metric of counter 0, r4 of counter 1: the old metrics switched off, the
// new ones kept and selected (numbers past either table select nothing).
void GXSetGPMetric(Cpu& cpu) {
  const u32 m0 = cpu.regs.gpr[3];
  const u32 m1 = cpu.regs.gpr[4];
  switch_off_0(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::gpMetric0));
  switch_off_1(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::gpMetric1));
  rt::write32(cpu, gx_record(cpu) + gx_shadow::gpMetric0, m0);
  select_0(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::gpMetric0));
  rt::write32(cpu, gx_record(cpu) + gx_shadow::gpMetric1, m1);
  select_1(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::gpMetric1));
  gx_bp_sent(cpu);
}

void GXClearGPMetric(Cpu& cpu) { rt::write16(cpu, cp_reg(cpu) + 4, 4); }

constexpr Port kPorts[] = {
    {at::GXSetGPMetric, GXSetGPMetric, rt::return_kind::none},
    {at::GXClearGPMetric, GXClearGPMetric, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXPerf
