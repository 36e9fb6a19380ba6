/*
 * Provides test doubles for the decoder's host and for the renderer. The host logs each callback
 * as text before acting on it, serves reads from its own buffer, and forwards draws and copies
 * when a renderer is set. It passes itself as the memory source, so the renderer's reads land in
 * the same log, after the draw or copy that caused them.
 */
#include "gx/testing/fake_host.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <new>
#include <utility>

namespace korv::gx::testing {

std::string hex_bytes(std::span<const u8> bytes) { return fmt::format("{:02X}", fmt::join(bytes, " ")); }

// calloc hands out untouched zero pages, so a fresh 32 MiB costs nothing.
FakeMemory::FakeMemory() : bytes_(static_cast<u8*>(std::calloc(kSize, 1))) {
  if (!bytes_) throw std::bad_alloc();
}

void FakeMemory::read_memory(u32 address, std::span<u8> out) {
  // Clearing first gives zeros to whatever the copy does not reach: 32 bytes at 0x01FFFFF0 yield
  // 16 from the buffer and 16 zeros, with no wrap to address 0.
  std::fill(out.begin(), out.end(), u8(0));
  const u32 start = address & (kSize - 1);
  const std::size_t n = std::min<std::size_t>(out.size(), kSize - start);
  // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (n) std::memcpy(out.data(), bytes_.get() + start, n);
}

void FakeMemory::write(u32 address, std::span<const u8> bytes) {
  const u32 start = address & (kSize - 1);
  // Bytes that would run past the end are dropped rather than wrapped.
  const std::size_t n = std::min<std::size_t>(bytes.size(), kSize - start);
  if (n) std::memcpy(bytes_.get() + start, bytes.data(), n);
}

// The span points into the buffer, so later writes show through it. The length is not clipped; the
// caller keeps it within the end.
std::span<const u8> FakeMemory::view(u32 address, u32 length) const {
  return {bytes_.get() + (address & (kSize - 1)), length};
}

void FakeRenderer::draw(GxState& state, const GxDraw& draw, MemorySource& memory) {
  if (on_work) on_work(state, memory);
  draws.push_back({{draw.attributes.begin(), draw.attributes.end()},
                   {draw.vertices.begin(), draw.vertices.end()},
                   draw.count,
                   draw.primitive,
                   draw.format});
}

void FakeRenderer::copy(GxState& state, u32 value, MemorySource& memory) {
  if (on_work) on_work(state, memory);
  copies.push_back(value);
}

std::vector<MemoryWrite> FakeRenderer::take_writes() { return std::exchange(writes, {}); }

void FakeHost::read_memory(u32 address, std::span<u8> out) {
  calls.push_back(fmt::format("read 0x{:08X} {}", address, out.size()));
  memory.read_memory(address, out);
}

void FakeHost::command(std::span<const u8> bytes) { calls.push_back("command " + hex_bytes(bytes)); }

bool FakeHost::has_renderer() {
  calls.push_back("has_renderer");
  return renderer != nullptr;
}

void FakeHost::draw(GxState& state, const GxDraw& draw) {
  calls.push_back(fmt::format("draw {:02X} {} {} {}", draw.primitive, draw.format, draw.count, hex_bytes(draw.vertices)));
  if (renderer) renderer->draw(state, draw, *this);
}

void FakeHost::copy(GxState& state, u32 value) {
  calls.push_back(fmt::format("copy 0x{:06X}", value));
  if (renderer) renderer->copy(state, value, *this);
}

}  // namespace korv::gx::testing
