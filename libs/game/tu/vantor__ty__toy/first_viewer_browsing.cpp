// The ordinary viewer's browsing state: B hands over to the trophy list,
// an empty collection ends the frame, frames without the second stick or
// the d-pad count up to the idle spin, one trophy keeps the main stick
// still, and A, X or Y opens free viewing; otherwise the frame goes on to
// the orbit and the trophy switch.
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"
#include "game/tu/vantor__ty__toy/state_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

namespace {

constexpr ButtonPoll kPollB{0x80309A58, 8, 24};     // B
constexpr ButtonPoll kPollDpad{0x80309B60, 8, 24};  // the d-pad
constexpr ButtonPoll kPollOpen{0x80309D04, 8, 24};  // A, X, Y
constexpr u32 kButtonB = 0x0200, kDpad = 0x000F, kOpenButtons = 0x0D00;

// The collection's size, twice: the working copy's count in a one-player
// mode or game mode 12, else the saved one, into r0.
constexpr StoreChoice kSizeFirst{0x80309B18, 0x80309B30, 0x80309B38, 0x80309B3C, at::gmMainLib_GetTrophyCount};
constexpr StoreChoice kSizeSecond{0x80309CB4, 0x80309CCC, 0x80309CD4, 0x80309CD8, at::gmMainLib_GetTrophyCount};

constexpr u32 kWorkingCount = toy::Toy_804A284C - toy::globals_base + toy::state::owned_count;

bool size_block(Cpu& cpu, const StoreChoice& c, u32 start, u32& pc) {
  rt::Regs& r = cpu.regs;
  if (pc == start) {
    pc = ask_one_player_mode(cpu, c);
  } else if (pc == c.w) {
    r.gpr[0] = rt::read16(cpu, r.gpr[rGlobals] + kWorkingCount);
    pc = c.j + 4;
  } else if (pc == c.j) {
    r.gpr[0] = rt::read16(cpu, r.gpr[3]);
    pc = c.j + 4;
  } else {
    return store_choice_block(cpu, c, pc);
  }
  return true;
}

}  // namespace

