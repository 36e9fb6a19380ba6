// The dronfeld stage's set-up, map-object creator, static kinds and start
// callbacks on the port fixture, and the shared entries of its table.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_dronfeld_stage_test {
namespace stage_dronfeld_stage_test {
namespace {

// Runs the stage's guest routines by address on a fixture whose callees are stubs, then judges
// each run by the calls made, the registers passed and the bytes left in memory. The constructor
// lays out one object with its record and joint, and each test adds the stubs and inputs it needs
// before calling. Recorded calls pile up until they are cleared, so loops that compare a call list
// clear it before each run. A result in r3 has to be read before the next call replaces it.
constexpr u32 kFar = 0x800311CC, kNear = 0x800311DC, kStageGObj = 0x801C14D0, kBottom = 0x801C3990,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kParam = 0x801C49F8, kDisplay = 0x801C5DB0,
              kAnim = 0x801C8138, kMaterial = 0x801C8858, kBottomOffset = 0x80224B80, kOsReport = 0x803456A8,
              kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

constexpr u32 kSetUp = 0x80216E78, kCreate = 0x80216F48, kWaiting = 0x80218060;
constexpr u32 kCallbacks = 0x803E7940, kParamWord = 0x804D6AB0, kFlags = 0x8049E754, kParams = 0x80640000;

constexpr u32 kGObj = 0x80600000, kRecord = 0x80601000, kJoint = 0x80602000;

struct DronfeldStage : ::testing::Test {
  testing::PortFixture f;

  DronfeldStage() {
    f.register_unit("vantor/gr/grdronfeld");
    for (const u32 s : {kFar, kNear, kBottom, kCamLimits, kBlast, kAnim, kMaterial, kOsReport, kSetupProc, kGxLink})
      f.stub(s);
    // The address answered here is the one the set-up has to store at kParamWord.
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kGObj + 0x28, kJoint);
    // This value has to come back as the second argument of kAnim in both static kinds.
    f.set_u32(kRecord + 0x14, 0x86);
    // The creator's call sites in the order of its guest code.
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    for (u32 k = 0; k < 5; ++k) {
      const u32 pc = kCreate + 4 * k;
      // A zero target becomes 0x4E800021, the blrl used for a call through a pointer; the others
      // become a relative bl. For k = 0 the distance is 0x801C14D0 - 0x80216F48 = -0x55A78, which
      // masks to 0x03FAA588 and gives the word 0x4BFAA589.
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
  }
  // Fills r3 upward with the arguments. With none given, the registers keep whatever the previous
  // call left.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(DronfeldStage, SetUpCreatesEightObjectsThenShowsThePanel) {
  // The creator answers null each time, so the set-up has to run to its end without relying on the
  // objects it asked for.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kWaiting);
  f.stub(kBottomOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-123.456f, -123.456f}; });
  // 0xFB has 0x08 set and 0x04 clear, the opposite of what the set-up leaves, so both bits must
  // change while the other six stay.
  f.set_u8(kFlags, 0xFB);
  call(kSetUp);
  EXPECT_EQ(word(kParamWord), kParams);
  EXPECT_EQ(byte(kFlags), 0xF7);
  EXPECT_EQ(targets(), (std::vector<u32>{kParam, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate,
                                         kCreate, kWaiting, kCamLimits, kBlast, kNear, kFar, kBottomOffset,
                                         kBottom}));
  std::vector<u32> indices;
  for (const auto& c : f.calls_to(kCreate)) indices.push_back(c.arg(3));
  // Index 7 is left out: the set-up goes from 6 straight to 8.
  EXPECT_EQ(indices, (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(f.calls_to(kWaiting).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kNear).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kFar).at(0).farg(1), 1000.0);
  // The offset loses 50 in single precision and is widened only for the comparison; doing the sum
  // in double would give another value.
  EXPECT_EQ(f.calls_to(kBottom).at(0).farg(1), f64(-123.456f - 50.0f));
}

TEST_F(DronfeldStage, SetUpWritesOnlyItsTwoFlagBits) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kWaiting);
  f.stub(kBottomOffset);
  // The rule is (before & ~0x08) | 0x04. 0x0C keeps its 0x04 and loses 0x08, and 0xF3 with neither
  // bit gains 0x04 to become 0xF7.
  for (const auto& [before, after] : {std::pair<u8, u8>{0x00, 0x04}, {0x08, 0x04}, {0x0C, 0x04}, {0xF3, 0xF7}}) {
    f.set_u8(kFlags, before);
    call(kSetUp);
    EXPECT_EQ(byte(kFlags), after) << int(before);
  }
}

// The first four words of a 20-byte table entry, at offsets 0, 4, 8 and 12.
struct Entry {
  u32 on_init, callback1, process, callback3;
};

TEST_F(DronfeldStage, CreatorInstallsWhatTheEntryHolds) {
  constexpr u32 kMadeGObj = 0x80680000, kMadeRecord = 0x80681000;
  constexpr u32 kInitAt = 0x80690000, kProcAt = 0x80690100, kCb3 = 0x80690200;
  f.stub(kInitAt);
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kMadeGObj; });
  f.set_u32(kMadeGObj + 0x2C, kMadeRecord);
  struct Case {
    u32 index;
    Entry entry;
  };
  // A branch through the link register drops the two low address bits, so kInitAt | 2 and kInitAt
  // | 3 still arrive at kInitAt. The process and callback 3 are passed on as data and keep theirs.
  const Case cases[] = {
      {2, {kInitAt, 0x1111, kProcAt, kCb3}},
      {5, {kInitAt | 2, 0, kProcAt | 3, kCb3 | 1}},  // the process and callback 3 as stored
      {8, {0, 0x2222, 0, 0}},                         // nothing to install
      {7, {kInitAt | 3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // Index 2 puts the entry at 0x803E7940 + 40 = 0x803E7968.
    const u32 e = kCallbacks + 20 * c.index;
    f.set_u32(e + 0, c.entry.on_init);
    f.set_u32(e + 4, c.entry.callback1);
    f.set_u32(e + 8, c.entry.process);
    f.set_u32(e + 12, c.entry.callback3);
    f.set_u32(e + 16, 0xFFFFFFFF);
    // Three different fillers tell a cleared word from an untouched one: +0x08 and +0x0C must
    // become 0 in each case, while +0x1C changes only when the entry has a callback 3.
    f.set_u32(kMadeRecord + 0x08, 0xAAAAAAAA);
    f.set_u32(kMadeRecord + 0x0C, 0xBBBBBBBB);
    f.set_u32(kMadeRecord + 0x1C, 0xCCCCCCCC);
    call(kCreate, {c.index});
    EXPECT_EQ(r3(), kMadeGObj);
    EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), c.index);
    EXPECT_EQ(word(kMadeRecord + 0x08), 0u);
    EXPECT_EQ(word(kMadeRecord + 0x0C), 0u);
    EXPECT_EQ(word(kMadeRecord + 0x1C), c.entry.callback3 != 0 ? c.entry.callback3 : 0xCCCCCCCC) << c.index;
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{kMadeGObj, kDisplay, 3, 0}));
    // The object is linked for display before its on-init runs, and its process is added last.
    // Callback 1 is not called, even where the entry holds one.
    std::vector<u32> expected{kStageGObj, kGxLink};
    if (c.entry.on_init != 0) expected.push_back(kInitAt);
    if (c.entry.process != 0) expected.push_back(kSetupProc);
    EXPECT_EQ(targets(), expected) << c.index;
    for (const auto& init : f.calls_to(kInitAt)) EXPECT_EQ(init.arg(3), kMadeGObj);
    for (const auto& proc : f.calls_to(kSetupProc)) {
      EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
                (std::vector<u32>{kMadeGObj, c.entry.process, 4}));
    }
  }
}

TEST_F(DronfeldStage, CreatorReportsAnObjectItCannotGet) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The second index lies far beyond those the set-up uses; it must reach the report unchanged.
  for (const u32 index : {3u, 0x81u}) {
    f.clear_calls();
    const mem::WriteLog log = call(kCreate, {index});
    EXPECT_EQ(r3(), 0u);
    const auto report = f.calls_to(kOsReport).at(0);
    EXPECT_EQ((std::vector<u32>{report.arg(3), report.arg(4), report.arg(5), report.arg(6)}),
              (std::vector<u32>{0x803E7A34, 0x803E7A58, 232, index}));
    EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
    // Stores at 0x81000000 and above are accepted; one to the table, the parameters or a record
    // would lie lower and fail here.
    for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u);
  }
}

TEST_F(DronfeldStage, FirstStaticKindPlaysAnimationZero) {
  call(0x80217030, {kGObj});
  const auto anim = f.calls_to(kAnim);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ((std::vector<u32>{anim[0].arg(3), anim[0].arg(4), anim[0].arg(5)}), (std::vector<u32>{kGObj, 0x86, 0}));
}

TEST_F(DronfeldStage, SecondStaticKindDrawsInPassTwo) {
  // The top three bits become 010 and the low five stay: 0xA5 & 0x1F = 0x05, and | 0x40 gives
  // 0x45.
  for (const auto& [before, after] : {std::pair<u8, u8>{0xFF, 0x5F}, {0x00, 0x40}, {0xA5, 0x45}, {0x40, 0x40}}) {
    f.clear_calls();
    f.set_u8(kRecord + 0x11, before);
    // Fillers on both sides show that the change is confined to the one byte at +0x11.
    f.set_u8(kRecord + 0x10, 0x99);
    f.set_u8(kRecord + 0x12, 0x99);
    call(0x802173D4, {kGObj});
    EXPECT_EQ(byte(kRecord + 0x11), after) << int(before);
    EXPECT_EQ(byte(kRecord + 0x10), 0x99);
    EXPECT_EQ(byte(kRecord + 0x12), 0x99);
    EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kMaterial}));
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0x86, 0}));
    const auto material = f.calls_to(kMaterial).at(0);
    EXPECT_EQ((std::vector<u32>{material.arg(3), material.arg(4)}), (std::vector<u32>{kJoint, 0x28000000}));
  }
}

TEST_F(DronfeldStage, StartCallbacksWakeTheirObject) {
  for (const u32 at : {0x8021706Cu, 0x80217440u}) {
    // Guest memory is big-endian, so the byte at +0xC4 is the top one: 0x01FFFFFF turns into
    // 0x00FFFFFF and its three neighbours keep their bits.
    f.set_u32(kRecord + 0xC4, 0x01FFFFFF);
    const mem::WriteLog log = call(at, {kGObj});
    EXPECT_EQ(word(kRecord + 0xC4), 0x00FFFFFFu) << std::hex << at;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].addr, kRecord + 0xC4);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(DronfeldStage, SharedEntries) {
  for (const u32 at : {0x80216F40u, 0x8021705Cu, 0x802171CCu, 0x80217430u, 0x802174E4u, 0x802176B4u, 0x80217D28u,
                       0x80217DFCu, 0x80217E80u, 0x80217EE8u, 0x802182B4u}) {
    // The value loaded beforehand is neither 0 nor 1, so a result of 0 has to come from the
    // routine itself.
    f.cpu().regs.gpr[3] = 0x5555;
    f.call(at);
    EXPECT_EQ(r3(), 0u) << std::hex << at;
  }
  f.cpu().regs.gpr[3] = 0x5555;
  f.call(0x802182BC);
  EXPECT_EQ(r3(), 1u);
  // These entries must leave no trace: no store, no call, and r3 as it was.
  for (const u32 at : {0x80216E74u, 0x80216F38u, 0x80216F3Cu, 0x80217064u, 0x80217068u, 0x802173D0u, 0x80217438u,
                       0x8021743Cu, 0x80217644u, 0x80217CD0u, 0x80217DA4u, 0x80217E78u, 0x80217E7Cu, 0x80217E88u,
                       0x80217E8Cu, 0x8021805Cu}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x5555;
    const mem::WriteLog log = f.call(at);
    EXPECT_TRUE(log.empty()) << std::hex << at;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0x5555u);
  }
}

}  // namespace
}  // namespace stage_dronfeld_stage_test
}  // namespace korv::game::stage_dronfeld_stage_test
