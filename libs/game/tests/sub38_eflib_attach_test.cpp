// The model-effect creators that tie a new effect to a joint of its owner:
// constraints, placement, the owner's uniform scale, the facing callback.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;

// Addresses expected in __assert's arguments: the file name, then the expression for a null joint
// and the one for a null vector.
constexpr u32 kJointFile = 0x804D39AC;
constexpr u32 kNullJoint = 0x804D39B4;
constexpr u32 kNullVector = 0x803BF804;

// An owner with a joint, a separate joint to attach to, and the effect that the stubbed
// efLib_Create hands out. The members depend on their order, since scene needs f and the objects
// need scene. The lambda in the constructor holds this, so a bench must not be moved.
struct AttachBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(0, owner_joint);
  u32 attach = scene.joint();
  u32 effect = scene.effect_with_joint(owner);
  u32 joint = scene.effect_joint(effect);
  u32 position = scene.alloc(12);

  AttachBench() {
    // The three scales differ, so a test can tell which axis was taken from the owner.
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.0f, 4.0f);
    scene.set_vec(position, -1.5f, 2.25f, 1e-3f);
    stub_returning(*f, at::efLib_Create, {effect});
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 10.0f, 20.0f, 30.0f); });
    for (u32 addr : {at::lb_8000C1C0, at::lb_8000C290, at::TUL_JObjSetMtxDirtySub, at::TUL_GObjFree}) f->stub(addr);
    for (u32 function : {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Scale})
      plant_calls(*f, function,
                  {at::efLib_Create, at::TUL_GObjFree, at::lb_8000C1C0, at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub,
                   at::lb_8000C290, at::__assert});
    // efLib_Create_Attach is not stubbed, so it runs for real inside the next two creators and its
    // own calls show up in their call lists.
    plant_calls(*f, at::efLib_Create_AttachChild_Scale,
                {at::efLib_Create_Attach, at::lb_8000C290, at::TUL_JObjSetMtxDirtySub, at::__assert});
    plant_calls(*f, at::efLib_Create_Attach_Scale_FacingDir,
                {at::efLib_Create_Attach, at::TUL_JObjSetMtxDirtySub, at::__assert});
    plant_calls(*f, at::efLib_Create_Attach_Pos, {at::efLib_Create, at::TUL_JObjSetMtxDirtySub, at::__assert});
  }
  // Runs one creator and returns its r3, the effect or 0. r5 is the joint to attach to, except for
  // efLib_Create_Attach_Pos, where it is the address of a position.
  u32 create(u32 function, u32 r5) {
    f->cpu().regs.gpr[3] = 8002;
    f->cpu().regs.gpr[4] = owner;
    f->cpu().regs.gpr[5] = r5;
    f->call(function);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f->calls()) out.push_back(c.target);
    return out;
  }
};

TEST(Sub38EfLibCreateAttach, FollowsAndPlacesTheEffectAtTheAttachJoint) {
  struct Case {
    u32 function, frame, position_slot;
  };
  // Frame size and position slot differ by creator: efLib_Create_Attach must pass kStackTop - 56 +
  // 28 to lb_8000B1CC. The result is then expected in the joint's three words from +0x38.
  const Case cases[] = {{at::efLib_Create_Attach, 56, 28},
                        {at::efLib_Create_AttachChild, 64, 36},
                        {at::efLib_Create_Attach_Scale, 80, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    AttachBench b;
    b.f->cpu().regs.gpr[29] = 0x29292929;
    b.f->cpu().regs.gpr[30] = 0x30303030;
    b.f->cpu().regs.gpr[31] = 0x31313131;
    EXPECT_EQ(b.create(c.function, b.attach), b.effect);
    const auto created = b.f->calls_to(at::efLib_Create);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].arg(3), 8002u);
    EXPECT_EQ(created[0].arg(4), b.owner);
    const auto follow = b.f->calls_to(at::lb_8000C1C0);
    ASSERT_EQ(follow.size(), 1u);
    EXPECT_EQ(follow[0].arg(3), b.joint);
    EXPECT_EQ(follow[0].arg(4), b.attach);
    const auto where = b.f->calls_to(at::lb_8000B1CC);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0].arg(3), b.attach);
    EXPECT_EQ(where[0].arg(4), 0u);
    EXPECT_EQ(where[0].arg(5), kStackTop - c.frame + c.position_slot);
    EXPECT_EQ(b.word(b.joint + 0x38), bits(10.0f));
    EXPECT_EQ(b.word(b.joint + 0x3C), bits(20.0f));
    EXPECT_EQ(b.word(b.joint + 0x40), bits(30.0f));
    EXPECT_EQ(b.word(b.effect + 0x0C), b.attach);
    EXPECT_EQ(b.word(kStackTop - c.frame), kStackTop);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
    EXPECT_EQ(b.f->cpu().regs.gpr[29], 0x29292929u);
    EXPECT_EQ(b.f->cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(b.f->cpu().regs.gpr[31], 0x31313131u);
    // The frame size cancels out, so this is the word at kStackTop - 4 in all three cases.
    EXPECT_EQ(b.word(kStackTop - c.frame + c.frame - 4), 0x31313131u);  // r31 saved at the frame's top word
  }
}

TEST(Sub38EfLibCreateAttach, MarksTheMatrixDirtyUnlessAlreadyMarkedOrSuppressed) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // Bit 0x02000000 suppresses the call whatever else is set. Otherwise 0x40 means already marked,
  // unless 0x00800000 is set too: 0x40 alone skips the call and 0x00800040 makes it. The position
  // is written in either case.
  const Case cases[] = {{0, true},          {0x40, false},        {0x00800040, true},
                        {0x00800000, true}, {0x02000000, false}, {0x02800000, false}};
  for (const u32 function : {at::efLib_Create_Attach, at::efLib_Create_AttachChild}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}, flags {:#x}", function, c.flags));
      AttachBench b;
      b.f->set_u32(b.joint + 0x14, c.flags);
      b.create(function, b.attach);
      const auto dirty = b.f->calls_to(at::TUL_JObjSetMtxDirtySub);
      ASSERT_EQ(dirty.size(), c.marks ? 1u : 0u);
      if (c.marks) {
        EXPECT_EQ(dirty[0].arg(3), b.joint);
      }
      EXPECT_EQ(b.word(b.joint + 0x3C), bits(20.0f));
    }
  }
}

TEST(Sub38EfLibCreateAttach, OrientationConstraintComesAfterThePlacement) {
  AttachBench b;
  b.create(at::efLib_Create_AttachChild, b.attach);
  // Compares the whole sequence, so an extra call or a changed order fails as well. lb_8000C290 is
  // what efLib_Create_AttachChild adds to the calls of efLib_Create_Attach.
  EXPECT_EQ(b.targets(), (std::vector<u32>{at::efLib_Create, at::lb_8000C1C0, at::lb_8000B1CC,
                                           at::TUL_JObjSetMtxDirtySub, at::lb_8000C290}));
  const auto turn = b.f->calls_to(at::lb_8000C290);
  EXPECT_EQ(turn[0].arg(3), b.joint);
  EXPECT_EQ(turn[0].arg(4), b.attach);
}

TEST(Sub38EfLibCreateAttach, ScaleVariantsTakeTheOwnersYScaleOnAllAxes) {
  struct Case {
    u32 function;
    std::vector<u32> calls;
  };
  // The first TUL_JObjSetMtxDirtySub belongs to the placement and the second to the scale. In
  // efLib_Create_AttachChild_Scale the orientation constraint falls between them.
  const Case cases[] = {
      {at::efLib_Create_Attach_Scale,
       {at::efLib_Create, at::lb_8000C1C0, at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub}},
      {at::efLib_Create_AttachChild_Scale,
       {at::efLib_Create, at::lb_8000C1C0, at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub, at::lb_8000C290,
        at::TUL_JObjSetMtxDirtySub}},
      {at::efLib_Create_Attach_Scale_FacingDir,
       {at::efLib_Create, at::lb_8000C1C0, at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    AttachBench b;
    EXPECT_EQ(b.create(c.function, b.attach), b.effect);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.joint + 0x2C + 4 * k), bits(3.0f)) << k;
    EXPECT_EQ(b.word(b.owner_joint + 0x2C), bits(2.0f));  // the owner keeps its own
    EXPECT_EQ(b.targets(), c.calls);
    EXPECT_EQ(b.word(b.effect + 0x0C), b.attach);
    // The word at +0x10 of the effect is set by the facing variant and stays 0 in the other two.
    EXPECT_EQ(b.word(b.effect + 0x10), c.function == at::efLib_Create_Attach_Scale_FacingDir ? 0x8005E2B4u : 0u);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibCreateAttach, ScaleVariantsAssertAnOwnerWithoutJoint) {
  // Where the owner's scale check returns: after the placement's own joint
  // check in the variant that places the effect itself, first in the two
  // that leave the placement to efLib_Create_Attach. The planted calls hold
  // four of each callee; __assert is the last of 7, 4 and 3 callees.
  struct Case {
    u32 function;
    u32 assert_offset;
  };
  // A planted call is 4 bytes and returns to the word after it. For efLib_Create_Attach_Scale six
  // callees of four calls precede __assert and the second assert is meant: 4 * 25 + 4 = 104. The
  // other two expect their first assert, at 52 and 36. Adding a callee to the bench shifts these
  // offsets.
  for (const Case c : {Case{at::efLib_Create_Attach_Scale, 4 * (6 * 4 + 1) + 4},
                       Case{at::efLib_Create_AttachChild_Scale, 4 * (3 * 4 + 0) + 4},
                       Case{at::efLib_Create_Attach_Scale_FacingDir, 4 * (2 * 4 + 0) + 4}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.function));
    AttachBench b;
    b.f->set_u32(b.owner + 0x28, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.create(c.function, b.attach); }),
              assert_text(kJointFile, 823, kNullJoint));
    EXPECT_EQ(testing::return_offsets(*b.f, c.function, at::__assert), std::vector<u32>{c.assert_offset});
  }
}

TEST(Sub38EfLibCreateAttach, NoEffectMeansZeroAndNothingElse) {
  for (const u32 function : {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Scale,
                             at::efLib_Create_AttachChild_Scale, at::efLib_Create_Attach_Scale_FacingDir,
                             at::efLib_Create_Attach_Pos}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    AttachBench b;
    // Replaces the bench's stub, so creation fails. A creator must then return before it touches a
    // joint: the effect's position stays 0 and its scale 1.
    stub_returning(*b.f, at::efLib_Create, {0});
    EXPECT_EQ(b.create(function, b.attach), 0u);
    EXPECT_EQ(b.targets(), std::vector<u32>{at::efLib_Create});
    EXPECT_EQ(b.word(b.joint + 0x38), 0u);
    EXPECT_EQ(b.word(b.joint + 0x2C), bits(1.0f));
  }
}

// The object is found at +4 of the effect and its joint at +0x28 of the object. With that joint
// null, the creator frees the object and returns 0, and the scale variants stop there too.
// efLib_Create_Attach_Pos is not in the list because it asserts instead.
TEST(Sub38EfLibCreateAttach, EffectWithoutJointIsFreed) {
  for (const u32 function : {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Scale,
                             at::efLib_Create_AttachChild_Scale, at::efLib_Create_Attach_Scale_FacingDir}) {
    SCOPED_TRACE(fmt::format("{:#x}", function));
    AttachBench b;
    const u32 g = b.word(b.effect + 4);
    b.f->set_u32(g + 0x28, 0);
    EXPECT_EQ(b.create(function, b.attach), 0u);
    EXPECT_EQ(b.targets(), (std::vector<u32>{at::efLib_Create, at::TUL_GObjFree}));
    EXPECT_EQ(b.f->calls_to(at::TUL_GObjFree)[0].arg(3), g);
    EXPECT_EQ(b.word(b.effect + 0x0C), 0u);
  }
}

TEST(Sub38EfLibCreateAttachPos, PlacesTheEffectAtTheGivenPositionWithoutConstraint) {
  AttachBench b;
  EXPECT_EQ(b.create(at::efLib_Create_Attach_Pos, b.position), b.effect);
  EXPECT_EQ(b.targets(), (std::vector<u32>{at::efLib_Create, at::TUL_JObjSetMtxDirtySub}));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.joint + 0x38 + 4 * k), b.word(b.position + 4 * k)) << k;
  EXPECT_EQ(b.word(b.effect + 0x0C), 0u);
  EXPECT_EQ(b.word(b.effect + 0x10), 0u);
  EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);

  // A null position and an effect without a joint are both fatal here, with separate lines, 917
  // and 916. Each gets a new bench, since the assert cuts the call short.
  AttachBench n;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.create(at::efLib_Create_Attach_Pos, 0); }),
            assert_text(kJointFile, 917, kNullVector));
  AttachBench j;
  j.f->set_u32(j.word(j.effect + 4) + 0x28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { j.create(at::efLib_Create_Attach_Pos, j.position); }),
            assert_text(kJointFile, 916, kNullJoint));
}

TEST(Sub38EfLibCreateAttachPos, KeepsTheVectorsBitPatterns) {
  AttachBench b;
  // A signalling NaN and a single denormal are copied as words.
  b.f->set_u32(b.position, 0x7F800001);
  b.f->set_u32(b.position + 4, 0x00000001);
  // Negative zero equals zero as a float, and a NaN does not equal itself, so the checks below
  // compare words.
  b.f->set_u32(b.position + 8, 0x80000000);
  b.create(at::efLib_Create_Attach_Pos, b.position);
  EXPECT_EQ(b.word(b.joint + 0x38), 0x7F800001u);
  EXPECT_EQ(b.word(b.joint + 0x3C), 0x00000001u);
  EXPECT_EQ(b.word(b.joint + 0x40), 0x80000000u);
}

}  // namespace
}  // namespace korv::game::sub38_tests