u32 browsing_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  for (const ButtonPoll& p : {kPollB, kPollDpad, kPollOpen})
    if (pc == p.start) return run_poll(cpu, p);
  if (size_block(cpu, kSizeFirst, 0x80309B14, pc) || size_block(cpu, kSizeSecond, 0x80309CB0, pc)) return pc;
  switch (pc) {
    // B: over to the trophy list.
    case 0x80309AEC: return poll_test(cpu, kPollB, kButtonB) ? 0x80309AF4 : 0x80309B14;
    case 0x80309AF4:
      g[3] = 0;
      return call_block(cpu, at::lbAudioAx_80024030, 0x80309AFC);
    case 0x80309AFC:
      g[3] = 1;
      return call_block(cpu, at::Toy_80310660, 0x80309B04);
    case 0x80309B04:
      g[3] = g[rRing];
      return call_block(cpu, at::TUL_GObj_80390CD4, 0x80309B0C);
    case 0x80309B0C: return call_block(cpu, at::tyList_803147C4, 0x80309B10);
    case 0x80309B10: return kEpilogue;

    // An empty collection ends the frame.
    case 0x80309B40:
      ppc::cmplw(r, 0, g[0], 0);
      return g[0] == 0 ? kEpilogue : 0x80309B48;

    // The second stick or a d-pad press restarts the idle count.
    case 0x80309B48:
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_x));
      lfs(cpu, 0, viewer(cpu, toy::viewer::cstick_y));
      set_single(cpu, 1, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, 1, 0);
      return cr0_eq(cpu) ? kPollDpad.start : 0x80309BFC;
    case 0x80309BF4: return poll_test(cpu, kPollDpad, kDpad) ? 0x80309BFC : 0x80309C08;
    case 0x80309BFC:
      g[0] = 0;
      rt::write32(cpu, viewer(cpu, toy::viewer::browse_idle), g[0]);
      return 0x80309CB0;
    case 0x80309C08:
      counter_as_single(cpu, toy::viewer::browse_idle);
      lfs_const(cpu, 0, at::spin_idle);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x80309C34 : 0x80309CA4;

    // The idle spin: the speed grows to its limit, the yaw turns by it and
    // stays within one period.
    case 0x80309C34:
      lfs(cpu, 1, viewer(cpu, toy::viewer::spin_speed));
      lfs_const(cpu, 0, at::spin_step);
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::spin_speed));
      lfs(cpu, 1, viewer(cpu, toy::viewer::spin_speed));
      lfs_const(cpu, 0, at::flag_set);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x80309C54 : 0x80309C58;
    case 0x80309C54:
      stfs(cpu, 0, viewer(cpu, toy::viewer::spin_speed));
      return 0x80309C58;
    case 0x80309C58:
      lfs(cpu, 1, viewer(cpu, toy::viewer::yaw));
      lfs(cpu, 0, viewer(cpu, toy::viewer::spin_speed));
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      lfs(cpu, 1, viewer(cpu, toy::viewer::yaw));
      lfs_const(cpu, 0, at::turn_low);
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x80309C78 : 0x80309C84;
    case 0x80309C78:
      lfs_const(cpu, 0, at::turn_period);
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      return 0x80309C84;
    case 0x80309C84:
      lfs(cpu, 1, viewer(cpu, toy::viewer::yaw));
      lfs_const(cpu, 0, at::turn_period);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x80309C94 : 0x80309C9C;
    case 0x80309C94:
      set_single(cpu, 0, ppc::fsubs(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      return 0x80309C9C;
    case 0x80309C9C:
      lfs(cpu, 0, viewer(cpu, toy::viewer::yaw));
      stfs(cpu, 0, g[rLights] + toy::lights::yaw);
      return 0x80309CA4;
    case 0x80309CA4:
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::browse_idle));
      g[0] = g[3] + 1;
      rt::write32(cpu, viewer(cpu, toy::viewer::browse_idle), g[0]);
      return 0x80309CB0;

    // One trophy: the main stick switches nothing.
    case 0x80309CDC:
      ppc::cmplw(r, 0, g[0], 1);
      return g[0] == 1 ? 0x80309CE4 : kPollOpen.start;
    case 0x80309CE4:
      lfs(cpu, 1, viewer(cpu, toy::viewer::stick_x));
      lfs(cpu, 0, viewer(cpu, toy::viewer::stick_y));
      set_single(cpu, 1, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, 1, 0);
      return cr0_eq(cpu) ? kPollOpen.start : 0x80309CFC;
    case 0x80309CFC:
      stfs(cpu, 0, viewer(cpu, toy::viewer::stick_y));
      stfs(cpu, 0, viewer(cpu, toy::viewer::stick_x));
      return kPollOpen.start;

    // A, X or Y opens free viewing: the view volume is kept, the cameras'
    // render passes change and the opening transition starts.
    case 0x80309D98: return poll_test(cpu, kPollOpen, kOpenButtons) ? 0x80309DA0 : 0x80309E20;
    case 0x80309DA0:
      g[3] = 1;
      return call_block(cpu, at::lbAudioAx_80024030, 0x80309DA8);
    case 0x80309DA8:
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetTop, 0x80309DB0);
    case 0x80309DB0:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E80));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetBottom, 0x80309DBC);
    case 0x80309DBC:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E84));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetRight, 0x80309DC8);
    case 0x80309DC8:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E88));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetLeft, 0x80309DD4);
    case 0x80309DD4:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E8C));
      g[4] = 0x00480000;
      g[5] = 0;
      rt::write32(cpu, viewer(cpu, toy::viewer::free_idle), g[5]);
      g[0] = 1;
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_0));
      rt::write32(cpu, g[3] + 36, g[5]);
      rt::write32(cpu, g[3] + 32, g[4]);
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_1));
      rt::write32(cpu, g[3] + 36, g[5]);
      rt::write32(cpu, g[3] + 32, g[5]);
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_2));
      rt::write32(cpu, g[3] + 36, g[5]);
      rt::write32(cpu, g[3] + 32, g[5]);
      rt::write8(cpu, viewer(cpu, toy::viewer::state), u8(g[0]));
      return orbit_at_rest(cpu, 0x80309E1C);
    case 0x80309E1C: return kEpilogue;
    case 0x80309E20:
      lfs_const(cpu, fSwitchOn, at::flag_set);
      return kGate;
    default: unknown_block(pc);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
