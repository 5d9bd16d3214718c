# Two entry points: `make run` and `make test`. Both install what they need first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test screenshots clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/src/host/mirelo_apk ]; then \
		$(BUILD_DIR)/src/host/mirelo_apk $(ARGS); \
	else \
		echo "The Mirelo window comes with the app shell; the core library and its tests are built."; \
	fi

test: build
	bash scripts/run-tests.sh $(BUILD_DIR)

# Every screen as PNG in $(BUILD_DIR)/screenshots, for review by eye.
screenshots: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target screenshots

clean:
	rm -rf $(BUILD_DIR)
