#!/usr/bin/env python3
"""The JSON of ziwei-cli's calendar, terms, pillars and search checked against
their JSON Schemas (cli/schemas/*.schema.json) with the jsonschema package,
a maintained validator; and a few facts the schemas cannot say.

    json_schema_test.py <ziwei-cli> <cli/schemas>
"""
import json
import subprocess
import sys

import jsonschema

cli, schemas = sys.argv[1], sys.argv[2]
failures = []


def run(*args):
    r = subprocess.run([cli, *args], capture_output=True)
    if r.returncode != 0:
        failures.append(f"ziwei-cli {' '.join(args)}: status {r.returncode}: {r.stderr.decode(errors='replace')}")
        return None
    lines = r.stdout.decode("utf-8").splitlines()
    if len(lines) != 1:
        failures.append(f"ziwei-cli {' '.join(args)}: {len(lines)} lines, want one JSON document")
        return None
    return json.loads(lines[0])


def check(schema_name, *args):
    with open(f"{schemas}/{schema_name}.schema.json", encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    doc = run(*args, "--format", "json")
    if doc is None:
        return None
    errors = list(jsonschema.Draft202012Validator(schema).iter_errors(doc))
    for e in errors[:5]:
        failures.append(f"ziwei-cli {' '.join(args)}: {e.json_path}: {e.message}")
    return doc


cases = [
    ("calendar", "calendar", "2024"),
    ("calendar", "calendar", "2023", "2024"),
    ("calendar", "calendar", "2020", "--script", "traditional-tw"),
    ("terms", "terms", "2024"),
    ("terms", "terms", "2021", "--instants"),
    ("pillars", "pillars", "2024-02-10", "08:30"),
    ("pillars", "pillars", "--solar", "1988-07-01T09:20", "--place", "北京"),
    ("pillars", "pillars", "--solar", "1988-07-01T09:20", "--longitude", "87.6", "--true-solar-time"),
    ("search", "search", "--star", "紫微", "--star2", "天府", "--palace", "寅", "--vary", "日"),
    ("search", "search", "--star", "紫微", "--palace", "子", "--vary", "时", "--all"),
]
docs = {}
for schema_name, *args in cases:
    docs[tuple(args)] = check(schema_name, *args)

# What the schemas cannot say: the JSON tells what the text tells.
cal = docs[("calendar", "2024")]
if cal:
    if len(cal["days"]) != 366:
        failures.append(f"calendar 2024: {len(cal['days'])} days")
    text = subprocess.run([cli, "calendar", "2024"], capture_output=True).stdout.decode("utf-8").splitlines()
    day = cal["days"][0]
    if text[0] != "2024-01-01一癸卯(兔)年冬月二十空空" or day != {
        "date": "2024-01-01", "weekday": 1, "lunarYear": "癸卯", "lunarMonth": 11, "leapMonth": False,
        "lunarDay": 20, "lunarDate": "癸卯(兔)年冬月二十", "term": None}:
        failures.append(f"calendar 2024, first day: text {text[0]!r}, JSON {day}")
    if [d["date"] for d in cal["days"] if d["term"] == "立春"] != ["2024-02-04"]:
        failures.append("calendar 2024: 立春 is not on 2024-02-04")
tw = docs[("calendar", "2020", "--script", "traditional-tw")]
if tw and not any(d["lunarDate"].startswith("庚子(鼠)年閏四月") for d in tw["days"]):
    failures.append("calendar 2020 in Taiwan's script: no 閏四月 in lunarDate")
terms = docs[("terms", "2021", "--instants")]
if terms and (terms["terms"][23]["date"], terms["terms"][23]["term"], terms["terms"][23]["time"][:5]) != (
        "2021-12-21", "冬至", "23:59"):
    failures.append(f"terms 2021: 冬至 is {terms['terms'][23]}")
search = docs[("search", "--star", "紫微", "--star2", "天府", "--palace", "寅", "--vary", "日")]
if search:
    text = subprocess.run([cli, "search", "--star", "紫微", "--star2", "天府", "--palace", "寅", "--vary", "日"],
                          capture_output=True).stdout.decode("utf-8").splitlines()
    if search["count"] != len(search["matches"]) or [m["birthText"] for m in search["matches"]] != text[:-1]:
        failures.append(f"search: JSON {search['matches']} and text {text} differ")

for f in failures:
    print("FAIL:", f)
print(f"{len(cases) - len([1 for d in docs.values() if d is None])} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
