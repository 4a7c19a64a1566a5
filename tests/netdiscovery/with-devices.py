#!/usr/bin/python3
"""with-devices.py COMMAND ...

Runs the command with two network devices within reach, and ends with its status. Expects to be inside a new network
namespace.

    lan  198.51.100.1/24, fe80::1  <-- veth -->  198.51.100.10  a scanner that supports TWAIN
                                                 198.51.100.11  one that does not

The devices are Debian's python3-zeroconf. They run on threads of this process, in a second network namespace, so they
cannot outlive it. Nothing about the network changes while the command runs, and no route leads anywhere else.
"""

import concurrent.futures
import contextlib
import ctypes
import os
import socket
import subprocess
import sys
import time

import zeroconf

CLONE_NEWNET = 0x40000000
GROUP = ("224.0.0.251", 5353)
HOST = "198.51.100.1"
DEVICES = {
    "198.51.100.10": {"mac": "0206001A2B3C", "twain": "true"},
    "198.51.100.11": {"mac": "0206001A2B3D", "twain": "false"},
}


class Responder(zeroconf.Zeroconf):
    """Answers from its own address, and not from the first one of the interface that the devices share."""

    def async_send(self, out, addr=None, port=GROUP[1], v6_flow_scope=(), transport=None):
        super().async_send(out, addr, port, v6_flow_scope)


# Tests that run side by side send the very same bytes, and each wants its answer.
zeroconf._core.AsyncListener.suppress_duplicate_packet = lambda *_: False


def ip(*commands):
    subprocess.run(["ip", "-batch", "-"], input="\n".join(commands), text=True, check=True)


def start_device(address, mac, twain):
    name = "scanner" + address.split(".")[-1]
    services = {
        "_host-config._udp.local.": {
            "ADAPTERNAME": "1 Brixelo 9000",
            "MACUAA": mac,
            "IPADDRESS": f"1 {address}",
            "IPNETMASK": "1 255.255.255.0",
        },
        "_network-scan._tcp.local.": {"twain_supported": twain},
    }
    responder = Responder(interfaces=[address])
    for kind, properties in services.items():
        info = zeroconf.ServiceInfo(kind, f"{name}.{kind}", port=80, properties=properties, server=f"{name}.local.",
                                    parsed_addresses=[address, "fe80::" + address.split(".")[-1]])
        # Without the seconds of probing and announcing that a registration takes.
        responder.registry.async_add(info)
    return responder


def start_devices():
    """A network namespace belongs to a thread, and passes to the threads and processes that it starts."""
    if ctypes.CDLL(None, use_errno=True).unshare(CLONE_NEWNET) != 0:
        raise OSError(ctypes.get_errno(), "no second network namespace")
    ip(f"link add devices type veth peer name lan netns {os.getpid()}",
       *(f"address add {address}/24 dev devices" for address in DEVICES),
       "link set devices up")
    return [start_device(address, **details) for address, details in DEVICES.items()]


def wait_for_devices():
    query = zeroconf.DNSOutgoing(0)
    query.add_question(zeroconf.DNSQuestion("_host-config._udp.local.", 12, 1))
    silent = set(DEVICES)
    deadline = time.monotonic() + 60
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as asker:
        asker.settimeout(0.1)
        while silent:
            if time.monotonic() > deadline:
                sys.exit(f"no answer from {silent}")
            asker.sendto(query.packets()[0], GROUP)
            with contextlib.suppress(TimeoutError):
                while silent:
                    silent.discard(asker.recvfrom(9000)[1][0])


def main():
    if [name for _, name in socket.if_nameindex()] != ["lo"]:
        sys.exit("this network namespace is not a new one")

    with concurrent.futures.ThreadPoolExecutor(1) as thread:
        responders = thread.submit(start_devices).result()
    try:
        # An IPv6 address of the system's own making would turn up only after a while.
        ip("link set lan addrgenmode none",
           f"address add {HOST}/24 dev lan",
           "address add fe80::1/64 dev lan nodad",
           "link set lan up",
           "route add 224.0.0.0/4 dev lan")
        wait_for_devices()
        return subprocess.call(sys.argv[1:])
    finally:
        for responder in responders:
            # Nobody is left to hear a goodbye.
            responder.registry.async_remove(responder.registry.async_get_service_infos())
            responder.close()


if __name__ == "__main__":
    sys.exit(main())
