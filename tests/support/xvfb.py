"""A private Xvfb server for the programs that need a real X display: the real-window test and the
start-up benchmark both start theirs here.

The server picks a free display number itself (-displayfd), so runs side by side on one machine
never collide, and it dies with the process that started it.
"""

import ctypes
import os
import select
import signal
import subprocess
import tempfile
import time


class XvfbError(Exception):
    pass


def die_with_parent():
    """For preexec_fn: should the starting process be killed outright (a CTest timeout, say), the
    child must not outlive it and pile up on a CI machine."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Xvfb:
    """A running server; `display` is its name (":N"). Stop it with stop() or a with block."""

    def __init__(self, screen="1280x1024x24", timeout=20):
        self._log = tempfile.TemporaryFile(mode="w+", prefix="xvfb-")
        read_end, write_end = os.pipe()
        # -noreset: the server keeps its state when its last client leaves, so that programs
        # started one after another all find the same server.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self._log,
            preexec_fn=die_with_parent)
        os.close(write_end)
        try:
            self.display = ":" + self._read_display_number(read_end, timeout)
        except XvfbError:
            self.stop()
            raise
        finally:
            os.close(read_end)

    def _read_display_number(self, read_end, timeout):
        text = b""
        deadline = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                raise XvfbError("Xvfb did not start: " + self.output())
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise XvfbError("Xvfb closed -displayfd without naming a display: "
                                    + self.output())
                text += chunk
        return text.decode().strip()

    def output(self):
        """What the server has written to its standard error so far."""
        self._log.flush()
        self._log.seek(0)
        return self._log.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
