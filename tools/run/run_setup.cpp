/*
 * Builds the runtime of a run step by step into one RunSetup, which owns the CPU, interpreter,
 * SDK, replay devices and temporary card. The order matters: cards and the played recording are
 * loaded before the SDK that takes them, settings act on the installed SDK, and units and playback
 * variants come last because they depend on the replay device and on each other. A failure on the
 * way is fatal, and what RunSetup already owns is released with it.
 */
#include "run/run_setup.h"

#include <fmt/format.h>

#include <variant>

#include "base/payloads.h"
#include "disc/open_disc.h"
#include "files/host_file.h"
#include "ppc/fp_bits.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/symbols.h"
#include "run/audio_dump.h"
#include "run/env_card_settings.h"
#include "run/env_disc_settings.h"
#include "run/env_gx_settings.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/game_hooks.h"
#include "run/game_interpreter.h"
#include "run/inputs.h"
#include "run/launch_args.h"
#include "run/matches.h"
#include "run/matches_menu.h"
#include "run/matches_modes.h"
#include "run/matches_players.h"
#include "run/monkey.h"
#include "run/pad_unplug.h"
#include "run/playback_variants.h"
#include "run/probe.h"
#include "run/render_setup.h"
#include "run/stand_ins.h"
#include "run/timing_settings.h"
#include "run/utf8_text.h"
#include "run/window_attach.h"
#include "sdk/card_slot.h"
#include "sdk/sdk.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace korv::run {
namespace {

unsigned long process_id() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

std::shared_ptr<sdk::CardSlot> open_card(const std::string& path) {
  auto opened = sdk::open_memory_card(path_from_utf8(path));
  if (const sdk::CardOpenError* error = std::get_if<sdk::CardOpenError>(&opened))
    vozaz(fmt::format("memory card {}: {}", path, error->text));
  return std::get<std::shared_ptr<sdk::CardSlot>>(std::move(opened));
}

// Card A: --card, else the copy of a played recording's own card, else none.
std::shared_ptr<sdk::CardSlot> open_card_a(const RunOptions& options, const std::optional<LoadedRecording>& playback,
                                           RunSetup& run) {
  // An explicit card replaces the recording's own card, in which case no temporary copy is made.
  if (options.card_a_file) return open_card(*options.card_a_file);
  if (!playback || !playback->card_path) return nullptr;
  // The game gets a copy so that its saves do not alter the card kept with the recording, which
  // can then be played again from the same state.
  const std::filesystem::path copy = playback_card_copy_path();
  const std::string copy_text = utf8_from_path(copy);
  const auto copied = copy_file_over(path_from_utf8(*playback->card_path), copy);
  if (const files::FileError* error = std::get_if<files::FileError>(&copied))
    vozaz(fmt::format("{}: {}", copy_text, error->text));
  // Ownership passes to run before the card is opened, so a card that fails to open does not leave
  // its copy behind.
  run.playback_card_copy = files::TemporaryFile(copy);
  return open_card(copy_text);
}

// The files the run reads: the disc image, the played recording and the
// card beside it, and the cards.
std::vector<FileReadByTheRun> files_read(const RunOptions& options) {
  std::vector<FileReadByTheRun> read;
  if (options.disc_path) read.push_back({"the disc image", *options.disc_path});
  if (options.inputs_file) {
    read.push_back({"--inputs", *options.inputs_file});
    // The recording's card is listed even when --card takes its place in the run, so a new
    // recording is checked against it as well.
    read.push_back({"--inputs", recording_card_path(*options.inputs_file)});
  }
  if (options.card_a_file) read.push_back({"--card", *options.card_a_file});
  if (options.card_b_file) read.push_back({"--card-b", *options.card_b_file});
  return read;
}

}  // namespace

// The process id keeps runs at the same time apart: process 4242 uses korvane-playback-4242.card.
std::filesystem::path playback_card_copy_path() {
  return files::temporary_folder() / fmt::format("korvane-playback-{}.card", process_id());
}

RunSetup set_up_run(const RunOptions& options, disc::DiscImage disc) {
  RunSetup run;
  run.cpu = rt::new_cpu();
  rt::Cpu& cpu = *run.cpu;
  // Makes the counts exist, empty, before any guest code runs; finish_run prints them only when
  // the host holds them.
  if (switch_setting("ORIGINAL_ENTRIES")) rt::clear_interpret_counts(cpu);
  run.interp = install_game_interpreter(cpu);
  rt::set_address_namer(cpu, [](korv::u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  rt::set_return_resolver(cpu, rt::function_code_range);

  // Without the checked executable the run goes on; only call-site lookups
  // in it are lost.
  if (auto executable = disc::open_disc(disc)) run.executable = std::move(executable).value();

  // Checked before the recording's card is kept or the recording is started, so a name that
  // clashes with an input is refused before those steps write.
  if (options.record_file)
    refuse_recording_over_read_files(*options.record_file, options.card_a_file.has_value(), files_read(options));
  // Done before the card is opened below, while the file still is as it was before this run.
  if (options.record_file && options.card_a_file) keep_card_with_recording(*options.record_file, *options.card_a_file);
  std::optional<LoadedRecording> playback;
  if (options.inputs_file) playback = load_input_recording(*options.inputs_file);

  // Besides returning the slot, this may fill run.playback_card_copy, which finish_run removes
  // after the cards are flushed.
  std::shared_ptr<sdk::CardSlot> card_a = open_card_a(options, playback, run);
  std::shared_ptr<sdk::CardSlot> card_b = options.card_b_file ? open_card(*options.card_b_file) : nullptr;
  // The disc image and both cards are moved away here, so open_disc above has to read the image
  // first. A null card means none was given for that slot.
  run.sdk = sdk::sdk_install(cpu, std::move(disc), std::move(card_a), std::move(card_b));

  // The settings up to DISC_RATE, in their fixed order, with the scripted
  // input before the player set-ups that refine it.
  write_stand_ins_setting(cpu);
  apply_pad_unplug_setting(*run.sdk);
  // The monkey is told whether matches are also being set up, as both can be asked for in one run.
  if (options.monkey_seed) start_monkey(*run.sdk, *options.monkey_seed, options.matches_seed.has_value());
  run.replay.bench = start_bench(cpu, *run.sdk);
  if (options.matches_seed) setup_matches(cpu, *options.matches_seed);
  // The matches seed wins, then the monkey seed, then 1: seeds 7 and 3 give 7, a monkey seed of 3
  // alone gives 3, and neither gives 1.
  install_player_settings(cpu, options.matches_seed.value_or(options.monkey_seed.value_or(1)));
  apply_card_settings(cpu, *run.sdk);
  schedule_disc_settings(*run.sdk);
  install_gx_stream_setting(*run.sdk);
  install_fifo_log_setting(*run.sdk);
  apply_audio_mixing_setting(*run.sdk);
  install_audio_dump_setting(*run.sdk);
  apply_disc_rate_setting(*run.sdk);

  // A played replay drives the game; the window's controllers do not.
  if (has_argument(launch_args(), "--window")) attach_window(*run.sdk, !options.replay_file);
  if (options.record_file) start_input_recording(*run.sdk, *options.record_file);
  // The timing is applied while playback is whole; the next call moves its reads into the SDK.
  if (playback) {
    apply_recording_timing(*run.sdk, *playback);
    start_input_playback(*run.sdk, std::move(playback->reads));
  }

  // The rest of the settings, in their fixed order.
  install_headless_rendering(*run.sdk);
  install_bp_trace_setting(*run.sdk);
  // The scripted menu made here is handed to the game mode hook below, so the two calls keep this
  // order.
  std::shared_ptr<ScriptedMenu> menu = install_main_menu_settings(cpu);
  install_data_reset_setting(cpu);
  install_debug_level_setting(cpu);
  install_event_settings(cpu);
  install_stage_settings(cpu);
  install_tournament_setting(cpu);
  start_probes_setting(*run.sdk);
  install_game_mode_hook(cpu, options.game_mode, std::move(menu));

  // --fp comes after the replay, so that it overrides the replay's mode.
  if (options.replay_file) run.replay.device = start_replay(cpu, *options.replay_file);
  if (options.fp_mode) ppc::set_fp_mode(*options.fp_mode);
  // Registration yields new_addresses, which the playback variants below and later the
  // verification need.
  run.ported = register_ported_units(cpu, game::unit_table(), options.unit_selectors);
  // Variants are chosen from the replay's codes, so without a replay none are installed. They
  // share the lockstep_started flag that run_with_disc passes to prepare_verification, so a change
  // made there is seen here.
  if (run.replay.device)
    install_playback_variants(cpu, run.replay.device->codes, !options.unit_selectors.empty(), run.ported.new_addresses,
                              run.executable ? &*run.executable : nullptr, builtin_variant_tables(),
                              run.lockstep_started);
  return run;
}

}  // namespace korv::run
