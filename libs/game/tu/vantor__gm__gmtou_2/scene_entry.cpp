// The scene's entry and exit: sound banks, the two archives and the text
// data, the set-up, the stage of the next match and the banks of its players
// and stage; and the next match handed to the disc preload cache.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

// The scene part of the preload cache.
namespace preload {
// The cache keeps the stage word first, then eight bytes for each player with the kind as a word
// and the costume as a byte: player 1 has its kind at 24 and its costume at 28.
constexpr u32 stage = 12;
inline u32 kind(u32 i) { return 16 + 8 * i; }
inline u32 costume(u32 i) { return 20 + 8 * i; }
}  // namespace preload

constexpr u32 kSceneBankGroups = 18, kMatchBankGroups = 28;
constexpr u32 kSceneBankSelect = 2, kMatchBankSelect = 12;
constexpr u64 kSceneBanks = 8;

// OnEnter's locals: the stage, then each player's character kind and costume.
constexpr u32 kStageSlot = 16;
inline u32 kind_slot(u32 i) { return 20 + 4 * i; }
inline u32 costume_slot(u32 i) { return 36 + 4 * i; }

// Joins a 64-bit result from r3 (high) and r4 (low). Call it directly after the function that
// returned it, before another call reuses the registers.
u64 result_pair(Cpu& cpu) { return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]; }

// The mask travels in r5 and r6 because a 64-bit argument after the selector in r3 skips r4 under
// the PowerPC convention.
void request_banks(Cpu& cpu, u32 select, u64 mask, u32 site) {
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_at_site(cpu, at::lbAudioAx_8002702C, site, {select});
}

u32 load_archive(Cpu& cpu, u32 file, u32 symbol_out, u32 site) {
  clear_float_args_flag(cpu);
  return call_at_site(cpu, at::lbArchive_80016DBC, site, {file, symbol_out, at::lbl_803DA3A4, 0});
}

void menu_music(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::lbAudioAx_80023F28, site, {call_at_site(cpu, at::gmMainLib_8015ECB0, site)});
}

// The set-up holds both values as words; the cache takes the kind as a word but only the low byte
// of the costume.
void copy_player_choice(Cpu& cpu, u32 p, u32 s, u32 i) {
  rt::write32(cpu, p + preload::kind(i), rt::read32(cpu, s + setup::kind(i)));
  rt::write8(cpu, p + preload::costume(i), u8(rt::read32(cpu, s + setup::costume(i))));
}

}  // namespace

// Sound banks are requested twice: first a fixed mask for the scene itself, then, after the
// set-up, the banks of the coming match's characters and stage. Each round makes the
// lbAudioAx_80026F2C call, the request and the lbAudioAx_80027168 call in that order.
void gm_Scene_TouAlt_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 t = tournament(cpu, 0);
  call_at_site(cpu, at::lbAudioAx_80026F2C, 0, {kSceneBankGroups});
  request_banks(cpu, kSceneBankSelect, kSceneBanks, 0);
  call_at_site(cpu, at::lbAudioAx_80027168, 0);
  call_at_site(cpu, at::lbAudioAx_80027648, 0);
  tournament(cpu, 1);
  // Both archive results are kept in globals because OnExit passes them to lbArchive_80016EFC.
  rt::write32(cpu, at::lbl_804D6688, load_archive(cpu, at::lbl_804D41E0, at::lbl_804D6690, 0));
  rt::write32(cpu, at::lbl_804D668C, load_archive(cpu, at::lbl_804D41E8, at::lbl_804D6694, 1));
  call_from<kBody, at::TUL_SisLib_803A62A0>(cpu, {0, call_from<kBody, at::fn_8018F5F0>(cpu), at::lbl_803DA3BC});
  call_from<kBody, at::fn_8019DD60>(cpu);
  call_at_site(cpu, at::lbAudioAx_80027648, 1);
  menu_music(cpu, 0);
  for (u32 i = 0; i < kPlayers; ++i) {
    const u32 pl = player_at(t, i);
    // The stack words of an empty slot stay unwritten, so the bank loop below has to skip slots by
    // the same test.
    if (rt::read8(cpu, pl + player::slot_type) == kNoPlayer) continue;
    rt::write32(cpu, sp + kind_slot(i), call_from<kBody, at::fn_8018F6FC>(cpu, {rt::read8(cpu, pl + player::character)}));
    rt::write32(cpu, sp + costume_slot(i), rt::read8(cpu, pl + player::costume));
  }
  call_from<kBody, at::fn_80196510>(cpu);
  // A nonzero answer takes the stage from fn_8019655C; otherwise the record's fixed stage is used.
  if (call_from<kBody, at::fn_80196564>(cpu, {t}) != 0)
    rt::write32(cpu, sp + kStageSlot, call_from<kBody, at::fn_8019655C>(cpu));
  else
    rt::write32(cpu, sp + kStageSlot, rt::read32(cpu, t + tour::stage));
  call_from<kBody, at::fn_80196594>(cpu, {t});
  call_from<kBody, at::lbDvd_SetupVsPreloadCache>(cpu);
  u64 mask = 0;
  for (u32 i = 0; i < kPlayers; ++i) {
    if (rt::read8(cpu, player_at(t, i) + player::slot_type) == kNoPlayer) continue;
    call_from<kBody, at::lbAudioAx_80026E84>(cpu, {rt::read32(cpu, sp + kind_slot(i))});
    mask |= result_pair(cpu);
  }
  call_from<kBody, at::lbAudioAx_80026EBC>(cpu, {rt::read32(cpu, sp + kStageSlot)});
  // The stage's mask is saved before the next call can overwrite r3 and r4; it is merged with the
  // characters' masks in the request.
  const u64 stage_mask = result_pair(cpu);
  call_at_site(cpu, at::lbAudioAx_80026F2C, 1, {kMatchBankGroups});
  request_banks(cpu, kMatchBankSelect, stage_mask | mask, 1);
  call_at_site(cpu, at::lbAudioAx_80027168, 1);
  menu_music(cpu, 1);
}

void gm_Scene_TouAlt_OnExit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_at_site(cpu, at::lbArchive_80016EFC, 0, {rt::read32(cpu, at::lbl_804D6688)});
  call_at_site(cpu, at::lbArchive_80016EFC, 1, {rt::read32(cpu, at::lbl_804D668C)});
}

// Hands the first players-per-match slots to the cache whatever their slot type. The count is
// fetched anew on each pass.
void fn_8019EE80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = cpu.regs.gpr[3];
  const u32 p = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  for (u32 i = 0; i < rt::read8(cpu, tournament(cpu, 0) + tour::players); ++i) copy_player_choice(cpu, p, s, i);
  // The stage is written only when fn_80196594 gives 0; otherwise the cache keeps the one it has.
  // lbDvd_80018254 is called last, once the choices are in the cache.
  if (call_from<kBody, at::fn_80196594>(cpu, {tournament(cpu, 1)}) == 0)
    rt::write32(cpu, p + preload::stage, rt::read32(cpu, s + setup::stage));
  call_from<kBody, at::lbDvd_80018254>(cpu);
}

// Unlike fn_8019EE80, this goes through all four slots, picks them by slot type and leaves the
// cache's stage alone.
void fn_8019EF08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  const u32 p = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  for (u32 i = 0; i < kPlayers; ++i)
    if (rt::read32(cpu, s + setup::slot_type(i)) != kNoPlayer) copy_player_choice(cpu, p, s, i);
  call_from<kBody, at::lbDvd_80018254>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
