#!/usr/bin/env bash
# scripts/safety-case over a small fixture tree: the check refuses each fault of a hazard log
# and passes a sound one, and finds each broken link of the safety file's documents; the report
# tells each state of approval and of the hazards, and refuses an approvals log it cannot read.
# The risk matrix is the real plan's.
# usage: safety_case_faults.sh SAFETY_CASE SOURCE_DIR
set -u
script=$1
plan=$2/docs/safety/risk-management-plan.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tab=$'\t'
sound_log='id: H1
title: A hazard with its controls
cause: A cause
  that runs on
effect: An effect
initial: major / medium = 3
control: One [test suite.a_test] [doc docs/note.md#a-note]
control: Two [test psuite.p_test] [test plain_ctest_name] [doc docs/note.md#a-heading-here]
residual: major / very low = 2
status: closed

id: C1
title: A hazard of the content
cause: A cause
effect: An effect
initial: minor / low = 1
residual: minor / low = 1
status: open
source: [doc docs/note.md#a-note]'

# A fresh fixture tree: one program, alpha, built with fingerprint 00aa11bb22cc33dd.
fresh_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/docs/safety" "$work/tree/programs"
  cd "$work/tree" || exit 2
  echo 'project(consult VERSION 9.9.9' >CMakeLists.txt
  printf '# Changes\n\n## 9.9.9 (2027-01-02)\n' >CHANGELOG.md
  echo alpha >programs/list
  printf 'program\t\talpha_consult\nfingerprint\t\t00aa11bb22cc33dd\n' >docs/alpha-tables.txt
  # The plan's tables alone: the scales, the matrix and the acceptability of each level.
  awk '/^\|/ { print; next } { print "" }' "$plan" | cat -s >docs/safety/risk-management-plan.md
  printf '# Note\n\n<a id="a-note"></a>\n\n## A heading: here\n' >docs/note.md
  printf '%s\n' "$sound_log" >docs/safety/hazard-log.txt
  printf 'See [the note](../note.md#a-note), [the log](hazard-log.txt) and [below](#here).\n\n## Here\n' \
    >docs/safety/links.md
  printf 'suite.a_test\nprefix/psuite.p_test/param\nplain_ctest_name\n' >"$work/tests"
}

header="program${tab}fingerprint${tab}date${tab}decision${tab}approved_by${tab}role${tab}approved${tab}signed_document"
row() { # FINGERPRINT DECISION
  printf 'alpha\t%s\t2027-01-01\t%s\tA. Owner\tophthalmologist\tall content\tsigned edition 1\n' "$1" "$2"
}
approvals() { { echo "# the log"; echo "$header"; "$@"; } >programs/approvals.tsv; }
record() { # FINGERPRINT
  mkdir -p programs/alpha/approved
  printf 'program\t\talpha_consult\nfingerprint\t\t%s\n' "$1" >programs/alpha/approved/alpha-tables.txt
}

# Runs the check after EDIT (a sed program on the hazard log, or nothing) and wants STATUS and,
# in its output, TEXT.
check_case() { # WHAT EDIT STATUS TEXT
  fresh_tree
  [ -z "$2" ] || sed -i "$2" docs/safety/hazard-log.txt
  out=$("$script" check --source "$work/tree" --tests "$work/tests" 2>&1)
  status=$?
  if [ "$status" != "$3" ] || ! grep -qF -- "$4" <<<"$out"; then
    echo "check, $1: status $status (wanted $3), output wanted \"$4\":"
    echo "$out"
    failures=$((failures + 1))
  fi
}

check_case "a sound log" "" 0 ""
check_case "a control naming a missing test" 's/suite\.a_test/suite.gone_test/' 1 \
  "H1: no test named suite.gone_test in the suite"
check_case "a test named by the start of another's name" 's/suite\.a_test/suite.a_te/' 1 \
  "H1: no test named suite.a_te in the suite"
check_case "a missing section" 's/#a-heading-here/#a-heading-gone/' 1 \
  "H1: doc docs/note.md#a-heading-gone: no section #a-heading-gone in docs/note.md"
check_case "a missing document" 's|docs/note.md#a-note\]$|docs/gone.md#a-note]|' 1 \
  "C1: doc docs/gone.md#a-note: no file docs/gone.md"
check_case "a section with no anchor" 's|\[doc docs/note.md#a-note\]$|[doc docs/note.md]|' 1 \
  "C1: doc docs/note.md: no #ANCHOR"
check_case "a closed hazard without a control" '/^control:/d' 1 "H1: no control, and not open"
check_case "a control that names nothing" 's/^control: One .*/control: One, in words only/' 1 \
  "H1: a control names no test and no document section"
check_case "a severity off the scale" 's|^initial: major|initial: serious|' 1 \
  "H1: initial severity \"serious\" is not on the scale"
check_case "a likelihood off the scale" 's|/ low = 1$|/ rare = 1|' 1 \
  "C1: initial likelihood \"rare\" is not on the scale"
check_case "a level that is not the matrix's" 's|very low = 2|very low = 1|' 1 \
  "H1: residual level 1 is not the matrix's 2 for major / very low"
check_case "closed above acceptable" 's|^residual: major / very low = 2|residual: major / medium = 3|' 1 \
  "H1: closed with a residual level of 3, above acceptable"
check_case "a status of neither kind" 's/^status: closed/status: done/' 1 \
  "H1: status \"done\" is neither open nor closed"
check_case "an id twice" 's/^id: C1/id: H1/' 1 "H1: the id is the same as that on line 1"
check_case "a field missing" '/^effect: An effect$/d' 1 "the fields are not"
check_case "a field out of its place" '/^residual: minor/{h;d};/^status: open/G' 1 "the fields are not"
check_case "an unknown field" 's/^cause: A cause$/reason: A cause/' 1 "unknown field reason"

# The same over the links of the safety file's documents: LINKS_EDIT is a sed program on them.
links_case() { # WHAT LINKS_EDIT TEXT
  fresh_tree
  sed -i "$2" docs/safety/links.md
  out=$("$script" check --source "$work/tree" --tests "$work/tests" 2>&1)
  status=$?
  if [ "$status" != 1 ] || ! grep -qF -- "$3" <<<"$out"; then
    echo "check, $1: status $status (wanted 1), output wanted \"$3\":"
    echo "$out"
    failures=$((failures + 1))
  fi
}
links_case "a link to a missing section" 's/#a-note/#gone-note/' \
  "docs/safety/links.md: link ../note.md#gone-note: no section #gone-note"
links_case "a link to a missing file" 's/hazard-log.txt/hazards.txt/' \
  "docs/safety/links.md: link hazards.txt: no file docs/safety/hazards.txt"
links_case "a link to a missing section of the same document" 's/#here/#there/' \
  "docs/safety/links.md: link #there: no section #there in docs/safety/links.md"

# Runs the report with the approvals set up by SETUP (a command, or nothing) and wants STATUS
# and, in the report or the error, each TEXT.
write_case() { # WHAT SETUP STATUS TEXT...
  local what=$1 setup=$2 want=$3
  shift 3
  fresh_tree
  [ -z "$setup" ] || eval "$setup"
  out=$("$script" write --source "$work/tree" --output - 2>&1)
  status=$?
  for text in "$@"; do
    if [ "$status" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
      echo "write, $what: status $status (wanted $want), output wanted \"$text\":"
      echo "$out"
      failures=$((failures + 1))
      return
    fi
  done
}

fp=00aa11bb22cc33dd
write_case "no approvals log" "" 0 "**This release must not be used clinically**" \
  "programs/approvals.tsv\` does not exist in this tree" \
  "| \`alpha_consult\` | $fp | none: \`programs/alpha/approved/alpha-tables.txt\` does not exist | not approved for clinical use (no approvals log) |" \
  "# Safety case report: release 9.9.9" "Release 9.9.9 (2027-01-02)"
write_case "approved, with its record" "approvals row $fp approved; record $fp" 0 \
  "**This release may be used clinically**" "approved for clinical use (approved, 2027-01-01, by A. Owner (ophthalmologist))" \
  "| 2027-01-01 | $fp (this release) | approved | A. Owner |"
write_case "approved with conditions" "approvals row $fp 'approved with conditions'; record $fp" 0 \
  "**This release may be used clinically**"
write_case "rejected after its approval" \
  "approvals eval 'row $fp approved; row $fp rejected'; record $fp" 0 \
  "**This release must not be used clinically**" "rejected after its approval"
write_case "approved again after a rejection" \
  "approvals eval 'row $fp rejected; row $fp approved'; record $fp" 0 \
  "**This release may be used clinically**"
write_case "only the first rows of the developers" "approvals row $fp 'not clinically approved'; record $fp" 0 \
  "**This release must not be used clinically**" "no approving row for this fingerprint"
write_case "approved for another fingerprint" "approvals row ffff000011112222 approved; record $fp" 0 \
  "**This release must not be used clinically**" "the log has no row for this fingerprint"
write_case "a record of other content" "approvals row $fp approved; record ffff000011112222" 0 \
  "**This release must not be used clinically**" "ffff000011112222: differs"
write_case "an open hazard above acceptable" \
  "approvals row $fp approved; record $fp; sed -i 's|^residual: minor / low = 1|residual: major / medium = 3|' docs/safety/hazard-log.txt" 0 \
  "**This release must not be used clinically**" "- Hazards open with a residual risk above acceptable: C1."
write_case "a log without its header" "printf 'alpha\t$fp\n' >programs/approvals.tsv" 2 \
  "programs/approvals.tsv line 1: the header is not"
write_case "an unknown decision" "approvals row $fp 'approved, mostly'" 2 \
  "programs/approvals.tsv line 3: unknown decision \"approved, mostly\""

if [ "$failures" -gt 0 ]; then
  echo "$failures cases failed"
  exit 1
fi
