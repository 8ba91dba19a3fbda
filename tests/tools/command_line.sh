#!/bin/sh
# eyecare_consult_paths' command line, case by case: the arguments, then the exit status, what standard
# output holds and what standard error holds. "-" wants a stream empty; any other pattern is an
# extended regular expression that some line must match.
# usage: command_line.sh EYECARE_CONSULT_PATHS DOCS_DIR VERSION
set -u
tool=$1
docs=$2
version=$3
. "$(dirname "$0")/command_check.sh"

try_help="^Try 'eyecare_consult_paths --help' for more information\.$"

# Help and version, also by any unambiguous start of their names; the first of them wins over
# anything after it, a wrong argument included, and options count wherever they stand.
check 0 '^Usage: eyecare_consult_paths ' - --help
check 0 '^Usage: eyecare_consult_paths ' - -h
check 0 '^Usage: eyecare_consult_paths ' - --he
check 0 '^Usage: eyecare_consult_paths ' - --help --frob
check 0 '^Usage: eyecare_consult_paths ' - pupil --help
check 0 '^Report bugs (to the eyecare-consult issue tracker|at <https?://[^ ]+>), with what' - --help
check 0 "^eyecare_consult_paths \\(eyecare-consult\\) $version\$" - --vers
check 0 "^eyecare_consult_paths \\(eyecare-consult\\) $version\$" - --version --help
check 0 "^eyecare_consult_paths \\(eyecare-consult\\) $version\$" - --version
check 0 '^Copyright \(C\) [0-9]{4} ' - --version
check 0 '^License MIT' - --version
# Bad command lines: one line saying what is wrong, one pointing to the help; nothing on stdout.
check 2 - "^eyecare_consult_paths: unrecognized option '--foo'\$" --foo pupil
check 2 - "$try_help" --foo pupil
check 2 - "^eyecare_consult_paths: unrecognized option '--foo=1'\$" --foo=1 pupil
check 2 - "^eyecare_consult_paths: invalid option -- 'x'\$" -x pupil
check 2 - "^eyecare_consult_paths: invalid option -- 'x'\$" -xh pupil
check 0 '^Usage: eyecare_consult_paths ' - -hx pupil
check 2 - "^eyecare_consult_paths: option '--version' doesn't allow an argument\$" --version=1
check 2 - "^eyecare_consult_paths: option '--dot' doesn't allow an argument\$" --do=x pupil
check 2 - "^eyecare_consult_paths: option '--pa' is ambiguous; possibilities: '--part' '--paths'\$" \
  --pa pupil
check 2 - "^eyecare_consult_paths: unrecognized option '--frob'\$" --frob --help
check 2 - '^eyecare_consult_paths: missing operand: name a program, pupil, ' 
check 2 - "^eyecare_consult_paths: unknown program 'bogus'" bogus
check 2 - "^eyecare_consult_paths: option '--explain' requires an argument\$" --explain
check 2 - "^eyecare_consult_paths: option '--compare' requires an argument\$" --compare
check 2 - '^eyecare_consult_paths: --full goes with --dot$' --full pupil
check 2 - '^eyecare_consult_paths: only one of ' --dot --review pupil
check 2 - '^eyecare_consult_paths: only one of ' --paths --explain yy pupil
check 2 - "^eyecare_consult_paths: extra operand 'vision'\$" pupil vision
check 2 - '^eyecare_consult_paths: --part goes with --dot, without --full$' --part 1 pupil
check 2 - '^eyecare_consult_paths: --part goes with --dot, without --full$' --dot --full --part 1 pupil
check 2 - "^eyecare_consult_paths: option '--part' requires a part number from 1\$" --dot --part 0 pupil
check 2 - "^eyecare_consult_paths: option '--part' requires a part number from 1\$" --dot --part x pupil
check 2 - '^eyecare_consult_paths: the diagram of pupil has [0-9]+ parts$' --dot --part 99 pupil
check 0 '^digraph "pupil_consult" \{$' - --dot --part 1 pupil
check 0 '^digraph "pupil_consult" \{$' - pupil --do --part=1
# "--" ends the options: what follows is the program, even when it looks like an option.
check 0 '^Decision tree of every y/n answer sequence:$' - -- pupil
check 2 - "^eyecare_consult_paths: unknown program '--dot'" --review --notes "$docs/clinical-notes.md" -- --dot
# --review and the clinical notes it cites: the notes are needed, read, and each note cited is
# there under its anchor with a "### N. Title" heading.
check 0 '^Clinical notes: \[note [0-9]+: ' - --review --notes "$docs/clinical-notes.md" pupil
check 2 - '^eyecare_consult_paths: --review needs --notes FILE' --review pupil
check 2 - '^eyecare_consult_paths: --notes goes with --review$' --notes "$docs/clinical-notes.md" pupil
check 2 - "^eyecare_consult_paths: cannot read the clinical notes '$tmp/none': " \
  --review --notes "$tmp/none" pupil
sed 's/<a id="horners-dissection">/<a id="renamed">/' "$docs/clinical-notes.md" >"$tmp/notes.md"
check 2 - ' has no note under the anchor "horners-dissection" that pupil cites$' \
  --review --notes "$tmp/notes.md" pupil
check 0 '^Clinical notes: ' - --review --notes "$tmp/notes.md" vision
# The number of the note under that anchor, wherever the ranking puts it.
number=$(sed -n '/<a id="horners-dissection">/,/^### /s/^### \([0-9]*\)\. .*/\1/p' "$docs/clinical-notes.md")
sed "/^### $number\\. /s/^### $number\\. /### /" "$docs/clinical-notes.md" >"$tmp/notes.md"
check 2 - ': the anchor "horners-dissection" is followed by "### Horner.*", not by "### N\. Title"$' \
  --review --notes "$tmp/notes.md" vision
# --explain: the answers it is given; keys that run out are an error on stderr alone.
check 0 '^Conclusion: HornersI_II \(rule 2, ' - --explain yyyyn pupil
check 2 - ': 1 question was put, the last one unanswered$' --explain '' pupil
check 2 - ': 2 questions were put, the last one unanswered$' --explain y pupil
# --explain=ANSWERS and an abbreviation take the answers as --explain ANSWERS does; keys left
# over when the consultation has ended are an error that counts them, with nothing on stdout.
check 0 '^Conclusion: HornersI_II \(rule 2, ' - --explain=yyyyn pupil
check 0 '^Conclusion: HornersI_II \(rule 2, ' - pupil --exp yyyyn
check 2 - ': the answers go on after the consultation ends: 1 key was not used$' \
  --explain yyyynn pupil
check 2 - ': the answers go on after the consultation ends: 34 keys were not used$' \
  --explain yyyynnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn pupil
# --paths and --compare, with diff's exit statuses.
check 0 '^unilateral y, miosis y, ptosis y, paredrine_test y, paredrine1 y -> HornersIII$' - \
  --paths pupil
check 0 '^Answer sequences removed: none$' - --compare "$docs/pupil-paths.txt" pupil
check 0 '^Fingerprint: [0-9a-f]{16}, unchanged$' - --compare "$docs/pupil-paths.txt" pupil
check 0 '^Answer sequences removed: none$' - --compare="$docs/pupil-paths.txt" pupil
# Another program's file, an empty one, one without its tables: trouble, not a change.
check 2 - ': is the answer-path file of vision_consult, not of pupil_consult$' \
  --compare "$docs/vision-paths.txt" pupil
: >"$tmp/empty-paths.txt"
check 2 - "^eyecare_consult_paths: $tmp/empty-paths\\.txt: is empty, " --compare "$tmp/empty-paths.txt" pupil
check 2 - "^eyecare_consult_paths: cannot read '$tmp/none': " --compare "$tmp/none" pupil
cp "$docs/pupil-paths.txt" "$tmp/pupil-paths.txt"
check 2 - "^eyecare_consult_paths: cannot read '$tmp/pupil-tables.txt', the tables saved beside" \
  --compare "$tmp/pupil-paths.txt" pupil
cp "$docs/vision-tables.txt" "$tmp/pupil-tables.txt"
check 2 - ': holds the tables of vision_consult, not of pupil_consult$' \
  --compare "$tmp/pupil-paths.txt" pupil
printf 'unilateral maybe -> HornersIII\n' >"$tmp/bad.txt"
check 2 - ': is not a file written by --paths for pupil_consult$' --compare "$tmp/bad.txt" pupil
printf '# pupil_consult: sequences\nunilateral maybe -> HornersIII\n' >"$tmp/bad.txt"
check 2 - '^eyecare_consult_paths: .*bad\.txt: line 2 is not ' --compare "$tmp/bad.txt" pupil

# Files that no --paths or --tables can have written: refused with a short message, status 2,
# without reading more than the largest such file can be, and without waiting on a pipe.
mkdir "$tmp/dir-paths.txt"
mkfifo "$tmp/fifo-paths.txt"
head -c 4194305 /dev/zero | tr '\0' 'a' >"$tmp/large-paths.txt"
{ echo '# pupil_consult: sequences'; head -c 9000 /dev/zero | tr '\0' 'y'; echo; } \
  >"$tmp/long-paths.txt"
sed 's/$/\r/' "$docs/pupil-paths.txt" >"$tmp/crlf-paths.txt"
{ cat "$docs/pupil-paths.txt"; sed -n 2p "$docs/pupil-paths.txt"; } >"$tmp/twice-paths.txt"
lines=$(wc -l <"$docs/pupil-paths.txt")
cp "$docs/pupil-paths.txt" "$tmp/crlftables-paths.txt"
sed 's/$/\r/' "$docs/pupil-tables.txt" >"$tmp/crlftables-tables.txt"
not_ours=', not a file written by --paths$'
check 2 - "^eyecare_consult_paths: $tmp/dir-paths\\.txt: is a directory$not_ours" \
  --compare "$tmp/dir-paths.txt" pupil
check 2 - "^eyecare_consult_paths: /dev/zero: is not a regular file \\(a device, a pipe or a socket\\)$not_ours" \
  --compare /dev/zero pupil
check 2 - "^eyecare_consult_paths: $tmp/fifo-paths\\.txt: is not a regular file " \
  --compare "$tmp/fifo-paths.txt" pupil
check 2 - ': is larger than 4 MiB, larger than any file written by --paths$' \
  --compare "$tmp/large-paths.txt" pupil
check 2 - ': line 2 is longer than 8192 bytes, longer than any the tool writes: "y{40}\.\.\."$' \
  --compare "$tmp/long-paths.txt" pupil
check 2 - ': line 1 ends in a carriage return: the file has CRLF line ends, which the tool never writes$' \
  --compare "$tmp/crlf-paths.txt" pupil
check 2 - ": line $((lines + 1)) gives the answers of line 2 again: \"unilateral y, " \
  --compare "$tmp/twice-paths.txt" pupil
check 2 - '^eyecare_consult_paths: .*crlftables-tables\.txt: line 1 ends in a carriage return' \
  --compare "$tmp/crlftables-paths.txt" pupil
# Out of memory is trouble, told as such, not an abort: a file within the bounds whose report
# needs more than the address space left to the tool. A build that cannot start under such a
# limit at all (a sanitizer's) skips the case and says so.
printf '#!/bin/sh\nulimit -v 30000 || exit 99\nexec "%s" "$@"\n' "$tool" >"$tmp/limited"
chmod +x "$tmp/limited"
if "$tmp/limited" --compare "$docs/redeye-paths.txt" redeye >/dev/null 2>&1; then
  awk 'NR > 1 { sub(/ -> .*/, ""); line[NR] = $0 }
       END { print "# redeye_consult: sequences"
             for (i = 0; i < 14000; i++) print line[2 + i % (NR - 1)] ", extra" i " y -> Gono" }' \
    "$docs/redeye-paths.txt" >"$tmp/heavy-paths.txt"
  cp "$docs/redeye-tables.txt" "$tmp/heavy-tables.txt"
  unlimited=$tool
  tool=$tmp/limited
  check 2 - '^eyecare_consult_paths: out of memory$' --compare "$tmp/heavy-paths.txt" redeye
  tool=$unlimited
  "$tool" --compare "$tmp/heavy-paths.txt" redeye >/dev/null 2>&1
  [ $? -eq 1 ] || { echo "FAIL the heavy file is not read without the limit"; failures=$((failures + 1)); }
else
  echo "skipped: the tool does not run under a 30 MB address-space limit in this build"
fi

# Every line of the help fits 80 columns.
"$tool" --help | awk 'length($0) > 80 { print "FAIL help line over 80 columns: " $0; bad = 1 }
                      END { exit bad }' || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "every case as expected"
exit "$failures"
