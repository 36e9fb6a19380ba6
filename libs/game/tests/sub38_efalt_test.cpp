// The alternate effect table: entry, the jump through the guest's table, a
// selection of its case bodies, and the shared tail that plays the queued
// animations; calls with their return addresses on the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;

// One word per id, starting at 1145: spawn() writes the entry for id at kJumpTable + 4 * (id -
// 1145), so id 1150 uses the word 20 bytes in.
constexpr u32 kJumpTable = 0x803BF9F8;
// Bytes the guest function takes off the stack. The saved r25..r31 fill offsets 332 to 359 and f31
// the last eight bytes from 360, which the first test reads back after the return.
constexpr u32 kFrame = 368;
constexpr u32 kAssertFile = 0x804D39D8;
constexpr u32 kNullJoint = 0x804D39E0;
constexpr u32 kFlagExpression = 0x803BF9D0;
// Two angles with nothing in common, so a wrong choice shows in the stored word. 0.7 has no exact
// double or single form, which makes the rounding to single visible too.
constexpr f64 kBelow = -1.25;
constexpr f64 kNotBelow = 0.7;

// Runs one efAlt_Spawn call against stubbed callees. The constructor builds an owner with its
// fighter, fills the constants the cases load and lets the creators hand out prepared effects; a
// test then adjusts words or effects, calls spawn() and compares result, memory and calls. The
// hand-out position is not reset between calls, so the tests take a new bench for each spawn whose
// effects matter.
struct AltBench {
  // The members are initialised in declaration order, and later ones use earlier ones: the scene
  // needs the fixture, and the owner needs both the fighter and its joint.
  std::unique_ptr<testing::PortFixture> f = fixture({kEfalt});
  Scene scene{*f};
  u32 fighter = scene.alloc(0x2400);
  u32 parts = scene.alloc(0x600);
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(fighter, owner_joint);
  // Results of the creators in call order, whichever creator is called. Setting an entry to 0
  // before spawn() makes that creation fail.
  std::vector<u32> effects;
  std::size_t made = 0;
  // The variable arguments of the call. The first is an opaque address that the cases hand on to a
  // creator; the others are filled in by tests whose case fetches more than one.
  u32 words[3] = {0x80C0A000, 0, 0};

  AltBench() {
    // The case with three joined effects follows fighter + 0x5E8 to the parts and takes its joints
    // from + 0x10 and + 0x2C0. The two values differ, so a swapped part shows in the creator's
    // arguments.
    f->set_u32(fighter + 0x5E8, parts);
    f->set_u32(parts + 0x10, 0x80C01000);
    f->set_u32(parts + 0x2C0, 0x80C02C00);
    // Three different scale components, so a case that spreads one over all axes can be told from
    // one that copies all three.
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.0f, 4.0f);
    // The threshold for the facing direction is 0: below it a case takes the double at 0x804D81D8
    // or the single at 0x804D81F0, otherwise the ones at 0x804D81E0 or 0x804D81E8. 0x804D81EC
    // holds the amount taken off the child offset.
    f->set_f32(0x804D81D0, 0.0f);
    f->set_f64(0x804D81D8, kBelow);
    f->set_f64(0x804D81E0, kNotBelow);
    f->set_f32(0x804D81E8, 0.33f);
    f->set_f32(0x804D81EC, 0.5f);
    f->set_f32(0x804D81F0, -0.66f);
    for (int i = 0; i < 4; ++i) effects.push_back(scene.effect_with_joint(owner));
    // One counter serves all creators, so with an effect and then a generator the first gets
    // effects[0] and the second effects[1]. After the four effects are used up, further creations
    // return 0.
    for (u32 creator : {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Scale,
                        at::efLib_Create_AttachChild_Scale, at::efLib_Create_Attach_Scale_FacingDir,
                        at::efLib_Create_Attach_Pos, at::efLib_CreateGenerator, at::efLib_CreateGenerator_Attach_Scale,
                        at::efLib_CreateGenerator_AppSRT_SetFacingDir, at::tul_8039EFAC})
      f->stub(creator, [this](rt::Cpu& c) { c.regs.gpr[3] = made < effects.size() ? effects[made++] : 0; });
    f->stub(at::TUL_JObjAnimAll);
    // Sets bit 0x40 in the joint's flag word as a mark. A later setter on the same joint then
    // finds it marked and makes no second call, which the expected call lists rely on.
    f->stub(at::TUL_JObjSetMtxDirtySub,
            [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40); });
    stub_va_arg(*f);
  }
  // Calls efAlt_Spawn(id, owner, VaList of the words) with the case entry
  // block put into the jump table.
  u32 spawn(i32 id, u32 entry) {
    // An entry of 0 leaves the table alone, for ids that must not reach it.
    if (entry) f->set_u32(kJumpTable + 4 * u32(id - 1145), entry);
    // Kept in a member because the tests expect this address as the first argument of each
    // __va_arg call; it is valid only after spawn().
    list = scene.va_list(2, {words[0], words[1], words[2]});
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    f->cpu().regs.gpr[5] = list;
    f->call(at::efAlt_Spawn);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  u32 joint_of(u32 effect) { return scene.effect_joint(effect); }
  // The cases receive their singles by address, so the argument word must point to guest memory
  // holding the value.
  u32 single_at(f32 value) {
    const u32 a = scene.alloc(4);
    f->set_f32(a, value);
    return a;
  }
  using Call = ExpectedCall;
  // TUL_JObjAnimAll is left out of the compared list; a test that cares about it checks those
  // calls separately.
  void expect_calls(const std::vector<Call>& want) { sub38_tests::expect_calls(*f, want, at::TUL_JObjAnimAll); }
  u32 list = 0;
};

// The table covers 1145 to 1209, so 1144 and 1210 are the nearest ids outside it. The negative and
// the largest id would slip through a range test done with the wrong signedness or wrap.
TEST(Sub38EfAltSpawn, IdsOutsideTheTableOnlyRunTheTail) {
  for (const i32 id : {1144, 1210, 0, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(id);
    AltBench b;
    for (u32 i = 0; i < 3; ++i) b.f->set_u32(at::efLib_AnimQueue + 4 * i, 0x80C0E000 + i);
    b.f->set_u32(at::efLib_AnimCount, 3);
    std::vector<u32> counts;
    // Notes the queue count as each animation call sees it. The expected 2, 1, 0 shows that the
    // count is lowered before the call, not after it.
    b.f->stub(at::TUL_JObjAnimAll, [&counts](rt::Cpu& c) { counts.push_back(rt::read32(c, at::efLib_AnimCount)); });
    for (u32 r = 25; r <= 31; ++r) b.f->cpu().regs.gpr[r] = 0x25250000 + r;
    b.f->cpu().regs.fpr[31] = {3.25, 9.0};
    EXPECT_EQ(b.spawn(id, 0), 0u);
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(anim.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      // The queue is played from its end: with three entries the calls get the joints ending in 2,
      // 1 and 0.
      EXPECT_EQ(anim[i].arg(3), 0x80C0E002 - i);
      EXPECT_EQ(anim[i].lr, 0x80063908u);
    }
    EXPECT_EQ(counts, (std::vector<u32>{2, 1, 0}));
    EXPECT_TRUE(b.f->calls_to(at::__va_arg).empty());
    // Saved and restored: f31 as a double, r25..r31 in one block.
    const u32 frame = kStackTop - kFrame;
    // The frame is already closed here, but its memory still holds what was saved, so the slots
    // can be read below the restored stack pointer.
    EXPECT_EQ(rt::read64(b.f->cpu(), frame + 360), ppc::bits_of(3.25));
    for (u32 r = 25; r <= 31; ++r) {
      EXPECT_EQ(b.word(frame + 332 + 4 * (r - 25)), 0x25250000 + r);
      EXPECT_EQ(b.f->cpu().regs.gpr[r], 0x25250000 + r);
    }
    EXPECT_EQ(b.f->cpu().regs.fpr[31].ps0, 3.25);
    // The return address goes into the caller's frame at + 4, and the lowest word of the new frame
    // links back to the old stack pointer.
    EXPECT_EQ(b.word(kStackTop + 4), kReturnAddress);
    EXPECT_EQ(b.word(frame), kStackTop);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
}

// Puts the same block at the first, a middle and the last index (0, 32 and 64). The result must
// not depend on the id, only on the table word found for it.
TEST(Sub38EfAltSpawn, FollowsTheJumpTableEntryOfTheId) {
  for (const i32 id : {1145, 1177, 1209}) {
    SCOPED_TRACE(id);
    AltBench b;
    EXPECT_EQ(b.spawn(id, 0x80061DC4), b.effects[0]);
    b.expect_calls(
        {{at::__va_arg, 0x80061DD0, {b.list, 1}}, {at::efLib_CreateGenerator, 0x80061DDC, {1010, 0x80C0A000}}});
  }
}

TEST(Sub38EfAltSpawn, JumpTargetsOutsideLeaveByTailCallInsideWithoutBlockAreFatal) {
  AltBench b;
  b.f->stub(0x80500000, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
  // The caller's own values, which the tail call hands on with the frame
  // closed (the fixture's call stops on any of them changed).
  for (u32 r = 25; r <= 31; ++r) b.f->cpu().regs.gpr[r] = 0x25250000 + r;
  b.f->cpu().regs.fpr[31] = {3.25, 9.0};
  EXPECT_EQ(b.spawn(1150, 0x80500000), 0x4321u);
  const auto out = b.f->calls_to(0x80500000);
  ASSERT_EQ(out.size(), 1u);
  // The target sees the caller's return address and stack pointer, so it returns straight to the
  // caller and its r3 becomes the result.
  EXPECT_EQ(out[0].lr, kReturnAddress);
  EXPECT_EQ(out[0].sp, kStackTop);

  // This address lies within the function but begins no known block, so the jump must stop with a
  // message naming it instead of running something else.
  AltBench c;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { c.spawn(1150, 0x80061D74); }),
            "internal error: entered unreachable code: efAlt_Spawn: no block at 0x80061d74");
  // 0x80061DC7 becomes 0x80061DC4, the block used in the test above.
  AltBench d;  // the low two bits of the entry are dropped
  EXPECT_EQ(d.spawn(1150, 0x80061DC7), d.effects[0]);
}

// The facing single picks one of two angles for the joint's word at + 0x20. Only a value below 0
// takes the first; equal and NaN both fall to the second, since a comparison with NaN is never
// "less".
TEST(Sub38EfAltSpawn, EffectWithFacingRotationThenAGeneratorOnTheSameJoint) {
  struct Case {
    const char* name;
    u32 facing;
    f64 angle;
  };
  const Case cases[] = {{"below", bits(-1.0f), kBelow},
                        {"equal", bits(0.0f), kNotBelow},
                        {"NaN", 0x7FC00000, kNotBelow},
                        {"above", bits(2.0f), kNotBelow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AltBench b;
    const u32 facing = b.scene.alloc(4);
    // Written as raw bits so the NaN reaches the case unchanged.
    b.f->set_u32(facing, c.facing);
    b.words[1] = facing;
    const f64 entry_f31 = b.f->cpu().regs.fpr[31].ps0;
    EXPECT_EQ(b.spawn(1146, 0x80061DE4), b.effects[0]);
    const u32 joint = b.joint_of(b.effects[0]);
    // The angle is loaded as a double and must be rounded to single before it is stored.
    EXPECT_EQ(b.word(joint + 0x20), ppc::stfs_bits(ppc::frsp(c.angle)));
    b.expect_calls({{at::__va_arg, 0x80061DF0, {b.list, 1}},
                    {at::efLib_Create_Attach, 0x80061E04, {1000, b.owner, 0x80C0A000}},
                    {at::__va_arg, 0x80061E18, {b.list, 1}},
                    {at::TUL_JObjSetMtxDirtySub, 0x80061ED0, {joint}},
                    {at::tul_8039EFAC, 0x80061EE4, {0, 1, 1001, 0x80C0A000}}});
    EXPECT_EQ(b.f->cpu().regs.fpr[31].ps0, entry_f31);  // restored
  }
  // A failed effect skips the second argument and the rotation, yet the generator still runs. It
  // gets effects[1], which is not 0, so the result of 0 proves that the first creation's result is
  // returned.
  AltBench n;
  n.effects[0] = 0;
  EXPECT_EQ(n.spawn(1146, 0x80061DE4), 0u);
  n.expect_calls({{at::__va_arg, 0x80061DF0, {n.list, 1}},
                  {at::efLib_Create_Attach, 0x80061E04, {1000, n.owner, 0x80C0A000}},
                  {at::tul_8039EFAC, 0x80061EE4, {0, 1, 1001, 0x80C0A000}}});
}

TEST(Sub38EfAltSpawn, RotationSettersAssertNullAndQuaternionJoints) {
  AltBench b;
  b.words[1] = b.single_at(1.0f);
  b.f->set_u32(b.joint_of(b.effects[0]) + 0x14, 0x00020000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.spawn(1146, 0x80061DE4); }),
            assert_text(kAssertFile, 661, kFlagExpression));
  EXPECT_EQ(b.f->calls().back().lr, 0x80061E18u + 0x60);

  AltBench n;
  n.words[1] = n.single_at(1.0f);
  // Goes from the effect through its object at + 4 to the joint pointer at + 0x28 and clears it.
  n.f->set_u32(rt::read32(n.f->cpu(), n.effects[0] + 4) + 0x28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.spawn(1146, 0x80061DE4); }),
            assert_text(kAssertFile, 660, kNullJoint));
}

TEST(Sub38EfAltSpawn, CallbackCasesAndResultTests) {
  struct Case {
    u32 entry;
    u32 creator;
    u32 id;
    u32 ret;
    u32 callback;
  };
  const Case cases[] = {
      {0x80061F08, at::efLib_Create_Attach_Scale, 1001, 0x80061F24, at::efLib_Cb_ftBl_SpecialLw},
      {0x80062004, at::efLib_Create_Attach, 2000, 0x80062020, at::efLib_Cb_SetScaleRotY_FromFighter},
      {0x80062248, at::efLib_Create_Attach, 3004, 0x80062264, at::efLib_Cb_SetRotYZ_FromFighter},
      {0x80062838, at::efLib_Create_Attach, 5005, 0x80062854, at::efLib_Cb_SetRotY_FromFighterDir},
  };
  for (const Case& c : cases) {
    for (const bool made : {true, false}) {
      SCOPED_TRACE(fmt::format("{:#x}, made {}", c.entry, made));
      AltBench b;
      if (!made) b.effects[0] = 0;
      EXPECT_EQ(b.spawn(1160, c.entry), made ? b.effects[0] : 0u);
      // The argument fetch is the third instruction of the block, so it returns to entry + 0xC;
      // the same holds in the tables further down.
      b.expect_calls({{at::__va_arg, c.entry + 0xC, {b.list, 1}}, {c.creator, c.ret, {c.id, b.owner, 0x80C0A000}}});
      if (made) {
        EXPECT_EQ(b.word(b.effects[0] + 0x10), c.callback);
        EXPECT_EQ(b.f->cpu().regs.gpr[3], b.effects[0]);
      }
    }
  }
}

// The second argument of these generators is the id divided by 1000: 1008 goes with 1, and 34004
// with 34.
TEST(Sub38EfAltSpawn, GeneratorsAndTheirKinds) {
  struct Case {
    u32 entry;
    std::vector<u32> r;
    u32 ret;
  };
  const Case cases[] = {
      {0x80061F3C, {0, 1, 1008, 0x80C0A000}, 0x80061F5C},   {0x80062058, {0, 2, 2011, 0x80C0A000}, 0x80062078},
      {0x800628F0, {0, 5, 5013, 0x80C0A000}, 0x80062910},   {0x80062FE0, {0, 34, 34004, 0x80C0A000}, 0x80063004},
      {0x8006355C, {0, 46, 46001, 0x80C0A000}, 0x80063580},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.entry));
    AltBench b;
    EXPECT_EQ(b.spawn(1170, c.entry), b.effects[0]);
    b.expect_calls({{at::__va_arg, c.entry + 0xC, {b.list, 1}}, {at::tul_8039EFAC, c.ret, c.r}});
  }
  // These two blocks pass the VaList itself to the creator, so no argument is fetched beforehand.
  AltBench v;
  EXPECT_EQ(v.spawn(1170, 0x80062F70), v.effects[0]);
  v.expect_calls({{at::efLib_CreateGenerator_Attach_Scale, 0x80062F84, {41000, v.list, v.owner}}});
  AltBench w;
  EXPECT_EQ(w.spawn(1170, 0x8006227C), w.effects[0]);
  w.expect_calls({{at::efLib_CreateGenerator_AppSRT_SetFacingDir, 0x80062288, {3008, w.list}}});
}

