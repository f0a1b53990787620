"""A program started on the slave side of a pseudo-terminal of its own, as
in a terminal window: the session's leader, its controlling terminal the
pty, standard input, output and error all on it."""
import fcntl
import os
import termios


def start_on_terminal(binary, arguments, env):
    """Returns the master side's descriptor, the child's pid and the
    slave side's name."""
    master, terminal = os.openpty()
    name = os.ttyname(terminal)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(terminal, termios.TIOCSCTTY, 0)
        for standard in 0, 1, 2:
            os.dup2(terminal, standard)
        os.execve(binary, [binary, *arguments], env)
    os.close(terminal)
    return master, pid, name
