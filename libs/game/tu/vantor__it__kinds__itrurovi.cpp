// The mushroom: spawned facing the stage's centre, it falls, then walks the
// floor at its own speed, turning back at walls, and is gone once its hitbox
// has hit; the fighters' size change reads its animation words.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/floor_walker_steps.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itrurovi {
namespace {

namespace at {
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D78C = 0x8026D78C;
constexpr u32 it_8026E7E0 = 0x8026E7E0;
constexpr u32 it_80293660 = 0x80293660;
constexpr u32 itRurovi_Logic26_Spawned = 0x8029367C;
constexpr u32 it_802936E4 = 0x802936E4;
constexpr u32 itRurovi_UnkMotion0_Anim = 0x80293754;
constexpr u32 itRurovi_UnkMotion0_Phys = 0x8029375C;
constexpr u32 itRurovi_UnkMotion0_Coll = 0x80293798;
constexpr u32 it_8029385C = 0x8029385C;
constexpr u32 it_80293884 = 0x80293884;
constexpr u32 itRurovi_UnkMotion1_Anim = 0x802938AC;
constexpr u32 itRurovi_UnkMotion1_Phys = 0x802938B4;
constexpr u32 itRurovi_UnkMotion1_Coll = 0x80293964;
constexpr u32 itRurovi_Logic26_DmgDealt = 0x802939E0;
constexpr u32 itRurovi_Logic26_EvtUnk = 0x802939E8;
constexpr u32 it_804D6D24 = 0x804D6D24;
}  // namespace at

namespace it = item;
namespace fw = floor_walker;

// The mushroom's attribute block (kind data +4).
namespace attr {
constexpr u32 walk_speed = 0x00;  // f32
constexpr u32 air_decel = 0x04;   // f32, of the horizontal speed per frame while falling
constexpr u32 anims = 0x08;       // words, the fighters' size-change animations
}  // namespace attr

// The mushroom's entry in the per-kind item data table.
constexpr u32 kKindDataEntry = 0x68;

constexpr u32 kWalk = 0, kFall = 1;
constexpr u32 kFromGround = 0x11;
constexpr u32 kLandingSound = 0x107, kSoundVolume = 0x7F, kSoundPan = 0x40;

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

u32 call_gobj(Cpu& cpu, u32 target, u32 gobj) { return call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// r3 = i; r3 back = the attribute block's i-th animation word, the block
// found through the per-kind item data (the index is not checked).
void it_80293660(Cpu& cpu) {
  const u32 table = word(cpu, sda_address(cpu, at::it_804D6D24));
  const u32 attrs = word(cpu, word(cpu, table + kKindDataEntry) + 4);
  cpu.regs.gpr[3] = word(cpu, attrs + attr::anims + 4 * cpu.regs.gpr[3]);
}

void itRurovi_Logic26_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  fw::start(cpu, gobj_user_data(cpu, gobj));
  call_gobj(cpu, at::it_8029385C, gobj);
}

// Landed: it sets off at its speed, with the landing sound.
void it_802936E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  fw::set_off(cpu, ip);
  call_gobj(cpu, at::it_8026B390, gobj);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kLandingSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kWalk, kFromGround});
}

// On the ground it walks at its speed the way it faces, along the floor.
void itRurovi_UnkMotion0_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (fw::in_air(cpu, ip)) return;
  store_f32(cpu, ip + fw::speed,
            ppc::fmuls(single(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed), single(cpu, ip + it::facing)));
  fw::speed_to_velocity(cpu, ip);
}

void itRurovi_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026D78C>(cpu, {gobj, at::it_80293884});
  if (!fw::in_air(cpu, ip)) fw::follow_contacts(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// Falling, the horizontal speed runs down to 0.0.
void itRurovi_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  rt::Regs& r = cpu.regs;
  item_shared::fall_by_attributes(cpu, gobj);
  const f64 v = single(cpu, ip + it::vel), d = single(cpu, item::kind_attrs(cpu, ip) + attr::air_decel);
  if (fcmp_less(r, ppc::fabs(v), d)) {
    store_f32(cpu, ip + it::vel, 0.0);
    return;
  }
  if (fcmp_greater(r, v, 0.0)) store_f32(cpu, ip + it::vel, ppc::fsubs(v, d));
  const f64 now = single(cpu, ip + it::vel);
  if (fcmp_less(r, now, 0.0)) store_f32(cpu, ip + it::vel, ppc::fadds(now, d));
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

constexpr Port kPorts[] = {
    {at::it_80293660, it_80293660, rk::r3},
    {at::itRurovi_Logic26_Spawned, itRurovi_Logic26_Spawned, rk::none},
    {at::it_802936E4, it_802936E4, rk::none},
    {at::itRurovi_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itRurovi_UnkMotion0_Phys, itRurovi_UnkMotion0_Phys, rk::none},
    {at::itRurovi_UnkMotion0_Coll, itRurovi_UnkMotion0_Coll, rk::r3},
    {at::it_8029385C, ik::enter_fall, rk::none},
    {at::it_80293884, ik::enter_state<kFall, kFromGround>, rk::none},
    {at::itRurovi_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itRurovi_UnkMotion1_Phys, itRurovi_UnkMotion1_Phys, rk::none},
    {at::itRurovi_UnkMotion1_Coll, fw::air_collision<at::it_8026E7E0, at::it_802936E4>, rk::r3},
    {at::itRurovi_Logic26_DmgDealt, rt::return_one_port, rk::r3},
    {at::itRurovi_Logic26_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itrurovi
