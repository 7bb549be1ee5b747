# Starts and stops Wine for a script.
#
# A Wine prefix serves one display at a time, so a checkout has two: "desktop" for the display that the user names in
# DISPLAY, and "headless" with an X server of its own. Scripts that overlap share a running prefix, each holding a
# shared lock on it; the last one to finish stops everything.

# Sets up the environment in which `wine` runs, until the calling script exits.
start_wine() {
    [[ -z ${QELUI_WINE_STARTED:-} ]] || return 0
    "$root/scripts/setup"

    wine_home=$root/build/wine/headless
    [[ -z ${DISPLAY:-} ]] || wine_home=$root/build/wine/desktop
    mkdir -p "$wine_home"
    export QELUI_WINE_STARTED=1 WINEPREFIX=$wine_home/prefix WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    [[ -n ${DISPLAY:-} ]] || WINEDLLOVERRIDES+=";winebrowser.exe=" # no test opens a browser
    export LC_ALL=C.UTF-8

    exec {wine_gate}>"$wine_home/gate.lock" {wine_users}>"$wine_home/users.lock"
    flock "$wine_gate"
    trap stop_wine EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    if flock --nonblock --exclusive "$wine_users"; then
        launch_wine_servers {wine_gate}>&- {wine_users}>&-
    fi
    flock --shared "$wine_users"
    flock --unlock "$wine_gate"
    export DISPLAY=${DISPLAY:-:$(<"$wine_home/display")}
}

stop_wine() {
    flock "$wine_gate"
    flock --unlock "$wine_users"
    if flock --nonblock --exclusive "$wine_users"; then
        stop_wine_servers
    fi
}

launch_wine_servers() (
    export WINEDEBUG=-all
    stop_wine_servers # left by a script that was killed
    if [[ -z ${DISPLAY:-} ]]; then
        launch_display
        export DISPLAY=:$(<"$wine_home/display")
    fi
    [[ -e $wine_home/prefix.ready ]] || create_prefix
    wineserver --persistent </dev/null &>"$wine_home/wine.log"
    # Wine's services start here, or they would inherit the first program's output and keep it open.
    wine cmd /c exit </dev/null &>>"$wine_home/wine.log"
)

stop_wine_servers() {
    if [[ -d $WINEPREFIX ]]; then
        wineserver --kill 2>/dev/null || true
        wineserver --wait
    fi
    if [[ -s $wine_home/display.pid ]]; then
        local pid
        pid=$(<"$wine_home/display.pid")
        if grep -qsx Xvfb "/proc/$pid/comm"; then
            kill "$pid"
            while grep -qs '^State:.[^Z]' "/proc/$pid/status"; do sleep 0.02; done
        fi
    fi
    rm -f "$wine_home/display.pid" "$wine_home/display"
}

launch_display() {
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$wine_home/display" </dev/null \
        &>"$wine_home/display.log" &
    echo $! >"$wine_home/display.pid"
    until [[ -s $wine_home/display ]]; do
        kill -0 $! 2>/dev/null || fail "Xvfb did not start; see $wine_home/display.log"
        sleep 0.02
    done
}

create_prefix() {
    announce "Creating a Wine prefix (once, about 15 seconds)"
    {
        wine wineboot --init
        # GDI+ looks for its fonts in the prefix only.
        cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
        # A crash prints a backtrace and ends the program.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
        wineserver --wait
    } </dev/null &>"$wine_home/prefix.log" || fail "the Wine prefix could not be made; see $wine_home/prefix.log"
    touch "$wine_home/prefix.ready"
}

# Copies its input, with the "at MODULE+OFFSET" lines of a crash report turned into functions and source lines.
name_stack_frames() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        line=${line%$'\r'}
        if [[ $line =~ ^\ +at\ Z:(.*(qel[a-z]*\.dll|\.exe))\+(0x[0-9a-f]+)$ ]]; then
            line="    at $(llvm-symbolizer-19 --obj="${BASH_REMATCH[1]//\\//}" --relative-address --no-inlines \
                --pretty-print --basenames $((BASH_REMATCH[3] - 1)) </dev/null)"
        fi
        printf '%s\n' "$line"
    done
}

# Runs a program. The status is the program's, once its last error line is out.
run_in_wine() {
    { "$@" 2>&1 >&3 3>&- | name_stack_frames >&2; } 3>&1
}
