// Particle commands that draw random numbers: random life and expiry, the
// position jitter, the velocity spread and scale, and the random size target.
// Float results are checked bit for bit against the guest operations in both
// floating-point modes.
#include "sub39_interpreter.h"

namespace korv::game::sub39_tests {
namespace {

class RandomCommands : public Interp {
 protected:
  // Collects the 2-byte stores to one field of the particle in log order, so a value overwritten
  // later in the same run can still be checked. The bytes are joined high byte first.
  std::vector<u16> stores16(u32 field) const {
    std::vector<u16> out;
    for (const auto& e : log)
      if (e.addr == kP + field && e.data.size() == 2) out.push_back(u16(e.data[0] << 8 | e.data[1]));
    return out;
  }
  std::size_t draws() const { return f.calls_to(guest::TUL_Randf).size(); }
};

u32 truncated(f64 x) { return u32(ppc::truncate_to_i32(x)); }

// Command 0xA6 adds a random share of the range to the base. With base 100, range 50 and r 0.5 the
// product is 25, so life is stored as 125 and then, counted down in the same run, as 124.
TEST_F(RandomCommands, RandomLife) {
  struct Case {
    const char* what;
    u16 base, range;
    f64 r;
  };
  const Case cases[] = {
      {"half of 50", 100, 50, 0.5},
      {"range 0 gives the base", 321, 0, 0.9},
      {"wraps to 16 bits", 0xFFFF, 10, 0.5},
      {"the multiplier's rounding", 7, 3, 0.3333333432674408},
      {"large range", 1, 0xFFFF, 0.99998474121093750},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      make({0xA6, u8(c.base >> 8), u8(c.base), u8(c.range >> 8), u8(c.range)});
      randf_values = {c.r};
      // The recorded calls pile up across the loops, so draws are compared with a count taken just
      // before the run.
      const std::size_t before = draws();
      run();
      EXPECT_EQ(draws(), before + 1);
      // The sum is cut to 16 bits: 0xFFFF + 5 gives 0x10004, which is stored as 4.
      const u16 want = u16(c.base + truncated(ppc::fmuls(f64(c.range), c.r)));
      const std::vector<u16> lives = stores16(pt::life);
      ASSERT_EQ(lives.size(), 2u);
      EXPECT_EQ(lives[0], want);
      EXPECT_EQ(lives[1], u16(want - 1));
      expect_consumed();
    }
  }
}

TEST_F(RandomCommands, RandomExpiry) {
  struct Case {
    const char* what;
    u8 chance;
    f64 r;
    bool expires;
  };
  // The particle expires when the unsigned chance byte is not below k, the draw taken as a whole
  // percentage: r = 0.6 gives k = 60, so 60 expires and 50 survives. Read as signed, 0x80 would be
  // -128 and survive.
  const Case cases[] = {
      {"0 survives at k = 1", 0, 0.015625, false},
      {"0 expires at k = 0", 0, 0.001, true},
      {"128 is not -128", 0x80, 0.99, true},
      {"50 below 60 survives", 50, 0.6, false},
      {"equal expires", 60, 0.6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The command after 0xA7 sets x to 5.0, which shows whether the stream was still being read
    // after the draw.
    make(cat({{0xA7, c.chance, 0x81}, be(5.0f)}));
    randf_values = {c.r};
    const std::size_t frees = f.calls_to(guest::TUL_ObjFree).size();
    run();
    EXPECT_EQ(f.calls_to(guest::TUL_ObjFree).size(), frees + (c.expires ? 1 : 0));
    if (c.expires) {
      // The offset stops at 2, just past 0xA7 and its operand, so the five bytes that follow stay
      // unread and x keeps 0.
      EXPECT_EQ(u16_at(kP + pt::cmdOffset), 2);
      EXPECT_EQ(u16_at(kP + pt::waitFrames), 0);
      EXPECT_EQ(u16_at(kP + pt::life), 0);
      EXPECT_EQ(f32_at(kP + pt::position), 0.0f);
    } else {
      EXPECT_EQ(f32_at(kP + pt::position), 5.0f);
      expect_consumed();
    }
  }
}

TEST_F(RandomCommands, JitterPosition) {
  struct Case {
    f32 p[3], v[3];
    f64 r[3];
  };
  const Case cases[] = {
      {{1, 2, 3}, {0.5f, 1.0f, 2.0f}, {0.25, 0.5, 0.75}},
      {{-0.0f, 0, 0}, {0, 0, 0}, {0.1, 0.2, 0.3}},  // -0 becomes +0, three draws all the same
      {{10, -10, 1e-3f}, {-0.3f, 1.0000001f, 7e-39f}, {0.3333333432674408, 0.9999999403953552, 0.0}},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} v {} {} {}", mode, c.v[0], c.v[1], c.v[2]));
      make(cat({{0xA8}, be(c.v[0]), be(c.v[1]), be(c.v[2])}));
      f.set_u16(kP + pt::life, 1);
      for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::position + 4 * i, c.p[i]);
      randf_values = {c.r[0], c.r[1], c.r[2]};
      randf_calls = 0;
      const std::size_t before = draws();
      run();
      EXPECT_EQ(draws(), before + 3);
      for (u32 i = 0; i < 3; ++i) {
        // The offset runs from -v up to v as 2v * r - v. For v = 0.5 and r = 0.25 it is 0.25 - 0.5
        // = -0.25, which moves 1.0 to 0.75. The multiply and subtract are fused with a single
        // rounding, so splitting them could change the last bit.
        const f64 a = ppc::fmuls(2.0, c.v[i]);
        const f64 u = ppc::fmsubs(a, c.r[i], c.v[i]);
        EXPECT_EQ(u32_at(kP + pt::position + 4 * i), ppc::stfs_bits(ppc::fadds(c.p[i], u))) << i;
      }
      EXPECT_EQ(u32_at(guest::operand_word), bits(c.v[2]));
      expect_consumed();
    }
  }
}

