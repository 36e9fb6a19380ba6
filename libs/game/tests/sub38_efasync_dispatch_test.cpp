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

constexpr u32 kJumpTable = 0x803BFB28;
constexpr u32 kFrame = 536;
constexpr u32 kFrameBase = kStackTop - kFrame;
constexpr u32 kAssertFile = 0x804D39E8;
constexpr u32 kNullJoint = 0x804D39F0;
constexpr u32 kFlagExpression = 0x803BFB00;

struct DispatchBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEfasync});
  Scene scene{*f};
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(0, owner_joint);
  std::vector<u32> made;  // what the creators return, in turn
  std::size_t next = 0;
  std::vector<u32> words;  // the caller's variadic words
  u32 list = 0;
  std::vector<f64> draws = {0.25};
  std::size_t drawn = 0;

  DispatchBench() {
    for (int i = 0; i < 8; ++i) made.push_back(scene.effect_with_joint(owner));
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.0f, 4.0f);
    f->set_f32(owner_joint + 0x20, 0.4375f);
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
    for (u32 creator :
         {at::efLib_Create_Attach, at::efLib_Create_AttachChild, at::efLib_Create_Attach_Pos, at::efLib_CreateGenerator,
          at::efLib_CreateGenerator_AddAppSRT, at::efLib_CreateGenerator_Translate_FacingDir,
          at::efLib_CreateGenerator_AppSRT_SetScale, at::efLib_CreateGenerator_AppSRT_SetFacingDirScale,
          at::efLib_CreateGenerator_AppSRT_SetPos, at::tul_8039EFAC})
      f->stub(creator, [this](rt::Cpu& c) { c.regs.gpr[3] = next < made.size() ? made[next++] : 0; });
    f->stub(at::TUL_JObjAnimAll);
    f->stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    f->stub(at::TUL_Randi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f->stub(at::TUL_Randf, [this](rt::Cpu& c) {
      const f64 v = draws[drawn < draws.size() ? drawn : draws.size() - 1];
      ++drawn;
      c.regs.fpr[1] = {v, v};
    });
    f->stub(at::efLib_SetTevKonstColor);
    f->stub(at::efLib_SetParamGfxId);
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 7.0f, 8.0f, 9.0f); });
    stub_va_arg(*f);
  }
  // A generator with its application-transform record, as a creator's result.
  u32 generator() {
    const u32 g = scene.alloc(0x94);
    f->set_u32(g + 0x54, scene.alloc(0xA4));
    return g;
  }
  u32 record(u32 g) { return word(g + 0x54); }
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
  u32 dispatch(i32 id, u32 entry) {
    if (entry) f->set_u32(kJumpTable + 4 * u32(id - 1000), entry);
    list = scene.va_list(2, words);
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    f->cpu().regs.gpr[5] = list;
    f->call(at::efAsync_Dispatch);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  u32 joint_of(u32 effect) { return scene.effect_joint(effect); }
  struct Call {
    u32 target, lr;
    std::vector<u32> r;
  };
  // The calls made, but for the tail's animation calls.
  void expect_calls(const std::vector<Call>& want) {
    std::vector<testing::StubCall> got;
    for (const auto& c : f->calls())
      if (c.target != at::TUL_JObjAnimAll) got.push_back(c);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(fmt::format("call {}", i));
      EXPECT_EQ(got[i].target, want[i].target);
      EXPECT_EQ(got[i].lr, want[i].lr);
      for (std::size_t k = 0; k < want[i].r.size(); ++k) EXPECT_EQ(got[i].arg(3 + u32(k)), want[i].r[k]) << k;
    }
  }
  Call va(u32 lr) const { return {at::__va_arg, lr, {list, 1}}; }
};

