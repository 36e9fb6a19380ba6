// The snapshot album's main proc in lockstep against guest code written
// from its steps, in both floating-point modes: every state with the inputs,
// answers and card results that take each of its paths, so that every call
// site of a callee called from several places, the window's frame
// conversion, the copy bar's single additions and the card guard's paths
// are checked against the guest's.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, since inside the namespace it would name a different function.
const korv::testing::GuestCode& guest_code_mn_snap_main_proc_lockstep();

namespace korv::game::mn_snap_main_proc_lockstep_test {
namespace {

constexpr u32 kMainProc = 0x802545C4;
constexpr u32 kAlbum = 0x804A0A10, kBuffers = 0x804A0B90, kConsts = 0x804DE000;
constexpr u32 kReplies = 0x80A20000, kJoints = 0x80A40000, kText = 0x80A80000, kOldText = 0x80A81000;
constexpr u32 kPicture = 0x80A90000;

// Stand-in replies, words at kReplies.
enum Reply : u32 {
  // Byte offsets from kReplies. tasks is a row of eight words, 0x10 to 0x2C, read in turn;
  // probe_status and probe_count are pairs, with slot 1 at +4. A new reply must stay clear of
  // these ranges.
  input = 0x00, changed = 0x04, lost = 0x08, task_next = 0x0C, tasks = 0x10, answer = 0x30, grid_result = 0x34,
  grid_value = 0x38, erase = 0x3C, move = 0x40, read = 0x44, write = 0x48, has_room = 0x4C, room = 0x50,
  size = 0x54, probe_status = 0x58, probe_count = 0x60, probe_on = 0x68,
};

// Album fields.
enum Field : u32 {
  // Byte offsets from kAlbum, to be added to it, unlike the absolute addresses in the album
  // fixture.
  wait_frames = 0x004, screen_state = 0x11C, snap_count = 0x120, card_status = 0x128, cursor = 0x12C,
  move_dest = 0x130, option_cursor = 0x134, shown_page = 0x13C, slot = 0x140, thumbs_left = 0x144,
  message_open = 0x14C, message_timer = 0x150, message_answer = 0x158, unreadable = 0x160, message_text = 0x118,
};

u32 joint(u32 i) { return kJoints + 0x100 * i; }
u32 reply(rt::Cpu& c, Reply r) { return rt::read32(c, kReplies + r); }

void menu_input(rt::Cpu& c) { c.regs.gpr[3] = reply(c, input); }
void card_changed(rt::Cpu& c) { c.regs.gpr[3] = reply(c, changed); }
void card_lost(rt::Cpu& c) { c.regs.gpr[3] = reply(c, lost); }
// Gives the next word of the task row and counts the call in guest memory. With tasks {11, 0} the
// first call gives 11 and later ones 0. The index stops at 7, so a loop that keeps polling sees
// the last word again and ends only if that word lets it.
void complete_task(rt::Cpu& c) {
  const u32 n = reply(c, task_next);
  c.regs.gpr[3] = rt::read32(c, kReplies + tasks + 4 * std::min(n, 7u));
  rt::write32(c, kReplies + task_next, n + 1);
}
// Writes the probed status and count into the record, as a new look at the card would. With
// probe_on at 0 it leaves the record alone, so the scene's own status and count stay in force. The
// mask keeps the index inside the two-word pairs.
void probe_slot(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3] & 1;
  if (reply(c, probe_on) == 0) return;
  rt::write16(c, kAlbum + card_status + 2 * k, u16(rt::read32(c, kReplies + probe_status + 4 * k)));
  rt::write32(c, kAlbum + snap_count + 4 * k, rt::read32(c, kReplies + probe_count + 4 * k));
}
// The answer goes into the record and not into r3, so the main proc sees it only by reading
// message_answer after this call.
void read_answer(rt::Cpu& c) { rt::write32(c, kAlbum + message_answer, reply(c, answer)); }
// Takes one from the count of thumbnails left, so that the record changes as the frame goes on.
void finish_read(rt::Cpu& c) { rt::write32(c, kAlbum + thumbs_left, rt::read32(c, kAlbum + thumbs_left) - 1); }
void show_page(rt::Cpu& c) { rt::write32(c, kAlbum + shown_page, c.regs.gpr[3]); }
void grid(rt::Cpu& c) {
  if (reply(c, grid_result) != 0) rt::write32(c, c.regs.gpr[5], reply(c, grid_value));
  c.regs.gpr[3] = reply(c, grid_result);
}
void erase_snap(rt::Cpu& c) { c.regs.gpr[3] = reply(c, erase); }
void move_snap(rt::Cpu& c) { c.regs.gpr[3] = reply(c, move); }
void read_snap(rt::Cpu& c) { c.regs.gpr[3] = reply(c, read); }
void write_snap(rt::Cpu& c) { c.regs.gpr[3] = reply(c, write); }
void card_has_room(rt::Cpu& c) { c.regs.gpr[3] = reply(c, has_room); }
void card_room(rt::Cpu& c) { c.regs.gpr[3] = reply(c, room); }
void snap_size(rt::Cpu& c) { c.regs.gpr[3] = reply(c, size); }
// The handle differs from kOldText, so replacing the message text changes the record's field.
void new_text(rt::Cpu& c) { c.regs.gpr[3] = kText; }
void nothing(rt::Cpu&) {}

// One frame's starting point: the album record, the input and the callee
// replies.
struct Scene {
  // Scenes name only what differs from these defaults. Designated initializers must follow the
  // order of declaration, so moving a field here can stop the tables below from compiling. what
  // labels the scene in a failure.
  const char* what;
  u32 state;
  u32 input = 0;
  i32 slot_ = 0;
  i16 status0 = 1, status1 = 1;
  i32 count0 = 9, count1 = 6;
  // The defaults agree with each other: with four snapshots to a page, cursor 5 is on page 1, and
  // both it and destination 2 are below the count of 9.
  i32 cursor_ = 5, dest = 2, page = 1, option = 0, wait = 0;
  u32 open = 0, timer = 0, text = kOldText, answer_ = 0;
  u32 thumbs = 0, unreadable_mask = 0;
  u32 changed_ = 0, lost_ = 0;
  // Must hold at least one value, because run() repeats the last one to fill the row of eight.
  std::vector<u32> tasks_ = {0};
  u32 grid_result_ = 0, grid_value_ = 0;
  u32 erase_ = 11, move_ = 11, read_ = 11, write_ = 11;
  // By default the snapshot fits, with 0x20 needed and 0x40 available; scenes about room change
  // one side or both.
  u32 has_room_ = 1, room_ = 0x40, size_ = 0x20;
  bool probe = false;
  i16 probed0 = 1, probed1 = 1;
  i32 probed_count0 = 9, probed_count1 = 6;
  f32 bar = -3.0f;
  f32 window_x = 0.1f;
};

// Holds one prepared guest memory and runs many scenes on it. The constructor lays out what stays
// the same, the joints, constants and buffers, and run() writes what varies. The parameter is the
// floating-point mode, set before anything else is done.
struct SnapMainProcLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SnapMainProcLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_snap_main_proc_lockstep());
    bench.register_unit("vantor/mn/mnsnap");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80229624, menu_input, rt::return_kind::r3},    {0x80370928, nothing, rt::return_kind::none},
        {0x80370780, nothing, rt::return_kind::none},     {0x8036F934, nothing, rt::return_kind::none},
        {0x8036F8BC, nothing, rt::return_kind::none},     {0x8001D338, card_changed, rt::return_kind::r3},
        {0x80253E90, probe_slot, rt::return_kind::none},  {0x8001B6F8, complete_task, rt::return_kind::r3},
        {0x8001D350, card_lost, rt::return_kind::r3},     {0x80253964, nothing, rt::return_kind::none},
        {0x8025441C, read_answer, rt::return_kind::none}, {0x8025329C, finish_read, rt::return_kind::none},
        {0x80024030, nothing, rt::return_kind::none},     {0x80371D00, nothing, rt::return_kind::none},
        {0x80371F00, nothing, rt::return_kind::none},     {0x80371D9C, nothing, rt::return_kind::none},
        {0x80371F9C, nothing, rt::return_kind::none},     {0x803A5CC4, nothing, rt::return_kind::none},
        {0x803A5ACC, new_text, rt::return_kind::r3},      {0x803A6368, nothing, rt::return_kind::none},
        {0x8025409C, nothing, rt::return_kind::none},     {0x80254014, nothing, rt::return_kind::none},
        {0x80253F60, nothing, rt::return_kind::none},     {0x80253640, show_page, rt::return_kind::none},
        {0x80253BE0, grid, rt::return_kind::r3},          {0x80254298, nothing, rt::return_kind::none},
        {0x80253AE4, nothing, rt::return_kind::none},     {0x8001D5FC, erase_snap, rt::return_kind::r3},
        {0x8001D7B0, move_snap, rt::return_kind::r3},     {0x8001E058, read_snap, rt::return_kind::r3},
        {0x8001DF6C, write_snap, rt::return_kind::r3},    {0x8001D3CC, card_has_room, rt::return_kind::r3},
        {0x8001D3B0, card_room, rt::return_kind::r3},     {0x8001D3E8, snap_size, rt::return_kind::r3},
        {0x80388220, nothing, rt::return_kind::none},     {0x803732E8, nothing, rt::return_kind::none},
        {0x800C6AFC, nothing, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    // The float constants the code loads, by offset from kConsts. A missing one would read as
    // whatever memory holds there, so a newly used constant needs a row here.
    const std::pair<u32, f32> consts[] = {{0x00, 5.0f},  {0x0C, 1.0f}, {0x10, 0.0f},   {0x40, 2.0f},
                                          {0x44, 6.0f},  {0x48, -2.9f}, {0x4C, 23.0f}, {0x50, 440.0f},
                                          {0x54, 10.0f}, {0x58, 0.03f}, {0x5C, -6.9f}, {0x60, -3.0f},
                                          {0x64, 3.0f},  {0x68, 5.0f}};
    for (const auto& [off, v] : consts) rt::write32(cpu(), kConsts + off, std::bit_cast<u32>(v));
    // This is the double 2^52 + 2^31, the bias of the usual PowerPC conversion of a signed
    // integer. The integer with its sign bit flipped becomes the low word under 0x43300000, and
    // subtracting the bias leaves its value: 3 becomes 0x4330000080000003, which gives 3.0.
    rt::write64(cpu(), kConsts + 0x20, 0x4330000080000000ull);
    // The record's joints: thumbnails 0x50.., slots 0x20.., options 0x60..,
    // option entries 0x40.., window 0x30.., cursors 0x70 and 0x71, picture
    // 0x72.
    for (u32 i = 0; i < 4; ++i) field(0x078 + 4 * i, joint(0x50 + i));
    field(0x088, joint(0x70));
    field(0x08C, joint(0x71));
    for (u32 i = 0; i < 4; ++i) field(0x098 + 4 * i, joint(0x20 + i));
    for (u32 i = 0; i < 4; ++i) field(0x0A8 + 4 * i, joint(0x60 + i));
    for (u32 i = 0; i < 5; ++i) field(0x0B8 + 4 * i, joint(0x40 + i));
    field(0x0CC, joint(0x72));
    for (u32 i = 0; i < 10; ++i) field(0x0D0 + 4 * i, joint(0x30 + i));
    // The twelve coordinates all differ: thumbnail 2 gets 20.5, 21.5 and 22.5. A position taken
    // from the wrong joint or axis therefore shows.
    for (u32 i = 0; i < 4; ++i) {
      for (u32 k = 0; k < 3; ++k)
        rt::write32(cpu(), joint(0x50 + i) + 0x38 + 4 * k, std::bit_cast<u32>(f32(i) * 10.0f + f32(k) + 0.5f));
    }
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kBuffers + 4 * i, 0x81000000 + 0x100000 * i);
    // Builds the chain of pointers from the picture's joint, through +0x18, +0x08, +0x08 and
    // +0x58, to a block at kPicture + 0x300. A link left out would send the code to a stray
    // address.
    rt::write32(cpu(), joint(0x72) + 0x18, kPicture);
    rt::write32(cpu(), kPicture + 0x08, kPicture + 0x100);
    rt::write32(cpu(), kPicture + 0x108, kPicture + 0x200);
    rt::write32(cpu(), kPicture + 0x258, kPicture + 0x300);
    rt::write32(cpu(), joint(0x71) + 0x14, 0x40);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void field(u32 off, u32 v) { rt::write32(cpu(), kAlbum + off, v); }
  void set_reply(Reply r, u32 v) { rt::write32(cpu(), kReplies + r, v); }
  // Writes every field a Scene holds, defaults included, so a value from the scene before cannot
  // carry over into this one. Then it checks the main proc from that starting point. A field added
  // to Scene has no effect until it is also written here.
  void run(const Scene& s) {
    field(screen_state, s.state);
    field(slot, u32(s.slot_));
    // The cast keeps the 16 bits, so a status of -2 is stored as 0xFFFE and reads back as -2 when
    // sign-extended.
    rt::write16(cpu(), kAlbum + card_status, u16(s.status0));
    rt::write16(cpu(), kAlbum + card_status + 2, u16(s.status1));
    field(snap_count, u32(s.count0));
    field(snap_count + 4, u32(s.count1));
    field(cursor, u32(s.cursor_));
    field(move_dest, u32(s.dest));
    field(shown_page, u32(s.page));
    field(option_cursor, u32(s.option));
    field(wait_frames, u32(s.wait));
    field(message_open, s.open);
    field(message_timer, s.timer);
    field(message_text, s.text);
    // A marker that differs from the answers the scenes use, so that acting on the field without
    // first calling read_answer does not pass for an answer.
    field(message_answer, 0xA5);
    field(thumbs_left, s.thumbs);
    // Bit i of the mask becomes word i, as 0 or 1. Mask 4 marks thumbnail 2, which on page 1 is
    // snapshot 6, the one under the cursor in the unreadable scene.
    for (u32 i = 0; i < 4; ++i) field(unreadable + 4 * i, (s.unreadable_mask >> i) & 1);
    // Joints 0x31 and 0x39 are entries 1 and 9 of the message joints laid out by the constructor;
    // +0x38 is their x.
    rt::write32(cpu(), joint(0x31) + 0x38, std::bit_cast<u32>(s.window_x));
    rt::write32(cpu(), joint(0x39) + 0x38, std::bit_cast<u32>(s.bar));
    set_reply(input, s.input);
    set_reply(changed, s.changed_);
    set_reply(lost, s.lost_);
    // The count restarts, so that each scene reads its task row from the first word.
    set_reply(task_next, 0);
    // Fills all eight words: {0, 7} becomes 0 followed by seven 7s.
    for (u32 i = 0; i < 8; ++i) set_reply(Reply(tasks + 4 * i), s.tasks_[std::min<size_t>(i, s.tasks_.size() - 1)]);
    set_reply(answer, s.answer_);
    set_reply(grid_result, s.grid_result_);
    set_reply(grid_value, s.grid_value_);
    set_reply(erase, s.erase_);
    set_reply(move, s.move_);
    set_reply(read, s.read_);
    set_reply(write, s.write_);
    set_reply(has_room, s.has_room_);
    set_reply(room, s.room_);
    set_reply(size, s.size_);
    set_reply(probe_on, s.probe ? 1 : 0);
    // The status is widened with its sign, so -2 is kept as 0xFFFFFFFE; probe_slot cuts it back to
    // the 16 bits of the record.
    set_reply(probe_status, u32(i32(s.probed0)));
    set_reply(Reply(probe_status + 4), u32(i32(s.probed1)));
    set_reply(probe_count, u32(s.probed_count0));
    set_reply(Reply(probe_count + 4), u32(s.probed_count1));
    testing::expect_clean_check(bench, checked, s.what, kMainProc, {});
  }
};

TEST_P(SnapMainProcLockstep, FrameCycleAndCardGuard) {
  // States 9 and 0xFFFFFFFF fall outside the states used elsewhere in these tables. The window
  // scenes go to the ends of the float range: at 1e30 a small step is lost in rounding, and 1e-40
  // is below the smallest normal float, about 1.18e-38, where the two modes may treat it
  // differently.
  const Scene scenes[] = {
      {.what = "undefined state, thumbnails left", .state = 9, .input = 0x80000200, .thumbs = 3},
      {.what = "negative state", .state = 0xFFFFFFFF, .thumbs = 1},
      {.what = "guarded, both cards well", .state = 17, .wait = 3},
      {.what = "guarded, watched card changed", .state = 17, .wait = 3, .changed_ = 1, .probe = true},
      {.what = "guarded, second card lost", .state = 17, .wait = 3, .lost_ = 8},
      {.what = "guarded, no second card", .state = 17, .status1 = 0, .wait = 3},
      {.what = "guarded, card in use gone", .state = 6, .status0 = 0, .open = 1, .timer = 3, .thumbs = 2},
      {.what = "busy, card in use gone", .state = 15, .status0 = -1, .tasks_ = {11, 11, 3}},
      {.what = "busy, second card not probed", .state = 16, .wait = 5, .tasks_ = {11}},
      {.what = "message counting down", .state = 1, .open = 1, .timer = 4, .text = kText, .window_x = -0.3f},
      {.what = "message at rest", .state = 1, .open = 1, .timer = 0, .text = kText},
      {.what = "window at a large x", .state = 1, .open = 1, .timer = 1, .text = kText, .window_x = 1e30f},
      {.what = "window at a denormal x", .state = 1, .open = 1, .timer = 9, .text = kText, .window_x = 1e-40f},
  };
  for (const auto& s : scenes) run(s);
}

TEST_P(SnapMainProcLockstep, StartUpSlotChoiceAndSlotMessage) {
  // Slot and statuses vary together, since the state of either card can change the path: slot -1
  // stands for none chosen, status 0 for no card, and -1 to -3 for separate refusals. In the
  // watched change the card starts with status 1 and the probe turns it to 0 within the same
  // frame.
  const Scene scenes[] = {
      {.what = "start-up 6", .state = 0, .wait = 6},
      {.what = "start-up 3", .state = 0, .wait = 3},
      {.what = "start-up 4", .state = 0, .wait = 4},
      {.what = "start-up ends, slot 0", .state = 0, .wait = 0},
      {.what = "start-up ends, slot 1", .state = 0, .status0 = 0, .wait = 0},
      {.what = "start-up ends, no card", .state = 0, .status0 = 0, .status1 = 0, .wait = 0, .text = 0},
      {.what = "slots settling", .state = 2, .input = 0x200, .wait = 3},
      {.what = "slots settling on the message", .state = 2, .input = 0x200, .open = 1, .timer = 3, .text = kText},
      {.what = "slots, move left", .state = 2, .input = 0x4, .slot_ = 1},
      {.what = "slots, move right", .state = 2, .input = 0x8, .slot_ = 0},
      {.what = "slots, right refused", .state = 2, .input = 0x8, .slot_ = 0, .status1 = 0},
      {.what = "slots, confirm browses", .state = 2, .input = 0x200, .slot_ = 1},
      {.what = "slots, no snapshots", .state = 2, .input = 0x200, .count0 = 0},
      {.what = "slots, status -1", .state = 2, .input = 0x200, .slot_ = 1, .status1 = -1},
      {.what = "slots, status -2", .state = 2, .input = 0x200, .status0 = -2},
      {.what = "slots, status -3", .state = 2, .input = 0x200, .slot_ = 1, .status1 = -3},
      {.what = "slots, none chosen, card inserted", .state = 2, .slot_ = -1, .status0 = 0, .open = 1},
      {.what = "slots, card in use removed", .state = 2, .slot_ = 0, .status0 = 0},
      {.what = "slots, all cards gone", .state = 2, .slot_ = 1, .status0 = 0, .status1 = 0},
      {.what = "slots, watched change", .state = 2, .changed_ = 1, .probe = true, .probed0 = 0},
      {.what = "slot message waits", .state = 3},
      {.what = "slot message answered", .state = 3, .open = 1, .answer_ = 1},
      {.what = "slot message card gone", .state = 3, .status0 = 0},
  };
  for (const auto& s : scenes) run(s);
}

TEST_P(SnapMainProcLockstep, BrowsingOptionsViewMoveAndDelete) {
  // Page 1 covers snapshots 4 to 7, so grid value 7 stays on it, while 9 and 1 leave it. The value
  // 1 comes with result 1, a pair the real grid does not give for a page change in its own test.
  // After deleting snapshot 8 of 9 the count is 8 and the cursor points past the end, and deleting
  // the only one leaves 0; both come from the probed count. A move with destination equal to the
  // cursor is refused.
  const Scene scenes[] = {
      {.what = "browse confirm, unreadable", .state = 4, .input = 0x200, .cursor_ = 6, .unreadable_mask = 4},
      {.what = "browse confirm", .state = 4, .input = 0x200},
      {.what = "browse grid within the page", .state = 4, .input = 0x8, .grid_result_ = 1, .grid_value_ = 7},
      {.what = "browse grid to a new page", .state = 4, .input = 0x80, .grid_result_ = 2, .grid_value_ = 9},
      {.what = "browse grid off the page", .state = 4, .input = 0x40, .grid_result_ = 1, .grid_value_ = 1},
      {.what = "browse grid unchanged", .state = 4, .input = 0x1},
      {.what = "options animate, up wraps", .state = 6, .input = 0x1, .option = 0, .wait = 2},
      {.what = "options down wraps", .state = 6, .input = 0x2, .option = 4},
      {.what = "options back", .state = 6, .input = 0x20},
      {.what = "options view", .state = 6, .input = 0x200, .cursor_ = 7, .option = 0, .wait = 3},
      {.what = "options move", .state = 6, .input = 0x200, .option = 1},
      {.what = "options move off the page", .state = 6, .input = 0x200, .cursor_ = 1, .option = 1},
      {.what = "options copy", .state = 6, .input = 0x200, .slot_ = 1, .option = 2},
      {.what = "options delete", .state = 6, .input = 0x200, .option = 3},
      {.what = "options other card", .state = 6, .input = 0x200, .option = 4},
      {.what = "options unknown", .state = 6, .input = 0x200, .option = 7},
      {.what = "full view confirm", .state = 10, .input = 0x220},
      {.what = "full view back", .state = 10, .input = 0x20},
      {.what = "full view waits", .state = 10, .input = 0x1},
      {.what = "move refused", .state = 11, .input = 0x200, .cursor_ = 2, .dest = 2, .wait = 4},
      {.what = "move made", .state = 11, .input = 0x200, .tasks_ = {11, 0}},
      {.what = "move not started", .state = 11, .input = 0x200, .page = 0, .move_ = 8},
      {.what = "move back, same page", .state = 11, .input = 0x20, .page = 1},
      {.what = "move back, other page", .state = 11, .input = 0x20, .page = 0},
      {.what = "move grid within", .state = 11, .input = 0x2, .dest = 4, .grid_result_ = 1, .grid_value_ = 5},
      {.what = "move grid new page", .state = 11, .input = 0x80, .grid_result_ = 2, .grid_value_ = 8},
      {.what = "delete accepted", .state = 20, .open = 1, .answer_ = 1, .tasks_ = {11, 0}, .probe = true},
      {.what = "delete of the last", .state = 5, .cursor_ = 8, .open = 1, .answer_ = 1, .probe = true, .probed0 = 1, .probed_count0 = 8},
      {.what = "delete of the only one", .state = 20, .cursor_ = 0, .open = 1, .answer_ = 1, .probe = true, .probed_count0 = 0},
      {.what = "delete cannot start", .state = 5, .open = 1, .answer_ = 1, .erase_ = 8},
      {.what = "delete task fails", .state = 20, .open = 1, .answer_ = 1, .tasks_ = {11, 11, 4}},
      {.what = "unreadable declined", .state = 5, .open = 1, .answer_ = 2},
      {.what = "delete declined", .state = 20, .open = 1, .answer_ = 2},
      {.what = "delete waits", .state = 20, .open = 1},
  };
  for (const auto& s : scenes) run(s);
}

TEST_P(SnapMainProcLockstep, CopyingAndSwitchingCards) {
  // The other card is the one not in slot_, so slot 1 scenes set status0 and slot 0 scenes set
  // status1. Size 0x11 against room 0x10 is one over the limit, and room 0x80000000 is negative as
  // signed but huge as unsigned, so the kind of comparison matters. The bar is tried at 3.0, at
  // 2.9999998, which is the nearest float below it, and as a NaN, for which ordered comparisons
  // are false.
  const Scene scenes[] = {
      {.what = "copy declined", .state = 12, .open = 1, .answer_ = 2},
      {.what = "copy waits", .state = 12, .open = 1},
      {.what = "copy starts", .state = 12, .open = 1, .answer_ = 1},
      {.what = "copy read refused", .state = 12, .open = 1, .answer_ = 1, .read_ = 8},
      {.what = "copy no room", .state = 12, .slot_ = 1, .open = 1, .answer_ = 1, .has_room_ = 0},
      {.what = "copy too big", .state = 12, .open = 1, .answer_ = 1, .room_ = 0x10, .size_ = 0x11},
      {.what = "copy negative room", .state = 12, .open = 1, .answer_ = 1, .room_ = 0x80000000},
      {.what = "copy no card", .state = 12, .status1 = 0, .open = 1, .answer_ = 1},
      {.what = "copy status -1", .state = 12, .slot_ = 1, .status0 = -1, .open = 1, .answer_ = 1},
      {.what = "copy status -2", .state = 12, .status1 = -2, .open = 1, .answer_ = 1},
      {.what = "copy status -3", .state = 12, .status1 = -3, .open = 1, .answer_ = 1},
      {.what = "copy status -4", .state = 12, .status1 = -4, .open = 1, .answer_ = 1},
      {.what = "no card cancelled", .state = 13, .open = 1, .answer_ = 2},
      {.what = "no card, answer ignored", .state = 13, .status1 = 0, .open = 1, .answer_ = 1},
      {.what = "no card, inserted", .state = 13, .status1 = 0, .changed_ = 1, .probe = true},
      {.what = "refused closes on 1", .state = 14, .open = 1, .answer_ = 1},
      {.what = "refused waits", .state = 14, .status1 = -1},
      {.what = "refused card out", .state = 14, .slot_ = 1, .changed_ = 1, .probe = true, .probed0 = 0},
      {.what = "reading runs", .state = 15, .tasks_ = {11}},
      {.what = "reading failed", .state = 15, .tasks_ = {0, 2}},
      {.what = "write refused", .state = 15, .tasks_ = {0, 0}, .write_ = 9},
      {.what = "write starts", .state = 15, .tasks_ = {0, 0}},
      {.what = "writing, bar moves", .state = 16, .wait = 1, .tasks_ = {11}, .bar = 0.0f},
      {.what = "writing, bar stays", .state = 16, .wait = 1, .tasks_ = {11}, .bar = 3.0f},
      {.what = "writing, bar just under", .state = 16, .wait = 1, .tasks_ = {11}, .bar = 2.9999998f},
      {.what = "writing, bar a NaN", .state = 16, .wait = 1, .tasks_ = {11}, .bar = std::bit_cast<f32>(0x7FC00001u)},
      {.what = "writing, bar denormal", .state = 16, .wait = 1, .tasks_ = {11}, .bar = 1e-41f},
      {.what = "writing finished", .state = 16, .wait = 40, .tasks_ = {0, 0}},
      {.what = "writing failed", .state = 16, .wait = 40, .tasks_ = {0, 7}},
      {.what = "copy done waits", .state = 17, .wait = 2},
      {.what = "copy done closes", .state = 17, .wait = 0, .open = 1},
      {.what = "switch declined", .state = 21, .open = 1, .answer_ = 2},
      {.what = "switch waits", .state = 21, .open = 1},
      {.what = "switch, no card", .state = 21, .status1 = 0, .open = 1, .answer_ = 1},
      {.what = "switch, no card, slot 1", .state = 21, .slot_ = 1, .status0 = 0, .open = 1, .answer_ = 1},
      {.what = "switch made", .state = 21, .open = 1, .answer_ = 1},
      {.what = "switch, no snapshots", .state = 21, .count1 = 0, .open = 1, .answer_ = 1},
      {.what = "switch, status -2", .state = 21, .status1 = -2, .open = 1, .answer_ = 1},
      {.what = "switch, status -1, slot 1", .state = 21, .slot_ = 1, .status0 = -1, .open = 1, .answer_ = 1},
      {.what = "switch, status -3", .state = 21, .status1 = -3, .open = 1, .answer_ = 1},
      {.what = "missing cancelled", .state = 22, .open = 1, .answer_ = 2},
      {.what = "missing waits", .state = 22, .status1 = 0},
      {.what = "missing, inserted", .state = 22, .status1 = 0, .changed_ = 1, .probe = true},
      {.what = "missing, inserted empty", .state = 22, .status1 = 0, .changed_ = 1, .probe = true, .probed_count1 = 0},
      {.what = "missing, inserted -2", .state = 22, .status1 = 0, .changed_ = 1, .probe = true, .probed1 = -2},
      {.what = "refused other cancelled", .state = 23, .open = 1, .answer_ = 2},
      {.what = "refused other waits", .state = 23, .status1 = -1},
      {.what = "refused other taken out", .state = 23, .status1 = -1, .changed_ = 1, .probe = true, .probed1 = 0},
  };
  for (const auto& s : scenes) run(s);
}

// Each test runs once per mode, with a fresh fixture. The values are u8 because the parameter goes
// straight to set_fp_mode.
INSTANTIATE_TEST_SUITE_P(FpModes, SnapMainProcLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_snap_main_proc_lockstep_test
