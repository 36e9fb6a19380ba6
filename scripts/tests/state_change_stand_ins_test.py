#!/usr/bin/env python3
"""The scan of ports that store a word a state change writes while their
tests stand in for the change with one that does nothing, on a small unit
and test folder written for it: a port that stores a cleared hook or an
installed callback after the change (by field name, by number, through a
helper or a loop) is listed; one that calls no change, or stores nothing
the change touches, is not; a stand-in that records the call is inert, one
that writes the new state or the words (in a lambda, through a function of
the tests, in a fixture's constructor, as a lockstep bench's port or a row
of its table of ports) or the ported change itself counts."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "state_change_stand_ins"

UNIT = """\
// A unit for the scan.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/item.h"

namespace korv::game::tu::u_fixture {
namespace {

namespace at {
constexpr u32 Inert = 0x80001000;
constexpr u32 ByLambda = 0x80001100;
constexpr u32 ByHelper = 0x80001200;
constexpr u32 ByFixture = 0x80001300;
constexpr u32 ByUnit = 0x80001400;
constexpr u32 NoChange = 0x80001500;
constexpr u32 NoWord = 0x80001600;
constexpr u32 ItemHook = 0x80001700;
constexpr u32 ThroughHelper = 0x80001800;
constexpr u32 InALoop = 0x80001900;
constexpr u32 StateOnly = 0x80001A00;
constexpr u32 ByBench = 0x80001B00;
constexpr u32 ByTable = 0x80001C00;
constexpr u32 ItemByBench = 0x80001D00;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Other = 0x80002000;
}  // namespace at

constexpr u32 kHookWord = 0x21DC;

void change(Cpu& cpu, u32 self) { call_from<kBody, at::Fighter_ChangeMotionState>(cpu, {self}); }
void store_hook(Cpu& cpu, u32 fp) { rt::write32(cpu, fp + kHookWord, 1); }

void Inert(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_accessory, 1);
}
void ByLambda(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + 0x21BC, 1);
}
void ByHelper(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_physics, 1);
}
void ByFixture(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_take_damage, 1);
}
void ByUnit(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_detect, 1);
}
void NoChange(Cpu& cpu) {
  call_from<kBody, at::Other>(cpu, {1});
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_accessory, 1);
}
void NoWord(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + 0x2200, 1);
}
void ItemHook(Cpu& cpu) {
  call_from<kBody, at::Item_80268E5C>(cpu, {1});
  rt::write32(cpu, cpu.regs.gpr[3] + item::state_hooks, 1);
}
void ThroughHelper(Cpu& cpu) {
  change(cpu, 1);
  store_hook(cpu, cpu.regs.gpr[3]);
}
void InALoop(Cpu& cpu) {
  change(cpu, 1);
  for (const u32 slot : {fighter::cb_hitlag_end, fighter::cb_enter_hitlag}) rt::write32(cpu, cpu.regs.gpr[3] + slot, 0);
}
void StateOnly(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_reflect, 1);
}
void ByBench(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_update_post, 1);
}
void ItemByBench(Cpu& cpu) {
  call_from<kBody, at::Item_80268E5C>(cpu, {1});
  rt::write32(cpu, cpu.regs.gpr[3] + item::hit_pause_enter_cb, 1);
}
void ByTable(Cpu& cpu) {
  change(cpu, 1);
  rt::write32(cpu, cpu.regs.gpr[3] + fighter::cb_anim_pre, 1);
}

constexpr rt::PortEntry kPorts[] = {
    {at::Inert, Inert, rt::return_kind::none},
    {at::ByLambda, ByLambda, rt::return_kind::none},
    {at::ByHelper, ByHelper, rt::return_kind::none},
    {at::ByFixture, ByFixture, rt::return_kind::none},
    {at::ByUnit, ByUnit, rt::return_kind::none},
    {at::NoChange, NoChange, rt::return_kind::none},
    {at::NoWord, NoWord, rt::return_kind::none},
    {at::ItemHook, ItemHook, rt::return_kind::none},
    {at::ThroughHelper, ThroughHelper, rt::return_kind::none},
    {at::InALoop, InALoop, rt::return_kind::none},
    {at::StateOnly, StateOnly, rt::return_kind::none},
    {at::ByBench, ByBench, rt::return_kind::none},
    {at::ByTable, ByTable, rt::return_kind::none},
    {at::ItemByBench, ItemByBench, rt::return_kind::none},
};

}  // namespace
}  // namespace korv::game::tu::u_fixture
"""

TESTS = {
    "inert_test.cpp": """\
constexpr u32 kPort = 0x80001000, kChange = 0x800693AC;
TEST_F(States, Inert) {
  plant(kPort, {kChange});
  stand_in(kChange);
  run(kPort);
}
""",
    "by_lambda_test.cpp": """\
constexpr u32 kPort = 0x80001100, kChange = 0x800693AC;
TEST_F(States, ByLambda) {
  f.stub(kChange, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x21BCu, 0); });
  run(kPort);
}
""",
    "stand_ins.h": """\
void change_fighter_state(rt::Cpu& cpu);
""",
    "stand_ins.cpp": """\
#include "stand_ins.h"
void change_fighter_state(rt::Cpu& cpu) {
  for (const u32 slot : {0x21A4u, 0x21B0u}) rt::write32(cpu, kFighter + slot, 0);
}
""",
    "by_helper_test.cpp": """\
#include "stand_ins.h"
constexpr u32 kPort = 0x80001200, kChange = 0x800693AC;
TEST_F(States, ByHelper) {
  stand_in(kChange, stand_ins::change_fighter_state);
  run(kPort);
}
""",
    "fixture.h": """\
constexpr u32 kChangeState = 0x800693AC, kTakeDamage = 0x21F0;
struct Clearing : Fixture {
  Clearing() { f.stub(kChangeState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + kTakeDamage, 0); }); }
};
""",
    "by_fixture_test.cpp": """\
#include "fixture.h"
constexpr u32 kPort = 0x80001300;
TEST_F(Clearing, ByFixture) { run(kPort); }
""",
    "by_unit_test.cpp": """\
constexpr u32 kPort = 0x80001400;
TEST(Real, ByUnit) {
  f.register_unit("vantor/ft/fighter");
  f.call(kPort);
}
""",
    "item_test.cpp": """\
constexpr u32 kPort = 0x80001700, kEnterState = 0x80268E5C;
TEST(Item, Hook) {
  f.stub(kEnterState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.call(kPort);
}
""",
    "state_only_test.cpp": """\
constexpr u32 kPort = 0x80001A00, kChange = 0x800693AC;
TEST_F(States, StateOnly) {
  stand_in(kChange, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x10, cpu.regs.gpr[4]); });
  run(kPort);
}
""",
    "lockstep_stand_ins.h": """\
#include "stand_ins.h"
template <u32 Log>
void logged_change(rt::Cpu& c) {
  log_call(c, Log);
  stand_ins::change_fighter_state(c);
}
""",
    "bench_lockstep_test.cpp": """\
#include "lockstep_stand_ins.h"
constexpr u32 kPort = 0x80001B00;
struct Bench : KindBench {
  Bench() { port(0x800693AC, lockstep::logged_change<kLog>, none); }
};
TEST(Bench, Entry) { Bench().check(kPort); }
""",
    "table_lockstep_test.cpp": """\
#include "lockstep_stand_ins.h"
constexpr u32 kPort = 0x80001C00;
constexpr PortEntry kStandIns[] = {
    {0x800693AC, lockstep::logged_change<kLog>, rt::return_kind::none},
    {0x80002000, logged<0x80002000, 1>, rt::return_kind::none},
};
TEST(Table, Entry) { bench.check(kPort); }
""",
    "creature_lockstep_test.cpp": """\
constexpr u32 kPort = 0x80001D00;
void state_change(rt::Cpu& c) {
  log_call(c);
  for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
}
struct Creature : Bench {
  Creature() { stand_in(0x80268E5C, state_change, rk::none); }
};
TEST(Creature, Entry) { Creature().check(kPort); }
""",
    "others_test.cpp": """\
constexpr u32 kThrough = 0x80001800, kLoop = 0x80001900, kNoChange = 0x80001500, kNoWord = 0x80001600;
TEST(Others, Run) {
  f.stub(0x800693AC);
  f.call(kThrough);
  f.call(kLoop);
}
""",
    "unrelated_test.cpp": """\
#include "stand_ins.h"
TEST(Unrelated, Other) { stand_in(0x800693AC, stand_ins::change_fighter_state); }
""",
}


def run_scan(*options):
    with tempfile.TemporaryDirectory() as d:
        unit = Path(d) / "fixture.cpp"
        unit.write_text(UNIT)
        tests = Path(d) / "tests"
        tests.mkdir()
        for name, text in TESTS.items():
            (tests / name).write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), "--tests", str(tests), *options, str(unit)],
                              capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def rows(out):
    return {line.split("\t")[0]: line.split("\t") for line in out.splitlines()[2:] if line}


class StateChangeStandIns(unittest.TestCase):
    def test_ports_that_store_a_word_of_the_change(self):
        rc, out, err = run_scan()
        self.assertEqual(rc, 0, err)
        found = {port: (r[2], r[3], r[4]) for port, r in rows(out).items()}
        self.assertEqual(
            found,
            {
                "Inert": ("Fighter_ChangeMotionState", "cb_accessory", "inert"),
                "ByLambda": ("Fighter_ChangeMotionState", "cb_coll_pos", "changes"),
                "ByHelper": ("Fighter_ChangeMotionState", "cb_physics", "changes"),
                "ByFixture": ("Fighter_ChangeMotionState", "cb_take_damage", "changes"),
                "ByUnit": ("Fighter_ChangeMotionState", "cb_detect", "changes"),
                "ItemHook": ("Item_80268E5C", "state_hooks", "inert"),
                "ThroughHelper": ("Fighter_ChangeMotionState", "x21DC", "inert"),
                "InALoop": ("Fighter_ChangeMotionState", "cb_enter_hitlag cb_hitlag_end", "inert"),
                "StateOnly": ("Fighter_ChangeMotionState", "cb_reflect", "changes"),
                "ByBench": ("Fighter_ChangeMotionState", "cb_update_post", "changes"),
                "ByTable": ("Fighter_ChangeMotionState", "cb_anim_pre", "changes"),
                "ItemByBench": ("Item_80268E5C", "hit_pause_enter_cb", "changes"),
            },
            out,
        )

    def test_only_the_inert_rows_with_their_test_files(self):
        _, out, _ = run_scan("--inert")
        found = rows(out)
        self.assertEqual(set(found), {"Inert", "ItemHook", "ThroughHelper", "InALoop"}, out)
        self.assertEqual(found["Inert"][1], "0x80001000")
        self.assertEqual(found["Inert"][5], "inert_test.cpp")
        self.assertEqual(found["InALoop"][5], "others_test.cpp")

    def test_a_unit_file_that_does_not_exist_is_an_error(self):
        with tempfile.TemporaryDirectory() as d:
            done = subprocess.run([sys.executable, str(SCAN), "--tests", d, str(Path(d) / "no_such_unit.cpp")],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no such unit file", done.stderr)
        self.assertNotIn("Traceback", done.stderr)


if __name__ == "__main__":
    unittest.main()
