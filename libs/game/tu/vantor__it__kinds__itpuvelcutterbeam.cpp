// The cutter beam a fighter's up special sends along the ground: its launch
// at the angle of the fighter's body, the slide that follows the floor's
// slope while it slows to a floor speed, the model hidden in its last
// frames, the end at a wall ahead, and the reflections that re-aim it.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itpuvelcutterbeam {
namespace {

namespace at {
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftPv_AttackDashAir_800F21C0 = 0x800F21C0;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8029BAB8 = 0x8029BAB8;
constexpr u32 it_8029BB90 = 0x8029BB90;
constexpr u32 itPuvelcutterbeam_UnkMotion0_Anim = 0x8029BC88;
constexpr u32 itPuvelcutterbeam_UnkMotion0_Phys = 0x8029BCA8;
constexpr u32 itPuvelcutterbeam_UnkMotion0_Coll = 0x8029BDD4;
constexpr u32 itPuvelCutterBeam_Logic7_DmgDealt = 0x8029BFB4;
constexpr u32 itPuvelCutterBeam_Logic7_Clanked = 0x8029BFBC;
constexpr u32 itPuvelCutterBeam_Logic7_Absorbed = 0x8029BFC4;
constexpr u32 it_2725_Logic7_Reflected = 0x8029BFCC;
constexpr u32 it_2725_Logic7_ShieldBounced = 0x8029C208;
constexpr u32 itPuvelCutterBeam_Logic7_HitShield = 0x8029C4AC;
constexpr u32 it_8029C4B4 = 0x8029C4B4;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

namespace it = item;

// The beam's attribute block (kind data +4).
namespace attr {
constexpr u32 speed = 0x0;      // f32
constexpr u32 life = 0x8;       // f32 frames
constexpr u32 slow_down = 0xC;  // f32, speed lost per frame
}  // namespace attr

// The beam's variables.
namespace var {
constexpr u32 angle = 0xDD4;       // f32 radians, also the root joint's rotation x
constexpr u32 speed = 0xDD8;       // f32
constexpr u32 launch_dir = 0xDDC;  // Vec3, (facing * sin, cos, 0) at the launch
constexpr u32 last_pos = 0xDE8;    // Vec3, the position at the start of each physics step
}  // namespace var

// The item core's fields read here.
constexpr u32 kFloorNormal = 0x4CC;   // Vec3, the CollData's floor contact normal
constexpr u32 kContactFlags = 0x4AC;  // the CollData's contact flag word
constexpr u32 kSavedCollY = 0x398;    // f32, y of the CollData's saved position
constexpr u32 kWallsAhead = 0x3F, kWallsBehind = 0xFC0;

constexpr u32 kKind = 50;
constexpr u32 kSpawnFrame = 112, kDesc = 0x14, kLaunchFrame = 48, kPhysFrame = 48, kCollFrame = 64;
constexpr u32 kTurnFrame = 40, kFloorBefore = 0x20;
// The single constants of the slide: the floor speed 0.01 (0x3C23D70A), the
// lift 0.001 (0x3A83126F) when the floor ends and the 5 % boost down a
// slope, 0.05 (0x3D4CCCCD).
constexpr f64 kFloorSpeed = 0.009999999776482582, kLift = 0.0010000000474974513, kSlopeBoost = 0.05000000074505806;
constexpr f64 kLastFrames = 5.0;
constexpr u32 kHidden = 0x10;

// The unit's copy of the joint header's assert texts, and the lines of its
// rotation steps.
constexpr JointHeaderTexts kJointTexts{0x804D5350, 0x804D5358, 0x803F67A8};
constexpr u32 kRotationXLine = 639, kRotationYLine = 660;

bool in_air(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) != 0; }
f64 facing_of(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }

f64 call_of_angle(Cpu& cpu, u32 target, f64 angle, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, target, {}, {angle}, site);
  return cpu.regs.fpr[1].ps0;
}
f64 atan2f_of(Cpu& cpu, f64 y, f64 x, u32 site) {
  call_with_floats(cpu, at::atan2f, {}, {y, x}, site);
  return cpu.regs.fpr[1].ps0;
}
// The floor's angle along the facing.
f64 floor_angle(Cpu& cpu, u32 ip, u32 site) {
  const f64 a = atan2f_of(cpu, f32_at(cpu, ip + kFloorNormal), f32_at(cpu, ip + kFloorNormal + 4), site);
  return ppc::fmuls(facing_of(cpu, ip), a);
}

// The velocity from the angle and the speed; the sites number the calls in
// the caller's code.
void velocity_from_angle(Cpu& cpu, u32 ip, u32 cos_site, u32 sin_site) {
  const f64 c = call_of_angle(cpu, at::cosf, f32_at(cpu, ip + var::angle), cos_site);
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing_of(cpu, ip), ppc::fmuls(f32_at(cpu, ip + var::speed), c)));
  const f64 s = call_of_angle(cpu, at::sinf, f32_at(cpu, ip + var::angle), sin_site);
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(ppc::fneg(f32_at(cpu, ip + var::speed)), s));
}

void it_8029BAB8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  // The caller's start point itself loses its z.
  store_f32(cpu, start + 8, 0.0);
  projectile_spawn::fill_head(cpu, desc, kKind, start, projectile_spawn::StartZ::kept, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  call_from<kBody, at::it_8029BB90>(cpu, {gobj, owner});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
}

void it_8029BB90(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const u32 gobj = cpu.regs.gpr[3], owner = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::ftPv_AttackDashAir_800F21C0>(cpu, {owner});
  store_f32(cpu, ip + var::angle, cpu.regs.fpr[1].ps0);
  store_f32(cpu, ip + var::speed, f32_at(cpu, attrs + attr::speed));
  velocity_from_angle(cpu, ip, 0, 0);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  const f64 s = call_of_angle(cpu, at::sinf, f32_at(cpu, ip + var::angle), 1);
  store_f32(cpu, ip + var::launch_dir, ppc::fmuls(facing_of(cpu, ip), s));
  store_f32(cpu, ip + var::launch_dir + 4, call_of_angle(cpu, at::cosf, f32_at(cpu, ip + var::angle), 1));
  store_f32(cpu, ip + var::launch_dir + 8, 0.0);
  copy_words(cpu, ip + var::last_pos, ip + it::pos, 12);
}

void itPuvelcutterbeam_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj)), attrs = item::kind_attrs(cpu, ip);
  copy_words(cpu, ip + var::last_pos, ip + it::pos, 12);
  velocity_from_angle(cpu, ip, rt::kSoleSite, rt::kSoleSite);
  // Down a slope on the ground the beam runs 5 % faster.
  const u32 vy = ip + it::vel + 4;
  if (!in_air(cpu, ip) && fcmp_less(cpu.regs, f32_at(cpu, vy), 0.0))
    store_f32(cpu, vy, ppc::fmadds(kSlopeBoost, f32_at(cpu, vy), f32_at(cpu, vy)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + var::speed, ppc::fsubs(f32_at(cpu, ip + var::speed), f32_at(cpu, attrs + attr::slow_down)));
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + var::speed), kFloorSpeed)) store_f32(cpu, ip + var::speed, kFloorSpeed);
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), kLastFrames))
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {child, kHidden});
  else
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {child, kHidden});
}

void itPuvelcutterbeam_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCollFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj);
  if (in_air(cpu, ip)) {
    if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
      call_from<kBody, at::it_802762B0>(cpu, {ip});
      store_f32(cpu, ip + var::angle, floor_angle(cpu, ip, 0));
    }
  } else {
    const u32 before = cpu.regs.gpr[1] + kFloorBefore;
    copy_words(cpu, before, ip + kFloorNormal, 12);
    if (call_from<kBody, at::it_8026D564>(cpu, {gobj}) != 0) {
      // The angle of the floor before the step is asked for and not used.
      atan2f_of(cpu, f32_at(cpu, before), f32_at(cpu, before + 4), 1);
      store_f32(cpu, ip + var::angle, floor_angle(cpu, ip, 2));
    } else {
      // The floor has ended: the beam is lifted off it into the air.
      call_from<kBody, at::it_802762BC>(cpu, {ip});
      store_f32(cpu, ip + it::pos + 4, ppc::fadds(f32_at(cpu, ip + it::pos + 4), kLift));
      store_f32(cpu, ip + kSavedCollY, ppc::fadds(f32_at(cpu, ip + kSavedCollY), kLift));
    }
  }
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 0, f32_at(cpu, ip + var::angle), kRotationXLine);
  // A wall ahead ends the beam; one that stands still meets walls on both sides.
  const f64 vx = f32_at(cpu, ip + it::vel);
  const u32 flags = word(cpu, ip + kContactFlags);
  u32 walls;
  if (fcmp_equal(cpu.regs, vx, 0.0))
    walls = kWallsAhead | kWallsBehind;
  else if (fcmp_greater(cpu.regs, vx, 0.0))
    walls = kWallsAhead;
  else
    walls = kWallsBehind;
  cpu.regs.gpr[3] = (flags & walls) != 0 ? 1 : 0;
}

// The angle of a re-aimed beam: in the air from its velocity (turned by pi
// when it faces left), on the ground from the floor along the facing; kept
// in [0, 2pi]. AirSite, GroundSite: the atan2f calls' numbers.
void aim(Cpu& cpu, u32 ip, u32 air_site, u32 ground_site) {
  f64 angle;
  if (in_air(cpu, ip)) {
    const f64 a = atan2f_of(cpu, f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel), air_site);
    const f64 turn = fcmp_equal(cpu.regs, facing_of(cpu, ip), 1.0) ? 0.0 : kAnglePi;
    angle = ppc::frsp(ppc::fadd(turn, a));
  } else {
    angle = floor_angle(cpu, ip, ground_site);
  }
  store_f32(cpu, ip + var::angle, angle);
  wrap_angle_slot_positive(cpu, ip + var::angle);
}

// The root joint turned to the angle and to the facing.
void turn_model(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 joint = gobj_object(cpu, gobj);
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 0, f32_at(cpu, ip + var::angle), kRotationXLine);
  const f64 yaw = ppc::frsp(ppc::fmul(ppc::fdiv(kAnglePi, 2.0), facing_of(cpu, ip)));
  set_joint_euler<kBody, 1, 2>(cpu, kJointTexts, joint, 1, yaw, kRotationYLine);
}

void it_2725_Logic7_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTurnFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  for (const u32 field : {it::facing, it::vel, it::vel + 4})
    store_f32(cpu, ip + field, ppc::fneg(f32_at(cpu, ip + field)));
  aim(cpu, ip, 0, 1);
  turn_model(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic7_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTurnFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  store_f32(cpu, ip + var::angle, atan2f_of(cpu, f32_at(cpu, ip + it::vel + 4), f32_at(cpu, ip + it::vel), 0));
  wrap_angle_slot_positive(cpu, ip + var::angle);
  store_f32(cpu, ip + it::facing, fcmp_greater_or_equal(cpu.regs, f32_at(cpu, ip + it::vel), 0.0) ? 1.0 : -1.0);
  aim(cpu, ip, 1, 2);
  turn_model(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8029BAB8, it_8029BAB8, rk::none},
    {at::it_8029BB90, it_8029BB90, rk::none},
    {at::itPuvelcutterbeam_UnkMotion0_Anim, item_kind::pass_on<at::it_80273130>, rk::r3},
    {at::itPuvelcutterbeam_UnkMotion0_Phys, itPuvelcutterbeam_UnkMotion0_Phys, rk::none},
    {at::itPuvelcutterbeam_UnkMotion0_Coll, itPuvelcutterbeam_UnkMotion0_Coll, rk::r3},
    {at::itPuvelCutterBeam_Logic7_DmgDealt, rt::return_zero_port, rk::r3},
    {at::itPuvelCutterBeam_Logic7_Clanked, rt::return_one_port, rk::r3},
    {at::itPuvelCutterBeam_Logic7_Absorbed, rt::return_one_port, rk::r3},
    {at::it_2725_Logic7_Reflected, it_2725_Logic7_Reflected, rk::r3},
    {at::it_2725_Logic7_ShieldBounced, it_2725_Logic7_ShieldBounced, rk::r3},
    {at::itPuvelCutterBeam_Logic7_HitShield, rt::return_one_port, rk::r3},
    {at::it_8029C4B4, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpuvelcutterbeam
