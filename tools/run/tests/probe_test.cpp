// Probes of two ported functions, one right and one wrong, checked in
// lockstep against their guest code for a field at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "run/probe.h"
#include "scoped_env.h"
#include "sdk/events.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

constexpr u32 kRight = 0x80400000;
constexpr u32 kWrong = 0x80400100;
constexpr u32 kCaller = 0x80401000;

// Both functions' guest code is "li r3, 5; blr".
void right_port(rt::Cpu& cpu) { cpu.regs.gpr[3] = 5; }
void wrong_port(rt::Cpu& cpu) { cpu.regs.gpr[3] = 6; }

std::vector<std::string> lines_of(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ProbedMachine {
  ProbedMachine() {
    interp = ppc::install_interpreter(cpu);
    for (const u32 addr : {kRight, kWrong}) {
      rt::write32(cpu, addr, 0x38600005);
      rt::write32(cpu, addr + 4, 0x4E800020);
    }
    rt::register_fn(cpu, kRight, right_port, rt::return_kind::r3);
    rt::register_fn(cpu, kWrong, wrong_port, rt::return_kind::r3);
    cpu.regs.gpr[1] = 0x80380000;
  }

  // Field `field` begins (while a check runs, when `in_check`); both
  // functions are called twice during it.
  void field(u64 field_number, bool in_check = false) {
    cpu.regs.timebase = field_number * sdk::kFieldTicks;
    cpu.in_check = in_check;
    sdk::service_interrupts(cpu, *bare.sdk);
    cpu.in_check = 0;
    for (int call = 0; call < 2; ++call)
      for (const u32 addr : {kRight, kWrong}) rt::call_guest(cpu, addr, kCaller);
  }

  BareSdk bare;
  rt::Cpu& cpu = *bare.cpu;
  std::shared_ptr<ppc::Interpreter> interp;
};

TEST(ProbeTest, EachProbeChecksOneFunctionForAFieldAndTellsWhatItFound) {
  const std::filesystem::path folder = korv::testing::temp_path("korv_probes");
  std::filesystem::create_directories(folder);
  const std::filesystem::path list = folder / "list.txt";
  const std::filesystem::path log = folder / "probes.log";
  // An address with a word after it, a blank line, and a function without a
  // port, which is never probed.
  std::ofstream(list) << "0x80400000 right\n\n80400100\n0x80400200\n";
  ProbedMachine m;
  ScopedEnv env(Env{{"PROBE_RATE", "1"}, {"PROBE_LIMIT", "3"}, {"PROBE_LOG", log.string()}});
  start_probes(*m.bare.sdk, list.string());
  ::testing::internal::CaptureStderr();
  for (u64 field = 1; field <= 3; ++field) m.field(field);
  m.field(4, true);  // no step while a check runs: the third probe goes on
  for (u64 field = 5; field <= 8; ++field) m.field(field);  // then the limit is reached
  ::testing::internal::GetCapturedStderr();

  const std::vector<std::string> lines = lines_of(log);
  ASSERT_EQ(lines.size(), 3u);
  const std::regex form("field ([0-9]+): (0x80400000|0x80400100): ([0-9]+) checks, ([0-9]+) with mismatches");
  const char* fields[] = {"2", "3", "5"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, form)) << lines[i];
    EXPECT_EQ(m[1], fields[i]);
    // Two calls a field; the probe that spans field 4 saw four.
    EXPECT_EQ(m[3], i == 2 ? "4" : "2");
    EXPECT_EQ(m[4], m[2] == "0x80400100" ? m[3].str() : "0") << lines[i];
  }
  for (const u32 addr : {kRight, kWrong}) EXPECT_EQ(rt::lookup_fn(m.cpu, addr)->mode, rt::fn_mode::port);
  std::filesystem::remove_all(folder);
}

TEST(ProbeTest, OneSeedProbesTheSameFunctionsAndLinesGoToStandardErrorWithoutALog) {
  const std::filesystem::path list = korv::testing::temp_path("korv_probe_list");
  std::ofstream(list) << "0x80400000\n0x80400100\n";
  const auto probe_lines = [&](const char* seed) {
    ProbedMachine m;
    ScopedEnv env(Env{{"PROBE_RATE", "2"}, {"PROBE_SEED", seed}});
    start_probes(*m.bare.sdk, list.string());
    ::testing::internal::CaptureStderr();
    for (u64 field = 1; field <= 30; ++field) m.field(field);
    std::string text = ::testing::internal::GetCapturedStderr();
    // Only the probe lines.
    std::string probes;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("probe: ")) probes += line + "\n";
    return probes;
  };
  const std::string first = probe_lines("7");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(probe_lines("7"), first);
  EXPECT_NE(probe_lines("8"), first);
  std::filesystem::remove(list);
}

}  // namespace
}  // namespace korv::run
