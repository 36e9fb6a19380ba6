// The second boss kind's entrance (state 387): the boss appears at home
// facing right while a camera sequence shows the nearest opponent, swings
// over to the boss and hands back to the match camera; then the boss goes
// home into its hover. Also the point the entrance camera follows.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_entrance_camera.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/boss_tracking_point.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumgrabunk1b174 {
namespace {

namespace at {
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ftSr_GrabUnk1_8015B174 = 0x8015B174;
constexpr u32 ftSr_TagFail_Anim = 0x8015B22C;
constexpr u32 ftSr_TagFail_IASA = 0x8015B274;
constexpr u32 ftSr_TagFail_Phys = 0x8015B2B8;
constexpr u32 ftSr_TagFail_Coll = 0x8015B2BC;
constexpr u32 fn_8015B2C0 = 0x8015B2C0;
constexpr u32 fn_8015B4EC = 0x8015B4EC;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 ftBossLib_8015C09C = 0x8015C09C;
}  // namespace at

constexpr u32 kEntranceState = 387;
constexpr u32 kHoverState = 341;
constexpr u32 kEntranceSound = 319970;
constexpr u32 kCameraStage = boss_fighter::state_var0;
constexpr u32 kSkarrumKind = 28;

void ftSr_GrabUnk1_8015B174(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kEntranceState);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + skarrum_attributes::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + skarrum_attributes::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  // After the state change, which clears the slot.
  set_word(cpu, fp + fighter::cb_coll_pos, at::fn_8015B2C0);
  set_word(cpu, fp + kCameraStage, 0);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, kEntranceSound, 127, 64});
  call_with_floats(cpu, at::ftBossLib_8015C09C, {gobj}, {1.0});
}

void ftSr_TagFail_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_word, kHoverState);
  call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

// The camera parameters in the small-data area, and the stage table with
// the handlers it names.
constexpr boss_entrance_camera::Script kCameraScript{
    at::fn_8015B2C0,
    {0x804DA198, 0x804DA1A0, 0x804DA1A4, 0x804DA1A8, 0x804DA1AC, 0x804DA1B0, 0x804DA1B4, 0x804DA1B8, 0x804DA1BC,
     0x804DA1C0, 0x804DA1C4, 0x804DA1C8},
    at::fn_8015B4EC,
    0x803D4998,
    {0x8015B2FC, 0x8015B35C, 0x8015B390, 0x8015B3B8, 0x8015B3EC, 0x8015B404, 0x8015B43C, 0x8015B46C, 0x8015B4AC,
     0x8015B4BC}};

void fn_8015B2C0(Cpu& cpu) { boss_entrance_camera::run_camera_script(cpu, kCameraScript); }

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B174, ftSr_GrabUnk1_8015B174, rt::return_kind::none},
    {at::ftSr_TagFail_Anim, ftSr_TagFail_Anim, rt::return_kind::none},
    {at::ftSr_TagFail_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_TagFail_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftSr_TagFail_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_8015B2C0, fn_8015B2C0, rt::return_kind::none},
    {at::fn_8015B4EC, boss_states::tracking_point<kSkarrumKind>, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumgrabunk1b174
