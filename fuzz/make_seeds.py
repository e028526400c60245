#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the seed corpora of the two fuzz targets into corpus/ (run from anywhere)."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# TextToNumber: the text itself; a first byte 0x01 selects "," as separator, 0x02 the byte 0xB7.
TEXTS = {
    "typed_w0": b"0.4",
    "typed_z_blanks": b" 50 ",
    "leading_zeros": b"007",
    "point_last": b"5.",
    "point_first": b".5",
    "point_alone": b".",
    "minus_point": b"-.",
    "plus_point_digit": b"+.5",
    "exponent_plus": b"1e+3",
    "exponent_minus": b"1E-3",
    "exponent_no_digits": b"1e",
    "negative_blanks": b"  -2.5e-1  ",
    "digits_23": b"12345678901234567890123",
    "digits_19_scale_27": b"9999999999999999999e-27",
    "beyond_double": b"1e500",
    "exponent_leading_zero": b"1e0500",
    "exponent_left_over": b"1e5000",
    "beyond_extended": b"1e4999",
    "edge_extended": b"1.18973149535723176502e4932",
    "edge_denormal": b"3.6451995318824746025e-4951",
    "empty": b"",
    "two_points": b"1.2.3",
    "comma": b"1,5",
    "blank_inside": b"1 000",
    "blank_before_exponent": b"1 e5",
    "signs": b"+-1",
    "hex": b"0x10",
    "tab": b"\t1",
    "comma_separator": b"\x010,854",
    "comma_separator_point": b"\x010.4",
    "byte_separator": b"\x02-2\xb75e1",
    "flushed_scale": b"." + b"0" * 5119 + b"1",
    "many_digits": b"9" * 4932,
    "too_many_digits": b"1" * 4934 + b"e-4999",
    "too_many_digits_then_letter": b"9" * 4940 + b"x",
}


def consumption_file(front, back):
    """Bytes for FuzzedDataProvider: `front` is taken from the start in order, `back` from the
    end in reading order (integers take their most significant byte first, from the end)."""
    return b"".join(front) + b"".join(reversed(back))


def integer(value, size):
    return value.to_bytes(size, "little")


def number_to_text_seed(separator_index, values):
    front, back = [], [integer(separator_index, 1)]
    for kind, payload in values:
        if kind == "double":
            back += [integer(0, 1), struct.pack("<d", payload)]
        elif kind == "extended":
            back.append(integer(1, 1))
            front.append(payload)
        elif kind == "decimal":
            negative, m, q = payload
            length = len(str(m))
            range_bytes = max(1, ((10**length - 2).bit_length() + 7) // 8)
            back += [integer(2, 1), integer(1 if negative else 0, 1), integer(length - 1, 1),
                     integer(m - 1, range_bytes), integer(q + 340, 2)]
        else:
            back += [integer(3, 1), integer(payload + 2**31, 4)]
    return consumption_file(front, back)


def extended_bytes(mantissa, exponent_field, negative=False):
    return struct.pack("<QH", mantissa, exponent_field | (0x8000 if negative else 0))


def doubles(values):
    return [("double", v) for v in values]


NUMBER_SEEDS = {
    "display_values": number_to_text_seed(0, doubles([
        0.854, 1.2, 2.0, 0.5, 1.78, 100.0, 0.0, -0.0, -0.001, 0.0001, 0.00012345, 0.000012345,
        0.00001, 0.0000015, -0.00000025, 1 / 3, 2 / 3, 0.1 + 0.2, 2.675, 12345.678901234567,
        62.78241395405135, 123456789012345.0, 999999999999999.4, 999999999999999.5, 1e15,
        1234567890123456.0, 1e16, 123456789012345678.0])),
    "state_values": number_to_text_seed(0, doubles([
        1.250626175171, 0.515136898608012, 1.72573272763362, 1.03595832985337, 1.036,
        0.20980175781289, 9.728932218903, 0.00503996035202634, 16.3662915502448])),
    "limits": number_to_text_seed(1, doubles([
        1.7976931348623157e308, 5e-324, 2.2250738585072014e-308, math.inf, -math.inf,
        math.nan, 0.000099999999999999995])),
    "extended": number_to_text_seed(0, [
        ("extended", extended_bytes(0xFFFFFFFFFFFFFFFF, 0x7FFE)),
        ("extended", extended_bytes(1, 0)),
        ("extended", extended_bytes(0x8000000000000000, 0x0001, True)),
        ("extended", extended_bytes(0x0000000000000001, 0x3FFF)),
        ("extended", extended_bytes(0xC000000000000000, 0x7FFF)),
    ]),
    "short_decimals": number_to_text_seed(2, [
        ("decimal", (False, 12345, -9)), ("decimal", (True, 999999999999999, 0)),
        ("decimal", (False, 1, -4)), ("decimal", (False, 17976931348623, 295)),
        ("integer", 3), ("integer", -2**31)]),
    "byte_separator": number_to_text_seed(3, doubles([0.854, -2.5e-7, 1e100])),
}


def write(folder, seeds):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


write("text_to_number", TEXTS)
write("number_to_text", NUMBER_SEEDS)
