// One flake of a climbing fighter's blizzard: launched at a random angle
// inside its kind's fan, it drifts by a fixed vertical step each frame, counts
// its life down and ends on a wall, a ceiling or a hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angled_launch.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/short_lived_item_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itduorasksblizzard {
namespace {

namespace at {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 itDuorasksBlizzard_Spawn = 0x802C2144;
constexpr u32 itDuorasksBlizzard_802C2248 = 0x802C2248;
constexpr u32 itDuorasksBlizzard_802C2358 = 0x802C2358;
constexpr u32 itDuorasksBlizzard_UnkMotion0_Anim = 0x802C2380;
constexpr u32 itDuorasksBlizzard_UnkMotion0_Phys = 0x802C23B4;
constexpr u32 itDuorasksBlizzard_UnkMotion0_Coll = 0x802C23D4;
constexpr u32 itDuorasksBlizzard_DmgDealt = 0x802C2424;
constexpr u32 itDuorasksBlizzard_Reflected = 0x802C242C;
constexpr u32 itDuorasksBlizzard_Clanked = 0x802C244C;
constexpr u32 itDuorasksBlizzard_HitShield = 0x802C2454;
constexpr u32 itDuorasksBlizzard_Absorbed = 0x802C245C;
constexpr u32 itDuorasksBlizzard_ShieldBounced = 0x802C2464;
constexpr u32 itDuorasksBlizzard_EvtUnk = 0x802C246C;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace it = item;

// The flake's attribute block (kind data +4).
namespace attr {
constexpr u32 life = 0x00;        // f32 frames
constexpr u32 speed = 0x04;       // f32
constexpr u32 drift = 0x08;       // f32, added to the vertical velocity every frame
constexpr u32 angle_low = 0x0C;   // f32 radians, before mirroring
constexpr u32 angle_high = 0x10;  // f32 radians
}  // namespace attr

constexpr u32 kCommonScale = 0x60;  // f32 of the common attributes, the model scale

// The flake's kind-specific words.
constexpr u32 kScale = 0xDD4;              // f32, the common attributes' scale
constexpr FlagBit kLaunched{0xDD8, 0x80};  // read by no function of the unit

constexpr u32 kFlakeKind = 107;
constexpr u32 kSpawnFrame = 0x88, kDesc = 0x20, kLaunchFrame = 0x28;
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;

void itDuorasksBlizzard_Spawn(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kFlakeKind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  set_flag(cpu, ip, kLaunched, false);
  store_f32(cpu, ip + kScale, f32_at(cpu, word(cpu, ip + it::attrs) + kCommonScale));
  call_from<kBody, at::itDuorasksBlizzard_802C2248>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// A random angle inside the fan, mirrored unless the flake faces right, a
// quarter turn down, brought into [0, 2 pi] one turn at a time.
f64 launch_angle(Cpu& cpu, u32 ip, u32 attrs) {
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 low = f32_at(cpu, attrs + attr::angle_low);
  const f64 a = ppc::fmadds(ppc::fsubs(f32_at(cpu, attrs + attr::angle_high), low), cpu.regs.fpr[1].ps0, low);
  const f64 s = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? a : ppc::fneg(a);
  f64 angle = ppc::frsp(ppc::fsub(s, ppc::fdiv(kPi, 2.0)));
  while (fcmp_less(cpu.regs, angle, 0.0)) angle = ppc::frsp(ppc::fadd(angle, kTwoPi));
  while (fcmp_greater(cpu.regs, angle, kTwoPi)) angle = ppc::frsp(ppc::fsub(angle, kTwoPi));
  return angle;
}

void itDuorasksBlizzard_802C2248(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const f64 angle = launch_angle(cpu, ip, attrs);
  const f64 cos = angled_launch::call_of_angle(cpu, angled_launch::calls::cosf, angle);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), cos));
  const f64 sin = angled_launch::call_of_angle(cpu, angled_launch::calls::sinf, angle);
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, attrs + attr::speed), sin));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  set_flag(cpu, ip, kLaunched, true);
  call_from<kBody, at::itDuorasksBlizzard_802C2358>(cpu, {gobj});
}

void itDuorasksBlizzard_UnkMotion0_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, attrs + attr::drift)));
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itDuorasksBlizzard_Spawn, itDuorasksBlizzard_Spawn, rk::r3},
    {at::itDuorasksBlizzard_802C2248, itDuorasksBlizzard_802C2248, rk::none},
    {at::itDuorasksBlizzard_802C2358, item_kind::enter_state<0, 2>, rk::none},
    {at::itDuorasksBlizzard_UnkMotion0_Anim, short_lived_item::life_checked_countdown, rk::r3},
    {at::itDuorasksBlizzard_UnkMotion0_Phys, itDuorasksBlizzard_UnkMotion0_Phys, rk::none},
    {at::itDuorasksBlizzard_UnkMotion0_Coll, short_lived_item::ends_on_wall_or_ceiling, rk::r3},
    {at::itDuorasksBlizzard_DmgDealt, rt::return_one_port, rk::r3},
    {at::itDuorasksBlizzard_Reflected, item_shared::reflected, rk::r3},
    {at::itDuorasksBlizzard_Clanked, rt::return_one_port, rk::r3},
    {at::itDuorasksBlizzard_HitShield, rt::return_one_port, rk::r3},
    {at::itDuorasksBlizzard_Absorbed, rt::return_one_port, rk::r3},
    {at::itDuorasksBlizzard_ShieldBounced, rt::return_one_port, rk::r3},
    {at::itDuorasksBlizzard_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itduorasksblizzard
