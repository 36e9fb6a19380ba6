#!/usr/bin/env python3
"""The scan of call checks that look at too few argument registers, on a
small test file written for it: what it must report, and the complete,
counting and one-argument checks it must not. The callees are real guest
functions, so that the guest function table gives their argument counts:
lbAudioAx_800237A8 takes r3 to r5, lb_80014498 r3 only."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "call_log_registers"

TESTS = """\
#include <gtest/gtest.h>

namespace korv::game::fixture {
namespace {

constexpr u32 kSound = 0x800237A8, kClear = 0x80014498, kPort = 0x80600000;

TEST(Fixture, OnlyTheFirstRegister) {
  f.call(kPort);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 184u);
}

TEST(Fixture, EveryRegister) {
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 184u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 127u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(5), 64u);
}

TEST(Fixture, ThroughALocal) {
  const auto sounds = f.calls_to(kSound);
  EXPECT_EQ(sounds[0].arg(3), 184u);
  EXPECT_EQ(sounds[0].arg(5), 64u);
}

TEST(Fixture, ThroughALoopOverALocal) {
  const auto sounds = f.calls_to(kSound);
  EXPECT_EQ(sounds[0].arg(3), 184u);
  for (const auto& s : sounds) EXPECT_EQ(s.arg(4) + s.arg(5), 191u);
}

TEST(Fixture, AsText) {
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), 184u);
  EXPECT_EQ(testing::call_text(sound), "800237A8(000000B8, 0000007F, 00000040)");
}

TEST(Fixture, OneArgumentCallee) { EXPECT_EQ(f.calls_to(kClear)[0].arg(3), 1u); }

TEST(Fixture, ACountOnly) { EXPECT_TRUE(e.calls_to(kSound, 1).empty()); }

TEST(Fixture, TheFirstRegistersOfTheEngineForm) { EXPECT_EQ(e.calls_to(kSound, 2), (Calls{{184, 127}})); }

std::vector<std::string> trace(const testing::PortFixture& f) {
  std::vector<std::string> out;
  for (const auto& c : f.calls()) out.push_back(fmt::format("{:08X}({:08X})", c.target, c.arg(3)));
  return out;
}

}  // namespace
}  // namespace korv::game::fixture
"""


def run_scan(text, *options):
    with tempfile.TemporaryDirectory() as d:
        path = Path(d) / "fixture_test.cpp"
        path.write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), *options, str(path)], capture_output=True, text=True)
    return done.returncode, done.stdout


def rows(out, table):
    lines = out.split(f"## {table}\n", 1)[1].split("\n## ", 1)[0].splitlines()
    return [line.split("\t") for line in lines[1:] if line]


class CallLogRegisters(unittest.TestCase):
    def test_checks_that_leave_registers(self):
        rc, out = run_scan(TESTS)
        self.assertEqual(rc, 0)
        found = {(r[1], r[2], r[4], r[5]) for r in rows(out, "checks")}
        self.assertEqual(
            found,
            {
                ("Fixture.OnlyTheFirstRegister", "lbAudioAx_800237A8", "r3", "r4,r5"),
                ("Fixture.ThroughALocal", "lbAudioAx_800237A8", "r3,r5", "r4"),
                ("Fixture.TheFirstRegistersOfTheEngineForm", "lbAudioAx_800237A8", "r3,r4", "r5"),
            },
            out,
        )

    def test_a_row_gives_the_place(self):
        _, out = run_scan(TESTS, "--table", "checks")
        row = next(r for r in rows(out, "checks") if r[1] == "Fixture.OnlyTheFirstRegister")
        self.assertRegex(row[0], r"fixture_test\.cpp:10$")
        self.assertEqual(row[3], "r3,r4,r5")

    def test_trace_helpers_with_their_registers(self):
        _, out = run_scan(TESTS, "--table", "helpers")
        helpers = rows(out, "trace helpers")
        self.assertEqual(len(helpers), 1, out)
        self.assertRegex(helpers[0][0], r"fixture_test\.cpp:45$")
        self.assertEqual(helpers[0][2], "r3")


if __name__ == "__main__":
    unittest.main()
