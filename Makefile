# Every target does the whole set-up first: dependencies, configure, build.
.PHONY: all deps build test play bench asan asan-test fuzz soak headless record-replays clean

FUZZ_SECONDS ?= 60
SOAK_KILLS ?= 2000

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

test: build
	@ctest --preset default

play: build
	@scripts/play

# After a deliberate change to the battle: the regression journals under tests/replays/ anew.
record-replays: build
	@scripts/record-replays

headless: build
	@build/default/apps/ovenkeep --headless --frames 600

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench
	@scripts/run-bench

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

asan-test: asan
	@ctest --preset asan

# Every fuzz target for FUZZ_SECONDS each (clang, AddressSanitizer + UBSan).
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz

# kill -9 during frequent saves, SOAK_KILLS times; not part of `make test`.
soak: build
	@scripts/soak $(SOAK_KILLS)

clean:
	rm -rf build
