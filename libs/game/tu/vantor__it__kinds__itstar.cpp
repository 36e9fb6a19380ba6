// The bouncing star: a random direction at spawn, a fresh launch at every
// floor contact, walls turn it round and ceilings stop its rise.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itstar {
namespace {

namespace at {
// Keeps a star bouncing in a single state by rewriting its velocity on contact. Spawning picks a
// sign, stores it in bounce_dir and launches; gravity then acts each frame, and the collision
// callback relaunches from the floor, mirrors at walls and cuts the rise at ceilings. The sign
// lives in the Item record because each launch works out horizontal speed afresh from it, not from
// the current velocity.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_802763E0 = 0x802763E0;
constexpr u32 itStar_Logic10_Spawned = 0x80284644;
constexpr u32 it_802846D4 = 0x802846D4;
constexpr u32 itStar_UnkMotion0_Anim = 0x802846FC;
constexpr u32 itStar_UnkMotion0_Phys = 0x80284704;
constexpr u32 itStar_UnkMotion0_Coll = 0x80284734;
constexpr u32 itStar_Logic10_DmgDealt = 0x8028482C;
constexpr u32 itStar_Logic10_EvtUnk = 0x80284834;
}  // namespace at

namespace it = item;

// The star's attribute block (kind data +4).
namespace attr {
constexpr u32 horizontal_speed = 0x10;  // f32, times bounce_dir
constexpr u32 launch_speed = 0x14;      // f32
}  // namespace attr

// The star's variable in the Item record.
namespace var {
constexpr u32 bounce_dir = 0xDD4;  // f32, +1 or -1
}  // namespace var

constexpr u32 kOnlyState = 0;
constexpr u32 kBounceSound = 250, kSoundVolume = 0x7F, kSoundPan = 0x40;

// The launch: horizontal speed by the direction, the vertical launch speed.
void launch(Cpu& cpu, u32 ip) {
  // Sets x and y only and leaves z as it was, which is why the spawn clears z itself.
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, attrs + attr::horizontal_speed), f32_at(cpu, ip + var::bounce_dir)));
  store_f32(cpu, ip + it::vel + 4, f32_at(cpu, attrs + attr::launch_speed));
}

void itStar_Logic10_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  // Has to come before the launch, which multiplies by it: a zero draw gives -1.0, anything else
  // 1.0.
  store_f32(cpu, ip + var::bounce_dir, call_TUL_Randi(cpu, 2) != 0 ? 1.0 : -1.0);
  launch(cpu, ip);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  call_from<kBody, at::it_802846D4>(cpu, {gobj});
}

void it_802846D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Item_80268E5C>(cpu, {cpu.regs.gpr[3], kOnlyState, 2});
}

void itStar_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  // Both are read before the first call, since the calls below reuse r3 for their argument and
  // result.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  bool touched = false;
  if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
    launch(cpu, ip);
    // Enters the same state again, but with options 0x11 where the spawn's entry passes 2.
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kOnlyState, 0x11});
    touched = true;
  }
  if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    // The sign and the velocity must turn together. With speed 1.5 and sign 1.0, a wall gives -1.0
    // and -1.5, and the next launch again gives -1.5; turning the velocity alone would send that
    // launch back toward the wall.
    store_f32(cpu, ip + var::bounce_dir, ppc::fneg(f32_at(cpu, ip + var::bounce_dir)));
    store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
    touched = true;
  }
  if (call_from<kBody, at::it_802763E0>(cpu, {gobj}) != 0) {
    // Only a rise is cut: 2.0 becomes 0.0, while -1.0 stays. As this follows the floor check, it
    // also cancels an upward launch made in the same frame.
    if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) store_f32(cpu, ip + it::vel + 4, 0.0);
  } else if (!touched) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Reached once however many surfaces were touched, so a corner gives one sound. It takes the
  // Item record, not the gobj.
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kBounceSound, kSoundVolume, kSoundPan});
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itStar_Logic10_Spawned, itStar_Logic10_Spawned, rk::none},
    {at::it_802846D4, it_802846D4, rk::none},
    {at::itStar_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itStar_UnkMotion0_Phys, item_kind::gravity, rk::none},
    {at::itStar_UnkMotion0_Coll, itStar_UnkMotion0_Coll, rk::r3},
    {at::itStar_Logic10_DmgDealt, rt::return_one_port, rk::r3},
    {at::itStar_Logic10_EvtUnk, item_shared::evt_unk, rk::none},
};
// Guards the rising address order of the rows at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itstar
