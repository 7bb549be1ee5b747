"""Draws docs/pictures/library-pictures.png, the sheet of every picture built into qelui.dll, from resources/pictures.

Each row names a picture and shows it at its own size and at twice that, in its plain form on the light face of the
default theme and in its "_D" form on a dark face. Run it through scripts/artwork, after the pictures themselves.
"""
import subprocess
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ART = Path(__file__).resolve().parent
PICTURES = ART.parent / "pictures"
SHEET = ART.parents[1] / "docs/pictures/library-pictures.png"
FONT_FAMILY = "sans-serif"

FONT_SIZE = 12
PADDING = 6
NAME_WIDTH = 250
HEADING_HEIGHT = 22
LIGHT_FACE = (235, 235, 235)
DARK_FACE = (50, 50, 50)
TEXT = (20, 20, 20)
RULE = (200, 200, 200)
# The columns after the name: a heading, the file suffix that it shows and the face that it shows it on.
COLUMNS = [("light", "", LIGHT_FACE), ("light @2x", "@2x", LIGHT_FACE), ("_D", "_D", DARK_FACE),
           ("_D @2x", "_D@2x", DARK_FACE)]


def names():
    """The pictures' names: the stems without the dark and scale suffixes."""
    stems = {path.stem for path in PICTURES.glob("*.png")}
    return sorted(stem for stem in stems if not stem.endswith(("_D", "@2x")) and not stem.endswith("_D@2x"))


def main():
    font_file = subprocess.run(["fc-match", "--format=%{file}", FONT_FAMILY], check=True, capture_output=True,
                               text=True).stdout
    font = ImageFont.truetype(font_file, FONT_SIZE)
    rows = []
    for name in names():
        forms = [Image.open(PICTURES / f"{name}{suffix}.png").convert("RGBA")
                 if (PICTURES / f"{name}{suffix}.png").exists() else None for _, suffix, _ in COLUMNS]
        rows.append((name, forms))
    widths = [max((forms[column].width for _, forms in rows if forms[column]), default=0) + 2 * PADDING
              for column in range(len(COLUMNS))]
    widths = [max(width, int(font.getlength(heading)) + 2 * PADDING) for width, (heading, _, _) in zip(widths, COLUMNS)]
    heights = [max(max((form.height for form in forms if form), default=0), FONT_SIZE) + 2 * PADDING
               for _, forms in rows]

    sheet = Image.new("RGBA", (NAME_WIDTH + sum(widths), HEADING_HEIGHT + sum(heights)), LIGHT_FACE + (255,))
    draw = ImageDraw.Draw(sheet)
    x = NAME_WIDTH
    for (heading, _, face), width in zip(COLUMNS, widths):
        draw.rectangle((x, 0, x + width - 1, sheet.height - 1), fill=face)
        draw.text((x + PADDING, PADDING), heading, font=font, fill=TEXT if face == LIGHT_FACE else LIGHT_FACE)
        x += width
    draw.text((PADDING, PADDING), "name", font=font, fill=TEXT)
    y = HEADING_HEIGHT
    for (name, forms), height in zip(rows, heights):
        draw.line((0, y, NAME_WIDTH - 1, y), fill=RULE)
        draw.text((PADDING, y + (height - FONT_SIZE) // 2), name, font=font, fill=TEXT)
        x = NAME_WIDTH
        for form, width in zip(forms, widths):
            if form:
                sheet.alpha_composite(form, (x + (width - form.width) // 2, y + (height - form.height) // 2))
            x += width
        y += height
    SHEET.parent.mkdir(parents=True, exist_ok=True)
    sheet.convert("RGB").save(SHEET, optimize=True)


if __name__ == "__main__":
    main()
