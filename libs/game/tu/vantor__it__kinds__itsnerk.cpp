// The Snerk, item kind 218: a small enemy that hangs from one of its stage's
// map objects and idles there, drops into the plane of play and falls, is
// knocked away spinning when hit, and can be caught, held and launched by
// the stage.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stop_into_state0.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itsnerk {
namespace {

namespace at {
constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 lb_8000B134 = 0x8000B134;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 grMobrath_801D8058 = 0x801D8058;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_80269CA0 = 0x80269CA0;
constexpr u32 it_8026BDB4 = 0x8026BDB4;
constexpr u32 it_80270CD8 = 0x80270CD8;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_802E1820 = 0x802E1820;
constexpr u32 itSnerk_Logic10_Destroyed = 0x802E1874;
constexpr u32 it_802E18B4 = 0x802E18B4;
constexpr u32 it_802E1930 = 0x802E1930;
constexpr u32 itSnerk_UnkMotion1_Anim = 0x802E1968;
constexpr u32 itSnerk_UnkMotion1_Phys = 0x802E1970;
constexpr u32 itSnerk_UnkMotion1_Coll = 0x802E19FC;
constexpr u32 it_802E1C4C = 0x802E1C4C;
constexpr u32 it_802E1C84 = 0x802E1C84;
constexpr u32 itSnerk_UnkMotion2_Anim = 0x802E1D24;
constexpr u32 itSnerk_UnkMotion2_Phys = 0x802E1D2C;
constexpr u32 itSnerk_UnkMotion2_Coll = 0x802E1E54;
constexpr u32 it_2725_Logic10_DmgReceived = 0x802E1E5C;
constexpr u32 it_802E1E94 = 0x802E1E94;
constexpr u32 itSnerk_UnkMotion4_Anim = 0x802E1F2C;
constexpr u32 itSnerk_UnkMotion4_Phys = 0x802E1F34;
constexpr u32 itSnerk_UnkMotion4_Coll = 0x802E20D0;
constexpr u32 it_802E20D8 = 0x802E20D8;
constexpr u32 itSnerk_UnkMotion3_Anim = 0x802E2148;
constexpr u32 itSnerk_UnkMotion3_Phys = 0x802E2150;
constexpr u32 itSnerk_UnkMotion3_Coll = 0x802E2154;
constexpr u32 it_802E215C = 0x802E215C;
constexpr u32 it_802E2330 = 0x802E2330;
constexpr u32 it_802E2450 = 0x802E2450;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace it = item;

// The Snerk's variables in the Item record (above the walking-enemy block).
namespace var {
constexpr u32 anchor_gobj = 0xDF4;  // the map object it hangs from, 0 for none
constexpr u32 spin_y = 0xDF8;       // f32 radians a frame in state 4
constexpr u32 spin_z = 0xDFC;
}  // namespace var

constexpr u32 kKind = 218;
// State 1 has no name here: it is the second hanging state, entered through it_802E1C4C. These
// numbers are passed to Item_80268E5C as they stand.
constexpr u32 kHang = 0, kDrop = 2, kHeld = 3, kKnockedAway = 4;
constexpr u32 kEnterFlags = 2;
constexpr u32 kRoot = 0x28;  // GObj's joint
constexpr u32 kGravity = 0x10;
constexpr u32 kHitAngle = 0xCAC, kHitDirection = 0xCCC;
// Byte offset and bit mask within the item record. It is set when the Snerk drops and when it is
// hit.
constexpr FlagBit kHitFlagB{0xDCC, 0x10};

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kTexts{0x804D5698, 0x804D56A0, 0x803F8990};
constexpr u32 kNullRotation = 0x803F8940, kNullTranslation = 0x803F89B8;
// Line numbers handed to the joint helpers along with the assert texts; they do not affect the
// position that is read or written.
constexpr u32 kGetTranslationLine = 979, kSetTranslationLine = 916;

constexpr f64 kQuarterTurn = 1.5707963705062866;  // single pi / 2
constexpr f64 kTurnStep = 0.03490658476948738;    // 2 degrees, single
constexpr f64 kSpinRange = 0.1745329201221466;    // 10 degrees, single
// Held in double precision, unlike the three angles above, which are single values. spin_angle
// relies on this by subtracting in double and rounding afterwards.
constexpr f64 kFullTurn = 6.283185307179586;
constexpr f64 kHangDrop = 5.0;
constexpr f64 kHoldDistance = 6.0;

u32 model_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + kRoot); }

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, kEnterFlags});
}

// One frame of gravity on the vertical velocity. From 0 with a gravity of 0.1 it gives -0.1, then
// -0.2. Nothing here limits the fall speed.
f64 fall_step(Cpu& cpu, u32 ip) {
  const f64 vy = ppc::fsubs(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, word(cpu, ip + it::attrs) + kGravity));
  store_f32(cpu, ip + it::vel + 4, vy);
  return vy;
}

// The spin of the flight after a hit: two draws in [-5, +5) degrees.
void draw_spins(Cpu& cpu, u32 ip) {
  // The order matters: y takes the first random number and z the second, so swapping them would
  // change the flight for the same random sequence.
  for (const u32 field : {var::spin_y, var::spin_z}) {
    call_at_site(cpu, at::TUL_Randf, field == var::spin_y ? 0 : 1);
    // Moving the draw down by one half centres the range on zero. A draw of 0.25 gives -0.25 times
    // 10 degrees, or -2.5 degrees a frame.
    store_f32(cpu, ip + field, ppc::fmuls(kSpinRange, ppc::fsubs(cpu.regs.fpr[1].ps0, 0.5)));
  }
}

// Airborne with the last hit's launch velocity.
void launch_by_hit(Cpu& cpu, u32 gobj, u32 ip) {
  // Shared by the ordinary hit and the stage's launch. it_8027B798 receives the address of the
  // velocity field, and a nonzero result calls for it_802762BC a second time. The spins are drawn
  // before state 4 is entered, so its first physics step already finds them.
  call_at_site(cpu, at::it_802762BC, 0, {ip});
  if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) call_at_site(cpu, at::it_802762BC, 1, {ip});
  draw_spins(cpu, ip);
  enter_state(cpu, gobj, kKnockedAway);
}

// ---- Registration, spawn and set-up ----

void it_802E1820(Cpu& cpu, u32 gobj) {
  // Resets the item's own words and enters state 0 through it_802E1930. An anchor stored before
  // this runs would be lost, which is why it_802E18B4 stores it only after the create call has
  // returned.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + it::landing_guard, 0);
  set_word(cpu, ip + var::anchor_gobj, 0);
  call_from<kBody, at::it_802E1930>(cpu, {gobj});
}

// Tells the map object that its Snerk is gone. Without an anchor there is nothing to tell and it
// returns early.
void itSnerk_Logic10_Destroyed(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 anchor = word(cpu, ip + var::anchor_gobj);
  if (anchor == 0) return;
  call_from<kBody, at::grMobrath_801D8058>(cpu, {anchor});
  // Clearing the word makes a second run return early, so the map object is told once.
  set_word(cpu, ip + var::anchor_gobj, 0);
}

// Creates a Snerk at the joint of the given map object and ties the two together. The result is
// the new object, or 0 when no anchor was given or the creation failed, so callers must check it.
u32 it_802E18B4(Cpu& cpu, u32 anchor) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 position = cpu.regs.gpr[1] + 0x18;
  if (anchor == 0) return 0;
  call_from<kBody, at::lb_8000B1CC>(cpu, {model_of(cpu, anchor), 0, position});
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, position, 0, 0, 1});
  if (gobj != 0) {
    // From here on the item follows this object, and itSnerk_Logic10_Destroyed will report to it.
    // it_8026BDB4 runs only once the link is in place.
    set_word(cpu, gobj_user_data(cpu, gobj) + var::anchor_gobj, anchor);
    call_from<kBody, at::it_8026BDB4>(cpu, {gobj});
  }
  return gobj;
}

// ---- Hanging ----

// The idle switch at each end of the animation, 30 chances in 100.
void itSnerk_UnkMotion1_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::lb_8000B134>(cpu, {model_of(cpu, gobj)}) == 0) return;
  // The draw runs from 0 to 99, so 0 to 29 pass, which makes 30 values. Writing 30 here would make
  // it 31.
  if (i32(call_TUL_Randi(cpu, 100)) > 29) return;
  // Alternates between the two hanging states: any state other than 0 goes back to 0, and 0 goes
  // to 1.
  if (word(cpu, ip + it::state) != 0) {
    store_f32(cpu, ip + it::vel + 4, 0.0);
    store_f32(cpu, ip + it::vel, 0.0);
    enter_state(cpu, gobj, kHang);
  } else {
    call_from<kBody, at::it_802E1C4C>(cpu, {gobj});
  }
}

// Follows the anchor's joint (5 lower); drops once the model's first child
// reaches the plane of play, or at once without an anchor.
void itSnerk_UnkMotion1_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 ip = gobj_user_data(cpu, gobj), model = model_of(cpu, gobj);
  // Two neighbouring buffers on the guest stack: the rotation takes four words, 0x1C up to 0x2C,
  // and the position three words from there. Neither has room to grow without moving the other.
  const u32 sp = cpu.regs.gpr[1], rotation = sp + 0x1C, position = sp + 0x2C;
  const u32 anchor = word(cpu, ip + var::anchor_gobj);
  if (anchor != 0) {
    const u32 anchor_joint = model_of(cpu, anchor);
    get_joint_vector3<kBody, 0>(cpu, kTexts, anchor_joint, tul_jobj::translate, position, kGetTranslationLine, 0, 0);
    jobj_get_rotation<kBody, 1>(cpu, kTexts, anchor_joint, rotation, kNullRotation);
    // Subtracted in double precision, then rounded once to single for the store.
    store_f32(cpu, position + 4, ppc::frsp(ppc::fsub(f32_at(cpu, position + 4), kHangDrop)));
    // The item's position and the model's translation are set from the same buffer, so the two
    // agree.
    copy_words(cpu, ip + it::pos, position, 12);
    set_joint_vector3<kBody, 0, 3>(cpu, kTexts, model, tul_jobj::translate, position, kSetTranslationLine,
                                   kSetTranslationLine + 1, kNullTranslation);
    set_joint_rotation<kBody, 1, 5>(cpu, kTexts, model, rotation, joint_header_line::set_rotation,
                                    joint_header_line::set_rotation + 1, kNullRotation);
  } else {
    call_from<kBody, at::it_802E1C84, 0>(cpu, {gobj});
  }
  // Read after the model has been moved, so the depth test below uses this frame's place. The
  // position buffer is reused for it.
  const u32 child = jobj_child_or_null(cpu, model);
  if (child != 0) {
    call_from<kBody, at::lb_8000B1CC>(cpu, {child, 0, position});
    // Reaching the plane exactly counts: a depth of -0.5 keeps hanging, while 0.0 drops.
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, position + 8), 0.0))
      call_from<kBody, at::it_802E1C84, 1>(cpu, {gobj});
  }
}

// ---- Drop and fall ----

void it_802E1C84(Cpu& cpu, u32 gobj) {
  // Starts the fall from rest in x and y. The item's position is taken from the model's first
  // child, the same joint whose depth was tested, so the fall begins where that joint was seen.
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, gobj), position = cpu.regs.gpr[1] + 0x14;
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  set_flag(cpu, ip, kHitFlagB, true);
  call_from<kBody, at::lb_8000B1CC>(cpu, {jobj_child_or_null(cpu, model_of(cpu, gobj)), 0, position});
  copy_words(cpu, ip + it::pos, position, 12);
  enter_state(cpu, gobj, kDrop);
}

// Gravity, and the model turned about x towards a quarter turn by 2 degrees
// a frame.
void itSnerk_UnkMotion2_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, gobj), model = model_of(cpu, gobj);
  fall_step(cpu, ip);
  const f64 rx = jobj_get_rotation_x<kBody, 0>(cpu, kTexts, model);
  const f64 d = ppc::fsubs(kQuarterTurn, rx);
  // This default covers a remaining angle of at most one step, so the model lands exactly on the
  // quarter turn and does not swing around it. From 1.50 radians the frames give about 1.5349,
  // 1.5698 and then 1.5708.
  f64 next = kQuarterTurn;
  if (fcmp_greater(cpu.regs, d, kTurnStep))
    next = ppc::fadds(rx, kTurnStep);
  else if (fcmp_less(cpu.regs, d, -kTurnStep))
    next = ppc::fsubs(rx, kTurnStep);
  set_joint_euler<kBody, 0, 1>(cpu, kTexts, model, 0, next, joint_header_line::set_rotation_x);
}

// ---- Hits, the stage's hold and launch ----

void it_2725_Logic10_DmgReceived(Cpu& cpu) {
  // Marks the item, then launches it through it_802E1E94. The result is always 0 and is written
  // after the call because r3 is shared with it.
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, gobj_user_data(cpu, gobj), kHitFlagB, true);
  call_from<kBody, at::it_802E1E94>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// The launch without the flag, for callers that use this address directly. The hit's values must
// already be in the item record.
void it_802E1E94(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  launch_by_hit(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The rotation angle plus its spin, kept within one turn either way.
void spin_angle(Cpu& cpu, u32 slot, f64 spin) {
  store_f32(cpu, slot, ppc::fadds(f32_at(cpu, slot), spin));
  // Reads the sum back so that the comparison works on the stored single value.
  const f64 a = f32_at(cpu, slot);
  // One correction is enough while the angle starts within a turn, since the spin is at most 5
  // degrees. For example, 6.25 plus 0.08 is 6.33, which becomes about 0.047. An angle several
  // turns out would come back by only one turn a frame.
  if (fcmp_greater(cpu.regs, a, kFullTurn))
    store_f32(cpu, slot, ppc::frsp(ppc::fsub(a, kFullTurn)));
  else if (fcmp_less(cpu.regs, a, -kFullTurn))
    store_f32(cpu, slot, ppc::frsp(ppc::fadd(a, kFullTurn)));
}

// Falls with the same gravity step as state 2, but turns freely about y and z by the spins drawn
// at launch. The x component goes back unchanged.
void itSnerk_UnkMotion4_Phys(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = gobj_user_data(cpu, gobj), model = model_of(cpu, gobj);
  const u32 rotation = cpu.regs.gpr[1] + 0x14;
  fall_step(cpu, ip);
  jobj_get_rotation<kBody, 0>(cpu, kTexts, model, rotation, kNullRotation);
  spin_angle(cpu, rotation + 4, f32_at(cpu, ip + var::spin_y));
  spin_angle(cpu, rotation + 8, f32_at(cpu, ip + var::spin_z));
  set_joint_rotation<kBody, 0, 2>(cpu, kTexts, model, rotation, joint_header_line::set_rotation,
                                  joint_header_line::set_rotation + 1, kNullRotation);
}

// Stops the item on all three axes and enters state 3. That state's physics handler is empty, so
// the placing is left to it_802E215C.
void it_802E20D8(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  enter_state(cpu, gobj, kHeld);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  // Stored after the state change and the it_802756D0 call, so neither can overwrite it.
  set_word(cpu, ip + it::state_hooks, at::it_802E215C);
}

// Six units from the stage's point in the direction (-sin a, cos a), turned
// a quarter about x and by the angle about z.
void it_802E215C(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = gobj_user_data(cpu, gobj), model = model_of(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1], rotation = sp + 0x14, point = sp + 0x24, angle = sp + 0x30;
  // Fills both stack slots, the point and the angle; everything below is derived from them. The
  // angle is loaded from its slot again for each use, since the calls in between reuse the float
  // registers.
  call_from<kBody, at::Ground_801C4DA0>(cpu, {point, angle});
  call_with_floats(cpu, at::sinf, {}, {f32_at(cpu, angle)});
  // With an angle of 0 the Snerk sits at x and y + 6; with a quarter turn it sits at x - 6 and y.
  // The z coordinate passes through unchanged.
  store_f32(cpu, point, ppc::fmadds(kHoldDistance, ppc::fneg(cpu.regs.fpr[1].ps0), f32_at(cpu, point)));
  call_with_floats(cpu, at::cosf, {}, {f32_at(cpu, angle)});
  store_f32(cpu, point + 4, ppc::fmadds(kHoldDistance, cpu.regs.fpr[1].ps0, f32_at(cpu, point + 4)));
  // The item's position is written first, because the model's translation below is set straight
  // from that field.
  copy_words(cpu, ip + it::pos, point, 12);
  set_joint_vector3<kBody, 0, 0>(cpu, kTexts, model, tul_jobj::translate, ip + it::pos, kSetTranslationLine,
                                 kSetTranslationLine + 1, kNullTranslation);
  store_f32(cpu, rotation, kQuarterTurn);
  store_f32(cpu, rotation + 8, f32_at(cpu, angle));
  // The fourth word is not an angle, but set_joint_rotation is given the whole buffer, so it is
  // cleared rather than left with old stack contents.
  store_f32(cpu, rotation + 12, 0.0);
  store_f32(cpu, rotation + 4, 0.0);
  set_joint_rotation<kBody, 1, 2>(cpu, kTexts, model, rotation, joint_header_line::set_rotation,
                                  joint_header_line::set_rotation + 1, kNullRotation);
}

// The stage's launch: the hit's damage, knock-back, angle and direction
// taken as a hit of the item core's would set them.
void it_802E2330(Cpu& cpu, u32 gobj, u32 position, u32 hit, f64 angle) {
  // Fills the item's hit fields by hand and then takes the same launch as a real hit. The order
  // counts: the capsule has to be filled from the hit before damage and strength are taken from
  // it, and all fields must be stored before launch_by_hit.
  const rt::Frame frame = rt::frame_enter(cpu, 368);
  rt::Regs& r = cpu.regs;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 capsule = r.gpr[1] + 0x24;
  copy_words(cpu, ip + it::pos, position, 12);
  call_from<kBody, at::lbColl_80008D30>(cpu, {capsule, hit});
  const i32 damage = float_to_int<at::it_802E2330>(cpu, 0, f32_at(cpu, capsule + 0xC));
  call_from<kBody, at::Item_80269CA0>(cpu, {ip, u32(damage)});
  // This angle is in degrees, unlike the model's rotations. A negative one is raised by a single
  // turn, so -30 becomes 330, while anything below -360 would stay negative.
  if (fcmp_less(r, angle, 0.0)) angle = ppc::fadds(angle, 360.0);
  call_from<kBody, at::it_80270CD8>(cpu, {ip, capsule});
  // it_80270CD8 returns the strength in f1, so it is saved before another call can reuse that
  // register. The angle is safe from this, as it is a local copy.
  store_f32(cpu, ip + it::hit_strength, r.fpr[1].ps0);
  set_word(cpu, ip + kHitAngle, u32(float_to_int<at::it_802E2330>(cpu, 1, angle)));
  store_f32(cpu, ip + kHitDirection, f32_at(cpu, ip + it::facing));
  launch_by_hit(cpu, gobj, ip);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// The body_entry wrappers let handlers take plain parameters and fetch them from the registers
// their names list, so a changed signature needs a different wrapper. The r3_then_zero form
// supplies the zero result that itSnerk_UnkMotion1_Coll itself does not return.
constexpr Port kPorts[] = {
    {at::it_802E1820, be::r3<it_802E1820>, rk::none},
    {at::itSnerk_Logic10_Destroyed, be::r3<itSnerk_Logic10_Destroyed>, rk::none},
    {at::it_802E18B4, be::r3_to_r3<it_802E18B4>, rk::r3},
    {at::it_802E1930, item_stop::stop_into_state0, rk::none},
    {at::itSnerk_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itSnerk_UnkMotion1_Phys, be::r3<itSnerk_UnkMotion1_Phys>, rk::none},
    {at::itSnerk_UnkMotion1_Coll, be::r3_then_zero<itSnerk_UnkMotion1_Coll>, rk::r3},
    {at::it_802E1C4C, item_stop::stop_into_state<1>, rk::none},
    {at::it_802E1C84, be::r3<it_802E1C84>, rk::none},
    {at::itSnerk_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itSnerk_UnkMotion2_Phys, be::r3<itSnerk_UnkMotion2_Phys>, rk::none},
    {at::itSnerk_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::it_2725_Logic10_DmgReceived, it_2725_Logic10_DmgReceived, rk::r3},
    {at::it_802E1E94, be::r3<it_802E1E94>, rk::none},
    {at::itSnerk_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itSnerk_UnkMotion4_Phys, be::r3<itSnerk_UnkMotion4_Phys>, rk::none},
    {at::itSnerk_UnkMotion4_Coll, rt::return_zero_port, rk::r3},
    {at::it_802E20D8, be::r3<it_802E20D8>, rk::none},
    {at::itSnerk_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itSnerk_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itSnerk_UnkMotion3_Coll, rt::return_zero_port, rk::r3},
    {at::it_802E215C, be::r3<it_802E215C>, rk::none},
    {at::it_802E2330, be::r3_r4_r5_f1<it_802E2330>, rk::none},
    {at::it_802E2450, item_shared::evt_unk, rk::none},
};
// Address order puts the state 4 handlers ahead of those for state 3; sorting the rows by state
// number would break this check.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsnerk
