// The players' bonus words: their accessors, the statistics reset before a
// match, the clearing of a leaving player's references, the periodic rate
// checks, and the end-of-match evaluation driver.
#include "game/port.h"
#include "game/records/match_stats.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/bonus_words.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_pl_plbonus {
namespace {

namespace at {
constexpr u32 pl_80038788 = 0x80038788;
constexpr u32 pl_80038824 = 0x80038824;
constexpr u32 pl_80038898 = 0x80038898;
constexpr u32 pl_80038914 = 0x80038914;
constexpr u32 pl_8003891C = 0x8003891C;
constexpr u32 pl_80038F10 = 0x80038F10;
constexpr u32 fn_80038FB8 = 0x80038FB8;
constexpr u32 pl_8003906C = 0x8003906C;
constexpr u32 pl_80039238 = 0x80039238;
constexpr u32 pl_80039418 = 0x80039418;
constexpr u32 pl_80039450 = 0x80039450;
constexpr u32 fn_80039618 = 0x80039618;
constexpr u32 fn_8003B044 = 0x8003B044;
constexpr u32 fn_8003B9A4 = 0x8003B9A4;
constexpr u32 fn_8003BD60 = 0x8003BD60;
constexpr u32 fn_8003C340 = 0x8003C340;
constexpr u32 fn_8003CC84 = 0x8003CC84;
constexpr u32 fn_8003D2EC = 0x8003D2EC;
constexpr u32 plStale_ResetStaleMoveTableForPlayer = 0x80037168;
constexpr u32 plAttack_8003759C = 0x8003759C;
constexpr u32 pl_80040DDC = 0x80040DDC;
constexpr u32 pl_80041524 = 0x80041524;
constexpr u32 pl_800418F4 = 0x800418F4;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
constexpr u32 gm_8016B0FC = 0x8016B0FC;
constexpr u32 pl_804D6470 = 0x804D6470;  // address of the player common data
}  // namespace at

namespace m = match_stats;
using bonus::Player_GetStaleMoveTableIndexPtr2;
using bonus::word_address;

constexpr u32 kNoId = 0xFFFFFFFF;
constexpr u32 kCountLine = 92;
constexpr u32 kUncountLine = 103;
constexpr u32 kFrameUnset = 0xFFFFFFFE;
constexpr u32 kNoPressInterval = 0xFFFFFFFF;

void pl_80038788(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  bonus::set_count<at::pl_80038788, bonus::Sites{0, 0, 0}>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// A counted bonus stepped by one (the step of `down` stops at 0).
template <u32 Self>
void step_count(Cpu& cpu, u32 line, bool down) {
  const u32 slot = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  const u32 stats = call_from<Self, Player_GetStaleMoveTableIndexPtr2>(cpu, {slot});
  if (call_from<Self, bonus::gmDecisionGetType>(cpu, {id}) != bonus::kCountedKind)
    call_from<Self, bonus::assert_function>(cpu, {bonus::kFileText, line, bonus::kCountedCondition});
  const u32 word = word_address(stats, id);
  const u32 value = rt::read32(cpu, word);
  if (!down) rt::write32(cpu, word, value + 1);
  else if (value != 0) rt::write32(cpu, word, value - 1);
}

void pl_80038824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  step_count<at::pl_80038824>(cpu, kCountLine, false);
}

void pl_80038898(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  step_count<at::pl_80038898>(cpu, kUncountLine, true);
}

void pl_80038914(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::pl_804D6470); }

void zero_words(Cpu& cpu, u32 first, u32 count) {
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, first + 4 * i, 0);
}
void clear_bits(Cpu& cpu, u32 base, std::initializer_list<u32> bits) {
  for (const u32 bit : bits) rt::write_bits(cpu, base, 0, bit, 1, 0);
}

void pl_8003891C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003891C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {slot});
  call_from<self, at::plStale_ResetStaleMoveTableForPlayer>(cpu, {slot});
  call_from<self, at::plAttack_8003759C>(cpu, {slot});
  call_from<self, at::pl_80040DDC>(cpu, {slot});
  call_from<self, at::pl_80041524>(cpu, {slot});
  call_from<self, at::pl_800418F4>(cpu, {slot});
  zero_words(cpu, s + m::item_class_takes, 39);
  zero_words(cpu, s + m::item_class_first_takes, 39);
  zero_words(cpu, s + m::item_class_streaks, 39);
  zero_words(cpu, s + m::item_kind_counts, 30);
  call_from<self, at::fn_80038FB8>(cpu, {slot});
  zero_words(cpu, s + m::damage_received, 18);  // 0xC60 to 0xCA4
  rt::write32(cpu, s + m::marked_slot, m::kNoSlot);
  rt::write32(cpu, s + m::state3_kos_dealt, 0);
  rt::write32(cpu, s + m::ko_attacker, m::kNoSlot);
  const u32 zeroed = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, zeroed, 0);
  rt::write32(cpu, s + m::ko_attack_info, rt::read32(cpu, zeroed));
  zero_words(cpu, s + m::ko_hit_stats, 3);
  rt::write32(cpu, s + m::ko_hit_stats + m::hit_record::slot, m::kNoSlot);
  clear_bits(cpu, s + m::ko_hit_stats, {128, 139, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 140});
  rt::write16(cpu, s + m::ko_hit_id, 0);
  rt::write32(cpu, s + m::collision_event_count, 0);
  rt::write32(cpu, s + m::hitlag_shift_y, 0);
  rt::write32(cpu, s + m::hitlag_shift_x, 0);
  zero_words(cpu, s + m::damage_threshold_count, 5);
  rt::write32(cpu, s + m::lowest_value, 0);
  rt::write32(cpu, s + m::attack89_count, 0);
  zero_words(cpu, s + m::longest_no_hit, 21);  // 0xD04 to 0xD54
  rt::write32(cpu, s + m::period_marks + 4 * 9, 0);
  rt::write32(cpu, s + m::frames_since_press, 0);
  rt::write32(cpu, s + m::shortest_press_interval, kNoPressInterval);
  rt::write32(cpu, s + m::koed_by_window, 0);
  rt::write32(cpu, s + m::koed_by_slot, m::kNoSlot);
  rt::write32(cpu, s + m::changed_state_frames, 0);
  rt::write32(cpu, s + m::taken_item_owner, m::kNoSlot);
  rt::write32(cpu, s + m::item234_kos_dealt, 0);
  rt::write32(cpu, s + m::item234_kos_taken, 0);
  rt::write32(cpu, s + m::crowd_event_count, 0);
  zero_words(cpu, s + m::ground_travel, 6);
  rt::write32(cpu, s + m::mean_stage_dx, 0);
  rt::write32(cpu, s + m::stage_dx_frames, 0);
  rt::write32(cpu, s + m::mean_opponent_dx, 0);
  rt::write32(cpu, s + m::opponent_dx_frames, 0);
  zero_words(cpu, s + m::period_marks, 5);
  for (const u32 entry : {6u, 8u, 10u}) rt::write32(cpu, s + m::period_marks + 4 * entry, 0);
  rt::write32(cpu, s + m::hits_rate_flag, 0);
  rt::write32(cpu, s + m::press_rate_flag, 0);
  clear_bits(cpu, s + m::stats_flags_dd0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  rt::write32(cpu, s + m::period_marks + 4 * 7, 0);
  clear_bits(cpu, s + m::stats_flags_dd1, {4, 5, 6, 7});
}

void pl_80038F10(Cpu& cpu) {
  constexpr u32 self = at::pl_80038F10;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  rt::write32(cpu, s + m::self_taunt_window, 0);
  rt::write32(cpu, s + m::ko_taunt_window, 0);
  rt::write32(cpu, s + m::koed_by_window, 0);
  rt::write32(cpu, s + m::koed_by_slot, m::kNoSlot);
  for (u32 i = 0; i < 6; ++i) {
    const u32 t = call_from<self, Player_GetStaleMoveTableIndexPtr2, 1>(cpu, {i});
    if (rt::read32(cpu, t + m::koed_by_slot) == slot) {
      rt::write32(cpu, t + m::koed_by_window, 0);
      rt::write32(cpu, t + m::koed_by_slot, m::kNoSlot);
    }
    if (rt::read32(cpu, t + m::marked_slot) == slot) rt::write32(cpu, t + m::marked_slot, m::kNoSlot);
    if (rt::read32(cpu, t + m::taken_item_owner) == slot) rt::write32(cpu, t + m::taken_item_owner, m::kNoSlot);
  }
}

void fn_80038FB8(Cpu& cpu) {
  constexpr u32 self = at::fn_80038FB8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {cpu.regs.gpr[3]});
  zero_words(cpu, word_address(s, 0), bonus::kBonusIds);
}

// The state of one periodic check: the bonus (its counted word, or the
// caller's flag word for id -1) and the match frame, read at each use.
template <u32 Self>
struct PeriodicCheck {
  Cpu& cpu;
  u32 slot;
  u32 id;
  u32 flag_word;
  u32 frame_reads = 0;

  u32 frame() {
    call_guest_at_bl_or_last_at<Self, at::gm_GetFrameCount, 5>(cpu, frame_reads++);
    return cpu.regs.gpr[3];
  }
  template <u32 K>
  void set(u32 value) {
    if (id == kNoId) rt::write32(cpu, flag_word, value);
    else bonus::set_count<Self, bonus::Sites{K, K, 2 * K}>(cpu, slot, id, value);
  }
  u32 get() {
    if (id == kNoId) return rt::read32(cpu, flag_word);
    return call_from<Self, at::pl_80039418>(cpu, {slot, id});
  }
  // Steps 1 and 3's gate: 0 = no boundary, 1 = the first period, 2 = a later boundary.
  u32 phase(u32 period) {
    if (frame() == 0 || frame() == kFrameUnset) return 0;
    if (frame() <= period) return 1;
    if (period == 0 || frame() % period != 0) return 0;
    return 2;
  }
};

void pl_8003906C(Cpu& cpu) {
  constexpr u32 self = at::pl_8003906C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 period = r.gpr[6];
  const u32 threshold = r.gpr[7];
  const u32 value = r.gpr[8];
  const u32 last = r.gpr[9];
  PeriodicCheck<self> check{cpu, r.gpr[3], r.gpr[4], r.gpr[5]};
  u32 result = 0;
  switch (check.phase(period)) {
    case 1:
      if (value >= threshold) check.template set<0>(1);
      if (check.frame() == period) {
        rt::write32(cpu, last, value);
        result = 1;
      }
      break;
    case 2:
      if (check.get() != 0 && value - rt::read32(cpu, last) < threshold) check.template set<1>(0);
      rt::write32(cpu, last, value);
      result = 1;
      break;
    default: break;
  }
  r.gpr[3] = result;
}

void pl_80039238(Cpu& cpu) {
  constexpr u32 self = at::pl_80039238;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 period = r.gpr[6];
  const u32 last = r.gpr[7];
  const f64 threshold = r.fpr[1].ps0;
  const f64 value = r.fpr[2].ps0;
  PeriodicCheck<self> check{cpu, r.gpr[3], r.gpr[4], r.gpr[5]};
  u32 result = 0;
  switch (check.phase(period)) {
    case 1:
      if (threshold <= value) check.template set<0>(1);
      if (check.frame() == period) {
        store_f32(cpu, last, value);
        result = 1;
      }
      break;
    case 2:
      if (check.get() != 0 && threshold > ppc::fsubs(value, f32_at(cpu, last))) check.template set<1>(0);
      store_f32(cpu, last, value);
      result = 1;
      break;
    default: break;
  }
  r.gpr[3] = result;
}

void pl_80039418(Cpu& cpu) {
  constexpr u32 self = at::pl_80039418;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 id = cpu.regs.gpr[4];
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = rt::read32(cpu, word_address(s, id));
}

void pl_80039450(Cpu& cpu) {
  constexpr u32 self = at::pl_80039450;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = cpu.regs.gpr[3];
  call_from<self, Player_GetStaleMoveTableIndexPtr2, 0>(cpu, {slot});
  const u32 s = call_from<self, Player_GetStaleMoveTableIndexPtr2, 1>(cpu, {slot});
  for (u32 id = 0; id < bonus::kBonusIds; ++id)
    if (call_from<self, bonus::gmDecisionGetType, 0>(cpu, {id}) == bonus::kFlagKind)
      rt::write32(cpu, word_address(s, id), 0);
  call_from<self, at::fn_80039618>(cpu, {slot});
  call_from<self, at::fn_8003B044>(cpu, {slot});
  call_from<self, at::fn_8003B9A4>(cpu, {slot});
  call_from<self, at::fn_8003BD60>(cpu, {slot});
  call_from<self, at::fn_8003C340>(cpu, {slot});
  call_from<self, at::fn_8003CC84>(cpu, {slot});
  call_from<self, at::fn_8003D2EC>(cpu, {slot});
  if ((rt::read8(cpu, s + m::stats_flags_dd0) & 0x40) == 0) bonus::award<self, bonus::Sites{2, 1, 0}>(cpu, slot, 79);
  if (call_from<self, at::gm_8016B0FC>(cpu) == 0 && (rt::read8(cpu, s + m::stats_flags_dd0) & 0x20) == 0)
    bonus::award<self, bonus::Sites{3, 2, 2}>(cpu, slot, 85);
  if (rt::read32(cpu, s + m::press_rate_flag) != 0 && (rt::read8(cpu, s + m::stats_flags_dd1) & 0x04) != 0)
    bonus::award<self, bonus::Sites{4, 3, 4}>(cpu, slot, 78);
}

constexpr Port kPorts[] = {
    {at::pl_80038788, pl_80038788, rt::return_kind::none},
    {at::pl_80038824, pl_80038824, rt::return_kind::none},
    {at::pl_80038898, pl_80038898, rt::return_kind::none},
    {at::pl_80038914, pl_80038914, rt::return_kind::r3},
    {at::pl_8003891C, pl_8003891C, rt::return_kind::none},
    {at::pl_80038F10, pl_80038F10, rt::return_kind::none},
    {at::fn_80038FB8, fn_80038FB8, rt::return_kind::none},
    {at::pl_8003906C, pl_8003906C, rt::return_kind::r3},
    {at::pl_80039238, pl_80039238, rt::return_kind::r3},
    {at::pl_80039418, pl_80039418, rt::return_kind::r3},
    {at::pl_80039450, pl_80039450, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_pl_plbonus
