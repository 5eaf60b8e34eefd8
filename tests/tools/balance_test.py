#!/usr/bin/env python3
"""tools/balance end to end on the smallest job: level 0, one seed, both skills, a few game seconds.
Both files must be written and well-formed, and every run must have run (no crash, no refused flag).

Usage: balance_test.py GAME OUT_DIR"""

import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

TOOL = Path(__file__).resolve().parent.parent.parent / "tools" / "balance"


def main(game, out_dir):
    out_dir = Path(out_dir)
    for name in ("balance.json", "balance.svg"):
        (out_dir / name).unlink(missing_ok=True)
    done = subprocess.run([sys.executable, str(TOOL), "--quick", "--seconds", "3", "--jobs", "2", "--binary", game,
                           "--out-dir", str(out_dir)], capture_output=True, text=True)
    print(done.stdout, done.stderr, sep="\n")
    problems = []
    if done.returncode != 0:
        problems.append(f"the tool ended with status {done.returncode}")

    report = json.loads((out_dir / "balance.json").read_text(encoding="utf-8"))
    if report["settings"]["levels"] != [0] or report["settings"]["seeds"] != [1]:
        problems.append(f"--quick played levels {report['settings']['levels']}, seeds {report['settings']['seeds']}")
    runs = report["runs"]
    if sorted(r["skill"] for r in runs) != ["0.2", "1"]:
        problems.append(f"expected one run per skill, got {[r['skill'] for r in runs]}")
    for run in runs:
        if run["result"] not in ("won", "failed", "unfinished"):
            problems.append(f"skill {run['skill']}: {run['result']}: {run.get('error')}")
        elif not 0.0 <= run["healthLeft"] <= 1.0 or run["seconds"] <= 0.0:
            problems.append(f"skill {run['skill']}: implausible figures {run}")
    level = report["levels"][0]
    if level["level"] != 0 or set(level["skills"]) != {"1", "0.2"}:
        problems.append(f"the level's figures are not per skill: {level}")

    svg = ElementTree.parse(out_dir / "balance.svg").getroot()
    if svg.tag != "{http://www.w3.org/2000/svg}svg":
        problems.append(f"balance.svg's root is {svg.tag}")

    for problem in problems:
        print(f"FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
