// The ordinary viewer's frame end: Start steps through the six light sets,
// Z puts the view, the light set and the pair of base joints back, the
// joints follow the camera; then every frame that gets here hands its two
// pan steps to the camera orbit and keeps its sticks as the previous ones.
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

namespace {

constexpr ButtonPoll kPollStart{0x8030B31C, 8, 22};
constexpr ButtonPoll kPollZ{0x8030B3F4, 8, 22};
constexpr u32 kStart = 0x1000, kButtonZ = 0x0010;
constexpr u32 kLightSets = 6, kLightSound = 2, kBaseState = 2;

}  // namespace

u32 frame_end_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  switch (pc) {
    case kPollStart.start: return run_poll(cpu, kPollStart);
    case kPollZ.start: return run_poll(cpu, kPollZ);
    // Start: the next light set.
    case kPollStart.test(): return poll_test(cpu, kPollStart, kStart) ? 0x8030B3B8 : kPollZ.start;
    case 0x8030B3B8:
      g[3] = kLightSound;
      return call_block(cpu, at::lbAudioAx_80024030, 0x8030B3C0);
    case 0x8030B3C0: {
      const u32 set = g[rLights] + toy::lights::light_set;
      g[4] = 0;
      rt::write32(cpu, viewer(cpu, toy::viewer::browse_idle), g[4]);
      g[3] = rt::read32(cpu, set);
      g[0] = g[3] + 1;
      rt::write32(cpu, set, g[0]);
      g[0] = rt::read32(cpu, set);
      ppc::cmpw(r, 0, g[0], kLightSets);
      return g[0] == kLightSets ? 0x8030B3E0 : 0x8030B3E4;
    }
    case 0x8030B3E0:
      rt::write32(cpu, g[rLights] + toy::lights::light_set, g[4]);
      return 0x8030B3E4;
    case 0x8030B3E4:
      g[3] = rt::read32(cpu, g[rLights] + toy::lights::light_set);
      return call_block(cpu, at::Toy_80306D70, 0x8030B3EC);
    case 0x8030B3EC:
      g[3] = rt::read32(cpu, g[rLights] + toy::lights::light_set);
      return call_block(cpu, at::_Toy_803075E8, 0x8030B3F4);

    // Z: the view, light set 0 and the base joints at once in state 2.
    case kPollZ.test(): return poll_test(cpu, kPollZ, kButtonZ) ? 0x8030B490 : 0x8030B4D4;
    case 0x8030B490:
      g[3] = 0;
      return call_block(cpu, at::_Toy_80307828, 0x8030B498);
    case 0x8030B498:
      g[22] = sda_word(cpu, toy::sbss::Toy_sbss_804D6ED4);
      g[rRing] = 0;
      rt::write32(cpu, g[22] + toy::lights::light_set, g[rRing]);
      g[3] = rt::read32(cpu, g[22] + toy::lights::light_set);
      return call_block(cpu, at::Toy_80306D70, 0x8030B4AC);
    case 0x8030B4AC:
      g[3] = rt::read32(cpu, g[22] + toy::lights::light_set);
      return call_block(cpu, at::_Toy_803075E8, 0x8030B4B4);
    case 0x8030B4B4:
      g[0] = kBaseState;
      rt::write8(cpu, g[rDisplay] + toy::display::requested_base_state, u8(g[0]));
      rt::write8(cpu, g[rDisplay] + toy::display::base_state, u8(g[0]));
      rt::write8(cpu, g[rDisplay] + toy::display::transition_frames, u8(g[rRing]));
      rt::write8(cpu, g[rDisplay] + toy::display::first_slot, u8(g[rRing]));
      g[3] = kBaseState;
      g[4] = 0;
      return call_block(cpu, at::_Toy_80307F64, 0x8030B4D4);

    // The base joints follow the camera.
    case 0x8030B4D4:
      g[3] = g[rCamera];
      return call_block(cpu, at::_Toy_80308DC8, kFrameEnd);

    // Every frame's end: the pan steps to the orbit, the sticks kept.
    case kFrameEnd:
      lfs(cpu, 1, viewer(cpu, toy::viewer::pan_x));
      lfs(cpu, 2, viewer(cpu, toy::viewer::pan_y));
      return call_block(cpu, at::_Toy_8030715C, 0x8030B4E8);
    case 0x8030B4E8: {
      constexpr u32 kKept[][2] = {{toy::viewer::stick_x, toy::viewer::prev_stick_x},
                                  {toy::viewer::stick_y, toy::viewer::prev_stick_y},
                                  {toy::viewer::cstick_x, toy::viewer::prev_cstick_x},
                                  {toy::viewer::cstick_y, toy::viewer::prev_cstick_y}};
      for (const auto& [now, before] : kKept) {
        lfs(cpu, 0, viewer(cpu, now));
        stfs(cpu, 0, viewer(cpu, before));
      }
      return kEpilogue;
    }
    default: unknown_block(pc);
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
