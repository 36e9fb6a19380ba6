// Quenti's neutral special in lockstep against guest code written from its
// steps, in both floating-point modes: the hold points' offsets, the shot's
// mirrored angle in double precision with its sound by kind and facing, the
// ground loop's repeat and end with the blaster ticks from their three sites
// and a shot after the state change, the start and the air loop with their
// clean-up, the ground entry's draw, the air end's two falls around zero and
// not a number, and the throw hook's modes, its scaled draw and its shot's
// angle from the two positions.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_quenti_neutral_special_lockstep();

namespace korv::game::ft_quenti_neutral_special_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::stand_in;

constexpr u32 kFtHold = 0x800E5CB0, kItHold = 0x800E5D20, kShot = 0x800E5F28, kLoop = 0x800E6368;
constexpr u32 kEnter = 0x800E608C, kStart = 0x800E62A4, kAirLoop = 0x800E6740;
constexpr u32 kAirEnd = 0x800E69BC, kThrow = 0x800E6CDC;
// The shot's point arrives as a pointer, so the register values alone would not show a wrong
// coordinate. joint_position and laser therefore copy what they are pointed at into the block at
// kPointCopy.
constexpr u32 kBlaster = 0x80A60000, kOut = 0x80A70000, kPointCopy = 0x80910000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each slot is an index into the 8-byte pairs that answer() writes at kAnswers: r3 first, f1 four
// bytes on. kAtan is 4, so its f1 lies at 0x80980024. The ports registered with the return kind
// none share kNone, so no case sets an answer for it.
enum Slot : u32 { kBone, kFrames, kKind, kSpawn, kAtan, kNone };

// lb_8000B1CC: logs its call (with the offset it was handed) and writes a
// point at r5 that differs from call to call.
void joint_position(rt::Cpu& c) {
  // Logging comes first because n is read from the log's first word right after. Bench::check
  // zeroes that word before each check, which makes the points start from the same values in every
  // case.
  testing::log_damage_call(c, 0x8000B1CC, 3, 0);
  const u32 n = rt::read32(c, testing::kDamageCallLog);
  // The 16 bytes per call leave room for n up to 15: at n = 16 this copy would land at kPointCopy
  // + 0x100, where laser puts its point.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, kPointCopy + 16 * n + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
  // For n = 1 the point is about (2.5, -2.1, 9.0). The z is not zero, so a z cleared before the
  // laser spawns is visible in laser's copy.
  const f32 p[3] = {1.5f + f32(n), -2.0f - 0.1f * f32(n), 9.0f};
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, bits(p[k]));
}

// The laser spawns: log their call and the point they were handed.
template <u32 Target>
void laser(rt::Cpu& c) {
  testing::log_damage_call(c, Target, 3, 2);
  // The copy is taken during the call, since the point sits in the caller's stack frame and may be
  // overwritten once that returns.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, kPointCopy + 0x100 + 4 * k, rt::read32(c, c.regs.gpr[4] + 4 * k));
}

// The test parameter is the floating-point mode, so every case table below runs once under each of
// the two semantics.
struct QuentiNeutralSpecialLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  QuentiNeutralSpecialLockstep()
      : Bench(guest_code_ft_quenti_neutral_special_lockstep(), "vantor/ft/kinds/ftQuenti/ftquentispecialn") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8007500C, stand_in<0x8007500C, kBone, 2, 0>, r3);
    port(0x8000B1CC, joint_position, none);
    port(0x8029C6A4, laser<0x8029C6A4>, none);
    port(0x8029C6CC, laser<0x8029C6CC>, none);
    port(0x802AE1D0, stand_in<0x802AE1D0, kNone, 1, 0>, none);
    port(0x800872A4, stand_in<0x800872A4, kKind, 1, 0>, r3);
    port(0x80088148, stand_in<0x80088148, kNone, 4, 0>, none);
    port(0x802ADDD0, stand_in<0x802ADDD0, kNone, 2, 0>, none);
    port(0x802AE538, stand_in<0x802AE538, kNone, 1, 0>, none);
    port(0x802AE608, stand_in<0x802AE608, kNone, 1, 0>, none);
    port(0x8006F238, stand_in<0x8006F238, kFrames, 1, 0>, r3);
    port(0x80094818, stand_in<0x80094818, kNone, 2, 0>, none);
    port(0x800CC730, stand_in<0x800CC730, kNone, 1, 0>, none);
    port(0x80096900, stand_in<0x80096900, kNone, 4, 2>, none);
    port(0x802AE8A8, stand_in<0x802AE8A8, kSpawn, 4, 1>, r3);
    port(0x8026BAE8, stand_in<0x8026BAE8, kNone, 1, 1>, none);
    // This is the one port that answers in f1. The return kind given here has to name the register
    // that carries the answer, so a new port needs both chosen together.
    port(0x80022C30, stand_in<0x80022C30, kAtan, 0, 2>, f1);
    port(0x8007D7FC, stand_in<0x8007D7FC, kNone, 1, 0>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, kNone, 1, 0>, none);
    answer(kBone, 11);
    // Four different words, 0x11110000 to 0x44440000, stand for the sounds picked by kind and
    // facing. A wrong index then gives a wrong sound argument instead of passing unnoticed.
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), 0x804D3D80 + 4 * i, 0x11110000 * (i + 1));
    attr(0x10, 0.3f);
    attr(0x14, -6.25f);
    attr_word(0x1C, 0x80000028);
    attr_word(0x20, 0xFFFFFF29);
    w_at(0x222C, kBlaster);
    w_at(0x4, 1);
  }
  // The mode is not part of the fixture object and would carry over into whatever test runs next
  // in the process, so it is put back here.
  ~QuentiNeutralSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, QuentiNeutralSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(QuentiNeutralSpecialLockstep, HoldPoints) {
  for (const u32 fn : {kFtHold, kItHold}) check(fn, "hold point", kOut);
}

