#!/usr/bin/env python3
"""Generates the world birthplace list from GeoNames data as Debian ships it.

Source: Debian's libgeonames0 (the GeoNames cities of 15 000 people and more,
with their coordinates, IANA zones and populations, read through the
library's own functions) and libgeonames-common (the translations of the
city and country names taken from GeoNames' alternate names, gettext domain
"geonames"); the capitals are those the npm package countries-list names.
Traditional characters in a translated name are turned into Simplified ones
by OpenCC (t2s), which the program already uses.

Kept: every capital, every city of 500 000 people or more, and the cities
with large Chinese communities named in CHINESE_COMMUNITIES; mainland China,
Hong Kong, Macao and Taiwan are left to the Chinese list. A name GeoNames
has no Chinese translation for keeps its own spelling.

Writes, from the repository's top folder:
  data/出生地/世界城市.txt          国家,城市,经度,纬度,时区 (GB18030, CR LF)
  data/出生地/世界城市来源与许可.txt where it comes from and its licences
  data/出生地/LICENSE-CC-BY-4.0.txt   GeoNames' licence (from the package's copyright)
  data/出生地/LICENSE-countries-list.txt
  calendar/world_places_table.inc   the same table compiled into the program

Needs libgeonames0, libgeonames-common, libopencc and npm.
"""
import ctypes
import json
import os
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "countries-list@3.4.1"
MIN_POPULATION = 500000
LEFT_TO_CHINESE_LIST = {"CN", "HK", "MO", "TW"}
# (country code, GeoNames name): cities with large Chinese communities.
# Singapore is not among the package's cities (nor the Vatican); a birth
# there is entered by its longitude and the zone Asia/Singapore.
CHINESE_COMMUNITIES = [
    ("MY", "Kuala Lumpur"), ("MY", "George Town"), ("MY", "Johor Bahru"), ("MY", "Ipoh"),
    ("MY", "Kuching"), ("ID", "Jakarta"), ("ID", "Medan"), ("ID", "Surabaya"), ("TH", "Bangkok"),
    ("PH", "Manila"), ("VN", "Ho Chi Minh City"), ("AU", "Sydney"), ("AU", "Melbourne"), ("AU", "Perth"),
    ("AU", "Brisbane"), ("NZ", "Auckland"), ("CA", "Vancouver"), ("CA", "Toronto"), ("CA", "Richmond"),
    ("US", "New York"), ("US", "San Francisco"), ("US", "Los Angeles"), ("US", "Seattle"), ("US", "Boston"),
    ("US", "Honolulu"), ("GB", "London"), ("FR", "Paris"), ("JP", "Yokohama"), ("JP", "Kobe"),
    ("KR", "Incheon"), ("MM", "Yangon"), ("KH", "Phnom Penh"), ("PE", "Lima"), ("ZA", "Johannesburg"),
]
# countries-list's capital spelling → GeoNames' spelling, where they differ.
CAPITAL_SPELLINGS = {
    ("US", "Washington D.C."): "Washington, D.C.",
    ("VN", "Hanoi"): "Hanoi",
    ("KR", "Seoul"): "Seoul",
}


def geonames():
    lib = ctypes.CDLL("libgeonames.so.0")
    for f in ("name", "state", "country", "country_code", "timezone"):
        fn = getattr(lib, "geonames_city_get_" + f)
        fn.restype, fn.argtypes = ctypes.c_char_p, [ctypes.c_void_p]
    for f in ("latitude", "longitude"):
        fn = getattr(lib, "geonames_city_get_" + f)
        fn.restype, fn.argtypes = ctypes.c_double, [ctypes.c_void_p]
    lib.geonames_city_get_population.restype = ctypes.c_uint
    lib.geonames_city_get_population.argtypes = [ctypes.c_void_p]
    lib.geonames_get_city.restype = ctypes.c_void_p
    return lib


def cities(language):
    """Every city the package holds, with names in `language` (a child
    process each, as gettext reads the language once)."""
    script = r'''
import ctypes, json, locale, sys
sys.path.insert(0, %r)
locale.setlocale(locale.LC_ALL, "C.UTF-8")
from importlib.machinery import SourceFileLoader
gen = SourceFileLoader("gen", %r).load_module()
lib = gen.geonames()
out = []
for i in range(lib.geonames_get_n_cities()):
    c = lib.geonames_get_city(i)
    out.append([lib.geonames_city_get_name(c).decode(), lib.geonames_city_get_country(c).decode(),
                lib.geonames_city_get_country_code(c).decode(), lib.geonames_city_get_timezone(c).decode(),
                lib.geonames_city_get_longitude(c), lib.geonames_city_get_latitude(c),
                lib.geonames_city_get_population(c)])
json.dump(out, sys.stdout)
''' % (os.path.dirname(os.path.abspath(__file__)), os.path.abspath(__file__))
    env = dict(os.environ, LANGUAGE=language, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    r = subprocess.run([sys.executable, "-c", script], env=env, check=True, capture_output=True, text=True)
    return json.loads(r.stdout)


class Simplifier:
    def __init__(self):
        self.lib = ctypes.CDLL("libopencc.so.1.1") if os.path.exists("/usr/lib/x86_64-linux-gnu/libopencc.so.1.1") \
            else ctypes.CDLL("libopencc.so")
        self.lib.opencc_open.restype = ctypes.c_void_p
        self.lib.opencc_open.argtypes = [ctypes.c_char_p]
        self.lib.opencc_convert_utf8.restype = ctypes.c_void_p
        self.lib.opencc_convert_utf8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
        self.lib.opencc_convert_utf8_free.argtypes = [ctypes.c_void_p]
        self.handle = self.lib.opencc_open(b"t2s.json")
        if self.handle in (None, ctypes.c_void_p(-1).value):
            sys.exit("OpenCC t2s.json not found")

    def __call__(self, text):
        raw = text.encode()
        p = self.lib.opencc_convert_utf8(self.handle, raw, len(raw))
        out = ctypes.string_at(p).decode()
        self.lib.opencc_convert_utf8_free(p)
        return out


def has_han(text):
    return any("\u4e00" <= ch <= "\u9fff" for ch in text)


def capitals():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        tgz = [n for n in os.listdir(tmp) if n.endswith(".tgz")][0]
        with tarfile.open(os.path.join(tmp, tgz)) as t:
            data = json.load(t.extractfile("package/countries.min.json"))
            licence = t.extractfile("package/LICENSE").read().decode()
    return {(code, CAPITAL_SPELLINGS.get((code, c["capital"]), c["capital"]))
            for code, c in data.items() if c.get("capital")}, licence


def geonames_licence():
    with open("/usr/share/doc/libgeonames-common/copyright", encoding="utf-8") as f:
        text = f.read()
    start = text.index("License: CC-BY-4.0\n Attribution 4.0")
    body = text[start:].split("\n", 1)[1]
    lines = []
    for line in body.split("\n"):
        if line and not line.startswith(" "):
            break
        lines.append("" if line.strip() == "." else line[1:])
    return "\n".join(lines).strip() + "\n"


def main():
    top = os.getcwd()
    english, chinese = cities("en"), cities("zh_CN:zh")
    if len(english) != len(chinese):
        sys.exit("the two readings of the package differ")
    caps, list_licence = capitals()
    wanted = set(CHINESE_COMMUNITIES)
    simplify = Simplifier()
    chosen = {}
    for en, zh in zip(english, chinese):
        name, _, code, zone, lon, lat, population = en
        if code in LEFT_TO_CHINESE_LIST or not zone:
            continue
        if not (population >= MIN_POPULATION or (code, name) in caps or (code, name) in wanted):
            continue
        country = simplify(zh[1]) if has_han(zh[1]) else zh[1]
        city = simplify(zh[0]) if has_han(zh[0]) else zh[0]
        if "," in country + city:
            city = city.replace(",", "")
        key = (country, city)
        # Two cities of one name in a country: the larger one.
        if key in chosen and chosen[key][5] >= population:
            continue
        chosen[key] = (country, city, lon, lat, zone, population, code, name)
    rows = sorted(chosen.values(), key=lambda r: (r[6], -r[5]))
    missing = [w for w in CHINESE_COMMUNITIES if not any((r[6], r[7]) == w for r in rows)]
    if missing:
        sys.exit("not found in the package: %s" % missing)
    for r in rows:
        if not (-180 <= r[2] <= 180 and -90 <= r[3] <= 90):
            sys.exit("implausible row: %s" % (r,))

    folder = os.path.join(top, "data", "出生地")

    def write_gb(name, text):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gb18030"))

    table = "国家,城市,经度,纬度,时区\n" + "".join("%s,%s,%.4f,%.4f,%s\n" % r[:5] for r in rows)
    write_gb("世界城市.txt", table)
    versions = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Version}\n", "libgeonames0", "libgeonames-common"],
                              check=True, capture_output=True, text=True).stdout.strip().replace("\n", "、")
    write_gb("世界城市来源与许可.txt",
             "世界城市表（世界城市.txt）由 tools/gen-world-places.py 生成，请勿手工修改。\n\n"
             "来源：GeoNames（geonames.org）的城市数据，取自 Debian 软件包 %s：\n"
             "各城市的经度、纬度、IANA 时区与人口取自该库；中文名取自其 geonames 翻译（GeoNames 的别名），\n"
             "繁体字经 OpenCC 转为简体；无中文名者保留原名。\n"
             "收录：各国首都（以 npm 软件包 %s 所列为准）、人口 50 万以上的城市，以及华人较多的城市；\n"
             "中国大陆、香港、澳门、台湾见城市经度.txt。\n\n"
             "许可：GeoNames 数据为 Creative Commons Attribution 4.0（见 LICENSE-CC-BY-4.0.txt）；\n"
             "countries-list 为 MIT 许可（见 LICENSE-countries-list.txt）。\n"
             "共 %d 处。\n" % (versions, PACKAGE, len(rows)))
    write_gb("LICENSE-CC-BY-4.0.txt", geonames_licence())
    write_gb("LICENSE-countries-list.txt", list_licence)

    inc = ["// Generated by tools/gen-world-places.py from GeoNames data (Debian libgeonames0, libgeonames-common)",
           "// and npm %s; do not edit." % PACKAGE,
           "// {country, city, longitude °E, latitude °N, tz zone}; the same rows as data/出生地/世界城市.txt."]
    inc += ['{"%s", "%s", %.4f, %.4f, "%s"},' % r[:5] for r in rows]
    with open(os.path.join(top, "calendar", "world_places_table.inc"), "w", encoding="utf-8") as f:
        f.write("\n".join(inc) + "\n")
    print("wrote %d places" % len(rows))


if __name__ == "__main__":
    main()
