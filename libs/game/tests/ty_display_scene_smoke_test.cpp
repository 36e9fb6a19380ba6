// The display scene on the port fixture: lights and fog, the scene's entry
// (display mode, grid, files, camera, arrangement) and frame, the trophy
// model builders and the two small entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ty_display_scene_fixture.h"

// Inside the fixture's namespace, so that its names come first.
namespace korv::game::ty_display_scene_fixture::scene_smoke {
namespace {

// Runs single routines of the display scene on a fixture that records calls, and checks the guest
// memory they leave and the arguments and order of their calls. Each fixture or test names the
// routine under test to DisplayFixture, fills the words and bytes it reads, and stubs the calls
// whose answers matter. run() then executes it, and the checks read memory through word(), byte()
// and single() and the calls through calls_to() and order_of(). Calls and the number of objects
// made add up over runs, so a test that runs a routine repeatedly clears them in between.
struct TyDisplayLights : ::testing::Test, DisplayFixture {
  u32 colour_seen = 0;
  TyDisplayLights() : DisplayFixture(kLights) {
    // A non-null archive lets the lookups go ahead; the second test sets this word to 0 to reach
    // the stop.
    f.set_u32(kScene + 0x4C, 0x80700000);
    f.set_u8(0x804D784A, 0x0B);
    f.set_u8(0x804D7848, 0x0C);
    f.set_u32(0x804DE018, 0xC8C8C8FF);
    f.stub(kLoadLights, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000; });
    f.stub(kLoadFog, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80720000; });
    // The colour is read during the call, because r4 points at the caller's memory, which need not
    // keep the value after the return.
    f.stub(kLightColour, [this](rt::Cpu& c) { colour_seen = rt::read32(c, c.regs.gpr[4]); });
  }
};

TEST_F(TyDisplayLights, DebugViewingMakesBothObjectsAndGreysTheFirstLight) {
  f.set_u32(kDebugFlag, 1);
  run(kLights);
  EXPECT_EQ(word(kShow + 0x00), gobj_at(0));
  EXPECT_EQ(word(kShow + 0x08), gobj_at(1));
  const auto creates = f.calls_to(kGObjCreate);
  ASSERT_EQ(creates.size(), 2u);
  EXPECT_EQ((std::vector<u32>{creates[0].arg(3), creates[0].arg(4), creates[0].arg(5)}), (std::vector<u32>{2, 3, 0}));
  EXPECT_EQ((std::vector<u32>{creates[1].arg(3), creates[1].arg(4), creates[1].arg(5)}), (std::vector<u32>{3, 4, 0}));
  const auto loads = f.calls_to(kLoadLights);
  ASSERT_EQ(loads.size(), 1u);
  // The loader has to get the address found by the lookup, which is the name's address plus
  // 0x1000, and not the name itself.
  EXPECT_EQ(loads[0].arg(3), 0x803FF100u + 0x1000);
  EXPECT_EQ(f.calls_to(kLoadFog).at(0).arg(3), 0x803FF034u + 0x1000);
  const auto attach = f.calls_to(kAttachObject);
  ASSERT_EQ(attach.size(), 2u);
  // The kinds come from different bytes, 0x804D784A for the lights and 0x804D7848 for the fog, and
  // the values 0x0B and 0x0C tell them apart.
  EXPECT_EQ((std::vector<u32>{attach[0].arg(3), attach[0].arg(4), attach[0].arg(5)}),
            (std::vector<u32>{gobj_at(0), 0x0B, 0x80710000}));
  EXPECT_EQ((std::vector<u32>{attach[1].arg(3), attach[1].arg(4), attach[1].arg(5)}),
            (std::vector<u32>{gobj_at(1), 0x0C, 0x80720000}));
  const auto links = f.calls_to(kSetupGXLink);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ((std::vector<u32>{links[0].arg(4), links[0].arg(5), links[0].arg(6)}),
            (std::vector<u32>{0x80391044, 52, 0}));
  EXPECT_EQ((std::vector<u32>{links[1].arg(4), links[1].arg(5), links[1].arg(6)}),
            (std::vector<u32>{kFogRender, 53, 0}));
  EXPECT_EQ(f.calls_to(kLightColour).at(0).arg(3), 0x80710000u);
  EXPECT_EQ(colour_seen, 0xC8C8C8FFu);
  // Recoloured after the light object is linked, before the fog is made.
  EXPECT_EQ(order_of(f, {kSetupGXLink, kLightColour, kLoadFog}),
            (std::vector<u32>{kSetupGXLink, kLightColour, kLoadFog, kSetupGXLink}));
  EXPECT_TRUE(f.calls_to(kVozaz).empty());
}

TEST_F(TyDisplayLights, WithoutAnArchiveTheGameStopsAndAMissingListMakesOnlyTheFog) {
  f.set_u32(kScene + 0x4C, 0);
  f.set_u32(kDebugFlag, 1);
  f.set_u32(kShow + 0x00, 0);
  // Only the light list is missing. Other names are still found, so the fog can be made.
  f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x803FF100 ? 0 : 0x80730000; });
  // The stubbed stop returns, so the routine goes on after it and the checks below can see what
  // happens to the lights and the fog.
  run(kLights);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803FF0B8u);
  const auto stop = f.calls_to(kVozaz);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ((std::vector<u32>{stop[0].arg(3), stop[0].arg(4), stop[0].arg(5)}),
            (std::vector<u32>{0x803FF068, 1113, 0x804D5AC0}));
  EXPECT_EQ(word(kShow + 0x00), 0u);
  // The fog gets the first object, which shows that no light object was made and then dropped.
  EXPECT_EQ(word(kShow + 0x08), gobj_at(0));
  // Debug viewing is on, yet without a light there is nothing to recolour.
  EXPECT_TRUE(f.calls_to(kLightColour).empty());
}

struct TyDisplayEntry : ::testing::Test, DisplayFixture {
  // The stubs read held and total at the time of the call, so a test can change them between runs
  // without stubbing again.
  u32 held = 0;
  u32 total = 6;
  TyDisplayEntry() : DisplayFixture(kOnEnter) {
    f.stub(kMemAlloc, [](rt::Cpu& c) {
      const u32 size = c.regs.gpr[3];
      c.regs.gpr[3] = size == 1200 ? kJointTable
                      : size == 4836 ? kLayout
                      : size == 128  ? kState
                      : size == 264  ? kScene
                                     : kShow;
    });
    // Clears for real, since the allocations reuse fixed blocks and a later run would otherwise
    // see the earlier run's values.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(kTrophyTotal, [this](rt::Cpu& c) { c.regs.gpr[3] = total; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kIsJapanese, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Name addresses lie 0x10 apart and the load stub adds 1, so a loaded archive can be traced
    // back to its group index.
    f.stub(kGroupFileName, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80740000 + 0x10 * c.regs.gpr[3]; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
    f.stub(kLoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80760000; });
    f.set_u32(0x804D783C, 2);  // the scheduler's run phase
    f.set_f32(0x804DDF90, 7.f);
    f.set_f32(0x804DDF94, -7.f);
  }
};

TEST_F(TyDisplayEntry, YHeldLaysTheTrophiesOutInRowsAndFramesTheCamera) {
  held = 0x0800;
  run(kOnEnter);
  // 0x0800 alone selects mode 3; the next test shows that adding 0x0020 turns it into mode 1.
  EXPECT_EQ(word(kLayout), 3u);
  EXPECT_EQ(f.calls_to(kHeld).size(), 3u);
  EXPECT_EQ(word(kState + 0x08), 6u);
  EXPECT_EQ(byte(kState + 0x75), 3u);
  EXPECT_EQ(byte(kState + 0x76), 2u);
  EXPECT_EQ(word(kDebugFlag), 0u);
  EXPECT_EQ(word(kScene + 0x4C), 0x80750000u);
  EXPECT_EQ(f.calls_to(kLoadArchive).at(0).arg(3), 0x803FF0A8u);
  ASSERT_EQ(f.calls_to(kLoadSymbols).size(), 43u);
  // Group i must end up in word i: the last one, 42, gives 0x80740000 + 0x2A0 + 1 = 0x807402A1.
  for (u32 i = 0; i < 43; ++i) EXPECT_EQ(word(kScene + 0x50 + 4 * i), 0x80740001 + 0x10 * i) << i;
  const u32 camera = word(kState + 0x00);
  EXPECT_EQ(camera, gobj_at(0));
  // Read as the upper half of a 64-bit mask, 0x12300000 sets bits 52, 53, 57 and 60. The lights,
  // fog and model tests expect links 52, 53 and 60, so changing a link number there means checking
  // this mask as well.
  EXPECT_EQ(word(camera + 0x20), 0x12300000u);
  EXPECT_EQ(word(camera + 0x24), 0u);
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 1u);
  EXPECT_EQ(procs[0].arg(4), kCameraProc);
  // The phase 2 set in the fixture lands in the two bits under the mask 0x30: 2 shifted left by 4
  // is 0x20.
  EXPECT_EQ(byte(0x80760000 + 0x0D) & 0x30, 0x20u);
  ASSERT_EQ(f.calls_to(kTriangleLayout).size(), 1u);
  EXPECT_EQ(f.calls_to(kTriangleLayout)[0].arg(3), 1u);
  // The arrangement writes the bounds into the layout block, so framing the camera has its place
  // after it.
  EXPECT_EQ(order_of(f, {kLights, kModelSetUp, kTriangleLayout, kFrameCamera}),
            (std::vector<u32>{kLights, kModelSetUp, kTriangleLayout, kFrameCamera}));
  // The arrangement is a recorded call here and does not run, and it is what builds the models in
  // this mode.
  EXPECT_TRUE(f.calls_to(kBuildModel).empty());
}

TEST_F(TyDisplayEntry, ModesFromTheHeldButtonsAndTheirGrids) {
  struct Case {
    u32 held;
    u32 mode, columns, rows;
    u32 layout;
  };
  // Six trophies give 3 columns by 2 rows in mode 2 but 4 by 3 in modes 1 and 0, which share the
  // ring arrangement.
  for (const Case& k : {Case{0x0060, 2, 3, 2, kGridLayout}, Case{0x0820, 1, 4, 3, kRingLayout},
                        Case{0x0000, 0, 4, 3, kRingLayout}}) {
    // Without clearing the calls and the object number, the second run would count the first run's
    // arrangement too and hand out later objects.
    f.clear_calls();
    made = 0;
    held = k.held;
    run(kOnEnter);
    EXPECT_EQ(word(kLayout), k.mode) << k.held;
    EXPECT_EQ(byte(kState + 0x75), k.columns) << k.held;
    EXPECT_EQ(byte(kState + 0x76), k.rows) << k.held;
    EXPECT_EQ(f.calls_to(k.layout).size(), 1u) << k.held;
  }
}

TEST_F(TyDisplayEntry, DebugViewingShowsTrophyZeroWithTheDebugProc) {
  // Debug viewing is reached here with the level at 3 and 0x0010 held.
  f.set_u32(kDbLevel, 3);
  held = 0x0010;
  run(kOnEnter);
  // One read more than in the run with 0x0800 held, where debug viewing stays off.
  EXPECT_EQ(f.calls_to(kHeld).size(), 4u);
  EXPECT_EQ(word(kDebugFlag), 1u);
  // The total is still 6, but debug viewing shows one trophy at a time.
  EXPECT_EQ(word(kState + 0x08), 1u);
  EXPECT_EQ(f.calls_to(kDebugText).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), kDebugCameraProc);
  EXPECT_EQ(word(kLayout), 0u);
  // The low bounds start at 7 and the high ones at -7, the wrong way round, so that a position
  // between them moves both. No arrangement runs in this case, so the starting values remain.
  EXPECT_EQ(single(kLayout + 0x04), 7.f);
  EXPECT_EQ(single(kLayout + 0x08), 7.f);
  EXPECT_EQ(single(kLayout + 0x0C), -7.f);
  EXPECT_EQ(single(kLayout + 0x10), -7.f);
  ASSERT_EQ(f.calls_to(kBuildModel).size(), 1u);
  EXPECT_EQ(f.calls_to(kBuildModel)[0].arg(3), 0u);
  // The camera took object 0, so the model is object 1.
  EXPECT_EQ(word(kState + 0x78), gobj_at(1));
  EXPECT_TRUE(f.calls_to(kRingLayout).empty());
  EXPECT_EQ(f.calls_to(kFrameCamera).size(), 1u);
}

TEST_F(TyDisplayEntry, MoreTrophiesThanTheJointTableHoldsAreCappedAtItsSize) {
  total = 400;
  held = 0x0800;
  run(kOnEnter);
  // The joint table is allocated with 1200 bytes, room for 300 words of 4 bytes. A count of 400
  // would run past its end.
  EXPECT_EQ(word(kState + 0x08), 300u);
}

TEST(TyDisplayFrame, TheLeaveRequestTearsTheSceneDownAndLeaves) {
  DisplayFixture d(kOnFrame);
  d.run(kOnFrame);
  // With the leave byte at 0 the frame makes no calls; the same fixture then runs again with the
  // byte set.
  EXPECT_TRUE(d.f.calls().empty());
  d.f.set_u8(kLeaveFlag, 1);
  d.run(kOnFrame);
  EXPECT_EQ(order_of(d.f, {kTearDown, kLeaveScene}), (std::vector<u32>{kTearDown, kLeaveScene}));
}

struct TyDisplayModel : ::testing::Test, DisplayFixture {
  static constexpr u32 kEntry = 0x806A0000;
  TyDisplayModel() : DisplayFixture(kBuildModel) {
    f.stub(kDisplayEntry, [](rt::Cpu& c) { c.regs.gpr[3] = kEntry; });
    // Group 5 is the index into the three tables below: the archive in the scene block, the tree's
    // name at 0x803B8988 and the animation's name at 0x803B8A34. The two name tables are 0xAC
    // bytes apart, which is 43 words, one for each group.
    f.set_u8(kEntry + 4, 5);
    // The top bit is set on purpose for the check: the animation call must get 0x87 and not
    // 0xFFFFFF87.
    f.set_u8(kEntry + 5, 0x87);
    f.set_f32(kEntry + 8, 1.5f);
    f.set_f32(kEntry + 12, -2.5f);
    f.set_u32(kScene + 0x50 + 4 * 5, 0x806B0000);
    // Entry 41 is the archive from which the common tree is looked up, whatever the trophy's own
    // group.
    f.set_u32(kScene + 0x50 + 4 * 41, 0x806B4100);
    f.set_u32(0x803B8988 + 4 * 5, 0x803C0000);
    f.set_u32(0x803B8A34 + 4 * 5, 0x803D0000);
    f.set_u8(0x804D7849, 0x0A);
  }
  // The lookup adds 0x1000 to the name and loading the joint adds 0x10000, so the group's tree is
  // at 0x803D1000.
  static constexpr u32 kJoint = 0x803C0000 + 0x1000 + 0x10000;
};

TEST_F(TyDisplayModel, BuildsTheGroupTreeMovedToTheEntryWithTheCommonTree) {
  run(kBuildModel, 77);
  EXPECT_EQ(f.cpu().regs.gpr[3], gobj_at(0));
  EXPECT_EQ(f.calls_to(kDisplayEntry).at(0).arg(3), 77u);
  const auto attach = f.calls_to(kAttachObject).at(0);
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{gobj_at(0), 0x0A, joint_at(200)}));
  const auto link = f.calls_to(kSetupGXLink).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(4), link.arg(5), link.arg(6)}), (std::vector<u32>{0x80391070, 60, 0}));
  const auto lookups = f.calls_to(kPublicAddress);
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ((std::vector<u32>{lookups[0].arg(3), lookups[0].arg(4)}), (std::vector<u32>{0x806B0000, 0x803C0000}));
  EXPECT_EQ((std::vector<u32>{lookups[1].arg(3), lookups[1].arg(4)}), (std::vector<u32>{0x806B4100, 0x803FF01C}));
  const auto children = f.calls_to(kAddChild);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].arg(4), kJoint);
  EXPECT_EQ(children[1].arg(4), 0x803FF01Cu + 0x11000);
  const auto anims = f.calls_to(kAttachAnims).at(0);
  // The animation's name goes in as it stands, together with the group's archive; just two lookups
  // are made, and both are for trees.
  EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6), anims.arg(7), anims.arg(8)}),
            (std::vector<u32>{kJoint, 0, 0x803D0000, 0, 0x806B0000, 0x87}));
  EXPECT_EQ(f.calls_to(kRemoveAnims).at(0).arg(3), kJoint);
  EXPECT_EQ(single(kJoint + 0x38), 1.5f);
  EXPECT_EQ(single(kJoint + 0x40), -2.5f);
  // One marking for each coordinate stored, x and z.
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 2u);
  // The debug text word is not set in this test, so neither the text nor the full model may
  // appear.
  EXPECT_TRUE(f.calls_to(kTextErase).empty());
  EXPECT_TRUE(f.calls_to(kShowFullModel).empty());
}

TEST_F(TyDisplayModel, WithTheDebugTextTheLineIsPrintedAndTheFullModelShown) {
  f.set_u32(kDebugTextWord, 0x806C0000);
  run(kBuildModel, 77);
  EXPECT_EQ(f.calls_to(kTextErase).at(0).arg(3), 0x806C0000u);
  const auto cursor = f.calls_to(kTextCursor).at(0);
  EXPECT_EQ((std::vector<u32>{cursor.arg(3), cursor.arg(4), cursor.arg(5)}), (std::vector<u32>{0x806C0000, 0, 0}));
  const auto line = f.calls_to(kSprintf).at(0);
  EXPECT_EQ(line.arg(4), 0x803FF19Cu);
  // 1.5 and -2.5 are exact in both single and double precision, so plain equality is right here.
  EXPECT_EQ(line.farg(1), 1.5);
  EXPECT_EQ(line.farg(2), -2.5);
  EXPECT_TRUE(line.float_args());
  // The text printed has to be the buffer that the formatting call wrote to.
  EXPECT_EQ(f.calls_to(kTextPrint).at(0).arg(4), line.arg(3));
  EXPECT_EQ(f.calls_to(kShowFullModel).at(0).arg(3), 77u);
}

TEST(TyDisplayFullModel, ReleasesTheLastFileThenLoadsScalesAndShiftsTheModel) {
  DisplayFixture d(kShowFullModel);
  constexpr u32 kShown = 0x806D0000, kJoint = 0x806D1000;
  d.f.stub(kShowTrophyModel, [](rt::Cpu& c) { c.regs.gpr[3] = kShown; });
  d.f.set_u32(kShown + 0x28, kJoint);
  d.f.set_u32(kFullModelWord, 0x806E0000);
  // A non-zero word stands for a file still loaded; it has to be freed and the word set to 0
  // before the next load.
  d.f.set_u32(0x804A2DE4, 0x806F0000);
  d.f.set_u32(0x804A2AAC, 0x80600A00);
  d.f.set_u32(0x804A2AB0, 0x80600B00);
  d.f.set_f32(0x804DE01C, 0.75f);
  d.f.set_f32(0x804DE020, 1.5f);
  d.f.set_f32(kJoint + 0x38, 2.f);
  d.run(kShowFullModel, 0x8001);
  EXPECT_EQ(d.f.calls_to(kFreeArchive).at(0).arg(3), 0x806F0000u);
  EXPECT_EQ(d.word(0x804A2DE4), 0u);
  const auto load = d.f.calls_to(kLoadTrophyModel).at(0);
  // The trophy number is passed on as a signed 16-bit value, so 0x8001 becomes 0xFFFF8001.
  EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5)}), (std::vector<u32>{0x804A2DD0, 0xFFFF8001, 0}));
  EXPECT_EQ(d.word(kFullModelWord), kShown);
  EXPECT_EQ(order_of(d.f, {kClearFlagsAll, kSetFlagsAll}),
            (std::vector<u32>{kClearFlagsAll, kSetFlagsAll, kClearFlagsAll}));
  EXPECT_EQ(d.f.calls_to(kSetFlagsAll).at(0).arg(3), 0x80600B00u);
  for (u32 axis = 0; axis < 3; ++axis) EXPECT_EQ(d.single(kJoint + 0x2C + 4 * axis), 0.75f) << axis;
  // The shift is added to the joint's own x: 2 + 1.5 = 3.5. The scale above replaces what was
  // there.
  EXPECT_EQ(d.single(kJoint + 0x38), 3.5f);
  // Three scale stores and one x store, each with its own marking.
  EXPECT_EQ(d.f.calls_to(kMarkDirty).size(), 4u);
}

TEST(TyDisplayEntryPoints, TheGroupArchiveWordsAreClearedAndTheTrophyDataLoaded) {
  DisplayFixture d(kClearGroupArchives);
  // The fill includes the word at 0x804A2E94, just past the 43 that are cleared. It has to keep
  // its value, which catches a clear that runs one word too far.
  for (u32 a = kGroupArchiveWords; a <= 0x804A2E94; a += 4) d.f.set_u32(a, 0xFFFFFFFF);
  d.run(kClearGroupArchives);
  for (u32 i = 0; i < 43; ++i) EXPECT_EQ(d.word(kGroupArchiveWords + 4 * i), 0u) << i;
  EXPECT_EQ(d.word(0x804A2E94), 0xFFFFFFFFu);

  DisplayFixture e(kLoadTrophyData);
  e.run(kLoadTrophyData, 0x1234);
  ASSERT_EQ(e.f.calls_to(kTrophyData).size(), 1u);
  EXPECT_EQ(e.f.calls_to(kTrophyData)[0].arg(3), 0x1234u);
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::scene_smoke
