#pragma once
// Stand-ins the menu tests share: callees that write their calls into a log
// of texts, and guest code holding enough call sites of every callee for any
// site numbering of the port under test.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_call_log {

inline constexpr u32 mn_80229624 = 0x80229624, lbAudioAx_80024030 = 0x80024030, TUL_GObjFree = 0x80390228,
                     mn_8022F298 = 0x8022F298, TUL_JObjReqAnim = 0x8036F934, TUL_JObjAnim = 0x80370780;

// At fn, `copies` rounds of one bl to each callee in turn.
inline void plant_sites(testing::PortFixture& f, u32 fn, const std::vector<u32>& callees, u32 copies) {
  std::vector<u32> sites;
  for (u32 k = 0; k < copies; ++k) sites.insert(sites.end(), callees.begin(), callees.end());
  plant_calls(f, fn, sites);
}

// The menu events of all ports answer `events`.
inline void stub_menu_events(testing::PortFixture& f, const u32& events) {
  f.stub(mn_80229624, [&events](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3] & 0xFF, 4u);
    c.regs.gpr[3] = events;
  });
}

// Interface sounds as "sound N", freed GObjs as "free 0x...".
inline void stub_sound_and_free(testing::PortFixture& f, std::vector<std::string>& log) {
  f.stub(lbAudioAx_80024030, [&log](rt::Cpu& c) { log.push_back(fmt::format("sound {}", c.regs.gpr[3])); });
  f.stub(TUL_GObjFree, [&log](rt::Cpu& c) { log.push_back(fmt::format("free {:#x}", c.regs.gpr[3])); });
}

// A joint's frame answers `frame` ("frame 0x..."); requests and steps of one
// joint as "req 0x... F" and "anim 0x...".
inline void stub_joint_frames(testing::PortFixture& f, std::vector<std::string>& log, const f64& frame) {
  f.stub(mn_8022F298, [&log, &frame](rt::Cpu& c) {
    log.push_back(fmt::format("frame {:#x}", c.regs.gpr[3]));
    c.regs.fpr[1].ps0 = frame;
  });
  f.stub(TUL_JObjReqAnim, [&log](rt::Cpu& c) {
    log.push_back(fmt::format("req {:#x} {}", c.regs.gpr[3], c.regs.fpr[1].ps0));
  });
  f.stub(TUL_JObjAnim, [&log](rt::Cpu& c) { log.push_back(fmt::format("anim {:#x}", c.regs.gpr[3])); });
}

}  // namespace korv::game::menu_call_log
