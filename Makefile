# Developer entry points. `make play` and `make test` work on a fresh Debian
# machine: both install what is missing first (FOLDWICK_NO_DEPS=1 skips that).

BUILD_DIR := build
SANITIZE_DIR := build-asan
# scripts/fuzz builds here; `make fuzz` gives each target this many seconds.
FUZZ_DIR := build-fuzz
FUZZ_SECONDS := 60
# The build type of `make build`; plain CMake defaults to the same.
BUILD_TYPE := Release
# FOLDWICK_WERROR=ON (from the command line or the environment) turns every
# compiler warning into an error, as CI builds; unset keeps the build's setting.
WERROR_FLAG = $(if $(FOLDWICK_WERROR),-DFOLDWICK_WERROR=$(FOLDWICK_WERROR))
JOBS := $(shell nproc)
CTEST := ctest --output-on-failure --no-tests=error -j$(JOBS)
# Window and GL tests get a virtual screen when the machine shows none; the
# check runs when the recipe does, after `deps` has installed xvfb-run.
WITH_DISPLAY = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(if $(shell command -v xvfb-run),xvfb-run -a -s "-screen 0 1920x1080x24"))
# Mesa's driver and the display libraries leak on purpose at exit; the leak
# checker also trips over the software renderer's worker threads as they end,
# so under the sanitizers it draws on the calling thread alone.
LSAN_SUPPRESSIONS := $(CURDIR)/tests/support/lsan.supp

.PHONY: all deps configure build play test check-levels bench art deb sounds music sanitize fuzz format format-check clean

all: build

deps:
	scripts/deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(WERROR_FLAG)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# Only the game is built; without a screen (and without --headless) it is not started.
NO_SCREEN = $(if $(DISPLAY)$(WAYLAND_DISPLAY)$(findstring --headless,$(ARGS)),,yes)
play: configure
	@$(if $(NO_SCREEN),echo "make play: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)" >&2; exit 1)
	cmake --build $(BUILD_DIR) -j$(JOBS) --target foldwick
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

# Every generated picture and sound anew, into the source folder: review the diff.
# Each generator is a program of tools/ that writes its own files when run with no arguments.
ART_GENERATORS := foldwick-make-ui-art foldwick-make-paper-art foldwick-make-rig-art foldwick-make-prop-art \
	foldwick-make-sounds foldwick-make-app-icon
art: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target $(ART_GENERATORS)
	for generator in $(ART_GENERATORS); do $(BUILD_DIR)/$$generator || exit 1; done

# The Debian package of the installed game, build/foldwick_VERSION_ARCH.deb.
deb: build
	cd $(BUILD_DIR) && cpack -G DEB

# The sound effects, ambient loops and sfx.json anew, into assets/audio; the contact sheet (peak,
# loudness, length and loop seams of each) goes to build/sound_sheet.txt.
sounds: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target foldwick-make-sounds
	$(BUILD_DIR)/foldwick-make-sounds

# The music tracks anew from their scores, into assets/music; it alone needs FluidSynth, the
# General MIDI soundfont and oggenc, installed here. The measurements land in build/music_sheet.txt.
music: configure
	scripts/deps --music
	cmake --build $(BUILD_DIR) -j$(JOBS) --target foldwick-make-music
	$(BUILD_DIR)/foldwick-make-music

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DFOLDWICK_SANITIZE=ON -DFOLDWICK_BENCH=OFF \
		$(WERROR_FLAG)
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	# The leak checker's tracer crashes at exit ("Tracer caught signal 11") when a dynamic TLS block of
	# the GL driver happens to sit where g++ 12's runtime expects an old glibc's TLS header; it then reads
	# two words before the block as an address. Not intercepting __tls_get_addr avoids that reading.
	# The driver keeps no shader cache, whose writer thread would outlive the tests' windows.
	UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=intercept_tls_get_addr=0 \
		LSAN_OPTIONS=suppressions=$(LSAN_SUPPRESSIONS):intercept_tls_get_addr=0 LP_NUM_THREADS=0 \
		MESA_SHADER_CACHE_DISABLE=true $(WITH_DISPLAY) $(CTEST) --test-dir $(SANITIZE_DIR)

fuzz: deps
	JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_DIR)

SOURCES = find . \( -path './build*' -o -path ./.git \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print

format: deps
	$(SOURCES) | xargs -r clang-format -i

format-check: deps
	$(SOURCES) | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
