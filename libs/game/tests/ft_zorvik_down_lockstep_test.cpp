// Zorvik's down special in lockstep against guest code written from its
// steps: the owner's property over every high nibble, the landing shake,
// the phase stores, the strike test over the reaches (edges, negative and
// NaN reaches, signs of the offsets) in both floating-point modes, the bolt
// spawn over the flag byte and a held bolt, the entries, every situation
// change, and the start, waiting, struck and end states over their
// answers, with the strike test ported and as a stand-in.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Down hands this guest code to KindBench together with the ported unit's name, and each check
// names a guest address from the constants below, so both sides run the same function on the same
// prepared memory.
const korv::testing::GuestCode& guest_code_ft_zorvik_down_lockstep();

namespace korv::game::ft_zorvik_down_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kCheckProperty = 0x801275CC, kShake = 0x80127608, kPhase3 = 0x8012764C, kStrike = 0x8012765C;
constexpr u32 kPhase0 = 0x8012779C, kSpawn = 0x801277AC, kEnter = 0x801278BC, kAirEnter = 0x80127924;
constexpr u32 kSituations[] = {0x8012798C, 0x801279EC, 0x80127A54, 0x80127ACC,
                               0x80127B4C, 0x80127BAC, 0x80127C14, 0x80127C74};
constexpr u32 kStartAnim = 0x80127CDC, kAirStartAnim = 0x80127D60, kLoop0 = 0x80127DE4, kAirLoop0 = 0x80127EC0;
constexpr u32 kLoop1 = 0x80127FB0, kAirLoop1 = 0x80128000, kEndAnim = 0x80128050, kAirEndAnim = 0x8012808C;
constexpr u32 kPhys[] = {0x801280C8, 0x801280E8, 0x80128108, 0x80128128, 0x80128148, 0x801281AC, 0x801281CC};
constexpr u32 kAirLoop1Phys = 0x80128168;
constexpr u32 kColls[] = {0x801281EC, 0x80128214, 0x8012823C, 0x80128264,
                          0x8012828C, 0x801282B4, 0x801282DC, 0x80128304};
constexpr u32 kBolt = 0x80A70000, kParts = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Smallest positive subnormal. Its multiples put every term of the "tiny" strike case below the
// normal range, where the result depends on how subnormals are handled.
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// The bolt's tip point from answer slots 10 to 12.
void tip_point(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x802B1FE8, 2, 0);
  // Copies the three answers as raw words to offsets 0, 4 and 8 of the vector in r4, so a NaN
  // coordinate arrives with its bits unchanged. Slots 10 and 11 are what the cases set as tip x
  // and tip y.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, slot(c, 10 + i));
}

// The bolt's spawn with both of its vectors logged.
void spawn_bolt(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x802B1DF8, 6, 0, 4);
  // The position in r4 goes out with the first entry. This second one carries no plain registers
  // and exists for the vector in r5.
  testing::log_guest_registers(c, kLog, 0x802B1DF8, 0, 0, 5);
  c.regs.gpr[3] = slot(c, 7);
}

// Stands in for a function of the unit under test itself: it logs the call and returns answer slot
// 6. That lets a state test choose the strike result directly instead of arranging positions that
// produce it.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Addr, 1, 0);
  c.regs.gpr[3] = slot(c, 6);
}

// Chooses whether calls to kStrike reach the ported strike test or the logged answer of own. A
// test that checks kStrike itself needs `ported`, because the other choice takes over that very
// address.
enum class Callees { ported, stand_ins };

// Bench for one run of the down special. The functions it calls outside the unit are replaced by
// logging ports with settable answers, and the fighter fields start from non-zero, mutually
// different values, so a read from the wrong offset changes the outcome.
struct Down : fighter_kind_lockstep::KindBench {
  explicit Down(Callees callees = Callees::stand_ins)
      : KindBench(guest_code_ft_zorvik_down_lockstep(), {"vantor/ft/kinds/ftZorvik/ftzorvikspeciallw"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x80030E44, logged<0x80030E44, 2, 0>, none);
    port(0x8007EBAC, logged<0x8007EBAC, 3, 0>, none);
    port(0x802B1FE8, tip_point, none);
    port(0x802B1DEC, logged<0x802B1DEC, 1, 0, 2>, r3);
    port(0x802B1FC8, logged<0x802B1FC8, 1, 0>, none);
    port(0x802B1DF8, spawn_bolt, r3);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0, 8, -1, 5>, r3);
    port(0x800676F0, logged<0x800676F0, 5, 0, 9>, r3);
    port(0x8007D468, logged<0x8007D468, 1, 0>, none);
    port(0x8008403C, logged<0x8008403C, 2, 0>, none);
    port(0x80082C74, logged<0x80082C74, 2, 0>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80084EEC, logged<0x80084EEC, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0>, none);
    if (callees == Callees::stand_ins) port(kStrike, own<kStrike>, r3);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    word(0x5E8, kParts);
    put_word(kParts, 0x80A60000);
    field(0x84, -3.5f);
    field(0xB0, 10.0f);
    field(0xB4, 20.0f);
    field(0xB8, -0.5f);
    field(0x170, 2.8f);
    field(0x894, 17.5f);
    // Gives the eight floats from 0xB4 to 0xD0 distinct values in steps of 2: offset 0xB4 is 180,
    // so 90 - 80 = 10, and 0xD0 is 208, so 104 - 80 = 24. The words from 0xD4 on are integers and
    // are set separately.
    for (u32 i = 0xB4; i < 0xD4; i += 4) attr(i, 0.5f * f32(i) - 80.0f);
    put_word(fighter_kind_lockstep::kAttrs + 0xD4, 0x80000004);
    put_word(fighter_kind_lockstep::kAttrs + 0xD8, 0xFFFFFFFE);
    put_word(fighter_kind_lockstep::kAttrs + 0xDC, 0xA0);
    // A held bolt and phase 1 are the state in which the strike test can succeed, so tests that
    // need another state override these two words.
    word(0x2340, kBolt);
    word(0x2344, 1);
    answer(7, 0x80A71000);
  }
};

TEST(ZorvikDownLockstep, ServicesForTheThunderItem) {
  for (u32 nibble = 0; nibble < 16; ++nibble) {
    // The low nibble is tried empty and full because the answer must depend on the high nibble
    // alone: 0x30 and 0x3F both give 0, 0x40 and 0x4F both give 1.
    for (const u8 low : {u8(0x0), u8(0xF)}) {
      Down b;
      rt::write8(b.cpu(), kFighter + 0x2071, u8(nibble << 4 | low));
      b.check(fmt::format("property {:X}{:X}", nibble, low), kCheckProperty);
      EXPECT_EQ(b.cpu().regs.gpr[3], (nibble == 0 || nibble == 3 || nibble >= 14) ? 0u : 1u);
    }
  }
  Down b;
  b.check("shake", kShake);
  b.check("phase 3", kPhase3);
  EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2344), 3u);
  b.check("phase 0", kPhase0);
  EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2344), 0u);
}

// One placement for the strike test. x and y go to fighter fields 0xB0 and 0xB4, the tip to answer
// slots 10 and 11, and the rest to attributes 0xC4, 0xBC and 0xC8.
struct Strike {
  std::string what;
  f32 x, y, tip_x, tip_y, reach_x, offset_y, reach_y;
};

TEST(ZorvikDownLockstep, StrikeTestOverTheReaches) {
  // No expected result is listed, as the guest code decides. The edge rows put the distance
  // exactly on the reach: |12 - 10| = 2 across and 24 - (20 + 2) = 2 upward. The rounding row sits
  // at 2^24, where adding 1 is lost in f32 but subtracting 1 is exact, so a reordered comparison
  // can show.
  const std::vector<Strike> cases = {
      {"inside", 10.0f, 20.0f, 11.0f, 23.0f, 2.0f, 2.0f, 2.0f},
      {"right of it", 10.0f, 20.0f, 12.5f, 22.0f, 2.0f, 2.0f, 2.0f},
      {"exactly at the horizontal reach", 10.0f, 20.0f, 12.0f, 22.0f, 2.0f, 2.0f, 2.0f},
      {"exactly at the vertical reach", 10.0f, 20.0f, 10.0f, 24.0f, 2.0f, 2.0f, 2.0f},
      {"negative horizontal reach", 10.0f, 20.0f, 9.0f, 22.0f, -2.0f, 2.0f, 2.0f},
      {"negative offset", 10.0f, 20.0f, 9.0f, 22.5f, 2.0f, -2.0f, 1.0f},
      {"negative vertical reach", 10.0f, 20.0f, 10.0f, 22.0f, 2.0f, 2.0f, -2.0f},
      {"below", -5.0f, 30.0f, -5.5f, 28.0f, 1.0f, 0.5f, 3.0f},
      {"NaN tip", 10.0f, 20.0f, kNaN, 22.0f, 2.0f, 2.0f, 2.0f},
      {"NaN reach", 10.0f, 20.0f, 10.0f, 22.0f, kNaN, 2.0f, kNaN},
      {"tiny", kTiny, kTiny, -kTiny, kTiny * 2, kTiny * 3, 0.0f, kTiny * 2},
      {"rounding", 16777216.0f, 0.1f, 16777215.0f, 0.3f, 1.0f, 0.2f, 1e-8f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Strike& c) {
    // Answer 2 is what 0x802B1DEC returns, the query whether the bolt was struck already. Running
    // both values covers each geometry with and without that block.
    for (const u32 struck : {0u, 1u}) {
      Down b(Callees::ported);
      b.field(0xB0, c.x);
      b.field(0xB4, c.y);
      b.float_answer(10, c.tip_x);
      b.float_answer(11, c.tip_y);
      b.float_answer(12, -7.0f);
      b.attr(0xC4, c.reach_x);
      b.attr(0xBC, c.offset_y);
      b.attr(0xC8, c.reach_y);
      b.answer(2, struck);
      b.check(fmt::format("struck {}", struck), kStrike);
    }
  });
  // The tip lies on the fighter's own position (10, 20) with offset 0 and reach 5, so the distance
  // is 0 on both axes and the bolt word and phase decide. Phase 0x80000000 catches a test that
  // looks at less than the whole word.
  for (const u32 bolt : {0u, kBolt}) {
    for (const u32 phase : {0u, 1u, 3u, 0x80000000u}) {
      Down b(Callees::ported);
      b.word(0x2340, bolt);
      b.word(0x2344, phase);
      b.float_answer(10, 10.0f);
      b.float_answer(11, 20.0f);
      b.attr(0xC4, 5.0f);
      b.attr(0xBC, 0.0f);
      b.attr(0xC8, 5.0f);
      b.check(fmt::format("bolt {:X} phase {:X}", bolt, phase), kStrike);
    }
  }
}

TEST(ZorvikDownLockstep, BoltSpawnOverTheFlagByteAndAHeldBolt) {
  // Bit 0x80 is the spawn flag. 0x7F sets all the others without it and 0xFF sets them with it, so
  // both the test and the clearing must touch that one bit.
  for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
    for (const u32 bolt : {0u, kBolt}) {
      for (const u32 spawned : {0u, 0x80A71000u}) {
        Down b;
        rt::write8(b.cpu(), kFighter + 0x2210, flags);
        // The neighbouring byte holds a pattern so that a store wider than the flag byte would
        // show.
        rt::write8(b.cpu(), kFighter + 0x2211, 0xA5);
        b.word(0x2340, bolt);
        b.answer(7, spawned);
        b.attr(0xD0, 12.75f);
        b.attr(0xCC, -0.1f);
        b.attr(0xC0, 3.3f);
        b.check(fmt::format("flags {:02X} bolt {:X} spawned {:X}", flags, bolt, spawned), kSpawn);
      }
    }
  }
}

TEST(ZorvikDownLockstep, EntriesAndSituationChanges) {
  Down b;
  b.word(0x2200, 0x80000001);
  b.word(0x2210, 0xFFFFFFFF);
  b.check("enter", kEnter);
  b.word(0x2200, 0x80000001);
  b.check("air enter", kAirEnter);
  for (const u32 fn : kSituations) {
    // A recognisable word in the hook field makes the outcome visible either way, whether a switch
    // clears the field or installs a function there.
    b.word(0x21DC, 0x12345678);
    b.check(fmt::format("situation {:08X}", fn), fn);
  }
}

TEST(ZorvikDownLockstep, StatesOverTheirAnswers) {
  for (const Callees callees : {Callees::stand_ins, Callees::ported}) {
    for (const u32 phase : {0u, 1u, 3u}) {
      for (const u32 script : {0u, 1u, 0x80000000u}) {
        for (const u32 answer : {0u, 1u, 0xFFFFFFFFu}) {
          Down b(callees);
          const std::string what =
              fmt::format("{} phase {} script {:X} answer {:X}", callees == Callees::ported ? "ported" : "stand-in",
                          phase, script, answer);
          b.answer(1, answer);
          b.answer(2, answer);
          b.answer(6, answer);
          b.float_answer(10, 10.0f);
          b.float_answer(11, 20.0f);
          for (const u32 fn :
               {kStartAnim, kAirStartAnim, kLoop0, kAirLoop0, kLoop1, kAirLoop1, kEndAnim, kAirEndAnim}) {
            // The eight functions share one bench, and an earlier one may have changed the phase,
            // the script words or the hook, so all four are written again before each check.
            b.word(0x2344, phase);
            b.word(0x2200, script);
            b.word(0x2210, 0xFFFFFFFF);
            b.word(0x21DC, 0x12345678);
            b.check(fmt::format("{:08X} ", fn) + what, fn);
          }
        }
      }
    }
  }
  Down b;
  for (const u32 fn : kPhys) b.check(fmt::format("phys {:08X}", fn), fn);
  b.check("struck air phys", kAirLoop1Phys);
  for (const u32 fn : kColls) b.check(fmt::format("coll {:08X}", fn), fn);
}

}  // namespace
}  // namespace korv::game::ft_zorvik_down_lockstep_test
