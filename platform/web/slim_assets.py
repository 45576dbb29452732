#!/usr/bin/python3
"""Makes the page's copy of the generated assets small enough for a phone's connection.

    slim_assets.py SOURCE OUT [--cache DIR] [FONT.ttf ...]

Pictures keep their size in pixels (but motion-blur frames, which lose nothing at half): an
opaque picture becomes a JPEG (found under the same resource name), the others (and the icons)
palette PNGs (pngquant), unless that is not smaller. Sounds become
IMA ADPCM WAV at 22.05 kHz, an eighth of the size, which SDL decodes.
The fonts go to OUT/Fonts with only the Latin, punctuation and symbol blocks a table writes.
With --cache, each result is kept under a hash of its input and recipe, so a rebuild with
unchanged assets (a fresh checkout, a new build folder) only copies; builds of several
checkouts may share the cache, one at a time (it is locked while a build uses it).
Debian's python3 is named on purpose: it is the one with python3-pil.
"""

import argparse
import concurrent.futures
import fcntl
import hashlib
import logging
import os
import shutil
import subprocess
import threading

from fontTools import subset
from PIL import Image

JPEG_QUALITY = 75  # the felt and gradients behind the tables show no difference from 85
PNGQUANT_QUALITY = "50-85"  # below 50 pngquant keeps the original (it exits 99)
PNGQUANT_SPEED = "6"  # 8 and up make a fifth larger files
SOUND_RATE = "22050"  # the page's mixer plays at this rate too (web_driver.cpp)
# Latin-1 and Extended-A, punctuation, currency, arrows, minus, shapes, stars, suits, ticks.
FONT_BLOCKS = ("U+0020-017F,U+2010-2027,U+2030-203A,U+20A0-20BF,U+2122,U+2190-2195,U+2212,"
               "U+25A0-25CF,U+2605-2606,U+2660-2667,U+2713-2714")


RECIPE = f"{JPEG_QUALITY} {PNGQUANT_QUALITY} {PNGQUANT_SPEED} {SOUND_RATE} half-blur 2"


USED = set()  # cache entries of this run; the others are dropped at the end


def cached(cache, make, source, out, *how):
    """make(source, out, *how), or its earlier result for the same input and recipe."""
    if not cache:
        make(source, out, *how)
        return
    digest = hashlib.sha256(f"{RECIPE} {how}".encode())
    with open(source, "rb") as data:
        digest.update(data.read())
    USED.add(digest.hexdigest())
    key = os.path.join(cache, digest.hexdigest())
    stem = os.path.splitext(out)[0]
    for extension in (".png", ".jpg", ".wav"):
        if os.path.exists(key + extension):
            shutil.copyfile(key + extension, stem + extension)
            return
    make(source, out, *how)
    made = out if os.path.exists(out) else stem + ".jpg"
    extension = os.path.splitext(made)[1]
    part = f"{key}{extension}.{threading.get_ident()}.part"  # two inputs may be the same
    shutil.copyfile(made, part)
    os.replace(part, key + extension)


def slim_picture(source, out):
    if os.path.basename(os.path.dirname(source)).endswith("_blur"):
        # Motion-blur frames have no detail to lose at half the pixels; drawing scales them.
        with Image.open(source) as picture:
            half = picture.resize((max(1, picture.width // 2), max(1, picture.height // 2)),
                                  Image.LANCZOS)
            source = out + ".half.png"
            half.save(source)
        try:
            quantize(source, out)
        finally:
            os.remove(source)
        return
    with Image.open(source) as picture:
        opaque = picture.mode == "RGB" or (
            picture.mode == "RGBA" and picture.getchannel("A").getextrema() == (255, 255))
        if opaque:
            jpeg = out[:-len(".png")] + ".jpg"
            picture.convert("RGB").save(jpeg, quality=JPEG_QUALITY, optimize=True,
                                        progressive=True)
            if os.path.getsize(jpeg) < os.path.getsize(source):
                return
            os.remove(jpeg)
    quantize(source, out)


def slim_icon(source, out, _kind):
    """An icon stays a PNG, which is what a web app manifest names."""
    quantize(source, out)


def quantize(source, out):
    result = subprocess.run(["pngquant", "--quality", PNGQUANT_QUALITY, "--speed", PNGQUANT_SPEED,
                             "--skip-if-larger", "--strip", "--output", out, "--force", source],
                            stderr=subprocess.PIPE, text=True)
    if result.returncode not in (0, 98, 99):  # 98, 99: not smaller, or not good enough
        raise RuntimeError(f"pngquant {source}: {result.stderr.strip()}")
    if not os.path.exists(out):
        shutil.copyfile(source, out)


def slim_sound(source, out):
    subprocess.run(["sox", "-V1", "-R", source, "-e", "ima-adpcm", out, "rate", SOUND_RATE],
                   check=True)
    if os.path.getsize(out) >= os.path.getsize(source):
        shutil.copyfile(source, out)


def slim_font(source, out):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, like FFTM
    subset.main([source, f"--unicodes={FONT_BLOCKS}", "--layout-features=*",
                 f"--output-file={out}"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("fonts", nargs="*")
    parser.add_argument("--cache")
    options = parser.parse_intermixed_args()
    source_root, out_root, fonts, cache = options.source, options.out, options.fonts, options.cache
    if cache:
        os.makedirs(cache, exist_ok=True)
        # Held until the process ends: another build's clean-up must not drop our entries.
        lock = open(os.path.join(cache, ".lock"), "w")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            print(f"slim_assets: waiting for another build that is using {cache}", flush=True)
            fcntl.flock(lock, fcntl.LOCK_EX)
    shutil.rmtree(out_root, ignore_errors=True)
    if fonts:
        os.makedirs(os.path.join(out_root, "Fonts"))
    for font in fonts:
        slim_font(font, os.path.join(out_root, "Fonts", os.path.basename(font)))
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for folder, _, files in os.walk(source_root):
            relative = os.path.relpath(folder, source_root)
            os.makedirs(os.path.join(out_root, relative), exist_ok=True)
            for name in files:
                if name.startswith("."):
                    continue  # build stamps
                source = os.path.join(folder, name)
                out = os.path.join(out_root, relative, name)
                if name.endswith(".png") and relative == "Icons":
                    jobs.append(pool.submit(cached, cache, slim_icon, source, out, "png"))
                elif name.endswith(".png"):
                    jobs.append(pool.submit(cached, cache, slim_picture, source, out))
                elif name.endswith(".wav"):
                    jobs.append(pool.submit(cached, cache, slim_sound, source, out))
                else:
                    shutil.copyfile(source, out)
        for job in jobs:
            job.result()
    if cache:
        for entry in os.listdir(cache):
            if not entry.startswith(".") and entry.split(".")[0] not in USED:
                os.remove(os.path.join(cache, entry))

    def total(*paths):
        return sum(os.path.getsize(path) if os.path.isfile(path) else
                   sum(os.path.getsize(os.path.join(folder, name))
                       for folder, _, names in os.walk(path) for name in names)
                   for path in paths)

    print(f"slim_assets: {total(source_root, *fonts) / 1e6:.1f} MB -> {total(out_root) / 1e6:.1f} "
          f"MB in {out_root}")


if __name__ == "__main__":
    main()
