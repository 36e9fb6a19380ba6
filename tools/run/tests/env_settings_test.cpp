/*
 * Checks how environment variables turn into card, disc, graphics, audio, timing and debug state.
 * A test usually sets variables through ScopedEnv, calls the matching install or apply function on
 * a fresh BareSdk, and looks at the events, hooks, values or files it leaves. Bad values stop the
 * run with a fatal text for some settings and are passed over by others, so both outcomes have
 * their own tables. Field events are fired by hand, and a recording's timing is applied after the
 * run's own settings because it only fills in what they leave unset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/symbols.h"
#include "run/audio_dump.h"
#include "run/env_card_settings.h"
#include "run/env_disc_settings.h"
#include "run/env_gx_settings.h"
#include "run/game_hooks.h"
#include "run/inputs_file.h"
#include "run/settings.h"
#include "run/stand_ins.h"
#include "run/timing_settings.h"
#include "scoped_env.h"
#include "sdk/card_slot.h"
#include "sdk/guest_symbols.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// Timebase ticks in one field: an event for field 7 is due at 4,729,725.
constexpr std::uint64_t kField = 675'675;

std::shared_ptr<sdk::CardSlot> blank_card() {
  // std::get throws if opening gave the other alternative, so a test can't go on with an empty
  // slot.
  return std::get<std::shared_ptr<sdk::CardSlot>>(sdk::open_memory_card(std::nullopt));
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is read.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SettingParsersTest, CommaItemsAreTrimmedAndEmptyOnesKept) {
  // Three commas give four items, the one between the doubled commas being empty. By the same rule
  // an empty text gives one empty item, not none.
  EXPECT_EQ(comma_items(" a ,b,, c\t"), (std::vector<std::string_view>{"a", "b", "", "c"}));
  EXPECT_EQ(comma_items(""), (std::vector<std::string_view>{""}));
}

TEST(SettingParsersTest, ValidItemsSkipTheOthers) {
  // The limit of two counts valid items, not positions: in the first row abc is skipped, 120 and
  // 240 are taken and 360 is left over.
  const struct {
    const char* text;
    std::vector<std::uint64_t> fields;
  } cases[] = {
      {"abc,120,240,360", {120, 240}},
      {" +5 , x , -1, 9", {5, 9}},
      {"", {}},
      {"7", {7}},
      {"18446744073709551616,3", {3}},  // one past the u64 range
  };
  for (const auto& c : cases) {
    ScopedEnv env(Env{{"KORV_TEST_FIELDS", c.text}});
    EXPECT_EQ(valid_u64_items("KORV_TEST_FIELDS", 2), c.fields) << c.text;
  }
  // An unset variable gives an empty list, just as an empty value does.
  EXPECT_TRUE(valid_u64_items("KORV_TEST_UNSET_FIELDS", 2).empty());
}

// Every setting that stops the run on a bad value, with its text.
TEST(SettingFailuresTest, EachStopsWithItsText) {
  // Nothing creates this folder, so a file below it can't be opened for writing and fails with
  // ENOENT.
  const std::filesystem::path folder = korv::testing::temp_path("korv_env_fail");
  const std::string missing = (folder / "no_such_folder" / "file").string();
  // Taken from the system, because the wording of this error differs between platforms.
  const std::string no_such = std::generic_category().message(ENOENT);
  // This one lies beside the folder, where a file could be made, so its absence at the end means
  // something.
  const std::string stream = (folder.string() + "_stream");
  using Action = std::function<void(BareSdk&)>;
  const Action card = [](BareSdk& b) { apply_card_settings(*b.cpu, *b.sdk); };
  const Action gx_stream = [](BareSdk& b) { install_gx_stream_setting(*b.sdk); };
  const Action fifo_log = [](BareSdk& b) { install_fifo_log_setting(*b.sdk); };
  // Only the first comma splits a pair, so "5,6,7" leaves "6,7" as the second number and fails on
  // its comma. A plus with nothing after it is an empty number. A plain "5" parses, and then stops
  // because BareSdk starts without a card. 4294967296 is one past the 32-bit range, and 1FF is too
  // large for a byte.
  const struct {
    Env env;
    Action action;
    std::string text;
  } cases[] = {
      {{{"CARD_REMOVE_STEP", "x"}}, card, "CARD_REMOVE_STEP=N[,G]: invalid digit"},
      {{{"CARD_REMOVE_STEP", "5, +"}}, card, "CARD_REMOVE_STEP=N[,G]: empty number"},
      {{{"CARD_REMOVE_STEP", "5,6,7"}}, card, "CARD_REMOVE_STEP=N[,G]: invalid digit"},
      {{{"CARD_REMOVE_STEP", "5"}}, card, "CARD_REMOVE_STEP needs a card in slot A"},
      {{{"GX_STREAM", stream}, {"GX_DETAIL", "-1"}}, gx_stream, "GX_DETAIL=FRAME: invalid digit"},
      {{{"GX_STREAM", missing}}, gx_stream, missing + ": " + no_such},
      {{{"GX_JQF", "x.jqf"}, {"GX_JQF_FRAMES", "a,1"}}, fifo_log, "START: invalid digit"},
      {{{"GX_JQF", "x.jqf"}, {"GX_JQF_FRAMES", "3"}}, fifo_log, "COUNT: missing"},
      {{{"GX_JQF", "x.jqf"}, {"GX_JQF_FRAMES", "3, "}}, fifo_log, "COUNT: empty number"},
      {{{"GX_JQF", "x.jqf"}, {"GX_JQF_FRAMES", "3,1,2"}}, fifo_log, "COUNT: invalid digit"},
      {{{"GX_TRACE_BP", "E0,1FF"}}, [](BareSdk& b) { install_bp_trace_setting(*b.sdk); },
       "GX_TRACE_BP=E0,64: not a hexadecimal byte: 1FF"},
      {{{"GX_TRACE_BP", "E0,,64"}}, [](BareSdk& b) { install_bp_trace_setting(*b.sdk); },
       "GX_TRACE_BP=E0,64: not a hexadecimal byte: "},
      {{{"AUDIO_OUT", missing}}, [](BareSdk& b) { install_audio_dump_setting(*b.sdk); }, missing + ": " + no_such},
      {{{"STAND_INS", missing}}, [](BareSdk& b) { write_stand_ins_setting(*b.cpu); }, missing + ": " + no_such},
      {{{"DBLEVEL", "4294967296"}}, [](BareSdk& b) { install_debug_level_setting(*b.cpu); },
       "DBLEVEL=N: number too large"},
  };
  for (const auto& c : cases) {
    // A new machine for each case, so nothing an earlier action installed can affect the next
    // text.
    BareSdk bare;
    ScopedEnv env(c.env);
    EXPECT_EQ(fatal_text_of([&] { c.action(bare); }), c.text) << c.text;
  }
  // The bad detail frame stopped the run before the stream file was made.
  EXPECT_FALSE(std::filesystem::exists(stream));
}

// What the field events have done after each one that fired.
struct DeviceState {
  bool card_a;
  bool card_b;
  bool cover_open;
  // True only while the drive's fault equals kDriveNotReady; another fault value would read as
  // false.
  bool disc_fault;
  // Lets EXPECT_EQ compare whole vectors of states.
  bool operator==(const DeviceState&) const = default;
};

TEST(FieldEventsTest, CardAndDiscEventsFireAtTheirFields) {
  BareSdk bare;
  // Both slots are filled so that each removal has a card to act on.
  bare.sdk->hw.cards = {blank_card(), blank_card()};
  // Removal and return, or opening and closing, are the first two valid fields. Slot A's card
  // leaves at 120 and returns at 240, and the cover opens at 30 and closes at 45; 360 and 50 are
  // extra. Slot B has one field, so its card stays out.
  ScopedEnv env(Env{{"CARD_REMOVE", "abc,120,240,360"},
                 {"CARD_REMOVE_B", " 7 "},
                 {"DVD_COVER", "x, 30 ,+45, 50"},
                 {"DVD_FATAL", "12"}});
  apply_card_settings(*bare.cpu, *bare.sdk);
  schedule_disc_settings(*bare.sdk);

  std::vector<sdk::SdkEvent> events = bare.events();
  // The list is in the order of scheduling, so it is sorted by due time to fire the events as the
  // run would.
  std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  std::vector<std::uint64_t> dues;
  std::vector<DeviceState> states;
  for (sdk::SdkEvent& event : events) {
    dues.push_back(event.due);
    // Fired by hand on the same machine, so each recorded state also carries the effects of the
    // events before it.
    event.action(*bare.cpu);
    const sdk::Hardware& hw = bare.sdk->hw;
    states.push_back({hw.card_inserted[0], hw.card_inserted[1], hw.cover_open, hw.disc_fault == kDriveNotReady});
  }
  EXPECT_EQ(dues, (std::vector<std::uint64_t>{7 * kField, 12 * kField, 30 * kField, 45 * kField, 120 * kField,
                                              240 * kField}));
  // Each row changes one column from the row before. The fault set at field 12 stays through to
  // the end, and slot B's card never returns.
  EXPECT_EQ(states, (std::vector<DeviceState>{{true, false, false, false},
                                              {true, false, false, true},
                                              {true, false, true, true},
                                              {true, false, false, true},
                                              {false, false, false, true},
                                              {true, false, false, true}}));
}

TEST(FieldEventsTest, BadValuesScheduleNothingAndFarFieldsDoNotWrap) {
  {
    BareSdk bare;
    // DVD_FATAL takes its value untrimmed, so " 5" is refused, while the comma lists trim their
    // items, as " 7 " shows above. A lone comma is two empty items, neither of them valid.
    ScopedEnv env(Env{{"CARD_REMOVE", "a,-1"}, {"CARD_REMOVE_B", ""}, {"DVD_COVER", ","}, {"DVD_FATAL", " 5"}});
    apply_card_settings(*bare.cpu, *bare.sdk);
    schedule_disc_settings(*bare.sdk);
    EXPECT_TRUE(bare.events().empty());
  }
  BareSdk bare;
  ScopedEnv env(Env{{"DVD_FATAL", "99999999999999999"}});
  schedule_disc_settings(*bare.sdk);
  ASSERT_EQ(bare.events().size(), 1u);
  // The product of this field and 675,675 is about 6.8e22, beyond 64 bits. It is held at the
  // largest value, which keeps the event in the far future; a wrapped product could fire it early.
  EXPECT_EQ(bare.events()[0].due, ~std::uint64_t(0));
}

TEST(GxSettingsTest, StreamDetailFifoLogAndBpTrace) {
  const std::string stream = korv::testing::temp_path("korv_gx_stream").string();
  BareSdk bare;
  {
    ScopedEnv env(Env{{"GX_STREAM", stream},
                   {"GX_DETAIL", "+3"},
                   {"GX_JQF", "frames.jqf"},
                   {"GX_JQF_FRAMES", " 5 , 2 "},
                   {"GX_TRACE_BP", "E0, 64,+a"}});
    install_gx_stream_setting(*bare.sdk);
    install_fifo_log_setting(*bare.sdk);
    install_bp_trace_setting(*bare.sdk);
  }
  {
    // Borrowed inside a block of its own, so the borrow ends before the checks that follow.
    const auto gp = bare.sdk->gp.borrow();
    EXPECT_TRUE(gp->stream && gp->detail);
    // A leading plus is accepted in the frame number.
    EXPECT_EQ(gp->detail_frame, 3u);
    ASSERT_TRUE(gp->log_request);
    EXPECT_EQ(gp->log_request->path, "frames.jqf");
    EXPECT_EQ(gp->log_request->first_frame, 5u);
    EXPECT_EQ(gp->log_request->frame_count, 2u);
  }
  // The items are hexadecimal in either case, may carry a plus and keep their order, so "+a"
  // becomes 0x0A.
  EXPECT_EQ(bare.sdk->bp_trace, (std::vector<std::uint8_t>{0xE0, 0x64, 0x0A}));
  EXPECT_TRUE(std::filesystem::exists(stream));
  // The detail goes to a second file, named by the stream's path, a dot and the frame number.
  EXPECT_TRUE(std::filesystem::exists(stream + ".3"));
  std::filesystem::remove(stream);
  std::filesystem::remove(stream + ".3");
}

TEST(GxSettingsTest, DefaultsAndSettingsReadOnlyWithTheirFile) {
  const std::string stream = korv::testing::temp_path("korv_gx_stream").string();
  BareSdk bare;
  {
    // The frame settings alone do nothing.
    ScopedEnv env(Env{{"GX_DETAIL", "x"}, {"GX_JQF_FRAMES", "x"}});
    // A bad GX_DETAIL or GX_JQF_FRAMES stops the run once its file is named, so getting past these
    // two calls shows that the values weren't read.
    install_gx_stream_setting(*bare.sdk);
    install_fifo_log_setting(*bare.sdk);
    const auto gp = bare.sdk->gp.borrow();
    EXPECT_FALSE(gp->stream);
    EXPECT_FALSE(gp->log_request);
  }
  ScopedEnv env(Env{{"GX_STREAM", stream}, {"GX_JQF", "one.jqf"}});
  install_gx_stream_setting(*bare.sdk);
  install_fifo_log_setting(*bare.sdk);
  const auto gp = bare.sdk->gp.borrow();
  EXPECT_TRUE(gp->stream);
  EXPECT_FALSE(gp->detail);
  ASSERT_TRUE(gp->log_request);
  // Without GX_JQF_FRAMES the log covers one frame, the first.
  EXPECT_EQ(gp->log_request->first_frame, 0u);
  EXPECT_EQ(gp->log_request->frame_count, 1u);
  std::filesystem::remove(stream);
}

// A body for the registered functions below; the list depends only on their addresses, so it is
// not called.
void no_op(rt::Cpu&) {}

TEST(StandInsTest, ListsThePinnedFunctionsInAddressOrder) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  // The namer supplies the second column. An address without a symbol is printed as plain
  // hexadecimal there as well.
  rt::set_address_namer(cpu, [](korv::u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  // Registered out of order, so the sorted output can't come from the order of registration.
  for (const korv::u32 addr : {0x81200000u, 0x803456ACu, 0x80003100u, 0x803456A8u}) {
    rt::register_fn(cpu, addr, no_op, rt::return_kind::r3_r4_f1);
    // 0x80003100 is registered without being pinned, which is why it is missing from the list.
    if (addr != 0x80003100u) rt::pin_fn(cpu, addr);
  }
  const std::filesystem::path path = korv::testing::temp_path("korv_stand_ins");
  std::ofstream(path) << "an older, longer list that is replaced\n";
  ScopedEnv env(Env{{"STAND_INS", path.string()}});
  write_stand_ins_setting(cpu);
  // The two middle addresses are 4 bytes apart within one symbol, so the second shows its offset.
  EXPECT_EQ(file_text(path), "0x803456a8 OSReport\n0x803456ac OSReport+0x4\n0x81200000 0x81200000\n");
  std::filesystem::remove(path);
}

// AX and DISC_RATE, then a played recording's switch and rate, which win
// unless the run sets them.
TEST(TimingSettingsTest, AudioSwitchAndDiscRateWithAndWithoutAPlayedRecording) {
  // Its audio switch keeps the default, which is off, as the rows played with it show.
  LoadedRecording silent_rated;
  silent_rated.disc_rate = 3'000'000;
  // Leaves the disc rate unset, which means unlimited.
  LoadedRecording unlimited_loud;
  unlimited_loud.audio_mixing = true;
  // The two settings are decided separately: AX=1 keeps the sound on while the recording still
  // supplies 3,000,000. A DISC_RATE that is present counts as set even when it is zero or
  // unreadable, so the recording's rate is then ignored.
  const struct {
    Env env;
    const LoadedRecording* played;
    std::optional<std::uint64_t> rate_before;  // what the window had set
    bool audio;
    std::optional<std::uint64_t> rate;
  } cases[] = {
      {{}, nullptr, std::nullopt, true, std::nullopt},
      {{{"AX", "0"}}, nullptr, std::nullopt, false, std::nullopt},
      {{{"AX", "00"}}, nullptr, std::nullopt, true, std::nullopt},  // only the exact "0" switches it off
      {{{"DISC_RATE", "+5000"}}, nullptr, std::nullopt, true, 5000},
      {{{"DISC_RATE", "0"}}, nullptr, std::nullopt, true, std::nullopt},  // zero keeps it unlimited
      {{{"DISC_RATE", "fast"}}, nullptr, std::nullopt, true, std::nullopt},
      {{{"DISC_RATE", "0"}}, nullptr, 1'000'000, true, 1'000'000},
      // The recording decides what the run leaves unset.
      {{}, &silent_rated, std::nullopt, false, 3'000'000},
      {{}, &unlimited_loud, 1'000'000, true, std::nullopt},
      {{{"AX", "1"}}, &silent_rated, std::nullopt, true, 3'000'000},
#ifndef _WIN32  // where setting an empty value does not remove the variable
      {{{"AX", ""}}, nullptr, std::nullopt, true, std::nullopt},
      {{{"AX", ""}}, &silent_rated, std::nullopt, true, 3'000'000},  // present, if empty
#endif
      {{{"AX", "0"}}, &unlimited_loud, std::nullopt, false, std::nullopt},
      {{{"DISC_RATE", "7000"}}, &silent_rated, std::nullopt, false, 7000},
      {{{"DISC_RATE", "0"}}, &silent_rated, std::nullopt, false, std::nullopt},
      {{{"DISC_RATE", "fast"}}, &silent_rated, 1'000'000, false, 1'000'000},
  };
  for (const auto& c : cases) {
    BareSdk bare;
    ScopedEnv env(c.env);
    apply_audio_mixing_setting(*bare.sdk);
    apply_disc_rate_setting(*bare.sdk);
    // Stored after the run's settings and before the recording's, so that apply_recording_timing
    // starts from this rate. The loud recording clears 1,000,000 to unlimited, while a present
    // DISC_RATE leaves it standing.
    if (c.rate_before) bare.sdk->hw.disc_rate = c.rate_before;
    if (c.played) apply_recording_timing(*bare.sdk, *c.played);
    // Built from the first variable and the recording, to tell the rows apart in a failure. The
    // check for an empty list guards the access to its first entry.
    const std::string name = (c.env.empty() ? "" : c.env[0].first + "=" + c.env[0].second) +
                             (c.played ? (c.played == &silent_rated ? " silent" : " loud") : "");
    EXPECT_EQ(bare.sdk->dsp.audio_mixing, c.audio) << name;
    EXPECT_EQ(bare.sdk->hw.disc_rate, c.rate) << name;
  }
}

TEST(DebugLevelTest, StoresTheLevelEachTimeScreenshotsAreSetUp) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  const korv::u32 init = sdk::guest_symbol_address("db_InitScreenshot");
  const korv::u32 level = sdk::guest_symbol_address("DbLevel");
  install_debug_level_setting(cpu);
  // Without DBLEVEL no hook is left on the function.
  EXPECT_FALSE(rt::hooks_at(cpu, init).hook);
  ScopedEnv env(Env{{"DBLEVEL", "+7"}});
  install_debug_level_setting(cpu);
  for (int entry = 0; entry < 2; ++entry) {
    // Overwritten before each entry, so the 7 has to come from that entry's hook and not from an
    // earlier one.
    rt::write32(cpu, level, 0xFFFFFFFF);
    rt::run_hooks(cpu, init);
    EXPECT_EQ(rt::read32(cpu, level), 7u);
  }
}

TEST(GameModeHookTest, ForcesTheFirstModeZeroAndPrintsEveryMode) {
  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  bare.sdk->hw.field_count = 4;
  const korv::u32 current_mode = sdk::guest_symbol_address("state_machine");
  // A value the hook has no reason to write, so the first row shows that a mode that isn't forced
  // leaves this byte alone.
  rt::write8(cpu, current_mode, 0x55);
  GameModeHook hook(0x1A, true, nullptr);
  // The force waits for the first mode 0 and is then used up: 3 passes through, the first 0
  // becomes 0x1A in both the register and the mode byte, and the second 0 passes unchanged.
  const struct {
    korv::u32 mode_in;
    korv::u32 mode_out;
    korv::u8 current_mode;
  } entries[] = {
      {3, 3, 0x55},     // not forced while the mode is not 0
      {0, 0x1A, 0x1A},  // forced once
      {0, 0, 0x1A},
  };
  ::testing::internal::CaptureStderr();
  for (const auto& e : entries) {
    // Register 3 carries a PowerPC function's first argument, so changing it here changes the mode
    // the game function receives.
    cpu.regs.gpr[3] = e.mode_in;
    hook(cpu);
    EXPECT_EQ(cpu.regs.gpr[3], e.mode_out) << e.mode_in;
    EXPECT_EQ(rt::read8(cpu, current_mode), e.current_mode) << e.mode_in;
  }
  // The mode is printed after forcing, so the second line shows 0x1a although 0 came in.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "field 4: game mode 0x03\nfield 4: game mode 0x1a\nfield 4: game mode 0x00\n");
}

TEST(GameModeHookTest, InstalledForAForcedModeOrMODES) {
  const korv::u32 run_game_mode = sdk::guest_symbol_address("runGameMode");
  const struct {
    std::optional<std::uint8_t> forced;
    bool modes;
    bool hooked;
  } cases[] = {{std::nullopt, false, false}, {std::nullopt, true, true}, {0x1A, false, true}};
  for (const auto& c : cases) {
    BareSdk bare;
    // Held in an optional so that MODES is set only for the rows that ask for it, and restored at
    // the end of each pass.
    std::optional<ScopedEnv> env;
    if (c.modes) env.emplace(Env{{"MODES", "1"}});
    install_game_mode_hook(*bare.cpu, c.forced, nullptr);
    // Either reason is enough for the hook; with neither, the function is left without one.
    EXPECT_EQ(rt::hooks_at(*bare.cpu, run_game_mode).hook != nullptr, c.hooked) << c.modes;
  }
  // Printing is off without MODES.
  BareSdk bare;
  install_game_mode_hook(*bare.cpu, 2, nullptr);
  // Mode 0 is the one that gets forced, so the hook has work to do here and still prints nothing.
  bare.cpu->regs.gpr[3] = 0;
  ::testing::internal::CaptureStderr();
  rt::run_hooks(*bare.cpu, run_game_mode);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(bare.cpu->regs.gpr[3], 2u);
}

}  // namespace
}  // namespace korv::run
