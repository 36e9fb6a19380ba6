// The scene unit in lockstep against guest code written from its steps, in
// both floating-point modes: the flag tests through the 64-bit shift, the
// default input tests, the pause masks, the developer pause with its dump,
// toggle and step, the scene set-up's tick period, the class search, and
// the frame loop over scripted passes (retraces, reset switch, exits, rate
// timers, pause and step toggled through the input tests, capped counters).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <map>
#include <random>

#include "game/testing/lockstep_bench.h"
#include "gm_shell_fixture.h"
#include "gm_shell_script.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_shell_scene();

namespace korv::game::gm_shell_scene_lockstep {
namespace {

// In SL, +0, +4 and +8 are counters, +0x0C the exit value, +0x10 to +0x13 the pause bytes, +0x14
// and +0x18 the toggle and step tests, +0x30 the pre-proc callback and +0x34 the rate. Pads are 68
// bytes each: held buttons at +0, pressed at +8, error byte at +0x41.
constexpr u32 SL = 0x80479D58, kPads = 0x804C1FAC, kDbLevel = 0x804D4A08, kMasks = 0x803DA888,
              kRateMasks = 0x803DA8C8, kScenes = 0x803DA920;
constexpr u32 kOnFrame = 0x80710040, kPreProc = 0x80710080, kToggle = 0x80710100, kStep = 0x80710110,
              kOverlayReady = 0x80710120;
// The stand-ins' script.
enum : u32 {
  kRetraceAt = 0x00,   // index, then counts from +0x04
  kResetAt = 0x40,     // index, then answers from +0x44
  kTimer0 = 0x80,
  kTimer1 = 0x84,
  kTicks = 0x88,
  kExitTick = 0x8C,
  kExitValue = 0x90,
  kSaturate = 0x94,
  kToggleAt = 0xA0,    // index, then answers from +0xA4
  kStepAt = 0xE0,      // index, then answers from +0xE4
  kGObj = 0x120,
  kSObjKind = 0x124,
  kOverlay = 0x128,
};

using gm_shell::next_of;
using gm_shell::script;
void retraces(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kRetraceAt); }
// Also plants the counters when kSaturate is nonzero. Doing so during the pass, not before the
// call, keeps anything the loop does to them at its start from undoing it.
void reset_switch(rt::Cpu& c) {
  if (script(c, kSaturate))
    for (const u32 off : {0u, 4u, 8u}) rt::write32(c, SL + off, script(c, kSaturate));
  c.regs.gpr[3] = next_of(c, kResetAt);
}
// The timer number arrives in r3, the register that also takes the answer, so it is tested before
// being replaced.
void timer(rt::Cpu& c) { c.regs.gpr[3] = script(c, c.regs.gpr[3] == 0 ? kTimer0 : kTimer1); }
// Ticks are counted from 0: a kExitTick of 1 stores the exit value during the second tick.
void run_procs(rt::Cpu& c) {
  const u32 n = script(c, kTicks);
  gm_shell::set_script(c, kTicks, n + 1);
  if (n == script(c, kExitTick)) rt::write32(c, SL + 0x0C, script(c, kExitValue));
}
void toggle_test(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kToggleAt); }
void step_test(rt::Cpu& c) { c.regs.gpr[3] = next_of(c, kStepAt); }
void clear_pause_record(rt::Cpu& c) {
  for (u32 i = 0; i < 4; ++i) rt::write8(c, SL + 0x10 + i, 0);
  rt::write64(c, SL + 0x28, 0);
  rt::write64(c, SL + 0x20, 0);
}
// Truncates the double in f1 and returns it as a register pair, high half in r3 and low half in
// r4. The value must lie within the u64 range, as the cast is undefined outside it.
void to_u64(rt::Cpu& c) {
  const u64 v = u64(c.regs.fpr[1].ps0);
  c.regs.gpr[3] = u32(v >> 32);
  c.regs.gpr[4] = u32(v);
}
void gobj(rt::Cpu& c) { c.regs.gpr[3] = script(c, kGObj); }
void sobj_kind(rt::Cpu& c) { c.regs.gpr[3] = script(c, kSObjKind); }
void overlay(rt::Cpu& c) { c.regs.gpr[3] = script(c, kOverlay); }

// The parameter is the floating-point mode, which is process-wide state: the constructor sets it
// before loading any code and the destructor puts the console mode back, so later tests do not
// inherit it.
struct SceneLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  std::mt19937 random{0x4D34};

  SceneLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_shell_scene());
    bench.register_unit("vantor/gm/gmscene");
    bench.register_unit("vantor/gm/gmscdata");
    const u32 none[] = {0x80015DF8, 0x803456A8, 0x80382854, 0x803755F8, 0x802255D4, 0x802256CC, 0x80387DF8,
                        0x801653C8, 0x80019880, 0x803912E0, 0x803A44A4, 0x80391304, 0x80392474, 0x802FF78C,
                        0x8038FD54, 0x801A3E88, 0x8002835C, 0x80014534, 0x80376D04, 0x8001CF18, 0x80392E80,
                        0x800195D0, 0x8037E214, 0x800198E0, 0x80019900, 0x801A3A74, 0x8022887C, 0x80027DF8,
                        0x8037E23C, 0x8034BCA0, 0x8033C898, 0x8033F270, 0x80375538, 0x80390FC0, 0x803755A8,
                        0x8037E2B0, 0x803761C0, 0x8022892C, 0x8037E328, 0x8037E1BC, 0x8037639C, kOnFrame,
                        kPreProc, kOverlayReady};
    for (const u32 a : none) bench.register_port(a, gm_shell::does_nothing, rt::return_kind::none);
    // Registered with a register-pair result, because the 64-bit shift returns its high half in r3
    // and its low half in r4.
    bench.register_port(0x80322D30, gm_shell::shl2i, rt::return_kind::r3_r4);
    bench.register_port(0x80322E54, to_u64, rt::return_kind::r3_r4);
    bench.register_port(0x801677C0, clear_pause_record, rt::return_kind::none);
    bench.register_port(0x80019894, retraces, rt::return_kind::r3);
    bench.register_port(0x803769D8, reset_switch, rt::return_kind::r3);
    bench.register_port(0x80019A30, timer, rt::return_kind::r3);
    bench.register_port(0x80390CFC, run_procs, rt::return_kind::none);
    bench.register_port(kToggle, toggle_test, rt::return_kind::r3);
    bench.register_port(kStep, step_test, rt::return_kind::r3);
    bench.register_port(0x803901F0, gobj, rt::return_kind::r3);
    bench.register_port(0x803912A8, sobj_kind, rt::return_kind::r3);
    bench.register_port(0x80165388, overlay, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // The set-up's constants, read through r2.
    rt::write32(c, 0x804DE9E0, std::bit_cast<u32>(1.0f));
    rt::write32(c, 0x804DE9E4, std::bit_cast<u32>(60.0f));
    // Read as a double this pattern is 2^52. A u32 placed in its low word adds exactly its own
    // value, so subtracting 2^52 again converts the integer to floating point without rounding.
    rt::write64(c, 0x804DE9E8, 0x4330000000000000ull);
    // Each entry is one bit repeated in all eight bytes plus its own number in the top four bits,
    // so a swapped entry or half shows. Entry 2 is 0x2404040404040404 and entry 7 is
    // 0xF080808080808080.
    for (u32 n = 0; n < 8; ++n) rt::write64(c, kMasks + 8 * n, 0x0101010101010101ull << n | u64(n) << 60);
    rt::write64(c, kRateMasks, 0x1111000000002222ull);
    rt::write64(c, kRateMasks + 8, 0x0000333300004444ull);
    // Runs from 0x31 to 0xEE in steps of 3 without wrapping, so no two of the 64 bytes are equal.
    // The words set below replace the filler where a callback address or rate would be read.
    for (u32 i = 0; i < 64; ++i) rt::write8(c, SL + i, u8(0x31 + 3 * i));
    rt::write32(c, SL + 0x14, kToggle);
    rt::write32(c, SL + 0x18, kStep);
    rt::write32(c, SL + 0x30, 0);
    rt::write32(c, SL + 0x34, 0);
  }
  ~SceneLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 off, u32 v) { gm_shell::set_script(cpu(), off, v); }
  void list(u32 at, const std::vector<u32>& values) { gm_shell::script_list(cpu(), at, values); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  // Seeds its own generator, so a pad state depends on the seed alone and not on earlier calls.
  // Pressed buttons are a subset of 0x1A, and about one pad in four has an error byte of 0x80,
  // which is negative when read as signed.
  void pads(u32 seed) {
    std::mt19937 r(seed);
    for (u32 p = 0; p < 4; ++p) {
      const u32 held = (r() % 2 ? 0x400 : 0) | (r() % 2 ? 0x10 : 0), pressed = r() & 0x1A, error = r() % 4 == 0;
      rt::write32(cpu(), kPads + 68 * p, held);
      rt::write32(cpu(), kPads + 68 * p + 8, pressed);
      rt::write8(cpu(), kPads + 68 * p + 0x41, u8(error ? 0x80 : 0));
    }
  }
};

