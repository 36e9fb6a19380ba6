// Item module start-up and item creation: the pools, class counters and
// module globals, the three entry points, the class and its limit, and the
// creation function with its spawn-time set-up.
#include "game/records/tul_jobj.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace desc = item_spawn_desc;
namespace cc = item_class_counters;

// Answers 1 unless gm_8016AE80 gives 0xFFFFFFFF, which is turned into 0.
void Item_80266F3C(Cpu& cpu) {
  constexpr u32 self = at::Item_80266F3C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = call_from<self, at::gm_8016AE80>(cpu) != 0xFFFFFFFF ? 1 : 0;
}

// Makes the same test as Item_80266F3C but passes the 1 or 0 to the data file loader in r3;
// Item_80266FA8 passes a fixed 0.
void Item_80266F70(Cpu& cpu) {
  constexpr u32 self = at::Item_80266F70;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 v = call_from<self, at::gm_8016AE80>(cpu);
  call_from<self, at::it_8027870C>(cpu, {v != 0xFFFFFFFF ? 1u : 0u});
}

void Item_80266FA8(Cpu& cpu) {
  constexpr u32 self = at::Item_80266FA8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::it_8027870C>(cpu, {0});
}

// Prepares the pools and the counter table that creation depends on, so it has to run before the
// first Item_8026862C. Running it again would zero the counts.
void Item_80266FCC(Cpu& cpu) {
  constexpr u32 self = at::Item_80266FCC;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<self, at::TUL_ObjAllocInit, 0>(cpu, {at::item_alloc_data, it::kSize, 4});
  call_from<self, at::TUL_ObjAllocInit, 1>(cpu, {at::item_dynamic_bones_alloc_data, 0x190, 4});
  call_from<self, at::TUL_ObjAllocInit, 2>(cpu, {at::item_link_alloc_data, 0x1D8, 4});
  // In this table a limit sits four bytes above its counter, for example counter 0x1C and limit
  // 0x20. The counters at 0x18 and 0x3C are zeroed but get no limit from the list below.
  constexpr u32 t = at::Item_804A0C64;
  for (const u32 counter : {0x00u, 0x08u, 0x10u, 0x18u, 0x1Cu, 0x24u, 0x2Cu, 0x34u, 0x3Cu, 0x40u, 0x48u, 0x50u, 0x58u,
                            cc::extra_counter})
    set_word(cpu, t + counter, 0);
  struct Limit {
    u32 from, to;
  };
  // The limits come from the common data in nearly the same order as the table, but two cross
  // over: 0x24 goes to 0x4C and 0x20 to 0x54.
  const u32 p = common_data(cpu);
  for (const Limit l : {Limit{0x00, 0x04}, Limit{0x04, 0x0C}, Limit{0x08, 0x14}, Limit{0x0C, 0x20},
                        Limit{0x10, 0x28}, Limit{0x14, 0x30}, Limit{0x18, 0x38}, Limit{0x1C, 0x44},
                        Limit{0x24, 0x4C}, Limit{0x20, 0x54}, Limit{0x28, 0x5C}, Limit{0x148, cc::extra_limit}})
    set_word(cpu, t + l.to, word(cpu, p + l.from));
  // Sets the top bit only and keeps the other seven.
  rt::write8(cpu, at::Item_804A0CCC + 0x154, u8(rt::read8(cpu, at::Item_804A0CCC + 0x154) | 0x80));
  set_word(cpu, at::Item_804A0CCC + 0x150, 1);
  set_word(cpu, at::Item_804A0E24, 0xFFFFFFFF);
  set_word(cpu, at::Item_804A0E24 + 4, 0xFFFFFFFF);
  set_word(cpu, at::Item_804A0E24 + 8, 0);
  rt::write8(cpu, sda_address(cpu, at::it_804D6D00), 0xFF);
  set_word(cpu, sda_address(cpu, at::it_804D6D14), 1);
  set_word(cpu, sda_address(cpu, at::it_804D6D10), 0);
  set_word(cpu, sda_address(cpu, at::it_804D6D0C), 0);
  set_word(cpu, sda_address(cpu, at::it_804D6D08), 0);
  rt::write16(cpu, at::it_804A0E60 + 8, 0);
  rt::write16(cpu, at::it_804A0E50 + 8, 0);
  rt::write16(cpu, at::it_804A0E30 + 0xC, 0);
  rt::write8(cpu, at::it_804A0E60, 0);
  rt::write8(cpu, at::it_804A0E50, 0);
  rt::write8(cpu, at::it_804A0E30 + 4, 0);
}

void Item_80267130(Cpu& cpu) {
  constexpr u32 self = at::Item_80267130;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const u32 item = item_of(cpu, gobj);
  const u32 jobj = jobj_of(cpu, gobj);
  copy_words(cpu, item + it::pos, d + desc::pos, 12);
  // One facing value fills both the current and the initial field.
  const f64 f = f32_at(cpu, d + desc::facing);
  store_f32(cpu, item + it::facing, f);
  store_f32(cpu, item + it::facing_initial, f);
  set_word(cpu, item + it::owner, word(cpu, d + desc::owner));
  // Only a facing of exactly -1.0 gives direction -1; any other value, zero included, gives 1.
  const u32 dir = fcmp_equal(cpu.regs, f32_at(cpu, item + it::facing), -1.0) ? 0xFFFFFFFF : 1;
  call_from<self, at::mpCollSetFacingDir>(cpu, {item + it::coll, dir});
  // The inline joint checks assert from sites of their own, in step order.
  turn_to_facing<self, 0, 0>(cpu, jobj, item);
  call_from<self, at::it_80273500>(cpu, {gobj, d + desc::vel});
  store_f32(cpu, item + it::anim_frame, 0.0);
  store_f32(cpu, item + it::anim_rate, 1.0);
  // The argument is a signed halfword and is widened with its sign, so 0xFFFF is passed as
  // 0xFFFFFFFF.
  call_from<self, at::it_802753BC>(cpu, {gobj, u32(i32(i16(rt::read16(cpu, d + desc::spawn_arg))))});
  call_from<self, at::it_802753DC>(cpu, {gobj});
  set_word(cpu, item + it::last_attacker, 0);
  set_flag(cpu, item, it::no_damage_rescale, false);
  set_word(cpu, item + it::absorber, 0);
  set_word(cpu, item + it::hurt_mode, 0);
  call_from<self, at::it_8026B390>(cpu, {gobj});
  set_flag(cpu, item, it::held, false);
  // The flag was put in the descriptor by the entry point: Item_80268B18 writes 1, the other two
  // write 0.
  if (word(cpu, d + desc::coll_mode_flag) == 1)
    call_from<self, at::it_802762BC>(cpu, {item});
  else
    call_from<self, at::it_802762B0>(cpu, {item});
  call_from<self, at::it_80275E98>(cpu, {gobj, d});
  call_from<self, at::it_80274DAC>(cpu, {gobj});
  set_joint_translation<self, 1, 2>(cpu, jobj, item + it::pos);
  // This call takes a float in fpr1 beside the GObj in r3, so both registers are filled by hand.
  cpu.regs.gpr[3] = gobj;
  set_fpr(cpu.regs, 1, f32_at(cpu, common_data(cpu) + 0x6C));
  call_guest_at_bl_or_last<self, at::it_80274658>(cpu);
  call_from<self, at::it_802725D4>(cpu, {gobj});
  call_from<self, at::it_80271508>(cpu, {gobj, 0});
  call_from<self, at::it_80272280>(cpu, {gobj});
  for (u32 i = 0; i < 5; ++i) set_word(cpu, item + it::state_hooks + 4 * i, 0);
  const u32 owner = word(cpu, item + it::owner);
  if (owner != 0)
    call_from<self, at::db_80225DD8>(cpu, {gobj, word(cpu, item + it::owner)});
  else
    call_from<self, at::db_80225D64>(cpu, {gobj, word(cpu, item + it::owner)});
  call_from<self, at::it_8027B0C4>(cpu, {gobj, d});
  call_from<self, at::it_80279B64>(cpu, {item});
  // The subtraction is unsigned, so one compare accepts classes 4 to 7: class 3 wraps to
  // 0xFFFFFFFF and fails.
  if (word(cpu, item + it::item_class) - 4 < 4) {
    const i32 n = i32(call_from<self, at::gm_8017E068>(cpu));
    // A negative index leaves xC3C as it was. An index of 2 reads the common data at 0x80 + 8 =
    // 0x88.
    if (n >= 0) set_word(cpu, item + it::xC3C, word(cpu, common_data(cpu) + 0x80 + 4 * u32(n)));
  }
}

// Gives the camera box back and clears both the pointer and the mode bits, so a second call
// returns early. With mode bits set but no box, it returns and leaves the bits alone.
void Item_80267454(Cpu& cpu) {
  constexpr u32 self = at::Item_80267454;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = item_of(cpu, cpu.regs.gpr[3]);
  const u32 mode_byte = item + it::camera_box_mode_byte;
  if ((rt::read8(cpu, mode_byte) & it::camera_box_mode_mask) == 0) return;
  const u32 box = word(cpu, item + it::camera_box);
  if (box == 0) return;
  call_from<self, at::Camera_800290D4>(cpu, {box});
  set_word(cpu, item + it::camera_box, 0);
  rt::write8(cpu, mode_byte, u8(rt::read8(cpu, mode_byte) & ~it::camera_box_mode_mask));
}

namespace {

// The class of a kind; the later range tests see only kinds of 35 and above.
u32 class_of_kind(i32 kind) {
  // Single kinds are tested ahead of the ranges that would swallow them: 18 lies below 35 and 160
  // below 191. The same holds for 158 and 159 further down.
  if (kind == 160) return 3;
  if (kind == 18) return 2;
  // The compare is signed, so a negative kind also ends up in class 0.
  if (kind < 35) return 0;
  if (kind < 43) return 1;
  if (kind < 47) return 6;
  if (kind == 47) return 7;
  if (kind < 158) return 8;
  if (kind == 158) return 12;
  if (kind == 159) return 11;
  if (kind < 191) return 9;
  if (kind < 208) return 10;
  if (kind < 234) return 4;
  return 5;
}

// The render callback of a kind from its range's table.
u32 render_callback(Cpu& cpu, i32 kind) {
  // Each table starts at its own first kind, so the kind is rebased before indexing: kind 165 is
  // entry 4 of the third table. Nothing checks the kind here, so it must be non-negative and
  // within the last table's length.
  if (kind < 43) return word(cpu, at::it_803F1418 + 4 * u32(kind));
  if (kind < 161) return word(cpu, at::it_803F2F28 + 4 * u32(kind - 43));
  if (kind < 208) return word(cpu, at::it_803F2310 + 4 * u32(kind - 161));
  return word(cpu, at::it_803F4CA8 + 4 * u32(kind - 208));
}

// The block behind a case of the class switch, read from the guest code so
// that the port assumes nothing about which class reaches which block: a
// limit test loads its counter and its limit relative to r5 (the pool, 0x84
// below the counters) before its compare; the shared exit reaches the return
// with no load and answers r6. Anything else starts no block.
constexpr u32 kClassSwitchSize = 300;
// Turns an offset from the pool into one from the counters: a load at 0xA0 from r5 becomes 0xA0 -
// 0x84 = 0x1C.
constexpr u32 kCountersFromPool = 0x84;
constexpr u32 kGrowingCounter = 0x1C;

struct LimitBlock {
  u32 counter = 0, limit = 0;
  bool found = false;
  bool exit = false;
};

// Walks the PowerPC instructions from the target until it has two loads or meets a compare or
// branch. The first load gives the counter and the second the limit. A block that stops after a
// single load is reported as not found.
LimitBlock read_limit_block(Cpu& cpu, u32 target) {
  LimitBlock block;
  u32 loads = 0;
  for (u32 pc = target; pc < at::Item_8026784C + kClassSwitchSize && loads < 2; pc += 4) {
    const u32 insn = word(cpu, pc);
    const u32 op = insn >> 26;
    const u32 xo = (insn >> 1) & 0x3FF;
    // Opcodes 11 and 10 are the immediate compares; opcode 31 with 0 or 32 is the register form,
    // signed or unsigned.
    const bool compare = op == 11 || op == 10 || (op == 31 && (xo == 0 || xo == 32));
    const bool branch = op == 16 || op == 18 || op == 19;
    if (compare || branch) {
      // Without a load beforehand, a blr or an unconditional branch means the shared exit; a
      // conditional branch does not qualify.
      block.exit = loads == 0 && (insn == 0x4E800020 || op == 18);
      break;
    }
    // Only lwz through r5 counts; other instructions, such as loads through another base, are
    // stepped over.
    if (op != 32 || ((insn >> 16) & 31) != 5) continue;
    const u32 offset = u32(i32(i16(insn & 0xFFFF))) - kCountersFromPool;
    (loads++ == 0 ? block.counter : block.limit) = offset;
  }
  block.found = loads == 2 || block.exit;
  return block;
}

}  // namespace

// Derives the class from the kind and stores it in the descriptor. It must run before
// Item_8026862C, which takes the class from there for its limit test.
void Item_802674AC(Cpu& cpu) {
  const u32 d = cpu.regs.gpr[3];
  set_word(cpu, d + desc::item_class, class_of_kind(i32(word(cpu, d + desc::kind))));
}

// Answers 1 when the class is full and 0 when another item may be made. Classes above 12 have no
// limit and get 0.
void Item_8026784C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 item_class = r.gpr[3];
  r.gpr[6] = 0;
  r.gpr[5] = at::item_alloc_data;
  ppc::cmplw(r, 0, item_class, 12);
  if (item_class > 12) {
    r.gpr[3] = 0;
    return;
  }
  // The guest indexes the table through r4, so a tail call sees it there.
  r.gpr[4] = data::kClassJumpTable;
  const u32 target = word(cpu, data::kClassJumpTable + 4 * item_class);
  r.ctr = target;
  // The unsigned difference also catches targets below the function, which wrap to large values.
  // The low two bits are dropped as a bctr would drop them.
  if (target - at::Item_8026784C >= kClassSwitchSize) {
    rt::tail_call_guest(cpu, target & ~3u);
    return;
  }
  // The blocks are read from the guest code once per Cpu and target.
  static struct {
    u64 cpu_serial = 0;
    u32 target[kItemClassCount] = {};
    LimitBlock block[kItemClassCount] = {};
  } cache;
  // Only the decoded offsets are cached, never the counts. An empty entry has found false, so it
  // is decoded on first use even if its target happens to match.
  if (cache.cpu_serial != cpu.serial) cache = {cpu.serial, {}, {}};
  if (cache.target[item_class] != target || !cache.block[item_class].found) {
    cache.target[item_class] = target;
    cache.block[item_class] = read_limit_block(cpu, target & ~3u);
  }
  const LimitBlock block = cache.block[item_class];
  if (!block.found) no_block("Item_8026784C", target);
  if (block.exit) {
    r.gpr[3] = r.gpr[6];
    return;
  }
  const u32 counters = at::Item_804A0C64;
  const i32 count = i32(word(cpu, counters + block.counter));
  const i32 limit = i32(word(cpu, counters + block.limit));
  ppc::cmpw(r, 0, u32(count), u32(limit));
  // This counter may equal its limit and is refused only above it, with one taken back: 5 against
  // a limit of 4 stores 4 and answers 1. The other counters refuse at equality, so 4 against 4 is
  // already full.
  if (block.counter == kGrowingCounter) {
    if (count > limit) {
      set_word(cpu, counters + block.counter, u32(count - 1));
      r.gpr[6] = 1;
    }
  } else if (count >= limit) {
    r.gpr[6] = 1;
  }
  r.gpr[3] = r.gpr[6];
}

// Builds an item in a fixed order: limit test, GObj, record, joint, model, processes, then the
// spawn-time values. Returns the GObj in r3, or 0 if the class is full or a step fails.
void Item_8026862C(Cpu& cpu) {
  constexpr u32 self = at::Item_8026862C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 d = cpu.regs.gpr[3];
  if (call_from<self, at::Item_8026784C>(cpu, {word(cpu, d + desc::item_class), word(cpu, d + desc::kind)}) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 9, 0});
  if (gobj == 0) return;
  const i32 kind = i32(word(cpu, d + desc::kind));
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, render_callback(cpu, kind), 6, 0});
  const u32 record = call_from<self, at::TUL_ObjAlloc>(cpu, {at::item_alloc_data});
  // The GObj has no record attached yet, so it is freed alone; r3 is then zeroed because the free
  // call may leave something else there.
  if (record == 0) {
    call_from<self, at::TUL_GObjFree, 0>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
    return;
  }
  // From here on item_of can find the record, which the following calls rely on.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 6, at::Item_OnUserDataRemove, record});
  call_from<self, at::Item_80267AA8>(cpu, {gobj, d});

  // The root joint, as Item_802680CC makes it.
  u32 item = item_of(cpu, gobj);
  const u32 joint_desc = word(cpu, item + it::model_joint_desc);
  u32 jobj;
  // Without a joint description the item gets a bare joint, whose matrix and parent scale pointer
  // are filled in by hand.
  if (joint_desc != 0) {
    jobj = call_from<self, at::TUL_JObjLoadJoint>(cpu, {joint_desc});
  } else {
    jobj = call_from<self, at::TUL_JObjAlloc>(cpu);
    call_from<self, at::PSMTXIdentity>(cpu, {jobj + tul_jobj::mtx});
    set_word(cpu, jobj + tul_jobj::parent_scale, 0);
  }
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), jobj});

  // The record is attached with its removal callback by now, so this path frees just the GObj.
  if (call_from<self, at::Item_802682F0>(cpu, {gobj}) == 0) {
    call_from<self, at::TUL_GObjFree, 1>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::Item_8026814C>(cpu, {gobj});

  item = item_of(cpu, gobj);
  jobj = jobj_of(cpu, gobj);
  const f64 s = f32_at(cpu, item + it::scale);
  for (const u32 slot : {0x34u, 0x30u, 0x2Cu}) store_f32(cpu, sp + slot, s);
  set_joint_words<self, 0, 0>(cpu, kJointTexts, jobj, tul_jobj::scale, sp + 0x2C, 12, kJointScaleLine, 0, 0);

  call_from<self, at::it_8027163C>(cpu, {gobj});
  call_from<self, at::Item_80268560>(cpu, {gobj});
  struct Proc {
    u32 function, priority;
  };
  // k picks the return address of each of the ten set-up calls, so the list must keep its length
  // and order.
  u32 k = 0;
  for (const Proc p : {Proc{at::Item_802693E4, 0}, Proc{at::Item_80269528, 1}, Proc{at::Item_802697D4, 4},
                       Proc{at::Item_80269978, 5}, Proc{at::Item_80269A9C, 9}, Proc{at::Item_80269B60, 11},
                       Proc{at::Item_80269BE4, 12}, Proc{at::Item_80269C5C, 13}, Proc{at::Item_8026A294, 14},
                       Proc{at::Item_8026A788, 16}}) {
    set_args(cpu, {gobj, p.function, p.priority});
    rt::call_guest(cpu, at::TUL_GObj_SetupProc,
                   return_after_bl_number<self, at::TUL_GObj_SetupProc, 10>(cpu, k++));
  }
  call_from<self, at::Item_80267130>(cpu, {gobj, d});
  call_from<self, at::Item_8026A810>(cpu, {gobj});

  item = item_of(cpu, gobj);
  const u32 c = word(cpu, item + it::item_class);
  // Classes 0 and 6 get a running expiry timer, with the integer at common data 0x2C converted to
  // a single. Other classes get the default, copied as raw bits, and a stopped timer.
  if (c == 0 || c == 6) {
    if (word(cpu, item + it::hurt_mode) == 2) set_flag(cpu, item, it::hurt_mode_two, true);
    store_f32(cpu, item + it::expiry_timer, unsigned_to_single(cpu, sp + 0x38, word(cpu, common_data(cpu) + 0x2C)));
    set_flag(cpu, item, it::expiry_runs, true);
    call_from<self, at::it_802756D0>(cpu, {gobj});
    call_from<self, at::it_80279B88>(cpu, {item, 3, 0});
  } else {
    set_word(cpu, item + it::expiry_timer, word(cpu, sda2_address(cpu, data::kExpiryDefault)));
    set_flag(cpu, item, it::expiry_runs, false);
  }
  call_from<self, at::Item_802676F4>(cpu, {gobj});

  item = item_of(cpu, gobj);
  const i32 own_kind = i32(word(cpu, item + it::kind));
  // The kind range is tested first, so the owner is looked up only for kinds 48 to 157. A fighter
  // owner has its kind stored and its reference count raised.
  if (own_kind >= 48 && own_kind < 158 && call_from<self, at::ftLib_IsFighter>(cpu, {word(cpu, item + it::owner)}) != 0) {
    set_flag(cpu, item, it::owned_by_fighter, true);
    set_word(cpu, item + it::owner_fighter_kind, call_from<self, at::ftLib_GetKind>(cpu, {word(cpu, item + it::owner)}));
    call_from<self, at::ftLib_IncFighterRefCount>(cpu, {word(cpu, item + it::owner_fighter_kind)});
  }

  item = item_of(cpu, gobj);
  const u32 mode = rt::read8(cpu, item + it::camera_box_mode_byte) >> 6;
  if (mode != 0) {
    // Mode 1 asks for a box with 0, modes 2 and 3 with 2. The result is stored even when it is
    // zero, and the four floats are copied only if there is a box.
    const u32 box = mode == 1 ? call_from<self, at::Camera_80029044, 0>(cpu, {0})
                              : call_from<self, at::Camera_80029044, 1>(cpu, {2});
    set_word(cpu, item + it::camera_box, box);
    if (word(cpu, item + it::camera_box) != 0) {
      const u32 p = common_data(cpu);
      for (u32 i = 0; i < 4; ++i)
        store_f32(cpu, word(cpu, item + it::camera_box) + 0x40 + 4 * i, f32_at(cpu, p + 0x14C + 4 * i));
    }
  }
  // The calls above have reused r3, so the result is put back last.
  cpu.regs.gpr[3] = gobj;
}

namespace {

// Writes the two flags and the class into the caller's descriptor before creating, so the
// descriptor must be writable. Self is the entry point's own address, which gives each entry its
// own return addresses. The GObj or 0 from Item_8026862C stays in r3.
template <u32 Self>
void spawn_entry(Cpu& cpu, u32 coll_mode_flag, u32 spawn_flag) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = cpu.regs.gpr[3];
  set_word(cpu, d + desc::coll_mode_flag, coll_mode_flag);
  set_word(cpu, d + desc::spawn_flag, spawn_flag);
  call_from<Self, at::Item_802674AC>(cpu, {d});
  call_from<Self, at::Item_8026862C>(cpu, {d});
}

}  // namespace

void Item_80268B18(Cpu& cpu) { spawn_entry<at::Item_80268B18>(cpu, 1, 0); }
void Item_80268B5C(Cpu& cpu) { spawn_entry<at::Item_80268B5C>(cpu, 0, 0); }
void Item_80268B9C(Cpu& cpu) { spawn_entry<at::Item_80268B9C>(cpu, 0, 1); }

}  // namespace korv::game::tu::u_vantor_it_item
