// The on-demand effect dispatcher: entry, id range and jump table, the shared
// tail, and cases of each of its four address ranges, with the return
// addresses of their calls, on the port fixture.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;

// The table holds one code address per id, at index id minus 1000. Ids 1000 to 1143 are in range,
// so it has 144 entries and the last one sits at offset 4 * 143 = 572.
constexpr u32 kJumpTable = 0x803BFB28;
// Size in bytes of the stack frame the dispatcher opens. The saved registers fill its upper end:
// r24 to r31 take offsets 472 to 503 and f28 to f31 take 504 to 535, which ends exactly at 536.
constexpr u32 kFrame = 536;
// The value of r1 while the dispatcher runs. Tests read the dispatcher's locals relative to it
// after the call has returned, so nothing may reuse that stack area before the checks.
constexpr u32 kFrameBase = kStackTop - kFrame;
// Guest addresses of the strings an assertion names: the file, then the expression for a missing
// joint and the one for a joint whose rotation is a quaternion. They are compared through
// assert_text together with the source line number.
constexpr u32 kAssertFile = 0x804D39E8;
constexpr u32 kNullJoint = 0x804D39F0;
constexpr u32 kFlagExpression = 0x803BFB00;

// One complete guest set-up for a single dispatch: an owner with a joint, constants in guest
// memory, stubbed callees and the variadic words. The tests build a fresh one for each case,
// because the creator results, random draws and call log all advance as it runs. The stubs capture
// the bench's own address, so it must stay where it was constructed.
struct DispatchBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEfasync});
  Scene scene{*f};
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(0, owner_joint);
  // The creator stubs share this list and its cursor, whichever creator is called, so the order of
  // creation alone decides who gets which object. Past the end they return 0. Tests may replace
  // the contents up to the moment of dispatch, since the stubs read the list only when called.
  std::vector<u32> made;  // what the creators return, in turn
  std::size_t next = 0;
  // Numbers such as scales and angles are passed as addresses of singles, while colours are passed
  // as the word itself.
  std::vector<u32> words;  // the caller's variadic words
  // Filled in by dispatch. Expected fetches built with va() copy it, so they have to be written
  // after the dispatch they describe.
  u32 list = 0;
  // Values for the random float stub, in turn. The last one repeats once the list runs out, so the
  // list must never be empty.
  std::vector<f64> draws = {0.25};
  std::size_t drawn = 0;

  DispatchBench() {
    for (int i = 0; i < 8; ++i) made.push_back(scene.effect_with_joint(owner));
    // The owner's scale has a different value on each axis, so a case that copies only y shows 3.0
    // and cannot be confused with x or z. The y rotation at +0x20 is likewise a value no constant
    // below has.
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.0f, 4.0f);
    f->set_f32(owner_joint + 0x20, 0.4375f);
    // The dispatcher reads its constants from these addresses. Apart from the full turn in
    // radians, the expectations further down repeat these values, so changing one here means
    // changing the matching clamp bound, angle, factor or scale there.
    f->set_f32(0x804D81F8, 0.5f);
    f->set_f32(0x804D81FC, 2.0f);
    f->set_f32(0x804D8200, 3.0f);
    f->set_f64(0x804D8208, 6.283185307179586);
    f->set_f32(0x804D8210, 0.0f);
    f->set_f64(0x804D8218, -1.1);
    f->set_f64(0x804D8220, 1.1);
    f->set_f64(0x804D8228, -2.2);
    f->set_f64(0x804D8230, 2.2);
    f->set_f32(0x804D8238, 0.75f);
    f->set_f32(0x804D823C, 0.125f);
    f->set_f32(0x804D8240, 1.5f);
    f->set_f32(0x804D8244, 5.0f);
    f->set_f32(0x804D8248, 6.0f);
    f->set_f32(0x804D824C, 7.0f);
    // The creators get one common stub that hands out the next object in r3. The arguments are
    // checked from the call log instead, which lets a test tell which creator ran.
    for (u32 creator :
         {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Pos, at::efLib_CreateGenerator,
          at::efLib_CreateGenerator_AddAppSRT, at::efLib_CreateGenerator_Translate_FacingDir,
          at::efLib_CreateGenerator_AppSRT_SetScale, at::efLib_CreateGenerator_AppSRT_SetFacingDirScale,
          at::efLib_CreateGenerator_AppSRT_SetPos, at::tul_8039EFAC})
      f->stub(creator, [this](rt::Cpu& c) { c.regs.gpr[3] = next < made.size() ? made[next++] : 0; });
    f->stub(at::TUL_JObjAnimAll);
    // The stub sets bit 0x40 in the joint's flags at +0x14, as a real marking would leave a trace.
    // Cases that store to a joint twice expect only one marking call, and that expectation rests
    // on this bit.
    f->stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    // Zero is the default draw. The test of the random kind installs its own stub over this one to
    // reach the other branch.
    f->stub(at::TUL_Randi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The draw is returned in f1, with both paired-single halves set to the same value, so the
    // result does not depend on which half a caller looks at.
    f->stub(at::TUL_Randf, [this](rt::Cpu& c) {
      const f64 v = draws[drawn < draws.size() ? drawn : draws.size() - 1];
      ++drawn;
      c.regs.fpr[1] = {v, v};
    });
    f->stub(at::efLib_SetTevKonstColor);
    f->stub(at::efLib_SetParamGfxId);
    // Stands for fetching a joint's position into the vector that r5 points to. The fixed result
    // 7, 8, 9 differs from the positions the tests pass in, so an x of 7.0 proves the value came
    // through this call.
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 7.0f, 8.0f, 9.0f); });
    stub_va_arg(*f);
  }
  // A generator with its application-transform record, as a creator's result.
  u32 generator() {
    // The record hangs off the generator at +0x54, and cases that place, turn or scale a generator
    // write there. A generator without one would give them a null record to write to.
    const u32 g = scene.alloc(0x94);
    f->set_u32(g + 0x54, scene.alloc(0xA4));
    return g;
  }
  // Offsets the tests read in the record: translation at +8, y rotation at +0x18, z rotation at
  // +0x1C and the three scale factors from +0x24.
  u32 record(u32 g) { return word(g + 0x54); }
  // Puts a single in guest memory and returns its address, the form in which the dispatched cases
  // expect a float among the variadic words.
  u32 single_at(f32 value) {
    const u32 a = scene.alloc(4);
    f->set_f32(a, value);
    return a;
  }
  u32 position(f32 x, f32 y, f32 z) {
    const u32 a = scene.alloc(12);
    scene.set_vec(a, x, y, z);
    return a;
  }
  // Runs one dispatch and returns r3. A nonzero entry is written into the id's table slot first,
  // so a test can reach any block with any id in range. The id then matters only where the block
  // itself looks at it or passes it on. With entry 0 the table is left alone, which is what ids
  // outside the range need, since their index would fall outside the table.
  u32 dispatch(i32 id, u32 entry) {
    if (entry) f->set_u32(kJumpTable + 4 * u32(id - 1000), entry);
    // The list is built at this point rather than in the constructor, so words assigned by the
    // test after construction are included.
    list = scene.va_list(2, words);
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    f->cpu().regs.gpr[5] = list;
    f->call(at::efAsync_Dispatch);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  u32 joint_of(u32 effect) { return scene.effect_joint(effect); }
  using Call = ExpectedCall;
  void expect_calls(const std::vector<Call>& want) { sub38_tests::expect_calls(*f, want, at::TUL_JObjAnimAll); }
  // The expected fetch of one variadic word with the given return address. The type code is 1 for
  // floats too, because those arrive as addresses.
  Call va(u32 lr) const { return {at::__va_arg, lr, {list, 1}}; }
};

// 999 and 1144 are the neighbours of the valid range and 0 and -1 lie far below it. None may
// create anything, yet the shared tail must still empty the animation queue and the frame must be
// closed properly.
TEST(Sub38EfAsyncDispatch, IdsOutsideTheRangeOnlyRunTheTail) {
  for (const i32 id : {999, 1144, 0, -1}) {
    SCOPED_TRACE(id);
    DispatchBench b;
    // Two queued entries with different values make the order of the drain visible.
    for (u32 i = 0; i < 2; ++i) b.f->set_u32(at::efLib_AnimQueue + 4 * i, 0x80C0E000 + i);
    b.f->set_u32(at::efLib_AnimCount, 2);
    b.f->set_u32(kJumpTable + 4 * 143, 0);  // not read
    // Each callee-saved register gets its own value, so a register saved to or restored from a
    // neighbour's slot is caught.
    for (u32 r = 24; r <= 31; ++r) b.f->cpu().regs.gpr[r] = 0x24240000 + r;
    for (u32 k = 28; k <= 31; ++k) b.f->cpu().regs.fpr[k] = {f64(k) + 0.5, -1.0};
    EXPECT_EQ(b.dispatch(id, 0), 0u);
    const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(anim.size(), 2u);
    // The queue is drained from its end: the entry at index 1 is animated before the entry at
    // index 0, and the count ends at zero.
    EXPECT_EQ(anim[0].arg(3), 0x80C0E001u);
    EXPECT_EQ(anim[1].arg(3), 0x80C0E000u);
    EXPECT_EQ(anim[0].lr, 0x80067268u);
    EXPECT_EQ(b.word(at::efLib_AnimCount), 0u);
    // The two animation calls are the whole log, so no creator, fetch or random draw happened on
    // the way to the tail.
    EXPECT_EQ(b.f->calls().size(), 2u);
    for (u32 r = 24; r <= 31; ++r) {
      // Both halves of the save are checked: the slot in the frame and the register after return.
      // Checking only the register would also pass if the dispatcher had never touched it. For r31
      // the slot is 472 + 4 * 7 = 500.
      EXPECT_EQ(b.word(kFrameBase + 472 + 4 * (r - 24)), 0x24240000 + r);
      EXPECT_EQ(b.f->cpu().regs.gpr[r], 0x24240000 + r);
    }
    for (u32 k = 28; k <= 31; ++k) {
      // Only the first half of each float register is compared, as a 64-bit double. The second
      // half, set to -1.0 above, is not checked.
      EXPECT_EQ(rt::read64(b.f->cpu(), kFrameBase + 504 + 8 * (k - 28)), ppc::bits_of(f64(k) + 0.5));
      EXPECT_EQ(b.f->cpu().regs.fpr[k].ps0, f64(k) + 0.5);
    }
    // The return address goes into the caller's frame, one word above the old stack top, while the
    // first word of the new frame links back to that old top.
    EXPECT_EQ(b.word(kStackTop + 4), kReturnAddress);
    EXPECT_EQ(b.word(kFrameBase), kStackTop);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
  // With nothing queued the tail makes no call at all.
  DispatchBench empty;
  EXPECT_EQ(empty.dispatch(999, 0), 0u);
  EXPECT_TRUE(empty.f->calls().empty());
}

TEST(Sub38EfAsyncDispatch, JumpTableTargets) {
  // The first id, one from the middle and the last are pointed at the same block. Equal results
  // show that the slot alone picks the code and that both ends of the table are reachable.
  for (const i32 id : {1000, 1071, 1143}) {
    SCOPED_TRACE(id);
    DispatchBench b;
    b.words = {0x80C0A000};
    EXPECT_EQ(b.dispatch(id, 0x80063ACC), b.made[0]);
    b.expect_calls({b.va(0x80063AD8), {at::efLib_CreateGenerator, 0x80063AE4, {12, 0x80C0A000}}});
  }
  // A table entry may also point outside the dispatcher. That function's own r3 is then the
  // result, and the dispatcher's tail does not run after it.
  DispatchBench out;
  out.f->stub(0x80500000, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
  EXPECT_EQ(out.dispatch(1001, 0x80500000), 0x4321u);
  // A tail call: the frame closed and the caller's return address handed on.
  EXPECT_EQ(out.f->calls_to(0x80500000).at(0).sp, kStackTop);
  EXPECT_EQ(out.f->calls_to(0x80500000).at(0).lr, kReturnAddress);
  // An address inside the dispatcher at which no block starts must stop with a fatal error that
  // names the address, rather than run on from somewhere else.
  DispatchBench inside;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { inside.dispatch(1001, 0x80063934); }),
            "internal error: entered unreachable code: efAsync_Dispatch: no block at 0x80063934");
}

// A draw of zero selects effect 9 and any other draw effect 10. Each branch has its own fetch and
// creation call, hence the two sets of return addresses, and both then meet for the scale.
TEST(Sub38EfAsyncDispatch, RandomKindAndClampedScale) {
  struct Case {
    const char* name;
    u32 randi;
    u32 x;
    u32 scale;
  };
  const f64 lo = 0.5, hi = 3.0;
  // The scale is 2.0 * x + 0.5, limited afterwards to 0.5 through 3.0. So x = 0.5 gives 1.5, x =
  // -4 gives -7.5 and is raised to 0.5, and x = 100 gives 200.5 and is lowered to 3.0. A NaN
  // compares false against both bounds and must come through with its bits unchanged.
  const Case cases[] = {
      {"in range", 0, bits(0.5f), ppc::stfs_bits(ppc::fmadds(2.0, 0.5, 0.5))},
      {"below the lower bound", 1, bits(-4.0f), ppc::stfs_bits(lo)},
      {"above the upper bound", 5, bits(100.0f), ppc::stfs_bits(hi)},
      {"NaN stays", 0, 0x7FC00001, 0x7FC00001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchBench b;
    // Replaces the bench's default stub. The case is captured by reference, which holds because it
    // outlives this bench.
    b.f->stub(at::TUL_Randi, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.randi; });
    const u32 x = b.scene.alloc(4);
    b.f->set_u32(x, c.x);
    b.words = {0x80C0A000, x};
    EXPECT_EQ(b.dispatch(1002, 0x8006398C), b.made[0]);
    const u32 e = b.made[0];
    const u32 j = b.joint_of(e);
    const bool zero = c.randi == 0;
    b.expect_calls({{at::TUL_Randi, 0x80063994, {8}},
                    b.va(zero ? 0x800639A8 : 0x800639CC),
                    {at::efLib_Create_Attach_Pos, zero ? 0x800639B8u : 0x800639DCu, {zero ? 9u : 10u, b.owner, 0x80C0A000}},
                    b.va(0x80063A00),
                    {at::TUL_JObjSetMtxDirtySub, 0x80063AC8, {j}}});
    EXPECT_EQ(rt::read8(b.f->cpu(), e + 0x28), 0x80);
    // One clamped value goes to the three axes of the joint, and a copy of the vector stays in the
    // frame at offset 448.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), c.scale) << k;
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kFrameBase + 448 + 4 * k), c.scale) << k;
  }
}

// Two neighbouring ids share a block that tests the id again: the even one passes the facing as it
// is, the odd one with its sign flipped. The second fetch lies in separate branches and so has two
// return addresses, while the generator call is common to both.
TEST(Sub38EfAsyncDispatch, FacingPassedOrNegatedByTheId) {
  struct Case {
    i32 id;
    u32 entry, generator, lr_second, lr_call;
    bool negated;
  };
  const Case cases[] = {{1008, 0x80063D88, 66, 0x80063DC4, 0x80063DF4, false},
                        {1009, 0x80063D88, 66, 0x80063DDC, 0x80063DF4, true},
                        {1010, 0x80063DFC, 331, 0x80063E38, 0x80063E68, false},
                        {1011, 0x80063DFC, 331, 0x80063E50, 0x80063E68, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DispatchBench b;
    const u32 pos = b.position(1.0f, 2.0f, 3.0f);
    b.words = {pos, b.single_at(-0.75f)};
    EXPECT_EQ(b.dispatch(c.id, c.entry), b.made[0]);
    b.expect_calls({b.va(c.entry + 0xC), b.va(c.lr_second),
                    {at::efLib_CreateGenerator_Translate_FacingDir, c.lr_call, {c.generator, kFrameBase + 460}}});
    const auto call = b.f->calls_to(at::efLib_CreateGenerator_Translate_FacingDir).at(0);
    // The facing travels in f1. The word fetched is the address of -0.75, so the negating ids must
    // deliver 0.75.
    EXPECT_EQ(call.farg(1), c.negated ? 0.75 : -0.75);
    // The creator is given a copy of the position in the frame at offset 460, not the caller's own
    // vector.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kFrameBase + 460 + 4 * k), bits(1.0f + f32(k)));
  }
}

// Two generators are made, but the result is the first one even when the second succeeds. The
// second is optional: if its creator returns 0, the direction is not even fetched and nothing is
// written.
TEST(Sub38EfAsyncDispatch, GeneratorPairWithDirection) {
  for (const bool second : {true, false}) {
    for (const f32 d : {-1.0f, 0.0f}) {
      SCOPED_TRACE(fmt::format("second {}, direction {}", second, d));
      DispatchBench b;
      const u32 first = b.generator(), other = b.generator();
      // The first object answers the plain creator and the other answers the one with a transform
      // record, following the order of the calls.
      b.made = {first, second ? other : 0u};
      b.words = {b.position(4.0f, 5.0f, 6.0f), b.single_at(d)};
      EXPECT_EQ(b.dispatch(1006, 0x80063C18), first);
      std::vector<ExpectedCall> calls = {b.va(0x80063C24),
                                                {at::efLib_CreateGenerator, 0x80063C4C, {80, kFrameBase + 460}},
                                                {at::efLib_CreateGenerator_AddAppSRT, 0x80063C5C, {84}}};
      if (second) calls.push_back(b.va(0x80063C8C));
      b.expect_calls(calls);
      if (second) {
        const u32 s = b.record(other);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 8 + 4 * k), bits(4.0f + f32(k)));
        // Only a direction below zero gives -1.1, so 0.0 counts as positive and gives 1.1. The
        // constant is a double, and it is rounded to single before being stored.
        EXPECT_EQ(b.word(s + 0x18), ppc::stfs_bits(ppc::frsp(d < 0 ? -1.1 : 1.1)));
      }
    }
  }
}

TEST(Sub38EfAsyncDispatch, DirectionThenArgumentRotation) {
  struct Case {
    u32 d;
    f64 angle;
  };
  // The direction is tested with a single less-than against zero. Zero and NaN both fail it, so
  // they take the positive angle, 2.2, just as 0.5 does.
  const Case cases[] = {{bits(-0.5f), -2.2}, {bits(0.0f), 2.2}, {0x7FC00000, 2.2}, {bits(0.5f), 2.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.d));
    DispatchBench b;
    const u32 d = b.scene.alloc(4);
    b.f->set_u32(d, c.d);
    b.words = {0x80C0A000, d, b.single_at(-0.125f)};
    EXPECT_EQ(b.dispatch(1013, 0x80063FDC), b.made[0]);
    const u32 j = b.joint_of(b.made[0]);
    EXPECT_EQ(b.word(j + 0x20), ppc::stfs_bits(ppc::frsp(c.angle)));
    EXPECT_EQ(b.word(j + 0x24), bits(-0.125f));
    // Both rotations are stored but the joint is marked only once, after the y rotation. The
    // second store finds the mark already set.
    b.expect_calls({b.va(0x80063FE8), {at::efLib_Create_Attach_Pos, 0x80063FF8, {18, b.owner, 0x80C0A000}},
                    b.va(0x80064018), {at::TUL_JObjSetMtxDirtySub, 0x800640D0, {j}}, b.va(0x800640DC)});
  }
  DispatchBench q;  // a quaternion joint asserts before the store
  q.words = {0x80C0A000, q.single_at(1.0f), q.single_at(1.0f)};
  // This flag bit says the joint keeps its rotation as a quaternion, so writing a single angle
  // into it would corrupt the rotation. The assertion comes before the store.
  q.f->set_u32(q.joint_of(q.made[0]) + 0x14, 0x00020000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { q.dispatch(1013, 0x80063FDC); }),
            assert_text(kAssertFile, 661, kFlagExpression));
  EXPECT_EQ(q.f->calls().back().lr, 0x80064078u);
}

TEST(Sub38EfAsyncDispatch, RandomRotationAboutZ) {
  DispatchBench b;
  b.draws = {0.3};
  b.words = {0x80C0A000};
  EXPECT_EQ(b.dispatch(1004, 0x80063B40), b.made[0]);
  const u32 j = b.joint_of(b.made[0]);
  // The draw is a fraction of a full turn: 0.3 gives about 1.885 radians. The product is formed in
  // double and rounded once to single, and the expectation repeats those steps to match to the
  // last bit.
  EXPECT_EQ(b.word(j + 0x24), ppc::stfs_bits(ppc::frsp(ppc::fmul(6.283185307179586, 0.3))));
  EXPECT_EQ(rt::read8(b.f->cpu(), b.made[0] + 0x28), 0x80);
  b.expect_calls({b.va(0x80063B4C), {at::efLib_Create_Attach_Pos, 0x80063B5C, {8, b.owner, 0x80C0A000}},
                  {at::TUL_Randf, 0x80063B74, {}}, {at::TUL_JObjSetMtxDirtySub, 0x80063C14, {j}}});
}

TEST(Sub38EfAsyncDispatch, ColourCasesTintTheFirstChildAndRecordTheId) {
  struct Case {
    u32 w;
    u32 c;
  };
  // The second colour becomes 0x00808080 only when the word is exactly 0x00606060. The other two
  // cases differ in the lowest and in the highest bit, which shows that the full 32 bits are
  // compared, including the top byte.
  const Case cases[] = {{0x00606060, 0x00808080}, {0x00606061, 0x00FFFFFF}, {0x80606060, 0x00FFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.w));
    DispatchBench b;
    const u32 e = b.made[0];
    const u32 child = b.scene.joint();
    // The word at +0x10 of a joint points to its first child. The tint must land on that child and
    // not on the effect's own joint.
    b.f->set_u32(b.joint_of(e) + 0x10, child);
    b.words = {0x80C0A000, c.w};
    EXPECT_EQ(b.dispatch(1030, 0x80064F98), e);
    b.expect_calls({b.va(0x80064FAC), {at::efLib_Create_Attach, 0x80064FBC, {11, b.owner, 0x80C0A000}},
                    b.va(0x80064FD8), {at::efLib_SetTevKonstColor, 0x80065018, {child, 1, c.c, c.w}},
                    {at::efLib_SetParamGfxId, 0x80065030, {b.owner, 1030}}});
    EXPECT_EQ(rt::read8(b.f->cpu(), e + 0x27), 0x01);
    EXPECT_EQ(b.word(e + 0x10), at::efLib_Cb_ApplyStoredAlpha);
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
  }
  // If the creator returns 0, the colour is not fetched and no tint is made, but the load kind is
  // still set to 1, so that store does not depend on the creation.
  DispatchBench n;
  n.made[0] = 0;
  n.words = {0x80C0A000, 0x00606060};
  EXPECT_EQ(n.dispatch(1030, 0x80064F98), 0u);
  EXPECT_EQ(n.word(at::efLib_LoadKind), 1u);
  EXPECT_EQ(n.f->calls_to(at::__va_arg).size(), 1u);
}

// The case tints the first child and then follows the siblings, with seven separate calls. It does
// not stop at the end of a short chain: with three joints the last four calls receive a null
// joint, and with no child all seven do.
TEST(Sub38EfAsyncDispatch, SevenTintsAlongTheSiblingChain) {
  for (const u32 siblings : {7u, 3u, 0u}) {
    SCOPED_TRACE(siblings);
    DispatchBench b;
    const u32 e = b.made[0];
    std::vector<u32> chain;
    for (u32 i = 0; i < siblings; ++i) chain.push_back(b.scene.joint());
    if (!chain.empty()) b.f->set_u32(b.joint_of(e) + 0x10, chain[0]);
    // The link to the next sibling is at +8, and the last joint keeps the zero it was made with.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) b.f->set_u32(chain[i] + 8, chain[i + 1]);
    b.words = {0x80C0A000, 0x00123456};
    b.dispatch(1031, 0x800650E8);
    // Seven different return addresses, because the calls are written out one after the other and
    // not made in a loop.
    const u32 lrs[7] = {0x80065178, 0x800651A0, 0x800651C8, 0x800651F0, 0x80065218, 0x80065240, 0x80065264};
    const auto tints = b.f->calls_to(at::efLib_SetTevKonstColor);
    ASSERT_EQ(tints.size(), 7u);
    for (u32 i = 0; i < 7; ++i) {
      EXPECT_EQ(tints[i].arg(3), i < chain.size() ? chain[i] : 0u) << i;
      EXPECT_EQ(tints[i].arg(4), 0u);
      EXPECT_EQ(tints[i].arg(5), 0x00FFFFFFu);
      EXPECT_EQ(tints[i].arg(6), 0x00123456u);
      EXPECT_EQ(tints[i].lr, lrs[i]);
    }
    EXPECT_EQ(b.f->calls_to(at::efLib_SetParamGfxId).at(0).lr, 0x8006527Cu);
  }
}

// These blocks create a generator and fill in its record but leave the result alone, so the
// dispatcher returns 0 despite the creation. A caller therefore cannot take 0 as a sign that
// nothing was made.
TEST(Sub38EfAsyncDispatch, CasesThatNeverSetTheResult) {
  struct Case {
    const char* name;
    u32 entry;
    u32 id;
  };
  const Case cases[] = {{"joint position and scale", 0x80065334, 49},
                        {"translated and scaled record", 0x80065D44, 325},
                        {"constant scale", 0x80066698, 567}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchBench b;
    const u32 g = b.generator();
    b.made = {g};
    const u32 joint = b.scene.joint();
    // The y scale is set apart from x and z, because the first case uses y alone for the three
    // axes of the record.
    b.scene.set_vec(joint + 0x2C, 1.0f, 2.5f, 3.0f);
    const u32 first = c.entry == 0x80065334 ? joint : b.position(1.0f, 2.0f, 3.0f);
    b.words = {first, b.single_at(4.5f)};
    EXPECT_EQ(b.dispatch(1090, c.entry), 0u);
    EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AddAppSRT).at(0).arg(3), c.id);
    const u32 s = b.record(g);
    // The scale comes from the joint's y, from the second word, or from the constant 5.0. The x
    // position follows the same split: 7.0 where a joint was passed and looked up, 1.0 where the
    // position vector was copied.
    const f32 scale = c.entry == 0x80065334 ? 2.5f : c.entry == 0x80065D44 ? 4.5f : 5.0f;
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(scale)) << k;
    const f32 x = c.entry == 0x80065334 ? 7.0f : 1.0f;
    EXPECT_EQ(b.word(s + 8), bits(x));
  }
}

// The effects are created in one loop and linked through their first word, and the first one is
// the result. The loop ends at the first failed creation, so with three objects there are four
// calls and the third effect ends the chain with 0.
TEST(Sub38EfAsyncDispatch, SixFallingEffectsChained) {
  for (const std::size_t made : {6u, 3u}) {
    SCOPED_TRACE(made);
    DispatchBench b;
    b.made.resize(made);
    b.made.push_back(0);
    b.draws = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.15, 0.25, 0.35};
    b.words = {b.position(1.0f, 2.0f, 3.0f)};
    EXPECT_EQ(b.dispatch(1050, 0x80065690), b.made[0]);
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Pos).size(), std::min<std::size_t>(made + 1, 6));
    for (std::size_t i = 0; i < made; ++i) {
      SCOPED_TRACE(i);
      const u32 e = b.made[i];
      EXPECT_EQ(b.word(e + 0x10), at::efLib_Cb_Fall_FromParamY);
      EXPECT_EQ(rt::read16(b.f->cpu(), e + 0x24), 40);
      // Each effect uses two draws, the first for this parameter and the second for its y
      // rotation. Effect 1 takes 0.3 and 0.4, which gives 0.125 * 0.3 + 0.75 = 0.7875 and an angle
      // of about 2.513.
      EXPECT_EQ(b.word(e + 0x1C), ppc::stfs_bits(ppc::fmadds(0.125, b.draws[2 * i], 0.75)));
      EXPECT_EQ(b.word(b.joint_of(e) + 0x20),
                ppc::stfs_bits(ppc::frsp(ppc::fmul(6.283185307179586, b.draws[2 * i + 1]))));
      EXPECT_EQ(b.word(e), i + 1 < made ? b.made[i + 1] : 0u);
    }
    const auto created = b.f->calls_to(at::efLib_Create_Attach_Pos);
    for (const auto& c : created) {
      EXPECT_EQ(c.arg(3), 27u);
      EXPECT_EQ(c.arg(5), kFrameBase + 0x1CC);
      // The return address is the same for the whole chain, unlike the sibling tints, because one
      // call site is executed repeatedly.
      EXPECT_EQ(c.lr, 0x800656E0u);
    }
  }
}

TEST(Sub38EfAsyncDispatch, UniformScaleOnTheEffectJoint) {
  DispatchBench b;
  b.words = {0x80C0A000, b.single_at(1.75f)};
  EXPECT_EQ(b.dispatch(1060, 0x80065F74), b.made[0]);
  const u32 j = b.joint_of(b.made[0]);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(1.75f));
  b.expect_calls({b.va(0x80065F80), {at::efLib_Create_Attach, 0x80065F90, {35, b.owner, 0x80C0A000}},
                  b.va(0x80065FA4), {at::TUL_JObjSetMtxDirtySub, 0x80066024, {j}}});

  DispatchBench s;  // a joint that does not mark its matrix
  // With this flag set the new scale is still stored, but the joint's matrix is not marked as
  // outdated.
  s.f->set_u32(s.joint_of(s.made[0]) + 0x14, 0x02000000);
  s.words = {0x80C0A000, s.single_at(1.75f)};
  s.dispatch(1060, 0x80065F74);
  EXPECT_TRUE(s.f->calls_to(at::TUL_JObjSetMtxDirtySub).empty());
}

// Both ids run the same block and get the callback and the load kind. Only 1095 goes on to fetch a
// second word and scale the joint by it. For 1096 the joint keeps the scale of 1.0 it was made
// with, and the word is left unread.
TEST(Sub38EfAsyncDispatch, BuriedCallbackAndTheScaleOfId1095) {
  for (const i32 id : {1095, 1096}) {
    SCOPED_TRACE(id);
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(0.625f)};
    EXPECT_EQ(b.dispatch(id, 0x80066540), b.made[0]);
    const u32 j = b.joint_of(b.made[0]);
    EXPECT_EQ(b.word(b.made[0] + 0x10), at::efLib_Cb_ftCo_Bury);
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    const bool scaled = id == 1095;
    EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), scaled ? 2u : 1u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(scaled ? 0.625f : 1.0f));
    if (scaled) {
      EXPECT_EQ(b.word(kFrameBase + 0x1C8), bits(0.625f));
      EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).at(0).lr, 0x8006662Cu);
    }
  }
}

TEST(Sub38EfAsyncDispatch, GeneratorOnAnEffectGetsALifetime) {
  DispatchBench b;
  b.words = {0x80C0A000, 0x80C0B000};
  EXPECT_EQ(b.dispatch(1100, 0x800664FC), b.made[0]);
  // The two fetched words are handed on untouched as the last two arguments. The dispatcher adds
  // only the lifetime, 22, in the half-word at +0x24 of the returned object.
  b.expect_calls({b.va(0x80066508), b.va(0x80066518),
                  {at::efLib_CreateGenerator_AppSRT_SetPos, 0x8006652C, {27, b.owner, 0x80C0A000, 0x80C0B000}}});
  EXPECT_EQ(rt::read16(b.f->cpu(), b.made[0] + 0x24), 22);
}

// The record takes its position from the joint passed in, its scale from the second word and its y
// rotation from the owner's joint. The position is written straight into the record, without a
// copy in the frame.
TEST(Sub38EfAsyncDispatch, RecordTurnedLikeTheOwnersJoint) {
  DispatchBench b;
  const u32 g = b.generator();
  b.made = {g};
  const u32 joint = b.scene.joint();
  b.words = {joint, b.single_at(2.25f)};
  EXPECT_EQ(b.dispatch(1110, 0x80066E78), g);
  const u32 s = b.record(g);
  EXPECT_EQ(b.word(s + 8), bits(7.0f));
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(2.25f));
  EXPECT_EQ(b.word(s + 0x18), bits(0.4375f));
  b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x80066E80, {172}}, b.va(0x80066E94),
                  {at::lb_8000B1CC, 0x80066EA8, {joint, 0, s + 8}}, b.va(0x80066EB4)});

  DispatchBench n;
  n.made = {n.generator()};
  // The owner's joint pointer is at +0x28. Clearing it must end in the null-joint assertion, and
  // that happens only after the scale has been fetched.
  n.f->set_u32(n.owner + 0x28, 0);
  n.words = {n.scene.joint(), n.single_at(2.25f)};
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.dispatch(1110, 0x80066E78); }),
            assert_text(kAssertFile, 730, kNullJoint));
  EXPECT_EQ(n.f->calls().back().lr, 0x80066EF0u);
}

// Cases that make one object and nothing more: the creator, its id and the
// return addresses of the fetch and the call.
TEST(Sub38EfAsyncDispatch, SingleCreationCasesOfAllRanges) {
  // The four call shapes. The first two fetch the position and pass it on. The last two fetch
  // nothing and hand the variadic list itself to the helper, so the helper takes the words from
  // it.
  enum Form { generator_at_position, bound_generator, scale_from_list, facing_scale_from_list };
  struct Case {
    u32 entry;
    u32 id;
    Form form;
  };
  // Blocks of one shape have the same layout, so the return addresses are worked out from the
  // entry: fetches return at +0xC, the plain generator call at +0x18 and the bound one at +0x20.
  // Only the entry and the generator id differ from row to row.
  const Case cases[] = {
      {0x80063ACC, 12, generator_at_position},    {0x80063AEC, 20, generator_at_position},
      {0x80063E70, 11, generator_at_position},    {0x80063E90, 72, generator_at_position},
      {0x80064A88, 44, generator_at_position},    {0x80064B84, 60, generator_at_position},
      {0x80064CEC, 25, generator_at_position},    {0x80064DA0, 67, generator_at_position},
      {0x80064DC0, 227, generator_at_position},   {0x80064DE0, 554, generator_at_position},
      {0x80064E00, 75, generator_at_position},    {0x80064F78, 406, generator_at_position},
      {0x800653C0, 93, generator_at_position},    {0x80065428, 92, generator_at_position},
      {0x80065448, 345, generator_at_position},   {0x80065468, 63, generator_at_position},
      {0x80065650, 126, generator_at_position},   {0x80065670, 127, generator_at_position},
      {0x80065DD8, 333, generator_at_position},   {0x80066118, 403, generator_at_position},
      {0x80066138, 402, generator_at_position},   {0x80066158, 416, generator_at_position},
      {0x80066410, 507, generator_at_position},   {0x80066430, 476, generator_at_position},
      {0x800664BC, 511, generator_at_position},   {0x800664DC, 521, generator_at_position},
      {0x800671C4, 31000, generator_at_position}, {0x800671E4, 247, generator_at_position},
      {0x80067204, 252, generator_at_position},   {0x80067224, 255, generator_at_position},
      {0x8006495C, 89, bound_generator},          {0x80064984, 94, bound_generator},
      {0x80064C04, 226, bound_generator},         {0x80064E20, 19, bound_generator},
      {0x80064E48, 55, bound_generator},          {0x80064E70, 225, bound_generator},
      {0x80065488, 91, bound_generator},          {0x80065DB0, 277, bound_generator},
      {0x80066178, 431, bound_generator},         {0x8006719C, 130, bound_generator},
      {0x80065414, 85, scale_from_list},          {0x800657CC, 202, scale_from_list},
      {0x800657E0, 206, scale_from_list},         {0x800657F4, 207, scale_from_list},
      {0x80066704, 72, scale_from_list},          {0x800669AC, 140, scale_from_list},
      {0x800669C0, 141, scale_from_list},         {0x80066A9C, 142, scale_from_list},
      {0x80066AB0, 153, scale_from_list},         {0x80066AC4, 149, scale_from_list},
      {0x80066AD8, 537, scale_from_list},         {0x80066C94, 136, scale_from_list},
      {0x80066CA8, 137, scale_from_list},         {0x80066CBC, 138, scale_from_list},
      {0x80067138, 174, scale_from_list},         {0x8006714C, 160, scale_from_list},
      {0x80067160, 539, scale_from_list},         {0x80067174, 544, scale_from_list},
      {0x80067188, 305, scale_from_list},         {0x80066718, 218, facing_scale_from_list},
      {0x8006672C, 219, facing_scale_from_list},  {0x80066740, 220, facing_scale_from_list},
      {0x80066754, 221, facing_scale_from_list},
  };
  for (const Case& c : cases) {
    // Each block runs with a successful and a failed creation. The creator's result is returned as
    // it is, so failure shows up as 0 with the same calls made.
    for (const bool made : {true, false}) {
      SCOPED_TRACE(fmt::format("{:#x}, made {}", c.entry, made));
      DispatchBench b;
      if (!made) b.made[0] = 0;
      b.words = {0x80C0A000};
      EXPECT_EQ(b.dispatch(1077, c.entry), made ? b.made[0] : 0u);
      switch (c.form) {
        case generator_at_position:
          b.expect_calls({b.va(c.entry + 0xC), {at::efLib_CreateGenerator, c.entry + 0x18, {c.id, 0x80C0A000}}});
          break;
        case bound_generator:
          b.expect_calls({b.va(c.entry + 0xC), {at::tul_8039EFAC, c.entry + 0x20, {0, 0, c.id, 0x80C0A000}}});
          break;
        case scale_from_list:
          b.expect_calls({{at::efLib_CreateGenerator_AppSRT_SetScale, c.entry + 0xC, {c.id, b.list}}});
          break;
        case facing_scale_from_list:
          b.expect_calls({{at::efLib_CreateGenerator_AppSRT_SetFacingDirScale, c.entry + 0xC, {c.id, b.list}}});
          break;
      }
    }
  }
}

TEST(Sub38EfAsyncDispatch, EffectsAtAPositionMarkedInTheirPauseByte) {
  struct Case {
    u32 entry, id;
    bool marked;
  };
  const Case cases[] = {{0x80063B0C, 7, true},  {0x80063FA8, 17, true}, {0x800644BC, 21, true},
                        {0x800644F0, 22, true}, {0x80064524, 23, true}, {0x800653E0, 15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.entry));
    DispatchBench b;
    // The byte starts with an unrelated bit set. Ending at 0x82 shows that the mark is added to
    // the byte and that the old bits survive.
    b.f->set_u8(b.made[0] + 0x28, 0x02);
    b.words = {0x80C0A000};
    EXPECT_EQ(b.dispatch(1040, c.entry), b.made[0]);
    b.expect_calls({b.va(c.entry + 0xC), {at::efLib_Create_Attach_Pos, c.entry + 0x1C, {c.id, b.owner, 0x80C0A000}}});
    EXPECT_EQ(rt::read8(b.f->cpu(), b.made[0] + 0x28), 0x82);
  }
  DispatchBench a;  // attached, unmarked
  a.words = {0x80C0A000};
  EXPECT_EQ(a.dispatch(1041, 0x80066674), a.made[0]);
  a.expect_calls({a.va(0x80066680), {at::efLib_Create_Attach, 0x80066690, {38, a.owner, 0x80C0A000}}});
  EXPECT_EQ(rt::read8(a.f->cpu(), a.made[0] + 0x28), 0);
}

// The same sequence exists several times at different addresses with its own effect id: create,
// turn about y by the sign of the direction, then take z directly from the third word. The joint
// is marked after the y rotation, before the last fetch, and not again after z.
TEST(Sub38EfAsyncDispatch, DirectionThenRotationZAcrossTheRanges) {
  struct Case {
    u32 entry, id;
    u32 lr_fetch1, lr_create, lr_fetch2, lr_dirty_y, lr_fetch3;
  };
  const Case cases[] = {
      {0x8006417C, 19, 0x80064188, 0x80064198, 0x800641B8, 0x80064270, 0x8006427C},
      {0x8006431C, 20, 0x80064328, 0x80064338, 0x80064358, 0x80064410, 0x8006441C},
      {0x80064558, 3, 0x80064564, 0x80064574, 0x80064594, 0x8006464C, 0x80064658},
      {0x80064748, 5, 0x80064754, 0x80064764, 0x80064784, 0x8006483C, 0x80064848},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.entry));
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(-3.0f), b.single_at(0.875f)};
    EXPECT_EQ(b.dispatch(1021, c.entry), b.made[0]);
    const u32 j = b.joint_of(b.made[0]);
    b.expect_calls({b.va(c.lr_fetch1), {at::efLib_Create_Attach_Pos, c.lr_create, {c.id, b.owner, 0x80C0A000}},
                    b.va(c.lr_fetch2), {at::TUL_JObjSetMtxDirtySub, c.lr_dirty_y, {j}}, b.va(c.lr_fetch3)});
    // The size of the direction does not matter: -3.0 gives the same -2.2 as -0.5 would.
    EXPECT_EQ(b.word(j + 0x20), ppc::stfs_bits(ppc::frsp(-2.2)));
    EXPECT_EQ(b.word(j + 0x24), bits(0.875f));
    EXPECT_EQ(rt::read8(b.f->cpu(), b.made[0] + 0x28), 0x80);
  }
}

TEST(Sub38EfAsyncDispatch, RotationZFromTheSecondWord) {
  struct Case {
    u32 entry, id, creator, lr_create, lr_fetch2, lr_dirty;
    bool marked;
    bool load_kind;
  };
  // The blocks differ in three ways besides the id: which creator they use, whether they mark the
  // effect's byte at +0x28, and whether they set the load kind. The last row also returns from its
  // creator 8 bytes later, relative to its entry, than the others.
  const Case cases[] = {
      {0x800649AC, 24, at::efLib_Create_Attach_Pos, 0x800649C8, 0x800649E8, 0x80064A84, true, false},
      {0x80064AA8, 4, at::efLib_Create_Attach_Pos, 0x80064AC4, 0x80064AE4, 0x80064B80, true, false},
      {0x800654B0, 1, at::efLib_Create_Attach, 0x800654CC, 0x800654E0, 0x8006557C, false, false},
      {0x80065580, 2, at::efLib_Create_Attach, 0x8006559C, 0x800655B0, 0x8006564C, false, false},
      {0x800659CC, 26, at::efLib_Create_Attach_Pos, 0x800659F0, 0x80065A0C, 0x80065AA0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.entry));
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(-0.0625f)};
    EXPECT_EQ(b.dispatch(1022, c.entry), b.made[0]);
    const u32 j = b.joint_of(b.made[0]);
    EXPECT_EQ(b.word(j + 0x24), bits(-0.0625f));
    EXPECT_EQ(rt::read8(b.f->cpu(), b.made[0] + 0x28), c.marked ? 0x80 : 0);
    EXPECT_EQ(b.word(at::efLib_LoadKind), c.load_kind ? 1u : 0u);
    const auto create = b.f->calls_to(c.creator);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].arg(3), c.id);
    EXPECT_EQ(create[0].lr, c.lr_create);
    EXPECT_EQ(b.f->calls_to(at::__va_arg).at(1).lr, c.lr_fetch2);
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).at(0).lr, c.lr_dirty);
  }
}

TEST(Sub38EfAsyncDispatch, FacingIntoTheGeneratorUnchangedOrNegated) {
  struct Case {
    i32 id;
    u32 entry, generator, lr_second, lr_call;
    bool negated;
  };
  // Only the first block looks at the id, where 1026 flips the sign. The others pass the facing
  // unchanged and have one second fetch each.
  const Case cases[] = {{1025, 0x800648E8, 90, 0x80064924, 0x80064954, false},
                        {1026, 0x800648E8, 90, 0x8006493C, 0x80064954, true},
                        {1027, 0x80065ACC, 316, 0x80065B00, 0x80065B14, false},
                        {1028, 0x80065C08, 320, 0x80065C3C, 0x80065C50, false},
                        {1029, 0x800663C0, 472, 0x800663F4, 0x80066408, false},
                        {1030, 0x800646F8, 263, 0x8006472C, 0x80064740, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DispatchBench b;
    const u32 pos = b.position(1.0f, 2.0f, 3.0f);
    b.words = {pos, b.single_at(0.375f)};
    EXPECT_EQ(b.dispatch(c.id, c.entry), b.made[0]);
    const auto call = b.f->calls_to(at::efLib_CreateGenerator_Translate_FacingDir);
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call[0].arg(3), c.generator);
    EXPECT_EQ(call[0].arg(4), kFrameBase + 0x1CC);
    EXPECT_EQ(call[0].farg(1), c.negated ? -0.375 : 0.375);
    EXPECT_EQ(call[0].lr, c.lr_call);
    EXPECT_EQ(b.f->calls_to(at::__va_arg).at(1).lr, c.lr_second);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kFrameBase + 0x1CC + 4 * k), bits(1.0f + f32(k)));
  }
}

// Here the generator's record is filled from the arguments or the owner. Each section covers one
// source for its translation, rotation or scale.
TEST(Sub38EfAsyncDispatch, RecordsPlacedTurnedAndScaled) {
  {
    SCOPED_TRACE("words to the translation, z rotation");
    for (const auto& [entry, id] : {std::pair{0x80064BA4u, 62u}, {0x80064C2Cu, 577u}, {0x80064C8Cu, 578u}}) {
      DispatchBench b;
      const u32 g = b.generator();
      b.made = {g};
      const u32 words = b.scene.alloc(12);
      // The translation must be copied as raw words. This pattern is a signalling NaN, which a
      // conversion through host floats could alter, and the small integers that follow would show
      // a wrong order.
      b.f->set_u32(words, 0x7F800001);
      b.f->set_u32(words + 4, 2);
      b.f->set_u32(words + 8, 3);
      b.words = {words, b.single_at(-1.25f)};
      EXPECT_EQ(b.dispatch(1033, entry), g);
      EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AddAppSRT).at(0).arg(3), id);
      const u32 s = b.record(g);
      EXPECT_EQ(b.word(s + 8), 0x7F800001u);
      EXPECT_EQ(b.word(s + 0x10), 3u);
      EXPECT_EQ(b.word(s + 0x1C), bits(-1.25f));
    }
  }
  {
    SCOPED_TRACE("the owner's y scale");
    DispatchBench b;
    const u32 g = b.generator();
    b.made = {g};
    b.words = {b.position(5.0f, 6.0f, 7.0f)};
    EXPECT_EQ(b.dispatch(1034, 0x80064D0C), g);
    const u32 s = b.record(g);
    // The owner's scale is 2, 3, 4 and only y is used, so the record gets 3.0 on each axis. The x
    // and z values checked below are left in the frame, because the whole vector was copied there
    // first.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(3.0f));
    EXPECT_EQ(b.word(s + 8), bits(5.0f));
    EXPECT_EQ(b.word(kFrameBase + 0x1C0), bits(2.0f));
    EXPECT_EQ(b.word(kFrameBase + 0x1C8), bits(4.0f));
  }
  for (const bool made : {true, false}) {
    SCOPED_TRACE(fmt::format("fixed y rotation and z from the word, made {}", made));
    DispatchBench b;
    const u32 g = b.generator();
    // A failed creation must skip both the position and the rotation and return 0, without using
    // the null generator.
    b.made = {made ? g : 0u};
    b.words = {b.position(5.0f, 6.0f, 7.0f), b.single_at(0.25f)};
    EXPECT_EQ(b.dispatch(1035, 0x80065E00), made ? g : 0u);
    EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AddAppSRT).at(0).arg(3), 339u);
    if (made) {
      // The y rotation is the constant 1.5 and does not depend on the arguments. The second word
      // supplies z only.
      EXPECT_EQ(b.word(b.record(g) + 0x18), bits(1.5f));
      EXPECT_EQ(b.word(b.record(g) + 0x1C), bits(0.25f));
      b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x80065E10, {339}}, b.va(0x80065E24), b.va(0x80065E5C)});
    }
  }
  {
    SCOPED_TRACE("joint's world position and a scale");
    DispatchBench b;
    const u32 g = b.generator();
    b.made = {g};
    const u32 joint = b.scene.joint();
    b.words = {joint, b.single_at(0.5f)};
    EXPECT_EQ(b.dispatch(1036, 0x80066948), g);
    const u32 s = b.record(g);
    b.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x80066950, {542}}, b.va(0x80066964),
                    {at::lb_8000B1CC, 0x80066978, {joint, 0, s + 8}}, b.va(0x80066984)});
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(0.5f));
  }
  {
    SCOPED_TRACE("joint position, facing generator and a scale");
    DispatchBench b;
    const u32 g = b.generator();
    b.made = {g};
    const u32 joint = b.scene.joint();
    const u32 facing = b.single_at(-1.0f);
    b.words = {joint, facing, b.single_at(2.0f)};
    EXPECT_EQ(b.dispatch(1037, 0x80066768), g);
    // The position is looked up before the generator exists, so it goes to the frame first and is
    // passed from there. The facing is read into f1, and r5 is expected to still hold the address
    // it was loaded from.
    b.expect_calls({b.va(0x80066774), {at::lb_8000B1CC, 0x80066784, {joint, 0, kFrameBase + 0x1CC}},
                    b.va(0x80066790),
                    {at::efLib_CreateGenerator_Translate_FacingDir, 0x800667A4, {564, kFrameBase + 0x1CC, facing}},
                    b.va(0x800667B8)});
    EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_Translate_FacingDir).at(0).farg(1), -1.0);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.record(g) + 0x24 + 4 * k), bits(2.0f));
  }
}

// These cases build the scale vector in the frame at offset 448 and copy it to the joint, so both
// places are checked. Only the case that attaches a child marks the effect's byte.
TEST(Sub38EfAsyncDispatch, StackScaleCases) {
  struct Case {
    u32 entry, id, creator;
    bool marked;
    u32 lr_dirty;
  };
  const Case cases[] = {
      {0x80064E98, 37, at::efLib_Create_AttachChild, true, 0x80064F74},
      {0x80066AEC, 41, at::efLib_Create_Attach, false, 0x80066BBC},
      {0x80066BC0, 42, at::efLib_Create_Attach, false, 0x80066C90},
      {0x80067064, 45, at::efLib_Create_Attach, false, 0x80067134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.entry));
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(1.125f)};
    EXPECT_EQ(b.dispatch(1038, c.entry), b.made[0]);
    EXPECT_EQ(b.f->calls_to(c.creator).at(0).arg(3), c.id);
    const u32 j = b.joint_of(b.made[0]);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(1.125f));
      EXPECT_EQ(b.word(kFrameBase + 0x1C0 + 4 * k), bits(1.125f));
    }
    EXPECT_EQ(rt::read8(b.f->cpu(), b.made[0] + 0x28), c.marked ? 0x80 : 0);
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).at(0).lr, c.lr_dirty);
  }
  DispatchBench n;  // an effect without a joint
  n.words = {0x80C0A000, n.single_at(1.125f)};
  // The word at +4 of the effect leads to the object that holds the joint pointer at +0x28.
  // Clearing that pointer means the creation succeeds but the scaling has to assert.
  n.f->set_u32(n.word(n.made[0] + 4) + 0x28, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.dispatch(1038, 0x80066AEC); }),
            assert_text(kAssertFile, 760, kNullJoint));
  EXPECT_EQ(n.f->calls().back().lr, 0x80066B50u);
}

TEST(Sub38EfAsyncDispatch, ThirdRangeEffectSetUps) {
  {
    SCOPED_TRACE("scale on three axes with the load kind");
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(0.75f)};
    // The joint is scaled with the value from the second word, and the load kind is set to 1 as
    // well.
    EXPECT_EQ(b.dispatch(1061, 0x800661A0), b.made[0]);
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach).at(0).arg(3), 36u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.joint_of(b.made[0]) + 0x2C + 4 * k), bits(0.75f));
  }
  {
    SCOPED_TRACE("turned like the owner, scaled by its parameter");
    DispatchBench b;
    b.words = {0x80C0A000, b.single_at(1.375f)};
    EXPECT_EQ(b.dispatch(1062, 0x80065E74), b.made[0]);
    EXPECT_EQ(b.word(b.joint_of(b.made[0]) + 0x20), bits(0.4375f));
    EXPECT_EQ(b.word(b.made[0] + 0x10), at::efLib_Cb_SetScale_FromParamX);
    // The scale is not put on the joint here. It is kept in the effect's parameter at +0x18, for
    // the callback installed at +0x10.
    EXPECT_EQ(b.word(b.made[0] + 0x18), bits(1.375f));
    EXPECT_EQ(b.f->calls_to(at::__va_arg).at(1).lr, 0x80065F64u);
  }
  {
    SCOPED_TRACE("rotation, scale and the konst colour of the first child");
    DispatchBench b;
    const u32 child = b.scene.joint();
    b.f->set_u32(b.joint_of(b.made[0]) + 0x10, child);
    const u32 a4 = 0x00112233, a5 = 0x00445566;
    b.words = {0x80C0A000, b.single_at(0.5f), b.single_at(2.5f), a4, a5};
    EXPECT_EQ(b.dispatch(1063, 0x80065808), b.made[0]);
    const u32 j = b.joint_of(b.made[0]);
    EXPECT_EQ(b.word(j + 0x24), bits(0.5f));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), bits(2.5f));
    // The two colours are fetched in one order and passed in the other: a4 is read first but
    // becomes the last argument. Rotation and scale together mark the joint only once.
    b.expect_calls({b.va(0x8006581C), {at::efLib_Create_Attach_Pos, 0x8006582C, {25, b.owner, 0x80C0A000}},
                    b.va(0x8006584C), {at::TUL_JObjSetMtxDirtySub, 0x800658E0, {j}}, b.va(0x800658EC),
                    b.va(0x800659A4), b.va(0x800659B4),
                    {at::efLib_SetTevKonstColor, 0x800659C8, {child, 0, a5, a4}}});
    EXPECT_EQ(b.word(at::efLib_LoadKind), 1u);
  }
  for (const u32 d : {bits(-1.0f), 0x7FC00000u}) {
    SCOPED_TRACE(fmt::format("direction {:08X}", d));
    DispatchBench b;
    const u32 at_d = b.scene.alloc(4);
    b.f->set_u32(at_d, d);
    b.words = {0x80C0A000, at_d};
    EXPECT_EQ(b.dispatch(1064, 0x80065B1C), b.made[0]);
    // A NaN direction again fails the less-than test and takes the positive angle.
    EXPECT_EQ(b.word(b.joint_of(b.made[0]) + 0x20), ppc::stfs_bits(ppc::frsp(d == bits(-1.0f) ? -2.2 : 2.2)));
    EXPECT_EQ(b.f->calls_to(at::efLib_Create_Attach_Pos).at(0).arg(3), 32u);
  }
}

TEST(Sub38EfAsyncDispatch, FourthRangeLifetimesAndOwnerRotation) {
  DispatchBench b;
  b.words = {0x80C0A000, 0x80C0B000};
  EXPECT_EQ(b.dispatch(1101, 0x80066630), b.made[0]);
  EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AppSRT_SetPos).at(0).arg(3), 146u);
  EXPECT_EQ(rt::read16(b.f->cpu(), b.made[0] + 0x24), 180);

  DispatchBench n;
  // The object the creator would have returned is remembered, to check that its lifetime stays
  // zero when the creator returns 0 instead.
  const u32 unused = n.made[0];
  n.made[0] = 0;
  n.words = {0x80C0A000, 0x80C0B000};
  EXPECT_EQ(n.dispatch(1101, 0x800664FC), 0u);
  EXPECT_EQ(rt::read16(n.f->cpu(), unused + 0x24), 0);

  // Two entry points 8 bytes apart choose the scale, 6.0 or 7.0, and then share one creation call,
  // as the equal return addresses show. Like the variant with 5.0, they fill the record but return
  // 0.
  for (const auto& [entry, scale] : {std::pair{0x800666A0u, 6.0f}, {0x800666A8u, 7.0f}}) {
    DispatchBench c;
    const u32 g = c.generator();
    c.made = {g};
    c.words = {c.position(1.0f, 1.0f, 1.0f)};
    EXPECT_EQ(c.dispatch(1102, entry), 0u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(c.word(c.record(g) + 0x24 + 4 * k), bits(scale));
    c.expect_calls({{at::efLib_CreateGenerator_AddAppSRT, 0x800666B4, {567}}, c.va(0x800666C8)});
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
