#!/usr/bin/env python3
"""Sums the reports of every suite into one closing line: "N passed, N failed".
A suite whose report is missing counts as one failure, so nothing fails silently.
The failed cases are named just above the totals: CI keeps only the tail of a run."""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

EXPECTED = {
    "native.xml": "native",
    "web.json": "web unit",
    "fakes.json": "fakes",
    "ui.json": "UI",
    "desktop.json": "desktop",
}


def first_line(text):
    for line in re.sub(r"\x1b\[[0-9;]*m", "", text or "").splitlines():
        if line.strip():
            return line.strip()[:200]
    return ""


def junit_counts(path):
    root = ET.parse(path).getroot()
    passed, failures = 0, []
    for case in root.iter("testcase"):
        problem = case.find("failure")
        if problem is None:
            problem = case.find("error")
        if problem is not None:
            failures.append((case.get("name", "?"), first_line(problem.get("message") or problem.text)))
        elif case.find("skipped") is None and case.get("status") != "notrun":
            passed += 1
    return passed, failures


def vitest_counts(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    failures = []
    for r in data.get("testResults", []):
        failed_cases = [a for a in r.get("assertionResults", []) if a.get("status") == "failed"]
        for a in failed_cases:
            failures.append((f"{r.get('name', '?')} > {a.get('fullName', '?')}", first_line(" ".join(a.get("failureMessages") or []))))
        # A file that failed to load, or whose set-up failed and skipped its tests, has no failed
        # test of its own but must not pass silently.
        if r.get("status") == "failed" and not failed_cases:
            failures.append((r.get("name", "?"), first_line(r.get("message"))))
    return data.get("numPassedTests", 0), failures


def playwright_specs(suite, titles):
    here = titles + [suite["title"]] if suite.get("title") else titles
    for spec in suite.get("specs", []):
        yield here + [spec.get("title", "?")], spec
    for inner in suite.get("suites", []):
        yield from playwright_specs(inner, here)


def playwright_counts(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    stats = data.get("stats", {})
    failures = []
    for suite in data.get("suites", []):
        for titles, spec in playwright_specs(suite, []):
            for test in spec.get("tests", []):
                if test.get("status") != "unexpected":
                    continue
                errors = [r.get("error", {}).get("message", "") for r in test.get("results", []) if r.get("error")]
                failures.append((" > ".join(titles), first_line(errors[-1] if errors else "")))
    # The counts come from the stats; a failure the walk missed still counts there.
    unexpected = stats.get("unexpected", 0)
    failures += [("(unnamed case)", "")] * max(0, unexpected - len(failures))
    return stats.get("expected", 0) + stats.get("flaky", 0), failures


def main():
    folder = sys.argv[1]
    broken = sys.argv[2:]
    total_passed = total_failed = 0
    named = []
    for name, label in EXPECTED.items():
        path = os.path.join(folder, name)
        try:
            if name.endswith(".xml"):
                passed, failures = junit_counts(path)
            elif name == "ui.json":
                passed, failures = playwright_counts(path)
            else:
                passed, failures = vitest_counts(path)
        except (OSError, ValueError, ET.ParseError) as error:
            print(f"{label}: no report ({error})", file=sys.stderr)
            passed, failures = 0, [("(the whole suite)", "no report")]
        failed = len(failures)
        named += [(label, case, why) for case, why in failures]
        print(f"{label}: {passed} passed, {failed} failed", file=sys.stderr)
        total_passed += passed
        total_failed += failed
    total_failed += len(broken)
    for label, case, why in named[:30]:
        print(f"failed: {label}: {case}" + (f" -- {why}" if why else ""), file=sys.stderr)
    if len(named) > 30:
        print(f"failed: ... and {len(named) - 30} more", file=sys.stderr)
    for what in broken:
        print(f"{what}: broken", file=sys.stderr)
    print(f"{total_passed} passed, {total_failed} failed")
    sys.exit(1 if total_failed else 0)


if __name__ == "__main__":
    main()
