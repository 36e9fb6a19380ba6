#include "sub14a_sites.h"

#include <vector>

#include "sub14a_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub14a {
namespace {

const std::vector<sub8::CallSites>& sites() {
  static const std::vector<sub8::CallSites> all{
      // Language and time.
      {0x8000ADF4, {fn::GetGamePrefs}},
      {0x8000AE18, {fn::GetGamePrefs}},
      {0x8000AE58, {fn::GetGamePrefs}},
      {0x8000AE90, {fn::GetGamePrefs}},
      {0x8000AFBC, {fn::OSGetTime, fn::div2i}},
      {0x8000B028, {fn::OSTicksToCalendarTime}},
      // Game heaps.
      {0x80015900, {fn::lbMemDestroy, fn::OSDestroyHeap, fn::TUL_CreateMainHeap, fn::lbMemAramRelease,
                    fn::lbMemAramRegion, fn::lbMemCreate, fn::OSCreateHeap}},
      {0x80015BD0, {fn::OSDisableInterrupts, fn::TUL_GetHeap, fn::TUL_SetHeap, fn::TUL_MemAlloc, fn::TUL_SetHeap,
                    fn::lbMemAlloc, fn::OSRestoreInterrupts}},
      {0x80015CA8, {fn::OSDisableInterrupts, fn::assert_, fn::lbMemFreeToHeap, fn::TUL_GetHeap, fn::TUL_SetHeap,
                    fn::TUL_Free, fn::TUL_SetHeap, fn::OSRestoreInterrupts}},
      {0x80015D6C, {fn::OSDisableInterrupts, fn::lbMemCompact, fn::OSRestoreInterrupts}},
      {0x80015DF8, {fn::OSReport, fn::OSReport, fn::OSReport, fn::lbMemFree, fn::OSCheckHeap, fn::OSReport,
                    fn::OSReport, fn::OSReport, fn::OSReport, fn::OSReport}},
      {0x80015F3C, {fn::TUL_GetNextArena, fn::lbMemAramBounds}},
  };
  return all;
}

}  // namespace

void plant_sites(rt::Cpu& cpu) {
  for (const sub8::CallSites& s : sites()) sub8::plant_calls(cpu, s);
}

}  // namespace korv::game::sub14a
