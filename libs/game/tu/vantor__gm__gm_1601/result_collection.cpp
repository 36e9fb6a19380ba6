// Filling match result records: from a live match, and from plain arguments
// for the results screen's debug entry.
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/pad_origin.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"
#include "game/tu/vantor__gm__gm_1601/save_totals.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

namespace collection {
// Builds a record in two ways that meet in rank_record. gm_80166378 clears the entries, copies
// each slot's counters, folds the knock-out counts into totals and only then computes scores and
// keys, because those read the totals. gm_80166A98 skips the counters and derives scores and keys
// straight from the given places. The ranking steps add to ranks and team sums in place, so both
// paths must hand them entries that start at zero.
constexpr u32 kRecordSize = 8828;
constexpr u32 kEntriesSize = 0x3F0;
constexpr u32 kTeamsSize = 0x3C;
constexpr u32 kBonusBytes = 0x448;
constexpr u32 match_standing = 0x07;     // u8 of the record
constexpr u32 slot_costume = 0x03;       // costume in bits 7-2, two flags in bits 1 and 0
constexpr u32 slot_damage = 0x0C;        // u16
constexpr u32 slot_input = 0x0E;         // u16
constexpr u32 slot_knock_outs = 0x10;    // u16 per slot
constexpr u32 slot_opponent_kos = 0x20;  // u32
constexpr u32 slot_bonus_share = 0x34;   // u8
// A slot's frame count with all bits set is replaced by the match's own count.
constexpr u32 kNoFrameCount = 0xFFFFFFFF;
constexpr u32 kInputRatingScale = 0x3CFDF3B6;  // 0.031f
constexpr f64 kPercent = 100.0;
constexpr f64 kTenths = 10.0;
constexpr f64 kFrames = 60.0;
constexpr u32 kFramesPerSecond = 60;
// The debug entry's special kinds.
constexpr u32 kNoKind = 33;
constexpr u32 kSwappedKind = 19;
constexpr u32 kSwappedTo = 18;
constexpr u32 kSwappedByte = 7;
// Place 0 scores 10, place 1 scores 9, and so on, so a better place gives a greater score.
constexpr u32 kPlacingBase = 10;
// Matches the 6 - i at the end of fn_801656A8's key, so here too the lower slot wins a tie.
constexpr u32 kKeyBias = 6;
}  // namespace collection

namespace {
void set_costume(Cpu& cpu, u32 entry, u32 costume) {
  const u32 a = entry + collection::slot_costume;
  // The two flag bits survive: costume 5 over a byte of 0x03 gives 0x14 | 0x03 = 0x17. Costume
  // bits above the sixth are dropped.
  rt::write8(cpu, a, u8((rt::read8(cpu, a) & 0x03) | (costume << 2 & 0xFC)));
}
void set_costume_bit(Cpu& cpu, u32 entry, u32 mask, u32 on) {
  const u32 a = entry + collection::slot_costume;
  // Only the lowest bit of the value decides, so 2 clears the flag just as 0 does.
  rt::write8(cpu, a, u8((rt::read8(cpu, a) & ~mask) | ((on & 1) != 0 ? mask : 0)));
}
// The ranking steps both fillers end with.
template <u32 Self>
void rank_record(Cpu& cpu, u32 record) {
  // The order matters. Slot ranks come from scores, slot placements from ranks and keys, team sums
  // from the slots, then team ranks and placements from those sums.
  call_from<Self, at::fn_80165AC0>(cpu, {record});
  call_from<Self, at::fn_80165D60>(cpu, {record});
  call_from<Self, at::fn_80165E7C>(cpu, {record});
  call_from<Self, at::fn_80165FA4>(cpu, {record});
  call_from<Self, at::fn_801661E0>(cpu, {record});
}

constexpr u32 kCollect = at::gm_80166378;
template <u32 Getter>
u32 slot_value(Cpu& cpu, u32 i) {
  return call_from<kCollect, Getter>(cpu, {i});
}
template <u32 Getter>
void store_word(Cpu& cpu, u32 addr, u32 i) {
  rt::write32(cpu, addr, slot_value<Getter>(cpu, i));
}
template <u32 Getter>
void store_seconds(Cpu& cpu, u32 addr, u32 i) {
  // Whole seconds, with the remainder dropped: 119 frames are stored as 1.
  rt::write32(cpu, addr, slot_value<Getter>(cpu, i) / collection::kFramesPerSecond);
}
// Ten times the getter's float, made unsigned by the guest routine.
template <u32 Getter, u32 K>
void store_tenths(Cpu& cpu, u32 addr, u32 i) {
  // The getter leaves its float in f1, where the conversion expects it, so nothing may run between
  // the two calls.
  call_from<kCollect, Getter>(cpu, {i});
  // The multiplication comes after the conversion, so the fraction is already gone: 2.7 is stored
  // as 20, not 27.
  rt::write32(cpu, addr, 10 * call_from<kCollect, at::__cvt_fp2unsigned, K>(cpu));
}
// The getter's float as tenths of frames.
template <u32 Getter, u32 K>
void store_frame_tenths(Cpu& cpu, u32 addr, u32 i) {
  call_from<kCollect, Getter>(cpu, {i});
  const f64 x = cpu.regs.fpr[1].ps0;
  // Here the scaling comes before the conversion and keeps the fraction: 0.25 becomes 2.5, then
  // 150.
  set_f1(cpu, ppc::fmuls(collection::kFrames, ppc::fmuls(collection::kTenths, x)));
  rt::write32(cpu, addr, call_from<kCollect, at::__cvt_fp2unsigned, K>(cpu));
}

// The player's own counters, flags and bonus statistics into its entry.
void collect_slot(Cpu& cpu, u32 record, u32 i) {
  namespace c = collection;
  const u32 e = slot_entry(record, i);
  rt::write8(cpu, e + player_result::slot_type, u8(slot_value<at::Player_GetPlayerSlotType>(cpu, i)));
  // An absent slot keeps only its type; the rest of its entry stays at the zeros from the
  // clearing.
  if (rt::read8(cpu, e + player_result::slot_type) == player_result::kAbsent) return;
  rt::write8(cpu, e + player_result::kind, u8(slot_value<at::Player_GetPlayerCharacter>(cpu, i)));
  rt::write8(cpu, e + player_result::byte_02, u8(slot_value<at::Player_80036394>(cpu, i)));
  rt::write8(cpu, e + player_result::stocks, u8(slot_value<at::Player_GetStocks>(cpu, i)));
  // Writes the upper six bits of the byte that the two flag calls further down complete.
  set_costume(cpu, e, slot_value<at::Player_GetCostumeId>(cpu, i));
  rt::write8(cpu, e + player_result::name, u8(slot_value<at::Player_GetNametagSlotID>(cpu, i)));
  store_word<at::Player_GetCoins>(cpu, e + player_result::coins, i);
  store_word<at::Player_GetMatchFrameCount>(cpu, e + player_result::frames, i);
  // Call site 1, as gm_80166378 itself makes the first frame count call.
  if (rt::read32(cpu, e + player_result::frames) == c::kNoFrameCount)
    rt::write32(cpu, e + player_result::frames, call_from<kCollect, at::gm_GetFrameCount, 1>(cpu));
  // Self-destructs and falls are only the player's own counters at this point;
  // add_knock_out_totals adds to both later.
  rt::write16(cpu, e + player_result::self_destructs, u16(slot_value<at::Player_GetSelfDestructs>(cpu, i)));
  store_word<at::Player_GetFalls>(cpu, e + player_result::falls, i);
  rt::write8(cpu, e + player_result::team, u8(slot_value<at::Player_GetTeam>(cpu, i)));
  rt::write16(cpu, e + c::slot_damage, u16(slot_value<at::Player_GetDamage>(cpu, i)));
  set_costume_bit(cpu, e, 0x02, slot_value<at::Player_800353BC>(cpu, i));
  set_costume_bit(cpu, e, 0x01, slot_value<at::Player_GetMoreFlagsBit2>(cpu, i));
  rt::write8(cpu, e + player_result::hit_points, u8(slot_value<at::Player_GetRemainingHP>(cpu, i)));

  // The input rating: the stick count scaled by the match's factor.
  const u32 count = call_from<kCollect, at::Player_GetJoystickCountByIndex>(cpu, {i, 0});
  call_from<kCollect, at::fn_8016B5B0>(cpu);
  // Read out of f1 at once, because the conversion that follows works with float registers too.
  const f64 factor = cpu.regs.fpr[1].ps0;
  const f64 n = ppc::to_single(int_to_float<kCollect>(cpu, 0, count, false));
  // Count times factor is rounded to a single first and then scaled: 200 with a factor of 1.0
  // gives about 6.2.
  const f64 x = ppc::fmuls(ppc::single_to_double(c::kInputRatingScale), ppc::fmuls(n, factor));
  // These two words are scratch space in the frame that gm_80166378 opened. fn_80166A8C works on
  // addresses, so the value has to pass through guest memory.
  const u32 sp = cpu.regs.gpr[1];
  store_f32(cpu, sp + 0x4C, x);
  call_from<kCollect, at::fn_80166A8C>(cpu, {sp + 0x4C, sp + 0x48});
  rt::write16(cpu, e + c::slot_input, rt::read16(cpu, sp + 0x48));

  call_from<kCollect, at::pl_80040948>(cpu, {i});
  // A fraction such as 0.25 is stored as 25.
  const f64 share = ppc::fmuls(c::kPercent, cpu.regs.fpr[1].ps0);
  rt::write8(cpu, e + c::slot_bonus_share, u8(float_to_int<kCollect>(cpu, 0, share)));

  // From here to 0xA4 the entry is a run of words. Each helper fixes the unit: plain count,
  // tenths, seconds or tenths of frames. The second template argument numbers the conversion call
  // sites 0 to 5 in order.
  store_word<at::pl_80040900>(cpu, e + 0x38, i);
  store_word<at::pl_80040924>(cpu, e + 0x3C, i);
  store_word<at::pl_80040B3C>(cpu, e + 0x40, i);
  store_word<at::pl_80040B64>(cpu, e + 0x44, i);
  store_word<at::pl_80040BD8>(cpu, e + 0x48, i);
  store_word<at::pl_80040BFC>(cpu, e + 0x4C, i);
  store_tenths<at::pl_80040C24, 0>(cpu, e + 0x50, i);
  store_tenths<at::pl_80040C48, 1>(cpu, e + 0x54, i);
  store_tenths<at::pl_80040C6C, 2>(cpu, e + 0x58, i);
  store_tenths<at::pl_80040C90, 3>(cpu, e + 0x5C, i);
  store_word<at::Player_GetTotalCoins>(cpu, e + 0x60, i);
  store_word<at::Player_GetUnk98>(cpu, e + 0x64, i);
  store_word<at::Player_GetUnk9C>(cpu, e + 0x68, i);
  store_seconds<at::pl_80040CB4>(cpu, e + 0x6C, i);
  store_seconds<at::pl_80040CD8>(cpu, e + 0x70, i);
  store_word<at::pl_80040A04>(cpu, e + 0x74, i);
  store_word<at::pl_80040A30>(cpu, e + 0x78, i);
  store_word<at::pl_80040A54>(cpu, e + 0x7C, i);
  store_word<at::pl_80040B18>(cpu, e + 0x80, i);
  store_word<at::pl_80040A78>(cpu, e + 0x84, i);
  store_word<at::pl_80040A9C>(cpu, e + 0x88, i);
  store_word<at::pl_80040AF0>(cpu, e + 0x8C, i);
  store_word<at::pl_8003E39C>(cpu, e + 0x90, i);
  store_frame_tenths<at::pl_80040D44, 4>(cpu, e + 0x94, i);
  store_frame_tenths<at::pl_80040D68, 5>(cpu, e + 0x98, i);
  store_seconds<at::pl_80040CFC>(cpu, e + 0x9C, i);
  store_seconds<at::pl_80040D20>(cpu, e + 0xA0, i);
  store_word<at::pl_80040DB8>(cpu, e + 0xA4, i);

  // Only slots already known to be out are skipped: later ones are still clear.
  for (u32 j = 0; j < result::kSlots; ++j)
    if (slot_in_match(cpu, record, j))
      rt::write16(cpu, e + c::slot_knock_outs + 2 * j,
                  u16(call_from<kCollect, at::Player_GetKOsByPlayerIndex>(cpu, {i, j})));
}
// Knock-outs of oneself (and of team mates) count as self-destructs and
// falls; the others as knock-outs of opponents.
void add_knock_out_totals(Cpu& cpu, u32 record) {
  namespace c = collection;
  // Team membership decides what counts as one's own only when this byte is exactly 1.
  const bool teams = rt::read8(cpu, record + result::team_match) == 1;
  for (u32 i = 0; i < result::kSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    for (u32 j = 0; j < result::kSlots; ++j) {
      // Collection may have stored a count against a slot that later proved absent; this check
      // leaves it out.
      if (!slot_in_match(cpu, record, j)) continue;
      const u32 k = rt::read16(cpu, e + c::slot_knock_outs + 2 * j);
      // A slot is on its own team, so j == i counts as own in both cases. Say slot 0 has counts of
      // 2 against itself and 3 against slot 1. Without teams, self-destructs and falls grow by 2
      // and opponent knock-outs by 3; with slot 1 as a team mate, self-destructs and falls grow by
      // 5.
      const bool own =
          teams ? rt::read8(cpu, slot_entry(record, j) + player_result::team) == rt::read8(cpu, e + player_result::team)
                : j == i;
      if (own) {
        rt::write16(cpu, e + player_result::self_destructs,
                    u16(rt::read16(cpu, e + player_result::self_destructs) + k));
        // Falls and self-destructs grow by the same amount, which the default score in fn_8016588C
        // relies on.
        add32(cpu, e + player_result::falls, k);
      } else if (j != i) {
        add32(cpu, e + c::slot_opponent_kos, k);
      }
    }
  }
}
}  // namespace

// Collects the live match into a result record and ranks it.
void gm_80166378(Cpu& cpu) {
  namespace c = collection;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 record = cpu.regs.gpr[3];
  // The later steps add into entries and team totals, so leftovers from an earlier match would
  // distort them. The team and rule bytes are not set here and must already be in the record when
  // this is called.
  call_from<kCollect, at::memzero, 0>(cpu, {record + result::players, c::kEntriesSize});
  call_from<kCollect, at::memzero, 1>(cpu, {record + result::teams, c::kTeamsSize});
  call_from<kCollect, at::memzero, 2>(cpu, {record + c::kBonusBytes, 4});
  rt::write32(cpu, record + result::match_frames, call_from<kCollect, at::gm_GetFrameCount, 0>(cpu));
  rt::write8(cpu, record + c::match_standing, u8(call_from<kCollect, at::fn_8016B728>(cpu)));
  // All slots are collected before the totals, which compare types and teams across slots.
  for (u32 i = 0; i < result::kSlots; ++i) collect_slot(cpu, record, i);
  add_knock_out_totals(cpu, record);
  for (u32 i = 0; i < result::kSlots; ++i) {
    if (!slot_in_match(cpu, record, i)) continue;
    const u32 e = slot_entry(record, i);
    // fn_8016588C reads the finished self-destructs and falls, so this cannot move into the first
    // loop.
    rt::write32(cpu, e + player_result::score, call_from<kCollect, at::fn_8016588C>(cpu, {record, i}));
    // The key compares this slot's knock-outs and falls with those of the other slots, so the
    // totals must be final for all of them.
    rt::write32(cpu, e + player_result::key, call_from<kCollect, at::fn_801656A8>(cpu, {record, i}));
  }
  rank_record<kCollect>(cpu, record);
}

// A four-player record from kinds and finishing positions, ranked as a
// collected one; player 3's pair comes on the caller's stack.
void gm_80166A98(Cpu& cpu) {
  namespace c = collection;
  constexpr u32 self = at::gm_80166A98;
  // Taken before the new frame moves r1; the last two arguments did not fit in r3 to r10.
  const u32 caller_sp = cpu.regs.gpr[1];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 record = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4] & 0xFF;
  const u32 kinds[4] = {cpu.regs.gpr[5], cpu.regs.gpr[7], cpu.regs.gpr[9], rt::read32(cpu, caller_sp + 8)};
  const u32 places[4] = {cpu.regs.gpr[6], cpu.regs.gpr[8], cpu.regs.gpr[10], rt::read32(cpu, caller_sp + 12)};
  // The arguments are copied out first because this call reuses their registers. No team is
  // written afterwards, so the present players all stay in team 0 and the team steps sum them
  // together.
  call_from<self, at::memzero>(cpu, {record, c::kRecordSize});
  rt::write8(cpu, record + result::end_code, 1);
  rt::write8(cpu, record + result::match_mode, 0);
  rt::write8(cpu, record + result::team_match, 0);
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, slot_entry(record, i) + player_result::kind, u8(kinds[i]));
  for (u32 i = 0; i < 4; ++i) set_costume(cpu, slot_entry(record, i), costume);
  for (u32 i = 0; i < 4; ++i)
    rt::write32(cpu, slot_entry(record, i) + player_result::score, c::kPlacingBase - (places[i] & 0xFF));
  for (u32 i = 0; i < 4; ++i)
    rt::write32(cpu, slot_entry(record, i) + player_result::key, c::kPlacingBase - (places[i] & 0xFF));
  for (u32 i = 0; i < 4; ++i) {
    const u32 e = slot_entry(record, i);
    // Slots 0 and 2 both at place 0 get keys 16 and 14, so slot 0 is placed ahead although their
    // scores are equal.
    rt::write32(cpu, e + player_result::key, rt::read32(cpu, e + player_result::key) - i + c::kKeyBias);
    u32 type = player_result::kAbsent;
    // Kind 33 marks an unused slot; for the others the pad status picks type 1 or 0.
    if (rt::read8(cpu, e + player_result::kind) != c::kNoKind) type = pad_origin_set(cpu, i) ? 1 : 0;
    rt::write8(cpu, e + player_result::slot_type, u8(type));
    // Kind 19 is stored as 18 with 7 in the extra byte, the same pairing gm_80160A60 uses to
    // choose between the two names.
    if (rt::read8(cpu, e + player_result::kind) == c::kSwappedKind) {
      rt::write8(cpu, e + player_result::kind, u8(c::kSwappedTo));
      rt::write8(cpu, e + player_result::byte_02, u8(c::kSwappedByte));
    }
  }
  // After the clearing, a type of zero would count as present, so the two unused slots must be
  // marked absent before ranking.
  rt::write8(cpu, slot_entry(record, 4) + player_result::slot_type, u8(player_result::kAbsent));
  rt::write8(cpu, slot_entry(record, 5) + player_result::slot_type, u8(player_result::kAbsent));
  rank_record<self>(cpu, record);
  // The calls have overwritten r3, so the record is put back as the result.
  cpu.regs.gpr[3] = record;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
