// The thrown needle: spawned in the thrower's hand, fired straight or
// dropped spinning, it sticks in the stage lines it crosses (or glances off
// and falls), rides moving surfaces, and on a hit or a clank mostly vanishes.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedlethrown {
namespace {

namespace at {
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpColl_80043558 = 0x80043558;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 ftLib_GetGroundAir = 0x800865CC;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BD6C = 0x8026BD6C;
constexpr u32 it_8026EA20 = 0x8026EA20;
constexpr u32 it_80272560 = 0x80272560;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802762BC = 0x802762BC;
// This file's own functions have addresses here as well, because it_802AFEA8 reaches the two
// launch functions through guest calls.
constexpr u32 it_802AFD8C = 0x802AFD8C;
constexpr u32 it_802AFEA8 = 0x802AFEA8;
constexpr u32 itVimmelNeedleThrown_Logic109_Destroyed = 0x802AFEF8;
constexpr u32 it_802AFF08 = 0x802AFF08;
constexpr u32 it_802B00F4 = 0x802B00F4;
constexpr u32 itVimmelneedlethrown_UnkMotion0_Anim = 0x802B0210;
constexpr u32 itVimmelneedlethrown_UnkMotion1_Anim = 0x802B024C;
constexpr u32 itVimmelneedlethrown_UnkMotion2_Anim = 0x802B033C;
constexpr u32 itVimmelneedlethrown_UnkMotion3_Anim = 0x802B0444;
constexpr u32 itVimmelneedlethrown_UnkMotion4_Anim = 0x802B0464;
constexpr u32 itVimmelneedlethrown_UnkMotion0_Phys = 0x802B0544;
constexpr u32 itVimmelneedlethrown_UnkMotion1_Phys = 0x802B0548;
constexpr u32 itVimmelneedlethrown_UnkMotion2_Phys = 0x802B057C;
constexpr u32 itVimmelneedlethrown_UnkMotion3_Phys = 0x802B0580;
constexpr u32 itVimmelneedlethrown_UnkMotion4_Phys = 0x802B0598;
constexpr u32 itVimmelneedlethrown_UnkMotion0_Coll = 0x802B05CC;
constexpr u32 itVimmelneedlethrown_UnkMotion1_Coll = 0x802B0900;
constexpr u32 itVimmelneedlethrown_UnkMotion2_Coll = 0x802B0AB8;
constexpr u32 itVimmelneedlethrown_UnkMotion3_Coll = 0x802B0C5C;
constexpr u32 itVimmelneedlethrown_UnkMotion4_Coll = 0x802B0C64;
constexpr u32 it_2725_Logic109_DmgDealt = 0x802B0D84;
constexpr u32 it_2725_Logic109_Clanked = 0x802B0F34;
constexpr u32 it_2725_Logic109_DmgReceived = 0x802B10E4;
constexpr u32 it_2725_Logic109_Reflected = 0x802B1294;
constexpr u32 it_2725_Logic109_ShieldBounced = 0x802B14DC;
constexpr u32 it_2725_Logic109_HitShield = 0x802B16E4;
constexpr u32 itVimmelNeedleThrown_Logic109_EvtUnk = 0x802B1890;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randi = 0x80380580;
// Eight-entry f32 tables of the fall parameters.
constexpr u32 it_803F6FA0 = 0x803F6FA0;  // lowest vertical speed, drop launch
// Each table takes 8 * 4 = 0x20 bytes and the next one starts right behind it, so an index above 7
// would silently read a different parameter.
constexpr u32 it_803F6FC0 = 0x803F6FC0;  // vertical acceleration, drop launch
constexpr u32 it_803F6FE0 = 0x803F6FE0;  // spin magnitude, drop launch
constexpr u32 it_803F7000 = 0x803F7000;  // horizontal speed magnitude, falling
constexpr u32 it_803F7020 = 0x803F7020;  // lowest vertical speed, falling; the rebound speed
constexpr u32 it_803F7040 = 0x803F7040;  // vertical acceleration, falling
constexpr u32 it_803F7060 = 0x803F7060;  // spin magnitude, falling
}  // namespace at

// The needle's variables in the Item record.
namespace var {
// These offsets hold for this kind only. The held bundle, for example, keeps its maker at the same
// 0xDD4.
constexpr u32 spin = 0xDD4;            // f32, X rotation added per frame while falling
constexpr u32 fall_speed_x = 0xDD8;    // f32
constexpr u32 lowest_speed_y = 0xDDC;  // f32, floor of velocity y while falling
constexpr u32 accel_y = 0xDE0;         // f32
// Not always a place the needle has been: the straight launch and the reflection write a made-up
// point here so that motion_angle yields the wanted direction.
constexpr u32 prev_pos = 0xDE4;        // Vec3, where the needle was at the start of the frame
constexpr u32 angle = 0xDF0;           // f32, the needle joint's X rotation while stuck
constexpr u32 line = 0xDF4;            // s32, -1 for none
// Direction of the line's normal, not of the line itself. Only the change from one frame to the
// next is used, so the constant quarter turn between the two does not matter.
constexpr u32 surface_angle = 0xDF8;   // f32
constexpr u32 prev_surface_angle = 0xDFC;
}  // namespace var

// The kind's attribute block.
namespace attr {
constexpr u32 launch_life = 0x0;  // f32, frames
constexpr u32 later_life = 0x4;   // f32, frames after sticking, glancing or a hit
constexpr u32 speed = 0x8;        // f32, flight speed
}  // namespace attr

constexpr JointHeaderTexts kTexts{0x804D5458, 0x804D5460, 0x803F7080};
// The state numbers match the UnkMotion numbers of the callbacks in the port table; kOptions goes
// along with each state change.
constexpr u32 kFlight = 0, kDropFall = 1, kStuck = 2, kFalling = 4, kOptions = 2;
constexpr u32 kStickSound = 270137, kVolume = 127, kPan = 64;
constexpr u32 kSpawnFrame = 136, kSpawnDesc = 0x20;
constexpr f64 kQuarterTurn = 1.5707963705062866;      // single pi/2
constexpr f64 kThreeEighthsTurn = 2.356194496154785;  // single 3pi/4
// Kept in double precision because facing_turn rounds to single only once, at the end.
constexpr f64 kPi = 3.141592653589793;
// The stick test's outputs in the caller's frame: an extra word and the normal.
constexpr u32 kStickBase = 8, kStickNormal = kStickBase + 4;

// The root joint carries the Y turn for facing, while this child carries the X rotation that
// points or spins the needle. Keep the two apart when changing a rotation.
u32 needle_joint(rt::Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, gobj_object(cpu, gobj)); }

// Entries are 4 bytes apart, so index 7 of it_803F6FA0 reads 0x803F6FBC, the last word before the
// next table.
f64 table_entry(rt::Cpu& cpu, u32 table, u32 index) { return f32_at(cpu, table + 4 * index); }

// A draw of 0 keeps the sign and any other draw flips it.
f64 sign_of_draw(u32 draw) { return draw != 0 ? -1.0 : 1.0; }

// The direction of this frame's motion.
template <u32 Site = rt::kSoleSite>
f64 motion_angle(rt::Cpu& cpu, u32 ip) {
  // The arguments are the y difference, then the x difference, each rounded to single. A move from
  // (10, 5) to (13, 8) gives atan2f(3, 3), about 0.785. The result depends on prev_pos, so that
  // must be right before this is called.
  return call_float_function(cpu, at::atan2f,
                             {ppc::fsubs(f32_at(cpu, ip + item::pos + 4), f32_at(cpu, ip + var::prev_pos + 4)),
                              ppc::fsubs(f32_at(cpu, ip + item::pos), f32_at(cpu, ip + var::prev_pos))},
                             Site);
}

// Copies all 12 bytes of the position. The animation steps do this before anything else, so that
// the collision step can later test the path from the old position to the new one.
void keep_previous_position(rt::Cpu& cpu, u32 ip) { rt::guest_memmove(cpu, ip + var::prev_pos, ip + item::pos, 12); }

// Random spin, horizontal speed, speed floor and acceleration of a fall;
// FirstDraw numbers the caller's first draw of these.
template <u32 FirstDraw>
void needle_draw_fall_params(rt::Cpu& cpu, u32 ip) {
  // The six draws have to keep their order and bounds: the generator is shared, so moving one
  // changes all random results after it. They use sites FirstDraw to FirstDraw + 5; the flight
  // collision passes 4 and so takes 4 to 9, after its own 0 to 3.
  u32 s = call_from<kBody, at::TUL_Randi, FirstDraw>(cpu, {2});
  u32 i = call_from<kBody, at::TUL_Randi, FirstDraw + 1>(cpu, {8});
  store_f32(cpu, ip + var::spin, ppc::fmuls(table_entry(cpu, at::it_803F7060, i), sign_of_draw(s)));
  s = call_from<kBody, at::TUL_Randi, FirstDraw + 2>(cpu, {2});
  i = call_from<kBody, at::TUL_Randi, FirstDraw + 3>(cpu, {8});
  store_f32(cpu, ip + var::fall_speed_x, ppc::fmuls(table_entry(cpu, at::it_803F7000, i), sign_of_draw(s)));
  i = call_from<kBody, at::TUL_Randi, FirstDraw + 4>(cpu, {8});
  // Read from the same table as the rebound speed, but stored without a sign change, as the floor
  // that fall_physics holds velocity y to.
  store_f32(cpu, ip + var::lowest_speed_y, table_entry(cpu, at::it_803F7020, i));
  i = call_from<kBody, at::TUL_Randi, FirstDraw + 5>(cpu, {8});
  store_f32(cpu, ip + var::accel_y, table_entry(cpu, at::it_803F7040, i));
}

// Whether this frame's path crossed a line the needle may stick to; if so the
// needle takes the surface's speed and the line's angle. AtanSite numbers the
// caller's atan2f call of the test.
template <u32 AtanSite>
bool needle_try_stick(rt::Cpu& cpu, u32 gobj, u32 ip) {
  // No frame is entered here, so r1 is still the caller's. The outputs take bytes 8 to 23 of that
  // frame: one word, then the three floats of the normal. A caller therefore needs a frame of its
  // own with those bytes free.
  const u32 base = cpu.regs.gpr[1] + kStickBase, normal = cpu.regs.gpr[1] + kStickNormal;
  // The test gets the address of var::line, which is why the line is read back from the record for
  // the calls below.
  if (call_from<kBody, at::it_8026EA20>(cpu,
                                        {gobj, ip + var::prev_pos, ip + item::pos, normal, ip + var::line, base}) == 0)
    return false;
  // A line that fails this check counts as no crossing. The stuck state repeats the same check
  // each frame before it follows the line.
  if (call_from<kBody, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, ip + var::line)}) == 0) return false;
  call_from<kBody, at::mpColl_80043558>(cpu, {ip + item::coll, rt::read32(cpu, ip + var::line)});
  // This overwrites the needle's velocity with the surface's. A caller that wants a rebound has to
  // set velocity y after this test, not before.
  call_from<kBody, at::mpGetSpeed>(cpu, {rt::read32(cpu, ip + var::line), ip + item::pos, ip + item::vel});
  // The angle is that of the normal: a level floor with normal (0, 1) gives about 1.571, a wall
  // with normal (1, 0) gives 0.
  const f64 a = call_float_function(cpu, at::atan2f, {f32_at(cpu, normal + 4), f32_at(cpu, normal)}, AtanSite);
  // Both angles start equal, so a needle that has just stuck is not turned until its surface
  // turns.
  store_f32(cpu, ip + var::prev_surface_angle, a);
  store_f32(cpu, ip + var::surface_angle, a);
  return true;
}

// The launch steps both modes share: owner, hold released, the state entered
// and the launch life given again.
void begin_launch(rt::Cpu& cpu, u32 gobj, u32 ip, u32 attrs, u32 thrower, u32 state) {
  rt::write32(cpu, ip + item::owner, thrower);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  // Clears one bit and keeps the rest: 0x00003001 becomes 0x00002001.
  rt::write32(cpu, ip + item::flags_dc8, rt::read32(cpu, ip + item::flags_dc8) & ~0x00001000u);
  call_from<kBody, at::it_80272940>(cpu, {gobj});
  // Callers write velocity and the fall or flight variables only after this state change.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, kOptions});
  call_from<kBody, at::it_8026BD6C>(cpu, {gobj});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::launch_life)});
}

// The signed rebound speed: the first draw's entry decides the sign of the
// second's. Draws numbers the caller's draw of the sign entry.
template <u32 SignDraw, u32 NegativeDraw, u32 PositiveDraw>
void draw_rebound_speed(rt::Cpu& cpu, u32 ip) {
  // Two draws are made on either path. If the first entry is negative, the second is negated:
  // entries of -1.5 and -2.0 would give +2.0, while 0.5 and -2.0 would give -2.0. So the first
  // decides whether to flip, and the result's sign also depends on the second entry.
  const u32 k = call_from<kBody, at::TUL_Randi, SignDraw>(cpu, {8});
  if (fcmp_less(cpu.regs, table_entry(cpu, at::it_803F7020, k), 0.0)) {
    const u32 i = call_from<kBody, at::TUL_Randi, NegativeDraw>(cpu, {8});
    store_f32(cpu, ip + item::vel + 4, ppc::fneg(table_entry(cpu, at::it_803F7020, i)));
  } else {
    const u32 i = call_from<kBody, at::TUL_Randi, PositiveDraw>(cpu, {8});
    store_f32(cpu, ip + item::vel + 4, table_entry(cpu, at::it_803F7020, i));
  }
}

// Takes the owner in r3, the start position in r4, the item kind in r5 and the facing in f1, and
// returns the object in r3, or 0 if none could be made. The needle does not fly yet; it_802AFEA8
// launches it.
void it_802AFD8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], kind = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  for (const u32 word : {0xDB8u, 0xDB4u, 0xDB0u, 0xDACu}) rt::write32(cpu, ip + word, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::launch_life)});
  // This is -1 as a signed word, meaning no line, and it is the value the stuck state tests for.
  rt::write32(cpu, ip + var::line, 0xFFFFFFFF);
  store_f32(cpu, ip + var::prev_surface_angle, 0.0);
  store_f32(cpu, ip + var::surface_angle, 0.0);
  // Starting with the previous position equal to the current one gives a path of zero length, so
  // no line is crossed merely by spawning.
  keep_previous_position(cpu, ip);
  call_from<kBody, at::it_8026BD6C>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// Mode 0 fires the needle and mode 1 drops it; any other mode, a null needle or a null thrower
// does nothing.
void it_802AFEA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], thrower = cpu.regs.gpr[4], mode = cpu.regs.gpr[5];
  if (gobj == 0 || thrower == 0) return;
  if (mode == 0)
    call_from<kBody, at::it_802AFF08>(cpu, {gobj, thrower});
  else if (mode == 1)
    call_from<kBody, at::it_802B00F4>(cpu, {gobj, thrower});
}

// Only the owner link is cleared; the rest of the record stays as it is.
void itVimmelNeedleThrown_Logic109_Destroyed(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + item::owner, 0);
}

// Fired straight: level on the ground, 45 degrees down in the air.
void it_802AFF08(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], thrower = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 child = needle_joint(cpu, gobj);
  begin_launch(cpu, gobj, ip, attrs, thrower, kFlight);
  // The angle is facing * tilt + pi/2. On the ground, facing 1 gives pi and facing -1 gives 0; in
  // the air they give 5pi/4 and -pi/4.
  const f64 tilt = call_from<kBody, at::ftLib_GetGroundAir>(cpu, {thrower}) == 0 ? kQuarterTurn : kThreeEighthsTurn;
  store_f32(cpu, ip + var::angle, ppc::fmadds(f32_at(cpu, ip + item::facing), tilt, kQuarterTurn));
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::angle)});
  // The cosine is negated because the angle points half a turn away from the horizontal motion.
  // Facing 1 on the ground has cosine -1, hence +speed. In the air 5pi/4 gives +0.707 * speed here
  // and -0.707 * speed for y, which is forward and down.
  store_f32(cpu, ip + item::vel, ppc::fmuls(ppc::fneg(f32_at(cpu, attrs + attr::speed)), cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::angle)});
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(f32_at(cpu, attrs + attr::speed), sine));
  store_f32(cpu, ip + item::vel + 8, 0.0);
  // Computes pos - 3 * vel: position 10 with velocity 2 gives 4. The needle has not moved since
  // the launch, so this makes a path along the velocity for motion_angle to measure.
  store_f32(cpu, ip + var::prev_pos, ppc::fnmsubs(3.0, f32_at(cpu, ip + item::vel), f32_at(cpu, ip + item::pos)));
  store_f32(cpu, ip + var::prev_pos + 4,
            ppc::fnmsubs(3.0, f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + item::pos + 4)));
  store_f32(cpu, ip + var::prev_pos + 8, 0.0);
  const f64 a = motion_angle(cpu, ip);
  // The root's Y turn already accounts for facing, so the X rotation is the motion angle times
  // -facing. Facing 1 and flying 45 degrees down, the angle is -pi/4 and the joint gets +pi/4.
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, child, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + item::facing)), a));
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, thrower});
}

// Dropped with a random spin and fall.
void it_802B00F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], thrower = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  begin_launch(cpu, gobj, ip, attrs, thrower, kDropFall);
  // The drop starts from rest, and with fall_speed_x at 0 below it falls straight down until it
  // meets a line.
  container_break::zero_vector(cpu, ip + item::vel);
  const u32 s = call_from<kBody, at::TUL_Randi, 0>(cpu, {2});
  const u32 i = call_from<kBody, at::TUL_Randi, 1>(cpu, {8});
  store_f32(cpu, ip + var::spin, ppc::fmuls(sign_of_draw(s), table_entry(cpu, at::it_803F6FE0, i)));
  store_f32(cpu, ip + var::fall_speed_x, 0.0);
  // The floor is drawn before the acceleration, and both after the two spin draws; keep this order
  // so that the random sequence stays the same.
  store_f32(cpu, ip + var::lowest_speed_y,
            table_entry(cpu, at::it_803F6FA0, call_from<kBody, at::TUL_Randi, 2>(cpu, {8})));
  store_f32(cpu, ip + var::accel_y, table_entry(cpu, at::it_803F6FC0, call_from<kBody, at::TUL_Randi, 3>(cpu, {8})));
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, thrower});
}

void itVimmelneedlethrown_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  keep_previous_position(cpu, gobj_user_data(cpu, gobj));
  // The result stays in r3 and becomes this callback's own answer, so nothing may write r3 after
  // this call.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void spin_while_falling(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj), child = needle_joint(cpu, gobj);
  keep_previous_position(cpu, ip);
  // The spin is added onto the joint's rotation, and the running total lives only in the joint.
  // That is why the falling collision step reads the angle back from there when the needle sticks.
  jobj_add_single_marked<kBody, 0, 0>(cpu, kTexts, child, tul_jobj::rotate, f32_at(cpu, ip + var::spin),
                                      joint_header_line::add_rotation_x);
}

void itVimmelneedlethrown_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  spin_while_falling(cpu, gobj);
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itVimmelneedlethrown_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), child = needle_joint(cpu, gobj);
  keep_previous_position(cpu, ip);
  // The joint is rewritten from var::angle each frame, so a stuck needle has to be turned through
  // that variable; a change to the joint alone would be lost.
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, child, f32_at(cpu, ip + var::angle));
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

// A falling needle's life does not run down.
void itVimmelneedlethrown_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  spin_while_falling(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// Velocity x from the drawn speed, y accelerated down to its floor.
void fall_physics(Cpu& cpu) {
  // Velocity x is replaced on each run, so a value written to it elsewhere has no lasting effect
  // while the needle falls.
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + item::vel, f32_at(cpu, ip + var::fall_speed_x));
  store_f32(cpu, ip + item::vel + 4, ppc::fadds(f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + var::accel_y)));
  // The floor is applied after the acceleration. With velocity -1.0, acceleration -0.2 and floor
  // -1.1, the sum of -1.2 is raised to -1.1. A needle still rising from a rebound is above the
  // floor and only slows.
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + var::lowest_speed_y)))
    store_f32(cpu, ip + item::vel + 4, f32_at(cpu, ip + var::lowest_speed_y));
}

template <u32 Site = rt::kSoleSite>
void stop_needle(rt::Cpu& cpu, u32 ip) {
  call_from<kBody, at::it_802762BC, Site>(cpu, {ip});
  // Also wipes the surface speed that needle_try_stick has just stored; the stuck state's
  // collision step fetches it again on its next run.
  container_break::zero_vector(cpu, ip + item::vel);
}

// Points the needle along its path first, then tests for a crossing, so that the rotation is
// already right when it sticks. The answer is 0 whether it flies on, sticks or glances off.
void itVimmelneedlethrown_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip), child = needle_joint(cpu, gobj);
  const f64 a = motion_angle<0>(cpu, ip);
  const f64 turn = ppc::fmuls(ppc::fneg(f32_at(cpu, ip + item::facing)), a);
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, child, turn);
  if (!needle_try_stick<1>(cpu, gobj, ip)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Draws 0, 1 and 2 stick and draws 3 and 4 glance off, which is three chances in five to stick.
  const u32 n = call_from<kBody, at::TUL_Randi, 0>(cpu, {5});
  if (n < 3) {
    stop_needle<0>(cpu, ip);
    call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::later_life)}, 0);
    // The stuck state sets the joint from this variable, so without this store the needle would
    // jump to the angle computed at launch.
    store_f32(cpu, ip + var::angle, turn);
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kStuck, kOptions});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStickSound, kVolume, kPan});
  } else if (n == 3 || n == 4) {
    call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::later_life)}, 1);
    // Has to follow needle_try_stick, which left the surface's speed in velocity y. Velocity x
    // needs no such care, since fall_physics sets it from the drawn speed.
    draw_rebound_speed<1, 2, 3>(cpu, ip);
    call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
    needle_draw_fall_params<4>(cpu, ip);
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, kFalling, kOptions});
  }
  cpu.regs.gpr[3] = 0;
}

// A dropped needle rebounds off the first line it crosses.
void itVimmelneedlethrown_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (needle_try_stick<rt::kSoleSite>(cpu, gobj, ip)) {
    call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::later_life)});
    // Velocity was rewritten by needle_try_stick, so vy is the speed of the surface at this point.
    // A negative value is flipped, -0.5 to 0.5, and zero or a positive one is kept.
    const f64 vy = f32_at(cpu, ip + item::vel + 4);
    if (fcmp_less(cpu.regs, vy, 0.0)) store_f32(cpu, ip + item::vel + 4, ppc::fneg(vy));
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    // Replaces the drop's own parameters, including its zero horizontal speed, so from here on the
    // needle also drifts sideways.
    needle_draw_fall_params<0>(cpu, ip);
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFalling, kOptions});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStickSound, kVolume, kPan});
  }
  cpu.regs.gpr[3] = 0;
}

// A stuck needle moves and turns with its line.
void itVimmelneedlethrown_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), child = needle_joint(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  // Velocity is cleared first and filled again only if the line still passes its check; otherwise
  // the needle stays where it is.
  container_break::zero_vector(cpu, ip + item::vel);
  // The old angle must be saved before a new one is computed. If the line fails its check, both
  // stay equal and no turn is applied below.
  store_f32(cpu, ip + var::prev_surface_angle, f32_at(cpu, ip + var::surface_angle));
  const u32 line = rt::read32(cpu, ip + var::line);
  if (line != 0xFFFFFFFF && call_from<kBody, at::mpLib_80054ED8>(cpu, {line}) != 0) {
    call_from<kBody, at::mpColl_80043558>(cpu, {ip + item::coll, rt::read32(cpu, ip + var::line)});
    call_from<kBody, at::mpGetSpeed>(cpu, {rt::read32(cpu, ip + var::line), ip + item::pos, ip + item::vel});
    // The normal goes into bytes 0x14 to 0x1F of this function's 64-byte frame.
    const u32 normal = cpu.regs.gpr[1] + 0x14;
    call_from<kBody, at::mpLineGetNormal>(cpu, {rt::read32(cpu, ip + var::line), normal});
    store_f32(cpu, ip + var::surface_angle,
              call_float_function(cpu, at::atan2f, {f32_at(cpu, normal + 4), f32_at(cpu, normal)}));
  }
  if (rt::read32(cpu, ip + var::line) == 0xFFFFFFFF) container_break::zero_vector(cpu, ip + item::vel);
  // An exact comparison is enough, because an unmoved surface yields the same angle again and the
  // joint is then left alone.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + var::surface_angle), f32_at(cpu, ip + var::prev_surface_angle))) {
    // Only the change is added, so the needle keeps the tilt it stuck with: a surface going from
    // 1.57 to 1.67 takes an angle of 0.50 to 0.60. No wrap is needed when the angle jumps between
    // pi and -pi, since the extra full turn leaves the joint pointing the same way.
    const f64 turned = ppc::fsubs(f32_at(cpu, ip + var::surface_angle), f32_at(cpu, ip + var::prev_surface_angle));
    store_f32(cpu, ip + var::angle, ppc::fadds(f32_at(cpu, ip + var::angle), turned));
    jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, child, f32_at(cpu, ip + var::angle));
  }
  cpu.regs.gpr[3] = 0;
}

// A falling needle sticks, silently, at the angle it has reached.
void itVimmelneedlethrown_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip), child = needle_joint(cpu, gobj);
  if (needle_try_stick<rt::kSoleSite>(cpu, gobj, ip)) {
    call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::later_life)});
    // Spinning changes only the joint, so var::angle is out of date until it is refreshed here,
    // before the stuck state begins to use it.
    store_f32(cpu, ip + var::angle, jobj_get_rotation_x(cpu, kTexts, child));
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kStuck, kOptions});
    // Comes after the state change and clears the surface speed left by needle_try_stick.
    stop_needle(cpu, ip);
  }
  cpu.regs.gpr[3] = 0;
}

// Hit, clank or shield: two times in three the needle goes, else it drops.
void knock_down(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // A draw of 1 or 2 answers 1 at once and changes nothing on the needle; only a draw of 0 goes on
  // to the fall and answers 0.
  if (call_from<kBody, at::TUL_Randi, 0>(cpu, {3}) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  call_from<kBody, at::it_80272560>(cpu, {gobj, 0});
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::later_life)});
  store_f32(cpu, ip + item::vel + 8, 0.0);
  // Velocity x is cleared only for the moment, as fall_physics loads the drawn horizontal speed.
  store_f32(cpu, ip + item::vel, 0.0);
  // Follows the same rule as draw_rebound_speed: k1 picks the entry whose sign decides the flip
  // and k2 the entry used as speed. Both are drawn before either entry is compared.
  const u32 k1 = call_from<kBody, at::TUL_Randi, 1>(cpu, {8});
  const u32 k2 = call_from<kBody, at::TUL_Randi, 2>(cpu, {8});
  const f64 speed = table_entry(cpu, at::it_803F7020, k2);
  store_f32(cpu, ip + item::vel + 4,
            fcmp_less(cpu.regs, table_entry(cpu, at::it_803F7020, k1), 0.0) ? ppc::fneg(speed) : speed);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  // Site numbers 0 to 2 are taken above, so these six draws use 3 to 8.
  needle_draw_fall_params<3>(cpu, ip);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFalling, kOptions});
  cpu.regs.gpr[3] = 0;
}

f64 facing_turn(rt::Cpu& cpu, u32 ip) {
  // A quarter turn to either side: facing 1 gives about 1.571 and facing -1 about -1.571.
  return ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + item::facing)));
}

// Back the way it came, at flight speed, with its life reloaded.
void it_2725_Logic109_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip), root = gobj_object(cpu, gobj);
  // Must come first, as both the root's Y turn and the needle's X rotation below are worked out
  // from the new facing.
  store_f32(cpu, ip + item::facing, ppc::fneg(f32_at(cpu, ip + item::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kTexts, root, facing_turn(cpu, ip));
  for (const u32 axis : {0u, 4u}) {
    const f64 p = f32_at(cpu, ip + item::pos + axis);
    // Mirrors the previous position through the current one: with 4 before and 10 now it becomes
    // 10 + (10 - 4) = 16. The path then runs from 16 to 10, so motion_angle gives the reverse of
    // the direction travelled.
    store_f32(cpu, ip + var::prev_pos + axis, ppc::fadds(p, ppc::fsubs(p, f32_at(cpu, ip + var::prev_pos + axis))));
  }
  store_f32(cpu, ip + var::prev_pos + 8, 0.0);
  const f64 a = motion_angle<0>(cpu, ip);
  jobj_set_rotation_x<kBody, 1, 2>(cpu, kTexts, jobj_child_or_null(cpu, root),
                                   ppc::fmuls(ppc::fneg(f32_at(cpu, ip + item::facing)), a));
  const f64 a2 = motion_angle<1>(cpu, ip);
  const f64 cosine = call_float_function(cpu, at::cosf, {a2});
  // Here the angle is the direction of motion itself, so the cosine is not negated as it is at
  // launch. The speed comes from the attributes, whatever speed the needle had before.
  store_f32(cpu, ip + item::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {a2});
  store_f32(cpu, ip + item::vel + 4, ppc::fmuls(f32_at(cpu, attrs + attr::speed), sine));
  store_f32(cpu, ip + item::life_timer, f32_at(cpu, ip + item::xD48));
  cpu.regs.gpr[3] = 0;
}

// The mirrored velocity decides facing and the needle's direction.
void it_2725_Logic109_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // The velocity is changed in place, so the angle and facing below are those after the bounce.
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + item::vel, ip + item::bounce_dir});
  f64 v = call_float_function(cpu, at::atan2f, {f32_at(cpu, ip + item::vel + 4), f32_at(cpu, ip + item::vel)});
  v = wrap_angle_positive(cpu, v, at::it_2725_Logic109_ShieldBounced);
  // A horizontal speed of exactly 0 counts as facing 1, so facing is never 0 and the Y turn stays
  // a full quarter turn to one side.
  store_f32(cpu, ip + item::facing, fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + item::vel), 0.0) ? 1.0 : -1.0);
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kTexts, jobj_child_or_null(cpu, root),
                                   ppc::fmuls(v, ppc::fneg(f32_at(cpu, ip + item::facing))));
  jobj_set_rotation_y<kBody, 1, 2>(cpu, kTexts, root, facing_turn(cpu, ip));
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Several guest addresses share one host function: knock_down serves damage dealt, damage
// received, clanks and shield hits, and fall_physics serves states 1 and 4, so an edit to either
// changes all of these. The return kind has to agree with the function: r3 where it leaves an
// answer there, none where it does not, as with fall_physics.
constexpr Port kPorts[] = {
    {at::it_802AFD8C, it_802AFD8C, rk::r3},
    {at::it_802AFEA8, it_802AFEA8, rk::none},
    {at::itVimmelNeedleThrown_Logic109_Destroyed, itVimmelNeedleThrown_Logic109_Destroyed, rk::none},
    {at::it_802AFF08, it_802AFF08, rk::none},
    {at::it_802B00F4, it_802B00F4, rk::none},
    {at::itVimmelneedlethrown_UnkMotion0_Anim, itVimmelneedlethrown_UnkMotion0_Anim, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion1_Anim, itVimmelneedlethrown_UnkMotion1_Anim, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion2_Anim, itVimmelneedlethrown_UnkMotion2_Anim, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion3_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion4_Anim, itVimmelneedlethrown_UnkMotion4_Anim, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itVimmelneedlethrown_UnkMotion1_Phys, fall_physics, rk::none},
    {at::itVimmelneedlethrown_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itVimmelneedlethrown_UnkMotion3_Phys, item_kind::stand_still, rk::none},
    {at::itVimmelneedlethrown_UnkMotion4_Phys, fall_physics, rk::none},
    {at::itVimmelneedlethrown_UnkMotion0_Coll, itVimmelneedlethrown_UnkMotion0_Coll, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion1_Coll, itVimmelneedlethrown_UnkMotion1_Coll, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion2_Coll, itVimmelneedlethrown_UnkMotion2_Coll, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion3_Coll, rt::return_zero_port, rk::r3},
    {at::itVimmelneedlethrown_UnkMotion4_Coll, itVimmelneedlethrown_UnkMotion4_Coll, rk::r3},
    {at::it_2725_Logic109_DmgDealt, knock_down, rk::r3},
    {at::it_2725_Logic109_Clanked, knock_down, rk::r3},
    {at::it_2725_Logic109_DmgReceived, knock_down, rk::r3},
    {at::it_2725_Logic109_Reflected, it_2725_Logic109_Reflected, rk::r3},
    {at::it_2725_Logic109_ShieldBounced, it_2725_Logic109_ShieldBounced, rk::r3},
    {at::it_2725_Logic109_HitShield, knock_down, rk::r3},
    {at::itVimmelNeedleThrown_Logic109_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build when the table is not in ascending address order, so keep that order when adding
// a port.
static_assert(ascending(kPorts));

}  // namespace

// The functions above sit in an unnamed namespace, so other units reach them only through the
// ports registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedlethrown
