// Scans over the decisions a player has achieved in a match: the listed
// names, stepping forward and back, counts, and the points of each.
#include "game/records/match_result.h"
#include "game/tu/vantor__gm__gm_16F1/decision_table.h"
#include "game/tu/vantor__gm__gm_16F1/match_ranking.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

constexpr u32 kNone = u32(-1);

// The arguments the scans after the list share: record, start, mask, player.
struct ScanArgs {
  u32 x, start, mask, q;
};
ScanArgs scan_args(Cpu& cpu) {
  return {r3(cpu), cpu.regs.gpr[4] & 0xFFFF, cpu.regs.gpr[5] & 0xFF, cpu.regs.gpr[6] & 0xFF};
}

}  // namespace

void fn_8016F344(Cpu& cpu) {
  const u32 x = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < 4; ++i)
    if (in_match(cpu, match_result::player(x, i))) call_args<kBody, at::pl_80039450>(cpu, i);
}

void fn_8016F39C(Cpu& cpu) {
  const u32 texts = r3(cpu), x = cpu.regs.gpr[4], maximum = cpu.regs.gpr[5] & 0xFF;
  const u32 start = cpu.regs.gpr[6] & 0xFFFF, mask = cpu.regs.gpr[7] & 0xFF, q = cpu.regs.gpr[8] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  if (start > decision::kLastIndex) {
    r3(cpu) = kNone;
    return;
  }
  u32 count = 0;
  for (u32 n = start; n <= decision::kLastIndex; ++n) {
    if (!decision_achieved(cpu, x, n, mask, q)) continue;
    const u32 entry = find_decision(cpu, n);
    const u32 text = entry != 0 ? decision_text(cpu, entry) : 0;
    call_args<kBody, at::TUL_SisLib_803A6368>(cpu, rt::read32(cpu, texts + 4 * count), text);
    if (++count == maximum) break;
  }
  r3(cpu) = count;
}

void fn_8016F548(Cpu& cpu) {
  const ScanArgs a = scan_args(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  r3(cpu) = kNone;
  if (a.start > decision::kLastIndex) return;
  for (u32 n = a.start; n <= decision::kLastIndex; ++n)
    if (decision_achieved<0>(cpu, a.x, n, a.mask, a.q)) {
      r3(cpu) = n;
      return;
    }
  for (u32 n = decision::kLastIndex + 1; n-- > 0;)
    if (decision_achieved<1>(cpu, a.x, n, a.mask, a.q)) {
      r3(cpu) = n;
      return;
    }
  r3(cpu) = kNone;
}

void fn_8016F740(Cpu& cpu) {
  const ScanArgs a = scan_args(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  r3(cpu) = kNone;
  if (a.start >= decision::kLastIndex) return;
  for (u32 n = a.start + 1; n <= decision::kLastIndex; ++n)
    if (decision_achieved(cpu, a.x, n, a.mask, a.q)) {
      r3(cpu) = n;
      return;
    }
  r3(cpu) = kNone;
}

void fn_8016F870(Cpu& cpu) {
  const ScanArgs a = scan_args(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  r3(cpu) = kNone;
  if (a.start == 0 || a.start > decision::kLastIndex + 1) return;
  for (u32 n = a.start; n-- > 0;)
    if (decision_achieved(cpu, a.x, n, a.mask, a.q)) {
      r3(cpu) = n;
      return;
    }
  r3(cpu) = kNone;
}

void fn_8016F9A8(Cpu& cpu) {
  const ScanArgs a = scan_args(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 64);
  r3(cpu) = kNone;
  if (a.start > decision::kLastIndex) return;
  u32 count = 0;
  for (u32 n = a.start; n <= decision::kLastIndex; ++n)
    if (decision_achieved(cpu, a.x, n, a.mask, a.q)) ++count;
  r3(cpu) = count;
}

void fn_8016FAD4(Cpu& cpu) {
  namespace pr = match_result::player_result;
  const u32 x = r3(cpu), id = cpu.regs.gpr[4], flags = cpu.regs.gpr[5], q = cpu.regs.gpr[6] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 scores = cpu.regs.gpr[1] + 0x18, standings = cpu.regs.gpr[1] + 0x30;
  clear_standings(cpu, standings);
  const u32 entry = find_decision(cpu, id);
  if (entry == 0) {
    r3(cpu) = kNone;
    return;
  }
  rank_players(cpu, x, scores, standings);
  const i32 pts = i32(decision_points(cpu, entry));
  const u32 scoring = rt::read8(cpu, entry + decision::scoring);
  if ((flags & 2) != 0 && (scoring & decision::kRankScoring) != 0) {
    const u32 standing = rt::read8(cpu, standings + q);
    if (standing == 0) {
      r3(cpu) = u32(pts) * 2;
      return;
    }
    if (standing == rt::read8(cpu, standings + match_result::kSlots)) {
      r3(cpu) = u32(pts / 2);
      return;
    }
  }
  if ((flags & 4) != 0 && (scoring & decision::kTenthScoring) != 0) {
    r3(cpu) = call_args<kBody, at::pl_80039418, 0>(cpu, q, id) * u32(pts / 10);
    return;
  }
  if (rt::read8(cpu, entry + decision::type) != decision::kMultipliedType) {
    r3(cpu) = u32(pts);
    return;
  }
  const u32 p = match_result::player(x, q);
  switch (id) {
    case 227: r3(cpu) = u32(pts) * rt::read32(cpu, p + pr::knock_outs); break;
    case 228:
      r3(cpu) = u32(pts) * (rt::read32(cpu, p + pr::falls) - rt::read16(cpu, p + pr::self_destructs));
      break;
    case 229: r3(cpu) = u32(pts) * rt::read16(cpu, p + pr::self_destructs); break;
    default: r3(cpu) = call_args<kBody, at::pl_80039418, 1>(cpu, q, id) * u32(pts); break;
  }
}

void fn_8016FFD4(Cpu& cpu) {
  const u32 x = r3(cpu), mask = cpu.regs.gpr[4], q = cpu.regs.gpr[5] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  u32 sum = 0;
  for (u32 n = 0; n <= decision::kLastIndex; ++n)
    if (decision_achieved(cpu, x, n, mask, q)) sum += call_args<kBody, at::fn_8016FAD4>(cpu, x, n, mask, q);
  r3(cpu) = sum;
}

void fn_80170110(Cpu& cpu) {
  const u32 x = r3(cpu), mask = cpu.regs.gpr[5], q = cpu.regs.gpr[6] & 0xFF;
  const i32 g = decision_id_at(cpu, cpu.regs.gpr[4]);
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if ((call_args<kBody, at::fn_8016F180>(cpu, u32(g)) & mask) == 0) {
    r3(cpu) = 0;
    return;
  }
  if (g > decision::kLastCounted)
    call_args<kBody, at::fn_801701C0>(cpu, x, q, u32(g));
  else
    call_args<kBody, at::pl_80039418>(cpu, q, u32(g));
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
