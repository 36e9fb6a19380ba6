// Whether a player has achieved an evaluated bonus decision in a match: the
// standings, the rule of each decision, and the stored standings and flags
// that the match flow keeps for them.
#include <utility>

#include "game/records/match_result.h"
#include "game/tu/vantor__gm__gm_16F1/decision_table.h"
#include "game/tu/vantor__gm__gm_16F1/match_ranking.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

namespace pr = match_result::player_result;

constexpr u32 kFirstEvaluated = 215;
constexpr u32 kLastEvaluated = 255;
constexpr u32 kMinimumDominance = 3;
constexpr u32 kCountedDecision96 = 96;
constexpr u32 kLimit254 = 0x13C;  // in the player statistics record
constexpr u32 kLimit255 = 0x140;
constexpr u32 kFlagsSize = 14;
// Offsets in the standings flags.
constexpr u32 kLastPlaceValid = 0x01;
constexpr u32 first_place_flag(u32 i) { return 0x02 + 2 * i; }
constexpr u32 last_place_flag(u32 i) { return 0x03 + 2 * i; }

constexpr u32 kPlayers = 4;  // the rules look at players 0 to 3 only

// What a rule reads of the match: the record, the player asked about and
// the standings in the frame.
struct Match {
  Cpu& cpu;
  u32 x, p, standings;
  u32 entry(u32 i) const { return match_result::player(x, i); }
  bool present(u32 i) const { return in_match(cpu, entry(i)); }
  bool other(u32 i) const { return i != p && present(i); }
  u32 standing(u32 i) const { return rt::read8(cpu, standings + i); }
  u32 worst() const { return rt::read8(cpu, standings + match_result::kSlots); }
  bool more_flags_bit(u32 i) const { return (rt::read8(cpu, entry(i) + pr::flag_bits) & pr::kMoreFlagsBit) != 0; }
  u32 knock_outs(u32 i) const { return rt::read32(cpu, entry(i) + pr::knock_outs); }
  bool any_other_with_standing(u32 s) const {
    for (u32 i = 0; i < kPlayers; ++i)
      if (other(i) && standing(i) == s) return true;
    return false;
  }
};

// The statistic of a dominance or sole-most rule.
u32 statistic(const Match& m, u32 id, u32 i) {
  const u32 e = m.entry(i);
  switch (id) {
    case 219: case 220: return rt::read32(m.cpu, e + pr::knock_outs);
    case 221: case 222: return rt::read32(m.cpu, e + pr::statistic_40);
    case 223: case 224: return rt::read32(m.cpu, e + pr::falls) - rt::read16(m.cpu, e + pr::self_destructs);
    default: return rt::read16(m.cpu, e + pr::self_destructs);
  }
}

// A four-entry list with the initial words of list k from guest data.
template <class T>
struct List {
  T v[kPlayers];
};
List<u32> initial_words(Cpu& cpu, u32 k) {
  List<u32> list;
  for (u32 i = 0; i < kPlayers; ++i) list.v[i] = rt::read32(cpu, at::lbl_803B7A60 + 0x10 * k + 4 * i);
  return list;
}
// The guest's bubble pass; `out_of_order(a, b)` says list[i], list[i+1] swap.
template <class T, class F>
void sort(List<T>& list, F out_of_order) {
  for (u32 n = kPlayers - 1; n > 0; --n)
    for (u32 i = 0; i < n; ++i)
      if (out_of_order(list.v[i], list.v[i + 1])) std::swap(list.v[i], list.v[i + 1]);
}

u32 list_index(u32 id) { return id == 219 ? 0 : id == 221 ? 1 : id == 223 ? 2 : 3; }

bool dominance(const Match& m, u32 id) {
  const u32 v = statistic(m, id, m.p);
  if (v < kMinimumDominance) return false;
  List<u32> list = initial_words(m.cpu, list_index(id));
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.present(i)) list.v[i] = statistic(m, id, i);
  sort(list, [](u32 a, u32 b) { return i32(a) < i32(b); });
  return list.v[0] == v && i32(list.v[0]) >= i32(2 * list.v[1]);
}

// The site of each sole-most rule's call for its dominance decision.
template <u32 K>
bool sole_most(const Match& m, u32 id) {
  if (call_args<kBody, at::fn_801701C0, K>(m.cpu, m.x, m.p, id - 1) != 0) return false;
  const u32 v = statistic(m, id, m.p);
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.other(i) && statistic(m, id, i) >= v) return false;
  return v != 0;
}

template <u32 Flag>
bool kept_flag(const Match& m) {
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.other(i) && call_args<kBody, Flag, 0>(m.cpu, i) != 0) return false;
  return call_args<kBody, Flag, 1>(m.cpu, m.p) != 0;
}

bool match_flag(const Match& m, u32 id) {
  const u32 a = rt::read8(m.cpu, m.x + match_result::flags_a);
  const u32 b = rt::read8(m.cpu, m.x + match_result::flags_b);
  const auto c = [&] { return rt::read8(m.cpu, m.x + match_result::flags_c); };
  switch (id) {
    case 230: return (b & 0x02) != 0;
    case 231: return (b & 0x04) != 0;
    case 232: return (b & 0x01) != 0;
    case 233: return (c() & 0x80) != 0;
    case 234: return (c() & 0x40) != 0;
    case 235: return (a & 0x22) == 0x22;
    case 236: return (a & 0x80) != 0;
    case 237: return (a & 0x40) != 0;
    case 238: return (a & 0x20) != 0;
    case 239: return (a & 0x1C) != 0;
    case 240: return (a & 0x01) != 0;
    case 241: return (b & 0x80) != 0;
    case 242: return (b & 0x40) != 0;
    case 243: return (b & 0x20) != 0;
    case 244: return (b & 0x10) != 0;
    case 245: return (b & 0x08) != 0;
    case 246: return (c() & 0x20) != 0 && (a & 0x80) != 0;
    case 247: return (c() & 0x08) != 0;
    default: return (c() & 0x10) != 0;
  }
}

template <u32 Target, u32 K>
f64 f1_of(Cpu& cpu, u32 i) {
  call_args<kBody, Target, K>(cpu, i);
  return cpu.regs.fpr[1].ps0;
}

bool ratio_dominance(const Match& m) {
  List<f64> list;
  const List<u32> initial = initial_words(m.cpu, 4);
  for (u32 i = 0; i < kPlayers; ++i) list.v[i] = ppc::single_to_double(initial.v[i]);
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.present(i)) list.v[i] = ppc::frsp(f1_of<at::pl_800407C8, 0>(m.cpu, i));
  sort(list, [](f64 a, f64 b) { return b > a; });
  if (!(f1_of<at::pl_800407C8, 1>(m.cpu, m.p) == list.v[0])) return false;
  return list.v[0] > ppc::fmuls(2.0, list.v[1]);
}

bool lowest_below_zero(const Match& m) {
  f64 low = 0.0;
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.present(i) && low > f1_of<at::pl_80040870, 0>(m.cpu, i)) low = f1_of<at::pl_80040870, 1>(m.cpu, i);
  if (!(low < 0.0)) return false;
  return f1_of<at::pl_80040870, 2>(m.cpu, m.p) == low;
}

bool first_without_knock_outs(const Match& m) {
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.other(i) && m.more_flags_bit(i)) return false;
  if (rt::read8(m.cpu, m.x + match_result::match_mode) == match_result::kBonusPointsMode) {
    if (m.any_other_with_standing(0) || m.more_flags_bit(m.p) || m.standing(m.p) != 0) return false;
    return m.knock_outs(m.p) == 0;
  }
  if (call_args<kBody, at::fn_80171A88, 0>(m.cpu) == 0) {
    for (u32 i = 0; i < kPlayers; ++i)
      if (m.other(i) && rt::read8(m.cpu, m.entry(i) + pr::rank) == 0) return false;
    if (m.more_flags_bit(m.p) || rt::read8(m.cpu, m.entry(m.p) + pr::rank) != 0) return false;
    return m.knock_outs(m.p) == 0;
  }
  return !m.more_flags_bit(m.p) && m.knock_outs(m.p) == 0;
}

u32 statistics_limit(Cpu& cpu, u32 site, u32 field) {
  return rt::read32(cpu, call_at_site(cpu, at::pl_80038914, site) + field);
}

bool smallest_count(const Match& m) {
  if (call_args<kBody, at::pl_800408B8, 0>(m.cpu, m.p) == 0) return false;
  const u32 limit = statistics_limit(m.cpu, 0, kLimit254);
  if (call_args<kBody, at::pl_800408B8, 1>(m.cpu, m.p) >= limit) return false;
  if (call_args<kBody, at::fn_80171A88, 1>(m.cpu) != 0) return true;
  List<u32> list = initial_words(m.cpu, 5);
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.present(i) && call_args<kBody, at::pl_800408B8, 2>(m.cpu, i) != 0)
      list.v[i] = call_args<kBody, at::pl_800408B8, 3>(m.cpu, i);
  sort(list, [](u32 a, u32 b) { return a > b; });
  if (call_args<kBody, at::pl_800408B8, 4>(m.cpu, m.p) != list.v[0]) return false;
  return list.v[0] <= list.v[1] >> 1;
}

bool largest_count(const Match& m) {
  const u32 limit = statistics_limit(m.cpu, 1, kLimit255);
  if (call_args<kBody, at::pl_80040894, 0>(m.cpu, m.p) <= limit) return false;
  if (call_args<kBody, at::fn_80171A88, 2>(m.cpu) != 0) return true;
  List<u32> list = initial_words(m.cpu, 6);
  for (u32 i = 0; i < kPlayers; ++i)
    if (m.present(i)) list.v[i] = call_args<kBody, at::pl_80040894, 1>(m.cpu, i);
  sort(list, [](u32 a, u32 b) { return a < b; });
  if (call_args<kBody, at::pl_80040894, 2>(m.cpu, m.p) != list.v[0]) return false;
  return list.v[0] >= 2 * list.v[1];
}

bool evaluate(const Match& m, u32 id) {
  Cpu& cpu = m.cpu;
  switch (id) {
    case 215:
      if (call_args<kBody, at::fn_801701C0, 0>(cpu, m.x, m.p, 217) != 0 || m.any_other_with_standing(0)) return false;
      return m.standing(m.p) == 0;
    case 216:
      if (call_args<kBody, at::fn_801701C0, 1>(cpu, m.x, m.p, 218) != 0 || m.any_other_with_standing(m.worst()))
        return false;
      return m.standing(m.p) == m.worst();
    case 217: return kept_flag<at::fn_80171B00>(m);
    case 218: return kept_flag<at::fn_80171B2C>(m);
    case 219: case 221: case 223: case 225: return dominance(m, id);
    case 220: return sole_most<2>(m, id);
    case 222: return sole_most<3>(m, id);
    case 224: return sole_most<4>(m, id);
    case 226: return sole_most<5>(m, id);
    case 227: return m.knock_outs(m.p) != 0;
    case 228: return statistic(m, 223, m.p) != 0;
    case 229: return statistic(m, 225, m.p) != 0;
    case 249: return ratio_dominance(m);
    case 250:
      if (call_args<kBody, at::fn_8016F160>(cpu, m.p, kCountedDecision96) == 0) return false;
      return m.standing(m.p) != m.worst();
    case 251: return lowest_below_zero(m);
    case 252: return first_without_knock_outs(m);
    case 253:
      if (call_args<kBody, at::pl_800408DC, 0>(cpu, m.p) == 0) return false;
      return call_args<kBody, at::pl_800408DC, 1>(cpu, m.p) == rt::read8(cpu, m.x + match_result::controller_byte);
    case 254: return smallest_count(m);
    case 255: return largest_count(m);
    default: return match_flag(m, id);
  }
}

}  // namespace

void fn_801701C0(Cpu& cpu) {
  const u32 x = r3(cpu), p = cpu.regs.gpr[4], id = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 240);
  const u32 sp = cpu.regs.gpr[1];
  const u32 standings = sp + 0xAC;
  clear_standings(cpu, standings);
  r3(cpu) = 0;
  if (rt::read8(cpu, at::lbl_804D65A0) != 0 || x == 0 || x + match_result::players == 0) return;
  if (rt::read8(cpu, x + match_result::match_mode) == match_result::kBonusPointsMode)
    call_args<kBody, at::fn_80171B64>(cpu, standings);
  else
    rank_players(cpu, x, sp + 0xB4, standings);
  const bool achieved = i32(id) >= i32(kFirstEvaluated) && i32(id) <= i32(kLastEvaluated) &&
                        evaluate(Match{cpu, x, p, standings}, id);
  r3(cpu) = achieved ? 1 : 0;
}

void fn_80171A88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  if (call_args<kBody, at::gm_IsCurrently1PMode_inline>(cpu) == 0) {
    r3(cpu) = 0;
    return;
  }
  const u32 v = call_args<kBody, at::fn_8017E0E4>(cpu);
  r3(cpu) = v == u32(-1) ? 1 : v;
}

void fn_80171AD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::memzero>(cpu, at::lbl_8046DBC8, kFlagsSize);
}

void fn_80171B00(Cpu& cpu) {
  r3(cpu) = rt::read8(cpu, at::lbl_8046DBC8 + first_place_flag(r3(cpu))) != 0 ? 1 : 0;
}

void fn_80171B2C(Cpu& cpu) {
  const bool valid = rt::read8(cpu, at::lbl_8046DBC8 + kLastPlaceValid) != 0;
  r3(cpu) = valid && rt::read8(cpu, at::lbl_8046DBC8 + last_place_flag(r3(cpu))) != 0 ? 1 : 0;
}

void fn_80171B64(Cpu& cpu) {
  const u32 dst = r3(cpu);
  for (u32 i = 0; i < match_result::kSlots; ++i) rt::write8(cpu, dst + i, rt::read8(cpu, at::lbl_804D65A8 + i));
  rt::write8(cpu, dst + match_result::kSlots, u8(rt::read32(cpu, at::lbl_804D65B0)));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
