// Every unit's registrations and every `at::` constant of the game's sources
// agree with the guest manifest; planted faults are caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/testing/manifest.h"
#include "game/unit_table.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"

namespace korv::game::testing {
namespace {

const Manifest& manifest() {
  static const Manifest m = read_manifest(KORV_SOURCE_DIR "/data");
  return m;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Registration, EveryUnitAgreesWithTheManifest) {
  for (const std::string& problem : registration_problems(manifest(), unit_table())) ADD_FAILURE() << problem;
}

TEST(Registration, UnitTableIsSortedByName) {
  const std::span<const Unit> units = unit_table();
  for (std::size_t i = 1; i < units.size(); ++i) EXPECT_LT(units[i - 1].name, units[i].name);
}

TEST(Registration, EveryAtConstantAgreesWithTheManifest) {
  for (const char* folder : {"tu", "shared", "manual", "patched"}) {
    const std::filesystem::path dir = std::filesystem::path(KORV_SOURCE_DIR) / "libs/game" / folder;
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      for (const std::string& problem : at_constant_problems(manifest(), name, file_text(entry.path())))
        ADD_FAILURE() << problem;
    }
  }
}

// fabsf__Ff is 0x803261B4 with ReturnKind 6; OSCheckHeap 0x80344168 of vessark/os/OSAlloc.
void planted_wrong_kind(rt::Cpu& cpu) { rt::register_fn(cpu, 0x803261B4, rt::empty_port, rt::return_kind::r3); }
void planted_wrong_unit(rt::Cpu& cpu) { rt::register_fn(cpu, 0x80344168, rt::empty_port, rt::return_kind::r3); }
void planted_unknown(rt::Cpu& cpu) { rt::register_fn(cpu, 0x80326202, rt::empty_port, rt::return_kind::r3); }

TEST(Registration, PlantedFaultsAreReported) {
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
  EXPECT_EQ(at_constant_problems(manifest(), "planted.cpp", source),
            (std::vector<std::string>{
                "planted.cpp: at::cosf is 0x80326244, the manifest gives 0x80326240",
                "planted.cpp: at::lbl_804DE1A8 is 0x804DE1AC",
            }));
}

}  // namespace
}  // namespace korv::game::testing
