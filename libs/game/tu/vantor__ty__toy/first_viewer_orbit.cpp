// The ordinary viewer's orbit work: the second stick turns the pitch
// (clamped) and the yaw (kept within one period), both copied to the light
// record, and stops the idle spin; then, on a frame neither panned nor
// zoomed, the decision to step to the previous or the next trophy, by the
// main stick's sign first and the newly pressed buttons second.
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"
#include "game/tu/vantor__ty__toy/owned_count_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

namespace {

constexpr OwnedQuery kCount{0x8030ABC0, 0, true};
constexpr ButtonPoll kPollStep{0x8030AC14, 8, 24};      // L, R
constexpr ButtonPoll kPollPrevious{0x8030ACC4, 8, 24};  // X, L, d-pad left
constexpr ButtonPoll kPollNext{0x8030AF74, 8, 22};      // Y, R, d-pad right
constexpr u32 kStepButtons = 0x0060, kPreviousButtons = 0x0441, kNextButtons = 0x0822;

}  // namespace

u32 orbit_switch_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  if (owned_count_block(cpu, kCount, pc)) return pc;
  switch (pc) {
    case kPollStep.start: return run_poll(cpu, kPollStep);
    case kPollPrevious.start: return run_poll(cpu, kPollPrevious);
    case kPollNext.start: return run_poll(cpu, kPollNext);
    // The second stick integrates the yaw and the pitch.
    case 0x8030AB00:
      lfs_const(cpu, 2, at::orbit_rate);
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_x));
      lfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      set_single(cpu, 0, ppc::fnmsubs(fr(cpu, 2), fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_y));
      lfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      set_single(cpu, 0, ppc::fnmsubs(fr(cpu, 2), fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      lfs(cpu, 1, viewer(cpu, toy::viewer::pitch));
      lfs_const(cpu, 0, at::tilt_min);
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030AB34 : 0x8030AB38;
    case 0x8030AB34:
      stfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      return 0x8030AB38;
    case 0x8030AB38:
      lfs(cpu, 1, viewer(cpu, toy::viewer::pitch));
      lfs_const(cpu, 0, at::tilt_max);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030AB48 : 0x8030AB4C;
    case 0x8030AB48:
      stfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      return 0x8030AB4C;
    case 0x8030AB4C:
      lfs(cpu, 1, viewer(cpu, toy::viewer::yaw));
      lfs_const(cpu, 0, at::turn_low);
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030AB5C : 0x8030AB68;
    case 0x8030AB5C:
      lfs_const(cpu, 0, at::turn_period);
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      return 0x8030AB68;
    case 0x8030AB68:
      lfs(cpu, 1, viewer(cpu, toy::viewer::yaw));
      lfs_const(cpu, 0, at::turn_period);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030AB78 : 0x8030AB80;
    case 0x8030AB78:
      set_single(cpu, 0, ppc::fsubs(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      return 0x8030AB80;
    case 0x8030AB80:
      lfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      stfs(cpu, 0, g[rLights] + toy::lights::yaw);
      lfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      stfs(cpu, 0, g[rLights] + toy::lights::pitch);
      lfs(cpu, 2, viewer(cpu, toy::viewer::cstick_x));
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_y));
      lfs_const(cpu, 0, at::zero_ref);
      set_single(cpu, 1, ppc::fadds(fr(cpu, 2), fr(cpu, 1)));
      fcmpu(cpu, 1, 0);
      return cr0_eq(cpu) ? 0x8030ABAC : 0x8030ABA8;
    case 0x8030ABA8:
      stfs(cpu, 0, viewer(cpu, toy::viewer::spin_speed));
      return 0x8030ABAC;

    // No trophy switch on a frame that panned or zoomed.
    case 0x8030ABAC:
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, fPanned, 0);
      return cr0_eq(cpu) ? 0x8030ABB8 : 0x8030B31C;
    case 0x8030ABB8:
      fcmpu(cpu, fZoomed, 0);
      return cr0_eq(cpu) ? kCount.a : 0x8030B31C;

    // A step needs two trophies and the main stick beyond the threshold or
    // L or R newly pressed.
    case 0x8030ABEC:
      ppc::cmpw(r, 0, g[0], 1);
      return i32(g[0]) <= 1 ? 0x8030B31C : 0x8030ABF4;
    case 0x8030ABF4:
      stick_against_reference(cpu, toy::viewer::stick_x);
      return cr0_lt(cpu) ? 0x8030AC04 : 0x8030AC08;
    case 0x8030AC04:
      r.fpr[1].ps0 = ppc::fneg(fr(cpu, 1));
      return 0x8030AC08;
    case 0x8030AC08:
      lfs_const(cpu, 0, at::step_threshold);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030ACB0 : kPollStep.start;
    case kPollStep.test(): return poll_test(cpu, kPollStep, kStepButtons) ? 0x8030ACB0 : 0x8030B31C;

    // The direction: the stick's negative side, the previous buttons, the
    // stick's positive side, the next buttons; with none the trophy is shown
    // again where it is.
    case 0x8030ACB0:
      lfs(cpu, 1, viewer(cpu, toy::viewer::stick_x));
      lfs_const(cpu, 0, at::zero_ref);
      g[rRing] = sda_word(cpu, toy::sbss::Toy_sbss_804D6EE0);
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030AD60 : kPollPrevious.start;
    case kPollPrevious.test():
      return poll_test(cpu, kPollPrevious, kPreviousButtons) ? 0x8030AD60 : 0x8030AF64;
    case 0x8030AF64:
      stick_against_reference(cpu, toy::viewer::stick_x);
      return cr0_gt(cpu) ? 0x8030B010 : kPollNext.start;
    case kPollNext.test(): return poll_test(cpu, kPollNext, kNextButtons) ? 0x8030B010 : 0x8030B240;
    default: unknown_block(pc);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
