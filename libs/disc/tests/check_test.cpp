// The check of an image's game and release, and the texts of disc errors.
#include <gtest/gtest.h>

#include "disc/check.h"
#include "disc/open_disc.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using disc::DiscError;

// A small disc of the standard layout with the header bytes 0-7 replaced.
std::filesystem::path disc_with_header(const ScratchDir& dir, const std::string& first8) {
  // Only the header matters to these tests, so the standard disc's file list is emptied and
  // image_size set to 0 before the build.
  test_disc::DiscSpec spec = test_disc::standard_disc_spec();
  spec.files.clear();
  spec.image_size = 0;
  std::vector<u8> image = test_disc::build_disc(spec).image;
  // Overwrites bytes 0-5 (the game's id), 6 (the disc number) and 7 (the revision). The length
  // isn't checked, so callers pass exactly 8 bytes; the rest of the header stays as built, and the
  // image still opens as a disc.
  std::copy(first8.begin(), first8.end(), image.begin());
  std::filesystem::path path = dir / "disc.iso";
  // Each call with the same directory replaces the same disc.iso, so an image has to be probed
  // before the next one is made.
  test_disc::write_file(path, image);
  return path;
}

TEST(CheckTest, TheReleaseIsAccepted) {
  auto disc = disc::probe_disc_image(image_path("plain.iso"));
  ASSERT_TRUE(disc) << disc.error().text();
  // The 0x440 bytes take in the word at 0x420 that locates the main executable.
  EXPECT_EQ(disc.value().header().size(), 0x440u);
  // The disc number (byte 6) is not looked at.
  ScratchDir dir;
  EXPECT_TRUE(disc::probe_disc_image(disc_with_header(dir, std::string("VNTR77\x01\x02", 8))));
}

TEST(CheckTest, OtherGamesAndReleases) {
  struct Case {
    std::string header;  // bytes 0-7
    const char* text;
  };
  // The explicit length 8 keeps the zero bytes that would end a C string, and the split literals
  // stop a hex escape from swallowing the 7 after it. The id is printed if its six bytes are valid
  // UTF-8: C3 A9 passes, while a lone FF, the overlong C0 80, the surrogate ED A0 80 and an E2 cut
  // off by the id's end give [invalid]. The revision is an unsigned byte, so 0xFF prints as 255.
  const Case cases[] = {
      {std::string("VNTR77\0\x01", 8), "not Vantor NTSC 1.02: found VNTR77 revision 1"},
      {std::string("VNTR77\0\x03", 8), "not Vantor NTSC 1.02: found VNTR77 revision 3"},
      {std::string("GKRT01\0\0", 8), "not Vantor NTSC 1.02: found GKRT01 revision 0"},
      {std::string("VNTR78\0\x02", 8), "not Vantor NTSC 1.02: found VNTR78 revision 2"},
      {std::string("VNT\xC3\xA9" "7\0\x02", 8), "not Vantor NTSC 1.02: found VNT\xC3\xA9" "7 revision 2"},
      {std::string("VNTR7\xFF\0\x02", 8), "not Vantor NTSC 1.02: found [invalid] revision 2"},
      {std::string("\xC0\x80NTR7\0\xFF", 8), "not Vantor NTSC 1.02: found [invalid] revision 255"},
      {std::string("VN\xED\xA0\x80" "7\0\x02", 8), "not Vantor NTSC 1.02: found [invalid] revision 2"},
      {std::string("VNTR7\xE2\0\x02", 8), "not Vantor NTSC 1.02: found [invalid] revision 2"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    auto disc = disc::probe_disc_image(disc_with_header(dir, c.header));
    ASSERT_FALSE(disc) << c.text;
    EXPECT_TRUE(std::holds_alternative<DiscError::WrongGame>(disc.error().payload));
    EXPECT_EQ(disc.error().text(), c.text);
  }
}

TEST(CheckTest, ImagesThatDoNotOpen) {
  ScratchDir dir;
  auto missing = disc::probe_disc_image(dir / "none.iso");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "No such file or directory");
  // 2000 bytes reach well past the word at 0x1C, and 'x' is 0x78, hence the 0x78787878 in the
  // message.
  test_disc::write_file(dir / "notes.txt", std::vector<u8>(2000, 'x'));
  auto text_file = disc::probe_disc_image(dir / "notes.txt");
  ASSERT_FALSE(text_file);
  EXPECT_TRUE(std::holds_alternative<DiscError::Disc>(text_file.error().payload));
  EXPECT_EQ(text_file.error().text(),
            "not a disc image of this console (the word at 0x1C is 0x78787878, not 0xC2339F3D)");
}

TEST(CheckTest, ErrorTexts) {
  const std::string expected(disc::kExpectedMainDolSha1);
  // Errors are built directly, with no image behind them. An unmapped address is padded to eight
  // hex digits (0x1234 becomes 0x00001234), while the access length is decimal.
  const std::pair<DiscError, std::string> cases[] = {
      {{DiscError::Disc{"disc.rvz: the RVZ header fails its SHA-1 check"}},
       "disc.rvz: the RVZ header fails its SHA-1 check"},
      {{DiscError::Io{{disc::IoError::Kind::unexpected_eof, "failed to fill whole buffer"}}},
       "failed to fill whole buffer"},
      {{DiscError::Unmapped{0x81800000, 4}}, "unmapped access of 4 bytes at 0x81800000"},
      {{DiscError::Unmapped{0x1234, 32}}, "unmapped access of 32 bytes at 0x00001234"},
      {{DiscError::WrongGame{"VNTR77", 1}}, "not Vantor NTSC 1.02: found VNTR77 revision 1"},
      {{DiscError::WrongExecutable{"da39a3ee5e6b4b0d3255bfef95601890afd80709"}},
       "main.dol has SHA-1 da39a3ee5e6b4b0d3255bfef95601890afd80709, expected " + expected},
      {{DiscError::InvalidDol{"header is truncated"}}, "invalid DOL: header is truncated"},
      {{DiscError::InvalidFst{"an entry lies past the end"}}, "invalid file system table: an entry lies past the end"},
      {{DiscError::NoFile{"audio/us/title.hps"}}, "no file at audio/us/title.hps on the disc"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text);
}

}  // namespace
}  // namespace korv::disc_tests
