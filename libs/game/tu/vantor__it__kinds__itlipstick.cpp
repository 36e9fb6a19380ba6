// The lipstick: a use count its holder's swings spend on spores, the tip
// offset they leave from, the arming while it is held that lets a thrown
// lipstick release one more spore on its first contact with the stage, and
// a plain throwable item's states, removed on its first floor contact once
// the uses are spent.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/limited_use_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itlipstick {
namespace {

namespace at {
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026DBC8 = 0x8026DBC8;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80276FC4 = 0x80276FC4;
constexpr u32 itLipstick_Logic23_Spawned = 0x8029570C;
constexpr u32 it_80295748 = 0x80295748;
constexpr u32 it_80295770 = 0x80295770;
constexpr u32 it_802957AC = 0x802957AC;
constexpr u32 itLipstick_UnkMotion0_Anim = 0x80295804;
constexpr u32 itLipstick_UnkMotion0_Phys = 0x8029580C;
constexpr u32 itLipstick_UnkMotion0_Coll = 0x80295810;
constexpr u32 it_8029583C = 0x8029583C;
constexpr u32 itLipstick_UnkMotion4_Anim = 0x80295864;
constexpr u32 itLipstick_UnkMotion1_Phys = 0x8029586C;
constexpr u32 itLipstick_UnkMotion1_Coll = 0x8029589C;
constexpr u32 itLipstick_Logic23_PickedUp = 0x802958C8;
constexpr u32 itLipstick_UnkMotion2_Anim = 0x802958F0;
constexpr u32 itLipstick_UnkMotion2_Phys = 0x80295904;
constexpr u32 itLipstick_Logic23_Dropped = 0x80295908;
constexpr u32 itLipstick_UnkMotion4_Coll = 0x80295930;
constexpr u32 itLipstick_Logic23_Thrown = 0x80295974;
constexpr u32 itLipstick_UnkMotion4_Phys = 0x8029599C;
constexpr u32 itLipstick_UnkMotion3_Coll = 0x802959E8;
constexpr u32 itLipstick_Logic23_DmgDealt = 0x80295ACC;
constexpr u32 itLipstick_Logic23_EnteredAir = 0x80295B08;
constexpr u32 itLipstick_UnkMotion5_Anim = 0x80295B30;
constexpr u32 itLipstick_UnkMotion5_Phys = 0x80295B38;
constexpr u32 itLipstick_UnkMotion5_Coll = 0x80295B3C;
constexpr u32 itLipstick_Logic23_Clanked = 0x80295B70;
constexpr u32 itLipstick_Logic23_Reflected = 0x80295BAC;
constexpr u32 itLipstick_Logic23_HitShield = 0x80295BCC;
constexpr u32 itLipstick_Logic23_ShieldBounced = 0x80295C08;
constexpr u32 itLipstick_Logic23_EvtUnk = 0x80295C28;
constexpr u32 it_8029A114 = 0x8029A114;
constexpr u32 it_8029A218 = 0x8029A218;
}  // namespace at

constexpr u32 kTipAttr = 0x04;      // 3 x f32
constexpr u32 kArmed = item::xDAC;  // word: 1 while a contact would release a spore
constexpr u32 kAnyContact = 0xF, kFloorContact = 0x1;
constexpr u32 kThrownFrame = 40;

void itLipstick_UnkMotion2_Anim(Cpu& cpu) {
  set_word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kArmed, 1);
  cpu.regs.gpr[3] = 0;
}

// A thrown lipstick with uses left: its first contact, when armed, releases
// a spore at its position (and disarms it); every contact bounces it, and a
// floor contact that settles it puts it to rest. With no uses left the
// floor contact is reported, so that the item core removes it.
void itLipstick_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrownFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + item::uses_left) == 0) {
    call_from<kBody, at::it_8026DF34>(cpu, {gobj});
    return;
  }
  const u32 contacts = call_from<kBody, at::it_8026DAA8>(cpu, {gobj});
  if ((contacts & kAnyContact) != 0) {
    if (word(cpu, ip + kArmed) != 0) {
      call_with_floats(cpu, at::it_8029A218, {word(cpu, ip + item::owner), ip + item::pos, 0},
                       {f32_at(cpu, ip + item::facing)});
      set_word(cpu, ip + kArmed, 0);
    }
    call_from<kBody, at::it_80276FC4>(cpu, {gobj, contacts});
    if ((contacts & kFloorContact) != 0 && call_from<kBody, at::it_8026DBC8>(cpu, {gobj}) != 0)
      item_kind::land_steps<item_kind::ZeroFrom::z>(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace lu = limited_use;

constexpr Port kPorts[] = {
    {at::itLipstick_Logic23_Spawned, lu::spawned<at::it_8029583C, true>, rk::none},
    {at::it_80295748, lu::copy_attr_vector<kTipAttr>, rk::none},
    {at::it_80295770, lu::use_and_spawn<at::it_8029A114>, rk::none},
    {at::it_802957AC, ik::land<ik::ZeroFrom::z>, rk::none},
    {at::itLipstick_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itLipstick_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itLipstick_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8029583C>, rk::r3},
    {at::it_8029583C, ik::enter_fall, rk::none},
    {at::itLipstick_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itLipstick_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itLipstick_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_802957AC>, rk::r3},
    {at::itLipstick_Logic23_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itLipstick_UnkMotion2_Anim, itLipstick_UnkMotion2_Anim, rk::r3},
    {at::itLipstick_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itLipstick_Logic23_Dropped, ik::enter_state<4, 6>, rk::none},
    {at::itLipstick_UnkMotion4_Coll, item_floor::air_step_while_uses_left<at::it_802957AC>, rk::r3},
    {at::itLipstick_Logic23_Thrown, ik::enter_state<3, 6>, rk::none},
    {at::itLipstick_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itLipstick_UnkMotion3_Coll, itLipstick_UnkMotion3_Coll, rk::r3},
    {at::itLipstick_Logic23_DmgDealt, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itLipstick_Logic23_EnteredAir, ik::enter_state<5, 2>, rk::none},
    {at::itLipstick_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itLipstick_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itLipstick_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_802957AC, at::it_8029583C>, rk::r3},
    {at::itLipstick_Logic23_Clanked, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itLipstick_Logic23_Reflected, item_shared::reflected, rk::r3},
    {at::itLipstick_Logic23_HitShield, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itLipstick_Logic23_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itLipstick_Logic23_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlipstick
