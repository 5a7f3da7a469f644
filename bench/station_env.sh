# Sourced by the bench scripts: the station's environment as the run command
# (scripts/run-station.sh) sets it for the run folder RUN. Ending a bench run
# never reboots the machine, nor does the station set the machine's clock.
export TERMINAL_PORT=6000 TERMINAL_SSH_PORT=22 WORKING_DIR="$RUN/assets" OLD_GAMES_DIR="$RUN/games"
export DB_SRV= DB_UNAME= DB_PASS= LOG_FILENAME="$RUN/logs/bench" STATION_DEMO_MASTER_DB=1
export DISABLE_REBOOT_ON_EXIT=1 OWNS_SYSTEM_CLOCK=0
# A machine with no sound device: SDL's silent driver, as the run command
# chooses (ALSA's device watch would wake the station several times a second).
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -d /dev/snd ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
  export SDL_AUDIODRIVER=dummy
fi
