// The ordinary viewer's free viewing: A switches the display objects' flag
// words, B or a long idle stretch starts the camera's way home, the idle
// timer counts the frames without input, the d-pad (or the main stick with
// A held) pans by the eye's distance, Y, X or the main stick zoom, the
// distance stays within its limits, and the gate sends the frame on to the
// orbit work or to the frame end.
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

namespace {

constexpr ButtonPoll kPolls[] = {
    {0x80309E38, 8, 24},  // A: the display toggle
    {0x80309F38, 8, 24},  // B: the way home
    {0x8030A160, 8, 24},  // the idle timer
    {0x8030A250, 0, 24},  // left
    {0x8030A300, 0, 24},  // right
    {0x8030A3B0, 0, 24},  // up
    {0x8030A460, 0, 24},  // down
    {0x8030A510, 0, 24},  // A: stick to the left
    {0x8030A5DC, 0, 24},  // A: stick to the right
    {0x8030A6A8, 0, 24},  // A: stick up
    {0x8030A774, 0, 24},  // A: stick down
    {0x8030A85C, 0, 24},  // A: the moving flag
    {0x8030A938, 0, 24},  // Y
    {0x8030A9EC, 0, 24},  // X
};
constexpr u32 kToggle = 0, kHome = 1, kIdle = 2, kLeft = 3, kRight = 4, kUp = 5, kDown = 6, kStickLeft = 7,
              kStickRight = 8, kStickUp = 9, kStickDown = 10, kMoving = 11, kZoomY = 12, kZoomX = 13;
constexpr u32 test_of(u32 poll) { return kPolls[poll].test(); }

constexpr u32 kButtonA = 0x0100, kButtonB = 0x0200, kButtonX = 0x0400, kButtonY = 0x0800;
constexpr u32 kLeftBit = 0x0001, kRightBit = 0x0002, kDownBit = 0x0004, kUpBit = 0x0008;

constexpr u32 kFlagOn = 9, kFlagOff = 8;

// The display objects of the scene record's flagged GObj: r3 = the first.
void first_display_object(Cpu& cpu) {
  auto& g = cpu.regs.gpr;
  g[3] = sda_word(cpu, toy::sbss::Toy_sbss_804D6ED8);
  g[3] = rt::read32(cpu, g[3] + toy::scene::flagged_gobj);
  g[3] = rt::read32(cpu, g[3] + 40);
}
constexpr u32 kDisplayNext = 4, kDisplayFlags = 64;

// A d-pad pan step: the rate times f31 / the home distance.
void pan_step(Cpu& cpu, u32 rate, u32 field) {
  lfs_const(cpu, 1, at::home_distance);
  lfs_const(cpu, 0, rate);
  set_single(cpu, 1, ppc::fdivs(fr(cpu, fEyeDistance), fr(cpu, 1)));
  set_single(cpu, 0, ppc::fmuls(fr(cpu, 0), fr(cpu, 1)));
  stfs(cpu, 0, viewer(cpu, field));
}

// A stick pan step: (the rate times the stick in f1) times f31 / the home
// distance.
void stick_pan_step(Cpu& cpu, u32 field) {
  lfs_const(cpu, 0, at::pan_rate);
  lfs_const(cpu, 2, at::home_distance);
  set_single(cpu, 0, ppc::fmuls(fr(cpu, 0), fr(cpu, 1)));
  set_single(cpu, 1, ppc::fdivs(fr(cpu, fEyeDistance), fr(cpu, 2)));
  set_single(cpu, 0, ppc::fmuls(fr(cpu, 0), fr(cpu, 1)));
  stfs(cpu, 0, viewer(cpu, field));
}

// Y or X: the distance less rate times f31, fused; the zoom marker on.
void button_zoom(Cpu& cpu, u32 rate) {
  lfs_const(cpu, 1, rate);
  lfs(cpu, 0, viewer(cpu, toy::viewer::distance));
  set_single(cpu, 0, ppc::fnmsubs(fr(cpu, 1), fr(cpu, fEyeDistance), fr(cpu, 0)));
  stfs(cpu, 0, viewer(cpu, toy::viewer::distance));
  lfs_const(cpu, fZoomed, at::flag_set);
}

}  // namespace

u32 free_view_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  for (const ButtonPoll& p : kPolls)
    if (pc == p.start) return run_poll(cpu, p);
  switch (pc) {
    // A toggles the display setting and rewrites every display object.
    case test_of(kToggle): return poll_test(cpu, kPolls[kToggle], kButtonA) ? 0x80309ED4 : kPolls[kHome].start;
    case 0x80309ED4: {
      const u32 toggle = sda_address(cpu, toy::sbss::_Toy_sbss_804D6E58);
      g[3] = rt::read32(cpu, toggle);
      g[0] = g[3] ^ 1;
      rt::write32(cpu, toggle, g[0]);
      g[0] = rt::read32(cpu, toggle);
      ppc::cmplw(r, 0, g[0], 0);
      return g[0] != 0 ? 0x80309EEC : 0x80309F14;
    }
    case 0x80309EEC:
    case 0x80309F14:
      g[0] = pc == 0x80309EEC ? kFlagOn : kFlagOff;
      first_display_object(cpu);
      return pc == 0x80309EEC ? 0x80309F08 : 0x80309F30;
    case 0x80309F00:
    case 0x80309F28:
      rt::write32(cpu, g[3] + kDisplayFlags, g[0]);
      g[3] = rt::read32(cpu, g[3] + kDisplayNext);
      return pc + 8;
    case 0x80309F08:
    case 0x80309F30:
      ppc::cmplw(r, 0, g[3], 0);
      if (g[3] != 0) return pc - 8;
      return pc == 0x80309F08 ? 0x80309F10 : kPolls[kHome].start;
    case 0x80309F10: return kPolls[kHome].start;

    // B, or more idle frames than the limit, start the way home.
    case test_of(kHome): return poll_test(cpu, kPolls[kHome], kButtonB) ? 0x8030A000 : 0x80309FD4;
    case 0x80309FD4:
      counter_as_single(cpu, toy::viewer::free_idle);
      lfs_const(cpu, 0, at::idle_limit);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030A000 : kPolls[kIdle].start;

    // The way home: the view volume kept, the render passes, every display
    // object on, and the steps that bring the interest point, the distance
    // and the pitch home.
    case 0x8030A000:
      g[3] = 0;
      return call_block(cpu, at::lbAudioAx_80024030, 0x8030A008);
    case 0x8030A008:
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetTop, 0x8030A010);
    case 0x8030A010:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E80));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetBottom, 0x8030A01C);
    case 0x8030A01C:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E84));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetRight, 0x8030A028);
    case 0x8030A028:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E88));
      g[3] = g[rCamera];
      return call_block(cpu, at::TUL_CObjGetLeft, 0x8030A034);
    case 0x8030A034:
      stfs(cpu, 1, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E8C));
      g[5] = 0x50480000;
      g[4] = 0;
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_0));
      g[0] = 0x80000000;
      rt::write32(cpu, g[3] + 36, g[4]);
      rt::write32(cpu, g[3] + 32, g[5]);
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_1));
      rt::write32(cpu, g[3] + 36, g[4]);
      rt::write32(cpu, g[3] + 32, g[0]);
      g[0] = 0x40000000;
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::camera_gobj_2));
      rt::write32(cpu, g[3] + 36, g[4]);
      rt::write32(cpu, g[3] + 32, g[0]);
      g[0] = kFlagOn;
      first_display_object(cpu);
      return 0x8030A088;
    case 0x8030A080:
      rt::write32(cpu, g[3] + kDisplayFlags, g[0]);
      g[3] = rt::read32(cpu, g[3] + kDisplayNext);
      return 0x8030A088;
    case 0x8030A088:
      ppc::cmplw(r, 0, g[3], 0);
      return g[3] != 0 ? 0x8030A080 : 0x8030A090;
    case 0x8030A090: {
      g[0] = 0;
      rt::write32(cpu, viewer(cpu, toy::viewer::free_idle), g[0]);
      // The home point, then the vector the interest point overwrites.
      g[5] = at::_Toy_803B88E0;
      for (u32 i = 0; i < 3; ++i) {
        g[0] = rt::read32(cpu, g[5] + 4 * i);
        rt::write32(cpu, g[1] + kHomeSlot + 4 * i, g[0]);
      }
      g[5] = at::_Toy_803B88EC;
      for (u32 i = 0; i < 3; ++i) {
        g[0] = rt::read32(cpu, g[5] + 4 * i);
        rt::write32(cpu, g[1] + kInterestSlot + 4 * i, g[0]);
      }
      g[3] = g[rCamera];
      g[4] = g[1] + kEyeCopySlot;
      return call_block(cpu, at::TUL_CObjGetEyePosition, 0x8030A0E4);
    }
    case 0x8030A0E4:
      lfs_const(cpu, 0, at::return_height);
      stfs(cpu, 0, g[1] + kHomeSlot + 4);
      g[3] = g[rCamera];
      g[4] = g[1] + kInterestSlot;
      return call_block(cpu, at::TUL_CObjGetInterest, 0x8030A0F8);
    case 0x8030A0F8: {
      lfs_const(cpu, 2, at::return_steps);
      for (u32 i = 0; i < 3; ++i) {
        lfs(cpu, 1, g[1] + kHomeSlot + 4 * i);
        lfs(cpu, 0, g[1] + kInterestSlot + 4 * i);
        set_single(cpu, 0, ppc::fsubs(fr(cpu, 1), fr(cpu, 0)));
        set_single(cpu, 0, ppc::fdivs(fr(cpu, 0), fr(cpu, 2)));
        stfs(cpu, 0, g[rGlobals] + (toy::_Toy_804A26B8 - toy::globals_base) + 4 * i);
      }
      lfs(cpu, 1, viewer(cpu, toy::viewer::distance));
      lfs_const(cpu, 0, at::home_distance);
      set_single(cpu, 0, ppc::fsubs(fr(cpu, 1), fr(cpu, 0)));
      set_single(cpu, 0, ppc::fdivs(fr(cpu, 0), fr(cpu, 2)));
      stfs(cpu, 0, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E90));
      lfs(cpu, 0, viewer(cpu, toy::viewer::pitch));
      set_single(cpu, 0, ppc::fdivs(fr(cpu, 0), fr(cpu, 2)));
      stfs(cpu, 0, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E94));
      g[0] = 3;
      rt::write8(cpu, viewer(cpu, toy::viewer::state), u8(g[0]));
      return kPolls[kIdle].start;
    }

    // The idle timer: one sum of the four sticks and the newly pressed
    // word, as an unsigned value.
    case test_of(kIdle): {
      const u32 slot = g[1] + kConvertSlot;
      rt::write32(cpu, slot + 4, g[24]);
      g[0] = 0x43300000;
      rt::write32(cpu, slot, g[0]);
      lfs(cpu, 1, viewer(cpu, toy::viewer::stick_x));
      lfs(cpu, 0, viewer(cpu, toy::viewer::stick_y));
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_x));
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      lfs(cpu, 1, viewer(cpu, toy::viewer::cstick_y));
      set_single(cpu, 0, ppc::fadds(fr(cpu, 1), fr(cpu, 0)));
      lfd(cpu, 2, slot);
      lfd(cpu, 1, sda2_address(cpu, at::bias_u32));
      set_single(cpu, 1, ppc::fsubs(fr(cpu, 2), fr(cpu, 1)));
      set_single(cpu, 0, ppc::fadds(fr(cpu, 0), fr(cpu, 1)));
      lfs_const(cpu, 1, at::zero_ref);
      fcmpu(cpu, 0, 1);
      return cr0_eq(cpu) ? 0x8030A238 : 0x8030A248;
    }
    case 0x8030A238:
      g[3] = rt::read32(cpu, viewer(cpu, toy::viewer::free_idle));
      g[0] = g[3] + 1;
      rt::write32(cpu, viewer(cpu, toy::viewer::free_idle), g[0]);
      return kPolls[kLeft].start;
    case 0x8030A248:
      g[0] = 0;
      rt::write32(cpu, viewer(cpu, toy::viewer::free_idle), g[0]);
      return kPolls[kLeft].start;

    // The d-pad pans.
    case test_of(kLeft): return poll_test(cpu, kPolls[kLeft], kLeftBit) ? 0x8030A2EC : kPolls[kRight].start;
    case 0x8030A2EC:
      pan_step(cpu, at::pan_rate_back, toy::viewer::pan_x);
      return kPolls[kRight].start;
    case test_of(kRight): return poll_test(cpu, kPolls[kRight], kRightBit) ? 0x8030A39C : kPolls[kUp].start;
    case 0x8030A39C:
      pan_step(cpu, at::pan_rate, toy::viewer::pan_x);
      return kPolls[kUp].start;
    case test_of(kUp): return poll_test(cpu, kPolls[kUp], kUpBit) ? 0x8030A44C : kPolls[kDown].start;
    case 0x8030A44C:
      pan_step(cpu, at::pan_rate, toy::viewer::pan_y);
      return kPolls[kDown].start;
    case test_of(kDown): return poll_test(cpu, kPolls[kDown], kDownBit) ? 0x8030A4FC : kPolls[kStickLeft].start;
    case 0x8030A4FC:
      pan_step(cpu, at::pan_rate_back, toy::viewer::pan_y);
      return kPolls[kStickLeft].start;

    // With A held the main stick pans, one side per poll.
    case test_of(kStickLeft):
      return poll_test(cpu, kPolls[kStickLeft], kButtonA) ? 0x8030A5AC : kPolls[kStickRight].start;
    case 0x8030A5AC:
      stick_against_reference(cpu, toy::viewer::stick_x);
      return cr0_eq(cpu) ? kPolls[kStickRight].start : 0x8030A5BC;
    case 0x8030A5BC:
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030A5C4 : kPolls[kStickRight].start;
    case 0x8030A5C4:
      stick_pan_step(cpu, toy::viewer::pan_x);
      return kPolls[kStickRight].start;
    case test_of(kStickRight):
      return poll_test(cpu, kPolls[kStickRight], kButtonA) ? 0x8030A678 : kPolls[kStickUp].start;
    case 0x8030A678:
      stick_against_reference(cpu, toy::viewer::stick_x);
      return cr0_eq(cpu) ? kPolls[kStickUp].start : 0x8030A688;
    case 0x8030A688:
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030A690 : kPolls[kStickUp].start;
    case 0x8030A690:
      stick_pan_step(cpu, toy::viewer::pan_x);
      return kPolls[kStickUp].start;
    case test_of(kStickUp):
      return poll_test(cpu, kPolls[kStickUp], kButtonA) ? 0x8030A744 : kPolls[kStickDown].start;
    case 0x8030A744:
      stick_against_reference(cpu, toy::viewer::stick_y);
      return cr0_eq(cpu) ? kPolls[kStickDown].start : 0x8030A754;
    case 0x8030A754:
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030A75C : kPolls[kStickDown].start;
    case 0x8030A75C:
      stick_pan_step(cpu, toy::viewer::pan_y);
      return kPolls[kStickDown].start;
    case test_of(kStickDown):
      return poll_test(cpu, kPolls[kStickDown], kButtonA) ? 0x8030A810 : 0x8030A840;
    case 0x8030A810:
      stick_against_reference(cpu, toy::viewer::stick_y);
      return cr0_eq(cpu) ? 0x8030A840 : 0x8030A820;
    case 0x8030A820:
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030A828 : 0x8030A840;
    case 0x8030A828:
      stick_pan_step(cpu, toy::viewer::pan_y);
      return 0x8030A840;

    // The moving flag: 0 while the camera pans or A is held.
    case 0x8030A840:
      stick_against_reference(cpu, toy::viewer::pan_x);
      return cr0_eq(cpu) ? 0x8030A850 : 0x8030A8F8;
    case 0x8030A850:
      lfs(cpu, 1, viewer(cpu, toy::viewer::pan_y));
      fcmpu(cpu, 1, 0);
      return cr0_eq(cpu) ? kPolls[kMoving].start : 0x8030A8F8;
    case test_of(kMoving): return poll_test(cpu, kPolls[kMoving], kButtonA) ? 0x8030A8F8 : 0x8030A904;
    case 0x8030A8F8:
      g[3] = 0;
      return call_block(cpu, at::_Toy_803102C4, 0x8030A900);
    case 0x8030A900: return 0x8030A90C;
    case 0x8030A904:
      g[3] = 1;
      return call_block(cpu, at::_Toy_803102C4, 0x8030A90C);

    // The pan marker.
    case 0x8030A90C:
      stick_against_reference(cpu, toy::viewer::pan_x);
      return cr0_eq(cpu) ? 0x8030A91C : 0x8030A928;
    case 0x8030A91C:
      lfs(cpu, 1, viewer(cpu, toy::viewer::pan_y));
      fcmpu(cpu, 1, 0);
      return cr0_eq(cpu) ? 0x8030A92C : 0x8030A928;
    case 0x8030A928:
      lfs_const(cpu, fPanned, at::flag_set);
      return 0x8030A92C;

    // The zoom, skipped on a panned frame, and the distance limits.
    case 0x8030A92C:
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, fPanned, 0);
      return cr0_eq(cpu) ? kPolls[kZoomY].start : 0x8030AAF0;
    case test_of(kZoomY): return poll_test(cpu, kPolls[kZoomY], kButtonY) ? 0x8030A9D4 : kPolls[kZoomX].start;
    case 0x8030A9D4:
      button_zoom(cpu, at::zoom_rate);
      return 0x8030AAC8;
    case test_of(kZoomX): return poll_test(cpu, kPolls[kZoomX], kButtonX) ? 0x8030AA88 : 0x8030AAA0;
    case 0x8030AA88:
      button_zoom(cpu, at::zoom_rate_x);
      return 0x8030AAC8;
    case 0x8030AAA0:
      stick_against_reference(cpu, toy::viewer::stick_y);
      return cr0_eq(cpu) ? 0x8030AAC8 : 0x8030AAB0;
    case 0x8030AAB0:
      lfs_const(cpu, 0, at::zoom_rate);
      lfs(cpu, 2, viewer(cpu, toy::viewer::distance));
      set_single(cpu, 0, ppc::fmuls(fr(cpu, 0), fr(cpu, 1)));
      set_single(cpu, 0, ppc::fnmsubs(fr(cpu, fEyeDistance), fr(cpu, 0), fr(cpu, 2)));
      stfs(cpu, 0, viewer(cpu, toy::viewer::distance));
      lfs_const(cpu, fZoomed, at::flag_set);
      return 0x8030AAC8;
    case 0x8030AAC8:
      lfs(cpu, 1, viewer(cpu, toy::viewer::distance));
      lfs_const(cpu, 0, at::distance_min);
      fcmpu(cpu, 1, 0);
      return cr0_lt(cpu) ? 0x8030AAD8 : 0x8030AADC;
    case 0x8030AAD8:
      stfs(cpu, 0, viewer(cpu, toy::viewer::distance));
      return 0x8030AADC;
    case 0x8030AADC:
      lfs(cpu, 1, viewer(cpu, toy::viewer::distance));
      lfs_const(cpu, 0, at::distance_max);
      fcmpu(cpu, 1, 0);
      return cr0_gt(cpu) ? 0x8030AAEC : 0x8030AAF0;
    case 0x8030AAEC:
      stfs(cpu, 0, viewer(cpu, toy::viewer::distance));
      return 0x8030AAF0;
    case 0x8030AAF0:
      lfs_const(cpu, fSwitchOn, at::flag_set);
      return kGate;

    // The gate of every state: on to the orbit work or to the frame end.
    case kGate:
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, fSwitchOn, 0);
      return cr0_eq(cpu) ? kFrameEnd : 0x8030AB00;
    default: unknown_block(pc);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
