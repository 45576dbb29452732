#!/usr/bin/python3
"""Lays out the page: every file named by a hash of its content, the assets in packs.

    make_page.py --app DIR --web DIR --assets DIR --out DIR

--app holds emscripten's casino.js and casino.wasm, --web the page's sources (index.html,
page.js, sw.js, manifest.webmanifest), --assets the page's cut-down assets (slim_assets.py),
whose Icons/ become the installed page's icons. OUT gets index.html and sw.js (fetched afresh
on every visit), manifest.webmanifest, and the rest as NAME.HASH.EXT, which never change and
may be cached for good, with a zstd-compressed copy NAME.HASH.EXT.zst where that is smaller.
The files of the build before stay beside this build's, so a session that started on them can
still fetch them.

The assets go into packs by resource path (PACKS): the first pack is what the menu draws and
plays, loaded before the first frame; the others follow while the menu shows, and a table
opens once the packs of its part (PARTS) are in.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess

# Resource path prefixes of each pack, in the order they load. A file no other pack claims
# goes into the first: a new picture is there in time, at worst making the first frame later.
PACKS = [
    ("menu", []),
    ("table", ["Images/interface/", "Images/Cards/", "Music/game", "Sounds/win", "Sounds/lose",
               "Sounds/collect", "Sounds/level_up", "Sounds/card_turn", "Sounds/big_win",
               "Sounds/mega_win"]
     # What only the tables' bars and buttons show, with their copies in other languages (the
     # settings panel, open over the menu too, takes the - and + and the choice faces from the
     # menu's pack).
     + [folder + name for folder in ("Images/UI/", "Images/UI/de/") for name in (
         "reel_frame", "top_bar", "button_spin", "button_auto",
         "gamble_on", "gamble_off", "button_collect", "button_double", "button_deal",
         "button_draw", "button_red", "button_black", "card_glow", "coin",
         "outcome_banner", "label_box_lit", "symbol_frame", "button_pays", "button_quick_on",
         "button_quick_off")]),
    ("slot", ["Animations/", "Images/Symbols/", "Images/Lines/", "Images/Backgrounds/slot",
              "Sounds/spin", "Sounds/reel_stop"]),
    ("poker", ["Images/Backgrounds/poker"]),
    ("lotto", ["Images/Lotto/", "Images/Backgrounds/lotto", "Sounds/ball"]),
]
# The packs each game's table draws from, by the names the game asks with.
PARTS = {"slot": ["table", "slot"], "poker": ["table", "poker"], "lotto": ["table", "lotto"]}
# The installed page's icons, from the assets' Icons/ folder: (file, manifest entry).
ICONS = [
    ("casino-192.png", {"sizes": "192x192", "type": "image/png", "purpose": "any"}),
    ("casino-512.png", {"sizes": "512x512", "type": "image/png", "purpose": "any"}),
    ("casino-maskable-512.png", {"sizes": "512x512", "type": "image/png", "purpose": "maskable"}),
    ("casino.svg", {"sizes": "any", "type": "image/svg+xml", "purpose": "any"}),
]
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")  # as serve.py and sw.js recognise them
BUILD_FILE = "build.json"  # this build's files, and those of the build before
SQUEEZED = (".wasm", ".js", ".html", ".pack", ".svg")  # sent zstd-compressed where it pays
PLAIN = ("index.html", "sw.js", "manifest.webmanifest", BUILD_FILE)  # fetched on every visit


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, extension = os.path.splitext(name)
    return f"{stem}.{digest(data)}{extension}"


def pack_of(resource):
    for name, prefixes in PACKS[1:]:
        if any(resource.startswith(prefix) for prefix in prefixes):
            return name
    return PACKS[0][0]


def po_messages(path):
    """English -> translation of the messages of a PO file without a context, fuzzy ones left
    out, as the game's reader takes them."""
    messages, entry, field, fuzzy = {}, {}, None, False
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}

    def unquote(text):
        body = text[text.index('"') + 1:text.rindex('"')]
        return re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(0)), body)

    with open(path, encoding="utf-8") as po:
        for line in po.read().split("\n") + [""]:
            line = line.strip()
            if not line:
                if entry.get("msgid") and entry.get("msgstr") and "msgctxt" not in entry \
                        and not fuzzy:
                    messages[entry["msgid"]] = entry["msgstr"]
                entry, field, fuzzy = {}, None, False
            elif line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            elif line.startswith("#"):
                continue
            elif line.startswith('"') and field:
                entry[field] += unquote(line)
            else:
                field = line.split(" ", 1)[0]
                entry[field] = unquote(line)
    return messages


def page_texts(script, catalogues):
    """The page's own words (its tr('...') calls) in each language with a catalogue."""
    wanted = set(re.findall(r"tr\('((?:[^'\\]|\\.)*)'", script))
    texts = {}
    if os.path.isdir(catalogues):
        for name in sorted(os.listdir(catalogues)):
            if name.endswith(".po"):
                found = po_messages(os.path.join(catalogues, name))
                texts[name[:-3]] = {k: v for k, v in found.items() if k in wanted}
    return texts


def read_assets(root):
    """Every asset file but the icons, by resource path (with extension), sorted."""
    files = []
    for folder, folders, names in os.walk(root):
        folders.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            resource = os.path.relpath(path, root).replace(os.sep, "/")
            if name.startswith(".") or resource.startswith("Icons/"):
                continue
            files.append(resource)
    return sorted(files)


def make_packs(assets):
    """[(name, bytes, [[resource, offset, length], ...])] in loading order."""
    contents = {name: (bytearray(), []) for name, _ in PACKS}
    for resource in read_assets(assets):
        with open(os.path.join(assets, resource), "rb") as file:
            data = file.read()
        blob, index = contents[pack_of(resource)]
        index.append([resource, len(blob), len(data)])
        blob += data
    return [(name, bytes(contents[name][0]), contents[name][1]) for name, _ in PACKS]


class Page:
    def __init__(self, out):
        self.out = out
        self.files = []  # hashed names written

    def hashed(self, name, data):
        """Writes data as NAME.HASH.EXT (unless it is there) and returns that name."""
        target = hashed_name(name, data)
        path = os.path.join(self.out, target)
        if not os.path.exists(path):
            write_whole(path, data)
        if target.endswith(SQUEEZED) and not os.path.exists(path + ".zst"):
            # The strongest compression browsers take: a web host would send it, so serve.py
            # does too. Made once per content, as the name says.
            squeezed = subprocess.run(["zstd", "-q", "-19", "-c", path], check=True,
                                      stdout=subprocess.PIPE).stdout
            if len(squeezed) < 0.95 * len(data):
                write_whole(path + ".zst", squeezed)
        self.files.append(target)
        return target

    def plain(self, name, text):
        path = os.path.join(self.out, name)
        with open(path + ".part", "w", encoding="utf-8") as file:
            file.write(text)
        os.replace(path + ".part", path)


def write_whole(path, data):
    with open(path + ".part", "wb") as file:
        file.write(data)
    os.replace(path + ".part", path)


def read(path, mode="rb"):
    with open(path, mode) as file:
        return file.read()


def fill(template, values):
    """Replaces each /*NAME*/ (JavaScript) or {{NAME}} (HTML) with its value."""
    for name, value in values.items():
        template = template.replace("/*" + name + "*/", value).replace("{{" + name + "}}", value)
    left = re.search(r"/\*[A-Z_]+\*/|\{\{[A-Z_]+\}\}", template)
    if left:
        raise SystemExit(f"make_page: nothing fills {left.group(0)}")
    return template


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--web", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    page = Page(options.out)

    wasm = page.hashed("casino.wasm", read(os.path.join(options.app, "casino.wasm")))
    game = page.hashed("casino.js", read(os.path.join(options.app, "casino.js")))
    script = page.hashed("page.js", read(os.path.join(options.web, "page.js")))
    packs = []
    for name, blob, index in make_packs(options.assets):
        packs.append({"name": name, "url": page.hashed(name + ".pack", blob), "size": len(blob),
                      "files": index})
    icons = []
    for file, entry in ICONS:
        icons.append({"src": page.hashed(file, read(os.path.join(options.assets, "Icons", file))),
                      **entry})
    manifest = json.loads(read(os.path.join(options.web, "manifest.webmanifest"), "r"))
    manifest["icons"] = icons
    manifest_text = json.dumps(manifest, indent=2) + "\n"

    config = {"wasm": wasm, "wasmSize": os.path.getsize(os.path.join(options.out, wasm)),
              "game": game, "packs": packs, "parts": PARTS,
              "texts": page_texts(read(os.path.join(options.web, "page.js"), "r"),
                                  os.path.join(options.assets, "i18n"))}
    # The build is named by everything it serves, the page's own text included.
    html_template = read(os.path.join(options.web, "index.html"), "r")
    build = digest(json.dumps([sorted(page.files), html_template, manifest_text]).encode())
    config["build"] = build
    html = fill(html_template, {
        "CONFIG": json.dumps(config, separators=(",", ":")),
        "PAGE_SCRIPT": script, "GAME_SCRIPT": game, "WASM": wasm, "FIRST_PACK": packs[0]["url"],
        "ICON": icons[0]["src"], "THEME": manifest["theme_color"],
    })
    index = page.hashed("index.html", html.encode())
    worker = fill(read(os.path.join(options.web, "sw.js"), "r"), {
        "BUILD": json.dumps(build), "PAGE": json.dumps(index),
        "FILES": json.dumps(sorted(page.files)),
    })

    # The build before keeps its files (a session of it may still fetch a pack); older ones go.
    build_file = os.path.join(options.out, BUILD_FILE)
    before = []
    if os.path.exists(build_file):
        before = json.loads(read(build_file, "r")).get("files", [])
    keep = set(page.files) | set(before) | set(PLAIN)
    for name in os.listdir(options.out):
        if name not in keep and name.removesuffix(".zst") not in keep:
            os.remove(os.path.join(options.out, name))
    page.plain("manifest.webmanifest", manifest_text)
    page.plain("index.html", html)
    page.plain("sw.js", worker)
    page.plain(BUILD_FILE, json.dumps({"build": build, "files": sorted(page.files),
                                       "before": sorted(set(before) - set(page.files))},
                                      indent=1) + "\n")
    sizes = {pack["name"]: pack["size"] for pack in packs}
    print(f"make_page: build {build} in {options.out}: "
          + ", ".join(f"{name} {size / 1e6:.2f} MB" for name, size in sizes.items()))


if __name__ == "__main__":
    main()
