// The joint helpers of the fighter common unit on the port fixture: the
// saved bone-4 translation and its scaled follow while the joint's matrix is
// pending, the floor tilt of part 0, and the single accessory tree with its
// animation, with their assertion texts and return addresses.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Drives five joint routines of the fighter unit, with their callees stubbed and their call sites
// planted by the fixture constructor. The constructor also links an object to a fighter, a parts
// table and one joint, which the save and follow tests share. Each test sets registers and memory,
// runs a routine, and checks its stores and the calls recorded since a remembered position. By
// default the assertion stub returns, so a test can also see what a routine does after a failed
// assertion; one test makes it throw instead.
constexpr u32 ftCommon_8007E358 = 0x8007E358;
constexpr u32 ftCommon_8007E3EC = 0x8007E3EC;
constexpr u32 ftCommon_8007E5AC = 0x8007E5AC;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007E690 = 0x8007E690;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kParts = 0x80520000;
constexpr u32 kJoint = 0x80530000;
// The index that the stubbed look-up returns. It differs from the 4 that is passed in, so using
// the argument in place of the result would miss the joint.
constexpr u32 kBone = 7;

// Thrown by the assertion stub to leave a guest call at the point of the assertion.
struct AssertStop {};

class Sub26BoneAccessory : public ::testing::Test {
 protected:
  Sub26BoneAccessory() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    // A parts entry is 16 bytes with the joint pointer first, so entry 7 is at byte 112.
    f.set_u32(kParts + 16 * kBone, kJoint);
    f.stub(ftParts_GetBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kBone; });
    for (const u32 t :
         {ftPartSetRotZ, TUL_JObjSetMtxDirtySub, TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, OSReport, kAssert})
      f.stub(t);
    engine_smoke::plant_bl_calls(f, ftCommon_8007E358, {ftParts_GetBoneIndex, kAssert, kAssert});
    // Every site needs its place in the list, including those no test reaches, because a site's
    // return address is its position: the first returns at +4, the second at +8.
    engine_smoke::plant_bl_calls(
        f, ftCommon_8007E3EC,
        {ftParts_GetBoneIndex, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, TUL_JObjSetMtxDirtySub});
    engine_smoke::plant_bl_calls(f, ftCommon_8007E5AC, {atan2f, kAssert, ftPartSetRotZ});
    engine_smoke::plant_bl_calls(f, ftCommon_SetAccessory, {OSReport, kAssert, TUL_JObjLoadJoint});
    engine_smoke::plant_bl_calls(f, ftCommon_8007E690, {TUL_JObjAddAnimAll, TUL_JObjReqAnimAll});
  }
  void set_vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }
  // Returns raw words, so that comparisons are exact for signed zeros too.
  std::vector<u32> vec(u32 addr) {
    return {rt::read32(f.cpu(), addr), rt::read32(f.cpu(), addr + 4), rt::read32(f.cpu(), addr + 8)};
  }
  // Copies the calls recorded from an index on, which separates one case's calls from earlier
  // ones.
  std::vector<testing::StubCall> made(u32 from) const { return {f.calls().begin() + from, f.calls().end()}; }
  testing::PortFixture f;
};

// An assertion receives the address of the file text in r3, the line in r4 and the address of the
// condition text in r5. The return address tells which of several assertion sites was taken.
void expect_assert(const testing::StubCall& c, u32 file, u32 line, u32 condition, u32 lr) {
  EXPECT_EQ(c.target, kAssert);
  EXPECT_EQ(c.arg(3), file);
  EXPECT_EQ(c.arg(4), line);
  EXPECT_EQ(c.arg(5), condition);
  EXPECT_EQ(c.lr, lr);
}

TEST_F(Sub26BoneAccessory, SavingCopiesTheBoneTranslation) {
  set_vec(kJoint + 0x38, 1.5f, -2.25f, 1e-3f);
  f.cpu().regs.gpr[3] = kGObj;
  const auto stores = fighter_stores(f.call(ftCommon_8007E358));
  EXPECT_EQ(vec(kFighter + 0x1A7C), (std::vector<u32>{bits(1.5f), bits(-2.25f), bits(1e-3f)}));
  // Every fighter or data store must fall between 0x80501A00 and 0x80501AFF, so the joint at
  // 0x80530000 is left untouched.
  for (const std::string& s : stores) EXPECT_EQ(s.substr(0, 6), "80501A") << s;
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(f.calls()[0].arg(4), 4u);
  EXPECT_EQ(f.calls()[0].lr, ftCommon_8007E358 + 4);
}

TEST_F(Sub26BoneAccessory, SavingReadsTheWholeTranslationBeforeWriting) {
  // The joint's translation starts 4 bytes below the saved copy: a copy that
  // wrote before reading would smear its first word.
  const u32 joint = kFighter + 0x1A78 - 0x38;
  // Puts the joint inside the fighter record so that source and target overlap by two words.
  // Copying word by word from the front would end as 1, 1, 1.
  f.set_u32(kParts + 16 * kBone, joint);
  set_vec(kFighter + 0x1A78, 1.0f, 2.0f, 3.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(ftCommon_8007E358);
  EXPECT_EQ(vec(kFighter + 0x1A7C), (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
}

TEST_F(Sub26BoneAccessory, BoneWithoutAJointAsserts) {
  f.set_u32(kParts + 16 * kBone, 0);
  // The joint is null here, so the call has to end at the assertion rather than run on with it.
  f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  struct Case {
    u32 fn, line, lr;
  };
  // The pending test of the follow asserts first (line 564), the save at once (979).
  for (const Case k : {Case{ftCommon_8007E358, 979, 8}, Case{ftCommon_8007E3EC, 564, 8}}) {
    SCOPED_TRACE(k.line);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(k.fn), AssertStop);
    const auto calls = made(before);
    // The look-up and one assertion: the throw kept the routine from going further.
    ASSERT_EQ(calls.size(), 2u);
    expect_assert(calls[1], 0x804D3A74, k.line, 0x804D3A7C, k.fn + k.lr);
  }
}

TEST_F(Sub26BoneAccessory, FollowScalesTheMoveWhileTheMatrixIsPending) {
  struct Case {
    const char* name;
    u32 flags;
    f32 scale;
    bool pending;
  };
  // The follow needs bit 0x40 set and bit 0x00800000 clear. 0xFF7FFFFF has every bit but the
  // second, 0xFF7FFFBF lacks 0x40 as well, and 0x00800040 has both, so the last two leave the
  // joint alone.
  const Case cases[] = {
      {"pending, half-way", 0x40, 0.5f, true},
      {"pending, scale one", 0x02000040, 1.0f, true},
      {"pending, scale zero puts the joint back", 0x40, 0.0f, true},
      {"pending, an odd scale", 0xFF7FFFFF, 0.3f, true},
      {"not pending", 0xFF7FFFBF, 0.5f, false},
      {"never pending", 0x00800040, 0.5f, false},
  };
  constexpr f32 kSaved[3] = {1.0f, -0.7f, 3.1f};
  constexpr f32 kNew[3] = {2.2f, 0.4f, -1.3f};
  // The routine's local vector, 8 bytes into a 40-byte frame below the stack top. It holds the
  // move, new minus saved.
  constexpr u32 kV = testing::kStackTop - 40 + 8;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both vectors are set again each time, since a pending case overwrites them.
    set_vec(kFighter + 0x1A7C, kSaved[0], kSaved[1], kSaved[2]);
    set_vec(kJoint + 0x38, kNew[0], kNew[1], kNew[2]);
    f.set_u32(kJoint + 0x14, k.flags);
    f.set_f32(kFighter + 0x1A6C, k.scale);
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = f.call(ftCommon_8007E3EC);
    const auto calls = made(before);
    ASSERT_EQ(calls.size(), 1u);  // the bone look-up; the matrix is not marked
    EXPECT_EQ(calls[0].lr, ftCommon_8007E3EC + 4);
    if (!k.pending) {
      EXPECT_TRUE(fighter_stores(log).empty());
      // An overlap test by byte range, so that a store of any width touching the 12 bytes of the
      // vector is caught.
      for (const auto& e : log) EXPECT_FALSE(e.addr + e.data.size() > kV && e.addr < kV + 12) << std::hex << e.addr;
      EXPECT_EQ(vec(kJoint + 0x38), (std::vector<u32>{bits(kNew[0]), bits(kNew[1]), bits(kNew[2])}));
      continue;
    }
    std::vector<u32> saved, diff;
    for (u32 a = 0; a < 3; ++a) {
      // The new position is saved + (new - saved) x scale: for x at scale 0.5, 1.0 + 1.2 x 0.5 =
      // 1.6. The PowerPC helpers are used because the multiply and add are fused and rounded once,
      // which plain host arithmetic need not reproduce.
      const f64 d = ppc::fsubs(f64(kNew[a]), f64(kSaved[a]));
      diff.push_back(ppc::stfs_bits(d));
      saved.push_back(ppc::stfs_bits(ppc::fmadds(d, f64(k.scale), f64(kSaved[a]))));
    }
    EXPECT_EQ(vec(kV), diff);
    EXPECT_EQ(vec(kFighter + 0x1A7C), saved);
    EXPECT_EQ(vec(kJoint + 0x38), saved);
    // At scale 0 the move vanishes, and the saved values must come back bit for bit.
    if (k.scale == 0.0f) {
      EXPECT_EQ(saved, (std::vector<u32>{bits(kSaved[0]), bits(kSaved[1]), bits(kSaved[2])}));
    }
    // The saved components in the order x, y, z.
    std::vector<u32> order;
    for (const auto& e : log)
      if (e.addr >= kFighter + 0x1A7C && e.addr < kFighter + 0x1A88 && e.data.size() == 4) order.push_back(e.addr);
    EXPECT_EQ(order, (std::vector<u32>{kFighter + 0x1A7C, kFighter + 0x1A80, kFighter + 0x1A84}));
  }
}

TEST_F(Sub26BoneAccessory, FloorTiltTurnsPartZeroAgainstTheNormal) {
  struct Case {
    const char* name;
    f32 nx, ny, angle;
    u32 airborne;
  };
  // The angle is what the stubbed arc tangent returns, so the expected turn is simply its
  // negative: -0.5236 on the slope becomes 0.5236.
  const Case cases[] = {
      {"flat floor", 0.0f, 1.0f, 0.0f, 0},
      {"slope", -0.5f, 0.866f, -0.5236f, 0},
      {"airborne: asserts, then tilts all the same", 0.25f, 0.9f, 0.27f, 1},
      {"NaN angle: the sign flips all the same", 0.0f, 0.0f, std::numeric_limits<f32>::quiet_NaN(), 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_f32(kFighter + 0x844, k.nx);
    f.set_f32(kFighter + 0x848, k.ny);
    f.set_u32(kFighter + 0xE0, k.airborne);
    const f32 angle = k.angle;
    f.stub(atan2f, [angle](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(angle); });
    const u32 before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(fighter_stores(f.call(ftCommon_8007E5AC)).empty());
    const auto calls = made(before);
    // The arc tangent comes first, then the assertion if airborne, then the turn. The assertion
    // stub returns, so the turn is made in every case.
    ASSERT_EQ(calls.size(), k.airborne ? 3u : 2u);
    EXPECT_EQ(calls[0].target, atan2f);
    EXPECT_EQ(calls[0].farg(1), f64(k.nx));
    EXPECT_EQ(calls[0].farg(2), f64(k.ny));
    EXPECT_EQ(calls[0].lr, ftCommon_8007E5AC + 4);
    if (k.airborne) expect_assert(calls[1], 0x803C0D58, 1146, 0x803C0DB0, ftCommon_8007E5AC + 8);
    const auto& tilt = calls.back();
    EXPECT_EQ(tilt.target, ftPartSetRotZ);
    EXPECT_EQ(tilt.arg(3), kFighter);
    EXPECT_EQ(tilt.arg(4), 0u);
    // Bits are compared because a NaN never equals itself and -0.0 equals 0.0 as a number, which
    // would hide the sign.
    EXPECT_EQ(std::bit_cast<u64>(tilt.farg(1)), std::bit_cast<u64>(-f64(k.angle)));  // -0.0 on a flat floor
    EXPECT_EQ(tilt.lr, ftCommon_8007E5AC + 12);
  }
}

TEST_F(Sub26BoneAccessory, OneAccessoryTreeAndItsAnimation) {
  constexpr u32 kDesc = 0x80540000, kTree = 0x80541000, kOther = 0x80542000, kAnim = 0x80543000;
  // r3 carries the descriptor in and the tree out. Two different trees let the test tell the first
  // accessory from the second.
  f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kDesc ? kTree : kOther; });

  // Without an accessory the animation does nothing.
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kAnim;
  EXPECT_TRUE(fighter_stores(f.call(ftCommon_8007E690)).empty());
  EXPECT_TRUE(f.calls().empty());

  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kDesc;
  EXPECT_EQ(fighter_stores(f.call(ftCommon_SetAccessory)), (std::vector<std::string>{store(kFighter + 0x20A0, kTree)}));
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, TUL_JObjLoadJoint);
  EXPECT_EQ(f.calls()[0].lr, ftCommon_SetAccessory + 12);

  // A second one: reported and asserted, then stored over the first.
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kDesc + 0x10;
  EXPECT_EQ(fighter_stores(f.call(ftCommon_SetAccessory)),
            (std::vector<std::string>{store(kFighter + 0x20A0, kOther)}));
  // Skips the load made for the first accessory.
  auto calls = made(1);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target, OSReport);
  EXPECT_EQ(calls[0].arg(3), 0x803C0DD0u);
  // OSReport takes variable arguments, and the PowerPC ABI has the caller state whether any are
  // floating-point; none are here.
  EXPECT_FALSE(calls[0].float_args());
  EXPECT_EQ(calls[0].lr, ftCommon_SetAccessory + 4);
  expect_assert(calls[1], 0x803C0D58, 1158, 0x804D3A70, ftCommon_SetAccessory + 8);
  EXPECT_EQ(calls[2].arg(3), kDesc + 0x10);

  // The animation goes onto the tree, the request onto the tree read again.
  f.stub(TUL_JObjAddAnimAll, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x20A0, kTree); });
  // The slot holds kOther at this point, and the stub changes it to kTree during the first call.
  // The request must therefore receive kTree, which a pointer kept from before that call would not
  // give.
  const u32 before = u32(f.calls().size());
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kAnim;
  f.call(ftCommon_8007E690);
  calls = made(before);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, TUL_JObjAddAnimAll);
  EXPECT_EQ(calls[0].arg(3), kOther);
  EXPECT_EQ(calls[0].arg(4), kAnim);
  EXPECT_EQ(calls[0].arg(5), 0u);
  EXPECT_EQ(calls[0].arg(6), 0u);
  EXPECT_EQ(calls[0].lr, ftCommon_8007E690 + 4);
  EXPECT_EQ(calls[1].target, TUL_JObjReqAnimAll);
  EXPECT_EQ(calls[1].arg(3), kTree);
  // All bits zero means +0.0; a negative zero would fail.
  EXPECT_EQ(std::bit_cast<u64>(calls[1].farg(1)), 0u);
  EXPECT_EQ(calls[1].lr, ftCommon_8007E690 + 8);
}

}  // namespace
}  // namespace korv::game::sub26_tests
