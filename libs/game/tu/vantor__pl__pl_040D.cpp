// Each player's damage log (what it did to whom, and per attacker the current
// chain of hits it took), its chain ends and queries; and the two five-entry
// rings that follow one attack's KOs and whether a taken item ever landed.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"
#include "game/shared/player_common_data.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_pl_040D {
namespace {

namespace at {
// The entry points this unit registers run from here to pl_80041BFC, in the same ascending address
// order that kPorts has to keep.
constexpr u32 pl_80040DDC = 0x80040DDC;
constexpr u32 pl_80040ED4 = 0x80040ED4;
constexpr u32 pl_80040FBC = 0x80040FBC;
constexpr u32 pl_800410F4 = 0x800410F4;
constexpr u32 pl_800411C4 = 0x800411C4;
constexpr u32 pl_80041280 = 0x80041280;
constexpr u32 pl_800412D0 = 0x800412D0;
constexpr u32 pl_80041300 = 0x80041300;
constexpr u32 pl_8004134C = 0x8004134C;
constexpr u32 fn_8004138C = 0x8004138C;
constexpr u32 pl_800414C0 = 0x800414C0;
constexpr u32 pl_80041524 = 0x80041524;
constexpr u32 fn_800415B0 = 0x800415B0;
constexpr u32 pl_80041720 = 0x80041720;
constexpr u32 pl_80041744 = 0x80041744;
constexpr u32 fn_80041770 = 0x80041770;
constexpr u32 pl_8004182C = 0x8004182C;
constexpr u32 pl_800418F4 = 0x800418F4;
constexpr u32 pl_800419AC = 0x800419AC;
constexpr u32 pl_80041B08 = 0x80041B08;
constexpr u32 fn_80041BC8 = 0x80041BC8;
constexpr u32 pl_80041BFC = 0x80041BFC;
// From here on these are callees reached by address through call_from; they are not registered by
// this unit.
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetUnk6A8Ptr = 0x800362B4;
constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 pl_80038788 = 0x80038788;
constexpr u32 pl_80038824 = 0x80038824;
constexpr u32 gm_8016B168 = 0x8016B168;
}  // namespace at

namespace m = match_stats;
using player_stats::common_data;
namespace d = match_stats::damage_log_block;

// PlayerDamageLogEntry.
constexpr u32 kDamageTaken = 0x00;  // f32
constexpr u32 kHitsTaken = 0x04;  // u16
// Length of the current run of hits with one attack id, the id being held in kRepeatKind.
constexpr u32 kRepeatCount = 0x08;  // u16
// Attack id of the current run; 0 stands for no run, so a hit on a cleared entry starts a new
// count at 1.
constexpr u32 kRepeatKind = 0x0C;  // u32
// Kept apart from kHitsTaken because it outlives a chain: pl_800411C4 leaves it alone, and it is
// zeroed by pl_80041280 and the full reset.
constexpr u32 kStreak = 0x10;  // u16
constexpr u32 kFlagged = 0x12;  // bit 0x80

// KoCreditRing / TakenItemRing.
constexpr u32 kRingNext = 0x00;
// Entries start after the 4-byte index word, so the KO ring takes 4 + 5 * 4 = 24 bytes and the
// item ring 4 + 5 * 8 = 44.
constexpr u32 kRingEntries = 0x04;
constexpr u32 kRingSize = 5;
constexpr u32 kKoEntrySize = 4;
constexpr u32 kKoHitId = 0;  // u16
constexpr u32 kKoCount = 2;  // u8
constexpr u32 kKoSelf = 3;  // bit 0x80
constexpr u32 kItemEntrySize = 8;
constexpr u32 kItemId = 0;  // u32
constexpr u32 kItemFlags = 4;  // bit 0 landed, bit 1 in use

// PlayerCommonData thresholds.
constexpr u32 kStreakThreshold = 0x04;  // s32
constexpr u32 kSpreadThreshold = 0xD4;  // f32
constexpr u32 kRepeatThreshold = 0x17C;  // s32

// The names ending in Bonus hold numbers passed to pl_80038788 or pl_80038824 as their second
// argument. They are a separate numbering from attack ids, so bonus 76 and attack 76 are
// unrelated.
constexpr u32 kStreakBonus = 2;
constexpr u32 kSingleHitBonus = 76;
constexpr u32 kSpreadBonus = 88;
constexpr u32 kRepeatBonus = 195;
// An attack id. It is among those excluded() keeps out of the hit counts, yet pl_800410F4 does not
// consult excluded(), so runs of it are still counted.
constexpr u32 kRepeatAttack = 90;
constexpr u32 kTauntAttack = 1;
constexpr u32 kSelfKoBonus = 120;
constexpr u32 kUnlandedItemBonus = 200;

// The attacker's slot is the index and is not checked here; it must be 0 to 5, the six entries
// that the clearing loops walk.
u32 entry_of(u32 log, u32 attacker) { return log + d::from + d::kEntrySize * attacker; }

// Attack ids 76, 90, 91, 92 and 96 are not counted as hits.
bool excluded(u32 attack) {
  // An id below 76 wraps to a huge unsigned value and fails the bound, which also keeps the shift
  // under 32. Attack 91 gives n = 15, whose mask bit is set; attack 89 gives 13, whose bit is
  // clear.
  const u32 n = attack - 76;
  return n <= 20 && ((0x0011C001u >> n) & 1) != 0;
}

// Wraps from 65535 to 0. The counters it feeds are read back as signed halves, so a count of 32768
// would already compare as negative.
void add16(Cpu& cpu, u32 addr) { rt::write16(cpu, addr, u16(rt::read16(cpu, addr) + 1)); }

// Full reset of one player's log, the streaks included, which the chain end in pl_800411C4 does
// not touch. The last target becomes 0, which is also a real slot number, so it cannot be read as
// "no target".
void pl_80040DDC(Cpu& cpu) {
  constexpr u32 self = at::pl_80040DDC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {cpu.regs.gpr[3]});
  rt::write8(cpu, log + d::last_target, 0);
  store_f32(cpu, log + d::last_damage, 0.0);
  rt::write32(cpu, log + d::hits_dealt, 0);
  rt::write32(cpu, log + d::chains_begun, 0);
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = entry_of(log, i);
    store_f32(cpu, e + kDamageTaken, 0.0);
    rt::write16(cpu, e + kHitsTaken, 0);
    rt::write16(cpu, e + kRepeatCount, 0);
    rt::write32(cpu, e + kRepeatKind, 0);
    rt::write16(cpu, e + kStreak, 0);
    rt::write_bits(cpu, e, kFlagged, 0, 1, 0);
  }
}

// Records one hit: r3 is the attacker's slot, r5 the victim's, r6 which of the victim's fighters
// was hit, r7 the attack id and f1 the damage. Totals go to the attacker's log, chain data to the
// attacker's entry in the victim's log. Excluded ids skip the hit counts but still add damage and
// set the last target.
void pl_80040ED4(Cpu& cpu) {
  constexpr u32 self = at::pl_80040ED4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 v = r.gpr[5];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  // Taken before the calls below, which are free to overwrite the argument registers.
  const f64 damage = r.fpr[1].ps0;
  const u32 attacker_log = call_from<self, at::Player_GetUnk6A8Ptr, 0>(cpu, {a});
  const u32 victim_log = call_from<self, at::Player_GetUnk6A8Ptr, 1>(cpu, {v});
  if (victim_sub == 1) return;
  const u32 e = entry_of(victim_log, a);
  if (!excluded(attack)) {
    rt::write32(cpu, attacker_log + d::hits_dealt, rt::read32(cpu, attacker_log + d::hits_dealt) + 1);
    // Must be tested before the increment: a zero count means this hit opens a chain. Three hits,
    // a chain end through pl_800411C4 and two more hits give hits_dealt 5 and chains_begun 2.
    if (rt::read16(cpu, e + kHitsTaken) == 0)
      rt::write32(cpu, attacker_log + d::chains_begun, rt::read32(cpu, attacker_log + d::chains_begun) + 1);
    add16(cpu, e + kHitsTaken);
  }
  rt::write8(cpu, attacker_log + d::last_target, u8(v));
  store_f32(cpu, attacker_log + d::last_damage, damage);
  store_f32(cpu, e + kDamageTaken, ppc::fadds(f32_at(cpu, e + kDamageTaken), damage));
}

// Extends the attacker's streak on this victim and grants bonus 2 once it reaches the threshold.
// The count is not reset here, so later hits at or above the threshold reach the bonus call again.
void pl_80040FBC(Cpu& cpu) {
  constexpr u32 self = at::pl_80040FBC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 v = r.gpr[5];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  // The result is dropped, but the callee still makes its slot check on the attacker.
  call_from<self, at::Player_GetUnk6A8Ptr, 0>(cpu, {a});
  const u32 victim_log = call_from<self, at::Player_GetUnk6A8Ptr, 1>(cpu, {v});
  // This accessor returns the start of the slot's match statistics, so match_stats offsets can be
  // added to it directly.
  const u32 victim_stats = call_from<self, at::Player_GetStaleMoveTableIndexPtr2>(cpu, {v});
  if (victim_sub == 1) return;
  const u32 e = entry_of(victim_log, a);
  if (!excluded(attack)) {
    // Marks the entry for pl_800411C4, which pays bonus 76 if this turns out to be the only hit of
    // the chain.
    if (attack == kTauntAttack && rt::read32(cpu, victim_stats + m::self_taunt_window) != 0)
      rt::write_bits(cpu, e, kFlagged, 0, 1, 1);
    add16(cpu, e + kStreak);
  }
  // A signed comparison. With a threshold of 10, counts 1 to 9 return here and the tenth goes on.
  if (i32(i16(rt::read16(cpu, e + kStreak))) < i32(rt::read32(cpu, common_data(cpu) + kStreakThreshold))) return;
  // While gm_8016B168 returns nonzero, a streak on a member of the attacker's own team earns
  // nothing; when it returns 0 the teams are not compared.
  if (call_from<self, at::gm_8016B168>(cpu) != 0) {
    const u32 victim_team = call_from<self, at::Player_GetTeam, 0>(cpu, {v});
    if (victim_team == call_from<self, at::Player_GetTeam, 1>(cpu, {a})) return;
  }
  call_from<self, at::pl_80038788>(cpu, {a, kStreakBonus, 1});
}

// Follows runs of one attack id on one victim. Ids 90, 90, 90, 5 leave the count at 1, 2, 3 and
// then 1 with kind 5.
void pl_800410F4(Cpu& cpu) {
  constexpr u32 self = at::pl_800410F4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 v = r.gpr[5];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  call_from<self, at::Player_GetUnk6A8Ptr, 0>(cpu, {a});
  const u32 victim_log = call_from<self, at::Player_GetUnk6A8Ptr, 1>(cpu, {v});
  if (victim_sub == 1) return;
  const u32 e = entry_of(victim_log, a);
  const u32 kind = rt::read32(cpu, e + kRepeatKind);
  // The test against 0 keeps a cleared entry from continuing a run; as a result, attack id 0
  // restarts at 1 on each hit.
  if (kind != 0 && kind == attack) {
    add16(cpu, e + kRepeatCount);
    // Reached only from the second hit of a run on, so even a threshold of 1 would need two hits.
    if (rt::read32(cpu, e + kRepeatKind) == kRepeatAttack &&
        i32(i16(rt::read16(cpu, e + kRepeatCount))) >= i32(rt::read32(cpu, common_data(cpu) + kRepeatThreshold)))
      call_from<self, at::pl_80038788>(cpu, {a, kRepeatBonus, 1});
    return;
  }
  rt::write16(cpu, e + kRepeatCount, 1);
  rt::write32(cpu, e + kRepeatKind, attack);
}

// Ends the chains that every attacker has running on this slot: judge them, then clear everything
// but the streaks.
void pl_800411C4(Cpu& cpu) {
  constexpr u32 self = at::pl_800411C4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {slot});
  if (sub == 1) return;
  // Has to run before the loop, which zeroes the damage figures it compares.
  call_from<self, at::fn_8004138C>(cpu, {slot, sub});
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = entry_of(log, i);
    // Here the bonus goes to the attacker i, not to the slot whose chain ends.
    if (rt::read_bits(cpu, e, kFlagged, 0, 1, false) != 0 && i16(rt::read16(cpu, e + kHitsTaken)) == 1)
      call_from<self, at::pl_80038824>(cpu, {i, kSingleHitBonus});
    store_f32(cpu, e + kDamageTaken, 0.0);
    rt::write16(cpu, e + kHitsTaken, 0);
    rt::write16(cpu, e + kRepeatCount, 0);
    rt::write32(cpu, e + kRepeatKind, 0);
    rt::write_bits(cpu, e, kFlagged, 0, 1, 0);
  }
}

// Ends the streaks alone; chain damage, hits and repeat runs stay as they are.
void pl_80041280(Cpu& cpu) {
  constexpr u32 self = at::pl_80041280;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sub = cpu.regs.gpr[4];
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {cpu.regs.gpr[3]});
  if (sub == 1) return;
  for (u32 i = 0; i < 6; ++i) rt::write16(cpu, entry_of(log, i) + kStreak, 0);
}

// Returns the slot's last dealt damage cut toward zero, so 12.9 comes back as 12.
void pl_800412D0(Cpu& cpu) {
  constexpr u32 self = at::pl_800412D0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = u32(ppc::truncate_to_i32(f32_at(cpu, log + d::last_damage)));
}

// The log entry that the slot's last victim keeps for it.
template <u32 Self>
u32 last_victim_entry(Cpu& cpu) {
  // Two steps: the slot's own log names its last target, and that target's log is indexed by the
  // slot. If slot 2 last hit slot 4, the result is entry 2 of slot 4's log. A chain end on the
  // target zeroes that entry, so the readers below then return 0.
  const u32 slot = cpu.regs.gpr[3];
  const u32 log = call_from<Self, at::Player_GetUnk6A8Ptr, 0>(cpu, {slot});
  const u32 victim_log = call_from<Self, at::Player_GetUnk6A8Ptr, 1>(cpu, {rt::read8(cpu, log + d::last_target)});
  return entry_of(victim_log, slot);
}

void pl_80041300(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 e = last_victim_entry<at::pl_80041300>(cpu);
  cpu.regs.gpr[3] = u32(ppc::truncate_to_i32(f32_at(cpu, e + kDamageTaken)));
}

void pl_8004134C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = last_victim_entry<at::pl_8004134C>(cpu);
  cpu.regs.gpr[3] = u32(i32(i16(rt::read16(cpu, e + kHitsTaken))));
}

// Bonus 88: the share of a chain's damage from other attackers than the one
// who dealt the most.
void fn_8004138C(Cpu& cpu) {
  constexpr u32 self = at::fn_8004138C;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {slot});
  if (sub == 1) return;
  f64 most = 0.0;
  f64 sum = 0.0;
  for (u32 i = 0; i < 6; ++i) {
    const f64 damage = f32_at(cpu, entry_of(log, i) + kDamageTaken);
    if (damage > most) most = damage;
    sum = ppc::fadds(sum, damage);
  }
  // With no damage recorded there is nothing to share out, and the division below would be by
  // zero.
  if (sum == 0.0) return;
  // Damages of 30, 50 and 20 give (100 - 50) / 100 = 0.5; a single attacker gives 0.
  const f64 spread = ppc::fdivs(ppc::fsubs(sum, most), sum);
  // Granted to the slot that took the damage.
  if (spread >= f32_at(cpu, common_data(cpu) + kSpreadThreshold))
    call_from<self, at::pl_80038788>(cpu, {slot, kSpreadBonus, 1});
}

// Average number of counted hits per chain: 5 hits in 2 chains give 2.5, and no chains give 0
// instead of a division by zero.
void pl_800414C0(Cpu& cpu) {
  constexpr u32 self = at::pl_800414C0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 log = call_from<self, at::Player_GetUnk6A8Ptr>(cpu, {cpu.regs.gpr[3]});
  const u32 chains = rt::read32(cpu, log + d::chains_begun);
  f64 result = 0.0;
  if (chains != 0) {
    const f64 hits = ppc::to_single(f64(rt::read32(cpu, log + d::hits_dealt)));
    result = ppc::fdivs(hits, ppc::to_single(f64(chains)));
  }
  // Both halves of the paired-single register receive the result, as a single-precision operation
  // leaves them.
  cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = result;
}

u32 ko_entry(u32 ring, u32 i) { return ring + kRingEntries + kKoEntrySize * i; }
u32 item_entry(u32 ring, u32 i) { return ring + kRingEntries + kItemEntrySize * i; }
// Wraps 4 back to 0, so once the ring is full the index names the oldest entry.
u32 next_ring_index(u32 n) { return n == kRingSize - 1 ? 0 : n + 1; }

template <u32 Self>
u32 ring_of(Cpu& cpu, u32 slot, u32 offset) {
  return call_from<Self, at::Player_GetStaleMoveTableIndexPtr2>(cpu, {slot}) + offset;
}

// Id 0 marks a KO entry as unused, which is why fn_800415B0 refuses that id.
void pl_80041524(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ring = ring_of<at::pl_80041524>(cpu, cpu.regs.gpr[3], m::ko_credit_ring);
  rt::write32(cpu, ring + kRingNext, 0);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = ko_entry(ring, i);
    rt::write16(cpu, e + kKoHitId, 0);
    rt::write8(cpu, e + kKoCount, 0);
    rt::write_bits(cpu, e, kKoSelf, 0, 1, 0);
  }
}

// Credits a KO to the attack numbered in r5. An id already in the ring gains a count, or the self
// mark when r6 is nonzero; a new id takes the place of the oldest entry, which is judged first.
void fn_800415B0(Cpu& cpu) {
  constexpr u32 self = at::fn_800415B0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const u16 id = u16(r.gpr[5]);
  const u32 by_self = r.gpr[6];
  const u32 ring = ring_of<self>(cpu, slot, m::ko_credit_ring);
  // Without this, id 0 would match the cleared entries.
  if (id == 0) return;
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = ko_entry(ring, i);
    if (rt::read16(cpu, e + kKoHitId) != id) continue;
    if (by_self != 0) rt::write_bits(cpu, e, kKoSelf, 0, 1, 1);
    else rt::write8(cpu, e + kKoCount, u8(rt::read8(cpu, e + kKoCount) + 1));
    return;
  }
  const u32 n = rt::read32(cpu, ring + kRingNext);
  const u32 e = ko_entry(ring, n);
  // Judged before it is overwritten, since its count and mark are lost afterwards. An entry never
  // filled has count 0 and earns nothing.
  call_from<self, at::fn_80041770>(
      cpu, {slot, rt::read8(cpu, e + kKoCount), u32(rt::read_bits(cpu, e, kKoSelf, 0, 1, false))});
  rt::write16(cpu, e + kKoHitId, id);
  rt::write8(cpu, e + kKoCount, 0);
  rt::write_bits(cpu, e, kKoSelf, 0, 1, 0);
  if (by_self != 0) rt::write_bits(cpu, e, kKoSelf, 0, 1, by_self & 1);
  else rt::write8(cpu, e + kKoCount, 1);
  rt::write32(cpu, ring + kRingNext, next_ring_index(n));
}

// KO of another player: the last argument 0 makes fn_800415B0 count it.
void pl_80041720(Cpu& cpu) {
  constexpr u32 self = at::pl_80041720;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::fn_800415B0>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5] & 0xFFFF, 0});
}

// The player's own KO, recorded only when r4 is 0; it sets the mark and adds no count.
void pl_80041744(Cpu& cpu) {
  constexpr u32 self = at::pl_80041744;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0) call_from<self, at::fn_800415B0>(cpu, {cpu.regs.gpr[3], 0, cpu.regs.gpr[5] & 0xFFFF, 1});
}

// A KO credit entry judged: its count of KOs, then its own player's KO.
template <u32 Self>
void judge_ko_entry(Cpu& cpu, u32 slot, u8 count, u32 mark) {
  // Only the highest step is paid: 7 KOs give bonus 125 alone, 2 give 122 and a single KO gives
  // none.
  if (count >= 5) call_from<Self, at::pl_80038824, 0>(cpu, {slot, 125});
  else if (count == 4) call_from<Self, at::pl_80038824, 1>(cpu, {slot, 124});
  else if (count == 3) call_from<Self, at::pl_80038824, 2>(cpu, {slot, 123});
  else if (count == 2) call_from<Self, at::pl_80038824, 3>(cpu, {slot, 122});
  // Paid on top of the step above, and only if the same attack also scored at least one counted
  // KO.
  if (count != 0 && mark != 0) call_from<Self, at::pl_80038824, 4>(cpu, {slot, kSelfKoBonus});
}

void fn_80041770(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  judge_ko_entry<at::fn_80041770>(cpu, cpu.regs.gpr[3], u8(cpu.regs.gpr[4]), cpu.regs.gpr[5]);
}

// Judges the entries still in the ring, the ones no newer attack has pushed out. It does not clear
// them, so a second call without pl_80041524 would pay again.
void pl_8004182C(Cpu& cpu) {
  constexpr u32 self = at::pl_8004182C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 ring = ring_of<self>(cpu, slot, m::ko_credit_ring);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = ko_entry(ring, i);
    judge_ko_entry<self>(cpu, slot, rt::read8(cpu, e + kKoCount), u32(rt::read_bits(cpu, e, kKoSelf, 0, 1, false)));
  }
}

void pl_800418F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ring = ring_of<at::pl_800418F4>(cpu, cpu.regs.gpr[3], m::taken_item_ring);
  rt::write32(cpu, ring + kRingNext, 0);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = item_entry(ring, i);
    rt::write32(cpu, e + kItemId, 0);
    rt::write_bits(cpu, e, kItemFlags, 0, 1, 0);
    rt::write_bits(cpu, e, kItemFlags, 1, 1, 0);
  }
}

bool landed(Cpu& cpu, u32 e) { return rt::read_bits(cpu, e, kItemFlags, 0, 1, false) != 0; }
bool in_use(Cpu& cpu, u32 e) { return rt::read_bits(cpu, e, kItemFlags, 1, 1, false) != 0; }

// Adds a taken item to the ring, unless it is there already. The entry it displaces is settled
// first through fn_80041BC8.
void pl_800419AC(Cpu& cpu) {
  constexpr u32 self = at::pl_800419AC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[5] & 0xFFFF;
  const u32 ring = ring_of<self>(cpu, slot, m::taken_item_ring);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = item_entry(ring, i);
    // The in-use test is needed because a cleared entry holds id 0 and would otherwise pass for
    // item 0.
    if (in_use(cpu, e) && rt::read32(cpu, e + kItemId) == id) return;
  }
  const u32 n = rt::read32(cpu, ring + kRingNext);
  const u32 e = item_entry(ring, n);
  call_from<self, at::fn_80041BC8>(cpu, {slot, landed(cpu, e) ? 1u : 0u, in_use(cpu, e) ? 1u : 0u});
  rt::write32(cpu, e + kItemId, id);
  rt::write_bits(cpu, e, kItemFlags, 0, 1, 0);
  rt::write_bits(cpu, e, kItemFlags, 1, 1, 1);
  rt::write32(cpu, ring + kRingNext, next_ring_index(n));
}

// Marks entries by id without asking whether they are in use; a mark left on an unused entry is
// wiped when pl_800419AC fills it.
void pl_80041B08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[5] & 0xFFFF;
  const u32 ring = ring_of<at::pl_80041B08>(cpu, cpu.regs.gpr[3], m::taken_item_ring);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = item_entry(ring, i);
    if (rt::read32(cpu, e + kItemId) == id) rt::write_bits(cpu, e, kItemFlags, 0, 1, 1);
  }
}

// r4 tells whether the item landed and r5 whether the entry was in use, so an empty entry earns
// nothing.
void fn_80041BC8(Cpu& cpu) {
  constexpr u32 self = at::fn_80041BC8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0 && cpu.regs.gpr[5] != 0)
    call_from<self, at::pl_80038824>(cpu, {cpu.regs.gpr[3], kUnlandedItemBonus});
}

// Settles the items still in the ring by the rule fn_80041BC8 applies to displaced ones. The
// entries are left as they are, so it should run once per filled ring.
void pl_80041BFC(Cpu& cpu) {
  constexpr u32 self = at::pl_80041BFC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 ring = ring_of<self>(cpu, slot, m::taken_item_ring);
  for (u32 i = 0; i < kRingSize; ++i) {
    const u32 e = item_entry(ring, i);
    if (!landed(cpu, e) && in_use(cpu, e)) call_from<self, at::pl_80038824>(cpu, {slot, kUnlandedItemBonus});
  }
}

// Pairs each guest address with its function and with the register that holds its result.
constexpr Port kPorts[] = {
    {at::pl_80040DDC, pl_80040DDC, rt::return_kind::none},
    {at::pl_80040ED4, pl_80040ED4, rt::return_kind::none},
    {at::pl_80040FBC, pl_80040FBC, rt::return_kind::none},
    {at::pl_800410F4, pl_800410F4, rt::return_kind::none},
    {at::pl_800411C4, pl_800411C4, rt::return_kind::none},
    {at::pl_80041280, pl_80041280, rt::return_kind::none},
    {at::pl_800412D0, pl_800412D0, rt::return_kind::r3},
    {at::pl_80041300, pl_80041300, rt::return_kind::r3},
    {at::pl_8004134C, pl_8004134C, rt::return_kind::r3},
    {at::fn_8004138C, fn_8004138C, rt::return_kind::none},
    {at::pl_800414C0, pl_800414C0, rt::return_kind::f1},
    {at::pl_80041524, pl_80041524, rt::return_kind::none},
    {at::fn_800415B0, fn_800415B0, rt::return_kind::none},
    {at::pl_80041720, pl_80041720, rt::return_kind::none},
    {at::pl_80041744, pl_80041744, rt::return_kind::none},
    {at::fn_80041770, fn_80041770, rt::return_kind::none},
    {at::pl_8004182C, pl_8004182C, rt::return_kind::none},
    {at::pl_800418F4, pl_800418F4, rt::return_kind::none},
    {at::pl_800419AC, pl_800419AC, rt::return_kind::none},
    {at::pl_80041B08, pl_80041B08, rt::return_kind::none},
    {at::fn_80041BC8, fn_80041BC8, rt::return_kind::none},
    {at::pl_80041BFC, pl_80041BFC, rt::return_kind::none},
};
// A new port has to go in at its address's place, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_pl_040D
