// The fireball of a fighter's neutral special: its launch straight ahead at
// the kind's speed, the lifetime, the bounce off every surface with an
// effect, and the end of a bounce left too slow or of a hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/bounce_speed.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itjaskelfireball {
namespace {

namespace at {
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 it_802C01AC = 0x802C01AC;
constexpr u32 it_802C027C = 0x802C027C;
constexpr u32 itJaskelfireball_UnkMotion0_Anim = 0x802C02E4;
constexpr u32 itJaskelfireball_UnkMotion0_Phys = 0x802C031C;
constexpr u32 itJaskelfireball_UnkMotion0_Coll = 0x802C0368;
constexpr u32 itJaskelFireball_Logic89_DmgDealt = 0x802C0490;
constexpr u32 itJaskelFireball_Logic89_Reflected = 0x802C0498;
constexpr u32 itJaskelFireball_Logic89_Clanked = 0x802C04B8;
constexpr u32 itJaskelFireball_Logic89_HitShield = 0x802C04C0;
constexpr u32 itJaskelFireball_Logic89_Absorbed = 0x802C04C8;
constexpr u32 itJaskelFireball_Logic89_ShieldBounced = 0x802C04D0;
constexpr u32 itJaskelFireball_Logic89_EvtUnk = 0x802C04F0;
}  // namespace at

namespace it = item;

// The fireball's attribute block (kind data +4).
namespace attr {
constexpr u32 speed = 0x0;        // f32, along the facing
constexpr u32 life = 0x4;         // f32 frames
constexpr u32 least_speed = 0xC;  // f32, below which a bounce ends it
}  // namespace attr

constexpr u32 kSpawnFrame = 0x80, kDesc = 0x20;

// The owner's own kind marks its bounces with an effect of its own.
constexpr u32 kOwnKind = 105;
constexpr u32 kOwnEffect = 1288, kOtherEffect = 1202;
constexpr u32 kFollowJoint = 1;  // efAsync_Spawn's attachment: a joint the effect follows

// Guest arguments arrive as owner in r3, start point in r4, item kind in r5 and facing in f1. They
// are copied to locals first because the calls below reuse those registers.
void it_802C01AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  // The spawn descriptor lives in this function's own guest frame, so r1 has to be read after
  // frame_enter has moved it.
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, owner);
  // A result of 0 means no item was created, so neither the launch nor the two registration calls
  // may run on it.
  if (gobj == 0) return;
  call_from<kBody, at::it_802C027C>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
}

void it_802C027C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802C027C));
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Facing supplies the sign: a speed of 2.0 with facing -1.0 stores -2.0 in x. With y and z
  // zeroed below, the launch is level.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::life)});
  // State 0 is entered last, once velocity and lifetime are in place; its callbacks are the
  // UnkMotion0 ports in the table.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// Leaves 0 in r3 while the fireball goes on and 1 when it is to end. The rebound speed is worked
// out only after it_8027781C reports a bounce, so a frame without one returns early with no effect
// spawned.
void itJaskelfireball_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::itJaskelfireball_UnkMotion0_Coll));
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026D9A0>(cpu, {gobj});
  if (call_from<kBody, at::it_8027781C>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), joint = gobj_object(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The comparison is strict: with a least speed of 0.5, a rebound at 0.4 returns 1 and shows no
  // effect, while one at exactly 0.5 carries on.
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::least_speed), bounced_planar_speed(cpu, ip))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The kind was chosen by the caller of the spawn, so this test is what tells the fireballs
  // sharing this code apart: 105 gets effect 1288, any other kind 1202.
  const u32 effect = word(cpu, ip + it::kind) == kOwnKind ? kOwnEffect : kOtherEffect;
  const u32 queue = gobj_user_data(cpu, gobj) + it::effect_queue;
  // A variadic PowerPC call reads a condition register bit to learn whether float registers carry
  // arguments. This call passes only integers and addresses, so the bit is cleared just before it.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, queue, kFollowJoint, effect, joint});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Pairs each guest address with its host function and says whether a result comes back in r3.
// Damage dealt, clank, shield hit and absorption all simply return 1, the same value a too slow
// bounce gives.
constexpr Port kPorts[] = {
    {at::it_802C01AC, it_802C01AC, rk::none},
    {at::it_802C027C, it_802C027C, rk::none},
    {at::itJaskelfireball_UnkMotion0_Anim, item_kind::lifetime_step, rk::r3},
    {at::itJaskelfireball_UnkMotion0_Phys, item_shared::flight_physics, rk::none},
    {at::itJaskelfireball_UnkMotion0_Coll, itJaskelfireball_UnkMotion0_Coll, rk::r3},
    {at::itJaskelFireball_Logic89_DmgDealt, rt::return_one_port, rk::r3},
    {at::itJaskelFireball_Logic89_Reflected, item_shared::reflected, rk::r3},
    {at::itJaskelFireball_Logic89_Clanked, rt::return_one_port, rk::r3},
    {at::itJaskelFireball_Logic89_HitShield, rt::return_one_port, rk::r3},
    {at::itJaskelFireball_Logic89_Absorbed, rt::return_one_port, rk::r3},
    {at::itJaskelFireball_Logic89_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itJaskelFireball_Logic89_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new entry has to go in at its place by guest address; out of order, the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itjaskelfireball
