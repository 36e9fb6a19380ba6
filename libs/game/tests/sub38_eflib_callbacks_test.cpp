// The effects' behaviour callbacks: placing by the attach joint and the
// parameter vector, scaling, turning by the owner fighter, and the fighter
// action callbacks; values and calls on the port fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;

// The two patterns differ in the sign bit alone (0x3F against 0xBF in the top byte). The tests
// compare stored words with them bit for bit, so a result one rounding step away fails.
constexpr u32 kRightAngle = 0x3FC90FDB;
constexpr u32 kMinusRightAngle = 0xBFC90FDB;

// An effect of a fighter owner, with an attach joint and a partner effect.
struct CallbackBench {
  // Members are initialised in declaration order and build on the earlier ones: the scene needs
  // the fixture, the owner needs the fighter record and its joint, and the effect and its partner
  // need the owner. Moving a line up past one it reads from would use an uninitialised address.
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  u32 fighter = scene.alloc(0x2400);
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(fighter, owner_joint);
  u32 effect = scene.effect_with_joint(owner);
  u32 joint = scene.effect_joint(effect);
  u32 attach = scene.joint();
  u32 partner = scene.effect_with_joint(owner);
  u32 partner_joint = scene.effect_joint(partner);

  // Links the records by the offsets the callbacks read: the attach joint at effect +0x0C, the
  // partner effect at +0x00 and the facing at fighter +0x2C. A test that needs another facing or
  // link overwrites it after construction and before run().
  CallbackBench() {
    f->set_u32(effect + 0x0C, attach);
    f->set_u32(effect + 0x00, partner);
    f->set_f32(fighter + 0x2C, 1.0f);
    // The engine's dirty marking sets the joint's flag, as the real one does.
    f->stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
      // The bit stays set after the call, so a later store to the same joint sees it and does not
      // mark again. Tests that expect one dirty call for several stores depend on this.
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    // Writes a fixed position to the vector whose address is in r5. The components are exact in
    // single precision, so expected sums can be plain literals: y 7.5 plus a parameter of 0.5 must
    // give the bits of 8.0.
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 1.25f, 7.5f, -3.0f); });
    for (u32 addr : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjReqAnimAll}) f->stub(addr);
    // The results differ between sine, cosine and arc tangent, so a swapped call shows up in the
    // stored value. Both halves of the paired register are set, as the guest's single-precision
    // code may read either.
    f->stub(at::sinf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f->stub(at::cosf, [](rt::Cpu& c) { c.regs.fpr[1] = {-0.75, -0.75}; });
    f->stub(at::atan2f, [](rt::Cpu& c) { c.regs.fpr[1] = {0.375, 0.375}; });
    // Plants call instructions from the start of each callback, three for each callee in list
    // order. A stub's recorded return address thus tells which site made the call: site n of the
    // whole list returns to function + 4n + 4.
    for (u32 function :
         {at::efLib_Cb_SetOffsetY_FromParamY, at::efLib_Cb_SetScale_FromParamX, at::efLib_Cb_SetRotYAndTransition,
          at::efLib_Cb_SetJObjOffsetZ, at::efLib_Cb_SetRotY_FromFighterDir, at::efLib_Cb_SetRotYZ_FromFighter,
          at::efLib_Cb_Fall_FromParamY, at::efLib_Cb_SetOffset_FromParams, at::efLib_Cb_SetScaleRotY_FromFighter,
          at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, at::efLib_Cb_ftBl_SpecialLw, at::efLib_Cb_ftJk_SpecialLw,
          at::efLib_Cb_ftDz_SpecialHi, at::efLib_Cb_AccumOffset_FromParams})
      plant_calls(*f, function,
                  {at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub, at::sinf, at::cosf, at::atan2f, at::TUL_JObjSetFlagsAll,
                   at::TUL_JObjClearFlagsAll, at::TUL_JObjReqAnimAll, at::__assert},
                  3);
  }
  // Passes the effect in r3, the one argument these callbacks receive, and checks that the stack
  // pointer is back at its start value afterwards. Results are read from guest memory, not from a
  // return value.
  void run(u32 function) {
    f->cpu().regs.gpr[3] = effect;
    f->call(function);
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
  // Reads the raw 32 bits, so comparisons tell 0.0 from -0.0 and do not fail on NaN as a float
  // comparison would.
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  f64 single_at(u32 addr) { return ppc::single_to_double(word(addr)); }
  std::size_t dirty_calls() { return f->calls_to(at::TUL_JObjSetMtxDirtySub).size(); }
};

// The left turn is taken for facings strictly below zero. The value -1e-30 qualifies, so there is
// no dead zone, while 0.0, -0.0 (0x80000000) and the NaN 0xFFC00001 fail the comparison and take
// the right turn.
TEST(Sub38EfLibCbFacing, SetRotYFromFighterDirTurnsByTheSignOfTheFacing) {
  const std::pair<u32, u32> cases[] = {{bits(-1.0f), kMinusRightAngle}, {bits(-1e-30f), kMinusRightAngle},
                                       {bits(1.0f), kRightAngle},       {bits(0.0f), kRightAngle},
                                       {0x80000000, kRightAngle},       {0xFFC00001, kRightAngle}};
  for (const auto& [facing, angle] : cases) {
    SCOPED_TRACE(fmt::format("facing {:08X}", facing));
    CallbackBench b;
    b.f->set_u32(b.fighter + 0x2C, facing);
    b.run(at::efLib_Cb_SetRotY_FromFighterDir);
    EXPECT_EQ(b.word(b.joint + 0x20), angle);
    EXPECT_EQ(b.dirty_calls(), 1u);
  }
}

// Both callbacks choose the y angle by the sign of the facing and also negate z when the facing is
// not negative. The first computes z from the fighter's word at +0x2344, the second takes it from
// the effect's vector at +0x18, whose z lies at +0x20.
TEST(Sub38EfLibCbFacing, RotYzFromFighterAndFromParamZ) {
  struct Case {
    f32 facing;
    u32 rot_y;
    bool negate_z;
  };
  // Facing 0 belongs with the positive case, for the sign of z as well as for the y angle.
  const Case cases[] = {{-2.0f, kMinusRightAngle, false}, {0.0f, kRightAngle, true}, {3.0f, kRightAngle, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    {
      CallbackBench b;
      b.f->set_f32(b.fighter + 0x2C, c.facing);
      b.f->set_u32(b.fighter + 0x2344, 0x3F123457);
      b.run(at::efLib_Cb_SetRotYZ_FromFighter);
      // Halving 0x40490FDB lowers its exponent by one and gives 0x3FC90FDB, the bits of
      // kRightAngle, so z is the right angle less the fighter's word. The division and the
      // subtraction are each rounded to single, as the callback must do to match bit for bit.
      const f64 z = ppc::fsubs(ppc::fdivs(ppc::single_to_double(0x40490FDB), 2.0), ppc::single_to_double(0x3F123457));
      EXPECT_EQ(b.word(b.joint + 0x20), c.rot_y);
      EXPECT_EQ(b.word(b.joint + 0x24), ppc::stfs_bits(c.negate_z ? ppc::fneg(z) : z));
    }
    {
      CallbackBench b;
      b.f->set_f32(b.fighter + 0x2C, c.facing);
      b.f->set_u32(b.effect + 0x20, 0xC0A00001);
      b.run(at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir);
      EXPECT_EQ(b.word(b.joint + 0x20), c.rot_y);
      // Negation flips the sign bit and keeps the rest: 0xC0A00001 becomes 0x40A00001. The low
      // mantissa bit would reveal extra arithmetic on the value.
      EXPECT_EQ(b.word(b.joint + 0x24), c.negate_z ? 0x40A00001u : 0xC0A00001u);
    }
  }
}

TEST(Sub38EfLibCbRotYAndTransition, LoopsUntilTheFlagsEndIt) {
  struct Case {
    const char* name;
    u8 flags;
    u16 lifetime;
    bool param;
    u16 lifetime_after;
    u32 callback_after;
    f64 request;  // 0: no request
  };
  // The flags byte is decisive: when nonzero it clears the callback, sets the lifetime to 11 and
  // requests animation from 65, even at lifetime 40. With flags 0, lifetime 1 is the loop point,
  // which raises it to 6 and requests 60; lifetimes 2 and 3 pass through unchanged.
  const Case cases[] = {
      {"running", 0, 2, true, 2, at::efLib_Cb_SetRotYAndTransition, 0},
      {"loop", 0, 1, true, 6, at::efLib_Cb_SetRotYAndTransition, 60.0},
      {"flags end it", 1, 1, true, 11, 0, 65.0},
      {"flags end it whatever the lifetime", 0x80, 40, false, 11, 0, 65.0},
      {"no param: no turn", 0, 3, false, 3, at::efLib_Cb_SetRotYAndTransition, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackBench b;
    b.f->set_u8(b.effect + 0x26, c.flags);
    b.f->set_u16(b.effect + 0x24, c.lifetime);
    b.f->set_u32(b.effect + 0x10, at::efLib_Cb_SetRotYAndTransition);
    // The word at +0x14 is used as the fighter record whose facing decides the turn. Zero skips
    // the turn but not the lifetime and flag handling.
    b.f->set_u32(b.effect + 0x14, c.param ? b.fighter : 0);
    b.f->set_f32(b.fighter + 0x2C, -1.0f);
    // A recognisable value, so that a skipped turn can be told from a written angle.
    b.f->set_u32(b.joint + 0x20, 0x12345678);
    b.run(at::efLib_Cb_SetRotYAndTransition);
    EXPECT_EQ(b.word(b.joint + 0x20), c.param ? kMinusRightAngle : 0x12345678u);
    EXPECT_EQ(rt::read16(b.f->cpu(), b.effect + 0x24), c.lifetime_after);
    EXPECT_EQ(b.word(b.effect + 0x10), c.callback_after);
    const auto requests = b.f->calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(requests.size(), c.request != 0 ? 1u : 0u);
    // The request is the eighth callee in the planted list, so 7 x 3 = 21 calls come before it.
    // Its first site is at offset 84 and returns to 88, its second is at 88 and returns to 92.
    if (c.request != 0) {
      EXPECT_EQ(requests[0].arg(3), b.joint);
      EXPECT_EQ(requests[0].farg(1), c.request);
      // The ending's request is the first of its planted calls, the loop's the second.
      EXPECT_EQ(requests[0].lr - at::efLib_Cb_SetRotYAndTransition, c.request == 65.0 ? 88u : 92u);
    }
  }
}

TEST(Sub38EfLibCbPlacing, SetOffsetFromParamsFallsByATenthPerFrame) {
  CallbackBench b;
  b.scene.set_vec(b.effect + 0x18, 1.0f, 0.0f, 0.0f);
  b.run(at::efLib_Cb_SetOffset_FromParams);
  EXPECT_EQ(b.word(b.joint + 0x38), bits(1.0f));
  // The speed is lowered before it is applied: starting from 0, the first frame already moves y by
  // -0.1, and the same value is stored back at effect +0x1C for the next frame.
  EXPECT_EQ(b.word(b.joint + 0x3C), 0xBDCCCCCDu);
  EXPECT_EQ(b.word(b.joint + 0x40), bits(0.0f));
  EXPECT_EQ(b.word(b.effect + 0x1C), 0xBDCCCCCDu);
  EXPECT_EQ(b.dirty_calls(), 1u);

  // Unusual values: each sum rounded to single, y the new fall speed.
  CallbackBench u;
  // Near 1e8 single-precision values lie 8 apart, so adding 3 rounds back to 1e8. Likewise -7 plus
  // 1e-8 stays -7. A sum kept in double precision would not match.
  u.scene.set_vec(u.joint + 0x38, 1e8f, 3.0f, -7.0f);
  u.scene.set_vec(u.effect + 0x18, 3.0f, 0.3f, 1e-8f);
  u.run(at::efLib_Cb_SetOffset_FromParams);
  const f64 vy = ppc::fsubs(ppc::single_to_double(bits(0.3f)), ppc::single_to_double(0x3DCCCCCD));
  EXPECT_EQ(u.word(u.effect + 0x1C), ppc::stfs_bits(vy));
  EXPECT_EQ(u.word(u.joint + 0x38), ppc::stfs_bits(ppc::fadds(1e8, 3.0)));
  EXPECT_EQ(u.word(u.joint + 0x3C), ppc::stfs_bits(ppc::fadds(3.0, vy)));
  EXPECT_EQ(u.word(u.joint + 0x40), ppc::stfs_bits(ppc::fadds(-7.0, ppc::single_to_double(bits(1e-8f)))));
}

TEST(Sub38EfLibCbPlacing, FallFromParamYMovesAlongTheYAngleAndTurns) {
  CallbackBench b;
  b.scene.set_vec(b.joint + 0x38, 2.0f, 4.0f, 6.0f);
  b.f->set_f32(b.joint + 0x1C, 0.125f);
  b.f->set_f32(b.joint + 0x20, 1.5f);
  // The 9.0 in x and z must have no effect: here only the y component is read, as the fall speed.
  // It drops by the constant 0x3E4CCCCD and is then added to the joint's y.
  b.scene.set_vec(b.effect + 0x18, 9.0f, 1.0f, 9.0f);
  b.run(at::efLib_Cb_Fall_FromParamY);
  const f64 vy = ppc::fsubs(1.0, ppc::single_to_double(0x3E4CCCCD));
  EXPECT_EQ(b.word(b.effect + 0x1C), ppc::stfs_bits(vy));
  // x advances by the sine and z by the cosine of the joint's y rotation: 2.0 + 0.25 = 2.25 here,
  // and 6.0 - 0.75 = 5.25 below. The x rotation grows by 0.5 in the same step.
  EXPECT_EQ(b.word(b.joint + 0x38), bits(2.25f));
  EXPECT_EQ(b.word(b.joint + 0x3C), ppc::stfs_bits(ppc::fadds(4.0, vy)));
  EXPECT_EQ(b.word(b.joint + 0x40), bits(5.25f));
  EXPECT_EQ(b.word(b.joint + 0x1C), bits(0.625f));
  EXPECT_EQ(b.f->calls_to(at::sinf).at(0).farg(1), 1.5);
  EXPECT_EQ(b.f->calls_to(at::cosf).at(0).farg(1), 1.5);
  std::vector<u32> order;
  for (const auto& c : b.f->calls())
    if (c.target == at::sinf || c.target == at::cosf) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::sinf, at::cosf}));
}

TEST(Sub38EfLibCbPlacing, AttachJointPositionPlusParameters) {
  {
    CallbackBench b;
    // The large x and z must not reach the joint, since this callback adds the y parameter alone.
    // The accumulating one in the next block adds all three: 1.25 + 0.75 = 2.0, 7.5 + 0.5 = 8.0
    // and -3.0 + 1.0 = -2.0.
    b.scene.set_vec(b.effect + 0x18, 100.0f, 0.5f, 200.0f);
    b.run(at::efLib_Cb_SetOffsetY_FromParamY);
    const auto where = b.f->calls_to(at::lb_8000B1CC);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0].arg(3), b.attach);
    EXPECT_EQ(where[0].arg(4), 0u);
    // The callback's frame is 40 bytes, so r1 is kStackTop - 40 while it runs and the position
    // vector starts 20 bytes above that. Its y is therefore at +24, the word read at the end of
    // the next block.
    EXPECT_EQ(where[0].arg(5), kStackTop - 40 + 20);
    EXPECT_EQ(b.word(b.joint + 0x38), bits(1.25f));
    EXPECT_EQ(b.word(b.joint + 0x3C), bits(8.0f));
    EXPECT_EQ(b.word(b.joint + 0x40), bits(-3.0f));
  }
  {
    CallbackBench b;
    b.scene.set_vec(b.effect + 0x18, 0.75f, 0.5f, 1.0f);
    b.run(at::efLib_Cb_AccumOffset_FromParams);
    EXPECT_EQ(b.f->calls_to(at::lb_8000B1CC).at(0).arg(5), kStackTop - 40 + 20);
    EXPECT_EQ(b.word(b.joint + 0x38), bits(2.0f));
    EXPECT_EQ(b.word(b.joint + 0x3C), bits(8.0f));
    EXPECT_EQ(b.word(b.joint + 0x40), bits(-2.0f));
    EXPECT_EQ(b.word(kStackTop - 40 + 24), bits(8.0f));  // the sums are stored back to the vector
  }
}

TEST(Sub38EfLibCbPlacing, SetJObjOffsetZMovesTheFirstChild) {
  CallbackBench b;
  const u32 child = b.scene.joint();
  // The child's address at joint +0x10 is what the callback follows. It adds 2.0 to the child's z,
  // so 0.5 becomes 2.5, and the effect's own joint keeps its translation.
  b.f->set_u32(b.joint + 0x10, child);
  b.f->set_f32(child + 0x40, 0.5f);
  b.run(at::efLib_Cb_SetJObjOffsetZ);
  EXPECT_EQ(b.word(child + 0x40), bits(2.5f));
  EXPECT_EQ(b.word(b.joint + 0x40), 0u);
  EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).at(0).arg(3), child);

  CallbackBench n;  // no child: the translation getter asserts
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.run(at::efLib_Cb_SetJObjOffsetZ); }),
            assert_text(0x804D39AC, 1019, 0x804D39B4));
}

TEST(Sub38EfLibCbScaling, SetScaleFromParamXScalesAllAxesByX) {
  struct Case {
    f32 x;
    u32 flags;
    std::size_t dirty;
  };
  // A joint counts as marked when 0x40 is set and 0x00800000 is clear; 0x02000000 also suppresses
  // marking. With flags 0 the first axis sets 0x40 and the other two see it, hence one call. With
  // 0x00800040 the three axes call separately, so the check below replaces the table's 1 by 3.
  const Case cases[] = {{1.0f, 0, 1}, {1.0f, 0x40, 0}, {-2.0f, 0x02000000, 0}, {0.3f, 0x00800040, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("x {}, flags {:#x}", c.x, c.flags));
    CallbackBench b;
    b.scene.set_vec(b.joint + 0x2C, 2.0f, 3.0f, 5.0f);
    b.f->set_u32(b.joint + 0x14, c.flags);
    b.scene.set_vec(b.effect + 0x18, c.x, 100.0f, 100.0f);
    b.run(at::efLib_Cb_SetScale_FromParamX);
    const f32 axes[3] = {2.0f, 3.0f, 5.0f};
    for (u32 k = 0; k < 3; ++k)
      EXPECT_EQ(b.word(b.joint + 0x2C + 4 * k), ppc::stfs_bits(ppc::fmuls(f64(c.x), f64(axes[k])))) << k;
    // 0x00800040 counts as not marked: the stand-in's flag leaves 0x00800000 set.
    EXPECT_EQ(b.dirty_calls(), c.flags == 0x00800040 ? 3u : c.dirty);
  }
}

TEST(Sub38EfLibCbScaling, SetScaleRotYFromFighterMultipliesByTheOwnersScale) {
  CallbackBench b;
  // The scales multiply axis by axis: 2.0 x 1.5 = 3.0, 0.5 x 4.0 = 2.0, and 3.0 x 0.1 rounded to
  // single. The facing of -0.5 then selects the left turn.
  b.scene.set_vec(b.owner_joint + 0x2C, 2.0f, 0.5f, 3.0f);
  b.scene.set_vec(b.joint + 0x2C, 1.5f, 4.0f, 0.1f);
  b.f->set_f32(b.fighter + 0x2C, -0.5f);
  b.run(at::efLib_Cb_SetScaleRotY_FromFighter);
  EXPECT_EQ(b.word(b.joint + 0x2C), bits(3.0f));
  EXPECT_EQ(b.word(b.joint + 0x30), bits(2.0f));
  EXPECT_EQ(b.word(b.joint + 0x34), ppc::stfs_bits(ppc::fmuls(3.0, ppc::single_to_double(bits(0.1f)))));
  EXPECT_EQ(b.word(b.joint + 0x20), kMinusRightAngle);
  // In this callback's 96-byte frame the scale read is at +44 and the products at +56, right
  // behind its 12 bytes.
  EXPECT_EQ(b.word(kStackTop - 96 + 44), bits(1.5f));  // the effect joint's scale as read
  EXPECT_EQ(b.word(kStackTop - 96 + 56), bits(3.0f));  // the products
}

TEST(Sub38EfLibCbFighterActions, ShowTheSubJointInTheirStateAndTiltBySlope) {
  struct Case {
    const char* name;
    u32 function;
    u32 state;
    bool shown;
    u32 flag_a, flag_b;  // ftBl/ftJk: +0x220C, +0x234C; ftDz: +0x2208, +0x2350
    bool slope;
  };
  // Showing and tilting are independent. The fighter's state (349 for ftBl, 357 for ftJk, 359 for
  // ftDz) decides whether the joint is shown, while the two flag words decide the tilt, which also
  // happens in other states. Both must permit it, and for ftDz bit 0 of the first word counts: 3
  // passes and 2 does not.
  const Case cases[] = {
      {"ftBl in 349", at::efLib_Cb_ftBl_SpecialLw, 349, true, 1, 1, true},
      {"ftBl elsewhere", at::efLib_Cb_ftBl_SpecialLw, 357, false, 1, 0, false},
      {"ftJk in 357", at::efLib_Cb_ftJk_SpecialLw, 357, true, 0, 1, false},
      {"ftJk elsewhere", at::efLib_Cb_ftJk_SpecialLw, 349, false, 5, 7, true},
      {"ftJk +0x220C without +0x234C", at::efLib_Cb_ftJk_SpecialLw, 357, true, 1, 0, false},
      {"ftDz in 359", at::efLib_Cb_ftDz_SpecialHi, 359, true, 1, 1, true},
      {"ftDz bit 0 clear", at::efLib_Cb_ftDz_SpecialHi, 359, true, 2, 1, false},
      {"ftDz elsewhere", at::efLib_Cb_ftDz_SpecialHi, 360, false, 3, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackBench b;
    const bool dz = c.function == at::efLib_Cb_ftDz_SpecialHi;
    const u32 child = b.scene.joint();
    const u32 sub = b.scene.joint();
    b.f->set_u32(b.joint + 0x10, child);
    // The joint to show is reached in two steps, through joint +0x10 and then +0x08 of the joint
    // found there. The ftDz callback does not use it and works on the partner's joint instead.
    b.f->set_u32(child + 0x08, sub);
    b.f->set_u32(b.fighter + 0x10, c.state);
    b.f->set_u32(b.fighter + (dz ? 0x2208 : 0x220C), c.flag_a);
    b.f->set_u32(b.fighter + (dz ? 0x2350 : 0x234C), c.flag_b);
    b.f->set_f32(b.fighter + 0x844, 0.6f);
    b.f->set_f32(b.fighter + 0x848, 0.8f);
    // Without a slope the callback must write 0.0, not leave the angle alone; this starting value
    // makes the difference visible.
    b.f->set_u32(b.joint + 0x24, 0x12345678);
    b.run(c.function);
    const auto shown = b.f->calls_to(at::TUL_JObjClearFlagsAll);
    const auto hidden = b.f->calls_to(at::TUL_JObjSetFlagsAll);
    // One of the two calls must occur, not both: flag 0x10 is cleared to show the joint and set to
    // hide it.
    ASSERT_EQ(shown.size() + hidden.size(), 1u);
    const auto& flags = c.shown ? shown : hidden;
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].arg(3), dz ? b.partner_joint : sub);
    EXPECT_EQ(flags[0].arg(4), 0x10u);
    // The arc tangent stub returns 0.375, which is 0x3EC00000; with the sign flipped it is
    // 0xBEC00000.
    const u32 z = c.slope ? 0xBEC00000 : 0x00000000;  // -atan2f, or 0.0
    EXPECT_EQ(b.word(b.joint + 0x24), z);
    if (dz) {
      EXPECT_EQ(b.word(b.partner_joint + 0x24), z);
      // The effect joint is marked dirty from the first planted call, the partner's from the second.
      std::vector<std::pair<u32, u32>> dirty;
      for (const testing::StubCall& call : b.f->calls_to(at::TUL_JObjSetMtxDirtySub))
        dirty.emplace_back(call.arg(3), call.lr - c.function);
      // The marking routine is second in the planted list, after three calls of 4 bytes, so its
      // sites start at offset 12 and return to 16 and 20.
      EXPECT_EQ(dirty, (std::vector<std::pair<u32, u32>>{{b.joint, 16}, {b.partner_joint, 20}}));
    }
    const auto slope = b.f->calls_to(at::atan2f);
    ASSERT_EQ(slope.size(), c.slope ? 1u : 0u);
    if (c.slope) {
      EXPECT_EQ(slope[0].farg(1), ppc::single_to_double(bits(0.6f)));
      EXPECT_EQ(slope[0].farg(2), ppc::single_to_double(bits(0.8f)));
    }
  }
}

TEST(Sub38EfLibCbFighterActions, MissingSubJointIsPassedOnAsZero) {
  CallbackBench b;
  // State 1 is not the ftJk state, so the hiding call is made. The bench gives the joint no child,
  // and the callback hands on 0 as the joint without asserting.
  b.f->set_u32(b.fighter + 0x10, 1);
  b.run(at::efLib_Cb_ftJk_SpecialLw);
  EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetFlagsAll).at(0).arg(3), 0u);
  EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetFlagsAll).at(0).arg(4), 0x10u) << "the hidden flag";
}

TEST(Sub38EfLibCbAsserts, NullJointsAndQuaternionRotations) {
  struct Case {
    const char* name;
    u32 function;
    bool no_joint;
    u32 line, expression;
  };
  // The expression text tells the failures apart: 0x804D39B4 for a null joint, 0x803BF81C for a
  // quaternion rotation. In the y setter the null check at 660 comes just before the quaternion
  // check at 661.
  const Case cases[] = {
      {"rotation y of a quaternion joint", at::efLib_Cb_SetRotY_FromFighterDir, false, 661, 0x803BF81C},
      {"rotation y of no joint", at::efLib_Cb_SetRotY_FromFighterDir, true, 660, 0x804D39B4},
      {"rotation z of a quaternion joint", at::efLib_Cb_ftJk_SpecialLw, false, 682, 0x803BF81C},
      {"rotation x of a quaternion joint", at::efLib_Cb_Fall_FromParamY, false, 640, 0x803BF81C},
      {"scale of no joint", at::efLib_Cb_SetScale_FromParamX, true, 875, 0x804D39B4},
      {"translation of no joint", at::efLib_Cb_SetOffset_FromParams, true, 993, 0x804D39B4},
      {"translation vector to no joint", at::efLib_Cb_SetOffsetY_FromParamY, true, 916, 0x804D39B4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackBench b;
    // The effect's GObj is at +4 and its object, the joint, at +0x28 of that. Clearing the latter
    // removes the joint from the callback's view, while flag 0x00020000 on the joint marks its
    // rotation as a quaternion.
    const u32 g = b.word(b.effect + 4);
    if (c.no_joint) {
      b.f->set_u32(g + 0x28, 0);
    } else {
      b.f->set_u32(b.joint + 0x14, 0x00020000);
    }
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.run(c.function); }), assert_text(0x804D39AC, c.line, c.expression));
  }
}

// Each joint accessor of a callback holds its own checks (a rotation
// setter's: the null joint, then the quaternion rotation; a getter's: the
// null joint, then the null destination), numbered in the order of the
// callback's steps; the first check that fails asserts, from its own site.
TEST(Sub38EfLibCbAsserts, EachCheckAssertsFromItsOwnSite) {
  // The planted calls: eight of __assert first (so that they fit the
  // smallest of these functions), then three of each other callee.
  constexpr u32 kAsserts = 8;
  enum class Make { no_joint, quaternion_joint, no_owner_joint, no_partner_joint, quaternion_partner, no_child };
  struct Case {
    const char* name;
    u32 function;
    Make make;
    f32 facing;
    u32 site;
  };
  // Sites count from 0 across a callback's checks. The left and the right turn have separate
  // copies, so the same missing joint asserts at site 0 when facing left and at site 4 when facing
  // right. The highest site here is 7, which fits the eight planted assertions.
  const Case cases[] = {
      {"scale and turn: the owner has no joint", at::efLib_Cb_SetScaleRotY_FromFighter, Make::no_owner_joint, 1, 0},
      {"scale and turn: no joint", at::efLib_Cb_SetScaleRotY_FromFighter, Make::no_joint, 1, 2},
      {"scale and turn: a quaternion joint", at::efLib_Cb_SetScaleRotY_FromFighter, Make::quaternion_joint, 1, 7},
      {"turn by the facing, left: no joint", at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, Make::no_joint, -1, 0},
      {"turn by the facing, left: quaternion", at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, Make::quaternion_joint, -1,
       1},
      {"turn by the facing, right: no joint", at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, Make::no_joint, 1, 4},
      {"turn by the facing, right: quaternion", at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir, Make::quaternion_joint, 1,
       5},
      {"turn and transition: no joint", at::efLib_Cb_SetRotYAndTransition, Make::no_joint, 1, 0},
      {"turn and transition: quaternion", at::efLib_Cb_SetRotYAndTransition, Make::quaternion_joint, 1, 1},
      {"offset z: no child", at::efLib_Cb_SetJObjOffsetZ, Make::no_child, 1, 0},
      {"special lw: no joint", at::efLib_Cb_ftBl_SpecialLw, Make::no_joint, 1, 0},
      {"special lw: quaternion", at::efLib_Cb_ftJk_SpecialLw, Make::quaternion_joint, 1, 1},
      {"special hi: no joint", at::efLib_Cb_ftDz_SpecialHi, Make::no_joint, 1, 0},
      {"special hi: quaternion", at::efLib_Cb_ftDz_SpecialHi, Make::quaternion_joint, 1, 1},
      {"special hi: the partner has no joint", at::efLib_Cb_ftDz_SpecialHi, Make::no_partner_joint, 1, 2},
      {"special hi: a quaternion partner", at::efLib_Cb_ftDz_SpecialHi, Make::quaternion_partner, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackBench b;
    // Overwrites the bench's planted calls, where __assert came last, so that site k of __assert
    // lies at offset 4k. The other callees follow from offset 32.
    for (u32 k = 0; k < kAsserts; ++k)
      b.f->set_u32(c.function + 4 * k, bl_word(c.function + 4 * k, at::__assert));
    plant_calls(*b.f, c.function + 4 * kAsserts,
                {at::lb_8000B1CC, at::TUL_JObjSetMtxDirtySub, at::sinf, at::cosf, at::atan2f, at::TUL_JObjSetFlagsAll,
                 at::TUL_JObjClearFlagsAll, at::TUL_JObjReqAnimAll},
                3);
    // Throwing ends the callback at the first failed check. A stub that returned would let it run
    // on and record later sites as well.
    b.f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    b.f->set_u32(b.effect + 0x14, b.fighter);  // the turn's fighter record
    b.f->set_f32(b.fighter + 0x2C, c.facing);
    const u32 g = b.word(b.effect + 4), partner_g = b.word(b.partner + 4);
    switch (c.make) {
      case Make::no_joint: b.f->set_u32(g + 0x28, 0); break;
      case Make::quaternion_joint: b.f->set_u32(b.joint + 0x14, 0x00020000); break;
      case Make::no_owner_joint: b.f->set_u32(b.owner + 0x28, 0); break;
      case Make::no_partner_joint: b.f->set_u32(partner_g + 0x28, 0); break;
      case Make::quaternion_partner: b.f->set_u32(b.partner_joint + 0x14, 0x00020000); break;
      // The bench's joint has no child to begin with, so nothing needs to be broken.
      case Make::no_child: break;
    }
    b.f->cpu().regs.gpr[3] = b.effect;
    EXPECT_THROW(b.f->call(c.function), std::runtime_error);
    // A call at offset 4 x site returns one instruction later: site 7 lies at 28 and returns to
    // 32. Comparing the whole list also proves that a single assertion was reached.
    EXPECT_EQ(testing::return_offsets(*b.f, c.function, at::__assert), std::vector<u32>{4 * c.site + 4});
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
