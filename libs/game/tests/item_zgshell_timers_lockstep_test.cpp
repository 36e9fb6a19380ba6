// The walking enemy's shell's per-frame steps in lockstep against guest code
// written from their steps, in both floating-point modes: the sliding
// effect and capsule pause timers, the landing of the airborne states, the
// bounce timer, the ground slide's animation and physics with its two stop
// sites, the slope slide's physics with its two stop sequences and the
// climb-out animation's turn, fall and hand-over; over timers at and around
// 0.0 and 1.0, -0.0, NaNs, the thresholds and odd facings.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the item's guest functions through a lockstep bench, one check per function and planted
// state. The fixture loads the guest code, puts ports in place of the calls the functions make to
// other code, and builds a small graph of objects in guest memory. A test writes the item's fields
// and, where a path depends on a called function's result, the answer words, then passes a
// function address to check. Fields are planted anew for each check, because the function just run
// may have changed them.
const korv::testing::GuestCode& guest_code_item_zgshell_timers();

namespace korv::game::item_zgshell_timers_lockstep_test {
namespace item_zgshell_timers_lockstep_test {
namespace {

// Guest addresses of the functions under test; the tests hand these to check as the function to
// run.
constexpr u32 kEffectTimer = 0x802DDB38, kPauseTimer = 0x802DDBE8, kLanding = 0x802DDC8C, kBounceAnim = 0x802DE35C;
constexpr u32 kSlideAnim = 0x802DE884, kSlidePhys = 0x802DEA0C, kSlopePhys = 0x802DEF80, kClimbAnim = 0x802DF724;

// Answers: slope test, animation runs, new enemy.
constexpr u32 kLog = 0x80900000, kEffectLog = 0x80910000, kAnswers = 0x80920000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommon = 0x80A38000, kCommonData = 0x80A3C000, kRoot = 0x80A40000, kChild = 0x80A40100;
constexpr u32 kMotionJoint = 0x80A40200, kJointTable = 0x80A40300, kEnemyGObj = 0x80A50000, kEnemyItem = 0x80A60000;

// Both NaNs are quiet but differ in sign and payload (1 and 2), so a result shows which one it
// came from. The denormal is the smallest positive single, and -0.0 compares equal to 0.0 though
// its bits differ.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000, kDenormal = 0x00000001;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

// A port is a plain function of the Cpu and can't carry its own address, so the address is a
// template argument and goes into the log entry. Each registration therefore names the address
// twice, and the two must agree.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// Logs before it answers: r3 holds the first argument on entry and the result on return, so the
// other order would log the answer in place of the argument. Slot counts words, so slot 2 reads
// kAnswers + 8.
template <u32 Target, u32 Args, u32 Slot>
void answering(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
// Records through a different logger than the other ports, and so into a log of its own.
void effect(rt::Cpu& c) { testing::log_guest_registers(c, kEffectLog, 0x800676F0, 6, 0, 8); }

// One planted state. Floats are held as raw bits so that NaN payloads and -0.0 reach guest memory
// unchanged.
struct Case {
  const char* what;
  u32 timer;  // bits of every timer
  // One byte serves both places. By the cases below, 0x80 turns the pause on and 0x40 adds the
  // restore, so 0xC0 is both.
  u8 flags;   // +0xE08, +0xE1C
  // One byte goes to all three gates, so a case that spares the tested bits must leave out the
  // bits of every gate at once.
  u8 gates;   // +0xDCA, +0xDCD, +0xDD0
  u32 state;
  u32 facing, vx;
};

struct ShellTimers : ::testing::Test {
  ShellTimers() {
    bench.load(guest_code_item_zgshell_timers());
    bench.register_unit("vantor/it/kinds/itzgshell");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    bench.register_port(0x8000B1CC, logged<0x8000B1CC, 3>, none);
    bench.register_port(0x800676F0, effect, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x8026B3A8, logged<0x8026B3A8, 1>, none);
    bench.register_port(0x80271534, logged<0x80271534, 3>, none);
    bench.register_port(0x802725D4, logged<0x802725D4, 1>, none);
    bench.register_port(0x80272980, logged<0x80272980, 1>, none);
    // The ports that answer are registered as returning r3, unlike the logging ones, which return
    // nothing. Their slots 1, 0 and 2 follow the layout of kAnswers, not the order of
    // registration.
    bench.register_port(0x80272C6C, answering<0x80272C6C, 1, 1>, r3);
    bench.register_port(0x80274CAC, logged<0x80274CAC, 1>, none);
    bench.register_port(0x80275158, logged<0x80275158, 1, true>, none);
    bench.register_port(0x80275414, logged<0x80275414, 1>, none);
    bench.register_port(0x80275444, logged<0x80275444, 1>, none);
    bench.register_port(0x80275474, logged<0x80275474, 1>, none);
    bench.register_port(0x802754D4, logged<0x802754D4, 1>, none);
    bench.register_port(0x802756D0, logged<0x802756D0, 1>, none);
    bench.register_port(0x802756E0, logged<0x802756E0, 1>, none);
    bench.register_port(0x8027572C, logged<0x8027572C, 2>, none);
    bench.register_port(0x80275D5C, logged<0x80275D5C, 2>, none);
    bench.register_port(0x80276CB8, logged<0x80276CB8, 1>, none);
    bench.register_port(0x80277040, answering<0x80277040, 1, 0>, r3);
    bench.register_port(0x802DD7F0, answering<0x802DD7F0, 4, 2>, r3);
    bench.register_port(0x803732E8, logged<0x803732E8, 1>, none);
    bench.register_port(0x80388220, logged<0x80388220, 3>, none);
    rt::Cpu& c = bench.cpu();
    // Constants the guest code loads from its small data area: 1.0, 0.0, -1.0 and pi/180 rounded
    // to single.
    put(c, kSda2Base + 0x7000, 1.0f);
    put(c, kSda2Base + 0x7004, 0.0f);
    put(c, kSda2Base + 0x7008, -1.0f);
    put(c, kSda2Base + 0x7024, 0.01745329238474369f);
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kCommonData + 0x30, 60);
    // Links the graph the functions walk: from the object to its root joint at +0x28 and its item
    // at +0x2C, and from the item through the kind data to the attributes. The new enemy gets the
    // same link to an item of its own.
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 4, kMotionJoint);
    rt::write32(c, kEnemyGObj + 0x2C, kEnemyItem);
    put(c, kCommon + 0x10, 0.09375f);
    put(c, kCommon + 0x14, 2.6f);
    // Attributes by offset. The landing and slide cases are built around 2.0 at +0x08 and 0.45 at
    // +0x30, so a change here moves those cases off their limits. Values such as 0.45 and 0.7 have
    // no exact single, which lets a difference in rounding show.
    const std::pair<u32, f32> attrs[] = {{0x04, 6.0f}, {0x08, 2.0f}, {0x24, 11.0f}, {0x28, 13.0f}, {0x30, 0.45f},
                                         {0x38, 5.0f}, {0x3C, 1.5f}, {0x40, -0.3f}, {0x44, 0.7f}};
    for (const auto& [offset, value] : attrs) put(c, kAttrs + offset, value);
    // Gives the callee-saved registers r27 to r31 distinct values, 0x1B003 to 0x1F003, so that a
    // lost or swapped one can be told from the others.
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Empties both logs and plants the case. It leaves kAnswers alone, so a test that needs an
  // answer writes it separately.
  void set_up(const Case& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kEffectLog, 0);
    // Every timer gets the same bits, so one case serves whichever timer the function under test
    // reads.
    for (const u32 o : {0xDF4u, 0xDF8u, 0xDFCu, 0xE04u}) rt::write32(c, kItem + o, k.timer);
    rt::write8(c, kItem + 0xE08, k.flags);
    rt::write8(c, kItem + 0xE1C, k.flags);
    for (const u32 o : {0xDCAu, 0xDCDu, 0xDD0u}) rt::write8(c, kItem + o, k.gates);
    rt::write32(c, kItem + 0x24, k.state);
    rt::write32(c, kItem + 0x2C, k.facing);
    rt::write32(c, kItem + 0x40, k.vx);
    rt::write32(c, kItem + 0xD30, 0);
  }
  // Names the failing case and function in the message and passes the object as the only argument.
  void check(u32 fn, const std::string& what) {
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, {kGObj});
  }
  testing::LockstepBench bench;
  // Belongs to the fixture, so every check within one test shares it.
  std::map<u32, u64> checked;
};

// A frame is 1.0 of a timer: 2.0 has two frames left, and 0.5 goes past zero without landing on
// it. The cases separate 0.0 and -0.0, both spent, from the smallest denormal, which is not.
TEST_F(ShellTimers, TimersAroundTheirEnds) {
  // Gates of 0x7B have every bit but 0x80 and 0x04, so a function that tests the wrong gate bit
  // differs from the 0xFF case. Facings of -0.5 and NaN are neither 1.0 nor -1.0.
  const Case cases[] = {
      {"two frames left", bits(2.0f), 0xC0, 0x00, 6, bits(1.0f), bits(1.0f)},
      {"one frame left", bits(1.0f), 0xC0, 0x00, 5, bits(-1.0f), bits(-1.5f)},
      {"spent", bits(0.0f), 0xC0, 0x00, 6, bits(-1.0f), bits(2.0f)},
      {"-0.0 is spent", kNegZero, 0x80, 0x00, 5, bits(1.0f), bits(-2.0f)},
      {"overrun, every gate set", bits(-3.0f), 0xFF, 0xFF, 6, bits(1.0f), bits(0.5f)},
      {"gates but their own bits", bits(0.0f), 0xFF, 0x7B, 5, bits(1.0f), bits(0.5f)},
      {"half a frame", bits(0.5f), 0xC0, 0x00, 8, bits(1.0f), kNegZero},
      {"quiet NaN counts down", kNaN, 0xC0, 0x00, 6, bits(1.0f), kNaN},
      {"denormal is not spent", kDenormal, 0xC0, 0x00, 6, bits(1.0f), bits(1.0f)},
      {"pause off", bits(1.0f), 0x40, 0x00, 6, bits(1.0f), bits(1.0f)},
      {"pause without restore", bits(1.0f), 0x80, 0x00, 6, bits(1.0f), bits(1.0f)},
      {"nothing pending", bits(0.0f), 0x00, 0x00, 7, bits(1.0f), bits(3.0f)},
      {"odd facing", bits(0.0f), 0xC0, 0x00, 5, bits(-0.5f), bits(3.0f)},
      {"NaN facing", bits(0.0f), 0xC0, 0x00, 6, kNegNaN, bits(3.0f)},
      {"another state", bits(0.0f), 0xC0, 0x00, 0, bits(1.0f), bits(1.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kEffectTimer, kPauseTimer, kBounceAnim, kSlideAnim}) {
      // Planted again for each function, or the second would start from the timers and flags the
      // first one left.
      set_up(k);
      check(fn, k.what);
    }
  });
}

// Speeds sit on and beside two limits, 2.0 and 0.45, in both directions. 1.9999999 is stored as
// the nearest single below 2.0, so it tells "at least" from "above". A gate of 0x04 marks the hold
// as already set, and 0xFB is every other bit.
TEST_F(ShellTimers, LandingAndGroundSlideAroundTheirSpeeds) {
  const Case cases[] = {
      {"fast", 0, 0, 0x00, 6, bits(1.0f), bits(3.0f)},
      {"at the fast limit", 0, 0, 0x00, 6, bits(1.0f), bits(2.0f)},
      {"backwards at it", 0, 0, 0x04, 6, bits(1.0f), bits(-2.0f)},
      {"just below", 0, 0, 0x00, 6, bits(1.0f), bits(1.9999999f)},
      {"slow, held already", 0, 0, 0x04, 6, bits(1.0f), bits(1.0f)},
      {"at the stopping speed", 0, 0, 0x00, 6, bits(1.0f), bits(0.45f)},
      {"below it", 0, 0x80, 0x00, 6, bits(1.0f), bits(-0.3f)},
      {"-0.0", 0, 0x80, 0xFB, 6, bits(1.0f), kNegZero},
      {"NaN", 0, 0x80, 0x00, 6, bits(1.0f), kNaN},
      {"negative NaN", 0, 0x80, 0x00, 6, bits(1.0f), kNegNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 slope : {0u, 1u}) {
      for (const u32 fn : {kLanding, kSlidePhys}) {
        set_up(k);
        // Slot 0 is the slope test's answer, so each speed is tried both on and off a slope.
        rt::write32(cpu(), kAnswers, slope);
        check(fn, fmt::format("{} slope {}", k.what, slope));
      }
    }
  });
}

// The slide stops for either of two reasons: a speed below the limit, or a position equal to the
// pair stored at +0xE20 and +0xE24. The cases take each alone, both together and neither.
TEST_F(ShellTimers, SlopeSlideStopsWhenSlowOrBlocked) {
  struct Where {
    const char* what;
    u32 vx, x, y;
  };
  // Blocked needs both coordinates to match the stored 4.0 and 5.0: "x only" has y at 2.0, and a
  // NaN x equals nothing.
  const Where cases[] = {
      {"moving", bits(2.0f), bits(1.0f), bits(2.0f)},    {"slow", bits(0.3f), bits(1.0f), bits(2.0f)},
      {"blocked", bits(-2.0f), bits(4.0f), bits(5.0f)},  {"slow and blocked", bits(0.3f), bits(4.0f), bits(5.0f)},
      {"x only", bits(2.0f), bits(4.0f), bits(2.0f)},    {"NaN position", bits(2.0f), kNaN, bits(5.0f)},
      {"-0.0 at 0.0", bits(2.0f), kNegZero, bits(5.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Where& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + 0x40, k.vx);
    rt::write32(c, kItem + 0x4C, k.x);
    rt::write32(c, kItem + 0x50, k.y);
    // Stores 0.0 for the -0.0 case, so x matches as a float although the bits differ; comparing
    // words would miss it.
    rt::write32(c, kItem + 0xE20, k.x == kNegZero ? 0 : bits(4.0f));
    put(c, kItem + 0xE24, 5.0f);
    rt::write8(c, kItem + 0xE1C, 0x81);
    check(kSlopePhys, k.what);
  });
}

// The cases follow the animation's stages: turns left, then the fall once turns is 0, then the
// hand-over when the animation no longer runs.
TEST_F(ShellTimers, ClimbOutAnimationTurnsFallsAndHandsOver) {
  struct Climb {
    const char* what;
    // runs and enemy are answers given by ports; the others are fields of the item or of the
    // motion joint.
    u32 turns, runs, countdown, airborne, vy_before, motion_y, last_y, enemy;
    u32 facing;
  };
  // last_y is 0 throughout, so a motion_y of 5.0 is a rise of 5.0, set against an old speed of
  // 1.0, below it, or 10.0, above it. An enemy of 0 stands for a creation that failed.
  const Climb cases[] = {
      {"turning", 20, 1, 3, 1, bits(1.0f), bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"last turn", 1, 1, 0, 1, bits(1.0f), bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"rising from the old speed", 0, 1, 0, 1, bits(1.0f), bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"from the new speed", 0, 1, 0, 1, bits(10.0f), bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"no speed", 0, 1, 0, 1, bits(5.0f), 0, 0, kEnemyGObj, bits(1.0f)},
      {"-0.0 speed", 0, 1, 0, 1, bits(5.0f), kNegZero, 0, kEnemyGObj, bits(1.0f)},
      {"NaN before", 0, 1, 0, 1, kNaN, bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"on the ground", 0, 1, 0, 0, bits(1.0f), bits(5.0f), 0, kEnemyGObj, bits(1.0f)},
      {"ended in the air", 0, 0, 0, 1, bits(1.0f), 0, 0, kEnemyGObj, bits(1.0f)},
      {"ended, facing left", 0, 0, 0, 0, bits(1.0f), 0, 0, kEnemyGObj, bits(-1.0f)},
      {"ended, odd facing", 0, 0, 0, 0, bits(1.0f), 0, 0, kEnemyGObj, bits(-0.5f)},
      {"ended, NaN facing", 0, 0, 0, 0, bits(1.0f), 0, 0, kEnemyGObj, kNaN},
      {"ended, no enemy", 0, 0, 0, 0, bits(1.0f), 0, 0, 0, bits(1.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Climb& k) {
    // The same flag word goes to the root and to the motion joint, so each case runs with 0x40
    // clear and set in both.
    for (const u32 flags : {0u, 0x40u}) {
      rt::Cpu& c = cpu();
      rt::write32(c, kLog, 0);
      rt::write32(c, kItem + 0xE0C, k.turns);
      put(c, kItem + 0xE00, 4.5f);
      put(c, kRoot + 0x20, 0.25f);
      rt::write32(c, kRoot + 0x14, flags);
      // Slots 1 and 2 of the answers; slot 0, the slope test, is not set here.
      rt::write32(c, kAnswers + 4, k.runs);
      rt::write32(c, kAnswers + 8, k.enemy);
      rt::write32(c, kItem + 0xE14, k.countdown);
      rt::write32(c, kItem + 0xC0, k.airborne);
      rt::write32(c, kItem + 0x44, k.vy_before);
      rt::write32(c, kMotionJoint + 0x3C, k.motion_y);
      rt::write32(c, kItem + 0xE24, k.last_y);
      rt::write32(c, kMotionJoint + 0x14, flags);
      rt::write32(c, kItem + 0x2C, k.facing);
      rt::write32(c, kItem + 0xE10, 0x80000002);
      rt::write32(c, kItem + 0xDD8, 5);
      check(kClimbAnim, fmt::format("{} flags {:#x}", k.what, flags));
    }
  });
}

}  // namespace
}  // namespace item_zgshell_timers_lockstep_test
}  // namespace korv::game::item_zgshell_timers_lockstep_test
