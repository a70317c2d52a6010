#!/usr/bin/env python3
"""Compare the "winding" object of valvorix-calc against the independent reference model.

usage: compare_winding.py PATH/TO/valvorix-calc [--count N] [--seed S] [--tolerance F] [--verbose]
Runs a fixed seeded list of designs; exits 1 on any figure off by more than the tolerance (0.5 %
unless set) or on any differing verdict, scheme or section; prints figures off by more than a tenth
of the tolerance as notes.
"""
import argparse
import collections
import json
import math
import os
import random
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import winding_reference as ref  # noqa: E402

WORKED = dict(Pout=40, Ea=400, Flow=60, Fhigh=20000, Rn=90, Kkd=85, M=2, Uc1=-30, PaMax=20, Ri=15000, UaMin=80,
              IaMax=170, IaMin=12, IaNorm=60, CoreA=3, CoreB=6, CoreY=1.5, CoreH=4.5, Iz=70, Efficiency=85)
DESIGN_A = dict(Pout=30, Ea=400, Flow=30, Fhigh=20000, Rn=8, Kkd=85, M=1, Uc1=-38, PaMax=30, Ri=22000, UaMin=60,
                IaMax=230, IaMin=20, IaNorm=50, CoreA=2.5, CoreB=5, CoreY=1.25, CoreH=3.75, Iz=120, Efficiency=85)

OPTION_CHOICES = [
    [], ["--grade=1"], ["--interfaces=2"], ["--interfaces=3"], ["--interfaces=8"], ["--steel=cold-rolled-no"],
    ["--steel=amorphous"], ["--steel=grain-oriented"], ["--b-limit=0.9"], ["--ri=2500"], ["--ri=0"], ["--class=A"],
    ["--temperature=100"], ["--temperature=-20"], ["--mu=1500"], ["--mismatch=0.3"], ["--mismatch=0"],
    ["--grade=1", "--ri=2500", "--steel=cold-rolled-no"], ["--class=A", "--interfaces=4"],
]


def fixed_designs():
    yield "worked", "sh", WORKED, []
    yield "worked n=2", "sh", WORKED, ["--interfaces=2"]
    yield "design A", "sh", DESIGN_A, []
    yield "design A ul", "sh", DESIGN_A, ["--grade=1", "--ri=2500", "--steel=cold-rolled-no"]
    yield "worked gp", "gp", WORKED, []
    # edge cases: invalid schemes, curves that leave the range or have no passband, a resonance peak
    yield "more interfaces than turns", "sh", WORKED, ["--interfaces=5000"]
    yield "narrow window", "sh", dict(WORKED, CoreH=0.54), []
    yield "narrow window n=6", "gp", dict(WORKED, CoreH=0.54), ["--interfaces=6"]
    yield "no winding width", "sh", dict(WORKED, CoreH=0.5), []
    yield "no radial room", "gp", dict(WORKED, CoreY=0.1), []
    yield "low mu", "sh", WORKED, ["--mu=40"]
    yield "no passband", "sh", WORKED, ["--mu=0.001"]
    yield "huge mu", "gp", DESIGN_A, ["--mu=1e9", "--class=A"]
    yield "stiff source", "sh", DESIGN_A, ["--ri=0", "--interfaces=1"]
    yield "cold winding", "gp", DESIGN_A, ["--temperature=-200", "--mismatch=1"]
    yield "power tubes 4 ohm", "sh", dict(Pout=200, Ea=600, Flow=30, Fhigh=20000, Rn=4, Kkd=85, M=3, Uc1=-30,
                                          PaMax=45, Ri=15000, UaMin=60, IaMax=320, IaMin=20, IaNorm=60, CoreA=8,
                                          CoreB=12.5, CoreY=4, CoreH=12, Iz=70, Efficiency=85), []


def random_designs(count, seed):
    """Designs that pass the method's stage check: the power is what the tubes deliver, the core
    cross-section is near the required one (from a little short to twice over)."""
    rnd = random.Random(seed)
    for i in range(count):
        kind = rnd.choice(["sh", "gp"])
        m = rnd.choice([1, 1, 2, 2, 3])
        ea = rnd.choice([250, 300, 350, 400, 450, 500, 600, 800])
        uamin = rnd.choice([40, 60, 80, 100])
        iamin = rnd.choice([0, 5, 12, 20])
        iamax = iamin + rnd.choice([80, 120, 160, 220, 300, 400])
        ianorm = rnd.choice([30, 40, 50, 60, 80])
        kkd = rnd.choice([80, 85, 90])
        ptube = (ea - uamin) * (iamax - iamin) / 4000
        pout = round(2 * m * kkd / 100 * ptube * rnd.uniform(0.9, 1.1), 1)
        area = 2 * m * ptube * 0.4 * rnd.choice([0.9, 1.0, 1.2, 1.5, 2.0])
        shape = rnd.choice([1, 1.25, 1.5, 2])
        a = round(math.sqrt(area / shape), 1)
        b = round(area / a + 0.05, 1)
        y = round(a * rnd.choice([0.4, 0.5, 0.6, 0.8, 1.0]), 2)
        h = round(a * rnd.choice([1.5, 2, 2.5, 3]), 2)
        rn = rnd.choice([4, 8, 16, 4, 8, 16, 90, 600])
        d = dict(Pout=pout, Ea=ea, Flow=rnd.choice([20, 30, 40, 60, 100]), Fhigh=rnd.choice([15000, 20000, 30000]),
                 Rn=rn, Kkd=kkd, M=m, Uc1=-30, PaMax=math.ceil(ptube * 1.2), Ri=rnd.choice([2000, 15000, 22000, 40000]),
                 UaMin=uamin, IaMax=iamax, IaMin=iamin, IaNorm=ianorm, CoreA=a, CoreB=b, CoreY=y, CoreH=h, Iz=70,
                 Efficiency=rnd.choice([80, 85, 90, 95]))
        yield "random %d" % i, kind, d, rnd.choice(OPTION_CHOICES)


def run_program(exe, kind, design, options):
    args = [exe, "--separator=.", "--json", "--analysis"]
    if kind == "gp":
        args.append("--core=gp")
    args += options + ["%s=%s" % (k, v) for k, v in design.items()]
    p = subprocess.run(args, capture_output=True, text=True)
    if p.returncode != 0:
        return None
    return json.loads(p.stdout)


def record_of(design, kind, tr):
    m = float(design["M"])
    a, b, y, h = (float(design[k]) for k in ("CoreA", "CoreB", "CoreY", "CoreH"))
    lm = 2 * (y + h) + (3.14 * a / 2 if kind == "sh" else 3.14 * a)
    raa = 4 * (design["Ea"] - design["UaMin"]) / ((design["IaMax"] - design["IaMin"]) / 1000 * m)
    return dict(n1=int(tr["n1"]), n2=int(tr["n2"]), D1=float(tr["d1"]), D2=float(tr["d2"]), Raa=raa,
                Ri=float(design["Ri"]), M=m, L1=float(tr["L1"]), Ls=float(tr["Ls"]), Lm=lm, a=a, b=b, y=y, h=h,
                Pout=float(design["Pout"]), Flow=float(design["Flow"]), Fhigh=float(design["Fhigh"]),
                Rn=float(design["Rn"]), Kkd=design["Efficiency"] / 100, Ea=float(design["Ea"]),
                UaMin=float(design["UaMin"]), IaNorm=float(design["IaNorm"]), IaMin=float(design["IaMin"]),
                IaMax=float(design["IaMax"]))


def options_of(options):
    o = {}
    for opt in options:
        name, value = opt[2:].split("=", 1)
        if name == "grade":
            o["grade"] = int(value)
        elif name == "interfaces":
            o["n"] = int(value)
        elif name == "steel":
            o["steel"] = value
        elif name == "b-limit":
            o["b_limit"] = float(value)
        elif name == "ri":
            o["ri"] = float(value)
        elif name == "class":
            o["amp_class"] = value
        elif name == "temperature":
            o["temp"] = float(value)
        elif name == "mu":
            o["mu_eff"] = float(value)
        elif name == "mismatch":
            o["mismatch"] = float(value)
    return o


def compare(path, got, want, notes, errors, tol_err=5e-3, tol_note=5e-4):
    if isinstance(want, dict):
        if not isinstance(got, dict):
            errors.append("%s: %r, expected an object" % (path, got))
            return
        for k, v in want.items():
            if k not in got:
                errors.append("%s.%s missing" % (path, k))
            else:
                compare("%s.%s" % (path, k), got[k], v, notes, errors, tol_err, tol_note)
    elif isinstance(want, list):
        if not isinstance(got, list) or len(got) != len(want):
            errors.append("%s: %r, expected %r" % (path, got, want))
            return
        for i, (g, w) in enumerate(zip(got, want)):
            compare("%s[%d]" % (path, i), g, w, notes, errors, tol_err, tol_note)
    elif isinstance(want, bool) or want is None or isinstance(want, str):
        if got != want:
            errors.append("%s: %r, expected %r" % (path, got, want))
    else:
        if not isinstance(got, (int, float)) or isinstance(got, bool):
            errors.append("%s: %r, expected %r" % (path, got, want))
            return
        scale = max(abs(want), abs(got))
        rel = 0.0 if scale == 0 else abs(got - want) / scale
        if rel > tol_err:
            errors.append("%s: %.7g, expected %.7g (%.3f %%)" % (path, got, want, 100 * rel))
        elif rel > tol_note:
            notes.append("%s: %.7g, expected %.7g (%.3f %%)" % (path, got, want, 100 * rel))


def note_features(features, kind, w, rec):
    """Counts what the designs exercised, so a thin list shows itself."""
    features["kind " + kind] += 1
    features["n1 odd %s" % kind] += rec["n1"] % 2
    features["scheme n=%d" % w["scheme"]["n"]] += 1
    features["scheme auto" if w["scheme"]["auto"] else "scheme user"] += 1
    if not w["scheme"]["valid"]:
        features["invalid " + str(w["scheme"]["reason"])] += 1
    features["build " + w["buildVerdict"]] += 1
    features["flux " + w["flux"]["fluxVerdict"]] += 1
    features["advisor excluded"] += w["advisor"]["excluded"]
    for c in w["candidates"]:
        if not c["valid"]:
            features["candidate " + c["reason"]] += 1
    if w["scheme"]["valid"]:
        features["Ls " + w["LsVerdict"]] += 1
        features["band " + w["response"]["bandVerdict"]] += 1
        secs = w["scheme"]["sections"] + (w["scheme"]["sections2"] or [])
        features["off-table wire"] += any(s["offTable"] for s in secs)
        features["partial layer"] += any(s["partialLayer"] for s in secs)
        features["common end outer"] += any(s["commonEnd"] == "outer" for s in secs)
        for name in ("classA", "classB"):
            curve = w["response"].get(name)
            if curve:
                features["peak above 0 dB"] += curve["peakDb"] > 0
                features["missing edge"] += curve["fL3"] is None or curve["fH3"] is None
        if w["response"].get("classB"):
            features["class-B arm " + w["response"]["classB"]["arm"]] += 1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("exe")
    ap.add_argument("--count", type=int, default=100)
    ap.add_argument("--seed", type=int, default=20261216)
    ap.add_argument("--tolerance", type=float, default=5e-3,
                    help="relative difference that fails a figure (default 0.5 %%); above a tenth of it is a note")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()
    designs = list(fixed_designs()) + list(random_designs(args.count, args.seed))
    compared = failed = skipped = 0
    features = collections.Counter()
    for name, kind, design, options in designs:
        out = run_program(args.exe, kind, design, options)
        if out is None or out.get("winding") is None or out["transformer"].get("outcome") != "done":
            skipped += 1
            continue
        rec = record_of(design, kind, out["transformer"])
        want = ref.analyse(rec, kind, options_of(options))
        note_features(features, kind, out["winding"], rec)
        notes, errors = [], []
        compare("winding", out["winding"], want, notes, errors, args.tolerance, args.tolerance / 10)
        compared += 1
        label = "%s (%s %s %s)" % (name, kind, " ".join(options),
                                   " ".join("%s=%s" % kv for kv in design.items()))
        if errors:
            failed += 1
            print("MISMATCH", label)
            for e in errors:
                print("   ", e)
        if notes and (args.verbose or errors):
            print("note", label)
            for e in notes:
                print("   ", e)
    if args.verbose:
        print("features seen:", ", ".join("%s %d" % kv for kv in sorted(features.items())))
    print("compared %d designs, %d mismatched, %d skipped (the method did not finish)" % (compared, failed, skipped))
    if compared < len(designs) // 2:
        print("too few designs finished the method")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
