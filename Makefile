# make play   build and run the game (headless demo when there is no display)
# make test   build with sanitizers and run every test
# make bench  build optimised and run every benchmark (results in build/bench.json)

JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test

.PHONY: play test bench deps build build-test clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDR_BUILD_TESTS=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDR_SANITIZE=ON -DDR_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

play: build
	@scripts/play.sh $(BUILD)/app/dragrace

test: build-test
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/dragrace_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
