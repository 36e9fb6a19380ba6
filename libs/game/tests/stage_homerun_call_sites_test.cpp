// Which guest call site each call of the home-run ports returns to, with the
// sites planted in the order of the functions' steps: the main object's
// per-frame (the stage scale's thirteen sites, the ends of the window, the
// panels) and on-init (its assertions, dirty marks, scales and creations),
// the segment creator, the label per-frame, the start block and the stage
// on-init.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_homerun_call_sites_test {
namespace stage_homerun_call_sites_test {
namespace {

// Each test plants a list of call targets at a function's address, runs the function on stubs and
// turns the return addresses of the recorded calls into site numbers, counted separately for each
// callee. The lists built by the sites functions therefore have to keep the exact order of the
// function's steps, since one entry out of place shifts the numbers after it. To reach an
// assertion, a test breaks one piece of the input and sets stopping_line, which makes the
// assertion's stub throw, and then looks at the site that was recorded. Main object, segments and
// created objects have fixed addresses, so a test can spoil a chosen one beforehand.
constexpr u32 kWorldPos = 0x8000B1CC, kWind = 0x800115F4, kCObjFromDesc = 0x80013B14, kInterest = 0x800307AC,
              kBounding = 0x800565DC, kCollLines = 0x80056758, kSetCb1 = 0x800580C8, kGetPos = 0x80086644,
              kSubject = 0x80086B74, kPadrow = 0x80180AF4, kScale = 0x801C0498, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kPart = 0x801C3FA4, kRemove = 0x801C4A08, kP1 = 0x801C57A4,
              kP1Second = 0x801C57C8, kArchive = 0x801C6324, kAnim = 0x801C8138, kSetPerspective = 0x8036A154,
              kDirty = 0x803732E8, kMemAlloc = 0x8037F1E4, kPublic = 0x80380358, kAssert = 0x80388220,
              kGObjCreate = 0x803901F0, kGxLinkMax = 0x8039075C, kAttach = 0x80390A70, kTextSet = 0x803A611C,
              kParam = 0x801C49F8, kConstantsFn = 0x8021EDD4, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kCamOffset = 0x80224BF8, kCamRightOffset = 0x80224A68, kCamRight = 0x801C38AC,
              kBlastRightOffset = 0x80224B38, kBlastRight = 0x801C39B0;

constexpr u32 kOnInit = 0x8021C754, kCreate = 0x8021C82C, kStartBlock = 0x8021C914, kMainInit = 0x8021CB20,
              kMainFrame = 0x8021D680, kLabelFrame = 0x8021DF50, kSegment = 0x8021E500, kDistance = 0x8021EA30,
              kLanding = 0x8021EAF8, kLabel = 0x8021EC58, kStartItem = 0x8021ED74;

constexpr u32 kStretch = 0x804D6AE4, kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0;
constexpr u32 kMain = 0x80600000, kMainRecord = 0x80601000, kMainJoint = 0x80602000;
constexpr u32 kWindow = 0x80610000, kLeft = 0x80611000, kCamera = 0x80620000, kText = 0x80621000;
constexpr u32 kFighter = 0x80630000, kFighter2 = 0x80631000, kPadrowGObj = 0x80632000, kSubjectAt = 0x80633000;

// Segments lie 0x400 bytes apart, with their record at 0x200, so segment 60, the highest that the
// window cases fill in, starts at 0x8070F000.
constexpr u32 segment(u32 i) { return 0x80700000 + 0x400 * i; }
// The nth created object has 0x1000 bytes to itself: its record is at 0x200, its joint at 0x400
// and the joint's child at 0x500.
constexpr u32 made(u32 n) { return 0x80800000 + 0x1000 * n; }
constexpr u32 made_joint(u32 n) { return made(n) + 0x400; }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the assertion's stub to leave the port in the middle of a call. Where a port relies on
// the assertion not returning, it must not run on with the null pointer.
struct Stop {};

struct HomeRunCallSites : ::testing::Test {
  testing::PortFixture f;
  f32 scale = 1.0f, interest_x = 0.0f;
  u32 next = 0, stopping_line = 0;
  std::vector<u32> planted;
  u32 planted_at = 0;

  HomeRunCallSites() {
    f.register_unit("vantor/gr/grhomerun");
    for (const u32 s : {kWorldPos, kWind, kBounding, kCollLines, kSetCb1, kInitColl, kUpdateColl, kRemove, kAnim,
                        kSetPerspective, kDirty, kGxLinkMax, kAttach, kTextSet, kDistance, kLanding, kParam,
                        kCamLimits, kBlast, kCamOffset, kCamRightOffset, kCamRight, kBlastRightOffset, kBlastRight,
                        kConstantsFn, kStartItem})
      f.stub(s);
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kAssert, [this](rt::Cpu& c) {
      // Register 4 holds the assertion's line number. Other lines return, and a stopping_line of 0
      // lets all the assertions exercised here return.
      if (c.regs.gpr[4] == stopping_line) throw Stop{};
    });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kP1Second, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter2; });
    f.stub(kPadrow, [](rt::Cpu& c) { c.regs.gpr[3] = kPadrowGObj; });
    f.stub(kSubject, [](rt::Cpu& c) { c.regs.gpr[3] = kSubjectAt; });
    f.stub(kGetPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(2.0f));
    });
    // The x of the camera's interest point is what moves the backdrop and the window, so the tests
    // steer it through interest_x and leave y and z at 0.
    f.stub(kInterest, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(i == 0 ? interest_x : 0.0f));
    });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = make_object(); });
    f.stub(kLabel, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80650000; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    f.stub(kCObjFromDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80622000; });
    f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80623000; });
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80624000; });
    u32 allocs = 0;
    // Allocations alternate between the window and the second block, the same two that the main
    // record is set up with below. The count lives inside the stub, so it runs on over several
    // calls.
    f.stub(kMemAlloc, [allocs](rt::Cpu& c) mutable { c.regs.gpr[3] = allocs++ % 2 == 0 ? kWindow : kLeft; });
    f.set_u32(kMain + 0x2C, kMainRecord);
    f.set_u32(kMain + 0x28, kMainJoint);
    f.set_u32(kMainRecord + 0xC4, kWindow);
    f.set_u32(kMainRecord + 0xC8, kLeft);
    f.set_f32(kStretch, 0.9524625f);
    f.set_u32(kPerMarker, 2);
    f.set_f32(kSpacing, 100.0f);
  }

  // The segment creator as a stand-in, for its callers.
  void stub_segments() {
    // Segment i always gets the same address, and its index goes into the halfword at 0xC4 of its
    // record, laid out as in set_window.
    f.stub(kSegment, [](rt::Cpu& c) {
      const u32 i = c.regs.gpr[3];
      rt::write32(c, segment(i) + 0x2C, segment(i) + 0x200);
      rt::write16(c, segment(i) + 0x200 + 0xC4, u16(i));
      c.regs.gpr[3] = segment(i);
    });
  }
  // Writes the object's links into guest memory before returning it, since the callers go straight
  // on to its record, its joint and the joint's child. Numbers count up from next, so a test that
  // needs to know them resets it to 0.
  u32 make_object() {
    const u32 n = next++;
    f.set_u32(made(n) + 0x2C, made(n) + 0x200);
    f.set_u32(made(n) + 0x28, made_joint(n));
    f.set_u32(made_joint(n) + 0x10, made_joint(n) + 0x100);
    return made(n);
  }
  // Keeps the list and the function's address for sites, which can read only the function planted
  // last.
  void plant(u32 fn, std::vector<u32> targets) {
    planted = std::move(targets);
    planted_at = fn;
    plant_calls(f, fn, planted);
  }
  // The site (1 = the first bl to it) each call of target returned to.
  std::vector<u32> sites(u32 target) {
    std::vector<u32> out;
    // A bl is 4 bytes and returns to the instruction after it, so offset / 4 - 1 is its index in
    // the list. For the label's list {kLabel, kWorldPos, kScale, kScale, kScale}, a return offset
    // of 16 is index 3, the second kScale, and gives 2. A return to a place that does not hold the
    // target gives 0, which matches no expected site.
    for (const u32 offset : testing::return_offsets(f, planted_at, target)) {
      const u32 index = offset / 4 - 1;
      u32 k = 0;
      for (u32 i = 0; i <= index && i < planted.size(); ++i)
        if (planted[i] == target) ++k;
      out.push_back(index < planted.size() && planted[index] == target ? k : 0);
    }
    return out;
  }
  void set_window(u32 first, u32 last) {
    // All 64 slots are emptied first, so a shorter window does not keep segments from the case
    // before. The filled slots start at 0 whatever the first index is: for 50 to 60, segment 50 is
    // in slot 0.
    for (u32 s = 0; s < 64; ++s) f.set_u32(kWindow + 4 * s, 0);
    for (u32 i = first; i <= last; ++i) {
      f.set_u32(segment(i) + 0x2C, segment(i) + 0x200);
      f.set_u16(segment(i) + 0x200 + 0xC4, u16(i));
      f.set_u32(kWindow + 4 * (i - first), segment(i));
    }
    for (u32 p = 0; p < 4; ++p) {
      // The four panels use objects 40 to 43, well above the numbers that make_object reaches in
      // these tests.
      f.set_u32(kMainRecord + 0xD8 + 4 * p, made(40 + p));
      f.set_u32(made(40 + p) + 0x28, made_joint(40 + p));
    }
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
};

// The per-frame's sites in the order of its steps.
std::vector<u32> per_frame_sites() {
  std::vector<u32> t{kP1,     kGetPos,   kSubject, kP1Second, kSubject, kPadrow, kGetPos, kDistance,
                     kLanding, kLabel,   kWorldPos, kScale,   kScale,   kScale,  kInterest, kScale,
                     kScale,  kRemove,   kSegment, kAssert,   kRemove,  kSegment, kScale,  kScale,
                     kScale,  kScale};
  // Each panel adds two assertions and one scale, so panel p has assertion sites 2 + 2p and 3 + 2p
  // and scale site 10 + p.
  for (u32 p = 0; p < 4; ++p) t.insert(t.end(), {kAssert, kScale, kAssert, kDirty});
  t.insert(t.end(), {kWind, kUpdateColl, kCollLines, kBounding});
  return t;
}

TEST_F(HomeRunCallSites, PerFrameScalesFromTheSiteOfEachStep) {
  stub_segments();
  struct Case {
    f32 x;
    u32 first, last;
    bool label;
    std::vector<u32> scales, removes, segments;
  };
  // Sites 6 to 9 belong to the backdrop loop. Site 6 is its test, and a move from site 7 or 9
  // leads back to it, so 6, 7, 6, 8 is one move up followed by a pass that moves nothing. Sites 10
  // to 13 are the four panels. The window's low end uses remove and segment site 1, its high end
  // site 2.
  const Case cases[] = {
      // The backdrop moves once by +W: dd, further +, dd, else.
      {10000.0f, 0, 15, true, {1, 2, 3, 4, 5, 6, 7, 6, 8, 10, 11, 12, 13}, {1}, {2}},
      // Once by -W: dd, else, further -, dd, else.
      {-10000.0f, 0, 15, false, {4, 5, 6, 8, 9, 6, 8, 10, 11, 12, 13}, {2}, {}},
      // Both ends grow.
      {10000.0f, 50, 60, false, {4, 5, 6, 7, 6, 8, 10, 11, 12, 13}, {}, {1, 2}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    plant(kMainFrame, per_frame_sites());
    set_window(c.first, c.last);
    // A zero word here means that the label has still to be made, and making it is what uses scale
    // sites 1 to 3.
    f.set_u32(kMainRecord + 0xCC, c.label ? 0 : kText);
    f.set_u32(kMainRecord + 0xD0, 0x80660000);
    interest_x = c.x;
    call(kMainFrame, {kMain});
    EXPECT_EQ(sites(kScale), c.scales) << c.x << " " << c.first;
    EXPECT_EQ(sites(kRemove), c.removes);
    EXPECT_EQ(sites(kSegment), c.segments);
    EXPECT_EQ(sites(kGetPos), (std::vector<u32>{1, 2}));
    EXPECT_EQ(sites(kSubject), (std::vector<u32>{1, 2}));
    EXPECT_EQ(sites(kDirty), (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_TRUE(sites(kAssert).empty());
  }
}

TEST_F(HomeRunCallSites, PerFrameAssertsFromTheirOwnSites) {
  stub_segments();
  struct Case {
    u32 line, site;
  };
  for (const Case& c : {Case{569, 1}, Case{599, 2}, Case{601, 4}, Case{603, 6}, Case{605, 8}}) {
    f.clear_calls();
    plant(kMainFrame, per_frame_sites());
    if (c.line == 569) {
      set_window(0, 0);
    } else {
      set_window(0, 16);
      f.set_u32(made(40 + (c.line - 599) / 2) + 0x28, 0);
    }
    f.set_u32(kMainRecord + 0xCC, kText);
    interest_x = 0.0f;
    stopping_line = c.line;
    f.cpu().regs.gpr[3] = kMain;
    EXPECT_THROW(f.call(kMainFrame), Stop) << c.line;
    EXPECT_EQ(sites(kAssert), (std::vector<u32>{c.site})) << c.line;
  }
}

// The on-init's sites in the order of its steps.
std::vector<u32> on_init_sites() {
  std::vector<u32> t{kInitColl, kMemAlloc, kAssert, kMemAlloc, kAssert};
  // This block of six assertions and three dirty marks comes twice, before the loop and inside it.
  // The first holds assertion sites 3 to 8, the second 12 to 17.
  const auto stretch = [&t] {
    for (u32 a = 0; a < 3; ++a) t.insert(t.end(), {kAssert, kAssert, kDirty});
  };
  stretch();
  t.insert(t.end(), {kAnim, kSetCb1, kArchive, kGObjCreate, kCObjFromDesc, kSetPerspective, kAttach, kGxLinkMax,
                     kTextSet, kPublic, kScale, kAssert, kScale, kSegment, kCreate, kAssert, kAssert});
  stretch();
  t.insert(t.end(), {kAssert, kDirty, kScale, kAssert, kDirty});
  for (u32 p = 0; p < 4; ++p) t.insert(t.end(), {kCreate, kAssert, kAssert, kScale, kAssert, kDirty});
  t.push_back(kPart);
  return t;
}

TEST_F(HomeRunCallSites, OnInitCallsFromTheSiteOfEachStep) {
  stub_segments();
  plant(kMainInit, on_init_sites());
  call(kMainInit, {kMain});
  std::vector<u32> scales{1};
  scales.insert(scales.end(), 17, 2);  // the loop's test, 16 times true and once false
  scales.insert(scales.end(), 16, 3);
  scales.insert(scales.end(), {4, 5, 6, 7});
  EXPECT_EQ(sites(kScale), scales);
  std::vector<u32> dirty{1, 2, 3};
  // Dirty sites 4 to 8 repeat as a group for each of the 16 objects the loop creates, because they
  // all lie in the loop's body; sites 9 to 12 are the panels.
  for (u32 i = 0; i < 16; ++i) dirty.insert(dirty.end(), {4, 5, 6, 7, 8});
  dirty.insert(dirty.end(), {9, 10, 11, 12});
  EXPECT_EQ(sites(kDirty), dirty);
  std::vector<u32> creates(16, 1);
  creates.insert(creates.end(), {2, 3, 4, 5});
  EXPECT_EQ(sites(kCreate), creates);
  EXPECT_EQ(sites(kMemAlloc), (std::vector<u32>{1, 2}));
  EXPECT_TRUE(sites(kAssert).empty());
}

TEST_F(HomeRunCallSites, OnInitAssertsFromTheirOwnSites) {
  stub_segments();
  struct Case {
    u32 line, site;
    u32 alloc_fails, missing;
    bool no_joint;
  };
  // alloc_fails is the allocation that returns null, counted from 1, with 0 for none. missing is
  // the number of the created object to spoil, with 99 for none: objects 0 to 15 come from the
  // loop and 16 to 19 are the panels. With no_joint the object exists but its joint word is zero,
  // which trips the second assertion of the pair.
  const Case cases[] = {
      {378, 1, 1, 99, false},  {379, 2, 2, 99, false}, {427, 10, 0, 0, false}, {428, 11, 0, 3, true},
      {442, 20, 0, 16, false}, {443, 21, 0, 16, true}, {445, 23, 0, 17, false}, {446, 24, 0, 17, true},
      {448, 26, 0, 18, false}, {449, 27, 0, 18, true}, {451, 29, 0, 19, false}, {452, 30, 0, 19, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Object numbers have to start at 0 again, or missing would point at the wrong creation.
    next = 0;
    plant(kMainInit, on_init_sites());
    u32 allocs = 0;
    f.stub(kMemAlloc, [&](rt::Cpu& cpu) {
      ++allocs;
      cpu.regs.gpr[3] = allocs == c.alloc_fails ? 0 : allocs == 1 ? kWindow : kLeft;
    });
    f.stub(kCreate, [&](rt::Cpu& cpu) {
      const u32 n = next;
      u32 g = make_object();
      if (n == c.missing) {
        if (c.no_joint)
          f.set_u32(g + 0x28, 0);
        else
          g = 0;
      }
      cpu.regs.gpr[3] = g;
    });
    stopping_line = c.line;
    f.cpu().regs.gpr[3] = kMain;
    EXPECT_THROW(f.call(kMainInit), Stop) << c.line;
    EXPECT_EQ(sites(kAssert), (std::vector<u32>{c.site})) << c.line;
  }
  // The size check's own site, which returns.
  f.clear_calls();
  plant(kMainInit, on_init_sites());
  // The smaller scale makes the size check fail. With stopping_line 0 its assertion returns, and
  // the on-init has to run to its end with site 9 as the one assertion recorded.
  scale = 0.3f;
  stopping_line = 0;
  call(kMainInit, {kMain});
  EXPECT_EQ(sites(kAssert), (std::vector<u32>{9}));
}

// The segment creator's sites in the order of its steps.
std::vector<u32> segment_sites() {
  std::vector<u32> t{kAssert, kCreate, kAssert, kAssert, kAssert};
  // The three passes take assertion sites 5 to 10 and dirty sites 1 to 3, after one assertion on
  // the index and three on the created object.
  for (u32 a = 0; a < 3; ++a) t.insert(t.end(), {kAssert, kAssert, kDirty});
  t.insert(t.end(), {kAssert, kDirty, kScale, kScale, kAssert, kDirty});
  return t;
}

TEST_F(HomeRunCallSites, SegmentCreatorCallsFromTheSiteOfEachStep) {
  plant(kSegment, segment_sites());
  f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = make_object(); });
  call(kSegment, {5});
  EXPECT_EQ(sites(kScale), (std::vector<u32>{1, 2}));
  EXPECT_EQ(sites(kDirty), (std::vector<u32>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(sites(kAssert).empty());
  // An index with no kind asserts from the first site and goes on.
  f.clear_calls();
  plant(kSegment, segment_sites());
  f.set_u32(kPerMarker, 2);
  // As a signed number this index is -3. The assertion returns here, so the creator carries on and
  // the later assertions have to stay quiet.
  call(kSegment, {0xFFFFFFFD});
  EXPECT_EQ(sites(kAssert), (std::vector<u32>{1}));
  struct Case {
    u32 line, site;
    u32 gobj_word, joint_word, record_word;
  };
  // A zero in the last three columns takes away the object, its joint or its record in turn. The
  // assertions come in that same order, so the object before each one has to be sound up to that
  // point.
  for (const Case& c : {Case{981, 2, 0, 1, 1}, Case{982, 3, 1, 0, 1}, Case{983, 4, 1, 1, 0}}) {
    f.clear_calls();
    plant(kSegment, segment_sites());
    f.stub(kCreate, [&](rt::Cpu& cpu) {
      const u32 g = make_object();
      if (c.joint_word == 0) f.set_u32(g + 0x28, 0);
      if (c.record_word == 0) f.set_u32(g + 0x2C, 0);
      cpu.regs.gpr[3] = c.gobj_word == 0 ? 0 : g;
    });
    stopping_line = c.line;
    f.cpu().regs.gpr[3] = 4;
    EXPECT_THROW(f.call(kSegment), Stop) << c.line;
    EXPECT_EQ(sites(kAssert), (std::vector<u32>{c.site})) << c.line;
  }
}

TEST_F(HomeRunCallSites, LabelPerFrameScalesFromThreeSites) {
  // The first object made is number 0, so made(0) below is this same object and 0x200 is its
  // record.
  const u32 g = make_object();
  f.set_u32(made(0) + 0x200 + 0xCC, 0x80670000);
  f.set_u32(made(0) + 0x200 + 0xC8, 0);
  plant(kLabelFrame, {kLabel, kWorldPos, kScale, kScale, kScale});
  call(kLabelFrame, {g});
  EXPECT_EQ(sites(kScale), (std::vector<u32>{1, 2, 3}));
}

TEST_F(HomeRunCallSites, StartBlockAndStageOnInitSites) {
  const u32 g = make_object();
  std::vector<u32> block{kAnim};
  for (u32 a = 0; a < 3; ++a) block.insert(block.end(), {kAssert, kAssert, kDirty});
  plant(kStartBlock, block);
  call(kStartBlock, {g});
  EXPECT_EQ(sites(kDirty), (std::vector<u32>{1, 2, 3}));
  f.clear_calls();
  plant(kOnInit, {kParam, kConstantsFn, kCreate, kCreate, kStartItem, kCamLimits, kBlast, kCamOffset,
                  kCamRightOffset, kCamRight, kBlastRightOffset, kBlastRight});
  call(kOnInit);
  // The stage's on-init creates two map objects, and each creation has to return to its own site.
  EXPECT_EQ(sites(kCreate), (std::vector<u32>{1, 2}));
}

}  // namespace
}  // namespace stage_homerun_call_sites_test
}  // namespace korv::game::stage_homerun_call_sites_test
