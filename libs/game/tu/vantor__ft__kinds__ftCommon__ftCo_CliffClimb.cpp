// Climbing up from a ledge or letting go, decided from the sticks of the
// hanging fighter, and the climb itself: pinned to the ledge point by its
// animation's offsets until it lands on the ledge's floor line.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ledge_entries.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffClimb {
namespace {

namespace at {
constexpr u32 ftCo_8009AA0C = 0x8009AA0C;
constexpr u32 ftCo_8009AAFC = 0x8009AAFC;
constexpr u32 ftCo_8009AB9C = 0x8009AB9C;
constexpr u32 ftCo_CliffClimb_Anim = 0x8009AC68;
constexpr u32 ftCo_CliffClimb_IASA = 0x8009ACA4;
constexpr u32 ftCo_CliffClimb_Phys = 0x8009ACA8;
constexpr u32 ftCo_CliffClimb_Coll = 0x8009ADA4;

constexpr u32 mpLib_80053DA4_Floor = 0x80053DA4;
constexpr u32 mpLib_80053ECC_Floor = 0x80053ECC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ft_800821DC = 0x800821DC;
constexpr u32 ftCo_8009AE14 = 0x8009AE14;
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCo_800DF79C = 0x800DF79C;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The ledge jump keeps its first_frame_done flag at this same offset, so the line is gone once
// that jump has entered the air.
constexpr u32 ledge_line = 0x2340;       // s32
// Set to 1 by ftCo_8009AA0C once both sticks are neutral, and required by ftCo_8009AAFC before it
// acts.
constexpr u32 sticks_released = 0x2348;  // s32
// Height of the fighter above the ledge point; negative while it still hangs below.
constexpr u32 ledge_offset_y = 0x0690;   // f32
// Distance past the ledge point along the facing; negative while it is still outside the stage.
constexpr u32 ledge_offset_forward = 0x0694;  // f32
constexpr u32 kQuickClimb = 255;
constexpr u32 kSlowClimb = 254;
// ftCommonData
constexpr u32 angle_limit = 0x20;
constexpr u32 neutral_zone = 0x494;
constexpr u32 release_frames = 0x498;  // s32

// Compares and negates, so -0.0, which is not less than zero, comes back unchanged.
f64 guest_abs(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }
bool airborne(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::ground_or_air) == 1; }

// Passes a stick's angle and x on to the decision. K is 0 for the left stick's call and 1 for the
// C-stick's.
template <u32 K>
void decide_with(Cpu& cpu, u32 gobj, u32 main_stick, f64 x) {
  // The angle arrives in f1 from the call just made and has to move to f2 before x is put into f1;
  // in the other order the decision would get x for both.
  set_fpr(cpu.regs, 2, ppc::frsp(cpu.regs.fpr[1].ps0));
  set_fpr(cpu.regs, 1, x);
  call_from<at::ftCo_8009AA0C, at::ftCo_8009AAFC, K>(cpu, {gobj, main_stick});
}

// Returns in r3 whether the fighter left the hanging state. On the two stick paths that is the
// answer ftCo_8009AAFC left there.
void ftCo_8009AA0C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009AA0C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Either axis reaching the zone is enough, and the edge counts as reached. With a zone of 0.3, x
  // = -0.35 and y = 0 already select the left stick.
  if (fcmp_greater_or_equal(r, guest_abs(r, f32_at(cpu, fp + f::lstick_x)), ft_common_f32(cpu, neutral_zone)) ||
      fcmp_greater_or_equal(r, guest_abs(r, f32_at(cpu, fp + f::lstick_y)), ft_common_f32(cpu, neutral_zone))) {
    call_from<self, at::ftCo_GetLStickAngle>(cpu, {fp});
    decide_with<0>(cpu, gobj, 1, f32_at(cpu, fp + f::lstick_x));
    return;
  }
  // The C-stick is asked only while the left stick is neutral, so the left stick wins when both
  // are held.
  if (call_from<self, at::ftCo_800DF79C>(cpu, {fp}) != 0) {
    call_from<self, at::ftCo_GetCStickAngle>(cpu, {fp});
    decide_with<1>(cpu, gobj, 0, f32_at(cpu, fp + f::cstick_x));
    return;
  }
  // Reached only with both sticks at rest. A stick still held from before the catch thus does
  // nothing until it has been let go.
  rt::write32(cpu, fp + sticks_released, 1);
  r.gpr[3] = 0;
}

// Up or toward the stage climbs (the main stick only), down or away lets go;
// neither before both sticks have been neutral once.
void ftCo_8009AAFC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009AAFC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3];
  const u32 main_stick = r.gpr[4];
  const f64 x = r.fpr[1].ps0;
  const f64 angle = r.fpr[2].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  // With a limit of 0.8, an angle of 1.2 climbs whatever the facing. At angle 0 and x = 0.9,
  // facing 1 gives 0.9 and climbs, facing -1 gives -0.9 and lets go. An angle of -0.8 or lower
  // lets go.
  const f64 u = ft_common_f32(cpu, angle_limit);
  bool climb;
  if (fcmp_greater(r, angle, u))
    climb = true;
  else if (fcmp_greater(r, angle, ppc::fneg(u)))
    climb = fcmp_greater_or_equal(r, ppc::fmuls(x, f32_at(cpu, fp + f::facing_dir)), 0.0);
  else
    climb = false;
  // The C-stick can let go but not climb. Both refusals return 0 and leave the fighter hanging.
  if ((climb && main_stick == 0) || rt::read32(cpu, fp + sticks_released) == 0) {
    r.gpr[3] = 0;
    return;
  }
  if (climb) {
    call_from<self, at::ftCo_8009AB9C>(cpu, {gobj});
  } else {
    // Copied as a raw word because the count is an integer. Only a deliberate release sets this
    // timer; the fall from a lost ledge line in ftCo_CliffClimb_Phys does not.
    rt::write32(cpu, fp + f::timer_2064, ft_common_word(cpu, release_frames));
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
  }
  r.gpr[3] = 1;
}

void ftCo_CliffClimb_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CliffClimb_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Once landed, the fighter is no longer pinned to the ledge and the rest of the animation runs
  // on ground physics.
  if (!airborne(cpu, fp)) {
    call_from<self, c::ft_80084FA8>(cpu, {gobj});
    return;
  }
  // A zero answer for the ledge's line ends the climb in a fall. It is asked on each airborne run
  // and before the lookups below, which depend on the same line.
  if (call_from<self, at::mpLib_80054ED8>(cpu, {rt::read32(cpu, fp + ledge_line)}) == 0) {
    call_from<self, c::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  sc::zero_locals(cpu, 8);
  // The lookup writes through a guest address, so its result needs room in this routine's guest
  // stack frame: x at +0, y at +4.
  const u32 point = r.gpr[1] + 20;
  const bool facing_right = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0);
  if (facing_right)
    call_from<self, at::mpLib_80053ECC_Floor>(cpu, {rt::read32(cpu, fp + ledge_line), point});
  else
    call_from<self, at::mpLib_80053DA4_Floor>(cpu, {rt::read32(cpu, fp + ledge_line), point});
  // The position is set outright from the ledge point each time, not moved by a velocity, so the
  // fighter follows a moving ledge. A forward offset of -3 gives 47 at a point of 50 facing 1, and
  // -47 at a point of -50 facing -1.
  store_f32(cpu, fp + f::cur_pos,
            ppc::fmadds(f32_at(cpu, fp + ledge_offset_forward), f32_at(cpu, fp + f::facing_dir), f32_at(cpu, point)));
  store_f32(cpu, fp + f::cur_pos + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, fp + ledge_offset_y)));
  // Landing needs both offsets at zero or more: over the stage and level with it. Offsets of 2 up
  // and -0.5 forward stay in the air, 0 and 0 land.
  if (airborne(cpu, fp) && fcmp_greater_or_equal(r, f32_at(cpu, fp + ledge_offset_forward), 0.0) &&
      fcmp_greater_or_equal(r, f32_at(cpu, fp + ledge_offset_y), 0.0)) {
    // The floor line is stored before the landing call, so the fighter is already tied to the
    // ledge's line when it becomes grounded.
    rt::write32(cpu, fp + f::coll_floor_line, rt::read32(cpu, fp + ledge_line));
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  }
}

// The attack, the roll and the rise of the ledge jump forward their collision here too, so it must
// not assume the climb's own state.
void ftCo_CliffClimb_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CliffClimb_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  sc::zero_locals(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (!airborne(cpu, gobj_user_data(cpu, gobj))) {
    call_from<self, c::ft_80084104>(cpu, {gobj});
    return;
  }
  // A nonzero answer lands the fighter through ftCo_8009AE14, which takes the object; otherwise
  // ftCo_8009EF68 gets its turn.
  if (call_from<self, at::ft_800821DC>(cpu, {gobj}) != 0)
    call_from<self, at::ftCo_8009AE14>(cpu, {gobj});
  else
    call_from<self, at::ftCo_8009EF68>(cpu, {gobj});
}

// ftCo_8009AB9C takes the slow state first, although the quick one has the higher number. The
// empty IASA row means that no input cuts the climb short.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009AA0C, ftCo_8009AA0C, rt::return_kind::r3},
    {at::ftCo_8009AAFC, ftCo_8009AAFC, rt::return_kind::r3},
    {at::ftCo_8009AB9C, ledge_entries::enter<at::ftCo_8009AB9C, kSlowClimb, kQuickClimb, true>, rt::return_kind::none},
    {at::ftCo_CliffClimb_Anim, sc::on_animation_end<at::ftCo_CliffClimb_Anim, at::ftCommon_8007D92C>,
     rt::return_kind::none},
    {at::ftCo_CliffClimb_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffClimb_Phys, ftCo_CliffClimb_Phys, rt::return_kind::none},
    {at::ftCo_CliffClimb_Coll, ftCo_CliffClimb_Coll, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffClimb
