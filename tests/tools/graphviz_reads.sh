#!/bin/sh
# Graphviz reads eyecare_consult_paths' DOT as the graph it declares: as many nodes and edges as the
# statements written, without a warning; a decision diagram is also laid out and drawn.
# usage: graphviz_reads.sh BINDIR EYECARE_CONSULT_PATHS ARGUMENT...   (BINDIR holds dot and gvpr)
set -eu
bindir=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$@" >"$tmp/graph.dot"
count() { grep -c "$1" "$tmp/graph.dot" || true; }
declared="$(count '^  n[0-9]* \[') $(count '^  n[0-9]* -> n[0-9]* \[')"
read_back=$("$bindir/gvpr" 'BEG_G { printf("%d %d\n", nNodes($G), nEdges($G)) }' "$tmp/graph.dot" 2>"$tmp/errors")
if [ -s "$tmp/errors" ] || [ "$read_back" != "$declared" ]; then
  echo "declared nodes and edges: $declared; Graphviz read: $read_back"
  cat "$tmp/errors"
  exit 1
fi
case " $* " in
*" --full "*) ;;
*)
  "$bindir/dot" -Tsvg "$tmp/graph.dot" -o "$tmp/graph.svg" 2>"$tmp/errors"
  if [ -s "$tmp/errors" ]; then
    cat "$tmp/errors"
    exit 1
  fi
  ;;
esac
echo "Graphviz read $read_back nodes and edges"
