// Brisko's neutral special on the ground and in the air: the held
// projectile move's states with Brisko's layout (its flash item made above
// body part 24 and the kind's item clean-up installed while it is held),
// and the three calls by which the item asks whether it is still held and
// by which the fighter forgets or detaches it.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_brisko.h"
#include "game/shared/body_entries.h"
#include "game/shared/delay_then_ground_physics.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_projectile_states.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/switch_keep_frame_coll.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecialn {
namespace {

namespace at {
// Guest addresses of the ported functions, listed in ascending order. kPorts uses the same order,
// so a new function belongs at its sorted place in both lists.
constexpr u32 ftBk_SpecialN_CheckSpecialNHold = 0x80116EBC;
constexpr u32 ftBk_SpecialN_SetNULL = 0x80116F00;
constexpr u32 ftBk_SpecialN_ItemZuFlushSetNULL = 0x80116F38;
constexpr u32 ftBk_SpecialNStart_Enter = 0x80116F94;
constexpr u32 ftBk_SpecialAirNStart_Enter = 0x80117034;
constexpr u32 ftBk_SpecialNStart_Anim = 0x801170DC;
constexpr u32 ftBk_SpecialNRelease_Anim = 0x801171BC;
constexpr u32 ftBk_SpecialNEnd_Anim = 0x801172F0;
constexpr u32 ftBk_SpecialAirNStart_Anim = 0x80117378;
constexpr u32 ftBk_SpecialAirNRelease_Anim = 0x80117458;
constexpr u32 ftBk_SpecialAirNEnd_Anim = 0x8011758C;
constexpr u32 ftBk_SpecialNStart_IASA = 0x80117648;
constexpr u32 ftBk_SpecialNRelease_IASA = 0x8011764C;
constexpr u32 ftBk_SpecialNEnd_IASA = 0x801176C8;
constexpr u32 ftBk_SpecialAirNStart_IASA = 0x801176CC;
constexpr u32 ftBk_SpecialAirNRelease_IASA = 0x801176D0;
constexpr u32 ftBk_SpecialAirNEnd_IASA = 0x8011774C;
constexpr u32 ftBk_SpecialNStart_Phys = 0x80117750;
constexpr u32 ftBk_SpecialNRelease_Phys = 0x80117788;
constexpr u32 ftBk_SpecialNEnd_Phys = 0x801177A8;
constexpr u32 ftBk_SpecialAirNStart_Phys = 0x801177C8;
constexpr u32 ftBk_SpecialAirNRelease_Phys = 0x80117828;
constexpr u32 ftBk_SpecialAirNEnd_Phys = 0x80117888;
constexpr u32 ftBk_SpecialNStart_Coll = 0x801178E8;
constexpr u32 ftBk_SpecialNRelease_Coll = 0x80117954;
constexpr u32 ftBk_SpecialNEnd_Coll = 0x801179C0;
constexpr u32 ftBk_SpecialAirNStart_Coll = 0x80117A2C;
constexpr u32 ftBk_SpecialAirNRelease_Coll = 0x80117A98;
constexpr u32 ftBk_SpecialAirNEnd_Coll = 0x80117B04;

// Guest functions that this code calls but does not port: the first does the ground physics, the
// second takes the item when it is detached.
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 it_802AAA50 = 0x802AAA50;
}  // namespace at

namespace bk = ft_brisko;
namespace f = fighter;
namespace hp = held_projectile;
namespace sc = state_callbacks;
namespace sw = switch_keep_frame_coll;

// Each air state is its ground state plus 4, e.g. 349 and 353 for the hold. The callbacks with
// Release in their names serve the hold states: their collision rows in kPorts switch between 349
// and 353, not 350 and 354.
constexpr u32 kStart = 348, kHold = 349, kRelease = 350, kEnd = 351;
constexpr u32 kAirStart = 352, kAirHold = 353, kAirRelease = 354, kAirEnd = 355;

// Passed as a template argument to the shared held projectile code, so these values are fixed at
// compile time. A parts entry takes 16 bytes, which puts part 24 at byte 384 of the table. Both
// hooks name the same clean-up function, and the two forgetting functions below clear them
// together with the item field.
constexpr hp::Layout kBrisko{
    .projectile = bk::zu_flash_gobj,
    .attrs = 0,
    .start = kStart,
    .hold = kHold,
    .release = kRelease,
    .end = kEnd,
    .air_start = kAirStart,
    .air_hold = kAirHold,
    .air_release = kAirRelease,
    .air_end = kAirEnd,
    .part_entry = 16 * 24,
    .item_word = 68,
    .ko_hook = bk::ftBk_Init_OnDamage,
    .interrupt_hook = bk::ftBk_Init_OnDamage,
    .forgetting_clears_hooks = true,
};

// The fighter record of a GObj, 0 for a null GObj or record.
u32 fighter_of(Cpu& cpu, u32 gobj) { return gobj == 0 ? 0 : gobj_user_data(cpu, gobj); }

// 1 while the fighter holds its flash item in a hold state.
u32 ftBk_SpecialN_CheckSpecialNHold(Cpu& cpu, u32 gobj) {
  const u32 fp = fighter_of(cpu, gobj);
  // The null test must come first: with fp at 0 the field offset alone would be read as an
  // address.
  if (fp == 0 || rt::read32(cpu, fp + bk::zu_flash_gobj) == 0) return 0;
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // An item alone is not enough. With an item present, state 349 or 353 gives 1, while 348 (start)
  // or 350 (release) gives 0.
  return state == kHold || state == kAirHold ? 1 : 0;
}

// The item has gone: forget it.
void ftBk_SpecialN_SetNULL(Cpu& cpu, u32 gobj) {
  const u32 fp = fighter_of(cpu, gobj);
  if (fp == 0) return;
  // Nothing is called on the item here; only the fighter's reference to it is dropped.
  if (rt::read32(cpu, fp + bk::zu_flash_gobj) != 0) rt::write32(cpu, fp + bk::zu_flash_gobj, 0);
  // The hooks are cleared even when the item field was already 0, so repeating the call does no
  // harm.
  hp::clear_hooks(cpu, fp);
}

// The item detached from the fighter, then forgotten.
void ftBk_SpecialN_ItemZuFlushSetNULL(Cpu& cpu, u32 gobj) {
  // Opened ahead of the null test because the item call below runs guest code, which needs a stack
  // frame under it.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fighter_of(cpu, gobj);
  if (fp == 0) return;
  // The handle is copied to a local, and both the call and the write are skipped when no item is
  // held.
  if (const u32 item = rt::read32(cpu, fp + bk::zu_flash_gobj); item != 0) {
    // The item is told while the fighter's field still refers to it; the field is cleared only
    // after the call returns.
    call_from<at::ftBk_SpecialN_ItemZuFlushSetNULL, at::it_802AAA50>(cpu, {item});
    rt::write32(cpu, fp + bk::zu_flash_gobj, 0);
  }
  // Outside the item test, so the hooks go away whether or not an item was held.
  hp::clear_hooks(cpu, fp);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Shared by the start and end states, which take no input of their own; only the hold rows have an
// IASA function that does something.
constexpr rt::HostFn kNoOp = rt::empty_port;
// Used by the hold and end rows. The ground start has its own row instead, which counts down
// hp::fall_delay before the ground physics.
constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
// One instance serves all three air physics rows, since it is given only the layout and not a
// state.
constexpr rt::HostFn kAirPhys = hp::air_phys<kBody, kBrisko>;

// Each row binds a guest address to its host function and says where the result is returned; only
// the hold check gives one, in r3. The true or false argument of the shared templates picks the
// air or ground variant. The collision rows keep the phase of the move when the ground is left or
// reached: 348 pairs with 352, 349 with 353 and 351 with 355. A change to one direction therefore
// needs the matching change in the other.
constexpr Port kPorts[] = {
    {at::ftBk_SpecialN_CheckSpecialNHold, be::r3_to_r3<ftBk_SpecialN_CheckSpecialNHold>, rk::r3},
    {at::ftBk_SpecialN_SetNULL, be::r3<ftBk_SpecialN_SetNULL>, rk::none},
    {at::ftBk_SpecialN_ItemZuFlushSetNULL, be::r3<ftBk_SpecialN_ItemZuFlushSetNULL>, rk::none},
    {at::ftBk_SpecialNStart_Enter, hp::enter<at::ftBk_SpecialNStart_Enter, kBrisko, false>, rk::none},
    {at::ftBk_SpecialAirNStart_Enter, hp::enter<at::ftBk_SpecialAirNStart_Enter, kBrisko, true>, rk::none},
    {at::ftBk_SpecialNStart_Anim, hp::start_anim<at::ftBk_SpecialNStart_Anim, kBrisko, false>, rk::none},
    {at::ftBk_SpecialNRelease_Anim, hp::hold_anim<at::ftBk_SpecialNRelease_Anim, kBrisko, false>, rk::none},
    {at::ftBk_SpecialNEnd_Anim, hp::end_anim<at::ftBk_SpecialNEnd_Anim, kBrisko, false>, rk::none},
    {at::ftBk_SpecialAirNStart_Anim, hp::start_anim<at::ftBk_SpecialAirNStart_Anim, kBrisko, true>, rk::none},
    {at::ftBk_SpecialAirNRelease_Anim, hp::hold_anim<at::ftBk_SpecialAirNRelease_Anim, kBrisko, true>, rk::none},
    {at::ftBk_SpecialAirNEnd_Anim, hp::end_anim<at::ftBk_SpecialAirNEnd_Anim, kBrisko, true>, rk::none},
    {at::ftBk_SpecialNStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialNRelease_IASA, hp::hold_iasa<kBrisko>, rk::none},
    {at::ftBk_SpecialNEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirNStart_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialAirNRelease_IASA, hp::hold_iasa<kBrisko>, rk::none},
    {at::ftBk_SpecialAirNEnd_IASA, kNoOp, rk::none},
    {at::ftBk_SpecialNStart_Phys, delayed_gravity::count_down_then_ground_physics<kBody, hp::fall_delay>, rk::none},
    {at::ftBk_SpecialNRelease_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftBk_SpecialAirNStart_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialAirNRelease_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialAirNEnd_Phys, kAirPhys, rk::none},
    {at::ftBk_SpecialNStart_Coll, sw::leaves_ground<at::ftBk_SpecialNStart_Coll, 24, kAirStart>, rk::none},
    {at::ftBk_SpecialNRelease_Coll, sw::leaves_ground<at::ftBk_SpecialNRelease_Coll, 24, kAirHold>, rk::none},
    {at::ftBk_SpecialNEnd_Coll, sw::leaves_ground<at::ftBk_SpecialNEnd_Coll, 24, kAirEnd>, rk::none},
    {at::ftBk_SpecialAirNStart_Coll, sw::lands<at::ftBk_SpecialAirNStart_Coll, 24, kStart, sw::Landing::nonzero>,
     rk::none},
    {at::ftBk_SpecialAirNRelease_Coll, sw::lands<at::ftBk_SpecialAirNRelease_Coll, 24, kHold, sw::Landing::nonzero>,
     rk::none},
    {at::ftBk_SpecialAirNEnd_Coll, sw::lands<at::ftBk_SpecialAirNEnd_Coll, 24, kEnd, sw::Landing::nonzero>, rk::none},
};
// Stops the build if a row is out of address order.
static_assert(ascending(kPorts));

}  // namespace

// Makes the table known to the given Cpu; everything else here has internal linkage and is reached
// through its guest address.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskospecialn
