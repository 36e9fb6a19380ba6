// The metal box: falls, lands and lies on the floor turned to its slope, is
// picked up and dropped; a fighter's attack that breaks it while it is armed
// turns that fighter to metal and counts the box in the fighter's record.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itmetalb {
namespace {

namespace at {
// Moves the box between falling, resting and being held, mostly through shared steps that are
// given the guest address of the next state's entry. Spawning goes straight to the fall entry,
// it_80295498; the collision steps of motions 1 and 4 are given the rest entry, it_802953FC, and
// the resting collision is given the fall entry for the way back. The damage callback stands apart
// from this cycle and works on whoever hit the box.
constexpr u32 pl_8003E17C = 0x8003E17C;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_ApplyMetalBox = 0x800871A8;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 itMetalB_Logic32_Spawned = 0x802953C8;
constexpr u32 it_802953FC = 0x802953FC;
constexpr u32 itMetalb_UnkMotion0_Anim = 0x8029544C;
constexpr u32 itMetalb_UnkMotion0_Phys = 0x80295454;
constexpr u32 itMetalb_UnkMotion0_Coll = 0x80295458;
constexpr u32 it_80295498 = 0x80295498;
constexpr u32 itMetalb_UnkMotion3_Anim = 0x802954C0;
constexpr u32 itMetalb_UnkMotion1_Phys = 0x802954C8;
constexpr u32 itMetalb_UnkMotion1_Coll = 0x802954F8;
constexpr u32 itMetalB_Logic32_PickedUp = 0x80295524;
constexpr u32 itMetalb_UnkMotion2_Anim = 0x8029554C;
constexpr u32 itMetalB_Logic32_Dropped = 0x80295554;
constexpr u32 itMetalb_UnkMotion3_Phys = 0x8029557C;
constexpr u32 itMetalb_UnkMotion3_Coll = 0x802955AC;
constexpr u32 itMetalB_Logic32_DmgReceived = 0x802955E0;
constexpr u32 itMetalB_Logic32_EnteredAir = 0x80295684;
constexpr u32 itMetalb_UnkMotion4_Anim = 0x802956AC;
constexpr u32 itMetalb_UnkMotion4_Phys = 0x802956B4;
constexpr u32 itMetalb_UnkMotion4_Coll = 0x802956B8;
constexpr u32 itMetalB_Logic32_EvtUnk = 0x802956EC;
}  // namespace at

// Set while the box turns the fighter that breaks it to metal.
constexpr FlagBit kArmed = item::xDCF_02;
// Compared with the 16-bit classifier of the object that hit the box.
constexpr u16 kFighterClassifier = 4;

void itMetalB_Logic32_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Cleared before the fall is entered, so the fall starts with the flag already off.
  set_flag(cpu, gobj_user_data(cpu, gobj), item::ecb_follows, false);
  call_from<kBody, at::it_80295498>(cpu, {gobj});
}

// The box breaks whatever hit it (1); only an armed box hit by a fighter
// passes the metal on, and a box that passes nothing on forgets its taker.
void itMetalB_Logic32_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Zero means there is no taker: the branch below is skipped, owner_candidate stays as it was and
  // the result is still 1.
  const u32 taker = call_from<kBody, at::it_8027236C>(cpu, {gobj});
  if (taker != 0) {
    // The classifier is read only after the null test above. Both conditions must hold: a fighter
    // hitting an unarmed box and a non-fighter hitting an armed one end alike in the else branch.
    if (rt::read16(cpu, taker + tul_gobj::classifier) == kFighterClassifier && flag(cpu, ip, kArmed)) {
      call_from<kBody, at::ftLib_ApplyMetalBox>(cpu, {taker, gobj});
      // Each result is kept in a local, because the next call puts its own arguments and result in
      // the same guest registers.
      const u32 sub = call_from<kBody, at::ftLib_IsSubFighter>(cpu, {taker});
      // Only the low byte counts as the slot: a result of 0x00000102 gives slot 2.
      const u32 slot = call_from<kBody, at::ftLib_GetPlayerIndex>(cpu, {taker}) & 0xFF;
      call_from<kBody, at::pl_8003E17C>(cpu, {slot, sub, gobj});
    } else {
      // The one path that clears owner_candidate; after the metal is passed on, the word is left
      // alone.
      set_word(cpu, ip + item::owner_candidate, 0);
    }
  }
  // Set on every path and after the calls, since they reuse r3.
  cpu.regs.gpr[3] = 1;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace fl = item_floor;

// The animation rows all return zero, so the changes of state come from collision and from the
// event rows, not from an animation ending. Motion 4's collision is given both the rest and the
// fall entry, motion 1's only the rest entry.
constexpr Port kPorts[] = {
    {at::itMetalB_Logic32_Spawned, itMetalB_Logic32_Spawned, rk::none},
    {at::it_802953FC, item_kind::rest_from_stop, rk::none},
    {at::itMetalb_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itMetalb_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itMetalb_UnkMotion0_Coll, fl::grounded_on_slope<at::it_80295498>, rk::r3},
    {at::it_80295498, ik::enter_fall, rk::none},
    {at::itMetalb_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itMetalb_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itMetalb_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_802953FC>, rk::r3},
    {at::itMetalB_Logic32_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itMetalb_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itMetalB_Logic32_Dropped, item_kind::enter_state<1, 6>, rk::none},
    {at::itMetalb_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itMetalb_UnkMotion3_Coll, fl::on_floor_result, rk::r3},
    {at::itMetalB_Logic32_DmgReceived, itMetalB_Logic32_DmgReceived, rk::r3},
    {at::itMetalB_Logic32_EnteredAir, item_shared::entered_air, rk::none},
    {at::itMetalb_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itMetalb_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itMetalb_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_802953FC, at::it_80295498>, rk::r3},
    {at::itMetalB_Logic32_EvtUnk, item_shared::evt_unk, rk::none},
};
// Addresses must rise from row to row; a new row goes where its address falls, not beside related
// handlers.
static_assert(ascending(kPorts));

}  // namespace

// Must be called before guest code can reach these handlers by address.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmetalb
