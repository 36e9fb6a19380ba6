// GX texture environment: the colour and alpha combiners of the sixteen TEV
// stages, their order (texture coordinate, map and colour channel), swap
// tables, konstant selections, colour registers, the stage count, the alpha
// compare and the z texture.
#include "game/port.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/bl_or_last_at.h"

namespace korv::game::tu::u_vessark_gx_GXTev {
namespace {

namespace at {
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevColorS10 = 0x80340260;
constexpr u32 GXSetTevKColor = 0x803402D4;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevSwapModeTable = 0x80340478;
constexpr u32 GXSetTevClampMode = 0x80340518;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 c2r_412 = 0x804014E0;  // 9 words: the rasteriser colour of each channel id
}  // namespace at

u32 stage_word(Cpu& cpu, u32 array, u32 stage) { return gx_record(cpu) + array + 4 * stage; }
// The word of a stage pair: stage / 2 as the guest divides (signed).
u32 pair_word(Cpu& cpu, u32 array, u32 stage) { return gx_record(cpu) + array + 4 * u32(i32(stage) / 2); }

void send_word(Cpu& cpu, u32 word) {
  gx_bp(cpu, rt::read32(cpu, word));
  gx_bp_sent(cpu);
}

// The inputs of the table row of each mode: colour a, b, c, d and alpha a,
// b, c, d; kRas stands for the rasterised input of stage 0, register 0 at the
// other stages.
constexpr u32 kRas = 0xFF;
struct TevOpInputs {
  u32 colour[4];
  u32 alpha[4];
};
constexpr TevOpInputs kTevOpInputs[] = {
    {{15, 8, kRas, 15}, {7, 4, kRas, 7}},  {{kRas, 8, 9, 15}, {7, 7, 7, kRas}}, {{kRas, 12, 8, 15}, {7, 4, kRas, 7}},
    {{15, 15, 15, 8}, {7, 7, 7, 4}},       {{15, 15, 15, kRas}, {7, 7, 7, kRas}},
};

void set_inputs(rt::Regs& r, const u32 (&inputs)[4], u32 ras) {
  for (u32 i = 0; i < 4; ++i) r.gpr[4 + i] = inputs[i] == kRas ? ras : inputs[i];
}

// Add, no bias, scale 1, clamp, into register 0.
void set_default_op(rt::Regs& r) {
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  r.gpr[6] = 0;
  r.gpr[7] = 1;
  r.gpr[8] = 0;
}

// r3 stage, r4 mode: the inputs of the mode (modes 0-4), then the default
// operation of both combiners.
void GXSetTevOp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 stage = r.gpr[3];
  const u32 mode = r.gpr[4];
  if (mode <= 4) {
    set_inputs(r, kTevOpInputs[mode].colour, stage == 0 ? 10 : 0);
    call_guest_at_bl_or_last_at<at::GXSetTevOp, at::GXSetTevColorIn, 5>(cpu, mode);
    r.gpr[3] = stage;
    set_inputs(r, kTevOpInputs[mode].alpha, stage == 0 ? 5 : 0);
    call_guest_at_bl_or_last_at<at::GXSetTevOp, at::GXSetTevAlphaIn, 5>(cpu, mode);
  }
  r.gpr[3] = stage;
  set_default_op(r);
  call_guest_at_bl<at::GXSetTevOp, at::GXSetTevColorOp>(cpu);
  r.gpr[3] = stage;
  set_default_op(r);
  call_guest_at_bl<at::GXSetTevOp, at::GXSetTevAlphaOp>(cpu);
}

// Four fields of `width` bits from `top` down: a, b, c, d in r4-r7.
void set_inputs_of(Cpu& cpu, u32 array, u32 top, u32 width) {
  const u32 word = stage_word(cpu, array, cpu.regs.gpr[3]);
  const u32 mask = (1u << width) - 1;
  for (u32 i = 0; i < 4; ++i) {
    const u32 shift = top - width * i;
    gx_update(cpu, word, mask << shift, cpu.regs.gpr[4 + i] << shift);
  }
  send_word(cpu, word);
}

void GXSetTevColorIn(Cpu& cpu) { set_inputs_of(cpu, gx_shadow::tevColorEnv, 12, 4); }
void GXSetTevAlphaIn(Cpu& cpu) { set_inputs_of(cpu, gx_shadow::tevAlphaEnv, 13, 3); }

// r3 stage, r4 operation, r5 bias, r6 scale, r7 clamp (low byte), r8 output
// register; operations from 2 up compare, with bias 3 and the operation's
// bits 1-2 in the scale field.
void set_op_of(Cpu& cpu, u32 array) {
  const rt::Regs& r = cpu.regs;
  const u32 word = stage_word(cpu, array, r.gpr[3]);
  const u32 op = r.gpr[4];
  gx_update(cpu, word, 0x40000, (op & 1) << 18);
  if (i32(op) >= 2) {
    gx_update(cpu, word, 0x300000, (op & 6) << 19);
    gx_update(cpu, word, 0x30000, 0x30000);
  } else {
    gx_update(cpu, word, 0x300000, r.gpr[6] << 20);
    gx_update(cpu, word, 0x30000, r.gpr[5] << 16);
  }
  gx_update(cpu, word, 0x80000, (r.gpr[7] & 0xFF) << 19);
  gx_update(cpu, word, 0xC00000, r.gpr[8] << 22);
  send_word(cpu, word);
}

void GXSetTevColorOp(Cpu& cpu) { set_op_of(cpu, gx_shadow::tevColorEnv); }
void GXSetTevAlphaOp(Cpu& cpu) { set_op_of(cpu, gx_shadow::tevAlphaEnv); }

// The register pair of colour register r3: red and alpha, then blue and
// green; `konstant` is bit 23 of both words. The plain registers send the
// second word three times.
void send_colour(Cpu& cpu, u32 red, u32 green, u32 blue, u32 alpha, u32 konstant) {
  const u32 i = cpu.regs.gpr[3];
  const u32 ra = (0xE0 + 2 * i) << 24 | konstant | alpha << 12 | red;
  const u32 bg = (0xE1 + 2 * i) << 24 | konstant | green << 12 | blue;
  gx_bp(cpu, ra);
  const u32 times = konstant != 0 ? 1 : 3;
  for (u32 n = 0; n < times; ++n) gx_bp(cpu, bg);
  gx_bp_sent(cpu);
}

// r3 register, r4 the colour (red, green, blue, alpha bytes).
void send_colour_record(Cpu& cpu, u32 konstant) {
  const u32 c = cpu.regs.gpr[4];
  const u32 red = rt::read8(cpu, c);
  const u32 alpha = rt::read8(cpu, c + 3);
  const u32 blue = rt::read8(cpu, c + 2);
  const u32 green = rt::read8(cpu, c + 1);
  send_colour(cpu, red, green, blue, alpha, konstant);
}

void GXSetTevColor(Cpu& cpu) { send_colour_record(cpu, 0); }

// r3 register, r4 four signed 10-bit components (s16 each), 11 bits kept.
void GXSetTevColorS10(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[4];
  const u32 red = rt::read16(cpu, c) & 0x7FF;
  const u32 alpha = rt::read16(cpu, c + 6) & 0x7FF;
  const u32 blue = rt::read16(cpu, c + 4) & 0x7FF;
  const u32 green = rt::read16(cpu, c + 2) & 0x7FF;
  send_colour(cpu, red, green, blue, alpha, 0);
}

void GXSetTevKColor(Cpu& cpu) { send_colour_record(cpu, 0x800000); }

// r3 stage, r4 selection: bits 4-8 / 14-18 (colour) or 9-13 / 19-23 (alpha)
// of the pair's konstant-selection word.
void set_konstant_sel(Cpu& cpu, u32 even_shift, u32 odd_shift) {
  const u32 stage = cpu.regs.gpr[3];
  const u32 word = pair_word(cpu, gx_shadow::tevKSel, stage);
  const u32 shift = (stage & 1) != 0 ? odd_shift : even_shift;
  gx_update(cpu, word, 0x1Fu << shift, cpu.regs.gpr[4] << shift);
  send_word(cpu, word);
}

void GXSetTevKColorSel(Cpu& cpu) { set_konstant_sel(cpu, 4, 14); }
void GXSetTevKAlphaSel(Cpu& cpu) { set_konstant_sel(cpu, 9, 19); }

// r3 stage, r4 swap table of the rasterised colour, r5 of the texture.
void GXSetTevSwapMode(Cpu& cpu) {
  const u32 word = stage_word(cpu, gx_shadow::tevAlphaEnv, cpu.regs.gpr[3]);
  gx_update(cpu, word, 0x3, cpu.regs.gpr[4]);
  gx_update(cpu, word, 0xC, cpu.regs.gpr[5] << 2);
  send_word(cpu, word);
}

// r3 table t, r4-r7 red, green, blue, alpha: two entries in each of the
// konstant-selection words 2t and 2t + 1.
void GXSetTevSwapModeTable(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3];
  for (u32 half = 0; half < 2; ++half) {
    const u32 word = gx_record(cpu) + gx_shadow::tevKSel + 4 * (2 * t + half);
    gx_update(cpu, word, 0x3, r.gpr[4 + 2 * half]);
    gx_update(cpu, word, 0xC, r.gpr[5 + 2 * half] << 2);
    gx_bp(cpu, rt::read32(cpu, word));
  }
  gx_bp_sent(cpu);
}

// r3 compare 0, r4 reference 0, r5 operation, r6 compare 1, r7 reference 1.
void GXSetAlphaCompare(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  gx_bp(cpu, 0xF3000000 | (r.gpr[5] & 3) << 22 | (r.gpr[6] & 7) << 19 | (r.gpr[3] & 7) << 16 |
                 (r.gpr[7] & 0xFF) << 8 | (r.gpr[4] & 0xFF));
  gx_bp_sent(cpu);
}

// r3 operation, r4 texture format, r5 bias.
void GXSetZTexture(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 format = r.gpr[4];
  const u32 code = format == 0x11 ? 0 : format == 0x13 ? 1 : 2;
  gx_bp(cpu, 0xF4000000 | (r.gpr[5] & 0xFFFFFF));
  gx_bp(cpu, 0xF5000000 | (r.gpr[3] & 0x3FFFFF) << 2 | code);
  gx_bp_sent(cpu);
}

// r3 stage, r4 texture coordinate, r5 texture map, r6 colour channel. Map
// 255 (none) or one with bit 8 set leaves the stage untextured.
void GXSetTevOrder(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 stage = r.gpr[3];
  const u32 coord = r.gpr[4];
  const u32 map = r.gpr[5];
  const u32 channel = r.gpr[6];
  rt::write32(cpu, stage_word(cpu, gx_shadow::stageTexMap, stage), map);
  const u32 word = pair_word(cpu, gx_shadow::tevOrder, stage);
  u32 map_field = map & ~0x100u;
  if (map_field >= 8) map_field = 0;
  const u32 coord_field = i32(coord) >= 8 ? 0 : coord;
  const u32 colour_field = channel == 255 ? 7 : rt::read32(cpu, at::c2r_412 + 4 * channel);
  const u32 odd = (stage & 1) != 0 ? 12 : 0;
  gx_update(cpu, word, 0x7u << odd, map_field << odd);
  gx_update(cpu, word, 0x38u << odd, coord_field << (3 + odd));
  gx_update(cpu, word, 0x380u << odd, colour_field << (7 + odd));
  const bool textured = map != 255 && (map & 0x100) == 0;
  gx_update(cpu, word, 0x40u << odd, textured ? 0x40u << odd : 0);
  send_word(cpu, word);
  gx_update(cpu, gx_record(cpu) + gx_shadow::dirtyFlags, 0, 0x01);
}

// r3 number of stages (low byte): bits 10-13 of the gen-mode word hold it
// less one, not masked; sent with the next draw.
void GXSetNumTevStages(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::genModeReg, 0x3C00, ((cpu.regs.gpr[3] & 0xFF) << 10) - 0x400);
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x04);
}

constexpr Port kPorts[] = {
    {at::GXSetTevOp, GXSetTevOp, rt::return_kind::none},
    {at::GXSetTevColorIn, GXSetTevColorIn, rt::return_kind::none},
    {at::GXSetTevAlphaIn, GXSetTevAlphaIn, rt::return_kind::none},
    {at::GXSetTevColorOp, GXSetTevColorOp, rt::return_kind::none},
    {at::GXSetTevAlphaOp, GXSetTevAlphaOp, rt::return_kind::none},
    {at::GXSetTevColor, GXSetTevColor, rt::return_kind::none},
    {at::GXSetTevColorS10, GXSetTevColorS10, rt::return_kind::none},
    {at::GXSetTevKColor, GXSetTevKColor, rt::return_kind::none},
    {at::GXSetTevKColorSel, GXSetTevKColorSel, rt::return_kind::none},
    {at::GXSetTevKAlphaSel, GXSetTevKAlphaSel, rt::return_kind::none},
    {at::GXSetTevSwapMode, GXSetTevSwapMode, rt::return_kind::none},
    {at::GXSetTevSwapModeTable, GXSetTevSwapModeTable, rt::return_kind::none},
    {at::GXSetTevClampMode, rt::empty_port, rt::return_kind::none},
    {at::GXSetAlphaCompare, GXSetAlphaCompare, rt::return_kind::none},
    {at::GXSetZTexture, GXSetZTexture, rt::return_kind::none},
    {at::GXSetTevOrder, GXSetTevOrder, rt::return_kind::none},
    {at::GXSetNumTevStages, GXSetNumTevStages, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXTev
