// The per-frame update bit for bit against guest code written from its
// steps: the loop channels in every state (counts, countdowns, handles,
// volumes out of range, the engine's answer whether a sound still plays),
// the hold, and the delayed-sound queue counted down or flushed.
#include <fmt/format.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_update();

namespace korv::game::sub14b {
namespace {

// The next handle the start stand-in gives, and the check's answer.
constexpr u32 kNextHandle = 0x80700000, kPlaying = 0x80700004;

// The counter lives in guest memory, where the set-up below resets it to 0x100 for each run, so
// both sides are given the same handles in the same order.
void start(rt::Cpu& c) {
  const u32 h = rt::read32(c, kNextHandle);
  rt::write32(c, kNextHandle, h + 1);
  c.regs.gpr[3] = h;
}
void playing(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPlaying); }

void update_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::StartParam, logged<ext::StartParam, 5, 0, start>, rt::return_kind::r3);
  bench.register_port(ext::SFXCheck, logged<ext::SFXCheck, 1, 0, playing>, rt::return_kind::r3);
  // The update ignores this call's result, so no return register is declared for it.
  bench.register_port(ext::SetVolumeEx, logged<ext::SetVolumeEx, 2>, rt::return_kind::none);
  bench.register_port(ext::StreamSetVolume, logged<ext::StreamSetVolume, 0, 1>, rt::return_kind::none);
  bench.register_port(ext::UpdateAllVolume, logged<ext::UpdateAllVolume, 3>, rt::return_kind::none);
  bench.register_port(ext::SetMixGroup, logged<ext::SetMixGroup, 3>, rt::return_kind::none);
}

struct ChannelState {
  u32 count, frames, handle, volume;
};

TEST(SoundUpdateLockstep, LoopChannelsAndQueue) {
  // The states pair counts with live and absent handles. With {2, 1, 0x30, 64} the countdown
  // reaches 0 and the loop ends in the same frame, unless hold is set, when it plays on.
  const ChannelState states[] = {{0, 0, u32(-1), 0},    {2, 5, u32(-1), 9},       {2, 1, 0x30, 64},
                                 {1, 9, 0x30, u32(-5)}, {3, 9, 0x30, 200},        {0, 4, 0x30, 0x40000000},
                                 {0, 0, 0x30, 128},     {5, u32(-2), u32(-1), 1}, {u32(-1), 3, 0x30, 127}};
  const u32 volumes[] = {u32(-5), 64, 127, 128, 200, 0x40000000};
  u32 n = 0;
  for (const ChannelState& a : states)
    for (const ChannelState& b : states) {
      ++n;
      // The moduli vary the switches over the 81 pairs: hold at every third, flush at every
      // fourth, both at every twelfth. Channel B takes its volume from the list, not from its
      // state.
      const u32 hold = n % 3 == 0, flush = n % 4 == 0, check = n % 2, vb = volumes[n % std::size(volumes)];
      SCOPED_TRACE(fmt::format("A {} {} {:X} {} B {} {} {:X} {} hold {} flush {} playing {}", i32(a.count),
                               i32(a.frames), a.handle, i32(a.volume), i32(b.count), i32(b.frames), b.handle, i32(vb),
                               hold, flush, check));
      check_both_modes(guest_code_sub14b_update(), update_callees, fn::update, [&](rt::Cpu& c) {
        rt::write32(c, kNextHandle, 0x100);
        rt::write32(c, kPlaying, check);
        rt::write32(c, g::count_a, a.count);
        rt::write32(c, g::frames_a, a.frames);
        rt::write32(c, g::handle_a, a.handle);
        rt::write32(c, g::volume_a, a.volume);
        rt::write32(c, g::count_b, b.count);
        rt::write32(c, g::frames_b, b.frames);
        // A different handle for B lets the logged calls tell the two channels apart.
        rt::write32(c, g::handle_b, b.handle == 0x30 ? 0x31 : b.handle);
        rt::write32(c, g::volume_b, vb);
        rt::write32(c, g::hold, hold);
        rt::write32(c, g::flush, flush);
        // The preset is neither 1.0 nor 0.2, so a missing store of the factor would show.
        rt::write32(c, g::loop_factor, 0x12345678);
        // 540001 and 539999 lie on either side of the id the update compares with, and -3 and
        // 0x7FFFFFFF test that the comparison is signed.
        const u32 ids[] = {kNoSound, 10, 540001, 539999, kNoSound, 0x7FFFFFFF, u32(-3), 77};
        // The update walks 16 entries; the seventeenth is filled so that a step too far would
        // change it.
        for (u32 i = 0; i < 17; ++i) {
          rt::write32(c, g::queue_ids + 4 * i, ids[(i + n) % 8]);
          // The frames run from -2 to 4, wrapped as unsigned: i = 0 with n = 1 gives -1.
          rt::write32(c, g::queue_frames + 4 * i, (i * 5 + n) % 7 - 2);
        }
      });
    }
}

}  // namespace
}  // namespace korv::game::sub14b
