// A fighter the second boss throws: it faces as the boss does and follows
// the boss's throw until the boss lets it fly; the thrown state's callbacks
// are empty.
#include "game/port.h"
#include "game/shared/boss_held_fighter.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrownskarrum {
namespace {

namespace at {
constexpr u32 ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftCo_ThrownSkarrum_Anim = 0x8015B8EC;
constexpr u32 ftCo_ThrownSkarrum_IASA = 0x8015B8F0;
constexpr u32 ftCo_ThrownSkarrum_Phys = 0x8015B8F4;
constexpr u32 ftCo_ThrownSkarrum_Coll = 0x8015B8F8;
}  // namespace at

constexpr game::Port kPorts[] = {
    {at::ftSr_GrabUnk1_8015B850, boss_held_fighter::enter_thrown<339>, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownSkarrum_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumthrownskarrum
