// Vimmel's neutral special: the needles charged one per loop of the charge
// animation (up to six, kept between uses), thrown one every third frame of
// the end states by the frame callback, and dropped where the fighter stands
// when it is hit or knocked out with the held needle still out.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/vimmel.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/needle_throw_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialn {
namespace {

namespace at {
// This port and the next are the clean-up pair: the first drops the needles and calls the second
// to clear the two clean-up words.
constexpr u32 ftVm_SpecialN_80111FBC = 0x80111FBC;
constexpr u32 ftVm_SpecialN_801120D4 = 0x801120D4;
constexpr u32 ftVm_SpecialN_Enter = 0x801120E8;
constexpr u32 ftVm_SpecialAirN_Enter = 0x80112198;
constexpr u32 ftVm_SpecialNStart_Anim = 0x80112248;
constexpr u32 ftVm_SpecialNLoop_Anim = 0x801122D8;
constexpr u32 ftVm_SpecialNCancel_Anim = 0x80112384;
constexpr u32 ftVm_SpecialNEnd_Anim = 0x801123CC;
constexpr u32 ftVm_SpecialAirNStart_Anim = 0x80112450;
constexpr u32 ftVm_SpecialAirNLoop_Anim = 0x801124E0;
constexpr u32 ftVm_SpecialAirNCancel_Anim = 0x8011258C;
constexpr u32 ftVm_SpecialAirNEnd_Anim = 0x8011260C;
constexpr u32 ftVm_SpecialNStart_IASA = 0x801126C8;
constexpr u32 ftVm_SpecialNLoop_IASA = 0x801126CC;
constexpr u32 ftVm_SpecialNCancel_IASA = 0x80112798;
constexpr u32 ftVm_SpecialNEnd_IASA = 0x8011279C;
constexpr u32 ftVm_SpecialAirNStart_IASA = 0x801127A0;
constexpr u32 ftVm_SpecialAirNLoop_IASA = 0x801127A4;
constexpr u32 ftVm_SpecialAirNCancel_IASA = 0x80112870;
constexpr u32 ftVm_SpecialAirNEnd_IASA = 0x80112874;
constexpr u32 ftVm_SpecialNStart_Phys = 0x80112878;
constexpr u32 ftVm_SpecialNLoop_Phys = 0x80112898;
constexpr u32 ftVm_SpecialNCancel_Phys = 0x801128B8;
constexpr u32 ftVm_SpecialNEnd_Phys = 0x801128D8;
constexpr u32 ftVm_SpecialAirNStart_Phys = 0x801128F8;
constexpr u32 ftVm_SpecialAirNLoop_Phys = 0x80112918;
constexpr u32 ftVm_SpecialAirNCancel_Phys = 0x80112938;
constexpr u32 ftVm_SpecialAirNEnd_Phys = 0x80112958;
constexpr u32 ftVm_SpecialNStart_Coll = 0x80112978;
constexpr u32 ftVm_SpecialNLoop_Coll = 0x801129F8;
constexpr u32 ftVm_SpecialNCancel_Coll = 0x80112A78;
constexpr u32 ftVm_SpecialNEnd_Coll = 0x80112B00;
constexpr u32 ftVm_SpecialAirNStart_Coll = 0x80112B98;
constexpr u32 ftVm_SpecialAirNLoop_Coll = 0x80112C18;
constexpr u32 ftVm_SpecialAirNCancel_Coll = 0x80112C98;
constexpr u32 ftVm_SpecialAirNEnd_Coll = 0x80112CE4;
// Used twice: as the callback address inside kNeedles and as the key of the last row of kPorts.
// The two must agree for the throw to reach nt::shoot.
constexpr u32 shootNeedles = 0x80112D44;

// The only outside routine named here; all four ground physics rows forward to it.
constexpr u32 ft_80084F3C = 0x80084F3C;
}  // namespace at

namespace f = fighter;
namespace nt = needle_throw;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace vm = vimmel;

// Each phase has its air twin 4 states later: start 341 and 345, loop 342 and 346, cancel 343 and
// 347, end 344 and 348.
constexpr u32 kGroundStart = 341, kGroundLoop = 342, kGroundCancel = 343, kGroundEnd = 344;
constexpr u32 kAirStart = 345, kAirLoop = 346, kAirCancel = 347, kAirEnd = 348;

// Both clean-up words get the kind's clean-up again after each state change.
void install_clean_up(Cpu& cpu, u32 fp) {
  // The address written is the port that forwards to ftVm_SpecialN_80111FBC and to the chain's
  // check, so running either word cleans up both specials. ftVm_SpecialN_80111FBC later compares
  // the words with this same address to recognise them as its own.
  rt::write32(cpu, fp + f::x21DC, vm::ftVm_Init_80110198);
  rt::write32(cpu, fp + f::x21E4, vm::ftVm_Init_80110198);
}

// Vimmel's needles: its own words and attributes (from the block's start),
// the held needle at joint 23, and the clean-up words cleared by the exits.
constexpr nt::NeedleKind kNeedles{vm::needle_count, vm::held_needle_gobj, 0,   23, 80, 79, vm::kFullChargeColour,
                                  at::shootNeedles, install_clean_up,     true};

// The drop, then the clean-up words cleared while one still holds the kind's
// clean-up; the charge is gone in every case.
void ftVm_SpecialN_80111FBC(Cpu& cpu, u32 gobj) {
  // Passed to drop_needles as well, so the calls made there carry this port's address as their
  // caller.
  constexpr u32 self = at::ftVm_SpecialN_80111FBC;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The drop comes first and decides: when it returns false, the words are not even read. After a
  // true result, one match is enough to clear them, for example x21DC still holding the clean-up
  // while x21E4 holds something else. With no match, both are left alone, because they then belong
  // to another user.
  if (nt::drop_needles<self, kNeedles>(cpu, gobj, fp) && (rt::read32(cpu, fp + f::x21E4) == vm::ftVm_Init_80110198 ||
                                                          rt::read32(cpu, fp + f::x21DC) == vm::ftVm_Init_80110198))
    call_from<self, at::ftVm_SpecialN_801120D4>(cpu, {gobj});
  // Outside the condition, so the charge is lost even when nothing was dropped. A charge otherwise
  // survives between uses, and ftVm_Init_UnkMotionStates4 reads this same count to decide whether
  // the full charge's colour comes back.
  rt::write32(cpu, fp + vm::needle_count, 0);
}

// The clearing has its own port so that it can be called by address, as the clean-up above does.
// It takes the object, not the fighter, and looks the fighter up itself.
void ftVm_SpecialN_801120D4(Cpu& cpu, u32 gobj) { nt::clear_hooks(cpu, gobj_user_data(cpu, gobj)); }

namespace be = body_entry;

// One instance for each port: the four ground states forward to the same routine, but each with
// its own address as the caller.
template <u32 Self>
constexpr auto ground_phys = sc::forward<Self, at::ft_80084F3C>;

// Start and loop have a twin in the other situation, so their collision rows name the state to
// switch to: a loop that loses the ground goes from 342 to 346, and one that lands goes from 346
// to 342. Cancel and end name no twin; they use walked_off on the ground, and cancel_landing or
// end_landing in the air. Only the two loops have a working IASA row, which is given the end state
// first and the cancel state second. The other six are empty.
constexpr Port kPorts[] = {
    {at::ftVm_SpecialN_80111FBC, be::r3<ftVm_SpecialN_80111FBC>, rk::none},
    {at::ftVm_SpecialN_801120D4, be::r3<ftVm_SpecialN_801120D4>, rk::none},
    {at::ftVm_SpecialN_Enter, be::r3<nt::enter<at::ftVm_SpecialN_Enter, kNeedles, kGroundStart>>, rk::none},
    {at::ftVm_SpecialAirN_Enter, be::r3<nt::enter<at::ftVm_SpecialAirN_Enter, kNeedles, kAirStart>>, rk::none},
    {at::ftVm_SpecialNStart_Anim, be::r3<nt::start_anim<at::ftVm_SpecialNStart_Anim, kNeedles, kGroundLoop>>, rk::none},
    {at::ftVm_SpecialNLoop_Anim, be::r3<nt::loop_anim<kNeedles>>, rk::none},
    {at::ftVm_SpecialNCancel_Anim, be::r3<nt::cancel_anim<at::ftVm_SpecialNCancel_Anim, kNeedles, false>>, rk::none},
    {at::ftVm_SpecialNEnd_Anim, be::r3<nt::end_anim<at::ftVm_SpecialNEnd_Anim, kNeedles, false>>, rk::none},
    {at::ftVm_SpecialAirNStart_Anim, be::r3<nt::start_anim<at::ftVm_SpecialAirNStart_Anim, kNeedles, kAirLoop>>,
     rk::none},
    {at::ftVm_SpecialAirNLoop_Anim, be::r3<nt::loop_anim<kNeedles>>, rk::none},
    {at::ftVm_SpecialAirNCancel_Anim, be::r3<nt::cancel_anim<at::ftVm_SpecialAirNCancel_Anim, kNeedles, true>>,
     rk::none},
    {at::ftVm_SpecialAirNEnd_Anim, be::r3<nt::end_anim<at::ftVm_SpecialAirNEnd_Anim, kNeedles, true>>, rk::none},
    {at::ftVm_SpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNLoop_IASA, be::r3<nt::loop_iasa<at::ftVm_SpecialNLoop_IASA, kNeedles, kGroundEnd, kGroundCancel>>,
     rk::none},
    {at::ftVm_SpecialNCancel_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNLoop_IASA, be::r3<nt::loop_iasa<at::ftVm_SpecialAirNLoop_IASA, kNeedles, kAirEnd, kAirCancel>>,
     rk::none},
    {at::ftVm_SpecialAirNCancel_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirNEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialNStart_Phys, ground_phys<at::ftVm_SpecialNStart_Phys>, rk::none},
    {at::ftVm_SpecialNLoop_Phys, ground_phys<at::ftVm_SpecialNLoop_Phys>, rk::none},
    {at::ftVm_SpecialNCancel_Phys, ground_phys<at::ftVm_SpecialNCancel_Phys>, rk::none},
    {at::ftVm_SpecialNEnd_Phys, ground_phys<at::ftVm_SpecialNEnd_Phys>, rk::none},
    {at::ftVm_SpecialAirNStart_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialAirNCancel_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialNStart_Coll, nt::ground_lost_switch<at::ftVm_SpecialNStart_Coll, kNeedles, kAirStart>, rk::none},
    {at::ftVm_SpecialNLoop_Coll, nt::ground_lost_switch<at::ftVm_SpecialNLoop_Coll, kNeedles, kAirLoop>, rk::none},
    {at::ftVm_SpecialNCancel_Coll, be::r3<nt::walked_off<at::ftVm_SpecialNCancel_Coll, kNeedles, false, 40>>, rk::none},
    {at::ftVm_SpecialNEnd_Coll, be::r3<nt::walked_off<at::ftVm_SpecialNEnd_Coll, kNeedles, true, 40>>, rk::none},
    {at::ftVm_SpecialAirNStart_Coll, nt::landing_switch<at::ftVm_SpecialAirNStart_Coll, kNeedles, kGroundStart>,
     rk::none},
    {at::ftVm_SpecialAirNLoop_Coll, nt::landing_switch<at::ftVm_SpecialAirNLoop_Coll, kNeedles, kGroundLoop>, rk::none},
    {at::ftVm_SpecialAirNCancel_Coll, be::r3<nt::cancel_landing<at::ftVm_SpecialAirNCancel_Coll, kNeedles, 32>>,
     rk::none},
    {at::ftVm_SpecialAirNEnd_Coll, be::r3<nt::end_landing<at::ftVm_SpecialAirNEnd_Coll, kNeedles>>, rk::none},
    {at::shootNeedles, be::r3<nt::shoot<at::shootNeedles, kNeedles>>, rk::none},
};
// Checked at compile time, so a misplaced row is found before anything is registered.
static_assert(ascending(kPorts));

}  // namespace

// Binds the clean-up port too, which the kind's hit and knock-out hook reaches by address, so that
// hook depends on this registration as much as the move does.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecialn
