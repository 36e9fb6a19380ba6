// The creature that falls until it lands, stands for one animation there
// and then ends; the set-up keeps the latest one in a unit global.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itglorp {
namespace {

namespace at {
// Guest addresses used by this unit, both those it supplies through kPorts and those it only
// calls.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_802D3008 = 0x802D3008;
constexpr u32 it_802D306C = 0x802D306C;
constexpr u32 itGlorp_Logic19_EvtUnk = 0x802D3070;
constexpr u32 it_802D3090 = 0x802D3090;
constexpr u32 it_802D30C4 = 0x802D30C4;
constexpr u32 itGlorp_UnkMotion0_Anim = 0x802D30EC;
constexpr u32 itGlorp_UnkMotion0_Phys = 0x802D3120;
constexpr u32 itGlorp_UnkMotion0_Coll = 0x802D3124;
constexpr u32 itGlorp_UnkMotion1_Anim = 0x802D3150;
constexpr u32 itGlorp_UnkMotion1_Phys = 0x802D3184;
constexpr u32 itGlorp_UnkMotion1_Coll = 0x802D3188;
constexpr u32 it_802D31B4 = 0x802D31B4;
constexpr u32 itGlorp_UnkMotion2_Anim = 0x802D31F4;
constexpr u32 itGlorp_UnkMotion2_Phys = 0x802D3218;
constexpr u32 itGlorp_UnkMotion2_Coll = 0x802D3238;
constexpr u32 it_804D6D50 = 0x804D6D50;  // the latest creature of this kind
}  // namespace at

constexpr u32 kAppearSound = 10024, kVolume = 127, kPan = 64;
// The two states this code enters. State 1 has table rows of its own, with the same handlers as
// state 0.
constexpr u32 kStanding = 0, kRelease = 2;
constexpr u32 kFrame = 24;

// Set-up with the object in r3. The scale goes in first, then it_802D31B4 puts the item into the
// release state, and the sound follows.
void it_802D3008(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The float is read at offset 0, the very start of the kind's attributes.
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip))});
  call_from<kBody, at::it_802D31B4>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kAppearSound, kVolume, kPan});
  // Each set-up overwrites the global, so with two such creatures alive it names the later one.
  // What is stored is the object, not its item data.
  set_word(cpu, sda_address(cpu, at::it_804D6D50), gobj);
}

// Airborne, then the release state, its effects left to run through a freeze.
void it_802D31B4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  // The object is kept in a local because the first call may overwrite r3. That call takes the
  // item data, while the state change after it takes the object itself.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802762BC>(cpu, {gobj_user_data(cpu, gobj)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRelease, creature::kRestartAnimation});
}

// Standing: a landing changes nothing, the end of the animation ends the item.
constexpr rt::HostFn kStandingColl = item_kind::step_then<at::it_8026E15C, at::it_802D306C>;

namespace rk = rt::return_kind;

// The life of the item can be followed through the rows. it_802D31B4 enters state 2, whose
// collision row hands over to it_802D3090 on landing; that one stops the item and goes on to
// it_802D30C4, which enters state 0. There the animation row ends the item when its animation
// does.
constexpr Port kPorts[] = {
    {at::it_802D3008, it_802D3008, rk::none},
    {at::it_802D306C, creature::returns_at_once, rk::none},
    {at::itGlorp_Logic19_EvtUnk, creature::forget_departing, rk::none},
    {at::it_802D3090, creature::stop_then<at::it_802D30C4, kFrame>, rk::none},
    {at::it_802D30C4, item_kind::enter_state<kStanding, creature::kRestartAnimation>, rk::none},
    {at::itGlorp_UnkMotion0_Anim, creature::ends_with_animation, rk::r3},
    {at::itGlorp_UnkMotion0_Phys, creature::returns_at_once, rk::none},
    {at::itGlorp_UnkMotion0_Coll, kStandingColl, rk::r3},
    {at::itGlorp_UnkMotion1_Anim, creature::ends_with_animation, rk::r3},
    {at::itGlorp_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itGlorp_UnkMotion1_Coll, kStandingColl, rk::r3},
    {at::it_802D31B4, it_802D31B4, rk::none},
    {at::itGlorp_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itGlorp_UnkMotion2_Phys, creature::falling_step, rk::none},
    {at::itGlorp_UnkMotion2_Coll, creature::release_landing_step<at::it_802D3090>, rk::r3},
};
// Rows must stay sorted by guest address; a misplaced one fails the build.
static_assert(ascending(kPorts));

}  // namespace

// Everything else in the unit has internal linkage, so this is the one way the ports get
// registered.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itglorp
