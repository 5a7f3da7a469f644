#!/usr/bin/env python3
"""Master controller simulator for the roulette station.

Serves XML-RPC on "/RPC2" (HTTP/1.1, keep-alive) with every method the
station calls, on one or more ports of one address, all sharing one master:
a round cycle (new game, bets open, last bets, bets closed, win number,
finished, pause) on its own clock or stepped by a test, a record of every call
received, and faults injected on demand.

Control methods (never recorded, never faulted), on any port:
  sim.ping()                          -> 1
  sim.advance(ms)                     move the round clock (manual mode)
  sim.step(n)                         skip to the n-th next stage of the cycle
  sim.goto(phase)                     jump to the stage of that phase
  sim.hold(phase, subId)              report this phase until sim.release()
  sim.release()                       back to the round cycle
  sim.set_element(index, value)       fix element index of the game state
  sim.clear_elements()
  sim.set_cylinder(array)             the "GetCylinderState" answer
  sim.set_answer(method, value)       fixed answer of a method
  sim.clear_answer(method)
  sim.set_param(name, value)          value of "GetParam"
  sim.fault(method, kind, count, seconds, after)
        method "*" for all; kind: delay, fault, wrong_types, short7, short44,
        nonarray, close, silent; count -1 for ever; seconds for delay/silent;
        the first `after` matching calls are answered normally; the
        fault set last is taken first, so a test swaps faults with no
        normal answer between them
  sim.clear_faults()
  sim.calls(method)                   [{method, params, time, port}], "" = all
  sim.clear_calls()
  sim.state()                         {phase, gameId, winNumber, timeLeftMs, stage}
  sim.set_double_zero(0|1)
  sim.set_win_number(n)               the next drawn number (-1 = random); any
        other value is drawn as given, also one that is no pocket (99, 37
        on a single-zero wheel, -3); only pockets go into the history
  sim.repeat_id(n)                    the next n new games keep the id of the
        game before them (a master that reuses an id)
  sim.wheel()                         {volume, laddyVolume, preset, motorSpeed,
        cover}: what the operator's wheel commands and scripts left (the
        cover, blow, drum and motor speed commands also move the
        "GetCylinderState" answer)
  sim.log(text)                       one line of the master's log; each stage
        of the round writes one too, "PopLogHistory" hands them over once
  sim.jackpot_game(level, lucky)      the next new game is a jackpot game of
        that level (1 to 4; 0 = none) with that lucky number (-1 = drawn)
  sim.jackpot_state()                 {game, lucky, every, level, luckyHit}

Run:  python3 tools/master-sim/master_sim.py              (ports 6666, 6600, 6091)
      python3 tools/master-sim/master_sim.py --port 7000 --manual
      python3 tools/master-sim/master_sim.py --jackpot-db 127.0.0.1:ROULETTE_DATA.GDB
With --jackpot-db the simulator plays the jackpot controller's side: the pots,
reload pots and statuses of LEVEL1 to LEVEL4 it reports are the jackpot
database's (JACKPOT_PHASE_DATA, read with isql-fb once a second; the login
from ISC_USER and ISC_PASSWORD), so a won level shows "WIN" until the
station's reset, and the next run's pot after it. Without it the pots are
fixed.
With --jackpot-every N every N-th game is a jackpot game of --jackpot-level
(element 14) with a lucky number drawn at its start (element 11); with
--lucky-hit P such a game draws its lucky number with the chance P (a win of
a lucky-number level is then within reach). Without them, and without
sim.jackpot_game, no game is a jackpot game.
Each listening port is printed as "master-sim listening on HOST:PORT".
Python standard library only. It never runs the scripts it is sent.
"""

import argparse
import collections
import http.server
import os
import random
import re
import signal
import socketserver
import subprocess
import sys
import threading
import time
import xmlrpc.client

DEFAULT_ACCESS_CODE = "7pqe5zrm"

# The levels as the jackpot database keeps them: name, status, pot and reload
# pot in cents.
JACKPOT_QUERY = (
    "SET HEADING OFF;\n"
    "SELECT JACKPOT_ID, STATUS, CAST(POT_VALUE_MONEY * 100 AS BIGINT), "
    "CAST(RELOAD_POT_VALUE_MONEY * 100 AS BIGINT) FROM JACKPOT_PHASE_DATA "
    "WHERE JACKPOT_ID IN ('LEVEL1', 'LEVEL2', 'LEVEL3', 'LEVEL4');\n")


def read_jackpots(database):
    """The four levels (pot cents, status, reload cents) of the jackpot
    database; a level without a row is off. None when it cannot be read."""
    try:
        out = subprocess.run(["isql-fb", "-q", database], input=JACKPOT_QUERY, capture_output=True,
                             text=True, timeout=10)
    except (OSError, subprocess.SubprocessError):
        return None
    if out.returncode != 0:
        return None
    levels = [(0, "OFF", 0)] * 4
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) != 4 or not re.fullmatch(r"LEVEL[1-4]", parts[0]):
            continue
        try:
            levels[int(parts[0][5]) - 1] = (int(parts[2]), parts[1], int(parts[3]))
        except ValueError:
            continue
    return levels
MAX_RECORDED_CALLS = 20000

# The round cycle: (phase, name, default duration in ms).
CYCLE = [
    (20, "new game", 1000),
    (21, "bets open", 12000),
    (24, "last bets", 3000),
    (30, "bets closed", 4000),
    (31, "win number", 2000),
    (40, "finished", 3000),
    (0, "pause", 2000),
]

INT32_MIN = -(1 << 31)
INT32_MAX = (1 << 31) - 1


def split_cents(value):
    """A 64-bit amount as (low, high) signed 32-bit integers."""
    value &= (1 << 64) - 1
    low = value & 0xFFFFFFFF
    high = value >> 32
    if low > INT32_MAX:
        low -= 1 << 32
    if high > INT32_MAX:
        high -= 1 << 32
    return low, high


class Master:
    def __init__(self, args):
        self.lock = threading.Lock()
        self.auto = args.auto
        self.access_code = args.access_code
        self.durations = [d for (_, _, d) in CYCLE]
        if args.bet_time is not None:
            self.durations[1] = args.bet_time
        if args.cycle_scale != 1.0:
            self.durations = [max(1, int(d * args.cycle_scale)) for d in self.durations]
        self.stage = 0
        self.stage_left = self.durations[0]
        self.game_id = args.first_game_id
        self.win_number = -1
        self.next_win = -1
        self.repeat_ids = 0
        self.double_zero = bool(args.double_zero)
        self.history = []
        self.hold = None  # (phase, subId)
        self.elements = {}
        self.after_game_state = 20
        self.cylinder = [0x03, 255, 30, 128, 0, 0, 0, 255, 5, 17]
        self.answers = {}
        self.params = {"ROULETTE_NAME": "SIM_WHEEL", "MAX_BET": 1000}
        self.wheel = {"volume": -1, "ladyVolume": -1, "preset": 0, "motorSpeed": -1}
        self.firmware = "SIM-CB 1.0"
        self.faults = []
        self.calls = []
        self.silent_release = threading.Event()
        self.last_real = time.monotonic()
        self.jackpots = [(123456, "ACTIVE", 5000), (54321, "ACTIVE", 2000), (0, "OFF", 0), (0, "OFF", 0)]
        # The jackpot game of the current game (level 1-4, 0 none), its lucky
        # number, the one asked for the next game, and the regular ones.
        self.jackpot_game = 0
        self.lucky = -1
        self.next_jackpot = None
        self.jackpot_every = max(0, args.jackpot_every)
        self.jackpot_level = min(4, max(1, args.jackpot_level))
        self.lucky_hit = min(1.0, max(0.0, args.lucky_hit))
        self.games = 0
        self.rng = random.Random(args.seed)
        # The master's log lines not yet fetched (PopLogHistory), each with
        # its 26-character time prefix.
        self.log = collections.deque(maxlen=200)

    # ---- round cycle -------------------------------------------------------
    def _advance(self, ms):
        while ms > 0:
            if ms < self.stage_left:
                self.stage_left -= ms
                return
            ms -= self.stage_left
            self._next_stage()

    def _next_stage(self):
        self.stage = (self.stage + 1) % len(CYCLE)
        self.stage_left = self.durations[self.stage]
        self._enter_stage()

    def write_log(self, text):
        now = time.time()
        stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(now)) + ".%03d" % int(now % 1 * 1000)
        self.log.append(stamp + " : " + text + "\n")

    def _enter_stage(self):
        phase = CYCLE[self.stage][0]
        if phase == 20:
            if self.repeat_ids > 0:
                self.repeat_ids -= 1
            else:
                self.game_id += 1
            self.win_number = -1
            self._choose_jackpot_game()
        elif phase == 31:
            if self.next_win != -1:
                self.win_number = self.next_win
                self.next_win = -1
            elif self.jackpot_game and self.lucky >= 0 and self.rng.random() < self.lucky_hit:
                self.win_number = self.lucky
            else:
                self.win_number = self.rng.randint(0, 37 if self.double_zero else 36)
            if 0 <= self.win_number <= 37:
                self.history.insert(0, self.win_number)
                del self.history[20:]
        self.write_log("Game %d: %s (phase %d)%s" % (
            self.game_id, CYCLE[self.stage][1], phase,
            ", win number %d" % self.win_number if phase == 31 else ""))

    def _choose_jackpot_game(self):
        """Whether the game that starts is a jackpot game, and its lucky number."""
        self.games += 1
        level, lucky = 0, -1
        if self.next_jackpot is not None:
            level, lucky = self.next_jackpot
            self.next_jackpot = None
        elif self.jackpot_every > 0 and self.games % self.jackpot_every == 0:
            level = self.jackpot_level
        if level and not 0 <= lucky <= (37 if self.double_zero else 36):
            lucky = self.rng.randint(0, 37 if self.double_zero else 36)
        self.jackpot_game = level
        self.lucky = lucky if level else -1
        if level:
            self.write_log("Game %d is a jackpot game of LEVEL%d, lucky number %d" % (self.game_id, level, lucky))

    def _tick(self):
        now = time.monotonic()
        if self.auto and self.hold is None:
            self._advance(int((now - self.last_real) * 1000))
        self.last_real = now

    def goto(self, phase):
        for i, (p, _, _) in enumerate(CYCLE):
            if p == phase:
                self.stage = i
                self.stage_left = self.durations[i]
                self._enter_stage()
                return True
        return False

    def bet_time_left(self):
        """ms of betting left in phases 21-24, else the stage's time left."""
        phase = CYCLE[self.stage][0]
        if phase == 21:
            return self.stage_left + self.durations[2]
        return self.stage_left

    def game_state(self, flags):
        phase, _, _ = CYCLE[self.stage]
        sub_id = 0
        if self.hold is not None:
            phase, sub_id = self.hold
        left_ms = self.bet_time_left()
        full_bet = self.durations[1] + self.durations[2]
        full_game = sum(self.durations)
        percent = 0
        if CYCLE[self.stage][0] in (21, 24) and full_bet > 0:
            percent = max(0, min(100, left_ms * 100 // full_bet))
        a = [0] * 45
        a[0] = phase
        a[1] = left_ms // 1000
        a[2] = self.game_id
        a[3] = self.win_number
        a[4] = full_game // 1000
        a[5] = full_bet // 1000
        a[6] = percent
        a[7] = 0
        a[8] = 12 if self.win_number >= 0 else 0
        a[9] = 800
        a[10] = 1 if CYCLE[self.stage][0] in (31, 40) else 0
        a[11] = self.lucky
        for level, (low_i, high_i, status_i, rl_i, rh_i) in enumerate(
                [(12, 20, 13, 22, 23), (27, 28, 29, 30, 31), (33, 34, 35, 36, 37), (38, 39, 40, 41, 42)]):
            pot, status, reload_pot = self.jackpots[level]
            a[low_i], a[high_i] = split_cents(pot)
            a[status_i] = status
            a[rl_i], a[rh_i] = split_cents(reload_pot)
        a[14] = self.jackpot_game
        a[15] = 0
        a[16] = 100
        a[17] = 0
        a[18] = 0
        a[19] = 0
        a[21] = sub_id
        a[24] = ""
        a[25] = "0"
        a[26] = ""
        a[32] = self.after_game_state
        a[43] = list(self.history)
        a[44] = left_ms
        for index, value in self.elements.items():
            if 0 <= index < 45:
                a[index] = value
        return a

    # ---- station methods ---------------------------------------------------
    def answer(self, method, params):
        """The answer to a station call, or raises xmlrpc.client.Fault."""
        if method in self.answers:
            return self.answers[method]
        if method == "GetGameState":
            flags = params[0] if params else 0
            return self.game_state(flags)
        if method == "GetCylinderState":
            return list(self.cylinder)
        if method == "GetTimestamp":
            t = int(time.time())
            return [t, t]
        if method in ("RunScript", "RunScriptUbuntu", "RunScriptDetach", "SetDateTime"):
            if not params or params[-1] != self.access_code:
                raise xmlrpc.client.Fault(3, "access denied")
            if method in ("RunScript", "RunScriptUbuntu"):
                return [0, 0, self.run_script(params[0] if params else "")]
            return [0]
        if method == "PopLogHistory":
            lines = "".join(self.log)
            self.log.clear()
            return [lines]
        if method == "GetParam":
            name = params[0] if params else ""
            return [self.params.get(name, "")]
        if method == "GetStakes":
            return [
                {"limits": [100, 200, 300, 400, 500, 600, 1200, 2000, 5000, 5000, 5000],
                 "minimals": [1] * 11, "playboardMin": 1, "playboardMax": 20000,
                 "maxBetsCount": 150, "maxWin": 500000, "chipValues": [1, 5, 10, 25, 100, 500]},
                {"limits": [50] * 11, "minimals": [5] * 11, "playboardMin": 5, "playboardMax": 5000,
                 "maxBetsCount": 50, "maxWin": 100000, "chipValues": [5, 10, 50]},
            ]
        if method == "GetVideoStreamURL":
            return ["", ""]
        if method == "GetDoubleZero":
            return [1 if self.double_zero else 0]
        if method == "jGamble":
            return [0, "lost", 0]
        if method == "RegisterWinValues":
            if len(params) != 38 or not all(isinstance(p, int) for p in params):
                raise xmlrpc.client.Fault(4, "38 integers expected")
            return [0]
        if method in WHEEL_BITS:
            on, off = WHEEL_BITS[method]
            self.cylinder[0] = (self.cylinder[0] | on) & ~off
        elif method == "SetMotorSpeed" and params:
            self.wheel["motorSpeed"] = params[0]
            self.cylinder[8] = params[0]
        if method == "PauseSA":
            self.hold = (0, 0)
        elif method in ("ResumeSA", "GameContinue", "ResetSA", "RestartGame", "GameStart"):
            if method != "GameStart":
                self.hold = None
        elif method == "FinishGame" and params:
            self.next_win = params[0]
        elif method == "SetAfterGameFinishState" and params:
            self.after_game_state = params[0]
        elif method == "SetNextPhase" and params:
            self.goto(params[0])
        if method in KNOWN_METHODS:
            return [0]
        raise xmlrpc.client.Fault(1, "unknown method " + method)

    def run_script(self, script):
        """What the master's scripts print; volumes and presets are kept."""
        m = re.match(r"/home/ROULETTE/terminal/set_audio_volume_(wheel|lady)\.sh (-?\d+)( |$)", script)
        if m:
            self.wheel["volume" if m.group(1) == "wheel" else "ladyVolume"] = int(m.group(2))
            return ""
        m = re.match(r"/Caldrion/Presets/game_preset(\d)\.sh$", script)
        if m:
            self.wheel["preset"] = int(m.group(1))
            return ""
        if "firmware_version_control_board.txt" in script:
            return self.firmware
        return ""

    def take_fault(self, method):
        for fault in self.faults:
            if fault["method"] in ("*", method) and fault["count"] != 0:
                if fault["after"] > 0:
                    fault["after"] -= 1
                    continue
                if fault["count"] > 0:
                    fault["count"] -= 1
                return dict(fault)
        return None

    def record(self, method, params, port):
        self.calls.append({"method": method, "params": list(params), "time": time.monotonic(), "port": port})
        if len(self.calls) > MAX_RECORDED_CALLS:
            del self.calls[: len(self.calls) - MAX_RECORDED_CALLS]

    # ---- control -----------------------------------------------------------
    def control(self, name, p):
        if name == "ping":
            return 1
        if name == "advance":
            if self.hold is None:
                self._advance(int(p[0]))
            return 0
        if name == "step":
            for _ in range(int(p[0]) if p else 1):
                self._next_stage()
            return CYCLE[self.stage][0]
        if name == "goto":
            return 0 if self.goto(int(p[0])) else -1
        if name == "hold":
            self.hold = (int(p[0]), int(p[1]) if len(p) > 1 else 0)
            return 0
        if name == "release":
            self.hold = None
            return 0
        if name == "set_element":
            self.elements[int(p[0])] = p[1]
            return 0
        if name == "clear_elements":
            self.elements.clear()
            return 0
        if name == "set_cylinder":
            self.cylinder = list(p[0])
            return 0
        if name == "set_answer":
            self.answers[p[0]] = p[1]
            return 0
        if name == "clear_answer":
            self.answers.pop(p[0], None)
            return 0
        if name == "set_param":
            self.params[p[0]] = p[1]
            return 0
        if name == "fault":
            self.faults.insert(0, {"method": p[0], "kind": p[1], "count": int(p[2]) if len(p) > 2 else -1,
                                "seconds": float(p[3]) if len(p) > 3 else 60.0,
                                "after": int(p[4]) if len(p) > 4 else 0})
            self.silent_release.clear()
            return 0
        if name == "clear_faults":
            self.faults.clear()
            self.silent_release.set()
            return 0
        if name == "calls":
            wanted = p[0] if p else ""
            return [c for c in self.calls if not wanted or c["method"] == wanted]
        if name == "clear_calls":
            self.calls.clear()
            return 0
        if name == "state":
            phase = self.hold[0] if self.hold else CYCLE[self.stage][0]
            return {"phase": phase, "gameId": self.game_id, "winNumber": self.win_number,
                    "timeLeftMs": self.bet_time_left(), "stage": CYCLE[self.stage][1]}
        if name == "set_double_zero":
            self.double_zero = bool(p[0])
            return 0
        if name == "set_win_number":
            self.next_win = int(p[0])
            return 0
        if name == "wheel":
            return dict(self.wheel, cover=1 if self.cylinder[0] & 0x10 else 0)
        if name == "log":
            self.write_log(str(p[0]))
            return 0
        if name == "jackpot_game":
            level = int(p[0]) if p else 0
            if not 0 <= level <= 4:
                raise xmlrpc.client.Fault(2, "jackpot level 1 to 4, or 0")
            self.next_jackpot = (level, int(p[1]) if len(p) > 1 else -1) if level else (0, -1)
            return 0
        if name == "jackpot_state":
            return {"game": self.jackpot_game, "lucky": self.lucky, "every": self.jackpot_every,
                    "level": self.jackpot_level, "luckyHit": self.lucky_hit}
        if name == "repeat_id":
            self.repeat_ids = int(p[0]) if p else 1
            return 0
        raise xmlrpc.client.Fault(2, "unknown control sim." + name)


KNOWN_METHODS = {
    "GetGameState", "GetCylinderState", "GameContinue", "IncCounters", "RunScript", "RunScriptUbuntu",
    "RunScriptDetach", "PopLogHistory", "GetTimestamp", "GetParam", "GetStakes", "GetVideoStreamURL",
    "GetDoubleZero", "jGamble", "jBet", "jOnOff", "jReset", "jSetToValue", "GameStart", "PauseSA", "ResumeSA",
    "RestartGame", "ResetSA", "SetNextPhase", "SetAfterGameFinishState", "FinishGame", "ReverseSync",
    "OpenCylinder", "CloseCylinder", "StopCylinderDoor", "RaiseDrum", "StartBlow", "SetMotorSpeed",
    "SetMotorSpeedRaw", "GenerateStationEvent", "SendSMSError", "SendSMSWarning", "SendSMSInfo", "SendSMS",
    "SetBetCreditStatus", "RegisterWinValues", "RegisterMultipleWinValues", "SetDateTime",
}


# Status bits of the wheel (set, cleared) that a command moves: 0x01 blowing,
# 0x02 ball in the ejector, 0x04 rotating, 0x08 on the wheel, 0x10 cover open.
WHEEL_BITS = {
    "OpenCylinder": (0x10, 0),
    "CloseCylinder": (0, 0x10),
    "StartBlow": (0x05, 0x0A),
    "RaiseDrum": (0x02, 0x0D),
}


def wrong_types(value):
    """Integers turned into strings: the answer a confused master might give."""
    if isinstance(value, list):
        return [str(v) if isinstance(v, int) and not isinstance(v, bool) else v for v in value]
    return value


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out as separate writes: without this, each answer
    # waits for the peer's delayed acknowledgement (about 40 ms).
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_POST(self):
        master = self.server.master
        try:
            length = int(self.headers.get("Content-Length", "0"))
            params, method = xmlrpc.client.loads(self.rfile.read(length))
        except Exception:
            self.send_error(400)
            return
        if method is None:
            self.send_error(400)
            return
        fault = None
        with master.lock:
            master._tick()
            if method.startswith("sim."):
                try:
                    result = master.control(method[4:], list(params))
                    body = xmlrpc.client.dumps((result,), methodresponse=True, allow_none=True)
                except xmlrpc.client.Fault as f:
                    body = xmlrpc.client.dumps(f, methodresponse=True)
                except Exception as e:
                    body = xmlrpc.client.dumps(xmlrpc.client.Fault(2, repr(e)), methodresponse=True)
                self.send_body(body.encode("utf-8"))
                return
            master.record(method, params, self.server.server_address[1])
            fault = master.take_fault(method)
            release = master.silent_release
        kind = fault["kind"] if fault else ""
        if kind == "close":
            self.close_connection = True
            return
        if kind == "silent":
            release.wait(fault["seconds"])
            self.close_connection = True
            return
        if kind == "delay":
            time.sleep(fault["seconds"])
        with master.lock:
            master._tick()
            try:
                if kind == "fault":
                    raise xmlrpc.client.Fault(5, "injected fault")
                result = master.answer(method, list(params))
                if kind == "wrong_types":
                    result = wrong_types(result)
                elif kind == "short7" and isinstance(result, list):
                    result = result[:7]
                elif kind == "short44" and isinstance(result, list):
                    result = result[:44]
                elif kind == "nonarray":
                    result = 5
                body = xmlrpc.client.dumps((result,), methodresponse=True)
            except xmlrpc.client.Fault as f:
                body = xmlrpc.client.dumps(f, methodresponse=True)
            except Exception as e:
                body = xmlrpc.client.dumps(xmlrpc.client.Fault(6, repr(e)), methodresponse=True)
        self.send_body(body.encode("utf-8"))


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main(argv=None):
    parser = argparse.ArgumentParser(description="Master controller simulator (XML-RPC on /RPC2)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, action="append",
                        help="port to serve; repeat for several; 0 = a free one (default 6666 6600 6091)")
    parser.add_argument("--manual", dest="auto", action="store_false",
                        help="round clock moves only by sim.advance/sim.step")
    parser.add_argument("--bet-time", type=int, default=None, help="bets-open time in ms (default 12000)")
    parser.add_argument("--cycle-scale", type=float, default=1.0, help="multiply every stage duration")
    parser.add_argument("--double-zero", action="store_true", help="a wheel with a 00 pocket")
    parser.add_argument("--first-game-id", type=int, default=1000)
    parser.add_argument("--access-code", default=DEFAULT_ACCESS_CODE,
                        help="access code expected by the script and clock calls")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--parent-pid", type=int, default=0,
                        help="end when this process has ended (checked five times a second)")

    parser.add_argument("--jackpot-db", default=None,
                        help="jackpot database (host:alias or file) whose levels are reported")
    parser.add_argument("--jackpot-every", type=int, default=0,
                        help="every N-th game is a jackpot game (0 = none)")
    parser.add_argument("--jackpot-level", type=int, default=1, help="the level of those games (1 to 4)")
    parser.add_argument("--lucky-hit", type=float, default=0.0,
                        help="chance that a jackpot game draws its lucky number (0 to 1)")
    args = parser.parse_args(argv)
    ports = args.port or [6666, 6600, 6091]

    master = Master(args)
    master._enter_stage()
    if args.jackpot_db:
        def follow_jackpots():
            while True:
                levels = read_jackpots(args.jackpot_db)
                if levels is not None:
                    master.jackpots = levels
                time.sleep(1.0)
        threading.Thread(target=follow_jackpots, daemon=True).start()
    servers = []
    for port in ports:
        server = Server((args.host, port), Handler)
        server.master = master
        servers.append(server)
        print("master-sim listening on %s:%d" % (args.host, server.server_address[1]), flush=True)
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()

    def stop(*_):
        for s in servers:
            threading.Thread(target=s.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if args.parent_pid > 0:
        # A parent that died and is not yet reaped still answers a signal
        # check; our own parent's end shows at once as another parent.
        was_child = os.getppid() == args.parent_pid

        def parent_ended():
            if was_child and os.getppid() != args.parent_pid:
                return True
            try:
                os.kill(args.parent_pid, 0)
            except ProcessLookupError:
                return True
            except PermissionError:
                pass
            return False

        def watch_parent():
            while not parent_ended():
                time.sleep(0.2)
            stop()
        threading.Thread(target=watch_parent, daemon=True).start()
    try:
        servers[0].serve_forever(poll_interval=0.2)
    finally:
        for s in servers:
            s.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
