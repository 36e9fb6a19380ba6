#pragma once
// The application shell's and the tools' controls of the GX part: the
// renderer, the stream trace, the FIFO log, the BP trace and the draw count.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace korv::gx {
class GxRenderer;
}

namespace korv::sdk {

struct Sdk;

// Replaces the renderer, dropping the previous one; a renderer that consumes
// register deltas first gets every GX register marked changed.
void set_gx_renderer(Sdk& sdk, std::unique_ptr<gx::GxRenderer> renderer);

// Lets the installed renderer finish its work and stop its threads; nothing
// without a renderer.
void finish_gx_renderer(Sdk& sdk);

// Draw commands decoded so far.
std::uint64_t gx_draw_count(Sdk& sdk);

// Installs the per-frame stream trace; the events of `detail_frame` also go
// to `detail` in full when it is given.
void set_gx_stream(Sdk& sdk, std::unique_ptr<std::ostream> stream, std::uint64_t detail_frame,
                   std::unique_ptr<std::ostream> detail);

// Arms the FIFO log of `frame_count` frames from XFB copy `first_frame`;
// first frame 0 records from the current GX state at once.
void set_fifo_log(Sdk& sdk, std::string path, std::uint64_t first_frame, std::uint64_t frame_count);

// BP register numbers whose FIFO writes are traced.
void set_bp_trace(Sdk& sdk, std::vector<std::uint8_t> registers);

}  // namespace korv::sdk
