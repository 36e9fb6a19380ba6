// The match clock on the port fixture: its digits by seconds and hundredths
// with and without the hours group (hidden leading hours, the clock root's
// hidden flag handed on, negative digits as bytes), the countdown number by
// the clock, the countdown's start on exactly 5.00 of a counting-down clock,
// the countdown's switch of animation, the creation that rules leave out,
// and the hidden query.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_timer {
namespace {

namespace at {
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AF0C = 0x8016AF0C;
constexpr u32 gm_8016B110 = 0x8016B110;
constexpr u32 ifAll_GetTimerPosition = 0x802F3414;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifTime_SetTime = 0x802F3AE8;
constexpr u32 ifTime_HideTimers = 0x802F405C;
constexpr u32 ifTime_ShowTimers = 0x802F40B8;
constexpr u32 ifTime_GetCountdownSeconds = 0x802F4144;
constexpr u32 ifTime_UpdateCountdown = 0x802F4194;
constexpr u32 ifTime_FreeCountdown = 0x802F4248;
constexpr u32 ifTime_UpdateTimers = 0x802F428C;
constexpr u32 ifTime_CreateTimers = 0x802F446C;
constexpr u32 ifTime_FreeTimers = 0x802F483C;
constexpr u32 ifTime_IsTimerHidden = 0x802F4898;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
}  // namespace at

constexpr u32 kData = 0x804A1078, kRules = 0x80560000, kRoot = 0x80570000, kTimerGObj = 0x80571000;
constexpr u32 kCountdownGObj = 0x80572000, kCountdownRoot = 0x80573000, kSection = 0x80574000;
constexpr u32 kCountdownSet = 0x80574100, kTimerPos = 0x80575000;
constexpr u32 kJObjKind = 0x804D7849;

constexpr u32 digit(u32 k) { return 0x80600000 + 0x200 * k; }
constexpr u32 aobj(u32 k) { return digit(k) + 0x180; }

struct HudTimer : ::testing::Test {
  testing::PortFixture f;
  u32 secs = 0, frac = 0, counts_up = 0;
  HudTimer() {
    f.register_unit("vantor/if/iftime");
    // Call sites of each function (return addresses are not checked here).
    plant_call_counts(f, at::ifTime_SetTime,
                      {{at::gm_GetStartVantorRules, 2},
                       {at::TUL_AObjReqAnim, 12},
                       {at::TUL_AObjSetRate, 12},
                       {at::TUL_JObjGetFlags, 2},
                       {at::TUL_JObjSetFlags, 6},
                       {at::TUL_JObjClearFlags, 6}});
    plant_call_counts(f, at::ifTime_HideTimers, {{at::TUL_JObjSetFlagsAll, 3}});
    plant_call_counts(
        f, at::ifTime_ShowTimers,
        {{at::TUL_JObjClearFlagsAll, 3}, {at::gm_8016AEEC, 2}, {at::gm_8016AF0C, 2}, {at::ifTime_SetTime, 2}});
    plant_call_counts(f, at::ifTime_GetCountdownSeconds, {{at::gm_8016AF0C, 2}, {at::gm_8016AEEC, 2}});
    // The counts also fix return offsets. The entries before TUL_JObjAnimAll plant ten branches,
    // so its first two sites return at 4 * 10 + 4 = 44 and at 48, the offsets that the animation
    // switch test expects. A changed count or order here moves those numbers.
    plant_call_counts(f, at::ifTime_UpdateCountdown,
                      {{at::gm_8016AF0C, 2},
                       {at::gm_8016AEEC, 2},
                       {at::TUL_JObjRemoveAnimAll, 2},
                       {at::lb_8000C0E8, 2},
                       {at::TUL_JObjReqAnimAll, 2},
                       {at::TUL_JObjAnimAll, 3}});
    plant_call_counts(f, at::ifTime_FreeCountdown, {{at::TUL_GObjFree, 2}});
    plant_call_counts(f, at::ifTime_FreeTimers, {{at::TUL_GObjFree, 3}});
    plant_call_counts(f, at::ifTime_IsTimerHidden, {{at::TUL_JObjGetFlags, 3}});
    // Thirteen entries of two branches come before TUL_JObjAnimAll, so its first site returns at 4
    // * 26 + 4 = 108 and its second at 112. The clock's own call uses the second, which is why the
    // countdown start test expects 112 after its last case, the one at 4.00 that starts nothing.
    plant_call_counts(f, at::ifTime_UpdateTimers,
                      {{at::gm_GetStartVantorRules, 2},
                       {at::gm_8016AEEC, 2},
                       {at::gm_8016AF0C, 2},
                       {at::ifTime_SetTime, 2},
                       {at::gm_8016B110, 2},
                       {at::TUL_JObjLoadJoint, 2},
                       {at::OSReport, 2},
                       {at::OSVozaz, 2},
                       {at::TUL_GObjObject_80390A70, 2},
                       {at::GObj_SetupGXLink, 2},
                       {at::ifTime_GetCountdownSeconds, 2},
                       {at::lb_8000C0E8, 2},
                       {at::TUL_JObjReqAnimAll, 2},
                       {at::TUL_JObjAnimAll, 3},
                       {at::ifAll_GetTimerPosition, 2},
                       {at::__assert, 3},
                       {at::TUL_JObjSetMtxDirtySub, 2},
                       {at::TUL_GObj_SetupProc, 2},
                       {at::TUL_GObjFree, 2}});
    plant_call_counts(f, at::ifTime_CreateTimers,
                      {{at::gm_GetStartVantorRules, 2},
                       {at::ifAll_GetArchive, 2},
                       {at::lbArchive_LoadSections, 2},
                       {at::GObj_Create, 3},
                       {at::OSReport, 4},
                       {at::OSVozaz, 4},
                       {at::TUL_JObjLoadJoint, 2}});
    // These stubs take no handler: the tests read their calls from the log and need no result from
    // them. GObj_Create can be among them because no test here lets the creation get that far.
    for (const u32 a : {at::lb_8000C07C,
                        at::lb_8000C0E8,
                        at::TUL_AObjSetRate,
                        at::TUL_AObjReqAnim,
                        at::TUL_JObjRemoveAnimAll,
                        at::TUL_JObjReqAnimAll,
                        at::TUL_JObjAnimAll,
                        at::TUL_JObjSetFlags,
                        at::TUL_JObjSetFlagsAll,
                        at::TUL_JObjClearFlags,
                        at::TUL_JObjClearFlagsAll,
                        at::TUL_JObjSetMtxDirtySub,
                        at::__assert,
                        at::TUL_GObj_SetupProc,
                        at::TUL_GObjFree,
                        at::GObj_SetupGXLink,
                        at::TUL_GObjObject_80390A70,
                        at::lbArchive_LoadSections,
                        at::OSReport,
                        at::OSVozaz,
                        at::GObj_Create,
                        at::ifAll_GetArchive})
      f.stub(a);
    f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::gm_8016AEEC, [this](rt::Cpu& c) { c.regs.gpr[3] = secs; });
    // Hundredths come in the low halfword; the high one carries noise.
    f.stub(at::gm_8016AF0C, [this](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0000 | frac; });
    f.stub(at::gm_8016B110, [this](rt::Cpu& c) { c.regs.gpr[3] = counts_up; });
    f.stub(at::ifAll_GetTimerPosition, [](rt::Cpu& c) { c.regs.gpr[3] = kTimerPos; });
    f.stub(at::TUL_JObjGetFlags, [this](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kCountdownRoot; });
    // Builds the pointer path that ifTime_SetTime follows from a digit joint to its animation
    // object: the word at +0x18, then +8 twice, then +0x64. Each slot needs the whole path, or the
    // frame call for that digit would not receive aobj(k).
    for (u32 k = 0; k < 10; ++k) {
      const u32 j = digit(k);
      f.set_u32(kData + 8 + 4 * k, j);
      f.set_u32(j + 0x18, j + 0x40);
      f.set_u32(j + 0x40 + 8, j + 0x80);
      f.set_u32(j + 0x80 + 8, j + 0xC0);
      f.set_u32(j + 0xC0 + 0x64, aobj(k));
    }
    f.set_u32(kRoot + 0x14, 0);
    f.set_u32(kTimerGObj + 0x28, kRoot);
    f.set_u32(kCountdownGObj + 0x28, kCountdownRoot);
    f.set_u32(kCountdownRoot + 0x14, 0x02000000);
    // The section word leads to kCountdownSet, whose first word is the joint that the start of the
    // countdown loads, 0x80574200. The address of the set itself is what lb_8000C0E8 receives.
    f.set_u32(kSection, kCountdownSet);
    f.set_u32(kCountdownSet, 0x80574200);
    f.set_u8(kJObjKind, 0x5A);
  }
  // Mask 0x02 of rules byte 1 turns the hours group on. The two values are complements, so "off"
  // sets the seven other bits and "on" clears them, which shows that this bit alone decides.
  void hours(bool on) { f.set_u8(kRules + 1, on ? 0x02 : 0xFD); }
  void set_time(u32 s, u32 h) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRoot;
    f.cpu().regs.gpr[4] = s;
    f.cpu().regs.gpr[5] = h;
    f.call(at::ifTime_SetTime);
  }
};

struct TimeCase {
  const char* what;
  bool hours;
  u32 root_flags;
  i32 secs;
  u32 frac;
  // Holds just the joints that are given a frame. Whole maps are compared, so a frame asked of a
  // joint missing here, such as an hours digit that stays hidden, fails the case.
  std::map<u32, f64> frames;  // digit joint index -> frame
  // Flag calls in order: (set?, joint index, mask)
  std::vector<std::tuple<bool, u32, u32>> flag_calls;
};

TEST_F(HudTimer, DigitsBySecondsAndHundredths) {
  // Joints 3, 2 and 0 are the hours group: 3 shows the units of the hours, 2 the tens, and 0 is
  // shown or hidden with the group. With the hours rule off, or with it on below 3600 seconds, all
  // three get the hidden flag 0x10 and no frame.
  const std::vector<std::tuple<bool, u32, u32>> no_hours = {{true, 3, 0x10}, {true, 2, 0x10}, {true, 0, 0x10}};
  const TimeCase cases[] = {
      {"2:05.07", false, 0, 125, 7, {{4, 0}, {5, 2}, {8, 0}, {9, 5}, {6, 0}, {7, 7}}, no_hours},
      {"59:59.99 with hours", true, 0, 3599, 99, {{4, 5}, {5, 9}, {8, 5}, {9, 9}, {6, 9}, {7, 9}}, no_hours},
      {"1:00:00 with hours",
       true,
       0,
       3600,
       0,
       {{4, 0}, {5, 0}, {8, 0}, {9, 0}, {3, 1}, {6, 0}, {7, 0}},
       {{false, 0, 0x10}, {false, 3, 0x10}, {true, 2, 0x10}}},
      {"10:00:00 with hours",
       true,
       0,
       36000,
       0,
       {{4, 0}, {5, 0}, {8, 0}, {9, 0}, {3, 0}, {2, 1}, {6, 0}, {7, 0}},
       {{false, 0, 0x10}, {false, 3, 0x10}, {false, 2, 0x10}}},
      {"1:01:01 with hours on a hidden root: the mask is 0",
       true,
       0x10,
       3661,
       0x1234,
       {{4, 0}, {5, 1}, {8, 0}, {9, 1}, {3, 1}, {6, 6}, {7, 0}},
       {{false, 0, 0}, {false, 3, 0}, {true, 2, 0}}},
      {"100 minutes without hours show 00",
       false,
       0,
       6000,
       0,
       {{4, 0}, {5, 0}, {8, 0}, {9, 0}, {6, 0}, {7, 0}},
       no_hours},
      {"101 minutes and 59 seconds without hours",
       false,
       0,
       6119,
       45,
       {{4, 0}, {5, 1}, {8, 5}, {9, 9}, {6, 4}, {7, 5}},
       no_hours},
      {"hundredths 65535", false, 0, 0, 0xFFFF, {{4, 0}, {5, 0}, {8, 0}, {9, 0}, {6, 3}, {7, 5}}, no_hours},
      {"a negative second gives a byte frame",
       false,
       0,
       -5,
       0,
       {{4, 0}, {5, 0}, {8, 0}, {9, 251}, {6, 0}, {7, 0}},
       no_hours},
  };
  // Some cases worked by hand: 6119 seconds without hours is 101 minutes and 59 seconds, and the
  // minutes keep their last two digits, so the frames are 0, 1, 5, 9. 0x1234 hundredths is 4660,
  // and 4660 % 100 = 60 gives 6 and 0. For -5 seconds the signed remainder -5 is cut to a byte, so
  // the last digit's frame is 251.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    hours(k.hours);
    // Once the hours show, the root's flags choose the mask: a visible root gives 0x10, and a root
    // with 0x10 set gives 0, so the flag calls are still made but change nothing while the clock
    // is hidden. At 3600 seconds the tens joint 2 stays hidden; at 36000 it is shown with frame 1.
    f.set_u32(kRoot + 0x14, k.root_flags);
    set_time(u32(k.secs), k.frac);
    std::map<u32, f64> frames;
    std::vector<u32> order;
    for (const auto& c : f.calls_to(at::TUL_AObjReqAnim)) {
      // Animation objects lie 0x200 bytes apart, so the division gives the slot number but drops
      // any remainder. The next check rebuilds the address to catch a pointer into the middle of a
      // block, and the count check catches a second request for one joint, which the map would
      // silently overwrite.
      const u32 idx = (c.arg(3) - aobj(0)) / 0x200;
      EXPECT_EQ(c.arg(3), aobj(idx));
      EXPECT_EQ(frames.count(idx), 0u) << idx;
      frames[idx] = c.farg(1);
      order.push_back(idx);
    }
    EXPECT_EQ(frames, k.frames);
    // Minutes, seconds, the hours, then hundredths.
    ASSERT_GE(order.size(), 6u);
    // The fixed calls at both ends leave the hours in the middle: none below an hour, one for
    // 1:00:00 and two for 10:00:00, so order holds six to eight entries. The size assert above
    // keeps these iterator ranges inside the vector.
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 4), (std::vector<u32>{4, 5, 8, 9}));
    EXPECT_EQ(std::vector<u32>(order.end() - 2, order.end()), (std::vector<u32>{6, 7}));
    const auto rates = f.calls_to(at::TUL_AObjSetRate);
    ASSERT_EQ(rates.size(), order.size());
    for (u32 n = 0; n < rates.size(); ++n) {
      EXPECT_EQ(rates[n].arg(3), aobj(order[n]));
      EXPECT_EQ(rates[n].farg(1), 0.0);
    }
    std::vector<std::tuple<bool, u32, u32>> flags;
    for (const auto& c : f.calls())
      if (c.target == at::TUL_JObjSetFlags || c.target == at::TUL_JObjClearFlags)
        flags.emplace_back(c.target == at::TUL_JObjSetFlags, (c.arg(3) - digit(0)) / 0x200, c.arg(4));
    EXPECT_EQ(flags, k.flag_calls);
    // The root's flags are read once, and only when the hours are drawn. In the other cases the
    // mask is the fixed 0x10, so no read is expected.
    EXPECT_EQ(f.calls_to(at::TUL_JObjGetFlags).size(), k.hours && k.secs >= 3600 ? 1u : 0u);
  }
}

// The number is five less the time rounded up to whole seconds, and not below zero. For 3.50 that
// is 5 - 3 - 1 = 1, for 4.00 it is 5 - 4 = 1, and for 100.00 the -95 becomes 0. Nothing holds it
// to 5 at the top: -1 second gives 6.
TEST_F(HudTimer, CountdownNumberByTheClock) {
  struct Case {
    i32 s;
    u32 h;
    u32 n;
  };
  const Case cases[] = {{0, 0, 5}, {5, 0, 0}, {4, 1, 0},  {4, 0, 1},   {3, 50, 1},
                        {1, 0, 4}, {0, 1, 4}, {-1, 0, 6}, {100, 0, 0}, {2, 99, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.s * 1000 + i32(k.h));
    f.clear_calls();
    secs = u32(k.s);
    // The stub puts a non-zero high halfword on this value, so a function that tested the whole
    // register would see hundredths at 0.00 and answer 4 where 5 is expected.
    frac = k.h;
    f.call(at::ifTime_GetCountdownSeconds);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.n);
    // Hundredths first, then the seconds.
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, at::gm_8016AF0C);
    EXPECT_EQ(f.calls()[1].target, at::gm_8016AEEC);
  }
}

TEST_F(HudTimer, CountdownStartsOnExactlyFiveOfACountingDownClock) {
  struct Case {
    const char* what;
    u32 s, h, up;
    bool starts;
  };
  const Case cases[] = {{"5.00 counting down", 5, 0, 0, true},
                        {"5.01", 5, 1, 0, false},
                        {"5.00 counting up", 5, 0, 1, false},
                        {"4.00", 4, 0, 0, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kData + 0, kTimerGObj);
    f.set_u32(kData + 4, kCountdownGObj);
    f.set_u32(kData + 0x38, kSection);
    // A marker in the byte that holds the current countdown number, so the zero checked after a
    // start must have been written by it: at 5.00 the number is 5 - 5 = 0.
    f.set_u8(kData + 0x30, 0x77);
    secs = k.s;
    frac = k.h;
    counts_up = k.up;
    f.cpu().regs.gpr[3] = kTimerGObj;
    f.call(at::ifTime_UpdateTimers);
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    ASSERT_FALSE(animate.empty());
    EXPECT_EQ(animate.back().arg(3), kRoot);  // the clock's joint, read before any free
    if (!k.starts) {
      EXPECT_TRUE(f.calls_to(at::TUL_JObjLoadJoint).empty());
      EXPECT_EQ(rt::read32(f.cpu(), kData), kTimerGObj);
      continue;
    }
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80574200u);
    // The start hands the display over: the countdown object, which the creation made without a
    // joint, now gets its joint, its draw link and ifTime_UpdateCountdown as its procedure, while
    // the clock object is freed and its slot zeroed.
    const auto attach = f.calls_to(at::TUL_GObjObject_80390A70);
    ASSERT_EQ(attach.size(), 1u);
    EXPECT_EQ(attach[0].arg(3), kCountdownGObj);
    EXPECT_EQ(attach[0].arg(4), 0x5Au);
    EXPECT_EQ(attach[0].arg(5), kCountdownRoot);
    const auto gx = f.calls_to(at::GObj_SetupGXLink);
    ASSERT_EQ(gx.size(), 1u);
    EXPECT_EQ(gx[0].arg(3), kCountdownGObj);
    EXPECT_EQ(gx[0].arg(4), at::TUL_GObj_JObjCallback);
    EXPECT_EQ(gx[0].arg(5), 11u);
    EXPECT_EQ(gx[0].arg(6), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x30), 0u);
    const auto add = f.calls_to(at::lb_8000C0E8);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arg(3), kCountdownRoot);
    EXPECT_EQ(add[0].arg(4), 0u);
    EXPECT_EQ(add[0].arg(5), kCountdownSet);
    const auto proc = f.calls_to(at::TUL_GObj_SetupProc);
    ASSERT_EQ(proc.size(), 1u);
    EXPECT_EQ(proc[0].arg(3), kCountdownGObj);
    EXPECT_EQ(proc[0].arg(4), at::ifTime_UpdateCountdown);
    EXPECT_EQ(proc[0].arg(5), 17u);
    const auto freed = f.calls_to(at::TUL_GObjFree);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].arg(3), kTimerGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kData), 0u);
    EXPECT_EQ(animate.size(), 2u);
    EXPECT_EQ(animate[0].arg(3), kCountdownRoot);
    EXPECT_TRUE(f.calls_to(at::OSReport).empty());
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F428Cu, 0x80370928u), (std::vector<u32>{112}));
}

TEST_F(HudTimer, CountdownSwitchesAnimationWhenTheNumberChanges) {
  f.set_u32(kData + 0x38, kSection);
  // Each tuple is the stored number, the seconds, and whether the animation changes. The new
  // number is 5 - s: 4 seconds gives 1, equal to the stored 1; 3 seconds gives 2 against 1; 0
  // seconds gives 5 against 0, a jump that goes straight to 5 without passing through the numbers
  // between.
  for (const auto& [index, s, changes] :
       {std::tuple{u8(1), 4u, false}, std::tuple{u8(1), 3u, true}, std::tuple{u8(0), 0u, true}}) {
    SCOPED_TRACE(s);
    f.clear_calls();
    f.set_u8(kData + 0x30, index);
    secs = s;
    frac = 0;
    f.cpu().regs.gpr[3] = kCountdownGObj;
    f.call(at::ifTime_UpdateCountdown);
    const u32 n = 5 - s;
    const auto animate = f.calls_to(at::TUL_JObjAnimAll);
    if (!changes) {
      EXPECT_TRUE(f.calls_to(at::TUL_JObjRemoveAnimAll).empty());
      ASSERT_EQ(animate.size(), 1u);
      EXPECT_EQ(rt::read8(f.cpu(), kData + 0x30), index);
      continue;
    }
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x30), n);
    EXPECT_EQ(f.calls_to(at::TUL_JObjRemoveAnimAll)[0].arg(3), kCountdownRoot);
    const auto add = f.calls_to(at::lb_8000C0E8);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arg(4), n);
    EXPECT_EQ(add[0].arg(5), kCountdownSet);
    ASSERT_EQ(animate.size(), 2u);  // the new animation advances twice
    for (const auto& c : animate) EXPECT_EQ(c.arg(3), kCountdownRoot);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F4194u, 0x80370928u), (std::vector<u32>{44, 48}));
}

TEST_F(HudTimer, NoClockWhenTheRulesLeaveItOut) {
  f.set_u8(kRules + 0, 0xFD);  // bit 6 clear
  f.set_u8(kRules + 1, 0x7F);  // bit 8 clear
  f.set_u32(kData, 0x12345678);
  const auto log = f.call(at::ifTime_CreateTimers);
  // Leaving the clock out still clears the clock slot, which replaces an old pointer that hide,
  // show and free would otherwise take for a live object.
  EXPECT_EQ(rt::read32(f.cpu(), kData), 0u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, at::gm_GetStartVantorRules);
  u32 outside = 0;
  // The call returns its log of memory writes. Those in the top 0x1000 bytes of the stack belong
  // to the call's own frame and are not counted; the single one left is the zero stored at kData,
  // so nothing else in guest memory is touched.
  for (const auto& e : log)
    if (e.addr < testing::kStackTop - 0x1000) ++outside;
  EXPECT_EQ(outside, 1u);
  // With neither object the other operations do nothing.
  f.set_u32(kData + 4, 0);
  f.clear_calls();
  for (const u32 fn : {at::ifTime_HideTimers, at::ifTime_ShowTimers, at::ifTime_FreeTimers, at::ifTime_FreeCountdown})
    f.call(fn);
  EXPECT_TRUE(f.calls().empty());
  f.call(at::ifTime_IsTimerHidden);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(HudTimer, HiddenQuery) {
  struct Case {
    const char* what;
    u32 timer, timer_flags, countdown, countdown_flags, result;
  };
  // Mask 0x10 in the flags of either root makes the answer exactly 1, not the raw bit. 0xEF sets
  // the other seven bits of the low byte and gives 0, while 0x30 gives 1. The second case shows
  // that a visible countdown does not outweigh a hidden clock.
  const Case cases[] = {
      {"visible clock, no countdown", kTimerGObj, 0x20, 0, 0, 0},
      {"hidden clock", kTimerGObj, 0x10, kCountdownGObj, 0, 1},
      {"visible clock, hidden countdown", kTimerGObj, 0x02000000, kCountdownGObj, 0x10, 1},
      {"countdown alone, visible", 0, 0, kCountdownGObj, 0xEF, 0},
      {"countdown alone, hidden", 0, 0, kCountdownGObj, 0x30, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kData + 0, k.timer);
    f.set_u32(kData + 4, k.countdown);
    f.set_u32(kRoot + 0x14, k.timer_flags);
    f.set_u32(kCountdownRoot + 0x14, k.countdown_flags);
    f.call(at::ifTime_IsTimerHidden);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
  }
}

}  // namespace
}  // namespace korv::game::hud_timer
