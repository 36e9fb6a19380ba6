/*
 * Carries the lockstep ledger and the coverage bitmap from one run to the next. read_report_files
 * loads what earlier runs left, and coverage_report joins this run's results to it, replaces the
 * files and returns one summary line for each. Bad input while loading is fatal, but a failed
 * write only becomes the text of its line, so the other file is still written.
 */
#include "run/coverage_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/lockstep_state.h"
#include "run/coverage_words.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

// The file's bytes; none when it does not exist. Fatal when it cannot be read.
std::optional<std::vector<korv::u8>> existing_file(const std::string& path) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const FileError* error = std::get_if<FileError>(&read)) {
    // Only a file that does not exist counts as none; any other read error is fatal, so an
    // unreadable file is not mistaken for a first run and replaced.
    if (error->missing) return std::nullopt;
    vozaz(fmt::format("{}: {}", path, error->text));
  }
  return std::get<std::vector<korv::u8>>(std::move(read));
}

std::vector<korv::u64> words_of(const std::string& path, std::span<const korv::u8> bytes) {
  auto words = parse_coverage_words(bytes);
  if (const CoverageFileError* error = std::get_if<CoverageFileError>(&words))
    vozaz(fmt::format("{}: {}", path, error->description));
  return std::get<std::vector<korv::u64>>(std::move(words));
}

std::string ledger_line(const LedgerFile& file, rt::Cpu& cpu, std::span<const korv::u32> ports) {
  // Works on a copy, so the loaded ledger stays as read and the run's figures are not added to it
  // twice if the report is made again.
  Ledger ledger = file.loaded;
  add_run_stats(ledger, rt::lockstep_state(cpu).stats);
  const std::string text = ledger_text(cpu, ledger);
  const std::filesystem::path path = path_from_utf8(file.path);
  std::error_code error;
  // A bare file name has no parent folder to make, and error then stays clear for the test below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return fmt::format("ledger {}: {}", file.path, error.message());
  const auto bytes = std::span(reinterpret_cast<const korv::u8*>(text.data()), text.size());
  if (const std::optional<std::string> failure = replace_file(path, bytes))
    return fmt::format("ledger {}: {}", file.path, *failure);
  korv::u64 checked = 0;
  korv::u64 mismatching = 0;
  // The ledger was joined first, so ports checked only in earlier runs count too, while rows for
  // functions outside ports do not. With three ports, rows for two of them and mismatches in one,
  // the line says 2 of 3 ports checked, 1 of them with mismatches.
  for (const korv::u32 port : ports) {
    const auto row = ledger.find(port);
    if (row == ledger.end()) continue;
    ++checked;
    if (row->second.mismatches != 0) ++mismatching;
  }
  return fmt::format("ledger {}: {} of {} ports checked, {} of them with mismatches", file.path, checked, ports.size(),
                     mismatching);
}

std::string coverage_line(const CoverageFile& file, rt::Cpu& cpu) {
  std::vector<korv::u64> words = rt::coverage_bitmap(cpu.host->coverage);
  // The merge goes into the local copy of this run's bitmap, so the number printed below covers
  // the earlier runs as well as this one.
  merge_coverage_words(words, file.loaded);
  if (const std::optional<std::string> failure = replace_file(path_from_utf8(file.path), coverage_file_bytes(words)))
    return fmt::format("coverage {}: {}", file.path, *failure);
  return fmt::format("coverage {}: {} instructions verified", file.path, set_bits(words));
}

}  // namespace

ReportFiles read_report_files() {
  ReportFiles files;
  if (const std::optional<std::string> path = env_text("LOCKSTEP_LEDGER")) {
    // The path is kept even when no file exists yet: the loaded part stays empty, and the report
    // later creates the file there.
    LedgerFile ledger{*path, {}};
    if (const auto bytes = existing_file(*path)) {
      auto parsed = parse_ledger(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      if (const LedgerError* error = std::get_if<LedgerError>(&parsed))
        vozaz(fmt::format("{}: {}", *path, error->description));
      ledger.loaded = std::get<Ledger>(std::move(parsed));
    }
    files.ledger = std::move(ledger);
  }
  if (const std::optional<std::string> path = env_text("LOCKSTEP_COVERAGE")) {
    CoverageFile coverage{*path, {}};
    if (const auto bytes = existing_file(*path)) coverage.loaded = words_of(*path, *bytes);
    files.coverage = std::move(coverage);
  }
  return files;
}

// Unlike the files above, this one has to exist: a file that is not there is fatal like any other
// read error.
std::vector<korv::u64> read_known_words(const std::string& path) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const FileError* error = std::get_if<FileError>(&read)) vozaz(fmt::format("{}: {}", path, error->text));
  return words_of(path, std::get<std::vector<korv::u8>>(read));
}

std::vector<std::string> coverage_report(const ReportFiles& files, rt::Cpu& cpu, std::span<const korv::u32> ports) {
  std::vector<std::string> lines;
  if (files.ledger) lines.push_back(ledger_line(*files.ledger, cpu, ports));
  if (files.coverage) lines.push_back(coverage_line(*files.coverage, cpu));
  return lines;
}

}  // namespace korv::run