TEST_F(RandomCommands, JitterDrawsInterleaveWithTheOperands) {
  // Each draw happens after its own operand was assembled.
  std::vector<u32> scratch_at_draw;
  // Replaces the queued draws with a stub that notes the operand word at the moment of the call.
  // Reading all operands before drawing would leave 3.0 in all three notes.
  f.stub(guest::TUL_Randf, [&](rt::Cpu& c) {
    scratch_at_draw.push_back(rt::read32(c, guest::operand_word));
    c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = 0.5;
  });
  make(cat({{0xA8}, be(1.0f), be(2.0f), be(3.0f)}));
  run();
  EXPECT_EQ(scratch_at_draw, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
}

TEST_F(RandomCommands, VelocitySpreadCallsTheTurn) {
  f.stub(guest::tul_80398F8C);
  // 0x3F000001 is the single just above 0.5, so losing the lowest mantissa bit on the way to the
  // call would show.
  make(cat({{0xA9}, be_bits(0x3F000001)}));
  run();
  const auto turns = f.calls_to(guest::tul_80398F8C);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0].arg(3), kP);
  EXPECT_EQ(ppc::stfs_bits(turns[0].farg(1)), 0x3F000001u);
  expect_consumed();
}

TEST_F(RandomCommands, ScaleVelocity) {
  struct Case {
    f32 v[3], s;
  };
  // The last two rows reach the ends of the single range: -1e-38 is denormal, and 1e38 * 10
  // overflows to infinity.
  const Case cases[] = {
      {{1.5f, -2.0f, 3.25f}, 1.0f},
      {{1.5f, -2.0f, 3.25f}, 0.0f},
      {{1.0000001f, 0.3333333f, -1e-38f}, 1.0000003f},
      {{1e38f, -1e38f, 2.0f}, 10.0f},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} scale {}", mode, c.s));
      make(cat({{0xAB}, be(c.s)}));
      f.set_u16(kP + pt::life, 1);
      for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::velocity + 4 * i, c.v[i]);
      run();
      for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(u32_at(kP + pt::velocity + 4 * i), ppc::stfs_bits(ppc::fmuls(c.v[i], c.s))) << i;
      expect_consumed();
    }
  }
}

TEST_F(RandomCommands, RandomSizeTarget) {
  struct Case {
    const char* what;
    std::vector<u8> count;
    f32 a, b;
    f64 r;
    u16 frames;
    std::vector<u16> frame_stores;
  };
  // A set top bit in the first count byte means a second byte follows: 0x81 0x00 gives 0x01 << 8 |
  // 0x00 = 0x100. The first byte is stored raw before the joined value, hence the two frame
  // stores.
  const Case cases[] = {
      {"one-byte count", {0x05}, 1.0f, 2.0f, 0.5, 5, {5}},
      {"two-byte count", {0x81, 0x00}, 1.0f, 2.0f, 0.5, 0x100, {0x81, 0x100}},
      {"two-byte zero count: size jumps", {0x80, 0x00}, 1.0f, 2.0f, 0.25, 0, {0x80, 0}},
      {"zero count", {0x00}, -3.0f, 0.1f, 0.3333333432674408, 0, {0}},
      {"spread 0", {0x02}, 4.5f, 0.0f, 0.9, 2, {2}},
      {"fused rounding", {0x01}, 1.0000001f, 1e-8f, 0.9999999403953552, 1, {1}},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      make(cat({{0xAC}, c.count, be(c.a), be(c.b)}));
      f.set_f32(kP + pt::size, 0.75f);
      randf_values = {c.r};
      run();
      // The target is b * r + a in one fused step, for example 2 * 0.5 + 1 = 2.
      const u32 target = ppc::stfs_bits(ppc::fmadds(c.b, c.r, c.a));
      EXPECT_EQ(u16_at(kP + pt::sizeFrames), c.frames);
      EXPECT_EQ(stores16(pt::sizeFrames), c.frame_stores);
      EXPECT_EQ(u32_at(kP + pt::sizeTarget), target);
      // With no frames to spread the change over, the size takes the target at once. Otherwise it
      // is still 0.75 after this run.
      EXPECT_EQ(u32_at(kP + pt::size), c.frames == 0 ? target : bits(0.75f));
      // The target is stored twice: the base first.
      std::vector<u32> targets;
      for (const auto& e : log)
        if (e.addr == kP + pt::sizeTarget)
          targets.push_back(u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]);
      EXPECT_EQ(targets, (std::vector<u32>{bits(c.a), target}));
      expect_consumed();
    }
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
