"""Turns the drawings beside this file into the files that are built into qelui.dll. Run it through scripts/artwork.

pictures/NAME.svg gives four PNG files: NAME and NAME_D (coloured by light.css and dark.css), each also "@2x". The
gallery and the tests draw their own icons in the same way, in folders of their own (PICTURE_FOLDERS).
cursors/*.svg say on their root element what they become: data-id, data-hot-spot, and data-format, which is "png" or
the bits a pixel of a cursor file.
"""
import io
import shutil
import struct
import subprocess
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image

ART = Path(__file__).resolve().parent
ROOT = ART.parents[1]
CURSORS = ART.parent / "cursors"
# Each folder of picture drawings, and the folder that its pictures go to.
PICTURE_FOLDERS = {
    ART / "pictures": ART.parent / "pictures",
    ROOT / "examples/gallery/art": ROOT / "examples/gallery/icons",
    ROOT / "controls/tests/art": ROOT / "controls/tests/pictures",
}

THEMES = {"": "light.css", "_D": "dark.css"}
SCALES = {"": 1, "@2x": 2}
CURSOR_PALETTE = [(0, 0, 0), (255, 255, 255), (128, 128, 128)]
CURSOR_FILE_TYPE = 2

CURSOR_DATA = """<?xml version='1.0'?>
<prop.map version='1'>
  <prop.list>
    <prop.pair>
      <key>QEL_CursorData</key>
      <string>1.0</string>
    </prop.pair>
    <prop.pair>
      <key>kHotSpot</key>
      <array>
        <array.type><int type='signed' size='32'/></array.type>
        <int type='signed' size='32'>{}</int>
        <int type='signed' size='32'>{}</int>
      </array>
    </prop.pair>
  </prop.list>
</prop.map>
"""


def render(drawing, *options):
    png = subprocess.run(["rsvg-convert", *options, drawing], check=True, stdout=subprocess.PIPE).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def bitmap_rows(image, bits, value_of):
    """The pixels as a Windows bitmap stores them: bottom row first, each padded to 32 bits."""
    rows = b""
    for y in reversed(range(image.height)):
        row = "".join(format(value_of(image.getpixel((x, y))), f"0{bits}b") for x in range(image.width))
        row += "0" * (-len(row) % 32)
        rows += int(row, 2).to_bytes(len(row) // 8, "big")
    return rows


def cursor_file(image, bits, hot_spot):
    palette = (CURSOR_PALETTE + [(0, 0, 0)] * 2**bits)[: 2**bits]
    colours = bitmap_rows(image, bits, lambda pixel: palette.index(pixel[:3]) if pixel[3] else 0)
    mask = bitmap_rows(image, 1, lambda pixel: 0 if pixel[3] else 1)
    bitmap = struct.pack("<IiiHHIIiiII", 40, image.width, 2 * image.height, 1, bits, 0, len(colours + mask), 0, 0, 0, 0)
    bitmap += b"".join(bytes((blue, green, red, 0)) for red, green, blue in palette) + colours + mask
    header = struct.Struct("<HHHBBBBHHII")
    return header.pack(0, CURSOR_FILE_TYPE, 1, image.width, image.height, 0, 0, *hot_spot, len(bitmap), header.size) + bitmap


def write_picture(drawing, folder):
    for theme, style_sheet in THEMES.items():
        for suffix, scale in SCALES.items():
            image = render(drawing, f"--stylesheet={ART / style_sheet}", f"--zoom={scale}")
            image.save(folder / f"{drawing.stem}{theme}{suffix}.png", optimize=True)


def write_cursor(drawing, folder):
    root = ElementTree.parse(drawing).getroot()
    cursor_id, file_format = root.get("data-id"), root.get("data-format")
    hot_spot = [int(coordinate) for coordinate in root.get("data-hot-spot").split()]
    image = render(drawing)
    if file_format == "png":
        image.save(folder / f"CursorID-{cursor_id}.png", optimize=True)
        (folder / f"CursorDataID-{cursor_id}.xml").write_text(CURSOR_DATA.format(*hot_spot))
    else:
        (folder / f"{cursor_id}.cur").write_bytes(cursor_file(image, int(file_format), hot_spot))


jobs = [(drawings, folder, write_picture) for drawings, folder in PICTURE_FOLDERS.items()]
jobs.append((ART / "cursors", CURSORS, write_cursor))
for drawings, folder, write in jobs:
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    for svg in sorted(drawings.glob("*.svg")):
        write(svg, folder)
