// Leaving the match scene: the result record and the exit words into the
// mode's exit record, the fighters marked as played; the stamina ratio of
// two fighter kinds and four forwarders.
#include "game/tu/vantor__gm__gmvs/scene_exit.h"
#include "game/records/match_exit_info.h"
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"
#include "game/tu/vantor__gm__gmvs/result_fill.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
namespace mx = match_exit_info;
constexpr u32 kStaminaKinds = 30;  // kinds 26 and 30, with bit 4 set

bool marks_played(u32 m) {
  switch (m) {
    case 16:
    case 17:
    case 18:
    case 19:
    case 29:
    case 30:
    case 31:
    case 42:
    case 44: return true;
    default: return false;
  }
}

// The exit's work on the exit record e, after the site.
void exit_steps(Cpu& cpu, u32 e) {
  constexpr u32 self = at::gm_Scene_Vs_OnExit;
  const u32 copy = e + mx::match_result;
  rt::guest_memmove(cpu, copy, kResult, mc::kResultSize);
  fill_result_once<self>(cpu, copy);
  const u32 v = rules_bit(cpu, 36) != 0 ? call_from<self, at::fn_8017F294>(cpu) : rt::read32(cpu, kRules + 0x18);
  rt::write32(cpu, e + mx::exit_value, v);
  rt::write32(cpu, e + mx::exit_clock_seconds, rt::read32(cpu, kC + mc::clock_seconds));
  rt::write32(cpu, e + mx::exit_stage_value, call_from<self, at::Ground_801C5ABC>(cpu));
  bool marks = mode_3_to_5(call_from<self, at::gm_GetCurrentGameMode, 0>(cpu) & 0xFF);
  if (!marks) marks = marks_played(call_from<self, at::gm_GetCurrentGameMode, 1>(cpu) & 0xFF);
  if (!marks) marks = (call_from<self, at::gm_GetCurrentGameMode, 2>(cpu) & 0xFF) == 2;
  if (!marks) return;
  const u32 reason = byte_at(cpu, kC + mc::end_reason);
  if (ended_from_pause(reason)) return;
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<self, at::Player_GetPlayerSlotType>(cpu, {i}) != 0) continue;
    const u32 k = call_from<self, at::Player_GetPlayerCharacter>(cpu, {i}) & 0xFF;
    const u32 s = call_from<self, at::gm_CKindToSelKind>(cpu, {k}) & 0xFF;
    call_from<self, at::gmMainLib_8015D00C>(cpu, {s});
  }
}
}  // namespace

void gm_Scene_Vs_OnExit(Cpu& cpu) {
  versus_scene_exit(cpu, [](Cpu&) {});
}

// Shared with the playback variant, whose code puts back what the replay's
// own codes overwrote before the exit's work. r31 holds the controller and
// the site's own word puts the record in r30, as the guest's; both are the
// caller's again at every return.
void versus_scene_exit(Cpu& cpu, ExitStartSite start) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = cpu.regs.gpr[3];
  save_gpr(cpu, 31, 20);
  cpu.regs.gpr[31] = kC;
  save_gpr(cpu, 30, 16);
  start(cpu);
  exit_steps(cpu, e);
  restore_gpr(cpu, 30, 16);
  restore_gpr(cpu, 31, 20);
}

void gm_8016ECE8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 self = at::gm_8016ECE8;
  f64 sum = 0.0;
  u32 n = 0;
  for (u32 j = 0; j < kSlots; ++j) {
    if ((call_from<self, at::Player_GetPlayerCharacter>(cpu, {j}) | 4) != kStaminaKinds) continue;
    const u32 a = call_from<self, at::Player_GetOtherStamina>(cpu, {j});
    const u32 h = call_from<self, at::Player_GetRemainingHP>(cpu, {j});
    const f64 hf = ppc::to_single(int_to_float<self>(cpu, 0, h, true));
    const f64 af = ppc::to_single(int_to_float<self>(cpu, 1, a, true));
    sum = ppc::fadds(sum, ppc::fdivs(hf, af));
    ++n;
  }
  if (n > 0) sum = ppc::fdivs(sum, ppc::to_single(int_to_float<self>(cpu, 2, n, true)));
  set_fpr(cpu.regs, 1, sum);
}

void gm_8016F00C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_8016F00C, at::fn_8016719C>(cpu, {cpu.regs.gpr[3], 0});
}
void gm_8016F120(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_8016F120, at::gmMainLib_8015DADC>(cpu, {cpu.regs.gpr[3]});
}
void fn_8016F140(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_8016F140, at::gmMainLib_8015DAB4>(cpu, {cpu.regs.gpr[3]});
}
void fn_8016F160(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::fn_8016F160, at::pl_80039418>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
