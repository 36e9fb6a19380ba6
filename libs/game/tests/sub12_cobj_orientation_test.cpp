// The camera's roll and up vector as stored: a roll changing or not (and
// the dirty bits it sets), the up vector's magnitude slots and its default,
// the roll an up vector gives in a quarter turn, and the hand-over of an
// unwritten local when no eye direction can be formed.
#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_cobj.h"

namespace korv::game::sub12::cobj {
namespace {

using testing::kStackTop;

// Stubs nothing beyond the layout: each test replaces the callees it needs, since SetRoll and
// SetUpVector call each other and are stubbed in turn.
struct Camera {
  Machine m{{"tulcore/baselib/cobj"}};
  Camera() { lay_out_camera(m); }
};

// The stores a port made at the given stack offsets of a frame, in order.
Strings at_slots(const Strings& stores, u32 sp, std::initializer_list<u32> offsets) {
  // Repeated stores to one slot are all kept, which the tests rely on, as a magnitude slot is
  // written twice: the value, then the value without its sign.
  Strings out;
  for (const std::string& s : stores)
    for (const u32 o : offsets)
      if (s.starts_with(fmt::format("{:08X}:", sp + o))) out.push_back(s);
  return out;
}

// 0.5000000001 rounds to the stored 0.5 yet still marks the matrices, and a NaN does so because it
// never equals itself. The mark 0xC0000000 covers both the view's and the inverse's flag and is
// stored before the roll; the roll is stored even when equal.
TEST(TUL_CObjSetRoll, ARollIsStoredRoundedAndMarksTheMatricesOnlyWhenItChanges) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    u32 stored;
    f64 roll;
    Strings stores;
  };
  const std::vector<Case> cases{
      {bits(0.5f), 0.5, {"8052002C: 3F000000"}},
      {bits(0.5f), 0.5000000001, {"80520008: C0000000", "8052002C: 3F000000"}},  // compared unrounded
      {0x7FC00000, nan, {"80520008: C0000000", "8052002C: 7FC00000"}},
      {bits(1.0f), 2.0, {"80520008: C0000000", "8052002C: 40000000"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("stored {:#x} roll {}", c.stored, c.roll));
    Camera t;
    t.m.w32(C + roll, c.stored);
    t.m.f(1, c.roll);
    EXPECT_EQ(off_stack(t.m.stores(SetRoll, {C})), c.stores);
  }
}

// Flag 1 selects the camera that keeps an up vector instead of a roll. When GetEyeVector answers
// -1, SetUpVector is still called with the local at sp + 0x70, and the store log shows that none
// of its three words was written in this frame.
TEST(TUL_CObjSetRoll, AnUpVectorCameraWithoutAnEyeDirectionHandsOnItsUnwrittenLocal) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 1);
  m.answer(GetEyeVector, 0xFFFFFFFF);
  m.quiet({SetUpVector});
  m.f(1, 0.75);
  const Strings stores = m.stores(SetRoll, {C});
  const u32 sp = kStackTop - 144;
  EXPECT_EQ(m.calls_to(GetEyeVector, 2), (Calls{{C, sp + 0x08}}));
  EXPECT_EQ(m.calls_to(SetUpVector, 2), (Calls{{C, sp + 0x70}}));
  EXPECT_TRUE(at_slots(stores, sp, {0x70, 0x74, 0x78}).empty());
  EXPECT_TRUE(off_stack(stores).empty());
}

// A component counts as large once its magnitude is above FLT_MIN, and the later ones are then not
// looked at: -2 in x uses one slot. The tiny value 1e-39 lies below that limit, so a vector of
// such components is replaced by the default at uy2.
TEST(TUL_CObjSetUpVector, TheMagnitudeSlotsStopAtTheFirstLargeComponent) {
  struct Case {
    std::vector<f32> up;
    u32 slots;
    bool normalised;
  };
  const f32 tiny = 1e-39f;
  for (const Case& c : {Case{{0, 0, 0}, 3, false}, Case{{0, tiny, 5}, 3, true}, Case{{-2, 0, 0}, 1, true},
                        Case{{0, -tiny, -tiny}, 3, false}}) {
    SCOPED_TRACE(fmt::format("up {} {} {}", c.up[0], c.up[1], c.up[2]));
    Camera t;
    Machine& m = t.m;
    m.w32(C + flags, 1);
    m.vec(uy2, 0, 1, 0);
    m.vec(0x80600000, c.up[0], c.up[1], c.up[2]);
    // The stub writes a vector unrelated to its input, so finding it in the camera proves that the
    // normalised copy was stored and not the caller's vector.
    m.stub(g::PSVECNormalize, [&m](rt::Cpu& cpu) { m.vec(cpu.regs.gpr[4], 0.25f, 0.5f, 0.75f); });
    m.quiet({SetMtxDirty});
    const Strings stores = m.stores(SetUpVector, {C, 0x80600000});
    const u32 sp = kStackTop - 168;
    Strings slots;
    for (u32 i = 0; i < c.slots; ++i) {
      // The slots are 8 bytes apart from sp + 8. For -2 the two stores are C0000000 and then
      // 40000000.
      slots.push_back(fmt::format("{:08X}: {:08X}", sp + 8 + 8 * i, bits(c.up[i])));
      slots.push_back(fmt::format("{:08X}: {:08X}", sp + 8 + 8 * i, bits(c.up[i]) & 0x7FFFFFFF));
    }
    EXPECT_EQ(at_slots(stores, sp, {0x08, 0x10, 0x18}), slots);
    // The up vector shares its place with the roll: its x lies in the same word.
    EXPECT_EQ(m.rvec(C + roll), c.normalised ? (std::vector<f32>{0.25f, 0.5f, 0.75f}) : (std::vector<f32>{0, 1, 0}));
    if (c.normalised) {
      EXPECT_EQ(m.calls_to(g::PSVECNormalize, 2), (Calls{{0x80600000, sp + 0x8C}}));
    }
    EXPECT_EQ(m.calls_to(SetMtxDirty, 1), (Calls{{C}})) << "the stored vector was (0, 0, 0)";
  }
}

// The comparison is made with the normalised vector, not the argument: (1, 2, 3) differs from what
// is stored, but its stubbed normal form does not. A null camera or a null vector stores nothing
// at all.
TEST(TUL_CObjSetUpVector, AnUnchangedVectorIsCopiedAgainWithoutMarkingTheMatrices) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 1);
  m.vec(C + roll, 0.25f, 0.5f, 0.75f);
  m.vec(0x80600000, 1, 2, 3);
  m.stub(g::PSVECNormalize, [&m](rt::Cpu& cpu) { m.vec(cpu.regs.gpr[4], 0.25f, 0.5f, 0.75f); });
  m.quiet({SetMtxDirty});
  EXPECT_EQ(coalesce(off_stack(m.stores(SetUpVector, {C, 0x80600000}))),
            (Strings{"8052002C: 3E8000003F0000003F400000"}));
  EXPECT_TRUE(m.at(SetMtxDirty).empty());
  EXPECT_TRUE(off_stack(m.stores(SetUpVector, {0, 0x80600000})).empty());
  EXPECT_TRUE(off_stack(m.stores(SetUpVector, {C, 0})).empty());
}

// A roll camera: the up vector turned by the look-at matrix is w; its y
// through the slot at r1+0x68, a zero y giving a quarter turn.
TEST(TUL_CObjSetUpVector, ARollCameraTurnsTheVectorIntoTheRollItGives) {
  // A quarter turn as a single, the roll given when y is zero and the angle cannot come from a
  // quotient.
  const f64 quarter = lfs(0x3FC90FDB);
  struct Case {
    std::vector<f32> w;
    f64 roll;
    bool atan;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With y zero, x alone decides the sign: zero or below gives plus a quarter turn, anything else
  // minus. NaN fails the comparison and so falls on the minus side. With y nonzero the roll is
  // atan2f(-x, y).
  for (const Case& c : {Case{{0.5f, 0, 0}, ppc::fneg(quarter), false}, Case{{-0.5f, -0.0f, 0}, quarter, false},
                        Case{{nan, 0, 0}, ppc::fneg(quarter), false}, Case{{0, 0, 0}, quarter, false},
                        Case{{0.25f, 0.75f, 1}, 0.125, true}}) {
    SCOPED_TRACE(fmt::format("w {} {} {}", c.w[0], c.w[1], c.w[2]));
    Camera t;
    Machine& m = t.m;
    m.stub(GetEyeVector, [&m](rt::Cpu& cpu) {
      m.vec(cpu.regs.gpr[4], 0, 0, -1);
      cpu.regs.gpr[3] = 0;
    });
    // A dot product of 0.5 keeps the vector clear of the eye's direction, or the roll would be
    // settled as zero before any matrix is built.
    m.stub(g::PSVECDotProduct, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
    m.quiet({g::C_MTXLookAt, SetRoll});
    m.stub(g::PSMTXMultVecSR, [&m, w = c.w](rt::Cpu& cpu) { m.vec(cpu.regs.gpr[5], w[0], w[1], w[2]); });
    m.stub(g::atan2f, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.125, 0.125}; });
    const Strings stores = m.stores(SetUpVector, {C, 0x80600000});
    const u32 sp = kStackTop - 168;
    // The matrix looks from orig along the eye direction with uy as up, so the turned vector is
    // measured against an unrolled camera. PSMTXMultVecSR leaves out the translation, as a
    // direction needs.
    EXPECT_EQ(m.calls_to(g::C_MTXLookAt, 4), (Calls{{sp + 0x38, orig, uy, sp + 0x2C}}));
    EXPECT_EQ(m.calls_to(g::PSMTXMultVecSR, 3), (Calls{{sp + 0x38, 0x80600000, sp + 0x20}}));
    // For -0.0 the slot holds 80000000 and then 00000000, so a negative zero counts as zero too.
    EXPECT_EQ(at_slots(stores, sp, {0x68}),
              (Strings{fmt::format("{:08X}: {:08X}", sp + 0x68, bits(c.w[1])),
                       fmt::format("{:08X}: {:08X}", sp + 0x68, bits(c.w[1]) & 0x7FFFFFFF)}));
    EXPECT_EQ(m.at(g::atan2f).size(), c.atan ? 1u : 0u);
    if (c.atan) {
      EXPECT_EQ(m.at(g::atan2f).front().farg(1), -0.25);
      EXPECT_EQ(m.at(g::atan2f).front().farg(2), 0.75);
    }
    ASSERT_EQ(m.at(SetRoll).size(), 1u);
    EXPECT_EQ(ppc::bits_of(m.at(SetRoll).front().farg(1)), ppc::bits_of(c.roll));
  }
}

// At -1 or beyond 1 the two directions are taken as parallel and no roll can be told from them.
// When GetEyeVector answers -1, the dot product is not even formed. Either way SetRoll is still
// called, with 0.
TEST(TUL_CObjSetUpVector, AnUpVectorAlongTheEyeOrNoEyeDirectionGivesRollZero) {
  for (const auto& [eye_result, dot] : {std::pair{0u, -1.0}, {0u, 1.5}, {0xFFFFFFFFu, 0.0}}) {
    Camera t;
    Machine& m = t.m;
    m.stub(GetEyeVector, [r = eye_result](rt::Cpu& cpu) { cpu.regs.gpr[3] = r; });
    m.stub(g::PSVECDotProduct, [d = dot](rt::Cpu& cpu) { cpu.regs.fpr[1] = {d, d}; });
    m.quiet({SetRoll});
    m.call(SetUpVector, {C, 0x80600000});
    EXPECT_TRUE(m.at(g::C_MTXLookAt).empty());
    EXPECT_EQ(m.at(SetRoll).front().farg(1), 0.0);
    EXPECT_EQ(m.at(g::PSVECDotProduct).size(), eye_result ? 0u : 1u);
  }
}

}  // namespace
}  // namespace korv::game::sub12::cobj
