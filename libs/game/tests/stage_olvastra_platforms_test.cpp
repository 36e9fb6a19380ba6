// The olvastra platforms on the port fixture: the surfacing platform's
// on-init and its four states, the pobbin platform over the item's states
// (with the item's own countdown query in the loop), and the floating
// platform's set-up, contacts and easing in single precision.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "frame_stores.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_olvastra_platforms_test {
namespace stage_olvastra_platforms_test {
namespace {

// Made-up guest addresses for the objects the ported code reads. They lie far enough apart that a
// write to one does not land in another, so a test can name a field by base plus offset.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kItemGObj = 0x80670000, kItem = 0x80680000, kColl = 0x80690000, kGen = 0x806B0000;
constexpr u32 kParamGlobal = 0x804D69E0;

// Guest routines the platforms call. Nearly all are replaced by stubs in the fixtures, so a test
// reads the calls and their registers instead of any effect.
constexpr u32 kLocal = 0x8000B1CC, kListStep = 0x800115F4, kJointDyn = 0x80055E24, kVtx = 0x800566F8,
              kPrevToCur = 0x80057424, kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kJointOn = 0x80057FDC,
              kJointHide = 0x80058044, kSetCb = 0x800580C8, kDeviceReg = 0x800C07F8, kDefer = 0x801C10B8,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kPart = 0x801C3FA4, kSixJoints = 0x801C4E70,
              kSound = 0x801C53EC, kRate = 0x801C7A04, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0,
              kAnimFlag = 0x801C84A4, kEffectAt = 0x801C96F8, kEffectOn = 0x801C97DC, kEffectEnd = 0x801C9874,
              kBottom = 0x80224B80, kDip = 0x802EBD14, kRiseBack = 0x802EBFAC, kRemove = 0x802EC830,
              kMakePobbin = 0x802ECA70, kCountdown = 0x802ECC8C, kLoad = 0x802ECC98, kReport = 0x802ECCA4,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220;
// Entry points and callbacks of the platforms. Some are run directly, others appear as arguments,
// such as kFloatContact, which the set-up hands to kSetCb.
constexpr u32 kSurfaceInit = 0x801F4694, kSurface = 0x801F499C, kPobbinInit = 0x801F5460, kPobbin = 0x801F5600,
              kPobbinContact = 0x801F5914, kFloatInit = 0x801F454C, kFloatProcess = 0x801F4658,
              kWaterDevice = 0x801F4520, kFloatSetUp = 0x801F5D4C, kFloatUpdate = 0x801F5E28,
              kFloatContact = 0x801F60C4, kSplashDevice = 0x801F6708;
constexpr u32 kUnitFile = 0x803E3FC4, kJointFile = 0x804D46F8, kJointMessage = 0x804D4700;

// Joints sit 0x100 bytes apart, so the address tells the index: joint(49) is 0x80620000 + 0x3100,
// still below kParams.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 bits(f32 x) { return std::bit_cast<u32>(x); }

struct AssertStop {};

// Shared base of the platform tests. The constructor registers the unit, stubs its callees and
// links object, ground, joint and parameters in guest memory; a test then writes fields, calls
// run() and compares memory and the recorded calls. The members below feed the stubs, so they can
// be changed between two runs.
struct OlvastraPlatforms : ::testing::Test {
  testing::PortFixture f;
  // Answers for kRandi, taken from the front. Once the list is empty the stub answers 0, so a test
  // lists just the draws it depends on.
  std::vector<u32> draws;
  f32 randf = 0.25f;
  u32 anim_flag = 0, anim_ended = 0;

  OlvastraPlatforms() {
    f.register_unit("vantor/gr/grolvastra");
    for (const u32 s :
         {kListStep,  kJointDyn, kVtx,      kPrevToCur,  kJointAdd,  kJointOff, kJointOn, kJointHide, kSetCb,
          kDeviceReg, kDefer,    kInitColl, kUpdateColl, kSixJoints, kSound,    kRate,    kAnim,      kEffectOn,
          kEffectEnd, kDip,      kRiseBack, kRemove,     kLoad,      kHide,     kShow,    kDirty,     kAssert})
      f.stub(s);
    // The bound in r3 is not applied to the answer. Tests check the bound separately through the
    // recorded call, so a draw must be chosen to fit the range by hand.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    // Turns the joint index in r4 into that joint's address, which lets a test tell from a pointer
    // which joint was looked up.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kAnimFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_flag; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_ended; });
    // A fixed nonzero handle, so a test can see it stored in the ground's word 0xC8 and later
    // passed to kEffectEnd.
    f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = kGen; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0e6, 1.0e6}; });  // no item drop
    f.stub(kLocal, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], rt::read32(c, c.regs.gpr[3] + 0x38));
      rt::write32(c, c.regs.gpr[5] + 4, bits(2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(3.0f));
    });
    // The links the code follows: the object's 0x2C leads to the ground data and 0x28 to joint 0.
    // The ground's 0x14 holds 7, the number that comes back in the collision and animation calls.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    // The parameter block is reached through a pointer, so the global holds the address of kParams
    // and not the values.
    f.set_u32(kParamGlobal, kParams);
  }
  void stop_at_asserts() {
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
  // Puts the arguments into r3 and upwards and calls. The call log is not emptied here, so a test
  // that counts calls over several runs needs clear_calls() in between.
  void run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Collects one register from the calls to a target, in call order. Comparing the whole list
  // checks number, order and values at once.
  std::vector<u32> args_of(u32 target, u32 reg = 3) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// OlvastraSurfacing platform.

struct OlvastraSurfacing : OlvastraPlatforms {
  // The pairs at 0x44 and 0x48 bound the random waits: 4 - (-3) gives a span of 7, 20 - 12 a span
  // of 8. The place is 100 plus an offset, taken from 0x58 and 0x5C for side 0 and from 0x60 and
  // 0x64 for sides 1 and 3. Pairs are given in both orders, so the code has to find the lower end
  // itself.
  OlvastraSurfacing() {
    f.set_u16(kParams + 0x44, 0xFFFD);  // -3
    f.set_u16(kParams + 0x46, 4);
    f.set_u16(kParams + 0x48, 20);
    f.set_u16(kParams + 0x4A, 12);
    f.set_f32(kParams + 0x4C, 100.0f);
    f.set_f32(kParams + 0x50, -30.0f);
    f.set_f32(kParams + 0x54, 0.5f);
    f.set_f32(kParams + 0x58, 10.9f);
    f.set_f32(kParams + 0x5C, -5.5f);
    f.set_f32(kParams + 0x60, 40.0f);
    f.set_f32(kParams + 0x64, 50.0f);
    f.set_f32(kParams + 0x68, 1.5f);
    f.set_f32(kParams + 0x6C, 2.0f);
    // Side weights: side 3 only.
    f.set_u16(kParams + 0x76, 5);
  }
  // Sets state, side byte and timer. In the side byte, bit 0 records that the item drop was tried
  // and the side number sits above it: 0x07 is side 3 with the drop already tried.
  void state(u8 s, u8 side_byte, u16 timer) {
    f.set_u8(kGround + 0xC4, s);
    f.set_u8(kGround + 0xC5, side_byte);
    f.set_u16(kGround + 0xC6, timer);
    // Joint 2's height as stored: no scaling this frame.
    f.set_f32(joint(2) + 0x3C, 8.0f);
    f.set_f32(kGround + 0xCC, 8.0f);
  }
};

TEST_F(OlvastraSurfacing, OnInitScalesPlacesAndWaits) {
  f.set_f32(joint(0) + 0x2C, 2.0f);
  f.set_f32(joint(0) + 0x30, 0.1f);
  f.set_f32(joint(0) + 0x34, -4.0f);
  f.set_f32(joint(2) + 0x3C, 6.25f);
  // Start values that show single bits changing. 0x80 must become 0x84, so bit 2 is set and bit 7
  // kept; 0xFF must become 0x3F, so the top two bits go. The side byte 0xFE must end as 0x01: side
  // 0, no drop to try.
  f.set_u8(kGround + 0x10, 0x80);
  f.set_u8(kGround + 0x11, 0xFF);
  f.set_u8(kGround + 0xC5, 0xFE);
  f.set_u32(kGround + 0xC8, 99);
  draws = {6};
  run(kSurfaceInit, {kGObj});
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
  EXPECT_EQ(single(joint(0) + 0x2C), 3.0f);
  EXPECT_EQ(single(joint(0) + 0x30), 0.1f * 1.5f);
  EXPECT_EQ(single(joint(0) + 0x34), -6.0f);
  // On-init adds the fixed 0.5 from 0x54 to the base of 100, without a random offset; the one draw
  // goes to the timer.
  EXPECT_EQ(single(joint(0) + 0x38), 100.5f);
  EXPECT_EQ(single(joint(0) + 0x3C), -30.0f);
  EXPECT_EQ(single(kGround + 0xCC), 6.25f);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(byte(kGround + 0xC5), 0x01);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 7u);
  EXPECT_EQ(half(kGround + 0xC6), 3);  // -3 + 6
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(byte(kGround + 0x10), 0x84);
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(OlvastraSurfacing, SurfacedWaitsThenDives) {
  // The timer is signed and counts down. The frame that takes it from 0 to -1 does not ask for the
  // animation flag yet, even though the stub would answer 1.
  state(0, 0x01, 0);
  anim_flag = 1;
  run(kSurface, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFF);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_TRUE(f.calls_to(kAnimFlag).empty());
  f.clear_calls();
  // With the timer negative the flag is asked, and a 0 holds the platform where it is. The timer
  // must stay at -1 meanwhile, or a long wait would carry it on downwards.
  anim_flag = 0;
  run(kSurface, {kGObj});
  EXPECT_EQ(f.calls_to(kAnimFlag).size(), 1u);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFF);
  f.clear_calls();
  anim_flag = 1;
  run(kSurface, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  EXPECT_EQ(half(kGround + 0xC6), 0);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 1u);
  EXPECT_EQ(args_of(kJointHide), (std::vector<u32>{2, 3, 4, 1}));
  EXPECT_EQ(f.calls_to(kAnimFlag).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kAnimFlag).at(0).arg(5), 7u);
  // Every frame: the collision update, the vertex follow and joint 2's
  // dynamics, in this order.
  const auto calls = f.calls();
  std::vector<u32> tail;
  // Keeps three call targets out of the log. The checks below fix the collision update as the
  // first of them and joint 2's dynamics as the last, with the seven vertex calls in between.
  for (const auto& c : calls)
    if (c.target == kUpdateColl || c.target == kJointDyn || c.target == kVtx) tail.push_back(c.target);
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail.front(), kUpdateColl);
  EXPECT_EQ(tail.back(), kJointDyn);
  EXPECT_EQ(f.calls_to(kJointDyn).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kVtx).size(), 7u);
}

// In this state the timer counts up, and the splash belongs to the frame that enters with 90 and
// leaves with 91. A start at 89 therefore gives one silent frame first.
TEST_F(OlvastraSurfacing, DivingSplashesAtNinetyAndSinks) {
  state(1, 0x01, 89);
  run(kSurface, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 90);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  f.clear_calls();
  // The stack pointer before the call gives the place of locals during it: the routine's frame is
  // 128 bytes, and the position buffer lies at 0x24 in it.
  const u32 sp = f.cpu().regs.gpr[1];
  run(kSurface, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 91);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 360002u);
  const auto l = f.calls_to(kLocal).at(0);
  EXPECT_EQ(l.arg(3), joint(0));
  EXPECT_EQ(l.arg(4), 0u);
  EXPECT_EQ(l.arg(5), sp - 128 + 0x24);
  const auto e = f.calls_to(kEffectAt).at(0);
  EXPECT_EQ(e.arg(3), 30001u);
  EXPECT_EQ(e.arg(4), 30u);
  EXPECT_EQ(e.arg(5), sp - 128 + 0x24);
  EXPECT_EQ(word(kGround + 0xC8), kGen);
  // The dive's end: hidden, paused, under water for a random time (any nonzero end answer).
  f.clear_calls();
  // Just the top bit is set, so a check of the low byte or halfword, or for a value above zero,
  // would miss the end. The draw of 5 gives the time 12 + 5 = 17.
  anim_ended = 0x80000000;
  draws = {5};
  run(kSurface, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 3);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 8u);
  EXPECT_EQ(half(kGround + 0xC6), 17);
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kEffectEnd).at(0).arg(3), kGen);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
}

// Leaving state 3 picks a side by weight, then a place in that side's range. One weight at a time
// is nonzero, so the first draw of 0 can give just one side, and the case starts on a different
// one to make the change visible.
TEST_F(OlvastraSurfacing, UnderWaterSurfacesOnANewSide) {
  struct Case {
    const char* name;
    u16 w0, w1, w3;
    u8 side_before;
    u8 side_after;
    f32 x;
    std::vector<u32> on, off;
    u32 span;
  };
  // The span is the bound asked of kRandi for the place. For side 0 the ends are cut to whole
  // numbers first, so it is 10 - (-5) = 15 and x is 100 - 5 + 4 = 99. For sides 1 and 3 it is 50 -
  // 40 = 10 and x is 100 + 40 + 4 = 144.
  const Case cases[] = {
      // Side 0: range (int(-5.5), int(10.9)) = (-5, 10); draw 4 gives -1.
      {"side 0", 5, 0, 0, 3 << 1, 0, 99.0f, {2, 3, 4}, {1}, 15},
      // Side 3: range (50, 40); draw 4 gives 44.
      {"side 3", 0, 0, 5, 0 << 1, 3, 144.0f, {1}, {2, 3, 4}, 10},
      {"side 1", 0, 5, 0, 3 << 1, 1, 144.0f, {1}, {2, 3, 4}, 10},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kParams + 0x70, k.w0);
    f.set_u16(kParams + 0x74, k.w1);
    f.set_u16(kParams + 0x76, k.w3);
    // The timer is already -1, so the change happens in this frame. Bit 0 goes in set and must
    // come out clear, since a new rise may try an item drop again.
    state(3, k.side_before | 1, 0xFFFF);
    draws = {0, 4};
    run(kSurface, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC4), 2) << k.name;
    EXPECT_EQ(byte(kGround + 0xC5), u8(k.side_after << 1)) << k.name;
    EXPECT_EQ(half(kGround + 0xC6), 0) << k.name;
    EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 2u);
    EXPECT_EQ(single(joint(0) + 0x38), k.x) << k.name;
    EXPECT_EQ(args_of(kJointAdd), k.on) << k.name;
    EXPECT_EQ(args_of(kJointOff), k.off) << k.name;
    EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), k.span) << k.name;
    // The item drop is tried in this frame already.
    EXPECT_EQ(f.calls_to(kBottom).size(), 1u) << k.name;
  }
  // Still counting.
  f.clear_calls();
  state(3, 0x01, 0);
  run(kSurface, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 3);
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFF);
}

// The unit's conversions are made in registers: with the guest's idioms in
// the code, the side change stores nothing into the frame but the back chain.
TEST_F(OlvastraSurfacing, ANewSidesPlaceIsConvertedWithoutFrameStores) {
  frame_stores_test::plant_conversion_idioms(f, kSurface + 2752 - 0x20, 0x30);
  f.set_u16(kParams + 0x70, 5);
  f.set_u16(kParams + 0x74, 0);
  f.set_u16(kParams + 0x76, 0);
  state(3, 3 << 1 | 1, 0xFFFF);
  draws = {0, 4};
  // The register is loaded by hand because run() drops the result of f.call(), which frame_stores
  // needs. The stack pointer must be read before the call.
  f.cpu().regs.gpr[3] = kGObj;
  const u32 sp = f.cpu().regs.gpr[1];
  EXPECT_EQ(frame_stores_test::frame_stores(f.call(kSurface), sp, 128), std::vector<std::string>{});
  EXPECT_EQ(single(joint(0) + 0x38), 99.0f);
}

// Here the splashes belong to the frame in which the timer reaches 60, 90, 120 or 150, so the
// cases start one below. 58 and 150 check the silent frames at either end, and the part joints
// alternate between 34 and 38.
TEST_F(OlvastraSurfacing, SurfacingSplashesAndEnds) {
  struct Case {
    u16 before;
    bool big;
    u32 small_part;  // 0: none
  };
  const Case cases[] = {{58, false, 0},   {59, true, 34},   {89, false, 38},
                        {119, false, 34}, {149, false, 38}, {150, false, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    state(2, 0x07, k.before);
    run(kSurface, {kGObj});
    EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), joint(0));
    EXPECT_EQ(half(kGround + 0xC6), k.before + 1);
    EXPECT_EQ(f.calls_to(kSound).size(), k.big ? 1u : 0u) << k.before;
    if (k.big) {
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 360001u);
      EXPECT_EQ(f.calls_to(kEffectAt).at(0).arg(3), 30001u);
    }
    EXPECT_EQ(f.calls_to(kEffectOn).size(), k.small_part ? 1u : 0u) << k.before;
    if (k.small_part) {
      const auto e = f.calls_to(kEffectOn)[0];
      EXPECT_EQ(e.arg(3), 30003u);
      EXPECT_EQ(e.arg(4), 30u);
      EXPECT_EQ(e.arg(5), joint(k.small_part));
    }
  }
  // The end of the rise.
  f.clear_calls();
  // 200 lies past the last splash, so the calls seen come from the end of the rise. The end answer
  // of 2 shows again that any nonzero word counts.
  state(2, 0x07, 200);
  f.set_u32(kGround + 0xC8, kGen);
  anim_ended = 2;
  draws = {1};
  run(kSurface, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFE);  // -3 + 1
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
  EXPECT_EQ(args_of(kJointOn), (std::vector<u32>{2, 3, 4, 1}));
  EXPECT_EQ(f.calls_to(kEffectEnd).at(0).arg(3), kGen);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
}

TEST_F(OlvastraSurfacing, PartTwoHeightAndTheSideOrientation) {
  struct Case {
    u8 side;
    u32 joint_n;
    f32 rot;
  };
  const Case cases[] = {{0, 2, 0.0f}, {1, 3, 1.5707963705062866f}, {3, 3, -1.5707963705062866f}};
  for (const Case& k : cases) {
    f.clear_calls();
    // State 9 is none of the four, so just the work common to the states runs. The rotations start
    // at 7, a value the code does not write here, which shows which of the two joints was turned
    // and which was left alone.
    state(9, u8(k.side << 1 | 1), 0);
    f.set_f32(joint(2) + 0x20, 7.0f);
    f.set_f32(joint(3) + 0x20, 7.0f);
    run(kSurface, {kGObj});
    EXPECT_EQ(single(joint(k.joint_n) + 0x20), k.rot) << int(k.side);
    EXPECT_EQ(single(joint(k.joint_n == 2 ? 3 : 2) + 0x20), 7.0f);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // A changed height is scaled once and stored.
  f.clear_calls();
  // The height 3 differs from the 8 remembered at 0xCC, so it is multiplied by the 2 at parameter
  // 0x6C and the result 6 is stored in both places. On the next run the two agree; without the
  // remembered value the height would double again on each frame.
  state(9, 0x01, 0);
  f.set_f32(joint(2) + 0x3C, 3.0f);
  run(kSurface, {kGObj});
  EXPECT_EQ(single(joint(2) + 0x3C), 6.0f);
  EXPECT_EQ(single(kGround + 0xCC), 6.0f);
  f.clear_calls();
  run(kSurface, {kGObj});
  EXPECT_EQ(single(joint(2) + 0x3C), 6.0f);
  // Side 2 asserts.
  f.clear_calls();
  // 0x05 is side 2 with the drop bit set. The assert stub returns, so the routine runs to its end
  // and the call can be inspected.
  state(9, 0x05, 0);
  run(kSurface, {kGObj});
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kUnitFile);
  EXPECT_EQ(a[0].arg(4), 692u);
  EXPECT_EQ(a[0].arg(5), 0x804D4708u);
}

TEST_F(OlvastraSurfacing, ItemDropAttemptAndItsBit) {
  // Replaces the fixture's high answer, which keeps the drop from being tried, with one far below
  // the platform.
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0e6, -1.0e6}; });
  f.set_f32(kParams + 0x78, 0.0f);
  randf = 0.5f;  // above the chance: attempt made, no drop
  state(2, 0x06, 0);
  run(kSurface, {kGObj});
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  // The bit marks the attempt and not the drop: it is set although nothing fell, and the second
  // run draws no chance.
  EXPECT_EQ(byte(kGround + 0xC5), 0x07);
  f.clear_calls();
  run(kSurface, {kGObj});
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  // Not in state 2: no attempt.
  f.clear_calls();
  state(0, 0x06, 40);
  run(kSurface, {kGObj});
  EXPECT_TRUE(f.calls_to(kBottom).empty());
  EXPECT_EQ(byte(kGround + 0xC5), 0x06);
}

// OlvastraPobbin platform.

struct OlvastraPobbin : OlvastraPlatforms {
  u32 item_state = 0;
  f32 item_y = 5.0f;
  OlvastraPobbin() {
    // The item's unit brings in the real countdown query, which is left unstubbed on purpose. The
    // item routines are stubbed again after the registration, so their calls are still recorded
    // and do not run.
    f.register_unit("vantor/it/kinds/itpobbin");
    for (const u32 s : {kDip, kRiseBack, kRemove, kLoad}) f.stub(s);
    f.stub(kMakePobbin, [](rt::Cpu& c) { c.regs.gpr[3] = kItemGObj; });
    // Plays the item's report: its state goes to the address in r4 and its position to the one in
    // r5. The platform passes its own fields 0xC4 and 0xE4, so item_y ends up at 0xE8.
    f.stub(kReport, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], item_state);
      rt::write32(c, c.regs.gpr[5], bits(1.0f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(item_y));
      rt::write32(c, c.regs.gpr[5] + 8, bits(-2.0f));
    });
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kGround + 0xF0, kItemGObj);
  }
  // Runs one frame with a chosen reported state, previous state and contact counts of this frame
  // and the last. The splash flags 0xCC and 0xD0, the mask 0xD4 and the load 0xE0 are not reset,
  // so a test that needs them must set them itself.
  void frame(u32 s, u32 before, u32 count, u32 count_before) {
    item_state = s;
    f.set_u32(kGround + 0xC8, before);
    f.set_u32(kGround + 0xD8, count);
    f.set_u32(kGround + 0xDC, count_before);
    f.clear_calls();
    run(kPobbin, {kGObj});
  }
};

TEST_F(OlvastraPobbin, OnInitPlacesTheJointAndMakesTheItem) {
  for (const u32 o : {0x0Cu, 0xC4u, 0xC8u, 0xCCu, 0xD0u, 0xD8u, 0xDCu, 0xE0u}) f.set_u32(kGround + o, 0x99);
  run(kPobbinInit, {kGObj});
  const auto cb = f.calls_to(kSetCb).at(0);
  EXPECT_EQ(cb.arg(3), 5u);
  EXPECT_EQ(cb.arg(4), kGround);
  EXPECT_EQ(cb.arg(5), kPobbinContact);
  EXPECT_EQ(args_of(kJointAdd), (std::vector<u32>{5}));
  EXPECT_EQ(single(joint(0) + 0x38), 1000.0f);
  EXPECT_EQ(single(joint(0) + 0x3C), 1000.0f);
  EXPECT_EQ(args_of(kPrevToCur), (std::vector<u32>{5}));
  EXPECT_EQ(f.calls_to(kMakePobbin).at(0).arg(3), kGObj);
  EXPECT_EQ(word(kGround + 0xF0), kItemGObj);
  for (const u32 o : {0x0Cu, 0xC4u, 0xC8u, 0xCCu, 0xD0u, 0xD8u, 0xDCu, 0xE0u}) EXPECT_EQ(word(kGround + o), 0u) << o;
}

TEST_F(OlvastraPobbin, ContactsCountKindsAndLoad) {
  f.set_f32(kGround + 0xE0, 0.0f);
  struct Case {
    u8 byte;
    u32 weight;
    bool counts;
  };
  // The cases fit a four-bit kind in bits 3 to 6 of which 1 and 3 count, with the top bit ignored:
  // 0x98 gives 3 as 0x18 does, while 0xF8 gives 15 and is refused. Weights are signed, so
  // 0xFFFFFF9C is -100 and takes 1.0 off the load.
  const Case cases[] = {{0x08, 150, true}, {0x98, 0xFFFFFF9C, true}, {0x18, 7, true},
                        {0x00, 50, false}, {0x20, 50, false},        {0xF8, 50, false}};
  f32 load = 0.0f;
  u32 count = 0;
  for (const Case& k : cases) {
    f.set_u8(kColl + 0x34, k.byte);
    // The low bits differ from contact to contact, yet the platform may keep just the two bits of
    // 0x03000000 from this word.
    f.set_u32(kColl + 0x134, 0xFFFFFFFF - count);
    run(kPobbinContact, {kGround, 5, kColl, k.weight, 1});
    if (k.counts) {
      // Summed in single precision and in the same order as the contacts, because the comparison
      // below is exact.
      load = load + f32(i32(k.weight)) / 100.0f;
      ++count;
      EXPECT_EQ(word(kGround + 0xD4), (0xFFFFFFFF - (count - 1)) & 0x03000000u);
    }
    EXPECT_EQ(word(kGround + 0xD8), count) << int(k.byte);
    EXPECT_EQ(single(kGround + 0xE0), load) << int(k.byte);
  }
}

TEST_F(OlvastraPobbin, ALoadIsConvertedWithoutFrameStores) {
  frame_stores_test::plant_conversion_idioms(f, kPobbinContact + 116 - 0x20, 0x10);
  f.set_f32(kGround + 0xE0, 0.5f);
  f.set_u8(kColl + 0x34, 0x08);
  f.cpu().regs.gpr[3] = kGround;
  f.cpu().regs.gpr[4] = 5;
  f.cpu().regs.gpr[5] = kColl;
  f.cpu().regs.gpr[6] = 0xFFFFFF38;  // -200
  f.cpu().regs.gpr[7] = 1;
  const u32 sp = f.cpu().regs.gpr[1];
  EXPECT_EQ(frame_stores_test::frame_stores(f.call(kPobbinContact), sp, 64, 64), std::vector<std::string>{});
  // 0.5 + (-200 / 100) = -1.5, which also shows the weight taken as signed.
  EXPECT_EQ(single(kGround + 0xE0), -1.5f);
}

TEST_F(OlvastraPobbin, ItemStatesDriveTheJointAndSplashes) {
  // State 1: joint 5 back, collision updated.
  frame(1, 1, 0, 0);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), kItemGObj);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(4), kGround + 0xC4);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(5), kGround + 0xE4);
  EXPECT_EQ(args_of(kJointAdd), (std::vector<u32>{5}));
  // An ordinary frame makes two collision updates, as the end-of-frame test checks with state 3;
  // state 1 adds a third for the returned joint.
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 3u);
  // States 2 and 5: a dip only with contacts and no mask.
  for (const u32 s : {2u, 5u}) {
    f.set_u32(kGround + 0xD4, 0);
    frame(s, s, 1, 0);
    EXPECT_EQ(f.calls_to(kDip).size(), 1u) << s;
    // One bit of the contact mask is enough to hold back the dip, even with a contact counted. It
    // has to be cleared by hand again before the next case.
    f.set_u32(kGround + 0xD4, 0x01000000);
    frame(s, s, 1, 0);
    EXPECT_TRUE(f.calls_to(kDip).empty()) << s;
    f.set_u32(kGround + 0xD4, 0);
    frame(s, s, 0, 0);
    EXPECT_TRUE(f.calls_to(kDip).empty()) << s;
  }
  // State 4: a changed count dips, no count rises back, an equal count nothing.
  frame(4, 4, 2, 1);
  EXPECT_EQ(f.calls_to(kDip).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRiseBack).empty());
  frame(4, 4, 0, 1);
  EXPECT_EQ(f.calls_to(kRiseBack).at(0).arg(3), kItemGObj);
  EXPECT_TRUE(f.calls_to(kDip).empty());
  frame(4, 4, 2, 2);
  EXPECT_TRUE(f.calls_to(kDip).empty());
  EXPECT_TRUE(f.calls_to(kRiseBack).empty());
  // State 9: a sound on entry only.
  frame(9, 8, 0, 0);
  EXPECT_EQ(args_of(kSound), (std::vector<u32>{360007}));
  frame(9, 9, 0, 0);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  // State 12: on entry the first-splash flag clears and joint 5 returns.
  f.set_u32(kGround + 0xCC, 1);
  frame(12, 11, 1, 0);
  EXPECT_EQ(word(kGround + 0xCC), 0u);
  EXPECT_EQ(args_of(kJointAdd), (std::vector<u32>{5}));
  EXPECT_EQ(f.calls_to(kDip).size(), 1u);
  f.set_u32(kGround + 0xCC, 1);
  frame(12, 12, 0, 0);
  EXPECT_EQ(word(kGround + 0xCC), 1u);
  EXPECT_TRUE(f.calls_to(kJointAdd).empty());
  EXPECT_TRUE(f.calls_to(kDip).empty());
  // State 8 at y exactly 0: the second splash, once.
  item_y = 0.0f;
  f.set_u32(kGround + 0xD0, 0);
  frame(8, 8, 0, 0);
  EXPECT_EQ(word(kGround + 0xD0), 1u);
  const auto e = f.calls_to(kEffectAt).at(0);
  EXPECT_EQ(e.arg(3), 30007u);
  EXPECT_EQ(e.arg(4), 30u);
  EXPECT_EQ(e.arg(5), kGround + 0xE4);
  EXPECT_EQ(args_of(kSound), (std::vector<u32>{360008}));
  frame(8, 8, 0, 0);
  EXPECT_TRUE(f.calls_to(kEffectAt).empty());
  item_y = 0.5f;
  f.set_u32(kGround + 0xD0, 0);
  frame(8, 8, 0, 0);
  EXPECT_TRUE(f.calls_to(kEffectAt).empty());
}

TEST_F(OlvastraPobbin, EndOfFrameMovesTheJointAndShiftsTheCounters) {
  f.set_f32(kGround + 0xE0, 2.5f);
  // After the state's own work the load goes to the item and is cleared, this frame's count of 4
  // replaces the old 1 at 0xDC, and the count restarts at 0. Shifting after the state's work
  // matters, since state 4 compares the two counts.
  frame(3, 2, 4, 1);
  EXPECT_EQ(f.calls_to(kLoad).at(0).arg(3), kItemGObj);
  EXPECT_EQ(f.calls_to(kLoad).at(0).farg(1), 2.5);
  EXPECT_EQ(word(kGround + 0xC8), 3u);
  EXPECT_EQ(single(joint(0) + 0x38), 1.0f);
  EXPECT_EQ(single(joint(0) + 0x3C), 5.0f);
  EXPECT_EQ(single(joint(0) + 0x40), -2.0f);
  EXPECT_EQ(word(kGround + 0xDC), 4u);
  EXPECT_EQ(word(kGround + 0xD8), 0u);
  EXPECT_EQ(word(kGround + 0xE0), 0u);
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 2u);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
}

TEST_F(OlvastraPobbin, AFallenItemIsReplaced) {
  struct Case {
    f32 y;
    bool replaced;
  };
  // The limit is strict: at exactly -50 the item stays, and the next single-precision value below
  // it is already too low.
  const Case cases[] = {{-50.0f, false}, {std::nextafter(-50.0f, -100.0f), true}, {-1.0e9f, true}};
  for (const Case& k : cases) {
    item_y = k.y;
    for (const u32 o : {0xC8u, 0xCCu, 0xD0u, 0xD8u, 0xDCu}) f.set_u32(kGround + o, 3);
    f.set_f32(kGround + 0xE0, 1.0f);
    frame(7, 7, 3, 3);
    EXPECT_EQ(f.calls_to(kRemove).size(), k.replaced ? 1u : 0u) << k.y;
    if (k.replaced) {
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kItemGObj);
      EXPECT_EQ(args_of(kPrevToCur), (std::vector<u32>{5}));
      EXPECT_EQ(f.calls_to(kMakePobbin).at(0).arg(3), kGObj);
      // State word 0xC4 is included although the report wrote 7 there in this same frame, so the
      // reset must come after the report.
      for (const u32 o : {0xC4u, 0xC8u, 0xCCu, 0xD0u, 0xD8u, 0xDCu, 0xE0u}) EXPECT_EQ(word(kGround + o), 0u) << o;
      // A replacement ends the frame early: the load gathered for the old item is not passed to
      // the new one, and no collision update follows.
      EXPECT_TRUE(f.calls_to(kLoad).empty());
      EXPECT_TRUE(f.calls_to(kUpdateColl).empty());
    } else {
      EXPECT_EQ(f.calls_to(kLoad).size(), 1u);
    }
  }
}

// The item's own countdown query (ported) decides the first splash: the
// stage tests the whole word against 0.
TEST_F(OlvastraPobbin, FirstSplashOverTheItemsCountdownWord) {
  struct Case {
    u32 countdown;
    bool splash;
  };
  // Nonzero words whose low byte, low halfword or sign could mislead a narrower test: 0x100 has a
  // zero low byte, and 0x80000000 has a zero low half and is negative as a signed number.
  const Case cases[] = {{0, true}, {1, false}, {0x80, false}, {0x100, false}, {0x80000000, false}};
  for (const u32 s : {6u, 7u}) {
    for (const Case& k : cases) {
      f.set_u32(kItem + 0xDF4, k.countdown);
      f.set_u32(kGround + 0xCC, 0);
      frame(s, s, 0, 0);
      EXPECT_EQ(f.calls_to(kEffectAt).size(), k.splash ? 1u : 0u) << s << " " << k.countdown;
      EXPECT_EQ(word(kGround + 0xCC), k.splash ? 1u : 0u);
      // Joint 5 is switched off in states 6 and 7 whether or not the splash is due.
      EXPECT_EQ(args_of(kJointOff), (std::vector<u32>{5}));
      if (k.splash) {
        EXPECT_EQ(f.calls_to(kEffectAt)[0].arg(3), 30004u);
        EXPECT_EQ(args_of(kSound), (std::vector<u32>{360010}));
      }
    }
    // Made once until state 12.
    f.set_u32(kItem + 0xDF4, 0);
    f.set_u32(kGround + 0xCC, 1);
    frame(s, s, 0, 0);
    EXPECT_TRUE(f.calls_to(kEffectAt).empty());
  }
}

TEST_F(OlvastraPobbin, FirstSplashIsRaisedByTen) {
  std::vector<u32> at;
  // The point is a local of the routine, so its words are copied while the call is still running;
  // afterwards that stack space is no longer the routine's.
  f.stub(kEffectAt, [&at](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) at.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
    c.regs.gpr[3] = kGen;
  });
  item_y = 0.1f;
  f.set_u32(kItem + 0xDF4, 0);
  const u32 sp = f.cpu().regs.gpr[1];
  frame(6, 6, 0, 0);
  EXPECT_EQ(f.calls_to(kEffectAt).at(0).arg(5), sp - 48 + 0x10);
  EXPECT_EQ(at, (std::vector<u32>{bits(1.0f), bits(0.1f + 10.0f), bits(-2.0f)}));
  // The ten is added to the copy alone. The stored item height stays at 0.1, or the height checks
  // that read it would be off by ten.
  EXPECT_EQ(single(kGround + 0xE8), 0.1f);
}

// OlvastraFloating platform.

TEST_F(OlvastraPlatforms, FloatOnInitAndSetUp) {
  f.set_u8(kGround + 0x10, 0x80);
  f.set_u8(kGround + 0x11, 0xFF);
  f.set_u32(kGround + 0x08, 4);
  f.set_u32(kGround + 0x0C, 4);
  f.set_f32(joint(49) + 0x38, 12.5f);
  f.set_f32(joint(49) + 0x3C, -3.5f);
  // Six words: the targets at 0xCC, 0xD0 and 0xD4, and the eased values at 0xD8, 0xDC and 0xE0.
  // Filling them first proves that set-up clears them.
  for (u32 o = 0xCC; o <= 0xE0; o += 4) f.set_u32(kGround + o, 0x55);
  run(kFloatInit, {kGObj});
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 7u);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(byte(kGround + 0x10), 0x84);
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{5, 6, 2, 3, 1, 4, 49}));
  const auto six = f.calls_to(kSixJoints).at(0);
  // The joints are passed in the reverse of the order in which they were looked up, so the two
  // lists check lookup order and argument order separately.
  const u32 want[] = {4, 1, 3, 2, 6, 5};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(six.arg(3 + k), joint(want[k]));
  EXPECT_EQ(args_of(kJointOff), (std::vector<u32>{1}));
  const auto cb = f.calls_to(kSetCb).at(0);
  EXPECT_EQ(cb.arg(3), 0u);
  EXPECT_EQ(cb.arg(4), kGround);
  EXPECT_EQ(cb.arg(5), kFloatContact);
  EXPECT_EQ(word(kGround + 0xE4), joint(49));
  EXPECT_EQ(single(kGround + 0xC4), 12.5f);
  EXPECT_EQ(single(kGround + 0xC8), -3.5f);
  for (u32 o = 0xCC; o <= 0xE0; o += 4) EXPECT_EQ(word(kGround + o), 0u) << o;
  EXPECT_EQ(f.calls().back().target, kDefer);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), kWaterDevice);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // The device registration it queues.
  f.clear_calls();
  // The deferring routine is a stub that just records, so the function it was given is run by hand
  // here.
  run(kWaterDevice, {kGObj});
  const auto d = f.calls_to(kDeviceReg).at(0);
  EXPECT_EQ(d.arg(3), kGObj);
  EXPECT_EQ(d.arg(4), 6u);
  EXPECT_EQ(d.arg(5), kSplashDevice);
}

TEST_F(OlvastraPlatforms, FloatSetUpWithoutItsJoint) {
  // A missing joint makes set-up assert, but the stub returns and the code goes on. The rest
  // position at 0xC4 and 0xC8 must then stay untouched, while the six target and eased words are
  // still cleared.
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kGround + 0xC4, 0x11);
  f.set_u32(kGround + 0xC8, 0x22);
  for (u32 o = 0xCC; o <= 0xE0; o += 4) f.set_u32(kGround + o, 0x55);
  run(kFloatSetUp, {kGObj});
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kUnitFile);
  EXPECT_EQ(a[0].arg(4), 1132u);
  EXPECT_EQ(a[0].arg(5), 0x804D4708u);
  EXPECT_EQ(word(kGround + 0xE4), 0u);
  EXPECT_EQ(word(kGround + 0xC4), 0x11u);
  EXPECT_EQ(word(kGround + 0xC8), 0x22u);
  for (u32 o = 0xCC; o <= 0xE0; o += 4) EXPECT_EQ(word(kGround + o), 0u) << o;
}

struct OlvastraFloating : OlvastraPlatforms {
  static constexpr f32 kDegree = 0.017453292f;
  OlvastraFloating() {
    // Puts the joint in place directly, so contact and update can be tested without running
    // set-up.
    f.set_u32(kGround + 0xE4, joint(49));
    f.set_f32(joint(49) + 0x38, 20.0f);  // the joint's world x, from the stand-in
    // Entry i lands at offset 4 * i: the limits 0.2, 0.5 and 4.0 are at 0x10, 0x24 and 0x38, and
    // the weight scale 0.75 is at 0x04.
    const f32 p[] = {0.0f, 0.75f, 0.3f,  1.1f,  0.2f,  0.05f, 0.1f,  0.07f, 0.9f,
                     0.5f, 0.04f, 0.06f, 0.33f, 0.25f, 4.0f,  0.02f, 0.08f};
    for (u32 i = 0; i < 17; ++i) f.set_f32(kParams + 4 * i, p[i]);
  }
  f32 param(u32 o) { return single(kParams + o); }
  void contact(f32 x, u32 weight, u32 mode, u8 kind_byte = 0x08) {
    f.set_f32(kColl + 0x04, x);
    f.set_u8(kColl + 0x34, kind_byte);
    f.clear_calls();
    run(kFloatContact, {kGround, 0, kColl, weight, mode});
  }
};

// Repeats the contact's arithmetic in f32 and compares exactly. std::fma stands for a multiply-add
// rounded once; a separate product and sum could differ in the last bit.
TEST_F(OlvastraFloating, ContactTargetsInSinglePrecision) {
  struct Case {
    const char* name;
    f32 x;
    u32 weight, mode;
  };
  const Case cases[] = {
      {"left, far", 0.0f, 3, 2},    {"right, half", 27.5f, 3, 2},  {"above", 20.0f, 7, 2},
      {"left, near", 19.9f, 11, 2}, {"scaled weight", 5.0f, 4, 1}, {"negative weight", 30.0f, 0xFFFFFFFE, 2},
  };
  for (const Case& k : cases) {
    // The targets start nonzero to show that a contact adds to them and does not overwrite them.
    for (u32 o = 0xCC; o <= 0xD4; o += 4) f.set_f32(kGround + o, 0.0625f);
    contact(k.x, k.weight, k.mode);
    i32 weight = i32(k.weight);
    // Mode 1 scales the weight and cuts it back to a whole number: 4 * 0.75 = 3. Mode 2 takes it
    // as it is.
    if (k.mode == 1) weight = i32(std::trunc(f32(weight) * param(0x04)));
    const f32 dx = k.x - 20.0f;
    // Distance from the joint, full at 15 units: 27.5 is 7.5 away and gives 0.5, while 0 is 20
    // away and is held at 1. Directly above it is 0, so the contact just sinks the platform.
    f32 t = std::fabs(dx) / 15.0f;
    if (t > 1.0f) t = 1.0f;
    const f32 w = f32(weight);
    const f32 angle = t * (kDegree * std::fma(w, param(0x08), param(0x0C)));
    const f32 side = t * std::fma(w, param(0x1C), param(0x20));
    const f32 sink = std::fma(w, param(0x30), param(0x34));
    f32 cc = 0.0625f, d0 = 0.0625f, d4 = 0.0625f;
    // Left of the joint raises tilt and side shift, right lowers them. For the first case the
    // angle is 2 degrees, so the tilt becomes about 0.097; the shift 0.0625 + 1.11 is cut to 0.5;
    // the sink is 1.24, giving about -1.18 at 0xD4.
    if (dx < 0) {
      cc = cc + angle;
      if (cc > param(0x10)) cc = param(0x10);
      d0 = d0 + side;
      if (d0 > param(0x24)) d0 = param(0x24);
    } else {
      cc = cc - angle;
      if (cc < -param(0x10)) cc = -param(0x10);
      d0 = d0 - side;
      if (d0 < -param(0x24)) d0 = -param(0x24);
    }
    d4 = d4 - sink;
    if (d4 < -param(0x38)) d4 = -param(0x38);
    EXPECT_EQ(single(kGround + 0xCC), cc) << k.name;
    EXPECT_EQ(single(kGround + 0xD0), d0) << k.name;
    EXPECT_EQ(single(kGround + 0xD4), d4) << k.name;
    EXPECT_EQ(f.calls_to(kLocal).at(0).arg(3), joint(49));
    EXPECT_EQ(f.calls_to(kLocal).at(0).arg(4), 0u);
  }
}

// The weight's scaling and its conversions are made in registers: no store
// into the frame but the back chain and the joint position asked for.
TEST_F(OlvastraFloating, AContactsWeightIsConvertedWithoutFrameStores) {
  frame_stores_test::plant_conversion_idioms(f, kFloatContact + 564 - 0x20, 0x40);
  f.set_f32(kColl + 0x04, 5.0f);
  f.set_u8(kColl + 0x34, 0x08);
  for (const u32 mode : {1u, 2u}) {
    SCOPED_TRACE(mode);
    u32 n = 3;
    for (const u32 a : {kGround, 0u, kColl, 4u, mode}) f.cpu().regs.gpr[n++] = a;
    const u32 sp = f.cpu().regs.gpr[1], position = sp - 96 + 0x20;
    std::vector<std::string> stores;
    // Each entry begins with the store's address in eight hex digits. The twelve bytes of the
    // joint position are let through, since the position query has to write them there.
    for (const auto& t : frame_stores_test::frame_stores(f.call(kFloatContact), sp, 96)) {
      const u32 addr = u32(std::stoul(t.substr(0, 8), nullptr, 16));
      if (addr < position || addr >= position + 12) stores.push_back(t);
    }
    EXPECT_EQ(stores, std::vector<std::string>{});
  }
}

TEST_F(OlvastraFloating, ContactKindsBoundsAndMissingJoint) {
  // Refused kinds must return before the joint's position is asked for. 0x80 has just the top bit
  // set and is refused, while 0x88 below counts.
  for (const u8 b : {u8(0x00), u8(0x10), u8(0x20), u8(0x48), u8(0x80)}) {
    f.set_f32(kGround + 0xD4, 0.0f);
    contact(0.0f, 5, 2, b);
    EXPECT_EQ(word(kGround + 0xD4), 0u) << int(b);
    EXPECT_TRUE(f.calls_to(kLocal).empty());
  }
  for (const u8 b : {u8(0x18), u8(0x88), u8(0x98)}) {
    f.set_f32(kGround + 0xD4, 0.0f);
    contact(0.0f, 5, 2, b);
    EXPECT_NE(word(kGround + 0xD4), 0u) << int(b);
  }
  // Bounds: many heavy contacts stay within them.
  f.set_f32(kGround + 0xCC, 0.0f);
  f.set_f32(kGround + 0xD0, 0.0f);
  f.set_f32(kGround + 0xD4, 0.0f);
  // With a weight of 1000 one contact already passes all three limits, so the repeats check that
  // the values stay exactly on them. The contacts from the right then carry tilt and shift over to
  // the opposite limits.
  for (u32 k = 0; k < 40; ++k) contact(0.0f, 1000, 2);
  EXPECT_EQ(single(kGround + 0xCC), param(0x10));
  EXPECT_EQ(single(kGround + 0xD0), param(0x24));
  EXPECT_EQ(single(kGround + 0xD4), -param(0x38));
  for (u32 k = 0; k < 80; ++k) contact(40.0f, 1000, 2);
  EXPECT_EQ(single(kGround + 0xCC), -param(0x10));
  EXPECT_EQ(single(kGround + 0xD0), -param(0x24));
  // No joint: nothing stored.
  f.set_u32(kGround + 0xE4, 0);
  f.set_f32(kGround + 0xD4, 0.0f);
  contact(0.0f, 5, 1);
  EXPECT_EQ(word(kGround + 0xD4), 0u);
  EXPECT_TRUE(f.calls_to(kLocal).empty());
}

TEST_F(OlvastraFloating, UpdateEasesWritesTheJointAndClearsTargets) {
  struct Case {
    const char* name;
    f32 cc, d0, d4, d8, dc, e0;
  };
  const Case cases[] = {
      {"from rest", 0.3f, 0.2f, -1.0f, 0.0f, 0.0f, 0.0f},
      {"tilting further", 0.3f, 0.2f, -1.0f, 0.1f, 0.05f, -0.5f},
      {"settling", 0.0f, 0.0f, 0.0f, 0.1f, -0.05f, -0.5f},
      {"target past zero", -0.3f, 0.2f, 0.0f, 0.1f, -0.05f, 0.25f},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_f32(kGround + 0xC4, 30.0f);
    f.set_f32(kGround + 0xC8, -8.0f);
    f.set_f32(kGround + 0xCC, k.cc);
    f.set_f32(kGround + 0xD0, k.d0);
    f.set_f32(kGround + 0xD4, k.d4);
    f.set_f32(kGround + 0xD8, k.d8);
    f.set_f32(kGround + 0xDC, k.dc);
    f.set_f32(kGround + 0xE0, k.e0);
    run(kFloatUpdate, {kGObj});
    // A value moving away from zero uses the first rate, one returning or starting at zero the
    // second. Tilting further: 0.1 + 0.2 * 0.05 = 0.11; settling: 0.1 - 0.1 * 0.1 = 0.09.
    f32 d = k.cc - k.d8;
    const f32 d8 = std::fma(d, (-k.d8) * d < 0 ? param(0x14) : param(0x18), k.d8);
    d = k.d0 - k.dc;
    const f32 dc = std::fma(d, (-k.dc) * d < 0 ? param(0x28) : param(0x2C), k.dc);
    d = k.d4 - k.e0;
    // Height picks its rate by direction alone, 0.08 down and 0.02 up: from -0.5 towards -1 it
    // goes to -0.54, and towards 0 to -0.49.
    const f32 e0 = std::fma(d, d < 0 ? param(0x40) : param(0x3C), k.e0);
    EXPECT_EQ(single(kGround + 0xD8), d8) << k.name;
    EXPECT_EQ(single(kGround + 0xDC), dc) << k.name;
    EXPECT_EQ(single(kGround + 0xE0), e0) << k.name;
    EXPECT_EQ(single(joint(49) + 0x24), d8) << k.name;
    // The eased offsets are added to the rest position from set-up and not to the joint's current
    // place, so they do not pile up from frame to frame.
    EXPECT_EQ(single(joint(49) + 0x38), 30.0f + dc) << k.name;
    EXPECT_EQ(single(joint(49) + 0x3C), -8.0f + e0) << k.name;
    // The targets last one frame. Contacts have to build them up again, and without any the
    // platform eases back to rest.
    for (const u32 o : {0xCCu, 0xD0u, 0xD4u}) EXPECT_EQ(word(kGround + o), 0u);
    EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  }
}

TEST_F(OlvastraFloating, UpdateDirtyRuleQuaternionAndNoJoint) {
  // Either of the flags 0x02000000 and 0x40 in the joint's word 0x14 is enough to keep the update
  // from marking it dirty.
  f.set_u32(joint(49) + 0x14, 0x02000000);
  run(kFloatUpdate, {kGObj});
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  f.clear_calls();
  f.set_u32(joint(49) + 0x14, 0x00000040);
  run(kFloatUpdate, {kGObj});
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  f.clear_calls();
  // With this flag, writing the rotation asserts, and the report names the joint's file instead of
  // the platform unit's.
  f.set_u32(joint(49) + 0x14, 0x00020000);
  run(kFloatUpdate, {kGObj});
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), kJointFile);
  EXPECT_EQ(a[0].arg(4), 682u);
  EXPECT_EQ(a[0].arg(5), 0x803E3FE0u);
  f.clear_calls();
  f.set_u32(kGround + 0xE4, 0);
  // Without a joint the update leaves at once: the target keeps its 0.5 where a normal update
  // would clear it, and no call is made.
  f.set_f32(kGround + 0xCC, 0.5f);
  run(kFloatUpdate, {kGObj});
  EXPECT_EQ(single(kGround + 0xCC), 0.5f);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(OlvastraFloating, ProcessOrder) {
  run(kFloatProcess, {kGObj});
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kUpdateColl || c.target == kListStep || c.target == kDirty) order.push_back(c.target);
  // The joint is moved first, so the collision update that follows works from this frame's
  // position; the list step comes last.
  EXPECT_EQ(order, (std::vector<u32>{kDirty, kDirty, kDirty, kUpdateColl, kListStep}));
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace stage_olvastra_platforms_test
}  // namespace korv::game::stage_olvastra_platforms_test
