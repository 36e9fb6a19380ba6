// Every registered port opens the frame the guest manifest gives for its
// address, shared routines at each address they serve; planted faults are
// caught.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/frame_probe.h"
#include "game/testing/frame_table_check.h"
#include "game/testing/manifest.h"
#include "game/unit_table.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/frame.h"

namespace korv::game::testing {
namespace {

const Manifest& manifest() {
  static const Manifest m = read_manifest(KORV_SOURCE_DIR "/data");
  return m;
}

TEST(FrameTable, EveryPortOpensTheFrameTheManifestGives) {
  const FrameTableCheck check = check_frame_table(manifest(), unit_table());
  EXPECT_GT(check.compared, 0u);
  for (const FrameDifference& difference : check.differences) ADD_FAILURE() << difference.text();
  // Ports that met no frame on the probe's path are no fault: they are
  // listed for whoever reads the run.
  std::cout << check.compared << " frames compared; " << check.unopened.size()
            << " ports opened none on the probe's path:\n";
  for (const FrameDifference& unopened : check.unopened) std::cout << "  " << unopened.text() << '\n';
}

// The plain on-init (it only starts animation 0) is one port that many stage
// units register for their map objects. The manifest must give a frame at
// every address it serves, which the whole-table check skips where a cell is
// empty, and the port registered there must open it.
TEST(FrameTable, SharedPlainOnInitOpensTheManifestsFrameAtEveryAddressItServes) {
  struct Served {
    std::string_view unit;
    u32 addr;
  };
  const Served served[] = {
      {"vantor/gr/grtivvery", 0x80213988},     {"vantor/gr/grpindleby", 0x80202124},
      {"vantor/gr/grolvastra", 0x801F4404},    {"vantor/gr/grbramwick1", 0x801FAAA0},
      {"vantor/gr/groldwenderly", 0x8021099C}, {"vantor/gr/grsprugg", 0x801FE1B0},
      {"vantor/gr/grdrennic", 0x80203F98},     {"vantor/gr/grshrine", 0x80201E08},
      {"vantor/gr/grtremlow", 0x801E5AE4},     {"vantor/gr/grgildwater", 0x801FF3B4},
      {"vantor/gr/grbramwick2", 0x801FCDC8},   {"vantor/gr/grellacross", 0x801F0410},
      {"vantor/gr/groldmobrath", 0x8020F618},  {"vantor/gr/grshrineroute", 0x802089AC},
      {"vantor/gr/grshrineroute", 0x8020A868},
  };
  const std::span<const Unit> units = unit_table();
  const auto opens_the_manifests_frame = [&](const Served& s) {
    const auto row = manifest().functions.find(s.addr);
    ASSERT_NE(row, manifest().functions.end());
    ASSERT_TRUE(row->second.frame) << "the manifest gives no frame (refs " << row->second.refs << ")";
    const auto unit = std::ranges::find(units, s.unit, &Unit::name);
    ASSERT_NE(unit, units.end());
    const std::unique_ptr<rt::Cpu> registry = rt::new_cpu();
    unit->register_tu(*registry);
    const auto port = rt::lookup_fn(*registry, s.addr);
    ASSERT_TRUE(port) << "no port registered";
    const std::vector<ProbedFrame> probed = probe_frames(std::vector<ProbeTarget>{{s.addr, port->host}});
    EXPECT_EQ(probed[0].size, row->second.frame) << probed[0].before;
  };
  for (const Served& s : served) {
    SCOPED_TRACE(fmt::format("{} 0x{:08X}", s.unit, s.addr));
    opens_the_manifests_frame(s);
  }
}

// un_80320984 opens 24 bytes, un_803204B0 none, un_80320508 40 and
// un_8032074C 48 (all of vantor/vi/vi1201v2).
void opens_16(rt::Cpu& cpu) { const rt::Frame frame = rt::frame_enter(cpu, 16); }
void opens_8(rt::Cpu& cpu) { const rt::Frame frame = rt::frame_enter(cpu, 8); }
void calls_first(rt::Cpu& cpu) { rt::call_guest(cpu, 0x80320984, 0x80320508 + 8); }
void opens_48(rt::Cpu& cpu) { const rt::Frame frame = rt::frame_enter(cpu, 48); }
void planted_frames(rt::Cpu& cpu) {
  rt::register_fn(cpu, 0x803204B0, opens_8, rt::return_kind::none);
  rt::register_fn(cpu, 0x80320508, calls_first, rt::return_kind::none);
  rt::register_fn(cpu, 0x8032074C, opens_48, rt::return_kind::none);
  rt::register_fn(cpu, 0x80320984, opens_16, rt::return_kind::none);
}

TEST(FrameTable, PlantedFramesAreReported) {
  const Unit units[] = {{"vantor/vi/vi1201v2", planted_frames}};
  const FrameTableCheck check = check_frame_table(manifest(), units);
  EXPECT_EQ(check.compared, 4u);
  std::vector<std::string> differences, unopened;
  for (const FrameDifference& d : check.differences) differences.push_back(d.text());
  for (const FrameDifference& d : check.unopened) unopened.push_back(d.text());
  EXPECT_EQ(differences,
            (std::vector<std::string>{
                "un_803204B0 (0x803204B0, vantor/vi/vi1201v2): the port opens 8 bytes, the data gives none (refs "
                "17.209,83.220)",
                "un_80320984 (0x80320984, vantor/vi/vi1201v2): the port opens 16 bytes, the data gives 24 bytes (refs "
                "83.220)",
            }));
  EXPECT_EQ(unopened, (std::vector<std::string>{
                          "un_80320508 (0x80320508, vantor/vi/vi1201v2): the port opens no frame before it stops at "
                          "\"no implementation of un_80320984\", the data gives 40 bytes (refs 83.220)",
                      }));
}

}  // namespace
}  // namespace korv::game::testing
