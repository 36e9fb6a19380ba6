// The EXI channels: guest code reading and programming a memory card through
// the registers, the status and control register rules, and card removal.
#include <gtest/gtest.h>

#include <chrono>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "sdk/guest_symbols.h"
#include "sdk/os.h"
#include "sdk/card_slot.h"
#include "sdk/exi.h"
#include "sdk/tests/card_test_files.h"
#include "sdk/tests/sdk_fixture.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_exi_guest();

namespace korv::sdk {
namespace {

using namespace std::chrono_literals;
using testing::BareSdk;
using testing::kScratch;

constexpr u32 kExi = 0xCC006800;
constexpr u32 kStatus0 = kExi, kDmaAddress0 = kExi + 4, kDmaLength0 = kExi + 8, kControl0 = kExi + 12,
              kData0 = kExi + 16;
constexpr u32 kStatus1 = kExi + 0x14, kControl1 = kExi + 0x20;
constexpr u32 kControl2 = kExi + 0x34;

bool pending(const Sdk& sdk, u32 cause) { return sdk.pending_interrupts & (0x80000000u >> cause); }

std::vector<u8> image_of(const CardSlot& slot) {
  std::lock_guard held(slot.image->lock);
  return slot.image->bytes;
}

std::shared_ptr<CardSlot> blank_card() { return std::get<std::shared_ptr<CardSlot>>(open_memory_card(std::nullopt)); }

class ExiRegisters : public ::testing::Test {
 protected:
  ExiRegisters() { sdk.hw.cards[0] = card; }
  u32 read(u32 addr) { return rt::read32(cpu, addr); }
  void write(u32 addr, u32 value) { rt::write32(cpu, addr, value); }
  // Select device 0, immediate write of `count` bytes of `data`.
  void send(u32 data, u32 count) {
    write(kData0, data);
    write(kControl0, ((count - 1) << 4) | (1 << 2) | 1);
  }

  BareSdk bare;
  rt::Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
  std::shared_ptr<CardSlot> card = blank_card();
};

TEST_F(ExiRegisters, StatusShowsAnInsertedCardOnly) {
  EXPECT_EQ(read(kStatus0), 0x1000u);
  EXPECT_EQ(read(kStatus1), 0u) << "no card in slot B";
  write(kStatus1, 0x80);
  EXPECT_EQ(read(kStatus1), 0x80u) << "selecting an empty slot changes only the register";
  write(kControl1, 0x35);
  EXPECT_EQ(read(kControl1), 0x34u);
  EXPECT_EQ(read(kStatus1), 0x80u);
  EXPECT_EQ(sdk.pending_interrupts, 0u);
}

TEST_F(ExiRegisters, StartWithoutSelectClearsTheStartBitOnly) {
  write(kControl0, 0x35);
  EXPECT_EQ(read(kControl0), 0x34u);
  EXPECT_EQ(read(kStatus0) & 0x8, 0u);
  EXPECT_EQ(sdk.pending_interrupts, 0u);
  write(kControl2, 0x0B);
  EXPECT_EQ(read(kControl2), 0x0Au) << "channel 2 is registers only";
}

TEST_F(ExiRegisters, ImmediateTransfersAndTheirCompletion) {
  write(kStatus0, 0x80);
  send(0x83000000, 1);  // status command
  EXPECT_EQ(read(kControl0), 0x04u) << "start bit cleared";
  EXPECT_EQ(read(kStatus0), 0x1088u) << "transfer status set";
  EXPECT_TRUE(pending(sdk, 10));
  // A 2-byte read fills bits 16-31 and clears the rest of the register.
  write(kData0, 0xFFFFFFFF);
  write(kControl0, (1 << 4) | 1);
  EXPECT_EQ(read(kData0), 0x41410000u);
  // Writing 1 to the transfer status clears it and the pending cause.
  write(kStatus0, 0x88);
  EXPECT_EQ(read(kStatus0), 0x1080u);
  EXPECT_FALSE(pending(sdk, 10));
}

TEST_F(ExiRegisters, StatusFlagsClearByWritingOne) {
  struct Flag {
    u32 bit;
    u32 cause;
  };
  for (const Flag& f : {Flag{1u << 1, 9}, Flag{1u << 3, 10}, Flag{1u << 11, 11}}) {
    SCOPED_TRACE(f.cause);
    write(kStatus0, 0);
    sdk.hw.reg_file.borrow_mut()->at(0x6802 / 2) = u16(0x080A);  // all three flags set
    sdk.pending_interrupts = 0x80000000u >> f.cause;             // pending, never delivered
    write(kStatus0, 0x400);                                      // writing 0 keeps them
    EXPECT_EQ(read(kStatus0) & 0x80A, 0x80Au);
    EXPECT_TRUE(pending(sdk, f.cause));
    write(kStatus0, f.bit | 0x400);
    EXPECT_EQ(read(kStatus0) & 0x80A, 0x80A & ~f.bit);
    EXPECT_EQ(sdk.pending_interrupts, 0u);
  }
  // Channel 1's causes are three higher.
  sdk.pending_interrupts = 0x80000000u >> 13;
  write(kStatus1, 0x8);
  EXPECT_EQ(sdk.pending_interrupts, 0u);
}

TEST_F(ExiRegisters, DeselectRunsTheCommandAndMayInterrupt) {
  write(kStatus0, 0x80);
  send(0x81010000, 2);  // interrupt enable
  write(kStatus0, 0x08);
  EXPECT_EQ(card->interrupt_enable, 1);
  EXPECT_FALSE(pending(sdk, 9)) << "a command that changes nothing raises nothing";
  write(kStatus0, 0x80);
  send(0xF4000000, 3);  // erase card
  write(kStatus0, 0x08);
  EXPECT_TRUE(pending(sdk, 9));
  EXPECT_EQ(read(kStatus0) & 0x2, 0x2u);
  EXPECT_EQ(card->status, 0x41) << "no change in progress is ever seen";
}

TEST_F(ExiRegisters, DmaPastTheEndOfRam) {
  // Into memory: not performed when the range leaves RAM, but the card moves on.
  write(kStatus0, 0x80);
  send(0x83000000, 1);
  write(kDmaAddress0, 0x017FFFE0);
  write(kDmaLength0, 0x40);
  write(kControl0, 0x03);
  EXPECT_EQ(card->position, 0x40u);
  EXPECT_EQ(rt::read8(cpu, 0x817FFFE0), 0u);
  write(kStatus0, 0);
  // From memory: what lies past RAM is sent as zeros.
  std::vector<u8> ram(32, 0xAB);
  rt::write_bytes(cpu, 0x817FFFE0, ram);
  write(kStatus0, 0x80);
  send(0xF2000000, 4);
  send(0x00000000, 1);
  write(kDmaLength0, 0x40);
  write(kControl0, 0x07);
  write(kStatus0, 0);
  std::vector<u8> expected(kCardSize, 0xFF);
  std::fill_n(expected.begin(), 32, 0xAB);
  std::fill_n(expected.begin() + 32, 32, 0x00);
  EXPECT_EQ(image_of(*card), expected);
}

TEST_F(ExiRegisters, RemovalAndInsertion) {
  write(kStatus0, 0x400);  // external interrupt enabled
  set_card_present(cpu, sdk, 0, false);
  EXPECT_EQ(read(kStatus0), 0xC00u) << "external status set, card gone";
  EXPECT_TRUE(pending(sdk, 11));
  write(kStatus0, 0xC00);
  set_card_present(cpu, sdk, 0, false);
  EXPECT_FALSE(pending(sdk, 11)) << "no change, nothing raised";
  EXPECT_EQ(read(kStatus0), 0x400u);
  // A removed card is not selected and takes no transfers.
  write(kStatus0, 0x480);
  EXPECT_FALSE(card_selected(sdk, 0));
  send(0x83000000, 1);
  EXPECT_EQ(read(kStatus0) & 0x8, 0u);

  set_card_present(cpu, sdk, 0, true);
  EXPECT_EQ(read(kStatus0), 0x1C80u);
  EXPECT_TRUE(pending(sdk, 11));
  // Without the enable the flag is set but nothing is raised; an empty slot
  // has nothing to remove.
  sdk.pending_interrupts = 0;
  write(kStatus0, 0x800);
  set_card_present(cpu, sdk, 0, false);
  EXPECT_EQ(read(kStatus0) & 0x800, 0x800u);
  EXPECT_EQ(sdk.pending_interrupts, 0u);
  set_card_present(cpu, sdk, 1, false);
  EXPECT_EQ(read(kStatus1), 0u);
}

// The SRAM's flash ID of slot B comes from the card there when its header
// checks out, and is the slot string otherwise.
TEST(ExiSram, SlotBFlashIdComesFromAValidCard) {
  struct Case {
    const char* name;
    std::optional<std::vector<u8>> card_b;
    std::string id;
    u8 check;
  };
  std::vector<u8> damaged = format_memory_card();
  damaged[0x30] ^= 0x40;
  for (const Case& c : {Case{"no card", std::nullopt, "RUVURARADUVE", 0x53},
                        Case{"formatted", format_memory_card(), "VUZUZAREZEDU", 0x3B},
                        Case{"wrong checksum", damaged, "RUVURARADUVE", 0x53}}) {
    SCOPED_TRACE(c.name);
    BareSdk bare;
    if (c.card_b) {
      auto card = blank_card();
      card->image->bytes = *c.card_b;
      bare.sdk->hw.cards[1] = card;
    }
    install_os_replacements(bare.cpu, true);
    rt::lookup_fn(bare.cpu, guest_symbol_address("__OSInitSram"))->host(bare.cpu);
    const u32 scb = guest_symbol_address("Scb");
    const std::vector<u8> id = rt::read_guest_bytes(bare.cpu, scb, 32, 44);
    EXPECT_EQ(std::string(id.begin(), id.end()), c.id);
    EXPECT_EQ(rt::read8(bare.cpu, scb + 59), c.check);
  }
}

// The guest's own driver code, interpreted: identify, read and program
// through immediate and DMA transfers, with the file written back by the
// card's writer thread alone.
TEST(ExiGuest, GuestReadsAndProgramsCardBlocks) {
  testing::ScratchDir dir;
  const auto path = dir / "card.raw";
  std::vector<u8> file = format_memory_card();
  for (u32 i = 0x2000 * 8; i < kCardSize; ++i) file[i] = u8(i ^ (i >> 9));
  testing::write_file(path, file);
  auto card = std::get<std::shared_ptr<CardSlot>>(open_memory_card(path, {300ms, 10s}));

  BareSdk bare;
  rt::Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
  sdk.hw.cards[0] = card;
  const korv::testing::GuestCode& code = guest_code_exi_guest();
  rt::write_bytes(cpu, code.base, code.bytes);
  auto interp = ppc::install_interpreter(cpu);
  auto call = [&](const char* name, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 a : args) cpu.regs.gpr[r++] = a;
    interp->call(cpu, code.symbol(name));
    return cpu.regs.gpr[3];
  };

  EXPECT_EQ(call("card_identify", {0}), 0x00000004u);
  EXPECT_TRUE(pending(sdk, 10));

  // The header block; c1 of a read keeps seven bits: 0x85 reads at 0x20000
  // (0xA0000 wrapped).
  call("card_read", {0, 0x52000000, 0, kScratch, 0x200});
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch, 0, 0x200), std::vector<u8>(file.begin(), file.begin() + 0x200));
  call("card_read", {0, 0x52850000, 0, kScratch, 0x40});
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch, 0, 0x40),
            std::vector<u8>(file.begin() + 0x20000, file.begin() + 0x20040));

  // Program 128 bytes at 0x23300: c1 keeps two bits (0xFD gives 1), c3 two
  // (0xFE gives 2), c4 seven.
  std::vector<u8> data(128);
  for (u32 i = 0; i < 128; ++i) data[i] = u8(0x80 + i);
  rt::write_bytes(cpu, kScratch + 0x1000, data);
  call("card_enable_interrupt", {0});
  sdk.pending_interrupts = 0;
  call("card_program", {0, 0xF2FD19FE, 0x80, kScratch + 0x1000});
  std::vector<u8> expected = file;
  std::copy(data.begin(), data.end(), expected.begin() + 0x23300);
  EXPECT_EQ(image_of(*card), expected);
  EXPECT_TRUE(pending(sdk, 9)) << "the card's interrupt after a change";
  EXPECT_EQ(testing::read_file(path), file) << "the game thread never writes the file";

  call("card_read", {0, 0x52011902, 0, kScratch + 0x2000, 128});
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch + 0x2000, 0, 128), data);

  ASSERT_TRUE(testing::eventually([&] { return testing::read_file(path) == expected; }))
      << "the writer thread stores the change";
}

}  // namespace
}  // namespace korv::sdk
