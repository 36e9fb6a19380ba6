// Quiralle's down special, the change into the partner kind: the departure,
// whose end hands the player slot to the partner, and the arrival that the
// partner's own change runs on Quiralle when it comes back, each half with
// its effect attached once and its ground and air twins; and the side
// special fire's queries and release.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quiralle.h"
#include "game/shared/body_entries.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/partner_change_states.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespeciallw {
namespace {

namespace at {
constexpr u32 ftQr_SpecialLw_8013ADB4 = 0x8013ADB4;
constexpr u32 ftQr_SpecialLw_8013AE30 = 0x8013AE30;
constexpr u32 ftQr_SpecialLw_8013AEAC = 0x8013AEAC;
constexpr u32 ftQr_SpecialLw_Enter = 0x8013AEE0;
constexpr u32 ftQr_SpecialAirLw_Enter = 0x8013AFA4;
constexpr u32 ftQr_SpecialLw_Anim = 0x8013B068;
constexpr u32 ftQr_SpecialAirLw_Anim = 0x8013B0A8;
constexpr u32 ftQr_SpecialLw_IASA = 0x8013B0E8;
constexpr u32 ftQr_SpecialAirLw_IASA = 0x8013B0EC;
constexpr u32 ftQr_SpecialLw_Phys = 0x8013B0F0;
constexpr u32 ftQr_SpecialAirLw_Phys = 0x8013B110;
constexpr u32 ftQr_SpecialLw_Coll = 0x8013B154;
constexpr u32 ftQr_SpecialAirLw_Coll = 0x8013B190;
constexpr u32 ftQr_SpecialLw_8013B1CC = 0x8013B1CC;
constexpr u32 ftQr_SpecialLw_8013B238 = 0x8013B238;
constexpr u32 ftQr_SpecialLw2_Anim = 0x8013B2A4;
constexpr u32 ftQr_SpecialAirLw2_Anim = 0x8013B2E0;
constexpr u32 ftQr_SpecialLw2_IASA = 0x8013B31C;
constexpr u32 ftQr_SpecialAirLw2_IASA = 0x8013B320;
constexpr u32 ftQr_SpecialLw2_Phys = 0x8013B324;
constexpr u32 ftQr_SpecialAirLw2_Phys = 0x8013B344;
constexpr u32 ftQr_SpecialLw2_Coll = 0x8013B388;
constexpr u32 ftQr_SpecialAirLw2_Coll = 0x8013B3C4;
constexpr u32 ftQr_SpecialLw_8013B400 = 0x8013B400;
constexpr u32 ftQr_SpecialLw_8013B46C = 0x8013B46C;
constexpr u32 ftQr_SpecialLw_8013B4D8 = 0x8013B4D8;
constexpr u32 ftQr_SpecialLw_8013B540 = 0x8013B540;
constexpr u32 ftQr_SpecialLw_8013B574 = 0x8013B574;
constexpr u32 ftQr_SpecialLw_8013B5C4 = 0x8013B5C4;
constexpr u32 ftQr_SpecialLw_8013B5EC = 0x8013B5EC;

constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftVm_SpecialLw_80114758 = 0x80114758;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_802C3D44 = 0x802C3D44;
}  // namespace at

namespace f = fighter;
namespace qr = ft_quiralle;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr u32 kDeparture = 355, kAirDeparture = 357;
constexpr u32 kDepartureEffect = 1276, kArrivalEffect = 1277;
constexpr u32 kDeparturePart = 104, kArrivalPart = 4;
constexpr u32 kBurstSignal = 1;

// The change's attributes (Quiralle's special attribute block), states and
// callbacks.
struct Change {
  static constexpr u32 horizontal_divisor = 0x70;  // f32, of the horizontal and ground speeds on entry
  static constexpr u32 vertical_divisor = 0x74;    // f32, of the vertical speed on entry
  static constexpr u32 gravity = 0x78;             // f32, of the air states
  static constexpr u32 fall_speed = 0x7C;          // f32, their terminal speed
  static constexpr u32 arrival_frame = 0x80;       // f32, the arrival animation's start frame
  static constexpr u32 kArrival = 356, kAirArrival = 358;
  static constexpr u32 kPoint = 0x18;  // the request's position in the entry's frame
  static f64 request_angle() { return ppc::fmuls(60.0, ppc::to_single(0.017453292)); }
  static constexpr u32 departure_hook = at::ftQr_SpecialLw_8013ADB4;
  static constexpr u32 arrival_hook = at::ftQr_SpecialLw_8013AE30;
  static constexpr u32 hand_over = at::ftQr_SpecialLw_8013AEAC;
};

u32 fire_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + qr::fire_item); }
i32 state_of(Cpu& cpu, u32 fp) { return i32(rt::read32(cpu, fp + f::motion_state_id)); }

// The fire steers while its owner is in the side special's loop with the
// fire referenced.
u32 ftQr_SpecialLw_8013B540(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 s = state_of(cpu, fp);
  if (s != i32(qr::kAirSideLoop) && s != i32(qr::kSideLoop)) return 0;
  return fire_of(cpu, fp) != 0 ? 1 : 0;
}

// The end state's burst cue, consumed by the first query that sees it.
u32 ftQr_SpecialLw_8013B574(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) == 0) return 0;
  const i32 s = state_of(cpu, fp);
  if (s != i32(qr::kAirSideEnd) && s != i32(qr::kSideEnd)) return 0;
  if (rt::read32(cpu, fp + f::script_var1) != kBurstSignal) return 0;
  rt::write32(cpu, fp + f::script_var1, 0);
  return 1;
}

void clear_release_slots(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// The fire has burst or gone: forgotten, and its release uninstalled.
void ftQr_SpecialLw_8013B5C4(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) != 0) rt::write32(cpu, fp + qr::fire_item, 0);
  clear_release_slots(cpu, fp);
}

// The fire let go by its owner: the item stays, without an owner.
void ftQr_SpecialLw_8013B5EC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fire_of(cpu, fp) != 0) {
    call_from<at::ftQr_SpecialLw_8013B5EC, at::it_802C3D44>(cpu, {fire_of(cpu, fp)});
    rt::write32(cpu, fp + qr::fire_item, 0);
  }
  clear_release_slots(cpu, fp);
}

namespace be = body_entry;
namespace pc = partner_change;
namespace sm = special_move;

constexpr Port kPorts[] = {
    {at::ftQr_SpecialLw_8013ADB4,
     be::r3<pc::effect_once<at::ftQr_SpecialLw_8013ADB4, kDeparturePart, kDepartureEffect>>, rk::none},
    {at::ftQr_SpecialLw_8013AE30, be::r3<pc::effect_once<at::ftQr_SpecialLw_8013AE30, kArrivalPart, kArrivalEffect>>,
     rk::none},
    {at::ftQr_SpecialLw_8013AEAC, be::r3<pc::hand_over<at::ftQr_SpecialLw_8013AEAC, at::ftVm_SpecialLw_80114758>>,
     rk::none},
    {at::ftQr_SpecialLw_Enter, be::r3<pc::enter<Change, at::ftQr_SpecialLw_Enter, kDeparture>>, rk::none},
    {at::ftQr_SpecialAirLw_Enter, be::r3<pc::enter<Change, at::ftQr_SpecialAirLw_Enter, kAirDeparture>>, rk::none},
    {at::ftQr_SpecialLw_Anim, be::r3<pc::departure_anim<Change>>, rk::none},
    {at::ftQr_SpecialAirLw_Anim, be::r3<pc::departure_anim<Change>>, rk::none},
    {at::ftQr_SpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialLw_Phys, sc::forward<at::ftQr_SpecialLw_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirLw_Phys, be::r3<pc::air_phys<Change>>, rk::none},
    {at::ftQr_SpecialLw_Coll,
     sm::when_ground_lost<at::ftQr_SpecialLw_Coll, at::ft_80082708, at::ftQr_SpecialLw_8013B1CC>, rk::none},
    {at::ftQr_SpecialAirLw_Coll,
     sc::when_true<at::ftQr_SpecialAirLw_Coll, at::ft_80081D0C, at::ftQr_SpecialLw_8013B238>, rk::none},
    {at::ftQr_SpecialLw_8013B1CC, be::r3<pc::change_twin<true, kAirDeparture, Change::departure_hook>>, rk::none},
    {at::ftQr_SpecialLw_8013B238, be::r3<pc::change_twin<false, kDeparture, Change::departure_hook>>, rk::none},
    {at::ftQr_SpecialLw2_Anim, sc::on_animation_end<at::ftQr_SpecialLw2_Anim, at::ft_8008A2BC>, rk::none},
    {at::ftQr_SpecialAirLw2_Anim, sc::on_animation_end<at::ftQr_SpecialAirLw2_Anim, at::ftCo_Fall_Enter>, rk::none},
    {at::ftQr_SpecialLw2_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialAirLw2_IASA, rt::empty_port, rk::none},
    {at::ftQr_SpecialLw2_Phys, sc::forward<at::ftQr_SpecialLw2_Phys, at::ft_80084F3C>, rk::none},
    {at::ftQr_SpecialAirLw2_Phys, be::r3<pc::air_phys<Change>>, rk::none},
    {at::ftQr_SpecialLw2_Coll,
     sm::when_ground_lost<at::ftQr_SpecialLw2_Coll, at::ft_80082708, at::ftQr_SpecialLw_8013B400>, rk::none},
    {at::ftQr_SpecialAirLw2_Coll,
     sc::when_true<at::ftQr_SpecialAirLw2_Coll, at::ft_80081D0C, at::ftQr_SpecialLw_8013B46C>, rk::none},
    {at::ftQr_SpecialLw_8013B400, be::r3<pc::change_twin<true, Change::kAirArrival, Change::arrival_hook>>, rk::none},
    {at::ftQr_SpecialLw_8013B46C, be::r3<pc::change_twin<false, Change::kArrival, Change::arrival_hook>>, rk::none},
    {at::ftQr_SpecialLw_8013B4D8, be::r3<pc::arrival<Change, at::ftQr_SpecialLw_8013B4D8>>, rk::none},
    {at::ftQr_SpecialLw_8013B540, be::r3_to_r3<ftQr_SpecialLw_8013B540>, rk::r3},
    {at::ftQr_SpecialLw_8013B574, be::r3_to_r3<ftQr_SpecialLw_8013B574>, rk::r3},
    {at::ftQr_SpecialLw_8013B5C4, be::r3<ftQr_SpecialLw_8013B5C4>, rk::none},
    {at::ftQr_SpecialLw_8013B5EC, be::r3<ftQr_SpecialLw_8013B5EC>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuiralle_ftquirallespeciallw
