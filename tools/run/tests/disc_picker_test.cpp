// The disc-image picker of a start without arguments, answered through the
// fake dialogs, on images of the right game and of another one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "disc/check.h"
#include "fake_dialogs.h"
#include "run/disc_picker.h"
#include "run/settings_folder.h"
#include "sdk/card_format.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

namespace fs = std::filesystem;

// Each picker message ends with this text; a lost or refused image only puts a note in front of
// it.
const std::string kWelcome =
    "korvane plays Vorsh Vantor from your own copy of the game.\n\n"
    "Choose a disc image of Vantor, NTSC version 1.02 (game ID VNTR77, revision 2), such as an .iso or .rvz file. "
    "korvane remembers it, so you only do this once.";

// Binary mode keeps line endings and card bytes as they are on disk. A file that can't be opened
// reads as an empty string.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller goes on.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A disc header alone: enough for the image check.
void write_header_image(const fs::path& path, const char (&game_id)[7], u8 revision) {
  std::string image(0x8000, '\0');
  // The array holds six characters and a terminator, so exactly six bytes are replaced and the
  // image keeps its size.
  image.replace(0, 6, game_id);
  // Byte 6, between the game ID and the revision, stays zero.
  image[7] = char(revision);
  // Unsigned because values such as 0xC2 don't fit a signed char and would be refused as narrowing
  // in the braces.
  const unsigned char magic[] = {0xC2, 0x33, 0x9F, 0x3D};
  for (int i = 0; i < 4; ++i) image[0x1C + i] = char(magic[i]);
  write_text(path, image);
}

// Gives each test an empty root with one acceptable image and one of another game, scripted
// dialogs and a clock it can set. The settings folder is named but not created, so a test that
// doesn't make it sees a first start.
class DiscPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an interrupted earlier run may have left, since a stale disc.txt or card.raw
    // would change what the picker does.
    fs::remove_all(root);
    fs::create_directories(root);
    write_header_image(good, disc::kExpectedGameId, disc::kExpectedRevision);
    write_header_image(other, "QXZT01", 0);
  }
  void TearDown() override { fs::remove_all(root); }

  std::variant<std::vector<std::string>, PickerQuit> pick() {
    // The check returns nothing for an image that can be played and the error text otherwise,
    // which the picker puts into its refusal. The clock reads the member at each call, so a test
    // can change the time between two picks.
    const PickerServices services{dialogs,
                                  [](const fs::path& path) -> std::optional<std::string> {
                                    const auto disc = disc::probe_disc_image(path);
                                    if (disc) return std::nullopt;
                                    return disc.error().text();
                                  },
                                  [this] { return now; }};
    return choose_disc_image("korv-run", folder, services);
  }

  // The argument list of a start without a recordings folder, program name first; tests with such
  // a folder append to it.
  std::vector<std::string> expected_args(const fs::path& disc) const {
    return {"korv-run", disc.string(), "--window", "--card", (folder / "card.raw").string()};
  }

  // The note is the only part that differs between the picker's questions, so level, title and
  // buttons are checked here for all of them.
  void expect_welcome(const ShownMessage& shown, const std::string& note) const {
    EXPECT_EQ(shown.level, MessageLevel::info);
    EXPECT_EQ(shown.title, "korvane");
    EXPECT_EQ(shown.text, note + kWelcome);
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Browse\u2026", "Quit"}));
  }

  // Members are initialised in declaration order, so root has to stay above the paths built from
  // it.
  const fs::path root = testing::temp_path("korv_picker");
  const fs::path folder = root / "korvane";
  const fs::path good = root / "vantor.iso";
  const fs::path other = root / "other game.iso";
  FakeDialogs dialogs;
  // 2024-03-09 07:05:01 UTC, which gives the recording name expected further down.
  std::chrono::system_clock::time_point now{std::chrono::seconds(1709967901)};
};

TEST_F(DiscPickerTest, ARememberedGoodImageIsUsedWithoutADialogAndKeptTrimmed) {
  fs::create_directories(folder);
  // The blanks, tab and line ending around the path stand for a hand-edited file; the picker must
  // trim them before it opens the image.
  write_text(folder / "disc.txt", " \t" + good.string() + "\r\n ");
  const auto picked = pick();
  ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(picked));
  EXPECT_EQ(std::get<std::vector<std::string>>(picked), expected_args(good));  // five, no recordings folder
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.choosers.empty());
  // The file is written back even though no question was asked, now holding only the path.
  EXPECT_EQ(file_text(folder / "disc.txt"), good.string());
  // No card.raw existed, so the picker makes one whose bytes are those of a freshly formatted
  // card.
  const std::vector<u8> card = sdk::format_memory_card();
  EXPECT_EQ(file_text(folder / "card.raw"), std::string(card.begin(), card.end()));
}

TEST_F(DiscPickerTest, AMovedImageIsAskedForAgainNamingTheOldPath) {
  fs::create_directories(folder);
  const fs::path moved = root / "moved.iso";
  // Nothing is ever created at this path, so the remembered image fails to open.
  write_text(folder / "disc.txt", moved.string());
  // Answers are button positions: 0 is Browse and 1 is Quit.
  dialogs.answers = {0};
  dialogs.files = {good};
  const auto picked = pick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  expect_welcome(dialogs.messages[0],
                 "The disc image korvane played before can't be opened anymore:\n" + moved.string() + "\n\n");
  ASSERT_EQ(dialogs.choosers.size(), 1u);
  EXPECT_EQ(dialogs.choosers[0].title, "Choose your Vorsh Vantor disc image (NTSC 1.02)");
  using Filters = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(dialogs.choosers[0].filters,
            (Filters{{"Disc images", {"iso", "gcm", "rvz", "ciso", "gcz", "wbfs", "nfs"}}, {"All files", {"*"}}}));
  EXPECT_EQ(std::get<std::vector<std::string>>(picked), expected_args(good));
  EXPECT_EQ(file_text(folder / "disc.txt"), good.string());
}

TEST_F(DiscPickerTest, AnotherGameIsRefusedWithTheCheckTextAndCancellingKeepsTheNote) {
  // Three rounds of Browse: the wrong game is refused, the file chooser is cancelled, and the good
  // image ends the loop.
  dialogs.answers = {0, 0, 0};
  dialogs.files = {other, std::nullopt, good};
  const auto picked = pick();
  ASSERT_EQ(dialogs.messages.size(), 3u);
  expect_welcome(dialogs.messages[0], "");  // no disc.txt: no note
  const std::string refused =
      other.string() + " isn't a disc korvane can play (not Vantor NTSC 1.02: found QXZT01 revision 0).\n\n";
  expect_welcome(dialogs.messages[1], refused);
  expect_welcome(dialogs.messages[2], refused);  // after the cancel
  EXPECT_EQ(dialogs.choosers.size(), 3u);
  EXPECT_EQ(std::get<std::vector<std::string>>(picked), expected_args(good));
}

TEST_F(DiscPickerTest, QuittingOrClosingTheMessageWritesNothing) {
  // Position 1 is the Quit button, and an empty answer is a message closed without a button. Both
  // must end the picker before it creates the settings folder.
  for (const std::optional<std::size_t> answer : {std::optional<std::size_t>(1), std::optional<std::size_t>()}) {
    dialogs.answers = {answer};
    EXPECT_TRUE(std::holds_alternative<PickerQuit>(pick()));
    EXPECT_TRUE(dialogs.choosers.empty());
    EXPECT_FALSE(fs::exists(folder));
  }
}

TEST_F(DiscPickerTest, AnExistingCardIsNeverTouched) {
  fs::create_directories(folder);
  // Not even a valid card, so the unchanged text shows that the picker goes by the file's
  // existence and neither checks nor reformats it.
  write_text(folder / "card.raw", "not a card at all");
  write_text(folder / "disc.txt", good.string());
  pick();
  EXPECT_EQ(file_text(folder / "card.raw"), "not a card at all");
}

TEST_F(DiscPickerTest, ARecordingsFolderAddsANewRecordingNamedByTheUtcTime) {
  // The folder's existence alone turns recording on; no argument or setting is involved.
  fs::create_directories(folder / "recordings");
  write_text(folder / "disc.txt", good.string());
  std::vector<std::string> with_recording = expected_args(good);
  with_recording.push_back("--record");
  with_recording.push_back((folder / "recordings" / "2024-03-09_07-05-01.inputs").string());
  EXPECT_EQ(std::get<std::vector<std::string>>(pick()), with_recording);

  now = std::chrono::system_clock::time_point(-std::chrono::hours(24 * 400));  // a clock set before 1970
  // Times before 1970 are held at the epoch, so the name stays in its usual form.
  with_recording.back() = (folder / "recordings" / "1970-01-01_00-00-00.inputs").string();
  EXPECT_EQ(std::get<std::vector<std::string>>(pick()), with_recording);
}

TEST_F(DiscPickerTest, FilesThatCannotBeWrittenAreShownAndPassedOver) {
  const fs::path blocked = root / "a file";
  write_text(blocked, "");
  // The parent is a regular file, so creating the folder fails whatever rights the user has.
  const fs::path unwritable = blocked / "korvane";  // inside a file: no folder can be made
  dialogs.answers = {0};
  dialogs.files = {good};
  // This check accepts any path, which leaves the writes as the only thing that can fail.
  const PickerServices services{dialogs, [](const fs::path&) { return std::optional<std::string>(); },
                                [this] { return now; }};
  const auto picked = choose_disc_image("korv-run", unwritable, services);
  // The welcome comes first, then the failed card and then the failed settings, one message for
  // each.
  ASSERT_EQ(dialogs.messages.size(), 3u);
  const std::string card_failure = "Couldn't make a memory card at " + (unwritable / "card.raw").string() + ": ";
  const std::string settings_failure = "Couldn't keep settings in " + unwritable.string() + ": ";
  const std::pair<ShownMessage, std::string> failures[] = {{dialogs.messages[1], card_failure},
                                                            {dialogs.messages[2], settings_failure}};
  for (const auto& [shown, prefix] : failures) {
    EXPECT_EQ(shown.level, MessageLevel::error);
    EXPECT_EQ(shown.title, "korvane");
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(shown.text.starts_with(prefix)) << shown.text;
    EXPECT_GT(shown.text.size(), prefix.size());  // the system's reason
  }
  // Position 1 of the arguments is the disc image, right after the program name.
  EXPECT_EQ(std::get<std::vector<std::string>>(picked)[1], good.string());  // the run goes on
}

TEST(DiscPicker, AProcessWithAnyArgumentIsLeftAlone) {
  // The program name doesn't count as an argument, but --fields does, so the result is empty and
  // the command line is used as given.
  const std::vector<std::string> args{"korv-run", "--fields"};
  EXPECT_FALSE(pick_disc_image(args));
}

TEST(SettingsFolder, IsTheFirstConfigurationDirectorySet) {
  using Env = std::map<std::string, fs::path>;
  // APPDATA comes before XDG_CONFIG_HOME, which comes before HOME. Only HOME gets .config added,
  // and with none set the folder lies in the current directory.
  const struct {
    Env env;
    fs::path folder;
  } cases[] = {
      {{{"APPDATA", "/a"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/a/korvane"},
      {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/korvane"},
      {{{"HOME", "/h"}}, "/h/.config/korvane"},
      {{}, "./korvane"},
      {{{"APPDATA", ""}, {"HOME", "/h"}}, "korvane"},  // an empty value counts as set
  };
  for (const auto& c : cases) {
    // An unset variable gives nullopt and an empty one an empty path. The difference matters: the
    // first falls through to the next variable, the second ends the search.
    const fs::path folder = settings_folder([&](const char* name) -> std::optional<fs::path> {
      const auto found = c.env.find(name);
      if (found == c.env.end()) return std::nullopt;
      return found->second;
    });
    EXPECT_EQ(folder, c.folder);
  }
}

TEST(SettingsFolder, RecordingsAreNamedByTheUtcDateAndTime) {
  using std::chrono::seconds;
  // Fractions of a second are dropped, so 999 ms past 23:59:59 on a leap day stays on that day.
  // One millisecond before 1970 gives the epoch too, where plain rounding down would name the last
  // second of 1969.
  const struct {
    std::chrono::system_clock::duration since_1970;
    const char* name;
  } cases[] = {
      {seconds(0), "1970-01-01_00-00-00.inputs"},
      {seconds(1709967901), "2024-03-09_07-05-01.inputs"},
      {seconds(951868799) + std::chrono::milliseconds(999), "2000-02-29_23-59-59.inputs"},
      {seconds(4102444800), "2100-01-01_00-00-00.inputs"},
      {-std::chrono::milliseconds(1), "1970-01-01_00-00-00.inputs"},
      {-seconds(86400 * 365), "1970-01-01_00-00-00.inputs"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(recording_file_name(std::chrono::system_clock::time_point(c.since_1970)), c.name);
}

}  // namespace
}  // namespace korv::run
