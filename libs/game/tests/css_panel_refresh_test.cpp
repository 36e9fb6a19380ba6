// The character select port panel refresh on the port fixture, call by call:
// the portrait hidden first, the name label's text (the screen's own string
// for icon 22 in the US language), the costume search of a changed icon with
// its sound unless a leave request silences it, the one-slot panel's colour
// joints on either model and the entry of the human port or the partner
// slot, the multi-slot door at rest, the slot type plate, the colours by
// port or by team with the team costume, and the name label's hidden byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::css_panel_refresh {
namespace {

// Runs the panel refresh against stubs that write a line of text per call, so a test compares the
// order, arguments and stack slots of the calls as a list of strings. The Refresh constructor
// installs the stubs and fills the tables with distinct numbers, which lets a frame in the log be
// traced back to the table entry it came from. A test sets the slot count and the port state,
// calls run() once on a fresh Refresh, and then compares the log and the bytes written to the port
// state, the record entry and the name label. pose() and add() build the expected lists.
constexpr u32 kRefresh = 0x8025DB34;
constexpr u32 kFindJoint = 0x80011E24, kLanguageUS = 0x8000AE90, kSound = 0x80024030, kSfx = 0x800237A8,
              kKindName = 0x80160980, kTeamCostume0 = 0x80169264, kTeamCostume1 = 0x801692BC,
              kTeamCostume2 = 0x80169290, kPortrait = 0x8025D5AC, kCount = 0x8025D1C4, kDuplicate = 0x8025DAA0,
              kForeachAnim = 0x80364C08, kAnimAll = 0x80370928, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00,
              kTextFormat = 0x803A70A0, kReqAnim = 0x8036410C, kStopAnim = 0x8036414C, kRules = 0x8015CC34,
              kPlayerNameValue = 0x801685D4, kMarkDirty = 0x803732E8;
constexpr u32 kSelect = 0x804D6CB0, kMenuRoot = 0x804D6CC0, kPartnerRoot = 0x804D6CC4, kSlots = 0x804D6CF5,
              kLeave = 0x804D6CF6, kHuman = 0x804D6CF0, kPartner = 0x804D6CF1, kPlateFrames = 0x804D50CC,
              kTeamFrames = 0x804D50D0, kPortFrames = 0x804D50D8, kOwnName = 0x803F0A48;
// The two model roots lie 0x80000 apart, far more than the joint indices used here can reach at
// 0x100 per joint, so an address alone tells which model it belongs to.
constexpr u32 kRecord = 0x80500000, kMenu = 0x80600000, kSecond = 0x80680000, kName = 0x80501000,
              kGameRules = 0x80504000;

// From +0 this holds the nine joint indices of the port's panel, from +0x0A the bytes that port()
// writes.
u32 port_state(u32 p) { return 0x803F0DFC + 36 * p; }
u32 name_panel(u32 p) { return 0x80502000 + 0x40 * p; }
u32 label(u32 p) { return 0x80503000 + 0x100 * p; }
// Byte 0 is added to the portrait frame and byte 1 is the kind passed to the name and team costume
// look-ups. Icon 5 holds 105 and 6, so costume 1 gives portrait frame 1 * 30 + 105 = 135.
u32 icon(u32 k) { return 0x803F0B24 + 28 * k; }
// The record's entry of a player: +3 costume, +8 own setting, +9 team, +0x0A name index, +0x0F the
// second display value.
u32 entry(u32 q) { return kRecord + 0x70 + 36 * q; }

struct Refresh {
  testing::PortFixture f;
  std::vector<std::string> log;
  u32 language = 0;
  u32 joint_name_base(u32 j) const { return j >= kSecond ? kSecond : kMenu; }
  // Undoes the address made by the find stub: 0x80602900 is kMenu + 0x29 * 0x100 and reads "M.41".
  std::string joint(u32 j) const {
    return fmt::format("{}.{}", j >= kSecond ? "M2" : "M", (j - joint_name_base(j)) / 0x100);
  }
  Refresh() {
    f.register_unit("vantor/mn/mncharsel");
    // The slot is logged relative to r1 at the call, so it is an offset in the routine's own
    // frame. The cr value is condition register bit 6, which a PowerPC caller sets for a variadic
    // call that passes floating-point arguments in registers.
    f.stub(kFindJoint, [this](rt::Cpu& c) {
      const u32 root = c.regs.gpr[3];
      log.push_back(fmt::format("find {} {} @{} {} cr{}",
                                root == kSecond ? "M2"
                                : root == kMenu ? "M"
                                                : "?",
                                c.regs.gpr[5], c.regs.gpr[4] - c.regs.gpr[1], i32(c.regs.gpr[6]),
                                (c.regs.cr >> 25) & 1));
      // Hands back a joint address through the slot, as the later calls take their joint from
      // there.
      rt::write32(c, c.regs.gpr[4], root + 0x100 * c.regs.gpr[5]);
    });
    // One callee serves both requests and stops; the function passed in r6 tells them apart and
    // decides which further arguments are logged. The request carries its frame in f1, hence its
    // cr1 against cr0 for the stop.
    f.stub(kForeachAnim, [this](rt::Cpu& c) {
      const u32 cr6 = (c.regs.cr >> 25) & 1;
      if (c.regs.gpr[6] == kReqAnim) {
        log.push_back(fmt::format("req {} {} {:#x} {} {} cr{}", joint(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5],
                                  c.regs.gpr[7], c.regs.fpr[1].ps0, cr6));
      } else if (c.regs.gpr[6] == kStopAnim) {
        log.push_back(fmt::format("stop {} {} {:#x} {} {} {} cr{}", joint(c.regs.gpr[3]), c.regs.gpr[4], c.regs.gpr[5],
                                  c.regs.gpr[7], c.regs.gpr[8], c.regs.gpr[9], cr6));
      } else {
        log.push_back(fmt::format("foreach {} with {:#x}", joint(c.regs.gpr[3]), c.regs.gpr[6]));
      }
    });
    f.stub(kAnimAll, [this](rt::Cpu& c) { log.push_back("apply " + joint(c.regs.gpr[3])); });
    f.stub(kSetFlags,
           [this](rt::Cpu& c) { log.push_back(fmt::format("hide {} {}", joint(c.regs.gpr[3]), c.regs.gpr[4])); });
    f.stub(kClearFlags,
           [this](rt::Cpu& c) { log.push_back(fmt::format("show {} {}", joint(c.regs.gpr[3]), c.regs.gpr[4])); });
    f.stub(kPortrait, [this](rt::Cpu& c) {
      log.push_back(fmt::format("portrait {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(kLanguageUS, [this](rt::Cpu& c) {
      log.push_back("language");
      c.regs.gpr[3] = language;
    });
    f.stub(kKindName, [this](rt::Cpu& c) {
      log.push_back(fmt::format("name of {}", c.regs.gpr[3]));
      c.regs.gpr[3] = kName;
    });
    f.stub(kTextFormat, [this](rt::Cpu& c) {
      log.push_back(
          fmt::format("text {:#x} {} {:#x} cr{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], (c.regs.cr >> 25) & 1));
    });
    f.stub(kSound, [this](rt::Cpu& c) { log.push_back(fmt::format("sound {}", c.regs.gpr[3])); });
    f.stub(kSfx, [this](rt::Cpu& c) {
      log.push_back(fmt::format("sfx {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.stub(kCount, [this](rt::Cpu& c) { log.push_back(fmt::format("count {} {}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(kDuplicate, [this](rt::Cpu& c) {
      log.push_back(fmt::format("duplicate {}", c.regs.gpr[3]));
      c.regs.gpr[3] = 0;
    });
    for (const auto& [fn, team] : {std::pair{kTeamCostume0, 0}, {kTeamCostume1, 1}, {kTeamCostume2, 2}})
      f.stub(fn, [this, team = team](rt::Cpu& c) {
        log.push_back(fmt::format("team {} costume of {}", team, c.regs.gpr[3]));
        // The extra 0x100 shows that the low byte is what counts: costume 5 is stored and shown.
        c.regs.gpr[3] = 0x105;
      });
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kGameRules; });
    f.stub(kPlayerNameValue, [this](rt::Cpu& c) {
      log.push_back(fmt::format("name value {} {}", c.regs.gpr[3], c.regs.gpr[4]));
      // Again more than a byte: the setting displayed from this answer is 4.
      c.regs.gpr[3] = 0x304;
    });
    f.stub(kMarkDirty, [this](rt::Cpu& c) { log.push_back("dirty " + joint(c.regs.gpr[3])); });
    f.set_u32(kSelect, kRecord);
    f.set_u32(kMenuRoot, kMenu);
    f.set_u32(kPartnerRoot, kSecond);
    f.set_u8(kRecord + 2, 11);
    // Entry k gets 100 + k and k + 1, so the two bytes of an icon cannot be mistaken for each
    // other.
    for (u32 k = 0; k < 26; ++k) {
      f.set_u8(icon(k), u8(100 + k));
      f.set_u8(icon(k) + 1, u8(k + 1));
    }
    // The ranges do not overlap: 11 to 14 are plates by slot type, 21 to 28 team frames and 31 to
    // 38 port frames. The team frames for slots that are not human start at +4, so team 2 gives 23
    // or 27.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kPlateFrames + i, u8(11 + i));
      f.set_u8(kTeamFrames + i, u8(21 + i));
      f.set_u8(kTeamFrames + 4 + i, u8(25 + i));
      f.set_u8(kPortFrames + i, u8(31 + i));
      f.set_u8(kPortFrames + 4 + i, u8(35 + i));
    }
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(0x803F0E8C + 12 * p, name_panel(p));
      f.set_u32(name_panel(p), label(p));
      // 0xEE is neither 0 nor 1, so an untouched label byte can be told from a written one.
      f.set_u8(label(p) + 0x49, 0xEE);
      f.set_u8(label(p) + 0x4D, 0xEE);
      // Joint indices 50 + n for byte n of the port state, team 0, out of play.
      for (u32 n = 0; n < 9; ++n) f.set_u8(port_state(p) + n, u8(50 + n + 10 * p));
      f.set_bytes(port_state(p) + 0x0A, {0, 3, 3, 0, 25, 25});
    }
  }
  // The calls from the type display's joint search up to the plate's.
  std::vector<std::string> type_display_calls(u32 type_joint, u32 plate_joint) const {
    // If the first search is missing, both iterators end at log.end() and the result is an empty
    // list.
    const auto from = std::find(log.begin(), log.end(), fmt::format("find M {} @144 -1 cr0", type_joint));
    const auto to = std::find(from, log.end(), fmt::format("find M {} @112 -1 cr0", plate_joint));
    return {from, to};
  }
  // The port state from +0x0A: team, slot type, type seen, costume, icon, icon seen, door and type timers.
  void port(u32 p, std::vector<u8> bytes) { f.set_bytes(port_state(p) + 0x0A, bytes); }
  void run(u32 r3) {
    // r14 to r31 belong to the caller under the PowerPC convention. Each gets a value of its own,
    // so a register that is lost or restored from the wrong slot shows up below.
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x5A000000 + r;
    const u32 r1 = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = r3;
    f.call(kRefresh);
    EXPECT_EQ(f.cpu().regs.gpr[1], r1);
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x5A000000 + r) << "r" << r;
  }
};

// The four calls that show joint `index` of `root` at `frame` through `slot`.
std::vector<std::string> pose(const std::string& root, u32 index, u32 mask, f64 frame, u32 slot) {
  // The animation is requested at the frame, applied, then stopped, which leaves the joint
  // standing at that frame. The stop must follow the apply.
  const std::string j = fmt::format("{}.{}", root, index);
  return {fmt::format("find {} {} @{} -1 cr0", root, index, slot),
          fmt::format("req {} 6 {:#x} 1 {} cr1", j, mask, frame), "apply " + j,
          fmt::format("stop {} 6 {:#x} 6 0 0 cr0", j, mask)};
}
void add(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST(CssPanelRefresh, OneSlotHumanPanelWithTheScreensOwnNameForIcon22) {
  Refresh t;
  t.f.set_u8(kSlots, 1);
  // The human sits on port 2 although the panel is number 0. Colour frame 33 = 31 + 2 and the
  // record entry follow that port, while the label and the icon stay those of panel 0.
  t.f.set_u8(kHuman, 2);
  t.language = 1;
  t.port(0, {0, 0, 0, 2, 22, 22});
  // 0x100 must act as port 0, because the low byte of the argument is the port.
  t.run(0x100);
  std::vector<std::string> want{"portrait 0 0 1", "language",
                                fmt::format("text {:#x} 0 {:#x} cr0", label(0), kOwnName)};
  add(want, pose("M", 41, 0x400, 33, 32));
  add(want, pose("M", 43, 0x80, 33, 40));
  // Costume 2 and icon 22 give 2 * 30 + 122 = 182.
  want.push_back(fmt::format("portrait 0 {} 0", 2 * 30 + 122));
  EXPECT_EQ(t.log, want);
  EXPECT_EQ(rt::read8(t.f.cpu(), label(0) + 0x49), 1u);
  EXPECT_EQ(rt::read8(t.f.cpu(), label(0) + 0x4D), 0u);
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(2) + 3), 2u);
  // The entry of panel 0 itself stays untouched.
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(0) + 3), 0u);
}

TEST(CssPanelRefresh, OnlyIcon22WithAnyNonzeroUsAnswerTakesTheScreensOwnName) {
  struct Case {
    u8 icon;
    u32 language;
    bool own;
  };
  // 2 and 0x80000000 count as yes like 1 does, so the answer is tested against zero as a whole
  // word. Icons 21 and 23 guard both neighbours of the special one.
  for (const Case& c : {Case{22, 2, true}, Case{22, 0x80000000, true}, Case{22, 0, false}, Case{21, 1, false},
                        Case{23, 0x80000000, false}}) {
    SCOPED_TRACE(fmt::format("icon {} language {:#x}", c.icon, c.language));
    Refresh t;
    t.f.set_u8(kSlots, 1);
    t.f.set_u8(kHuman, 2);
    t.language = c.language;
    t.port(0, {0, 0, 0, 2, c.icon, c.icon});
    t.run(0);
    std::vector<std::string> want{"portrait 0 0 1", "language"};
    if (!c.own) want.push_back(fmt::format("name of {}", c.icon + 1));
    want.push_back(fmt::format("text {:#x} 0 {:#x} cr0", label(0), c.own ? kOwnName : kName));
    // Stops the test if the log is too short, since the next line copies that many entries.
    ASSERT_GE(t.log.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(t.log.begin(), t.log.begin() + std::ptrdiff_t(want.size())), want);
  }
}

TEST(CssPanelRefresh, OneSlotPartnerPanelSearchesTheCostumeOfANewIconSilently) {
  Refresh t;
  t.f.set_u8(kSlots, 1);
  t.f.set_u8(kHuman, 0);
  t.f.set_u8(kPartner, 3);
  // A nonzero leave request is what keeps the sound out of the expected log.
  t.f.set_u8(kLeave, 3);
  t.port(0, {0, 0, 0, 0, 5, 5});  // port 0 shows icon 5 in costume 0
  // The icon seen last is 9, so icon 5 counts as changed and the costume search runs. Port 0
  // already shows icon 5 in costume 0, so the old costume 3 is replaced by 1.
  t.port(1, {0, 0, 0, 3, 5, 9});
  t.run(1);
  std::vector<std::string> want{"portrait 1 0 1", "language", "name of 6",
                                fmt::format("text {:#x} 0 {:#x} cr0", label(1), kName)};
  add(want, pose("M2", 2, 0x400, 32, 16));  // the partner's colour frame is entry 1 of the port frames
  add(want, pose("M2", 4, 0x80, 32, 24));
  want.push_back(fmt::format("portrait 1 {} 0", 1 * 30 + 105));
  EXPECT_EQ(t.log, want);
  EXPECT_EQ(rt::read8(t.f.cpu(), port_state(1) + 0x0F), 5u);
  EXPECT_EQ(rt::read8(t.f.cpu(), port_state(1) + 0x0D), 1u);
  // The costume goes to entry 3, the partner slot, not to the entry of port 1.
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(3) + 3), 1u);
  EXPECT_EQ(rt::read8(t.f.cpu(), label(1) + 0x4D), 0u);
}

// Icon 25 skips the name look-up, the text and the costume. The label is hidden by its byte 0x4D
// unless the panel has a name chosen.
TEST(CssPanelRefresh, NoCharacterKeepsThePortraitHiddenAndHidesAnUnnamedLabel) {
  for (const u8 named : {0, 1}) {
    SCOPED_TRACE(int(named));
    Refresh t;
    t.f.set_u8(kSlots, 1);
    t.f.set_u8(kHuman, 1);
    t.f.set_u8(name_panel(0) + 0x1B, named);
    t.port(0, {0, 0, 0, 2, 25, 25});
    t.run(0);
    std::vector<std::string> want{"portrait 0 0 1"};
    add(want, pose("M", 41, 0x400, 32, 32));
    add(want, pose("M", 43, 0x80, 32, 40));
    EXPECT_EQ(t.log, want);
    EXPECT_EQ(rt::read8(t.f.cpu(), label(0) + 0x4D), named ? 0u : 1u);
    // Still the value planted by the constructor, as no text was written.
    EXPECT_EQ(rt::read8(t.f.cpu(), label(0) + 0x49), 0xEEu);
    // The port state holds costume 2, but without a character it does not reach the entry.
    EXPECT_EQ(rt::read8(t.f.cpu(), entry(1) + 3), 0u);
  }
}

TEST(CssPanelRefresh, MultiSlotHumanPanelAtRestColouredByPort) {
  Refresh t;
  t.f.set_u8(kSlots, 4);
  // Slot type and type seen are both 0, so the door is posed at its end frame 40 instead of being
  // run. Team 1 is set to show that it has no effect while team battle is off.
  t.port(2, {1, 0, 0, 0, 25, 25});
  t.run(2);
  std::vector<std::string> want{"portrait 2 0 1"};
  add(want, pose("M", 73, 0xFFFF, 40, 144));  // the door of a port that stays in play
  add(want, pose("M", 75, 0xFFFF, 11, 112));  // the plate of slot type 0
  want.push_back("find M 72 @144 -1 cr0");
  want.push_back("hide M.72 16");
  // The colour is port frame 31 + 2; the log holds no text and no second portrait call because
  // there is no character.
  add(want, pose("M", 74, 0x400, 33, 120));
  add(want, pose("M", 70, 0x80, 33, 128));
  EXPECT_EQ(t.log, want);
  EXPECT_EQ(rt::read8(t.f.cpu(), label(2) + 0x4D), 1u);
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(2) + 9), 0u);
}

TEST(CssPanelRefresh, MultiSlotTeamBattleColoursByTeamAndTakesTheTeamCostume) {
  Refresh t;
  t.f.set_u8(kSlots, 4);
  t.f.set_u8(kRecord + 0x18, 1);
  // Team 2, a computer slot, costume 3, icon 4. The icon is unchanged, so the costume shown comes
  // from the team look-up rather than from a search.
  t.port(1, {2, 1, 1, 3, 4, 4});
  t.run(1);
  std::vector<std::string> want{"portrait 1 0 1", "language", "name of 5",
                                fmt::format("text {:#x} 0 {:#x} cr0", label(1), kName)};
  add(want, pose("M", 63, 0xFFFF, 40, 144));
  add(want, pose("M", 65, 0xFFFF, 12, 112));
  want.push_back("find M 62 @144 -1 cr0");
  want.push_back("show M.62 16");
  add(want, pose("M", 62, 0x400, 23, 136));  // its team display: team 2's own frame
  add(want, pose("M", 64, 0x400, 27, 152));  // not a human slot: team 2 + 4
  add(want, pose("M", 60, 0x80, 27, 184));
  want.push_back("team 2 costume of 5");
  want.push_back(fmt::format("portrait 1 {} 0", 5 * 30 + 104));
  EXPECT_EQ(t.log, want);
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(1) + 9), 2u);
  EXPECT_EQ(rt::read8(t.f.cpu(), entry(1) + 3), 5u);
  // The team costume goes to the entry and the portrait; the port keeps its own costume 3.
  EXPECT_EQ(rt::read8(t.f.cpu(), port_state(1) + 0x0D), 3u);
  EXPECT_EQ(rt::read8(t.f.cpu(), label(1) + 0x4D), 0u);
}

TEST(CssPanelRefresh, TheDoorRunsOnlyWhenThePortEntersOrLeavesPlay) {
  struct Case {
    const char* what;
    u8 type, seen;
    std::vector<std::string> door;
  };
  // Slot type 3 is out of play. A change starts the door without stopping it, from frame 0 on
  // entering and 40 on leaving, and plays a different sound for each. The duplicate check belongs
  // to entering.
  const Case cases[] = {
      {"stays out", 3, 3, pose("M", 53, 0xFFFF, 0, 144)},
      {"enters",
       0,
       3,
       {"find M 53 @144 -1 cr0", "req M.53 6 0xffff 1 0 cr1", "apply M.53", "count 0 2", "duplicate 0",
        "sfx 0xb9 0x7f 64"}},
      {"leaves",
       3,
       0,
       {"find M 53 @144 -1 cr0", "req M.53 6 0xffff 1 40 cr1", "apply M.53", "count 0 0", "sfx 0xba 0x7f 64"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Refresh t;
    t.f.set_u8(kSlots, 4);
    t.f.set_u8(kGameRules + 5, 0);
    // 0xA5 and 0xA6 fill the two timers, so the checks below can tell a kept timer from one set to
    // 30 or 10.
    t.port(0, {0, k.type, k.seen, 2, 25, 25, 0xA5, 0xA6});
    t.run(0);
    ASSERT_GE(t.log.size(), 1 + k.door.size());
    // The first log entry is the hidden portrait; the door calls come right after it.
    EXPECT_EQ(std::vector<std::string>(t.log.begin() + 1, t.log.begin() + 1 + long(k.door.size())), k.door);
    EXPECT_EQ(rt::read8(t.f.cpu(), port_state(0) + 0x10), k.type == k.seen ? 0xA5u : 30u);
    EXPECT_EQ(rt::read8(t.f.cpu(), port_state(0) + 0x0C), k.type);
    EXPECT_EQ(rt::read8(t.f.cpu(), port_state(0) + 0x11), k.type == k.seen ? 0xA6u : 10u);
    EXPECT_EQ(rt::read8(t.f.cpu(), label(0) + 0x4D), 1u);
  }
}

TEST(CssPanelRefresh, TheTypeDisplayFramesByRulesMode) {
  struct Case {
    u8 type, seen, rules;
    std::vector<std::string> calls;
  };
  // Takes the first list by value, so the caller's list is left alone and calls can be nested.
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    add(a, b);
    return a;
  };
  const std::string find56 = "find M 56 @144 -1 cr0";
  const auto req56 = [](f64 frame) { return fmt::format("req M.56 6 0xffff 1 {} cr1", frame); };
  // Rules mode 1: the setting is the saved name's value (4), read twice.
  const auto named = [&](u32 slot, u32 second) {
    // Joint 57 shows the setting 4 and joint 58 the entry's value 7. The name value is asked again
    // before joint 57 is marked dirty, once its position has to follow the setting.
    return with(with({"name value 0 9"}, pose("M", 57, 0x400, 4, slot)),
                with({"name value 0 9", "dirty M.57"}, pose("M", 58, 0x400, 7, second)));
  };
  // Rules mode 2: the entry's own setting 0, shown as 1.
  const auto own = [&](u32 slot, u32 second) {
    return with(pose("M", 57, 0x400, 1, slot), with({"dirty M.57"}, pose("M", 58, 0x400, 7, second)));
  };
  // Joint 56 is requested but neither applied nor stopped here. A slot that is not human shows two
  // values in modes 1, 2 and 7, and just the 7 on joint 57 in mode 0. Mode 7 takes the entry's own
  // setting, so it is mode 1 that goes to the saved name. Slot type 2 gets no frame at all.
  const Case cases[] = {
      {0, 1, 2, with({find56, req56(0)}, pose("M", 57, 0x400, 7, 48))},
      {0, 1, 1, with({find56, req56(60)}, pose("M", 57, 0x400, 7, 48))},
      {0, 1, 0, {find56}},
      {1, 0, 2, with({find56, req56(20)}, own(64, 72))},
      {1, 0, 1, with({find56, req56(80)}, named(64, 72))},
      {1, 0, 0, with({find56, req56(40)}, pose("M", 57, 0x400, 7, 80))},
      {3, 0, 2, with({find56, req56(30)}, own(88, 96))},
      {3, 0, 7,
       with({find56, req56(90)}, with(pose("M", 57, 0x400, 1, 88), with({"dirty M.57"}, pose("M", 58, 0x400, 7, 96))))},
      {3, 0, 0, with({find56, req56(50)}, pose("M", 57, 0x400, 7, 104))},
      {2, 0, 1, {find56}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("type {} rules {}", k.type, k.rules));
    Refresh t;
    t.f.set_u8(kSlots, 4);
    t.f.set_u8(kGameRules + 5, k.rules);
    // Own setting 0, team 0 and name index 9; the 9 returns as the second argument of the name
    // value call.
    t.f.set_bytes(entry(0) + 8, {0, 0, 9});
    t.f.set_u8(entry(0) + 0x0F, 7);
    t.port(0, {0, k.type, k.seen, 2, 25, 25});
    t.run(0);
    EXPECT_EQ(t.type_display_calls(56, 55), k.calls);
    EXPECT_EQ(rt::read8(t.f.cpu(), port_state(0) + 0x11), 10u);
    // Checked where both joints are shown. The float at +0x38 of joint 57 is 3.75 for setting 4
    // and 0 for setting 1, so the position depends on the value displayed.
    if (k.calls.size() > 4 && k.calls.back() == "stop M.58 6 0x400 6 0 0 cr0") {
      const f32 x = std::bit_cast<f32>(rt::read32(t.f.cpu(), kMenu + 0x100 * 57 + 0x38));
      EXPECT_EQ(x, k.rules == 1 ? 3.75f : 0.0f);
    }
  }
}

}  // namespace
}  // namespace korv::game::css_panel_refresh
