#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes golden tables for the two number text rules from an independent model in exact
rational arithmetic: every extended-precision step is rounded here by hand (64-bit significand,
ties to even), so the tables do not depend on the C++ code under test.

  number_to_text.txt   <double as hex bits> <text>
  text_to_number.txt   <text> <extended result as a hex float, or ERROR>

Run again only when the rules change; the seed keeps the tables stable."""
import random
import struct
from fractions import Fraction

random.seed(20261215)


def floor_log2(x: Fraction) -> int:
    """e with 2^e <= x < 2^(e+1), for x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** e > x:
        e -= 1
    while Fraction(2) ** (e + 1) <= x:
        e += 1
    return e


def round_ext(x: Fraction) -> Fraction:
    """Nearest value with a 64-bit significand (no range limits needed for these tables)."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    e = floor_log2(x)
    scaled = x / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return sign * m * Fraction(2) ** (e - 63)


P_SMALL = [round_ext(Fraction(10) ** k) for k in range(32)]
P_MID = [round_ext(Fraction(10) ** (32 * k)) for k in range(16)]
P_LARGE = [round_ext(Fraction(10) ** (512 * k)) for k in range(10)]


def scale(v: Fraction, n: int) -> Fraction:
    if n == 0:
        return v
    down = n < 0
    m = abs(n)
    assert m < 5120
    factors = [P_SMALL[m & 31]]
    if (m >> 5) & 15:
        factors.append(P_MID[(m >> 5) & 15])
    if m >> 9:
        factors.append(P_LARGE[m >> 9])
    for f in factors:
        v = round_ext(v / f if down else v * f)
    return v


def round_half_even(x: Fraction) -> int:
    n = x.numerator // x.denominator
    rest = x - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return n


def number_to_text(x: float) -> str:
    if x != x:
        return "NAN"
    if x in (float("inf"), float("-inf")):
        return "-INF" if x < 0 else "INF"
    if x == 0:
        return "0"
    mag = abs(Fraction(x))
    d = len(str(mag.numerator)) - len(str(mag.denominator))  # within one of floor(log10)
    while True:
        scaled = scale(mag, 17 - d)
        if scaled >= 10**18:
            d += 1
        elif scaled < 10**17:
            d -= 1
        else:
            break
    n18 = round_half_even(scaled)
    E = d + 1
    if n18 >= 10**18:
        n18 //= 10
        E += 1
    n15 = n18 // 1000
    if (n18 // 100) % 10 >= 5:
        n15 += 1
    if n15 >= 10**15:
        n15 //= 10
        E += 1
    digits = str(n15).rstrip("0") or "0"
    k = len(digits)
    out = "-" if x < 0 else ""
    if E > 15 or E < -3:
        out += digits[0]
        if k > 1:
            out += "." + digits[1:]
        out += "E" + str(E - 1)
    elif E <= 0:
        out += "0." + "0" * (-E) + digits
    else:
        out += digits[:E] + "0" * max(0, E - k)
        if k > E:
            out += "." + digits[E:]
    return out


def text_to_number(digits: str, frac: int, exponent: int, negative: bool) -> Fraction:
    acc = Fraction(0)
    for i, c in enumerate(digits):
        acc = acc * 10 if i < 19 else round_ext(acc * 10)
        acc = acc + int(c) if i < 19 else round_ext(acc + int(c))
    n = exponent - frac
    v = Fraction(0) if n <= -5120 else scale(acc, n)
    return -v if negative else v


def hex_ext(v: Fraction) -> str:
    if v == 0:
        return "0x0p+0"
    sign = "-" if v < 0 else ""
    v = abs(v)
    e = floor_log2(v)
    m = v / Fraction(2) ** (e - 63)
    assert m.denominator == 1
    return f"{sign}0x{m.numerator:016x}p{e - 63:+d}"


def random_doubles():
    for _ in range(1500):  # any bit pattern
        bits = random.getrandbits(64)
        yield struct.unpack("<d", struct.pack("<Q", bits))[0]
    for _ in range(1500):  # short decimals, the texts a user types
        digits = random.randint(1, 17)
        mantissa = random.randrange(10 ** (digits - 1), 10**digits)
        yield float(f"{mantissa}e{random.randint(-25, 25)}") * random.choice((1, -1))
    for k in range(-30, 31):  # around powers of ten and the notation boundaries
        for v in (10.0**k, 10.0**k * (1 - 2**-52), 10.0**k * (1 + 2**-52), 9.99999999999999e0 * 10.0**k,
                  9.999999999999995 * 10.0**k, 9.9999999999999949 * 10.0**k):
            yield v


def random_texts():
    for _ in range(3000):
        n = random.choice((1, 2, 3, 5, 10, 15, 18, 19, 20, 21, 25, 30))
        digits = "".join(random.choice("0123456789") for _ in range(n))
        split = random.randint(0, n)
        ip, fp = digits[:split], digits[split:]
        exponent = random.choice((0, 0, random.randint(-40, 40), random.randint(-400, 400),
                                  random.randint(-4950, 4950)))
        negative = random.random() < 0.3
        text = ("-" if negative else "") + ip + ("." + fp if fp or random.random() < 0.5 else "")
        if fp == "" and "." not in text:
            fp_count = 0
        else:
            fp_count = len(fp)
        if exponent:
            text += random.choice("eE") + str(exponent)
        value = text_to_number(digits, fp_count, exponent, negative)
        # Out of the extended range (about 1.19e4932) the text is refused.
        if abs(value) >= Fraction(2) ** 16384:
            yield text, "ERROR"
        elif value != 0 and abs(value) < Fraction(2) ** -16382:
            continue  # extended denormals: rounded differently below the normal range; skip
        elif value == 0:
            yield text, "-0x0p+0" if negative else "0x0p+0"  # the sign of zero is kept
        else:
            yield text, hex_ext(value)


def main() -> None:
    with open("number_to_text.txt", "w") as f:
        for x in random_doubles():
            bits = struct.unpack("<Q", struct.pack("<d", x))[0]
            f.write(f"{bits:016x} {number_to_text(x)}\n")
    with open("text_to_number.txt", "w") as f:
        for text, expected in random_texts():
            f.write(f"{text} {expected}\n")


if __name__ == "__main__":
    main()
