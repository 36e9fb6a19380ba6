// The race-track stage's set-up: the stage init, the map-object creator,
// the main, spin and car objects' callbacks, the spin object's light
// colours, joint 4's contact callback and the platform surface test.
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/colour_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/process_list_walk.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace mo = main_object;
namespace so = spin_object;

// Sets up the stage and runs its map objects through guest calls. The stage init stores the
// parameter pointer, then creates objects 0 and 30; the main object's init creates the spin and
// car objects and keeps their handles in its own record. After that the main update drives the
// timeline, platform, traffic and car mover in a fixed order, while the spin update eases a
// rotation factor and swaps light colours. The contact callback and the surface test work on the
// platform, the latter from the end points that platform.cpp stores.
constexpr MapObjectTable kMapObjects{at::grEc_StageCallbacks, at::grEc_803E3410, at::grEc_803E3434, 292, 4};
constexpr JointHeaderTexts kJointTexts{at::grEc_804D46D0, at::grEc_804D46D8, at::grEc_803E347C};

constexpr u32 kMainObject = 30, kSpinObject = 29, kCarObject = 2;
constexpr u32 kHazardDisplayRecord = 38;
constexpr u32 kHazardDisplayOffset = 0x7B8;
constexpr u32 kPlatformJoint = 4;
constexpr u32 kSpinLightClassifier = 12;
constexpr u32 kLightGObjList = 3;
// Compared with the low two bits of a light's flags, not with the whole word.
constexpr u16 kPointLight = 2;
constexpr u32 kLightFlag = 0x20;
constexpr u32 kColouredLight = 0x04;
constexpr u32 kSavedColours = 4;

constexpr f64 kLastFrame = 3600.0;
// Lies just past 0.93, so the first crossing search starts inside the track's gap.
constexpr u32 kStartParameterBits = 0x3F6ECA58;  // 0.9327750205993652
// Added at most once per spin update, so going from 0 to 1 takes about 1000 updates.
constexpr u32 kEaseStepBits = 0x3A83126F;        // 0.001
constexpr f64 kSurfaceMargin = 3.0;

constexpr u32 kNoTrackLineA = 351, kNoTrackLineB = 355, kNoHazardDisplayLine = 2135;
constexpr u32 kSetRotationZLine = 681;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }

// Reports and asserts a track joint whose payload holds no spline.
template <u32 K>
void check_track(Cpu& cpu, u32 joint, u32 report, u32 line) {
  // A null payload is reported first and then asserted with the given line; a joint that has its
  // spline passes without a guest call.
  constexpr u32 self = at::grEllacross_801EFDF8;
  if (rt::read32(cpu, joint + tul_jobj::payload) != 0) return;
  set_args(cpu, {report});
  clear_float_args_flag(cpu);
  call_from<self, at::OSReport, K>(cpu);
  call_args<self, at::__assert, K>(cpu, at::grEc_803E3434, line, at::grEc_804D46C0);
}

// A stage bound minus the camera offset's component, kept in the record.
template <u32 Accessor>
void keep_bound(Cpu& cpu, u32 field, u32 component) {
  // The accessor leaves the bound in f1, and the subtraction takes the camera offset out: a bound
  // of 100 with an offset of 20 is kept as 80.
  constexpr u32 self = at::grEllacross_801EFDF8;
  call_from<self, Accessor>(cpu);
  store_f32(cpu, field, ppc::fsubs(cpu.regs.fpr[1].ps0, f32_at(cpu, component)));
}

template <u32 K>
void material_of_joint(Cpu& cpu, u32 g, u32 index) {
  // The joint lookups here are numbered from 7 because the init's own lookups already use 0 to 6.
  constexpr u32 self = at::grEllacross_801EFDF8;
  const u32 joint = call_args<self, at::Ground_801C3FA4, 7 + K>(cpu, g, index);
  call_args<self, at::grMaterial_801C94D8, K>(cpu, joint);
}

}  // namespace

// The parameter pointer is stored before any object is created, so code run during creation can
// read through it. Object 30 comes after object 0 and the two Ground calls.
void grEllacross_801EFC6C(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801EFC6C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, at::yakumono_param, call_from<self, at::Ground_GetYakumonoParam>(cpu));
  write_byte_bits(cpu, at::stage_info_flags, 0x08, 0);
  write_byte_bits(cpu, at::stage_info_flags, 0x04, 0);
  call_args<self, at::grEllacross_801EFD0C, 0>(cpu, 0);
  call_from<self, at::Ground_801C39C0>(cpu);
  call_from<self, at::Ground_801C3BB4>(cpu);
  call_args<self, at::grEllacross_801EFD0C, 1>(cpu, kMainObject);
  call_from<self, at::grEllacross_801F28A8>(cpu);
  // The lookup's r3 is this call's argument, so a guest call placed between the two would replace
  // it.
  call_from<self, at::un_802FD8C4>(cpu);  // r3 as the descriptor lookup left it
  call_from<self, at::un_802FD65C>(cpu);
}

// Takes the object number in r3; callers use the returned r3 as the new object's handle.
void grEllacross_801EFD0C(Cpu& cpu) { create_map_object<at::grEllacross_801EFD0C, 32>(cpu, kMapObjects); }

// Fills the main object's record before anything else uses it: timeline counters, edge joints,
// surface joints and bounds, then the two child objects, materials, joint 4's callback and the
// light.
void grEllacross_801EFDF8(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801EFDF8;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gp = user_data(cpu, g);
  call_args<self, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, kLastFrame);
  call_args<self, at::grAnime_801C775C>(cpu, g, 0, 7);
  rt::write16(cpu, gp + mo::timeline_index, 0);
  rt::write16(cpu, gp + mo::timeline_wait, 0);
  rt::write16(cpu, gp + mo::unused_d2, 0);
  // Both edges start from the same parameter and then drift apart as each search stores its own
  // result.
  rt::write32(cpu, gp + mo::end_a_parameter, kStartParameterBits);
  rt::write32(cpu, gp + mo::end_b_parameter, kStartParameterBits);
  // With the bit off, the main update skips the crossing search and the platform's lines stay
  // untouched.
  write_byte_bits(cpu, gp + mo::platform_flags, mo::kPlatformOn, 0);
  rt::write32(cpu, gp + mo::edge_b_joint, call_args<self, at::Ground_801C3FA4, 0>(cpu, g, 5));
  rt::write32(cpu, gp + mo::edge_a_joint, call_args<self, at::Ground_801C3FA4, 1>(cpu, g, 9));
  check_track<0>(cpu, rt::read32(cpu, gp + mo::edge_a_joint), at::grEc_803E3444, kNoTrackLineA);
  check_track<1>(cpu, rt::read32(cpu, gp + mo::edge_b_joint), at::grEc_803E3460, kNoTrackLineB);
  // Shape 2 is the slanted one, whose outer ends tilt up by 15 degrees.
  write_byte_bits(cpu, gp + mo::platform_flags, mo::kEndShape, 2);
  for (const u32 field : {mo::end_a + 8, mo::end_a + 4, mo::end_a, mo::end_b + 8, mo::end_b + 4, mo::end_b})
    store_f32(cpu, gp + field, 0.0);
  // The surface test compares a joint address with these five words, so they must hold the joints
  // themselves, not their indices.
  rt::write32(cpu, gp + mo::surface_joints, call_args<self, at::Ground_801C3FA4, 2>(cpu, g, 12));
  rt::write32(cpu, gp + mo::surface_joints + 4, call_args<self, at::Ground_801C3FA4, 3>(cpu, g, 13));
  rt::write32(cpu, gp + mo::surface_joints + 8, call_args<self, at::Ground_801C3FA4, 4>(cpu, g, 14));
  rt::write32(cpu, gp + mo::surface_joints + 12, call_args<self, at::Ground_801C3FA4, 5>(cpu, g, 15));
  rt::write32(cpu, gp + mo::surface_joints + 16, call_args<self, at::Ground_801C3FA4, 6>(cpu, g, 16));
  // Only bit 0x04 is added; the other draw flags keep their values.
  rt::write8(cpu, gp + ground::draw_flags, u8(rt::read8(cpu, gp + ground::draw_flags) | 0x04));

  const u32 v = sp + 0x1C;
  call_args<self, at::Stage_UnkSetVec3TCam_Offset>(cpu, v);
  u32 kept = gp + mo::kept_bounds;
  // Top and bottom lose the offset's y, left and right its x. The eight singles lie 4 bytes apart,
  // camera bounds at 0 to 12 and blast zones at 16 to 28.
  keep_bound<at::Stage_GetCamBoundsTopOffset>(cpu, kept, v + 4);
  keep_bound<at::Stage_GetCamBoundsBottomOffset>(cpu, kept + 4, v + 4);
  keep_bound<at::Stage_GetCamBoundsLeftOffset>(cpu, kept + 8, v);
  keep_bound<at::Stage_GetCamBoundsRightOffset>(cpu, kept + 12, v);
  keep_bound<at::Stage_GetBlastZoneTopOffset>(cpu, kept + 16, v + 4);
  keep_bound<at::Stage_GetBlastZoneBottomOffset>(cpu, kept + 20, v + 4);
  keep_bound<at::Stage_GetBlastZoneLeftOffset>(cpu, kept + 24, v);
  keep_bound<at::Stage_GetBlastZoneRightOffset>(cpu, kept + 28, v);

  // The handles are stored at once because the car mover, here and in the main update, gets its
  // object from the record.
  rt::write32(cpu, gp + mo::spin_gobj, call_args<self, at::grEllacross_801EFD0C, 0>(cpu, kSpinObject));
  rt::write32(cpu, gp + mo::car_gobj, call_args<self, at::grEllacross_801EFD0C, 1>(cpu, kCarObject));
  call_args<self, at::grEllacross_801F1A34>(cpu, rt::read32(cpu, gp + mo::car_gobj), g);

  // Joint 12's material is set up twice, as the guest does.
  material_of_joint<0>(cpu, g, 12);
  material_of_joint<1>(cpu, g, 12);
  material_of_joint<2>(cpu, g, 13);
  material_of_joint<3>(cpu, g, 14);
  material_of_joint<4>(cpu, g, 15);
  material_of_joint<5>(cpu, g, 16);

  call_args<self, at::mpJointSetB10>(cpu, kPlatformJoint);
  // The callback is registered with this object's record as its argument, though fn_801F2B58 does
  // not read it.
  call_args<self, at::mpJointSetCb1>(cpu, kPlatformJoint, gp, at::fn_801F2B58);

  const u32 lights = call_from<self, at::Ground_801C498C>(cpu);
  // Cleared before the early return, so the update finds 0 and skips the attenuation when there
  // are no lights.
  rt::write32(cpu, gp + mo::light, 0);
  if (lights == 0) return;
  // Follows the link at 0x0C. Each light of the matching kind gets the flag, but the field ends up
  // holding the last one, as the loop does not stop at the first.
  for (u32 light = rt::read32(cpu, lights + tul_gobj::object); light != 0; light = rt::read32(cpu, light + 0x0C)) {
    if ((rt::read16(cpu, light + 0x08) & 3) != kPointLight) continue;
    rt::write32(cpu, gp + mo::light, light);
    call_args<self, at::TUL_LObjSetFlags>(cpu, rt::read32(cpu, gp + mo::light), kLightFlag);
  }
}

// One pass of the main object. The order matters: the platform bit is read after the timeline
// call, so a change made there counts in the same pass, and the map collision is updated once the
// platform and cars are done.
void grEllacross_801F0120(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F0120;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = user_data(cpu, g);
  if (const u32 light = rt::read32(cpu, gp + mo::light); light != 0) {
    // Brightness and distance are read from memory on each pass, so a change to either reaches the
    // light on the next one.
    set_fpr(cpu.regs, 1, f32_at(cpu, at::light_ref_br));
    set_fpr(cpu.regs, 2, f32_at(cpu, at::light_ref_dist));
    call_args<self, at::TUL_LObjSetDistAttn>(cpu, light, rt::read32(cpu, at::grEc_804D46CC));
  }
  call_args<self, at::grEllacross_801F04B8>(cpu, g);
  call_args<self, at::grEllacross_801F0948>(cpu, g);
  if (rt::read8(cpu, gp + mo::platform_flags) & mo::kPlatformOn) call_args<self, at::grEllacross_801F0D20>(cpu, g);
  call_from<self, at::grEllacross_801F1328>(cpu);
  call_args<self, at::grEllacross_801F1A34>(cpu, rt::read32(cpu, gp + mo::car_gobj), g);
  call_args<self, at::Ground_UpdateMapColl>(cpu, g);
  call_from<self, at::lb_800115F4>(cpu);
}

// Prepares the spin object: collision and material from its root joint, its animation, and then
// the easing state that the spin update works on.
void grEllacross_801F01B4(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F01B4;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gp = user_data(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  call_args<self, at::Ground_InitMapColl>(cpu, root, rt::read32(cpu, gp + ground::map_index));
  call_args<self, at::grMaterial_801C94D8>(cpu, root);
  call_args<self, at::grAnime_801C8138>(cpu, g, rt::read32(cpu, gp + ground::map_index), 0);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, kLastFrame);
  call_args<self, at::grAnime_801C775C>(cpu, g, 0, 7);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_args<self, at::grAnime_801C7FF8>(cpu, g, 6, 7, 1);
  rt::write8(cpu, gp + ground::draw_flags, u8(rt::read8(cpu, gp + ground::draw_flags) | 0x04));
  rt::write32(cpu, gp + so::joint, call_args<self, at::Ground_801C3FA4>(cpu, g, 6));
  // Target and factor both start at 0, so the joint's z rotation is held at 0 until the target
  // changes.
  store_f32(cpu, gp + so::target, 0.0);
  store_f32(cpu, gp + so::factor, 0.0);
  // Marks the saved colours as not yet taken; the first override then saves them.
  write_byte_bits(cpu, gp + so::lights_overridden, 0x80, 0);
}

// Moves the factor one step toward its target, scales joint 6's z rotation by it, then handles the
// light colours. The collision update comes last so that it follows the new rotation.
void grEllacross_801F0290(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F0290;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gp = user_data(cpu, g);
  const f64 step = ppc::single_to_double(kEaseStepBits);
  const f64 target = f32_at(cpu, gp + so::target);
  const f64 current = f32_at(cpu, gp + so::factor);
  const f64 d = ppc::fsubs(target, current);
  // A remaining distance shorter than one step lands on the target instead of passing it: with
  // target 1 and factor 0.9995 the result is 1, while from 0.5 it is 0.501.
  f64 next = target;
  if (d > 0.0) {
    if (!(d < step)) next = ppc::fadds(f32_at(cpu, gp + so::factor), step);
  } else if (d < 0.0) {
    if (!(d > -step)) next = ppc::fsubs(f32_at(cpu, gp + so::factor), step);
  }
  store_f32(cpu, gp + so::factor, next);

  // The joint's rotation z times the factor, through the header's getter and setter.
  const f64 rz = jobj_get_rotation_z<self, 0>(cpu, kJointTexts, rt::read32(cpu, gp + so::joint));
  const u32 joint = rt::read32(cpu, gp + so::joint);
  const f64 factor = f32_at(cpu, gp + so::factor);
  // Axis 2 is z. The factor scales the rotation just read from the joint, so 1 leaves it as it is
  // and 0 flattens it.
  set_joint_euler<self, 0, 1>(cpu, kJointTexts, joint, 2, ppc::fmuls(rz, factor), kSetRotationZLine);
  call_args<self, at::grEllacross_801F290C>(cpu, g);
  call_args<self, at::Ground_UpdateMapColl>(cpu, g);
}

// Gives the car object its moving joints from the table, puts the cars in their start state and
// clears the shared cooldown.
void grEllacross_801F044C(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F044C;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = user_data(cpu, g);
  call_args<self, at::grSkelmoCar_801CAFBC>(cpu, g, at::grEc_803E34A4, 28, 0);
  call_args<self, at::grEllacross_801F0F4C>(cpu, g);
  rt::write16(cpu, gp + car_object::cooldown, 0);
}

// Answers in r3 the address 0x7B8 bytes into the block found through the record's second word, or
// 0 when that word is null. A missing record is asserted.
void grEllacross_801F28A8(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F28A8;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 d = call_args<self, at::grDatFiles_801C6330>(cpu, kHazardDisplayRecord);
  if (d == 0) call_args<self, at::__assert>(cpu, at::grEc_803E3434, kNoHazardDisplayLine, at::grEc_804D46E0);
  const u32 p = rt::read32(cpu, d + 4);
  cpu.regs.gpr[3] = p == 0 ? 0 : rt::read32(cpu, p + 8) + kHazardDisplayOffset;
}

// Replaces the colours of up to four lights while grLib_801C96E8 answers 0, and puts the saved
// ones back once it answers otherwise. Bit 0x80 remembers which state the lights are in, so saving
// and restoring happen once per change.
void grEllacross_801F290C(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F290C;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gp = user_data(cpu, g);
  const u32 flags = gp + so::lights_overridden;
  const bool cleared = call_args<self, at::grLib_801C96E8>(cpu, g) != 0;
  // Each light with flag 0x04, up to four, in list order.
  const auto each_light = [&](auto&& step) {
    const u32 lights = first_on_process_list_of_class(cpu, kLightGObjList, kSpinLightClassifier);
    if (lights == 0) return;
    u32 i = 0;
    for (u32 u = rt::read32(cpu, lights + tul_gobj::object); u != 0; u = rt::read32(cpu, u + 0x0C)) {
      // Skipped lights do not advance i, so slot i belongs to the i-th coloured light. Restoring
      // relies on the walk meeting the same lights in the same order as when they were saved.
      if ((step.flags(u) & kColouredLight) == 0) continue;
      step.apply(u, i);
      // Stops after the fourth coloured light, since the record has room for four colours of 4
      // bytes.
      if (++i > kSavedColours - 1) break;
    }
  };
  if (cleared) {
    // Without a previous override the saved colours mean nothing, so the lights are left alone.
    if (rt::read8(cpu, flags) & 0x80) {
      struct Restore {
        Cpu& cpu;
        u32 sp, gp;
        u32 flags(u32 u) { return call_args<self, at::TUL_LObjGetFlags, 0>(cpu, u); }
        void apply(u32 u, u32 i) {
          copy_colour(cpu, sp + 0x08, gp + so::saved_colours + 4 * i);
          // The setter takes the colour by address, so a copy goes into a small block of its own
          // on the guest stack.
          rt::Frame block = rt::frame_alloca(cpu, 4);
          copy_colour(cpu, block.locals(), sp + 0x08);
          call_args<self, at::TUL_LObjSetColor, 0>(cpu, u, block.locals());
        }
      };
      each_light(Restore{cpu, sp, gp});
      write_byte_bits(cpu, flags, 0x80, 0);
    }
  } else {
    struct Override {
      Cpu& cpu;
      u32 sp, gp, flag_byte;
      u32 flags(u32 u) { return call_args<self, at::TUL_LObjGetFlags, 1>(cpu, u); }
      void apply(u32 u, u32 i) {
        // Saved only on the first overriding pass; later the light already shows the override
        // colour, and saving that would lose the original.
        if ((rt::read8(cpu, flag_byte) & 0x80) == 0)
          call_args<self, at::TUL_LObjGetColor>(cpu, u, gp + so::saved_colours + 4 * i);
        copy_colour(cpu, sp + 0x0C, gp + so::override_colour);
        rt::Frame block = rt::frame_alloca(cpu, 4);
        copy_colour(cpu, block.locals(), sp + 0x0C);
        call_args<self, at::TUL_LObjSetColor, 1>(cpu, u, block.locals());
      }
    };
    each_light(Override{cpu, sp, gp, flags});
    // Set after the walk, not within it, because the check above runs for each light: set earlier,
    // it would let only the first light be saved.
    write_byte_bits(cpu, flags, 0x80, 1);
  }
  copy_words(cpu, sp + 0x10, gp + so::saved_colours, 16);
}

// Joint 4's contact callback, with the contact record in r5 and a code in r7. It sets bit 0x01 in
// the record's byte 0x34 when all its tests hold and otherwise changes nothing.
void fn_801F2B58(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[5], code = cpu.regs.gpr[7];
  // The kind sits in bits 0x78 of the byte: 0x18 gives kind 3, which is accepted, and the byte
  // then becomes 0x19.
  const u32 kind = (rt::read8(cpu, c + 0x34) >> 3) & 0xF;
  if (rt::read32(cpu, at::grEc_804D69D4) != 1) return;
  if (code != 2 || (kind != 2 && kind != 3 && kind != 5)) return;
  const u32 owner = rt::read32(cpu, c);
  // The owner word is tested for null before its link byte is read, and only link 9 is accepted.
  if (owner == 0 || rt::read8(cpu, owner + tul_gobj::p_link) != 9) return;
  if (rt::read32(cpu, c) != 0) rt::write8(cpu, c + 0x34, u8(rt::read8(cpu, c + 0x34) | 0x01));
}

namespace {

// 1 where the point is not on the platform's stretch of joint 12 to 16 (or
// the main object is missing), else whether it lies above the line from end
// A to end B less a margin.
u32 surface_answer(Cpu& cpu, u32 point, u32 joint) {
  // The main object is looked up by number because the caller passes only a point and a joint, not
  // the stage's record.
  constexpr u32 self = at::grEllacross_801F2C10;
  const u32 object = call_args<self, at::Ground_GetMapGObj>(cpu, kMainObject);
  if (object == 0) return 1;
  const u32 gp = user_data(cpu, object);
  if (gp == 0) return 1;
  bool listed = false;
  // Stops at the first match; a joint that is not among the five leaves with 1 before the end
  // points are read.
  for (u32 k = 0; k < mo::kSurfaceJoints && !listed; ++k)
    listed = rt::read32(cpu, gp + mo::surface_joints + 4 * k) == joint;
  if (!listed) return 1;
  const f64 x = f32_at(cpu, point);
  // On a listed joint, an x left of A or right of B answers 0, not 1; the ends themselves still
  // count as on the platform.
  if (f32_at(cpu, gp + mo::end_a) > x) return 0;
  if (x > f32_at(cpu, gp + mo::end_b)) return 0;
  const f64 slope = ppc::fdivs(ppc::fsubs(f32_at(cpu, gp + mo::end_b + 4), f32_at(cpu, gp + mo::end_a + 4)),
                               ppc::fsubs(f32_at(cpu, gp + mo::end_b), f32_at(cpu, gp + mo::end_a)));
  // With A at (0, 0) and B at (20, 4) the slope is 0.2, so at x = 10 the line is at 2 and the
  // limit at -1. A y of 0 answers 1, and a y of exactly -1 answers 0.
  const f64 line = ppc::fmadds(slope, ppc::fsubs(x, f32_at(cpu, gp + mo::end_a)), f32_at(cpu, gp + mo::end_a + 4));
  return f32_at(cpu, point + 4) > ppc::fsubs(line, kSurfaceMargin) ? 1 : 0;
}

}  // namespace

// Takes the point's address in r3 and the joint in r5, does not read r4, and returns the answer in
// r3.
void grEllacross_801F2C10(Cpu& cpu) {
  const u32 point = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = surface_answer(cpu, point, joint);
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
