// The fighter library's state queries: plain field reads, flag bits, the
// action-state id ranges (signed and unsigned), the identity and item tests,
// the percent conversion, the colour and name-tag reads, and the null GObj.
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "sub24c_ftlib.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24c_tests {
namespace {

// Calls the library's query functions at their guest addresses, after writing the fighter record's
// bytes by hand, and compares the integer or float result with a known value. Where a loop builds
// a fresh Lib for each row, no byte planted for one row can reach the next; the other checks work
// on the fixture's own memory, in which earlier writes stay. Rows are picked at edges: the ids
// beside a range, the complement of a flag mask, values whose low byte alone would match, and
// signed zeros and NaN. The last test covers the pointer read that the record queries share.
constexpr u32 kCommonDataRoot = 0x804D6554;

// One query with the field behind it. The value holds raw bits, so a float row stores the bit
// pattern, and f1 says that the result comes back in the float register. Offset 0 is a marker, not
// a field: it selects the row that follows the pointer at +0x890 and reads the float at +0x50
// there.
struct FieldRead {
  const char* name;
  u32 addr;
  u32 offset;
  u32 width;  // 1, 4
  u32 value;
  bool f1;
};

TEST_F(FtLib, PlainFieldReadsReturnTheirField) {
  const FieldRead rows[] = {
      {"GetKind", 0x800872A4, 0x04, 4, 0xFFFFFFE5, false},
      {"GetSpawnNum", 0x80087460, 0x08, 4, 0x00012345, false},
      {"GetPlayerIndex", 0x80086BE0, 0x0C, 1, 0xB7, false},
      {"GetMotionId", 0x80086C0C, 0x10, 4, 0x00000157, false},
      {"GetGroundAir", 0x800865CC, 0xE0, 4, 0x00000001, false},
      {"GetTeam", 0x80086EB4, 0x61B, 1, 0xC3, false},
      {"GetItem", 0x80086794, 0x1974, 4, 0x80712340, false},
      {"GetHeldSpecialItem", 0x800867CC, 0x1984, 4, 0x80712380, false},
      {"GetLastAttackerSlot", 0x80087300, 0x18C4, 4, 0xFFFFFFFD, false},
      {"GetLastHitSourceType", 0x800876F4, 0x18CC, 4, 0x00000007, false},
      {"GetLastHitSourceKind", 0x80087700, 0x18D0, 4, 0x0000ABCD, false},
      {"GetCrowdKnockback", 0x80087454, 0x18A4, 4, std::bit_cast<u32>(-123.456f), true},
      {"GetFacingDir", 0x800865C0, 0x2C, 4, std::bit_cast<u32>(-1.0f), true},
      {"GetScale", 0x80086A0C, 0x38, 4, std::bit_cast<u32>(1.0625f), true},
      {"80086B80 (camera box +0x50)", 0x80086B80, 0, 4, std::bit_cast<u32>(77.25f), true},
      {"GetCameraSubject", 0x80086B74, 0x890, 4, 0x80720000, false},
  };
  for (const FieldRead& row : rows) {
    SCOPED_TRACE(row.name);
    Lib t;
    const u32 fp = t.fighter();
    // Neighbours set so that a wrong width or offset shows.
    for (u32 o = 0; o < 8; ++o) t.f.set_u8(fp + row.offset - 4 + o, 0x5A);
    if (row.offset == 0) {  // the camera box's f32 at +0x50
      t.f.set_u32(fp + 0x890, 0x80720000);
      t.f.set_u32(0x80720000 + 0x50, row.value);
    } else if (row.width == 1) {
      // The fill stays in the bytes around this one. For 0xC3 at +0x61B a word load would give
      // 0xC35A5A5A and a sign-extended byte 0xFFFFFFC3, so only a zero-extended byte load passes.
      t.f.set_u8(fp + row.offset, u8(row.value));
    } else {
      t.f.set_u32(fp + row.offset, row.value);
    }
    if (row.f1) {
      EXPECT_EQ(t.f1(row.addr, {gobj_at(0)}), widened(std::bit_cast<f32>(row.value)));
    } else {
      EXPECT_EQ(t.r3(row.addr, {gobj_at(0)}), row.value);
    }
  }
}

TEST_F(FtLib, FlagQueriesReturnOneBit) {
  struct Row {
    const char* name;
    u32 addr, offset;
    u8 mask;
  };
  const Row rows[] = {
      {"IsInHitstun", 0x80086EC0, 0x221C, 0x02},
      {"IsInputDisabled", 0x800867D8, 0x221D, 0x08},
      {"IsOffscreen", 0x80086B64, 0x221F, 0x80},
      {"IsSleeping", 0x8008701C, 0x221F, 0x10},
      {"IsSleeping_8008731C", 0x8008731C, 0x221F, 0x10},
      {"IsSubFighter", 0x800874BC, 0x221F, 0x08},
      {"IsLastAttackerSubFighter", 0x8008730C, 0x221F, 0x04},
  };
  for (const Row& row : rows) {
    // The mask alone and its complement pin the exact bit. For mask 0x02 the bytes 0x02 and 0xFF
    // must give 1, while 0xFD and 0 must give 0.
    for (const u8 byte : {u8(row.mask), u8(~row.mask), u8(0xFF), u8(0)}) {
      SCOPED_TRACE(fmt::format("{} byte {:#x}", row.name, byte));
      Lib t;
      const u32 fp = t.fighter();
      t.f.set_u8(fp + row.offset, byte);
      // The answer is 1, not the masked value: a set 0x80 has to come back as 1.
      EXPECT_EQ(t.r3(row.addr, {gobj_at(0)}), (byte & row.mask) ? 1u : 0u);
    }
  }
}

TEST_F(FtLib, ActionStateRangeTests) {
  struct Row {
    const char* name;
    u32 addr;
    std::vector<i32> yes, no;
  };
  // Each no list holds the ids just outside the range, then values that a narrow or unsigned
  // compare would let through. 0x10C has low byte 12 and would pass as a rebirth id if only a byte
  // were tested. The function at 80087284 has no upper bound, so -1 and 0x80000000 show that its
  // compare with 108 is signed. IsShielding is not one range: 180 lies between accepted ids and
  // must be refused.
  const Row rows[] = {
      {"IsDead", 0x8008732C, {0, 5, 10}, {-1, 11, 12, 0x7FFFFFFF}},
      {"IsDeadUp", 0x80087354, {3, 4, 10}, {0, 2, 11, -1}},
      {"IsDeadUpStar", 0x8008737C, {4, 5}, {3, 6, -4, 0x104}},
      {"IsDeadUpFall", 0x800873A4, {6, 8, 10}, {5, 11, -1}},
      {"IsRebirth", 0x800873CC, {12, 13}, {11, 14, 0x10C}},
      {"IsSwordSwing", 0x80086FA8, {120, 121, 122, 123}, {119, 124, 0x178}},
      {"IsEntry", 0x800873F4, {322, 323, 324}, {321, 325, -1}},
      {"80087284", 0x80087284, {108, 109, 0x7FFFFFFF}, {107, 0, -1, i32(0x80000000)}},
      {"IsShielding", 0x80086A18, {178, 179, 181}, {177, 180, 182, -1}},
  };
  for (const Row& row : rows) {
    for (const bool expected : {true, false}) {
      for (const i32 id : expected ? row.yes : row.no) {
        SCOPED_TRACE(fmt::format("{} id {}", row.name, id));
        Lib t;
        t.f.set_u32(t.fighter() + 0x10, u32(id));
        EXPECT_EQ(t.r3(row.addr, {gobj_at(0)}), expected ? 1u : 0u);
      }
    }
  }
}

TEST_F(FtLib, IsFighterTestsNullAndTheClassifier) {
  EXPECT_EQ(r3(0x80086960, {0}), 0u);
  // The classifier is the halfword at the start of the GObj and has to equal 4 in full; 0x104
  // shares the low byte and fails. No record is set up for this GObj, as the class alone decides.
  for (const auto& [classifier, expected] : std::vector<std::pair<u16, u32>>{{4, 1}, {5, 0}, {0x104, 0}, {0, 0}}) {
    SCOPED_TRACE(classifier);
    f.set_u16(gobj_at(3), classifier);
    EXPECT_EQ(r3(0x80086960, {gobj_at(3)}), expected);
  }
}

TEST_F(FtLib, IsSamePlayerComparesSlots) {
  constexpr u32 kIsSamePlayer = 0x80086FD4;
  // A GObj whose record word is 0: reading a slot through it would fault.
  const u32 unread = 0x80680000;
  // Null is tested before identity, which is why two nulls are not the same player although the
  // pointers are equal.
  EXPECT_EQ(r3(kIsSamePlayer, {0, 0}), 0u);
  EXPECT_EQ(r3(kIsSamePlayer, {unread, 0}), 0u);
  EXPECT_EQ(r3(kIsSamePlayer, {0, unread}), 0u);
  // Equal pointers that are not null answer 1 at once, before a slot is read.
  EXPECT_EQ(r3(kIsSamePlayer, {unread, unread}), 1u);
  f.set_u8(fighter(0) + 0x0C, 2);
  f.set_u8(fighter(1) + 0x0C, 2);
  f.set_u8(fighter(2) + 0x0C, 3);
  EXPECT_EQ(r3(kIsSamePlayer, {gobj_at(0), gobj_at(1)}), 1u);
  EXPECT_EQ(r3(kIsSamePlayer, {gobj_at(0), gobj_at(2)}), 0u);
  EXPECT_EQ(r3(kIsSamePlayer, {gobj_at(2), gobj_at(1)}), 0u);
}

TEST_F(FtLib, WordAndFloatTests) {
  struct Row {
    const char* name;
    u32 addr, offset, value, expected;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // IsChargingVorsh compares the whole word with 2, so 0x102 fails. IsBeingNudged is a float test
  // for not equal to zero: -0 equals zero and gives 0, while NaN and the smallest denormal differ
  // from zero and give 1. GetPercent truncates toward zero, so -7.9 becomes -7, and it saturates
  // as the PowerPC conversion does: 3e9 gives 0x7FFFFFFF, and NaN gives 0x80000000. A plain C++
  // cast is undefined for those inputs, so the port must not rely on one.
  const Row rows[] = {
      {"IsChargingVorsh 2", 0x800876D4, 0x2114, 2, 1},
      {"IsChargingVorsh 1", 0x800876D4, 0x2114, 1, 0},
      {"IsChargingVorsh 0x102", 0x800876D4, 0x2114, 0x102, 0},
      {"IsBeingNudged +0", 0x800877D4, 0xF8, 0x00000000, 0},
      {"IsBeingNudged -0", 0x800877D4, 0xF8, 0x80000000, 0},
      {"IsBeingNudged NaN", 0x800877D4, 0xF8, std::bit_cast<u32>(nan), 1},
      {"IsBeingNudged tiny", 0x800877D4, 0xF8, 0x00000001, 1},
      {"IsBeingNudged -2", 0x800877D4, 0xF8, std::bit_cast<u32>(-2.0f), 1},
      {"GetPercent 12.9", 0x80087120, 0x1830, std::bit_cast<u32>(12.9f), 12},
      {"GetPercent -0.5", 0x80087120, 0x1830, std::bit_cast<u32>(-0.5f), 0},
      {"GetPercent -7.9", 0x80087120, 0x1830, std::bit_cast<u32>(-7.9f), u32(-7)},
      {"GetPercent NaN", 0x80087120, 0x1830, std::bit_cast<u32>(nan), 0x80000000},
      {"GetPercent 3e9", 0x80087120, 0x1830, std::bit_cast<u32>(3.0e9f), 0x7FFFFFFF},
      {"GetPercent -3e9", 0x80087120, 0x1830, std::bit_cast<u32>(-3.0e9f), 0x80000000},
      {"GetPercent 2^31", 0x80087120, 0x1830, std::bit_cast<u32>(2147483648.0f), 0x7FFFFFFF},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Lib t;
    t.f.set_u32(t.fighter() + row.offset, row.value);
    EXPECT_EQ(t.r3(row.addr, {gobj_at(0)}), row.expected);
  }
}

TEST_F(FtLib, GetPercentOpensAThirtyTwoByteFrame) {
  f.set_u32(fighter() + 0x1830, std::bit_cast<u32>(5.5f));
  const auto log = run(0x80087120, {gobj_at(0)});
  EXPECT_EQ(cpu().regs.gpr[3], 5u);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  const auto frame = stores_in(log, testing::kStackTop - 32, testing::kStackTop);
  ASSERT_FALSE(frame.empty());
  // The first store in the frame is the back chain: the old stack pointer, written at the new one
  // 32 bytes lower. Memory has to match here as well as the result, which is why the frame is part
  // of the test.
  EXPECT_EQ(frame[0], fmt::format("{:08X}: {:08X}", testing::kStackTop - 32, testing::kStackTop));
}

TEST_F(FtLib, StateCountdownQuery) {
  struct Row {
    u8 flags;
    u16 countdown;
    u32 expected;
  };
  // The answer is 1 only when the halfword is exactly 1 and both 0x20 and 0x40 are clear. 0x9F
  // sets all the other bits and still passes, and 0x101 shows that the high byte of the countdown
  // counts.
  const Row rows[] = {{0x00, 1, 1}, {0x00, 0, 0}, {0x00, 2, 0}, {0x00, 0x101, 0},
                      {0x20, 1, 0}, {0x40, 1, 0}, {0x9F, 1, 1}, {0x60, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("flags {:#x} countdown {}", row.flags, row.countdown));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u8(fp + 0x221F, row.flags);
    t.f.set_u16(fp + 0x209A, row.countdown);
    // The bytes on both sides of the halfword are set to 0xFF, so a read that is too wide or off
    // by one cannot yield 1.
    t.f.set_u8(fp + 0x2099, 0xFF);
    t.f.set_u8(fp + 0x209C, 0xFF);
    EXPECT_EQ(t.r3(0x80086F4C, {gobj_at(0)}), row.expected);
  }
}

TEST_F(FtLib, IsHoldingItemTestsBothHands) {
  const u32 a = 0x80710000, b = 0x80710100, c = 0x80710200;
  struct Row {
    u32 held, held2, item, expected;
  };
  // A plain compare with the two words, without a null check: item 0 matches an empty hand, so {0,
  // 0, 0} and {a, 0, 0} both answer 1.
  const Row rows[] = {{a, b, a, 1}, {a, b, b, 1}, {a, b, c, 0}, {0, 0, 0, 1}, {a, 0, 0, 1}, {a, a, c, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}", row.held, row.held2, row.item));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u32(fp + 0x1974, row.held);
    t.f.set_u32(fp + 0x1978, row.held2);
    EXPECT_EQ(t.r3(0x800867A0, {gobj_at(0), row.item}), row.expected);
  }
}

TEST_F(FtLib, IsItemVisibleFollowsTheFlagOrder) {
  const u32 held = 0x80710000, att_a = 0x80710100, att_b = 0x80710200, other = 0x80710300;
  // +0x221E: 0x80 hidden, 0x04 hide items, 0x10 show held, 0x08 show others.
  struct Row {
    u32 item;
    u8 flags;
    u32 expected;
  };
  // An item that is in none of the three slots is visible whatever the flags say, so the slot
  // match comes first. For the fighter's own items 0x80 and 0x04 win over the show bits: 0x90
  // hides the held item although 0x10 is set. Each show bit serves its own group, so 0x10 does
  // nothing for att_a.
  const Row rows[] = {
      {other, 0xFF, 1}, {other, 0x80, 1}, {held, 0x00, 0},  {held, 0x10, 1},  {held, 0x18, 1},
      {held, 0x90, 0},  {held, 0x14, 0},  {att_a, 0x00, 0}, {att_a, 0x08, 1}, {att_b, 0x00, 0},
      {att_b, 0x08, 1}, {att_b, 0x88, 0}, {att_a, 0x0C, 0}, {att_a, 0x10, 0}, {att_b, 0x63, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("item {:#x} flags {:#x}", row.item, row.flags));
    Lib t;
    const u32 fp = t.fighter();
    t.f.set_u32(fp + 0x1974, held);
    t.f.set_u32(fp + 0x197C, att_a);
    t.f.set_u32(fp + 0x1980, att_b);
    t.f.set_u8(fp + 0x221E, row.flags);
    EXPECT_EQ(t.r3(0x800868D4, {gobj_at(0), row.item}), row.expected);
  }
}

TEST_F(FtLib, GetSubColorCopiesTheVariantsColour) {
  const u32 common = 0x80730000, dest = 0x80740000;
  f.set_u32(kCommonDataRoot, common);
  // Each entry carries its index in the low byte, so the result tells which one was read.
  for (u32 v = 0; v < 6; ++v) f.set_u32(common + 0x6D8 + 4 * v, 0x11223300 + v);
  const u32 fp = fighter();
  f.set_u8(fp + 0x61A, 0);
  f.set_u32(dest, 0xDEADBEEF);
  auto log = run(0x800870BC, {gobj_at(0), dest});
  EXPECT_EQ(cpu().regs.gpr[3], 0u);
  // Variant 0 means no colour: the call returns 0 and stores nothing at all, neither to dest nor
  // to the stack.
  EXPECT_TRUE(log.empty());
  f.set_u8(fp + 0x61A, 3);
  log = run(0x800870BC, {gobj_at(0), dest});
  EXPECT_EQ(cpu().regs.gpr[3], 1u);
  // Variant 3 takes entry 3, not entry 2, so the table keeps a place for variant 0 even though the
  // query never copies it.
  EXPECT_EQ(rt::read32(cpu(), dest), 0x11223303u);
  EXPECT_EQ(rt::read32(cpu(), dest + 4), 0u);
}

TEST_F(FtLib, GetNameTagHeightReadsTheKindDataWhenHidden) {
  const u32 fp = fighter();
  const u32 kind_data = 0x80750000, attrs = 0x80750100;
  // The hidden height lies three reads deep: the pointer at +0x10C, the first word behind it, then
  // the float at +0xFC.
  f.set_u32(fp + 0x10C, kind_data);
  f.set_u32(kind_data, attrs);
  f.set_u32(attrs + 0xFC, std::bit_cast<u32>(17.75f));
  f.set_u32(fp + 0x20C, std::bit_cast<u32>(-3.5f));
  EXPECT_EQ(f1(0x80086F80, {gobj_at(0)}), widened(-3.5f));
  f.set_u8(fp + 0x221E, 0x80);
  EXPECT_EQ(f1(0x80086F80, {gobj_at(0)}), widened(17.75f));
  // All bits but 0x80 are set, which must bring back the record's own float at +0x20C.
  f.set_u8(fp + 0x221E, 0x7F);
  EXPECT_EQ(f1(0x80086F80, {gobj_at(0)}), widened(-3.5f));
}

TEST_F(FtLib, Function8008746CAsksTheCommonHelperFirst) {
  constexpr u32 kFn = 0x8008746C, kHelper = 0x80080144;
  // 0x100 has a zero low byte, so it shows that the helper's answer is tested as a whole word.
  for (const u32 answer : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(answer);
    Lib t;
    t.plant(kFn, {kHelper});
    const u32 fp = t.fighter();
    const u32 kind_data = 0x80750000, rec = 0x80750200;
    t.f.set_u32(fp + 0x10C, kind_data);
    t.f.set_u32(kind_data + 0x4C, rec);
    t.f.set_u32(rec + 0x34, 0x00C0FFEE);
    t.f.stub(kHelper, [answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
    EXPECT_EQ(t.r3(kFn, {gobj_at(0)}), answer ? 130001u : 0x00C0FFEEu);
    ASSERT_EQ(t.f.calls().size(), 1u);
    // The helper is given the fighter record, not the GObj that the function itself received.
    EXPECT_EQ(t.f.calls()[0].arg(3), fp);
    EXPECT_EQ(t.f.calls()[0].lr, kFn + 4);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(FtLib, NullGObjIsTheUnmappedRead) {
  // These functions do not check their GObj. Each loads the record pointer from GObj + 0x2C first,
  // so a null GObj faults at address 0x2C before any field or second argument matters. The message
  // is cut to 38 characters, the length of the expected text, so that what follows the address is
  // not compared.
  for (const u32 addr : {0x800872A4u, 0x80086BE0u, 0x8008732Cu, 0x80087120u, 0x800868D4u, 0x800870BCu}) {
    SCOPED_TRACE(fmt::format("{:#x}", addr));
    Lib t;
    EXPECT_EQ(korv::testing::fatal_text_of([&] {
                t.run(addr, {0, 0x80740000});
              }).substr(0, 38),
              "unmapped read of 4 bytes at 0x0000002C");
  }
}

}  // namespace
}  // namespace korv::game::sub24c_tests
