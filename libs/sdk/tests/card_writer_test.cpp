// Writing card images back: the writer thread's wait for a quiet moment, the
// temporary file and its rename, and the flushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <mutex>
#include <thread>

#include "base/ints.h"
#include "sdk/card_image.h"
#include "sdk/card_slot.h"
#include "sdk/tests/card_test_files.h"

namespace korv::sdk {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using testing::read_file;
using testing::ScratchDir;
using Clock = std::chrono::steady_clock;

std::shared_ptr<CardSlot> open_card(const std::filesystem::path& path, CardWriterTiming timing) {
  return std::get<std::shared_ptr<CardSlot>>(open_memory_card(path, timing));
}

// Programs byte 0 of the card with `value`, as a guest command would.
void change(CardSlot& slot, u8 value) {
  card_select(slot);
  card_write(slot, std::vector<u8>{0xF2, 0, 0, 0, 0, value});
  ASSERT_TRUE(card_execute(slot));
  card_mark_changed(slot);
}

u8 first_byte_on_disk(const std::filesystem::path& path) {
  const std::vector<u8> bytes = read_file(path);
  return bytes.size() == kCardSize ? bytes[0] : 0;
}

enum class Hold { for_a_moment, until_the_flush_is_over };

// A try-flush on this thread while another holds `lock`: for 5 ms, well
// inside the flush's tries, or until the flush has returned.
void try_flush_while_held(std::mutex& lock, Hold hold) {
  std::latch held(1);
  std::latch flushed(1);
  std::thread holder([&] {
    std::lock_guard locked(lock);
    held.count_down();
    if (hold == Hold::for_a_moment)
      std::this_thread::sleep_for(5ms);
    else
      flushed.wait();
  });
  held.wait();
  try_flush_memory_cards();
  flushed.count_down();
  holder.join();
}

TEST(CardTemporaryPath, ReplacesTheExtension) {
  EXPECT_EQ(card_temporary_path("dir/card.raw"), std::filesystem::path("dir/card.tmp"));
  EXPECT_EQ(card_temporary_path("dir/card"), std::filesystem::path("dir/card.tmp"));
  EXPECT_EQ(card_temporary_path("dir/card.tmp"), std::filesystem::path("dir/card.tmp.tmp"));
}

// A burst of changes closer together than the quiet time is written once,
// after its last change; the file never holds a state from inside the burst.
TEST(CardWriter, BurstIsWrittenOnceAfterItsLastChange) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const auto slot = open_card(path, {300ms, 10s});
  for (u8 i = 1; i <= 10; ++i) {
    change(*slot, i);
    std::this_thread::sleep_for(30ms);
    ASSERT_FALSE(std::filesystem::exists(path)) << "written during the burst, after change " << int(i);
  }
  const auto last = Clock::now();
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(path); }));
  EXPECT_GE(Clock::now() - last, 250ms);
  EXPECT_EQ(first_byte_on_disk(path), 10);
  EXPECT_FALSE(std::filesystem::exists(dir / "card.tmp"));
}

// Changes that never pause are still written, once the longest wait is over.
TEST(CardWriter, ContinuousChangesAreWrittenAfterTheLongestWait) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const auto slot = open_card(path, {300ms, 600ms});
  const auto begun = Clock::now();
  std::optional<Clock::duration> written_after;
  for (u8 i = 1; i < 100 && !written_after; ++i) {
    change(*slot, i);
    std::this_thread::sleep_for(30ms);
    if (std::filesystem::exists(path)) written_after = Clock::now() - begun;
  }
  ASSERT_TRUE(written_after) << "no write while the changes went on";
  EXPECT_GE(*written_after, 550ms);
  EXPECT_GE(first_byte_on_disk(path), 1);
}

TEST(CardWriter, FlushWritesAtOnceAndOnlyWhatChanged) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const auto slot = open_card(path, {1h, 1h});
  flush_memory_cards();
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
  change(*slot, 0x5A);
  EXPECT_FALSE(std::filesystem::exists(path));
  flush_memory_cards();
  EXPECT_EQ(first_byte_on_disk(path), 0x5A);
  std::filesystem::remove(path);
  flush_memory_cards();
  EXPECT_FALSE(std::filesystem::exists(path)) << "already written";
}

// Another thread holds the card's image, then its writer, until the flush is
// over: the card is skipped and not written; the next flush once both locks
// are free writes it.
TEST(CardWriter, TryFlushSkipsACardWhoseImageIsInUse) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const auto slot = open_card(path, {1h, 1h});
  change(*slot, 0x33);
  for (std::mutex* lock : {&slot->image->lock, &slot->writer->lock}) {
    try_flush_while_held(*lock, Hold::until_the_flush_is_over);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  try_flush_memory_cards();
  EXPECT_EQ(first_byte_on_disk(path), 0x33);
}

// Another thread holds the card's lock, as its writer does between waits: a
// moment is waited out; a hold that outlasts the tries is given up, and the
// card is written by the next flush once the lock is free.
TEST(CardWriter, TryFlushWaitsOutALockHeldForAMoment) {
  for (const bool for_a_moment : {true, false}) {
    SCOPED_TRACE(for_a_moment ? "held for a moment" : "held until the flush is over");
    ScratchDir dir;
    const auto path = dir / "card.raw";
    const auto slot = open_card(path, {1h, 1h});
    change(*slot, 0x44);
    try_flush_while_held(slot->writer->lock, for_a_moment ? Hold::for_a_moment : Hold::until_the_flush_is_over);
    if (for_a_moment) {
      EXPECT_EQ(first_byte_on_disk(path), 0x44);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
      try_flush_memory_cards();
      EXPECT_EQ(first_byte_on_disk(path), 0x44);
    }
  }
}

TEST(CardWriter, FailedWriteIsReportedAndNotRetried) {
  ScratchDir dir;
  const auto path = dir / "missing folder" / "card.raw";
  const auto slot = open_card(path, {1h, 1h});
  change(*slot, 1);
  ::testing::internal::CaptureStderr();
  flush_memory_cards();
  flush_memory_cards();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const std::string start = "memory card " + path.string() + ": ";
  ASSERT_THAT(printed, ::testing::HasSubstr(start));
  EXPECT_EQ(printed.find(start), printed.rfind(start)) << "tried once only";
#ifndef _WIN32
  EXPECT_THAT(printed, ::testing::HasSubstr(start + std::system_category().message(ENOENT) + "\n"));
#endif
}

// A card reached through symbolic links is updated where they end, and the
// links stay; the temporary file is made beside the card itself.
TEST(CardWriter, CardBehindALinkIsUpdatedAtTheLinksTarget) {
  ScratchDir dir;
  std::filesystem::create_directories(dir / "saves");
  std::filesystem::create_directories(dir / "links");
  testing::write_file(dir / "saves/card.raw", std::vector<u8>(kCardSize, 0x11));
  std::error_code error;
  std::filesystem::create_symlink("../saves/card.raw", dir / "links/relative.raw", error);
  if (!error) std::filesystem::create_symlink(dir / "links/relative.raw", dir / "links/card.raw", error);
  if (error) GTEST_SKIP() << "symbolic links cannot be made here: " << error.message();

  const auto slot = open_card(dir / "links/card.raw", {1h, 1h});
  EXPECT_EQ(slot->image->bytes[0], 0x11);
  change(*slot, 0x22);
  flush_memory_cards();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/card.raw"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "links/relative.raw"));
  EXPECT_EQ(first_byte_on_disk(dir / "saves/card.raw"), 0x22);
  EXPECT_FALSE(std::filesystem::exists(dir / "saves/card.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "links/card.tmp"));
}

// A read-only card is never written, even by a process that could, and
// says so once.
TEST(CardWriter, ReadOnlyCardIsLeftAsItWasWithOneMessage) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const std::vector<u8> kept(kCardSize, 0x11);
  testing::write_file(path, kept);
  namespace fs = std::filesystem;
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto slot = open_card(path, {1h, 1h});
  ::testing::internal::CaptureStderr();
  change(*slot, 0x22);
  flush_memory_cards();
  change(*slot, 0x33);
  flush_memory_cards();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "memory card " + path.string() + ": the file is read-only; the game's saves are not written to it\n");
  EXPECT_EQ(read_file(path), kept);
  EXPECT_FALSE(fs::exists(dir / "card.tmp"));
}

// A write-back that fails after the temporary file was written (here the
// rename, over a folder made where the card was) leaves no temporary file.
TEST(CardWriter, FailedWriteBackRemovesItsTemporaryFile) {
  ScratchDir dir;
  const auto path = dir / "card.raw";
  const auto slot = open_card(path, {1h, 1h});
  std::filesystem::create_directories(path / "inside");
  change(*slot, 1);
  ::testing::internal::CaptureStderr();
  flush_memory_cards();
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::StartsWith("memory card " + path.string() + ": "));
  EXPECT_FALSE(std::filesystem::exists(dir / "card.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
}

}  // namespace
}  // namespace korv::sdk
