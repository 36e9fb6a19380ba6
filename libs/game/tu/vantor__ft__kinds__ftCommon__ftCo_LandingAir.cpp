// The landings out of the aerial attacks: the landing state and lag chosen
// from the attack (shortened by a timely input), the animation stretched to
// the lag, and callbacks that are the normal landing's.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_LandingAir {
namespace {

namespace at {
constexpr u32 ftCo_LandingAir_EnterWithLag = 0x8008D5FC;
constexpr u32 ftCo_LandingAir_EnterWithMsidLag = 0x8008D708;
constexpr u32 ftCo_LandingAir_Anim = 0x8008D78C;
constexpr u32 ftCo_LandingAir_IASA = 0x8008D7AC;
constexpr u32 ftCo_LandingAir_Phys = 0x8008D7B0;
constexpr u32 ftCo_LandingAir_Coll = 0x8008D7D0;

constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_8006F484 = 0x8006F484;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 ftCo_Landing_Anim = 0x800D5D3C;
constexpr u32 ftCo_Landing_Phys = 0x800D5F18;
constexpr u32 ftCo_Landing_Coll = 0x800D5F38;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;

// Guest address of the bias that the conversion below subtracts; the value itself stays in guest
// memory.
constexpr u32 kIntBias = 0x804D84B8;  // f64 of the integer-to-float idiom
constexpr u32 script_flag_0 = 0x2200;
// Both ranges hold five states in the same order, so one offset serves states and lags: attack 67
// has offset 2 and lands in state 72.
constexpr u32 kFirstAerial = 65, kLastAerial = 69;
constexpr u32 kFirstAerialLanding = 70;
constexpr u32 kTenthBits = 0x3DCCCCCD;  // 0.1 as a single
// ftCommonData
constexpr u32 quick_input_window = 0xE4;  // s32
constexpr u32 quick_lag_divisor = 0xE8;   // f32

// Takes the fighter object in r3. Chooses the landing state and lag, then hands both to
// ftCo_LandingAir_EnterWithMsidLag, which does the state change.
void ftCo_LandingAir_EnterWithLag(Cpu& cpu) {
  constexpr u32 self = at::ftCo_LandingAir_EnterWithLag;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // -1 stands for no aerial landing. It survives when the script flag is zero or the state is
  // outside 65 to 69, and then leads to the basic landing.
  i32 state = -1;
  f64 lag = 0.0;
  if (rt::read32(cpu, fp + script_flag_0) != 0) {
    const i32 s = i32(rt::read32(cpu, fp + f::motion_state_id));
    if (s >= i32(kFirstAerial) && s <= i32(kLastAerial)) {
      state = s - i32(kFirstAerial) + i32(kFirstAerialLanding);
      // The five lags are consecutive singles, so state 67 reads the one at +8.
      lag = f32_at(cpu, fp + f::attr_aerial_landing_lags + 4 * u32(s - i32(kFirstAerial)));
    }
    // The comparison is strict: with a window of 7, an age of 6 counts and 7 does not.
    if (state != -1 && i32(rt::read8(cpu, fp + f::trigger_press_age)) < i32(ft_common_word(cpu, quick_input_window))) {
      const f64 q = ppc::fdivs(lag, ft_common_f32(cpu, quick_lag_divisor));
      // The quotient is truncated toward zero, so a lag of 15 over a divisor of 2 gives 7. The
      // integer is the low word of each stored image, hence the reads at +44 and +52.
      const u64 image = ppc::fctiw_bits(q, ppc::truncate_to_i32(q));
      rt::write64(cpu, sp + 40, image);
      rt::write64(cpu, sp + 48, image);
      u32 n = rt::read32(cpu, sp + 44);
      // A quotient that truncates to 0 becomes 1: lag 1 over 2 gives 0.5, then 0, then 1. This
      // keeps the shortened lag from being a zero divisor in the rate below.
      n = n == 0 ? 1 : rt::read32(cpu, sp + 52);
      // Flipping the sign bit shifts the signed integer into unsigned order, and subtracting the
      // bias shifts it back as a float.
      lag = ppc::fsubs(magic_double(cpu, sp + 40, n ^ 0x80000000u, WordOrder::low_first), sda2_f64(cpu, kIntBias));
    }
  }
  if (state == -1) {
    call_from<self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
    return;
  }
  // The lag travels in f1, apart from the integer arguments, and must be set right before the
  // call.
  set_fpr(cpu.regs, 1, lag);
  call_from<self, at::ftCo_LandingAir_EnterWithMsidLag>(cpu, {gobj, u32(state)});
}

void ftCo_LandingAir_EnterWithMsidLag(Cpu& cpu) {
  constexpr u32 self = at::ftCo_LandingAir_EnterWithMsidLag;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4];
  // Saved at once, because ftAnim_8006F484 returns its own value in f1.
  const f64 lag = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {gobj_user_data(cpu, gobj)});
  sc::change_motion_state<self>(cpu, gobj, state, 0);
  // Asked after the state change, so that the value belongs to the landing's animation and not to
  // the attack's.
  call_from<self, at::ftAnim_8006F484>(cpu, {gobj});
  const f64 end = r.fpr[1].ps0;
  // Rate is (end + 0.1) / lag: an end of 29.9 with a lag of 15 plays at 2.0. The lag has to be
  // nonzero.
  set_fpr(r, 1, ppc::frsp(ppc::fdivs(ppc::fadds(ppc::single_to_double(kTenthBits), end), lag)));
  call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_LandingAir_EnterWithLag, ftCo_LandingAir_EnterWithLag, rt::return_kind::none},
    {at::ftCo_LandingAir_EnterWithMsidLag, ftCo_LandingAir_EnterWithMsidLag, rt::return_kind::none},
    {at::ftCo_LandingAir_Anim, sc::forward<at::ftCo_LandingAir_Anim, at::ftCo_Landing_Anim>, rt::return_kind::none},
    {at::ftCo_LandingAir_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_LandingAir_Phys, sc::forward<at::ftCo_LandingAir_Phys, at::ftCo_Landing_Phys>, rt::return_kind::none},
    {at::ftCo_LandingAir_Coll, sc::forward<at::ftCo_LandingAir_Coll, at::ftCo_Landing_Coll>, rt::return_kind::none},
};
// A port added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_LandingAir
