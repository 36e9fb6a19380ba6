// One frame of the particle interpreter: the wait gate, wait bytes and
// dispatch, the timed transitions, plain and tornado motion, the driven
// joint, the per-particle function and the end of life.
#include <cmath>

#include "sub39_interpreter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub39_tests {
namespace {

constexpr u32 kGenerator = 0x80720000;
constexpr u32 kCallbacks = 0x80720200;
constexpr u32 kDeath = 0x80730000;
constexpr u32 kFrameFn = 0x80730100;
constexpr u32 kJoint = 0x80740000;
constexpr u32 kTexTable = 0x80750000;
// Lies 0x100 into the texture table's page, so clearing 0x200 bytes from kTexTable clears the
// group as well.
constexpr u32 kGroup = 0x80750100;
constexpr u32 kAppSrt = 0x80760000;

// Clears the hand-placed records once for each test. make() resets the particle, its stream and
// the empty group table but not these, so a loop over cases has to reset whatever an earlier case
// left in them.
class Frame : public Interp {
 protected:
  Frame() {
    blank(kGenerator);
    blank(kCallbacks);
    blank(kJoint);
    blank(kAppSrt);
    f.stub(kDeath);
  }
  void trig_stubs() {
    const auto stub = [this](u32 addr, const char* name, double (*fn)(double)) {
      f.stub(addr, [this, name, fn](rt::Cpu& c) {
        trig.push_back(fmt::format("{} {:08X}", name, ppc::stfs_bits(c.regs.fpr[1].ps0)));
        c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = ppc::to_single(fn(c.regs.fpr[1].ps0));
      });
    };
    stub(guest::sinf, "sin", [](double x) { return std::sin(x); });
    stub(guest::cosf, "cos", [](double x) { return std::cos(x); });
    stub(guest::tanf, "tan", [](double x) { return std::tan(x); });
  }
  std::vector<std::string> trig;
};

TEST_F(Frame, StandingStillReturnsNextAndWritesNothing) {
  make({0x81, 0x40, 0, 0, 0});
  // With this bit set the frame does nothing, although everything else is ready: the stream is due
  // and would set x to 2.0, a size change is pending and the velocity is 1. Even the life count
  // stays put.
  f.set_u32(kP + pt::flags, 0x800);
  f.set_u16(kP + pt::sizeFrames, 2);
  f.set_f32(kP + pt::velocity, 1.0f);
  EXPECT_EQ(run(), 0x80777700u);
  EXPECT_TRUE(stores().empty());
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Frame, WaitGate) {
  struct Case {
    u16 wait;
    bool runs;
    u16 wait_after;
  };
  // The count includes the current frame, so 1 means the stream runs now, and the 1 left
  // afterwards comes from its closing wait byte. A count of 0 never opens the gate and stays 0
  // instead of wrapping to 0xFFFF.
  const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, false, 1}, {0x1234, false, 0x1233}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    make(cat({{0x81}, be(7.0f)}));
    f.set_u16(kP + pt::waitFrames, c.wait);
    EXPECT_EQ(run(), 0x80777700u);
    EXPECT_EQ(f32_at(kP + pt::position), c.runs ? 7.0f : 0.0f);
    EXPECT_EQ(u16_at(kP + pt::waitFrames), c.wait_after);
    // Six bytes are consumed: the command, its four operand bytes and the closing wait.
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), c.runs ? 6 : 0);
    // Life drops by one whether or not the gate opened.
    EXPECT_EQ(u16_at(kP + pt::life), 99);
  }
}

TEST_F(Frame, WaitBytes) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u16 offset, wait;
    u8 tex_frame;
  };
  // The low five bits are the count. With 0x20 set they become the high part and another byte
  // supplies the low eight bits, so 0x21 0x04 gives 0x104. With 0x40 set an image byte follows:
  // 0x65 0x02 0x07 is a wait of 0x502 with image 7. A total of 0 lets the stream continue in the
  // same frame.
  const Case cases[] = {
      {"a wait of 5", {0x05}, 1, 5, 0},
      {"a count of 0 is passed over", {0x00, 0x03}, 2, 3, 0},
      {"a two-byte count", {0x21, 0x04}, 2, 0x104, 0},
      {"a two-byte count of 0 goes on", {0x20, 0x00, 0x02}, 3, 2, 0},
      {"count and image", {0x65, 0x02, 0x07}, 3, 0x502, 7},
      {"image with count 0 goes on", {0x40, 0x03, 0x02}, 3, 2, 3},
      {"the largest count", {0x7F, 0xFF, 0x09}, 3, 0x1FFF, 9},
      {"no-command bytes", {0xEE, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x04}, 9, 4, 0},
      {"phase ends at the first nonzero wait", {0x02, 0x81, 0x40, 0, 0, 0}, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The streams bring their own final wait, so none is appended; an extra one would hide a
    // stream that ran too far.
    make(c.stream, false);
    run();
    EXPECT_EQ(u16_at(kP + pt::cmdOffset), c.offset);
    EXPECT_EQ(u16_at(kP + pt::waitFrames), c.wait);
    EXPECT_EQ(u8_at(kP + pt::texFrame), c.tex_frame);
    // Guards the last row, where a position command follows the wait and must not be reached in
    // this frame.
    EXPECT_EQ(f32_at(kP + pt::position), 0.0f);
  }
}

TEST_F(Frame, ImageWaitSetsTheTextureFlagFromTheGroupTable) {
  struct Case {
    const char* what;
    u32 group;
    u32 image_word;
    u32 flags_after;
  };
  const Case cases[] = {
      {"image entry set", kGroup, 0x80123400, 0x00000401},
      {"image entry 0: unchanged", kGroup, 0, 0x00000001},
      {"no group", 0, 0x80123400, 0x00000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({0x40, 0x03, 0x85, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00});
    f.set_u32(kP + pt::flags, 1);
    f.set_u8(kP + pt::bank, 9);
    f.set_u8(kP + pt::texGroup, 2);
    // The lookup has three steps: bank 9 selects the word at +36, texture group 2 the word at +8
    // of that table, and image 3 the word at 0x18 + 12 of the group. The flag 0x400 is set when
    // that last word is nonzero.
    f.set_u32(guest::psTexGroupArray + 36, kTexTable);
    blank(kTexTable, 0x200);
    f.set_u32(kTexTable + 8, c.group);
    f.set_u32(kGroup + 0x18 + 12, c.image_word);
    run();
    EXPECT_EQ(u8_at(kP + pt::texFrame), 3);
    EXPECT_EQ(u32_at(kP + pt::flags), c.flags_after);
    EXPECT_EQ(f32_at(kP + pt::position + 8), 1.0f);  // the command after the image byte ran
    expect_consumed();
  }
  // The bit is never cleared by the wait byte.
  make({0x40, 0x01});
  // make() has cleared the record, so the bank is 0 again and its table holds no groups. Nothing
  // can set the bit here, which shows that it survives.
  f.set_u32(kP + pt::flags, 0x400);
  run();
  EXPECT_EQ(u32_at(kP + pt::flags), 0x400u);
}

TEST_F(Frame, LifeCountsDown) {
  make({});
  // A closed gate keeps the stream from running and adds no store of its own; later tests use the
  // same setting to isolate the rest of the frame.
  f.set_u16(kP + pt::waitFrames, 0);
  f.set_u16(kP + pt::life, 0);
  EXPECT_EQ(run(), 0x80777700u);
  // Death comes from counting down to 0, not from being at 0: a life of 0 wraps to 0xFFFF and the
  // particle lives on, while a life of 1 ends in this frame.
  EXPECT_EQ(u16_at(kP + pt::life), 0xFFFF);
  EXPECT_TRUE(f.calls_to(guest::TUL_ObjFree).empty());
  f.set_u16(kP + pt::life, 1);
  run();
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), 1u);
}

TEST_F(Frame, SizeAndRotationInterpolateInEqualSteps) {
  make({});
  f.set_u16(kP + pt::waitFrames, 0);
  f.set_u16(kP + pt::sizeFrames, 3);
  f.set_f32(kP + pt::sizeTarget, 3.0f);
  f.set_u16(kP + pt::rotationFrames, 1);
  f.set_f32(kP + pt::rotation, -1.0f);
  f.set_f32(kP + pt::rotationTarget, 0.75f);
  // Each frame adds (target - value) / frames left, and then the count drops: 3/3, 2/2 and 1/1 all
  // give a step of 1. The rotation has one frame left and so lands on its target at once.
  for (const f32 want : {1.0f, 2.0f, 3.0f}) {
    run();
    EXPECT_EQ(f32_at(kP + pt::size), want);
  }
  EXPECT_EQ(u16_at(kP + pt::sizeFrames), 0);
  EXPECT_EQ(f32_at(kP + pt::rotation), 0.75f);
  EXPECT_EQ(u16_at(kP + pt::rotationFrames), 0);
  // With the count at 0 the step is skipped, so the size holds and there is no division by 0.
  run();
  EXPECT_EQ(f32_at(kP + pt::size), 3.0f);
}

TEST_F(Frame, InterpolationBitsFollowTheGuestOperations) {
  struct Case {
    f32 value, target;
    u16 n;
  };
  // The count of 65535 checks that it is read as unsigned; taken as signed it would divide by -1.
  // Each count is at least 2 because two frames are run below.
  const Case cases[] = {{0.1f, 1.7f, 3}, {-5.5f, 1e-3f, 7}, {1e30f, -1e30f, 2}, {0.3333333f, 0.6666667f, 65535}};
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {} -> {} in {}", mode, c.value, c.target, c.n));
      make({});
      f.set_u16(kP + pt::waitFrames, 0);
      f.set_u16(kP + pt::sizeFrames, c.n);
      f.set_f32(kP + pt::size, c.value);
      f.set_f32(kP + pt::sizeTarget, c.target);
      f.set_u16(kP + pt::rotationFrames, c.n);
      // Rotation runs the other way, from target to value, so that a mix-up of the two fields
      // shows.
      f.set_f32(kP + pt::rotation, c.target);
      f.set_f32(kP + pt::rotationTarget, c.value);
      f64 size = c.value, rotation = c.target;
      for (u16 k = 0; k < 2; ++k) {
        run();
        const f64 n = f64(c.n - k);
        // Every frame starts from the stored single, so rounding errors build up step by step. The
        // expected value has to follow the same subtract, divide, add order; a closed formula
        // would differ in the last bits.
        size = ppc::to_single(ppc::fadds(size, ppc::fdivs(ppc::fsubs(c.target, size), n)));
        rotation = ppc::to_single(ppc::fadds(rotation, ppc::fdivs(ppc::fsubs(c.value, rotation), n)));
        EXPECT_EQ(u32_at(kP + pt::size), ppc::stfs_bits(size));
        EXPECT_EQ(u32_at(kP + pt::rotation), ppc::stfs_bits(rotation));
        EXPECT_EQ(u16_at(kP + pt::sizeFrames), c.n - k - 1);
      }
    }
  }
}

