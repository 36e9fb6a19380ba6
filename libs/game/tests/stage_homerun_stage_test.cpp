// The home-run stage's own stage-level functions on the port fixture: the unit
// constants (values and the order of their stores), the stage on-init (the
// order of its calls, the flag byte, the tripled right edges), the map-object
// creator over its table entries and a failed creation, the start block's
// stretch with the joints' dirty rule, the start item, the shadow test and
// the camera floor, and the shared entries of the callback sets.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_homerun_stage_test {
namespace stage_homerun_stage_test {
namespace {

constexpr u32 kLangJP = 0x8000AE58, kWorldPos = 0x8000B1CC, kScale = 0x801C0498, kStageGObj = 0x801C14D0,
              kPoint = 0x801C2CF4, kCamRight = 0x801C38AC, kBlastRight = 0x801C39B0, kCamLimits = 0x801C39C0,
              kBlast = 0x801C3BB4, kParam = 0x801C49F8, kAnim = 0x801C8138, kYelk = 0x801CAE04,
              kCamRightOffset = 0x80224A68, kBlastRightOffset = 0x80224B38, kCamOffset = 0x80224BF8,
              kSpawnItem = 0x8026BE84, kOsReport = 0x803456A8, kDirty = 0x803732E8, kAssert = 0x80388220,
              kSetupProc = 0x8038FD54, kGxLink = 0x8039069C, kDisplay = 0x801C5DB0;

constexpr u32 kOnInit = 0x8021C754, kCreate = 0x8021C82C, kStartBlock = 0x8021C914, kStartItem = 0x8021ED74,
              kConstants = 0x8021EDD4, kShadow = 0x8021EEBC, kCameraFloor = 0x8021EF10;

// The first four words are adjacent, which lets a test pick their stores out of a write log by one
// address range. The callback table has 20 bytes per entry.
constexpr u32 kPerUnit = 0x804D6AD8, kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0, kStretch = 0x804D6AE4,
              kParamWord = 0x804D6AE8, kStageInfo = 0x8049E6C8, kCallbacks = 0x803E8140;

constexpr u32 kGObj = 0x80600000, kRecord = 0x80601000, kJoint = 0x80602000, kParams = 0x80640000;

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Fixture for calling the stage's functions one at a time. Scales are handed out from a queue, so
// a test can give successive calls of the same callee different answers, and the creator's call
// sites are planted in guest memory.
struct HomeRunStage : ::testing::Test {
  testing::PortFixture f;
  std::deque<f32> scales;  // one per call of the stage scale, then 1.0
  u32 jp = 0;

  HomeRunStage() {
    f.register_unit("vantor/gr/grhomerun");
    for (const u32 s : {kWorldPos, kCamRight, kBlastRight, kCamLimits, kBlast, kAnim, kYelk, kSpawnItem, kOsReport,
                        kDirty, kAssert, kSetupProc, kGxLink})
      f.stub(s);
    // Taking the front of the queue also counts the calls: an empty queue afterwards means the
    // scales set by the test were used up. Further calls get 1.0.
    f.stub(kScale, [this](rt::Cpu& c) {
      f32 s = 1.0f;
      if (!scales.empty()) {
        s = scales.front();
        scales.pop_front();
      }
      c.regs.fpr[1] = {s, s};
    });
    f.stub(kLangJP, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    // A fixed pointer lets the on-init test check that this result is what ends up in the
    // parameter word.
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kRecord + 0x14, 0x80);  // an index that shows a narrowed read
    // The creator's call sites in the order of its guest code.
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    for (u32 k = 0; k < 5; ++k) {
      const u32 pc = kCreate + 4 * k;
      // The words are PowerPC bl instructions, with blrl where the target is 0. For k = 4 the
      // distance 0x8038FD54 - 0x8021C83C is 0x173518, which gives 0x48173519; the mask keeps
      // backward distances inside the field.
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
  }
  // This wrapper drops the write log that f.call() returns, so tests that inspect stores call the
  // fixture directly.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  // Gives the recorded callees in call order, which lets a test compare a whole sequence at once.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The constants as the steps make them, in single precision.
struct Constants {
  // c is the display units per stage unit, b the marker spacing in display units, and k the
  // stretch of a segment.
  f32 c, b, k;
  u32 n;
};
// Repeats the calculation step by step in f32, because the tests compare bit patterns: regrouping
// the operations or using f64 could change the last bit.
Constants expected_constants(bool japanese, f32 s) {
  const f32 b = japanese ? 50.0f : 100.0f;
  const f32 c = japanese ? 0.1f : 0.3280969f;
  const f32 d = b / c;
  // Adding 0.5 before the truncation below rounds to the nearest whole count. For scale 1 and the
  // 100 spacing, 304.788 / 160 = 1.905 becomes 2.405 and then 2.
  const f32 e = 0.5f + d / (160.0f * s);
  const f32 g = f32(i32(e));
  const f32 h = 160.0f * s;
  // At least one segment per marker is kept, which also keeps the divisor below from becoming 0.
  // At scale 4, 0.476 + 0.5 truncates to 0 and is raised to 1.
  const f32 u = g < 1.0f ? 1.0f : g;
  // The stretch makes n segments fill the gap between markers exactly: 2 * 160 * 0.95246 =
  // 304.788.
  return {c, b, d / (u * h), u32(i32(u))};
}

TEST_F(HomeRunStage, UnitConstantsRoundToWholeSegmentsPerMarker) {
  struct Case {
    u32 jp;
    f32 scale;
    u32 n;
  };
  // n = d / (160 s) rounded, at least 1.
  for (const Case& c : {Case{0, 1.0f, 2}, Case{1, 1.0f, 3}, Case{0, 4.0f, 1}, Case{1, 4.0f, 1}, Case{0, 0.5f, 4},
                        Case{1, 0.25f, 13}, Case{0, 0.1f, 19}, Case{0, 1.3f, 1}}) {
    jp = c.jp;
    // The function asks for the scale twice, so the same value is queued twice; a third ask would
    // get 1.0.
    scales = {c.scale, c.scale};
    // Filling the four words with junk shows that each is written by this call and not left over
    // from the previous case.
    for (const u32 a : {kPerUnit, kPerMarker, kSpacing, kStretch}) f.set_u32(a, 0xDEADBEEF);
    const mem::WriteLog log = f.call(kConstants);
    const Constants want = expected_constants(c.jp != 0, c.scale);
    EXPECT_EQ(word(kPerMarker), c.n) << c.jp << " " << c.scale;
    EXPECT_EQ(word(kPerMarker), want.n);
    EXPECT_EQ(word(kPerUnit), bits(want.c));
    EXPECT_EQ(word(kSpacing), bits(want.b));
    EXPECT_EQ(word(kStretch), bits(want.k)) << c.jp << " " << c.scale;
    // c, b, n, k in this order.
    std::vector<u32> order;
    // The log may hold other stores too, so it is narrowed to the four adjacent constants before
    // their order is compared.
    for (const auto& e : log)
      if (e.addr >= kPerUnit && e.addr <= kStretch) order.push_back(e.addr);
    EXPECT_EQ(order, (std::vector<u32>{kPerUnit, kSpacing, kPerMarker, kStretch}));
    EXPECT_TRUE(scales.empty()) << "two fresh scales per call";
  }
  // The documented values at s = 1.
  jp = 0;
  call(kConstants);
  EXPECT_NEAR(single(kStretch), 0.9524625, 1e-6);
  jp = 1;
  call(kConstants);
  EXPECT_NEAR(single(kStretch), 1.0416666, 1e-6);
}

TEST_F(HomeRunStage, UnitConstantsUseEachScaleWhereTheStepsTakeIt) {
  // The first scale rounds the count, the second makes the stretch.
  jp = 0;
  // Different scales expose a reused or swapped value. A count made at scale 1 is 2, while at
  // scale 2 it would be 1, since 304.788 / 320 + 0.5 = 1.45.
  scales = {1.0f, 2.0f};
  call(kConstants);
  EXPECT_EQ(word(kPerMarker), 2u);
  // The divisor is the count from the first scale times 160 * 2 from the second, which gives about
  // 0.476.
  EXPECT_EQ(word(kStretch), bits((100.0f / 0.3280969f) / (2.0f * 320.0f)));
}

TEST_F(HomeRunStage, StageOnInitRunsItsStepsInOrder) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kStartItem);
  f.stub(kConstants);
  // Only the x of this vector enters the edges; the odd 99.0 in y would show in the results if the
  // wrong component were read.
  f.stub(kCamOffset, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], bits(-7.25f));
    rt::write32(c, c.regs.gpr[3] + 4, bits(99.0f));
    rt::write32(c, c.regs.gpr[3] + 8, 0);
  });
  f.stub(kCamRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {1234.5f, 1234.5f}; });
  f.stub(kBlastRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {0.1f, 0.1f}; });
  // The flag byte starts with 0x08 set and 0x04 clear, so both changes are visible, and the upper
  // four bits show that the rest is kept.
  f.set_u8(kStageInfo + 0x8C, 0xF8);
  call(kOnInit);
  EXPECT_EQ(word(kParamWord), kParams);
  EXPECT_EQ(byte(kStageInfo + 0x8C), 0xF4);  // only bits 0x08 and 0x04 change
  // The constants come before the objects, whose making may depend on them, and each right edge is
  // set directly after its own offset is fetched.
  EXPECT_EQ(targets(), (std::vector<u32>{kParam, kConstants, kCreate, kCreate, kStartItem, kCamLimits, kBlast,
                                         kCamOffset, kCamRightOffset, kCamRight, kBlastRightOffset, kBlastRight}));
  const auto creates = f.calls_to(kCreate);
  EXPECT_EQ(creates.at(0).arg(3), 0u);
  EXPECT_EQ(creates.at(1).arg(3), 10u);
  // Works out to 3 * (1234.5 + 7.25) = 3725.25. Both expected edges are computed in f32 first and
  // then widened, so the comparison is exact.
  const f32 right = 3.0f * (1234.5f - -7.25f);
  const f32 blast = 3.0f * (0.1f - -7.25f);
  EXPECT_EQ(f.calls_to(kCamRight).at(0).farg(1), f64(right));
  EXPECT_EQ(f.calls_to(kBlastRight).at(0).farg(1), f64(blast));
  // The vector handed to the camera offset lies in the on-init's frame.
  const auto offset = f.calls_to(kCamOffset).at(0);
  // The caller's stack pointer is recorded with the call, so a local's address can be checked as
  // an offset from it.
  EXPECT_EQ(offset.arg(3), offset.sp + 8);
}

TEST_F(HomeRunStage, StageOnInitLeavesTheFlagBitsWhenAlreadySet) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kStartItem);
  f.stub(kConstants);
  f.stub(kCamOffset);
  f.stub(kCamRightOffset);
  f.stub(kBlastRightOffset);
  // The change does not depend on the earlier state: 0x08 is cleared and 0x04 set whatever they
  // were. For 0x8B that is 0x83 and then 0x87.
  for (const auto& [before, after] : {std::pair<u8, u8>{0x00, 0x04}, {0x0C, 0x04}, {0x04, 0x04}, {0x8B, 0x87}}) {
    f.set_u8(kStageInfo + 0x8C, before);
    call(kOnInit);
    EXPECT_EQ(byte(kStageInfo + 0x8C), after) << int(before);
  }
}

// The members are the first four words of a table entry, in memory order.
struct Entry {
  u32 on_init, callback1, process, callback3;
};

TEST_F(HomeRunStage, CreatorInstallsWhatTheTableEntryHolds) {
  constexpr u32 kMadeGObj = 0x80680000, kMadeRecord = 0x80681000;
  constexpr u32 kInitAt = 0x80690000, kProcAt = 0x80690100, kCb3 = 0x80690200;
  // The creator calls the on-init through the table's pointer, so the made-up address needs a stub
  // to be callable.
  f.stub(kInitAt);
  struct Case {
    u32 index;
    Entry entry;
  };
  // The cases cover a full entry, one with low address bits set, one with neither on-init nor
  // process, and one with an on-init alone.
  const Case cases[] = {
      {3, {kInitAt, 0x1111, kProcAt, kCb3}},
      {9, {kInitAt | 3, 0, kProcAt | 3, kCb3 | 1}},  // low bits cleared for the on-init only
      {10, {0, 0x2222, 0, 0}},
      {1, {kInitAt | 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // An entry is five words. Index 9 therefore starts at 0x803E8140 + 180 = 0x803E81F4.
    const u32 e = kCallbacks + 20 * c.index;
    f.set_u32(e + 0, c.entry.on_init);
    f.set_u32(e + 4, c.entry.callback1);
    f.set_u32(e + 8, c.entry.process);
    f.set_u32(e + 12, c.entry.callback3);
    f.set_u32(e + 16, 0xFFFFFFFF);
    f.stub(kStageGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMadeGObj; });
    f.set_u32(kMadeGObj + 0x2C, kMadeRecord);
    // Junk in the new record separates fields that the creator writes from those it leaves alone.
    f.set_u32(kMadeRecord + 0x08, 0xAAAAAAAA);
    f.set_u32(kMadeRecord + 0x0C, 0xBBBBBBBB);
    f.set_u32(kMadeRecord + 0x1C, 0xCCCCCCCC);
    call(kCreate, {c.index});
    EXPECT_EQ(r3(), kMadeGObj) << c.index;
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), c.index);
    // These two fields are cleared whatever the entry holds; the nonzero callback1 values in the
    // table do not reach them.
    EXPECT_EQ(word(kMadeRecord + 0x08), 0u);
    EXPECT_EQ(word(kMadeRecord + 0x0C), 0u);
    // The fourth word is copied as it stands, low bits included. When it is 0 the field is not
    // written and keeps its old content.
    EXPECT_EQ(word(kMadeRecord + 0x1C), c.entry.callback3 != 0 ? c.entry.callback3 : 0xCCCCCCCC) << c.index;
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{kMadeGObj, kDisplay, 3, 0}));
    const auto inits = f.calls_to(kInitAt);
    // A zero pointer in the table means no call. For 0x80690003 the call still arrives at
    // 0x80690000, because the branch ignores the low two bits.
    ASSERT_EQ(inits.size(), c.entry.on_init != 0 ? 1u : 0u) << c.index;
    if (!inits.empty()) {
      EXPECT_EQ(inits[0].arg(3), kMadeGObj);
    }
    const auto procs = f.calls_to(kSetupProc);
    ASSERT_EQ(procs.size(), c.entry.process != 0 ? 1u : 0u) << c.index;
    if (!procs.empty()) {
      // The process pointer is passed on as data, so unlike the on-init address it keeps its low
      // bits.
      EXPECT_EQ((std::vector<u32>{procs[0].arg(3), procs[0].arg(4), procs[0].arg(5)}),
                (std::vector<u32>{kMadeGObj, c.entry.process, 4}));
    }
    // The on-init runs before the process is installed.
    if (!inits.empty() && !procs.empty()) {
      std::vector<u32> order;
      for (const u32 t : targets())
        if (t == kInitAt || t == kSetupProc) order.push_back(t);
      EXPECT_EQ(order, (std::vector<u32>{kInitAt, kSetupProc}));
    }
    EXPECT_TRUE(f.calls_to(kOsReport).empty());
  }
}

TEST_F(HomeRunStage, CreatorReportsAnObjectItCannotGet) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // 0x80 is the smallest index that a signed byte read would turn negative, so it checks that the
  // index is reported at full width.
  for (const u32 index : {4u, 0x80u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = index;
    const mem::WriteLog log = f.call(kCreate);
    EXPECT_EQ(r3(), 0u);
    const auto report = f.calls_to(kOsReport).at(0);
    EXPECT_EQ((std::vector<u32>{report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
              (std::vector<u32>{0x803E8250, 0x803E8274, 305, index}));
    // After the report the creator returns 0 at once, without a display link, on-init or process
    // for the missing object.
    EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
    for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u) << "only the frame is written";
  }
}

TEST_F(HomeRunStage, StartBlockStretchesItsRootByTheUnitFactor) {
  // This factor has no exact binary form, so comparing bits also checks that the product is
  // rounded once to single precision.
  f.set_f32(kStretch, 1.0416666f);
  f.set_f32(kJoint + 0x2C, 3.0f);
  f.set_f32(kJoint + 0x30, -0.5f);
  f.set_f32(kJoint + 0x34, 1.0e-3f);
  f.set_u32(kJoint + 0x14, 0);
  call(kStartBlock, {kGObj});
  const auto anim = f.calls_to(kAnim).at(0);
  // The index comes from the record's +0x14, planted as 0x80 by the fixture. A signed byte read
  // would pass 0xFFFFFF80.
  EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0x80, 0}));
  EXPECT_EQ(word(kJoint + 0x2C), bits(1.0416666f * 3.0f));
  EXPECT_EQ(word(kJoint + 0x30), bits(1.0416666f * -0.5f));
  EXPECT_EQ(word(kJoint + 0x34), bits(1.0416666f * 1.0e-3f));
  // The joint is marked once per axis, after each scale store, and not once for the three
  // together.
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  for (const auto& d : f.calls_to(kDirty)) EXPECT_EQ(d.arg(3), kJoint);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(targets().front(), kAnim);  // the animation comes first
}

TEST_F(HomeRunStage, StartBlockMarksTheMatrixDirtyByTheJointsFlags) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Bit 0x02000000 prevents the marking whatever else is set. Without it, 0x40 prevents it unless
  // 0x00800000 is also set. The last case sets every bit except these three and still marks.
  for (const Case& c : {Case{0x00000000, true}, Case{0x00000040, false}, Case{0x00800040, true},
                        Case{0x00800000, true}, Case{0x02000000, false}, Case{0x02800000, false},
                        Case{0xFD7FFFBF, true}}) {
    f.clear_calls();
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_f32(kStretch, 2.0f);
    call(kStartBlock, {kGObj});
    EXPECT_EQ(f.calls_to(kDirty).size(), c.dirty ? 3u : 0u) << std::hex << c.flags;
  }
}

TEST_F(HomeRunStage, StartBlockReadsTheFactorAfreshForEachAxis) {
  // A dirty-marking call that changes the factor shows in the next axis.
  f.set_u32(kJoint + 0x14, 0);
  f.set_f32(kStretch, 2.0f);
  for (u32 a = 0; a < 3; ++a) f.set_f32(kJoint + 0x2C + 4 * a, 1.5f);
  f32 next = 3.0f;
  // The factor changes during the call: x uses 2.0, then the stub stores 3.0 for y and 4.0 for z.
  // From 1.5 that gives 3.0, 4.5 and 6.0; a factor read once would give 3.0 throughout.
  f.stub(kDirty, [&](rt::Cpu& c) {
    rt::write32(c, kStretch, bits(next));
    next += 1.0f;
  });
  call(kStartBlock, {kGObj});
  EXPECT_EQ(single(kJoint + 0x2C), 3.0f);
  EXPECT_EQ(single(kJoint + 0x30), 4.5f);
  EXPECT_EQ(single(kJoint + 0x34), 6.0f);
}

TEST_F(HomeRunStage, StartItemSpawnsKindElevenAtPointOneTwentySeven) {
  constexpr u32 kPointJoint = 0x80650000;
  f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = kPointJoint; });
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.0f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(2.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(3.0f));
  });
  std::vector<u32> seen;
  // The spawn record is a local in the caller's frame, so its words are copied out while the call
  // is still running.
  f.stub(kSpawnItem, [&](rt::Cpu& c) {
    seen.clear();
    for (u32 o = 0; o < 0x20; o += 4) seen.push_back(rt::read32(c, c.regs.gpr[3] + o));
  });
  call(kStartItem);
  const u32 record = f.calls_to(kSpawnItem).at(0).arg(3);
  EXPECT_EQ(record, f.calls_to(kSpawnItem).at(0).sp + 8);
  EXPECT_EQ(targets(), (std::vector<u32>{kPoint, kWorldPos, kSpawnItem}));
  EXPECT_EQ(f.calls_to(kPoint).at(0).arg(3), 127u);
  const auto pos = f.calls_to(kWorldPos).at(0);
  EXPECT_EQ((std::vector<u32>{pos.arg(3), pos.arg(4), pos.arg(5)}), (std::vector<u32>{kPointJoint, 0, record + 8}));
  // The flag byte keeps its low seven bits and the three bytes after it
  // what the stack held.
  for (const auto& [stack, flags] : {std::pair<u32, u32>{0x12345678, 0x92345678}, {0x01FFFF00, 0x81FFFF00},
                                    {0xFFFFFFFF, 0xFFFFFFFF}}) {
    // The record's address from the first run is reused here: the same call from the same stack
    // depth puts it in the same place, so the planted word is what the function finds there.
    f.set_u32(record + 0x1C, stack);
    call(kStartItem);
    // In word order this is two zeros, the position at +8, the kind 11 at +0x14, a zero, and the
    // flags. Setting the top bit turns 0x12345678 into 0x92345678.
    EXPECT_EQ(seen, (std::vector<u32>{0, 0, bits(1.0f), bits(2.0f), bits(3.0f), 11, 0, flags})) << std::hex << stack;
  }
}

TEST_F(HomeRunStage, StartItemDoesNotCheckThePointsJoint) {
  f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kStartItem);
  EXPECT_EQ(f.calls_to(kWorldPos).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kSpawnItem).size(), 1u);
}

TEST_F(HomeRunStage, ShadowTestComparesTheHeightWithTheJoints) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  constexpr u32 kPointAt = 0x80660000, kShadowJoint = 0x80661000;
  struct Case {
    f32 p, q;
    u32 above;
  };
  // The test is a strict greater-than: equal heights, including -0 against +0, give 0, and so does
  // a NaN on either side. The last case is a denormal that still counts as above 0, so it must not
  // be flushed to zero.
  for (const Case& c : {Case{5.0f, 4.0f, 1}, Case{4.0f, 4.0f, 0}, Case{3.0f, 4.0f, 0}, Case{-0.0f, 0.0f, 0},
                        Case{nan, 1.0f, 0}, Case{1.0f, nan, 0}, Case{1.0e-40f, 0.0f, 1}}) {
    f.clear_calls();
    f.stub(kWorldPos, [&](rt::Cpu& cpu) {
      // The x and z values on both sides are far apart on purpose, so comparing the wrong
      // component would change the answers.
      rt::write32(cpu, cpu.regs.gpr[5], bits(100.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(c.q));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(-100.0f));
    });
    f.set_f32(kPointAt, -1000.0f);
    f.set_f32(kPointAt + 4, c.p);
    f.set_f32(kPointAt + 8, 1000.0f);
    // The second argument is junk that must not be used; the joint is the third, and the position
    // call gets 0 as its own second argument.
    call(kShadow, {kPointAt, 0xBAD, kShadowJoint});
    EXPECT_EQ(r3(), c.above) << c.p << " " << c.q;
    const auto pos = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ((std::vector<u32>{pos.arg(3), pos.arg(4)}), (std::vector<u32>{kShadowJoint, 0}));
    EXPECT_EQ(pos.arg(5), pos.sp + 0x14);
  }
}

TEST_F(HomeRunStage, CameraFloorIsFiveStageScales) {
  // 0.3 checks the rounding to single and -2.5 the sign, which gives -12.5. Five times 1.0e38
  // exceeds the f32 range, so both sides become infinity and still compare equal.
  for (const f32 s : {1.0f, 0.3f, -2.5f, 1.0e38f}) {
    scales = {s};
    call(kCameraFloor);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(5.0f * s)) << s;
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, f64(5.0f * s));
  }
}

TEST_F(HomeRunStage, SharedEntriesOfTheStageAndItsSets) {
  constexpr u32 kAnimatedGObj = 0x80670000, kAnimatedRecord = 0x80671000;
  f.set_u32(kAnimatedGObj + 0x2C, kAnimatedRecord);
  // A full-width index with its high bits set shows that these on-inits pass the whole word on and
  // do not narrow it.
  f.set_u32(kAnimatedRecord + 0x14, 0xFFFFFF85);
  // The plain sets' on-inits and the last plain set play animation 0.
  for (const u32 at : {0x8021DEB4u, 0x8021E038u, 0x8021E1BCu, 0x8021E340u, 0x8021E4C4u}) {
    f.clear_calls();
    call(at, {kAnimatedGObj});
    const auto anim = f.calls_to(kAnim);
    ASSERT_EQ(anim.size(), 1u) << std::hex << at;
    EXPECT_EQ((std::vector<u32>{anim[0].arg(3), anim[0].arg(4), anim[0].arg(5)}),
              (std::vector<u32>{kAnimatedGObj, 0xFFFFFF85, 0}));
  }
  // r3 = 0 entries.
  for (const u32 at : {0x8021C824u, 0x8021CB10u, 0x8021D678u, 0x8021DEE0u, 0x8021DF48u, 0x8021E064u, 0x8021E0CCu,
                       0x8021E1E8u, 0x8021E250u, 0x8021E36Cu, 0x8021E3D4u, 0x8021E4F0u, 0x8021EEB4u}) {
    // A nonzero r3 beforehand shows that the entry sets the 0 itself.
    f.cpu().regs.gpr[3] = 0x5555;
    f.call(at);
    EXPECT_EQ(r3(), 0u) << std::hex << at;
  }
  // Empty entries touch nothing.
  for (const u32 at : {0x8021C750u, 0x8021C7FCu, 0x8021CB18u, 0x8021CB1Cu, 0x8021DEB0u, 0x8021DEE8u, 0x8021DEECu,
                       0x8021E06Cu, 0x8021E070u, 0x8021E1F0u, 0x8021E1F4u, 0x8021E374u, 0x8021E378u, 0x8021E4F8u,
                       0x8021E4FCu}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x5555;
    // An empty entry must make no store and no call and must return with r3 unchanged, so the
    // write log, the call list and the register are checked together.
    const mem::WriteLog log = f.call(at);
    EXPECT_TRUE(log.empty()) << std::hex << at;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0x5555u);
  }
  // The start routine asks for the enemy generator with a count of 0.
  f.clear_calls();
  // With junk in r3 beforehand, the 0 seen by the callee must have been loaded by the routine.
  f.cpu().regs.gpr[3] = 0x5555;
  f.call(0x8021C800);
  EXPECT_EQ(f.calls_to(kYelk).at(0).arg(3), 0u);
}

}  // namespace
}  // namespace stage_homerun_stage_test
}  // namespace korv::game::stage_homerun_stage_test
