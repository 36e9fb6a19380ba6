// The jump squat: its entry with the jump's input source, the short-hop
// decision while it lasts, and the hand-over to the jump when it ends.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_KneeBend {
namespace {

namespace at {
constexpr u32 ftCo_KneeBend_Enter = 0x800CB4E0;
constexpr u32 ftCo_KneeBend_Anim = 0x800CB528;
constexpr u32 ftCo_KneeBend_Check_ShortHop = 0x800CB59C;
constexpr u32 ftCo_KneeBend_IASA = 0x800CB5FC;
constexpr u32 ftCo_KneeBend_Phys = 0x800CB6AC;
constexpr u32 ftCo_KneeBend_Coll = 0x800CB6CC;

constexpr u32 ftCo_AttackHi4_CheckInputNoD0 = 0x8008C948;
constexpr u32 ftCo_Jump_Enter = 0x800CB250;
constexpr u32 ft_800D2D0C = 0x800D2D0C;
constexpr u32 ftCo_ItemScrew_Enter = 0x800D2D50;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Goes from 0 to 1 and is not put back while the squat lasts, so pressing the input again does not
// restore the full jump.
constexpr u32 kneebend_short_hop = 0x2340;     // u32
constexpr u32 kneebend_input_source = 0x2344;  // u32: 1 stick, 2 C-stick, 3 button
constexpr u32 kKneeBendState = 24;
constexpr u32 kJumpButtons = 0x0C00;
// A stick reading below this counts as let go; a reading equal to it still counts as held.
constexpr u32 release_threshold = 0x7C;  // of ftCommonData

// The caller states in r4 which input began the jump, because the release test later watches that
// input alone.
void ftCo_KneeBend_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_KneeBend_Enter;
  const u32 gobj = cpu.regs.gpr[3], source = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + kneebend_input_source, source);
  // Cleared here because check_short_hop only ever writes 1; a value left at this offset by
  // another state would make every jump short.
  rt::write32(cpu, fp + kneebend_short_hop, 0);
  sc::change_motion_state<self>(cpu, gobj, kKneeBendState, 0);
}

void ftCo_KneeBend_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_KneeBend_Anim;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The squat ends at its frame count or at the end of the animation, whichever comes first. With
  // 4 squat frames, frame 3 stays and frame 4 goes on, while a shorter animation ends it early.
  if (!fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::attr_jump_squat_frames)) &&
      !sc::animation_ended<self>(cpu, gobj))
    return;
  // The same test that the aerial jump makes: a nonzero answer leads to the item's jump in place
  // of the ordinary one.
  if (call_from<self, at::ft_800D2D0C>(cpu, {gobj}) != 0)
    call_from<self, at::ftCo_ItemScrew_Enter>(cpu, {gobj});
  else
    call_from<self, at::ftCo_Jump_Enter>(cpu, {gobj});
}

// Once the input that started the jump is let go, the jump is a short hop.
void check_short_hop(Cpu& cpu, u32 fp) {
  // The source is compared separately for each input, so letting go of one that did not start the
  // jump has no effect.
  const auto source_is = [&](u32 source) { return rt::read32(cpu, fp + kneebend_input_source) == source; };
  // The stick is read before the common data and its threshold.
  const auto below_threshold = [&](u32 axis) {
    const f64 stick = f32_at(cpu, fp + axis);
    const f64 threshold = ft_common_f32(cpu, release_threshold);
    return fcmp_less(cpu.regs, stick, threshold);
  };
  // Each release is paired with its own source. With a threshold of 0.5, source 1 and the stick at
  // 0.4 make a short hop; source 3 with the stick at 0.4 and the button still held does not.
  if (((rt::read32(cpu, fp + f::buttons) & kJumpButtons) == 0 && source_is(3)) ||
      (below_threshold(f::lstick_y) && source_is(1)) || (below_threshold(f::cstick_y) && source_is(2)))
    rt::write32(cpu, fp + kneebend_short_hop, 1);
}

// Gives callers that hold only the object the same test. The answer is left in the fighter's
// short-hop field, not in r3.
void ftCo_KneeBend_Check_ShortHop(Cpu& cpu) { check_short_hop(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void ftCo_KneeBend_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_KneeBend_IASA;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // When one of these takes over, the squat is finished and the short-hop field is left alone,
  // since another state may be using that offset by then.
  if (sc::first_of<self, c::ftCo_Attack100_CheckInput, c::ftCo_Catch_CheckInput, at::ftCo_AttackHi4_CheckInputNoD0>(
          cpu, gobj))
    return;
  check_short_hop(cpu, fp);
}

// The physics and collision rows simply forward to shared routines; all the squat's own decisions
// are in the animation and interrupt rows.
constexpr game::Port kPorts[] = {
    {at::ftCo_KneeBend_Enter, ftCo_KneeBend_Enter, rt::return_kind::none},
    {at::ftCo_KneeBend_Anim, ftCo_KneeBend_Anim, rt::return_kind::none},
    {at::ftCo_KneeBend_Check_ShortHop, ftCo_KneeBend_Check_ShortHop, rt::return_kind::none},
    {at::ftCo_KneeBend_IASA, ftCo_KneeBend_IASA, rt::return_kind::none},
    {at::ftCo_KneeBend_Phys, sc::forward<at::ftCo_KneeBend_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_KneeBend_Coll, sc::forward<at::ftCo_KneeBend_Coll, c::ft_80083F88>, rt::return_kind::none},
};
// A row inserted out of address order fails to compile.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_KneeBend
