#!/usr/bin/env python3
"""Sums the reports of every suite into one closing line: "N passed, N failed".
A suite whose report is missing counts as one failure, so nothing fails silently."""
import json
import os
import sys
import xml.etree.ElementTree as ET

EXPECTED = {
    "native.xml": "native",
    "web.json": "web unit",
    "fakes.json": "fakes",
    "ui.json": "UI",
    "desktop.json": "desktop",
}


def junit_counts(path):
    root = ET.parse(path).getroot()
    passed = failed = 0
    for case in root.iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        elif case.find("skipped") is None and case.get("status") != "notrun":
            passed += 1
    return passed, failed


def vitest_counts(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    failed = data.get("numFailedTests", 0)
    # A file that failed to load, or whose set-up failed and skipped its tests, has no failed
    # test of its own but must not pass silently.
    failed += sum(
        1
        for r in data.get("testResults", [])
        if r.get("status") == "failed"
        and not any(a.get("status") == "failed" for a in r.get("assertionResults", []))
    )
    return data.get("numPassedTests", 0), failed


def playwright_counts(path):
    with open(path, encoding="utf-8") as f:
        stats = json.load(f).get("stats", {})
    return stats.get("expected", 0) + stats.get("flaky", 0), stats.get("unexpected", 0)


def main():
    folder = sys.argv[1]
    broken = sys.argv[2:]
    total_passed = total_failed = 0
    for name, label in EXPECTED.items():
        path = os.path.join(folder, name)
        try:
            if name.endswith(".xml"):
                passed, failed = junit_counts(path)
            elif name == "ui.json":
                passed, failed = playwright_counts(path)
            else:
                passed, failed = vitest_counts(path)
        except (OSError, ValueError, ET.ParseError) as error:
            print(f"{label}: no report ({error})", file=sys.stderr)
            passed, failed = 0, 1
        print(f"{label}: {passed} passed, {failed} failed", file=sys.stderr)
        total_passed += passed
        total_failed += failed
    total_failed += len(broken)
    for what in broken:
        print(f"{what}: broken", file=sys.stderr)
    print(f"{total_passed} passed, {total_failed} failed")
    sys.exit(1 if total_failed else 0)


if __name__ == "__main__":
    main()