TEST_P(QuentiNeutralSpecialLockstep, ShotAngleAndSound) {
  struct Case {
    const char* what;
    u32 request, kind, blaster;
    f32 facing, angle;
  } const cases[] = {
      {"no request", 0, 1, kBlaster, 1.0f, 0.3f},
      {"Quenti right", 1, 1, kBlaster, 1.0f, 0.3f},
      {"Quenti left", 0x80000000, 1, kBlaster, -1.0f, 0.3f},
      {"Pirrow left", 1, 22, kBlaster, -1.0f, 1.0e-8f},
      {"Pirrow facing neither", 1, 22, kBlaster, 0.0f, -3.0f},
      {"another kind", 1, 2, kBlaster, -1.0f, 3.1415927f},
      {"an angle not a number", 1, 1, kBlaster, -1.0f, kNaN},
      {"no blaster", 1, 1, 0, -1.0f, 0.3f},
  };
  // The request word is tested for being nonzero, not for its sign, hence 0x80000000. Facing 0.0
  // belongs to neither side, and the angle near pi makes the mirrored difference almost cancel,
  // where rounding shows most.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attr(0x10, k.angle);
    answer(kKind, k.kind);
    w_at(0x2208, k.request);
    w_at(0x222C, k.blaster);
    f_at(0x2C, k.facing);
    check(kShot, k.what);
  }
}

TEST_P(QuentiNeutralSpecialLockstep, GroundLoopRepeatsOrEnds) {
  struct Case {
    const char* what;
    u32 frames, repeat, request, cmd3, blaster;
  } const cases[] = {
      {"frames left", 1, 1, 0, 1, kBlaster},
      {"repeat", 0, 1, 0, 0, kBlaster},
      {"end", 0, 0, 0, 1, kBlaster},
      {"end with a shot", 0, 2, 1, 0, kBlaster},
      {"repeat with a shot", 0, 1, 0x100, 1, kBlaster},
      {"no blaster", 0, 0, 1, 1, 0},
  };
  // A repeat needs exactly 1 in 0x2340, so the value 2 in "end with a shot" takes the end path.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kFrames, k.frames);
    w_at(0x2340, k.repeat);
    w_at(0x2208, k.request);
    w_at(0x220C, k.cmd3);
    w_at(0x222C, k.blaster);
    w_at(0x2204, 7);
    w_at(0x21EC, 0);
    f_at(0x2C, -1.0f);
    check(kLoop, k.what);
    // The ground loop can change these words: a repeat zeroes 0x2340 and sets 0x21EC, an end
    // writes 1 to 0x2204, a shot zeroes 0x2208 and a draw zeroes 0x220C. They are set again so
    // that the air loop starts from the same case.
    w_at(0x2340, k.repeat);
    w_at(0x2208, k.request);
    w_at(0x220C, k.cmd3);
    w_at(0x2204, 7);
    w_at(0x21EC, 0);
    check(kAirLoop, k.what);
    w_at(0x220C, k.cmd3);
    check(kStart, k.what);
  }
}

