// The second boss kind's finger beam: a start state (358), a loop state
// (359) whose per-frame spawner launches four beams from the fingertips and
// starts three sounds, and an end state (360) that stops the sounds; the
// beams are signalled when the loop ends.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumpoke {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 fn_801582D8 = 0x801582D8;
constexpr u32 ftSr_PaperCrush_Anim = 0x80158340;
constexpr u32 ftSr_PaperCrush_IASA = 0x8015837C;
constexpr u32 ftSr_PaperCrush_Phys = 0x801583C0;
constexpr u32 ftSr_PaperCrush_Coll = 0x801583E0;
constexpr u32 ftSr_Init_801583E4 = 0x801583E4;
constexpr u32 ftSr_Poke1_Anim = 0x80158450;
constexpr u32 ftSr_Poke1_IASA = 0x801584CC;
constexpr u32 ftSr_Poke1_Phys = 0x80158510;
constexpr u32 ftSr_Poke1_Coll = 0x80158530;
constexpr u32 fn_80158534 = 0x80158534;
constexpr u32 ftSr_Init_8015868C = 0x8015868C;
constexpr u32 ftSr_Poke2_Anim = 0x8015870C;
constexpr u32 ftSr_Poke2_IASA = 0x80158748;
constexpr u32 ftSr_Poke2_Phys = 0x8015878C;
constexpr u32 ftSr_Poke2_Coll = 0x801587AC;
constexpr u32 it_802F0340 = 0x802F0340;
constexpr u32 it_802F046C = 0x802F046C;
}  // namespace at

constexpr u32 kStartState = 358;
constexpr u32 kLoopState = 359;
constexpr u32 kEndState = 360;

// Skarrum keeps its beams in the first four slots and its sounds in the last three.
constexpr u32 kBeams = 4;
constexpr u32 kSounds = 3;
constexpr u32 beam_word(u32 fp, u32 i) { return fp + boss_fighter::items_and_sounds + 4 * i; }
constexpr u32 sound_word(u32 fp, u32 i) { return fp + boss_fighter::items_and_sounds + 4 * (kBeams + i); }

constexpr u32 kFingertipParts[kBeams] = {11, 16, 21, 26};
constexpr u32 kPartEntrySize = 16;
constexpr u32 kBeamKind = 125;
constexpr u32 kFirstSound = 320004;
constexpr u32 kSoundVolume = 127;
constexpr u32 kSoundPan = 64;
constexpr u32 kVectorSlot = 8;  // the fingertip's position, in the spawner's frame
constexpr u32 kNoSound = 0xFFFFFFFF;

void clear_sounds(Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < kSounds; ++i) set_word(cpu, sound_word(fp, i), kNoSound);
}

void fn_801582D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kStartState);
  // The handles are dropped without stopping anything still playing under them.
  clear_sounds(cpu, gobj_user_data(cpu, gobj));
}

void ftSr_Init_801583E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kLoopState);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + fighter::cb_coll_pos, at::fn_80158534);
  set_word(cpu, fp + fighter::script_var0, 1);
}

void ftSr_Poke1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  call_from<kBody, at::ftSr_Init_8015868C>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < kBeams; ++i) call_at_site(cpu, at::it_802F046C, i, {word(cpu, beam_word(fp, i))});
  for (u32 i = 0; i < kBeams; ++i) set_word(cpu, beam_word(fp, i), 0);
}

// The beams leave once per raise of the launch flag.
void fn_80158534(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 vector = cpu.regs.gpr[1] + kVectorSlot;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + fighter::script_var0) == 0) return;
  for (u32 i = 0; i < kBeams; ++i) {
    const u32 part = kFingertipParts[i];
    const u32 jobj = word(cpu, word(cpu, fp + fighter::parts) + kPartEntrySize * part);
    call_at_site(cpu, at::lb_8000B1CC, i, {jobj, 0, vector});
    call_with_floats(cpu, at::it_802F0340, {gobj, vector, vector, part, kBeamKind},
                     {f32_at(cpu, fp + fighter::facing_dir)}, i);
    set_word(cpu, beam_word(fp, i), cpu.regs.gpr[3]);
  }
  for (u32 i = 0; i < kSounds; ++i)
    set_word(cpu, sound_word(fp, i), call_at_site(cpu, at::lbAudioAx_800237A8, i, {kFirstSound + i, kSoundVolume, kSoundPan}));
  set_word(cpu, fp + fighter::script_var0, 0);
}

void ftSr_Init_8015868C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kEndState);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Every handle is passed on, -1 as well.
  for (u32 i = 0; i < kSounds; ++i) call_at_site(cpu, at::lbAudioAx_800236B8, i, {word(cpu, sound_word(fp, i))});
  clear_sounds(cpu, fp);
}

constexpr game::Port kPorts[] = {
    {at::fn_801582D8, fn_801582D8, rt::return_kind::none},
    {at::ftSr_PaperCrush_Anim, state_callbacks::on_animation_end<kBody, at::ftSr_Init_801583E4>,
     rt::return_kind::none},
    {at::ftSr_PaperCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_PaperCrush_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_PaperCrush_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftSr_Init_801583E4, ftSr_Init_801583E4, rt::return_kind::none},
    {at::ftSr_Poke1_Anim, ftSr_Poke1_Anim, rt::return_kind::none},
    {at::ftSr_Poke1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Poke1_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Poke1_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_80158534, fn_80158534, rt::return_kind::none},
    {at::ftSr_Init_8015868C, ftSr_Init_8015868C, rt::return_kind::none},
    {at::ftSr_Poke2_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Poke2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Poke2_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Poke2_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumpoke
