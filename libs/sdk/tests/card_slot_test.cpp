// Opening memory-card files and the card's command protocol.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "files/host_file.h"
#include "sdk/card_slot.h"
#include "sdk/tests/card_test_files.h"
#include "base/ints.h"

namespace korv::sdk {
namespace {

using testing::read_file;
using testing::ScratchDir;
using testing::write_file;

// Only flushes write these cards back.
constexpr CardWriterTiming kFlushOnly{std::chrono::hours(1), std::chrono::hours(1)};

// A failed open is recorded without ending the test and gives null, so callers assert the slot
// before they use it.
std::shared_ptr<CardSlot> open_ok(const std::optional<std::filesystem::path>& path) {
  auto opened = open_memory_card(path, kFlushOnly);
  if (auto* error = std::get_if<CardOpenError>(&opened)) {
    ADD_FAILURE() << error->text;
    return nullptr;
  }
  return std::get<std::shared_ptr<CardSlot>>(opened);
}

// Returns a copy made under the image's lock, so the comparison that follows runs with the lock
// free.
std::vector<u8> image_of(const CardSlot& slot) {
  std::lock_guard held(slot.image->lock);
  return slot.image->bytes;
}

// The i >> 11 term adds one per 2 KiB: i * 7 alone repeats every 256 bytes, but byte 0 is 0 and
// byte 0x800 is 1. A read that is off by whole 2 KiB blocks is therefore noticed anywhere in the
// card.
std::vector<u8> pattern(std::size_t n) {
  std::vector<u8> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = u8(i * 7 + (i >> 11));
  return bytes;
}

// Select, send, deselect; true when the command changed the image.
bool run(CardSlot& slot, std::vector<u8> command) {
  card_select(slot);
  card_write(slot, command);
  const bool changed = card_execute(slot);
  // Marking comes after the execute and only for a change; until then the status still shows the
  // change in progress.
  if (changed) card_mark_changed(slot);
  return changed;
}

// Reads the reply without card_execute: the reply follows from the command bytes sent and the read
// position.
std::vector<u8> answer(CardSlot& slot, std::vector<u8> command, u32 count) {
  card_select(slot);
  card_write(slot, command);
  return card_read(slot, count);
}

TEST(CardOpen, FileSizesAreCutOrFilledToTheCardSize) {
  struct Case {
    const char* name;
    std::optional<std::size_t> size;  // none: no file
  };
  // The short and long files miss the card size by one byte each way: the first must gain a single
  // 0xFF at the end, the second must lose its last byte.
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"short", 0x7FFFF}, Case{"exact", 0x80000},
                        Case{"long", 0x80001}, Case{"empty", 0}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const auto path = dir / "card.raw";
    const std::vector<u8> file = pattern(c.size.value_or(0));
    if (c.size) write_file(path, file);

    // Starts blank and lays the file's bytes over it, so a missing or empty file leaves 0xFF
    // throughout.
    std::vector<u8> expected(kCardSize, 0xFF);
    std::copy_n(file.begin(), std::min<std::size_t>(file.size(), kCardSize), expected.begin());
    const auto slot = open_ok(path);
    ASSERT_TRUE(slot);
    EXPECT_EQ(image_of(*slot), expected);
    EXPECT_EQ(slot->status, 0x41);
    EXPECT_EQ(slot->interrupt_enable, 0);
    ASSERT_TRUE(slot->writer);
    // For the missing file both sides are empty, because read_file gives no bytes when it cannot
    // open the path.
    EXPECT_EQ(read_file(path), file) << "opening writes nothing";

    // The next write-back stores exactly the card's bytes.
    ASSERT_TRUE(run(*slot, {0xF2, 0, 0, 0, 0, 0xAB}));
    // Opcode 0xF2, four zero address bytes and one data byte program offset 0. After the flush the
    // file has the full card size, whatever length it had before.
    expected[0] = 0xAB;
    flush_memory_cards();
    EXPECT_EQ(read_file(path), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "card.tmp"));
  }
}

TEST(CardOpen, NoPathIsABlankCardWithoutWriter) {
  const auto slot = open_ok(std::nullopt);
  ASSERT_TRUE(slot);
  EXPECT_EQ(image_of(*slot), std::vector<u8>(kCardSize, 0xFF));
  EXPECT_FALSE(slot->writer);
  // Erasing a card that is already blank still counts as a change.
  ASSERT_TRUE(run(*slot, {0xF4, 0, 0}));  // changes go nowhere
}

// Files that exist but are no card file are refused at once, and nothing is
// ever written to them; a named pipe is not waited on.
TEST(CardOpen, UnreadableFileIsAnErrorAndIsNeverWritten) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::filesystem::path path;
    std::string text;
  };
  // A folder exists but cannot serve as a card; the empty path must report the system's own "no
  // such file" text instead of counting as a missing card that starts blank.
  std::vector<Case> cases = {{dir / "folder", files::kNotARegularFile},
                             {"", std::generic_category().message(ENOENT)}};
#ifndef _WIN32
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test here.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  cases.push_back({dir / "pipe", files::kNotARegularFile});
  // This device never reaches an end of file, so reading it whole would not finish.
  cases.push_back({"/dev/zero", files::kNotARegularFile});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto opened = open_memory_card(c.path, kFlushOnly);
    ASSERT_TRUE(std::holds_alternative<CardOpenError>(opened));
    EXPECT_EQ(std::get<CardOpenError>(opened).text, c.text);
  }
  // Gives a card that was wrongly kept after a refused open the chance to write, before the folder
  // is checked for leftovers.
  flush_memory_cards();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), ::testing::AnyOf("folder", "pipe"));
  // The empty path with its extension replaced would be ".tmp" in the working directory, outside
  // the scratch folder.
  EXPECT_FALSE(std::filesystem::exists(".tmp"));
}

class CardProtocol : public ::testing::Test {
 protected:
  CardProtocol() {
    // The member initialiser below has already opened the slot when this body runs. The pattern
    // replaces the blank image so that wrong addresses and erases show up.
    std::lock_guard held(slot->image->lock);
    slot->image->bytes = pattern(kCardSize);
  }
  std::shared_ptr<CardSlot> slot = open_ok(std::nullopt);
};

TEST_F(CardProtocol, IdentifyIsIndexedByTheReadPosition) {
  EXPECT_EQ(answer(*slot, {0x00, 0x00}, 4), (std::vector<u8>{0, 0, 0, 4}));
  // The opcode alone is enough here, and the reply continues across reads: positions 0 to 2 give
  // zeros, position 3 gives the 4, and later ones give zeros again.
  card_select(*slot);
  card_write(*slot, std::vector<u8>{0x00});
  EXPECT_EQ(card_read(*slot, 3), (std::vector<u8>{0, 0, 0}));
  EXPECT_EQ(card_read(*slot, 4), (std::vector<u8>{4, 0, 0, 0}));
  EXPECT_EQ(slot->position, 7u);
}

TEST_F(CardProtocol, UnknownOrMissingCommandsReadZeros) {
  const std::vector<u8> zeros(6, 0);
  card_select(*slot);
  // Nothing has been sent since the select, so there is no opcode to answer.
  EXPECT_EQ(card_read(*slot, 6), zeros);
  EXPECT_EQ(answer(*slot, {0x99, 1, 2, 3, 4}, 6), zeros);
  EXPECT_EQ(answer(*slot, {0x52, 1, 2, 3}, 6), zeros) << "a read needs its four address bytes";
}

TEST_F(CardProtocol, ReadAddressUsesItsMasksAndWrapsWithinTheImage) {
  const std::vector<u8> image = pattern(kCardSize);
  // The expected bytes wrap by masking, which works because kCardSize, 0x80000, is a power of two.
  auto at = [&](u32 from, u32 n) {
    std::vector<u8> bytes;
    for (u32 i = 0; i < n; ++i) bytes.push_back(image[(from + i) & (kCardSize - 1)]);
    return bytes;
  };
  // c1 keeps 7 bits, c3 two, c4 seven; the sum wraps at the card's end.
  EXPECT_EQ(answer(*slot, {0x52, 0x01, 0x02, 0x03, 0x04}, 8), at(0x20000 + 0x400 + 0x180 + 0x04, 8));
  // Only bits that the masks drop are set here (0x80 in c1, 0xFC in c3, 0x80 in c4), so the
  // address is 0.
  EXPECT_EQ(answer(*slot, {0x52, 0x80, 0x00, 0xFC, 0x80}, 8), at(0, 8));
  // The parts are c1 << 17, c2 << 9, c3 << 7 and c4: 0x60000 + 0x1FE00 + 0x180 + 0x7C = 0x7FFFC.
  EXPECT_EQ(answer(*slot, {0x52, 0x03, 0xFF, 0x03, 0x7C}, 8), at(0x7FFFC, 8));  // 4 bytes, then offset 0
  // The position of earlier reads moves the address on.
  card_select(*slot);
  card_write(*slot, std::vector<u8>{0x52, 0x00, 0x01, 0x00, 0x00});
  (void)card_read(*slot, 5);
  // c2 = 1 gives 0x200, and the five bytes already read make this read begin at 0x205.
  EXPECT_EQ(card_read(*slot, 3), at(0x200 + 5, 3));
}

TEST_F(CardProtocol, ProgramCopiesAtMost128BytesAndStopsAtTheCardEnd) {
  struct Case {
    const char* name;
    std::vector<u8> address;  // c1..c4
    // The image offset the address decodes to, then the data bytes sent and how many of them are
    // stored.
    u32 target;
    u32 data;
    u32 changed;
  };
  // The addresses decode as for reads, but with two bits of c1. In the second case 16 bytes remain
  // after 0x7FFF0, so 48 of the 64 are dropped and do not wrap to offset 0. In the last, 0xFE
  // keeps 2, giving 0x100, and 0xFF keeps 0x7F, together 0x17F.
  for (const Case& c : {Case{"200 bytes", {0x00, 0x10, 0x00, 0x00}, 0x2000, 200, 128},
                        Case{"near the end", {0x03, 0xFF, 0x03, 0x70}, 0x7FFF0, 64, 16},
                        Case{"c1 keeps two bits", {0xFD, 0x00, 0x00, 0x00}, 0x20000, 4, 4},
                        Case{"c3 and c4 masks", {0x00, 0x00, 0xFE, 0xFF}, 0x17F, 2, 2}}) {
    SCOPED_TRACE(c.name);
    // The cases share one slot, so each starts from the image the earlier ones left behind.
    std::vector<u8> expected = image_of(*slot);
    std::vector<u8> command = {0xF2};
    command.insert(command.end(), c.address.begin(), c.address.end());
    for (u32 i = 0; i < c.data; ++i) command.push_back(u8(0xC0 ^ i));
    for (u32 i = 0; i < c.changed; ++i) expected[c.target + i] = u8(0xC0 ^ i);
    EXPECT_TRUE(run(*slot, command));
    EXPECT_EQ(image_of(*slot), expected);
  }
}

TEST_F(CardProtocol, EraseCommands) {
  std::vector<u8> expected = image_of(*slot);
  // Sector bits from c1 and c2, masked to an 8 KiB boundary.
  EXPECT_TRUE(run(*slot, {0xF1, 0x01, 0x13}));
  // 0x01 << 17 plus 0x13 << 9 is 0x22600; dropping the bits below 8 KiB gives the sector at
  // 0x22000.
  std::fill_n(expected.begin() + 0x22000, 0x2000, 0xFF);
  EXPECT_EQ(image_of(*slot), expected);
  EXPECT_TRUE(run(*slot, {0xF4, 0x00, 0x00}));
  EXPECT_EQ(image_of(*slot), std::vector<u8>(kCardSize, 0xFF));
}

TEST_F(CardProtocol, ShortCommandsChangeNothing) {
  const std::vector<u8> before = image_of(*slot);
  // Each erase or program lacks at least its last needed byte. The last entry is a complete read,
  // which must not count as a change either.
  for (const std::vector<u8>& command :
       {std::vector<u8>{0xF1, 0x01}, {0xF2, 0, 0, 0}, {0xF4, 0}, {}, {0x52, 0, 0, 0, 0}}) {
    EXPECT_FALSE(run(*slot, command));
  }
  EXPECT_EQ(image_of(*slot), before);
  EXPECT_EQ(slot->status, 0x41);
}

TEST_F(CardProtocol, StatusAndInterruptEnable) {
  // The status byte repeats at every read position.
  EXPECT_EQ(answer(*slot, {0x83, 0x00}, 3), (std::vector<u8>(3, 0x41)));
  // A program shows no change in progress once it has been marked.
  card_select(*slot);
  card_write(*slot, std::vector<u8>{0xF2, 0, 0, 0, 0, 1});
  ASSERT_TRUE(card_execute(*slot));
  // 0xC1 is the idle 0x41 with bit 0x80 added; card_execute leaves that bit set until
  // card_mark_changed.
  EXPECT_EQ(slot->status, 0xC1);
  card_mark_changed(*slot);
  EXPECT_EQ(answer(*slot, {0x83, 0x00}, 1), (std::vector<u8>{0x41}));

  slot->status = 0xFF;
  // 0x89 puts the status back to 0x41 and reports no change to the image, so nothing is marked.
  EXPECT_FALSE(run(*slot, {0x89}));
  EXPECT_EQ(slot->status, 0x41);

  // Only the low bit of the argument is kept: 0x03 enables and 0x02 disables.
  EXPECT_FALSE(run(*slot, {0x81, 0x03}));
  EXPECT_EQ(slot->interrupt_enable, 1);
  EXPECT_FALSE(run(*slot, {0x81}));
  EXPECT_EQ(slot->interrupt_enable, 1) << "0x81 needs its argument byte";
  EXPECT_FALSE(run(*slot, {0x81, 0x02}));
  EXPECT_EQ(slot->interrupt_enable, 0);
}

TEST_F(CardProtocol, SelectStartsANewCommand) {
  card_select(*slot);
  // One byte short of a full erase. If the select kept these bytes, the 0x83 sent next would
  // complete F4 00 83 and wipe the card.
  card_write(*slot, std::vector<u8>{0xF4, 0});
  card_select(*slot);  // what was sent before is gone
  card_write(*slot, std::vector<u8>{0x83});
  EXPECT_FALSE(card_execute(*slot));
  // The command bytes are gone after the execute even though it changed nothing.
  EXPECT_TRUE(slot->command.borrow()->empty());
}

TEST(CardFlashIdOfSlot, ReadsTheHeaderOrGivesNone) {
  const auto slot = open_ok(std::nullopt);
  // The 254 header words of 0xFFFF sum to 0xFF02, which does not match the stored 0xFFFF.
  EXPECT_FALSE(card_flash_id(*slot)) << "a blank card has no valid header";
  {
    // The block releases the lock before card_flash_id runs; it is a plain mutex, which one thread
    // must not lock twice.
    std::lock_guard held(slot->image->lock);
    slot->image->bytes = format_memory_card();
  }
  const auto id = card_flash_id(*slot);
  ASSERT_TRUE(id);
  EXPECT_EQ(std::string(id->begin(), id->end()), "VUZUZAREZEDU");
}

}  // namespace
}  // namespace korv::sdk