TEST_F(Frame, Fades) {
  struct Row {
    const char* what;
    u32 len, timer, target, current, bytes;
  };
  const Row rows[] = {
      {"primary colour", pt::primColorFadeLen, pt::primColorTimer, pt::primColorTarget, pt::primColor, 4},
      {"environment colour", pt::envColorFadeLen, pt::envColorTimer, pt::envColorTarget, pt::envColor, 4},
      {"pair A", pt::pairAFadeLen, pt::pairATimer, pt::pairATarget, pt::pairA, 2},
      {"pair B", pt::pairBFadeLen, pt::pairBTimer, pt::pairBTarget, pt::pairB, 2},
      {"alpha reference", pt::alphaRefFadeLen, pt::alphaRefTimer, pt::alphaRefTarget, pt::alphaRef, 2},
  };
  struct Timer {
    u16 before, after, len_after;
    bool copied;
  };
  // A timer going from 1 to 0 copies the target and clears the length. A timer of 0 wraps to
  // 0xFFFF without copying, and 3 just becomes 2. The length of 5 differs from the timers, so
  // using one for the other would be noticed.
  const Timer timers[] = {{1, 0, 0, true}, {0, 0xFFFF, 5, false}, {3, 2, 5, false}};
  for (const Row& row : rows) {
    for (const Timer& t : timers) {
      SCOPED_TRACE(fmt::format("{} timer {}", row.what, t.before));
      make({});
      f.set_u16(kP + pt::waitFrames, 0);
      f.set_u16(kP + row.len, 5);
      f.set_u16(kP + row.timer, t.before);
      for (u32 i = 0; i < row.bytes; ++i) {
        // Each byte gets its own value, so a swapped or skipped byte shows up in the comparison.
        f.set_u8(kP + row.target + i, u8(0xA0 + i));
        f.set_u8(kP + row.current + i, u8(0x10 + i));
      }
      run();
      EXPECT_EQ(u16_at(kP + row.timer), t.after);
      EXPECT_EQ(u16_at(kP + row.len), t.len_after);
      for (u32 i = 0; i < row.bytes; ++i) EXPECT_EQ(u8_at(kP + row.current + i), t.copied ? 0xA0 + i : 0x10 + i);
      if (t.copied) {
        // The length is cleared first, then the bytes one by one.
        std::vector<std::string> want{store16(kP + row.timer, 0), store16(kP + row.len, 0)};
        for (u32 i = 0; i < row.bytes; ++i) want.push_back(store8(kP + row.current + i, u8(0xA0 + i)));
        std::vector<std::string> got = stores();
        // The life count and motion are stored after the fade, so the log is cut to the expected
        // length. A log that is too short stays short and fails.
        got.resize(std::min(got.size(), want.size()));
        EXPECT_EQ(got, want);
      }
    }
  }
}

TEST_F(Frame, PlainMotionBits) {
  struct Case {
    u32 flags;
    f32 v[3], p[3], gravity, friction;
  };
  // The fourth and fifth rows go to the edges of the single range, with denormal values in z. In
  // the last, x velocity grows to 3e38 and the new x of 4e38 overflows.
  const Case cases[] = {
      {0, {1.5f, -2.0f, 0.25f}, {10, 20, 30}, 0.5f, 0.5f},
      {1, {1.5f, -2.0f, 0.25f}, {10, 20, 30}, 0.1f, 0.5f},
      {2, {1.5f, -2.0f, 0.25f}, {10, 20, 30}, 0.1f, 0.95f},
      {3, {1.0000001f, -2.3333333f, 7e-39f}, {-1e-3f, 3e7f, 0.1f}, 0.0981f, 0.9999999f},
      {3, {1e38f, -1e38f, 1e-45f}, {1e38f, -1e38f, 1e-45f}, -1e38f, 3.0f},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} flags {}", mode, c.flags));
      make({});
      f.set_u16(kP + pt::waitFrames, 0);
      f.set_u32(kP + pt::flags, c.flags);
      for (u32 i = 0; i < 3; ++i) {
        f.set_f32(kP + pt::velocity + 4 * i, c.v[i]);
        f.set_f32(kP + pt::position + 4 * i, c.p[i]);
      }
      f.set_f32(kP + pt::gravity, c.gravity);
      f.set_f32(kP + pt::friction, c.friction);
      run();
      f64 v[3] = {c.v[0], c.v[1], c.v[2]};
      std::vector<std::string> want{store16(kP + pt::life, 99)};
      if (c.flags & 1) {
        // Gravity comes before friction, and the position then uses the new velocity. In the
        // second row y velocity goes from -2 to -2.1 and y from 20 to 17.9.
        v[1] = ppc::fsubs(v[1], c.gravity);
        want.push_back(store(kP + pt::velocity + 4, ppc::stfs_bits(v[1])));
      }
      // Friction stores all three components, so with both bits set the y velocity appears twice
      // in the log.
      if (c.flags & 2)
        for (u32 i = 0; i < 3; ++i) {
          v[i] = ppc::fmuls(v[i], c.friction);
          want.push_back(store(kP + pt::velocity + 4 * i, ppc::stfs_bits(v[i])));
        }
      for (u32 i = 0; i < 3; ++i)
        want.push_back(store(kP + pt::position + 4 * i, ppc::stfs_bits(ppc::fadds(c.p[i], v[i]))));
      EXPECT_EQ(stores(), want);
    }
  }
}

TEST_F(Frame, TornadoMotionBits) {
  trig_stubs();
  struct Case {
    const char* what;
    f32 v[3], g1, g2;
    f32 centre[3], spin, radius, angle, rise;
  };
  // The velocity words act as angle, radius factor and height. In the third row the factor is 0,
  // so the particle stays on the axis: with both tilts 0 and a height of 3, centre (1, 2, 3) gives
  // (1, 2, 6).
  const Case cases[] = {
      {"general", {0.5f, 1.25f, 2.0f}, 0.3f, -0.7f, {10, -20, 30}, 0.1f, 1.5f, 0.25f, 0.125f},
      {"negative radius and angle", {0.5f, 1.25f, 2.0f}, 0.3f, -0.7f, {10, -20, 30}, 0.1f, -2.0f, -0.25f, 0.5f},
      {"radius scale 0", {1.0f, 0.0f, 3.0f}, 0.0f, 0.0f, {1, 2, 3}, 0.0f, 4.0f, 0.5f, 0.0f},
      {"odd values",
       {1.0000001f, 0.3333333f, -7.25f},
       1.1f,
       2.2f,
       {1e-3f, 1e5f, -3.5f},
       0.7853982f,
       0.1f,
       1.2f,
       -0.01f},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      make({});
      // The log would otherwise carry over from the case before.
      trig.clear();
      f.set_u16(kP + pt::waitFrames, 0);
      f.set_u32(kP + pt::flags, 0x4 | 0x3);  // gravity and friction bits do not act here
      for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::velocity + 4 * i, c.v[i]);
      f.set_f32(kP + pt::gravity, c.g1);
      f.set_f32(kP + pt::friction, c.g2);
      f.set_u32(kP + pt::generator, kGenerator);
      for (u32 i = 0; i < 3; ++i) f.set_f32(kGenerator + gen::position + 4 * i, c.centre[i]);
      f.set_f32(kGenerator + gen::tornadoSpin, c.spin);
      f.set_f32(kGenerator + gen::tornadoRadius, c.radius);
      f.set_f32(kGenerator + gen::tornadoAngle, c.angle);
      f.set_f32(kGenerator + gen::tornadoRise, c.rise);
      run();
      const auto s = [](f64 x) { return ppc::to_single(std::sin(x)); };
      const auto co = [](f64 x) { return ppc::to_single(std::cos(x)); };
      const f64 s1 = s(c.g1), s2 = s(c.g2), c1 = co(c.g1), c2 = co(c.g2);
      const f64 vz = ppc::fadds(c.v[2], c.rise);
      // Radius and angle count by magnitude: -2 acts as 2 and -0.25 as 0.25, which is also the
      // argument expected for the tangent.
      const f64 a = c.radius < 0 ? -f64(c.radius) : f64(c.radius);
      const f64 b = c.angle < 0 ? -f64(c.angle) : f64(c.angle);
      const f64 t = ppc::to_single(std::tan(b));
      // The funnel widens with height. In the first row the height is 2 + 0.125 = 2.125, so the
      // radius is 1.5 + 2.125 * tan(0.25), about 2.043, and the factor 1.25 makes it about 2.553.
      const f64 rr = ppc::fmadds(vz, t, a);
      const f64 rs = ppc::fmuls(rr, c.v[1]);
      const f64 vx = ppc::fadds(c.v[0], c.spin);
      const f64 u = ppc::fmuls(rs, co(vx));
      const f64 v = ppc::fmuls(rs, s(vx));
      const f64 px = ppc::fadds(c.centre[0], ppc::fmadds(u, c2, ppc::fmuls(vz, s2)));
      // A fused multiply-add rounds once where separate operations round twice, so the nesting is
      // part of the expected result and cannot be rearranged as ordinary algebra.
      const f64 py = ppc::fadds(
          c.centre[1], ppc::fmadds(c2, ppc::fmuls(vz, s1), ppc::fmadds(s2, ppc::fmuls(-u, s1), ppc::fmuls(v, c1))));
      const f64 pz = ppc::fadds(
          c.centre[2], ppc::fmadds(c2, ppc::fmuls(vz, c1), ppc::fmsubs(s2, ppc::fmuls(-u, c1), ppc::fmuls(v, s1))));
      EXPECT_EQ(
          stores(),
          (std::vector<std::string>{
              store16(kP + pt::life, 99), store(kP + pt::velocity + 8, ppc::stfs_bits(vz)),
              store(kP + pt::velocity, ppc::stfs_bits(vx)), store(kP + pt::position, ppc::stfs_bits(px)),
              store(kP + pt::position + 4, ppc::stfs_bits(py)), store(kP + pt::position + 8, ppc::stfs_bits(pz))}));
      const auto hex = [](f64 x) { return fmt::format("{:08X}", ppc::stfs_bits(x)); };
      // The order of the calls is checked too: the tilts first, the tangent next, and for the
      // orbit angle the cosine before the sine.
      EXPECT_EQ(trig,
                (std::vector<std::string>{"sin " + hex(c.g1), "sin " + hex(c.g2), "cos " + hex(c.g1),
                                          "cos " + hex(c.g2), "tan " + hex(b), "cos " + hex(vx), "sin " + hex(vx)}));
    }
  }
}

TEST_F(Frame, TornadoWithoutGeneratorIsAnUnmappedRead) {
  trig_stubs();
  make({});
  f.set_u16(kP + pt::waitFrames, 0);
  f.set_u32(kP + pt::flags, 0x4);
  // The address is the null generator plus gen::tornadoRise, the first generator field to be read.
  // The four logged calls are the sines and cosines of the tilts, which precede that read; the
  // tangent is not reached.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(); }).substr(0, 38), "unmapped read of 4 bytes at 0x00000060");
  EXPECT_EQ(trig.size(), 4u);
}

TEST_F(Frame, DrivenJointIsAllocatedIntoAnEmptySlotAndFollowsTheParticle) {
  f.stub(guest::TUL_JObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
  make({});
  f.set_u16(kP + pt::waitFrames, 0);
  // Bit 0x8000 turns the joint step on and the bits from 12 up choose the slot: slot 5 is the word
  // at joint_slots + 20.
  f.set_u32(kP + pt::flags, 0x8000 | (5 << 12));
  f.set_f32(kP + pt::position, 3.0f);
  f.set_f32(kP + pt::position + 4, -4.0f);
  f.set_f32(kP + pt::position + 8, 5.5f);
  // The joint moves by the particle's position minus these three words: x goes from 10 to 10 + (3
  // - 1) = 12, y to 20 + (-4 - 1) = 15 and z to 30 + (5.5 - 1) = 34.5.
  f.set_f32(kJoint + 0x50, 1.0f);
  f.set_f32(kJoint + 0x60, 1.0f);
  f.set_f32(kJoint + 0x70, 1.0f);
  f.set_f32(kJoint + 0x38, 10.0f);
  f.set_f32(kJoint + 0x3C, 20.0f);
  f.set_f32(kJoint + 0x40, 30.0f);
  f.set_u16(kJoint + 4, 1);
  run();
  EXPECT_EQ(u32_at(guest::joint_slots + 20), kJoint);
  EXPECT_EQ(u16_at(kJoint + 4), 2);  // the slot's reference; the stand-in unref does not drop it
  EXPECT_EQ(f32_at(kJoint + 0x38), 12.0f);
  EXPECT_EQ(f32_at(kJoint + 0x3C), 15.0f);
  EXPECT_EQ(f32_at(kJoint + 0x40), 34.5f);
  EXPECT_EQ(service_calls(),
            (std::vector<u32>{guest::TUL_JObjAlloc, guest::TUL_JObjUnref, guest::TUL_JObjSetMtxDirtySub,
                              guest::TUL_JObjSetMtxDirtySub, guest::TUL_JObjSetMtxDirtySub}));
  EXPECT_EQ(f.calls_to(guest::TUL_JObjUnref)[0].arg(3), kJoint);
}

TEST_F(Frame, DrivenJointDirtyAndSuppressedMarking) {
  struct Case {
    const char* what;
    u32 joint_flags;
    std::vector<u32> calls;
  };
  // Flag 0x40 asks for a rebuild before the joint is moved, and no marking call follows. Flag
  // 0x00800000 disables that test, so the joint is marked three times even though 0x40 is set.
  const Case cases[] = {
      {"dirty: rebuilt, then not marked", 0x40, {guest::TUL_JObjSetupMatrixSub}},
      {"marking suppressed", 0x02000000, {}},
      {"dirty test off",
       0x00800040,
       {guest::TUL_JObjSetMtxDirtySub, guest::TUL_JObjSetMtxDirtySub, guest::TUL_JObjSetMtxDirtySub}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = f.calls().size();
    make({});
    f.set_u16(kP + pt::waitFrames, 0);
    f.set_u32(kP + pt::flags, 0x8000);
    // A slot that is already filled is used as it is, so no allocation appears among the expected
    // calls.
    f.set_u32(guest::joint_slots, kJoint);
    f.set_u32(kJoint + 0x14, c.joint_flags);
    run();
    std::vector<u32> calls;
    for (std::size_t k = before; k < f.calls().size(); ++k) calls.push_back(f.calls()[k].target);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(Frame, FailedJointAllocationSkipsTheJointStep) {
  f.stub(guest::TUL_JObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  make({});
  f.set_u16(kP + pt::waitFrames, 0);
  f.set_u32(kP + pt::flags, 0x8000 | (1 << 12));
  run();
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_JObjAlloc}));
  // The slot stays empty after the failure, and no reference, move or marking is attempted on a
  // null joint.
  EXPECT_EQ(u32_at(guest::joint_slots + 4), 0u);
}

TEST_F(Frame, PerParticleFunctionDecidesDeathAfterTheMotion) {
  // Only 0xFFFFFFFF means death. The value 0xFFFFFFFE is there because it is negative as well: a
  // port testing the sign alone would kill that particle.
  for (const u32 verdict : {0u, 1u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(verdict);
    f32 position_at_call = 0;
    // Installed anew on each pass, because it holds this pass's verdict and refers to a local
    // variable of the loop body.
    f.stub(kFrameFn, [&, verdict](rt::Cpu& c) {
      position_at_call = single(rt::read32(c, c.regs.gpr[3] + pt::position));
      c.regs.gpr[3] = verdict;
    });
    make({});
    f.set_u16(kP + pt::waitFrames, 0);
    // The low two bits of a function pointer are dropped when it is called, so the call is still
    // recorded at kFrameFn.
    f.set_u32(kP + pt::frameCallback, kFrameFn | 3);
    f.set_f32(kP + pt::velocity, 2.0f);
    const std::size_t frees = f.calls_to(guest::TUL_ObjFree).size();
    const std::size_t fn_calls = f.calls_to(kFrameFn).size();
    EXPECT_EQ(run(), 0x80777700u);
    ASSERT_EQ(f.calls_to(kFrameFn).size(), fn_calls + 1);
    EXPECT_EQ(f.calls_to(kFrameFn).back().arg(3), kP);
    EXPECT_EQ(position_at_call, 2.0f);
    EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), frees + (verdict == 0xFFFFFFFF ? 1 : 0));
  }
}

TEST_F(Frame, EndOfLifeAtTheHeadOfItsList) {
  make({});
  f.set_u16(kP + pt::waitFrames, 0);
  f.set_u16(kP + pt::life, 1);
  f.set_u16(guest::live_particles, 10);
  // The successor is returned even though the particle is gone, so a caller walking the list can
  // go on. With no predecessor passed in, unlinking replaces the list head.
  EXPECT_EQ(run(), 0x80777700u);
  EXPECT_EQ(u32_at(guest::list_heads + 4 * kPList), 0x80777700u);
  EXPECT_EQ(u16_at(guest::live_particles), 9);
  EXPECT_EQ(service_calls(), (std::vector<u32>{guest::TUL_ObjFree}));
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree)[0].arg(3), guest::particle_pool);
  EXPECT_EQ(f.calls_to(guest::TUL_ObjFree)[0].arg(4), kP);
  // No motion ran in the frame of death.
  EXPECT_EQ(stores(),
            (std::vector<std::string>{store16(kP + pt::life, 0), store(guest::list_heads + 4 * kPList, 0x80777700),
                                      store16(guest::live_particles, 9)}));
}

TEST_F(Frame, EndOfLifeCases) {
  constexpr u32 kQ = 0x80780000;
  constexpr u32 kOtherHead = 0x80790000;
  struct Case {
    const char* what;
    bool after_q;
    bool generator;
    bool death_fn;
    u16 srt_count;  // 0: no application transform
    bool destroy_moves_head;
    u32 result;
  };
  // In the fourth row the count drops from 1 to 0 and the destroy callback replaces the list head;
  // a particle without a predecessor then returns the head as it now stands, not the saved
  // successor. In the last row the callback does the same, but the predecessor is known and the
  // successor is returned.
  const Case cases[] = {
      {"after Q", true, false, false, 0, false, 0x80777700},
      {"generator without callbacks", false, true, false, 0, false, 0x80777700},
      {"generator death function", false, true, true, 0, false, 0x80777700},
      {"head, transform released: the current head", false, false, false, 1, true, kOtherHead},
      {"head, transform still held", false, false, false, 3, false, 0x80777700},
      {"after Q, transform released", true, false, false, 1, true, 0x80777700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({});
    f.set_u16(kP + pt::waitFrames, 0);
    f.set_u16(kP + pt::life, 1);
    blank(kQ);
    // Q links to the particle in every row but counts as its predecessor only where it is also
    // made the head and passed to run().
    f.set_u32(kQ, kP);
    if (c.after_q) f.set_u32(guest::list_heads + 4 * kPList, kQ);
    // Cleared in each pass, so the callbacks set by the death-function row do not reach the rows
    // after it.
    blank(kGenerator);
    f.set_u32(kGenerator + gen::particleCount, 4);
    if (c.generator) f.set_u32(kP + pt::generator, kGenerator);
    if (c.death_fn) {
      f.set_u32(kGenerator + gen::callbacks, kCallbacks);
      f.set_u32(kCallbacks + 4, kDeath | 1);
    }
    blank(kAppSrt);
    if (c.srt_count) {
      f.set_u32(kP + pt::appSrt, kAppSrt);
      f.set_u16(kAppSrt + srt::refCount, c.srt_count);
      f.set_u32(kAppSrt + srt::destroyCallback, kDeath + 0x40);
    }
    f.stub(kDeath + 0x40, [&](rt::Cpu& cpu) {
      if (c.destroy_moves_head) rt::write32(cpu, guest::list_heads + 4 * kPList, kOtherHead);
    });
    const std::size_t deaths = f.calls_to(kDeath).size();
    const std::size_t before = f.calls().size();
    EXPECT_EQ(run(c.after_q ? kQ : 0), c.result);
    if (c.after_q) {
      EXPECT_EQ(u32_at(kQ), 0x80777700u);
    }
    if (c.generator) {
      EXPECT_EQ(u32_at(kGenerator + gen::particleCount), 3u);
    }
    EXPECT_EQ(f.calls_to(kDeath).size(), deaths + (c.death_fn ? 1 : 0));
    if (c.death_fn) {
      EXPECT_EQ(f.calls_to(kDeath).back().arg(3), kP);
      // The death function is the first call of the frame, so it sees the particle before its
      // record is freed.
      EXPECT_EQ(f.calls()[before].target, kDeath);
    }
    if (c.srt_count) {
      EXPECT_EQ(u16_at(kAppSrt + srt::refCount), c.srt_count - 1);
    }
    EXPECT_EQ(f.calls().back().target, guest::TUL_ObjFree);
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
