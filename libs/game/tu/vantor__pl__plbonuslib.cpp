// The players' match statistics while a match runs: the recorders that the
// fighter, item and stage code call as things happen, the per-frame hook,
// the recorders that only raise a bonus, and the getters the saved records
// read after the match.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_plbonuslib {
namespace {

namespace at {
constexpr u32 pl_8003DF44 = 0x8003DF44;
constexpr u32 pl_8003DFF4 = 0x8003DFF4;
constexpr u32 pl_8003E058 = 0x8003E058;
constexpr u32 pl_8003E0E8 = 0x8003E0E8;
constexpr u32 pl_8003E114 = 0x8003E114;
constexpr u32 pl_8003E150 = 0x8003E150;
constexpr u32 pl_8003EA40 = 0x8003EA40;
constexpr u32 pl_8003EA74 = 0x8003EA74;
constexpr u32 pl_8003EAAC = 0x8003EAAC;
constexpr u32 pl_8003EB30 = 0x8003EB30;
constexpr u32 pl_8003EC30 = 0x8003EC30;
constexpr u32 pl_8003EC9C = 0x8003EC9C;
constexpr u32 pl_8003ED0C = 0x8003ED0C;
constexpr u32 fn_8003EE2C = 0x8003EE2C;
constexpr u32 fn_8003F294 = 0x8003F294;
constexpr u32 fn_8003F53C = 0x8003F53C;
constexpr u32 fn_8003F654 = 0x8003F654;
constexpr u32 pl_8003FAA8 = 0x8003FAA8;
constexpr u32 pl_8003FBFC = 0x8003FBFC;
constexpr u32 pl_8003FC20 = 0x8003FC20;
constexpr u32 pl_8003FC44 = 0x8003FC44;
constexpr u32 pl_8003FC88 = 0x8003FC88;
constexpr u32 pl_8003FDA0 = 0x8003FDA0;
constexpr u32 pl_8003FDC8 = 0x8003FDC8;
constexpr u32 pl_8003FDF4 = 0x8003FDF4;
constexpr u32 pl_8003FE1C = 0x8003FE1C;
constexpr u32 pl_8003FE40 = 0x8003FE40;
constexpr u32 pl_8003FE64 = 0x8003FE64;
constexpr u32 pl_8003FED0 = 0x8003FED0;
constexpr u32 pl_8003FF44 = 0x8003FF44;
constexpr u32 pl_8003FFDC = 0x8003FFDC;
constexpr u32 pl_80040048 = 0x80040048;
constexpr u32 pl_80040120 = 0x80040120;
constexpr u32 pl_800401F0 = 0x800401F0;
constexpr u32 pl_80040270 = 0x80040270;
constexpr u32 pl_800402D0 = 0x800402D0;
constexpr u32 pl_80040330 = 0x80040330;
constexpr u32 pl_80040374 = 0x80040374;
constexpr u32 pl_800403C0 = 0x800403C0;
constexpr u32 pl_800403FC = 0x800403FC;
constexpr u32 pl_80040460 = 0x80040460;
constexpr u32 pl_80040614 = 0x80040614;
constexpr u32 pl_8004065C = 0x8004065C;
constexpr u32 pl_80040688 = 0x80040688;
constexpr u32 pl_800407C8 = 0x800407C8;
constexpr u32 pl_80040870 = 0x80040870;
constexpr u32 pl_80040894 = 0x80040894;
constexpr u32 pl_800408B8 = 0x800408B8;
constexpr u32 pl_800408DC = 0x800408DC;
constexpr u32 pl_80040900 = 0x80040900;
constexpr u32 pl_80040924 = 0x80040924;
constexpr u32 pl_80040948 = 0x80040948;
constexpr u32 pl_80040A04 = 0x80040A04;
constexpr u32 pl_80040A30 = 0x80040A30;
constexpr u32 pl_80040A54 = 0x80040A54;
constexpr u32 pl_80040A78 = 0x80040A78;
constexpr u32 pl_80040A9C = 0x80040A9C;
constexpr u32 pl_80040AF0 = 0x80040AF0;
constexpr u32 pl_80040B18 = 0x80040B18;
constexpr u32 pl_80040B3C = 0x80040B3C;
constexpr u32 pl_80040B64 = 0x80040B64;
constexpr u32 pl_80040B8C = 0x80040B8C;
constexpr u32 pl_80040BD8 = 0x80040BD8;
constexpr u32 pl_80040BFC = 0x80040BFC;
constexpr u32 pl_80040C24 = 0x80040C24;
constexpr u32 pl_80040C48 = 0x80040C48;
constexpr u32 pl_80040C6C = 0x80040C6C;
constexpr u32 pl_80040C90 = 0x80040C90;
constexpr u32 pl_80040CB4 = 0x80040CB4;
constexpr u32 pl_80040CD8 = 0x80040CD8;
constexpr u32 pl_80040CFC = 0x80040CFC;
constexpr u32 pl_80040D20 = 0x80040D20;
constexpr u32 pl_80040D44 = 0x80040D44;
constexpr u32 pl_80040D68 = 0x80040D68;
constexpr u32 pl_80040D8C = 0x80040D8C;
constexpr u32 pl_80040DB8 = 0x80040DB8;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 pl_800386D8 = 0x800386D8;
constexpr u32 pl_80038788 = 0x80038788;
constexpr u32 pl_80038824 = 0x80038824;
constexpr u32 pl_80039418 = 0x80039418;
constexpr u32 pl_80040ED4 = 0x80040ED4;
constexpr u32 ftLib_GetPercent = 0x80087120;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __assert = 0x80388220;
constexpr u32 plbonuslib_mean_file = 0x803BD1E4;
constexpr u32 plbonuslib_mean_condition = 0x803BD1F4;
constexpr u32 pl_804D6470 = 0x804D6470;  // address of the player common data
constexpr u32 Player_8003221C = 0x8003221C;
constexpr u32 pl_80038898 = 0x80038898;
constexpr u32 ftLib_GetLastAttackerSlot = 0x80087300;
constexpr u32 ft_80087A8C = 0x80087A8C;
constexpr u32 ft_80087A98 = 0x80087A98;
constexpr u32 ft_80087AA4 = 0x80087AA4;
constexpr u32 ft_80087AB4 = 0x80087AB4;
constexpr u32 ft_800898B4 = 0x800898B4;
constexpr u32 it_8026C1D4 = 0x8026C1D4;
}  // namespace at

namespace m = match_stats;
namespace ac = match_stats::action;
namespace t = match_stats::attack_tally;

constexpr u32 kMeanLine = 16;
constexpr u32 kFrameUnset = 0xFFFFFFFE;

// PlayerCommonData thresholds read here.
constexpr u32 kBonus45Limit = 0x4C;  // f32
constexpr u32 kBonus65Limit = 0x84;  // f32
constexpr u32 kDamageThreshold = 0x98;  // f32
constexpr u32 kSpeedLimit = 0x38;  // f32
constexpr u32 kLedgeThreshold = 0xA0;  // f32
constexpr u32 kTauntWindow = 0xA4;  // u32 frames
constexpr u32 kSelfTauntWindow = 0xB0;  // u32 frames
constexpr u32 kKoTauntWindow = 0xB4;  // u32 frames
constexpr u32 kQuickFinishFrames = 0xEC;  // u32
constexpr u32 kKoedByWindow = 0x124;  // u32 frames

u32 common_data(Cpu& cpu) { return rt::read32(cpu, at::pl_804D6470); }

void set_f1(Cpu& cpu, f64 value) { cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = value; }

template <u32 Self, u32 K = 0>
u32 stats_of(Cpu& cpu, u32 slot) {
  return call_from<Self, at::Player_GetStaleMoveTableIndexPtr2, K>(cpu, {slot});
}

void add_word(Cpu& cpu, u32 addr, u32 amount) { rt::write32(cpu, addr, rt::read32(cpu, addr) + amount); }
void add_single(Cpu& cpu, u32 addr, f64 amount) { store_f32(cpu, addr, ppc::fadds(f32_at(cpu, addr), amount)); }
f64 single_of(i32 n) { return ppc::to_single(f64(n)); }
f64 single_of_unsigned(u32 n) { return ppc::to_single(f64(n)); }

// A running mean's division by its count, asserted nonzero first.
template <u32 Self>
f64 divide_mean(Cpu& cpu, f64 total, u32 count, f64 divisor) {
  if (count == 0) call_from<Self, at::__assert>(cpu, {at::plbonuslib_mean_file, kMeanLine, at::plbonuslib_mean_condition});
  return ppc::fdivs(total, divisor);
}

// The getters' steps.

template <u32 Self>
u32 action_of(Cpu& cpu, u32 slot) {
  return call_from<Self, at::Player_GetActionStats>(cpu, {slot});
}

template <u32 Self>
void stats_word(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset);
}
template <u32 Self>
void action_word(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = rt::read32(cpu, action_of<Self>(cpu, cpu.regs.gpr[3]) + offset);
}
template <u32 Self>
void stats_single(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_f1(cpu, f32_at(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset));
}
// A sum or maximum handed on as an unsigned count, by the run-time conversion.
template <u32 Self>
void stats_unsigned(Cpu& cpu, u32 offset) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_f1(cpu, f32_at(cpu, stats_of<Self>(cpu, cpu.regs.gpr[3]) + offset));
  call_from<Self, at::__cvt_fp2unsigned>(cpu);
}
// numerator / denominator as singles, 0.0 for a denominator of 0.
void set_ratio(Cpu& cpu, u32 numerator, u32 denominator) {
  set_f1(cpu, denominator == 0 ? 0.0 : ppc::fdivs(single_of_unsigned(numerator), single_of_unsigned(denominator)));
}

// Bonus events.

template <u32 Self, u32 K = 0>
void count_bonus(Cpu& cpu, u32 slot, u32 id) {
  call_from<Self, at::pl_80038824, K>(cpu, {slot, id});
}
template <u32 Self, u32 K = 0>
void set_bonus(Cpu& cpu, u32 slot, u32 id) {
  call_from<Self, at::pl_80038788, K>(cpu, {slot, id, 1});
}

// Teams are compared only in team mode; `first` is looked up first.
template <u32 Self>
bool team_mates(Cpu& cpu, u32 first, u32 second) {
  if (call_from<Self, at::gm_8016B168>(cpu) == 0) return false;
  const u32 team = call_from<Self, at::Player_GetTeam, 0>(cpu, {first});
  return team == call_from<Self, at::Player_GetTeam, 1>(cpu, {second});
}

// A KO opens the KO-taunt window of the player credited with it.
void pl_8003DF44(Cpu& cpu) {
  constexpr u32 self = at::pl_8003DF44;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, cpu.regs.gpr[4]});
  const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {entity});
  if (attacker == m::kNoSlot || attacker == slot || team_mates<self>(cpu, slot, attacker)) return;
  const u32 s = stats_of<self>(cpu, attacker);
  rt::write32(cpu, s + m::ko_taunt_window, rt::read32(cpu, common_data(cpu) + kKoTauntWindow));
}

void pl_8003DFF4(Cpu& cpu) {
  constexpr u32 self = at::pl_8003DFF4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  call_from<self, at::pl_8003FC88>(cpu, {slot, sub, attack});
  call_from<self, at::pl_8003FF44>(cpu, {slot, sub, attack});
  call_from<self, at::pl_8003EAAC>(cpu, {slot, sub, attack});
}

void pl_8003E058(Cpu& cpu) {
  constexpr u32 self = at::pl_8003E058;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 other = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[5];
  count_bonus<self, 0>(cpu, slot, 63);
  if (other == m::kNoSlot || team_mates<self>(cpu, slot, other)) return;
  count_bonus<self, 1>(cpu, other, 62);
}

void pl_8003E0E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0) count_bonus<at::pl_8003E0E8>(cpu, cpu.regs.gpr[3], 64);
}

void pl_8003E114(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.fpr[1].ps0 <= f32_at(cpu, common_data(cpu) + kBonus65Limit))
    set_bonus<at::pl_8003E114>(cpu, cpu.regs.gpr[3], 65);
}

void pl_8003E150(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_8003E150>(cpu, cpu.regs.gpr[3]) + m::collision_event_count, 1);
}

void pl_8003EA40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  if (r.gpr[6] == 0 && r.gpr[5] == r.gpr[7]) count_bonus<at::pl_8003EA40>(cpu, r.gpr[3], 155);
}

void pl_8003EA74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[4] != 0) return;
  rt::write32(cpu, stats_of<at::pl_8003EA74>(cpu, cpu.regs.gpr[3]) + m::item_hold_run, 0);
}

void pl_8003EAAC(Cpu& cpu) {
  constexpr u32 self = at::pl_8003EAAC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  if (sub != 0 || attack != 89) return;
  add_word(cpu, s + m::attack89_count, 1);
  if (call_from<self, at::it_8026C1D4>(cpu) == rt::read32(cpu, s + m::attack89_count)) set_bonus<self>(cpu, slot, 194);
}

void pl_8003EB30(Cpu& cpu) {
  constexpr u32 self = at::pl_8003EB30;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const rt::Regs& r = cpu.regs;
  const u32 attacker = r.gpr[3];
  const u32 attacker_sub = r.gpr[4];
  const u32 victim = r.gpr[5];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  const f64 damage = r.fpr[1].ps0;
  if (attacker == m::kNoSlot || attacker == victim) return;
  const u32 a = stats_of<self, 0>(cpu, attacker);
  const u32 v = victim != m::kNoSlot ? stats_of<self, 1>(cpu, victim) : 0;
  add_single(cpu, a + m::damage_dealt, damage);
  if (attack == 52) add_single(cpu, a + m::damage_dealt_attack52, damage);
  else if (attack == 92 || attack == 93) add_single(cpu, a + m::damage_dealt_attack92, damage);
  if (victim != m::kNoSlot) {
    if (victim_sub == 0) add_single(cpu, v + m::damage_received_from + 4 * attacker, damage);
    cpu.regs.fpr[1].ps0 = ppc::to_single(damage);
    call_from<self, at::pl_80040ED4>(cpu, {attacker, attacker_sub, victim, victim_sub, attack});
  }
  rt::write32(cpu, stats_of<self, 2>(cpu, attacker) + m::frames_since_hit, 0);
}

void pl_8003EC30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kind = cpu.regs.gpr[5];
  const f64 amount = cpu.regs.fpr[1].ps0;
  if (cpu.regs.gpr[4] != 0) return;
  const u32 s = stats_of<at::pl_8003EC30>(cpu, cpu.regs.gpr[3]);
  if (kind == 1 || kind == 3) add_single(cpu, s + m::bury_sum, amount);
}

void pl_8003EC9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sub = cpu.regs.gpr[4];
  const f64 percent = cpu.regs.fpr[1].ps0;
  const f64 damage = cpu.regs.fpr[2].ps0;
  const u32 s = stats_of<at::pl_8003EC9C>(cpu, cpu.regs.gpr[3]);
  if (sub != 0) return;
  add_single(cpu, s + m::damage_received, damage);
  if (percent > f32_at(cpu, s + m::peak_percent)) store_f32(cpu, s + m::peak_percent, percent);
  rt::write32(cpu, s + m::frames_since_damaged, 0);
}

void pl_8003ED0C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003ED0C;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 attacker = cpu.regs.gpr[3];
  const u32 victim = cpu.regs.gpr[5];
  const f64 sample = cpu.regs.fpr[1].ps0;
  if (attacker == victim || team_mates<self>(cpu, victim, attacker)) return;
  const u32 s = stats_of<self>(cpu, attacker);
  const u32 n = rt::read32(cpu, s + m::mean_sample_count) + 1;
  rt::write32(cpu, s + m::mean_sample_count, n);
  const f64 total = ppc::fmadds(f32_at(cpu, s + m::mean_sample), single_of(i32(n - 1)), sample);
  store_f32(cpu, s + m::mean_sample, divide_mean<self>(cpu, total, n, single_of(i32(n))));
}

void pl_8003FAA8(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FAA8;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[3];
  const u32 sub = r.gpr[4];
  const u32 w5 = r.gpr[5];
  const u32 w6 = r.gpr[6];
  const u32 s = stats_of<self>(cpu, slot);
  call_from<self, at::fn_8003EE2C>(cpu, {slot, sub});
  call_from<self, at::fn_8003F294>(cpu, {slot, sub});
  call_from<self, at::fn_8003F53C>(cpu, {slot, sub});
  call_from<self, at::fn_8003F654>(cpu, {slot, sub, w5, w6});
  if (call_from<self, at::gm_GetFrameCount, 0>(cpu) == 0) return;
  if (sub != 0 || call_from<self, at::gm_GetFrameCount, 1>(cpu) == kFrameUnset) return;
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, 0});
  const i32 percent = i32(call_from<self, at::ftLib_GetPercent>(cpu, {entity}));
  const u32 before = call_from<self, at::gm_GetFrameCount, 2>(cpu) - 1;
  const f64 total = ppc::fmadds(f32_at(cpu, s + m::mean_percent), single_of_unsigned(before), single_of(percent));
  const u32 frames = call_from<self, at::gm_GetFrameCount, 3>(cpu);
  store_f32(cpu, s + m::mean_percent, divide_mean<self>(cpu, total, frames, single_of_unsigned(frames)));
}

void pl_8003FBFC(Cpu& cpu) { stats_word<at::pl_8003FBFC>(cpu, m::item234_kos_dealt); }

void pl_8003FC20(Cpu& cpu) { stats_word<at::pl_8003FC20>(cpu, m::item234_kos_taken); }

void pl_8003FC44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_8003FC44>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) rt::write_bits(cpu, s, m::stats_flags_dd0, 0, 1, 1);
}

// The four-step attack chain: ids 1-3, 6-8, 9-11, then 17-48 earn bonus 86;
// any other id starts it over.
void pl_8003FC88(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FC88;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  if (sub == 1) return;
  const auto within = [&](u32 low, u32 high) { return attack - low <= high - low; };
  u32 next = 0;
  switch (rt::read32(cpu, s + m::chain_step)) {
    case 0: next = within(1, 3) ? 1 : 0; break;
    case 1: next = within(6, 8) ? 2 : 0; break;
    case 2: next = within(9, 11) ? 3 : 0; break;
    case 3:
      if (within(17, 48)) {
        rt::write32(cpu, s + m::chain_step, 0);
        count_bonus<self>(cpu, slot, 86);
        return;
      }
      break;
    default: break;
  }
  rt::write32(cpu, s + m::chain_step, next);
}

void pl_8003FDA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_bonus<at::pl_8003FDA0>(cpu, cpu.regs.gpr[3], 91);
}
void pl_8003FDC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_8003FDC8>(cpu, cpu.regs.gpr[3]) + m::crowd_event_count, 1);
}

void pl_8003FDF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_bonus<at::pl_8003FDF4>(cpu, cpu.regs.gpr[3], 196);
}
void pl_8003FE1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  count_bonus<at::pl_8003FE1C>(cpu, cpu.regs.gpr[3], 10);
}
void pl_8003FE40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  count_bonus<at::pl_8003FE40>(cpu, cpu.regs.gpr[3], 75);
}

// The bonus goes to the first player to earn it.
template <u32 Self>
void award_first_holder(Cpu& cpu, u32 slot, u32 id) {
  for (u32 i = 0; i < 6; ++i)
    if (call_from<Self, at::pl_80039418>(cpu, {i, id}) != 0) return;
  set_bonus<Self>(cpu, slot, id);
}

void pl_8003FE64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  award_first_holder<at::pl_8003FE64>(cpu, cpu.regs.gpr[3], 26);
}

void pl_8003FED0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (cpu.regs.gpr[4] == 0) award_first_holder<at::pl_8003FED0>(cpu, cpu.regs.gpr[3], 130);
}

f64 magnitude(f64 x) { return x < 0.0 ? -x : x; }

void pl_8003FF44(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FF44;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 attack = cpu.regs.gpr[5];
  const u32 s = stats_of<self>(cpu, slot);
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  if (sub != 0 || attack - 1 > 15) return;
  call_from<self, at::ft_80087A8C>(cpu, {entity});
  if (cpu.regs.fpr[1].ps0 > f32_at(cpu, common_data(cpu) + kSpeedLimit)) rt::write_bits(cpu, s, m::stats_flags_dd1, 4, 1, 1);
}

void pl_8003FFDC(Cpu& cpu) {
  constexpr u32 self = at::pl_8003FFDC;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3];
  const u32 b = r.gpr[5];
  const u32 value = r.gpr[7];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {b, r.gpr[6]});
  if (a != b && call_from<self, at::ft_80087A98>(cpu, {entity}) != value) count_bonus<self>(cpu, a, 70);
}

// A ledge action after a hit strong enough to count, and for bonus 72 a
// stronger one.
void pl_80040048(Cpu& cpu) {
  constexpr u32 self = at::pl_80040048;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 entity = call_from<self, at::Player_GetEntityAtIndex>(cpu, {slot, sub});
  const u32 attacker = call_from<self, at::ftLib_GetLastAttackerSlot>(cpu, {entity});
  if (sub != 0 || attacker == m::kNoSlot) return;
  const u32 block = call_from<self, at::ft_800898B4>(cpu, {entity});
  const f64 value = f32_at(cpu, block + m::hit_record::value8);
  const u32 s = stats_of<self>(cpu, slot);
  if (value >= f32_at(cpu, common_data(cpu) + kDamageThreshold)) add_word(cpu, s + m::ledge_threshold_count, 1);
  if (!(value >= f32_at(cpu, common_data(cpu) + kLedgeThreshold))) return;
  if (call_from<self, at::ft_80087AA4>(cpu, {entity}) == 0 && (call_from<self, at::ft_80087AB4>(cpu, {entity}) & 0xFF) <= 1)
    count_bonus<self>(cpu, slot, 72);
}

// A taunt: answers the open windows of the taunting player, then opens the
// taunt windows of every player present.
void pl_80040120(Cpu& cpu) {
  constexpr u32 self = at::pl_80040120;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<self, 0>(cpu, slot);
  if (sub == 1) return;
  if (rt::read32(cpu, s + m::taunt_window) != 0) count_bonus<self, 0>(cpu, slot, 74);
  if (rt::read32(cpu, s + m::ko_taunt_window) != 0) count_bonus<self, 1>(cpu, slot, 77);
  for (u32 i = 0; i < 6; ++i) {
    if (call_from<self, at::Player_8003221C>(cpu, {i}) == 0) continue;
    if (i == slot) {
      rt::write32(cpu, s + m::self_taunt_window, rt::read32(cpu, common_data(cpu) + kSelfTauntWindow));
      continue;
    }
    const u32 length = rt::read32(cpu, common_data(cpu) + kTauntWindow);
    rt::write32(cpu, stats_of<self, 1>(cpu, i) + m::taunt_window, length);
  }
}

void pl_800401F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const f64 x = cpu.regs.fpr[1].ps0;
  const f64 y = cpu.regs.fpr[2].ps0;
  const u32 s = stats_of<at::pl_800401F0>(cpu, cpu.regs.gpr[3]);
  add_single(cpu, s + m::hitlag_shift_x, magnitude(x));
  add_single(cpu, s + m::hitlag_shift_y, magnitude(y));
}

void pl_80040270(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sub = cpu.regs.gpr[4];
  const f64 value = cpu.regs.fpr[1].ps0;
  const u32 s = stats_of<at::pl_80040270>(cpu, cpu.regs.gpr[3]);
  if (sub == 0 && value >= f32_at(cpu, common_data(cpu) + kDamageThreshold))
    add_word(cpu, s + m::damage_threshold_count, 1);
}

void pl_800402D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sub = cpu.regs.gpr[4];
  const u32 second = cpu.regs.gpr[5];
  const u32 s = stats_of<at::pl_800402D0>(cpu, cpu.regs.gpr[3]);
  if (sub != 0) return;
  add_word(cpu, s + m::mash_count, 1);
  if (second != 0) add_word(cpu, s + m::mash_second_count, 1);
}

void pl_80040330(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 value = cpu.regs.fpr[1].ps0;
  if (cpu.regs.gpr[4] != 0) return;
  const u32 s = stats_of<at::pl_80040330>(cpu, cpu.regs.gpr[3]);
  if (value < f32_at(cpu, s + m::lowest_value)) store_f32(cpu, s + m::lowest_value, value);
}

void pl_80040374(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_80040374>(cpu, cpu.regs.gpr[3]);
  if (sub == 0 && rt::read32(cpu, s + m::koed_by_slot) != m::kNoSlot)
    rt::write32(cpu, s + m::koed_by_window, rt::read32(cpu, common_data(cpu) + kKoedByWindow));
}

void pl_800403C0(Cpu& cpu) {
  constexpr u32 self = at::pl_800403C0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  stats_of<self>(cpu, slot);
  set_bonus<self>(cpu, slot, 197);
}

void pl_800403FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 attacker = r.gpr[3];
  const u32 victim_sub = r.gpr[6];
  const u32 attack = r.gpr[7];
  const u32 v = stats_of<at::pl_800403FC>(cpu, r.gpr[5]);
  if (victim_sub == 0 && attack - 84 <= 3) rt::write32(cpu, v + m::marked_slot, attacker);
}

void pl_80040460(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sub = cpu.regs.gpr[4];
  const u32 s = stats_of<at::pl_80040460>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) rt::write32(cpu, s + m::marked_slot, m::kNoSlot);
}

void pl_80040614(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 value = cpu.regs.fpr[1].ps0;
  if (value != 0.0 && value <= f32_at(cpu, common_data(cpu) + kBonus45Limit))
    set_bonus<at::pl_80040614>(cpu, cpu.regs.gpr[3], 45);
}

void pl_8004065C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[4] == 0) count_bonus<at::pl_8004065C>(cpu, cpu.regs.gpr[3], 120);
}

// A quick finish, and the bonuses of the attack that scored the other
// player's last KO, credited to its attacker.
void pl_80040688(Cpu& cpu) {
  constexpr u32 self = at::pl_80040688;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  const u32 other = cpu.regs.gpr[4];
  const u32 flag = cpu.regs.gpr[5];
  if (call_from<self, at::gm_GetFrameCount>(cpu) <= rt::read32(cpu, common_data(cpu) + kQuickFinishFrames))
    set_bonus<self, 0>(cpu, slot, 95);
  if (other == m::kNoSlot || flag == 0) return;
  const u32 o = stats_of<self>(cpu, other);
  const u32 attacker = rt::read32(cpu, o + m::ko_attacker);
  if (attacker == m::kNoSlot || attacker == other || team_mates<self>(cpu, other, attacker)) return;
  if (rt::read8(cpu, o + m::ko_attack_info + m::attack_info::attack_id) - 51u <= 10) set_bonus<self, 1>(cpu, attacker, 42);
  if (rt::read_bits(cpu, o + m::ko_hit_stats, 0, m::hit_record::kMarkedBit, 1, false) != 0) {
    set_bonus<self, 2>(cpu, attacker, 7);
    call_from<self, at::pl_80038898>(cpu, {attacker, 6});
  }
}

void pl_800407C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 s = stats_of<at::pl_800407C8>(cpu, cpu.regs.gpr[3]);
  const u32 count = rt::read32(cpu, s + m::mash_count);
  set_ratio(cpu, count == 0 ? 0 : rt::read32(cpu, s + m::mash_second_count), count);
}
void pl_80040870(Cpu& cpu) { stats_single<at::pl_80040870>(cpu, m::lowest_value); }
void pl_80040894(Cpu& cpu) { stats_word<at::pl_80040894>(cpu, m::longest_item_hold); }
void pl_800408B8(Cpu& cpu) { stats_word<at::pl_800408B8>(cpu, m::shortest_item_hold); }
void pl_800408DC(Cpu& cpu) { stats_word<at::pl_800408DC>(cpu, m::state3_kos_dealt); }
void pl_80040900(Cpu& cpu) { action_word<at::pl_80040900>(cpu, ac::connected + t::total); }
void pl_80040924(Cpu& cpu) { action_word<at::pl_80040924>(cpu, ac::started + t::total); }

void pl_80040948(Cpu& cpu) {
  constexpr u32 self = at::pl_80040948;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = cpu.regs.gpr[3];
  const u32 started = rt::read32(cpu, call_from<self, at::Player_GetActionStats, 0>(cpu, {slot}) + ac::started);
  const u32 connected = rt::read32(cpu, call_from<self, at::Player_GetActionStats, 1>(cpu, {slot}) + ac::connected);
  set_ratio(cpu, connected, started);
}

void pl_80040A04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<at::pl_80040A04>(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, a + ac::started + t::total) - rt::read32(cpu, a + ac::started + t::flag_counts + 4);
}
void pl_80040A30(Cpu& cpu) { action_word<at::pl_80040A30>(cpu, ac::started + t::flag_counts + 4); }
void pl_80040A54(Cpu& cpu) { action_word<at::pl_80040A54>(cpu, ac::started + t::flag_counts); }
void pl_80040A78(Cpu& cpu) { action_word<at::pl_80040A78>(cpu, ac::started + t::by_attack + 4 * 51); }

void pl_80040A9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<at::pl_80040A9C>(cpu, cpu.regs.gpr[3]);
  u32 sum = 0;
  for (u32 k = 53; k <= 61; ++k) sum += rt::read32(cpu, a + ac::started + t::by_attack + 4 * k);
  cpu.regs.gpr[3] = sum;
}

void pl_80040AF0(Cpu& cpu) {
  constexpr u32 self = at::pl_80040AF0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 a = action_of<self>(cpu, cpu.regs.gpr[3]);
  call_from<self, at::pl_800386D8>(cpu, {a, 112});
}

void pl_80040B18(Cpu& cpu) { action_word<at::pl_80040B18>(cpu, ac::started + t::flag_counts + 8); }
void pl_80040B3C(Cpu& cpu) { stats_unsigned<at::pl_80040B3C>(cpu, m::damage_dealt); }
void pl_80040B64(Cpu& cpu) { stats_unsigned<at::pl_80040B64>(cpu, m::damage_received); }

void pl_80040B8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sub = cpu.regs.gpr[4];
  const u32 amount = cpu.regs.gpr[5];
  const u32 s = stats_of<at::pl_80040B8C>(cpu, cpu.regs.gpr[3]);
  if (sub == 0) add_word(cpu, s + m::anim_event_total, amount);
}

void pl_80040BD8(Cpu& cpu) { stats_word<at::pl_80040BD8>(cpu, m::anim_event_total); }
void pl_80040BFC(Cpu& cpu) { stats_unsigned<at::pl_80040BFC>(cpu, m::peak_percent); }
void pl_80040C24(Cpu& cpu) { stats_single<at::pl_80040C24>(cpu, m::ground_travel); }
void pl_80040C48(Cpu& cpu) { stats_single<at::pl_80040C48>(cpu, m::air_rise); }
void pl_80040C6C(Cpu& cpu) { stats_single<at::pl_80040C6C>(cpu, m::air_drop); }
void pl_80040C90(Cpu& cpu) { stats_single<at::pl_80040C90>(cpu, m::launch_travel); }
void pl_80040CB4(Cpu& cpu) { stats_word<at::pl_80040CB4>(cpu, m::ground_frames); }
void pl_80040CD8(Cpu& cpu) { stats_word<at::pl_80040CD8>(cpu, m::air_frames); }
void pl_80040CFC(Cpu& cpu) { stats_word<at::pl_80040CFC>(cpu, m::longest_no_hit); }
void pl_80040D20(Cpu& cpu) { stats_word<at::pl_80040D20>(cpu, m::changed_state_frames); }
void pl_80040D44(Cpu& cpu) { stats_single<at::pl_80040D44>(cpu, m::launch_peak_step); }
void pl_80040D68(Cpu& cpu) { stats_single<at::pl_80040D68>(cpu, m::launch_peak_step_dealt); }

void pl_80040D8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  add_word(cpu, stats_of<at::pl_80040D8C>(cpu, cpu.regs.gpr[3]) + m::team_hit_count, 1);
}

void pl_80040DB8(Cpu& cpu) { stats_word<at::pl_80040DB8>(cpu, m::team_hit_count); }

constexpr Port kPorts[] = {
    {at::pl_8003DF44, pl_8003DF44, rt::return_kind::none},
    {at::pl_8003DFF4, pl_8003DFF4, rt::return_kind::none},
    {at::pl_8003E058, pl_8003E058, rt::return_kind::none},
    {at::pl_8003E0E8, pl_8003E0E8, rt::return_kind::none},
    {at::pl_8003E114, pl_8003E114, rt::return_kind::none},
    {at::pl_8003E150, pl_8003E150, rt::return_kind::none},
    {at::pl_8003EA40, pl_8003EA40, rt::return_kind::none},
    {at::pl_8003EA74, pl_8003EA74, rt::return_kind::none},
    {at::pl_8003EAAC, pl_8003EAAC, rt::return_kind::none},
    {at::pl_8003EB30, pl_8003EB30, rt::return_kind::none},
    {at::pl_8003EC30, pl_8003EC30, rt::return_kind::none},
    {at::pl_8003EC9C, pl_8003EC9C, rt::return_kind::none},
    {at::pl_8003ED0C, pl_8003ED0C, rt::return_kind::none},
    {at::pl_8003FAA8, pl_8003FAA8, rt::return_kind::none},
    {at::pl_8003FBFC, pl_8003FBFC, rt::return_kind::r3},
    {at::pl_8003FC20, pl_8003FC20, rt::return_kind::r3},
    {at::pl_8003FC44, pl_8003FC44, rt::return_kind::none},
    {at::pl_8003FC88, pl_8003FC88, rt::return_kind::none},
    {at::pl_8003FDA0, pl_8003FDA0, rt::return_kind::none},
    {at::pl_8003FDC8, pl_8003FDC8, rt::return_kind::none},
    {at::pl_8003FDF4, pl_8003FDF4, rt::return_kind::none},
    {at::pl_8003FE1C, pl_8003FE1C, rt::return_kind::none},
    {at::pl_8003FE40, pl_8003FE40, rt::return_kind::none},
    {at::pl_8003FE64, pl_8003FE64, rt::return_kind::none},
    {at::pl_8003FED0, pl_8003FED0, rt::return_kind::none},
    {at::pl_8003FF44, pl_8003FF44, rt::return_kind::none},
    {at::pl_8003FFDC, pl_8003FFDC, rt::return_kind::none},
    {at::pl_80040048, pl_80040048, rt::return_kind::none},
    {at::pl_80040120, pl_80040120, rt::return_kind::none},
    {at::pl_800401F0, pl_800401F0, rt::return_kind::none},
    {at::pl_80040270, pl_80040270, rt::return_kind::none},
    {at::pl_800402D0, pl_800402D0, rt::return_kind::none},
    {at::pl_80040330, pl_80040330, rt::return_kind::none},
    {at::pl_80040374, pl_80040374, rt::return_kind::none},
    {at::pl_800403C0, pl_800403C0, rt::return_kind::none},
    {at::pl_800403FC, pl_800403FC, rt::return_kind::none},
    {at::pl_80040460, pl_80040460, rt::return_kind::none},
    {at::pl_80040614, pl_80040614, rt::return_kind::none},
    {at::pl_8004065C, pl_8004065C, rt::return_kind::none},
    {at::pl_80040688, pl_80040688, rt::return_kind::none},
    {at::pl_800407C8, pl_800407C8, rt::return_kind::f1},
    {at::pl_80040870, pl_80040870, rt::return_kind::f1},
    {at::pl_80040894, pl_80040894, rt::return_kind::r3},
    {at::pl_800408B8, pl_800408B8, rt::return_kind::r3},
    {at::pl_800408DC, pl_800408DC, rt::return_kind::r3},
    {at::pl_80040900, pl_80040900, rt::return_kind::r3},
    {at::pl_80040924, pl_80040924, rt::return_kind::r3},
    {at::pl_80040948, pl_80040948, rt::return_kind::f1},
    {at::pl_80040A04, pl_80040A04, rt::return_kind::r3},
    {at::pl_80040A30, pl_80040A30, rt::return_kind::r3},
    {at::pl_80040A54, pl_80040A54, rt::return_kind::r3},
    {at::pl_80040A78, pl_80040A78, rt::return_kind::r3},
    {at::pl_80040A9C, pl_80040A9C, rt::return_kind::r3},
    {at::pl_80040AF0, pl_80040AF0, rt::return_kind::r3},
    {at::pl_80040B18, pl_80040B18, rt::return_kind::r3},
    {at::pl_80040B3C, pl_80040B3C, rt::return_kind::r3},
    {at::pl_80040B64, pl_80040B64, rt::return_kind::r3},
    {at::pl_80040B8C, pl_80040B8C, rt::return_kind::none},
    {at::pl_80040BD8, pl_80040BD8, rt::return_kind::r3},
    {at::pl_80040BFC, pl_80040BFC, rt::return_kind::r3},
    {at::pl_80040C24, pl_80040C24, rt::return_kind::f1},
    {at::pl_80040C48, pl_80040C48, rt::return_kind::f1},
    {at::pl_80040C6C, pl_80040C6C, rt::return_kind::f1},
    {at::pl_80040C90, pl_80040C90, rt::return_kind::f1},
    {at::pl_80040CB4, pl_80040CB4, rt::return_kind::r3},
    {at::pl_80040CD8, pl_80040CD8, rt::return_kind::r3},
    {at::pl_80040CFC, pl_80040CFC, rt::return_kind::r3},
    {at::pl_80040D20, pl_80040D20, rt::return_kind::r3},
    {at::pl_80040D44, pl_80040D44, rt::return_kind::f1},
    {at::pl_80040D68, pl_80040D68, rt::return_kind::f1},
    {at::pl_80040D8C, pl_80040D8C, rt::return_kind::none},
    {at::pl_80040DB8, pl_80040DB8, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plbonuslib
