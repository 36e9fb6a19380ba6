/*
 * Lists the calls that each guest function makes and plants them as call sites for a test's CPU.
 * sites() holds one entry per function, its address followed by its callees in order, repeats
 * included, and plant_sites hands the entries one by one to sub8::plant_calls. Sequences shared by
 * several functions are vectors that join puts together. The longer ones copy the shorter ones
 * when they are built, so the definitions must keep their order. Places in a list matter too:
 * tests compare return offsets, so a callee added or moved shifts the sites behind it.
 */
#include "sub14a_sites.h"

#include <vector>

#include "sub14a_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub14a {
namespace {

// Used as callees in the lists below; kFullName and kLength are also the keys of entries of their
// own.
constexpr u32 kDiscIsDone = 0x800161A0, kFullName = 0x80016204, kLength = 0x8001634C;
constexpr u32 kHeapAlloc = 0x80015BD0, kDvdByName = 0x8001819C, kHeapFree = 0x80015CA8, kHeapCompact = 0x80015D6C;
constexpr u32 kHeapNotCreated = 0x80015BB8, kLoadEntry = 0x800164A4, kRelease = 0x800174E8, kRegister = 0x80017740;
// kCompactStep is among its own callees, since the step function can call itself again. As the
// completion of a move it is also reached through a pointer.
constexpr u32 kNextRead = 0x80017CC4, kReadDone = 0x80017E64, kCompactStep = 0x80015320, kMoverAlarm = 0x80015184;

// Appends the parts in the given order and keeps duplicates, because two calls to one function are
// two sites.
std::vector<u32> join(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Entry number by name, the length query inline, the synchronous heap load.
const std::vector<u32> kByName{kFullName, fn::DVDConvertPathToEntrynum, fn::OSReport, fn::assert_};
// The same six callees as in the entry for kLength. Functions that have the query inline list
// kOpen; those that call it list kLength.
const std::vector<u32> kOpen{fn::OSDisableInterrupts, fn::DVDFastOpen, fn::OSReport, fn::assert_, fn::DVDClose,
                             fn::OSRestoreInterrupts};
// The name is resolved twice, first to learn the length for the heap allocation and then again for
// the read. That makes 4 + 2 + 4 + 3 = 13 sites.
const std::vector<u32> kHeapLoad = join({kByName, {kLength, kHeapAlloc}, kByName,
                                         {kLength, fn::TUL_DevComRequest, kDiscIsDone}});

// The archive unit's load sequence and its two symbol lists.
const std::vector<u32> kArchiveLoad{0x800163D8, kHeapAlloc, kHeapAlloc, 0x8001668C, 0x80016A54};
// For the functions that stop at a failed lookup: the assertion follows the report. The closing
// va_arg is a site of its own, apart from the two at the head.
const std::vector<u32> kAssertList{fn::va_arg, fn::va_arg, fn::ArchiveGetPublicAddress, fn::OSReport, fn::assert_,
                                   fn::va_arg};
// Without the assertion the closing va_arg moves up from sixth to fifth place, so the two lists
// cannot stand in for each other.
const std::vector<u32> kReportList{fn::va_arg, fn::va_arg, fn::ArchiveGetPublicAddress, fn::OSReport, fn::va_arg};

// These four appear as callees of the memory-card snapshot functions; no entry is keyed by them.
constexpr u32 kListTask = 0x8001BFD8, kDeleteTask = 0x8001B99C, kTwoFileTask = 0x8001C0F4, kSaveTask = 0x8001BB48;
// kFreshName has an entry too, written there as 0x8001D4A4, so a change to the address has to be
// made in both places.
constexpr u32 kLoadTask = 0x8001BF04, kBlocksTask = 0x8001C4A8, kFreshName = 0x8001D4A4, kBanner = 0x8001DA5C;
// Called in this order by 0x8001DC0C, which then goes on to kEncode and kBanner.
constexpr u32 kStKind = 0x8016B004, kItemMask = 0x8026C47C, kFtMask = 0x80087C1C, kQuality = 0x803B5C2C;
// kEncode belongs to the entry 0x8001DC0C, while 0x8001DE8C calls kDecode and then kFlush.
constexpr u32 kEncode = 0x803B51C8, kDecode = 0x803B6BE4, kFlush = 0x8034480C;

// The table is built on the first call and then kept, so the returned reference stays valid. The
// shared vectors above must exist by then, which rules out a call from another file's static
// initialisation.
const std::vector<sub8::CallSites>& sites() {
  // sub8::kThroughPointer holds the place of a call through a function pointer, which has no fixed
  // target. As an example of how places count, 0x80017960 names 0x80031D2C fourth, fifth and
  // sixth, and the match list test expects returns at offsets 16, 20 and 24: four bytes per place.
  // Joined entries add up in the same way: 0x800168A0 has 1 + 4 + 1 + 13 = 19 sites.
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
      // Frame services.
      {0x80019AAC, {sub8::kThroughPointer, fn::cvt_dbl_usll, fn::cvt_dbl_usll, fn::cvt_dbl_usll, 0x80019628}},
      {0x80019628, {fn::cvt_dbl_usll, fn::cvt_dbl_usll, fn::cvt_dbl_usll, fn::div2i, fn::PADSetSamplingRate,
                    fn::OSCancelAlarm, fn::OSCreateAlarm, fn::OSSetPeriodicAlarm}},
      {0x800195FC, {fn::PadRenewRaw, 0x8001C600, 0x8001D2BC}},
      {0x80019894, {fn::OSDisableInterrupts, fn::PadRawQueueCount, 0x80019628, fn::OSRestoreInterrupts}},
      {0x800198E0, {fn::PadRenewMaster}},
      {0x80019900, {0x80019A30, fn::PadRenewGame, 0x80019A30, fn::PadRenewCopy}},
      {0x80019A48, {fn::OSDisableInterrupts, fn::OSCancelAlarm, fn::OSRestoreInterrupts}},
      {0x800195D0, {0x800192A8, 0x8001CC84}},
      {0x8001955C, {fn::PadResetSwitch, 0x80027DBC, fn::CompleteNextTask, fn::VISetPostRetraceCallback,
                    fn::VISetPreRetraceCallback, fn::VISetBlack, fn::VIFlush, fn::VIWaitForRetrace,
                    fn::VIWaitForRetrace, fn::OSResetSystem, fn::CompleteNextTask, 0x8001CC84}},
      // Drive-status screen.
      {0x80019230, {fn::DVDGetDriveStatus}},
      {0x800192A8, {0x80019230, 0x80024F08, fn::Rumble, fn::SisCreate, fn::IsSavedJP, fn::IsSavedJP, fn::SisAddLine,
                    fn::SisAddLine, fn::SisAddLine, fn::IsSavedJP, fn::SisSetLine, fn::SisSetLine, fn::SisSetLine,
                    fn::GXInvalidateVtxCache, fn::GXInvalidateTexAll, fn::StartRender, fn::SisDraw, fn::InitFrame,
                    fn::VICopyXFBAsync, sub8::kThroughPointer, 0x80019230, 0x80024F6C, fn::Rumble, fn::SisRemove}},
      // Archive loading.
      {0x80016A54, {fn::ArchiveParse, fn::OSReport, fn::assert_, fn::ArchiveGetExtern, fn::ArchiveLocateExtern}},
      {0x80016AF0, kReportList},
      {0x80016BE0, kArchiveLoad},
      {0x80016C64, join({kArchiveLoad, kAssertList})},
      {0x80016DBC, join({kArchiveLoad, kReportList})},
      {0x80016EFC, {fn::assert_, fn::assert_, kHeapFree, kHeapFree}},
      {0x80016F80, join({{kDvdByName}, kArchiveLoad})},
      {0x80017040, join({{kDvdByName}, kArchiveLoad, kAssertList})},
      {0x800171CC, join({{kDvdByName}, kArchiveLoad, kReportList})},
      {0x80017340, {fn::memset, fn::memcpy, fn::OSReport}},
      // Memory-card snapshots.
      {0x8001D2BC, {fn::CARDProbe, fn::CARDProbe}},
      {0x8001D40C, {kListTask}},
      {0x8001D4A4, {fn::OSGetTime, fn::div2i, fn::sprintf}},
      {0x8001D5FC, {fn::assert_, fn::sprintf, kDeleteTask}},
      {0x8001D7B0, {fn::assert_, fn::sprintf, fn::assert_, fn::sprintf, kFreshName, kTwoFileTask}},
      {0x8001DC0C, {kStKind, kItemMask, kFtMask, kQuality, kEncode, kBanner, fn::OSGetTime, fn::div2i,
                    fn::OSTicksToCalendarTime, fn::IsSettingJP, fn::sprintf}},
      {0x8001DE8C, {kDecode, kFlush}},
      {0x8001DF20, {kBlocksTask}},
      {0x8001DF6C, {kFreshName, kSaveTask}},
      {0x8001E058, {fn::assert_, fn::sprintf, kLoadTask}},
      {0x8001E218, {fn::ArchiveLoad}},
      {0x8001E290, {fn::CARDProbe, fn::CARDProbe}},
      // Memory regions and blocks.
      {0x8001564C, {fn::ARAlloc, fn::ARFree, fn::ARGetSize, fn::ARGetSize, fn::lbMemCreate}},
      {fn::lbMemCreate, {fn::assert_, fn::assert_}},
      {fn::lbMemAramRegion, {fn::assert_, fn::assert_}},
      {fn::lbMemDestroy, {fn::assert_}},
      {fn::lbMemAramRelease, {fn::assert_}},
      {fn::lbMemAlloc, {fn::assert_, fn::assert_}},
      {fn::lbMemFreeToHeap, {fn::OSReport, fn::assert_}},
      {fn::lbMemCompact, {kCompactStep}},
      {kCompactStep, {fn::assert_, sub8::kThroughPointer, sub8::kThroughPointer, kCompactStep, fn::OSDisableInterrupts,
                      fn::assert_, fn::OSRestoreInterrupts, fn::OSCreateAlarm, fn::OSSetAlarm, fn::TUL_DevComRequest}},
      {kMoverAlarm, {fn::assert_, fn::memcpy, sub8::kThroughPointer, fn::OSCreateAlarm, fn::OSSetAlarm}},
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
      // Disc preload cache.
      {0x800174E8, {kHeapFree, kHeapFree}},
      {0x80017598, {fn::OSDisableInterrupts, kRelease, fn::OSRestoreInterrupts}},
      {0x80017644, {fn::OSDisableInterrupts, kRelease, fn::OSRestoreInterrupts}},
      {0x80017740, {fn::assert_, kHeapNotCreated, fn::OSReport, fn::assert_}},
      {0x800178E8, {kFullName, fn::DVDConvertPathToEntrynum, kRegister}},
      {0x80017A80, {kNextRead}},
      {0x80017AB0, {kHeapFree, kHeapFree, kHeapCompact, kLength, kHeapAlloc, kHeapAlloc, kReadDone, kReadDone,
                    kLoadEntry}},
      {kNextRead, {0x80017AB0}},
      {kReadDone, {fn::assert_, kNextRead}},
      {0x80017EBC, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts, fn::OSRestoreInterrupts, 0x800189EC,
                    fn::InitializeDAT, fn::efAsync_OnLoad, fn::grDatFiles, fn::assert_}},
      {0x8001819C, {kFullName, fn::DVDConvertPathToEntrynum, 0x80017EBC, fn::OSReport, fn::assert_}},
      {0x800187F4, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts}},
      {0x80018A2C, {fn::OSDisableInterrupts, fn::OSRestoreInterrupts}},
      {0x80017700, {0x80017644, fn::lb_800195D0}},
      // Scene preload lists.
      // Four heaps marked not needed, then one, two or four marked needed by the mode.
      {0x80018CF4, {0x800158D0, 0x800158D0, 0x800158D0, 0x800158D0, 0x800158D0, 0x800158D0, 0x800158D0, 0x800158D0,
                    0x800158D0, 0x800158D0, 0x800158D0, 0x800158E8, 0x80017598, fn::lb_800195D0, 0x80015900}},
      {0x80018254, {fn::memcmp, fn::OSDisableInterrupts, kFullName, fn::DVDConvertPathToEntrynum, kRegister,
                    0x80017960, kHeapFree, kHeapFree, kNextRead, fn::OSRestoreInterrupts}},
      {0x80017960, {0x801B23F0, 0x802251B4, 0x80031CB0, 0x80031D2C, 0x80031D2C, 0x80031D2C}},
      {0x800174BC, {0x80018C6C, 0x80018254, 0x80017700}},
      {0x800189EC, {0x800187F4, fn::lb_800195D0}},
      {0x80018C2C, {0x80018A2C, fn::lb_800195D0}},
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

// Call this on the CPU that the test will run, before the first guest call whose sites matter.
void plant_sites(rt::Cpu& cpu) {
  // The whole table is planted whatever the test uses, so a test need not know which functions its
  // calls pass through.
  for (const sub8::CallSites& s : sites()) sub8::plant_calls(cpu, s);
}

}  // namespace korv::game::sub14a
