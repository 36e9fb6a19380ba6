#pragma once
// CAPTURE: saves calls that lockstep checks meet into a call corpus, so that
// they can be checked again alone (--call, --corpus). A call is kept when
// its function is listed (CAPTURE_FUNCS; every function when the list is
// empty), the run has reached the field CAPTURE_FROM, and its check either
// was clean and covered guest code no check had covered before, or
// mismatched (at most LOCKSTEP_KEEP mismatching calls per function, at least
// one). The corpus is
// written at the end of the run, after the calls of CORPUS.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rt/check_stats.h"
#include "run/call_corpus.h"

namespace korv::run {

struct CaptureSettings {
  std::string output;                 // CAPTURE
  std::set<korv::u32> functions;      // CAPTURE_FUNCS
  std::optional<std::string> corpus;  // CORPUS
  korv::u64 first_field = 300;        // CAPTURE_FROM
};

// CAPTURE_FUNCS ("@" and a file of addresses, or a comma list of guest
// names), CORPUS and CAPTURE_FROM, for the output `output`. Fatal: a file
// that cannot be read "{}: {}", a bad field "FIELD: ...", an unknown name.
CaptureSettings read_capture_settings(std::string output);

class CaptureTool {
 public:
  // Reads the CORPUS file (fatal when it is not a whole corpus).
  explicit CaptureTool(CaptureSettings settings);

  // The lockstep observer.
  void observe(rt::Cpu& cpu, const rt::ObserverRecord& record, const rt::CaptureCallback& capture);

  // Writes the corpus through a temporary file and prints "capture {}: {}
  // saved calls, {} of them new"; a failure is fatal "{}: {}".
  void finish() const;

 private:
  CaptureSettings settings_;
  std::vector<SavedCall> earlier_;
  std::vector<SavedCall> saved_;
  std::map<korv::u32, korv::u64> mismatches_saved_;  // by function
};

// Makes a capture tool the Cpu's lockstep observer.
std::shared_ptr<CaptureTool> start_capture(rt::Cpu& cpu, CaptureSettings settings);

}  // namespace korv::run
