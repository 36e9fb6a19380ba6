// Lockstep of the fighter skeleton's animation step against guest code
// written from its steps, in both floating-point modes: the root-motion
// extraction into the two motion records and the anchor correction, the
// anchor placed for a grab, the sub-tree walk over the parts array, and the
// pose blend with its weights, clamp and looping frame count. Every callee is
// a stand-in that logs its arguments and return address.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "sub24f_lock.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub24f_lock_skeleton();

namespace korv::game::sub24f {
namespace {

constexpr u32 kAnchor = 0x8006DF0C, kExtract = 0x8006E054, kSubTree = 0x8006E7B8, kAnimate = 0x8006E9B4,
              kStep = 0x8006EBA4;
constexpr u32 kInitEnd = 0x803640A0, kInvoke = 0x803640B0, kJObjAnim = 0x80370780, kAnimAll = 0x80370928,
              kGetFlags = 0x80371CE8, kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8, kSetupMatrix = 0x80007D68,
              kMtxInverse = 0x80379310, kMultVec = 0x80342AA8, kDiff = 0x8000D4F8, kSub = 0x8000D4C4,
              kFramerate = 0x8000BD28, kModelScale = 0x8007F694, kBoneIndex = 0x8007500C,
              kCurrentFrame = 0x8006F3DC, kInterpolate = 0x8006FE9C, kCopyOver = 0x8006FF74, kSlotBlend = 0x800707B0,
              kScript = 0x80073240, kPulled = 0x800DB500, kAssert = 0x80388220;
constexpr u32 kC1 = 0x804D829C, kC2 = 0x804D8298;
constexpr u32 kGObj = 0x80600000, kFighter = 0x80610000, kParts = 0x80620000, kKindData = 0x80630000,
              kCommon = 0x80640000;
// Joints n at kJoints + 0x100 n; the stand-in of the joint animation copies
// +0x60 (the pose it animates to) into the translation at +0x38.
constexpr u32 kJoints = 0x80650000;
// Joints are 0x100 bytes apart, and the last field used, the matrix at +0x44, ends at +0x74, so
// neighbours do not overlap. For example, joint(X) is 0x80650200.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// The values are joint numbers for joint(), so their order fixes the addresses. G comes last
// because the set-up loop runs from R to G, and it is linked into no tree.
enum : u32 { R, A, X, B, Y, Z, S, SA, SB, G };
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

f32 at(rt::Cpu& c, u32 addr, u32 i) { return f32_at(c, addr + 4 * i); }

void joint_anim(rt::Cpu& c) {
  stand_in<kJObjAnim, 1>(c);
  const u32 j = c.regs.gpr[3];
  // A null joint is still logged but must not be copied, since the reads would then come from
  // guest address 0x60.
  if (j == 0) return;
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, j + 0x38 + i, rt::read32(c, j + 0x60 + i));
}
void get_flags(rt::Cpu& c) {
  stand_in<kGetFlags, 1>(c);
  // Returns the joint's own flag word, so the branches of the caller follow what a case has poked
  // at +0x14.
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14);
}
void diff(rt::Cpu& c) {
  stand_in<kDiff, 3>(c);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  // Writes the first vector minus the second to a third place; the two inputs stay as they are
  // unless the output overlaps them.
  for (u32 i = 0; i < 3; ++i) set_f32(c, out + 4 * i, at(c, a, i) - at(c, b, i));
}
void sub(rt::Cpu& c) {
  stand_in<kSub, 2>(c);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  // Unlike diff, this subtracts in place: the vector in r3 is both the input and the result.
  for (u32 i = 0; i < 3; ++i) set_f32(c, a + 4 * i, at(c, a, i) - at(c, b, i));
}
void mtx_inverse(rt::Cpu& c) {
  stand_in<kMtxInverse, 2>(c);
  // Not a real inverse: each element x becomes x / 2 - 1, so 1.0 gives -0.5. That is enough to
  // tell the output from the input and to show which matrix was passed.
  for (u32 i = 0; i < 12; ++i) set_f32(c, c.regs.gpr[4] + 4 * i, at(c, c.regs.gpr[3], i) * 0.5f - 1.0f);
}
void mult_vec(rt::Cpu& c) {
  stand_in<kMultVec, 3>(c);
  const u32 m = c.regs.gpr[3], v = c.regs.gpr[4];
  // The result is collected here first, so the output may be the same vector as the input. Writing
  // each row straight away would feed a changed x into the next row.
  f32 out[3];
  for (u32 r = 0; r < 3; ++r)
    out[r] = at(c, m, 4 * r) * at(c, v, 0) + at(c, m, 4 * r + 1) * at(c, v, 1) + at(c, m, 4 * r + 2) * at(c, v, 2) +
             at(c, m, 4 * r + 3);
  for (u32 r = 0; r < 3; ++r) set_f32(c, c.regs.gpr[5] + 4 * r, out[r]);
}
// Model part ids 1, 4 and 53 sit at entries 1, 9 and 4 of the parts array.
void bone_index(rt::Cpu& c) {
  stand_in<kBoneIndex, 2>(c);
  const u32 id = c.regs.gpr[4];
  // An id outside the three known ones gives entry 0, the root, so a wrong id leads to a wrong
  // joint and not to a failed lookup.
  c.regs.gpr[3] = id == 1 ? 1 : id == 4 ? 9 : id == 53 ? 4 : 0;
}

// Stands for a null pointer in the helpers below. 0 could not do so, because it is the number of
// joint R.
constexpr u32 kNone = ~0u;

void flags(Poke& fr, u32 n, u32 v) { fr.word_at(joint(n) + 0x14, v); }
// Sets one joint's three pointers and nothing in its neighbours, so a sibling or a child needs a
// call of its own that names the same parent.
void link(Poke& fr, u32 n, u32 sibling, u32 parent, u32 child) {
  fr.word_at(joint(n) + 0x8, sibling == kNone ? 0 : joint(sibling));
  fr.word_at(joint(n) + 0xC, parent == kNone ? 0 : joint(parent));
  fr.word_at(joint(n) + 0x10, child == kNone ? 0 : joint(child));
}
// Fills one 16-byte entry: the joint, its counterpart in the blend skeleton, a flag byte and the
// depth in the tree. The depths must match the links, as the sub-tree walk goes by the array.
void part(Poke& fr, u32 i, u32 j, u32 blend, u8 flag_byte, u8 depth) {
  fr.word_at(kParts + 16 * i, j == kNone ? 0 : joint(j));
  fr.word_at(kParts + 16 * i + 4, blend == kNone ? 0 : joint(blend));
  fr.byte_at(kParts + 16 * i + 8, flag_byte);
  fr.byte_at(kParts + 16 * i + 0xC, depth);
}

// A case's stand-ins must be called in this order, among the others.
void expect_among(const std::vector<u32>& calls, const std::vector<u32>& among) {
  // Counts how many expected calls have been found so far. Taking the earliest match is enough for
  // an ordered search: for calls X, A, X, B and expected A, B it ends at 2. A missing call holds
  // the count back, and an empty list passes.
  std::size_t next = 0;
  for (const u32 t : calls)
    if (next < among.size() && t == among[next]) ++next;
  EXPECT_EQ(next, among.size());
}


struct SkeletonLockstep : FpModes {
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_skeleton());
    b.register_unit("vantor/ft/ftanim");
    stub<kInitEnd, 0>(b);
    stub<kInvoke, 0>(b);
    stub<kAnimAll, 1>(b);
    stub<kClearFlagsAll, 2>(b);
    stub<kDirty, 1>(b);
    stub<kSetupMatrix, 1>(b);
    stub<kFramerate, 1>(b, rt::return_kind::f1);
    stub<kModelScale, 1>(b, rt::return_kind::f1);
    stub<kCurrentFrame, 1>(b, rt::return_kind::f1);
    stub<kInterpolate, 2, 2>(b);
    stub<kCopyOver, 2>(b);
    stub<kSlotBlend, 1>(b);
    stub<kScript, 1>(b);
    stub<kPulled, 1>(b);
    stub<kAssert, 3>(b);
    b.register_port(kJObjAnim, joint_anim, rt::return_kind::none);
    b.register_port(kGetFlags, get_flags, rt::return_kind::r3);
    b.register_port(kDiff, diff, rt::return_kind::none);
    b.register_port(kSub, sub, rt::return_kind::none);
    b.register_port(kJointWorldPos, joint_world_pos, rt::return_kind::none);
    b.register_port(kMtxInverse, mtx_inverse, rt::return_kind::none);
    b.register_port(kMultVec, mult_vec, rt::return_kind::none);
    b.register_port(kBoneIndex, bone_index, rt::return_kind::r3);
    rt::Cpu& c = b.cpu();
    Poke fr{c, kFighter};
    set_f32(c, kC1, 0.0f);
    set_f32(c, kC2, 1.0f);
    rt::write32(c, 0x804D6554, kCommon);
    fr.vec_at(kCommon + 0x808, 0.5f, -1.5f, 2.0f);
    rt::write32(c, kGObj + 0x28, joint(R));
    rt::write32(c, kGObj + 0x2C, kFighter);
    // An animation number other than -1, which is what the case without an animation writes here.
    fr.word(0x14, 3);
    fr.word(0x10C, kKindData);
    rt::write32(c, kKindData + 8, kKindData + 0x40);
    // Names the anchor's part. Entry 5 of the parts array holds Y, which is why the anchor cases
    // change the flags of Y.
    rt::write8(c, kKindData + 0x40 + 0x10, 5);
    fr.field(0x19C, 1.25f);
    fr.word(0x5E8, kParts);
    // Records A and B: current, previous, difference, previous difference.
    for (u32 i = 0; i < 12; ++i) {
      // Twelve floats make four vectors, at +0x68C, +0x698, +0x6A4 and +0x6B0. Record A rises from
      // -2.0 to 3.5 and record B falls from 3.0 to 0.25, so a mix-up of vectors or records changes
      // the numbers.
      fr.field(0x68C + 4 * i, 0.5f * f32(i) - 2.0f);
      fr.field(0x6C0 + 4 * i, 3.0f - 0.25f * f32(i));
    }
    fr.field(0x894, 10.0f);
    fr.field(0x898, 100.0f);
    fr.field(0x89C, 0.5f);
    // A blend length of 0 means no blend, so cases that want one write a length here. The 2.0 on
    // the next line is how far the blend has already come.
    fr.field(0x8A4, 0.0f);
    fr.field(0x8A8, 2.0f);
    fr.word(0x8AC, joint(S));
    // The skeleton: R has A and X; X has B and Y; Y keeps its child Z out of
    // the walk. The blend skeleton: S has SA and SB.
    link(fr, R, kNone, kNone, A);
    link(fr, A, X, R, kNone);
    link(fr, X, kNone, R, B);
    link(fr, B, Y, X, kNone);
    link(fr, Y, kNone, X, Z);
    link(fr, Z, kNone, Y, kNone);
    // Bit 0x1000 on Y hides its children from the walk, so Z is linked but not visited from R.
    flags(fr, Y, 0x1000);
    link(fr, S, kNone, kNone, SA);
    link(fr, SA, SB, S, kNone);
    link(fr, SB, kNone, S, kNone);
    for (u32 n = R; n <= G; ++n) {
      const f32 k = f32(n);
      // Start pose, target pose and matrix all depend on the joint number. For X (2) the
      // translation goes from (2, -2, 1) to about (3.1, 0, 1.33), so a joint that was not
      // animated, or was animated in another's place, stands out.
      fr.vec_at(joint(n) + 0x38, k, -k, 0.5f * k);
      fr.vec_at(joint(n) + 0x60, 1.5f * k + 0.1f, 2.0f - k, k * k / 3.0f);
      // Elements 0, 5 and 10 are the diagonal of a 3x4 matrix stored by rows. For X they are 1.25
      // and the rest are 0.25.
      for (u32 i = 0; i < 12; ++i) set_f32(c, joint(n) + 0x44 + 4 * i, (i % 5 == 0 ? 1.0f : 0.0f) + 0.125f * k);
    }
    // The joints start with different dirty and matrix bits, so that one walk meets several
    // outcomes of the dirty check.
    flags(fr, A, 0x00800040);
    flags(fr, B, 0x40);
    flags(fr, Z, 0x02000000);
    part(fr, 0, R, S, 0x40, 0);
    part(fr, 1, A, SA, 0x40, 1);
    part(fr, 2, X, SB, 0x44, 1);
    // Entries 3 and 6 both lack a joint, but only entry 6 has flag 0x40. A walk thus meets a gap
    // that is left out by its flag and one that has to be noticed by its null pointer.
    part(fr, 3, kNone, kNone, 0x00, 0);
    part(fr, 4, B, SB, 0x40, 2);
    part(fr, 5, Y, kNone, 0xC0, 2);
    part(fr, 6, kNone, kNone, 0x40, 1);
    part(fr, 9, G, kNone, 0x40, 3);
    fr.f1(kModelScale, {1.1});
    fr.f1(kFramerate, {0.75});
    // Two different frames, both below the 10.0 stored at +0x894. Successive queries get
    // successive values, so it matters which query the code uses for what.
    fr.f1(kCurrentFrame, {4.0, 6.5});
    rt::write32(c, kTrace, 0);
  }

  static void run(u32 function, const std::vector<LockCase>& cases) {
    // The animation and the whole step start from the object, while the other three take the
    // fighter. expect_among replaces the strict comparison of calls.
    run_cases(function, kFighter, function == kAnimate || function == kStep ? kGObj : kFighter, set_up, cases,
              expect_among);
  }
  // The arguments of the extraction: the skeleton with A and B as the joints.
  static std::function<void(Poke&)> extract(u32 root, u32 a, u32 b, u8 f594, std::function<void(Poke&)> more) {
    // Captures by value, because the returned function outlives this call and its parameters.
    return [=](Poke& fr) {
      fr.byte(0x594, f594);
      fr.c.regs.gpr[3] = kFighter;
      fr.c.regs.gpr[4] = root == kNone ? 0 : joint(root);
      fr.c.regs.gpr[5] = a == kNone ? 0 : joint(a);
      fr.c.regs.gpr[6] = b == kNone ? 0 : joint(b);
      // Runs last so that a case can override what was set above. An empty function has to be
      // skipped, since calling one throws std::bad_function_call.
      if (more) more(fr);
    };
  }
};

// Without bit 0x04 at +0x594, joint B is passed but its motion is not taken out; with it, a second
// scale and difference follow. Z and G cannot be met from R, one hidden below Y and the other
// unlinked. Bit 0x20 at +0x2221 turns on the anchor correction, and the same bit at +0x2226 marks
// an anchor that the grab has placed.
TEST_P(SkeletonLockstep, RootMotionExtraction) {
  run(kExtract, {
                    {"joint A only", extract(R, A, B, 0x00, nullptr), {kInitEnd, kJObjAnim, kModelScale, kDiff, kDirty, kInvoke}},
                    {"both joints", extract(R, A, B, 0x04, nullptr), {kModelScale, kDiff, kDirty, kModelScale, kDiff, kInvoke}},
                    {"model scale alone", extract(R, B, A, 0x06, nullptr)},
                    {"A equal to B", extract(R, A, A, 0x04, nullptr)},
                    {"neither joint in the tree", extract(R, Z, G, 0x04, nullptr)},
                    {"joint inside the skipped subtree", extract(R, Z, kNone, 0x00, nullptr)},
                    {"a tree of one joint", extract(Z, Z, kNone, 0xFF, nullptr)},
                    {"anchor correction", extract(R, A, B, 0x00, [](Poke& fr) { fr.byte(0x2221, 0x20); }),
                     {kDiff, kModelScale, kModelScale, kSub, kInvoke}},
                    {"anchor correction with the model scale",
                     extract(R, A, B, 0x06, [](Poke& fr) { fr.byte(0x2221, 0xFF); fr.byte(0x2226, 0xDF); })},
                    {"anchor placed by the grab",
                     extract(R, A, B, 0x04, [](Poke& fr) { fr.byte(0x2221, 0x20); fr.byte(0x2226, 0x20); })},
                    {"anchor of a zero scale",
                     extract(R, A, B, 0x00, [](Poke& fr) { fr.byte(0x2221, 0x20); fr.f1(kModelScale, {0.0}); })},
                    {"NaN and infinite poses",
                     extract(R, A, B, 0x04,
                             [](Poke& fr) {
                               // Negative zero, infinities, NaN, a subnormal and values near the
                               // single limit go through the differences and the scaling, where
                               // the two floating-point modes may part.
                               fr.vec_at(joint(A) + 0x60, kNaN, kInf, -0.0f);
                               fr.vec_at(joint(B) + 0x60, 3e38f, -kInf, 1e-40f);
                               fr.f1(kModelScale, {3.0e38});
                               fr.byte(0x2221, 0x20);
                             })},
                    {"unusual constants",
                     extract(R, A, B, 0x04,
                             [](Poke& fr) {
                               // The constants are no longer 0 and 1, so code that used a literal,
                               // or took one constant for the other, would give another result
                               // than the guest code.
                               set_f32(fr.c, kC1, -0.375f);
                               set_f32(fr.c, kC2, 7.0f);
                               fr.byte(0x2221, 0x20);
                               flags(fr, Y, 0x02001000);
                             })},
                });
}

// 0xDF sets every bit of the byte but 0x20, so the first case shows that this bit alone switches
// the anchor on. The listed calls build on each other: part number, world position, matrix,
// inverse, product, and the dirty mark at the end.
TEST_P(SkeletonLockstep, AnchorPlacedAtAPart) {
  run(kAnchor, {
                   {"anchor not in use", [](Poke& fr) { fr.byte(0x2221, 0xDF); }},
                   {"anchor in use", [](Poke& fr) { fr.byte(0x2221, 0x20); },
                    {kBoneIndex, kJointWorldPos, kSetupMatrix, kMtxInverse, kMultVec, kDirty}},
                   {"anchor marked dirty already", [](Poke& fr) { fr.byte(0x2221, 0x20); flags(fr, Y, 0x40); }},
                   {"anchor kept clean", [](Poke& fr) { fr.byte(0x2221, 0x20); flags(fr, Y, 0x02000000); }},
               });
}

TEST_P(SkeletonLockstep, SubTreeWalk) {
  // Builds the preparation for a walk that starts at a given entry of the parts array, which goes
  // in r4. The optional function runs afterwards and may change the skeleton.
  const auto from = [](u32 start, std::function<void(Poke&)> more = nullptr) {
    return [=](Poke& fr) {
      fr.c.regs.gpr[3] = kFighter;
      fr.c.regs.gpr[4] = start;
      if (more) more(fr);
    };
  };
  // Entry 2 is X at depth 1, with its children B and Y in entries 4 and 5 at depth 2. Entry 1 is a
  // leaf whose sibling is X. Depths 0xFF and 0x80 are negative if the byte is read as signed, so
  // they tell the two readings apart.
  run(kSubTree, {
                    {"whole skeleton", from(0)},
                    {"from a part with children", from(2)},
                    {"from a leaf, on to its sibling", from(1)},
                    {"from an entry outside the walk", from(3)},
                    {"from an entry without a joint", from(6)},
                    {"children kept out", from(0, [](Poke& fr) { flags(fr, X, 0x1000); })},
                    {"deep entries", from(0, [](Poke& fr) { part(fr, 4, B, SB, 0x40, 0xFF); part(fr, 5, Y, S, 0x41, 0x80); })},
                });
}

// The blend counter starts at 2.0 and the rate is 0.75, which makes 2.75. Against a length of 8
// the blend goes on and interpolates; against 2.75 it is exactly complete and the pose is copied
// over. The frame count wraps when the current frame, here 4.0, is below the stored 10.0, and
// holds steady for 10.0 and 11.0.
TEST_P(SkeletonLockstep, PoseBlendAndFrameCount) {
  run(kAnimate, {
                    {"no animation", [](Poke& fr) { fr.word(0x14, u32(-1)); fr.byte(0x594, 0xFF); }},
                    {"no blend", [](Poke&) {}, {kClearFlagsAll, kInitEnd, kInvoke, kCurrentFrame}},
                    {"no blend, root motion out", [](Poke& fr) { fr.byte(0x594, 0x80); }},
                    {"blend under way", [](Poke& fr) { fr.field(0x8A4, 8.0f); }, {kFramerate, kAnimAll, kInterpolate}},
                    {"blend under way, root motion out", [](Poke& fr) { fr.field(0x8A4, 8.0f); fr.byte(0x594, 0x84); }},
                    {"blend reaches its length", [](Poke& fr) { fr.field(0x8A4, 2.75f); }, {kFramerate, kAnimAll, kCopyOver}},
                    {"blend past its length", [](Poke& fr) { fr.field(0x8A4, 2.5f); fr.f1(kFramerate, {1.0 / 3.0}); }},
                    {"blend of NaN length", [](Poke& fr) { fr.field(0x8A4, kNaN); }},
                    {"blend of NaN rate", [](Poke& fr) { fr.field(0x8A4, 5.0f); fr.f1(kFramerate, {std::numeric_limits<f64>::quiet_NaN()}); }},
                    {"frame count wraps", [](Poke& fr) { fr.byte(0x594, 0x20); }},
                    {"frame count steady", [](Poke& fr) { fr.byte(0x594, 0x20); fr.f1(kCurrentFrame, {10.0, 11.0}); }},
                    {"frame count of NaN frames",
                     [](Poke& fr) { fr.byte(0x594, 0x20); fr.field(0x894, kNaN); fr.f1(kCurrentFrame, {1.0}); }},
                    {"unusual constants",
                     [](Poke& fr) {
                       // With -1.0 in place of zero, a length of 0 would no longer equal the
                       // constant, so the case sets a length of 4.0 as well. 0xA0 joins the
                       // root-motion bit 0x80 with the frame-count bit 0x20.
                       set_f32(fr.c, kC1, -1.0f);
                       set_f32(fr.c, kC2, 0.625f);
                       fr.field(0x8A4, 4.0f);
                       fr.byte(0x594, 0xA0);
                     }},
                });
}

// Checks the order of the stages inside one full step: the script comes before the slot blend, and
// the pulled call comes after both. Calls of the animation itself may lie in between.
TEST_P(SkeletonLockstep, AnimationStep) {
  run(kStep, {{"one step", [](Poke&) {}, {kScript, kSlotBlend, kPulled}}});
}

// Runs each test above once per mode, so a case has to agree with the guest code under console
// rounding and under the host's own arithmetic.
INSTANTIATE_TEST_SUITE_P(FpModes, SkeletonLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
