// A fighter released by the inhaling kind: spat out as a harmful star or
// ejected as a harmless copy star, slowed down, bounced off the stage and
// burst after a time; then shown again small, flying off and growing back
// before it falls. Also which kind the swallower copies from its victim.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/capture_entry.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/uniform_scale.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownPuvel {
namespace {

namespace at {
// Addresses of the functions ported here, in ascending order. Besides keying kPorts, ftCo_800BE6AC
// and ftCo_800BE7C0 are stored in fighter callback fields.
constexpr u32 ftCo_800BD9E0 = 0x800BD9E0;
constexpr u32 ftCo_800BDA50 = 0x800BDA50;
constexpr u32 ftCo_800BDA74 = 0x800BDA74;
constexpr u32 ftCo_800BDB58 = 0x800BDB58;
constexpr u32 ftCo_ThrownPuvelStar_Anim = 0x800BDDC4;
constexpr u32 ftCo_ThrownPuvelStar_IASA = 0x800BDDC8;
constexpr u32 ftCo_ThrownPuvelStar_Phys = 0x800BDDCC;
constexpr u32 ftCo_ThrownPuvelStar_Coll = 0x800BDF10;
constexpr u32 ftCo_800BE000 = 0x800BE000;
constexpr u32 ftCo_ThrownCopyStar_Anim = 0x800BE258;
constexpr u32 ftCo_ThrownCopyStar_IASA = 0x800BE25C;
constexpr u32 ftCo_ThrownCopyStar_Phys = 0x800BE260;
constexpr u32 ftCo_ThrownCopyStar_Coll = 0x800BE3A4;
constexpr u32 ftCo_800BE494 = 0x800BE494;
constexpr u32 ftCo_ThrownPuvel_Anim = 0x800BE618;
constexpr u32 ftCo_ThrownPuvel_IASA = 0x800BE61C;
constexpr u32 ftCo_ThrownPuvel_Phys = 0x800BE620;
constexpr u32 ftCo_ThrownPuvel_Coll = 0x800BE6A8;
constexpr u32 ftCo_800BE6AC = 0x800BE6AC;
constexpr u32 ftCo_800BE7C0 = 0x800BE7C0;

constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftPv_SpecialN_800EEEC4 = 0x800EEEC4;
constexpr u32 ftPv_SpecialN_800F190C = 0x800F190C;
constexpr u32 ftPv_SpecialN_800F5820 = 0x800F5820;
constexpr u32 ftPv_SpecialN_800F5874 = 0x800F5874;
constexpr u32 ftPv_SpecialN_800F5898 = 0x800F5898;
constexpr u32 ftPv_SpecialN_800F58AC = 0x800F58AC;
constexpr u32 ftPv_SpecialN_800F58D8 = 0x800F58D8;
constexpr u32 ftPv_SpecialN_800F5A70 = 0x800F5A70;
constexpr u32 ftPv_SpecialN_800F5A88 = 0x800F5A88;
constexpr u32 ftPv_SpecialN_800F5A98 = 0x800F5A98;
constexpr u32 ftPv_SpecialN_800F5AB0 = 0x800F5AB0;
constexpr u32 ftPv_SpecialN_800F5AC0 = 0x800F5AC0;
constexpr u32 ftPv_SpecialN_800F5AD8 = 0x800F5AD8;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace f = fighter;
namespace ce = capture_entry;
namespace sc = state_callbacks;

// The victim's attributes of the star.
constexpr u32 star_scale = 0x1EC;   // f32
// Held as a float and turned into an unsigned integer before it reaches the hitboxes.
constexpr u32 star_damage = 0x1F0;  // f32

// The swallowing kind's own words.
constexpr u32 copy_kind = 0x2238;  // u32, 4 for none
// A byte offset with a mask. While this bit is set, ftCo_800BE494 leaves the copied kind in place.
constexpr FlagBit copy_kept{0x2234, 0x80};

// Contact normals of the CollData inside the Fighter.
constexpr u32 minus_x_wall_normal = 0x86C;
// The three normals lie 0x14 bytes apart, and ftCo_800BDA74 copies 12 bytes from one of them.
constexpr u32 plus_x_wall_normal = 0x858;
constexpr u32 ceiling_normal = 0x880;
// The wall masks cover bits 6 to 11 and bits 0 to 5, and the ceiling mask bits 13 and 14, so no
// bit belongs to two surfaces.
constexpr u32 kMinusXWallContacts = 0xFC0;
constexpr u32 kPlusXWallContacts = 0x3F;
constexpr u32 kCeilingContacts = 0x6000;

// State variables of the star and release states.
constexpr u32 star_swallower = 0x2340;  // u32 GObj
// Speed taken off the star on each star_phys call; it is returned in fpr 1 by the function that
// sets the velocity.
constexpr u32 star_decel = 0x2344;
constexpr u32 star_bounce_sign = 0x2348;
// Where the regrowth starts, as a share of the saved scale.
constexpr u32 regrow_fraction = 0x234C;
// Full length of the regrowth. The grab timer starts from the same value, so their difference is
// the time gone by.
constexpr u32 regrow_time = 0x2350;
constexpr u32 star_mash_result = 0x2354;  // u32
// Set on entry from the star's kind and still read after release, where it decides about the
// velocity, the copied kind and how soon the fighter falls.
constexpr FlagBit star_is_copy{0x2358, 0x80};
// Set by ftCo_800BDA50 and cleared by enter_star, so a mark made before the star state is entered
// is lost.
constexpr FlagBit star_drops_copy{0x2358, 0x40};
// Three singles that end at 0x2368, right where the collision box begins.
constexpr u32 star_saved_scale = 0x235C;  // Vec3
constexpr u32 star_coll_box = 0x2368;     // six singles

constexpr u32 kSwallowerKind = 4;
// The same number as kSwallowerKind: a swallower with nothing copied holds its own kind.
constexpr u32 kNoCopy = 4;
constexpr u32 kReleased = 292;
constexpr u32 kStarFlags = 0x100;
constexpr u32 kReleasedFlags = 0x40;
constexpr u32 kStarBone = 3;
constexpr JointHeaderTexts kJointTexts{0x804D3BE0, 0x804D3BE8, 0};
constexpr u32 kVectorText = 0x804D3BF0;

// Returns in gpr 3 the kind that the swallower in gpr 3 gets from the victim in gpr 4. Most kinds
// return themselves; the cases below are the exceptions.
void ftCo_800BD9E0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 swallower = r.gpr[3], victim = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 victim_fp = gobj_user_data(cpu, victim);
  const u32 kind = rt::read32(cpu, victim_fp + f::kind);
  switch (kind) {
    // A victim of the swallowing kind passes on what it has copied and is marked to drop it. If it
    // has copied nothing, the result is 4, which means no copy.
    case kSwallowerKind:
      call_from<at::ftCo_800BD9E0, at::ftCo_800BDA50>(cpu, {victim});
      r.gpr[3] = rt::read32(cpu, victim_fp + copy_kind);
      return;
    case 11:
      r.gpr[3] = 10;
      return;
    // These kinds give nothing new, so the swallower's present copy is returned unchanged. Kind 31
    // is not among them and returns itself.
    case 29:
    case 30:
    case 32:
      r.gpr[3] = rt::read32(cpu, gobj_user_data(cpu, swallower) + copy_kind);
      return;
    default:
      r.gpr[3] = kind;
  }
}

// Marks a swallower to lose its copied kind when its copy star ends; one with nothing copied is
// left unmarked. The drop itself happens in ftCo_800BE494.
void ftCo_800BDA50(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + copy_kind) != kNoCopy) set_flag(cpu, fp, star_drops_copy, true);
}

// Runs the star's collision and writes the normal of the touched surface to the address in gpr 4.
// A zero vector means no contact, and star_coll relies on that.
void ftCo_800BDA74(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], normal = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<at::ftCo_800BDA74, at::ft_800824A0>(cpu, {gobj, fp + star_coll_box}) != 0) {
    copy_words(cpu, normal, fp + f::coll_floor_normal, 12);
    return;
  }
  // The floor is reported by the call's return value, while walls and ceiling are looked up in the
  // flags after that call.
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  // The first match wins: flags of 0x6040 hold both a wall bit and ceiling bits, and give the
  // wall's normal.
  if (contacts & kMinusXWallContacts) {
    copy_words(cpu, normal, fp + minus_x_wall_normal, 12);
  } else if (contacts & kPlusXWallContacts) {
    copy_words(cpu, normal, fp + plus_x_wall_normal, 12);
  } else if (contacts & kCeilingContacts) {
    copy_words(cpu, normal, fp + ceiling_normal, 12);
  } else {
    store_f32(cpu, normal + 8, 0.0);
    store_f32(cpu, normal + 4, 0.0);
    store_f32(cpu, normal, 0.0);
  }
}

// The two star entries differ in their velocity, state, lifetime, copy
// marking and attack.
struct StarKind {
  // Address of a guest function that gets the swallower, the address of self_vel and, in fpr 1,
  // the facing; it returns the deceleration in fpr 1.
  u32 set_velocity;
  u32 state;
  // Also a function address, not a duration: the call returns the time in fpr 1.
  u32 lifetime;
  bool copy;
  // Size of the guest stack frame. The 12-byte scale vector at scale_slot must fit inside it: 0x50
  // plus 12 is 92 of 112 bytes, and 0x34 plus 12 is 64 of 88.
  u32 frame;
  u32 scale_slot;
};
constexpr StarKind kSpatStar{at::ftPv_SpecialN_800F58AC, 290, at::ftPv_SpecialN_800F5A88, false, 112, 0x50};
constexpr StarKind kCopyStar{at::ftPv_SpecialN_800F58D8, 291, at::ftPv_SpecialN_800F5AB0, true, 88, 0x34};

// Turns the fighter in gpr 3 into a star sent out by the swallower in gpr 4. Kind is a template
// parameter because its function addresses are used as template arguments of call_from. The steps
// run from velocity and saved scale, through the state change, to the star model, its attack and
// its collision box.
template <u32 Self, const StarKind& Kind>
void enter_star(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], swallower = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, Kind.frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // The fighter faces against the swallower: 1.0 there gives -1.0 here. The value is passed on to
  // the velocity function, so it must be set first.
  store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, gobj_user_data(cpu, swallower) + f::facing_dir)));
  rt::write32(cpu, fp + star_swallower, swallower);
  store_f32(cpu, fp + star_bounce_sign, 0.0);
  set_fpr(r, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<Self, Kind.set_velocity>(cpu, {swallower, fp + f::self_vel});
  // The return value has to be stored before the next call, which may overwrite fpr 1.
  store_f32(cpu, fp + star_decel, r.fpr[1].ps0);
  // Brings the model to its regular scale before that scale is saved. Saving first could record a
  // size changed earlier, and the regrowth would then aim for it.
  call_from<Self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  get_joint_vector3<Self, 0>(cpu, kJointTexts, root, tul_jobj::scale, fp + star_saved_scale, 823, 824, kVectorText);
  // The swallower, deceleration and scale stored above are needed during the new state, so they
  // depend on the change leaving these state words alone.
  ce::change_state_with<Self>(cpu, gobj, Kind.state, kStarFlags, swallower);
  // Both callbacks lead to Fighter_UpdateModelScale, so an interruption by a hit puts the model's
  // scale right.
  rt::write32(cpu, fp + f::cb_take_damage, at::ftCo_800BE7C0);
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800BE7C0);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, ce::kAllGrabKinds});
  // The fighter's own model is hidden while the star accessory set below stands in for it;
  // ftCo_800BE494 shows it again.
  set_flag(cpu, fp, f::is_hidden, true);
  call_from<Self, at::ftColl_8007B62C>(cpu, {gobj, 2});
  call_from<Self, at::ftCommon_8007EFC0>(cpu, {fp, 1});
  // The lifetime goes through ftCommon_InitGrab because the star borrows the grab timer: star_phys
  // counts it down, and mashing can act on it.
  call_from<Self, Kind.lifetime>(cpu, {swallower});
  set_fpr(r, 1, ppc::frsp(r.fpr[1].ps0));
  call_from<Self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  set_flag(cpu, fp, star_is_copy, Kind.copy);
  set_flag(cpu, fp, star_drops_copy, false);
  const u32 model = call_from<Self, at::ftPv_SpecialN_800F5898>(cpu, {swallower});
  // Must come before the scaling and attaching below, which read the accessory's joint from x20A0.
  call_from<Self, at::ftCommon_SetAccessory>(cpu, {fp, model});
  const u32 scale = r.gpr[1] + Kind.scale_slot;
  store_uniform(cpu, scale, f32_at(cpu, fp + star_scale));
  set_joint_vector3<Self, 0, 2>(cpu, kJointTexts, rt::read32(cpu, fp + f::x20A0), tul_jobj::scale, scale, 760, 761,
                                kVectorText);
  const u32 bone = ft_part_joint<Self>(cpu, fp, kStarBone);
  call_from<Self, at::lb_8000C2F8>(cpu, {rt::read32(cpu, fp + f::x20A0), bone});
  if constexpr (Kind.copy) {
    call_from<Self, at::ftColl_8007AFF8>(cpu, {gobj});
  } else {
    set_fpr(r, 1, f32_at(cpu, fp + star_damage));
    // The conversion drops the fraction, so 12.7 becomes 12. A copy star skips this and sets no
    // damage.
    const u32 damage = call_from<Self, at::__cvt_fp2unsigned>(cpu);
    call_from<Self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, damage, gobj});
  }
  // The box gets the same scale as the model. ftCo_800BDA74 later passes this box to the collision
  // call, so it must be filled before the star's first collision step.
  set_fpr(r, 1, f32_at(cpu, scale));
  call_from<Self, at::ftPv_SpecialN_800F5820>(cpu, {swallower, fp + star_coll_box});
}

// The star's slowdown by its deceleration, never below zero speed, its
// lifetime run down and mashed, and the release when it is used up.
template <u32 Self>
void star_phys(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 vx = fp + f::self_vel, vy = fp + f::self_vel + 4;
  const f64 x = f32_at(cpu, vx), y = f32_at(cpu, vy);
  // Length of the velocity in x and y only: components 3 and 4 give 5.
  const f64 speed = guest_sqrtf(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  const f64 decel = f32_at(cpu, fp + star_decel);
  // Both components shrink by the same factor, which keeps the direction. With velocity (3, 4) and
  // deceleration 1 the factor is 4/5 and the result (2.4, 3.2). As long as the deceleration is not
  // negative, the strict test also keeps a zero speed out of the division.
  if (fcmp_greater(r, speed, decel)) {
    store_f32(cpu, vx, ppc::fdivs(ppc::fmuls(f32_at(cpu, vx), ppc::fsubs(speed, decel)), speed));
    store_f32(cpu, vy, ppc::fdivs(ppc::fmuls(f32_at(cpu, vy), ppc::fsubs(speed, decel)), speed));
    store_f32(cpu, fp + f::facing_dir, fcmp_less(r, f32_at(cpu, vy), 0.0) ? -1.0 : 1.0);
  } else {
    store_f32(cpu, vx, 0.0);
  }
  call_from<Self, at::ftPv_SpecialN_800F5AC0>(cpu);
  const u32 timer = fp + f::grab_mash_timer;
  // The amount to take off was returned in fpr 1 by the call just before, so nothing may come
  // between the two.
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), r.fpr[1].ps0));
  call_from<Self, at::ftPv_SpecialN_800F5AD8>(cpu);
  set_fpr(r, 1, ppc::frsp(r.fpr[1].ps0));
  rt::write32(cpu, fp + star_mash_result, call_from<Self, at::ftCommon_GrabMash>(cpu, {fp}));
  // Tested after both the decay and the mashing, so either one can end the star in this step.
  if (fcmp_less_or_equal(r, f32_at(cpu, timer), 0.0)) call_from<Self, at::ftCo_800BE494>(cpu, {gobj});
}

