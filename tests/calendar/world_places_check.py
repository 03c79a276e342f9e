#!/usr/bin/env python3
"""The world birthplace list against its source: every 7th row of
data/出生地/世界城市.txt must be a city of the GeoNames data Debian ships
(libgeonames0), with the same coordinates (to the table's four decimals) and
tz zone, under its Chinese name (or its own when GeoNames has none), and the
compiled table must hold the same rows. The seats the Chinese list takes
from GeoNames (municipalities, Hong Kong, Taiwan's cities, 大兴安岭) are
checked the same way. Exits 77 (skipped) without the package."""
import ctypes.util
import os
import sys
from importlib.machinery import SourceFileLoader

top = sys.argv[1]
if not ctypes.util.find_library("geonames"):
    print("libgeonames0 is not installed")
    sys.exit(77)
gen = SourceFileLoader("gen", os.path.join(top, "tools", "gen-world-places.py")).load_module()
english, chinese = gen.cities("en"), gen.cities("zh_CN:zh")
simplify = gen.Simplifier()
source = {}
for en, zh in zip(english, chinese):
    city = simplify(zh[0]) if gen.has_han(zh[0]) else zh[0]
    source.setdefault(city.replace(",", ""), []).append((round(en[4], 4), round(en[5], 4), en[3]))

with open(os.path.join(top, "data", "出生地", "世界城市.txt"), "rb") as f:
    rows = f.read().decode("gb18030").split("\r\n")[1:-1]
with open(os.path.join(top, "calendar", "world_places_table.inc"), encoding="utf-8") as f:
    compiled = [line for line in f if line.startswith("{")]
if len(rows) != len(compiled) or len(rows) < 500:
    sys.exit("%d rows in the file, %d compiled" % (len(rows), len(compiled)))
checked = 0
for i in range(0, len(rows), 7):
    country, city, lon, lat, zone = rows[i].split(",")
    if ('"%s", "%s", %s, %s, "%s"' % (country, city, lon, lat, zone)) not in compiled[i]:
        sys.exit("row %d differs from the compiled table: %s / %s" % (i, rows[i], compiled[i]))
    found = source.get(city, [])
    if not any(abs(f[0] - float(lon)) < 1e-4 + 1e-9 and abs(f[1] - float(lat)) < 1e-4 + 1e-9 and f[2] == zone
               for f in found):
        sys.exit("row %d is not in the source: %s (source: %s)" % (i, rows[i], found))
    checked += 1
# The Chinese list's seats from GeoNames.
points = {(round(en[4], 4), round(en[5], 4)) for en in english if en[2] in ("CN", "TW", "HK", "MO")}
with open(os.path.join(top, "calendar", "birthplaces_table.inc"), encoding="utf-8") as f:
    china = {line.split('"')[3]: line for line in f if line.startswith("{")}
for name in ("北京市", "天津市", "上海市", "重庆市", "香港", "台北市", "台中市", "高雄市", "大兴安岭地区"):
    fields = china[name].split(",")
    point = (round(float(fields[2]), 4), round(float(fields[3]), 4))
    if point not in points:
        sys.exit("%s %s is no seat of the source" % (name, point))
    checked += 1
print("%d rows checked against GeoNames" % checked)
