"""The core's rules of scale, as the page tests check the screen by them: a
window drawn at a dpi that fits the viewport (model/WindowScale.h), its
places in device pixels (model/Scale.h), its pictures enlarged in blocks or
shrunk by averaging (model/Paint.h, model/PictureScaling.h). Written again
here from the rules' words, so that a fault in either shows as a
difference on the screen.
"""

from PIL import Image


def px(logical, dpi):
    """Logical pixels (96 dpi) to device pixels, halves away from zero."""
    scaled = logical * dpi
    return (scaled + 48) // 96 if scaled >= 0 else -((-scaled + 48) // 96)


def dpi_of(device_width, device_height, width, height):
    """The dpi a window of width x height logical pixels was drawn at, from
    its canvas's device size; None for none."""
    for dpi in range(1, 1000):
        if px(width, dpi) == device_width and px(height, dpi) == device_height:
            return dpi
    return None


def picture_pixel_at(device, picture_length, drawn_length):
    step = 65536 * picture_length // drawn_length
    return min(max((2 * device + 1) * step // 2 >> 16, 0), picture_length - 1)


def _taps(picture_length, drawn_length):
    if drawn_length >= picture_length:
        return [[(picture_pixel_at(d, picture_length, drawn_length), 1)] for d in range(drawn_length)], 1
    each = []
    for d in range(drawn_length):
        begin, end = d * picture_length, (d + 1) * picture_length
        each.append([(s, min(end, (s + 1) * drawn_length) - max(begin, s * drawn_length))
                     for s in range(begin // drawn_length, (end - 1) // drawn_length + 1)])
    return each, picture_length


def scaled(picture, width, height):
    """The whole picture (RGB) drawn width x height device pixels."""
    picture = picture.convert("RGB")
    if width >= picture.width and height >= picture.height:
        return _enlarged(picture, width, height)
    source = picture.load()
    across, across_total = _taps(picture.width, width)
    down, down_total = _taps(picture.height, height)
    total = across_total * down_total
    out = Image.new("RGB", (width, height))
    pixels = out.load()
    for y in range(height):
        for x in range(width):
            sums = [0, 0, 0]
            for row, row_weight in down[y]:
                for column, weight in across[x]:
                    p = source[column, row]
                    for lane in range(3):
                        sums[lane] += row_weight * weight * p[lane]
            pixels[x, y] = tuple((s + total // 2) // total for s in sums)
    return out


def _enlarged(picture, width, height):
    """Blocks, row by row from the picture's bytes."""
    data = picture.tobytes()
    pixel = [[data[(y * picture.width + x) * 3:(y * picture.width + x) * 3 + 3] for x in range(picture.width)]
             for y in range(picture.height)]
    columns = [picture_pixel_at(x, picture.width, width) for x in range(width)]
    rows = {}
    out = []
    for y in range(height):
        row = picture_pixel_at(y, picture.height, height)
        if row not in rows:
            rows[row] = b"".join(pixel[row][c] for c in columns)
        out.append(rows[row])
    return Image.frombytes("RGB", (width, height), b"".join(out))
