// The request entry points bit for bit against guest code written from their
// steps: volume and pan doubled and clamped, high ids replaced, the stop of
// a track, the control calls' and the stream start's clamps, over the edges
// of every range.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "sub14b_audio.h"
#include "sub14b_lockstep.h"

const korv::testing::GuestCode& guest_code_sub14b_requests();

namespace korv::game::sub14b {
namespace {

// Mixes the first three argument registers into the result, so that a wrong argument also shows up
// in the value the entry point returns.
void handle_of_args(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ^ (c.regs.gpr[4] << 8) ^ (c.regs.gpr[5] << 16); }

// Doubling wraps in 32 bits before the signed clamp: 0x40000000 becomes negative and gives 0,
// while 0x80000080 becomes 256 and gives 255. 127 is the last value that is not cut, at 254.
const u32 kValues[] = {0,   1,   63,      64,      65,         127,        128,        200,        255,
                       256, 500, u32(-1), u32(-5), 0x40000000, 0x7FFFFFFF, 0x80000000, 0x80000080, 0xC0000000};
// 540001 is the first id replaced when there is no track, and the one that stops a track. 540002
// with a track starts unchanged.
const u32 kIds[] = {0, 77, 539999, 540000, 540001, 540002, 600000, 0x7FFFFFFF, 0x80000000, u32(-5)};
const u32 kPitches[] = {0, 1, 1199, 1200, 1201, u32(-1199), u32(-1200), u32(-1201), 0x7FFFFFFF, 0x80000000};

void request_callees(testing::LockstepBench& bench) {
  bench.register_port(ext::StartParam, logged<ext::StartParam, 5, 0, handle_of_args>, rt::return_kind::r3);
  bench.register_port(ext::SetPan, logged<ext::SetPan, 2, 0, handle_of_args>, rt::return_kind::r3);
  bench.register_port(ext::SetVolumeEx, logged<ext::SetVolumeEx, 2, 0, handle_of_args>, rt::return_kind::r3);
  bench.register_port(ext::SetPitchFid, logged<ext::SetPitchFid, 2, 0, handle_of_args>, rt::return_kind::r3);
  bench.register_port(ext::StreamStart, logged<ext::StreamStart, 3, 0, handle_of_args>, rt::return_kind::r3);
  bench.register_port(ext::KeyOffTrack, logged<ext::KeyOffTrack, 1>, rt::return_kind::none);
}

// A new bench for every call keeps one case's memory and log out of the next. Arguments fill the
// registers from r3 up.
void expect_clean(u32 addr, std::initializer_list<u32> args) {
  SCOPED_TRACE(fmt::format("{:08X}({})", addr, fmt::join(args, ", ")));
  auto bench = sound_bench(guest_code_sub14b_requests(), request_callees);
  u32 r = 3;
  for (const u32 a : args) bench->cpu().regs.gpr[r++] = a;
  sub14b::expect_clean(bench->check(addr));
}

TEST(SoundRequestsLockstep, Starts) {
  for (const u32 id : kIds)
    for (const u32 v : kValues) {
      // Picks a pan from the id and volume instead of looping over all pairs. For id 77 and volume
      // 1, 78 % 18 is 6, which gives pan 128.
      const u32 p = kValues[(id + v) % std::size(kValues)];
      expect_clean(fn::play_scaled, {id, v, p, 9, 12});
      expect_clean(fn::play, {id, v, p});
      // Track 0 takes the path without a track; the other two must be passed on whole, 300 being
      // too large for a byte.
      for (const u32 track : {0u, 9u, 300u}) expect_clean(fn::play_track, {id, v, p, track});
    }
}

TEST(SoundRequestsLockstep, ControlsAndStream) {
  for (const u32 v : kValues) {
    expect_clean(fn::set_pan, {0x31, v});
    expect_clean(fn::set_volume, {0x32, v});
    for (const u32 group : {0u, 1u, 7u, 8u, 9u, 12u, u32(-3), 0x80000000u})
      expect_clean(fn::start_stream, {0x80501000, v, group});
  }
  for (const u32 p : kPitches) expect_clean(fn::set_pitch, {0x33, p});
}

}  // namespace
}  // namespace korv::game::sub14b
