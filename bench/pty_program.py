"""A program on a pseudo-terminal of its own: keys written to it, everything it sends read
back, and its CPU time and memory taken from the kernel while it runs."""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time


def _cpu_clock(pid: int) -> int:
    # The process-wide CPU clock of another process (CPUCLOCK_SCHED), in nanoseconds.
    return ((~pid) << 3) | 2


class ProgramEnded(Exception):
    pass


class PtyProgram:
    def __init__(self, argv: list[str], cwd: str, env: dict[str, str], cols: int = 80, rows: int = 25):
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.started = time.monotonic()
        pid = os.fork()
        if pid == 0:
            os.close(master)
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            os.close(slave)
            try:
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid = pid
        self.argv = argv
        self.master = master
        # Kept open to see how much input the program has not read yet.
        self.slave = slave
        self.exit_status = None
        # When each piece of the answer to the last key came, in seconds after the key, and
        # its size: what a slow line behind the pseudo-terminal would have to carry.
        self.timeline: list[tuple[float, int]] = []
        self._sent_at = 0.0

    # ---- what the program sends

    def read_available(self, timeout: float) -> bytes:
        """Everything the program sent within timeout seconds of the last byte."""
        out = bytearray()
        while True:
            ready, _, _ = select.select([self.master], [], [], timeout)
            if not ready:
                return bytes(out)
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return bytes(out)
            if not chunk:
                return bytes(out)
            self.timeline.append((time.monotonic() - self._sent_at, len(chunk)))
            out += chunk

    # ---- state of the process

    def cpu_ns(self) -> int:
        return time.clock_gettime_ns(_cpu_clock(self.pid))

    def _state(self) -> str:
        with open(f"/proc/{self.pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]

    def _unread_input(self) -> int:
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def peak_memory_kib(self) -> int:
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def read_bytes(self) -> int:
        """Bytes the process has read so far, from any file."""
        with open(f"/proc/{self.pid}/io") as io:
            for line in io:
                if line.startswith("rchar:"):
                    return int(line.split()[1])
        return 0

    def idle(self, has_read: int) -> bool:
        """Has read all its input, at least has_read bytes in all, and sleeps. Bytes written
        to the pseudo-terminal reach its input only a moment later, so that nothing unread
        is no proof that the program has taken them."""
        return self._unread_input() == 0 and self.read_bytes() >= has_read and self._state() == "S"

    # ---- driving it

    def settle(self, quiet: float = 0.003, at_least: float = 0.0, has_read: int = 0) -> tuple[bytes, float, float]:
        """Reads until the program has read has_read bytes in all and taken its input, sleeps, has sent nothing for `quiet`
        seconds and has used no CPU meanwhile, and `at_least` seconds have passed. Returns
        what it sent and when its first and its last byte came (seconds from now, 0 when
        none came)."""
        out = bytearray()
        start = time.monotonic()
        first = last = 0.0
        while True:
            before = self.cpu_ns()
            chunk = self.read_available(quiet)
            if chunk:
                last = time.monotonic() - start
                first = first or last
                out += chunk
                continue
            if time.monotonic() - start < at_least:
                continue
            if self._state() == "Z":
                raise ProgramEnded(f"{self.argv[0]} ended while it was expected to answer")
            if self.idle(has_read) and self.cpu_ns() == before:
                return bytes(out), first, last

    def send(self, data: bytes) -> None:
        os.write(self.master, data)

    def key(self, data: bytes, at_least: float = 0.0) -> tuple[bytes, int, float]:
        """Sends one key and waits for its answer (at least `at_least` seconds, for keys the
        program answers only after a delay): the bytes sent back, the CPU time in ns, and the
        seconds until the first byte came."""
        before = self.cpu_ns()
        has_read = self.read_bytes() + len(data)
        self.timeline = []
        self._sent_at = time.monotonic()
        self.send(data)
        out, first, _ = self.settle(at_least=at_least, has_read=has_read)
        return out, self.cpu_ns() - before, first

    def repaint(self) -> tuple[bytes, int]:
        """A window-size signal without a change of size: the program draws everything anew."""
        before = self.cpu_ns()
        os.kill(self.pid, signal.SIGWINCH)
        out, _, _ = self.settle(at_least=0.02)
        return out, self.cpu_ns() - before

    def wait_exit(self, timeout: float = 10.0) -> int | None:
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.read_available(0.01)
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.exit_status = os.waitstatus_to_exitcode(status)
                return self.exit_status
        return None

    def close(self) -> None:
        if self.exit_status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
        os.close(self.master)
        os.close(self.slave)
