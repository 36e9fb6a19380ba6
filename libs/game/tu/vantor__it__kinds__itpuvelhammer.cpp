// The hammer a fighter swings in its side special: made in the holder's hand
// with an effect for the ground or the air, removed by the fighter, and on
// destruction dropped from the holder's reference.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/projectile_spawn.h"

namespace korv::game::tu::u_vantor_it_kinds_itpuvelhammer {
namespace {

namespace at {
// Guest addresses. Those listed in kPorts are served by this unit; the others are callees that the
// code below or a shared template reaches by address.
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ftPv_SpecialAirLw_800F539C = 0x800F539C;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_80272C90 = 0x80272C90;
constexpr u32 itPuvelHammer_Logic8_Destroyed = 0x802ADC04;
constexpr u32 it_802ADC34 = 0x802ADC34;
constexpr u32 it_802ADC54 = 0x802ADC54;
constexpr u32 itPuvelHammer_Logic8_PickedUp = 0x802ADD88;
constexpr u32 it_802ADDB0 = 0x802ADDB0;
}  // namespace at

namespace it = item;

// Whether the holder was in the air when the hammer was made (1: it was).
constexpr u32 kMadeInAir = 0xDD4;

constexpr u32 kKind = 51;
constexpr u32 kGroundEffect = 1176, kAirEffect = 1177;

// The item descriptor starts 48 bytes into the 152-byte frame, which leaves it 104 bytes.
constexpr u32 kSpawnFrame = 152, kDesc = 48, kDestroyedFrame = 8;

// Tells the holder that its hammer is going. A hammer whose owner word is 0 has nobody to tell, so
// the call is skipped.
void itPuvelHammer_Logic8_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDestroyedFrame);
  const u32 holder = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + it::owner);
  if (holder != 0) call_from<kBody, at::ftPv_SpecialAirLw_800F539C>(cpu, {holder});
}

void it_802ADC54(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // The arguments are copied out first because the calls below reuse r3 to r6.
  const u32 owner = cpu.regs.gpr[3], part = cpu.regs.gpr[5], in_air = cpu.regs.gpr[6];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, kKind, cpu.regs.gpr[4], projectile_spawn::StartZ::kept, owner);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, cpu.regs.fpr[1].ps0, owner);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Read only after the null test above, since a failed creation has no record to reach.
  const u32 ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + kMadeInAir, in_air);
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  // Only the exact value 1 selects the air effect 1177; 0 or any other word gives the ground
  // effect 1176.
  const bool air = word(cpu, ip + kMadeInAir) == 1;
  const u32 joint = call_from<kBody, at::it_80272C90>(cpu, {gobj});
  clear_float_args_flag(cpu);
  // The effect gets the address of the queue inside the item's record, so it is tied to this
  // hammer, and the joint found just before.
  call_from<kBody, at::efAsync_Spawn>(cpu, {gobj, ip + it::effect_queue, 0, air ? kAirEffect : kGroundEffect, joint});
  cpu.regs.gpr[3] = gobj;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itPuvelHammer_Logic8_Destroyed, itPuvelHammer_Logic8_Destroyed, rk::none},
    {at::it_802ADC34, item_kind::pass_on<at::Item_8026A8EC>, rk::none},
    {at::it_802ADC54, it_802ADC54, rk::r3},
    {at::itPuvelHammer_Logic8_PickedUp, item_kind::enter_state<0, 2>, rk::none},
    {at::it_802ADDB0, item_shared::evt_unk, rk::none},
};
// A new port must go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpuvelhammer
