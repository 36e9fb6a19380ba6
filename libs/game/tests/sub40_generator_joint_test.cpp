// Generators on joints: the per-frame follow, the one-time placement that
// turns the emission vectors into the joint's frame, and the two attaching
// creators.
#include <cmath>

#include "ppc/fp.h"
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

// The records sit at least 0x10000 bytes apart, so clearing one between cases cannot reach into
// the next.
constexpr u32 G = 0x80700000;
constexpr u32 J = 0x80710000;
constexpr u32 S = 0x80720000;
constexpr u32 N = 0x80760000;  // a placement queue node

class Sub40Joint : public Sub40Generators {
 protected:
  Sub40Joint() {
    blank(G, gen::kSize);
    blank(J, 0x80);
    blank(S, 0xB0);
    // Rows of the world matrix: 2 x (a quarter turn about z), translation (5, -6, 7.5).
    const f32 m[3][4] = {{0, -2, 0, 5}, {2, 0, 0, -6}, {0, 0, 2, 7.5f}};
    matrix(m);
    // All three components are read before the first is written, because the placement code passes
    // the same address as source and destination.
    f.stub(guest::PSVECNormalize, [](rt::Cpu& c) {
      f32 v[3];
      for (u32 i = 0; i < 3; ++i) v[i] = single(rt::read32(c, c.regs.gpr[3] + 4 * i));
      const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, bits(v[i] / len));
    });
    // The lambda captures the fixture and not the value, so a test can change what creation
    // returns by assigning made before the call.
    f.stub(guest::tul_8039F05C, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    // The append links nothing and just returns N, which is enough to tell whether the creator
    // stores the returned node as the new queue head.
    f.stub(guest::TUL_SListAllocAndAppend, [](rt::Cpu& c) { c.regs.gpr[3] = N; });
  }
  // Rows are 16 bytes apart and elements 4, so m[1][3] goes to mtx + 28. The translation is the
  // fourth column.
  void matrix(const f32 (&m)[3][4]) {
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 4; ++j) f.set_f32(J + jobj::mtx + 16 * i + 4 * j, m[i][j]);
  }
  void attach(u16 flags, u32 joint_flags) {
    f.set_u16(G + gen::flags, flags);
    f.set_u32(G + gen::jobj, J);
    f.set_u32(J + jobj::flags, joint_flags);
  }
  // Reads raw words so that comparisons are bit for bit: -0.0 and 0.0 differ here, and a NaN could
  // equal itself.
  std::vector<u32> words(u32 addr, u32 n = 3) {
    std::vector<u32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(u32_at(addr + 4 * i));
    return out;
  }

  u32 made = G;
};

// Each case pairs the generator flags with the exact effects expected. Nothing happens without
// 0x0100; 0x0200 asks for the position, 0x0800 for the transform's translation and 0x1000 for its
// scale. The last two apply only if the transform's owner is this generator: 0x1B00 asks for all
// three, but with owner S just the position is written.
TEST_F(Sub40Joint, FollowCopiesWhatTheFlagsAsk) {
  const std::vector<u32> T{bits(5.0f), bits(-6.0f), bits(7.5f)};
  const std::vector<u32> untouched{0, 0, 0};
  struct Case {
    const char* name;
    u16 flags;
    u32 joint_flags;
    u32 owner;
    bool refresh, position, srt_translate, scale;
  };
  const std::vector<Case> cases{
      {"position, stale matrix", 0x0300, 0x40, G, true, true, false, false},
      {"user matrix is never refreshed", 0x0300, 0x00800040, G, false, true, false, false},
      {"fresh matrix", 0x0300, 0, G, false, true, false, false},
      {"transform translation", 0x0900, 0x40, G, true, false, true, false},
      {"transform scale", 0x1100, 0, G, false, false, false, true},
      {"transform of another generator", 0x1B00, 0, S, false, true, false, false},
      {"not attached", 0x1E00, 0x40, G, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // G and S are cleared again for each case, since the untouched comparison relies on their
    // fields starting at zero.
    blank(G, gen::kSize);
    blank(S, 0xB0);
    attach(c.flags, c.joint_flags);
    f.set_u32(G + gen::appSrt, S);
    f.set_u32(S + srt::owner, c.owner);
    // The call log keeps growing over the cases, so each one compares the difference from these
    // counts.
    const size_t refresh = f.calls_to(guest::TUL_JObjSetupMatrixSub).size();
    const size_t scale = f.calls_to(guest::TUL_MtxGetScale).size();
    r(3) = G;
    f.call(guest::tul_8039D214);
    EXPECT_EQ(f.calls_to(guest::TUL_JObjSetupMatrixSub).size() - refresh, c.refresh ? 1u : 0u);
    if (c.refresh) {
      EXPECT_EQ(f.calls_to(guest::TUL_JObjSetupMatrixSub).back().arg(3), J);
    }
    EXPECT_EQ(words(G + gen::position), c.position ? T : untouched);
    EXPECT_EQ(words(S + srt::translate), c.srt_translate ? T : untouched);
    EXPECT_EQ(f.calls_to(guest::TUL_MtxGetScale).size() - scale, c.scale ? 1u : 0u);
    if (c.scale) {
      EXPECT_EQ(f.calls_to(guest::TUL_MtxGetScale).back().arg(3), J + jobj::mtx);
      EXPECT_EQ(f.calls_to(guest::TUL_MtxGetScale).back().arg(4), S + srt::scale);
    }
  }
  // No joint: nothing at all.
  blank(G, gen::kSize);
  // With the attach flag and all the follow bits set but a null joint, the pointer check alone has
  // to stop the work.
  f.set_u16(G + gen::flags, 0x1F00);
  const size_t calls = f.calls().size();
  r(3) = G;
  const auto log = f.call(guest::tul_8039D214);
  EXPECT_TRUE(stores_outside_stack(log).empty());
  EXPECT_EQ(f.calls().size(), calls);
}

// The velocity goes through the normalised columns, the line vector through the scaled ones. For
// (1, 2, 3) the first row gives 0*1 - 1*2 + 0*3 = -2 for the velocity and 0*1 - 2*2 + 0*3 = -4 for
// the line vector. The translation is not added to either; with it the -4 would become 1.
TEST_F(Sub40Joint, PlacementTurnsTheVelocityByTheRotationAndTheLineVectorByTheWholeMatrix) {
  // Only type 1 has its shape words turned as a vector; for type 2 they must stay (1, 2, 3).
  for (const u16 type : {1, 2}) {
    SCOPED_TRACE(type);
    blank(G, gen::kSize);
    attach(u16(0x0300 | type), 0);
    for (const u32 base : {G + gen::velocity, G + gen::shape}) {
      f.set_f32(base, 1.0f);
      f.set_f32(base + 4, 2.0f);
      f.set_f32(base + 8, 3.0f);
    }
    const size_t normalised = f.calls_to(guest::PSVECNormalize).size();
    r(3) = G;
    f.call(guest::tul_8039D71C);
    EXPECT_EQ(words(G + gen::position), (std::vector<u32>{bits(5.0f), bits(-6.0f), bits(7.5f)}));
    // Uniform scale 2: the velocity keeps its length, the line vector doubles.
    EXPECT_EQ(words(G + gen::velocity), (std::vector<u32>{bits(-2.0f), bits(1.0f), bits(3.0f)}));
    const std::vector<u32> line = type == 1 ? std::vector<u32>{bits(-4.0f), bits(2.0f), bits(6.0f)}
                                            : std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)};
    EXPECT_EQ(words(G + gen::shape), line);
    const auto calls = f.calls_to(guest::PSVECNormalize);
    // One call per matrix column. Each normalises in place in the same stack slot, so a column
    // must be used or copied before the next one is loaded there.
    ASSERT_EQ(calls.size() - normalised, 3u);
    for (size_t i = normalised; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), calls[i].arg(4));
      EXPECT_EQ(calls[i].arg(3), calls[i].sp + 28);
    }
    EXPECT_EQ(r(1), testing::kStackTop);
  }
}

// The uniform matrix above gives exact results and would hide rounding differences. These
// fractions do not, so the expected values repeat the guest's sequence: the y product is rounded
// first, then x and then z are fused onto it. Another order can change the last bit.
TEST_F(Sub40Joint, PlacementRoundsLikeTheGuestsFusedSteps) {
  const f32 m[3][4] = {{0.3f, -0.7f, 0.11f, 1}, {0.9f, 0.2f, -0.4f, 2}, {-0.05f, 0.6f, 1.3f, 3}};
  matrix(m);
  attach(0x0101, 0);
  const f32 v[3] = {1.1f, -2.3f, 0.7f};
  const f32 w[3] = {0.13f, 5.5f, -1.9f};
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(G + gen::velocity + 4 * i, v[i]);
    f.set_f32(G + gen::shape + 4 * i, w[i]);
  }
  // Normalised columns as the stand-in leaves them.
  f32 col[3][3];
  for (u32 k = 0; k < 3; ++k) {
    const f32 x = m[0][k], y = m[1][k], z = m[2][k];
    const f32 len = std::sqrt(x * x + y * y + z * z);
    col[k][0] = x / len;
    col[k][1] = y / len;
    col[k][2] = z / len;
  }
  r(3) = G;
  f.call(guest::tul_8039D71C);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const f64 t = ppc::fmadds(col[0][i], v[0], ppc::fmuls(col[1][i], v[1]));
    EXPECT_EQ(u32_at(G + gen::velocity + 4 * i), bits(f32(ppc::fmadds(col[2][i], v[2], t))));
    // The line vector uses the raw matrix rows, without normalisation, but the same order of
    // rounding.
    const f64 s = ppc::fmadds(m[i][0], w[0], ppc::fmuls(m[i][1], w[1]));
    EXPECT_EQ(u32_at(G + gen::shape + 4 * i), bits(f32(ppc::fmadds(m[i][2], w[2], s))));
  }
}

// Both creators OR bits into the flags that creation left. Without 0x00020000 in the kind, 0x0005
// gains 0x0700 and becomes 0x0705; with it the position bit 0x0200 is left out, giving 0x0505.
TEST_F(Sub40Joint, AttachingCreatorsTakeAReferenceAndSetTheFollowFlags) {
  struct Case {
    const char* name;
    u32 creator;
    u32 kind;
    u32 joint;
    u16 flags;
  };
  const std::vector<Case> cases{
      {"attached", guest::tul_8039EFAC, 0, J, 0x0705},
      {"attached, transform", guest::tul_8039EFAC, 0x00020000, J, 0x0505},
      {"placed", guest::tul_8039F6CC, 0, J, 0x0705},
      {"placed, transform", guest::tul_8039F6CC, 0x00030000, J, 0x0505},
      {"no joint", guest::tul_8039EFAC, 0, 0, 0x0705},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blank(G, gen::kSize);
    f.set_u16(G + gen::flags, 0x0005);
    f.set_u32(G + gen::kindFlags, c.kind);
    // A stale pointer shows that the joint field is overwritten even when the new joint is null.
    f.set_u32(G + gen::jobj, 0x81234560);
    f.set_u16(J + jobj::refCount, 41);
    f.set_u32(guest::placements, 0);
    r(3) = 2;
    r(4) = 17;
    r(5) = 9;
    r(6) = c.joint;
    f.call(c.creator);
    EXPECT_EQ(r(3), G);
    const auto create = f.calls_to(guest::tul_8039F05C).back();
    EXPECT_EQ(create.arg(3), 2u);
    EXPECT_EQ(create.arg(4), 17u);
    EXPECT_EQ(create.arg(5), 9u);
    EXPECT_EQ(u32_at(G + gen::jobj), c.joint);
    // The count rises by one per attached joint, 41 to 42, and stays put when no joint is given.
    EXPECT_EQ(u16_at(J + jobj::refCount), c.joint ? 42 : 41);
    EXPECT_EQ(u16_at(G + gen::flags), c.flags);
    // Only this creator queues the generator for placement: it passes the old head, 0 here, and
    // stores the returned node as the new one.
    if (c.creator == guest::tul_8039F6CC) {
      const auto queued = f.calls_to(guest::TUL_SListAllocAndAppend).back();
      EXPECT_EQ(queued.arg(3), 0u);
      EXPECT_EQ(queued.arg(4), G);
      EXPECT_EQ(u32_at(guest::placements), N);
    }
    EXPECT_TRUE(f.calls_to(guest::assert_).empty());
  }
}

// The report comes when the incremented count is 0xFFFF. The increment from 0xFFFE is still
// stored, so the count has to be set again for the second creator.
TEST_F(Sub40Joint, ReferenceCountReachingTheLimitReportsTheAssertion) {
  for (const u32 creator : {guest::tul_8039EFAC, guest::tul_8039F6CC}) {
    SCOPED_TRACE(creator);
    blank(G, gen::kSize);
    f.set_u16(J + jobj::refCount, 0xFFFE);
    r(3) = 0;
    r(4) = 0;
    r(5) = 0;
    r(6) = J;
    const size_t before = f.calls_to(guest::assert_).size();
    f.call(creator);
    const auto asserts = f.calls_to(guest::assert_);
    ASSERT_EQ(asserts.size() - before, 1u);
    EXPECT_EQ(asserts.back().arg(3), guest::assert_file);
    EXPECT_EQ(asserts.back().arg(4), 93u);
    EXPECT_EQ(asserts.back().arg(5), guest::assert_condition);
    EXPECT_EQ(u16_at(J + jobj::refCount), 0xFFFF);
  }
}

// A null result must be returned before the joint is referenced or the queue touched; the store
// log would reveal a write even if it left the same value.
TEST_F(Sub40Joint, FailedCreationTouchesNothing) {
  made = 0;
  for (const u32 creator : {guest::tul_8039EFAC, guest::tul_8039F6CC}) {
    SCOPED_TRACE(creator);
    f.set_u16(J + jobj::refCount, 3);
    r(6) = J;
    const auto log = f.call(creator);
    EXPECT_EQ(r(3), 0u);
    EXPECT_TRUE(stores_outside_stack(log).empty());
    EXPECT_TRUE(f.calls_to(guest::TUL_SListAllocAndAppend).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub40_tests
