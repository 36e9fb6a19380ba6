/*
 * Carries out guest writes to the EXI registers and connects channels 0 and 1 to the memory cards.
 * exi_write32 splits an offset into channel and register: a status write acknowledges interrupts
 * and selects or deselects the card, and a control write with the start bit runs a whole transfer,
 * by DMA or through the data register, before it returns. The deselect is what runs a card's
 * command. Register values live in sdk.hw, and they are updated before an interrupt is raised,
 * because raise_interrupt may run the guest's handler at once.
 */
#include "sdk/exi.h"

#include <algorithm>
#include <vector>

#include "mem/memory.h"
#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "sdk/card_slot.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::sdk {
namespace {

constexpr u32 kStatus = 0x00;
constexpr u32 kDmaAddress = 0x04;
constexpr u32 kDmaLength = 0x08;
constexpr u32 kControl = 0x0C;
constexpr u32 kData = 0x10;

// Status bits.
constexpr u32 kDeviceInterrupt = 1u << 1;
constexpr u32 kTransferStatus = 1u << 3;
constexpr u32 kDevice0Selected = 1u << 7;
constexpr u32 kExternalEnable = 1u << 10;
constexpr u32 kExternalStatus = 1u << 11;
constexpr u32 kDevicePresent = 1u << 12;
constexpr u32 kWriteOneToClear = kDeviceInterrupt | kTransferStatus | kExternalStatus;

// Control bits.
constexpr u32 kStart = 1u << 0;
constexpr u32 kDma = 1u << 1;
constexpr u32 kTypeRead = 0;
constexpr u32 kTypeWrite = 1;

constexpr u32 kDmaAddressMask = 0x03FFFFE0;
constexpr u32 kRamEnd = 0x80000000u + mem::kRamSize;

u32 channel_base(u32 channel) { return kExiFirst + kExiChannelSize * channel; }
// Each channel has three causes in a row: 9, 10 and 11 for channel 0, then 12, 13 and 14 for
// channel 1.
u32 device_cause(u32 channel) { return 9 + 3 * channel; }
u32 transfer_cause(u32 channel) { return 10 + 3 * channel; }
u32 external_cause(u32 channel) { return 11 + 3 * channel; }

// A card that is pulled out keeps its CardSlot, so both the pointer and the inserted flag have to
// be checked.
CardSlot* card_present(Sdk& sdk, u32 slot) {
  CardSlot* card = sdk.hw.cards[slot].get();
  return card && sdk.hw.card_inserted[slot] ? card : nullptr;
}

// Causes count from the top bit down: cause 10 is 0x00200000.
void clear_pending(Sdk& sdk, u32 cause) { sdk.pending_interrupts &= ~(0x80000000u >> cause); }

void write_status(Cpu& cpu, Sdk& sdk, u32 channel, u32 old_word, u32 value) {
  const u32 base = channel_base(channel);
  const u32 old = old_word & 0xFFFF;
  // Writing 1 to an acknowledge bit clears it, writing 0 keeps it, and the other bits take the
  // written value. With old 0x0088, writing 0x0088 leaves 0x0080, while writing 0x0080 leaves
  // 0x0088.
  const u32 now = (value & ~kWriteOneToClear) | (~value & old & kWriteOneToClear);
  write_reg32(sdk.hw, base + kStatus, now);
  // The pending cause goes together with its status bit; otherwise an interrupt the guest has
  // already acknowledged could still be delivered.
  if (value & kDeviceInterrupt) clear_pending(sdk, device_cause(channel));
  if (value & kTransferStatus) clear_pending(sdk, transfer_cause(channel));
  if (value & kExternalStatus) clear_pending(sdk, external_cause(channel));

  // Only a change of the select bit counts, so rewriting the register with the card still selected
  // neither restarts nor runs the command.
  if (channel > 1 || !((now ^ old) & kDevice0Selected)) return;
  const std::shared_ptr<CardSlot> card = sdk.hw.cards[channel];
  if (!card_present(sdk, channel)) return;
  if (now & kDevice0Selected) {
    card_select(*card);
    return;
  }
  if (!card_execute(*card)) return;
  card_mark_changed(*card);
  if (card->interrupt_enable == 1) {
    write_reg32(sdk.hw, base + kStatus, read_reg32(sdk.hw, base + kStatus) | kDeviceInterrupt);
    raise_interrupt(cpu, sdk, device_cause(channel));
  }
}

void dma(Cpu& cpu, Sdk& sdk, CardSlot& card, u32 base, u32 type) {
  // The address is cut to a multiple of 32 and moved into the 0x80000000 range: 0x00001234 becomes
  // 0x80001220.
  const u32 address = (read_reg32(sdk.hw, base + kDmaAddress) & kDmaAddressMask) | 0x80000000u;
  const u32 length = read_reg32(sdk.hw, base + kDmaLength);
  if (type == kTypeWrite) {
    // Guest memory past the end of RAM sends zeros.
    std::vector<u8> bytes(std::min(length, kCardCommandLimit), 0);
    // A 64-byte transfer that starts 32 bytes before the end of RAM reads 32 and leaves the rest
    // zero. The comparison keeps the subtraction from wrapping for addresses past the end.
    const u32 readable = std::min(u32(bytes.size()), address < kRamEnd ? kRamEnd - address : 0);
    (void)mem::try_read_bytes(cpu.memory, address, std::span(bytes).first(readable));
    card_write(card, bytes);
    return;
  }
  u32 offset;
  // The range is checked before card_read, which allocates as many bytes as the guest asked for.
  if (!mem::map_range(address, length, offset)) {
    // Not performed; the card still moves on.
    card.position += length;
    return;
  }
  const std::vector<u8> bytes = card_read(card, length);
  (void)rt::try_write_bytes(cpu, address, bytes);
}

void immediate(Sdk& sdk, CardSlot& card, u32 base, u32 control, u32 type) {
  const u32 count = ((control >> 4) & 3) + 1;
  // Types other than plain read and plain write do both. The write must come first, because the
  // read puts its answer in the same data register.
  if (type != kTypeRead) {
    const u32 data = read_reg32(sdk.hw, base + kData);
    u8 bytes[4];
    for (u32 i = 0; i < 4; ++i) bytes[i] = u8(data >> (24 - 8 * i));
    card_write(card, std::span(bytes, count));
  }
  if (type != kTypeWrite) {
    const std::vector<u8> bytes = card_read(card, count);
    u32 data = 0;
    // Bytes sit at the top of the register, first one highest: a two-byte answer 12 34 is stored
    // as 0x12340000.
    for (u32 i = 0; i < count; ++i) data |= u32(bytes[i]) << (24 - 8 * i);
    write_reg32(sdk.hw, base + kData, data);
  }
}

void write_control(Cpu& cpu, Sdk& sdk, u32 channel, u32 value) {
  const u32 base = channel_base(channel);
  // Without a selected card the start bit is dropped at once, with no transfer status and no
  // interrupt. The channel is tested first because channel 2 has no card to look up.
  if (channel > 1 || !(value & kStart) || !card_selected(sdk, channel)) {
    write_reg32(sdk.hw, base + kControl, value & ~kStart);
    return;
  }
  const std::shared_ptr<CardSlot> card = sdk.hw.cards[channel];
  const u32 type = (value >> 2) & 3;
  if (value & kDma) dma(cpu, sdk, *card, base, type);
  else immediate(sdk, *card, base, value, type);
  exi_transfer_done(cpu, sdk, channel);
}

}  // namespace

