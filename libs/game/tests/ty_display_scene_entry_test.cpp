// The display scene's entry, frame and lights: the records and flags in
// their order, the held-button scans, the grid growth by count and mode, the
// files and the camera object, the debug view, the leave byte, and the light
// and fog objects with their frame, sites and re-read words.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ty_display_scene_fixture.h"

namespace korv::game::ty_display_scene_fixture::scene_entry {
namespace {

// Runs the ported scene entry, per-frame check and light set-up against stubbed callees, then
// checks what is left of the run: the calls made, the guest memory and the log of stores. Fixture
// constructors install the stubs, a test presets memory or changes held and total, and enter() or
// run() makes the call. Stubs return addresses from fixed ranges, so a value seen later as an
// argument or a stored word shows which call produced it. Several tests run the code repeatedly on
// the same guest memory, so they reset the call records and the object counter before each run.
constexpr u32 kProcRecord = 0x80760000;

// Index in the write log of the first store of `size` bytes to addr (log
// size when none).
size_t first_store(const mem::WriteLog& log, u32 addr, size_t size = 4) {
  // The size has to match as well as the address, so the byte-by-byte clear done by the kMemzero
  // stub is not mistaken for a word or halfword store at the same place.
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].addr == addr && log[i].data.size() == size) return i;
  // The log size counts as later than any real store, so comparing two positions fails when the
  // store expected first is missing.
  return log.size();
}

// Prepares runs of kOnEnter in which requests for memory, input, trophy count and files get fixed
// or test-chosen answers. These stubs are installed after the base constructor has run, so they
// take over from its plain ones.
struct TyDisplayEntryOrder : ::testing::Test, DisplayFixture {
  // The kHeld stub reads this at each scan, so one value answers all the scans of a run; set it
  // before enter().
  u32 held = 0;
  u32 total = 6;
  u32 sp = 0;
  mem::WriteLog log;
  TyDisplayEntryOrder() : DisplayFixture(kOnEnter) {
    f.stub(kMemAlloc, [](rt::Cpu& c) {
      // The requested size tells the records apart, and any size not matched here, 228 in these
      // tests, gets kShow. If a record changes its size, this list has to follow or the record
      // lands on kShow too.
      const u32 size = c.regs.gpr[3];
      c.regs.gpr[3] = size == 1200 ? kJointTable
                      : size == 4836 ? kLayout
                      : size == 128  ? kState
                      : size == 264  ? kScene
                                     : kShow;
    });
    // Clears for real, because the tests look into the records afterwards and expect old contents
    // to be gone.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(kTrophyTotal, [this](rt::Cpu& c) { c.regs.gpr[3] = total; });
    // A fixed 1 makes the argument of the grid and triangle arrangements predictable.
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kIsJapanese, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Group i gets the name address 0x80740000 + 0x10 * i, 0x807402A0 for group 42, so each load
    // can be matched to its name.
    f.stub(kGroupFileName, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80740000 + 0x10 * c.regs.gpr[3]; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
    f.stub(kLoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000; });
    f.stub(kLoadCamera, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80770000; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProcRecord; });
    f.set_u32(0x804D783C, 0x12345671);  // the scheduler's pass: low bits 01
    f.set_u8(0x804D784B, 0x0D);         // camera kind
    // The opposite signs make a swap of the two constants visible in the debug view's layout
    // words.
    f.set_f32(0x804DDF90, 7.f);
    f.set_f32(0x804DDF94, -7.f);
    // Taken before any run, so the tests can find the frame that kOnEnter builds below it.
    sp = f.cpu().regs.gpr[1];
  }
  void enter() {
    // Without recorded calls and with the pool unused, the camera is gobj_at(0) in every run.
    // Other guest memory carries over from the run before.
    f.clear_calls();
    made = 0;
    // All bits are set beforehand, so that the ones the entry clears show up.
    f.set_u8(kProcRecord + 0x0D, 0xFF);
    log = f.call(kOnEnter);
  }
};

TEST_F(TyDisplayEntryOrder, RecordsFlagsFilesAndTheCameraObjectInOrder) {
  // Non-zero values beforehand mean that the zeros found afterwards come from the run itself.
  f.set_u32(kDebugFlag, 0xFFFFFFFF);
  f.set_u32(kDebugTextWord, 0xFFFFFFFF);
  f.set_u32(kFullModelWord, 0xFFFFFFFF);
  held = 0x0800;
  enter();
  std::vector<u32> sizes;
  for (const auto& c : f.calls_to(kMemAlloc)) sizes.push_back(c.arg(3));
  EXPECT_EQ(sizes, (std::vector<u32>{1200, 4836, 128, 264, 228}));
  EXPECT_EQ(word(kJointTableWord), kJointTable);
  EXPECT_EQ(word(kShowStateWord), kShow);
  // The three flags cleared in their order.
  EXPECT_LT(first_store(log, kDebugFlag), first_store(log, kFullModelWord));
  EXPECT_LT(first_store(log, kFullModelWord), first_store(log, kDebugTextWord));
  EXPECT_LT(first_store(log, kDebugTextWord), log.size());
  EXPECT_EQ(word(kDebugFlag), 0u);
  EXPECT_EQ(word(kDebugTextWord), 0u);
  EXPECT_EQ(word(kFullModelWord), 0u);
  // The mode word is stored before any clearing, and the layout is not cleared.
  EXPECT_EQ(word(kLayout), 3u);
  std::vector<std::pair<u32, u32>> zeroed;
  for (const auto& c : f.calls_to(kMemzero)) zeroed.push_back({c.arg(3), c.arg(4)});
  EXPECT_EQ(zeroed, (std::vector<std::pair<u32, u32>>{{kScene, 264}, {kState, 128}, {kShow, 228}}));
  EXPECT_EQ(order_of(f, {kPrepareTrophies, kMemzero, kTrophyTotal}),
            (std::vector<u32>{kPrepareTrophies, kMemzero, kMemzero, kMemzero, kTrophyTotal}));

  // Files.
  const auto archive = f.calls_to(kLoadArchive);
  ASSERT_EQ(archive.size(), 1u);
  // The second argument points into the entry's own 56-byte frame, 24 bytes above its bottom.
  EXPECT_EQ((std::vector<u32>{archive[0].arg(3), archive[0].arg(4), archive[0].arg(5), archive[0].arg(6)}),
            (std::vector<u32>{0x803FF0A8, sp - 56 + 24, 0x803FF008, 0}));
  EXPECT_FALSE(archive[0].float_args());
  const auto names = f.calls_to(kGroupFileName);
  const auto loads = f.calls_to(kLoadSymbols);
  ASSERT_EQ(names.size(), 43u);
  ASSERT_EQ(loads.size(), 43u);
  for (u32 i = 0; i < 43; ++i) {
    EXPECT_EQ(names[i].arg(3), i);
    EXPECT_EQ(loads[i].arg(3), 0x80740000 + 0x10 * i);
    EXPECT_EQ(loads[i].arg(4), 0u);
    EXPECT_FALSE(loads[i].float_args());
  }
  // The halfword at +0x104 has to come after the word of the last group, which lies at 0x50 + 4 *
  // 42 = 0xF8. A missing group word also fails, since its position would be the log size.
  const size_t half = first_store(log, kScene + 0x104, 2);
  ASSERT_LT(half, log.size());
  EXPECT_GT(half, first_store(log, kScene + 0x50 + 4 * 42));

  // The camera object.
  const auto lookup = f.calls_to(kPublicAddress);
  ASSERT_EQ(lookup.size(), 1u);
  EXPECT_EQ(lookup[0].arg(3), 0x80750000u);
  EXPECT_EQ(lookup[0].arg(4), 0x803FF17Cu);
  // The default lookup stub adds 0x1000 to the symbol address, so this proves that the lookup's
  // result is passed on and not the symbol itself.
  EXPECT_EQ(f.calls_to(kLoadCamera).at(0).arg(3), 0x803FF17Cu + 0x1000);
  const auto create = f.calls_to(kGObjCreate).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{1, 2, 0}));
  const u32 camera = gobj_at(0);
  EXPECT_EQ(word(kState + 0x00), camera);
  const auto attach = f.calls_to(kAttachObject).at(0);
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
            (std::vector<u32>{camera, 0x0D, 0x80770000}));
  const auto link = f.calls_to(kSetupGXLinkMax).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5)}), (std::vector<u32>{camera, kCameraRender, 0}));
  EXPECT_LT(first_store(log, camera + 0x24), first_store(log, camera + 0x20));
  EXPECT_EQ(word(camera + 0x20), 0x12300000u);
  EXPECT_EQ(word(camera + 0x24), 0u);
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5) & 0xFF}),
            (std::vector<u32>{camera, kCameraProc, 0}));
  // The pass is 0x12345671 & 3 = 1 and goes into bits 4 and 5: 0xFF without them is 0xCF, and 0xCF
  // | 0x10 gives 0xDF.
  EXPECT_EQ(byte(kProcRecord + 0x0D), 0xDFu);  // only the pass field changes
  EXPECT_EQ(f.calls_to(kGObjStart).at(0).arg(3), camera);
  EXPECT_EQ(order_of(f, {kPublicAddress, kGObjCreate, kSetupProc, kGObjStart, kLights, kModelSetUp, kRandi,
                         kTriangleLayout, kFrameCamera}),
            (std::vector<u32>{kPublicAddress, kGObjCreate, kSetupProc, kGObjStart, kLights, kModelSetUp, kRandi,
                              kTriangleLayout, kFrameCamera}));
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
  // Return offsets follow from the order of kOnEnter's callees in the fixture's table, at four
  // bytes a call site. The two kRandi sites return at 128 and 132, and the triangle arrangement
  // uses the second. Of the four kMemzero sites, 44 to 56, the last is left for the debug view.
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kRandi), (std::vector<u32>{132}));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kHeld), (std::vector<u32>{24, 28, 32}));
  EXPECT_EQ(testing::return_offsets(f, kOnEnter, kMemzero), (std::vector<u32>{44, 48, 52}));
  // Saved LR and back chain of the 56-byte frame.
  EXPECT_EQ(word(sp - 56), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// The scans stop at the first match: 0x40 gives mode 2, then 0x20 mode 1, then 0x800 mode 3, and
// no match gives mode 0. So 0x0820 takes two scans and ends in mode 1. At debug levels 3 and 7 one
// more scan follows, for 0x10, which turns on the debug view.
TEST_F(TyDisplayEntryOrder, TheHeldButtonsPickTheModeAndTheDebugView) {
  struct Case {
    i32 db_level;
    u32 held;
    // This is zero in the debug cases even with a mode button held, because the layout record is
    // cleared after the mode is stored.
    u32 mode;  // as left in the layout record
    u32 scans;
    bool debug;
    u32 layout;  // the arrangement called, 0 for none
    // The ring gets the mode itself, 0 or 1, while the grid and triangle get the 1 returned by the
    // kRandi stub.
    u32 layout_arg;
  };
  // Level 2 lies just below the limit, and level -1 would pass it if it were compared as unsigned.
  for (const Case& k : {Case{0, 0x0000, 0, 3, false, kRingLayout, 0}, Case{0, 0x0040, 2, 1, false, kGridLayout, 1},
                        Case{0, 0x0060, 2, 1, false, kGridLayout, 1}, Case{0, 0x0020, 1, 2, false, kRingLayout, 1},
                        Case{0, 0x0820, 1, 2, false, kRingLayout, 1}, Case{0, 0x0800, 3, 3, false, kTriangleLayout, 1},
                        Case{2, 0x0010, 0, 3, false, kRingLayout, 0}, Case{-1, 0x0010, 0, 3, false, kRingLayout, 0},
                        Case{3, 0x0000, 0, 4, false, kRingLayout, 0}, Case{3, 0x0810, 0, 4, true, 0, 0},
                        Case{7, 0x0050, 0, 2, true, 0, 0}}) {
    f.set_u32(kDbLevel, u32(k.db_level));
    held = k.held;
    enter();
    const std::string what = std::to_string(k.db_level) + "/" + std::to_string(k.held);
    EXPECT_EQ(word(kLayout), k.mode) << what;
    EXPECT_EQ(f.calls_to(kHeld).size(), k.scans) << what;
    EXPECT_EQ(word(kDebugFlag), k.debug ? 1u : 0u) << what;
    EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), k.debug ? kDebugCameraProc : kCameraProc) << what;
    EXPECT_EQ(f.calls_to(kDebugText).size(), k.debug ? 1u : 0u) << what;
    EXPECT_EQ(f.calls_to(kBuildModel).size(), k.debug ? 1u : 0u) << what;
    for (const u32 l : {kRingLayout, kGridLayout, kTriangleLayout}) {
      const auto calls = f.calls_to(l);
      EXPECT_EQ(calls.size(), l == k.layout ? 1u : 0u) << what;
      if (l == k.layout && !calls.empty()) {
        EXPECT_EQ(calls[0].arg(3), k.layout_arg) << what;
      }
    }
    EXPECT_EQ(f.calls_to(kRandi).size(), k.layout == kGridLayout || k.layout == kTriangleLayout ? 1u : 0u) << what;
    if (k.layout == kGridLayout) {
      EXPECT_EQ(testing::return_offsets(f, kOnEnter, kRandi), (std::vector<u32>{128}));
    }
    EXPECT_EQ(f.calls_to(kFrameCamera).size(), 1u) << what;
  }
}

// Both sides start at 1 and grow in turn, a first, until a * b covers the count. For 7 the steps
// are 1x1, 2x1, 2x2, 3x2 = 6, still too small, and then 3x3. For 290, 17x17 = 289 is one short, so
// the result is 18x17. Zero and negative counts stay at 1x1.
TEST_F(TyDisplayEntryOrder, TheGridGrowsByTurnsAndTheRingModesAddOne) {
  struct Case {
    i32 count;
    u32 a, b;  // for modes 2 and 3; modes 0 and 1 add one to each
  };
  for (const Case& k : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 2, 1}, Case{3, 2, 2}, Case{6, 3, 2}, Case{7, 3, 3},
                        Case{290, 18, 17}, Case{-5, 1, 1}}) {
    for (const u32 buttons : {0x0040u, 0x0800u, 0x0000u, 0x0020u}) {
      held = buttons;
      total = u32(k.count);
      enter();
      const u32 more = buttons == 0x0040 || buttons == 0x0800 ? 0 : 1;
      // The count is stored as it came, even when it is -5.
      EXPECT_EQ(word(kState + 0x08), u32(k.count)) << k.count;
      EXPECT_EQ(byte(kState + 0x75), k.a + more) << k.count << ' ' << buttons;
      EXPECT_EQ(byte(kState + 0x76), k.b + more) << k.count << ' ' << buttons;
    }
  }
}

TEST_F(TyDisplayEntryOrder, TheDebugViewClearsTheLayoutAndShowsTrophyZero) {
  f.set_u32(kDbLevel, 3);
  held = 0x0810;
  total = 77;
  f.set_u32(kState + 0x7C, 9);
  enter();
  // The 77 reported by the stub is replaced by a count of 1.
  EXPECT_EQ(word(kState + 0x08), 1u);
  std::vector<std::pair<u32, u32>> zeroed;
  for (const auto& c : f.calls_to(kMemzero)) zeroed.push_back({c.arg(3), c.arg(4)});
  EXPECT_EQ(zeroed.back(), std::make_pair(kLayout, 4836u));
  // Button 0x0800 had mode 3 stored here first, so a zero proves that the clear comes after the
  // mode store.
  EXPECT_EQ(word(kLayout), 0u);
  EXPECT_LT(first_store(log, kLayout + 0x08), first_store(log, kLayout + 0x04));
  EXPECT_LT(first_store(log, kLayout + 0x04), first_store(log, kLayout + 0x10));
  EXPECT_LT(first_store(log, kLayout + 0x10), first_store(log, kLayout + 0x0C));
  EXPECT_EQ(single(kLayout + 0x08), 7.f);
  EXPECT_EQ(single(kLayout + 0x0C), -7.f);
  EXPECT_EQ(f.calls_to(kBuildModel).at(0).arg(3), 0u);
  // The camera took pool slot 0, so the model made by the kBuildModel stub is in slot 1.
  EXPECT_EQ(word(kState + 0x78), gobj_at(1));
  EXPECT_EQ(order_of(f, {kTrophyTotal, kDebugText, kLoadArchive, kLights, kModelSetUp, kBuildModel, kFrameCamera}),
            (std::vector<u32>{kTrophyTotal, kDebugText, kLoadArchive, kLights, kModelSetUp, kBuildModel,
                              kFrameCamera}));
  // The Japanese data file when the saved language is Japanese.
  f.stub(kIsJapanese, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  enter();
  EXPECT_EQ(f.calls_to(kLoadArchive).at(0).arg(3), 0x803FF098u);
}

// 0x80 and 0xFF are negative as signed bytes and still have to count as set. The 0xAA in the next
// byte would show up if the flag were read wider than one byte.
TEST(TyDisplayFrameLeave, AnyNonZeroLeaveByteTearsDownThenLeaves) {
  for (const u8 flag : {u8(0), u8(1), u8(0x80), u8(0xFF)}) {
    DisplayFixture d(kOnFrame);
    d.f.set_u8(kLeaveFlag, flag);
    d.f.set_u8(kLeaveFlag + 1, 0xAA);
    d.run(kOnFrame);
    EXPECT_EQ(order_of(d.f, {kTearDown, kLeaveScene}),
              flag ? (std::vector<u32>{kTearDown, kLeaveScene}) : std::vector<u32>{})
        << int(flag);
    EXPECT_EQ(d.f.calls().size(), flag ? 2u : 0u);
  }
}

struct TyDisplayLightObjects : ::testing::Test, DisplayFixture {
  u32 colour_seen = 0;
  u32 sp = 0;
  TyDisplayLightObjects() : DisplayFixture(kLights) {
    f.set_u32(kScene + 0x4C, 0x80700000);
    // Both kinds have their top bit set, so a sign-extended load would reach kAttachObject as
    // 0xFFFFFF8B instead of 0x8B.
    f.set_u8(0x804D784A, 0x8B);
    f.set_u8(0x804D7848, 0x8C);
    f.set_u32(0x804DE018, 0xC8C8C8FF);
    f.stub(kLoadLights, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000; });
    f.stub(kLoadFog, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80720000; });
    // The colour lies in the caller's stack frame, so it is read while the call is still running.
    f.stub(kLightColour, [this](rt::Cpu& c) { colour_seen = rt::read32(c, c.regs.gpr[4]); });
    sp = f.cpu().regs.gpr[1];
  }
};

TEST_F(TyDisplayLightObjects, TheColourGoesThroughTheFrameAndTheRegistersComeBack) {
  rt::Cpu& c = f.cpu();
  for (u32 i = 0; i < 5; ++i) c.regs.gpr[27 + i] = 0x27000000 + i;
  // Only a bit above the low byte is set, and the colour call is still expected, so the whole word
  // has to be tested.
  f.set_u32(kDebugFlag, 0x100);
  run(kLights);
  // The frame is 64 bytes: the colour sits at +8, and r27 to r31 are saved from +44 to +60, its
  // last word.
  const u32 r1 = sp - 64;
  EXPECT_EQ(f.calls_to(kLightColour).at(0).arg(4), r1 + 8);
  EXPECT_EQ(word(r1 + 8), 0xC8C8C8FFu);
  EXPECT_EQ(colour_seen, 0xC8C8C8FFu);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(word(r1 + 44 + 4 * i), 0x27000000 + i) << i;
    EXPECT_EQ(c.regs.gpr[27 + i], 0x27000000 + i) << i;
  }
  EXPECT_EQ(word(r1), sp);
  EXPECT_EQ(word(sp + 4), testing::kReturnAddress);
  EXPECT_EQ(c.regs.gpr[1], sp);
  EXPECT_EQ(f.calls_to(kAttachObject).at(0).arg(4), 0x8Bu);
  EXPECT_EQ(f.calls_to(kAttachObject).at(1).arg(4), 0x8Cu);
  const auto lookups = f.calls_to(kPublicAddress);
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ((std::vector<u32>{lookups[0].arg(3), lookups[0].arg(4), lookups[1].arg(3), lookups[1].arg(4)}),
            (std::vector<u32>{0x80700000, 0x803FF100, 0x80700000, 0x803FF034}));
  EXPECT_EQ(f.calls_to(kLoadLights).at(0).arg(4), 0u);
  EXPECT_EQ(testing::return_offsets(f, kLights, kPublicAddress), (std::vector<u32>{12, 16}));
  EXPECT_EQ(testing::return_offsets(f, kLights, kGObjCreate), (std::vector<u32>{20, 24}));
  EXPECT_EQ(testing::return_offsets(f, kLights, kAttachObject), (std::vector<u32>{32, 36}));
  EXPECT_EQ(testing::return_offsets(f, kLights, kSetupGXLink), (std::vector<u32>{40, 44}));
}

// Light and fog each depend on their own symbol. The colour call needs both a light and the debug
// flag, so a set flag without a light gives no call.
TEST_F(TyDisplayLightObjects, WhatIsMadeFollowsTheSymbolsFoundAndTheFlag) {
  struct Case {
    bool lights, fog;
    u32 debug;
    u32 creates, colours;
  };
  for (const Case& k : {Case{true, true, 0, 2, 0}, Case{true, false, 1, 1, 1}, Case{false, false, 1, 0, 0},
                        Case{false, true, 0, 1, 0}}) {
    f.clear_calls();
    made = 0;
    // Objects left by the case before would hide whether a missing symbol leaves its word at zero.
    f.set_u32(kShow + 0x00, 0);
    f.set_u32(kShow + 0x08, 0);
    f.set_u32(kDebugFlag, k.debug);
    f.stub(kPublicAddress, [k](rt::Cpu& c) {
      const bool found = c.regs.gpr[4] == 0x803FF100 ? k.lights : k.fog;
      c.regs.gpr[3] = found ? c.regs.gpr[4] + 0x1000 : 0;
    });
    run(kLights);
    EXPECT_EQ(f.calls_to(kGObjCreate).size(), k.creates);
    EXPECT_EQ(f.calls_to(kLightColour).size(), k.colours);
    EXPECT_EQ(word(kShow + 0x00), k.lights ? gobj_at(0) : 0u);
    // Fog takes slot 1 after a light, or slot 0 when there is none.
    EXPECT_EQ(word(kShow + 0x08), k.fog ? gobj_at(k.lights ? 1 : 0) : 0u);
    EXPECT_EQ(f.calls_to(kLoadLights).size(), k.lights ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kLoadFog).size(), k.fog ? 1u : 0u);
  }
}

TEST_F(TyDisplayLightObjects, TheLightObjectWordIsReadAgainForItsLastTwoCalls) {
  // The stub swaps the stored object in the middle of the run. The later attach and link calls see
  // the new address only if the code loads the word again instead of keeping the result of
  // kGObjCreate.
  f.stub(kLoadLights, [](rt::Cpu& c) {
    rt::write32(c, kShow + 0x00, 0x80777000);
    c.regs.gpr[3] = 0x80710000;
  });
  run(kLights);
  EXPECT_EQ(f.calls_to(kAttachObject).at(0).arg(3), 0x80777000u);
  EXPECT_EQ(f.calls_to(kSetupGXLink).at(0).arg(3), 0x80777000u);
}

TEST_F(TyDisplayLightObjects, NoArchiveReportsAndStopsWithPlainArguments) {
  f.set_u32(kScene + 0x4C, 0);
  struct Stop {};
  // Throwing ends the run inside the stop call; a stub that returned would let the code after it
  // go on without an archive.
  f.stub(kVozaz, [](rt::Cpu&) { throw Stop{}; });
  EXPECT_THROW(run(kLights), Stop);
  const auto report = f.calls_to(kReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_FALSE(report[0].float_args());
  const auto stop = f.calls_to(kVozaz);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_FALSE(stop[0].float_args());
  EXPECT_EQ(stop[0].arg(4), 1113u);
  // No lookup was made, so the archive check comes before the archive's first use.
  EXPECT_TRUE(f.calls_to(kPublicAddress).empty());
}

}  // namespace
}  // namespace korv::game::ty_display_scene_fixture::scene_entry
