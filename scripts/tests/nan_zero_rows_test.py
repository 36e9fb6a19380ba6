#!/usr/bin/env python3
"""The scan of functions whose owning section speaks of NaN or of the
zero's sign while no test of theirs uses such a value, on a small
description folder, manifest, unit folder and test folder written for it:
a line ties to the function whose steps it stands in (also when it names a
callee), to the function it names, to the function whose steps use the
fields it names, or to the only functions of a small section, and stands
apart otherwise; a test with a NaN or a -0.0 (a literal, a named constant,
a case named for it) clears its kind only; a subtraction of 0.0 is no
-0.0; unported and unowned functions are left out; the purpose and
data-model paragraphs are not read."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "nan_zero_rows"

DESCRIPTION = """\
# Overview
Conventions: a NaN fails every ordered comparison.

# Section 5.101: Small unit
**Purpose and setting**
`Fa` (guest 0x80001000) compares; a NaN is not said here for the scan.

**Interfaces**
| `Fa` | 0x80001000 | 1 |
| `Fb` | 0x80001100 | 1 |

**Algorithms**
`Fa`(x): return 1 when x < 0.0 (a NaN gives 0).

**Edge cases worth testing**
- An input of -0.0 keeps its sign.

# Section 5.102: Larger unit
**Interfaces**
| `Ga` | 0x80002000 | 1 |
| `Gb` | 0x80002100 | 1 |
| `Gc` | 0x80002200 | 1 |
| `Gd` | 0x80002300 | 1 |
| `Unported` | 0x80002400 | 1 |

**Algorithms**
Step of `Ga`(gobj):
1. `speed` = `speed` minus 1.0; a NaN speed stays.

Step of `Gb`(gobj):
1. `angle` = 0.0.
2. Call `Gc`(gobj); a NaN result is kept.

`Gc`(gobj) negates the facing: a facing of -0.0 gives +0.0.

**Edge cases worth testing**
- A negative zero `angle` counts as zero.
- A signed zero anywhere in the section.
- `Gd` with a NaN input returns 0.
"""

MANIFEST = """\
addr\tname\taliases\tunit\treturn_kind\tframe\tsize\tsize_derived\tint_args\tfp_args\trefs
0x80001000\tFa\t\tu\t2\t\t\t\t\t\t5.101
0x80001100\tFb\t\tu\t1\t\t\t\t\t\t5.101
0x80002000\tGa\t\tu\t1\t\t\t\t\t\t5.102
0x80002100\tGb\t\tu\t1\t\t\t\t\t\t5.102
0x80002200\tGc\t\tu\t1\t\t\t\t\t\t5.102,5.101
0x80002300\tGd\t\tu\t1\t\t\t\t\t\t5.102
0x80002400\tUnported\t\tu\t1\t\t\t\t\t\t5.102
"""

UNIT = """\
constexpr rt::PortEntry kPorts[] = {
    {at::Fa, Fa, rt::return_kind::r3},
    {at::Fb, Fb, rt::return_kind::none},
    {at::Ga, Ga, rt::return_kind::none},
    {at::Gb, Gb, rt::return_kind::none},
    {at::Gc, Gc, rt::return_kind::none},
    {at::Gd, Gd, rt::return_kind::none},
};
"""

TESTS = {
    "fa_test.cpp": """\
constexpr u32 kFa = 0x80001000;
TEST(Fa, Compares) { run(kFa, std::numeric_limits<f32>::quiet_NaN()); }
""",
    "ga_test.cpp": """\
constexpr u32 kGa = 0x80002000;
TEST(Ga, Speed) { run(kGa, 2.0f - 0.0f); }
""",
    "gd_test.cpp": """\
constexpr u32 kGd = 0x80002300;
TEST(Gd, Input) { run("Gd returns 0 for a NaN", kGd, 0x7FC00001u); }
""",
    "gb_test.cpp": """\
constexpr u32 kGb = 0x80002100;
TEST(Gb, Angle) { run("angle -0", kGb, 0x80000000u); }
""",
    "gc_test.cpp": """\
constexpr u32 kGc = 0x80002200, kNegZero = 0x80000000;
TEST(Gc, Facing) { run(kGc, -0.0f); }
""",
}


def run_scan():
    with tempfile.TemporaryDirectory() as d:
        root = Path(d)
        (root / "descriptions").mkdir()
        (root / "descriptions" / "units-01.md").write_text(DESCRIPTION)
        (root / "functions.tsv").write_text(MANIFEST)
        (root / "tu").mkdir()
        (root / "tu" / "unit.cpp").write_text(UNIT)
        (root / "tests").mkdir()
        for name, text in TESTS.items():
            (root / "tests" / name).write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), "--descriptions", str(root / "descriptions"), "--tests",
                               str(root / "tests"), "--units", str(root / "tu"), "--manifest",
                               str(root / "functions.tsv")], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def table(out, name):
    lines = out.split("## " + name + "\n", 1)[1].split("## ", 1)[0].splitlines()
    return [line.split("\t") for line in lines[1:] if line]


class NanZeroRows(unittest.TestCase):
    def test_functions_whose_section_speaks_of_nan_or_the_zero_sign(self):
        rc, out, err = run_scan()
        self.assertEqual(rc, 0, err)
        found = {(r[0], r[3]): (r[2], r[4], r[7]) for r in table(out, "rows")}
        self.assertEqual(
            found,
            {
                # Fa's NaN test clears its NaN line, not the -0.0 edge case
                # that the small section's two functions share.
                ("Fa", "-0.0"): ("5.101", "section", "fa_test.cpp"),
                ("Fb", "-0.0"): ("5.101", "section", "-"),
                # 2.0f - 0.0f is a subtraction.
                ("Ga", "NaN"): ("5.102", "steps", "ga_test.cpp"),
                # Gb's step names Gc: it speaks of Gb.
                ("Gb", "NaN"): ("5.102", "steps", "gb_test.cpp"),

            },
            out,
        )

    def test_lines_tied_to_no_function_stand_apart(self):
        _, out, _ = run_scan()
        self.assertEqual(table(out, "untied"), [["5.102", "-0.0", "- A signed zero anywhere in the section."]], out)

    def test_without_a_description_folder(self):
        done = subprocess.run([sys.executable, str(SCAN)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("--descriptions", done.stderr)
        self.assertNotIn("Traceback", done.stderr)


if __name__ == "__main__":
    unittest.main()
