#!/usr/bin/env bash
# Builds the tests whose own code runs on several threads with
# ThreadSanitizer (GCC -fsanitize=thread) into build-tsan/ (no benchmark)
# and runs them; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The tests that start threads of ours (std::thread): a record file read in
# pieces side by side, the series summaries built side by side, and the
# loader's thread under the windows. The others start none, or only Qt's
# own (file dialogs, painting); test_folder_watch starts none either: the
# system's notices and the poll come on the watcher's own thread.
tests=(
  test_record_file test_record_file_interrupted  # pieces read side by side
  test_series_summary test_chart_statistics      # summaries built side by side
  test_record_loading test_record_loader test_main_window test_main_window_fake_chart  # loader
  test_range_view  # loader; the main window also runs the export on a thread
  test_joined_files  # loader, several files at once
)

flags="-fsanitize=thread -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM820_BUILD_BENCH=OFF \
  "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-tsan --target "${tests[@]}"

supp="$PWD/scripts/sanitizer"  # outside libraries only, each explained there
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
cd build-tsan
# Without address randomisation: the runtime's fixed memory layout then
# fits also on kernels that randomise more address bits than it expects.
setarch "$(uname -m)" -R ctest -j2 --output-on-failure --timeout 900 \
  -R "^($(IFS='|'; echo "${tests[*]}"))\$"
