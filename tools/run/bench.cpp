/*
 * Prepares a run with the developer's patch codes and, on request, records the replay stream the
 * game sends. setup_bench reads the settings and builds one shared Bench; apply_bench_codes writes
 * its codes into guest memory after the boot; write_replay_file saves what the device gathered
 * during the run. The game's transfers reach the device through bench_dma, which finds the Bench
 * in the Cpu's extension map.
 */
#include "run/bench.h"

#include <fmt/format.h>

#include <cstdio>
#include <variant>

#include "base/payloads.h"
#include "replay/bootloader.h"
#include "replay/code_text.h"
#include "replay/embedded_codes.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/inputs.h"
#include "run/matches_players.h"
#include "run/utf8_text.h"

namespace korv::run {

namespace {

// The fatal call comes before std::get, so the variant holds the bytes by the time they are moved
// out. The two readers below follow the same pattern with their parse results.
std::vector<u8> file_bytes(const std::string& path) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const auto* error = std::get_if<FileError>(&read)) vozaz(fmt::format("{}: {}", path, error->text));
  return std::get<std::vector<u8>>(std::move(read));
}

std::vector<replay::PatchCode> read_code_text(const std::string& path) {
  const std::vector<u8> bytes = file_bytes(path);
  auto codes = replay::parse_code_text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (const auto* error = std::get_if<replay::CodeListError>(&codes))
    vozaz(fmt::format("{}: {}", path, error->description));
  return std::get<std::vector<replay::PatchCode>>(std::move(codes));
}

replay::Replay read_reference(const std::string& path) {
  auto parsed = replay::read_replay(file_bytes(path));
  if (const auto* error = std::get_if<replay::ReplayError>(&parsed))
    vozaz(fmt::format("{}: {}", path, error->description));
  return std::get<replay::Replay>(std::move(parsed));
}

// The transfer routine while the bench has a device of its own.
void bench_dma(rt::Cpu& cpu) { replay::transfer(cpu, *rt::get_extension<Bench>(cpu)->device); }

}  // namespace

// A null result means no bench: with BENCH_CODES unset or empty, the other BENCH settings are not
// looked at.
std::shared_ptr<Bench> setup_bench(rt::Cpu& cpu, sdk::Sdk& sdk) {
  const std::optional<std::string> codes = env_text("BENCH_CODES");
  if (!codes || codes->empty()) return nullptr;
  auto bench = std::make_shared<Bench>();
  bench->codes = read_code_text(*codes);
  if (const std::optional<std::string> pads = env_text("BENCH_PADS"))
    start_input_playback(sdk, load_input_recording(*pads).reads);
  if (switch_setting("BENCH_AI")) install_player_setup_hook(cpu, humans_become_computers);
  if (const std::optional<std::string> file = env_text("BENCH_SLP")) {
    bench->replay_path = *file;
    // An earlier recording is kept as the reference, never written over.
    if (file_exists(path_from_utf8(*file))) {
      bench->reference = read_reference(*file);
      // With game.slp present, the recording goes to game.slp.new. Only game.slp itself is tested,
      // so the next run replaces game.slp.new and keeps the same reference.
      bench->replay_path = *file + ".new";
    }
    bench->device = std::make_shared<replay::Device>(
        replay::make_device(replay::Replay{}, replay::bootloader_codes(), replay::playback_codes()));
    // bench_dma dereferences this extension without a check, so it has to be in place before the
    // guest can call the transfer routine.
    rt::insert_extension(cpu, bench);
    rt::override_fn(cpu, replay::kTransferRoutine, bench_dma);
    rt::pin_fn(cpu, replay::kTransferRoutine);
  }
  return bench;
}

void apply_bench_codes(Bench& bench, rt::Cpu& cpu) {
  // apply_codes returns where the bootloader set ends, and the bench's codes start there, so
  // neither set overwrites the other.
  const u32 after = replay::apply_codes(cpu, replay::bootloader_codes(), replay::kBootloaderLines);
  replay::apply_codes(cpu, bench.codes, after);
}

void write_replay_file(Bench& bench) {
  if (!bench.device) return;
  const std::vector<u8> file = replay::replay_file_bytes(bench.device->produced);
  if (const std::optional<std::string> error = replace_file(path_from_utf8(bench.replay_path), file))
    vozaz(fmt::format("{}: {}", bench.replay_path, *error));
  fmt::print(stderr, "bench: wrote {} ({} bytes)\n", bench.replay_path, file.size());
}

}  // namespace korv::run
