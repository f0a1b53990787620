# Front door for people: each target first installs what it needs and is
# missing (scripts/install-deps with the target's need).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The CMake presets the targets build with; CI sets the ci ones, which
# treat warnings as errors.
PRESET ?= release
SANITIZE_PRESET ?= sanitize
FUZZ_PRESET ?= fuzz

.PHONY: build test test-long run install test-x11 sanitize fuzz bench package clean translations

# Configures preset $(1) with the cache settings $(2), then builds it.
define configure_and_build
	cmake --preset $(1) $(2)
	cmake --build --preset $(1) -j $(JOBS)
endef

# The programs and their tests: exactly what scripts/install-deps test
# brings.  The benchmarks are make bench's.
build:
	scripts/install-deps test
	$(call configure_and_build,$(PRESET),-DSEMICALC_BENCH=OFF)

# Builds and opens the calculator's window: in the full build where there
# is one, else in a build of the programs alone (the app preset), which
# needs neither the test nor the benchmark libraries.
RUN_PRESET = $(if $(wildcard build/$(PRESET)/CMakeCache.txt),$(PRESET),app)
run:
	scripts/install-deps run
	$(call configure_and_build,$(RUN_PRESET))
	build/$(RUN_PRESET)/shell/qt/semicalc

# Builds the programs (as make run does) and installs them for the user
# under PREFIX, by default ~/.local (whose bin folder Debian's ~/.profile
# puts on PATH at the next login), with the desktop's caches of MIME types
# and desktop entries there brought up to date, so that the desktop knows
# statement files.
PREFIX ?= $(HOME)/.local
install:
	scripts/install-deps install
	$(call configure_and_build,$(RUN_PRESET))
	cmake --install build/$(RUN_PRESET) --prefix $(PREFIX)
	update-mime-database $(PREFIX)/share/mime
	update-desktop-database $(PREFIX)/share/applications

# Refreshes the window's .ts files (shell/qt/translations) from the tree:
# new texts come in unfinished, gone ones leave; the translations test then
# names each one still to translate.
translations:
	scripts/install-deps run
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target update_translations

# Builds everything and runs every test but the long ones.
test: build
	ctest --preset $(PRESET) -j $(JOBS) --label-exclude long

# The long tests (CI runs them): the full million doubles, 2^31 full stops,
# typing at 300 ms a key.
test-long: build
	ctest --preset $(PRESET) -j $(JOBS) --label-regex long

# The window tests once more on a real X server (Xvfb) through Qt's xcb
# platform.
test-x11: build
	xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
	    build/$(PRESET)/tests/window_tests
	# Once more where DejaVu Sans Mono is the only monospace font, as on a
	# machine without fonts-noto-mono.
	xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
	    FONTCONFIG_FILE=$(CURDIR)/tests/window/dejavu-only-fonts.conf \
	    build/$(PRESET)/tests/window_tests
	# Under a window manager (IceWM), which hands the focus round and
	# resizes the window itself: the focus after a dialog, and every size.
	xvfb-run -a -s "-screen 0 1280x800x24" tests/window/with_window_manager.sh \
	    env QT_QPA_PLATFORM=xcb build/$(PRESET)/tests/window_tests \
	    --gtest_filter='Window.PanelsAndDialogsGiveTheFocusBack:Window.ShortcutEvaluates:Sizes.*'
	# Real X key events (xdotool) typed into the real window, whose
	# completion list is a window of its own.
	xvfb-run -a -s "-screen 0 1280x800x24" tests/window/typing_x11.sh \
	    build/$(PRESET)/shell/qt/semicalc build/$(PRESET)/cli/semicalc-cli
	# The window as a screen reader finds it, through AT-SPI in a D-Bus
	# session of its own (Debian's pyatspi is for /usr/bin/python3).
	xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- /usr/bin/python3 \
	    tests/window/atspi_x11.py build/$(PRESET)/shell/qt/semicalc

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	scripts/install-deps test
	$(call configure_and_build,$(SANITIZE_PRESET))
	ctest --preset $(SANITIZE_PRESET) -j $(JOBS)

# The libFuzzer target for FUZZ_SECONDS (default 60), from the seed corpus.
FUZZ_SECONDS ?= 60
fuzz:
	scripts/install-deps fuzz
	$(call configure_and_build,$(FUZZ_PRESET))
	mkdir -p build/$(FUZZ_PRESET)/corpus
	cp -n tests/fuzz/corpus/* build/$(FUZZ_PRESET)/corpus/
	build/$(FUZZ_PRESET)/tests/fuzz/fuzz_eval -max_total_time=$(FUZZ_SECONDS) -max_len=16384 \
	    -print_final_stats=1 build/$(FUZZ_PRESET)/corpus

# Micro-benchmarks, then semicalc-cli against bc and Python (results in
# build/bench/results.md and scaling.svg).
bench:
	scripts/install-deps bench
	$(call configure_and_build,$(PRESET),-DSEMICALC_BENCH=ON)
	build/$(PRESET)/bench/micro_bench
	python3 bench/compare.py --out build/bench

# The Debian package, as a packager makes it: the package workflow preset
# configures, builds, tests and packs build/package/semicalc_*.deb.  Its
# own umask: CPack writes the .deb's archive members with the modes the
# umask leaves them (the files inside have theirs whatever the umask).
package:
	scripts/install-deps package
	umask 022 && CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) CTEST_PARALLEL_LEVEL=$(JOBS) \
	    cmake --workflow --preset package

clean:
	rm -rf build
