// The CPU player's attack phase, one step per frame in two variants: end
// the phase without a target, hand kind-specific states to their handlers,
// close the buffer where scripts must stop, queue a pending attack's stored
// script, or run an attack chooser.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/cpu_command_sequences.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;
namespace cmd = cpu_command_sequences::cmd;

constexpr u32 kChancePerLevel = 0x804D8A38;  // single
constexpr u8 kTargetInReach = 0x02;          // flags_f8

// Both ends count as inside, so within(state, 348, 351) accepts four states.
bool within(i32 v, i32 low, i32 high) { return v >= low && v <= high; }

// The end of the attack phase from the caller's `site`-th call of the
// end-byte push.
template <u32 Self>
void end_phase(Cpu& cpu, u32 fp, u32 site) {
  // The site number only tells which of the caller's push calls this is, so each ending in a
  // function passes its own.
  cpu_command_sequences::CallSites sites;
  sites.end_script = site;
  cpu_command_sequences::cpu_drop_target<Self>(cpu, sites, fp);
}

// Only the second variant of the phase, ftCo_800B9020, keeps this count.
void count_attack(Cpu& cpu, u32 fp) {
  set_word(cpu, fp + c::attack_count, word(cpu, fp + c::attack_count) + 1);
}

}  // namespace

void ftCo_800B658C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B658C;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame saved = enter_frame_saving_each(cpu, 40, 29);
  const auto leave = [&] { leave_saved_frame(cpu, saved); };
  const u32 target = word(cpu, fp + c::target_fighter);
  if (target == 0) {
    end_phase<self>(cpu, fp, 0);
    return leave();
  }
  // The flag alone is not enough; the fighter must also be on the ground before a random number is
  // drawn.
  if ((rt::read8(cpu, fp + c::flags_f8) & kTargetInReach) != 0 && word(cpu, fp + f::ground_or_air) == 0) {
    call_from<self, at::TUL_Randf>(cpu);
    // The draw is taken from f1 at once, before later floating-point work can replace it.
    const f64 draw = r.fpr[1].ps0;
    const u32 sp = r.gpr[1];
    const i32 level = i32(word(cpu, fp + c::level));
    // The usual PowerPC integer conversion: flipping the sign bit turns level 9 into 0x80000009,
    // which becomes the low word of a double, and subtracting the bias gives 9.0 again.
    const f64 lv = ppc::fsubs(magic_double(cpu, sp + 0x10, u32(level) ^ 0x80000000u, WordOrder::low_first),
                              sda2_f64(cpu, k::int_bias));
    const f64 chance = ppc::fmuls(sda2_f32(cpu, kChancePerLevel), lv);
    if (fcmp_less(r, draw, chance)) {
      // The flag is used up once the draw succeeds, even if the call below then does nothing. A
      // failed draw leaves it set, so a later frame can draw again.
      rt::write8(cpu, fp + c::flags_f8, u8(rt::read8(cpu, fp + c::flags_f8) & ~kTargetInReach));
      // ftCo_800BA2E8 returns 1 when it has queued an R press toward an island end with enough
      // room. With 0, neither end had room and the phase goes on as usual.
      if (call_from<self, at::ftCo_800BA2E8>(cpu, {fp, target}) != 0) return leave();
    }
  }
  const i32 kind = i32(word(cpu, fp + f::kind));
  const i32 state = i32(word(cpu, fp + f::motion_state_id));
  // The handler takes the whole step; a pending attack script stays stored for a later frame.
  if (kind == 8 && within(state, 348, 351)) {
    call_from<self, at::ftCo_800B920C>(cpu, {fp});
    return leave();
  }
  if (kind == 8 && within(state, 358, 366)) {
    call_from<self, at::ftCo_800B92D4>(cpu, {fp});
    return leave();
  }
  if (kind == 14 && within(state, 356, 359)) {
    call_from<self, at::ftCo_800B9340>(cpu, {fp});
    return leave();
  }
  // Unlike the other kind cases this one does not leave: after the R press and release are queued,
  // the checks below still run and may add an attack script behind them. The second variant has no
  // such case.
  if ((kind == 13 && state == 344) || (kind == 3 && state == 370)) {
    call_from<self, at::ftCo_800B463C, 0>(cpu, {fp, cmd::press_r});
    call_from<self, at::ftCo_800B46B8, 0>(cpu, {fp, cmd::wait, 1});
    call_from<self, at::ftCo_800B463C, 1>(cpu, {fp, cmd::release_r});
    call_from<self, at::ftCo_800B46B8, 1>(cpu, {fp, cmd::wait, 5});
  } else if (kind == 19 && within(state, 344, 348)) {
    call_from<self, at::ftCo_800B9504>(cpu, {fp});
    return leave();
  }
  // Stopping also drops the pending script, so that it is not queued once this condition has
  // passed.
  if (call_from<self, at::ftCo_800B630C>(cpu, {fp}) != 0) {
    call_from<self, at::ftCo_800A0C8C, 1>(cpu, {fp});
    set_word(cpu, fp + c::chosen_attack_script, 0);
    return leave();
  }
  // A script already pending skips both the ground test and the chooser and goes straight to the
  // queue.
  if (word(cpu, fp + c::chosen_attack_script) == 0) {
    if (word(cpu, fp + f::ground_or_air) == 0 && call_from<self, at::ftCo_800A2C08>(cpu, {fp}) == 0) {
      call_from<self, at::ftCo_800A0098>(cpu, {fp});
      return leave();
    }
    // On success the chooser has stored its pick in chosen_attack_script, which is where the lines
    // below fetch it; on 0 the phase ends.
    if (call_from<self, at::ftCo_800B8A9C>(cpu, {fp}) == 0) {
      end_phase<self>(cpu, fp, 2);
      return leave();
    }
  }
  call_from<self, at::ftCo_800B63D8>(cpu, {fp});
  call_from<self, at::ftCo_800B4880>(cpu, {fp, word(cpu, fp + c::chosen_attack_script)});
  // Cleared only after the script was handed over, so the next frame chooses afresh instead of
  // queueing it twice.
  set_word(cpu, fp + c::chosen_attack_script, 0);
  leave();
}

void ftCo_800B9020(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B9020;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame saved = enter_frame_saving_each(cpu, 32, 30);
  const auto leave = [&] { leave_saved_frame(cpu, saved); };
  if (word(cpu, fp + c::target_fighter) == 0) {
    end_phase<self>(cpu, fp, 0);
    return leave();
  }
  const i32 kind = i32(word(cpu, fp + f::kind));
  const i32 state = i32(word(cpu, fp + f::motion_state_id));
  // Here a step spent in these handlers counts as an attack; the kind 19 handler below is the
  // exception.
  if (kind == 8 && within(state, 348, 351)) {
    call_from<self, at::ftCo_800B920C>(cpu, {fp});
    count_attack(cpu, fp);
    return leave();
  }
  if (kind == 8 && within(state, 358, 366)) {
    call_from<self, at::ftCo_800B92D4>(cpu, {fp});
    count_attack(cpu, fp);
    return leave();
  }
  if (kind == 14 && within(state, 356, 359)) {
    call_from<self, at::ftCo_800B9340>(cpu, {fp});
    count_attack(cpu, fp);
    return leave();
  }
  if (kind == 19 && within(state, 344, 348)) {
    call_from<self, at::ftCo_800B9504>(cpu, {fp});
    return leave();
  }
  if (call_from<self, at::ftCo_800B630C>(cpu, {fp}) != 0) {
    // The stick is centred on both axes before the script is ended, which the first variant does
    // not do.
    call_from<self, at::ftCo_800B46B8, 0>(cpu, {fp, cmd::stick_x, 0});
    call_from<self, at::ftCo_800B46B8, 1>(cpu, {fp, cmd::stick_y, 0});
    call_from<self, at::ftCo_800A0C8C, 1>(cpu, {fp});
    set_word(cpu, fp + c::chosen_attack_script, 0);
    return leave();
  }
  // A script left pending is queued without being counted; the count below belongs to a script
  // chosen in this same step.
  if (const u32 pending = word(cpu, fp + c::chosen_attack_script); pending != 0) {
    call_from<self, at::ftCo_800B4880, 0>(cpu, {fp, pending});
    set_word(cpu, fp + c::chosen_attack_script, 0);
    return leave();
  }
  // A zero result ends the phase. A nonzero one does not promise a script, so the field is read
  // again below.
  if (call_from<self, at::ftCo_800B9CBC>(cpu, {fp}) == 0) {
    end_phase<self>(cpu, fp, 2);
    return leave();
  }
  if (const u32 chosen = word(cpu, fp + c::chosen_attack_script); chosen != 0) {
    call_from<self, at::ftCo_800B4880, 1>(cpu, {fp, chosen});
    set_word(cpu, fp + c::chosen_attack_script, 0);
    count_attack(cpu, fp);
    return leave();
  }
  // Reached when the chooser reported success but stored no script: there is nothing to queue, so
  // the phase ends here too.
  end_phase<self>(cpu, fp, 3);
  leave();
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
