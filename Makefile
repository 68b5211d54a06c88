# The commands a newcomer needs. Each installs missing packages first.
JOBS ?= $(shell nproc)

.PHONY: play test bench build asan fuzz clean deps

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# The game in its window. Where no window can open (a build without it, no
# display) it plays a demo race instead: the autopilot drives one lap through
# the menu, on a save of its own that is thrown away after, and the lap, the
# reward, the wallet and the best are printed. ARGS="..." passes arguments to
# the game as they are.
DEMO_RACE ?= race --car 0 --track barueri --layout A --direction original --laps 1
play: build
	@if [ -n "$(ARGS)" ]; then ./build/dev/app/autodromo $(ARGS); \
	elif [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && ./build/dev/app/autodromo --has-window; then ./build/dev/app/autodromo; \
	else echo "make play: no desktop window here; a demo race instead: autodromo $(DEMO_RACE)"; \
	  save=$$(mktemp -d); ./build/dev/app/autodromo $(DEMO_RACE) --save-dir "$$save"; status=$$?; \
	  rm -rf "$$save"; exit $$status; fi

test: build
	ctest --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# BENCH_ARGS="..." passes arguments to every benchmark (CI runs each once,
# briefly, with --benchmark_min_time=0.01).
# Redis is installed for the boards' comparison; where it cannot be, the
# benchmark reports the comparison skipped.
bench:
	@scripts/install-deps --with-bench || scripts/install-deps
	cmake --preset release -DAUTODROMO_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/autodromo_*_bench; do echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; done

# Every parser of outside input under libFuzzer (clang, ASan and UBSan), each
# for FUZZ_SECONDS; new inputs collect in build/fuzz/corpus, crashes in
# build/fuzz/findings (and the run fails).
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf build