TEST_P(QuentiNeutralSpecialLockstep, GroundEntryDrawsTheBlaster) {
  for (const f32 facing : {1.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(facing);
    answer(kSpawn, 0x80A61000);
    f_at(0x2C, facing);
    // All nine words start as 1.0f, so each zero the entry stores changes memory and a skipped
    // store shows up.
    for (const u32 o : {0x80u, 0x84u, 0x88u, 0xECu, 0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u}) w_at(o, 0x3F800000);
    check(kEnter, "ground entry");
  }
}

TEST_P(QuentiNeutralSpecialLockstep, AirEndFallsByTheAttribute) {
  struct Case {
    const char* what;
    u32 frames, cmd1, cmd3, blaster;
    f32 fall;
  } const cases[] = {
      {"frames left", 1, 1, 2, kBlaster, 0.0f}, {"plain fall", 0, 2, 2, kBlaster, 0.0f},
      {"minus zero", 0, 0, 0, 0, -0.0f},        {"special fall", 0, 1, 1, kBlaster, 0.75f},
      {"not a number", 0, 2, 2, 0, kNaN},       {"a denormal", 0, 0x80000000, 2, kBlaster, 1e-40f},
  };
  // Minus zero compares equal to zero and falls plainly, while not a number compares unequal and
  // takes the special fall. The denormal is not zero either, however small.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kFrames, k.frames);
    w_at(0x2204, k.cmd1);
    w_at(0x220C, k.cmd3);
    w_at(0x222C, k.blaster);
    // Both clean-up slots start filled, because an exit is expected to zero them and that could
    // not be seen on slots already empty.
    w_at(0x21DC, 0x800E5588);
    w_at(0x21E4, 0x800E5588);
    attr(0x18, k.fall);
    check(kAirEnd, k.what);
  }
}

TEST_P(QuentiNeutralSpecialLockstep, ThrowHook) {
  struct Case {
    const char* what;
    u32 kind, frames, cmd1, cmd3, blaster, spawned, state;
    u8 flags;
    f32 facing, scale, attr;
  } const cases[] = {
      {"another kind", 2, 1, 1, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"animation over", 1, 0, 1, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"mode 0", 22, 1, 0, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"mode 2 Quenti", 1, 1, 2, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"mode 2 Pirrow", 22, 1, 2, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"mode 2 without a blaster", 1, 1, 2, 0, 0, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"mode 3", 1, 1, 3, 0, kBlaster, 0, 220, 0x80, 1.0f, 1.0f, 1.0f},
      {"draw", 1, 1, 1, 0, 0, 0x80A61000, 220, 0x80, -1.0f, 1.1f, 1.3f},
      {"draw fails", 22, 1, 1, 0, 0, 0, 220, 0x80, -1.0f, 1.1f, 1.3f},
      {"draw of a rounding scale", 1, 1, 1, 0, 0, 0x80A61000, 220, 0, 1.0f, 0.99999994f, 3e38f},
      {"draw animation, no flag", 1, 1, 1, 1, kBlaster, 0, 220, 0x7F, 1.0f, 1.0f, 1.0f},
      {"put away, 220 Quenti right", 1, 1, 1, 2, kBlaster, 0, 220, 0xFF, 1.0f, 1.0f, 1.0f},
      {"220 Pirrow left", 22, 1, 1, 0, kBlaster, 0, 220, 0x80, -1.0f, 1.0f, 1.0f},
      {"221 Quenti", 1, 1, 1, 0, kBlaster, 0, 221, 0x80, -1.0f, 1.0f, 1.0f},
      {"222 Pirrow", 22, 1, 1, 0, kBlaster, 0, 222, 0x80, 1.0f, 1.0f, 1.0f},
      {"another state", 1, 1, 1, 0, kBlaster, 0, 219, 0x80, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kKind, k.kind);
    answer(kFrames, k.frames);
    answer(kSpawn, k.spawned);
    // The angle is a fixed answer here, so it shows how the result is passed on; the arguments are
    // still logged.
    answer(kAtan, 0, 0.875f);
    w_at(0x4, k.kind);
    w_at(0x10, k.state);
    w_at(0x2204, k.cmd1);
    w_at(0x220C, k.cmd3);
    w_at(0x222C, k.blaster);
    w_at(0x21DC, 0);
    w_at(0x21E4, 0);
    // The top bit, 0x80, is the request to fire. 0x7F sets every other bit without it, and 0xFF
    // shows that the rest survive when it is taken away.
    b_at(0x2210, k.flags);
    f_at(0x2C, k.facing);
    f_at(0x38, k.scale);
    // The draw's scale multiplies this value with the one at 0x38, then with a constant. The case
    // with 0.99999994f and 3e38f makes the rounding of the steps matter.
    f_at(0x19C, k.attr);
    check(kThrow, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_neutral_special_lockstep_test
