# Developer entry points. `make play` and `make test` work on a fresh Debian
# machine: both install what is missing first.

BUILD_DIR := build
SANITIZE_DIR := build-asan
JOBS := $(shell nproc)
CTEST := ctest --output-on-failure --no-tests=error -j$(JOBS)
# Window and GL tests get a virtual screen when the machine shows none; the
# check runs when the recipe does, after `deps` has installed xvfb-run.
WITH_DISPLAY = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(if $(shell command -v xvfb-run),xvfb-run -a -s "-screen 0 1920x1080x24"))
# Mesa's driver and the display libraries leak on purpose at exit; the leak
# checker also trips over the software renderer's worker threads as they end,
# so under the sanitizers it draws on the calling thread alone.
LSAN_SUPPRESSIONS := $(CURDIR)/tests/support/lsan.supp

.PHONY: all deps build play test check-levels bench sanitize format clean

all: build

deps:
	scripts/deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	$(BUILD_DIR)/foldwick $(ARGS)

test: build
	$(WITH_DISPLAY) $(CTEST) --test-dir $(BUILD_DIR)

# Every campaign level must load, pass the validator, win with its stored
# solution and carry its measured difficulty; LEVELS_ROOT points elsewhere.
LEVELS_ROOT ?= .
check-levels: build
	$(BUILD_DIR)/foldwick-tool check --root $(LEVELS_ROOT) > $(BUILD_DIR)/check.json \
		|| { cat $(BUILD_DIR)/check.json; exit 1; }

bench: build
	$(BUILD_DIR)/bench/foldwick_bench

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DFOLDWICK_SANITIZE=ON -DFOLDWICK_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(LSAN_SUPPRESSIONS) LP_NUM_THREADS=0 \
		$(WITH_DISPLAY) $(CTEST) --test-dir $(SANITIZE_DIR)

format: deps
	find . \( -path './build*' -o -path ./.git \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print \
		| xargs -r clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
