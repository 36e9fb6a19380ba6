// The placement of whole groups of elements: the chain between the anchors
// and the first free elements over the floor.
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace k {
constexpr u32 steps = 0x804DB13C;     // single: steps between the anchors
constexpr u32 int_bias = 0x804DB0C8;  // double of the integer-to-float idiom
constexpr u32 width_factor = 0x804DB0D4;
constexpr u32 half = 0x804DB0A8;  // doubles: fractions of the floor region
constexpr u32 f1 = 0x804DB140, f2 = 0x804DB148, f3 = 0x804DB0B8, f4 = 0x804DB160;
constexpr u32 size_u = 0x804DB098, size_8 = 0x804DB150, size_9 = 0x804DB154, size_12 = 0x804DB158;
}  // namespace k

// Seven words from offset 16 end at 44, just below the two conversion slots of eight bytes at 48
// and 56.
constexpr u32 kSizes = 16;  // frame copy of the chain's seven sizes
constexpr u32 kSlotA = 48, kSlotB = 56;
constexpr u32 kChainMembers = 7;
constexpr u32 kChainBit = 1, kFreeBit = 2;

// K numbers the call site within the function, so each call written out below has its own: 0 in
// the chain's loop and 1 to 9 for the free elements.
template <u32 K>
void place(Cpu& cpu, u32 index, u32 state, f64 x, f64 y, f64 size) {
  call_with_floats(cpu, at::grQuarnth_801DAE70, {index, state}, {x, y, size}, K);
}

}  // namespace

void grQuarnth_801DC744(Cpu& cpu) {
  // The state is a byte: its entry clears the rest of r4 for the body.
  cpu.regs.gpr[4] &= 0xFF;
  const u32 mask = cpu.regs.gpr[3], state = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sp = cpu.regs.gpr[1];
  // The words are copied bit for bit and read back as singles in the chain's loop.
  for (u32 w = 0; w < kChainMembers; ++w) set_word(cpu, sp + kSizes + 4 * w, word(cpu, at::grQt_803B8044 + 4 * w));
  const f64 x0 = f32_at(cpu, at::grQt_8049F158), y0 = f32_at(cpu, at::grQt_8049F158 + 4);
  // The two mask bits are independent: 1 places the chain, 2 the free elements, and 3 does both in
  // that order.
  if (mask & kChainBit) {
    const f64 n = f32_at(cpu, k::steps);
    // Member i goes to x0 + sx * i. With anchors at 0 and 60 and a step count of 6, sx would be 10
    // and member 3 would land at 30.
    const f64 sx = ppc::fdivs(ppc::fsubs(f32_at(cpu, at::grQt_8049F158 + 12), x0), n);
    const f64 sy = ppc::fdivs(ppc::fsubs(f32_at(cpu, at::grQt_8049F158 + 16), y0), n);
    for (u32 i = 0; i < kChainMembers; ++i) {
      // Integer to float without a convert instruction: under the high word 0x43300000 the flipped
      // integer reads as 2^52 + 2^31 + i, and subtracting the bias leaves i. Both slots hold the
      // same value, so a equals b.
      const u32 flipped = i ^ 0x80000000u;
      const f64 size = f32_at(cpu, sp + kSizes + 4 * i);
      set_word(cpu, sp + kSlotB + 4, flipped);
      set_word(cpu, sp + kSlotA + 4, flipped);
      set_word(cpu, sp + kSlotB, 0x43300000);
      set_word(cpu, sp + kSlotA, 0x43300000);
      const f64 a = ppc::fsubs(f64_at(cpu, sp + kSlotB), f64_at(cpu, k::int_bias));
      const f64 b = ppc::fsubs(f64_at(cpu, sp + kSlotA), f64_at(cpu, k::int_bias));
      place<0>(cpu, i, state, ppc::fmadds(sx, a, x0), ppc::fmadds(sy, b, y0), size);
    }
  }
  if (!(mask & kFreeBit)) return;
  const f64 w = param_f32(cpu, param::slot_width);
  const f64 px = f32_at(cpu, at::grQt_8049F140 + 12), py = f32_at(cpu, at::grQt_8049F140 + 16);
  const f64 gx = ppc::fadds(x0, w);
  // The region starts one slot width right of the left anchor, and its width is the span to the
  // right floor edge less factor * w. With a span of 100, w of 10 and a factor of 2, it would be
  // 80 wide.
  const f64 gw = ppc::fnmsubs(f32_at(cpu, k::width_factor), w, ppc::fsubs(px, x0));
  const f64 gh = ppc::fsubs(py, y0);
  // Fraction 0 gives the region's left side and 1 its right side; up() runs likewise from the left
  // anchor's height to that of the right floor edge.
  const auto across = [&](u32 fraction) { return ppc::fmadd(f64_at(cpu, fraction), gw, gx); };
  const auto up = [&](u32 fraction) { return ppc::fmadd(f64_at(cpu, fraction), gh, y0); };
  const f64 x_half = across(k::half);
  place<1>(cpu, 7, state, x_half, up(k::half), f32_at(cpu, k::size_u));
  const f64 y_f2 = up(k::f2);
  place<2>(cpu, 8, state, across(k::f1), y_f2, f32_at(cpu, k::size_8));
  const f64 x_f2 = across(k::f2), y_f1 = up(k::f1);
  place<3>(cpu, 9, state, x_f2, y_f1, f32_at(cpu, k::size_9));
  place<4>(cpu, 10, state, x_f2, y_f2, f32_at(cpu, k::size_9));
  place<5>(cpu, 11, state, x_half, y_f1, f32_at(cpu, k::size_8));
  const f64 y_f3 = up(k::f3);
  place<6>(cpu, 12, state, x_half, y_f3, f32_at(cpu, k::size_12));
  // Elements 12 and 13 get the same point, as do 14 and 15. If they still coincide when the
  // physics step runs, pair() parts them by lifting the higher index.
  place<7>(cpu, 13, state, x_half, y_f3, f32_at(cpu, k::size_12));
  const f64 x_f4 = across(k::f4), top = ppc::fadd(y0, gh);
  place<8>(cpu, 14, state, x_f4, top, f32_at(cpu, k::size_9));
  place<9>(cpu, 15, state, x_f4, top, f32_at(cpu, k::size_u));
}

namespace {
constexpr u32 kFighterWord = 0x2C;
constexpr u32 kLandSound = 400002, kSplashSound = 102;
constexpr f64 kCameraMargin = 5.0;
}  // namespace

void grQuarnth_801DCBFC(Cpu& cpu) {
  const u32 fighter = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  call_args<kBody, at::Ground_801C4368>(cpu, sp + 24, sp + 20);
  call_args<kBody, at::ftLib_GetPos>(cpu, fighter, sp + 40);
  call_args<kBody, at::ftLib_GetPrevPos>(cpu, fighter, sp + 28);
  // The previous height is shifted by the level's own change, so the crossing test compares it
  // with the level of its own time. If the level rose by 2 to 10, a previous height of 9 becomes
  // 11 and counts as above.
  store_f32(cpu, sp + 32, ppc::fadds(f32_at(cpu, sp + 32), f32_at(cpu, sp + 20)));
  cpu.regs.gpr[3] = 0;
  // At or above the level the answer is 0 and the out word stays untouched.
  if (!(f32_at(cpu, sp + 44) < f32_at(cpu, sp + 24))) return;
  set_word(cpu, out, word(cpu, param_block(cpu) + kFighterWord));
  // The effect and the two sounds belong to the step in which the fighter crosses the level; below
  // it afterwards, only the word and the result 1 are given.
  if (f32_at(cpu, sp + 32) > f32_at(cpu, sp + 24)) {
    call_args<kBody, at::Ground_801C43A4>(cpu, sp + 40);
    call_args<kBody, at::Ground_801C53EC, 0>(cpu, kLandSound);
    call_args<kBody, at::Ground_801C53EC, 1>(cpu, kSplashSound);
  }
  cpu.regs.gpr[3] = 1;
}

void grQuarnth_801DCCC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 sp = cpu.regs.gpr[1];
  const f64 level = read_level(cpu, sp + 12, sp + 8);
  // The result goes back in f1: the level plus a margin of 5. The change slot is filled by the
  // call but not used.
  set_fpr(cpu.regs, 1, ppc::fadds(kCameraMargin, level));
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
