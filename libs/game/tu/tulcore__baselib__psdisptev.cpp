// The texture environment of the particle drawing: the stage set-up that never
// changes while particles are drawn, and the eleven programs chosen from a
// particle's flags, sent only when they differ from the last one.
#include <initializer_list>

#include "game/port.h"
#include "game/records/particle.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_tulcore_baselib_psdisptev {
namespace {

namespace at {
// Maps four flag bits of a particle to a list of GX calls and replays it. psSetupTevCommon has to
// run first, because the programs rely on the operations, swap modes and later stages' orders it
// sets. psSetupTev then compares the bits with prevTev and sends a program only on a difference,
// while psSetupTevInvalidState spoils prevTev so that the next particle sends for certain.
// Arguments travel in the emulated registers from r3 upward.
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 psSetupTevCommon = 0x803A3920;
constexpr u32 psSetupTevInvalidState = 0x803A3A50;
constexpr u32 psSetupTev = 0x803A3A5C;
constexpr u32 prevTev = 0x804D7950;
}  // namespace at

namespace particle = game::particle;

// The flag bits that choose a program: lit, vertex colour, textured,
// environment colour.
constexpr u32 kTevBits = particle::kLit | particle::kDrawParam | particle::kTextured | particle::kEnvColor;
// Cannot equal a masked flag value, since kTevBits leaves most bits zero, so it forces a miss in
// psSetupTev.
constexpr u32 kNoProgram = 0xFFFFFFFF;

void call(Cpu& cpu, u32 target, std::initializer_list<u32> args) {
  u32 n = 3;
  for (const u32 a : args) cpu.regs.gpr[n++] = a;
  rt::call_indirect(cpu, target, {});
}

void psSetupTevCommon(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  for (u32 s = 0; s < 3; ++s) {
    // Each stage reads texture coordinate 0, map 0 and colour channel 0. Programs change the order
    // of stage 0 alone, so stages 1 and 2 depend on this.
    call(cpu, at::GXSetTevOrder, {s, 0, 0, 4});
    // Add with no bias, scale 1, clamped, into the previous-result register: a stage yields d + a
    // * (1 - c) + b * c. The programs then need to choose only the inputs.
    call(cpu, at::GXSetTevColorOp, {s, 0, 0, 0, 1, 0});
    call(cpu, at::GXSetTevAlphaOp, {s, 0, 0, 0, 1, 0});
  }
  for (u32 s = 0; s < 3; ++s) call(cpu, at::GXSetTevSwapMode, {s, 0, 0});
}

void psSetupTevInvalidState(Cpu& cpu) { rt::write32(cpu, sda_address(cpu, at::prevTev), kNoProgram); }

// One call of a program: the function and its arguments from r3 on.
struct TevCall {
  u32 target;
  u8 count;
  u8 args[5];
};
constexpr TevCall stages(u8 n) { return {at::GXSetNumTevStages, 1, {n}}; }
constexpr TevCall tex_gens(u8 n) { return {at::GXSetNumTexGens, 1, {n}}; }
// Coordinate and map 255 mean none. Textured programs must set 0 and 0 again, as an untextured one
// may have run before.
constexpr TevCall order(u8 coord, u8 map) { return {at::GXSetTevOrder, 4, {0, coord, map, 4}}; }
constexpr TevCall color_in(u8 s, u8 a, u8 b, u8 c, u8 d) { return {at::GXSetTevColorIn, 5, {s, a, b, c, d}}; }
constexpr TevCall alpha_in(u8 s, u8 a, u8 b, u8 c, u8 d) { return {at::GXSetTevAlphaIn, 5, {s, a, b, c, d}}; }
constexpr TevCall op(u8 s, u8 mode) { return {at::GXSetTevOp, 2, {s, mode}}; }

// count has to equal the number of calls listed, at most 10: a smaller one drops the last calls, a
// larger one replays empty entries with target 0.
struct TevProgram {
  u32 bits;
  u8 count;
  TevCall calls[10];
};

// Programs by flag bits; the values with the environment bit but without the
// texture bit have lost it before the look-up.
constexpr TevProgram kPrograms[] = {
    {0x00000000, 5, {stages(1), tex_gens(0), order(255, 255), color_in(0, 2, 15, 15, 15), alpha_in(0, 1, 7, 7, 7)}},
    {0x00000400, 5, {stages(1), tex_gens(1), order(0, 0), color_in(0, 4, 2, 8, 15), alpha_in(0, 2, 1, 4, 7)}},
    {0x00000480, 5, {stages(1), tex_gens(1), order(0, 0), color_in(0, 4, 2, 8, 15), alpha_in(0, 2, 1, 4, 7)}},
    {0x00100000, 5, {stages(1), tex_gens(0), order(255, 255), color_in(0, 10, 15, 15, 15), alpha_in(0, 5, 7, 7, 7)}},
    {0x00100400, 4, {stages(1), tex_gens(1), order(0, 0), op(0, 0)}},
    {0x00100480,
     7,
     {stages(2), tex_gens(1), order(0, 0), color_in(0, 4, 2, 8, 15), alpha_in(0, 2, 1, 4, 7),
      color_in(1, 0, 15, 15, 15), alpha_in(1, 7, 5, 0, 7)}},
    {0x80000000,
     7,
     {stages(2), tex_gens(0), order(255, 255), color_in(0, 15, 6, 10, 15), alpha_in(0, 3, 7, 7, 7),
      color_in(1, 15, 2, 0, 15), alpha_in(1, 7, 1, 0, 7)}},
    {0x80000400,
     7,
     {stages(2), tex_gens(1), order(0, 0), color_in(0, 15, 6, 10, 15), alpha_in(0, 3, 7, 7, 7),
      color_in(1, 15, 8, 0, 15), alpha_in(1, 7, 4, 0, 7)}},
    {0x80000480,
     9,
     {stages(3), tex_gens(1), order(0, 0), color_in(0, 4, 2, 8, 15), alpha_in(0, 2, 1, 4, 7), color_in(1, 15, 6, 0, 15),
      alpha_in(1, 7, 3, 0, 7), color_in(2, 15, 10, 0, 15), alpha_in(2, 0, 7, 7, 7)}},
    {0x80100000,
     7,
     {stages(2), tex_gens(0), order(255, 255), color_in(0, 15, 6, 10, 15), alpha_in(0, 7, 3, 5, 7),
      color_in(1, 15, 2, 0, 15), alpha_in(1, 7, 1, 0, 7)}},
    {0x80100400,
     7,
     {stages(2), tex_gens(1), order(0, 0), color_in(0, 15, 6, 10, 15), alpha_in(0, 7, 3, 5, 7),
      color_in(1, 15, 8, 0, 15), alpha_in(1, 7, 4, 0, 7)}},
    {0x80100480,
     9,
     {stages(3), tex_gens(1), order(0, 0), color_in(0, 4, 2, 8, 15), alpha_in(0, 2, 1, 4, 7), color_in(1, 15, 6, 0, 15),
      alpha_in(1, 7, 3, 0, 7), color_in(2, 15, 10, 0, 15), alpha_in(2, 7, 5, 0, 7)}},
};

// The byte arguments are widened into r3 onward, in the order GX declares its parameters.
void send(Cpu& cpu, const TevCall& c) {
  for (u32 i = 0; i < c.count; ++i) cpu.regs.gpr[3 + i] = c.args[i];
  rt::call_indirect(cpu, c.target, {});
}

void psSetupTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 p = cpu.regs.gpr[3];
  const u32 cache = sda_address(cpu, at::prevTev);
  u32 v = rt::read32(cpu, p + particle::flags) & kTevBits;
  if (v == rt::read32(cpu, cache)) return;
  // Stored before the environment bit is examined, then replaced below if that bit is dropped. The
  // cache thus ends up with the bits of the program actually sent.
  rt::write32(cpu, cache, v);
  if ((v & (particle::kEnvColor | particle::kTextured)) == particle::kEnvColor) {
    // The environment colour needs the texture: without it the particle loses the bit.
    rt::write32(cpu, p + particle::flags, rt::read32(cpu, p + particle::flags) & ~particle::kEnvColor);
    // For example, 0x80000080 becomes 0x80000000. Since the cache holds the reduced value, the
    // next particle with the same flags still misses and has its own bit cleared too, at the cost
    // of sending the program again.
    v &= ~particle::kEnvColor;
    rt::write32(cpu, cache, v);
  }
  // Four bits give 16 combinations; the four with environment colour but no texture were reduced
  // above, and the other 12 each have a row, so a match is found. Rows 0x400 and 0x480 hold
  // identical calls, because the environment register is black when its bit is clear.
  for (const TevProgram& program : kPrograms) {
    if (program.bits != v) continue;
    for (u32 i = 0; i < program.count; ++i) send(cpu, program.calls[i]);
    return;
  }
}

constexpr game::Port kPorts[] = {
    {at::psSetupTevCommon, psSetupTevCommon, rt::return_kind::none},
    {at::psSetupTevInvalidState, psSetupTevInvalidState, rt::return_kind::none},
    {at::psSetupTev, psSetupTev, rt::return_kind::none},
};
// Stops the build if a new entry is placed out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_psdisptev
