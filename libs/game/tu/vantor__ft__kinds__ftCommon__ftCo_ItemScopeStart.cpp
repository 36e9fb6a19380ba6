// The scope's start states: raising the scope on the ground or in the air,
// measuring how long A stays held, and handing over to rapid fire or a
// charged shot; with the variant test the other scope states share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_rate_switch.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeStart {
namespace {

namespace at {
constexpr u32 fn_800D769C = 0x800D769C;
constexpr u32 ft_800D76B8 = 0x800D76B8;
constexpr u32 ft_800D7770 = 0x800D7770;
constexpr u32 fn_800D7830 = 0x800D7830;
constexpr u32 fn_800D78B0 = 0x800D78B0;
constexpr u32 fn_800D7938 = 0x800D7938;
constexpr u32 ftCo_ItemScopeStart_Anim = 0x800D79AC;
constexpr u32 ftCo_ItemScopeAirStart_Anim = 0x800D79B0;
constexpr u32 fn_800D79B4 = 0x800D79B4;
constexpr u32 ftCo_ItemScopeStart_IASA = 0x800D7AEC;
constexpr u32 ftCo_ItemScopeAirStart_IASA = 0x800D7B1C;
constexpr u32 ftCo_ItemScopeStart_Phys = 0x800D7B4C;
constexpr u32 ftCo_ItemScopeAirStart_Phys = 0x800D7B6C;
constexpr u32 ftCo_ItemScopeStart_Coll = 0x800D7B8C;
constexpr u32 ftCo_ItemScopeAirStart_Coll = 0x800D7BB4;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_8007E79C = 0x8007E79C;
constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ftCo_800CDE54 = 0x800CDE54;
constexpr u32 ftCo_800CDE74 = 0x800CDE74;
constexpr u32 fn_800D7BDC = 0x800D7BDC;
constexpr u32 fn_800D7C60 = 0x800D7C60;
constexpr u32 fn_800D8140 = 0x800D8140;
constexpr u32 fn_800D81D0 = 0x800D81D0;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 it_80291CF4 = 0x80291CF4;
constexpr u32 it_80291DAC = 0x80291DAC;
constexpr u32 it_80291F14 = 0x80291F14;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace ks = keep_frame_rate_switch;

// This word is reused by the states that follow: rapid fire stores its loop count over it and the
// fire states their level. The charge is therefore gone once either has been entered.
constexpr u32 charge = 0x2340;    // f32, frames A was held
// A latch, cleared on entry to the start state. Once it is 1, pressing A again does not make the
// charge grow further.
constexpr u32 released = 0x2344;  // u32, 1 once A was seen up
constexpr u32 kChargeStep = 0x804D9024;          // f32 in the small data
constexpr u32 kButtonA = 0x100;
// Scope states below 166 are the normal ones, those from 166 the empty ones. Adding kEmptyOffset
// leads from one set to the other: 158 becomes 166 and 162 becomes 170.
constexpr i32 kFirstEmptyState = 166;
constexpr u32 kGroundStart = 158;
constexpr u32 kAirStart = 162;
constexpr u32 kEmptyOffset = 8;
constexpr u32 kNoLevel = 0xFFFFFFFF;
// The start states have no per-frame hook, hence the 0; they install just the interrupt hook.
constexpr ks::Hooks kHooks{0, at::fn_800D7938};

// The whole frames of the charge as the guest forms them: fctiwz's image in
// the frame slot, its low word read back.
u32 whole_charge(Cpu& cpu, u32 slot, u32 fp) {
  // The conversion truncates toward zero, so a charge of 29.9 gives 29. The guest is big-endian,
  // which puts the integer in the second word of the 8-byte image, at slot + 4. The caller must
  // supply 8 free bytes in its own frame.
  const f64 frames = f32_at(cpu, fp + charge);
  rt::write64(cpu, slot, ppc::fctiw_bits(frames, ppc::truncate_to_i32(frames)));
  return rt::read32(cpu, slot + 4);
}

// Takes the fighter in r3 and a normal state id in r4, and returns in r3 the id matching the
// fighter's present variant. With r4 = 160, a fighter in state 158 gets 160 and one in 166 gets
// 168. The comparison is signed and goes through the guest's condition register, whose first bit
// means less than.
void fn_800D769C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  ppc::cmpw(r, 0, rt::read32(cpu, r.gpr[3] + f::motion_state_id), u32(kFirstEmptyState));
  if ((r.cr & rt::cr_bit(0)) == 0) r.gpr[3] = r.gpr[4] + kEmptyOffset;
  else r.gpr[3] = r.gpr[4];
}

template <u32 Self, u32 State, bool Air>
void enter_start(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // On entry the variant comes from the item itself. Later ground-air switches take it from the
  // running state through StartVariant, so a raise keeps the variant it began with.
  const bool empty = call_from<Self, at::it_8026B594>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0;
  sc::change_motion_state<Self>(cpu, gobj, empty ? State + kEmptyOffset : State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  if constexpr (Air) call_from<Self, at::ftCommon_ClampAirDrift>(cpu, {fp});
  // Charge and latch are reset together after the state change. A latch left at 1 would keep the
  // new charge at 0 and end the raise as if A had been let go.
  store_f32(cpu, fp + charge, 0.0);
  rt::write32(cpu, fp + released, 0);
  call_from<Self, at::ftCommon_8007E79C>(cpu, {rt::read32(cpu, fp + f::gobj), 1});
  ks::install_hooks<kHooks>(cpu, fp);
}

// The start state of the fighter's variant, tested in place.
template <u32 State>
struct StartVariant {
  template <u32 Self>
  static u32 of(Cpu& cpu, u32 fp) {
    return i32(rt::read32(cpu, fp + f::motion_state_id)) < kFirstEmptyState ? State : State + kEmptyOffset;
  }
};

// The interrupt hook: spends the shots the charge so far would have fired.
void fn_800D7938(Cpu& cpu) {
  constexpr u32 self = at::fn_800D7938;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + f::held_item);
  if (item == 0) return;
  const u32 whole = whole_charge(cpu, cpu.regs.gpr[1] + 16, fp);
  const u32 level = call_from<self, at::it_80291DAC>(cpu, {item, whole});
  cpu.regs.gpr[4] = level;
  // With no level there is nothing to spend and the item call is skipped. The closing call below
  // is made in both cases, though not when no item is held.
  if (level != kNoLevel) call_from<self, at::it_80291F14>(cpu, {rt::read32(cpu, fp + f::held_item), level});
  call_from<self, at::ftCommon_8007E7E4>(cpu, {gobj, 1});
}

// The entry handed the step, with its arguments, through r12 and LR.
template <u32 K>
void call_entry(Cpu& cpu, u32 entry) {
  cpu.regs.gpr[12] = entry;
  call_pointer_from<at::fn_800D79B4, K>(cpu, entry);
}

// Grows the charge while A is held, then hands over once the animation has
// played out: at full charge even while A is held, else after the release.
void fn_800D79B4(Cpu& cpu) {
  // Both IASA callbacks run this step, each passing the rapid and the charged entry for its own
  // situation in r4 and r5. The three arguments are saved first because the calls below reuse
  // those registers.
  constexpr u32 self = at::fn_800D79B4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], rapid = r.gpr[4], charged = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 slot = r.gpr[1] + 24;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  // Growth is tested before the latch is set, so the frame on which A is first seen up adds
  // nothing, and later presses find the latch at 1.
  if (rt::read32(cpu, fp + released) == 0 && (rt::read32(cpu, fp + f::buttons) & kButtonA) != 0)
    store_f32(cpu, fp + charge, ppc::fadds(f32_at(cpu, fp + charge), sda2_f32(cpu, kChargeStep)));
  if ((rt::read32(cpu, fp + f::buttons) & kButtonA) == 0) rt::write32(cpu, fp + released, 1);
  u32 whole = whole_charge(cpu, slot, fp);
  // The level for the charge so far is worked out once here and handed to the charged entry on
  // either path. The rapid entry receives just the fighter object.
  const u32 level = call_from<self, at::it_80291DAC>(cpu, {rt::read32(cpu, fp + f::held_item), whole});
  const u32 cd = rt::read32(cpu, sda_address(cpu, ft_common_data::p_ftCommonData));
  if (fcmp_greater_or_equal(r, f32_at(cpu, fp + charge), f32_at(cpu, cd + ft_common_data::scope_full_charge)) &&
      call_from<self, at::ftAnim_IsFramesRemaining, 0>(cpu, {gobj}) == 0) {
    // The arguments are placed in registers before call_entry, which takes none itself and changes
    // r12 on the way.
    set_args(cpu, {gobj, level});
    call_entry<0>(cpu, charged);
  }
  if (rt::read32(cpu, fp + released) == 0) return;
  // A quick tap still waits for the raising animation to play out; until then the step returns and
  // tries again on its next call.
  if (call_from<self, at::ftAnim_IsFramesRemaining, 1>(cpu, {gobj}) != 0) return;
  whole = whole_charge(cpu, slot, fp);
  // After a release the item decides from the whole charge: a nonzero answer leads to the charged
  // shot, zero to rapid fire.
  if (call_from<self, at::it_80291CF4>(cpu, {rt::read32(cpu, fp + f::held_item), whole}) != 0) {
    set_args(cpu, {gobj, level});
    call_entry<1>(cpu, charged);
  } else {
    set_args(cpu, {gobj});
    call_entry<2>(cpu, rapid);
  }
}

// The animation rows are empty because the end of the raise is noticed in fn_800D79B4, which the
// IASA rows forward to. The collision rows cross over: ground leads to the air switch fn_800D78B0,
// air to the ground switch fn_800D7830.
constexpr game::Port kPorts[] = {
    {at::fn_800D769C, fn_800D769C, rt::return_kind::r3},
    {at::ft_800D76B8, enter_start<at::ft_800D76B8, kGroundStart, false>, rt::return_kind::none},
    {at::ft_800D7770, enter_start<at::ft_800D7770, kAirStart, true>, rt::return_kind::none},
    {at::fn_800D7830, ks::port<at::fn_800D7830, false, 0x0C4C5280, kHooks, StartVariant<kGroundStart>>,
     rt::return_kind::none},
    {at::fn_800D78B0, ks::port<at::fn_800D78B0, true, 0x0C4C5280, kHooks, StartVariant<kAirStart>>,
     rt::return_kind::none},
    {at::fn_800D7938, fn_800D7938, rt::return_kind::none},
    {at::ftCo_ItemScopeStart_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ItemScopeAirStart_Anim, rt::empty_port, rt::return_kind::none},
    {at::fn_800D79B4, fn_800D79B4, rt::return_kind::none},
    {at::ftCo_ItemScopeStart_IASA,
     sc::forward_with<at::ftCo_ItemScopeStart_IASA, at::fn_800D79B4, at::fn_800D7BDC, at::fn_800D8140>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirStart_IASA,
     sc::forward_with<at::ftCo_ItemScopeAirStart_IASA, at::fn_800D79B4, at::fn_800D7C60, at::fn_800D81D0>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeStart_Phys, sc::forward<at::ftCo_ItemScopeStart_Phys, at::ftCo_800CDE54>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirStart_Phys, sc::forward<at::ftCo_ItemScopeAirStart_Phys, at::ftCo_800CDE74>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeStart_Coll, sc::forward_with<at::ftCo_ItemScopeStart_Coll, at::ft_800841B8, at::fn_800D78B0>,
     rt::return_kind::none},
    {at::ftCo_ItemScopeAirStart_Coll,
     sc::forward_with<at::ftCo_ItemScopeAirStart_Coll, at::ft_80082C74, at::fn_800D7830>, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_ItemScopeStart
