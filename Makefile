# Quick start: `make run` starts the program, `make test` runs every test.
# Both install what is missing first (scripts/install-deps); on a fresh Debian,
# which has no make, run scripts/install-deps once by hand first.
BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: deps configure build program run test test-release test-asan bench install clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what it runs: the program, not the tests and benchmarks.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target lotto642

run: program
	$(BUILD)/apps/lotto642

test: test-release test-asan

test-release: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# A second build with AddressSanitizer and UndefinedBehaviorSanitizer; the
# real-window tests run in the release build only.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLOTTO_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE realwindow

bench: build
	$(BUILD)/bench/lotto642-bench

# The three programs, the menu entry, the icons, the metainfo and the man pages under
# PREFIX (DESTDIR, when set, is put in front, as packagers expect).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
