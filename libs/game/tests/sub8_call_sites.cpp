/*
 * Fills the code ranges of engine functions in guest memory with synthetic PowerPC branch words,
 * driven by a table of which function calls which. One function owns the table, and the other
 * turns a single row of it into the words for one guest function. Only the position and target of
 * each branch carry meaning: the callees repeat in row order, so where a call sits follows from
 * its row and the length of the range. The two share no state beyond the row passed in. Planting
 * overwrites the range from its first word to its last, so anything else wanted there has to be
 * written afterwards.
 */
#include "guest_branch.h"
#include "sub8_call_sites.h"

#include "rt/access.h"
#include "rt/symbols.h"
#include "sub8_scheduler.h"

namespace korv::game::sub8 {

// Each row is a guest function address followed by the callees to plant in it. A callee is listed
// once even if the function calls it several times, because planting repeats the whole list. The
// row for 0x80382718, for example, lists strcmp and then 0x80382660: strcmp lands on words 0 and
// 2, and 0x80382660 on words 1 and 3. Changing the order within a row, or adding a callee in its
// middle, therefore moves the return addresses of the calls after it. A recursive function lists
// itself, as 0x80382660 does.
const std::vector<CallSites>& engine_call_sites() {
  using namespace sched;
  // A short local name for a callee that many rows share. It is also the key of a row of its own
  // near the end of the table, because the assert handler makes calls too.
  constexpr u32 assert_ = fn::assert_;
  static const std::vector<CallSites> sites{
      // Scheduler.
      {GObjInit, {AddEngineKinds, fn::TUL_MemAlloc, fn::TUL_ObjAllocInit}},
      {CreateGObj, {assert_, fn::TUL_ObjAlloc, PReorder}},
      {GObj_Create, {CreateGObj}},
      {GObjFree, {assert_, RemoveUserData, ReleaseObject, RemoveAllProcs, GXUnlink, fn::TUL_ObjFree}},
      {ChangeGObjPri, {assert_, UnqueueProc, PReorder, QueueProc}},
      {SetupProc, {fn::TUL_ObjAlloc, assert_, QueueProc}},
      {UnlinkProcFromGObj, {UnqueueProc}},
      {RemoveProc, {UnqueueProc, fn::TUL_ObjFree}},
      {RemoveAllProcs, {UnlinkProcFromGObj, fn::TUL_ObjFree}},
      {RunProcs, {os::shl2i, GObjFree, ChangeGObjPri, RemoveProc}},
      {DrawLinks, {os::shr2u}},
      {SetupGXLink, {assert_, GXReorder}},
      {SetupGXLinkMax, {GXReorder}},
      {SetupGXLinkMaxSorted, {GXReorder}},
      {GXUnlink, {assert_}},
      {GXMove, {assert_, GXUnlink, GXReorder}},
      {GXBefore, {GXUnlink, GXReorder}},
      {AttachObject, {assert_}},
      {InitUserData, {assert_}},
      {RemoveUserData, {assert_}},
      {LObjCallback, {0x803668EC, 0x8036A288, 0x80365F28}},
      {JObjCallback, {PassFlags, 0x803709DC}},
      {FogCallback, {0x8037D970}},
      {CameraCallback, {0x80368458, DrawLinks, 0x80368608}},
      {AddEngineKinds, {AddKindNode}},
      // Pools and heap.
      {fn::TUL_ObjAllocAddFree, {assert_, fn::TUL_MemAlloc}},
      {fn::TUL_ObjAlloc, {fn::TUL_GetHeap, os::OSCheckHeap, fn::TUL_ObjAllocAddFree}},
      {fn::TUL_ObjAllocInit, {assert_, os::memset}},
      {fn::TUL_MemAlloc, {fn::TUL_GetHeap, os::OSAllocFromHeap, assert_}},
      {fn::TUL_Free, {fn::TUL_GetHeap, os::OSFreeToHeap}},
      {0x8037E6C4, {0x80381C18}},  // ObjInfoInit: tulInitClassInfo
      // Class system and memory pieces.
      {0x80381C18, {assert_, os::memcpy}},
      {0x80381D08, {os::OSReport}},
      {0x80381D58, {assert_, fn::TUL_MemAlloc, os::memset, os::memcpy, 0x8038216C}},
      {0x80381FA8, {0x80381D58, fn::TUL_MemAlloc}},
      {0x8038216C, {0x80381D58}},
      {0x803821C4, {0x80381FA8}},
      {0x80382228, {0x80381D58}},
      {0x803822C0, {0x80381C18}},
      {0x80382344, {0x80381BE4, os::memset}},
      {0x80382400, {assert_}},
      {0x80382660, {0x80382660}},
      {0x80382718, {os::strcmp, 0x80382660}},
      {0x80382814, {0x80382B40}},
      {0x80382854, {0x80382854, 0x80381D08, os::OSReport}},
      // Identifier tables, hash search, lists.
      {0x8037CD8C, {fn::TUL_ObjAllocInit}},
      {0x8037CDBC, {os::memset}},
      {0x8037CDEC, {fn::TUL_ObjAlloc, assert_, os::memset}},
      {0x8037CEE8, {fn::TUL_ObjFree}},
      {0x8037D020, {os::memset}},
      {0x80382B40, {assert_, 0x80382A40}},
      {0x8037E3FC, {fn::TUL_ObjAllocInit}},
      {0x8037E458, {fn::TUL_ObjAlloc, assert_, os::memset}},
      {0x8037E4B4, {fn::TUL_ObjAlloc, assert_, os::memset, 0x8037E5BC}},
      {0x8037E538, {fn::TUL_ObjAlloc, assert_, os::memset, 0x8037E62C}},
      {0x8037E5BC, {assert_}},
      {0x8037E62C, {assert_}},
      {0x8037E67C, {fn::TUL_ObjFree}},
      {0x8037A8AC, {assert_}},  // TUL_Index2PosNrmMtx
      // Performance counters and leak report.
      {0x8037E1BC, {os::memset}},
      {0x8037E214, {os::OSGetTime}},
      {0x8037E23C, {os::OSGetTime, os::cvt_sll_flt}},
      {0x8037E2B0, {os::OSGetTime, os::cvt_sll_flt}},
      {0x8037E328, {os::OSGetTime, os::cvt_sll_flt}},
      {0x8037E3A0, {assert_}},
      {0x80387DF8, {os::OSGetConsoleSimulatedMemSize, os::OSGetPhysicalMemSize, os::OSReport}},
      // Engine initialisation.
      {0x80374E48, {0x80375304, 0x803767B8, 0x80375258, 0x80374F78, 0x8037CDBC, 0x8034F314, 0x803755B4, 0x803881E4}},
      {0x80374F7C, {os::OSGetArenaLo, os::OSGetArenaHi, os::OSAllocFromHeap, fn::TUL_Vozaz, os::OSSetArenaLo}},
      {0x80375194, {os::OSGetArenaLo, os::OSGetArenaHi, fn::TUL_Vozaz, os::OSSetArenaLo, os::OSAllocFromHeap}},
      {0x80375258, {0x8033E0F0, 0x8033E100, 0x8033DE84, 0x8033E11C, 0x80366B64, 0x8033E144, 0x80361FC4}},
      {0x80375304,
       {os::OSGetArenaLo, os::OSGetArenaHi, os::OSGetPhysicalMemSize, os::OSInitAlloc, os::OSSetArenaLo,
        os::OSCreateHeap, os::OSSetCurrentHeap, fn::TUL_ObjSetHeap}},
      {0x80375428,
       {0x80382718, 0x803755B4, os::OSDestroyHeap, os::OSCreateHeap, os::OSSetCurrentHeap, fn::TUL_ObjSetHeap}},
      {0x80375538, {0x80340E78, 0x80341054}},
      {0x803755B4,
       {0x8037E3FC, 0x80363FC8, 0x8036A944, 0x8037CD8C, 0x8037A714, 0x8037A750, 0x8037AE34, 0x80362024, 0x8037F250,
        0x803738A0}},
      {0x803755F8, {assert_, os::OSReport}},
      {0x803756F8, {os::OSReport, os::va_arg}},
      // Video.
      {0x803758DC, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80375934, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x8037598C, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803759E4, {0x8037588C, 0x80350094, 0x8034F7DC, 0x80350100, 0x8034FF78, assert_}},
      {0x80375C34, {0x8037588C, 0x80375F74}},
      {0x80375E70, {os::OSDisableInterrupts, 0x8037588C, os::OSRestoreInterrupts}},
      {0x80375F74,
       {0x8033D908, 0x8033DB30, 0x80361D6C, 0x80361DC0, 0x80361BB8, 0x8033D8A0, 0x8033D768, 0x8033D408, 0x8033D7E4,
        0x8033D588, 0x8033DB4C, fn::TUL_Vozaz, 0x8033CD1C}},
      {0x803761C0,
       {0x80375E70, 0x8034F314, 0x80375F74, os::OSDisableInterrupts, assert_, os::OSRestoreInterrupts, 0x80375E60,
        0x8033CCD0, 0x8033CC38}},
      {0x803762C4, {os::OSDisableInterrupts, assert_, 0x8037588C, os::OSRestoreInterrupts}},
      {0x8037639C, {os::OSDisableInterrupts, 0x8037588C, os::OSRestoreInterrupts, 0x8034F314}},
      {0x803764A8, {os::OSDisableInterrupts, 0x8037588C, os::OSRestoreInterrupts}},
      {0x803765A8, {os::OSDisableInterrupts, 0x8037588C, os::OSRestoreInterrupts}},
      {0x803767B8,
       {0x8034EE9C, 0x8034EB8C, 0x8034EBD0, 0x8033CF08, 0x8035032C, 0x8034F7DC, 0x80350100, 0x8034FF78, 0x80375F74}},
      // Controller pipeline and rumble.
      {0x8037699C, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803769FC, {0x803786F0, 0x8034DA00, 0x8034D5E8, os::OSGetResetSwitchState}},
      {0x80376D04, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803771D4, {0x80022C30}},
      {0x8037750C, {os::OSDisableInterrupts, 0x80376E90, 0x80376E48, 0x803771D4, 0x80377450, os::OSRestoreInterrupts}},
      {0x80377CE8, {0x803769FC, 0x8037750C, 0x803779C0, 0x80377B54}},
      {0x80377D18, {os::OSDisableInterrupts, 0x80378208, 0x803780DC, 0x80376D04, 0x8034D6E8, os::OSRestoreInterrupts}},
      {0x80377D98, {0x80378828, 0x8034D7EC}},
      {0x80378090, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803780DC, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80378170, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80378208, {os::OSDisableInterrupts, 0x80378128, os::OSRestoreInterrupts}},
      {0x80378280, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80378330, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803783B0, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80378430, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x80378524, {os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x803786F0, {0x80378560, 0x8034DEBC}},
      // Disc and ARAM request queue.
      {0x8038F6D4, {os::OSDisableInterrupts, 0x80388330, os::OSRestoreInterrupts, assert_, 0x8038F4F0, 0x8038ECDC}},
      {0x8038EA68, {os::OSDisableInterrupts, assert_, os::OSRestoreInterrupts}},
      {0x8038EB50, {assert_, 0x8038F4F0, 0x8038ECDC}},
      {0x8038EBCC, {0x8038EA68, os::OSDisableInterrupts, os::OSRestoreInterrupts, assert_, 0x8038F4F0, 0x8038ECDC}},
      {0x8038ECDC,
       {os::OSDisableInterrupts, os::OSRestoreInterrupts, 0x8038EA68, 0x8038ECDC, os::DCStoreRange,
        os::DCInvalidateRange, 0x80352114}},
      {0x8038F098, {assert_, 0x8038F4F0, 0x8038ECDC}},
      {0x8038F110, {assert_, 0x8038F4F0, 0x8038ECDC, os::OSDisableInterrupts, os::OSRestoreInterrupts}},
      {0x8038F210, {0x8038EA68, os::OSDisableInterrupts, os::OSRestoreInterrupts, 0x8038F4F0}},
      {0x8038F2F0,
       {0x80352114, 0x8038EA68, assert_, os::OSDisableInterrupts, os::OSRestoreInterrupts, 0x8038F4F0, 0x8038ECDC}},
      {0x8038F4F0, {os::OSDisableInterrupts, os::OSRestoreInterrupts, 0x8038EA68, 0x8038F4F0, 0x80337C60, 0x80337CF8}},
      {0x8038F954, {os::OSDisableInterrupts, os::OSRestoreInterrupts, 0x8038EA68}},
      // Byte-code evaluator.
      {0x803805DC,
       {0x8037E538, 0x8037E67C, 0x80380580, 0x80380528, 0x803263D4, 0x80326240, 0x803261BC, 0x80022DBC, 0x80022D1C,
        0x80022E68, 0x803265A8, 0x8000CE50, 0x8000CEE0, 0x80022C30, 0x80322E54, os::cvt_sll_flt, os::OSReport, assert_,
        fn::TUL_Vozaz}},
      // Matrix unit.
      {0x80379310, {0x803421A4, 0x803421D0}},
      {0x80379598, {0x803421D0}},
      {0x80379A20, {0x803421D0}},
      {0x8037A230, {0x80342690}},
      {0x8037A610, {fn::TUL_ObjAlloc, assert_}},
      {0x8037A65C, {fn::TUL_ObjFree}},
      {0x8037A68C, {fn::TUL_ObjAlloc, assert_}},
      {0x8037A6D8, {fn::TUL_ObjFree}},
      {0x8037A714, {fn::TUL_ObjAllocInit}},
      {0x8037A750, {fn::TUL_ObjAllocInit}},
      // Archive reader.
      {0x803801E4, {os::memset, os::memcpy, os::OSReport}},
      {0x80380358, {os::strcmp}},
      {0x80380434, {os::strcmp}},
      // Debug reports.
      {assert_, {os::OSReport, fn::TUL_Vozaz}},
      {fn::TUL_Vozaz, {os::OSSaveContext, os::OSReport, os::OSVozaz}},
  };
  // The table is a function-local static, built on the first call and kept until the program ends.
  // Callers may hold on to this reference, and later calls give the same vector without building
  // it again.
  return sites;
}

// With n callees in the row, the callee at position j gets its k-th call, both counted from 0, at
// word k * n + j. In a row of three, the second callee sits on words 1, 4, 7 and so on. A call
// exists only if that word lies before the last one, so a short function with a long row may hold
// few repeats, or may lack its later callees altogether.
void plant_calls(rt::Cpu& cpu, const CallSites& sites) {
  const auto range = rt::function_code_range(sites.function);
  // A row without callees has to leave here, since the loop below takes a remainder by the size of
  // the list and a remainder by zero is undefined. Such a function keeps its old memory and gets
  // no closing blr either.
  if (!range || sites.callees.empty()) return;
  // The end of the range is exclusive and each instruction takes four bytes. A range of 0x20 bytes
  // gives 8 words: seven calls on words 0 to 6 and the blr on word 7.
  const u32 words = (range->second - range->first) / 4;
  // The bound is written as i + 1 < words because words is unsigned. With words at 0, a bound of
  // words - 1 would wrap to 0xFFFFFFFF and the loop would write far past the function.
  for (u32 i = 0; i + 1 < words; ++i) {
    const u32 pc = range->first + 4 * i;
    // The list starts again from its first callee as soon as it runs out, so later calls to the
    // same callee are found one list length further on.
    const u32 target = sites.callees[i % sites.callees.size()];
    // A bl holds the distance from its own address, so the same callee needs a different word at
    // each pc. A call through a pointer has no fixed target to encode, and every bctrl is the same
    // word.
    rt::write32(cpu, pc, target == kThroughPointer ? 0x4E800421 : bl_word(pc, target));
  }
  // The guard keeps an empty range from being written at all: with words at 0 the offset would
  // wrap to 0xFFFFFFFC and the blr would land four bytes before the function.
  if (words > 0) rt::write32(cpu, range->first + 4 * (words - 1), 0x4E800020);
}

}  // namespace korv::game::sub8
