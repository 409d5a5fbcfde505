# Sourced by ./play and scripts/deps.sh: shows how far a long step is, briefly. On a terminal one line is
# rewritten in place; elsewhere (a log, CI) a line at each quarter. Every line of the step goes to a log
# file, which is printed when the step fails.

# Reads the tool's output on stdin; $1 labels the line, $2 is the log, $3 the kind of output ("make" or
# "apt" with APT::Status-Fd=1).
progress_show() {
    local label=$1 log=$2 kind=$3 line pct text last=-1 shown=0
    : >"$log"
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        pct="" text=""
        case $kind in
        make)
            if [[ $line =~ ^\[\ *([0-9]+)%\]\ (Building|Linking)\  ]]; then
                pct=${BASH_REMATCH[1]} text=${line##* } text=${text##*/}
            fi
            ;;
        apt)
            if [[ $line =~ ^(dl|pm)status:([^:]*):([0-9]+)[^:]*:(.*)$ ]]; then
                pct=${BASH_REMATCH[3]} text=${BASH_REMATCH[4]}
                [ "${BASH_REMATCH[1]}" = dl ] && text="downloading: $text"
            fi
            ;;
        esac
        [ -n "$pct" ] || continue
        if [ -t 2 ]; then
            local width=$(( $(tput cols 2>/dev/null || echo 80) - ${#label} - 8 ))
            [ "$width" -gt 10 ] || width=10
            printf '\r\033[K%s %3d%% %s' "$label" "$pct" "${text:0:$width}" >&2
            shown=1
        elif [ $(( pct / 25 )) -gt $(( last / 25 )) ] || [ "$last" -lt 0 ]; then
            printf '%s %3d%%\n' "$label" "$pct" >&2
        fi
        last=$pct
    done
    if [ $shown -eq 1 ]; then printf '\r\033[K%s done\n' "$label" >&2; fi
    return 0
}

# Runs "$@" with its output shown by progress_show; on failure prints the end of the log and fails too.
progress_run() {
    local label=$1 log=$2 kind=$3
    shift 3
    local status=0
    { "$@" 2>&1 || echo "progress-status:$?"; } | progress_show "$label" "$log" "$kind"
    if grep -q '^progress-status:' "$log"; then
        status=$(sed -n 's/^progress-status://p' "$log" | tail -1)
        echo "$label failed (exit $status); the last lines of $log:" >&2
        grep -v '^progress-status:' "$log" | tail -40 >&2
        return "$status"
    fi
    return 0
}
