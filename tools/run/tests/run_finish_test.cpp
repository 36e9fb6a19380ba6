// The end of a run with the renderer on threads of its own: the last frames
// are done before the summary line, and a render thread that failed still
// leaves the run's files flushed.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <variant>

#include "bare_sdk.h"
#include "base/payloads.h"
#include "gx/state.h"
#include "render/copy.h"
#include "render/thread.h"
#include "replay/device.h"
#include "run/game_interpreter.h"
#include "run/outcome.h"
#include "run/report.h"
#include "run/verification.h"
#include "sdk/card_slot.h"
#include "sdk/gp.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

// Frames that take their time on the render thread, each one told on
// standard error once it is done; or a GPU that fails at the first.
class SlowFrames final : public render::RenderExecutor {
 public:
  explicit SlowFrames(bool fails) : fails_(fails) {}
  void draw_raw(gx::GxState&, const gx::GxDraw&, gx::MemorySource&) override {}
  void draw_transformed(const gx::GxState&, const gx::GxDraw&, const std::optional<std::vector<gx::TransformedVertex>>&,
                        gx::MemorySource&) override {}
  void copy(gx::GxState&, u32, gx::MemorySource&) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    if (fails_) vozaz("the GPU went away");
    fmt::print(stderr, "frame {} done\n", ++frames_);
  }
  std::vector<render::CopyWrite> take_finished_writes() override { return {}; }
  void forget_textures(u32, u32) override {}

 private:
  bool fails_;
  u32 frames_ = 0;
};

class ZeroMemory final : public gx::MemorySource {
 public:
  void read_memory(u32, std::span<u8> out) override { std::fill(out.begin(), out.end(), u8(0)); }
};

class RunFinishTest : public ::testing::Test {
 protected:
  // The game thread's side hands `frames` copies to the XFB to the threads.
  void render_frames(bool fails, int frames) {
    auto threaded = std::make_unique<render::ThreadedRenderer>(std::make_unique<SlowFrames>(fails));
    gx::GxState state = gx::new_gx_state();
    ZeroMemory memory;
    for (int i = 0; i < frames; ++i) threaded->copy(state, render::kCopyToXfb, memory);
    sdk::set_gx_renderer(*bare.sdk, std::move(threaded));
  }

  u32 finish() {
    return finish_run(EndOfRun{*bare.cpu, *bare.sdk, *interp, no_card_copy, verification, std::nullopt, no_replay,
                               std::nullopt, std::nullopt},
                      run_guarded([] { stop_quietly(); }));
  }

  BareSdk bare;
  files::TemporaryFile no_card_copy;
  Verification verification;
  ReplayRun no_replay;
  std::shared_ptr<ppc::Interpreter> interp = install_game_interpreter(*bare.cpu);
};

TEST_F(RunFinishTest, EveryFrameIsDoneWhenTheSummaryLinePrints) {
  ::testing::internal::CaptureStderr();
  render_frames(false, 3);
  EXPECT_EQ(finish(), 0u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "frame 1 done\nframe 2 done\nframe 3 done\n0 fields, 0 M instructions, 0 draws\n");
}

TEST_F(RunFinishTest, AFailedRenderThreadIsFatalAfterTheFilesAreFlushed) {
  const std::filesystem::path card_path = testing::temp_path("korv_run_finish").concat(".raw");
  std::filesystem::remove(card_path);
  auto opened = sdk::open_memory_card(card_path, {std::chrono::seconds(60), std::chrono::seconds(60)});
  const auto card = std::get<std::shared_ptr<sdk::CardSlot>>(std::move(opened));
  sdk::card_mark_changed(*card);

  ::testing::internal::CaptureStderr();
  render_frames(true, 1);
  EXPECT_EQ(testing::fatal_text_of([&] { finish(); }), "a render thread");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the GPU went away"), std::string::npos) << said;
  EXPECT_EQ(said.find("fields,"), std::string::npos) << said;  // no summary
  EXPECT_EQ(std::filesystem::file_size(card_path), sdk::kCardSize);
  std::filesystem::remove(card_path);
}

// ORIGINAL_ENTRIES: an entry into the data of a played replay's code (its
// injected code, interpreted) names the code and the offset into its data.
TEST_F(RunFinishTest, EntriesIntoTheDataOfAReplaysCodeNameTheCode) {
  no_replay.device = std::make_shared<replay::Device>();
  replay::CodeSet& codes = no_replay.device->codes.replay;
  codes.codes = {{0x04001000, 1, {}, true}, {0xC2005ECC, 1, {0x60000000, 0}, true}};
  codes.loaded_at = 0x80400000;  // the second code's data lines from 0x80400010 on
  bare.cpu->host->interpret_counts = std::unordered_map<u32, u64>{{0x80400014, 3}, {0x80400018, 2}, {0x80001000, 1}};
  no_replay.device->replay.stream = {0x35, 1};
  no_replay.device->produced = {0x35, 1};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(finish(), 0u);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("original code entered at 3 addresses:\n"
                      "          3  0x80400014 (code at 0x80005ecc +0x4)\n"
                      "          2  0x80400018\n"
                      "          1  0x80001000\n"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace korv::run
