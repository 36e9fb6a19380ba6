// The debug-menu pages run and are registered: submenu entries hand on
// their descriptors, jumps pick their scene or mode only on confirm, the
// all-players entry keeps r3 as its call leaves it, a course menu callback
// with an unknown course, a busy snapshot load, and the intro record fill.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_menu_pages_smoke {
namespace {

// Runs the debug menu's entry functions against stubbed callees and checks which callees they
// reach, what the argument registers hold and what is left in r3. A test plants the calls at the
// entry's address, clears the log, runs the entry and then reads the log; the return addresses it
// checks follow from the planted sites. Stubs that hand back an address point the code at fixed
// memory such as kRecord and kSprite, where the tests read what was written. Answers set in the
// fixture hold until a test replaces them.
constexpr u32 kSound = 0x80024030;
constexpr u32 kNextScene = 0x801A42A0;
constexpr u32 kChangeMode = 0x801A42F8;
constexpr u32 kEndScene = 0x801A4B60;
constexpr u32 kSpread = 0x802FFCD0;
constexpr u32 kOpener = 0x802FFD94;
constexpr u32 kCurrentMenu = 0x80302DF0;
constexpr u32 kCloseMenu = 0x80304334;
constexpr u32 kStageToRecords = 0x801BEFA4;
constexpr u32 kLevelToRecords = 0x801BEFC0;
constexpr u32 kCourse = 0x801BF040;
constexpr u32 kClassicRecord = 0x8015CDC8;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kCompleteTask = 0x8001B6F8;
constexpr u32 kSnapLoad = 0x8001E058;
constexpr u32 kSnapShowable = 0x8001DE8C;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kSObjCreate = 0x803A477C;

constexpr u32 kStageCourseCallback = 0x8030110C;
constexpr u32 kSnapshotLoadEntry = 0x80301964;
constexpr u32 kIntroRecordFill = 0x80301BA8;
constexpr u32 kAllPlayersEntry = 0x80300758;
constexpr u32 kRecord = 0x80600000;
constexpr u32 kSprite = 0x80610000;
constexpr u32 kDisplay = 0x804D6E08;

class DebugMenuPagesSmoke : public ::testing::Test {
 protected:
  DebugMenuPagesSmoke() {
    f.register_unit("vantor/if/if_3004");
    for (u32 callee : {kSound, kNextScene, kChangeMode, kEndScene, kSpread, kOpener, kCloseMenu, kStageToRecords,
                       kLevelToRecords, kCourse, kReport, kGObjFree, kSetupGXLink})
      f.stub(callee);
    f.stub(kCurrentMenu, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80620000; });
    f.stub(kClassicRecord, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80630000; });
    f.stub(kSObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kSprite; });
    // Answers 1 in all the tests, so in the snapshot test the load results alone decide whether a
    // picture is shown.
    f.stub(kSnapShowable, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  }
  // r3 carries the event in and the result out, so an entry that leaves it alone gives back its
  // argument.
  u32 call(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(DebugMenuPagesSmoke, SubmenuEntriesHandTheirEventDescriptorAndCallbackOn) {
  struct Case {
    u32 entry, descriptor, callback;
  };
  for (const Case c : {Case{0x80300480, 0x803FB168, 0x802FFE0C}, Case{0x80300934, 0x803FD310, 0x802FFE6C},
                       Case{0x803013EC, 0x803FD58C, 0x80301B48}, Case{0x80301420, 0x803FD864, 0x80301C80}}) {
    // The single planted call sits at the entry itself and so returns four bytes on, which the lr
    // check below expects.
    engine_smoke::plant_bl_calls(f, c.entry, {kOpener});
    f.clear_calls();
    EXPECT_EQ(call(c.entry, 4), 0u) << std::hex << c.entry;
    const auto open = f.calls_to(kOpener);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].arg(3), 4u);
    EXPECT_EQ(open[0].arg(4), c.descriptor);
    EXPECT_EQ(open[0].arg(5), c.callback);
    EXPECT_EQ(open[0].lr, c.entry + 4);
  }
}

TEST_F(DebugMenuPagesSmoke, JumpsLeaveOnlyOnConfirm) {
  struct Case {
    u32 entry, setter, id;
  };
  for (const Case c :
       {Case{0x80300AB8, kNextScene, 4}, Case{0x80301DCC, kNextScene, 4}, Case{0x80301E08, kNextScene, 14},
        Case{0x80300968, kChangeMode, 8}, Case{0x80301D40, kChangeMode, 42}}) {
    engine_smoke::plant_bl_calls(f, c.entry, {kSound, c.setter, kEndScene});
    f.clear_calls();
    // Event 6 must do nothing here, though the stage course callback further down acts on it;
    // event 1 is the confirm.
    EXPECT_EQ(call(c.entry, 6), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(call(c.entry, 1), 0u);
    const auto set = f.calls_to(c.setter);
    ASSERT_EQ(set.size(), 1u) << std::hex << c.entry;
    EXPECT_EQ(set[0].arg(3), c.id);
    // The setter is the second planted call: it sits at entry + 4 and returns to entry + 8.
    EXPECT_EQ(set[0].lr, c.entry + 8);
    EXPECT_EQ(f.calls_to(kEndScene).size(), 1u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80301B48u, 0x80024030u), (std::vector<u32>{508}));
  // The log still holds the last table row, whose sound call at 0x80301D40 returns to 0x80301D44.
  // That is 196 bytes past 0x80301C80 and, in the check above, 508 past 0x80301B48.
  EXPECT_EQ(testing::return_offsets(f, 0x80301C80u, 0x80024030u), (std::vector<u32>{196}));
}

TEST_F(DebugMenuPagesSmoke, AllPlayersEntryKeepsWhatItsCallLeavesInR3) {
  engine_smoke::plant_bl_calls(f, kAllPlayersEntry, {kSpread});
  EXPECT_EQ(call(kAllPlayersEntry, 3), 3u);
  EXPECT_TRUE(f.calls().empty());
  // An answer of 4 to an event of 1 tells the call's own result apart from a fixed 0 and from the
  // event passed in.
  f.stub(kSpread, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 4; });
  EXPECT_EQ(call(kAllPlayersEntry, 1), 4u);
  ASSERT_EQ(f.calls_to(kSpread).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpread)[0].arg(4), 0x803FA268u);
}

TEST_F(DebugMenuPagesSmoke, UnknownCourseWritesTheRecordButKeepsTheMode) {
  // kSound is planted twice because the path that takes the course and the path that closes the
  // menu have their own sound sites.
  engine_smoke::plant_bl_calls(f, kStageCourseCallback,
                            {kSound, kStageToRecords, kLevelToRecords, kClassicRecord, kChangeMode, kCourse, kEndScene,
                             kSound, kCurrentMenu, kCloseMenu});
  // The bytes above the low one are non-zero to show the cut: 0x1234 is stored as 0x34 and 0x0207
  // as 0x07, while kStageToRecords still gets the whole 0x1234.
  f.set_u32(0x804D6DF8, 0x1234);
  f.set_u32(0x804D6DFC, 0x0207);
  for (const u32 course : {3u, 1u}) {
    f.clear_calls();
    f.set_u32(0x804D6E00, course);
    EXPECT_EQ(call(kStageCourseCallback, 6), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kRecord), 0x34u);
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 2), 0x07u);
    EXPECT_EQ(f.calls_to(kStageToRecords)[0].arg(3), 0x1234u);
    EXPECT_EQ(f.calls_to(kEndScene).size(), 1u);
    // Course 3 matches no mode, so the mode change is skipped and yet the scene ends; course 1
    // asks for mode 26 and passes 22 to kCourse.
    EXPECT_EQ(f.calls_to(kChangeMode).size(), course == 3 ? 0u : 1u);
    if (course == 1) {
      EXPECT_EQ(f.calls_to(kChangeMode)[0].arg(3), 26u);
      EXPECT_EQ(f.calls_to(kCourse)[0].arg(3), 22u);
    }
  }
  f.clear_calls();
  // Event 0 closes the menu. Its sound is the eighth planted call, at offset 28, which gives the
  // return offset 32 checked at the end.
  call(kStageCourseCallback, 0);
  ASSERT_EQ(f.calls_to(kCloseMenu).size(), 1u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8030110Cu, 0x80024030u), (std::vector<u32>{32}));
}

TEST_F(DebugMenuPagesSmoke, SnapshotLoadWaitsWhileTheCardIsBusy) {
  engine_smoke::plant_bl_calls(
      f, kSnapshotLoadEntry,
      {kReport, kSnapLoad, kCompleteTask, kSnapShowable, kGObjFree, kGObjCreate, kSetupGXLink, kSObjCreate});
  struct Case {
    std::vector<u32> results;  // the load's, then each completion's
    u32 completions;
    bool shown;
  };
  // A result of 11 keeps the wait going. In the first row the load and two completions give 11,
  // then 0 ends the wait and the picture is shown; in the second row 5 ends it without a picture.
  // A load that gives 0 at once shows none either.
  for (const Case& c : {Case{{11, 11, 11, 0}, 3, true}, Case{{11, 5}, 1, false}, Case{{0}, 0, false}}) {
    u32 next = 0;
    // Both stubs share one counter by reference, so the load takes results[0] and the completions
    // the entries after it. The list has to be one longer than the completions expected.
    const auto result = [&c, &next](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.results[next++]; };
    f.stub(kSnapLoad, result);
    f.stub(kCompleteTask, result);
    f.set_u32(kDisplay, 0x80640000);
    f.clear_calls();
    EXPECT_EQ(call(kSnapshotLoadEntry, 1), 0u);
    EXPECT_EQ(f.calls_to(kCompleteTask).size(), c.completions);
    EXPECT_EQ(f.calls_to(kGObjCreate).size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_EQ(f.calls_to(kGObjFree)[0].arg(3), 0x80640000u);
    // The old display object has been freed, so the word that named it must now name the one from
    // kGObjCreate.
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay), 0x80630000u);
    // 0x43A00000 is 320.0 as a 32-bit float.
    EXPECT_EQ(rt::read32(f.cpu(), kSprite + 16), 0x43A00000u);
  }
}

TEST_F(DebugMenuPagesSmoke, IntroRecordTakesTheLowBytesOfTheSettings) {
  // A word's low byte equals its offset from 0x803FA350, so an expected byte of 0x14 names the
  // word at offset 0x14 as its source.
  for (u32 w = 0; w <= 0x30; w += 4) f.set_u32(0x803FA350 + w, 0xA0B0C000 + w);
  // The fill shows which bytes are left alone: the last of the 32, at record + 31, must still hold
  // 0xEE.
  for (u32 k = 0; k < 32; ++k) f.set_u8(kRecord + k, 0xEE);
  call(kIntroRecordFill, kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord), 0xA0B0C00Cu);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 4), 0xA0B0C010u);
  // Entry k is the byte at record + 8 + k, as the first eight bytes are two whole words from
  // offsets 0x0C and 0x10. The 120 is a fixed value, not a low byte of a setting.
  const u8 expected[] = {0x00, 120, 0x08, 0x14, 0x24, 0x18, 0x1C, 0x20, 0x28, 0x2C, 0x30, 0,
                         0,    0,   0,    0,    0,    0x00, 0x00, 0x00, 0x04, 0x04, 0x04, 0xEE};
  for (u32 k = 0; k < sizeof expected; ++k) EXPECT_EQ(rt::read8(f.cpu(), kRecord + 8 + k), expected[k]) << k + 8;
}

}  // namespace
}  // namespace korv::game::debug_menu_pages_smoke
