// Attack charge: a script arms a window, the held attack button starts the
// charge (the pose holds, the model shakes, a sound plays once), letting go
// or the limit releases it, and the released charge scales the attack's hits.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ft_0DF0 {
namespace {

namespace at {
constexpr u32 ftCo_800DEE84 = 0x800DEE84;
constexpr u32 ftCo_800DEEA8 = 0x800DEEA8;
constexpr u32 ftCo_800DEEB8 = 0x800DEEB8;
constexpr u32 ftCo_800DEEE8 = 0x800DEEE8;
constexpr u32 ftCo_800DEF38 = 0x800DEF38;
constexpr u32 ftCo_800DF0D0 = 0x800DF0D0;

constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0200 = 0x800C0200;

constexpr u32 Fighter_VorshChargeShakeTable = 0x804D6528;
}  // namespace at

namespace f = fighter;

// The charge in the fighter record.
namespace charge {
constexpr u32 state = f::vorsh_charge_phase;
constexpr u32 frames = f::charge_frames;
constexpr u32 limit = f::charge_limit;
constexpr u32 multiplier = f::charge_multiplier;
constexpr u32 saved_rate = f::charge_saved_rate;
constexpr u32 colour_anim = f::charge_colour_anim;
constexpr u32 shake_index = f::charge_shake_index;
constexpr u32 shake_count = f::charge_shake_count;
constexpr u32 sound_played = f::charge_sound_played;
}  // namespace charge
// ftCo_800DEE84 moves the state to kArmed, ftCo_800DF0D0 to kCharging or back to kNone, and
// release to kReleased. kUnlimited counts and shakes like kCharging but skips both the limit test
// and the button test.
constexpr u32 kNone = 0, kArmed = 1, kCharging = 2, kReleased = 3, kUnlimited = 4;

constexpr u32 kAttackButton = 0x100;
// Tells ftCo_800DF0D0 to start no colour animation. It shares its number with kChargeSound, but
// the two go to different functions and are unrelated.
constexpr u32 kNoColourAnim = 123;
constexpr u32 kChargeRumble = 36;
constexpr u32 kChargeSound = 123;
constexpr u32 kSoundThreshold = 0x7C8;  // of ftCommonData: frames at which the sound plays

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
bool attack_held(Cpu& cpu, u32 fp) { return (rt::read32(cpu, fp + f::buttons) & kAttackButton) != 0; }
// The global holds a pointer, so this takes one more read to reach the record: its first word
// points to the shake entries and its word at 4 gives their count.
u32 shake_record(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::Fighter_VorshChargeShakeTable)); }

// Takes the entity in r3, the limit in f1, the multiplier in f2 and the colour animation in r4.
// The shake index, sound latch and saved rate are not touched here; ftCo_800DF0D0 sets them when
// the charge starts.
void ftCo_800DEE84(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fp_of(cpu, r.gpr[3]);
  rt::write32(cpu, fp + charge::state, kArmed);
  store_f32(cpu, fp + charge::frames, 0.0);
  store_f32(cpu, fp + charge::limit, ppc::frsp(r.fpr[1].ps0));
  store_f32(cpu, fp + charge::multiplier, ppc::frsp(r.fpr[2].ps0));
  rt::write32(cpu, fp + charge::colour_anim, r.gpr[4]);
}

void ftCo_800DEEA8(Cpu& cpu) { rt::write32(cpu, fp_of(cpu, cpu.regs.gpr[3]) + charge::state, kNone); }

// Scales f1 by 1 + (multiplier - 1) * frames / limit. With multiplier 1.5 and 30 of 60 frames the
// factor is 1.25, so 10 becomes 12.5. In any state but kReleased, f1 comes back unchanged. Here r3
// is the fighter itself, not its entity.
void ftCo_800DEEB8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  if (rt::read32(cpu, fp + charge::state) != kReleased) return;
  const f64 m = f32_at(cpu, fp + charge::multiplier);
  const f64 c = f32_at(cpu, fp + charge::frames);
  const f64 l = f32_at(cpu, fp + charge::limit);
  // The fused form rounds product and sum once, to single precision; a separate multiply and add
  // could differ in the last bit.
  const f64 k = ppc::fmadds(ppc::fsubs(m, 1.0), ppc::fdivs(c, l), 1.0);
  set_fpr(r, 1, ppc::fmuls(r.fpr[1].ps0, k));
}

// Writes the current shake entry's two floats to the address in r4 and returns that address, or
// returns 0 and leaves the output alone when no charge is running. r3 is the fighter.
void ftCo_800DEEE8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 out = r.gpr[4];
  const u32 state = rt::read32(cpu, fp + charge::state);
  if (state != kCharging && state != kUnlimited) {
    r.gpr[3] = 0;
    return;
  }
  const u32 entry = rt::read32(cpu, shake_record(cpu)) + 8 * rt::read8(cpu, fp + charge::shake_index);
  store_f32(cpu, out, ppc::frsp(f32_at(cpu, entry)));
  store_f32(cpu, out + 4, ppc::frsp(f32_at(cpu, entry + 4)));
  r.gpr[3] = out;
}

// The animation resumes at its saved rate, the charge's colour animation
// stops and so does its rumble.
template <u32 Self>
void release(Cpu& cpu, u32 gobj, u32 fp) {
  rt::write32(cpu, fp + charge::state, kReleased);
  // The rate travels in f1, which the argument list does not cover, so it has to be set just
  // before the call.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + charge::saved_rate));
  call_from<Self, at::ftAnim_SetAnimRate, 0>(cpu, {gobj});
  call_from<Self, at::ftCo_800C0200>(cpu, {fp, rt::read32(cpu, fp + charge::colour_anim)});
  call_from<Self, at::ftCommon_8007ECD4>(cpu, {fp, kChargeRumble});
}

// Advances a running charge by one frame. The state is read once at entry, so the sound test at
// the end still runs on the frame that releases the charge.
void ftCo_800DEF38(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DEF38;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 fp = fp_of(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + charge::state);
  if (state != kCharging && state != kUnlimited) return;
  // Counting comes before the limit test, so with a limit of 60 it is the sixtieth call that
  // releases.
  store_f32(cpu, fp + charge::frames, ppc::fadds(f32_at(cpu, fp + charge::frames), 1.0));
  rt::write8(cpu, fp + charge::shake_index, u8(rt::read8(cpu, fp + charge::shake_index) + 1));
  // Wraps the index to stay below the count: with 4 entries it runs 1, 2, 3, 0.
  if (rt::read8(cpu, fp + charge::shake_index) >= rt::read8(cpu, fp + charge::shake_count))
    rt::write8(cpu, fp + charge::shake_index, 0);
  if (state == kCharging) {
    const f64 frames = f32_at(cpu, fp + charge::frames);
    const f64 limit = f32_at(cpu, fp + charge::limit);
    if (frames >= limit) {
      // Clamping keeps frames / limit at 1 or less, so ftCo_800DEEB8 cannot scale past the
      // multiplier. With a limit of 59.5, a count of 60 is stored as 59.5.
      if (frames > limit) store_f32(cpu, fp + charge::frames, f32_at(cpu, fp + charge::limit));
      release<self>(cpu, gobj, fp_of(cpu, gobj));
    }
  }
  // The latch keeps the sound from repeating on later frames past the threshold; the next charge
  // start clears it.
  if (rt::read32(cpu, fp + charge::sound_played) == 0 &&
      f32_at(cpu, fp + charge::frames) >= ft_common_f32(cpu, kSoundThreshold)) {
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kChargeSound, 127, 64});
    rt::write32(cpu, fp + charge::sound_played, 1);
  }
}

// Follows the button. An armed window is settled by the first call that sees it: button held
// starts the charge, button up closes the window. While charging, button up releases.
void ftCo_800DF0D0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DF0D0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 fp = fp_of(cpu, gobj);
  const u32 state = rt::read32(cpu, fp + charge::state);
  if (state == kCharging) {
    if (!attack_held(cpu, fp)) release<self>(cpu, gobj, fp);
  } else if (state == kArmed) {
    if (!attack_held(cpu, fp)) {
      rt::write32(cpu, fp + charge::state, kNone);
      return;
    }
    rt::write32(cpu, fp + charge::state, kCharging);
    // Saved before the rate is set to 0 below, because release hands this value back to
    // ftAnim_SetAnimRate.
    store_f32(cpu, fp + charge::saved_rate, f32_at(cpu, fp + f::pulse_value));
    rt::write8(cpu, fp + charge::shake_index, 0);
    rt::write8(cpu, fp + charge::shake_count, u8(rt::read32(cpu, shake_record(cpu) + 4)));
    rt::write32(cpu, fp + charge::sound_played, 0);
    set_fpr(cpu.regs, 1, 0.0);
    // The trailing 1 marks this as the function's second call to that target; the one inside
    // release is number 0.
    call_from<self, at::ftAnim_SetAnimRate, 1>(cpu, {gobj});
    const u32 colour_anim = rt::read32(cpu, fp + charge::colour_anim);
    if (colour_anim != kNoColourAnim) call_from<self, at::ftCo_800BFFD0>(cpu, {fp, colour_anim, 0});
    call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kChargeRumble, 0});
  }
}

// Maps each guest address to its function and the register that carries the result. Entries must
// stay in ascending address order, or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::ftCo_800DEE84, ftCo_800DEE84, rt::return_kind::none},
    {at::ftCo_800DEEA8, ftCo_800DEEA8, rt::return_kind::none},
    {at::ftCo_800DEEB8, ftCo_800DEEB8, rt::return_kind::f1},
    {at::ftCo_800DEEE8, ftCo_800DEEE8, rt::return_kind::r3},
    {at::ftCo_800DEF38, ftCo_800DEF38, rt::return_kind::none},
    {at::ftCo_800DF0D0, ftCo_800DF0D0, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0DF0
