// The fatal-error hook of a start without arguments: what the run wrote is
// flushed before the dialog shows why it stopped; a card in use is passed
// over rather than waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>
#include <variant>

#include "fake_dialogs.h"
#include "run/inputs.h"
#include "run/vozaz_dialog.h"
#include "sdk/card_slot.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

namespace fs = std::filesystem;

// A card with one change that its writer leaves alone for a long while.
std::shared_ptr<sdk::CardSlot> changed_card(const fs::path& path) {
  auto opened = sdk::open_memory_card(path, {std::chrono::seconds(60), std::chrono::seconds(60)});
  // std::get throws when the open gave its other alternative, so a card that cannot be opened ends
  // the test here.
  auto card = std::get<std::shared_ptr<sdk::CardSlot>>(std::move(opened));
  {
    std::lock_guard held(card->image->lock);
    card->image->bytes[0] = 0x5A;
  }
  sdk::card_mark_changed(*card);
  return card;
}

// A missing file counts as 0 bytes, so a size of 0 means that nothing was written, whether or not
// the file exists.
uintmax_t size_of(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

class VozazDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    previous = set_fatal_hook(vozaz_hook(dialogs));
  }
  void TearDown() override {
    set_fatal_hook(previous);
    fs::remove_all(dir);
  }

  const fs::path dir = testing::temp_path("korv_vozaz_dialog");
  FakeDialogs dialogs;
  FatalHook previous;
};

TEST_F(VozazDialogTest, FlushesCardsAndTheRecordingThenTellsWhy) {
  const fs::path card_path = dir / "card.raw", recording = dir / "run.inputs";
  const auto card = changed_card(card_path);
  create_recording_file(recording.string(), std::nullopt, false);
  ASSERT_EQ(size_of(recording), 0u);  // the header waits in the buffer
  // The sizes are checked while the message is up: checks placed after the fatal call would also
  // pass if the flush came after the dialog.
  dialogs.on_message = [&] {
    EXPECT_EQ(size_of(card_path), sdk::kCardSize);
    EXPECT_EQ(size_of(recording), 21u);
  };

  EXPECT_EQ(testing::fatal_text_of([] { vozaz("the disc drive gave up"); }), "the disc drive gave up");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].level, MessageLevel::error);
  EXPECT_EQ(dialogs.messages[0].title, "korvane");
  EXPECT_EQ(dialogs.messages[0].buttons, std::vector<std::string>{"OK"});
  // regex_match takes the whole text; the .* covers the directories of the source path, and the
  // digits stand for a line number that may move.
  EXPECT_TRUE(std::regex_match(dialogs.messages[0].text,
                               std::regex("korvane stopped: .*vozaz_dialog_test\\.cpp:[0-9]+: the disc drive gave up")))
      << dialogs.messages[0].text;
}

TEST_F(VozazDialogTest, AQuietStopShowsNothing) {
  try {
    stop_quietly();
  } catch (const QuietStop&) {
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(VozazDialogTest, ACardInUseIsSkippedWithoutWaiting) {
  const auto busy = changed_card(dir / "busy.raw");
  const auto free = changed_card(dir / "free.raw");
  std::mutex m;
  std::condition_variable cv;
  bool holding = false, done = false;
  std::thread writer([&] {
    std::lock_guard in_use(busy->writer->lock);
    // in_use is taken before holding is set, and the wait gives up only m while it sleeps, so the
    // busy card's writer lock stays held until done.
    std::unique_lock lock(m);
    holding = true;
    cv.notify_all();
    cv.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock lock(m);
    // Without this wait the fatal call could run before the thread has the lock, and busy.raw
    // could be written like free.raw.
    cv.wait(lock, [&] { return holding; });
  }
  testing::fatal_text_of([] { vozaz("stop"); });
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(size_of(dir / "busy.raw"), 0u);
  EXPECT_EQ(size_of(dir / "free.raw"), sdk::kCardSize);
  {
    // done is set under m so that the wake-up cannot fall between the thread's test of it and its
    // sleep; the join must come before the locals it uses go.
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_all();
  writer.join();
}

}  // namespace
}  // namespace korv::run
