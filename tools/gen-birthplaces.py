#!/usr/bin/env python3
"""Generates the birthplace gazetteer from the npm package echarts 4.9.0.

The package's map/json files are administrative-division maps of China: one
feature per prefecture-level division (地级市, 地区, 自治州, 盟, and the
county-level cities governed by their province), each with the point of its
seat ("cp", longitude and latitude). Municipalities, Hong Kong and Macao are
taken as one place each, with the point china.json gives them; Taiwan's
features carry no point, so the seat is taken as the area centroid of the
division's outline (decoded as the package's parseGeoJson.js does).

Writes, from the repository's top folder:
  data/出生地/城市经度.txt      the table, GB18030 with CR LF: 省份,城市,经度,纬度,时区
  data/出生地/来源与许可.txt    where it comes from and its licence
  data/出生地/LICENSE-Apache-2.0.txt, NOTICE.txt   the package's licence files
  calendar/birthplaces_table.inc the same table compiled into the program

The municipalities, Hong Kong, Macao, Taiwan's cities and counties and
大兴安岭 (whose map point lies far from its seat, 加格达奇) take instead the
point of their seat as GeoNames gives it (Debian's libgeonames0, through
tools/gen-world-places.py), found by its Chinese name, when GeoNames has it.

Needs npm (it runs `npm pack echarts@4.9.0` in a temporary folder) and, for
the seats, libgeonames0 and libgeonames-common.
"""
import json
import os
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "echarts@4.9.0"

# china.json's province names → the file of their cities under map/json/province.
PROVINCE_FILES = {
    "河北": "hebei", "山西": "shanxi", "内蒙古": "neimenggu", "辽宁": "liaoning", "吉林": "jilin",
    "黑龙江": "heilongjiang", "江苏": "jiangsu", "浙江": "zhejiang", "安徽": "anhui", "福建": "fujian",
    "江西": "jiangxi", "山东": "shandong", "河南": "henan", "湖北": "hubei", "湖南": "hunan",
    "广东": "guangdong", "广西": "guangxi", "海南": "hainan", "四川": "sichuan", "贵州": "guizhou",
    "云南": "yunnan", "西藏": "xizang", "陕西": "shanxi1", "甘肃": "gansu", "青海": "qinghai",
    "宁夏": "ningxia", "新疆": "xinjiang", "台湾": "taiwan",
}
# One place each: the municipalities and the special administrative regions.
SINGLE_PLACES = {"北京": "北京市", "天津": "天津市", "上海": "上海市", "重庆": "重庆市", "香港": "香港", "澳门": "澳门"}
# The tz database zone each place's clocks keep; the rest of the country keeps
# Beijing time (Xinjiang's own UTC+6, Asia/Urumqi, is a choice of the entry
# window and of ziwei-cli --tz, not of the place).
ZONES = {"香港": "Asia/Hong_Kong", "澳门": "Asia/Macau", "台湾": "Asia/Taipei"}
DEFAULT_ZONE = "Asia/Shanghai"
# The places whose seat is taken from GeoNames: by province, and by name
# for single places. A seat GeoNames has no Chinese name for is named by its
# GeoNames name.
SEAT_PROVINCES = {"北京", "天津", "上海", "重庆", "香港", "澳门", "台湾"}
SEAT_PLACES = {("黑龙江", "大兴安岭地区"): "Jiagedaqi"}
SEAT_COUNTRIES = {"CN", "TW", "HK", "MO"}
ORDER = ["北京", "天津", "上海", "重庆", "河北", "山西", "内蒙古", "辽宁", "吉林", "黑龙江", "江苏", "浙江", "安徽",
         "福建", "江西", "山东", "河南", "湖北", "湖南", "广东", "广西", "海南", "四川", "贵州", "云南", "西藏", "陕西",
         "甘肃", "青海", "宁夏", "新疆", "香港", "澳门", "台湾"]


def decode_ring(text, offsets, scale):
    """A ring of an encoded map (UTF8Encoding), as parseGeoJson.js decodes it."""
    out, px, py = [], offsets[0], offsets[1]
    for i in range(0, len(text), 2):
        x, y = ord(text[i]) - 64, ord(text[i + 1]) - 64
        x, y = (x >> 1) ^ (-(x & 1)), (y >> 1) ^ (-(y & 1))
        px, py = px + x, py + y
        out.append((px / scale, py / scale))
    return out


def rings_of(feature, encoded, scale):
    g = feature["geometry"]
    polygons = [g["coordinates"]] if g["type"] == "Polygon" else g["coordinates"]
    offsets = [g["encodeOffsets"]] if g["type"] == "Polygon" and encoded else g.get("encodeOffsets")
    for p, polygon in enumerate(polygons):
        outer = polygon[0]
        if encoded:
            yield decode_ring(outer, offsets[p][0], scale)
        else:
            yield [tuple(pt) for pt in outer]


def centroid(rings):
    """Area centroid of the outer rings (shoelace formula)."""
    a = cx = cy = 0.0
    for ring in rings:
        for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
            k = x0 * y1 - x1 * y0
            a += k
            cx += (x0 + x1) * k
            cy += (y0 + y1) * k
    return cx / (3 * a), cy / (3 * a)


def load(root, name):
    with open(os.path.join(root, "package", "map", "json", name), encoding="utf-8") as f:
        return json.load(f)


_SEATS = None


def seats():
    """GeoNames' cities of China, Hong Kong, Macao and Taiwan: Chinese (and
    GeoNames) name → (longitude, latitude) of the most populous one."""
    global _SEATS
    if _SEATS is None:
        from importlib.machinery import SourceFileLoader
        world = SourceFileLoader("world", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                       "gen-world-places.py")).load_module()
        english, chinese = world.cities("en"), world.cities("zh_CN:zh")
        simplify = world.Simplifier()
        best = {}
        for en, zh in zip(english, chinese):
            if en[2] not in SEAT_COUNTRIES:
                continue
            for name in {simplify(zh[0]), en[0]}:
                if name not in best or best[name][2] < en[6]:
                    best[name] = (en[4], en[5], en[6])
        _SEATS = {k: (v[0], v[1]) for k, v in best.items()}
    return _SEATS


def seat_of(province, city, lon, lat, names):
    """The point of a place's seat: GeoNames' for the places listed above
    when it has them, else the map's. A county (县) is found by its short
    name only when no city (市) of that name stands beside it in `names`
    (新竹县's seat is not 新竹市)."""
    if (province, city) in SEAT_PLACES:
        return seats().get(SEAT_PLACES[(province, city)], (lon, lat))
    if province not in SEAT_PROVINCES:
        return lon, lat
    base = city[:-1] if city[-1:] in ("市", "县") else city
    if city.endswith("县") and base + "市" in names:
        base = city
    for name in (city, base, base + "市"):
        if name in seats():
            return seats()[name]
    return lon, lat


def main():
    top = os.getcwd()
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["npm", "pack", PACKAGE, "--silent"], cwd=tmp, check=True, stdout=subprocess.DEVNULL)
        tgz = [n for n in os.listdir(tmp) if n.endswith(".tgz")][0]
        with tarfile.open(os.path.join(tmp, tgz)) as t:
            members = [m for m in t.getmembers() if m.name.startswith("package/map/json/") or
                       m.name in ("package/LICENSE", "package/NOTICE", "package/package.json")]
            t.extractall(tmp, members=members)
        china = {f["properties"]["name"]: f["properties"]["cp"] for f in load(tmp, "china.json")["features"]}
        rows = []
        for province in ORDER:
            if province in SINGLE_PLACES:
                lon, lat = china[province]
                rows.append((province, SINGLE_PLACES[province], lon, lat))
                continue
            d = load(tmp, "province/%s.json" % PROVINCE_FILES[province])
            encoded = bool(d.get("UTF8Encoding"))
            scale = d.get("UTF8Scale") or 1024
            for f in d["features"]:
                p = f["properties"]
                if p.get("cp"):
                    lon, lat = p["cp"]
                else:
                    lon, lat = centroid(list(rings_of(f, encoded, scale)))
                # A division listed twice (西藏 山南市 has a second, detached
                # outline) keeps its first point, the seat.
                if any(r[0] == province and r[1] == p["name"] for r in rows):
                    continue
                rows.append((province, p["name"], lon, lat))
        with open(os.path.join(tmp, "package", "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        with open(os.path.join(tmp, "package", "NOTICE"), encoding="utf-8") as f:
            notice = f.read()

    names = {c for _, c, _, _ in rows}
    rows = [(p, c) + seat_of(p, c, lon, lat, names) + (ZONES.get(p, DEFAULT_ZONE),) for p, c, lon, lat in rows]
    for province, city, lon, lat, zone in rows:
        if not (73 <= lon <= 136 and 3 <= lat <= 54) or "," in city:
            sys.exit("implausible row: %s %s %s %s" % (province, city, lon, lat))

    folder = os.path.join(top, "data", "出生地")
    os.makedirs(folder, exist_ok=True)

    def write_gb(name, text):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("gb18030"))

    table = "省份,城市,经度,纬度,时区\n" + "".join("%s,%s,%.4f,%.4f,%s\n" % r for r in rows)
    write_gb("城市经度.txt", table)
    write_gb("来源与许可.txt",
             "出生地表（城市经度.txt）由 tools/gen-birthplaces.py 生成，请勿手工修改。\n\n"
             "来源：npm 软件包 %s 所带的中国行政区划地图（map/json/china.json 与 map/json/province/*.json），\n"
             "每个地级行政区（地级市、地区、自治州、盟及省直辖的县级行政区）取其驻地坐标（cp）；\n"
             "直辖市、香港、澳门各取一处；台湾各市县取其轮廓的面积中心。\n"
             "直辖市、香港、澳门、台湾各市县与大兴安岭地区改取 GeoNames（Debian 软件包 libgeonames0）所给的驻地坐标\n"
             "（按中文名查找；GeoNames 数据为 CC BY 4.0，见 LICENSE-CC-BY-4.0.txt），查不到的仍用上面的坐标。\n"
             "经度、纬度单位为度（东经、北纬）；时区为 IANA 时区数据库的名称。\n\n"
             "许可：Apache License 2.0（见同一文件夹的 LICENSE-Apache-2.0.txt 与 NOTICE.txt）。\n"
             "共 %d 处。\n" % (PACKAGE, len(rows)))
    write_gb("LICENSE-Apache-2.0.txt", licence)
    write_gb("NOTICE.txt", notice)

    inc = ["// Generated by tools/gen-birthplaces.py from the npm package %s; do not edit." % PACKAGE,
           "// {province, place, longitude °E, latitude °N, tz zone}; the same rows as data/出生地/城市经度.txt."]
    inc += ['{"%s", "%s", %.4f, %.4f, "%s"},' % r for r in rows]
    with open(os.path.join(top, "calendar", "birthplaces_table.inc"), "w", encoding="utf-8") as f:
        f.write("\n".join(inc) + "\n")
    print("wrote %d places" % len(rows))


if __name__ == "__main__":
    main()
