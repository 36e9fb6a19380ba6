// The dronfeld event director and scene panel on the port fixture: the
// director's on-init, wait and event choice (draws, the frame's halfwords,
// missing partners), the panel's on-init and column switching, its
// collision-joint pass, and the waiting, held and clear displays.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_events_test {
namespace stage_dronfeld_events_test {
namespace {

// These routines are stubbed for the whole fixture. kHeld and kWaiting below are entries of the
// unit itself, and a test stubs them only when it looks at the director alone.
constexpr u32 kWind = 0x800115F4, kJointPass = 0x80058560, kDefer = 0x801C10B8, kMapGObj = 0x801C2BA4,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kAnim = 0x801C8138, kHide = 0x80371D9C,
              kDirty = 0x803732E8, kRandi = 0x80380580, kAssert = 0x80388220;

constexpr u32 kDirectorInit = 0x8021707C, kDirectorFrame = 0x802171D4, kPanelInit = 0x80217450,
              kPanelFrame = 0x802174EC, kWaiting = 0x80218060, kHeld = 0x802181B4, kClear = 0x80218260;

// The table holds rows of five halfwords, 10 bytes each. A halfword of 0xFFFF marks an empty
// entry; otherwise its low byte is the animation id.
constexpr u32 kParams = 0x80640000, kTable = 0x803E7A68;

// Map objects by index: GObj, record, joint.
constexpr u32 gobj(u32 i) { return 0x80600000 + 0x1000 * i; }
constexpr u32 rec(u32 i) { return gobj(i) + 0x400; }
constexpr u32 joint(u32 i) { return gobj(i) + 0x800; }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the assert stub to leave the routine at that point, so nothing after the failed
// assertion runs.
struct Stop {};

struct DronfeldEvents : ::testing::Test {
  testing::PortFixture f;
  std::deque<u32> draws;
  std::vector<std::pair<u16, u16>> choices_seen;  // the frame's two halfwords at each draw
  // One flag per map object. The lookup stub gives 0 for an object switched off here and for an
  // index past the end.
  std::vector<bool> present = std::vector<bool>(10, true);

  DronfeldEvents() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kWind, kJointPass, kDefer, kInitColl, kUpdateColl, kAnim, kHide, kDirty}) f.stub(s);
    f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      // At the time of a draw r1 still points to the caller's frame. The two halfwords mean
      // something only when the director is choosing an event, so only those tests look at them.
      choices_seen.push_back({rt::read16(c, c.regs.gpr[1] + 0x1C), rt::read16(c, c.regs.gpr[1] + 0x1E)});
      ASSERT_FALSE(draws.empty()) << "a draw too many";
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
    f.stub(kMapGObj, [this](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3];
      c.regs.gpr[3] = i < present.size() && present[i] ? gobj(i) : 0;
    });
    for (u32 i = 0; i < 10; ++i) {
      f.set_u32(gobj(i) + 0x2C, rec(i));
      f.set_u32(gobj(i) + 0x28, joint(i));
      f.set_u32(rec(i) + 0x14, 0x80 + i);
    }
    // The director reads its wait bounds at +0x00 and +0x04 of this block; the panel reads its
    // switching period's bounds at +0x08 and +0x0C.
    f.set_u32(0x804D6AB0, kParams);
    // Rows 0..7: entry (row, column) = 0x10 * row + column, some missing.
    for (u32 r = 0; r < 8; ++r)
      for (u32 c = 0; c < 5; ++c) set_entry(r, c, u16(0x10 * r + c));
  }
  // Entry (4, 3) lies at kTable + 46. The default values spell out their position, so id 0x43 can
  // only come from row 4, column 3.
  void set_entry(u32 row, u32 column, u16 v) { f.set_u16(kTable + 10 * row + 2 * column, v); }
  void param(u32 off, u32 v) { f.set_u32(kParams + off, v); }
  // Arguments go into r3 upwards, and the write log is returned for tests that check which bytes
  // were written and in what order.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  std::vector<u32> anim_of(const testing::StubCall& c) { return {c.arg(3), c.arg(4), c.arg(5)}; }
};

// ---- director ----

TEST_F(DronfeldEvents, DirectorOnInitStandsDormantWithAWait) {
  struct Case {
    u32 a, b;  // parameter +0x00, +0x04
    std::vector<u32> draws;
    std::vector<u32> asked;
    u16 wait;
  };
  // The draw asks for the difference of the bounds and is added to the lower one, in whichever
  // order they are given. For 5 and 2 it asks for 3, and a draw of 1 gives 2 + 1 = 3. For -3 and 4
  // it asks for 7, and -3 + 1 = -2 is stored as 0xFFFE.
  const Case cases[] = {
      {5, 2, {1}, {3}, 3},                   // between 2 and 5
      {2, 5, {0}, {3}, 2},
      {7, 7, {}, {}, 7},                     // equal bounds: no draw
      {0xFFFFFFFD, 4, {1}, {7}, 0xFFFE},     // -3 .. 4, kept as 16 bits
      {0x12345, 0x12345, {}, {}, 0x2345},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    param(0x00, c.a);
    param(0x04, c.b);
    draws.assign(c.draws.begin(), c.draws.end());
    // The fill makes untouched bytes visible: +0xC5, the current event, still holds 0xAA in the
    // word checked below.
    f.set_u32(rec(2) + 0xC4, 0xAAAAAAAA);
    f.set_u32(joint(2) + 0x14, 0);
    const mem::WriteLog log = call(kDirectorInit, {gobj(2)});
    EXPECT_EQ(args_of(kRandi, 3), c.asked) << c.a << " " << c.b;
    EXPECT_EQ(half(rec(2) + 0xC8), c.wait);
    EXPECT_EQ(word(rec(2) + 0xC4), 0x01AA0001u);  // dormant, previous 0, waiting
    EXPECT_EQ(word(joint(2) + 0x40), bits(1.0f));
    std::vector<u32> expected{kInitColl, kDirty, kAnim};
    if (!c.asked.empty()) expected.push_back(kRandi);
    expected.push_back(kDefer);
    EXPECT_EQ(targets(), expected);
    const auto coll = f.calls_to(kInitColl).at(0);
    EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{joint(2), 0x82}));
    EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(2), 0x82, 0}));
    const auto defer = f.calls_to(kDefer).at(0);
    EXPECT_EQ((std::vector<u32>{defer.arg(3), defer.arg(4)}), (std::vector<u32>{gobj(2), 0x8021706C}));
    // Only writes to the four state bytes are kept from the log, to pin their order. The final
    // values alone would not show it.
    std::vector<u32> bytes;
    for (const auto& e : log)
      if (e.addr >= rec(2) + 0xC4 && e.addr < rec(2) + 0xC8) bytes.push_back(e.addr - rec(2));
    EXPECT_EQ(bytes, (std::vector<u32>{0xC4, 0xC7, 0xC6}));
  }
}

TEST_F(DronfeldEvents, DirectorOnInitMarksItsJointByTheDirtyRule) {
  // Equal bounds need no draw, so the queue can stay empty here.
  param(0x00, 1);
  param(0x04, 1);
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Flag 0x40 on its own suppresses the call, but not when 0x00800000 is set with it. With
  // 0x02000000 set there is no call either, even beside 0x00800000.
  for (const Case& c : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02800000, false}}) {
    f.clear_calls();
    f.set_u32(joint(2) + 0x14, c.flags);
    call(kDirectorInit, {gobj(2)});
    EXPECT_EQ(args_of(kDirty, 3), c.dirty ? std::vector<u32>{joint(2)} : std::vector<u32>{}) << std::hex << c.flags;
  }
}

TEST_F(DronfeldEvents, DirectorOnInitAssertsWithoutAJoint) {
  // The joint is needed right after the collision set-up, so the call list ends with kInitColl and
  // the assert: no animation is started and no wait is drawn.
  f.set_u32(gobj(2) + 0x28, 0);
  f.cpu().regs.gpr[3] = gobj(2);
  EXPECT_THROW(f.call(kDirectorInit), Stop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(4), a.arg(5)}), (std::vector<u32>{0x804D4920, 962, 0x804D4928}));
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kAssert}));
}

// The four bytes are record +0xC4 to +0xC7 in order, and wait is the halfword at +0xC8.
struct DirectorState {
  u8 dormant, event, previous, waiting;
  u16 wait;
};

TEST_F(DronfeldEvents, DirectorCountsOnlyWhenAwakeAndWaiting) {
  // With both displays stubbed, an event or display started by mistake would appear as an extra
  // entry in the call list.
  f.stub(kHeld);
  f.stub(kWaiting);
  struct Case {
    DirectorState before;
    u16 wait_after;
  };
  // The wait is compared with zero and not by sign, so 0x8000 counts down to 0x7FFF. 0x0100 checks
  // the borrow between its two bytes, and 0xFF shows that any non-zero waiting byte will do.
  const Case cases[] = {
      {{1, 0, 0, 1, 5}, 5},        // dormant
      {{0, 4, 3, 0, 5}, 5},        // an event runs
      {{0, 4, 3, 1, 5}, 4},
      {{0, 4, 3, 1, 0x8000}, 0x7FFF},
      {{0, 4, 3, 1, 0x0100}, 0x00FF},
      {{0, 4, 3, 0xFF, 2}, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(rec(2) + 0xC4, c.before.dormant);
    f.set_u8(rec(2) + 0xC5, c.before.event);
    f.set_u8(rec(2) + 0xC6, c.before.previous);
    f.set_u8(rec(2) + 0xC7, c.before.waiting);
    f.set_u16(rec(2) + 0xC8, c.before.wait);
    call(kDirectorFrame, {gobj(2)});
    EXPECT_EQ(half(rec(2) + 0xC8), c.wait_after) << c.before.wait;
    // The collision update and the wind call run in each frame, even while the director is
    // dormant.
    EXPECT_EQ(targets(), (std::vector<u32>{kUpdateColl, kWind}));
    EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{gobj(2)}));
    EXPECT_EQ(byte(rec(2) + 0xC5), c.before.event);
  }
}

TEST_F(DronfeldEvents, DirectorChoosesTheOtherEventThanLastTime) {
  f.stub(kHeld);
  f.stub(kWaiting);
  struct Case {
    u8 last;
    std::vector<u32> draws;
    u8 chosen;
    u32 started;  // the map object triggered
  };
  // A draw of 0 means event 3, which triggers object 8, and 1 means event 4, which triggers object
  // 3. A draw equal to the last event is thrown away: after 4, the draws 1, 1, 1, 0 reject three
  // times and settle on 3. With 0 as the last event the first draw stands.
  const Case cases[] = {
      {0, {0}, 3, 8}, {0, {1}, 4, 3}, {3, {0, 0, 1}, 4, 3}, {4, {1, 0}, 3, 8}, {4, {1, 1, 1, 0}, 3, 8},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    choices_seen.clear();
    draws.assign(c.draws.begin(), c.draws.end());
    f.set_u8(rec(2) + 0xC4, 0);
    f.set_u8(rec(2) + 0xC5, c.last);
    // A value that is no event, so the check on +0xC6 proves that the last event was copied there.
    f.set_u8(rec(2) + 0xC6, 0x77);
    f.set_u8(rec(2) + 0xC7, 1);
    // A wait of 1 reaches 0 in this frame, and the choice is made in the same frame.
    f.set_u16(rec(2) + 0xC8, 1);
    f.set_u8(rec(3) + 0xC4, 0);
    f.set_u8(rec(8) + 0xC4, 0);
    call(kDirectorFrame, {gobj(2)});
    EXPECT_EQ(byte(rec(2) + 0xC5), c.chosen) << int(c.last);
    EXPECT_EQ(byte(rec(2) + 0xC6), c.last);
    EXPECT_EQ(byte(rec(2) + 0xC7), 0);
    EXPECT_EQ(half(rec(2) + 0xC8), 0u);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>(c.draws.size(), 2));
    for (const auto& seen : choices_seen) EXPECT_EQ(seen, (std::pair<u16, u16>{3, 4}));
    EXPECT_EQ(byte(rec(c.started) + 0xC4), 1);
    EXPECT_EQ(byte(rec(c.started == 3 ? 8 : 3) + 0xC4), 0);
    // The held display is called with the object that was just triggered.
    EXPECT_EQ(args_of(kHeld, 3), (std::vector<u32>{gobj(c.started)}));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{c.started}));
    EXPECT_EQ(targets().back(), kWind);
  }
}

TEST_F(DronfeldEvents, DirectorRewritesTheChoicesBeforeEachDraw) {
  f.stub(kHeld);
  // A draw that spoils the frame's halfwords: the next draw sees them rewritten.
  f.stub(kRandi, [this](rt::Cpu& c) {
    choices_seen.push_back({rt::read16(c, c.regs.gpr[1] + 0x1C), rt::read16(c, c.regs.gpr[1] + 0x1E)});
    // The last event is 4 and the first draw picks the second halfword, also 4, so a second draw
    // follows. If the 4s written here stayed, its 0 would pick 4 again and the loop would not end;
    // with the values rewritten it picks 3.
    if (choices_seen.size() == 1) rt::write32(c, c.regs.gpr[1] + 0x1C, 0x00040004);
    c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
    if (draws.empty()) return;
    draws.pop_front();
  });
  draws = {1, 0};
  f.set_u8(rec(2) + 0xC4, 0);
  f.set_u8(rec(2) + 0xC5, 4);
  f.set_u8(rec(2) + 0xC7, 1);
  f.set_u16(rec(2) + 0xC8, 1);
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(choices_seen, (std::vector<std::pair<u16, u16>>{{3, 4}, {3, 4}}));
  EXPECT_EQ(byte(rec(2) + 0xC5), 3);
}

// The event is recorded and the held display is still called, with whatever the lookup returned: 0
// for an absent object, or the object itself when only its record is absent.
TEST_F(DronfeldEvents, DirectorGoesOnWhenItsPartnersAreMissing) {
  f.stub(kHeld);
  for (const bool no_gobj : {true, false}) {
    f.clear_calls();
    draws = {0};
    present[8] = !no_gobj;
    f.set_u32(gobj(8) + 0x2C, no_gobj ? rec(8) : 0);
    f.set_u8(rec(8) + 0xC4, 0);
    f.set_u8(rec(2) + 0xC4, 0);
    f.set_u8(rec(2) + 0xC5, 4);
    f.set_u8(rec(2) + 0xC7, 1);
    f.set_u16(rec(2) + 0xC8, 1);
    call(kDirectorFrame, {gobj(2)});
    EXPECT_EQ(byte(rec(2) + 0xC5), 3);
    EXPECT_EQ(byte(rec(8) + 0xC4), 0);
    EXPECT_EQ(args_of(kHeld, 3), (std::vector<u32>{no_gobj ? 0u : gobj(8)}));
  }
}

TEST_F(DronfeldEvents, DirectorWithNoWaitLeftShowsAWaitingDisplayAndWaitsAgain) {
  f.stub(kWaiting);
  struct Case {
    u32 a, b;
    std::vector<u32> draws;
    u16 wait;
  };
  // The new wait follows the same rule as in the on-init: 10 and 4 ask for 6 and give 4 + 5 = 9,
  // while 4 and -4 ask for 8 and give -4 + 3 = -1, stored as 0xFFFF.
  for (const Case& c : {Case{10, 4, {5}, 9}, Case{6, 6, {}, 6}, Case{4, 0xFFFFFFFC, {3}, 0xFFFF}}) {
    f.clear_calls();
    param(0x00, c.a);
    param(0x04, c.b);
    draws.assign(c.draws.begin(), c.draws.end());
    f.set_u8(rec(2) + 0xC4, 0);
    f.set_u8(rec(2) + 0xC7, 1);
    // A wait that is already 0 is not lowered. This is the branch that shows the waiting display
    // and draws a new wait, unlike a wait that runs out during the frame, which leads to an event.
    f.set_u16(rec(2) + 0xC8, 0);
    call(kDirectorFrame, {gobj(2)});
    std::vector<u32> expected{kWaiting};
    if (!c.draws.empty()) expected.push_back(kRandi);
    expected.insert(expected.end(), {kUpdateColl, kWind});
    EXPECT_EQ(targets(), expected) << c.a << " " << c.b;
    EXPECT_EQ(args_of(kWaiting, 3), (std::vector<u32>{0}));
    EXPECT_EQ(half(rec(2) + 0xC8), c.wait);
    EXPECT_EQ(byte(rec(2) + 0xC7), 1);  // still waiting to choose
  }
}

// kHeld is not stubbed here, so one queue serves both routines: the director takes the 1 and the
// held display takes the 6. The resulting id is entry (6, 0), which is 0x60.
TEST_F(DronfeldEvents, DirectorStartsThePanelsHeldDisplayThroughThePort) {
  // The ported director with the ported held display: row drawn, column 0 shown.
  f.set_u8(rec(5) + 0xC8, 8);
  draws = {1, 6};  // event 4, then row 6
  f.set_u8(rec(2) + 0xC4, 0);
  f.set_u8(rec(2) + 0xC5, 3);
  f.set_u8(rec(2) + 0xC7, 1);
  f.set_u16(rec(2) + 0xC8, 1);
  call(kDirectorFrame, {gobj(2)});
  EXPECT_EQ(byte(rec(3) + 0xC4), 1);
  EXPECT_EQ(byte(rec(5) + 0xC7), 6);
  EXPECT_EQ(byte(rec(5) + 0xC9), 0);
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x60);
  EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, 0x60}));
}

// ---- panel ----

TEST_F(DronfeldEvents, PanelOnInitStartsDormantWithNoRow) {
  // The fill shows which bytes the on-init leaves alone: +0xC5 and +0xCB still hold 0x5A
  // afterwards.
  for (u32 o = 0xC4; o < 0xD0; ++o) f.set_u8(rec(5) + o, 0x5A);
  const mem::WriteLog log = call(kPanelInit, {gobj(5)});
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kHide, kDefer}));
  const auto coll = f.calls_to(kInitColl).at(0);
  EXPECT_EQ((std::vector<u32>{coll.arg(3), coll.arg(4)}), (std::vector<u32>{joint(5), 0x85}));
  const auto hide = f.calls_to(kHide).at(0);
  EXPECT_EQ((std::vector<u32>{hide.arg(3), hide.arg(4)}), (std::vector<u32>{joint(5), 0x10}));
  const auto defer = f.calls_to(kDefer).at(0);
  EXPECT_EQ((std::vector<u32>{defer.arg(3), defer.arg(4)}), (std::vector<u32>{gobj(5), 0x80217440}));
  EXPECT_EQ(byte(rec(5) + 0xC4), 1);
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x5A);
  EXPECT_EQ(byte(rec(5) + 0xC6), 0xFF);
  // Rows run from 0 to 7, so 8 stands for no row. In the excluded-row byte that follows, 8
  // likewise rules out none of them.
  EXPECT_EQ(byte(rec(5) + 0xC7), 8);
  EXPECT_EQ(byte(rec(5) + 0xC8), 8);
  EXPECT_EQ(byte(rec(5) + 0xC9), 0);
  EXPECT_EQ(byte(rec(5) + 0xCA), 0);
  EXPECT_EQ(byte(rec(5) + 0xCB), 0x5A);
  EXPECT_EQ(half(rec(5) + 0xCC), 0u);
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr >= rec(5) + 0xC4 && e.addr < rec(5) + 0xD0) order.push_back(e.addr - rec(5));
  EXPECT_EQ(order, (std::vector<u32>{0xC7, 0xC8, 0xC9, 0xCA, 0xCC, 0xC6, 0xC4}));
}

// The bytes are record +0xC4 to +0xCA in order, and counter is the halfword at +0xCC. Requested is
// the animation id last asked for, handled the one the collision-joint pass last dealt with.
struct PanelState {
  u8 dormant, requested, handled, row, excluded, column, previous;
  u16 counter;
};

void set_panel(testing::PortFixture& f, const PanelState& s) {
  f.set_u8(rec(5) + 0xC4, s.dormant);
  f.set_u8(rec(5) + 0xC5, s.requested);
  f.set_u8(rec(5) + 0xC6, s.handled);
  f.set_u8(rec(5) + 0xC7, s.row);
  f.set_u8(rec(5) + 0xC8, s.excluded);
  f.set_u8(rec(5) + 0xC9, s.column);
  f.set_u8(rec(5) + 0xCA, s.previous);
  f.set_u16(rec(5) + 0xCC, s.counter);
}

TEST_F(DronfeldEvents, PanelCountsDownAndSwitchesAfterTheCounterWasNegative) {
  // Equal bounds make the new counter 9 without a draw, so the one queued draw is for the column.
  param(0x08, 9);
  param(0x0C, 9);
  struct Case {
    PanelState before;
    u16 counter_after;
    bool switched;
  };
  // The counter is signed. A frame that finds it at 0 still only lowers it to -1, and the next
  // frame switches, so a counter of 5 switches on the seventh frame. A panel that is dormant, has
  // no row or shows column 0 does not count at all.
  const Case cases[] = {
      {{0, 0x21, 0x21, 2, 8, 1, 0, 5}, 4, false},
      {{0, 0x21, 0x21, 2, 8, 1, 0, 0}, 0xFFFF, false},  // tested before the decrement
      {{0, 0x21, 0x21, 2, 8, 1, 0, 0xFFFF}, 9, true},
      {{0, 0x21, 0x21, 2, 8, 1, 0, 0x8000}, 9, true},
      {{0, 0x21, 0x21, 2, 8, 1, 0, 0x7FFF}, 0x7FFE, false},
      {{1, 0x21, 0x21, 2, 8, 1, 0, 0xFFFF}, 0xFFFF, false},  // dormant
      {{0, 0x21, 0x21, 8, 8, 1, 0, 0xFFFF}, 0xFFFF, false},  // no row
      {{0, 0x20, 0x20, 2, 8, 0, 0, 0xFFFF}, 0xFFFF, false},  // held display
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_panel(f, c.before);
    // The column is the draw plus 1, so column 0, the held display's, cannot come up in a switch.
    draws = {2};  // column 3
    call(kPanelFrame, {gobj(5)});
    EXPECT_EQ(half(rec(5) + 0xCC), c.counter_after) << c.before.counter << " " << int(c.before.dormant);
    EXPECT_EQ(f.calls_to(kAnim).size(), c.switched ? 1u : 0u);
    if (c.switched) {
      EXPECT_EQ(byte(rec(5) + 0xCA), 1);
      EXPECT_EQ(byte(rec(5) + 0xC9), 3);
      EXPECT_EQ(byte(rec(5) + 0xC5), 0x23);
      EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, 0x23}));
    }
    EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{gobj(5)}));
  }
}

TEST_F(DronfeldEvents, PanelSwitchNeverRepeatsAColumnNorTakesAnEmptyOne) {
  param(0x08, 3);
  param(0x0C, 11);
  set_entry(4, 2, 0xFFFF);
  set_entry(4, 4, 0xFFFF);
  set_entry(4, 3, 0x0085);  // a usable entry with a high animation id
  set_panel(f, {0, 0x41, 0x41, 4, 8, 1, 0, 0xFFFF});
  // The first four draws each ask for 4. The last asks for 11 - 3 = 8, the span of the period.
  draws = {0, 1, 3, 2, 5};  // 1 repeats, 2 and 4 are empty, 3 is taken; then the period
  call(kPanelFrame, {gobj(5)});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{4, 4, 4, 4, 8}));
  EXPECT_EQ(byte(rec(5) + 0xC9), 3);
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x85);
  EXPECT_EQ(half(rec(5) + 0xCC), 8u);  // 3 + 5
  EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, 0x85}));
  // The animation changed: the collision-joint pass runs and the id is handled.
  EXPECT_EQ(f.calls_to(kJointPass).size(), 1u);
  // The pass runs in the same frame as the switch, so the next frame finds both ids equal and does
  // not repeat it.
  EXPECT_EQ(byte(rec(5) + 0xC6), 0x85);
  EXPECT_EQ(targets().back(), kJointPass);
}

// Emptiness is tested on the whole halfword before it is cut to its low byte. 0x00FF therefore
// gives id 0xFF and 0xFF00 gives id 0, although each has one byte of 0xFF.
TEST_F(DronfeldEvents, PanelEntryOnlyMinusOneIsEmpty) {
  param(0x08, 1);
  param(0x0C, 1);
  set_entry(6, 2, 0x00FF);  // animation 0xFF, usable
  set_entry(6, 3, 0xFF00);  // animation 0, usable
  set_entry(6, 4, 0xFFFF);
  struct Case {
    u32 draw;
    u8 id;
  };
  for (const Case& c : {Case{1, 0xFF}, Case{2, 0x00}}) {
    f.clear_calls();
    set_panel(f, {0, 0x61, 0x61, 6, 8, 1, 0, 0xFFFF});
    draws = {c.draw};
    call(kPanelFrame, {gobj(5)});
    EXPECT_EQ(byte(rec(5) + 0xC9), c.draw + 1);
    EXPECT_EQ(byte(rec(5) + 0xC5), c.id);
  }
}

TEST_F(DronfeldEvents, PanelPassRunsWhenTheRequestedIdChangesEvenWhenDormant) {
  struct Case {
    u8 requested, handled;
    bool pass;
  };
  // Only a difference between the two ids matters. A request of 0 counts as a change from 0xFF,
  // while a request of 0xFF after the on-init does not.
  for (const Case& c : {Case{0x21, 0xFF, true}, Case{0xFF, 0xFF, false}, Case{0x21, 0x21, false}, Case{0, 0xFF, true}}) {
    f.clear_calls();
    set_panel(f, {1, c.requested, c.handled, 8, 8, 0, 0, 0});
    call(kPanelFrame, {gobj(5)});
    EXPECT_EQ(f.calls_to(kJointPass).size(), c.pass ? 1u : 0u) << int(c.requested) << " " << int(c.handled);
    EXPECT_EQ(byte(rec(5) + 0xC6), c.requested);
    // The collision update comes before the joint pass, so the pass is not the first call even
    // when it runs.
    EXPECT_EQ(targets().front(), kUpdateColl);
  }
}

TEST_F(DronfeldEvents, WaitingDisplayAtTheStartShowsRowTwoColumnOne) {
  param(0x08, 20);
  param(0x0C, 30);
  // The panel starts with no row and a previous column of 4, so the checks below show that both
  // are overwritten.
  set_panel(f, {1, 0, 0xFF, 8, 8, 0, 4, 0});
  draws = {7};
  // With an argument of 1 neither row nor column is drawn. The only draw is for the period: it
  // asks for 30 - 20 = 10, and 20 + 7 gives 27.
  call(kWaiting, {1});
  EXPECT_EQ(byte(rec(5) + 0xC7), 2);
  EXPECT_EQ(byte(rec(5) + 0xC9), 1);
  EXPECT_EQ(byte(rec(5) + 0xCA), 0);
  EXPECT_EQ(half(rec(5) + 0xCC), 27u);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{10}));
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x21);
  EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, 0x21}));
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{5}));
}

TEST_F(DronfeldEvents, WaitingDisplayDrawsAUsableRowAndColumn) {
  param(0x08, 4);
  param(0x0C, 4);
  set_entry(1, 1, 0xFFFF);
  set_entry(5, 2, 0xFFFF);
  set_entry(5, 3, 0xFFFF);
  set_panel(f, {0, 0, 0, 8, 3, 2, 2, 0});  // row 3 excluded
  // A row is turned down if it is the excluded one or if its column 1 is empty. Row 5 passes
  // although columns 2 and 3 are empty, because those are sorted out by the column draws that
  // follow. Equal period bounds add no draw.
  draws = {3, 1, 5, 1, 2, 0};  // row 3 excluded, 1 empty, 5; columns 2, 3 empty, 1
  call(kWaiting, {0});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{8, 8, 8, 4, 4, 4}));
  EXPECT_EQ(byte(rec(5) + 0xC7), 5);
  EXPECT_EQ(byte(rec(5) + 0xC9), 1);
  EXPECT_EQ(byte(rec(5) + 0xCA), 0);
  EXPECT_EQ(half(rec(5) + 0xCC), 4u);
  EXPECT_EQ(byte(rec(5) + 0xC5), 0x51);
  EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, 0x51}));
}

// With column 1 empty in all rows no draw can succeed. The stub repeats one value for ever, so a
// search without a limit would hang here; the test asks for fewer than 100 draws.
TEST_F(DronfeldEvents, WaitingDisplayWithNoUsableRowEnds) {
  param(0x08, 4);
  param(0x0C, 4);
  for (u32 r = 0; r < 8; ++r) set_entry(r, 1, 0xFFFF);
  set_panel(f, {0, 0x33, 0x33, 3, 8, 2, 1, 7});
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  call(kWaiting, {0});
  EXPECT_LT(f.calls_to(kRandi).size(), 100u);
}

TEST_F(DronfeldEvents, ColumnSwitchWithNoOtherUsableColumnEnds) {
  param(0x08, 4);
  param(0x0C, 4);
  // Row 3 keeps only column 1, which is the one already shown, so both the repeat rule and the
  // empty rule leave nothing to pick. The search has to stop and let the frame go on to its
  // collision update.
  for (const u32 col : {2u, 3u, 4u}) set_entry(3, col, 0xFFFF);
  set_panel(f, {0, 0x31, 0x31, 3, 8, 1, 0, 0xFFFF});
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kPanelFrame, {gobj(5)});
  EXPECT_LT(f.calls_to(kRandi).size(), 100u);
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{gobj(5)}));
}

TEST_F(DronfeldEvents, HeldDisplayShowsColumnZeroOfADrawnRow) {
  set_entry(6, 0, 0xFFFF);  // not tested: shown as 0xFF
  struct Case {
    u8 excluded;
    std::vector<u32> draws;
    u8 row, id;
  };
  // Only the excluded row is drawn again: with row 2 excluded, the draws 2, 2, 7 end on row 7.
  // Column 0 is then shown without a column draw.
  for (const Case& c : {Case{8, {2}, 2, 0x20}, Case{2, {2, 2, 7}, 7, 0x70}, Case{8, {6}, 6, 0xFF}}) {
    f.clear_calls();
    set_panel(f, {0, 0, 0, 8, c.excluded, 3, 2, 0x1234});
    draws.assign(c.draws.begin(), c.draws.end());
    // The argument is junk to show that the routine does not depend on it, although the director
    // passes the triggered object.
    call(kHeld, {0xDEAD});
    EXPECT_EQ(args_of(kRandi, 3), std::vector<u32>(c.draws.size(), 8));
    EXPECT_EQ(byte(rec(5) + 0xC7), c.row);
    EXPECT_EQ(byte(rec(5) + 0xC9), 0);
    EXPECT_EQ(byte(rec(5) + 0xCA), 0);
    EXPECT_EQ(half(rec(5) + 0xCC), 0u);
    EXPECT_EQ(byte(rec(5) + 0xC5), c.id);
    EXPECT_EQ(anim_of(f.calls_to(kAnim).at(0)), (std::vector<u32>{gobj(5), 0x85, c.id}));
  }
}

TEST_F(DronfeldEvents, PanelRoutinesDoNothingWithoutThePanel) {
  for (const bool no_gobj : {true, false}) {
    // The two ways of having no panel: the lookup gives 0, or it gives an object whose record
    // pointer is 0.
    present[5] = !no_gobj;
    f.set_u32(gobj(5) + 0x2C, no_gobj ? rec(5) : 0);
    for (const auto& [at, arg] : {std::pair<u32, u32>{kWaiting, 1}, {kWaiting, 0}, {kHeld, 0}, {kClear, 0}}) {
      f.clear_calls();
      draws.clear();
      const mem::WriteLog log = call(at, {arg});
      // The map objects, the parameters and the table all lie below 0x81000000, so this bound
      // proves that none of them was written. The stack may be.
      for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u) << std::hex << at;
      EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj})) << std::hex << at;
      EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{5}));
    }
  }
}

// Row 8 stops the column switching, since a frame with no row does not count down.
TEST_F(DronfeldEvents, ClearForgetsTheRowAndHidesThePanel) {
  set_panel(f, {0, 0x21, 0x21, 2, 8, 1, 0, 3});
  call(kClear, {0});
  EXPECT_EQ(byte(rec(5) + 0xC7), 8);
  const auto hide = f.calls_to(kHide).at(0);
  EXPECT_EQ((std::vector<u32>{hide.arg(3), hide.arg(4)}), (std::vector<u32>{joint(5), 0x10}));
  // Without a joint tree only the row is forgotten.
  f.clear_calls();
  // The row is set to 4 again so that the second run has something to clear, and hiding is skipped
  // because there is no joint to hide.
  f.set_u32(gobj(5) + 0x28, 0);
  f.set_u8(rec(5) + 0xC7, 4);
  call(kClear, {0});
  EXPECT_EQ(byte(rec(5) + 0xC7), 8);
  EXPECT_TRUE(f.calls_to(kHide).empty());
}

}  // namespace
}  // namespace stage_dronfeld_events_test
}  // namespace korv::game::stage_dronfeld_events_test
