/*
 * Reduces a collision record's contact flags to 0 or 1 in r3: the sign of each velocity component
 * picks one mask per axis, and a bit left under either mask counts.
 */
#include "game/shared/move_dir_contact.h"

#include "game/guest_data.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {
namespace {

namespace at {
constexpr u32 it_8026DA08 = 0x8026DA08;
}  // namespace at

constexpr u32 kFrame = 0x28;
constexpr u32 kCeiling = 0x6000, kFloor = 0x18000;
constexpr u32 kWallPlusX = 0x003F, kWallMinusX = 0x0FC0;

}  // namespace

void it_coll_hit_in_move_dir(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  // Both arguments leave r3 and r4 before the guest call, which may overwrite those registers.
  const u32 gobj = cpu.regs.gpr[3], coll = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026DA08>(cpu, {gobj});
  const u32 flags = coll + coll_data::env_flags;
  const bool rising = fcmp_greater(cpu.regs, f32_at(cpu, ip + item::vel + 4), 0.0);
  const u32 vertical = rt::read32(cpu, flags) & (rising ? kCeiling : kFloor);
  // A speed of exactly 0 counts as leftward, so flags 0x0040 then give 1 and flags 0x0001 give 0.
  const bool rightward = fcmp_greater(cpu.regs, f32_at(cpu, ip + item::vel), 0.0);
  const u32 horizontal = rt::read32(cpu, flags) & (rightward ? kWallPlusX : kWallMinusX);
  cpu.regs.gpr[3] = (vertical | horizontal) != 0 ? 1 : 0;
}

}  // namespace korv::game
