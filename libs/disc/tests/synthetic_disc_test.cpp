// The synthetic test disc: laid out as the console's discs are (wit reads
// it back file by file) and bootable (its apploader and game run on a
// PowerPC under qemu-ppc through the console's boot sequence).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "disc/testing/synthetic_disc.h"
#include "mem/memory.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using test_disc::DiscSpec;

// Single quotes let the shell take a path with spaces as one word. The path itself must not
// contain a single quote.
std::string quoted(const std::filesystem::path& path) { return fmt::format("'{}'", path.string()); }

TEST(SyntheticDiscTest, WitExtractsEveryPart) {
  if (std::string(KORV_WIT).empty()) GTEST_SKIP() << "wit is not installed";
  // The image tool builds plain.iso from this same spec, so the spec supplies the expected bytes
  // for what wit extracts.
  DiscSpec spec = test_disc::standard_disc_spec();
  ScratchDir dir;
  std::string command =
      fmt::format("{} extract -q --pmode none {} {}", KORV_WIT, quoted(image_path("plain.iso")), quoted(dir / "x"));
  // Fatal on failure, since everything below reads the files wit has just written.
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const test_disc::DiscFile& file : spec.files) {
    EXPECT_EQ(test_disc::read_file(dir / "x" / "files" / file.path), file.bytes) << file.path;
  }
  EXPECT_EQ(test_disc::read_file(dir / "x" / "sys" / "main.dol"), spec.main_executable);
  std::vector<u8> apploader = test_disc::read_file(dir / "x" / "sys" / "apploader.img");
  // A 0x20-byte header comes before the code and trailer, with the entry point as a big-endian
  // word at 0x10. A wrong size stops the test before that word is indexed.
  ASSERT_EQ(apploader.size(), 0x20 + spec.apploader.code.size() + spec.apploader.trailer.size());
  EXPECT_EQ(mem::load_be32(&apploader[0x10]), spec.apploader.entry);
  EXPECT_TRUE(std::equal(spec.apploader.code.begin(), spec.apploader.code.end(), apploader.begin() + 0x20));
  std::vector<u8> boot = test_disc::read_file(dir / "x" / "sys" / "boot.bin");
  EXPECT_EQ(std::string(boot.begin(), boot.begin() + 6), "VNTR77");
  EXPECT_EQ(boot[7], 2);
}

TEST(SyntheticDiscTest, LayoutsThatCannotBeBuilt) {
  DiscSpec spec = test_disc::standard_disc_spec();
  spec.files[1].offset = 0x2900;  // on top of the main executable
  EXPECT_THROW(test_disc::build_disc(spec), std::invalid_argument);
  // Each case starts again from a fresh spec, so a throw can come only from the one change made to
  // it.
  spec = test_disc::standard_disc_spec();
  // One character short of the six-character ID that boot.bin begins with.
  spec.game_id = "VNTR7";
  EXPECT_THROW(test_disc::build_disc(spec), std::invalid_argument);
  spec = test_disc::standard_disc_spec();
  spec.files.push_back({"pattern.bin/inner", {1}, std::nullopt});
  EXPECT_THROW(test_disc::build_disc(spec), std::invalid_argument);
}

// Offsets into the memory dump of the harness.
u32 ram_word(const std::vector<u8>& ram, u32 address) { return mem::load_be32(&ram[address & 0x01FFFFFF]); }

TEST(SyntheticDiscTest, BootsThroughItsApploader) {
  if (std::string(KORV_QEMU_PPC).empty()) GTEST_SKIP() << "qemu-ppc is not installed";
  ScratchDir dir;
  // The harness takes the disc on stdin, dumps memory to stdout and logs to stderr. Keeping the
  // two outputs apart leaves ram.bin purely binary.
  std::string command = fmt::format("{} {} < {} > {} 2> {}", KORV_QEMU_PPC, quoted(KORV_BOOT_HARNESS),
                                    quoted(image_path("plain.iso")), quoted(dir / "ram.bin"), quoted(dir / "log.txt"));
  int status = std::system(command.c_str());
  // Read before the status is asserted, so a failed boot shows its log.
  std::vector<u8> log = test_disc::read_file(dir / "log.txt");
  std::string report(log.begin(), log.end());
  ASSERT_EQ(status, 0) << report;
  const korv::testing::GuestCode& game = test_disc::standard_game();
  EXPECT_EQ(report, fmt::format("apploader: synthetic apploader\napploader: loaded 3 sections\nentry {:08x}\n",
                                game.symbol("_start")));

  std::vector<u8> ram = test_disc::read_file(dir / "ram.bin");
  ASSERT_EQ(ram.size(), 0x01800000u);
  std::vector<u8> image = test_disc::read_file(image_path("plain.iso"));
  EXPECT_TRUE(std::equal(ram.begin(), ram.begin() + 32, image.begin()));
  // Every section at its load address, and the game ran: BSS cleared, then set.
  std::vector<u8> dol = test_disc::standard_main_executable();
  // The executable's header holds three arrays of 18 big-endian words: file offsets at 0, load
  // addresses at 0x48 and sizes at 0x90. A size of 0 marks an unused slot.
  for (u32 slot = 0; slot < 18; ++slot) {
    u32 size = mem::load_be32(&dol[0x90 + 4 * slot]);
    if (size == 0) continue;
    u32 offset = mem::load_be32(&dol[4 * slot]), address = mem::load_be32(&dol[0x48 + 4 * slot]);
    // The mask turns an address into a dump offset, e.g. 0x80003100 into 0x3100. The dump is taken
    // after the game ran, so the game must leave these bytes unchanged.
    EXPECT_TRUE(std::equal(dol.begin() + offset, dol.begin() + offset + size, ram.begin() + (address & 0x01FFFFFF)))
        << "section " << slot;
  }
  u32 sum = 7;
  // Repeats the game's sum in wrapping 32-bit arithmetic: 7 * 31 + 1 = 218, then 218 * 31 + 2 =
  // 6760; the sixth step already exceeds 32 bits.
  for (u32 value : {1, 2, 3, 5, 8, 13, 21, 34}) sum = sum * 31 + value;
  EXPECT_EQ(ram_word(ram, game.symbol("game_checksum")), sum);
  EXPECT_EQ(ram_word(ram, game.symbol("game_marker")), 0x600DF00Du);
  // The file table at the top of memory, where 0x80000038 points.
  u32 fst = ram_word(ram, 0x80000038), fst_size = mem::load_be32(&image[0x428]);
  EXPECT_EQ(ram_word(ram, 0x8000003C), fst_size);
  // The table must end by 0x81800000, with at most 32 bytes to spare for aligning its start
  // downwards. For a size of 0x64, a start of 0x817FFF80 passes.
  EXPECT_EQ(fst + fst_size <= 0x81800000u && fst >= 0x81800000u - fst_size - 32, true);
  u32 fst_offset = mem::load_be32(&image[0x424]);
  EXPECT_TRUE(std::equal(image.begin() + fst_offset, image.begin() + fst_offset + fst_size,
                         ram.begin() + (fst & 0x01FFFFFF)));
}

}  // namespace
}  // namespace korv::disc_tests
