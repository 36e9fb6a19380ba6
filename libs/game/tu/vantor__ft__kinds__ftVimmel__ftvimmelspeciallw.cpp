// Vimmel's down special: the departure, whose end hands the player slot to
// the partner kind, and the arrival that the partner's own transformation
// runs on Vimmel when it comes back; each half with its effect spawned once
// by the frame callback and its ground and air twins.
#include "game/port.h"
#include "game/shared/body_entries.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/partner_change_states.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspeciallw {
namespace {

namespace at {
// Ports of this unit in address order. The names with Lw2 belong to the arrival's states, those
// without the 2 to the departure's.
constexpr u32 fn_80114034 = 0x80114034;
constexpr u32 fn_801140B0 = 0x801140B0;
constexpr u32 fn_8011412C = 0x8011412C;
constexpr u32 ftVm_SpecialLw_Enter = 0x80114160;
constexpr u32 ftVm_SpecialAirLw_Enter = 0x80114224;
constexpr u32 ftVm_SpecialLw_Anim = 0x801142E8;
constexpr u32 ftVm_SpecialAirLw_Anim = 0x80114328;
constexpr u32 ftVm_SpecialLw_IASA = 0x80114368;
constexpr u32 ftVm_SpecialAirLw_IASA = 0x8011436C;
constexpr u32 ftVm_SpecialLw_Phys = 0x80114370;
constexpr u32 ftVm_SpecialAirLw_Phys = 0x80114390;
constexpr u32 ftVm_SpecialLw_Coll = 0x801143D4;
constexpr u32 ftVm_SpecialAirLw_Coll = 0x80114410;
constexpr u32 ftVm_SpecialLw_8011444C = 0x8011444C;
constexpr u32 ftVm_SpecialLw_801144B8 = 0x801144B8;
constexpr u32 ftVm_SpecialLw2_Anim = 0x80114524;
constexpr u32 ftVm_SpecialAirLw2_Anim = 0x80114560;
constexpr u32 ftVm_SpecialLw2_IASA = 0x8011459C;
constexpr u32 ftVm_SpecialAirLw2_IASA = 0x801145A0;
constexpr u32 ftVm_SpecialLw2_Phys = 0x801145A4;
constexpr u32 ftVm_SpecialAirLw2_Phys = 0x801145C4;
constexpr u32 ftVm_SpecialLw2_Coll = 0x80114608;
constexpr u32 ftVm_SpecialAirLw2_Coll = 0x80114644;
constexpr u32 ftVm_SpecialLw_80114680 = 0x80114680;
constexpr u32 ftVm_SpecialLw_801146EC = 0x801146EC;
// No other row or callback in this unit refers to this address; the arrival begins when it is
// called from elsewhere.
constexpr u32 ftVm_SpecialLw_80114758 = 0x80114758;

// Routines this unit only refers to: collision checks, ground physics and the exits from the
// arrival.
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
// The partner's entry, passed to hand_over as its target.
constexpr u32 ftQr_SpecialLw_8013B4D8 = 0x8013B4D8;
}  // namespace at

namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The air twin is the ground state plus 2, and the arrival is the departure plus 1: 361 and 363
// leave, 362 and 364 arrive. This differs from the up special, whose twins are 3 apart.
constexpr u32 kDeparture = 361, kAirDeparture = 363;
constexpr u32 kDepartureEffect = 1276, kArrivalEffect = 1277;
// The two halves attach their effects to different parts, so each part number has to stay paired
// with its own effect in the first two rows of kPorts.
constexpr u32 kDeparturePart = 43, kArrivalPart = 4;

// The transformation's attributes (Vimmel's special attribute block),
// states and callbacks.
struct Change {
  // The offsets from here to arrival_frame address the special attribute block. The first two are
  // divisors, so a larger attribute leaves less of the entry speed.
  static constexpr u32 horizontal_divisor = 0x60;  // f32, divides the horizontal and ground speeds on entry
  static constexpr u32 vertical_divisor = 0x64;    // f32, divides the vertical speed on entry
  static constexpr u32 gravity = 0x68;             // f32, of the air states
  static constexpr u32 fall_speed = 0x6C;          // f32, their terminal speed
  static constexpr u32 arrival_frame = 0x70;       // f32, the arrival animation's start frame
  // The arrival's states live here, while the departure's stand outside the struct: enter and
  // change_twin take those as separate template arguments.
  static constexpr u32 kArrival = 362, kAirArrival = 364;
  static constexpr u32 kPoint = 0x20;  // the request's position in the frame
  // A third of pi, 60 degrees: the division is done in double precision and then rounded to a
  // single, giving about 1.0471976. Dropping the rounding would change the low bits of the value.
  static f64 request_angle() { return ppc::frsp(ppc::fdiv(3.141592653589793, 3.0)); }
  // Each hook is also the last argument of its half's two change_twin rows, so an exchange between
  // ground and air names the same callback as the half it continues.
  static constexpr u32 departure_hook = at::fn_80114034;
  static constexpr u32 arrival_hook = at::fn_801140B0;
  static constexpr u32 hand_over = at::fn_8011412C;
};

namespace be = body_entry;
namespace pc = partner_change;
namespace sm = special_move;

// Ground and air departures share one animation callback, since departure_anim is given no state.
// The arrivals differ at their end: the ground one goes to ft_8008A2BC, the air one to
// ftCo_Fall_Enter. For collisions, the ground states switch to their air twin when the ground is
// lost, and the air states switch back when ft_80081D0C returns true. The four IASA rows are
// empty.
constexpr Port kPorts[] = {
    {at::fn_80114034, be::r3<pc::effect_once<at::fn_80114034, kDeparturePart, kDepartureEffect>>, rk::none},
    {at::fn_801140B0, be::r3<pc::effect_once<at::fn_801140B0, kArrivalPart, kArrivalEffect>>, rk::none},
    {at::fn_8011412C, be::r3<pc::hand_over<at::fn_8011412C, at::ftQr_SpecialLw_8013B4D8>>, rk::none},
    {at::ftVm_SpecialLw_Enter, be::r3<pc::enter<Change, at::ftVm_SpecialLw_Enter, kDeparture>>, rk::none},
    {at::ftVm_SpecialAirLw_Enter, be::r3<pc::enter<Change, at::ftVm_SpecialAirLw_Enter, kAirDeparture>>, rk::none},
    {at::ftVm_SpecialLw_Anim, be::r3<pc::departure_anim<Change>>, rk::none},
    {at::ftVm_SpecialAirLw_Anim, be::r3<pc::departure_anim<Change>>, rk::none},
    {at::ftVm_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialLw_Phys, sc::forward<at::ftVm_SpecialLw_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirLw_Phys, be::r3<pc::air_phys<Change>>, rk::none},
    {at::ftVm_SpecialLw_Coll,
     sm::when_ground_lost<at::ftVm_SpecialLw_Coll, at::ft_80082708, at::ftVm_SpecialLw_8011444C>, rk::none},
    {at::ftVm_SpecialAirLw_Coll,
     sc::when_true<at::ftVm_SpecialAirLw_Coll, at::ft_80081D0C, at::ftVm_SpecialLw_801144B8>, rk::none},
    {at::ftVm_SpecialLw_8011444C, be::r3<pc::change_twin<true, kAirDeparture, Change::departure_hook>>, rk::none},
    {at::ftVm_SpecialLw_801144B8, be::r3<pc::change_twin<false, kDeparture, Change::departure_hook>>, rk::none},
    {at::ftVm_SpecialLw2_Anim, sc::on_animation_end<at::ftVm_SpecialLw2_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftVm_SpecialAirLw2_Anim, sc::on_animation_end<at::ftVm_SpecialAirLw2_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftVm_SpecialLw2_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirLw2_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialLw2_Phys, sc::forward<at::ftVm_SpecialLw2_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirLw2_Phys, be::r3<pc::air_phys<Change>>, rk::none},
    {at::ftVm_SpecialLw2_Coll,
     sm::when_ground_lost<at::ftVm_SpecialLw2_Coll, at::ft_80082708, at::ftVm_SpecialLw_80114680>, rk::none},
    {at::ftVm_SpecialAirLw2_Coll,
     sc::when_true<at::ftVm_SpecialAirLw2_Coll, at::ft_80081D0C, at::ftVm_SpecialLw_801146EC>, rk::none},
    {at::ftVm_SpecialLw_80114680, be::r3<pc::change_twin<true, Change::kAirArrival, Change::arrival_hook>>, rk::none},
    {at::ftVm_SpecialLw_801146EC, be::r3<pc::change_twin<false, Change::kArrival, Change::arrival_hook>>, rk::none},
    {at::ftVm_SpecialLw_80114758, be::r3<pc::arrival<Change, at::ftVm_SpecialLw_80114758>>, rk::none},
};
// The rows have to stay sorted by address, not grouped by departure and arrival.
static_assert(ascending(kPorts));

}  // namespace

// Everything else here is in the unnamed namespace, so the same helper names can be used in the
// other units without a clash.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspeciallw
