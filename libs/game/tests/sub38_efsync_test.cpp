// The general effect entry: its variadic frame, the routes by id range, the
// cases it serves itself, the ring of twelve effects and the shared tail.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "guest_branch.h"
#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;

// Size of the frame the entry opens below the caller's stack pointer. Guest memory keeps its
// contents after the call returns, so the tests read the entry's locals at kStackTop - kFrame plus
// an offset.
constexpr u32 kFrame = 0x268;
// Where the entry builds its argument list record: a count of used general registers in the first
// byte, the overflow pointer at +4 and the register save area at +8.
constexpr u32 kVaList = kStackTop - kFrame + 0x68;
// Single-precision bits of pi/2 and, below, of -pi/2. Rotations are compared as raw words, so a
// result that is off by one bit fails.
constexpr u32 kRightAngle = 0x3FC90FDB;
constexpr u32 kMinusRightAngle = 0xBFC90FDB;

// Callees that share one stub handing out SyncBench::effects in turn. The order matters as well:
// the constructor plants call sites in this order.
const std::initializer_list<u32> kCreators = {
    at::efLib_CreateGenerator,
    at::efLib_CreateGenerator_AddAppSRT,
    at::efLib_CreateGenerator_Attach,
    at::efLib_CreateGenerator_Attach_AddAppSRT,
    at::efLib_CreateGenerator_Attach_Scale,
    at::efLib_CreateGenerator_AppSRT_SetFacingDir,
    at::efLib_Create,
    at::efLib_Create_Attach,
    at::efLib_Create_AttachChild,
    at::efLib_Create_Attach_Scale,
    at::efLib_Create_AttachChild_Scale,
    at::efLib_Create_Attach_Scale_FacingDir,
    at::efLib_Create_Attach_Pos,
    at::tul_8039EFAC,
};

// One prepared guest scene with an owner, its fighter data and a supply of effect records. Cases
// build a fresh bench each, because the creation counter, the call record and the guest memory
// carry over between calls. The members initialise in declaration order, and later ones use
// earlier ones: scene needs f, and owner needs fighter and owner_joint.
struct SyncBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib, kEfsync});
  Scene scene{*f};
  u32 fighter = scene.alloc(0x2400);
  u32 parts = scene.alloc(0x600);
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(fighter, owner_joint);
  std::vector<u32> effects;  // what the creators return, in turn
  std::size_t made = 0;

  SyncBench() {
    // The fighter points at its parts table at +0x5E8. The entries at +0x10 and +0x550 get
    // distinct made-up addresses, so case 1281 can show which one went where.
    f->set_u32(fighter + 0x5E8, parts);
    f->set_u32(parts + 0x10, 0x80C01000);
    f->set_u32(parts + 0x550, 0x80C05500);
    f->set_f32(fighter + 0x2C, 1.0f);
    f->set_u32(0x803C0270, 0x80C00000);  // on-demand kind 1 loaded
    // Three different scale components let a test tell a full copy (2, 3, 4) from a spread of y
    // alone (3, 3, 3).
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.0f, 4.0f);
    // Fourteen records are more than the twelve a full ring takes, so running out of records
    // cannot pass for a failed creation.
    for (int i = 0; i < 14; ++i) effects.push_back(scene.effect_with_joint(owner));
    // The stub captures this, so a bench has to stay where it was constructed. A test makes
    // creation number n fail by writing 0 to effects[n] before the spawn; the counter still moves
    // past that entry.
    for (u32 creator : kCreators)
      f->stub(creator, [this](rt::Cpu& c) { c.regs.gpr[3] = made < effects.size() ? effects[made++] : 0; });
    for (u32 addr : {at::efAsync_Dispatch, at::efAlt_Spawn}) f->stub(addr, [](rt::Cpu& c) { c.regs.gpr[3] = 0xAB0; });
    f->stub(at::TUL_JObjAnimAll);
    f->stub(at::TUL_JObjSetMtxDirtySub);
    stub_va_arg(*f);
    std::initializer_list<u32> others = {at::efAsync_Dispatch, at::efAlt_Spawn, at::TUL_JObjAnimAll,
                                         at::TUL_JObjSetMtxDirtySub, at::TUL_Randf, at::sinf, at::cosf,
                                         at::__va_arg, at::__assert};
    // Call instructions are written over the start of the entry's guest code, eight per creator
    // and sixteen per other callee, back to back. Calls can then be told apart by their return
    // address, and first_site remembers where each callee's run begins.
    u32 where = at::efSync_Spawn;
    for (u32 callee : kCreators) {
      first_site[callee] = where;
      for (int i = 0; i < 8; ++i, where += 4) f->set_u32(where, bl_word(where, callee));
    }
    for (u32 callee : others) {
      first_site[callee] = where;
      for (int i = 0; i < 16; ++i, where += 4) f->set_u32(where, bl_word(where, callee));
    }
  }
  std::map<u32, u32> first_site;  // the first planted bl to each callee
  // The planted site (from 0) each recorded call of `callee` returned to.
  std::vector<u32> sites(u32 callee) const {
    std::vector<u32> out;
    // A call returns to the word after its site, hence the -1. A call from the third planted site,
    // at first + 8, records lr = first + 12, which gives 12 / 4 - 1 = 2.
    for (const auto& c : f->calls_to(callee)) out.push_back((c.lr - first_site.at(callee)) / 4 - 1);
    return out;
  }
  // Calls efSync_Spawn(id, owner, words...).
  u32 spawn(i32 id, std::initializer_list<u32> words = {}) {
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    // Variadic words start at r5 because id and owner take r3 and r4. Six words fit, up to r10;
    // this helper does not place any on the stack.
    u32 r = 5;
    for (u32 w : words) f->cpu().regs.gpr[r++] = w;
    // Clears CR bit 6, the caller's sign that no floating-point arguments are passed in registers.
    f->cpu().regs.cr &= ~0x02000000u;
    f->call(at::efSync_Spawn);
    // Checked on every call through this helper: the entry must give back the stack pointer it was
    // called with.
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  u32 joint_of(u32 effect) { return scene.effect_joint(effect); }
  // Lists the callees in call order without the argument fetches, so a test can demand exactly one
  // creator call whether or not a word was fetched first.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f->calls())
      if (c.target != at::__va_arg) out.push_back(c.target);
    return out;
  }
  // Many cases take a pointer to a float as their variadic word. This stores the value in the
  // scene and returns its address.
  u32 single_at(f32 value) {
    const u32 a = scene.alloc(4);
    f->set_f32(a, value);
    return a;
  }
};

TEST(Sub38EfSyncSpawn, RoutesIdsByRange) {
  struct Case {
    i32 id;
    u32 target;
    u32 r3;
    u32 load_kind;
  };
  // The rows sit on both sides of the range edges: 591 and 592, 1143 and 1144, then 1209 as the
  // last id checked for efAlt_Spawn. Ids are signed, so -5 goes the same way as 0, as do 30000 and
  // 30999.
  const Case cases[] = {
      {-5, at::efLib_CreateGenerator, u32(-5), 0},   {0, at::efLib_CreateGenerator, 0, 0},
      {591, at::efLib_CreateGenerator, 591, 0},      {30000, at::efLib_CreateGenerator, 30000, 0},
      {30999, at::efLib_CreateGenerator, 30999, 0},  {592, at::efAsync_Dispatch, 592, 0},
      {1143, at::efAsync_Dispatch, 1143, 0},         {1144, at::efAlt_Spawn, 1144, 0},
      {1145, at::efAlt_Spawn, 1145, 0},              {1209, at::efAlt_Spawn, 1209, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SyncBench b;
    // Both start non-zero so that the zeros checked later prove a write by the entry and not an
    // untouched word.
    b.f->set_u32(at::efLib_LoadKind, 0x77);
    b.f->set_u32(at::efLib_AnimCount, 3);
    // A callee that queues animations: the routes return without playing them.
    b.f->stub(c.target, [&b, &c](rt::Cpu& cpu) {
      // The count is cleared before the callee runs. The callee then leaves 2 behind, and the
      // check after the call still finds 2, so these routes skip the shared tail that empties the
      // queue.
      EXPECT_EQ(rt::read32(cpu, at::efLib_AnimCount), 0u);
      rt::write32(cpu, at::efLib_AnimCount, 2);
      cpu.regs.gpr[3] = c.target == at::efLib_CreateGenerator ? b.effects[0] : 0xAB0;
    });
    const u32 result = b.spawn(c.id, {0x80C0A000, 0x80C0B000});
    EXPECT_EQ(result, c.target == at::efLib_CreateGenerator ? b.effects[0] : 0xAB0u);
    ASSERT_EQ(b.targets(), std::vector<u32>{c.target});
    const auto call = b.f->calls_to(c.target)[0];
    EXPECT_EQ(call.arg(3), c.r3);
    if (c.target == at::efLib_CreateGenerator) {
      // The generator receives the first variadic word itself, while the other two routes receive
      // the owner and the address of the argument list.
      EXPECT_EQ(call.arg(4), 0x80C0A000u);
    } else {
      EXPECT_EQ(call.arg(4), b.owner);
      EXPECT_EQ(call.arg(5), kVaList);
      // The VaList as built: two words used, overflow above the caller's frame.
      EXPECT_EQ(b.word(kVaList), 0x02000000u);
      // The count byte is 2 for the named id and owner, with no float registers counted. Stack
      // arguments would begin at the caller's frame + 8, and the register save area begins at the
      // entry's own frame + 8.
      EXPECT_EQ(b.word(kVaList + 4), kStackTop + 8);
      EXPECT_EQ(b.word(kVaList + 8), kStackTop - kFrame + 8);
    }
    EXPECT_EQ(b.word(at::efLib_LoadKind), c.load_kind);
    EXPECT_EQ(b.word(at::efLib_AnimCount), 2u);
  }
}

TEST(Sub38EfSyncSpawn, SavesItsArgumentRegistersAndFloatsOnlyWithCrBit6) {
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats);
    SyncBench b;
    // Distinct values from 1.5 to 8.5 in f1 to f8 expose a register saved to the wrong slot.
    for (u32 i = 0; i < 8; ++i) b.f->cpu().regs.fpr[1 + i] = {1.5 + i, 0.0};
    // 1300 creates no effect, and the registers are set by hand because spawn() would clear the CR
    // bit this test varies.
    b.f->cpu().regs.gpr[3] = 1300;
    b.f->cpu().regs.gpr[4] = b.owner;
    for (u32 r = 5; r <= 10; ++r) b.f->cpu().regs.gpr[r] = 0x05050500 + r;
    if (floats)
      b.f->cpu().regs.cr |= 0x02000000;
    else
      b.f->cpu().regs.cr &= ~0x02000000u;
    const u32 frame = kStackTop - kFrame;
    b.f->call(at::efSync_Spawn);
    EXPECT_EQ(b.word(frame + 8), 1300u);
    EXPECT_EQ(b.word(frame + 12), b.owner);
    // General register r is saved at frame + 8 + 4 * (r - 3): r3 at +8, r5 at +0x10 and r10 at
    // +0x24. The doubles follow from +0x28, eight bytes apart, and stay zero when the CR bit is
    // clear.
    for (u32 r = 5; r <= 10; ++r) EXPECT_EQ(b.word(frame + 8 + 4 * (r - 3)), 0x05050500 + r);
    for (u32 i = 0; i < 8; ++i)
      EXPECT_EQ(rt::read64(b.f->cpu(), frame + 0x28 + 8 * i), floats ? ppc::bits_of(1.5 + i) : 0u) << i;
    // The first word of the frame is the back chain to the caller's stack pointer.
    EXPECT_EQ(b.word(frame), kStackTop);
  }
}

TEST(Sub38EfSyncSpawn, IdsOutsideTheTableCreateNothingButSetTheLoadKind) {
  for (const i32 id : {1210, 1299, 29999, 31000, 0x7FFFFFFF}) {
    SCOPED_TRACE(id);
    SyncBench b;
    // Leaves a stale address in the queue without raising the count. The empty call list below
    // shows that the entry is not played and that no variadic word is fetched.
    b.f->set_u32(at::efLib_AnimQueue, 0x80C0F000);
    EXPECT_EQ(b.spawn(id, {0x80C0A000}), 0u);
    EXPECT_TRUE(b.f->calls().empty());
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    EXPECT_EQ(b.word(kVaList), 0x02000000u);
  }
}

TEST(Sub38EfSyncSpawn, Id1145WithoutKind1IsServedAs1286) {
  SyncBench b;
  // Clears the word the bench sets to mark kind 1 as loaded. With it set, 1145 goes to
  // efAlt_Spawn, as the range test above shows.
  b.f->set_u32(0x803C0270, 0);
  EXPECT_EQ(b.spawn(1145, {0x80C0A000}), b.effects[0]);
  ASSERT_EQ(b.targets(), std::vector<u32>{at::efLib_CreateGenerator});
  // Call 0 is the fetch of the variadic word, so the creator is call 1.
  EXPECT_EQ(b.f->calls()[1].arg(3), 18008u);
  EXPECT_EQ(b.f->calls()[1].arg(4), 0x80C0A000u);
  EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
}

TEST(Sub38EfSyncSpawn, SimpleCasesCallTheirCreatorWithFixedIds) {
  struct Case {
    i32 id;
    u32 target;
    std::vector<u32> r;  // from r3; 0xA is the first word, 0xB the owner, 0xC the VaList
  };
  // Rows with 0xC hand the creator the list itself instead of a word fetched from it. The markers
  // 0xA to 0xC are free to use because no fixed argument in the table equals 10, 11 or 12.
  const Case cases[] = {
      {1213, at::tul_8039EFAC, {0, 7, 7000, 0xA}},
      {1216, at::efLib_Create_Attach, {7000, 0xB, 0xA}},
      {1222, at::efLib_Create_Attach_Scale_FacingDir, {8000, 0xB, 0xA}},
      {1226, at::efLib_Create_Attach_Scale, {8004, 0xB, 0xA}},
      {1230, at::efLib_CreateGenerator, {9000, 0xA}},
      {1233, at::tul_8039EFAC, {0, 0, 100, 0xA}},
      {1234, at::efLib_Create_Attach_Pos, {15000, 0xB, 0xA}},
      {1236, at::efLib_CreateGenerator_Attach, {286, 0xA}},
      {1243, at::efLib_CreateGenerator_Attach_Scale, {12005, 0xC, 0xB}},
      {1247, at::efLib_CreateGenerator_Attach_Scale, {323, 0xC, 0xB}},
      {1259, at::efLib_CreateGenerator_AppSRT_SetFacingDir, {14006, 0xC}},
      {1261, at::efLib_Create_AttachChild, {14000, 0xB, 0xA}},
      {1274, at::efLib_CreateGenerator_Attach_Scale, {358, 0xC, 0xB}},
      {1277, at::tul_8039EFAC, {0, 17, 17009, 0xA}},
      {1286, at::efLib_CreateGenerator, {18008, 0xA}},
      {1290, at::tul_8039EFAC, {0, 0, 95, 0xA}},
      {1293, at::efLib_Create_Attach, {19003, 0xB, 0xA}},
      {1296, at::efLib_CreateGenerator_AppSRT_SetFacingDir, {49000, 0xC}},
      {1298, at::efLib_Create_Attach_Scale_FacingDir, {49001, 0xB, 0xA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SyncBench b;
    EXPECT_EQ(b.spawn(c.id, {0x80C0A000, 0x80C0B000}), b.effects[0]);
    // One call in all also means that these cases run no animation step and no matrix update on
    // the new effect.
    ASSERT_EQ(b.targets(), std::vector<u32>{c.target});
    const auto call = b.f->calls_to(c.target)[0];
    for (std::size_t k = 0; k < c.r.size(); ++k) {
      const u32 want = c.r[k] == 0xA ? 0x80C0A000 : c.r[k] == 0xB ? b.owner : c.r[k] == 0xC ? kVaList : c.r[k];
      EXPECT_EQ(call.arg(3 + u32(k)), want) << "r" << 3 + k;
    }
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
  }
}

TEST(Sub38EfSyncSpawn, FollowUpStepsOnTheNewEffect) {
  {
    SCOPED_TRACE("1217: rotation z from b");
    SyncBench b;
    const u32 z = b.single_at(-0.3f);
    EXPECT_EQ(b.spawn(1217, {0x80C0A000, z}), b.effects[0]);
    // A joint keeps rotation x, y and z at +0x1C, +0x20 and +0x24, and its scale from +0x2C.
    EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x24), bits(-0.3f));
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).size(), 1u);
  }
  {
    SCOPED_TRACE("1224: facing rotation and one animation step");
    SyncBench b;
    EXPECT_EQ(b.spawn(1224, {0x80C0A000, b.single_at(-1.0f)}), b.effects[0]);
    EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x20), kMinusRightAngle);
    const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), b.joint_of(b.effects[0]));
  }
  {
    SCOPED_TRACE("1228: owner scale and the facing callback");
    SyncBench b;
    EXPECT_EQ(b.spawn(1228, {0x80C0A000}), b.effects[0]);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x2C + 4 * k), bits(2.0f + f32(k)));
    EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_SetRotY_FromFighterDir);
    // The copy of the owner's scale stays in the frame; its y, 3.0, is found at +0x84.
    EXPECT_EQ(b.word(kStackTop - kFrame + 0x84), bits(3.0f));
  }
  {
    SCOPED_TRACE("1240: placement, owner's y scale and a right angle in the record");
    SyncBench b;
    const u32 record = b.scene.alloc(0xA4);
    b.f->set_u32(b.effects[0] + 0x54, record);
    const u32 pos = b.scene.alloc(12);
    b.scene.set_vec(pos, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(b.spawn(1240, {pos}), b.effects[0]);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(record + 8 + 4 * k), bits(1.0f + f32(k)));
    // All three scale components in the record equal the owner's y scale, 3.0, and not 2, 3, 4.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(record + 0x24 + 4 * k), bits(3.0f));
    EXPECT_EQ(b.word(record + 0x18), kRightAngle);
  }
  {
    SCOPED_TRACE("1281: the fighter's parts, facing, lifetime callback");
    SyncBench b;
    b.f->set_f32(b.fighter + 0x2C, -2.0f);
    EXPECT_EQ(b.spawn(1281, {0x80C0A000}), b.effects[0]);
    // The attachment comes from the fighter's parts table and the argument list is never read, so
    // the word passed to spawn has no effect here.
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Scale)[0].arg(5), 0x80C01000u);
    EXPECT_TRUE(b.f->calls_to(at::__va_arg).empty());
    // The direction comes from the fighter's own value at +0x2C. It is -2.0 here, which shows that
    // its sign counts and not its size.
    EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x20), kMinusRightAngle);
    EXPECT_EQ(b.word(b.effects[0] + 0x0C), 0x80C05500u);
    EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_LifetimeEndSpawn);
    EXPECT_EQ(rt::read16(b.f->cpu(), b.effects[0] + 0x24), 6);
  }
  {
    SCOPED_TRACE("1292: param z and the facing callback");
    SyncBench b;
    EXPECT_EQ(b.spawn(1292, {0x80C0A000, b.single_at(0.625f)}), b.effects[0]);
    EXPECT_EQ(b.word(b.effects[0] + 0x20), bits(0.625f));
    EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir);
  }
}

TEST(Sub38EfSyncSpawn, FacingRotationTakesPlusForZeroMinusZeroAndNaN) {
  // The angle is negative just when the facing compares less than zero. Both zeros and NaN fail
  // that comparison and get the positive angle; minus infinity passes it. The values are stored as
  // raw words to keep the exact NaN and -0 patterns.
  const std::pair<u32, u32> cases[] = {{bits(-1.0f), kMinusRightAngle}, {bits(0.0f), kRightAngle},
                                       {0x80000000, kRightAngle},       {0x7FC00000, kRightAngle},
                                       {0xFF800000, kMinusRightAngle}};
  for (const auto& [facing, angle] : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", facing));
    SyncBench b;
    const u32 at_b = b.scene.alloc(4);
    b.f->set_u32(at_b, facing);
    b.spawn(1294, {0x80C0A000, at_b});
    EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x20), angle);
  }
}

TEST(Sub38EfSyncSpawn, PartnersAndStepsThatRunRegardless) {
  {
    SCOPED_TRACE("1211: the second effect is the partner");
    SyncBench b;
    EXPECT_EQ(b.spawn(1211, {0x80C0A000, 0x80C0B000}), b.effects[0]);
    // The first word of an effect links to its partner.
    EXPECT_EQ(b.word(b.effects[0]), b.effects[1]);
    const auto second = b.f->calls_to(at::efLib_Create_AttachChild_Scale);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].arg(3), 6002u);
    EXPECT_EQ(second[0].arg(5), 0x80C0B000u);
  }
  {
    SCOPED_TRACE("1242: second creation fails");
    SyncBench b;
    b.effects[1] = 0;
    // A marker in the callback slot. It must survive when the second creation fails, since the
    // callback is set only once both effects exist.
    b.f->set_u32(b.effects[0] + 0x10, 0x1111);
    EXPECT_EQ(b.spawn(1242, {0x80C0A000}), b.effects[0]);
    EXPECT_EQ(b.word(b.effects[0]), 0u);
    EXPECT_EQ(b.word(b.effects[0] + 0x10), 0x1111u);
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Scale)[1].arg(5), 0x80C0A000u);
  }
  {
    SCOPED_TRACE("1242: both made");
    SyncBench b;
    b.spawn(1242, {0x80C0A000});
    EXPECT_EQ(b.word(b.effects[0]), b.effects[1]);
    EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_ftDz_SpecialHi);
  }
  {
    SCOPED_TRACE("1215: the second generator always");
    SyncBench b;
    b.effects[0] = 0;
    // The result is that of the first creation. The second generator call still runs and its stub
    // returns a record, yet spawn returns 0.
    EXPECT_EQ(b.spawn(1215, {0x80C0A000}), 0u);
    const auto gens = b.f->calls_to(at::tul_8039EFAC);
    ASSERT_EQ(gens.size(), 2u);
    EXPECT_EQ(gens[1].arg(4), 0u);
    EXPECT_EQ(gens[1].arg(5), 95u);
    EXPECT_EQ(gens[1].arg(6), 0x80C0A000u);
  }
  for (const bool made : {false, true}) {
    SCOPED_TRACE(fmt::format("1287, effect made {}", made));
    SyncBench b;
    if (!made) b.effects[0] = 0;
    const u32 facing = b.single_at(-1.0f);
    EXPECT_EQ(b.spawn(1287, {0x80C0A000, facing}), made ? b.effects[0] : 0u);
    EXPECT_EQ(b.targets().back(), at::tul_8039EFAC);
    const auto gen = b.f->calls_to(at::tul_8039EFAC);
    ASSERT_EQ(gen.size(), 1u);
    EXPECT_EQ(gen[0].arg(4), 18u);
    EXPECT_EQ(gen[0].arg(5), 18000u);
    EXPECT_EQ(gen[0].arg(6), 0x80C0A000u);
    // The facing word is fetched after the effect is known to exist, so a failed creation makes
    // one fetch instead of two. The generator runs last in both cases.
    EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), made ? 2u : 1u);
    if (made) {
      EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x20), kMinusRightAngle);
    }
  }
  {
    SCOPED_TRACE("a failed creation skips the later words");
    SyncBench b;
    b.effects[0] = 0;
    EXPECT_EQ(b.spawn(1211, {0x80C0A000, 0x80C0B000}), 0u);
    EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), 1u);
    // The count byte went from 2 to 3: one word was consumed and the second is still unread in the
    // list.
    EXPECT_EQ(rt::read8(b.f->cpu(), kVaList), 3);
  }
}

TEST(Sub38EfSyncSpawn, Case1249FollowsTheRootsScale) {
  SyncBench b;
  const u32 root = b.scene.joint();
  // A joint between the root and the target proves that the scale is found by climbing to the top,
  // not by reading the immediate parent. The target and the middle joint keep scale 1.
  const u32 mid = b.scene.joint(0, root);
  const u32 joint = b.scene.joint(0, mid);
  b.scene.set_vec(root + 0x2C, 5.0f, 0.3f, 7.0f);
  const u32 params = b.scene.alloc(12);
  b.scene.set_vec(params, 1.0f, 3.0f, -1.0f);
  EXPECT_EQ(b.spawn(1249, {joint, params}), b.effects[0]);
  const auto created = b.f->calls_to(at::efLib_Create);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].arg(3), 13001u);
  EXPECT_EQ(b.word(b.effects[0] + 0x0C), joint);
  EXPECT_EQ(b.word(b.effects[0] + 0x10), at::efLib_Cb_SetOffsetY_FromParamY);
  EXPECT_EQ(b.word(b.effects[0] + 0x18), bits(1.0f));
  // The y parameter is multiplied by the root's y scale, 3.0 * 0.3f, and rounded to single. The
  // expected bits go through the same ppc helpers because a plain host product could round
  // differently.
  EXPECT_EQ(b.word(b.effects[0] + 0x1C), ppc::stfs_bits(ppc::fmuls(3.0, ppc::single_to_double(bits(0.3f)))));
  EXPECT_EQ(b.word(b.effects[0] + 0x20), bits(-1.0f));
  EXPECT_EQ(b.word(kStackTop - kFrame + 0x80), bits(5.0f));
}

TEST(Sub38EfSyncSpawn, TableCasesPlayTheQueuedAnimationsLastFirst) {
  SyncBench b;
  b.f->stub(at::efLib_Create_Attach, [&b](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, at::efLib_AnimQueue + 4 * i, 0x80C0E000 + i);
    rt::write32(c, at::efLib_AnimCount, 3);
    c.regs.gpr[3] = b.effects[0];
  });
  std::vector<u32> counts;
  // Records the count as each animation starts. The values 2, 1, 0 show that the count drops
  // before the call, so the entry being played is already off the queue.
  b.f->stub(at::TUL_JObjAnimAll, [&counts](rt::Cpu& c) { counts.push_back(rt::read32(c, at::efLib_AnimCount)); });
  b.spawn(1229, {0x80C0A000});
  const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
  ASSERT_EQ(anim.size(), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(anim[i].arg(3), 0x80C0E002 - i);
  EXPECT_EQ(counts, (std::vector<u32>{2, 1, 0}));
  EXPECT_EQ(b.word(at::efLib_AnimCount), 0u);
}

TEST(Sub38EfSyncSpawn, RingOfTwelveEffectsChainedThroughPartner) {
  struct Case {
    i32 id;
    u32 first_kind, second_kind;
    f32 scale;
    std::size_t fail_at;  // 12: none fails
  };
  // With fail_at 12 the zero lands in effects[12], which a full ring never asks for. Failing at 0
  // gives an empty ring, and failing at 5 leaves five linked effects after six creator calls.
  const Case cases[] = {{1231, 30, 31, 1.75f, 12}, {1232, 28, 29, 1.0f, 12}, {1232, 28, 29, 1.0f, 0},
                        {1231, 30, 31, 1.75f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}, failing at {}", c.id, c.fail_at));
    SyncBench b;
    if (c.fail_at < b.effects.size()) b.effects[c.fail_at] = 0;
    // Draws in turn: kind, y, x per effect.
    std::vector<f64> draws;
    for (u32 i = 0; i < 12; ++i) {
      // A kind draw of 0.25 selects the first kind and 0.5 the second, so the kinds alternate
      // along the ring.
      draws.push_back(i % 2 ? 0.5 : 0.25);
      draws.push_back(0.125 * (i + 1) / 2);
      draws.push_back(0.0625 * (i + 3) / 4);
    }
    // The draw position sits behind a shared pointer so that the stub can advance it from a const
    // lambda, and so that copies of the stub share one sequence.
    auto drawn = std::make_shared<std::size_t>(0);
    b.f->stub(at::TUL_Randf, [draws, drawn](rt::Cpu& cpu) {
      const f64 v = draws[(*drawn)++];
      cpu.regs.fpr[1] = {v, v};
    });
    b.f->stub(at::sinf, [](rt::Cpu& cpu) {
      const f64 v = ppc::frsp(std::sin(cpu.regs.fpr[1].ps0));
      cpu.regs.fpr[1] = {v, v};
    });
    b.f->stub(at::cosf, [](rt::Cpu& cpu) {
      const f64 v = ppc::frsp(std::cos(cpu.regs.fpr[1].ps0));
      cpu.regs.fpr[1] = {v, v};
    });
    const u32 pos = b.scene.alloc(12);
    b.scene.set_vec(pos, 4.0f, 5.0f, 6.0f);
    // 1231 scales its effects by the second word, 1.75. 1232 is given the same word and keeps
    // scale 1.
    const u32 result = b.spawn(c.id, {pos, b.single_at(1.75f)});
    EXPECT_EQ(result, c.fail_at == 0 ? 0u : b.effects[0]);
    const std::size_t made = std::min<std::size_t>(c.fail_at, 12);
    const auto created = b.f->calls_to(at::efLib_Create_Attach_Pos);
    // The creation that fails is still recorded, and the ring stops there.
    ASSERT_EQ(created.size(), c.fail_at < 12 ? made + 1 : 12u);
    for (std::size_t i = 0; i < created.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(created[i].arg(3), i % 2 ? c.second_kind : c.first_kind);
      EXPECT_EQ(created[i].arg(5), kStackTop - kFrame + 0x74);
    }
    for (std::size_t i = 0; i < made; ++i) {
      SCOPED_TRACE(fmt::format("effect {}", i));
      const u32 e = b.effects[i];
      const u32 j = b.joint_of(e);
      // Each effect points to the next one made, and the last holds 0, also when the ring was cut
      // short.
      EXPECT_EQ(b.word(e), i + 1 < made ? b.effects[i + 1] : 0u);
      EXPECT_EQ(b.word(e + 0x10), at::efLib_Cb_SetOffset_FromParams);
      EXPECT_EQ(rt::read16(b.f->cpu(), e + 0x24), 50);
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(c.scale));
      // A draw in turns becomes an angle in radians: the product is taken in double and then
      // rounded to single. For effect 0 the y draw is 0.0625, giving about 0.3927.
      const f64 y = ppc::frsp(ppc::fmul(draws[3 * i + 1], 6.283185307179586));
      const f64 x = ppc::frsp(ppc::fmul(draws[3 * i + 2], 6.283185307179586));
      EXPECT_EQ(b.word(j + 0x20), ppc::stfs_bits(y));
      EXPECT_EQ(b.word(j + 0x1C), ppc::stfs_bits(x));
      const f64 sy = ppc::frsp(std::sin(y)), cx = ppc::frsp(std::cos(x)), sx = ppc::frsp(std::sin(x));
      const f64 cy = ppc::frsp(std::cos(y));
      // The offset is a vector of length 2 in the direction of the two angles: 2 cos x sin y, 2
      // sin x, 2 cos x cos y. The grouping of the products follows the tested code, since rounding
      // after every step makes the last bit depend on it.
      EXPECT_EQ(b.word(e + 0x18), ppc::stfs_bits(ppc::fmuls(ppc::fmuls(2.0, cx), sy)));
      EXPECT_EQ(b.word(e + 0x1C), ppc::stfs_bits(ppc::fmuls(2.0, sx)));
      EXPECT_EQ(b.word(e + 0x20), ppc::stfs_bits(ppc::fmuls(ppc::fmuls(2.0, cx), cy)));
    }
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kStackTop - kFrame + 0x74 + 4 * k), bits(4.0f + f32(k)));
    // Each effect's sines and cosines come from the ring's own sites in the
    // order of the parameter steps (sin y, cos x, sin x, cos y, cos x); the
    // 1231 ring's code comes before the 1232 ring's.
    const u32 sin_base = c.id == 1231 ? 0 : 2, cos_base = c.id == 1231 ? 0 : 3;
    std::vector<u32> sines, cosines;
    for (std::size_t i = 0; i < made; ++i) {
      sines.insert(sines.end(), {sin_base, sin_base + 1});
      cosines.insert(cosines.end(), {cos_base, cos_base + 1, cos_base + 2});
    }
    EXPECT_EQ(b.sites(at::sinf), sines);
    EXPECT_EQ(b.sites(at::cosf), cosines);
  }
}

TEST(Sub38EfSyncSpawn, OwnerScaleCasesAndTheirAsserts) {
  {
    SCOPED_TRACE("1241: facing rotation and the owner's scale");
    SyncBench b;
    EXPECT_EQ(b.spawn(1241, {0x80C0A000, b.single_at(-0.25f)}), b.effects[0]);
    const u32 j = b.joint_of(b.effects[0]);
    EXPECT_EQ(b.word(j + 0x20), kMinusRightAngle);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(2.0f + f32(k)));
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Pos).at(0).arg(3), 12000u);
  }
  for (const i32 id : {1268, 1269}) {
    SCOPED_TRACE(id);
    SyncBench b;
    EXPECT_EQ(b.spawn(id, {0x80C0A000}), b.effects[0]);
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_AttachChild).at(0).arg(3), id == 1268 ? 17000u : 17001u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.joint_of(b.effects[0]) + 0x2C + 4 * k), bits(2.0f + f32(k)));
  }
  {
    SCOPED_TRACE("1268 without the owner's joint");
    SyncBench b;
    // Removes the owner's joint, from which the scale would be read. The stubbed __assert turns
    // into a fatal text holding the file address, line number and expression address.
    b.f->set_u32(b.owner + 0x28, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.spawn(1268, {0x80C0A000}); }),
              assert_text(0x804D39C8, 823, 0x804D39D0));
  }
  {
    SCOPED_TRACE("1294 on a quaternion joint");
    SyncBench b;
    // Sets the joint flag for quaternion rotation. Writing a single y angle to such a joint must
    // end in the assert.
    b.f->set_u32(b.joint_of(b.effects[0]) + 0x14, 0x00020000);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.spawn(1294, {0x80C0A000, b.single_at(1.0f)}); }),
              assert_text(0x804D39C8, 661, 0x803BF848));
  }
  for (const i32 id : {1284, 1285}) {
    SCOPED_TRACE(id);
    SyncBench b;
    const u32 record = b.scene.alloc(0xA4);
    b.f->set_u32(b.effects[0] + 0x54, record);
    const u32 pos = b.scene.alloc(12);
    b.scene.set_vec(pos, -1.0f, -2.0f, -3.0f);
    EXPECT_EQ(b.spawn(id, {pos}), b.effects[0]);
    EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AddAppSRT).at(0).arg(3), id == 1284 ? 109u : 121u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(record + 8 + 4 * k), bits(-1.0f - f32(k)));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(record + 0x24 + 4 * k), bits(3.0f));
    // Unlike 1240, these two leave the record's angle at zero while still setting its position and
    // scale.
    EXPECT_EQ(b.word(record + 0x18), 0u);
  }
}

TEST(Sub38EfSyncSpawn, RingKindFromANaNDrawIsTheSecond) {
  SyncBench b;
  // NaN compares false with the threshold, so the choice falls to the second kind, 29.
  b.f->stub(at::TUL_Randf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {std::nan(""), 0.0}; });
  b.f->stub(at::sinf);
  b.f->stub(at::cosf);
  // Makes the second creation fail, which ends the ring after one effect; the kind of the first
  // call is all this test needs.
  b.effects[1] = 0;
  const u32 pos = b.scene.alloc(12);
  EXPECT_EQ(b.spawn(1232, {pos}), b.effects[0]);
  EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Pos).at(0).arg(3), 29u);
}

}  // namespace
}  // namespace korv::game::sub38_tests
