// The copying kind's needle throw: the charge kept in its own words, its own
// held and thrown needle kinds and its clean-up hooks; the Cancel and End
// collisions leave the hook words as the common fall or landing has them.
#include "game/port.h"
#include "game/shared/body_entries.h"
#include "game/shared/needle_throw_states.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialvimmel {
namespace {

namespace at {
// Runs a chargeable needle throw by filling in shared needle_throw templates; hardly any logic is
// local. kNeedles describes this fighter's variant, and the template arguments in kPorts supply
// the state numbers and tell ground from air. The start state leads to the loop, and input during
// the loop leads to the throw or to the cancel. The needle count and the held needle's object lie
// in the fighter's record, where all the states reach them.
constexpr u32 fn_80105FEC = 0x80105FEC;
constexpr u32 ftPv_SpecialNVm_80105FF0 = 0x80105FF0;
constexpr u32 ftPv_SpecialNVm_80106020 = 0x80106020;
constexpr u32 ftPv_SpecialNVm_8010603C = 0x8010603C;
constexpr u32 ftPv_SpecialNVm_8010612C = 0x8010612C;
constexpr u32 ftPv_SpecialNVm_801061E4 = 0x801061E4;
constexpr u32 ftPv_VmSpecialNStart_Anim = 0x8010629C;
constexpr u32 ftPv_VmSpecialNLoop_Anim = 0x80106334;
constexpr u32 ftPv_VmSpecialNCancel_Anim = 0x801063E0;
constexpr u32 ftPv_VmSpecialNEnd_Anim = 0x80106428;
constexpr u32 ftPv_VmSpecialAirNStart_Anim = 0x801064AC;
constexpr u32 ftPv_VmSpecialAirNLoop_Anim = 0x80106544;
constexpr u32 ftPv_VmSpecialAirNCancel_Anim = 0x801065F0;
constexpr u32 ftPv_VmSpecialAirNEnd_Anim = 0x80106670;
constexpr u32 ftPv_VmSpecialNStart_IASA = 0x8010672C;
constexpr u32 ftPv_VmSpecialNLoop_IASA = 0x80106730;
constexpr u32 ftPv_VmSpecialNCancel_IASA = 0x8010680C;
constexpr u32 ftPv_VmSpecialNEnd_IASA = 0x80106810;
constexpr u32 ftPv_VmSpecialAirNStart_IASA = 0x80106814;
constexpr u32 ftPv_VmSpecialAirNLoop_IASA = 0x80106818;
constexpr u32 ftPv_VmSpecialAirNCancel_IASA = 0x801068F4;
constexpr u32 ftPv_VmSpecialAirNEnd_IASA = 0x801068F8;
constexpr u32 ftPv_VmSpecialNStart_Phys = 0x801068FC;
constexpr u32 ftPv_VmSpecialNLoop_Phys = 0x8010691C;
constexpr u32 ftPv_VmSpecialNCancel_Phys = 0x8010693C;
constexpr u32 ftPv_VmSpecialNEnd_Phys = 0x8010695C;
constexpr u32 ftPv_VmSpecialAirNStart_Phys = 0x8010697C;
constexpr u32 ftPv_VmSpecialAirNLoop_Phys = 0x8010699C;
constexpr u32 ftPv_VmSpecialAirNCancel_Phys = 0x801069BC;
constexpr u32 ftPv_VmSpecialAirNEnd_Phys = 0x801069DC;
constexpr u32 ftPv_VmSpecialNStart_Coll = 0x801069FC;
constexpr u32 ftPv_VmSpecialNLoop_Coll = 0x80106A84;
constexpr u32 ftPv_VmSpecialNCancel_Coll = 0x80106B0C;
constexpr u32 ftPv_VmSpecialNEnd_Coll = 0x80106B84;
constexpr u32 ftPv_VmSpecialAirNStart_Coll = 0x80106C10;
constexpr u32 ftPv_VmSpecialAirNLoop_Coll = 0x80106C98;
constexpr u32 ftPv_VmSpecialAirNCancel_Coll = 0x80106D20;
constexpr u32 ftPv_VmSpecialAirNEnd_Coll = 0x80106D5C;
// Used twice: kNeedles gives it out as the thrower's address, and the last row of kPorts ties that
// address to nt::shoot. Both uses must keep naming the same routine.
constexpr u32 fn_80106DB0 = 0x80106DB0;

constexpr u32 ft_80084F3C = 0x80084F3C;
}  // namespace at

namespace nt = needle_throw;

// The count is a signed 32-bit word, and the held needle's pointer follows directly after it at
// 0x22E4, so neither can be widened or moved alone.
constexpr u32 copy_needle_count = 0x22E0;      // s32
constexpr u32 copy_held_needle_gobj = 0x22E4;  // GObj of the held needle
constexpr u32 needle_attrs = 0x290;            // the move's block of the special attributes

// Passed to the templates as a template argument, so it must stay a compile-time constant. The
// thrower is a guest address while install_hooks is a C++ function. The held needle is item 153
// and the thrown one 152, two neighbouring numbers that are easily exchanged. With
// exits_clear_hooks false, the templates are told not to clear the hook words on the way out of
// the move.
constexpr nt::NeedleKind kNeedles{
    .count = copy_needle_count,
    .held = copy_held_needle_gobj,
    .attrs = needle_attrs,
    .hand_joint = 39,
    .held_item = 153,
    .needle_item = 152,
    .full_colour = 87,
    .thrower = at::fn_80106DB0,
    .install_hooks = state_hooks::install_copy_clean_up_ko_first,
    .exits_clear_hooks = false,
};

// Each airborne state below is its grounded twin plus 4: 468 and 472 are the two loops. The number
// is also what the switches on landing or losing the ground name as their target.
constexpr u32 kStart = 467, kLoop = 468, kCancel = 469, kEnd = 470;
constexpr u32 kAirStart = 471, kAirLoop = 472, kAirCancel = 473, kAirEnd = 474;

// A constant that holds the shared forwarding function, one for each Self, so its rows go into the
// table as they are and need no be::r3 around them.
template <u32 Self>
constexpr auto ground_phys = state_callbacks::forward<Self, at::ft_80084F3C>;

namespace be = body_entry;
namespace rk = rt::return_kind;

// Of the IASA rows only the two loops do anything, so input is read only while charging; their
// last two arguments are the throw and then the cancel. Start and loop change to their twin when
// the ground is lost or reached: a loop in 468 that loses the ground goes on in 472. Cancel and
// end have no such switch and leave the move instead. The flag in cancel_anim and end_anim is true
// for the air, but in walked_off it is false for the cancel and true for the end.
constexpr Port kPorts[] = {
    {at::fn_80105FEC, rt::empty_port, rk::none},
    {at::ftPv_SpecialNVm_80105FF0, nt::held_needle_gone<kNeedles>, rk::r3},
    {at::ftPv_SpecialNVm_80106020, nt::needle_count<kNeedles>, rk::r3},
    {at::ftPv_SpecialNVm_8010603C, be::r3<nt::drop_all<at::ftPv_SpecialNVm_8010603C, kNeedles>>, rk::none},
    {at::ftPv_SpecialNVm_8010612C, be::r3<nt::enter<at::ftPv_SpecialNVm_8010612C, kNeedles, kStart>>, rk::none},
    {at::ftPv_SpecialNVm_801061E4, be::r3<nt::enter<at::ftPv_SpecialNVm_801061E4, kNeedles, kAirStart>>, rk::none},
    {at::ftPv_VmSpecialNStart_Anim, be::r3<nt::start_anim<at::ftPv_VmSpecialNStart_Anim, kNeedles, kLoop>>, rk::none},
    {at::ftPv_VmSpecialNLoop_Anim, be::r3<nt::loop_anim<kNeedles>>, rk::none},
    {at::ftPv_VmSpecialNCancel_Anim, be::r3<nt::cancel_anim<at::ftPv_VmSpecialNCancel_Anim, kNeedles, false>>,
     rk::none},
    {at::ftPv_VmSpecialNEnd_Anim, be::r3<nt::end_anim<at::ftPv_VmSpecialNEnd_Anim, kNeedles, false>>, rk::none},
    {at::ftPv_VmSpecialAirNStart_Anim, be::r3<nt::start_anim<at::ftPv_VmSpecialAirNStart_Anim, kNeedles, kAirLoop>>,
     rk::none},
    {at::ftPv_VmSpecialAirNLoop_Anim, be::r3<nt::loop_anim<kNeedles>>, rk::none},
    {at::ftPv_VmSpecialAirNCancel_Anim, be::r3<nt::cancel_anim<at::ftPv_VmSpecialAirNCancel_Anim, kNeedles, true>>,
     rk::none},
    {at::ftPv_VmSpecialAirNEnd_Anim, be::r3<nt::end_anim<at::ftPv_VmSpecialAirNEnd_Anim, kNeedles, true>>, rk::none},
    {at::ftPv_VmSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialNLoop_IASA, be::r3<nt::loop_iasa<at::ftPv_VmSpecialNLoop_IASA, kNeedles, kEnd, kCancel>>,
     rk::none},
    {at::ftPv_VmSpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialAirNLoop_IASA,
     be::r3<nt::loop_iasa<at::ftPv_VmSpecialAirNLoop_IASA, kNeedles, kAirEnd, kAirCancel>>, rk::none},
    {at::ftPv_VmSpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_VmSpecialNStart_Phys, ground_phys<at::ftPv_VmSpecialNStart_Phys>, rk::none},
    {at::ftPv_VmSpecialNLoop_Phys, ground_phys<at::ftPv_VmSpecialNLoop_Phys>, rk::none},
    {at::ftPv_VmSpecialNCancel_Phys, ground_phys<at::ftPv_VmSpecialNCancel_Phys>, rk::none},
    {at::ftPv_VmSpecialNEnd_Phys, ground_phys<at::ftPv_VmSpecialNEnd_Phys>, rk::none},
    {at::ftPv_VmSpecialAirNStart_Phys, state_callbacks::air_physics, rk::none},
    {at::ftPv_VmSpecialAirNLoop_Phys, state_callbacks::air_physics, rk::none},
    {at::ftPv_VmSpecialAirNCancel_Phys, state_callbacks::air_physics, rk::none},
    {at::ftPv_VmSpecialAirNEnd_Phys, state_callbacks::air_physics, rk::none},
    {at::ftPv_VmSpecialNStart_Coll, nt::ground_lost_switch<at::ftPv_VmSpecialNStart_Coll, kNeedles, kAirStart>,
     rk::none},
    {at::ftPv_VmSpecialNLoop_Coll, nt::ground_lost_switch<at::ftPv_VmSpecialNLoop_Coll, kNeedles, kAirLoop>, rk::none},
    {at::ftPv_VmSpecialNCancel_Coll, be::r3<nt::walked_off<at::ftPv_VmSpecialNCancel_Coll, kNeedles, false, 40>>,
     rk::none},
    {at::ftPv_VmSpecialNEnd_Coll, be::r3<nt::walked_off<at::ftPv_VmSpecialNEnd_Coll, kNeedles, true, 48>>, rk::none},
    {at::ftPv_VmSpecialAirNStart_Coll, nt::landing_switch<at::ftPv_VmSpecialAirNStart_Coll, kNeedles, kStart>,
     rk::none},
    {at::ftPv_VmSpecialAirNLoop_Coll, nt::landing_switch<at::ftPv_VmSpecialAirNLoop_Coll, kNeedles, kLoop>, rk::none},
    {at::ftPv_VmSpecialAirNCancel_Coll, be::r3<nt::cancel_landing<at::ftPv_VmSpecialAirNCancel_Coll, kNeedles, 40>>,
     rk::none},
    {at::ftPv_VmSpecialAirNEnd_Coll, be::r3<nt::end_landing<at::ftPv_VmSpecialAirNEnd_Coll, kNeedles>>, rk::none},
    {at::fn_80106DB0, be::r3<nt::shoot<at::fn_80106DB0, kNeedles>>, rk::none},
};
// Checked while compiling, so a new row has to go where its address falls and not at the end of
// the table.
static_assert(ascending(kPorts));

}  // namespace

// The one name here outside the unnamed namespace. The addresses above reach their C++ bodies
// through this call, including the thrower that kNeedles gives out.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialvimmel
