// The first boss kind's hover: its two hover states, the move to a point
// that ends in a chosen follow-up, and the return home that ends in the idle
// state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait12 {
namespace {

namespace at {
constexpr u32 ftVt_MS_341_8014FFDC = 0x8014FFDC;
constexpr u32 ftVt_MS_389_80150C8C = 0x80150C8C;
constexpr u32 ftVt_MS_389_80150D28 = 0x80150D28;
constexpr u32 ftVt_MS_389_80150DC4 = 0x80150DC4;
constexpr u32 ftVt_Wait1_2_Anim = 0x80150F00;
constexpr u32 ftVt_Wait1_2_Phys = 0x80150F68;
constexpr u32 ftVt_Wait1_2_Coll = 0x80150FC8;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
}  // namespace at

constexpr u32 kOne = 0x804D9E98;   // 1.0f, the hover entries' rate
constexpr u32 kZero = 0x804D9E9C;  // 0.0f, their start frame and blend

constexpr u32 kIdleState = 341;
constexpr u32 kSecondIdleState = 342;
constexpr u32 kHoverState = 389;
constexpr u32 kSecondHoverState = 390;

// Entering a hover state recorded already (or the idle state it pairs with)
// goes on from the current animation frame; any other starts it afresh.
// Copy numbers the copies of these steps in one guest function (the move
// to a point holds two), for the sites of their calls.
template <u32 Copy>
void enter_hover(Cpu& cpu, u32 gobj, u32 keep, u32 state, f64 one, f64 zero) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 rest = word(cpu, fp + boss_fighter::state_word);
  if (rest == keep || rest == state) {
    state_callbacks::change_motion_state<kBody, 2 * Copy>(cpu, gobj, state, 0, f32_at(cpu, fp + fighter::anim_frame),
                                                          one, zero);
  } else {
    state_callbacks::change_motion_state<kBody, 2 * Copy + 1>(cpu, gobj, state, 0, zero, one, zero);
    call_from<kBody, one_call::at::ftAnim_8006EBA4, Copy>(cpu, {gobj});
  }
  set_word(cpu, fp + boss_fighter::state_word, state);
}

template <u32 Keep, u32 State>
void enter_hover_state(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  enter_hover<0>(cpu, cpu.regs.gpr[3], Keep, State, sda2_f32(cpu, kOne), sda2_f32(cpu, kZero));
}

void ftVt_MS_389_80150DC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 follow_up = cpu.regs.gpr[4];
  const u32 target = cpu.regs.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + boss_fighter::state_word) == kSecondIdleState)
    enter_hover<0>(cpu, gobj, kSecondIdleState, kSecondHoverState, 1.0, 0.0);
  else
    enter_hover<1>(cpu, gobj, kIdleState, kHoverState, 1.0, 0.0);
  set_word(cpu, fp + boss_fighter::continuation, follow_up);
  rt::guest_memmove(cpu, fp + boss_fighter::target_point, target, 12);
}

void ftVt_Wait1_2_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  set_word(cpu, gobj_user_data(cpu, gobj) + boss_fighter::state_word, kHoverState);
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kHoverState, 0);
  call_from<kBody, one_call::at::ftAnim_8006EBA4>(cpu, {gobj});
}

// On arrival the boss stops and hands over to the follow-up, every frame it
// stays there (the follow-ups change the state).
void ftVt_Wait1_2_Coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + boss_fighter::target_distance), 0.0)) return;
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  const u32 follow_up = word(cpu, fp + boss_fighter::continuation);
  if (follow_up == 0) return;
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<kBody>(cpu, follow_up);
}

void ftVt_MS_389_80151018(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 home = cpu.regs.gpr[1] + 0x1C;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  set_word(cpu, fp + boss_fighter::holding, 0);
  store_f32(cpu, home, f32_at(cpu, attributes + vastrum_attributes::home_point));
  store_f32(cpu, home + 4, f32_at(cpu, attributes + vastrum_attributes::home_point + 4));
  store_f32(cpu, home + 8, 0.0);
  set_word(cpu, fp + boss_fighter::state_word, kSecondHoverState);
  if (word(cpu, fp + boss_fighter::state_word) == kSecondIdleState)
    call_from<kBody, at::ftVt_MS_389_80150D28>(cpu, {gobj});
  else
    call_from<kBody, at::ftVt_MS_389_80150C8C>(cpu, {gobj});
  set_word(cpu, fp + boss_fighter::continuation, at::ftVt_MS_341_8014FFDC);
  rt::guest_memmove(cpu, fp + boss_fighter::target_point, home, 12);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_389_80150C8C, enter_hover_state<kIdleState, kHoverState>, rt::return_kind::none},
    {at::ftVt_MS_389_80150D28, enter_hover_state<kSecondIdleState, kSecondHoverState>, rt::return_kind::none},
    {at::ftVt_MS_389_80150DC4, ftVt_MS_389_80150DC4, rt::return_kind::none},
    {at::ftVt_Wait1_2_Anim, ftVt_Wait1_2_Anim, rt::return_kind::none},
    {at::ftVt_Wait1_2_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Wait1_2_Coll, ftVt_Wait1_2_Coll, rt::return_kind::none},
    {at::ftVt_MS_389_80151018, ftVt_MS_389_80151018, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait12
