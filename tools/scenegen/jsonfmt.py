"""Writes scene JSON compactly: a value that fits on one line stays on one line."""

import json

WIDTH = 118


def _number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        r = round(v, 3)
        if r == int(r) and abs(r) < 1e15:
            return str(int(r)) if r != 0 else "0"
        return repr(r)
    return json.dumps(v)


def _inline(v):
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + _inline(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_inline(x) for x in v) + "]"
    if isinstance(v, (int, float, bool)) or v is None:
        return _number(v) if v is not None else "null"
    return json.dumps(v, ensure_ascii=False)


def dumps(value, indent=0):
    one = _inline(value)
    if len(one) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            head = pad + json.dumps(k) + ": "
            one_v = _inline(v)
            items.append(head + (one_v if len(head) + len(one_v) <= WIDTH else dumps(v, indent + 2)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
