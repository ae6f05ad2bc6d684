# Sourced after wine-env.sh: the PDF printers of this tree. Starts cupsd when
# none runs (it is shared by everyone on the machine; a running one is
# reused), and makes two cups-pdf queues named after this tree, whose PDF
# files land in build/print-out/. The first becomes Wine's default printer
# through LPDEST, for this tree's Wine runs only: the system's default and
# other queues are left alone. ROOT must be the project's top folder.

# The queue names: "Kaldo" and a short tag of the tree's path, so that two
# trees on one machine never share a queue.
kaldo_print_names() {
    local tag
    tag=$(printf '%s' "$ROOT" | cksum | cut -d' ' -f1)
    KALDO_PRINT_QUEUE="Kaldo$tag"
    KALDO_PRINT_QUEUE2="Kaldo${tag}b"
    KALDO_PRINT_OUT="$ROOT/build/print-out/first"
    KALDO_PRINT_OUT2="$ROOT/build/print-out/second"
    export KALDO_PRINT_QUEUE KALDO_PRINT_QUEUE2 KALDO_PRINT_OUT KALDO_PRINT_OUT2
}

# One cups-pdf queue: its own settings file (a queue "cups-pdf:/NAME" reads
# /etc/cups/cups-pdf-NAME.conf) with its output folder.
kaldo_print_queue_one() {
    local queue=$1 out=$2 sudo=$3
    mkdir -p "$out"
    chmod 0777 "$out" 2>/dev/null || true
    local conf="/etc/cups/cups-pdf-$queue.conf"
    local want
    want=$(printf 'Out %s\nLabel 2\nGrp lpadmin\nDecodeHexStrings 1\n' "$out")
    if [ "$(cat "$conf" 2>/dev/null)" != "$want" ]; then
        printf '%s\n' "$want" | $sudo tee "$conf" >/dev/null
    fi
    if ! lpstat -v "$queue" >/dev/null 2>&1; then
        # (lpadmin warns that drivers are deprecated; the queue works.)
        $sudo lpadmin -p "$queue" -E -v "cups-pdf:/$queue" \
            -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null || return 1
    fi
    $sudo cupsenable "$queue" 2>/dev/null || true
    $sudo cupsaccept "$queue" 2>/dev/null || true
}

# lpstat -r exits 0 either way; only its words tell.
kaldo_cups_running() {
    [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

# Returns non-zero when printing cannot be set up (no CUPS installed).
kaldo_print_queue() {
    kaldo_print_names
    command -v lpadmin >/dev/null 2>&1 || return 1
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! kaldo_cups_running; then
        $sudo /usr/sbin/cupsd
        for _ in $(seq 1 50); do
            kaldo_cups_running && break
            sleep 0.1
        done
    fi
    kaldo_print_queue_one "$KALDO_PRINT_QUEUE" "$KALDO_PRINT_OUT" "$sudo" || return 1
    kaldo_print_queue_one "$KALDO_PRINT_QUEUE2" "$KALDO_PRINT_OUT2" "$sudo" || return 1
    export LPDEST="$KALDO_PRINT_QUEUE"
    export PRINTER="$KALDO_PRINT_QUEUE"
}
