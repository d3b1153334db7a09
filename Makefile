# make play   build and run the game (headless demo when there is no display)
# make test   build with sanitizers and run every test
# make bench  build optimised and run every benchmark (results in build/bench.json)
# make fuzz   build the fuzz targets with clang and run each for FUZZ_RUNS inputs
# make soak   the long network runs: 50 lossy joins, 2000 lossy discoveries, ten lossy-lab races

JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test
FUZZ_BUILD := build-fuzz
FUZZ_RUNS ?= 200000

.PHONY: play test bench fuzz soak deps build build-test clean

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

soak: build-test
	@cd $(TEST_BUILD) && DR_SOAK=1 ctest --output-on-failure -R 'LossyLink|NamespaceDiscovery'
	@cd $(TEST_BUILD) && ctest --output-on-failure -R 'Lab.LossDuplicates' --repeat until-fail:10

bench: build
	@$(BUILD)/bench/dragrace_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDR_SANITIZE=ON \
		-DDR_BUILD_TESTS=OFF -DDR_BUILD_BENCH=OFF -DDR_BUILD_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_nrbf_reader fuzz_net_decoder fuzz_car_data_chunks
	@mkdir -p $(FUZZ_BUILD)/corpus/nrbf $(FUZZ_BUILD)/seeds/nrbf
	@cp tests/data/nrbf/*.bin $(FUZZ_BUILD)/seeds/nrbf/
	@$(FUZZ_BUILD)/fuzz/fuzz_nrbf_reader -runs=$(FUZZ_RUNS) -max_len=8192 -dict=fuzz/nrbf.dict \
		$(FUZZ_BUILD)/corpus/nrbf $(FUZZ_BUILD)/seeds/nrbf
	@mkdir -p $(FUZZ_BUILD)/corpus/net
	@$(FUZZ_BUILD)/fuzz/fuzz_net_decoder -runs=$(FUZZ_RUNS) -max_len=512 $(FUZZ_BUILD)/corpus/net
	@mkdir -p $(FUZZ_BUILD)/corpus/chunks
	@$(FUZZ_BUILD)/fuzz/fuzz_car_data_chunks -runs=$(FUZZ_RUNS) -max_len=4096 $(FUZZ_BUILD)/corpus/chunks

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
