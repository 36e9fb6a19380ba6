// Dynamic-bone chains of a fighter on the port fixture: the switch that hands
// a chain's joints to the dynamics or the animation, the set-up and release,
// the per-frame simulation and the switches driven from outside.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_dynamic_bones_test {
namespace {

using skeleton_test::heap_stores;

// Every guest address below belongs to one invented memory layout or to a routine reached by
// address, so a test sets memory up, loads argument registers from gpr 3 upward, calls an entry
// point and then reads memory and the recorded calls back.
constexpr char kUnit[] = "vantor/ft/ftdynamics";

// Entry points the tests call. Some are also callees of others here: kSwitch is reached from
// set-up, mode check, reapply, motion change and freeze. A test interested only in such a caller
// stubs kSwitch, kReapply or kTwin and checks the arguments instead of the effects.
constexpr u32 kSwitch = 0x8009CB40;     // ftCo_8009CB40
constexpr u32 kSetUp = 0x8009CF84;      // ftCo_8009CF84
constexpr u32 kUnload = 0x8009E0D4;     // ftCo_UnloadDynamicBones
constexpr u32 kDynamics = 0x8009E0A8;   // ftCo_8009E0A8
constexpr u32 kModeCheck = 0x8009E614;  // ftCo_8009E614
constexpr u32 kReapply = 0x8009E4A8;    // ftCo_8009E4A8
constexpr u32 kMotion = 0x8009E7B4;     // ftCo_8009E7B4
constexpr u32 kFreeze = 0x8009E140;     // ftCo_8009E140
constexpr u32 kToggle = 0x8009E318;     // ftCo_8009E318
constexpr u32 kTwin = 0x8009E1D4;       // ftCo_8009E1D4
constexpr u32 kOffsetPoint = 0x8009E714;  // ftCo_8009E714

// Callees that DynRig replaces with recording stubs, except kChainState. A test that reaches
// kChainState has to install its own stub, since the returned state in gpr 3 decides which branch
// is taken.
constexpr u32 kBuildChain = 0x8000FD48;   // lb_8000FD48
constexpr u32 kCopyParams = 0x80011710;   // lb_80011710
constexpr u32 kFreeChain = 0x8000FD18;    // lb_8000FD18
constexpr u32 kSimulate = 0x8001044C;     // lb_8001044C
constexpr u32 kChainState = 0x80011ABC;   // lb_80011ABC
constexpr u32 kAddPoint = 0x800119DC;     // lb_800119DC
constexpr u32 kJointPoint = 0x8000B1CC;   // lb_8000B1CC
constexpr u32 kClearFlags = 0x80371F00;   // TUL_JObjClearFlags
constexpr u32 kDirty = 0x803732E8;        // TUL_JObjSetMtxDirtySub
constexpr u32 kSetupMatrix = 0x80373078;  // TUL_JObjSetupMatrixSub
constexpr u32 kSpheres = 0x8007AF60;      // ftColl_8007AF60
constexpr u32 kAnimRestart = 0x8006EED4;  // ftAnim_8006EED4
constexpr u32 kAnimDrop = 0x80070758;     // ftAnim_80070758
constexpr u32 kAnimFrame = 0x8006EBE8;    // ftAnim_8006EBE8
constexpr u32 kAnimApply = 0x8006E9B4;    // ftAnim_8006E9B4
constexpr u32 kReport = 0x803456A8;       // OSReport
constexpr u32 kAssert = 0x80388220;       // __assert
// These two are data addresses, not routines: tests write the word at kStageInfo + 0x88 and the
// float at kGroundScale to steer the per-frame code.
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kGroundScale = 0x804D876C;

// The invented guest objects are spaced so that they do not overlap at the sizes used here.
// kEntries, for example, has 0x200 bytes before kAnimLists, room for 21 entries of 24 bytes, while
// the largest test uses ten.
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kKindData = 0x80511000;
constexpr u32 kDesc = 0x80511100;
constexpr u32 kEntries = 0x80511200;
constexpr u32 kAnimLists = 0x80511400;
constexpr u32 kList = 0x80511500;
constexpr u32 kAnimTable = 0x80511600;
constexpr u32 kParts = 0x80512000;
constexpr u32 kJoints = 0x80520000;
constexpr u32 kRecords = 0x80530000;
constexpr u32 kBone = 6;  // chain 0 starts at this part

// A chain's slot is 24 bytes: the first-dynamic word at +0 and the chain data, starting with the
// head record, at +4. Ten slots fill 0x2F0 up to 0x3E0, where the fighter's chain count sits, so
// slot(10) would alias that count.
constexpr u32 slot(u32 i) { return kFighter + 0x2F0 + 24 * i; }
// Joints and records lie 0x100 apart within 0x1000 per chain, so a chain may have at most 16
// joints before it runs into the next chain's area.
constexpr u32 joint(u32 chain, u32 k) { return kJoints + 0x1000 * chain + 0x100 * k; }
constexpr u32 record(u32 chain, u32 k) { return kRecords + 0x1000 * chain + 0x100 * k; }
// A part is 16 bytes: its joint pointer at +0 and a flag byte at +8, whose 0x80 bit says the
// dynamics drive the part.
constexpr u32 part_flags(u32 bone) { return kParts + 16 * bone + 8; }



// Kept apart from the gtest fixture so that table-driven tests can build a new rig for each case.
// Recorded calls pile up within one rig, so sharing it would let one case's calls leak into the
// next one's counts.
struct DynRig {
  DynRig() {
    f.register_unit(kUnit);
    // The object and the fighter point at each other, because some routines take the object in gpr
    // 3 and others the fighter. Kind 2 is the plain default, with none of the special cases that
    // kinds 4, 9, 15, 16, 18 and 26 have.
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kFighter + 0x4, 2);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x2C, kDesc);
    f.set_u32(kDesc + 0x4, kEntries);
    f.set_u32(kFighter + 0x5E8, kParts);
    // These plain stubs only record the call. A test that needs a side effect or a return value
    // installs its own stub for the same address afterwards, as the set-up and unload tests do.
    for (u32 a : {kClearFlags, kDirty, kSetupMatrix, kBuildChain, kCopyParams, kFreeChain, kSimulate, kSpheres,
                  kAnimRestart, kAnimDrop, kAnimFrame, kAnimApply, kReport, kAssert, kAddPoint, kJointPoint})
      f.stub(a);
    using skeleton_test::plant_calls;
    // Short names for the targets that repeat in the call lists below.
    const u32 A = kAssert, CB = kSwitch, T = kTwin;
    // Each list gives a routine's call sites in order, repeats included. The position fixes the
    // return address that tests see: entry n, counted from zero, returns to the routine's start +
    // 4 * n + 4. In kReapply the second kSwitch is entry 2 and so returns to kReapply + 12.
    plant_calls(f, kSwitch, {A, A, kDirty, A, A, kDirty, kClearFlags, A, A, kDirty, A, A, kDirty, kClearFlags});
    plant_calls(f, kSetUp, {kReport, A, kBuildChain, CB, kCopyParams});
    plant_calls(f, kUnload, {kFreeChain});
    plant_calls(f, kDynamics, {0x8009DD94});
    plant_calls(f, 0x8009DD94, {kDirty, kSpheres, kModeCheck, kSimulate, kSimulate, kSimulate, kSimulate, kDirty,
                                kSetupMatrix});
    plant_calls(f, kModeCheck, {kChainState, CB, kAnimFrame, kAnimApply, kReapply});
    plant_calls(f, kReapply, {CB, kAnimRestart, CB, kAnimRestart});
    plant_calls(f, kMotion, {CB, CB, CB, CB, kChainState, CB, CB, CB, CB, CB, CB, CB, CB, CB, CB, CB, CB});
    plant_calls(f, kFreeze, {CB, CB});
    plant_calls(f, kToggle, {kAnimRestart, T, T, kAnimDrop, kAnimDrop});
    plant_calls(f, kTwin, {T, T, T, T});
    plant_calls(f, kOffsetPoint, {kJointPoint, kAddPoint});
  }

  // Chain `c` of n joints: part (bone + k) holds joint k, joint k's first
  // child is joint k + 1, record k drives joint k.
  void chain(u32 c, u32 bone, u32 n) {
    f.set_u32(kEntries + 24 * c, bone);
    f.set_u32(slot(c) + 4, n ? record(c, 0) : 0);
    for (u32 k = 0; k < n; ++k) {
      const u32 j = joint(c, k), r = record(c, k);
      f.set_u32(kParts + 16 * (bone + k), j);
      f.set_u32(j + 0x10, k + 1 < n ? joint(c, k + 1) : 0);
      // Three words of the joint's matrix, at +0x50, +0x60 and +0x70. They differ by joint and by
      // axis, so a reset that copies from the wrong joint or axis shows up: joint 3 gives 13, 23
      // and 33.
      f.set_f32(j + 0x50, 10.0f + f32(k));
      f.set_f32(j + 0x60, 20.0f + f32(k));
      f.set_f32(j + 0x70, 30.0f + f32(k));
      // Sentinels that no record value equals. If they are still there after a switch, the joint
      // was not reset.
      f.set_f32(j + 0x38, -1.0f);
      f.set_f32(j + 0x2C, -2.0f);
      f.set_u32(r + 0x0, j);
      for (u32 w = 0; w < 3; ++w) {
        // Joint 1 gets 1.125, 1.25 and 1.375 here and 2.5, 3.5 and 4.5 below. All of them are
        // exact in single precision, so the tests can compare the copied words bit for bit.
        f.set_f32(r + 0x14 + 4 * w, 0.125f * f32(w + 1) + f32(k));
        f.set_f32(r + 0x20 + 4 * w, 1.5f + f32(w) + f32(k));
      }
      // Two more sentinels: a reset overwrites +0x2C with a matrix word and zeroes +0x44, so 9.0
      // left at +0x44 means the record was not touched by one.
      f.set_f32(r + 0x2C, 7.0f);
      f.set_f32(r + 0x44, 9.0f);
      f.set_u32(r + 0x90, k + 1 < n ? record(c, k + 1) : 0);
    }
  }

  // Widens the stored single to double, so expectations can be written as plain double literals;
  // this is exact for the values used.
  f64 f32_at(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }

  // (target, r3) of every recorded call, in order.
  std::vector<std::pair<u32, u32>> call_trace() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls()) out.emplace_back(c.target, c.arg(3));
    return out;
  }

  testing::PortFixture f;
};

class FtDynamicBones : public ::testing::Test, public DynRig {};

// --- the switch ---------------------------------------------------------

TEST_F(FtDynamicBones, SwitchHandsTheJointsBeforeAndAfterTheCountToOppositeSides) {
  struct Case {
    u32 mode, count;
    u8 bits_before;  // dynamics bit of part k at bit k
    u8 bits_after;
    u8 resets;
    u32 first_dynamic;
  };
  // Row three, mode 1 with count 3: parts 0 and 3 start on (0b01001), parts 3 and 4 end on
  // (0b11000). Part 3 was on already, so only part 4 is reset (0b10000), and the slot stores 3.
  const Case cases[] = {
      {1, 0, 0b00101, 0b11111, 0b11010, 0},
      {0, 0, 0b10101, 0b00000, 0b00000, 256},
      {1, 3, 0b01001, 0b11000, 0b10000, 3},
      {2, 3, 0b00000, 0b11000, 0b11000, 256},
      {0, 2, 0b00010, 0b00011, 0b00001, 256},
  };
  for (const Case& c : cases) {
    DynRig x;
    // Chain 1 rather than chain 0, so that an index left out of the entry or slot address would be
    // noticed; the descriptor's count of 2 is what makes chain 1 valid.
    x.chain(1, kBone, 5);
    x.f.set_u32(kDesc, 2);
    x.f.set_u32(kEntries + 0, 99);  // chain 0's bone: never used for chain 1
    // Joint 2's matrix is already dirty; joint 4 never takes the dirty mark.
    x.f.set_u32(joint(1, 2) + 0x14, 0x40);
    x.f.set_u32(joint(1, 4) + 0x14, 0x02000000);
    // The low bits 0x15 are carried along to prove that the switch changes only bit 0x80 of the
    // flag byte.
    for (u32 k = 0; k < 5; ++k) x.f.set_u8(part_flags(kBone + k), u8(0x15 | ((c.bits_before >> k) & 1 ? 0x80 : 0)));
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = 1;
    r.gpr[5] = c.mode;
    r.gpr[6] = c.count;
    x.f.call(kSwitch);
    const std::string label = std::to_string(c.mode) + "/" + std::to_string(c.count);
    EXPECT_EQ(x.u32_at(slot(1)), c.first_dynamic) << label;
    std::vector<std::pair<u32, u32>> expected;
    for (u32 k = 0; k < 5; ++k) {
      const bool on = (c.bits_after >> k) & 1;
      EXPECT_EQ(x.u8_at(part_flags(kBone + k)), u8(0x15 | (on ? 0x80 : 0))) << label << " part " << k;
      const u32 j = joint(1, k), rec = record(1, k);
      // A reset goes both ways: the record takes the joint's matrix position and a zero at +0x44,
      // while the joint takes the record's two stored triples, so the simulation starts from where
      // the joint now is.
      if ((c.resets >> k) & 1) {
        EXPECT_EQ(x.f32_at(rec + 0x2C), 10.0 + k) << label << " " << k;
        EXPECT_EQ(x.f32_at(rec + 0x30), 20.0 + k);
        EXPECT_EQ(x.f32_at(rec + 0x34), 30.0 + k);
        EXPECT_EQ(x.u32_at(rec + 0x44), 0u);
        for (u32 w = 0; w < 3; ++w) {
          EXPECT_EQ(x.u32_at(j + 0x38 + 4 * w), x.u32_at(rec + 0x14 + 4 * w)) << label << " " << k;
          EXPECT_EQ(x.u32_at(j + 0x2C + 4 * w), x.u32_at(rec + 0x20 + 4 * w)) << label << " " << k;
        }
        // Each of the two triples written to the joint asks for a dirty mark. The stub does not
        // set the flag, so both requests appear in the trace. Joint 2 is dirty already and joint 4
        // carries 0x02000000, and neither gets a call.
        if (k != 2 && k != 4) {
          expected.emplace_back(kDirty, j);
          expected.emplace_back(kDirty, j);
        }
      } else {
        EXPECT_EQ(x.f32_at(rec + 0x44), 9.0) << label << " " << k;
        EXPECT_EQ(x.f32_at(j + 0x38), -1.0) << label << " " << k;
      }
      // Flags are cleared for every joint that ends up dynamic, also one that was on before and is
      // not reset, and this comes after that joint's dirty marks.
      if (on) expected.emplace_back(kClearFlags, j);
    }
    EXPECT_EQ(x.call_trace(), expected) << label;
    for (const auto& call : x.f.calls_to(kClearFlags)) {
      EXPECT_EQ(call.arg(4), 0x20000u);
    }
  }
}

TEST_F(FtDynamicBones, SwitchOfAChainWithoutRecordsOnlyWritesTheFirstDynamicWord) {
  f.set_u32(kDesc, 3);
  f.set_u32(kEntries + 48, kBone);
  f.set_u32(kParts + 16 * kBone, joint(2, 0));
  f.set_u32(slot(2) + 4, 0);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 2;
  r.gpr[5] = 1;
  r.gpr[6] = 4;
  const auto log = f.call(kSwitch);
  // 0x80500320 is slot(2): 0x2F0 + 48 = 0x320. The null head record ends the work after that
  // store, so not even the flag byte of the chain's first part changes.
  EXPECT_EQ(heap_stores(log), std::vector<std::string>{"80500320: 00000004"});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(FtDynamicBones, SwitchOnAKindWithoutChainsTouchesNothing) {
  // Chain 0 is fully built, so only the descriptor's zero count can stop the switch; it does so
  // before the slot's first word is written.
  f.set_u32(kDesc, 0);
  chain(0, kBone, 2);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 0;
  r.gpr[5] = 1;
  r.gpr[6] = 0;
  EXPECT_TRUE(heap_stores(f.call(kSwitch)).empty());
  EXPECT_TRUE(f.calls().empty());
}

// --- set-up and release -------------------------------------------------

TEST_F(FtDynamicBones, SetUpBuildsEachChainFromItsEntryAndRereadsTheCount) {
  f.set_u32(kDesc, 3);
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(kEntries + 24 * i, 10 + 4 * i);
    f.set_u32(kEntries + 24 * i + 8, 5 + i);
    f.set_u32(kParts + 16 * (10 + 4 * i), joint(i, 0));
    // A marker that set-up must replace with 0 in each slot it reaches; slot 2 still holds it at
    // the end because the loop never gets there.
    f.set_u32(slot(i), 0x77);
  }
  // The second build shortens the descriptor: the loop stops after it.
  int built = 0;
  // The loop compares against the descriptor's count in guest memory on each pass, while the
  // fighter's count was stored beforehand. Shortening the descriptor from 3 to 2 in the second
  // build therefore gives two builds but a stored count of 3. A port that caches the count would
  // build a third chain.
  f.stub(kBuildChain, [&](rt::Cpu& cpu) {
    if (++built == 2) rt::write32(cpu, kDesc, 2);
  });
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kSetUp);
  EXPECT_EQ(u32_at(kFighter + 0x3E0), 3u);  // the count as first read
  const auto builds = f.calls_to(kBuildChain);
  const auto copies = f.calls_to(kCopyParams);
  ASSERT_EQ(builds.size(), 2u);
  ASSERT_EQ(copies.size(), 2u);
  // Entry fields seen here: the bone at +0 selects the part whose joint is the chain's root, +8
  // holds the joint count handed to the build, and the parameters to copy start at +4.
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(builds[i].arg(3), joint(i, 0));
    EXPECT_EQ(builds[i].arg(4), slot(i) + 4);
    EXPECT_EQ(builds[i].arg(5), 5 + i);
    EXPECT_EQ(copies[i].arg(3), kEntries + 24 * i + 4);
    EXPECT_EQ(copies[i].arg(4), slot(i) + 4);
    EXPECT_EQ(u32_at(slot(i)), 0u);  // every joint driven
  }
  EXPECT_EQ(u32_at(slot(2)), 0x77u);
  // Build, then parameters, chain by chain.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kBuildChain || c.target == kCopyParams) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kBuildChain, kCopyParams, kBuildChain, kCopyParams}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// The report and the assertion fire once, not once per chain. The stubbed kAssert returns, so
// execution continues and all ten builds run, the last one into slot 9, which ends just below the
// count word.
TEST_F(FtDynamicBones, SetUpOfTenChainsReportsAndGoesOn) {
  f.set_u32(kDesc, 10);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kSetUp);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C572Cu);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x803C5748u);
  EXPECT_EQ(a.arg(4), 109u);
  EXPECT_EQ(a.arg(5), 0x804D3B40u);
  EXPECT_EQ(f.calls_to(kBuildChain).size(), 10u);
}

TEST_F(FtDynamicBones, SetUpOfAKindWithoutChainsBuildsNothing) {
  f.set_u32(kDesc, 0);
  // A stale count that set-up must overwrite with zero even though it has no chain to build.
  f.set_u32(kFighter + 0x3E0, 5);
  f.cpu().regs.gpr[3] = kFighter;
  const auto log = f.call(kSetUp);
  EXPECT_EQ(heap_stores(log), std::vector<std::string>{"805003E0: 00000000"});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(FtDynamicBones, UnloadFreesChainsWhileTheCountAllowsThenZeroesIt) {
  f.set_u32(kFighter + 0x3E0, 3);
  // Release rereads the fighter's count after each chain. Freeing chain 1 lowers it from 3 to 2,
  // so chain 2 is never freed, and the count is zeroed at the end.
  f.stub(kFreeChain, [](rt::Cpu& cpu) {
    if (cpu.regs.gpr[3] == slot(1) + 4) rt::write32(cpu, kFighter + 0x3E0, 2);
  });
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kUnload);
  const auto frees = f.calls_to(kFreeChain);
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), slot(0) + 4);
  EXPECT_EQ(frees[1].arg(3), slot(1) + 4);
  EXPECT_EQ(u32_at(kFighter + 0x3E0), 0u);
}

// --- per-frame simulation -----------------------------------------------

struct FrameRig : DynRig {
  FrameRig() {
    f.stub(kChainState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.set_u8(kFighter + 0x166C, 7);
    f.set_f32(kFighter + 0xB4, 3.75f);
    f.set_f32(kGroundScale, 1.25f);
    // Below the 1.25 above, so the ground flag passed to kSimulate is 0 unless a test raises this
    // scale.
    f.set_f32(kFighter + 0x38, 0.5f);
    f.set_u8(kFighter + 0x2228, 0x40);  // pass-through flag
  }
  void chains(u32 n) {
    f.set_u32(kFighter + 0x3E0, n);
    for (u32 i = 0; i < n; ++i) {
      // Chains of three joints start eight parts apart, at 20, 28 and 36, so they share no part.
      // The slot's first word becomes 17 + i, which ties each simulation call to its own slot.
      chain(i, 20 + 8 * i, 3);
      f.set_u32(slot(i), 17 + i);
    }
  }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kDynamics);
  }
};

class FtDynamicBonesFrame : public ::testing::Test, public FrameRig {};

TEST_F(FtDynamicBonesFrame, EachKindSimulatesItsChainsInItsMode) {
  struct Case {
    u32 kind, count;
    std::vector<std::pair<u32, u32>> slot_mode;
  };
  // Kind 9 runs all but the last chain in mode 3 and then one more in mode 0. That last call is
  // not guarded by the count, so with no chains slot 0 is still simulated once. Kind 16 uses mode
  // 8 and kind 2 mode 0, and with a count of 0 kind 2 simulates nothing.
  const Case cases[] = {
      {9, 3, {{0, 3}, {1, 3}, {2, 0}}},
      {9, 1, {{0, 0}}},
      {9, 0, {{0, 0}}},
      {16, 2, {{0, 8}, {1, 8}}},
      {2, 2, {{0, 0}, {1, 0}}},
      {2, 0, {}},
  };
  for (const Case& c : cases) {
    FrameRig fresh;
    fresh.f.set_u32(kFighter + 0x4, c.kind);
    fresh.chains(c.count);
    fresh.run();
    const auto sims = fresh.f.calls_to(kSimulate);
    ASSERT_EQ(sims.size(), c.slot_mode.size()) << c.kind << "/" << c.count;
    for (std::size_t n = 0; n < sims.size(); ++n) {
      const auto [i, m] = c.slot_mode[n];
      EXPECT_EQ(sims[n].arg(3), slot(i) + 4);
      EXPECT_EQ(sims[n].arg(4), kFighter + 0x1670);
      EXPECT_EQ(sims[n].arg(5), 7u);
      EXPECT_EQ(sims[n].arg(6), 1u);
      // For kind 9 without chains, slot 0 was never filled and its first word reads 0 instead of
      // 17.
      EXPECT_EQ(sims[n].arg(7), i < c.count ? 17 + i : 0u);
      EXPECT_EQ(sims[n].arg(8), m) << c.kind << "/" << c.count << " call " << n;
      EXPECT_EQ(sims[n].arg(9), 0u);
      EXPECT_EQ(sims[n].farg(1), 3.75);
    }
    ASSERT_EQ(fresh.f.calls_to(kSpheres).size(), 1u);
    EXPECT_EQ(fresh.f.calls_to(kSpheres)[0].arg(3), kGObj);
  }
}

TEST_F(FtDynamicBonesFrame, GroundFlagFollowsScaleKindStateAndAirborneWord) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 scale;
    u32 kind, action, airborne, g;
  };
  // With scale 1.25 and kind 2 the flag needs an airborne word of 0. Kind 16 also gets it while
  // airborne in actions 223 to 232, and 233 is already outside. Kinds 5 and 31 do not get it. The
  // NaN row yields 1, so a port must not turn the scale comparison into an equality test, which
  // NaN would fail.
  const Case cases[] = {
      {0.5f, 2, 0, 0, 0},     {1.25f, 2, 0, 0, 1},    {1.25f, 2, 0, 1, 0},    {1.25f, 5, 0, 0, 0},
      {1.25f, 31, 0, 0, 0},   {1.25f, 16, 223, 1, 1}, {1.25f, 16, 232, 1, 1}, {1.25f, 16, 233, 1, 0},
      {1.25f, 16, 222, 0, 1}, {nan, 2, 0, 0, 1},      {2.0f, 16, 223, 0, 0},
  };
  for (const Case& c : cases) {
    FrameRig fresh;
    fresh.f.set_u32(kFighter + 0x4, c.kind);
    fresh.f.set_u32(kFighter + 0x10, c.action);
    fresh.f.set_u32(kFighter + 0xE0, c.airborne);
    fresh.f.set_f32(kFighter + 0x38, c.scale);
    fresh.chains(1);
    fresh.run();
    ASSERT_EQ(fresh.f.calls_to(kSimulate).size(), 1u);
    EXPECT_EQ(fresh.f.calls_to(kSimulate)[0].arg(9), c.g) << c.scale << " " << c.kind << " " << c.action << " " << c.airborne;
  }
}

// With 27 in the stage word the root's float at +0x2C is replaced by the fighter's scale for the
// simulation and put back afterwards. Both writes ask for a dirty mark, hence two calls for the
// root.
TEST_F(FtDynamicBonesFrame, OnTheScaledStageTheRootCarriesTheScaleDuringTheSimulation) {
  constexpr u32 kRoot = 0x80540000;
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_f32(kRoot + 0x2C, 0.75f);
  f.set_u32(kStageInfo + 0x88, 27);
  f.set_f32(kFighter + 0x38, 1.5f);
  chains(1);
  f64 during = 0;
  // The value has to be caught inside the stub: by the time the frame routine returns, 0.75 is
  // back and the swap can no longer be seen.
  f.stub(kSimulate, [&](rt::Cpu& cpu) { during = ppc::single_to_double(rt::read32(cpu, kRoot + 0x2C)); });
  run();
  EXPECT_EQ(during, 1.5);
  EXPECT_EQ(f32_at(kRoot + 0x2C), 0.75);
  std::vector<u32> dirty;
  for (const auto& c : f.calls_to(kDirty)) dirty.push_back(c.arg(3));
  EXPECT_EQ(dirty, (std::vector<u32>{kRoot, kRoot}));
  // A dirty root is not marked again.
  FrameRig clean;
  clean.f.set_u32(kGObj + 0x28, kRoot);
  clean.f.set_u32(kRoot + 0x14, 0x40);
  clean.f.set_u32(kStageInfo + 0x88, 27);
  clean.chains(1);
  clean.run();
  EXPECT_TRUE(clean.f.calls_to(kDirty).empty());
  // Without chains the root is left alone.
  FrameRig none;
  none.f.set_u32(kGObj + 0x28, kRoot);
  none.f.set_f32(kRoot + 0x2C, 0.75f);
  none.f.set_u32(kStageInfo + 0x88, 27);
  none.chains(0);
  const auto log = [&] {
    none.f.cpu().regs.gpr[3] = kGObj;
    return none.f.call(kDynamics);
  }();
  // Checking the store log instead of the final value also catches a swap and restore that would
  // leave the same 0.75 behind.
  for (const auto& e : log) {
    EXPECT_NE(e.addr, kRoot + 0x2C);
  }
  EXPECT_TRUE(none.f.calls_to(kDirty).empty());
}

TEST_F(FtDynamicBonesFrame, TheLastJointOfEachChainGetsItsMatrixWhenDirty) {
  chains(2);
  // Only bit 0x40 without 0x00800000 leads to a matrix set-up, and only for the last joint: joint
  // 1 of chain 0 is dirty as well and gets no call.
  f.set_u32(joint(0, 2) + 0x14, 0x40);        // dirty: set up
  f.set_u32(joint(1, 2) + 0x14, 0x00800040);  // held by the engine: left
  f.set_u32(joint(0, 1) + 0x14, 0x40);        // not the last joint
  run();
  const auto setups = f.calls_to(kSetupMatrix);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].arg(3), joint(0, 2));
  // The matrices come after the simulation.
  EXPECT_EQ(f.calls().back().target, kSetupMatrix);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8009DD94u, 0x8001044Cu), (std::vector<u32>{28, 28}));
}

// Only kinds 18 and 26 react. State 1 switches each chain to the dynamics with count 0 and then
// runs and applies one animation frame; state -1 hands over to kReapply; 0 and 2 do nothing. Bit
// 0x02 at + 0x2227 blocks it all.
TEST_F(FtDynamicBones, ModeCheckFollowsTheChainStateWordForTwoKinds) {
  f.stub(kSwitch);
  f.stub(kReapply);
  f.set_u32(kFighter + 0x3E0, 1);
  // The fighter's count is 1 and the descriptor's is 3, so three switches prove that the loop
  // follows the descriptor.
  f.set_u32(kDesc, 3);  // the loop runs to the descriptor's count
  f.set_u8(kFighter + 0x594, 0x10);
  f.set_u32(kFighter + 0x590, 0x1234);
  f.set_f32(kFighter + 0x894, 12.5f);
  f.set_f32(kFighter + 0x89C, 0.375f);
  struct Case {
    u32 kind;
    u32 state;
    u8 blocked;
    u32 switches, frames, reapplies;
  };
  const Case cases[] = {
      {18, 1, 0, 3, 1, 0}, {26, 1, 0, 3, 1, 0}, {2, 1, 0, 0, 0, 0},          {18, 2, 0, 0, 0, 0},
      {18, 0, 0, 0, 0, 0}, {26, 0xFFFFFFFF, 0, 0, 0, 1}, {18, 1, 0x02, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DynRig fx;
    fx.f.stub(kSwitch);
    fx.f.stub(kReapply);
    fx.f.stub(kChainState, [s = c.state](rt::Cpu& cpu) { cpu.regs.gpr[3] = s; });
    fx.f.set_u32(kFighter + 0x3E0, 1);
    fx.f.set_u32(kDesc, 3);
    fx.f.set_u8(kFighter + 0x594, 0x10);
    fx.f.set_u32(kFighter + 0x590, 0x1234);
    fx.f.set_f32(kFighter + 0x894, 12.5f);
    fx.f.set_f32(kFighter + 0x89C, 0.375f);
    fx.f.set_u32(kFighter + 0x4, c.kind);
    fx.f.set_u8(kFighter + 0x2227, c.blocked);
    fx.f.cpu().regs.gpr[3] = kFighter;
    fx.f.call(kModeCheck);
    const std::string label = std::to_string(c.kind) + " " + std::to_string(c.state);
    const auto sw = fx.f.calls_to(kSwitch);
    ASSERT_EQ(sw.size(), c.switches) << label;
    for (u32 i = 0; i < sw.size(); ++i) {
      EXPECT_EQ(sw[i].arg(3), kFighter);
      EXPECT_EQ(sw[i].arg(4), i);
      EXPECT_EQ(sw[i].arg(5), 1u);
      EXPECT_EQ(sw[i].arg(6), 0u);
    }
    const auto frames = fx.f.calls_to(kAnimFrame);
    ASSERT_EQ(frames.size(), c.frames) << label;
    ASSERT_EQ(fx.f.calls_to(kAnimApply).size(), c.frames) << label;
    if (c.frames) {
      EXPECT_EQ(frames[0].arg(3), kGObj);
      EXPECT_EQ(frames[0].farg(1), 12.5);
      EXPECT_EQ(frames[0].farg(2), 0.375);
      EXPECT_EQ(frames[0].farg(3), 0.0);
      EXPECT_EQ(fx.f.calls_to(kAnimApply)[0].arg(3), kGObj);
      // The apply must come last, after the switches and the frame, so nothing may be recorded
      // behind it.
      EXPECT_EQ(fx.f.calls().back().target, kAnimApply);
    }
    ASSERT_EQ(fx.f.calls_to(kReapply).size(), c.reapplies) << label;
    if (c.reapplies) {
      EXPECT_EQ(fx.f.calls_to(kReapply)[0].arg(3), kFighter);
    }
  }
  // Neither list nor off mode: nothing after the state.
  f.stub(kChainState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kFighter + 0x4, 18);
  f.set_u8(kFighter + 0x594, 0x00);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kModeCheck);
  EXPECT_TRUE(f.calls_to(kSwitch).empty());
  EXPECT_TRUE(f.calls_to(kAnimFrame).empty());
}

TEST_F(FtDynamicBones, ReapplyTakesTheCountsOfTheAnimationsListAndRestartsEachChain) {
  f.stub(kSwitch);
  // The path to the counts: animation 5 selects the byte at kAnimTable + 2 * 5 + 1, which holds 3;
  // pointer 3 of the descriptor's table leads to kList; and its words 2 and 4 are the switch
  // counts of chains 0 and 1.
  f.set_u32(kDesc + 0x10, kAnimLists);
  f.set_u32(kFighter + 0x28, kAnimTable);
  f.set_u32(kFighter + 0x14, 5);
  f.set_u8(kAnimTable + 2 * 5 + 1, 3);
  f.set_u32(kAnimLists + 4 * 3, kList);
  f.set_u32(kList + 0, 2);
  f.set_u32(kList + 4, 4);
  f.set_u32(kEntries + 0, 11);
  f.set_u32(kEntries + 24, 13);
  f.set_u32(kFighter + 0x3E0, 2);
  f.set_u32(kFighter + 0x590, 0xABC0);
  f.set_f32(kFighter + 0x894, 3.5f);
  f.set_f32(kFighter + 0x89C, 0.625f);
  f.set_u8(kFighter + 0x594, 0x18);  // list mode wins over off mode
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kReapply);
  std::vector<std::pair<u32, u32>> trace;
  for (const auto& c : f.calls()) {
    if (c.target == kSwitch) trace.emplace_back(c.arg(5), c.arg(6));
    if (c.target == kAnimRestart) {
      // Adding 0xA000 to the bone marks restart entries, so one trace can show that each chain is
      // switched first and its animation restarted right after, before the next chain begins.
      trace.emplace_back(0xA000 + c.arg(4), c.arg(5));
      EXPECT_EQ(c.arg(3), kFighter);
      EXPECT_EQ(c.farg(1), 3.5);
      EXPECT_EQ(c.farg(2), 0.625);
    }
  }
  EXPECT_EQ(trace, (std::vector<std::pair<u32, u32>>{{1, 2}, {0xA000 + 11, 0xABC0}, {1, 4}, {0xA000 + 13, 0xABC0}}));
  // The list mode switches from the first site, the off mode from the second.
  for (const auto& c : f.calls_to(kSwitch)) EXPECT_EQ(c.lr, kReapply + 4);
  // Off mode: every chain off, the animation restarted all the same.
  DynRig off;
  off.f.stub(kSwitch);
  off.f.set_u32(kFighter + 0x3E0, 1);
  off.f.set_u32(kEntries, 11);
  off.f.set_u8(kFighter + 0x594, 0x10);
  // With a zero animation word the restart is skipped, while the switch to mode 0 still happens.
  off.f.set_u32(kFighter + 0x590, 0);
  off.f.cpu().regs.gpr[3] = kFighter;
  off.f.call(kReapply);
  ASSERT_EQ(off.f.calls_to(kSwitch).size(), 1u);
  EXPECT_EQ(off.f.calls_to(kSwitch)[0].arg(5), 0u);
  EXPECT_EQ(off.f.calls_to(kSwitch)[0].lr, kReapply + 12);
  EXPECT_TRUE(off.f.calls_to(kAnimRestart).empty());
}

// --- switches from outside ----------------------------------------------

TEST_F(FtDynamicBones, MotionChangeSwitchesByStateKindAndMotionFlags) {
  struct Case {
    const char* name;
    u32 anim, kind, state;
    u8 forced_off, motion;
    bool tab, list;
    std::vector<std::pair<u32, u32>> calls;  // (chain, mode); count 0 unless listed below
  };
  // Kind 4 is left alone and kind 15 gets chain 0 only in the forced-off and plain rows; the list
  // rows cover all three chains whatever the kind. State 2 counts as on here, unlike in the mode
  // check, and state -1 falls through to the motion flags. A missing table or list turns every
  // chain off.
  const Case cases[] = {
      {"no animation", 0xFFFFFFFF, 2, 0, 0, 0x00, true, true, {}},
      {"no animation, forced off", 0xFFFFFFFF, 2, 0, 0x02, 0x00, true, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"forced off", 4, 2, 0, 0x02, 0x08, true, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"forced off, kind 4", 4, 4, 0, 0x02, 0x08, true, true, {}},
      {"forced off, kind 15", 4, 15, 0, 0x02, 0x08, true, true, {{0, 0}}},
      {"kind 18 state on", 4, 18, 2, 0, 0x10, true, true, {{0, 1}, {1, 1}, {2, 1}}},
      {"kind 26 state on", 4, 26, 1, 0, 0x10, true, true, {{0, 1}, {1, 1}, {2, 1}}},
      {"kind 18 state off", 4, 18, 0, 0, 0x10, true, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"kind 18 state -1", 4, 18, 0xFFFFFFFF, 0, 0x00, true, true, {{0, 1}, {1, 1}, {2, 1}}},
      {"off mode", 4, 2, 0, 0, 0x10, true, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"plain", 4, 2, 0, 0, 0x00, true, true, {{0, 1}, {1, 1}, {2, 1}}},
      {"plain, kind 4", 4, 4, 0, 0, 0x00, true, true, {}},
      {"plain, kind 15", 4, 15, 0, 0, 0x00, true, true, {{0, 1}}},
      {"list mode without table", 4, 4, 0, 0, 0x08, false, true, {{0, 0}, {1, 0}, {2, 0}}},
      {"list mode without list", 4, 15, 0, 0, 0x18, true, false, {{0, 0}, {1, 0}, {2, 0}}},
      {"list mode", 4, 4, 0, 0, 0x08, true, true, {{0, 1}, {1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    DynRig fx;
    fx.f.stub(kSwitch);
    fx.f.stub(kChainState, [s = c.state](rt::Cpu& cpu) { cpu.regs.gpr[3] = s; });
    fx.f.set_u32(kFighter + 0x3E0, 3);
    fx.f.set_u32(kFighter + 0x14, c.anim);
    fx.f.set_u32(kFighter + 0x4, c.kind);
    // The neighbouring bit 0x01 is set in each case to show that only 0x02 forces the chains off.
    fx.f.set_u8(kFighter + 0x2227, u8(c.forced_off | 0x01));
    fx.f.set_u8(kFighter + 0x594, c.motion);
    fx.f.set_u32(kDesc + 0x10, c.tab ? kAnimLists : 0);
    // Here gpr 4 points at the animation's own pair of bytes, so the list index is read at +1 even
    // though the animation number is 4. kReapply, in contrast, indexes the table itself.
    fx.f.set_u8(kAnimTable + 1, 6);
    fx.f.set_u32(kAnimLists + 4 * 6, c.list ? kList : 0);
    for (u32 i = 0; i < 3; ++i) fx.f.set_u32(kList + 4 * i, 5 + i);
    auto& r = fx.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kAnimTable;
    fx.f.call(kMotion);
    const auto sw = fx.f.calls_to(kSwitch);
    ASSERT_EQ(sw.size(), c.calls.size()) << c.name;
    // Only the row that has both table and list takes counts from the list, 5, 6 and 7 for chains
    // 0 to 2; every other switch passes 0.
    const bool listed = std::string(c.name) == "list mode";
    for (std::size_t n = 0; n < sw.size(); ++n) {
      EXPECT_EQ(sw[n].arg(3), kFighter) << c.name;
      EXPECT_EQ(sw[n].arg(4), c.calls[n].first) << c.name;
      EXPECT_EQ(sw[n].arg(5), c.calls[n].second) << c.name;
      EXPECT_EQ(sw[n].arg(6), listed ? 5 + u32(n) : 0u) << c.name;
    }
  }
}

TEST_F(FtDynamicBones, FreezeSwitchSkipsKindFourAndTakesOnlyChainZeroOfKindFifteen) {
  struct Case {
    u32 kind;
    u32 chains;
  };
  // All three cases have three chains, so the number of switches shows the effect of the kind
  // alone.
  for (const Case c : {Case{4, 0}, Case{15, 1}, Case{7, 3}}) {
    DynRig fx;
    fx.f.stub(kSwitch);
    fx.f.set_u32(kFighter + 0x3E0, 3);
    fx.f.set_u32(kFighter + 0x4, c.kind);
    auto& r = fx.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = 0;
    fx.f.call(kFreeze);
    const auto sw = fx.f.calls_to(kSwitch);
    ASSERT_EQ(sw.size(), c.chains) << c.kind;
    for (u32 i = 0; i < sw.size(); ++i) {
      EXPECT_EQ(sw[i].arg(4), i);
      EXPECT_EQ(sw[i].arg(5), 0u);
      EXPECT_EQ(sw[i].arg(6), 0u);
      // Kind 15's single switch from the first site, the loop's from the second.
      EXPECT_EQ(sw[i].lr, kFreeze + (c.kind == 15 ? 4 : 8)) << c.kind;
    }
  }
}

TEST_F(FtDynamicBones, ToggleOfADrivenBoneGivesItBackToTheAnimation) {
  // Chain 0 covers parts 2 and 3 and chain 1 parts 6 to 9, so part 8 is joint 2 of chain 1 and the
  // search has to go past the first chain.
  chain(0, 2, 2);
  chain(1, kBone, 4);
  f.set_u32(kFighter + 0x3E0, 2);
  f.set_u8(part_flags(kBone + 2), 0x85);
  f.set_u32(kFighter + 0x590, 0x5150);
  f.set_f32(kFighter + 0x89C, 0.875f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = kBone + 2;
  // One third is not exact in single precision, so the expectation below shows that the value is
  // rounded to single before it reaches kAnimRestart.
  r.fpr[1].ps0 = 1.0 / 3.0;
  f.call(kToggle);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(u8_at(part_flags(kBone + 2)), 0x05);
  // Giving joint 2 back to the animation moves the first dynamic joint to 2 + 1 = 3. Taking it
  // into the dynamics, as the next toggle test does, stores 2 itself.
  EXPECT_EQ(u32_at(slot(1)), 3u);
  const auto restart = f.calls_to(kAnimRestart);
  ASSERT_EQ(restart.size(), 1u);
  EXPECT_EQ(restart[0].arg(3), kFighter);
  EXPECT_EQ(restart[0].arg(4), kBone + 2);
  EXPECT_EQ(restart[0].arg(5), 0x5150u);
  EXPECT_EQ(restart[0].farg(1), f64(f32(1.0 / 3.0)));
  EXPECT_EQ(restart[0].farg(2), 0.875);
  EXPECT_TRUE(f.calls_to(kAnimDrop).empty());
  // Without an animation handle nothing restarts.
  f.set_u8(part_flags(kBone + 2), 0x85);
  f.set_u32(kFighter + 0x590, 0);
  r.gpr[3] = kGObj;
  r.gpr[4] = kBone + 2;
  f.call(kToggle);
  // Recorded calls add up over both toggles, so a count of 1 means the second one restarted
  // nothing.
  EXPECT_EQ(f.calls_to(kAnimRestart).size(), 1u);
  EXPECT_EQ(u32_at(slot(1)), 3u);
}

TEST_F(FtDynamicBones, ToggleOfAnAnimatedBoneDrivesItAndDropsItsAnimationInBothTrees) {
  constexpr u32 kRoot = 0x80540000, kRoot2 = 0x80541000, kChild2 = 0x80542000, kTwinJoint = 0x80543000;
  chain(0, kBone, 3);
  f.set_u32(kFighter + 0x3E0, 1);
  f.set_u8(part_flags(kBone + 2), 0x05);
  f.set_u32(kGObj + 0x28, kRoot);
  // The fighter keeps a second joint tree at + 0x8AC. The search for the matching joint starts at
  // the first child of each root, which is why both roots need one here.
  f.set_u32(kFighter + 0x8AC, kRoot2);
  f.set_u32(kRoot + 0x10, joint(0, 0));
  f.set_u32(kRoot2 + 0x10, kChild2);
  f.stub(kTwin, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTwinJoint; });
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = kBone + 2;
  f.call(kToggle);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(u8_at(part_flags(kBone + 2)), 0x85);
  EXPECT_EQ(u32_at(slot(0)), 2u);
  // Unlike kSwitch, the toggle sets the dynamics bit without resetting the record, so the 9.0
  // sentinel survives.
  EXPECT_EQ(f32_at(record(0, 2) + 0x44), 9.0);  // no reset
  const auto twin = f.calls_to(kTwin);
  ASSERT_EQ(twin.size(), 1u);
  EXPECT_EQ(twin[0].arg(3), joint(0, 0));
  EXPECT_EQ(twin[0].arg(4), kChild2);
  EXPECT_EQ(twin[0].arg(5), joint(0, 2));
  const auto drops = f.calls_to(kAnimDrop);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].arg(3), joint(0, 2));
  EXPECT_EQ(drops[1].arg(3), kTwinJoint);
  EXPECT_TRUE(f.calls_to(kAnimRestart).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8009E318u, 0x80070758u), (std::vector<u32>{16, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x8009E318u, 0x8009E1D4u), (std::vector<u32>{8}));
}

TEST_F(FtDynamicBones, ToggleOfABoneInNoChainReturnsMinusOne) {
  // Chain 0 covers parts 6 and 7 only. Part 40 has a joint of its own that no record drives, so
  // the search fails and must leave memory unchanged.
  chain(0, kBone, 2);
  f.set_u32(kFighter + 0x3E0, 1);
  f.set_u32(kParts + 16 * 40, 0x80549000);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 40;
  EXPECT_TRUE(heap_stores(f.call(kToggle)).empty());
  EXPECT_EQ(r.gpr[3], 0xFFFFFFFFu);
}

TEST_F(FtDynamicBones, TwinSearchWalksBothTreesInStep) {
  // Tree A: a -> child c1 -> child c2; c1's next sibling s1 -> child t.
  // Tree B has the same shape at other addresses.
  constexpr u32 A = 0x80560000, B = 0x80570000;
  auto node = [](u32 base, u32 n) { return base + 0x100 * n; };
  for (u32 base : {A, B}) {
    // Offset 0x10 links to the first child and 0x8 to the next sibling. Node 5 is a sibling of the
    // start node itself, so the search must also go sideways from where it begins.
    f.set_u32(node(base, 0) + 0x10, node(base, 1));
    f.set_u32(node(base, 1) + 0x10, node(base, 2));
    f.set_u32(node(base, 1) + 0x8, node(base, 3));
    f.set_u32(node(base, 3) + 0x10, node(base, 4));
    f.set_u32(node(base, 0) + 0x8, node(base, 5));
  }
  auto& r = f.cpu().regs;
  for (u32 n = 0; n < 6; ++n) {
    r.gpr[3] = node(A, 0);
    r.gpr[4] = node(B, 0);
    r.gpr[5] = node(A, n);
    f.call(kTwin);
    EXPECT_EQ(r.gpr[3], node(B, n)) << n;
  }
  r.gpr[3] = node(A, 0);
  r.gpr[4] = node(B, 0);
  // An address in neither tree: the search runs through all of tree A and returns 0.
  r.gpr[5] = 0x80599000;
  f.call(kTwin);
  EXPECT_EQ(r.gpr[3], 0u);
  // The first joint is the target: the other tree's joint, whatever it is.
  r.gpr[3] = 0x80580000;
  r.gpr[4] = 0x12345678;
  r.gpr[5] = 0x80580000;
  f.call(kTwin);
  EXPECT_EQ(r.gpr[3], 0x12345678u);
}

TEST_F(FtDynamicBones, OffsetPointPassesTheWorldPositionAndTheFrames) {
  f.set_u32(kParts + 16 * 9, 0x80549000);
  std::vector<u32> offset;
  f.stub(kJointPoint, [&](rt::Cpu& cpu) {
    // The offset vector lives in the callee's stack frame, so its words are copied during the
    // call, before that stack can be reused.
    for (u32 w = 0; w < 3; ++w) offset.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * w));
  });
  struct Case {
    u32 frames, passed;
  };
  // A negative frame count, read as signed, becomes 120; this covers both -1 and the lowest value
  // 0x80000000. Zero is not negative and passes unchanged.
  for (const Case c : {Case{0xFFFFFFFF, 120}, Case{0, 0}, Case{45, 45}, Case{0x80000000, 120}}) {
    offset.clear();
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = 9;
    r.gpr[5] = c.frames;
    r.fpr[1].ps0 = 0.1;
    r.fpr[2].ps0 = -2.5;
    r.fpr[3].ps0 = 1.0 / 3.0;
    r.fpr[4].ps0 = 4.0;
    r.fpr[5].ps0 = 0.2;
    f.call(kOffsetPoint);
    EXPECT_EQ(r.gpr[3], 0u);
    const auto at = f.calls_to(kJointPoint).back();
    const auto add = f.calls_to(kAddPoint).back();
    EXPECT_EQ(at.arg(3), 0x80549000u);
    // The two stack vectors are 12 bytes apart, three floats each: the local offset goes in at sp
    // + 0x2C and the position comes out at sp + 0x38, which is then handed to kAddPoint.
    EXPECT_EQ(at.arg(4), at.sp + 0x2C);
    EXPECT_EQ(at.arg(5), at.sp + 0x38);
    // The offset takes its first two components from fpr 1 and 2, rounded to single, and its third
    // is zero; fpr 3 to 5 move on to kAddPoint as its first three float arguments.
    EXPECT_EQ(offset, (std::vector<u32>{std::bit_cast<u32>(f32(0.1)), std::bit_cast<u32>(-2.5f), 0u}));
    EXPECT_EQ(add.arg(3), at.sp + 0x38);
    EXPECT_EQ(add.arg(4), c.passed) << c.frames;
    EXPECT_EQ(add.farg(1), f64(f32(1.0 / 3.0)));
    EXPECT_EQ(add.farg(2), 4.0);
    EXPECT_EQ(add.farg(3), f64(f32(0.2)));
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_dynamic_bones_test
