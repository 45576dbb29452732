#!/usr/bin/python3
"""Makes the page's copy of the generated assets small enough for a phone's connection.

    slim_assets.py SOURCE OUT [FONT.ttf ...]

Pictures keep their size in pixels (but motion-blur frames, which lose nothing at half): an
opaque picture becomes a JPEG (found under the same resource name), the others palette PNGs
(pngquant), unless that is not smaller. Sounds become
IMA ADPCM WAV, a quarter of the size, which SDL decodes; music also drops to 22.05 kHz.
The fonts go to OUT/Fonts with only the Latin, punctuation and symbol blocks a table writes.
Debian's python3 is named on purpose: it is the one with python3-pil.
"""

import concurrent.futures
import logging
import os
import shutil
import subprocess
import sys

from fontTools import subset
from PIL import Image

JPEG_QUALITY = 85
PNGQUANT_QUALITY = "50-85"  # below 50 pngquant keeps the original (it exits 99)
MUSIC_RATE = "22050"
# Latin with its extensions, punctuation, currency, letterlike, arrows, maths, shapes, suits.
FONT_BLOCKS = "U+0020-024F,U+2000-206F,U+20A0-20CF,U+2100-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF"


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


def quantize(source, out):
    result = subprocess.run(["pngquant", "--quality", PNGQUANT_QUALITY, "--speed", "8",
                             "--skip-if-larger", "--strip", "--output", out, "--force", source],
                            stderr=subprocess.PIPE, text=True)
    if result.returncode not in (0, 98, 99):  # 98, 99: not smaller, or not good enough
        raise RuntimeError(f"pngquant {source}: {result.stderr.strip()}")
    if not os.path.exists(out):
        shutil.copyfile(source, out)


def slim_sound(source, out, music):
    rate = ["rate", MUSIC_RATE] if music else []
    subprocess.run(["sox", "-V1", source, "-e", "ima-adpcm", out] + rate, check=True)
    if os.path.getsize(out) >= os.path.getsize(source):
        shutil.copyfile(source, out)


def slim_font(source, out):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, like FFTM
    subset.main([source, f"--unicodes={FONT_BLOCKS}", "--layout-features=*",
                 f"--output-file={out}"])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    source_root, out_root, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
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
                if name.endswith(".png"):
                    jobs.append(pool.submit(slim_picture, source, out))
                elif name.endswith(".wav"):
                    music = relative.split(os.sep)[0] == "Music"
                    jobs.append(pool.submit(slim_sound, source, out, music))
                else:
                    shutil.copyfile(source, out)
        for job in jobs:
            job.result()

    def total(*paths):
        return sum(os.path.getsize(path) if os.path.isfile(path) else
                   sum(os.path.getsize(os.path.join(folder, name))
                       for folder, _, names in os.walk(path) for name in names)
                   for path in paths)

    print(f"slim_assets: {total(source_root, *fonts) / 1e6:.1f} MB -> {total(out_root) / 1e6:.1f} "
          f"MB in {out_root}")


if __name__ == "__main__":
    main()
