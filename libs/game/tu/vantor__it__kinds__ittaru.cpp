// The barrel: its spawn and carrying callbacks, the roll update and model
// pose its moving states share, its resting, falling, flying, slow-roll and
// rolling states, and its ending by breaking open (an item released) or
// bursting, decided by a weighted draw when it deals or takes a blow.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/container_item_steps.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/joint_child.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittaru {
namespace {

namespace at {
// Guest addresses: the ports implemented in this unit appear as keys in kPorts, and ports call
// each other through these addresses with call_from rather than as direct C++ calls.
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026F3D4 = 0x8026F3D4;
constexpr u32 it_8026F6BC = 0x8026F6BC;
constexpr u32 it_8026F8B4 = 0x8026F8B4;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_802728C8 = 0x802728C8;
constexpr u32 it_802751D8 = 0x802751D8;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 it_80276408 = 0x80276408;
constexpr u32 it_8027649C = 0x8027649C;
constexpr u32 it_802787B4 = 0x802787B4;
constexpr u32 it_3F14_Logic2_Spawned = 0x80287458;
constexpr u32 it_802874F0 = 0x802874F0;
constexpr u32 it_80287690 = 0x80287690;
constexpr u32 itTaru_UnkMotion0_Anim = 0x80287B28;
constexpr u32 itTaru_UnkMotion0_Phys = 0x80287B68;
constexpr u32 itTaru_UnkMotion0_Coll = 0x80287B6C;
constexpr u32 it_80287D0C = 0x80287D0C;
constexpr u32 itTaru_UnkMotion1_Anim = 0x80287D48;
constexpr u32 itTaru_UnkMotion1_Phys = 0x80287D50;
constexpr u32 itTaru_UnkMotion1_Coll = 0x80287D80;
constexpr u32 itTaru_Logic2_PickedUp = 0x80287E68;
constexpr u32 itTaru_UnkMotion2_Anim = 0x80287E9C;
constexpr u32 itTaru_UnkMotion2_Phys = 0x80287EA4;
constexpr u32 itTaru_Logic2_Dropped = 0x80287EA8;
constexpr u32 itTaru_Logic2_Thrown = 0x80287EC8;
constexpr u32 it_80287F20 = 0x80287F20;
constexpr u32 itTaru_UnkMotion3_Anim = 0x80287F5C;
constexpr u32 itTaru_UnkMotion3_Phys = 0x80287FE4;
constexpr u32 itTaru_UnkMotion3_Coll = 0x80288030;
constexpr u32 it_80288194 = 0x80288194;
constexpr u32 it_802881B4 = 0x802881B4;
constexpr u32 it_802881FC = 0x802881FC;
constexpr u32 itTaru_UnkMotion5_Anim = 0x8028824C;
constexpr u32 itTaru_UnkMotion5_Phys = 0x80288308;
constexpr u32 itTaru_UnkMotion5_Coll = 0x8028833C;
constexpr u32 itTaru_UnkMotion4_Anim = 0x80288454;
constexpr u32 itTaru_UnkMotion4_Phys = 0x802884DC;
constexpr u32 itTaru_UnkMotion4_Coll = 0x802885A8;
constexpr u32 it_802885C8 = 0x802885C8;
constexpr u32 itTaru_UnkMotion6_Anim = 0x80288698;
constexpr u32 itTaru_UnkMotion6_Phys = 0x802886B8;
constexpr u32 itTaru_UnkMotion6_Coll = 0x802886BC;
constexpr u32 it_802886C4 = 0x802886C4;
constexpr u32 itTaru_UnkMotion7_Anim = 0x802887E0;
constexpr u32 itTaru_UnkMotion7_Phys = 0x8028880C;
constexpr u32 itTaru_UnkMotion7_Coll = 0x80288810;
constexpr u32 it_3F14_Logic2_DmgDealt = 0x80288818;
constexpr u32 it_3F14_Logic2_Clanked = 0x802888B8;
constexpr u32 it_3F14_Logic2_HitShield = 0x80288958;
constexpr u32 it_3F14_Logic2_Reflected = 0x802889F8;
constexpr u32 it_3F14_Logic2_DmgReceived = 0x80288A98;
constexpr u32 itTaru_Logic2_EvtUnk = 0x80288C68;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
// A data address, unlike its neighbours: count_down_lifetime reads the pointer to the item common
// data from it through sda_address.
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The barrel's variables in the Item record.
namespace var {
// Cleared at spawn. The blow callbacks test it first, so a barrel that has already ended doesn't
// draw a second ending.
constexpr u32 broken = 0xDD4;        // s32, 1 once broken open or bursting
constexpr u32 vanish_timer = 0xDD8;  // s32, frames left in the broken state
// Drawn once at spawn and afterwards only read, so a barrel keeps its own tilt through every state
// of this unit.
constexpr u32 tilt = 0xDDC;          // f32 radians, rotation X the inner joint turns to
constexpr u32 roll_angle = 0xDE0;    // f32 radians, rotation Z of the root joint
// Positive runs toward +x. it_802874F0 multiplies it by the normal's y to get the horizontal
// velocity, so it is measured along the slope and not along x.
constexpr u32 roll_speed = 0xDE4;    // f32, signed speed along the floor
// The x component carries the slope: above zero the floor descends toward +x, and zero means flat.
constexpr u32 normal = 0xDE8;        // three f32, the contact normal
}  // namespace var
// Set by the pick-up and cleared by it_80287690 once the inner joint's Z rotation has arrived.
constexpr u32 kRighting = it::xDB0;  // 1 while the inner joint turns upright after a pick-up

// The barrel's attribute block (kind data +4).
namespace attr {
constexpr u32 break_weight = 0x00;   // s32
constexpr u32 burst_weight = 0x04;   // s32
// Turned into an integer and passed to TUL_Randi; a draw of 0 starts the roll.
constexpr u32 roll_chance = 0x08;    // f32, a hit rolls a resting barrel with chance 1 in this
// Reaching this value exactly is already enough, as the test is greater-or-equal.
constexpr u32 give_way = 0x0C;       // f32, accumulated damage that ends the barrel
constexpr u32 push_per_damage = 0x10;  // f32, roll speed per point of damage
constexpr u32 tip_angle = 0x14;      // f32 radians, slope above which a resting barrel rolls
constexpr u32 upright_frames = 0x18;  // f32
constexpr u32 roll_on = 0x1C;        // f32, speed at which a slow roll rolls
constexpr u32 top_speed = 0x20;      // f32
constexpr u32 slope_accel = 0x24;    // f32
constexpr u32 decel = 0x28;          // f32, per frame on flat floor
// Slope acceleration applies only while the speed's magnitude is below this. At a wall the
// magnitude must exceed it to end the barrel.
constexpr u32 accel_limit = 0x2C;    // f32, also the wall speed that breaks the barrel
constexpr u32 wall_keep = 0x30;      // f32, share of the speed kept off a wall
// A falling barrel below it comes to rest, otherwise it bounces. A flying barrel above it ends by
// a blow on landing.
constexpr u32 settle_speed = 0x34;   // f32, vertical speed between settling and bouncing
}  // namespace attr

// The common attributes (Item +0xCC) and the item common data read here.
constexpr u32 kCommonBounce = 0x58, kCommonRollBelow = 0x5C;
// An unsigned integer, so it has to be converted before it can be compared with the float life
// timer.
constexpr u32 kBlinkFrom = 0x34;  // u32 of the item common data

// The kind data's word +0x10 addresses the word that holds the root joint
// description.
constexpr u32 kKindJointDesc = 0x10;

constexpr u32 kContactFlags = it::coll + 0x134;
// Masks, not single flags: one set bit inside the mask is enough for a contact.
constexpr u32 kFloorContact = 0x18000, kWallContact = 0xFFF;

// The numbers are passed to Item_80268E5C and agree with the digit in the itTaru_UnkMotion
// callbacks. State 6 also has callbacks in kPorts, though it has no name here.
enum State : u32 { kResting = 0, kFalling = 1, kHeld = 2, kFlying = 3, kSlowRoll = 4, kRolling = 5, kBroken = 7 };

constexpr u32 kEndingEffect = 1057, kDrawEffect = 1063;
constexpr u32 kLandSound = 260, kBreakSound = 251, kVolume = 127, kPan = 64;
constexpr u32 kQuakeKind = 2;
constexpr u32 kVanishFrames = 40;
constexpr u32 kHiddenJointFlag = 0x10;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kTexts{0x804D5240, 0x804D5248, 0x803F5960};
constexpr u32 kSetRotXLine = 639, kSetRotZLine = 681, kGetRotXLine = 715, kGetRotZLine = 745;

// Single constants of the unit.
constexpr u32 kTiltBase = 0x3FA78D36;      // 75 degrees
constexpr u32 kTiltSpread = 0x3EB2B8C2;    // 20 degrees
// As the x of a unit normal, 0.1 is a slope of about 5.7 degrees; flatter floors count as level in
// it_802874F0.
constexpr u32 kLeastSlope = 0x3DCCCCCD;    // 0.1, also the speed of tipping over
constexpr u32 kAirSpin = 0x3DD67750;       // 6 degrees a frame
// A speed of 2 therefore turns the barrel 14 degrees in one frame.
constexpr u32 kRollPerSpeed = 0x3DFA35DD;  // 7 degrees per unit of speed
constexpr u32 kUpright = 0x3FC90FDB;       // 90 degrees
// This bound and the next leave one degree either side of upright; it_80287690 widens both by the
// size of its step.
constexpr u32 kUprightAbove = 0x3FCB4BC3;  // 91 degrees
constexpr u32 kUprightBelow = 0x3FC6D3F2;  // 89 degrees
constexpr u32 kDegree = 0x3C8EFA35;
constexpr u32 kStopped = 0x3C23D70A;       // 0.01

// Constants are kept as single-precision bit patterns and widened here, so no decimal literal can
// round to a different value.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Two reads: the item's pointer to its kind data, then the attribute pointer at +4 of that.
u32 attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + it::item_data) + 4); }
u32 common_attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + it::attrs); }
f64 field(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
bool in_air(Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + it::coll_mode) == 1; }
u32 contact_flags(Cpu& cpu, u32 ip) { return rt::read32(cpu, ip + kContactFlags); }

// K numbers the call sites where one port calls the same target more than once; a single call uses
// the default.
template <u32 K = rt::kSoleSite>
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, state, options});
}

// it_8026B3A8 (the on-the-floor bit cleared), then the state.
void leave_floor_for(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  // Runs before the state entry, so Item_80268E5C already finds the floor bit cleared.
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  enter_state(cpu, gobj, state, options);
}

void play_sound(Cpu& cpu, u32 ip, u32 sound) { call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kVolume, kPan}); }

// The model back in the rest pose of its joint description.
void reset_rest_pose(Cpu& cpu, u32 gobj) {
  // The description is two reads beyond the kind data: the word at +0x10 is the address of another
  // word, and that one holds the pointer.
  const u32 kind_data = rt::read32(cpu, item_of(cpu, gobj) + it::item_data);
  const u32 desc = rt::read32(cpu, rt::read32(cpu, kind_data + kKindJointDesc));
  call_from<kBody, at::lb_8000B804>(cpu, {gobj_object(cpu, gobj), desc});
}

// ---- Spawn and carrying ----

void it_3F14_Logic2_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // Copied out of r3 at once, because r3 carries the first argument and the result of each guest
  // call and won't keep the object.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::facing, -1.0);
  rt::write32(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::ecb_follows, false);
  rt::write32(cpu, ip + it::xDAC, 0);
  rt::write32(cpu, ip + kRighting, 0);
  rt::write32(cpu, ip + var::broken, 0);
  call_from<kBody, at::TUL_Randf>(cpu);
  // The draw comes back in f1 and must be taken before another call can reuse the register.
  const f64 r = cpu.regs.fpr[1].ps0;
  // A draw of 0.5 gives 75 + 20 * 0.5 = 85 degrees. Both operations round to single precision, as
  // the f32 field expects.
  store_f32(cpu, ip + var::tilt, ppc::fadds(single(kTiltBase), ppc::fmuls(single(kTiltSpread), r)));
  store_f32(cpu, ip + var::roll_angle, 0.0);
  store_f32(cpu, ip + var::roll_speed, 0.0);
  // The normal starts as (0, 1, 0), straight up. Until a floor contact replaces it, the roll
  // update sees level ground and passes the speed on unscaled.
  store_f32(cpu, ip + var::normal, 0.0);
  store_f32(cpu, ip + var::normal + 4, 1.0);
  store_f32(cpu, ip + var::normal + 8, 0.0);
  // Last, because the falling state is entered with the variables above already set.
  call_from<kBody, at::it_80287D0C>(cpu, {gobj});
}

// The callbacks of the held state leave the pose alone, so the flag only waits here. The turning
// starts when a later state, such as flying, runs it_80287690.
void itTaru_Logic2_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  rt::write32(cpu, item_of(cpu, gobj) + kRighting, 1);
  enter_state(cpu, gobj, kHeld, 2);
}

// A throw puts the model back in its rest pose before the flight. A drop goes through it_80287F20
// instead, which keeps the pose and enters the same state with other options.
void itTaru_Logic2_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  reset_rest_pose(cpu, gobj);
  leave_floor_for(cpu, gobj, kFlying, 6);
}

void it_80287F20(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  leave_floor_for(cpu, cpu.regs.gpr[3], kFlying, 0x15);
}

// ---- Roll and pose ----

// Slope into roll speed on the floor, facing along the speed, the speed
// limited, the horizontal velocity and the roll angle; in the air a spin.
void it_802874F0(Cpu& cpu) {
  // This port opens no stack frame: it makes no guest calls, so r3 still holds the object and
  // nothing has to be saved.
  rt::Regs& r = cpu.regs;
  const u32 ip = item_of(cpu, r.gpr[3]);
  const u32 attrs = attributes(cpu, ip);
  if (in_air(cpu, ip)) {
    // The multiply-add yields 6 degrees * -facing + angle, so facing +1 turns the barrel by -6
    // degrees a frame. Roll speed and velocity stay as they were in the air.
    const f64 angle = ppc::fmadds(single(kAirSpin), ppc::fneg(field(cpu, ip + it::facing)), field(cpu, ip + var::roll_angle));
    store_f32(cpu, ip + var::roll_angle, angle);
    return;
  }
  const f64 nx = field(cpu, ip + var::normal);
  const f64 speed = field(cpu, ip + var::roll_speed);
  // The sign of nx gives the downhill direction, so a roll going uphill is slowed by the same sum.
  // With nx = 0.2 and a slope acceleration of 0.5 the speed gains 0.1 a frame.
  if (fcmp_greater(r, ppc::fabs(nx), single(kLeastSlope))) {
    if (fcmp_less(r, ppc::fabs(speed), field(cpu, attrs + attr::accel_limit)))
      store_f32(cpu, ip + var::roll_speed, ppc::fmadds(nx, field(cpu, attrs + attr::slope_accel), speed));
  } else {
    const f64 decel = field(cpu, attrs + attr::decel);
    // A speed smaller than one step becomes exactly zero instead of crossing it, which would make
    // the barrel jitter. With a step of 0.05, -0.12 goes to -0.07, -0.02 and then 0.
    f64 slowed = 0.0;
    if (!fcmp_less(r, ppc::fabs(speed), decel))
      slowed = fcmp_greater(r, speed, 0.0) ? ppc::fsubs(speed, decel) : ppc::fadds(speed, decel);
    store_f32(cpu, ip + var::roll_speed, slowed);
  }
  f64 rolled = field(cpu, ip + var::roll_speed);
  f64 facing = field(cpu, ip + it::facing);
  // Only opposite signs flip the facing; a barrel that has stopped keeps the direction it last
  // had.
  if ((fcmp_greater(r, rolled, 0.0) && fcmp_less(r, facing, 0.0)) ||
      (fcmp_less(r, rolled, 0.0) && fcmp_greater(r, facing, 0.0))) {
    facing = ppc::fmuls(facing, -1.0);
    store_f32(cpu, ip + it::facing, facing);
  }
  const f64 top = field(cpu, attrs + attr::top_speed);
  if (fcmp_greater(r, ppc::fabs(rolled), top)) {
    // Relies on the facing having just been matched to the speed: with a top of 2, a speed of -2.5
    // and facing -1 give -2. Clamping before the flip could reverse the roll.
    rolled = ppc::fmuls(top, facing);
    store_f32(cpu, ip + var::roll_speed, rolled);
  }
  // Turns speed along the floor into its horizontal part: on a normal of (0.6, 0.8) a speed of 2
  // moves the barrel 1.6 in x. The vertical velocity isn't written here.
  store_f32(cpu, ip + it::vel, ppc::fmuls(rolled, field(cpu, ip + var::normal + 4)));
  // The magnitude sets how far it turns and the facing sets the way round: a barrel rolling toward
  // +x turns by a negative Z angle, as a wheel would.
  const f64 turn = ppc::fmuls(single(kRollPerSpeed), ppc::fabs(rolled));
  store_f32(cpu, ip + var::roll_angle, ppc::fmadds(turn, ppc::fneg(facing), field(cpu, ip + var::roll_angle)));
}

// The joint rotations of the pose update, each an inline setter of the
// joint header: K numbers its dirty marking and AssertK its first assert
// among the function's.
template <u32 K, u32 AssertK>
void set_rotation_z(Cpu& cpu, u32 joint, f64 value) {
  // Component 2 of the rotation is Z; the setter for X below uses component 0.
  set_joint_euler<kBody, K, AssertK>(cpu, kTexts, joint, 2, value, kSetRotZLine);
}
template <u32 K, u32 AssertK>
void set_rotation_x(Cpu& cpu, u32 joint, f64 value) {
  set_joint_euler<kBody, K, AssertK>(cpu, kTexts, joint, 0, value, kSetRotXLine);
}

// One step of t toward a target from `at`: down when above `above`, up when
// below `below`, else the target.
f64 toward(Cpu& cpu, f64 at, f64 t, f64 above, f64 below, f64 target, bool& reached) {
  // Callers set the bounds one step plus one degree from the target. With a step of 10 and a
  // target of 90 the bounds are 101 and 79: 70 goes to 80, and 80 then lands on 90, so the angle
  // can't swing around the target.
  if (fcmp_greater(cpu.regs, at, above)) return ppc::fsubs(at, t);
  if (fcmp_less(cpu.regs, at, below)) return ppc::fadds(at, t);
  // Written only on arrival, so the caller has to start it as false.
  reached = true;
  return target;
}

// The angles into the model: the inner joint upright (turned back one step
// a frame after a pick-up) and tipped to the tilt, the root to the roll.
void it_80287690(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attributes(cpu, ip);
  // The step of one frame: 90 degrees over upright_frames, so 9 frames give 10 degrees each. It
  // matters only in the righting branch.
  const f64 t = ppc::fdivs(single(kUpright), field(cpu, attrs + attr::upright_frames));
  const u32 root = gobj_object(cpu, cpu.regs.gpr[3]);
  const u32 inner = nth_child(cpu, root, 0);
  f64 q;
  // While righting, the current angles are read back from the joint and moved a step. Otherwise
  // both are written outright, with no dependence on what the joint held.
  if (rt::read32(cpu, ip + kRighting) != 0) {
    const f64 z = get_joint_single<kBody, 0>(cpu, kTexts, inner, tul_jobj::rotate + 8, kGetRotZLine);
    bool upright = false;
    const f64 turned = toward(cpu, z, t, ppc::fadds(single(kUprightAbove), t), ppc::fsubs(single(kUprightBelow), t),
                              single(kUpright), upright);
    // Z alone ends the righting. From the next frame the other branch writes the full tilt to X,
    // wherever X has got to.
    if (upright) rt::write32(cpu, ip + kRighting, 0);
    set_rotation_z<0, 1>(cpu, inner, turned);
    const f64 x = get_joint_single<kBody, 3>(cpu, kTexts, inner, tul_jobj::rotate, kGetRotXLine);
    const f64 n = field(cpu, ip + var::tilt);
    // Needed only to satisfy toward; whether X has arrived is not used.
    bool tipped = false;
    q = toward(cpu, x, t, ppc::fadds(ppc::fadds(single(kDegree), n), t), ppc::fsubs(ppc::fsubs(n, single(kDegree)), t),
               n, tipped);
  } else {
    set_rotation_z<1, 4>(cpu, inner, single(kUpright));
    q = field(cpu, ip + var::tilt);
  }
  // The template numbers run through the whole function: each setter takes one marking number and
  // two assert numbers, each getter one assert number. Adding or moving an accessor means
  // renumbering those after it.
  set_rotation_x<2, 6>(cpu, inner, q);
  set_rotation_z<3, 8>(cpu, root, 0.0);
  // The roll is applied to the root and the upright and tilt to its child, so the barrel turns as
  // a whole without disturbing how it lies.
  set_rotation_z<4, 10>(cpu, root, field(cpu, ip + var::roll_angle));
}

// The caller must have stored roll_speed already, as the velocity is taken from it. The vertical
// velocity is dropped so that nothing of a fall or bounce carries over.
void start_rolling(Cpu& cpu, u32 gobj) {
  const u32 ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::vel, field(cpu, ip + var::roll_speed));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  leave_floor_for(cpu, gobj, kRolling, 2);
}

void it_802881FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  start_rolling(cpu, cpu.regs.gpr[3]);
}

// The way from flight into rolling: the pose is reset first. A resting barrel that tips over comes
// through it_80288194 and keeps its pose.
void it_802881B4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  reset_rest_pose(cpu, gobj);
  call_from<kBody, at::it_802881FC>(cpu, {gobj});
}

// The angles are updated before they are written to the model; the other order would show the
// previous frame's roll.
void roll_and_pose(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::it_802874F0>(cpu, {gobj});
  call_from<kBody, at::it_80287690>(cpu, {gobj});
}

// ---- Resting, falling, flying ----

void itTaru_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // A zero result means the floor is gone: the barrel is marked airborne before it enters the
  // falling state, and the slope test is skipped.
  if (call_from<kBody, at::it_8026D564>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    call_from<kBody, at::it_80287D0C>(cpu, {gobj});
    r.gpr[3] = 0;
    return;
  }
  // Without a floor contact there is no fresh normal to judge the slope by, so the barrel stays as
  // it is.
  if (in_air(cpu, ip) || (contact_flags(cpu, ip) & kFloorContact) == 0) {
    r.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::it_80276408>(cpu, {gobj, ip + it::coll, ip + var::normal});
  // The up vector is built in this port's own stack frame because lbVector_AngleXY takes guest
  // addresses, not host values.
  const u32 up = r.gpr[1] + 0x14;
  store_f32(cpu, up, 0.0);
  store_f32(cpu, up + 4, 1.0);
  store_f32(cpu, up + 8, 0.0);
  call_from<kBody, at::lbVector_AngleXY>(cpu, {ip + var::normal, up});
  const f64 angle = r.fpr[1].ps0;
  if (fcmp_greater(r, angle, field(cpu, attributes(cpu, ip) + attr::tip_angle))) {
    // The normal leans downhill, so its x sign is the direction to roll. A normal leaning toward
    // +x gives facing 1 and a starting speed of 0.1; one leaning toward -x gives -1 and -0.1.
    const f64 facing = fcmp_greater(r, field(cpu, ip + var::normal), 0.0) ? 1.0 : -1.0;
    store_f32(cpu, ip + it::facing, facing);
    store_f32(cpu, ip + var::roll_speed, ppc::fmuls(single(kLeastSlope), facing));
    call_from<kBody, at::it_80288194>(cpu, {gobj});
  } else {
    // On a gentler slope the barrel stays put, and the angle this call leaves in f1 becomes the
    // root's Z rotation.
    call_from<kBody, at::it_8027649C>(cpu, {gobj});
    set_rotation_z<0, 0>(cpu, gobj_object(cpu, gobj), r.fpr[1].ps0);
  }
  r.gpr[3] = 0;
}

// The airborne collision step; on touching the floor the barrel is on the
// ground and sounds it.
bool touched_floor(Cpu& cpu, u32 gobj, u32 ip) {
  // A nonzero result is a landing. The ground mode is set here for every landing, so a caller that
  // lets the barrel bounce has to undo it.
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) == 0) return false;
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  play_sound(cpu, ip, kLandSound);
  return true;
}

// Back in the air, the vertical speed turned by the common bounce factor.
void bounce(Cpu& cpu, u32 ip, f64 vy) {
  // Takes back the ground mode set by touched_floor. With a factor of 0.5, a landing at -2 leaves
  // at +1.
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  const f64 factor = field(cpu, common_attributes(cpu, ip) + kCommonBounce);
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(vy, ppc::fneg(factor)));
}

void itTaru_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (touched_floor(cpu, gobj, ip)) {
    const f64 vy = field(cpu, ip + it::vel + 4);
    // Slow enough to settle: the whole velocity is cleared before resting, so no drift is left
    // over. A landing at exactly the limit still bounces.
    if (fcmp_less(r, ppc::fabs(vy), field(cpu, attributes(cpu, ip) + attr::settle_speed))) {
      for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + off, 0.0);
      call_from<kBody, at::it_8026B390>(cpu, {gobj});
      enter_state(cpu, gobj, kResting, 2);
    } else {
      bounce(cpu, ip, vy);
    }
  }
  r.gpr[3] = 0;
}

// The lifetime countdown of the flying and rolling states: 1 once it has run
// out; near the end the model blinks.
template <u32 Self>
u32 count_down_lifetime(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  const u32 ip = item_of(cpu, gobj);
  // One unit a frame. The result is stored before the test, so the field also holds the final
  // value at or below zero.
  const f64 left = ppc::fsubs(field(cpu, ip + it::life_timer), 1.0);
  store_f32(cpu, ip + it::life_timer, left);
  // Expiry comes before the blink test, so the last frame spawns the ending effect and doesn't
  // blink.
  if (fcmp_less_or_equal(r, left, 0.0)) {
    call_from<kBody, at::it_802787B4>(cpu, {gobj, kEndingEffect});
    return 1;
  }
  // The global holds a pointer, so the threshold is one read further on.
  const u32 common = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
  const f64 blink = ppc::to_single(int_to_float<Self>(cpu, 0, rt::read32(cpu, common + kBlinkFrom), false));
  // Called again on each frame from the threshold down: with a threshold of 60, from 60 frames
  // left until the timer runs out.
  if (fcmp_less_or_equal(r, left, blink)) call_from<kBody, at::it_802728C8>(cpu, {gobj});
  return 0;
}

template <u32 Self>
void lifetime_animation(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = count_down_lifetime<Self>(cpu, cpu.regs.gpr[3]);
}

void itTaru_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ca = common_attributes(cpu, item_of(cpu, gobj));
  // Gravity and the fall limit travel in float registers, hence the separate call helper. In
  // flight the roll update that follows only adds the air spin.
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {field(cpu, ca + item_attrs::gravity), field(cpu, ca + item_attrs::fall_speed_limit)});
  roll_and_pose(cpu, gobj);
}

// it_3F14_Logic2_DmgDealt (gobj), its r3 the callback's result.
template <u32 K>
void end_by_blow(Cpu& cpu, u32 gobj) {
  // Callers return straight after this. The barrel may already be in another state, and the pose
  // update at their end belongs to the one it has left.
  call_from<kBody, at::it_3F14_Logic2_DmgDealt, K>(cpu, {gobj});
}

void itTaru_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (touched_floor(cpu, gobj, ip)) {
    const f64 vy = field(cpu, ip + it::vel + 4);
    // The magnitude of the vertical speed sorts the landing. With a settle speed of 3 and a common
    // roll limit of 1, 4 ends the barrel, 2 bounces and 0.5 starts a roll.
    const f64 fall = fcmp_less(r, vy, 0.0) ? ppc::fneg(vy) : vy;
    const u32 ca = common_attributes(cpu, ip);
    if (fcmp_greater(r, fall, field(cpu, attributes(cpu, ip) + attr::settle_speed))) {
      end_by_blow<0>(cpu, gobj);
      return;
    }
    if (fcmp_less(r, fall, field(cpu, ca + kCommonRollBelow))) {
      // Built from the facing and the size of the horizontal speed, so the roll follows the facing
      // even if the velocity's sign differs. It is stored before the call because the rolling
      // entry reads it.
      const f64 speed = ppc::fmuls(field(cpu, ip + it::facing), ppc::fabs(field(cpu, ip + it::vel)));
      store_f32(cpu, ip + var::roll_speed, speed);
      call_from<kBody, at::it_802881B4>(cpu, {gobj});
    } else {
      bounce(cpu, ip, vy);
    }
  } else if (call_from<kBody, at::it_802763E0>(cpu, {gobj}) != 0) {
    // Only upward motion is stopped; a barrel already falling keeps its speed.
    if (fcmp_greater(r, field(cpu, ip + it::vel + 4), 0.0)) store_f32(cpu, ip + it::vel + 4, 0.0);
  } else if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    // Tested last, so a floor landing or the contact above takes precedence in the same frame.
    end_by_blow<1>(cpu, gobj);
    return;
  }
  call_from<kBody, at::it_80287690>(cpu, {gobj});
  r.gpr[3] = 0;
}

// ---- Slow roll and rolling ----

void itTaru_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // The change from 1 to 2 makes the call happen once, not on every frame.
  if (rt::read32(cpu, ip + it::xDAC) == 1) {
    rt::write32(cpu, ip + it::xDAC, 2);
    call_from<kBody, at::it_80275444>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = count_down_lifetime<at::itTaru_UnkMotion5_Anim>(cpu, gobj);
}

void itTaru_UnkMotion5_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  roll_and_pose(cpu, cpu.regs.gpr[3]);
}

void itTaru_UnkMotion5_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // The callee receives the address of it_80287F20, the entry to flight, so the air test has to
  // come after this call and not before.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_80287F20});
  if (!in_air(cpu, ip)) {
    // With no floor contact only the x of the normal is cleared. The next roll update then sees
    // level ground and slows the barrel, and the old y still scales its velocity.
    if (contact_flags(cpu, ip) & kFloorContact)
      call_from<kBody, at::it_80276408>(cpu, {gobj, ip + it::coll, ip + var::normal});
    else
      store_f32(cpu, ip + var::normal, 0.0);
    if (contact_flags(cpu, ip) & kWallContact) {
      const u32 attrs = attributes(cpu, ip);
      const f64 speed = field(cpu, ip + var::roll_speed);
      // A hard hit ends the barrel and a softer one turns it back. The comparison uses the
      // magnitude, so both directions behave alike.
      if (fcmp_greater(r, ppc::fabs(speed), field(cpu, attrs + attr::accel_limit))) {
        end_by_blow<rt::kSoleSite>(cpu, gobj);
        return;
      }
      // Facing and speed are reversed together, so the next roll update finds their signs in
      // agreement. With wall_keep at 0.5, a speed of 2 becomes -1.
      store_f32(cpu, ip + it::facing, ppc::fneg(field(cpu, ip + it::facing)));
      const f64 back = ppc::fneg(ppc::fmuls(speed, field(cpu, attrs + attr::wall_keep)));
      store_f32(cpu, ip + var::roll_speed, back);
      // The velocity is rewritten as well, since otherwise it would point into the wall until the
      // next physics step.
      store_f32(cpu, ip + it::vel, ppc::fmuls(back, field(cpu, ip + var::normal + 4)));
      call_from<kBody, at::it_80275444>(cpu, {gobj});
    }
  }
  call_from<kBody, at::it_80287690>(cpu, {gobj});
  r.gpr[3] = 0;
}

void itTaru_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  roll_and_pose(cpu, gobj);
  // Read after the roll update, so the thresholds judge this frame's speed and not the last one's.
  const f64 speed = field(cpu, ip + var::roll_speed);
  if (fcmp_greater(r, ppc::fabs(speed), field(cpu, attributes(cpu, ip) + attr::roll_on))) {
    store_f32(cpu, ip + it::vel, speed);
    store_f32(cpu, ip + it::vel + 4, 0.0);
    leave_floor_for(cpu, gobj, kRolling, 2);
    call_from<kBody, at::it_80275444, 0>(cpu, {gobj});
  }
  // The speed is read again from the record. Below 0.01 in either direction the barrel counts as
  // stopped.
  if (fcmp_less(r, ppc::fabs(field(cpu, ip + var::roll_speed)), single(kStopped)))
    call_from<kBody, at::it_80275444, 1>(cpu, {gobj});
}

// ---- Breaking open and bursting ----

void it_802886C4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 position = ip + it::pos;
  play_sound(cpu, ip, kBreakSound);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuakeKind, position});
  // A zero vector in guest memory, passed by address to both item calls below.
  const u32 still = r.gpr[1] + 0x1C;
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, still + off, 0.0);
  // The calls are tried in order and the first nonzero result ends the chain; it_8026F3D4 runs
  // only when both others return 0.
  if (call_from<kBody, at::it_8026F8B4>(cpu, {gobj, position, still, 0}) == 0 &&
      call_from<kBody, at::it_8026F6BC>(cpu, {gobj, position, still, 0}) == 0)
    call_from<kBody, at::it_8026F3D4>(cpu, {gobj, 0, 1, 0});
  // The barrel stays in the game for a while after breaking, so its whole joint tree is hidden at
  // once.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {gobj_object(cpu, gobj), kHiddenJointFlag});
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  set_flag(cpu, ip, it::no_destroy_effect, true);
  // Set together with the timer before the state changes, so the broken state starts with both in
  // place.
  rt::write32(cpu, ip + var::broken, 1);
  rt::write32(cpu, ip + var::vanish_timer, kVanishFrames);
  leave_floor_for(cpu, gobj, kBroken, 2);
}

// The weighted draw between breaking open and bursting.
void draw_ending(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 attrs = attributes(cpu, ip);
  // efSync_Spawn takes a variable argument list, and on PowerPC this flag tells such a function
  // whether float registers carry arguments. None do here.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kDrawEffect, gobj, ip + it::pos});
  const u32 break_weight = rt::read32(cpu, attrs + attr::break_weight);
  // The draw covers the sum of both weights, and values below the break weight break the barrel
  // open. With weights 3 and 1, draws of 0, 1 and 2 break it and 3 bursts it.
  const u32 drawn = call_from<kBody, at::TUL_Randi, 0>(cpu, {rt::read32(cpu, attrs + attr::burst_weight) + break_weight});
  if (i32(drawn) < i32(rt::read32(cpu, attrs + attr::break_weight)))
    call_from<kBody, at::it_802886C4>(cpu, {gobj});
  else
    call_from<kBody, at::it_802885C8>(cpu, {gobj});
}

// DmgDealt, Clanked, HitShield and Reflected: the same code four times.
void end_on_contact(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // One hit can raise more than one of these callbacks; the flag lets only a barrel that hasn't
  // broken draw an ending.
  if (rt::read32(cpu, ip + var::broken) == 0) draw_ending(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// k numbers the conversion within the DmgReceived port, where each use has its own. The damage
// fields are signed integers.
f64 damage_as_single(Cpu& cpu, u32 k, u32 addr) {
  return ppc::to_single(int_to_float<at::it_3F14_Logic2_DmgReceived>(cpu, k, rt::read32(cpu, addr), true));
}

// Enough damage ends the barrel; less pushes a rolling barrel, or by chance
// sets a resting one rolling.
void it_3F14_Logic2_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // The result for the early return. It is set again at later exits because the calls in between
  // overwrite r3.
  r.gpr[3] = 0;
  if (rt::read32(cpu, ip + var::broken) != 0) return;
  const u32 attrs = attributes(cpu, ip);
  // The total over all hits is tested first and in every state. Held, falling and flying barrels
  // react to damage in this way only.
  if (fcmp_greater_or_equal(r, damage_as_single(cpu, 0, ip + it::damage_total), field(cpu, attrs + attr::give_way))) {
    draw_ending(cpu, gobj, ip);
    r.gpr[3] = 0;
    return;
  }
  const u32 state = rt::read32(cpu, ip + it::state);
  if (state == kSlowRoll || state == kRolling) {
    // This uses the damage of the current hit, not the running total: 10 points at 0.05 per point
    // push by 0.5.
    const f64 push = ppc::fmuls(damage_as_single(cpu, 1, ip + it::hit_damage_sum), field(cpu, attrs + attr::push_per_damage));
    // The push goes against the sign of xCCC and is added to the present speed: with xCCC = 1, a
    // push of 0.5 turns a speed of 0.2 into -0.3. A hit can therefore slow or reverse a roll.
    store_f32(cpu, ip + var::roll_speed,
              ppc::fmadds(ppc::fneg(field(cpu, ip + it::xCCC)), push, field(cpu, ip + var::roll_speed)));
    call_from<kBody, at::it_8027236C, 0>(cpu, {gobj});
    call_from<kBody, at::it_80275444>(cpu, {gobj});
  } else if (state == kResting) {
    // The fraction is dropped in the conversion, so 4.7 draws among 4 values, and the barrel rolls
    // on one of them.
    const i32 chance = float_to_int<at::it_3F14_Logic2_DmgReceived>(cpu, 0, field(cpu, attrs + attr::roll_chance));
    if (call_from<kBody, at::TUL_Randi, 1>(cpu, {u32(chance)}) == 0) {
      const f64 facing = ppc::fneg(field(cpu, ip + it::xCCC));
      store_f32(cpu, ip + it::facing, facing);
      const f64 push = ppc::fmuls(damage_as_single(cpu, 2, ip + it::hit_damage_sum), field(cpu, attrs + attr::push_per_damage));
      // Replaces the speed instead of adding to it, since a resting barrel has no roll to keep.
      // Facing and speed share a sign from the start.
      store_f32(cpu, ip + var::roll_speed, ppc::fmuls(facing, push));
      call_from<kBody, at::it_8027236C, 1>(cpu, {gobj});
      // After the store above, because start_rolling copies roll_speed into the velocity.
      start_rolling(cpu, gobj);
    }
  }
  r.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// Binds each guest address to its host function and says whether the caller gets a result in r3.
// Animation, collision and blow callbacks return one; physics callbacks and state entries don't.
constexpr Port kPorts[] = {
    {at::it_3F14_Logic2_Spawned, it_3F14_Logic2_Spawned, rk::none},
    {at::it_802874F0, it_802874F0, rk::none},
    {at::it_80287690, it_80287690, rk::none},
    {at::itTaru_UnkMotion0_Anim, container_item::rest_animation, rk::r3},
    {at::itTaru_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itTaru_UnkMotion0_Coll, itTaru_UnkMotion0_Coll, rk::r3},
    {at::it_80287D0C, container_item::enter_falling, rk::none},
    {at::itTaru_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itTaru_UnkMotion1_Phys, container_item::fall_physics, rk::none},
    {at::itTaru_UnkMotion1_Coll, itTaru_UnkMotion1_Coll, rk::r3},
    {at::itTaru_Logic2_PickedUp, itTaru_Logic2_PickedUp, rk::none},
    {at::itTaru_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itTaru_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itTaru_Logic2_Dropped, sc::forward<at::itTaru_Logic2_Dropped, at::it_80287F20>, rk::none},
    {at::itTaru_Logic2_Thrown, itTaru_Logic2_Thrown, rk::none},
    {at::it_80287F20, it_80287F20, rk::none},
    {at::itTaru_UnkMotion3_Anim, lifetime_animation<at::itTaru_UnkMotion3_Anim>, rk::r3},
    {at::itTaru_UnkMotion3_Phys, itTaru_UnkMotion3_Phys, rk::none},
    {at::itTaru_UnkMotion3_Coll, itTaru_UnkMotion3_Coll, rk::r3},
    {at::it_80288194, sc::forward<at::it_80288194, at::it_802881FC>, rk::none},
    {at::it_802881B4, it_802881B4, rk::none},
    {at::it_802881FC, it_802881FC, rk::none},
    {at::itTaru_UnkMotion5_Anim, itTaru_UnkMotion5_Anim, rk::r3},
    {at::itTaru_UnkMotion5_Phys, itTaru_UnkMotion5_Phys, rk::none},
    {at::itTaru_UnkMotion5_Coll, itTaru_UnkMotion5_Coll, rk::r3},
    {at::itTaru_UnkMotion4_Anim, lifetime_animation<at::itTaru_UnkMotion4_Anim>, rk::r3},
    {at::itTaru_UnkMotion4_Phys, itTaru_UnkMotion4_Phys, rk::none},
    {at::itTaru_UnkMotion4_Coll, sc::forward<at::itTaru_UnkMotion4_Coll, at::itTaru_UnkMotion5_Coll>, rk::r3},
    {at::it_802885C8, container_item::burst, rk::none},
    {at::itTaru_UnkMotion6_Anim, sc::forward<at::itTaru_UnkMotion6_Anim, at::it_802751D8>, rk::r3},
    {at::itTaru_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itTaru_UnkMotion6_Coll, rt::return_zero_port, rk::r3},
    {at::it_802886C4, it_802886C4, rk::none},
    {at::itTaru_UnkMotion7_Anim, container_item::vanish_countdown, rk::r3},
    {at::itTaru_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itTaru_UnkMotion7_Coll, rt::return_zero_port, rk::r3},
    {at::it_3F14_Logic2_DmgDealt, end_on_contact, rk::r3},
    {at::it_3F14_Logic2_Clanked, end_on_contact, rk::r3},
    {at::it_3F14_Logic2_HitShield, end_on_contact, rk::r3},
    {at::it_3F14_Logic2_Reflected, end_on_contact, rk::r3},
    {at::it_3F14_Logic2_DmgReceived, it_3F14_Logic2_DmgReceived, rk::r3},
    {at::itTaru_Logic2_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new entry has to go in at its address order, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// Called from outside to make the table known; until then the addresses in it are not bound to
// these functions by this unit.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittaru
