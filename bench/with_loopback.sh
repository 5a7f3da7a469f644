#!/bin/bash
# Runs a command in a fresh network namespace (unshare -n) once its loopback
# is up.
ip link set lo up && exec "$@"
