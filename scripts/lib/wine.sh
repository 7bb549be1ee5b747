# Starts and stops Wine for a script.
#
# A Wine prefix serves one display at a time, so a checkout has two: "desktop" for the display that the user names in
# DISPLAY, and "headless" with an X server of its own. Tests that CTest runs side by side each claim the first free
# one of the numbered slots under QELUI_WINE_SLOTS, with a prefix and an X server of the slot's own, and hold it while
# they run. Scripts that overlap share a running prefix, each holding a shared lock on it; the last one to
# finish stops everything. Every prefix is a copy of one made once, whose files of Wine's own it links to.

# Sets up the environment in which `wine` runs, until the calling script exits.
start_wine() {
    if [[ -n ${QELUI_WINE_STARTED:-} ]]; then
        wine_home=$QELUI_WINE_STARTED # by the script that runs this one
        return 0
    fi
    "$root/scripts/setup"

    wine_home=$root/build/wine/headless
    if [[ -n ${DISPLAY:-} ]]; then
        wine_home=$root/build/wine/desktop
    elif [[ -n ${QELUI_WINE_SLOTS:-} ]]; then
        claim_wine_slot
    fi
    # The X server of our own holds no resources; see the file.
    [[ -n ${DISPLAY:-} ]] || export XENVIRONMENT=$root/scripts/lib/x-resources
    mkdir -p "$wine_home"
    export QELUI_WINE_STARTED=$wine_home WINEPREFIX=$wine_home/prefix WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
    [[ -n ${DISPLAY:-} ]] || WINEDLLOVERRIDES+=";winebrowser.exe=" # no test opens a browser
    export LC_ALL=C.UTF-8
    # The gallery takes its pictures from the X server, as a user sees the screen, through this reader.
    export QELUI_SCREEN_READER=$root/scripts/lib/read-x-screen

    exec {wine_gate}>"$wine_home/gate.lock" {wine_users}>"$wine_home/users.lock"
    # The programs and the processes that Wine starts for them must not hold the locks: one that outlived a killed
    # script would keep its users' lock for good.
    export QELUI_WINE_LOCKS="$wine_gate $wine_users ${wine_claim:-}"
    wait_for_lock "$wine_gate"
    trap stop_wine EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    # A display that has gone, or whose number another server now has, is no display of ours: start anew, although
    # scripts that still run on it lose it (they say so).
    if flock --nonblock --exclusive "$wine_users" || { [[ -z ${DISPLAY:-} ]] && ! own_display_runs; }; then
        launch_wine_servers
    fi
    flock --shared "$wine_users"
    flock --unlock "$wine_gate"
    if [[ -n ${DISPLAY:-} ]]; then
        unset QELUI_WINE_DISPLAY
    else
        # The server of our own, which the programs of this script and of those that it runs use.
        export DISPLAY=:$(<"$wine_home/display") QELUI_WINE_DISPLAY=:$(<"$wine_home/display")
    fi
}

stop_wine() {
    if [[ -n ${wine_program:-} ]]; then
        kill "$wine_program" 2>/dev/null || true
    fi
    wait_for_lock "$wine_gate"
    flock --unlock "$wine_users"
    if flock --nonblock --exclusive "$wine_users"; then
        stop_wine_servers
    fi
}

# Under QELUI_WINDOW_MANAGER=twm, the X server of a slot's own gets a window manager before Wine starts on it, so that
# programs meet what a user with one meets: frames that the manager stacks above windows, and the order it gives them.
# It lives as long as the server; a slot's server is shared with no other script meanwhile.
start_window_manager() {
    [[ -n ${wine_claim:-} ]] ||
        fail "a window manager runs only on an X server of a slot of our own; set QELUI_WINE_SLOTS and unset DISPLAY"
    # twm ends at once when a font that its configuration names, or its default, is missing; the X server has "fixed"
    # built in. Without a place of their own, twm waits for a click to place each new window.
    local -r config=$root/build/twmrc font=fixed
    [[ -n $(xlsfonts -fn "$font" 2>/dev/null) ]] || fail "the X server $DISPLAY has no font \"$font\" for twm"
    mkdir -p "$root/build"
    {
        local item
        for item in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do echo "$item \"$font\""; done
        echo 'UsePPosition "on"'
        # twm reads no hint that a window wants no border, which the dialogs' windows without a frame give; managers
        # that do leave them bare, and so does twm given the border of the window itself.
        echo ClientBorderWidth
        echo RandomPlacement
        echo NoGrabServer
    } >"$config.new"
    mv -f "$config.new" "$config"
    # twm marks the screen once it manages it; a mark that an earlier twm left would be taken for that.
    local -r mark=_MIT_PRIORITY_COLORS
    xprop -root -remove "$mark" 2>/dev/null
    LC_ALL=C twm -display "$DISPLAY" -f "$config" </dev/null &>"$wine_home/twm.log" &
    local -r pid=$! longest_start=30
    echo "$pid $(process_start "$pid")" >"$wine_home/twm.pid"
    local -r tries=$((longest_start * 50))
    local try
    for ((try = 0; try < tries; ++try)); do
        xprop -root "$mark" 2>/dev/null | grep -q = && return 0
        kill -0 "$pid" 2>/dev/null || fail "twm ended at start; see $wine_home/twm.log"
        sleep 0.02
    done
    fail "twm did not take the screen $DISPLAY in ${longest_start} s; see $wine_home/twm.log"
}

# Ends the window manager of the slot, if it has one; only the process that was started, not one that has its number.
stop_window_manager() {
    [[ -s $wine_home/twm.pid ]] || return 0
    local pid started try
    read -r pid started <"$wine_home/twm.pid"
    if [[ -n $started ]] && process_is "$pid" "$started"; then
        kill "$pid" 2>/dev/null || true
        local -r tries=250 # 5 s
        for ((try = 0; try < tries; ++try)); do
            process_is "$pid" "$started" || break
            sleep 0.02
        done
        ((try < tries)) || kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$wine_home/twm.pid"
}

# Sets wine_home to the first slot under QELUI_WINE_SLOTS that no other script holds, and holds it until this one
# exits. As many slots are made as scripts run at once.
claim_wine_slot() {
    local -r longest_wait=600 most_slots=64
    local slot waited
    mkdir -p "$QELUI_WINE_SLOTS"
    for ((waited = 0; waited < longest_wait; ++waited)); do
        for ((slot = 0; slot < most_slots; ++slot)); do
            exec {wine_claim}>"$QELUI_WINE_SLOTS/slot-$slot.lock"
            if flock --nonblock --exclusive "$wine_claim"; then
                wine_home=$QELUI_WINE_SLOTS/$slot
                return 0
            fi
            exec {wine_claim}>&-
        done
        sleep 1
    done
    fail "no slot of Wine under $QELUI_WINE_SLOTS came free in ${longest_wait} s"
}

# Takes a lock that is held only while Wine starts or stops, which takes seconds.
wait_for_lock() {
    local -r longest_start=120
    flock --timeout "$longest_start" "$1" || fail "Wine has been starting or stopping for ${longest_start} s in $wine_home"
}

launch_wine_servers() (
    # The servers outlive this script, so they must not hold its locks.
    for lock in ${QELUI_WINE_LOCKS:-}; do exec {lock}>&-; done
    export WINEDEBUG=-all
    stop_wine_servers # left by a script that was killed, or on a display that is gone
    if [[ -z ${DISPLAY:-} ]]; then
        launch_display
        export DISPLAY=:$(<"$wine_home/display")
        [[ ${QELUI_WINDOW_MANAGER:-} != twm ]] || start_window_manager
    fi
    if [[ ! -e $wine_home/prefix.ready ]]; then
        make_template_prefix
        copy_template_prefix
    fi
    [[ -e $wine_home/prefix.gallery-frames ]] || draw_gallery_tests_frames
    [[ -e $wine_home/prefix.bench-windows ]] || leave_bench_windows_to_wine
    local status=0
    wineserver --persistent </dev/null &>"$wine_home/wine.log" || status=$?
    ((status == 0)) || fail_with_wine_log "Wine's server did not start (status $status)"
    # Wine's services, and the desktop process that the first window starts, inherit the standard error of the
    # program that starts them, and keep it open. They start here, writing to the log.
    wine rundll32.exe user32.dll,GetDesktopWindow </dev/null &>>"$wine_home/wine.log" || status=$?
    ((status == 0)) || fail_with_wine_log "Wine's desktop did not start (status $status)"
)

# Fails with what Wine wrote while it started, which would otherwise stay in its log.
fail_with_wine_log() {
    local -r lines=20
    {
        echo "${0##*/}: $1; the end of $wine_home/wine.log:"
        tail -n "$lines" "$wine_home/wine.log" | sed 's/^/    /'
    } >&2
    exit 1
}

stop_wine_servers() {
    if [[ -d $WINEPREFIX ]]; then
        wineserver --kill 2>/dev/null || true
        local -r longest_stop=60
        timeout "$longest_stop" wineserver --wait || echo "${0##*/}: Wine's server did not stop in ${longest_stop} s" >&2
    fi
    stop_window_manager
    # Only the server that this checkout started: its process number may since have gone to another process, even
    # to another checkout's server on the same display number, while this one waits for it to end.
    if own_display_runs; then
        local pid started
        read -r pid started <"$wine_home/display.pid"
        kill "$pid"
        local -r tries=500 # 10 s
        for ((try = 0; try < tries; ++try)); do
            process_is "$pid" "$started" || break
            sleep 0.02
        done
        ((try == tries)) && process_is "$pid" "$started" && kill -KILL "$pid"
    fi
    rm -f "$wine_home/display.pid" "$wine_home/display"
}

# When the process PID started, in clock ticks since boot; fails for a process that has gone or is a zombie.
process_start() {
    local stat
    { stat=$(<"/proc/$1/stat"); } 2>/dev/null || return 1
    # The fields after the command's name, which is in parentheses: the state first, the start time twentieth.
    local -a fields
    read -r -a fields <<<"${stat##*) }"
    [[ ${fields[0]} != Z ]] || return 1
    echo "${fields[19]}"
}

# Whether PID is still the process that started at STARTED, and not one that has taken its number since.
process_is() {
    local now
    now=$(process_start "$1") && [[ $now == "$2" ]]
}

# Starts an X server on the first display number that no server holds. The number is told once the server listens,
# ended by a line break; the server and its start time are noted, so that neither a later process that gets its
# process number nor a later server that gets its display number is taken for it.
launch_display() {
    local -r display=$wine_home/display
    rm -f "$display" "$display.pid"
    # Made here, as the server's redirection is made by a child that may not have run when the loop first reads.
    : >"$display.new"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$display.new" </dev/null \
        &>"$display.log" &
    local -r pid=$! longest_start=30
    local started
    started=$(process_start "$pid") || fail "Xvfb did not start; see $display.log"
    echo "$pid $started" >"$display.pid"
    local -r tries=$((longest_start * 50))
    for ((try = 0; try < tries; ++try)); do
        # A line is read whole only once its line break is there.
        local number
        IFS= read -r number <"$display.new" && break
        process_is "$pid" "$started" || fail "Xvfb did not start; see $display.log"
        sleep 0.02
    done
    ((try < tries)) || fail "Xvfb did not tell its display in ${longest_start} s; see $display.log"
    # Readers of the display file find it whole or not at all.
    mv "$display.new" "$display"
}

# Whether the X server that this checkout started still runs and serves the display that its display file names. A
# display file can outlive its server, and another checkout's server can take over the number, or a process the
# server's process number.
own_display_runs() {
    [[ -s $wine_home/display.pid && -s $wine_home/display ]] || return 1
    local pid started display socket sockets
    read -r pid started <"$wine_home/display.pid"
    display=$(<"$wine_home/display")
    [[ -n $started ]] && process_is "$pid" "$started" && grep -qsx Xvfb "/proc/$pid/comm" || return 1
    sockets=$(readlink "/proc/$pid"/fd/* 2>/dev/null) || true
    # The sockets on which a server listens for the display, and whether that server holds one of them.
    for socket in $(awk -v path="/tmp/.X11-unix/X$display" '$6 == "01" && ($8 == path || $8 == "@" path) { print $7 }' \
        /proc/net/unix); do
        [[ $sockets != *"socket:[$socket]"* ]] || return 0
    done
    return 1
}

# Makes the prefix that the others copy, once for the checkout; scripts that need it meanwhile wait for it.
make_template_prefix() (
    wine_home=$root/build/wine/template
    mkdir -p "$wine_home"
    exec {lock}>"$wine_home/make.lock"
    local -r longest_make=300
    flock --timeout "$longest_make" "$lock" ||
        fail "the Wine prefix in $wine_home has been in the making for ${longest_make} s"
    [[ ! -e $wine_home/prefix.ready ]] || exit 0
    export WINEPREFIX=$wine_home/prefix
    rm -rf "$WINEPREFIX"
    create_prefix
    draw_gallery_tests_frames
    leave_bench_windows_to_wine
    touch "$wine_home/prefix.ready"
)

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
}

# A copy of the template's prefix. Wine writes its own programs and libraries only when it updates a prefix, and they
# take nearly all the room, so the copy links to them; every other file (the registry, settings, fonts) is its own.
copy_template_prefix() {
    local -r template=$root/build/wine/template/prefix
    local -r programs='.*\.(acm|cpl|dll|drv|exe|ocx|sys|tlb)'
    rm -rf "$WINEPREFIX"
    {
        cp --archive --link "$template" "$WINEPREFIX"
        local file
        while IFS= read -r -d '' file; do
            cp --archive --remove-destination "$template/$file" "$WINEPREFIX/$file"
        done < <(cd "$template" && find . -type f -regextype posix-extended -not -iregex "$programs" -print0)
    } &>"$wine_home/prefix.log" || fail "the Wine prefix could not be copied; see $wine_home/prefix.log"
    touch "$wine_home/prefix.ready" "$wine_home/prefix.gallery-frames"
    # A template made before the bench's setting lacks it, and so does its copy until it gets it of its own.
    [[ ! -e $root/build/wine/template/prefix.bench-windows ]] || touch "$wine_home/prefix.bench-windows"
}

# No window manager draws the windows' frames, so Wine draws them for the gallery's tests, which drag a frame's corner
# to size a window as a user does on Windows. Only there: the other programs keep the windows they have been tested
# with, whose frames nothing draws. A prefix made before gets it once, and loses the setting for every program that an
# earlier form of this step gave it.
draw_gallery_tests_frames() {
    {
        wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f || true
        wine reg add 'HKCU\Software\Wine\AppDefaults\gallery_tests.exe\X11 Driver' /v Decorated /t REG_SZ /d N /f
        wineserver --wait
    } </dev/null &>>"$wine_home/prefix.log" || fail "Wine could not be told to draw frames; see $wine_home/prefix.log"
    rm -f "$wine_home/prefix.frames"
    touch "$wine_home/prefix.gallery-frames"
}

# Hiding a window that a window manager would manage, Wine waits for one to withdraw it: 2 s on the X servers that the
# scripts start, which have none. Every dialog that the bench closes would cost that wait, the system's as well as the
# library's, and a figure that compares the two would measure the wait alone. So Wine manages the bench's windows
# itself. A prefix made before gets it once.
leave_bench_windows_to_wine() {
    {
        wine reg add 'HKCU\Software\Wine\AppDefaults\bench.exe\X11 Driver' /v Managed /t REG_SZ /d N /f
        wineserver --wait
    } </dev/null &>>"$wine_home/prefix.log" ||
        fail "Wine could not be told to manage the bench's windows; see $wine_home/prefix.log"
    touch "$wine_home/prefix.bench-windows"
}

# Copies its input, with the "at MODULE+OFFSET" lines of a crash report turned into functions and source lines.
name_stack_frames() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        line=${line%$'\r'}
        if [[ $line =~ ^\ +at\ Z:(.*(qel[a-z]*\.dll|\.exe))\+(0x[0-9a-f]+)$ ]]; then
            # The call is the byte before the return address. Written in hex, as a decimal address past 2^63 would
            # come out negative and read as an option.
            local call
            printf -v call '0x%x' $((BASH_REMATCH[3] - 1))
            line="    at $(llvm-symbolizer-19 --obj="${BASH_REMATCH[1]//\\//}" --relative-address --no-inlines \
                --pretty-print --basenames "$call" </dev/null)"
        fi
        printf '%s\n' "$line"
    done
}

# Runs a program, and answers its status once it has ended and its last error line is out.
#
# The run waits for the program itself, not for the end of its output: whatever Wine starts for the program inherits
# its standard error and may keep it open. So the error lines go through a file, read until the program has ended. A
# program whose display goes away is ended at once; it would otherwise hang.
#
# A Windows program of the build, `wine PROGRAM.exe`, runs through wait_for_exit.exe beside it, whose status is the
# program's own as Windows tells it. Wine's server kills a process that is still leaving half a second after its
# program has ended, which a busy machine makes it, and its status would read as killed.
run_in_wine() {
    local errors status=0 reader watcher program=
    if [[ $1 == wine && ${2:-} == /*.exe && -e ${2%/*}/wait_for_exit.exe && ${2##*/} != wait_for_exit.exe ]]; then
        program=$2
        set -- wine "${program%/*}/wait_for_exit.exe" "Z:${program//\//\\}" "${@:3}"
    fi
    # Once this checkout's server has gone, another checkout's may have its number: a program started now would run
    # on that one.
    if on_own_display && ! own_display_serves; then
        echo "${0##*/}: the display $DISPLAY has gone; not starting ${1##*/}" >&2
        return 1
    fi
    errors=$(mktemp)
    (
        for lock in ${QELUI_WINE_LOCKS:-}; do exec {lock}>&-; done
        exec "$@"
    ) <&0 2>"$errors" &
    wine_program=$!
    tail --follow --pid="$wine_program" --sleep-interval=0.1 --lines=+1 "$errors" | name_stack_frames >&2 &
    reader=$!
    local name=$1
    [[ $1 != wine || -z ${2:-} ]] || name=$2
    [[ -z $program ]] || name=$program
    # Only while the program runs, and only on a server of our own: a watcher that had ended long ago would have left
    # its process number to some other process.
    if on_own_display; then
        watch_display "$wine_program" "$name" &
        watcher=$!
    fi
    wait "$wine_program" || status=$?
    wine_program=
    [[ -z ${watcher:-} ]] || kill "$watcher" 2>/dev/null || true
    wait "$reader" ${watcher:-} 2>/dev/null || true
    rm -f "$errors"
    return "$status"
}

# Whether the programs run on the X server that this checkout started, not on a display that the user named.
on_own_display() {
    [[ -n ${QELUI_WINE_DISPLAY:-} && ${DISPLAY:-} == "$QELUI_WINE_DISPLAY" ]]
}

# Whether the server of our own that DISPLAY names still serves it: once it has gone, the display file names the one
# that a later script started, or none.
own_display_serves() {
    own_display_runs && [[ $DISPLAY == ":$(cat "$wine_home/display" 2>/dev/null)" ]]
}

# Ends the program PID when the X server that this checkout started for it has gone, and says so.
watch_display() {
    while sleep 0.2; do
        if ! own_display_serves; then
            echo "${0##*/}: the display $DISPLAY has gone; ending ${2##*/}" >&2
            kill "$1" 2>/dev/null || true
            return
        fi
    done
}
