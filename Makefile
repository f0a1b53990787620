# Front door for people: each target installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build test run test-x11 sanitize fuzz bench clean

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Builds and opens the calculator's window.
run: build
	build/release/shell/qt/semicalc

# Builds everything and runs every test.
test: build
	ctest --preset release -j $(JOBS)

# The window tests once more on a real X server (Xvfb) through Qt's xcb
# platform.
test-x11: build
	xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
	    build/release/tests/window_tests

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# The libFuzzer target for FUZZ_SECONDS (default 60), from the seed corpus.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	cp -n tests/fuzz/corpus/* build/fuzz/corpus/
	build/fuzz/tests/fuzz/fuzz_eval -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
	    -print_final_stats=1 build/fuzz/corpus

# Micro-benchmarks, then semicalc-cli against bc and Python (results in
# build/bench/results.md and scaling.svg).
bench: build
	build/release/bench/micro_bench
	python3 bench/compare.py --out build/bench

deps:
	scripts/install-deps

clean:
	rm -rf build
