#!/usr/bin/env bash
# The editor's folders in their order from the bottom up (editor/README.md):
# a source includes from its own folder and from the folders below it, never
# from one above. Each include that goes up is named with its file and line.
#     tools/ci/check-editor-includes.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
order="prompt controls commands elements document build panels dialogs view wizard frame app"
find editor -name '*.cpp' -o -name '*.h' | sort | xargs awk -v order="$order" '
BEGIN {
    count = split(order, names, " ")
    for (i = 1; i <= count; ++i)
        rank[names[i]] = i
}
FNR == 1 {
    split(FILENAME, parts, "/")
    from = parts[2]
    if (!(from in rank)) {
        print FILENAME ": editor/" from " has no place in the order"
        bad = 1
    }
}
/^[ \t]*#[ \t]*include[ \t]*"editor\// {
    match($0, /"editor\/[^"\/]+\//)
    to = substr($0, RSTART + 8, RLENGTH - 9)
    if (!(to in rank)) {
        print FILENAME ":" FNR ": includes editor/" to ", which has no place in the order"
        bad = 1
    } else if (rank[to] > rank[from]) {
        print FILENAME ":" FNR ": editor/" from " includes editor/" to ", which lies above it"
        bad = 1
    }
}
END { exit bad }'
