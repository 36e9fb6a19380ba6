// Lattik's neutral-aerial prop (one of three): held through the move, hidden
// when its owner lands, gone at frame 30 of its animation.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikfollane {
namespace {

namespace at {
// Runs a prop that can end in two ways: its animation reaches the last frame, or the owner-side
// check no longer keeps it. Landing comes in separately through it_802C6E50, which hides the model
// and changes the item's state without releasing the owner. Spawn, pickup, removal and hitlag use
// shared code, bound to guest addresses in kPorts.
constexpr u32 ftLt_AttackAirN_ItemFollaneSetFlag = 0x8014B0F0;
constexpr u32 ftLt_AttackAirN_ItemCheckFollaneRemove = 0x8014B18C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_802C6C38 = 0x802C6C38;
constexpr u32 itLattikFollane_Logic74_Destroyed = 0x802C6D3C;
constexpr u32 it_802C6D6C = 0x802C6D6C;
constexpr u32 it_802C6DB8 = 0x802C6DB8;
constexpr u32 it_802C6DD8 = 0x802C6DD8;
constexpr u32 itLattikFollane_Logic74_PickedUp = 0x802C6DF8;
constexpr u32 it_802C6E50 = 0x802C6E50;
constexpr u32 itLattikfollane_UnkMotion1_Anim = 0x802C6E8C;
constexpr u32 itLattikFollane_Logic74_EvtUnk = 0x802C6F20;
}  // namespace at

namespace hp = held_prop_item;
namespace it = item;

constexpr u32 kKind = 117;
constexpr u32 kLandingFrame = 32;
constexpr u32 kLanded = 1;
// 30.0 is exact in both single and double precision, so the equality test below can match a stored
// float.
constexpr f64 kLastFrame = 30.0;

// The owner landed: the model hidden, the landed state.
void it_802C6E50(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kLandingFrame);
  // Saved first because both calls need it and the first may overwrite r3.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLanded, hp::kStateOptions});
}

// At frame 30 exactly the owner is released and the prop goes; otherwise
// the keep check.
void itLattikfollane_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::itLattikfollane_UnkMotion1_Anim>(cpu);
  const u32 gobj = cpu.regs.gpr[3];
  // Only exact equality counts: 29.5 or 30.5 goes on to the keep check, while 30.0 ends the prop
  // at once.
  if (fcmp_equal(cpu.regs, f32_at(cpu, hp::item_of(cpu, gobj) + it::anim_frame), kLastFrame)) {
    // The owner is released before the callback reports the end, so it is told while the prop is
    // still there.
    hp::prop_release<at::ftLt_AttackAirN_ItemFollaneSetFlag>(cpu, gobj, 0);
    // A result of 1 reports that the prop goes. Returning here skips the keep check, so the
    // release just made is not followed by a second one from this call.
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] =
      hp::keep_or_release<at::ftLt_AttackAirN_ItemCheckFollaneRemove, at::ftLt_AttackAirN_ItemFollaneSetFlag>(cpu, gobj,
                                                                                                              1);
}

namespace rk = rt::return_kind;

// Both it_802C6E50 and the animation callback are reached through this table by guest address; the
// landing entry returns nothing, the animation entry answers in r3. Keep the addresses ascending
// for the assertion below.
constexpr Port kPorts[] = {
    {at::it_802C6C38, hp::spawn_held_prop<kKind>, rk::r3},
    {at::itLattikFollane_Logic74_Destroyed,
     hp::held_prop_destroyed<at::itLattikFollane_Logic74_Destroyed, at::ftLt_AttackAirN_ItemFollaneSetFlag>, rk::none},
    {at::it_802C6D6C, hp::remove_held_prop<at::it_802C6D6C, at::ftLt_AttackAirN_ItemFollaneSetFlag>, rk::none},
    {at::it_802C6DB8, item_hitlag::forward_enter, rk::none},
    {at::it_802C6DD8, item_hitlag::forward_exit, rk::none},
    {at::itLattikFollane_Logic74_PickedUp,
     hp::picked_up<at::itLattikFollane_Logic74_PickedUp, hp::PickedUpForm{false, false, true}>, rk::none},
    {at::it_802C6E50, it_802C6E50, rk::none},
    {at::itLattikfollane_UnkMotion1_Anim, itLattikfollane_UnkMotion1_Anim, rk::r3},
    {at::itLattikFollane_Logic74_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikfollane
