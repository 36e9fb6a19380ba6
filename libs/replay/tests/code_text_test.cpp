// Code texts: groups and their switches, comments, and the refusals by line.
#include <gtest/gtest.h>

#include <string>

#include "replay/code_text.h"
#include "replay/embedded_codes.h"

namespace korv::replay {
namespace {

// Feeds literal code texts to parse_code_text and checks which side of the returned variant comes
// back. Accepted text yields codes in text order, each with its group's switch already applied;
// refused text yields one description that starts with a line number. The last test runs the
// built-in texts through their accessors.
TEST(CodeText, ReadsGroupsWithTheirSwitches) {
  // The text mixes CRLF and LF endings, a tab as separator, lower-case hex, an indented comment
  // and switches in different letter cases. None of these may change the result.
  const auto parsed = parse_code_text(
      "; codes before any group are on\n"
      "04001000 00000001\r\n"
      "\n"
      "[Recording]\n"
      "  # the recording codes\n"
      "enabled = No\n"
      "C216E74C 00000001\n"
      "3c608017 00000000\n"
      "[General: Name Tags]\n"
      "Enabled=TRUE\n"
      "06002000\t00000003\n"
      "41424300 00000000\n"
      "[Off again]\n"
      "04003000 00000002\n"
      "enabled = 0\n");
  // The streamed std::get runs only when the assertion fails; on success the variant holds codes
  // and that std::get would throw.
  ASSERT_TRUE(std::holds_alternative<std::vector<PatchCode>>(parsed)) << std::get<CodeListError>(parsed).description;
  const auto& codes = std::get<std::vector<PatchCode>>(parsed);
  // Six lines of hex words make four codes, since the insert and the type 06 code each take the
  // following line as data.
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[0].first, 0x04001000u);
  EXPECT_TRUE(codes[0].enabled);
  EXPECT_EQ(codes[1].first, 0xC216E74Cu);
  EXPECT_EQ(codes[1].data, (std::vector<u32>{0x3C608017, 0}));
  EXPECT_FALSE(codes[1].enabled);
  EXPECT_EQ(codes[2].type(), 0x06);
  EXPECT_TRUE(codes[2].enabled);
  // A switch anywhere in its group holds for the whole group.
  EXPECT_FALSE(codes[3].enabled);
}

TEST(CodeText, RefusesWhatIsNoCodeTextByLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"04001000 0000001\n", "line 1: neither a code line, a group nor a setting"},
      {"04001000 00000001 00000002\n", "line 1: neither a code line, a group nor a setting"},
      {"0400100G 00000001\n", "line 1: neither a code line, a group nor a setting"},
      {"\n[Group\n", "line 2: a group name without its \"]\""},
      {"[G]\nauthor = someone\n", "line 2: unknown setting \"author\""},
      {"[G]\nenabled = maybe\n", "line 2: enabled = maybe: not yes or no"},
      {"[G]\nC2001000 00000000\n", "line 2: code C2001000 00000000: an insert of no lines"},
      {"[G]\nC2001000 00000002\n60000000 00000000\n[H]\n60000000 00000000\n",
       "line 2: code C2001000 00000002: 2 data lines, the list ends after 1"},
      {"04001000 00000001\nFF000000 00000000\n", "line 2: an end code (lists get theirs where they are served)"},
      {"05800000 00000001\n", "line 1: code 05800000 00000001: writes outside guest RAM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parse_code_text(c.text);
    ASSERT_TRUE(std::holds_alternative<CodeListError>(parsed));
    EXPECT_EQ(std::get<CodeListError>(parsed).description, c.error);
  }
}

TEST(CodeText, BuiltInTextsParse) {
  // The check is that neither accessor throws; the lists they return are not looked at.
  EXPECT_NO_THROW(bootloader_codes());
  EXPECT_NO_THROW(playback_codes());
}

}  // namespace
}  // namespace korv::replay
