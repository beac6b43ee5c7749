# Every target does the whole set-up first: dependencies, configure, build.
.PHONY: all deps build test play bench asan asan-test headless record-replays clean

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

clean:
	rm -rf build