TEST(Sub38EfAsyncDispatch, IdsOutsideTheRangeOnlyRunTheTail) {
  for (const i32 id : {999, 1144, 0, -1}) {
    SCOPED_TRACE(id);
    DispatchBench b;
    for (u32 i = 0; i < 2; ++i) b.f->set_u32(at::efLib_AnimQueue + 4 * i, 0x80C0E000 + i);
    b.f->set_u32(at::efLib_AnimCount, 2);
    b.f->set_u32(kJumpTable + 4 * 143, 0);  // not read
    for (u32 r = 24; r <= 31; ++r) b.f->cpu().regs.gpr[r] = 0x24240000 + r;
    for (u32 k = 28; k <= 31; ++k) b.f->cpu().regs.fpr[k] = {f64(k) + 0.5, -1.0};
    EXPECT_EQ(b.dispatch(id, 0), 0u);
    const auto anim = b.f->calls_to(at::TUL_JObjAnimAll);
    ASSERT_EQ(anim.size(), 2u);
    EXPECT_EQ(anim[0].arg(3), 0x80C0E001u);
    EXPECT_EQ(anim[1].arg(3), 0x80C0E000u);
    EXPECT_EQ(anim[0].lr, 0x80067268u);
    EXPECT_EQ(b.word(at::efLib_AnimCount), 0u);
    EXPECT_EQ(b.f->calls().size(), 2u);
    for (u32 r = 24; r <= 31; ++r) {
      EXPECT_EQ(b.word(kFrameBase + 472 + 4 * (r - 24)), 0x24240000 + r);
      EXPECT_EQ(b.f->cpu().regs.gpr[r], 0x24240000 + r);
    }
    for (u32 k = 28; k <= 31; ++k) {
      EXPECT_EQ(rt::read64(b.f->cpu(), kFrameBase + 504 + 8 * (k - 28)), ppc::bits_of(f64(k) + 0.5));
      EXPECT_EQ(b.f->cpu().regs.fpr[k].ps0, f64(k) + 0.5);
    }
    EXPECT_EQ(b.word(kStackTop + 4), kReturnAddress);
    EXPECT_EQ(b.word(kFrameBase), kStackTop);
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
  DispatchBench empty;
  EXPECT_EQ(empty.dispatch(999, 0), 0u);
  EXPECT_TRUE(empty.f->calls().empty());
}

TEST(Sub38EfAsyncDispatch, JumpTableTargets) {
  for (const i32 id : {1000, 1071, 1143}) {
    SCOPED_TRACE(id);
    DispatchBench b;
    b.words = {0x80C0A000};
    EXPECT_EQ(b.dispatch(id, 0x80063ACC), b.made[0]);
    b.expect_calls({b.va(0x80063AD8), {at::efLib_CreateGenerator, 0x80063AE4, {12, 0x80C0A000}}});
  }
  DispatchBench out;
  out.f->stub(0x80500000, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
  EXPECT_EQ(out.dispatch(1001, 0x80500000), 0x4321u);
  EXPECT_EQ(out.f->calls_to(0x80500000).at(0).sp, kFrameBase);
  DispatchBench inside;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { inside.dispatch(1001, 0x80063934); }),
            "internal error: entered unreachable code: efAsync_Dispatch: no block at 0x80063934");
}

TEST(Sub38EfAsyncDispatch, RandomKindAndClampedScale) {
  struct Case {
    const char* name;
    u32 randi;
    u32 x;
    u32 scale;
  };
  const f64 lo = 0.5, hi = 3.0;
  const Case cases[] = {
      {"in range", 0, bits(0.5f), ppc::stfs_bits(ppc::fmadds(2.0, 0.5, 0.5))},
      {"below the lower bound", 1, bits(-4.0f), ppc::stfs_bits(lo)},
      {"above the upper bound", 5, bits(100.0f), ppc::stfs_bits(hi)},
      {"NaN stays", 0, 0x7FC00001, 0x7FC00001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DispatchBench b;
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
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(j + 0x2C + 4 * k), c.scale) << k;
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kFrameBase + 448 + 4 * k), c.scale) << k;
  }
}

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
    EXPECT_EQ(call.farg(1), c.negated ? 0.75 : -0.75);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(kFrameBase + 460 + 4 * k), bits(1.0f + f32(k)));
  }
}

TEST(Sub38EfAsyncDispatch, GeneratorPairWithDirection) {
  for (const bool second : {true, false}) {
    for (const f32 d : {-1.0f, 0.0f}) {
      SCOPED_TRACE(fmt::format("second {}, direction {}", second, d));
      DispatchBench b;
      const u32 first = b.generator(), other = b.generator();
      b.made = {first, second ? other : 0u};
      b.words = {b.position(4.0f, 5.0f, 6.0f), b.single_at(d)};
      EXPECT_EQ(b.dispatch(1006, 0x80063C18), first);
      std::vector<DispatchBench::Call> calls = {b.va(0x80063C24),
                                                {at::efLib_CreateGenerator, 0x80063C4C, {80, kFrameBase + 460}},
                                                {at::efLib_CreateGenerator_AddAppSRT, 0x80063C5C, {84}}};
      if (second) calls.push_back(b.va(0x80063C8C));
      b.expect_calls(calls);
      if (second) {
        const u32 s = b.record(other);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 8 + 4 * k), bits(4.0f + f32(k)));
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
    b.expect_calls({b.va(0x80063FE8), {at::efLib_Create_Attach_Pos, 0x80063FF8, {18, b.owner, 0x80C0A000}},
                    b.va(0x80064018), {at::TUL_JObjSetMtxDirtySub, 0x800640D0, {j}}, b.va(0x800640DC)});
  }
  DispatchBench q;  // a quaternion joint asserts before the store
  q.words = {0x80C0A000, q.single_at(1.0f), q.single_at(1.0f)};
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
  const Case cases[] = {{0x00606060, 0x00808080}, {0x00606061, 0x00FFFFFF}, {0x80606060, 0x00FFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.w));
    DispatchBench b;
    const u32 e = b.made[0];
    const u32 child = b.scene.joint();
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
  DispatchBench n;
  n.made[0] = 0;
  n.words = {0x80C0A000, 0x00606060};
  EXPECT_EQ(n.dispatch(1030, 0x80064F98), 0u);
  EXPECT_EQ(n.word(at::efLib_LoadKind), 1u);
  EXPECT_EQ(n.f->calls_to(at::__va_arg).size(), 1u);
}

TEST(Sub38EfAsyncDispatch, SevenTintsAlongTheSiblingChain) {
  for (const u32 siblings : {7u, 3u, 0u}) {
    SCOPED_TRACE(siblings);
    DispatchBench b;
    const u32 e = b.made[0];
    std::vector<u32> chain;
    for (u32 i = 0; i < siblings; ++i) chain.push_back(b.scene.joint());
    if (!chain.empty()) b.f->set_u32(b.joint_of(e) + 0x10, chain[0]);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) b.f->set_u32(chain[i] + 8, chain[i + 1]);
    b.words = {0x80C0A000, 0x00123456};
    b.dispatch(1031, 0x800650E8);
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
    b.scene.set_vec(joint + 0x2C, 1.0f, 2.5f, 3.0f);
    const u32 first = c.entry == 0x80065334 ? joint : b.position(1.0f, 2.0f, 3.0f);
    b.words = {first, b.single_at(4.5f)};
    EXPECT_EQ(b.dispatch(1090, c.entry), 0u);
    EXPECT_EQ(b.f->calls_to(at::efLib_CreateGenerator_AddAppSRT).at(0).arg(3), c.id);
    const u32 s = b.record(g);
    const f32 scale = c.entry == 0x80065334 ? 2.5f : c.entry == 0x80065D44 ? 4.5f : 5.0f;
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(s + 0x24 + 4 * k), bits(scale)) << k;
    const f32 x = c.entry == 0x80065334 ? 7.0f : 1.0f;
    EXPECT_EQ(b.word(s + 8), bits(x));
  }
}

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
      EXPECT_EQ(b.word(e + 0x1C), ppc::stfs_bits(ppc::fmadds(0.125, b.draws[2 * i], 0.75)));
      EXPECT_EQ(b.word(b.joint_of(e) + 0x20),
                ppc::stfs_bits(ppc::frsp(ppc::fmul(6.283185307179586, b.draws[2 * i + 1]))));
      EXPECT_EQ(b.word(e), i + 1 < made ? b.made[i + 1] : 0u);
    }
    const auto created = b.f->calls_to(at::efLib_Create_Attach_Pos);
    for (const auto& c : created) {
      EXPECT_EQ(c.arg(3), 27u);
      EXPECT_EQ(c.arg(5), kFrameBase + 0x1CC);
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
  s.f->set_u32(s.joint_of(s.made[0]) + 0x14, 0x02000000);
  s.words = {0x80C0A000, s.single_at(1.75f)};
  s.dispatch(1060, 0x80065F74);
  EXPECT_TRUE(s.f->calls_to(at::TUL_JObjSetMtxDirtySub).empty());
}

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
  b.expect_calls({b.va(0x80066508), b.va(0x80066518),
                  {at::efLib_CreateGenerator_AppSRT_SetPos, 0x8006652C, {27, b.owner, 0x80C0A000, 0x80C0B000}}});
  EXPECT_EQ(rt::read16(b.f->cpu(), b.made[0] + 0x24), 22);
}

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
  n.f->set_u32(n.owner + 0x28, 0);
  n.words = {n.scene.joint(), n.single_at(2.25f)};
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.dispatch(1110, 0x80066E78); }),
            assert_text(kAssertFile, 730, kNullJoint));
  EXPECT_EQ(n.f->calls().back().lr, 0x80066EF0u);
}

}  // namespace
}  // namespace korv::game::sub38_tests
