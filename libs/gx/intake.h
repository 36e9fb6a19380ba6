#pragma once
// The FIFO intake: the console side hands the bytes that reach the GX FIFO
// here in 32-byte bursts. It feeds the decoder, keeps the GX counters, returns
// the pixel-engine finish and token signals, writes the per-frame stream
// trace and drives the FIFO-log recorder. Game thread only.
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gx/event.h"
#include "gx/hash.h"
#include "gx/host.h"
#include "gx/jqf.h"
#include "gx/state.h"
#include "base/guarded.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::gx {

struct FifoLogRequest {
  std::string path;
  u64 first_frame = 0;
  u64 frame_count = 1;
};

struct Gp {
  Guarded<std::optional<FifoLog>> log;  // present while recording
  Guarded<std::unique_ptr<GxRenderer>> renderer;
  GxState state;
  std::optional<FifoLogRequest> log_request;
  u64 draws = 0;
  u64 finishes = 0;  // also the frame number of the BP trace
  std::unique_ptr<std::ostream> stream;
  u64 detail_frame = 0;
  std::unique_ptr<std::ostream> detail;
  u64 frame_index = 0;
  u64 frame_commands = 0;
  u64 frame_draws = 0;
  u64 frame_hash = kFnvBasis;
  u64 xfb_copies = 0;  // the frame clock of the FIFO log
  u32 fifo_base = 0;
  u32 fifo_end = 0;
  // Reused event list of one burst.
  std::vector<FifoEvent> events;
};

// Pixel-engine signal entries.
inline constexpr u32 kSignalFinish = 0;
inline constexpr u32 token_signal(u16 token, bool interrupt) { return u32(token) << 16 | u32(interrupt) << 8 | 1; }

// Consumes one burst; appends a signal per finish or token event in stream
// order.
void gp_write_fifo(Gp& gp, rt::Cpu& cpu, std::span<const u8> bytes, std::vector<u32>& signals);

// Installs a renderer (dropping an earlier one); a renderer that consumes
// register deltas first gets every register marked changed.
void gp_set_renderer(Gp& gp, std::unique_ptr<GxRenderer> renderer);

// Installs the stream trace (and the detail writer of one frame) and starts
// its frame count over.
void gp_set_stream(Gp& gp, std::unique_ptr<std::ostream> stream, u64 detail_frame,
                   std::unique_ptr<std::ostream> detail);

// Arms a FIFO-log request; with first frame 0 recording starts at once.
void gp_set_fifo_log(Gp& gp, std::string path, u64 first_frame, u64 frame_count);

}  // namespace korv::gx
