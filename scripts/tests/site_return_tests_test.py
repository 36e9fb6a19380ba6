#!/usr/bin/env python3
"""The scan of ports whose tests do not tell apart the sites of a callee
called from several places, on a small unit and test folder written for it:
a check of the return address, a site helper, the fixture's return
offsets of a callee's calls, a helper that checks every recorded call's
return address, names bound in an included test header (for the callee or
the port), an address written with its unsigned suffix, the fighter
fixture's reader of the state changes, a short name the test gives the
callee, a fixture header included by its path from the library root, a
runner whose trace shows each call with its site, a helper that hands its
callee on to the kit's return offsets and a lockstep test count; a check of
the arguments alone does not."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "site_return_tests"

UNIT = """\
// A unit for the scan.
#include "game/port.h"

namespace korv::game::tu::u_fixture {
namespace {

namespace at {
constexpr u32 Checked = 0x80001000;
constexpr u32 ByHelper = 0x80001100;
constexpr u32 ArgumentsOnly = 0x80001200;
constexpr u32 InLockstep = 0x80001300;
constexpr u32 OneSite = 0x80001400;
constexpr u32 EveryCall = 0x80001500;
constexpr u32 ByOffsets = 0x80001600;
constexpr u32 FromHeader = 0x80001700;
constexpr u32 ThroughHeader = 0x80001800;
constexpr u32 BySuffixedAddress = 0x80001900;
constexpr u32 ByStateChanges = 0x80001A00;
constexpr u32 ByAlias = 0x80001B00;
constexpr u32 ByPathHeader = 0x80001C00;
constexpr u32 ThroughReader = 0x80001D00;
constexpr u32 HandedOn = 0x80001E00;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 Callee = 0x80002000;
}  // namespace at

void Checked(Cpu& cpu) {
  call_from<at::Checked, at::Callee, 0>(cpu, {1});
  call_from<at::Checked, at::Callee, 1>(cpu, {2});
}
void ByHelper(Cpu& cpu) {
  call_from<at::ByHelper, at::Callee, 0>(cpu, {1});
  call_from<at::ByHelper, at::Callee, 1>(cpu, {2});
}
void ArgumentsOnly(Cpu& cpu) {
  call_from<at::ArgumentsOnly, at::Callee, 0>(cpu, {1});
  call_from<at::ArgumentsOnly, at::Callee, 1>(cpu, {2});
}
void InLockstep(Cpu& cpu) {
  call_from<at::InLockstep, at::Callee, 0>(cpu, {1});
  call_from<at::InLockstep, at::Callee, 1>(cpu, {2});
}
void OneSite(Cpu& cpu) { call_from<at::OneSite, at::Callee>(cpu, {1}); }
void EveryCall(Cpu& cpu) {
  call_from<at::EveryCall, at::Callee, 0>(cpu, {1});
  call_from<at::EveryCall, at::Callee, 1>(cpu, {2});
}
void ByOffsets(Cpu& cpu) {
  call_from<at::ByOffsets, at::Callee, 0>(cpu, {1});
  call_from<at::ByOffsets, at::Callee, 1>(cpu, {2});
}
void FromHeader(Cpu& cpu) {
  call_from<at::FromHeader, at::Callee, 0>(cpu, {1});
  call_from<at::FromHeader, at::Callee, 1>(cpu, {2});
}
void ThroughHeader(Cpu& cpu) {
  call_from<at::ThroughHeader, at::Callee, 0>(cpu, {1});
  call_from<at::ThroughHeader, at::Callee, 1>(cpu, {2});
}
void ByStateChanges(Cpu& cpu) {
  call_from<at::ByStateChanges, at::Fighter_ChangeMotionState, 0>(cpu, {1});
  call_from<at::ByStateChanges, at::Fighter_ChangeMotionState, 1>(cpu, {2});
}
void BySuffixedAddress(Cpu& cpu) {
  call_from<at::BySuffixedAddress, at::Callee, 0>(cpu, {1});
  call_from<at::BySuffixedAddress, at::Callee, 1>(cpu, {2});
}
void ByAlias(Cpu& cpu) {
  call_from<at::ByAlias, at::Callee, 0>(cpu, {1});
  call_from<at::ByAlias, at::Callee, 1>(cpu, {2});
}
void ByPathHeader(Cpu& cpu) {
  call_from<at::ByPathHeader, at::Callee, 0>(cpu, {1});
  call_from<at::ByPathHeader, at::Callee, 1>(cpu, {2});
}
void ThroughReader(Cpu& cpu) {
  call_from<at::ThroughReader, at::Callee, 0>(cpu, {1});
  call_from<at::ThroughReader, at::Callee, 1>(cpu, {2});
}
void HandedOn(Cpu& cpu) {
  call_from<at::HandedOn, at::Callee, 0>(cpu, {1});
  call_from<at::HandedOn, at::Callee, 1>(cpu, {2});
}

constexpr rt::PortEntry kPorts[] = {
    {at::Checked, Checked, rt::return_kind::none},
    {at::ByHelper, ByHelper, rt::return_kind::none},
    {at::ArgumentsOnly, ArgumentsOnly, rt::return_kind::none},
    {at::InLockstep, InLockstep, rt::return_kind::none},
    {at::OneSite, OneSite, rt::return_kind::none},
    {at::EveryCall, EveryCall, rt::return_kind::none},
    {at::ByOffsets, ByOffsets, rt::return_kind::none},
    {at::FromHeader, FromHeader, rt::return_kind::none},
    {at::ThroughHeader, ThroughHeader, rt::return_kind::none},
    {at::BySuffixedAddress, BySuffixedAddress, rt::return_kind::none},
    {at::ByStateChanges, ByStateChanges, rt::return_kind::none},
    {at::ByAlias, ByAlias, rt::return_kind::none},
    {at::ByPathHeader, ByPathHeader, rt::return_kind::none},
    {at::ThroughReader, ThroughReader, rt::return_kind::none},
    {at::HandedOn, HandedOn, rt::return_kind::none},
};

}  // namespace
}  // namespace korv::game::tu::u_fixture
"""

TESTS = {
    "checked_test.cpp": """\
constexpr u32 kPort = 0x80001000, kCallee = 0x80002000;
TEST(Checked, Sites) {
  f.call(kPort);
  EXPECT_EQ(f.calls_to(kCallee)[1].lr, kPort + 8);
}
""",
    "by_helper_test.cpp": """\
constexpr u32 kPort = 0x80001100, kCallee = 0x80002000;
TEST(ByHelper, Sites) {
  f.call(kPort);
  EXPECT_EQ(f.calls_to(kCallee)[1].lr, site(kPort, 1));
}
""",
    "arguments_only_test.cpp": """\
constexpr u32 kPort = 0x80001200, kCallee = 0x80002000;
TEST(ArgumentsOnly, Arguments) {
  plant_sites(f, kPort, {kCallee, kCallee});
  f.call(kPort);
  EXPECT_EQ(f.calls_to(kCallee)[1].arg(3), 2u);
}
""",
    "every_call_test.cpp": """\
constexpr u32 kPort = 0x80001500;
void expect_planted_order(const testing::PortFixture& f, u32 fn) {
  for (u32 i = 0; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].lr, fn + 4 * i + 4);
}
TEST(EveryCall, InPlantedOrder) {
  f.call(kPort);
  expect_planted_order(f, kPort);
}
""",
    "by_offsets_test.cpp": """\
TEST(ByOffsets, Sites) {
  f.call(0x80001600);
  EXPECT_EQ(testing::return_offsets(f, 0x80001600u, 0x80002000u), (std::vector<u32>{4, 8}));
}
""",
    "names.h": """\
inline constexpr u32 Port = 0x80001700, Target = 0x80002000;
""",
    "from_header_test.cpp": """\
#include "names.h"
TEST(FromHeader, Sites) {
  f.call(Port);
  EXPECT_EQ(f.sites(Port, Target), (std::vector<u32>{0, 1}));
}
""",
    "ports.h": """\
namespace fn {
inline constexpr u32 entry = 0x80001800, callee = 0x80002000;
}
""",
    "through_header_test.cpp": """\
#include "ports.h"
TEST(Entry, Sites) {
  f.call(fn::entry);
  EXPECT_EQ(f.calls_to(fn::callee)[1].lr, fn::entry + 8);
}
""",
    "unrelated_test.cpp": """\
#include "ports.h"
TEST(Other, Sites) { EXPECT_EQ(f.calls_to(fn::callee)[0].lr, 0x80003004u); }
""",
    "state_changes_test.cpp": """\
constexpr u32 kPort = 0x80001A00;
TEST_F(States, Sites) {
  run(kPort);
  const auto changes = state_changes();
  EXPECT_EQ(changes[1].lr, site(kPort, 1));
}
""",
    "suffixed_test.cpp": """\
TEST(Suffixed, Sites) {
  f.call(0x80001900u);
  EXPECT_EQ(f.calls_to(0x80002000u)[1].lr, 0x80001908u);
}
""",
    "alias_test.cpp": """\
constexpr u32 kPort = 0x80001B00, kCallee = 0x80002000, CAL = kCallee;
TEST(Alias, Sites) {
  s.run(kPort);
  EXPECT_EQ(s.sites(CAL), (std::vector<u32>{0, 1}));
}
""",
    "screen_names.h": """\
inline constexpr u32 kScreenEntry = 0x80001C00;
""",
    "path_header_test.cpp": """\
#include "game/tests/screen_names.h"
TEST(PathHeader, Sites) {
  f.call(kScreenEntry);
  EXPECT_EQ(f.calls_to(0x80002000u)[1].lr, 0x80001C08u);
}
""",
    "trace_bench.h": """\
struct Bench {
  std::string text(const testing::StubCall& c) const { return fmt::format("{:x}/{:x}", c.target, c.lr); }
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(text(c));
    return out;
  }
  std::vector<std::string> run(u32 fn, std::initializer_list<u32> args = {}) {
    f.call(fn);
    return trace();
  }
};
""",
    "through_reader_test.cpp": """\
#include "trace_bench.h"
constexpr u32 kPort = 0x80001D00;
TEST(ThroughReader, Sites) { EXPECT_EQ(b.run(kPort), (Trace{"80002000/80001d04", "80002000/80001d08"})); }
""",
    "handed_on_test.cpp": """\
constexpr u32 kPort = 0x80001E00, kCallee = 0x80002000;
std::vector<u32> placed(u32 fn, u32 target) { return testing::return_offsets(f, fn, target); }
TEST(HandedOn, Sites) {
  f.call(kPort);
  EXPECT_EQ(placed(kPort, kCallee), (std::vector<u32>{4, 8}));
}
""",
    "in_lockstep_test.cpp": """\
constexpr u32 kPort = 0x80001300;
TEST(InLockstep, AgainstGuestCode) { expect_clean_check(bench, kPort); }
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
    return done.returncode, done.stdout


def rows(out):
    return {line.split("\t")[0]: line.split("\t") for line in out.splitlines()[2:] if line}


class SiteReturnTests(unittest.TestCase):
    def test_ports_with_several_sites_of_one_callee(self):
        rc, out = run_scan()
        self.assertEqual(rc, 0)
        found = {port: (r[2], r[3], r[4]) for port, r in rows(out).items()}
        self.assertEqual(
            found,
            {
                "Checked": ("Callee", "2", "checked"),
                "ByHelper": ("Callee", "2", "checked"),
                "ArgumentsOnly": ("Callee", "2", "unchecked"),
                "InLockstep": ("Callee", "2", "checked"),
                "EveryCall": ("Callee", "2", "checked"),
                "ByOffsets": ("Callee", "2", "checked"),
                "FromHeader": ("Callee", "2", "checked"),
                "ThroughHeader": ("Callee", "2", "checked"),
                "BySuffixedAddress": ("Callee", "2", "checked"),
                "ByStateChanges": ("Fighter_ChangeMotionState", "2", "checked"),
                "ByAlias": ("Callee", "2", "checked"),
                "ByPathHeader": ("Callee", "2", "checked"),
                "ThroughReader": ("Callee", "2", "checked"),
                "HandedOn": ("Callee", "2", "checked"),
            },
            out,
        )

    def test_only_the_unchecked_rows_with_their_test_files(self):
        _, out = run_scan("--unchecked")
        found = rows(out)
        self.assertEqual(set(found), {"ArgumentsOnly"}, out)
        self.assertEqual(found["ArgumentsOnly"][1], "0x80001200")
        self.assertEqual(found["ArgumentsOnly"][5], "arguments_only_test.cpp")

    def test_a_test_that_names_the_port_through_a_header_constant(self):
        _, out = run_scan()
        self.assertEqual(rows(out)["ThroughHeader"][5], "ports.h through_header_test.cpp", out)
        self.assertEqual(rows(out)["ByPathHeader"][5], "path_header_test.cpp screen_names.h", out)

    def test_a_unit_file_that_does_not_exist_is_an_error(self):
        with tempfile.TemporaryDirectory() as d:
            done = subprocess.run([sys.executable, str(SCAN), "--tests", d, str(Path(d) / "no_such_unit.cpp")],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no such unit file", done.stderr)
        self.assertNotIn("Traceback", done.stderr)


if __name__ == "__main__":
    unittest.main()
