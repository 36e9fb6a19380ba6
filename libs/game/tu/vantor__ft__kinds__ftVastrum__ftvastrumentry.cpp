// The first boss kind's entrance (state 343): the boss at its home point,
// its entrance sound, and a per-frame camera script that moves the match
// camera through its phases while the entrance animation plays.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumentry {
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
constexpr u32 ftVt_MS_343_801510B0 = 0x801510B0;
constexpr u32 ftVt_Entry_Anim = 0x80151168;
constexpr u32 ftVt_Entry_IASA = 0x801511B0;
constexpr u32 ftVt_Entry_Phys = 0x801511F4;
constexpr u32 ftVt_Entry_Coll = 0x801511F8;
constexpr u32 ftVt_MS_343_801511FC = 0x801511FC;
constexpr u32 ftVt_MS_343_80151428 = 0x80151428;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftBossLib_8015C09C = 0x8015C09C;
}  // namespace at

constexpr u32 kEntranceState = 343;
constexpr u32 kEntranceSound = 320001;
constexpr u32 kLastPhase = 9;

void ftVt_MS_343_801510B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kEntranceState);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, attributes + vastrum_attributes::home_point));
  store_f32(cpu, fp + fighter::cur_pos + 4, f32_at(cpu, attributes + vastrum_attributes::home_point + 4));
  store_f32(cpu, fp + fighter::cur_pos + 8, 0.0);
  set_word(cpu, fp + fighter::cb_coll_pos, at::ftVt_MS_343_801511FC);
  set_word(cpu, fp + boss_fighter::state_var0, 0);
  call_from<kBody, at::ft_800881D8>(cpu, {fp, kEntranceSound, 127, 64});
  call_with_floats(cpu, at::ftBossLib_8015C09C, {gobj}, {-1.0});
}

void ftVt_Entry_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_word, 341);
  call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The camera values of the script, in the executable's read-only small data.
f64 camera_value(Cpu& cpu, u32 below_r2) { return sda2_f32(cpu, kSda2Base - below_r2); }

template <u32 Target, u32 K>
void camera_float(Cpu& cpu, u32 below_r2) {
  call_with_floats(cpu, Target, {}, {camera_value(cpu, below_r2)}, K);
}

// True once the camera has finished its move.
template <u32 K>
bool camera_arrived(Cpu& cpu) {
  return i32(call_from<kBody, at::Camera_8002F260, K>(cpu)) != 0;
}

// A countdown phase: the counter lowered and stored on every call; true on
// the call on which it reaches 0.
bool countdown_over(Cpu& cpu, u32 fp) {
  const u32 countdown = fp + boss_fighter::state_var2;
  const u32 left = word(cpu, countdown) - 1;
  set_word(cpu, countdown, left);
  return left == 0;
}

void ftVt_MS_343_801511FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 phase = word(cpu, fp + boss_fighter::state_var0);
  if (phase > kLastPhase) return;
  const auto next = [&](u32 next_phase) { set_word(cpu, fp + boss_fighter::state_var0, next_phase); };
  const auto next_after = [&](u32 frames, u32 next_phase) {
    set_word(cpu, fp + boss_fighter::state_var2, frames);
    next(next_phase);
  };
  switch (phase) {
    case 0: {
      const u32 opponent = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {fp + fighter::cur_pos, gobj});
      if (opponent != 0) {
        const u32 index = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {opponent}) & 0xFF;
        call_from<kBody, at::Camera_8002E6FC, 0>(cpu, {index});
      } else {
        call_from<kBody, at::Camera_8002E6FC, 1>(cpu, {0});
      }
      camera_float<at::Camera_8002ED9C, 0>(cpu, 0x5B34);
      camera_float<at::Camera_8002EEC8, rt::kSoleSite>(cpu, 0x5B30);
      camera_float<at::Camera_8002EC7C, 0>(cpu, 0x5B2C);
      call_from<kBody, at::Camera_8002EF14, 0>(cpu);
      camera_float<at::Camera_8002EC7C, 1>(cpu, 0x5B40);
      call_from<kBody, at::Camera_8002F0E4, 0>(cpu, {120});
      next(1);
      return;
    }
    case 1:
      if (!camera_arrived<0>(cpu)) return;
      call_from<kBody, at::Camera_8002E948>(cpu, {at::ftVt_MS_343_80151428});
      camera_float<at::Camera_8002ED9C, 1>(cpu, 0x5B28);
      call_from<kBody, at::Camera_8002F0E4, 1>(cpu, {20});
      next(2);
      return;
    case 2:
      if (!camera_arrived<1>(cpu)) return;
      camera_float<at::Camera_8002EC7C, 2>(cpu, 0x5B24);
      call_from<kBody, at::Camera_8002F0E4, 2>(cpu, {60});
      next(3);
      return;
    case 3:
      if (!camera_arrived<2>(cpu)) return;
      camera_float<at::Camera_8002ED9C, 2>(cpu, 0x5B20);
      camera_float<at::Camera_8002EC7C, 3>(cpu, 0x5B1C);
      camera_float<at::Camera_8002EB5C, 0>(cpu, 0x5B18);
      call_from<kBody, at::Camera_8002EF14, 1>(cpu);
      next(4);
      return;
    case 4:
      call_from<kBody, at::Camera_8002F274, 0>(cpu);
      next_after(120, 5);
      return;
    case 5:
      if (!countdown_over(cpu, fp)) return;
      camera_float<at::Camera_8002EC7C, 4>(cpu, 0x5B1C);
      call_from<kBody, at::Camera_8002EF14, 2>(cpu);
      camera_float<at::Camera_8002ED9C, 3>(cpu, 0x5B28);
      next_after(30, 6);
      return;
    case 6:
      if (!countdown_over(cpu, fp)) return;
      camera_float<at::Camera_8002EC7C, 5>(cpu, 0x5B14);
      call_from<kBody, at::Camera_8002EF14, 3>(cpu);
      next_after(30, 7);
      return;
    case 7:
      if (!countdown_over(cpu, fp)) return;
      camera_float<at::Camera_8002ED9C, 4>(cpu, 0x5B10);
      camera_float<at::Camera_8002EC7C, 6>(cpu, 0x5B0C);
      camera_float<at::Camera_8002EB5C, 1>(cpu, 0x5B1C);
      call_from<kBody, at::Camera_8002EF14, 4>(cpu);
      next_after(50, 8);
      return;
    case 8:
      call_from<kBody, at::Camera_8002F274, 1>(cpu);
      next(9);
      return;
    default:
      if (!countdown_over(cpu, fp)) return;
      call_from<kBody, at::Camera_SetModeToStandard>(cpu);
      next(10);
      return;
  }
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_343_801510B0, ftVt_MS_343_801510B0, rt::return_kind::none},
    {at::ftVt_Entry_Anim, ftVt_Entry_Anim, rt::return_kind::none},
    {at::ftVt_Entry_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_Entry_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftVt_Entry_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_343_801511FC, ftVt_MS_343_801511FC, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumentry
