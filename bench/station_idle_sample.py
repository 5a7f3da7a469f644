#!/usr/bin/env python3
"""The running station's idle figures by round phase, for station_start_idle.sh.

Samples four times a second the master simulator's phase, the station's CPU
(whole process and its draw thread) and the frames it presented (the count
bench/frame_count_preload.c keeps), and prints per phase the frames drawn a
second and the CPU as % of one core. A span in which the phase changed is
left out.
  station_idle_sample.py PID FRAME_COUNT_FILE SECONDS [SIM_PORT]
"""
import os
import sys
import time
import xmlrpc.client

NAMES = {20: "new game", 21: "bets open", 24: "last bets", 30: "bets closed",
         31: "win number", 40: "finished", 0: "pause"}
GROUPS = [("between rounds (finished, pause, new game)", (40, 0, 20)),
          ("bets open (open, last bets)", (21, 24))]


def cpu_ticks(pid):
    def ticks(path):
        with open(path) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    draw = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                if f.read().strip() == "draw":
                    draw += ticks("/proc/%d/task/%s/stat" % (pid, tid))
        except OSError:
            pass
    return ticks("/proc/%d/stat" % pid), draw


def frames(path):
    try:
        with open(path) as f:
            return int(f.read().strip() or 0)
    except (OSError, ValueError):
        return 0


def main():
    pid, count_file, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 6666
    sim = xmlrpc.client.ServerProxy("http://127.0.0.1:%d/RPC2" % port)
    hz = os.sysconf("SC_CLK_TCK")
    totals = {}

    def sample():
        phase = sim.sim.state()["phase"]
        cpu, draw = cpu_ticks(pid)
        return phase, time.monotonic(), cpu, draw, frames(count_file)

    last = sample()
    end = last[1] + seconds
    while time.monotonic() < end:
        time.sleep(0.25)
        now = sample()
        if now[0] == last[0]:
            t = totals.setdefault(now[0], [0.0, 0, 0, 0])
            t[0] += now[1] - last[1]
            t[1] += now[2] - last[2]
            t[2] += now[3] - last[3]
            t[3] += now[4] - last[4]
        last = now

    def line(name, keys):
        wall = sum(totals[k][0] for k in keys if k in totals)
        if wall <= 0:
            return
        cpu = sum(totals[k][1] for k in keys if k in totals)
        draw = sum(totals[k][2] for k in keys if k in totals)
        drawn = sum(totals[k][3] for k in keys if k in totals)
        print("%-44s %5.1f s  %6.1f frames/s  CPU %5.1f %% (draw thread %5.1f %%)"
              % (name, wall, drawn / wall, cpu * 100.0 / hz / wall, draw * 100.0 / hz / wall))

    for phase in sorted(totals):
        line("phase %d %s" % (phase, NAMES.get(phase, "")), (phase,))
    for name, keys in GROUPS:
        line(name, keys)
    line("whole span", tuple(totals))


if __name__ == "__main__":
    main()
