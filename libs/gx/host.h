#pragma once
// The two interfaces between the console side and the graphics side: what the
// decoder calls back (GxHost) and what every renderer implements (GxRenderer).
#include <optional>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

struct GxDraw;

// Guest memory as a renderer or the decoder reads it. Unreadable bytes come
// back as zeros; a read never fails.
class MemorySource {
 public:
  virtual void read_memory(u32 address, std::span<u8> out) = 0;

 protected:
  ~MemorySource() = default;
};

class GxHost : public MemorySource {
 public:
  // The raw bytes of one top-level command, after the command.
  virtual void command(std::span<const u8> bytes) = 0;
  virtual bool has_renderer() = 0;
  virtual void draw(GxState& state, const GxDraw& draw) = 0;
  virtual void copy(GxState& state, u32 value) = 0;

 protected:
  ~GxHost() = default;
};

// A finished copy result for guest memory.
struct MemoryWrite {
  u32 address = 0;
  std::vector<u8> bytes;
  // The guest bytes at the destination when the copy was issued, when the
  // copy ran later than that.
  std::optional<std::vector<u8>> bytes_at_copy;
};

class GxRenderer {
 public:
  virtual ~GxRenderer() = default;
  virtual void draw(GxState& state, const GxDraw& draw, MemorySource& memory) = 0;
  virtual void copy(GxState& state, u32 value, MemorySource& memory) = 0;
  // True when the renderer consumes register deltas.
  virtual bool wants_deltas() = 0;
  virtual void finish() = 0;
  // Finished copies into guest memory, oldest first.
  virtual std::vector<MemoryWrite> take_writes() = 0;
};

}  // namespace korv::gx
