// The arena stage's form cycle under the playback codes, in lockstep with
// its guest code in both floating-point modes: the seven states with the
// pick of a form, its file, the announcement, the shrinking and the growth
// with their joint writes, and the settling; the game mode's stop and the
// selected stage 240; and under the codes the freeze flag, the file wait
// answered from the registered data files and the report of each change.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the cycle function at kEntry one step at a time from states set up by hand, and checks the
// state, form, counter, joints and calls it leaves. The stubs take their answers from kAnswers and
// kRandom and leave their traces in kLog. A run needs place first, then fresh, then changes to
// single answers or to the codes' own data, because place rewrites the codes whole and fresh
// resets the answers. The tests cover each step's outcome with and without the codes, the joint
// writes, the freeze and report data, and words the sites refuse.
const korv::testing::GuestCode& guest_code_patched_form_cycle();

namespace korv::game::patched_form_cycle {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x801D4548;
// kFileSite is also entry 1 of the state table the fixture writes, so it is the first instruction
// state 1 runs.
constexpr u32 kFreezeSite = 0x801D457C, kFileSite = 0x801D4760, kExitSite = 0x801D4FD8;
constexpr u32 kMap = 0x80480000, kGround = 0x80480100;
constexpr u32 kMap1 = 0x80481000, kGround1 = 0x80481100, kRecord1 = 0x80481200;
constexpr u32 kMap2 = 0x80482000, kGround2 = 0x80482100;
constexpr u32 kCurrent = 0x80483000, kCurrentGround = 0x80483100, kJointA = 0x80483200;
constexpr u32 kNew = 0x80484000, kJointB = 0x80484200;
constexpr u32 kParams = 0x80485000, kDataSlot = 0x80485100, kDataRoot = 0x80485200;
constexpr u32 kBuffer = 0x80486000, kRecording = 0x80486800;
constexpr u32 kAnswers = 0x80490000;  // see Answer
constexpr u32 kLog = 0x80490100;      // see Logged
constexpr u32 kRandom = 0x80490200;   // the Randi answers in turn
// The slots hold the freeze, the file wait and the report, in that order. The tests reach two
// pieces of data inside them: the freeze flag at +8 and the last reported pair at +0x208.
constexpr u32 kCodes = 0x80700000;    // the three codes, 0x100 apart

// Word indexes at kAnswers; fresh fills them from a list in this same order, so a new answer has
// to go into both.
enum Answer : u32 { kRate, kStop, kStage, kFileDone, kRecorded };
// kDraws, kSounds, kDirty and kShakes are counts; the other four words keep the argument of the
// latest call, so an earlier one is lost.
enum Logged : u32 { kDraws, kReleased, kFileName, kMode, kSounds, kDirty, kShakes, kRemoved, kLogged };
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, Answer n) { return rt::read32(c, kAnswers + 4 * n); }
void bump(rt::Cpu& c, Logged n) { rt::write32(c, kLog + 4 * n, rt::read32(c, kLog + 4 * n) + 1); }
void note(rt::Cpu& c, Logged n, u32 v) { rt::write32(c, kLog + 4 * n, v); }

void nothing(rt::Cpu&) {}
void rate(rt::Cpu& c) { c.regs.fpr[1] = {f64(std::bit_cast<f32>(answer(c, kRate))), 0.0}; }
void stop(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kStop); }
void stage(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kStage); }
void map_gobj(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kMap1 : c.regs.gpr[3] == 2 ? kMap2 : 0; }
// The draw counter is also the index of the next answer. fresh writes only the answers a case
// lists, so a case must list as many as its path draws.
void randi(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog + 4 * kDraws);
  bump(c, kDraws);
  c.regs.gpr[3] = rt::read32(c, kRandom + 4 * n);
}
void release(rt::Cpu& c) { note(c, kReleased, c.regs.gpr[3]); }
void read_file(rt::Cpu& c) { note(c, kFileName, c.regs.gpr[3]); }
void file_done(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kFileDone); }
void display(rt::Cpu& c) { note(c, kMode, c.regs.gpr[4]); }
void sound(rt::Cpu& c) { bump(c, kSounds); }
void new_form(rt::Cpu& c) { c.regs.gpr[3] = kNew; }
void dirty(rt::Cpu& c) { bump(c, kDirty); }
void shake(rt::Cpu& c) { bump(c, kShakes); }
void remove(rt::Cpu& c) { note(c, kRemoved, c.regs.gpr[3]); }
// Answers only for 7, the word at +0x14 of kGround2, and leads through kDataSlot to kDataRoot,
// whose word decides the file wait under the codes.
void data_slot(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 7 ? kDataSlot : 0; }
void recorded(rt::Cpu& c) { c.regs.gpr[3] = answer(c, kRecorded); }

struct Case {
  const char* what;
  u16 state, form;
  u32 counter;
  f32 scale_a, rate;
  std::vector<u32> draws;
  u32 stop, stage_id, file_done, data;  // data: the registered data file's word
  // expected
  u16 state_after, form_after;
  u32 counter_after;
  u16 patched_state_after;  // where the file wait differs
};

// A step from a state alone, its outcome not listed.
Case step(u16 state, u16 form, u32 counter, f32 scale, f32 rate, std::vector<u32> draws = {}) {
  return {"", state, form, counter, scale, rate, std::move(draws), 0, 0, 0, 0, 0, 0, 0, 0};
}

struct PatchedFormCycle : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  const patched::PatchedFunction& row = patched_fixture::row("grArdvale_801D4548");
  std::vector<u32> freeze, file, report;

  PatchedFormCycle() {
    bench.load(guest_code_patched_form_cycle());
    const u32 quiet[] = {0x80057528, 0x800575B0, 0x80058560, 0x801C7A04};
    for (const u32 a : quiet) bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x801C0498, rate, rt::return_kind::f1);
    bench.register_port(0x8018841C, stop, rt::return_kind::r3);
    bench.register_port(0x80225194, stage, rt::return_kind::r3);
    bench.register_port(0x801C2BA4, map_gobj, rt::return_kind::r3);
    bench.register_port(0x80380580, randi, rt::return_kind::r3);
    bench.register_port(0x801C65B0, release, rt::return_kind::none);
    bench.register_port(0x80016580, read_file, rt::return_kind::none);
    bench.register_port(0x801D42B8, file_done, rt::return_kind::r3);
    bench.register_port(0x801D2528, display, rt::return_kind::none);
    bench.register_port(0x801C53EC, sound, rt::return_kind::none);
    bench.register_port(0x801D10F8, new_form, rt::return_kind::r3);
    bench.register_port(0x803732E8, dirty, rt::return_kind::none);
    bench.register_port(0x801D435C, shake, rt::return_kind::none);
    bench.register_port(0x80030E44, nothing, rt::return_kind::none);
    bench.register_port(0x801C4A08, remove, rt::return_kind::none);
    bench.register_port(0x801C6330, data_slot, rt::return_kind::r3);
    bench.register_port(0x80005604, recorded, rt::return_kind::r3);
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    freeze = patched_fixture::site_code(guest_code_patched_form_cycle(), "freeze", row, 0);
    file = patched_fixture::site_code(guest_code_patched_form_cycle(), "file_ready", row, 1);
    report = patched_fixture::site_code(guest_code_patched_form_cycle(), "report_form", row, 2);
    bench.add_inline_code(kCodes, kCodes + 0x300);

    // Seven states, 0 to 6, so state 7 in the cases lies just past the table and must change
    // nothing.
    const u32 states[] = {0x801D45EC, 0x801D4760, 0x801D4778, 0x801D4810, 0x801D486C, 0x801D4B1C, 0x801D4EEC};
    for (u32 k = 0; k < 7; ++k) rt::write32(c, 0x803E16C0 + 4 * k, states[k]);
    // The forms that can be drawn; 5, the normal form, is not among them. The file names below run
    // in the same order, so form 4 at index 1 has its name at 0x80487010.
    const u32 forms[] = {3, 4, 6, 9};
    for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x803B7F8C + 4 * k, forms[k]);
    for (u32 k = 0; k < 4; ++k) rt::write32(c, 0x803E1620 + 4 * k, 0x80487000 + 0x10 * k);
    rt::write32(c, 0x804D6978, kParams);
    // Step counts behind the expected numbers: settling with a draw of 4 rests for 20 + 4 = 24,
    // and the change of 0.95 in scale is spread over 10 steps.
    const u32 params[] = {20, 30, 7, 7, 5, 10, 3};
    for (u32 k = 0; k < 7; ++k) rt::write32(c, kParams + 4 * k, params[k]);
    const std::pair<u32, f32> singles[] = {
        {0x804DAF9C, 0.05f}, {0x804DAF98, 0.95f}, {0x804DAF8C, -10.0f}, {0x804DAF80, 1.0f}, {0x804DAEF8, 0.0f}};
    for (const auto& [at, v] : singles) rt::write32(c, at, bits(v));
    rt::write64(c, 0x804DAF18, 0x4330000080000000ull);
    rt::write32(c, kMap + 0x2C, kGround);
    rt::write32(c, kMap1 + 0x2C, kGround1);
    rt::write32(c, kGround1 + 0xF4, kRecord1);
    rt::write32(c, kMap2 + 0x2C, kGround2);
    rt::write32(c, kGround2 + 0x14, 7);
    rt::write32(c, kGround2 + 0xCC, 0x80488000);
    rt::write32(c, kCurrent + 0x28, kJointA);
    rt::write32(c, kCurrent + 0x2C, kCurrentGround);
    rt::write32(c, kNew + 0x28, kJointB);
    rt::write32(c, kDataSlot, kDataRoot);
    rt::write32(c, 0x804D6CEC, kRecording);
    rt::write32(c, kRecording, kBuffer);
  }

  // 0: the site's own words; else the three codes placed.
  void place(bool patched) {
    // Both ways write all three sites, as the run before may have left the other form. By the
    // arithmetic of patched_fixture::branch, with the low bit added, the first two words lead to
    // 0x8018841C and 0x801D42B8, the callees that stop and file_done stand in for.
    if (!patched) {
      rt::write32(c, kFreezeSite, 0x4BFB3EA1);
      rt::write32(c, kFileSite, 0x4BFFFB59);
      rt::write32(c, kExitSite, 0xBB610084);
      return;
    }
    patched_fixture::place_code(c, kFreezeSite, freeze, kCodes);
    patched_fixture::place_code(c, kFileSite, file, kCodes + 0x100);
    patched_fixture::place_code(c, kExitSite, report, kCodes + 0x200);
  }
  void fresh(const Case& k) {
    for (u32 i = 0xCC; i < 0xEC; i += 4) rt::write32(c, kGround + i, 0);
    rt::write32(c, kGround + 0xCC, 0x8048C000);
    rt::write32(c, kGround + 0xD0, 0x8048D000);
    rt::write32(c, kGround + 0xD8, k.counter);
    rt::write16(c, kGround + 0xDC, k.state);
    rt::write16(c, kGround + 0xDE, k.form);
    // The two forms before the current one, newest first. 3 is also the first entry of the draw
    // list, so a draw of 0 is refused and the 1 after it gives form 4, while the history moves on
    // to 5 and 9.
    rt::write16(c, kGround + 0xE0, 9);
    rt::write16(c, kGround + 0xE2, 3);
    rt::write32(c, kGround + 0xE4, kCurrent);
    rt::write32(c, kGround + 0xE8, k.state == 5 ? kNew : 0);
    for (const u32 j : {kJointA, kJointB}) {
      rt::write32(c, j + 0x14, 0);
      rt::write32(c, j + 0x30, bits(k.scale_a));
      // 2.5 is none of the heights the tests expect, so a write that did not happen shows.
      rt::write32(c, j + 0x3C, bits(2.5f));
    }
    rt::write8(c, kCurrentGround + 0xC4, 0);
    rt::write8(c, kGround2 + 0xC4, 0);
    rt::write32(c, kRecord1 + 8, 0x5A5A5A5A);
    // The last answer, 1, makes the scene a recorded one; a test that wants otherwise overwrites
    // it after fresh.
    const u32 answers[] = {bits(k.rate), k.stop, k.stage_id, k.file_done, 1};
    for (u32 n = 0; n < 5; ++n) rt::write32(c, kAnswers + 4 * n, answers[n]);
    for (u32 n = 0; n < kLogged; ++n) rt::write32(c, kLog + 4 * n, 0);
    for (u32 n = 0; n < k.draws.size(); ++n) rt::write32(c, kRandom + 4 * n, k.draws[n]);
    rt::write32(c, kDataRoot, k.data);
    for (u32 n = 27; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
    for (u32 n = 29; n < 32; ++n) c.regs.fpr[n] = {f64(n), f64(n)};
  }
  f32 joint(u32 j, u32 field) { return std::bit_cast<f32>(rt::read32(c, j + field)); }
};

TEST_F(PatchedFormCycle, TheCycleUnderTheCodes) {
  // In state 0 the counter runs down: 3 becomes 2 and the rest goes on, -1 becomes -2 and the
  // state moves to 1 from the normal form or to 2 from another. The last column differs from
  // state_after only in the two file rows: without the codes file_done decides, with them the data
  // file's word does, so opposite values of the two give opposite outcomes.
  const Case cases[] = {
      {"stopped by the game mode", 0, 5, u32(-1), 1.0f, 1.0f, {}, 1, 0, 0, 0, 0, 5, u32(-1), 0},
      {"the selected stage 240", 0, 5, u32(-1), 1.0f, 1.0f, {}, 0, 240, 0, 0, 0, 5, u32(-1), 0},
      {"state 7: nothing", 7, 5, 4, 1.0f, 1.0f, {}, 0, 0, 0, 0, 7, 5, 4, 7},
      {"resting", 0, 5, 3, 1.0f, 1.0f, {}, 0, 0, 0, 0, 0, 5, 2, 0},
      {"the rest over in the normal form", 0, 5, u32(-1), 1.0f, 1.0f, {0, 1}, 0, 0, 0, 0, 1, 4, u32(-2), 1},
      {"the rest over in another form", 0, 9, u32(-1), 1.0f, 1.0f, {}, 0, 0, 0, 0, 2, 5, u32(-2), 2},
      {"the file still loading", 1, 4, 0, 1.0f, 1.0f, {}, 0, 0, 0, 1, 1, 4, 0, 2},
      {"the file loaded, not yet registered", 1, 4, 0, 1.0f, 1.0f, {}, 0, 0, 1, 0, 2, 4, 0, 1},
      {"the announcement", 2, 9, 8, 1.0f, 1.0f, {}, 0, 0, 0, 0, 3, 9, 0, 3},
      {"waiting to shrink", 3, 9, 2, 1.0f, 1.0f, {}, 0, 0, 0, 0, 3, 9, 3, 3},
      {"the shrinking starts", 3, 9, 6, 1.0f, 1.0f, {}, 0, 0, 0, 0, 4, 9, 0, 4},
      {"shrinking", 4, 9, 0, 1.0f, 2.0f, {}, 0, 0, 0, 0, 4, 9, 0, 4},
      {"shrunk, held", 4, 9, 0, 0.1f, 1.0f, {}, 0, 0, 0, 0, 4, 9, 1, 4},
      {"the new form's model", 4, 9, 4, 0.05f, 1.5f, {}, 0, 0, 0, 0, 5, 9, 0, 5},
      {"growing", 5, 9, 2, 0.3f, 2.0f, {}, 0, 0, 0, 0, 5, 9, 3, 5},
      {"growing past half", 5, 9, 7, 0.8f, 1.0f, {}, 0, 0, 0, 0, 5, 9, 8, 5},
      {"grown", 5, 9, 10, 1.0f, 1.25f, {}, 0, 0, 0, 0, 6, 9, 11, 6},
      {"settling into the normal form", 6, 5, 11, 1.0f, 1.0f, {4}, 0, 0, 0, 0, 0, 5, 24, 0},
      {"settling into another form", 6, 4, 11, 1.0f, 1.0f, {}, 0, 0, 0, 0, 0, 4, 7, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      place(patched);
      fresh(k);
      // Has to follow place, which writes the code's words afresh. No pair in the cases packs to
      // this value, so each patched run must report.
      rt::write32(c, kCodes + 0x200 + 8, 0xFFFFFFFF);  // no pair reported yet
      rt::write32(c, 0x804D6CF4, 100);
      // The write offset in the buffer: a report is 1 + 4 + 2 + 2 = 9 bytes, so 2 becomes 11 and
      // the fields start at +2, +3, +7 and +9.
      rt::write32(c, 0x804D6CF0, 2);
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kMap});
      for (u32 n = 27; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
      for (u32 n = 29; n < 32; ++n) EXPECT_EQ(c.regs.fpr[n].ps0, f64(n));
      const u16 state = patched ? k.patched_state_after : k.state_after;
      EXPECT_EQ(rt::read16(c, kGround + 0xDC), state);
      EXPECT_EQ(rt::read16(c, kGround + 0xDE), k.form_after);
      EXPECT_EQ(rt::read32(c, kGround + 0xD8), k.counter_after);
      EXPECT_EQ(rt::read32(c, kRecord1 + 8), k.stage_id == 240 ? 0u : 0x5A5A5A5Au);
      if (patched) {
        // The pair reported at the exit, whatever the path.
        EXPECT_EQ(rt::read32(c, 0x804D6CF0), 11u);
        EXPECT_EQ(rt::read8(c, kBuffer + 2), 0x41u);
        EXPECT_EQ(rt::read32(c, kBuffer + 3), 100u);
        EXPECT_EQ(rt::read16(c, kBuffer + 7), state);
        EXPECT_EQ(rt::read16(c, kBuffer + 9), k.form_after);
        // State in the high half, form in the low: state 1 with form 4 is kept as 0x00010004.
        EXPECT_EQ(rt::read32(c, kCodes + 0x208), u32(state) << 16 | k.form_after);
      }
    }
  });
}

TEST_F(PatchedFormCycle, TheStepsOfTheCycle) {
  place(false);
  // The pick: the list entry equal to the form before the last is drawn
  // again; the file of form 4 read, the old slot released.
  fresh(step(0, 5, u32(-1), 1.0f, 1.0f, {0, 1}));
  testing::expect_clean_check(bench, checked, "the pick", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, kLog + 4 * kDraws), 2u);
  EXPECT_EQ(rt::read16(c, kGround + 0xE0), 5u);
  EXPECT_EQ(rt::read16(c, kGround + 0xE2), 9u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kFileName), 0x80487010u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kReleased), 0x8048D000u);
  EXPECT_EQ(rt::read32(c, kGround + 0xD0), 0u);
  EXPECT_EQ(rt::read8(c, kGround2 + 0xC4), 0x40u);
  // The announcement's display mode.
  fresh(step(2, 9, 8, 1.0f, 1.0f));
  testing::expect_clean_check(bench, checked, "the announcement", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, kLog + 4 * kMode), 5u);
  // The shrinking: scale 1.0 less 2.0 x 0.95 / 10, the camera shaken.
  fresh(step(4, 9, 0, 1.0f, 2.0f));
  testing::expect_clean_check(bench, checked, "shrinking", kEntry, {kMap});
  // Compared exactly and not within a tolerance, so the order of the operations counts; the value
  // is about 0.81.
  EXPECT_EQ(joint(kJointA, 0x30), 1.0f - 2.0f * (0.95f / 10.0f));
  EXPECT_EQ(rt::read32(c, kLog + 4 * kShakes), 1u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kDirty), 1u);
  // The new form's model: flat and 10 below, the sounds of the change.
  fresh(step(4, 9, 4, 0.05f, 1.5f));
  testing::expect_clean_check(bench, checked, "the new form", kEntry, {kMap});
  EXPECT_EQ(joint(kJointA, 0x30), 0.05f);
  // The new form starts at 0.05 times the rate, 0.075, while the old one stays at 0.05.
  EXPECT_EQ(joint(kJointB, 0x30), 0.05f * 1.5f);
  EXPECT_EQ(joint(kJointB, 0x3C), -10.0f);
  EXPECT_EQ(rt::read32(c, kGround + 0xE8), kNew);
  // The growth at step 3 of 10, and once past half.
  fresh(step(5, 9, 2, 0.3f, 2.0f));
  testing::expect_clean_check(bench, checked, "growing", kEntry, {kMap});
  // The counter goes from 2 to 3 first: (0.05 + 0.285) x 2.0 = 0.67, and the rising form stands at
  // -20 x 0.4 = -8. The old form is still at 0 in this half.
  EXPECT_FLOAT_EQ(joint(kJointB, 0x30), (0.05f + 0.95f * 3.0f / 10.0f) * 2.0f);
  EXPECT_FLOAT_EQ(joint(kJointB, 0x3C), -10.0f * 2.0f * (1.0f - 3.0f / 5.0f));
  EXPECT_EQ(joint(kJointA, 0x3C), 0.0f);
  fresh(step(5, 9, 7, 0.8f, 1.0f));
  testing::expect_clean_check(bench, checked, "past half", kEntry, {kMap});
  EXPECT_EQ(joint(kJointB, 0x3C), 0.0f);
  // Step 8 leaves 2 of 10: the old form now sinks, here to -10 x 0.6 = -6, while the new one rests
  // at 0.
  EXPECT_FLOAT_EQ(joint(kJointA, 0x3C), -10.0f * (1.0f - 2.0f / 5.0f));
  // Grown: the new form takes the old one's place.
  fresh(step(5, 9, 10, 1.0f, 1.25f));
  testing::expect_clean_check(bench, checked, "grown", kEntry, {kMap});
  EXPECT_EQ(joint(kJointB, 0x30), 1.25f);
  EXPECT_EQ(rt::read32(c, kGround + 0xE4), kNew);
  EXPECT_EQ(rt::read32(c, kGround + 0xE8), 0u);
  EXPECT_EQ(rt::read32(c, kLog + 4 * kRemoved), kCurrent);
  // Settling into the normal form: its slot released.
  fresh(step(6, 5, 11, 1.0f, 1.0f, {4}));
  testing::expect_clean_check(bench, checked, "settling", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, kLog + 4 * kReleased), 0x8048C000u);
  EXPECT_EQ(rt::read8(c, kCurrentGround + 0xC4), 0x80u);
}

TEST_F(PatchedFormCycle, TheFreezeAndTheReport) {
  // Placed once for the whole test, so the codes' own data carries over between runs; the freeze
  // flag set for the first run has to be cleared before the next.
  place(true);
  // The freeze flag stops the cycle; the report still runs.
  const Case resting = step(0, 5, 3, 1.0f, 1.0f);
  fresh(resting);
  rt::write8(c, kCodes + 8, 1);
  rt::write32(c, kCodes + 0x208, 0xFFFFFFFF);
  rt::write32(c, 0x804D6CF4, 100);
  rt::write32(c, 0x804D6CF0, 0);
  testing::expect_clean_check(bench, checked, "frozen", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, kGround + 0xD8), 3u);
  // One report of 9 bytes from offset 0. The offset is not reset afterwards, so each later run
  // that must report nothing expects 9 again.
  EXPECT_EQ(rt::read32(c, 0x804D6CF0), 9u);
  rt::write8(c, kCodes + 8, 0);
  // The pair unchanged: nothing more reported.
  fresh(step(0, 5, 3, 1.0f, 1.0f));
  rt::write32(c, kGround + 0xD8, 3);
  rt::write32(c, kCodes + 0x208, 0x00000005);
  testing::expect_clean_check(bench, checked, "unchanged", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, 0x804D6CF0), 9u);
  // At frame -39 the last pair is taken as (0, 5): nothing for (0, 5).
  fresh(resting);
  // (3, 9) differs from the (0, 5) of this run, so without the rule for frame -39 the pair would
  // be reported.
  rt::write32(c, kCodes + 0x208, 0x00030009);
  rt::write32(c, 0x804D6CF4, u32(-39));
  testing::expect_clean_check(bench, checked, "frame -39", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, 0x804D6CF0), 9u);
  EXPECT_EQ(rt::read32(c, kCodes + 0x208), 5u);
  // A scene not recorded: nothing touched.
  fresh(resting);
  rt::write32(c, kAnswers + 4 * kRecorded, 0);
  // The frame is still -39, where a recorded scene would have turned this word into 5.
  rt::write32(c, kCodes + 0x208, 0xFFFFFFFF);
  testing::expect_clean_check(bench, checked, "not recorded", kEntry, {kMap});
  EXPECT_EQ(rt::read32(c, 0x804D6CF0), 9u);
  EXPECT_EQ(rt::read32(c, kCodes + 0x208), 0xFFFFFFFFu);
}

TEST_F(PatchedFormCycle, AnyOtherWordAtASiteStops) {
  const std::pair<u32, const char*> sites[] = {
      {kFreezeSite, "801d457c"}, {kFileSite, "801d4760"}, {kExitSite, "801d4fd8"}};
  for (const auto& [site, text] : sites) {
    // 0x48000003 has the leading bits of a branch but low bits that patched_fixture::branch never
    // sets; 0x7C000000 does not even have the leading bits.
    for (const u32 word : {0x48000003u, 0x7C000000u}) {
      place(false);
      // State 1, because its path is the one that starts at the file site.
      fresh(step(1, 5, 0, 1.0f, 1.0f));
      rt::write32(c, site, word);
      // The host function is entered directly, without the bench, so its argument and return
      // address are set by hand.
      c.regs.gpr[3] = kMap;
      c.regs.lr = testing::kReturnAddress;
      EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
                fmt::format("grArdvale_801D4548: unknown word 0x{:08x} at 0x{}", word, text));
    }
  }
}

}  // namespace
}  // namespace korv::game::patched_form_cycle
