/*
 * Applies one BP register write to the state, then carries out the action tied to that register.
 * Actions work from the stored value, after masking, and events are appended in command order.
 */
#include "gx/bp.h"

#include "gx/event_hash.h"
#include "gx/host.h"
#include "gx/registers.h"

namespace korv::gx {

namespace {

// Lengths count 32-byte units and destinations 512-byte units, so value 0x401 loads 32 bytes at
// offset 0x200. The source register must already be loaded.
void load_tlut(GxState& state, GxHost& host, u32 value) {
  const u32 length = ((value >> 10) & 0x7FF) * 32;
  if (length == 0) return;
  const u32 destination = (value & 0x3FF) << 9;
  const u32 source = (state.bp[kBpTlutSource] << 5) & 0x3FFFFE0;
  host.read_memory(source, {state.tmem.data() + destination, length});
  mark_tmem(state, destination, length);
}

}  // namespace

void bp_load(GxState& state, GxHost& host, u32 reg, u32 value, std::vector<FifoEvent>& events, bool want_hashes) {
  if (reg == kBpMask) {
    state.bp_mask = value;
    store_bp(state, reg, value);
  } else {
    const u32 mask = state.bp_mask;
    // The mask serves one write, then resets. Mask 0x0000FF turns 0x123456 into 0x1234EF when
    // 0xABCDEF is written.
    store_bp(state, reg, (value & mask) | (state.bp[reg] & ~mask));
    state.bp_mask = kBpMaskFull;
  }
  const u32 stored = state.bp[reg];

  switch (reg) {
    case kBpDrawDone:
      if ((stored & 0xFF) == 2) events.push_back(finish_event());
      break;
    case kBpToken:
    case kBpTokenInterrupt:
      events.push_back(token_event(u16(stored), reg == kBpTokenInterrupt));
      break;
    case kBpCopy: {
      host.copy(state, stored);
      FifoEvent event = copy_event(stored);
      if (want_hashes) {
        event.has_hashes = 1;
        event.hashes = copy_hashes(state, stored);
      }
      events.push_back(event);
      break;
    }
    case kBpTlutLoad:
      load_tlut(state, host, stored);
      break;
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: case 0xE6: case 0xE7:
      // Bit 23 selects between two sets behind the same register number, so bp alone would keep
      // just the latest write.
      state.tev_colors[tev_color_slot((stored >> 23) & 1, reg & 1, (reg - 0xE0) >> 1)] = stored & 0x7FF7FF;
      mark_tev_colors(state);
      break;
    default:
      break;
  }
}

}  // namespace korv::gx
