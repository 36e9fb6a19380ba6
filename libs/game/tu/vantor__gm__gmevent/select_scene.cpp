// The character select scene of the event mode: its enter and exit
// callbacks, and the preload of the event's fighters, stage and sound banks.
#include "game/tu/vantor__gm__gmevent/ports.h"
#include "game/tu/vantor__gm__gmevent/steps.h"

namespace korv::game::tu::u_vantor_gm_gmevent {

void onEnterCss(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 enter = call_from<kBody, at::gm_GetGameModeStateEnterData>(cpu);
  const u8 kind = rt::read8(cpu, d + em::css_kind);
  const u8 costume = rt::read8(cpu, d + em::css_costume);
  const u8 param = rt::read8(cpu, d + em::css_param);
  const u8 port = rt::read8(cpu, d + em::player_port);
  // Kind and costume are signed bytes in the save data, so they are widened with their sign: 0xFF
  // is passed as -1, not 255.
  call_from<kBody, at::gm_801B06B0>(cpu, {enter, 14, u32(i32(i8(kind))), 0, u32(i32(i8(costume))), param, 0, port});
  // The end is exclusive, so this preloads slots 1 to 3 and the stage; slot 0 is not part of it.
  if (rt::read8(cpu, d + em::entry_mode) == 1) call_from<kBody, at::gm_801BA938>(cpu, {d, 1, 4, 1});
}

void onExitCss(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = save_block(cpu);
  const u32 d = p + save_block::event_mode;
  const u32 exit = call_from<kBody, at::gm_GetGameModeStateExitData>(cpu);
  // This exit returns before anything is stored, so the earlier selection and the random draws
  // stay as they were.
  if (rt::read8(cpu, exit + 0x03) == 2) {
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {1});
    return;
  }
  // The fields' addresses are passed here, not their values as in onEnterCss.
  call_from<kBody, at::gm_801B0730>(cpu, {exit, d + em::css_kind, 0, d + em::css_costume, d + em::css_param, 0});
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, d + em::random_kind + i, em::kNotDrawn);
}

// Takes the event data in r3, the slots from r4 up to but not including r5, and in r6 whether to
// set the stage. The scene entries are filled before lbDvd_80018254 is called; the sound banks are
// gathered after it.
void gm_801BA938(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 d = cpu.regs.gpr[3];
  const i32 first = i32(cpu.regs.gpr[4]);
  const i32 end = i32(cpu.regs.gpr[5]);
  const u32 with_stage = cpu.regs.gpr[6];
  const u32 q = call_from<kBody, at::lbDvd_GetPreloadCacheScene>(cpu);
  for (i32 i = first; i < end; ++i) {
    const u8 k = rt::read8(cpu, d + em::slot_kind + u32(i));
    if (k == em::kNoKind) continue;
    // Entries are 8 bytes apart: slot 2 has its kind at q + 0x20 and its costume at q + 0x24.
    rt::write32(cpu, q + 0x10 + 8 * u32(i), u32(i32(i8(k))));
    rt::write8(cpu, q + 0x14 + 8 * u32(i), rt::read8(cpu, d + em::slot_costume + u32(i)));
    const u8 f = rt::read8(cpu, d + em::slot1_flag);
    // The one slot1_flag byte decides this for every slot after 0, not just for slot 1.
    if (i > 0 && f != 0 && rt::read8(cpu, d + em::slot_kind + u32(i)) == 4) rt::write8(cpu, q + 0x15 + 8 * u32(i), 0);
  }
  if (with_stage != 0) rt::write32(cpu, q + 0x0C, rt::read32(cpu, d + em::stage_id));
  call_from<kBody, at::lbDvd_80018254>(cpu);
  u64 banks = 0;
  for (i32 i = first; i < end; ++i) {
    if (rt::read8(cpu, d + em::slot_kind + u32(i)) == em::kNoKind) continue;
    call_from<kBody, at::lbAudioAx_80026E84>(cpu, {u32(i32(i8(rt::read8(cpu, d + em::slot_kind + u32(i)))))});
    // The 64-bit mask comes back with its high half in r3 and its low half in r4, and must be read
    // before the next call reuses them. The OR lets fighters share a bank.
    banks |= u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  }
  // The stage's banks are added even when with_stage is 0.
  call_from<kBody, at::lbAudioAx_80026EBC>(cpu, {rt::read32(cpu, d + em::stage_id)});
  const u64 stage_banks = u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4];
  call_from<kBody, at::lbAudioAx_80026F2C>(cpu, {28});
  const u64 all = stage_banks | banks;
  cpu.regs.gpr[3] = 12;
  // A 64-bit argument starts at an odd register in the PowerPC calling convention, so after the 12
  // in r3 it goes in r5 and r6, and r4 is skipped.
  cpu.regs.gpr[5] = u32(all >> 32);
  cpu.regs.gpr[6] = u32(all);
  call_from<kBody, at::lbAudioAx_8002702C>(cpu, {12});
  call_from<kBody, at::lbAudioAx_80027168>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmevent
