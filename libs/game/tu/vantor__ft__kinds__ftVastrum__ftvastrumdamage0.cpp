// The first boss kind's defeat: the entry that stops its items, sounds and
// hold and launches it (state 344), the defeat animation callback that plays
// the script's event sounds, loops the animation (state 345) and ends in the
// KO, and the query of the point the entrance camera follows.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdamage0 {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_8002438C = 0x8002438C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftCo_800D4F24 = 0x800D4F24;
constexpr u32 ftVt_MS_343_80151428 = 0x80151428;
constexpr u32 ftVt_MS_343_80151484 = 0x80151484;
constexpr u32 ftVt_Damage_Anim = 0x801515B8;
constexpr u32 ftVt_MS_345_Anim = 0x801516B4;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
constexpr u32 it_802F046C = 0x802F046C;
}  // namespace at

constexpr u32 kVastrumKind = 27;
constexpr u32 kCameraPart = 5;
constexpr u32 kPartEntrySize = 16;
constexpr u32 kDefeatState = 344;
constexpr u32 kDefeatLoopState = 345;
constexpr u32 kDefeatSound = 320023;
constexpr u32 kDefeatVoice = 320024;
constexpr u32 kEventSound = 530002;
constexpr u32 kLateEventSound = 530003;

void ftVt_MS_343_80151428(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 result = cpu.regs.gpr[3];
  const u32 boss = call_from<kBody, at::ftBossLib_GetFighterGObj>(cpu, {kVastrumKind});
  if (boss == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 parts = word(cpu, gobj_user_data(cpu, boss) + fighter::parts);
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, parts + kPartEntrySize * kCameraPart), 0, result});
  cpu.regs.gpr[3] = 1;
}

template <u32 K>
void dismiss_item(Cpu& cpu, u32 fp) {
  call_from<kBody, at::it_802F046C, K>(cpu, {word(cpu, fp + boss_fighter::vastrum_items + 4 * K)});
}

template <u32 K>
void stop_sound(Cpu& cpu, u32 fp) {
  call_from<kBody, at::lbAudioAx_800236B8, K>(cpu, {word(cpu, fp + boss_fighter::vastrum_sounds + 4 * K)});
}

void ftVt_MS_343_80151484(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + fighter::script_var0, 0);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  const u32 vel = fp + fighter::self_vel;
  store_f32(cpu, vel + 8, 0.0);
  store_f32(cpu, vel + 4, 0.0);
  store_f32(cpu, vel, 0.0);
  dismiss_item<0>(cpu, fp);
  dismiss_item<1>(cpu, fp);
  dismiss_item<2>(cpu, fp);
  dismiss_item<3>(cpu, fp);
  for (u32 i = 0; i < 4; ++i) set_word(cpu, fp + boss_fighter::vastrum_items + 4 * i, 0);
  stop_sound<0>(cpu, fp);
  stop_sound<1>(cpu, fp);
  stop_sound<2>(cpu, fp);
  if (word(cpu, fp + boss_fighter::holding) != 0)
    call_from<kBody, at::ftVt_CaptureWaitVastrum_80155D1C>(cpu, {word(cpu, fp + fighter::grab_holder)});
  store_f32(cpu, vel + 4, f32_at(cpu, attributes + vastrum_attributes::defeat_velocity_y));
  store_f32(cpu, vel + 8, f32_at(cpu, attributes + vastrum_attributes::defeat_velocity_z));
  const u64 frames = ppc::bits_of(ppc::fctiwz(f32_at(cpu, attributes + vastrum_attributes::defeat_frames)));
  set_word(cpu, fp + boss_fighter::state_var2, u32(frames));
  boss_states::enter_and_prime(cpu, gobj, kDefeatState);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, kDefeatSound, 127, 64});
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kDefeatVoice, 127, 64});
  set_word(cpu, fp + boss_fighter::vastrum_defeat_events, 0);
  set_word(cpu, fp + boss_fighter::vastrum_defeat_second_events, 0);
}

// The first events the defeat script signals play one sound, the next ones
// another, later ones none.
void play_event_sound(Cpu& cpu, u32 fp, u32 attributes) {
  const u32 events = fp + boss_fighter::vastrum_defeat_events;
  set_word(cpu, events, word(cpu, events) + 1);
  if (i32(word(cpu, attributes + vastrum_attributes::defeat_first_events)) < i32(word(cpu, events))) {
    const u32 late = fp + boss_fighter::vastrum_defeat_second_events;
    set_word(cpu, late, word(cpu, late) + 1);
    if (i32(word(cpu, attributes + vastrum_attributes::defeat_second_events)) >= i32(word(cpu, late)))
      call_from<kBody, at::lbAudioAx_8002438C, 0>(cpu, {kLateEventSound});
  } else {
    call_from<kBody, at::lbAudioAx_8002438C, 1>(cpu, {kEventSound});
  }
  set_word(cpu, fp + fighter::script_var0, 0);
}

void ftVt_Damage_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  if (word(cpu, fp + fighter::script_var0) != 0) play_event_sound(cpu, fp, attributes);
  const u32 countdown = fp + boss_fighter::state_var2;
  if (i32(word(cpu, countdown)) > 0 && state_callbacks::animation_ended<kBody>(cpu, gobj)) {
    boss_states::enter_and_prime(cpu, gobj, kDefeatLoopState);
  }
  set_word(cpu, countdown, word(cpu, countdown) - 1);
  if (word(cpu, countdown) == 0) call_from<kBody, at::ftCo_800D4F24>(cpu, {gobj, 0});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_343_80151428, ftVt_MS_343_80151428, rt::return_kind::r3},
    {at::ftVt_MS_343_80151484, ftVt_MS_343_80151484, rt::return_kind::none},
    {at::ftVt_Damage_Anim, ftVt_Damage_Anim, rt::return_kind::none},
    {at::ftVt_MS_345_Anim, ftVt_Damage_Anim, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumdamage0
