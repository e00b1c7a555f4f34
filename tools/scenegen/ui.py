"""Small builders for UI objects of the scene files (canvas, panels, texts, images, buttons)."""

REFERENCE = [1280, 720]

# Rectangle presets: (anchorMin, anchorMax, pivot)
ANCHORS = {
    "fill": ([0, 0], [1, 1], [0.5, 0.5]),
    "center": ([0.5, 0.5], [0.5, 0.5], [0.5, 0.5]),
    "top": ([0.5, 1], [0.5, 1], [0.5, 1]),
    "bottom": ([0.5, 0], [0.5, 0], [0.5, 0]),
    "left": ([0, 0.5], [0, 0.5], [0, 0.5]),
    "right": ([1, 0.5], [1, 0.5], [1, 0.5]),
    "top-left": ([0, 1], [0, 1], [0, 1]),
    "top-right": ([1, 1], [1, 1], [1, 1]),
    "bottom-left": ([0, 0], [0, 0], [0, 0]),
    "bottom-right": ([1, 0], [1, 0], [1, 0]),
}

COLOURS = {
    "dim": [0, 0, 0, 0.6],
    "panel": [0.11, 0.13, 0.18, 0.94],
    "button": [0.1, 0.4, 0.78, 1],
    "green": [0.1, 0.5, 0.24, 1],
    "red": [0.75, 0.17, 0.15, 1],
    "amber": [0.96, 0.66, 0.12, 1],
    "grey": [0.4, 0.42, 0.46, 1],
    "white": [1, 1, 1, 1],
    "clear": [0, 0, 0, 0],
    "lock": [0.05, 0.05, 0.08, 0.82],
    "bar_back": [0.2, 0.22, 0.26, 1],
    "ink": [0.08, 0.09, 0.12, 1],  # dark text, on light buttons
    "alert": [1.0, 0.45, 0.4, 1],  # red text, on dark backings
}

# The smallest touch target: 48 dp on a landscape phone 412 dp tall, which shows the 720 units of the
# expanding canvas's height.
MIN_TOUCH = 84


def touch_size(size):
    return (max(size[0], MIN_TOUCH), max(size[1], MIN_TOUCH))


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(colour):
    r, g, b = colour_of(colour)[:3]
    return 0.2126 * _linear(r) + 0.7152 * _linear(g) + 0.0722 * _linear(b)


def text_on(colour):
    """White or dark text, whichever reads better on `colour`."""
    l = luminance(colour)
    return "white" if (1.05 / (l + 0.05)) >= ((l + 0.05) / (luminance("ink") + 0.05)) else "ink"


def colour_of(colour):
    return COLOURS[colour] if isinstance(colour, str) else list(colour)


def rect(anchor="center", pos=(0, 0), size=(100, 100)):
    lo, hi, pivot = ANCHORS[anchor]
    return {"type": "RectLayout", "anchorMin": lo, "anchorMax": hi, "pivot": pivot,
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill_rect(inset=0):
    return {"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def image(colour="panel", sprite="rounded", raycast=True, fill=None, method=None):
    c = {"type": "Image", "color": colour_of(colour)}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    if fill is not None:
        c["fillAmount"] = fill
    if method:
        c["fillMethod"] = method
    return c


def text_comp(text, size=32, colour="white", align="center", bold=False):
    c = {"type": "Text", "text": text, "fontSize": size, "color": colour_of(colour)}
    if align != "center":
        c["alignment"] = align
    if bold:
        c["bold"] = True
    return c


def obj(name, components, children=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, text, anchor="center", pos=(0, 0), size=(400, 60), font=32, colour="white", align="center",
          bold=False, active=True):
    return obj(name, [rect(anchor, pos, size), text_comp(text, font, colour, align, bold)], active=active)


def binding(target, component, operation, arg=None):
    b = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, on_click, anchor="center", pos=(0, 0), size=(240, 72), colour="button", font=30,
           sprite="rounded", active=True, children=None):
    """A button at least MIN_TOUCH units each way, its caption in the colour that reads on it."""
    size = touch_size(size)
    kids = []
    if caption:
        kids.append(label("Label", caption, "center", (0, 0), (size[0] - 12, size[1] - 8), font, text_on(colour),
                          bold=True))
    kids += children or []
    return obj(name, [rect(anchor, pos, size), image(colour, sprite), {"type": "Button", "onClick": on_click}],
               kids, active=active)


def panel(name, children, anchor="fill", pos=(0, 0), size=(0, 0), colour="panel", active=True, animator=None,
          raycast=True, sprite="rounded"):
    comps = [fill_rect() if anchor == "fill" and size == (0, 0) else rect(anchor, pos, size)]
    if colour:
        comps.append(image(colour, sprite, raycast))
    if animator:
        comps.append(animator)
    return obj(name, comps, children, active=active)


def zoom_animator(entry="zoomout"):
    """The menu panels' animator: "zoomout" shrinks the panel to nothing, "zoomin" brings it back (the
    later state wins when both are set)."""
    return {"type": "Animator", "entryState": entry, "states": [
        {"parameter": "zoomout", "scale": [0, 0, 0], "seconds": 0.2},
        {"parameter": "zoomin", "scale": [1, 1, 1], "seconds": 0.2},
    ]}


def slide_animator(offset):
    """A sliding panel: "open" slides it in, "close" slides it back out by `offset`."""
    return {"type": "Animator", "entryState": "close", "states": [
        {"parameter": "close", "offset": list(offset), "seconds": 0.25},
        {"parameter": "open", "offset": [0, 0], "seconds": 0.25},
    ]}


def canvas(name, children, sort=0, components=None):
    # Expanding: the whole reference rectangle fits on every screen shape, from 4:3 to 21:9.
    comps = [{"type": "Canvas", "referenceResolution": REFERENCE, "expand": True, "sortOrder": sort}]
    comps += components or []
    return obj(name, comps, children)


def dialog(name, title, body_children, size=(720, 460), active=False, colour="panel"):
    """A modal dialog: a full-screen dimmer that covers everything below, with a card in the middle."""
    card = panel("Card", [label("Title", title, "top", (0, -24), (size[0] - 40, 64), 44, bold=True)] + body_children,
                 "center", (0, 0), size, colour)
    return panel(name, [card], colour="dim", sprite=None, active=active)
