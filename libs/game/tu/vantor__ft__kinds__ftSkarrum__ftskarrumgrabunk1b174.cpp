// The second boss kind's entrance (state 387): the boss appears at home
// facing right while a camera sequence shows the nearest opponent, swings
// over to the boss and hands back to the match camera; then the boss goes
// home into its hover. Also the point the entrance camera follows.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/boss_tracking_point.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumgrabunk1b174 {
namespace {

namespace at {
constexpr u32 Camera_8002E6FC = 0x8002E6FC;
constexpr u32 Camera_8002E948 = 0x8002E948;
constexpr u32 Camera_8002EB5C = 0x8002EB5C;
constexpr u32 Camera_8002EC7C = 0x8002EC7C;
constexpr u32 Camera_8002ED9C = 0x8002ED9C;
constexpr u32 Camera_8002EEC8 = 0x8002EEC8;
constexpr u32 Camera_8002EF14 = 0x8002EF14;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_8002F260 = 0x8002F260;
constexpr u32 Camera_8002F274 = 0x8002F274;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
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
constexpr u32 kStageTimer = boss_fighter::state_var2;
constexpr u32 kLastStage = 9;
constexpr u32 kSkarrumKind = 28;
constexpr u32 kStageTable = 0x803D4998;  // guest address of each stage's handler

// The stage handlers, as the stage table names them.
namespace stage {
constexpr u32 show_opponent = 0x8015B2FC;
constexpr u32 follow_boss = 0x8015B35C;
constexpr u32 zoom_out = 0x8015B390;
constexpr u32 frame_boss = 0x8015B3B8;
constexpr u32 hold = 0x8015B3EC;
constexpr u32 wait_then_pull_back = 0x8015B404;
constexpr u32 wait_then_widen = 0x8015B43C;
constexpr u32 wait_then_settle = 0x8015B46C;
constexpr u32 release = 0x8015B4AC;
constexpr u32 wait_then_standard = 0x8015B4BC;
}  // namespace stage

// The camera parameters in the small-data area.
namespace param {
constexpr u32 p198 = 0x804DA198;
constexpr u32 p1A0 = 0x804DA1A0;
constexpr u32 p1A4 = 0x804DA1A4;
constexpr u32 p1A8 = 0x804DA1A8;
constexpr u32 p1AC = 0x804DA1AC;
constexpr u32 p1B0 = 0x804DA1B0;
constexpr u32 p1B4 = 0x804DA1B4;
constexpr u32 p1B8 = 0x804DA1B8;
constexpr u32 p1BC = 0x804DA1BC;
constexpr u32 p1C0 = 0x804DA1C0;
constexpr u32 p1C4 = 0x804DA1C4;
constexpr u32 p1C8 = 0x804DA1C8;
}  // namespace param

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

// Camera calls with one single-precision parameter read from its guest
// word, from their K-th site.
template <u32 Target, u32 K>
void camera_with(Cpu& cpu, u32 parameter) {
  call_with_floats(cpu, Target, {}, {f32_at(cpu, parameter)}, K);
}

template <u32 Target, u32 K = rt::kSoleSite>
void camera(Cpu& cpu, std::initializer_list<u32> args = {}) {
  call_from<kBody, Target, K>(cpu, args);
}

// A camera move of the last stage still under way holds the sequence.
template <u32 K>
bool camera_move_done(Cpu& cpu) {
  return call_from<kBody, at::Camera_8002F260, K>(cpu) != 0;
}

// A timed stage: the timer counts down while the stage lasts.
bool timer_ran_out(Cpu& cpu, u32 fp) {
  set_word(cpu, fp + kStageTimer, word(cpu, fp + kStageTimer) - 1);
  return word(cpu, fp + kStageTimer) == 0;
}

void next_stage(Cpu& cpu, u32 fp, u32 stage, u32 timer) {
  set_word(cpu, fp + kStageTimer, timer);
  set_word(cpu, fp + kCameraStage, stage);
}

void fn_8015B2C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 current = word(cpu, fp + kCameraStage);
  if (current > kLastStage) return;
  const u32 pc = word(cpu, kStageTable + 4 * current);
  switch (pc) {
    case stage::show_opponent: {
      const u32 opponent = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {fp + fighter::cur_pos, gobj});
      const u32 subject = opponent != 0 ? call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {opponent}) & 0xFF : 0;
      camera<at::Camera_8002E6FC>(cpu, {subject});
      camera_with<at::Camera_8002ED9C, 0>(cpu, param::p1A0);
      camera_with<at::Camera_8002EEC8, rt::kSoleSite>(cpu, param::p1A4);
      camera_with<at::Camera_8002EC7C, 0>(cpu, param::p1A8);
      camera<at::Camera_8002EF14, 0>(cpu);
      camera_with<at::Camera_8002EC7C, 1>(cpu, param::p198);
      camera<at::Camera_8002F0E4, 0>(cpu, {120});
      set_word(cpu, fp + kCameraStage, 1);
      return;
    }
    case stage::follow_boss:
      if (!camera_move_done<0>(cpu)) return;
      camera<at::Camera_8002E948>(cpu, {at::fn_8015B4EC});
      camera_with<at::Camera_8002ED9C, 1>(cpu, param::p1AC);
      camera<at::Camera_8002F0E4, 1>(cpu, {20});
      set_word(cpu, fp + kCameraStage, 2);
      return;
    case stage::zoom_out:
      if (!camera_move_done<1>(cpu)) return;
      camera_with<at::Camera_8002EC7C, 2>(cpu, param::p1B0);
      camera<at::Camera_8002F0E4, 2>(cpu, {60});
      set_word(cpu, fp + kCameraStage, 3);
      return;
    case stage::frame_boss:
      if (!camera_move_done<2>(cpu)) return;
      camera_with<at::Camera_8002ED9C, 2>(cpu, param::p1B4);
      camera_with<at::Camera_8002EC7C, 3>(cpu, param::p1B8);
      camera_with<at::Camera_8002EB5C, 0>(cpu, param::p1BC);
      camera<at::Camera_8002EF14, 1>(cpu);
      set_word(cpu, fp + kCameraStage, 4);
      return;
    case stage::hold:
      camera<at::Camera_8002F274, 0>(cpu);
      next_stage(cpu, fp, 5, 120);
      return;
    case stage::wait_then_pull_back:
      if (!timer_ran_out(cpu, fp)) return;
      camera_with<at::Camera_8002EC7C, 4>(cpu, param::p1B8);
      camera<at::Camera_8002EF14, 2>(cpu);
      camera_with<at::Camera_8002ED9C, 3>(cpu, param::p1AC);
      next_stage(cpu, fp, 6, 30);
      return;
    case stage::wait_then_widen:
      if (!timer_ran_out(cpu, fp)) return;
      camera_with<at::Camera_8002EC7C, 5>(cpu, param::p1C0);
      camera<at::Camera_8002EF14, 3>(cpu);
      next_stage(cpu, fp, 7, 30);
      return;
    case stage::wait_then_settle:
      if (!timer_ran_out(cpu, fp)) return;
      camera_with<at::Camera_8002ED9C, 4>(cpu, param::p1C4);
      camera_with<at::Camera_8002EC7C, 6>(cpu, param::p1C8);
      camera_with<at::Camera_8002EB5C, 1>(cpu, param::p1B8);
      camera<at::Camera_8002EF14, 4>(cpu);
      next_stage(cpu, fp, 8, 50);
      return;
    case stage::release:
      camera<at::Camera_8002F274, 1>(cpu);
      set_word(cpu, fp + kCameraStage, 9);
      return;
    case stage::wait_then_standard:
      if (!timer_ran_out(cpu, fp)) return;
      camera<at::Camera_SetModeToStandard>(cpu);
      set_word(cpu, fp + kCameraStage, 10);
      return;
    default:
      no_block("fn_8015B2C0", pc);
  }
}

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
