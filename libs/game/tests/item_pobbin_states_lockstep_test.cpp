// The pobbin's functions in lockstep against guest code written from their
// steps, in both floating-point modes: the placement's two draws and
// conversions, the state entries' saved motion, the bob and the sideways
// wander, the dip, hold and rise-back paths with their three state-change
// sites, the rise's deceleration, the dive's countdowns, the collision box
// of each state, the creation's three joint scales and the stage's report;
// over NaNs, -0.0, equal and reversed ranges, bytes at and above 0x80 and
// the thresholds the steps compare with.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The guest functions the bench loads; each port is compared with the one at the same address.
const korv::testing::GuestCode& guest_code_item_pobbin_states();

namespace korv::game::item_pobbin_states_lockstep_test {
namespace item_pobbin_states_lockstep_test {
namespace {

using item_kind_lockstep::stand_in;

// Entry points of the functions under test. The same addresses select the guest code and the port,
// so a wrong one would check a different pair.
constexpr u32 kMeasure = 0x802EB5C8, kDmgDealt = 0x802EB6A8, kPlace = 0x802EB6DC, kPhys0 = 0x802EB810,
              kShow = 0x802EB870, kPhys1 = 0x802EB99C, kFloat = 0x802EBA00, kPhys2 = 0x802EBB38, kColl2 = 0x802EBCD0,
              kDip = 0x802EBD14, kPhys3 = 0x802EBDD0, kHold = 0x802EBE5C, kPhys4 = 0x802EBF08, kRiseBack = 0x802EBFAC,
              kPhys5 = 0x802EC104, kHit = 0x802EC18C, kHitting = 0x802EC1F4, kAnim7 = 0x802EC25C, kColl7 = 0x802EC2E8,
              kLanded = 0x802EC3F4, kRest = 0x802EC4D0, kAnim10 = 0x802EC55C, kRise = 0x802EC69C, kPhys12 = 0x802EC7A8,
              kSideways = 0x802EC870, kBox = 0x802EC9E8, kCreate = 0x802ECA70, kCountdown = 0x802ECC8C,
              kDipSpeed = 0x802ECC98, kReport = 0x802ECCA4;

constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kGroundScale = 0x801C0498, kJointPos = 0x8000B1CC,
              kSetBox = 0x80275D5C;

// The carried joint lies inside the joint table's block, 0x100 past its start, and is reached
// through the table's word at 0x2C. The other records here have a block each.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kP = 0x80A30000;
constexpr u32 kJoint = 0x80A40000, kJointTable = 0x80A50000, kCarried = 0x80A50100, kOut = 0x80A60000;
constexpr u32 kCreator = 0x80A70000, kCommon = 0x80A80000;
// Host stand-ins' inputs and logs: draws of TUL_Randi in turn, the TUL_Randf
// and scale answers, the joint position written, the boxes applied.
constexpr u32 kDraws = 0x80B50000, kRandfValue = 0x80B50100, kScaleValue = 0x80B50104, kJointY = 0x80B50108;
// A count in the first word, then room for eight boxes of 16 bytes each.
constexpr u32 kBoxes = 0x80B50200;

// Slots of answered r3.
constexpr u32 kRunning = 1, kStageStep = 2, kSpawned = 3;

// The two NaNs differ in sign and payload, so the bits of a result also show which operand it was
// taken from.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000;
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Hands out the eight planted words in turn and wraps, so a ninth draw gets the first again. The
// bound in r3 is not applied to the answer, which lets a case plant a draw that no real bound
// would allow.
void randi(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kRandi, 1, 0);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * (n & 7));
}
// Answers the planted single widened to double, in both halves of the register pair.
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kRandf, 0, 0);
  const f64 v = double(std::bit_cast<f32>(rt::read32(c, kRandfValue)));
  c.regs.fpr[1] = {v, v};
}
void ground_scale(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kGroundScale, 0, 0);
  const f64 v = double(std::bit_cast<f32>(rt::read32(c, kScaleValue)));
  c.regs.fpr[1] = {v, v};
}
// Writes a position whose y is the planted word.
void joint_pos(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kJointPos, 3, 0);
  const u32 out = c.regs.gpr[5];
  rt::write32(c, out, 0x3F800000);
  rt::write32(c, out + 4, rt::read32(c, kJointY));
  rt::write32(c, out + 8, 0xC0000000);
}
// Logs the four words of the box.
void set_box(rt::Cpu& c) {
  testing::log_guest_registers(c, item_kind_lockstep::kLog, kSetBox, 1, 0);
  const u32 n = rt::read32(c, kBoxes);
  rt::write32(c, kBoxes, n + 1);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, kBoxes + 4 + 16 * (n & 7) + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
}

// Owns one bench per test. The constructor plants the links and constants that the cases share,
// and set_up() renews the values that the functions change.
struct PobbinLockstep : ::testing::Test {
  PobbinLockstep() {
    bench.load(guest_code_item_pobbin_states());
    bench.register_unit("vantor/it/kinds/itpobbin");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    // The return kind names the register that carries the answer. A function marked none gives
    // back nothing its caller may use, so the registers it leaves are not a result.
    bench.register_port(0x8000B1CC, joint_pos, none);
    bench.register_port(0x801C0498, ground_scale, rt::return_kind::f1);
    bench.register_port(0x80268E5C, stand_in<0x80268E5C, 3>, none);
    bench.register_port(0x8026A8EC, stand_in<0x8026A8EC, 1>, none);
    bench.register_port(0x8026B894, stand_in<0x8026B894, 2>, r3);
    bench.register_port(0x8026D62C, stand_in<0x8026D62C, 2>, r3);
    bench.register_port(0x8026D6F4, stand_in<0x8026D6F4, 2>, r3);
    bench.register_port(0x8026DA08, stand_in<0x8026DA08, 1>, r3);
    bench.register_port(0x8026DAA8, stand_in<0x8026DAA8, 1, kStageStep>, r3);
    bench.register_port(0x8026E414, stand_in<0x8026E414, 2>, r3);
    bench.register_port(0x80272860, stand_in<0x80272860, 1, 0, 2>, none);
    bench.register_port(0x80272C6C, stand_in<0x80272C6C, 1, kRunning>, r3);
    bench.register_port(0x8027542C, stand_in<0x8027542C, 1>, none);
    bench.register_port(0x802756D0, stand_in<0x802756D0, 1>, none);
    bench.register_port(0x802756E0, stand_in<0x802756E0, 1>, none);
    bench.register_port(0x80275D5C, set_box, none);
    bench.register_port(0x802762BC, stand_in<0x802762BC, 1>, none);
    bench.register_port(0x8027B5B0, stand_in<0x8027B5B0, 5, kSpawned, 0, false, 4>, r3);
    bench.register_port(0x8027B730, stand_in<0x8027B730, 1>, none);
    bench.register_port(0x80371D9C, stand_in<0x80371D9C, 2>, none);
    bench.register_port(0x80371F9C, stand_in<0x80371F9C, 2>, none);
    bench.register_port(0x803732E8, stand_in<0x803732E8, 1>, none);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kRandi, randi, r3);
    bench.register_port(0x80388220, stand_in<0x80388220, 3>, none);
    rt::Cpu& c = cpu();
    // Float constants that the guest code loads relative to its small-data base. A value missing
    // here would be read from whatever the memory holds, and the two sides would disagree.
    const std::pair<u32, f32> constants[] = {{0x7100, 0.0f},   {0x7104, 1.0f},  {0x7108, -1.0f},
                                             {0x710C, 2.0f},   {0x7110, 0.5f},  {0x7114, 10.0f},
                                             {0x7118, -10.0f}, {0x711C, 20.0f}, {0x7120, 200.0f}};
    for (const auto& [offset, v] : constants) put(kSda2Base + offset, v);
    // The bias for turning a signed word into a float: 2^52 + 2^31. The word with its sign bit
    // flipped goes under the high half 0x43300000 and the bias is subtracted, so 5 becomes (2^52 +
    // 2^31 + 5) - (2^52 + 2^31) = 5. The next constant, 2^52, does the same for unsigned words
    // with no flip.
    rt::write64(c, kSda2Base + 0x7128, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x7130, 0x4330000000000000ull);
    // The functions are given only the object and find the rest from it: object to item, item to
    // kind data, kind data to parameters. A broken link would send every case to the wrong memory.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kP);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(kCommon + 0x10, 0.09375f);
    put(kCommon + 0x14, -2.6f);
    rt::write32(c, kJointTable + 0x2C, kCarried);
    // r14 to r31 must survive a call. Each gets a value of its own, 0x1000 * r + 3, so a register
    // that is not restored, or is restored from another's slot, stands out.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }

  // Parameters with unusual values; the item mid-float.
  void set_up() {
    rt::Cpu& c = cpu();
    item_kind_lockstep::clear_log(c);
    word(kDraws, 0);
    word(kBoxes, 0);
    // The draws are 3, 8, 13 and so on up to 38, all different, so using them in the wrong order
    // changes the result.
    for (u32 i = 0; i < 8; ++i) word(kDraws + 4 + 4 * i, 3 + 5 * i);
    // The first bound is the larger one here, 30 against 13, so the plain case already needs the
    // distance of 17 and not a negative difference.
    word(kP + 0x04, 30);
    word(kP + 0x08, 13);
    // A range of 79 with the middle at 2.25. Half of it is 39.5, so the showing has a fraction to
    // drop.
    put(kP + 0x0C, -37.25f);
    put(kP + 0x10, 41.75f);
    put(kP + 0x14, 123.5f);
    put(kP + 0x18, 1.3f);
    put(kP + 0x1C, 12.7f);
    put(kP + 0x20, 33.3f);
    put(kP + 0x24, 5.5f);
    word(kP + 0x28, 6);
    word(kP + 0x2C, 17);
    word(kP + 0x30, 9);
    put(kP + 0x34, 0.7f);
    put(kP + 0x38, 2.9f);
    word(kP + 0x3C, 7);
    word(kP + 0x40, 23);
    put(kP + 0x44, 8.25f);
    put(kP + 0x48, 0.35f);
    put(kP + 0x4C, 2.2f);
    put(kP + 0x50, 1.7f);
    rt::write8(c, kP + 0x54, 0x03);
    rt::write8(c, kP + 0x55, 0x05);
    word(kItem + 0x24, 2);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x40, 0.3f);
    put(kItem + 0x44, -0.6f);
    put(kItem + 0x48, 0.1f);
    put(kItem + 0x4C, 3.1f);
    put(kItem + 0x50, 40.2f);
    put(kItem + 0x54, 2.0f);
    // Four integer words first, then the floats up to 0xE30. The home position and cruising height
    // come after the loops because the second loop would wipe them.
    for (u32 o = 0xDF4; o <= 0xE00; o += 4) word(kItem + o, 0);
    for (u32 o = 0xE04; o <= 0xE30; o += 4) put(kItem + o, 0.0f);
    put(kItem + 0xE2C, 2.25f);
    put(kItem + 0xE30, 44.4f);
    // The four box values, 3.3, 6.6, 9.9 and 13.2, differ so that exchanged edges can be told
    // apart.
    for (u32 i = 0; i < 4; ++i) put(kItem + 0xE3C + 4 * i, 3.3f * f32(i + 1));
    rt::write8(c, kItem + 0xDCB, 0x5A);
    put(kRandfValue, 0.8125f);
    // By default the animation is running, the stage step reports no contact and the spawn
    // succeeds. A case that needs something else overrides it in its prep.
    item_kind_lockstep::set_answer(c, kRunning, 1);
    item_kind_lockstep::set_answer(c, kStageStep, 0);
    item_kind_lockstep::set_answer(c, kSpawned, kGObj);
  }
  // Runs one function on both sides and expects them to agree. The label carries the address
  // because one case is tried on several functions. Most take the object alone, hence the default
  // argument.
  void check(u32 fn, const std::string& what, std::initializer_list<u32> args = {kGObj}) {
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// A named change to the values of set_up(). The change must come after set_up(), which would
// otherwise overwrite it.
struct Case {
  std::string what;
  std::function<void(PobbinLockstep&)> prep;
};

// Tries every case on every function, including cases whose name fits only one of them; the others
// then show that they agree on values they may not even read. Preparing again inside the inner
// loop keeps one function's stores from reaching the next.
void run_cases(PobbinLockstep& t, const std::vector<Case>& cases, std::initializer_list<u32> functions) {
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : functions) {
      t.set_up();
      k.prep(t);
      t.check(fn, k.what);
    }
  });
}

TEST_F(PobbinLockstep, PlacementAndShowingOverTheirRanges) {
  const std::vector<Case> cases = {
      {"as set", [](PobbinLockstep&) {}},
      {"equal ends", [](PobbinLockstep& t) { t.put(kP + 0x10, -37.25f); }},
      {"reversed ends", [](PobbinLockstep& t) { t.put(kP + 0x10, -99.5f); }},
      {"NaN end", [](PobbinLockstep& t) { t.word(kP + 0x10, kNaN); }},
      {"negative NaN spread", [](PobbinLockstep& t) { t.word(kP + 0x20, kNegNaN); }},
      {"huge range", [](PobbinLockstep& t) { t.put(kP + 0x10, 3e9f); }},
      {"wait bounds reversed",
       [](PobbinLockstep& t) {
         // 10 minus -2147483643 is 2147483653, which overflows a signed word and wraps to
         // 0x80000005. Both sides have to wrap alike.
         t.word(kP + 0x04, 10);
         t.word(kP + 0x08, 0x80000005);
       }},
      {"equal wait bounds, draws wrap",
       [](PobbinLockstep& t) {
         // The bound is 0 here, yet the draws answer -1 and the lowest signed word, so the
         // arithmetic after the draw is tried on extremes.
         t.word(kP + 0x08, 30);
         t.word(kDraws + 4, 0xFFFFFFFF);
         t.word(kDraws + 8, 0x80000000);
       }},
      {"-0.0 spread",
       [](PobbinLockstep& t) {
         // The two zeros compare as equal but differ in their sign bit, so a wrong operand order
         // can show in the stored result.
         t.word(kP + 0x1C, kNegZero);
         t.put(kP + 0x20, 0.0f);
       }},
  };
  run_cases(*this, cases, {kPlace, kShow});
}

// Compares the joint's planted y with the item's own 40.2 from above, below and level; the level
// case plants the same single, so the difference is exactly zero.
TEST_F(PobbinLockstep, MeasuringTheCarriedJoint) {
  const std::vector<Case> cases = {
      {"above", [](PobbinLockstep& t) { t.put(kJointY, 77.7f); }},
      {"below", [](PobbinLockstep& t) { t.put(kJointY, -5.5f); }},
      {"level", [](PobbinLockstep& t) { t.put(kJointY, 40.2f); }},
      {"NaN", [](PobbinLockstep& t) { t.word(kJointY, kNegNaN); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    set_up();
    k.prep(*this);
    // These bytes start with most of their bits set, so a bit that is cleared or lost shows up,
    // and so does one that should have been left.
    rt::write8(cpu(), kItem + 0xDCA, 0xFF);
    rt::write8(cpu(), kItem + 0xDCC, 0x9F);
    // -3.0, -4.5, -6.0 and -7.5 are old contents, so a word that one side overwrites and the other
    // keeps does not pass as equal.
    for (u32 i = 0; i < 4; ++i) put(kItem + 0xC1C + 4 * i, -1.5f * f32(i + 2));
    check(kMeasure, k.what);
  }
}

TEST_F(PobbinLockstep, CountdownsAndDescent) {
  const std::vector<Case> cases = {
      {"zero", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 0); }},
      {"one", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 1); }},
      {"five", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 5); }},
      {"negative", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 0xFFFFFF80); }},
      {"state 6, counting",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x24, 6);
         t.word(kItem + 0xDF4, 3);
       }},
      {"state 6, spent", [](PobbinLockstep& t) { t.word(kItem + 0x24, 6); }},
      {"state 7, spent, animation over",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x24, 7);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 0);
       }},
      {"state 7, after the turn",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x24, 7);
         t.word(kItem + 0xDF4, 0xFFFFFFFF);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 1);
       }},
      {"state 7, after the turn, running with the sign bit",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x24, 7);
         t.word(kItem + 0xDF4, 0xFFFFFFFF);
         // Nonzero but negative as a signed word: a test for nonzero takes it as running, a test
         // for greater than zero would not.
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 0x80000000);
       }},
      {"airborne",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xC0, 1);
         t.word(kItem + 0xDF4, 0xFFFFFFFF);
       }},
      {"airborne word 0x101",
       [](PobbinLockstep& t) {
         // The low byte is 1 as in the case before, but the word is not, so this tells a
         // comparison of the whole word from one of a byte. State 0x107 further down does the same
         // for state 7.
         t.word(kItem + 0xC0, 0x101);
         t.word(kItem + 0xDF4, 0xFFFFFFFF);
       }},
      {"grounded, counting",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xC0, 0);
         t.word(kItem + 0xDF4, 2);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 0);
       }},
      {"rest cycles left",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF4, 2);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 0);
       }},
      {"last rest cycle",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF4, 1);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 0);
       }},
      {"rest cycle running",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF4, 1);
         item_kind_lockstep::set_answer(t.cpu(), kRunning, 7);
       }},
      {"state 7 dealt again", [](PobbinLockstep& t) { t.word(kItem + 0x24, 7); }},
      {"state 0x107", [](PobbinLockstep& t) { t.word(kItem + 0x24, 0x107); }},
      {"at the cruising height", [](PobbinLockstep& t) { t.put(kItem + 0x50, 44.4f); }},
      {"below it", [](PobbinLockstep& t) { t.put(kItem + 0x50, 44.39f); }},
      {"NaN height", [](PobbinLockstep& t) { t.word(kItem + 0x50, kNaN); }},
      {"NaN cruising height", [](PobbinLockstep& t) { t.word(kItem + 0xE30, kNegNaN); }},
  };
  run_cases(*this, cases, {kPhys0, kPhys1, kAnim7, kColl7, kAnim10, kDmgDealt});
}

// set_up() gives a half-bob of 6 frames, so 12 is the start of a whole bob and 6 the frame where
// the acceleration changes sides. The cases step over that point, through the pause and into the
// next half.
TEST_F(PobbinLockstep, BobAndSidewaysWander) {
  const std::vector<Case> cases = {
      {"first half",
       [](PobbinLockstep& t) {
         t.put(kItem + 0xE10, 2.0f);
         t.word(kItem + 0xE00, 12);
         t.put(kItem + 0xE0C, 0.15f);
       }},
      {"at the middle",
       [](PobbinLockstep& t) {
         t.put(kItem + 0xE10, 2.0f);
         t.word(kItem + 0xE00, 6);
         t.put(kItem + 0xE0C, 0.15f);
       }},
      {"below the middle",
       [](PobbinLockstep& t) {
         t.put(kItem + 0xE10, 2.0f);
         t.word(kItem + 0xE00, 5);
         t.put(kItem + 0xE0C, -0.15f);
       }},
      {"negative frames",
       [](PobbinLockstep& t) {
         t.put(kItem + 0xE10, 1.0f);
         // -16 frames left, a count that stepping down by one cannot bring to zero.
         t.word(kItem + 0xE00, 0xFFFFFFF0);
       }},
      {"pausing", [](PobbinLockstep& t) { t.put(kItem + 0xE10, 2.0f); }},
      {"last pause",
       [](PobbinLockstep& t) {
         t.put(kItem + 0xE10, 1.0f);
         t.put(kItem + 0xE0C, 0.4f);
       }},
      {"reset", [](PobbinLockstep& t) { t.put(kItem + 0xE0C, -0.4f); }},
      {"-0.0 pause resets", [](PobbinLockstep& t) { t.word(kItem + 0xE10, kNegZero); }},
      {"NaN pause",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xE10, kNaN);
         t.word(kItem + 0xE00, 3);
       }},
      {"half a pause", [](PobbinLockstep& t) { t.put(kItem + 0xE10, 0.5f); }},
      {"waiting", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 4); }},
      {"move at its start",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF8, 7);
         t.put(kItem + 0xE08, 0.25f);
       }},
      {"move flips at 3 of 7",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF8, 7);
         t.word(kItem + 0xDFC, 3);
         t.put(kItem + 0xE08, 0.25f);
       }},
      {"move flips at -3 of -7",
       [](PobbinLockstep& t) {
         // Half of -7 is -3 when division cuts toward zero, but -4 when a plain arithmetic shift
         // is used. The planted -3 matches the first, as 3 does for 7 in the case above.
         t.word(kItem + 0xDF8, 0xFFFFFFF9);
         t.word(kItem + 0xDFC, 0xFFFFFFFD);
       }},
      {"move ends",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF8, 7);
         t.word(kItem + 0xDFC, 7);
       }},
      {"move overrun",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF8, 4);
         // One more step from the largest signed word wraps to the lowest, so the comparison with
         // the length of 4 comes out differently before and after it.
         t.word(kItem + 0xDFC, 0x7FFFFFFF);
       }},
      {"no move, no start", [](PobbinLockstep& t) { t.word(kDraws + 4, 5); }},
      {"no move, start", [](PobbinLockstep& t) { t.word(kDraws + 4, 0); }},
      {"contact", [](PobbinLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 0x80000000); }},
      {"no contact", [](PobbinLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kStageStep, 0); }},
  };
  run_cases(*this, cases, {kPhys2, kColl2});
}

TEST_F(PobbinLockstep, SidewaysMoveOverFacingsAndRanges) {
  // Every value is kept as a raw word, so a NaN can be planted with its exact bits, next to
  // ordinary numbers passed through bits().
  struct Move {
    std::string what;
    u32 x, home, draw, randf, speed_a, speed_b, frames, facing;
  };
  const std::vector<Move> moves = {
      {"left of home", bits(1.0f), bits(2.25f), 1, bits(0.8125f), bits(0.7f), bits(2.9f), 7, bits(1.0f)},
      {"right of home", bits(3.0f), bits(2.25f), 2, bits(0.5f), bits(0.7f), bits(2.9f), 7, bits(-1.0f)},
      {"at home, flipped", bits(2.25f), bits(2.25f), 0, bits(0.25f), bits(0.7f), bits(2.9f), 6, bits(1.0f)},
      {"left of the range, flipped", bits(-40.0f), bits(2.25f), 0, bits(0.999f), bits(2.9f), bits(0.7f), 5, bits(1.0f)},
      {"right of the range", bits(50.0f), bits(2.25f), 0, bits(0.0f), bits(0.7f), bits(2.9f), 1, bits(1.0f)},
      {"NaN position", kNaN, bits(2.25f), 1, bits(0.5f), bits(0.7f), bits(2.9f), 7, bits(1.0f)},
      {"NaN home", bits(1.0f), kNegNaN, 1, bits(0.5f), bits(0.7f), bits(2.9f), 7, bits(1.0f)},
      {"zero frames", bits(1.0f), bits(2.25f), 1, bits(0.5f), bits(0.7f), bits(2.9f), 0, bits(1.0f)},
      {"negative frames", bits(1.0f), bits(2.25f), 1, bits(0.5f), bits(0.7f), bits(2.9f), 0xFFFFFFFB, bits(1.0f)},
      {"NaN speeds", bits(1.0f), bits(2.25f), 1, bits(0.5f), kNaN, bits(2.9f), 7, bits(1.0f)},
      {"odd facing", bits(1.0f), bits(2.25f), 1, bits(0.5f), bits(0.7f), bits(2.9f), 7, bits(-0.5f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(moves, [&](const Move& k) {
    // 0x100 is nonzero as a word but zero in its low byte, so it shows how much of the second
    // argument is looked at.
    for (const u32 turn : {0u, 1u, 0x100u}) {
      set_up();
      word(kItem + 0x4C, k.x);
      word(kItem + 0xE2C, k.home);
      word(kDraws + 4, k.draw);
      word(kRandfValue, k.randf);
      word(kP + 0x34, k.speed_a);
      word(kP + 0x38, k.speed_b);
      word(kP + 0x3C, k.frames);
      word(kItem + 0x2C, k.facing);
      // An old move of 11 frames, 4 of them done. If a path leaves these words alone they stay,
      // and if it starts a new move they must all change alike on both sides.
      put(kItem + 0xE08, -0.375f);
      word(kItem + 0xDF8, 11);
      word(kItem + 0xDFC, 4);
      check(kSideways, fmt::format("{} turn {}", k.what, turn), {kGObj, turn});
    }
  });
}

// Each function starts from set_up() and not from what the one before saved, so the rise back
// reads the saved state and motion that the case plants, not those of a real dip.
TEST_F(PobbinLockstep, DipHoldAndRiseBack) {
  const std::vector<Case> cases = {
      {"far below",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x50, 10.0f);
         t.put(kItem + 0xE04, 4.0f);
       }},
      {"rise of exactly the least distance",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x50, 42.2f);
         t.put(kItem + 0xE30, 44.4f);
         t.put(kItem + 0xE14, 7.9f);
         t.put(kItem + 0xE04, 4.0f);
       }},
      {"close, saved state 2",
       [](PobbinLockstep& t) {
         // 44.4 - 43.0 = 1.4 is under the least distance of 2.2, so the saved motion is put back,
         // and -3.7 frames are cut toward zero to -3.
         t.put(kItem + 0x50, 43.0f);
         t.put(kItem + 0xE04, 2.0f);
         t.put(kItem + 0xE14, -3.7f);
         t.put(kItem + 0xE18, 0.45f);
         t.put(kItem + 0xE1C, -0.05f);
       }},
      {"close, saved state 5",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x50, 43.0f);
         t.put(kItem + 0xE04, 5.0f);
       }},
      {"NaN saved state",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x50, 43.0f);
         // A NaN equals no state number, so this has to take the path for everything other than
         // state 2.
         t.word(kItem + 0xE04, kNaN);
       }},
      {"NaN distance",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x50, kNegNaN);
         t.put(kItem + 0xE04, 2.0f);
       }},
      {"NaN least distance", [](PobbinLockstep& t) { t.word(kP + 0x4C, kNaN); }},
      {"saved bob too big",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x50, 43.0f);
         // 5e9 does not fit a signed word, and PowerPC saturates it to 2147483647. The rise from
         // -4e9 below overflows in the same way on the distance.
         t.put(kItem + 0xE14, 5e9f);
       }},
      {"huge rise", [](PobbinLockstep& t) { t.put(kItem + 0x50, -4e9f); }},
      {"dip in state 12",
       [](PobbinLockstep& t) {
         t.word(kItem + 0x24, 12);
         t.word(kItem + 0xE00, 0xFFFFFFFD);
         t.put(kItem + 0xE28, 3.3f);
       }},
      {"dip speed NaN",
       [](PobbinLockstep& t) {
         // The state word is negative when read as signed, so saving it as a float gives about
         // -2147483644, while a NaN dip speed runs through both the velocity and the acceleration.
         t.word(kItem + 0x24, 0x80000004);
         t.word(kItem + 0xE28, kNegNaN);
       }},
      {"dip speed -0.0", [](PobbinLockstep& t) { t.word(kItem + 0xE28, kNegZero); }},
  };
  run_cases(*this, cases, {kRiseBack, kDip, kHold});
}

TEST_F(PobbinLockstep, DipAndHoldFrames) {
  const std::vector<Case> cases = {
      {"dipping",
       [](PobbinLockstep& t) {
         t.word(kItem + 0xDF4, 19);
         t.put(kItem + 0xE0C, 0.33f);
       }},
      {"dip over", [](PobbinLockstep& t) { t.put(kItem + 0xE20, 47.5f); }},
      {"holding", [](PobbinLockstep& t) { t.word(kItem + 0xDF4, 0xFFFFFFFF); }},
      {"sunk less than the depth", [](PobbinLockstep& t) { t.put(kItem + 0xE20, 48.0f); }},
      {"sunk exactly the depth",
       [](PobbinLockstep& t) {
         // 48.5 - 40.25 = 8.25, the depth itself, with all three values exact in binary. The
         // neighbouring cases sink 7.8 and 8.3 from 40.2, one on each side of it.
         t.put(kItem + 0xE20, 48.5f);
         t.put(kItem + 0x50, 40.25f);
       }},
      {"sunk deeper", [](PobbinLockstep& t) { t.put(kItem + 0xE20, 48.5f); }},
      {"pushed above", [](PobbinLockstep& t) { t.put(kItem + 0xE20, 30.0f); }},
      {"NaN held height", [](PobbinLockstep& t) { t.word(kItem + 0xE20, kNaN); }},
      {"NaN depth",
       [](PobbinLockstep& t) {
         // With a NaN depth every ordered comparison is false, so the outcome depends on which way
         // round the condition is written.
         t.put(kItem + 0xE20, 30.0f);
         t.word(kP + 0x44, kNaN);
       }},
  };
  run_cases(*this, cases, {kPhys3, kPhys4});
}

TEST_F(PobbinLockstep, RisesDecelerateAndStop) {
  const std::vector<Case> cases = {
      {"rising",
       [](PobbinLockstep& t) {
         t.put(kItem + 0x44, 1.1f);
         t.put(kItem + 0xE0C, -0.0625f);
       }},
      {"stopped", [](PobbinLockstep& t) { t.put(kItem + 0x44, 0.0f); }},
      {"-0.0", [](PobbinLockstep& t) { t.word(kItem + 0x44, kNegZero); }},
      {"falling", [](PobbinLockstep& t) { t.put(kItem + 0x44, -0.01f); }},
      {"NaN", [](PobbinLockstep& t) { t.word(kItem + 0x44, kNaN); }},
      {"tiny", [](PobbinLockstep& t) { t.word(kItem + 0x44, 1); }},
      {"far from the cruising height", [](PobbinLockstep& t) { t.put(kItem + 0x50, 5.0f); }},
      {"near it", [](PobbinLockstep& t) { t.put(kItem + 0x50, 40.0f); }},
      {"at its depth",
       [](PobbinLockstep& t) {
         // Both decimals round up by the same amount as singles, so the distance comes out as
         // exactly 8.25, the parameter at 0x44. That is the boundary between a near and a far
         // cruising height.
         t.put(kItem + 0x50, 36.15f);
         t.put(kItem + 0xE30, 44.4f);
       }},
      {"above it", [](PobbinLockstep& t) { t.put(kItem + 0x50, 50.0f); }},
      {"NaN cruising height", [](PobbinLockstep& t) { t.word(kItem + 0xE30, kNaN); }},
      {"rise speed -0.0", [](PobbinLockstep& t) { t.word(kP + 0x50, kNegZero); }},
  };
  run_cases(*this, cases, {kPhys5, kPhys12, kRise});
}

// The state word is planted first because the box depends on it. The entries that set a new state
// call a host function for it, so the word they leave behind is checked together with the boxes
// recorded in kBoxes.
TEST_F(PobbinLockstep, StateEntriesAndTheirBoxes) {
  const std::vector<Case> cases = {
      {"state 2", [](PobbinLockstep&) {}},
      {"state 5", [](PobbinLockstep& t) { t.word(kItem + 0x24, 5); }},
      {"state 6", [](PobbinLockstep& t) { t.word(kItem + 0x24, 6); }},
      {"state 11", [](PobbinLockstep& t) { t.word(kItem + 0x24, 11); }},
      {"state 12", [](PobbinLockstep& t) { t.word(kItem + 0x24, 12); }},
      {"state -1", [](PobbinLockstep& t) { t.word(kItem + 0x24, 0xFFFFFFFF); }},
      {"NaN box",
       [](PobbinLockstep& t) {
         // The box's words should arrive with their bits intact, so one is a NaN and another the
         // raw word 1, a subnormal. Both would show a needless conversion on the way.
         t.word(kItem + 0x24, 8);
         t.word(kItem + 0xE3C, kNegNaN);
         t.word(kItem + 0xE44, 1);
       }},
      {"half-bob of 0", [](PobbinLockstep& t) { t.word(kP + 0x28, 0); }},
      {"half-bob negative", [](PobbinLockstep& t) { t.word(kP + 0x28, 0xFFFFFFFD); }},
      {"half-bob of 50000", [](PobbinLockstep& t) { t.word(kP + 0x28, 50000); }},
      {"rest spread wide",
       [](PobbinLockstep& t) {
         // Read as signed, -128 and 127 lie 255 apart, the widest spread two bytes can have. Read
         // as unsigned they would be 1 apart. The reversed pair has the same spread with the
         // larger byte as the base.
         rt::write8(t.cpu(), kP + 0x54, 0x80);
         rt::write8(t.cpu(), kP + 0x55, 0x7F);
       }},
      {"rest spread reversed",
       [](PobbinLockstep& t) {
         rt::write8(t.cpu(), kP + 0x54, 0x7F);
         rt::write8(t.cpu(), kP + 0x55, 0x80);
       }},
      {"rest base negative",
       [](PobbinLockstep& t) {
         rt::write8(t.cpu(), kP + 0x54, 0xFE);
         rt::write8(t.cpu(), kP + 0x55, 0x00);
       }},
  };
  run_cases(*this, cases, {kBox, kFloat, kHit, kHitting, kLanded, kRest});
}

TEST_F(PobbinLockstep, CreationOverJointFlags) {
  struct Flags {
    std::string what;
    u32 flags, spawned;
  };
  // The bit 0x02000000 blocks the dirtying even when every other bit is set, and 0x00800000
  // overrules 0x40. In the last case the spawn answers 0, so the joint and the item stay
  // untouched.
  const std::vector<Flags> cases = {
      {"clean", 0, kGObj},
      {"dirty already", 0x40, kGObj},
      {"dirty and pending", 0x00800040, kGObj},
      {"no dirtying", 0x02000000, kGObj},
      {"every bit", 0xFFFFFFFF, kGObj},
      {"not made", 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Flags& k) {
    set_up();
    word(kJoint + 0x14, k.flags);
    put(kScaleValue, 1.375f);
    item_kind_lockstep::set_answer(cpu(), kSpawned, k.spawned);
    check(kCreate, k.what, {kCreator});
  });
}

TEST_F(PobbinLockstep, StageInterface) {
  // 0x80 and 0xFFFFFF80 share their low byte, so an answer that was cut to a byte and extended
  // again would confuse the two.
  for (const u32 count : {0u, 0x80u, 0xFFFFFF80u}) {
    set_up();
    word(kItem + 0xDF4, count);
    check(kCountdown, fmt::format("countdown {:#x}", count));
  }
  // The speed arrives as a double and goes into a single-precision field: 1e300 is far out of its
  // range, 0.1 has to be rounded, and -0.0 must keep its sign.
  for (const double speed : {3.5, 1e300, -0.0, 0.1}) {
    set_up();
    cpu().regs.fpr[1] = {speed, speed};
    check(kDipSpeed, fmt::format("dip speed {}", speed));
  }
  struct Out {
    std::string what;
    u32 state_at, position_at;
  };
  // When the two outputs overlap, the later store wins, so these cases fix the order of the state
  // against x and against y. With the outputs apart, any order would look the same.
  for (const Out& k :
       {Out{"apart", kOut, kOut + 0x10}, Out{"state over x", kOut, kOut}, Out{"state over y", kOut + 4, kOut}}) {
    set_up();
    put(kItem + 0xE24, 18.5f);
    // The top bit shows that the state is copied as a whole word, without masking.
    word(kItem + 0x24, 0x8000000B);
    check(kReport, k.what, {kGObj, k.state_at, k.position_at});
  }
}

// These callbacks hold little logic of their own, so the case list varies just the one answer they
// may branch on, whether the animation is still running.
TEST_F(PobbinLockstep, CallbacksHandOnTheirNextStepAndAnswerZero) {
  constexpr u32 kDmgReceived = 0x802EB684, kColl0 = 0x802EB84C, kColl1 = 0x802EB9D4, kAnim2 = 0x802EBAF0,
                kColl3 = 0x802EBE30, kColl4 = 0x802EBF80, kColl5 = 0x802EC168, kColl8 = 0x802EC3C8, kAnim9 = 0x802EC460,
                kColl9 = 0x802EC4A4, kColl10 = 0x802EC5D8, kAnim11 = 0x802EC62C, kColl11 = 0x802EC670,
                kColl12 = 0x802EC80C, kRemove = 0x802EC830, kRelease = 0x802EC850;
  both_fp_modes::for_cases_in_both_fp_modes(
      std::vector<Case>{
          {"still running", [](PobbinLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kRunning, 1); }},
          {"over", [](PobbinLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kRunning, 0); }},
          {"high bits only", [](PobbinLockstep& t) { item_kind_lockstep::set_answer(t.cpu(), kRunning, 0x100); }}},
      [&](const Case& k) {
        for (const u32 fn : {kDmgReceived, kColl0, kColl1, kAnim2, kColl3, kColl4, kColl5, kColl8, kAnim9, kColl9,
                             kColl10, kAnim11, kColl11, kColl12, kRemove}) {
          set_up();
          k.prep(*this);
          check(fn, k.what);
        }
        // Kept out of the loop because it takes a second object as its argument. It runs on the
        // default answers, without the case's change.
        set_up();
        check(kRelease, k.what, {kGObj, kCreator});
      });
}

}  // namespace
}  // namespace item_pobbin_states_lockstep_test
}  // namespace korv::game::item_pobbin_states_lockstep_test
