// The per-player action statistics as attacks begin and hit: the tallies of
// attack words, the victims of each attack id, hits from behind, the marks of
// attacks, the snapshot of the last hit kept by the victim, and the queries
// the bonus evaluation makes of them.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/match_stats.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_pltrick {
namespace {

namespace at {
// Guest addresses. The first twelve, up to fn_80038700, are the routines defined and registered
// here; those after them are called through call_from or call_guest, apart from the last four,
// which are data.
constexpr u32 pl_80037B2C = 0x80037B2C;
constexpr u32 pl_80037BC0 = 0x80037BC0;
constexpr u32 pl_80037C60 = 0x80037C60;
constexpr u32 pl_80037DF4 = 0x80037DF4;
constexpr u32 pl_80037ECC = 0x80037ECC;
constexpr u32 fn_80037F00 = 0x80037F00;
constexpr u32 pl_80038144 = 0x80038144;
constexpr u32 pl_800384DC = 0x800384DC;
constexpr u32 pl_80038628 = 0x80038628;
constexpr u32 pl_800386D8 = 0x800386D8;
constexpr u32 pl_800386E8 = 0x800386E8;
constexpr u32 fn_80038700 = 0x80038700;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ft_80089914 = 0x80089914;
constexpr u32 pl_80038914 = 0x80038914;
constexpr u32 pl_8003DFF4 = 0x8003DFF4;
constexpr u32 pl_8003EA40 = 0x8003EA40;
constexpr u32 pl_8003ED0C = 0x8003ED0C;
constexpr u32 pl_8003FE40 = 0x8003FE40;
constexpr u32 pl_8003FE64 = 0x8003FE64;
constexpr u32 pl_800403FC = 0x800403FC;
constexpr u32 pl_80040D8C = 0x80040D8C;
constexpr u32 pl_80040FBC = 0x80040FBC;
constexpr u32 pl_800410F4 = 0x800410F4;
constexpr u32 gm_8016B0D4 = 0x8016B0D4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 ifMagnify_802FB6E8 = 0x802FB6E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 pl_803BCE70 = 0x803BCE70;  // s32 x 16: entry index per attack id 1-16, -1 = none
constexpr u32 pltrick_file = 0x803BCEB0;
constexpr u32 pltrick_slot_condition = 0x803BCEBC;
constexpr u32 pltrick_attack_condition = 0x803BCEDC;
}  // namespace at

namespace f = fighter;
namespace a = match_stats::action;
namespace t = match_stats::attack_tally;
namespace h = match_stats::hit_record;

// The special ids form a half-open range, 100 to 115. Their counters are found from the raw id,
// not from the id less 100.
constexpr u32 kSpecialFirst = 100;
constexpr u32 kSpecialEnd = 116;
// The last id below the special range, and the highest one for which a byte of victims is kept.
constexpr u32 kChargedAttack = 99;
// This and the next two constants are the line numbers handed to __assert along with pltrick_file.
constexpr u32 kVictimSlotLine = 126;
constexpr u32 kQueryLine = 137;
constexpr u32 kEntryLine = 417;
constexpr u32 kState253 = 253;
constexpr u32 kThresholdOffset = 20;  // f32 in the common player data
constexpr u32 kEntryValue = 8;        // u32 in the fighter's table entry

// The five flags of the word a tally counts, by word bit, in counting order.
constexpr u32 kTallyBits[5] = {20, 21, 23, 22, 19};

// The count is unsigned and has no upper stop, so it would wrap from 0xFFFFFFFF to 0.
u32 add_one(Cpu& cpu, u32 addr) {
  const u32 v = rt::read32(cpu, addr) + 1;
  rt::write32(cpu, addr, v);
  return v;
}

// One attack statistics word (at `word`) counted into a tally. An attack id
// beyond the per-id counts (no game data uses one) is counted in the total
// and the flags only, so that it cannot count into the words that follow.
void tally(Cpu& cpu, u32 tally_addr, u32 word) {
  add_one(cpu, tally_addr + t::total);
  // Guest words are big-endian, so the byte at offset 3 is the lowest one: a word of 0x0000080B
  // carries attack id 11.
  const u32 attack = rt::read8(cpu, word + 3);
  if (attack < t::kAttackIds) add_one(cpu, tally_addr + t::by_attack + 4 * attack);
  for (u32 i = 0; i < 5; ++i)
    if (rt::read_bits(cpu, word, 0, kTallyBits[i], 1, false) != 0) add_one(cpu, tally_addr + t::flag_counts + 4 * i);
}

// Gives exactly 1 or 0, because the value is passed on to guest routines as an argument.
u32 is_sub(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::is_sub_fighter) ? 1 : 0; }
u32 slot_of(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + f::player_slot); }

// A null record reads as having no bit set, so callers may pass the record address on without
// testing it.
bool record_bit(Cpu& cpu, u32 record, u32 bit) {
  return record != 0 && rt::read_bits(cpu, record, 0, bit, 1, false) != 0;
}

// pl_80037B2C's blocks.
namespace victim_query {
// Each block is named by its guest address. The function holds the address of the next block in pc
// and switches on it, and a guest call made inside a block names the block at which it returns.
constexpr u32 kEntry = 0x80037B2C;
constexpr u32 kBelowEight = 0x80037B58;
constexpr u32 kInRange = 0x80037B60;
constexpr u32 kTest = 0x80037B64;
constexpr u32 kAssert = 0x80037B6C;
constexpr u32 kAttack = 0x80037B84;
constexpr u32 kBit = 0x80037B8C;
constexpr u32 kExit = 0x80037BA4;
constexpr u32 kFrame = 40;
}  // namespace victim_query

// Asks whether the player in slot r4 is among the victims of attack id r5 in the statistics at r3.
// The answer is the slot's mask bit rather than 0 or 1, so a caller should test it against zero.
// pl_80038144 sets these bits.
void pl_80037B2C(Cpu& cpu) {
  namespace b = victim_query;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      // The link register is stored at offset 4 from the stack pointer before the frame is opened.
      // Once r1 has dropped by kFrame the same word lies at kFrame + 4, which is where the exit
      // block looks for it.
      case b::kEntry:
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        // From here r0 holds the outcome of the slot check: it stays 0 for a slot that is negative
        // or above 7, and kInRange turns it to 1. The old r0, the link register, has to be saved
        // before this.
        r.gpr[0] = 0;
        open_frame(cpu, b::kFrame);
        save_gpr(cpu, 31, 36);
        r.gpr[31] = r.gpr[5];
        save_gpr(cpu, 30, 32);
        r.gpr[30] = r.gpr[4];
        // The compare sets the guest's condition register; the branch itself is chosen by the
        // matching C++ test below.
        ppc::cmpw(r, 0, r.gpr[30], 0);
        save_gpr(cpu, 29, 28);
        r.gpr[29] = r.gpr[3];
        pc = i32(r.gpr[30]) < 0 ? b::kTest : b::kBelowEight;
        break;
      case b::kBelowEight:
        ppc::cmpw(r, 0, r.gpr[30], 8);
        pc = i32(r.gpr[30]) < 8 ? b::kInRange : b::kTest;
        break;
      case b::kInRange:
        r.gpr[0] = 1;
        pc = b::kTest;
        break;
      case b::kTest:
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::kAttack : b::kAssert;
        break;
      case b::kAssert:
        r.gpr[5] = at::pltrick_slot_condition;
        r.gpr[3] = at::pltrick_file;
        r.gpr[4] = kQueryLine;
        // Should __assert return, control goes on with the attack test as if the slot had passed.
        rt::call_guest(cpu, at::__assert, b::kAttack);
        pc = b::kAttack;
        break;
      case b::kAttack:
        ppc::cmpw(r, 0, r.gpr[31], 100);
        pc = i32(r.gpr[31]) < 100 ? b::kBit : b::kExit;
        break;
      case b::kBit:
        r.gpr[3] = r.gpr[29] + r.gpr[31];
        // One byte per attack id holds one bit per slot. For slot 2 the mask is 4, so a byte of
        // 0x05 gives 4, meaning hit, and a byte of 0x03 gives 0.
        r.gpr[0] = r.gpr[30] & 0xFF;
        r.gpr[4] = rt::read8(cpu, r.gpr[3] + a::victims_by_attack);
        r.gpr[0] = ppc::slw(1, r.gpr[0]);
        r.gpr[3] = r.gpr[0] & r.gpr[4];
        pc = b::kExit;
        break;
      case b::kExit:
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_gpr(cpu, 31, 36);
        restore_gpr(cpu, 30, 32);
        restore_gpr(cpu, 29, 28);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("pl_80037B2C", pc);
    }
  }
}

// Guest entry to tally: r3 is the tally's address and r4 the address of the attack word, not the
// word itself.
void pl_80037BC0(Cpu& cpu) { tally(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// pl_80037C60's blocks.
namespace attack_use {
// Block addresses, used in the same way as those of victim_query.
constexpr u32 kEntry = 0x80037C60;
constexpr u32 kMarks = 0x80037C80;
constexpr u32 kMark80 = 0x80037C94;
constexpr u32 kTest40 = 0x80037CA4;
constexpr u32 kMark40 = 0x80037CB0;
constexpr u32 kTest20 = 0x80037CC0;
constexpr u32 kMark20 = 0x80037CCC;
constexpr u32 kTest10 = 0x80037CDC;
constexpr u32 kMark10 = 0x80037CE8;
constexpr u32 kAttackId = 0x80037CF8;
constexpr u32 kRepeat = 0x80037D04;
constexpr u32 kRange = 0x80037D10;
constexpr u32 kSub = 0x80037D18;
constexpr u32 kSpecial = 0x80037D24;
constexpr u32 kTally = 0x80037D3C;
constexpr u32 kFlag0 = 0x80037D74;
constexpr u32 kTest1 = 0x80037D80;
constexpr u32 kFlag1 = 0x80037D8C;
constexpr u32 kTest2 = 0x80037D98;
constexpr u32 kFlag2 = 0x80037DA4;
constexpr u32 kTest3 = 0x80037DB0;
constexpr u32 kFlag3 = 0x80037DBC;
constexpr u32 kTest4 = 0x80037DC8;
constexpr u32 kFlag4 = 0x80037DD4;
constexpr u32 kExit = 0x80037DE0;
constexpr u32 kFrame = 40;
}  // namespace attack_use

// Notes the start of an attack for the object in r3; r4 is an attack word whose low byte is the id
// to compare against. The sticky marks are set first and whatever the id is. The counting comes
// after and is skipped when the id is 0 or equals the one in r4.
void pl_80037C60(Cpu& cpu) {
  namespace b = attack_use;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Loads the byte, keeps the masked bit in r0 as 0 or 1 and sets CR0.
  const auto bit = [&](u32 addr, u8 mask) {
    const u32 byte = rt::read8(cpu, addr);
    r.gpr[0] = ppc::record(r, (byte & mask) != 0 ? 1 : 0);
    return r.gpr[0] != 0;
  };
  // The mark is ORed in, so marks set by earlier attacks remain. It needs r3 to hold the
  // statistics address still, as does count below.
  const auto mark = [&](u8 mask) {
    r.gpr[4] = 1;
    r.gpr[0] = rt::read8(cpu, r.gpr[3] + a::sticky_flags) | mask;
    rt::write8(cpu, r.gpr[3] + a::sticky_flags, u8(r.gpr[0]));
  };
  const auto count = [&](u32 offset) {
    r.gpr[4] = rt::read32(cpu, r.gpr[3] + offset);
    r.gpr[0] = r.gpr[4] + 1;
    rt::write32(cpu, r.gpr[3] + offset, r.gpr[0]);
  };
  // Third byte of the move word. Its bits 0x20, 0x40 and 0x80 become marks 0x80, 0x40 and 0x20, in
  // reversed order, and bit 0x01 of the byte before it becomes 0x10. A third byte of 0x60 thus
  // gives marks of 0xC0.
  const u32 fp_flags = f::move_info + 2;
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        enter_frame(cpu, b::kFrame);
        save_gpr(cpu, 31, 36);
        // The passed word is parked on the stack because r4 need not survive the call below.
        rt::write32(cpu, r.gpr[1] + 12, r.gpr[4]);
        r.gpr[31] = rt::read32(cpu, r.gpr[3] + 0x2C);
        r.gpr[3] = rt::read8(cpu, r.gpr[31] + f::player_slot);
        rt::call_guest(cpu, at::Player_GetActionStats, b::kMarks);
        pc = b::kMarks;
        break;
      case b::kMarks:
        r.gpr[0] = rt::read32(cpu, r.gpr[1] + 12);
        rt::write32(cpu, r.gpr[1] + 24, r.gpr[0]);
        pc = bit(r.gpr[31] + fp_flags, 0x20) ? b::kMark80 : b::kTest40;
        break;
      case b::kMark80: mark(0x80); pc = b::kTest40; break;
      case b::kTest40: pc = bit(r.gpr[31] + fp_flags, 0x40) ? b::kMark40 : b::kTest20; break;
      case b::kMark40: mark(0x40); pc = b::kTest20; break;
      case b::kTest20: pc = bit(r.gpr[31] + fp_flags, 0x80) ? b::kMark20 : b::kTest10; break;
      case b::kMark20: mark(0x20); pc = b::kTest10; break;
      case b::kTest10: pc = bit(r.gpr[31] + f::move_info + 1, 0x01) ? b::kMark10 : b::kAttackId; break;
      case b::kMark10: mark(0x10); pc = b::kAttackId; break;
      case b::kAttackId:
        r.gpr[4] = rt::read8(cpu, r.gpr[31] + f::state_attack_byte);
        ppc::cmplw(r, 0, r.gpr[4], 0);
        pc = r.gpr[4] != 0 ? b::kRepeat : b::kExit;
        break;
      case b::kRepeat:
        // Offset 27 is the low byte of the word that kMarks copied to offset 24, the id to compare
        // with. An equal id means that the same attack goes on, so it is not counted again.
        r.gpr[0] = rt::read8(cpu, r.gpr[1] + 27);
        ppc::cmplw(r, 0, r.gpr[4], r.gpr[0]);
        pc = r.gpr[4] != r.gpr[0] ? b::kRange : b::kExit;
        break;
      case b::kRange:
        ppc::cmplw(r, 0, r.gpr[4], kSpecialFirst);
        pc = r.gpr[4] < kSpecialFirst ? b::kTally : b::kSub;
        break;
      // Special ids are counted for the main fighter only, while ids below 100 are counted for a
      // sub-fighter too.
      case b::kSub: pc = bit(r.gpr[31] + f::is_sub_fighter.offset, f::is_sub_fighter.mask) ? b::kExit : b::kSpecial; break;
      case b::kSpecial:
        // Ids above the special uses (no fighter data has one) count nowhere.
        if (r.gpr[4] >= kSpecialEnd) {
          pc = b::kExit;
          break;
        }
        // Id 113 counts in the word 452 bytes past counter_row, the same word that pl_800386E8 and
        // pl_800386D8 read for it.
        r.gpr[0] = r.gpr[4] * 4;
        r.gpr[4] = r.gpr[3] + r.gpr[0];
        r.gpr[3] = rt::read32(cpu, r.gpr[4] + a::counter_row);
        r.gpr[0] = r.gpr[3] + 1;
        rt::write32(cpu, r.gpr[4] + a::counter_row, r.gpr[0]);
        pc = b::kExit;
        break;
      case b::kTally:
        // The move word is copied to offset 20, so offset 23 is its id byte and offset 22 the byte
        // with the five flags. This does the work of tally in step with the guest's registers.
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + f::move_info);
        rt::write32(cpu, r.gpr[1] + 20, r.gpr[0]);
        r.gpr[4] = rt::read32(cpu, r.gpr[3] + t::total);
        r.gpr[0] = r.gpr[4] + 1;
        rt::write32(cpu, r.gpr[3] + t::total, r.gpr[0]);
        r.gpr[0] = u32(rt::read8(cpu, r.gpr[1] + 23)) * 4;
        r.gpr[5] = r.gpr[3] + r.gpr[0];
        r.gpr[4] = rt::read32(cpu, r.gpr[5] + t::by_attack);
        r.gpr[0] = r.gpr[4] + 1;
        rt::write32(cpu, r.gpr[5] + t::by_attack, r.gpr[0]);
        // The masks 0x08, 0x04, 0x01, 0x02 and 0x10, tested in this order, are word bits 20, 21,
        // 23, 22 and 19 counted from the top. This is the order of kTallyBits, so both ways of
        // counting fill the same flag counters.
        pc = bit(r.gpr[1] + 22, 0x08) ? b::kFlag0 : b::kTest1;
        break;
      case b::kFlag0: count(t::flag_counts); pc = b::kTest1; break;
      case b::kTest1: pc = bit(r.gpr[1] + 22, 0x04) ? b::kFlag1 : b::kTest2; break;
      case b::kFlag1: count(t::flag_counts + 4); pc = b::kTest2; break;
      case b::kTest2: pc = bit(r.gpr[1] + 22, 0x01) ? b::kFlag2 : b::kTest3; break;
      case b::kFlag2: count(t::flag_counts + 8); pc = b::kTest3; break;
      case b::kTest3: pc = bit(r.gpr[1] + 22, 0x02) ? b::kFlag3 : b::kTest4; break;
      case b::kFlag3: count(t::flag_counts + 12); pc = b::kTest4; break;
      case b::kTest4: pc = bit(r.gpr[1] + 22, 0x10) ? b::kFlag4 : b::kExit; break;
      case b::kFlag4: count(t::flag_counts + 16); pc = b::kExit; break;
      case b::kExit:
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_gpr(cpu, 31, 36);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("pl_80037C60", pc);
    }
  }
}

// An item's attack word, credited to its owner: tallied whatever its id.
void pl_80037DF4(Cpu& cpu) {
  // r3 is the object of the fighter credited and r4 the address of the attack word.
  constexpr u32 self = at::pl_80037DF4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 word = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 stats = call_from<self, at::Player_GetActionStats>(cpu, {slot_of(cpu, fp)});
  // tally reads its word from guest memory, so the copy is placed in this routine's own frame,
  // above the frame's first two words.
  const u32 copy = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, copy, rt::read32(cpu, word));
  tally(cpu, stats + a::started, copy);
}

// Adds to the marked count of the started tally. The marked counts of hits and connected are
// raised elsewhere, from the marked bit of the hit's record.
void pl_80037ECC(Cpu& cpu) {
  constexpr u32 self = at::pl_80037ECC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 stats = call_from<self, at::Player_GetActionStats>(cpu, {slot_of(cpu, fp)});
  add_one(cpu, stats + a::started + t::marked);
}

// The victim's snapshot of the hit (its copy of the attacker's record, or a
// cleared record), with the facts of the hit the record alone does not hold.
void fn_80037F00(Cpu& cpu) {
  // Both fighters are given as addresses of fighter data, not as objects, and the attacker may be
  // 0. The source record may be 0 as well, in which case the copy is cleared.
  constexpr u32 self = at::fn_80037F00;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 attacker = cpu.regs.gpr[3];
  const u32 victim = cpu.regs.gpr[4];
  const u32 source = cpu.regs.gpr[5];
  const u32 behind = cpu.regs.gpr[6];
  const u32 previous_attacker = cpu.regs.gpr[7];
  const u32 copy = victim + f::last_hit_block;
  f64 previous = 0.0;
  // Must be read before the copy is overwritten, since it belongs to the hit before this one.
  // Outside hitstun it counts as 0.
  if (flag(cpu, victim, f::in_hitstun)) previous = f32_at(cpu, copy + h::value8);
  if (source != 0) {
    rt::guest_memmove(cpu, copy, source, h::kSize);
  } else {
    rt::write32(cpu, copy + h::w0, 0);
    rt::write32(cpu, copy + h::victim_percent, 0);
    store_f32(cpu, copy + h::value8, 0.0);
    // A cleared record names no player, which takes kNoSlot because 0 is a real slot.
    rt::write32(cpu, copy + h::slot, match_stats::kNoSlot);
    // These are the bits 128 to 140 from the start of the record, beginning with the top bit of
    // byte 16. They are cleared one at a time, which leaves the neighbouring bits as they were.
    for (const u32 bit : {128u, 139u, 129u, 130u, 131u, 132u, 133u, 134u, 135u, 136u, 137u, 138u, 140u})
      rt::write_bits(cpu, copy, 0, bit, 1, 0);
  }
  // Replaces whatever the source record held here. The fraction is cut off, not rounded: 57.9 is
  // stored as 57.
  rt::write32(cpu, copy + h::victim_percent, u32(ppc::truncate_to_i32(f32_at(cpu, victim + f::percent))));
  rt::write_bits(cpu, copy, 0, h::kBehindBit, 1, behind & 0xFF);
  // This and the tests after it only set their bits, so a bit that came over with the source
  // record stays set even if its test fails here.
  if (call_from<self, at::ifMagnify_802FB6E8>(cpu, {slot_of(cpu, victim)}) != 0)
    rt::write_bits(cpu, copy, 0, h::kMagnifiedBit, 1, 1);
  if (rt::read32(cpu, victim + f::motion_state_id) == kState253) rt::write_bits(cpu, copy, 0, h::kState253Bit, 1, 1);
  // Three things must hold: the attacker's slot differs from the previous one, the record is
  // marked, and the value kept from the hit before reaches the threshold in the common data.
  if (previous_attacker != rt::read32(cpu, victim + f::last_attacker_slot) && record_bit(cpu, copy, h::kMarkedBit)) {
    const u32 common = call_from<self, at::pl_80038914>(cpu);
    if (previous >= f32_at(cpu, common + kThresholdOffset)) rt::write_bits(cpu, copy, 0, h::kThresholdBit, 1, 1);
  }
  if (attacker != 0) {
    const u32 attacker_gobj = rt::read32(cpu, attacker + f::gobj);
    // The victim's received attack has to be up to date by now; pl_80038144 stores it before it
    // calls this routine.
    const u32 attack = rt::read8(cpu, victim + f::received_attack + 3);
    if (call_from<self, at::ft_80089914>(cpu, {attacker_gobj, attack}) != 0) {
      // The bit is left alone when the attacker is the one holding the victim in a grab.
      const u32 holder = rt::read32(cpu, victim + f::grab_holder);
      if (holder == 0 || holder != attacker_gobj) rt::write_bits(cpu, copy, 0, h::kAttackerBit, 1, 1);
    }
    // Set in the attacker's record after the copy was taken. A later hit with the same record then
    // stops at the first test of count_connected.
    rt::write_bits(cpu, source, 0, h::kRecordedBit, 1, 1);
  }
}

// Attack ids 51-61, 96 and 97 never count as from behind.
bool counts_behind(u32 attack) { return (attack < 51 || attack > 61) && attack != 96 && attack != 97; }

// The hit counted into `connected` while its record has not connected
// before and the attack id has not connected more often than it started.
template <u32 Self, u32 TallySite>
void count_connected(Cpu& cpu, u32 stats, u32 word, u32 record, u32 slot, u32 sub, u32 attack) {
  // A null record passes this test, so such a hit is held back only by the comparison with the
  // started count.
  if (record_bit(cpu, record, h::kRecordedBit)) return;
  const u32 offset = t::by_attack + 4 * attack;
  // With 3 starts and 2 connections of an id the hit is counted; at 3 and 3 it is not. The id is
  // used as an index unchecked, and both callers pass ids of at most 99.
  if (rt::read32(cpu, stats + a::connected + offset) >= rt::read32(cpu, stats + a::started + offset)) return;
  // TallySite tells this call apart from the caller's own call of the same routine, which is site
  // 0.
  call_from<Self, at::pl_80037BC0, TallySite>(cpu, {stats + a::connected, word});
  if (record_bit(cpu, record, h::kMarkedBit)) add_one(cpu, stats + a::connected + t::marked);
  call_from<Self, at::pl_8003DFF4>(cpu, {slot, sub, attack});
}

// Records one hit on a fighter: r3 is the attacker's object or 0, r4 the victim's, r5 the attack
// word by value, r6 the attacker's hit record, r7 the attack instance and r9 the previous
// attacker's slot. r8 is not read.
void pl_80038144(Cpu& cpu) {
  constexpr u32 self = at::pl_80038144;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  rt::Regs& r = cpu.regs;
  const u32 attacker_gobj = r.gpr[3];
  const u32 victim_gobj = r.gpr[4];
  const u32 record = r.gpr[6];
  const u16 number = u16(r.gpr[7]);
  const u32 previous_attacker = r.gpr[9];
  const u32 word = r.gpr[1] + 8;
  // The word arrives in a register; it is put in the frame so that its id byte can be read from
  // memory.
  rt::write32(cpu, word, r.gpr[5]);
  const u32 fa = attacker_gobj != 0 ? gobj_user_data(cpu, attacker_gobj) : 0;
  const u32 fv = gobj_user_data(cpu, victim_gobj);
  const u32 attack = rt::read8(cpu, word + 3);
  u32 behind = 0;
  if (fa != 0 && attack != 0) {
    // Multiplying by the victim's facing turns both positions into distances along its line of
    // sight. Facing 1 with the attacker at 10 and the victim at 20 gives 10 < 20, from behind;
    // facing -1 gives -10 and -20, from the front. Equal positions count as the front.
    const f64 facing = f32_at(cpu, fv + f::facing_dir);
    const f64 ax = ppc::fmuls(facing, f32_at(cpu, fa + f::cur_pos));
    const f64 vx = ppc::fmuls(facing, f32_at(cpu, fv + f::cur_pos));
    if (ax < vx && counts_behind(attack)) behind = 1;
    // Runs ahead of the repeat test, so it is called for repeated hits of one instance as well.
    call_from<self, at::pl_800410F4>(cpu, {slot_of(cpu, fa), is_sub(cpu, fa), slot_of(cpu, fv), is_sub(cpu, fv), attack});
  }
  // A repeat is a hit whose instance the victim has already stored. Instance 0 identifies nothing
  // and is treated as new each time.
  const bool seen = number != 0 && number == rt::read16(cpu, fv + f::received_attack_instance);
  if (!seen) {
    // Stored even without an attacker, and before the tallies and fn_80037F00, which read the
    // attack back from the victim.
    rt::write32(cpu, fv + f::received_attack, rt::read32(cpu, word));
    rt::write16(cpu, fv + f::received_attack_instance, number);
  }
  if (!seen && fa != 0 && rt::read8(cpu, fv + f::received_attack + 3) != 0) {
    const u32 slot = slot_of(cpu, fa);
    const u32 sub = is_sub(cpu, fa);
    // The order of the tests matters, because the second routine is called only when the first
    // gives nonzero. The slot and sub-fighter flag of the attacker are passed on only if both
    // fighters share a team.
    if (call_from<self, at::gm_8016B168>(cpu) != 0 && call_from<self, at::gm_8016B0D4>(cpu) != 0 &&
        rt::read8(cpu, fa + f::team) == rt::read8(cpu, fv + f::team))
      call_from<self, at::pl_80040D8C>(cpu, {slot, sub});
    if (attack < kSpecialFirst) {
      // Both look-ups come before the tallies; they give the same record.
      const u32 stats = call_from<self, at::Player_GetActionStats, 0>(cpu, {slot});
      const u32 counters = call_from<self, at::Player_GetActionStats, 1>(cpu, {slot});
      const u32 copy = r.gpr[1] + 12;
      // The tallies work from the word as stored in the victim, copied next to the first one in
      // the frame.
      rt::write32(cpu, copy, rt::read32(cpu, fv + f::received_attack));
      call_from<self, at::pl_80037BC0, 0>(cpu, {stats + a::hits, copy});
      if (record_bit(cpu, record, h::kMarkedBit)) add_one(cpu, stats + a::hits + t::marked);
      const u32 j = rt::read8(cpu, copy + 3);
      if (j == kChargedAttack) call_from<self, at::pl_8003FE40>(cpu, {slot, sub});
      // hits has just counted this hit without a limit; connected takes it only under the
      // conditions of count_connected.
      count_connected<self, 1>(cpu, stats, copy, record, slot, sub, j);
      // This line and the next each raise one counter of a pair, so every hit that gets here is
      // classed once by side and once by attack id.
      add_one(cpu, counters + (behind != 0 ? a::hits_behind : a::hits_front));
      add_one(cpu, counters + (attack == 8 || attack == 11 ? a::hits_attack_8_11 : a::hits_other));
      const u32 victim_slot = slot_of(cpu, fv);
      const u32 victim_attack = rt::read8(cpu, fv + f::received_attack + 3);
      // Slots must be below 8 because the victims of an attack are kept as the bits of a single
      // byte.
      if (victim_slot >= 8) call_from<self, at::__assert>(cpu, {at::pltrick_file, kVictimSlotLine, at::pltrick_slot_condition});
      if (victim_attack <= kChargedAttack) {
        // A victim in slot 3 ORs in the value 8. Hitting the same player again changes nothing, so
        // the byte tells who was hit and not how often.
        const u32 bits = counters + a::victims_by_attack + victim_attack;
        rt::write8(cpu, bits, u8(rt::read8(cpu, bits) | ppc::slw(1, victim_slot)));
      }
      const u32 vsub = is_sub(cpu, fv);
      call_from<self, at::pl_8003FE64>(cpu, {slot, sub});
      // The victim's percent travels in the first float register. Both halves are set, as a
      // PowerPC single load does, and it is done right before the call so that no other call comes
      // between.
      r.fpr[1].ps0 = r.fpr[1].ps1 = f32_at(cpu, fv + f::percent);
      call_from<self, at::pl_8003ED0C>(cpu, {slot, sub, victim_slot, vsub});
      call_from<self, at::pl_8003EA40>(cpu, {slot, sub, victim_slot, vsub, rt::read32(cpu, record + h::slot)});
      // Read anew from the victim, so the two calls below see the attack as it stands after the
      // calls above.
      const u32 last = rt::read8(cpu, fv + f::received_attack + 3);
      call_from<self, at::pl_800403FC>(cpu, {slot, sub, victim_slot, vsub, last});
      call_from<self, at::pl_80040FBC>(cpu, {slot, sub, victim_slot, vsub, last});
    }
  }
  // Reached for each hit, including repeats, special ids and hits without an attacker, so the
  // victim's snapshot follows the latest hit even when nothing was tallied.
  call_from<self, at::fn_80037F00>(cpu, {fa, fv, record, behind, previous_attacker});
}

// Counts a hit for the fighter object in r3 with no victim involved: r4 is the attack word by
// value and r5 the hit record, which may be 0. Only the hits and connected tallies change, not the
// counts by side or the victims.
void pl_800384DC(Cpu& cpu) {
  constexpr u32 self = at::pl_800384DC;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[5];
  const u32 word = r.gpr[1] + 8;
  rt::write32(cpu, word, r.gpr[4]);
  const u32 copy = r.gpr[1] + 12;
  rt::write32(cpu, copy, rt::read32(cpu, word));
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 attack = rt::read8(cpu, word + 3);
  // Id 0 and the ids from 100 up are left out of the tallies.
  if (attack != 0 && attack <= kChargedAttack) {
    const u32 slot = slot_of(cpu, fp);
    const u32 sub = is_sub(cpu, fp);
    const u32 stats = call_from<self, at::Player_GetActionStats>(cpu, {slot});
    call_from<self, at::pl_80037BC0, 0>(cpu, {stats + a::hits, copy});
    if (record_bit(cpu, record, h::kMarkedBit)) add_one(cpu, stats + a::hits + t::marked);
    if (attack == kChargedAttack) call_from<self, at::pl_8003FE40>(cpu, {slot, sub});
    count_connected<self, 1>(cpu, stats, copy, record, slot, sub, attack);
  }
  // Must follow the counting: if the record passed in is this fighter's own, setting the bit
  // earlier would make count_connected return at once. It is set even when the id was not counted.
  rt::write_bits(cpu, fp + f::hit_stat_record, 0, h::kRecordedBit, 1, 1);
}

// Looks up a value for attack id r4, from 1 to 16, of the fighter object in r3.
void pl_80038628(Cpu& cpu) {
  constexpr u32 self = at::pl_80038628;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  // The subtraction is unsigned, so id 0 wraps to 0xFFFFFFFF and fails the check just as 17 does.
  if (n - 1 > 15) call_from<self, at::__assert>(cpu, {at::pltrick_file, kEntryLine, at::pltrick_attack_condition});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 index = rt::read32(cpu, at::pl_803BCE70 + 4 * (n - 1));
  // The table's -1 means that the attack has no entry, and the answer is then 1 without a look-up.
  if (index == 0xFFFFFFFF) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 entry = call_from<self, at::ftData_80085FD4>(cpu, {fp, index});
  cpu.regs.gpr[3] = rt::read32(cpu, entry + kEntryValue);
}

// r3 is the statistics address and r4 the raw id, as when pl_80037C60 counts: id 100 reads the
// word 400 bytes past counter_row.
void pl_800386D8(Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + a::counter_row + 4 * cpu.regs.gpr[4]);
}

// Adds the starts of attack 99 to the counters of the special ids 113 and 114. The first comes
// from the started tally and the other two from counter_row.
void pl_800386E8(Cpu& cpu) {
  const u32 stats = cpu.regs.gpr[3];
  const u32 charged = rt::read32(cpu, stats + a::started + t::by_attack + 4 * kChargedAttack);
  const u32 first = rt::read32(cpu, stats + a::counter_row + 4 * 113);
  const u32 second = rt::read32(cpu, stats + a::counter_row + 4 * 114);
  cpu.regs.gpr[3] = charged + first + second;
}

// Sums the per-id counts of the tally at r3 over the ids r4 to r5, both included: 3 to 5 adds
// three words, and a first id above the last gives 0.
void fn_80038700(Cpu& cpu) {
  const u32 tally_addr = cpu.regs.gpr[3];
  u32 sum = 0;
  // The wider loop variable lets k step past an upper bound of 0x7FFFFFFF without overflow, so the
  // loop still ends.
  for (i64 k = i32(cpu.regs.gpr[4]); k <= i32(cpu.regs.gpr[5]); ++k)
    sum += rt::read32(cpu, tally_addr + t::by_attack + 4 * u32(k));
  cpu.regs.gpr[3] = sum;
}

// A port that answers in r3 is registered as such; the rest are entered as returning nothing.
constexpr Port kPorts[] = {
    {at::pl_80037B2C, pl_80037B2C, rt::return_kind::r3},
    {at::pl_80037BC0, pl_80037BC0, rt::return_kind::none},
    {at::pl_80037C60, pl_80037C60, rt::return_kind::none},
    {at::pl_80037DF4, pl_80037DF4, rt::return_kind::none},
    {at::pl_80037ECC, pl_80037ECC, rt::return_kind::none},
    {at::fn_80037F00, fn_80037F00, rt::return_kind::none},
    {at::pl_80038144, pl_80038144, rt::return_kind::none},
    {at::pl_800384DC, pl_800384DC, rt::return_kind::none},
    {at::pl_80038628, pl_80038628, rt::return_kind::r3},
    {at::pl_800386D8, pl_800386D8, rt::return_kind::r3},
    {at::pl_800386E8, pl_800386E8, rt::return_kind::r3},
    {at::fn_80038700, fn_80038700, rt::return_kind::r3},
};
// Keeps the table in order of guest address at build time, so a new port has to go in at its
// sorted place.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_pltrick
