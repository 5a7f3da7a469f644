#!/usr/bin/env python3
"""A SAS host (the casino system's side of the link) on a pseudo-terminal.

The station opens the terminal path this program prints. Two modes:

  serve   reads one command a line on standard input and answers one line:
            gp ADDR                  general poll
            lp ADDR CMD [HEXDATA]    long poll; a CRC is added unless the
                                     command is a read-type poll
            raw HEX                  any bytes, as they are
            sync                     the sync byte 0x80 (no reply is awaited)
            wait MS                  silence on the line for MS milliseconds
            quit
          a last word "t=MS" sets how long that command waits for a reply;
          a last word "kill=PID" sends SIGKILL to PID the moment the reply's
          first byte arrives (a station killed right after it answered)
          answer: "OK <reply hex or -> <crc ok|bad|none> <ms to first byte or ->
          <times sent>"
          As a casino system does, a poll left unanswered is sent again (up to
          --retries more times) unless the command set its own wait: a test
          that expects silence says how long it listens. Between commands
          the host keeps the line alive with a sync byte every --keep-alive-ms,
          so the station never takes a slow test for a silent host.
  rhythm  polls like a host does (sync, general polls, a round of long
          polls by address) and prints each decoded reply and exception by
          name, for a person to watch a running station; a ticket the
          station reports inserted (67) is read (70) and let in (71)
  transfer  an AFT transfer of --cents (to the machine, or --to-host), then
          interrogations until the station has finished it

A pseudo-terminal carries no parity bit, so the wake-up bit of the host's
first byte cannot be sent here; the station frames polls by their content.
Standard library only.
"""
import argparse
import json
import os
import select
import signal
import sys
import termios
import time
import tty

# Read-type long polls: address and command only, no CRC.
READ_POLLS = set([0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
                  0x1C, 0x1E, 0x1F, 0x20, 0x27, 0x2A, 0x2B, 0x2C, 0x3D, 0x46, 0x47, 0x48, 0x49,
                  0x4A, 0x51, 0x54, 0x55, 0x56, 0x57, 0x70, 0x7E, 0x8F, 0xB1, 0xB2, 0xB3]
                 + list(range(0x31, 0x3D)) + list(range(0x3E, 0x46)))


# The exceptions the station raises, by code, for the rhythm's output.
EXCEPTIONS = {
    0x11: "slot door opened", 0x12: "slot door closed", 0x13: "drop door opened", 0x14: "drop door closed",
    0x15: "card cage opened", 0x16: "card cage closed", 0x17: "AC power applied", 0x18: "AC power lost",
    0x1D: "belly door opened", 0x1E: "belly door closed", 0x20: "general tilt", 0x3C: "operator changed options",
    0x3D: "cash-out ticket printed", 0x3F: "validation ID not configured", 0x4F: "bill accepted",
    0x51: "handpay pending", 0x52: "handpay reset", 0x57: "system validation request", 0x66: "cash-out button",
    0x67: "ticket inserted", 0x68: "ticket transfer complete", 0x69: "AFT transfer complete",
    0x6A: "AFT request for host cash-out", 0x6B: "AFT request for host to cash out win",
    0x6C: "AFT request to register", 0x6D: "AFT registration acknowledged", 0x6E: "AFT registration cancelled",
    0x6F: "game locked", 0x70: "exception buffer overflow", 0x7A: "soft meters reset", 0x7E: "game started",
    0x7F: "game ended", 0x82: "attendant menu entered", 0x83: "attendant menu exited",
    0x86: "game out of service", 0x88: "reel stopped",
}

# Transfer codes of the host's answer to a ticket (long poll 71).
CASHABLE_TICKET, NOT_IN_SYSTEM, ALREADY_REDEEMED, STATUS_REQUEST = 0x00, 0x82, 0x84, 0xFF


def bcd(value, length):
    digits = "%0*d" % (2 * length, value)
    return bytes(int(digits[i:i + 2], 16) for i in range(0, 2 * length, 2))


def aft_transfer(cents, transaction_id, asset=1, to_host=False):
    """The body of an AFT transfer request (long poll 72): full, cashable."""
    tid = transaction_id.encode()
    body = bytes([0x00, 0x00, 0x80 if to_host else 0x00]) + bcd(cents, 5) + bcd(0, 5) + bcd(0, 5)
    body += bytes([0x00]) + asset.to_bytes(4, "little") + bytes(20) + bytes([len(tid)]) + tid
    body += bcd(0, 4) + bytes(2) + bytes([0])
    return bytes([len(body)]) + body


def crc_kermit(data):
    """CRC-16/KERMIT, the CRC of SAS: reflected 0x1021, start 0."""
    crc = 0
    for byte in data:
        q = (crc ^ byte) & 0x0F
        crc = (crc >> 4) ^ (q * 0x1081)
        q = (crc ^ (byte >> 4)) & 0x0F
        crc = (crc >> 4) ^ (q * 0x1081)
    return crc & 0xFFFF


def with_crc(data):
    crc = crc_kermit(data)
    return bytes(data) + bytes([crc & 0xFF, crc >> 8])


def long_poll(address, command, data=b""):
    body = bytes([address, command]) + bytes(data)
    if command in READ_POLLS and not data:
        return body
    return with_crc(body)


def crc_state(reply):
    if len(reply) < 3:
        return "none"
    return "ok" if with_crc(reply[:-2]) == reply else "bad"


class Host:
    def __init__(self, gap_ms=15, timeout_ms=200):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        attrs = termios.tcgetattr(self.slave)
        attrs[4] = attrs[5] = termios.B19200
        termios.tcsetattr(self.slave, termios.TCSANOW, attrs)
        self.path = os.ttyname(self.slave)
        # Polls sent while no station listens must not fill the terminal
        # and block the host.
        os.set_blocking(self.master, False)
        self.gap = gap_ms / 1000.0
        self.timeout = timeout_ms / 1000.0

    def drain(self):
        while select.select([self.master], [], [], 0)[0]:
            try:
                os.read(self.master, 4096)
            except OSError:
                return

    def send(self, data):
        self.drain()
        try:
            os.write(self.master, bytes(data))
        except BlockingIOError:
            pass
        return time.monotonic()

    def receive(self, sent_at, timeout=None, on_first_byte=None):
        """Bytes until a gap after the first one, or nothing within the time-out;
        on_first_byte runs as soon as the first byte has come."""
        reply = b""
        first = None
        deadline = sent_at + (self.timeout if timeout is None else timeout)
        while True:
            wait = (self.gap if reply else max(0.0, deadline - time.monotonic()))
            ready = select.select([self.master], [], [], wait)[0]
            if not ready:
                break
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                break
            if not chunk:
                break
            if first is None:
                first = time.monotonic()
                if on_first_byte is not None:
                    on_first_byte()
            reply += chunk
        latency = None if first is None else (first - sent_at) * 1000.0
        return reply, latency

    def exchange(self, data, timeout=None, on_first_byte=None):
        return self.receive(self.send(data), timeout, on_first_byte)


def answer(reply, latency, sent=1):
    text = reply.hex() if reply else "-"
    ms = "-" if latency is None else "%.2f" % latency
    return "OK %s %s %s %d" % (text, crc_state(reply), ms, sent)


def command_lines(keep_alive, idle):
    """The lines of standard input; idle() runs whenever none came for
    keep_alive seconds (never when keep_alive is 0)."""
    pending = b""
    while True:
        while b"\n" not in pending:
            if keep_alive > 0 and not select.select([0], [], [], keep_alive)[0]:
                idle()
                continue
            chunk = os.read(0, 4096)
            if not chunk:
                if pending:
                    yield pending.decode()
                return
            pending += chunk
        line, pending = pending.split(b"\n", 1)
        yield line.decode()


def kill_quietly(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except OSError:
        pass


def serve(host, retries=0, keep_alive_ms=0):
    print("PTY %s" % host.path, flush=True)
    # The line stays silent until the test's first command: a station
    # opened before it sees a host that has not started yet.
    started = [False]
    keep_alive = lambda: started[0] and host.send(b"\x80")
    for line in command_lines(keep_alive_ms / 1000.0, keep_alive):
        words = line.split()
        started[0] = True
        if not words:
            continue
        # "t=MS" at the end: wait this long for the first byte of the reply;
        # "kill=PID": kill that process as the reply's first byte arrives.
        timeout = None
        on_first_byte = None
        while len(words) > 1 and (words[-1].startswith("t=") or words[-1].startswith("kill=")):
            word = words.pop()
            if word.startswith("t="):
                timeout = int(word[2:]) / 1000.0
            else:
                pid = int(word[5:])
                on_first_byte = lambda pid=pid: kill_quietly(pid)
        verb = words[0]
        try:
            if verb == "quit":
                break
            if verb == "wait":
                time.sleep(int(words[1]) / 1000.0)
                host.drain()
                print("OK - none -", flush=True)
                continue
            if verb == "gp":
                data = bytes([0x80 | int(words[1], 0)])
            elif verb == "lp":
                extra = bytes.fromhex(words[3]) if len(words) > 3 else b""
                data = long_poll(int(words[1], 0), int(words[2], 16), extra)
            elif verb == "raw":
                data = bytes.fromhex(words[1])
            elif verb == "sync":
                # Nothing answers a sync: send it and go on.
                host.send(b"\x80")
                print("OK - none -", flush=True)
                continue
            else:
                print("ERR unknown command", flush=True)
                continue
            # The same poll again is how a host asks once more: the station
            # answers it afresh (or sends the same exception again).
            sent = 0
            while True:
                reply, latency = host.exchange(data, timeout, on_first_byte)
                sent += 1
                if reply or timeout is not None or sent > retries:
                    break
            print(answer(reply, latency, sent), flush=True)
        except (ValueError, IndexError) as error:
            print("ERR %s" % error, flush=True)


def parent_alive(pid):
    if not pid:
        return True
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def run_commands(host, address, path):
    """The operator's commands, one a line, from a file the rhythm then removes:
    "transfer CENTS ID", "cashout CENTS ID" (from the machine), "interrogate"."""
    if not path or not os.path.exists(path):
        return
    with open(path) as commands:
        lines = commands.read().splitlines()
    os.unlink(path)
    for line in lines:
        words = line.split()
        try:
            if words and words[0] in ("transfer", "cashout"):
                transfer(host, address, int(words[1]), words[2], words[0] == "cashout")
            elif words and words[0] == "interrogate":
                reply, latency = host.exchange(long_poll(address, 0x72, bytes([2, 0xFF, 0x00])))
                host.exchange(b"\x80")
                print("interrogation -> %s" % answer(reply, latency), flush=True)
            elif words:
                print("unknown command: %s" % line, flush=True)
        except (ValueError, IndexError):
            print("bad command: %s" % line, flush=True)


def bcd_digits(data):
    return "".join("%02x" % byte for byte in data)


class TicketBook:
    """The tickets the station printed, by the last 16 digits of their
    validation number: their amount in cents and whether they were paid.
    Kept in a file, when one is given, from run to run."""

    def __init__(self, path=""):
        self.path = path
        self.tickets = {}
        if path and os.path.exists(path):
            try:
                with open(path) as book:
                    self.tickets = json.load(book)
            except (OSError, ValueError):
                print("ticket book %s unreadable: starting empty" % path, flush=True)
        # The ticket whose redemption the station is completing.
        self.pending = None

    def save(self):
        if not self.path:
            return
        part = self.path + ".new"
        with open(part, "w") as book:
            json.dump(self.tickets, book)
        os.replace(part, self.path)

    def issued(self, number, cents):
        # A record read again (its acknowledgement lost) must not make a
        # paid ticket payable once more.
        if number in self.tickets:
            return
        self.tickets[number] = {"cents": cents, "paid": False}
        self.save()

    def paid(self, number):
        self.tickets[number]["paid"] = True
        self.save()


def read_printed_ticket(host, address, book):
    """A ticket printed (exception 3D): its validation record (long poll 4D,
    the first unread one) goes into the book."""
    reply, _ = host.exchange(long_poll(address, 0x4D, bytes([0x00])))
    # address, 4D, type, index, date (4), time (3), validation (8), amount (5), ...
    if len(reply) < 26 or crc_state(reply) != "ok" or not any(reply[11:19]):
        print("poll 4d -> %s (no record)" % answer(reply, None), flush=True)
        return
    number = bcd_digits(reply[11:19])
    cents = int(bcd_digits(reply[19:24]))
    book.issued(number, cents)
    print("ticket issued: ...%s for %d cents" % (number[-4:], cents), flush=True)


def rhythm(host, address, rounds, parent, link, commands="", book=None):
    book = book or TicketBook()
    if link:
        if os.path.islink(link):
            os.unlink(link)
        os.symlink(host.path, link)
    print("PTY %s" % host.path, flush=True)
    polls = [0x1A, 0x0F, 0x1F, 0x54, 0x7E, 0x1B, 0x48, 0x51, 0xB1, 0xB2]
    host.exchange(b"\x80")
    # The validation ID and first sequence number the station's tickets take
    # their numbers from (secure-enhanced validation), sent until the
    # station has answered it once.
    validation = long_poll(address, 0x4C, bytes([0x56, 0x34, 0x12, 100, 0, 0]))
    validated = False
    done = 0
    while (rounds == 0 or done < rounds) and parent_alive(parent):
        run_commands(host, address, commands)
        if not validated:
            reply, latency = host.exchange(validation)
            validated = len(reply) > 2 and crc_state(reply) == "ok"
            print("poll 4c -> %s" % answer(reply, latency), flush=True)
            time.sleep(0.04)
        for command in polls:
            reply, latency = host.exchange(bytes([0x80 | address]))
            if reply and reply != b"\x00":
                print("event %s %s" % (reply.hex(), EXCEPTIONS.get(reply[0], "")), flush=True)
                if reply[0] == 0x3D:
                    read_printed_ticket(host, address, book)
                elif reply[0] == 0x67:
                    redeem(host, address, book)
                elif reply[0] == 0x68:
                    redemption_complete(host, address, book)
            host.exchange(b"\x80")
            time.sleep(0.04)
            reply, latency = host.exchange(long_poll(address, command))
            print("poll %02x -> %s" % (command, answer(reply, latency)), flush=True)
            time.sleep(0.04)
        done += 1


def redeem(host, address, book):
    """A ticket in the bill acceptor: read it (70) and answer it (71) from
    the book: a ticket issued and not paid at its amount, any other refused
    with the reason."""
    reply, _ = host.exchange(long_poll(address, 0x70))
    print("poll 70 -> %s" % answer(reply, None), flush=True)
    # address, 70, length, ticket status, amount, parsing code, validation (9 BCD)
    if len(reply) < 21 or crc_state(reply) != "ok":
        return
    validation = reply[10:19]
    number = bcd_digits(validation)[-16:]
    ticket = book.tickets.get(number)
    if ticket is None:
        code, cents, why = NOT_IN_SYSTEM, 0, "not issued here"
    elif ticket["paid"]:
        code, cents, why = ALREADY_REDEEMED, 0, "already paid"
    else:
        code, cents, why = CASHABLE_TICKET, ticket["cents"], "paid at %d cents" % ticket["cents"]
        book.pending = number
    body = bytes([code]) + bcd(cents, 5) + bytes([0x00]) + validation + bcd(0, 4) + bytes(2)
    reply, _ = host.exchange(long_poll(address, 0x71, bytes([len(body)]) + body))
    print("ticket ...%s %s: poll 71 -> %s" % (number[-4:], why, answer(reply, None)), flush=True)


def redemption_complete(host, address, book):
    """Transfer complete (68): the station's status of the redemption (71
    with FF) ends its cycle; a ticket it credited is paid from now on."""
    reply, _ = host.exchange(long_poll(address, 0x71, bytes([0x01, STATUS_REQUEST])))
    print("poll 71 status -> %s" % answer(reply, None), flush=True)
    if book.pending is not None and len(reply) > 3 and crc_state(reply) == "ok":
        if reply[3] == CASHABLE_TICKET:
            book.paid(book.pending)
            print("ticket ...%s redeemed" % book.pending[-4:], flush=True)
        book.pending = None


def transfer(host, address, cents, transaction_id, to_host):
    """An AFT transfer, then interrogations until the station has finished it."""
    reply, latency = host.exchange(long_poll(address, 0x72, aft_transfer(cents, transaction_id, to_host=to_host)))
    print("transfer -> %s" % answer(reply, latency), flush=True)
    host.exchange(b"\x80")
    for _ in range(50):
        time.sleep(0.2)
        reply, latency = host.exchange(long_poll(address, 0x72, bytes([2, 0xFF, 0x00])))
        host.exchange(b"\x80")
        if len(reply) > 5 and reply[4] != 0x40:
            print("interrogation -> %s (status %02x)" % (answer(reply, latency), reply[4]), flush=True)
            return
    print("interrogation: still pending", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["serve", "rhythm", "transfer"])
    parser.add_argument("--cents", type=int, default=1000, help="transfer: the amount")
    parser.add_argument("--id", default="DEMO1", help="transfer: the transaction id")
    parser.add_argument("--to-host", action="store_true", help="transfer: from the machine to the host")
    parser.add_argument("--address", type=int, default=1)
    parser.add_argument("--rounds", type=int, default=0, help="rhythm rounds, 0 for ever")
    parser.add_argument("--gap-ms", type=int, default=15)
    parser.add_argument("--timeout-ms", type=int, default=200)
    parser.add_argument("--retries", type=int, default=0, help="serve: times an unanswered poll is sent again")
    parser.add_argument("--keep-alive-ms", type=int, default=0,
                        help="serve: a sync byte after this much silence between commands (0: none)")
    parser.add_argument("--parent-pid", type=int, default=0, help="rhythm: end when this process has ended")
    parser.add_argument("--link", default="", help="rhythm: a symbolic link to the terminal, for the station")
    parser.add_argument("--commands", default="", help="rhythm: a file of commands to run (transfer, cashout, "
                        "interrogate), removed once read")
    parser.add_argument("--tickets", default="", help="rhythm: a file that keeps the printed tickets from run to run")
    args = parser.parse_args()
    host = Host(args.gap_ms, args.timeout_ms)
    if args.mode == "serve":
        serve(host, args.retries, args.keep_alive_ms)
    elif args.mode == "transfer":
        print("PTY %s" % host.path, flush=True)
        host.exchange(b"\x80")
        time.sleep(1.0)
        transfer(host, args.address, args.cents, args.id, args.to_host)
    else:
        rhythm(host, args.address, args.rounds, args.parent_pid, args.link, args.commands, TicketBook(args.tickets))


if __name__ == "__main__":
    main()