// Bit numbers of 32 and 63 reach the upper half of the 64-bit shift, and 64 and 0xFFFFFFFF lie
// past its end. None of those from 8 up can name a bit of the flag byte.
TEST_P(SceneLockstep, FlagTestsMasksAndInputTests) {
  for (const u32 flags : {0x00u, 0x05u, 0x81u, 0xFFu})
    for (const u32 n : {0u, 2u, 7u, 8u, 31u, 32u, 63u, 64u, 0xFFFFFFFFu}) {
      const std::string what = fmt::format("flags {:#x} n {}", flags, n);
      for (const u32 fn : {0x801A45E8u, 0x801A4634u, 0x801A4674u, 0x801A46B8u}) {
        rt::write8(cpu(), SL + 0x10, u8(flags));
        // Always differs from the byte at +0x10: flags 0x05 give 0x5F here. A function testing the
        // wrong one of the two is found out.
        rt::write8(cpu(), SL + 0x12, u8(flags ^ 0x5A));
        check(what, fn, {n});
      }
    }
  // 0x100 and 0xFFFFFF5A have bits above the low byte, for which the table of eight masks has no
  // entry.
  for (const u32 flags : {0u, 1u, 5u, 0x80u, 0xFFu, 0x100u, 0xFFFFFF5Au}) check("pause masks", 0x801A48A4, {flags});
  for (u32 seed = 0; seed < 48; ++seed) {
    pads(seed);
    check(fmt::format("toggle test {}", seed), 0x801A46F4, {});
    check(fmt::format("step test {}", seed), 0x801A47E4, {});
  }
}

// Covers the toggle test present and absent, an overlay already there or still to be made, and a
// hook present, absent or with a low bit set.
TEST_P(SceneLockstep, DeveloperPause) {
  struct Case {
    u32 seed, flags, toggle_word, overlay_now, hook;
  };
  const Case cases[] = {{1, 0x00, kToggle, 0, kOverlayReady | 1},
                        {2, 0x01, kToggle, 0x80C00000, 0},
                        {3, 0x04, 0, 0, 0},
                        {4, 0x07, kToggle, 0, kOverlayReady},
                        {5, 0x01, 0, 0x80C00000, kOverlayReady}};
  for (const Case& k : cases)
    for (const std::vector<u32>& answers : {std::vector<u32>{1, 0}, {0, 1}, {0x100, 7}, {0, 0}}) {
      const std::string what = fmt::format("seed {} flags {:#x} answers {} {}", k.seed, k.flags, answers[0], answers[1]);
      pads(k.seed);
      // Two ports show the dump combination in some cases, none in others.
      rt::write32(cpu(), kPads + 8, k.seed % 2 ? 0x2 : 0);
      rt::write32(cpu(), kPads, 0x400);
      rt::write8(cpu(), SL + 0x10, u8(k.flags));
      rt::write8(cpu(), SL + 0x12, 0x40);
      rt::write32(cpu(), 0x804D6728, k.overlay_now);
      rt::write32(cpu(), 0x804D6724, k.hook);
      set(kOverlay, 0x80C10000);
      // The argument record: the toggle test at +0, zero for none, and the step test at +4.
      rt::write32(cpu(), 0x80760000, k.toggle_word);
      rt::write32(cpu(), 0x80760004, kStep);
      list(kToggleAt, {answers[0]});
      // The answer pair 0x100 and 7 separates word tests from byte tests: the first is zero in its
      // low byte, the second is true without being 1.
      list(kStepAt, {answers[1]});
      check(what, 0x801A4970, {0x80760000});
    }
}

TEST_P(SceneLockstep, SceneSetUpAndClassSearch) {
  // The last four clocks are edge cases for the conversion to floating point: the largest u32, a
  // tiny value, zero and one with many significant bits.
  for (const u32 clock : {162000000u, 486000000u, 0xFFFFFFFFu, 3u, 0u, 0x12345679u})
    for (const u32 created : {0x80C00000u, 0u}) {
      rt::write32(cpu(), 0x800000F8, clock);
      set(kGObj, created);
      set(kSObjKind, 0x1234567A);
      check(fmt::format("bus clock {} gobj {:#x}", clock, created), 0x801A4BD4, {});
    }
  const u8 ids[] = {3, 7, 0, 7, 45, 9};
  for (u32 i = 0; i < 6; ++i) rt::write8(cpu(), kScenes + 20 * i, ids[i]);
  // The search takes the first match on the low byte: 7 and 0x107 both give the entry at +20, not
  // the second 7 at +60. Id 45 ends the table, so 45 itself and the 9 behind it give 0, as does
  // 200, which is not there.
  const std::vector<std::pair<u32, u32>> searches = {{3, kScenes},     {7, kScenes + 20}, {0, kScenes + 40}, {0x107, kScenes + 20},
                                                     {9, 0},           {45, 0},           {200, 0}};
  for (const auto& [id, found] : searches) EXPECT_EQ(check(fmt::format("class {}", id), 0x801A4CE0, {id}), found);
}

TEST_P(SceneLockstep, FrameLoopPasses) {
  // The lists answer one call each, while the timers answer the same on every call. The reset case
  // puts its exit at tick 9, out of the way, so that the switch's second answer, 0x10, is what
  // ends the loop.
  struct Case {
    const char* what;
    i32 level;
    std::vector<u32> retraces, resets, toggles, steps;
    u32 timer0, timer1, rate, exit_tick, exit_value, saturate, callback, pre_proc;
  };
  const Case cases[] = {
      {"two retraces, exit 1 on the second tick", 3, {0, 2}, {}, {}, {}, 1, 1, 0, 1, 1, 0, kOnFrame | 3, kPreProc},
      {"exit 1 on the first of two ticks", 0, {2}, {}, {}, {}, 0x55, 1, 0, 0, 1, 0, kOnFrame, 0},
      {"exit 2 skips the drawing", 3, {3, 1}, {}, {}, {}, 1, 1, 1, 2, 2, 0, kOnFrame, kPreProc | 1},
      {"the reset switch", 3, {1, 1}, {0, 0x10}, {}, {}, 1, 1, 0, 9, 1, 0, kOnFrame, 0},
      {"pause, step, pause again", 3, {1, 1, 1, 1, 1}, {}, {0, 1, 0, 0, 1}, {0, 1, 0, 0}, 1, 1, 0, 4, 1, 0, kOnFrame, 0},
      {"pause toggled twice in one pass", 4, {3, 2}, {}, {1, 1, 0, 1}, {0, 0, 1}, 1, 1, 1, 4, 1, 0, kOnFrame, 0},
      {"timer 0 not due", 0, {2}, {}, {}, {}, 0, 1, 1, 1, 1, 0, kOnFrame, 0},
      {"timer 1 not due", 0, {2}, {}, {}, {}, 1, 0, 0, 1, 1, 0, kOnFrame, 0},
      {"neither timer due", 3, {1, 1}, {}, {}, {}, 0, 0, 1, 1, 1, 0, kOnFrame, 0},
      {"counters at their cap", 0, {2}, {}, {}, {}, 1, 1, 0, 1, 1, 0xFFFFFFFE, kOnFrame, 0},
      {"counters one below their cap", 3, {2}, {}, {}, {}, 1, 1, 0, 1, 1, 0xFFFFFFFD, kOnFrame, 0},
      {"no OnFrame", 3, {2}, {}, {}, {}, 1, 1, 0, 1, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(cpu(), kDbLevel, u32(k.level));
    list(kRetraceAt, k.retraces);
    list(kResetAt, k.resets);
    list(kToggleAt, k.toggles);
    list(kStepAt, k.steps);
    set(kTimer0, k.timer0);
    set(kTimer1, k.timer1);
    set(kTicks, 0);
    set(kExitTick, k.exit_tick);
    set(kExitValue, k.exit_value);
    set(kSaturate, k.saturate);
    rt::write32(cpu(), SL + 0x34, k.rate);
    rt::write32(cpu(), SL + 0x30, k.pre_proc);
    // Cleared for each case because a reset seen in an earlier one would still stand here.
    rt::write32(cpu(), 0x8046B0F4, 0);
    // The toggle pauses through the developer pause only; no pad shows the dump.
    for (u32 p = 0; p < 4; ++p) rt::write32(cpu(), kPads + 68 * p + 8, 0);
    check(k.what, 0x801A4D34, {k.callback, 0x8070010C});
  }
}

// Each test above runs twice, so a result that holds only under one mode's arithmetic fails under
// the other.
INSTANTIATE_TEST_SUITE_P(FpModes, SceneLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::gm_shell_scene_lockstep
