// Particle effects from joint particle entries, the particle callbacks, and
// the per-owner tints written into texture-environment settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "sub38_fixture.h"

namespace korv::game::sub38_tests {
namespace {

using testing::kStackTop;
using testing::store_texts;

// A joint three levels below its root; the root has its own transform.
struct SpawnBench {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  u32 root = scene.joint();
  u32 middle = scene.joint(0, root);
  u32 upper = scene.joint(0, middle);
  u32 joint = scene.joint(0, upper);
  u32 generator = scene.alloc(0x94);
  u32 record = scene.alloc(0xA4);
  // The function's frame is 120 bytes, and this is the word at +8 in it, where the generator it
  // made is kept. The tests read it after the return, while the value is still in guest memory.
  u32 stack_word = kStackTop - 120 + 8;
  bool record_free = true;
  u32 made = 0;  // what the generator makers return

  SpawnBench() {
    made = generator;
    // The root's y and z rotation, scale and translation all differ from one another, so a value
    // copied into the wrong field of the record is noticed.
    f->set_u32(root + 0x20, bits(0.75f));
    f->set_u32(root + 0x24, bits(-0.25f));
    scene.set_vec(root + 0x2C, 1.5f, 2.5f, 3.5f);
    scene.set_vec(root + 0x38, 10.0f, 11.0f, 12.0f);
    // The joint's own values are decoys: 9.0, 8.0 or 5.0 in a record would mean the function read
    // the joint instead of climbing to its root.
    scene.set_vec(joint + 0x2C, 9.0f, 9.0f, 9.0f);
    scene.set_vec(joint + 0x38, 8.0f, 8.0f, 8.0f);
    f->set_u32(joint + 0x20, bits(5.0f));
    f->set_u16(generator + 0x16, 0x0700);
    // The stubs read made when they are called, so a test can set it to 0 after construction. They
    // capture this, so a bench must stay where it was built.
    for (u32 addr : {at::tul_8039F05C, at::tul_8039EFAC, at::tul_8039F6CC})
      f->stub(addr, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
    // Success both returns the record and hangs it on the generator at +0x54. Failure returns 0
    // and leaves the generator without one.
    f->stub(at::psAddGeneratorAppSRT_begin, [this](rt::Cpu& c) {
      c.regs.gpr[3] = record_free ? record : 0;
      if (record_free) rt::write32(c, generator + 0x54, record);
    });
    f->stub(at::tul_8039D4DC);
    // Stands in for the joint position look-up by writing to the vector whose address is in r5.
    // The values 20, 21, 22 differ from the root's 10, 11, 12, so the two sources can be told
    // apart.
    f->stub(at::lb_8000B1CC, [this](rt::Cpu& c) { scene.set_vec(c.regs.gpr[5], 20.0f, 21.0f, 22.0f); });
    // Plants eight calls per callee, laid out in the order of this list. The return offsets
    // checked later depend on both the order and the count.
    plant_calls(*f, at::efLib_SpawnParticleEffect,
                {at::tul_8039F05C, at::psAddGeneratorAppSRT_begin, at::tul_8039D4DC, at::tul_8039EFAC,
                 at::tul_8039F6CC, at::lb_8000B1CC, at::__assert},
                8);
  }
  // A negative id keeps its bit pattern in r4, as the guest would pass it. The joint is read at
  // the call, so a test may set it to 0 first.
  void spawn(u32 bank, i32 id, u32 from_animation) {
    f->cpu().regs.gpr[3] = bank;
    f->cpu().regs.gpr[4] = u32(id);
    f->cpu().regs.gpr[5] = joint;
    f->cpu().regs.gpr[6] = from_animation;
    f->call(at::efLib_SpawnParticleEffect);
  }
  u32 word(u32 addr) { return rt::read32(f->cpu(), addr); }
};

TEST(Sub38EfLibSpawnParticleEffect, PlainIdsStartABoundGeneratorOfTheGivenBank) {
  struct Case {
    i32 id;
    u32 kind;
  };
  // These ids use the bank as given and create no record, hence the single call. 19003 is plain
  // although its neighbour 19001 is special. The second column is the kind passed in r3.
  const Case cases[] = {{100, 0}, {247, 1}, {252, 1}, {255, 1}, {31000, 1}, {289, 0}, {-5, 0}, {19003, 0}, {0, 0}};
  for (const Case& c : cases) {
    for (const u32 from_animation : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("id {}, r6 {}", c.id, from_animation));
      SpawnBench b;
      b.spawn(7, c.id, from_animation);
      ASSERT_EQ(b.f->calls().size(), 1u);
      const auto& call = b.f->calls()[0];
      // For plain ids r6 alone chooses the maker: nonzero takes tul_8039EFAC, zero takes
      // tul_8039F6CC.
      EXPECT_EQ(call.target, from_animation ? at::tul_8039EFAC : at::tul_8039F6CC);
      EXPECT_EQ(call.arg(3), c.kind);
      EXPECT_EQ(call.arg(4), 7u);
      EXPECT_EQ(call.arg(5), u32(c.id));
      EXPECT_EQ(call.arg(6), b.joint);
      EXPECT_EQ(b.f->cpu().regs.gpr[1], kStackTop);
    }
  }
}

// What a special id leaves in the generator's record (0: not written).
struct Special {
  i32 id;
  bool free_maker;  // tul_8039F05C (else tul_8039EFAC)
  u32 maker_kind, maker_bank;
  u32 rot_y, rot_z;
  bool translation, joint_position, scale;
};

TEST(Sub38EfLibSpawnParticleEffect, SpecialIdsTakeTheRootsTransform) {
  const u32 y = bits(0.75f), z = bits(-0.25f);
  // 212 and 579 keep the caller's bank 7. The other rows pass id / 1000 with the remainder
  // dropped: 365 gives 0, 2018 gives 2, 19001 gives 19 and 47002 gives 47.
  const Special cases[] = {
      {212, true, 2, 7, 0, z, true, false, true},   {579, true, 2, 7, 0, z, true, false, false},
      {365, true, 0, 0, y, 0, true, false, false},  {368, true, 0, 0, y, 0, true, false, false},
      {2018, true, 0, 2, y, 0, true, false, false}, {227, true, 0, 0, 0, 0, false, true, true},
      {2, false, 0, 0, 0, 0, false, false, true},   {307, false, 0, 0, 0, 0, false, false, true},
      {295, false, 0, 0, y, 0, false, false, true}, {19001, false, 0, 19, y, 0, false, false, false},
      {47002, false, 0, 47, y, 0, false, false, false},
  };
  for (const Special& c : cases) {
    // Unlike for plain ids, r6 must make no difference here: each row expects the same calls and
    // values for 0 and 1.
    for (const u32 from_animation : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("id {}, r6 {}", c.id, from_animation));
      SpawnBench b;
      b.spawn(7, c.id, from_animation);
      const auto made = b.f->calls_to(c.free_maker ? at::tul_8039F05C : at::tul_8039EFAC);
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0].arg(3), c.maker_kind);
      EXPECT_EQ(made[0].arg(4), c.maker_bank);
      EXPECT_EQ(made[0].arg(5), u32(c.id));
      if (!c.free_maker) {
        EXPECT_EQ(made[0].arg(6), b.joint);
      }
      // The record is requested with 1 in r4 for a free generator and with 0 for one bound to the
      // joint.
      EXPECT_EQ(b.f->calls_to(at::psAddGeneratorAppSRT_begin).at(0).arg(4), c.free_maker ? 1u : 0u);
      EXPECT_TRUE(b.f->calls_to(at::tul_8039F6CC).empty());
      EXPECT_EQ(b.word(b.stack_word), b.generator);
      EXPECT_EQ(b.word(b.record + 0x18), c.rot_y);
      EXPECT_EQ(b.word(b.record + 0x1C), c.rot_z);
      // Three sources are possible: 20.0 from the position look-up, 10.0 from the root's
      // translation, or 0 for a field the function never wrote.
      const u32 tx = c.joint_position ? bits(20.0f) : c.translation ? bits(10.0f) : 0u;
      EXPECT_EQ(b.word(b.record + 0x08), tx);
      EXPECT_EQ(b.word(b.record + 0x10), c.joint_position ? bits(22.0f) : c.translation ? bits(12.0f) : 0u);
      EXPECT_EQ(b.word(b.record + 0x24), c.scale ? bits(1.5f) : 0u);
      EXPECT_EQ(b.word(b.record + 0x2C), c.scale ? bits(3.5f) : 0u);
      // The position is written straight into the record at +8, so no copy step follows. The
      // second argument is null.
      if (c.joint_position) {
        const auto where = b.f->calls_to(at::lb_8000B1CC);
        ASSERT_EQ(where.size(), 1u);
        EXPECT_EQ(where[0].arg(3), b.joint);
        EXPECT_EQ(where[0].arg(4), 0u);
        EXPECT_EQ(where[0].arg(5), b.record + 8);
      }
      // Bound generators take the record as their own.
      EXPECT_EQ(b.word(b.record + 4), c.free_maker ? 0u : b.generator);
      // For bound generators 0x0700 becomes 0x0900: the bits 0x0600 are dropped, 0x0800 is added
      // and 0x0100 survives. Free ones keep the halfword as it was.
      EXPECT_EQ(rt::read16(b.f->cpu(), b.generator + 0x16), c.free_maker ? 0x0700 : 0x0900);
    }
  }
}

TEST(Sub38EfLibSpawnParticleEffect, Ids45To49SetTheScaleFollowBit) {
  for (const i32 id : {45, 46, 49}) {
    SCOPED_TRACE(id);
    SpawnBench b;
    b.spawn(3, id, 1);
    // This is the bound result 0x0900 with 0x1000 added. The record's scale stays unwritten for
    // these ids, as checked below.
    EXPECT_EQ(rt::read16(b.f->cpu(), b.generator + 0x16), 0x1900);
    // The bench passes bank 3, but the maker must receive 45 / 1000 = 0.
    EXPECT_EQ(b.f->calls_to(at::tul_8039EFAC).at(0).arg(4), 0u);
    EXPECT_EQ(b.word(b.record + 0x24), 0u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(*b.f, 0x8005D174u, 0x8039EFACu), (std::vector<u32>{112}));
    // With eight calls per callee, offset 64 is the second callee's eighth call: 4 * (1 * 8 + 7) +
    // 4. The 112 above is the fourth callee's fourth call: 4 * (3 * 8 + 3) + 4.
    EXPECT_EQ(testing::return_offsets(*b.f, 0x8005D174u, 0x803A4294u), (std::vector<u32>{64}));
  }
}

// Each row of the id table holds its own calls, in the table's order: the
// maker, the record's creation, the free of a generator left without one,
// and the root steps' asserts (a rotation one, two each for the translation
// and the scale). With a null joint the root is 0 and the row's first
// assert fires; it does not return.
TEST(Sub38EfLibSpawnParticleEffect, EachRowCallsFromItsOwnSites) {
  // Must exceed the highest site index used in the rows, which is 18. The bench's own eight copies
  // would be too few for the asserts.
  constexpr u32 kCopies = 24;  // calls planted per callee, in the order below
  // Has to list the callees in the same order as the plant call below, because offset() turns a
  // position here into a place in the planted code.
  const std::vector<u32> callees{at::tul_8039F05C, at::psAddGeneratorAppSRT_begin, at::tul_8039D4DC, at::tul_8039EFAC,
                                 at::tul_8039F6CC, at::lb_8000B1CC, at::__assert};
  const auto plant = [](SpawnBench& b) {
    plant_calls(*b.f, at::efLib_SpawnParticleEffect,
                {at::tul_8039F05C, at::psAddGeneratorAppSRT_begin, at::tul_8039D4DC, at::tul_8039EFAC, at::tul_8039F6CC,
                 at::lb_8000B1CC, at::__assert},
                kCopies);
  };
  // Return offset of the k-th planted call of a callee: four bytes per call, plus four to land
  // behind it. For id 227 the first assert is callee 6, site 11: 4 * (6 * 24 + 11) + 4 = 624.
  const auto offset = [&](u32 callee, u32 k) {
    const u32 i = u32(std::find(callees.begin(), callees.end(), callee) - callees.begin());
    return 4 * (i * kCopies + k) + 4;
  };
  struct Row {
    i32 id;
    bool free_maker;  // tul_8039F05C, else tul_8039EFAC
    u32 maker, record, assert_site;  // sites; assert_site ~0: none
  };
  // Assert sites add up over the rows. Row 212 uses one for rotation, two for translation and two
  // for scale, so 579 starts at 5. That row uses three, so 365 starts at 8, and so on. Maker sites
  // count separately for the two makers, while record sites run through all eight rows.
  const Row rows[] = {{212, true, 0, 0, 0},    {579, true, 1, 1, 5},    {365, true, 2, 2, 8},
                      {227, true, 3, 3, 11},   {2, false, 0, 4, 13},    {295, false, 1, 5, 15},
                      {19000, false, 2, 6, 18}, {45, false, 3, 7, ~0u}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const u32 maker = row.free_maker ? at::tul_8039F05C : at::tul_8039EFAC;
    {
      SpawnBench b;
      plant(b);
      b.spawn(7, row.id, 1);
      EXPECT_EQ(testing::return_offsets(*b.f, at::efLib_SpawnParticleEffect,
                                        row.free_maker ? at::tul_8039F05C : at::tul_8039EFAC),
                std::vector<u32>{offset(maker, row.maker)});
      EXPECT_EQ(testing::return_offsets(*b.f, at::efLib_SpawnParticleEffect, at::psAddGeneratorAppSRT_begin),
                std::vector<u32>{offset(at::psAddGeneratorAppSRT_begin, row.record)});
      // With a record in place the generator is kept, so the free must not be called.
      EXPECT_TRUE(b.f->calls_to(at::tul_8039D4DC).empty());
    }
    {
      SCOPED_TRACE("no record");
      SpawnBench b;
      plant(b);
      // The row's free has the same index as its record call, which is why row.record serves for
      // both.
      b.record_free = false;
      b.spawn(7, row.id, 1);
      EXPECT_EQ(testing::return_offsets(*b.f, at::efLib_SpawnParticleEffect, at::tul_8039D4DC),
                std::vector<u32>{offset(at::tul_8039D4DC, row.record)});
    }
    // Id 45 copies nothing from the root, so it has no assert to reach and this part is skipped.
    if (row.assert_site != ~0u) {
      SCOPED_TRACE("null joint");
      SpawnBench b;
      plant(b);
      // Throwing keeps the assert from returning, so the run stops at the first one. Were it to
      // return, the function would go on to read through root 0 and later asserts would be logged
      // too.
      b.f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
      b.joint = 0;
      EXPECT_THROW(b.spawn(7, row.id, 1), std::runtime_error);
      EXPECT_EQ(testing::return_offsets(*b.f, at::efLib_SpawnParticleEffect, at::__assert),
                std::vector<u32>{offset(at::__assert, row.assert_site)});
    }
  }
}

TEST(Sub38EfLibSpawnParticleEffect, FailuresLeaveTheStackWord) {
  struct Case {
    i32 id;
    bool no_generator;
    u32 stack_word_is_generator;
  };
  // Two failures are covered: no generator at all, or a generator without a record. The word ends
  // as 0 except for 212 and 579 without a record, where it still holds the generator's address.
  const Case cases[] = {{212, true, 0}, {212, false, 1}, {579, false, 1}, {365, false, 0},
                        {227, true, 0}, {2, false, 0},   {45, true, 0},   {19000, false, 0},
                        {365, true, 0}, {2018, true, 0}, {227, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("id {}, no generator {}", c.id, c.no_generator));
    SpawnBench b;
    if (c.no_generator) {
      b.made = 0;
    } else {
      b.record_free = false;
    }
    // The mark proves that the function itself writes the word on each failure path, including the
    // 0.
    b.f->set_u32(b.stack_word, 0xDEADBEEF);
    b.spawn(7, c.id, 0);
    EXPECT_EQ(b.word(b.stack_word), c.stack_word_is_generator ? b.generator : 0u);
    // A generator that got no record is freed once. When the maker returned 0 there is nothing to
    // free, and the call must not happen.
    EXPECT_EQ(b.f->calls_to(at::tul_8039D4DC).size(), c.no_generator ? 0u : 1u);
    EXPECT_EQ(b.word(b.record + 0x08), 0u);
    EXPECT_TRUE(b.f->calls_to(at::lb_8000B1CC).empty());
  }
}

TEST(Sub38EfLibCbPtcl, Bank30GoesToTheStageRoutineOthersToTheSpawner) {
  struct Case {
    u32 function, bank, target, last;
  };
  // Bank 30 alone changes the target. The last argument depends only on the callback: 0 for
  // efLib_Cb_SPtcl and 1 for efLib_Cb_DPtcl, whichever target is called.
  const Case cases[] = {{at::efLib_Cb_SPtcl, 31, at::efLib_SpawnParticleEffect, 0},
                        {at::efLib_Cb_DPtcl, 31, at::efLib_SpawnParticleEffect, 1},
                        {at::efLib_Cb_SPtcl, 30, at::grLib_801C99C0, 0},
                        {at::efLib_Cb_DPtcl, 30, at::grLib_801C99C0, 1},
                        {at::efLib_Cb_DPtcl, 0, at::efLib_SpawnParticleEffect, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}, bank {}", c.function, c.bank));
    auto f = fixture({kEflib});
    f->stub(at::efLib_SpawnParticleEffect);
    f->stub(at::grLib_801C99C0);
    plant_calls(*f, c.function, {at::grLib_801C99C0, at::efLib_SpawnParticleEffect}, 1);
    // The first argument is dropped and the rest move down one register: r4 to r3, r5 to r4, r6 to
    // r5. The mark in r3 would show up if the shift were missed.
    f->cpu().regs.gpr[3] = 0x33333333;
    f->cpu().regs.gpr[4] = c.bank;
    f->cpu().regs.gpr[5] = 0xA;
    f->cpu().regs.gpr[6] = 0xB;
    const auto log = f->call(c.function);
    ASSERT_EQ(f->calls().size(), 1u);
    EXPECT_EQ(f->calls()[0].target, c.target);
    EXPECT_EQ(f->calls()[0].arg(3), c.bank);
    EXPECT_EQ(f->calls()[0].arg(4), 0xAu);
    EXPECT_EQ(f->calls()[0].arg(5), 0xBu);
    EXPECT_EQ(f->calls()[0].arg(6), c.last);
    EXPECT_EQ(store_texts(log), std::vector<std::string>{fmt::format("{:08X}: {:08X}", kStackTop - 8, kStackTop)});
    EXPECT_EQ(f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibCbPtclAppSrtHook, NamesTheRecordForFourEntriesOfBank0) {
  struct Case {
    u32 entry;
    bool names;
  };
  // 149, 153 and 538 lie directly beside accepted entries, so a range that is one too wide fails.
  const Case cases[] = {{150, true}, {151, true}, {152, true}, {539, true}, {149, false}, {153, false}, {538, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto f = fixture({kEflib});
    Scene scene(*f);
    f->stub(at::tul_8039D1E4);
    plant_calls(*f, at::efLib_Cb_PtclAppSRTHook, {at::tul_8039D1E4});
    // Room for 540 pointers, because 539 is the highest entry the cases use.
    const u32 table = scene.alloc(4 * 540);
    for (u32 k = 0; k < 540; ++k) f->set_u32(table + 4 * k, 0x80D00000 + 0x100 * k);
    f->set_u32(at::ptclref_804D0E5C, table);
    const u32 generator = scene.alloc(0x94);
    // The generator points 60 bytes into its table entry, not at its start, and is recognised by
    // that address. Entry 150 starts at 0x80D09600, so the word is 0x80D0963C.
    f->set_u32(generator + 0x20, 0x80D00000 + 0x100 * c.entry + 60);
    f->cpu().regs.gpr[3] = generator;
    f->call(at::efLib_Cb_PtclAppSRTHook);
    const auto calls = f->calls_to(at::tul_8039D1E4);
    ASSERT_EQ(calls.size(), c.names ? 1u : 0u);
    if (c.names) {
      EXPECT_EQ(calls[0].arg(3), generator);
      EXPECT_EQ(calls[0].arg(4), 0x803BF810u);
    }
  }
}

TEST(Sub38EfLibCbParticleRender, RenewsTheRecordKeepingItsTransform) {
  for (const bool renewed : {true, false}) {
    SCOPED_TRACE(renewed);
    auto f = fixture({kEflib});
    Scene scene(*f);
    const u32 particle = scene.alloc(0x98);
    const u32 old_record = scene.alloc(0xA4);
    const u32 new_record = scene.alloc(0xA4);
    // Gives each word its own value, such as 0x03030303 at +0x08, so a word copied to the wrong
    // offset cannot match.
    for (u32 i = 0; i < 0xA4; i += 4) f->set_u32(old_record + i, 0x01010101 * (i / 4 + 1));
    f->set_u32(particle + 0x8C, old_record);
    // Marks in the three fields that the failure path resets; when the record is renewed, the
    // halfword at +0x1A must keep its mark.
    f->set_u16(particle + 0x1A, 0x7777);
    f->set_u16(particle + 0x2A, 0x7777);
    f->set_f32(particle + 0x4C, 5.0f);
    f->stub(at::psRemoveParticleAppSRT);
    stub_returning(*f, at::psAddParticleAppSRT_begin, {renewed ? new_record : 0});
    plant_calls(*f, at::efLib_Cb_ParticleRender, {at::psRemoveParticleAppSRT, at::psAddParticleAppSRT_begin});
    f->cpu().regs.gpr[3] = particle;
    const auto log = f->call(at::efLib_Cb_ParticleRender);
    ASSERT_EQ(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].arg(3), particle);
    EXPECT_EQ(f->calls()[1].arg(3), particle);
    EXPECT_EQ(f->calls()[1].arg(4), 1u);
    if (renewed) {
      // The ten words from +0x08 up to +0x2C carry over: translation, rotation and scale.
      for (u32 off = 0x08; off < 0x30; off += 4)
        EXPECT_EQ(rt::read32(f->cpu(), new_record + off), rt::read32(f->cpu(), old_record + off)) << off;
      // Marks the end of the copy: the old record holds 0x0D0D0D0D here, so one word too many
      // would be seen.
      EXPECT_EQ(rt::read32(f->cpu(), new_record + 0x30), 0u);
      EXPECT_EQ(rt::read16(f->cpu(), particle + 0x1A), 0x7777);
    } else {
      std::vector<std::string> particle_stores;
      for (const auto& s : store_texts(log)) {
        // Each store text starts with the address as eight hex digits. Parsing it picks out the
        // particle's stores and leaves out those to the stack frame.
        const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
        if (addr >= particle && addr < particle + 0x98) particle_stores.push_back(s);
      }
      EXPECT_EQ(particle_stores, (std::vector<std::string>{fmt::format("{:08X}: 0000", particle + 0x1A),
                                                           fmt::format("{:08X}: 00000000", particle + 0x4C),
                                                           fmt::format("{:08X}: 0001", particle + 0x2A)}));
    }
    // The saved transform in the frame: translation at +40, scale at +28, rotation at +12.
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 64 + 40), rt::read32(f->cpu(), old_record + 0x08));
    // The frame is 64 bytes. Rotation takes four words from +12, scale three from +28 and
    // translation three from +40, so the blocks adjoin without overlap. The saved copy is what
    // lets the transform outlive the removal of the old record.
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 64 + 28), rt::read32(f->cpu(), old_record + 0x24));
    EXPECT_EQ(rt::read32(f->cpu(), kStackTop - 64 + 12), rt::read32(f->cpu(), old_record + 0x14));
  }
  // Two ways to have nothing to renew: a null particle, and a particle whose record pointer at
  // +0x8C is 0. Neither may call the remove or add routine.
  for (const bool no_particle : {true, false}) {
    auto f = fixture({kEflib});
    Scene scene(*f);
    const u32 particle = scene.alloc(0x98);
    f->cpu().regs.gpr[3] = no_particle ? 0 : particle;
    f->call(at::efLib_Cb_ParticleRender);
    EXPECT_TRUE(f->calls().empty());
  }
}

TEST(Sub38EfLibCbLifetimeEndSpawn, StartsGenerator427OnTheLastFrame) {
  // Only 1 triggers the spawn. 2 is too early, and 0 must not be taken for the last frame either.
  for (const u16 lifetime : {u16(1), u16(2), u16(0)}) {
    SCOPED_TRACE(lifetime);
    auto f = fixture({kEflib});
    Scene scene(*f);
    f->stub(at::tul_8039EFAC);
    plant_calls(*f, at::efLib_Cb_LifetimeEndSpawn, {at::tul_8039EFAC}, 1);
    const u32 e = scene.effect(scene.gobj(), 0x80C00000);
    f->set_u32(e + 0x0C, 0x80C10000);
    f->set_u32(e + 0x10, at::efLib_Cb_LifetimeEndSpawn);
    f->set_u16(e + 0x24, lifetime);
    f->cpu().regs.gpr[3] = e;
    f->call(at::efLib_Cb_LifetimeEndSpawn);
    const auto calls = f->calls_to(at::tul_8039EFAC);
    ASSERT_EQ(calls.size(), lifetime == 1 ? 1u : 0u);
    if (lifetime == 1) {
      EXPECT_EQ(calls[0].arg(3), 0u);
      EXPECT_EQ(calls[0].arg(4), 0u);
      EXPECT_EQ(calls[0].arg(5), 427u);
      EXPECT_EQ(calls[0].arg(6), 0x80C10000u);
    }
    // The callback clears its own pointer when it fires, so it spawns once, and sets the lifetime
    // to 39 in the same run. In the other cases both fields stay as they were.
    EXPECT_EQ(rt::read32(f->cpu(), e + 0x10), lifetime == 1 ? 0u : at::efLib_Cb_LifetimeEndSpawn);
    EXPECT_EQ(rt::read16(f->cpu(), e + 0x24), lifetime == 1 ? 39 : lifetime);
  }
}

// Joints whose display object's material has two textures, each with its
// texture-environment settings.
struct TintScene {
  std::unique_ptr<testing::PortFixture> f = fixture({kEflib});
  Scene scene{*f};
  TintScene() {
    // The display object is taken to sit inside the joint at +0x60, so its material pointer is at
    // joint + 0x68. Both stubs pass a null through as null.
    f->stub(at::TUL_JObjGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? c.regs.gpr[3] + 0x60 : 0; });
    f->stub(at::TUL_MObjGetTObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? rt::read32(c, c.regs.gpr[3] + 8) : 0; });
  }
  // A joint with `textures` chained textures; settings(j, k) is texture k's.
  u32 joint(u32 textures = 2) {
    const u32 j = scene.joint();
    const u32 material = scene.alloc(16);
    f->set_u32(j + 0x60 + 8, material);
    // Address of the slot that receives the next texture: first the material's +8, then each
    // texture's own +8. The last slot is never filled, which ends the chain.
    u32 link = material + 8;
    for (u32 k = 0; k < textures; ++k) {
      const u32 t = scene.alloc(0xB0);
      const u32 s = scene.alloc(0x20);
      // A background of 0xEE makes a single changed byte visible, and shows that the bytes around
      // it were left alone.
      for (u32 i = 0; i < 0x20; i += 4) f->set_u32(s + i, 0xEEEEEEEE);
      f->set_u32(t + 0xA8, s);
      f->set_u32(link, t);
      link = t + 8;
    }
    return j;
  }
  // Follows the same links that joint() laid down. There is no null check, so k must be below the
  // number of textures the joint was made with.
  u32 settings(u32 j, u32 k) {
    u32 t = rt::read32(f->cpu(), rt::read32(f->cpu(), j + 0x68) + 8);
    for (u32 i = 0; i < k; ++i) t = rt::read32(f->cpu(), t + 8);
    return rt::read32(f->cpu(), t + 0xA8);
  }
};

TEST(Sub38EfLibSetTevKonstColor, WritesBothColoursIntoTheIndexedTexture) {
  for (const u32 index : {0u, 1u, 7u, 8u, 9u, 17u}) {
    SCOPED_TRACE(index);
    TintScene t;
    // Eighteen textures make index 17 the last one in the chain.
    const u32 j = t.joint(18);
    plant_calls(*t.f, at::efLib_SetTevKonstColor, {at::TUL_JObjGetDObj, at::TUL_MObjGetTObj});
    t.f->cpu().regs.gpr[3] = j;
    t.f->cpu().regs.gpr[4] = index;
    t.f->cpu().regs.gpr[5] = 0x12345678;
    t.f->cpu().regs.gpr[6] = 0xFFABCDEF;
    const auto log = t.f->call(at::efLib_SetTevKonstColor);
    const u32 s = t.settings(j, index);
    std::vector<std::string> tint;
    for (const auto& text : store_texts(log)) {
      const u32 addr = u32(std::stoul(text.substr(0, 8), nullptr, 16));
      // Drops the function's own frame stores: the frame lies at or above kStackTop - 48, while
      // the settings are expected below it.
      if (addr < kStackTop - 48) tint.push_back(text);
    }
    // The top byte of each colour is ignored: 0x12345678 gives 34 56 78 at +0x10, and 0xFFABCDEF
    // gives AB CD EF at +0x14. The byte at +0x13 is not written.
    EXPECT_EQ(tint, (std::vector<std::string>{
                        fmt::format("{:08X}: 34", s + 0x10), fmt::format("{:08X}: 56", s + 0x11),
                        fmt::format("{:08X}: 78", s + 0x12), fmt::format("{:08X}: AB", s + 0x14),
                        fmt::format("{:08X}: CD", s + 0x15), fmt::format("{:08X}: EF", s + 0x16)}));
    EXPECT_EQ(t.f->calls_to(at::TUL_JObjGetDObj).at(0).arg(3), j);
    EXPECT_EQ(t.f->cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub38EfLibCbApplyStoredAlpha, TintsTheEffectsTexturesWithItsOwnersAlpha) {
  struct Case {
    const char* name;
    u16 id;
    bool has_entry;
    std::vector<std::pair<u32, u32>> tinted;  // (joint: 0 child, 1.. siblings; texture)
  };
  // The id stored in the owner's table entry, not anything in the effect, decides which textures
  // are tinted. Without an entry nothing is.
  const Case cases[] = {
      {"plain id: first texture of the first child", 5, true, {{0, 0}}},
      {"1047: the second texture", 1047, true, {{0, 1}}},
      {"1049: the child and six siblings", 1049, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
      {"no entry", 1049, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TintScene t;
    plant_calls(*t.f, at::efLib_Cb_ApplyStoredAlpha, {at::TUL_JObjGetDObj, at::TUL_MObjGetTObj}, 8);
    const u32 root = t.joint();
    std::vector<u32> kids;
    // Eight children, one more than id 1049 tints, so the last shows whether the sibling walk
    // stops after six.
    for (int i = 0; i < 8; ++i) kids.push_back(t.joint());
    t.f->set_u32(root + 0x10, kids[0]);
    for (int i = 0; i + 1 < 8; ++i) t.f->set_u32(kids[i] + 0x08, kids[i + 1]);
    const u32 owner = 0x80C00000;
    const u32 e = t.scene.effect(t.scene.gobj(0, root), owner);
    // Entry 0 belongs to another key. Using it would tint the second texture with 0x55.
    t.f->set_u32(at::efLib_ParamTable, 0x1234);
    t.f->set_u32(at::efLib_ParamTable + 4, 0x04170055);  // another key, id 1047
    if (c.has_entry) {
      t.f->set_u32(at::efLib_ParamTable + 16, owner);
      t.f->set_u16(at::efLib_ParamTable + 20, c.id);
      // Only the low byte, 0xA7, may reach the settings. The later entry would give 0x33 instead.
      t.f->set_u16(at::efLib_ParamTable + 22, 0x01A7);
      t.f->set_u32(at::efLib_ParamTable + 24, owner);  // a later entry is ignored
      t.f->set_u32(at::efLib_ParamTable + 28, 0x04190033);
    }
    t.f->cpu().regs.gpr[3] = e;
    t.f->call(at::efLib_Cb_ApplyStoredAlpha);
    // Checks all sixteen settings, so a tint that lands on a wrong joint or texture fails as well
    // as a missing one.
    for (u32 j = 0; j < 8; ++j) {
      for (u32 k = 0; k < 2; ++k) {
        bool tinted = false;
        for (const auto& [tj, tk] : c.tinted) tinted |= tj == j && tk == k;
        EXPECT_EQ(rt::read8(t.f->cpu(), t.settings(kids[j], k) + 0x13), tinted ? 0xA7 : 0xEE) << j << "/" << k;
        EXPECT_EQ(rt::read8(t.f->cpu(), t.settings(kids[j], k) + 0x12), 0xEE);
      }
    }
    EXPECT_EQ(t.f->calls_to(at::TUL_JObjGetDObj).at(0).arg(3), kids[0]);
    // The first child's display object is looked up even when the owner has no entry. Id 1049 adds
    // one look-up for each of the six siblings.
    EXPECT_EQ(t.f->calls_to(at::TUL_JObjGetDObj).size(), c.id == 1049 && c.has_entry ? 7u : 1u);
    // The child's look-ups return after their own calls (the first planted
    // of each callee); the siblings' come from calls of their own, whether
    // the guest holds the six as one loop or written out.
    for (const u32 callee : {at::TUL_JObjGetDObj, at::TUL_MObjGetTObj}) {
      // Eight calls are planted per callee, four bytes each. The first display object call returns
      // at 4, and the first texture call, behind those eight, at 8 * 4 + 4 = 36.
      const u32 first = callee == at::TUL_JObjGetDObj ? 4u : 36u;
      const std::vector<u32> returns = testing::return_offsets(*t.f, at::efLib_Cb_ApplyStoredAlpha, callee);
      ASSERT_FALSE(returns.empty());
      EXPECT_EQ(returns[0], first);
      for (std::size_t i = 1; i < returns.size(); ++i) EXPECT_NE(returns[i], first) << "sibling " << i;
    }
    EXPECT_EQ(t.f->cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub38_tests