// The star reflected off the surface it touches; a head-on contact
// releases the fighter, its x direction kept for the release.
template <u32 Self>
void star_coll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Two vectors of 12 bytes side by side in the guest frame: the surface normal, then the velocity
  // before the bounce.
  const u32 normal = r.gpr[1] + 0x10, old = r.gpr[1] + 0x1C;
  call_from<Self, at::ftCo_800BDA74>(cpu, {gobj, normal});
  if (fcmp_equal(r, f32_at(cpu, normal), 0.0) && fcmp_equal(r, f32_at(cpu, normal + 4), 0.0) &&
      fcmp_equal(r, f32_at(cpu, normal + 8), 0.0))
    return;
  // The mirroring changes self_vel in place, and the test below needs the velocity from before it.
  copy_words(cpu, old, fp + f::self_vel, 12);
  call_from<Self, at::lbVector_Mirror>(cpu, {fp + f::self_vel, normal});
  // Dot product of the velocities before and after the bounce. Off a floor, (2, -1) becomes (2, 1)
  // and gives 3, so the star flies on; (1, -2) becomes (1, 2) and gives -3, a steep hit that ends
  // it. Exactly 0 still flies on.
  const f64 along = ppc::fmadds(f32_at(cpu, old), f32_at(cpu, fp + f::self_vel),
                                ppc::fmuls(f32_at(cpu, old + 4), f32_at(cpu, fp + f::self_vel + 4)));
  if (!fcmp_less(r, along, 0.0)) return;
  call_from<Self, at::ftCo_800BE494>(cpu, {gobj});
  store_f32(cpu, fp + star_bounce_sign, fcmp_less(r, f32_at(cpu, normal), 0.0) ? -1.0 : 1.0);
}

// Ends the star and shows the fighter again in state 292. star_phys calls it when the timer is
// used up and star_coll on a head-on contact. It settles the copied kind or the new velocity, then
// restarts the grab timer as the clock of the regrowth.
void ftCo_800BE494(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BE494;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<self>(cpu, gobj, kReleased, kReleasedFlags);
  rt::write32(cpu, fp + f::cb_take_damage, at::ftCo_800BE7C0);
  rt::write32(cpu, fp + f::x21DC, at::ftCo_800BE7C0);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, ce::kAllGrabKinds});
  set_flag(cpu, fp, f::is_hidden, false);
  call_from<self, at::ftColl_8007B62C>(cpu, {gobj, 0});
  // A copy star keeps its velocity and may cost the fighter its copied kind. A spat star gets a
  // new velocity instead.
  if (flag(cpu, fp, star_is_copy)) {
    // The kind test comes first because copy_kind and copy_kept are words of the swallowing kind
    // alone.
    if (rt::read32(cpu, fp + f::kind) == kSwallowerKind && flag(cpu, fp, star_drops_copy) &&
        !flag(cpu, fp, copy_kept)) {
      // Both calls need the old copied kind, so it is reset only after them.
      call_from<self, at::ftPv_SpecialN_800F190C>(cpu, {gobj, rt::read32(cpu, fp + copy_kind)});
      call_from<self, at::ftPv_SpecialN_800EEEC4>(cpu, {gobj, rt::read32(cpu, fp + copy_kind)});
      rt::write32(cpu, fp + copy_kind, kNoCopy);
    }
  } else {
    const u32 velocity = r.gpr[1] + 0x10;
    call_from<self, at::ftPv_SpecialN_800F5874>(cpu, {velocity});
    store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, velocity + 4));
    const f64 sign = f32_at(cpu, fp + star_bounce_sign);
    const f64 x = f32_at(cpu, velocity);
    // With a sign of 0.0 the fighter goes on the way it was moving: an x of 1.5 becomes -1.5 if
    // the velocity was negative, and stays 1.5 if it was zero or positive. The old x must
    // therefore still be in self_vel at this point.
    if (!fcmp_equal(r, sign, 0.0))
      store_f32(cpu, fp + f::self_vel, ppc::fmuls(sign, x));
    else
      store_f32(cpu, fp + f::self_vel, ppc::fmuls(x, fcmp_less(r, f32_at(cpu, fp + f::self_vel), 0.0) ? -1.0 : 1.0));
  }
  call_from<self, at::ftPv_SpecialN_800F5A98>(cpu);
  store_f32(cpu, fp + regrow_time, r.fpr[1].ps0);
  // Read back from memory so that the timer starts from the stored single.
  set_fpr(r, 1, f32_at(cpu, fp + regrow_time));
  call_from<self, at::ftCommon_InitGrab>(cpu, {fp, 0});
  call_from<self, at::ftPv_SpecialN_800F5A70>(cpu);
  store_f32(cpu, fp + regrow_fraction, r.fpr[1].ps0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // From here on ftCo_800BE6AC sets the model's size through this callback.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftCo_800BE6AC);
}

// Counts down the regrowth and then lets the fighter fall. There is no mashing here, unlike in
// star_phys.
void ftCo_ThrownPuvel_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ThrownPuvel_Phys;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftPv_SpecialN_800F5AC0>(cpu);
  const u32 timer = fp + f::grab_mash_timer;
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), r.fpr[1].ps0));
  // A fighter from a copy star falls on the first step whatever the timer says. One from a spat
  // star waits: 0.5 less a step of 1.0 gives -0.5 and ends the wait.
  if (!flag(cpu, fp, star_is_copy) && !fcmp_less_or_equal(r, f32_at(cpu, timer), 0.0)) return;
  // ftCo_800BE6AC has been writing its own scale to the root joint, so the regular one is restored
  // before the fall begins.
  call_from<self, at::Fighter_UpdateModelScale>(cpu, {gobj});
  call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

// Sets the size of the regrowing fighter from the timer that ftCo_ThrownPuvel_Phys runs down; it
// changes no timer itself.
void ftCo_800BE6AC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BE6AC;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 whole = f32_at(cpu, fp + regrow_time);
  // The middle argument is the time gone by: with a full time of 30 and 20 left on the timer it is
  // 10.
  const f64 s = uniform_scale_factor(f32_at(cpu, fp + regrow_fraction),
                                     ppc::fsubs(whole, f32_at(cpu, fp + f::grab_mash_timer)), whole);
  const u32 scale = cpu.regs.gpr[1] + 0x14;
  store_uniform(cpu, scale, s);
  // The factor is applied to the scale saved by enter_star, not to the joint's present scale, so
  // repeated calls do not pile up. A factor of 0.5 on a saved 1.1 gives 0.55.
  multiply_components(cpu, scale, fp + star_saved_scale);
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::scale, scale, 760, 761,
                                kVectorText);
}

// ftCo_800BD9E0 is the one port that returns a value, in gpr 3. The two stars share their
// templates but need an instance per address, as Self differs.
constexpr game::Port kPorts[] = {
    {at::ftCo_800BD9E0, ftCo_800BD9E0, rt::return_kind::r3},
    {at::ftCo_800BDA50, ftCo_800BDA50, rt::return_kind::none},
    {at::ftCo_800BDA74, ftCo_800BDA74, rt::return_kind::none},
    {at::ftCo_800BDB58, enter_star<at::ftCo_800BDB58, kSpatStar>, rt::return_kind::none},
    {at::ftCo_ThrownPuvelStar_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownPuvelStar_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownPuvelStar_Phys, star_phys<at::ftCo_ThrownPuvelStar_Phys>, rt::return_kind::none},
    {at::ftCo_ThrownPuvelStar_Coll, star_coll<at::ftCo_ThrownPuvelStar_Coll>, rt::return_kind::none},
    {at::ftCo_800BE000, enter_star<at::ftCo_800BE000, kCopyStar>, rt::return_kind::none},
    {at::ftCo_ThrownCopyStar_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownCopyStar_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownCopyStar_Phys, star_phys<at::ftCo_ThrownCopyStar_Phys>, rt::return_kind::none},
    {at::ftCo_ThrownCopyStar_Coll, star_coll<at::ftCo_ThrownCopyStar_Coll>, rt::return_kind::none},
    {at::ftCo_800BE494, ftCo_800BE494, rt::return_kind::none},
    {at::ftCo_ThrownPuvel_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownPuvel_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownPuvel_Phys, ftCo_ThrownPuvel_Phys, rt::return_kind::none},
    {at::ftCo_ThrownPuvel_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_800BE6AC, ftCo_800BE6AC, rt::return_kind::none},
    {at::ftCo_800BE7C0, sc::forward<at::ftCo_800BE7C0, at::Fighter_UpdateModelScale>, rt::return_kind::none},
};
// Keep the entries sorted by address when adding one; the build checks it.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ThrownPuvel
