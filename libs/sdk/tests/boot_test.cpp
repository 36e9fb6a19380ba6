/*
 * Boots synthetic discs with boot_game and checks what that leaves in guest memory, registers and
 * console lines. Each test makes its own Booted with a fresh Cpu, while the standard image is
 * built once and shared. The discs hold either the standard apploader or a guest-code one whose
 * behaviour is chosen by a word at kVariant, written before the boot. Boots that must fail are
 * judged by their fatal text.
 */
#include "mem/range_copy.h"
#include "rt/fn_lookup.h"
#include "sdk/boot.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disc/dol.h"
#include "disc/testing/synthetic_disc.h"
#include "mem/memory.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

// Declared before the namespaces open, since inside them this would name a different function.
const korv::testing::GuestCode& guest_code_test_apploader();

namespace korv::sdk {
namespace {

// Seconds: at 40,500,000 ticks each they give the 2,456,438,400,000,000 that the boot stores at
// 0x800030D8.
constexpr u64 kBootClock = 60'652'800;
constexpr u64 kPieceOffset = 0x10000;
// The test apploader goes by this word: 1 makes it load no pieces, 2 makes it ask for a disc range
// beyond the image, and left untouched it loads three.
constexpr u32 kVariant = 0x81700000;

struct Booted {
  std::unique_ptr<rt::Cpu> cpu_box = rt::new_cpu();
  rt::Cpu& cpu = *cpu_box;
  std::shared_ptr<Sdk> sdk;
  std::vector<std::string> lines;

  // sdk_install comes first because the capture needs an Sdk to work on; the two nulls leave both
  // card slots empty.
  explicit Booted(std::span<const u8> image) {
    sdk = sdk_install(cpu, testing::open_image(image), nullptr, nullptr);
    ppc::install_interpreter(cpu);
    testing::capture_console(*sdk, lines);
  }
};

// Called for the disc and again for the expected bytes, so it must give the same bytes each time;
// hence the fixed seed.
std::vector<u8> piece_bytes() { return test_disc::random_bytes(0x100, 7); }

// A disc with the test apploader, the standard game and the bytes its
// pieces name.
std::vector<u8> test_apploader_disc() {
  test_disc::DiscSpec layout = test_disc::standard_disc_spec();
  const korv::testing::GuestCode& code = guest_code_test_apploader();
  layout.apploader.code.assign(code.bytes.begin(), code.bytes.end());
  layout.apploader.entry = code.symbol("entry");
  layout.apploader.trailer.assign(0x40, 0x5A);
  layout.files = {{"piece.bin", piece_bytes(), kPieceOffset}};
  layout.image_size = 0;
  return test_disc::build_disc(layout).image;
}

const std::vector<u8>& standard_image() {
  // Tests that alter the image must copy it first, as this one is shared.
  static const std::vector<u8> image = test_disc::build_disc(test_disc::standard_disc_spec()).image;
  return image;
}

std::vector<u8> guest_bytes(rt::Cpu& cpu, u32 addr, u32 length) {
  std::vector<u8> bytes(length);
  // A true result means failure; the test is then marked failed but goes on with whatever the
  // buffer holds.
  EXPECT_FALSE(mem::try_read_bytes(cpu.memory, addr, bytes));
  return bytes;
}

TEST(Boot, StandardDiscRunsItsApploaderAndLoadsTheGame) {
  Booted booted(standard_image());
  rt::Cpu& cpu = booted.cpu;
  const disc::Result<disc::Dol> dol = disc::parse_dol(test_disc::standard_main_executable());
  // Ends the test on failure, because the lines below use value().
  ASSERT_TRUE(dol);

  const u32 entry = boot_game(cpu, kBootClock);

  EXPECT_EQ(entry, dol.value().entry);
  EXPECT_EQ(booted.lines, (std::vector<std::string>{"apploader: synthetic apploader\n",
                                                    fmt::format("apploader: loaded {} sections\n",
                                                                dol.value().sections.size())}));
  for (const disc::DolSection& section : dol.value().sections) {
    const std::span<const u8> bytes = disc::dol_section_bytes(dol.value(), section);
    EXPECT_EQ(guest_bytes(cpu, section.address, section.size), std::vector<u8>(bytes.begin(), bytes.end()))
        << fmt::format("section at 0x{:08X}", section.address);
  }
  // The apploader also loaded the file table under the top of memory.
  const u32 fst = rt::read32(cpu, 0x80000038);
  const std::vector<u8>& image = standard_image();
  // The disc header holds the file table's offset at 0x424 and its size at 0x428, both big-endian.
  const u32 fst_offset = mem::load_be32(&image[0x424]);
  const u32 fst_size = mem::load_be32(&image[0x428]);
  EXPECT_EQ(guest_bytes(cpu, fst, fst_size),
            std::vector<u8>(image.begin() + fst_offset, image.begin() + fst_offset + fst_size));
  EXPECT_EQ(guest_bytes(cpu, 0x80000000, 32), std::vector<u8>(image.begin(), image.begin() + 32));

  // The report function is gone; its blr stays in memory.
  EXPECT_FALSE(rt::lookup_fn(cpu, 0x81300000));
  EXPECT_EQ(rt::read32(cpu, 0x81300000), 0x4E800020u);

  // The entry point runs the game.
  rt::interpret(cpu, entry);
  // Set by the game itself, so it shows that the returned entry leads into running code.
  EXPECT_EQ(rt::read32(cpu, test_disc::standard_game().symbol("game_marker")), 0x600DF00Du);
}

TEST(Boot, LowMemoryAndProcessorState) {
  Booted booted(standard_image());
  rt::Cpu& cpu = booted.cpu;
  boot_game(cpu, kBootClock);

  const std::pair<u32, u32> words[] = {
      {0x80000020, 0x0D15EA5E}, {0x80000028, 0x01800000}, {0x8000002C, 0x10000006}, {0x800000CC, 0},
      {0x800000D0, 0x01000000}, {0x800000F8, 0x09A7EC80}, {0x800000FC, 0x1CF7C580}, {0x80000300, 0x4C000064},
      {0x80000800, 0x4C000064}, {0x80000C00, 0x4C000064},
  };
  for (const auto& [addr, value] : words) EXPECT_EQ(rt::read32(cpu, addr), value) << fmt::format("0x{:08X}", addr);
  EXPECT_EQ(rt::read64(cpu, 0x800030D8), 0x0008BA1E223EA000u);  // 2,456,438,400,000,000 ticks

  EXPECT_EQ(cpu.regs.msr, 0x00002032u);
  const std::pair<u32, u32> sprs[] = {{1008, 0x0011C464}, {920, 0xE0000000}, {528, 0x80001FFF}, {529, 0x00000002},
                                      {536, 0x80001FFF},  {537, 0x00000002}, {538, 0xC0001FFF}, {539, 0x0000002A}};
  for (const auto& [spr, value] : sprs) EXPECT_EQ(rt::other_spr(cpu, spr), value) << spr;
  EXPECT_EQ(cpu.regs.gpr[1], 0x81566550u);
  EXPECT_EQ(cpu.regs.gpr[2], 0x81465CC0u);
  EXPECT_EQ(cpu.regs.gpr[13], 0x81465320u);
  // The boot runs with interrupts off: the first video field has not fired.
  EXPECT_EQ(booted.sdk->hw.field_count, 0u);
}

// The report carries float, 64-bit and string arguments; the pieces land by
// the destination rules.
TEST(Boot, PiecesAndReports) {
  Booted booted(test_apploader_disc());
  rt::Cpu& cpu = booted.cpu;
  EXPECT_EQ(boot_game(cpu, kBootClock), 0x80003104u);
  EXPECT_EQ(booted.lines, (std::vector<std::string>{"apploader: init -42 ok 0000beef -5 2.500\n",
                                                    "apploader: close after 3 pieces\n"}));
  const std::vector<u8> piece = piece_bytes();
  // Two of the three pieces are compared: file bytes 0x00-0x1F at 0x80003100 and 0x40-0x4F at
  // 0x80004000.
  EXPECT_EQ(guest_bytes(cpu, 0x80003100, 0x20), std::vector<u8>(piece.begin(), piece.begin() + 0x20));
  EXPECT_EQ(guest_bytes(cpu, 0x80004000, 16), std::vector<u8>(piece.begin() + 0x40, piece.begin() + 0x50));
  EXPECT_EQ(rt::read32(cpu, 0x817FFFFC), 0u);
}

TEST(Boot, ApploaderWithoutPiecesGoesStraightToClose) {
  Booted booted(test_apploader_disc());
  // Written before the boot, which leaves the word in place for the apploader.
  rt::write32(booted.cpu, kVariant, 1);
  EXPECT_EQ(boot_game(booted.cpu, kBootClock), 0x80003104u);
  EXPECT_EQ(booted.lines.back(), "apploader: close after 0 pieces\n");
  // A piece lands here in the ordinary run; with none loaded the word is still 0.
  EXPECT_EQ(rt::read32(booted.cpu, 0x80004000), 0u);
}

TEST(Boot, FailedDiscReadsStopTheBoot) {
  {
    Booted booted(test_apploader_disc());
    // The failing read is one the running apploader asks for, at an offset far past the image.
    rt::write32(booted.cpu, kVariant, 2);
    EXPECT_EQ(fatal_text_of([&] { boot_game(booted.cpu, kBootClock); }),
              "disc read of 32 bytes at 0x7ffffff0: failed to fill whole buffer");
  }
  {
    // The image ends at 0x2000, before the apploader header at 0x2440, so the boot stops before
    // any guest code runs.
    Booted booted(testing::pattern_image(0x2000));
    EXPECT_EQ(fatal_text_of([&] { boot_game(booted.cpu, kBootClock); }),
              "disc read of 32 bytes at 0x2440: failed to fill whole buffer");
  }
}

// An apploader larger than the space it runs in is refused instead of
// running whatever lies there.
TEST(Boot, OversizedApploaderStops) {
  std::vector<u8> image = standard_image();
  // The two header sizes are added: 0x600000 + 1 is 6,291,457, one byte over the limit, although
  // each alone would fit.
  mem::store_be32(&image[0x2454], 0x600000);
  mem::store_be32(&image[0x2458], 1);
  Booted booted(image);
  EXPECT_EQ(fatal_text_of([&] { boot_game(booted.cpu, kBootClock); }),
            "the apploader of 6291457 bytes does not fit in the 0x600000 bytes it runs in");
}

}  // namespace
}  // namespace korv::sdk
