#pragma once
// The GxHost of the FIFO intake, built for each burst: guest memory of the
// CPU context, the FIFO-log recorder while recording, and the renderer.
#include <memory>
#include <optional>

#include "gx/host.h"
#include "gx/jqf.h"
#include "base/guarded.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::gx {

class BurstHost final : public GxHost {
 public:
  // `log` and `renderer` are null when nothing records or no renderer is
  // installed.
  BurstHost(rt::Cpu& cpu, Guarded<std::optional<FifoLog>>* log,
            Guarded<std::unique_ptr<GxRenderer>>* renderer, u32 fifo_base, u32 fifo_end)
      : cpu_(cpu), log_(log), renderer_(renderer), fifo_base_(fifo_base), fifo_end_(fifo_end) {}

  void read_memory(u32 address, std::span<u8> out) override;
  void command(std::span<const u8> bytes) override;
  bool has_renderer() override { return renderer_ != nullptr; }
  void draw(GxState& state, const GxDraw& draw) override;
  void copy(GxState& state, u32 value) override;

 private:
  rt::Cpu& cpu_;
  Guarded<std::optional<FifoLog>>* log_;
  Guarded<std::unique_ptr<GxRenderer>>* renderer_;
  u32 fifo_base_;
  u32 fifo_end_;
};

// Writes a finished copy into guest memory; bytes the game changed since the
// copy was issued keep the game's value.
void apply_memory_write(rt::Cpu& cpu, const MemoryWrite& write);

}  // namespace korv::gx