u32 exi_read_status(Sdk& sdk, u32 offset) {
  const u32 slot = (offset - kExiFirst) / kExiChannelSize;
  const u32 stored = read_reg32(sdk.hw, offset);
  return card_present(sdk, slot) ? stored | kDevicePresent : stored;
}

void exi_write32(Cpu& cpu, Sdk& sdk, u32 offset, u32 old, u32 value) {
  const u32 channel = (offset - kExiFirst) / kExiChannelSize;
  // Offset 0x6820 is 0x20 into the window, which is channel 1 with remainder 0x0C, its control
  // register.
  switch ((offset - kExiFirst) % kExiChannelSize) {
    case kStatus: write_status(cpu, sdk, channel, old, value); break;
    case kControl: write_control(cpu, sdk, channel, value); break;
    default: break;  // DMA address, DMA length and data only hold what was written
  }
}

bool card_selected(Sdk& sdk, u32 slot) {
  return card_present(sdk, slot) && (read_reg32(sdk.hw, channel_base(slot) + kStatus) & kDevice0Selected);
}

void exi_transfer_done(Cpu& cpu, Sdk& sdk, u32 channel) {
  const u32 base = channel_base(channel);
  write_reg32(sdk.hw, base + kControl, read_reg32(sdk.hw, base + kControl) & ~kStart);
  write_reg32(sdk.hw, base + kStatus, read_reg32(sdk.hw, base + kStatus) | kTransferStatus);
  raise_interrupt(cpu, sdk, transfer_cause(channel));
}

void set_card_present(Cpu& cpu, Sdk& sdk, u32 slot, bool inserted) {
  if (slot > 1 || !sdk.hw.cards[slot] || sdk.hw.card_inserted[slot] == inserted) return;
  sdk.hw.card_inserted[slot] = inserted;
  const u32 status = read_reg32(sdk.hw, channel_base(slot) + kStatus) | kExternalStatus;
  write_reg32(sdk.hw, channel_base(slot) + kStatus, status);
  // With the enable bit clear, the change shows only in the external status bit.
  if (status & kExternalEnable) raise_interrupt(cpu, sdk, external_cause(slot));
}

}  // namespace korv::sdk
