// GX lighting: light objects (colour, spot and distance attenuation,
// position, direction) and their load into a hardware light, and the colour
// channels: ambient and material colours, count and control words.
#include "game/port.h"
#include "game/shared/float_argument.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXLight {
namespace {

namespace at {
constexpr u32 GXInitLightAttn = 0x8033DE84;
constexpr u32 GXInitLightSpot = 0x8033DEA0;
constexpr u32 GXInitLightDistAttn = 0x8033E020;
constexpr u32 GXInitLightPos = 0x8033E0F0;
constexpr u32 GXInitLightDir = 0x8033E100;
constexpr u32 GXInitLightColor = 0x8033E11C;
constexpr u32 GXLoadLightObjImm = 0x8033E144;
constexpr u32 GXSetChanAmbColor = 0x8033E28C;
constexpr u32 GXSetChanMatColor = 0x8033E3F4;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 cosf = 0x80326240;
}  // namespace at

// The light object (64 bytes).
namespace light {
constexpr u32 colour = 0x0C;
constexpr u32 angular = 0x10;   // a0, a1, a2
constexpr u32 distance = 0x1C;  // k0, k1, k2
constexpr u32 position = 0x28;
constexpr u32 direction = 0x34;
}  // namespace light

void store_float(Cpu& cpu, u32 addr, f64 value) { store_f32(cpu, addr, float_argument(value)); }

void store_three(Cpu& cpu, u32 addr, f64 a, f64 b, f64 c) {
  store_float(cpu, addr, a);
  store_float(cpu, addr + 4, b);
  store_float(cpu, addr + 8, c);
}

// r3 light, f1-f3 the angular and f4-f6 the distance coefficients.
void GXInitLightAttn(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  store_three(cpu, r.gpr[3] + light::angular, r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0);
  store_three(cpu, r.gpr[3] + light::distance, r.fpr[4].ps0, r.fpr[5].ps0, r.fpr[6].ps0);
}

// r3 light, f1 cut-off angle in degrees, r4 spot function: the angular
// coefficients from the cosine of the cut-off.
void GXInitLightSpot(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const f64 cutoff = r.fpr[1].ps0;
  u32 function = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr f64 kPi = 3.1415927410125732;
  const f64 radians = ppc::fdivs(ppc::fmuls(kPi, cutoff), 180.0);
  r.fpr[1] = {radians, radians};
  call_guest_at_bl<at::GXInitLightSpot, at::cosf>(cpu);
  const f64 c = r.fpr[1].ps0;
  if (cutoff <= 0.0 || cutoff > 90.0) function = 0;
  const auto one_less = [c] { return ppc::fsubs(1.0, c); };
  const auto d = [&] { return ppc::fmuls(one_less(), one_less()); };
  f64 a0 = 1.0;
  f64 a1 = 0.0;
  f64 a2 = 0.0;
  switch (function) {
    case 1:
      a0 = ppc::fmuls(-1000.0, c);
      a1 = 1000.0;
      break;
    case 2:
      a0 = ppc::fdivs(ppc::fneg(c), one_less());
      a1 = ppc::fdivs(1.0, one_less());
      break;
    case 3:
      a0 = 0.0;
      a1 = ppc::fdivs(ppc::fneg(c), one_less());
      a2 = ppc::fdivs(1.0, one_less());
      break;
    case 4:
      a0 = ppc::fdivs(ppc::fmuls(c, ppc::fsubs(c, 2.0)), d());
      a1 = ppc::fdivs(2.0, d());
      a2 = ppc::fdivs(-1.0, d());
      break;
    case 5:
      a0 = ppc::fdivs(ppc::fmuls(-4.0, c), d());
      a1 = ppc::fdivs(ppc::fmuls(4.0, ppc::fadds(1.0, c)), d());
      a2 = ppc::fdivs(-4.0, d());
      break;
    case 6:
      a0 = ppc::fsubs(1.0, ppc::fdivs(ppc::fmuls(ppc::fmuls(2.0, c), c), d()));
      a1 = ppc::fdivs(ppc::fmuls(4.0, c), d());
      a2 = ppc::fdivs(-2.0, d());
      break;
    default:
      break;
  }
  store_three(cpu, obj + light::angular, a0, a1, a2);
}

// r3 light, f1 reference distance, f2 reference intensity, r4 distance
// function.
void GXInitLightDistAttn(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const f64 dist = r.fpr[1].ps0;
  const f64 bright = r.fpr[2].ps0;
  u32 function = r.gpr[4];
  if (bright >= 1.0 || bright <= 0.0 || dist < 0.0) function = 0;
  f64 k1 = 0.0;
  f64 k2 = 0.0;
  const auto dim = [bright] { return ppc::fsubs(1.0, bright); };
  const auto bd = [bright, dist] { return ppc::fmuls(bright, dist); };
  switch (function) {
    case 1:
      k1 = ppc::fdivs(dim(), bd());
      break;
    case 2:
      k1 = ppc::fdivs(ppc::fmuls(0.5, dim()), bd());
      k2 = ppc::fdivs(ppc::fmuls(0.5, dim()), ppc::fmuls(dist, bd()));
      break;
    case 3:
      k2 = ppc::fdivs(dim(), ppc::fmuls(dist, bd()));
      break;
    default:
      break;
  }
  store_three(cpu, r.gpr[3] + light::distance, 1.0, k1, k2);
}

void GXInitLightPos(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  store_three(cpu, r.gpr[3] + light::position, r.fpr[1].ps0, r.fpr[2].ps0, r.fpr[3].ps0);
}

// The direction is kept negated (the sign bit flipped, of a NaN too).
void GXInitLightDir(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  store_three(cpu, r.gpr[3] + light::direction, ppc::fneg(r.fpr[1].ps0), ppc::fneg(r.fpr[2].ps0),
              ppc::fneg(r.fpr[3].ps0));
}

// The colour's four bytes (red, green, blue, alpha) as one word.
u32 colour_word(Cpu& cpu, u32 c) {
  return u32(rt::read8(cpu, c)) << 24 | u32(rt::read8(cpu, c + 1)) << 16 | u32(rt::read8(cpu, c + 2)) << 8 |
         rt::read8(cpu, c + 3);
}

void GXInitLightColor(Cpu& cpu) {
  rt::write32(cpu, cpu.regs.gpr[3] + light::colour, colour_word(cpu, cpu.regs.gpr[4]));
}

// r3 light, r4 light id (one bit per hardware light; anything else loads
// light 0): the sixteen words of the hardware light.
void GXLoadLightObjImm(Cpu& cpu) {
  const u32 obj = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  u32 k = 0;
  for (u32 bit = 0; bit < 8; ++bit)
    if (id == 1u << bit) k = bit;
  gx_xf_header(cpu, 16, 0x600 + 16 * k);
  for (u32 i = 0; i < 3; ++i) gx_fifo_u32(cpu, 0);
  gx_fifo_u32(cpu, rt::read32(cpu, obj + light::colour));
  for (u32 i = 0; i < 12; ++i) gx_fifo_u32(cpu, ppc::stfs_bits(f32_at(cpu, obj + light::angular + 4 * i)));
  gx_set_no_bp(cpu, 1);
}

// r3 channel id (0/1 colour, 2/3 alpha, 4/5 both), r4 the colour: the word
// of `array` (ambient or material) sent to XF `reg` + channel, then kept.
void set_channel_colour(Cpu& cpu, u32 array, u32 reg) {
  const u32 id = cpu.regs.gpr[3];
  if (id >= 6) return;
  const u32 i = id & 1;
  const u32 stored = rt::read32(cpu, gx_record(cpu) + array + 4 * i);
  const u32 given = colour_word(cpu, cpu.regs.gpr[4]);
  const u32 word = id < 2   ? (given & 0xFFFFFF00) | (stored & 0xFF)
                   : id < 4 ? (stored & 0xFFFFFF00) | (given & 0xFF)
                            : given;
  gx_xf(cpu, reg + i, word);
  gx_set_no_bp(cpu, 1);
  rt::write32(cpu, gx_record(cpu) + array + 4 * i, word);
}

void GXSetChanAmbColor(Cpu& cpu) { set_channel_colour(cpu, gx_shadow::chanAmbColor, 0x100A); }
void GXSetChanMatColor(Cpu& cpu) { set_channel_colour(cpu, gx_shadow::chanMatColor, 0x100C); }

// r3 number of colour channels (low byte, not masked to its field).
void GXSetNumChans(Cpu& cpu) {
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::genModeReg, 0x70, n << 4);
  gx_xf(cpu, 0x1009, n);
  gx_update(cpu, gx_record(cpu) + gx_shadow::dirtyFlags, 0, 0x04);
}

// r3 channel id, r4 enable (low byte), r5 ambient source, r6 material
// source, r7 light mask, r8 diffuse function, r9 attenuation function. The
// word is built field by field from 0, so high bits of an argument survive
// where no later field clears them; ids 4 and 5 set the alpha channel too.
void GXSetChanCtrl(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 id = r.gpr[3];
  const u32 mask = r.gpr[7];
  const u32 attn = r.gpr[9];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 reg = id == 5 ? 0x100F : id == 4 ? 0x100E : 0x100E + id;
  u32 w = 0;
  w = (w & ~0x2u) | (r.gpr[4] & 0xFF) << 1;
  w = (w & ~0x1u) | r.gpr[6];
  w = (w & ~0x40u) | r.gpr[5] << 6;
  w = (w & ~0x3Cu) | (mask & 0xF) << 2;
  w = (w & ~0x7800u) | ((mask >> 4) & 0xF) << 11;
  w = (w & ~0x180u) | (attn == 0 ? 0 : r.gpr[8] << 7);
  w = (w & ~0x200u) | u32(attn != 2) << 9;
  w = (w & ~0x400u) | u32(attn != 0) << 10;
  gx_xf(cpu, reg, w);
  gx_set_no_bp(cpu, 1);
  if (id == 4) gx_xf(cpu, 0x1010, w);
  if (id == 5) gx_xf(cpu, 0x1011, w);
}

constexpr Port kPorts[] = {
    {at::GXInitLightAttn, GXInitLightAttn, rt::return_kind::none},
    {at::GXInitLightSpot, GXInitLightSpot, rt::return_kind::none},
    {at::GXInitLightDistAttn, GXInitLightDistAttn, rt::return_kind::none},
    {at::GXInitLightPos, GXInitLightPos, rt::return_kind::none},
    {at::GXInitLightDir, GXInitLightDir, rt::return_kind::none},
    {at::GXInitLightColor, GXInitLightColor, rt::return_kind::none},
    {at::GXLoadLightObjImm, GXLoadLightObjImm, rt::return_kind::none},
    {at::GXSetChanAmbColor, GXSetChanAmbColor, rt::return_kind::none},
    {at::GXSetChanMatColor, GXSetChanMatColor, rt::return_kind::none},
    {at::GXSetNumChans, GXSetNumChans, rt::return_kind::none},
    {at::GXSetChanCtrl, GXSetChanCtrl, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXLight
