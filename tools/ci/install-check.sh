#!/usr/bin/env bash
# Installs the release programs into a scratch prefix and starts each
# installed program once offscreen, to see that it finds its library, its
# panel pictures and its settings from the installed layout alone:
#     tools/ci/install-check.sh <release build> <test build>
# The test build lends the fake panel, the helper that compiles the sample
# and the prompt answerer that Qt loads into the programs: it writes each
# message box as "prompt: <text>" and answers it, presses the button named
# by QV_TEST_PRESS, and closes the windows once all is calm, so that every
# program ends on its own. A program passes when it ends with 0 and asked
# nothing.
set -euo pipefail
release=$(realpath "$1")
tests=$(realpath "$2")/tests
scratch=$(mktemp -d)
fake_panel_pid=""
cleanup() {
    [ -n "$fake_panel_pid" ] && kill "$fake_panel_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

prefix=$scratch/prefix
data=$prefix/share/qv5200
cmake --install "$release" --prefix "$prefix" >/dev/null
# The shipped settings name no device: here they name the fake panel's, so a
# download shows that the tool reads the settings of its installation.
printf '[Usb]\nDevices=1209:0001\n' >"$prefix/etc/xdg/QV5200/loader.ini"

# A clean user: no settings of the developer's, a runtime folder of its own.
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/run XDG_CONFIG_DIRS=$scratch/no-config
unset XDG_CONFIG_HOME QV_LIBRARY_DIR QV5200_LOADER_SETTINGS
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

project=$scratch/demo/demo.QVP
mkdir -p "$scratch/demo"
cp "$release/examples/demo/demo.QVP" "$project"
ASAN_OPTIONS=detect_leaks=0 QV_LIBRARY_DIR=$data/lib "$tests/qv_compile_project" "$project"

failed=0
# run <name> <program> <arguments...>
run() {
    local name=$1 status=0
    shift
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=$tests/install-plugins QT_QPA_GENERIC_PLUGINS=qvpromptanswer \
        QV_TEST_CLOSE_MS=1000 timeout 120 "$@" >"$scratch/$name.out" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -q '^prompt: ' "$scratch/$name.out"; then
        echo "install check: $name ended with status $status; its prompts and output:" >&2
        cat "$scratch/$name.out" >&2
        failed=1
    fi
}

run editor "$prefix/bin/QV5200" "$project"
run simulator "$prefix/bin/QVGui" 1 "$scratch/demo/demo.bin~" 0 kd2207.bmp
# The download tool as the editor starts it, its link the fake panel, its
# download button (1021) pressed once.
"$tests/fake-panel" "$scratch/panel.sock" >"$scratch/fake-panel.out" 2>&1 &
fake_panel_pid=$!
# A fake panel that ends before it serves fails the check rather than hang it.
until grep -q serving "$scratch/fake-panel.out" 2>/dev/null; do
    if ! kill -0 "$fake_panel_pid" 2>/dev/null; then
        echo "install check: the fake panel ended before it served; its output:" >&2
        cat "$scratch/fake-panel.out" >&2
        exit 1
    fi
    sleep 0.1
done
QV_LOADER_FAKE_PANEL=$scratch/panel.sock QV_TEST_PRESS=1021 \
    run loader "$prefix/bin/QV5200Loader" -D -f "$scratch/demo/demo.qv"

[ "$failed" -eq 0 ] && echo "install check: the installed programs found their files"
exit "$failed"
