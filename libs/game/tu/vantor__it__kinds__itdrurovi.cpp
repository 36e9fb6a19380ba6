// The self-propelled walking item: it falls toward the middle of the stage,
// walks on the ground at its own speed scaled by the floor's slope, turns at
// walls, slows down in the air, and goes as soon as one of its hits lands.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/floor_normal_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itdrurovi {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D78C = 0x8026D78C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 itDRurovi_Logic27_Spawned = 0x80293A08;
constexpr u32 it_80293A70 = 0x80293A70;
constexpr u32 itDrurovi_UnkMotion0_Anim = 0x80293AE0;
constexpr u32 itDrurovi_UnkMotion0_Phys = 0x80293AE8;
constexpr u32 itDrurovi_UnkMotion0_Coll = 0x80293B24;
constexpr u32 it_80293BE8 = 0x80293BE8;
constexpr u32 it_80293C10 = 0x80293C10;
constexpr u32 itDrurovi_UnkMotion1_Anim = 0x80293C38;
constexpr u32 itDrurovi_UnkMotion1_Phys = 0x80293C40;
constexpr u32 itDrurovi_UnkMotion1_Coll = 0x80293CF0;
constexpr u32 itDRurovi_Logic27_DmgDealt = 0x80293D6C;
constexpr u32 itDRurovi_Logic27_EvtUnk = 0x80293D74;
}  // namespace at

namespace it = item;

// The attribute block (kind data +4).
namespace attr {
constexpr u32 walk_speed = 0x00;     // f32 per frame
constexpr u32 air_slow_down = 0x04;  // f32 per frame
}  // namespace attr

// The kind's variables in the Item record.
namespace var {
constexpr u32 walk_velocity = 0xDD4;  // f32, the walking speed times the facing
constexpr u32 floor_normal = 0xDD8;   // Vec3
}  // namespace var

// The collision record's side contacts, tested one after the other.
constexpr u32 kLeftWallContact = 0x3F, kRightWallContact = 0xFC0;

constexpr u32 kWalking = 0, kFalling = 1;
constexpr u32 kGroundChangeOptions = 0x11;  // of the landing and of walking off a floor's end
constexpr u32 kLandingSound = 0x107, kSoundVolume = 0x7F, kSoundPan = 0x40;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
f64 normal_y(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + var::floor_normal + 4); }

// Facing the line x = 0, flat floor assumed, falling.
void itDRurovi_Logic27_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const bool right_of_middle = fcmp_greater(cpu.regs, f32_at(cpu, ip + it::pos), 0.0);
  store_f32(cpu, ip + it::facing, right_of_middle ? -1.0 : 1.0);
  set_word(cpu, ip + it::landing_guard, 0);
  store_f32(cpu, ip + var::walk_velocity, 0.0);
  store_f32(cpu, ip + var::floor_normal, 0.0);
  store_f32(cpu, ip + var::floor_normal + 4, 1.0);
  store_f32(cpu, ip + var::floor_normal + 8, 0.0);
  call_from<kBody, at::it_80293BE8>(cpu, {gobj});
}

void it_80293A70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::vel, f32_at(cpu, ip + var::walk_velocity));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kLandingSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kWalking, kGroundChangeOptions});
}

void walk_at_slope(Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + var::walk_velocity), normal_y(cpu, ip)));
}

void itDrurovi_UnkMotion0_Phys(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  if (floor_normal::airborne(cpu, ip)) return;
  store_f32(cpu, ip + var::walk_velocity,
            ppc::fmuls(f32_at(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed), f32_at(cpu, ip + it::facing)));
  walk_at_slope(cpu, ip);
}

void itDrurovi_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026D78C>(cpu, {gobj, at::it_80293C10});
  if (!floor_normal::airborne(cpu, ip)) {
    floor_normal::keep_on_ground(cpu, gobj, ip, var::floor_normal);
    if ((floor_normal::contacts(cpu, ip) & kLeftWallContact) || (floor_normal::contacts(cpu, ip) & kRightWallContact)) {
      store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
      store_f32(cpu, ip + var::walk_velocity, ppc::fneg(f32_at(cpu, ip + var::walk_velocity)));
      walk_at_slope(cpu, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Gravity, then the horizontal speed taken toward zero by the slow-down,
// to zero once within it; a NaN stays as it is.
void itDrurovi_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  item_shared::fall_by_attributes(cpu, gobj);
  const u32 vx = ip + it::vel;
  const f64 d = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::air_slow_down);
  const f64 v = f32_at(cpu, vx);
  if (fcmp_less(r, fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v, d)) {
    store_f32(cpu, vx, 0.0);
    return;
  }
  if (fcmp_greater(r, f32_at(cpu, vx), 0.0)) store_f32(cpu, vx, ppc::fsubs(f32_at(cpu, vx), d));
  if (fcmp_less(r, f32_at(cpu, vx), 0.0)) store_f32(cpu, vx, ppc::fadds(f32_at(cpu, vx), d));
}

void itDrurovi_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_80293A70});
  floor_normal::keep_after_landing(cpu, gobj, ip, var::floor_normal);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::itDRurovi_Logic27_Spawned, itDRurovi_Logic27_Spawned, rk::none},
    {at::it_80293A70, it_80293A70, rk::none},
    {at::itDrurovi_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itDrurovi_UnkMotion0_Phys, itDrurovi_UnkMotion0_Phys, rk::none},
    {at::itDrurovi_UnkMotion0_Coll, itDrurovi_UnkMotion0_Coll, rk::r3},
    {at::it_80293BE8, ik::enter_fall, rk::none},
    {at::it_80293C10, ik::enter_state<kFalling, kGroundChangeOptions>, rk::none},
    {at::itDrurovi_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itDrurovi_UnkMotion1_Phys, itDrurovi_UnkMotion1_Phys, rk::none},
    {at::itDrurovi_UnkMotion1_Coll, itDrurovi_UnkMotion1_Coll, rk::r3},
    {at::itDRurovi_Logic27_DmgDealt, rt::return_one_port, rk::r3},
    {at::itDRurovi_Logic27_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdrurovi
