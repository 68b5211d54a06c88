# The commands a newcomer needs. Each installs missing packages first.
JOBS ?= $(shell nproc)

.PHONY: play test bench build asan clean deps

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

play: build
	./build/dev/app/autodromo $(ARGS)

test: build
	ctest --preset dev -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release -DAUTODROMO_BENCH=ON >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/autodromo_*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
