// The down-reflect unit's model routines on the port fixture: the shared
// material found at set-up, and the drawing flags of the marked parts.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "ft_damage_fixture.h"

namespace korv::game::ft_state_test::lying_reflect_parts {
namespace {

constexpr u32 ftCo_800C8064 = 0x800C8064;
constexpr u32 ft_800C80A4 = 0x800C80A4;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_DObjModifyFlags = 0x8035DDE8;

struct ReflectParts : DamageFixture {
  ReflectParts() { f.register_unit("vantor/ft/ftCo_800C7CA0"); }
};

TEST_F(ReflectParts, TheSharedMaterialOrZero) {
  for (const u32 dobj : {0x80640000u, 0u}) {
    SCOPED_TRACE(dobj);
    ReflectParts t;
    t.plant(ftCo_800C8064, {TUL_JObjLoadJoint, TUL_JObjGetDObj});
    t.f.set_u32(0x804D6504, 0x80630000);
    // The word starts with a nonzero pattern, so that storing 0 when there is no DObj can be told
    // from storing nothing.
    t.f.set_u32(0x804D6580, 0xEEEEEEEE);
    t.answer(TUL_JObjLoadJoint, 0x80650000);
    t.answer(TUL_JObjGetDObj, dobj);
    if (dobj) t.f.set_u32(dobj + 8, 0x80660000);
    t.run(ftCo_800C8064);
    ASSERT_EQ(t.order(), (std::vector<u32>{TUL_JObjLoadJoint, TUL_JObjGetDObj}));
    EXPECT_EQ(t.f.calls()[0].arg(3), 0x80630000u);
    EXPECT_EQ(t.f.calls()[1].arg(3), 0x80650000u);
    EXPECT_EQ(rt::read32(t.f.cpu(), 0x804D6580), dobj ? 0x80660000u : 0u);
  }
}

// Three parts: the first marked with two DObjs, the second unmarked, the
// third marked without a DObj; the count is read afresh each round.
TEST_F(ReflectParts, TheMarkedPartsGetTheirDrawingFlags) {
  constexpr u32 kTable = 0x80670000, kKindRecord = 0x80680000, kParts = 0x80690000;
  for (const u32 count : {0u, 3u}) {
    SCOPED_TRACE(count);
    ReflectParts t;
    t.plant(ft_800C80A4, {TUL_JObjGetDObj, TUL_JObjSetFlags, TUL_JObjClearFlags, TUL_DObjModifyFlags});
    // The Fighter's word at +0x4 indexes a table of pointers: 7 picks the entry at kTable + 28,
    // whose record holds the number of parts at +8.
    t.f.set_u32(kFighter + 0x4, 7);
    t.f.set_u32(0x804D6544, kTable);
    t.f.set_u32(kTable + 4 * 7, kKindRecord);
    t.f.set_u32(kKindRecord + 8, count);
    t.f.set_u32(kFighter + 0x5E8, kParts);
    const u32 joints[] = {0x806A0000, 0x806B0000, 0x806C0000};
    // Bit 0x40 is the mark. 0xBF has each bit but that one and is passed over; 0xC0 has it
    // together with 0x80 and counts.
    const u8 marks[] = {0x40, 0xBF, 0xC0};
    for (u32 i = 0; i < 3; ++i) {
      // Parts lie 16 bytes apart, with the joint at +0 and the mark byte at +8.
      t.f.set_u32(kParts + 16 * i, joints[i]);
      t.f.set_u8(kParts + 16 * i + 8, marks[i]);
    }
    t.f.set_u32(0x806D0000 + 4, 0x806E0000);  // the first DObj's next
    t.f.set_u32(0x806E0000 + 4, 0);
    u32 asks = 0;
    // The first request gets the head of the chain and later ones get 0, so only the first part
    // leads to calls of TUL_DObjModifyFlags: one for 0x806D0000 and one for 0x806E0000.
    t.stand_in(TUL_JObjGetDObj, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = asks++ == 0 ? 0x806D0000 : 0; });
    t.run(ft_800C80A4, kFighter);
    if (!count) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    // The DObj is asked for before the joint's flags change, and the joint's flags are set and
    // cleared even where the answer is 0. The second part leaves no call.
    ASSERT_EQ(t.order(),
              (std::vector<u32>{TUL_JObjGetDObj, TUL_JObjSetFlags, TUL_JObjClearFlags, TUL_DObjModifyFlags,
                                TUL_DObjModifyFlags, TUL_JObjGetDObj, TUL_JObjSetFlags, TUL_JObjClearFlags}));
    const auto& c = t.f.calls();
    EXPECT_EQ(c[0].arg(3), joints[0]);
    EXPECT_EQ(c[1].arg(3), joints[0]);
    EXPECT_EQ(c[1].arg(4), 0x50180u);
    EXPECT_EQ(c[2].arg(4), 0x180000u);
    EXPECT_EQ(c[3].arg(3), 0x806D0000u);
    EXPECT_EQ(c[3].arg(4), 2u);
    EXPECT_EQ(c[3].arg(5), 0xEu);
    EXPECT_EQ(c[4].arg(3), 0x806E0000u);
    EXPECT_EQ(c[5].arg(3), joints[2]);
    EXPECT_EQ(c[6].arg(3), joints[2]);
    EXPECT_EQ(c[7].arg(3), joints[2]);
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::lying_reflect_parts
