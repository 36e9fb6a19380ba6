// The mother-ship stage's flight-slot ship on the port fixture: its set-up by
// type, the fire decision, the escort's idle animations, placement, angle
// test and shots, the attacker's window and target, and the removal.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/call_stretches.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_flight_slot_test {
namespace {

// Each of these tables spans three words, since the bases are 12 bytes apart. They are indexed by
// slot number, so slot 1 is the word at +4.
constexpr u32 kGobjs = 0x803E1D68, kTypes = 0x803E1D74, kGroups = 0x803E1D80;
// kParamPtr holds the address of a parameter block, not the block itself. The constructor points
// it at kParam, and tests then change parameters through kParam. kSquadron picks which period and
// divisor pair the fire decision reads.
constexpr u32 kParamPtr = 0x804D69A0, kCreating = 0x804D69A4, kPhase = 0x804D69AC, kSquadron = 0x804D69B0;
constexpr u32 kParam = 0x80580000;
constexpr u32 kInit = 0x801DE8E4, kUpdate = 0x801DED50;

// Guest addresses of the functions that init and update call. A test that reaches kCreate,
// kSlotType or kCoords has to stub it itself, because the constructor leaves those three out.
constexpr u32 kCreate = 0x801DD534, kGetMap = 0x801C2BA4, kJointOf = 0x801C3FA4, kScale = 0x801C0498;
constexpr u32 kWorldPos = 0x8000B1CC, kRemove = 0x801C4A08, kSound = 0x800237A8, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kAnimEnded = 0x801C83D0, kRandi = 0x80380580;
constexpr u32 kAnimA = 0x801C7FF8, kAnimB = 0x801C8098, kBind = 0x8000C2F8, kMaterial = 0x801C9604;
constexpr u32 kSlotType = 0x8003241C, kCoords = 0x800326CC, kStraight = 0x802E72E0, kAimed = 0x802E7654;
// The four edge queries lie in ascending address order from kRight to kBottom. The blast zone test
// relies on this when it picks them out of the call log by address range.
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;

// The ship, its slot's trellion, the mothvane and a platform.
constexpr u32 kShip = 0x81000000, kRec = 0x81001000, kRoot = 0x81002000;
// Each object gets its own address block with the record at +0x1000, so the address of a store or
// an argument tells which object it belongs to.
constexpr u32 kTrellion = 0x81100000, kTrellionRec = 0x81101000;
constexpr u32 kMoth = 0x81200000, kMothRec = 0x81201000;
constexpr u32 kPlatform = 0x81300000, kPlatformRec = 0x81301000;

// Compares and stores floats by bit pattern, which also works for NaN, where an ordinary equality
// would fail.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Made-up address of the joint at depth index n. joint(kShip, 9) is 0x81004900. Index 0 gives
// 0x81004000, which differs from kRoot, so a looked-up joint 0 cannot be mistaken for the root
// read through the object.
constexpr u32 joint(u32 gobj, u32 n) { return gobj + 0x4000 + 0x100 * n; }

struct PelvornFlightSlot : ::testing::Test {
  testing::PortFixture f;
  // Answers for the random stub, taken from the front. Once the queue is empty each further draw
  // answers 0.
  std::deque<u32> randi;
  // The world position lb_8000B1CC gives the gun joint.
  f32 gun[3] = {30.0f, 40.0f, 5.0f};

  // Builds a world in which nothing stops a shot by accident: a wide zone, a mothvane at a known x
  // and stubbed callees. Tests override only the part they are about. The non-static members are
  // already constructed when this body runs, so it may use stretches although that is declared
  // further down.
  PelvornFlightSlot() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    link(kShip, kRec, kRoot);
    link(kTrellion, kTrellionRec, 0x81102000);
    link(kMoth, kMothRec, 0x81202000);
    link(kPlatform, kPlatformRec, 0x81302000);
    for (const u32 a : {kDirty, kAssert, kAnimA, kAnimB, kBind, kMaterial, kSound, kStraight, kAimed, kRemove})
      f.stub(a);
    // The look-up answers from its arguments alone: object in r3, depth index in r4. Later checks
    // can therefore recompute the expected joint with joint() instead of recording it.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[3], c.regs.gpr[4]); });
    // Only map object 3 exists. Any other number answers null, so asking for the wrong one would
    // lose the mothvane's 1000 from the placement.
    f.stub(kGetMap, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? kMoth : 0; });
    // The limit in r3 is not applied to the answer. Tests read the limit from the call log instead
    // and must queue values that suit it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    // Writes three floats through the pointer in r5. The trellion's joint 4 yields (40, 90, -7)
    // and any other joint yields gun, so the two look-ups of one escort update give different
    // vectors.
    f.stub(kWorldPos, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[5];
      const bool trellion = c.regs.gpr[3] == joint(kTrellion, 4);
      const f32 p[3] = {40.0f, 90.0f, -7.0f};
      for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, bits(trellion ? p[i] : gun[i]));
    });
    f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Init is expected to end with a root scale of 3.0, twice this value, so a scale taken over
    // unmultiplied would show.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    wide_zone();
    // Base of the placement's x. With the trellion's z of -7 and a zero offset the ship lands at
    // 1000 + 7 = 1007, the number the window tests build on.
    f.set_f32(kMothRec + 0xDC, 1000.0f);
    f.set_f32(kParam + 0x70, 2.0f);
    f.set_u32(kParam + 0x84, 0x8000005A);
    // Gives for each callee the number of call sites in the function, so that sites() can name the
    // site a call came from by its index from 0. The counts include sites that a given test never
    // reaches: update has nine joint look-ups, indexed 0 to 8.
    plant_stretches(kInit, {{kAnimA, 2}, {kJointOf, 2}, {kAssert, 3}, {kDirty, 3}});
    plant_stretches(kUpdate, {{kRemove, 5},
                              {kAssert, 9},
                              {kDirty, 4},
                              {kJointOf, 9},
                              {kRandi, 4},
                              {kGetMap, 2},
                              {kWorldPos, 3},
                              {kSound, 2},
                              {kMaterial, 2},
                              {kAimed, 2}});
  }
  CallStretches stretches;
  void plant_stretches(u32 fn, const std::vector<std::pair<u32, u32>>& callees) { stretches.plant(f, fn, callees); }
  std::vector<u32> sites(u32 fn, u32 target) const { return stretches.sites(f, fn, target); }
  // Fills the two object fields these tests depend on: +0x2C points at the record and +0x28 at the
  // root joint.
  void link(u32 gobj, u32 rec, u32 root) {
    f.set_u32(gobj + 0x2C, rec);
    f.set_u32(gobj + 0x28, root);
  }
  // A float result is returned in f1. Both halves of the paired register are filled, so the reader
  // gets the same number from either one.
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  // Edges a million units out, so the zone check passes for the positions used unless a test
  // narrows it.
  void wide_zone() {
    answer_f1(kRight, 1.0e6);
    answer_f1(kLeft, -1.0e6);
    answer_f1(kTop, 1.0e6);
    answer_f1(kBottom, -1.0e6);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // A flying slot 1 of the given type and group, the ship bound to it.
  void slot(u32 type, u32 group) {
    // The ship finds its slot through +0xC8 of its record. The value 1 makes the +4 entries of the
    // tables below the ones that count.
    f.set_u32(kRec + 0xC8, 1);
    f.set_u32(kGobjs + 4, kTrellion);
    f.set_u32(kTypes + 4, type);
    f.set_u32(kGroups + 4, group);
    f.set_u32(kTrellionRec + 0xC8, 1);
  }
  void offset(u32 type, f32 x, f32 y, f32 z) {
    // The offset table has 12 bytes per type: x, y, z. Type 3 starts at 0x803E2068 + 36 =
    // 0x803E208C.
    f.set_f32(0x803E2068 + 12 * type, x);
    f.set_f32(0x803E2068 + 12 * type + 4, y);
    f.set_f32(0x803E2068 + 12 * type + 8, z);
  }
  void fire_every_frame() {
    // Squadron 0 selects the pair at +0x74 and +0x78. With period 1 any frame count is a multiple,
    // and divisor 0 means no draw, so the decision is always yes and leaves the randi queue
    // untouched for the target draw.
    f.set_u32(kSquadron, 0);
    f.set_u32(kParam + 0x74, 1);
    f.set_u32(kParam + 0x78, 0);
    f.set_u32(kRec + 0xF0, 0);
  }
  void never_fire() {
    // Count 1 is no multiple of period 2, so the decision is no. This holds for a single update:
    // afterwards the count is 2 and the next one would fire, so the count has to be set again
    // before a second update.
    f.set_u32(kSquadron, 0);
    f.set_u32(kParam + 0x74, 2);
    f.set_u32(kParam + 0x78, 0);
    f.set_u32(kRec + 0xF0, 1);
  }
  void update() {
    f.cpu().regs.gpr[3] = kShip;
    f.call(kUpdate);
  }
};

// ---- init ----

TEST_F(PelvornFlightSlot, InitClearsTheAttachedWordsAndStartsTheThreeAnimations) {
  // An escort type in group 2. The group indexes the word table at 0x803E217C, so its platform
  // number is the one planted at +8.
  slot(3, 2);
  f.set_u32(kCreating, 1);
  f.set_u32(0x803E217C + 8, 0x0F);
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kPlatform; });
  // Junk in the four attached words, so that the zeros checked below must have been stored by
  // init.
  for (u32 off = 0xE0; off < 0xF0; off += 4) f.set_u32(kRec + off, 0xABCDEF01);
  f.cpu().regs.gpr[3] = kShip;
  const auto log = testing::store_texts(f.call(kInit));
  std::vector<std::string> head;
  // Keeps only stores into the ship's record, whose addresses begin with 81001, and of those the
  // first five. The slot number has to come first, then the attached words from the highest offset
  // down.
  for (const auto& s : log)
    if (s.rfind("81001", 0) == 0 && head.size() < 5) head.push_back(s);
  EXPECT_EQ(head, (std::vector<std::string>{"810010C8: 00000001", "810010EC: 00000000", "810010E8: 00000000",
                                            "810010E4: 00000000", "810010E0: 00000000"}));
  const auto a = f.calls_to(kAnimA);
  ASSERT_EQ(a.size(), 2u);
  // Joints 7 and 8 get the same animation call, differing only in the joint index. The third
  // animation goes to joint 2 through the other function, with number 3.
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(a[i].arg(3), kShip);
    EXPECT_EQ(a[i].arg(4), 7u + i);
    EXPECT_EQ(a[i].arg(5), 7u);
    EXPECT_EQ(a[i].arg(6), 0u);
    EXPECT_EQ(a[i].farg(1), 0.0);
    EXPECT_EQ(a[i].farg(2), 1.0);
  }
  const auto b = f.calls_to(kAnimB);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].arg(3), kShip);
  EXPECT_EQ(b[0].arg(4), 2u);
  EXPECT_EQ(b[0].arg(5), 7u);
  EXPECT_EQ(b[0].arg(6), 3u);
  EXPECT_EQ(b[0].farg(1), 0.0);
  EXPECT_EQ(b[0].farg(2), 1.0);
  // An escort creates its group's platform and hands it the slot.
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 0x0Fu);
  // The link runs both ways: the ship keeps the platform at +0xDC, and the platform's record
  // receives the ship's slot number at +0xC8.
  EXPECT_EQ(word(kRec + 0xDC), kPlatform);
  EXPECT_EQ(word(kPlatformRec + 0xC8), 1u);
  EXPECT_TRUE(f.calls_to(kBind).empty());
}

TEST_F(PelvornFlightSlot, InitByTypeBindsAnAttackerAndMarksTheUnassignedTypes) {
  // One row per edge of the type ranges. 1 and 9 bound the escorts, which get a platform; 10 and
  // 13 bound the attackers, which are bound to the trellion. 0, 14 and a value that is negative
  // when read as signed belong to neither, and get both marks.
  struct Case {
    u32 type;
    bool platform, bind;
    u32 e0, e4;
  };
  const Case cases[] = {
      {1, true, false, 0, 0},
      {9, true, false, 0, 0},
      {10, false, true, 0, 0},
      {13, false, true, 0, 0},
      {0, false, false, 0xFFFFFFFF, 0xFFFFFFFF},
      {14, false, false, 0xFFFFFFFF, 0xFFFFFFFF},
      {0x80000005, false, false, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    slot(c.type, 1);
    f.set_u32(kCreating, 1);
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPlatform; });
    // Tells three outcomes apart at +0xDC: an escort overwrites it with the platform, an attacker
    // clears it to 0, and an unassigned type leaves the junk in place.
    f.set_u32(kRec + 0xDC, 0x5A5A5A5A);
    f.cpu().regs.gpr[3] = kShip;
    const auto log = testing::store_texts(f.call(kInit));
    EXPECT_EQ(f.calls_to(kCreate).size(), c.platform ? 1u : 0u) << c.type;
    EXPECT_EQ(word(kRec + 0xE0), c.e0) << c.type;
    EXPECT_EQ(word(kRec + 0xE4), c.e4) << c.type;
    EXPECT_EQ(word(kRec + 0xE8), 0u);
    EXPECT_EQ(word(kRec + 0xEC), 0u);
    // Only the unassigned rows expect a nonzero word here, so this branch is theirs alone.
    if (c.e0) {
      // +0xE0 is marked before +0xE4, after the four are cleared.
      std::vector<std::string> marks;
      for (const auto& s : log)
        if (s == "810010E0: FFFFFFFF" || s == "810010E4: FFFFFFFF") marks.push_back(s);
      EXPECT_EQ(marks, (std::vector<std::string>{"810010E0: FFFFFFFF", "810010E4: FFFFFFFF"}));
      EXPECT_EQ(word(kRec + 0xDC), 0x5A5A5A5Au) << c.type;
    }
    const auto bind = f.calls_to(kBind);
    ASSERT_EQ(bind.size(), c.bind ? 1u : 0u) << c.type;
    if (c.bind) {
      // The trellion's joint 4, then the ship's joint 0.
      EXPECT_EQ(sites(kInit, kJointOf), (std::vector<u32>{0, 1}));
      // The bind takes the ship's joint first and the trellion's second, the reverse of the order
      // in which they are looked up.
      EXPECT_EQ(bind[0].arg(3), joint(kShip, 0));
      EXPECT_EQ(bind[0].arg(4), joint(kTrellion, 4));
      EXPECT_EQ(word(kRec + 0xDC), 0u);
    }
  }
}

TEST_F(PelvornFlightSlot, InitScalesClearsItsStateAndDrawsTheMuzzle) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The delay parameter is a float and the timer a whole number. The conversion drops the fraction
  // toward zero, so 2.9 gives 2 and -2.9 gives -2 (0xFFFFFFFE). Values out of range stop at the
  // largest or smallest integer, and NaN gives the smallest. A plain C++ cast would be undefined
  // for those last inputs, so the results are written out as words.
  struct Case {
    f32 delay;
    u32 timer;
  };
  const Case cases[] = {{2.9f, 2}, {-2.9f, 0xFFFFFFFE}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000}, {nan, 0x80000000},
                        {0.0f, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    slot(11, 1);
    f.set_f32(kParam + 0x68, c.delay);
    // A draw of 1 differs from the 0 of an empty queue, so the check of +0x100 shows that the
    // drawn value itself was stored.
    randi = {1};
    // All bits set beforehand: the expected 0x7F shows that init clears just the top bit and keeps
    // the other seven.
    f.set_u8(kRec + 0xC4, 0xFF);
    for (const u32 off : {0xD4u, 0xF0u, 0xF4u, 0xFCu}) f.set_u32(kRec + off, 0x12345678);
    // +0x14 holds the joint's flags. Zero leaves the locked bit clear, so the scale stores pass
    // their check and each of the three marks the joint dirty.
    f.set_u32(kRoot + 0x14, 0);
    f.cpu().regs.gpr[3] = kShip;
    f.call(kInit);
    EXPECT_EQ(word(kRec + 0xF8), c.timer) << c.delay;
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), 0x7F);
    for (const u32 off : {0xD4u, 0xF0u, 0xF4u, 0xFCu}) EXPECT_EQ(word(kRec + off), 0u) << std::hex << off;
    // Two sides to choose from: the draw decides which muzzle the first shot uses, and later shots
    // alternate from there.
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
    EXPECT_EQ(word(kRec + 0x100), 1u);
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(kRoot + off), 3.0f);
    EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
    // The three scales' marks, the two animations.
    EXPECT_EQ(sites(kInit, kDirty), (std::vector<u32>{0, 1, 2}));
    EXPECT_EQ(sites(kInit, kAnimA), (std::vector<u32>{0, 1}));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// ---- update: phase, removal ----

TEST_F(PelvornFlightSlot, UpdateDuringTheStagePhaseOnlyFillsItsPosition) {
  slot(3, 1);
  f.set_u32(kPhase, 1);
  // Source of the vector that update copies into its frame on entry. The three words come out as
  // 1, 2 and 3 in the checks below.
  f.set_bytes(0x803B80B4, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0});
  f.set_u32(kRec + 0xF0, 5);
  // Saved before the call because the copied vector is a local: update's frame starts 192 bytes
  // below this value and the vector sits at +124 in it. The words can still be read after the
  // return, and the last check shows that the stack pointer was restored.
  const u32 sp = f.cpu().regs.gpr[1];
  update();
  EXPECT_TRUE(f.calls().empty());
  // The early exit comes before the frame count is advanced, so frames spent in this phase do not
  // count toward the fire period.
  EXPECT_EQ(word(kRec + 0xF0), 5u);
  EXPECT_EQ(single(sp - 192 + 124), 1.0f);
  EXPECT_EQ(single(sp - 192 + 128), 2.0f);
  EXPECT_EQ(single(sp - 192 + 132), 3.0f);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

TEST_F(PelvornFlightSlot, UpdateOfAGoneTrellionRemovesTheAttachedObjectsThenItself) {
  slot(3, 1);
  // A null object in the slot's entry is what makes the trellion count as gone.
  f.set_u32(kGobjs + 4, 0);
  f.set_u32(kRec + 0xE0, 0x81400000);
  // A zero word must be skipped rather than passed to the removal. That is why site 1 does not
  // appear in the expected sites.
  f.set_u32(kRec + 0xE4, 0);
  f.set_u32(kRec + 0xE8, 0x81500000);
  f.set_u32(kRec + 0xEC, 0x81600000);
  f.set_u32(kRec + 0xF0, 5);
  update();
  std::vector<u32> removed;
  for (const auto& c : f.calls_to(kRemove)) removed.push_back(c.arg(3));
  EXPECT_EQ(removed, (std::vector<u32>{0x81400000, 0x81500000, 0x81600000, kShip}));
  // Each attached word tested and removed at a site of its own, then the ship.
  EXPECT_EQ(sites(kUpdate, kRemove), (std::vector<u32>{0, 2, 3, 4}));
  // The four removals are the only calls: after removing itself the ship does no placement, and
  // its count stays at 5.
  EXPECT_EQ(f.calls().size(), 4u);
  EXPECT_EQ(word(kRec + 0xF0), 5u);
}

// ---- fire decision ----

TEST_F(PelvornFlightSlot, FireDecisionTakesThePairOfTheModeAndTheGuestsMultipleTest) {
  // The count is tested as a signed multiple of the period, then a nonzero divisor adds a draw
  // that must be 0. 6 with period 3 and divisor 4 draws from 4: 0 fires, 2 does not. Period 0
  // accepts only count 0, where 5 and -5 are refused. The smallest integer with period -1, whose
  // quotient overflows, also gives no.
  struct Case {
    u32 squadron;
    u32 count;
    u32 period;
    u32 divisor;
    u32 draw;
    u32 drawn_from;  // 0: no draw
    u32 decision;
  };
  const Case cases[] = {
      {0, 6, 3, 4, 0, 4, 1},           {0, 6, 3, 4, 2, 4, 0},
      {0, 7, 3, 4, 0, 0, 0},           {1, 6, 2, 0, 5, 0, 1},
      {1, 0, 0, 7, 0, 7, 1},           {1, 5, 0, 7, 0, 0, 0},
      {0, 0xFFFFFFFB, 0, 7, 0, 0, 0},  {0, 0xFFFFFFFA, 3, 0, 0, 0, 1},
      {0, 0xFFFFFFF9, 2, 0, 0, 0, 0},  {0, 0x80000000, 0xFFFFFFFF, 0, 0, 0, 0},
      {0, 12, 0xFFFFFFFD, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    slot(11, 1);
    offset(11, 0.0f, 0.0f, 0.0f);  // x 1007: outside the window, so the decision stays
    // Upper bound of the attacker's window. At 900 it lies below the ship's x of 1007.
    f.set_f32(0x804DB19C, 900.0f);
    f.set_u32(kSquadron, c.squadron);
    // The pair of the other mode is set so that using it shows.
    const u32 used = c.squadron ? 0x7C : 0x74, other = c.squadron ? 0x74 : 0x7C;
    f.set_u32(kParam + used, c.period);
    f.set_u32(kParam + used + 4, c.divisor);
    f.set_u32(kParam + other, 1);
    f.set_u32(kParam + other + 4, 0);
    f.set_u32(kRec + 0xF0, c.count);
    // A value the decision never takes, so that an expected 0 must really have been written.
    f.set_u32(kRec + 0xFC, 0x77);
    randi = {c.draw};
    update();
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), c.drawn_from ? 1u : 0u) << c.count << "/" << c.period;
    if (c.drawn_from) {
      EXPECT_EQ(draws[0].arg(3), c.drawn_from);
      EXPECT_EQ(sites(kUpdate, kRandi), (std::vector<u32>{2}));  // the attacker's decision
    }
    // With the ship outside its window the decision survives to the end of the update, which lets
    // it be read here.
    EXPECT_EQ(word(kRec + 0xFC), c.decision) << c.count << "/" << c.period;
    // The count advances whatever the decision was, and wraps as an unsigned word would.
    EXPECT_EQ(word(kRec + 0xF0), c.count + 1);
  }
}

// ---- escort ----

TEST_F(PelvornFlightSlot, EscortPlacesItselfAndFeedsItsPlatform) {
  slot(3, 2);
  never_fire();
  offset(3, 5.0f, 20.5f, -1.0f);
  // Table of gun joint indices, one word per group: +8 is group 2, whose gun is joint 9 here.
  f.set_u32(0x803E21B0 + 8, 9);
  f.set_u32(kRec + 0xDC, kPlatform);
  f.set_u32(kRec + 0xF8, 4);
  f.set_f32(joint(kShip, 9) + 0x24, 0.75f);
  update();
  // Placement: mothvane offset + (-p.z + T.x), p.y + T.y, p.x + T.z.
  EXPECT_EQ(single(kRoot + 0x38), 1012.0f);
  EXPECT_EQ(single(kRoot + 0x3C), 110.5f);
  EXPECT_EQ(single(kRoot + 0x40), 39.0f);
  // The root's turn about y is minus half pi, compared as a bit pattern so that not even the last
  // bit may differ.
  EXPECT_EQ(word(kRoot + 0x20), 0xBFC90FDBu);
  // Idle timer counting: the gun joint's angle is held at 0 before it is read.
  EXPECT_EQ(word(kRec + 0xF8), 3u);
  EXPECT_EQ(single(joint(kShip, 9) + 0x24), 0.0f);
  const auto world = f.calls_to(kWorldPos);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].arg(3), joint(kTrellion, 4));
  EXPECT_EQ(world[0].arg(4), 0u);
  EXPECT_EQ(world[0].arg(5), world[0].sp + 100);
  EXPECT_EQ(world[1].arg(3), joint(kShip, 9));
  EXPECT_EQ(world[1].arg(4), 0u);
  EXPECT_EQ(world[1].arg(5), world[1].sp + 124);
  // The trellion's joint and the gun's world positions; the gun held, the
  // trellion's joint, the gun twice; the rotation y, the hold and the placement marks.
  EXPECT_EQ(sites(kUpdate, kWorldPos), (std::vector<u32>{0, 1}));
  EXPECT_EQ(sites(kUpdate, kGetMap), (std::vector<u32>{0}));
  EXPECT_EQ(sites(kUpdate, kJointOf), (std::vector<u32>{1, 2, 3, 4}));
  EXPECT_EQ(sites(kUpdate, kDirty), (std::vector<u32>{1, 2, 3}));
  // The platform receives the gun's world position at +0xE0 to +0xE8 and the gun's angle at +0xDC.
  // The angle is 0, not the 0.75 set above, because the hold comes before the read.
  EXPECT_EQ(single(kPlatformRec + 0xE0), 30.0f);
  EXPECT_EQ(single(kPlatformRec + 0xE4), 40.0f);
  EXPECT_EQ(single(kPlatformRec + 0xE8), 5.0f);
  EXPECT_EQ(word(kPlatformRec + 0xDC), 0u);
  EXPECT_EQ(word(kRec + 0xF0), 2u);
  EXPECT_TRUE(f.calls_to(kSound).empty());

  // A platform without a record gets nothing; no platform neither.
  f.clear_calls();
  f.set_u32(kPlatform + 0x2C, 0);
  // Back to 1 before each further update. Left at 2, the count would be a multiple of the period
  // and the escort would fire.
  f.set_u32(kRec + 0xF0, 1);
  update();
  EXPECT_EQ(word(kRec + 0xF0), 2u);
  f.set_u32(kRec + 0xDC, 0);
  f.set_u32(kRec + 0xF0, 1);
  update();
  EXPECT_EQ(word(kRec + 0xF0), 2u);
}

TEST_F(PelvornFlightSlot, GroupFourStraightensJointOneFirst) {
  for (const u32 group : {4u, 3u}) {
    f.clear_calls();
    // Type 11 is an attacker, so the straightening depends on the group and not on being an
    // escort. Group 3 is the counter-case whose joint must keep 2.5.
    slot(11, group);
    never_fire();
    f.set_f32(joint(kShip, 1) + 0x24, 2.5f);
    update();
    EXPECT_EQ(single(joint(kShip, 1) + 0x24), group == 4 ? 0.0f : 2.5f);
  }
}

TEST_F(PelvornFlightSlot, EscortIdleMachine) {
  // State 0 waits, 1 to 4 play an idle animation until it ends, and 5 and 6 are left alone. The
  // timer is tested as signed before it is lowered: 1 still waits and becomes 0, while 0 starts an
  // animation and becomes -1. A draw from 5 plus 1 gives the new state. When an animation ends,
  // the state returns to 0 with a fresh timer.
  struct Case {
    u32 state;
    u32 timer;
    u32 ended;
    u32 group;
    u32 draw;
    u32 state_after;
    u32 timer_after;
    u32 animation;  // 0: none started
    bool held;      // the gun joint's angle is reset
  };
  // Idle animation numbers: row = state, column = group class.
  for (u32 row = 0; row < 6; ++row)
    for (u32 col = 0; col < 2; ++col) f.set_u32(0x803E214C + 8 * row + 4 * col, 0x100 + 0x10 * row + col);
  const Case cases[] = {
      {0, 0, 0, 2, 2, 3, 0xFFFFFFFF, 0x130, false},           // group class 0
      {0, 0xFFFFFF00, 0, 4, 4, 5, 0xFFFFFEFF, 0x151, false},  // group class 1
      {0, 0, 0, 7, 0, 1, 0xFFFFFFFF, 0x101, false},           // class -1: the second word of the row before
      {0, 1, 0, 2, 0, 0, 0, 0, true},
      {2, 9, 1, 2, 0, 0, 6, 0, false},
      {4, 9, 0, 2, 0, 4, 9, 0, false},
      {5, 0, 1, 2, 0, 5, 0, 0, false},
      {6, 0, 1, 2, 0, 6, 0, 0, false},
  };
  // The fraction is dropped on restart: 6.75 becomes the timer value 6 in the row whose animation
  // has ended.
  f.set_f32(kParam + 0x68, 6.75f);
  for (const Case& c : cases) {
    f.clear_calls();
    slot(3, c.group);
    never_fire();
    f.set_u32(0x803E21B0 + 4 * c.group, 11);
    f.set_u32(kRec + 0xF4, c.state);
    f.set_u32(kRec + 0xF8, c.timer);
    // A nonzero start angle, so that a reset to 0 shows. It is expected only while state 0 is
    // still waiting, not in the frame that starts an animation.
    f.set_f32(joint(kShip, 11) + 0x24, 0.5f);
    const u32 ended = c.ended;
    f.stub(kAnimEnded, [ended](rt::Cpu& cpu) { cpu.regs.gpr[3] = ended; });
    randi = {c.draw};
    update();
    EXPECT_EQ(word(kRec + 0xF4), c.state_after) << c.state << "/" << c.timer;
    EXPECT_EQ(word(kRec + 0xF8), c.timer_after) << c.state << "/" << c.timer;
    const auto started = f.calls_to(kAnimB);
    ASSERT_EQ(started.size(), c.animation ? 1u : 0u) << c.state << "/" << c.timer;
    if (c.animation) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
      EXPECT_EQ(sites(kUpdate, kRandi), (std::vector<u32>{0}));
      EXPECT_EQ(started[0].arg(3), kShip);
      EXPECT_EQ(started[0].arg(4), 11u);
      EXPECT_EQ(started[0].arg(5), 7u);
      EXPECT_EQ(started[0].arg(6), c.animation);
      EXPECT_EQ(started[0].farg(1), 0.0);
      EXPECT_EQ(started[0].farg(2), 1.0);
    }
    const bool asks_end = c.state >= 1 && c.state <= 4;
    EXPECT_EQ(f.calls_to(kAnimEnded).size(), asks_end ? 1u : 0u) << c.state;
    if (asks_end) {
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(5), 7u);
    }
    EXPECT_EQ(single(joint(kShip, 11) + 0x24), c.held ? 0.0f : 0.5f) << c.state;
  }
}

TEST_F(PelvornFlightSlot, EscortFiresOnlyInsideTheZoneAndNearALevelAngle) {
  // 3 and 177 degrees in radians. The escort fires when the size of the folded angle is below the
  // first or above the second. Both limits are exclusive, so each is tested exactly on the value
  // and one representable step beside it.
  const f32 three = 0.05235987901687622f, one_seventy_seven = 3.0892326831817627f;
  const f32 pi_single = std::bit_cast<f32>(0x40490FDBu);
  struct Case {
    f32 angle;
    bool fire;
  };
  const Case cases[] = {
      {0.0f, true},
      {std::nextafter(three, 0.0f), true},
      {three, false},
      {-three, false},
      {std::nextafter(-three, 0.0f), true},
      {0.5f, false},
      {one_seventy_seven, false},
      {std::nextafter(one_seventy_seven, 4.0f), true},
      {pi_single, true},
      {-pi_single, true},
      {static_cast<f32>(6.283185307179586 + 0.01), true},  // folded to about 0.01
      {static_cast<f32>(-6.283185307179586 - 1.0), false},
      {std::numeric_limits<f32>::quiet_NaN(), false},
  };
  for (const u32 group : {2u, 4u}) {
    for (const Case& c : cases) {
      f.clear_calls();
      slot(3, group);
      fire_every_frame();
      f.set_u32(0x803E21B0 + 4 * group, 9);
      f.set_u32(kRec + 0xF4, 5);  // idle state 5: the angle is left as it is
      f.set_f32(joint(kShip, 9) + 0x24, c.angle);
      f.set_f32(kParam + 0x70, 1.75f);
      f.set_u32(kRec + 0xDC, kPlatform);
      update();
      // The escort's decision is used up whether or not the angle let it fire, so a refused shot
      // is not kept for later.
      EXPECT_EQ(word(kRec + 0xFC), 0u);
      // Compared as bits so that the NaN row can match too.
      EXPECT_EQ(word(kPlatformRec + 0xDC), bits(c.angle)) << c.angle;  // not the folded value
      const auto sounds = f.calls_to(kSound);
      ASSERT_EQ(sounds.size(), c.fire ? 1u : 0u) << c.angle << " group " << group;
      if (!c.fire) {
        EXPECT_TRUE(f.calls_to(kStraight).empty());
        continue;
      }
      EXPECT_EQ(sites(kUpdate, kSound), (std::vector<u32>{0}));
      EXPECT_EQ(sites(kUpdate, kMaterial), (std::vector<u32>{0}));
      // Group four's straightening, then the escort's look-ups, the muzzle last.
      EXPECT_EQ(sites(kUpdate, kJointOf),
                group == 4 ? (std::vector<u32>{0, 2, 3, 4, 5}) : (std::vector<u32>{2, 3, 4, 5}));
      EXPECT_EQ(sounds[0].arg(3), 350003u);
      EXPECT_EQ(sounds[0].arg(4), 127u);
      EXPECT_EQ(sounds[0].arg(5), 64u);
      const auto shot = f.calls_to(kStraight);
      ASSERT_EQ(shot.size(), 1u);
      EXPECT_EQ(shot[0].arg(3), kShip);
      // Group four fires from joint 7 and passes 2 in r5; other groups use joint 5 and 0.
      EXPECT_EQ(shot[0].arg(4), joint(kShip, group == 4 ? 7 : 5));
      EXPECT_EQ(shot[0].arg(5), group == 4 ? 2u : 0u);
      EXPECT_EQ(shot[0].farg(1), -1.0);
      EXPECT_EQ(shot[0].farg(2), 1.75);
      const auto mat = f.calls_to(kMaterial);
      ASSERT_EQ(mat.size(), 1u);
      EXPECT_EQ(mat[0].arg(3), kShip);
      // The word at +0x84 of the parameter block goes through unchanged, top bit included.
      EXPECT_EQ(mat[0].arg(4), 0x8000005Au);
      EXPECT_EQ(mat[0].arg(5), 0u);
    }
  }
}

TEST_F(PelvornFlightSlot, EscortShotOutsideTheBlastZoneIsLost) {
  // edges is how many edge queries are made before the shot is given up. They run right, left,
  // top, bottom and stop at the first one crossed: 100.5 is beyond the right edge at once, while y
  // = -60.5 passes three edges and fails on the fourth.
  struct Case {
    f32 x, y;
    size_t edges;
  };
  // The gun joint's world position against the edges 100, -100, 80, -60.
  const Case cases[] = {{100.5f, 0.0f, 1}, {-100.5f, 0.0f, 2}, {0.0f, 80.5f, 3}, {0.0f, -60.5f, 4}};
  answer_f1(kRight, 100.0);
  answer_f1(kLeft, -100.0);
  answer_f1(kTop, 80.0);
  answer_f1(kBottom, -60.0);
  for (const Case& c : cases) {
    f.clear_calls();
    slot(3, 2);
    fire_every_frame();
    f.set_u32(kRec + 0xF4, 5);
    gun[0] = c.x;
    gun[1] = c.y;
    update();
    std::vector<u32> edges;
    for (const auto& call : f.calls())
      if (call.target >= kRight && call.target <= kBottom) edges.push_back(call.target);
    const std::vector<u32> all = {kRight, kLeft, kTop, kBottom};
    EXPECT_EQ(edges, std::vector<u32>(all.begin(), all.begin() + c.edges)) << c.x << "," << c.y;
    EXPECT_TRUE(f.calls_to(kSound).empty());
    // Outside the zone the shot is dropped, not postponed: the decision is cleared and the frame
    // still counts.
    EXPECT_EQ(word(kRec + 0xFC), 0u);
    EXPECT_EQ(word(kRec + 0xF0), 1u);
  }
}

// ---- attacker ----

TEST_F(PelvornFlightSlot, AttackerFiresOnlyInsideItsWindow) {
  // With the bound of 1200 set below, the window runs from 500 to 1200, both ends exclusive. An
  // offset of -507 gives exactly 500 and 193 gives exactly 1200, and neither fires; half a unit
  // further in, 500.5 and 1199.5 do.
  struct Case {
    f32 tx;  // offset x: the position's x is 1007 + tx
    bool fire;
  };
  f.set_f32(0x804DB19C, 1200.0f);
  const Case cases[] = {{-507.0f, false}, {-506.5f, true}, {192.5f, true}, {193.0f, false}, {300.0f, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    slot(12, 1);
    fire_every_frame();
    offset(12, c.tx, 0.0f, 0.0f);
    f.stub(kSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kCoords);
    randi = {0};
    update();
    EXPECT_EQ(f.calls_to(kAimed).size(), c.fire ? 1u : 0u) << c.tx;
    // Unlike the escort, an attacker that may not fire leaves its decision set to 1. The next
    // update that takes a decision overwrites it, so the shot does not simply stay pending.
    EXPECT_EQ(word(kRec + 0xFC), c.fire ? 0u : 1u) << c.tx;
    const auto world = f.calls_to(kWorldPos);
    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].arg(5), world[0].sp + 72);
    EXPECT_EQ(word(kRec + 0xF0), 1u);
  }
}

TEST_F(PelvornFlightSlot, AttackerAimsAtTheFirstPresentPlayerFromARandomSlot) {
  // The search starts at the drawn slot and does not walk in sequence: the expected orders fit
  // steps of 1, 2 and 3 around four slots, so 1 goes on to 2, 0, 3 and 3 goes on to 0, 2. It stops
  // at the first slot that is present. If none is, the fourth one tried is used anyway.
  struct Case {
    u32 drawn;
    std::vector<u32> absent;  // slots whose type is 3
    std::vector<u32> tried;
  };
  const Case cases[] = {
      {1, {1, 2, 3}, {1, 2, 0}},
      {1, {0, 1, 2, 3}, {1, 2, 0, 3}},
      {2, {0, 1, 3}, {2}},
      {3, {3, 0}, {3, 0, 2}},
  };
  f.set_f32(0x804DB19C, 1200.0f);
  for (const Case& c : cases) {
    f.clear_calls();
    slot(12, 2);
    fire_every_frame();
    offset(12, 0.0f, 0.0f, 0.0f);
    const std::vector<u32> absent = c.absent;
    f.stub(kSlotType, [absent](rt::Cpu& cpu) {
      bool gone = false;
      for (const u32 s : absent) gone = gone || s == cpu.regs.gpr[3];
      cpu.regs.gpr[3] = gone ? 3 : 1;
    });
    f.stub(kCoords, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(-20.0f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(-50.0f));  // not raised to 100
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(1.0f));
    });
    f.set_u32(kRec + 0x100, 0);
    // The decision makes no draw because the divisor is 0, so this value goes to the target draw.
    randi = {c.drawn};
    f32 aim_y = 0;
    // The aim point is passed by pointer to a local of update, so it is read during the call, when
    // it holds what the shot receives.
    f.stub(kAimed, [&aim_y](rt::Cpu& cpu) { aim_y = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4)); });
    update();
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
    EXPECT_EQ(sites(kUpdate, kRandi), (std::vector<u32>{3}));  // the target draw
    std::vector<u32> tried;
    for (const auto& t : f.calls_to(kSlotType)) tried.push_back(t.arg(3));
    EXPECT_EQ(tried, c.tried) << c.drawn;
    const auto coords = f.calls_to(kCoords);
    ASSERT_EQ(coords.size(), 1u);
    EXPECT_EQ(coords[0].arg(3), c.tried.back());
    EXPECT_EQ(coords[0].arg(4), coords[0].sp + 124);
    // The aim is raised by 5 above the player's position: -50 + 5 = -45.
    EXPECT_EQ(aim_y, -45.0f);
  }
}

TEST_F(PelvornFlightSlot, AttackerShotsAlternateSidesUnlessGroupFour) {
  f.set_f32(0x804DB19C, 1200.0f);
  f.set_f32(kParam + 0x70, 0.625f);
  f.stub(kSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kCoords);
  // A toggle of 0 fires from joint 6 and a nonzero one from joint 5, after which it becomes its
  // flipped low bit. 0xFFFFFFFE therefore uses joint 5 and turns into 1. Group four has a single
  // muzzle, joint 7, passes 3 in r6 and leaves the toggle as it was.
  struct Case {
    u32 group;
    u32 toggle;
    u32 muzzle;
    u32 r6;
    u32 toggle_after;
  };
  const Case cases[] = {{1, 0, 6, 1, 1}, {3, 1, 5, 1, 0}, {2, 0xFFFFFFFE, 5, 1, 1}, {4, 1, 7, 3, 1}, {4, 0, 7, 3, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    slot(10, c.group);
    fire_every_frame();
    offset(10, 0.0f, 0.0f, 0.0f);
    f.set_u32(kRec + 0x100, c.toggle);
    std::vector<u32> order;
    // These stubs hold a reference to order, which lives for one case only, so they are registered
    // anew in each round.
    for (const u32 a : {kSound, kAimed, kMaterial}) f.stub(a, [&order, a](rt::Cpu&) { order.push_back(a); });
    update();
    EXPECT_EQ(order, (std::vector<u32>{kSound, kAimed, kMaterial})) << c.group;
    EXPECT_EQ(sites(kUpdate, kSound), (std::vector<u32>{1}));
    EXPECT_EQ(sites(kUpdate, kMaterial), (std::vector<u32>{1}));
    // Group four has a shot call of its own, site 0; the alternating groups share site 1.
    EXPECT_EQ(sites(kUpdate, kAimed), (std::vector<u32>{c.group == 4 ? 0u : 1u}));
    // The trellion's joint, then the muzzle of the group class (after group four's straightening).
    EXPECT_EQ(sites(kUpdate, kJointOf), c.group == 4 ? (std::vector<u32>{0, 6, 7}) : (std::vector<u32>{6, 8}));
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 350004u);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 127u);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(5), 64u);
    const auto shot = f.calls_to(kAimed).at(0);
    EXPECT_EQ(shot.arg(3), kShip);
    EXPECT_EQ(shot.arg(4), joint(kShip, c.muzzle)) << c.group << "/" << c.toggle;
    EXPECT_EQ(shot.arg(5), shot.sp + 124);
    EXPECT_EQ(shot.arg(6), c.r6);
    EXPECT_EQ(shot.arg(7), 3u);
    EXPECT_EQ(shot.farg(1), 0.625);
    EXPECT_EQ(word(kRec + 0x100), c.toggle_after) << c.group << "/" << c.toggle;
    const auto mat = f.calls_to(kMaterial).at(0);
    EXPECT_EQ(mat.arg(3), kShip);
    EXPECT_EQ(mat.arg(4), 0x8000005Au);
    EXPECT_EQ(mat.arg(5), 0u);
  }
}

TEST_F(PelvornFlightSlot, UnassignedTypesTakeTheAttackerPathWithoutADecision) {
  f.set_f32(0x804DB19C, 1200.0f);
  for (const u32 type : {0u, 14u}) {
    f.clear_calls();
    slot(type, 1);
    fire_every_frame();
    offset(type, 0.0f, 0.0f, 0.0f);
    // Cleared by hand because these types never compute a decision: whatever the word holds is
    // what the firing step sees, even with settings under which an attacker would fire.
    f.set_u32(kRec + 0xFC, 0);
    update();
    EXPECT_TRUE(f.calls_to(kAimed).empty()) << type;
    EXPECT_TRUE(f.calls_to(kRandi).empty()) << type;
    // The trellion's position is still looked up, so the ship goes on following it.
    EXPECT_EQ(f.calls_to(kWorldPos).size(), 1u) << type;
    EXPECT_EQ(word(kRec + 0xF0), 1u);
  }
}

TEST_F(PelvornFlightSlot, FrameCountWrapsAndTheWrapperPassesTheObjectOn) {
  slot(11, 1);
  // 0x7FFFFFFF is no multiple of 0x10000, so the update goes through without a shot.
  f.set_u32(kParam + 0x74, 0x10000);
  f.set_u32(kRec + 0xF0, 0x7FFFFFFF);
  f.cpu().regs.gpr[3] = kShip;
  // Enters through the wrapper instead of kUpdate. The count in the ship's record can advance only
  // if r3 reached update intact.
  f.call(0x801DFBCC);
  EXPECT_EQ(word(kRec + 0xF0), 0x80000000u);
}

// ---- joint-step asserts ----

TEST_F(PelvornFlightSlot, JointStepsAssertFromTheirOwnSites) {
  // The assert stand-in stops the run, as the guest's does: each case
  // reaches only the first report. Init: a missing root stops at the x
  // scale (y and z share its root, so they cannot be first). Update, in
  // the order of its steps: joint 1's z turn (group four), the root's y
  // turn, the gun's z turn (idle wait), the root's translation (cannot be
  // first: the y turn checked the root), its vector (a frame local), the
  // gun's z read.
  constexpr u32 kLocked = 0x20000;
  // Gun joint index written into the table for each case's group. It differs from joint 1, so a
  // null or locked gun cannot be confused with group four's straightening.
  constexpr u32 kGun = 11;
  struct Case {
    const char* what;
    u32 fn;
    u32 group;
    u32 null_joint;  // depth index the look-up answers 0 for (~0: none)
    u32 locked;      // joint whose flags carry the locked bit (0: none)
    bool no_root;
    u32 idle_state;
    u32 site, line, text;
  };
  // Each guarded step has two reports in a row, one for a null joint and one for a locked joint,
  // told apart by the text argument. Sites 0 and 1 are joint 1, 2 and 3 the root's turn, 4 and 5
  // the held gun. State 5 skips the hold, so a null gun is first noticed at the later read, site
  // 8.
  const Case cases[] = {
      {"init, no root", kInit, 1, ~0u, 0, true, 0, 0, 776, 0x804D4660},
      {"joint 1 missing", kUpdate, 4, 1, 0, false, 5, 0, 681, 0x804D4660},
      {"joint 1 locked", kUpdate, 4, ~0u, joint(kShip, 1), false, 5, 1, 682, 0x803E2124},
      {"no root", kUpdate, 1, ~0u, 0, true, 5, 2, 660, 0x804D4660},
      {"root locked", kUpdate, 1, ~0u, kRoot, false, 5, 3, 661, 0x803E2124},
      {"gun missing while waiting", kUpdate, 1, kGun, 0, false, 0, 4, 681, 0x804D4660},
      {"gun locked while waiting", kUpdate, 1, ~0u, joint(kShip, kGun), false, 0, 5, 682, 0x803E2124},
      {"gun missing in idle state 5", kUpdate, 1, kGun, 0, false, 5, 8, 745, 0x804D4660},
  };
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    slot(c.fn == kInit ? 11 : 3, c.group);  // init: the attacker type binds without a platform
    never_fire();
    f.set_u32(0x803E21B0 + 4 * c.group, kGun);
    f.set_u32(kRec + 0xF4, c.idle_state);
    // A positive timer keeps idle state 0 waiting, which is the path on which the gun joint is
    // held.
    f.set_u32(kRec + 0xF8, 5);
    const u32 null_joint = c.null_joint;
    f.stub(kJointOf, [null_joint](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[4] == null_joint ? 0 : joint(cpu.regs.gpr[3], cpu.regs.gpr[4]);
    });
    // Written in every round, because the cases without a root leave a null here that the next
    // case must not inherit.
    f.set_u32(kShip + 0x28, c.no_root ? 0 : kRoot);
    // Clears the flags of all three joints except the one under test, which also removes the lock
    // left by the case before. A locked value of 0 matches none of them.
    for (const u32 j : {kRoot, joint(kShip, 1), joint(kShip, kGun)}) f.set_u32(j + 0x14, j == c.locked ? kLocked : 0);
    f.cpu().regs.gpr[3] = kShip;
    EXPECT_THROW(f.call(c.fn), std::runtime_error);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(sites(c.fn, kAssert), (std::vector<u32>{c.site}));
    // The first argument is the same for every report; the second and third identify which check
    // failed.
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{0x804D4658, c.line, c.text}));
  }
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_flight_slot_test
