#!/usr/bin/env bash
# Builds the core and clinic tests with AddressSanitizer in their own folder and runs them,
# the secret-store scenarios included. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-asan}"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRELO_ASAN=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target core_tests clinic_tests clinic_secret_store_tests

export QT_QPA_PLATFORM=offscreen TZ=Europe/Lisbon
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:detect_leaks=0"

"$build_dir/tests/core/core_tests" --gtest_brief=1
"$build_dir/tests/clinic/clinic_tests" --gtest_brief=1
for scenario in keyring bare-bus no-bus; do
    bash tests/clinic/run_secret_store_scenario.sh "$scenario" "$build_dir/tests/clinic/clinic_secret_store_tests"
done
echo "AddressSanitizer: core and clinic tests clean"
