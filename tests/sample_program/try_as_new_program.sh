#!/usr/bin/env bash
# A new program is its folder and its line in programs/list: in a scratch copy of the committed
# tree (git archive of HEAD, under build/), the sample program of this folder is copied into
# programs/sample/ and named on the list, the generated documents and golden screens are made
# as for any table change (scripts/render-docs, scripts/render-screens), and one Release tree
# is configured, built and tested. Any other edit the new program would need fails the build or
# a test. The checkout itself is never touched. The tree is build/release of the copy, as in the
# checkout. Its suite leaves out the soaks of random keys (label `soak`), which the checkout's
# suite runs on the same shell. The documents and screens are made for the new program alone;
# the suite checks that those of the others are still current. CXX chooses the compiler, as for
# any CMake build.
# Usage: tests/sample_program/try_as_new_program.sh [SCRATCH_DIR]   (default build/ci-new-program)
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=${1:-build/ci-new-program}
rm -rf "$scratch"
mkdir -p "$scratch/tree"
git archive --format=tar HEAD | tar -x -C "$scratch/tree"
cd "$scratch/tree"

cp -a tests/sample_program programs/sample
rm programs/sample/try_as_new_program.sh
echo sample >>programs/list

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCONSULT_WARNINGS_AS_ERRORS=ON \
  -DCONSULT_PACKAGE_MAINTAINER="Continuous Integration <ci@example.org>"
cmake --build build/release --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
scripts/render-screens build/release sample
scripts/render-docs build/release sample
# Its first row in the approvals log and its approved-content record, as the approval step
# writes them for content no clinical owner has read yet; then the documents that show the
# approval made again.
scripts/approve-content --build build/release --approved-by - --role - \
  --decision "not clinically approved" \
  --approved "the content as first written by the developers, before any clinical owner read it" \
  --signed-document - sample
scripts/render-docs build/release sample
# Built again, as before any run of the suite: the configure step finds the diagram's parts
# that render-docs wrote.
cmake --build build/release --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ctest --test-dir build/release --output-on-failure --no-tests=error --parallel 4 --timeout 300 \
  -LE soak

# The sample program's own tests ran, not only the others'.
for test in sample_paths. sample_terminal. sample_screens_match_golden_files \
  docs_sample_review_is_current approval_sample_content_is_as_approved \
  release/man_page.sample_consult; do
  ctest --test-dir build/release -N -R "$test" | grep -q "Total Tests: [1-9]" || {
    echo "no test $test for the sample program"
    exit 1
  }
done
