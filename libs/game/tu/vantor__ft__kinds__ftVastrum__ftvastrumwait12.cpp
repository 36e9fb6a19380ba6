// The first boss kind's hover: its two hover states, the move to a point
// that ends in a chosen follow-up, and the return home that ends in the idle
// state.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_hover.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait12 {
namespace {

namespace at {
// Fits the shared hover templates to this boss. A move takes a target and a follow-up, the
// approach physics carries the boss along, and the collision callback handles the arrival; the
// return home uses the same path with the home point and the idle entry at 0x8014FFDC.
constexpr u32 ftVt_MS_341_8014FFDC = 0x8014FFDC;
constexpr u32 ftVt_MS_389_80150C8C = 0x80150C8C;
constexpr u32 ftVt_MS_389_80150D28 = 0x80150D28;
constexpr u32 ftVt_MS_389_80150DC4 = 0x80150DC4;
constexpr u32 ftVt_Wait1_2_Anim = 0x80150F00;
constexpr u32 ftVt_Wait1_2_Phys = 0x80150F68;
constexpr u32 ftVt_Wait1_2_Coll = 0x80150FC8;
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
}  // namespace at

// Compile-time settings for the boss_hover templates; no object of it is made here.
struct VastrumHover {
  static constexpr u32 first_state = 389;
  static constexpr u32 second_state = 390;
  // The address of the constant in guest memory, not its value.
  static constexpr u32 one = 0x804D9E98;   // f32 1.0
  static constexpr u32 zero = 0x804D9E9C;  // f32 0.0
  // Offsets into the boss's attributes, with y one 4-byte float after x.
  static constexpr u32 home_x = vastrum_attributes::home_point;
  static constexpr u32 home_y = vastrum_attributes::home_point + 4;
  static constexpr u32 first_entry = at::ftVt_MS_389_80150C8C;
  static constexpr u32 second_entry = at::ftVt_MS_389_80150D28;
  // The return uses the second hover state; the home arrival picks idle 342 when state_word holds
  // 390.
  static constexpr u32 return_state = 390;
  static constexpr u32 home_arrival = at::ftVt_MS_341_8014FFDC;
};

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_389_80150C8C, boss_hover::enter_first<VastrumHover>, rt::return_kind::none},
    {at::ftVt_MS_389_80150D28, boss_hover::enter_second<VastrumHover>, rt::return_kind::none},
    {at::ftVt_MS_389_80150DC4, boss_hover::start_move<VastrumHover>, rt::return_kind::none},
    {at::ftVt_Wait1_2_Anim, boss_hover::loop_animation<VastrumHover>, rt::return_kind::none},
    {at::ftVt_Wait1_2_Phys, boss_states::vastrum_approach_physics, rt::return_kind::none},
    {at::ftVt_Wait1_2_Coll, boss_hover::arrival, rt::return_kind::none},
    {at::ftVt_MS_389_80151018, boss_hover::return_home<VastrumHover>, rt::return_kind::none},
};
// Keeps the rows in ascending address order at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumwait12
