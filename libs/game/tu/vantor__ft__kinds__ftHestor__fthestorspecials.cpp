// Hestor's side special: the boomerang spawned in the hand and thrown along
// the stick's aim (faster after a hard tilt), an empty-handed throw while one
// is out, the catch when it comes back, and the small functions through which
// the boomerang follows its owner.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecials {
namespace {

namespace at {
// Each address in this group keys one row of kPorts. Those of on21EC and onAccessory4 are also
// stored in fighter words as callbacks, so the stored value and the table key must stay the same
// number.
constexpr u32 on21EC = 0x800EBF2C;
constexpr u32 ftHt_SepcialS_Get2219b5 = 0x800EBFCC;
constexpr u32 ftHt_SpecialS_Is2071b0_5to13 = 0x800EBFDC;
constexpr u32 ftHt_SpecialS_Is2071b0_1to13 = 0x800EC00C;
constexpr u32 ftHt_SpecialS_RemoveBoomerang0 = 0x800EC03C;
constexpr u32 ftHt_SpecialS_RemoveBoomerang1 = 0x800EC06C;
constexpr u32 calcAnglePos = 0x800EC0C4;
constexpr u32 onAccessory4 = 0x800EC210;
constexpr u32 ftHt_SpecialS_Enter = 0x800EC354;
constexpr u32 ftHt_SpecialAirS_Enter = 0x800EC404;
constexpr u32 ftHt_SpecialS2_Enter = 0x800EC4B4;
constexpr u32 ftHt_SpecialS1_Anim = 0x800EC54C;
constexpr u32 ftHt_SpecialS2_Anim = 0x800EC588;
constexpr u32 ftHt_SpecialS1Empty_Anim = 0x800EC5F8;
constexpr u32 ftHt_SpecialAirS1_Anim = 0x800EC634;
constexpr u32 ftHt_SpecialAirS2_Anim = 0x800EC670;
constexpr u32 ftHt_SpecialAirS1Empty_Anim = 0x800EC6E0;
constexpr u32 ftHt_SpecialS2_IASA = 0x800EC71C;
constexpr u32 ftHt_SpecialAirS2_IASA = 0x800EC810;
constexpr u32 ftHt_SpecialS1_Phys = 0x800EC88C;
constexpr u32 ftHt_SpecialS2_Phys = 0x800EC8AC;
constexpr u32 ftHt_SpecialS1Empty_Phys = 0x800EC8CC;
constexpr u32 ftHt_SpecialAirS1_Phys = 0x800EC8EC;
constexpr u32 ftHt_SpecialAirS2_Phys = 0x800EC90C;
constexpr u32 ftHt_SpecialAirS1Empty_Phys = 0x800EC92C;
constexpr u32 ftHt_SpecialS1_Coll = 0x800EC94C;
constexpr u32 ftHt_SpecialS2_Coll = 0x800EC9C4;
constexpr u32 ftHt_SpecialS1Empty_Coll = 0x800ECA1C;
constexpr u32 ftHt_SpecialAirS1_Coll = 0x800ECA88;
constexpr u32 ftHt_SpecialAirS2_Coll = 0x800ECB00;
constexpr u32 ftHt_SpecialAirS1Empty_Coll = 0x800ECB58;

// Functions this unit uses but does not port. ftHt_800EAF38 and ftHt_800EAF58 are not called here;
// their addresses are only written into fighter words.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftCo_SpecialAir_CheckInput = 0x8009665C;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 ftHt_Init_BoomerangExists = 0x800EAD64;
constexpr u32 ftHt_800EAF38 = 0x800EAF38;
constexpr u32 ftHt_800EAF58 = 0x800EAF58;
constexpr u32 it_8029FDBC = 0x8029FDBC;
constexpr u32 it_802A013C = 0x802A013C;
constexpr u32 it_802A0534 = 0x802A0534;
constexpr u32 it_802A07B4 = 0x802A07B4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace h = ft_hestor;
namespace sa = ft_hestor::sa;
namespace sc = state_callbacks;

// An airborne state is its grounded twin plus 3 (350 and 353, 351 and 354, 352 and 355).
// throw_coll relies on the pairs when a throw crosses between ground and air.
constexpr u32 kThrow = 350, kCatch = 351, kThrowEmpty = 352;
constexpr u32 kAirThrow = 353, kAirCatch = 354, kAirThrowEmpty = 355;
constexpr u32 kHand = 31;
constexpr f64 kPi = 3.141592653589793;
constexpr f64 kTwoPi = 6.283185307179586;

// ftCommonData: the hard tilt's stick level and its frame limit (a count and
// a fraction, summed).
constexpr u32 kHardTiltLevel = 0x3C, kHardTiltFrames = 0x40, kHardTiltFraction = 0x44;
// The bit is counted from the top of the word at 0x2070: byte 0x2072 holds bits 16 to 23, and mask
// 0x08 is the fifth of them, bit 20.
constexpr FlagBit kStrongThrowAttack{0x2072, 0x08};        // bit 20 of the state's attack identity
constexpr FlagBit kSpawnRequest = f::script_shot;          // set by the throw's action script
constexpr FlagBit kOwnerHitlag = f::hitlag_active;         // what the boomerang asks through Get2219b5
// Offsets from r1 after the frame of 0x40 bytes is entered. The two 12-byte vectors take 0x14 to
// 0x1F and 0x24 to 0x2F, so they do not overlap.
constexpr u32 kLaunchVelocity = 0x14, kSpawnPoint = 0x24;  // Vec3s in onAccessory4's frame

u32 attrs(Cpu& cpu, u32 fp) { return word(cpu, fp + f::special_attrs); }

// enter_throw installs this as the leave-state callback. Every path writes strong_throw, so the
// result of an earlier throw cannot leak into this one; onAccessory4 reads the word later to
// choose the launch speed.
void on21EC(Cpu& cpu) {
  constexpr u32 self = at::on21EC;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The absolute value makes a tilt to either side count alike. A tilt exactly at the level passes
  // the test below.
  const f64 tilt = ppc::fabs(f32_at(cpu, fp + f::lstick_x));
  if (!fcmp_greater_or_equal(cpu.regs, tilt, ft_common_f32(cpu, kHardTiltLevel))) {
    set_word(cpu, fp + h::strong_throw, 0);
    return;
  }
  // The limit is a whole count plus a fraction, added in single precision. With a count of 3 and a
  // fraction of 0.5 the limit is 3.5, so a stick held for 3 frames is a hard tilt and one held for
  // 4 is not.
  const f64 count = ppc::frsp(int_to_float<self>(cpu, 0, ft_common_word(cpu, kHardTiltFrames), true));
  const f64 limit = ppc::fadds(count, ft_common_f32(cpu, kHardTiltFraction));
  const f64 held = ppc::frsp(int_to_float<self>(cpu, 1, rt::read8(cpu, fp + f::lstick_x_push_frames_b), false));
  // The comparison is strict: a held count equal to the limit gives the normal throw. Only this
  // branch touches the attack flag; the other paths leave it as they find it.
  if (fcmp_greater(cpu.regs, limit, held)) {
    set_flag(cpu, fp, kStrongThrowAttack, true);
    set_word(cpu, fp + h::strong_throw, 1);
  } else {
    set_word(cpu, fp + h::strong_throw, 0);
  }
}

void ftHt_SepcialS_Get2219b5(Cpu& cpu) {
  cpu.regs.gpr[3] = flag(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]), kOwnerHitlag) ? 1 : 0;
}

// The state category, the high nibble of +0x2071, within [Low, High].
template <u32 Low, u32 High>
void category_in(Cpu& cpu) {
  // The shift leaves a category from 0 to 15.
  const u32 category = rt::read8(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + f::status_nibble_byte) >> 4;
  // One unsigned comparison checks both ends, because a category under Low wraps to a large byte.
  // For 5 to 13 the width is 9: category 5 gives 0 and 13 gives 8, both inside; 14 gives 9 and 4
  // gives 255, both outside.
  cpu.regs.gpr[3] = u8(category - Low) < High - Low + 1 ? 1 : 0;
}

// The boomerang's notice that it is gone: only the fighter's side is cleared.
void ftHt_SpecialS_RemoveBoomerang0(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialS_RemoveBoomerang0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // enter_throw tests this word, so clearing it makes the next side special a real throw again.
  // Both words are zero before ftHt_Init_BoomerangExists is called.
  set_word(cpu, fp + h::boomerang_out, 0);
  set_word(cpu, fp + h::boomerang, 0);
  call_from<self, at::ftHt_Init_BoomerangExists>(cpu, {gobj});
}

// The removal started from the fighter's side: unlike RemoveBoomerang0 it first calls the item's
// own function, then clears the same two words and makes the same final call.
void ftHt_SpecialS_RemoveBoomerang1(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialS_RemoveBoomerang1;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 boomerang = word(cpu, fp + h::boomerang);
  // With no boomerang recorded nothing happens at all: boomerang_out is not cleared and
  // ftHt_Init_BoomerangExists is not called.
  if (boomerang == 0) return;
  call_from<self, at::it_802A07B4>(cpu, {boomerang});
  set_word(cpu, fp + h::boomerang_out, 0);
  set_word(cpu, fp + h::boomerang, 0);
  call_from<self, at::ftHt_Init_BoomerangExists>(cpu, {gobj});
}

// The launch velocity into the Vec3 at r4 and the flight angle in f1: the
// stick's aim within the kind's limit (none below its vertical threshold),
// mirrored and brought into [0, 2 pi) for a fighter facing left.
void calcAnglePos(Cpu& cpu) {
  constexpr u32 self = at::calcAnglePos;
  rt::Regs& r = cpu.regs;
  // The arguments are copied out first because the calls below reuse the argument registers, and
  // f1 in particular carries the input and result of each maths call.
  const u32 gobj = r.gpr[3], v = r.gpr[4];
  const f64 speed = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  f64 limit = ppc::fmuls(f32_at(cpu, block + sa::aim_limit_a), f32_at(cpu, block + sa::aim_limit_b));
  const f64 stick_y = f32_at(cpu, fp + f::lstick_y);
  // At or under the threshold the limit becomes zero, so the clamp below flattens any aim, up or
  // down, into a level throw.
  if (!fcmp_greater(r, ppc::fabs(stick_y), f32_at(cpu, block + sa::aim_stick_threshold))) limit = 0.0;
  set_fpr(r, 1, stick_y);
  // With the absolute value of x the aim is measured from the horizontal and stays within a
  // quarter turn up or down, whichever way the stick points. A stick at (-0.5, 0.5) gives about
  // 0.785, the same as (0.5, 0.5).
  set_fpr(r, 2, ppc::fabs(f32_at(cpu, fp + f::lstick_x)));
  call_from<self, at::atan2f>(cpu);
  const f64 aim = r.fpr[1].ps0;
  f64 angle = aim;
  if (fcmp_greater(r, aim, limit))
    angle = limit;
  else if (fcmp_less(r, aim, ppc::fneg(limit)))
    angle = ppc::fneg(limit);
  set_fpr(r, 1, angle);
  call_from<self, at::cosf>(cpu);
  store_f32(cpu, v, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(speed, r.fpr[1].ps0)));
  set_fpr(r, 1, angle);
  call_from<self, at::sinf>(cpu);
  store_f32(cpu, v + 4, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(speed, r.fpr[1].ps0)));
  store_f32(cpu, v + 8, 0.0);
  // The mirror is taken about the vertical axis. An angle of 0.5 becomes pi - 0.5, about 2.64; an
  // angle of -0.5 becomes -pi + 0.5, about -2.64, and the added full turn makes it about 3.64.
  // Facing right, the angle is left alone and may be negative.
  if (fcmp_equal(r, f32_at(cpu, fp + f::facing_dir), -1.0)) {
    angle = ppc::frsp(ppc::fsub(fcmp_less(r, angle, 0.0) ? -kPi : kPi, angle));
    if (fcmp_less(r, angle, 0.0)) angle = ppc::frsp(ppc::fadd(angle, kTwoPi));
  }
  // f1 still holds a result of sinf here, so the angle has to be put back as the return value.
  set_fpr(r, 1, angle);
}

