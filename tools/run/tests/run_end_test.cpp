/*
 * Checks what is left when a guest run stops: a thrown payload must become an outcome with a kind
 * and a text, and the guest stack must yield its return addresses. Number parsing for settings,
 * the arena fill and the lookup of function code ranges are covered as well. Tests that need guest
 * state build their own Cpu, set r1 or write words into its RAM, and compare what the called code
 * returns or leaves in memory. Symbol addresses come from the built-in table, so those tests
 * follow the table when it changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mem/memory.h"
#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/cpu_host.h"
#include "rt/symbols.h"
#include "run/arena_fill.h"
#include "rt/symbols.h"
#include "run/outcome.h"
#include "run/report.h"
#include "run/settings.h"

namespace korv::run {
namespace {

// The mask drops the top two address bits, so 0x80100000 lands at RAM offset 0x00100000. Nothing
// checks that offset here, so addr must fall inside RAM.
void put_word(rt::Cpu& cpu, korv::u32 addr, korv::u32 value) {
  mem::store_be32(cpu.memory.ram + (addr & 0x3FFFFFFF), value);
}

TEST(RunOutcomeTest, GuardedSectionKeepsWhatLeftIt) {
  EXPECT_TRUE(run_guarded([] {}).returned());
  const struct {
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*raise)();
    PayloadKind kind;
    const char* text;
  } cases[] = {
      {[] { stop_quietly(); }, PayloadKind::quiet_stop, ""},
      {[] { vozaz("owned text"); }, PayloadKind::text, "owned text"},
      {[] { check_stop("ran too long"); }, PayloadKind::text, "ran too long"},
      {[] { unmapped_access(0x1000, 4, false); }, PayloadKind::unmapped, "unmapped read of 4 bytes at 0x00001000"},
      {[] { unmapped_access(0xABCDEF12, 2, true); }, PayloadKind::unmapped, "unmapped write of 2 bytes at 0xABCDEF12"},
      {[] { throw 7; }, PayloadKind::other, "vozaz"},
  };
  ::testing::internal::CaptureStderr();  // the hook's standard reports
  for (const auto& c : cases) {
    const RunOutcome outcome = run_guarded(c.raise);
    // ASSERT leaves the test when nothing was thrown, so the two checks below have a payload to
    // look at.
    ASSERT_FALSE(outcome.returned());
    EXPECT_EQ(classify_payload(outcome.stopped), c.kind);
    EXPECT_EQ(payload_text(outcome.stopped), c.text);
  }
  ::testing::internal::GetCapturedStderr();
}

TEST(BackChainTest, FollowsSavedLinksWhileFramesClimbInsideMemory) {
  auto cpu = rt::new_cpu();
  cpu->regs.gpr[1] = 0x80100000;
  put_word(*cpu, 0x80100000, 0x80100020);
  // A return address is saved four bytes into the caller's frame: the one for the frame at
  // 0x80100000 is read at 0x80100020 + 4.
  put_word(*cpu, 0x80100024, 0x80005004);
  put_word(*cpu, 0x80100020, 0x80100080);
  put_word(*cpu, 0x80100084, 0x80006008);
  put_word(*cpu, 0x80100080, 0x80100040);  // does not climb: the chain ends
  EXPECT_EQ(back_chain(*cpu), (std::vector<korv::u32>{0x80005004, 0x80006008}));
}

TEST(BackChainTest, StopsOutsideMemoryAndAfterSixteenFrames) {
  auto cpu = rt::new_cpu();
  cpu->regs.gpr[1] = 0x00001000;  // r1 outside guest memory
  EXPECT_TRUE(back_chain(*cpu).empty());

  cpu->regs.gpr[1] = 0x80100000;
  put_word(*cpu, 0x80100000, 0xCC000000);  // a chain into hardware
  EXPECT_TRUE(back_chain(*cpu).empty());

  // Twenty frames, 0x10 apart, exceed the limit. frame + 0x14 is the next frame's link slot, so
  // the links read 0x80005000, 0x80005001 and so on. The first pass also overwrites the bad link
  // stored above.
  for (korv::u32 i = 0; i < 20; ++i) {
    const korv::u32 frame = 0x80100000 + 0x10 * i;
    put_word(*cpu, frame, frame + 0x10);
    put_word(*cpu, frame + 0x14, 0x80005000 + i);
  }
  const std::vector<korv::u32> chain = back_chain(*cpu);
  ASSERT_EQ(chain.size(), 16u);
  // The sixteenth link belongs to i = 15, hence 0x8000500F; the outermost frames are the ones cut
  // off.
  EXPECT_EQ(chain.back(), 0x8000500Fu);
}

TEST(SettingsTest, DecimalNumbers) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> value;
    const char* error;
  } cases[] = {
      {"4", 4, ""},           {"+16", 16, ""},       {"007", 7, ""},
      {"4294967295", 4294967295u, ""},
      {"", std::nullopt, "empty number"},           {"+", std::nullopt, "empty number"},
      {"-1", std::nullopt, "invalid digit"},        {"1x", std::nullopt, "invalid digit"},
      {" 1", std::nullopt, "invalid digit"},        {"0x10", std::nullopt, "invalid digit"},
      {"4294967296", std::nullopt, "number too large"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_decimal<std::uint32_t>(c.text);
    if (c.value) {
      // std::get throws when the variant holds the other alternative, so a wrongly refused number
      // fails here too.
      EXPECT_EQ(std::get<std::uint32_t>(parsed), *c.value) << c.text;
    } else {
      EXPECT_EQ(std::get<ParseError>(parsed).description, c.error) << c.text;
    }
  }
}

TEST(ArenaFillTest, FillByteIsHexadecimalWithoutPrefix) {
  const struct {
    const char* text;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {"0", 0}, {"0FF", 0xFF}, {"ff", 0xFF}, {"+a5", 0xA5}, {"000000012", 0x12},
      {"1FF", std::nullopt}, {"0x10", std::nullopt}, {"", std::nullopt}, {"+", std::nullopt},
      {"-1", std::nullopt}, {"g", std::nullopt},
  };
  // The limit is on the value, not on the digit count: nine digits ending in 12 give 0x12, while
  // 1FF is 511 and does not fit a byte.
  for (const auto& c : cases) EXPECT_EQ(parse_hex_byte(c.text), c.byte) << c.text;
}

TEST(ArenaFillTest, FillsFromTheLowBoundUpToTheHighOne) {
  auto cpu = rt::new_cpu();
  const auto symbols = rt::builtin_symbols().entries();
  const auto address_of = [&](std::string_view name) {
    // The result is dereferenced without a look at end(), so the name must be in the built-in
    // table.
    return std::find_if(symbols.begin(), symbols.end(), [&](const rt::GuestSymbol& s) { return s.name == name; })->addr;
  };
  // Odd bounds show that the fill does not round to words: 0x80400005 - 0x80400001 gives exactly
  // four bytes.
  put_word(*cpu, address_of("__OSArenaLo"), 0x80400001);
  put_word(*cpu, address_of("__OSArenaHi"), 0x80400005);
  ::testing::internal::CaptureStderr();
  fill_arena(*cpu, 0xAB);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "filling arena 80400001..80400005 with AB\n");
  const korv::u8* ram = cpu->memory.ram + 0x400000;
  // Six bytes from 0x80400000 take in one neighbour on each side; both stay 0, so the high bound
  // is exclusive.
  EXPECT_EQ(std::vector<korv::u8>(ram, ram + 6), (std::vector<korv::u8>{0, 0xAB, 0xAB, 0xAB, 0xAB, 0}));
}

TEST(GuestCodeRangeTest, FunctionsStartingExactlyAtTheAddress) {
  const auto symbols = rt::builtin_symbols().entries();
  // A size above 8 guarantees that addr + 4, tried below, is still inside this function.
  const auto function = std::find_if(symbols.begin(), symbols.end(),
                                     [](const rt::GuestSymbol& s) { return s.kind == 1 && s.size > 8; });
  ASSERT_NE(function, symbols.end());
  EXPECT_EQ(rt::function_code_range(function->addr), std::make_pair(function->addr, function->addr + function->size));
  EXPECT_FALSE(rt::function_code_range(function->addr + 4));  // inside, not at the start
  // The lookup goes by address alone, so a data symbol that shares its address with a function
  // would not do here.
  const auto data = std::find_if(symbols.begin(), symbols.end(), [&](const rt::GuestSymbol& s) {
    return s.kind == 0 && s.size != 0 &&
           std::none_of(symbols.begin(), symbols.end(), [&](const rt::GuestSymbol& o) { return o.addr == s.addr && o.kind == 1; });
  });
  ASSERT_NE(data, symbols.end());
  EXPECT_FALSE(rt::function_code_range(data->addr));
}

}  // namespace
}  // namespace korv::run
