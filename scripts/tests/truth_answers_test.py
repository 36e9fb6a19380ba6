#!/usr/bin/env python3
"""The scan of stand-in answers that cannot tell a wrong port, on a small
unit folder and test folder written for it: a yes/no callee answered only
0 and 1 (by `answer`, by a stand-in's effect, by a table of cases, by a
loop) is listed, one answered 2 or the sign bit is told, one whose answers
are not read is "unread"; two callees whose results the port passes on,
answered the same constant in one TEST, make a same-answers row, and not
when they answer apart or in different TESTs."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "truth_answers"

UNIT = """\
// A unit for the scan.
#include "game/port.h"

namespace korv::game::tu::u_fixture {
namespace {

namespace at {
constexpr u32 OnlyOnes = 0x80001000;
constexpr u32 Told = 0x80001100;
constexpr u32 FromTable = 0x80001200;
constexpr u32 FromLoop = 0x80001300;
constexpr u32 Unread = 0x80001400;
constexpr u32 EqualsOne = 0x80001500;
constexpr u32 PassesOn = 0x80001600;
constexpr u32 Apart = 0x80001700;
constexpr u32 Grounded = 0x80002000;
constexpr u32 Airborne = 0x80002100;
constexpr u32 Landed = 0x80002200;
constexpr u32 Ready = 0x80002300;
constexpr u32 Found = 0x80002400;
constexpr u32 Target = 0x80002500;
constexpr u32 Owner = 0x80002600;
constexpr u32 Sink = 0x80002700;
}  // namespace at

void OnlyOnes(Cpu& cpu) {
  if (call_from<kBody, at::Grounded>(cpu, {1}) != 0) rt::write32(cpu, 0x80400000, 1);
}
void Told(Cpu& cpu) {
  if (call_from<kBody, at::Airborne>(cpu, {1}) != 0) rt::write32(cpu, 0x80400000, 1);
}
void FromTable(Cpu& cpu) {
  if (!call_from<kBody, at::Landed>(cpu, {1})) rt::write32(cpu, 0x80400000, 1);
}
void FromLoop(Cpu& cpu) {
  if (call_from<kBody, at::Ready>(cpu, {1})) rt::write32(cpu, 0x80400000, 1);
}
void Unread(Cpu& cpu) {
  if (call_from<kBody, at::Found>(cpu, {1}) != 0) rt::write32(cpu, 0x80400000, 1);
}
void EqualsOne(Cpu& cpu) {
  if (call_from<kBody, at::Grounded>(cpu, {1}) == 1) rt::write32(cpu, 0x80400000, 1);
}
void PassesOn(Cpu& cpu) {
  const u32 target = call_from<kBody, at::Target>(cpu, {1});
  const u32 owner = call_from<kBody, at::Owner>(cpu, {1});
  call_from<kBody, at::Sink>(cpu, {target, owner});
}
void Apart(Cpu& cpu) {
  const u32 target = call_from<kBody, at::Target>(cpu, {1});
  const u32 owner = call_from<kBody, at::Owner>(cpu, {1});
  call_from<kBody, at::Sink>(cpu, {target, owner});
}

constexpr rt::PortEntry kPorts[] = {
    {at::OnlyOnes, OnlyOnes, rt::return_kind::none},
    {at::Told, Told, rt::return_kind::none},
    {at::FromTable, FromTable, rt::return_kind::none},
    {at::FromLoop, FromLoop, rt::return_kind::none},
    {at::Unread, Unread, rt::return_kind::none},
    {at::EqualsOne, EqualsOne, rt::return_kind::none},
    {at::PassesOn, PassesOn, rt::return_kind::none},
    {at::Apart, Apart, rt::return_kind::none},
};

}  // namespace
}  // namespace korv::game::tu::u_fixture
"""

TESTS = {
    "only_ones_test.cpp": """\
constexpr u32 kPort = 0x80001000, kGrounded = 0x80002000;
TEST_F(States, Grounded) {
  answer(kGrounded, 1);
  run(kPort);
  answer(kGrounded, 0);
  run(kPort);
}
""",
    "told_test.cpp": """\
constexpr u32 kPort = 0x80001100, kAirborne = 0x80002100;
TEST(States, Airborne) {
  f.stub(kAirborne, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80000000; });
  f.call(kPort);
}
""",
    "table_test.cpp": """\
constexpr u32 kPort = 0x80001200, kLanded = 0x80002200;
TEST_F(States, Landed) {
  struct Case {
    u32 landed;
    u32 stores;
  } const cases[] = {{0, 1}, {1, 0}, {.landed = 2, .stores = 0}};
  for (const Case& c : cases) {
    answer(kLanded, c.landed);
    run(kPort);
  }
}
""",
    "loop_test.cpp": """\
constexpr u32 kPort = 0x80001300, kReady = 0x80002300;
TEST_F(States, Ready) {
  for (const u32 ready : {0u, 1u}) {
    answer(kReady, ready);
    run(kPort);
  }
}
""",
    "unread_test.cpp": """\
constexpr u32 kPort = 0x80001400, kFound = 0x80002400;
TEST_F(States, Found) {
  answer(kFound, found_value());
  run(kPort);
}
""",
    "equals_one_test.cpp": """\
constexpr u32 kPort = 0x80001500, kGrounded = 0x80002000;
TEST_F(States, EqualsOne) {
  answer(kGrounded, 1);
  run(kPort);
}
""",
    "passes_on_test.cpp": """\
constexpr u32 kPort = 0x80001600, kTarget = 0x80002500, kOwner = 0x80002600, kPartner = 0x80601000;
TEST_F(States, PassesOn) {
  answer(kTarget, kPartner);
  answer(kOwner, kPartner);
  run(kPort);
}
""",
    "apart_test.cpp": """\
constexpr u32 kPort = 0x80001700, kTarget = 0x80002500, kOwner = 0x80002600;
TEST_F(States, First) {
  answer(kTarget, 0x80601000);
  answer(kOwner, 0x80602000);
  run(kPort);
}
TEST_F(States, Second) {
  answer(kOwner, 0x80601000);
  run(kPort);
}
""",
}


def run_scan(*options):
    with tempfile.TemporaryDirectory() as d:
        units = Path(d) / "tu"
        units.mkdir()
        (units / "fixture.cpp").write_text(UNIT)
        tests = Path(d) / "tests"
        tests.mkdir()
        for name, text in TESTS.items():
            (tests / name).write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), "--units", str(units), "--tests", str(tests), *options],
                              capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def table(out, name):
    lines = out.split("## " + name + "\n", 1)[1].split("## ", 1)[0].splitlines()
    return [line.split("\t") for line in lines[1:] if line]


class TruthAnswers(unittest.TestCase):
    def test_yes_no_callees_and_what_their_stand_ins_answer(self):
        rc, out, err = run_scan("--all")
        self.assertEqual(rc, 0, err)
        found = {(r[0], r[2]): (r[3], r[4], r[5]) for r in table(out, "truth answers")}
        self.assertEqual(
            found,
            {
                ("OnlyOnes", "Grounded"): ("!= 0", "0 1", "0/1 only"),
                ("Told", "Airborne"): ("!= 0", "0x80000000", "told"),
                ("FromTable", "Landed"): ("!= 0", "0 1 2", "told"),
                ("FromLoop", "Ready"): ("!= 0", "0 1", "0/1 only"),
                ("Unread", "Found"): ("!= 0", "?", "unread"),
                ("EqualsOne", "Grounded"): ("== 1", "1", "0/1 only"),
            },
            out,
        )

    def test_only_the_rows_answered_0_and_1_by_default(self):
        _, out, _ = run_scan()
        rows = table(out, "truth answers")
        self.assertEqual({(r[0], r[5]) for r in rows}, {("OnlyOnes", "0/1 only"), ("FromLoop", "0/1 only"),
                                                        ("EqualsOne", "0/1 only")}, out)
        self.assertEqual({r[6] for r in rows if r[0] == "OnlyOnes"}, {"only_ones_test.cpp"})

    def test_two_passed_on_results_answered_alike_in_one_test(self):
        _, out, _ = run_scan()
        rows = table(out, "same answers")
        self.assertEqual([r[:7] for r in rows],
                         [["PassesOn", "0x80001600", "Owner", "Target", "0x80601000", "passes_on_test.cpp",
                           "States, PassesOn"]], out)


if __name__ == "__main__":
    unittest.main()
