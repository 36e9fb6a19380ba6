// A fighter laid as an egg by the swallowing kind: hidden in the egg model
// with the egg's hurt capsule, launched, swelling briefly, hurt by a ratio of
// the layer's damage, struggling against its escape timer, and bursting out
// with a sound, an effect and a timed hurt state when the timer runs out or
// a breaking hit strikes.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/capture_entry.h"
#include "game/shared/egg_victim_steps.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fighter_record_forward.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/uniform_scale.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_UmvariEgg {
namespace {

namespace at {
// Addresses of this unit's own functions. Two of them, ftCo_800BBCC0 and ftCo_800BC3D0, are also
// written into the fighter as callbacks, so their rows in kPorts must stay.
constexpr u32 ftCo_800BBC88 = 0x800BBC88;
constexpr u32 ftCo_800BBCC0 = 0x800BBCC0;
constexpr u32 ftCo_800BBED4 = 0x800BBED4;
constexpr u32 ftCo_UmvariEgg_Anim = 0x800BC1B0;
constexpr u32 ftCo_UmvariEgg_IASA = 0x800BC304;
constexpr u32 ftCo_UmvariEgg_Phys = 0x800BC308;
constexpr u32 ftCo_UmvariEgg_Coll = 0x800BC340;
constexpr u32 ftCo_800BC388 = 0x800BC388;
constexpr u32 ftCo_800BC3AC = 0x800BC3AC;
constexpr u32 ftCo_800BC3D0 = 0x800BC3D0;

// Callees outside this unit, with the swallowing kind's accessors among them. ftCo_800BC438 is not
// called here but only stored in the fighter.
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_Fall_Enter_UmvariEgg = 0x800CC830;
constexpr u32 ftUv_SpecialN_SetupItemVel = 0x8012CC94;
constexpr u32 ftUv_SpecialN_GetFacingDir = 0x8012CCC4;
constexpr u32 ftUv_SpecialN_GetDatAttr18 = 0x8012CCD0;
constexpr u32 ftUv_SpecialN_GetDatAttr1C = 0x8012CCE0;
constexpr u32 ftUv_SpecialN_GetDatAttr20 = 0x8012CCF0;
constexpr u32 ftUv_SpecialN_GetDatAttr24 = 0x8012CD00;
constexpr u32 ftUv_SpecialN_GetExtAttr28 = 0x8012CD10;
constexpr u32 ftUv_SpecialN_GetExtAttr2C = 0x8012CD28;
constexpr u32 ftUv_SpecialN_8012CD40 = 0x8012CD40;
constexpr u32 ftUv_SpecialN_GetExtAttr34 = 0x8012CD58;
constexpr u32 ftUv_SpecialN_GetExtAttr38 = 0x8012CD70;
constexpr u32 ftUv_SpecialN_8012CD88 = 0x8012CD88;
constexpr u32 ftUv_SpecialN_8012CDB4 = 0x8012CDB4;
constexpr u32 ftUv_SpecialN_8012CDD4 = 0x8012CDD4;
constexpr u32 ftCo_800BC438 = 0x800BC438;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;

namespace ev = egg_victim;
using ev::egg_base_scale;
using ev::egg_layer;
using ev::egg_mashed;
using ev::egg_model_scale;
using ev::egg_scale;
using ev::egg_struggle_frames;
using ev::egg_swell;
using ev::egg_swell_frames;
using ev::egg_swell_left;
using ev::kEggBone;

constexpr u32 kUmvariEgg = 277;
constexpr u32 kUmvariEggFlags = 0x40;
constexpr u32 kHurtIntangible = 2;
constexpr u32 kBreakSound = 280088;
constexpr u32 kBreakEffect = 1231;
constexpr u32 kBreakEffectForm = 4;
constexpr JointHeaderTexts kJointTexts{0x804D3B88, 0x804D3B90, 0};
constexpr u32 kVectorText = 0x804D3B98;

// Hides the fighter and passes the intangible hurt state on for the whole object.
void ftCo_800BBC88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, gobj_user_data(cpu, gobj), f::is_hidden, true);
  call_from<at::ftCo_800BBC88, at::ftColl_8007B62C>(cpu, {gobj, kHurtIntangible});
}

// Installed as the cb_coll_pos callback at the end of ftCo_800BBED4, so it runs while the egg
// state lasts and not as part of the entry.
void ftCo_800BBCC0(Cpu& cpu) { ev::scale_in<at::ftCo_800BBCC0>(cpu, kJointTexts, kVectorText); }

// f1 of one of the layer's attribute accessors (layer).
template <u32 Accessor>
f64 layer_attribute(Cpu& cpu, u32 layer) {
  // The accessor leaves its result in f1, which must be read before another call replaces it. The
  // caller is fixed as ftCo_800BBED4, so this helper suits only that function.
  call_from<at::ftCo_800BBED4, Accessor>(cpu, {layer});
  return cpu.regs.fpr[1].ps0;
}

void ftCo_800BBED4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BBED4;
  rt::Regs& r = cpu.regs;
  // The layer is needed down to the end of the entry, so it is copied before the first call can
  // reuse r4.
  const u32 gobj = r.gpr[3], layer = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The fighter's own root joint, whose scale is saved near the end as the egg's base scale.
  const u32 root = gobj_object(cpu, gobj);
  // A grounded fighter is put in the air first, since the egg is about to be launched.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  ce::change_state_with<self>(cpu, gobj, kUmvariEgg, kUmvariEggFlags, layer);
  // Stored as a guest address, to be called later through the field.
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800BC438);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, ce::kAllGrabKinds});
  set_flag(cpu, fp, f::is_hidden, true);
  // Two scratch areas in the 120-byte frame. The capsule has the 40 bytes from 0x2C up to 0x54,
  // and the scale vector takes the 12 after it, ending at 0x60.
  const u32 model_scale = r.gpr[1] + 0x54, capsule = r.gpr[1] + 0x2C;
  // The vector gets egg_scale in all three components, so the model keeps its proportions.
  store_uniform(cpu, model_scale, f32_at(cpu, fp + egg_scale));
  // The model comes from the layer and must be attached before the x20A0 joint is read below.
  const u32 model = call_from<self, at::ftUv_SpecialN_8012CDD4>(cpu, {layer});
  call_from<self, at::ftCommon_SetAccessory>(cpu, {fp, model});
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, fp + f::x20A0), tul_jobj::scale, model_scale, 760,
                                761, kVectorText);
  // Twelve bytes are the three floats of the scale vector, kept so that the egg's model scale is
  // at hand after this frame is gone.
  copy_words(cpu, fp + egg_model_scale, model_scale, 12);
  // Looks up the joint of the egg bone, which is then paired with the first child of the egg
  // model's joint.
  const u32 part = ft_part_joint<self, 0>(cpu, fp, kEggBone);
  call_from<self, at::lb_8000C2F8>(cpu, {jobj_child_or_null(cpu, rt::read32(cpu, fp + f::x20A0)), part});
  call_from<self, at::ftColl_8007B0C0>(cpu, {gobj, 2});
  // The capsule must be filled before ftColl_HurtboxInit receives its address. It replaces the
  // fighter's usual hurt shape with that of the egg.
  ev::build_egg_capsule<self>(cpu, fp, capsule);
  call_from<self, at::ftColl_HurtboxInit>(cpu, {fp, fp + f::hurtboxes, capsule});
  // Passes the address of the velocity, so the callee can write the launch straight into the
  // fighter.
  call_from<self, at::ftUv_SpecialN_SetupItemVel>(cpu, {layer, fp + f::self_vel});
  store_f32(cpu, fp + f::facing_dir, layer_attribute<at::ftUv_SpecialN_GetFacingDir>(cpu, layer));
  store_f32(cpu, fp + f::x182C, layer_attribute<at::ftUv_SpecialN_GetDatAttr18>(cpu, layer));
  // Zero means that no period of fast animation is running; struggle relies on this.
  store_f32(cpu, fp + egg_struggle_frames, 0.0);
  rt::write32(cpu, fp + egg_layer, layer);
  // The field holds a guest address, which kPorts maps to the shared hit handler.
  rt::write32(cpu, fp + f::cb_take_damage, at::ftCo_800BC3D0);
  call_from<self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  // The total and the remaining frames start equal, so the swelling begins with its full length
  // ahead.
  store_f32(cpu, fp + egg_swell_frames, layer_attribute<at::ftUv_SpecialN_GetDatAttr20>(cpu, layer));
  store_f32(cpu, fp + egg_swell_left, f32_at(cpu, fp + egg_swell_frames));
  store_f32(cpu, fp + egg_swell, layer_attribute<at::ftUv_SpecialN_GetDatAttr1C>(cpu, layer));
  // f1 carries the starting escape time into ftCommon_InitGrab, so no other call may come between
  // these two lines.
  set_fpr(r, 1, ppc::frsp(layer_attribute<at::ftUv_SpecialN_GetDatAttr24>(cpu, layer)));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  get_joint_vector3<self, 2>(cpu, kJointTexts, root, tul_jobj::scale, fp + egg_base_scale, 823, 824, kVectorText);
  // Set last, once the scales and the swelling fields it works with have been written.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftCo_800BBCC0);
}

// f1 of one of the swallowing kind's data accessors (no argument).
template <u32 Self, u32 Accessor>
f64 kind_value(Cpu& cpu) {
  // Like layer_attribute, but the accessor gets no layer, so these values belong to the kind and
  // not to one particular fighter.
  call_from<Self, Accessor>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The struggle: a counted mash starts a period of fast animation, which
// ends at the normal rate when it runs out without a mash.
void struggle(Cpu& cpu, u32 gobj, u32 fp) {
  constexpr u32 self = at::ftCo_UmvariEgg_Anim;
  rt::Regs& r = cpu.regs;
  const u32 frames = fp + egg_struggle_frames;
  // A running period loses one frame per pass. From 3.0 the passes leave 2.0, 1.0 and 0.0, and the
  // third restores the normal rate unless a mash was counted on that same pass.
  if (!fcmp_equal(r, f32_at(cpu, frames), 0.0)) {
    store_f32(cpu, frames, ppc::fsubs(f32_at(cpu, frames), 1.0));
    if (fcmp_less_or_equal(r, f32_at(cpu, frames), 0.0) && rt::read32(cpu, fp + egg_mashed) == 0) {
      set_fpr(r, 1, 1.0);
      call_from<self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
      // Removes a negative remainder: 0.5 less 1.0 leaves -0.5, which the nonzero test above would
      // otherwise keep counting down.
      store_f32(cpu, frames, 0.0);
    }
  }
  // A mash during a running period does not lengthen it. A new one starts only when no frames are
  // left, including the pass on which the old one runs out.
  if (!fcmp_less_or_equal(r, f32_at(cpu, frames), 0.0) || rt::read32(cpu, fp + egg_mashed) == 0) return;
  // The period's length and its animation rate come from two separate accessors.
  store_f32(cpu, frames, kind_value<self, at::ftUv_SpecialN_8012CD40>(cpu));
  set_fpr(r, 1, ppc::frsp(kind_value<self, at::ftUv_SpecialN_GetExtAttr34>(cpu)));
  call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
}

void break_out(Cpu& cpu, u32 gobj, u32 fp) {
  constexpr u32 self = at::ftCo_UmvariEgg_Anim;
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kBreakSound, 127, 64});
  // Follows two pointers: the fighter's parts table, then the first word of its first entry.
  const u32 part0 = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  // A PowerPC variadic call uses a condition bit to tell whether float registers carry arguments.
  // None do here, so the bit must be clear before the spawn.
  clear_float_args_flag(cpu);
  // The scale is passed as an address inside the fighter record, not as a float.
  call_from<self, at::efAsync_Spawn>(
      cpu, {gobj, fp + f::effect_queue, kBreakEffectForm, kBreakEffect, part0, fp + egg_scale});
  call_from<self, at::ftUv_SpecialN_8012CD88>(cpu, {fp + f::self_vel});
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  call_from<self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  // The inner call runs first and returns the length of the timed hurt state, which becomes the
  // second argument.
  call_from<self, at::ftColl_8007B760>(cpu, {gobj, call_from<self, at::ftUv_SpecialN_GetExtAttr38>(cpu)});
  // Comes last, because it leaves the egg state.
  call_from<self, at::ftCo_Fall_Enter_UmvariEgg>(cpu, {gobj});
}

void ftCo_UmvariEgg_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_UmvariEgg_Anim;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The timer is used by address, so each test below reads the current value from the fighter.
  const u32 timer = fp + f::grab_mash_timer;
  const f64 drain = kind_value<self, at::ftUv_SpecialN_GetExtAttr28>(cpu);
  // The fixed drain applies on every pass, mashing or not: a timer of 10.0 with a drain of 1.0
  // becomes 9.0.
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), drain));
  // The amount that one mash is worth goes to ftCommon_GrabMash in f1.
  set_fpr(r, 1, ppc::frsp(kind_value<self, at::ftUv_SpecialN_GetExtAttr2C>(cpu)));
  // The result is stored before struggle runs, since struggle reads it from the fighter and takes
  // no argument for it.
  rt::write32(cpu, fp + egg_mashed, call_from<self, at::ftCommon_GrabMash>(cpu, {fp}));
  // Tested after both the drain and the mash, so either can end the egg on this pass. Exactly zero
  // counts as run out, and a fighter that breaks out skips the struggle.
  if (fcmp_less_or_equal(r, f32_at(cpu, timer), 0.0))
    break_out(cpu, gobj, fp);
  else
    struggle(cpu, gobj, fp);
}

// The collision row is given two addresses that also have rows of their own, ftCo_800BC388 and
// ftCo_800BC3AC. Those two pass the fighter record on to the ground and air switches, so all three
// rows belong together.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BBC88, ftCo_800BBC88, rt::return_kind::none},
    {at::ftCo_800BBCC0, ftCo_800BBCC0, rt::return_kind::none},
    {at::ftCo_800BBED4, ftCo_800BBED4, rt::return_kind::none},
    {at::ftCo_UmvariEgg_Anim, ftCo_UmvariEgg_Anim, rt::return_kind::none},
    {at::ftCo_UmvariEgg_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_UmvariEgg_Phys, ev::phys<at::ftCo_UmvariEgg_Phys>, rt::return_kind::none},
    {at::ftCo_UmvariEgg_Coll, ev::coll<at::ftCo_UmvariEgg_Coll, at::ftCo_800BC388, at::ftCo_800BC3AC>,
     rt::return_kind::none},
    {at::ftCo_800BC388, forward_fighter_record<at::ftCo_800BC388, at::ftCommon_8007D7FC>, rt::return_kind::none},
    {at::ftCo_800BC3AC, forward_fighter_record<at::ftCo_800BC3AC, at::ftCommon_8007D5D4>, rt::return_kind::none},
    {at::ftCo_800BC3D0, ev::on_hit<at::ftCo_800BC3D0, at::ftUv_SpecialN_8012CDB4>, rt::return_kind::none},
};
// Keeps the table sorted by address; the callbacks stored in the fighter have to be found through
// it as well.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_UmvariEgg
