#pragma once
// The lockstep ledger and coverage files of a verification run
// (LOCKSTEP_LEDGER, LOCKSTEP_COVERAGE): read once before the boot, then
// rewritten with the run's results merged in, by the periodic report and at
// the end of a lockstep run.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ints.h"
#include "run/ledger.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

struct LedgerFile {
  std::string path;
  Ledger loaded;  // as the run found it; never changed
};

struct CoverageFile {
  std::string path;
  std::vector<korv::u64> loaded;
};

struct ReportFiles {
  std::optional<LedgerFile> ledger;
  std::optional<CoverageFile> coverage;
};

// The files the settings name. A file that does not exist yet starts empty;
// one that cannot be read, or whose content is cut short or not of its
// kind, is fatal "{path}: {why}" before anything overwrites it.
ReportFiles read_report_files();

// The words of a coverage file (LOCKSTEP_KNOWN): fatal "{path}: {why}" when
// it cannot be read or is cut short.
std::vector<korv::u64> read_known_words(const std::string& path);

// Merges the run's statistics and coverage so far into what the files held
// at the start and rewrites them (each through a temporary file). Gives the
// ledger line ("ledger {}: {} of {} ports checked, {} of them with
// mismatches", or "ledger {}: {}" on a failure) and the coverage line
// ("coverage {}: {} instructions verified", or "coverage {}: {}"), for the
// files that are configured; `ports` are the run's ported functions.
std::vector<std::string> coverage_report(const ReportFiles& files, rt::Cpu& cpu, std::span<const korv::u32> ports);

}  // namespace korv::run
