// The landing and the landing from a helpless fall: their entries with the
// kind-specific clean-up, the landing lag before input may cut them, and the
// callbacks that end them in the standing wait.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Landing {
namespace {

namespace at {
constexpr u32 ftCo_Landing_Enter = 0x800D5AEC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 ftCo_LandingFallSpecial_Enter_Basic = 0x800D5C54;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 ftCo_Landing_Anim = 0x800D5D3C;
constexpr u32 ftCo_Landing_IASA = 0x800D5D78;
constexpr u32 ftCo_Landing_Phys = 0x800D5F18;
constexpr u32 ftCo_Landing_Coll = 0x800D5F38;

constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_HammerLanding_Enter = 0x800C5F88;
constexpr u32 ftCo_SquatWait_CheckInput = 0x800D627C;
constexpr u32 ftQs_8011D598 = 0x8011D598;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Zero shuts out every input check in ftCo_Landing_IASA for the whole landing; nonzero lets them
// run once the lag has passed.
constexpr u32 landing_interruptible = 0x2340;  // u32
constexpr u32 kLandingState = 42;
constexpr u32 kHelplessLandingState = 43;
constexpr u32 kTenthBits = 0x3DCCCCCD;  // 0.1 as a single

// Each offset names a full 32-bit word counted from the fighter's data, so an offset must not
// point at a smaller field with neighbours to keep.
void clear_words(Cpu& cpu, u32 fp, std::initializer_list<u32> offsets) {
  for (const u32 offset : offsets) rt::write32(cpu, fp + offset, 0);
}

// Common entry behind both landings: r4 is the state, r5 the interruptible value, r6 the change
// flags, f1 the start frame and f2 the animation rate.
void ftCo_Landing_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Landing_Enter;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], interruptible = r.gpr[5], flags = r.gpr[6];
  // Copied before the first call, which is free to overwrite the floating-point argument
  // registers.
  const f64 start = r.fpr[1].ps0, rate = r.fpr[2].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, state, flags, ppc::frsp(start), ppc::frsp(rate), 0.0);
  // Written after the state change, because the offset is shared with other states' values.
  rt::write32(cpu, fp + landing_interruptible, interruptible);
  // The offsets belong to one kind's own fields, and kinds grouped under two labels use the same
  // ones. A kind without a case keeps its fields as they are.
  switch (rt::read32(cpu, fp + f::kind)) {
    case 0:
    case 21: clear_words(cpu, fp, {0x2234, 0x2238}); break;
    case 4: clear_words(cpu, fp, {0x22F8, 0x22F0, 0x2290}); break;
    case 9:
      clear_words(cpu, fp, {0x2240});
      // Only the exact value 1 leads to this call, so a helpless landing entered with 0 does not
      // make it.
      if (interruptible == 1) call_from<self, at::ftQs_8011D598>(cpu, {gobj});
      break;
    case 10:
    case 11: clear_words(cpu, fp, {0x224C}); break;
    case 16: clear_words(cpu, fp, {0x223C}); break;
    case 18:
    case 26: clear_words(cpu, fp, {0x222C}); break;
    case 24: clear_words(cpu, fp, {0x2234}); break;
    default: break;
  }
}

// The hammer landing in place of the landing; true when it was entered.
template <u32 Self>
bool entered_hammer_landing(Cpu& cpu, u32 gobj) {
  // Both landing entries ask this before anything else, so a fighter with the hammer never reaches
  // ftCo_Landing_Enter through them.
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) == 0) return false;
  call_from<Self, at::ftCo_HammerLanding_Enter>(cpu, {gobj});
  return true;
}

template <u32 Self>
void enter_landing(Cpu& cpu, u32 gobj, u32 state, u32 interruptible, f64 rate) {
  // The start frame and rate travel in f1 and f2 and the rest in general registers, so both must
  // be set before the call with nothing in between that could change them.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, rate);
  call_from<Self, at::ftCo_Landing_Enter>(cpu, {gobj, state, interruptible, 0});
}

// The plain landing comes here with interruptible 1 and the helpless one with 0, both at rate 1.
template <u32 Self, u32 State, u32 Interruptible>
void enter_basic(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!entered_hammer_landing<Self>(cpu, gobj)) enter_landing<Self>(cpu, gobj, State, Interruptible, 1.0);
}

void ftCo_LandingFallSpecial_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftCo_LandingFallSpecial_Enter;
  const u32 gobj = cpu.regs.gpr[3], interruptible = cpu.regs.gpr[4];
  // Saved before the hammer check, whose call may overwrite f1.
  const f64 frames = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (entered_hammer_landing<self>(cpu, gobj)) return;
  const f64 v = f32_at(cpu, gobj_user_data(cpu, gobj) + f::anim_frames_35);
  // Chooses the playback rate from the wanted length in frames. With v = 19.9 and 10 frames it is
  // (0.1 + 19.9) / 10 = 2, twice the normal speed; 40 frames give 0.5. The caller must pass a
  // nonzero count.
  const f64 rate = ppc::fdivs(ppc::fadds(ppc::single_to_double(kTenthBits), v), frames);
  enter_landing<self>(cpu, gobj, kHelplessLandingState, interruptible, ppc::frsp(rate));
}

void ftCo_Landing_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Landing_IASA;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // With a lag of 4, frame 3 returns and frame 4 goes on. The lag holds back even an interruptible
  // landing.
  if (fcmp_less(r, f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::attr_landing_lag))) return;
  if (rt::read32(cpu, fp + landing_interruptible) == 0) return;
  // The order is the priority: the first check that succeeds takes the fighter over and the rest
  // are not asked.
  if (sc::first_of<self, c::ftCo_SpecialS_CheckInput, c::ftCo_Attack100_CheckInput, c::ftCo_800D6824, c::ftCo_800D68C0,
                   c::ftCo_Catch_CheckInput, c::ftCo_AttackS4_CheckInput, c::ftCo_AttackHi4_CheckInput,
                   c::ftCo_AttackLw4_CheckInput, c::ftCo_AttackS3_CheckInput, c::ftCo_AttackHi3_CheckInput,
                   c::ftCo_AttackLw3_CheckInput, c::ftCo_Attack1_CheckInput, c::ftCo_80091A4C, c::ftCo_800DE9D8,
                   c::ftCo_Jump_CheckInput, c::ftCo_Dash_CheckInput>(cpu, gobj))
    return;
  // A crouch only in the first frame past the lag.
  const f64 first_frame_end = ppc::fadds(f32_at(cpu, fp + f::pulse_value), f32_at(cpu, fp + f::attr_landing_lag));
  // The upper end is excluded: with a lag of 4 and a pulse value of 1, the crouch is accepted from
  // frame 4 up to but not including 5. After that only the checks before and after it remain.
  if (fcmp_less(r, f32_at(cpu, fp + f::anim_frame), first_frame_end) &&
      sc::first_of<self, at::ftCo_SquatWait_CheckInput>(cpu, gobj))
    return;
  // The result is dropped, because nothing is left to do whether or not one of them takes over.
  sc::first_of<self, c::ftCo_Turn_CheckInput, c::ftCo_Walk_CheckInput>(cpu, gobj);
}

// The two Basic rows are one template with different states and interruptible values. The end of
// the animation leads to ft_8008A2BC.
constexpr game::Port kPorts[] = {
    {at::ftCo_Landing_Enter, ftCo_Landing_Enter, rt::return_kind::none},
    {at::ftCo_Landing_Enter_Basic, enter_basic<at::ftCo_Landing_Enter_Basic, kLandingState, 1>, rt::return_kind::none},
    {at::ftCo_LandingFallSpecial_Enter_Basic,
     enter_basic<at::ftCo_LandingFallSpecial_Enter_Basic, kHelplessLandingState, 0>, rt::return_kind::none},
    {at::ftCo_LandingFallSpecial_Enter, ftCo_LandingFallSpecial_Enter, rt::return_kind::none},
    {at::ftCo_Landing_Anim, sc::on_animation_end<at::ftCo_Landing_Anim, c::ft_8008A2BC>, rt::return_kind::none},
    {at::ftCo_Landing_IASA, ftCo_Landing_IASA, rt::return_kind::none},
    {at::ftCo_Landing_Phys, sc::forward<at::ftCo_Landing_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftCo_Landing_Coll, sc::forward<at::ftCo_Landing_Coll, c::ft_80084280>, rt::return_kind::none},
};
// Checks at compile time that the rows stay in ascending address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Landing
