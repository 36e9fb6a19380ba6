// The collision library's registration (every function of the unit, with the
// result registers it leaves) and its plain entries: the four getters of the
// loaded stage's globals and a forwarded result of -1 kept as a full word.
#include <gtest/gtest.h>

#include <vector>

#include "rt/fn_table.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Checks the registered function table against three address lists, one per kind of result
// register, then calls a few small entries directly. The direct calls seed r3 or f1 with a value
// that is not the expected result, so a function that leaves its result register alone fails. Both
// bounds are inclusive and must enclose the whole unit, because the count at the end of the table
// test looks only between them.
constexpr u32 kFirst = 0x8004D164, kLast = 0x8005A340;

const std::vector<u32> kResultInR3 = {
    0x8004D164, 0x8004D16C, 0x8004D174, 0x8004D17C, 0x8004DB78, 0x8004DC04, 0x8004DD90, 0x8004E090, 0x8004E398,
    0x8004E684, 0x8004E97C, 0x8004EBF8, 0x8004F008, 0x8004F400, 0x8004F8A4, 0x8004FC2C, 0x80050068, 0x800501CC,
    0x8005057C, 0x800509B8, 0x80050D68, 0x800511A4, 0x800515A0, 0x8005199C, 0x80051BA8, 0x80051EC8, 0x800524DC,
    0x80052508, 0x80052534, 0x80052700, 0x800528CC, 0x80052A98, 0x80052C64, 0x80052E30, 0x80052FFC, 0x800531C8,
    0x80053394, 0x80053448, 0x800534FC, 0x800536CC, 0x8005389C, 0x80053950, 0x80053A04, 0x80053BD4, 0x80054C6C,
    0x80054CEC, 0x80054DFC, 0x80054ED8, 0x80054F68, 0x800567C0, 0x80056A1C, 0x80056A54, 0x80056A8C, 0x80056AC4,
    0x80056AFC, 0x80056B34, 0x80056B6C, 0x80056C54, 0x800588C8};
const std::vector<u32> kResultInF1 = {0x800569EC};
const std::vector<u32> kNoResult = {
    0x8004D184, 0x8004D288, 0x8004DC90, 0x8004ED5C, 0x80053DA4, 0x80053ECC, 0x80053FF4, 0x80054158, 0x800542BC,
    0x80054420, 0x80054584, 0x800546E8, 0x8005484C, 0x800549B0, 0x80054B14, 0x80054BC0, 0x80054D68, 0x800552B0,
    0x8005541C, 0x800557D0, 0x80055C5C, 0x80055E24, 0x80055E9C, 0x800565DC, 0x8005667C, 0x800566D8, 0x800566F8,
    0x80056710, 0x80056758, 0x80057424, 0x80057528, 0x800575B0, 0x80057638, 0x80057B4C, 0x80057BC0, 0x80057FDC,
    0x80058044, 0x800580AC, 0x800580C8, 0x800580E0, 0x800580FC, 0x8005811C, 0x800581A4, 0x800581BC, 0x800581DC,
    0x80058560, 0x80058614, 0x800587FC, 0x80058820, 0x800588D0, 0x80058970, 0x800589D0, 0x80058AA0, 0x80058ACC,
    0x80058B5C, 0x800590F4, 0x80059404, 0x80059554, 0x80059E60, 0x80059FE0, 0x8005A220, 0x8005A2DC, 0x8005A340};

// Works in both directions: each listed address must be registered with its list's kind, and the
// number of entries in range must equal the three list sizes together. A newly registered function
// therefore has to join exactly one list, and an address listed twice makes the sum too large.
TEST(CollisionRegistration, EveryFunctionWithItsResultRegisters) {
  testing::PortFixture f;
  f.register_unit("vantor/mp/mplib");
  const auto table = f.cpu().fn_table.borrow();
  const std::pair<const std::vector<u32>*, rt::ReturnKind> groups[] = {
      {&kResultInR3, rt::return_kind::r3}, {&kResultInF1, rt::return_kind::f1}, {&kNoResult, rt::return_kind::none}};
  for (const auto& [addresses, kind] : groups) {
    for (u32 a : *addresses) {
      SCOPED_TRACE(::testing::Message() << std::hex << a);
      const rt::FnEntry* e = table->find(a);
      // Stops the test at the first missing address, since the next check dereferences the entry.
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->kind, kind);
    }
  }
  u32 in_range = 0;
  table->for_each([&](u32 a, const rt::FnEntry&) { in_range += a >= kFirst && a <= kLast; });
  EXPECT_EQ(in_range, kResultInR3.size() + kResultInF1.size() + kNoResult.size());
}

TEST(CollisionEntries, GettersReturnTheirGlobalsUnchecked) {
  struct Case {
    u32 function, global;
  };
  const Case cases[] = {
      {0x8004D164, addr::header},
      {0x8004D16C, addr::groundCollVtx},
      {0x8004D174, addr::groundCollLine},
      {0x8004D17C, addr::groundCollJoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    testing::PortFixture f;  // nothing loaded: the word as guest memory holds it
    f.register_unit("vantor/mp/mplib");
    // Puts the low byte of the global's address into the value, tying the result to the word that
    // was read.
    f.set_u32(c.global, 0xC0DE0000 | (c.global & 0xFF));
    f.cpu().regs.gpr[3] = 0x12345678;
    const auto log = f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xC0DE0000 | (c.global & 0xFF));
    // An empty log means no guest store at all, not even a stack frame's back chain.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(CollisionEntries, NoLineIsTheFullWord) {
  StageFixture f;
  f.set_line_count(1);
  f.vertex(0, 0, 0);
  f.vertex(1, 1, 0);
  // The line's neighbour links are -1. Widened with its sign, a 16-bit -1 becomes 0xFFFFFFFF;
  // widened without it, the result would be 0x0000FFFF.
  f.line(0, {0, 1, -1, -1, -1, -1, 0, 0, 0x10001});
  f.cpu().regs.gpr[3] = 0;
  f.call(0x8004DB78);  // mpLineGetNext
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
}

TEST(CollisionEntries, FloatResultLeavesR3) {
  // The first f32 of record 5 of stage 7's table, through the low byte of r3.
  StageFixture f;
  f.set_u32(0x8049E750, 7);
  f.set_u32(0x803BF248 + 8 * 7 + 4, 0x806A0000);
  f.set_u32(0x806A0000 + 4 * 5, 0x806B0000);
  f.set_f32(0x806B0000, -2.75f);
  // Only the low byte, 5, may serve as the index, reaching the pointer at 0x806A0014. The full
  // 0x105 would read 0x806A0414, which this test does not set.
  f.cpu().regs.gpr[3] = 0x105;
  f.cpu().regs.fpr[1] = {9.0, 8.0};
  const auto log = f.call(0x800569EC);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -2.75);
  // The caller's r3 has to survive, since this function is registered as returning in f1 alone.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x105u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::sub19_tests