// The throw's per-frame callback: the spawn on the script's request (its
// flag bit), then the launch on the other request once the boomerang is
// still in its held state; a launch request that cannot be served yet stays.
void onAccessory4(Cpu& cpu) {
  constexpr u32 self = at::onAccessory4;
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 block = attrs(cpu, fp);
  // The request is cleared before the spawn, so one request makes one attempt even if no item
  // results.
  if (flag(cpu, fp, kSpawnRequest)) {
    set_flag(cpu, fp, kSpawnRequest, false);
    const u32 point = cpu.regs.gpr[1] + kSpawnPoint;
    // The hand joint's position goes into the frame's spawn point, which is then handed to the
    // item's creation together with the bone index of the same part.
    call_from<self, at::lb_8000B1CC>(cpu, {ft_part_joint<self, 0>(cpu, fp, kHand), 0, point});
    const u32 bone = call_from<self, part_joint_calls::ftParts_GetBoneIndex, 1>(cpu, {fp, kHand});
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 item = call_from<self, at::it_802A013C>(cpu, {gobj, point, bone, word(cpu, block + sa::boomerang_kind)});
    set_word(cpu, fp + f::held_special_item, item);
    // The result is stored even when it is zero. A failed spawn thus leaves no boomerang recorded
    // and boomerang_out unchanged, and the launch test below returns.
    set_word(cpu, fp + h::boomerang, item);
    if (item != 0) {
      set_word(cpu, fp + h::boomerang_out, 1);
      set_word(cpu, fp + f::x21E8, at::ftHt_800EAF38);
      set_word(cpu, fp + f::x21DC, at::ftHt_800EAF58);
    }
  }
  // This is not an else of the spawn: a boomerang created above can be launched in the same call
  // if the script has already asked for it.
  if (word(cpu, fp + f::script_var0) == 0 || word(cpu, fp + h::boomerang) == 0) return;
  // A zero answer returns with script_var0 still set, so the launch is tried again at the next
  // call.
  if (call_from<self, at::it_8029FDBC>(cpu, {word(cpu, fp + h::boomerang)}) == 0) return;
  const f64 speed =
      f32_at(cpu, block + (word(cpu, fp + h::strong_throw) != 0 ? sa::strong_throw_speed : sa::throw_speed));
  const u32 velocity = cpu.regs.gpr[1] + kLaunchVelocity;
  set_fpr(cpu.regs, 1, speed);
  call_from<self, at::calcAnglePos>(cpu, {gobj, velocity});  // f1: the flight angle, handed on
  // The flight angle reaches this call in f1 straight from calcAnglePos, so nothing that writes f1
  // may be placed between the two.
  call_from<self, at::it_802A0534>(cpu, {word(cpu, fp + h::boomerang), velocity});
  // Cleared only after the launch, which makes the request one-shot. The boomerang's handle and
  // boomerang_out stay set, so a side special used during the flight is the empty-handed one.
  set_word(cpu, fp + f::script_var0, 0);
  set_word(cpu, fp + f::script_var1, 0);
}

// The throw, or the empty-handed throw while a boomerang is out; the hard
// tilt test runs during the state change.
template <u32 Self, u32 Throw, u32 ThrowEmpty>
void enter_throw(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  set_word(cpu, fp + f::x2210, 0);
  // A nonzero value left from an earlier action would look like a launch request to onAccessory4
  // as soon as a boomerang exists.
  set_word(cpu, fp + f::script_var0, 0);
  // This must be set before the state change, which is what runs on21EC; set afterwards, the tilt
  // would not be judged for this throw.
  set_word(cpu, fp + f::cb_leave_state, at::on21EC);
  sc::change_motion_state<Self>(cpu, gobj, word(cpu, fp + h::boomerang_out) != 0 ? ThrowEmpty : Throw, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Installed after the state change, since a change drops this callback; throw_coll has to put it
  // back for the same reason.
  set_word(cpu, fp + f::cb_coll_pos, at::onAccessory4);
}

void ftHt_SpecialS2_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftHt_SpecialS2_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // One entry serves both situations: ground_or_air equal to 1 means airborne and selects 354,
  // anything else 351.
  sc::change_motion_state<self>(cpu, gobj, word(cpu, fp + f::ground_or_air) == 1 ? kAirCatch : kCatch, 0);
  set_word(cpu, fp + f::x21DC, at::ftHt_800EAF58);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The boomerang's removal, when there is one to remove.
template <u32 Self>
void release_boomerang(Cpu& cpu, u32 fp) {
  // Only the item is told. The fighter's two words are not cleared here; RemoveBoomerang0 is the
  // function that clears them, on the boomerang's own notice.
  const u32 boomerang = word(cpu, fp + h::boomerang);
  if (boomerang != 0) call_from<Self, at::it_802A07B4>(cpu, {boomerang});
}

template <u32 Self, u32 Then>
void catch_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The script chooses the frame on which the caught boomerang vanishes by setting script_var1.
  // Resetting it keeps the removal from being repeated on later frames.
  if (word(cpu, fp + f::script_var1) != 0) {
    release_boomerang<Self>(cpu, fp);
    set_word(cpu, fp + f::script_var1, 0);
  }
  // Tested after the removal, so a request arriving on the animation's last frame is still served
  // before Then changes the state.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Then>(cpu, {gobj});
}

// Another action taken out of the catch takes the boomerang with it.
template <u32 Self, u32... Checks>
void catch_interrupts(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  // By now the new action has been entered. The release still works because it takes the handle
  // from the fighter's data and not from the state.
  if (sc::first_of<Self, Checks...>(cpu, gobj)) release_boomerang<Self>(cpu, gobj_user_data(cpu, gobj));
}

// The catch ends when the fighter leaves the ground (ToAir) or lands.
template <u32 Self, bool ToAir, u32 Then>
void catch_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  // The two checks answer in opposite senses: ft_80082708 returns zero when the ground is lost,
  // while ft_80081D0C returns nonzero on landing.
  const bool changed =
      ToAir ? call_from<Self, at::ft_80082708>(cpu, {gobj}) == 0 : call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 0;
  if (!changed) return;
  // The catch is not carried over to its twin state as a throw is, so the boomerang is released
  // before Then takes the fighter into a fall or a landing.
  release_boomerang<Self>(cpu, gobj_user_data(cpu, gobj));
  call_from<Self, Then>(cpu, {gobj});
}

// The throw's twin at the frame reached; the throw (not the empty one) gets
// its per-frame callback back.
template <u32 Self, bool ToAir, u32 State, bool Reinstall>
void throw_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  if constexpr (ToAir) {
    // Still on the ground, so the throw goes on unchanged. Otherwise State is the airborne twin:
    // 350 continues as 353 at the same frame.
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    ft_enter_air_keep_frame_c4c5080(cpu, gobj, gobj_user_data(cpu, gobj), State);
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    ft_enter_ground_keep_frame_c4c5080(cpu, gobj, gobj_user_data(cpu, gobj), State);
  }
  // Without this, a throw that left the ground or landed before the script's requests would
  // neither spawn nor launch its boomerang.
  if constexpr (Reinstall) set_word(cpu, gobj_user_data(cpu, gobj) + f::cb_coll_pos, at::onAccessory4);
}

