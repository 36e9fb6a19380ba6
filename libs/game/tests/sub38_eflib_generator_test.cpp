// The particle-generator creators: kind and bank from the id, the free and
// the bound generator, the application transform and its binding, facing
// angles and uniform scales from variadic arguments.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub38_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;
using testing::store_texts;

// Runs the efLib_CreateGenerator family one function at a time against stubbed callees and checks
// what each passes on, writes to emulated memory and returns. A GeneratorBench holds the shared
// state: one generator, one record, joints, an owner and the stubs that hand them out. Its call()
// loads the integer argument registers, runs the function and returns r3, after which a test reads
// memory and the recorded calls. Memory, stubs and float registers have to be set before call(),
// and nearly every case builds a fresh bench so that recorded calls and writes can't leak between
// cases.
constexpr u32 kThreshold = 0x804D816C;

// Member order matters: the scene is built on the fixture, and the addresses below come from the
// scene. One stub captures this, so a bench has to stay where it was constructed.
struct GeneratorBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  // The tests use the flag word at +0x04, the halfword at +0x16, the position at +0x24 and the
  // record pointer at +0x54.
  u32 generator = scene.alloc(0x94);
  // The tests use the generator back pointer at +4, the translation at +8, the angle at +0x18 and
  // three scale floats from +0x24.
  u32 record = scene.alloc(0xA4);
  u32 joint = scene.joint();
  u32 owner_joint = scene.joint();
  u32 owner = scene.gobj(0, owner_joint);
  u32 position = scene.alloc(12);
  // Read by the stub when it runs, not when it is installed, so a test may clear it after
  // construction to make the record allocation fail.
  bool record_free = true;

  GeneratorBench() {
    // Starts with 0x0400, 0x0200 and 0x0100 set, so that clearing one bit can be told apart from
    // overwriting the whole halfword.
    f->set_u16(generator + 0x16, 0x0700);
    // A flag already set, so a test can see that adding another one keeps it.
    f->set_u32(generator + 0x04, 0x00001000);
    scene.set_vec(position, 1.25f, -2.5f, 3.75f);
    // Three different components, so a uniform scale taken from the wrong axis shows up.
    scene.set_vec(owner_joint + 0x2C, 2.0f, 3.5f, 4.0f);
    f->set_f32(kThreshold, 0.0f);
    // Two recognisable words stand in for the angles, so the stored bits tell which of the two was
    // loaded.
    f->set_u32(0x804D8170, 0x11111111);
    f->set_u32(0x804D8174, 0x22222222);
    f->set_f64(0x804D8178, -1.5707963267948966);
    f->set_f64(0x804D8180, 1.5707963267948966);
    stub_returning(*f, at::tul_8039F05C, {generator});
    stub_returning(*f, at::tul_8039EFAC, {generator});
    // Returns the record and links it at generator + 0x54, or returns 0 and leaves the generator
    // untouched when none is free.
    f->stub(at::psAddGeneratorAppSRT_begin, [this](rt::Cpu& c) {
      c.regs.gpr[3] = record_free ? record : 0;
      if (record_free) rt::write32(c, generator + 0x54, record);
    });
    f->stub(at::tul_8039D4DC);
    stub_va_arg(*f);
    // The order sets the planted call offsets. With three four-byte calls per callee, __va_arg,
    // fifth in the list, starts at 4 * 3 * 4 = 48, the number the call-site check below relies on.
    // Moving or inserting an entry before it breaks that check.
    const std::initializer_list<u32> callees = {at::tul_8039F05C, at::tul_8039EFAC, at::psAddGeneratorAppSRT_begin,
                                                at::tul_8039D4DC, at::__va_arg, at::efLib_Create, at::__assert};
    for (u32 function : {at::efLib_CreateGenerator_AddAppSRT, at::efLib_CreateGenerator_Translate_FacingDir,
                         at::efLib_CreateGenerator_Attach_AddAppSRT, at::efLib_CreateGenerator_Attach_Scale,
                         at::efLib_CreateGenerator_AppSRT_SetScale, at::efLib_CreateGenerator_AppSRT_SetFacingDir,
                         at::efLib_CreateGenerator_AppSRT_SetFacingDirScale, at::efLib_CreateGenerator_AppSRT_SetPos})
      plant_calls(*f, function, callees, 3);
    plant_calls(*f, at::efLib_CreateGenerator, {at::tul_8039F05C}, 1);
    plant_calls(*f, at::efLib_CreateGenerator_Attach, {at::tul_8039EFAC}, 1);
  }
  // Fills integer registers from r3 upward in argument order. Float arguments don't pass through
  // here; a test writes them to the float registers first.
  u32 call(u32 function, std::initializer_list<u32> args) {
    u32 r = 3;
    for (u32 a : args) f->cpu().regs.gpr[r++] = a;
    last_log = f->call(function);
    return f->cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
  u16 half(u32 addr) { return rt::read16(f->cpu(), addr); }
  mem::WriteLog last_log;
};

TEST(Sub38EfLibCreateGenerator, KindFromTheIdAndBankByTruncatingDivision) {
  struct Case {
    i32 id;
    u32 kind, bank;
  };
  // The special ids sit beside near neighbours that must give kind 0, such as 247 against 248 and
  // 289 against 290. The bank is id / 1000 rounded toward zero: -1500 gives -1 and -999 gives 0,
  // where rounding down would give -2 and -1.
  const Case cases[] = {{247, 1, 0},   {252, 1, 0},     {255, 1, 0},         {31000, 1, 31},        {289, 2, 0},
                        {248, 0, 0},   {256, 0, 0},     {290, 0, 0},         {30999, 0, 30},        {-247, 0, 0},
                        {12005, 0, 12}, {-1500, 0, u32(-1)}, {-999, 0, 0}, {-2001, 0, u32(-2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GeneratorBench b;
    EXPECT_EQ(b.call(at::efLib_CreateGenerator, {u32(c.id), b.position}), b.generator);
    ASSERT_EQ(b.f->calls().size(), 1u);
    EXPECT_EQ(b.f->calls()[0].arg(3), c.kind);
    EXPECT_EQ(b.f->calls()[0].arg(4), c.bank);
    EXPECT_EQ(b.f->calls()[0].arg(5), u32(c.id));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.generator + 0x24 + 4 * k), b.word(b.position + 4 * k));
    // The stack pointer must be back at its starting value on return.
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
  // With no generator the result is 0 and the position copy is skipped, so the unused block keeps
  // its zero.
  GeneratorBench none;
  stub_returning(*none.f, at::tul_8039F05C, {0});
  EXPECT_EQ(none.call(at::efLib_CreateGenerator, {100, none.position}), 0u);
  EXPECT_EQ(none.word(none.generator + 0x24), 0u);
}

TEST(Sub38EfLibCreateGenerator, AddAppSrtEnsuresARecordOrFreesTheGenerator) {
  struct Case {
    const char* name;
    u32 existing;
    bool free_record;
    u32 result;
    std::size_t adds, frees;
  };
  // Supplies the expected address before the loop's benches exist. This works because every bench
  // allocates in the same order and so gets the same addresses.
  GeneratorBench probe;
  // The last row has a record already but none free, so it succeeds only if no second allocation
  // is tried.
  const Case cases[] = {
      {"new record", 0, true, probe.generator, 1, 0},
      {"none free", 0, false, 0, 1, 1},
      {"has one", 0x80C00000, false, probe.generator, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorBench b;
    b.record_free = c.free_record;
    b.f->set_u32(b.generator + 0x54, c.existing);
    EXPECT_EQ(b.call(at::efLib_CreateGenerator_AddAppSRT, {4007}), c.result);
    const auto made = b.f->calls_to(at::tul_8039F05C);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].arg(3), 0u);
    EXPECT_EQ(made[0].arg(4), 4u);
    EXPECT_EQ(made[0].arg(5), 4007u);
    const auto adds = b.f->calls_to(at::psAddGeneratorAppSRT_begin);
    ASSERT_EQ(adds.size(), c.adds);
    if (c.adds) {
      EXPECT_EQ(adds[0].arg(3), b.generator);
      // The free generator's path passes 1 here, while the attached path further down passes 0.
      EXPECT_EQ(adds[0].arg(4), 1u);
    }
    ASSERT_EQ(b.f->calls_to(at::tul_8039D4DC).size(), c.frees);
    if (c.frees) {
      EXPECT_EQ(b.f->calls_to(at::tul_8039D4DC)[0].arg(3), b.generator);
    }
    EXPECT_EQ(b.half(b.generator + 0x16), 0x0700);  // no bind step
    // The record's back pointer stays zero, since this creator doesn't bind the record to the
    // generator.
    EXPECT_EQ(b.word(b.record + 4), 0u);
  }
}

TEST(Sub38EfLibCreateGenerator, TranslateFacingDirPlacesAndTurnsTheRecord) {
  struct Case {
    const char* name;
    u32 facing;
    u32 angle;
    bool flag;
  };
  // Only a facing strictly below the threshold of 0 picks the first angle and sets the flag.
  // Equality, negative zero and the unordered NaN all fall to the second angle.
  const Case cases[] = {
      {"below", bits(-1.0f), 0x11111111, true},
      {"equal", bits(0.0f), 0x22222222, false},
      {"minus zero equals zero", 0x80000000, 0x22222222, false},
      {"above", bits(1.0f), 0x22222222, false},
      {"NaN", 0x7FC00000, 0x22222222, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorBench b;
    // Goes in as a bit pattern, so the NaN and negative zero rows reach the register without host
    // float arithmetic.
    b.f->cpu().regs.fpr[1].ps0 = ppc::single_to_double(c.facing);
    // The function must preserve f31 for its caller; this marker shows whether it was saved and
    // restored.
    b.f->cpu().regs.fpr[31].ps0 = 123.0;
    EXPECT_EQ(b.call(at::efLib_CreateGenerator_Translate_FacingDir, {9001, b.position}), b.generator);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.record + 8 + 4 * k), b.word(b.position + 4 * k)) << k;
    EXPECT_EQ(b.word(b.record + 0x18), c.angle);
    // The flag is added to what was there: 0x00001000 with 0x00040000 gives 0x00041000.
    EXPECT_EQ(b.word(b.generator + 4), c.flag ? 0x00041000u : 0x00001000u);
    EXPECT_EQ(b.f->calls_to(at::psAddGeneratorAppSRT_begin).at(0).arg(4), 1u);
    EXPECT_EQ(b.f->cpu().regs.fpr[31].ps0, 123.0);  // f31 restored
    EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
  }
  // Without a record the function returns 0 before it touches the generator's flag word.
  GeneratorBench none;
  none.record_free = false;
  EXPECT_EQ(none.call(at::efLib_CreateGenerator_Translate_FacingDir, {9001, none.position}), 0u);
  EXPECT_EQ(none.word(none.generator + 4), 0x00001000u);
}

TEST(Sub38EfLibCreateGenerator, AttachClearsOnlyBit0400) {
  // One value per situation: 0x0700 becomes 0x0300, 0x0500 becomes 0x0100, and 0xFFFF becomes
  // 0xFBFF.
  for (const u16 before : {u16(0x0700), u16(0x0500), u16(0xFFFF)}) {
    SCOPED_TRACE(before);
    GeneratorBench b;
    b.f->set_u16(b.generator + 0x16, before);
    EXPECT_EQ(b.call(at::efLib_CreateGenerator_Attach, {u32(-1500), b.joint}), b.generator);
    const auto bound = b.f->calls_to(at::tul_8039EFAC);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].arg(3), 0u);
    EXPECT_EQ(bound[0].arg(4), u32(-1));
    EXPECT_EQ(bound[0].arg(5), u32(-1500));
    EXPECT_EQ(bound[0].arg(6), b.joint);
    EXPECT_EQ(b.half(b.generator + 0x16), before & ~0x0400);
    EXPECT_TRUE(b.f->calls_to(at::psAddGeneratorAppSRT_begin).empty());
  }
}

TEST(Sub38EfLibCreateGenerator, AttachAddAppSrtBindsTheRecord) {
  struct Case {
    const char* name;
    u32 existing;
    bool free_record;
    bool bound;
  };
  const Case cases[] = {{"new record", 0, true, true}, {"has one", 1, false, true}, {"none free", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorBench b;
    b.record_free = c.free_record;
    // The table's existing field is only a yes or no here, because the record's address isn't
    // known until the bench is built.
    if (c.existing) b.f->set_u32(b.generator + 0x54, b.record);
    const u32 result = b.call(at::efLib_CreateGenerator_Attach_AddAppSRT, {2018, b.joint});
    EXPECT_EQ(result, c.bound ? b.generator : 0u);
    EXPECT_EQ(b.f->calls_to(at::psAddGeneratorAppSRT_begin).size(), c.existing ? 0u : 1u);
    if (!c.existing) {
      EXPECT_EQ(b.f->calls_to(at::psAddGeneratorAppSRT_begin)[0].arg(4), 0u);
    }
    EXPECT_EQ(b.f->calls_to(at::tul_8039EFAC).at(0).arg(4), 2u);
    EXPECT_EQ(b.word(b.record + 4), c.bound ? b.generator : 0u);
    // Binding clears 0x0400 and 0x0200, sets 0x0800 and keeps 0x0100, turning 0x0700 into 0x0900.
    // On failure even 0x0400 is still set, so the halfword must not change before the record is
    // secured.
    EXPECT_EQ(b.half(b.generator + 0x16), c.bound ? 0x0900 : 0x0700);
    EXPECT_EQ(b.f->calls_to(at::tul_8039D4DC).size(), c.bound ? 0u : 1u);
  }
}

// The va_list members: the joint, then the facing and scale addresses.
TEST(Sub38EfLibCreateGenerator, VaListMembersTurnAndScaleTheRecord) {
  struct Case {
    const char* name;
    u32 function;
    bool facing, scale;
  };
  const Case cases[] = {
      {"scale", at::efLib_CreateGenerator_AppSRT_SetScale, false, true},
      {"facing", at::efLib_CreateGenerator_AppSRT_SetFacingDir, true, false},
      {"facing and scale", at::efLib_CreateGenerator_AppSRT_SetFacingDirScale, true, true},
  };
  for (const Case& c : cases) {
    // One value below the threshold, one equal to it and one above.
    for (const f32 facing : {-0.5f, 0.0f, 2.0f}) {
      SCOPED_TRACE(fmt::format("{}, facing {}", c.name, facing));
      GeneratorBench b;
      // The list carries addresses of floats, not the floats themselves, so each value needs its
      // own cell in emulated memory.
      const u32 facing_at = b.scene.alloc(4);
      const u32 scale_at = b.scene.alloc(4);
      b.f->set_f32(facing_at, facing);
      b.f->set_f32(scale_at, 2.5f);
      std::vector<u32> words = {b.joint};
      if (c.facing) words.push_back(facing_at);
      if (c.scale) words.push_back(scale_at);
      const u32 list = b.scene.va_list(6, words);  // the third word overflows
      EXPECT_EQ(b.call(c.function, {12005, list}), b.generator);
      EXPECT_EQ(b.f->calls_to(at::tul_8039EFAC).at(0).arg(6), b.joint);
      EXPECT_EQ(b.f->calls_to(at::tul_8039EFAC).at(0).arg(4), 12u);
      EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), words.size());
      for (const auto& v : b.f->calls_to(at::__va_arg)) {
        EXPECT_EQ(v.arg(3), list);
        EXPECT_EQ(v.arg(4), 1u);
      }
      // Each member from its own call: the planted __va_arg calls start at 48.
      std::vector<u32> member_sites;
      // A return address lies one instruction past its call, so the k-th read returns to 48 + 4 *
      // k + 4: 52, 56 and 60 for three words.
      for (u32 k = 0; k < words.size(); ++k) member_sites.push_back(48 + 4 * k + 4);
      EXPECT_EQ(testing::return_offsets(*b.f, c.function, at::__va_arg), member_sites);
      EXPECT_EQ(b.word(b.record + 4), b.generator);
      EXPECT_EQ(b.half(b.generator + 0x16), 0x0900);
      // Zero counts as not below, so it takes the positive angle.
      const f64 angle = facing < 0 ? -1.5707963267948966 : 1.5707963267948966;
      // The constant is a double but the field is a single, so the expected word is rounded to
      // single precision first. Without a facing argument the field stays zero.
      EXPECT_EQ(b.word(b.record + 0x18), c.facing ? ppc::stfs_bits(ppc::frsp(angle)) : 0u);
      for (u32 k = 0; k < 3; ++k)
        EXPECT_EQ(b.word(b.record + 0x24 + 4 * k), c.scale ? bits(2.5f) : 0u) << k;
      if (c.scale) {
        // Z first, then Y, then X.
        std::vector<std::string> scale_stores;
        // The first eight characters of each store text are its address in hex. Filtering to the
        // twelve scale bytes leaves out stores to other fields and the stack.
        for (const auto& s : store_texts(b.last_log)) {
          const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
          if (addr >= b.record + 0x24 && addr < b.record + 0x30) scale_stores.push_back(s.substr(0, 8));
        }
        EXPECT_EQ(scale_stores, (std::vector<std::string>{fmt::format("{:08X}", b.record + 0x2C),
                                                          fmt::format("{:08X}", b.record + 0x28),
                                                          fmt::format("{:08X}", b.record + 0x24)}));
      }
      // The list's register counter starts at 6 and stops at 8: two words bring it there, and a
      // third comes from the overflow area without raising it.
      EXPECT_EQ(rt::read8(b.f->cpu(), list), 8);
    }
  }
}

// The joint has to be read first because creating the generator needs it. The other arguments must
// stay unread when creation fails, so the list is left one step on.
TEST(Sub38EfLibCreateGenerator, VaListMembersStopAfterTheJointWithoutAGenerator) {
  for (const u32 function : {at::efLib_CreateGenerator_AppSRT_SetScale, at::efLib_CreateGenerator_AppSRT_SetFacingDir,
                             at::efLib_CreateGenerator_AppSRT_SetFacingDirScale,
                             at::efLib_CreateGenerator_Attach_Scale}) {
    for (const bool no_record : {false, true}) {
      SCOPED_TRACE(fmt::format("{:#x}, no record {}", function, no_record));
      GeneratorBench b;
      if (no_record) {
        b.record_free = false;
      } else {
        // The two failures differ in cleanup: with no generator there is nothing to free, while a
        // missing record means the new generator must be released.
        stub_returning(*b.f, at::tul_8039EFAC, {0});
      }
      const u32 list = b.scene.va_list(2, {b.joint, 0, 0});
      // The owner is an argument only for the Attach_Scale variant; the same call shape serves the
      // others.
      EXPECT_EQ(b.call(function, {12005, list, b.owner}), 0u);
      EXPECT_EQ(b.f->calls_to(at::__va_arg).size(), 1u);
      // One read moves the counter from 2 to 3.
      EXPECT_EQ(rt::read8(b.f->cpu(), list), 3);
      EXPECT_EQ(b.f->calls_to(at::tul_8039D4DC).size(), no_record ? 1u : 0u);
    }
  }
}

TEST(Sub38EfLibCreateGenerator, AttachScaleTakesTheOwnersYScale) {
  GeneratorBench b;
  const u32 list = b.scene.va_list(4, {b.joint});
  EXPECT_EQ(b.call(at::efLib_CreateGenerator_Attach_Scale, {323, list, b.owner}), b.generator);
  EXPECT_EQ(b.f->calls_to(at::tul_8039EFAC).at(0).arg(6), b.joint);
  // Only the middle component, 3.5, is used, and it fills all three axes.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(b.word(b.record + 0x24 + 4 * k), bits(3.5f)) << k;
  EXPECT_EQ(b.word(b.record + 4), b.generator);
  // The copied owner scale sits in the frame.
  EXPECT_EQ(b.word(kStackTop - 48 + 24), bits(2.0f));
  EXPECT_EQ(b.word(kStackTop - 48 + 28), bits(3.5f));
  EXPECT_EQ(b.word(kStackTop - 48 + 32), bits(4.0f));

  GeneratorBench n;
  // Clearing this word leaves the owner without a joint, so reading its scale must stop at the
  // assertion instead of going through a null pointer.
  n.f->set_u32(n.owner + 0x28, 0);
  const u32 l = n.scene.va_list(4, {n.joint});
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.call(at::efLib_CreateGenerator_Attach_Scale, {323, l, n.owner}); }),
            assert_text(0x804D39AC, 823, 0x804D39B4));
}

TEST(Sub38EfLibCreateGenerator, SetPosCarriesTheGeneratorOnAnEmptyEffect) {
  for (const bool record : {true, false}) {
    SCOPED_TRACE(record);
    GeneratorBench b;
    b.record_free = record;
    const u32 effect = b.scene.effect_with_joint(b.owner);
    stub_returning(*b.f, at::efLib_Create, {effect});
    const u32 offset = b.scene.alloc(12);
    // A signalling NaN and the smallest denormal have to arrive bit for bit, which fails if the
    // copy quiets the NaN or flushes the denormal to zero.
    b.f->set_u32(offset, 0x7F800001);
    b.f->set_u32(offset + 4, 0x00000001);
    b.f->set_u32(offset + 8, bits(-4.0f));
    // The effect is returned even when no record is free; in that case only the generator is
    // released.
    EXPECT_EQ(b.call(at::efLib_CreateGenerator_AppSRT_SetPos, {41002, b.owner, b.joint, offset}), effect);
    const auto created = b.f->calls_to(at::efLib_Create);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].arg(3), 0u);
    EXPECT_EQ(created[0].arg(4), b.owner);
    EXPECT_EQ(b.word(effect + 0x10), at::efLib_Cb_AccumOffset_FromParams);
    EXPECT_EQ(b.word(effect + 0x0C), b.joint);
    EXPECT_EQ(b.word(effect + 0x18), 0x7F800001u);
    EXPECT_EQ(b.word(effect + 0x1C), 0x00000001u);
    EXPECT_EQ(b.word(effect + 0x20), bits(-4.0f));
    const auto bound = b.f->calls_to(at::tul_8039EFAC);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].arg(4), 41u);
    EXPECT_EQ(bound[0].arg(5), 41002u);
    // The generator is bound to the new effect's own joint. The joint passed in is stored at
    // effect + 0x0C instead.
    EXPECT_EQ(bound[0].arg(6), b.scene.effect_joint(effect));
    EXPECT_EQ(b.word(b.record + 4), record ? b.generator : 0u);
    EXPECT_EQ(b.f->calls_to(at::tul_8039D4DC).size(), record ? 0u : 1u);
  }
  // Without an effect there is no joint to bind to, so the function returns 0 before asking for a
  // generator.
  GeneratorBench none;
  stub_returning(*none.f, at::efLib_Create, {0});
  EXPECT_EQ(none.call(at::efLib_CreateGenerator_AppSRT_SetPos, {41002, none.owner, none.joint, none.position}), 0u);
  EXPECT_TRUE(none.f->calls_to(at::tul_8039EFAC).empty());
}

}  // namespace
}  // namespace korv::game::sub38_tests
