// Ready-made per-frame physics routines of the fighters' action states: fall
// and drift in the air, friction and animation-driven motion on the ground.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"

namespace korv::game::tu::u_vantor_ft_ft_084E {
namespace {

namespace at {
// Sets a fighter's velocity for one frame from gravity and stick, from friction, or from the
// translation carried by the animation. Each routine takes the gobj in r3 and finds the fighter
// record through it; some also take factors in f1 to f3. Except for ft_80084F3C, the ground
// routines meet in animation_or_friction, reached by guest address through ft_80085030 or
// ft_800850E0, which settles the ground motion before it becomes self motion. From ft_80085134 on,
// the routines write self velocity directly. Arguments are copied to locals before the first guest
// call, because that call reuses the same registers.
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ft_80084E1C = 0x80084E1C;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085004 = 0x80085004;
constexpr u32 ft_80085030 = 0x80085030;
constexpr u32 ft_80085088 = 0x80085088;
constexpr u32 ft_800850B4 = 0x800850B4;
constexpr u32 ft_800850E0 = 0x800850E0;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ft_80085154 = 0x80085154;
constexpr u32 ft_800851C0 = 0x800851C0;
constexpr u32 ft_800851D0 = 0x800851D0;
constexpr u32 ft_80085204 = 0x80085204;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
// Address of a pointer variable, not of a function: ft_800851D0 loads the record's address from it
// at each use.
constexpr u32 Fighter_804D6520 = 0x804D6520;
}  // namespace at

// Fighter fields read here beyond the shared record names.
constexpr u32 kWalkSpeed = 0x118;        // attributes +0x08
constexpr u32 kGravity = 0x16C;          // attributes +0x5C
constexpr u32 kTerminalFallSpeed = 0x170;
constexpr u32 kAirFriction = 0x180;
constexpr u32 kAnimUp = fighter::anim_motion_a + 4;       // this frame's translation along the model's up axis
constexpr u32 kAnimForward = fighter::anim_motion_a + 8;  // and along its forward axis
constexpr u32 kMotionAngle = 0x6BC;
constexpr u32 kSelfVelY = fighter::self_vel + 4;
constexpr u32 kAttrModifier = fighter::attached_item_a;
constexpr FlagBit kFastFalling = fighter::state_flag_g;
// Byte offset and mask. While the bit is set, animation_or_friction ignores the friction it was
// given and uses the animation.
constexpr FlagBit kAnimMotion{0x0594, 0x80};
constexpr u32 kFastGroundFriction = 0x6C;  // ftCommonData
constexpr u32 kModifierUpScale = 0x14;     // in the record Fighter_804D6520 points to

f64 field(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, fp + offset); }
void put(Cpu& cpu, u32 fp, u32 offset, f64 value) { store_f32(cpu, fp + offset, value); }
u32 fighter_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Negative zero comes back unchanged, but it compares equal to zero, so neither comparison made
// with the result is affected.
f64 magnitude(f64 x) { return x < 0.0 ? -x : x; }

// The frame size is looked up by guest address, so each caller must pass its own address. Routines
// here that make no guest call go without a frame.
rt::Frame own_frame(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

void ft_80084E1C(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80084E1C);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const f64 z = cpu.regs.fpr[1].ps0, k = cpu.regs.fpr[2].ps0, m = cpu.regs.fpr[3].ps0;
  // Must come before the flag is read: the check is handed the record, and the flag it leaves
  // there picks the kind of fall for this same frame.
  call_from<kBody, at::ftCommon_CheckFallFast>(cpu, {fp});
  if (flag(cpu, fp, kFastFalling))
    call_from<kBody, at::ftCommon_FallFast>(cpu, {fp});
  else
    call_with_floats(cpu, at::ftCommon_Fall, {fp}, {field(cpu, fp, kGravity), field(cpu, fp, kTerminalFallSpeed)});
  const f64 s = field(cpu, fp, fighter::lstick_x);
  f64 c = 0.0, t = 0.0;
  // Below the threshold in f1 both values stay zero, leaving only the air friction as input. A
  // stick exactly on the threshold counts. With threshold 0.25, stick -0.5, f2 = 0.08 and f3 =
  // 1.0, c is -0.04 and t is -0.5, so both carry the stick's sign.
  if (fcmp_less_or_equal(cpu.regs, z, magnitude(s))) {
    c = ppc::fmuls(s, k);
    t = ppc::fmuls(s, m);
  }
  call_with_floats(cpu, at::ftCommon_CalcSelfAccel_AccelToVelClamped, {fp}, {c, t, field(cpu, fp, kAirFriction)});
}

// The fall without any stick input: it neither checks for nor honours the fast fall, and friction
// alone acts sideways.
void ft_80084EEC(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80084EEC);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  call_with_floats(cpu, at::ftCommon_Fall, {fp}, {field(cpu, fp, kGravity), field(cpu, fp, kTerminalFallSpeed)});
  call_with_floats(cpu, at::ftCommon_CalcSelfAccel_Deaccel, {fp}, {field(cpu, fp, kAirFriction)});
}

// The ground friction, multiplied above the kind's walk speed.
f64 ground_friction(Cpu& cpu, u32 fp) {
  const f64 r = field(cpu, fp, fighter::attr_friction);
  // The magnitude makes the test work for both directions of travel, and a speed equal to the walk
  // speed keeps the plain friction. With walk speed 1.0, ground velocity -1.5, friction 0.08 and a
  // common factor of 2, the result is 0.16.
  if (fcmp_greater(cpu.regs, magnitude(field(cpu, fp, fighter::ground_vel)), field(cpu, fp, kWalkSpeed)))
    return ppc::fmuls(r, ft_common_f32(cpu, kFastGroundFriction));
  return r;
}

void ft_80084F3C(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80084F3C);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  // Friction has to change the ground motion first, since the next call derives the self motion
  // from it. This call takes the fighter record, the next one the gobj.
  call_with_floats(cpu, at::ftCommon_CalcGroundAccel_Deaccel, {fp}, {ground_friction(cpu, fp)});
  call_from<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ft_80084FA8(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80084FA8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  // Here the speed-dependent friction is chosen before the animation flag is known; ft_80085030
  // drops it if the animation drives the motion.
  call_with_floats(cpu, at::ft_80085030, {gobj}, {ground_friction(cpu, fp), field(cpu, fp, fighter::facing_dir)});
}

// Target with the plain ground friction and the direction factor at `Direction`.
template <u32 Function, u32 Target, u32 Direction>
void with_ground_friction(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  call_with_floats(cpu, Target, {gobj}, {field(cpu, fp, fighter::attr_friction), field(cpu, fp, Direction)});
}

void ft_80085004(Cpu& cpu) { with_ground_friction<at::ft_80085004, at::ft_80085030, fighter::spawn_facing_dir>(cpu); }

// Motion from the animation when the state takes it from there (`follow`),
// friction otherwise; then the ground motion as self motion.
template <u32 Function>
void animation_or_friction(Cpu& cpu, void (*follow)(Cpu&, u32, f64)) {
  rt::Frame frame = own_frame(cpu, Function);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  const f64 r = cpu.regs.fpr[1].ps0, d = cpu.regs.fpr[2].ps0;
  // `follow` and the friction call are alternatives that both act on the ground motion, so the
  // conversion below serves either one.
  if (flag(cpu, fp, kAnimMotion)) follow(cpu, fp, d);
  else call_with_floats(cpu, at::ftCommon_CalcGroundAccel_Deaccel, {fp}, {r});
  call_from<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ft_80085030(Cpu& cpu) {
  animation_or_friction<at::ft_80085030>(cpu, [](Cpu& c, u32 fp, f64 d) {
    // Stores the difference to the wanted speed rather than the speed itself, so ground_vel plus
    // this addition gives the animation's motion. With forward 2.0, direction -1 and ground_vel
    // 0.5 it stores -2.5, and 0.5 - 2.5 = -2.0. The product and the subtraction are rounded once,
    // together.
    put(c, fp, fighter::ground_vel_add_a, ppc::fmsubs(field(c, fp, kAnimForward), d, field(c, fp, fighter::ground_vel)));
  });
}

void ft_80085088(Cpu& cpu) { with_ground_friction<at::ft_80085088, at::ft_800850E0, fighter::facing_dir>(cpu); }
void ft_800850B4(Cpu& cpu) { with_ground_friction<at::ft_800850B4, at::ft_800850E0, fighter::spawn_facing_dir>(cpu); }

void ft_800850E0(Cpu& cpu) {
  animation_or_friction<at::ft_800850E0>(cpu, [](Cpu& c, u32 fp, f64 d) {
    // Unlike ft_80085030, this replaces ground_vel outright, so the previous ground speed is lost.
    put(c, fp, fighter::ground_vel, ppc::fmuls(field(c, fp, kAnimForward), d));
  });
}

void forward_from_animation(Cpu& cpu, u32 fp) {
  put(cpu, fp, fighter::self_vel, ppc::fmuls(field(cpu, fp, kAnimForward), field(cpu, fp, fighter::facing_dir)));
}
void up_from_animation(Cpu& cpu, u32 fp) { put(cpu, fp, kSelfVelY, field(cpu, fp, kAnimUp)); }

// Overwrites both velocity components, so nothing of the fighter's earlier self velocity survives
// the frame.
void ft_80085134(Cpu& cpu) {
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  forward_from_animation(cpu, fp);
  up_from_animation(cpu, fp);
}

void ft_80085154(Cpu& cpu) {
  rt::Frame frame = own_frame(cpu, at::ft_80085154);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  call_with_floats(cpu, at::cosf, {}, {field(cpu, fp, kMotionAngle)});
  // cosf and sinf both return in f1, so the cosine must be saved before the second call.
  const f64 co = cpu.regs.fpr[1].ps0;
  call_with_floats(cpu, at::sinf, {}, {field(cpu, fp, kMotionAngle)});
  const f64 si = cpu.regs.fpr[1].ps0;
  // The facing direction mirrors only the forward part, before the rotation; the angle itself is
  // not mirrored.
  const f64 f = ppc::fmuls(field(cpu, fp, kAnimForward), field(cpu, fp, fighter::facing_dir));
  const f64 u = field(cpu, fp, kAnimUp);
  // Rotates the pair (f, u) by the angle. For a quarter turn with f = 2 and u = 1, the velocity
  // becomes x = -1, y = 2. The u product is rounded to single first, the f product is fused with
  // the sum, and changing that grouping can change the last bit.
  put(cpu, fp, fighter::self_vel, ppc::fmsubs(f, co, ppc::fmuls(u, si)));
  put(cpu, fp, kSelfVelY, ppc::fmadds(f, si, ppc::fmuls(u, co)));
}

// Leaves the horizontal self velocity as it was; ft_80085204 is the counterpart that leaves the
// vertical one.
void ft_800851C0(Cpu& cpu) { up_from_animation(cpu, fighter_of(cpu, cpu.regs.gpr[3])); }

void ft_800851D0(Cpu& cpu) {
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  // Only whether the field is zero matters here. The scale record is not touched in the zero case.
  if (rt::read32(cpu, fp + kAttrModifier) == 0) {
    up_from_animation(cpu, fp);
    return;
  }
  const u32 modifier = rt::read32(cpu, sda_address(cpu, at::Fighter_804D6520));
  put(cpu, fp, kSelfVelY, ppc::fmuls(field(cpu, fp, kAnimUp), f32_at(cpu, modifier + kModifierUpScale)));
}

void ft_80085204(Cpu& cpu) { forward_from_animation(cpu, fighter_of(cpu, cpu.regs.gpr[3])); }

constexpr game::Port kPorts[] = {
    {at::ft_80084E1C, ft_80084E1C, rt::return_kind::none}, {at::ft_80084EEC, ft_80084EEC, rt::return_kind::none},
    {at::ft_80084F3C, ft_80084F3C, rt::return_kind::none}, {at::ft_80084FA8, ft_80084FA8, rt::return_kind::none},
    {at::ft_80085004, ft_80085004, rt::return_kind::none}, {at::ft_80085030, ft_80085030, rt::return_kind::none},
    {at::ft_80085088, ft_80085088, rt::return_kind::none}, {at::ft_800850B4, ft_800850B4, rt::return_kind::none},
    {at::ft_800850E0, ft_800850E0, rt::return_kind::none}, {at::ft_80085134, ft_80085134, rt::return_kind::none},
    {at::ft_80085154, ft_80085154, rt::return_kind::none}, {at::ft_800851C0, ft_800851C0, rt::return_kind::none},
    {at::ft_800851D0, ft_800851D0, rt::return_kind::none}, {at::ft_80085204, ft_80085204, rt::return_kind::none},
};
// Checked at compile time: a new port must be inserted at its place in address order or the build
// stops.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_084E
