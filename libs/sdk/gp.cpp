/*
 * Hands the shell's renderer, stream trace and FIFO log over to the graphics state kept in the
 * Sdk, moving ownership along, and reads the draw count back from it.
 */
#include "sdk/gp.h"

#include <ostream>

#include "gx/intake.h"
#include "sdk/hw_fifo.h"
#include "sdk/sdk.h"

namespace korv::sdk {

void set_gx_renderer(Sdk& sdk, std::unique_ptr<gx::GxRenderer> renderer) {
  gx::gp_set_renderer(*sdk.gp.borrow_mut(), std::move(renderer));
}

void finish_gx_renderer(Sdk& sdk) {
  auto gp = sdk.gp.borrow_mut();
  // Both borrows last until the return, so finish() runs with the graphics state and the renderer
  // slot still held.
  auto renderer = gp->renderer.borrow_mut();
  if (*renderer) (*renderer)->finish();
}

u64 gx_draw_count(Sdk& sdk) { return sdk.gp.borrow()->draws; }

void set_gx_stream(Sdk& sdk, std::unique_ptr<std::ostream> stream, u64 detail_frame,
                   std::unique_ptr<std::ostream> detail) {
  gx::gp_set_stream(*sdk.gp.borrow_mut(), std::move(stream), detail_frame, std::move(detail));
}

void set_fifo_log(Sdk& sdk, std::string path, u64 first_frame, u64 frame_count) {
  gx::gp_set_fifo_log(*sdk.gp.borrow_mut(), std::move(path), first_frame, frame_count);
}

void set_bp_trace(Sdk& sdk, std::vector<u8> registers) {
  sdk.bp_trace = std::move(registers);
  open_fifo_gather(sdk);
}

}  // namespace korv::sdk
