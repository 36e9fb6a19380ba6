// The effect library's core: initialisation, creation by id with its limit of
// counted effects, the per-frame update, and the destroy and remove paths.
#include <gtest/gtest.h>

#include <stdexcept>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;
using testing::store_texts;

// The library assertions tested here share these two texts, so the line number is what tells them
// apart.
constexpr u32 kAssertFile = 0x804D39A0;
constexpr u32 kAssertExpr = 0x804D39A8;

TEST(Sub38EfLibInit, ResetsTheLibraryAndMakesTheTwoParticleGObjs) {
  auto f = fixture({kEflib});
  for (u32 addr : {at::TUL_ObjAllocInit, at::tul_8039D354, at::tul_80398A08, at::GObj_SetupGXLink,
                   at::TUL_GObj_SetupProc, at::TUL_JObjSetSPtclCallback, at::TUL_JObjSetDPtclCallback,
                   at::psInitAppSRT, at::efAsync_QueueInit})
    f->stub(addr);
  // Successive calls get successive values, which lets the call table below check that each later
  // set-up call received the right one of the two GObjs.
  stub_returning(*f, at::GObj_Create, {0x80A10000, 0x80A20000});
  plant_calls(*f, at::efLib_Init,
              {at::TUL_ObjAllocInit, at::tul_8039D354, at::tul_80398A08, at::GObj_Create, at::GObj_SetupGXLink,
               at::TUL_GObj_SetupProc, at::TUL_JObjSetSPtclCallback, at::TUL_JObjSetDPtclCallback, at::psInitAppSRT,
               at::efAsync_QueueInit});
  // These two words are given nonzero values because initialisation must leave them alone; the end
  // of the test reads them back.
  f->set_u32(at::efLib_LoadKind, 0x11111111);
  f->set_u32(at::efLib_AnimCount, 0x22222222);
  const auto log = f->call(at::efLib_Init);

  std::vector<std::string> expected = {fmt::format("{:08X}: {:08X}", kStackTop - 32, kStackTop), "804D64EC: 00000000"};
  // The table has 50 entries of 12 bytes, and the word at +8 is cleared in each. efLib_Create
  // finds a kind's descriptors through that same word.
  for (u32 i = 0; i < 50; ++i) expected.push_back(fmt::format("{:08X}: 00000000", at::efAsync_DatEntries + 12 * i + 8));
  expected.push_back("804D7900: 8005DCD0");
  // Each 8-byte entry gets a zero key and the halfword 0x00FF at +6. No store to the halfword at
  // +4 is expected, so its old content survives initialisation.
  for (u32 i = 0; i < 8; ++i) {
    expected.push_back(fmt::format("{:08X}: 00000000", at::efLib_ParamTable + 8 * i));
    expected.push_back(fmt::format("{:08X}: 00FF", at::efLib_ParamTable + 6 + 8 * i));
  }
  // Comparing the complete list fixes the order of the stores as well as their values.
  EXPECT_EQ(store_texts(log), expected);

  struct Want {
    u32 target;
    std::vector<u32> r;
  };
  // The two GObjs differ in process list (11 and 12), render link (7 and 8) and per-frame
  // procedure. The table holds the calls in order, so creating both GObjs before setting either up
  // would fail.
  const Want calls[] = {
      {at::TUL_ObjAllocInit, {at::efLib_AllocData, 44, 4}},
      {at::tul_8039D354, {0}},
      {at::tul_80398A08, {0}},
      {at::GObj_Create, {8, 11, 1}},
      {at::GObj_SetupGXLink, {0x80A10000, at::efLib_render_callback, 7, 2}},
      {at::TUL_GObj_SetupProc, {0x80A10000, at::efLib_particles_proc_main, 15}},
      {at::GObj_Create, {8, 12, 1}},
      {at::GObj_SetupGXLink, {0x80A20000, at::efLib_render_callback, 8, 2}},
      {at::TUL_GObj_SetupProc, {0x80A20000, at::efLib_particles_proc_aux, 15}},
      {at::TUL_JObjSetSPtclCallback, {at::efLib_Cb_SPtcl}},
      {at::TUL_JObjSetDPtclCallback, {at::efLib_Cb_DPtcl}},
      {at::psInitAppSRT, {0, 164}},
      {at::efAsync_QueueInit, {}},
  };
  ASSERT_EQ(f->calls().size(), std::size(calls));
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(fmt::format("call {}", i));
    EXPECT_EQ(f->calls()[i].target, calls[i].target);
    for (std::size_t k = 0; k < calls[i].r.size(); ++k) EXPECT_EQ(f->calls()[i].arg(3 + u32(k)), calls[i].r[k]);
  }
  EXPECT_EQ(rt::read32(f->cpu(), at::efLib_LoadKind), 0x11111111u);
  EXPECT_EQ(rt::read32(f->cpu(), at::efLib_AnimCount), 0x22222222u);
  EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
}

// efLib_Create with every engine call a stand-in; the descriptor table of
// each kind is laid out in the scene.
struct CreateBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  u32 effect = 0;
  u32 gobj = 0;
  u32 joint = 0;
  u32 descs = 0;

  // Lays out 64 descriptors of 20 bytes for one kind: a float lifetime, the joint to load at +4
  // and three animation words from +8. The joint word carries the slot number, so a test can see
  // which descriptor was read.
  CreateBench(u32 kind, f32 lifetime, bool anims) {
    effect = scene.alloc(48);
    gobj = scene.alloc(0x40);
    joint = scene.joint();
    descs = scene.alloc(20 * 64);
    // The kind's table entry points at slot 32, the middle of the block, so indices from -32 to 31
    // stay inside it.
    f->set_u32(at::efAsync_DatEntries + 12 * kind + 8, descs + 20 * 32);  // room for negative indices
    for (u32 i = 0; i < 64; ++i) {
      const u32 d = descs + 20 * i;
      f->set_f32(d, lifetime);
      f->set_u32(d + 4, 0x80B10000 + i);
      f->set_u32(d + 8, anims ? 0x80B20000 + i : 0);
      f->set_u32(d + 12, 0);
      f->set_u32(d + 16, 0);
    }
    // The creator reads both constants from guest memory: the factor applied to the lifetime for
    // the modulo test, and the frame passed to the animation request. Writing them here lets tests
    // vary the factor.
    f->set_f32(0x804D8168, 10.0f);
    f->set_f32(0x804D816C, 7.25f);
    // Fields the pool left in the record: the creator must clear only some.
    for (u32 i = 0; i < 44; i += 4) f->set_u32(effect + i, 0xA5A5A5A5);
    // Allocators and loaders return records made in the scene, while the remaining engine calls do
    // nothing. A test can install a further stub afterwards, for example one that returns 0, to
    // follow a failure path.
    stub_returning(*f, at::TUL_ObjAlloc, {effect});
    stub_returning(*f, at::GObj_Create, {gobj});
    stub_returning(*f, at::TUL_JObjLoadJoint, {joint});
    stub_cvt_fp2unsigned(*f);
    for (u32 addr : {at::efLib_RemoveLast, at::GObj_SetupGXLink, at::GObj_InitUserData, at::TUL_GObjFree,
                     at::TUL_GObjObject_80390A70, at::lb_80011C18, at::TUL_JObjAddAnimAll, at::TUL_JObjReqAnimAll,
                     at::TUL_GObj_SetupProc, at::TUL_ObjFree})
      f->stub(addr);
  }
  // The id combines kind and index as 1000 x kind + index, so 8002 is index 2 of kind 8. The kind
  // must match the one given to the constructor, as no other table entry is filled. Register r3
  // carries the id in and the effect out.
  u32 create(i32 id, u32 owner) {
    f->cpu().regs.gpr[3] = u32(id);
    f->cpu().regs.gpr[4] = owner;
    f->call(at::efLib_Create);
    return f->cpu().regs.gpr[3];
  }
  // Mirrors the placement in the constructor: index -5 is slot 27. The sum is formed before the
  // cast, so negative indices down to -32 do not wrap.
  u32 desc(i32 index) const { return descs + 20 * u32(32 + index); }
  u32 count() { return rt::read32(f->cpu(), at::efLib_EffectCount); }
};

TEST(Sub38EfLibCreate, MakesTheEffectGObjAndItsJointTreeFromTheDescriptor) {
  CreateBench b(8, 30.0f, true);
  // Nonzero starting counts prove that both are raised by one and that the joint goes to the queue
  // slot of the old count: slot 3, which is at byte 12.
  b.f->set_u32(at::efLib_EffectCount, 5);
  b.f->set_u32(at::efLib_AnimCount, 3);
  EXPECT_EQ(b.create(8002, 0x80C00000), b.effect);

  auto mem = [&](u32 a) { return rt::read32(b.f->cpu(), a); };
  EXPECT_EQ(mem(b.effect + 0x00), 0u);
  EXPECT_EQ(mem(b.effect + 0x04), b.gobj);
  EXPECT_EQ(mem(b.effect + 0x08), 0x80C00000u);
  EXPECT_EQ(mem(b.effect + 0x0C), 0u);
  EXPECT_EQ(mem(b.effect + 0x10), 0u);
  EXPECT_EQ(mem(b.effect + 0x14), 0xA5A5A5A5u);  // param as the pool left it
  EXPECT_EQ(mem(b.effect + 0x18), 0xA5A5A5A5u);
  EXPECT_EQ(mem(b.effect + 0x24), 0x001F0000u);  // lifetime 30 + 1, flags and attach flags 0
  EXPECT_EQ(mem(b.effect + 0x28), 0x0000A5A5u);  // pause state 0, load kind 0, +0x2A untouched
  EXPECT_EQ(b.count(), 6u);
  EXPECT_EQ(mem(at::efLib_AnimCount), 4u);
  EXPECT_EQ(mem(at::efLib_AnimQueue + 12), b.joint);

  struct Want {
    u32 target, lr;
    std::vector<u32> r;
  };
  // The return addresses pin each call to its site in the guest code. Order matters too: the
  // record becomes the GObj's user data before the joint is loaded, and the update procedure is
  // attached last. Index 2 of the kind is slot 34, hence the joint and animation words ending in
  // 34.
  const Want calls[] = {
      {at::TUL_ObjAlloc, 0x8005BF24, {at::efLib_AllocData}},
      {at::GObj_Create, 0x8005BFCC, {8, 11, 0}},
      {at::GObj_SetupGXLink, 0x8005C050, {b.gobj, at::TUL_GObj_JObjCallback, 7, 1}},
      {at::GObj_InitUserData, 0x8005C068, {b.gobj, 8, at::efLib_remove_user_data, b.effect}},
      {at::TUL_JObjLoadJoint, 0x8005C070, {0x80B10000 + 34}},
      {at::TUL_GObjObject_80390A70, 0x8005C098, {b.gobj, kJObjKind, b.joint}},
      {at::__cvt_fp2unsigned, 0x8005C0A8, {}},
      {at::__cvt_fp2unsigned, 0x8005C0D8, {}},
      {at::TUL_JObjAddAnimAll, 0x8005C134, {b.joint, 0x80B20000 + 34, 0, 0}},
      {at::TUL_JObjReqAnimAll, 0x8005C140, {b.joint}},
      {at::TUL_GObj_SetupProc, 0x8005C19C, {b.gobj, at::efLib_Update, 15}},
  };
  ASSERT_EQ(b.f->calls().size(), std::size(calls));
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(fmt::format("call {}", i));
    const auto& call = b.f->calls()[i];
    EXPECT_EQ(call.target, calls[i].target);
    EXPECT_EQ(call.lr, calls[i].lr);
    for (std::size_t k = 0; k < calls[i].r.size(); ++k) EXPECT_EQ(call.arg(3 + u32(k)), calls[i].r[k]);
  }
  // The first conversion gets factor times lifetime, 10 x 30 = 300, for the modulo test, and the
  // second gets the lifetime itself. As 300 is a multiple of 10, no joint flag call appears in the
  // table above.
  EXPECT_EQ(ppc::bits_of(b.f->calls()[6].farg(1)), ppc::bits_of(300.0));
  EXPECT_EQ(ppc::bits_of(b.f->calls()[7].farg(1)), ppc::bits_of(30.0));
  EXPECT_EQ(ppc::bits_of(b.f->calls()[9].farg(1)), ppc::bits_of(7.25));
  // The prologue's saves and the frame's release.
  EXPECT_EQ(mem(kStackTop + 4), kReturnAddress);
  // The back chain of the creator's 40-byte frame.
  EXPECT_EQ(mem(kStackTop - 40), kStackTop);
  EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
}

TEST(Sub38EfLibCreate, ClearsTheRecordFieldsInTheGuestsOrder) {
  CreateBench b(8, 0.0f, false);
  // The load kind is a word in the library but a byte in the record, so 0x00000102 is stored at
  // +0x29 as 02.
  b.f->set_u32(at::efLib_LoadKind, 0x00000102);
  b.f->set_u32(at::efLib_EffectCount, 9);
  // The registers are set by hand because create() discards the store log that this test needs.
  b.f->cpu().regs.gpr[3] = 8000;
  b.f->cpu().regs.gpr[4] = 0x80C00000;
  const auto stores = store_texts(b.f->call(at::efLib_Create));
  std::vector<std::string> in_record;
  for (const std::string& s : stores) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Keeps the stores that fall into the 44-byte record and drops those to the stack and to
    // library globals.
    if (addr >= b.effect && addr < b.effect + 44) in_record.push_back(s);
  }
  auto at_offset = [&](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", b.effect + off, bytes); };
  // The GObj word at +4 is written twice, first 0 and then the new GObj. Nothing is stored between
  // +0x14 and +0x23, so code that sets a callback must fill in the parameter and the vector it
  // reads.
  const std::vector<std::string> expected = {
      at_offset(0x00, "00000000"), at_offset(0x04, "00000000"), at_offset(0x0C, "00000000"),
      at_offset(0x10, "00000000"), at_offset(0x28, "00"),       at_offset(0x26, "00"),
      at_offset(0x27, "00"),       at_offset(0x29, "02"),       at_offset(0x08, "80C00000"),
      fmt::format("{:08X}: {:08X}", b.effect + 4, b.gobj),      at_offset(0x24, "0000"),
  };
  EXPECT_EQ(in_record, expected);
  // Not counted with a load kind; lifetime 0 is not raised.
  EXPECT_EQ(b.count(), 9u);
  EXPECT_TRUE(b.f->calls_to(at::efLib_RemoveLast).empty());
}

TEST(Sub38EfLibCreate, LimitsCountedEffectsTo64) {
  struct Case {
    u32 load_kind, count_before;
    std::size_t remove_last_calls;
    u32 count_after;
  };
  // The stand-in of efLib_RemoveLast frees nothing, so the count shows the raise.
  const Case cases[] = {{0, 0, 0, 1}, {0, 63, 0, 64}, {0, 64, 1, 65}, {0, 200, 1, 201}, {1, 64, 0, 64}};
  // The limit is tested before the raise: a count of 63 goes to 64 without a removal, while 64
  // first asks for one. With a load kind neither the test nor the raise happens, so 64 stays 64.
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("load kind {}, count {}", c.load_kind, c.count_before));
    CreateBench b(3, 1.0f, false);
    b.f->set_u32(at::efLib_LoadKind, c.load_kind);
    b.f->set_u32(at::efLib_EffectCount, c.count_before);
    b.create(3001, 0x80C00000);
    EXPECT_EQ(b.f->calls_to(at::efLib_RemoveLast).size(), c.remove_last_calls);
    if (c.remove_last_calls) {
      EXPECT_EQ(b.f->calls_to(at::efLib_RemoveLast)[0].lr, 0x8005BF0Cu);
    }
    EXPECT_EQ(b.count(), c.count_after);
  }
}

TEST(Sub38EfLibCreate, PutsIds25And26InProcessList12) {
  // The whole id decides, not the index within the kind: 8025 has index 25 too but goes to list
  // 11. Division truncates towards zero, so -5 is kind 0 with index -5, which the descriptor check
  // below confirms.
  const std::pair<i32, u32> cases[] = {{24, 11}, {25, 12}, {26, 12}, {27, 11}, {-5, 11}, {0, 11}, {8025, 11}};
  for (const auto& [id, list] : cases) {
    SCOPED_TRACE(id);
    CreateBench b(id / 1000, 1.0f, false);
    b.create(id, 0x80C00000);
    ASSERT_EQ(b.f->calls_to(at::GObj_Create).size(), 1u);
    EXPECT_EQ(b.f->calls_to(at::GObj_Create)[0].arg(4), list);
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjLoadJoint)[0].arg(3), rt::read32(b.f->cpu(), b.desc(id % 1000) + 4));
  }
}

TEST(Sub38EfLibCreate, LifetimeAndTheModulo10JointFlag) {
  struct Case {
    f32 factor, lifetime;
    u32 stored;
    bool flag_call;
  };
  // The stored lifetime is the truncated value plus one, except that 0 stays 0: 30.5 becomes 30
  // and is stored as 31. The flag call depends on the product: 1 x 21 leaves remainder 1 and makes
  // the call, 1 x 20 does not.
  const Case cases[] = {
      {10.0f, 0.0f, 0, false},   // never expires
      {10.0f, 30.0f, 31, false}, {10.0f, 30.5f, 31, true},  // 305 is no multiple of 10
      {1.0f, 20.0f, 21, false},  {1.0f, 21.0f, 22, true},   {3.0f, -4.0f, 0, false},  // negative converts to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", c.factor, c.lifetime));
    CreateBench b(8, c.lifetime, false);
    b.f->set_f32(0x804D8168, c.factor);
    ASSERT_EQ(b.create(8001, 0x80C00000), b.effect);
    EXPECT_EQ(rt::read16(b.f->cpu(), b.effect + 0x24), c.stored);
    const auto flags = b.f->calls_to(at::lb_80011C18);
    ASSERT_EQ(flags.size(), c.flag_call ? 1u : 0u);
    if (c.flag_call) {
      EXPECT_EQ(flags[0].arg(3), b.joint);
      EXPECT_EQ(flags[0].arg(4), 0x08000000u);
      EXPECT_EQ(flags[0].lr, 0x8005C0D0u);
    }
    // Both conversions run for each case, including lifetime 0, where the product is 0 and counts
    // as a multiple of 10.
    const auto cvt = b.f->calls_to(at::__cvt_fp2unsigned);
    ASSERT_EQ(cvt.size(), 2u);
    EXPECT_EQ(ppc::bits_of(cvt[0].farg(1)), ppc::bits_of(ppc::fmuls(f64(c.factor), f64(c.lifetime))));
  }
}

TEST(Sub38EfLibCreate, FactorProductIsRoundedAsASingleMultiply) {
  // 1/3 times 3 rounds to 1.0 in single precision only; a double multiply
  // would give 0.99999999...; the second operand is the rounded one.
  CreateBench b(8, 3.0f, false);
  b.f->set_u32(0x804D8168, 0x3EAAAAAB);
  b.create(8001, 0x80C00000);
  const auto cvt = b.f->calls_to(at::__cvt_fp2unsigned);
  ASSERT_EQ(cvt.size(), 2u);
  EXPECT_EQ(ppc::bits_of(cvt[0].farg(1)),
            ppc::bits_of(ppc::fmuls(ppc::single_to_double(0x3EAAAAAB), ppc::single_to_double(bits(3.0f)))));
}

TEST(Sub38EfLibCreate, ExhaustedPoolReturnsZeroAndKeepsTheCountRaised) {
  CreateBench b(8, 1.0f, false);
  // Replaces the bench's allocator stub. The count is raised before the allocation, so it stands
  // at 11 when the creator gives up, and no GObj is requested.
  stub_returning(*b.f, at::TUL_ObjAlloc, {0});
  b.f->set_u32(at::efLib_EffectCount, 10);
  EXPECT_EQ(b.create(8001, 0x80C00000), 0u);
  EXPECT_EQ(b.count(), 11u);
  ASSERT_EQ(b.f->calls().size(), 1u);  // TUL_ObjAlloc only
}

TEST(Sub38EfLibCreate, FailureTexts) {
  {
    SCOPED_TRACE("owner 0 with a load kind");
    CreateBench b(8, 1.0f, false);
    // A zero owner is refused only together with a load kind; the next block repeats the call
    // without one and gets the effect.
    b.f->set_u32(at::efLib_LoadKind, 1);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.create(8001, 0); }), assert_text(kAssertFile, 177, kAssertExpr));
    const auto reports = b.f->calls_to(at::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803BF7D8u);
    EXPECT_FALSE(reports[0].float_args());
    EXPECT_EQ(reports[0].lr, 0x8005BF90u);
  }
  {
    SCOPED_TRACE("owner 0 without a load kind is accepted");
    CreateBench b(8, 1.0f, false);
    EXPECT_EQ(b.create(8001, 0), b.effect);
  }
  {
    SCOPED_TRACE("no GObj");
    CreateBench b(8, 1.0f, false);
    stub_returning(*b.f, at::GObj_Create, {0});
    // When the GObj is missing, the count has already gone from 3 to 4 and the record has been
    // allocated. The assertion ends the call before either is undone.
    b.f->set_u32(at::efLib_EffectCount, 3);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.create(8001, 0x80C00000); }),
              assert_text(kAssertFile, 53, kAssertExpr));
    const auto reports = b.f->calls_to(at::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803BF7A0u);
    EXPECT_EQ(reports[0].arg(4), b.effect);
    EXPECT_TRUE(b.f->calls_to(at::TUL_ObjFree).empty());
    EXPECT_EQ(b.count(), 4u);
  }
  {
    SCOPED_TRACE("animation queue full");
    CreateBench b(8, 1.0f, true);
    // The joint is stored and the count raised before the check, so slot 31 is filled and the
    // count reads 32 when the assertion fires. The queue therefore accepts 31 joints without
    // failing.
    b.f->set_u32(at::efLib_AnimCount, 31);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.create(8001, 0x80C00000); }),
              assert_text(kAssertFile, 224, kAssertExpr));
    EXPECT_EQ(rt::read32(b.f->cpu(), at::efLib_AnimQueue + 4 * 31), b.joint);
    EXPECT_EQ(rt::read32(b.f->cpu(), at::efLib_AnimCount), 32u);
    EXPECT_EQ(b.f->calls_to(at::OSReport).at(0).arg(3), 0x803BF7F0u);
  }
}

TEST(Sub38EfLibCreate, UnloadableJointFreesTheGObjAndReturnsZero) {
  // Animations are present in the descriptor, so the missing animation calls show that the creator
  // stops at the failed load and not for lack of data.
  CreateBench b(8, 1.0f, true);
  stub_returning(*b.f, at::TUL_JObjLoadJoint, {0});
  EXPECT_EQ(b.create(8001, 0x80C00000), 0u);
  const auto frees = b.f->calls_to(at::TUL_GObjFree);
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ(frees[0].arg(3), b.gobj);
  EXPECT_EQ(frees[0].lr, 0x8005C080u);
  EXPECT_TRUE(b.f->calls_to(at::TUL_GObj_SetupProc).empty());
  EXPECT_TRUE(b.f->calls_to(at::TUL_JObjAddAnimAll).empty());
}

TEST(Sub38EfLibCreate, NoAnimationLeavesTheQueueAlone) {
  CreateBench b(8, 1.0f, false);
  // With count 2 the next free slot is at byte 8, which is why that word is filled and checked for
  // being untouched.
  b.f->set_u32(at::efLib_AnimCount, 2);
  b.f->set_u32(at::efLib_AnimQueue + 8, 0x12345678);
  b.create(8001, 0x80C00000);
  EXPECT_TRUE(b.f->calls_to(at::TUL_JObjAddAnimAll).empty());
  EXPECT_TRUE(b.f->calls_to(at::TUL_JObjReqAnimAll).empty());
  EXPECT_EQ(rt::read32(b.f->cpu(), at::efLib_AnimCount), 2u);
  EXPECT_EQ(rt::read32(b.f->cpu(), at::efLib_AnimQueue + 8), 0x12345678u);
  // Any one of the three animation words is enough.
  for (u32 word : {12u, 16u}) {
    SCOPED_TRACE(word);
    CreateBench c(8, 1.0f, false);
    c.f->set_u32(c.desc(1) + word, 0x80B30000);
    c.create(8001, 0x80C00000);
    ASSERT_EQ(c.f->calls_to(at::TUL_JObjAddAnimAll).size(), 1u);
    // The three animation words travel in r4, r5 and r6, so the word at +12 arrives as argument 5
    // and the one at +16 as argument 6.
    EXPECT_EQ(c.f->calls_to(at::TUL_JObjAddAnimAll)[0].arg(word == 12 ? 5 : 6), 0x80B30000u);
  }
}

// efLib_Update on an effect of the scene.
struct UpdateBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  u32 owner = scene.gobj();
  u32 effect = scene.effect_with_joint(owner);
  u32 gobj = rt::read32(f->cpu(), effect + 4);
  u32 joint = scene.effect_joint(effect);
  UpdateBench() {
    // Seven callees get four planted calls each, 28 instructions in list order. The position of
    // __assert at the end matters to the test that works out an assertion's return offset.
    plant_calls(*f, at::efLib_Update,
                {at::TUL_GObjFree, at::TUL_JObjSetupMatrixSub, at::TUL_JObjSetupMatrix, at::TUL_MtxGetScale,
                 at::TUL_JObjSetMtxDirtySub, at::TUL_JObjAnimAll, at::__assert});
    // The dirty-marking stub here does nothing, unlike the one for the callbacks, so the joint
    // never appears marked afterwards. One recorded call for a three-axis scale thus means that
    // the marking is done once for the whole vector.
    for (u32 addr : {at::TUL_GObjFree, at::TUL_JObjAnimAll, at::TUL_JObjSetupMatrixSub, at::TUL_JObjSetupMatrix,
                     at::TUL_JObjSetMtxDirtySub, 0x80500000u})
      f->stub(addr);
    // Three different components make visible which one of the world scale is used: 3.0 is y.
    f->stub(at::TUL_MtxGetScale, [this](rt::Cpu&) {
      const u32 out = f->cpu().regs.gpr[4];
      scene.set_vec(out, 2.0f, 3.0f, 4.0f);
    });
  }
  // The update takes the GObj, not the effect, in r3 and finds the effect record from there.
  void update() {
    f->cpu().regs.gpr[3] = gobj;
    f->call(at::efLib_Update);
  }
};

