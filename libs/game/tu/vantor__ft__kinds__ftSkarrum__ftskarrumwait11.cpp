// The second boss kind's reappearance at the nearest opponent (state 373):
// placed at the opponent's x at a set height and shrunk (or grown) to a set
// scale, the boss steps back to its own scale over a set number of frames
// while it follows the opponent in x for a while, then goes back to waiting.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_chase.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwait11 {
namespace {

namespace at {
constexpr u32 fn_80159AA4 = 0x80159AA4;
constexpr u32 ftSr_Wait1_1_Anim = 0x80159D04;
constexpr u32 ftSr_Wait1_1_IASA = 0x80159E8C;
constexpr u32 ftSr_Wait1_1_Phys = 0x80159ED0;
constexpr u32 ftSr_Wait1_1_Coll = 0x80159F3C;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
constexpr u32 ftBossLib_8015C190 = 0x8015C190;
}  // namespace at

constexpr u32 kReappearState = 373;
constexpr u32 kEntryScale = 0x10;        // frame offset of the scale vector in the entry
constexpr u32 kOpponentPosition = 0x1C;  // frame offset of the opponent's position
constexpr u32 kAnimScale = 0x18;         // frame offset of the scale vector in the animation callback
constexpr u32 kRescaling = fighter::script_var0;
constexpr u32 kFollowFrames = boss_fighter::state_var0;
constexpr u32 kScaleStep = boss_fighter::skarrum_scale_step;
constexpr u32 kScaleAtEntry = boss_fighter::state_var_0x2390;
constexpr u32 kStepsLeft = boss_fighter::state_var_0x239C;

// The joint header's assert texts as this unit's copy holds them.
constexpr JointHeaderTexts kJointTexts{0x804D3EC0, 0x804D3EC8, 0};
constexpr u32 kJointVectorText = 0x804D3ECC;
constexpr u32 kSetScaleLine = 760;
constexpr u32 kGetScaleLine = 823;

// K: the marking's call site; AssertK: the first of the store's two asserts.
template <u32 K, u32 AssertK>
void set_root_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine, kSetScaleLine + 1,
                              kJointVectorText);
}

template <u32 AssertK>
void get_root_scale(Cpu& cpu, u32 joint, u32 vector) {
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kGetScaleLine, kGetScaleLine + 1,
                    kJointVectorText);
}

f64 single_of_word(Cpu& cpu, u32 addr) { return ppc::to_single(f64(i32(word(cpu, addr)))); }

void fn_80159AA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kReappearState);
  const u32 opponent = cpu.regs.gpr[1] + kOpponentPosition;
  boss_chase::nearest_opponent_position(cpu, gobj, opponent);
  store_f32(cpu, fp + fighter::cur_pos, f32_at(cpu, opponent));
  store_f32(cpu, fp + fighter::cur_pos + 4, single_of_word(cpu, attributes + skarrum_attributes::reappear_height));
  store_f32(cpu, fp + fighter::self_vel + 8, 0.0);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + kFollowFrames, single_of_word(cpu, attributes + skarrum_attributes::reappear_following));
  set_word(cpu, fp + kStepsLeft, word(cpu, attributes + skarrum_attributes::reappear_scale_steps));
  const u32 scale = cpu.regs.gpr[1] + kEntryScale;
  get_root_scale<0>(cpu, joint, scale);
  for (u32 axis = 0; axis < 12; axis += 4) set_word(cpu, fp + kScaleAtEntry + axis, word(cpu, scale + axis));
  for (u32 axis = 0; axis < 12; axis += 4)
    store_f32(cpu, fp + kScaleStep + axis,
              ppc::fsubs(f32_at(cpu, scale + axis), f32_at(cpu, attributes + skarrum_attributes::reappear_scale)));
  for (u32 axis = 0; axis < 12; axis += 4)
    store_f32(cpu, fp + kScaleStep + axis,
              ppc::fdivs(f32_at(cpu, fp + kScaleStep + axis),
                         single_of_word(cpu, attributes + skarrum_attributes::reappear_scale_steps)));
  for (u32 axis = 0; axis < 12; axis += 4)
    set_word(cpu, scale + axis, word(cpu, attributes + skarrum_attributes::reappear_scale));
  set_root_scale<0, 2>(cpu, joint, scale);
  set_word(cpu, fp + kRescaling, 1);
}

void ftSr_Wait1_1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + kRescaling) != 0) {
    const u32 joint = gobj_object(cpu, gobj);
    set_word(cpu, fp + kStepsLeft, word(cpu, fp + kStepsLeft) - 1);
    const u32 scale = cpu.regs.gpr[1] + kAnimScale;
    if (i32(word(cpu, fp + kStepsLeft)) < 0) {
      // The last step lands exactly on the scale the boss had at entry.
      set_word(cpu, fp + kRescaling, 0);
      for (u32 axis = 0; axis < 12; axis += 4) set_word(cpu, scale + axis, word(cpu, fp + kScaleAtEntry + axis));
      set_root_scale<0, 0>(cpu, joint, scale);
    } else {
      get_root_scale<2>(cpu, joint, scale);
      for (u32 axis = 0; axis < 12; axis += 4)
        store_f32(cpu, scale + axis, ppc::fadds(f32_at(cpu, scale + axis), f32_at(cpu, fp + kScaleStep + axis)));
      set_root_scale<1, 4>(cpu, joint, scale);
    }
  }
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

void ftSr_Wait1_1_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  store_f32(cpu, fp + kFollowFrames, ppc::fsubs(f32_at(cpu, fp + kFollowFrames), 1.0));
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + kFollowFrames), 0.0))
    call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + skarrum_attributes::follow_step)});
  else
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::fn_80159AA4, fn_80159AA4, rt::return_kind::none},
    {at::ftSr_Wait1_1_Anim, ftSr_Wait1_1_Anim, rt::return_kind::none},
    {at::ftSr_Wait1_1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Wait1_1_Phys, ftSr_Wait1_1_Phys, rt::return_kind::none},
    {at::ftSr_Wait1_1_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumwait11
