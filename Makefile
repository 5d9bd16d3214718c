# Two entry points: `make run` and `make test`. Both install what they need first: `make run` only
# what building and running needs, `make test` the test tools as well.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

BENCH_DIR ?= build-bench
PACKAGE_DIR ?= build-package
PREFIX ?= /usr/local

.PHONY: deps deps-run deps-package configure configure-run build build-run run test fuzz \
	screenshots bench build-package package install format tidy clean

deps:
	bash scripts/install-deps.sh

deps-run:
	bash scripts/install-deps.sh --run

deps-package:
	bash scripts/install-deps.sh --package

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

# The tests are built when their tools are there, and left out otherwise.
configure-run: deps-run
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

build-run: configure-run
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build-run
	@if [ -x $(BUILD_DIR)/src/host/mirelo_apk ]; then \
		$(BUILD_DIR)/src/host/mirelo_apk $(ARGS); \
	else \
		echo "The Mirelo window comes with the app shell; the core library and its tests are built."; \
	fi

test: build
	bash scripts/check-format.sh
	bash scripts/check-layers.sh
	bash scripts/check-tidy.sh $(BUILD_DIR)
	bash scripts/run-tests.sh $(BUILD_DIR)
	bash scripts/fuzz-load.sh 60

# clang-tidy on the files of src/ the last three commits changed (TIDY_BASE=REF: since REF).
tidy: build
	bash scripts/check-tidy.sh $(BUILD_DIR)

# The load fuzzer, in its own build folder (build-fuzz/): FUZZ_SECONDS long, a minute by default.
FUZZ_SECONDS ?= 60
fuzz: deps
	bash scripts/fuzz-load.sh $(FUZZ_SECONDS)

# Every screen as PNG in $(BUILD_DIR)/screenshots, for review by eye.
screenshots: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target screenshots

# Every benchmark of bench/, built in Release in a folder of its own. BENCH_FLAGS=--check makes it
# fail when a figure misses its goal.
BENCH_FLAGS ?=
bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	@set -e; for program in $(BENCH_DIR)/bench/*_bench; do echo "== $$program"; $$program; done
	@echo "== figures against their floors"
	python3 bench/figures.py --app $(BENCH_DIR)/src/host/mirelo_apk \
		--bare $(BENCH_DIR)/bench/bare_window --writer $(BENCH_DIR)/bench/write_sample_document \
		--document-bench $(BENCH_DIR)/bench/document_bench --tick-stall $(BENCH_DIR)/bench/tick_stall \
		$(BENCH_FLAGS)

# The Release build that `make package` and `make install` take their files from, in a folder of
# its own.
build-package: deps-package
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
		-DMIRELO_BUILD_BENCHMARKS=OFF
	cmake --build $(PACKAGE_DIR) -j $(JOBS)

# The .deb, in $(PACKAGE_DIR)/packages/.
package: build-package
	cpack --config $(PACKAGE_DIR)/CPackConfig.cmake -B $(PACKAGE_DIR)/packages
	@ls $(PACKAGE_DIR)/packages/*.deb

# The same files as the package, under $(PREFIX) (and $(DESTDIR) when given).
install: build-package
	DESTDIR="$(DESTDIR)" cmake --install $(PACKAGE_DIR) --prefix $(PREFIX) --strip

# Every C++ file laid out as .clang-format says; `make test` refuses a drift.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(PACKAGE_DIR) build-fuzz
