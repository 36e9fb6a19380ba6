// Controllers: the status records the replaced controller read writes, the
// pad hook, rumble, and which guest functions are replaced.
#include <gtest/gtest.h>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "sdk/card_slot.h"
#include "sdk/devices.h"
#include "sdk/guest_symbols.h"
#include "sdk/pads.h"
#include "sdk/tests/sdk_fixture.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_exi_guest();

namespace korv::sdk {
namespace {

using testing::BareSdk;
using testing::kScratch;
using Record = std::vector<u8>;

// Fixture for the pad replacements on a BareSdk. The references cpu and sdk point into bare, so
// bare has to stay declared before them.
class PadRead : public ::testing::Test {
 protected:
  // The four records a controller read leaves at kScratch, and its result.
  std::vector<Record> read_pads() {
    // Filling the area with 0xEE first makes a byte that the read fails to write show up in the
    // comparison, even where zero is expected.
    rt::guest_memset(cpu, kScratch, 0xEE, 4 * kPadStatusSize);
    cpu.regs.gpr[3] = kScratch;
    hle_pad_read(cpu);
    // A read returns 0 in r3 whatever the pads hold, including when some are absent.
    EXPECT_EQ(cpu.regs.gpr[3], 0u);
    std::vector<Record> records;
    for (u32 p = 0; p < 4; ++p)
      records.push_back(rt::read_guest_bytes(cpu, kScratch + kPadStatusSize * p, 0, kPadStatusSize));
    return records;
  }

  BareSdk bare;
  rt::Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
};

// Parentheses matter here: they give twelve zero bytes, where braces would give the two bytes 12
// and 0.
const Record kNeutral(12, 0);
// Byte 10 is the status, and 0xFF there is -1 as a signed byte. Every other byte of an absent pad
// is zero.
const Record kAbsent = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0};

TEST_F(PadRead, UntouchedSlotsAreFourNeutralControllers) {
  EXPECT_EQ(read_pads(), (std::vector<Record>(4, kNeutral)));
}

TEST_F(PadRead, RecordsCarryEveryFieldOrTheAbsentMark) {
  {
    // The inner block ends this mutable borrow before read_pads runs, because the controller read
    // needs the same slots and a second use during a borrow is fatal.
    auto pads = sdk.pads.borrow_mut();
    (*pads)[0] = Pad{0x1234, -5, 6, -128, 127, 1, 2, 3, 4, true};
    (*pads)[1] = Pad{0xFFFF, 1, 1, 1, 1, 9, 9, 9, 9, false};  // fields of an absent pad are not shown
    (*pads)[3].buttons = 0x0100;
  }
  const std::vector<Record> records = read_pads();
  // Buttons are stored big-endian, 0x1234 as 12 34. The stick values follow as signed bytes: -5
  // becomes 0xFB and -128 becomes 0x80. Bytes 4, 5 and so on follow the order of the Pad fields,
  // and the status stays 0 for a connected pad.
  EXPECT_EQ(records[0], (Record{0x12, 0x34, 0xFB, 0x06, 0x80, 0x7F, 1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(records[1], kAbsent);
  EXPECT_EQ(records[2], kNeutral);
  EXPECT_EQ(records[3], (Record{0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(PadRead, HookChangesACopyOfTheSlots) {
  int calls = 0;
  set_pad_hook(sdk, [&](rt::Cpu& c, Pads& pads) {
    EXPECT_EQ(&c, &cpu);
    ++calls;
    pads[2].connected = false;
    pads[0].buttons = 0x0A0B;
  });
  std::vector<Record> records = read_pads();
  // The hook runs once per controller read, not once per port.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(records[2], kAbsent);
  EXPECT_EQ(records[0][0], 0x0A);
  EXPECT_EQ(records[0][1], 0x0B);
  EXPECT_TRUE((*sdk.pads.borrow())[2].connected) << "the slots themselves stay as they were";
  EXPECT_EQ((*sdk.pads.borrow())[0].buttons, 0);

  // An empty function removes the hook, so the next read shows the slots unaltered.
  set_pad_hook(sdk, {});
  EXPECT_EQ(read_pads()[2], kNeutral) << "only that read saw the change";
}

TEST_F(PadRead, HookMayUpdateTheSlotsForTheNextRead) {
  // Borrowing the slots here works because the read holds no borrow on them while the hook runs.
  // The read in progress reports the copy taken earlier, so port 1 turns absent one read later.
  set_pad_hook(sdk, [&](rt::Cpu&, Pads&) { (*sdk.pads.borrow_mut())[1].connected = false; });
  EXPECT_EQ(read_pads()[1], kNeutral);
  EXPECT_EQ(read_pads()[1], kAbsent);
}

TEST_F(PadRead, HookThatReplacesTheHookIsFatal) {
  // The hook counts as in use for as long as it runs. Replacing it from inside would destroy the
  // function being executed, so the attempt ends in a fatal error.
  set_pad_hook(sdk, [&](rt::Cpu&, Pads&) { set_pad_hook(sdk, {}); });
  cpu.regs.gpr[3] = kScratch;
  EXPECT_EQ(fatal_text_of([&] { hle_pad_read(cpu); }),
            "a guest-machine member was used again while in use");
}

TEST_F(PadRead, RecordsOutsideGuestMemoryAreSkipped) {
  // Port 0 ends at the last byte of RAM; ports 1-3 would cross it.
  const u32 near_end = 0x81800000 - kPadStatusSize;
  (*sdk.pads.borrow_mut())[0].buttons = 0x4242;
  // With 12-byte records this is 0x817FFFF4. Port 0 fills the last 12 bytes of RAM and port 1
  // would begin at 0x81800000, already outside.
  cpu.regs.gpr[3] = near_end;
  hle_pad_read(cpu);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(rt::read16(cpu, near_end), 0x4242u);
  cpu.regs.gpr[3] = 0x00001000;  // unmapped
  hle_pad_read(cpu);
  // Even when no record could be written, the call returns normally with 0.
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(PadRead, MotorStoresTheCommandOfPortsZeroToThree) {
  struct Case {
    u32 port;
    bool stored;
  };
  // 3 and 4 sit on either side of the limit. 0xFFFFFFFF is -1 to a signed comparison, so a check
  // for "less than 4" alone would let it through if the port were signed.
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{0xFFFFFFFF, false}}) {
    sdk.rumble = {};
    cpu.regs.gpr[3] = c.port;
    // A value with its top bit set shows that the whole 32-bit command is kept, not just its low
    // bits.
    cpu.regs.gpr[4] = 0x80000001;
    hle_pad_control_motor(cpu);
    EXPECT_EQ(cpu.regs.gpr[3], c.port);
    std::array<u32, 4> expected{};
    // Ports 4 and 0xFFFFFFFF would index past the array, so the expected value is filled in for
    // stored cases alone.
    if (c.stored) expected[c.port] = 0x80000001;
    EXPECT_EQ(sdk.rumble, expected) << c.port;
  }
}

// Interpreted guest code calls the replaced functions through the function
// table: the hook's records reach guest memory, the motor command the
// devices state.
TEST_F(PadRead, GuestCallsReachTheReplacements) {
  install_pad_card_replacements(cpu, true);
  const korv::testing::GuestCode& code = guest_code_exi_guest();
  // The code has to be in guest memory before the interpreter is asked to run it.
  rt::write_bytes(cpu, code.base, code.bytes);
  auto interp = ppc::install_interpreter(cpu);
  set_pad_hook(sdk, [](rt::Cpu&, Pads& pads) { pads[1].stick_x = -1; });

  // The guest routine gets the address of the function to call in r3, and that function's own
  // arguments from r4 on.
  cpu.regs.gpr[3] = guest_symbol_address("PADRead");
  cpu.regs.gpr[4] = kScratch;
  interp->call(cpu, code.symbol("call_pad_read"));
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  // Port 1's record starts at byte 12, and stick_x is the third byte in it, so the hook's -1 is
  // read at offset 14 as 0xFF.
  EXPECT_EQ(rt::read8(cpu, kScratch + kPadStatusSize + 2), 0xFFu);

  cpu.regs.gpr[3] = guest_symbol_address("PADControlMotor");
  cpu.regs.gpr[4] = 2;
  cpu.regs.gpr[5] = 1;
  interp->call(cpu, code.symbol("call_motor"));
  EXPECT_EQ(sdk.rumble, (std::array<u32, 4>{0, 0, 1, 0}));
}

// Calls a replacement's host function directly and returns r3. Each of r3 to r10 is first given
// its own value, 0x1000 plus its number, so a function that leaves r3 alone returns 0x1003 and a
// change to r4 to r10 is reported by register. If the name has no entry, the 0 returned is a
// filler and the failure has already been recorded.
u32 result_of(rt::Cpu& cpu, const char* name) {
  for (u32 r = 3; r <= 10; ++r) cpu.regs.gpr[r] = 0x1000 + r;
  const auto entry = rt::lookup_fn(cpu, guest_symbol_address(name));
  if (!entry) {
    ADD_FAILURE() << name << " is not replaced";
    return 0;
  }
  entry->host(cpu);
  for (u32 r = 4; r <= 10; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0x1000 + r) << name << " changed r" << r;
  return cpu.regs.gpr[3];
}

TEST(PadCardReplacements, WithoutACardEveryCardCallFindsNoCard) {
  auto cpu = rt::new_cpu();
  install_pad_card_replacements(*cpu, false);
  EXPECT_EQ(result_of(*cpu, "PADInit"), 1u);
  EXPECT_EQ(result_of(*cpu, "PADReset"), 1u);
  EXPECT_EQ(result_of(*cpu, "PADRecalibrate"), 1u);
  // 0x1003 is the value result_of put in r3, so these calls set no result of their own.
  for (const char* at_once : {"PADSetSpec", "PADSetSamplingRate", "SIRefreshSamplingRate", "CARDInit"})
    EXPECT_EQ(result_of(*cpu, at_once), 0x1003u) << at_once;
  EXPECT_EQ(result_of(*cpu, "CARDProbe"), 0u);
  EXPECT_EQ(result_of(*cpu, "CARDGetXferredBytes"), 0u);
  // These calls report -3, which is 0xFFFFFFFD in r3. The asynchronous ones give it directly as
  // their result too.
  for (const char* no_card :
       {"CARDProbeEx", "CARDMountAsync", "CARDCheckAsync", "CARDFormatAsync", "CARDCreateAsync", "CARDDeleteAsync",
        "CARDOpen", "CARDFastOpen", "CARDClose", "CARDRead", "CARDReadAsync", "CARDWrite", "CARDWriteAsync",
        "CARDGetStatus", "CARDSetStatusAsync", "CARDRenameAsync", "CARDFreeBlocks", "CARDUnmount"})
    EXPECT_EQ(result_of(*cpu, no_card), u32(-3)) << no_card;
  const auto entry = rt::lookup_fn(*cpu, guest_symbol_address("CARDProbeEx"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, rt::return_kind::r3_r4_f1);
}

// Through the whole installation: a card in either slot leaves the card
// library alone for both, and the controller replacements are pinned.
TEST(PadCardReplacements, ACardInEitherSlotKeepsTheCardLibrary) {
  for (const int slot : {-1, 0, 1}) {
    SCOPED_TRACE(slot);
    auto cpu = rt::new_cpu();
    std::shared_ptr<CardSlot> card = std::get<std::shared_ptr<CardSlot>>(open_memory_card(std::nullopt));
    // At most one slot is filled per round, so each card round also shows that a single card is
    // enough to keep the guest's library for both slots.
    sdk_install(*cpu, testing::open_pattern_image(), slot == 0 ? card : nullptr, slot == 1 ? card : nullptr);
    EXPECT_EQ(rt::lookup_fn(*cpu, guest_symbol_address("CARDProbe")).has_value(), slot == -1);
    EXPECT_EQ(rt::lookup_fn(*cpu, guest_symbol_address("CARDUnmount")).has_value(), slot == -1);
    // This lookup has to succeed in all three rounds, since the controller replacements do not
    // depend on a card.
    const auto read = rt::lookup_fn(*cpu, guest_symbol_address("PADRead"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->pinned);
  }
}

}  // namespace
}  // namespace korv::sdk
