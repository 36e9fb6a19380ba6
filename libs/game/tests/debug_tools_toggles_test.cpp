// The fast speed, screenshot, pool-limiter and visual-effects toggles on the
// port fixture: which presses toggle, a double toggle in one frame, the
// screenshot request from the engine's own pad words, the file's name,
// framebuffer and size, the missing framebuffer's report and assertion, the
// host prefix test, the pool limits' stores in order at level 4 only, and
// the status step with its HUD calls.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <stdexcept>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::toggles {
namespace {

constexpr u32 kSetupSpeed = 0x802287C4, kCheckSpeed = 0x802287D8, kToggleSpeed = 0x80228820,
              kInitShot = 0x8022886C, kCheckShot = 0x8022887C, kTakeShot = 0x8022892C, kHostWrite = 0x802289F8,
              kSetupLimiter = 0x80229220, kLimiter = 0x80229240, kEffects = 0x8022873C;
constexpr u32 kSetSpeed = 0x8016B274, kResetSpeed = 0x8016B2C8, kFlush = 0x8037639C, kLastDrawn = 0x803765A8,
              kReport = 0x803456A8, kAssert = 0x80388220, kSprintf = 0x80323CF4, kStrncmp = 0x803258A8,
              kHostFile = 0x80393A5C, kHudHidden = 0x802F36B0, kHideHud = 0x802F3698, kShowHud = 0x802F36A4;
constexpr u32 kSpeedBits = 0x804D6B8C, kPending = 0x804D6B90, kNumber = 0x804D6B94, kLimitBits = 0x804D6BA0,
              kStatus = 0x804D6B80, kPads = 0x804C1FAC, kDbLevel = 0x804D4A08;
constexpr u32 kEffectPool = 0x80458EB0, kGenerators = 0x804D0F90, kParticles = 0x804D0F60, kTransforms = 0x804D10B0;

struct DebugToolsToggles : ::testing::Test {
  // The third field of an entry is the count of integer arguments in the trace and the fourth the
  // count of float ones, which is why the speed prints as set_speed(5). The fifth marks the
  // callees with variable arguments.
  Bench b{{"vantor/db/dbscreenshot", "vantor/db/dballoc", "vantor/db/dbeffect"},
          {{kDown, "down", 1},
           {kPressed, "pressed", 1},
           {kSetSpeed, "set_speed", 0, 1},
           {kResetSpeed, "reset_speed"},
           {kFlush, "flush"},
           {kLastDrawn, "last_drawn"},
           {kReport, "report", 1, 0, true},
           {kAssert, "assert", 3},
           {kSprintf, "sprintf", 3, 0, true},
           {kStrncmp, "strncmp", 3},
           {kHostFile, "host_file", 3},
           {kHudHidden, "hud_hidden"},
           {kHideHud, "hide_hud"},
           {kShowHud, "show_hud"}}};
  u32 down[4] = {}, pressed[4] = {};
  DebugToolsToggles() {
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down[c.regs.gpr[3]]; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3]]; });
    b.plant(kCheckSpeed, {kDown, kPressed, kToggleSpeed});
    b.plant(kToggleSpeed, {kSetSpeed, kResetSpeed});
    // kHostWrite is planted as a call site but not stubbed, so taking a screenshot runs it for
    // real, and its strncmp and host_file calls appear in the same trace.
    b.plant(kTakeShot, {kFlush, kLastDrawn, kReport, kAssert, kSprintf, kHostWrite});
    b.plant(kHostWrite, {kStrncmp, kHostFile});
    b.plant(kLimiter, {kDown, kPressed, kDown, kPressed});
    b.plant(kEffects, {kDown, kPressed, kHudHidden, kHideHud, kShowHud});
  }
};

TEST_F(DebugToolsToggles, FastSpeedOnAPlusRight) {
  struct Case {
    u32 down, pressed;
    u8 before, after;
    Trace calls;
  };
  // The held word is tested first, and the pressed word is read only if A is held. Both are bit
  // tests, so extra buttons don't matter. Only bit 0x80 flips, 0x35 to 0xB5, and its new value
  // picks between setting and resetting the speed.
  const Case cases[] = {
      {0x0100, 0x0002, 0x00, 0x80, {"down(1)/0", "pressed(1)/0", "set_speed(5)/0"}},
      {0x0100, 0x0002, 0xFF, 0x7F, {"down(1)/0", "pressed(1)/0", "reset_speed()/0"}},
      {0x0102, 0x0102, 0x35, 0xB5, {"down(1)/0", "pressed(1)/0", "set_speed(5)/0"}},
      {0x0100, 0x0001, 0x00, 0x00, {"down(1)/0", "pressed(1)/0"}},
      {0x0200, 0x0002, 0x00, 0x00, {"down(1)/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}", k.down, k.pressed, k.before));
    down[1] = k.down;
    pressed[1] = k.pressed;
    b.f.set_u8(kSpeedBits, k.before);
    EXPECT_EQ(b.run(kCheckSpeed, {1}), k.calls);
    EXPECT_EQ(b.u8_at(kSpeedBits), k.after);
  }
  // Two ports in one frame: on, then off again.
  down[0] = down[2] = 0x0100;
  // The switch is shared by all ports, so two ports pressing in one frame cancel each other out.
  pressed[0] = pressed[2] = 0x0002;
  b.f.set_u8(kSpeedBits, 0x01);
  b.run(kCheckSpeed, {0});
  b.run(kCheckSpeed, {2});
  EXPECT_EQ(b.u8_at(kSpeedBits), 0x01);
  b.f.set_u8(kSpeedBits, 0xC3);
  EXPECT_TRUE(b.run(kSetupSpeed).empty());
  EXPECT_EQ(b.u8_at(kSpeedBits), 0x43);
}

TEST_F(DebugToolsToggles, ScreenshotRequestFromTheEnginePads) {
  b.f.set_u32(kNumber, 9);
  b.f.set_u32(kPending, 3);
  b.run(kInitShot);
  EXPECT_EQ(b.stores_in(kPending, kNumber + 4), (Trace{"804D6B94: 00000000", "804D6B90: 00000000"}));
  struct Case {
    const char* what;
    u32 held[4], newly[4];
    // One store for each port that asks. The loop goes on after a hit, so two ports store the flag
    // twice.
    u32 writes;
  };
  const Case cases[] = {
      {"port 2", {0, 0, 0x0800, 0}, {0, 0, 0x0008, 0}, 1},
      {"with a diagonal held", {0x0809, 0, 0, 0}, {0x0008, 0, 0, 0}, 1},
      {"two ports", {0x0800, 0, 0, 0x0C00}, {0x0008, 0, 0, 0x0009}, 2},
      {"up only held", {0x0808, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {"Y pressed, up held", {0x0808, 0, 0, 0}, {0x0800, 0, 0, 0}, 0},
      {"up without Y", {0, 0x0008, 0, 0}, {0, 0x0008, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 p = 0; p < 4; ++p) {
      // Pad records are 68 bytes apart, with the held word at +0 and the newly pressed word at +8.
      // Y must be held and up newly pressed; the reverse does not count.
      b.f.set_u32(kPads + 68 * p, k.held[p]);
      b.f.set_u32(kPads + 68 * p + 8, k.newly[p]);
    }
    b.f.set_u32(kPending, 0);
    EXPECT_TRUE(b.run(kCheckShot).empty());
    EXPECT_EQ(b.stores_in(kPending, kPending + 4), Trace(k.writes, "804D6B90: 00000001"));
  }
}

TEST_F(DebugToolsToggles, ScreenshotWritesTheLastFramebuffer) {
  struct Case {
    u16 width, height;
    u32 index, size;
  };
  // The size is width * height * 2, so 640 * 480 * 2 = 614400. It is kept to 32 bits: the largest
  // dimensions give 0x1FFFC0002, cut to 0xFFFC0002. A height of 0 still writes a file, of size 0.
  const Case cases[] = {{640, 480, 1, 614400}, {0xFFFF, 0xFFFF, 0, 0xFFFC0002}, {320, 0, 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    // The low byte is 0 here, so this shows that the request is tested as a whole word.
    b.f.set_u32(kPending, 0x100);
    b.f.set_u32(kNumber, 0xFFFFFFFF);
    b.f.set_u16(0x804C1D84, k.width);
    b.f.set_u16(0x804C1D88, k.height);
    b.f.set_u32(0x804C1DD8 + 96 * k.index, 0x80D00000 + k.index);
    b.answer(kLastDrawn, k.index);
    b.answer(kStrncmp, 0);
    // The host's result doesn't matter to the caller: even with this one the number moves on, here
    // from 0xFFFFFFFF round to 0, and the request is cleared.
    b.answer(kHostFile, 0xFFFFFFF0);
    // Under the PowerPC calling convention this condition bit tells a variadic callee that float
    // arguments were passed. It is set beforehand so that a call which fails to clear it shows.
    b.f.cpu().regs.cr = 0x02000000;
    const u32 name = testing::kStackTop - 56 + 0x0C;
    EXPECT_EQ(b.run(kTakeShot), (Trace{"flush()/0", "last_drawn()/0",
                                       fmt::format("sprintf({:#x},0x803eade8,0xffffffff)/0", name),
                                       fmt::format("strncmp({:#x},0x804d4b04,4)/0", name),
                                       fmt::format("host_file({:#x},{:#x},{})/0", name + 4, 0x80D00000 + k.index,
                                                   k.size < 0x10000 ? fmt::format("{}", k.size)
                                                                    : fmt::format("{:#x}", k.size))}));
    EXPECT_EQ(b.u32_at(kNumber), 0u);
    EXPECT_EQ(b.u32_at(kPending), 0u);
  }
  // Nothing asked: nothing done.
  EXPECT_TRUE(b.run(kTakeShot).empty());
}

TEST_F(DebugToolsToggles, ScreenshotWithoutAFramebufferAsserts) {
  b.f.set_u32(kPending, 1);
  b.f.set_u32(kNumber, 4);
  b.answer(kLastDrawn, 0xFFFFFFFF);
  // The stub has to leave by an exception. If it returned, the routine would go on with -1 as its
  // framebuffer index.
  b.effect(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  b.f.cpu().regs.cr = 0x02000000;
  EXPECT_THROW(b.f.call(kTakeShot), std::runtime_error);
  EXPECT_EQ(b.trace(),
            (Trace{"flush()/0", "last_drawn()/0", "report(0x803eadc8)/0", "assert(0x803eadd8,61,0x804d4b00)/0"}));
  EXPECT_FALSE(b.f.calls_to(kReport)[0].float_args());
  // The number and the request are updated only after the write, so both are unchanged when the
  // assertion ends the run.
  EXPECT_EQ(b.u32_at(kNumber), 4u);
  EXPECT_EQ(b.u32_at(kPending), 1u);
}

TEST_F(DebugToolsToggles, HostWriteNeedsThePrefix) {
  b.answer(kStrncmp, 1);
  EXPECT_EQ(b.run(kHostWrite, {0x80B00000, 0x80D00000, 77}), (Trace{"strncmp(0x80b00000,0x804d4b04,4)/0"}));
  EXPECT_EQ(b.r3(), 0xFFFFFFFFu);
  // Any nonzero comparison refuses the name, whatever its sign. On a match the host gets the name
  // without its four prefix characters, and its result is returned as it is.
  b.answer(kStrncmp, 0xFFFFFFFF);
  b.run(kHostWrite, {0x80B00000, 0x80D00000, 77});
  EXPECT_EQ(b.r3(), 0xFFFFFFFFu);
  b.answer(kStrncmp, 0);
  b.answer(kHostFile, 1234);
  EXPECT_EQ(b.run(kHostWrite, {0x80B00000, 0x80D00000, 77}),
            (Trace{"strncmp(0x80b00000,0x804d4b04,4)/0", "host_file(0x80b00004,0x80d00000,77)/0"}));
  EXPECT_EQ(b.r3(), 1234u);
}

// The pool headers: +0 bit 0x80 limit on, +0x10 peak, +0x14 limit.
struct Pool {
  u32 addr;
  u32 peak;
};
// The peaks all differ, so a limit copied from the wrong pool shows in the stored value.
const Pool kPools[] = {{kEffectPool, 111}, {kGenerators, 222}, {kParticles, 333}, {kTransforms, 444}};

TEST_F(DebugToolsToggles, PoolLimiterAtLevelFourOnly) {
  for (const Pool& p : kPools) {
    b.f.set_u8(p.addr, 0x3F);
    b.f.set_u32(p.addr + 0x10, p.peak);
    b.f.set_u32(p.addr + 0x14, 9999);
  }
  // Keeps only the stores to the four pool headers and the switch byte, in order, so that stack
  // traffic does not clutter the comparison.
  auto pool_stores = [&] {
    Trace out;
    for (const std::string& s : testing::store_texts(b.log)) {
      const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      for (const Pool& p : kPools)
        if (a >= p.addr && a < p.addr + 0x2C) out.push_back(s);
      if (a == kLimitBits) out.push_back(s);
    }
    return out;
  };
  b.f.set_u32(kDbLevel, 3);
  down[0] = 0x0300;
  pressed[0] = 0x0008;
  EXPECT_TRUE(b.run(kLimiter, {0}).empty());
  EXPECT_TRUE(pool_stores().empty());

  b.f.set_u32(kDbLevel, 4);
  b.f.set_u8(kLimitBits, 0x15);
  down[0] = 0x0200;
  EXPECT_EQ(b.run(kLimiter, {0}), (Trace{"down(0)/0", "pressed(0)/0", "down(0)/1"}));
  // The peak becomes the limit, 111 = 0x6F, before the bit that turns the limit on is set, so the
  // old limit of 9999 never applies. Switching off clears only the bits and leaves the limit in
  // place.
  EXPECT_EQ(pool_stores(), (Trace{"80458EC4: 0000006F", "80458EB0: BF", "804D6BA0: 95"}));
  b.run(kLimiter, {0});
  EXPECT_EQ(pool_stores(), (Trace{"80458EB0: 3F", "804D6BA0: 15"}));
  EXPECT_EQ(b.u32_at(kEffectPool + 0x14), 111u);

  down[0] = 0x0100;
  // The first pressed read is skipped because its held button is missing, so the only pressed call
  // comes from the second site. One switch bit, 0x40, covers the three particle pools.
  EXPECT_EQ(b.run(kLimiter, {0}), (Trace{"down(0)/0", "down(0)/1", "pressed(0)/1"}));
  EXPECT_EQ(pool_stores(), (Trace{"804D0FA4: 000000DE", "804D0F90: BF", "804D0F74: 0000014D", "804D0F60: BF",
                                  "804D10C4: 000001BC", "804D10B0: BF", "804D6BA0: 55"}));
  b.run(kLimiter, {0});
  EXPECT_EQ(pool_stores(), (Trace{"804D0F90: 3F", "804D0F60: 3F", "804D10B0: 3F", "804D6BA0: 15"}));
  EXPECT_EQ(b.u32_at(kTransforms + 0x14), 444u);

  // Both in one call: the effect pool first, then the particle pools.
  down[1] = 0x0300;
  pressed[1] = 0x0008;
  EXPECT_EQ(b.run(kLimiter, {1}), (Trace{"down(1)/0", "pressed(1)/0", "down(1)/1", "pressed(1)/1"}));
  EXPECT_EQ(b.u8_at(kLimitBits), 0xD5);
  pressed[1] = 0x0004;
  b.run(kLimiter, {1});
  EXPECT_EQ(b.u8_at(kLimitBits), 0xD5);

  b.run(kSetupLimiter);
  // The two switch bits are cleared one at a time, 0xD5 to 0x55 to 0x15. The pools are not
  // touched, so the effect pool still has its own limit bit set.
  EXPECT_EQ(pool_stores(), (Trace{"804D6BA0: 55", "804D6BA0: 15"}));
  EXPECT_EQ(b.u8_at(kEffectPool), 0xBF);
}

TEST_F(DebugToolsToggles, VisualEffectsStepAndTheHud) {
  struct Case {
    i32 before, after;
    u32 hidden;
    Trace hud;
  };
  // A new status other than 0 asks whether the HUD is hidden and hides it only if it is not. A
  // status of 0 shows it without asking, whether it came from the wrap (7 to 8 to 0) or from
  // counting up from -1. The wrap test is signed, so -5 simply becomes -4.
  const Case cases[] = {
      {0, 1, 0, {"hud_hidden()/0", "hide_hud()/0"}}, {1, 2, 1, {"hud_hidden()/0"}},
      {2, 3, 0, {"hud_hidden()/0", "hide_hud()/0"}}, {3, 0, 0, {"show_hud()/0"}},
      {7, 0, 0, {"show_hud()/0"}},                   {-1, 0, 1, {"show_hud()/0"}},
      {-5, -4, 1, {"hud_hidden()/0"}},
  };
  down[3] = 0x0400;
  pressed[3] = 0x0004;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    b.f.set_u32(kStatus, u32(k.before));
    b.answer(kHudHidden, k.hidden);
    Trace want{"down(3)/0", "pressed(3)/0"};
    want.insert(want.end(), k.hud.begin(), k.hud.end());
    EXPECT_EQ(b.run(kEffects, {3}), want);
    EXPECT_EQ(i32(b.u32_at(kStatus)), k.after);
  }
  // The step is stored before it wraps.
  b.f.set_u32(kStatus, 3);
  b.run(kEffects, {3});
  EXPECT_EQ(b.stores_in(kStatus, kStatus + 4), (Trace{"804D6B80: 00000004", "804D6B80: 00000000"}));
  pressed[3] = 0x0008;
  b.f.set_u32(kStatus, 2);
  EXPECT_EQ(b.run(kEffects, {3}), (Trace{"down(3)/0", "pressed(3)/0"}));
  EXPECT_EQ(b.u32_at(kStatus), 2u);
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::toggles