// The last column names the register that carries a result back: calcAnglePos returns its angle in
// f1, and the queries answer in r3.
constexpr Port kPorts[] = {
    {at::on21EC, on21EC, rt::return_kind::none},
    {at::ftHt_SepcialS_Get2219b5, ftHt_SepcialS_Get2219b5, rt::return_kind::r3},
    {at::ftHt_SpecialS_Is2071b0_5to13, category_in<5, 13>, rt::return_kind::r3},
    {at::ftHt_SpecialS_Is2071b0_1to13, category_in<1, 13>, rt::return_kind::r3},
    {at::ftHt_SpecialS_RemoveBoomerang0, ftHt_SpecialS_RemoveBoomerang0, rt::return_kind::r3},
    {at::ftHt_SpecialS_RemoveBoomerang1, ftHt_SpecialS_RemoveBoomerang1, rt::return_kind::none},
    {at::calcAnglePos, calcAnglePos, rt::return_kind::f1},
    {at::onAccessory4, onAccessory4, rt::return_kind::none},
    {at::ftHt_SpecialS_Enter, enter_throw<at::ftHt_SpecialS_Enter, kThrow, kThrowEmpty>, rt::return_kind::none},
    {at::ftHt_SpecialAirS_Enter, enter_throw<at::ftHt_SpecialAirS_Enter, kAirThrow, kAirThrowEmpty>,
     rt::return_kind::none},
    {at::ftHt_SpecialS2_Enter, ftHt_SpecialS2_Enter, rt::return_kind::none},
    {at::ftHt_SpecialS1_Anim, sc::on_animation_end<at::ftHt_SpecialS1_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftHt_SpecialS2_Anim, catch_anim<at::ftHt_SpecialS2_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftHt_SpecialS1Empty_Anim, sc::on_animation_end<at::ftHt_SpecialS1Empty_Anim, c::ft_8008A2BC>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirS1_Anim, sc::on_animation_end<at::ftHt_SpecialAirS1_Anim, c::ftCo_Fall_Enter>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirS2_Anim, catch_anim<at::ftHt_SpecialAirS2_Anim, c::ftCo_Fall_Enter>, rt::return_kind::none},
    {at::ftHt_SpecialAirS1Empty_Anim, sc::on_animation_end<at::ftHt_SpecialAirS1Empty_Anim, c::ftCo_Fall_Enter>,
     rt::return_kind::none},
    {at::ftHt_SpecialS2_IASA,
     catch_interrupts<at::ftHt_SpecialS2_IASA, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput,
                      c::ftCo_800D6824, c::ftCo_800D68C0, c::ftCo_80091A4C, c::ftCo_Jump_CheckInput,
                      c::ftCo_Dash_CheckInput>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirS2_IASA,
     catch_interrupts<at::ftHt_SpecialAirS2_IASA, at::ftCo_SpecialAir_CheckInput, at::ftCo_800CB870>,
     rt::return_kind::none},
    {at::ftHt_SpecialS1_Phys, sc::forward<at::ftHt_SpecialS1_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialS2_Phys, sc::forward<at::ftHt_SpecialS2_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialS1Empty_Phys, sc::forward<at::ftHt_SpecialS1Empty_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialAirS1_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialAirS2_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialAirS1Empty_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialS1_Coll, throw_coll<at::ftHt_SpecialS1_Coll, true, kAirThrow, true>, rt::return_kind::none},
    {at::ftHt_SpecialS2_Coll, catch_coll<at::ftHt_SpecialS2_Coll, true, c::ftCo_Fall_Enter>, rt::return_kind::none},
    {at::ftHt_SpecialS1Empty_Coll, throw_coll<at::ftHt_SpecialS1Empty_Coll, true, kAirThrowEmpty, false>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirS1_Coll, throw_coll<at::ftHt_SpecialAirS1_Coll, false, kThrow, true>, rt::return_kind::none},
    {at::ftHt_SpecialAirS2_Coll, catch_coll<at::ftHt_SpecialAirS2_Coll, false, at::ftCo_Landing_Enter_Basic>,
     rt::return_kind::none},
    {at::ftHt_SpecialAirS1Empty_Coll, throw_coll<at::ftHt_SpecialAirS1Empty_Coll, false, kThrowEmpty, false>,
     rt::return_kind::none},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecials
