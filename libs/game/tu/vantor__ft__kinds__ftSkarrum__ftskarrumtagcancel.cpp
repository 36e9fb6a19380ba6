// The second boss's hover: its two hover states and their callbacks, the
// start of a move to a point, and the return home that ends most of its
// actions.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_hover.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtagcancel {
namespace {

namespace at {
// Fits the shared hover code to this boss. Two hover states, a move to a point and the return home
// all take their states, entry routines and home position from SkarrumHover. Other actions of this
// boss come back here by calling 0x8015BC88 when they finish.
constexpr u32 ftSr_Init_80156198 = 0x80156198;
constexpr u32 ftSr_GrabUnk1_8015B8FC = 0x8015B8FC;
constexpr u32 ftSr_GrabUnk1_8015B998 = 0x8015B998;
constexpr u32 ftSr_GrabUnk1_8015BA34 = 0x8015BA34;
constexpr u32 ftSr_TagCancel_Anim = 0x8015BB70;
constexpr u32 ftSr_TagCancel_Phys = 0x8015BBD8;
constexpr u32 ftSr_TagCancel_Coll = 0x8015BC38;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

// Read at compile time by the boss_hover templates, which find each member by name, so a renamed
// member no longer compiles.
struct SkarrumHover {
  static constexpr u32 first_state = 388;
  static constexpr u32 second_state = 389;
  // These two are addresses of floats in memory, not the values themselves.
  static constexpr u32 one = 0x804DA1F0;   // f32 1.0
  static constexpr u32 zero = 0x804DA1F4;  // f32 0.0
  // Offsets into the boss attributes: x and y are adjacent four-byte floats, hence the + 4. The
  // entrance places the boss at the same point.
  static constexpr u32 home_x = skarrum_attributes::home_point;
  static constexpr u32 home_y = skarrum_attributes::home_point + 4;
  static constexpr u32 first_entry = at::ftSr_GrabUnk1_8015B8FC;
  static constexpr u32 second_entry = at::ftSr_GrabUnk1_8015B998;
  // The return home uses the same state number as the first hover state, so a change to
  // first_state needs a look here too.
  static constexpr u32 return_state = 388;
  static constexpr u32 home_arrival = at::ftSr_Init_80156198;
};

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B8FC, boss_hover::enter_first<SkarrumHover>, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015B998, boss_hover::enter_second<SkarrumHover>, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015BA34, boss_hover::start_move<SkarrumHover>, rt::return_kind::none},
    {at::ftSr_TagCancel_Anim, boss_hover::loop_animation<SkarrumHover>, rt::return_kind::none},
    {at::ftSr_TagCancel_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_TagCancel_Coll, boss_hover::arrival, rt::return_kind::none},
    {at::ftSr_GrabUnk1_8015BC88, boss_hover::return_home<SkarrumHover>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumtagcancel
