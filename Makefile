# `make play` runs the game, `make test` runs every test; both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench setup clean

setup:
	@scripts/setup

play: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKD_BENCH=OFF >/dev/null
	@cmake --build build/release --target kolvo-drive -j $(JOBS)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/release/bin/kolvo-drive $(ARGS); \
	else \
	  echo "No display here: running the game headless."; \
	  build/release/bin/kolvo-drive --headless $(ARGS); \
	fi

test: setup
	@cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKD_SANITIZE=ON -DKD_BENCH=OFF >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKD_BENCH=ON >/dev/null
	@cmake --build build/release -j $(JOBS)
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/long_ride.sh"; bench/long_ride.sh build/release/bin/kolvo-drive
	@echo "== bench/ride_memory.sh"; bench/ride_memory.sh build/release/bin/kolvo-drive
	@echo "== bench/window_fps.sh"; bench/window_fps.sh build/release/bin/kolvo-drive

clean:
	rm -rf build
