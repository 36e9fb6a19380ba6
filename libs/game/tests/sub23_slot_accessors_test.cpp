// The plain slot accessors (bytes, words, floats, vectors, bit fields) as one
// table: result registers by ReturnKind, the one store a setter makes, the
// frame each opens and its slot check; then the accessors with a condition
// of their own.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "sub23_player_fixture.h"

namespace korv::game::sub23_tests {
namespace {

// Runs the slot accessors by guest address on an emulated CPU and compares result registers,
// logged stores and the stack pointer with what is expected. The table test builds a player for
// each row, fills slot 3 and its neighbours with noise, lets the row's Op choose the checks and
// then tries two bad slots, each on a further player. The later tests take accessors that copy
// vectors, leave early, forward a call or report from their own blocks. Recorded calls add up over
// the runs of one player, so a bad-slot check comes last on its player or gets a new one.
struct Sub23SlotAccessors : ::testing::Test, Sub23Player {};

// Selects the branch of the table test's switch. GetS8 differs from GetU8 in sign extension,
// GetLowByte reads the last byte of a stored word, and SetOne and SetZero write a fixed field
// value whatever r4 holds.
enum class Op { GetU8, GetS8, SetU8, GetWord, SetWord, GetLowByte, GetF32, SetF32, GetBits, SetBits, SetOne, SetZero };

// One row gives the call address, the field's place in the slot and what the port must show. A new
// Op value also needs a case in the switch of AccessorTable, or its row would check just the kind,
// the stack pointer and the bad slots.
struct Accessor {
  const char* name;
  u32 addr;
  Op op;
  u32 offset;
  u8 mask;  // bit fields: the field's bits in the byte
  // Compared with the function table's entry for addr. In these rows float getters have 6, setters
  // 1 and integer getters 2 or 3.
  rt::ReturnKind kind;
  // Bytes the stack pointer has dropped by when the slot check reports. The float setters here
  // need 40 and the other rows 32; a 0 would switch the comparison off in expect_bad_slot.
  u32 frame;
};

// A u32 may initialise the u8 mask inside braces because it is a constant that fits.
constexpr u32 kN = 0;  // no mask
const Accessor kAccessors[] = {
    {"Player_GetFacingDirection", 0x80033024, Op::GetF32, 0x40, kN, 6, 32},
    {"Player_SetFacingDirection", 0x80033094, Op::SetF32, 0x40, kN, 1, 40},
    {"Player_GetCostumeId", 0x80033198, Op::GetU8, 0x44, kN, 2, 32},
    {"Player_SetCostumeId", 0x80033208, Op::SetU8, 0x44, kN, 1, 32},
    {"Player_GetSubColor", 0x80033284, Op::GetU8, 0x46, kN, 3, 32},
    {"Player_SetSubColor", 0x800332F4, Op::SetU8, 0x46, kN, 1, 32},
    {"Player_GetTeam", 0x80033370, Op::GetU8, 0x47, kN, 2, 32},
    {"Player_SetTeam", 0x800333E0, Op::SetU8, 0x47, kN, 1, 32},
    {"Player_GetPadPort", 0x8003345C, Op::GetU8, 0x48, kN, 2, 32},
    {"Player_SetPadPort", 0x800334CC, Op::SetU8, 0x48, kN, 1, 32},
    {"Player_GetCpuLevel", 0x80033548, Op::GetU8, 0x49, kN, 2, 32},
    {"Player_GetCpuType", 0x80033670, Op::GetU8, 0x4A, kN, 2, 32},
    {"Player_GetHandicap", 0x80033798, Op::GetU8, 0x4B, kN, 2, 32},
    {"Player_SetHandicap", 0x80033808, Op::SetU8, 0x4B, kN, 1, 32},
    {"Player_80032F30", 0x80032F30, Op::GetS8, 0x4E, kN, 2, 32},
    {"Player_80032FA4", 0x80032FA4, Op::SetU8, 0x4E, kN, 1, 32},
    {"Player_GetUnk50", 0x80033884, Op::GetF32, 0x50, kN, 6, 32},
    {"Player_GetAttackRatio", 0x800338F4, Op::GetF32, 0x54, kN, 6, 32},
    {"Player_SetAttackRatio", 0x80033964, Op::SetF32, 0x54, kN, 1, 40},
    {"Player_GetDefenseRatio", 0x800339E0, Op::GetF32, 0x58, kN, 6, 32},
    {"Player_SetDefenseRatio", 0x80033A50, Op::SetF32, 0x58, kN, 1, 40},
    {"Player_GetModelScale", 0x80033ACC, Op::GetF32, 0x5C, kN, 6, 32},
    {"Player_SetModelScale", 0x80033B3C, Op::SetF32, 0x5C, kN, 1, 40},
    {"Player_GetCoins", 0x80033D60, Op::GetWord, 0x90, kN, 2, 32},
    {"Player_SetCoins", 0x80033DD0, Op::SetWord, 0x90, kN, 1, 32},
    {"Player_GetTotalCoins", 0x80033E4C, Op::GetWord, 0x94, kN, 2, 32},
    {"Player_SetTotalCoins", 0x80033EBC, Op::SetWord, 0x94, kN, 1, 32},
    {"Player_GetUnk98", 0x80033F38, Op::GetWord, 0x98, kN, 2, 32},
    {"Player_SetUnk98", 0x80033FA8, Op::SetWord, 0x98, kN, 1, 32},
    {"Player_GetUnk9C", 0x80034024, Op::GetWord, 0x9C, kN, 2, 32},
    {"Player_SetUnk9C", 0x80034094, Op::SetWord, 0x9C, kN, 1, 32},
    {"Player_GetMoreFlagsBit2", 0x80034634, Op::GetBits, 0xAD, 0x20, 2, 32},
    {"Player_SetMoreFlagsBit2", 0x800346A8, Op::SetBits, 0xAD, 0x20, 1, 32},
    {"Player_GetMoreFlagsBit3", 0x8003472C, Op::GetBits, 0xAD, 0x10, 2, 32},
    {"Player_SetMoreFlagsBit3", 0x800347A0, Op::SetBits, 0xAD, 0x10, 1, 32},
    {"Player_SetMoreFlagsBit4", 0x80034824, Op::SetBits, 0xAD, 0x08, 1, 32},
    {"Player_GetMoreFlagsBit4", 0x800348A8, Op::GetBits, 0xAD, 0x08, 2, 32},
    {"Player_GetMoreFlagsBit5", 0x8003491C, Op::GetBits, 0xAD, 0x04, 2, 32},
    {"Player_SetMoreFlagsBit5", 0x80034990, Op::SetBits, 0xAD, 0x04, 1, 32},
    {"Player_GetMoreFlagsBit6", 0x80034A14, Op::GetBits, 0xAD, 0x03, 2, 32},
    {"Player_SetMoreFlagsBit6", 0x80034A88, Op::SetBits, 0xAD, 0x03, 1, 32},
    {"Player_GetFlagsAEBit0", 0x80034B0C, Op::GetBits, 0xAE, 0x80, 3, 32},
    {"Player_SetFlagsAEBit0", 0x80034B80, Op::SetBits, 0xAE, 0x80, 1, 32},
    // the flag bits and small settings
    {"Player_SetFlagsBit0", 0x800354E8, Op::SetBits, 0xAC, 0x80, 1, 32},
    {"Player_GetNametagSlotID", 0x8003556C, Op::GetLowByte, 0xA8, kN, 3, 32},
    {"Player_SetNametagSlotID", 0x800355E0, Op::SetWord, 0xA8, kN, 1, 32},
    {"Player_GetFlagsBit1", 0x8003565C, Op::GetBits, 0xAC, 0x40, 2, 32},
    {"Player_SetFlagsBit1", 0x800356D0, Op::SetOne, 0xAC, 0x40, 1, 32},
    {"Player_UnsetFlagsBit1", 0x8003574C, Op::SetZero, 0xAC, 0x40, 1, 32},
    {"Player_GetFlagsBit3", 0x800357C8, Op::GetBits, 0xAC, 0x10, 2, 32},
    {"Player_SetFlagsBit3", 0x8003583C, Op::SetBits, 0xAC, 0x10, 1, 32},
    {"Player_GetFlagsBit4", 0x800358C0, Op::GetBits, 0xAC, 0x08, 2, 32},
    {"Player_GetFlagsBit5", 0x80035934, Op::GetBits, 0xAC, 0x04, 3, 32},
    {"Player_SetFlagsBit5", 0x800359A8, Op::SetBits, 0xAC, 0x04, 1, 32},
    {"Player_GetFlagsBit6", 0x80035A2C, Op::GetBits, 0xAC, 0x02, 3, 32},
    {"Player_SetFlagsBit6", 0x80035AA0, Op::SetBits, 0xAC, 0x02, 1, 32},
    {"Player_GetFlagsBit7", 0x80035B24, Op::GetBits, 0xAC, 0x01, 3, 32},
    {"Player_SetFlagsBit7", 0x80035B98, Op::SetBits, 0xAC, 0x01, 1, 32},
    {"Player_GetMoreFlagsBit0", 0x80035C1C, Op::GetBits, 0xAD, 0x80, 2, 32},
    {"Player_GetMoreFlagsBit1", 0x80035C90, Op::GetBits, 0xAD, 0x40, 2, 32},
    {"Player_SetMoreFlagsBit1", 0x80035D04, Op::SetBits, 0xAD, 0x40, 1, 32},
    {"Player_GetUnk4D", 0x80035D88, Op::GetU8, 0x4D, kN, 2, 32},
    {"Player_SetUnk4D", 0x80035DF8, Op::SetU8, 0x4D, kN, 1, 32},
    {"Player_GetFlagsAEBit1", 0x80035E74, Op::GetBits, 0xAE, 0x40, 3, 32},
    {"Player_GetUnk4C", 0x80035F6C, Op::GetU8, 0x4C, kN, 2, 32},
    {"Player_SetUnk4C", 0x80035FDC, Op::SetU8, 0x4C, kN, 1, 32},
    {"Player_SetStructFunc", 0x80036158, Op::SetWord, 0xB8, kN, 1, 32},
    {"Player_SetUnk45", 0x800364BC, Op::SetU8, 0x45, kN, 1, 32},
};

// Shift that brings a field down to bit 0: mask 0x20 gives 5 and mask 0x03 gives 0. An empty mask
// would give 8, so it is called just for the bit-field rows, which all have a mask.
u32 lowest_bit(u8 mask) { return u32(std::countr_zero(mask)); }

TEST_F(Sub23SlotAccessors, AccessorTable) {
  // The float rows compare exact bit patterns, so the floating-point mode is set before the first
  // port runs.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  const f64 third = 1.0 / 3.0;
  for (const Accessor& a : kAccessors) {
    SCOPED_TRACE(a.name);
    // A player per row keeps one accessor's recorded calls and slot bytes out of the next row's
    // checks.
    Sub23Player g;
    rt::Cpu& c = g.cpu();
    EXPECT_EQ(g.kind_of(a.addr), a.kind);
    // The two call words become the first two words of the function, so expect_bad_slot can demand
    // return addresses addr + 4 and addr + 8.
    g.plant(a.addr, {OSReport, __assert});
    const u32 s = slot_at(3);
    // Neighbouring slots and bytes hold noise, so a wrong slot or offset shows.
    for (u32 i = 0; i < 0xBC; ++i) {
      // The fill runs to 0xBB, the last byte of the highest field in the table, the word at 0xB8.
      // In slot 3 each byte depends on its offset, while slots 2 and 4 hold one constant each.
      g.f.set_u8(slot_at(2) + i, 0x11);
      g.f.set_u8(s + i, u8(0xA0 + i));
      g.f.set_u8(slot_at(4) + i, 0x22);
    }
    const u32 sp = c.regs.gpr[1];
    switch (a.op) {
      case Op::GetU8:
      case Op::GetS8:
        // 0x80 and 0xFF separate the two reads: GetS8 must answer 0xFFFFFF80 for 0x80, GetU8 plain
        // 0x80. The 0x5555 in r4 must not reach the result.
        for (const u8 v : {u8(0x05), u8(0xFF), u8(0x80)}) {
          g.f.set_u8(s + a.offset, v);
          const u32 expected = a.op == Op::GetS8 ? u32(i32(i8(v))) : v;
          EXPECT_EQ(g.run(a.addr, {3, 0x5555}), expected) << int(v);
        }
        break;
      case Op::GetWord:
        g.f.set_u32(s + a.offset, 0xFEDCBA98);
        EXPECT_EQ(g.run(a.addr, {3}), 0xFEDCBA98u);
        break;
      case Op::GetLowByte:
        // The field is a whole word but the answer is its low byte, zero-extended: 0x1234 gives
        // 0x34, and 0xFFFFFFF0 gives 0xF0, not a negative number.
        g.f.set_u32(s + a.offset, 0x00001234);
        EXPECT_EQ(g.run(a.addr, {3}), 0x34u);
        g.f.set_u32(s + a.offset, 0xFFFFFFF0);
        EXPECT_EQ(g.run(a.addr, {3}), 0xF0u);
        break;
      case Op::GetF32:
        // A rounded third, minus pi, the smallest denormal, a signalling NaN and minus infinity.
        // The denormal and the NaN are the ones that a host float conversion may flush or quiet.
        for (const u32 bits : {0x3EAAAAABu, 0xC0490FDBu, 0x00000001u, 0x7FA00001u, 0xFF800000u}) {
          SCOPED_TRACE(fmt::format("{:08X}", bits));
          g.f.set_u32(s + a.offset, bits);
          // Both halves of f1 get known values first, so a load that fails to write ps0 or also
          // writes ps1 is noticed.
          c.regs.fpr[1].ps0 = 99.0;
          c.regs.fpr[1].ps1 = -7.5;
          g.run(a.addr, {3});
          // Compared as bits because a NaN is unequal to itself and a changed payload would
          // otherwise go unseen.
          EXPECT_EQ(std::bit_cast<u64>(c.regs.fpr[1].ps0), std::bit_cast<u64>(ppc::single_to_double(bits)));
          EXPECT_EQ(c.regs.fpr[1].ps1, -7.5) << "only ps0 of f1 is written";
        }
        break;
      case Op::GetBits:
        // The field alone, everything but the field, and alternating bits. The last two matter for
        // the two-bit mask 0x03, where they give 2 and 1; for a one-bit mask one of them is simply
        // zero.
        for (const u8 byte : {u8(0x00), u8(0xFF), a.mask, u8(~a.mask), u8(a.mask & 0xAA), u8(a.mask & 0x55)}) {
          g.f.set_u8(s + a.offset, byte);
          EXPECT_EQ(g.run(a.addr, {3, 0xFFFF}), u32(byte & a.mask) >> lowest_bit(a.mask)) << int(byte);
        }
        break;
      case Op::SetU8:
        // Only the low byte 34 may be stored. Comparing the whole list of slot stores also rules
        // out a second store or one into another slot, while stack saves are filtered out by
        // slot_stores.
        g.run(a.addr, {3, 0x12345634});
        EXPECT_EQ(slot_stores(g.log, slot_at(3)), std::vector<std::string>{fmt::format("+{:02X}: 34", a.offset)});
        g.run(a.addr, {3, 0xFF});
        EXPECT_EQ(rt::read8(c, s + a.offset), 0xFFu);
        break;
      case Op::SetWord:
        // The list holds one entry of four bytes, so a word written in smaller pieces would fail
        // even if memory ended up the same.
        g.run(a.addr, {3, 0x89ABCDEF});
        EXPECT_EQ(slot_stores(g.log, slot_at(3)), std::vector<std::string>{fmt::format("+{:02X}: 89ABCDEF", a.offset)});
        break;
      case Op::SetF32: {
        struct FloatCase {
          f64 value;
          u32 bits;
        };
        // A double whose fraction has bit 50 and bit 29 set. Dropping the low 29 bits leaves
        // 0x200001, which makes the single 0x7FA00001 with the quiet bit still clear; an ordinary
        // host conversion would set that bit.
        const f64 snan = std::bit_cast<f64>(u64(0x7FF4000020000000));
        // 1e300 is too large for a single and becomes infinity, 1e-50 is below the smallest
        // denormal and becomes zero, and minus zero must keep its sign bit.
        const FloatCase floats[] = {{third, std::bit_cast<u32>(f32(third))},
                                    {-0.0, 0x80000000},
                                    {1e300, 0x7F800000},
                                    {1e-50, 0x00000000},
                                    {snan, 0x7FA00001}};
        for (const FloatCase& fc : floats) {
          SCOPED_TRACE(fmt::format("{:016X}", std::bit_cast<u64>(fc.value)));
          c.regs.fpr[1].ps1 = 5.0;
          g.run_f(a.addr, fc.value, {3});
          EXPECT_EQ(slot_stores(g.log, slot_at(3)),
                    std::vector<std::string>{fmt::format("+{:02X}: {:08X}", a.offset, fc.bits)});
        }
        break;
      }
      case Op::SetBits:
        for (const u8 before : {u8(0x00), u8(0xFF), u8(0x5A)}) {
          const u8 full = u8(a.mask >> lowest_bit(a.mask));
          // Values wider than the field show the truncation. For a one-bit field 2 stores 0 and 3
          // stores 1; for mask 0x03 the value 7 stores 3; 0x104 stores 0 in these two cases, the
          // fourth low bit being outside both.
          for (const u32 r4 : {1u, 2u, 3u, 7u, 0x104u, 0u, 0xFFFFFF02u}) {
            g.f.set_u8(s + a.offset, before);
            g.run(a.addr, {3, r4});
            // the low byte, then as many of its low bits as the field is wide
            const u8 field = u8(r4) & full;
            // Bits outside the mask come from the old byte. With before 0x5A, mask 0x20 and r4 3,
            // the field is 1 and the stored byte is 0x7A.
            const u8 expected = u8((before & ~a.mask) | ((field << lowest_bit(a.mask)) & a.mask));
            EXPECT_EQ(slot_stores(g.log, slot_at(3)),
                      std::vector<std::string>{fmt::format("+{:02X}: {:02X}", a.offset, expected)})
                << fmt::format("before {:02X} r4 {:#x}", before, r4);
          }
        }
        break;
      case Op::SetOne:
      case Op::SetZero:
        for (const u8 before : {u8(0x00), u8(0xFF), u8(0x20)}) {
          // Both values of r4 must give the same result, since these two forms take no value: mask
          // 0x40 on 0x20 gives 0x60 for SetOne and leaves 0x20 for SetZero.
          for (const u32 r4 : {0u, 1u}) {
            g.f.set_u8(s + a.offset, before);
            g.run(a.addr, {3, r4});
            const u8 expected = a.op == Op::SetOne ? u8(before | a.mask) : u8(before & ~a.mask);
            EXPECT_EQ(rt::read8(c, s + a.offset), expected) << fmt::format("before {:02X} r4 {}", before, r4);
          }
        }
        break;
    }
    EXPECT_EQ(c.regs.gpr[1], sp);
    // A valid slot must pass the check silently, so neither the report nor the assert may have
    // been called in the runs above.
    EXPECT_TRUE(g.f.calls().empty());
    // The first index past the six slots, and minus one, which tests the lower end of the range.
    // The 1 passed along is a harmless r4 for the setters.
    for (const u32 bad : {6u, 0xFFFFFFFFu}) {
      Sub23Player h;
      h.plant(a.addr, {OSReport, __assert});
      h.expect_bad_slot(a.addr, bad, {1}, 0, a.frame);
    }
  }
}

constexpr u32 Player_GetSpawnPlatformPos = 0x80032CF0;
constexpr u32 Player_SetSpawnPlatformPos = 0x80032D80;
constexpr u32 Player_GetSomePos = 0x80032E10;
constexpr u32 Player_SetSomePos = 0x80032EA0;

TEST_F(Sub23SlotAccessors, VectorCopiesMoveTwelveBytesAsByMemmove) {
  struct Case {
    u32 fn, offset;
    bool out;
  };
  const Case cases[] = {{Player_GetSpawnPlatformPos, 0x28, true},
                        {Player_SetSpawnPlatformPos, 0x28, false},
                        {Player_GetSomePos, 0x34, true},
                        {Player_SetSomePos, 0x34, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", k.fn));
    Sub23Player g;
    EXPECT_EQ(g.kind_of(k.fn), 1);
    const u32 s = slot_at(1);
    // Each slot byte holds its own offset, so a wrong byte in the destination tells where it was
    // read from.
    for (u32 i = 0; i < 0x50; ++i) g.f.set_u8(s + i, u8(i));
    const u32 buf = 0x80500000;
    for (u32 i = 0; i < 16; ++i) g.f.set_u8(buf + i, u8(0xC0 + i));
    g.run(k.fn, {1, buf});
    const u32 from = k.out ? s + k.offset : buf, to = k.out ? buf : s + k.offset;
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(rt::read8(g.cpu(), to + i), k.out ? u8(k.offset + i) : u8(0xC0 + i));
    // The thirteenth byte must keep its old value: 0xCC in the buffer, or the slot's own offset,
    // 0x34 or 0x40.
    EXPECT_EQ(rt::read8(g.cpu(), to + 12), k.out ? 0xCC : u8(k.offset + 12));
    (void)from;
    // Overlap inside the slot: the source as it was before the copy.
    for (u32 i = 0; i < 0x50; ++i) g.f.set_u8(s + i, u8(i));
    // Source and destination now share eight bytes. For the getter at 0x28, offset 0x30 must
    // receive 0x2C; a plain forward byte copy would have overwritten that source byte with 0x28 by
    // then. The setters move the other way and would catch a backward copy.
    g.run(k.fn, {1, s + k.offset + 4});
    for (u32 i = 0; i < 12; ++i) {
      const u32 dst = k.out ? s + k.offset + 4 + i : s + k.offset + i;
      const u8 src = k.out ? u8(k.offset + i) : u8(k.offset + 4 + i);
      EXPECT_EQ(rt::read8(g.cpu(), dst), src) << i;
    }
    g.plant(k.fn, {OSReport, __assert});
    g.expect_bad_slot(k.fn, 6, {buf}, 0, 32);
  }
}

constexpr u32 Player_SetFacingDirectionConditional = 0x80033110;
constexpr u32 Player_80033BB8 = 0x80033BB8;
constexpr u32 gm_8016C5C0 = 0x8016C5C0;

TEST_F(Sub23SlotAccessors, ConditionalFacingSkipsEverythingOnANonzeroFlag) {
  EXPECT_EQ(kind_of(Player_SetFacingDirectionConditional), 1);
  plant(Player_SetFacingDirectionConditional, {OSReport, __assert});
  const u32 sp = cpu().regs.gpr[1];
  // Slot 9 is out of range, yet with a nonzero flag there is no report, no store and no change of
  // the stack pointer: the flag is tested before the slot.
  run_f(Player_SetFacingDirectionConditional, 2.5, {9, 1});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(slot_stores(log, slot_at(3)).empty());
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  run_f(Player_SetFacingDirectionConditional, 1.0 / 3.0, {3, 0});
  EXPECT_EQ(slot_stores(log, slot_at(3)), std::vector<std::string>{"+40: 3EAAAAAB"});
  // A signalling NaN's payload goes to the store unrounded; -0.0 keeps its sign.
  run_f(Player_SetFacingDirectionConditional, std::bit_cast<f64>(u64(0x7FF4000020000000)), {3, 0});
  EXPECT_EQ(slot_stores(log, slot_at(3)), std::vector<std::string>{"+40: 7FA00001"});
  run_f(Player_SetFacingDirectionConditional, -0.0, {3, 0});
  EXPECT_EQ(slot_stores(log, slot_at(3)), std::vector<std::string>{"+40: 80000000"});
  // With the flag at zero the same slot 9 does reach the check, now with a 48-byte frame open.
  expect_bad_slot(Player_SetFacingDirectionConditional, 9, {0}, 0, 48);
}

TEST_F(Sub23SlotAccessors, ForwarderPassesR3ToTheMatchFlowWithoutACheck) {
  EXPECT_EQ(kind_of(Player_80033BB8), 2);
  plant(Player_80033BB8, {gm_8016C5C0});
  f.stub(gm_8016C5C0, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCD0123; });
  const u32 sp = cpu().regs.gpr[1];
  // 17 is no valid slot but goes through unchanged, and whatever the callee leaves in r3 is the
  // answer. The call is made with an 8-byte frame open.
  EXPECT_EQ(run(Player_80033BB8, {17}), 0xABCD0123u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 17u);
  EXPECT_EQ(f.calls()[0].lr, Player_80033BB8 + 4);
  EXPECT_EQ(f.calls()[0].sp, sp - 8);
}

constexpr u32 Player_GetUnk45 = 0x80036538;
constexpr u32 Player_800353BC = 0x800353BC;
constexpr u32 Player_8003544C = 0x8003544C;

TEST_F(Sub23SlotAccessors, Unk45AnswersFourUnlessTheSlotIsHuman) {
  EXPECT_EQ(kind_of(Player_GetUnk45), 2);
  plant(Player_GetUnk45, {OSReport, __assert});
  const u32 s = slot_at(0);
  f.set_u8(s + 0x45, 0x9C);
  struct Case {
    u32 type, expected;
  };
  // Only type 0 reads the byte at 0x45, zero-extended. Type 0x100 has a zero low byte, so it shows
  // that the whole word at 0x08 is compared.
  for (const Case c : {Case{0, 0x9C}, Case{1, 4}, Case{2, 4}, Case{3, 4}, Case{0x100, 4}}) {
    f.set_u32(s + 0x08, c.type);
    EXPECT_EQ(run(Player_GetUnk45, {0}), c.expected) << c.type;
  }
  expect_bad_slot(Player_GetUnk45, 6, {}, 0, 24);
}

TEST_F(Sub23SlotAccessors, RumbleTestsNeedStateTwoAndBitZero) {
  EXPECT_EQ(kind_of(Player_800353BC), 2);
  EXPECT_EQ(kind_of(Player_8003544C), 2);
  plant(Player_800353BC, {OSReport, __assert});
  plant(Player_8003544C, {OSReport, __assert});
  const u32 s = slot_at(5);
  struct Case {
    u32 state;
    u8 flags;
    u32 expected;
  };
  // The answer is 1 when the first word of the slot equals 2 and bit 0x80 of the byte at 0xAC is
  // set. 0x7F sets all the other bits, and states 1 and 3 sit on either side of 2.
  const Case cases[] = {{2, 0x80, 1}, {2, 0x7F, 0}, {0, 0xFF, 0}, {1, 0x80, 0}, {3, 0x80, 0}, {2, 0xFF, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {} flags {:02X}", c.state, c.flags));
    f.set_u32(s, c.state);
    f.set_u8(s + 0xAC, c.flags);
    EXPECT_EQ(run(Player_800353BC, {5}), c.expected);
    EXPECT_EQ(run(Player_8003544C, {5, 0}), c.expected);
    // A nonzero second argument answers 0 whatever the slot holds; 0x100 shows that more than its
    // low byte is tested.
    EXPECT_EQ(run(Player_8003544C, {5, 0x100}), 0u);
  }
  EXPECT_EQ(run(Player_8003544C, {9, 1}), 0u);
  EXPECT_TRUE(f.calls().empty()) << "a second fighter returns before the check";
  expect_bad_slot(Player_8003544C, 9, {0}, 0, 32);
  // The first player already holds a report, and expect_bad_slot demands exactly one.
  Sub23Player g;
  g.plant(Player_800353BC, {OSReport, __assert});
  g.expect_bad_slot(Player_800353BC, 6, {}, 0, 24);
}

constexpr u32 Player_SetFlagsAEBit1 = 0x80035EE8;

TEST_F(Sub23SlotAccessors, FlagsAEBit1KeepsTheSlotInR3AndReportsFromItsOwnBlocks) {
  EXPECT_EQ(kind_of(Player_SetFlagsAEBit1), 3);
  const u32 s = slot_at(5);
  struct Case {
    u8 before;
    u32 value;
    u8 after;
  };
  // Bit 0 of the value lands in bit 0x40 and the other bits stay: 0x81 with 3 gives 0xC1, 0xFF
  // with 2 gives 0xBF. 0x100 has bit 0 clear, so it clears the field.
  for (const Case c :
       {Case{0x81, 3, 0xC1}, Case{0xFF, 2, 0xBF}, Case{0x00, 0xFFFFFFFF, 0x40}, Case{0x40, 0x100, 0x00}}) {
    SCOPED_TRACE(fmt::format("{:02X} {:#x}", c.before, c.value));
    f.set_u8(s + 0xAE, c.before);
    // r30 and r31 belong to the caller under the PowerPC calling convention, so marked values must
    // survive the call.
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    const u32 sp = cpu().regs.gpr[1];
    EXPECT_EQ(run(Player_SetFlagsAEBit1, {5, c.value}), 5u);
    EXPECT_EQ(rt::read8(cpu(), s + 0xAE), c.after);
    // The volatile registers are checked too: r4 ends as the slot's address and r5 as its byte
    // offset, 5 * 3728 = 18640.
    EXPECT_EQ(cpu().regs.gpr[4], s);
    EXPECT_EQ(cpu().regs.gpr[5], 5 * 3728u);
    EXPECT_EQ(cpu().regs.gpr[30], 0x30303030u);
    EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(cpu().regs.gpr[1], sp);
  }
  for (const u32 bad : {0xFFFFFFFFu, 6u, 0x7FFFFFFFu}) {
    Sub23Player g;
    // expect_block_bad_slot sets r3 alone, so the value argument has to be put in r4 beforehand.
    g.cpu().regs.gpr[4] = 1;
    g.expect_block_bad_slot(Player_SetFlagsAEBit1, bad, 0x80035F24, 0x80035F38, 32);
  }
}

}  // namespace
}  // namespace korv::game::sub23_tests
