// The quad paths' screen motion on the port fixture: a tornado particle takes
// its last position from calcTornadoLastPos (slots and return pcs per path,
// the displacement words ignored), and a view-space quad whose position or
// last position lies at the depth that cannot be divided by is not drawn.
#include "sub40_psdisp_paths.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 kTornado = 0x8039F89C;
constexpr u32 kRecord = 0x807C0000;
constexpr f32 kPos[3] = {1.5f, -2.25f, 4.0f};
constexpr f32 kMove[3] = {0.125f, -0.5f, 0.25f};  // position - displacement is exact in single

class Sub40Motion : public Sub40Paths {
 protected:
  Sub40Motion() {
    f.set_f32(0x804DEA40, 2.5f);  // Kp
    f.set_f32(P + 44, kMove[0]);
    f.set_f32(P + 48, kMove[1]);
    f.set_f32(P + 52, kMove[2]);
    // The tornado position lands where the displacement would have put it.
    f.stub(kTornado, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4 + i], bits(ppc::fsubs(kPos[i], kMove[i])));
    });
  }
  void record(bool stamped) {
    for (u32 i = 0; i < 0xA4; ++i) f.set_u8(kRecord + i, 0);
    f.set_u8(kRecord + 49, stamped ? 9 : 0x42);
    f.set_u32(P + 140, kRecord);
  }
  // The calls of calcTornadoLastPos since the first `from` calls.
  std::vector<std::string> tornado_calls(std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < f.calls().size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      if (c.target != kTornado) continue;
      out.push_back(fmt::format("{:#x}, sp+{}, sp+{}, sp+{} -> {:#x}", c.arg(3), c.arg(4) - kSp, c.arg(5) - kSp,
                                c.arg(6) - kSp, c.lr));
    }
    return out;
  }
};

TEST_F(Sub40Motion, TornadoLastPositionComesFromItsCallOnEveryMotionPath) {
  struct Case {
    const char* name;
    bool view_space;
    bool perspective;
    std::vector<std::string> calls;
  };
  const std::string p = fmt::format("{:#x}", P);
  const Case cases[] = {
      {"view space, perspective", true, true,
       {p + ", sp+776, sp+780, sp+784 -> 0x803a2224", p + ", sp+836, sp+840, sp+844 -> 0x803a2404"}},
      {"view space, orthographic", true, false,
       {p + ", sp+776, sp+780, sp+784 -> 0x803a2224", p + ", sp+848, sp+852, sp+856 -> 0x803a2640"}},
      // The world-space trail fetches the last position once more for its vertices.
      {"world space, perspective", false, true,
       {p + ", sp+580, sp+584, sp+588 -> 0x803a2ec4", p + ", sp+692, sp+696, sp+700 -> 0x803a31f8"}},
      {"world space, orthographic", false, false,
       {p + ", sp+592, sp+596, sp+600 -> 0x803a3004", p + ", sp+692, sp+696, sp+700 -> 0x803a31f8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same particle moving by its displacement, then as a tornado particle
    // whose displacement words hold unrelated tornado parameters.
    std::vector<std::pair<f64, f64>> motion[2];
    std::vector<std::string> vertices[2];
    for (const bool tornado : {false, true}) {
      const std::size_t from = f.calls().size();
      f.mmio_log.clear();
      atan_args.clear();
      projection[0] = c.perspective ? 3.0f : 1.0f;
      if (c.view_space) record(false);
      else f.set_u32(P + 140, 0);
      f.set_u32(P + 4, tornado ? 0x00100004 : 0x00100000);
      for (u32 i = 0; i < 3; ++i) f.set_f32(P + 44 + 4 * i, tornado ? 7.0f + f32(i) : kMove[i]);
      draw(1, 2);
      ASSERT_FALSE(stopped);
      motion[int(tornado)] = atan_args;
      vertices[int(tornado)] = fifo();
      EXPECT_EQ(tornado_calls(from), tornado ? c.calls : std::vector<std::string>{});
    }
    ASSERT_EQ(motion[0].size(), 1u);
    EXPECT_EQ(motion[1], motion[0]);
    EXPECT_FALSE(vertices[0].empty());
    EXPECT_EQ(vertices[1], vertices[0]);
  }
}

// A view-space trail quad with the record's view matrix given (stamped for
// this frame): a depth equal to Z ends the particle after the projected rows
// were spilled, before any angle or vertex.
TEST_F(Sub40Motion, ViewSpaceDepthAtZSkipsTheParticle) {
  struct Case {
    const char* name;
    f32 row2[4];  // m20 .. m23
  };
  // Position y -2.25 and last position y -1.75: depth = y + m23.
  const Case cases[] = {{"position at Z", {0.0f, 1.0f, 0.0f, 5.25f}}, {"last position at Z", {0.0f, 1.0f, 0.0f, 4.75f}}};
  const f32 rows01[8] = {0.75f, -1.5f, 0.5f, 2.0f, 1.25f, 0.25f, -0.75f, -3.0f};
  projection[0] = 3.0f;  // Z: perspective
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t from = named_calls().size();
    f.mmio_log.clear();
    atan_args.clear();
    record(true);
    for (u32 i = 0; i < 8; ++i) f.set_f32(kRecord + 100 + 4 * i, rows01[i]);
    for (u32 i = 0; i < 4; ++i) f.set_f32(kRecord + 132 + 4 * i, c.row2[i]);
    for (const u32 at : {2052u, 2056u, 2096u, 2100u, 2160u, 2164u}) f.set_u32(kSp + at, 0xDEADBEEF);
    f.set_u32(P + 4, 0x00100000);
    draw(1, 2);
    ASSERT_FALSE(stopped);
    EXPECT_TRUE(fifo().empty());
    EXPECT_TRUE(atan_args.empty());
    const auto calls = named_calls();
    for (std::size_t i = from; i < calls.size(); ++i)
      EXPECT_FALSE(calls[i].starts_with("Begin") || calls[i] == "CurrentMtx(0x3)") << calls[i];
    // The rows were formed and spilled before the depth test.
    const f64 p1 = projection[1], p2 = projection[2], p4 = projection[4];
    EXPECT_EQ(u32_at(kSp + 2056), ppc::stfs_bits(ppc::fmadds(p1, rows01[0], ppc::fmuls(p2, c.row2[0]))));
    EXPECT_EQ(u32_at(kSp + 2052), ppc::stfs_bits(ppc::fmadds(p1, rows01[1], ppc::fmuls(p2, c.row2[1]))));
    const u64 spill_x3 = std::bit_cast<u64>(ppc::fmuls(p2, c.row2[3]));
    EXPECT_EQ(u32_at(kSp + 2096), u32(spill_x3 >> 32));
    EXPECT_EQ(u32_at(kSp + 2100), u32(spill_x3));
    const u64 spill_y3 = std::bit_cast<u64>(ppc::fmuls(p4, c.row2[3]));
    EXPECT_EQ(u32_at(kSp + 2160), u32(spill_y3 >> 32));
    EXPECT_EQ(u32_at(kSp + 2164), u32(spill_y3));
  }
}

}  // namespace
}  // namespace korv::game::sub40_tests
