// The creature that lands and throws leaves forward at the marks of its
// attack animation, replaying it a configured number of times before it
// leaves, moved by its animation's root motion under a gravity of its own;
// and the leaf, which flies straight until its life runs out or it touches
// the stage.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/collision_by_mode.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_launch.h"
#include "game/shared/creature_root_motion.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itpeltra {
namespace {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80274C60 = 0x80274C60;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 it_802C9588 = 0x802C9588;
constexpr u32 it_802C9618 = 0x802C9618;
constexpr u32 itPeltra_Logic1_EvtUnk = 0x802C961C;
constexpr u32 it_802C963C = 0x802C963C;
constexpr u32 it_802C9670 = 0x802C9670;
constexpr u32 itPeltra_UnkMotion0_Anim = 0x802C96CC;
constexpr u32 itPeltra_UnkMotion0_Phys = 0x802C9798;
constexpr u32 itPeltra_UnkMotion0_Coll = 0x802C9850;
constexpr u32 it_802C989C = 0x802C989C;
constexpr u32 it_802C98E4 = 0x802C98E4;
constexpr u32 itPeltra_UnkMotion1_Anim = 0x802C990C;
constexpr u32 itPeltra_UnkMotion1_Phys = 0x802C9970;
constexpr u32 itPeltra_UnkMotion1_Coll = 0x802C9A28;
constexpr u32 it_802C9A74 = 0x802C9A74;
constexpr u32 itPeltra_UnkMotion2_Anim = 0x802C9AB4;
constexpr u32 itPeltra_UnkMotion2_Phys = 0x802C9AD8;
constexpr u32 itPeltra_UnkMotion2_Coll = 0x802C9AF8;
constexpr u32 it_802C9B20 = 0x802C9B20;
constexpr u32 itPeltraLeaf_Logic30_Spawned = 0x802C9C20;
constexpr u32 itPeltraLeaf_Logic30_HitShield = 0x802C9C78;
constexpr u32 itPeltraLeaf_Logic30_EvtUnk = 0x802C9C80;
constexpr u32 itPeltraLeaf_Logic30_Reflected = 0x802C9CA0;
constexpr u32 it_802C9CC0 = 0x802C9CC0;
constexpr u32 itPeltraleaf_UnkMotion0_Anim = 0x802C9CE8;
constexpr u32 itPeltraleaf_UnkMotion0_Phys = 0x802C9D1C;
constexpr u32 itPeltraleaf_UnkMotion0_Coll = 0x802C9D20;
}  // namespace at

namespace it = item;

// Peltra's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;   // f32
constexpr u32 extra_plays = 0x4;   // s32, further plays of the attack animation
constexpr u32 leaf_forward = 0x8;  // f32, times the facing
constexpr u32 leaf_up = 0xC;       // f32
constexpr u32 leaf_speed = 0x10;   // f32, times the facing
}  // namespace attr

// The leaf's attribute block.
namespace leaf_attr {
constexpr u32 life = 0x0;  // f32 frames
}  // namespace leaf_attr

// Peltra's variables.
constexpr u32 kPlaysLeft = 0xE34;             // s32, -1 until the attack first starts
constexpr u32 kFallSpeed = 0xE38;             // f32, its own vertical speed
constexpr FlagBit kLeafMark{it::xDBC, 0x80};  // raised by the animation script
constexpr u32 kNotYetAttacking = 0xFFFFFFFF;

constexpr u32 kAttack = 0, kArriving = 2;
constexpr u32 kLeafKind = 191;
constexpr u32 kReleaseSound = 10001, kThrowSound = 10000, kSoundVolume = 127, kSoundPan = 64;

// Where the leaf's spawn descriptor lies, from r1.
constexpr u32 kLeafDesc = 0x10;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

// The attack state (its animation from the start) with the leaf hook.
void attack_again(Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kAttack, 2});
  set_word(cpu, ip + it::state_hooks, at::it_802C989C);
}

void it_802C9588(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_80279C48>(cpu, {gobj});
  set_word(cpu, ip + kPlaysLeft, kNotYetAttacking);
  set_flag(cpu, ip, kLeafMark, false);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  store_f32(cpu, ip + kFallSpeed, 0.0);
  call_from<kBody, at::it_802C9A74>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kReleaseSound, kSoundVolume, kSoundPan});
}

void it_802C9670(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + kPlaysLeft) == kNotYetAttacking)
    set_word(cpu, ip + kPlaysLeft, word(cpu, item::kind_attrs(cpu, ip) + attr::extra_plays));
  attack_again(cpu, gobj, ip);
}

// At each end of the attack animation: again while plays are left, else
// the leaving state; r3 = 0.
void itPeltra_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  creature::root_motion_step(cpu, gobj, ip);
  if (animation_ended(cpu, gobj)) {
    const i32 left = i32(word(cpu, ip + kPlaysLeft));
    if (left <= 0) {
      set_word(cpu, ip + kPlaysLeft, 0);
      call_from<kBody, at::it_802C98E4>(cpu, {gobj});
    } else {
      set_word(cpu, ip + kPlaysLeft, u32(left - 1));
      attack_again(cpu, gobj, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Root-motion velocity, then in the air the item core's gravity rule on
// Peltra's own vertical speed, which becomes velocity y; on the ground that
// speed is 0.0.
void own_gravity_phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  if (word(cpu, ip + it::coll_mode) != 1) {
    store_f32(cpu, ip + kFallSpeed, 0.0);
    return;
  }
  const u32 common = word(cpu, ip + it::attrs);
  const f64 g = f32_at(cpu, common + item_attrs::gravity), v = f32_at(cpu, ip + kFallSpeed);
  if (fcmp_less(r, g, 0.0) == fcmp_less(r, v, 0.0)) {
    store_f32(cpu, ip + kFallSpeed, ppc::fsubs(v, g));
  } else {
    const f64 speed = fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v;
    if (fcmp_less(r, speed, f32_at(cpu, common + item_attrs::fall_speed_limit)))
      store_f32(cpu, ip + kFallSpeed, ppc::fsubs(v, g));
  }
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, ip + kFallSpeed));
}

void it_802C989C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (!flag(cpu, ip, kLeafMark)) return;
  call_from<kBody, at::it_802C9B20>(cpu, {gobj});
  set_flag(cpu, ip, kLeafMark, false);
}

// The leaving animation: root motion, then the end of the creature once it
// has run out.
void itPeltra_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  creature::root_motion_step(cpu, gobj, item_of(cpu, gobj));
  cpu.regs.gpr[3] = animation_ended(cpu, gobj) ? 1 : 0;
}

void it_802C9A74(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802762BC>(cpu, {item_of(cpu, gobj)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kArriving, 2});
}

// One leaf from in front of Peltra along its facing; the throw sound only
// for a leaf made.
void it_802C9B20(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  const u32 desc = cpu.regs.gpr[1] + kLeafDesc;
  creature::launch_point(cpu, desc, ip, f32_at(cpu, attrs + attr::leaf_forward), f32_at(cpu, ip + it::facing),
                         f32_at(cpu, attrs + attr::leaf_up));
  call_from<kBody, at::it_8026BB88>(cpu, {gobj, desc + d::x14});
  store_f32(cpu, desc + d::facing, f32_at(cpu, ip + it::facing));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  creature::launch_along_facing(cpu, desc, f32_at(cpu, attrs + attr::leaf_speed), f32_at(cpu, ip + it::facing));
  set_word(cpu, desc + d::hit_group, 0);
  set_word(cpu, desc + d::kind, kLeafKind);
  creature::launched_by(cpu, desc, ip, gobj);
  if (call_from<kBody, at::Item_80268B18>(cpu, {desc}) != 0)
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kThrowSound, kSoundVolume, kSoundPan});
}

void itPeltraLeaf_Logic30_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + leaf_attr::life));
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::it_802C9CC0>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::it_80274C60>(cpu, {gobj});
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802C9588, it_802C9588, rk::none},
    {at::it_802C9618, creature::returns_at_once, rk::none},
    {at::itPeltra_Logic1_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802C963C, creature::stop_then<at::it_802C9670, 32>, rk::none},
    {at::it_802C9670, it_802C9670, rk::none},
    {at::itPeltra_UnkMotion0_Anim, itPeltra_UnkMotion0_Anim, rk::r3},
    {at::itPeltra_UnkMotion0_Phys, own_gravity_phys, rk::none},
    {at::itPeltra_UnkMotion0_Coll, item_kind::collide_by_mode<at::it_802C9618>, rk::r3},
    {at::it_802C989C, it_802C989C, rk::none},
    {at::it_802C98E4, item_kind::enter_state<1, 2>, rk::none},
    {at::itPeltra_UnkMotion1_Anim, itPeltra_UnkMotion1_Anim, rk::r3},
    {at::itPeltra_UnkMotion1_Phys, own_gravity_phys, rk::none},
    {at::itPeltra_UnkMotion1_Coll, item_kind::collide_by_mode<at::it_802C9618>, rk::r3},
    {at::it_802C9A74, it_802C9A74, rk::none},
    {at::itPeltra_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itPeltra_UnkMotion2_Phys, creature::falling_step, rk::none},
    {at::itPeltra_UnkMotion2_Coll, creature::release_landing_step<at::it_802C963C>, rk::r3},
    {at::it_802C9B20, it_802C9B20, rk::none},
    {at::itPeltraLeaf_Logic30_Spawned, itPeltraLeaf_Logic30_Spawned, rk::none},
    {at::itPeltraLeaf_Logic30_HitShield, creature::returns_zero, rk::r3},
    {at::itPeltraLeaf_Logic30_EvtUnk, creature::forget_departing, rk::none},
    {at::itPeltraLeaf_Logic30_Reflected, item_shared::reflected, rk::r3},
    {at::it_802C9CC0, item_kind::enter_state<0, 2>, rk::none},
    {at::itPeltraleaf_UnkMotion0_Anim, creature::test_then_count_down, rk::r3},
    {at::itPeltraleaf_UnkMotion0_Phys, creature::returns_at_once, rk::none},
    {at::itPeltraleaf_UnkMotion0_Coll, item_kind::pass_on<at::it_8026DFB0>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpeltra
