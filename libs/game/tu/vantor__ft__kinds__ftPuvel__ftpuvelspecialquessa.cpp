// The copying kind's counter: the fungle item at a body part, the counter
// area that the action script opens, the air counter's one boost per
// airborne spell, the hit states that answer a caught attack with spores,
// and the ground and air switches that keep the frame and an open window.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/counter_move_states.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_item_pass.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquessa {
namespace {

namespace at {
// These guest addresses serve twice: as the key of a row in kPorts and as the Self argument by
// which a routine names itself to call_from. A routine's address therefore has to agree in its
// constant, its template argument and its row.
constexpr u32 fn_8010C288 = 0x8010C288;
constexpr u32 fn_8010C344 = 0x8010C344;
constexpr u32 ftPv_SpecialNQs_8010C3C0 = 0x8010C3C0;
constexpr u32 ftPv_SpecialNQs_8010C3F4 = 0x8010C3F4;
constexpr u32 fn_8010C44C = 0x8010C44C;
constexpr u32 ftPv_SpecialNQs_8010C47C = 0x8010C47C;
constexpr u32 ftPv_SpecialNQs_8010C4AC = 0x8010C4AC;
constexpr u32 ftPv_SpecialNQs_8010C4D4 = 0x8010C4D4;
constexpr u32 ftPv_SpecialNQs_8010C560 = 0x8010C560;
constexpr u32 ftPv_QsSpecialLw_Anim = 0x8010C5FC;
constexpr u32 ftPv_QsSpecialAirLw_Anim = 0x8010C6B8;
constexpr u32 ftPv_QsSpecialLw_IASA = 0x8010C774;
constexpr u32 ftPv_QsSpecialAirLw_IASA = 0x8010C778;
constexpr u32 ftPv_QsSpecialLw_Phys = 0x8010C77C;
constexpr u32 ftPv_QsSpecialAirLw_Phys = 0x8010C7B0;
constexpr u32 ftPv_QsSpecialLw_Coll = 0x8010C860;
constexpr u32 ftPv_QsSpecialAirLw_Coll = 0x8010C89C;
constexpr u32 ftPv_SpecialNQs_8010C8D8 = 0x8010C8D8;
constexpr u32 ftPv_SpecialNQs_8010C9CC = 0x8010C9CC;
constexpr u32 ftPv_QsSpecialLwHit_Anim = 0x8010CAB4;
constexpr u32 ftPv_QsSpecialAirLwHit_Anim = 0x8010CB18;
constexpr u32 ftPv_QsSpecialLwHit_IASA = 0x8010CB7C;
constexpr u32 ftPv_QsSpecialAirLwHit_IASA = 0x8010CB80;
constexpr u32 ftPv_QsSpecialLwHit_Phys = 0x8010CB84;
constexpr u32 ftPv_QsSpecialAirLwHit_Phys = 0x8010CBA4;
constexpr u32 ftPv_QsSpecialLwHit_Coll = 0x8010CBF4;
constexpr u32 ftPv_QsSpecialAirLwHit_Coll = 0x8010CC30;
constexpr u32 ftPv_SpecialNLt_8010CC6C = 0x8010CC6C;
constexpr u32 ftPv_SpecialNLt_8010CCD4 = 0x8010CCD4;
constexpr u32 ftPv_SpecialNLt_8010CD44 = 0x8010CD44;
constexpr u32 fn_8010CD88 = 0x8010CD88;

// Guest routines from here on have no row in kPorts. The code below only calls them or hands them
// to the shared templates as callees.
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 it_802BDF40 = 0x802BDF40;
constexpr u32 it_802BDFA0 = 0x802BDFA0;
constexpr u32 it_802BDFC0 = 0x802BDFC0;
}  // namespace at

namespace f = fighter;
namespace cm = counter_move;
namespace sc = state_callbacks;
namespace sm = special_move;

// This is an offset into the fighter's user data, not an item. The clean-up, the gone notice and
// both pass_to_kind_item rows work on this one field, so it has to stay equal to the .item entry
// of kCounter.
constexpr u32 counter_item = 0x22FC;  // GObj of the fungle item, 0 for none

// Passed as a template argument, so every cm:: routine below is built around these values at
// compile time. Several entries point back into kPorts: the spawners, the hitlag pair, hit_hooks
// and caught are addresses of rows built mostly from this same layout. Moving one of those
// routines means changing both its row and its entry here.
constexpr cm::Layout kCounter{
    .air_boost_used = 0x22F8,
    .item = counter_item,
    .values = 0x178,
    .area = 0x3EC,
    .ground_state = 449,
    .item_part = 44,
    .item_kind = 134,
    .spore_kind = 135,
    .ko_hook = state_hooks::at::ftPv_Init_800EE74C,
    .interrupt_hook = state_hooks::at::ftPv_Init_800EE7B8,
    .item_spawner = at::fn_8010C288,
    .spore_spawner = at::fn_8010C344,
    .enter_hitlag = at::fn_8010C44C,
    .exit_hitlag = at::ftPv_SpecialNQs_8010C47C,
    .hit_hooks = at::ftPv_SpecialNLt_8010CD44,
    .caught = at::fn_8010CD88,
    .item_spot = 8,
    .item_is_special = false,
};

// Both ends belong to the range tested in ftPv_SpecialNQs_8010C4AC. The first has to stay equal to
// kCounter.ground_state, which repeats 449 as a literal.
constexpr u32 kCounterState = 449, kAirCounterHit = 452;

// The item's notice that it is gone.
void ftPv_SpecialNQs_8010C3C0(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The call comes before the field is cleared because its row is built on counter_item and it
  // receives only the fighter's GObj. With the order reversed, the field would already read 0 when
  // it runs.
  call_from<at::ftPv_SpecialNQs_8010C3C0, at::ftPv_SpecialNQs_8010C47C>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + counter_item, 0);
}

// The kind's clean-up: the item removed and forgotten.
void ftPv_SpecialNQs_8010C3F4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNQs_8010C3F4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + counter_item);
  // With no item recorded nothing is called. A second clean-up also stops here, since the first
  // one leaves 0 in the field.
  if (item == 0) return;
  // The first call takes the item's own GObj, the second the fighter's, which is why the item is
  // kept in a local. The field still holds the old value during both calls and is zeroed only
  // afterwards.
  call_from<self, at::it_802BDF40>(cpu, {item});
  call_from<self, at::ftPv_SpecialNQs_8010C47C>(cpu, {gobj});
  rt::write32(cpu, fp + counter_item, 0);
}

// 1 once the owner is out of the counter's four states, else 0.
void ftPv_SpecialNQs_8010C4AC(Cpu& cpu) {
  // No guest frame is entered, since nothing is called from here. The GObj has to be taken from r3
  // before the last line, which overwrites that register with the answer.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
  // Both ends of the range count as inside, and the comparison is signed. State 448 gives 1, 449
  // and 452 give 0, and 453 gives 1. The upper test loads the state from guest memory again, but
  // only when the lower test has failed.
  cpu.regs.gpr[3] = state < i32(kCounterState) || i32(rt::read32(cpu, fp + f::motion_state_id)) > i32(kAirCounterHit);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Each row ties a guest address to its host function and says whether r3 carries a result.
// Functions that take the GObj as a second argument go through be::r3, while
// ftPv_SpecialNQs_8010C4AC reads the register itself and goes in bare. The bool in enter,
// counter_animation and hit_animation is false on the ground and true in the air. The Coll rows
// name the routine that makes the switch: the ground counter's leads to counter_to_air and the air
// counter's to counter_to_ground, with the Hit rows paired the same way.
constexpr Port kPorts[] = {
    {at::fn_8010C288, be::r3<cm::spawn_item<at::fn_8010C288, kCounter>>, rk::none},
    {at::fn_8010C344, be::r3<cm::spawn_spore<at::fn_8010C344, kCounter>>, rk::none},
    {at::ftPv_SpecialNQs_8010C3C0, be::r3<ftPv_SpecialNQs_8010C3C0>, rk::none},
    {at::ftPv_SpecialNQs_8010C3F4, be::r3<ftPv_SpecialNQs_8010C3F4>, rk::none},
    {at::fn_8010C44C, pass_to_kind_item<at::fn_8010C44C, at::it_802BDFA0, counter_item>, rk::none},
    {at::ftPv_SpecialNQs_8010C47C, pass_to_kind_item<at::ftPv_SpecialNQs_8010C47C, at::it_802BDFC0, counter_item>,
     rk::none},
    {at::ftPv_SpecialNQs_8010C4AC, ftPv_SpecialNQs_8010C4AC, rk::r3},
    {at::ftPv_SpecialNQs_8010C4D4, be::r3<cm::enter<at::ftPv_SpecialNQs_8010C4D4, kCounter, false>>, rk::none},
    {at::ftPv_SpecialNQs_8010C560, be::r3<cm::enter<at::ftPv_SpecialNQs_8010C560, kCounter, true>>, rk::none},
    {at::ftPv_QsSpecialLw_Anim, be::r3<cm::counter_animation<at::ftPv_QsSpecialLw_Anim, kCounter, false>>, rk::none},
    {at::ftPv_QsSpecialAirLw_Anim, be::r3<cm::counter_animation<at::ftPv_QsSpecialAirLw_Anim, kCounter, true>>,
     rk::none},
    {at::ftPv_QsSpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialLw_Phys,
     sc::forward_each<at::ftPv_QsSpecialLw_Phys, sc::at::ft_80084F3C, sc::at::ftColl_8007AEE0>, rk::none},
    {at::ftPv_QsSpecialAirLw_Phys, be::r3<cm::air_counter_phys<at::ftPv_QsSpecialAirLw_Phys, kCounter>>, rk::none},
    {at::ftPv_QsSpecialLw_Coll,
     sm::when_ground_lost<at::ftPv_QsSpecialLw_Coll, at::ft_800827A0, at::ftPv_SpecialNQs_8010C8D8>, rk::none},
    {at::ftPv_QsSpecialAirLw_Coll,
     sc::when_true<at::ftPv_QsSpecialAirLw_Coll, at::ft_80081D0C, at::ftPv_SpecialNQs_8010C9CC>, rk::none},
    {at::ftPv_SpecialNQs_8010C8D8, be::r3<cm::counter_to_air<at::ftPv_SpecialNQs_8010C8D8, kCounter>>, rk::none},
    {at::ftPv_SpecialNQs_8010C9CC, be::r3<cm::counter_to_ground<at::ftPv_SpecialNQs_8010C9CC, kCounter>>, rk::none},
    {at::ftPv_QsSpecialLwHit_Anim, be::r3<cm::hit_animation<at::ftPv_QsSpecialLwHit_Anim, kCounter, false>>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Anim, be::r3<cm::hit_animation<at::ftPv_QsSpecialAirLwHit_Anim, kCounter, true>>,
     rk::none},
    {at::ftPv_QsSpecialLwHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialAirLwHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialLwHit_Phys, sc::forward<at::ftPv_QsSpecialLwHit_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Phys, be::r3<cm::air_hit_phys<at::ftPv_QsSpecialAirLwHit_Phys, kCounter>>, rk::none},
    {at::ftPv_QsSpecialLwHit_Coll,
     sm::when_ground_lost<at::ftPv_QsSpecialLwHit_Coll, at::ft_800827A0, at::ftPv_SpecialNLt_8010CC6C>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Coll,
     sc::when_true<at::ftPv_QsSpecialAirLwHit_Coll, at::ft_80081D0C, at::ftPv_SpecialNLt_8010CCD4>, rk::none},
    {at::ftPv_SpecialNLt_8010CC6C, be::r3<cm::hit_to_air<at::ftPv_SpecialNLt_8010CC6C, kCounter>>, rk::none},
    {at::ftPv_SpecialNLt_8010CCD4, be::r3<cm::hit_to_ground<at::ftPv_SpecialNLt_8010CCD4, kCounter>>, rk::none},
    {at::ftPv_SpecialNLt_8010CD44, cm::hit_hooks<kCounter>, rk::none},
    {at::fn_8010CD88, be::r3<cm::caught<at::fn_8010CD88, kCounter>>, rk::none},
};
// A row placed out of address order stops the build, so a new routine goes in by its address and
// not beside the state it belongs to.
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside this file. Everything above has internal linkage and is reached
// through the rows registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquessa
