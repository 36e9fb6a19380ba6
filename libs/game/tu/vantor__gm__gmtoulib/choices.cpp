// Character and stage choices: the character grid of the set-up screen, the
// random character that avoids the last three drawn, and the random stage
// checked against the unlocked ones.
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace {

constexpr u32 kCharacters = 25;
constexpr u32 kHistory = 3;
constexpr u32 kBadStageLine = 1341;

bool allowed(Cpu& cpu, u32 id) { return rt::read8(cpu, at::allowed_803D9D92 + id) != 0; }

bool in_history(Cpu& cpu, u32 id) {
  for (u32 k = 0; k < kHistory; ++k)
    if (rt::read32(cpu, at::lbl_803D9F0C + 4 * k) == id) return true;
  return false;
}

// Whether the draw can end under its rules: some allowed id outside the
// history (`with_history`), or some allowed id at all.
bool some_candidate(Cpu& cpu, bool with_history) {
  for (u32 id = 0; id < kCharacters; ++id)
    if (allowed(cpu, id) && !(with_history && in_history(cpu, id))) return true;
  return false;
}

u32 randi_of_draw(Cpu& cpu) { return call_from<at::fn_8018F410, at::TUL_Randi>(cpu, {kCharacters}); }

}  // namespace

u32 draw_select_id(Cpu& cpu, u32 (*randi)(Cpu&)) {
  // The draw only ends on an allowed id outside the history; when the table
  // leaves none, the history and then the table stop counting instead of
  // drawing for ever.
  const bool use_allowed = some_candidate(cpu, false);
  const bool use_history = use_allowed && some_candidate(cpu, true);
  u32 id = 0;
  do {
    id = randi(cpu);
  } while ((use_allowed && !allowed(cpu, id)) || (use_history && in_history(cpu, id)));
  rt::write32(cpu, at::lbl_803D9F0C + 8, rt::read32(cpu, at::lbl_803D9F0C + 4));
  rt::write32(cpu, at::lbl_803D9F0C + 4, rt::read32(cpu, at::lbl_803D9F0C));
  rt::write32(cpu, at::lbl_803D9F0C, id);
  return id;
}

void fn_8018F310(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  for (u32 i = 0; i < kCharacters; ++i) {
    if (rt::read8(cpu, at::grid_803D9D79 + i) == kind) {
      cpu.regs.gpr[3] = i;
      return;
    }
  }
  cpu.regs.gpr[3] = u32(-1);
}

void fn_8018F3BC(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::grid_803D9D79 + cpu.regs.gpr[3]); }

void fn_8018F3D0(Cpu& cpu) {
  const i32 position = i32(cpu.regs.gpr[3]);
  u32 grid_class = 0;
  if (position == 10 || position == 14 || (position >= 16 && position <= 19))
    grid_class = 1;
  else if (position == 15 || position >= 20)
    grid_class = 2;
  cpu.regs.gpr[3] = grid_class;
}

void fn_8018F410(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = draw_select_id(cpu, randi_of_draw);
}

void fn_8018F4A0(Cpu& cpu) {
  constexpr u32 self = at::fn_8018F4A0;
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 stage = call_from<self, at::mnSelStageRandom>(cpu);
  if (call_from<self, at::gm_80164430>(cpu, {stage & 0xFFFF}) == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::printf>(cpu, {at::bad_stage_format_803D9F18, stage});
    call_from<self, at::__assert>(cpu, {at::source_file_803D9F5C, kBadStageLine, at::condition_803D9EF0});
  }
  cpu.regs.gpr[3] = stage;
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
