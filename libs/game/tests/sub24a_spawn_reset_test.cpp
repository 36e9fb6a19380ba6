// The per-life reset of a fighter and its spawn numbers: the values one life
// starts with, the slot's position, facing and damage taken in, and the
// numbers that never come out as 0.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs the routines at kReset and kNewSpawn against emulated registers and memory and compares
// what they leave behind. ResetBench fills the fighter record with one repeated byte, plants the
// call sites and stubs six callees with fixed answers, while kNewSpawn stays unstubbed and does
// its real work. A test puts kFighter in r3, makes the call, then reads back the record, the spawn
// counter and the call log. The expected record contents come from kValues for whole fields and
// kBits for single flags.
constexpr u32 kReset = 0x80067C98, kNewSpawn = 0x80068E40, kSpawnCounter = 0x804D64F8;
constexpr u32 kLoadCoords = 0x800326CC, kGetFacing = 0x80033024, kSpawnOffset = 0x800804EC, kGetDamage = 0x800342B4,
              kCountdownReset = 0x800C88A0, kCo800DEEA8 = 0x800DEEA8;

TEST(SpawnNumbers, RunFromTheCounterAndSkipZero) {
  FighterFixture t;
  struct Case {
    u32 counter, handed, after;
  };
  // The number handed out is the counter as it stood, and zero is skipped while stepping to the
  // next one: 0xFFFFFFFF is handed out and the counter goes to 1, not 0. A counter planted at 0
  // still hands out 0 and moves to 1. The 0x7FFFFFFF case shows that crossing the sign bit is an
  // ordinary step.
  for (const Case c : {Case{1, 1, 2}, Case{2, 2, 3}, Case{0x7FFFFFFF, 0x7FFFFFFF, 0x80000000},
                       Case{0xFFFFFFFF, 0xFFFFFFFF, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.counter);
    t.f.set_u32(kSpawnCounter, c.counter);
    // No case hands out 0x1234, so a routine that left r3 untouched would fail.
    t.cpu().regs.gpr[3] = 0x1234;
    t.f.call(kNewSpawn);
    EXPECT_EQ(t.cpu().regs.gpr[3], c.handed);
    EXPECT_EQ(rt::read32(t.cpu(), kSpawnCounter), c.after);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The width is in bytes (1, 2 or 4) and picks the read used for the comparison, so a value must
// fit its width.
struct Value {
  u32 offset, width, value;
};
// The mask selects the flag within the byte at that record offset; bits that no row names are
// expected to keep their old state.
struct Bit {
  u32 byte;
  u8 mask;
  bool set;
};

// Floats are compared as raw words, so a field expected to be 0 must hold +0.0: a -0.0 would read
// as 0x80000000 and fail.
constexpr u32 kOne = 0x3F800000, kMinusOne = 0xBF800000;
// The values a life starts with (f32 ones as their bits).
const Value kValues[] = {
    {0x200C, 4, 0},      {0x2010, 4, 0},      {0x2008, 4, 0},          {0x061D, 1, 255},    {0x00D0, 4, 0},
    {0x00CC, 4, 0},      {0x00C8, 4, 0},      {0x0894, 4, 0},          {0x0898, 4, 0},      {0x089C, 4, kOne},
    {0x08A0, 4, kOne},   {0x1850, 4, 0},      {0x18A4, 4, 0},          {0x18A8, 4, 0},      {0x18AC, 4, 0xFFFFFFFF},
    {0x18B0, 4, 0},      {0x18B4, 4, 0},      {0x1828, 4, 0},          {0x18A0, 4, 0},      {0x1968, 1, 0},
    {0x1969, 1, 0},      {0x196C, 4, 0},      {0x2064, 4, 0},          {0x1838, 4, 0},      {0x183C, 4, 0},
    {0x18C0, 4, 0},      {0x18C4, 4, 6},      {0x18C8, 4, 0xFFFFFFFF}, {0x18F0, 4, 0},      {0x18CC, 4, 0},
    {0x18D0, 4, u32(-10)}, {0x18F4, 4, 0},    {0x18F8, 1, 1},          {0x18FA, 2, 0},      {0x18FD, 1, 0},
    {0x18FC, 1, 0},      {0x1834, 4, 0},      {0x1840, 4, 0},          {0x1954, 4, 0},      {0x1958, 4, 0},
    {0x195C, 4, 0},      {0x1960, 4, kOne},   {0x1964, 4, 0},          {0x189C, 4, 0},      {0x1914, 4, 0},
    {0x1918, 4, 0},      {0x191C, 4, 0},      {0x1924, 4, 0},          {0x1928, 4, 0},      {0x1950, 4, 0},
    {0x1948, 4, 0},      {0x00FC, 4, 0},      {0x00F8, 4, 0},          {0x0100, 4, kMinusOne}, {0x20A0, 4, 0},
    {0x2210, 4, 0},      {0x2214, 4, 0},      {0x1974, 4, 0},          {0x1978, 4, 0},      {0x1984, 4, 0},
    {0x1988, 4, 0},      {0x198C, 4, 0},      {0x1990, 4, 0},          {0x1994, 4, 0},      {0x1A58, 4, 0},
    {0x1A5C, 4, 0},      {0x1A60, 4, 0},      {0x1A64, 4, 0},          {0x1198, 4, 0},      {0x20AC, 4, 0},
    {0x214C, 4, 0xFFFFFFFF}, {0x2148, 4, 0xFFFFFFFF}, {0x2144, 4, 0xFFFFFFFF}, {0x2160, 4, 0xFFFFFFFF},
    {0x215C, 4, 0xFFFFFFFF}, {0x2158, 4, 0xFFFFFFFF}, {0x2154, 4, 0xFFFFFFFF}, {0x2150, 4, 0xFFFFFFFF},
    {0x2168, 4, 0},      {0x2164, 4, 0},      {0x208C, 4, 0},          {0x2090, 2, 0},      {0x2098, 2, 0},
    {0x2092, 2, 0},      {0x2094, 4, 0},      {0x19A0, 4, 0},          {0x19A4, 4, 0},      {0x199C, 4, 0},
    {0x19A8, 4, 0},      {0x19B4, 4, 0},      {0x19B8, 4, 0},          {0x19BC, 4, 6},      {0x1A3C, 4, 0},
    {0x1A2C, 4, 0},      {0x1A40, 4, 0},      {0x1A44, 4, 0},          {0x1A48, 4, 0},      {0x0694, 4, 0},
    {0x0690, 4, 0},      {0x068C, 4, 0},      {0x06AC, 4, 0},          {0x06A8, 4, 0},      {0x06A4, 4, 0},
    {0x06BC, 4, 0},      {0x06C8, 4, 0},      {0x06C4, 4, 0},          {0x06C0, 4, 0},      {0x06E0, 4, 0},
    {0x06DC, 4, 0},      {0x06D8, 4, 0},      {0x209C, 2, 0},          {0x21E4, 4, 0},      {0x2100, 1, 255},
    {0x21B4, 4, 0},      {0x21B8, 4, 0},      {0x21E0, 4, 0},          {0x21E8, 4, 0},      {0x197C, 4, 0},
    {0x2028, 4, 0},      {0x202C, 4, 0},      {0x2034, 4, 0},          {0x2038, 4, 0},      {0x1980, 4, 0},
    {0x2108, 4, 0},      {0x1A53, 1, 0},      {0x1A52, 1, 0},          {0x210C, 1, 254},    {0x1910, 4, 0},
    {0x18BC, 4, 0},      {0x18B8, 4, 0},      {0x2170, 4, 0},          {0x1908, 4, 0xFFFFFFFF}, {0x190C, 4, 0},
    {0x2138, 4, kMinusOne}, {0x213C, 4, 0xFFFFFFFF}, {0x2140, 4, 0},   {0x2180, 4, 6},
};
// Rows for the same byte add up. At 0x2101 the seven masks cover 0xFE, so a start of 0xA5 must end
// as 0x01, with the unnamed low bit kept, and a start of 0x5A must end as 0x00.
const Bit kBits[] = {
    {0x2220, 0x04, false}, {0x2220, 0x02, false}, {0x2219, 0x40, false}, {0x2219, 0x20, false},
    {0x2219, 0x10, false}, {0x2219, 0x08, false}, {0x221A, 0x04, false}, {0x221A, 0x02, false},
    {0x221D, 0x20, false}, {0x221E, 0x01, false}, {0x2220, 0x01, false}, {0x2221, 0x08, false},
    {0x2221, 0x04, false}, {0x2221, 0x02, true},  {0x2221, 0x01, false}, {0x221C, 0x02, false},
    {0x221F, 0x04, false}, {0x2221, 0x40, false}, {0x2222, 0x20, false}, {0x2219, 0x04, false},
    {0x2219, 0x02, false}, {0x2219, 0x01, false}, {0x221A, 0x80, false}, {0x221A, 0x40, false},
    {0x221A, 0x20, false}, {0x221A, 0x10, false}, {0x2220, 0x10, false}, {0x2220, 0x08, false},
    {0x2223, 0x04, false}, {0x2223, 0x08, false}, {0x2222, 0x01, false}, {0x2223, 0x80, false},
    {0x221A, 0x08, false}, {0x2219, 0x80, false}, {0x221E, 0x10, true},  {0x2221, 0x80, false},
    {0x221D, 0x02, false}, {0x221B, 0x04, false}, {0x221B, 0x02, false}, {0x221B, 0x01, false},
    {0x221C, 0x80, false}, {0x221C, 0x01, false}, {0x221D, 0x80, false}, {0x221D, 0x40, false},
    {0x221C, 0x04, false}, {0x221A, 0x01, false}, {0x221B, 0x80, false}, {0x221B, 0x40, false},
    {0x221B, 0x10, false}, {0x221B, 0x08, false}, {0x221C, 0x10, false}, {0x221C, 0x40, false},
    {0x221C, 0x20, false}, {0x221F, 0x02, false}, {0x2218, 0x10, false}, {0x2218, 0x08, false},
    {0x2218, 0x02, false}, {0x2218, 0x01, false}, {0x2224, 0x40, false}, {0x2101, 0x80, false},
    {0x2101, 0x40, false}, {0x2101, 0x20, false}, {0x2101, 0x10, false}, {0x2101, 0x08, false},
    {0x2101, 0x04, false}, {0x2101, 0x02, false}, {0x221E, 0x08, true},  {0x2223, 0x01, false},
    {0x2227, 0x10, false}, {0x2224, 0x10, false}, {0x2224, 0x20, false}, {0x2224, 0x08, false},
    {0x2224, 0x04, false}, {0x2225, 0x80, false}, {0x2225, 0x20, true},  {0x2225, 0x08, false},
    {0x2226, 0x20, false}, {0x2227, 0x08, false}, {0x2227, 0x04, false}, {0x2228, 0x40, false},
    {0x2227, 0x02, false}, {0x2229, 0x08, true},
};

// The fill stands in for what a previous life left in the record, so a field the reset forgets
// still shows it.
struct ResetBench : FighterFixture {
  explicit ResetBench(u8 fill) {
    // The order of this list gives each call its site index. kNewSpawn takes index 0, which is why
    // the stubbed calls start at 1.
    plant_sites(kReset, {kNewSpawn, kLoadCoords, kGetFacing, kSpawnOffset, kGetDamage, kCountdownReset, kCo800DEEA8});
    stub_all({kCountdownReset, kCo800DEEA8});
    // The position goes out through the pointer in r4 as three consecutive floats, so the stub
    // writes to whatever buffer the reset passed.
    f.stub(kLoadCoords, [this](rt::Cpu& c) {
      f.set_f32(c.regs.gpr[4], 1.0f);
      f.set_f32(c.regs.gpr[4] + 4, -6.5f);
      f.set_f32(c.regs.gpr[4] + 8, 0.25f);
    });
    f.stub(kGetFacing, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -1.0; });
    f.stub(kSpawnOffset, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.375; });
    // The damage is read when the stub runs, not when it is installed, so a test may change it
    // after building the bench.
    f.stub(kGetDamage, [this](rt::Cpu& c) { c.regs.gpr[3] = damage; });
    // The fill has to come before the fields below, since it overwrites the whole 0x23EC-byte
    // record, including the slot and the model scale that the reset reads.
    f.set_bytes(kFighter, std::vector<u8>(0x23EC, fill));
    set_word(fighter::gobj, kGObj);
    set_byte(fighter::player_slot, 2);
    set_field(fighter::player_model_scale, 1.5f);
    f.set_f32(kCommon + 0x260, 77.25f);
    f.set_u32(kSpawnCounter, 41);
  }
  u32 damage = 37;
};

TEST(SpawnReset, ALifeStartsFromTheTableAndTheSlot) {
  // The two fills are complements, so each bit starts as 1 in one pass and 0 in the other. A flag
  // that is never written must then come out wrong in one of them.
  for (const u8 fill : {u8(0xA5), u8(0x5A)}) {
    SCOPED_TRACE(int(fill));
    ResetBench t(fill);
    // The negative value checks that the integer is converted as signed: u32(-5) must arrive as
    // -5.0f, not as about 4.29 billion.
    t.damage = fill == 0xA5 ? 37 : u32(-5);
    t.cpu().regs.gpr[3] = kFighter;
    t.f.call(kReset);
    // The bench plants 41 in the counter; the record gets that number and the counter moves on to
    // 42.
    EXPECT_EQ(t.word(fighter::spawn_num), 41u);
    EXPECT_EQ(rt::read32(t.cpu(), kSpawnCounter), 42u);
    // x = facing * offset + the slot's x.
    for (const u32 o : {0xB0u, 0xBCu}) {
      // With the stub answers this is -1 * 0.375 + 1 = 0.625. Only x is shifted; y and z are the
      // slot's own, and both position copies must agree.
      EXPECT_EQ(t.field(o), -1.0f * 0.375f + 1.0f);
      EXPECT_EQ(t.field(o + 4), -6.5f);
      EXPECT_EQ(t.field(o + 8), 0.25f);
    }
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.field(0x30), -1.0f);
    EXPECT_EQ(t.field(0x38), 1.5f);
    EXPECT_EQ(t.field(0x1830), fill == 0xA5 ? 37.0f : -5.0f);
    // This value is copied from the word at 0x260 of the common data, where the bench planted it.
    EXPECT_EQ(t.field(0x1998), 77.25f);
    for (const Value& v : kValues) {
      SCOPED_TRACE(::testing::Message() << std::hex << v.offset);
      const u32 got = v.width == 4 ? t.word(v.offset)
                      : v.width == 2 ? rt::read16(t.cpu(), kFighter + v.offset)
                                     : t.byte(v.offset);
      EXPECT_EQ(got, v.value);
    }
    // The expected bytes are built first and compared whole, so a store that disturbs a
    // neighbouring flag is caught too. The fill goes in only on the first row for a byte, and
    // later rows change the result so far.
    std::map<u32, u8> bytes;
    for (const Bit& b : kBits) {
      auto [it, fresh] = bytes.try_emplace(b.byte, fill);
      it->second = b.set ? u8(it->second | b.mask) : u8(it->second & ~b.mask);
    }
    // The spawn copy of the slot bit: bit 0x04 of +0x2225 as it stood.
    bytes[0x2225] = (fill & 0x04) ? u8(bytes[0x2225] | 0x02) : u8(bytes[0x2225] & ~0x02);
    for (const auto& [offset, want] : bytes) {
      SCOPED_TRACE(::testing::Message() << std::hex << offset);
      EXPECT_EQ(t.byte(offset), want);
    }
    // What belongs to the fighter rather than to one life stays.
    for (const u32 o : {0x04u, 0x10Cu, 0x2D8u, 0x5E8u, 0x618u}) EXPECT_EQ(t.byte(o), fill) << o;
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Checks the arguments and return addresses of the six stubbed calls. The order matters for the
// position, which needs the coordinates, the facing and the offset together.
TEST(SpawnReset, CallsTheSlotAndTheCountdownServicesInOrder) {
  ResetBench t(0);
  t.cpu().regs.gpr[3] = kFighter;
  t.f.call(kReset);
  const auto& c = t.f.calls();
  ASSERT_EQ(t.order(), (std::vector<u32>{kLoadCoords, kGetFacing, kSpawnOffset, kGetDamage, kCountdownReset,
                                         kCo800DEEA8}));
  EXPECT_EQ(c[0].arg(3), 2u);
  // The coordinate buffer lies in the reset's own stack frame, 12 bytes above the stack pointer at
  // the call.
  EXPECT_EQ(c[0].arg(4), c[0].sp + 12);
  EXPECT_EQ(c[1].arg(3), 2u);
  EXPECT_EQ(c[2].arg(3), kFighter);
  EXPECT_EQ(c[3].arg(3), 2u);
  EXPECT_EQ(c[4].arg(3), kFighter);
  // The last service takes the object pointer held in the record, unlike the countdown reset
  // before it, which takes the record itself.
  EXPECT_EQ(c[5].arg(3), kGObj);
  for (u32 n = 0; n < 6; ++n) EXPECT_EQ(c[n].lr, FighterFixture::site(kReset, n + 1)) << n;
  // The frame is 56 bytes, which places the coordinate buffer 44 bytes below the caller's stack
  // pointer.
  EXPECT_EQ(testing::kStackTop - c[0].sp, 56u);
}

}  // namespace
}  // namespace korv::game::sub24
