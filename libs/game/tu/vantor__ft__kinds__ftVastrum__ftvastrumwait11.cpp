// The first boss kind's two moves toward a fixed point: carrying a caught
// fighter to the squeeze point, and heading home after a missed grab.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait11 {
namespace {

namespace at {
constexpr u32 ftVt_MS_375_80154C78 = 0x80154C78;
constexpr u32 ftVt_MS_378_80154CF8 = 0x80154CF8;
}  // namespace at

namespace va = vastrum_attributes;

constexpr u32 kCarryState = 376;
constexpr u32 kHomewardState = 377;

// State, first animation step, then the target point (z always 0.0).
template <u32 State, u32 Point>
void move_to_point(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, State);
  boss_motion::target_attribute_point(cpu, fp, attributes + Point);
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_375_80154C78, move_to_point<kCarryState, va::squeeze_point>, rt::return_kind::none},
    {at::ftVt_MS_378_80154CF8, move_to_point<kHomewardState, va::home_point>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait11
