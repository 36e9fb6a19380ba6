// Every registered port opens the frame the guest manifest gives for its
// address, shared routines at each address they serve; planted faults are
// caught.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/testing/frame_table_check.h"
#include "game/testing/manifest.h"
#include "game/unit_table.h"
#include "rt/call.h"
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
