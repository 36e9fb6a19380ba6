// The carry turn: after the kind's flip delay the carrier and its load face
// the other way together, once; the wait follows at the animation's end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/carry_states.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoTurn {
namespace {

namespace at {
constexpr u32 ftCo_8009B818 = 0x8009B818;
constexpr u32 ftCo_8009B860 = 0x8009B860;
constexpr u32 ftCo_CargoTurn_Anim = 0x8009B8B4;
constexpr u32 ftCo_CargoTurn_IASA = 0x8009B948;
constexpr u32 ftCo_CargoTurn_Phys = 0x8009B988;
constexpr u32 ftCo_CargoTurn_Coll = 0x8009B9A8;

// These two are called by address, not registered here: the first is the check that ftCo_8009B818
// runs before the entry, the second the common turn that the entry goes through.
constexpr u32 ftCo_800C97A8 = 0x800C97A8;
constexpr u32 ftCo_Turn_Enter = 0x800C9840;
}  // namespace at

namespace c = ft_callees;
namespace cs = carry_states;
namespace f = fighter;
namespace sc = state_callbacks;

// 0 until the facing has been negated, then 1, which keeps later callbacks from turning the pair
// back.
constexpr u32 flipped = 0x2340;          // s32
constexpr u32 flip_frames_left = 0x2350;  // f32
// Counted from the carry attributes, not from the fighter record as the two offsets above are.
constexpr u32 flip_delay = 0x20;         // f32 of the carry attributes

// Takes the object in r3. The common turn gets its floats in f1 to f3, with this kind's delay in
// f2, and its state id as the carry base plus the turn's offset. The load is sent to its own turn
// state only after the carrier has changed state.
void ftCo_8009B860(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009B860;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  const f64 delay = f32_at(cpu, cs::carry_attributes(cpu, fp) + flip_delay);
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, delay);
  set_fpr(cpu.regs, 3, 0.0);
  call_from<self, at::ftCo_Turn_Enter>(cpu, {gobj, cs::carry_base(cpu, fp) + cs::kTurn, 0});
  cs::carried_follows<self>(cpu, fp, cs::kShoulderedTurn);
}

// Counts down first and flips on a later call: with 2.0 left, two calls bring it to 0.0 and the
// third flips. A count of 0.0 flips on the first call.
void ftCo_CargoTurn_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CargoTurn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  cs::clear_scratch(cpu, frame.locals(), 16);
  const f64 left = f32_at(cpu, fp + flip_frames_left);
  if (fcmp_greater(cpu.regs, left, 0.0)) {
    // The subtraction rounds to single precision, and a fractional count may pass below zero: 0.5
    // becomes -0.5, which the next call treats as run out.
    store_f32(cpu, fp + flip_frames_left, ppc::fsubs(left, 1.0));
  } else if (rt::read32(cpu, fp + flipped) == 0) {
    // The load takes the carrier's new facing rather than flipping its own.
    const u32 partner_fp = gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder));
    rt::write32(cpu, fp + flipped, 1);
    // The carrier's sign has to be stored first, because the next line reads it back for the load.
    // With the carrier at 1.0, both end at -1.0, whatever the load faced before.
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
    store_f32(cpu, partner_fp + f::facing_dir, f32_at(cpu, fp + f::facing_dir));
  }
  // Tested on every call, whether it counted, flipped or did neither, so a running countdown
  // doesn't hold back the return to the wait.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, cs::at::ftCo_8009B518>(cpu, {gobj});
}

// The turn's interrupt chain holds just the first two of the wait's checks. The turn's own check,
// ftCo_8009B818, isn't among them, so the chain can't restart a turn in progress.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009B818, sc::check_then_enter<at::ftCo_8009B818, at::ftCo_800C97A8, at::ftCo_8009B860>,
     rt::return_kind::r3},
    {at::ftCo_8009B860, ftCo_8009B860, rt::return_kind::none},
    {at::ftCo_CargoTurn_Anim, ftCo_CargoTurn_Anim, rt::return_kind::none},
    {at::ftCo_CargoTurn_IASA, sc::check_chain<at::ftCo_CargoTurn_IASA, cs::at::ftCo_8009BF3C, cs::at::ftCo_8009BB1C>,
     rt::return_kind::none},
    {at::ftCo_CargoTurn_Phys, sc::forward<at::ftCo_CargoTurn_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_CargoTurn_Coll, sc::forward<at::ftCo_CargoTurn_Coll, cs::at::ftCo_CargoWait_Coll>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CargoTurn
