/*
 * Runs each burst of FIFO bytes through the decoder, then walks the returned events in stream
 * order to update counters, trace and signals. A finish event closes a trace frame, while the FIFO
 * log counts its start in copies to the external framebuffer. The log is started or saved only
 * after the burst's events are done. The Gp object carries all of this from one burst to the next.
 */
#include "gx/intake.h"

#include <cerrno>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <ostream>
#include <system_error>

#include "gx/burst_host.h"
#include "gx/decode.h"
#include "gx/tracking.h"
#include "base/payloads.h"

namespace korv::gx {

namespace {

// Copy-control bit 14: the copy goes to the external framebuffer.
constexpr u32 kCopyToXfbMask = 0xAD004000;
constexpr u32 kCopyToXfb = 0x4000;

void write_text(std::ostream& out, const std::string& text) { out.write(text.data(), std::streamsize(text.size())); }

void trace_event(Gp& gp, const FifoEvent& event) {
  if (!gp.stream || !event.has_hashes) return;
  gp.frame_commands += 1;
  const u64 event_hash = hash_fifo_event(event.hashes);
  // Resuming from the stored value makes the frame hash one FNV-1a run over its event hashes, so
  // their order matters.
  Fnv1a frame{gp.frame_hash};
  frame.dword(event_hash);
  gp.frame_hash = frame.value;
  std::string line;
  if (event.kind == FifoEventKind::draw) {
    gp.frame_draws += 1;
    line = fmt::format("DRAW {:02X} vat {} count {}", event.primitive(), event.vertex_format(), event.vertex_count());
  } else {
    line = fmt::format("COPY {:06X}", event.copy_value());
  }
  if (gp.detail && gp.frame_index == gp.detail_frame) {
    const auto& h = event.hashes;
    write_text(*gp.detail, fmt::format("{} bp {:016x} cp {:016x} xf {:016x} tev {:016x} vertices {:016x} textures {:016x}\n",
                                       line, h[0], h[1], h[2], h[3], h[4], h[5]));
  }
}

void end_trace_frame(Gp& gp) {
  if (!gp.stream) return;
  write_text(*gp.stream, fmt::format("frame {} commands {} draws {} hash {:016x}\n", gp.frame_index, gp.frame_commands,
                                     gp.frame_draws, gp.frame_hash));
  gp.frame_index += 1;
  gp.frame_commands = 0;
  gp.frame_draws = 0;
  gp.frame_hash = kFnvBasis;
}

// Reads errno, so call it before anything else can overwrite the failed operation's code.
[[noreturn]] void file_error(const std::string& path) {
  vozaz(fmt::format("{}: {}", path, std::generic_category().message(errno)));
}

void save_fifo_log(const FifoLog& log, const std::string& path) {
  std::filebuf file;
  char buffer[8192];
  file.pubsetbuf(buffer, sizeof buffer);
  if (!file.open(path, std::ios::out | std::ios::binary | std::ios::trunc)) file_error(path);
  std::ostream out(&file);
  const bool written = write_jqf(log, out);
  // close comes first in the test so that the buffered tail is flushed and the file closed even
  // when write_jqf has already failed.
  if (!file.close() || !written) file_error(path);
  std::fprintf(stderr, "%s", fmt::format("FIFO log of {} frames saved to {}\n", log.frames.size(), path).c_str());
}

// Does at most one thing per burst: saves a log that has enough finished frames, or starts one
// when the copy count has reached first_frame. Dropping the request along with the saved log keeps
// recording from starting again. The new log copies the state after this burst was decoded, so its
// stream begins with a later burst.
void fifo_log_step(Gp& gp) {
  if (!gp.log_request) return;
  auto log = gp.log.borrow_mut();
  if (log->has_value()) {
    if ((*log)->frames.size() < gp.log_request->frame_count) return;
    save_fifo_log(**log, gp.log_request->path);
    log->reset();
    gp.log_request.reset();
  } else if (gp.xfb_copies >= gp.log_request->first_frame) {
    *log = new_fifo_log(gp.state);
  }
}

}  // namespace

void gp_write_fifo(Gp& gp, rt::Cpu& cpu, std::span<const u8> bytes, std::vector<u32>& signals) {
  const bool recording = gp.log.borrow()->has_value();
  const bool rendering = *gp.renderer.borrow() != nullptr;
  BurstHost host(cpu, recording ? &gp.log : nullptr, rendering ? &gp.renderer : nullptr, gp.fifo_base, gp.fifo_end);
  gp.events.clear();
  feed_fifo(gp.state, host, bytes, gp.events, gp.stream != nullptr || recording);

  for (const FifoEvent& event : gp.events) {
    trace_event(gp, event);
    switch (event.kind) {
      case FifoEventKind::draw:
        gp.draws += 1;
        break;
      case FifoEventKind::copy:
        if ((event.copy_value() & kCopyToXfbMask) == kCopyToXfb) gp.xfb_copies += 1;
        break;
      case FifoEventKind::finish:
        gp.finishes += 1;
        // Events after the finish in the same burst already count towards the next trace frame.
        end_trace_frame(gp);
        signals.push_back(kSignalFinish);
        break;
      case FifoEventKind::token:
        signals.push_back(token_signal(event.token(), event.token_interrupt()));
        break;
    }
  }
  fifo_log_step(gp);
}

void gp_set_renderer(Gp& gp, std::unique_ptr<GxRenderer> renderer) {
  // Without this, a renderer installed midway would get no deltas for registers stored before it
  // arrived.
  if (renderer && renderer->wants_deltas()) mark_all_dirty(gp.state);
  *gp.renderer.borrow_mut() = std::move(renderer);
}

void gp_set_stream(Gp& gp, std::unique_ptr<std::ostream> stream, u64 detail_frame,
                   std::unique_ptr<std::ostream> detail) {
  // Only the trace counters restart here; draws, finishes and xfb_copies keep running.
  gp.stream = std::move(stream);
  gp.detail = std::move(detail);
  gp.detail_frame = detail_frame;
  gp.frame_index = 0;
  gp.frame_commands = 0;
  gp.frame_draws = 0;
  gp.frame_hash = kFnvBasis;
}

// first_frame is compared with the running copy count, so a number already passed starts the log
// at the end of the next burst. A log in progress is replaced when first_frame is 0; otherwise it
// goes on and is saved under the new path and frame count.
void gp_set_fifo_log(Gp& gp, std::string path, u64 first_frame, u64 frame_count) {
  gp.log_request = FifoLogRequest{std::move(path), first_frame, frame_count};
  if (first_frame == 0) *gp.log.borrow_mut() = new_fifo_log(gp.state);
}

}  // namespace korv::gx
