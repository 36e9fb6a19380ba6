// The match clock's digits in lockstep with guest code written from its
// steps: every digit joint's frame and rate from its own call site, the
// hours group's flag calls with the mask taken from the clock root, for
// clocks with and without hours, negative seconds and large hundredths.
// The animation stand-ins log what they are handed into guest memory, so a
// wrong frame shows as a difference.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_timer_digits();

namespace korv::game::hud_timer_digits_lockstep {
namespace {

constexpr u32 kSetTime = 0x802F3AE8, kPool = 0x80B80000, kLog = 0x80B81000, kRules = 0x80B82000;
constexpr u32 kData = 0x804A1078, kRoot = 0x80B83000;

constexpr u32 digit(u32 k) { return 0x80B90000 + 0x200 * k; }

// Appends r3 and the single in f1 to the log (count at kLog).
void log_call(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  rt::write32(c, kLog + 4 + 8 * n, c.regs.gpr[3]);
  rt::write32(c, kLog + 8 + 8 * n, std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
}
void rules(rt::Cpu& c) { c.regs.gpr[3] = kRules; }
void get_flags(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); }
void nothing(rt::Cpu&) {}

struct Case {
  const char* what;
  bool hours;
  u32 root_flags;
  u32 secs, frac;
};

TEST(HudTimerDigitsLockstep, DigitsAndFlagsFromEachSite) {
  const Case cases[] = {
      {"2:05.07", false, 0, 125, 7},
      {"59:59.99 with hours", true, 0, 3599, 99},
      {"1:00:00 with hours", true, 0, 3600, 0},
      {"10:00:00 with hours", true, 0x20, 36000, 5},
      {"1:01:01 with hours, hidden root", true, 0x10, 3661, 0x1234},
      {"99:59:59 with hours", true, 0, 359999, 98},
      {"100 hours", true, 0, 360000, 1},
      {"100 minutes without hours", false, 0, 6000, 0},
      {"hours off above an hour", false, 0x10, 7384, 61},
      {"negative seconds", false, 0, u32(-5), 0},
      {"negative seconds with hours", true, 0, u32(-7261), 3},
      {"hundredths 65535", false, 0, 0, 0xFFFF},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    testing::LockstepBench b;
    std::map<u32, u64> checked;
    b.load(guest_code_hud_timer_digits());
    b.register_unit("vantor/if/iftime");
    b.register_port(0x8016AE50, rules, rt::return_kind::r3);
    b.register_port(0x8036410C, log_call, rt::return_kind::none);  // TUL_AObjReqAnim
    b.register_port(0x8036530C, log_call, rt::return_kind::none);  // TUL_AObjSetRate
    b.register_port(0x80371CE8, get_flags, rt::return_kind::r3);
    b.register_port(0x80371D00, nothing, rt::return_kind::none);  // TUL_JObjSetFlags
    b.register_port(0x80371F00, nothing, rt::return_kind::none);  // TUL_JObjClearFlags
    rt::Cpu& c = b.cpu();
    rt::write32(c, kPool, 0x43300000);
    rt::write32(c, kPool + 4, 0);
    rt::write32(c, kPool + 8, 0);
    rt::write32(c, kLog, 0);
    rt::write8(c, kRules + 1, k.hours ? 0x02 : 0xFD);
    rt::write32(c, kRoot + 0x14, k.root_flags);
    for (u32 d = 0; d < 10; ++d) {
      const u32 j = digit(d);
      rt::write32(c, kData + 8 + 4 * d, j);
      rt::write32(c, j + 0x18, j + 0x40);
      rt::write32(c, j + 0x40 + 8, j + 0x80);
      rt::write32(c, j + 0x80 + 8, j + 0xC0);
      rt::write32(c, j + 0xC0 + 0x64, j + 0x180);
    }
    testing::expect_clean_check(b, checked, "", kSetTime, {kRoot, k.secs, k.frac});
  }
}

}  // namespace
}  // namespace korv::game::hud_timer_digits_lockstep
