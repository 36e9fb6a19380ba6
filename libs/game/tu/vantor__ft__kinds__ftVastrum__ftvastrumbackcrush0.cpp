// The first boss kind's back crush: placed over the nearest opponent with
// its model squashed to a fixed scale that eases back, a timed horizontal
// chase kept on the floor, and its end.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackcrush0 {
namespace {

namespace at {
// Runs the back crush, state 371, which moves the boss and reshapes its model at the same time.
// The entry places the boss, loads a float countdown for the chase and an integer one for the
// easing, saves the joint's scale, works out a step per axis and then squashes the joint. The
// animation callback spends the integer countdown bringing the scale back, and the physics
// callback spends the float one chasing. The two countdowns run independently, and both depend on
// the entry having filled the fighter's state variables first.
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_BackPunch_Coll = 0x80153D28;
constexpr u32 ftVt_MS_370_80153D2C = 0x80153D2C;
constexpr u32 ftVt_BackCrush_Anim = 0x80153F8C;
constexpr u32 ftVt_BackCrush_IASA = 0x80154114;
constexpr u32 ftVt_BackCrush_Phys = 0x80154158;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
constexpr u32 ftBossLib_8015C190 = 0x8015C190;
constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace at

namespace va = vastrum_attributes;
namespace bf = boss_fighter;

constexpr u32 kBackCrushState = 371;
// The unit's copy of the joint header: its assert texts and lines.
constexpr JointHeaderTexts kJointTexts{0x804D3EB0, 0x804D3EB8, 0};
// Guest addresses and line numbers that the inlined joint accessors take for their asserts. Each
// accessor gets a line and the one after it, 823 and 824 for reading the scale, 760 and 761 for
// writing it.
constexpr u32 kVectorText = 0x804D3EBC;
constexpr u32 kGetScaleLine = 823;
constexpr u32 kSetScaleLine = 760;

// Reads a guest word as a signed integer and gives it as a single-precision value, for attributes
// kept as whole numbers but used in float arithmetic.
f64 from_s32(Cpu& cpu, u32 addr) { return ppc::frsp(f64(i32(rt::read32(cpu, addr)))); }

void ftVt_MS_370_80153D2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // Two three-float vectors share the local space: the point at its start (sp + 8) and the scale
  // 12 bytes later (sp + 20), so neither overwrites the other.
  const u32 sp = frame.locals() - 8;
  const u32 point = sp + 8;
  const u32 scale = sp + 20;
  boss_states::enter_and_prime(cpu, gobj, kBackCrushState);
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
  rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, point));
  // This height is an integer attribute and has to be converted, unlike the back punch's height,
  // which is copied as a ready float.
  store_f32(cpu, fp + fighter::cur_pos + 4, from_s32(cpu, attributes + va::back_crush_height));
  boss_motion::stop_z_first(cpu, fp);
  store_f32(cpu, fp + bf::state_var0, from_s32(cpu, attributes + va::back_crush_tracking));
  // The easing countdown stays an integer and is copied as it is, since the animation callback
  // decrements it as one; the chase countdown above is a float.
  rt::write32(cpu, fp + bf::vastrum_easing_countdown, rt::read32(cpu, attributes + va::back_crush_easing));
  // The scale must be read before the squash below overwrites it, because both the saved copy and
  // the steps are derived from it.
  get_joint_vector3<kBody, 0>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kGetScaleLine, kGetScaleLine + 1,
                              kVectorText);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, fp + bf::vastrum_saved_scale + 4 * i, rt::read32(cpu, scale + 4 * i));
  // The distance from the squashed scale back to the saved one, per axis. A single attribute
  // serves as the squashed value for x, y and z.
  for (u32 i = 0; i < 3; ++i)
    store_f32(cpu, fp + bf::state_var_0x2398 + 4 * i,
              ppc::fsubs(f32_at(cpu, scale + 4 * i), f32_at(cpu, attributes + va::back_crush_scale)));
  // Dividing by the easing length turns the distance into a step per call. With a saved scale of
  // 1.0, a squashed one of 0.5 and a length of 4, the step is 0.125. A length of 0 gives no usable
  // step, but the first animation call then takes the countdown to -1 and restores the saved scale
  // without reading it.
  for (u32 i = 0; i < 3; ++i)
    store_f32(
        cpu, fp + bf::state_var_0x2398 + 4 * i,
        ppc::fdivs(f32_at(cpu, fp + bf::state_var_0x2398 + 4 * i), from_s32(cpu, attributes + va::back_crush_easing)));
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, scale + 4 * i, rt::read32(cpu, attributes + va::back_crush_scale));
  set_joint_vector3<kBody, 0, 2>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kSetScaleLine, kSetScaleLine + 1,
                                 kVectorText);
  rt::write32(cpu, fp + bf::easing_active, 1);
}

// While the easing runs, each call adds one step to the joint's scale; the
// call that runs the countdown out puts the saved scale back exactly.
void ftVt_BackCrush_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 scale = frame.locals();
  if (rt::read32(cpu, fp + bf::easing_active) != 0) {
    const u32 joint = gobj_object(cpu, gobj);
    // The countdown is lowered before the test and expires below zero, not at zero. A length of 4
    // therefore gives four steps, 0.625, 0.75, 0.875 and 1.0 in the example above, and the fifth
    // call restores the saved scale and clears easing_active.
    rt::write32(cpu, fp + bf::vastrum_easing_countdown, rt::read32(cpu, fp + bf::vastrum_easing_countdown) - 1);
    if (i32(rt::read32(cpu, fp + bf::vastrum_easing_countdown)) < 0) {
      rt::write32(cpu, fp + bf::easing_active, 0);
      for (u32 i = 0; i < 3; ++i)
        rt::write32(cpu, scale + 4 * i, rt::read32(cpu, fp + bf::vastrum_saved_scale + 4 * i));
    } else {
      get_joint_vector3<kBody, 0>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kGetScaleLine, kGetScaleLine + 1,
                                  kVectorText);
      // The step is added to the scale the joint has now, so rounding can build up over the calls;
      // that is why the last call uses the saved words instead of one more sum.
      for (u32 i = 0; i < 3; ++i)
        store_f32(cpu, scale + 4 * i,
                  ppc::fadds(f32_at(cpu, scale + 4 * i), f32_at(cpu, fp + bf::state_var_0x2398 + 4 * i)));
    }
    // Both branches leave their result in the same local vector, so this one write serves a step
    // as well as the final restore.
    set_joint_vector3<kBody, 0, 2>(cpu, kJointTexts, joint, tul_jobj::scale, scale, kSetScaleLine, kSetScaleLine + 1,
                                   kVectorText);
  }
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The chase lasts while the countdown stays above zero; the floor clamp runs
// every frame.
void ftVt_BackCrush_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + bf::state_var0, ppc::fsubs(f32_at(cpu, fp + bf::state_var0), 1.0));
  // Unlike the back punch, the stopped case does not return early, because the call to
  // ftBossLib_8015C190 has to follow both branches.
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + bf::state_var0), 0.0)) {
    const u32 attributes = boss_states::boss_attributes(cpu, fp);
    call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + va::tracking_limit)});
  } else {
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  }
  call_from<kBody, at::ftBossLib_8015C190>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_BackPunch_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_370_80153D2C, ftVt_MS_370_80153D2C, rt::return_kind::none},
    {at::ftVt_BackCrush_Anim, ftVt_BackCrush_Anim, rt::return_kind::none},
    {at::ftVt_BackCrush_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackCrush_Phys, ftVt_BackCrush_Phys, rt::return_kind::none},
};
// The order is checked by address, not by state: the back punch's collision port comes first
// because 0x80153D28 lies just below the crush entry at 0x80153D2C.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackcrush0
