// The first boss kind's finger beam: its start and loop states, the spawner
// that sends a beam from each fingertip, and the entry of the closing state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingerbeam {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 ftVt_Poke1_Coll = 0x80152BC8;
constexpr u32 ftVt_MS_359_80152BCC = 0x80152BCC;
constexpr u32 ftVt_FingerBeamStart_Anim = 0x80152C34;
constexpr u32 ftVt_FingerBeamStart_IASA = 0x80152C70;
constexpr u32 ftVt_FingerBeamStart_Phys = 0x80152CB4;
constexpr u32 ftVt_FingerBeamStart_Coll = 0x80152CD4;
constexpr u32 ftVt_MS_361_80152CD8 = 0x80152CD8;
constexpr u32 ftVt_FingerBeamLoop_Anim = 0x80152D44;
constexpr u32 ftVt_FingerBeamLoop_IASA = 0x80152DC0;
constexpr u32 ftVt_FingerBeamLoop_Phys = 0x80152E04;
constexpr u32 ftVt_FingerBeamLoop_Coll = 0x80152E24;
constexpr u32 ftVt_MS_362_80152E28 = 0x80152E28;
constexpr u32 ftVt_MS_362_80152F80 = 0x80152F80;
constexpr u32 it_802F0340 = 0x802F0340;
constexpr u32 it_802F046C = 0x802F046C;
}  // namespace at

constexpr u32 kStartState = 361;
constexpr u32 kLoopState = 362;
constexpr u32 kEndState = 363;
constexpr u32 kBeamItemKind = 125;
constexpr u32 kFirstSound = 320004;
constexpr u32 kSoundVolume = 127;
constexpr u32 kSoundPan = 64;
constexpr u32 kNoSound = 0xFFFFFFFF;
constexpr u32 kFingertips[] = {11, 16, 21, 26};
constexpr u32 kSounds = 3;

void clear_sound_handles(Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < kSounds; ++i) rt::write32(cpu, fp + boss_fighter::vastrum_sounds + 4 * i, kNoSound);
}

// The start: the handles of the last beam are forgotten, not stopped.
void ftVt_MS_359_80152BCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kStartState);
  clear_sound_handles(cpu, gobj_user_data(cpu, gobj));
}

// The spawner goes in after the state change, which clears its slot.
void ftVt_MS_361_80152CD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kLoopState);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::cb_coll_pos, at::ftVt_MS_362_80152E28);
  rt::write32(cpu, fp + fighter::script_var0, 1);
}

void ftVt_FingerBeamLoop_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  call_from<kBody, at::ftVt_MS_362_80152F80>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < std::size(kFingertips); ++i)
    call_at_site(cpu, at::it_802F046C, i, {rt::read32(cpu, fp + boss_fighter::vastrum_items + 4 * i)});
  for (u32 i = 0; i < std::size(kFingertips); ++i) rt::write32(cpu, fp + boss_fighter::vastrum_items + 4 * i, 0);
}

// Launches once per raised request: a beam from each fingertip, then the
// three sounds.
void ftVt_MS_362_80152E28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::script_var0) == 0) return;
  const u32 point = frame.locals();
  for (u32 i = 0; i < std::size(kFingertips); ++i) {
    const u32 part = kFingertips[i];
    call_at_site(cpu, at::lb_8000B1CC, i, {ft_part_entry_joint(cpu, fp, part), 0, point});
    call_with_floats(cpu, at::it_802F0340, {gobj, point, point, part, kBeamItemKind},
                     {f32_at(cpu, fp + fighter::facing_dir)}, i);
    rt::write32(cpu, fp + boss_fighter::vastrum_items + 4 * i, cpu.regs.gpr[3]);
  }
  for (u32 i = 0; i < kSounds; ++i)
    rt::write32(cpu, fp + boss_fighter::vastrum_sounds + 4 * i,
                call_at_site(cpu, at::lbAudioAx_800237A8, i, {kFirstSound + i, kSoundVolume, kSoundPan}));
  rt::write32(cpu, fp + fighter::script_var0, 0);
}

void ftVt_MS_362_80152F80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kEndState);
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < kSounds; ++i)
    call_at_site(cpu, at::lbAudioAx_800236B8, i, {rt::read32(cpu, fp + boss_fighter::vastrum_sounds + 4 * i)});
  clear_sound_handles(cpu, fp);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_Poke1_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_359_80152BCC, ftVt_MS_359_80152BCC, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Anim, state_callbacks::on_animation_end<kBody, at::ftVt_MS_361_80152CD8>,
     rt::return_kind::none},
    {at::ftVt_FingerBeamStart_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerBeamStart_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_361_80152CD8, ftVt_MS_361_80152CD8, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Anim, ftVt_FingerBeamLoop_Anim, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_FingerBeamLoop_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_362_80152E28, ftVt_MS_362_80152E28, rt::return_kind::none},
    {at::ftVt_MS_362_80152F80, ftVt_MS_362_80152F80, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumfingerbeam
