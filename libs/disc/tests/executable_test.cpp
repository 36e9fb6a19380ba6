// The main executable: its parse, its sections, its digest check.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "disc/dol.h"
#include "disc/open_disc.h"
#include "mem/memory.h"
#include "base/payloads.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using disc::Dol;
using disc::DolSection;

// One section's header entry. Slots run from 0 to 17; the parse table below expects 6 to come back
// as text and 7 as data.
struct Slot {
  u32 slot, offset, address, size;
};

// Builds an executable that is all zeros apart from its header words. Nothing is checked against
// the file's size, so a case can describe a section that doesn't fit; size itself must be at least
// 0xE4 to hold the entry word.
std::vector<u8> dol_file(std::size_t size, std::initializer_list<Slot> slots, u32 bss = 0, u32 bss_size = 0,
                         u32 entry = 0) {
  std::vector<u8> file(size, 0);
  for (const Slot& s : slots) {
    // The header holds three tables of 18 big-endian words: offsets, addresses and sizes. Slot 17
    // thus has its words at 0x44, 0x8C and 0xD4, just below the bss address at 0xD8.
    mem::store_be32(&file[4 * s.slot], s.offset);
    mem::store_be32(&file[0x48 + 4 * s.slot], s.address);
    mem::store_be32(&file[0x90 + 4 * s.slot], s.size);
  }
  mem::store_be32(&file[0xD8], bss);
  mem::store_be32(&file[0xDC], bss_size);
  mem::store_be32(&file[0xE0], entry);
  return file;
}

struct ParseCase {
  const char* name;
  std::vector<u8> file;
  const char* error;  // nullptr: parses, to `sections`
  std::vector<DolSection> sections;
};

TEST(ExecutableTest, ParseTable) {
  // The bounds cases turn on offset plus size: 0x100 + 0x20 just reaches the end at 0x120, and
  // 0x21 passes it. 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem to fit. A slot of
  // size 0 is dropped whatever its offset. In the last case the slots are given as 17, 0, 7, 6 and
  // come back as 0, 6, 7, 17.
  const ParseCase cases[] = {
      {"255 bytes", std::vector<u8>(255, 0), "invalid DOL: header is truncated", {}},
      {"header only, no sections", dol_file(256, {}), nullptr, {}},
      {"a section ending at the end of the file", dol_file(0x120, {{0, 0x100, 0x80003100, 0x20}}), nullptr,
       {{0x100, 0x80003100, 0x20, false}}},
      {"one byte more", dol_file(0x120, {{0, 0x100, 0x80003100, 0x21}}),
       "invalid DOL: a section extends past the end of the file", {}},
      {"an empty slot with a wild offset", dol_file(256, {{3, 0xFFFFFFFF, 0x80003100, 0}}), nullptr, {}},
      {"an offset that would wrap in 32 bits", dol_file(0x200, {{8, 0xFFFFFFF0, 0x80100000, 0x20}}),
       "invalid DOL: a section extends past the end of the file", {}},
      {"text and data slots in header order",
       dol_file(0x400, {{17, 0x300, 0x80400000, 0x10}, {0, 0x100, 0x80003100, 0x80}, {7, 0x200, 0x80300000, 0x40},
                        {6, 0x180, 0x80200000, 0x80}}),
       nullptr,
       {{0x100, 0x80003100, 0x80, false},
        {0x180, 0x80200000, 0x80, false},
        {0x200, 0x80300000, 0x40, true},
        {0x300, 0x80400000, 0x10, true}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto dol = disc::parse_dol(c.file);
    if (c.error) {
      ASSERT_FALSE(dol);
      EXPECT_EQ(dol.error().text(), c.error);
      continue;
    }
    ASSERT_TRUE(dol) << dol.error().text();
    EXPECT_EQ(dol.value().sections, c.sections);
    // The parsed executable keeps the whole file, header included, so section offsets index
    // straight into its bytes.
    EXPECT_EQ(dol.value().bytes, c.file);
  }
}

TEST(ExecutableTest, BssAndEntry) {
  // With no sections at all, the entry point lies in none of them and the parse still accepts it.
  auto dol = disc::parse_dol(dol_file(256, {}, 0x80500000, 0x1234, 0x80003154));
  ASSERT_TRUE(dol);
  EXPECT_EQ(dol.value().bss_address, 0x80500000u);
  EXPECT_EQ(dol.value().bss_size, 0x1234u);
  EXPECT_EQ(dol.value().entry, 0x80003154u);
}

TEST(ExecutableTest, SectionBytes) {
  std::vector<u8> file = dol_file(0x140, {{1, 0x120, 0x80003100, 0x20}});
  // Each byte holds the low byte of its own offset, 0x20 to 0x3F, so a span that starts at the
  // wrong place can't match.
  for (std::size_t i = 0x120; i < 0x140; ++i) file[i] = static_cast<u8>(i);
  auto dol = disc::parse_dol(file);
  ASSERT_TRUE(dol);
  std::span<const u8> bytes = disc::dol_section_bytes(dol.value(), dol.value().sections[0]);
  EXPECT_EQ(std::vector<u8>(bytes.begin(), bytes.end()), std::vector<u8>(file.begin() + 0x120, file.end()));

  // Sections that no parse accepts.
  const std::pair<DolSection, const char*> outside[] = {
      {{0xFFFFFFF0, 0x80003100, 0x20, false},
       "DOL section of 32 bytes at offset 0xFFFFFFF0 lies outside the 320-byte executable"},
      {{0x120, 0x80003100, 0x21, true}, "DOL section of 33 bytes at offset 0x120 lies outside the 320-byte executable"},
  };
  // These sections are made by hand because parse_dol would refuse them. The file has 0x140 (320)
  // bytes, and 0x120 + 0x21 ends one past that. The failure is a thrown FatalText, not a returned
  // error.
  for (const auto& [section, text] : outside) {
    try {
      (void)disc::dol_section_bytes(dol.value(), section);
      ADD_FAILURE() << "no fatal error for " << text;
    } catch (const FatalText& fatal) {
      EXPECT_EQ(fatal.text, text);
    }
  }
}

std::string sha1sum_of(const std::filesystem::path& path) {
#ifdef _WIN32
  // Here the digest comes from the project's own sha1_hex, so only the other branch checks it
  // against a separate program.
  return disc::sha1_hex(test_disc::read_file(path));
#else
  std::string command = fmt::format("sha1sum '{}'", path.string());
  FILE* pipe = popen(command.c_str(), "r");
  // sha1sum prints the 40 digits before the file name; the 41st byte stays zero and ends the
  // string.
  char digest[41] = {};
  // ADD_FAILURE rather than an ASSERT, which can't be used in a function that returns a value.
  if (!pipe || std::fread(digest, 1, 40, pipe) != 40) ADD_FAILURE() << "sha1sum failed";
  if (pipe) pclose(pipe);
  return digest;
#endif
}

TEST(ExecutableTest, TheExpectedDigestIsOneSha1) {
  // 40 lower-case hex digits, the form in which sha1sum prints a digest.
  EXPECT_EQ(disc::kExpectedMainDolSha1.size(), 40u);
  EXPECT_EQ(disc::kExpectedMainDolSha1.find_first_not_of("0123456789abcdef"), std::string_view::npos);
}

// Another executable than the release's is not parsed; the error carries
// the digest found, which sha1sum confirms over what wit extracts.
TEST(ExecutableTest, AnotherExecutableIsRefused) {
  auto opened = disc::open_disc_image(image_path("plain.iso"));
  // Opening succeeds because it looks at the header's game and release; the executable is judged
  // in open_disc.
  ASSERT_TRUE(opened);
  auto dol = disc::open_disc(opened.value());
  ASSERT_FALSE(dol);
  const auto* wrong = std::get_if<disc::DiscError::WrongExecutable>(&dol.error().payload);
  ASSERT_TRUE(wrong);
  ScratchDir dir;
  std::filesystem::path extracted = dir / "main.dol";
  // Without wit the known executable is written out directly. With it, the extracted file must
  // first equal that executable, so the digest below covers the same bytes either way.
  if (std::string(KORV_WIT).empty()) {
    test_disc::write_file(extracted, test_disc::standard_main_executable());
  } else {
    std::string command = fmt::format("{} extract -q --pmode none '{}' '{}'", KORV_WIT,
                                      image_path("plain.iso").string(), (dir / "x").string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    extracted = dir / "x" / "sys" / "main.dol";
    EXPECT_EQ(test_disc::read_file(extracted), test_disc::standard_main_executable());
  }
  EXPECT_EQ(wrong->found_sha1, sha1sum_of(extracted));
  EXPECT_EQ(dol.error().text(),
            "main.dol has SHA-1 " + wrong->found_sha1 + ", expected " + std::string(disc::kExpectedMainDolSha1));
}

TEST(ExecutableTest, TheExpectedExecutableIsParsed) {
  auto opened = disc::open_disc_image(image_path("plain.iso"));
  ASSERT_TRUE(opened);
  // Passing the test executable's own digest lets the parse go ahead, which open_disc refuses for
  // this image.
  std::string digest = disc::sha1_hex(test_disc::standard_main_executable());
  auto dol = disc::open_disc_expecting(opened.value(), digest);
  ASSERT_TRUE(dol) << dol.error().text();
  const korv::testing::GuestCode& game = test_disc::standard_game();
  EXPECT_EQ(dol.value().entry, game.symbol("_start"));
  EXPECT_EQ(dol.value().bss_address, game.symbol("__bss_start"));
  // The linker symbols of the guest program give the expected bss size as the distance from
  // __bss_start to _end.
  EXPECT_EQ(dol.value().bss_size, game.symbol("_end") - game.symbol("__bss_start"));
  ASSERT_GE(dol.value().sections.size(), 2u);
  const DolSection& text = dol.value().sections[0];
  EXPECT_FALSE(text.is_data);
  EXPECT_EQ(text.address, 0x80003100u);
  EXPECT_EQ(mem::load_be32(disc::dol_section_bytes(dol.value(), text).data()), 0x7C0802A6u);  // mflr r0
  EXPECT_TRUE(dol.value().sections.back().is_data);

  // One byte different: refused, with that executable's digest.
  test_disc::DiscSpec spec = test_disc::standard_disc_spec();
  spec.files.clear();
  spec.image_size = 0;
  // Offset 0x150 is past the header words, so the flipped bit leaves the header as it was and only
  // the digest tells the two executables apart.
  spec.main_executable[0x150] ^= 1;
  ScratchDir dir;
  test_disc::write_file(dir / "changed.iso", test_disc::build_disc(spec).image);
  auto changed = disc::open_disc_image(dir / "changed.iso");
  ASSERT_TRUE(changed);
  dol = disc::open_disc_expecting(changed.value(), digest);
  ASSERT_FALSE(dol);
  const auto* wrong = std::get_if<disc::DiscError::WrongExecutable>(&dol.error().payload);
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->found_sha1, disc::sha1_hex(spec.main_executable));
}

TEST(ExecutableTest, AnUnreadableExecutableIsAReaderError) {
  test_disc::DiscSpec spec = test_disc::standard_disc_spec();
  spec.files.clear();
  spec.image_size = 0;
  std::vector<u8> image = test_disc::build_disc(spec).image;
  // The word at 0x420 is the main executable's offset. Moved to 0x80 bytes before the end, it
  // leaves half of the 0x100-byte header on the disc.
  mem::store_be32(&image[0x420], static_cast<u32>(image.size() - 0x80));
  ScratchDir dir;
  test_disc::write_file(dir / "cut.iso", image);
  auto opened = disc::open_disc_image(dir / "cut.iso");
  // The image still opens, since the bad offset matters only once the executable is read.
  ASSERT_TRUE(opened);
  auto dol = disc::open_disc(opened.value());
  ASSERT_FALSE(dol);
  // The failed read is reported as a Disc error, not as InvalidDol or WrongExecutable: there are
  // no complete bytes to hash or parse.
  ASSERT_TRUE(std::holds_alternative<disc::DiscError::Disc>(dol.error().payload));
  EXPECT_EQ(dol.error().text(),
            fmt::format("the main executable's header at 0x{:X} lies past the end of the disc", image.size() - 0x80));
}

}  // namespace
}  // namespace korv::disc_tests
