// The first boss kind's back airplane 2: its horizontal chase of the
// nearest opponent, and the entry of back airplane 3 at a fixed point.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane2 {
namespace {

namespace at {
// Runs the chase of state 368 and the step from it into state 369. Each physics call finds the
// boss's attribute block through the object in r3 and hands its tracking limit to
// ftBossLib_8015BF74. When the animation of state 368 ends, its callback clears the horizontal
// velocity and calls ftVt_MS_368_80153A64, which changes the state, puts the boss at a fixed point
// and brings it to rest.
constexpr u32 ftVt_BackAirplane2_IASA = 0x801539EC;
constexpr u32 ftVt_BackAirplane2_Phys = 0x80153A30;
constexpr u32 ftVt_BackAirplane2_Coll = 0x80153A60;
constexpr u32 ftVt_MS_368_80153A64 = 0x80153A64;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
}  // namespace at

constexpr u32 kAirplane3State = 369;

void ftVt_BackAirplane2_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 attributes = boss_states::boss_attributes(cpu, gobj_user_data(cpu, gobj));
  // The object travels as an integer argument and the limit as a float one. The limit is read from
  // the attribute block on every call, so no copy of it is kept in the fighter.
  call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + vastrum_attributes::tracking_limit)});
}

void ftVt_MS_368_80153A64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kAirplane3State);
  // x and y are copied as raw 32-bit words, so the float bits arrive unchanged and nothing is
  // rounded. z is not written by these two stores.
  rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, attributes + vastrum_attributes::back_airplane3_position));
  rt::write32(cpu, fp + fighter::cur_pos + 4,
              rt::read32(cpu, attributes + vastrum_attributes::back_airplane3_position + 4));
  boss_motion::stop_z_first(cpu, fp);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_BackAirplane2_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackAirplane2_Phys, ftVt_BackAirplane2_Phys, rt::return_kind::none},
    {at::ftVt_BackAirplane2_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_368_80153A64, ftVt_MS_368_80153A64, rt::return_kind::none},
};
// Rows must stay sorted by address, or the build stops at this line: a port at 0x80153A40 would
// belong between Phys at 0x80153A30 and Coll at 0x80153A60.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane2
