/*
 * Builds the machine on which the memory-card task unit is tested. The constructor gives Services
 * a table of the unit's functions with the calls they make, and `request` puts together the
 * sequence that the request functions share. `model` then installs stubs for the card library and
 * the save manager: a start that succeeds puts its completion in `completions_`, and the
 * save_service stub later delivers it to the unit. A completion therefore arrives only once the
 * code under test reaches that service call, and `model` has to run before such a request.
 * Afterwards `card_calls` turns the fixture's log into readable names.
 */
#include "sub14c_card.h"

#include <map>

namespace korv::game::sub14c::card {

namespace {
constexpr u32 dis = sub8::os::OSDisableInterrupts, res = sub8::os::OSRestoreInterrupts, as = sub8::fn::assert_;
constexpr u32 alloc = sub8::fn::TUL_MemAlloc, free_ = sub8::fn::TUL_Free, memcpy_ = sub8::os::memcpy;
// The calls of a request in the order of its steps: resetState, the mount and
// check tasks, `tasks` (each a list of calls), the first dispatch and the wait.
std::vector<u32> request(std::initializer_list<std::vector<u32>> tasks) {
  // The result has three calls in front and five behind the tasks: request({kFirstOpen, kTask})
  // gives 3 + 2 + 1 + 5 = 11.
  std::vector<u32> out{fn::resetState, fn::getNewTask, fn::getNewTask};
  for (const auto& t : tasks) out.insert(out.end(), t.begin(), t.end());
  // The last four calls of this tail are the same sequence as that of CompleteNextTask and
  // CompleteAllTasks.
  for (const u32 c : {fn::executeNextTask, ext::save_service, dis, res, fn::executeNextTask}) out.push_back(c);
  return out;
}
// The first open sets its file name through setTaskFilename, while the later ones in kOpen copy
// the name with strncpy directly.
const std::vector<u32> kFirstOpen = {fn::setTaskFilename, fn::getNewTask};
const std::vector<u32> kOpen = {fn::getNewTask, kStrncpy, fn::getNewTask};
const std::vector<u32> kTask = {fn::getNewTask};
const std::vector<u32> kNamed = {fn::getNewTask, kStrncpy};
}  // namespace

// A target listed twice stands for two separate calls, as with the two strncmp calls of
// taskFindFile, and the position in a list matters. When a function of the unit gains, loses or
// reorders a call, its entry here must follow.
Card::Card()
    : Services({"vantor/lb/lbcardnew"},
               {{fn::getNewTask, {as}},
                {fn::executeNextTask, {kThroughPointer, kThroughPointer, ext::CARDUnmount}},
                {fn::saveComplete, {fn::convertSdkResult}},
                {fn::taskMount, {ext::CARDProbeEx, as, dis, ext::CARDMountAsync, res}},
                {fn::taskCheck, {dis, ext::CARDCheckAsync, res}},
                {fn::setTaskFilename, {as, kStrncpy}},
                {fn::taskOpen,
                 {ext::CARDFreeBlocks, ext::CARDOpen, ext::CARDClose, as, ext::save_setup, ext::save_open,
                  fn::convertSdkResult, ext::SetCardIconInfo, ext::save_region, ext::save_blocks}},
                {fn::taskFormat, {dis, ext::CARDFormatAsync, res}},
                {fn::taskDelete, {dis, ext::CARDDeleteAsync, res}},
                {fn::taskRename, {dis, ext::CARDRenameAsync, res}},
                {fn::taskCreate, {ext::save_create, fn::convertSdkResult}},
                {fn::taskRead, {ext::save_read, fn::convertSdkResult}},
                {fn::taskWrite, {ext::save_write, fn::convertSdkResult}},
                {fn::taskSetStatus, {ext::save_status, fn::convertSdkResult}},
                {fn::taskReadHeader, {ext::save_header, fn::convertSdkResult}},
                {fn::taskListSnapshots,
                 {ext::DVDGetCurrentDiskID, alloc, ext::CARDGetStatus, ext::strncmp, ext::strncmp, kStrtoul, free_}},
                {fn::taskFindFile, {ext::CARDGetStatus, ext::strncmp, ext::strncmp, ext::strcmp}},
                {fn::CompleteNextTask, {ext::save_service, dis, res, fn::executeNextTask}},
                {fn::CompleteAllTasks, {ext::save_service, dis, res, fn::executeNextTask}},
                {fn::Check, request({kFirstOpen})},
                {fn::Format, request({kTask})},
                {fn::DeleteSnap, request({kFirstOpen, kNamed})},
                {fn::Delete, request({kFirstOpen, kNamed})},
                {fn::CreateAsync, request({kFirstOpen, {fn::getNewTask, memcpy_}})},
                {fn::Create, request({kFirstOpen, {fn::getNewTask, memcpy_}})},
                {fn::Load, request({kFirstOpen, kTask})},
                {fn::SaveAsync, request({kFirstOpen, kTask, kTask})},
                {fn::ReadHeaderAsync, request({kFirstOpen, kTask, kTask})},
                {fn::ListSnapshots, request({kFirstOpen, kTask})},
                {fn::Exchange, request({kFirstOpen,
                                        {fn::getNewTask, kStrncpy, kStrncpy},
                                        kOpen,
                                        {fn::getNewTask, kStrncpy, kStrncpy},
                                        kOpen,
                                        {fn::getNewTask, kStrncpy, kStrncpy}})},
                {fn::FindFile, request({kFirstOpen, {fn::getNewTask, kStrncpy, kStrncpy, kStrncpy}})},
                {fn::ProbeEx, {ext::CARDProbeEx}},
                {fn::FileBlocks, {ext::save_setup, ext::SetCardIconInfo, ext::save_region, ext::save_blocks}},
                {fn::AllocWorkArea, {alloc}},
                {fn::Init, {ext::save_start, fn::resetState}}}) {}

// The stubs that queue or deliver completions hold `this`, so the Card must stay at its address
// for as long as the fixture can call them.
void Card::model(const CardModel& m) {
  set(off::workArea, 0x80700000);
  set(off::xferBuffer, 0x8070A000);
  // Makes a stub for an asynchronous start. `answer` is what the start returns at once and `done`
  // is the result its completion brings later.
  const auto start = [this](u32 target, i32 answer, u32 done_fn, i32 done) {
    stub(target, [this, answer, done_fn, done](rt::Cpu& c) {
      c.regs.gpr[3] = u32(answer);
      // A start that fails queues nothing, so the unit must deal with the failure from the return
      // value alone.
      if (answer == 0) completions_.push_back({done_fn, 0, u32(done)});
    });
  };
  stub(ext::CARDProbeEx, [m](rt::Cpu& c) {
    // The memory and sector sizes are written only on success; after a failed probe the caller's
    // words keep what they held.
    if (m.probe == 0) {
      rt::write32(c, c.regs.gpr[4], 0x80);
      rt::write32(c, c.regs.gpr[5], u32(m.sector));
    }
    c.regs.gpr[3] = u32(m.probe);
  });
  start(ext::CARDMountAsync, m.mount, fn::onCardComplete, m.card_done);
  start(ext::CARDCheckAsync, m.check, fn::onCardComplete, m.card_done);
  // These three starts always succeed; for them a test can script only the completion's result.
  for (const u32 t : {ext::CARDFormatAsync, ext::CARDDeleteAsync, ext::CARDRenameAsync})
    start(t, 0, fn::onCardComplete, m.card_done);
  // The query itself always succeeds, so a full card is modelled by the two numbers and not by an
  // error.
  stub(ext::CARDFreeBlocks, [m](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], u32(m.free_bytes));
    rt::write32(c, c.regs.gpr[5], u32(m.free_files));
    c.regs.gpr[3] = 0;
  });
  // -4 is the card library's result for a file that does not exist.
  stub(ext::CARDOpen, [m](rt::Cpu& c) { c.regs.gpr[3] = m.file ? 0 : u32(-4); });
  answer(ext::save_blocks, m.blocks);
  // An opened save file has regions 0 to 2.
  stub(ext::save_open, [this, m](rt::Cpu& c) {
    c.regs.gpr[3] = u32(m.save);
    // The three words are set to 1 even when the open's answer is a failure; only the completion
    // depends on it.
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kContext + 0x4C + 4 * i, 1);
    if (m.save == 0) completions_.push_back({fn::saveComplete, 0, u32(m.save_done)});
  });
  for (const u32 t : {ext::save_create, ext::save_status, ext::save_header})
    start(t, m.save, fn::saveComplete, m.save_done);
  // Reads and writes need their own stub because their completion gets the region index, taken
  // from the second argument, where the other starts pass 0.
  for (const u32 t : {ext::save_read, ext::save_write}) {
    stub(t, [this, m](rt::Cpu& c) {
      const u32 i = c.regs.gpr[4];
      c.regs.gpr[3] = u32(m.save);
      if (m.save == 0) completions_.push_back({fn::saveComplete, i, u32(m.save_done)});
    });
  }
  stub(ext::save_service, [this](rt::Cpu& c) {
    // The queue is tested again after each delivery because a completion may start the next
    // operation, whose own completion is then delivered in the same service call, in the order of
    // queueing.
    while (!completions_.empty()) {
      // Copied and removed before the call, since the called function can add to the queue.
      const Completion k = completions_.front();
      completions_.pop_front();
      sub8::call_from_stub(c, k.fn, {k.r3, k.r4});
    }
  });
  // Follows the C rule for strncpy: after the first zero byte the rest of the count is filled with
  // zeros, so "ab" with a count of 5 writes a, b, 0, 0, 0. A source without a zero inside the
  // count leaves no terminator. The destination stays in r3 as the result.
  stub(kStrncpy, [](rt::Cpu& c) {
    bool end = false;
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) {
      const u8 b = end ? 0 : rt::read8(c, c.regs.gpr[4] + i);
      end = end || b == 0;
      rt::write8(c, c.regs.gpr[3] + i, b);
    }
  });
}

std::vector<std::string> Card::card_calls() const {
  static const std::map<u32, std::string> names = {
      {ext::CARDProbeEx, "probe"},      {ext::CARDMountAsync, "mount"},   {ext::CARDCheckAsync, "check"},
      {ext::CARDFormatAsync, "format"}, {ext::CARDDeleteAsync, "delete"}, {ext::CARDRenameAsync, "rename"},
      {ext::CARDFreeBlocks, "free"},    {ext::CARDOpen, "open"},          {ext::CARDClose, "close"},
      {ext::CARDUnmount, "unmount"},    {ext::save_setup, "setup"},       {ext::save_open, "verify"},
      {ext::save_create, "create"},     {ext::save_status, "status"},     {ext::save_header, "header"},
      {ext::save_read, "read"},         {ext::save_write, "write"},       {ext::SetCardIconInfo, "icon"},
      {ext::save_blocks, "blocks"},     {ext::CARDGetStatus, "stat"}};
  std::vector<std::string> out;
  // The cast is needed to reach the fixture from a const method; the log is only read.
  for (const auto& c : const_cast<Card*>(this)->fixture().calls()) {
    // Targets without a name, such as the interrupt calls, are passed over, so tests compare just
    // the card and save steps.
    if (auto it = names.find(c.target); it != names.end()) out.push_back(it->second);
  }
  return out;
}

}  // namespace korv::game::sub14c::card
