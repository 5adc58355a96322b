#!/usr/bin/env python3
"""Writes example_day.DAT: one day of one-minute records of a climate
chamber run by a QM820 controller, in the recorder's format (nine
TAB-separated fields, CR LF line ends).

The chamber follows a day programme: cool night, a ramp to a hot and humid
test phase, a ramp back. The measured values trail the set values with a
lag and a little noise; the outputs are those of a PI controller. The
random generator is seeded, so the file is the same at every run.
"""
import random
from pathlib import Path

# (minute the segment starts, temperature set value, humidity set value);
# the set values ramp linearly between consecutive points.
PROGRAMME = [(0, 20.0, 50.0), (360, 20.0, 50.0), (480, 35.0, 85.0),
             (960, 35.0, 85.0), (1080, 25.0, 60.0), (1440, 25.0, 60.0)]


def set_values(minute):
    for (m0, t0, h0), (m1, t1, h1) in zip(PROGRAMME, PROGRAMME[1:]):
        if m0 <= minute < m1:
            f = (minute - m0) / (m1 - m0)
            return t0 + f * (t1 - t0), h0 + f * (h1 - h0)
    return PROGRAMME[-1][1], PROGRAMME[-1][2]


class Loop:
    """A first-order process driven by a PI controller."""

    def __init__(self, value, gain, lag, kp, ki, rng, noise):
        self.value, self.gain, self.lag = value, gain, lag
        self.kp, self.ki, self.integral = kp, ki, 0.0
        self.rng, self.noise = rng, noise

    def step(self, setpoint, ambient):
        error = setpoint - self.value
        # Anti-windup: the integral alone never asks for more than 0..100 %.
        self.integral = min(max(self.integral + error, 0.0), 100.0 / self.ki)
        output = min(max(self.kp * error + self.ki * self.integral, 0.0), 100.0)
        target = ambient + self.gain * output
        self.value += (target - self.value) / self.lag + self.rng.gauss(0.0, self.noise)
        return self.value, output


def main():
    rng = random.Random(820)
    temperature = Loop(20.0, 0.25, 12.0, 6.0, 0.08, rng, 0.03)
    humidity = Loop(50.0, 0.6, 8.0, 4.0, 0.1, rng, 0.15)
    lines = []
    for minute in range(1440):
        t_sv, h_sv = set_values(minute)
        t_pv, t_mv = temperature.step(t_sv, 18.0)
        h_pv, h_mv = humidity.step(h_sv, 40.0)
        stamp = "%02d:%02d:00" % divmod(minute, 60)
        fields = [str(minute + 1), "2026/12/01", stamp,
                  "%.1f" % t_sv, "%.1f" % t_pv, "%.1f" % t_mv,
                  "%.1f" % h_sv, "%.1f" % h_pv, "%.1f" % h_mv]
        lines.append("\t".join(fields))
    out = Path(__file__).with_name("example_day.DAT")
    out.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
