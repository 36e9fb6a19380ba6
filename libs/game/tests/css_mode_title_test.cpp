// The character select mode title on the port fixture: the title frame of
// the mode argument (the team battle frame only on a multi-slot screen, read
// unsigned), the joint slot of each branch, the request, apply and stop on
// joint 36, and the panels refreshed by the slot count read before each
// refresh or, on a one-slot screen, by the screen mode read after the first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::css_mode_title {
namespace {

constexpr u32 kModeTitle = 0x8025EE8C;
constexpr u32 kFindJoint = 0x80011E24, kForeachAnim = 0x80364C08, kAnimAll = 0x80370928, kPanelRefresh = 0x8025DB34,
              kReqAnim = 0x8036410C, kStopAnim = 0x8036414C;
// The fixture fills kSelect and kMenuRoot with pointers to kRecord and kMenu, while kSlots and
// kModes are read in place. kModes has 8-byte rows: the first halfword is the plain title frame,
// the second the team battle frame.
constexpr u32 kSelect = 0x804D6CB0, kMenuRoot = 0x804D6CC0, kSlots = 0x804D6CF5, kModes = 0x803F0A48 + 0x1C;
// The find stub answers joint n with kMenu + 0x100 * n, so joint 36 lands at kMenu + 0x2400.
constexpr u32 kRecord = 0x80500000, kMenu = 0x80600000, kTitle = kMenu + 0x2400;

// The stubs capture this, so a Title must stay where it was constructed. They all append to one
// log, so comparing it checks the order of the calls as well as their arguments.
struct Title {
  testing::PortFixture f;
  std::vector<std::string> log;
  std::function<void(rt::Cpu&, u32)> on_refresh;
  Title() {
    f.register_unit("vantor/mn/mncharsel");
    f.stub(kFindJoint, [this](rt::Cpu& c) {
      // The output pointer is logged relative to r1, which gives the stack slot without tying the
      // test to a stack address. The shift by 25 isolates condition register bit 6, which the
      // PowerPC convention for variadic calls sets when floating-point arguments are passed.
      log.push_back(fmt::format("find {:#x} {} @{} {} cr{}", c.regs.gpr[3], c.regs.gpr[5],
                                c.regs.gpr[4] - c.regs.gpr[1], i32(c.regs.gpr[6]), (c.regs.cr >> 25) & 1));
      rt::write32(c, c.regs.gpr[4], kMenu + 0x100 * c.regs.gpr[5]);
    });
    f.stub(kForeachAnim, [this](rt::Cpu& c) {
      const u32 cr6 = (c.regs.cr >> 25) & 1;
      // Request and stop go through the same walker and are told apart by the callback in r6. Only
      // the request carries a float, so only it is expected with the bit set.
      if (c.regs.gpr[6] == kReqAnim)
        log.push_back(fmt::format("request {:#x} {} {:#x} {} {} cr{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5],
                                  c.regs.gpr[7], c.regs.fpr[1].ps0, cr6));
      else
        log.push_back(fmt::format("{:#x} {:#x} {} {:#x} {} {} {} cr{}", c.regs.gpr[6], c.regs.gpr[3], c.regs.gpr[4],
                                  c.regs.gpr[5], c.regs.gpr[7], c.regs.gpr[8], c.regs.gpr[9], cr6));
    });
    f.stub(kAnimAll, [this](rt::Cpu& c) { log.push_back(fmt::format("apply {:#x}", c.regs.gpr[3])); });
    f.stub(kPanelRefresh, [this](rt::Cpu& c) {
      const u32 port = c.regs.gpr[3];
      log.push_back(fmt::format("panel {}", port));
      // The hook runs inside the refresh, so a test can change guest memory before the next panel
      // is decided.
      if (on_refresh) on_refresh(c, port);
    });
    f.set_u32(kSelect, kRecord);
    f.set_u32(kMenuRoot, kMenu);
    f.set_u16(kModes + 8 * 5, 7);
    f.set_u16(kModes + 8 * 5 + 2, 9);
    // Both frames have the top bit set: a signed read would give -1 and -32767 instead of 65535
    // and 32769.
    f.set_u16(kModes + 8 * 2, 0xFFFF);
    f.set_u16(kModes + 8 * 2 + 2, 0x8001);
  }
  void run(u32 r3) {
    // The callee must preserve r14 to r31. Each gets its own marker, so a swap shows up as well as
    // a lost value.
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x5A000000 + r;
    const u32 r1 = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = r3;
    f.call(kModeTitle);
    EXPECT_EQ(f.cpu().regs.gpr[1], r1);
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x5A000000 + r) << "r" << r;
  }
};

// The slot is 12 for the plain frame on a multi-slot screen, 16 for the team frame and 20 on a
// one-slot screen.
std::vector<std::string> title(u32 slot, f64 frame, std::vector<u32> panels) {
  std::vector<std::string> out{fmt::format("find {:#x} 36 @{} -1 cr0", kMenu, slot),
                               fmt::format("request {:#x} 6 0x400 1 {} cr1", kTitle, frame),
                               fmt::format("apply {:#x}", kTitle),
                               fmt::format("{:#x} {:#x} 6 0x400 6 0 0 cr0", kStopAnim, kTitle)};
  for (const u32 p : panels) out.push_back(fmt::format("panel {}", p));
  return out;
}

TEST(CssModeTitle, TheFrameAndSlotOfEachBranch) {
  struct Case {
    const char* what;
    u8 slots, team, screen_mode;
    u32 arg;
    std::vector<std::string> calls;
  };
  // Argument 0x305 must pick row 5, so only its low byte counts.
  const Case cases[] = {
      {"four slots", 4, 0, 5, 0x305, title(12, 7, {0, 1, 2, 3})},
      {"four slots, team battle", 4, 1, 5, 0x305, title(16, 9, {0, 1, 2, 3})},
      {"one slot ignores team battle", 1, 1, 12, 5, title(20, 7, {0})},
      {"one slot with a partner", 1, 0, 23, 5, title(20, 7, {0, 1})},
      {"the argument, not the screen mode, picks the frame", 4, 0, 5, 2, title(12, 65535, {0, 1, 2, 3})},
      {"the team frame read unsigned", 4, 1, 5, 2, title(16, 32769, {0, 1, 2, 3})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Title t;
    t.f.set_u8(kSlots, k.slots);
    t.f.set_u8(kRecord + 0x18, k.team);
    t.f.set_u8(kRecord + 2, k.screen_mode);
    t.run(k.arg);
    EXPECT_EQ(t.log, k.calls);
  }
}

TEST(CssModeTitle, ThePanelsFollowValuesReadAgainAfterEachRefresh) {
  {
    SCOPED_TRACE("slot count lowered by a refresh");
    Title t;
    t.f.set_u8(kSlots, 4);
    // A count loaded once would refresh ports 0 to 3. Read again, it is 2 when port 2 comes up,
    // and the loop ends.
    t.on_refresh = [](rt::Cpu& c, u32 port) {
      if (port == 0) rt::write8(c, kSlots, 2);
    };
    t.run(5);
    EXPECT_EQ(t.log, title(12, 7, {0, 1}));
  }
  {
    SCOPED_TRACE("screen mode 23 set by the first refresh");
    Title t;
    t.f.set_u8(kSlots, 1);
    t.f.set_u8(kRecord + 2, 12);
    // Mode 12 alone would end after port 0. The second refresh writes 23 again, and still no third
    // panel follows.
    t.on_refresh = [](rt::Cpu& c, u32) { rt::write8(c, kRecord + 2, 23); };
    t.run(5);
    EXPECT_EQ(t.log, title(20, 7, {0, 1}));
  }
}

}  // namespace
}  // namespace korv::game::css_mode_title
