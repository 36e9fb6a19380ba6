// The target of the target-test stages: fixed to a joint of the stage model,
// it follows that joint every frame and counts itself off when hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/stop_into_state0.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itmato {
namespace {

namespace at {
// Keeps the item's position equal to that of one joint. The setup at it_802D84F8 clears a few
// fields and then enters state 0 through it_802D8554; from there the physics callback refreshes
// the position, while animation and collision just return zero. The joint comes from a word in the
// item that is read but not written here.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_801C4338 = 0x801C4338;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_802D84F8 = 0x802D84F8;
constexpr u32 it_802D8554 = 0x802D8554;
constexpr u32 itZazi_UnkMotion0_Anim = 0x802D858C;
constexpr u32 itZazi_UnkMotion0_Phys = 0x802D8594;
constexpr u32 itZazi_UnkMotion0_Coll = 0x802D85EC;
constexpr u32 it_802D85F4 = 0x802D85F4;
}  // namespace at

namespace it = item;

// The stage joint the target follows (set by its creator).
constexpr u32 kStageJoint = item_enemy::creator_word;
constexpr FlagBit kDccBit{0xDCC, 0x10};

void it_802D84F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, kDccBit, false);
  // Comes last, so the cleared fields are in place when state 0 is entered.
  call_from<kBody, at::it_802D8554>(cpu, {gobj});
}

void itZazi_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), joint = word(cpu, ip + kStageJoint);
  // Without a joint the item keeps the position it already has.
  if (joint == 0) return;
  // The point takes bytes 0x10 to 0x1B of the 40-byte guest frame opened above.
  const u32 point = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, point});
  // Twelve bytes are three floats, so x, y and z are all replaced and no earlier movement adds up.
  rt::guest_memmove(cpu, ip + it::pos, point, 12);
}

void it_802D85F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Ground_801C4338>(cpu);
  // Written after the call, which may leave its own value in r3.
  cpu.regs.gpr[3] = 1;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802D84F8, it_802D84F8, rk::none},
    {at::it_802D8554, item_stop::stop_into_state0, rk::none},
    {at::itZazi_UnkMotion0_Anim, creature::returns_zero, rk::r3},
    {at::itZazi_UnkMotion0_Phys, itZazi_UnkMotion0_Phys, rk::none},
    {at::itZazi_UnkMotion0_Coll, creature::returns_zero, rk::r3},
    {at::it_802D85F4, it_802D85F4, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmato
