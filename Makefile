# Front door for people: each target installs what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps test sanitize fuzz clean

# Builds everything and runs every test.
test: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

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

deps:
	scripts/install-deps

clean:
	rm -rf build