TEST(Sub38EfAltSpawn, PartnerOfTheFirstEffect) {
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second);
    AltBench b;
    b.words[1] = 0x80C0B000;
    if (!second) b.effects[1] = 0;
    // A leftover value in the partner word, so that the 0 stored after a failed second creation
    // can be told from no store at all.
    b.f->set_u32(b.effects[0], 0x5555);
    EXPECT_EQ(b.spawn(1180, 0x800623F8), b.effects[0]);
    EXPECT_EQ(b.word(b.effects[0]), second ? b.effects[1] : 0u);
    b.expect_calls({{at::__va_arg, 0x80062404, {b.list, 1}},
                    {at::efLib_Create_Attach_Scale_FacingDir, 0x80062414, {4000, b.owner, 0x80C0A000}},
                    {at::__va_arg, 0x80062428, {b.list, 1}},
                    {at::efLib_Create_Attach_Scale_FacingDir, 0x80062438, {4001, b.owner, 0x80C0B000}}});
  }
}

TEST(Sub38EfAltSpawn, ThreeJoinedEffectsOnTheFightersParts) {
  for (const std::size_t made : {3u, 2u, 1u}) {
    SCOPED_TRACE(made);
    AltBench b;
    for (std::size_t i = made; i < 3; ++i) b.effects[i] = 0;
    EXPECT_EQ(b.spawn(1190, 0x80062688), b.effects[0]);
    std::vector<ExpectedCall> calls = {{at::efLib_Create_AttachChild, 0x800626A8, {5000, b.owner, 0x80C02C00}},
                                       {at::efLib_Create_Attach, 0x800626DC, {5001, b.owner, 0x80C02C00}},
                                       {at::efLib_Create_Attach, 0x80062708, {5002, b.owner, 0x80C01000}}};
    // With only one effect made, the second creation fails and the third is not tried. With two
    // made, the third is still tried and fails, so all three calls stay in the list.
    if (made == 1) calls.pop_back();
    b.expect_calls(calls);
    EXPECT_TRUE(b.f->calls_to(at::__va_arg).empty());
    for (std::size_t i = 0; i < made; ++i) {
      SCOPED_TRACE(i);
      const u32 e = b.effects[i];
      EXPECT_EQ(b.word(e + 0x10), at::efLib_Cb_SetRotYAndTransition);
      EXPECT_EQ(rt::read16(b.f->cpu(), e + 0x24), 65);
      // The fighter is recorded in the second and third effects only; the first one's word reads
      // 0.
      EXPECT_EQ(b.word(e + 0x14), i == 0 ? 0u : b.fighter);
      if (i < 2) {
        EXPECT_EQ(b.word(e), i + 1 < made ? b.effects[i + 1] : 0u);
      }
    }
  }
}

TEST(Sub38EfAltSpawn, ScaleChildOffsetAndFacingRotations) {
  for (const bool below : {true, false}) {
    SCOPED_TRACE(below);
    AltBench b;
    const u32 joint = b.joint_of(b.effects[0]);
    const u32 child = b.scene.joint();
    b.f->set_u32(joint + 0x10, child);
    // The child's offset comes from the parent joint: 1.25 - 0.5 = 0.75. The 99.0 put in the child
    // would show through if its own old value were used.
    b.f->set_f32(joint + 0x40, 1.25f);
    b.f->set_f32(child + 0x40, 99.0f);
    b.words[1] = b.single_at(below ? -1.0f : 1.0f);
    b.words[2] = b.single_at(0.875f);
    EXPECT_EQ(b.spawn(1200, 0x80062918), b.effects[0]);
    // The owner's scale is 2, 3, 4, and its middle component goes to all three axes.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(joint + 0x2C + 4 * k), bits(3.0f)) << k;
    EXPECT_EQ(b.word(child + 0x40), ppc::stfs_bits(ppc::fsubs(1.25, 0.5)));
    EXPECT_EQ(b.word(joint + 0x20), below ? bits(-0.66f) : bits(0.33f));
    // The third argument is stored as it is, or negated when the facing is below 0.
    EXPECT_EQ(b.word(joint + 0x24), below ? bits(-0.875f) : bits(0.875f));
    EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_SetJObjOffsetZ);
    EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), 3u);
    const auto dirty = b.f->calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), 2u);  // the joint once (then marked), its child once
    EXPECT_EQ(dirty[0].arg(3), joint);
    EXPECT_EQ(dirty[0].lr, 0x8006298Cu + 0x48);
    EXPECT_EQ(dirty[1].arg(3), child);
    EXPECT_EQ(dirty[1].lr, 0x80062B4Cu + 0x48);
  }
}

TEST(Sub38EfAltSpawn, ScaleCopyOfTheOwnersJoint) {
  for (const u32 entry : {0x80063764u, 0x80063788u}) {
    SCOPED_TRACE(fmt::format("{:#x}", entry));
    AltBench b;
    // An integer copy keeps this pattern, while going through floating-point arithmetic would turn
    // it into a quiet NaN.
    b.f->set_u32(b.owner_joint + 0x2C, 0x7F800001);  // raw words: a signalling NaN survives
    EXPECT_EQ(b.spawn(1205, entry), b.effects[0]);
    const u32 joint = b.joint_of(b.effects[0]);
    EXPECT_EQ(b.word(joint + 0x2C), 0x7F800001u);
    EXPECT_EQ(b.word(joint + 0x30), bits(3.0f));
    EXPECT_EQ(b.word(joint + 0x34), bits(4.0f));
    const u32 frame = kStackTop - kFrame;
    // The vector passes through a temporary on the guest's stack, whose contents must match as
    // well.
    EXPECT_EQ(b.word(frame + 304), 0x7F800001u);
    EXPECT_EQ(b.word(frame + 308), bits(3.0f));
    EXPECT_EQ(b.word(frame + 312), bits(4.0f));
    // Both entries give the same return address because they join in one shared piece of code
    // after their creations.
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).at(0).lr, 0x80063890u);
    const u32 id = entry == 0x80063764 ? 21000 : 21001;
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_AttachChild).at(0).arg(3), id);
  }
  AltBench n;
  n.effects[0] = 0;
  EXPECT_EQ(n.spawn(1205, 0x80063764), 0u);
  EXPECT_TRUE(n.f->calls_to(at::TUL_JObjSetMtxDirtySub).empty());
}

// Repeats the facing rotation in blocks that differ in creator and in what follows. The facing is
// -1, so each must store the first angle, and the return addresses tie every call to its own
// block.
TEST(Sub38EfAltSpawn, FacingRotationCasesWithTheirReturnAddresses) {
  struct Case {
    const char* name;
    u32 entry;
    u32 creator, id;
    u32 lr_create;
    u32 lr_dirty;
    u32 after;  // 0: nothing; else the call that follows, with its return address below
    u32 lr_after;
  };
  const Case cases[] = {
      {"row 14", 0x800620A8, at::efLib_Create_Attach_Pos, 2001, 0x800620C4, 0x80062190, 0, 0},
      {"row 26", 0x800624B0, at::efLib_Create_Attach_Scale, 4003, 0x800624CC, 0x80062598, 0, 0},
      {"row 39", 0x80062E4C, at::efLib_Create_Attach, 32000, 0x80062E6C, 0x80062F38, at::tul_8039EFAC, 0x80062F4C},
      {"row 49", 0x80063154, at::efLib_Create_Attach_Scale, 39000, 0x80063174, 0x80063240, at::TUL_JObjAnimAll,
       0x8006324C},
      {"row 57", 0x800635A0, at::efLib_Create_Attach, 37000, 0x800635C4, 0x80063690, at::tul_8039EFAC, 0x800636A8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AltBench b;
    b.words[1] = b.single_at(-1.0f);
    b.f->cpu().regs.gpr[29] = 0x29292929;
    EXPECT_EQ(b.spawn(1170, c.entry), b.effects[0]);
    const u32 joint = b.joint_of(b.effects[0]);
    EXPECT_EQ(b.word(joint + 0x20), ppc::stfs_bits(ppc::frsp(kBelow)));
    std::vector<ExpectedCall> calls = {{at::__va_arg, c.entry + 0xC, {b.list, 1}},
                                       {c.creator, c.lr_create, {c.id, b.owner, 0x80C0A000}},
                                       {at::__va_arg, c.lr_create + 0x14, {b.list, 1}},
                                       {at::TUL_JObjSetMtxDirtySub, c.lr_dirty, {joint}}};
    // The generator reuses the effect's id and first argument: id 32000 gives 0, 32, 32000.
    if (c.after == at::tul_8039EFAC) calls.push_back({c.after, c.lr_after, {0, c.id / 1000, c.id, 0x80C0A000}});
    b.expect_calls(calls);
    // Row 49 plays the animation on the new joint directly; the queue is empty, and the return
    // address differs from the 0x80063908 of the tail's loop.
    if (c.after == at::TUL_JObjAnimAll) {
      const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
      ASSERT_EQ(anim.size(), 1u);
      EXPECT_EQ(anim[0].arg(3), joint);
      EXPECT_EQ(anim[0].lr, c.lr_after);
    }
    EXPECT_EQ(b.f->cpu().regs.gpr[29], 0x29292929u);
  }
}

// The word at + 0x20 gets the constant 0.33 before the second argument is fetched, and that
// argument then goes to + 0x24 unchanged, with no choice by sign.
TEST(Sub38EfAltSpawn, FixedThenArgumentRotation) {
  for (const u32 entry : {0x80062290u, 0x80063398u}) {
    SCOPED_TRACE(fmt::format("{:#x}", entry));
    AltBench b;
    b.f->stub(at::TUL_JObjSetMtxDirtySub);  // leaves the joint unmarked: both steps call it
    b.words[1] = b.single_at(-0.5f);
    EXPECT_EQ(b.spawn(1166, entry), b.effects[0]);
    const u32 joint = b.joint_of(b.effects[0]);
    EXPECT_EQ(b.word(joint + 0x20), bits(0.33f));
    EXPECT_EQ(b.word(joint + 0x24), bits(-0.5f));
    const bool first = entry == 0x80062290;
    b.expect_calls({{at::__va_arg, entry + 0xC, {b.list, 1}},
                    {at::efLib_Create_Attach_Pos,
                     first ? 0x800622ACu : 0x800633B8u,
                     {first ? 3005u : 33000u, b.owner, 0x80C0A000}},
                    {at::TUL_JObjSetMtxDirtySub, first ? 0x8006234Cu : 0x80063458u, {joint}},
                    {at::__va_arg, first ? 0x80062358u : 0x80063464u, {b.list, 1}},
                    {at::TUL_JObjSetMtxDirtySub, first ? 0x800623F4u : 0x80063500u, {joint}}});
  }
}

// The second argument's single is stored in the effect at + 0x20, next to the callback at + 0x10;
// the joint is not touched, so no dirty call is expected.
TEST(Sub38EfAltSpawn, ParamZAndTheFacingCallback) {
  AltBench b;
  b.words[1] = b.single_at(2.75f);
  EXPECT_EQ(b.spawn(1183, 0x80062440), b.effects[0]);
  EXPECT_EQ(b.word(b.effects[0] + 0x20), bits(2.75f));
  EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir);
  b.expect_calls({{at::__va_arg, 0x8006244C, {b.list, 1}},
                  {at::efLib_Create_Attach, 0x8006245C, {4002, b.owner, 0x80C0A000}},
                  {at::__va_arg, 0x80062470, {b.list, 1}}});
}

}  // namespace
}  // namespace korv::game::sub38_tests
