// The arena screen's modes on the port fixture: entering each mode (its
// set-up, parts, timer, picture flags and camera subject), the remapping in
// the single-player mode, the choice of the next fighter for the close-up,
// the per-frame step and its countdown, the weighted choice of the next
// mode, the background effect, the match's entry points and the placement
// of the close-up rectangle.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <limits>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grardvale_screen_modes_test {
namespace {

// Guest addresses of the routines the screen calls out to. The fixture's constructor stubs each of
// these, so the tests see the calls and pick the results without running the real routines.
constexpr u32 kWorldToScreen = 0x8000E210, kCameraObjOf = 0x80030A50, kPlayerOut = 0x8003219C;
constexpr u32 kEntity = 0x80034110, kBonePos = 0x80086B90, kSinglePlayer = 0x8018841C, kScale = 0x801C0498;
constexpr u32 kMapGObj = 0x801C2BA4, kEffectAt = 0x801C96F8, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220, kMessage = 0x803A6368, kEmpty = 0x803A7664;

// Guest addresses in the screen's own unit. The page routines among them (kModeOne, kLabel,
// kStandings, kEvents, kBlank) are stubbed by the constructor, while the others run unless a test
// stubs them itself.
constexpr u32 kBackground = 0x801D1E20, kStep = 0x801D2344, kEnter = 0x801D2528, kChoose = 0x801D2A60;
constexpr u32 kFrameCloseup = 0x801D32D0, kModeOne = 0x801D39A0, kLabel = 0x801D3A0C, kAskLabel = 0x801D3B4C;
constexpr u32 kStandings = 0x801D3BBC, kEvents = 0x801D3F40, kBlank = 0x801D4194, kShowsCloseup = 0x801D4FF8;
constexpr u32 kScreenProc = 0x801D1390;

// Fixed places in guest memory for the stage number, the parameter block and the objects the tests
// build. The objects lie at least 0x1000 bytes apart, so the records and pointers written at small
// offsets from them do not overlap.
constexpr u32 kStageId = 0x8049E6C8 + 0x88, kParamGlobal = 0x804D6978, kParamBlock = 0x80640000;
constexpr u32 kScreen = 0x80600000, kCanvasObj = 0x80650000, kArenaObj = 0x80660000, kCloseupObj = 0x80670000;
constexpr u32 kBox = 0x806A0000, kCameraGObj = 0x806B0000, kCObj = 0x806B1000, kFighter = 0x80730000;
constexpr u32 kSp = testing::kStackTop;

// A test object's record sits 0x100 bytes after the object. The guest code finds it through the
// pointer that gobj() stores at +0x2C, so clearing that pointer makes the object look as if it had
// no record.
constexpr u32 rec(u32 gobj) { return gobj + 0x100; }
constexpr u32 kR = rec(kScreen);

f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Holds the state that the stubs answer from. The stubs capture this, so a test changes their
// results by assigning the fields below, even between two runs, and needs no new stub.
struct ArenaScreenModes : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // Queued results for the integer and float draws, taken from the front. Once a queue is empty,
  // the integer stub answers 3 and the float stub 0.5.
  std::deque<u32> randi;
  std::deque<f32> randf;
  // Slots that hold a fighter, keyed by the full 32-bit register value. A slot read as signed from
  // 0xFFFE must therefore be listed as 0xFFFFFFFE.
  std::set<u32> occupied;
  u32 single_player = 0;

  void gobj(u32 g) {
    f.set_u32(g + 0x28, g + 0x400);
    f.set_u32(g + 0x2C, rec(g));
  }

  ArenaScreenModes() {
    f.register_unit("vantor/gr/grardvale");
    for (const u32 g : {kScreen, kCanvasObj, kArenaObj, kCloseupObj}) gobj(g);
    f.set_u32(kParamGlobal, kParamBlock);
    // The timers at +0x20 to +0x2C are all different, so the timer found after an entry shows
    // which parameter was read: 0x101 for modes 1, 15 and 16, 0x102 for mode 9, 0x103 for modes 2
    // to 6 and 0x104 for mode 14.
    f.set_u32(kParamBlock + 0x20, 0x101);
    f.set_u32(kParamBlock + 0x24, 0x102);
    f.set_u32(kParamBlock + 0x28, 0x103);
    f.set_u32(kParamBlock + 0x2C, 0x104);
    f.set_u32(kParamBlock + 0x30, 50);  // mode 8: the larger bound first
    f.set_u32(kParamBlock + 0x34, 40);
    f.set_u32(kParamBlock + 0x38, 20);  // mode 7
    f.set_u32(kParamBlock + 0x3C, 30);
    f.set_u32(kStageId, 16);
    // The screen's record refers to its three picture objects, and at +0xF4 to the camera subject,
    // whose word at +8 the mode entry writes.
    f.set_u32(kR + 0xD4, kCanvasObj);
    f.set_u32(kR + 0xD8, kArenaObj);
    f.set_u32(kR + 0xDC, kCloseupObj);
    f.set_u32(kR + 0xF4, kBox);
    // Two handles that mode 17 passes on: the one at +0x18 goes to kMessage and the one at +0x1C
    // to kEmpty.
    f.set_u32(rec(kCanvasObj) + 0x18, 0x80680000);
    f.set_u32(rec(kCanvasObj) + 0x1C, 0x80681000);
    f.set_u32(kCameraGObj + 0x28, kCObj);

    f.stub(kSinglePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = single_player; });
    // The stub ignores the bound it is given, so a queued value must lie inside the range the
    // caller asks for. Tests check the bound itself through the recorded argument.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 3 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = randf.empty() ? 0.5 : randf.front();
      if (!randf.empty()) randf.pop_front();
      c.regs.fpr[1] = {v, v};
    });
    // Any occupied slot yields the same fighter address. Tests tell slots apart by the recorded
    // argument, not by the result.
    f.stub(kEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = occupied.count(c.regs.gpr[3]) ? kFighter : 0; });
    f.stub(kPlayerOut, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Only map object 1 resolves to the screen, so a request that asked for another index would
    // get null.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kScreen : 0; });
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(kCameraObjOf, [](rt::Cpu& c) { c.regs.gpr[3] = kCameraGObj; });
    for (const u32 c : {kAssert, kMessage, kEmpty, kModeOne, kLabel, kStandings, kEvents, kBlank, kEffectAt, kBonePos,
                        kWorldToScreen})
      f.stub(c);
    // The tests rely on these lists naming the calls each routine makes. kRandi stands twice for
    // kEnter because modes 7 and 8 each draw their own timer.
    plant_calls(f, kEnter,
                {kSinglePlayer, kAssert, kBlank, kModeOne, kRandi, kRandi, kEntity, kLabel, kEvents, kStandings, kEmpty,
                 kMessage});
    plant_call_counts(f, kStep,
                      {{kBlank, 1},
                       {kModeOne, 1},
                       {kChoose, 12},
                       {kEntity, 2},
                       {kPlayerOut, 2},
                       {kFrameCloseup, 1},
                       {kLabel, 1},
                       {kEvents, 1},
                       {kStandings, 1}});
    plant_calls(f, kChoose, {kRandf, kEnter});
    plant_calls(f, kBackground, {kRandi, kRandi, kRandi, kScale, kEffectAt});
    // Its prologue and the frame slot it hands the effect.
    plant_with_words(kBackground, {0x9421FFD0, bl(kBackground + 4, kRandi), bl(kBackground + 8, kRandi),
                                   bl(kBackground + 12, kRandi), bl(kBackground + 16, kScale), 0x38A10014,
                                   bl(kBackground + 24, kEffectAt)});
    plant_calls(f, kScreenProc, {kBackground, kStep});
    for (const u32 ask : {0x801D4040u, 0x801D4084u, 0x801D40C8u, 0x801D410Cu, 0x801D4150u, kAskLabel})
      plant_calls(f, ask, {kMapGObj, kEnter});
    plant_calls(f, kShowsCloseup, {kMapGObj});
    // The two words between the calls carry the frame offsets 0x20 and 0x10 in their low halves.
    // The rectangle test expects the bone position and the screen point at these offsets in an
    // 88-byte frame.
    plant_with_words(kFrameCloseup, {bl(kFrameCloseup, kCameraObjOf), bl(kFrameCloseup + 4, kEntity),
                                     bl(kFrameCloseup + 8, kPlayerOut), 0x38810020, bl(kFrameCloseup + 16, kBonePos),
                                     0x38A10010, bl(kFrameCloseup + 24, kWorldToScreen)});
  }

  static u32 bl(u32 at, u32 to) { return bl_word(at, to); }
  // Writes the words one after another from the given address and closes them with the PowerPC
  // return instruction.
  void plant_with_words(u32 at, std::initializer_list<u32> words) {
    for (const u32 w : words) {
      f.set_u32(at, w);
      at += 4;
    }
    f.set_u32(at, 0x4E800020);
  }

  // Loads the arguments into r3, r4 and so on, then calls the guest function. Registers past the
  // list are not reset here, so a test must pass each argument that its function reads. The
  // returned log holds the memory writes of the call.
  mem::WriteLog run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    return f.call(function);
  }
  // Collects one argument register from every recorded call to a target, in call order, so that a
  // whole sequence of slots or bounds can be compared at once.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// What entering each mode sets up, from a record whose fields all hold
// values the entry must change or keep.
struct ArenaModeEntry {
  u32 mode;
  u32 setup;  // the set-up call, 0 for none
  // Expected halfword at +0xE6, which has a single bit set for each mode. Modes 2 to 6, 15 and 16
  // have bits of their own, and the other modes share 0x40.
  u16 parts;
  // Expected countdown at +0xE0. kKeep marks modes that have no timer of their own and must leave
  // the old value alone.
  u32 timer;
  // True when the entry clears the top two bits of the byte at +0xF8, which turns 0xFF into 0x3F.
  bool clears_picture;
  // Expected word at +8 of the camera subject. The value 0x77 for mode 17 is the one planted
  // beforehand, so that mode must not write it.
  u32 box_word;
};

TEST_F(ArenaScreenModes, EnteringEachModeSetsItsPartsTimerFlagsAndCameraSubject) {
  constexpr u32 kKeep = 0x5555;
  const ArenaModeEntry cases[] = {
      {0, kBlank, 0x40, kKeep, true, 1},   {1, kModeOne, 0x40, 0x101, true, 1}, {2, 0, 0x01, 0x103, false, 0},
      {3, 0, 0x02, 0x103, false, 0},       {4, 0, 0x04, 0x103, false, 0},       {5, 0, 0x10, 0x103, false, 0},
      {6, 0, 0x08, 0x103, false, 0},       {7, 0, 0x40, 23, true, 1},           {8, 0, 0x40, 43, true, 1},
      {9, kLabel, 0x40, 0x102, true, 1},   {10, kEvents, 0x40, kKeep, true, 1}, {11, kEvents, 0x40, kKeep, true, 1},
      {12, kEvents, 0x40, kKeep, true, 1}, {13, kEvents, 0x40, kKeep, true, 1}, {14, kStandings, 0x40, 0x104, true, 1},
      {15, 0, 0x20, 0x101, false, 1},      {16, 0, 0x80, 0x101, false, 1},      {17, 0, 0x40, kKeep, true, 0x77},
  };
  occupied = {2};
  for (const ArenaModeEntry& c : cases) {
    // The old mode 0x8123 has to turn up at +0xEA, because the entry saves the current mode as the
    // previous one before it stores the new one.
    f.set_u16(kR + 0xE4, 0x8123);
    f.set_u16(kR + 0xE6, 0xABCD);
    f.set_u32(kR + 0xE0, kKeep);
    f.set_u8(kR + 0xF8, 0xFF);
    f.set_u32(kBox + 8, 0x77);
    // Mode 8 starts its search after slot 1 and finds the fighter in slot 2 at once. Without an
    // occupied slot its timer could become -1 instead of 40 + 3 = 43.
    f.set_u16(kR + 0xEE, 1);
    randi = {3, 3};
    f.clear_calls();
    // The upper half of the mode argument is filled with other bits to show that the set-up
    // follows the low halfword alone.
    run(kEnter, {kScreen, 0xABCD0000 | c.mode, 0});
    EXPECT_EQ(rt::read16(cpu, kR + 0xE4), c.mode);
    EXPECT_EQ(rt::read16(cpu, kR + 0xEA), 0x8123u) << c.mode;
    EXPECT_EQ(rt::read16(cpu, kR + 0xE6), c.parts) << c.mode;
    EXPECT_EQ(rt::read32(cpu, kR + 0xE0), c.timer) << c.mode;
    EXPECT_EQ(rt::read8(cpu, kR + 0xF8), c.clears_picture ? 0x3F : 0xFF) << c.mode;
    EXPECT_EQ(rt::read32(cpu, kBox + 8), c.box_word) << c.mode;
    for (const u32 s : {kBlank, kModeOne, kLabel, kEvents, kStandings}) {
      const auto calls = f.calls_to(s);
      ASSERT_EQ(calls.size(), s == c.setup ? 1u : 0u) << c.mode << " " << std::hex << s;
      if (s == c.setup) {
        EXPECT_EQ(calls[0].arg(3), kScreen);
        if (s == kEvents) {
          EXPECT_EQ(calls[0].arg(4), c.mode);
        }
      }
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(ArenaScreenModes, RandomTimersTakeTheBoundsInEitherOrder) {
  occupied = {2};
  // The timer is the smaller bound plus a draw below the difference. Mode 7 has 20 and 30, so a
  // draw of 4 gives 24. Mode 8 has 50 and 40, so a draw of 9 gives 49, and both draws ask for a
  // bound of 10.
  randi = {4};
  run(kEnter, {kScreen, 7, 0});
  EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 24u);
  randi = {9};
  run(kEnter, {kScreen, 8, 0});
  EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 49u);
  EXPECT_EQ(args_of(kRandi), (std::vector<u32>{10, 10}));
  // Equal bounds: the bound, no draw.
  f.set_u32(kParamBlock + 0x3C, 20);
  f.clear_calls();
  run(kEnter, {kScreen, 7, 0});
  EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 20u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(ArenaScreenModes, ModeSeventeenEmptiesTheBodyAndShowsHeaderFour) {
  run(kEnter, {kScreen, 17, 0});
  ASSERT_EQ(f.calls_to(kEmpty).size(), 1u);
  EXPECT_EQ(f.calls_to(kEmpty)[0].arg(3), 0x80681000u);
  ASSERT_EQ(f.calls_to(kMessage).size(), 1u);
  EXPECT_EQ(f.calls_to(kMessage)[0].arg(3), 0x80680000u);
  EXPECT_EQ(f.calls_to(kMessage)[0].arg(4), 4u);
}

TEST_F(ArenaScreenModes, AModeAboveSeventeenIsStoredAndSetsNothingUp) {
  f.set_u16(kR + 0xE6, 0x1234);
  f.set_u32(kR + 0xE0, 77);
  f.set_u8(kR + 0xF8, 0xFF);
  run(kEnter, {kScreen, 18, 0});
  EXPECT_EQ(rt::read16(cpu, kR + 0xE4), 18u);
  EXPECT_EQ(rt::read16(cpu, kR + 0xE6), 0x1234u);
  EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 77u);
  EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0xFFu);
  // 0xFFFF must count as a large mode and not as -1, and it too sets nothing up.
  run(kEnter, {kScreen, 0xFFFF, 9});
  EXPECT_EQ(rt::read16(cpu, kR + 0xE4), 0xFFFFu);
  EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 9u);  // a duration is still stored
  EXPECT_EQ(f.calls().size(), 2u);            // the two mode tests only
}

TEST_F(ArenaScreenModes, ADurationReplacesTheModesOwnTimer) {
  // Modes 0, 10 and 17 have no timer of their own, while 1 and 14 do. A duration other than 0 wins
  // in both cases.
  for (const u32 mode : {0u, 1u, 10u, 14u, 17u}) {
    run(kEnter, {kScreen, mode, 33});
    EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 33u) << mode;
  }
}

TEST_F(ArenaScreenModes, WithoutACameraSubjectNothingIsWrittenThroughIt) {
  f.set_u32(kR + 0xF4, 0);
  // Mode 2 normally writes the subject's word at +8. With a null subject such a write would land
  // at address 8, so each logged address must lie at or above 0x80000000.
  const auto log = run(kEnter, {kScreen, 2, 0});
  for (const auto& e : log) {
    EXPECT_GE(e.addr, 0x80000000u) << std::hex << e.addr;
  }
}

// In single-player mode a request is either kept, replaced by mode 7, or reported by the assert.
// The assert stub returns, so the entry goes on with the mode that was asked for.
struct ArenaRemap {
  u32 requested;
  u32 entered;
  bool asserts;
};

TEST_F(ArenaScreenModes, SinglePlayerModeShowsTheArenaForMostRequests) {
  single_player = 1;
  occupied = {0};
  // The last row shows that the remapping compares the full word. 0x10001 is not equal to 1, so it
  // escapes the change to mode 7 and is then stored as the halfword 1.
  const ArenaRemap cases[] = {{0, 0, false},  {1, 7, false},   {2, 2, true},    {6, 6, true},
                              {7, 7, false},  {8, 8, false},   {9, 7, false},   {13, 7, false},
                              {16, 7, false}, {17, 17, false}, {18, 18, false}, {0x10001, 1, false}};
  for (const ArenaRemap& c : cases) {
    f.clear_calls();
    run(kEnter, {kScreen, c.requested, 0});
    EXPECT_EQ(rt::read16(cpu, kR + 0xE4), c.entered) << c.requested;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), c.asserts ? 1u : 0u) << c.requested;
    if (c.asserts) {
      EXPECT_EQ(asserts[0].arg(3), 0x803E138Cu);
      EXPECT_EQ(asserts[0].arg(4), 1334u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D4600u);
    }
  }
}

// The close-up's next fighter: from the previous slot, cyclically, with the
// wrap to slot 0 and its limit of three.
struct ArenaNextFighter {
  // tested lists the slots looked up, in order. It pins the search path and not just its result.
  u16 previous;
  std::set<u32> occupied;
  u16 slot;
  u32 timer;
  std::vector<u32> tested;
};

TEST_F(ArenaScreenModes, CloseUpChoosesTheNextOccupiedSlot) {
  const std::vector<u32> twice = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
  // From slot 3 with nobody present the search tests 4, 5, 0, 1, 2 and stops on reaching 3 again,
  // untested, with a normal timer. Slot 0 reached by a wrap is tested even if it was the previous
  // one, so from slot 0 the search ends only at the third wrap, after 17 lookups. It then leaves
  // slot 0 and timer -1, which makes the next step choose another mode.
  const ArenaNextFighter cases[] = {
      {99, {0}, 0, 43, {0}},
      {99, {}, 0, 0xFFFFFFFF, twice},
      {0, {}, 0, 0xFFFFFFFF, {1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
      {3, {}, 3, 43, {4, 5, 0, 1, 2}},
      {2, {1, 4}, 4, 43, {3, 4}},
      {5, {2}, 2, 43, {0, 1, 2}},
      {4, {4}, 4, 43, {5, 0, 1, 2, 3}},
      {0xFFFF, {0}, 0, 43, {0}},
  };
  for (const ArenaNextFighter& c : cases) {
    occupied = c.occupied;
    f.set_u16(kR + 0xEE, c.previous);
    randi = {3};
    f.clear_calls();
    run(kEnter, {kScreen, 8, 0});
    EXPECT_EQ(rt::read16(cpu, kR + 0xEE), c.slot) << c.previous;
    EXPECT_EQ(rt::read32(cpu, kR + 0xE0), c.timer) << c.previous;
    EXPECT_EQ(args_of(kEntity), c.tested) << c.previous;
  }
}

TEST_F(ArenaScreenModes, StepRunsEachModesPageAndCountdown) {
  struct Row {
    u32 mode;
    u32 page;
  };
  const Row rows[] = {{1, kModeOne}, {2, 0},      {3, 0},           {4, 0},  {5, 0},
                      {6, 0},        {9, kLabel}, {14, kStandings}, {15, 0}, {16, 0}};
  // With the choice stubbed, the mode and timer stay as the step left them and can be read back.
  f.stub(kChoose);
  for (const Row& r : rows) {
    // The signed timer is tested before it is lowered. A value of 0 still passes and becomes -1,
    // so the mode ends on the next step. 0x80000000 shows that the old value decides, since the
    // lowered one, 0x7FFFFFFF, is positive.
    for (const u32 timer : {0u, 0xFFFFFFFFu, 0x80000000u}) {
      f.set_u16(kR + 0xE4, u16(r.mode));
      f.set_u32(kR + 0xE0, timer);
      f.clear_calls();
      run(kStep, {kScreen});
      EXPECT_EQ(rt::read32(cpu, kR + 0xE0), timer - 1) << r.mode;
      EXPECT_EQ(f.calls_to(kChoose).size(), timer == 0 ? 0u : 1u) << r.mode << " " << timer;
      if (r.page != 0) {
        ASSERT_EQ(f.calls_to(r.page).size(), 1u);
        EXPECT_EQ(f.calls().front().target, r.page);  // the page before the countdown
      }
    }
  }
}

TEST_F(ArenaScreenModes, StepOfUntimedModesOnlyRunsTheirPage) {
  f.stub(kChoose);
  // 0x8000 joins the unknown modes here to show that it matches no page. The timer is negative,
  // yet these modes neither lower it nor choose a new mode.
  for (const u32 mode : {0u, 10u, 11u, 12u, 13u, 17u, 18u, 0x8000u}) {
    f.set_u16(kR + 0xE4, u16(mode));
    f.set_u32(kR + 0xE0, 0xFFFFFFF0);
    f.clear_calls();
    run(kStep, {kScreen});
    EXPECT_EQ(rt::read32(cpu, kR + 0xE0), 0xFFFFFFF0u) << mode;
    EXPECT_TRUE(f.calls_to(kChoose).empty()) << mode;
    const u32 page = mode == 0 ? kBlank : mode <= 13 ? kEvents : 0;
    ASSERT_EQ(f.calls().size(), page != 0 ? 1u : 0u) << mode;
    if (page == kEvents) {
      EXPECT_EQ(f.calls()[0].arg(4), mode);
    }
  }
}

TEST_F(ArenaScreenModes, ArenaStepAsksForANewCaptureUntilItsTimeRunsOut) {
  f.stub(kChoose);
  f.set_u16(kR + 0xE4, 7);
  // The timer of 0 allows one more step, which clears the top bit of the arena object's flag byte
  // and leaves -1. The second step finds the negative timer, chooses a mode and does not touch the
  // byte.
  f.set_u32(kR + 0xE0, 0);
  f.set_u8(rec(kArenaObj) + 0x18, 0xFF);
  run(kStep, {kScreen});
  EXPECT_EQ(rt::read8(cpu, rec(kArenaObj) + 0x18), 0x7Fu);
  EXPECT_TRUE(f.calls_to(kChoose).empty());
  f.set_u8(rec(kArenaObj) + 0x18, 0xFF);
  run(kStep, {kScreen});
  EXPECT_EQ(rt::read8(cpu, rec(kArenaObj) + 0x18), 0xFFu);
  EXPECT_EQ(f.calls_to(kChoose).size(), 1u);
}

// One step of mode 8, with the calls it must make in order. An expired timer ends the mode before
// any fighter lookup, and an empty slot ends it after the first one.
struct ArenaCloseupStep {
  u32 timer;
  std::set<u32> occupied;
  u32 closeup_obj;
  u32 framed;
  std::vector<u32> calls;  // targets in order
  u8 capture_flag;
};

TEST_F(ArenaScreenModes, CloseUpStepLeavesTheModeWhenTheFighterIsGoneOrDoesNotFit) {
  f.stub(kChoose);
  u32 framed = 0;
  // The placement result is read from a local captured by reference, so each row can decide
  // whether the fighter fits.
  f.stub(kFrameCloseup, [&framed](rt::Cpu& c) { c.regs.gpr[3] = framed; });
  // In the last two rows the step tests the fighter twice before placing the rectangle. The
  // capture bit is cleared even when the fighter does not fit and the mode is left in the same
  // step.
  const ArenaCloseupStep cases[] = {
      {0xFFFFFFFF, {3}, kCloseupObj, 1, {kChoose}, 0xFF},
      {5, {}, kCloseupObj, 1, {kEntity, kChoose}, 0xFF},
      {5, {3}, kCloseupObj, 1, {kEntity, kPlayerOut, kEntity, kPlayerOut, kFrameCloseup}, 0x7F},
      {5, {3}, kCloseupObj, 0, {kEntity, kPlayerOut, kEntity, kPlayerOut, kFrameCloseup, kChoose}, 0x7F},
  };
  for (const ArenaCloseupStep& c : cases) {
    occupied = c.occupied;
    framed = c.framed;
    f.set_u16(kR + 0xE4, 8);
    f.set_u16(kR + 0xEE, 3);
    f.set_u32(kR + 0xE0, c.timer);
    f.set_u32(kR + 0xDC, c.closeup_obj);
    f.set_u8(rec(kCloseupObj) + 0x18, 0xFF);
    f.clear_calls();
    run(kStep, {kScreen});
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    EXPECT_EQ(order, c.calls) << c.timer << " " << c.framed;
    for (const auto& call : f.calls())
      if (call.target == kEntity || call.target == kPlayerOut) {
        EXPECT_EQ(call.arg(3), 3u);
      }
    if (!f.calls_to(kFrameCloseup).empty()) {
      EXPECT_EQ(f.calls_to(kFrameCloseup)[0].arg(3), kScreen);
    }
    EXPECT_EQ(rt::read8(cpu, rec(kCloseupObj) + 0x18), c.capture_flag);
  }
  // An out fighter ends the mode at the first test.
  f.stub(kPlayerOut, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 1 : 0; });
  f.set_u32(kR + 0xE0, 5);
  f.clear_calls();
  run(kStep, {kScreen});
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.target);
  EXPECT_EQ(order, (std::vector<u32>{kEntity, kPlayerOut, kChoose}));
}

// Weights 1 (mode 8), 2 (mode 1), 3 (mode 7), 4 (mode 15), subtracted in
// the order 8, 7, 1, 15.
struct ArenaChoice {
  f32 draw;
  u32 mode;
};

TEST_F(ArenaScreenModes, NextModeFollowsTheWeightsInTheirSubtractionOrder) {
  f.stub(kEnter);
  f.set_u16(kParamBlock + 0x48, 1);
  f.set_u16(kParamBlock + 0x4A, 2);
  f.set_u16(kParamBlock + 0x4C, 3);
  f.set_u16(kParamBlock + 0x4E, 4);
  f.set_u16(kParamBlock + 0x50, 100);
  const ArenaChoice cases[] = {{0.05f, 8}, {0.0f, 8},   {0.1f, 7},     {0.2f, 7},
                               {0.45f, 1}, {0.65f, 15}, {0.9999f, 15}, {1.0f, 1}};
  for (const ArenaChoice& c : cases) {
    f.set_u16(kR + 0xE4, 0);
    f.set_u16(kR + 0xEA, 0);
    f.set_u16(kR + 0xF2, 5);
    randf = {c.draw};
    f.clear_calls();
    run(kChoose, {kScreen});
    ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(3), kScreen);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), c.mode) << c.draw;
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), 0u);
    EXPECT_EQ(rt::read16(cpu, kR + 0xF2), 6u);
  }
}

TEST_F(ArenaScreenModes, NextModeIsNeverTheCurrentOrThePreviousOne) {
  f.stub(kEnter);
  f.set_u16(kParamBlock + 0x48, 1);
  f.set_u16(kParamBlock + 0x4A, 2);
  f.set_u16(kParamBlock + 0x4C, 3);
  f.set_u16(kParamBlock + 0x4E, 4);
  f.set_u16(kParamBlock + 0x50, 100);
  // The current mode is 8 and the previous one 7. The draws give 8, 7, 8 and then 1, so three are
  // thrown away before mode 1 is accepted, and each retry takes a fresh draw.
  f.set_u16(kR + 0xE4, 8);
  f.set_u16(kR + 0xEA, 7);
  randf = {0.05f, 0.2f, 0.05f, 0.45f};
  run(kChoose, {kScreen});
  EXPECT_EQ(f.calls_to(kRandf).size(), 4u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 1u);
}

TEST_F(ArenaScreenModes, WeightsAreSignedHalfwords) {
  f.stub(kEnter);
  // Read as unsigned, this weight would be 65534 and mode 8 would win at once.
  f.set_u16(kParamBlock + 0x48, 0xFFFE);  // -2
  f.set_u16(kParamBlock + 0x4A, 0);
  f.set_u16(kParamBlock + 0x4C, 0);
  f.set_u16(kParamBlock + 0x4E, 12);
  f.set_u16(kParamBlock + 0x50, 100);
  randf = {0.1f};  // 10 x 0.1 = 1, 1 + 2 = 3, 3 - 12 < 0
  run(kChoose, {kScreen});
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 15u);
}

// Count and limit are compared as signed halfwords. A forced choice enters mode 14 and leaves the
// count at 1, and a random one adds 1 to it.
struct ArenaForced {
  u16 count;
  u16 limit;
  bool random;
  u16 count_after;
};

TEST_F(ArenaScreenModes, StandingsAreForcedOnceTheLimitIsReached) {
  f.stub(kEnter);
  for (u32 off = 0x48; off < 0x50; off += 2) f.set_u16(kParamBlock + off, 1);
  f.set_u16(kR + 0xE4, 0);
  f.set_u16(kR + 0xEA, 0);
  // A limit of 0xFFFF is -1, so a count of 0 has already reached it. Counts 0xFFFE and 0x8000 are
  // negative, so they stay below their limits and the choice is random.
  const ArenaForced cases[] = {{3, 3, false, 1},         {0, 0, false, 1},      {0, 1, true, 1},
                               {4, 3, false, 1},         {0, 0xFFFF, false, 1}, {0xFFFE, 1, true, 0xFFFF},
                               {0x8000, 2, true, 0x8001}};
  for (const ArenaForced& c : cases) {
    f.set_u16(kR + 0xF2, c.count);
    f.set_u16(kParamBlock + 0x50, c.limit);
    randf = {0.1f};
    f.clear_calls();
    run(kChoose, {kScreen});
    EXPECT_EQ(f.calls_to(kRandf).size(), c.random ? 1u : 0u) << c.count << " " << c.limit;
    EXPECT_EQ(rt::read16(cpu, kR + 0xF2), c.count_after) << c.count << " " << c.limit;
    if (!c.random) {
      EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 14u);
    }
  }
}

TEST_F(ArenaScreenModes, BackgroundEffectIsRareAndPlacedBySideAndScale) {
  // The first draw is out of 200, and only a result of 0 goes on to the effect. A result of 1
  // stops there, without drawing a side or a spread.
  randi = {1};
  run(kBackground);
  EXPECT_EQ(args_of(kRandi), (std::vector<u32>{200}));
  EXPECT_TRUE(f.calls_to(kEffectAt).empty());
  struct Row {
    u32 side, spread;
    f32 x;
  };
  // x is (100 + spread) times the scale of 1.5, negative for side 0. Spread 5 on side 0 gives -105
  // x 1.5 = -157.5, and spread 199 on side 1 gives 299 x 1.5 = 448.5.
  for (const Row& r : {Row{0, 5, -157.5f}, Row{1, 199, 448.5f}, Row{0, 0, -150.0f}}) {
    randi = {0, r.side, r.spread};
    f.clear_calls();
    run(kBackground);
    EXPECT_EQ(args_of(kRandi), (std::vector<u32>{200, 2, 200}));
    const auto effect = f.calls_to(kEffectAt);
    ASSERT_EQ(effect.size(), 1u);
    EXPECT_EQ(effect[0].arg(3), 30000u);
    EXPECT_EQ(effect[0].arg(4), 30u);
    const u32 p = effect[0].arg(5);
    // The position is built in the routine's own 48-byte stack frame at +0x14, which matches the
    // words planted in the constructor.
    EXPECT_EQ(p, kSp - 48 + 0x14);
    EXPECT_EQ(single(cpu, p), r.x);
    EXPECT_EQ(single(cpu, p + 4), -150.0f);
    EXPECT_EQ(single(cpu, p + 8), -990.0f);
  }
}

TEST_F(ArenaScreenModes, ScreenProcessRunsTheEffectThenTheStep) {
  f.stub(kBackground);
  f.stub(kStep);
  run(kScreenProc, {kScreen});
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kBackground);
  EXPECT_EQ(f.calls()[1].target, kStep);
  EXPECT_EQ(f.calls()[1].arg(3), kScreen);
  // The step must see the stack pointer lowered by the 24-byte frame of the calling process.
  EXPECT_EQ(f.calls()[1].sp, kSp - 24);
}

TEST_F(ArenaScreenModes, MatchRequestsEnterTheirModeOnThisStageOnly) {
  f.stub(kEnter);
  const std::pair<u32, u32> asks[] = {
      {0x801D4040, 11}, {0x801D4084, 10}, {0x801D40C8, 12}, {0x801D410C, 13}, {0x801D4150, 1}};
  for (const auto& [ask, mode] : asks) {
    f.set_u32(kStageId, 16);
    f.clear_calls();
    run(ask);
    ASSERT_EQ(f.calls_to(kEnter).size(), 1u) << std::hex << ask;
    EXPECT_EQ(f.calls_to(kMapGObj)[0].arg(3), 1u);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(3), kScreen);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), mode);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), 0u);
    // The low half of this value is 16, so a comparison of fewer than 32 bits would wrongly accept
    // the stage. On another stage the request must not even look up the map object.
    f.set_u32(kStageId, 0x10000010);
    f.clear_calls();
    run(ask);
    EXPECT_TRUE(f.calls().empty()) << std::hex << ask;
  }
}

TEST_F(ArenaScreenModes, LabelRequestStoresSlotAndVariantAsHalfwords) {
  f.stub(kEnter);
  // The filler patterns show that just the halfwords at +0xEE and +0xF0 change. 0xFFFF8003 is cut
  // to 0x8003 and 0x00010081 to 0x0081, and the neighbours keep their values.
  f.set_u32(kR + 0xEC, 0x11111111);
  f.set_u32(kR + 0xF0, 0x22222222);
  run(kAskLabel, {0xFFFF8003, 0x00010081});
  EXPECT_EQ(rt::read32(cpu, kR + 0xEC), 0x11118003u);
  EXPECT_EQ(rt::read32(cpu, kR + 0xF0), 0x00812222u);
  ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 9u);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), 0u);
  f.set_u32(kStageId, 15);
  f.clear_calls();
  run(kAskLabel, {2, 0});
  EXPECT_TRUE(f.calls().empty());
  // The slot from the first request is still there, so a request on another stage returns before
  // it stores anything.
  EXPECT_EQ(rt::read16(cpu, kR + 0xEE), 0x8003u);
}

// The query answers 1 when the stage is 16, the screen exists, its mode is exactly 8 and the shown
// slot equals the one asked for. The shown slot is sign-extended, so 0xFFFF equals 0xFFFFFFFF but
// not 0x0000FFFF.
struct ArenaShowsCloseup {
  u32 stage;
  u32 screen;
  u16 mode;
  u16 shown;
  u32 slot;
  u32 result;
};

TEST_F(ArenaScreenModes, CloseUpQueryComparesTheSignedSlot) {
  const ArenaShowsCloseup cases[] = {
      {16, kScreen, 8, 2, 2, 1},
      {16, kScreen, 8, 2, 3, 0},
      {16, kScreen, 9, 2, 2, 0},
      {16, kScreen, 0x8008, 2, 2, 0},
      {16, kScreen, 8, 0xFFFF, 0xFFFFFFFF, 1},
      {16, kScreen, 8, 0xFFFF, 0xFFFF, 0},
      {15, kScreen, 8, 2, 2, 0},
      {16, 0, 8, 2, 2, 0},
  };
  for (const ArenaShowsCloseup& c : cases) {
    f.stub(kMapGObj, [screen = c.screen](rt::Cpu& cc) { cc.regs.gpr[3] = screen; });
    f.set_u32(kStageId, c.stage);
    f.set_u16(kR + 0xE4, c.mode);
    f.set_u16(kR + 0xEE, c.shown);
    f.clear_calls();
    run(kShowsCloseup, {c.slot});
    EXPECT_EQ(cpu.regs.gpr[3], c.result) << c.stage << " " << c.mode << " " << c.shown << " " << c.slot;
    EXPECT_EQ(f.calls_to(kMapGObj).size(), c.stage == 16 ? 1u : 0u);
  }
  // A screen without its record.
  f.stub(kMapGObj, [](rt::Cpu& cc) { cc.regs.gpr[3] = kScreen; });
  f.set_u32(kStageId, 16);
  // Mode 8 and slot 2 remain from the last row, so the missing record is the one reason for the
  // answer 0.
  f.set_u32(kScreen + 0x2C, 0);
  run(kShowsCloseup, {2});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

// The capture rectangle: 124 x 80 around the fighter's screen point, kept
// inside the viewport, its corner at an even pixel.
struct ArenaFraming {
  f32 left, right, top, bottom;
  f32 sx, sy;
  u16 x, y;
  u32 fits;
};

TEST_F(ArenaScreenModes, CloseUpRectangleIsClampedToTheViewport) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The corner is the point minus (62, 40), cut to a whole number and then lowered to an even one:
  // 301.9 - 62 = 239.9 gives 239, then 238. Each axis is clamped at most once, the low edge first.
  // In a viewport from 100 to 200 the point 250 gives 200 - 124 = 76, left of the edge. Touching
  // an edge exactly still fits, and a NaN fails both comparisons, so it is not clamped and counts
  // as fitting.
  const ArenaFraming cases[] = {
      {0, 640, 0, 480, 300.5f, 200.7f, 238, 160, 1},
      {0, 640, 0, 480, 301.9f, 201.9f, 238, 160, 1},
      {0, 640, 0, 480, 10, 10, 0, 0, 0},
      {0, 640, 0, 480, 630, 470, 516, 400, 0},
      {0, 640, 0, 480, 300, 470, 238, 400, 0},
      {-33.5f, 640, -7.5f, 480, 0, 0, 0xFFDE, 0xFFF8, 0},
      {100, 200, 0, 480, 150, 200, 100, 160, 0},
      {100, 200, 0, 480, 250, 200, 76, 160, 0},
      {0, 640, 0, 480, 62, 40, 0, 0, 1},
      {0, 640, 0, 480, 578, 440, 516, 400, 1},
      {0, 640, 0, 480, nan, 200, 0, 160, 1},
  };
  occupied = {3};
  f.set_u16(kR + 0xEE, 3);
  for (const ArenaFraming& c : cases) {
    f.set_f32(kCObj + 0x0C, c.left);
    f.set_f32(kCObj + 0x10, c.right);
    f.set_f32(kCObj + 0x14, c.top);
    f.set_f32(kCObj + 0x18, c.bottom);
    // Writes the row's point through the pointer in r5, as x and then y, in place of a real
    // projection.
    f.stub(kWorldToScreen, [c](rt::Cpu& cc) {
      rt::write32(cc, cc.regs.gpr[5], std::bit_cast<u32>(c.sx));
      rt::write32(cc, cc.regs.gpr[5] + 4, std::bit_cast<u32>(c.sy));
    });
    // The patterns around the two stored halfwords at +0x1A and +0x1C must survive, which shows
    // that neither store is wider than 16 bits.
    f.set_u32(rec(kCloseupObj) + 0x18, 0xAAAA5555);
    f.set_u32(rec(kCloseupObj) + 0x1C, 0x5555AAAA);
    f.clear_calls();
    run(kFrameCloseup, {kScreen});
    EXPECT_EQ(cpu.regs.gpr[3], c.fits) << c.sx << " " << c.sy;
    EXPECT_EQ(rt::read16(cpu, rec(kCloseupObj) + 0x1A), c.x) << c.sx << " " << c.left;
    EXPECT_EQ(rt::read16(cpu, rec(kCloseupObj) + 0x1C), c.y) << c.sy << " " << c.top;
    EXPECT_EQ(rt::read16(cpu, rec(kCloseupObj) + 0x18), 0xAAAAu);
    EXPECT_EQ(rt::read16(cpu, rec(kCloseupObj) + 0x1E), 0xAAAAu);
    const auto bone = f.calls_to(kBonePos);
    const auto to_screen = f.calls_to(kWorldToScreen);
    ASSERT_EQ(bone.size(), 1u);
    ASSERT_EQ(to_screen.size(), 1u);
    EXPECT_EQ(args_of(kEntity), (std::vector<u32>{3}));
    EXPECT_EQ(args_of(kPlayerOut), (std::vector<u32>{3}));
    EXPECT_EQ(bone[0].arg(3), kFighter);
    EXPECT_EQ(to_screen[0].arg(3), kCObj);
    // The bone position must be passed on through the same buffer it was written to.
    EXPECT_EQ(to_screen[0].arg(4), bone[0].arg(4));
    EXPECT_EQ(to_screen[0].arg(6), 0u);
    EXPECT_EQ(bone[0].arg(4), kSp - 88 + 0x20);
    EXPECT_EQ(to_screen[0].arg(5), kSp - 88 + 0x10);
  }
}

TEST_F(ArenaScreenModes, CloseUpRectangleIsNotPlacedWithoutCameraFighterOrCapture) {
  f.set_u16(kR + 0xEE, 0xFFFE);
  f.set_u32(rec(kCloseupObj) + 0x18, 0x12345678);
  // A placement that gives up must leave the old rectangle as it was. The word checked holds the
  // halfword at +0x1A, where x would go.
  const auto unchanged = [&] { EXPECT_EQ(rt::read32(cpu, rec(kCloseupObj) + 0x18), 0x12345678u); };
  // No camera object.
  f.set_u32(kCameraGObj + 0x28, 0);
  run(kFrameCloseup, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kEntity).empty());
  unchanged();
  f.set_u32(kCameraGObj + 0x28, kCObj);
  // No fighter in the slot, read as signed.
  occupied = {0xFFFFFFFE};
  f.stub(kPlayerOut, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.clear_calls();
  run(kFrameCloseup, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(args_of(kEntity), (std::vector<u32>{0xFFFFFFFE}));
  EXPECT_EQ(args_of(kPlayerOut), (std::vector<u32>{0xFFFFFFFE}));
  EXPECT_TRUE(f.calls_to(kBonePos).empty());
  unchanged();
  // No capture record.
  f.stub(kPlayerOut, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Clearing the record pointer takes away the place to store the rectangle, so the routine has to
  // stop before it asks for the bone position.
  f.set_u32(kCloseupObj + 0x2C, 0);
  f.clear_calls();
  run(kFrameCloseup, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kBonePos).empty());
  // With the record back but the slot empty, the null fighter ends the placement before the out
  // test is reached.
  occupied = {};
  f.set_u32(kCloseupObj + 0x2C, rec(kCloseupObj));
  f.clear_calls();
  run(kFrameCloseup, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kPlayerOut).empty());
  unchanged();
}

}  // namespace
}  // namespace korv::game::stage_grardvale_screen_modes_test
