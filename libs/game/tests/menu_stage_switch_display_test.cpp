// The stage switch display on the port fixture: the icon lookup by its
// place among the column's children, and the display process's leave
// detection (the closing state by the confirm flag), its range step and its
// change detection handed to the update, including a cursor outside the
// icons that sees neither a move nor a change.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_stage_switch_display {
namespace {

namespace at {
constexpr u32 mnStageSw_802364A0 = 0x802364A0, fn_80236998 = 0x80236998, mnStageSw_80236548 = 0x80236548,
              mnStageSw_802359C8 = 0x802359C8, mnStageSw_80236178 = 0x80236178;
constexpr u32 mn_8022F298 = 0x8022F298, TUL_JObjReqAnim = 0x8036F934, TUL_JObjAnim = 0x80370780,
              TUL_GObjFree = 0x80390228, TUL_JObjClearFlagsAll = 0x80371F9C, TUL_JObjSetFlagsAll = 0x80371D9C,
              TUL_SisLib_803A5CC4 = 0x803A5CC4;
// kState is the menu's shared record: the page byte at +0, the cursor as a u16 at +2, the toggled
// value at +4 and the confirm flag at +0x11. kRanges holds 12-byte entries that begin with a start
// frame and an end frame.
constexpr u32 kState = 0x804A04F0, kRanges = 0x803ED488, kBusy = 0x804D6BF4;
}  // namespace at

// The record at kUd has its own cursor byte at +1, 29 stage_on bytes from +2, the state byte at
// +0x1F and the joint pointers from +0x20. The stage bytes end right below the state, since 2 + 29
// = 0x1F.
constexpr u32 kGObj = 0x80BB0000, kUd = 0x80BB1000, kJoints = 0x80BB2000;  // joint k at kJoints + 0x100 * k
constexpr u32 kIcons = 0x80BC0000;                                            // icon i at kIcons + 0x100 * i

u32 joint(u32 k) { return kJoints + 0x100 * k; }
u32 icon(u32 i) { return kIcons + 0x100 * i; }
f32 range_end(u32 i) { return 55.0f + 10.0f * f32(i); }

// Runs the lookup and the display process over a hand-built record, while the joint calls and the
// update are stubs whose calls show up as text in log. The frees and flag calls are stubbed
// without text, so a test finds them through f.calls_to. Tests change memory or frame after
// construction and then call run.
struct Display {
  testing::PortFixture f;
  f64 frame = 0;
  std::vector<std::string> log;
  Display() {
    f.register_unit("vantor/mn/mnstagesw");
    menu_call_log::stub_joint_frames(f, log, frame);
    f.stub(at::mnStageSw_80236548, [this](rt::Cpu& c) {
      // Both flags are cut to their low byte, so the text does not depend on the upper bits of the
      // registers.
      log.push_back(fmt::format("update {:#x} {} {}", c.regs.gpr[3], c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF));
    });
    for (const u32 s : {at::TUL_GObjFree, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlagsAll, at::TUL_SisLib_803A5CC4,
                        at::mnStageSw_802359C8, at::mnStageSw_80236178})
      f.stub(s);
    const std::vector<u32> callees = {at::mn_8022F298,  at::TUL_JObjReqAnim,      at::TUL_JObjAnim,
                                      at::TUL_GObjFree, at::mnStageSw_80236548,   at::TUL_JObjClearFlagsAll,
                                      at::TUL_JObjSetFlagsAll, at::TUL_SisLib_803A5CC4, at::mnStageSw_802359C8,
                                      at::mnStageSw_80236178, at::mnStageSw_802364A0};
    menu_call_log::plant_sites(f, at::fn_80236998, callees, 8);
    // The spacing lets a start frame name its range: range 3 runs from 80 to 85 and range 4 from
    // 90 to 95.
    for (u32 i = 0; i < 5; ++i) {
      f.set_f32(at::kRanges + 12 * i, 50.0f + 10.0f * f32(i));
      f.set_f32(at::kRanges + 12 * i + 4, range_end(i));
      f.set_u32(at::kRanges + 12 * i + 8, 0xBDCCCCCD);
    }
    f.set_u32(kGObj + 0x2C, kUd);
    f.set_bytes(kUd, std::vector<u8>(180, 0));
    f.set_u8(kUd, 17);
    for (u32 k = 0; k < 6; ++k) f.set_u32(kUd + 0x20 + 4 * k, joint(k));
    // stage_on[i] = i odd.
    for (u32 i = 0; i < 29; ++i) f.set_u8(kUd + 2 + i, i & 1);
    // Icons 0..14 children of joint 3, 15..28 of joint 5, in order.
    for (u32 i = 0; i < 29; ++i) {
      // The next-sibling word is 0 at icons 14 and 28, which keeps the two columns apart: icon 15
      // can be reached only as the first child of joint 5, not by walking on from icon 14.
      const bool last = i == 14 || i == 28;
      f.set_u32(icon(i) + 0x08, last ? 0 : icon(i + 1));
    }
    f.set_u32(joint(3) + 0x10, icon(0));
    f.set_u32(joint(5) + 0x10, icon(15));
    f.set_u8(at::kState, 17);
    f.set_u8(at::kBusy, 0x33);
  }
  // The cursor exists twice, as a byte in the display's record and as a u16 in the shared state; a
  // difference between them is what counts as a move. The stores made by the call are kept in
  // last.
  void run(u8 state, u8 ud_cursor, u16 cursor, u8 value) {
    f.set_u8(kUd + 0x1F, state);
    f.set_u8(kUd + 1, ud_cursor);
    f.set_u16(at::kState + 2, cursor);
    f.set_u8(at::kState + 4, value);
    f.cpu().regs.gpr[3] = kGObj;
    last = f.call(at::fn_80236998);
  }
  u8 state() { return rt::read8(f.cpu(), kUd + 0x1F); }
  mem::WriteLog last;
};

TEST(MenuStageSwitchDisplay, IconsByTheirPlaceAmongTheColumnsChildren) {
  struct Case {
    u32 i;
    u32 result;
  };
  // The index counts as a byte: 0x110 is taken as 16, the second child of joint 5. Indices of 29
  // and above give 0.
  for (const Case k : {Case{0, icon(0)}, Case{5, icon(5)}, Case{14, icon(14)}, Case{15, icon(15)}, Case{28, icon(28)},
                       Case{0x110, icon(16)}, Case{29, 0}, Case{40, 0}}) {
    SCOPED_TRACE(k.i);
    Display t;
    t.f.cpu().regs.gpr[3] = kUd;
    t.f.cpu().regs.gpr[4] = k.i;
    t.f.call(at::mnStageSw_802364A0);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
  }
  // A column with no children gives 0 for each of its icons.
  Display t;
  t.f.set_u32(joint(3) + 0x10, 0);
  t.f.cpu().regs.gpr[3] = kUd;
  t.f.cpu().regs.gpr[4] = 7;
  t.f.call(at::mnStageSw_802364A0);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
}

// With the page left at 17 and the state at 0, a call only compares. A move is a cursor that
// differs from the record's, and a change is a value that differs from the stage_on byte under the
// shared cursor.
TEST(MenuStageSwitchDisplay, ChangeDetectionInTheIdleState) {
  struct Case {
    const char* what;
    u8 ud_cursor;
    u16 cursor;
    u8 value;
    u32 moved, changed;
  };
  // Odd stages start on, so value 1 on stage 5 is no change, value 1 on stage 4 is one, and value
  // 0 on stage 7 is both a move and a change.
  const Case cases[] = {
      {"nothing", 4, 4, 0, 0, 0},
      {"a move onto a stage whose value is loaded", 4, 5, 1, 1, 0},
      {"a change", 4, 4, 1, 0, 1},
      {"both", 4, 7, 0, 1, 1},
      {"a cursor outside the icons sees nothing", 0xFF, 0xFFFF, 1, 0, 0},
      {"a cursor of 29 sees nothing", 29, 29, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Display t;
    // These 31 bytes are everything below the state byte. The snapshot comes before run stores the
    // case's cursor byte, so byte 1 of the expectation is filled in from the case.
    std::vector<u8> before(31);
    for (u32 i = 0; i < 31; ++i) before[i] = rt::read8(t.f.cpu(), kUd + i);
    t.run(0, k.ud_cursor, k.cursor, k.value);
    EXPECT_EQ(t.log, (std::vector<std::string>{fmt::format("update {:#x} {} {}", kGObj, k.moved, k.changed)}));
    std::vector<u8> after = before;
    after[1] = k.moved ? u8(k.cursor) : k.ud_cursor;
    if (k.changed) after[2 + k.cursor] = k.value;
    for (u32 i = 0; i < 31; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), kUd + i), after[i]) << i;
    // Looks at the stores themselves, so even rewriting the state or a joint pointer with its old
    // value fails.
    for (const mem::WriteLogEntry& e : t.last)
      if (e.addr >= kUd + 0x1F && e.addr < kUd + 0x100) ADD_FAILURE() << std::hex << e.addr;
  }
}

TEST(MenuStageSwitchDisplay, LeaveDetectionAndTheRanges) {
  const std::string anim = fmt::format("anim {:#x}", joint(1)), frame = fmt::format("frame {:#x}", joint(1));
  const auto req = [](u32 r) { return fmt::format("req {:#x} {}", joint(1), 50.0f + 10.0f * f32(r)); };
  const std::string none = fmt::format("update {:#x} 0 0", kGObj);
  const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    u8 state, page, confirmed;
    f64 frame;
    std::vector<std::string> log;
    u8 state_after;
  };
  // Leaving requests the closing range and takes the range step in the same call, hence two anim
  // entries. State 2 plays range 3 and state 4 range 4. The update then sees 0 0 because the state
  // is already closing, while state 1 still reports the changed value as 0 1. A NaN frame compares
  // false with the end, so the state stays.
  const Case cases[] = {
      {"idle, leaving back", 0, 15, 0, 0, {req(3), anim, frame, anim, none}, 2},
      {"idle, leaving on", 0, 15, 1, 0, {req(4), anim, frame, anim, none}, 4},
      {"opening back, leaving", 3, 13, 0, 0, {req(3), anim, frame, anim, none}, 2},
      {"opening does not see the page", 1, 15, 0, 0, {frame, anim, fmt::format("update {:#x} 0 1", kGObj)}, 1},
      {"closing back goes on", 2, 15, 0, range_end(3) - 1, {frame, anim, none}, 2},
      {"closing back: a NaN frame never ends", 2, 15, 0, kNaN, {frame, anim, none}, 2},
      {"opening: a NaN frame never ends", 1, 15, 0, kNaN, {frame, anim, fmt::format("update {:#x} 0 1", kGObj)}, 1},
      {"closing ends", 4, 15, 1, range_end(4), {}, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Display t;
    t.frame = k.frame;
    t.f.set_u8(at::kState, k.page);
    t.f.set_u8(at::kState + 0x11, k.confirmed);
    // A changed value on the cursor's stage: detected only while not closing.
    t.run(k.state, 4, 4, 1);
    // Frame 95 is exactly the end of range 4, so the end itself already counts as reached. Neither
    // anim nor update follows, and the case's own log and state_after are not consulted.
    if (k.state == 4) {
      // The labels freed, then the GObj: nothing else.
      ASSERT_EQ(t.log, (std::vector<std::string>{frame}));
      // One label for each of the 29 icons.
      const auto frees = t.f.calls_to(at::TUL_SisLib_803A5CC4);
      EXPECT_EQ(frees.size(), 29u);
      const auto gone = t.f.calls_to(at::TUL_GObjFree);
      ASSERT_EQ(gone.size(), 1u);
      EXPECT_EQ(gone[0].arg(3), kGObj);
      continue;
    }
    EXPECT_EQ(t.log, k.log);
    EXPECT_EQ(t.state(), k.state_after);
  }
}

}  // namespace
}  // namespace korv::game::menu_stage_switch_display