TEST(Sub38EfLibUpdate, PauseStates) {
  struct Case {
    u8 before, after;
    bool runs;
  };
  // State 1 runs one more frame and turns into 2, which stops the lifetime, the callback and the
  // animation together. States 0x81 and 0x82 run and keep their value, so the top bit overrides
  // the pause.
  const Case cases[] = {{0, 0, true}, {1, 2, true}, {2, 2, false}, {0x81, 0x81, true}, {0x82, 0x82, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pause state {:#x}", c.before));
    UpdateBench b;
    b.f->set_u8(b.effect + 0x28, c.before);
    b.f->set_u16(b.effect + 0x24, 5);
    // The low two bits of the pointer are set on purpose: a PowerPC branch through a register
    // ignores them, so the call must arrive at 0x80500000.
    b.f->set_u32(b.effect + 0x10, 0x80500003);
    b.update();
    EXPECT_EQ(rt::read8(b.f->cpu(), b.effect + 0x28), c.after);
    EXPECT_EQ(rt::read16(b.f->cpu(), b.effect + 0x24), c.runs ? 4 : 5);
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjAnimAll).size(), c.runs ? 1u : 0u);
    const auto cb = b.f->calls_to(0x80500000);
    ASSERT_EQ(cb.size(), c.runs ? 1u : 0u);
    if (c.runs) {
      EXPECT_EQ(cb[0].arg(3), b.effect);
    }
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibUpdate, LifetimeCountdownFreesAtZero) {
  // Lifetime 0 means no limit and is not counted down. From 1 the count reaches 0, the GObj is
  // freed and the frame ends without animating; from 2 it drops to 1 and the effect lives on.
  const std::pair<u16, u16> cases[] = {{0, 0}, {1, 0}, {2, 1}, {31, 30}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    UpdateBench b;
    b.f->set_u16(b.effect + 0x24, before);
    b.update();
    EXPECT_EQ(rt::read16(b.f->cpu(), b.effect + 0x24), after);
    const bool freed = before == 1;
    ASSERT_EQ(b.f->calls_to(at::TUL_GObjFree).size(), freed ? 1u : 0u);
    if (freed) {
      EXPECT_EQ(b.f->calls_to(at::TUL_GObjFree)[0].arg(3), b.gobj);
    }
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjAnimAll).size(), freed ? 0u : 1u);
  }
}

// The scale's way in holds the get-scale accessor's two checks (the attach
// joint and the vector, neither of which can be 0 there), then the set-scale
// accessor's: an effect without a joint asserts from the third, on both ways
// of taking the attach joint's scale; the assertion does not return.
TEST(Sub38EfLibUpdate, AnEffectWithoutAJointAssertsAtTheScaleStore) {
  for (const bool parent : {false, true}) {
    SCOPED_TRACE(parent ? "attach joint with a parent" : "root attach joint");
    UpdateBench b;
    // The parent decides which way the attach joint's scale is obtained, from its world matrix or
    // from its local scale. Both loops must end at the same check.
    const u32 attach = b.scene.joint(0x40, parent ? b.scene.joint() : 0);
    b.f->set_u32(b.gobj + 0x28, 0);
    b.f->set_u32(b.effect + 0x0C, attach);
    b.f->set_u8(b.effect + 0x27, 1);
    b.f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // Six callees with four calls each precede __assert, so its third site is instruction 6 x 4 +
    // 2 = 26, at offset 104 with return offset 108. The animation call must not follow.
    EXPECT_THROW(b.update(), std::runtime_error);
    // The planted calls: seven callees, four each; __assert is the seventh.
    EXPECT_EQ(testing::return_offsets(*b.f, at::efLib_Update, at::__assert), std::vector<u32>{4 * (6 * 4 + 2) + 4});
    EXPECT_TRUE(b.f->calls_to(at::TUL_JObjAnimAll).empty());
  }
}

TEST(Sub38EfLibUpdate, InheritsOnlyTheYScaleOfTheAttachJoint) {
  struct Case {
    const char* name;
    bool parent;
    u32 attach_flags;
    u32 attach_joint_flags;
  };
  // Bit 0 of the attach flags enables the scale: 1 and 3 do, 2 does not.
  const Case cases[] = {
      {"no parent: local scale", false, 1, 0},
      {"parent: world matrix scale", true, 1, 0x40},          // clean: no set-up call
      {"parent with a dirty matrix", true, 3, 0x00800040},   // user matrix: counts as not dirty
      {"parent, dirty", true, 1, 0},
      {"bit 0 clear: no scale", true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateBench b;
    const u32 parent = b.scene.joint();
    const u32 attach = b.scene.joint(c.attach_joint_flags, c.parent ? parent : 0);
    b.scene.set_vec(attach + 0x2C, 5.0f, 6.0f, 7.0f);
    b.f->set_u32(b.effect + 0x0C, attach);
    b.f->set_u8(b.effect + 0x27, u8(c.attach_flags));
    b.update();
    const bool inherit = c.attach_flags & 1;
    // The attach joint's local scale is 5, 6, 7 and its world scale from the stub is 2, 3, 4. The
    // y value, 6 or 3, is written to all three axes of the effect, which keeps its proportions
    // uniform.
    const f32 y = c.parent ? 3.0f : 6.0f;
    for (u32 k = 0; k < 3; ++k)
      EXPECT_EQ(rt::read32(b.f->cpu(), b.joint + 0x2C + 4 * k), bits(inherit ? y : 1.0f)) << k;
    // The matrix needs setting up when 0x40 is set and 0x00800000 is clear. Flags of 0x40 alone
    // therefore expect TUL_JObjSetupMatrixSub, while 0x00800040 and 0 do not.
    const bool matrix_dirty = (c.attach_joint_flags & 0x00800000) == 0 && (c.attach_joint_flags & 0x40) != 0;
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetupMatrixSub).size(), c.parent && matrix_dirty ? 1u : 0u);
    const auto matrix = b.f->calls_to(at::TUL_JObjSetupMatrix);
    const auto scale = b.f->calls_to(at::TUL_MtxGetScale);
    ASSERT_EQ(scale.size(), c.parent && inherit ? 1u : 0u);
    ASSERT_EQ(matrix.size(), scale.size());
    if (!scale.empty()) {
      EXPECT_EQ(matrix[0].arg(3), attach);
      EXPECT_EQ(scale[0].arg(3), attach + 0x44);
      // The scale vector lives 28 bytes into the update's 56-byte frame.
      EXPECT_EQ(scale[0].arg(4), kStackTop - 56 + 28);
    }
    // The effect's joint was clean (flags 0): the scale store marks it.
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).size(), inherit ? 1u : 0u);
    EXPECT_EQ(b.f->calls_to(at::TUL_JObjAnimAll).size(), 1u);
  }
}

TEST(Sub38EfLibUpdate, AttachStepNeedsBothFlagsAndJoint) {
  UpdateBench b;
  // The flag alone is not enough: with no joint at effect +0x0C the step is skipped, and the
  // effect's scale stays 1.0 without a dirty mark.
  b.f->set_u8(b.effect + 0x27, 1);  // no attach joint
  b.update();
  EXPECT_TRUE(b.f->calls_to(at::TUL_JObjSetMtxDirtySub).empty());
  EXPECT_EQ(rt::read32(b.f->cpu(), b.joint + 0x30), bits(1.0f));
}

// efLib_RemoveLast over process lists of effects and particle GObjs.
TEST(Sub38EfLibRemoveLast, DestroysFromTheHeadOfList11ThenList12UntilBelow64) {
  struct Case {
    const char* name;
    u32 count;
    std::size_t destroyed;
  };
  // The count must end below 64, and the particle GObj at the head is destroyed without lowering
  // it. From 64 that takes two calls, the particles and one effect. From 68 five effects must go,
  // three from list 11 and two from list 12, which makes six calls.
  const Case cases[] = {{"one is enough", 64, 2}, {"three more", 66, 4}, {"into list 12", 68, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kEflib});
    Scene scene(*f);
    const u32 particles = scene.gobj();  // no user data: counts nothing
    std::vector<u32> list11 = {particles}, list12;
    for (int i = 0; i < 3; ++i) list11.push_back(scene.gobj());
    for (int i = 0; i < 3; ++i) list12.push_back(scene.gobj());
    scene.process_lists(list11, list12);
    f->set_u32(at::efLib_EffectCount, c.count);
    plant_calls(*f, at::efLib_RemoveLast, {at::efLib_Destroy, at::OSReport, at::__assert});
    // Stands in for destruction by clearing the GObj's link at +8 and lowering the count for
    // effects. The walk must have read the successor before the call, or it would stop after the
    // first GObj.
    f->stub(at::efLib_Destroy, [&](rt::Cpu& cpu) {
      const u32 g = cpu.regs.gpr[3];
      rt::write32(cpu, g + 8, 0);  // a freed GObj: the walk has its successor already
      if (g != particles) rt::write32(cpu, at::efLib_EffectCount, rt::read32(cpu, at::efLib_EffectCount) - 1);
    });
    f->call(at::efLib_RemoveLast);
    const auto destroyed = f->calls_to(at::efLib_Destroy);
    ASSERT_EQ(destroyed.size(), c.destroyed);
    // The expected order is list 11 from its head followed by list 12, and the destroyed GObjs
    // must be a prefix of it.
    std::vector<u32> order = list11;
    order.insert(order.end(), list12.begin(), list12.end());
    for (std::size_t i = 0; i < destroyed.size(); ++i) EXPECT_EQ(destroyed[i].arg(3), order[i]) << i;
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibRemoveLast, ReportsAndAssertsWhenNothingCouldBeRemoved) {
  auto f = fixture({kEflib});
  Scene scene(*f);
  scene.process_lists({scene.gobj()}, {});
  f->set_u32(at::efLib_EffectCount, 64);
  plant_calls(*f, at::efLib_RemoveLast, {at::efLib_Destroy, at::OSReport, at::__assert});
  // This stub leaves the count alone, so after the single GObj is handled the count is still 64
  // and the routine must report and assert.
  f->stub(at::efLib_Destroy);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f->call(at::efLib_RemoveLast); }),
            assert_text(kAssertFile, 77, kAssertExpr));
  EXPECT_EQ(f->calls_to(at::OSReport).at(0).arg(3), 0x803BF7B8u);
  EXPECT_EQ(f->calls_to(at::efLib_Destroy).size(), 1u);
}

TEST(Sub38EfLibDestroy, ClearsParamKeysReleasesGeneratorsAndFrees) {
  auto f = fixture({kEflib});
  Scene scene(*f);
  f->stub(at::TUL_JObjWalkTree);
  f->stub(at::TUL_GObjFree);
  const u32 joint = scene.joint();
  const u32 g = scene.gobj(0, joint);
  scene.effect(g, 0x80C00000);
  // The GObj stands at indices 0, 3, 5 and 7, between other keys and a zero, so the search has to
  // cover the whole table and not end at the first match or at an empty entry. The owner's address
  // at index 1 must survive.
  const u32 keys[8] = {g, 0x80C00000, 0, g, 0x11, g, 0x22, g};
  for (u32 i = 0; i < 8; ++i) {
    f->set_u32(at::efLib_ParamTable + 8 * i, keys[i]);
    f->set_u32(at::efLib_ParamTable + 8 * i + 4, 0x04D200FF);
  }
  f->cpu().regs.gpr[3] = g;
  f->call(at::efLib_Destroy);
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(rt::read32(f->cpu(), at::efLib_ParamTable + 8 * i), keys[i] == g ? 0 : keys[i]) << i;
    // Clearing an entry touches its key alone; the second word keeps its old value.
    EXPECT_EQ(rt::read32(f->cpu(), at::efLib_ParamTable + 8 * i + 4), 0x04D200FFu) << i;
  }
  const auto walk = f->calls_to(at::TUL_JObjWalkTree);
  ASSERT_EQ(walk.size(), 1u);
  EXPECT_EQ(walk[0].arg(3), joint);
  EXPECT_EQ(walk[0].arg(4), at::tul_8039D688);
  EXPECT_EQ(walk[0].arg(5), 0u);
  EXPECT_EQ(walk[0].lr, 0x8005B864u);
  const auto frees = f->calls_to(at::TUL_GObjFree);
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ(frees[0].arg(3), g);
  EXPECT_EQ(frees[0].lr, 0x8005B86Cu);
  // The joint tree is walked before the GObj is freed, since it must still exist for the walk.
  EXPECT_EQ(f->calls()[0].target, at::TUL_JObjWalkTree);
  EXPECT_EQ(rt::read32(f->cpu(), kStackTop + 4), kReturnAddress);
  EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
}

TEST(Sub38EfLibDestroy, LeavesGObjsWithoutUserDataOrWithALoadKind) {
  struct Case {
    const char* name;
    bool user_data;
    u8 load_kind;
    bool joint_kind;
    std::size_t walks, frees;
  };
  // Missing user data or a nonzero load kind makes the call a no-op. An object that is not a joint
  // skips the tree walk but is still freed.
  const Case cases[] = {{"no user data", false, 0, true, 0, 0},
                        {"load kind", true, 1, true, 0, 0},
                        {"not a joint", true, 0, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kEflib});
    Scene scene(*f);
    f->stub(at::TUL_JObjWalkTree);
    f->stub(at::TUL_GObjFree);
    const u32 g = scene.gobj(0, scene.joint(), c.joint_kind);
    // The effect record becomes the GObj's user data here, and its byte at +0x29 is the load kind
    // that blocks the destruction.
    if (c.user_data) f->set_u8(scene.effect(g, 0x80C00000) + 0x29, c.load_kind);
    f->set_u32(at::efLib_ParamTable, g);
    f->cpu().regs.gpr[3] = g;
    const auto log = f->call(at::efLib_Destroy);
    EXPECT_EQ(f->calls_to(at::TUL_JObjWalkTree).size(), c.walks);
    EXPECT_EQ(f->calls_to(at::TUL_GObjFree).size(), c.frees);
    // The table entry is cleared in the same cases in which the GObj is freed, so a refused call
    // leaves the key in place.
    EXPECT_EQ(rt::read32(f->cpu(), at::efLib_ParamTable), c.frees ? 0 : g);
    if (!c.frees) {
      // Only the prologue's saves.
      for (const auto& s : store_texts(log)) {
        EXPECT_GE(u32(std::stoul(s.substr(0, 8), nullptr, 16)), kStackTop - 32);
      }
    }
  }
}

TEST(Sub38EfLibRemoveUserData, LowersTheCountUnlessLoadKindAndFrees) {
  for (const u8 load_kind : {u8(0), u8(3)}) {
    SCOPED_TRACE(int(load_kind));
    auto f = fixture({kEflib});
    Scene scene(*f);
    f->stub(at::TUL_ObjFree);
    plant_calls(*f, at::efLib_remove_user_data, {at::TUL_ObjFree, at::OSReport, at::__assert});
    const u32 e = scene.effect(scene.gobj(), 0x80C00000);
    f->set_u8(e + 0x29, load_kind);
    f->set_u32(at::efLib_EffectCount, 7);
    f->cpu().regs.gpr[3] = e;
    f->call(at::efLib_remove_user_data);
    // The rule mirrors the creator's: a record made with a load kind did not raise the count, so
    // its removal must not lower it. The record goes back to the pool in both cases.
    EXPECT_EQ(rt::read32(f->cpu(), at::efLib_EffectCount), load_kind ? 7u : 6u);
    const auto frees = f->calls_to(at::TUL_ObjFree);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].arg(3), at::efLib_AllocData);
    EXPECT_EQ(frees[0].arg(4), e);
  }
  auto f = fixture({kEflib});
  Scene scene(*f);
  f->stub(at::TUL_ObjFree);
  plant_calls(*f, at::efLib_remove_user_data, {at::TUL_ObjFree, at::OSReport, at::__assert});
  // An effect whose GObj word is 0 fails the check at the start. The assertion comes before the
  // count is lowered and before the record is freed, so the count stays 7 and no free is recorded.
  const u32 e = scene.effect(0, 0x80C00000);
  f->set_u32(at::efLib_EffectCount, 7);
  f->cpu().regs.gpr[3] = e;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f->call(at::efLib_remove_user_data); }),
            assert_text(kAssertFile, 53, kAssertExpr));
  EXPECT_EQ(f->calls_to(at::OSReport).at(0).arg(4), e);
  EXPECT_EQ(f->calls_to(at::OSReport).at(0).arg(3), 0x803BF7A0u);
  EXPECT_TRUE(f->calls_to(at::TUL_ObjFree).empty());
  EXPECT_EQ(rt::read32(f->cpu(), at::efLib_EffectCount), 7u);
}

}  // namespace
}  // namespace korv::game::sub38_tests
