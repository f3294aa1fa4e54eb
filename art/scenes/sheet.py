"""Contact sheet of the scene pictures, for looking them over in one go."""
import base64
import os
import struct
import subprocess
import tempfile


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def write(images, out_path, names, cell=220, cols=8):
    """One PNG showing every named picture of the images folder, with its name and size."""
    rows = (len(names) + cols - 1) // cols
    w, h = cols * cell, rows * (cell + 24)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d">' % (w, h),
             '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#dddddd"/><rect width="10" height="10" fill="#bbbbbb"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#bbbbbb"/></pattern></defs>',
             '<rect width="100%" height="100%" fill="url(#chk)"/>']
    for i, name in enumerate(names):
        path = os.path.join(images, name)
        if not os.path.exists(path):
            continue
        pw, ph = png_size(path)
        k = min((cell - 10) / pw, (cell - 10) / ph, 1.0)
        x = (i % cols) * cell + (cell - pw * k) / 2
        y = (i // cols) * (cell + 24) + (cell - ph * k) / 2
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                     % (x, y, pw * k, ph * k, data))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="11" text-anchor="middle">%s %dx%d</text>'
                     % ((i % cols) * cell + cell / 2, (i // cols) * (cell + 24) + cell + 16, name, pw, ph))
    parts.append("</svg>")
    with tempfile.TemporaryDirectory() as tmp:
        svg_path = os.path.join(tmp, "sheet.svg")
        with open(svg_path, "w") as f:
            f.write("\n".join(parts))
        subprocess.run(["rsvg-convert", svg_path, "-o", out_path], check=True)
