// Every unit's registrations, every `at::` constant of the game's sources and
// every row of the record of hand-filled cells agree with the guest manifest;
// planted faults are caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "game/testing/manifest.h"
#include "game/unit_table.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"

namespace korv::game::testing {
namespace {

// The function-local static is read once, on the first call, and shared by the tests that follow,
// so it is handed out const; a test that needs another record reads a manifest of its own.
// KORV_SOURCE_DIR must be a string literal, since it is joined to "/data" at compile time.
const Manifest& manifest() {
  static const Manifest m = read_manifest(KORV_SOURCE_DIR "/data");
  return m;
}

// Streams the whole buffer at once, line ends included. A path that cannot be opened yields an
// empty string, not an error.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Registration, EveryUnitAgreesWithTheManifest) {
  // ADD_FAILURE does not end the test, so one run lists each disagreement found.
  for (const std::string& problem : registration_problems(manifest(), unit_table())) ADD_FAILURE() << problem;
}

TEST(Registration, UnitTableIsSortedByName) {
  const std::span<const Unit> units = unit_table();
  // The comparison is strict, so two neighbours with the same name fail as well as two out of
  // order. Starting at 1 leaves an empty table or a single unit with nothing to compare.
  for (std::size_t i = 1; i < units.size(); ++i) EXPECT_LT(units[i - 1].name, units[i].name);
}

TEST(Registration, EveryAtConstantAgreesWithTheManifest) {
  for (const char* folder : {"tu", "shared", "manual", "patched"}) {
    const std::filesystem::path dir = std::filesystem::path(KORV_SOURCE_DIR) / "libs/game" / folder;
    // recursive_directory_iterator throws on a path that does not exist, so an absent folder is
    // passed over first.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      // Only the last path component goes into the message, so a problem names the file without
      // its folder.
      const std::string name = entry.path().filename().string();
      for (const std::string& problem : at_constant_problems(manifest(), name, file_text(entry.path())))
        ADD_FAILURE() << problem;
    }
  }
}

TEST(Registration, EveryCellSourceAgreesWithTheManifest) {
  // Without this, an empty record would pass, because the loop below would have nothing to report.
  EXPECT_FALSE(manifest().cell_sources.empty());
  for (const std::string& problem : cell_source_problems(manifest())) ADD_FAILURE() << problem;
}

// A manifest of two functions in a scratch folder, removed afterwards; its
// record holds one source for each, both listed in the rows' refs.
struct TwoFunctionManifest {
  // Initialised before the constructor body, which needs it. The random suffix of eight hex digits
  // keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / fmt::format("korv-manifest-{:08x}", std::random_device()());
  TwoFunctionManifest() {
    std::filesystem::create_directories(dir);
    // Each ofstream is a temporary that closes at the end of its statement, so the text is on disk
    // before read_manifest opens it. The cases below lean on these cells: the leaf has an empty
    // return_kind, frame none and both sections in its refs; the caller has return_kind 2, frame
    // 24 and only 41.2.
    std::ofstream(dir / "guest-functions.tsv")
        << "addr\tname\taliases\tunit\treturn_kind\tframe\tsize\tsize_derived\tint_args\tfp_args\trefs\n"
        << "0x80001000\tfixture_Leaf\t\tfixture/unit\t\tnone\t4\t4\t0\t0\t40.1,41.2\n"
        << "0x80001100\tfixture_Caller\t\tfixture/unit\t2\t24\t64\t64\t1\t0\t41.2\n";
    std::ofstream(dir / "guest-data.tsv") << "addr\tname\taliases\tsize\trefs\n";
    std::ofstream(dir / "cell-sources.tsv") << "addr\tname\tcolumn\tvalue\tsection\n"
                                            << "0x80001000\tfixture_Leaf\tframe\tnone\t40.1\n"
                                            << "0x80001100\tfixture_Caller\treturn_kind\t2\t41.2\n";
  }
  ~TwoFunctionManifest() { std::filesystem::remove_all(dir); }
};

TEST(Registration, CellSourceFaultsAreReported) {
  const TwoFunctionManifest fixture;
  Manifest m = read_manifest(fixture.dir.string());
  // The unaltered record has to be clean, so that what the cases report comes from their planted
  // rows alone.
  EXPECT_EQ(cell_source_problems(m), std::vector<std::string>{});

  // The record replaces the manifest's whole record, and problems is the complete list expected,
  // in order.
  struct Case {
    const char* fault;
    std::vector<CellSource> record;
    std::vector<std::string> problems;
  };
  // Each planted row is expected to give exactly one message, even where a second objection could
  // apply: 2.3 is also absent from the leaf's refs, yet only the section itself is reported. In
  // the repeated cell both rows match the cell and cite listed sections, so the second is reported
  // purely for the repetition.
  const Case cases[] = {
      {"section missing from refs",
       {{0x80001100, "fixture_Caller", "frame", "24", "40.1"}},
       {"fixture_Caller (0x80001100): frame 24 from 40.1 is recorded, the row's refs (41.2) lack 40.1"}},
      {"value other than the cell",
       {{0x80001100, "fixture_Caller", "frame", "32", "41.2"}},
       {"fixture_Caller (0x80001100): frame 32 from 41.2 is recorded, the row holds 24"}},
      {"value for an empty cell",
       {{0x80001000, "fixture_Leaf", "return_kind", "1", "41.2"}},
       {"fixture_Leaf (0x80001000): return_kind 1 from 41.2 is recorded, the row holds nothing"}},
      {"sections outside the guest units",
       {{0x80001000, "fixture_Leaf", "frame", "none", "2.3"},
        {0x80001100, "fixture_Caller", "frame", "24", "95.1"},
        {0x80001100, "fixture_Caller", "return_kind", "2", "41"}},
       {"fixture_Leaf (0x80001000): frame none from 2.3 is recorded, 2.3 is no guest-unit section",
        "fixture_Caller (0x80001100): frame 24 from 95.1 is recorded, 95.1 is no guest-unit section",
        "fixture_Caller (0x80001100): return_kind 2 from 41 is recorded, 41 is no guest-unit section"}},
      {"address of no function",
       {{0x80001200, "fixture_Gone", "frame", "8", "40.1"}},
       {"fixture_Gone (0x80001200): frame 8 from 40.1 is recorded for no function of the manifest"}},
      {"name other than the row's",
       {{0x80001000, "fixture_Other", "frame", "none", "40.1"}},
       {"fixture_Other (0x80001000): frame none from 40.1 is recorded under a name the manifest gives as "
        "fixture_Leaf"}},
      {"column other than frame and return_kind",
       {{0x80001000, "fixture_Leaf", "size", "4", "40.1"}},
       {"fixture_Leaf (0x80001000): size 4 from 40.1 is recorded for a column that is neither frame nor return_kind"}},
      {"cell recorded twice",
       {{0x80001000, "fixture_Leaf", "frame", "none", "40.1"}, {0x80001000, "fixture_Leaf", "frame", "none", "41.2"}},
       {"fixture_Leaf (0x80001000): frame none from 41.2 is recorded a second time"}},
  };
  for (const Case& c : cases) {
    // The functions read from the scratch folder stay in place; only the record changes between
    // cases.
    m.cell_sources = c.record;
    EXPECT_EQ(cell_source_problems(m), c.problems) << c.fault;
  }
}

// fabsf__Ff is 0x803261B4 with ReturnKind 6; OSCheckHeap 0x80344168 of vessark/os/OSAlloc.
void planted_wrong_kind(rt::Cpu& cpu) { rt::register_fn(cpu, 0x803261B4, rt::empty_port, rt::return_kind::r3); }
// The address is a known function, so the unit it is registered under, OSArena, is what gets
// reported.
void planted_wrong_unit(rt::Cpu& cpu) { rt::register_fn(cpu, 0x80344168, rt::empty_port, rt::return_kind::r3); }
void planted_unknown(rt::Cpu& cpu) { rt::register_fn(cpu, 0x80326202, rt::empty_port, rt::return_kind::r3); }

TEST(Registration, PlantedFaultsAreReported) {
  // The names matter as much as the callbacks, because ownership is judged against them.
  // rt::return_kind::r3 shows up as ReturnKind 2 in the first message.
  const Unit units[] = {
      {"MSL/math_1", planted_wrong_kind}, {"vessark/os/OSArena", planted_wrong_unit}, {"MSL/trigf", planted_unknown}};
  EXPECT_EQ(registration_problems(manifest(), units),
            (std::vector<std::string>{
                "MSL/math_1: fabsf__Ff (0x803261B4) registered with ReturnKind 2, the manifest gives 6",
                "vessark/os/OSArena: OSCheckHeap (0x80344168) belongs to vessark/os/OSAlloc",
                "MSL/trigf: 0x80326202 is no guest function of the manifest",
            }));
}

TEST(Registration, PlantedAtConstantsAreReported) {
  // This is text for the scanner and is never compiled. cosf is 4 past the manifest's address, and
  // the last lbl_ constant ends in 1AC while its name says 1A8. The other three in the namespace
  // must pass, among them one whose name the manifest need not know, and the constant outside at::
  // must be ignored.
  const std::string source = R"(
namespace at {
constexpr u32 sinf = 0x803263D4;
constexpr u32 cosf = 0x80326244;
constexpr u32 unnamed_constant = 0x804DE198;
constexpr u32 MSL_Math_804DE1B0 = 0x804DE1B0;
constexpr u32 lbl_804DE1A8 = 0x804DE1AC;
}  // namespace at
constexpr u32 outside = 0x80000000;
)";
  // Comparing whole vectors catches a false report as well as a missed one.
  EXPECT_EQ(at_constant_problems(manifest(), "planted.cpp", source),
            (std::vector<std::string>{
                "planted.cpp: at::cosf is 0x80326244, the manifest gives 0x80326240",
                "planted.cpp: at::lbl_804DE1A8 is 0x804DE1AC",
            }));
}

}  // namespace
}  // namespace korv::game::testing
