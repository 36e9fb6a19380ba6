#include "sub14a_sites.h"

#include <vector>

#include "sub14a_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub14a {
namespace {

constexpr u32 kDiscIsDone = 0x800161A0, kFullName = 0x80016204, kLength = 0x8001634C;
constexpr u32 kHeapAlloc = 0x80015BD0, kDvdByName = 0x8001819C;

std::vector<u32> join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Entry number by name, the length query inline, the synchronous heap load.
const std::vector<u32> kByName{kFullName, fn::DVDConvertPathToEntrynum, fn::OSReport, fn::assert_};
const std::vector<u32> kOpen{fn::OSDisableInterrupts, fn::DVDFastOpen, fn::OSReport, fn::assert_, fn::DVDClose,
                             fn::OSRestoreInterrupts};
const std::vector<u32> kHeapLoad = join({kByName, {kLength, kHeapAlloc}, kByName,
                                         {kLength, fn::TUL_DevComRequest, kDiscIsDone}});

const std::vector<sub8::CallSites>& sites() {
  static const std::vector<sub8::CallSites> all{
      // Script commands.
      {0x80005B18, {0x80021C48}},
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
      // ARAM transfer requests.
      {0x80014AC4, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts, sub8::kThroughPointer, fn::OSDisableInterrupts,
                    fn::OSRestoreInterrupts}},
      {0x80014BD0, {fn::DCInvalidateRange, fn::OSDisableInterrupts, fn::assert_, fn::ARQPostRequest,
                    fn::OSRestoreInterrupts, fn::OSRestoreInterrupts, 0x80014ABC, fn::OSDisableInterrupts,
                    fn::OSRestoreInterrupts}},
      // File access.
      {0x8001615C, {fn::assert_}},
      {0x800161A0, {fn::lb_800195D0}},
      {0x800161C4, {fn::TUL_DevComRequest, kDiscIsDone}},
      {kFullName, {fn::OSReport, fn::assert_, fn::strcpy, fn::IsSettingUS, fn::IsSavedLanguageUS, fn::strcpy}},
      {kLength, {fn::OSDisableInterrupts, fn::DVDFastOpen, fn::OSReport, fn::assert_, fn::DVDClose,
                 fn::OSRestoreInterrupts}},
      {0x800163D8, join({kByName, kOpen})},
      {0x800164A4, join({kOpen, {fn::TUL_DevComRequest}})},
      {0x80016580, join({kByName, kOpen, {fn::TUL_DevComRequest}})},
      {0x8001668C, join({kByName, {kLength, fn::TUL_DevComRequest, kDiscIsDone}})},
      {0x80016760, kHeapLoad},
      {0x800168A0, join({{kDvdByName}, kByName, {kLength}, kHeapLoad})},
  };
  return all;
}

}  // namespace

void plant_sites(rt::Cpu& cpu) {
  for (const sub8::CallSites& s : sites()) sub8::plant_calls(cpu, s);
}

}  // namespace korv::game::sub14a
