// The fighter laid as an egg by the copying kind's copy of Umvari's neutral
// special: the egg model and hurt capsule, the scale-in, the escape timer
// that frames, mashing and hits run down, the wobble, and the break that
// lets the fighter fall out. Every tuning value comes from the catcher's
// accessors.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/egg_victim_steps.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fighter_record_forward.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelumvariegg {
namespace {

namespace at {
constexpr u32 fn_8010AA64 = 0x8010AA64;
constexpr u32 ftPv_SpecialNUv_8010AC78 = 0x8010AC78;
constexpr u32 ftCo_PuvelUmvariEgg_Anim = 0x8010AF54;
constexpr u32 ftCo_PuvelUmvariEgg_IASA = 0x8010B0A0;
constexpr u32 ftCo_PuvelUmvariEgg_Phys = 0x8010B0A4;
constexpr u32 ftCo_PuvelUmvariEgg_Coll = 0x8010B0DC;
constexpr u32 fn_8010B124 = 0x8010B124;
constexpr u32 fn_8010B148 = 0x8010B148;
constexpr u32 fn_8010B16C = 0x8010B16C;
constexpr u32 fn_8010B1D4 = 0x8010B1D4;

// The catcher's accessors.
constexpr u32 ftPv_SpecialNUv_80109260 = 0x80109260;
constexpr u32 ftPv_SpecialNUv_80109290 = 0x80109290;
constexpr u32 ftPv_SpecialNUv_8010929C = 0x8010929C;
constexpr u32 ftPv_SpecialNUv_801092AC = 0x801092AC;
constexpr u32 ftPv_SpecialNUv_801092BC = 0x801092BC;
constexpr u32 ftPv_SpecialNUv_801092CC = 0x801092CC;
constexpr u32 ftPv_SpecialNUv_801092DC = 0x801092DC;
constexpr u32 ftPv_SpecialNUv_801092F4 = 0x801092F4;
constexpr u32 ftPv_SpecialNUv_8010930C = 0x8010930C;
constexpr u32 ftPv_SpecialNUv_80109324 = 0x80109324;
constexpr u32 ftPv_SpecialNUv_8010933C = 0x8010933C;
constexpr u32 ftPv_SpecialNUv_80109354 = 0x80109354;
constexpr u32 ftPv_SpecialNUv_80109380 = 0x80109380;
constexpr u32 ftPv_SpecialNUv_801093A0 = 0x801093A0;

constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_Fall_Enter_UmvariEgg_Puvel = 0x800CC8DC;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace ev = egg_victim;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

// State number 332 is what the setup passes to Fighter_ChangeMotionState, with kEggFlags as the
// flags.
constexpr u32 kEgg = 332;
constexpr u32 kEggFlags = 0x40;
constexpr u32 kCatchAll = 511;
constexpr u32 kHurtboxState = 2;
constexpr u32 effect_anchor = 0x60C;

// The first three values are the PlaySFX arguments after the fighter record, in that order. The
// break plays this sound before it spawns the effect.
constexpr u32 kBreakSound = 0x44618, kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kBreakEffectKind = 4, kBreakEffect = 1231;

// This unit's copy of the joint header: its file name, its argument names.
constexpr JointHeaderTexts kJointTexts{0x804D3DE8, 0x804D3DF0, 0};
constexpr u32 kVectorText = 0x804D3DF8;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// An accessor's single result.
template <u32 Self, u32 Accessor>
f64 accessor_f1(Cpu& cpu, u32 r3) {
  // The accessor leaves its float in f1, which later calls and set_fpr overwrite, so the value is
  // read straight after the call.
  call_from<Self, Accessor>(cpu, {r3});
  return cpu.regs.fpr[1].ps0;
}

// Takes the caught fighter's GObj in r3 and the catcher's in r4. It changes the motion state
// first, then attaches the model, builds the hurt capsule, fills the egg fields from the catcher's
// accessors and installs the callbacks that run the egg from then on.
void ftPv_SpecialNUv_8010AC78(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNUv_8010AC78;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 catcher = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  // Both buffers live in this function's own 120-byte (0x78) frame. The 12-byte vector at 0x54
  // ends at 0x60, and the descriptor at 0x2C has 40 bytes before it would run into the vector.
  const u32 scale = sp + 0x54, desc = sp + 0x2C;
  const u32 fp = fp_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // The float arguments of the state change travel in f1 to f3, outside the integer list of
  // call_from, so they must be set right before the call.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  set_fpr(cpu.regs, 3, 0.0);
  call_from<self, c::Fighter_ChangeMotionState>(cpu, {gobj, kEgg, kEggFlags, catcher});
  // The stored address is the port that forwards to Fighter_UpdateModelScale.
  rt::write32(cpu, fp + f::x21DC, at::fn_8010B1D4);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchAll});
  set_flag(cpu, fp, f::is_hidden, true);
  // One float, egg_scale, fills the whole vector. The vector is then applied to the egg's joint
  // and copied to egg_model_scale, so the two start out equal.
  store_uniform(cpu, scale, f32_at(cpu, fp + ev::egg_scale));
  const u32 model = call_from<self, at::ftPv_SpecialNUv_801093A0>(cpu, {catcher});
  // SetAccessory has to come before the next steps, because they read the egg's joint from x20A0.
  call_from<self, at::ftCommon_SetAccessory>(cpu, {fp, model});
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, fp + f::x20A0), tul_jobj::scale, scale,
                                ev::kSetScaleLine, ev::kSetScaleLine + 1, kVectorText);
  const u32 bone = ft_part_joint<self, 0>(cpu, fp, ev::kEggBone);
  // The call gets the child of the egg's joint, or null, together with the fighter's bone; the
  // scale above was set on the parent joint.
  call_from<self, at::lb_8000C2F8>(cpu, {jobj_child_or_null(cpu, rt::read32(cpu, fp + f::x20A0)), bone});
  copy_words(cpu, fp + ev::egg_model_scale, scale, 12);
  call_from<self, at::ftColl_8007B0C0>(cpu, {gobj, kHurtboxState});
  // The capsule description is built in the stack buffer first, because HurtboxInit reads it from
  // there.
  ev::build_egg_capsule<self>(cpu, fp, desc);
  call_from<self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, desc});
  // This accessor is given the address of self_vel to work on, unlike the ones below, which return
  // a float in f1.
  call_from<self, at::ftPv_SpecialNUv_80109260>(cpu, {catcher, fp + f::self_vel});
  store_f32(cpu, fp + f::facing_dir, accessor_f1<self, at::ftPv_SpecialNUv_80109290>(cpu, catcher));
  store_f32(cpu, fp + f::x182C, accessor_f1<self, at::ftPv_SpecialNUv_8010929C>(cpu, catcher));
  // Zero means that no wobble is running; Anim starts one at the first mash it sees.
  store_f32(cpu, fp + ev::egg_struggle_frames, 0.0);
  // The catcher is kept in the record. The setup passes the catcher to the accessors, while Anim
  // passes the egged fighter's own GObj.
  rt::write32(cpu, fp + ev::egg_layer, catcher);
  rt::write32(cpu, fp + f::cb_take_damage, at::fn_8010B16C);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  store_f32(cpu, fp + ev::egg_swell_frames, accessor_f1<self, at::ftPv_SpecialNUv_801092BC>(cpu, catcher));
  // The float is copied as a raw word, so total and remaining frames start with identical bits:
  // 10.0 is copied as 0x41200000 and still reads as 10.0.
  rt::write32(cpu, fp + ev::egg_swell_left, rt::read32(cpu, fp + ev::egg_swell_frames));
  store_f32(cpu, fp + ev::egg_swell, accessor_f1<self, at::ftPv_SpecialNUv_801092AC>(cpu, catcher));
  // The returned value is not used here because the accessor has already left it in f1, where
  // InitGrab takes its float argument. Nothing that writes f1 may come between these two calls.
  accessor_f1<self, at::ftPv_SpecialNUv_801092CC>(cpu, catcher);
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  // The base scale comes from the fighter's own root joint, fetched at the top of the function,
  // and not from the egg's joint.
  get_joint_vector3<self, 2>(cpu, kJointTexts, root, tul_jobj::scale, fp + ev::egg_base_scale, ev::kGetScaleLine,
                             ev::kGetScaleLine + 1, kVectorText);
  // The scale-in is installed last, when the swell values and the base scale it belongs to are
  // already stored.
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010AA64);
}

void scale_in(Cpu& cpu) { ev::scale_in<at::fn_8010AA64>(cpu, kJointTexts, kVectorText); }

// The two branches make the same call and differ only in the call site number, which is a template
// argument and so cannot be taken from a runtime bool.
void set_anim_rate(Cpu& cpu, u32 gobj, f64 rate, bool wobble) {
  set_fpr(cpu.regs, 1, rate);
  if (wobble)
    call_from<at::ftCo_PuvelUmvariEgg_Anim, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
  else
    call_from<at::ftCo_PuvelUmvariEgg_Anim, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
}

// Each frame lowers the escape timer, reads the mashing, and then either holds the egg or breaks
// it. While it holds, the struggle count decides whether the animation runs at the wobble rate or
// at 1.0.
void ftCo_PuvelUmvariEgg_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_PuvelUmvariEgg_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const f64 per_frame = accessor_f1<self, at::ftPv_SpecialNUv_801092DC>(cpu, gobj);
  // A timer of 0.5 with a step of 1.0 becomes -0.5, and the egg breaks in this same frame. The
  // test below reads the timer from the record again, so it also sees what GrabMash did to it.
  store_f32(cpu, fp + f::grab_mash_timer, ppc::fsubs(f32_at(cpu, fp + f::grab_mash_timer), per_frame));
  // As in the setup, the result stays in f1 as the float argument of the next call.
  accessor_f1<self, at::ftPv_SpecialNUv_801092F4>(cpu, gobj);
  rt::write32(cpu, fp + ev::egg_mashed, call_from<self, at::ftCommon_GrabMash>(cpu, {fp}));
  // A NaN timer holds the egg.
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + f::grab_mash_timer), 0.0)) {
    const f64 w = f32_at(cpu, fp + ev::egg_struggle_frames);
    if (!fcmp_equal(cpu.regs, w, 0.0)) {
      // With 1.0 left and no mash, the count reaches 0.0 and the rate returns to 1.0. With a mash
      // in that frame the rate is left alone, and the code below starts a new count.
      const f64 left = ppc::fsubs(w, 1.0);
      store_f32(cpu, fp + ev::egg_struggle_frames, left);
      if (fcmp_less_or_equal(cpu.regs, left, 0.0) && rt::read32(cpu, fp + ev::egg_mashed) == 0) {
        set_anim_rate(cpu, gobj, 1.0, false);
        store_f32(cpu, fp + ev::egg_struggle_frames, 0.0);
      }
    }
    // A mash during a running wobble does not restart it: a count of 3.0 drops to 2.0 and the
    // function returns here.
    if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + ev::egg_struggle_frames), 0.0)) return;
    if (rt::read32(cpu, fp + ev::egg_mashed) != 0) {
      store_f32(cpu, fp + ev::egg_struggle_frames, accessor_f1<self, at::ftPv_SpecialNUv_8010930C>(cpu, gobj));
      set_anim_rate(cpu, gobj, accessor_f1<self, at::ftPv_SpecialNUv_80109324>(cpu, gobj), true);
    }
    return;
  }
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kBreakSound, kSoundVolume, kSoundPan});
  const u32 fp2 = fp_of(cpu, gobj);
  // Two reads: the first gives the address of the parts table, the second the first word of that
  // table.
  const u32 part0 = rt::read32(cpu, rt::read32(cpu, fp2 + f::parts));
  // On PowerPC a variadic callee checks a condition bit to learn whether float registers carry
  // arguments. None do here, since even the scale is passed by address.
  clear_float_args_flag(cpu);
  call_from<self, at::efAsync_Spawn>(
      cpu, {gobj, fp2 + effect_anchor, kBreakEffectKind, kBreakEffect, part0, fp2 + ev::egg_scale});
  call_from<self, at::ftPv_SpecialNUv_80109354>(cpu, {fp2 + f::self_vel});
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp2});
  const u32 frames = call_from<self, at::ftPv_SpecialNUv_8010933C>(cpu, {gobj});
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, frames});
  // The fall is entered last, after the velocity, the air switch and the timed call above have
  // been made on the fighter.
  call_from<self, at::ftCo_Fall_Enter_UmvariEgg_Puvel>(cpu, {gobj});
}

// The setup writes the addresses fn_8010AA64, fn_8010B16C and fn_8010B1D4 into the fighter's
// callback fields. Coll instead receives its two forwarders as template arguments.
constexpr Port kPorts[] = {
    {at::fn_8010AA64, scale_in, rk::none},
    {at::ftPv_SpecialNUv_8010AC78, ftPv_SpecialNUv_8010AC78, rk::none},
    {at::ftCo_PuvelUmvariEgg_Anim, ftCo_PuvelUmvariEgg_Anim, rk::none},
    {at::ftCo_PuvelUmvariEgg_IASA, rt::empty_port, rk::none},
    {at::ftCo_PuvelUmvariEgg_Phys, ev::phys<at::ftCo_PuvelUmvariEgg_Phys>, rk::none},
    {at::ftCo_PuvelUmvariEgg_Coll, ev::coll<at::ftCo_PuvelUmvariEgg_Coll, at::fn_8010B124, at::fn_8010B148>, rk::none},
    {at::fn_8010B124, forward_fighter_record<at::fn_8010B124, at::ftCommon_8007D7FC>, rk::none},
    {at::fn_8010B148, forward_fighter_record<at::fn_8010B148, at::ftCommon_8007D5D4>, rk::none},
    {at::fn_8010B16C, ev::on_hit<at::fn_8010B16C, at::ftPv_SpecialNUv_80109380>, rk::none},
    {at::fn_8010B1D4, sc::forward<at::fn_8010B1D4, at::Fighter_UpdateModelScale>, rk::none},
};
// A row out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelumvariegg
