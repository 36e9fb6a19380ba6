// The two performing creatures in lockstep against guest code written from
// their steps: the weighted choice of the next state over draws below, at
// and above each running sum, negative draws and weights, and sums that wrap
// past 2^31 (the draw's range handed to TUL_Randi and the state to the state
// change); the loop counter at its edges; the final state's repeat and
// removal test; the set-ups with their release sounds, the entries without
// freeze callbacks, gravity and the collision steps. Stand-ins log their
// arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_lumbri_quibbet_choice();

namespace korv::game::item_lumbri_quibbet_choice_lockstep_test {
namespace item_lumbri_quibbet_choice_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;
// Lies 0x20000 bytes above the start of the log, which is the room the log has before it would run
// into the answers.
constexpr u32 kAnswers = 0x80920000;

// Each value is a word index from kAnswers, so drawn lives at kAnswers + 4. answer fills a slot
// and stand_in reads it.
enum Answer : u32 { anim_running, drawn, fall_ended };

constexpr u32 kRestart = 0x80268D34, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFallStep = 0x8027A09C, kLanding = 0x8027A118, kRandi = 0x80380580;

// The tables below fill this by position. Two swapped addresses would still compile and would
// check a function under the wrong role.
struct Unit {
  const char* name;
  u32 spawned, empty, evt_unk, loop_anim, loop_phys, loop_coll, choose, final_anim, final_phys, final_coll;
  u32 enter0, anim0, phys0, coll0;
};
constexpr Unit kLumbri{"vantor/it/kinds/itlumbri",
                       0x802D3260,
                       0x802D32D8,
                       0x802D32DC,
                       0x802D32FC,
                       0x802D3370,
                       0x802D33AC,
                       0x802D33F8,
                       0x802D34A4,
                       0x802D3508,
                       0x802D3544,
                       0x802D3590,
                       0x802D3600,
                       0x802D3624,
                       0x802D3688};
constexpr Unit kQuibbet{"vantor/it/kinds/itquibbet",
                        0x802D36B0,
                        0x802D3728,
                        0x802D372C,
                        0x802D374C,
                        0x802D37C0,
                        0x802D37FC,
                        0x802D3848,
                        0x802D390C,
                        0x802D3970,
                        0x802D39AC,
                        0x802D39F8,
                        0x802D3A68,
                        0x802D3A8C,
                        0x802D3AF0};

// Every target gets its own plain function, which cannot reach the fixture, so the answers have to
// come from guest memory. Ints and Floats tell the log how many integer and float arguments to
// record.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case kAnimRunning: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * anim_running); break;
    case kRandi: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * drawn); break;
    case kFallStep: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * fall_ended); break;
    case kEnterState:
      // Fills five words, 0xD20 to 0xD30. A store the caller makes there before the state change
      // is lost and one made after it stays, so the order of the two shows in memory.
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0x5A5A5A5A);
      break;
    default: break;
  }
}

struct PerformerLockstep : ::testing::Test {
  PerformerLockstep() {
    bench.load(guest_code_item_lumbri_quibbet_choice());
    bench.register_unit(kLumbri.name);
    bench.register_unit(kQuibbet.name);
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kRestart, stand_in<kRestart, 2>, none);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kAnimRunning, stand_in<kAnimRunning, 1>, r3);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    // Registered as returning r3, although stand_in has no answer for this target and leaves its
    // default case to handle it.
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kRandi, stand_in<kRandi, 1>, r3);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0xCC, kCommon);
    word(kItem + 0xD0, 0x80A60030);
    word(kKindData + 4, kAttrs);
    word(kCommon + 0x10, 0x3E000000);
    word(kCommon + 0x14, 0x40200000);
    word(kAttrs + 0x00, 0x3ECCCCCD);
    word(kAttrs + 0x04, 3);
    word(kAttrs + 0x08, 100);
    // Gives r28 to r31 distinct values, 0x1C007 to 0x1F007. These registers belong to the caller,
    // so a function that uses them has to put them back, and distinct values tell a mixed-up
    // restore from a right one.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(Answer a, u32 v) { word(kAnswers + 4 * a, v); }
  // Zeroes the log's count so that entries do not pile up from case to case. Every function gets
  // the GObj in r3 and kOther in r4, whether or not it takes a second argument.
  void check(const std::string& what, u32 fn) {
    word(kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// The choice adds the weights one by one and takes the first state, counted from 2, whose running
// sum is above the draw. Weights 10, 20, 30, 40 give the sums 10, 30, 60, 100, so a draw of 29
// gives state 3 and 30 gives state 4. A draw below no sum gives the last state. The first unit
// reads three weights, the second four.
TEST_F(PerformerLockstep, WeightedChoiceOfTheNextState) {
  struct Case {
    const char* what;
    u32 range, draw, w[4];
  };
  // The large words count as signed. A draw of 0xFFFFFFFF is -1, which is below a zero sum and
  // takes the first state. With weights -5 and 10 it passes the sum -5 and stops at 5. In the case
  // whose second sum wraps negative, 100 + 0x7FFFFFF0 is 0x80000054, so a draw of 150 is not below
  // it, as it would be with an unsigned compare.
  const Case cases[] = {
      {"below the first weight", 100, 9, {10, 20, 30, 40}},
      {"at the first weight", 100, 10, {10, 20, 30, 40}},
      {"below the second sum", 100, 29, {10, 20, 30, 40}},
      {"at the second sum", 100, 30, {10, 20, 30, 40}},
      {"below the third sum", 100, 59, {10, 20, 30, 40}},
      {"at the third sum", 100, 60, {10, 20, 30, 40}},
      {"below the fourth sum", 100, 99, {10, 20, 30, 40}},
      {"at the fourth sum", 100, 100, {10, 20, 30, 40}},
      {"all weights zero", 7, 0, {0, 0, 0, 0}},
      {"a small first weight wins over larger ones", 100, 0, {1, 50, 50, 50}},
      {"negative draw", 100, 0xFFFFFFFF, {0, 0, 0, 0}},
      {"negative weight", 100, 5, {0xFFFFFFF0, 30, 0, 0}},
      {"sum wraps past 2^31", 100, 50, {0x7FFFFFFF, 1, 100, 100}},
      {"sum wraps back", 100, 50, {0x7FFFFFFF, 0x7FFFFFFF, 60, 0}},
      {"negative draw past a negative weight", 100, 0xFFFFFFFF, {0xFFFFFFFB, 10, 0, 0}},
      {"second sum wraps negative", 100, 150, {100, 0x7FFFFFF0, 0x20, 0}},
      {"fourth weight decides", 100, 0xFFFFFFFE, {0xFFFFFFF0, 0, 0, 0x20}},
      {"lowest draw", 0x80000000, 0x80000000, {0x80000000, 0, 0, 0}},
      {"draw above all", 0, 0x7FFFFFFF, {0x40000000, 0x3FFFFFFF, 0, 0}},
  };
  for (const Unit& u : {kLumbri, kQuibbet})
    for (const Case& k : cases) {
      word(kAttrs + 0x08, k.range);
      for (u32 i = 0; i < 4; ++i) word(kAttrs + 0x0C + 4 * i, k.w[i]);
      answer(drawn, k.draw);
      // Starts each case from the same counter, whatever an earlier function left there.
      word(kItem + 0xE34, 0xFFFFFFFF);
      check(fmt::format("{}: {}", u.name, k.what), u.choose);
    }
}

// When the animation has ended, the counter goes down by one, and the act restarts only if the
// result is above zero. Thus 3 becomes 2 and restarts, while 1 becomes 0 and chooses. 0x80000000
// wraps to 0x7FFFFFFF, which is positive, and restarts.
TEST_F(PerformerLockstep, LoopCounterAndFinalState) {
  struct Case {
    const char* what;
    u32 running, counter, script;
  };
  const Case cases[] = {
      {"still running", 1, 3, 0},
      {"restarts", 0, 3, 0},
      {"last cycle chooses", 0, 1, 0},
      {"already used up", 0, 0, 1},
      {"lowest wraps and restarts", 0, 0x80000000, 0},
      {"negative chooses", 0, 0xFFFFFFF0, 0x80000000},
  };
  for (const Unit& u : {kLumbri, kQuibbet})
    for (const Case& k : cases) {
      answer(anim_running, k.running);
      // With four weights of 20 the sums are 20, 40 and 60, so 55 falls in the third and both
      // units choose state 4.
      answer(drawn, 55);
      word(kAttrs + 0x08, 100);
      for (u32 i = 0; i < 4; ++i) word(kAttrs + 0x0C + 4 * i, 20);
      word(kItem + 0xE34, k.counter);
      // The final state's function reads this word. 0x80000000 is non-zero with its low bits
      // clear, which separates a test of the whole word from one of a low bit.
      word(kItem + 0xDAC, k.script);
      check(fmt::format("{}: {}", u.name, k.what), u.loop_anim);
      check(fmt::format("{}: final {}", u.name, k.what), u.final_anim);
    }
}

TEST_F(PerformerLockstep, SetupEntriesAndSteps) {
  for (const Unit& u : {kLumbri, kQuibbet})
    for (const u32 air : {1u, 0u, 0x80000001u})
      for (const u32 ended : {0u, 1u}) {
        // 0x80000001 differs from 1 only in the top bit, so comparing with 1 and testing for
        // non-zero part ways on it.
        word(kItem + 0xC0, air);
        answer(fall_ended, ended);
        // Non-zero values make the clearing by spawned visible. They are written once per
        // combination, so the functions after spawned see the words it cleared.
        for (u32 v = 0xDAC; v <= 0xDB4; v += 4) word(kItem + v, 0x80000001);
        word(kItem + 0x2C, 0xBF800000);
        // spawned copies this word to the counter at 0xE34.
        word(kAttrs + 0x04, 0x80000000);
        // Leaves out the choice and the two animation functions that the tests above cover.
        // spawned comes first and the others run on the item it has set up.
        for (const u32 fn : {u.spawned, u.empty, u.evt_unk, u.loop_phys, u.loop_coll, u.final_phys, u.final_coll,
                             u.enter0, u.anim0, u.phys0, u.coll0})
          check(fmt::format("{} air {:#x} fall {} at {:#x}", u.name, air, ended, fn), fn);
      }
}

}  // namespace
}  // namespace item_lumbri_quibbet_choice_lockstep_test
}  // namespace korv::game::item_lumbri_quibbet_choice_lockstep_test
