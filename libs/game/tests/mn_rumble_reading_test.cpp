// The rumble menu's screen procs read from their steps on the port fixture:
// the opening's key frames and its end tested in the same frame and with a
// frame no comparison holds for, the cursor object's set-up through its
// calls (the joint kind byte handed on whole, no process field written) and
// its placement marking each component, the closing's end, and the cursor
// proc freeing itself once the menu is left.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_rumble_reading {
namespace {

constexpr u32 kCursorThink = 0x80248084, kRefreshRows = 0x80248644, kOnAnimComplete = 0x80248748,
              kIntro = 0x80248A78;
constexpr u32 kScreenGlobal = 0x804D6C28, kMenu = 0x804A04F0;
constexpr u32 kScreen = 0x80800000, kData = 0x80810000, kCursorGObj = 0x80820000, kCursorJoint = 0x80830000;
constexpr u32 mn_8022ED6C = 0x8022ED6C, GetNameCount = 0x80237594, TUL_JObjClearFlagsAll = 0x80371F9C,
              TUL_GObjFree = 0x80390228, TUL_JObjSetMtxDirty = 0x800C6AFC, __assert = 0x80388220,
              TUL_GObjProc_RemoveProc = 0x8038FE24, TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0,
              TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C;

// Joints and panels lie 0x100 apart, which leaves room for the fields used here, the highest at
// 0x40.
u32 joint_of(u32 i) { return 0x80900000 + 0x100 * i; }
u32 panel_of(u32 port) { return 0x80A00000 + 0x100 * port; }

// Sets up a finished screen in memory with the calls around it stubbed. The stubs capture this and
// read frame and names when they are called, so a test may change both after construction, but a
// Screen must not be copied or moved.
struct Screen {
  testing::PortFixture f;
  f64 frame = 0.0;
  u32 names = 4;
  Screen() {
    f.register_unit("vantor/mn/mnvibration");
    f.stub(mn_8022ED6C, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = frame; });
    f.stub(GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = names; });
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kCursorJoint; });
    // Leaves the joint in word 0x28 of the object, so that code which later reads it back from
    // there finds kCursorJoint.
    f.stub(TUL_GObjObject_80390A70, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    f.stub(TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80840000; });
    // With TUL_JObjSetMtxDirty doing nothing, the joint's flag word stays as the test set it
    // between the three component stores, and each mark is recorded as a call of its own.
    for (const u32 a : {TUL_JObjClearFlagsAll, kRefreshRows, GObj_SetupGXLink, __assert, TUL_JObjSetMtxDirty,
                        TUL_GObjProc_RemoveProc, TUL_GObjFree})
      f.stub(a);
    plant_call_counts(f, kIntro, {{mn_8022ED6C, 1}, {TUL_JObjClearFlagsAll, 8}, {GetNameCount, 1}, {kRefreshRows, 1},
                                  {GObj_Create, 1}, {TUL_JObjLoadJoint, 1}, {TUL_GObjObject_80390A70, 1},
                                  {GObj_SetupGXLink, 1}, {TUL_GObj_SetupProc, 2}, {__assert, 8},
                                  {TUL_JObjSetMtxDirty, 3}, {TUL_GObjProc_RemoveProc, 1}});
    plant_call_counts(f, kOnAnimComplete, {{mn_8022ED6C, 1}, {TUL_GObjFree, 1}});
    plant_call_counts(f, kCursorThink, {{TUL_GObjFree, 1}});
    f.set_u32(kScreenGlobal, kScreen);
    // Word 0x2C of the screen object leads to its record; the procs get just the object in r3 and
    // have to go through this word.
    f.set_u32(kScreen + 0x2C, kData);
    for (u32 i = 0; i < 25; ++i) f.set_u32(kData + 0x0C + 4 * i, joint_of(i));
    // The panels hang under joint 23: word 0x10 is the first child and word 0x08 the next sibling.
    // Port 2's panel is thus reached by two sibling steps from panel 0.
    f.set_u32(joint_of(23) + 0x10, panel_of(0));
    for (u32 p = 0; p < 3; ++p) f.set_u32(panel_of(p) + 0x08, panel_of(p + 1));
    for (u32 p = 0; p < 4; ++p) f.set_u8(kData + 0x06 + p, 1);
    // Joint 17 is the anchor for the cursor and joint 18 gives the row distance: 7.5 - 10 = -2.5
    // for each row down.
    f.set_f32(joint_of(17) + 0x38, 1.0f);
    f.set_f32(joint_of(17) + 0x3C, 10.0f);
    f.set_f32(joint_of(17) + 0x40, 3.0f);
    f.set_f32(joint_of(18) + 0x3C, 7.5f);
    f.set_f32(0x803EECE0 + 4, 40.0f);  // the opening's last frame
    f.set_f32(0x803EECEC + 4, 25.0f);  // the closing's last frame
    // Gives the key frames 10, 15, 20, 25 and 30. The third one, 20, belongs to port 2, and the
    // fifth, 30, brings up the rows and the cursor.
    for (u32 i = 0; i < 5; ++i) f.set_f32(0x804DC050 + 4 * i, 10.0f + 5 * f32(i));
    // Stands for the process to be removed; the end of the opening must pass exactly this word on.
    f.set_u32(0x804D7838, 0x80850000);
    // Guest memory is big-endian, so this word puts 3 in the byte at 0x804D783F, the group that is
    // inserted into a new process.
    f.set_u32(0x804D783C, 0x00000003);
    f.set_u8(0x80840000 + 0x0D, 0x00);
    // A value with its top bit set shows whether the byte is widened without its sign: 0x85 has to
    // arrive as 0x85.
    f.set_u8(0x804D7849, 0x85);
    f.set_u8(kMenu, 19);
  }
  // Drops the calls recorded before, so the counts a test checks come from this one run of fn,
  // with r3 as its argument.
  void run(u32 fn, u32 r3) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
  }
};

TEST(MnRumbleReading, TheOpeningActsOnAKeyFrameAndEndsOnItsLastFrameInTheSameRun) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    f64 frame;
    f32 last;
    bool revealed, ended;
  };
  // A key frame is matched by equality and the end by reaching or passing the last frame. So 41
  // ends the opening without a reveal, 20 with a last frame of 20 does both, and a NaN fails both
  // comparisons.
  const Case cases[] = {
      {"port 2's key frame", 20.0, 40.0f, true, false},
      {"port 2's key frame is also the last", 20.0, 20.0f, true, true},
      {"past the last frame", 41.0, 40.0f, false, true},
      {"a NaN frame matches nothing and ends nothing", kNaN, 40.0f, false, false},
      {"between key frames", 21.0, 40.0f, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen t;
    t.f.set_f32(0x803EECE0 + 4, k.last);
    t.frame = k.frame;
    t.run(kIntro, kScreen);
    const auto shows = t.f.calls_to(TUL_JObjClearFlagsAll);
    if (k.revealed) {
      // A reveal takes two calls: the panel of port 2, then its marker. The marker of port p is
      // joint 22 - p, which gives joint 20 here.
      ASSERT_EQ(shows.size(), 2u);
      EXPECT_EQ(shows[0].arg(3), panel_of(2));
      EXPECT_EQ(shows[0].arg(4), 0x10u);
      EXPECT_EQ(shows[1].arg(3), joint_of(20));
    } else {
      EXPECT_TRUE(shows.empty());
    }
    const auto procs = t.f.calls_to(TUL_GObj_SetupProc);
    ASSERT_EQ(procs.size(), k.ended ? 1u : 0u);
    if (k.ended) {
      EXPECT_EQ(t.f.calls_to(TUL_GObjProc_RemoveProc).at(0).arg(3), 0x80850000u);
      EXPECT_EQ(procs[0].arg(3), kScreen);
      // The display proc takes over from the opening on the same screen object.
      EXPECT_EQ(procs[0].arg(4), 0x802487A8u);
      EXPECT_EQ(procs[0].arg(5), 0u);
      // The group 3 moved up by four bits gives 0x30, and the byte started at 0.
      EXPECT_EQ(rt::read8(t.f.cpu(), 0x80840000 + 0x0D), 0x30u);
    }
  }
}

TEST(MnRumbleReading, TheCursorObjectIsMadeWithTheJointKindByteAndPlacedWithEachComponentMarked) {
  struct Case {
    const char* what;
    u32 names, flags;
    u32 marks;
  };
  // The placement marks the joint once for each of x, y and z. Flag 0x02000000 in its word 0x14
  // suppresses the marks but not the stores, while 0x40 still gives three calls.
  const Case cases[] = {
      {"names saved", 4, 0, 3},
      {"a joint already marked is marked by the callee's own test", 4, 0x40, 3},
      {"a fixed matrix", 4, 0x02000000, 0},
      {"no names", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Screen t;
    t.names = k.names;
    // 30 is below the last frame of 40, so the opening doesn't end here and the process found
    // below is the cursor's.
    t.frame = 30.0;  // the fifth key frame
    // The cursor's row, which scales the distance used for its y.
    t.f.set_u8(kData + 0x01, 3);
    // A pattern in the cursor's word of the record: it must survive when there are no names and be
    // replaced by the new object otherwise.
    t.f.set_u32(kData + 0x94, 0x5A5A5A5A);
    t.f.set_u32(kCursorJoint + 0x14, k.flags);
    t.run(kIntro, kScreen);
    if (k.names == 0) {
      EXPECT_TRUE(t.f.calls_to(GObj_Create).empty());
      EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x94), 0x5A5A5A5Au);
      continue;
    }
    const auto rows = t.f.calls_to(kRefreshRows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].arg(3), kScreen);
    const auto make = t.f.calls_to(GObj_Create).at(0);
    EXPECT_EQ(make.arg(3), 6u);
    EXPECT_EQ(make.arg(4), 7u);
    EXPECT_EQ(make.arg(5), 128u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x94), kCursorGObj);
    const auto attach = t.f.calls_to(TUL_GObjObject_80390A70).at(0);
    EXPECT_EQ(attach.arg(3), kCursorGObj);
    EXPECT_EQ(attach.arg(4), 0x85u);
    EXPECT_EQ(attach.arg(5), kCursorJoint);
    const auto link = t.f.calls_to(GObj_SetupGXLink).at(0);
    EXPECT_EQ(link.arg(3), kCursorGObj);
    EXPECT_EQ(link.arg(4), 0x80391070u);
    EXPECT_EQ(link.arg(5), 4u);
    EXPECT_EQ(link.arg(6), 128u);
    const auto proc = t.f.calls_to(TUL_GObj_SetupProc).at(0);
    EXPECT_EQ(proc.arg(3), kCursorGObj);
    EXPECT_EQ(proc.arg(4), kCursorThink);
    EXPECT_EQ(proc.arg(5), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), 0x80840000 + 0x0D), 0x00u);  // its process field is left alone
    // Row 3: 10 + 3 * (7.5 - 10).
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x38), std::bit_cast<u32>(1.0f));
    // Just y depends on the row; x and z are taken over from joint 17 as 1.0 and 3.0.
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x3C), std::bit_cast<u32>(2.5f));
    EXPECT_EQ(rt::read32(t.f.cpu(), kCursorJoint + 0x40), std::bit_cast<u32>(3.0f));
    const auto marks = t.f.calls_to(TUL_JObjSetMtxDirty);
    ASSERT_EQ(marks.size(), k.marks);
    for (const auto& m : marks) EXPECT_EQ(m.arg(3), kCursorJoint);
    EXPECT_TRUE(t.f.calls_to(__assert).empty());
  }
}

TEST(MnRumbleReading, TheClosingFreesTheScreenFromItsLastFrameAndTheCursorOnceTheMenuIsLeft) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  // The closing ends at 25 or later. 24.999998 lies just under it, so a comparison with a
  // tolerance would fail, and a NaN must leave the screen alive.
  for (const auto& [frame, freed] : {std::pair{24.999998, false}, {25.0, true}, {30.0, true}, {kNaN, false}}) {
    SCOPED_TRACE(frame);
    Screen t;
    t.frame = frame;
    t.run(kOnAnimComplete, kScreen);
    const auto look = t.f.calls_to(mn_8022ED6C).at(0);
    // The frame is read from joint 1 against the closing's table, whose second word is the 25 set
    // in the constructor.
    EXPECT_EQ(look.arg(3), joint_of(1));
    EXPECT_EQ(look.arg(4), 0x803EECECu);
    const auto frees = t.f.calls_to(TUL_GObjFree);
    ASSERT_EQ(frees.size(), freed ? 1u : 0u);
    if (freed) {
      EXPECT_EQ(frees[0].arg(3), kScreen);
    }
  }
  // 0x93 is 19 with the top bit set. It counts as another menu, so the whole byte has to be
  // compared and not its low bits.
  for (const auto& [menu, freed] : {std::pair{u8(19), false}, {u8(4), true}, {u8(0x93), true}}) {
    SCOPED_TRACE(menu);
    Screen t;
    t.f.set_u8(kMenu, menu);
    t.run(kCursorThink, kCursorGObj);
    const auto frees = t.f.calls_to(TUL_GObjFree);
    ASSERT_EQ(frees.size(), freed ? 1u : 0u);
    if (freed) {
      EXPECT_EQ(frees[0].arg(3), kCursorGObj);
    }
  }
}

}  // namespace
}  // namespace korv::game::mn_rumble_reading
