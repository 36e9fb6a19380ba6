// The walking enemy's second shell: its spawn, which starts it in the first
// shell's states, and its logic callbacks, each handing on to the first
// shell's.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/walking_enemy_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itzrshell {
namespace {

namespace at {
// Guest addresses. The Logic11 names are the first shell's callbacks, used here as call targets,
// and the Logic12 names are this shell's own, used as keys in kPorts.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80277040 = 0x80277040;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_802DDA84 = 0x802DDA84;
constexpr u32 it_802DE040 = 0x802DE040;
constexpr u32 it_802DE0F0 = 0x802DE0F0;
constexpr u32 it_802DE320 = 0x802DE320;
constexpr u32 it_2725_Logic11_PickedUp = 0x802DE434;
constexpr u32 itVIVoviv_Logic11_Thrown = 0x802DE4FC;
constexpr u32 itVIVoviv_Logic11_Dropped = 0x802DE648;
constexpr u32 it_2725_Logic11_EnteredAir = 0x802DEEF4;
constexpr u32 itVIVoviv_Logic11_DmgDealt = 0x802DFC34;
constexpr u32 itVIVoviv_Logic11_DmgReceived = 0x802DFC58;
constexpr u32 itVIVoviv_Logic11_Reflected = 0x802DFC90;
constexpr u32 it_2725_Logic11_Clanked = 0x802DFCB0;
constexpr u32 it_2725_Logic11_HitShield = 0x802DFD60;
constexpr u32 itVIVoviv_Logic11_ShieldBounced = 0x802DFE40;
constexpr u32 it_802E02E8 = 0x802E02E8;
constexpr u32 itVERozez_Logic12_PickedUp = 0x802E0308;
constexpr u32 itVERozez_Logic12_Thrown = 0x802E0328;
constexpr u32 itVERozez_Logic12_Dropped = 0x802E0348;
constexpr u32 itVERozez_Logic12_EnteredAir = 0x802E0368;
constexpr u32 itVERozez_Logic12_Destroyed = 0x802E0388;
constexpr u32 itVERozez_Logic12_DmgDealt = 0x802E03A8;
constexpr u32 itVERozez_Logic12_DmgReceived = 0x802E03C8;
constexpr u32 itVERozez_Logic12_Reflected = 0x802E03E8;
constexpr u32 itVERozez_Logic12_Clanked = 0x802E0408;
constexpr u32 itVERozez_Logic12_HitShield = 0x802E0428;
constexpr u32 itVERozez_Logic12_ShieldBounced = 0x802E0448;
constexpr u32 it_802E0468 = 0x802E0468;
constexpr u32 it_802E0488 = 0x802E0488;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

namespace it = item;

constexpr u32 kKind = 220;
constexpr u32 kEnemyValue = 0xE10;  // the spawner's value, kept for the enemy that climbs out
constexpr u32 kSpawnState = 12;
// The vector fills 0x18 to 0x23, inside the 64-byte frame that the spawn enters.
constexpr u32 kStartVelocity = 0x18;  // r1 offset of the zero velocity

// The spawn (r3 = the value kept, r4 = the position, r5 = the facing as an
// integer); r3 = the new shell's GObj, or 0.
void it_802E0488(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  // Copied out before the first call, which returns its result in r3.
  const u32 value = cpu.regs.gpr[3], place = cpu.regs.gpr[4], facing = cpu.regs.gpr[5];
  const u32 velocity = cpu.regs.gpr[1] + kStartVelocity;
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, velocity + axis, 0.0);
  // The position and velocity are passed as guest addresses, so the zero vector has to be written
  // to the frame before this call.
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, place, 0, velocity, 1});
  // With no item there is no record to fill, so the spawn reports 0 and stops.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The facing arrives as a signed integer, so the word 0xFFFFFFFF becomes -1.0 and 1 becomes 1.0.
  store_f32(cpu, ip + it::facing, ppc::frsp(int_to_float<at::it_802E0488>(cpu, 0, facing, true)));
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {f32_at(cpu, ip + it::facing)});
  // Kept as a plain word. It is written after the creation because the record doesn't exist before
  // then.
  rt::write32(cpu, ip + kEnemyValue, value);
  // The state is entered before the joints are animated below, so that the animation step works on
  // state 12.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSpawnState, 2});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {gobj_object(cpu, gobj)});
  // it_802DDA84 looks for a floor close below, moves the shell onto it and returns 1 if there is
  // one. The result decides between the ground and the air start.
  if (call_from<kBody, at::it_802DDA84>(cpu, {gobj}) != 0) {
    call_from<kBody, at::it_802762B0>(cpu, {ip});
    // Even with a floor found, a nonzero answer here sends the shell through the first shell's
    // entered-air callback instead of it_802DE0F0.
    if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0)
      call_from<kBody, at::it_2725_Logic11_EnteredAir>(cpu, {gobj});
    else
      call_from<kBody, at::it_802DE0F0>(cpu, {gobj});
  } else {
    // No floor within reach: the shell is marked airborne, the counterpart of the it_802762B0 call
    // above, before its air state is entered.
    call_from<kBody, at::it_802762BC>(cpu, {ip});
    call_from<kBody, at::it_802DE320>(cpu, {gobj});
  }
  // The calls above have overwritten r3, so the new GObj is put back as the result.
  cpu.regs.gpr[3] = gobj;
}

namespace rk = rt::return_kind;

// Most rows wrap a Logic11 address in pass_on, so a change to the first shell's callback changes
// this shell too. Destroyed is different: it goes to release_generator_slot. The hit callbacks are
// marked r3 because their result counts. Rows stay in ascending address order.
constexpr Port kPorts[] = {
    {at::it_802E02E8, item_kind::pass_on<at::it_802DE040>, rk::none},
    {at::itVERozez_Logic12_PickedUp, item_kind::pass_on<at::it_2725_Logic11_PickedUp>, rk::none},
    {at::itVERozez_Logic12_Thrown, item_kind::pass_on<at::itVIVoviv_Logic11_Thrown>, rk::none},
    {at::itVERozez_Logic12_Dropped, item_kind::pass_on<at::itVIVoviv_Logic11_Dropped>, rk::none},
    {at::itVERozez_Logic12_EnteredAir, item_kind::pass_on<at::it_2725_Logic11_EnteredAir>, rk::none},
    {at::itVERozez_Logic12_Destroyed, walking_enemy::release_generator_slot, rk::none},
    {at::itVERozez_Logic12_DmgDealt, item_kind::pass_on<at::itVIVoviv_Logic11_DmgDealt>, rk::r3},
    {at::itVERozez_Logic12_DmgReceived, item_kind::pass_on<at::itVIVoviv_Logic11_DmgReceived>, rk::r3},
    {at::itVERozez_Logic12_Reflected, item_kind::pass_on<at::itVIVoviv_Logic11_Reflected>, rk::r3},
    {at::itVERozez_Logic12_Clanked, item_kind::pass_on<at::it_2725_Logic11_Clanked>, rk::r3},
    {at::itVERozez_Logic12_HitShield, item_kind::pass_on<at::it_2725_Logic11_HitShield>, rk::r3},
    {at::itVERozez_Logic12_ShieldBounced, item_kind::pass_on<at::itVIVoviv_Logic11_ShieldBounced>, rk::r3},
    {at::it_802E0468, item_shared::evt_unk, rk::none},
    {at::it_802E0488, it_802E0488, rk::r3},
};
// Checks the row order at compile time.
static_assert(ascending(kPorts));

}  // namespace

// Makes the table above known to the guest's call lookup.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzrshell
