// Particle commands on the application transform, the drawing state and the
// joint targets: the transform bake, the alpha-compare fade with its rebase,
// flag 0x200, the rotation fade, the aim at a joint and the joint pull.
#include "sub39_interpreter.h"

namespace korv::game::sub39_tests {
namespace {

// Addresses of the transform block, its owner and a joint. The owner's address is just compared as
// an argument, so nothing is set up behind it.
constexpr u32 kAppSrt = 0x80720000;
constexpr u32 kOwner = 0x80730000;
constexpr u32 kJoint = 0x80740000;

class DrawCommands : public Interp {
 protected:
  DrawCommands() {
    blank(kAppSrt, 0x100);
    blank(kJoint, 0x100);
    f.stub(guest::tul_803983A4);
    // The stub writes the test's own matrix to the address in the first argument, so the expected
    // position does not depend on how a matrix is built from scale, rotation and translation. The
    // array is read at call time, so a test may change it after construction.
    f.stub(guest::TUL_MtxSRT, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(matrix[i]));
    });
  }
  // Three rows of four, with the translation as the last number of each row; identity by default.
  f32 matrix[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

TEST_F(DrawCommands, BakeTransformsThePositionRowByRowAndDetaches) {
  struct Case {
    const char* what;
    f32 m[12];
    f32 p[3];
  };
  // The position is updated in place, one row after the other. In the second case x becomes 2 * 3
  // = 6, and y, which copies x, then becomes 6 and not 3.
  const Case cases[] = {
      {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}, {1.5f, -2.5f, 3.0f}},
      {"rows use the new x", {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, {3.0f, 5.0f, 7.0f}},
      {"general", {0.5f, -1.25f, 0.75f, 10, 1.1f, 0.9f, -0.3f, -20, 0.2f, 0.4f, 1.7f, 30}, {1.1f, 2.2f, -3.3f}},
      {"unrounded multipliers",
       {1.0000001f, 0.3333333f, 7e-39f, 1e-7f, 0.9999999f, 3.0000002f, 1e30f, 0, 2, 2, 2, 2},
       {1.0000003f, -0.1f, 1e-30f}},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      make({0xB2});
      f.set_u16(kP + pt::life, 1);
      for (u32 i = 0; i < 12; ++i) matrix[i] = c.m[i];
      for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::position + 4 * i, c.p[i]);
      f.set_u32(kP + pt::appSrt, kAppSrt);
      f.set_u32(kAppSrt + srt::owner, kOwner);
      // Two references, so that one is left after the detach and the block can still be checked
      // for a count of 1.
      f.set_u16(kAppSrt + srt::refCount, 2);
      const std::size_t follows = f.calls_to(guest::tul_803983A4).size();
      run();
      const auto m = [&](u32 i, u32 j) { return f64(c.m[4 * i + j]); };
      const f64 x = c.p[0], y = c.p[1], z = c.p[2];
      // The expected value follows the instruction order: y's product is rounded, x and z are
      // fused in, and the translation is added last. Later rows use x1 and y1, the results already
      // stored. The comparison is on bits, so the order and the fusing have to match.
      const f64 x1 = ppc::fadds(m(0, 3), ppc::fmadds(m(0, 2), z, ppc::fmadds(m(0, 0), x, ppc::fmuls(m(0, 1), y))));
      const f64 y1 = ppc::fadds(m(1, 3), ppc::fmadds(m(1, 2), z, ppc::fmadds(m(1, 0), x1, ppc::fmuls(m(1, 1), y))));
      const f64 z1 = ppc::fadds(m(2, 3), ppc::fmadds(m(2, 2), z, ppc::fmadds(m(2, 0), x1, ppc::fmuls(m(2, 1), y1))));
      EXPECT_EQ(u32_at(kP + pt::position), ppc::stfs_bits(x1));
      EXPECT_EQ(u32_at(kP + pt::position + 4), ppc::stfs_bits(y1));
      EXPECT_EQ(u32_at(kP + pt::position + 8), ppc::stfs_bits(z1));
      ASSERT_EQ(f.calls_to(guest::tul_803983A4).size(), follows + 1);
      EXPECT_EQ(f.calls_to(guest::tul_803983A4).back().arg(3), kOwner);
      const auto srt_call = f.calls_to(guest::TUL_MtxSRT).back();
      // The matrix is written into the transform block itself, at +0x34, and the other inputs are
      // also taken from that block. The last argument is null.
      EXPECT_EQ(srt_call.arg(3), kAppSrt + 0x34);
      EXPECT_EQ(srt_call.arg(4), kAppSrt + 0x24);
      EXPECT_EQ(srt_call.arg(5), kAppSrt + 0x14);
      EXPECT_EQ(srt_call.arg(6), kAppSrt + 0x08);
      EXPECT_EQ(srt_call.arg(7), 0u);
      // The detach has two halves: the particle's pointer is cleared and the block's reference
      // count drops by one.
      EXPECT_EQ(u32_at(kP + pt::appSrt), 0u);
      EXPECT_EQ(u16_at(kAppSrt + srt::refCount), 1);
      expect_consumed();
    }
  }
}

TEST_F(DrawCommands, BakeDoesNothingWithoutATransformOrWhileFrozen) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen);
    // Two bakes in a row must both be skipped. In the frozen case the pointer has to survive, so
    // the particle stays attached to the transform.
    make({0xB2, 0xB2});
    f.set_f32(kP + pt::position, 4.0f);
    f.set_u32(kP + pt::appSrt, frozen ? kAppSrt : 0);
    f.set_u8(kAppSrt + srt::frozen, 1);
    run();
    EXPECT_TRUE(f.calls_to(guest::TUL_MtxSRT).empty());
    EXPECT_TRUE(f.calls_to(guest::tul_803983A4).empty());
    EXPECT_EQ(u32_at(kP + pt::appSrt), frozen ? kAppSrt : 0u);
    EXPECT_EQ(f32_at(kP + pt::position), 4.0f);
    expect_consumed();
  }
}

TEST_F(DrawCommands, BakeTwiceDetachesOnce) {
  make({0xB2, 0xB2});
  f.set_u16(kP + pt::life, 1);
  f.set_u32(kP + pt::appSrt, kAppSrt);
  // The second command finds the pointer already cleared, so the count goes from 3 to 2 and not to
  // 1.
  f.set_u16(kAppSrt + srt::refCount, 3);
  run();
  EXPECT_EQ(f.calls_to(guest::TUL_MtxSRT).size(), 1u);
  EXPECT_EQ(u16_at(kAppSrt + srt::refCount), 2);
}

TEST_F(DrawCommands, AlphaCompareFade) {
  struct Case {
    const char* what;
    std::vector<u8> count;
    u16 frames;
    bool at_once;
  };
  const Case cases[] = {
      {"count 0: at once", {0x00}, 0, true},
      {"two-byte count 0: at once", {0x80, 0x00}, 0, true},
      {"300 frames", {0x81, 0x2C}, 300, false},
      {"5 frames", {0x05}, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(cat({{0xB3}, c.count, {0x47, 0x20, 0xE0}}));
    f.set_u16(kP + pt::life, 1);
    f.set_u8(kP + pt::alphaRef, 1);
    f.set_u8(kP + pt::alphaRef + 1, 255);
    // A leftover timer without a fade length must not cause a rebase, or the references 1 and 255
    // would move; the command overwrites it with the new count.
    f.set_u16(kP + pt::alphaRefTimer, 77);
    run();
    // The mode byte takes effect at once whatever the count is; just the two references fade.
    EXPECT_EQ(u8_at(kP + pt::alphaMode), 0x47);
    EXPECT_EQ(u8_at(kP + pt::alphaRefTarget), 0x20);
    EXPECT_EQ(u8_at(kP + pt::alphaRefTarget + 1), 0xE0);
    EXPECT_EQ(u16_at(kP + pt::alphaRefFadeLen), c.frames);
    EXPECT_EQ(u16_at(kP + pt::alphaRefTimer), c.frames);
    EXPECT_EQ(u8_at(kP + pt::alphaRef), c.at_once ? 0x20 : 1);
    EXPECT_EQ(u8_at(kP + pt::alphaRef + 1), c.at_once ? 0xE0 : 255);
    expect_consumed();
  }
}

TEST_F(DrawCommands, AlphaCompareFadeRebasesARunningFade) {
  struct Case {
    const char* what;
    u16 len, timer;
    u8 ref[2], end[2];
  };
  // The refs and ends run in opposite directions, so rounding is seen from both sides, and the
  // timers include both ends of a fade.
  const Case cases[] = {
      {"halfway", 20, 10, {0, 255}, {200, 55}},
      {"a third left, one below the end", 3, 1, {99, 10}, {100, 9}},
      {"nothing left", 4, 0, {12, 34}, {56, 78}},
      {"all left", 7, 7, {12, 34}, {56, 78}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({0xB3, 0x05, 0x33, 0x01, 0x02});
    f.set_u16(kP + pt::life, 1);
    f.set_u16(kP + pt::alphaRefFadeLen, c.len);
    f.set_u16(kP + pt::alphaRefTimer, u16(c.timer + 1));  // the frame's own fade step runs first
    for (u32 i = 0; i < 2; ++i) {
      f.set_u8(kP + pt::alphaRef + i, c.ref[i]);
      f.set_u8(kP + pt::alphaRefTarget + i, c.end[i]);
    }
    std::vector<u8> want;
    const i32 fraction = i32(u32(c.timer) << 16) / i32(c.len);
    // The shift rounds down. With one of three frames left the fraction is 21845, so from 99
    // toward 100 gives 100 - 1 = 99, while from 10 toward 9 gives 9 + 0 = 9.
    for (u32 i = 0; i < 2; ++i) want.push_back(u8(c.end[i] + ((fraction * (i32(c.ref[i]) - i32(c.end[i]))) >> 16)));
    if (c.timer == 0) want = {c.end[0], c.end[1]};  // the fade ended in this frame's step
    run();
    EXPECT_EQ(u8_at(kP + pt::alphaRef), want[0]);
    EXPECT_EQ(u8_at(kP + pt::alphaRef + 1), want[1]);
    EXPECT_EQ(u16_at(kP + pt::alphaRefTimer), 5);
  }
}

TEST_F(DrawCommands, RebaseFixedValues) {
  // 20-frame fade with 10 left, reference 0 from 0 toward 200: 100.
  make({0xB3, 0x05, 0x33, 0x01, 0x02});
  f.set_u16(kP + pt::life, 1);
  f.set_u16(kP + pt::alphaRefFadeLen, 20);
  // Stored as 11 because the frame's step takes one off before the command runs. The results here
  // are written as plain numbers, so they also guard the formula used in the test above.
  f.set_u16(kP + pt::alphaRefTimer, 11);
  f.set_u8(kP + pt::alphaRef, 0);
  f.set_u8(kP + pt::alphaRefTarget, 200);
  run();
  EXPECT_EQ(u8_at(kP + pt::alphaRef), 100);
  // 3-frame fade with 1 left, one below the end value: stays one below.
  make({0xB3, 0x05, 0x33, 0x01, 0x02});
  f.set_u16(kP + pt::life, 1);
  f.set_u16(kP + pt::alphaRefFadeLen, 3);
  f.set_u16(kP + pt::alphaRefTimer, 2);
  f.set_u8(kP + pt::alphaRef, 99);
  f.set_u8(kP + pt::alphaRefTarget, 100);
  run();
  EXPECT_EQ(u8_at(kP + pt::alphaRef), 99);
}

TEST_F(DrawCommands, Flag200) {
  // Setting the flag twice must be the same as setting it once. The other bits are chosen so that
  // a change to a neighbour would show: 0x1001 becomes 0x1201, and clearing turns 0x7FFFF7FF into
  // 0x7FFFF5FF.
  make({0xB4, 0xB4});
  f.set_u32(kP + pt::flags, 0x1001);
  f.set_u16(kP + pt::life, 1);
  run();
  EXPECT_EQ(u32_at(kP + pt::flags), 0x1201u);
  make({0xB5});
  f.set_u32(kP + pt::flags, 0x7FFFF7FF);
  f.set_u16(kP + pt::life, 1);
  run();
  EXPECT_EQ(u32_at(kP + pt::flags), 0x7FFFF5FFu);
}

TEST_F(DrawCommands, RotationFadeBy) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    f32 target_before;
    u16 frames;
    f32 target_after;
    bool at_once;
  };
  // The operand is added to the target, so commands in one phase add up: 1 + 0.5 + 0.25 = 1.75,
  // with the last count, 7, in force. These fractions are exact in binary, so plain equality
  // works.
  const Case cases[] = {
      {"count 0", cat({{0xB6, 0x00}, be(0.5f)}), 1.0f, 0, 1.5f, true},
      {"count 5", cat({{0xB6, 0x05}, be(0.5f)}), 1.0f, 5, 1.5f, false},
      {"two-byte count", cat({{0xB6, 0x81, 0x00}, be(-0.25f)}), 1.0f, 0x100, 0.75f, false},
      {"two in a phase", cat({{0xB6, 0x03}, be(0.5f), {0xB6, 0x07}, be(0.25f)}), 1.0f, 7, 1.75f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.stream);
    f.set_u16(kP + pt::life, 1);
    f.set_f32(kP + pt::rotationTarget, c.target_before);
    // A shown rotation far from the target proves that the sum starts from the target and not from
    // here.
    f.set_f32(kP + pt::rotation, -9.0f);
    run();
    EXPECT_EQ(u16_at(kP + pt::rotationFrames), c.frames);
    EXPECT_EQ(f32_at(kP + pt::rotationTarget), c.target_after);
    EXPECT_EQ(f32_at(kP + pt::rotation), c.at_once ? c.target_after : -9.0f);
    expect_consumed();
  }
}

TEST_F(DrawCommands, AimAtJoint) {
  struct Case {
    const char* what;
    f32 v[3], p[3], j[3];
    u8 base, operand;
  };
  // The velocity turns toward the joint and keeps its speed. In the first case the speed is 5 and
  // the joint lies 10 up, so the result points along y with length 5.
  const Case cases[] = {
      {"3-0-4 toward +y", {3, 0, 4}, {1, 2, 3}, {1, 12, 3}, 0, 0},
      {"slot base 2 + 3", {1.5f, -2.25f, 0.5f}, {0.1f, 0.2f, 0.3f}, {-5, 7, 11}, 2, 3},
      {"zero velocity keeps the signs", {0, 0, 0}, {0, 0, 0}, {-1, 2, -3}, 0, 1},
      {"odd values", {1.0000001f, 0.3333333f, -7.25f}, {1e-3f, 1e5f, -3.5f}, {2e-3f, -1e5f, 3.5f}, 1, 6},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      make({0xB7, c.operand});
      f.set_u16(kP + pt::life, 1);
      f.set_u8(kP + pt::jointSlotBase, c.base);
      // With the other slots empty, a wrong slot number would leave the velocity unchanged and the
      // test would fail. The cases reach up to slot 7, the last one.
      for (u32 i = 0; i < 8; ++i) f.set_u32(guest::joint_slots + 4 * i, 0);
      f.set_u32(guest::joint_slots + 4 * (c.base + c.operand), kJoint);
      for (u32 i = 0; i < 3; ++i) {
        f.set_f32(kP + pt::velocity + 4 * i, c.v[i]);
        f.set_f32(kP + pt::position + 4 * i, c.p[i]);
        // The joint's position is the last column of a matrix with rows of 0x10 bytes, hence the
        // words at +0x50, +0x60 and +0x70.
        f.set_f32(kJoint + 0x50 + 0x10 * i, c.j[i]);
      }
      run();
      const f64 s2 =
          ppc::fadds(ppc::fmuls(c.v[2], c.v[2]), ppc::fadds(ppc::fmuls(c.v[0], c.v[0]), ppc::fmuls(c.v[1], c.v[1])));
      const f64 speed = guest_root(s2);
      const f64 d[3] = {ppc::fsubs(c.j[0], c.p[0]), ppc::fsubs(c.j[1], c.p[1]), ppc::fsubs(c.j[2], c.p[2])};
      // The distance uses fused multiply-adds, while the speed above rounds each square first. The
      // two sums must keep their different forms for the bits to agree.
      const f64 d2 = ppc::fmadds(d[2], d[2], ppc::fmadds(d[0], d[0], ppc::fmuls(d[1], d[1])));
      // With no speed the factor is 0, and multiplying it by the difference (-1, 2, -3) leaves -0,
      // +0 and -0, which the bit comparison tells apart.
      const f64 q = ppc::fdivs(speed, guest_root(d2));
      for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(u32_at(kP + pt::velocity + 4 * i), ppc::stfs_bits(ppc::fmuls(d[i], q))) << i;
      expect_consumed();
    }
  }
}

TEST_F(DrawCommands, AimAtJointEdges) {
  // 3-0-4 toward a joint 10 up: (0, 5, 0).
  make({0xB7, 0x00});
  f.set_u16(kP + pt::life, 1);
  f.set_u32(guest::joint_slots, kJoint);
  f.set_f32(kP + pt::velocity, 3);
  f.set_f32(kP + pt::velocity + 8, 4);
  f.set_f32(kJoint + 0x60, 10);
  run();
  // The guest's root is an approximation, so a small tolerance is allowed here, while x is an
  // exact 0 because the joint lies straight above.
  EXPECT_NEAR(f32_at(kP + pt::velocity + 4), 5.0f, 1e-5);
  EXPECT_EQ(f32_at(kP + pt::velocity), 0.0f);
  // At the joint, or an empty slot: unchanged; a dirty joint is rebuilt first.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    make({0xB7, 0x01});
    f.set_u16(kP + pt::life, 1);
    f.set_u32(guest::joint_slots + 4, empty ? 0 : kJoint);
    // Bit 0x40 in the joint's word at +0x14 marks its matrix as out of date. The refresh must come
    // before the position is read; an empty slot has no joint to refresh.
    f.set_u32(kJoint + 0x14, 0x40);
    f.set_f32(kJoint + 0x50, 0);
    f.set_f32(kJoint + 0x60, 0);
    f.set_f32(kJoint + 0x70, 0);
    f.set_f32(kP + pt::velocity, 3);
    const std::size_t refreshes = f.calls_to(guest::TUL_JObjSetupMatrixSub).size();
    run();
    // At zero distance there is no direction to aim in, so the velocity is kept instead of being
    // divided by zero.
    EXPECT_EQ(f32_at(kP + pt::velocity), 3.0f);
    EXPECT_EQ(f.calls_to(guest::TUL_JObjSetupMatrixSub).size(), refreshes + (empty ? 0 : 1));
    expect_consumed();
  }
}

TEST_F(DrawCommands, AttractToJoint) {
  for (const u32 verdict : {0u, 1u}) {
    SCOPED_TRACE(verdict);
    // The stub's return value decides what happens to the particle: 1 ends it in the middle of the
    // stream, 0 lets it go on.
    f.stub(guest::tul_803991D8, [verdict](rt::Cpu& c) { c.regs.gpr[3] = verdict; });
    // The second float is one bit away from -1.0, so a lost or rounded bit on its way through the
    // register would show. The 0x81 command behind it sets a position and serves as a sign that
    // the stream went on.
    make(cat({{0xB8, 0x02}, be(0.75f), be_bits(0xBF800001), {0x81}, be(6.0f)}));
    f.set_u16(kP + pt::life, 50);
    f.set_u8(kP + pt::jointSlotBase, 1);
    // Slot base 1 plus operand 2 is slot 3, which is 12 bytes into the table.
    f.set_u32(guest::joint_slots + 12, kJoint);
    const std::size_t pulls = f.calls_to(guest::tul_803991D8).size();
    const std::size_t frees = f.calls_to(guest::TUL_ObjFree).size();
    run();
    const auto calls = f.calls_to(guest::tul_803991D8);
    ASSERT_EQ(calls.size(), pulls + 1);
    EXPECT_EQ(calls.back().arg(3), kP);
    EXPECT_EQ(calls.back().arg(4), kJoint);
    EXPECT_EQ(ppc::stfs_bits(calls.back().farg(1)), bits(0.75f));
    EXPECT_EQ(ppc::stfs_bits(calls.back().farg(2)), 0xBF800001u);
    if (verdict) {
      EXPECT_EQ(u32_at(guest::operand_word), 0xBF800001u);
      // The offset stops behind the ten bytes of this command: opcode, slot and two floats. The
      // position stays 0 because the next command is not reached, and the particle is freed once.
      EXPECT_EQ(u16_at(kP + pt::cmdOffset), 10);
      EXPECT_EQ(u16_at(kP + pt::waitFrames), 0);
      EXPECT_EQ(f32_at(kP + pt::position), 0.0f);
      EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), frees + 1);
    } else {
      EXPECT_EQ(f32_at(kP + pt::position), 6.0f);
      EXPECT_EQ(u16_at(kP + pt::life), 49);
      expect_consumed();
    }
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
