// The bouncing fireball of two fighters' neutral special: its launch at the
// kind's speed and angle, the lifetime, the bounce off every surface with its
// sound and effect, and the end of a bounce left too slow or of a hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/angled_launch.h"
#include "game/shared/bounce_speed.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itbellunfireball {
namespace {

namespace at {
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D9A0 = 0x8026D9A0;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 it_8029B6F8 = 0x8029B6F8;
constexpr u32 it_8029B7C0 = 0x8029B7C0;
constexpr u32 itBellunfireball_UnkMotion0_Anim = 0x8029B868;
constexpr u32 itBellunfireball_UnkMotion0_Phys = 0x8029B8A0;
constexpr u32 itBellunfireball_UnkMotion0_Coll = 0x8029B8EC;
constexpr u32 itBellunFireball_Logic87_DmgDealt = 0x8029BA38;
constexpr u32 itBellunFireball_Logic87_Reflected = 0x8029BA40;
constexpr u32 itBellunFireball_Logic87_Clanked = 0x8029BA60;
constexpr u32 itBellunFireball_Logic87_HitShield = 0x8029BA68;
constexpr u32 itBellunFireball_Logic87_Absorbed = 0x8029BA70;
constexpr u32 itBellunFireball_Logic87_ShieldBounced = 0x8029BA78;
constexpr u32 itBellunFireball_Logic87_EvtUnk = 0x8029BA98;
}  // namespace at

namespace it = item;

// The fireball's attribute block (kind data +4).
namespace attr {
constexpr u32 least_speed = 0x10;  // f32, below which a bounce ends it
}  // namespace attr

constexpr u32 kSpawnFrame = 120, kDesc = 0x18, kLaunchFrame = 48, kBounceFrame = 48;

// The first kind plays a sound at each bounce and has an effect of its own.
constexpr u32 kSoundingKind = 48;
constexpr u32 kBounceSound = 180025, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kSoundingEffect = 1147, kOtherEffect = 1184;
constexpr u32 kFollowJoint = 1;  // efAsync_Spawn's attachment: a joint the effect follows

// Spawns and launches one fireball: owner in r3, start in r4, kind in r5, facing in f1. r is a
// live view of the registers, not a copy, so the arguments go into locals before the first call
// can overwrite them. No result is promised to the caller.
void it_8029B6F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], kind = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  // The start's z is replaced by 0 here, where the cape keeps it, so the fireball starts in the z
  // = 0 plane.
  projectile_spawn::fill_head(cpu, desc, kind, start, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  // The launch goes through its guest address, which kPorts ties to the function below, and comes
  // before the other two calls.
  call_from<kBody, at::it_8029B7C0>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::it_802750F8>(cpu, {gobj});
}

void it_8029B7C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLaunchFrame);
  // The launch is a port of its own, so it can also be called at its address without a spawn.
  angled_launch::launch_steps(cpu, cpu.regs.gpr[3]);
}

void itBellunfireball_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The result of this step is not used; it runs before it_8027781C is asked whether the fireball
  // bounced.
  call_from<kBody, at::it_8026D9A0>(cpu, {gobj});
  // 0 means no bounce this frame: the fireball flies on, with no sound or effect.
  if (call_from<kBody, at::it_8027781C>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 joint = gobj_object(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The comparison is strict: with a least speed of, say, 0.5, a bounce left at 0.4 returns 1 and
  // ends the fireball, while exactly 0.5 goes on. Returning here also skips the sound and the
  // effect, so a bounce that is too slow is silent.
  if (fcmp_greater(cpu.regs, f32_at(cpu, attrs + attr::least_speed), bounced_planar_speed(cpu, ip))) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 effect = kOtherEffect;
  // Kind 48 plays the sound and swaps effect 1184 for 1147; another kind keeps the default and
  // makes no sound here.
  if (word(cpu, ip + it::kind) == kSoundingKind) {
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBounceSound, kSoundVolume, kSoundPan});
    effect = kSoundingEffect;
  }
  // Cleared right before the spawn, because the sound call above may have left the flag in another
  // state.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, ip + it::effect_queue, kFollowJoint, effect, joint});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Dealing damage, clanking, hitting a shield and being absorbed share one body that answers 1, the
// same answer a bounce that is too slow gives. Reflection and a shield bounce go to shared item
// handlers instead. Anim and Phys are shared code too, so editing them reaches beyond the
// fireball.
constexpr Port kPorts[] = {
    {at::it_8029B6F8, it_8029B6F8, rk::none},
    {at::it_8029B7C0, it_8029B7C0, rk::none},
    {at::itBellunfireball_UnkMotion0_Anim, item_kind::lifetime_step, rk::r3},
    {at::itBellunfireball_UnkMotion0_Phys, item_shared::flight_physics, rk::none},
    {at::itBellunfireball_UnkMotion0_Coll, itBellunfireball_UnkMotion0_Coll, rk::r3},
    {at::itBellunFireball_Logic87_DmgDealt, rt::return_one_port, rk::r3},
    {at::itBellunFireball_Logic87_Reflected, item_shared::reflected, rk::r3},
    {at::itBellunFireball_Logic87_Clanked, rt::return_one_port, rk::r3},
    {at::itBellunFireball_Logic87_HitShield, rt::return_one_port, rk::r3},
    {at::itBellunFireball_Logic87_Absorbed, rt::return_one_port, rk::r3},
    {at::itBellunFireball_Logic87_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itBellunFireball_Logic87_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new row goes in by its address, not by topic; the build fails otherwise.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbellunfireball
