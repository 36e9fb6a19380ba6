// Brisko's down charge attack: the yo-yo swung along the ground, held out
// in a charge while the A button stays down, then released with the
// charge's damage; the yo-yo itself is the up charge attack unit's.
#include <bit>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_brisko.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/yoyo_attack_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattacklw4 {
namespace {

namespace at {
// These addresses identify the fifteen functions this unit provides. Each is the key of one kPorts
// entry, and several also serve as the Self argument from which calls and their return points are
// derived, so a wrong value here breaks both.
constexpr u32 ftBk_AttackLw4_Enter = 0x8011659C;
constexpr u32 ftBk_AttackLw4_Anim = 0x80116638;
constexpr u32 ftBk_AttackLw4_IASA = 0x801166D4;
constexpr u32 ftBk_AttackLw4_Phys = 0x80116718;
constexpr u32 ftBk_AttackLw4_Coll = 0x8011674C;
constexpr u32 ftBk_AttackLw4Charge_Anim = 0x80116798;
constexpr u32 ftBk_AttackLw4Charge_IASA = 0x80116828;
constexpr u32 ftBk_AttackLw4Charge_Phys = 0x80116858;
constexpr u32 ftBk_AttackLw4Charge_Coll = 0x80116878;
constexpr u32 ftBk_AttackLw4Charge_Enter = 0x801168C4;
constexpr u32 ftBk_AttackLw4Release_Anim = 0x80116958;
constexpr u32 ftBk_AttackLw4Release_IASA = 0x801169BC;
constexpr u32 ftBk_AttackLw4Release_Phys = 0x801169EC;
constexpr u32 ftBk_AttackLw4Release_Coll = 0x80116A9C;
constexpr u32 ftBk_AttackLw4Release_Enter = 0x80116AE8;

// The functions from here down are only called by this unit; kPorts has no entries for them, so
// they must be provided elsewhere.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftBk_AttackHi4_YoyoCheckTimedRehit = 0x80114F0C;
constexpr u32 ftBk_AttackHi4_YoyoSetHitPos = 0x801151EC;
constexpr u32 ftBk_AttackHi4_YoyoSetHitPosUnk = 0x801152D0;
constexpr u32 ftBk_AttackHi4_YoyoCheckNoObstruct = 0x80115404;
constexpr u32 ftBk_AttackHi4_YoyoSetVarAll = 0x80115534;
constexpr u32 ftBk_AttackHi4_YoyoSetChargeDamage = 0x80115680;
constexpr u32 ftBk_AttackHi4_YoyoThink_IsRemove = 0x80115784;
constexpr u32 ftBk_AttackHi4_YoyoSetUnkRate = 0x8011599C;
constexpr u32 ftBk_AttackHi4_YoyoItemDespawn = 0x80115AF8;
}  // namespace at

namespace bk = ft_brisko;
namespace cb = call_blocks;
namespace f = fighter;
namespace sc = state_callbacks;
namespace yv = ft_brisko::yoyo;
namespace ya = yoyo_attack;

// Motion state numbers as passed to the state change: the swing and the release use theirs in
// their enter functions, the charge hands its own to the charge_enter template.
constexpr u32 kAttackLw4 = 345, kAttackLw4Charge = 346, kAttackLw4Release = 347;
// Both are compared with the yo-yo counter after it has been raised for the current frame. The
// first is matched exactly, so the swing gets a single chance to turn into a charge; the second is
// the last count that still blends.
constexpr i32 kChargeDecisionFrame = 13, kLastBlendFrame = 18;

// Reads the word as signed, for comparison with the signed frame constants.
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
void count_frame(Cpu& cpu, u32 fp) { rt::write32(cpu, fp + yv::frame, rt::read32(cpu, fp + yv::frame) + 1); }

// Clears attack_released before the move starts, because the swing reads it at frame 13 and goes
// on to the charge only if it is still zero. The callbacks are installed last, once the new motion
// state is in place.
void ftBk_AttackLw4_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackLw4_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, f::interrupt_allowed, false);
  rt::write32(cpu, fp + yv::attack_released, 0);
  call_from<self, at::ftBk_AttackHi4_YoyoSetVarAll>(cpu, {gobj});
  sc::change_motion_state<self>(cpu, gobj, kAttackLw4, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  ya::install_callbacks(cpu, fp);
}

// The swing and the release frame by frame: the counter, the yo-yo's
// timeline (which may end the move), the re-hit countdown, in the swing the
// charge decision at frame 13, and the end of the animation. The swing
// keeps the GObj in r30 and the fighter in r31, the release the GObj in r31.
template <u32 Self, bool Swing>
void swing_anim(Cpu& cpu, const char* name) {
  // Works directly on the guest registers, since r3 brings in the GObj and also carries back the
  // result of each call tested below.
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  // The frame size and the first saved register differ between the two moves: 24 bytes from r30
  // for the swing, which keeps two values, and 32 bytes from r31 for the release, which keeps one.
  const SavedFrame saved = Swing ? enter_frame_saving_each(cpu, 24, 30) : enter_frame_saving_each(cpu, 32, 31);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Swing) {
    r.gpr[30] = gobj;
    r.gpr[31] = fp;
  } else {
    r.gpr[31] = gobj;
    r.gpr[5] = fp;
  }
  // The count is raised through r4 and r0 instead of count_frame, so those registers hold the old
  // and new values when the first call is made.
  r.gpr[4] = rt::read32(cpu, fp + yv::frame);
  r.gpr[0] = r.gpr[4] + 1;
  rt::write32(cpu, fp + yv::frame, r.gpr[0]);
  u32 pc = cb::call_then<Self, at::ftBk_AttackHi4_YoyoThink_IsRemove>(cpu, {gobj});
  // Each pass handles the code that follows one guest call: pc is matched against that call's
  // return point, and the branch either starts the next call or sets pc to zero to finish.
  while (pc != 0) {
    if (pc == cb::after<Self, at::ftBk_AttackHi4_YoyoThink_IsRemove>(cpu)) {
      // A nonzero result means the yo-yo's timeline has ended the move, so the re-hit countdown,
      // charge decision and end test are all skipped for this frame.
      pc = r.gpr[3] != 0 ? 0 : cb::call_then<Self, at::ftBk_AttackHi4_YoyoCheckTimedRehit>(cpu, {gobj});
    } else if (pc == cb::after<Self, at::ftBk_AttackHi4_YoyoCheckTimedRehit>(cpu)) {
      // The counter was raised above, so an entry value of 12 is seen as 13 here. If
      // attack_released is already set, the obstruction check is skipped and the swing simply
      // plays on.
      if (Swing && s32_at(cpu, fp + yv::frame) == kChargeDecisionFrame &&
          rt::read32(cpu, fp + yv::attack_released) == 0)
        pc = cb::call_then<Self, at::ftBk_AttackHi4_YoyoCheckNoObstruct>(cpu, {gobj});
      else
        pc = cb::call_then<Self, at::ftAnim_IsFramesRemaining>(cpu, {gobj});
    } else if (Swing && pc == cb::after<Self, at::ftBk_AttackHi4_YoyoCheckNoObstruct>(cpu)) {
      // Nonzero lets the charge begin; zero keeps the swing going, with no second attempt on later
      // frames because the count has moved past 13.
      if (r.gpr[3] != 0) {
        pc = cb::call_then<Self, at::ftBk_AttackLw4Charge_Enter>(cpu, {gobj});
      } else {
        // same guest site: the end test follows the charge decision either way
        pc = cb::call_then<Self, at::ftAnim_IsFramesRemaining>(cpu, {gobj});
      }
    } else if (Swing && pc == cb::after<Self, at::ftBk_AttackLw4Charge_Enter>(cpu)) {
      // same guest site: the end test follows the charge decision either way
      pc = cb::call_then<Self, at::ftAnim_IsFramesRemaining>(cpu, {gobj});
    } else if (pc == cb::after<Self, at::ftAnim_IsFramesRemaining>(cpu)) {
      // Only a zero result, meaning no frames remain, makes the closing call; otherwise the work
      // for this frame is done.
      pc = r.gpr[3] == 0 ? cb::call_then<Self, at::ft_8008A2BC>(cpu, {gobj}) : 0;
    } else if (pc == cb::after<Self, at::ft_8008A2BC>(cpu)) {
      pc = 0;
    } else {
      // Reached for a return point that belongs to none of the calls above. In the release that
      // includes the two charge branches, which Swing turns off.
      no_block(name, pc);
    }
  }
  // Every normal way out of the loop comes through here, so a new branch should set pc to zero and
  // not return early, or the saved registers would not be restored.
  leave_saved_frame(cpu, saved);
}

void ftBk_AttackLw4_Anim(Cpu& cpu) { swing_anim<at::ftBk_AttackLw4_Anim, true>(cpu, "ftBk_AttackLw4_Anim"); }

// The ground step; a fighter in the air afterwards loses the yo-yo.
void yoyo_ground_coll(Cpu& cpu) {
  // Shared by the collision ports of all three states, hence kBody in place of one function's own
  // address.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::ft_80084104>(cpu, {gobj});
  // Read after the ground step, so that a fighter who leaves the ground during this very frame is
  // already noticed.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::ground_or_air) == 1)
    call_from<kBody, at::ftBk_AttackHi4_YoyoItemDespawn>(cpu, {gobj});
}

// The charge frame by frame: the spin and the re-hit countdown; released
// at the charge's length.
void ftBk_AttackLw4Charge_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackLw4Charge_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // Counted before the length test below, so the current frame is included in the charge.
  count_frame(cpu, fp);
  call_from<self, at::ftBk_AttackHi4_YoyoSetUnkRate>(cpu, {gobj});
  call_from<self, at::ftBk_AttackHi4_YoyoCheckTimedRehit>(cpu, {gobj});
  const f64 n = int_to_float<self>(cpu, 0, rt::read32(cpu, fp + yv::frame), true);
  // The limit is a float and the test is limit <= count: with a limit of 30, a count of 29 on
  // entry becomes 30 and releases in the same call, while 30.5 would wait for 31.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, attrs + bk::sa::yoyo_charge_frames), n))
    call_from<self, at::ftBk_AttackLw4Release_Enter>(cpu, {gobj});
}

void ftBk_AttackLw4Release_Anim(Cpu& cpu) {
  swing_anim<at::ftBk_AttackLw4Release_Anim, false>(cpu, "ftBk_AttackLw4Release_Anim");
}

// The hit position eased onto the yo-yo over the release's first frames.
void ftBk_AttackLw4Release_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackLw4Release_Phys;
  // Built from single-precision bits and then widened, so the product uses the float nearest to
  // 0.2 and not the slightly different double.
  constexpr f64 kFifth = std::bit_cast<f32>(0x3E4CCCCDu);
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<self, at::ft_80084F3C>(cpu, {gobj});
  const u32 counter = rt::read32(cpu, gobj_user_data(cpu, gobj) + yv::frame);
  // From count 19 on the blend is over and the hit position is set directly, without a weight.
  if (i32(counter) > kLastBlendFrame) {
    call_from<self, at::ftBk_AttackHi4_YoyoSetHitPos>(cpu, {gobj});
    return;
  }
  const f64 n = ppc::frsp(int_to_float<self>(cpu, 0, counter, true));
  // The weight grows by a fifth per frame from count 14: 14 gives 0, 16 about 0.4 and 18 about
  // 0.8. A count of 13 gives about -0.2, which the clamp below raises to 0.
  f64 x = ppc::fmuls(kFifth, ppc::fsubs(n, 14.0));
  if (fcmp_greater_or_equal(cpu.regs, x, 1.0))
    x = 1.0;
  else if (fcmp_less_or_equal(cpu.regs, x, 0.0))
    x = 0.0;
  // The weight travels in f1, the first floating-point argument register, so it is set right
  // before the call, with nothing in between that could overwrite it.
  set_fpr(cpu.regs, 1, x);
  call_from<self, at::ftBk_AttackHi4_YoyoSetHitPosUnk>(cpu, {gobj});
}

// The release: the animation on from frame 13, the charge applied.
void ftBk_AttackLw4Release_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackLw4Release_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The start frame equals kChargeDecisionFrame, the point where the swing gave way to the charge;
  // if one changes, the other should follow.
  sc::change_motion_state<self>(cpu, gobj, kAttackLw4Release, ya::kChargeFlags, 13.0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftBk_AttackHi4_YoyoSetChargeDamage>(cpu, {gobj});
  ya::install_callbacks(cpu, gobj_user_data(cpu, gobj));
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Functions that take the GObj as a parameter are wrapped in be::r3, while the swing, release and
// ground-step bodies read r3 themselves and are listed directly.
constexpr Port kPorts[] = {
    {at::ftBk_AttackLw4_Enter, be::r3<ftBk_AttackLw4_Enter>, rk::none},
    {at::ftBk_AttackLw4_Anim, ftBk_AttackLw4_Anim, rk::none},
    {at::ftBk_AttackLw4_IASA, ya::note_release_then_interrupt<kBody>, rk::none},
    {at::ftBk_AttackLw4_Phys,
     sc::forward_each<at::ftBk_AttackLw4_Phys, at::ft_80084F3C, at::ftBk_AttackHi4_YoyoSetHitPos>, rk::none},
    {at::ftBk_AttackLw4_Coll, yoyo_ground_coll, rk::none},
    {at::ftBk_AttackLw4Charge_Anim, be::r3<ftBk_AttackLw4Charge_Anim>, rk::none},
    {at::ftBk_AttackLw4Charge_IASA,
     ya::release_when_a_up<at::ftBk_AttackLw4Charge_IASA, at::ftBk_AttackLw4Release_Enter>, rk::none},
    {at::ftBk_AttackLw4Charge_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftBk_AttackLw4Charge_Coll, yoyo_ground_coll, rk::none},
    {at::ftBk_AttackLw4Charge_Enter, ya::charge_enter<at::ftBk_AttackLw4Charge_Enter, kAttackLw4Charge>, rk::none},
    {at::ftBk_AttackLw4Release_Anim, ftBk_AttackLw4Release_Anim, rk::none},
    {at::ftBk_AttackLw4Release_IASA, sc::when_interruptible<kBody>, rk::none},
    {at::ftBk_AttackLw4Release_Phys, be::r3<ftBk_AttackLw4Release_Phys>, rk::none},
    {at::ftBk_AttackLw4Release_Coll, yoyo_ground_coll, rk::none},
    {at::ftBk_AttackLw4Release_Enter, be::r3<ftBk_AttackLw4Release_Enter>, rk::none},
};
// Entries must stay sorted by address; one added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one function outside the unnamed namespace; it hands the whole table over for
// registration.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattacklw4
