// The home-run stage on the port fixture: the unit constants, the stage
// on-init, the segment creator, the main object's on-init and per-frame, the
// distance, the collision callback, the label creator and the camera bound.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_homerun_smoke_test {
namespace stage_homerun_smoke_test {
namespace {

// Callees.
constexpr u32 kLangJP = 0x8000AE58, kLangUS = 0x8000AE90, kWorldPos = 0x8000B1CC, kWind = 0x800115F4,
              kCObjFromDesc = 0x80013B14, kInterest = 0x800307AC, kMatchCamera = 0x80030A50, kBounding = 0x800565DC,
              kCollLines = 0x80056758, kSetCb1 = 0x800580C8, kGetPos = 0x80086644, kSubject = 0x80086B74,
              kPadrow = 0x80180AF4, kScale = 0x801C0498, kMapGObj = 0x801C2BA4, kPoint = 0x801C2CF4,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamRight = 0x801C38AC, kBlastRight = 0x801C39B0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kRemove = 0x801C4A08, kP1 = 0x801C57A4,
              kP1Second = 0x801C57C8, kArchive = 0x801C6324, kAnim = 0x801C8138, kCamRightOffset = 0x80224A68,
              kBlastRightOffset = 0x80224B38, kCamOffset = 0x80224BF8, kSpawnItem = 0x8026BE84,
              kSetPerspective = 0x8036A154, kMemAlloc = 0x8037F1E4, kPublic = 0x80380358, kGObjCreate = 0x803901F0,
              kGxLinkMax = 0x8039075C, kAttach = 0x80390A70, kFreeText = 0x803A5CC4, kTextSet = 0x803A611C,
              kNewText = 0x803A6754, kPrint = 0x803A6B98, kAssert = 0x80388220, kDirty = 0x803732E8,
              kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608, kGetInterest = 0x803686AC,
              kSetInterest = 0x80368718, kGetEye = 0x80368784, kSetEye = 0x803687F0, kGetNear = 0x80369F88,
              kSetNear = 0x80369FA0, kGetFar = 0x80369FB0, kSetFar = 0x80369FC8, kGetScissor = 0x80369FD8,
              kSetScissor = 0x80369FF4, kGetViewport = 0x8036A02C, kSetViewport = 0x8036A0E4,
              kGetPerspective = 0x8036A1B8, kGetFlags = 0x8036A250, kSetFlags = 0x8036A258, kFog = 0x8037D970,
              kDrawLink = 0x80390ED0;

// The unit's functions.
constexpr u32 kOnInit = 0x8021C754, kCreate = 0x8021C82C, kMainInit = 0x8021CB20, kMainFrame = 0x8021D680,
              kLabelInit = 0x8021DEF0, kLabelFrame = 0x8021DF50, kLabelRemove = 0x8021E008, kSegment = 0x8021E500,
              kCollision = 0x8021E994, kDistance = 0x8021EA30, kLabel = 0x8021EC58, kStartItem = 0x8021ED74,
              kConstants = 0x8021EDD4, kCameraFloor = 0x8021EF10;

// The marker count is an integer word while the other three are singles, so set_constants writes
// it with set_u32 and word(), not single(), reads it back.
constexpr u32 kPerMetre = 0x804D6AD8, kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0, kStretch = 0x804D6AE4;
// The tests read three places in this block: the flag word at +0x84, the flag byte at +0x8C and
// the distance single at +0x6E0.
constexpr u32 kStageInfo = 0x8049E6C8;

// These are made-up guest addresses set far enough apart that the fields written through one do
// not run into the next.
constexpr u32 kMain = 0x80600000, kMainRecord = 0x80610000, kMainJoint = 0x80620000;
constexpr u32 kWindow = 0x80630000, kLeft = 0x80630100, kText = 0x80640000, kCamera = 0x80650000;
constexpr u32 kFighter = 0x80660000, kPadrowGObj = 0x80661000, kSubjectAt = 0x80662000;

// Made map objects: GObj, its record, its root joint and the root's child.
constexpr u32 made(u32 n) { return 0x80700000 + 0x1000 * n; }
// An object's parts share its 0x1000 block. For made(1) = 0x80701000 the record is 0x80701400, the
// joint 0x80701800 and the child 0x80701C00, so any of them can be computed from the object
// address alone.
constexpr u32 record_of(u32 g) { return g + 0x400; }
constexpr u32 joint_of(u32 g) { return g + 0x800; }
constexpr u32 child_of(u32 g) { return g + 0xC00; }

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }

// Fixture that replaces the unit's callees with recording stubs and lays out a main object in
// guest memory. Tests set the members below, run a unit function through call() and then inspect
// memory, registers and the recorded calls.
struct HomeRunSmoke : ::testing::Test {
  testing::PortFixture f;
  // The stubs capture the fixture and read these members at the time of the call, so a test can
  // change a value between two calls without stubbing again.
  f32 scale = 1.0f;
  // A padrow of 0 stands for no padrow object, and next is the number of the object that
  // fresh_object() will hand out.
  u32 next = 0, us = 0, jp = 0, padrow = 0;
  f32 interest_x = 0, padrow_x = 0, padrow_y = 0;
  std::vector<u32> indices;  // map-object indices asked of the creator

  HomeRunSmoke() {
    f.register_unit("vantor/gr/grhomerun");
    // These callees are stubbed without a body, so a call is merely recorded. A test that needs a
    // result stubs the same address again with a body of its own.
    for (const u32 s :
         {kWorldPos,   kWind,      kBounding,  kCollLines, kSetCb1,      kInitColl, kUpdateColl, kCamRight,
          kBlastRight, kCamLimits, kBlast,     kRemove,    kP1Second,    kAnim,     kSpawnItem,  kSetPerspective,
          kGxLinkMax,  kAttach,    kFreeText,  kTextSet,   kPrint,       kAssert,   kDirty,      kOsReport,
          kGxLink,     kSetupProc, kCamOffset, kParam,     kCObjFromDesc})
      f.stub(s);
    // A single result goes into both halves of the paired register, which is what the camera floor
    // test later checks for in ps0 and ps1.
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kLangJP, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    f.stub(kLangUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // r3 carries the index in and the object out, so the index has to be saved before the new
    // address overwrites it.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      indices.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = fresh_object();
    });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kPadrow, [this](rt::Cpu& c) { c.regs.gpr[3] = padrow; });
    f.stub(kSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kSubjectAt; });
    // Positions are supplied for the padrow's object alone. For another object the output buffer
    // is left as it was, and the third coordinate is not written in either case.
    f.stub(kGetPos, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] != kPadrowGObj) return;
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(padrow_x));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(padrow_y));
    });
    f.stub(kInterest, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(interest_x)); });
    f.stub(kNewText, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    // The result depends on the object passed in, so a stored part joint also proves which object
    // was asked about.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint_of(c.regs.gpr[3]) + 0x100; });
    plant_creator();
    // With the record, root joint, window and left-ground pointers in place, the per-frame can be
    // called without running the main on-init first.
    f.set_u32(kMain + 0x2C, kMainRecord);
    f.set_u32(kMain + 0x28, kMainJoint);
    f.set_u32(kMainRecord + 0xC4, kWindow);
    f.set_u32(kMainRecord + 0xC8, kLeft);
    set_constants(2, 1.0f, 100.0f);
  }

  // The creator's calls in the order of its guest code: the record, the
  // report, the display link, the on-init (blrl), the process.
  void plant_creator() {
    // A target of 0 marks the call through the link register, which has no fixed destination to
    // encode.
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    for (u32 k = 0; k < 5; ++k) {
      const u32 pc = kCreate + 4 * k;
      // Builds a PowerPC bl: opcode and link bit in 0x48000001, and the signed byte distance kept
      // to its 26-bit field. For k = 0 the distance 0x801C14D0 - 0x8021C82C is 0xFFFA4CA4, which
      // masks to 0x03FA4CA4 and gives 0x4BFA4CA5.
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
  }
  // Links a new object to its record, root joint and child. Addresses depend only on the counter,
  // so a test that sets next back to 0 gets made(0), made(1) and so on again, over the memory of
  // the earlier objects.
  u32 fresh_object() {
    const u32 g = made(next++);
    f.set_u32(g + 0x2C, record_of(g));
    f.set_u32(g + 0x28, joint_of(g));
    f.set_u32(joint_of(g) + 0x10, child_of(g));
    // Starting the scale at 2.0 makes stretching visible: a factor of 0.5 gives exactly 1.0, while
    // an untouched joint still reads 2.0.
    for (u32 a = 0; a < 3; ++a) f.set_f32(joint_of(g) + 0x2C + 4 * a, 2.0f);
    return g;
  }
  // The parameters are the segments per marker, the stretch and the marker spacing, which is not
  // the order of the words in memory.
  void set_constants(u32 n, f32 k, f32 b) {
    f.set_u32(kPerMarker, n);
    f.set_f32(kStretch, k);
    f.set_f32(kSpacing, b);
  }
  // Arguments fill the integer registers from r3 upward. Registers beyond the list are not
  // touched, so a test can load a later one by hand before the call.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  // Here n is the register number, not a position: 3 is the first integer argument. The result has
  // one element per recorded call, in call order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(HomeRunSmoke, UnitConstantsFollowTheSavedLanguageAndTheStageScale) {
  struct Case {
    u32 jp;
    f32 scale, per_unit, spacing;
    u32 per_marker;
    double stretch;
  };
  // The first case works out as 100 / 0.3280969 = 304.788 units between markers. Over 160 that is
  // 1.905, which rounds to 2 segments, and 304.788 / 320 = 0.95246 is the stretch. At scale 4 the
  // quotient is 0.476, so the count is held at 1.
  for (const Case& c : {Case{0, 1.0f, 0.3280969f, 100.0f, 2, 0.9524625}, Case{1, 1.0f, 0.1f, 50.0f, 3, 1.0416666},
                        Case{0, 4.0f, 0.3280969f, 100.0f, 1, 0.47623}}) {
    jp = c.jp;
    scale = c.scale;
    call(kConstants);
    EXPECT_EQ(single(kPerMetre), c.per_unit) << c.jp << " " << c.scale;
    EXPECT_EQ(single(kSpacing), c.spacing);
    EXPECT_EQ(word(kPerMarker), c.per_marker);
    EXPECT_NEAR(single(kStretch), c.stretch, 1e-5);
  }
  EXPECT_EQ(f.calls_to(kScale).size(), 6u);  // two fresh asks per call
}

TEST_F(HomeRunSmoke, StageOnInitMakesTheTwoObjectsAndTriplesTheRightEdges) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kCamOffset, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(10.0f)); });
  f.stub(kCamRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  f.stub(kBlastRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {250.0, 250.0}; });
  f.stub(kStartItem);
  f.stub(kConstants);
  // 0x0B has bit 0x08 set and 0x04 clear. The on-init swaps the two and keeps the low bits, giving
  // 0x07.
  f.set_u8(kStageInfo + 0x8C, 0x0B);
  call(kOnInit);
  EXPECT_EQ(byte(kStageInfo + 0x8C), 0x07);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 10}));
  EXPECT_EQ(f.calls_to(kConstants).size(), 1u);
  EXPECT_EQ(f.calls_to(kStartItem).size(), 1u);
  // The edge is three times the right offset less the camera offset's x: 3 * (100 - 10) = 270, and
  // for the blast edge 3 * (250 - 10) = 720.
  EXPECT_EQ(f.calls_to(kCamRight).at(0).farg(1), 270.0);
  EXPECT_EQ(f.calls_to(kBlastRight).at(0).farg(1), 720.0);
}

TEST_F(HomeRunSmoke, SegmentsTakeTheLookOfTheirIntervalAndStandAtWholeLengths) {
  set_constants(2, 0.5f, 100.0f);
  // With two segments per marker the looks come in pairs, one pair per interval, and start over
  // after four intervals: segments 8 and 9 look like 0 and 1.
  const u32 looks[] = {4, 5, 1, 2, 6, 7, 8, 9, 4, 5};
  // The value is the spacing times (i + 1) / 2 in whole numbers, so segment 3 carries 100 * 2 =
  // 200.
  const u16 values[] = {0, 100, 100, 200, 200, 300, 300, 400, 400, 500};
  for (u32 i = 0; i < 10; ++i) {
    indices.clear();
    call(kSegment, {i});
    const u32 g = r3();
    EXPECT_EQ(indices, (std::vector<u32>{looks[i]})) << i;
    EXPECT_EQ(half(record_of(g) + 0xC4), i);
    EXPECT_EQ(half(record_of(g) + 0xC6), values[i]) << i;
    // A segment is 160 units long before stretching, hence 80 at a factor of 0.5. Segment 0 stands
    // at 80, one whole length from the origin, and the record keeps the same x as the joint.
    EXPECT_EQ(single(record_of(g) + 0xD0), 80.0f * f32(i + 1));
    EXPECT_EQ(single(joint_of(g) + 0x38), 80.0f * f32(i + 1));
    EXPECT_EQ(single(child_of(g) + 0x38), 0.0f);
    EXPECT_EQ(single(joint_of(g) + 0x30), 1.0f);  // stretched by k
  }
  set_constants(1, 1.0f, 100.0f);
  indices.clear();
  for (u32 i = 0; i < 4; ++i) call(kSegment, {i});
  // With one segment per marker an interval takes the second look of its pair, so 5, 2, 7, 9 are
  // the odd entries of the list above.
  EXPECT_EQ(indices, (std::vector<u32>{5, 2, 7, 9}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(HomeRunSmoke, MainOnInitBuildsTheWindowTheLeftGroundAndTheBackdrop) {
  u32 allocs = 0;
  // The stub tells the two allocations apart by order: the first is the window of 64 words, the
  // second the 16 words of left ground. Swapping them in the on-init would swap the tables.
  f.stub(kMemAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = allocs++ == 0 ? kWindow : kLeft; });
  // The segment's index is folded into the returned address, so a window slot shows which segment
  // was put there.
  f.stub(kSegment, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000 + c.regs.gpr[3]; });
  f.stub(kCreate, [this](rt::Cpu& c) {
    indices.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = fresh_object();
  });
  f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
  f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000; });
  f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80671234; });
  f.set_f32(kStretch, 0.5f);
  // A stale word beyond the 16 filled slots shows that the on-init clears the rest of the window.
  f.set_u32(kWindow + 4 * 40, 0xDEAD);
  call(kMainInit, {kMain});
  EXPECT_EQ(args_of(kMemAlloc, 3), (std::vector<u32>{256, 64}));
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(word(kWindow + 4 * i), 0x80690000 + i);
  EXPECT_EQ(word(kWindow + 4 * 16), 0u);
  EXPECT_EQ(word(kWindow + 4 * 40), 0u);
  EXPECT_EQ(indices, (std::vector<u32>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3}));
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(word(kLeft + 4 * i), made(i));
    // The left ground runs away from the origin in 80-unit steps, beginning at -80 * 4 = -320 for
    // the first block and ending at -1520 for the sixteenth.
    EXPECT_EQ(single(joint_of(made(i)) + 0x38), -80.0f * f32(4 + i)) << i;
  }
  // The four panels are 2150.99 apart and centred on 0, so they stand at -1.5, -0.5, 0.5 and 1.5
  // widths; 1.5 * 2150.99 = 3226.485.
  const f32 panels[] = {-3226.485f, -1075.495f, 1075.495f, 3226.485f};
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(word(kMainRecord + 0xD8 + 4 * p), made(16 + p));
    EXPECT_NEAR(single(joint_of(made(16 + p)) + 0x38), panels[p], 1e-3);
    EXPECT_EQ(single(joint_of(made(16 + p)) + 0x2C), 2.0f);  // panels are not stretched
  }
  EXPECT_EQ(word(kMainRecord + 0xD4), kCamera);
  EXPECT_EQ(word(kCamera + 0x20), 0u);
  EXPECT_EQ(word(kCamera + 0x24), 2u);
  EXPECT_EQ(word(0x804D1128), 0x80671234u);
  EXPECT_EQ(word(kMainRecord + 0xD0), joint_of(kMain) + 0x100);
  EXPECT_EQ(args_of(kSetCb1, 5), (std::vector<u32>{0x8021E994}));
  // This address is the label camera's draw function, the one the last test of this fixture calls
  // directly.
  EXPECT_EQ(args_of(kGxLinkMax, 4), (std::vector<u32>{0x8021EB10}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(HomeRunSmoke, PerFrameMovesTheWindowAndTheBackdropWithTheCamera) {
  struct Case {
    f32 x;
    std::vector<u32> removed, added;
    f32 centre;
  };
  // At x = 0 the window merely grows by segment 16. At x = 10000 the first segment is also
  // dropped, and the backdrop moves on to a new centre.
  const Case cases[] = {{0.0f, {}, {16}, 0.0f}, {10000.0f, {made(0)}, {16}, 10650.99f}};
  for (const Case& c : cases) {
    f.clear_calls();
    next = 0;
    // The previous case leaves its entries in the window, so it is emptied before 16 segments are
    // laid in again. Resetting next as well keeps made(0) as the first segment and made(16) as the
    // first panel.
    for (u32 i = 0; i < 64; ++i) f.set_u32(kWindow + 4 * i, 0);
    for (u32 i = 0; i < 16; ++i) {
      const u32 g = fresh_object();
      f.set_u16(record_of(g) + 0xC4, u16(i));
      f.set_u32(kWindow + 4 * i, g);
    }
    for (u32 p = 0; p < 4; ++p) f.set_u32(kMainRecord + 0xD8 + 4 * p, fresh_object());
    f.set_u32(kMainRecord + 0xCC, kText);  // the start label is made
    f.stub(kSegment, [](rt::Cpu& r) { r.regs.gpr[3] = 0x80690000 + r.regs.gpr[3]; });
    interest_x = c.x;
    call(kMainFrame, {kMain});
    EXPECT_EQ(args_of(kRemove, 3), c.removed) << c.x;
    EXPECT_EQ(args_of(kSegment, 3), c.added);
    // Dropping the first segment moves the others down by one slot, so the new segment lands in
    // slot 15 instead of 16.
    const u32 last = c.removed.empty() ? 16 : 15;
    EXPECT_EQ(word(kWindow + 4 * last), 0x80690010u);
    const f32 offsets[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (u32 p = 0; p < 4; ++p)
      EXPECT_NEAR(single(joint_of(made(16 + p)) + 0x38), c.centre + offsets[p] * 2150.99f, 2e-3) << p;
    EXPECT_EQ(word(kSubjectAt + 0x08), 1u);
    EXPECT_EQ(byte(kSubjectAt + 0x0C) & 0x40, 0x40);
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kMain);
    const auto lines = f.calls_to(kCollLines).at(0);
    EXPECT_EQ(lines.arg(3), 3u);
    EXPECT_EQ(lines.farg(3), 20000.0);
  }
}

TEST_F(HomeRunSmoke, LandingNeedsATouchAndALowPadrow) {
  struct Case {
    u32 padrow;
    f32 y;
    bool touched, landed;
  };
  // A height of 3 lands and 4 does not, with the touch bit set in both. The third case is low
  // enough but untouched, and the last has a touch but no padrow object.
  const Case cases[] = {{kPadrowGObj, 3.0f, true, true},
                        {kPadrowGObj, 4.0f, true, false},
                        {kPadrowGObj, 3.0f, false, false},
                        {0, 0.0f, true, false}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < 2; ++i) {
      const u32 g = fresh_object();
      f.set_u16(record_of(g) + 0xC4, u16(i));
      f.set_u32(kWindow + 4 * i, g);
    }
    for (u32 p = 0; p < 4; ++p) f.set_u32(kMainRecord + 0xD8 + 4 * p, fresh_object());
    f.stub(kSegment, [](rt::Cpu& r) { r.regs.gpr[3] = 0; });
    f.set_u32(kStageInfo + 0x84, 0x100);
    // Bit 0x80 is the touch and 0x41 is unrelated content. The per-frame uses up the touch whether
    // or not it counts as a landing, so the byte reads 0x41 after each case.
    f.set_u8(kMainRecord + 0xE8, c.touched ? 0xC1 : 0x41);
    padrow = c.padrow;
    padrow_x = 500.0f;
    padrow_y = c.y;
    call(kMainFrame, {kMain});
    EXPECT_EQ(word(kStageInfo + 0x84), c.landed ? 0x180u : 0x100u) << c.y << c.touched;
    EXPECT_EQ(byte(kMainRecord + 0xE8), 0x41);
  }
}

TEST_F(HomeRunSmoke, WithoutPlayerOneThePerFrameDoesNothing) {
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kMainRecord + 0xE8, 0x80);
  call(kMainFrame, {kMain});
  // The lookup of the player is the one call made. The early return comes before the touch bit is
  // cleared, so a touch waits for a frame in which the player exists.
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(byte(kMainRecord + 0xE8), 0x80);
}

TEST_F(HomeRunSmoke, DistanceCountsFromTheStartInHundredthsOfTheDisplayUnit) {
  set_constants(2, 0.9524625f, 100.0f);
  struct Case {
    u32 us;
    f32 x;
    double stored, within;
  };
  // 9333.3 hundredths at 0.1 per unit is 933.33 units, which puts the start about 66.67 units
  // along. The second case is larger by 0.3280969 / 0.1, and x = 10 lies before the start, so it
  // stores exactly 0 and not a negative distance.
  for (const Case& c : {Case{1, 1000.0f, 9333.3, 0.5}, Case{0, 1000.0f, 30623.0, 2.0}, Case{1, 10.0f, 0.0, 0.0}}) {
    us = c.us;
    f.set_u32(0x80680000, std::bit_cast<u32>(c.x));
    call(kDistance, {0x80680000});
    EXPECT_NEAR(single(kStageInfo + 0x6E0), c.stored, c.within) << c.us << " " << c.x;
  }
}

TEST_F(HomeRunSmoke, CollisionCallbackKeepsOnlyThePadrowsTouch) {
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kMain; });
  struct Case {
    u8 kind_byte;
    u32 contact, owner;
    bool kept;
  };
  // The touch is kept when the kind, the contact value and the owner all match. The last three
  // cases break one of these conditions at a time.
  const Case cases[] = {{0x08, 1, kPadrowGObj, true},
                        {0x88, 1, kPadrowGObj, true},  // bits above the kind are not read
                        {0x10, 1, kPadrowGObj, false},
                        {0x08, 2, kPadrowGObj, false},
                        {0x08, 1, kFighter, false}};
  padrow = kPadrowGObj;
  for (const Case& c : cases) {
    f.set_u8(kMainRecord + 0xE8, 0x01);
    f.set_u8(0x80680034, c.kind_byte);
    f.set_u32(0x80680000, c.owner);
    // The contact value is the fifth argument, so it is put in r7 directly; call() below fills r3
    // to r5.
    f.cpu().regs.gpr[7] = c.contact;
    call(kCollision, {0, 0, 0x80680000});
    EXPECT_EQ(byte(kMainRecord + 0xE8), c.kept ? 0x81 : 0x01) << int(c.kind_byte) << " " << c.contact;
  }
}

TEST_F(HomeRunSmoke, LabelIsMadeOfTextSetOneAndPrintsItsValue) {
  set_constants(2, 0.5f, 100.0f);
  scale = 2.0f;
  call(kLabel, {300});
  EXPECT_EQ(r3(), kText);
  EXPECT_EQ(args_of(kNewText, 3), (std::vector<u32>{1}));
  EXPECT_EQ(single(kText + 0x0C), 13.0f);
  EXPECT_EQ(single(kText + 0x10), 8.0f);
  EXPECT_EQ(single(kText + 0x34), 0.2f);
  EXPECT_EQ(word(kText + 0x30), 0xFFFFFFFFu);
  EXPECT_EQ((std::vector<u8>{byte(kText + 0x48), byte(kText + 0x49), byte(kText + 0x4A), byte(kText + 0x4C)}),
            (std::vector<u8>{1, 0, 1, 1}));
  const auto print = f.calls_to(kPrint).at(0);
  EXPECT_EQ((std::vector<u32>{print.arg(3), print.arg(4), print.arg(5)}), (std::vector<u32>{kText, 0x804D49D0, 300}));
  EXPECT_EQ(print.farg(2), -29.0);
  EXPECT_FALSE(print.float_args());
}

TEST_F(HomeRunSmoke, LabelSegmentMakesItsLabelOnceAndFreesItOnRemoval) {
  const u32 g = fresh_object();
  call(kLabelInit, {g});
  EXPECT_EQ(word(record_of(g) + 0xCC), joint_of(g) + 0x100);
  // A value with its top bit set separates a zero-extended read from a sign-extended one, which
  // would print 0xFFFF8000.
  f.set_u16(record_of(g) + 0xC6, 0x8000);
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(10.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(20.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(30.0f));
  });
  // Two frames run but one print is expected: the text stored at +0xC8 by the first frame keeps
  // the second from making another.
  call(kLabelFrame, {g});
  call(kLabelFrame, {g});
  EXPECT_EQ(args_of(kPrint, 5), (std::vector<u32>{0x8000}));  // zero-extended
  EXPECT_EQ(word(record_of(g) + 0xC8), kText);
  // The text stands one unit left of the joint, and its y has the opposite sign: (10, 20, 30)
  // becomes (9, -20, 30).
  EXPECT_EQ(single(kText + 0x00), 9.0f);
  EXPECT_EQ(single(kText + 0x04), -20.0f);
  EXPECT_EQ(single(kText + 0x08), 30.0f);
  call(kLabelRemove, {g});
  EXPECT_EQ(args_of(kFreeText, 3), (std::vector<u32>{kText}));
}

TEST_F(HomeRunSmoke, StartItemAndCameraFloor) {
  f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80681000; });
  call(kStartItem);
  const auto spawn = f.calls_to(kSpawnItem).at(0);
  EXPECT_EQ(args_of(kPoint, 3), (std::vector<u32>{127}));
  EXPECT_EQ(word(spawn.arg(3) + 0x14), 11u);
  EXPECT_EQ(byte(spawn.arg(3) + 0x1C) & 0x80, 0x80);
  // The point's world position is written straight into the spawn record at +8, without a copy in
  // between.
  EXPECT_EQ(f.calls_to(kWorldPos).at(0).arg(5), spawn.arg(3) + 8);
  scale = 1.5f;
  call(kCameraFloor);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 7.5);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 7.5);
}

TEST_F(HomeRunSmoke, LabelCameraCopiesTheMatchCameraThenDrawsItsLink) {
  constexpr u32 kMatchGObj = 0x80690000, kMatchCObj = 0x80691000, kLabelCObj = 0x80692000;
  f.set_u32(kMatchGObj + 0x28, kMatchCObj);
  f.set_u32(kCamera + 0x28, kLabelCObj);
  // Three different words make the copy checkable: the third, 0x33333333, must arrive at the same
  // offset in the label camera.
  for (u32 i = 0; i < 3; ++i) f.set_u32(kMatchCObj + 0x2C + 4 * i, 0x11111111 * (i + 1));
  // The stub below captures this by reference, so the later change to 0 makes the same stub refuse
  // the camera.
  u32 current = 1;
  for (const u32 s : {kSetFlags, kSetInterest, kSetEye, kSetNear, kSetFar, kSetScissor, kSetViewport, kGetInterest,
                      kGetEye, kGetScissor, kGetViewport, kEndCurrent, kFog, kDrawLink})
    f.stub(s);
  f.stub(kMatchCamera, [](rt::Cpu& c) { c.regs.gpr[3] = kMatchGObj; });
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
  f.stub(kGetNear, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.stub(kGetFar, [](rt::Cpu& c) { c.regs.fpr[1] = {900.0, 900.0}; });
  f.stub(kGetPerspective, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(40.0f));
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.25f));
  });
  f.stub(kSetCurrent, [&](rt::Cpu& c) { c.regs.gpr[3] = current; });
  call(0x8021EB10, {kCamera});
  EXPECT_EQ(args_of(kSetFlags, 4), (std::vector<u32>{0x1234}));
  EXPECT_EQ(f.calls_to(kSetNear).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kSetFar).at(0).farg(1), 900.0);
  const auto perspective = f.calls_to(kSetPerspective).at(0);
  EXPECT_EQ((std::vector<f64>{perspective.farg(1), perspective.farg(2)}), (std::vector<f64>{40.0, 1.25}));
  EXPECT_EQ(word(kLabelCObj + 0x34), 0x33333333u);
  EXPECT_EQ(args_of(kDrawLink, 4), (std::vector<u32>{7}));
  EXPECT_EQ(f.calls().back().target, kEndCurrent);
  f.clear_calls();
  // With no match camera nothing is copied, and with the camera refused the drawing that includes
  // the fog call is skipped.
  current = 0;
  f.stub(kMatchCamera, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(0x8021EB10, {kCamera});
  EXPECT_TRUE(f.calls_to(kSetFlags).empty());
  EXPECT_TRUE(f.calls_to(kFog).empty());
}

}  // namespace
}  // namespace stage_homerun_smoke_test
}  // namespace korv::game::stage_homerun_smoke_test
