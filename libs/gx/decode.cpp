/*
 * Cuts the FIFO byte stream into commands and runs each one against the shared state and the host.
 * Bursts may end anywhere, so feed_fifo keeps the unfinished tail in the state and retries it with
 * the next burst. Display lists go back through gx_decode, with list_depth telling nested commands
 * from those of the FIFO itself. Commands take effect in stream order, since a draw's length and
 * data depend on the CP loads before it.
 */
#include "gx/decode.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "gx/attributes.h"
#include "gx/bp.h"
#include "gx/event_hash.h"
#include "gx/host.h"
#include "gx/registers.h"
#include "gx/xf.h"
#include "mem/memory.h"
#include "base/payloads.h"

namespace korv::gx {

namespace {

constexpr u8 kNop = 0x00;
constexpr u8 kCpLoad = 0x08;
constexpr u8 kXfLoad = 0x10;
constexpr u8 kCallList = 0x40;
constexpr u8 kBpLoad = 0x61;

bool is_draw(u8 c) { return c >= 0x80 && c <= 0xBF; }
bool is_indexed_xf(u8 c) { return c == 0x20 || c == 0x28 || c == 0x30 || c == 0x38; }

[[noreturn]] void unknown_command(std::span<const u8> data) {
  const std::size_t n = std::min<std::size_t>(data.size(), 16);
  vozaz(fmt::format("unknown GX command 0x{:02X}; next bytes [{:02X}]", data[0], fmt::join(data.first(n), ", ")));
}

void call_display_list(GxState& state, GxHost& host, u32 address, u32 size, std::vector<FifoEvent>& events,
                       bool want_hashes) {
  // Checked before the buffer below is allocated, as the size comes straight from the command
  // stream.
  if (size > mem::kRamSize)
    vozaz(fmt::format("display list at 0x{:08X} of {} bytes is larger than guest memory", address, size));
  if (state.list_depth >= kMaxListDepth)
    vozaz(fmt::format("display list at 0x{:08X} nests more than {} display lists", address, kMaxListDepth));
  std::vector<u8> list(size);
  host.read_memory(address & 0x3FFFFFF, list);
  // Raises the depth for the nested decode and lowers it again on leaving the scope, even by an
  // exception.
  struct Depth {
    u32& depth;
    explicit Depth(u32& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(state.list_depth);
  const std::size_t used = gx_decode(state, host, list, events, want_hashes);
  // Zero padding is already consumed as one-byte no-ops, and an incomplete command starts with a
  // nonzero opcode, so any unread tail ends up fatal.
  if (std::any_of(list.begin() + std::ptrdiff_t(used), list.end(), [](u8 b) { return b != 0; }))
    vozaz(fmt::format("display list at 0x{:08X} ends in the middle of a command", address));
}

void decode_draw(GxState& state, GxHost& host, std::span<const u8> command, const VertexAttributes& attributes,
                 std::vector<FifoEvent>& events, bool want_hashes) {
  const u8 c = command[0];
  const u16 count = mem::load_be16(command.data() + 1);
  const bool renderer = host.has_renderer();
  state.scratch.clear();
  // Gathering is skipped when neither the hashes nor a renderer would use the bytes. The draw only
  // borrows the scratch buffer, which the next draw clears.
  if (want_hashes || renderer) gather_vertex_data(state.cp, attributes, count, command.subspan(3), host, state.scratch);
  // Command 0x95 splits into primitive 0x90 and vertex format 5.
  const u8 primitive = c & 0xF8;
  const u8 format = c & 7;
  if (renderer) host.draw(state, GxDraw{attributes.list(), state.scratch, count, primitive, format});
  FifoEvent event = draw_event(primitive, format, count);
  if (want_hashes) {
    event.has_hashes = 1;
    event.hashes = draw_hashes(state, c, state.scratch, host);
  }
  events.push_back(event);
}

}  // namespace

// A command runs only once all its bytes are present. Each break leaves the loop with pos at the
// command's start, so the caller can offer it again without any effect happening twice.
std::size_t gx_decode(GxState& state, GxHost& host, std::span<const u8> data, std::vector<FifoEvent>& events,
                      bool want_hashes) {
  std::size_t pos = 0;
  while (pos < data.size()) {
    const std::span<const u8> rest = data.subspan(pos);
    const u8* p = rest.data();
    const u8 c = p[0];
    // Each case sets the command's length, or leaves the loop when the
    // command is not complete yet.
    std::size_t len;
    if (c == kNop || c == 0x44 || c == 0x48) {
      len = 1;
    } else if (c == kCpLoad) {
      len = 6;
      if (rest.size() < len) break;
      store_cp(state, p[1], mem::load_be32(p + 2));
    } else if (c == kXfLoad) {
      if (rest.size() < 5) break;
      const u32 header = mem::load_be32(p + 1);
      // Bits 16-19 hold the word count minus one: a field of 2 means three words, 17 bytes in all.
      len = 5 + 4 * (((header >> 16) & 15) + 1);
      if (rest.size() < len) break;
      xf_load(state, header & 0xFFFF, rest.subspan(5, len - 5));
    } else if (is_indexed_xf(c)) {
      len = 5;
      if (rest.size() < len) break;
      xf_indexed_load(state, host, c, mem::load_be32(p + 1));
    } else if (c == kCallList) {
      len = 9;
      if (rest.size() < len) break;
      call_display_list(state, host, mem::load_be32(p + 1), mem::load_be32(p + 5), events, want_hashes);
    } else if (c == kBpLoad) {
      len = 5;
      if (rest.size() < len) break;
      bp_load(state, host, p[1], mem::load_be32(p + 1) & 0xFFFFFF, events, want_hashes);
    } else if (is_draw(c)) {
      if (rest.size() < 3) break;
      const VertexAttributes attributes = vertex_attributes(state.cp, c & 7);
      // The vertex size comes from the current CP registers; four vertices of 9 bytes make a
      // 39-byte command.
      len = 3 + std::size_t(mem::load_be16(p + 1)) * attributes.command_stride();
      if (rest.size() < len) break;
      decode_draw(state, host, rest.first(len), attributes, events, want_hashes);
    } else {
      unknown_command(rest);
    }
    // Commands inside a display list are not reported, only the call itself, once the depth is
    // back to zero.
    if (state.list_depth == 0) host.command(rest.first(len));
    pos += len;
  }
  return pos;
}

void feed_fifo(GxState& state, GxHost& host, std::span<const u8> data, std::vector<FifoEvent>& events,
               bool want_hashes) {
  if (state.pending.empty()) {
    // The common case decodes straight from the burst.
    const std::size_t used = gx_decode(state, host, data, events, want_hashes);
    state.pending.assign(data.begin() + std::ptrdiff_t(used), data.end());
    return;
  }
  state.pending.insert(state.pending.end(), data.begin(), data.end());
  // The decoder reads pending in place, so nothing called from it may change that buffer; the used
  // bytes go afterwards.
  const std::size_t used = gx_decode(state, host, state.pending, events, want_hashes);
  state.pending.erase(state.pending.begin(), state.pending.begin() + std::ptrdiff_t(used));
}

}  // namespace korv::gx
